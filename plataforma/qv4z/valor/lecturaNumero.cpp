/*
 * Reads figures typed as text or held in a host value, and words the error when one cannot be
 * read. leerNumeroTexto holds the grammar; leerNumero adds values that are already numbers and
 * refuses non-finite results unless the form admits them. The cifra functions build on these,
 * treating a blank as missing or as an error according to the caller's need. CifraIlegible carries
 * the figure's name and the offending text, so that its message can be rebuilt with more context.
 */
#include "plataforma/qv4z/valor/lecturaNumero.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace qv4z {

namespace {

bool esBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool esDigito(char c) {
    return c >= '0' && c <= '9';
}

// Folds only `a`, and only its ASCII letters, so `b` must be given in lower case.
bool igualSinMayusculas(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<double> leerNumeroTexto(std::string_view s, FormaNumero forma) {
    while (!s.empty() && esBlanco(s.front())) s.remove_prefix(1);
    while (!s.empty() && esBlanco(s.back())) s.remove_suffix(1);
    // The sign is taken off here because from_chars refuses a leading '+'. Only one is removed:
    // "+-5" leaves "-5", which has no digit where one is expected, and is refused.
    bool negativo = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negativo = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    if (forma.noFinitos) {
        if (igualSinMayusculas(s, "inf") || igualSinMayusculas(s, "infinity"))
            return negativo ? -HUGE_VAL : HUGE_VAL;
        if (igualSinMayusculas(s, "nan")) return std::nan("");
    }
    // Only the plain decimal grammar, checked here: from_chars alone would
    // take "inf", "nan" and hexadecimal forms.
    std::string t(s);
    std::size_t i = 0, digitos = 0;
    while (i < t.size() && esDigito(t[i])) ++i, ++digitos;
    // A single separator is taken and rewritten as the point from_chars needs. With comaDecimal,
    // "3,5" reads as 3.5, but "1.234,5" stops at the comma and is refused, since thousands
    // separators are not understood.
    if (i < t.size() && (t[i] == '.' || (forma.comaDecimal && t[i] == ','))) {
        t[i++] = '.';
        while (i < t.size() && esDigito(t[i])) ++i, ++digitos;
    }
    if (digitos == 0) return std::nullopt;
    bool exponenteNegativo = false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) exponenteNegativo = t[i++] == '-';
        std::size_t exp = 0;
        while (i < t.size() && esDigito(t[i])) ++i, ++exp;
        if (exp == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    double x = 0.0;
    auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
    // from_chars leaves x untouched when out of range, so the value is set here: "1e400" becomes
    // HUGE_VAL and "1e-400" becomes 0. An infinity can therefore leave this function even without
    // noFinitos, and callers that need a finite figure must test for it.
    if (ec == std::errc::result_out_of_range)
        x = exponenteNegativo ? 0.0 : HUGE_VAL;
    else if (ec != std::errc() || fin != t.data() + t.size())
        return std::nullopt;
    return negativo ? -x : x;
}

std::optional<double> leerNumero(const Valor& v, FormaNumero forma) {
    std::optional<double> x;
    if (v.esNumero())
        x = v.comoFloat();
    else if (v.esTexto())
        x = leerNumeroTexto(v.comoTexto(), forma);
    if (x && !forma.noFinitos && !std::isfinite(*x)) return std::nullopt;
    return x;
}

std::optional<double> cifraDelAnfitrion(const Valor& v) {
    return leerNumero(v);
}

std::optional<double> cifraDelAnfitrionTexto(std::string_view texto) {
    const auto x = leerNumeroTexto(texto);
    if (x && !std::isfinite(*x)) return std::nullopt;
    return x;
}

namespace {

std::string textoCifraIlegible(std::string_view figura, std::string_view valor) {
    // Left blank where a figure is needed: missing, as the host's rating says it.
    if (std::all_of(valor.begin(), valor.end(), esBlanco)) return "falta " + std::string(figura);
    return std::string(figura) + " («" + std::string(valor) + "») no es un número";
}

}  // namespace

std::string motivoCifraIlegible(std::string_view figura, const Valor& valor) {
    return textoCifraIlegible(figura, extractoStr(valor, 40));
}

// The base is built first, while both strings are still whole; moving them comes after. The reason
// is copied from what(), so the two texts are the same.
CifraIlegible::CifraIlegible(std::string figura, std::string valor)
    : ErrorValor(textoCifraIlegible(figura, valor)),
      figura_(std::move(figura)),
      valor_(std::move(valor)),
      motivo_(what()) {}

CifraIlegible::CifraIlegible(std::string_view figura, const Valor& valor)
    : CifraIlegible(std::string(figura), extractoStr(valor, 40)) {}

// Builds the message anew from the stored parts rather than appending to it: "la altura" with
// "abc", extended by "del muro", reads "la altura del muro («abc») no es un número".
CifraIlegible::CifraIlegible(const CifraIlegible& c, std::string_view deQuien)
    : CifraIlegible(c.figura_ + " " + std::string(deQuien), c.valor_) {}

double cifraExigida(const Valor& v, std::string_view figura) {
    if (auto x = cifraDelAnfitrion(v)) return *x;
    throw CifraIlegible(figura, v);
}

bool cifraEnBlanco(const Valor& v) {
    if (v.esNone()) return true;
    if (!v.esTexto()) return false;
    const std::string& t = v.comoTexto();
    return std::all_of(t.begin(), t.end(), esBlanco);
}

// Only a blank gives nullopt; a text such as "abc" still throws, so a typing slip is not taken for
// a figure left out.
std::optional<double> cifraOpcionalExigida(const Valor& v, std::string_view figura) {
    if (cifraEnBlanco(v)) return std::nullopt;
    return cifraExigida(v, figura);
}

}  // namespace qv4z
