// The tables the host rating reads (datos/plataforma/calificacion/calificacion.json):
// weighting factors, provinces, profiles, reference-building U-values, default
// systems and the anchors of the rating scale. Loaded once, at first use.
#pragma once

#include "plataforma/qv4z/valor/falloHost.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv4z::Escala {

// The shipped table is missing or broken.
class ErrorTablasCalificacion : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

struct FactoresVector {
    double fpNoRenovable = 0;  // kWh primary non-renewable / kWh final
    double fpRenovable = 0;
    double co2 = 0;  // kg / kWh final
};

struct DatosProvincia {
    std::string sistemaElectrico;  // vector key ("electricidad_peninsular", ...)
    bool climaCanario = false;
    std::array<double, 12> aguaRed{};  // mains water, °C
};

struct PerfilResidencial {
    std::vector<int> mesesCalefaccion, mesesRefrigeracion;  // 1..12
    double consignaCalefaccion = 0, consignaRefrigeracion = 0;
    double cargaInternaMedia = 0;  // W/m²
    double renovacionesHora = 0;
    double fraccionHorasRefrigeracion = 1;  // share of the day with a cooling set-point
    // Summer night ventilation: months 1..12, hours a day, air changes per hour.
    std::vector<int> mesesVentilacionNocturna;
    double horasVentilacionNocturna = 0, renovacionesVentilacionNocturna = 0;
};

struct DuracionTerciario {
    double fraccionHorasUso = 0;
    double fraccionInfiltracion = 1;  // weekly mean of the hours the infiltration acts
    double fraccionDiasUso = 0;
    double horasUsoAnuales = 0;
    double consignaCalefaccion = 0, consignaRefrigeracion = 0;
};

struct SistemaPorDefecto {
    std::string combustible;  // host fuel name
    double rendimiento = 0;   // %
};

// Rows of the minimum solar share of DHW by daily demand and solar zone.
struct FilaContribucionSolar {
    double hastaLitrosDia = 0;           // inclusive; infinity on the last row
    std::array<double, 5> porcentaje{};  // solar zones I..V
};

// Defaults of existing buildings without data (infiltration, doors, frames).
struct ValoresPorDefectoExistentes {
    double exponenteInfiltracion = 0;
    double C100OpacosExistente = 0, C100OpacosNuevo = 0;  // m³/(h·m²) at 100 Pa
    std::map<std::string, double> C100Ventanas;           // by class "1".."4"
    double C100Puertas = 0;
    double Upuertas = 0;
    double fraccionMarco = 0;
    double ventilacionNocturnaVerano = 0;  // 1/h
};

// Internal heat capacity from the elements' masses per m².
struct Inercia {
    double calorEspecifico = 0;   // J/(kg·K), of the element's effective mass
    double masaEficazMaxima = 0;  // kg/m², the 10 cm of the effective thickness
    double mobiliarioResidencial = 0, mobiliarioTerciario = 0;  // J/(K·m²) of floor area
};

struct TablasCalificacion {
    std::map<std::string, std::string> combustibleAVector;  // host fuel -> vector key
    std::map<std::string, FactoresVector> vectores;
    std::map<std::string, DatosProvincia> provincias;
    double temperaturaACS = 0;
    double calorEspecificoAgua = 0;  // kWh/(l·K)
    PerfilResidencial residencial;
    std::map<std::string, DuracionTerciario> duraciones;       // "8h", "12h", "16h", "24h"
    std::map<std::string, double> cargaSensiblePorIntensidad;  // "baja", "media", "alta"
    double renovacionesTerciario = 0;
    // Reference building, by winter letter index (alpha, A..E).
    std::vector<std::string> zonasInvierno;
    std::vector<double> Umuros, UcubiertasSuelos, Uhuecos, Uparticiones;
    std::map<std::string, SistemaPorDefecto> sistemasPorDefecto;  // "ACS", "Cal", "Ref"
    // Systems of the reference building of other uses, same keys.
    std::map<std::string, SistemaPorDefecto> sistemasReferenciaTerciario;
    double litrosMinimosContribucionSolar = 0;  // below it no solar share is required
    std::vector<FilaContribucionSolar> contribucionSolarMinima;
    ValoresPorDefectoExistentes porDefectoExistentes;
    Inercia inercia;
    // Scale thresholds: dwellings C1 (A..D) and C2 (E, F); other uses C (A..F).
    std::array<double, 4> umbralesC1{};
    std::array<double, 2> umbralesC2{};
    std::array<double, 6> umbralesTerciario{};
    std::vector<double> limiteNuevosResidencial, limiteReformasResidencial;
    // Boiler shell losses by insulation state (host value list).
    std::map<std::string, double> perdidasCaldera;

    // Index of the winter letter of an HE1 zone ("alpha1" -> 0, "D3" -> 4); -1 if unknown.
    int indiceInvierno(const std::string& zonaHE1) const;
    const FactoresVector& factores(const std::string& vector) const;
    // Minimum solar share (%) of the DHW demand for `litrosDia` in solar zone
    // `zonaHE4` ("I".."V"; any other text takes zone I, the lowest).
    double contribucionSolarMinimaACS(double litrosDia, const std::string& zonaHE4) const;
};

// Throws ErrorTablasCalificacion when a file is missing or malformed.
const TablasCalificacion& tablasCalificacion();

}  // namespace qv4z::Escala
