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

// A figure as the host reads it (qv4z::cifraDelAnfitrion: a decimal comma or point); nothing
// for "", none or anything else.
std::optional<double> numeroHueco(const qv4z::Valor& v);
std::optional<double> numeroHueco(const modelo::Dato& d);
// The same, or qv4z::CifraIlegible naming it as `figura` ("el porcentaje de marco del hueco
// «V1»").
double numeroHuecoObligatorio(const qv4z::Valor& v, std::string_view figura);

// "hueco \"<nombre>\"" for messages.
std::string nombreParaMensaje(const Hueco& h);
// `figura` of the opening for a refused figure: "<figura> del hueco «<nombre>»".
std::string figuraDelHueco(const Hueco& h, std::string_view figura);
// An error about the opening: "hueco "V1": <motivo>".
[[noreturn]] void falloHueco(const Hueco& h, const std::string& motivo);

}  // namespace norv::interfazQiv
