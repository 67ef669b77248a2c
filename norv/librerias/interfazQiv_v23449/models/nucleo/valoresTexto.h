// Reading decimal number texts of the host's pages.
#pragma once

#include <optional>
#include <string_view>

namespace norv::interfazQiv {

// A decimal number with a point (optional sign, digits with at most one
// point, optional exponent), blanks around it ignored; with
// `admitirNoFinitos` also inf, infinity and nan in any case. nullopt otherwise.
std::optional<double> leerDecimal(std::string_view texto, bool admitirNoFinitos = false);

}  // namespace norv::interfazQiv
