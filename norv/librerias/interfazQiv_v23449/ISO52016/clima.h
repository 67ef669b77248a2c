// Climates of the monthly method: identity data and fifteen monthly series,
// each a shared ValoresMensuales record once the loading has linked them.
#pragma once

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/ISO52016/campos.h"
#include "plataforma/libreriaQV4Z/funcionesCalculoISO52016.h"

namespace norv::interfazQiv::ISO52016 {

// Twelve values, January first.
class ValoresMensuales {
  public:
    // `fields`: a map "enero" … "diciembre", or a list of at least twelve values.
    ValoresMensuales(Id idCMV, const nlohmann::json& fields);

    Id idCMV;
    std::array<double, 12> valores{};

    std::vector<double> array() const { return {valores.begin(), valores.end()}; }
};

// Names of the fifteen monthly series, in loading order.
inline constexpr std::array<const char*, 15> listaAtributos{
    "monthlyAverageTemperature", "heatingDegreeHours",       "coolingDegreeHours",
    "groundTemperature",         "horizontalSolarRadiation", "noCoolingDegreeHours",
    "noHeatingDegreeHours",      "southSolarRadiation",      "southWestSolarRadiation",
    "westSolarRadiation",        "northSolarRadiation",      "northWestSolarRadiation",
    "northEastSolarRadiation",   "eastSolarRadiation",       "southEastSolarRadiation"};

class Clima : public libreriaQV4Z::funcionesCalculoISO52016::ClimaSolar {
  public:
    // Reads the 28 keys in order; the series keep their identifiers (or
    // nothing) until `enlazar`.
    Clima(Id id, const nlohmann::json& fields);

    Id id;
    nlohmann::json municipio, codigoPais, zona;
    // Identity and location data after the series, as stored
    // (nombreArchivoEPW … altitud).
    std::array<nlohmann::json, 10> otros;

    // A series by its name in listaAtributos; nullptr where the climate has none.
    const ValoresMensuales* serie(std::string_view nombre) const;
    std::optional<Id> idSerie(std::size_t i) const { return ids_[i]; }
    void enlazar(std::size_t i, std::shared_ptr<const ValoresMensuales> v) {
        series_[i] = std::move(v);
    }

    // The mean outdoor temperatures; ErrorISO52016 naming the climate when absent.
    std::vector<double> temperaturasMediasMensuales() const;
    // kWh/(m²·month) for a host orientation: "Este" without its series takes
    // the west one, "NE"/"NO" the mean of north and west. An unknown key, or a
    // series missing with no substitute, is an ErrorISO52016 naming both.
    std::array<double, 12> radiacionPorOrientacion(
        const std::string& orientacionQV4Z) const override;
    std::string zonaTexto() const;
    std::string str() const;  // "Clima:<id> - <codigoPais> - <municipio>"

  private:
    std::array<std::optional<Id>, 15> ids_{};
    std::array<std::shared_ptr<const ValoresMensuales>, 15> series_{};
};

}  // namespace norv::interfazQiv::ISO52016
