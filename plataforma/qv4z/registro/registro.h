// The host's user language and its own translation function.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv4z::registro {

// The user's language code ("es", "en", "ca", ...). Order: a value fixed by the host program
// (fijarIdioma), then QV4Z_IDIOMA, then the locale of the environment (LC_ALL, LC_MESSAGES,
// LANG); "es" when none gives a usable code. Only codes made of letters come back ("es",
// "pt_BR"), so the result is safe inside a folder path.
std::string leerIdioma();
void fijarIdioma(std::optional<std::string> idioma);

// Language part of a locale or language text: "en_GB.UTF-8" -> "en_GB", "ca@valencia" -> "ca",
// "es" -> "es". std::nullopt for "C", "POSIX", empty or malformed texts.
std::optional<std::string> idiomaDeLocale(std::string_view valor);

// The host's translation of its own texts: the host ships Spanish only, so the text itself.
inline std::string _(std::string_view texto) {
    return std::string(texto);
}

}  // namespace qv4z::registro
