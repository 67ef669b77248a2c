/*
 * Keeps the table of registered fonts and builds from it, when asked, a Pango font map over a
 * private fontconfig configuration. registrar checks a file and records its name; mapa turns those
 * records into scan rules and rebuilds the map only if cambiado_ says something changed. One mutex
 * guards all the tables and is not recursive, so a method holding it must not call another public
 * method of the same registry.
 */
#include "norv/pdf/maquetacion/registroFuentes.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <set>
#include <system_error>

#include "norv/pdf/maquetacion/marcado.h"

namespace norv::pdf::maquetacion {

namespace fs = std::filesystem;

namespace {

// A font fontconfig and FreeType can read whole: every face parses and has glyphs.
bool esFuente(const fs::path& archivo) {
    int caras = 0;
    FcPattern* p =
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(archivo.c_str()), 0, nullptr, &caras);
    if (!p) return false;
    FcCharSet* cs = nullptr;
    bool bien =
        FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) == FcResultMatch && cs && FcCharSetCount(cs) > 0;
    // The character set belongs to the pattern, so the count has to be taken before the pattern is
    // released.
    FcPatternDestroy(p);
    return bien;
}

}  // namespace

RegistroFuentes::RegistroFuentes() = default;

RegistroFuentes::~RegistroFuentes() {
    if (mapa_) g_object_unref(mapa_);
}

RegistroFuentes& RegistroFuentes::proceso() {
    static RegistroFuentes r;
    return r;
}

void RegistroFuentes::registrar(const std::string& nombre, const fs::path& archivo) {
    std::error_code ec;
    // An absolute path keeps the entry valid if the working directory changes, and gives a file
    // named by relative and absolute forms a common key.
    fs::path ruta = fs::absolute(archivo, ec);
    if (ec || !fs::is_regular_file(ruta, ec))
        throw ErrorFuente("No existe el archivo de fuente " + archivo.string());
    Archivo a{fs::file_size(ruta, ec), fs::last_write_time(ruta, ec)};
    if (ec) throw ErrorFuente("No se puede leer el archivo de fuente " + archivo.string());
    std::lock_guard l(m_);
    auto it = leidos_.find(ruta);
    bool conocido =
        it != leidos_.end() && it->second.tamano == a.tamano && it->second.fecha == a.fecha;
    if (!conocido) {
        if (!esFuente(ruta)) {
            // Forgetting the old record makes the next attempt parse the file again instead of
            // trusting an earlier good reading.
            if (it != leidos_.end()) leidos_.erase(it);
            throw ErrorFuente("El archivo " + archivo.string() + " no es una fuente válida");
        }
        leidos_[ruta] = a;
        // New contents under an old path also need a new map, even when the name already points to
        // this path.
        cambiado_ = true;
    }
    auto n = nombres_.find(nombre);
    if (n == nombres_.end() || n->second != ruta) {
        nombres_[nombre] = ruta;
        cambiado_ = true;
    }
}

bool RegistroFuentes::registrada(std::string_view nombre) const {
    std::lock_guard l(m_);
    return nombres_.find(nombre) != nombres_.end();
}

fs::path RegistroFuentes::archivo(std::string_view nombre) const {
    std::lock_guard l(m_);
    auto it = nombres_.find(nombre);
    if (it == nombres_.end())
        throw ErrorFuente("La fuente " + std::string(nombre) + " no está registrada");
    return it->second;
}

void RegistroFuentes::registrarFamilia(const std::string& normal, const std::string& negrita,
                                       const std::string& cursiva,
                                       const std::string& negritaCursiva) {
    std::lock_guard l(m_);
    // cambiado_ stays as it is: families only choose names in variante and play no part in the
    // map.
    familias_[normal] = {negrita, cursiva, negritaCursiva};
}

std::string RegistroFuentes::variante(const std::string& nombre, bool negrita, bool cursiva) const {
    std::lock_guard l(m_);
    auto it = familias_.find(nombre);
    if (it == familias_.end() || (!negrita && !cursiva)) return nombre;
    const std::string& v = negrita && cursiva ? it->second.negritaCursiva
                           : negrita          ? it->second.negrita
                                              : it->second.cursiva;
    // An empty entry means the family has no such face, and the text keeps the normal one.
    return v.empty() ? nombre : v;
}

// The registry owns the returned map and drops its reference on the next rebuild or when
// destroyed; a caller keeping the pointer beyond that needs a reference of its own.
PangoFontMap* RegistroFuentes::mapa() {
    std::lock_guard l(m_);
    if (mapa_ && !cambiado_) return mapa_;
    // Each file is scanned with its registered names as its only families; the
    // configuration loads no system font and holds no substitution rule.
    std::map<fs::path, std::set<std::string>> porArchivo;
    // Names are grouped by file because each rule replaces the whole family list. With one rule
    // per name, a file registered as A and B would end up answering only to B.
    for (const auto& [nombre, ruta] : nombres_) porArchivo[ruta].insert(nombre);
    std::string xml =
        "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>";
    for (const auto& [ruta, ns] : porArchivo) {
        xml += "<match target=\"scan\"><test name=\"file\"><string>" +
               escaparMarcado(ruta.string()) +
               "</string></test><edit name=\"family\" mode=\"assign_replace\">";
        for (const auto& n : ns) xml += "<string>" + escaparMarcado(n) + "</string>";
        xml +=
            "</edit><edit name=\"familylang\" mode=\"assign_replace\"><string>en</string></edit>"
            "</match>";
    }
    xml += "</fontconfig>";
    FcConfig* config = FcConfigCreate();
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()),
                                        FcTrue)) {
        FcConfigDestroy(config);
        throw ErrorFuente("No se pudo preparar el mapa de fuentes");
    }
    // Files are added after the rules are loaded, since scan rules act while a file is being
    // scanned.
    for (const auto& [ruta, ns] : porArchivo)
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(ruta.c_str()));
    PangoFontMap* nuevo = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(nuevo), config);
    // The font map holds its own reference to the configuration, so this only gives up ours.
    FcConfigDestroy(config);
    // The old map is released only once the new one is ready. If the configuration fails to load,
    // the old map stays in place and cambiado_ stays true, so the next call tries again.
    if (mapa_) g_object_unref(mapa_);
    mapa_ = nuevo;
    cambiado_ = false;
    return mapa_;
}

}  // namespace norv::pdf::maquetacion
