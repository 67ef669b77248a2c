// What the certificate documents (the energy-data XML and the one-page
// report) tell about a rated building, read by name from the host's objects.
#pragma once

#include "plataforma/qv4z/valor/falloHost.h"

#include "plataforma/qv4z/valor/valor.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv4z::moduloXML {

// The certificate cannot be made: no rated building, or a figure it must
// state is missing. The message names what is missing.
class ErrorCertificacion : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

// One rated indicator: value per m² and year, its letter "A"–"G" and,
// when the results carry them, the six class limits AB…FG (ascending).
struct Indicador {
    std::optional<double> valor;
    std::string nota;  // empty when missing or not a letter A–G
    std::optional<std::array<double, 6>> limites;
    bool completo() const { return valor.has_value() && !nota.empty(); }
};

struct ResumenConjunto {
    std::string nombre;
    Indicador emisiones, enPrimNoRen;  // empty when the group has not been rated
};

struct DatosCertificado {
    // Identification (administrative data; missing items are empty texts).
    std::string nombreEdificio, direccion, municipio, provincia, codigoPostal;
    std::vector<std::string> referenciasCatastrales;
    std::string programa;              // building type as the rating names it
    std::optional<double> superficie;  // m²
    std::string zonaClimatica;
    std::string anoConstruccion;
    std::string fechaInforme, fechaVisita, comentarios;
    // The rating's warning (e.g. services rated with the default systems); empty when none.
    std::string aviso;
    // Results per m² and year.
    Indicador emisiones;    // kg CO2
    Indicador enPrimNoRen;  // kWh non-renewable primary energy
    std::optional<double> demanda, enFinal;
    std::optional<double> ddaBrutaCal, ddaBrutaRef, ddaBrutaACS;
    // Final energy by host fuel, kWh/(m²·year), in the host's fuel order: enFinal split up.
    std::vector<std::pair<std::string, double>> consumoPorCombustible;
    std::vector<ResumenConjunto> conjuntos;
};

// Reads the figures. Throws ErrorCertificacion when objEdificio is no host
// object, has no results object (`datosResultados`) or its results say the
// rating could not be made (`calculado` false; `mensajeError` tells why); a single missing
// figure is left empty for the writer to deal with. The other arguments may
// be None or short lists.
DatosCertificado leerDatosCertificado(const Valor& objEdificio, const Valor& datosAdmin,
                                      const Valor& listadoConjuntosMMUsuario,
                                      const Valor& datosConfiguracionInforme);

}  // namespace qv4z::moduloXML
