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
};

struct DuracionTerciario {
    double fraccionHorasUso = 0;
    double fraccionDiasUso = 0;
    double horasUsoAnuales = 0;
    double consignaCalefaccion = 0, consignaRefrigeracion = 0;
};

struct SistemaPorDefecto {
    std::string combustible;  // host fuel name
    double rendimiento = 0;   // %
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
    // Scale anchors.
    std::array<double, 4> umbralesC1{};
    std::array<double, 2> umbralesC2{};
    std::vector<double> limiteNuevosResidencial, limiteReformasResidencial;
    double cocienteExistenteTerciario = 0;
    // Boiler shell losses by insulation state (host value list).
    std::map<std::string, double> perdidasCaldera;

    // Index of the winter letter of an HE1 zone ("alpha1" -> 0, "D3" -> 4); -1 if unknown.
    int indiceInvierno(const std::string& zonaHE1) const;
    const FactoresVector& factores(const std::string& vector) const;
};

// Throws ErrorTablasCalificacion when a file is missing or malformed.
const TablasCalificacion& tablasCalificacion();

}  // namespace qv4z::Escala
