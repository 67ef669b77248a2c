/*
 * Declares the stored fields of zones, sub-zones, shading patterns and polygons, and holds the
 * checks and derivations that span several of those records. Each class description is registered
 * on the first call of its claseModelo() and shared afterwards. The checks follow the relations
 * named there: a zone adds up its "subzonas", a pattern looks at its "poligonosSombra". A zone's
 * gbXML id is not stored but worked out again on each call from the names of the project's zones,
 * in their order. The holder at the end stands apart from the records and reads one host array by
 * position.
 */
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norv::interfazQiv {

// Names need not be unique, which is why idGbXMLZona has to tell repeated ones apart. The "zonas"
// relation declared here is the list that function walks, so renaming it means changing both.
modelo::Clase& Zona::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Zona>("Zona")
            .campos({
                modelo::CharField("nombre").required(true).verbose_name("Nombre").unico(false),
                modelo::FloatField("superficie").required(true),
                modelo::ForeignKey("proyecto").model<Proyecto>().related_name("zonas"),
            })
            .validador("superficie", &Zona::validador_superficie)
            .registrar();
    return c;
}

// Asking for Zona's class as the parent registers it first, whatever the order of the calls. The
// "subzonas" relation is the one validador_superficie adds up.
modelo::Clase& Subzona::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Subzona>("Subzona", {&Zona::claseModelo()})
            .campos({
                modelo::ForeignKey("zonaRaiz").model<Zona>().related_name("subzonas"),
            })
            .registrar();
    return c;
}

modelo::Clase& PatronSombra::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<PatronSombra>("PatronSombra")
            .campos({
                modelo::ForeignKey("proyecto")
                    .required(true)
                    .model<Proyecto>()
                    .related_name("patronesSombra"),
                modelo::CharField("nombre").required(true).verbose_name("Nombre").unico(false),
                modelo::ListField("datosOriginalQiv").required(false),
            })
            .registrar();
    return c;
}

// The polygon hangs from its pattern through "poligonosSombra", which patronSombraExportable
// walks. Azimuths run from -180 to 180 and elevations from 0 to 90, both required at all four
// corners.
modelo::Clase& PoligonoSombra::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<PoligonoSombra>("PoligonoSombra")
            .campos({
                modelo::ForeignKey("patronSombra")
                    .required(true)
                    .model<PatronSombra>()
                    .related_name("poligonosSombra"),
                modelo::ListField("datosOriginalQiv").required(false),
                modelo::FloatField("acimut1").required(true).min(-180.0).max(180.0).verbose_name(
                    "Acimut1"),
                modelo::FloatField("elevacion1")
                    .required(true)
                    .min(0.0)
                    .max(90.0)
                    .verbose_name("Elevacion1"),
                modelo::FloatField("acimut2").required(true).min(-180.0).max(180.0).verbose_name(
                    "Acimut2"),
                modelo::FloatField("elevacion2")
                    .required(true)
                    .min(0.0)
                    .max(90.0)
                    .verbose_name("Elevacion2"),
                modelo::FloatField("acimut3").required(true).min(-180.0).max(180.0).verbose_name(
                    "Acimut3"),
                modelo::FloatField("elevacion3")
                    .required(true)
                    .min(0.0)
                    .max(90.0)
                    .verbose_name("Elevacion3"),
                modelo::FloatField("acimut4").required(true).min(-180.0).max(180.0).verbose_name(
                    "Acimut4"),
                modelo::FloatField("elevacion4")
                    .required(true)
                    .min(0.0)
                    .max(90.0)
                    .verbose_name("Elevacion4"),
            })
            .registrar();
    return c;
}

// --- records -------------------------------------------------------------------------

Zona::Zona() {
    set("datosOriginalQiv", qv4z::Valor::lista());
}

PoligonoSombra::PoligonoSombra() {
    set("datosOriginalQiv", qv4z::Valor::lista());
}

const std::array<const char*, 8>& PoligonoSombra::campos() {
    // These names have to stay spelled as the fields declared in claseModelo().
    static const std::array<const char*, 8> c{"acimut1", "elevacion1", "acimut2", "elevacion2",
                                              "acimut3", "elevacion3", "acimut4", "elevacion4"};
    return c;
}

modelo::Errores Zona::validador_superficie() {
    // The field's own errors go first and end the check, so the comparison below works on an area
    // that has passed them.
    auto errores = getListaErroresDeDescriptor("superficie", true);
    if (!errores.empty()) return errores;
    double suma = 0.0;
    for (const auto& s : relacionados("subzonas")) {
        const auto x = s->getFloatOpt("superficie");
        // A sub-zone without an area is an error, not a zero: counting it as 0 could let a sum
        // pass that is really unknown.
        if (!x)
            return {
                "No se puede calcular la suma de superficies de las subzonas pertenecientes a " +
                getText("nombre")};
        suma += *x;
    }
    // Equal areas pass. Sub-zones of 60 and 40 fit a zone of 100; 60 and 41 do not.
    if (suma > getFloat("superficie"))
        return {"La suma de las superficies de las subzonas supera la superficie de la zona " +
                getText("nombre")};
    return {};
}

bool patronSombraExportable(modelo::Model& patron) {
    if (!patron.esCorrecto()) return false;
    // A pattern without polygons passes on its own checks alone; one failing polygon rules out the
    // whole pattern.
    for (const auto& poligono : patron.relacionados("poligonosSombra"))
        if (!poligono->esCorrecto()) return false;
    return true;
}

qv4z::Valor nombrePatronSombraAplicacionQiv(const std::shared_ptr<modelo::Model>& patron) {
    // The null test has to come first, as the pattern is dereferenced next. No pattern and a
    // pattern that fails its checks both end in the marker.
    if (patron && patronSombraExportable(*patron)) return patron->getValor("nombre");
    return qv4z::Valor(kSinPatronSombra);
}

// --- gbXML ids of zones -------------------------------------------------------------------

namespace {

bool esLetraAscii(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Code point and length of the UTF-8 sequence at s[i].
std::pair<char32_t, std::size_t> puntoCodigo(std::string_view s, std::size_t i) {
    // Taken as unsigned so that bytes from 0x80 up compare as positive numbers below.
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is read as a single byte, which also keeps the
    // loop below inside the text.
    if (i + n > s.size()) n = 1;
    // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For "ñ", bytes C3 B1, this leaves 3, and the loop makes 3 * 64 + 0x31 = 0xF1.
    char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return {cp, n};
}

// Latin letters with accents (Latin-1 supplement and Latin extended A and B).
bool esLetraLatina(char32_t cp) {
    // The two exclusions are the multiplication and division signs, which sit among the letters of
    // this range.
    return cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7;
}

// The name without blanks, each character an XML id admits kept, the others as "_".
std::string sinBlancos(std::string_view nombre, bool* valido) {
    std::string res;
    *valido = true;
    for (std::size_t i = 0; i < nombre.size();) {
        const auto [cp, n] = puntoCodigo(nombre, i);
        const char c = nombre[i];
        // Only the plain space is dropped, and dropping it does not spoil validity. A tab or a
        // no-break space falls to the last branch and becomes "_".
        if (cp == ' ') {
        } else if (n == 1 && (esLetraAscii(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                              c == '.')) {
            res += c;
        } else if (n > 1 && esLetraLatina(cp)) {
            res.append(nombre.substr(i, n));
        } else {
            // One "_" per code point, not per byte: "Planta 1º" gives "Planta1_" and is marked
            // invalid.
            res += '_';
            *valido = false;
        }
        i += n;
    }
    // The first character must be a letter; a byte from 0xC0 up can only be the start of a Latin
    // letter kept above. "1A" keeps its text but is marked invalid, and so is an empty result.
    if (res.empty() || !(esLetraAscii(res[0]) || static_cast<unsigned char>(res[0]) >= 0xC0)) {
        *valido = false;
    }
    return res;
}

// Ids the documents give other records: "<letters>_<number>", "Planta_", and
// the numbered stems written without a separator.
bool esIdReservado(std::string_view id) {
    std::size_t i = 0;
    while (i < id.size() && esLetraAscii(id[i])) ++i;
    std::string_view resto = id.substr(i);
    auto soloDigitos = [](std::string_view t) {
        for (char c : t)
            if (c < '0' || c > '9') return false;
        return true;
    };
    // "Surface_12" is reserved and "Zona_norte" is not. No digits at all also counts as digits
    // only, which is how "Planta_" is caught.
    if (i > 0 && !resto.empty() && resto[0] == '_' && soloDigitos(resto.substr(1))) return true;
    for (std::string_view raiz : {"Material", "Building", "Tz__Floor", "ShadowPattern", "Person",
                                  "Construction", "Layer", "Campus"}) {
        // "Material7" and plain "Material" are reserved, "Materiales" is not. "Tz__Floor" needs
        // its place in the list because its underscores keep it out of the test above.
        if (id.starts_with(raiz) && soloDigitos(id.substr(raiz.size()))) return true;
    }
    return false;
}

std::string idDerivado(const std::string& base) {
    std::string id = base;
    // "12" becomes "Z12" and an empty base "Z". A base that is merely reserved comes back
    // unchanged; the caller's numbering loop then moves it away.
    if (id.empty() || !(esLetraAscii(id[0]) || static_cast<unsigned char>(id[0]) >= 0xC0))
        id = "Z" + id;
    return id;
}

}  // namespace

std::string idGbXMLZona(const Zona& zona) {
    std::vector<std::shared_ptr<modelo::Model>> zonas;
    if (auto p = zona.getRegistro<Proyecto>("proyecto")) zonas = p->relacionados("zonas").objetos();
    bool encontrada = false;
    // Compared by address: another object with the same name is not this zone. A zone without a
    // project, or not in its list, is added at the end so that the loop below reaches it;
    // shared_from_this() needs the zone to be owned by a shared_ptr.
    for (const auto& z : zonas) encontrada = encontrada || z.get() == &zona;
    if (!encontrada)
        zonas.push_back(std::const_pointer_cast<Zona>(
            std::dynamic_pointer_cast<const Zona>(zona.shared_from_this())));
    std::set<std::string> dados;
    // Ids are given in list order up to the zone asked for, so its id depends on the zones before
    // it, and renaming one of those can change it.
    for (const auto& z : zonas) {
        bool valido = false;
        const std::string base = sinBlancos(z->get("nombre").valor().str(), &valido);
        std::string id = valido && !esIdReservado(base) ? base : idDerivado(base);
        const std::string raiz = id;
        // The suffix is put on the first candidate, not on the last try: three zones reduced to
        // "Sala1" get "Sala1", "Sala1-2" and "Sala1-3". A reserved "Surface_12" becomes
        // "Surface_12-2", which is no longer letters, "_" and digits.
        for (int n = 2; dados.contains(id) || esIdReservado(id); ++n)
            id = raiz + "-" + std::to_string(n);
        dados.insert(id);
        if (z.get() == &zona) return id;
    }
    return "";
}

std::string Zona::idGbXML() const {
    return idGbXMLZona(*this);
}

// --- flat opaque element --------------------------------------------------------------------

namespace {

// The text handed over names both the item and the element, so nombre has to be set before the
// first number is read.
double realDe(const qv4z::Valor& v, const char* que, const qv4z::Valor& nombre) {
    return qv4z::cifraExigida(
        v, std::string(que) + " del cerramiento «" + qv4z::extractoStr(nombre) + "»");
}

}  // namespace

EnvolventeOpacaQiv::EnvolventeOpacaQiv(const qv4z::Valor& a) {
    nombre = a[0];
    tipo = a[1];
    superficie = realDe(a[2], "la superficie", nombre);
    U = realDe(a[3], "la U", nombre);
    masa = realDe(a[4], "la masa", nombre);
    orientacion = a[5];
    cerramientoLibreria = a[6];
    patronSombras = a[7];
    propiedades = a[8];
    noSeMuyBien = a[9];
    noSeMuyBien2 = a[12];
    zona = a[13];
    // The contact is the last item, counted from the end, and is needed before the branches below.
    enContactoCon = a[-1];
    // What items 10 and 11 mean depends on the kind. A floor on the ground takes this branch, so
    // its insulation members stay unset.
    if (tipo == qv4z::Valor("Suelo")) {
        // An empty text means not given and leaves the optional unset, which differs from a length
        // of 0.
        if (a[10] != qv4z::Valor("")) longitud = realDe(a[10], "la longitud", nombre);
        if (a[11] != qv4z::Valor("")) altura = realDe(a[11], "la altura", nombre);
    } else if (enContactoCon == qv4z::Valor("terreno")) {
        const qv4z::Valor& g = a[11];
        // The host's own arrays hold the height there: only a list of eight is read.
        if (g.esSecuencia() && g.size() >= 8) {
            // Items 4 to 6 of the list are not kept. These values stay as the host wrote them,
            // with no conversion to a number.
            perimetro = g[0];
            tieneAislamiento = g[1];
            tipoAislamiento = g[2];
            definirRa = g[3];
            espesorAislamiento = g[7];
        }
    }
}

}  // namespace norv::interfazQiv
