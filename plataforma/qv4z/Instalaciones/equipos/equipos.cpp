/*
 * Turns a load fraction into electric power, by interpolating a checked table or by evaluating a
 * cubic.
 */
#include "plataforma/qv4z/Instalaciones/equipos/equipos.h"

#include <algorithm>
#include <cmath>

namespace qv4z::Instalaciones::equipos {

double EquipoPorEscalones::potFCP(double x) const {
    if (!std::isfinite(x)) throw ErrorEquipo("potFCP: fracción de carga no finita");
    if (fcp.empty() || fcp.size() != escalonesPotencia.size())
        throw ErrorEquipo("potFCP: fcp y escalonesPotencia deben tener el mismo número de valores");
    // Strict growth also keeps the interpolation's divisor above zero.
    for (std::size_t i = 1; i < fcp.size(); ++i)
        if (!(fcp[i] > fcp[i - 1])) throw ErrorEquipo("potFCP: fcp debe ser creciente");
    double f;
    if (x <= fcp.front()) {
        f = escalonesPotencia.front();
    } else if (x >= fcp.back()) {
        f = escalonesPotencia.back();
    } else {
        // The end cases leave i between 1 and size − 1. With fcp {0.2, 0.6}, steps {0.1, 0.5} and
        // x = 0.3, t = 0.25 and f = 0.2.
        auto it = std::upper_bound(fcp.begin(), fcp.end(), x);
        auto i = static_cast<std::size_t>(it - fcp.begin());
        double t = (x - fcp[i - 1]) / (fcp[i] - fcp[i - 1]);
        f = escalonesPotencia[i - 1] + t * (escalonesPotencia[i] - escalonesPotencia[i - 1]);
    }
    return potenciaElectricaNominal * f;
}

double EquipoPorCurva::potFCP(double x) const {
    if (!std::isfinite(x)) throw ErrorEquipo("potFCP: fracción de carga no finita");
    double f = c1 + x * (c2 + x * (c3 + x * c4));
    // Keeps a curve that dips below zero from giving negative power.
    return potenciaElectricaNominal * std::max(0.0, f);
}

}  // namespace qv4z::Instalaciones::equipos
