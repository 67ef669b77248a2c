// Adding an insulation layer to any opaque element: the mixin every element
// kind carries through Cerramiento, and the arithmetic of each rule as
// functions of plain numbers.
//
// Each operation takes the layer's thickness (m) and conductivity (W/(m·K))
// and answers the element that carries the new U-value: a new known element
// that has replaced the called one in its project, or the called element
// itself. No layer raises an element's U. Every
// value is worked out before anything is converted or written, so a failure
// leaves the element and its project as they were.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Cerramiento;

// A layer or element datum that cannot give a new U-value (a conductivity of 0,
// a negative thickness, a zero divisor, a search target out of reach, a kind
// and mode with no rule); it names the element and the value. Nothing changed.
class ErrorAislamiento : public modelo::ErrorModelo {
  public:
    using modelo::ErrorModelo::ErrorModelo;
};

class AnadirAislamientoACerramiento {
  public:
    virtual ~AnadirAislamientoACerramiento() = default;

    // The entry: the rule chosen by `enContactoCon`; a party wall (or any
    // other contact) comes back unchanged.
    std::shared_ptr<Cerramiento> anadirAislamientoACerramiento(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);

    // Against outside air (and partitions over premises at ground level).
    std::shared_ptr<Cerramiento> anadirAislamiento_cerramientoContactoAire(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);

    // Against the ground: the rule by `tipo` and `modoDefinicionU`.
    std::shared_ptr<Cerramiento> anadirAislamiento_cerramientoContactoTerreno(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento> anadirAislamiento_terreno_fachadaDefecto(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento> anadirAislamiento_terreno_cubiertaDefecto(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento> anadirAislamiento_terreno_sueloDefecto(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento> anadirAislamiento_terreno_fachadaEstimadas(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento> anadirAislamiento_terreno_cubiertaEstimada(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento> anadirAislamiento_terreno_sueloEstimadas(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    // Also every known wall or slab against the ground, which has no rule of its own.
    std::shared_ptr<Cerramiento> anadirAislamiento_terreno_cubiertaConocida(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);

    // Partitions with the unheated space below: by mode, then by the space's type.
    std::shared_ptr<Cerramiento> anadirAislamiento_particionInteriorHorizontalInferior(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento> anadirAislamiento_particionInteriorHorizontalInferior_Conocida(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento> anadirAislamiento_particionInteriorHorizontalInferior_Defecto(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento> anadirAislamiento_particionInteriorHorizontalInferior_Estimada(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento>
    anadirAislamiento_particionInteriorHorizontalInferior_garajeEspacioEnterrado_Conocida(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento>
    anadirAislamiento_particionInteriorHorizontalInferior_garajeEspacioEnterrado_Estimada(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento>
    anadirAislamiento_particionInteriorHorizontalInferior_garajeEspacioEnterrado_Defecto(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento>
    anadirAislamiento_particionInteriorHorizontalInferior_camaraSanitaria_Estimada(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento>
    anadirAislamiento_particionInteriorHorizontalInferior_camaraSanitaria_Conocida(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento>
    anadirAislamiento_particionInteriorHorizontalInferior_camaraSanitaria_Defecto(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);

    // Vertical partitions and partitions with the unheated space above: by mode.
    std::shared_ptr<Cerramiento> anadirAislamiento_particionInteriorHorizontalSuperior(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento> anadirAislamiento_particionInteriorVertical(
        double espesorNuevoAislamiento = 0.0, double conductividadNuevoAislamiento = 1.0);
    std::shared_ptr<Cerramiento> anadirAislamiento_particionInterior_PorDefecto(
        double espesorNuevoAislamiento, double conductividadNuevoAislamiento);
    std::shared_ptr<Cerramiento> anadirAislamiento_particionInterior_Conocida(
        double espesorNuevoAislamiento, double conductividadNuevoAislamiento);
    std::shared_ptr<Cerramiento> anadirAislamiento_particionInterior_Estimada(
        double espesorNuevoAislamiento, double conductividadNuevoAislamiento);

  protected:
    // The element the operations work on: the record that derives from the mixin.
    virtual Cerramiento& elementoAislado() = 0;
};

// --- the rules' arithmetic on plain numbers (std::domain_error names the bad value)
namespace forrado {

// Rn = e/λ (m²·K/W) of a layer of finite thickness ≥ 0 and conductivity > 0.
double resistenciaCapa(double espesor, double conductividad);
// 1/(1/U + Rn), unrounded; U finite and > 0.
double uConCapa(double U, double Rn);
// An element against outside air: the new U to 3 decimals.
double uAireConCapa(double U, double Rn);
// A known element against the ground: the new U to 2 decimals.
double uTerrenoConocidoConCapa(double U, double Rn);
// The insulation resistance of an estimated element against the ground after the
// layer (m²·K/W, 3 decimals): the previous one (none without insulation) plus Rn.
double resistenciaConCapa(std::optional<double> previa, double Rn);

// The characteristic dimension B = A/(P/2) of a floor; P > 0.
double dimensionCaracteristica(double superficie, double perimetro);
// The floor resistance (m²·K/W) behind U over a crawl space of dimension B: the
// upward walk from 0 in steps of 0.01 to the first value within 0.01 of U (the
// nearer step where one step jumps across it); domain_error when U lies more than
// 0.01 above the formula's U at 0 or cannot be met up to 20 m²·K/W.
double busquedaResistenciaCamara(double B, double U);
// The crawl-space U with the layer added to the floor resistance R.
double uCamaraConCapa(double B, double R, double Rn);

// The unheated buried space below a partition (Appendix E case 2).
struct EspacioEnterrado {
    double superficie = 0.0;             // the partition's area, m²
    double superficieCerramiento = 0.0;  // the space's envelope, m²
    double volumen = 0.0;                // m³
    int indiceVentilacion = 0;           // 0 slightly ventilated, 1 ventilated
};
// The partition's own U behind the element's U = b·Up: the walk from 0.1 in steps
// of 0.01 (downward to 0.01 when b·Up at 0.1 already lies above U, else upward to
// 10) to the first value within 0.01 (the nearer step where one jumps across);
// domain_error when the target cannot be met within those bounds.
double busquedaUparticionGaraje(const EspacioEnterrado& e, double U);
// b·Up with the layer added to the partition's own Up.
double uGarajeConCapa(const EspacioEnterrado& e, double Up, double Rn);

// The unheated space beside or above a partition (Appendix E case 1).
struct FactorCaso1 {
    std::string caso;  // "Ninguno", "AisladoParticion", "AisladoCerramiento", "Ambos"
    int indiceVentilacion = 0;
};
// Up = U / b of the element's present state; b > 0.
double uParticionDetras(double Api, double Ae, double U, const FactorCaso1& antes);
// b·Up with the layer added to the partition's own Up.
double uCaso1ConCapa(double Api, double Ae, double Up, const FactorCaso1& despues, double Rn);

}  // namespace forrado

}  // namespace norv::interfazQiv
