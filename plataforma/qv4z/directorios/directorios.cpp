/*
 * Looks up two folders and a flag by falling through sources in order: a value held in
 * process-wide state, then an environment variable, then, for the folders, a default built from
 * XDG variables or the user's home. The setters write the shared state under its mutex; readers
 * copy from it under the same mutex and release it before touching the environment. A folder fixed
 * later reaches only BuscaDirectorios objects made afterwards.
 */
#include "plataforma/qv4z/directorios/directorios.h"

#include "plataforma/qv4z/valor/falloHost.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>

namespace qv4z::directorios {
namespace fs = std::filesystem;

namespace {

struct Fijados {
    std::mutex m;
    std::optional<fs::path> directorio, directorioDoc;
    std::optional<bool> modoDesarrollador;
};

Fijados& fijados() {
    // Built on the first call, so it is ready even when used during another file's static
    // initialisation.
    static Fijados f;
    return f;
}

std::optional<std::string> entorno(const char* nombre) {
    const char* v = std::getenv(nombre);
    if (v == nullptr) return std::nullopt;
    return std::string(v);
}

fs::path absoluta(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    // Normalising is purely textual: "/a/x/../b" becomes "/a/b" even if x is a symbolic link. If
    // the current directory cannot be read, the path stays as given.
    return ec ? p : a.lexically_normal();
}

fs::path carpetaPersonal() {
    if (auto h = entorno("HOME"); h && !h->empty()) return fs::path(*h);
    if (const passwd* pw = getpwuid(getuid());
        pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] != '\0')
        return fs::path(pw->pw_dir);
    throw FalloHost(
        "No se encuentra la carpeta personal del usuario (HOME no está definida); indique las "
        "carpetas con QV4Z_DIRECTORIO y QV4Z_DIRECTORIO_DOC");
}

// A set, non-empty variable; an empty one counts as unset.
std::optional<fs::path> rutaDeEntorno(const char* nombre) {
    auto v = entorno(nombre);
    if (!v || v->empty()) return std::nullopt;
    return absoluta(fs::path(*v));
}

}  // namespace

fs::path directorioInstalacionPorDefecto() {
#ifdef NORV_DIR_INSTALACION_QV4Z
    {
        // With an error code, a folder that cannot be examined falls through to the next source
        // instead of throwing.
        std::error_code ec;
        fs::path preparado(NORV_DIR_INSTALACION_QV4Z);
        if (fs::is_directory(preparado, ec)) return preparado;
    }
#endif
    if (auto x = rutaDeEntorno("XDG_DATA_HOME")) return *x / "qv4z";
    return carpetaPersonal() / ".local" / "share" / "qv4z";
}

fs::path directorioDocumentosPorDefecto() {
    if (auto x = rutaDeEntorno("XDG_DOCUMENTS_DIR")) return *x / "QV4Z";
    return carpetaPersonal() / "Documents" / "QV4Z";
}

BuscaDirectorios::BuscaDirectorios() {
    std::optional<fs::path> dir, doc;
    {
        auto& f = fijados();
        std::lock_guard l(f.m);
        dir = f.directorio;
        doc = f.directorioDoc;
    }
    if (!dir) dir = rutaDeEntorno("QV4Z_DIRECTORIO");
    if (!doc) doc = rutaDeEntorno("QV4Z_DIRECTORIO_DOC");
    // The default is computed only when needed, so with both folders given a missing home throws
    // nothing.
    Directorio = dir ? *dir : directorioInstalacionPorDefecto();
    DirectorioDoc = doc ? *doc : directorioDocumentosPorDefecto();
}

void fijarDirectorios(std::optional<fs::path> directorio, std::optional<fs::path> directorioDoc) {
    auto& f = fijados();
    std::lock_guard l(f.m);
    // Made absolute now, so a later change of working directory does not move it. Each call
    // replaces both folders: std::nullopt for one clears its earlier value.
    f.directorio = directorio ? std::optional(absoluta(*directorio)) : std::nullopt;
    f.directorioDoc = directorioDoc ? std::optional(absoluta(*directorioDoc)) : std::nullopt;
}

std::optional<bool> modoDesarrollador() {
    {
        auto& f = fijados();
        std::lock_guard l(f.m);
        // Tests presence, not the value: a fixed false is returned here too.
        if (f.modoDesarrollador) return f.modoDesarrollador;
    }
    auto v = entorno("QV4Z_MODO_DESARROLLADOR");
    if (!v) return std::nullopt;
    // The comparison is exact, so "FALSE" counts as true.
    return !(*v == "0" || *v == "false" || *v == "False" || *v == "0.0");
}

void fijarModoDesarrollador(std::optional<bool> valor) {
    auto& f = fijados();
    std::lock_guard l(f.m);
    f.modoDesarrollador = valor;
}

}  // namespace qv4z::directorios
