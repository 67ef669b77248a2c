// The project's locality against the host's locality table.
#pragma once

#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"

namespace norv::interfazQiv {

// True when the project's `localidad` names a municipality that the host's
// table lists for its `provincia`, and is not "Otro".
bool localidadEnListaDeQiv(const Proyecto& p);

// The known HE1 climate zone codes of the host (peninsular form).
bool esZonaHE1Conocida(std::string_view zona);

}  // namespace norv::interfazQiv
