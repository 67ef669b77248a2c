#pragma once
// July solar irradiation of the building code's reference climates and the
// total solar energy transmittance of glazing with a lowered blind.
// Data: datos/plataforma/solar/irradiacion-julio.json.

#include <map>
#include <string>

namespace qv4z::radiacionSolarCTE2020 {

// [zona HE1][orientacion] → kWh/(m²·month). Zones "alpha1" … "E1" (peninsular
// climates, Canary ones where the zone exists only there) and the Canary
// climates with a "c" suffix; orientations "Norte", "Sur", "Este", "Oeste",
// "SO", "SE", "NO", "NE", "Techo", and "Suelo" / "" (no sun: 0).
using TablaJulio = std::map<std::string, std::map<std::string, double>>;
const TablaJulio& diccionarioIrradiacionJulio();
// The same lookup, with a clear error for a missing zone or orientation.
double irradiacionJulio(const std::string& zona, const std::string& orientacion);

// g_tot of glazing of transmittance U (W/(m²·K), (0, 10]) with an opaque external
// blind of colour "blanco", "pastel", "oscuro" or "negro" (EN ISO 52022-1
// simplified method): g_tot = α_B·G/G2, G = 1/(1/U + 1/G1 + 1/G2).
double transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(
    double U, const std::string& color = "blanco");

}  // namespace qv4z::radiacionSolarCTE2020
