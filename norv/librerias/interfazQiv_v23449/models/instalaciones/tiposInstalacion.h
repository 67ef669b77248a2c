// The class each row of the host installations array becomes, by the list it
// stands in (tiposInstalacion.cpp).
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablaTipos.h"

namespace norv::interfazQiv {

// `posicion` is a list of the host installations array
// (qv4z::posiciones::datosInstalaciones); the six generator lists share one table.
const TablaTipos<Instalacion>& tablaTiposInstalacion(int posicion);

}  // namespace norv::interfazQiv
