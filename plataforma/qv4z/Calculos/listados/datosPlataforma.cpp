#include "plataforma/qv4z/Calculos/listados/datosPlataforma.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qv4z::Calculos::listados {

std::filesystem::path carpetaDatos() {
    if (const char* d = std::getenv("NORV_DATOS"); d && *d) return d;
    if (const char* r = std::getenv("NORV_RAIZ"); r && *r)
        return std::filesystem::path(r) / "datos";
    return std::filesystem::path(NORV_RAIZ_FUENTE) / "datos";
}

std::filesystem::path rutaDatosPlataforma(const std::string& archivo) {
    return carpetaDatos() / "plataforma" / archivo;
}

std::string leerArchivoDatos(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) throw ErrorDatosPlataforma("cannot read the data file " + ruta.string());
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace qv4z::Calculos::listados
