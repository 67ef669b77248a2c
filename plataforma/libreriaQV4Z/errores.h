#pragma once
// Input errors of the host-interface library. The library sits below qv4z, so
// it cannot use qv4z::FalloHost; the host wrappers let this type pass (it is a
// std::runtime_error) or translate it at their boundary.

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace libreriaQV4Z {

class ErrorEntrada : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "funcion: argumento = valor fuera de rango [min, max] (motivo)"
[[noreturn]] inline void fueraDeRango(const std::string& funcion, const std::string& argumento,
                                      double valor, const std::string& rango) {
    std::ostringstream s;
    s << funcion << ": " << argumento << " = " << valor << " fuera de rango " << rango;
    throw ErrorEntrada(s.str());
}

inline double exigirFinito(const std::string& funcion, const std::string& argumento, double v) {
    if (!std::isfinite(v)) fueraDeRango(funcion, argumento, v, "(número finito)");
    return v;
}

inline double exigirEntre(const std::string& funcion, const std::string& argumento, double v,
                          double minimo, double maximo) {
    if (!std::isfinite(v) || v < minimo || v > maximo) {
        std::ostringstream r;
        r << "[" << minimo << ", " << maximo << "]";
        fueraDeRango(funcion, argumento, v, r.str());
    }
    return v;
}

inline double exigirPositivo(const std::string& funcion, const std::string& argumento, double v) {
    if (!std::isfinite(v) || v <= 0) fueraDeRango(funcion, argumento, v, "(0, inf)");
    return v;
}

inline double exigirNoNegativo(const std::string& funcion, const std::string& argumento, double v) {
    if (!std::isfinite(v) || v < 0) fueraDeRango(funcion, argumento, v, "[0, inf)");
    return v;
}

}  // namespace libreriaQV4Z
