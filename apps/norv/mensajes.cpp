/*
 * Words failures as Spanish reasons for the command line. The path checks look at the file system
 * and answer with an empty string when the path will do, so callers test for emptiness; the other
 * functions reword an exception or a library text already in hand. motivoProyecto joins both ways:
 * it looks at the file again after the import has failed, and goes by the exception's type only
 * when the file itself explains nothing.
 */
#include "apps/norv/mensajes.h"

#include "norv/tablasPermanentes/configuracion.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/archivoAtomico/carpetasEnUso.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/valor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>
#include <optional>
#include <regex>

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
    // Cut to what was read: a 100-byte file would otherwise be judged with 3996 zero bytes after
    // its own.
    inicio.resize(static_cast<std::size_t>(n));
    return qv4z::empiezaComoArchivoHost(inicio);
}

}  // namespace

std::string explicado(const std::exception& e, const fs::path& yaNombrado) {
    if (const auto* d = dynamic_cast<const norv::tablasPermanentes::ErrorCarpetaDocumentos*>(&e))
        return d->explicado();
    return qv4z::motivos::explicado(e, yaNombrado);
}

std::string usarCarpetaDeSalida(const fs::path& carpeta) {
    if (carpeta.empty()) return "no se ha indicado ninguna carpeta";
    std::error_code ec;
    // An error while looking counts as not existing, so such a path goes on to usarCarpeta below,
    // as a missing folder does.
    if (fs::exists(carpeta, ec) && !fs::is_directory(carpeta, ec))
        return "es un archivo, no una carpeta";
    try {
        qv4z::archivoAtomico::usarCarpeta(carpeta);
    } catch (const fs::filesystem_error& e) {
        return "no se puede crear la carpeta: " +
               motivoDelSistema(e.code().value(), "no tiene permiso");
    }
    // Asked once the folder exists: adding an entry to a folder takes both write and search
    // permission.
    if (::access(carpeta.c_str(), W_OK | X_OK) != 0)
        return motivoDelSistema(errno, "no tiene permiso para escribir en ella");
    return {};
}

std::string motivoArchivoNoEscribible(const fs::path& archivo) {
    if (archivo.empty()) return "no se ha indicado ningún archivo";
    std::error_code ec;
    if (fs::is_directory(archivo, ec)) return "es una carpeta, no un archivo";
    // A bare name such as «salida.json» has no parent path, so the current folder is the one
    // checked.
    const fs::path carpeta = archivo.has_parent_path() ? archivo.parent_path() : fs::path(".");
    if (!fs::exists(carpeta, ec))
        return "no existe la carpeta " + nombrado(carpeta) + "; créela antes";
    if (!fs::is_directory(carpeta, ec)) return nombrado(carpeta) + " no es una carpeta";
    if (::access(carpeta.c_str(), W_OK | X_OK) != 0)
        return motivoDelSistema(errno, "no tiene permiso para escribir en su carpeta");
    return "";
}

std::string sinLugarEnElPrograma(std::string_view texto) {
    // Compiled once, at the first call. One space after the bracket goes too: «(ErrorX, 'a.cpp',
    // 12) motivo» becomes «motivo». A file name with a slash or a hyphen does not match, and that
    // text stays whole.
    static const std::regex kLugar(R"(\(\w+, '[\w.]+\.(cpp|h)', \d+\) ?)");
    return std::regex_replace(std::string(texto), kLugar, "");
}

std::string motivoProyecto(const std::exception& e, const fs::path& archivo) {
    // Comes first because running out of memory says nothing about the file, which need not be
    // looked at.
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "no hay memoria suficiente";
    if (auto m = motivoArchivoIlegible(archivo); !m.empty()) return m;
    std::error_code ec;
    const auto tamano = fs::file_size(archivo, ec);
    // When the size cannot be read, file_size returns the largest value and sets ec; without the
    // test of ec here and below, that would pass for an oversized file.
    if (tamano == 0 && !ec)
        return conDetalle("el archivo está vacío, no es un archivo de proyecto", e.what(), archivo);
    if (const auto maximo = qv4z::LimitesPickle{}.bytesMaximos; !ec && tamano > maximo)
        return "el archivo de proyecto supera el límite de " + std::to_string(maximo) +
               " bytes que se pueden leer";
    // Asked before the exception's type, so a file of another kind is not called a damaged
    // project.
    if (!empiezaComoProyecto(archivo))
        return conDetalle("no es un archivo de proyecto del anfitrión", e.what(), archivo);
    // Well formed but beyond what is read or built: told as such, with the limit.
    if (const auto* l = dynamic_cast<const qv4z::ConMotivo*>(&e))
        return conDetalle(l->motivo(), e.what(), archivo);
    if (const auto* t = dynamic_cast<const qv4z::ErrorTamanoPickle*>(&e))
        return conDetalle(qv4z::application::motivoLimiteLectura(*t), e.what(), archivo);
    if (dynamic_cast<const qv4z::application::ErrorProyectoHost*>(&e) ||
        dynamic_cast<const qv4z::ErrorPickle*>(&e))
        return conDetalle("el archivo de proyecto está dañado o incompleto", e.what(), archivo);
    // The file starts as a project and no reading error is recognised, so the reason is put on its
    // contents.
    return conDetalle("sus datos no se pueden importar", e.what(), archivo);
}

}  // namespace norvApps
