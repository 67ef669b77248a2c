/*
 * Decodes, encodes and checks UTF-8 one code point at a time, and words a byte offset as a line
 * and column. The validity scan and the character count both rely on the decoder, which moves the
 * caller's index only on success. After a failure the caller therefore still stands on the
 * offending lead byte and decides how to go on.
 */
#include "plataforma/qv4z/valor/utf8.h"

#include <algorithm>

namespace qv4z {

std::optional<char32_t> leerCodigoUtf8(std::string_view t, std::size_t& i, bool admitirSustitutos) {
    if (i >= t.size()) return std::nullopt;
    const auto c = static_cast<unsigned char>(t[i]);
    std::size_t n;
    char32_t cp, minimo;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c >> 5) == 0x6) {
        n = 1, cp = c & 0x1f, minimo = 0x80;
    } else if ((c >> 4) == 0xe) {
        n = 2, cp = c & 0x0f, minimo = 0x800;
    } else if ((c >> 3) == 0x1e) {
        n = 3, cp = c & 0x07, minimo = 0x10000;
    } else {
        return std::nullopt;
    }
    // The lead byte needs n more bytes: "€" (E2 82 AC) has n = 2, so at least 3 must remain.
    if (t.size() - i <= n) return std::nullopt;
    for (std::size_t k = 1; k <= n; ++k) {
        const auto cc = static_cast<unsigned char>(t[i + k]);
        if ((cc >> 6) != 0x2) return std::nullopt;
        cp = (cp << 6) | (cc & 0x3f);
    }
    const bool sustituto = cp >= 0xd800 && cp <= 0xdfff;
    // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < minimo || cp > 0x10ffff || (sustituto && !admitirSustitutos)) return std::nullopt;
    i += n + 1;
    return cp;
}

// Does not check cp; a surrogate comes out as three bytes, which leerCodigoUtf8 reads back only
// with admitirSustitutos.
void escribirCodigoUtf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The offset is that of the sequence's first byte, even when a later byte is the bad one.
std::optional<std::size_t> primerByteNoUtf8(std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
        // Plain ASCII, most of any text, a byte at a time without decoding.
        if (static_cast<unsigned char>(t[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t antes = i;
        if (!leerCodigoUtf8(t, i)) return antes;
    }
    return std::nullopt;
}

namespace {

// "la línea L, columna C" of `posicion`, the column counted by `columna` over the line's bytes
// before it.
template <class Columna>
std::string lugarConColumna(std::string_view texto, std::size_t posicion, Columna columna) {
    // An offset past the end names the place just after the last byte.
    posicion = std::min(posicion, texto.size());
    std::size_t linea = 1, inicio = 0;
    for (std::size_t i = 0; i < posicion; ++i)
        if (texto[i] == '\n') {
            ++linea;
            inicio = i + 1;
        }
    return "la línea " + std::to_string(linea) + ", columna " +
           std::to_string(columna(texto.substr(inicio, posicion - inicio), inicio == 0) + 1);
}

}  // namespace

std::string lugarEnTexto(std::string_view texto, std::size_t posicion) {
    return lugarConColumna(texto, posicion,
                           [](std::string_view antes, bool) { return antes.size(); });
}

// After "añ" the column is 3 here but 4 in lugarEnTexto, which counts bytes.
std::string lugarEnCaracteres(std::string_view texto, std::size_t posicion) {
    return lugarConColumna(texto, posicion, [](std::string_view antes, bool primera) {
        if (primera && antes.starts_with("\xEF\xBB\xBF")) antes.remove_prefix(3);
        std::size_t n = 0;
        // A byte that does not decode counts as one character, so the loop still advances.
        for (std::size_t i = 0; i < antes.size(); ++n)
            if (!leerCodigoUtf8(antes, i)) ++i;
        return n;
    });
}

}  // namespace qv4z
