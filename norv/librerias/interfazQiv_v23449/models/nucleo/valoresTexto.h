// Reading decimal number texts of the host's pages.
#pragma once

#include <optional>
#include <string_view>

#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

// A decimal number with a point (optional sign, digits with at most one
// point, optional exponent), blanks around it ignored; with
// `admitirNoFinitos` also inf, infinity and nan in any case. nullopt otherwise.
std::optional<double> leerDecimal(std::string_view texto, bool admitirNoFinitos = false);

// Gives `nuevo`, what an export writes where the host gave `leido`, the host's own form of each
// text that says the same (equal texts, 8-bit or Unicode, or number texts of one value: "4" for
// "4.0"), position by position through the lists both hold and key by key through their maps
// and host objects (an opening's attributes), so a project saved unchanged is the file that was
// read. Only equal values are replaced: a list `nuevo` shares stays as it reads, and one that
// holds what the host's held, kinds and all, is replaced by the host's own (so a list the host
// held at two places is one list again).
void conFormaLeida(qv4z::Valor& nuevo, const qv4z::Valor& leido);

}  // namespace norv::interfazQiv
