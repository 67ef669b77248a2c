// The import of the sample's measure group and its cost rows, with a value
// read from the input placed anywhere in them, then the export of the sets:
// a notice or a result, never a crash.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string_view>

#include "fuzz/comun/valorEnPosicion.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/application.h"

namespace {

using qv4z::Valor;
using namespace norv::interfazQiv;

// The sample imported once: its rated snapshot and its group's host data.
struct Ejemplo {
    Valor datosEdificio, mejoras, costes;
};

const Ejemplo& ejemplo() {
    static const Ejemplo e = [] {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        auto p = Proyecto::crear();
        importarDeArchivoQiv(*p, std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
                                     "bloque-viviendas-medina-del-campo.qiv");
        const Valor grupo = snapshot(*p).listadoConjuntosMMUsuario()[0];
        return Ejemplo{snapshot(*p).datosEdificio(), grupo.comoObjeto()->get("mejoras"),
                       snapshot(*p).datosAnalisis()[2]};
    }();
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)ejemplo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const auto& e = ejemplo();
    // Only the list the value goes to (the first selector byte picks it) is copied; the import
    // and the export only read the host lists they are given, so the other is shared.
    const bool enMejoras = data[0] % 2 == 0;
    Valor todo = Valor::lista({enMejoras ? e.mejoras.copiaProfunda() : e.mejoras,
                               enMejoras ? e.costes : e.costes.copiaProfunda()});
    fuzzComun::colocar(
        todo, data, 4,
        fuzzComun::valorDe(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4),
                           {32, 1 << 12}, fuzzComun::SiNoEsPickle::texto));
    auto p = Proyecto::crear();
    auto q = p->qiv();
    q->set("datosEdificio", e.datosEdificio);
    auto g = qv4z::MedidasDeMejora::objetoGrupoMejoras::grupoMedidasMejora::crear(
        {Valor("Rehabilitación integral"), Valor(), todo[0]});
    q->set("listadoConjuntosMMUsuario", Valor::lista({Valor(g)}));
    Valor analisis = q->datosAnalisis();
    analisis[2] = todo[1];
    try {
        importarDeQivConjuntosMM(*p);
        exportarAAplicacionQivConjuntosMM(*p);
        exportarAAplicacionQivCosteConjuntos(*p);
    } catch (const std::exception&) {
        // Broken host data: a clear error is the expected outcome.
    }
    Proyecto::resetTodosObjetos();
    p->delete_();
    return 0;
}
