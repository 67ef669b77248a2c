// The hourly climate of the project's HE1 zone (the shipped JSON file, as read).
#pragma once

#include <nlohmann/json.hpp>

namespace norv::interfazQiv {

class Proyecto;

// std::invalid_argument for a zone text that is no known HE1 zone.
nlohmann::json getValoresClimaHorarios(const Proyecto& p);

}  // namespace norv::interfazQiv
