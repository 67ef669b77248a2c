// What the results window asks of the catalogue model's measure sets: the
// set's rating and savings, its measures, the steps that re-create it
// without one measure, its export and its report. The catalogue model
// installs the operations at start-up; a call while one is missing throws
// std::logic_error. The rules that need no window are here too.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Also declares the catalogue model's classes.
#include "norv/paneles/asistenteArticuloModelo.h"
#include "norv/paneles/pasoArticulo.h"

namespace norv::paneles {

using ConjuntoBalance = norvModels::ConjuntoMedidaMejora;

// CO2 indicator (kg/m²) and its class letter.
struct Calificacion {
    double emisiones = 0;
    std::string nota;
};

// What the scale and the savings lines show of a rated set.
struct ResultadosBalance {
    Calificacion mejorado;
    // Class limits AB, BC, CD, DE, EF, FG.
    std::array<double, 6> limites{};
    // The set's base case; none when the set has no project.
    std::optional<Calificacion> casoBase;
    // Savings in percent; none when unknown.
    std::optional<double> porcAhorroDdaCal, porcAhorroDdaRef, porcAhorroEnPrimNoRen;
    // One line per record the last export to the host left out: the host's
    // rating does not include them.
    std::vector<std::string> fueraDeLaCalificacion;
};

// One row of the measure list.
struct MedidaBalance {
    long id = 0;
    std::string nombre;
    double nuevoEspesor = 0;  // m
    std::string rutaImagen;
    // False for a measure that insulates nothing the rating counts (party walls alone).
    bool aislaAlgunCerramiento = true;
};

// What the product step needs to edit a measure: its catalogue product
// (none for a measure that does not come from the catalogue), its size and
// thickness, the elements it insulates and the costs the host holds for it.
struct MedidaEdicion {
    std::shared_ptr<norvModels::Solucion> solucion;
    std::shared_ptr<norvModels::Caracteristicas> caracteristica;
    double nuevoEspesor = 0;  // m
    ListaElementos elementos;
    // The same elements by the wizard's element kind ("fachada", ...).
    std::map<std::string, ListaElementos> elementosPorTipo;
    CostesMedida costes;
};

struct ModeloBalance {
    std::function<std::string(const ConjuntoBalance&)> nombre;
    // Why no catalogue measure can join the set, in the windows' words: "+" says it before
    // the run begins. Empty, or unset, when one can.
    std::function<std::string(const ConjuntoBalance&)> motivoSinMedidaNueva;
    // The rating of the set and of its base case; std::runtime_error naming
    // what is missing when the set has not been rated or lacks a figure.
    std::function<ResultadosBalance(const ConjuntoBalance&)> resultados;
    // The set's measures, in the set's order.
    std::function<std::vector<MedidaBalance>(const ConjuntoBalance&)> medidas;
    // The measure of that id in that set; none when the set has no such measure.
    std::function<std::optional<MedidaEdicion>(const ConjuntoBalance&, long id)> medida;
    // The measure leaves its set (its record stays). Gives what puts it back
    // in its place among the set's measures.
    std::function<std::function<void()>(ConjuntoBalance&, long id)> soltarMedida;
    // The measure joins the set again with the elements it had.
    std::function<void(ConjuntoBalance&, long id)> reponerMedida;
    // Where the measure stands among the set's measures, read before it leaves: gives what
    // puts the measure, back again, or the measures a set gained since then in that place, the
    // others in their order.
    std::function<std::function<void(ConjuntoBalance&)>(const ConjuntoBalance&, long id)>
        lugarDeMedida;
    // The set leaves the auxiliary project and loses its project. Gives what
    // puts it back where it stood, with its project.
    std::function<std::function<void()>(ConjuntoBalance&)> quitarConjunto;
    // A set that left (quitarConjunto) and gave its measures away is freed
    // with what hangs from it alone.
    std::function<void(ConjuntoBalance&)> descartarConjunto;
    // A measure that left its set (soltarMedida) for good is freed with what
    // hangs from it; a measure in a set stays.
    std::function<void(long id)> descartarMedida;
    // The auxiliary project's set of that name (without measures once the old
    // one has left; made in the library project the old one left, so that the
    // measures keep their elements), and what undoes its making: a set made here leaves the
    // lists and is freed, which frees the measures still in it; a set that was
    // there before stays.
    struct ConjuntoCreado {
        std::shared_ptr<ConjuntoBalance> conjunto;
        std::function<void()> deshacer;
    };
    std::function<ConjuntoCreado(const std::string& nombre)> crearOModificarConjunto;
    // Every measure of `desde` moves to `hacia`, keeping its elements, and `hacia` takes what
    // else `desde` held (its texts, whose it is). Gives what undoes both.
    std::function<std::function<void()>(ConjuntoBalance& desde, ConjuntoBalance& hacia)>
        moverMedidas;
    // Hands the set to the host, which rates it.
    std::function<void(ConjuntoBalance&)> exportarAInterfazQiv;
    // (ok, (text, caption)); never throws.
    using Informe = std::pair<bool, std::pair<std::string, std::string>>;
    std::function<Informe(ConjuntoBalance&)> generarInforme;
};

void fijarModeloBalance(ModeloBalance m);
const ModeloBalance& modeloBalance();

// The set exported and so rated, unless its results can be read already: the host's group, its
// main window and the set list then show the set as it stands. A failure is logged; the set
// stays unrated.
void calificarSiNoLoEsta(ConjuntoBalance& c);

// The operation `f` of the installed model, std::logic_error naming it when missing.
template <class F>
const F& operacionBalance(const F& f, const char* nombre) {
    return operacionArticulo(f, nombre);
}

// --- rules without a window

// Grid row of a class letter: exactly "A" … "F" give 1 … 6, anything else 7.
int getContadorFila(std::string_view nota = "G");

// Class limit text of scale row `fila` (1 = A … 7 = G): " < x" for A to F,
// " ≥ x" for G with the FG limit; x with one decimal in Spanish notation.
std::string textoLimite(const std::array<double, 6>& limites, int fila);

// A savings line: " {caption} - " without a value or below 0, else
// " {caption} {x}%".
std::string textoAhorro(std::string_view rotulo, std::optional<double> valor);

// The heading of the records left out of the host's rating:
// "La calificación no incluye 2 registros que no se han podido exportar:".
std::string textoFueraDeLaCalificacion(std::size_t registros);
// The heading of the records the host's project file keeps without some of
// their values, said when leaving the plug-in:
// "El anfitrión no guardará enteros 2 registros del proyecto:".
std::string textoAvisosGuardado(std::size_t registros);

// The list's description of a measure: the translated template filled with
// the name and the thickness in cm as plain number text with the windows' decimal
// comma (0.07 m -> "7,0").
std::string descripcionMedida(const std::string& nombre, double nuevoEspesor);
// The same for a row of the list, which also says when the measure insulates nothing.
std::string descripcionMedida(const MedidaBalance& m);

// Owner of the new-set window opened by the add button, from the class names
// of the panel's owners 1 to 4 ("" for none): owner 2 below a results
// window; else owner 3 or 4 when it is a new-set window, owner 2 then
// destroyed as well. Any other chain: owner 2, and only owner 1 destroyed.
struct PropietarioNuevaMedida {
    int propietario;  // 2, 3 or 4
    bool destruirDos;
};
PropietarioNuevaMedida propietarioNuevaMedida(const std::array<std::string, 4>& nombres);

}  // namespace norv::paneles
