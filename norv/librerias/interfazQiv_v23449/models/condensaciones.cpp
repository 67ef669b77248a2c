// GCC 12 with the sanitizers takes the moves of the field defaults of this file for
// reads of uninitialised memory; every value is set.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "norv/librerias/interfazQiv_v23449/models/condensaciones.h"

#include "norv/librerias/interfazQiv_v23449/models/moduloModels.h"

namespace norv::interfazQiv {}  // namespace norv::interfazQiv
