// What the host's plug-in entry routine runs when the user opens the plug-in: the working and
// auxiliary copies of the host's current project in the shared state, the maker's measure
// sets restored from the project's stored text, and the energy prices completed. The
// catalogue must be in memory first (the restore looks its solutions up).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/norvModels/conjuntosGuardados/conjuntosGuardados.h"

namespace modelo {
class Model;
}

namespace norv::interfazQiv {
class Proyecto;
}

namespace norv::preparativos {

// Empties the registries, letting go of the last run's copies as soltarProyectos does (once
// the registries are empty, where it walks little); imports the host's project as the working
// copy (without its measure sets) and as the auxiliary copy (with them, named "proyecto
// auxiliar"), creates the sets' folder (norvModels::CarpetaConjuntosNoEscribible when it
// cannot), restores the maker's sets and puts the host's own in place of restored ones of the
// same name. Failures propagate; the shared state then holds what the steps before assigned.
void inicializarProyecto();

// The working and auxiliary copies in the shared state let go: their library projects
// discarded with what they own (sets, measures, improved projects, snapshots), and the shared
// state's copies, set and element lists emptied; the sets' folders the opening made, where empty,
// taken away. The registry reset keeps projects, so
// a copy merely dropped stays registered, and with it the host's project as it was read.
void soltarProyectos();

// Imports the working copy alone; nothing else changes.
void inicializarProyectoInfoExtra();

// On the auxiliary copy: each maker's set (esNorv) that the host also held under its name
// gives way to the host's sets of that name, which go to the end of the list. User sets are
// never touched.
void comprobarConjuntos();

// The project's energy prices that have no value take the catalogue's (those it has). The
// project (a library project, or any record) must reach its price record as `preciosEnergia`.
void actualizacionPreciosEnergia(modelo::Model& instanciaAActualizar);

// Restores the maker's sets stored in the working copy's extra information onto the
// auxiliary copy's sets of the same names, and hands each restored set to the host. True when
// a stored measure was already in its set or named a solution the catalogue lacks. Parts of
// the text that cannot be read, a solution that is missing and a size that cannot be made
// are logged as warnings naming set and measure; the rest is restored.
bool getDiccInformacionExtra();

// A project read from its file without the plug-in (the command line), its maker's sets read
// back as the plug-in's start-up reads them: where a stored set holds two measures under one
// name (norvModels::guardaMedidasDeUnNombre), the restore puts
// each measure apart on the project's own sets and their host snapshot, and the project's
// stored text becomes the one the plug-in would keep; all in memory, the file is not touched.
// Any other project is left as it is. The catalogue must be in memory.
void leerConjuntosComoAlArrancar(interfazQiv::Proyecto& p);

// Each measure of the auxiliary copy's sets whose stored solution the catalogue lacks, in the
// words of the start-up's warning about it: what the user is to be told.
std::vector<std::string> solucionesQueFaltan();

// The maker's sets the project stores in its extra information (the text under the maker
// word), in the text's order; none when it stores no such text. Parts that cannot be read are
// logged as warnings and left out.
std::vector<norvModels::ConjuntoGuardado> conjuntosGuardados(const interfazQiv::Proyecto& p);

// The catalogue choice behind a stored measure of the set named `conjunto`: the solution of the
// stored name (none, the name kept, when the catalogue lacks it) and, of its product, the size
// of the measure's code and thickness. A missing solution and a size that cannot be taken are
// logged as warnings naming the set and the measure. What every report of the set names.
norvModels::EleccionCatalogo eleccionGuardada(const std::string& conjunto,
                                              const norvModels::MedidaGuardada& m);

// eleccionGuardada of each measure of the stored set, by measure name.
norvModels::Elecciones eleccionesGuardadas(const norvModels::ConjuntoGuardado& c);

}  // namespace norv::preparativos
