// Heat pumps and chillers: kind checks, what their constructors fix, their
// keyword values and their data blocks of the host row.
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

using qv4z::Valor;
namespace pg = qv4z::posiciones::generador;

// Compares every service with the wanted one: s must be covered and the others must not. A
// generator for heating and hot water fails for Cal, since ACS is covered but is not s.
bool cubreSolo(const EquipoGeneracion& g, Servicio s) {
    for (Servicio o : kServicios)
        if (g.cubre(o) != (o == s)) return false;
    return true;
}

// The index is the position stored in the host's block, so "Agua-Aire" is 2. Reordering the list
// would change the meaning of saved projects.
const char* const kTiposBombaDeCalor[4] = {"Aire-Aire", "Aire-Agua", "Agua-Aire", "Agua-Agua"};

namespace {

constexpr const char* kEstimadoInstalacion = "Estimado según Instalación";
constexpr const char* kEstimadoCurva = "Estimado según curva de rendimiento";
// The first chiller kind has no accent; the second has one.
const char* const kBombas[] = {"Bomba de Calor", "Bomba de Calor - Caudal Ref. Variable"};
const char* const kMaquinas[] = {"Maquina frigorífica",
                                 "Máquina frigorífica - Caudal Ref. Variable"};
// In the order of the three age flags in the host's block.
const char* const kAntiguedades[] = {"Menos de 5 años", "Entre 5 y 10 años", "Más de 10 años"};
// In the order of the curve list, a0 to a3 at 0 to 3 and b0 to b5 at 4 to 9. The import counts ten
// of them.
const char* const kCoeficientes[] = {"a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3", "b4", "b5"};

// Estimated heat pump: its data block.
namespace bloqueEstimada {
// posicionTipo exists just in the block of a cooling-only pump.
constexpr int rendimientos = 0, antiguedad = 1, variosGeneradores = 2, posicionTipo = 3;
}
// Curve heat pump: its data block.
namespace bloqueCurva {
// Position 5 has no name because it is not read; the export puts an empty list there to keep the
// coefficients at 6.
constexpr int potencia = 0, rendNominal = 1, factorMinimo = 2, factorMaximo = 3, temperatura = 4,
              coeficientes = 6;
}

// A heating-only or cooling-only generator carries its own several-generators data.
bool unServicioTermico(const EquipoGeneracion& g) {
    return cubreSolo(g, Servicio::Cal) || cubreSolo(g, Servicio::Ref);
}

bool esRefrigeracion(const EquipoGeneracion& g) {
    return g.tipoInstalacion() == "refrigeracion";
}

// The yes/no value true, or the number 1.
bool esVerdad(const Valor& v) {
    // The type is tested first, so a text such as "1" counts as false and raises no conversion
    // error.
    if (v.esBool()) return v.comoBool();
    return v.esNumero() && v.comoFloat() == 1.0;
}

// The kind at the block's position; an error for anything but 0..3.
void leerPosicionTipo(modelo::Model& r, const Valor& v) {
    // The integer test stands first, so comoEntero is not called on another type, and the range
    // test protects the array index below.
    if (!v.esEntero() || v.comoEntero() < 0 || v.comoEntero() > 3)
        filas::fallo(r, "posición de tipoBombaDeCalor no válida (" + v.reprEnMensaje() + ")");
    r.set("tipoBombaDeCalor", kTiposBombaDeCalor[v.comoEntero()]);
}

// The inverse of leerPosicionTipo: "Agua-Aire" gives 2. An unset or unknown kind fails, and no
// return follows because the failure call is relied on not to come back.
Valor posicionTipo(const modelo::Model& r) {
    const Valor v = valorDe(r, "tipoBombaDeCalor");
    for (int i = 0; i < 4; ++i)
        if (v.esTexto() && v.comoTexto() == kTiposBombaDeCalor[i]) return Valor(i);
    filas::fallo(r, "tipoBombaDeCalor no válido (" + v.reprEnMensaje() + ")");
}

}  // namespace

// Warns about data lost on a round trip: for pumps that are not cooling-only the exports leave the
// kind out and the imports clear it. No warning is given without a kind to lose.
std::vector<std::string> BombaDeCalor::tipoNoGuardadoEnAnfitrion() {
    const auto* g = dynamic_cast<const EquipoGeneracion*>(this);
    const Valor tipo = valorDe(*this, "tipoBombaDeCalor");
    if (!g || esRefrigeracion(*g) || !tipo.esTexto() || tipo.empty()) return {};
    return {
        "El anfitrión guarda el tipo de bomba de calor solo de las que solo refrigeran: al "
        "abrir de nuevo el proyecto no tendrá su tipo «" +
        tipo.comoTexto() + "»."};
}

// --- kind checks ---------------------------------------------------------------------

modelo::Errores BombaDeCalor::validador_tipo() {
    // The services live in EquipoGeneracion, which this class does not derive from, hence the
    // cast. An object that is no generator is checked against the heat pump names.
    auto* g = dynamic_cast<EquipoGeneracion*>(this);
    const bool soloFrio = g && esRefrigeracion(*g);
    const modelo::Dato& t = get("tipo");
    for (const char* k : soloFrio ? kMaquinas : kBombas)
        if (t == modelo::Dato(k)) return {};
    return filas::errorTipoGenerador(*this);
}

modelo::Errores BombaDeCalor::validador_servicios() {
    auto* g = dynamic_cast<EquipoGeneracion*>(this);
    // Refuses exactly one combination, hot water with cooling but no heating. Adding heating or
    // dropping either service passes.
    if (!g || !g->cubre(Servicio::ACS) || !g->cubre(Servicio::Ref) || g->cubre(Servicio::Cal))
        return {};
    return {
        "El generador cubre ACS y refrigeración sin calefacción, combinación que no forma "
        "ningún tipo de instalación: añada la calefacción o defina dos generadores."};
}

// Decides from the field's name whether it is required now: an efficiency when its service is
// covered, the kind when the pump only cools. Other fields sent here depend on
// existenVariosGeneradores.
modelo::Errores BombaDeCalorEstimada::validadorCondicional(const char* c) {
    const std::string campo = c;
    bool obligatorio = false;
    if (campo == "rendNominalACS")
        obligatorio = cubre(Servicio::ACS);
    else if (campo == "rendNominalCal")
        obligatorio = cubre(Servicio::Cal);
    else if (campo == "rendNominalRef")
        obligatorio = cubre(Servicio::Ref);
    else if (campo == "tipoBombaDeCalor")
        obligatorio = esRefrigeracion(*this);
    else
        // Read as the seasonal efficiency reads it.
        obligatorio = get("existenVariosGeneradores").verdad();
    // The host takes no zero share from a generator of one service among several.
    if (campo == "fraccionPotenciaAportada" && obligatorio && unServicioTermico(*this))
        getInstanciaDescriptor(c).minNoPuedeSerIgual = 0.0;
    // The exclusion of zero must be set on the field before this call, which does the checking.
    return filas::condicional(*this, c, obligatorio);
}

// The host row of a cooling-only pump carries its kind, whatever the programme.
modelo::Errores BombaDeCalorEstimadaPorCurva::validador_tipoBombaDeCalor() {
    return filas::condicional(*this, "tipoBombaDeCalor", esRefrigeracion(*this));
}

modelo::Errores BombaDeCalorEstimadaPorCurva::validador_factorCargaParcialMaximo() {
    return filas::noMenorQue(*this, "factorCargaParcialMaximo", "factorCargaParcialMinimo");
}

// --- constructors and keyword values -------------------------------------------------

BombaDeCalorEstimada::BombaDeCalorEstimada() {
    set("modoDefinicion", kEstimadoInstalacion);
}

// modoDefinicion is set again after the base calls, so a mode arriving among the keywords can't
// replace the one this class stands for.
void BombaDeCalorEstimada::aplicarValores(const modelo::Valores& kw) {
    aplicarValoresGenerador(kw);
    Instalacion::aplicarValores(kw);
    set("modoDefinicion", kEstimadoInstalacion);
    for (Servicio s : kServicios) {
        const std::string rend = std::string("rendNominal") + sufijo(s);
        // An efficiency for a service not covered is dropped without an error: rendNominalRef
        // given to a heating-only pump is not set.
        if (auto* v = filas::clave(kw, rend); v && cubre(s))
            set(rend, filas::numeroClave(*this, *v, rend));
    }
    filas::tomarTal(*this, kw, {"antiguedad", "existenVariosGeneradores"});
    filas::tomarNumeros(*this, kw, {"fraccionPotenciaAportada", "fraccionPotenciaEntra"});
    filas::tomarTal(*this, kw, {"tipoBombaDeCalor"});
}

BombaDeCalorEstimadaPorCurva::BombaDeCalorEstimadaPorCurva() {
    set("modoDefinicion", kEstimadoCurva);
}

// As in the estimated pump, the fixed mode is written after the base calls so that it prevails
// over the keywords.
void BombaDeCalorEstimadaPorCurva::aplicarValores(const modelo::Valores& kw) {
    aplicarValoresGenerador(kw);
    Instalacion::aplicarValores(kw);
    set("modoDefinicion", kEstimadoCurva);
    filas::tomarNumeros(*this, kw,
                        {"potencia", "rendNominal", "temperatura", "factorCargaParcialMinimo",
                         "factorCargaParcialMaximo"});
    filas::tomarTal(*this, kw, {"tipoBombaDeCalor"});
    for (const char* c : kCoeficientes) filas::tomarNumeros(*this, kw, {c});
}

// --- estimated heat pump -----------------------------------------------------------------

void BombaDeCalorEstimada::importarDeQivDatosConcretos() {
    namespace b = bloqueEstimada;
    // Fetched once; the pieces below are references into it.
    const Valor& bloque = filas::bloqueConTipo(*this);
    const Valor& rend = filas::item(bloque, b::rendimientos, *this, "arrayRendimientos");
    // The service's enum value is its position in the efficiency list. Services not covered are
    // skipped, so the blank text the export leaves there is not read as a number.
    for (Servicio s : kServicios) {
        if (!cubre(s)) continue;
        const std::string c = std::string("rendNominal") + sufijo(s);
        set(c, filas::numeroItem(rend, static_cast<int>(s), *this, c));
    }
    const Valor& edad = filas::item(bloque, b::antiguedad, *this, "arrayAntiguedad");
    // The first true flag decides: [false, true, false] gives "Entre 5 y 10 años". With no flag
    // true, antiguedad keeps the value it had.
    for (int i = 0; i < 3; ++i) {
        if (esVerdad(filas::item(edad, i, *this, "arrayAntiguedad"))) {
            set("antiguedad", kAntiguedades[i]);
            break;
        }
    }
    const Valor& varios =
        filas::item(bloque, b::variosGeneradores, *this, "arrayVariosGeneradores");
    // Applies to a single thermal service. Other generators get fixed values without looking
    // inside varios, which the export leaves empty for mixed services.
    if (unServicioTermico(*this)) {
        const Valor& hay = filas::item(varios, 0, *this, "existenVariosGeneradores");
        set("existenVariosGeneradores", hay);
        // The shares are read just when there are several generators, so their texts may be blank
        // otherwise.
        if (esVerdad(hay)) {
            set("fraccionPotenciaAportada",
                filas::numeroItem(varios, 1, *this, "fraccionPotenciaAportada"));
            set("fraccionPotenciaEntra",
                filas::numeroItem(varios, 2, *this, "fraccionPotenciaEntra"));
        }
    } else {
        set("existenVariosGeneradores", false);
        set("fraccionPotenciaAportada", 1.0);
        set("fraccionPotenciaEntra", 0.0);
    }
    // The kind is cleared for the other pumps, so that importing over an existing record leaves no
    // old kind behind.
    if (esRefrigeracion(*this))
        leerPosicionTipo(*this, filas::item(bloque, b::posicionTipo, *this, "posicionTipo"));
    else
        set("tipoBombaDeCalor", Valor());
}

// Builds the block that importarDeQivDatosConcretos reads, with the same positions.
Valor BombaDeCalorEstimada::getDatosConcretosParaExportarAAplicacionQiv() {
    // Always three places: a service not covered keeps its blank text, so the others do not shift.
    Valor rend = Valor::lista({Valor(""), Valor(""), Valor("")});
    for (Servicio s : kServicios)
        if (cubre(s))
            rend[static_cast<int>(s)] =
                filas::textoCampo(*this, std::string("rendNominal") + sufijo(s));
    Valor edad;
    // Turns the age into three flags with one true: "Más de 10 años" gives [false, false, true].
    for (int i = 0; i < 3; ++i)
        if (get("antiguedad") == modelo::Dato(kAntiguedades[i]))
            edad = Valor::lista({i == 0, i == 1, i == 2});
    // edad is still none when no text matched; failing here avoids a block without an age.
    if (edad.esNone())
        filas::fallo(*this, "antiguedad no válida (" + get("antiguedad").reprEnMensaje() + ")");
    // Takes one of three forms: the record's own data for heating alone or cooling alone, a fixed
    // single generator with the full share for hot water alone, and an empty list for combined
    // services.
    Valor varios = Valor::lista();
    if (unServicioTermico(*this))
        varios = Valor::lista({valorDe(*this, "existenVariosGeneradores"),
                               filas::textoCampo(*this, "fraccionPotenciaAportada"),
                               filas::textoCampo(*this, "fraccionPotenciaEntra")});
    else if (cubreSolo(*this, Servicio::ACS))
        varios = Valor::lista({false, Valor("1.0"), Valor("0.0")});
    Valor bloque = Valor::lista({rend, edad, varios});
    // Pushed last, which makes it item 3, where the import looks for it.
    if (esRefrigeracion(*this)) bloque.push(posicionTipo(*this));
    return bloque;
}

// --- known heat pump ---------------------------------------------------------------------

void BombaDeCalorConocida::importarDeQivDatosConcretos() {
    // Called for its check of the block; the result is not used, and the base class reads the data
    // itself.
    filas::bloqueConTipo(*this);
    EquipoRendimientoConstante::importarDeQivDatosConcretos();
}

// --- heat pump by its performance curve --------------------------------------------------

Valor BombaDeCalorEstimadaPorCurva::getArrayCurvaRendimiento() const {
    // Gives the ten coefficients as texts in the order of kCoeficientes, which is the order the
    // import assigns them in.
    Valor v = Valor::lista();
    for (const char* c : kCoeficientes) v.push(filas::textoCampo(*this, c));
    return v;
}

void BombaDeCalorEstimadaPorCurva::importarDeQivDatosConcretos() {
    namespace b = bloqueCurva;
    const Valor& bloque = filas::bloqueConTipo(*this);
    set("potencia", filas::numeroItem(bloque, b::potencia, *this, "potencia"));
    set("rendNominal", filas::numeroItem(bloque, b::rendNominal, *this, "rendNominal"));
    set("factorCargaParcialMinimo",
        filas::numeroItem(bloque, b::factorMinimo, *this, "factorCargaParcialMinimo"));
    set("factorCargaParcialMaximo",
        filas::numeroItem(bloque, b::factorMaximo, *this, "factorCargaParcialMaximo"));
    set("temperatura", filas::numeroItem(bloque, b::temperatura, *this, "temperatura"));
    // The coefficients are a nested list, taken out once and then read by position.
    const Valor& curva = filas::item(bloque, b::coeficientes, *this, "arrayCurvaRendimiento");
    for (int i = 0; i < 10; ++i)
        set(kCoeficientes[i], filas::numeroItem(curva, i, *this, kCoeficientes[i]));
    if (esRefrigeracion(*this)) {
        // The position is the block's last item.
        const int ultimo = static_cast<int>(bloque.size()) - 1;
        // A cooling-only block from the export has eight items, so the last index is 7. With seven
        // items it is 6, the coefficient list itself, which must not be taken for the kind.
        if (ultimo <= b::coeficientes) filas::fallo(*this, "falta la posición de tipoBombaDeCalor");
        leerPosicionTipo(*this, bloque[ultimo]);
    } else {
        set("tipoBombaDeCalor", Valor());
    }
}

Valor BombaDeCalorEstimadaPorCurva::getDatosConcretosParaExportarAAplicacionQiv() {
    // The empty list fills position 5, so that the curve lands at 6 as bloqueCurva expects.
    Valor bloque = Valor::lista(
        {filas::textoCampo(*this, "potencia"), filas::textoCampo(*this, "rendNominal"),
         filas::textoCampo(*this, "factorCargaParcialMinimo"),
         filas::textoCampo(*this, "factorCargaParcialMaximo"),
         filas::textoCampo(*this, "temperatura"), Valor::lista(), getArrayCurvaRendimiento()});
    // Has to stay the last push, since the import takes the kind from the end of the block.
    if (esRefrigeracion(*this)) bloque.push(posicionTipo(*this));
    return bloque;
}

}  // namespace norv::interfazQiv
