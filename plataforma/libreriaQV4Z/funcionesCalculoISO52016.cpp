/*
 * Computes the monthly heating and cooling need of a zone, in MJ, from its elements, set-points,
 * climate, air changes and internal loads. balanceMensual ties the steps together: coefficients in
 * W/K become monthly losses, gains are summed, their ratio γ and the time constant give a
 * utilisation factor, and that factor gives the need. The intermittency functions form a separate
 * chain that balanceMensual does not call: relative set-back and free-floating differences, then
 * the cool-down share, then the mean difference, then the set-point factor. The functions share no
 * mutable state, and month lists are indexed from 0.
 */
#include "plataforma/libreriaQV4Z/funcionesCalculoISO52016.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plataforma/libreriaQV4Z/geometriaSolar.h"

namespace libreriaQV4Z::funcionesCalculoISO52016 {

namespace {

// Constants of the monthly method (EN ISO 13790 clauses named; EN ISO 52016-1
// keeps the same values in its monthly method).
constexpr double kRhoCAire = 1200.0;    // ρa·ca, J/(m³·K), §9.3.1
constexpr double kAlfa0 = 1.0;          // a_H,0 = a_C,0, Table 10 (monthly method)
constexpr double kTau0 = 15.0;          // τ_H,0 = τ_C,0 in h, Table 10
constexpr double kFactorVentana = 0.9;  // F_W, g_gl = F_W·g_gl,n, §11.4.2
constexpr double kRse = 0.04;           // external surface resistance, EN ISO 6946
constexpr double kHr = 4.5;             // h_r = 5·ε with ε = 0.9, §11.3.5
constexpr double kDeltaThetaEr = 11.0;  // sky temperature depression, K, §11.3.5
constexpr double kHorasSemana = 168.0;
constexpr double kMJporkWh = 3.6;

// MJ released in month m by a mean power of 1 W.
double mjPorVatio(std::size_t m) {
    // The wrap lets lists longer than 12 run on, with index 12 taking the days of index 0. A
    // 31-day month gives 31·24·3600/1e6 = 2.6784 MJ per W.
    return kDiasMes[m % 12] * 24.0 * 3600.0 / 1e6;
}

// Number of months that the lists have in common. Lists of 12 and 10 values give 10, so the
// callers index without overrunning and drop the surplus without an error; one empty list gives an
// empty result.
std::size_t meses(std::initializer_list<const ListaMensual*> listas) {
    std::size_t n = std::numeric_limits<std::size_t>::max();
    for (auto* l : listas) n = std::min(n, l->size());
    return n == std::numeric_limits<std::size_t>::max() ? 0 : n;
}

void comprobarFinitos(const char* f, const char* arg, const ListaMensual& l) {
    for (double v : l) exigirFinito(f, arg, v);
}

// Exact, case-sensitive match. Other text, even an unknown orientation, is handled as vertical by
// radiacionCielo.
bool esHorizontal(const std::string& o) {
    return o == "Techo" || o == "Cubierta";
}
// Guard for radiacionPorOrientacion: an orientation that is neither horizontal nor in the solar
// azimuth table leaves the caller's radiation at zero, while the sky loss still counts.
bool recibeSol(const std::string& o) {
    return esHorizontal(o) || geometriaSolar::azimutesOrientaciones().contains(o);
}

// The function's name measured once, not at each of the element's checks.
void comprobarElemento(std::string_view f, const Elemento& e) {
    exigirNoNegativo(f, "elemento.area", e.area);
    exigirNoNegativo(f, "elemento.U", e.U);
    exigirEntre(f, "elemento.b", e.b, 0.0, 1.0);
    exigirEntre(f, "elemento.g", e.g, 0.0, 1.0);
    exigirEntre(f, "elemento.fraccionMarco", e.fraccionMarco, 0.0, 1.0);
    exigirEntre(f, "elemento.absortividad", e.absortividad, 0.0, 1.0);
    exigirNoNegativo(f, "elemento.Umarco", e.Umarco);
    for (double s : e.factorSombra) exigirEntre(f, "elemento.factorSombra", s, 0.0, 1.0);
}

// Σ b·U·A of the elements of one kind.
double sumaHtr(const char* f, const RegistroDemanda& p, const std::string& tipo) {
    double h = 0.0;
    for (const auto& e : p.elementos()) {
        // The kind is compared before the check, so wrong data in elements of another kind does
        // not stop this sum. A kind that matches nothing gives 0.
        if (e.tipo != tipo) continue;
        comprobarElemento(f, e);
        h += e.b * e.U * e.area;
    }
    return h;
}

// Loss to the sky of an element facing outdoor air, W (EN ISO 13790 §11.3.5):
// Φ_r = F_r·R_se·U·A·h_r·Δθ_er, F_r = 1 horizontal, 0.5 vertical.
double radiacionCielo(const Elemento& e) {
    if (!e.alExterior) return 0.0;
    double fr = esHorizontal(e.orientacion) ? 1.0 : 0.5;
    return fr * kRse * e.U * e.area * kHr * kDeltaThetaEr;
}

// Solar gain of one opaque element, MJ per month (EN ISO 13790 §11.3.4):
// α·R_se·U·A·I_sol·F_sh − Φ_r·t.
void sumarOpaco(const Elemento& e, const ClimaSolar& clima, ListaMensual& q) {
    if (!e.alExterior) return;
    std::array<double, 12> i{};
    if (recibeSol(e.orientacion)) i = clima.radiacionPorOrientacion(e.orientacion);
    double phiR = radiacionCielo(e);
    for (std::size_t m = 0; m < 12; ++m) {
        // I_sol comes per m² in kWh, hence the 3.6. With α = 0.6, U = 0.5, A = 20, I = 100 and no
        // shading, the sun gives 0.6·0.04·0.5·20·100·3.6 = 86.4 MJ; a vertical element loses 9.9 W
        // to the sky, 26.5 MJ in 31 days, which leaves 59.9 MJ. In a dull month the result can be
        // negative, and it is kept so: the sum of gains must carry that loss.
        q[m] += e.absortividad * kRse * e.U * e.area * i[m] * kMJporkWh * e.factorSombra[m] -
                phiR * mjPorVatio(m);
    }
}

// Shared body of the transmission and ventilation transfers; f is the public function's name, so
// errors point at what the caller used. The sign is kept: outdoors warmer than the set-point gives
// a negative loss. For 200 W/K, 20 °C inside and 10 °C outside, 2000 W over 31 days is 5356.8 MJ.
ListaMensual transferencia(const char* f, const ListaMensual& h, const ListaMensual& ti,
                           const ListaMensual& te) {
    comprobarFinitos(f, "h", h);
    comprobarFinitos(f, "thetaIntSet", ti);
    comprobarFinitos(f, "thetaExt", te);
    std::size_t n = meses({&h, &ti, &te});
    ListaMensual q(n);
    for (std::size_t m = 0; m < n; ++m) {
        exigirNoNegativo(f, "h", h[m]);
        q[m] = h[m] * (ti[m] - te[m]) * mjPorVatio(m);
    }
    return q;
}

ListaMensual constante(double v, std::size_t n) {
    return ListaMensual(n, v);
}

// a = a_0 + τ/τ_0 with τ in hours: τ = 30 h gives 1 + 30/15 = 3. Since τ may not be negative, the
// result is at least 1, which meets the positive exponent that the utilisation factors require.
ListaMensual alfa(const char* f, const ListaMensual& tau) {
    ListaMensual a(tau.size());
    for (std::size_t m = 0; m < tau.size(); ++m) {
        exigirNoNegativo(f, "constanteDeTiempo", tau[m]);
        a[m] = kAlfa0 + tau[m] / kTau0;
    }
    return a;
}

double gamma(const char* f, double ganancias, double transferencia) {
    exigirFinito(f, "ganancias", ganancias);
    exigirFinito(f, "transferenciaCalor", transferencia);
    // This test also catches -0.0. The infinity keeps the sign of the gains, because the
    // utilisation factors answer 1 to a negative ratio but 0 (heating) or 1 (cooling) to +∞.
    if (transferencia == 0.0) {
        // No heat transfer: no gain can be used (η_H → 0) and every loss counts
        // (η_C → 1). Without gains either, the ratio is 0.
        return ganancias == 0.0 ? 0.0
                                : std::copysign(std::numeric_limits<double>::infinity(), ganancias);
    }
    return ganancias / transferencia;
}

}  // namespace

// The temperatures do not alter the coefficient, since b already scales it per element. They are
// checked for finite values and set the length of the list, which repeats one constant.
ListaMensual getCoeficientesTransferenciaCalorPorTransmisionHuecos(
    const RegistroDemanda& p, const ListaMensual& temperaturasInteriores,
    const ListaMensual& temperaturasExteriores) {
    const char* f = "getCoeficientesTransferenciaCalorPorTransmisionHuecos";
    comprobarFinitos(f, "temperaturasInteriores", temperaturasInteriores);
    comprobarFinitos(f, "temperaturasExteriores", temperaturasExteriores);
    return constante(sumaHtr(f, p, kHueco),
                     meses({&temperaturasInteriores, &temperaturasExteriores}));
}

ListaMensual getCoeficientesTransferenciaCalorPorTransmisionCerramientos(
    const RegistroDemanda& p, const std::string& tipo, const ListaMensual& temperaturasInteriores,
    const ListaMensual& temperaturasExteriores) {
    const char* f = "getCoeficientesTransferenciaCalorPorTransmisionCerramientos";
    // Openings are refused here because they have their own function. Without this test a misspelt
    // kind would match no element in sumaHtr and return a list of zeros that looks like a valid
    // result.
    if (tipo != kFachada && tipo != kCubierta && tipo != kSuelo && tipo != kParticion) {
        throw ErrorEntrada(
            std::string(f) + ": tipo = \"" + tipo +
            "\" no es \"Fachada\", \"Cubierta\", \"Suelo\" ni \"Partición Interior\"");
    }
    comprobarFinitos(f, "temperaturasInteriores", temperaturasInteriores);
    comprobarFinitos(f, "temperaturasExteriores", temperaturasExteriores);
    return constante(sumaHtr(f, p, tipo),
                     meses({&temperaturasInteriores, &temperaturasExteriores}));
}

ListaMensual getCoeficientesTransferenciaCalorPorPuentesTermicos(const RegistroDemanda& p) {
    return constante(exigirNoNegativo("getCoeficientesTransferenciaCalorPorPuentesTermicos",
                                      "sumaPsiL", p.sumaPsiL()),
                     12);
}

// The two lists run over air flows, not over months: position k pairs a flow with its adjustment
// factor, so unequal lengths are an error and are not cut to the shorter one. Flows must be in
// m³/s for the result to be in W/K: 0.05 m³/s with factor 1 gives 1200·0.05 = 60 W/K. Empty lists
// give 0.
double getHve(const ListaMensual& listadoCaudalesVentilacion,
              const ListaMensual& listadoFactoresAjuste) {
    const char* f = "getHve";
    if (listadoCaudalesVentilacion.size() != listadoFactoresAjuste.size()) {
        throw ErrorEntrada(std::string(f) +
                           ": listadoCaudalesVentilacion y listadoFactoresAjuste deben tener la "
                           "misma longitud");
    }
    double h = 0.0;
    for (std::size_t k = 0; k < listadoCaudalesVentilacion.size(); ++k) {
        h += exigirNoNegativo(f, "listadoFactoresAjuste", listadoFactoresAjuste[k]) *
             exigirNoNegativo(f, "listadoCaudalesVentilacion", listadoCaudalesVentilacion[k]);
    }
    return kRhoCAire * h;
}

// The formula holds for a coefficient of whatever origin: balanceMensual passes the sum of
// transmission and ventilation here to get the whole loss in one call.
ListaMensual getTransferenciaTotalDeCalorPorTransmision(const ListaMensual& htr,
                                                        const ListaMensual& thetaIntSet,
                                                        const ListaMensual& thetaExt) {
    return transferencia("getTransferenciaTotalDeCalorPorTransmision", htr, thetaIntSet, thetaExt);
}

ListaMensual getTransferenciaTotalDeCalorPorVentilacion(const ListaMensual& hVe,
                                                        const ListaMensual& thetaIntSet,
                                                        const ListaMensual& thetaExt) {
    return transferencia("getTransferenciaTotalDeCalorPorVentilacion", hVe, thetaIntSet, thetaExt);
}

// Q_sol = Σ F_sh·F_W·g_gl,n·(1 − F_F)·A·I_sol − Φ_r·t (EN ISO 13790 §11.3).
ListaMensual getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(
    const RegistroDemanda& p, const ClimaSolar& clima) {
    const char* f = "getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados";
    ListaMensual q(12, 0.0);
    for (const auto& e : p.elementos()) {
        if (e.tipo != kHueco) continue;
        comprobarElemento(f, e);
        // Comes after the check, so an opening to an unheated space must still hold valid data,
        // though it adds neither sun nor sky loss.
        if (!e.alExterior) continue;
        std::array<double, 12> i{};
        if (recibeSol(e.orientacion)) i = clima.radiacionPorOrientacion(e.orientacion);
        // Uses the U and area of the whole opening, frame included, and is not reduced by the
        // shading factor that scales the solar part below.
        double phiR = radiacionCielo(e);
        // Glass g at normal incidence, plus the frame as an opaque element
        // (α·R_se·U_f·A_f, §11.3.4) when its U is given.
        double gA = kFactorVentana * e.g * (1.0 - e.fraccionMarco) * e.area;
        if (e.Umarco > 0.0) gA += e.absortividad * kRse * e.Umarco * e.fraccionMarco * e.area;
        for (std::size_t m = 0; m < 12; ++m) {
            // Stops a negative irradiation from being booked as a loss. The zeros of an opening
            // whose orientation gets no sun pass.
            exigirNoNegativo(f, "radiacion", i[m]);
            q[m] += e.factorSombra[m] * gA * i[m] * kMJporkWh - phiR * mjPorVatio(m);
        }
    }
    return q;
}

std::map<std::string, ListaMensual>
getTransferenciaDeCalorPorGananciasSolaresPorTipoElementosOpacos(const RegistroDemanda& p,
                                                                 const ClimaSolar& clima) {
    const char* f = "getTransferenciaDeCalorPorGananciasSolaresPorTipoElementosOpacos";
    // The four keys serve as the filter too: openings find no key in the loop and are skipped. A
    // kind without elements still appears in the result, with twelve zeros.
    std::map<std::string, ListaMensual> r{{kFachada, ListaMensual(12, 0.0)},
                                          {kCubierta, ListaMensual(12, 0.0)},
                                          {kParticion, ListaMensual(12, 0.0)},
                                          {kSuelo, ListaMensual(12, 0.0)}};
    for (const auto& e : p.elementos()) {
        auto it = r.find(e.tipo);
        if (it == r.end()) continue;
        comprobarElemento(f, e);
        sumarOpaco(e, clima, it->second);
    }
    return r;
}

ListaMensual getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(const RegistroDemanda& p,
                                                                       const ClimaSolar& clima) {
    ListaMensual q(12, 0.0);
    // The map is a temporary bound to the loop itself, which keeps it alive until the last kind
    // has been added.
    for (const auto& [tipo, l] :
         getTransferenciaDeCalorPorGananciasSolaresPorTipoElementosOpacos(p, clima))
        for (std::size_t m = 0; m < 12; ++m) q[m] += l[m];
    return q;
}

// Mean power in W to MJ, month by month, with as many values as the input. The lighting version
// below does the same sum and differs in the name that its errors report.
ListaMensual getTransferenciaDeCalorPorOcupacionSensible(const ListaMensual& potenciaMediaMensual) {
    comprobarFinitos("getTransferenciaDeCalorPorOcupacionSensible", "potenciaMediaMensual",
                     potenciaMediaMensual);
    ListaMensual q(potenciaMediaMensual.size());
    for (std::size_t m = 0; m < q.size(); ++m) q[m] = potenciaMediaMensual[m] * mjPorVatio(m);
    return q;
}

ListaMensual getTransferenciaDeCalorPorIluminacion(const ListaMensual& potenciaMediaMensual) {
    comprobarFinitos("getTransferenciaDeCalorPorIluminacion", "potenciaMediaMensual",
                     potenciaMediaMensual);
    ListaMensual q(potenciaMediaMensual.size());
    for (std::size_t m = 0; m < q.size(); ++m) q[m] = potenciaMediaMensual[m] * mjPorVatio(m);
    return q;
}

ListaMensual getAlfaH(const ListaMensual& constanteDeTiempo) {
    return alfa("getAlfaH", constanteDeTiempo);
}
ListaMensual getAlfaC(const ListaMensual& constanteDeTiempo) {
    return alfa("getAlfaC", constanteDeTiempo);
}

double getGammaHCalefaccion(double ganancias, double transferenciaCalor) {
    return gamma("getGammaHCalefaccion", ganancias, transferenciaCalor);
}
double getGammaCRefrigeracion(double ganancias, double transferenciaCalor) {
    return gamma("getGammaCRefrigeracion", ganancias, transferenciaCalor);
}

// η_H = (1 − γ^a)/(1 − γ^(a+1)) for γ > 0, γ ≠ 1; a/(a+1) at γ = 1; 1 at
// γ = 0 (EN ISO 13790 §12.2.1.1). A negative γ means negative gains (they all
// count and add to the need) or negative losses (no need whatever η is, once
// the caller bounds the need at 0): η = 1 is right for both.
// For γ > 1 the same ratio is evaluated with γ^-1 so that large γ cannot overflow.
double factorUtilizacionGanaciasCalefaccion(double gammaH, double alfaH) {
    const char* f = "factorUtilizacionGanaciasCalefaccion";
    // NaN has to go first: its comparisons are all false, so it would slip past the cases below
    // and come out as a NaN factor. Infinity is let through on purpose, as gamma() returns it when
    // there is no heat transfer.
    if (std::isnan(gammaH)) fueraDeRango(f, "gammaH", gammaH, "(número)");
    exigirPositivo(f, "alfaH", alfaH);
    if (gammaH < 0) return 1.0;
    if (gammaH == 0) return 1.0;
    if (std::isinf(gammaH)) return 0.0;
    // Around γ = 1 numerator and denominator both tend to 0 and the quotient loses its digits, so
    // the limit is used: a = 3 gives 3/4.
    if (std::abs(gammaH - 1.0) < 1e-9) return alfaH / (alfaH + 1.0);
    if (gammaH < 1.0)
        return (1.0 - std::pow(gammaH, alfaH)) / (1.0 - std::pow(gammaH, alfaH + 1.0));
    // Multiplying both terms by x^(a+1), with x = 1/γ, keeps the powers between 0 and 1. For γ = 2
    // and a = 1: (0.25 − 0.5)/(0.25 − 1) = 1/3, the same as (1 − 2)/(1 − 4).
    double x = 1.0 / gammaH;
    return (std::pow(x, alfaH + 1.0) - x) / (std::pow(x, alfaH + 1.0) - 1.0);
}

// η_C = (1 − γ^-a)/(1 − γ^-(a+1)) for γ > 0, γ ≠ 1; a/(a+1) at γ = 1; 1 for
// γ < 0 (EN ISO 13790 §12.2.1.2).
double factorUtilizacionGanaciasRefrigeracion(double gammaC, double alfaC) {
    const char* f = "factorUtilizacionGanaciasRefrigeracion";
    if (std::isnan(gammaC)) fueraDeRango(f, "gammaC", gammaC, "(número)");
    exigirPositivo(f, "alfaC", alfaC);
    if (gammaC < 0) return 1.0;
    // Without gains there is nothing for the losses to offset. It is also the limit of the last
    // formula as γ falls to 0, and it avoids the division 1/γ of the written definition.
    if (gammaC == 0) return 0.0;
    if (std::isinf(gammaC)) return 1.0;
    if (std::abs(gammaC - 1.0) < 1e-9) return alfaC / (alfaC + 1.0);
    // Mirror of the heating case: the definition already has negative exponents, so γ > 1 can use
    // x = 1/γ directly, and it is γ < 1 that needs both terms multiplied by γ^(a+1). For γ = 0.5
    // and a = 1: (0.25 − 0.5)/(0.25 − 1) = 1/3.
    if (gammaC > 1.0) {
        double x = 1.0 / gammaC;
        return (1.0 - std::pow(x, alfaC)) / (1.0 - std::pow(x, alfaC + 1.0));
    }
    return (std::pow(gammaC, alfaC + 1.0) - gammaC) / (std::pow(gammaC, alfaC + 1.0) - 1.0);
}

// C_m = κ_m·A_f with κ_m of EN ISO 13790 Table 12 (J/(m²·K)).
double getCapacidadCalorificaInterna(double superficie, const std::string& clase) {
    const char* f = "getCapacidadCalorificaInterna";
    exigirNoNegativo(f, "superficie", superficie);
    // Built once, on the first call. The match is exact and two spellings of the first letter are
    // listed, so "MEDIA" is refused. For 100 m² of "Media" the result is 16.5 MJ/K, in J/K.
    static const std::map<std::string, double> kKappa{
        {"Muy ligera", 80000.0}, {"muy ligera", 80000.0}, {"Ligera", 110000.0},
        {"ligera", 110000.0},    {"Media", 165000.0},     {"media", 165000.0},
        {"Pesada", 260000.0},    {"pesada", 260000.0},    {"Muy pesada", 370000.0},
        {"muy pesada", 370000.0}};
    auto it = kKappa.find(clase);
    if (it == kKappa.end()) {
        throw ErrorEntrada(std::string(f) + ": clase = \"" + clase +
                           "\" no es \"Muy ligera\", \"Ligera\", \"Media\", \"Pesada\" ni "
                           "\"Muy pesada\"");
    }
    return it->second * superficie;
}

ListaMensual getConstanteTiempoEdificio(double cm, const ListaMensual& hTradj,
                                        const ListaMensual& hVeadj) {
    const char* f = "getConstanteTiempoEdificio";
    exigirNoNegativo(f, "cm", cm);
    std::size_t n = meses({&hTradj, &hVeadj});
    ListaMensual tau(n);
    for (std::size_t m = 0; m < n; ++m) {
        exigirNoNegativo(f, "hTradj", hTradj[m]);
        exigirNoNegativo(f, "hVeadj", hVeadj[m]);
        // Two zero coefficients pass the checks above but would divide by zero: a zone that
        // exchanges no heat has no time constant, so it is reported as an error.
        exigirPositivo(f, "hTradj + hVeadj", hTradj[m] + hVeadj[m]);
        // J/K divided by 3600 gives Wh/K, hence τ in hours, the unit of τ_0 in alfa and of the
        // set-back length. With cm = 16.5 MJ/K and 150 W/K in total, τ = 4583/150 = 30.6 h.
        tau[m] = (cm / 3600.0) / (hTradj[m] + hVeadj[m]);
    }
    return tau;
}

// Intermittent heating (monthly method): during a set-back of length t_red the
// zone cools from the set-point towards its free-floating temperature with the
// building time constant, and is held at the reduced set-point once it gets
// there. Temperature differences are made dimensionless with (θ_set − θ_e):
//   Δ_red = (θ_red − θ_e)/(θ_set − θ_e), Δ_fl = γ_H (free floating: θ_e + Q_gn/H),
//   Δ(t) = Δ_fl + (1 − Δ_fl)·e^(−t/τ).
// The set-back factor is a = 1 − (n·t_red/168)·(1 − mean Δ over the set-back),
// and the effective set-point θ_e + a·(θ_set − θ_e) (EN ISO 52016-1 monthly).

ListaMensual reduccionDelSaltoTermicoAdimensionalConsignaReducida(
    const ListaMensual& temperaturasConsigna, const ListaMensual& temperaturasReducida,
    const ListaMensual& temperaturasExteriores) {
    const char* f = "reduccionDelSaltoTermicoAdimensionalConsignaReducida";
    comprobarFinitos(f, "temperaturasConsigna", temperaturasConsigna);
    comprobarFinitos(f, "temperaturasReducida", temperaturasReducida);
    comprobarFinitos(f, "temperaturasExteriores", temperaturasExteriores);
    std::size_t n = meses({&temperaturasConsigna, &temperaturasReducida, &temperaturasExteriores});
    ListaMensual d(n);
    for (std::size_t m = 0; m < n; ++m) {
        double salto = temperaturasConsigna[m] - temperaturasExteriores[m];
        // Tested even in months without heating, so a reduced set-point above the normal one is
        // reported whatever the weather.
        if (temperaturasReducida[m] > temperaturasConsigna[m]) {
            fueraDeRango(f, "temperaturasReducida", temperaturasReducida[m],
                         "(no mayor que la consigna)");
        }
        // Outdoors at or above the set-point: no heating, the set-back changes nothing.
        d[m] = salto <= 0
                   ? 1.0
                   : std::clamp((temperaturasReducida[m] - temperaturasExteriores[m]) / salto, 0.0,
                                1.0);
    }
    return d;
}

ListaMensual reduccionDelSaltoTermicoAdimensionalLibreOscilacion(
    const ListaMensual& temperaturasConsigna, const ListaMensual& gammasModoContinuo,
    const ListaMensual& temperaturasExteriores) {
    const char* f = "reduccionDelSaltoTermicoAdimensionalLibreOscilacion";
    comprobarFinitos(f, "temperaturasConsigna", temperaturasConsigna);
    comprobarFinitos(f, "temperaturasExteriores", temperaturasExteriores);
    std::size_t n = meses({&temperaturasConsigna, &gammasModoContinuo, &temperaturasExteriores});
    ListaMensual d(n);
    for (std::size_t m = 0; m < n; ++m) {
        // The ratios are not passed through comprobarFinitos because ±∞ is a valid output of
        // gamma(); the clamp below turns it into 1 or 0. NaN would survive the clamp, so it is
        // stopped here.
        if (std::isnan(gammasModoContinuo[m]))
            fueraDeRango(f, "gammasModoContinuo", NAN, "(número)");
        double salto = temperaturasConsigna[m] - temperaturasExteriores[m];
        // γ ≥ 1 means that gains alone hold the set-point, so the free-floating difference is
        // bounded at 1. Net negative gains are bounded at 0, the outdoor temperature.
        d[m] = salto <= 0 ? 1.0 : std::clamp(gammasModoContinuo[m], 0.0, 1.0);
    }
    return d;
}

// Share of the set-back, from 0 to 1, spent cooling down before the reduced set-point is reached.
// The two differences are the results of the functions above, and this result is the fHRedLow of
// the next one.
ListaMensual tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(
    const ListaMensual& deltaTSetpointReducido, const ListaMensual& deltaTLibreOscilacion,
    const ListaMensual& constanteDeTiempo, double tiempoConsignaReducida) {
    const char* f = "tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida";
    exigirEntre(f, "tiempoConsignaReducida", tiempoConsignaReducida, 0.0, kHorasSemana);
    std::size_t n = meses({&deltaTSetpointReducido, &deltaTLibreOscilacion, &constanteDeTiempo});
    ListaMensual r(n);
    for (std::size_t m = 0; m < n; ++m) {
        double dRed = exigirEntre(f, "deltaTSetpointReducido", deltaTSetpointReducido[m], 0.0, 1.0);
        double dFl = exigirEntre(f, "deltaTLibreOscilacion", deltaTLibreOscilacion[m], 0.0, 1.0);
        double tau = exigirPositivo(f, "constanteDeTiempo", constanteDeTiempo[m]);
        // The order of the cases matters: once this one has taken dRed = 1 and the next one dFl ≥
        // dRed, the last has dFl < dRed < 1, so neither 1 − dFl is 0 nor the logarithm gets a
        // value outside (0, 1).
        if (tiempoConsignaReducida == 0.0 || dRed >= 1.0) {
            r[m] = 0.0;  // no set-back, or reduced set-point equal to the set-point
        } else if (dFl >= dRed) {
            r[m] = 1.0;  // never cools down to the reduced set-point
        } else {
            // Solves Δ(t0) = Δ_red for t0. With Δ_red = 0.6, Δ_fl = 0.2 and τ = 50 h:
            // −50·ln(0.4/0.8) = 34.7 h. A set-back of 48 h gives a share of 0.722; one of 10 h
            // ends before that point and gives 1.
            double t0 = -tau * std::log((dRed - dFl) / (1.0 - dFl));
            r[m] = std::clamp(t0 / tiempoConsignaReducida, 0.0, 1.0);
        }
    }
    return r;
}

ListaMensual reduccionDelSaltoTermicoAdimensionalDuranteElPeriodoReducido(
    const ListaMensual& fHRedLow, const ListaMensual& deltaTLibreOscilacion,
    const ListaMensual& deltaTSetpointReducido, double tiempoConsignaReducida,
    const ListaMensual& constanteDeTiempo) {
    const char* f = "reduccionDelSaltoTermicoAdimensionalDuranteElPeriodoReducido";
    exigirEntre(f, "tiempoConsignaReducida", tiempoConsignaReducida, 0.0, kHorasSemana);
    std::size_t n =
        meses({&fHRedLow, &deltaTLibreOscilacion, &deltaTSetpointReducido, &constanteDeTiempo});
    ListaMensual r(n);
    for (std::size_t m = 0; m < n; ++m) {
        double fr = exigirEntre(f, "fHRedLow", fHRedLow[m], 0.0, 1.0);
        double dFl = exigirEntre(f, "deltaTLibreOscilacion", deltaTLibreOscilacion[m], 0.0, 1.0);
        double dRed = exigirEntre(f, "deltaTSetpointReducido", deltaTSetpointReducido[m], 0.0, 1.0);
        double tau = exigirPositivo(f, "constanteDeTiempo", constanteDeTiempo[m]);
        // With no set-back the mean is the full difference, and the division by the length below
        // would be 0/0.
        if (tiempoConsignaReducida == 0.0) {
            r[m] = 1.0;
            continue;
        }
        // Back from share to hours. A share of 0 skips the cool-down and the mean becomes Δ_red.
        double t0 = fr * tiempoConsignaReducida;
        // Mean of Δ(t) over the cool-down [0, t0], then Δ_red for the rest.
        double enfriamiento =
            t0 > 0 ? t0 * dFl + (1.0 - dFl) * tau * (1.0 - std::exp(-t0 / tau)) : 0.0;
        // Following on from t0 = 34.7 h, Δ_fl = 0.2, τ = 50 h, Δ_red = 0.6 and 48 h: the cool-down
        // adds 6.9 + 0.8·50·0.5 = 26.9, the rest 13.3·0.6 = 8.0, and the mean is 34.9/48 = 0.728.
        double resto = (tiempoConsignaReducida - t0) * dRed;
        r[m] = std::clamp((enfriamiento + resto) / tiempoConsignaReducida, 0.0, 1.0);
    }
    return r;
}

ListaMensual factorReductor(const ListaMensual& duracionPeriodoReducido,
                            const ListaMensual& numeroVecesSeRepiteALaSemana,
                            const ListaMensual& deltaTPeriodoTemperaturaReducida) {
    const char* f = "factorReductor";
    std::size_t n = meses({&duracionPeriodoReducido, &numeroVecesSeRepiteALaSemana,
                           &deltaTPeriodoTemperaturaReducida});
    ListaMensual a(n);
    for (std::size_t m = 0; m < n; ++m) {
        double t = exigirEntre(f, "duracionPeriodoReducido", duracionPeriodoReducido[m], 0.0,
                               kHorasSemana);
        double veces =
            exigirNoNegativo(f, "numeroVecesSeRepiteALaSemana", numeroVecesSeRepiteALaSemana[m]);
        double d = exigirEntre(f, "deltaTPeriodoTemperaturaReducida",
                               deltaTPeriodoTemperaturaReducida[m], 0.0, 1.0);
        // The set-backs of one week must fit in its 168 h. Otherwise the weight below would exceed
        // 1 and the factor could turn negative.
        exigirEntre(f, "duracionPeriodoReducido × numeroVecesSeRepiteALaSemana", t * veces, 0.0,
                    kHorasSemana);
        // One set-back of 48 h with a mean difference of 0.728 gives 1 − 0.286·0.272 = 0.922. No
        // set-back, or a mean of 1, gives 1.
        a[m] = 1.0 - (t * veces / kHorasSemana) * (1.0 - d);
    }
    return a;
}

// EN ISO 13790 §13.2.2: a_C,red = 1 − b_C,red·(τ_C,0·γ_C/τ)·(1 − f_C,day), b_C,red = 3,
// bounded to [f_C,day, 1]; f_C,day = share of the week with normal cooling.
double coeficienteReductorFrioIntermitencia(double duracionReduccionFinDesemana,
                                            double numeroVecesSeRepiteALaSemana, double gammaC,
                                            double constanteDeTiempo) {
    const char* f = "coeficienteReductorFrioIntermitencia";
    double t = exigirEntre(f, "duracionReduccionFinDesemana", duracionReduccionFinDesemana, 0.0,
                           kHorasSemana);
    double veces =
        exigirNoNegativo(f, "numeroVecesSeRepiteALaSemana", numeroVecesSeRepiteALaSemana);
    exigirEntre(f, "duracionReduccionFinDesemana × numeroVecesSeRepiteALaSemana", t * veces, 0.0,
                kHorasSemana);
    exigirNoNegativo(f, "gammaC", gammaC);
    exigirPositivo(f, "constanteDeTiempo", constanteDeTiempo);
    // The check on the product keeps this between 0 and 1, which the clamp needs, since its lower
    // bound may not exceed the upper one.
    double fDia = 1.0 - t * veces / kHorasSemana;
    // With 48 h once a week, γ_C = 1 and τ = 50 h: f_C,day = 0.714 and a = 1 − 3·0.3·0.286 =
    // 0.743. A larger γ_C or a shorter τ lowers it until the bound of 0.714 takes over.
    double a = 1.0 - 3.0 * (kTau0 * gammaC / constanteDeTiempo) * (1.0 - fDia);
    return std::clamp(a, fDia, 1.0);
}

double determinacionFraccionHorasEnConsignaCalefaccion(const ListaMensual& consignasHorarias) {
    comprobarFinitos("determinacionFraccionHorasEnConsignaCalefaccion", "consignasHorarias",
                     consignasHorarias);
    if (consignasHorarias.empty()) return 0.0;
    // An hour counts when its set-point is above 0, so zero or less means no heating. The result
    // is a share of the hours in the list, not of a fixed year, and an empty list gives 0.
    auto horas = std::count_if(consignasHorarias.begin(), consignasHorarias.end(),
                               [](double c) { return c > 0.0; });
    return static_cast<double>(horas) / static_cast<double>(consignasHorarias.size());
}

double determinacionFraccionDiasEnConsignaRefrigeracion(const ListaMensual& consignasHorarias) {
    comprobarFinitos("determinacionFraccionDiasEnConsignaRefrigeracion", "consignasHorarias",
                     consignasHorarias);
    if (consignasHorarias.empty()) return 0.0;
    std::size_t dias = 0, conFrio = 0;
    // Walks in blocks of 24 values, which supposes that the list starts at the first hour of a
    // day. A last block that is cut short counts as a whole day: 30 values make 2 days.
    for (std::size_t i = 0; i < consignasHorarias.size(); i += 24) {
        ++dias;
        std::size_t fin = std::min(i + 24, consignasHorarias.size());
        // One hour below 99 is enough for the day to count as cooled.
        if (std::any_of(consignasHorarias.begin() + i, consignasHorarias.begin() + fin,
                        [](double c) { return c < 99.0; }))
            ++conFrio;
    }
    return static_cast<double>(conFrio) / static_cast<double>(dias);
}

namespace {
// The two values describe one and the same soil, so they have to be changed together.
constexpr double kLambdaTerreno = 2.0;  // W/(m·K), EN ISO 13370 default soil
constexpr double kDeltaTerreno = 3.2;   // m, periodic penetration depth of that soil
}  // namespace

// U of a slab on ground from its characteristic dimension B' and equivalent thickness d_t, both in
// m. It falls as d_t grows, and temperaturaTerrenoMensual relies on that to invert it.
double transmitanciaSoleraTerreno(double Bprima, double dt) {
    const char* f = "transmitanciaSoleraTerreno";
    exigirPositivo(f, "Bprima", Bprima);
    exigirPositivo(f, "dt", dt);
    constexpr double pi = 3.14159265358979323846;
    // The two formulas nearly meet at dt = B' (1.3725/B' against 1.3727/B'), so the change of
    // branch does not upset the search that inverts this function.
    if (dt < Bprima)
        return 2.0 * kLambdaTerreno / (pi * Bprima + dt) * std::log(pi * Bprima / dt + 1.0);
    return kLambdaTerreno / (0.457 * Bprima + dt);
}

std::array<double, 12> temperaturaTerrenoMensual(const std::array<double, 12>& te, double area,
                                                 double perimetro, double U) {
    const char* f = "temperaturaTerrenoMensual";
    for (double t : te) exigirFinito(f, "temperaturasExteriores", t);
    exigirPositivo(f, "area", area);
    exigirPositivo(f, "perimetro", perimetro);
    exigirPositivo(f, "U", U);
    // Area over half the perimeter: 100 m² with 40 m gives B' = 5 m.
    const double bPrima = area / (0.5 * perimetro);
    // d_t from U: U falls as d_t grows; bisection on a log scale.
    double lo = 1e-4, hi = 1e4;
    // A U beyond what the ends of the range can give has no root to search for. Making both limits
    // equal lets the line after the search return that end, so extreme values are bounded and not
    // refused.
    if (U >= transmitanciaSoleraTerreno(bPrima, lo)) {
        hi = lo;
    } else if (U <= transmitanciaSoleraTerreno(bPrima, hi)) {
        lo = hi;
    } else {
        // The geometric midpoint halves the ratio hi/lo on a log scale, starting with d_t = 1 for
        // the range 1e-4 to 1e4. A hundred halvings of eight decades go beyond the precision of a
        // double, so no tolerance test is needed.
        for (int i = 0; i < 100; ++i) {
            const double mid = std::sqrt(lo * hi);
            (transmitanciaSoleraTerreno(bPrima, mid) > U ? lo : hi) = mid;
        }
    }
    const double dt = std::sqrt(lo * hi);
    const double lnD = std::log(kDeltaTerreno / dt + 1.0);
    const double hpe = 0.37 * perimetro * kLambdaTerreno * lnD;
    const double beta = 1.5 - 0.42 * lnD;
    // When several months share the lowest temperature, minmax_element returns the first of them,
    // and that one sets tau.
    const auto [mn, mx] = std::minmax_element(te.begin(), te.end());
    const double tau = static_cast<double>(mn - te.begin()) + 1.0;  // months 1..12
    double medio = 0.0;
    for (double t : te) medio += t / 12.0;
    // Half the distance between the warmest and the coldest month, so equal outdoor temperatures
    // give no swing and twelve times their mean.
    const double amplitud = 0.5 * (*mx - *mn);
    constexpr double pi = 3.14159265358979323846;
    std::array<double, 12> r{};
    for (std::size_t m = 0; m < 12; ++m)
        r[m] = medio - hpe / (area * U) * amplitud *
                           std::cos(2.0 * pi * (static_cast<double>(m + 1) - tau + beta) / 12.0);
    return r;
}

double media(const ListaMensual& valores) {
    comprobarFinitos("media", "valores", valores);
    // Without this an empty list would divide 0 by 0.
    if (valores.empty()) return 0.0;
    double s = 0.0;
    for (double v : valores) s += v;
    return s / static_cast<double>(valores.size());
}

// The set-points are used as they come: for intermittent use the caller must pass them already
// adjusted. The needs are never negative, and one month can have both. It throws when an element
// or a list is invalid, and also when the zone has no heat transfer at all, through
// getConstanteTiempoEdificio.
ResultadoBalance balanceMensual(const RegistroDemanda& p, const ClimaSolar& clima,
                                const EntradaBalance& e) {
    const char* f = "balanceMensual";
    // Has to precede the rest, because the loops below index these lists from 0 to 11 and meses()
    // would otherwise shorten the losses without notice. Ground temperatures are optional and are
    // checked apart.
    for (auto* l : {&e.temperaturasExteriores, &e.consignaCalefaccion, &e.consignaRefrigeracion,
                    &e.renovacionesHora, &e.cargasInternas}) {
        if (l->size() != 12)
            throw ErrorEntrada(std::string(f) + ": las listas mensuales deben tener 12 valores");
    }
    exigirPositivo(f, "alturaLibre", e.alturaLibre);
    double area = exigirPositivo(f, "superficie", p.superficie());
    ResultadoBalance r;
    const auto& te = e.temperaturasExteriores;
    const auto& tc = e.consignaCalefaccion;
    const auto& tr = e.consignaRefrigeracion;
    // One pass over the elements for the four opaque kinds and the openings.
    std::map<std::string, double> h{
        {kHueco, 0}, {kFachada, 0}, {kCubierta, 0}, {kSuelo, 0}, {kParticion, 0}};
    for (const auto& el : p.elementos()) {
        // Elements of an unknown kind are left out of the sum. The ground sum further down applies
        // the same filter, so it cannot take away a loss that was not counted here.
        auto it = h.find(el.tipo);
        if (it == h.end()) continue;
        comprobarElemento(f, el);
        it->second += el.b * el.U * el.area;
    }
    // Elements against the ground lose to the ground's monthly temperature:
    // the transmission at outdoor air less Σ H·(θ_gr − θ_e), W.
    ListaMensual correccionTerreno(12, 0.0);
    if (!e.temperaturaTerreno.empty()) {
        if (e.temperaturaTerreno.size() != 12)
            throw ErrorEntrada(std::string(f) + ": temperaturaTerreno debe tener 12 valores");
        comprobarFinitos(f, "temperaturaTerreno", e.temperaturaTerreno);
        double hTerreno = 0.0;
        for (const auto& el : p.elementos())
            if (el.contraTerreno && h.contains(el.tipo)) hTerreno += el.b * el.U * el.area;
        // H·(θ_i − θ_e) − H_g·(θ_gr − θ_e) leaves H_g·(θ_i − θ_gr) for the ground part. With H_g =
        // 20 W/K, ground at 12 °C and outdoors at 5 °C the loss falls by 140 W, 375 MJ in 31 days.
        // Ground colder than the air makes it grow. Without ground temperatures the correction
        // stays at 0.
        for (int m = 0; m < 12; ++m)
            correccionTerreno[m] = hTerreno * (e.temperaturaTerreno[m] - te[m]);
    }
    double htr = exigirNoNegativo(f, "sumaPsiL", p.sumaPsiL());
    for (auto& [k, v] : h) htr += v;
    r.htr = ListaMensual(12, htr);
    r.hVe.resize(12);
    for (int m = 0; m < 12; ++m) {
        // Air changes per hour times volume, over 3600, gives m³/s: 100 m² by 2.5 m at 0.6 changes
        // is 0.0417 m³/s, or 50 W/K.
        double q = area * e.alturaLibre *
                   exigirNoNegativo(f, "renovacionesHora", e.renovacionesHora[m]) / 3600.0;
        r.hVe[m] = kRhoCAire * q;
    }
    ListaMensual hTot(12);
    for (int m = 0; m < 12; ++m) hTot[m] = r.htr[m] + r.hVe[m];
    // Same coefficients and outdoor temperatures, but each mode has its own set-point, hence two
    // losses and later two values of γ per month.
    auto qhtH = getTransferenciaTotalDeCalorPorTransmision(hTot, tc, te);
    auto qhtC = getTransferenciaTotalDeCalorPorTransmision(hTot, tr, te);
    for (int m = 0; m < 12; ++m) {
        // Subtracted in both modes before γ is worked out, so that the ratio and the need see the
        // same loss. The correction does not depend on the set-point.
        qhtH[m] -= correccionTerreno[m] * mjPorVatio(m);
        qhtC[m] -= correccionTerreno[m] * mjPorVatio(m);
    }
    auto solGl = getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(p, clima);
    auto solOp = getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(p, clima);
    // Used for its conversion from W to MJ: cargasInternas is the mean power of the whole zone,
    // not per m².
    auto internas = getTransferenciaDeCalorPorIluminacion(e.cargasInternas);
    // A capacity above 0 takes precedence; otherwise claseInercia decides, and in that case its
    // text must be one of the listed classes.
    const double cm =
        e.capacidadCalorificaInterna > 0.0
            ? exigirNoNegativo(f, "capacidadCalorificaInterna", e.capacidadCalorificaInterna)
            : getCapacidadCalorificaInterna(area, e.claseInercia);
    r.constanteTiempo = getConstanteTiempoEdificio(cm, r.htr, r.hVe);
    auto aH = getAlfaH(r.constanteTiempo);
    auto aC = getAlfaC(r.constanteTiempo);
    r.calefaccion.resize(12);
    r.refrigeracion.resize(12);
    r.gammaH.resize(12);
    r.gammaC.resize(12);
    for (int m = 0; m < 12; ++m) {
        // Solar terms are net of the sky loss, so this sum can be negative; the utilisation
        // factors then return 1 and the deficit adds to the heating need in full.
        double qgn = solGl[m] + solOp[m] + internas[m];
        r.gammaH[m] = getGammaHCalefaccion(qgn, qhtH[m]);
        r.gammaC[m] = getGammaCRefrigeracion(qgn, qhtC[m]);
        double etaH = factorUtilizacionGanaciasCalefaccion(r.gammaH[m], aH[m]);
        double etaC = factorUtilizacionGanaciasRefrigeracion(r.gammaC[m], aC[m]);
        // With a loss of 1000 MJ in both modes, gains of 500 and a = 3: γ = 0.5, η_H =
        // 0.875/0.9375 = 0.933 and heating is 533 MJ; η_C = 0.467 and cooling is 33 MJ. The bound
        // at 0 is what makes η = 1 valid for negative ratios.
        r.calefaccion[m] = std::max(0.0, qhtH[m] - etaH * qgn);
        r.refrigeracion[m] = std::max(0.0, qgn - etaC * qhtC[m]);
    }
    return r;
}

}  // namespace libreriaQV4Z::funcionesCalculoISO52016
