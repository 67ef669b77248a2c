#include "norv/librerias/interfazQiv_v23449/models/envolvente/condensaciones.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {}  // namespace norv::interfazQiv
