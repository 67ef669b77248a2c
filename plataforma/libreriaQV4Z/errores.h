#pragma once
// Input errors of the host-interface library. The library sits below qv4z, so
// it cannot use qv4z::FalloHost; the host wrappers let this type pass (it is a
// std::runtime_error) or translate it at their boundary.

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace libreriaQV4Z {

class ErrorEntrada : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The text of a calculation's error without the name of the function in front of it
// ("Factor_Sombra_Retranqueo: H = 0 fuera de rango (0, inf)" gives "H = 0 fuera de rango (0,
// inf)"): what a user may read of it, as detail. A text that does not start with a name is
// left as it is.
inline std::string_view sinNombreDeFuncion(std::string_view texto) {
    std::size_t n = 0;
    while (n < texto.size() &&
           (std::isalnum(static_cast<unsigned char>(texto[n])) || texto[n] == '_'))
        ++n;
    if (n == 0 || texto.substr(n, 2) != ": ") return texto;
    return texto.substr(n + 2);
}

// "funcion: argumento = valor fuera de rango [min, max] (motivo)". Out of line: the checks
// below run millions of times a rating, and only this, their failure, writes a text.
[[noreturn, gnu::cold, gnu::noinline]] inline void fueraDeRango(std::string_view funcion,
                                                                std::string_view argumento,
                                                                double valor,
                                                                std::string_view rango) {
    std::ostringstream s;
    s << funcion << ": " << argumento << " = " << valor << " fuera de rango " << rango;
    throw ErrorEntrada(s.str());
}

// The same for a value out of [minimo, maximo].
[[noreturn, gnu::cold, gnu::noinline]] inline void fueraDeIntervalo(std::string_view funcion,
                                                                    std::string_view argumento,
                                                                    double valor, double minimo,
                                                                    double maximo) {
    std::ostringstream r;
    r << "[" << minimo << ", " << maximo << "]";
    fueraDeRango(funcion, argumento, valor, r.str());
}

inline double exigirFinito(std::string_view funcion, std::string_view argumento, double v) {
    if (!std::isfinite(v)) fueraDeRango(funcion, argumento, v, "(número finito)");
    return v;
}

inline double exigirEntre(std::string_view funcion, std::string_view argumento, double v,
                          double minimo, double maximo) {
    if (!std::isfinite(v) || v < minimo || v > maximo)
        fueraDeIntervalo(funcion, argumento, v, minimo, maximo);
    return v;
}

inline double exigirPositivo(std::string_view funcion, std::string_view argumento, double v) {
    if (!std::isfinite(v) || v <= 0) fueraDeRango(funcion, argumento, v, "(0, inf)");
    return v;
}

inline double exigirNoNegativo(std::string_view funcion, std::string_view argumento, double v) {
    if (!std::isfinite(v) || v < 0) fueraDeRango(funcion, argumento, v, "[0, inf)");
    return v;
}

}  // namespace libreriaQV4Z
