// Reading numbers that the host keeps as texts (decimal comma or point).
#pragma once

#include <optional>
#include <string_view>

#include "plataforma/qv4z/valor/valor.h"

namespace qv4z {

struct FormaNumero {
    bool comaDecimal = true;  // ',' serves as the decimal separator as well as '.'
    bool noFinitos = false;   // inf, infinity and nan (any case) are read too
};

// An optional sign, digits with at most one decimal separator, an optional
// exponent; blanks around it are ignored and nothing else may follow
// ("12abc" is no number). Thousands separators are not recognised: "1.234,5"
// is refused and "1,234" reads 1.234. A value too large for a double reads as
// infinity and one too small as 0, as the host's own reader does.
std::optional<double> leerNumeroTexto(std::string_view texto, FormaNumero forma = {});

// A host number (booleans too) as it is, or a number text as above; nullopt
// for anything else, and for a non-finite result unless `forma.noFinitos`.
std::optional<double> leerNumero(const Valor& v, FormaNumero forma = {});

}  // namespace qv4z
