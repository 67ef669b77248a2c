#pragma once
// Shading factors of fixed and movable solar-control devices of an opening:
// the share of the solar irradiation on the glazing left by the device, 1 = no
// shading. Computed geometrically (EN ISO 52016-1 Annex F / EN ISO 13790
// Annex G approach): clear-sky sun positions of the reference climates'
// latitude, beam weighted by its incidence on the opening, diffuse sky
// integrated over the hemisphere in front of the opening. Winter = January
// to May and October to December, summer = June to September.
//
// Orientacion: "Norte", "Sur", "Este", "Oeste", "SO", "SE", "NO", "NE".
// Lengths in m, angles in degrees. Out-of-range input throws
// libreriaQV4Z::ErrorEntrada naming the function and the argument.

#include <string>
#include <utility>

namespace qv4z::Calculos::funcionFactorSombra {

inline constexpr const char* Opaco = "Opaco";
inline constexpr const char* Translucido = "Translucido";

using InviernoVerano = std::pair<double, double>;

// Overhang of projection L at a height D above the head of an opening of height H.
double Factor_Sombra_Voladizos(double L, double H, double D, const std::string& Orientacion);
InviernoVerano Factor_Sombra_Voladizos_Calculos(double L, double H, double D,
                                                const std::string& Orientacion);
// Opening of height H and width W set back R behind the wall face.
double Factor_Sombra_Retranqueo(double R, double H, double W, const std::string& Orientacion);
InviernoVerano Factor_Sombra_Retranqueo_Calculos(double R, double H, double W,
                                                 const std::string& Orientacion);
// Opaque slats as deep as their spacing, tilted Beta from the horizontal
// (horizontal slats) or from the wall normal (vertical slats), [-90, 90].
double Factor_Sombra_Lamas_Horizontales(double Beta, const std::string& Orientacion);
InviernoVerano Factor_Sombra_Lamas_Horizontales_Calculos(double Beta,
                                                         const std::string& Orientacion);
double Factor_Sombra_Lamas_Verticales(double Beta, const std::string& Orientacion);
InviernoVerano Factor_Sombra_Lamas_Verticales_Calculos(double Beta, const std::string& Orientacion);
// Awning as long as the opening is high, hinged at its head and opened angulo
// degrees from the wall ([0, 180]); A open at the sides, B with side cheeks.
// tipo_tejido Opaco (τ 0) or Translucido (τ 0.2). "Techo", "Suelo" and "" are
// no vertical opening: 1.
double Factor_Sombra_Toldos_A(const std::string& tipo_tejido, const std::string& Orientacion,
                              double angulo);
double Factor_Sombra_Toldos_B(const std::string& tipo_tejido, const std::string& Orientacion,
                              double angulo);
// Skylight at the bottom of a vertical-sided well: opening x by y, well depth z.
double Factor_Sombra_Lucernarios(double x, double y, double z);

}  // namespace qv4z::Calculos::funcionFactorSombra
