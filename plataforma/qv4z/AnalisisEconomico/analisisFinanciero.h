// Net present value and payback of a package of measures.
#pragma once

#include "plataforma/qv4z/valor/valor.h"

#include <vector>

namespace qv4z::AnalisisEconomico::analisisFinanciero {

struct ArgsVan {
    std::vector<double> inversionInicial;      // € per measure
    double costesMantenimientoAnual = 0.0;     // €/year, all measures
    std::vector<double> vidaUtil;              // years per measure
    double ahorroEconomicoAnual = 0.0;         // €/year in the first year
    double tasaRetornoInversion = 0.0;         // discount rate, per unit
    double tasaIncrementoPrecioEnergia = 0.0;  // yearly energy price rise, per unit
};

// NPV over the longest life: -ΣI + Σ_t (S(1+e)^(t-1) - M)/(1+r)^t, with
// shorter-lived measures replaced and their residual value credited at the
// end (funcionesFinancieras::flujosDeCaja). Empty lists give 0.
// Throws funcionesFinancieras::ErrorDatosFinancieros for unusable inputs
// (also a rate r <= -1).
double van(const ArgsVan& a);

struct ArgsPayBack {
    std::vector<double> inversionInicial;
    double costesMantenimientoAnual = 0.0;
    std::vector<double> vidaUtil;
    double ahorroEconomicoAnual = 0.0;
};

// Simple payback ΣI / (S - M) in years, or the text "-" when the saving does
// not exceed the maintenance or nothing is invested (no payback). Lives are
// checked, not used.
Valor payBack(const ArgsPayBack& a);

}  // namespace qv4z::AnalisisEconomico::analisisFinanciero
