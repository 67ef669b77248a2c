// Coefficients of the energy-savings certificate sheets, from datos/caes/coeficientes.json
// (read once, at first use).
#pragma once

#include <stdexcept>
#include <string_view>

namespace norv::interfazQiv::caes {

// A climate zone outside the degree-hour table; the message carries the zone.
class ErrorZonaClimatica : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

// Degree-hour coefficient G of a building-code climate zone ("A1" … "E4"), compared exactly
// (case and blanks count). Throws ErrorZonaClimatica for any other text ("alpha1" among them).
int coeficienteGgradosHora(std::string_view zonaClimaticaHE1 = "");

// Hours of use a year of a lighting sheet's activity ("Oficinas" …), compared exactly;
// std::out_of_range naming any other text.
int horasUtilizacion(std::string_view actividad);

// Duration in years of a sheet kind by its code (blanks after the code do not count);
// std::out_of_range naming an unknown code.
double duracionFicha(std::string_view codigo);

// Efficiency of the boiler a heat pump replaces.
double rendimientoCalderaSustituida();

}  // namespace norv::interfazQiv::caes
