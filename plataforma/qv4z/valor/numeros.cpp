// Numbers printed and rounded the way the host's runtime does it.
#include "plataforma/qv4z/valor/valor.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace qv4z {

std::string textoNumero(double x) {
    // "%.12g" digit for digit (exact, halves to even); printf took a tenth of a large
    // building's main job.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 12);
    std::string s(buf, r.ptr);
    if (s.find_first_of(".eninf") == std::string::npos) s += ".0";
    return s;
}

std::string textoDecimalLlano(double x) {
    if (!std::isfinite(x)) throw std::domain_error("número sin forma decimal: " + textoNumero(x));
    std::string s = textoNumero(x);
    std::size_t e = s.find('e');
    if (e == std::string::npos) return s;
    bool negativo = s[0] == '-';
    int exp10 = std::atoi(s.c_str() + e + 1);
    std::string digitos;
    for (char c : s.substr(negativo ? 1 : 0, e - (negativo ? 1 : 0)))
        if (c != '.') digitos += c;
    // digitos is d.ddd: the point goes after the first digit, moved by exp10.
    int punto = 1 + exp10;
    std::string r;
    if (punto <= 0)
        r = "0." + std::string(static_cast<std::size_t>(-punto), '0') + digitos;
    else if (punto >= static_cast<int>(digitos.size()))
        r = digitos + std::string(static_cast<std::size_t>(punto) - digitos.size(), '0') + ".0";
    else
        r = digitos.substr(0, static_cast<std::size_t>(punto)) + "." +
            digitos.substr(static_cast<std::size_t>(punto));
    return negativo ? "-" + r : r;
}

std::string reprNumero(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    if (x == 0) return std::signbit(x) ? "-0.0" : "0.0";
    // Shortest round-trip digits, then the host's layout: plain between
    // 1e-4 and 1e16, exponent form outside.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    std::string sci(buf, r.ptr);
    bool negativo = sci[0] == '-';
    std::size_t e = sci.find('e');
    std::string mant = sci.substr(negativo ? 1 : 0, e - (negativo ? 1 : 0));
    int exp10 = std::atoi(sci.c_str() + e + 1);
    std::string digitos;
    for (char c : mant)
        if (c != '.') digitos += c;
    std::string s = negativo ? "-" : "";
    int n = static_cast<int>(digitos.size());
    if (exp10 >= -4 && exp10 < 16) {
        if (exp10 < 0) {
            s += "0.";
            s.append(static_cast<std::size_t>(-exp10 - 1), '0');
            s += digitos;
        } else if (exp10 + 1 >= n) {
            s += digitos;
            s.append(static_cast<std::size_t>(exp10 + 1 - n), '0');
            s += ".0";
        } else {
            s += digitos.substr(0, static_cast<std::size_t>(exp10 + 1));
            s += '.';
            s += digitos.substr(static_cast<std::size_t>(exp10 + 1));
        }
        return s;
    }
    s += digitos[0];
    if (n > 1) {
        s += '.';
        s += digitos.substr(1);
    }
    char ex[16];
    std::snprintf(ex, sizeof ex, "e%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
    return s + ex;
}

namespace {

// Adds one unit in the last digit of a decimal text ("-2.4" -> "-2.5", "9.9" -> "10.0").
void incrementarUltimo(std::string& s) {
    std::size_t inicio = (!s.empty() && s[0] == '-') ? 1 : 0;
    for (std::size_t k = s.size(); k-- > inicio;) {
        if (s[k] == '.') continue;
        if (s[k] == '9') {
            s[k] = '0';
        } else {
            ++s[k];
            return;
        }
    }
    s.insert(inicio, 1, '1');
}

}  // namespace

double redondear(double x, int decimales) {
    if (!std::isfinite(x) || x == 0) return x;
    if (decimales < 0) {
        double p = std::pow(10.0, -decimales);
        double y = std::round(x / p) * p;  // std::round: halves away from zero
        return std::isfinite(y) ? y : x;
    }
    if (decimales > 330) return x;
    // The exact binary value is a tie at the next digit exactly when it has
    // decimales+1 fraction digits: odd mantissa times 2^-(decimales+1).
    int e;
    double m = std::frexp(std::fabs(x), &e);
    auto mi = static_cast<std::uint64_t>(std::ldexp(m, 53));
    e -= 53;
    while (mi && !(mi & 1)) {
        mi >>= 1;
        ++e;
    }
    std::string s(400 + static_cast<std::size_t>(decimales), '\0');
    if (e == -(decimales + 1)) {
        int n = std::snprintf(s.data(), s.size(), "%.*f", decimales + 1, x);  // exact here
        s.resize(static_cast<std::size_t>(n - 1));                            // drop the final 5
        if (s.back() == '.') s.pop_back();
        incrementarUltimo(s);
    } else {
        int n = std::snprintf(s.data(), s.size(), "%.*f", decimales, x);
        s.resize(static_cast<std::size_t>(n));
    }
    return std::strtod(s.c_str(), nullptr);
}

std::string formatoFijo(double x, int decimales) {
    if (decimales < 0) decimales = 0;
    std::string s(400 + static_cast<std::size_t>(decimales), '\0');
    int n = std::snprintf(s.data(), s.size(), "%.*f", decimales, x);
    s.resize(static_cast<std::size_t>(n));
    return s;
}

}  // namespace qv4z
