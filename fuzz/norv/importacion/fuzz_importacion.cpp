// The import of the general and administrative data, of the building services
// (the sample's generator rows with their tanks) and of the envelope (zones,
// shading patterns, elements of every kind and mode, openings, thermal bridges),
// the export back to the host and the gbXML document, with a value read from the
// input placed anywhere in the sample's host lists: a clear error or a result,
// never a crash.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string_view>

#include "fuzz/comun/ejemploHost.h"
#include "fuzz/comun/valorEnPosicion.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"

namespace {

using qv4z::Valor;
using namespace norv::interfazQiv;

const qv4z::application::ProyectoHost& ejemplo() {
    static const qv4z::application::ProyectoHost p = [] {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        auto h = qv4z::application::leerArchivoProyectoHost(
            std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
            "bloque-viviendas-medina-del-campo.qiv");
        // A zone tree and a shading pattern, so that their readers are reached too.
        Valor& zonas = h.datosEnvolvente[qv4z::posiciones::datosEnvolvente::zonas];
        zonas.push(Valor(std::shared_ptr<qv4z::ObjetoHost>(qv4z::ventanaSubgrupo::claseZona::crear(
            Valor("Planta 1"), 600.0, Valor("Edificio Objeto")))));
        zonas.push(Valor(std::shared_ptr<qv4z::ObjetoHost>(qv4z::ventanaSubgrupo::claseZona::crear(
            Valor("Vivienda 1A"), 80.0, Valor("Planta 1")))));
        h.datosSombras.push(Valor::lista(
            {Valor("Arbolado"),
             Valor::lista({Valor::lista({-30.0, 0.0, -30.0, 20.0, 30.0, 20.0, 30.0, 0.0})}), 0}));
        return h;
    }();
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const auto& h = ejemplo();
    Valor todo = Valor::lista(
        {h.datosGen.copiaProfunda(), h.datosAdmin.copiaProfunda(), h.datosAnalisis.copiaProfunda(),
         h.configuracionInforme.copiaProfunda(), h.datosInstalaciones.copiaProfunda(),
         h.datosEnvolvente.copiaProfunda(), h.datosSombras.copiaProfunda()});
    fuzzComun::colocar(
        todo, data, 3,
        fuzzComun::valorDe(std::string_view(reinterpret_cast<const char*>(data + 3), size - 3),
                           {32, 1 << 12}, fuzzComun::SiNoEsPickle::texto));
    auto p = Proyecto::crear();
    auto q = p->qiv();
    q->set("version", h.version);
    q->set("datosGen", todo[0]);
    q->set("datosAdmin", todo[1]);
    q->set("datosAnalisis", todo[2]);
    q->set("configuracionInforme", todo[3]);
    q->set("datosInstalaciones", todo[4]);
    q->set("datosEnvolvente", todo[5]);
    q->set("datosSombras", todo[6]);
    try {
        importarDeQivCasoBaseDatosAdicionales(*p);
        importarDeQivVersion(*p);
        importarDeQivDatosGenerales(*p);
        p->relacionado<DatosAdministrativos>("datosAdministrativos")->exportarAAplicacionQiv();
        p->relacionado<DatosGenerales>("datosGenerales")->exportarAAplicacionQiv();
        p->relacionado<PreciosEnergia>("preciosEnergia")->exportarAAplicacionQiv();
        p->relacionado<DatosInforme>("datosInforme")->exportarAAplicacionQiv();
        importarDeQivInstalaciones(*p);
        p->getArrayAplicacionQivInstalaciones();
        importarDeQivZonas(*p);
        importarDeQivPatronesSombra(*p);
        importarDeQivCerramientos(*p);
        importarDeQivHuecos(*p);
        importarDeQivPuentesTermicos(*p);
        p->exportarAAplicacionQiv();
        documentoGbXML(*p);
    } catch (const std::exception&) {
        // Broken host data: a clear error is the expected outcome.
    }
    // Each record leaves the project's lists, so nothing of one run is kept alive.
    for (const auto& patron : p->relacionados("patronesSombra"))
        for (const auto& poligono : patron->relacionados("poligonosSombra")) poligono->delete_();
    for (const char* relacion :
         {"puentesTermicos", "huecos", "cerramientos", "zonas", "patronesSombra"})
        for (const auto& r : p->relacionados(relacion)) r->delete_();
    Proyecto::resetTodosObjetos();
    p->delete_();
    return 0;
}
