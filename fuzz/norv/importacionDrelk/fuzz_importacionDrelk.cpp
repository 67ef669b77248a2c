// The import from the companion pair on any bytes: the input is cut at its
// first NUL into the gbXML document and the extension document, imported into
// a fresh project. A clear error or a project, never a crash; a failure leaves
// no record behind, and the project discarded afterwards is freed with all it
// made. Seeds: the test fixtures' pairs.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacionDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"

namespace {

using namespace norv::interfazQiv;

// The record classes an import may make records of: all but the localities,
// made once at set-up (thousands, which counting at each input would cost more
// than the import).
std::vector<modelo::Clase*> clasesImportables;

std::size_t registrosVivos() {
    std::size_t n = 0;
    for (modelo::Clase* c : clasesImportables) n += c->numeroRegistrosPropios();
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    for (modelo::Clase* c : modelo::Clase::todas())
        if (c->esRegistro() && c != &LocalidadQiv::claseModelo()) clasesImportables.push_back(c);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view todo(reinterpret_cast<const char*>(data), size);
    const auto corte = todo.find('\0');
    if (corte == std::string_view::npos) return 0;
    const std::size_t sinProyecto = registrosVivos();
    auto p = Proyecto::crear();
    const std::size_t antes = registrosVivos();
    try {
        importarDeTextosDrelk(*p, todo.substr(0, corte), todo.substr(corte + 1), "fuzz.gbxml",
                              "fuzz.xml", "urn:edificio");
    } catch (const std::exception&) {
        if (registrosVivos() != antes) std::abort();
    }
    // A discarded project is freed with its last handle, whatever the import made, and takes
    // all it made with it (the layers' materials too).
    descartarProyecto(*p);
    if (registrosVivos() != sinProyecto) std::abort();
    const std::weak_ptr<Proyecto> descartado = p;
    p.reset();
    if (!descartado.expired()) std::abort();
    return 0;
}
