/*
 * Decides the user's language from a value fixed by the program or, failing that, from the
 * environment. Both sources pass through idiomaDeLocale, which normalises the code or rejects it,
 * and a rejected one becomes "es". The fixed value is shared by all threads and is read and
 * written under its mutex.
 */
#include "plataforma/qv4z/registro/registro.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace qv4z::registro {

namespace {

struct Fijado {
    std::mutex m;
    std::optional<std::string> idioma;
};

Fijado& fijado() {
    static Fijado f;
    return f;
}

bool letras(std::string_view s, std::size_t min, std::size_t max) {
    if (s.size() < min || s.size() > max) return false;
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::optional<std::string> idiomaDeLocale(std::string_view valor) {
    // Drop codeset and modifier: language[_territory][.codeset][@modifier].
    std::string_view base = valor.substr(0, valor.find_first_of(".@"));
    std::string_view lengua = base.substr(0, base.find('_'));
    // Digits are refused along with punctuation, so "es_419" gives nullopt through its territory,
    // while "PT_br.UTF-8" comes back as "pt_BR".
    if (!letras(lengua, 2, 3)) return std::nullopt;  // "C", "POSIX", "", "../x"
    std::string r;
    for (char c : lengua) r += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (auto p = base.find('_'); p != std::string_view::npos) {
        std::string_view territorio = base.substr(p + 1);
        if (!letras(territorio, 2, 3)) return std::nullopt;
        r += '_';
        for (char c : territorio)
            r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return r;
}

std::string leerIdioma() {
    {
        auto& f = fijado();
        std::lock_guard l(f.m);
        // A fixed value settles the matter even when unusable: "C" gives "es" without a look at
        // the environment. Fixing nullopt hands the choice back to the variables.
        if (f.idioma) return idiomaDeLocale(*f.idioma).value_or("es");
    }
    for (const char* var : {"QV4Z_IDIOMA", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v == nullptr || *v == '\0') continue;
        // The first variable that is set decides, as the C library does.
        return idiomaDeLocale(v).value_or("es");
    }
    return "es";
}

void fijarIdioma(std::optional<std::string> idioma) {
    auto& f = fijado();
    std::lock_guard l(f.m);
    f.idioma = std::move(idioma);
}

}  // namespace qv4z::registro
