// The host's locality table: provinces, their municipalities and the
// climate zones the host assigns to each (HE1, NBE, HE4).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qv4z::Calculos::listados {

// A locality entry: [municipio, HE1, NBE, HE4] in the host's table.
struct Municipio {
    std::string nombre;
    std::string HE1;
    std::string NBE;
    std::string HE4;
};

// A province entry: [provincia, [municipios...]] plus what the host knows of it.
struct Provincia {
    std::string nombre;
    std::string ccaa;          // autonomous community ("Canarias" for the two Canary provinces)
    std::string capital;       // capital municipality as the locality table names it
    std::string claveCapital;  // capital as the capitals' monthly climate table names it
    Municipio zonaCapital;     // zones of the capital (its nombre is `capital`)
    std::vector<Municipio> municipios;
};

class Localizacion {
  public:
    // Cheap: every instance shares one table, loaded at first use.
    // Throws ErrorDatosPlataforma when the shipped table is missing or broken.
    Localizacion();

    // All provinces in host order, each with its municipalities.
    const std::vector<Provincia>& listadoGeneral;
    // Province name -> key of the capitals' monthly climate table ("Madrid ", "Avila", ...).
    const std::map<std::string, std::string>& diccionarioCapitalesDeProvincia;

    // Province entries in host order (entry.nombre is item 0).
    const std::vector<Provincia>& getListadoProvincias() const { return listadoGeneral; }
    // Municipalities of a province in table order; empty for an unknown province.
    const std::vector<Municipio>& getLocalidadesDeProvincia(const std::string& provincia) const;
    // Autonomous community of a province; empty text for an unknown province.
    std::string getCCAA(const std::string& provincia) const;
    // Representative city of an HE1 zone; empty text for an unknown zone.
    std::string getCiudadRepresentativa(const std::string& zonaHE1) const;

    // Ours: the province entry or nullptr; the municipality (first of that name) or nullptr.
    const Provincia* buscarProvincia(const std::string& provincia) const;
    const Municipio* buscarMunicipio(const std::string& provincia, const std::string& nombre) const;
};

}  // namespace qv4z::Calculos::listados
