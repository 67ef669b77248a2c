#include "norv/pdf/utilesDocumento.h"

#include <cmath>
#include <stdexcept>

#include "plataforma/qv4z/valor/valor.h"

namespace norv::pdf {

std::string formateaNumero(double numero, int numeroDecimales) {
    if (numeroDecimales < 0)
        throw std::invalid_argument("formateaNumero: número de decimales negativo");
    if (!std::isfinite(numero))
        throw std::invalid_argument("formateaNumero: el número no es finito");
    std::string fijo = qv4z::formatoFijo(numero, numeroDecimales);

    bool negativo = !fijo.empty() && fijo.front() == '-';
    std::string digitos = negativo ? fijo.substr(1) : fijo;
    auto punto = digitos.find('.');
    std::string entero = digitos.substr(0, punto);
    std::string decimales = punto == std::string::npos ? "" : digitos.substr(punto + 1);

    // A negative value that rounds to zero keeps no sign.
    if (negativo && digitos.find_first_of("123456789") == std::string::npos) negativo = false;

    std::string resultado = negativo ? "-" : "";
    resultado.reserve(fijo.size() + entero.size() / 3 + 1);
    for (std::size_t i = 0; i < entero.size(); ++i) {
        if (i > 0 && (entero.size() - i) % 3 == 0) resultado += '.';
        resultado += entero[i];
    }
    if (!decimales.empty()) resultado += ',' + decimales;
    return resultado;
}

}  // namespace norv::pdf
