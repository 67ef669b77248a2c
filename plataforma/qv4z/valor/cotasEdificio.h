// The figures of a building that every reader of outside input takes (a gbXML or JSON
// description, a host project file, a catalogue). A length, an area or a volume is never below
// zero, nor beyond these bounds. The bounds lie well above the largest buildings standing (about
// 1.8 million m² of floor, 13 million m³ under one roof, 4.5 km from end to end; "List of largest
// buildings", Wikipedia, 2024), so no true building meets them: a figure beyond them is a slip of
// unit or of typing, and would print as a run of digits.
#pragma once

#include <string>

namespace qv4z {

enum class Tamano { longitud, superficie, volumen };

inline constexpr double longitudMaxima = 1e5;    // m
inline constexpr double superficieMaxima = 1e7;  // m²
inline constexpr double volumenMaximo = 1e8;     // m³

// No material of a building conducts heat better than copper: 380 W/(m·K), the highest figure
// of EN ISO 10456:2007, table 3.
inline constexpr double conductividadMaxima = 380.0;  // W/(m·K)
// Nor does any insulate better than the core of a vacuum panel, a few thousandths of a W/(m·K):
// a smaller figure (1e-300) is a slip, and would make a product better than it is.
inline constexpr double conductividadMinima = 0.001;  // W/(m·K)

// No insulation board, roll or blown layer sold is a metre thick (the thickest boards are
// about 0.3 m, loft wool is laid up to about 0.5 m): a product's size beyond it is a slip of
// unit (200000 mm typed for 200 mm) and would rate the building with a wall of insulation.
inline constexpr double espesorMaximoProducto = 1.0;  // m
// Nor is any layer of a construction 10 m thick: the thickest masonry of buildings standing,
// fortress walls, is a few metres.
inline constexpr double espesorMaximoCapa = 10.0;  // m

double maximoTamano(Tamano t);

// What is wrong with `x` as a size of that kind, to follow "el valor …" in a message: "" when
// nothing; "es negativo"; "es demasiado grande (más de 10000000 m²)"; "no es un número finito".
std::string defectoTamano(Tamano t, double x);

}  // namespace qv4z
