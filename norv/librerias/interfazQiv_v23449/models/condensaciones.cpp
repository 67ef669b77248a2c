#include "norv/librerias/interfazQiv_v23449/models/condensaciones.h"

#include "norv/librerias/interfazQiv_v23449/models/moduloModels.h"

namespace norv::interfazQiv {}  // namespace norv::interfazQiv
