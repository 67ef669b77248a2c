/*
 * Serves the certificate coefficients from one JSON file held in memory. The first call to a
 * lookup makes coeficientes() read and convert the file into a static Coeficientes; later calls
 * search its maps or return its single number. Keys are compared as given, except that a sheet
 * code first loses its trailing blanks, and a key that is not found throws with the key in the
 * message.
 */
#include "norv/librerias/interfazQiv_v23449/caes/miscelanea.h"

#include <map>
#include <string>

#include "plataforma/libreriaQV4Z/noPyd.h"
#include "plataforma/libreriaQV4Z/tablasJson.h"

namespace norv::interfazQiv::caes {

namespace {

// std::less<> lets find() take a string_view directly, without building a std::string for each
// lookup.
struct Coeficientes {
    std::map<std::string, int, std::less<>> gradosHora;
    std::map<std::string, int, std::less<>> horasUtilizacion;
    std::map<std::string, double, std::less<>> duraciones;
    double rendimientoCaldera = 0.0;
};

const Coeficientes& coeficientes() {
    // An exception that leaves this initializer leaves the static unset, so the next call reads
    // the file again.
    static const Coeficientes c = libreriaQV4Z::leerJson(
        libreriaQV4Z::noPyd::directorioActual() / "caes" / "coeficientes.json", "coeficientes CAE",
        [](const nlohmann::json& j) {
            Coeficientes r;
            // at() throws on an absent section, so a renamed key in the file cannot pass as an
            // empty table.
            for (const auto& [zona, g] : j.at("gradosHoraG").at("valores").items())
                r.gradosHora.emplace(zona, g.get<int>());
            for (const auto& [actividad, h] : j.at("horasUtilizacion").at("valores").items())
                r.horasUtilizacion.emplace(actividad, h.get<int>());
            for (const auto& [codigo, d] : j.at("duracionFichas").at("valores").items())
                r.duraciones.emplace(codigo, d.get<double>());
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

int horasUtilizacion(std::string_view actividad) {
    const auto& tabla = coeficientes().horasUtilizacion;
    const auto it = tabla.find(actividad);
    if (it == tabla.end())
        throw std::out_of_range("Actividad sin horas de utilización: '" + std::string(actividad) +
                                "'");
    return it->second;
}

// Only blanks at the end are cut, and only from this function's own view: the caller's text stays
// whole, and the error shows the code already trimmed.
double duracionFicha(std::string_view codigo) {
    // "RES071 " carries a blank the table's key does not.
    while (!codigo.empty() && codigo.back() == ' ') codigo.remove_suffix(1);
    const auto& tabla = coeficientes().duraciones;
    const auto it = tabla.find(codigo);
    if (it == tabla.end())
        throw std::out_of_range("Ficha sin duración: '" + std::string(codigo) + "'");
    return it->second;
}

double rendimientoCalderaSustituida() {
    return coeficientes().rendimientoCaldera;
}

}  // namespace norv::interfazQiv::caes
