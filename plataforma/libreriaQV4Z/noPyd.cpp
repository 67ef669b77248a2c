/*
 * Builds both paths anew from the environment at each call; a variable set to an empty text counts
 * as unset and the next choice applies.
 */
#include "plataforma/libreriaQV4Z/noPyd.h"

#include <cstdlib>

namespace libreriaQV4Z::noPyd {

std::filesystem::path directorioActual() {
    if (const char* d = std::getenv("NORV_DATOS"); d && *d) return d;
    if (const char* r = std::getenv("NORV_RAIZ"); r && *r)
        return std::filesystem::path(r) / "datos";
    return std::filesystem::path(NORV_RAIZ_FUENTE) / "datos";
}

std::filesystem::path rutaActual() {
    return directorioActual() / "ISO52016";
}

}  // namespace libreriaQV4Z::noPyd
