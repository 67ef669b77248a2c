// How a year's domestic hot-water demand spreads over its hours and months:
// one daily profile, weighted month by month for the mains-water temperature,
// normalised so that the year adds up to 1. The same for every project.
#pragma once

#include <utility>
#include <vector>

namespace norv::interfazQiv {

// 8760 hourly fractions from the first hour of 1 January (365 days), and the
// 12 monthly fractions, January first.
std::pair<std::vector<double>, std::vector<double>> valoresMensualesDemandaACS();

}  // namespace norv::interfazQiv
