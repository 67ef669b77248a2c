// Total solar energy transmittance of a glazing with a solar protection device,
// by the simplified method of EN 13363-1. Nothing is clamped or rounded.
#pragma once

#include <stdexcept>

namespace norv::interfazQiv::EN13363 {

// Ug 0 has no conductance: the glazing's U must always be given.
struct ErrorSombreador : std::domain_error {
    using std::domain_error::domain_error;
};

// Ug: U of the glazing (W/m²K); g: its total solar energy transmittance;
// T_eB, R_eB: solar transmittance and reflectance of the device.
double dispositivoProteccionSolarExterior(double Ug = 0.0, double g = 0.0, double T_eB = 0.0,
                                          double R_eB = 0.1);
double dispositivoProteccionSolarInterior(double Ug = 0.0, double g = 0.0, double T_eB = 0.0,
                                          double R_eB = 0.1);
// Inside device of slats tilted at 45°: T_eB and R_eB corrected first.
double dispositivoProteccionSolarInteriorLamas45(double Ug = 0.0, double g = 0.0, double T_eB = 0.0,
                                                 double R_eB = 0.1);

}  // namespace norv::interfazQiv::EN13363
