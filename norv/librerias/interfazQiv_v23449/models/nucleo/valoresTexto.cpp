// Number texts typed on the host's pages and postcodes as text.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"

namespace norv::interfazQiv {

namespace {

bool esBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view recortar(std::string_view s) {
    while (!s.empty() && esBlanco(s.front())) s.remove_prefix(1);
    while (!s.empty() && esBlanco(s.back())) s.remove_suffix(1);
    return s;
}

bool esDigito(char c) {
    return c >= '0' && c <= '9';
}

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

std::optional<double> leerDecimal(std::string_view texto, bool admitirNoFinitos) {
    std::string_view s = recortar(texto);
    bool negativo = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negativo = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    if (admitirNoFinitos) {
        if (igualSinMayusculas(s, "inf") || igualSinMayusculas(s, "infinity"))
            return negativo ? -HUGE_VAL : HUGE_VAL;
        if (igualSinMayusculas(s, "nan")) return std::nan("");
    }
    // Only the plain decimal grammar: digits, one point, an optional exponent.
    std::size_t i = 0, digitos = 0;
    while (i < s.size() && esDigito(s[i])) ++i, ++digitos;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && esDigito(s[i])) ++i, ++digitos;
    }
    if (digitos == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp = 0;
        while (i < s.size() && esDigito(s[i])) ++i, ++exp;
        if (exp == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    double x = 0.0;
    auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
    // Out of range: the host reads a huge text as infinity and a tiny one as 0.
    if (ec == std::errc::result_out_of_range) {
        bool exponenteNegativo = false;
        for (std::size_t k = 0; k < s.size(); ++k)
            if ((s[k] == 'e' || s[k] == 'E') && k + 1 < s.size() && s[k + 1] == '-')
                exponenteNegativo = true;
        x = exponenteNegativo ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc() || fin != s.data() + s.size()) {
        return std::nullopt;
    }
    return negativo ? -x : x;
}

qv4z::Valor procesadoValoresFlotantes(const qv4z::Valor& valor) {
    if (!valor.esTexto())
        throw qv4z::ErrorValor(std::string("a number text was expected, not ") +
                               valor.nombreTipo());
    std::string texto = valor.comoTexto();
    for (auto& c : texto)
        if (c == ',') c = '.';
    if (auto x = leerDecimal(texto, true)) return qv4z::Valor(*x);
    return qv4z::Valor("");
}

qv4z::Valor codigoPostalComoTexto(const qv4z::Valor& codigo) {
    if (codigo.esReal() || codigo.esEntero()) {
        const double x = codigo.comoFloat();
        char buf[64];
        if (std::isfinite(x) && x == std::floor(x) && x >= 0.0 && x < 100000.0)
            std::snprintf(buf, sizeof buf, "%05.0f", x);
        else if (codigo.esReal())
            std::snprintf(buf, sizeof buf, "%.0f", x);
        else
            return qv4z::Valor(codigo.str());
        return qv4z::Valor(std::string(buf));
    }
    return codigo;
}

}  // namespace norv::interfazQiv
