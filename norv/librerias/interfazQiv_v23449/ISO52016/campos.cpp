#include "norv/librerias/interfazQiv_v23449/ISO52016/campos.h"

#include <cmath>

namespace norv::interfazQiv::ISO52016 {

Campos::Campos(const nlohmann::json& fields) : f_(fields) {
    if (!f_.is_object()) throw ErrorCampo("fields", "no es un mapa");
}

const nlohmann::json& Campos::valor(const char* clave) const {
    auto it = f_.find(clave);
    if (it == f_.end()) throw ErrorCampo(clave, "falta");
    return *it;
}

double Campos::numero(const char* clave) const {
    const auto& v = valor(clave);
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        throw ErrorCampo(clave, "no es un número: " + v.dump());
    return v.get<double>();
}

int Campos::entero(const char* clave) const {
    const auto& v = valor(clave);
    if (!v.is_number_integer()) throw ErrorCampo(clave, "no es un número entero: " + v.dump());
    return v.get<int>();
}

bool Campos::bandera(const char* clave) const {
    const auto& v = valor(clave);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    throw ErrorCampo(clave, "no es un valor de verdad: " + v.dump());
}

std::string Campos::texto(const char* clave) const {
    const auto& v = valor(clave);
    if (!v.is_string()) throw ErrorCampo(clave, "no es un texto: " + v.dump());
    return v.get<std::string>();
}

Id Campos::id(const char* clave) const {
    return leerId(valor(clave), clave);
}

Id leerId(const nlohmann::json& v, const char* clave) {
    if (!v.is_number_integer()) throw ErrorCampo(clave, "no es un identificador: " + v.dump());
    return v.get<Id>();
}

}  // namespace norv::interfazQiv::ISO52016
