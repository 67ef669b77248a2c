// Where the stand-in's own tables (datos/plataforma/*.json) are read from.
#pragma once

#include "plataforma/qv4z/valor/falloHost.h"

#include <filesystem>
#include <stdexcept>
#include <string>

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
// The whole content of a file; ErrorDatosPlataforma naming the path when it cannot be read.
std::string leerArchivoDatos(const std::filesystem::path& ruta);

}  // namespace qv4z::Calculos::listados
