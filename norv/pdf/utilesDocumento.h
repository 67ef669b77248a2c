// Small helpers of the improvement-measures report: Spanish number text and
// the lookups its tables and pictures use.
#pragma once

#include <string>

namespace norv::pdf {

// A number as Spanish text: "." between thousands, "," before the decimals,
// exactly `numeroDecimales` decimals (halves to even on the exact value).
// A result whose digits are all zero has no sign ("-0.04" -> "0,0").
// Throws std::invalid_argument for infinity, NaN or negative decimals.
std::string formateaNumero(double numero, int numeroDecimales = 1);

}  // namespace norv::pdf
