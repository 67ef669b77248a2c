/*
 * Builds the paths of the shipped tables, asking for the base directory on each call instead of
 * caching it.
 */
#include "plataforma/qv4z/Calculos/listados/datosPlataforma.h"

#include "plataforma/libreriaQV4Z/noPyd.h"

namespace qv4z::Calculos::listados {

std::filesystem::path carpetaDatos() {
    return libreriaQV4Z::noPyd::directorioActual();
}

std::filesystem::path rutaDatosPlataforma(const std::string& archivo) {
    return carpetaDatos() / "plataforma" / archivo;
}

}  // namespace qv4z::Calculos::listados
