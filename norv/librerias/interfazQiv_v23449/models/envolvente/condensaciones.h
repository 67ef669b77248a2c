// Condensation check objects (no records).
#pragma once

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

// A plain object, no record: what it holds comes with its constructor.
class CerramientoCondInterst {};

// A plain object, no record: what it holds comes with its constructor.
class CerramientoCondSuperf {};

}  // namespace norv::interfazQiv
