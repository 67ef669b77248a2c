// Annual consumption of fans, pumps and cooling towers as plain arithmetic,
// kWh rounded to one decimal (halves away from zero).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

namespace norv::interfazQiv::consumoGranTerciario {

inline constexpr std::size_t kTramos = 10;
using Reparto = std::array<double, kTramos>;

// Centre of load bin k: 0.05, 0.15, ... 0.95.
inline double centroTramo(std::size_t k) {
    constexpr double kCentros[kTramos] = {0.05, 0.15, 0.25, 0.35, 0.45,
                                          0.55, 0.65, 0.75, 0.85, 0.95};
    return kCentros[k];
}

struct SinDemanda {
    double horasTemporada;
    double fraccion;  // of the power
};
// Power × hours, plus the rest of the season (never negative) at the fraction.
double estimado(double potencia, double horas, std::optional<SinDemanda> sinDemanda);

// Time shares of the bins from their energy shares: E(k)/c(k), normalised.
// Ten zeros give ten zeros.
Reparto repartoTiempo(const Reparto& energia);

// Σ potFCP(c(k))·t(k) × hours, plus the hours without demand (below 0 count
// as 0) at the power of the load `fraccionSinDemanda` when given.
double cargaParcial(const Reparto& energia, const std::function<double(double)>& potFCP,
                    double horas, std::optional<double> horasAdicionales = std::nullopt,
                    double fraccionSinDemanda = 0.0);

}  // namespace norv::interfazQiv::consumoGranTerciario
