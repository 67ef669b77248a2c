#include "apps/norv/mensajes.h"

#include "norv/tablasPermanentes/configuracion.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/valor.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <regex>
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

std::string explicado(const std::exception& e, const fs::path& yaNombrado) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "no hay memoria suficiente";
    const auto* f = dynamic_cast<const fs::filesystem_error*>(&e);
    // Its code is an errno value in either category.
    if (f && (f->code().category() == std::generic_category() ||
              f->code().category() == std::system_category())) {
        const std::string motivo = delSistema(f->code().value(), "no tiene permiso", f->what());
        return f->path1().empty() || f->path1() == yaNombrado
                   ? motivo
                   : nombrado(f->path1()) + ": " + motivo;
    }
    const std::string texto = sinNombreDeArchivo(e.what(), yaNombrado);
    // SQLite's words for a database that another program holds at the moment, and for a full
    // disk.
    if (texto.find("database is locked") != std::string::npos ||
        texto.find("database is busy") != std::string::npos)
        return conDetalle(
            "otro programa está usando la base de datos; inténtelo de nuevo cuando termine", texto);
    if (texto.find("database or disk is full") != std::string::npos)
        return conDetalle("no queda espacio en el disco", texto);
    return errorJsonLegible(texto);
}

std::string motivoAjustes() {
    namespace tp = norv::tablasPermanentes;
    try {
        const auto& c = tp::configuracion();
        const std::pair<const char*, const std::string*> rutas[] = {
            {"servidorComplemento.certificadosCA", &c.certificadosCA},
            {"proyectoDesdeJson.rutaCasoEnBlanco", &c.rutaCasoEnBlanco}};
        for (const auto& [clave, ruta] : rutas)
            if (!ruta->empty())
                if (auto porque = motivoArchivoIlegible(*ruta); !porque.empty())
                    return "Error en el archivo de configuración " + nombrado(c.origen) + ": «" +
                           clave + "» nombra " + nombrado(*ruta) + ": " + porque;
    } catch (const tp::ErrorConfiguracion& e) {
        return qv4z::extracto(e.what(), 1000);
    }
    return "";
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

CarpetaDeSalida::CarpetaDeSalida(const fs::path& carpeta) {
    if (carpeta.empty()) {
        motivo_ = "no se ha indicado ninguna carpeta";
        return;
    }
    std::error_code ec;
    if (fs::exists(carpeta, ec) && !fs::is_directory(carpeta, ec)) {
        motivo_ = "es un archivo, no una carpeta";
        return;
    }
    fs::path falta = carpeta.lexically_normal();
    if (falta.filename().empty()) falta = falta.parent_path();
    for (; !falta.empty() && !fs::exists(falta, ec); falta = falta.parent_path()) {
        hechas_.push_back(falta);
        if (falta == falta.parent_path()) break;
    }
    fs::create_directories(carpeta, ec);
    if (ec) {
        motivo_ = "no se puede crear la carpeta: " + delSistema(ec.value(), "no tiene permiso");
    } else if (::access(carpeta.c_str(), W_OK | X_OK) != 0) {
        motivo_ = delSistema(errno, "no tiene permiso para escribir en ella");
    }
}

CarpetaDeSalida::~CarpetaDeSalida() {
    for (const auto& c : hechas_) {
        std::error_code ec;
        if (!fs::is_empty(c, ec) || ec || !fs::remove(c, ec)) break;
    }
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

std::string sinLugarEnElPrograma(std::string_view texto) {
    static const std::regex kLugar(R"(\(\w+, '[\w.]+\.(cpp|h)', \d+\) ?)");
    return std::regex_replace(std::string(texto), kLugar, "");
}

namespace {

// What a JSON reader's error of kind `tipo` ("parse_error.101", "out_of_range.406", ...) says,
// in plain words.
std::string motivoJson(std::string_view tipo, std::string_view texto) {
    if (tipo.starts_with("parse_error."))
        return texto.find("ill-formed UTF-8") != std::string_view::npos
                   ? "un texto no está escrito en UTF-8"
                   : "error de sintaxis";
    if (tipo == "out_of_range.406" || tipo == "out_of_range.407")
        return "hay un número demasiado grande";
    if (tipo == "type_error.316") return "un texto no está escrito en UTF-8";
    if (tipo.starts_with("type_error.")) return "un valor no es del tipo que se espera";
    if (tipo.starts_with("out_of_range.")) return "falta un dato que se espera";
    return "el documento JSON no se puede usar";
}

}  // namespace

std::string errorJsonLegible(std::string_view texto) {
    constexpr std::string_view kMarca = "[json.exception.";
    const auto inicio = texto.find(kMarca);
    if (inicio == std::string_view::npos) return std::string(texto);
    const auto cierre = texto.find("] ", inicio);
    if (cierre == std::string_view::npos) return std::string(texto);
    const std::string_view tipo =
        texto.substr(inicio + kMarca.size(), cierre - inicio - kMarca.size());
    std::string_view resto = texto.substr(cierre + 2);
    std::string lugar = motivoJson(tipo, resto);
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
    } else if (const auto dos = resto.find(": ");
               tipo.starts_with("parse_error.") && dos != std::string_view::npos) {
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
