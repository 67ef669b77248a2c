#include "plataforma/miDjangoModel_v122/encodedDict.h"

#include <cmath>

#include "plataforma/miDjangoModel_v122/interno.h"

namespace modelo {

namespace {

nlohmann::ordered_json valorAJson(const qv4z::Valor& v) {
    using T = qv4z::Valor::Tipo;
    switch (v.tipo()) {
        case T::Nada:
            return nullptr;
        case T::Booleano:
            return v.comoBool();
        case T::Entero:
            return v.comoEntero();
        case T::EnteroGrande:
            return nlohmann::ordered_json::parse(v.crudo());
        case T::Real: {
            double x = v.comoFloat();
            if (!std::isfinite(x)) return nullptr;
            return x;
        }
        case T::Texto:
        case T::Bytes:
            return v.comoTexto();
        case T::Lista:
        case T::Tupla: {
            auto a = nlohmann::ordered_json::array();
            for (const auto& x : v.comoLista()) a.push_back(valorAJson(x));
            return a;
        }
        case T::Mapa: {
            auto o = nlohmann::ordered_json::object();
            for (const auto& [k, x] : v.comoMapa()) {
                o[k.esTexto() ? k.comoTexto() : k.str()] = valorAJson(x);
            }
            return o;
        }
        case T::Objeto:
            return v.repr();
    }
    return nullptr;
}

}  // namespace

nlohmann::ordered_json aJson(const Dato& d) {
    if (d.esNone()) return nullptr;
    if (auto r = d.registro()) return r->id();
    if (auto f = d.fecha()) return detalle::textoFecha(*f);
    return valorAJson(d.valor());
}

nlohmann::ordered_json encoded_dict(const Valores& dicc) {
    auto o = nlohmann::ordered_json::object();
    for (const auto& [k, v] : dicc) o[k] = aJson(v);
    return o;
}

nlohmann::ordered_json encoded_dict(const qv4z::Valor& mapa) {
    if (!mapa.esMapa())
        throw ErrorModelo("encoded_dict necesita un mapa, no " + std::string(mapa.nombreTipo()));
    return valorAJson(mapa);
}

}  // namespace modelo
