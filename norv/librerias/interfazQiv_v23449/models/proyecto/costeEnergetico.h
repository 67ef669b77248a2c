// The project's annual energy cost (€/year) and the fuels it uses, from the
// host's last rating and the project's energy prices.
#pragma once

#include <string>
#include <vector>

namespace qv4z::datosEdificio {
class datosResultados;
}

namespace norv::interfazQiv {

class Proyecto;

double costeEnergeticoAnual(const Proyecto& p);
double costeEnergeticoRealAnual(const Proyecto& p);
std::vector<std::string> getListadoCombustiblesUtilizados(const Proyecto& p);

// The same from another rating's results (an improved building's) at the
// project's prices and floor area.
double costeEnergeticoAnual(const Proyecto& p, const qv4z::datosEdificio::datosResultados& r);
double costeEnergeticoRealAnual(const Proyecto& p, const qv4z::datosEdificio::datosResultados& r);
std::vector<std::string> getListadoCombustiblesUtilizados(
    const qv4z::datosEdificio::datosResultados& r);

}  // namespace norv::interfazQiv
