// The results window's set operations over the building model library: the
// plug-in's set wraps a library set, its measures are the library's
// insulation measures with the catalogue choice kept by the set under each
// measure's name; the export rates the set.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "norv/paneles/modeloBalance.h"
#include "norv/pdf/generaDocumento.h"

namespace modelo {
class Model;
}
namespace norv::interfazQiv {
class MedidaMejora;
class Proyecto;
}  // namespace norv::interfazQiv

namespace norv::paneles {

// The operations; install them with fijarModeloBalance. `abrir` opens a
// written report (none: nothing is opened).
ModeloBalance modeloBalanceBiblioteca(norv::pdf::Abridor abrir = norv::pdf::abrirConVisor);

// Where a set stood before it left its project: the set as the working and
// auxiliary projects' lists held it (none when neither did), its place in
// each list, and its library project.
struct PuestoConjunto {
    std::shared_ptr<ConjuntoBalance> conjunto;
    std::array<std::optional<std::size_t>, 2> posiciones;  // working, auxiliary
    std::weak_ptr<norv::interfazQiv::Proyecto> proyecto;
    // The library project's sets in their order, this one among them.
    std::vector<std::weak_ptr<modelo::Model>> ordenEnProyecto;
};
// The set leaves both lists and its library project; where it stood.
PuestoConjunto soltarDeProyectos(ConjuntoBalance& c);
// The set back in its library project and at its place in each list that
// held it (nothing in a list that holds it already).
void reponerEnProyectos(ConjuntoBalance& c, const PuestoConjunto& puesto);
// A set joins both lists (nothing where it is already): at the end, or right after `tras`
// where a list holds that one.
void annadirAProyectos(const std::shared_ptr<ConjuntoBalance>& c,
                       const ConjuntoBalance* tras = nullptr);
// The measure leaves the set that holds it, its record kept; what puts it back in its place
// among that set's measures (nothing for a measure in no set).
std::function<void()> soltarMedidaDeSuConjunto(
    const std::shared_ptr<norv::interfazQiv::MedidaMejora>& medida);
// What the host holds of the measure's costs (its cost row, as read or as the plug-in made it).
CostesMedida costesDeMedida(const norv::interfazQiv::MedidaMejora& m);
// A measure in no set is freed with what hangs from it; one in a set stays.
void descartarMedidaSuelta(const std::shared_ptr<norv::interfazQiv::MedidaMejora>& medida);
// Frees a set that left its project, with what hangs from it alone (its
// improved project; not the measures moved to another set); std::logic_error
// for a set still in a project.
void descartarConjuntoSoltado(ConjuntoBalance& c);

}  // namespace norv::paneles
