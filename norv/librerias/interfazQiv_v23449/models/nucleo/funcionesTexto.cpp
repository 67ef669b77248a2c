/*
 * Text helpers for the building model: slugs, ASCII reduction, fixed-width padding, mapping of
 * Spanish type names to English labels, and base64 encoding of a picture file. The functions are
 * independent and keep no state between calls; only the slug is built in stages, decoding UTF-8,
 * spelling letters in ASCII and then joining words with hyphens. Only the picture encoder touches
 * the file system, and it reports failures by throwing filesystem_error.
 */
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace norv::interfazQiv {

namespace {

// ASCII spelling of the Latin letters names are written with; the rest of
// the non-ASCII characters are left for the slug's filter to remove.
std::string_view letraAscii(char32_t c) {
    switch (c) {
        case U'á':
        case U'à':
        case U'â':
        case U'ä':
        case U'ã':
        case U'å':
        case U'ā':
        case U'ă':
        case U'ą':
        case U'ª':
            return "a";
        case U'Á':
        case U'À':
        case U'Â':
        case U'Ä':
        case U'Ã':
        case U'Å':
        case U'Ā':
        case U'Ă':
        case U'Ą':
            return "A";
        case U'é':
        case U'è':
        case U'ê':
        case U'ë':
        case U'ē':
        case U'ę':
        case U'ě':
            return "e";
        case U'É':
        case U'È':
        case U'Ê':
        case U'Ë':
        case U'Ē':
        case U'Ę':
        case U'Ě':
            return "E";
        case U'í':
        case U'ì':
        case U'î':
        case U'ï':
        case U'ī':
        case U'į':
            return "i";
        case U'Í':
        case U'Ì':
        case U'Î':
        case U'Ï':
        case U'Ī':
        case U'Į':
            return "I";
        case U'ó':
        case U'ò':
        case U'ô':
        case U'ö':
        case U'õ':
        case U'ø':
        case U'ō':
        case U'ő':
        case U'º':
            return "o";
        case U'Ó':
        case U'Ò':
        case U'Ô':
        case U'Ö':
        case U'Õ':
        case U'Ø':
        case U'Ō':
        case U'Ő':
            return "O";
        case U'ú':
        case U'ù':
        case U'û':
        case U'ü':
        case U'ū':
        case U'ů':
        case U'ű':
            return "u";
        case U'Ú':
        case U'Ù':
        case U'Û':
        case U'Ü':
        case U'Ū':
        case U'Ů':
        case U'Ű':
            return "U";
        case U'ñ':
        case U'ń':
        case U'ň':
            return "n";
        case U'Ñ':
        case U'Ń':
        case U'Ň':
            return "N";
        case U'ç':
        case U'ć':
        case U'č':
            return "c";
        case U'Ç':
        case U'Ć':
        case U'Č':
            return "C";
        case U'ý':
        case U'ÿ':
            return "y";
        case U'Ý':
        case U'Ÿ':
            return "Y";
        case U'š':
        case U'ś':
            return "s";
        case U'Š':
        case U'Ś':
            return "S";
        case U'ž':
        case U'ź':
        case U'ż':
            return "z";
        case U'Ž':
        case U'Ź':
        case U'Ż':
            return "Z";
        case U'ł':
            return "l";
        case U'Ł':
            return "L";
        case U'ř':
            return "r";
        case U'Ř':
            return "R";
        case U'ď':
            return "d";
        case U'Ď':
            return "D";
        case U'ť':
            return "t";
        case U'Ť':
            return "T";
        case U'ß':
            return "ss";
        case U'æ':
            return "ae";
        case U'Æ':
            return "AE";
        case U'œ':
            return "oe";
        case U'Œ':
            return "OE";
        default:
            // An empty view appends nothing, which is how unlisted characters disappear. Combining
            // accents end here as well, so a decomposed "é" still leaves its plain "e".
            return {};
    }
}

// Decodes one UTF-8 character; a broken sequence counts as one unknown byte.
char32_t siguiente(std::string_view t, std::size_t& i) {
    auto c = static_cast<unsigned char>(t[i]);
    // n is the number of continuation bytes announced by the lead byte; 9 marks a byte that can't
    // start a character.
    std::size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    if (n == 0) {
        ++i;
        return c;
    }
    // The last continuation byte sits at i + n, so that index must lie inside the text. Only one
    // byte is consumed on failure, letting decoding resume at the next one.
    if (n == 9 || i + n >= t.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for n = 1, 2 or 3. For "ñ" (C3 B1)
    // that is 3, and 3 << 6 | 0x31 gives F1.
    char32_t cp = c & (0x3f >> n);
    for (std::size_t k = 1; k <= n; ++k) {
        auto cc = static_cast<unsigned char>(t[i + k]);
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3f);
    }
    i += n + 1;
    return cp;
}

bool esBlancoAscii(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool esPalabraAscii(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// Example: " Año_2 -- Baño (1) " becomes "ano-2-bano-1". Different texts can share a slug, and a
// text with no usable characters gives an empty one. Letters are spelled in ASCII before
// lower-casing, so the A-Z test also covers "Á".
std::string slugify(std::string_view s) {
    // Spell accented letters in ASCII; drop every other non-ASCII character.
    std::string ascii;
    ascii.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = siguiente(s, i);
        if (c < 0x80) {
            ascii += static_cast<char>(c);
        } else {
            ascii += letraAscii(c);
        }
    }
    // Lower-case, then trim ASCII whitespace at both ends.
    for (char& c : ascii)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::size_t a = 0, b = ascii.size();
    while (a < b && esBlancoAscii(ascii[a])) ++a;
    while (b > a && esBlancoAscii(ascii[b - 1])) --b;
    // Keep word characters, whitespace and "-"; runs of whitespace, "_" and
    // "-" become one "-"; no "-" at either end.
    std::string slug;
    // A separator is only remembered here and written when the next word character arrives, so a
    // run yields one hyphen and a trailing run yields none.
    bool separador = false;
    for (std::size_t k = a; k < b; ++k) {
        char c = ascii[k];
        bool sep = esBlancoAscii(c) || c == '_' || c == '-';
        if (sep) {
            separador = true;
        } else if (esPalabraAscii(c)) {
            if (separador && !slug.empty()) slug += '-';
            separador = false;
            slug += c;
        }
        // any other character is removed and does not break a run of separators
    }
    return slug;
}

// Unlike slugify, this drops accented letters instead of respelling them: "baño" gives "bao". The
// unsigned loop variable matters, since a signed char would make high bytes negative and let them
// through.
std::string soloAscii(std::string_view texto) {
    std::string ascii;
    for (unsigned char c : texto)
        if (c < 0x80) ascii += static_cast<char>(c);
    return ascii;
}

// Matches case-sensitive substrings, with "Defecto" tested first, so a name holding both words is
// "Default". Everything else, empty text included, is "Known".
std::string tipoFormateado(std::string_view tipo) {
    if (tipo.find("Defecto") != std::string_view::npos) return "Default";
    if (tipo.find("Estimado") != std::string_view::npos ||
        tipo.find("Estimada") != std::string_view::npos)
        return "Estimated";
    return "Known";
}

// Compares the whole class name; any name but these two falls back to "Window".
std::string getTipoHueco(std::string_view nombreClase) {
    if (nombreClase == "HuecoEstimado") return "EstimatedWindow";
    if (nombreClase == "PuertaEstimada") return "EstimatedDoor";
    return "Window";
}

// Matching is exact, with "calefaccion" written without its accent; all other values give
// "CoolWater".
std::string getLoopType(std::string_view tipo) {
    if (tipo == "ACS") return "DomesticHotWater";
    if (tipo == "calefaccion") return "HotWater";
    return "CoolWater";
}

// Only byte strings are converted; a value of any other kind is returned as it came.
qv4z::Valor convierteAUnicode(const qv4z::Valor& stringOUnicode) {
    if (stringOUnicode.esBytes()) return qv4z::Valor::texto(stringOUnicode.comoTexto());
    return stringOUnicode;
}

std::string codificar_imagen_base64(const std::string& ruta_imagen) {
    namespace fs = std::filesystem;
    fs::path ruta(ruta_imagen);
    std::error_code ec;
    auto estado = fs::status(ruta, ec);
    if (ec) throw fs::filesystem_error("cannot open picture", ruta, ec);
    // Directories must be refused before opening: on some platforms a stream opens on one and
    // fails only when read. A missing path throws either here or just above.
    if (!fs::is_regular_file(estado))
        throw fs::filesystem_error("not a regular file", ruta,
                                   std::make_error_code(std::errc::invalid_argument));
    std::ifstream f(ruta, std::ios::binary);
    // Streams needn't set errno, and a zero code would read as success inside the exception, hence
    // the EIO fallback.
    if (!f)
        throw fs::filesystem_error("cannot open picture", ruta,
                                   std::error_code(errno ? errno : EIO, std::generic_category()));
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad())
        throw fs::filesystem_error("cannot read picture", ruta,
                                   std::make_error_code(std::errc::io_error));

    static constexpr char kAlfabeto[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string salida;
    // Four characters per started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    salida.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Without the unsigned cast, bytes from 0x80 up could sign-extend and spoil the other bits of
    // the group.
    auto u = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    for (; i + 3 <= bytes.size(); i += 3) {
        // Packs three bytes into 24 bits and reads them as four 6-bit indexes: "Man" gives "TWFu".
        std::uint32_t v = (u(i) << 16) | (u(i + 1) << 8) | u(i + 2);
        salida += kAlfabeto[(v >> 18) & 63];
        salida += kAlfabeto[(v >> 12) & 63];
        salida += kAlfabeto[(v >> 6) & 63];
        salida += kAlfabeto[v & 63];
    }
    std::size_t resto = bytes.size() - i;
    // One or two leftover bytes are padded to a full group: "M" gives "TQ==" and "Ma" gives
    // "TWE=". An empty file skips both steps and returns an empty string.
    if (resto) {
        std::uint32_t v = u(i) << 16;
        if (resto == 2) v |= u(i + 1) << 8;
        salida += kAlfabeto[(v >> 18) & 63];
        salida += kAlfabeto[(v >> 12) & 63];
        salida += resto == 2 ? kAlfabeto[(v >> 6) & 63] : '=';
        salida += '=';
    }
    return salida;
}

// Pads with spaces or cuts to n characters, counting UTF-8 characters and not bytes: "año" with n
// = 5 gains two spaces and takes 6 bytes, while n = 2 leaves "añ".
std::string rellenarCaracteres(const std::string& s, std::size_t n) {
    std::string res;
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < s.size();) {
        // The lead byte gives the length; a stray continuation byte keeps length 1 and counts as a
        // character.
        std::size_t largo = 1;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0)
            largo = 4;
        else if (c >= 0xE0)
            largo = 3;
        else if (c >= 0xC0)
            largo = 2;
        // Checked before appending, so the count never passes n and the subtraction after the loop
        // can't wrap around.
        if (caracteres == n) return res;
        // append stops at the end of the text, so a character cut short there is copied as far as
        // it goes.
        res.append(s, i, largo);
        ++caracteres;
        i += largo;
    }
    res.append(n - caracteres, ' ');
    return res;
}

}  // namespace norv::interfazQiv
