// The catalogue products norv ejemplo's reports name: a maker's set stored in the project gives
// each of its measures the choice the plug-in's start-up gives it, so that the report of a saved
// set reads as the windows' report of it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "plataforma/norvModels/conjuntos/conjuntos.h"

namespace norv::interfazQiv {
class Proyecto;
}

namespace norvApps {

// The host project file `archivo` imported into a new project as the windows read it. The local
// catalogue first (as «norv fabricante --sin-servidor» takes it; before the import, since a load
// replaces the construction library an import fills; one that cannot be loaded is one warning),
// where the file stores a maker's set with a measure and the job writes the sets' reports
// (`conInformes`), or where a stored set holds two measures under one name; then the import
// and, with a catalogue in memory, the maker's sets read back as the plug-in's start-up reads
// them (norv::preparativos::leerConjuntosComoAlArrancar), in memory. The import takes the
// building first and its measure groups after it, a group whose own data the host's rating
// refuses refused first (norv::interfazQiv::exigirCifrasDeLosGrupos): `antesDeLosConjuntos`,
// when given, sees the building before any group is read or rated, so that a job refuses by
// what it makes of the building (its documents' bounds) before that work. Throws as the import
// does, or as `antesDeLosConjuntos`.
std::shared_ptr<norv::interfazQiv::Proyecto> importarComoElComplemento(
    const std::filesystem::path& archivo, const std::string& lead, bool conInformes = false,
    const std::function<void(norv::interfazQiv::Proyecto&)>& antesDeLosConjuntos = {});

// The choices the project stores for its set of that name, as the plug-in's start-up takes
// them, each measure whose solution the catalogue lacks said once as a warning; none for a set
// it stores none for, or without a catalogue in memory.
norvModels::Elecciones eleccionesDeConjunto(const norv::interfazQiv::Proyecto& p,
                                            const std::string& conjunto);

}  // namespace norvApps
