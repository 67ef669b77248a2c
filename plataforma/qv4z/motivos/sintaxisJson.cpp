#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>

#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/utf8.h"
#include "plataforma/qv4z/valor/valor.h"

namespace qv4z::motivos {

namespace {

bool blancoJson(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where a token of the reader's ends: a blank, a mark of structure or a quote.
bool limiteDeTokenJson(char c) {
    return blancoJson(c) || std::string_view("{}[],:\"").find(c) != std::string_view::npos;
}

// Where the unescaped quote before `fin` is (a text's opening one, read backwards).
std::size_t comillaAbiertaJson(std::string_view t, std::size_t fin) {
    for (std::size_t i = std::min(fin, t.size()); i-- > 0;) {
        if (t[i] != '"') continue;
        std::size_t barras = 0;
        while (barras < i && t[i - 1 - barras] == '\\') ++barras;
        if (barras % 2 == 0) return i;
    }
    return 0;
}

// The word around t[i]: the run of characters that are no token's end before it, and after it.
std::pair<std::size_t, std::size_t> palabraJson(std::string_view t, std::size_t i) {
    std::size_t inicio = i;
    while (inicio > 0 && !limiteDeTokenJson(t[inicio - 1])) --inicio;
    std::size_t fin = inicio;
    while (fin < t.size() && !limiteDeTokenJson(t[fin])) ++fin;
    return {inicio, fin > inicio ? fin : i + 1};
}

// The token the parser did not expect, which ends at `fin`: a text from its opening quote, a
// mark of structure, or a word (a number, a literal).
std::size_t inicioDeTokenJson(std::string_view t, std::size_t fin) {
    const char ultimo = t[fin - 1];
    if (ultimo == '"') return comillaAbiertaJson(t, fin - 1);
    if (std::string_view("{}[],:").find(ultimo) != std::string_view::npos) return fin - 1;
    return palabraJson(t, fin - 1).first;
}

std::string citadoJson(std::string_view t) {
    return "«" + extracto(t, 40) + "»";
}

// What the reader wants where it stopped, by what it was reading: at the text's end, the mark
// that closes it; elsewhere, what may come after a value as well.
std::string esperadoJson(std::string_view contexto, bool alFinal) {
    if (contexto == "object key") return "una clave entre comillas";
    if (contexto == "object separator") return "«:»";
    if (contexto == "value") return "un valor";
    if (contexto == "object") return alFinal ? "«}»" : "una coma o «}»";
    if (contexto == "array") return alFinal ? "«]»" : "una coma o «]»";
    return "";
}

}  // namespace

std::string errorDeSintaxisJson(std::string_view t, std::size_t byte, std::string_view mensaje) {
    // "... syntax error while parsing <contexto> - <lo hallado>[; expected <esperado>]"
    constexpr std::string_view kMarca = "syntax error while parsing ";
    const auto marca = mensaje.find(kMarca);
    const auto guion = mensaje.find(" - ", marca);
    if (marca == std::string_view::npos || guion == std::string_view::npos)
        return errorJsonLegible(mensaje);
    const std::string_view contexto =
        mensaje.substr(marca + kMarca.size(), guion - marca - kMarca.size());
    std::string_view hallado = mensaje.substr(guion + 3), esperado;
    for (std::string_view e :
         {"'}'", "']'", "':'", "string literal", "end of input", "'[', '{', or a literal"}) {
        const std::string sufijo = "; expected " + std::string(e);
        if (hallado.ends_with(sufijo)) {
            esperado = e;
            hallado.remove_suffix(sufijo.size());
            break;
        }
    }
    const auto lugar = [&](std::size_t i) { return lugarEnCaracteres(t, i); };
    const std::size_t fin = std::clamp<std::size_t>(byte, 1, t.size() + 1);

    // The text ends where more was wanted: said at its last character.
    if (fin > t.size() || hallado == "unexpected end of input") {
        std::size_t ultimo = t.size();
        while (ultimo > 0 && blancoJson(t[ultimo - 1])) --ultimo;
        if (ultimo == 0 || (ultimo == 3 && t.starts_with("\xEF\xBB\xBF"))) return "está vacío";
        std::string falta = hallado.starts_with("invalid string") ? "«\"» al final de un texto"
                                                                  : esperadoJson(contexto, true);
        if (contexto == "object key" && t[ultimo - 1] == '{') falta += " o «}»";
        return "acaba antes de tiempo en " + lugar(ultimo - 1) +
               (falta.empty() ? "" : " (falta " + falta + ")");
    }
    const std::size_t malo = fin - 1;  // the byte the reader stopped at
    const std::string querido = esperadoJson(contexto, false);
    const std::string esperaba = querido.empty() ? "" : " (se esperaba " + querido + ")";

    constexpr std::string_view kInesperado = "unexpected ";
    if (hallado.starts_with(kInesperado)) {
        const std::string_view tipo = hallado.substr(kInesperado.size());
        const std::size_t inicio = inicioDeTokenJson(t, fin);
        const std::string_view palabra = t.substr(inicio, fin - inicio);
        const std::string token = citadoJson(palabra);
        // The reader takes "01" for two numbers.
        const auto cifras = palabra.substr(palabra.starts_with('-') ? 1 : 0);
        if (tipo == "number literal" && cifras.size() > 1 && cifras[0] == '0' && cifras[1] >= '0' &&
            cifras[1] <= '9')
            return "un número mal escrito, " + token + ", en " + lugar(inicio) +
                   " (no lleva ceros a la izquierda)";
        if (esperado == "end of input")
            return "sobra " + token + " tras el final del documento, en " + lugar(inicio);
        const bool esValor = tipo.ends_with(" literal") || tipo == "'{'" || tipo == "'['";
        if (esValor && (contexto == "object" || contexto == "array"))
            return "falta una coma antes de " + token + " en " + lugar(inicio);
        if (contexto == "object separator")
            return "falta «:» antes de " + token + " en " + lugar(inicio);
        std::size_t previo = inicio;
        while (previo > 0 && blancoJson(t[previo - 1])) --previo;
        if ((tipo == "'}'" || tipo == "']'") && previo > 0 && t[previo - 1] == ',')
            return "sobra la coma de " + lugar(previo - 1) + ", antes de " + token;
        if (contexto == "value") return "falta un valor antes de " + token + " en " + lugar(inicio);
        return "no se espera " + token + " en " + lugar(inicio) + esperaba;
    }
    // The reader's own errors, of a token it could not read.
    if (hallado.starts_with("invalid string: control character U+000A") ||
        hallado.starts_with("invalid string: control character U+000D"))
        return "falta «\"» al final del texto que empieza en " + lugar(comillaAbiertaJson(t, malo));
    if (const auto u = hallado.find("U+");
        hallado.starts_with("invalid string: control character ") && u != std::string_view::npos)
        return "un texto tiene un carácter de control sin escapar (" +
               std::string(hallado.substr(u, 6)) + ") en " + lugar(malo);
    if (hallado.starts_with("invalid string: forbidden character after backslash") && malo > 0) {
        std::size_t tras = malo;
        if (!leerCodigoUtf8(t, tras)) ++tras;
        return "un texto tiene un escape que JSON no admite, " +
               citadoJson(t.substr(malo - 1, tras - malo + 1)) + ", en " + lugar(malo - 1);
    }
    if (hallado.starts_with("invalid string: '\\u'") ||
        hallado.starts_with("invalid string: surrogate")) {
        const auto barra = t.rfind("\\u", malo);
        return "un texto tiene un escape \\u que no es válido en " +
               lugar(barra == std::string_view::npos ? malo : barra);
    }
    if (hallado.starts_with("invalid string: ill-formed UTF-8")) {
        // The reader stops at the byte that breaks the sequence, past its start.
        const auto inicio = primerByteNoUtf8(t.substr(0, malo + 1));
        return "un texto no está escrito en UTF-8 en " + lugar(inicio.value_or(malo));
    }
    const bool numero = hallado.starts_with("invalid number");
    if (numero || hallado.starts_with("invalid literal")) {
        const auto [inicio, final] = palabraJson(t, malo);
        const std::string token = citadoJson(t.substr(inicio, final - inicio));
        if (esperado == "end of input")
            return "sobra " + token + " tras el final del documento, en " + lugar(inicio);
        if (numero) return "un número mal escrito, " + token + ", en " + lugar(inicio);
        return "no se entiende " + token + " en " + lugar(inicio) + esperaba;
    }
    return errorJsonLegible(mensaje);
}

std::string errorJsonDelTexto(std::string_view texto, const std::exception& e) {
    if (const auto* p = dynamic_cast<const nlohmann::json::parse_error*>(&e))
        return errorDeSintaxisJson(texto, p->byte, p->what());
    return errorJsonLegible(e.what());
}

}  // namespace qv4z::motivos
