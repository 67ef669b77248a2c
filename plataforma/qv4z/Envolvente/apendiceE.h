#pragma once
// U-values of envelope elements in contact with the ground or with unheated
// spaces, and surface-resistance corrections. Tables of the building code's
// support document on envelope parameters (its Appendix E tables), shipped as
// datos/plataforma/envolvente/apendice-e.json; formulas of EN ISO 6946,
// EN ISO 13370 and EN ISO 13789 where no table applies.
//
// Inputs outside the method's range throw libreriaQV4Z::ErrorEntrada (a
// std::runtime_error) naming the function, the argument and the range.

#include <string>

namespace qv4z::Envolvente::apendiceE {

// 1/(1/U + Rsi + Rse): U of a construction without surface resistances (> 0);
// dir "Vertical" (0.17), "HorizontalFlujoAscendente" (0.14),
// "HorizontalFlujoDescendente" (0.21).
double cerramientosExteriores(double U, const std::string& dir);
// Very ventilated cavity: the outer leaf is ignored and Rse = Rsi (0.13 + 0.13).
double fachadaVentilada(double U);
// Wall against the ground: Rm (m²·K/W, without surface resistances) ≥ 0, depth z ≥ 0 m.
double murosEnContactoConElTerreno(double Rm, double z);
// Roof under soil: the soil is a layer of λ = 2 W/(m·K); upward flow resistances.
double cubiertaTerreno(double U, double profundidad);
// Floor over a ventilated crawl space: B' (m) > 0, Rf (m²·K/W) ≥ 0; strictly decreasing in R.
double camaraSanitaria(double B, double R);
// Slab on the ground or at most 0.5 m below: edge insulation width D (m) ≥ 0
// (≥ 1.5 = whole slab), insulation resistance Ra ≥ 0, B' > 0.
double sueloTerrenoCaso1(double D, double Ra, double Bprima);
// Slab deeper than 0.5 m: depth z > 0.5 (shallower slabs are case 1), slab
// resistance Rf ≥ 0, B' > 0.
double sueloTerrenoCaso2(double z, double Rf, double Bprima);
// Reduction factor b of an unheated space from the area ratio Api/Ae:
// caso "Ninguno", "AisladoParticion", "AisladoCerramiento", "Ambos";
// idxVent 0 = slightly ventilated, 1 = very ventilated. b in (0, 1].
double particionesInterioresCaso1(double Api, double Ae, const std::string& caso, int idxVent);
// b = H_ue/(H_iu + H_ue) (EN ISO 13789) of a buried unheated space (garage):
// H_iu = Up·Api, H_ue = U_e·Ae + 0.34·n·V. b in (0, 1]; b·Up increases with Up.
// The enclosure is taken as bare construction against the ground (U_e 0.7)
// with the air changes of tightness level 2 (idxVent 0) or 4 (idxVent 1).
double particionesInterioresCaso2(double Api, double Up, double Ae, int idxVent, double V);
// What the caller knows of the buried space's own enclosure.
struct EnvolventeNoHabitable {
    double Ue = 0;              // W/(m²·K) of its envelope to the ground and outside, > 0
    int nivelEstanqueidad = 2;  // support-document Table 8 level, 1..5
};
// The same b with the enclosure's own U and air changes.
double particionesInterioresCaso2(double Api, double Up, double Ae, double V,
                                  const EnvolventeNoHabitable& e);
// Air changes (h⁻¹) between an unheated space and outside by tightness level
// 1..5: 0, 0.5, 1, 5, 10 (support-document Table 8).
double renovacionesNoHabitable(int nivelEstanqueidad);
// Up = 1/(1/U + 2·Rsi) of a partition: pos "Vertical" (0.26),
// "HorizontalSuperior" (0.20), "HorizontalInferior" (0.34).
double particionesInterioresResistencias(double U, const std::string& pos);

}  // namespace qv4z::Envolvente::apendiceE
