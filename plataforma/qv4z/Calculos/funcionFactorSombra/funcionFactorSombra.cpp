#include "plataforma/qv4z/Calculos/funcionFactorSombra/funcionFactorSombra.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/libreriaQV4Z/geometriaSolar.h"

namespace qv4z::Calculos::funcionFactorSombra {

using libreriaQV4Z::ErrorEntrada;
using libreriaQV4Z::exigirEntre;
using libreriaQV4Z::exigirNoNegativo;
using libreriaQV4Z::exigirPositivo;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGrado = kPi / 180.0;
// Nominal latitude of the peninsular reference climates (climas-zonas data).
constexpr double kLatitud = 40.68;
constexpr double kTauTranslucido = 0.2;

// Sunlit share of the glazing for a direction in front of the opening:
// altitude h and azimuth g relative to the opening normal (radians).
using Soleado = std::function<double(double h, double g)>;

using Sol = libreriaQV4Z::geometriaSolar::PosicionSolar;

const std::array<std::vector<Sol>, 12>& soles() {
    static const auto s = libreriaQV4Z::geometriaSolar::posicionesMensuales(kLatitud);
    return s;
}

double azimutOrientacion(const char* f, const std::string& o) {
    const auto& k = libreriaQV4Z::geometriaSolar::azimutesOrientaciones();
    auto it = k.find(o);
    if (it == k.end()) {
        throw ErrorEntrada(std::string(f) + ": Orientacion = \"" + o +
                           "\" no es Norte, Sur, Este, Oeste, SO, SE, NO ni NE");
    }
    return it->second * kGrado;
}

double normalizar(double a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

// Sky-weighted sunlit share over the hemisphere in front of a vertical opening
// (isotropic sky, weight cos(incidence)·dΩ).
double difusaVertical(const Soleado& s) {
    double num = 0, den = 0;
    const int n = 24;
    for (int i = 0; i < n; ++i) {
        double h = (i + 0.5) * (kPi / 2) / n;
        for (int j = 0; j < 2 * n; ++j) {
            double g = -kPi / 2 + (j + 0.5) * kPi / (2 * n);
            double peso = std::cos(h) * std::cos(h) * std::cos(g);  // cosθ·cos h (solid angle)
            num += peso * std::clamp(s(h, g), 0.0, 1.0);
            den += peso;
        }
    }
    return num / den;
}

// Shading factor of a vertical opening over the months where incluir(m),
// given the device's sky share fd = difusaVertical(s).
double factorVertical(const Soleado& s, double fd, double azimut,
                      const std::function<bool(int)>& incluir) {
    double con = 0, sin = 0;
    for (int m = 0; m < 12; ++m) {
        if (!incluir(m)) continue;
        for (const auto& sol : soles()[m]) {
            double g = normalizar(sol.azimut - azimut);
            double difusa = 0.5 * sol.difusaH;  // sky view of a vertical plane
            double directa = 0;
            double cosi = std::cos(sol.altura) * std::cos(g);
            if (cosi > 0) directa = sol.directa * cosi;
            sin += directa + difusa;
            con +=
                (cosi > 0 ? directa * std::clamp(s(sol.altura, g), 0.0, 1.0) : 0.0) + difusa * fd;
        }
    }
    return sin > 0 ? std::clamp(con / sin, 0.0, 1.0) : 1.0;
}

bool invierno(int m) {
    return m < 5 || m > 8;
}
bool verano(int m) {
    return m >= 5 && m <= 8;
}
bool todo(int) {
    return true;
}

double factorVertical(const Soleado& s, double azimut, const std::function<bool(int)>& incluir) {
    return factorVertical(s, difusaVertical(s), azimut, incluir);
}

// Winter and summer share the sky integral, which depends on the device only.
InviernoVerano par(const Soleado& s, double az) {
    const double fd = difusaVertical(s);
    return {factorVertical(s, fd, az, invierno), factorVertical(s, fd, az, verano)};
}

// The functions are pure: results are kept by their exact arguments, a bounded
// number of them (the memo starts over when full), and come out bit for bit
// the same as computed.
template <class Clave, class Resultado>
class Memo {
  public:
    template <class F>
    Resultado operator()(const Clave& clave, F&& calcular) {
        {
            std::lock_guard<std::mutex> g(m_);
            if (auto it = valores_.find(clave); it != valores_.end()) return it->second;
        }
        Resultado r = calcular();
        std::lock_guard<std::mutex> g(m_);
        if (valores_.size() >= kMaximo) valores_.clear();
        valores_.emplace(clave, r);
        return r;
    }

  private:
    static constexpr std::size_t kMaximo = 4096;
    std::mutex m_;
    std::map<Clave, Resultado> valores_;
};

// Function, numeric arguments, text arguments.
using ClaveSombra = std::tuple<int, double, double, double, std::string, std::string>;

template <class Resultado, class F>
Resultado memorizado(const ClaveSombra& clave, F&& calcular) {
    // NaN has no place in an ordered key: such a call is computed (and refused) as it is.
    if (std::isnan(std::get<1>(clave)) || std::isnan(std::get<2>(clave)) ||
        std::isnan(std::get<3>(clave)))
        return calcular();
    static Memo<ClaveSombra, Resultado> memo;
    return memo(clave, std::forward<F>(calcular));
}

enum Funcion : int {
    fVoladizo,
    fVoladizoPar,
    fRetranqueo,
    fRetranqueoPar,
    fLamasH,
    fLamasHPar,
    fLamasV,
    fLamasVPar,
    fToldoA,
    fToldoB,
    fLucernario
};

// The annual factor and the winter and summer pair of a vertical opening behind the device
// that `dispositivo(f)` makes, checking its arguments under the function's name `f`; the
// orientation is checked after the device.
template <class Dispositivo>
double anualVertical(const ClaveSombra& clave, const char* f, const std::string& orientacion,
                     Dispositivo&& dispositivo) {
    return memorizado<double>(clave, [&] {
        Soleado s = dispositivo(f);
        return factorVertical(s, azimutOrientacion(f, orientacion), todo);
    });
}
template <class Dispositivo>
InviernoVerano parVertical(const ClaveSombra& clave, const char* f, const std::string& orientacion,
                           Dispositivo&& dispositivo) {
    return memorizado<InviernoVerano>(clave, [&] {
        Soleado s = dispositivo(f);
        return par(s, azimutOrientacion(f, orientacion));
    });
}

// Vertical depth of the shadow cast by an edge at horizontal distance L, per
// unit of L: tan of the profile angle, tan h / cos g.
double perfil(double h, double g) {
    return std::tan(h) / std::max(std::cos(g), 1e-9);
}

double comprobarLongitud(const char* f, const char* arg, double v) {
    return exigirNoNegativo(f, arg, v);
}

Soleado voladizo(const char* f, double L, double H, double D) {
    comprobarLongitud(f, "L", L);
    exigirPositivo(f, "H", H);
    comprobarLongitud(f, "D", D);
    return [=](double h, double g) {
        double sombra = L * perfil(h, g) - D;
        return 1.0 - std::clamp(sombra, 0.0, H) / H;
    };
}

Soleado retranqueo(const char* f, double R, double H, double W) {
    comprobarLongitud(f, "R", R);
    exigirPositivo(f, "H", H);
    exigirPositivo(f, "W", W);
    return [=](double h, double g) {
        double v = std::max(0.0, H - R * perfil(h, g)) / H;
        double l = std::max(0.0, W - R * std::abs(std::tan(g))) / W;
        return v * l;
    };
}

// Slats as deep as their spacing: blocked share |sin β + cos β·tan α| with α the
// ray's angle in the plane across the slats.
Soleado lamas(const char* f, double beta, bool horizontales) {
    exigirEntre(f, "Beta", beta, -90.0, 90.0);
    double b = beta * kGrado;
    return [=](double h, double g) {
        double tanA = horizontales ? perfil(h, g) : std::tan(g);
        return 1.0 - std::min(1.0, std::abs(std::sin(b) + std::cos(b) * tanA));
    };
}

Soleado toldo(double angulo, double tau, bool conLaterales) {
    double a = angulo * kGrado;
    return [=](double h, double g) {
        // Shadow line below the head of the opening (unit height), then the
        // sideways shift of an awning without cheeks.
        double sombra = std::clamp(std::cos(a) + std::sin(a) * perfil(h, g), 0.0, 1.0);
        if (!conLaterales) sombra *= std::max(0.0, 1.0 - std::sin(a) * std::abs(std::tan(g)));
        return 1.0 - (1.0 - tau) * sombra;
    };
}

double toldoComun(const char* f, const std::string& tejido, const std::string& o, double angulo,
                  bool laterales) {
    double tau;
    if (tejido == Opaco)
        tau = 0.0;
    else if (tejido == Translucido)
        tau = kTauTranslucido;
    else
        throw ErrorEntrada(std::string(f) + ": tipo_tejido = \"" + tejido +
                           "\" no es Opaco ni Translucido");
    exigirEntre(f, "angulo", angulo, 0.0, 180.0);
    if (o == "Techo" || o == "Suelo" || o.empty()) return 1.0;
    return factorVertical(toldo(angulo, tau, laterales), azimutOrientacion(f, o), todo);
}

}  // namespace

double Factor_Sombra_Voladizos(double L, double H, double D, const std::string& Orientacion) {
    return anualVertical({fVoladizo, L, H, D, Orientacion, ""}, "Factor_Sombra_Voladizos",
                         Orientacion, [&](const char* f) { return voladizo(f, L, H, D); });
}
InviernoVerano Factor_Sombra_Voladizos_Calculos(double L, double H, double D,
                                                const std::string& Orientacion) {
    return parVertical({fVoladizoPar, L, H, D, Orientacion, ""}, "Factor_Sombra_Voladizos_Calculos",
                       Orientacion, [&](const char* f) { return voladizo(f, L, H, D); });
}

double Factor_Sombra_Retranqueo(double R, double H, double W, const std::string& Orientacion) {
    return anualVertical({fRetranqueo, R, H, W, Orientacion, ""}, "Factor_Sombra_Retranqueo",
                         Orientacion, [&](const char* f) { return retranqueo(f, R, H, W); });
}
InviernoVerano Factor_Sombra_Retranqueo_Calculos(double R, double H, double W,
                                                 const std::string& Orientacion) {
    return parVertical({fRetranqueoPar, R, H, W, Orientacion, ""},
                       "Factor_Sombra_Retranqueo_Calculos", Orientacion,
                       [&](const char* f) { return retranqueo(f, R, H, W); });
}

double Factor_Sombra_Lamas_Horizontales(double Beta, const std::string& Orientacion) {
    return anualVertical({fLamasH, Beta, 0, 0, Orientacion, ""}, "Factor_Sombra_Lamas_Horizontales",
                         Orientacion, [&](const char* f) { return lamas(f, Beta, true); });
}
InviernoVerano Factor_Sombra_Lamas_Horizontales_Calculos(double Beta,
                                                         const std::string& Orientacion) {
    return parVertical({fLamasHPar, Beta, 0, 0, Orientacion, ""},
                       "Factor_Sombra_Lamas_Horizontales_Calculos", Orientacion,
                       [&](const char* f) { return lamas(f, Beta, true); });
}
double Factor_Sombra_Lamas_Verticales(double Beta, const std::string& Orientacion) {
    return anualVertical({fLamasV, Beta, 0, 0, Orientacion, ""}, "Factor_Sombra_Lamas_Verticales",
                         Orientacion, [&](const char* f) { return lamas(f, Beta, false); });
}
InviernoVerano Factor_Sombra_Lamas_Verticales_Calculos(double Beta,
                                                       const std::string& Orientacion) {
    return parVertical({fLamasVPar, Beta, 0, 0, Orientacion, ""},
                       "Factor_Sombra_Lamas_Verticales_Calculos", Orientacion,
                       [&](const char* f) { return lamas(f, Beta, false); });
}

double Factor_Sombra_Toldos_A(const std::string& tipo_tejido, const std::string& Orientacion,
                              double angulo) {
    return memorizado<double>({fToldoA, angulo, 0, 0, Orientacion, tipo_tejido}, [&] {
        return toldoComun("Factor_Sombra_Toldos_A", tipo_tejido, Orientacion, angulo, false);
    });
}
double Factor_Sombra_Toldos_B(const std::string& tipo_tejido, const std::string& Orientacion,
                              double angulo) {
    return memorizado<double>({fToldoB, angulo, 0, 0, Orientacion, tipo_tejido}, [&] {
        return toldoComun("Factor_Sombra_Toldos_B", tipo_tejido, Orientacion, angulo, true);
    });
}

double Factor_Sombra_Lucernarios(double x, double y, double z) {
    return memorizado<double>({fLucernario, x, y, z, "", ""}, [&] {
        const char* f = "Factor_Sombra_Lucernarios";
        exigirPositivo(f, "x", x);
        exigirPositivo(f, "y", y);
        exigirNoNegativo(f, "z", z);
        auto soleado = [=](double h, double g) {
            double d = z / std::tan(std::max(h, 1e-6));
            return std::max(0.0, x - d * std::abs(std::cos(g))) / x *
                   (std::max(0.0, y - d * std::abs(std::sin(g))) / y);
        };
        // Diffuse: sky seen from the skylight, weight sin h·cos h over the hemisphere.
        double num = 0, den = 0;
        for (int i = 0; i < 24; ++i) {
            double h = (i + 0.5) * (kPi / 2) / 24;
            for (int j = 0; j < 48; ++j) {
                double g = -kPi + (j + 0.5) * (2 * kPi) / 48;
                double peso = std::sin(h) * std::cos(h);
                num += peso * soleado(h, g);
                den += peso;
            }
        }
        double fd = num / den, con = 0, sin = 0;
        for (const auto& mes : soles())
            for (const auto& s : mes) {
                double directa = s.directa * std::sin(s.altura);
                sin += directa + s.difusaH;
                con += directa * soleado(s.altura, s.azimut) + s.difusaH * fd;
            }
        return std::clamp(con / sin, 0.0, 1.0);
    });
}

}  // namespace qv4z::Calculos::funcionFactorSombra
