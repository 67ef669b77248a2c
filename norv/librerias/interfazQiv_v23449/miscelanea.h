// Shared functions of the retrofit and measure modules.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

// Useful life, investment and maintenance cost of a measure, each none when the
// host's text is no number.
using DatosEconomicosMedida = std::array<std::optional<double>, 3>;

// A cost of the host's measure-cost table as the host's float() reads it: a number, or a text
// with a decimal point ("25,5" is none); inf and nan too.
std::optional<double> numeroCoste(const qv4z::Valor& v);

// Items 3, 4 and 5 (numeroCoste) of the first row of the host's measure-cost table that
// belongs to the measure: item 0 equal to `nombreMedida` and item 1 to
// `nombreConjunto`; for a whole-building measure, item 1 equal to
// `nombreMedida`. Three nones without such a row. qv4z::ErrorValor for a row
// without items 0 and 1, or a chosen row without items 3 to 5.
DatosEconomicosMedida getDatosEconomicosMedidas(
    const qv4z::Valor& datosEconomicosMMQiv = qv4z::Valor::lista(),
    const qv4z::Valor& nombreMedida = qv4z::Valor(""),
    const qv4z::Valor& nombreConjunto = qv4z::Valor(""),
    bool esMedidaMejoraEdificioCompleto = false);

// Yes/no results under their names (a sub-check's, an element's); one name may
// stand more than once and every entry counts.
using ArgumentosBoolean = std::vector<std::pair<std::string, qv4z::Valor>>;

// The results folded into one: none when no value is true or false (none at
// all included); false when any value is false; true otherwise. Values compare
// as numbers do, so 0 and 0.0 count as false and 1 and 1.0 as true; none and
// any other value ("faltanDatos") are left out.
std::optional<bool> comprobacionArgumentosBoolean(const ArgumentosBoolean& argumentos);

}  // namespace norv::interfazQiv
