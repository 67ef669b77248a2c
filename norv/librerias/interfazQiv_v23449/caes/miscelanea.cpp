#include "norv/librerias/interfazQiv_v23449/caes/miscelanea.h"

#include <map>
#include <string>

#include "plataforma/libreriaQV4Z/noPyd.h"
#include "plataforma/libreriaQV4Z/tablasJson.h"

namespace norv::interfazQiv::caes {

namespace {

struct Coeficientes {
    std::map<std::string, int, std::less<>> gradosHora;
    double rendimientoCaldera = 0.0;
};

const Coeficientes& coeficientes() {
    static const Coeficientes c = libreriaQV4Z::leerJson(
        libreriaQV4Z::noPyd::directorioActual() / "caes" / "coeficientes.json", "coeficientes CAE",
        [](const nlohmann::json& j) {
            Coeficientes r;
            for (const auto& [zona, g] : j.at("gradosHoraG").at("valores").items())
                r.gradosHora.emplace(zona, g.get<int>());
            r.rendimientoCaldera = j.at("rendimientoCalderaSustituida").at("valor").get<double>();
            return r;
        });
    return c;
}

}  // namespace

int coeficienteGgradosHora(std::string_view zonaClimaticaHE1) {
    const auto& tabla = coeficientes().gradosHora;
    const auto it = tabla.find(zonaClimaticaHE1);
    if (it == tabla.end())
        throw ErrorZonaClimatica("Zona climática sin coeficiente G: '" +
                                 std::string(zonaClimaticaHE1) + "'");
    return it->second;
}

double rendimientoCalderaSustituida() {
    return coeficientes().rendimientoCaldera;
}

}  // namespace norv::interfazQiv::caes
