// A heat pump whose efficiency the host works out from its curve: 10 kW, 300 %
// at full load, flat curves. Shared by the tests that need the host's figure.
#pragma once

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv::prueba {

inline const modelo::Valores kCurvaBombaDeCalor{{"tipo", "Bomba de Calor"},
                                                {"potencia", 10.0},
                                                {"rendNominal", 300.0},
                                                {"factorCargaParcialMinimo", 0.2},
                                                {"a0", 1.0},
                                                {"a1", 0.0},
                                                {"a2", 0.0},
                                                {"a3", 0.0},
                                                {"b0", 1.0},
                                                {"b1", 0.0},
                                                {"b2", 0.0},
                                                {"b3", 0.0},
                                                {"b4", 0.0},
                                                {"b5", 0.0}};

}  // namespace norv::interfazQiv::prueba
