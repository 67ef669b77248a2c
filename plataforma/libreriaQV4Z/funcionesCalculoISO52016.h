#pragma once
// Formulas of the monthly quasi-steady heating and cooling need (EN ISO 52016-1
// monthly method; where it refers back, EN ISO 13790). Heat amounts are MJ per
// month, coefficients W/K, temperatures °C, time constants h. Month lists pair
// entry by entry; the shortest list sets the number of months.
//
// Every formula checks its inputs and throws libreriaQV4Z::ErrorEntrada naming
// the function, the argument and the accepted range.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "plataforma/libreriaQV4Z/errores.h"

namespace libreriaQV4Z::funcionesCalculoISO52016 {

using ListaMensual = std::vector<double>;

// Days of each month of a 365-day year.
inline constexpr std::array<int, 12> kDiasMes{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Element kinds read by the formulas ("Hueco" = glazed opening).
inline constexpr const char* kHueco = "Hueco";
inline constexpr const char* kFachada = "Fachada";
inline constexpr const char* kCubierta = "Cubierta";
inline constexpr const char* kSuelo = "Suelo";
inline constexpr const char* kParticion = "Partición Interior";

// One envelope element as the formulas see it.
struct Elemento {
    std::string tipo;            // kHueco, kFachada, kCubierta, kSuelo or kParticion
    double area = 0.0;           // m²
    double U = 0.0;              // W/(m²·K), with surface resistances
    std::string orientacion;     // "Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO",
                                 // "Techo"/"Cubierta" (horizontal); anything else: no sun
    double b = 1.0;              // temperature adjustment factor (ground, unheated space), [0, 1]
    bool alExterior = true;      // faces outdoor air: receives sun and loses to the sky
    double g = 0.0;              // openings: g of the glazing at normal incidence, [0, 1]
    double fraccionMarco = 0.0;  // openings: frame share of the area, [0, 1]
    double absortividad = 0.6;   // opaque: solar absorptance of the outer face, [0, 1];
                                 // openings: of the frame
    double Umarco = 0.0;         // openings: frame U; > 0 adds the frame's opaque solar gain
    // Against the ground: the element loses to the balance's ground
    // temperature, when it gives one, in place of the outdoor air.
    bool contraTerreno = false;
    // Share of the solar gain left after shading (obstacles and devices), per month.
    std::array<double, 12> factorSombra{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

// What the formulas read from a building, zone or space record. Implemented by
// the demand-model records and by the host rating.
class RegistroDemanda {
  public:
    virtual ~RegistroDemanda() = default;
    virtual const std::vector<Elemento>& elementos() const = 0;
    virtual double sumaPsiL() const = 0;    // Σ ψ·L of the thermal bridges, W/K
    virtual double superficie() const = 0;  // floor area, m²
};

// Monthly solar irradiation by orientation, kWh/(m²·month).
class ClimaSolar {
  public:
    virtual ~ClimaSolar() = default;
    virtual std::array<double, 12> radiacionPorOrientacion(
        const std::string& orientacion) const = 0;
};

// --- Heat-transfer coefficients (W/K per month) ---
ListaMensual getCoeficientesTransferenciaCalorPorTransmisionHuecos(
    const RegistroDemanda& p, const ListaMensual& temperaturasInteriores,
    const ListaMensual& temperaturasExteriores);
ListaMensual getCoeficientesTransferenciaCalorPorTransmisionCerramientos(
    const RegistroDemanda& p, const std::string& tipo, const ListaMensual& temperaturasInteriores,
    const ListaMensual& temperaturasExteriores);
ListaMensual getCoeficientesTransferenciaCalorPorPuentesTermicos(const RegistroDemanda& p);
// H_ve = ρa·ca · Σ b_k·q_k, flows in m³/s.
double getHve(const ListaMensual& listadoCaudalesVentilacion,
              const ListaMensual& listadoFactoresAjuste);

// --- Heat transfer (MJ per month) ---
ListaMensual getTransferenciaTotalDeCalorPorTransmision(const ListaMensual& htr,
                                                        const ListaMensual& thetaIntSet,
                                                        const ListaMensual& thetaExt);
ListaMensual getTransferenciaTotalDeCalorPorVentilacion(const ListaMensual& hVe,
                                                        const ListaMensual& thetaIntSet,
                                                        const ListaMensual& thetaExt);

// --- Gains (MJ per month) ---
ListaMensual getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(
    const RegistroDemanda& p, const ClimaSolar& clima);
ListaMensual getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(const RegistroDemanda& p,
                                                                       const ClimaSolar& clima);
// Keys "Fachada", "Cubierta", "Partición Interior", "Suelo".
std::map<std::string, ListaMensual>
getTransferenciaDeCalorPorGananciasSolaresPorTipoElementosOpacos(const RegistroDemanda& p,
                                                                 const ClimaSolar& clima);
ListaMensual getTransferenciaDeCalorPorOcupacionSensible(const ListaMensual& potenciaMediaMensual);
ListaMensual getTransferenciaDeCalorPorIluminacion(const ListaMensual& potenciaMediaMensual);

// --- Utilisation ---
ListaMensual getAlfaH(const ListaMensual& constanteDeTiempo);
ListaMensual getAlfaC(const ListaMensual& constanteDeTiempo);
double getGammaHCalefaccion(double ganancias, double transferenciaCalor);
double getGammaCRefrigeracion(double ganancias, double transferenciaCalor);
double factorUtilizacionGanaciasCalefaccion(double gammaH, double alfaH);
double factorUtilizacionGanaciasRefrigeracion(double gammaC, double alfaC);

// --- Inertia ---
// Internal heat capacity C_m in J/K; clase: "Muy ligera", "Ligera", "Media",
// "Pesada", "Muy pesada" (also lower case).
double getCapacidadCalorificaInterna(double superficie, const std::string& clase);
// τ = (C_m / 3600) / (H_tr + H_ve), hours, one per month.
ListaMensual getConstanteTiempoEdificio(double cm, const ListaMensual& hTradj,
                                        const ListaMensual& hVeadj);

// --- Intermittency (dimensionless temperature differences, see the .cpp) ---
ListaMensual reduccionDelSaltoTermicoAdimensionalConsignaReducida(
    const ListaMensual& temperaturasConsigna, const ListaMensual& temperaturasReducida,
    const ListaMensual& temperaturasExteriores);
ListaMensual reduccionDelSaltoTermicoAdimensionalLibreOscilacion(
    const ListaMensual& temperaturasConsigna, const ListaMensual& gammasModoContinuo,
    const ListaMensual& temperaturasExteriores);
ListaMensual tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(
    const ListaMensual& deltaTSetpointReducido, const ListaMensual& deltaTLibreOscilacion,
    const ListaMensual& constanteDeTiempo, double tiempoConsignaReducida);
ListaMensual reduccionDelSaltoTermicoAdimensionalDuranteElPeriodoReducido(
    const ListaMensual& fHRedLow, const ListaMensual& deltaTLibreOscilacion,
    const ListaMensual& deltaTSetpointReducido, double tiempoConsignaReducida,
    const ListaMensual& constanteDeTiempo);
ListaMensual factorReductor(const ListaMensual& duracionPeriodoReducido,
                            const ListaMensual& numeroVecesSeRepiteALaSemana,
                            const ListaMensual& deltaTPeriodoTemperaturaReducida);
// Cooling need factor for a weekly switch-off. gammaC and constanteDeTiempo
// default to a medium building at balance (γ_C = 1, τ = 45 h).
double coeficienteReductorFrioIntermitencia(double duracionReduccionFinDesemana,
                                            double numeroVecesSeRepiteALaSemana,
                                            double gammaC = 1.0, double constanteDeTiempo = 45.0);

// --- Set-point fractions of one month of hourly set-points ---
// Share of hours with heating (set-point > 0).
double determinacionFraccionHorasEnConsignaCalefaccion(const ListaMensual& consignasHorarias);
// Share of days (24 h blocks) with at least one cooling hour (set-point < 99).
double determinacionFraccionDiasEnConsignaRefrigeracion(const ListaMensual& consignasHorarias);

// --- Ground (EN ISO 13370, Annex A: periodic heat flow, monthly values) ---
// Monthly virtual ground temperature of a slab on the ground of area A (m²),
// exposed perimeter P (m) and steady-state U (W/(m²·K), ground included):
// the θ with H_g·(θ_i − θ_m) = Φ_m for a constant θ_i,
//   θ_m = θ̄_e − (H_pe / H_g)·θ̂_e·cos(2π(m − τ + β)/12),
// H_g = A·U, H_pe = 0.37·P·λ·ln(δ/d_t + 1), β = 1.5 − 0.42·ln(δ/d_t + 1)
// months, τ the coldest month, θ̄_e the annual mean and θ̂_e half the spread of
// the monthly means; d_t is the equivalent thickness that gives U for
// B′ = A/(P/2). Soil λ = 2.0 W/(m·K), periodic penetration depth δ = 3.2 m.
std::array<double, 12> temperaturaTerrenoMensual(
    const std::array<double, 12>& temperaturasExteriores, double area, double perimetro, double U);
// Steady-state U of a slab on the ground for B′ (m) and d_t (m).
double transmitanciaSoleraTerreno(double Bprima, double dt);

// Arithmetic mean; 0.0 for an empty list (a month without available days).
double media(const ListaMensual& valores);
inline double tokWh(double mj) {
    return mj / 3.6;
}

// --- Whole balance, for the host rating and the tests ---
struct EntradaBalance {
    ListaMensual temperaturasExteriores;  // 12 values
    ListaMensual consignaCalefaccion;     // 12 values
    ListaMensual consignaRefrigeracion;   // 12 values
    ListaMensual renovacionesHora;        // air changes per hour, 12 values
    double alturaLibre = 2.7;             // m
    std::string claseInercia = "Media";
    // Internal heat capacity C_m, J/K; > 0 takes the place of the class.
    double capacidadCalorificaInterna = 0.0;
    ListaMensual cargasInternas;  // mean internal gains, W, 12 values
    // Monthly ground temperature of the elements against the ground, 12
    // values; empty: they lose to the outdoor air.
    ListaMensual temperaturaTerreno;
};
struct ResultadoBalance {
    ListaMensual calefaccion;    // MJ per month, ≥ 0
    ListaMensual refrigeracion;  // MJ per month, ≥ 0
    ListaMensual htr, hVe, constanteTiempo;
    ListaMensual gammaH, gammaC;
};
// Continuous-mode monthly balance: Q_H = Q_ht − η_H·Q_gn, Q_C = Q_gn − η_C·Q_ht.
ResultadoBalance balanceMensual(const RegistroDemanda& p, const ClimaSolar& clima,
                                const EntradaBalance& e);

}  // namespace libreriaQV4Z::funcionesCalculoISO52016
