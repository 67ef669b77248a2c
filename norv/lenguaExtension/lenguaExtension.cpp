/*
 * Finds and loads the plug-in's message catalogue and translates through it. cargarLengua builds
 * the folder and domain, then tries the forms that expandirIdioma gives for the language and falls
 * back to Spanish. lengua keeps the result for the whole process, and _C asks it for each text, so
 * the first translation may be what triggers the load and its exception.
 */
#include "norv/lenguaExtension/lenguaExtension.h"

#include <algorithm>
#include <system_error>

#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/qv4z/registro/registro.h"

namespace norv::lenguaExtension {
namespace fs = std::filesystem;

std::vector<std::string> expandirIdioma(std::string_view idioma) {
    enum { kCodificacion = 1, kTerritorio = 2, kModificador = 4 };
    std::string resto(idioma), modificador, codificacion, territorio;
    unsigned mascara = 0;
    // Cut from the end backwards, so that a mark inside a later part is not mistaken for an
    // earlier one: "es.ISO_8859-1" loses its encoding first and shows no territory. Each part
    // keeps its own separator.
    if (auto p = resto.find('@'); p != std::string::npos) {
        modificador = resto.substr(p);
        resto.resize(p);
        mascara |= kModificador;
    }
    if (auto p = resto.find('.'); p != std::string::npos) {
        codificacion = resto.substr(p);
        resto.resize(p);
        mascara |= kCodificacion;
    }
    if (auto p = resto.find('_'); p != std::string::npos) {
        territorio = resto.substr(p);
        resto.resize(p);
        mascara |= kTerritorio;
    }
    std::vector<std::string> r;
    // Counts down from the mask to 0 and skips values with a part the code lacks. The modifier
    // weighs most, then the territory, then the encoding: "es_ES.UTF-8" has mask 3 and gives
    // es_ES.UTF-8, es_ES, es.UTF-8, es.
    for (unsigned i = mascara + 1; i-- > 0;) {
        if (i & ~mascara) continue;
        std::string v = resto;
        if (i & kTerritorio) v += territorio;
        if (i & kCodificacion) v += codificacion;
        if (i & kModificador) v += modificador;
        r.push_back(std::move(v));
    }
    return r;
}

namespace {

// A language folder name must stay one plain folder below Locale.
bool nombreCarpetaValido(const std::string& s) {
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string::npos &&
           s.find('\\') == std::string::npos && s.find('\0') == std::string::npos;
}

CatalogoMo cargarIdioma(const std::string& idioma, const fs::path& dir, const std::string& dominio,
                        fs::path& archivo) {
    for (const std::string& forma : expandirIdioma(idioma)) {
        // "C" stands for untranslated, so the search ends and the throw below sends cargarLengua
        // to Spanish.
        if (forma == "C") break;
        if (!nombreCarpetaValido(forma)) continue;
        fs::path mo = dir / forma / "LC_MESSAGES" / (dominio + ".mo");
        std::error_code ec;
        // The first file that exists decides: if it cannot be read, leer throws and the more
        // general forms are not tried. With ec, a folder that cannot be looked into counts as
        // having no file.
        if (fs::exists(mo, ec)) {
            archivo = mo;
            return CatalogoMo::leer(mo);
        }
    }
    throw ErrorCatalogo("No hay catálogo de mensajes para el idioma \"" + idioma + "\" en " +
                        (dir / idioma / "LC_MESSAGES" / (dominio + ".mo")).string());
}

}  // namespace

LenguaExtension cargarLengua(std::string idioma, const fs::path& Directorio,
                             const std::string& nombreCarpetaPlugins) {
    LenguaExtension l;
    l.idioma = std::move(idioma);
    l.Directorio = Directorio;
    l.nombreCarpetaPlugins = nombreCarpetaPlugins;
    l.DirectorioTraduccionPlugins =
        Directorio / nombreCarpetaPlugins / std::string(carpetaComplemento) / "Locale";
    l.dominio = nombreCarpetaPlugins + ".norv";
    try {
        l.t = cargarIdioma(l.idioma, l.DirectorioTraduccionPlugins, l.dominio, l.archivo);
    } catch (const ErrorCatalogo&) {
        // Any failure in the user's language falls back, silently, to Spanish.
        try {
            // l.archivo may still name the file that failed; a Spanish file found here overwrites
            // it, while l.idioma keeps the host's language.
            l.t = cargarIdioma("es", l.DirectorioTraduccionPlugins, l.dominio, l.archivo);
        } catch (const ErrorCatalogo& e) {
            throw ErrorCatalogo(
                "No se puede cargar el catálogo de mensajes \"es\" del complemento, que es "
                "obligatorio: " +
                std::string(e.what()));
        }
    }
    return l;
}

const LenguaExtension& lengua() {
    // If loading throws, the static stays unmade and the next call tries again.
    static const LenguaExtension l = [] {
        const auto& tp = tablasPermanentes::tablas();
        return cargarLengua(qv4z::registro::leerIdioma(), tp.Directorio, tp.nombreCarpetaPlugins);
    }();
    return l;
}

std::string _C(std::string_view texto) {
    return lengua().t.traducir(texto);
}

void sustituir(std::string& texto, std::string_view marca, std::string_view valor) {
    // The inserted value is not searched again: "{0} de {0}" with "3" becomes "3 de {0}", and a
    // mark inside valor stays as text.
    if (const auto p = texto.find(marca); p != std::string::npos)
        texto.replace(p, marca.size(), valor);
}

}  // namespace norv::lenguaExtension
