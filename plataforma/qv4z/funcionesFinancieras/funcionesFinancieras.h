// Financial routines of the host's economic analysis: the cash flows of a
// package of measures and their internal rate of return.
#pragma once

#include "plataforma/qv4z/valor/falloHost.h"

#include <stdexcept>
#include <vector>

namespace qv4z::funcionesFinancieras {

// Inputs that cannot make a cash flow (lists of different lengths, a life
// that is not a positive number, a value that is not finite).
class ErrorDatosFinancieros : public FalloCalculo {
  public:
    using FalloCalculo::FalloCalculo;
};

// The cash flows have no internal rate of return (no sign change of the
// present value between -99 % and 1000 %). The caller turns it into "no value".
class SinTasaInterna : public FalloCalculo {
  public:
    using FalloCalculo::FalloCalculo;
};

// Yearly cash flows, index 0 = today, over the longest useful life N:
//   year 0: -sum(I)
//   year t: S*(1+e)^(t-1) - M, minus I_i when measure i is replaced in year t (< N)
//   year N: plus the residual value of each measure, I_i * (life left) / L_i.
// Lives are whole years (rounded to the nearest year; at least 1). Empty
// lists give no flow at all.
std::vector<double> flujosDeCaja(const std::vector<double>& inversiones,
                                 const std::vector<double>& vidasUtiles, double mantenimientoAnual,
                                 double ahorroAnual, double tasaIncrementoPrecioEnergia);

// Present value of the flows at the yearly rate r (> -1).
double valorActual(const std::vector<double>& flujos, double r);

// Keyword arguments of tir(); rates and costs as the host passes them
// (rates per unit, money per year).
struct ArgsTir {
    std::vector<double> arrayInversionInicial;
    double ahorroEconomicoAnual = 0.0;
    double tasaIncrementoPrecioEnergia = 0.0;
    std::vector<double> arrayCostesMantenimientoAnual;
    std::vector<double> arrayVidaUtil;
};

// Internal rate of return (per unit): the rate at which the present value of
// the flows is zero. Throws SinTasaInterna when there is none (for example a
// saving that does not exceed the maintenance, or empty lists), and
// ErrorDatosFinancieros for unusable inputs.
double tir(const ArgsTir& a);

}  // namespace qv4z::funcionesFinancieras
