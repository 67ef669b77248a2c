// The plug-in's translation function _C and the message catalogue behind it. The catalogue
// is chosen once, at first use, from the language the host reports; its folder and domain
// follow the plug-ins folder of the settings.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "norv/lenguaExtension/catalogoMo.h"

namespace norv::lenguaExtension {

// Folder word of the catalogues' path; it spells the maker word but is this module's own.
inline constexpr std::string_view carpetaComplemento = "norv";

struct LenguaExtension {
    std::string idioma;  // as the host reported it
    std::filesystem::path Directorio;
    std::string nombreCarpetaPlugins;
    std::filesystem::path DirectorioTraduccionPlugins;  // .../<plugins>/norv/Locale
    std::string dominio;                                // "<plugins>.norv"
    std::filesystem::path archivo;                      // the MO file in use
    CatalogoMo t;
};

// A language code and its more general forms, most specific first:
// "es_ES.UTF-8@euro" -> es_ES.UTF-8@euro, es_ES@euro, es_ES.UTF-8, es_ES, es.UTF-8@euro, ...
std::vector<std::string> expandirIdioma(std::string_view idioma);

// Loads <Directorio>/<nombreCarpetaPlugins>/norv/Locale/<language>/LC_MESSAGES/<dominio>.mo
// for `idioma` (or its general forms); when that fails for any reason, for "es". Throws
// ErrorCatalogo, naming the file looked for, when the Spanish catalogue fails too.
LenguaExtension cargarLengua(std::string idioma, const std::filesystem::path& Directorio,
                             const std::string& nombreCarpetaPlugins);

// The process's catalogue, loaded at first use from the host's language and the settings'
// folders. Call it at start-up so that a missing catalogue stops the start with its message.
const LenguaExtension& lengua();

// The user's-language text of a Spanish message; the message itself when the catalogue has
// no entry for it. Never fails on a missing entry.
std::string _C(std::string_view texto);

// A translated message with its first `marca` ("{0}") filled in with `valor`; the text as it is
// when it has no such mark.
void sustituir(std::string& texto, std::string_view marca, std::string_view valor);

}  // namespace norv::lenguaExtension
