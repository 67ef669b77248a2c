// Small host calculations: the building's mean internal load and the lamp table.
#pragma once

#include "plataforma/qv4z/valor/falloHost.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace qv4z::Calculos::funcionesCalculo {

// A host calculation given arguments it cannot work with.
class ErrorCalculo : public FalloCalculo {
  public:
    using FalloCalculo::FalloCalculo;
};

struct ArgsCalculoCargasEdificio {
    std::string tipoUso;             // use profile ("Intensidad Media - 12h") or a dwelling type
    double potenciaIluminacion = 0;  // installed lighting power, W
    double area = 0;                 // floor area, m2
};

// Mean internal load, W/m2, averaged over the whole year: occupancy and
// equipment of the profile's intensity (2.0 / 6.0 / 10.0 W/m2) plus the
// lighting density, both times the share of hours in use (8h 0.29, 12h 0.4,
// 16h 0.52, 24h 0.76). Dwellings: 1.51 W/m2 plus lighting over 24 h.
// ErrorCalculo for an area that is not positive or a profile without intensity or hours.
double calculoCargasEdificio(const ArgsCalculoCargasEdificio& a);

// Lamp kind -> (lamp efficacy lm/W, gear and luminaire factor); the product is lm/W delivered.
const std::map<std::string, std::pair<double, double>>& diccLuminarias();

}  // namespace qv4z::Calculos::funcionesCalculo
