// A start-up on the snapshot's catalogue puts back any of its pictures that is missing (a run
// killed by an earlier version of this program) or is not the shipped one any more (emptied,
// damaged): a catalogue in place has its pictures. A start-up on a downloaded catalogue that the
// server holds as current fetches the pictures it lacks; with the server out of reach it counts
// them (imagenesFallidas), for a later load to fetch. The windows do the same at every later
// opening of the plug-in (completarImagenes). A picture the snapshot names that is missing from
// the plug-in's folder is said as a damaged installation.
#include "norv/cargaCatalogo/completarImagenes.h"

#include <spdlog/spdlog.h>

#include <set>
#include <utility>
#include <vector>

#include "norv/cargaCatalogo/bloqueoCarpetas.h"
#include "norv/cargaCatalogo/copiaDeTrabajo.h"
#include "norv/cargaCatalogo/esperaServidor.h"
#include "norv/cargaCatalogo/imagenesApartadas.h"
#include "norv/estadoComun/estadoComun.h"
#include "plataforma/libreriaQV4Z/funcionesBD.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::cargaCatalogo {

namespace fs = std::filesystem;
namespace bd = libreriaQV4Z::funcionesBD;
using estadoComun::vg;
using nlohmann::json;

namespace {

using qv4z::motivos::sinPuntoFinal;

std::string versionDeFilas(const json& filas, const std::string& origen) {
    if (filas.empty() || !filas.back().is_object() || !filas.back().contains("fields") ||
        !filas.back()["fields"].is_object() || !filas.back()["fields"].contains("version") ||
        !filas.back()["fields"]["version"].is_string())
        throw bd::ErrorDatos(origen + ": la última fila no trae el texto version");
    return filas.back()["fields"]["version"].get<std::string>();
}

}  // namespace

std::string versionInstantanea(const AjustesCatalogo& a) {
    try {
        return versionDeFilas(bd::extraeInformacionJsonDB(a.DirectorioComplemento, kArchivoVersion),
                              (a.DirectorioComplemento / kArchivoVersion).string());
    } catch (const bd::ErrorDatos& e) {
        throw InstalacionDanada(e.what());
    }
}

std::string versionInstantaneaLegible(const AjustesCatalogo& a) {
    try {
        return versionInstantanea(a);
    } catch (const InstalacionDanada&) {
        return {};
    }
}

std::vector<fs::path> imagenesQueFaltanEnLaInstalacion(const fs::path& directorioComplemento) {
    std::vector<fs::path> faltan;
    std::set<fs::path> vistas;  // a picture several rows name is one
    for (const auto& t : imagenesPorTabla()) {
        json filas;
        try {
            filas = bd::extraeInformacionJsonDB(directorioComplemento, t.archivo);
        } catch (const bd::ErrorDatos&) {
            continue;  // the load says so
        }
        for (const auto& f : filas) {
            if (!f.is_object() || !f.contains("fields") || !f["fields"].is_object()) continue;
            const auto i = f["fields"].find("imagen");
            if (i == f["fields"].end() || !i->is_string() || i->get<std::string>().empty())
                continue;
            for (const auto& imagenes : t.imagenes) {
                const fs::path imagen = directorioComplemento / "imagenes" / imagenes.carpetaUrl /
                                        (imagenes.prefijo + i->get<std::string>());
                std::error_code e;
                if (vistas.insert(imagen).second && !fs::is_regular_file(imagen, e))
                    faltan.push_back(imagen);
            }
        }
    }
    return faltan;
}

int completarImagenesInstantanea(const AjustesCatalogo& a, const std::string& instantanea,
                                 Progreso& progreso) {
    if (instantanea.empty() || instantanea != vg().versionActualBD) return 0;
    ImagenesApartadas nuevas({a.esperaOtraCarga, progreso});
    const int copiadas = copiarImagenesInstantanea(a, false, nuevas);
    nuevas.colocar(a.rutaBD, a.rutaBD);
    nuevas.conservar();
    return copiadas;
}

std::string completarImagenesDescargadas(const AjustesCatalogo& a, ResultadoInicio& r,
                                         Progreso& progreso) {
    ImagenesDelServidor imagenes(a, progreso);
    for (const auto& t : imagenesPorTabla())
        for (const auto& registro : t.clase().registros())
            for (const auto& i : t.imagenes) imagenes.traer(registro->getText("imagen"), i, true);
    imagenes.colocar(a.rutaBD, a.rutaBD);
    imagenes.conservar();
    r.imagenesDescargadas = imagenes.traidas();
    r.imagenesFallidas = static_cast<int>(imagenes.fallos().size());
    // Each reason once: a server that did not answer gives its first time-out, address and all,
    // for every picture asked of it after.
    std::set<std::string> dichos;
    for (const auto& f : imagenes.fallos())
        if (dichos.insert(f).second)
            spdlog::warn("No se ha descargado una imagen del catálogo: {}", f);
    return imagenes.fallos().empty() ? std::string() : imagenes.texto();
}

int imagenesQueFaltanDelCatalogo(const AjustesCatalogo& a) {
    std::set<fs::path> vistas;  // a picture several rows name is one
    int n = 0;
    for (const auto& t : imagenesPorTabla())
        for (const auto& registro : t.clase().registros())
            for (const auto& i : t.imagenes) {
                const std::string imagen = registro->getText("imagen");
                if (imagen.empty()) continue;
                const fs::path destino = a.*i.directorio / (i.prefijo + imagen);
                n += vistas.insert(destino).second && !hayImagen(destino, esDelInforme(i));
            }
    return n;
}

void anotarIncidencia(ResultadoInicio& r, std::string texto) {
    spdlog::warn("{}", texto);
    r.incidencias.push_back(std::move(texto));
}

ResultadoInicio completarImagenes(const AjustesCatalogo& a, Progreso& progreso) {
    ResultadoInicio r;
    try {
        const BloqueoCarpeta bloqueo = empezarCarga(a, progreso);
        // Another process has put another catalogue in place since: its load brought its
        // pictures, which those of the catalogue in memory are not to replace.
        if (!bdEnMemoria() || bdEnMemoria()->first != a.rutaBD ||
            bdEnMemoria()->second != identidad(a.rutaBD))
            return r;
        const std::string instantanea = versionInstantaneaLegible(a);
        if (!instantanea.empty() && vg().versionActualBD == instantanea) {
            r.imagenesRepuestas = completarImagenesInstantanea(a, instantanea, progreso);
            return r;
        }
        // Nothing missing: nothing asked, nothing shown.
        const int faltan = imagenesQueFaltanDelCatalogo(a);
        if (faltan == 0) return r;
        std::string fallidas;
        if (a.consultarServidor) {
            EsperaServidor espera(progreso, a);
            fallidas = completarImagenesDescargadas(a, r, espera);
        } else {
            r.imagenesFallidas = faltan;
            fallidas = "no se ha consultado el servidor";
        }
        if (r.imagenesFallidas)
            anotarIncidencia(r, "Faltan imágenes del catálogo, o están dañadas, y " +
                                    sinPuntoFinal(fallidas) +
                                    ": los informes saldrán sin ellas hasta que lleguen; se piden "
                                    "de nuevo al servidor cada vez que se abre el complemento");
    } catch (const std::exception& e) {
        anotarIncidencia(r, "No se han podido reponer las imágenes del catálogo en " +
                                qv4z::motivos::nombrado(a.rutaBD.parent_path()) + ": " +
                                sinPuntoFinal(qv4z::motivos::explicado(e)) +
                                "; los informes saldrán sin las que faltan");
    }
    return r;
}

}  // namespace norv::cargaCatalogo
