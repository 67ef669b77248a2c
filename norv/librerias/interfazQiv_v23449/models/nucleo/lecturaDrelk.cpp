/*
 * Reads companion XML documents into pugixml trees and gives typed, namespace-aware access to
 * their elements. DocumentoDrelk reads or receives the text, parses it, resolves references, and
 * then registers the tree's source (file name, prefixes, units) in a table shared under one mutex.
 * A NodoDrelk built from a bare pugixml node finds its source in that table; nodes reached from
 * another NodoDrelk inherit it. Searches lead to text, text to numbers, and numbers to the
 * records' units and bounds, with failures thrown as errors that carry file, path, datum and
 * reason. Prefixes and units must be set before the nodes that use them are taken.
 */
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/cotasEdificio.h"
#include "plataforma/qv4z/valor/utf8.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

namespace {

// The prefix "xml" is bound to this URI by the XML namespaces standard itself, so documents use it
// without declaring it and a climb through the ancestors would not find it.
constexpr std::string_view uriXml = "http://www.w3.org/XML/1998/namespace";

// What a refused permission stops when a companion document is read.
constexpr const char* kSinPermisoDrelk = "no tiene permiso para leerlo";

// Source of every tree loaded here, by the tree's document node: the hooks only
// get pugixml nodes, and this is how a node finds its file name and prefixes.
std::mutex mutexFuentes;
// Call it only with mutexFuentes held: the map is shared by every loaded document. The key is the
// address of the tree's document node, so an entry must go before that address can be used again.
std::unordered_map<const void*, std::shared_ptr<const FuenteDrelk>>& fuentes() {
    static std::unordered_map<const void*, std::shared_ptr<const FuenteDrelk>> f;
    return f;
}

// By-id index of the searches from a loaded document's element: namespace URI
// and local name -> id -> first element in document order. Built on a
// document's first such search, dropped with the document.
using IndicePorId =
    std::unordered_map<std::string, std::unordered_map<std::string, pugi::xml_node>>;
// Guarded by mutexFuentes as well. The index is held by shared pointer so that a search can copy
// the pointer under the lock and look the id up after releasing it.
std::unordered_map<const void*, std::shared_ptr<IndicePorId>>& indices() {
    static std::unordered_map<const void*, std::shared_ptr<IndicePorId>> i;
    return i;
}

// The separator keeps pairs apart that would read the same when joined: "ab" with "c" and "a" with
// "bc" give different keys.
std::string claveIndice(std::string_view uri, std::string_view local) {
    return std::string(uri) + '\x1f' + std::string(local);
}

// Empty parts leave no stray separators. With "a.xml", "/gbXML", "texto" and "falta" it gives
// "a.xml: /gbXML, texto: falta"; without the path, "a.xml: texto: falta"; without path and datum,
// "a.xml: falta".
std::string mensaje(const std::string& archivo, const std::string& ruta, const std::string& dato,
                    const std::string& motivo) {
    std::string m = archivo;
    if (!ruta.empty()) m += ": " + ruta;
    if (!dato.empty()) m += (ruta.empty() ? ": " : ", ") + dato;
    return m + ": " + motivo;
}

// Spelt out instead of calling std::isspace, which depends on the locale and is undefined for the
// negative `char` values that UTF-8 bytes can have.
bool blanco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool digito(char c) {
    return c >= '0' && c <= '9';
}

// The result is a view into the caller's text, so that text must outlive it. Text made only of
// blanks gives an empty view.
std::string_view recortar(std::string_view t) {
    while (!t.empty() && blanco(t.front())) t.remove_prefix(1);
    while (!t.empty() && blanco(t.back())) t.remove_suffix(1);
    return t;
}

// std::from_chars takes a leading '-' but not a '+', so the plus has to go first. Only one is
// removed: "++5" still fails later.
std::string_view sinMas(std::string_view t) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    return t;
}

// The characters XML 1.0 allows. Zero, most control characters, surrogates, U+FFFE and U+FFFF are
// out; letting zero through would cut the decoded value short where it is later handed on as a C
// string.
bool caracterXml(unsigned long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Replaces the predefined entities and character references of a value; any
// other reference is refused (there is no DTD to define it). Empty `motivo`
// on success.
std::string decodificar(std::string_view v, std::string& motivo) {
    std::string r;
    r.reserve(v.size());
    for (std::size_t i = 0; i < v.size();) {
        if (v[i] != '&') {
            r += v[i++];
            continue;
        }
        // The closing ';' is looked for in the whole rest of the value. "a & b" with no ';' after
        // it fails here, while "a & b; c" takes " b" as the reference and fails below as an entity
        // that is not admitted.
        const std::size_t fin = v.find(';', i);
        if (fin == std::string_view::npos) {
            motivo = "un '&' que no empieza ninguna referencia";
            return r;
        }
        const std::string_view ref = v.substr(i + 1, fin - i - 1);
        if (ref == "amp")
            r += '&';
        else if (ref == "lt")
            r += '<';
        else if (ref == "gt")
            r += '>';
        else if (ref == "quot")
            r += '"';
        else if (ref == "apos")
            r += '\'';
        else if (ref.size() >= 2 && ref[0] == '#') {
            // Only the lower-case 'x' marks hexadecimal, as in XML: "&#x41;" gives 'A', while
            // "&#X41;" is read as decimal, stops at the 'X' and is refused.
            const bool hex = ref[1] == 'x';
            const std::string_view cifras = ref.substr(hex ? 2 : 1);
            unsigned long c = 0;
            const auto [p, ec] =
                std::from_chars(cifras.data(), cifras.data() + cifras.size(), c, hex ? 16 : 10);
            // Checking that parsing ended at the last digit refuses "&#12a;", which from_chars
            // alone would read as 12. A number too large for the type is caught by `ec`.
            if (cifras.empty() || ec != std::errc() || p != cifras.data() + cifras.size() ||
                !caracterXml(c)) {
                motivo = "referencia de carácter no válida \"&" + std::string(ref) + ";\"";
                return r;
            }
            qv4z::escribirCodigoUtf8(r, static_cast<char32_t>(c));
        } else {
            // The name is cut to 40 bytes because the ';' found may be far away, which would put a
            // long stretch of the document in the message.
            motivo = "entidad no admitida \"&" + std::string(ref.substr(0, 40)) + ";\"";
            return r;
        }
        // Goes on after the ';' and never rescans what was written, so "&amp;lt;" becomes the text
        // "&lt;" and not "<".
        i = fin + 1;
    }
    return r;
}

// Namespace URI bound to `prefijo` where `n` stands; nothing when unbound.
std::optional<std::string_view> uriDe(pugi::xml_node n, std::string_view prefijo) {
    // Answered before the climb, since the declaration need not appear in the document.
    if (prefijo == "xml") return uriXml;
    const std::string atributo = prefijo.empty() ? "xmlns" : "xmlns:" + std::string(prefijo);
    // Climbs from the element itself outwards, so the nearest declaration wins, and an inner
    // xmlns="" cancels an outer default. The view returned points into the document's attribute
    // and lasts no longer than it.
    for (; n && n.type() == pugi::node_element; n = n.parent()) {
        if (const auto a = n.attribute(atributo.c_str())) return std::string_view(a.value());
    }
    // The two misses differ: a name without prefix and without a default declaration belongs to no
    // namespace (empty URI), while a prefix that nobody declares has no meaning and matches
    // nothing.
    if (prefijo.empty()) return std::string_view();
    return std::nullopt;
}

// --- units -------------------------------------------------------------------

// Exact definitions of the units (NIST Special Publication 811, 2008 edition,
// appendix B): the international foot, inch, yard, mile and pound, the
// International Table British thermal unit and calorie, the pound-force and
// kilogram-force, the mechanical horsepower; a degree Fahrenheit step is 5/9 K.
constexpr double kPie = 0.3048, kPulgada = 0.0254, kYarda = 0.9144, kMilla = 1609.344;  // m
constexpr double kLibra = 0.45359237;                                                   // kg
constexpr double kBtu = 1055.05585262, kCaloria = 4.1868;                               // J
constexpr double kLibraFuerza = 4.4482216152605, kKilogramoFuerza = 9.80665;            // N
constexpr double kCaballo = 745.69987;                                                  // W
constexpr double kFahrenheit = 5.0 / 9.0;                                               // K
constexpr double kHora = 3600.0;                                                        // s

// A figure in unit `nombre` times `factor` is the figure in the unit the records keep, the one
// whose factor is 1.
struct UnidadDrelk {
    std::string_view nombre;
    double factor;  // to the records' unit
};

// The units the gbXML schema lists for each magnitude, in its order
// (lengthUnitEnum, areaUnitEnum, volumeUnitEnum, uValueUnitEnum,
// conductivityUnitEnum, densityUnitEnum, specificHeatUnitEnum, powerUnitEnum
// twice, unitlessUnitEnum), and the extension document's own unit of a mass per square metre.
const std::vector<UnidadDrelk>& unidadesDe(Magnitud m) {
    // Indexed by the numeric value of Magnitud: a new magnitude needs its row at the same place
    // here and in kMagnitudes. Power appears twice because some records keep kilowatts and others
    // watts, so "BtuPerHour" is about 0.000293 in the first row and 0.293 in the second. As an
    // example of a compound factor, "BtuPerHourSquareFtF" is 1055.05585262 / 3600 / 0.09290304 /
    // (5/9), about 5.678 W/(m²·K).
    static const std::vector<UnidadDrelk> tablas[] = {
        {{"Kilometers", 1000.0},
         {"Meters", 1.0},
         {"Centimeters", 0.01},
         {"Millimeters", 0.001},
         {"Miles", kMilla},
         {"Yards", kYarda},
         {"Feet", kPie},
         {"Inches", kPulgada}},
        {{"SquareKilometers", 1e6},
         {"SquareMeters", 1.0},
         {"SquareCentimeters", 1e-4},
         {"SquareMillimeters", 1e-6},
         {"SquareMiles", kMilla * kMilla},
         {"SquareYards", kYarda * kYarda},
         {"SquareFeet", kPie * kPie},
         {"SquareInches", kPulgada * kPulgada}},
        {{"CubicKilometers", 1e9},
         {"CubicMeters", 1.0},
         {"CubicCentimeters", 1e-6},
         {"CubicMillimeters", 1e-9},
         {"CubicMiles", kMilla * kMilla * kMilla},
         {"CubicYards", kYarda * kYarda * kYarda},
         {"CubicFeet", kPie * kPie * kPie},
         {"CubicInches", kPulgada * kPulgada * kPulgada}},
        {{"WPerSquareMeterK", 1.0},
         {"BtuPerHourSquareFtF", kBtu / kHora / (kPie * kPie) / kFahrenheit}},
        {{"WPerCmC", 100.0},
         {"WPerMeterK", 1.0},
         {"BtuPerHourFtF", kBtu / kHora / kPie / kFahrenheit}},
        {{"GramsPerCubicCm", 1000.0},
         {"LbsPerCubicIn", kLibra / (kPulgada * kPulgada * kPulgada)},
         {"LbsPerCubicFt", kLibra / (kPie * kPie * kPie)},
         {"KgPerCubicM", 1.0}},
        {{"JPerKgK", 1.0}, {"BTUPerLbF", kBtu / kLibra / kFahrenheit}},
        {{"Watt", 1e-3},
         {"Kilowatt", 1.0},
         {"Horsepower", kCaballo * 1e-3},
         {"KilogramForceMeterPerSecond", kKilogramoFuerza * 1e-3},
         {"BtuPerSecond", kBtu * 1e-3},
         {"FootPoundForcePerSecond", kPie * kLibraFuerza * 1e-3},
         {"KilocaloriesPerSecond", kCaloria},
         {"BtuPerHour", kBtu / kHora * 1e-3}},
        {{"Watt", 1.0},
         {"Kilowatt", 1000.0},
         {"Horsepower", kCaballo},
         {"KilogramForceMeterPerSecond", kKilogramoFuerza},
         {"BtuPerSecond", kBtu},
         {"FootPoundForcePerSecond", kPie * kLibraFuerza},
         {"KilocaloriesPerSecond", kCaloria * 1000.0},
         {"BtuPerHour", kBtu / kHora}},
        {{"Percent", 0.01}, {"Fraction", 1.0}},
        {{"KgPerSquareMeter", 1.0}},
    };
    return tablas[static_cast<int>(m)];
}

// How a message names a magnitude, the size it is, if any, and the figures no
// building has: below zero, zero itself where the magnitude is never so, above `maximo`.
enum class SignoMagnitud { cualquiera, noNegativo, positivo };
// When `tamano` is set, the limits come from qv4z::defectoTamano and the sign and maximum here are
// not looked at. `unidad` is only printed after the maximum, so it carries its own leading blank.
struct DatosMagnitud {
    const char* que;  // "las longitudes"
    std::optional<qv4z::Tamano> tamano;
    SignoMagnitud signo = SignoMagnitud::cualquiera;
    std::optional<double> maximo = std::nullopt;
    const char* unidad = "";
};
// In the order of Magnitud, like the rows of unidadesDe: the same index is used on both, and a row
// out of place would check a figure against the limits of another magnitude.
constexpr DatosMagnitud kMagnitudes[] = {
    {"las longitudes", qv4z::Tamano::longitud},
    {"las superficies", qv4z::Tamano::superficie},
    {"los volúmenes", qv4z::Tamano::volumen},
    {"las transmitancias", std::nullopt, SignoMagnitud::noNegativo},
    {"las conductividades", std::nullopt, SignoMagnitud::positivo, qv4z::conductividadMaxima,
     " W/(m·K)"},
    {"las densidades", std::nullopt, SignoMagnitud::positivo},
    {"los calores específicos", std::nullopt, SignoMagnitud::positivo},
    {"las potencias", std::nullopt, SignoMagnitud::noNegativo},
    {"las potencias", std::nullopt, SignoMagnitud::noNegativo},
    {"las fracciones", std::nullopt, SignoMagnitud::noNegativo, 1.0},
    {"las masas por superficie", std::nullopt, SignoMagnitud::noNegativo},
};

// What is wrong with `x` as a figure of that magnitude, to follow "el valor …"; "" when nothing.
std::string defectoMagnitud(const DatosMagnitud& datos, double x) {
    // Expects `x` already converted to the records' unit. For example 120 "Percent" arrives as
    // 1.2, exceeds the maximum 1.0 of the fractions and gives "es demasiado grande (más de 1)".
    if (datos.tamano) return qv4z::defectoTamano(*datos.tamano, x);
    if (datos.signo != SignoMagnitud::cualquiera && x < 0.0) return "es negativo";
    if (datos.signo == SignoMagnitud::positivo && x == 0.0) return "es cero";
    if (datos.maximo && x > *datos.maximo) {
        char cota[32];
        std::snprintf(cota, sizeof cota, "%g", *datos.maximo);
        return std::string("es demasiado grande (más de ") + cota + datos.unidad + ")";
    }
    return "";
}

// Unit names are compared exactly, capitals included. The extra spelling "SquareM" counts as
// square metres only when the caller says the document is not gbXML; nothing is returned for an
// unknown name, and the caller words the failure.
std::optional<double> factorUnidadDrelk(Magnitud m, std::string_view nombre, bool gbXML = true) {
    for (const auto& u : unidadesDe(m))
        if (u.nombre == nombre) return u.factor;
    if (!gbXML && m == Magnitud::superficie && nombre == "SquareM") return 1.0;
    return std::nullopt;
}

// For the messages that refuse a unit: specific heat gives "JPerKgK, BTUPerLbF". The "SquareM"
// spelling is not listed.
std::string listaUnidadesDrelk(Magnitud m) {
    std::string r;
    for (const auto& u : unidadesDe(m)) r += (r.empty() ? "" : ", ") + std::string(u.nombre);
    return r;
}

}  // namespace

// The base class is initialised before the members, so the message is composed while the four
// strings are still whole; only then are they moved.
ErrorDrelk::ErrorDrelk(std::string archivo, std::string ruta, std::string dato, std::string motivo)
    : std::runtime_error(mensaje(archivo, ruta, dato, motivo)),
      archivo_(std::move(archivo)),
      ruta_(std::move(ruta)),
      dato_(std::move(dato)),
      motivo_(std::move(motivo)) {}

// Checks the grammar by hand before converting: sign, digits with an optional point, optional
// exponent. That refuses the "inf" and "nan" that from_chars accepts, and admits a leading '+',
// "5." and ".5". An empty result means either no number or one too large; `desbordado`, when
// given, tells which.
std::optional<double> numeroDrelk(std::string_view texto, bool* desbordado) {
    if (desbordado) *desbordado = false;
    const std::string_view t = recortar(texto);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // Where the mantissa starts and ends and how many digits precede the point are kept for the
    // out-of-range case below, which needs the size of the number without being able to convert
    // it.
    const std::size_t inicioMantisa = i;
    std::size_t cifras = 0, cifrasEnteras = 0;
    for (; i < t.size() && digito(t[i]); ++i) ++cifras;
    cifrasEnteras = cifras;
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && digito(t[i]); ++i) ++cifras;
    }
    // No digit on either side of the point: covers empty text, a lone sign, "." and words.
    if (cifras == 0) return std::nullopt;
    const std::size_t finMantisa = i;
    long exponente = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const std::size_t inicio = i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are no numbers.
        if (i >= t.size() || !digito(t[i])) return std::nullopt;
        while (i < t.size() && digito(t[i])) ++i;
        const std::string_view e = sinMas(t.substr(inicio, i - inicio));
        // An exponent too long even for `long` is replaced by a huge one of the same sign, enough
        // for the comparison below to tell an enormous number from a tiny one.
        if (std::from_chars(e.data(), e.data() + e.size(), exponente).ec != std::errc())
            exponente = e.front() == '-' ? -100000 : 100000;
    }
    // Leftover text makes it no number: "3 m" stops at the blank and "1,5" at the comma.
    if (i != t.size()) return std::nullopt;
    const std::string_view n = sinMas(t);
    double v = 0;
    const auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
    // from_chars reports the same error for numbers too large and too small, so the two are told
    // apart from the digits.
    if (ec == std::errc::result_out_of_range) {
        // Beyond a double: too small reads as zero, too large is refused.
        long primera = -1, posicion = 0;
        // Finds the place of the first non-zero digit, counted without the point; `primera` stays
        // at -1 when the mantissa is all zeros.
        for (std::size_t k = inicioMantisa; k < finMantisa; ++k) {
            if (t[k] == '.') continue;
            if (t[k] != '0' && primera < 0) primera = posicion;
            ++posicion;
        }
        // The sum is the power of ten of the first non-zero digit. "1e400" gives 1 - 0 - 1 + 400 =
        // 400, too large; "0.001e-400" gives 1 - 3 - 1 - 400 = -403, which reads as zero.
        if (primera >= 0 && static_cast<long>(cifrasEnteras) - primera - 1 + exponente >= 0) {
            if (desbordado) *desbordado = true;
            return std::nullopt;
        }
        return t.front() == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc() || p != n.data() + n.size()) return std::nullopt;
    return v;
}

// Stricter than NodoDrelk::entero: digits with an optional sign, so "12.0" and "1e3" are refused,
// as is a value that does not fit `long long`.
std::optional<long long> enteroDrelk(std::string_view texto) {
    const std::string_view t = recortar(texto);
    std::string_view n = sinMas(t);
    // Once the plus is removed "+-5" would read as -5, so a minus right after a removed plus is
    // refused here.
    if (n.size() != t.size() && !n.empty() && n.front() == '-') return std::nullopt;
    long long v = 0;
    const auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
    if (n.empty() || ec != std::errc() || p != n.data() + n.size()) return std::nullopt;
    return v;
}

// `typeid` on the reference gives the type actually thrown, not std::exception. If the name cannot
// be demangled the raw one is used.
std::string tipoErrorDrelk(const std::exception& e) {
    int estado = 0;
    const char* crudo = typeid(e).name();
    char* legible = abi::__cxa_demangle(crudo, nullptr, nullptr, &estado);
    std::string r = estado == 0 && legible ? legible : crudo;
    // __cxa_demangle allocates with malloc, so the buffer is released with free, after its text
    // has been copied into `r`. Freeing null does nothing.
    std::free(legible);
    // Drops the namespaces: "norv::interfazQiv::ErrorDrelk" is left as "ErrorDrelk".
    const auto corte = r.rfind("::");
    return corte == std::string::npos ? r : r.substr(corte + 2);
}

// Gives text such as "(ErrorDrelk, 'zona.cpp', 42)": the error's type, then the file name without
// its folders and the line held in `lugar_`.
std::string PasoDrelk::posicion(const std::exception& e) const {
    return "(" + tipoErrorDrelk(e) + ", '" +
           std::filesystem::path(lugar_.file_name()).filename().string() + "', " +
           std::to_string(lugar_.line()) + ")";
}

// For the hooks, which receive plain pugixml nodes. `fuente_` stays empty when the tree was not
// loaded through DocumentoDrelk; failures and searches by name read it, so they need a node of a
// registered document.
NodoDrelk::NodoDrelk(pugi::xml_node nodo) : nodo_(nodo) {
    std::lock_guard<std::mutex> cierre(mutexFuentes);
    const auto it = fuentes().find(nodo.root().internal_object());
    if (it != fuentes().end()) fuente_ = it->second;
}

// Takes the source directly, without the lock or the table. The constructor of DocumentoDrelk
// depends on this to report failures before its tree is registered.
NodoDrelk::NodoDrelk(pugi::xml_node nodo, std::shared_ptr<const FuenteDrelk> fuente)
    : nodo_(nodo), fuente_(std::move(fuente)) {}

// Gathers the elements from the node up to the root and writes them in reverse, giving for
// instance /gbXML/Campus[@id="c1"]. A null node has the empty path, which the message then leaves
// out.
std::string NodoDrelk::ruta() const {
    std::vector<pugi::xml_node> cadena;
    for (auto n = nodo_; n && n.type() == pugi::node_element; n = n.parent()) cadena.push_back(n);
    std::string r;
    for (auto it = cadena.rbegin(); it != cadena.rend(); ++it) {
        r += '/';
        r += it->name();
        if (const auto id = it->attribute("id")) r += "[@id=\"" + std::string(id.value()) + "\"]";
    }
    return r;
}

void NodoDrelk::fallo(std::string dato, std::string motivo) const {
    throw ErrorDrelk(fuente_->archivo, ruta(), std::move(dato), std::move(motivo));
}

// Quotes the text as the document writes it, not the converted figure, so that a user can search
// for it.
void NodoDrelk::falloRango(const std::string& defecto) const {
    throw ErrorRangoDrelk(
        fuente_->archivo, ruta(), "texto",
        "el valor \"" + qv4z::extracto(textoCrudo().value_or("")) + "\" " + defecto);
}

// The value is stored first because the check looks at the record's field and not at `x`; when it
// throws, the record already holds the refused value. Only the first fault found is reported.
void fijarNumeroDrelk(modelo::Model& r, std::string_view campo, const NodoDrelk& n, double x) {
    r.set(campo, x);
    // A plain attribute of the record has no bounds.
    if (!r.clase().campo(campo)) return;
    const auto errores = r.getListaErroresDeDescriptor(campo, false);
    if (!errores.empty()) n.falloRango("no vale: " + errores.front());
}

// The prefix of the searched name is looked up in the source's own map, not in the document's
// declarations, so the code's prefixes need not match those of the file. `local` is a view into
// `nombre`, which must outlive it. A missing prefix without an entry means no namespace; an
// unknown prefix is a failure.
void NodoDrelk::resolver(std::string_view nombre, std::string& uri, std::string_view& local) const {
    const auto dos = nombre.find(':');
    const std::string_view prefijo = dos == std::string_view::npos ? "" : nombre.substr(0, dos);
    local = dos == std::string_view::npos ? nombre : nombre.substr(dos + 1);
    const auto it = fuente_->prefijos.find(prefijo);
    if (it != fuente_->prefijos.end()) {
        uri = it->second;
    } else if (prefijo.empty()) {
        uri.clear();
    } else {
        fallo("", "prefijo sin espacio de nombres en la búsqueda \"" + std::string(nombre) + "\"");
    }
}

// Compares by URI and local name: with "g" mapped to the document's namespace, "g:Name" finds
// <Name> under a default declaration as well as <x:Name> with x bound to the same URI.
bool NodoDrelk::es(const pugi::xml_node& n, std::string_view uri, std::string_view local) const {
    if (n.type() != pugi::node_element) return false;
    const std::string_view nombre = n.name();
    const auto dos = nombre.find(':');
    // The local name goes first because it is cheap and discards most candidates before the climb
    // through the ancestors that finds the URI.
    if ((dos == std::string_view::npos ? nombre : nombre.substr(dos + 1)) != local) return false;
    const auto suyo = uriDe(n, dos == std::string_view::npos ? "" : nombre.substr(0, dos));
    return suyo && *suyo == uri;
}

// Looks at direct children only and returns the first match. A null node gives a null child that
// keeps the source, so searches can be chained without checking each step and a later failure
// still names the file.
NodoDrelk NodoDrelk::hijo(std::string_view nombre) const {
    std::string uri;
    std::string_view local;
    if (nodo_) resolver(nombre, uri, local);
    for (auto n = nodo_.first_child(); n; n = n.next_sibling())
        if (es(n, uri, local)) return NodoDrelk(n, fuente_);
    return NodoDrelk(pugi::xml_node(), fuente_);
}

// The failure is thrown from the parent, since the missing child has no path to show.
NodoDrelk NodoDrelk::hijoObligatorio(std::string_view nombre) const {
    auto h = hijo(nombre);
    if (!h) fallo("", "falta el elemento \"" + std::string(nombre) + "\"");
    return h;
}

// Direct children in document order; the vector is empty when none match or the node is null.
std::vector<NodoDrelk> NodoDrelk::hijos(std::string_view nombre) const {
    std::string uri;
    std::string_view local;
    if (nodo_) resolver(nombre, uri, local);
    std::vector<NodoDrelk> r;
    for (auto n = nodo_.first_child(); n; n = n.next_sibling())
        if (es(n, uri, local)) r.emplace_back(n, fuente_);
    return r;
}

namespace {

// The node after `n` in document order below `tope`, or nothing.
pugi::xml_node siguienteDrelk(pugi::xml_node n, const pugi::xml_node& tope) {
    // Walks the tree depth first without recursion, so nesting depth does not use up the stack.
    // From a leaf it climbs to the nearest ancestor with a next sibling, and stops at `tope` so
    // that it never leaves the subtree.
    if (auto h = n.first_child()) return h;
    for (; n && n != tope; n = n.parent())
        if (auto s = n.next_sibling()) return s;
    return {};
}

}  // namespace

// The node itself is not among the results, because the walk starts at the one after it.
std::vector<NodoDrelk> NodoDrelk::descendientes(std::string_view nombre) const {
    std::string uri;
    std::string_view local;
    if (nodo_) resolver(nombre, uri, local);
    std::vector<NodoDrelk> r;
    for (auto n = siguienteDrelk(nodo_, nodo_); n; n = siguienteDrelk(n, nodo_))
        if (es(n, uri, local)) r.emplace_back(n, fuente_);
    return r;
}

// Same walk as descendientes, but it stops at the first match and builds no list.
NodoDrelk NodoDrelk::primero(std::string_view nombre) const {
    std::string uri;
    std::string_view local;
    if (nodo_) resolver(nombre, uri, local);
    for (auto n = siguienteDrelk(nodo_, nodo_); n; n = siguienteDrelk(n, nodo_))
        if (es(n, uri, local)) return NodoDrelk(n, fuente_);
    return NodoDrelk(pugi::xml_node(), fuente_);
}

// Only elements count: a node with nothing but text or comments answers false.
bool NodoDrelk::tieneHijos() const {
    for (auto n = nodo_.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return true;
    return false;
}

// Both ways of searching give the first match in document order. The index serves searches from
// the root element of a loaded document; searches from an inner element walk its subtree, because
// the index would also return elements outside it.
NodoDrelk NodoDrelk::descendientePorId(std::string_view nombre, std::string_view id) const {
    std::string uri;
    std::string_view local;
    if (nodo_) resolver(nombre, uri, local);
    // From a loaded document's element: the index, built once.
    if (nodo_ && nodo_.parent().type() == pugi::node_document) {
        std::shared_ptr<IndicePorId> indice;
        {
            std::lock_guard<std::mutex> cierre(mutexFuentes);
            const void* doc = nodo_.root().internal_object();
            // Only registered trees get an index: the destructor of DocumentoDrelk is what removes
            // it, and for another tree it would outlive the nodes it points to.
            if (fuentes().contains(doc)) {
                auto& i = indices()[doc];
                if (!i) {
                    // Built whole under the lock, so that two threads cannot build it at once. It
                    // is not refreshed afterwards: ids added or changed after the first search are
                    // not seen.
                    i = std::make_shared<IndicePorId>();
                    for (auto n = siguienteDrelk(nodo_, nodo_); n; n = siguienteDrelk(n, nodo_)) {
                        const auto a = n.attribute("id");
                        if (!a || n.type() != pugi::node_element) continue;
                        const std::string_view nombreN = n.name();
                        const auto dos = nombreN.find(':');
                        const auto suyo =
                            uriDe(n, dos == std::string_view::npos ? "" : nombreN.substr(0, dos));
                        // An element whose prefix is undeclared is left out, as `es` would never
                        // match it. The emplace that follows keeps the first element when an id is
                        // repeated under the same name.
                        if (!suyo) continue;
                        (*i)[claveIndice(*suyo, dos == std::string_view::npos
                                                    ? nombreN
                                                    : nombreN.substr(dos + 1))]
                            .emplace(a.value(), n);
                    }
                }
                indice = i;
            }
        }
        if (indice) {
            const auto porNombre = indice->find(claveIndice(uri, local));
            if (porNombre != indice->end()) {
                const auto it = porNombre->second.find(std::string(id));
                if (it != porNombre->second.end()) return NodoDrelk(it->second, fuente_);
            }
            // The index covers the whole document, so a miss is final and the walk below is not
            // tried.
            return NodoDrelk(pugi::xml_node(), fuente_);
        }
    }
    if (nodo_) {
        for (auto n = siguienteDrelk(nodo_, nodo_); n; n = siguienteDrelk(n, nodo_)) {
            const auto a = n.attribute("id");
            // The id is compared before the name, since `es` may have to climb the ancestors to
            // find the namespace.
            if (a && std::string_view(a.value()) == id && es(n, uri, local))
                return NodoDrelk(n, fuente_);
        }
    }
    return NodoDrelk(pugi::xml_node(), fuente_);
}

// Throws at the first repeated id, whatever the names of the two elements, and includes the
// starting node itself. Two empty ids also count as repeated.
void NodoDrelk::exigirIdsUnicos() const {
    // Two elements of one id may have one path too: each is also told by its place among the
    // elements of its name, in document order, which a search in the file finds.
    struct Primero {
        pugi::xml_node nodo;
        std::size_t orden;
    };
    // The keys are views of strings held by the tree, which this walk does not alter.
    std::unordered_map<std::string_view, Primero> primeros;
    std::unordered_map<std::string_view, std::size_t> porNombre;
    const auto lugar = [](std::size_t orden) { return std::to_string(orden) + ".º"; };
    for (auto n = nodo_; n; n = siguienteDrelk(n, nodo_)) {
        if (n.type() != pugi::node_element) continue;
        // Counted before looking for the id, so elements without one keep their place. If the
        // second Space and the first Zone share an id, the message says "el 2.º elemento Space del
        // documento; este es el 1.º elemento Zone".
        const std::size_t orden = ++porNombre[n.name()];
        const auto a = n.attribute("id");
        if (!a) continue;
        // emplace leaves an existing entry untouched, so `primero` is the earlier owner of the id
        // when `nuevo` is false.
        const auto [primero, nuevo] = primeros.emplace(a.value(), Primero{n, orden});
        if (nuevo) continue;
        const pugi::xml_node p = primero->second.nodo;
        const bool mismoNombre = std::string_view(p.name()) == n.name();
        NodoDrelk(n, fuente_)
            .fallo("atributo \"id\"",
                   "el id \"" + qv4z::extracto(a.value()) + "\" está repetido: ya lo tiene " +
                       NodoDrelk(p, fuente_).ruta() + ", el " + lugar(primero->second.orden) +
                       " elemento " + p.name() + " del documento; este es el " + lugar(orden) +
                       (mismoNombre ? "" : " elemento " + std::string(n.name())) +
                       " (cada elemento ha de tener un id propio)");
    }
}

// The name is compared as written, prefix included, with no namespace lookup. An attribute that is
// present but empty gives an empty string, distinct from a missing one.
std::optional<std::string> NodoDrelk::atributo(std::string_view nombre) const {
    for (auto a = nodo_.first_attribute(); a; a = a.next_attribute())
        if (std::string_view(a.name()) == nombre) return std::string(a.value());
    return std::nullopt;
}

// Demands only that the attribute exists; an empty value passes.
std::string NodoDrelk::atributoObligatorio(std::string_view nombre) const {
    auto a = atributo(nombre);
    if (!a) fallo("atributo \"" + std::string(nombre) + "\"", "falta");
    return *a;
}

// Joins the text and CDATA pieces that come before the first child element, so "12<!-- x -->34"
// gives "1234" and text after a child is ignored. Empty text is reported as none.
std::optional<std::string> NodoDrelk::textoCrudo() const {
    std::optional<std::string> r;
    for (auto n = nodo_.first_child(); n && n.type() != pugi::node_element; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            if (!r) r.emplace();
            *r += n.value();
        }
    }
    if (r && r->empty()) r.reset();
    return r;
}

// A lone line break counts as no text. Other blank text, such as a line break with indentation, is
// returned as it is.
std::optional<std::string> NodoDrelk::texto() const {
    auto t = textoCrudo();
    if (t && *t == "\n") t.reset();
    return t;
}

namespace {
// A text of a document read as a number; its fault as a user reads it when it is none: a
// number too large for any figure is told from a text that is no number.
std::optional<double> numeroOMotivoDrelk(const std::string& t, std::string& motivo) {
    bool desbordado = false;
    const auto v = numeroDrelk(t, &desbordado);
    if (!v)
        motivo = "\"" + qv4z::extracto(t) +
                 (desbordado ? "\" es un número demasiado grande" : "\" no es un número");
    return v;
}
}  // namespace

// Separates absence from error: no text gives nothing, while text that is not a number throws.
std::optional<double> NodoDrelk::numero() const {
    const auto t = texto();
    if (!t) return std::nullopt;
    std::string motivo;
    const auto v = numeroOMotivoDrelk(*t, motivo);
    if (!v) fallo("texto", motivo);
    return v;
}

// Differs from numero() in one case: an element holding just a line break is a failure here, not
// an absent value.
std::optional<double> NodoDrelk::numeroCrudo() const {
    const auto t = textoCrudo();
    if (!t) return std::nullopt;
    std::string motivo;
    const auto v = numeroOMotivoDrelk(*t, motivo);
    if (!v) fallo("texto", motivo);
    return v;
}

// Goes through the double, so "12.0" and "1.2e1" are accepted as 12 while "12.5" is refused.
std::optional<long long> NodoDrelk::entero() const {
    const auto v = numero();
    if (!v) return std::nullopt;
    // Beyond ±2^53 a double holds no odd numbers: no figure of a building is that large.
    if (*v != std::trunc(*v) || std::fabs(*v) > 9007199254740992.0)
        fallo("texto", "\"" + qv4z::extracto(*texto()) + "\" no es un número entero");
    // The checks above leave a whole number within ±2^53, so the conversion is exact.
    return static_cast<long long>(*v);
}

// Tells a missing element from an empty one. A null node has no path, so that message carries only
// the file name; hijoObligatorio gives the parent's path instead.
double NodoDrelk::numeroObligatorio() const {
    if (!nodo_) fallo("", "falta el elemento");
    const auto v = numero();
    if (!v) fallo("texto", "falta el valor");
    return *v;
}

// `x` must be the number read from this node, because the unit comes from its "unit" attribute and
// the range message quotes its text. The node's own unit wins over the document's; without either,
// lengths, areas and volumes use the document's default and other magnitudes are taken to be in
// the records' unit already.
double NodoDrelk::enUnidad(double x, Magnitud m) const {
    const DatosMagnitud& datos = kMagnitudes[static_cast<int>(m)];
    double factor = 1.0;
    if (const auto unidad = atributo("unit")) {
        const auto f = factorUnidadDrelk(m, *unidad, fuente_->unidades.gbXML);
        if (!f)
            fallo("atributo \"unit\"", "la unidad \"" + qv4z::extracto(*unidad) +
                                           "\" no es ninguna de las que el esquema gbXML da a " +
                                           datos.que + " (" + listaUnidadesDrelk(m) + ")");
        factor = *f;
    } else if (m == Magnitud::longitud) {
        factor = fuente_->unidades.longitud;
    } else if (m == Magnitud::superficie) {
        factor = fuente_->unidades.superficie;
    } else if (m == Magnitud::volumen) {
        factor = fuente_->unidades.volumen;
    }
    // The limits are checked after converting, as they are expressed in the records' unit: 10 with
    // unit "Feet" is checked and returned as 3.048.
    const double r = x * factor;
    if (const std::string defecto = defectoMagnitud(datos, r); !defecto.empty())
        falloRango(defecto);
    return r;
}

// With no value the unit is not looked at, so an unknown unit on an empty element raises nothing.
std::optional<double> NodoDrelk::numero(Magnitud m) const {
    const auto v = numero();
    if (!v) return std::nullopt;
    return enUnidad(*v, m);
}

std::optional<double> NodoDrelk::numeroCrudo(Magnitud m) const {
    const auto v = numeroCrudo();
    if (!v) return std::nullopt;
    return enUnidad(*v, m);
}

// Repeats the null check so that a missing element is not reported as a missing value, which
// numero(m) alone could not tell apart.
double NodoDrelk::numeroObligatorio(Magnitud m) const {
    if (!nodo_) fallo("", "falta el elemento");
    const auto v = numero(m);
    if (!v) fallo("texto", "falta el valor");
    return *v;
}

// No unit is applied. A missing attribute gives nothing, but an empty one is a failure, since ""
// is not a number.
std::optional<double> NodoDrelk::numeroAtributo(std::string_view nombre) const {
    const auto t = atributo(nombre);
    if (!t) return std::nullopt;
    std::string motivo;
    const auto v = numeroOMotivoDrelk(*t, motivo);
    if (!v) fallo("atributo \"" + std::string(nombre) + "\"", motivo);
    return v;
}

// Needs the prefix "g" in the source's map. Throws its own error type, so a caller can tell a
// missing name from other failures; a name that is present but empty passes.
NodoDrelk NodoDrelk::nombreGbXML() const {
    const NodoDrelk n = hijo("g:Name");
    if (!n)
        throw ErrorNombreDrelk(fuente_->archivo, ruta(), "",
                               "falta el elemento \"g:Name\": el esquema gbXML permite omitirlo, "
                               "pero esta lectura necesita el nombre para casar el elemento con "
                               "el documento de extensión y nombrar su registro");
    return n;
}

// Reads the defaults declared on the root element; those absent keep the initial values of
// UnidadesDrelk. areaUnit="SquareFeet", for instance, sets the area factor to 0.09290304. The
// result takes effect only once passed to fijarUnidades.
UnidadesDrelk unidadesGbXML(const NodoDrelk& raiz) {
    UnidadesDrelk u;
    u.gbXML = true;
    for (const auto& [atributo, m, destino] :
         {std::tuple{"lengthUnit", Magnitud::longitud, &u.longitud},
          std::tuple{"areaUnit", Magnitud::superficie, &u.superficie},
          std::tuple{"volumeUnit", Magnitud::volumen, &u.volumen}}) {
        const auto valor = raiz.atributo(atributo);
        if (!valor) continue;
        const auto f = factorUnidadDrelk(m, *valor);
        if (!f)
            raiz.fallo(std::string("atributo \"") + atributo + "\"",
                       "la unidad \"" + qv4z::extracto(*valor) +
                           "\" no es ninguna de las que admite el esquema gbXML (" +
                           listaUnidadesDrelk(m) + ")");
        *destino = *f;
    }
    return u;
}

std::unique_ptr<DocumentoDrelk> DocumentoDrelk::abrir(const std::filesystem::path& ruta,
                                                      MapaPrefijos prefijos,
                                                      std::uintmax_t tamanoMaximo) {
    // The text is a temporary that lives until the call returns, which is enough because the
    // parser works on its own copy.
    return desdeTexto(leerArchivo(ruta, tamanoMaximo), ruta.string(), std::move(prefijos));
}

std::string DocumentoDrelk::leerArchivo(const std::filesystem::path& ruta,
                                        std::uintmax_t tamanoMaximo) {
    const std::string nombre = ruta.string();
    auto falla = [&](const std::string& motivo) { throw ErrorDrelk(nombre, "", "", motivo); };
    // Opened without blocking and checked on the open descriptor, so a FIFO or
    // a device is refused and nothing changes between check and read.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        falla("no se puede abrir: " + qv4z::motivos::motivoDelSistema(errno, kSinPermisoDrelk));
    // Closes the descriptor on every way out, the thrown failures included.
    struct Cierre {
        int fd;
        ~Cierre() { ::close(fd); }
    } cierre{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        falla("no se puede leer: " + qv4z::motivos::motivoDelSistema(errno, kSinPermisoDrelk));
    if (!S_ISREG(st.st_mode)) falla("no es un archivo regular");
    const std::string demasiado = "mide más de " + std::to_string(tamanoMaximo) + " bytes";
    // Refuses a large file before reading it. The size is checked again in the loop because the
    // file may grow after fstat.
    if (static_cast<std::uintmax_t>(st.st_size) > tamanoMaximo) falla(demasiado);
    std::string texto;
    char bloque[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, bloque, sizeof bloque);
        // A read interrupted by a signal is not an error: it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            falla("no se puede leer: " + qv4z::motivos::motivoDelSistema(errno, kSinPermisoDrelk));
        if (n == 0) break;
        texto.append(bloque, static_cast<std::size_t>(n));
        if (texto.size() > tamanoMaximo) falla(demasiado);
    }
    return texto;
}

// Takes text already in memory; `nombre` is only what messages show as the file. The units start
// at their defaults until fijarUnidades is called.
std::unique_ptr<DocumentoDrelk> DocumentoDrelk::desdeTexto(std::string_view texto,
                                                           std::string nombre,
                                                           MapaPrefijos prefijos) {
    auto fuente = std::make_shared<const FuenteDrelk>(
        FuenteDrelk{std::move(nombre), std::move(prefijos), {}});
    return std::unique_ptr<DocumentoDrelk>(new DocumentoDrelk(texto, std::move(fuente)));
}

// Accepts the document in stages: parse, refuse a DOCTYPE, require a root element, resolve
// references, register. A failure at one stage throws and leaves nothing in the shared tables.
DocumentoDrelk::DocumentoDrelk(std::string_view texto, std::shared_ptr<const FuenteDrelk> fuente)
    : fuente_(std::move(fuente)) {
    auto falla = [&](const std::string& motivo) {
        throw ErrorDrelk(fuente_->archivo, "", "", motivo);
    };
    // References are left in place by the parser and resolved below, so that
    // any entity but the predefined ones is refused rather than kept as text.
    const unsigned opciones =
        (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_doctype | pugi::parse_ws_pcdata;
    // load_buffer copies the text, so the view need not outlive the constructor, and works out the
    // encoding from the first bytes.
    const auto res = doc_.load_buffer(texto.data(), texto.size(), opciones, pugi::encoding_auto);
    if (!res) {
        // Text that does not start as markup (a note, a JSON file) is no XML at all.
        std::string_view inicio = texto;
        if (inicio.starts_with("\xEF\xBB\xBF")) inicio.remove_prefix(3);
        const auto primero = inicio.find_first_not_of(" \t\r\n");
        // The tests for an empty text and for the first '<' look at single bytes, which mean
        // nothing in UTF-16, so text with those byte order marks goes straight to the parser's own
        // error.
        const bool utf16 = texto.starts_with("\xFF\xFE") || texto.starts_with("\xFE\xFF");
        if (!utf16 && primero == std::string_view::npos) falla("el documento está vacío");
        if (!utf16 && inicio[primero] != '<') falla("no es un documento XML (no empieza por «<»)");
        const auto hasta =
            texto.substr(0, static_cast<std::size_t>(std::max<std::ptrdiff_t>(res.offset, 0)));
        const auto linea = 1 + std::count(hasta.begin(), hasta.end(), '\n');
        falla("XML mal formado en la línea " + std::to_string(linea) +
              " (detalle: " + res.description() + ")");
    }
    for (auto n = doc_.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype)
            falla("declaración de tipo de documento (DOCTYPE) no admitida");
    if (!doc_.document_element()) falla("no hay elemento raíz");
    // CDATA sections are passed over on purpose: an '&' inside them is plain text in XML, not a
    // reference.
    for (auto n = doc_.first_child(); n; n = siguienteDrelk(n, doc_)) {
        std::string motivo;
        if (n.type() == pugi::node_pcdata) {
            const std::string_view v = n.value();
            if (v.find('&') == std::string_view::npos) continue;
            const auto d = decodificar(v, motivo);
            if (!motivo.empty()) NodoDrelk(n.parent(), fuente_).fallo("texto", motivo);
            // `d` is a separate string, so replacing the value that `v` looks at does no harm.
            // Values without '&' never get this far and are not copied.
            n.set_value(d.c_str());
        } else if (n.type() == pugi::node_element) {
            for (auto a = n.first_attribute(); a; a = a.next_attribute()) {
                const std::string_view v = a.value();
                if (v.find('&') == std::string_view::npos) continue;
                const auto d = decodificar(v, motivo);
                if (!motivo.empty())
                    NodoDrelk(n, fuente_)
                        .fallo("atributo \"" + std::string(a.name()) + "\"", motivo);
                a.set_value(d.c_str());
            }
        }
    }
    // Registered last: a constructor that throws does not run the destructor, so an earlier entry
    // would stay behind pointing to a freed tree.
    std::lock_guard<std::mutex> cierre(mutexFuentes);
    fuentes()[doc_.internal_object()] = fuente_;
}

// The destructor's body runs before `doc_` is destroyed, so the entries are gone before the
// address can belong to another document. Nodes taken from the document must not be used after
// this.
DocumentoDrelk::~DocumentoDrelk() {
    std::lock_guard<std::mutex> cierre(mutexFuentes);
    fuentes().erase(doc_.internal_object());
    indices().erase(doc_.internal_object());
}

// Sources are never changed in place but replaced by a modified copy, so nodes already taken keep
// the old prefixes and other threads never see a half-written map. The id index stays valid, as
// its keys use URIs and not prefixes.
void DocumentoDrelk::fijarPrefijos(MapaPrefijos prefijos) {
    auto f = std::make_shared<FuenteDrelk>(*fuente_);
    f->prefijos = std::move(prefijos);
    fuente_ = std::move(f);
    std::lock_guard<std::mutex> cierre(mutexFuentes);
    fuentes()[doc_.internal_object()] = fuente_;
}

// Nodes taken earlier keep converting with the previous units, the root passed to unidadesGbXML
// among them: call raiz() again after this to read figures with the new ones.
void DocumentoDrelk::fijarUnidades(UnidadesDrelk unidades) {
    auto f = std::make_shared<FuenteDrelk>(*fuente_);
    f->unidades = unidades;
    fuente_ = std::move(f);
    std::lock_guard<std::mutex> cierre(mutexFuentes);
    fuentes()[doc_.internal_object()] = fuente_;
}

// The node carries the source in force at this moment, and hands it on to the elements found from
// it.
NodoDrelk DocumentoDrelk::raiz() const {
    return NodoDrelk(doc_.document_element(), fuente_);
}

}  // namespace norv::interfazQiv
