#include "norv/tablasPermanentes/tablasPermanentes.h"

#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/valor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace norv::tablasPermanentes {
namespace fs = std::filesystem;

namespace {

// The picture folders this process made, and on the plug-in's folder of each documents folder
// it uses a shared lock, held while the process lives: a job that fails takes folders away
// only when it holds that folder alone, so never from under another job about to fill them.
struct CarpetasDelProceso {
    struct EnUso {
        int fd;                        // -1: no lock (the plug-in's folder is not a folder)
        std::vector<fs::path> hechas;  // the outermost first
    };
    std::mutex m;
    std::vector<EnUso> enUso;
};

CarpetasDelProceso& carpetasDelProceso() {
    static CarpetasDelProceso c;
    return c;
}

// The shared lock on `carpeta`, made when missing (what was made added to `hechas`). A folder
// taken away by another job between its making and its lock is made again.
int bloquearEnUso(const fs::path& carpeta, std::vector<fs::path>& hechas) {
    for (int intento = 0; intento < 100; ++intento) {
        std::error_code e;
        if (!fs::exists(fs::symlink_status(carpeta, e))) {
            auto h = qv4z::archivoAtomico::crearCarpetas(carpeta);
            hechas.insert(hechas.end(), h.begin(), h.end());
        }
        const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT) continue;
            return -1;
        }
        struct stat abierta {};
        struct stat ahora {};
        if (::flock(fd, LOCK_SH) == 0 && ::fstat(fd, &abierta) == 0 &&
            ::stat(carpeta.c_str(), &ahora) == 0 && abierta.st_dev == ahora.st_dev &&
            abierta.st_ino == ahora.st_ino)
            return fd;
        ::close(fd);
    }
    return -1;
}

// Makes the four folders where missing, parents included, holding them in use.
void crearCarpetasEnUso(const CarpetasImagenesDocumentos& carpetas) {
    auto& p = carpetasDelProceso();
    std::lock_guard l(p.m);
    auto& u = p.enUso.emplace_back();
    u.fd = bloquearEnUso(carpetas.enDocumentos, u.hechas);
    for (const auto& c : {carpetas.vistas, carpetas.productos, carpetas.informe}) {
        std::error_code e;
        if (fs::exists(fs::symlink_status(c, e))) continue;
        auto h = qv4z::archivoAtomico::crearCarpetas(c);
        u.hechas.insert(u.hechas.end(), h.begin(), h.end());
    }
}

}  // namespace

void quitarCarpetasHechasVacias() {
    auto& p = carpetasDelProceso();
    std::lock_guard l(p.m);
    for (auto& u : p.enUso) {
        if (u.fd >= 0 && ::flock(u.fd, LOCK_EX | LOCK_NB) != 0) continue;  // in use elsewhere
        qv4z::archivoAtomico::quitarCarpetasVacias(u.hechas);
        u.hechas.clear();
        if (u.fd >= 0) ::close(u.fd);
        u.fd = -1;
    }
}

std::string textoInstalacionDanada(std::string_view articulo, const std::string& detalle) {
    return std::string(articulo) + " instalación del complemento está dañada: " +
           qv4z::motivos::sinPuntoFinal(qv4z::extracto(detalle, 300)) +
           "; vuelva a instalar el complemento";
}

InstalacionDanada::InstalacionDanada(const std::string& detalle)
    : std::runtime_error(textoInstalacionDanada("la", detalle)) {}

std::string textoImagenQueFalta(const fs::path& imagen) {
    return "falta la imagen " + qv4z::motivos::nombrado(imagen);
}

std::vector<fs::path> imagenesFijasQueFaltan(const fs::path& directorioComplemento) {
    std::vector<fs::path> faltan;
    for (const auto nombre : imagenesFijasInforme) {
        const fs::path imagen = directorioComplemento / "imagenes" / "informe" / nombre;
        std::error_code ec;
        if (!fs::is_regular_file(imagen, ec)) faltan.push_back(imagen);
    }
    return faltan;
}

std::string textoImagenesQueFaltan(const std::vector<fs::path>& faltan, const fs::path& carpeta) {
    if (faltan.size() == 1) return textoImagenQueFalta(faltan[0]);
    constexpr std::size_t kNombradas = 3;
    std::string t = "faltan " + std::to_string(faltan.size()) +
                    " imágenes de la carpeta del complemento " + qv4z::motivos::nombrado(carpeta) +
                    ": ";
    const std::size_t nombradas = std::min(faltan.size(), kNombradas);
    for (std::size_t i = 0; i < nombradas; ++i) {
        if (i > 0) t += i + 1 == faltan.size() ? " y " : ", ";
        t += qv4z::motivos::nombrado(faltan[i].lexically_relative(carpeta));
    }
    if (faltan.size() > nombradas) t += " y " + std::to_string(faltan.size() - nombradas) + " más";
    return t;
}

CarpetasImagenesDocumentos carpetasImagenesDocumentos(const fs::path& directorioDoc) {
    const fs::path enDocumentos = directorioDoc / nombreCarpeta;
    return {enDocumentos, enDocumentos / "vistas", enDocumentos / "productos",
            enDocumentos / "informe"};
}

TablasPermanentes construirTablas(const Configuracion& c, std::optional<bool> modoDesarrollador,
                                  const FuncionBuscaDirectorios& buscaDirectorios) {
    TablasPermanentes t;
    t.url_Web = c.url_Web;
    t.server = c.server;
    t.serverImagenes = c.serverImagenes;
    t.serverRecogidaDatos = c.serverRecogidaDatos;

    t.modoDesarrollador = modoDesarrollador.value_or(false);
    t.nombreCarpetaPlugins = t.modoDesarrollador ? "Plugins_Norv" : "Plugins";

    t.Directorio = buscaDirectorios().Directorio;
    t.DirectorioComplemento = t.Directorio / t.nombreCarpetaPlugins / nombreCarpeta;
    t.DirectorioImagenes = t.DirectorioComplemento / "imagenes";
    t.DirectorioFuentes = t.DirectorioComplemento / "pdf";

    t.DirectorioDoc = buscaDirectorios().DirectorioDoc;
    t.DirectorioImagenesDoc = t.DirectorioDoc / fabricante / "imagenes";
    t.rutaBD = t.DirectorioDoc / "bbdd.dat";
    const auto carpetas = carpetasImagenesDocumentos(t.DirectorioDoc);
    t.DirectorioImagenesEnDocumentos = carpetas.enDocumentos;
    t.DirectorioImagenesVistas = carpetas.vistas;
    t.DirectorioImagenesProductos = carpetas.productos;
    t.DirectorioImagenesInforme = carpetas.informe;
    t.DirectorioImagenesLibreriaMateriales = t.Directorio / "Imagenes" / "Fotos_Materiales";

    crearCarpetasEnUso(carpetas);
    return t;
}

const TablasPermanentes& tablas() {
    static const TablasPermanentes t =
        construirTablas(configuracion(), qv4z::directorios::modoDesarrollador(),
                        [] { return qv4z::directorios::BuscaDirectorios(); });
    return t;
}

}  // namespace norv::tablasPermanentes
