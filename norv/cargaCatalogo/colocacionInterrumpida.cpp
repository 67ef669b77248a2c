// A load puts its pictures in place just before its database: a run killed between the two
// would leave the catalogue in use with some of the other one's pictures. So before its first
// picture goes in place, each hidden folder the load uses records which database it is for,
// which file's catalogue names the pictures and which file each picture is. The start-up that
// clears a dead load's hidden folder (one on its documents folder, or on another one sharing the
// installation's picture folder) decides for that database: taken (the file at its path is the
// one the pictures go with), they stay and those set aside go; not taken, each picture of the
// dead load still in place (not replaced since by another load) gives way to the one it set
// aside, or goes where none was there. Each step is done at most once whatever point a kill
// stops it at, so a kill meanwhile leaves the rest to the next start-up. A picture that cannot
// be put back goes: the catalogue's heal says it is missing and fetches it when the server
// answers.
#include "norv/cargaCatalogo/colocacionInterrumpida.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

namespace norv::cargaCatalogo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kArchivoColocacion = "colocacion";

// One path a line: any byte but the line's end and the escape itself, as it is.
std::string lineaDeRutaColocacion(const fs::path& p) {
    std::string r;
    for (const char c : p.string()) {
        if (c == '\\' || c == '\n') r += '\\';
        r += c == '\n' ? 'n' : c;
    }
    return r + '\n';
}

fs::path rutaDeLineaColocacion(std::string_view linea) {
    std::string r;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        if (linea[i] == '\\' && i + 1 < linea.size()) {
            ++i;
            r += linea[i] == 'n' ? '\n' : linea[i];
        } else {
            r += linea[i];
        }
    }
    return r;
}

// The record as anotarColocacion wrote it: the base's identity, the database, then a line each
// picture (its identity, its name). None when there is none: the load put nothing in place.
std::optional<RegistroColocacion> leerColocacion(const fs::path& oculta) {
    std::ifstream f(oculta / kArchivoColocacion, std::ios::binary);
    RegistroColocacion r;
    std::string linea;
    if (!(f >> r.base.first >> r.base.second) || f.get() != '\n' || !std::getline(f, linea))
        return std::nullopt;
    r.rutaBD = rutaDeLineaColocacion(linea);
    IdentidadArchivo imagen;
    while (f >> imagen.first >> imagen.second && f.get() == ' ' && std::getline(f, linea))
        r.imagenes.emplace_back(rutaDeLineaColocacion(linea), imagen);
    return r;
}

}  // namespace

void anotarColocacion(const fs::path& oculta, const RegistroColocacion& r) {
    std::ostringstream s;
    s << r.base.first << ' ' << r.base.second << '\n'
      << lineaDeRutaColocacion(fs::absolute(r.rutaBD));
    for (const auto& [nombre, imagen] : r.imagenes)
        s << imagen.first << ' ' << imagen.second << ' ' << lineaDeRutaColocacion(nombre);
    const std::string bytes = s.str();
    const auto ec = qv4z::archivoAtomico::escribirAtomico(
        oculta / kArchivoColocacion,
        [&](const fs::path& t) { return qv4z::archivoAtomico::escribirBytes(t, bytes); });
    if (ec)
        qv4z::archivoAtomico::lanzarFallo(oculta.parent_path(), ec,
                                          "no se pueden poner las imágenes del catálogo");
}

bool deshacerColocacionInterrumpida(const fs::path& carpeta, const fs::path& oculta) {
    const auto r = leerColocacion(oculta);
    if (!r || identidad(r->rutaBD) == r->base) return true;
    bool enOrden = true;
    for (const auto& [nombre, imagen] : r->imagenes) {
        const fs::path destino = carpeta / nombre;
        // Not put in place, put back already, or replaced since.
        if (identidad(destino) != imagen) continue;
        const fs::path anterior = oculta / kCarpetaApartadas / nombre;
        std::error_code e;
        if (fs::exists(fs::symlink_status(anterior, e)))
            fs::rename(anterior, destino, e);
        else
            fs::remove(destino, e);
        if (e) fs::remove(destino, e);
        enOrden = enOrden && !e;
    }
    return enOrden;
}

}  // namespace norv::cargaCatalogo
