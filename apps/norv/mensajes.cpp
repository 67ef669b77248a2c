#include "apps/norv/mensajes.h"

#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/valor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <system_error>

namespace norvApps {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Whether the file starts as a host project file; its first bytes are enough to tell. Opened
// without blocking so a pipe or device given by mistake does not hang the check.
bool empiezaComoProyecto(const fs::path& archivo) {
    Descriptor d{::open(archivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (d.fd < 0) return false;
    std::string inicio(4096, '\0');
    const ssize_t n = ::read(d.fd, inicio.data(), inicio.size());
    if (n <= 0) return false;
    inicio.resize(static_cast<std::size_t>(n));
    return qv4z::application::empiezaComoProyecto(inicio);
}

std::string delSistema(int numero, const char* sinPermiso, std::string_view detalle = {}) {
    const char* motivo;
    switch (numero) {
        case ENOENT:
            motivo = "no existe";
            break;
        case EACCES:
        case EPERM:
            motivo = sinPermiso;
            break;
        case ENOTDIR:
            motivo = "una parte de la ruta no es una carpeta";
            break;
        case EISDIR:
            motivo = "es una carpeta";
            break;
        case ELOOP:
            motivo = "la ruta tiene demasiados enlaces simbólicos";
            break;
        case ENAMETOOLONG:
            motivo = "la ruta es demasiado larga";
            break;
        case EROFS:
            motivo = "el disco es de solo lectura";
            break;
        case ENOSPC:
            motivo = "no queda espacio en el disco";
            break;
        case EDQUOT:
            motivo = "se ha agotado la cuota de disco";
            break;
        case EIO:
            motivo = "el disco ha dado un error de lectura o escritura";
            break;
        case EMFILE:
        case ENFILE:
            motivo = "hay demasiados archivos abiertos";
            break;
        default:
            motivo = "el sistema lo impide";
            break;
    }
    return conDetalle(motivo, detalle.empty() ? std::generic_category().message(numero) : detalle);
}

}  // namespace

std::string nombrado(const fs::path& archivo) {
    return "«" + qv4z::extracto(archivo.string(), 200) + "»";
}

std::string sinNombreDeArchivo(std::string_view texto, const fs::path& archivo) {
    if (!archivo.empty()) {
        const std::string prefijo = archivo.string() + ": ";
        if (texto.starts_with(prefijo)) texto.remove_prefix(prefijo.size());
    }
    return qv4z::extracto(texto, 400);
}

std::string conDetalle(std::string motivo, std::string_view tecnico, const fs::path& archivo) {
    if (tecnico.empty()) return motivo;
    return motivo + " (detalle: " + sinNombreDeArchivo(tecnico, archivo) + ")";
}

std::string motivoDelSistema(int numero) {
    return delSistema(numero, "no tiene permiso para usarlo");
}

std::string explicado(const std::exception& e) {
    const auto* f = dynamic_cast<const fs::filesystem_error*>(&e);
    // Its code is an errno value in either category.
    if (!f || (f->code().category() != std::generic_category() &&
               f->code().category() != std::system_category()))
        return qv4z::extracto(e.what(), 400);
    const std::string motivo = delSistema(f->code().value(), "no tiene permiso", f->what());
    return f->path1().empty() ? motivo : nombrado(f->path1()) + ": " + motivo;
}

std::string motivoArchivoIlegible(const fs::path& archivo) {
    if (archivo.empty()) return "no se ha indicado ningún archivo";
    Descriptor d{::open(archivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (d.fd < 0) return delSistema(errno, "no tiene permiso para leerlo");
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) return delSistema(errno, "no tiene permiso para leerlo");
    if (S_ISDIR(st.st_mode)) return "es una carpeta, no un archivo";
    if (!S_ISREG(st.st_mode))
        return "no es un archivo normal (es un dispositivo, una tubería o un socket)";
    return "";
}

std::string motivoCarpetaNoEscribible(const fs::path& carpeta) {
    if (carpeta.empty()) return "no se ha indicado ninguna carpeta";
    std::error_code ec;
    if (fs::exists(carpeta, ec) && !fs::is_directory(carpeta, ec))
        return "es un archivo, no una carpeta";
    fs::create_directories(carpeta, ec);
    if (ec) return "no se puede crear la carpeta: " + delSistema(ec.value(), "no tiene permiso");
    if (::access(carpeta.c_str(), W_OK | X_OK) != 0)
        return delSistema(errno, "no tiene permiso para escribir en ella");
    return "";
}

std::string motivoArchivoNoEscribible(const fs::path& archivo) {
    if (archivo.empty()) return "no se ha indicado ningún archivo";
    std::error_code ec;
    if (fs::is_directory(archivo, ec)) return "es una carpeta, no un archivo";
    const fs::path carpeta = archivo.has_parent_path() ? archivo.parent_path() : fs::path(".");
    if (!fs::exists(carpeta, ec))
        return "no existe la carpeta " + nombrado(carpeta) + "; créela antes";
    if (!fs::is_directory(carpeta, ec)) return nombrado(carpeta) + " no es una carpeta";
    if (::access(carpeta.c_str(), W_OK | X_OK) != 0)
        return delSistema(errno, "no tiene permiso para escribir en su carpeta");
    return "";
}

std::string errorJsonLegible(std::string_view texto) {
    const auto inicio = texto.find("[json.exception.parse_error.");
    if (inicio == std::string_view::npos) return std::string(texto);
    const auto cierre = texto.find("] ", inicio);
    if (cierre == std::string_view::npos) return std::string(texto);
    std::string_view resto = texto.substr(cierre + 2);
    std::string lugar = "error de sintaxis";
    constexpr std::string_view kEn = "parse error at line ";
    if (resto.starts_with(kEn)) {
        // "parse error at line 1, column 2: ..."
        const auto coma = resto.find(", column ");
        const auto dos = resto.find(": ");
        if (coma != std::string_view::npos && dos != std::string_view::npos && coma < dos) {
            lugar += " en la línea " + std::string(resto.substr(kEn.size(), coma - kEn.size())) +
                     ", columna " + std::string(resto.substr(coma + 9, dos - coma - 9));
            resto.remove_prefix(dos + 2);
        }
    } else if (const auto dos = resto.find(": "); dos != std::string_view::npos) {
        resto.remove_prefix(dos + 2);
    }
    return std::string(texto.substr(0, inicio)) + conDetalle(lugar, resto);
}

std::string motivoProyecto(const std::exception& e, const fs::path& archivo) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "no hay memoria suficiente";
    if (auto m = motivoArchivoIlegible(archivo); !m.empty()) return m;
    std::error_code ec;
    if (fs::file_size(archivo, ec) == 0 && !ec)
        return conDetalle("el archivo está vacío, no es un archivo de proyecto", e.what(), archivo);
    if (!empiezaComoProyecto(archivo))
        return conDetalle("no es un archivo de proyecto del anfitrión", e.what(), archivo);
    if (dynamic_cast<const qv4z::application::ErrorProyectoHost*>(&e) ||
        dynamic_cast<const qv4z::ErrorPickle*>(&e))
        return conDetalle("el archivo de proyecto está dañado o incompleto", e.what(), archivo);
    return conDetalle("sus datos no se pueden importar", e.what(), archivo);
}

}  // namespace norvApps
