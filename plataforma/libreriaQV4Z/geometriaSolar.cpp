#include "plataforma/libreriaQV4Z/geometriaSolar.h"

#include <cmath>

#include "plataforma/libreriaQV4Z/errores.h"

namespace libreriaQV4Z::geometriaSolar {

std::array<std::vector<PosicionSolar>, 12> posicionesMensuales(double latitud) {
    exigirEntre("posicionesMensuales", "latitud", latitud, -90.0, 90.0);
    constexpr double kPi = 3.14159265358979323846;
    // I_bn = A·exp(−B / sin h), diffuse horizontal C·I_bn (yearly mean coefficients).
    constexpr double kA = 1100.0, kB = 0.18, kC = 0.11;
    const int dia[12] = {15, 46, 74, 105, 135, 166, 196, 227, 258, 288, 319, 349};
    double phi = latitud * kPi / 180.0;
    std::array<std::vector<PosicionSolar>, 12> r;
    for (int m = 0; m < 12; ++m) {
        double d = 23.45 * kPi / 180.0 * std::sin(2 * kPi * (284 + dia[m]) / 365.0);
        for (double t = 0.25; t < 24; t += 0.5) {
            double w = 15.0 * (t - 12.0) * kPi / 180.0;
            double sh = std::sin(phi) * std::sin(d) + std::cos(phi) * std::cos(d) * std::cos(w);
            if (sh <= 0.02) continue;
            double g =
                std::atan2(std::sin(w) * std::cos(d),
                           std::cos(w) * std::cos(d) * std::sin(phi) - std::sin(d) * std::cos(phi));
            double ibn = kA * std::exp(-kB / sh);
            r[m].push_back({std::asin(sh), g, ibn, kC * ibn});
        }
    }
    return r;
}

const std::map<std::string, double>& azimutesOrientaciones() {
    static const std::map<std::string, double> k{{"Sur", 0},    {"SO", 45},     {"Oeste", 90},
                                                 {"NO", 135},   {"Norte", 180}, {"NE", -135},
                                                 {"Este", -90}, {"SE", -45}};
    return k;
}

}  // namespace libreriaQV4Z::geometriaSolar
