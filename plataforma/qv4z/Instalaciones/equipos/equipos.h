// Variable-flow auxiliary equipment models: electric power at a load fraction.
// The "...2" models interpolate a table of steps; the others follow a cubic curve.
#pragma once

#include "plataforma/qv4z/valor/falloHost.h"

#include <stdexcept>
#include <vector>

namespace qv4z::Instalaciones::equipos {

class ErrorEquipo : public FalloCalculo {
  public:
    using FalloCalculo::FalloCalculo;
};

// Steps: `fcp` holds load fractions (ascending), `escalonesPotencia` the power
// fraction at each. potFCP(x) interpolates linearly between the steps, holds
// the end values outside them, and multiplies by the nominal power (kW).
// Throws ErrorEquipo when the two lists differ in length, are empty or `fcp`
// is not ascending, or x is not finite.
class EquipoPorEscalones {
  public:
    double potenciaElectricaNominal = 0.0;
    std::vector<double> fcp;
    std::vector<double> escalonesPotencia;
    double potFCP(double x) const;
};

// Curve: P_nom · (c1 + c2·x + c3·x² + c4·x³), never below 0.
class EquipoPorCurva {
  public:
    double potenciaElectricaNominal = 0.0;
    double c1 = 0.0, c2 = 0.0, c3 = 0.0, c4 = 0.0;
    double potFCP(double x) const;
};

class ventiladorCaudalVariable2 : public EquipoPorEscalones {};
class bombaCaudalVariable2 : public EquipoPorEscalones {};
class TorreRefrigeracionVelocidadVariable2 : public EquipoPorEscalones {};
class ventiladorCaudalVariable : public EquipoPorCurva {};
class bombaCaudalVariable : public EquipoPorCurva {};
class TorreRefrigeracionVelocidadVariable : public EquipoPorCurva {};

}  // namespace qv4z::Instalaciones::equipos
