#pragma once
// Share of the beam irradiation that a shading pattern (obstacles drawn as
// polygons on the sky seen from the building) takes from each orientation,
// month by month. Sun positions and clear-sky beam of the reference climate's
// location for the province (peninsular or Canary), counted every half hour on
// the 15th of each month.

#include <array>
#include <map>
#include <string>

#include "plataforma/qv4z/valor/valor.h"

namespace qv4z::Calculos::calculoPerdidasSombras {

// orientation ("Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO", "Techo")
// → 12 monthly fractions in [0, 1] of beam irradiation lost.
using PorcentajesSombras = std::map<std::string, std::array<double, 12>>;

// poligonos: list of entries of 8 numbers, (azimuth, elevation) of four corners
// in degrees; azimuth from south, west positive (east negative), elevation
// [0, 90]. provincia: the project's province. The result as a host map
// {orientation: [12 fractions]}. Throws libreriaQV4Z::ErrorEntrada on bad input.
Valor calculoPorcentajesSombras(const Valor& poligonos, const Valor& provincia);
PorcentajesSombras porcentajesSombras(const std::vector<std::array<double, 8>>& poligonos,
                                      const std::string& provincia);

}  // namespace qv4z::Calculos::calculoPerdidasSombras
