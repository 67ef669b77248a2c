// A heat pump whose efficiency the host works out from its curve: 10 kW, 300 %
// at full load, flat curves. Shared by the tests that need the host's figure.
#pragma once

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv::prueba {

// Curves of a heat pump that keep its nominal efficiency at every temperature
// and load: 1 for the constant terms, 0 for the others.
inline const modelo::Valores kCurvasPlanasBombaDeCalor{
    {"a0", 1.0}, {"a1", 0.0}, {"a2", 0.0}, {"a3", 0.0}, {"b0", 1.0},
    {"b1", 0.0}, {"b2", 0.0}, {"b3", 0.0}, {"b4", 0.0}, {"b5", 0.0}};

// `kw` followed by the flat curves.
inline modelo::Valores conCurvasPlanas(modelo::Valores kw) {
    kw.insert(kw.end(), kCurvasPlanasBombaDeCalor.begin(), kCurvasPlanasBombaDeCalor.end());
    return kw;
}

inline const modelo::Valores kCurvaBombaDeCalor =
    conCurvasPlanas({{"tipo", "Bomba de Calor"},
                     {"potencia", 10.0},
                     {"rendNominal", 300.0},
                     {"factorCargaParcialMinimo", 0.2}});

}  // namespace norv::interfazQiv::prueba
