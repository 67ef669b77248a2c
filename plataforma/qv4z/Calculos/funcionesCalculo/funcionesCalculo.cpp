/*
 * Computes a building's mean internal load from its use profile and lighting power, and serves a
 * lamp table read from JSON. The load calculation is stateless: it validates its input, returns
 * early for dwellings and otherwise finds intensity and hours inside the profile text. The lamp
 * table is loaded on first use and then shared.
 */
#include "plataforma/qv4z/Calculos/funcionesCalculo/funcionesCalculo.h"

#include "plataforma/qv4z/Calculos/listados/datosPlataforma.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

namespace qv4z::Calculos::funcionesCalculo {
namespace {

bool esVivienda(std::string_view t) {
    return t == "Unifamiliar" || t == "Bloque de Viviendas" || t == "Vivienda Individual" ||
           t == "Residencial";
}

}  // namespace

double calculoCargasEdificio(const ArgsCalculoCargasEdificio& a) {
    // Negating the comparison also rejects NaN, which fails every comparison; isfinite then stops
    // infinity.
    if (!(a.area > 0) || !std::isfinite(a.area))
        throw ErrorCalculo("calculoCargasEdificio: the floor area must be a positive number");
    if (!(a.potenciaIluminacion >= 0) || !std::isfinite(a.potenciaIluminacion))
        throw ErrorCalculo("calculoCargasEdificio: the lighting power must be a number >= 0");
    const double densidadLuz = a.potenciaIluminacion / a.area;
    if (esVivienda(a.tipoUso)) return 1.51 + densidadLuz * 0.76;

    static constexpr std::array<std::pair<std::string_view, double>, 3> intensidades{
        {{"Baja", 2.0}, {"Media", 6.0}, {"Alta", 10.0}}};
    static constexpr std::array<std::pair<std::string_view, double>, 4> horas{
        {{"12h", 0.4}, {"16h", 0.52}, {"24h", 0.76}, {"8h", 0.29}}};
    // Every table value is positive, so -1 can only mean that no word matched.
    double intensidad = -1, factor = -1;
    for (const auto& [w, v] : intensidades)
        if (a.tipoUso.find(w) != std::string::npos) {
            intensidad = v;
            break;
        }
    for (const auto& [w, v] : horas)
        if (a.tipoUso.find(w) != std::string::npos) {
            factor = v;
            break;
        }
    if (intensidad < 0 || factor < 0)
        throw ErrorCalculo("calculoCargasEdificio: unknown use profile \"" + a.tipoUso +
                           "\" (needs Baja/Media/Alta and 8h/12h/16h/24h)");
    // For example, 500 W over 100 m2 with "Intensidad Media - 12h" gives (6 + 5) * 0.4 = 4.4 W/m2.
    return (intensidad + densidadLuz) * factor;
}

const std::map<std::string, std::pair<double, double>>& diccLuminarias() {
    // A load that throws leaves the static uninitialised, so the next call tries again.
    static const auto tabla =
        listados::leerTablaPlataforma("listadosWeb.json", [](const nlohmann::json& j) {
            std::map<std::string, std::pair<double, double>> t;
            for (const auto& [k, v] : j.at("diccLuminarias").items())
                t.emplace(k, std::pair{v.at(0).get<double>(), v.at(1).get<double>()});
            return t;
        });
    return tabla;
}

}  // namespace qv4z::Calculos::funcionesCalculo
