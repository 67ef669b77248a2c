#include "plataforma/libreriaQV4Z/climaMensual.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "plataforma/libreriaQV4Z/noPyd.h"
#include "plataforma/libreriaQV4Z/tablasJson.h"

namespace libreriaQV4Z {

std::array<double, 12> ClimaMensual::radiacionPorOrientacion(const std::string& orientacion) const {
    auto it = radiacion.find(orientacion == "Cubierta" ? std::string("Techo") : orientacion);
    if (it == radiacion.end()) {
        throw ErrorEntrada("radiacionPorOrientacion: orientacion = \"" + orientacion +
                           "\" no es Norte, NE, Este, SE, Sur, SO, Oeste, NO, Techo ni Cubierta");
    }
    return it->second;
}

namespace {

std::array<double, 12> doce(const nlohmann::json& j, const std::string& que) {
    if (!j.is_array() || j.size() != 12)
        throw ErrorEntrada("clima: " + que + " debe tener 12 valores");
    std::array<double, 12> r{};
    for (std::size_t m = 0; m < 12; ++m) r[m] = j.at(m).get<double>();
    return r;
}

std::unique_ptr<ClimaMensual> leer(const std::string& zona) {
    auto ruta = noPyd::directorioActual() / "ISO52016" / "climas" / (zona + ".json");
    return leerJson(ruta, "cargarClimaZona", [&](const nlohmann::json& j) {
        auto c = std::make_unique<ClimaMensual>();
        c->zona = zona;
        c->latitud = j.at("latitud").get<double>();
        c->temperaturaMediaMensual =
            doce(j.at("temperaturaMediaMensual"), "temperaturaMediaMensual");
        for (auto& [o, v] : j.at("radiacion").items()) c->radiacion[o] = doce(v, "radiacion " + o);
        return c;
    });
}

}  // namespace

const ClimaMensual& cargarClimaZona(const std::string& zona) {
    // The zone text becomes a file name: letters and digits only.
    if (zona.empty() || zona.size() > 16 ||
        !std::all_of(zona.begin(), zona.end(), [](unsigned char ch) { return std::isalnum(ch); })) {
        throw ErrorEntrada("cargarClimaZona: zona = \"" + zona + "\" no es una zona climática");
    }
    static std::mutex cerrojo;
    static std::map<std::string, std::unique_ptr<ClimaMensual>> cache;
    // A zone without a climate file is remembered too: callers that try the
    // peninsular name before the Canary one would otherwise read the disk each time. A few
    // hundred at most: names read from a project are any text, and must not grow it for ever.
    static std::map<std::string, std::string> ausentes;
    constexpr std::size_t kAusentesRecordados = 256;
    std::lock_guard<std::mutex> l(cerrojo);
    if (auto a = ausentes.find(zona); a != ausentes.end()) throw ErrorEntrada(a->second);
    if (auto it = cache.find(zona); it != cache.end()) return *it->second;
    try {
        return *cache.emplace(zona, leer(zona)).first->second;
    } catch (const ErrorEntrada& e) {
        if (ausentes.size() < kAusentesRecordados) ausentes.emplace(zona, e.what());
        throw;
    }
}

}  // namespace libreriaQV4Z
