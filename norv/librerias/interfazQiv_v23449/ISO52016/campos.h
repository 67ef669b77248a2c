// Reading the "fields" map of one table entry: each read names its key when
// the key is missing or its value is of the wrong kind.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "norv/librerias/interfazQiv_v23449/ISO52016/errores.h"

namespace norv::interfazQiv::ISO52016 {

using Id = long long;

class Campos {
  public:
    explicit Campos(const nlohmann::json& fields);
    const nlohmann::json& valor(const char* clave) const;  // any value, null included
    double numero(const char* clave) const;
    int entero(const char* clave) const;
    bool bandera(const char* clave) const;  // a boolean or a number
    std::string texto(const char* clave) const;
    Id id(const char* clave) const;

  private:
    const nlohmann::json& f_;
};

// An identifier ("pk" or a reference): a whole number.
Id leerId(const nlohmann::json& v, const char* clave);

}  // namespace norv::interfazQiv::ISO52016
