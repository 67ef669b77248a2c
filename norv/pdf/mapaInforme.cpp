/*
 * Looks values up by key in a JSON map and turns an absent key or a wrong kind into an
 * ErrorMapaInforme. The getters share valor for the lookup and tipoErroneo for the message, while
 * mapa and listaMapas hand out child nodes carrying a longer path. A node holds just a pointer
 * into the JSON, so the document must outlive its nodes and stay unchanged while they are used.
 * The getters do not check UTF-8; comprobarTextosUtf8 does that in a separate pass.
 */
#include "norv/pdf/mapaInforme.h"

#include <cmath>

#include "plataforma/qv4z/valor/utf8.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::pdf {

using json = nlohmann::json;

namespace {

const char* tipo(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "nulo";
        case json::value_t::object:
            return "un mapa";
        case json::value_t::array:
            return "una lista";
        case json::value_t::string:
            return "un texto";
        case json::value_t::boolean:
            return "un valor lógico";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "un número";
        default:
            return "de otro tipo";
    }
}

bool utf8Valido(std::string_view t) {
    // The loop has no step of its own: it relies on leerCodigoUtf8 moving i past each code it
    // reads.
    for (std::size_t i = 0; i < t.size();)
        if (!qv4z::leerCodigoUtf8(t, i)) return false;
    return true;
}

// Goes depth first, one call per nesting level, growing the path on the way: "medidas", then
// "medidas[1]", then "medidas[1].url".
void comprobar(const json& v, const std::string& ruta) {
    if (v.is_string()) {
        if (!utf8Valido(v.get_ref<const std::string&>()))
            throw ErrorMapaInforme("El texto de " + ruta +
                                   " del mapa del informe no es UTF-8 válido");
    } else if (v.is_object()) {
        for (const auto& [k, hijo] : v.items()) {
            // The key is checked before it joins the path, so the message names the parent and
            // never carries the broken bytes.
            if (!utf8Valido(k))
                throw ErrorMapaInforme("Una clave de " + (ruta.empty() ? "la raíz" : ruta) +
                                       " del mapa del informe no es UTF-8 válido");
            comprobar(hijo, ruta.empty() ? k : ruta + "." + k);
        }
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i)
            comprobar(v[i], ruta + "[" + std::to_string(i) + "]");
    }
}

}  // namespace

// Keeps the address of `mapa`, so a temporary must not be passed. The private constructor makes no
// such kind check; mapa and listaMapas do it before calling it.
NodoMapa::NodoMapa(const json& mapa) : j_(&mapa) {
    if (!mapa.is_object())
        throw ErrorMapaInforme(std::string("El mapa del informe debe ser un mapa (es ") +
                               tipo(mapa) + ")");
}

std::string NodoMapa::ruta(std::string_view clave) const {
    return ruta_.empty() ? std::string(clave) : ruta_ + "." + std::string(clave);
}

// A key whose value is null still counts as present.
bool NodoMapa::tiene(std::string_view clave) const {
    return j_->contains(clave);
}

// The reference points into the document itself, not to a copy.
const json& NodoMapa::valor(std::string_view clave) const {
    auto it = j_->find(clave);
    if (it == j_->end())
        throw ErrorMapaInforme("Falta la clave " + ruta(clave) + " en el mapa del informe");
    return *it;
}

// Looks the value up again to name the kind found, so the key must exist; otherwise the
// missing-key error from valor is thrown instead.
void NodoMapa::tipoErroneo(std::string_view clave, const char* esperado) const {
    throw ErrorMapaInforme("La clave " + ruta(clave) + " del mapa del informe debe ser " +
                           esperado + " (es " + tipo(valor(clave)) + ")");
}

NodoMapa NodoMapa::mapa(std::string_view clave) const {
    const json& v = valor(clave);
    if (!v.is_object()) tipoErroneo(clave, "un mapa");
    return NodoMapa(v, ruta(clave));
}

std::vector<NodoMapa> NodoMapa::listaMapas(std::string_view clave) const {
    const json& v = valor(clave);
    if (!v.is_array()) tipoErroneo(clave, "una lista de mapas");
    std::vector<NodoMapa> r;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // This local hides the member of the same name; ruta(clave) still builds on the member.
        std::string ruta_ = ruta(clave) + "[" + std::to_string(i) + "]";
        if (!v[i].is_object())
            throw ErrorMapaInforme("El elemento " + ruta_ + " del mapa del informe debe ser " +
                                   "un mapa (es " + tipo(v[i]) + ")");
        r.push_back(NodoMapa(v[i], ruta_));
    }
    return r;
}

std::string NodoMapa::texto(std::string_view clave) const {
    const json& v = valor(clave);
    if (!v.is_string()) tipoErroneo(clave, "un texto");
    return v.get<std::string>();
}

double NodoMapa::numero(std::string_view clave) const {
    const json& v = valor(clave);
    if (!v.is_number()) tipoErroneo(clave, "un número");
    double x = v.get<double>();
    // A map built in code can hold NaN or infinity, which pass the kind check above.
    if (!std::isfinite(x))
        throw ErrorMapaInforme("La clave " + ruta(clave) +
                               " del mapa del informe no es un número finito");
    return x;
}

std::vector<double> NodoMapa::numeros(std::string_view clave, std::size_t minimo) const {
    const json& v = valor(clave);
    const std::string cuantos = "una lista de al menos " + std::to_string(minimo) + " números";
    // A short list gets the same message as a wrong kind: with minimo 2, [5] is refused. With
    // minimo 0 an empty list is accepted.
    if (!v.is_array() || v.size() < minimo) tipoErroneo(clave, cuantos.c_str());
    std::vector<double> r;
    for (const auto& x : v) {
        if (!x.is_number() || !std::isfinite(x.get<double>())) tipoErroneo(clave, cuantos.c_str());
        r.push_back(x.get<double>());
    }
    return r;
}

std::string NodoMapa::plano(std::string_view clave) const {
    const json& v = valor(clave);
    if (v.is_string()) return v.get<std::string>();
    // Covers signed and unsigned integers. Writing the digits directly avoids the rounding a
    // double would bring above 2^53.
    if (v.is_number_integer()) return v.dump();
    if (v.is_number_float()) return qv4z::textoNumero(numero(clave));
    tipoErroneo(clave, "un texto o un número");
}

std::string NodoMapa::letra(std::string_view clave) const {
    const json& v = valor(clave);
    // Only the kind is forgiven: an absent key still throws in valor.
    return v.is_string() ? v.get<std::string>() : std::string();
}

void comprobarTextosUtf8(const json& mapa) {
    comprobar(mapa, "");
}

}  // namespace norv::pdf
