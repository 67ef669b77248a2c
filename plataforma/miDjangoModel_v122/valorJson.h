// A JSON value as a host value, the way the record layer reads JSON it stored: null none,
// booleans, integers, floats, texts, arrays lists; an object stays as its JSON text.
#pragma once

#include <nlohmann/json.hpp>

#include "plataforma/qv4z/valor/valor.h"

namespace modelo {

qv4z::Valor valorDesdeJson(const nlohmann::json& j);

}  // namespace modelo
