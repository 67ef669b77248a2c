#pragma once
// Daylight of a lighting installation: the average daylight factor of its zone
// from the openings that serve it, and the share of the lighting energy left
// when the installation dims with daylight.

#include <string>

#include "plataforma/qv4z/valor/valor.h"

namespace qv4z::Calculos::funcionIluminacionNatural {

// gVis: average daylight factor (%) of the installation's area from the
// openings of its zone ("subgrupo" = zonaInst; every opening when zonaInst is
// empty). Openings are host opening objects or maps with "superficie",
// "Gvidrio", "porcMarco", "correctorFSCTE", "orientacion", "subgrupo".
// 0.0 when no opening serves the area. areaInst > 0.
double calculoRadiacionSolarHuecosParaIluminacion(const Valor& listadoHuecos, double areaInst,
                                                  const std::string& zonaInst);

// Share in (0, 1] of the lighting energy left with daylight-responsive control
// for a use profile (dwelling type or "… 8h/12h/16h/24h"), a required mean
// illuminance E_lux > 0 and the daylight factor gVis ≥ 0 (%).
double fraccionamientoConsumo(const std::string& perfilDeUso, double E_lux, double gVis);

}  // namespace qv4z::Calculos::funcionIluminacionNatural
