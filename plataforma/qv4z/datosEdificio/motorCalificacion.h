// The rating engine: a building read from the host arrays, its demands through
// the monthly method, its services' final energy, primary energy and CO2.
#pragma once

#include "plataforma/qv4z/valor/combustiblesHost.h"

#include "plataforma/qv4z/valor/falloHost.h"

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "plataforma/libreriaQV4Z/funcionesCalculoISO52016.h"
#include "plataforma/qv4z/valor/valor.h"

namespace qv4z::datosEdificio {

// The host data cannot be rated; the message says what is missing or wrong.
class DatosNoValidos : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

// The same, met by a road before the rating: its text is its reason whole, in the rating's words.
class DatosRechazados : public ConMotivoPropio<DatosNoValidos> {
  public:
    using ConMotivoPropio::ConMotivoPropio;
};

// The eight fuels of the host, in host order.
inline constexpr const auto& kCombustibles = qv4z::combustiblesHost;
// Suffix of each fuel in the enFinalReal_ figures, same order.
inline constexpr const auto& kSufijosReal = qv4z::sufijosCombustiblesHost;
// Uses of final energy, as the enFinal<uso>_<fuel> figures name them.
inline constexpr std::array<const char*, 8> kUsos{"ACS",  "Cal",          "Ref",    "Contrib",
                                                  "Ilum", "Ventiladores", "Bombas", "TorresRef"};

// Which envelope limit the reference building takes for an element.
enum class Categoria { Muro, CubiertaSuelo, Hueco, Particion };

struct ElementoEdificio {
    std::string nombre;
    Categoria categoria = Categoria::Muro;
    libreriaQV4Z::funcionesCalculoISO52016::Elemento el;
    // Openings: air permeability at 100 Pa, m³/(h·m²); < 0 when not given.
    double permeabilidad = -1;
};

struct Generador {
    std::string nombre;
    std::string combustible;              // host fuel name
    std::array<double, 3> fraccion{};     // share of the building's DHW, heating, cooling demand
    std::array<double, 3> rendimiento{};  // %, for the covered services
};

// A building as the engine sees it (all inputs checked).
struct ModeloEdificio {
    bool residencial = true;
    double superficie = 0;           // m²
    double alturaLibre = 0;          // m
    double renovaciones = 0;         // 1/h, ventilation plus infiltration
    double infiltracion = 0;         // 1/h, the infiltration part
    std::string origenInfiltracion;  // what the infiltration was worked out from
    double litrosACS = 0;            // l/day at 60 °C
    double cargaInterna = 0;         // mean internal gain, W/m²
    std::string claseInercia = "Media";
    // Internal heat capacity from the elements' masses and the furniture, J/K;
    // 0 when no element gives a mass (the class stands).
    double capacidadInterna = 0;
    // Share of the time the infiltration acts (other uses: outside their hours).
    double fraccionInfiltracion = 1;
    // Monthly temperature the elements against the ground lose to; empty: none.
    std::vector<double> temperaturaTerreno;
    std::string zonaHE1;     // as the general data hold it
    std::string zonaHE4;     // solar zone "I".."V", or "" when not given
    std::string claveClima;  // file of the reference climate ("D3", "A2c")
    std::string uso;         // "Residencial" or the use profile
    std::string sistemaElectrico;
    std::array<double, 12> aguaRed{};
    std::array<bool, 12> mesesCalefaccion{}, mesesRefrigeracion{};
    double consignaCalefaccion = 0, consignaRefrigeracion = 0;
    // Intermittent use: share of the hours with heating, of the days (other uses)
    // or hours (dwellings) with cooling; 1 = continuous.
    double fraccionHorasCalefaccion = 1, fraccionDiasRefrigeracion = 1;
    // Monthly mean air changes added to `renovaciones` (summer night ventilation), 1/h.
    std::array<double, 12> ventilacionAdicional{};
    std::vector<ElementoEdificio> elementos;
    double sumaPsiL = 0;  // W/K
    std::vector<Generador> generadores;
    double potenciaIluminacion = 0;                                        // W, other uses only
    double horasIluminacion = 0;                                           // h/year
    double consumoVentiladores = 0, consumoBombas = 0, consumoTorres = 0;  // kWh/year
    // Energy contributions: renewable shares of the gross DHW, heating and
    // cooling demand (%), heat and cold recovered (kWh/year), electricity
    // generated on site (kWh/year) and the fuel burnt to generate it (kWh/year).
    std::array<double, 3> porcRenovable{};
    std::array<double, 3> recuperado{};
    double electricidadGenerada = 0;
    std::array<double, kCombustibles.size()> consumoContribuciones{};
};

// Reads and checks the host arrays; throws DatosNoValidos naming what is wrong.
// `existente`: an existing building (opaque air leakage of an existing one).
ModeloEdificio leerModelo(bool residencial, const Valor& datosGenerales,
                          const Valor& datosEnvolvente, const Valor& datosInstalaciones,
                          bool existente = true);

// The services `datosInstalaciones` a measure puts in place of a building's, read as leerModelo
// reads them but with no building (of other uses where not `residencial`): a figure of theirs
// that is no number, one the rating needs left blank or one out of its range throws
// DatosNoValidos in the rating's words. What depends on the building (the area a generator
// covers against the building's, the daylight its windows give) is left to its rating.
void leerInstalacionesSinEdificio(bool residencial, const Valor& datosInstalaciones);

// What the rating refuses of a generator's host row `fila` by its installation-type word, kind,
// fuel and definition mode (items servicio, tipo, combustible and modo; the plug-in makes its
// record by them): one left blank ("falta el tipo de generador de la instalación «B»"), or not one
// the host's page offers ("el generador «B» tiene un tipo de generador desconocido: «Bomba»");
// none where it takes them, or where the row has not a generator's form.
std::optional<std::string> motivoTipoGenerador(const Valor& fila);

// The same geometry with the reference U-values; dwellings on the default
// systems, other uses on the reference systems of their kind.
ModeloEdificio modeloReferencia(const ModeloEdificio& m);

struct Calculo {
    // kWh/(m²·year)
    double ddaCal = 0, ddaRef = 0, ddaACS = 0;              // gross
    double ddaNetaCal = 0, ddaNetaRef = 0, ddaNetaACS = 0;  // less the contributions
    std::array<double, 12> ddaCalMensual{}, ddaRefMensual{}, ddaACSMensual{};
    // final energy, kWh/(m²·year): [fuel][use], indices of kCombustibles and kUsos
    std::array<std::array<double, kUsos.size()>, kCombustibles.size()> enFinal{};
    // Part of enFinal that the default systems stand for (no real system behind it).
    std::array<double, kCombustibles.size()> enFinalPorDefecto{};
    double enPrimNoRen = 0, enPrimNoRenCal = 0, enPrimNoRenRef = 0, enPrimNoRenACS = 0;
    double enPrim = 0;  // total primary energy (renewable and not)
    double emisiones = 0, emisionesCal = 0, emisionesRef = 0, emisionesACS = 0;
    // Services with demand and no generator at all (the default system took them).
    std::vector<std::string> serviciosSinSistema;
    // Global figures.
    double UA_cerr = 0, UA_PT = 0, UA_huecos = 0, volumen = 0;

    double enFinalTotal() const;
    double enFinalCombustible(std::size_t combustible) const;
    // What the installed systems use: enFinalCombustible less the default systems, never below 0.
    double enFinalReal(std::size_t combustible) const;
    double enFinalUso(std::size_t uso) const;
};

// A host figure as qv4z::cifraDelAnfitrion reads it (a decimal comma or point); false when it
// reads no finite number.
bool leerNumero(const Valor& v, double& x);
// A host value that holds no figure: none, or a blank text (a field the user left empty).
bool vacio(const Valor& v);
// A host text; None gives "", a list, map or object its repr for a message (reprEnMensaje),
// anything else its str().
std::string textoDe(const Valor& v);

// Throws DatosNoValidos when the climate or tables cannot serve the model.
// The demands through the monthly method, then calcularConDemandas.
Calculo calcular(const ModeloEdificio& m);
// The systems part alone: DHW, contributions, final and primary energy and CO2
// from given monthly heating and cooling needs (kWh/m², both ≥ 0).
Calculo calcularConDemandas(const ModeloEdificio& m, const std::array<double, 12>& calefaccion,
                            const std::array<double, 12>& refrigeracion);

// Share of the year's DHW demand in each month (mains-water weighted, daily
// profile the same every day); adds up to 1.
std::array<double, 12> repartoMensualACS();

}  // namespace qv4z::datosEdificio
