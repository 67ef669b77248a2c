/*
 * Turns investments, lives, savings and maintenance into yearly cash flows and searches for the
 * rate that brings their present value to zero. tir adds up the maintenance costs, has
 * flujosDeCaja validate the rest and build the flows, then calls valorActual at each trial rate.
 * Unusable input and the absence of a rate raise different exceptions, so a caller can tell them
 * apart. The functions share no mutable state.
 */
#include "plataforma/qv4z/funcionesFinancieras/funcionesFinancieras.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

namespace qv4z::funcionesFinancieras {

namespace {

// Longer lives are no building measure; they would only make huge flow lists.
constexpr double kVidaMaxima = 1000.0;

void exigirFinito(const char* que, double v) {
    if (!std::isfinite(v))
        throw ErrorDatosFinancieros(std::string(que) + ": el valor no es un número finito");
}

long vidaEnAnos(double vida) {
    exigirFinito("vidaUtil", vida);
    if (vida <= 0.0 || vida > kVidaMaxima)
        throw ErrorDatosFinancieros("vidaUtil: " + std::to_string(vida) +
                                    " años no es una vida útil válida (0, 1000]");
    // Halves round away from zero, so 2.5 gives 3, while 0.3 rounds to 0 and is raised to 1. A
    // life of 0 would keep the replacement loop in flujosDeCaja from advancing.
    return std::max(1L, std::lround(vida));
}

}  // namespace

std::vector<double> flujosDeCaja(const std::vector<double>& inversiones,
                                 const std::vector<double>& vidasUtiles, double mantenimientoAnual,
                                 double ahorroAnual, double tasaIncrementoPrecioEnergia) {
    if (inversiones.size() != vidasUtiles.size())
        throw ErrorDatosFinancieros("las listas de inversiones (" +
                                    std::to_string(inversiones.size()) + ") y de vidas útiles (" +
                                    std::to_string(vidasUtiles.size()) +
                                    ") no tienen la misma longitud");
    exigirFinito("costesMantenimientoAnual", mantenimientoAnual);
    exigirFinito("ahorroEconomicoAnual", ahorroAnual);
    exigirFinito("tasaIncrementoPrecioEnergia", tasaIncrementoPrecioEnergia);
    // Keeps the growth base 1 + e above zero; a negative base would make the savings alternate in
    // sign from year to year.
    if (tasaIncrementoPrecioEnergia <= -1.0)
        throw ErrorDatosFinancieros("tasaIncrementoPrecioEnergia debe ser mayor que -1");
    // Must come before max_element, whose result cannot be dereferenced for an empty list. The
    // scalar arguments are already checked, so a NaN saving throws even with empty lists.
    if (inversiones.empty()) return {};

    std::vector<long> vidas;
    for (double v : vidasUtiles) vidas.push_back(vidaEnAnos(v));
    for (double i : inversiones) exigirFinito("inversionInicial", i);
    const long n = *std::max_element(vidas.begin(), vidas.end());

    std::vector<double> flujos(static_cast<std::size_t>(n) + 1, 0.0);
    flujos[0] = -std::accumulate(inversiones.begin(), inversiones.end(), 0.0);
    // The first year's saving carries no increase: with a saving of 100, a rate of 0.1 and
    // maintenance of 20, years 1 to 3 give 80, 90 and 101.
    for (long t = 1; t <= n; ++t)
        flujos[t] =
            ahorroAnual * std::pow(1.0 + tasaIncrementoPrecioEnergia, t - 1) - mantenimientoAnual;
    for (std::size_t i = 0; i < inversiones.size(); ++i) {
        const long vida = vidas[i];
        long ultimaInstalacion = 0;
        // Year n is excluded, so nothing is bought again when the period ends. With n = 10, a life
        // of 4 is replaced in years 4 and 8, and a life of 5 only in year 5.
        for (long t = vida; t < n; t += vida) {
            flujos[t] -= inversiones[i];  // replaced at the end of its life
            ultimaInstalacion = t;
        }
        // For a life of 4 and n = 10, 8 + 4 - 10 leaves 2 years, so half the investment returns in
        // year 10. A life ending exactly at n returns nothing.
        const long vidaRestante = ultimaInstalacion + vida - n;
        flujos[n] += inversiones[i] * static_cast<double>(vidaRestante) / static_cast<double>(vida);
    }
    return flujos;
}

double valorActual(const std::vector<double>& flujos, double r) {
    double total = 0.0;
    double factor = 1.0;  // 1 / (1+r)^t
    for (double f : flujos) {
        total += f * factor;
        factor /= 1.0 + r;
    }
    return total;
}

double tir(const ArgsTir& a) {
    if (a.arrayCostesMantenimientoAnual.size() != a.arrayInversionInicial.size())
        throw ErrorDatosFinancieros(
            "tir: las listas de inversiones y de costes de mantenimiento no tienen la misma "
            "longitud");
    double mantenimiento = 0.0;
    for (double m : a.arrayCostesMantenimientoAnual) {
        exigirFinito("arrayCostesMantenimientoAnual", m);
        mantenimiento += m;
    }
    const auto flujos = flujosDeCaja(a.arrayInversionInicial, a.arrayVidaUtil, mantenimiento,
                                     a.ahorroEconomicoAnual, a.tasaIncrementoPrecioEnergia);
    // All-zero flows have a present value of zero at every rate, so the scan would report a
    // meaningless root. An empty list also satisfies all_of and ends here.
    if (std::all_of(flujos.begin(), flujos.end(), [](double f) { return f == 0.0; }))
        throw SinTasaInterna("tir: sin flujos de caja no hay tasa interna de rentabilidad");

    // Scan for sign changes, then bisect each; the root nearest zero wins
    // (flows with replacements may change sign more than once).
    constexpr double kDesde = -0.99, kHasta = 10.0, kPaso = 0.01;
    bool hay = false;
    double mejor = 0.0;
    auto proponer = [&](double r) {
        // Roots at -0.4 and 0.12 give 0.12; on an exact tie the one found first stays.
        if (!hay || std::abs(r) < std::abs(mejor)) mejor = r;
        hay = true;
    };
    const int pasos = static_cast<int>(std::lround((kHasta - kDesde) / kPaso));
    double r0 = kDesde, v0 = valorActual(flujos, r0);
    for (int k = 1; k <= pasos; ++k) {
        // Computed from k rather than by repeated addition, so rounding errors do not build up
        // over the 1099 steps.
        const double r1 = kDesde + k * kPaso;
        const double v1 = valorActual(flujos, r1);
        if (!std::isfinite(v0) || !std::isfinite(v1)) {
            // Long lives overflow near -100 %: no sign to read there.
        } else if (v0 == 0.0) {
            // An exact zero is taken as the left end of a step. The next condition skips a zero at
            // the right end, leaving it to the following step.
            proponer(r0);
        } else if ((v0 < 0.0) != (v1 < 0.0) && v1 != 0.0) {
            double lo = r0, hi = r1, vlo = v0;
            // A 0.01 interval takes about 44 halvings to reach the tolerance. Above a rate of 8,
            // neighbouring doubles lie further apart than 1e-15, so the iteration cap is what ends
            // the loop.
            for (int it = 0; it < 200 && hi - lo > 1e-15; ++it) {
                const double mid = 0.5 * (lo + hi);
                const double vm = valorActual(flujos, mid);
                if (vm == 0.0) {
                    lo = hi = mid;
                    break;
                }
                // The half that keeps opposite signs at its ends is retained, so the root stays
                // between lo and hi.
                if ((vm < 0.0) == (vlo < 0.0)) {
                    lo = mid;
                    vlo = vm;
                } else {
                    hi = mid;
                }
            }
            proponer(0.5 * (lo + hi));
        }
        r0 = r1;
        v0 = v1;
    }
    // The last grid point is never the left end of a step, so its zero is checked here.
    if (v0 == 0.0) proponer(r0);
    if (!hay)
        throw SinTasaInterna(
            "tir: el valor actual no cambia de signo entre -99 % y 1000 %; no hay tasa interna "
            "de rentabilidad");
    return mejor;
}

}  // namespace qv4z::funcionesFinancieras
