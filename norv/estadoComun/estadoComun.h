// State of one run of the plug-in that every window shares (reached as vg()). Plain values:
// read them, assign them whole; no locking, everything runs on the user-interface thread.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Records of the catalogue model and of the record model layer, held by reference only.
namespace norvModels {
class Proyecto;
class ConjuntoMedidaMejora;
}  // namespace norvModels
namespace modelo {
class Model;
}  // namespace modelo

namespace norv::estadoComun {

struct EstadoComun {
    // Not the display name of the settings: nothing sets it.
    std::string nombreComplemento;
    // Working copy of the host's current project, imported without the host's measure sets.
    std::shared_ptr<norvModels::Proyecto> proyecto;
    // Auxiliary copy, imported with the host's measure sets (its conjuntos feed the set list).
    std::shared_ptr<norvModels::Proyecto> proyectoAuxiliar;
    std::optional<bool> esVersionActualComplemento;
    std::string nombreNuevoComplemento;
    bool seHaActualizadoLaBD = false;
    std::string versionActualBD;
    // Element kind of the wizard ("fachada", "cubierta", ...) -> envelope elements chosen.
    std::map<std::string, std::vector<std::shared_ptr<modelo::Model>>> listadoElementos;
    std::optional<bool> esObraNueva;
    // The measure set being edited; empty until the set-name window picks one.
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto;
};

// The one shared state of the process, made at first use with the initial values above.
EstadoComun& vg();

}  // namespace norv::estadoComun
