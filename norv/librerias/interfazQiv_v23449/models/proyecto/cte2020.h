// The project's checks against the 2020 building code: primary energy (HE0),
// the thermal envelope (HE1: U limits, K, solar control, air permeability,
// air-change rate) and interstitial condensation (HS1). Each check writes its
// figure, its limit and its verdict into the project's CTE2020_ fields and
// returns nothing; callers reset, run, then read the fields. Verdicts are
// true, false or none (not run, or no decision); the condensation verdict may
// also hold "faltanDatos".
//
// Files: cte2020.cpp (reset, driver, HE0), cte2020HE1.cpp (U limits,
// condensation, solar control, permeability, air-change rate), cte2020K.cpp
// (K, its limit and its justification text).
#pragma once

#include <string>

#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Proyecto;
class BarraProgreso;

// A check that cannot be made on the project's data (no winter climate letter,
// an empty envelope, no volume, no floor area, a kind of works without limits).
// The check that raises it writes none of its fields.
class ErrorCTE2020 : public modelo::ErrorModelo {
  public:
    using modelo::ErrorModelo::ErrorModelo;
};

// --- reset and driver (cte2020.cpp)
// Verdicts to none and figures to 0.0; the condensation verdict is cleared
// too, so that only a check run after the reset counts.
void inicializacionVariables_CTE2020(Proyecto& p);
// The whole check, once: nothing happens while CTE2020_cumple holds a verdict.
void calculoCumple_CTE2020(Proyecto& p, BarraProgreso* barraProgreso = nullptr);
// The HE0 part (when the kind of works asks for it) and the HE1 part alone.
void calculoCumple_CTE2020_HE0(Proyecto& p, BarraProgreso* barraProgreso = nullptr);
void calculoCumple_CTE2020_HE1(Proyecto& p);

// --- HE0 primary energy (cte2020.cpp); kWh/(m²·year)
double getCTE2020_HE0_enPrimNoRenLimite(const Proyecto& p);
double getCTE2020_HE0_enPrimTotalLimite(const Proyecto& p);
void calculoCumple_CTE2020_HE0_enPrimNoRen(Proyecto& p, BarraProgreso* barraProgreso = nullptr);
void calculoCumple_CTE2020_HE0_enPrimTotal(Proyecto& p, BarraProgreso* barraProgreso = nullptr);

// --- HE1 U limits and HS1 condensation (cte2020HE1.cpp)
// Runs every element's and opening's own check; every verdict enters the
// combination, also of records sharing a name.
void calculoCumple_CTE2020_HE1_ULimite(Proyecto& p);
// Runs the check of every element against outside air: false when any failed,
// else "faltanDatos" when any lacked data, else true.
qv4z::Valor getCTE2020_HS1_condensacionesIntersticiales(Proyecto& p);
void calculoCumple_CTE2020_HS1_condensacionesIntersticiales(Proyecto& p);

// --- HE1 global heat-transfer coefficient K (cte2020K.cpp); W/(m²·K)
// (Σ U·A_net + Σ ψ·L + Σ U_h·A_h) / Σ A_gross over the elements against outside
// air or the ground, their bridges and their openings.
double getCTE2020_HE1_K(const Proyecto& p);
double getCTE2020_HE1_KLimite(const Proyecto& p);
void calculoCumple_CTE2020_HE1_KLimite(Proyecto& p);
// The same sums written out in the report's paragraph markup.
std::string getCTE2020_HE1_K_justificacion(const Proyecto& p);

// --- HE1 solar control (cte2020HE1.cpp); kWh/(m²·month)
double getCTE2020_HE1_controlSolar(const Proyecto& p);
double getCTE2020_HE1_controlSolarLimite(const Proyecto& p);
void calculoCumple_CTE2020_HE1_controlSolarLimite(Proyecto& p);

// --- HE1 air permeability and air-change rate n50 (cte2020HE1.cpp); 1/h
void calculoCumple_CTE2020_HE1_permeabilidadAire(Proyecto& p);
// With `noCumplePorFormula`, the estimated or measured rate when one is set.
double getCTE2020_HE1_relacionCambioAire(const Proyecto& p, bool noCumplePorFormula = false);
double getCTE2020_HE1_relacionCambioAireLimite(const Proyecto& p);
void calculoCumple_CTE2020_HE1_relacionCambioAire(Proyecto& p);

}  // namespace norv::interfazQiv
