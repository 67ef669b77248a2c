// A large-tertiary sample host project, built in code in the host's array layouts.
#pragma once

#include "plataforma/qv4z/application/archivoProyecto.h"

namespace ejemplosHost {

// A three-storey office building of 1995 in Madrid: insulated cavity walls, strip windows
// of double glass, a gas boiler, a water-cooled chiller with its tower, an air handler with
// heat recovery, lighting with daylight control, fans and pumps.
qv4z::application::ProyectoHost oficinasMadrid();

// File name of that sample under datos/ejemplos/.
inline constexpr const char* archivoOficinas = "oficinas-madrid.qiv";

}  // namespace ejemplosHost
