// Where the stand-in's own tables (datos/plataforma/*.json) are read from.
#pragma once

#include "plataforma/qv4z/valor/falloHost.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "plataforma/libreriaQV4Z/tablasJson.h"

namespace qv4z::Calculos::listados {

// A shipped table is missing or unreadable: the installation is broken.
class ErrorDatosPlataforma : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

// datos/ folder: $NORV_DATOS, else $NORV_RAIZ/datos, else the source tree's datos/.
std::filesystem::path carpetaDatos();
// A file of datos/plataforma/.
std::filesystem::path rutaDatosPlataforma(const std::string& archivo);

// extraer(json) of a JSON table of datos/plataforma/; ErrorDatosPlataforma naming the
// path when the file cannot be read, is not JSON or lacks what extraer reads.
template <typename Extraer>
auto leerTablaPlataforma(const std::string& archivo, Extraer&& extraer) {
    try {
        return libreriaQV4Z::leerJson(rutaDatosPlataforma(archivo), archivo,
                                      std::forward<Extraer>(extraer));
    } catch (const libreriaQV4Z::ErrorEntrada& e) {
        throw ErrorDatosPlataforma(e.what());
    }
}

}  // namespace qv4z::Calculos::listados
