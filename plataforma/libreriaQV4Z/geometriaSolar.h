#pragma once
// Sun positions and clear-sky irradiance of the 15th of each month, every half
// hour (Cooper declination, ASHRAE clear-sky beam and diffuse). Shared by the
// shading calculations.

#include <array>
#include <map>
#include <string>
#include <vector>

namespace libreriaQV4Z::geometriaSolar {

struct PosicionSolar {
    double altura;   // rad above the horizon (> 0)
    double azimut;   // rad from south, west positive
    double directa;  // beam normal irradiance, W/m²
    double difusaH;  // diffuse horizontal irradiance, W/m²
};

// By month (January first), for a latitude in degrees [-90, 90].
std::array<std::vector<PosicionSolar>, 12> posicionesMensuales(double latitud);

// Facade orientations ("Sur", "SO", ..., "SE") by azimuth in degrees, as PosicionSolar::azimut.
const std::map<std::string, double>& azimutesOrientaciones();

}  // namespace libreriaQV4Z::geometriaSolar
