// The insulation rules' arithmetic on plain numbers: layer resistance, new
// U-values and the two bounded searches for what lies behind an element's U.
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/extrasForradoEnvolvente.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv::forrado {

namespace {

namespace ae = qv4z::Envolvente::apendiceE;

// The step applies to the searched quantity and the tolerance to the U it produces, so the two
// equal numbers bound different things.
constexpr double kPaso = 0.01;        // step of both searches
constexpr double kTolerancia = 0.01;  // W/(m²·K)
constexpr double kRMaxima = 20.0;     // m²·K/W: beyond any real floor
constexpr double kUpMinima = 0.01;    // W/(m²·K)
constexpr double kUpMaxima = 10.0;    // W/(m²·K): above any bare partition
// Start of the walk over the partition's own U. Going down, at most nine steps reach 0.01; going
// up, the bound is 10.
constexpr double kUpInicial = 0.1;

// Puts numbers into the error messages below.
std::string texto(double x) {
    return qv4z::textoNumero(x);
}

// The isfinite test comes first because NaN fails every comparison and would pass `x <= 0.0`.
// `que` is the Spanish noun phrase that opens the message.
double positivo(double x, const char* que) {
    if (!std::isfinite(x) || x <= 0.0)
        throw std::domain_error(std::string(que) + " " + texto(x) + " no es un número mayor que 0");
    return x;
}

// The first x of the walk x0, x0 + paso, ... (to `limite`) with |f(x) − objetivo|
// within the tolerance; where one step jumps across the target, the nearer of
// the two; nullopt past the limit. The sum accumulates as repeated additions.
template <class F>
std::optional<double> caminar(F&& f, double objetivo, double x0, double paso, double limite) {
    double x = x0;
    std::optional<double> errorAnterior;
    double xAnterior = x0;
    for (;;) {
        const double error = f(x) - objetivo;
        // Tested before any step, so x0 itself can be the answer.
        if (std::abs(error) <= kTolerancia) return x;
        // A sign change means the target lies between two steps. With errors 0.03 and then -0.02
        // the current x wins; on a tie the earlier one does.
        if (errorAnterior && (error > 0.0) != (*errorAnterior > 0.0))
            return std::abs(error) < std::abs(*errorAnterior) ? x : xAnterior;
        errorAnterior = error;
        xAnterior = x;
        const double siguiente = x + paso;
        // Repeated additions drift from exact hundredths; the 1e-9 slack keeps that drift from
        // dropping the last step at the limit.
        if (paso > 0.0 ? siguiente > limite + 1e-9 : siguiente < limite - 1e-9) return std::nullopt;
        x = siguiente;
    }
}

}  // namespace

// A thickness of 0 is accepted and gives Rn = 0, which leaves U as it was. 0.05 m at 0.04 W/(m·K)
// gives 1.25.
double resistenciaCapa(double espesor, double conductividad) {
    if (!std::isfinite(espesor) || espesor < 0.0)
        throw std::domain_error("el espesor del aislamiento " + texto(espesor) +
                                " no es un número de 0 o más");
    positivo(conductividad, "la conductividad del aislamiento");
    return espesor / conductividad;
}

double uConCapa(double U, double Rn) {
    positivo(U, "la U");
    return 1.0 / (1.0 / U + Rn);
}

double uAireConCapa(double U, double Rn) {
    return qv4z::redondear(uConCapa(U, Rn), 3);
}

double uTerrenoConocidoConCapa(double U, double Rn) {
    return qv4z::redondear(uConCapa(U, Rn), 2);
}

// 0.667 already there plus 1.25 gives 1.917; with no previous value the result is 1.25.
double resistenciaConCapa(std::optional<double> previa, double Rn) {
    if (previa && (!std::isfinite(*previa) || *previa < 0.0))
        throw std::domain_error("la resistencia del aislamiento " + texto(*previa) +
                                " no es un número de 0 o más");
    return qv4z::redondear(previa.value_or(0.0) + Rn, 3);
}

// 100 m² with a perimeter of 40 m gives B = 5.
double dimensionCaracteristica(double superficie, double perimetro) {
    positivo(perimetro, "el perímetro");
    return superficie / (0.5 * perimetro);
}

double busquedaResistenciaCamara(double B, double U) {
    positivo(B, "la dimensión característica");
    positivo(U, "la U");
    // The walk starts at R = 0 and only adds resistance, so a U above this one gets its own
    // message before any step is taken.
    const double maxima = ae::camaraSanitaria(B, 0.0);
    if (U > maxima + kTolerancia)
        throw std::domain_error("la U " + texto(U) +
                                " supera la de la cámara sanitaria sin resistencia (" +
                                texto(maxima) + ")");
    const auto r =
        caminar([&](double R) { return ae::camaraSanitaria(B, R); }, U, 0.0, kPaso, kRMaxima);
    if (!r)
        throw std::domain_error("la U " + texto(U) +
                                " pide una resistencia de la partición mayor que " +
                                texto(kRMaxima) + " m²K/W");
    return *r;
}

double uCamaraConCapa(double B, double R, double Rn) {
    return ae::camaraSanitaria(B, R + Rn);
}

namespace {

// The factor b itself takes Up as an input, so U cannot simply be divided by b; this is why the
// partition's own U has to be searched for.
double uGaraje(const EspacioEnterrado& e, double Up) {
    return ae::particionesInterioresCaso2(e.superficie, Up, e.superficieCerramiento,
                                          e.indiceVentilacion, e.volumen) *
           Up;
}

}  // namespace

double busquedaUparticionGaraje(const EspacioEnterrado& e, double U) {
    positivo(U, "la U");
    auto g = [&](double Up) { return uGaraje(e, Up); };
    // Picks the direction once. When b·Up at 0.1 is already within tolerance, the upward walk
    // returns 0.1 at its first test.
    const bool bajar = g(kUpInicial) - U > kTolerancia;
    const auto up = bajar ? caminar(g, U, kUpInicial, -kPaso, kUpMinima)
                          : caminar(g, U, kUpInicial, kPaso, kUpMaxima);
    if (!up)
        throw std::domain_error("la U " + texto(U) +
                                " no se alcanza con una U propia de la partición entre " +
                                texto(kUpMinima) + " y " + texto(kUpMaxima) + " W/m²K");
    return *up;
}

// b is worked out again with the improved Up, not carried over from the search.
double uGarajeConCapa(const EspacioEnterrado& e, double Up, double Rn) {
    return uGaraje(e, uConCapa(Up, Rn));
}

// Here b does not depend on Up, so one division is enough: U = 0.6 with b = 0.5 gives Up = 1.2.
double uParticionDetras(double Api, double Ae, double U, const FactorCaso1& antes) {
    const double b = ae::particionesInterioresCaso1(Api, Ae, antes.caso, antes.indiceVentilacion);
    positivo(b, "el factor b");
    return U / b;
}

// `despues` describes the insulation once the layer is in place, so b may differ from the one that
// gave Up. The product is left unrounded.
double uCaso1ConCapa(double Api, double Ae, double Up, const FactorCaso1& despues, double Rn) {
    const double mejorada = uConCapa(Up, Rn);
    return ae::particionesInterioresCaso1(Api, Ae, despues.caso, despues.indiceVentilacion) *
           mejorada;
}

}  // namespace norv::interfazQiv::forrado
