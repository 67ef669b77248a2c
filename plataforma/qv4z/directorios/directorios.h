// Host folders and the developer flag, as the host reports them to its plug-ins.
#pragma once

#include <filesystem>
#include <optional>

namespace qv4z::directorios {

// The host's folder lookup: each object reads the folders when it is made.
// Directorio: the host's installation folder; DirectorioDoc: the user's documents folder.
// Order for each: a value fixed by the host program (fijarDirectorios), then the environment
// (QV4Z_DIRECTORIO, QV4Z_DIRECTORIO_DOC), then a default under the user's home. Throws
// FalloHost (a std::runtime_error) when no home can be found.
struct BuscaDirectorios {
    BuscaDirectorios();
    std::filesystem::path Directorio;
    std::filesystem::path DirectorioDoc;
};

// Fixes the folders for the rest of the process (command line of the host program, tests);
// std::nullopt goes back to the environment and the defaults.
void fijarDirectorios(std::optional<std::filesystem::path> directorio,
                      std::optional<std::filesystem::path> directorioDoc);

// The host's optional developer flag: absent gives std::nullopt. From fijarModoDesarrollador,
// else the environment variable QV4Z_MODO_DESARROLLADOR ("0", "false", "False" or "0.0" are
// false; any other value, the empty text included, is true, as any non-false host value).
std::optional<bool> modoDesarrollador();
void fijarModoDesarrollador(std::optional<bool> valor);

// Default installation folder when nothing fixes it: the build's staged host folder when it
// exists, else $XDG_DATA_HOME/qv4z or ~/.local/share/qv4z.
std::filesystem::path directorioInstalacionPorDefecto();
// Default documents folder: $XDG_DOCUMENTS_DIR/QV4Z, else ~/Documents/QV4Z.
std::filesystem::path directorioDocumentosPorDefecto();

}  // namespace qv4z::directorios
