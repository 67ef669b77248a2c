// What the opening family's files share: reading numbers the way the record
// reads them, and the error that names the opening.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Hueco;

// A number, or a decimal text with a point (blanks, sign and exponent
// allowed); nothing for "", a decimal comma, none or anything else.
std::optional<double> numeroHueco(const qv4z::Valor& v);
std::optional<double> numeroHueco(const modelo::Dato& d);
// The same, or ErrorModelo naming what was read.
double numeroHuecoObligatorio(const qv4z::Valor& v, std::string_view que);

// "hueco \"<nombre>\"" for messages.
std::string nombreParaMensaje(const Hueco& h);
// An error about the opening: "hueco "V1": <motivo>".
[[noreturn]] void falloHueco(const Hueco& h, const std::string& motivo);

}  // namespace norv::interfazQiv
