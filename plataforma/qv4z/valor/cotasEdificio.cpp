/*
 * Gives the upper bound for each kind of size and words the reason a figure falls outside its
 * range.
 */
#include "plataforma/qv4z/valor/cotasEdificio.h"

#include <cmath>

namespace qv4z {

double maximoTamano(Tamano t) {
    switch (t) {
        case Tamano::longitud:
            return longitudMaxima;
        case Tamano::superficie:
            return superficieMaxima;
        case Tamano::volumen:
            return volumenMaximo;
    }
    return 0.0;
}

std::string defectoTamano(Tamano t, double x) {
    // NaN must be caught first: both comparisons below are false for it, so it would pass as
    // valid.
    if (std::isnan(x)) return "no es un número finito";
    if (x < 0.0) return "es negativo";
    if (x > maximoTamano(t)) {
        static constexpr const char* kUnidad[] = {"m", "m²", "m³"};
        return "es demasiado grande (más de " +
               std::to_string(static_cast<long long>(maximoTamano(t))) + " " +
               kUnidad[static_cast<int>(t)] + ")";
    }
    return "";
}

}  // namespace qv4z
