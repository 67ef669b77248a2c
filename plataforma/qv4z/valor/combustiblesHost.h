// The host's eight fuels, in the host's order, and the suffix each one takes in
// the names of the per-fuel result figures (enFinalReal_<suffix>, ...).
#pragma once

#include <array>

namespace qv4z {

inline constexpr std::array<const char*, 8> combustiblesHost{
    "Gas Natural", "Gasóleo-C",     "Electricidad",      "GLP",
    "Carbón",      "Biocarburante", "Biomasa/Renovable", "BiomasaDens"};

inline constexpr std::array<const char*, 8> sufijosCombustiblesHost{
    "GasNatural", "Gasoil",        "Electricidad",  "GLP",
    "Carbon",     "Biocarburante", "BiomasaNoDens", "BiomasaDens"};

}  // namespace qv4z
