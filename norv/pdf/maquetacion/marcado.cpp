/*
 * Turns paragraph markup into styled runs in successive passes: utf8Valido repairs the bytes,
 * trocear cuts the text into pieces, and analizarMarcado pairs the tags, lays their styles over
 * the text and finally collapses white space. Bad markup is answered with a length of 0 rather
 * than an exception, and its characters then fall through as plain text. Because tags are checked
 * while the text is cut, a tag that reaches the styling step has a known name and accepted
 * attributes. The passes must keep this order, since each relies on what the one before
 * guarantees.
 */
#include "norv/pdf/maquetacion/marcado.h"

#include "plataforma/qv4z/valor/utf8.h"

#include <cctype>
#include <cstdint>
#include <map>

namespace norv::pdf::maquetacion {

namespace {

enum class Tipo { Texto, Abre, Cierra, Salto };

// For tags, nombre is in lower case and atributos holds decoded values. valida starts true and is
// cleared only by the pairing step in analizarMarcado, so it means nothing before that step has
// run.
struct Pieza {
    Tipo tipo = Tipo::Texto;
    std::string texto;   // the text, or the tag as written (to show it when unmatched)
    std::string nombre;  // tag name
    std::map<std::string, std::string> atributos;
    bool valida = true;  // a matched opening/closing tag
};

// A no-break space is not in this set, so &nbsp; survives the collapsing in analizarMarcado and
// can hold a deliberate gap.
bool espacio(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The entity at t[i] == '&' decoded into `out`; its length, or 0 when it is no entity.
std::size_t entidad(std::string_view t, std::size_t i, std::string& out) {
    auto fin = t.find(';', i);
    // The cap keeps a stray & from pairing with a distant semicolon. Ten still admits the longest
    // numeric form: &#x and seven digits put the semicolon at offset 10.
    if (fin == std::string_view::npos || fin - i > 10) return 0;
    std::string_view n = t.substr(i + 1, fin - i - 1);
    static const std::map<std::string_view, std::uint32_t> nombres{
        {"amp", '&'},   {"lt", '<'},    {"gt", '>'},      {"quot", '"'},
        {"apos", '\''}, {"nbsp", 0xA0}, {"euro", 0x20AC}, {"copy", 0xA9},
        {"reg", 0xAE},  {"deg", 0xB0},  {"middot", 0xB7}, {"lambda", 0x3BB}};
    std::uint32_t cp = 0;
    if (n.size() >= 2 && n[0] == '#') {
        bool esHex = n[1] == 'x' || n[1] == 'X';
        std::string_view d = n.substr(esHex ? 2 : 1);
        // Seven digits cannot overflow 32 bits: the largest hexadecimal value needs 28 bits and
        // the largest decimal one is 9999999. Values too large for Unicode are left to the range
        // check below.
        if (d.empty() || d.size() > 7) return 0;
        for (char c : d) {
            int v;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (esHex && std::isxdigit(static_cast<unsigned char>(c)))
                v = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
            else
                return 0;
            // For &#x20AC; cp runs through 2, 32, 522 and 8364, the euro sign.
            cp = cp * (esHex ? 16 : 10) + static_cast<std::uint32_t>(v);
        }
        // Surrogates and numbers above 0x10FFFF have no valid UTF-8 form; letting them through
        // would undo what utf8Valido established before the text was cut.
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        if (cp < 0x20 && cp != '\t' && cp != '\n') return 0;
    } else {
        auto it = nombres.find(n);
        if (it == nombres.end()) return 0;
        cp = it->second;
    }
    // Nothing is written to out before this point, so a refused entity leaves it unchanged.
    qv4z::escribirCodigoUtf8(out, cp);
    return fin - i + 1;
}

// Attributes name="v" or name='v' (entities decoded); false when malformed.
bool leerAtributos(std::string_view t, std::map<std::string, std::string>& atributos) {
    std::size_t i = 0;
    while (true) {
        while (i < t.size() && espacio(t[i])) ++i;
        if (i >= t.size()) return true;
        std::size_t n0 = i;
        while (i < t.size() && (std::isalnum(static_cast<unsigned char>(t[i])) || t[i] == '_')) ++i;
        // A character that cannot start a name, such as a stray slash or quote, refuses the whole
        // list. This also guarantees that each turn of the loop moves forward.
        if (i == n0) return false;
        std::string nombre(t.substr(n0, i - n0));
        for (char& c : nombre) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        while (i < t.size() && espacio(t[i])) ++i;
        if (i >= t.size() || t[i] != '=') return false;
        ++i;
        while (i < t.size() && espacio(t[i])) ++i;
        if (i >= t.size() || (t[i] != '"' && t[i] != '\'')) return false;
        char comilla = t[i++];
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside unescaped.
        auto fin = t.find(comilla, i);
        if (fin == std::string_view::npos) return false;
        std::string valor;
        for (std::size_t j = i; j < fin;) {
            if (t[j] == '&') {
                std::size_t n = entidad(t, j, valor);
                // A bare & is tolerated in running text but not here: one bad entity makes the
                // whole tag plain text. An address with query parameters therefore needs &amp;
                // between them.
                if (n == 0) return false;
                j += n;
            } else {
                valor += t[j++];
            }
        }
        // Names are already in lower case, so color and COLOR count as a repeat, which is refused
        // rather than letting one value win.
        if (atributos.count(nombre)) return false;
        atributos[nombre] = valor;
        i = fin + 1;
    }
}

// Holds the rules for each tag: font needs a name or a color, a needs an href, and the remaining
// tags take no attributes. analizarMarcado depends on this when it reads href without looking for
// it first. Colours and links are judged on their decoded values, the same strings the runs are
// built from.
bool atributosValidos(const Pieza& p) {
    auto permitidos = [&](std::initializer_list<const char*> nombres) {
        for (const auto& [n, v] : p.atributos) {
            bool ok = false;
            for (const char* m : nombres) ok = ok || n == m;
            if (!ok) return false;
        }
        return true;
    };
    if (p.nombre == "font") {
        if (!permitidos({"name", "color"}) || p.atributos.empty()) return false;
        auto c = p.atributos.find("color");
        return c == p.atributos.end() || colorDeTexto(c->second).has_value();
    }
    if (p.nombre == "a") {
        if (!permitidos({"href", "color"})) return false;
        auto h = p.atributos.find("href");
        if (h == p.atributos.end() || !esEnlaceSeguro(h->second)) return false;
        auto c = p.atributos.find("color");
        return c == p.atributos.end() || colorDeTexto(c->second).has_value();
    }
    return p.atributos.empty();
}

// A tag at t[i] == '<' read into `p`; its length, or 0 when it is not one of ours.
std::size_t etiqueta(std::string_view t, std::size_t i, Pieza& p) {
    auto fin = t.find('>', i);
    if (fin == std::string_view::npos) return 0;
    // Another < before the closing > means this one is a plain character: in "a < b <i>c</i>" the
    // first < stays text and <i> is still recognised. It also means attribute values must write <
    // and > as entities.
    auto otra = t.find('<', i + 1);
    if (otra != std::string_view::npos && otra < fin) return 0;
    std::string_view dentro = t.substr(i + 1, fin - i - 1);
    bool cierra = !dentro.empty() && dentro.front() == '/';
    if (cierra) dentro.remove_prefix(1);
    bool vacia = !dentro.empty() && dentro.back() == '/';
    if (vacia) dentro.remove_suffix(1);
    std::size_t k = 0;
    while (k < dentro.size() && std::isalpha(static_cast<unsigned char>(dentro[k]))) ++k;
    std::string nombre(dentro.substr(0, k));
    for (char& c : nombre) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The letters must be the whole name, so <b2> and <b-x> are refused instead of being read as
    // <b>.
    if (k < dentro.size() && !espacio(dentro[k])) return 0;
    p.nombre = nombre;
    p.texto = std::string(t.substr(i, fin - i + 1));
    if (nombre == "br") {
        if (cierra || !leerAtributos(dentro.substr(k), p.atributos) || !p.atributos.empty())
            return 0;
        p.tipo = Tipo::Salto;
        return fin - i + 1;
    }
    static const char* conocidas[] = {"font", "b", "i", "sup", "sub", "a"};
    bool conocida = false;
    for (const char* c : conocidas) conocida = conocida || nombre == c;
    // Only br may close itself; <b/> would open a style that has no text to cover, so it stays as
    // text.
    if (!conocida || vacia) return 0;
    if (cierra) {
        for (std::size_t j = k; j < dentro.size(); ++j)
            if (!espacio(dentro[j])) return 0;
        p.tipo = Tipo::Cierra;
        return fin - i + 1;
    }
    if (!leerAtributos(dentro.substr(k), p.atributos) || !atributosValidos(p)) return 0;
    p.tipo = Tipo::Abre;
    return fin - i + 1;
}

// Neighbouring text and decoded entities gather in one piece. When a tag or entity is refused,
// only its first character is consumed and reading resumes right after it, so valid markup further
// along is still found.
std::vector<Pieza> trocear(std::string_view t) {
    std::vector<Pieza> piezas;
    auto texto = [&]() -> std::string& {
        if (piezas.empty() || piezas.back().tipo != Tipo::Texto) piezas.push_back({});
        return piezas.back().texto;
    };
    for (std::size_t i = 0; i < t.size();) {
        if (t[i] == '<') {
            Pieza p;
            if (std::size_t n = etiqueta(t, i, p)) {
                piezas.push_back(std::move(p));
                i += n;
                continue;
            }
        } else if (t[i] == '&') {
            std::string s;
            if (std::size_t n = entidad(t, i, s)) {
                texto() += s;
                i += n;
                continue;
            }
        }
        texto() += t[i++];
    }
    return piezas;
}

}  // namespace

std::string utf8Valido(std::string_view t) {
    std::string r;
    r.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        // The start is kept because leerCodigoUtf8 moves i past the character it reads, and the
        // bytes between the two are copied unchanged.
        const std::size_t inicio = i;
        if (auto cp = qv4z::leerCodigoUtf8(t, i)) {
            // Control characters become a blank; tab and line ends stay.
            if (*cp >= 0x20 || *cp == '\t' || *cp == '\n' || *cp == '\r')
                r.append(t.substr(inicio, i - inicio));
            else
                r += ' ';
        } else {
            r += "\xEF\xBF\xBD";  // a bad byte: U+FFFD
            ++i;
        }
    }
    return r;
}

// Each entity written here is one that entidad decodes, so escaped text comes back as it was.
// Working byte by byte is enough, because no byte of a multibyte UTF-8 character equals one of
// these five.
std::string escaparMarcado(std::string_view t) {
    std::string r;
    for (char c : t) {
        switch (c) {
            case '&':
                r += "&amp;";
                break;
            case '<':
                r += "&lt;";
                break;
            case '>':
                r += "&gt;";
                break;
            case '"':
                r += "&quot;";
                break;
            case '\'':
                r += "&apos;";
                break;
            default:
                r += c;
        }
    }
    return r;
}

std::vector<Tramo> analizarMarcado(std::string_view marcado) {
    const std::string valido = utf8Valido(marcado);
    std::vector<Pieza> piezas = trocear(valido);
    // Tags count only in matched pairs; the rest is shown as written.
    std::vector<std::size_t> pila;
    for (std::size_t i = 0; i < piezas.size(); ++i) {
        Pieza& p = piezas[i];
        if (p.tipo == Tipo::Abre) {
            pila.push_back(i);
        } else if (p.tipo == Tipo::Cierra) {
            // Only the innermost open tag can be closed. In <b><i>x</b></i> the </b> meets i and
            // is marked invalid, </i> then closes i, and b is left on the stack to be invalidated
            // below; the result is "<b>" in plain style, then "x</b>" in italics.
            if (!pila.empty() && piezas[pila.back()].nombre == p.nombre)
                pila.pop_back();
            else
                p.valida = false;
        }
    }
    for (std::size_t i : pila) piezas[i].valida = false;
    std::vector<Tramo> tramos;
    // The bottom entry is the paragraph's plain style. Valid tags are properly nested, so each pop
    // matches an earlier push and this entry is never removed.
    std::vector<Tramo> estilos{Tramo{}};
    std::vector<std::string> abiertas;
    auto anadir = [&](const std::string& s, const Tramo& estilo) {
        if (s.empty()) return;
        if (!tramos.empty()) {
            Tramo& u = tramos.back();
            // Styles are compared with the text blanked, so two runs join when everything else is
            // equal. A run that is exactly "\n" stands for a break and is never joined, because
            // the white space pass recognises it by that text.
            Tramo a = u, b = estilo;
            a.texto.clear();
            b.texto.clear();
            if (a == b && u.texto != "\n" && s != "\n") {
                u.texto += s;
                return;
            }
        }
        Tramo t = estilo;
        t.texto = s;
        tramos.push_back(std::move(t));
    };
    for (const Pieza& p : piezas) {
        if (p.tipo == Tipo::Texto) {
            anadir(p.texto, estilos.back());
        } else if (p.tipo == Tipo::Salto) {
            anadir("\n", estilos.back());
        } else if (!p.valida) {
            anadir(p.texto, estilos.back());
        } else if (p.tipo == Tipo::Abre) {
            // A tag starts from a copy of the enclosing style and changes only its own part, so
            // nested tags add up: <b><i> gives bold italics. For the same property the inner tag
            // wins, as with <sup> inside <sub>.
            Tramo e = estilos.back();
            if (p.nombre == "b") e.negrita = true;
            if (p.nombre == "i") e.cursiva = true;
            if (p.nombre == "sup") e.vertical = 1;
            if (p.nombre == "sub") e.vertical = -1;
            if (p.nombre == "font") {
                auto n = p.atributos.find("name");
                if (n != p.atributos.end()) e.fuente = n->second;
            }
            if (p.nombre == "a") e.enlace = p.atributos.at("href");
            auto c = p.atributos.find("color");
            if (c != p.atributos.end()) e.color = colorDeTexto(c->second);
            estilos.push_back(e);
        } else {
            estilos.pop_back();
        }
    }
    // White space: runs collapse to one blank across runs; none at either end.
    std::vector<Tramo> salida;
    // Starting as if a blank had just been seen drops leading white space. The flag carries over
    // from run to run, so "a " followed by a bold " b" gives "a " and "b", with a single blank
    // between them.
    bool previoBlanco = true;
    for (Tramo& t : tramos) {
        if (t.texto == "\n") {
            // Blanks around a break vanish: the one before it is removed here and those after it
            // are skipped because the flag is set again. "a <br/> b" becomes "a", "\n", "b".
            if (!salida.empty() && salida.back().texto != "\n" &&
                salida.back().texto.back() == ' ') {
                salida.back().texto.pop_back();
                if (salida.back().texto.empty()) salida.pop_back();
            }
            salida.push_back(t);
            previoBlanco = true;
            continue;
        }
        std::string s;
        for (char c : t.texto) {
            if (espacio(c)) {
                if (!previoBlanco) s += ' ';
                previoBlanco = true;
            } else {
                s += c;
                previoBlanco = false;
            }
        }
        if (!s.empty()) {
            t.texto = std::move(s);
            salida.push_back(std::move(t));
        }
    }
    // A run that held only the final blank is dropped, so no empty run is returned.
    while (!salida.empty() && salida.back().texto != "\n" && !salida.back().texto.empty() &&
           salida.back().texto.back() == ' ') {
        salida.back().texto.pop_back();
        if (salida.back().texto.empty()) salida.pop_back();
    }
    return salida;
}

}  // namespace norv::pdf::maquetacion
