// Positions of the host arrays the rating reads, named once.
#pragma once

#include <cstddef>

namespace qv4z::datosEdificio::pos {

namespace datosGen {
inline constexpr int tipoEdificio = 1, provincia = 2, HE1 = 4, superficie = 6, alturaLibre = 7,
                     consumoACS = 9, masaParticiones = 10, extrapeninsular = 11, ventilacion = 16,
                     perfilDeUso = 20;
inline constexpr std::size_t tamano = 21;
}  // namespace datosGen

namespace datosEnvolvente {
inline constexpr int elementos = 0, huecos = 1, puentesTermicos = 2, zonas = 3;
}

// Opaque element array: the head counted from the start, the tail from the end.
namespace elemento {
inline constexpr int nombre = 0, tipo = 1, superficie = 2, U = 3, orientacion = 5, contacto = -1;
inline constexpr std::size_t tamanoMinimo = 13;  // party walls have the short form
}  // namespace elemento

namespace puenteTermico {
inline constexpr int psi = 3, longitud = 4;
inline constexpr std::size_t tamano = 9;
}  // namespace puenteTermico

namespace datosInstalaciones {
inline constexpr int ACS = 0, calefaccion = 1, refrigeracion = 2, climatizacion = 3, mixto2 = 4,
                     mixto3 = 5, contribuciones = 6, iluminacion = 7, aireprimario = 8,
                     ventiladores = 9, bombas = 10, torres = 11;
inline constexpr int primerGrupoGeneradores = ACS, ultimoGrupoGeneradores = mixto3;
inline constexpr std::size_t tamano = 12;
}  // namespace datosInstalaciones

// Generator row: [ACS, Cal, Ref] efficiencies and coverage pairs [area, %].
namespace generador {
inline constexpr int nombre = 0, rendimientos = 2, combustible = 4, cobertura = 5;
inline constexpr int servicioACS = 0, servicioCal = 1, servicioRef = 2;
inline constexpr int coberturaArea = 0, coberturaPorcentaje = 1;
inline constexpr std::size_t tamanoMinimo = 9;
}  // namespace generador

namespace iluminacion {
inline constexpr int nombre = 0, potencia = 2;
}

// Fans, pumps and towers carry their annual consumption (kWh) at item 2.
namespace auxiliar {
inline constexpr int nombre = 0, consumo = 2;
}

}  // namespace qv4z::datosEdificio::pos
