/*
 * Turns the bytes of an MO file into a map from message to translation and looks texts up in it.
 * leer loads the file whole and gives it to desdeBytes, which finds the byte order, checks the
 * header and both tables, then copies the entries. Damage found on the way ends in an
 * ErrorCatalogo that names the origin, so a caller gets a whole catalogue or none. Lookups only
 * read the map.
 */
#include "norv/lenguaExtension/catalogoMo.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace norv::lenguaExtension {

namespace {

constexpr std::uint32_t kMagia = 0x950412deu;

[[noreturn]] void fallo(const std::string& origen, const std::string& texto) {
    throw ErrorCatalogo("Catálogo de mensajes ilegible " + origen + ": " + texto);
}

// Decodes each sequence to its code point instead of only checking the byte pattern. For C3 B1,
// the lead byte gives 3 and the next one (3 << 6) | 0x31 = 0xF1, the letter ñ.
bool utf8Valido(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n;
        std::uint32_t cp;
        if ((c >> 5) == 0x6) {
            n = 1, cp = c & 0x1f;
        } else if ((c >> 4) == 0xe) {
            n = 2, cp = c & 0x0f;
        } else if ((c >> 3) == 0x1e) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + n, so that index must exist: a lone C3 at the end
        // (i + 1 == size) is refused before the loop reads past the text.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3f);
        }
        // Refuses code points written longer than needed (C0 80 decodes to 0, below 0x80), those
        // above the Unicode range and the UTF-16 surrogates.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
            cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += n + 1;
    }
    return true;
}

// The charset named by the header's Content-Type line, lower case; empty when none.
std::string juegoCaracteres(std::string_view cabecera) {
    std::string c(cabecera);
    std::transform(c.begin(), c.end(), c.begin(),
                   [](unsigned char x) { return static_cast<char>(std::tolower(x)); });
    auto p = c.find("charset=");
    if (p == std::string::npos) return {};
    p += 8;
    auto f = c.find_first_of(" ;\r\n", p);
    return c.substr(p, f == std::string::npos ? std::string::npos : f - p);
}

}  // namespace

CatalogoMo CatalogoMo::desdeBytes(std::string_view b, const std::string& origen) {
    if (b.size() < 20) fallo(origen, "archivo demasiado corto");
    // Takes the most significant byte first in either order. The bytes DE 12 04 95 read with
    // grande false start from index 3 and give 0x950412DE.
    auto u32 = [&](std::uint64_t pos, bool grande) -> std::uint32_t {
        if (pos + 4 > b.size()) fallo(origen, "archivo truncado");
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            auto byte = static_cast<unsigned char>(b[pos + (grande ? k : 3 - k)]);
            v = (v << 8) | byte;
        }
        return v;
    };
    // The magic number is tried in both byte orders, and the one that matches is used for all
    // later numbers.
    bool grande;
    if (u32(0, false) == kMagia)
        grande = false;
    else if (u32(0, true) == kMagia)
        grande = true;
    else
        fallo(origen, "no es un catálogo MO");
    std::uint32_t revision = u32(4, grande);
    // Only the upper half, the major revision, decides; 0 and 1 are read, whatever the minor one.
    if ((revision >> 16) > 1) fallo(origen, "revisión de formato desconocida");
    // Kept in 64 bits so that the sums below cannot wrap: a count near 2^32 times 8 would overflow
    // 32 bits and pass the size check.
    std::uint64_t n = u32(8, grande), tOrig = u32(12, grande), tTrad = u32(16, grande);
    if (tOrig + 8 * n > b.size() || tTrad + 8 * n > b.size())
        fallo(origen, "tablas fuera del archivo");

    // The view returned points into b; whatever must outlive the call has to be copied.
    auto cadena = [&](std::uint64_t tabla, std::uint64_t i) {
        std::uint64_t largo = u32(tabla + 8 * i, grande), pos = u32(tabla + 8 * i + 4, grande);
        if (pos + largo > b.size()) fallo(origen, "texto fuera del archivo");
        return b.substr(pos, largo);
    };

    CatalogoMo c;
    bool utf8 = true;  // until the header says otherwise
    for (std::uint64_t i = 0; i < n; ++i) {
        std::string_view id = cadena(tOrig, i), tr = cadena(tTrad, i);
        // The empty id marks the header. It is checked for its charset and never stored, so buscar
        // finds nothing for an empty text.
        if (id.empty()) {
            std::string cs = juegoCaracteres(tr);
            // A header without a charset, or with the unfilled CHARSET of a gettext template, is
            // let through; each plain message is still checked as UTF-8 below.
            utf8 = cs.empty() || cs == "utf-8" || cs == "utf8" || cs == "ascii" ||
                   cs == "us-ascii" || cs == "charset";
            if (!utf8) fallo(origen, "juego de caracteres no admitido: " + cs);
            continue;
        }
        // Plural entries (msgid and msgid_plural joined by a NUL) are not plain messages.
        if (id.find('\0') != std::string_view::npos) continue;
        if (!utf8Valido(id) || !utf8Valido(tr)) fallo(origen, "texto que no es UTF-8");
        // With a repeated id, the last entry wins.
        c.entradas_.insert_or_assign(std::string(id), std::string(tr));
    }
    return c;
}

CatalogoMo CatalogoMo::leer(const std::filesystem::path& archivo) {
    // Binary mode, since a newline conversion would shift the offsets in the tables.
    std::ifstream f(archivo, std::ios::binary);
    if (!f) throw ErrorCatalogo("No se encuentra el catálogo de mensajes " + archivo.string());
    std::ostringstream s;
    s << f.rdbuf();
    if (f.bad()) fallo(archivo.string(), "error de lectura");
    return desdeBytes(s.str(), archivo.string());
}

const std::string* CatalogoMo::buscar(std::string_view texto) const {
    // The map's std::less<> compares a string_view directly, with no temporary string. The pointer
    // returned is into the map and lives no longer than it.
    auto it = entradas_.find(texto);
    return it == entradas_.end() ? nullptr : &it->second;
}

std::string CatalogoMo::traducir(std::string_view texto) const {
    if (texto.empty()) return {};
    const std::string* t = buscar(texto);
    return t ? *t : std::string(texto);
}

}  // namespace norv::lenguaExtension
