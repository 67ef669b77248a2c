// The import of the sample's measure group and its cost rows, with a value
// read from the input placed anywhere in them, then the export of the sets:
// a notice or a result, never a crash.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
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
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace {

using qv4z::Valor;
using namespace norv::interfazQiv;

namespace pe = qv4z::posiciones::datosEnvolvente;
namespace el = qv4z::posiciones::elemento;
namespace pt = qv4z::posiciones::puenteTermico;

// The sample's envelope cut down to one item of each kind, and the elements its kept openings
// and bridges sit in: the rating and the readers of the improved envelope reach every kind at
// a fraction of the work. An opening's kind is its class (spelt as text or bytes), whether it
// is a skylight and whether it has solar protection; a bridge's, its junction; an element's,
// its type, definition mode and contact (an insulation measure tells these apart).
void reducirEnvolvente(Valor& env) {
    std::set<std::string> vistos;
    const auto primero = [&](const std::string& clase) { return vistos.insert(clase).second; };
    Valor huecos = Valor::lista(), puentes = Valor::lista(), elementos = Valor::lista();
    std::set<std::string> usados;
    for (const Valor& o : env[pe::huecos].comoLista()) {
        if (!o.esObjeto()) continue;
        const auto& h = *o.comoObjeto();
        if (primero("hueco|" + h.get("__tipo__", Valor()).str() + "|" +
                    h.get("tipo", Valor()).str() + "|" +
                    h.get("tieneProteccionSolar", Valor()).repr())) {
            huecos.push(o);
            usados.insert(h.get("cerramientoAsociado", Valor()).str());
        }
    }
    for (const Valor& b : env[pe::puentesTermicos].comoLista()) {
        if (primero("puente|" + b[pt::tipo].str())) {
            puentes.push(b);
            usados.insert(b[pt::elemento].str());
        }
    }
    for (const Valor& e : env[pe::elementos].comoLista()) {
        const bool nuevo = primero("elemento|" + e[el::tipo].str() + "|" + e[el::modo].str() + "|" +
                                   e[el::contacto].str());
        if (nuevo || usados.contains(e[el::nombre].str())) elementos.push(e);
    }
    env[pe::huecos] = huecos;
    env[pe::puentesTermicos] = puentes;
    env[pe::elementos] = elementos;
}

// The sample, cut down, imported once: its rated snapshot and its group's host data.
struct Ejemplo {
    Valor datosEdificio, mejoras, costes;
};

const Ejemplo& ejemplo() {
    static const Ejemplo e = [] {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        auto h = qv4z::application::leerArchivoProyectoHost(
            std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
            "bloque-viviendas-medina-del-campo.qiv");
        reducirEnvolvente(h.datosEnvolvente);
        qv4z::application::application()->main->cargarProyecto(h);
        auto p = Proyecto::crear();
        importarDeAplicacionQiv(*p);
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
    // Only the lists on the way to the value are copied: the import and the export only read
    // the host lists they are given, so the rest is shared with the sample.
    Valor todo = fuzzComun::colocadoEnCopia(
        Valor::lista({e.mejoras, e.costes}), data, 4,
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
