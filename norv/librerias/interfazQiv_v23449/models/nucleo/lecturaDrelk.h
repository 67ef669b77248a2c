// The safe reader of the companion application's files (its gbXML document and
// its extension document).
//
// A file is read only when it is a regular file under a size cap; a document
// type declaration is refused, so no DTD and no entity other than the five
// predefined ones and character references reach the tree. Names in searches
// are written "p:Nombre" and resolve through the caller's prefix map to a
// namespace URI and a local name, whatever prefixes the file itself uses. An
// element is found by its `id` by comparing in code: no query is ever built
// from the file's text. Every failure is an ErrorDrelk naming the file, the
// element path and the attribute or text concerned.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace modelo {
class Model;
}

namespace norv::interfazQiv {

// Prefix used in searches → namespace URI. The prefix "" names the namespace
// of unprefixed search names; without it they match elements in no namespace.
using MapaPrefijos = std::map<std::string, std::string, std::less<>>;

// What the companion files are never larger than.
inline constexpr std::uintmax_t tamanoMaximoDrelk = std::uintmax_t{64} << 20;

class ErrorDrelk : public std::runtime_error {
  public:
    // `dato` is "" (the element itself), "texto" or "atributo \"x\"".
    ErrorDrelk(std::string archivo, std::string ruta, std::string dato, std::string motivo);

    const std::string& archivo() const { return archivo_; }
    const std::string& ruta() const { return ruta_; }
    const std::string& dato() const { return dato_; }
    const std::string& motivo() const { return motivo_; }

  private:
    std::string archivo_, ruta_, dato_, motivo_;
};

// An element without the g:Name this reader needs: a failure no reader notes
// and passes over, whatever the element kind.
class ErrorNombreDrelk : public ErrorDrelk {
  public:
    using ErrorDrelk::ErrorDrelk;
};

// A figure outside the range of what it measures or of the record field it
// becomes: every reader passes it on, none notes it and goes on without it.
class ErrorRangoDrelk : public ErrorDrelk {
  public:
    using ErrorDrelk::ErrorDrelk;
};

// What a number of the documents measures. It is read in the unit the
// records hold it in: m, m², m³, W/(m²·K), W/(m·K), kg/m³, J/(kg·K), kW (a
// generator's power), W (a lamp's), a fraction, kg/m².
enum class Magnitud {
    longitud,
    superficie,
    volumen,
    transmitancia,
    conductividad,
    densidad,
    calorEspecifico,
    potencia,
    potenciaVatios,
    fraccion,
    masaSuperficial,  // kg/m², the extension document's only: no gbXML unit
};

// The units a gbXML root gives the lengths, areas and volumes that carry no
// `unit` of their own, as factors to m, m² and m³. The extension document has
// none: its figures are in the records' units, and an area may say so with the
// companion's own "SquareM".
struct UnidadesDrelk {
    double longitud = 1.0, superficie = 1.0, volumen = 1.0;
    bool gbXML = false;
};

// The file a tree came from, the prefixes its readers search with and its units.
struct FuenteDrelk {
    std::string archivo;
    MapaPrefijos prefijos;
    UnidadesDrelk unidades;
};

// A text read as a number: a point as decimal separator, an optional sign and
// exponent, blanks around; no comma, unit, "inf" or "nan". Nothing when the
// text is not such a number or is beyond the range of a double. Every number
// of both documents is read by it: "90", "90.0" and "9e1" are one number.
// `desbordado`, when given, tells a number too large for a double from a text
// that is no number.
std::optional<double> numeroDrelk(std::string_view texto, bool* desbordado = nullptr);
// A whole number with optional sign, blanks around, digits only (the number
// in a reference, never a figure).
std::optional<long long> enteroDrelk(std::string_view texto);

// The units of a gbXML root: its lengthUnit, areaUnit and volumeUnit, each
// one of the schema's; SI where the attribute is missing. A unit the schema
// does not list is an ErrorDrelk naming the attribute and its value.
UnidadesDrelk unidadesGbXML(const class NodoDrelk& raiz);

// The error's type as the import's report lines name it: its class name
// without namespaces ("ErrorDrelk", "ErrorModelo", "out_of_range").
std::string tipoErrorDrelk(const std::exception& e);

// Where a guarded step of the import is, for the report line of its failure:
// each step marks its place with en(); posicion() gives
// "(<error type>, '<source file>', <line>)" for the last place marked.
class PasoDrelk {
  public:
    void en(std::source_location lugar = std::source_location::current()) { lugar_ = lugar; }
    std::string posicion(const std::exception& e) const;

  private:
    std::source_location lugar_;
};

// An element of a companion document together with its source. Default-made,
// it stands for "no element": searches below it find nothing.
class NodoDrelk {
  public:
    NodoDrelk() = default;
    // A node of a tree loaded by DocumentoDrelk (the hooks' ArgsDrelk hold
    // such nodes): the source is the document's. A node of any other tree gets
    // a nameless source without prefixes.
    explicit NodoDrelk(pugi::xml_node nodo);
    NodoDrelk(pugi::xml_node nodo, std::shared_ptr<const FuenteDrelk> fuente);

    explicit operator bool() const { return static_cast<bool>(nodo_); }
    pugi::xml_node nodo() const { return nodo_; }
    const FuenteDrelk& fuente() const { return *fuente_; }
    // "/g:gbXML/g:Campus/g:Surface[@id="s1"]": names as the file writes them.
    std::string ruta() const;

    // First child of that name, or nothing.
    NodoDrelk hijo(std::string_view nombre) const;
    // First child of that name; its absence is an error.
    NodoDrelk hijoObligatorio(std::string_view nombre) const;
    std::vector<NodoDrelk> hijos(std::string_view nombre) const;
    // Every descendant of that name, in document order.
    std::vector<NodoDrelk> descendientes(std::string_view nombre) const;
    // The first descendant of that name, or nothing.
    NodoDrelk primero(std::string_view nombre) const;
    // Whether the element has a child element (an element without one counts
    // as absent where the documents test an element as a whole).
    bool tieneHijos() const;
    // First descendant of that name whose `id` attribute is exactly `id`.
    NodoDrelk descendientePorId(std::string_view nombre, std::string_view id) const;

    std::optional<std::string> atributo(std::string_view nombre) const;
    std::string atributoObligatorio(std::string_view nombre) const;

    // The character data before the first child element; nothing when there
    // is none (an empty element included).
    std::optional<std::string> textoCrudo() const;
    // A usable text: nothing when absent, empty, or exactly one line feed.
    std::optional<std::string> texto() const;
    // The usable text as a number; nothing without a usable text, an error
    // when it is not a number.
    std::optional<double> numero() const;
    double numeroObligatorio() const;
    // The usable text as a whole number, written as any number ("90",
    // "90.0", "9e1"); an error when it is no number or not whole.
    std::optional<long long> entero() const;
    // The same in the unit the records hold that magnitude in, converted from
    // the element's `unit` attribute, else (for a length, an area or a volume)
    // from the document's. A unit the gbXML schema does not list for the
    // magnitude is an error naming it; so is a length, an area or a volume
    // below zero or beyond any building's.
    std::optional<double> numero(Magnitud m) const;
    double numeroObligatorio(Magnitud m) const;
    // The raw text as a number: a text of one line feed is no number either.
    std::optional<double> numeroCrudo() const;
    std::optional<double> numeroCrudo(Magnitud m) const;
    std::optional<double> numeroAtributo(std::string_view nombre) const;
    // The child "g:Name", which this reader needs of every element it names
    // a record after. The gbXML schema lets a document leave it out; the
    // error says so, and why it is needed.
    NodoDrelk nombreGbXML() const;

    // Every element from this one down whose `id` is that of an earlier one is an error
    // naming both, each by its path and its place among the elements of its name from this one
    // down (the ids of a gbXML document are the schema's xsd:ID: one element each).
    void exigirIdsUnicos() const;

    // An error about this element (`dato` as in ErrorDrelk).
    [[noreturn]] void fallo(std::string dato, std::string motivo) const;
    // An ErrorRangoDrelk about this element's text: "el valor \"<text>\" <defecto>".
    [[noreturn]] void falloRango(const std::string& defecto) const;

  private:
    bool es(const pugi::xml_node& n, std::string_view uri, std::string_view local) const;
    // `x`, read from this element's text, in the records' unit of `m`.
    double enUnidad(double x, Magnitud m) const;
    void resolver(std::string_view nombre, std::string& uri, std::string_view& local) const;

    pugi::xml_node nodo_;
    std::shared_ptr<const FuenteDrelk> fuente_ = std::make_shared<FuenteDrelk>();
};

// Sets `campo` of `r` to `x`, read from `n`. A value the field does not take,
// as `r` declares it (its bounds), is an ErrorRangoDrelk naming `n` and the
// value as the document writes it.
void fijarNumeroDrelk(modelo::Model& r, std::string_view campo, const NodoDrelk& n, double x);

// A companion document loaded from a file or a text. Its nodes know their
// source while it lives.
class DocumentoDrelk {
  public:
    static std::unique_ptr<DocumentoDrelk> abrir(const std::filesystem::path& ruta,
                                                 MapaPrefijos prefijos,
                                                 std::uintmax_t tamanoMaximo = tamanoMaximoDrelk);
    static std::unique_ptr<DocumentoDrelk> desdeTexto(std::string_view texto, std::string nombre,
                                                      MapaPrefijos prefijos);
    // The bytes of a companion file: a regular file under the size cap, or
    // an ErrorDrelk naming the file.
    static std::string leerArchivo(const std::filesystem::path& ruta,
                                   std::uintmax_t tamanoMaximo = tamanoMaximoDrelk);
    ~DocumentoDrelk();
    DocumentoDrelk(const DocumentoDrelk&) = delete;
    DocumentoDrelk& operator=(const DocumentoDrelk&) = delete;

    // The document element.
    NodoDrelk raiz() const;
    // Searches from nodes taken after this resolve through `prefijos` (a
    // prefix may name the root's own namespace, known only once it is read).
    void fijarPrefijos(MapaPrefijos prefijos);
    // The units numbers without a `unit` of their own are read in.
    void fijarUnidades(UnidadesDrelk unidades);
    const std::shared_ptr<const FuenteDrelk>& fuente() const { return fuente_; }

  private:
    DocumentoDrelk(std::string_view texto, std::shared_ptr<const FuenteDrelk> fuente);

    pugi::xml_document doc_;
    std::shared_ptr<const FuenteDrelk> fuente_;
};

}  // namespace norv::interfazQiv
