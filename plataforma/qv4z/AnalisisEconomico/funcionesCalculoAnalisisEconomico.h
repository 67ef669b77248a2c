// Yearly energy cost of a building from its final energy by fuel.
#pragma once

#include "plataforma/qv4z/valor/combustiblesHost.h"

#include "plataforma/qv4z/valor/falloHost.h"

#include "plataforma/qv4z/valor/valor.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace qv4z::AnalisisEconomico::funcionesCalculoAnalisisEconomico {

// The eight host fuel names, the keys of both maps.
using qv4z::combustiblesHost;

// A consumption or price the routine cannot use (unknown fuel, a price
// missing for a fuel that is consumed, a value that is not a number).
class ErrorCosteEnergetico : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

struct ArgsPrecioCombustible {
    Valor diccConsumoCombustible;   // host fuel name -> kWh/(m²·year)
    Valor diccPreciosCombustibles;  // host fuel name -> €/kWh
    double area = 0.0;              // floor area, m²
};

// Σ consumption × price × area over the fuels of the consumption map, in
// €/year. Keys match as texts, whether 8-bit or Unicode. A fuel with zero
// consumption needs no price; an empty consumption map costs 0.
double calculoPrecioCombustibleConsumido(const ArgsPrecioCombustible& a);

}  // namespace qv4z::AnalisisEconomico::funcionesCalculoAnalisisEconomico
