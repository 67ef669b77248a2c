// The import of the general and administrative data and of the building
// services (the sample's generator rows with their tanks), and their way back to
// the host, with a value read from the input placed anywhere in the sample's
// host lists: a clear error or a result, never a crash.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string_view>

#include "fuzz/comun/ejemploHost.h"
#include "fuzz/comun/valorEnPosicion.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/pickle.h"

namespace {

using qv4z::Valor;
using namespace norv::interfazQiv;

using fuzzComun::ejemplo;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const auto& h = ejemplo();
    Valor todo = Valor::lista(
        {h.datosGen.copiaProfunda(), h.datosAdmin.copiaProfunda(), h.datosAnalisis.copiaProfunda(),
         h.configuracionInforme.copiaProfunda(), h.datosInstalaciones.copiaProfunda()});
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
    } catch (const std::exception&) {
        // Broken host data: a clear error is the expected outcome.
    }
    Proyecto::resetTodosObjetos();
    p->delete_();
    return 0;
}
