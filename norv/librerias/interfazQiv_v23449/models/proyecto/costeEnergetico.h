// The project's annual energy cost (€/year) and the fuels it uses, from the
// host's last rating and the project's energy prices.
#pragma once

#include <string>
#include <vector>

namespace norv::interfazQiv {

class Proyecto;

double costeEnergeticoAnual(const Proyecto& p);
double costeEnergeticoRealAnual(const Proyecto& p);
std::vector<std::string> getListadoCombustiblesUtilizados(const Proyecto& p);

}  // namespace norv::interfazQiv
