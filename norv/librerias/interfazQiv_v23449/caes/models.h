// Records of the energy-savings certificates: the owner of a saving, the representative, the
// intermediary, the action of a measure set, the sheet base with its documents. The eighteen
// sheet kinds (fichas.h) are registered under their class names before any lookup; the
// action's choice creates sheets through them.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/caes/enlaceRemoto.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {
class Proyecto;
class ConjuntoMedidaMejora;
}  // namespace norv::interfazQiv

namespace norv::interfazQiv::caes {

// Data missing for a map or a submission (no cadastral reference, no owner...): names what.
class ErrorDatosCae : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class PropietarioAhorro : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<PropietarioAhorro> objects{};

    // "{direccion}, {codigoPostal}, {localidad} ({provincia})"
    std::string direccionCompleta() const;
    nlohmann::json get_dict_datos() const;
};

class RepresentanteAhorro : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<RepresentanteAhorro> objects{};

    std::string nombreCompleto() const;  // "{nombre} {apellidos}"
    nlohmann::json get_dict_datos() const;
};

class Intermediario : public PropietarioAhorro {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class Ficha;
struct Banderas;

// A sheet the submission did not certify: its code, and why in the user's words, a server's
// own words as a detail.
struct FichaSinCertificar {
    std::string codigo;
    std::string motivo;
};

// What a submission gives back: the last sheet's reply (or none), the output lines, and each
// sheet not certified, in the order posted.
struct ResultadoEnvio {
    std::optional<nlohmann::json> respuesta;
    std::vector<std::string> lineas;
    std::vector<FichaSinCertificar> sinCertificar;
};

class Actuacion : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Actuacion> objects{};

    // Both dates default to the moment the action is made.
    Actuacion();

    std::shared_ptr<ConjuntoMedidaMejora> conjunto() const;
    // The set's project; ErrorDatosCae without set or project.
    Proyecto& proyecto() const;
    std::vector<std::shared_ptr<Ficha>> fichas() const;

    // Totals of the sheets, leaving out refused ones ("-" and the empty text).
    double ahorroEnergetico() const;
    double ahorroEconomico() const;

    // Removes the sheets of an earlier run (with their documents and window records), then
    // chooses, creates, links and fills the sheets of the set.
    void calculo();
    void calculoResidencial();
    void calculoTerciario();

    // The action's project record for the server (ten entries). ErrorDatosCae when the
    // project has no administrative data or no cadastral reference.
    nlohmann::json get_dict_datos() const;
    // "%Y-%m-%d %H:%M:%S" of one of the dates; the default moment keeps its time of day.
    std::string textoFecha(std::string_view campo) const;

    // Posts every sheet, one by one, and stores each sheet's price and saving. Every check
    // (cadastral reference, owner when accepted, each sheet's map, and without a token the
    // query account's secrets) runs before the first post.
    ResultadoEnvio conexionServidorCaes(
        const nlohmann::json& profile = nullptr,
        const std::optional<std::string>& token = std::nullopt, bool aceptado = false,
        const std::optional<std::filesystem::path>& rutaInforme = std::nullopt,
        const AjustesServidores& ajustes = ajustesPorDefecto());

  private:
    void crearFicha(const std::string& nombreClase);
    void crearFichas(std::vector<std::string> (*eleccion)(const Banderas&));
    std::chrono::system_clock::time_point momento_;
};

class Ficha : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Ficha> objects{};

    std::shared_ptr<Actuacion> actuacion() const { return getRegistro<Actuacion>("actuacion"); }
    // ahorroEnergetico × preciokWh; the empty text after a refusal ("-" and 0).
    modelo::Dato ahorroEconomico() const;
    // Creates the seven documents the sheet requires.
    virtual void getDocumentacion();
    // Degree-hour coefficient of the climate zone of the action's project.
    int G() const;
    virtual void get_parametros_calculo() {}
    // The map sent to the server. The base sheet has none: ErrorDatosCae.
    virtual nlohmann::json get_dict_datos() const;
    // Removes the sheet with its documents (and what a kind adds).
    void delete_() override;
    using Model::delete_;

  protected:
    // What a kind's constructor sets, replacing its base's; the duration is the code's in the
    // coefficients file.
    void fijarTipo(const char* codigo, const char* nombre);
    // One more document of the sheet, of type "pdf".
    void crearDocumento(const char* nombre, bool seGenera, bool seModifica);
    // The measure set of the sheet's action; ErrorDatosCae naming the missing link.
    ConjuntoMedidaMejora& conjuntoExigido() const;
    // A justification text the parameter step stored; ErrorDatosCae naming the sheet and the
    // missing step when that step has not run.
    std::string justificacionGuardada(const char* nombre) const;
};

class Documento : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Documento> objects{};
};

// Sheet kinds, by exact class name: a maker that constructs the record (code, title, duration
// set); the action links it, creates its documents and fills its parameters. A maker registered
// under a standard kind's name takes its place.
using FabricaFicha = std::function<std::shared_ptr<Ficha>()>;
void registrarFicha(const std::string& nombreClase, FabricaFicha f);
bool fichaDisponible(const std::string& nombreClase);

// The choice of sheets as data.
struct Banderas {
    bool canarias = false;
    bool aislamiento = false;    // medidaMejoraAislamiento
    bool hueco = false;          // medidaMejoraHueco
    bool instalaciones = false;  // medidaMejoraInstalaciones
    bool termicas = false;       // hay_cambios_instalacionesTermicas_o_iluminacion
    bool calderaPorBdC = false;  // hay_cambio_caldera_por_BdC
    bool solarACS = false;       // hay_cambios_instalaciones_SolarTermicaACS
    bool iluminacion = false;    // hay_cambios_instalaciones_iluminacion
    double porcentajeRehabilitado = 0.0;
};
// Class names of the sheets, in creation order.
std::vector<std::string> fichasResidencial(const Banderas& b);
std::vector<std::string> fichasTerciario(const Banderas& b);

// The flags of a measure set: measures by exact kind name, the services measure's change
// tests, or the whole-building set's own tests.
Banderas banderasDe(ConjuntoMedidaMejora& conjunto);

// Why a server reply does not certify a sheet; empty for a complete answer (a map without
// "error" holding the numbers "precioCAEkWh" and "ahorroEnergetico", with no error status).
std::string motivoRespuesta(const Respuesta& r);
// The same in the user's words, the server's own as a detail: the account server's refusal, no
// answer to read, an error status, the certificate server's refusal of the sheet, an answer
// without its figures.
std::string motivoSinCertificar(const Respuesta& r);

// A field as text; empty when unset.
std::string texto(const modelo::Model& r, std::string_view campo);

// JSON text as the server reads it: indent 4, "," and ": ", non-ASCII escaped.
std::string textoJson(const nlohmann::json& j);

}  // namespace norv::interfazQiv::caes
