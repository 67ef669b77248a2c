// Cost rows, investment, energy cost, savings and financial indicators of a set.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/costeEnergetico.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/AnalisisEconomico/analisisFinanciero.h"
#include "plataforma/qv4z/datosEdificio/datosResultados.h"
#include "plataforma/qv4z/funcionesFinancieras/funcionesFinancieras.h"

namespace norv::interfazQiv {

using qv4z::Valor;
using qv4z::datosEdificio::datosResultados;

namespace {

// Rows of the measures of one exact kind, in the order of `medidas`.
template <class T>
void filasDe(const ConjuntoMedidaMejora& c, Valor& filas) {
    // Compares class names, so a measure of a class derived from T is not taken as a T and gets no
    // row through this call.
    for (const auto& m : c.medidas()) {
        if (m->nombreClase() == T::claseModelo().nombre())
            filas.push(m->exportarAAplicacionQivDatosAnalisisEconomico());
    }
}

// The cast gives null both when there are no results and when they are of another type, and both
// end in the same error. The local pointer is released on return, so the reference holds only as
// long as the set keeps its results; don't store it across a recalculation.
const datosResultados& resultadosDe(const ConjuntoMedidaMejora& c) {
    auto r = std::dynamic_pointer_cast<datosResultados>(c.resultados());
    if (!r) throw modelo::ErrorModelo(c.elConjunto() + " no tiene resultados: no se ha calificado");
    return *r;
}

const datosResultados& resultadosDe(const Proyecto& p) {
    auto r = std::dynamic_pointer_cast<datosResultados>(p.resultados());
    if (!r) throw modelo::ErrorModelo("El proyecto no tiene resultados de la calificación");
    return *r;
}

// (base − set) × 100 / base, rounded; 0.0 for a base that is not positive.
double porcentaje(const ConjuntoMedidaMejora& c, const char* campo, int decimales) {
    const double s = resultadosDe(c).numero(campo);
    const double b = resultadosDe(c.proyectoExigido()).numero(campo);
    return porcentajeReduccion(b, s, decimales);
}

// The three per-measure lists of the financial routines, in the order of `medidas`.
struct DatosFinancieros {
    std::vector<double> inversiones, mantenimientos, vidas;
    double mantenimientoTotal = 0.0;
};

// The three lists run in parallel: index i refers to the same measure in each, so a measure must
// add to all of them or none. The maintenance total is kept alongside because van and payBack take
// the sum, while tir takes the list.
DatosFinancieros datosFinancieros(const ConjuntoMedidaMejora& c) {
    DatosFinancieros d;
    for (const auto& m : c.medidas()) {
        d.inversiones.push_back(m->getFloat("inversion"));
        d.mantenimientos.push_back(m->getFloat("costeMantenimiento"));
        d.vidas.push_back(m->getFloat("vidaUtil"));
        d.mantenimientoTotal += d.mantenimientos.back();
    }
    return d;
}

// Rates are stored as percentages and the financial routines get fractions: a stored 3 becomes
// 0.03.
double tasa(const Proyecto& p, const char* campo) {
    return registroDe<PreciosEnergia>(p, "preciosEnergia").getFloat(campo) / 100.0;
}

// The indicators give no value rather than an error: the host may be unable
// to work one out (no saving, no rate of return, unusable figures).
template <class F>
std::optional<double> sinValorSiFalla(const ConjuntoMedidaMejora& c, F&& f) {
    // Checked before the figures are read, so a set with an unset cost or lifetime gives no
    // indicator.
    if (!c.sePuedeCalcularAnalisisEconomico()) return std::nullopt;
    try {
        // Gathering the data happens inside the try as well, so missing results or unusable prices
        // also turn into no value, not just failures in the financial routine itself.
        return f(datosFinancieros(c), c.proyectoExigido());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

double porcentajeReduccion(double base, double mejorado, int decimales) {
    // Written as a negation so that a NaN base also gives 0.0; the test keeps the division away
    // from zero. With base 80, improved 60 and one decimal the result is 20 * 100 / 80 = 25.0, and
    // an improved value of 100 gives -25.0, a worsening.
    if (!(base > 0.0)) return 0.0;
    return qv4z::redondear((base - mejorado) * 100.0 / base, decimales);
}

// Four passes over the measures group the rows by kind: insulation, openings, PT, installations.
// Within a kind the set's order is kept, so the position of a row is not the position of its
// measure in medidas.
Valor ConjuntoMedidaMejora::exportarAAplicacionQivDatosAnalisisEconomico() {
    Valor filas = Valor::lista();
    filasDe<MedidaMejoraAislamiento>(*this, filas);
    filasDe<MedidaMejoraHueco>(*this, filas);
    filasDe<MedidaMejoraPT>(*this, filas);
    filasDe<MedidaMejoraInstalaciones>(*this, filas);
    return filas;
}

Valor ConjuntoMedidaMejora::datosAnalisisEconomico() {
    return exportarAAplicacionQivDatosAnalisisEconomico();
}

// One measure without an investment makes the total unknown rather than too low. A set without
// measures gives 0.0, not nullopt.
std::optional<double> ConjuntoMedidaMejora::inversion() const {
    double suma = 0.0;
    for (const auto& m : medidas()) {
        const auto v = m->getFloatOpt("inversion");
        if (!v) return std::nullopt;
        suma += *v;
    }
    return suma;
}

// The namespace qualifier is required: inside the class the member name hides the free function.
// The prices come from the project and the consumption from the set's results, so both must exist.
double ConjuntoMedidaMejora::costeEnergeticoAnual() const {
    return interfazQiv::costeEnergeticoAnual(proyectoExigido(), resultadosDe(*this));
}
double ConjuntoMedidaMejora::costeEnergeticoRealAnual() const {
    return interfazQiv::costeEnergeticoRealAnual(proyectoExigido(), resultadosDe(*this));
}
// Project cost minus set cost, so a positive figure is a saving and a negative one means the set
// costs more to run. Costs of 1000 and 700 give 300.
double ConjuntoMedidaMejora::ahorroEconomicoAnual() const {
    return interfazQiv::costeEnergeticoAnual(proyectoExigido()) - costeEnergeticoAnual();
}
double ConjuntoMedidaMejora::ahorroEconomicoRealAnual() const {
    return interfazQiv::costeEnergeticoRealAnual(proyectoExigido()) - costeEnergeticoRealAnual();
}
// An absolute difference in the unit of the results, unlike porcReduccionEnPrimNoRen, which
// relates the same two figures as a percentage.
double ConjuntoMedidaMejora::ahorroEnPrimNoRen() const {
    return resultadosDe(proyectoExigido()).numero("enPrimNoRen") -
           resultadosDe(*this).numero("enPrimNoRen");
}

double ConjuntoMedidaMejora::porcAhorroDdaBrutaCal() const {
    return porcentaje(*this, "ddaBrutaCal", 2);
}
double ConjuntoMedidaMejora::porcAhorroDdaBrutaRef() const {
    return porcentaje(*this, "ddaBrutaRef", 2);
}
double ConjuntoMedidaMejora::porcAhorroDdaNetaCal() const {
    return porcentaje(*this, "ddaNetaCal", 2);
}
double ConjuntoMedidaMejora::porcAhorroDdaNetaRef() const {
    return porcentaje(*this, "ddaNetaRef", 2);
}
// Rounded to one decimal, whereas the heating and cooling versions below use two.
double ConjuntoMedidaMejora::porcReduccionEnPrimNoRen() const {
    return porcentaje(*this, "enPrimNoRen", 1);
}
double ConjuntoMedidaMejora::porcReduccionEnPrimNoRenCal() const {
    return porcentaje(*this, "enPrimNoRenCal", 2);
}
double ConjuntoMedidaMejora::porcReduccionEnPrimNoRenRef() const {
    return porcentaje(*this, "enPrimNoRenRef", 2);
}

// Tests whether the fields are set, not what they hold: a 0 passes. A set without measures returns
// true, so the indicators then go on with empty lists.
bool ConjuntoMedidaMejora::sePuedeCalcularAnalisisEconomico() const {
    for (const auto& m : medidas()) {
        for (const char* campo : {"inversion", "costeMantenimiento", "vidaUtil"})
            if (m->get(campo).esNone()) return false;
    }
    return true;
}

// Gets maintenance per measure and only the price increase rate; the interest rate used by van is
// not passed.
std::optional<double> ConjuntoMedidaMejora::tir() const {
    return sinValorSiFalla(*this, [this](const DatosFinancieros& d, const Proyecto& p) {
        qv4z::funcionesFinancieras::ArgsTir a;
        a.arrayInversionInicial = d.inversiones;
        a.ahorroEconomicoAnual = ahorroEconomicoAnual();
        a.tasaIncrementoPrecioEnergia = tasa(p, "incrementoPrecioEnergia");
        a.arrayCostesMantenimientoAnual = d.mantenimientos;
        a.arrayVidaUtil = d.vidas;
        return qv4z::funcionesFinancieras::tir(a);
    });
}

std::optional<double> ConjuntoMedidaMejora::van() const {
    return sinValorSiFalla(*this, [this](const DatosFinancieros& d, const Proyecto& p) {
        qv4z::AnalisisEconomico::analisisFinanciero::ArgsVan a;
        a.inversionInicial = d.inversiones;
        a.costesMantenimientoAnual = d.mantenimientoTotal;
        a.vidaUtil = d.vidas;
        // The saving is computed inside the callback, so a set or project without results ends as
        // nullopt instead of an exception.
        a.ahorroEconomicoAnual = ahorroEconomicoAnual();
        a.tasaRetornoInversion = tasa(p, "tipoInteres");
        a.tasaIncrementoPrecioEnergia = tasa(p, "incrementoPrecioEnergia");
        return qv4z::AnalisisEconomico::analisisFinanciero::van(a);
    });
}

// The figure travels out through res, because the callback must return a double and the routine
// may answer with something that is no number. The 0.0 returned below is a placeholder that is
// discarded; if the callback throws or is not run, res stays empty.
std::optional<double> ConjuntoMedidaMejora::payBack() const {
    std::optional<double> res;
    sinValorSiFalla(*this, [this, &res](const DatosFinancieros& d, const Proyecto&) {
        qv4z::AnalisisEconomico::analisisFinanciero::ArgsPayBack a;
        a.inversionInicial = d.inversiones;
        a.costesMantenimientoAnual = d.mantenimientoTotal;
        a.vidaUtil = d.vidas;
        a.ahorroEconomicoAnual = ahorroEconomicoAnual();
        const Valor v = qv4z::AnalisisEconomico::analisisFinanciero::payBack(a);
        if (v.esNumero()) res = v.comoFloat();  // "-": no payback
        return 0.0;
    });
    return res;
}

// Not covered by sinValorSiFalla: without results it throws, so callers must qualify the set
// first.
std::vector<std::string> ConjuntoMedidaMejora::getListadoCombustiblesUtilizados() const {
    return interfazQiv::getListadoCombustiblesUtilizados(resultadosDe(*this));
}

}  // namespace norv::interfazQiv
