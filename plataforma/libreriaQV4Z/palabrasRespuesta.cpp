#include <map>

#include <nlohmann/json.hpp>

#include "plataforma/libreriaQV4Z/https.h"
#include "plataforma/qv4z/valor/utf8.h"

namespace libreriaQV4Z::https {

namespace {

bool esBlancoDeRespuesta(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0xA0;
}

// The words as they come, blanks folded, up to one character past the bound (so that a cut is
// known); a control character marks the body as no text.
class PalabrasDeRespuesta {
  public:
    explicit PalabrasDeRespuesta(std::size_t maximo) : maximo_(maximo) {}
    void separar() { separado_ = true; }
    void anadir(char32_t c) {
        if (esBlancoDeRespuesta(c)) return separar();
        if (c < 0x20 || c == 0x7F) {
            binario_ = true;
            return;
        }
        if (separado_ && caracteres_ > 0) {
            texto_ += ' ';
            ++caracteres_;
        }
        separado_ = false;
        qv4z::escribirCodigoUtf8(texto_, c);
        ++caracteres_;
    }
    bool acabado() const { return binario_ || caracteres_ > maximo_; }
    std::string resultado() const {
        if (binario_) return {};
        if (caracteres_ <= maximo_) return texto_;
        // Where the character past the bound starts; the last blank before it ends the last
        // whole word, unless that leaves less than half the words.
        std::size_t corte = 0;
        for (std::size_t n = 0; n < maximo_; ++n) do
                ++corte;
            while ((static_cast<unsigned char>(texto_[corte]) & 0xC0) == 0x80);
        if (texto_[corte] != ' ') {
            const auto blanco = texto_.rfind(' ', corte);
            if (blanco != std::string::npos && blanco >= corte / 2) corte = blanco;
        }
        return texto_.substr(0, corte) + "...";
    }

  private:
    std::size_t maximo_, caracteres_ = 0;
    bool separado_ = false, binario_ = false;
    std::string texto_;
};

// The character of the entity at t[i] == '&', and i moved past it; nothing, i as it was, when
// no entity starts there.
std::optional<char32_t> entidadDeRespuesta(std::string_view t, std::size_t& i) {
    const auto fin = t.find(';', i);
    if (fin == std::string_view::npos || fin - i > 10) return std::nullopt;
    const std::string_view n = t.substr(i + 1, fin - i - 1);
    if (n.size() >= 2 && n[0] == '#') {
        const bool hex = n[1] == 'x' || n[1] == 'X';
        const std::string_view d = n.substr(hex ? 2 : 1);
        if (d.empty() || d.size() > 7) return std::nullopt;
        char32_t cp = 0;
        for (char c : d) {
            int v = -1;
            if (c >= '0' && c <= '9') v = c - '0';
            if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
            if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
            if (v < 0) return std::nullopt;
            cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(v);
        }
        i = fin + 1;
        return cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? 0xFFFD : cp;
    }
    // Those of markup, and the ones a Spanish error page is likely to hold.
    static const std::map<std::string_view, char32_t> nombres{
        {"amp", '&'},     {"lt", '<'},       {"gt", '>'},       {"quot", '"'},
        {"apos", '\''},   {"nbsp", 0xA0},    {"aacute", 0xE1},  {"eacute", 0xE9},
        {"iacute", 0xED}, {"oacute", 0xF3},  {"uacute", 0xFA},  {"ntilde", 0xF1},
        {"uuml", 0xFC},   {"Aacute", 0xC1},  {"Eacute", 0xC9},  {"Iacute", 0xCD},
        {"Oacute", 0xD3}, {"Uacute", 0xDA},  {"Ntilde", 0xD1},  {"Uuml", 0xDC},
        {"iquest", 0xBF}, {"iexcl", 0xA1},   {"ccedil", 0xE7},  {"laquo", 0xAB},
        {"raquo", 0xBB},  {"ndash", 0x2013}, {"mdash", 0x2014}, {"hellip", 0x2026},
        {"copy", 0xA9},   {"reg", 0xAE},     {"euro", 0x20AC},  {"middot", 0xB7},
        {"ordm", 0xBA},   {"ordf", 0xAA},    {"deg", 0xB0}};
    const auto e = nombres.find(n);
    if (e == nombres.end()) return std::nullopt;
    i = fin + 1;
    return e->second;
}

bool letraAscii(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string enMinusculas(std::string_view t) {
    std::string r(t);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Where "</nombre" starts in t from `desde`, in any case; npos when nowhere.
std::size_t buscarEtiquetaDeCierre(std::string_view t, std::size_t desde,
                                   const std::string& nombre) {
    for (auto i = t.find("</", desde); i != std::string_view::npos; i = t.find("</", i + 2))
        if (enMinusculas(t.substr(i + 2, nombre.size())) == nombre) return i;
    return std::string_view::npos;
}

// Where the tag that starts at t[i] == '<' ends (past its '>'), quoted attribute values kept
// whole; the text's end for a tag never closed.
std::size_t finDeEtiqueta(std::string_view t, std::size_t i) {
    char comilla = 0;
    for (++i; i < t.size(); ++i) {
        if (comilla) {
            if (t[i] == comilla) comilla = 0;
        } else if (t[i] == '"' || t[i] == '\'') {
            comilla = t[i];
        } else if (t[i] == '>') {
            return i + 1;
        }
    }
    return t.size();
}

// Tags within a line of text: no word break at them.
bool etiquetaEnLinea(const std::string& nombre) {
    static const char* const enLinea[] = {"a",    "abbr",  "b",      "code", "em",  "font", "i",
                                          "span", "small", "strong", "sub",  "sup", "u"};
    for (const char* n : enLinea)
        if (nombre == n) return true;
    return false;
}

// What a JSON value an answer holds says, appended to `r`: a text as it is, a list's items one
// after another, an object's first key of those that carry a reason with any words under it;
// nothing for a figure or a truth value, or past a few levels down.
void anadirPalabrasJson(const nlohmann::json& v, std::string& r, int nivel = 0) {
    if (nivel > 4) return;
    if (v.is_string()) {
        const auto& t = v.get_ref<const std::string&>();
        if (t.find_first_not_of(" \t\r\n") == std::string::npos) return;
        if (!r.empty()) r += "; ";
        r += t;
    } else if (v.is_array()) {
        for (const auto& e : v) anadirPalabrasJson(e, r, nivel + 1);
    } else if (v.is_object()) {
        for (const char* clave : {"error_description", "error", "detail", "message", "msg"}) {
            const auto e = v.find(clave);
            if (e == v.end()) continue;
            const std::size_t antes = r.size();
            anadirPalabrasJson(*e, r, nivel + 1);
            if (r.size() != antes) return;
        }
    }
}

// `t` with each byte that starts no UTF-8 character as U+FFFD.
std::string utf8Reparado(std::string_view t) {
    std::string r;
    r.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t antes = i;
        const auto cp = qv4z::leerCodigoUtf8(t, i);
        if (!cp) i = antes + 1;
        qv4z::escribirCodigoUtf8(r, cp.value_or(0xFFFD));
    }
    return r;
}

}  // namespace

std::string palabrasDeJson(const nlohmann::json& j, std::size_t maximo) {
    std::string palabras;
    anadirPalabrasJson(j, palabras);
    return palabrasDeRespuesta(palabras, maximo);
}

std::string palabrasDeRespuesta(std::string_view t, std::size_t maximo) {
    // A JSON answer is not shown as a document: its reason's words, or none. Read as a JSON
    // reader of the other roads reads one: a byte-order mark first, a bare text, bytes that are
    // no UTF-8 (each read as U+FFFD).
    const std::string_view sinMarca = t.starts_with("\xEF\xBB\xBF") ? t.substr(3) : t;
    if (const auto primero = sinMarca.find_first_not_of(" \t\r\n");
        primero != std::string_view::npos &&
        (sinMarca[primero] == '{' || sinMarca[primero] == '[' || sinMarca[primero] == '"')) {
        auto j = nlohmann::json::parse(sinMarca, nullptr, false);
        if (j.is_discarded()) j = nlohmann::json::parse(utf8Reparado(sinMarca), nullptr, false);
        if (!j.is_discarded()) return palabrasDeJson(j, maximo);
    }
    PalabrasDeRespuesta palabras(maximo);
    std::size_t i = t.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    const auto primero = t.find_first_not_of(" \t\r\n\f", i);
    const bool marcado = primero != std::string_view::npos && t[primero] == '<';
    while (i < t.size() && !palabras.acabado()) {
        const char c = t[i];
        if (marcado && c == '<' && t.substr(i).starts_with("<!--")) {
            const auto fin = t.find("-->", i + 4);
            i = fin == std::string_view::npos ? t.size() : fin + 3;
            continue;
        }
        if (marcado && c == '<' && i + 1 < t.size() &&
            (letraAscii(t[i + 1]) || t[i + 1] == '/' || t[i + 1] == '!' || t[i + 1] == '?')) {
            const std::size_t fin = finDeEtiqueta(t, i);
            std::size_t n = i + (t[i + 1] == '/' ? 2 : 1);
            const std::size_t inicioNombre = n;
            while (n < fin && (letraAscii(t[n]) || (t[n] >= '0' && t[n] <= '9'))) ++n;
            const std::string nombre = enMinusculas(t.substr(inicioNombre, n - inicioNombre));
            i = fin;
            const bool cerrada = t[inicioNombre - 1] == '/' || t.substr(0, fin).ends_with("/>");
            if (!cerrada && (nombre == "script" || nombre == "style")) {
                // Their content is code, not words: up to their closing tag.
                const auto cierre = buscarEtiquetaDeCierre(t, i, nombre);
                i = cierre == std::string_view::npos ? t.size() : finDeEtiqueta(t, cierre);
            }
            if (!etiquetaEnLinea(nombre)) palabras.separar();
            continue;
        }
        if (marcado && c == '&') {
            if (const auto e = entidadDeRespuesta(t, i)) {
                palabras.anadir(*e);
                continue;
            }
        }
        const std::size_t antes = i;
        const auto cp = qv4z::leerCodigoUtf8(t, i);
        if (!cp) i = antes + 1;
        palabras.anadir(cp.value_or(0xFFFD));
    }
    return palabras.resultado();
}

std::string conPalabrasDeRespuesta(std::string motivo, std::string_view cuerpo, std::string vacia) {
    if (cuerpo.find_first_not_of(" \t\r\n") == std::string_view::npos) return vacia;
    const std::string palabras = palabrasDeRespuesta(cuerpo);
    return palabras.empty() ? motivo : motivo + " (detalle: " + palabras + ")";
}

}  // namespace libreriaQV4Z::https
