// Positions of the host arrays the rating reads: the shared layout.
#pragma once

#include "plataforma/qv4z/valor/posicionesHost.h"

namespace qv4z::datosEdificio {
namespace pos = qv4z::posiciones;
}
