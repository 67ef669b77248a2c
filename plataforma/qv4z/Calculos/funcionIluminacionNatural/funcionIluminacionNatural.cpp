#include "plataforma/qv4z/Calculos/funcionIluminacionNatural/funcionIluminacionNatural.h"

#include <algorithm>
#include <array>
#include <memory>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/objetoHost.h"

namespace qv4z::Calculos::funcionIluminacionNatural {

using libreriaQV4Z::ErrorEntrada;

namespace {

constexpr const char* kF = "calculoRadiacionSolarHuecosParaIluminacion";

Valor atributo(const Valor& h, const char* n) {
    if (h.esObjeto()) return h.comoObjeto()->get(n, Valor());
    if (h.esMapa()) return h.get(Valor(n), Valor());
    throw ErrorEntrada(std::string(kF) + ": un hueco no es un objeto de hueco");
}

double numero(const Valor& v, double porDefecto) {
    if (v.esNone() || (v.esTexto() && v.comoTexto().empty())) return porDefecto;
    if (auto x = qv4z::cifraDelAnfitrion(v)) return *x;
    throw ErrorEntrada(std::string(kF) + ": " + v.reprEnMensaje() + " no es un número");
}

}  // namespace

// Average daylight factor (BRE formula, as used by EN 17037):
// D = Σ τ_v·A_w·θ / (A_room·(1 − R²)), θ = 80° sky angle of an unobstructed
// window (skylights 160°), room surfaces A_room ≈ 4.5 × floor area, mean
// reflectance R = 0.5. τ_v of the glazing ≈ min(0.9, 1.1·g).
double calculoRadiacionSolarHuecosParaIluminacion(const Valor& listadoHuecos, double areaInst,
                                                  const std::string& zonaInst) {
    libreriaQV4Z::exigirPositivo(kF, "areaInst", areaInst);
    if (listadoHuecos.esNone()) return 0.0;
    if (!listadoHuecos.esSecuencia())
        throw ErrorEntrada(std::string(kF) + ": listadoHuecos no es una lista");
    double suma = 0.0;
    for (const auto& h : listadoHuecos.comoLista()) {
        Valor zona = atributo(h, "subgrupo");
        if (!zonaInst.empty() && zona.esTexto() && !zona.comoTexto().empty() &&
            zona.comoTexto() != zonaInst)
            continue;
        double area = libreriaQV4Z::exigirNoNegativo(kF, "superficie",
                                                     numero(atributo(h, "superficie"), 0.0));
        double g =
            libreriaQV4Z::exigirEntre(kF, "Gvidrio", numero(atributo(h, "Gvidrio"), 0.0), 0.0, 1.0);
        double marco = libreriaQV4Z::exigirEntre(
            kF, "porcMarco", numero(atributo(h, "porcMarco"), 20.0), 0.0, 100.0);
        double sombra = std::clamp(numero(atributo(h, "correctorFSCTE"), 1.0), 0.0, 1.0);
        Valor o = atributo(h, "orientacion");
        double theta = o.esTexto() && o.comoTexto() == "Techo" ? 160.0 : 80.0;
        double tauV = std::min(0.9, 1.1 * g);
        suma += tauV * area * (1.0 - marco / 100.0) * sombra * theta;
    }
    return suma / (4.5 * areaInst * (1.0 - 0.25));
}

// f = 1 − F_DS·F_DC·C_day: daylight supply factor F_DS by daylight factor
// (curve shaped after the EN 15193-1 daylight supply classes for 500 lx at
// Spanish latitudes, scaled by 500/E), dimming control F_DC = 0.75, and
// C_day the share of the operating hours in daylight by use profile.
double fraccionamientoConsumo(const std::string& perfilDeUso, double E_lux, double gVis) {
    const char* f = "fraccionamientoConsumo";
    libreriaQV4Z::exigirPositivo(f, "E_lux", E_lux);
    libreriaQV4Z::exigirNoNegativo(f, "gVis", gVis);
    double d = gVis * 500.0 / E_lux;
    constexpr std::array<std::pair<double, double>, 5> kSuministro{
        {{0.0, 0.0}, {2.0, 0.45}, {3.0, 0.6}, {6.0, 0.8}, {10.0, 0.9}}};
    double fds = kSuministro.back().second;
    for (std::size_t i = 1; i < kSuministro.size(); ++i) {
        if (d <= kSuministro[i].first) {
            auto [x0, y0] = kSuministro[i - 1];
            auto [x1, y1] = kSuministro[i];
            fds = y0 + (y1 - y0) * (d - x0) / (x1 - x0);
            break;
        }
    }
    double cDia = 0.4;  // dwellings: evenings and nights dominate
    if (perfilDeUso.find("8h") != std::string::npos)
        cDia = 0.95;
    else if (perfilDeUso.find("12h") != std::string::npos)
        cDia = 0.8;
    else if (perfilDeUso.find("16h") != std::string::npos)
        cDia = 0.6;
    else if (perfilDeUso.find("24h") != std::string::npos)
        cDia = 0.45;
    return 1.0 - fds * 0.75 * cDia;
}

}  // namespace qv4z::Calculos::funcionIluminacionNatural
