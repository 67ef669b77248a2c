// The catalogue products norv ejemplo's reports name: a maker's set stored in the project gives
// each of its measures the choice the plug-in's start-up gives it, so that the report of a saved
// set reads as the windows' report of it.
#pragma once

#include <filesystem>
#include <string>

#include "plataforma/norvModels/conjuntos/conjuntos.h"

namespace norv::interfazQiv {
class Proyecto;
}

namespace norvApps {

// To run before the host project file `archivo` is imported: when the file stores a maker's set
// with a measure, the local catalogue is put in memory (as «norv fabricante --sin-servidor»
// takes it), before the import, since a load replaces the construction library an import
// fills. A catalogue that cannot be loaded is one warning, and the reports name no product; a
// file that cannot be read is left to its import to tell.
void catalogoParaInformes(const std::filesystem::path& archivo, const std::string& lead);

// The choices the project stores for its set of that name, as the plug-in's start-up takes
// them, each measure whose solution the catalogue lacks said once as a warning; none for a set
// it stores none for, or without a catalogue in memory.
norvModels::Elecciones eleccionesDeConjunto(const norv::interfazQiv::Proyecto& p,
                                            const std::string& conjunto);

}  // namespace norvApps
