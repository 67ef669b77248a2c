/*
 * Works out two profitability figures for a package of measures, leaving the yearly cash flows and
 * the checks on the lists to funcionesFinancieras.
 */
#include "plataforma/qv4z/AnalisisEconomico/analisisFinanciero.h"

#include "plataforma/qv4z/funcionesFinancieras/funcionesFinancieras.h"

#include <cmath>
#include <numeric>

namespace qv4z::AnalisisEconomico::analisisFinanciero {

namespace ff = qv4z::funcionesFinancieras;

double van(const ArgsVan& a) {
    // At a rate of -1 the divisor 1 + r would be zero. NaN needs the isfinite test, because it
    // would pass the comparison.
    if (!std::isfinite(a.tasaRetornoInversion) || a.tasaRetornoInversion <= -1.0)
        throw ff::ErrorDatosFinancieros("tasaRetornoInversion debe ser un número mayor que -1");
    const auto flujos = ff::flujosDeCaja(a.inversionInicial, a.vidaUtil, a.costesMantenimientoAnual,
                                         a.ahorroEconomicoAnual, a.tasaIncrementoPrecioEnergia);
    return ff::valorActual(flujos, a.tasaRetornoInversion);
}

Valor payBack(const ArgsPayBack& a) {
    // The flows check the lists (lengths, lives, finite numbers).
    ff::flujosDeCaja(a.inversionInicial, a.vidaUtil, a.costesMantenimientoAnual,
                     a.ahorroEconomicoAnual, 0.0);
    // Only the first-year saving counts: 3000 and 1000 invested, 600 saved and 100 of maintenance
    // a year give 4000 / 500 = 8 years.
    const double neto = a.ahorroEconomicoAnual - a.costesMantenimientoAnual;
    const double inversion =
        std::accumulate(a.inversionInicial.begin(), a.inversionInicial.end(), 0.0);
    // Nothing invested has nothing to pay back: 0 years would read as "free".
    if (!(neto > 0.0) || !(inversion > 0.0)) return Valor("-");
    return Valor(inversion / neto);
}

}  // namespace qv4z::AnalisisEconomico::analisisFinanciero
