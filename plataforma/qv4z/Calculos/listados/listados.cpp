/*
 * Loads the locality table from JSON once and answers lookups by province, municipality and
 * climate zone. Every Localizacion refers to the same static table, which is not modified after
 * loading, so returned pointers and references outlive the instance that gave them. Province
 * lookups go through a name index, and an unknown name yields nullptr or an empty result instead
 * of an exception.
 */
#include "plataforma/qv4z/Calculos/listados/listados.h"

#include "plataforma/qv4z/Calculos/listados/datosPlataforma.h"

#include <nlohmann/json.hpp>

namespace qv4z::Calculos::listados {
namespace {

struct Tabla {
    std::vector<Provincia> provincias;
    std::map<std::string, std::string> capitales;
    std::map<std::string, std::string> representativas;
    // Holds positions, not pointers, because provincias may reallocate while it grows.
    std::map<std::string, std::size_t> indice;  // province name -> position
};

Municipio municipioDe(const nlohmann::json& fila) {
    // Columns beyond the fourth are ignored.
    if (!fila.is_array() || fila.size() < 4)
        throw ErrorDatosPlataforma(
            "localizacion.json: a locality entry is not [name, HE1, NBE, HE4]");
    return {fila[0].get<std::string>(), fila[1].get<std::string>(), fila[2].get<std::string>(),
            fila[3].get<std::string>()};
}

Tabla cargar() {
    return leerTablaPlataforma("localizacion.json", [](const nlohmann::json& j) {
        Tabla t;
        for (const auto& p : j.at("provincias")) {
            Provincia pr;
            pr.nombre = p.at("nombre").get<std::string>();
            pr.ccaa = p.at("ccaa").get<std::string>();
            pr.capital = p.at("capital").get<std::string>();
            pr.claveCapital = p.at("claveCapital").get<std::string>();
            const auto& zc = p.at("zonaCapital");
            // zonaCapital holds only the three zones, so the capital's name is put in front to
            // form the four-column row municipioDe expects.
            pr.zonaCapital =
                municipioDe(nlohmann::json::array({pr.capital, zc.at(0), zc.at(1), zc.at(2)}));
            for (const auto& m : p.at("municipios")) pr.municipios.push_back(municipioDe(m));
            // Must run before the push_back: the current size is the position this province will
            // take (0 for the first), and pr is moved from afterwards. For a repeated name,
            // emplace keeps the first entry.
            t.indice.emplace(pr.nombre, t.provincias.size());
            t.capitales.emplace(pr.nombre, pr.claveCapital);
            t.provincias.push_back(std::move(pr));
        }
        for (const auto& [zona, ciudad] : j.at("ciudadesRepresentativas").items())
            t.representativas.emplace(zona, ciudad.get<std::string>());
        return t;
    });
}

const Tabla& tabla() {
    static const Tabla t = cargar();
    return t;
}

// Gives unknown provinces an empty list that outlives the call, since the caller receives a
// reference.
const std::vector<Municipio>& ninguno() {
    static const std::vector<Municipio> v;
    return v;
}

}  // namespace

Localizacion::Localizacion()
    : listadoGeneral(tabla().provincias), diccionarioCapitalesDeProvincia(tabla().capitales) {}

const Provincia* Localizacion::buscarProvincia(const std::string& provincia) const {
    const auto& t = tabla();
    auto it = t.indice.find(provincia);
    return it == t.indice.end() ? nullptr : &t.provincias[it->second];
}

const std::vector<Municipio>& Localizacion::getLocalidadesDeProvincia(
    const std::string& provincia) const {
    const Provincia* p = buscarProvincia(provincia);
    return p ? p->municipios : ninguno();
}

std::string Localizacion::getCCAA(const std::string& provincia) const {
    const Provincia* p = buscarProvincia(provincia);
    return p ? p->ccaa : std::string();
}

std::string Localizacion::getCiudadRepresentativa(const std::string& zonaHE1) const {
    const auto& r = tabla().representativas;
    auto it = r.find(zonaHE1);
    return it == r.end() ? std::string() : it->second;
}

const Municipio* Localizacion::buscarMunicipio(const std::string& provincia,
                                               const std::string& nombre) const {
    // An unknown province yields an empty list, so the loop is skipped and the result is nullptr.
    for (const auto& m : getLocalidadesDeProvincia(provincia))
        if (m.nombre == nombre) return &m;
    return nullptr;
}

}  // namespace qv4z::Calculos::listados
