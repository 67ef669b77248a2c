// Positions of the host arrays (project data, envelope, services), named once
// for every part of the host stand-in that reads or writes them.
#pragma once

#include <cstddef>
#include <string_view>

namespace qv4z::posiciones {

namespace datosGen {
inline constexpr int normativaVigente = 0, tipoEdificio = 1, provincia = 2, localidad = 3, HE1 = 4,
                     HE4 = 5, superficie = 6, alturaLibre = 7, numeroPlantas = 8, consumoACS = 9,
                     masaParticiones = 10, extrapeninsular = 11, otraLocalidad = 12,
                     ensayoEstanqueidad = 13, fijo = 14, NBE = 15, ventilacion = 16, imagen = 17,
                     plano = 18, anyoConstruccion = 19, perfilDeUso = 20;
inline constexpr std::size_t tamano = 21;
// The air-tightness test item: done, q50 (m³/h·m²) and n50 (1/h).
namespace ensayo {
inline constexpr int realizado = 0, q50 = 1, n50 = 2;
// Its figures named as the user reads them, for the host's rating and the plug-in's reading.
constexpr std::string_view figura(int posicion) {
    switch (posicion) {
        case q50:
            return "el caudal a 50 Pa del ensayo de estanqueidad (l/s)";
        case n50:
            return "el exponente n del ensayo de estanqueidad";
        default:
            return {};
    }
}
}  // namespace ensayo
// The figure a position holds, named as the user reads it, for the host's rating and the
// plug-in's reading alike ("la altura libre de planta"); empty where it holds no figure.
constexpr std::string_view figura(int posicion) {
    switch (posicion) {
        case superficie:
            return "la superficie útil del edificio";
        case alturaLibre:
            return "la altura libre de planta";
        case numeroPlantas:
            return "el número de plantas";
        case consumoACS:
            return "el consumo diario de ACS (l/día)";
        case ventilacion:
            return "la ventilación del inmueble (ren/h)";
        default:
            return {};
    }
}
}  // namespace datosGen

namespace datosAdmin {
inline constexpr int nombreEdificio = 0, direccion = 1, localidad = 2, provincia = 3,
                     otraLocalidad = 4, clienteNombre = 5, clienteContacto = 6,
                     clienteDireccion = 7, clienteTelefono = 8, clienteEmail = 9,
                     certificadorEmpresa = 10, certificadorNombre = 11, certificadorTelefono = 12,
                     certificadorEmail = 13, codigoPostal = 14, referenciasCatastrales = 15,
                     clienteLocalidad = 16, clienteProvincia = 17, clienteCodigoPostal = 18,
                     certificadorNif = 19, certificadorCif = 20, certificadorDireccion = 21,
                     certificadorProvincia = 22, certificadorLocalidad = 23,
                     certificadorCodigoPostal = 24, certificadorTitulacion = 25;
inline constexpr std::size_t tamano = 26;
}  // namespace datosAdmin

namespace datosEnvolvente {
inline constexpr int elementos = 0, huecos = 1, puentesTermicos = 2, zonas = 3;
inline constexpr std::size_t tamano = 4;
}  // namespace datosEnvolvente

// Opaque element array: fixed head, the tail counted from the end.
namespace elemento {
inline constexpr int nombre = 0, tipo = 1, superficie = 2, U = 3, masa = 4, orientacion = 5,
                     nombreConstruccion = 6, patronSombras = 7, modo = 8, bloque = 9, longitud = -5,
                     altura = -4, multiplicador = -3, zona = -2, contacto = -1;
inline constexpr std::size_t tamanoMinimo = 13;  // party walls have the short form
}  // namespace elemento

// A floor against the ground: the shallow flag and the depth come before its kind data block.
namespace sueloTerreno {
inline constexpr int somero = 9, profundidad = 10, bloque = 11;
inline constexpr std::size_t tamano = 17;
}  // namespace sueloTerreno

namespace puenteTermico {
inline constexpr int nombre = 0, marca = 1, tipo = 2, psi = 3, longitud = 4, origenPsi = 5,
                     origen = 6, elemento = 7, zona = 8;
inline constexpr std::size_t tamano = 9;
}  // namespace puenteTermico

namespace datosInstalaciones {
inline constexpr int ACS = 0, calefaccion = 1, refrigeracion = 2, climatizacion = 3, mixto2 = 4,
                     mixto3 = 5, contribuciones = 6, iluminacion = 7, aireprimario = 8,
                     ventiladores = 9, bombas = 10, torres = 11;
inline constexpr int primerGrupoGeneradores = ACS, ultimoGrupoGeneradores = mixto3;
inline constexpr std::size_t tamano = 12;
}  // namespace datosInstalaciones

// Contribution row: name, kind word, the renewable shares, what it generates or recovers (five
// energies, then the fuel), the two flags, the zone.
namespace contribucion {
inline constexpr int nombre = 0, renovable = 2, generacion = 3, indicadores = 4, zona = 5;
}  // namespace contribucion

// Generator row: the zone is the last item. The efficiencies are [ACS, Cal, Ref];
// each coverage is a pair [area, %].
namespace generador {
inline constexpr int nombre = 0, servicio = 1, rendimientos = 2, tipo = 3, combustible = 4,
                     cobertura = 5, modo = 6, bloque = 7, acumulacion = 8, zona = -1;
inline constexpr int servicioACS = 0, servicioCal = 1, servicioRef = 2;
inline constexpr int coberturaArea = 0, coberturaPorcentaje = 1;
inline constexpr std::size_t tamanoMinimo = 9;

// The installation-type word (item `servicio`) and the services it covers: a coverage pair
// typed for another service is no part of the generator, to the host's rating as to the plug-in.
struct PalabraServicios {
    std::string_view palabra;
    bool acs, cal, ref;
};
inline constexpr PalabraServicios kPalabras[] = {
    {"ACS", true, false, false},           {"calefaccion", false, true, false},
    {"refrigeracion", false, false, true}, {"mixto2", true, true, false},
    {"climatizacion", false, true, true},  {"mixto3", true, true, true},
};

// The generator kinds (item `tipo`) and definition modes (item `modo`) a host row may hold: a row
// is a generator of one of these kinds and, where its kind tells its generators apart by their
// mode (a boiler burning a fuel, a heat pump or chiller), of one of these modes, to the host's
// rating as to the plug-in, which makes its record by them.
inline constexpr std::string_view kTipos[] = {"Caldera Estándar",
                                              "Caldera Condensación",
                                              "Caldera Baja Temperatura",
                                              "Bomba de Calor",
                                              "Bomba de Calor - Caudal Ref. Variable",
                                              "Efecto Joule",
                                              "Equipo de Rendimiento Constante",
                                              "Maquina frigorífica",
                                              "Máquina frigorífica - Caudal Ref. Variable"};
inline constexpr std::string_view kModos[] = {"Conocido (Ensayado/justificado)",
                                              "Estimado según Instalación",
                                              "Estimado según curva de rendimiento"};
// Whether a generator of kind `tipo` (one of kTipos) burning `combustible` needs a mode of kModos:
// every kind but the Joule-effect heater, the generator of constant efficiency and an electric
// boiler.
constexpr bool tipoConModo(std::string_view tipo, std::string_view combustible) {
    if (tipo == "Efecto Joule" || tipo == "Equipo de Rendimiento Constante") return false;
    return !(tipo.starts_with("Caldera") && combustible == "Electricidad");
}
}  // namespace generador

namespace iluminacion {
inline constexpr int nombre = 0, potencia = 2, modo = 8;
}

// Fans, pumps and towers carry their annual consumption (kWh) at item 2, their
// single-speed or variable type at 3 and their definition mode at 6.
namespace auxiliar {
inline constexpr int nombre = 0, consumo = 2, tipo = 3, modo = 6;
}

namespace datosAnalisis {
inline constexpr int pasa = 0, precios = 1, costes = 2;
inline constexpr std::size_t numeroPrecios = 10;
}  // namespace datosAnalisis

// Report settings: five texts, then the report and visit dates.
namespace configuracionInforme {
inline constexpr int primerTexto = 0, fechaInforme = 5, fechaVisita = 6;
inline constexpr std::size_t numeroTextos = 5, tamano = 7;
}  // namespace configuracionInforme

}  // namespace qv4z::posiciones
