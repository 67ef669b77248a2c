// JSON summaries of records: encoded_dict turns a map of values into the JSON
// object that the summaries return and then extend.
#pragma once

#include <nlohmann/json.hpp>

#include "plataforma/miDjangoModel_v122/models.h"

namespace modelo {

// Keys kept in the given order. Texts become UTF-8 (8-bit host texts decoded
// from cp1252), numbers stay numbers (non-finite ones become null), lists and
// tuples arrays, maps objects, records their id, dates "dd/mm/yyyy", host
// objects their repr.
nlohmann::ordered_json encoded_dict(const Valores& dicc);
nlohmann::ordered_json encoded_dict(const qv4z::Valor& mapa);
nlohmann::ordered_json aJson(const Dato& d);

}  // namespace modelo
