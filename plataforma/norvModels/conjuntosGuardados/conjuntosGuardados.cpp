/*
 * Reads the stored text of the measure sets into plain records and writes such records back as
 * JSON, and also builds and recognises the names of catalogue measures. Reading runs in two
 * stages: LectorOrdenado turns the parser's events into an ordered tree, then
 * leerConjuntosGuardados checks that tree set by set, handing each measure to leerMedida.
 * Malformed content does not escape as a JSON exception: it becomes a notice in the result's
 * avisos, and whatever could still be read is kept. The functions share no mutable state; reader
 * and writer are tied together by the JSON keys, and the two name functions by the separator and
 * the thickness suffix.
 */
#include "plataforma/norvModels/conjuntosGuardados/conjuntosGuardados.h"
#include "plataforma/qv4z/motivos/motivos.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace norvModels {

namespace {

using json = nlohmann::ordered_json;

// nombreMedidaCatalogo writes this and nombreLlevaCodigo searches for it, so a name made with
// another spelling would no longer be matched to its code.
constexpr std::string_view kSeparadorCodigo = " - CODIGO ";

// An ordered object looks each key up along all those before it, and a measure's elements are
// an object of every element it covers, tens of thousands on a large building: the text is read
// and written with an index of each object's keys, in time linear in them. A key given twice
// keeps its first place and its last value, as the JSON reader's own tree does.
using Pares = json::object_t::Container;

// A SAX handler for json::sax_parse. abiertos_ is the stack of containers not yet closed,
// innermost last; poner stores each value in the top one, and returning true lets the parser go
// on.
class LectorOrdenado {
  public:
    explicit LectorOrdenado(json& raiz) : raiz_(raiz) {}

    bool null() { return poner(nullptr); }
    bool boolean(bool v) { return poner(v); }
    bool number_integer(json::number_integer_t v) { return poner(v); }
    bool number_unsigned(json::number_unsigned_t v) { return poner(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return poner(v); }
    bool string(json::string_t& v) { return poner(std::move(v)); }
    bool binary(json::binary_t& v) { return poner(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return abrir(json::object()); }
    bool key(json::string_t& k) {
        Abierto& o = abiertos_.back();
        Pares& pares = o.valor->get_ref<json::object_t&>();
        // The index takes its own copy of the key before k is moved into the object. For
        // {"a":1,"b":2,"a":3} the second "a" finds position 0, so the result is a=3, b=2.
        const auto [it, nueva] = o.indice.emplace(k, pares.size());
        if (nueva) pares.emplace_back(std::move(k), nullptr);
        o.destino = &pares[it->second].second;
        return true;
    }
    bool end_object() { return cerrar(); }
    bool start_array(std::size_t) { return abrir(json::array()); }
    bool end_array() { return cerrar(); }
    // Throwing here turns the parser's error report into an exception that leaves sax_parse; as a
    // template it keeps the concrete type, which the caller catches through json::exception.
    template <class Excepcion>
    bool parse_error(std::size_t, const std::string&, const Excepcion& e) {
        throw e;
    }

  private:
    struct Abierto {
        json* valor;
        // Positions, not pointers, because the vector of pairs moves its contents when it grows.
        // It stays empty for a list.
        std::unordered_map<std::string, std::size_t> indice;  // an object's keys
        json* destino;                                        // where its next value goes
    };

    // The value into the open object or list, or as the root; ultimo_ is where it went.
    bool poner(json v) {
        if (abiertos_.empty()) {
            raiz_ = std::move(v);
            ultimo_ = &raiz_;
        } else if (Abierto& a = abiertos_.back(); a.valor->is_array()) {
            a.valor->push_back(std::move(v));
            ultimo_ = &a.valor->back();
        } else {
            *a.destino = std::move(v);
            ultimo_ = a.destino;
        }
        return true;
    }

    // An object or a list placed as any value, open for what comes until its end.
    bool abrir(json v) {
        poner(std::move(v));
        // The stored pointer stays valid while the container is open: its parent receives nothing
        // more until cerrar pops this entry, so the parent's vector cannot reallocate.
        abiertos_.push_back({ultimo_, {}, nullptr});
        return true;
    }
    bool cerrar() {
        abiertos_.pop_back();
        return true;
    }

    json& raiz_;
    // Good only until the next insertion; abrir reads it straight after poner.
    json* ultimo_ = nullptr;
    std::vector<Abierto> abiertos_;
};

// An object of each of `claves` to "", in their order, each once.
json objetoDeClaves(const std::vector<std::string>& claves) {
    json o = json::object();
    Pares& pares = o.get_ref<json::object_t&>();
    pares.reserve(claves.size());
    // The views point into `claves`, which outlives them and is not changed here.
    std::unordered_set<std::string_view> vistas;
    vistas.reserve(claves.size());
    for (const auto& c : claves)
        if (vistas.insert(c).second) pares.emplace_back(c, "");
    return o;
}

// "del conjunto «X»" / "de la medida N («Y») del conjunto «X»", for the notices.
std::string deConjunto(const std::string& c) {
    return "del conjunto «" + c + "»";
}

const char* tipoJson(const json& v) {
    return v.type_name();
}

// The member `clave` of `o` when it has the wanted type; else a notice and nullptr.
template <class Es>
const json* miembro(const json& o, const char* clave, const char* tipo, Es&& es,
                    const std::string& de, std::vector<std::string>& avisos) {
    // A successful result points into `o`, so it must not be used after `o` is changed or
    // destroyed.
    const auto it = o.find(clave);
    if (it == o.end()) {
        avisos.push_back("Falta \"" + std::string(clave) + "\" " + de);
        return nullptr;
    }
    if (!es(*it)) {
        avisos.push_back("\"" + std::string(clave) + "\" " + de + " no es " + tipo + " (es " +
                         tipoJson(*it) + ")");
        return nullptr;
    }
    return &*it;
}

// On false, `r` may be partly filled and must be discarded. `de` starts with the measure's
// position, as in "2 del conjunto «X»".
bool leerMedida(const json& m, const std::string& de, MedidaGuardada& r,
                std::vector<std::string>& avisos) {
    if (!m.is_object()) {
        avisos.push_back("La medida " + de + " no es un objeto (es " + tipoJson(m) + ")");
        return false;
    }
    auto esTexto = [](const json& v) { return v.is_string(); };
    const json* nombre = miembro(m, "nombre", "un texto", esTexto, "de la medida " + de, avisos);
    if (!nombre) return false;
    r.nombre = nombre->get<std::string>();
    // Cuts the position off up to the first space, now that the name is known: "2 del conjunto
    // «X»" gives "de la medida «Y» del conjunto «X»".
    const std::string deEsta = "de la medida «" + r.nombre + "» " + de.substr(de.find(' ') + 1);
    const json* solucion = miembro(m, "solucion", "un texto", esTexto, deEsta, avisos);
    const json* elementos = miembro(
        m, "diccElementos", "un objeto", [](const json& v) { return v.is_object(); }, deEsta,
        avisos);
    const json* espesor = miembro(
        m, "espesor", "un número", [](const json& v) { return v.is_number(); }, deEsta, avisos);
    // Tested only after all three lookups, so that one reading reports each missing or mistyped
    // member.
    if (!solucion || !elementos || !espesor) return false;
    r.solucion = solucion->get<std::string>();
    r.espesor = espesor->get<double>();
    if (!std::isfinite(r.espesor) || r.espesor < 0) {
        avisos.push_back("\"espesor\" " + deEsta + " es negativo");
        return false;
    }
    // Only the keys matter; their values are ignored, and the writer puts "" in their place.
    for (const auto& [clave, valor] : elementos->items()) r.elementos.push_back(clave);
    return true;
}

}  // namespace

LecturaConjuntos leerConjuntosGuardados(std::string_view texto) {
    LecturaConjuntos r;
    json raiz;
    try {
        LectorOrdenado lector(raiz);
        json::sax_parse(texto, &lector);
    } catch (const json::exception& e) {
        r.avisos.push_back("El texto de los conjuntos guardados no es JSON: " +
                           qv4z::motivos::errorJsonDelTexto(texto, e));
        return r;
    }
    if (!raiz.is_object()) {
        r.avisos.push_back(std::string("El texto de los conjuntos guardados no es un objeto (es ") +
                           tipoJson(raiz) + ")");
        return r;
    }
    for (const auto& [nombre, valor] : raiz.items()) {
        const std::string de = deConjunto(nombre);
        if (!valor.is_object()) {
            r.avisos.push_back("El conjunto «" + nombre + "» no es un objeto (es " +
                               tipoJson(valor) + ")");
            // A bad set is skipped with its notice, and the remaining sets are still read.
            continue;
        }
        const json* esNorv = miembro(
            valor, "esNorv", "un valor lógico", [](const json& v) { return v.is_boolean(); }, de,
            r.avisos);
        const json* medidas = miembro(
            valor, "medidas", "una lista", [](const json& v) { return v.is_array(); }, de,
            r.avisos);
        if (!esNorv || !medidas) continue;
        ConjuntoGuardado c{nombre, esNorv->get<bool>(), {}};
        for (std::size_t i = 0; i < medidas->size(); ++i) {
            MedidaGuardada m;
            // A refused measure is left out but its set stays, even with no measures left.
            // Positions count from 1 in the stored list, refused ones included.
            if (leerMedida((*medidas)[i], std::to_string(i + 1) + " " + de, m, r.avisos))
                c.medidas.push_back(std::move(m));
        }
        r.conjuntos.push_back(std::move(c));
    }
    return r;
}

// True when some set holds two measures of the same name; the same name in two different sets does
// not count.
bool guardaMedidasDeUnNombre(const std::vector<ConjuntoGuardado>& conjuntos) {
    for (const auto& c : conjuntos) {
        std::set<std::string_view> nombres;
        for (const auto& m : c.medidas)
            if (!nombres.insert(m.nombre).second) return true;
    }
    return false;
}

std::string escribirConjuntosGuardados(const std::vector<ConjuntoGuardado>& conjuntos) {
    json raiz = json::object();
    for (const auto& c : conjuntos) {
        json medidas = json::array();
        for (const auto& m : c.medidas) {
            medidas.push_back({{"nombre", m.nombre},
                               {"solucion", m.solucion},
                               {"diccElementos", objetoDeClaves(m.elementos)},
                               {"espesor", m.espesor}});
        }
        // Two sets of one name share a single entry: the later one's content in the earlier one's
        // place.
        raiz[c.nombre] = {{"esNorv", c.esNorv}, {"medidas", std::move(medidas)}};
    }
    // One line, with accented letters left as they are; invalid UTF-8 is replaced instead of
    // making dump throw.
    return raiz.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string nombreMedidaCatalogo(std::string_view solucion, std::string_view codigo, bool editable,
                                 double espesorMm) {
    std::string r = std::string(solucion) + std::string(kSeparadorCodigo) + std::string(codigo);
    if (!editable) return r;
    char b[64];
    // Three decimals are printed always, so trimming zeros stops at the point and cannot eat those
    // of the whole part: 100 gives "100.000", then "100"; 62.5 gives "62,5".
    std::snprintf(b, sizeof b, "%.3f", std::round(espesorMm * 1e3) / 1e3);
    std::string cifra = b;
    while (cifra.back() == '0') cifra.pop_back();
    if (cifra.back() == '.') cifra.pop_back();
    std::replace(cifra.begin(), cifra.end(), '.', ',');
    return r + " (" + cifra + " mm)";
}

bool nombreLlevaCodigo(std::string_view nombre, std::string_view codigo) {
    // The last separator counts, so a solution whose own text contains it still works.
    const auto p = nombre.rfind(kSeparadorCodigo);
    if (p == std::string_view::npos) return false;
    auto resto = nombre.substr(p + kSeparadorCodigo.size());
    // A prefix match alone is not enough: for code "12", a name ending in "123" leaves "3" and is
    // refused below.
    if (!resto.starts_with(codigo)) return false;
    resto.remove_prefix(codigo.size());
    // "" or " (<cifra> mm)", as nombreMedidaCatalogo writes it.
    if (resto.empty()) return true;
    if (!resto.starts_with(" (") || !resto.ends_with(" mm)")) return false;
    // The 6 is the length of " (" plus " mm)". The two cannot overlap, so the subtraction never
    // goes below zero: " (62,5 mm)" has 10 characters and yields "62,5".
    const auto cifra = resto.substr(2, resto.size() - 6);
    return !cifra.empty() && cifra.find_first_not_of("0123456789,") == std::string_view::npos;
}

}  // namespace norvModels
