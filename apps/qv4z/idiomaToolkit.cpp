#include "apps/qv4z/idiomaToolkit.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace apps::qv4z {

std::string idiomaToolkit(const std::string& idiomaHost) {
    auto traducciones = std::make_unique<wxTranslations>();
    std::string idioma = idiomaHost.empty() ? "es" : idiomaHost;
    traducciones->SetLanguage(wxString::FromUTF8(idioma));
    if (!traducciones->AddStdCatalog() && idioma != "es") {
        idioma = "es";
        traducciones->SetLanguage("es");
        traducciones->AddStdCatalog();
    }
    wxTranslations::Set(traducciones.release());
    // GTK translates its own texts with gettext, which reads LANGUAGE but ignores it under the
    // "C" locale that the toolkit starts in; C.UTF-8 is always there and changes nothing else.
    setenv("LANGUAGE", (idioma + ":es").c_str(), 1);
    const char* mensajes = std::setlocale(LC_MESSAGES, "");
    if (!mensajes || std::strcmp(mensajes, "C") == 0 || std::strcmp(mensajes, "POSIX") == 0)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    return idioma;
}

}  // namespace apps::qv4z
