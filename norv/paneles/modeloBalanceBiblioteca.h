// The results window's set operations over the building model library: the
// plug-in's set wraps a library set, its measures are the library's
// insulation measures with the catalogue choice kept by the set under each
// measure's name; the export rates the set.
#pragma once

#include <memory>

#include "norv/paneles/modeloBalance.h"
#include "norv/pdf/generaDocumento.h"

namespace norv::paneles {

// The operations; install them with fijarModeloBalance. `abrir` opens a
// written report (none: nothing is opened).
ModeloBalance modeloBalanceBiblioteca(norv::pdf::Abridor abrir = norv::pdf::abrirConVisor);

// A set leaves the working and the auxiliary projects' lists; the set as it
// was held there, or nullptr.
std::shared_ptr<ConjuntoBalance> quitarDeProyectos(const ConjuntoBalance& c);
// A set joins both lists (nothing where it is already).
void annadirAProyectos(const std::shared_ptr<ConjuntoBalance>& c);
// Frees a set that left its project, with what hangs from it alone (its
// improved project; not the measures moved to another set); std::logic_error
// for a set still in a project.
void descartarConjuntoSoltado(ConjuntoBalance& c);

}  // namespace norv::paneles
