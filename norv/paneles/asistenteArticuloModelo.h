// What the product step asks of the catalogue model's measure sets: the
// set re-created under its name, the insulation measure found or made in
// it, and the export. Each operation is one step that the step can undo, so
// Next either completes or leaves the set as it was. The catalogue model
// installs the operations at start-up; a call while one is missing throws
// std::logic_error.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace norvModels {
class ConjuntoMedidaMejora;
class Solucion;
class Caracteristicas;
}  // namespace norvModels
namespace modelo {
class Model;
}

namespace norv::paneles {

using Conjunto = norvModels::ConjuntoMedidaMejora;

// What the host holds of a measure's costs, which the user may have typed there: each none
// where the host's cell is empty.
struct CostesMedida {
    std::optional<double> vidaUtil, inversion, costeMantenimiento;
};

// The measure of a product step: "{solución} - CODIGO {código}" on the
// chosen elements, with the chosen product size. An edited measure's costs go with it
// (`costes`); a new measure has a new measure's.
struct PeticionMedida {
    std::string nombre;
    std::shared_ptr<norvModels::Solucion> solucion;
    std::shared_ptr<norvModels::Caracteristicas> caracteristica;
    std::vector<std::shared_ptr<modelo::Model>> elementos;
    std::optional<CostesMedida> costes = {};
};

// What takes a step's measure out of the set that holds it then: a measure the step made leaves
// the set, one it found loses what the step gave it, and the name's catalogue choice is as it
// was before the step. `reponer` puts it all back; `liberar` frees what left, once nothing will
// put it back (none when nothing left). A set that no longer holds the measure (deleted from
// the results meanwhile) is left as it is: `estaba` false, nothing to put back or free.
struct MedidaRetirada {
    std::function<void()> reponer;
    std::function<void()> liberar;
    bool estaba = false;
};
using RetirarMedida = std::function<MedidaRetirada(Conjunto&)>;

struct ModeloArticulo {
    std::function<std::string(const Conjunto&)> nombre;
    // The set's name; its group in the host keeps the name the user gave.
    std::function<void(Conjunto&, const std::string& nombre)> renombrar;
    // A new set of that name, created in the host, one of the auxiliary project's sets.
    std::function<std::shared_ptr<Conjunto>(const std::string& nombre)> crearConjunto;
    // Takes the set out of the host and the auxiliary project (undo of crearConjunto), and
    // frees it with what hangs from it: called once its measures are back in the old set.
    std::function<void(Conjunto&)> eliminarConjunto;
    // Every measure of `desde` moves to `hacia`, with its elements, and `hacia` takes what else
    // `desde` held (norvModels::heredarConjunto).
    std::function<void(Conjunto& desde, Conjunto& hacia)> moverMedidas;
    // The set leaves its project and the working and auxiliary projects' sets; its group stays
    // in the host until the new set's export takes its place.
    std::function<void(Conjunto&)> soltarConjunto;
    // Undo of soltarConjunto.
    std::function<void(Conjunto&)> reponerConjunto;
    // A set let go for good (nothing will put it back) is freed with what
    // hangs from it alone: the measures it gave away are another set's now.
    std::function<void(Conjunto&)> descartarConjunto;
    // Finds the set's measure of that name and size, or makes it on the
    // elements; a found one also takes the elements it lacks, and the costs of the request
    // join its own (investments and maintenance added, the longer life). Then the
    // measure takes the size's thickness (nuevoEspesor = espesor / 1000 m).
    // Gives what takes it out again: at once to undo the step, or later, from
    // whichever set holds the measure by then, when the user goes back over it.
    std::function<RetirarMedida(Conjunto&, const PeticionMedida&)> ponerMedida;
    // Hands the set to the host and has it rated: its results readable at once.
    std::function<void(Conjunto&)> exportarConjunto;
};

void fijarModeloArticulo(ModeloArticulo m);
const ModeloArticulo& modeloArticulo();

// The operation `f` of the installed model, std::logic_error naming it when missing.
template <class F>
const F& operacionArticulo(const F& f, const char* nombre) {
    if (!f) throw std::logic_error(std::string("el modelo del catálogo no ofrece ") + nombre);
    return f;
}

// The undo steps of a set re-creation, run newest first; each runs even when an
// earlier one fails, so that one broken step does not keep the rest from the set.
class Deshacer {
  public:
    void poner(std::function<void()> f) { pasos_.push_back(std::move(f)); }
    void ejecutar();

  private:
    std::vector<std::function<void()>> pasos_;
};

// Frees what a finished step left behind (`que` names it in the log): the step
// stands, so a failure here is only logged.
void liberarTrasPaso(const char* que, const std::function<void()>& liberar);

}  // namespace norv::paneles
