/*
 * Serves July irradiation figures by zone and orientation, and works out the solar transmittance
 * of glazing behind a blind. Both come from one JSON document, loaded on first use and kept for
 * the life of the process. The irradiation table is built once from its "zonas" part, while the
 * blind's properties are looked up in the document on each call. A key that is not in the data
 * ends in an ErrorEntrada naming the function and the value.
 */
#include "plataforma/qv4z/radiacionSolarCTE2020/radiacionSolarCTE2020.h"

#include <nlohmann/json.hpp>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/libreriaQV4Z/tablasJson.h"

namespace qv4z::radiacionSolarCTE2020 {

using libreriaQV4Z::ErrorEntrada;

namespace {

const nlohmann::json& datos() {
    static const nlohmann::json j = libreriaQV4Z::leerJsonDatos(
        "plataforma/solar/irradiacion-julio.json", "radiacionSolarCTE2020");
    return j;
}

}  // namespace

const TablaJulio& diccionarioIrradiacionJulio() {
    static const TablaJulio t = [] {
        TablaJulio r;
        for (const auto& [zona, ors] : datos().at("zonas").items()) {
            auto& fila = r[zona];
            for (const auto& [o, v] : ors.items()) fila[o] = v.get<double>();
            fila["Suelo"] = 0.0;  // faces down: no direct sun
            fila[""] = 0.0;
        }
        return r;
    }();
    return t;
}

double irradiacionJulio(const std::string& zona, const std::string& orientacion) {
    const auto& t = diccionarioIrradiacionJulio();
    auto z = t.find(zona);
    if (z == t.end())
        throw ErrorEntrada("irradiacionJulio: zona = \"" + zona + "\" no es una zona HE1");
    auto o = z->second.find(orientacion);
    if (o == z->second.end())
        throw ErrorEntrada("irradiacionJulio: orientacion = \"" + orientacion +
                           "\" no es una orientación");
    return o->second;
}

double transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(double U,
                                                                    const std::string& color) {
    const char* f = "transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas";
    libreriaQV4Z::exigirEntre(f, "U", U, 1e-6, 10.0);
    const auto& p = datos().at("persianas");
    const auto& refl = p.at("reflectancia");
    if (!refl.contains(color))
        throw ErrorEntrada(std::string(f) + ": color = \"" + color +
                           "\" no es blanco, pastel, oscuro ni negro");
    constexpr double kG1 = 5.0, kG2 = 10.0;
    double tau = p.at("transmitancia").get<double>();
    // What the blind neither transmits nor reflects, it absorbs; only that share enters the
    // result. With U = 2, G = 1 / (0.5 + 0.2 + 0.1) = 1.25, so an absorbed share of 0.5 would give
    // 0.5 · 1.25 / 10 = 0.0625.
    double alfa = 1.0 - tau - refl.at(color).get<double>();
    double G = 1.0 / (1.0 / U + 1.0 / kG1 + 1.0 / kG2);
    return alfa * G / kG2;
}

}  // namespace qv4z::radiacionSolarCTE2020
