// Condensation checks of one opaque envelope element: interstitial condensation
// by the monthly vapour-pressure method, and surface condensation by the
// temperature factor of the interior surface. Plain objects, no records: each
// check is built, run once and dropped by its caller.
#pragma once

#include "plataforma/qv4z/valor/valor.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace norv::interfazQiv {

// A check that cannot run (a layer without a number, an unknown province or
// hygrometry class, a chart without monthly data): names element and quantity.
struct ErrorCondensacion : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Perfil = std::vector<double>;

// Monthly mean outdoor temperature (°C) and relative humidity (%) of a capital.
struct ClimaCapital {
    std::array<double, 12> T;
    std::array<int, 12> HR;
};

// Pure functions of the method, shared by the check and its tests.
namespace condensacion {
// Saturation vapour pressure (Pa): the two Magnus forms, over water from 0 °C.
double presionDeSaturacion(double temperatura);
// Water condensed at a plane over one month (kg/m²) from the vapour flows on
// its two sides; a side with no vapour resistance carries no flow.
double cantidadMensual(double deltaPSiguiente, double deltaSSiguiente, double deltaPAnterior,
                       double deltaSAnterior);
inline constexpr double Rse = 0.04;
inline constexpr int segundosMes = 2592000;
inline constexpr double permeabilidadAire = 2e-10;  // kg/(m·s·Pa)
}  // namespace condensacion

// Capital name, exactly as the province map gives it ("Madrid ", "Avila") ->
// its climate; read once from datos/condensaciones/clima-capitales.json.
const std::vector<std::pair<std::string, ClimaCapital>>& datosClimaticosMensualesCondensaciones();

class CerramientoCondInterst {
  public:
    // The verdict: none (not run), true, false or the text "faltanDatos".
    static inline const char* const faltanDatos = "faltanDatos";

    CerramientoCondInterst(std::string nombre, std::string tipo, std::string zonaClimaticaInvierno,
                           std::string higrometria, std::string localidad, std::string provincia,
                           double desnivelSobreCapitalProvincia,
                           qv4z::Valor nombreListadoCapas = qv4z::Valor(""),
                           std::vector<qv4z::Valor> listadoCapas = {},
                           bool tieneBarreraVapor = false);

    std::string zonaClimaticaInvierno;
    std::string higrometria;
    qv4z::Valor cumpleCondInterst;
    std::string localidad;
    std::string provincia;
    double desnivelSobreCapitalProvincia;
    std::string nombre;
    std::string tipo;
    qv4z::Valor nombreListadoCapas;
    std::vector<qv4z::Valor> listadoCapas;  // host material rows: 1 e (m), 2 λ, 8 μ
    bool tieneBarreraVapor;
    std::vector<Perfil> distribucionPresionesSaturacion;
    std::vector<Perfil> distribucionPresionesVapor;
    std::vector<Perfil> distribucionCondensaciones;
    std::vector<Perfil> distribucionCondensadoAcumulado;
    std::vector<std::string> meses;

    // The check: screens the layers, runs the months, orders them and judges.
    void calculoCumpleCondInterst();
    void calculoPresionesDeVapor();
    // True when it found a starting month and reordered the months.
    bool ordenaMeses();

    // (monthly temperatures, monthly relative humidities as fractions).
    std::pair<std::vector<double>, std::vector<double>> condicionesExteriores() const;
    // (indoor temperature, indoor relative humidity).
    std::pair<double, double> condicionesInteriores() const;

    static double presionDeSaturacion(double temperatura = 0.0) {
        return condensacion::presionDeSaturacion(temperatura);
    }
    static double presionDeVapor(double temperatura = 0.0, double humedadRelativa = 0.55) {
        return presionDeSaturacion(temperatura) * humedadRelativa;
    }
    double calculoR(double Rse = 0.0, double Rsi = 0.0,
                    const std::vector<const qv4z::Valor*>& listaCapas = {}) const;
    double calculoS(const std::vector<const qv4z::Valor*>& listaCapas = {}) const;
    // Exterior face first ("Suelo" is stored the other way round).
    std::vector<const qv4z::Valor*> getListaMaterialesOrdenada() const;
    std::pair<Perfil, double> getDistribucionS(
        const std::vector<const qv4z::Valor*>& listaMaterialesOrdenada) const;
    Perfil calculoDistribucionTemperaturas(double tinterior = 20.0, double texterior = 0.0) const;
    static Perfil calculoDistribucionPresionesSaturacion(const Perfil& distribucionTemperaturas);
    Perfil calculoDistribucionPresionVapor(double pVInterior = 1285.32, double pVExterior = 549.45,
                                           const Perfil& presionesDeSaturacion = {}) const;
    std::vector<Perfil> calculoCantidadCondensada();
    static std::vector<bool> comparaPresiones(const Perfil& distribucionPresionesSaturacion,
                                              const Perfil& distribucionPresionesVapor);

    // The monthly chart (12 panels), written as PNG or SVG by the file's
    // extension; the check must have run its months. imFile: a PNG logo drawn
    // top right. Nothing is written on failure.
    void graficaPresionesVapor(const std::string& ruta, const std::string& textoDisclaimer = "",
                               const std::string& imFile = "") const;

    // Bottom-row tick labels of the chart: "ext", each position, "int"; a
    // position less than 25 mm after the previous tick is left unlabelled.
    static std::vector<std::string> etiquetasEjeX(const std::vector<double>& espesoresAcumulados2);

    double Rsi() const;
    double espesor(const qv4z::Valor& capa) const;
    double conductividad(const qv4z::Valor& capa) const;
    double factorMu(const qv4z::Valor& capa) const;
};

// Surface condensation: the interior surface's temperature factor 1 − 0.25·U
// against the minimum of the hygrometry class and winter zone letter.
class CerramientoCondSuperf {
  public:
    // The element: its name and a reader of its current U.
    struct Elemento {
        std::string nombre;
        std::function<double()> U;
    };

    CerramientoCondSuperf(Elemento cerramientoQIV, std::string zonaClimaticaInvierno,
                          std::string higrometria = "");

    Elemento cerramientoQIV;
    std::string zonaClimaticaInvierno;
    std::string higrometria;
    std::string nombre;
    double f_RSI_min = 0.0;
    double f_RSI = 0.0;
    qv4z::Valor cumpleCondSuperf;

    void calculoCumpleCondSuperf();
    // Minimum temperature factor; ErrorCondensacion for a class or zone not in the table.
    static double fRsiMinimo(const std::string& higrometria, const std::string& zona);
};

}  // namespace norv::interfazQiv
