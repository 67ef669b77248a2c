#include "plataforma/qv4z/Calculos/listados/datosPlataforma.h"

#include "plataforma/libreriaQV4Z/noPyd.h"

#include <fstream>
#include <sstream>

namespace qv4z::Calculos::listados {

std::filesystem::path carpetaDatos() {
    return libreriaQV4Z::noPyd::directorioActual();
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
