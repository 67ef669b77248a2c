// Boilers and Joule-effect heaters: what their constructors fix, their
// keyword values, their kind checks and their data blocks of the host row.
#include <exception>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

using qv4z::Valor;
namespace pg = qv4z::posiciones::generador;

namespace {

// Shared by the estimated boiler and the estimated heater, which both write it into modoDefinicion
// in the constructor and again after the keyword values.
constexpr const char* kEstimadoInstalacion = "Estimado según Instalación";
constexpr const char* kEfectoJoule = "Efecto Joule";
// The accepted tipo values, compared whole and with their accents by esCaldera; a new boiler kind
// has to be added here to pass the kind checks.
const char* const kCalderas[] = {"Caldera Estándar", "Caldera Condensación",
                                 "Caldera Baja Temperatura"};

// Boiler estimated from the installation: its data block.
namespace bloqueEstimada {
// Positions the import reads by. The export does not use these names but pushes its items in the
// same order, so a change here needs the same change there.
[[maybe_unused]] constexpr int estadoCaldera = 0, rendCombustion = 1, Bcomb = 2, potencia = 3,
                               indicadores = 4, fracciones = 5;
}
// Boiler by its curve: its data block.
namespace bloqueCurva {
// Position 4 holds "" on export and is skipped on import; it keeps the two nested lists at 5 and
// 6.
[[maybe_unused]] constexpr int potencia = 0, rendNominal = 1, factorMinimo = 2, factorMaximo = 3,
                               vacio = 4, temperaturas = 5, coeficientes = 6;
}
// The order is part of the format: the name at index i is read from item i of the temperatures
// list and written back to it.
constexpr const char* kTemperaturasCurva[] = {
    "temperaturaMinimaImpulsionAgua", "temperaturaMaximaImpulsionAgua", "temperaturaSalidaAgua"};
// Same rule as the temperatures: c1 is item 0 of the coefficients list and c4 is item 3.
constexpr const char* kCoeficientesCurva[] = {"c1", "c2", "c3", "c4"};
// Joule-effect heater: its data block of three lists.
namespace bloqueJoule {
// Of the three lists only rendimientos is read back; the other two are just written.
constexpr int rendimientos = 0, antiguedad = 1, variosGeneradores = 2;
}

// A tipo that is unset or differs in one letter matches none of the kinds and gives false.
bool esCaldera(const modelo::Model& r) {
    const modelo::Dato& t = r.get("tipo");
    for (const char* k : kCalderas)
        if (t == modelo::Dato(k)) return true;
    return false;
}

// The imports below find their data in this field: the kind at pg::tipo and the data block at
// pg::bloque.
const Valor& fila(const modelo::Model& r) {
    return r.getValor("datosOriginalQiv");
}

// A text field of the host kept as it came; a number as its number text.
Valor bytesDe(const modelo::Model& r, const char* c) {
    return Valor::bytesDesdeUtf8(filas::textoCampo(r, c).comoTexto());
}

// Sets a field from a block item as a number, or as it came when it does not read.
void numeroOCrudo(modelo::Model& r, const char* c, const Valor& v) {
    if (auto x = filas::numeroOpt(v))
        r.set(c, *x);
    else
        r.set(c, v);
}

}  // namespace

// Stores the kind of the row as a side effect and hands back the block by reference, so the boiler
// imports get both from one call. An import that must leave tipo alone has to read the block
// itself, as the estimated heater does.
const Valor& filas::bloqueConTipo(modelo::Model& r) {
    r.set("tipo", filas::item(fila(r), pg::tipo, r, "tipo"));
    return filas::item(fila(r), pg::bloque, r, "bloque");
}

// --- kind checks -----------------------------------------------------------------

modelo::Errores Caldera::validador_tipo() {
    return esCaldera(*this) ? modelo::Errores{} : filas::errorTipoGenerador(*this);
}

// Coverage is asked of EquipoGeneracion, reached by a cast at run time. An object that is not one
// gives no error, the same answer as a boiler without cooling.
modelo::Errores Caldera::validador_servicioRef() {
    auto* g = dynamic_cast<EquipoGeneracion*>(this);
    if (!g || !g->cubre(Servicio::Ref)) return {};
    return {"Una caldera no cubre el servicio de refrigeración"};
}

// Electric boilers accept the same three kinds as the others, not "Efecto Joule", although their
// imports run through the heater classes.
modelo::Errores CalderaElectrica::validador_tipo() {
    return esCaldera(*this) ? modelo::Errores{} : filas::errorTipoGenerador(*this);
}

modelo::Errores EfectoJoule::validador_tipo() {
    return get("tipo") == modelo::Dato(kEfectoJoule) ? modelo::Errores{}
                                                     : filas::errorTipoGenerador(*this);
}

// Cooling is refused first, and that error comes back alone, without the descriptor's own errors
// for rendNominal.
modelo::Errores EfectoJouleEstimada::validador_rendNominal() {
    if (cubre(Servicio::Ref))
        return {"Un equipo de efecto Joule no cubre el servicio de refrigeración"};
    // The descriptor check gets true once hot water or heating is covered, and an empty optional
    // when neither is, so a heater without services is told apart from one that has them.
    const bool cubreAlguno = cubre(Servicio::ACS) || cubre(Servicio::Cal);
    return getListaErroresDeDescriptor("rendNominal",
                                       cubreAlguno ? std::optional<bool>(true) : std::nullopt);
}

// Here and in the temperature check below, the maximum goes first and the minimum second; swapping
// the two names would turn the rule round.
modelo::Errores CalderaEstimadaPorCurva::validador_factorCargaParcialMaximo() {
    return filas::noMenorQue(*this, "factorCargaParcialMaximo", "factorCargaParcialMinimo");
}

modelo::Errores CalderaEstimadaPorCurva::validador_temperaturaMaximaImpulsionAgua() {
    return filas::noMenorQue(*this, "temperaturaMaximaImpulsionAgua",
                             "temperaturaMinimaImpulsionAgua");
}

// --- constructors and keyword values ------------------------------------------------

CalderaEstimada::CalderaEstimada() {
    set("modoDefinicion", kEstimadoInstalacion);
}

// The mode is set again after both base calls, so it ends at the constructor's value whatever the
// keywords held. The boiler's own fields come last, and modoDefinicion must stay out of that list.
void CalderaEstimada::aplicarValores(const modelo::Valores& kw) {
    aplicarValoresGenerador(kw);
    Instalacion::aplicarValores(kw);
    set("modoDefinicion", kEstimadoInstalacion);
    filas::tomarTal(*this, kw,
                    {"potencia", "estadoCaldera", "Bcomb", "rendCombustion",
                     "fraccionPotenciaTotalAportada", "fraccionPotenciaEntra"});
}

CalderaEstimadaPorCurva::CalderaEstimadaPorCurva() {
    set("modoDefinicion", "Estimado según curva de rendimiento");
}

// Same order as in the estimated boiler, but the fields here are taken through tomarNumeros, as
// all eleven are figures used by the curve.
void CalderaEstimadaPorCurva::aplicarValores(const modelo::Valores& kw) {
    aplicarValoresGenerador(kw);
    Instalacion::aplicarValores(kw);
    set("modoDefinicion", "Estimado según curva de rendimiento");
    filas::tomarNumeros(
        *this, kw,
        {"potencia", "rendNominal", "factorCargaParcialMinimo", "factorCargaParcialMaximo",
         "temperaturaMinimaImpulsionAgua", "temperaturaMaximaImpulsionAgua",
         "temperaturaSalidaAgua", "c1", "c2", "c3", "c4"});
}

EfectoJouleEstimada::EfectoJouleEstimada() {
    set("tipo", kEfectoJoule);
    set("modoDefinicion", kEstimadoInstalacion);
}

// Both tipo and modoDefinicion are put back after the base calls, so keywords cannot turn the
// heater into another kind or mode; rendNominal is the one field of its own it takes.
void EfectoJouleEstimada::aplicarValores(const modelo::Valores& kw) {
    aplicarValoresGenerador(kw);
    Instalacion::aplicarValores(kw);
    set("tipo", kEfectoJoule);
    set("modoDefinicion", kEstimadoInstalacion);
    filas::tomarNumeros(*this, kw, {"rendNominal"});
}

EfectoJouleConocida::EfectoJouleConocida() {
    set("tipo", kEfectoJoule);
}

// Only tipo is fixed here; modoDefinicion stays as the base class leaves it.
void EfectoJouleConocida::aplicarValores(const modelo::Valores& kw) {
    EquipoRendimientoConstante::aplicarValores(kw);
    set("tipo", kEfectoJoule);
}

// --- boiler estimated from the installation ------------------------------------------

void CalderaEstimada::importarDeQivDatosConcretos() {
    namespace b = bloqueEstimada;
    const Valor& bloque = filas::bloqueConTipo(*this);
    set("estadoCaldera", filas::item(bloque, b::estadoCaldera, *this, "estadoCaldera"));
    set("rendCombustion", filas::numeroItem(bloque, b::rendCombustion, *this, "rendCombustion"));
    set("Bcomb", filas::numeroItem(bloque, b::Bcomb, *this, "Bcomb"));
    set("potencia", filas::numeroItem(bloque, b::potencia, *this, "potencia"));
    // The two fractions are nested as a pair at position 5: item 0 is the total share, item 1 the
    // other.
    const Valor& par = filas::item(bloque, b::fracciones, *this, "fracciones de potencia");
    // An item that is not a number is stored unchanged, and the export sends it out again as its
    // text through bytesDe.
    numeroOCrudo(*this, "fraccionPotenciaTotalAportada",
                 filas::item(par, 0, *this, "fraccionPotenciaTotalAportada"));
    numeroOCrudo(*this, "fraccionPotenciaEntra",
                 filas::item(par, 1, *this, "fraccionPotenciaEntra"));
}

// The items must follow the order of bloqueEstimada: state, combustion efficiency, Bcomb and power
// at 0 to 3, the fixed flags at 4, the fractions at 5. A push moved or left out would shift what
// the import reads.
Valor CalderaEstimada::getDatosConcretosParaExportarAAplicacionQiv() {
    Valor bloque = Valor::lista();
    bloque.push(valorDe(*this, "estadoCaldera"));
    bloque.push(filas::textoCampo(*this, "rendCombustion"));
    bloque.push(filas::textoCampo(*this, "Bcomb"));
    bloque.push(filas::textoCampo(*this, "potencia"));
    // Fixed for every boiler; the host's meaning, never read back.
    bloque.push(Valor::lista({true, false, false, false, false, true, false}));
    bloque.push(Valor::lista({bytesDe(*this, "fraccionPotenciaTotalAportada"),
                              bytesDe(*this, "fraccionPotenciaEntra")}));
    return bloque;
}

// --- boiler with known efficiencies --------------------------------------------------

void CalderaConocida::importarDeQivDatosConcretos() {
    const Valor& bloque = filas::bloqueConTipo(*this);
    // The word decides how many efficiencies the block holds and where. Any word other than the
    // three below leaves both fields untouched.
    const auto palabra = tipoInstalacion();
    // The position i depends on the combination: heating is item 0 when it is alone and item 1 in
    // "mixto2", where hot water takes item 0.
    const auto leer = [&](const char* c, int servicio, int i) {
        set(c, filas::rendimientoQueCalifica(*this, servicio, c, bloque, i));
    };
    if (palabra == "ACS") {
        leer("rendACSConocido", pg::servicioACS, 0);
    } else if (palabra == "calefaccion") {
        leer("rendCalConocido", pg::servicioCal, 0);
    } else if (palabra == "mixto2") {
        // This read stays outside the try, so an exception for hot water ends the import, while
        // one for heating only gives 0.
        leer("rendACSConocido", pg::servicioACS, 0);
        // A heating efficiency that reads in neither place is none.
        try {
            leer("rendCalConocido", pg::servicioCal, 1);
        } catch (const std::exception&) {
            set("rendCalConocido", 0.0);
        }
    }
}

// Mirrors the import: one item for a single service, hot water then heating for "mixto2". Another
// combination gives none, not an empty list.
Valor CalderaConocida::getDatosConcretosParaExportarAAplicacionQiv() {
    const auto palabra = tipoInstalacion();
    const auto texto = [&](const char* c, int servicio, int i) {
        return filas::textoRendimiento(*this, c, servicio, pg::bloque, i);
    };
    if (palabra == "ACS") return Valor::lista({texto("rendACSConocido", pg::servicioACS, 0)});
    if (palabra == "calefaccion")
        return Valor::lista({texto("rendCalConocido", pg::servicioCal, 0)});
    if (palabra == "mixto2")
        return Valor::lista({texto("rendACSConocido", pg::servicioACS, 0),
                             texto("rendCalConocido", pg::servicioCal, 1)});
    return Valor();
}

// --- boiler by its performance curve ---------------------------------------------------

void CalderaEstimadaPorCurva::importarDeQivDatosConcretos() {
    namespace b = bloqueCurva;
    const Valor& bloque = filas::bloqueConTipo(*this);
    set("potencia", filas::numeroItem(bloque, b::potencia, *this, "potencia"));
    set("rendNominal", filas::numeroItem(bloque, b::rendNominal, *this, "rendNominal"));
    set("factorCargaParcialMinimo",
        filas::numeroItem(bloque, b::factorMinimo, *this, "factorCargaParcialMinimo"));
    set("factorCargaParcialMaximo",
        filas::numeroItem(bloque, b::factorMaximo, *this, "factorCargaParcialMaximo"));
    const Valor& temperaturas = filas::item(bloque, b::temperaturas, *this, "temperaturas");
    // The bound is the length of kTemperaturasCurva written out. The export walks the array
    // itself, so a name added there must also raise this number.
    for (int i = 0; i < 3; ++i)
        set(kTemperaturasCurva[i],
            filas::numeroItem(temperaturas, i, *this, kTemperaturasCurva[i]));
    const Valor& coeficientes = filas::item(bloque, b::coeficientes, *this, "coeficientes");
    // Same tie, with the four names of kCoeficientesCurva.
    for (int i = 0; i < 4; ++i)
        set(kCoeficientesCurva[i],
            filas::numeroItem(coeficientes, i, *this, kCoeficientesCurva[i]));
}

Valor CalderaEstimadaPorCurva::getDatosConcretosParaExportarAAplicacionQiv() {
    Valor temperaturas = Valor::lista(), coeficientes = Valor::lista();
    for (const char* c : kTemperaturasCurva) temperaturas.push(filas::textoCampo(*this, c));
    for (const char* c : kCoeficientesCurva) coeficientes.push(filas::textoCampo(*this, c));
    // Seven items in the order of bloqueCurva; the empty text is position 4.
    return Valor::lista({filas::textoCampo(*this, "potencia"),
                         filas::textoCampo(*this, "rendNominal"),
                         filas::textoCampo(*this, "factorCargaParcialMinimo"),
                         filas::textoCampo(*this, "factorCargaParcialMaximo"), Valor(""),
                         temperaturas, coeficientes});
}

// --- Joule-effect heater and electric boilers -----------------------------------------

void EfectoJouleEstimada::importarDeQivDatosConcretos() {
    // tipo is not taken from the row: the constructor has fixed it, and the electric boilers store
    // their own before calling this method.
    const Valor& bloque = filas::item(fila(*this), pg::bloque, *this, "bloque");
    const Valor& rend =
        filas::item(bloque, bloqueJoule::rendimientos, *this, "rendimientos nominales");
    // The hot-water position wins when both services are covered.
    if (cubre(Servicio::ACS))
        set("rendNominal", filas::numeroItem(rend, 0, *this, "rendNominal"));
    else if (cubre(Servicio::Cal))
        set("rendNominal", filas::numeroItem(rend, 1, *this, "rendNominal"));
}

// One nominal efficiency serves both services. With 95 and heating only, the list is "", 95, "",
// and the import finds it at item 1; with hot water too, it is 95, 95, "". The third place stays
// empty.
Valor EfectoJouleEstimada::getDatosConcretosParaExportarAAplicacionQiv() {
    const Valor texto = filas::textoCampo(*this, "rendNominal");
    Valor rendimientos = Valor::lista({cubre(Servicio::ACS) ? texto : Valor(""),
                                       cubre(Servicio::Cal) ? texto : Valor(""), Valor("")});
    const auto palabra = tipoInstalacion();
    // Cooling alone counts as one service too; a combination, or no word, gives the empty list
    // below.
    const bool unServicio =
        palabra == "ACS" || palabra == "calefaccion" || palabra == "refrigeracion";
    // Age classes (under 5, 5 to 10, over 10 years) and the several-generators
    // list of a generator covering one service.
    Valor bloque = Valor::lista({Valor(), Valor(), Valor()});
    // Assigned by index, so the block needs its three placeholders first.
    bloque[bloqueJoule::rendimientos] = rendimientos;
    // The same for each heater: the oldest class is marked, whatever the object holds.
    bloque[bloqueJoule::antiguedad] = Valor::lista({false, false, true});
    bloque[bloqueJoule::variosGeneradores] =
        unServicio ? Valor::lista({false, Valor("1.0"), Valor("0.0")}) : Valor::lista();
    return bloque;
}

// The row's kind replaces the "Efecto Joule" set by the heater's constructor; the inherited import
// fills in only rendNominal.
void CalderaElectricaEstimada::importarDeQivDatosConcretos() {
    set("tipo", filas::item(fila(*this), pg::tipo, *this, "tipo"));
    EfectoJouleEstimada::importarDeQivDatosConcretos();
}

// Same replacement of the constructor's kind, ahead of the import of the known heater.
void CalderaElectricaConocida::importarDeQivDatosConcretos() {
    set("tipo", filas::item(fila(*this), pg::tipo, *this, "tipo"));
    EfectoJouleConocida::importarDeQivDatosConcretos();
}

}  // namespace norv::interfazQiv
