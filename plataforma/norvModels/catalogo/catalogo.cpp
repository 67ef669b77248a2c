/*
 * Declares the catalogue's tables as model classes, answers the queries that link their rows, and
 * prepares catalogue text for display. A class is declared and registered on the first call to its
 * claseModelo, and later calls return the same object. Links run from Caracteristicas and Solucion
 * to Producto, from Solucion to TipoSolucion, and from TipoSolucion to InformacionInforme and,
 * through a list of ids, to ElementoAsociado. Thicknesses typed by the user become Caracteristicas
 * records too, and a list of weak pointers tells them from the other sizes.
 */
#include "plataforma/norvModels/catalogo/catalogo.h"

#include <algorithm>
#include <cmath>

#include "plataforma/qv4z/valor/cotasEdificio.h"
#include "plataforma/qv4z/valor/utf8.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norvModels {

using namespace modelo;

Clase& VersionActual::claseModelo() {
    // The static reference makes the declaration run once per process; running it again would
    // register the same table twice. The other claseModelo methods follow the same pattern.
    static Clase& c = Declaracion<VersionActual>("VersionActual")
                          .campos({CharField("version").required().verbose_name("Versión")})
                          .nombreTabla("versionActual")
                          .registrar();
    return c;
}

// orden defaults to 0, so a row without one sorts in deTipo with the zeros: after negative values
// and before positive ones.
Clase& ElementoAsociado::claseModelo() {
    static Clase& c = Declaracion<ElementoAsociado>("ElementoAsociado")
                          .campos({
                              CharField("nombre").required().verbose_name("Nombre"),
                              CharField("clave").required().verbose_name("Tipo de elemento"),
                              FloatField("orden").verbose_name("Orden").default_(0.0),
                          })
                          .nombreTabla("elementoAsociado")
                          .registrar();
    return c;
}

// The match on clave is exact, case included, and a key that no row has gives an empty vector.
std::vector<std::shared_ptr<ElementoAsociado>> ElementoAsociado::deTipo(std::string_view clave) {
    auto r = objects.filter([&](const ElementoAsociado& e) { return e.clave() == clave; });
    // The sort is stable, so rows with equal orden keep the order the filter gave them: orden 2,
    // 0, 0 comes out as the two zeros in their former order, then the 2.
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
        return a->getFloat("orden") < b->getFloat("orden");
    });
    return r;
}

Clase& InformacionInforme::claseModelo() {
    static Clase& c = Declaracion<InformacionInforme>("InformacionInforme")
                          .campos({
                              CharField("nombre").required().verbose_name("Nombre"),
                              CharField("titulo").verbose_name("Título").default_(""),
                              CharField("texto").verbose_name("Texto").default_(""),
                              CharField("imagen").verbose_name("Imagen").default_(""),
                          })
                          .nombreTabla("informacionInforme")
                          .registrar();
    return c;
}

// elementoAsociado is a plain list of ids, not a foreign key, so the link to the other table is
// checked by the validator declared here. The methods that read the list still test each entry
// themselves.
Clase& TipoSolucion::claseModelo() {
    static Clase& c =
        Declaracion<TipoSolucion>("TipoSolucion")
            .campos({
                CharField("nombre").required().verbose_name("Nombre"),
                CharField("imagen").verbose_name("Imagen").default_(""),
                BooleanField("porExterior").verbose_name("Por el exterior").default_(false),
                ListField("elementoAsociado").verbose_name("Elementos asociados"),
                ForeignKey("informacionInforme")
                    .model<InformacionInforme>()
                    .related_name("tiposSolucion"),
            })
            // Each element kind it names is a row of elementoAsociado.
            .validador("elementoAsociado", Validador([](Model& r, const Kwargs&) {
                           // The field's ordinary errors come first; with one of those, or with a
                           // value that is not a list, the ids are not looked up.
                           auto e = r.getListaErroresDeDescriptor("elementoAsociado");
                           const auto ids = r.getValor("elementoAsociado");
                           if (!e.empty() || !ids.esSecuencia()) return e;
                           for (const auto& id : ids.comoLista()) {
                               // An entry passes only if it is an integer and some row has that
                               // id. The text \"3\" fails without a lookup, even if row 3 exists.
                               if (id.esEntero() &&
                                   ElementoAsociado::claseModelo().primeroCon("id", Dato(id)))
                                   continue;
                               e.push_back("«Elementos asociados» remite a " + id.repr(40) +
                                           ", que no está en la tabla elementoAsociado.");
                               // One message per field is enough: for ids 3, 98, 99 with only row
                               // 3 in the table, the error names 98 and the loop ends.
                               break;
                           }
                           return e;
                       }))
            .nombreTabla("tipoSolucion")
            .registrar();
    return c;
}

// The result follows the order of the ids in the list, and an id listed twice gives its element
// twice. Entries that are not integers or match no row are skipped, so the result can be shorter
// than the list.
std::vector<std::shared_ptr<ElementoAsociado>> TipoSolucion::elementosAsociados() const {
    std::vector<std::shared_ptr<ElementoAsociado>> r;
    const auto ids = getValor("elementoAsociado");
    if (!ids.esSecuencia()) return r;
    for (const auto& id : ids.comoLista()) {
        if (!id.esEntero()) continue;
        if (auto e = ElementoAsociado::objects.get(
                [&](const ElementoAsociado& x) { return x.id() == id.comoEntero(); }))
            r.push_back(e);
    }
    return r;
}

// Compares ids only and does not search the table, so it costs one pass over the list. An empty
// list, or a value that is not a list, serves no element.
bool TipoSolucion::sirveA(const ElementoAsociado& e) const {
    const auto ids = getValor("elementoAsociado");
    if (!ids.esSecuencia()) return false;
    const auto& l = ids.comoLista();
    return std::any_of(l.begin(), l.end(), [&](const qv4z::Valor& v) {
        return v.esEntero() && v.comoEntero() == e.id();
    });
}

// The string must equal the related_name of the tipoSolucion key in Solucion; renaming one means
// renaming the other.
std::vector<std::shared_ptr<Solucion>> TipoSolucion::soluciones() {
    return relacionadosDe<Solucion>("soluciones");
}

std::vector<std::shared_ptr<TipoSolucion>> TipoSolucion::filtrarPorElementoAsociado(
    const ElementoAsociado& e) {
    return objects.filter([&](const TipoSolucion& t) { return t.sirveA(e); });
}

Clase& Producto::claseModelo() {
    static Clase& c =
        Declaracion<Producto>("Producto")
            .campos({
                CharField("nombre").required().verbose_name("Nombre"),
                CharField("descripcion").verbose_name("Descripción").default_(""),
                FloatField("conductividad")
                    .required()
                    .min(qv4z::conductividadMinima)
                    .max(qv4z::conductividadMaxima)
                    .verbose_name("Conductividad (W/mK)"),
                FloatField("densidad").minNoPuedeSerIgual(0.0).verbose_name("Densidad (kg/m3)"),
                CharField("imagen").verbose_name("Imagen").default_(""),
                CharField("url").verbose_name("Página web").default_(""),
            })
            .nombreTabla("producto")
            .registrar();
    return c;
}

// Follows the related_name of the producto key in Caracteristicas. Sizes made by tallaTecleada
// carry that same key, which is how a later call can find them here.
std::vector<std::shared_ptr<Caracteristicas>> Producto::caracteristicas() {
    return relacionadosDe<Caracteristicas>("caracteristicas");
}

// espesor is in millimetres, so its upper limit is the shared constant times 1000. The field's own
// minimum lets 0 through, and the validator then decides by editable whether 0 is acceptable.
Clase& Caracteristicas::claseModelo() {
    static Clase& c =
        Declaracion<Caracteristicas>("Caracteristicas")
            .campos({
                // A size, or a solution, belongs to a product: one of none is no catalogue's.
                ForeignKey("producto")
                    .model<Producto>()
                    .required()
                    .verbose_name("Producto")
                    .related_name("caracteristicas"),
                CharField("codigo").required().verbose_name("Código"),
                CharField("referencia").verbose_name("Referencia").default_(""),
                FloatField("espesor")
                    .required()
                    .min(0.0)
                    .max(qv4z::espesorMaximoProducto * 1000.0)
                    .verbose_name("Espesor (mm)"),
                FloatField("ancho").min(0.0).verbose_name("Ancho (m)"),
                FloatField("largo").min(0.0).verbose_name("Largo (m)"),
                FloatField("precio").min(0.0).verbose_name("Precio (€/m2)"),
                CharField("descripcion").verbose_name("Descripción").default_(""),
                BooleanField("editable").verbose_name("Espesor editable").default_(false),
                CharField("material").verbose_name("Material de la librería").default_(""),
            })
            // A size of 0 mm is one the user types ("a medida"); a fixed size has a thickness.
            .validador("espesor", Validador([](Model& r, const Kwargs&) {
                           auto e = r.getListaErroresDeDescriptor("espesor");
                           // The optional read tells an empty thickness from a real 0. With 0 and
                           // editable false the message is added; with 0 and editable true, or
                           // with no value, this rule adds nothing.
                           const auto x = r.getFloatOpt("espesor");
                           if (e.empty() && x && *x == 0.0 && !r.getBool("editable"))
                               e.push_back(
                                   "«Espesor (mm)» debe ser mayor que 0 en una talla "
                                   "de espesor no editable.");
                           return e;
                       }))
            .nombreTabla("caracteristicas")
            .registrar();
    return c;
}

// Both keys use the related name \"soluciones\", one read from the product's side and the other
// from TipoSolucion, and both are required.
Clase& Solucion::claseModelo() {
    static Clase& c = Declaracion<Solucion>("Solucion")
                          .campos({
                              CharField("nombre").required().verbose_name("Nombre"),
                              CharField("descripcion").verbose_name("Descripción").default_(""),
                              ForeignKey("producto")
                                  .model<Producto>()
                                  .required()
                                  .verbose_name("Producto")
                                  .related_name("soluciones"),
                              ForeignKey("tipoSolucion")
                                  .model<TipoSolucion>()
                                  .required()
                                  .verbose_name("Tipo de solución")
                                  .related_name("soluciones"),
                          })
                          .nombreTabla("solucion")
                          .registrar();
    return c;
}

// Every field is optional, so a record with no prices at all is valid; getOrCreate depends on
// that.
Clase& PreciosEnergia::claseModelo() {
    static Clase& c = Declaracion<PreciosEnergia>("PreciosEnergia")
                          .campos({
                              FloatField("precioGasNatural").required(false),
                              FloatField("precioGasoleo").required(false),
                              FloatField("precioElectricidad").required(false),
                              FloatField("precioGLP").required(false),
                              FloatField("precioCarbon").required(false),
                              FloatField("precioBiocarburante").required(false),
                              FloatField("precioBiomasaNoDensificada").required(false),
                              FloatField("precioBiomasaDensificada").required(false),
                              FloatField("incrementoPrecio").required(false),
                              FloatField("tipoInteres").required(false),
                          })
                          .nombreTabla("preciosEnergia")
                          .registrar();
    return c;
}

// Asks with no field values and keeps only the record, dropping the second part of the returned
// pair.
std::shared_ptr<PreciosEnergia> PreciosEnergia::getOrCreate() {
    return objects.getOrCreate({}).first;
}

// The order puts a class after those it refers to: TipoSolucion after ElementoAsociado and
// InformacionInforme, Solucion after Producto and TipoSolucion. Keep that when adding one.
// PreciosEnergia is not in the list.
std::vector<Clase*> clasesCatalogo() {
    return {&VersionActual::claseModelo(),
            &ElementoAsociado::claseModelo(),
            &InformacionInforme::claseModelo(),
            &TipoSolucion::claseModelo(),
            &Producto::claseModelo(),
            &Caracteristicas::claseModelo(),
            &Solucion::claseModelo()};
}

namespace {
// The typed sizes made so far; one that a catalogue load dropped is gone from here too.
std::vector<std::weak_ptr<Caracteristicas>>& tallasTecleadas() {
    // The pointers are weak so that being listed here does not keep a size alive.
    static std::vector<std::weak_ptr<Caracteristicas>> t;
    return t;
}
}  // namespace

// Returns the product's size with base's code and the given thickness, making it if there is none.
// producto must not be null.
std::shared_ptr<Caracteristicas> tallaTecleada(const std::shared_ptr<Producto>& producto,
                                               const Caracteristicas& base, double espesorMm) {
    // Rounds to a thousandth of a millimetre so that the exact comparison below can work: 50.0004
    // becomes 50 and finds an existing 50 mm size, while 12.3456 becomes 12.346.
    const double mm = std::round(espesorMm * 1e3) / 1e3;
    const std::string codigo = base.codigo();
    // The size found may be one of the catalogue's own, not a typed one; it is returned as it is
    // and not added to the typed list.
    for (const auto& c : producto->caracteristicas())
        if (c->codigo() == codigo && c->espesor() == mm) return c;
    // Everything but the thickness comes from base. ancho, largo and precio have no default and
    // may be empty, so they are passed on as generic values.
    auto t = modelo::crear<Caracteristicas>({
        {"codigo", codigo},
        {"referencia", base.referencia()},
        {"espesor", mm},
        {"ancho", base.get("ancho")},
        {"largo", base.get("largo")},
        {"precio", base.get("precio")},
        {"descripcion", base.descripcion()},
        {"editable", base.editable()},
        {"material", base.material()},
        {"producto", producto},
    });
    auto& tecleadas = tallasTecleadas();
    // Clearing expired entries before each addition keeps the list from growing with sizes that no
    // longer exist.
    std::erase_if(tecleadas, [](const auto& w) { return w.expired(); });
    tecleadas.push_back(t);
    return t;
}

// Identity decides, not content: a copy of a typed size gives false. An expired entry locks to
// null, which never equals the address of c.
bool esTallaTecleada(const Caracteristicas& c) {
    const auto& tecleadas = tallasTecleadas();
    return std::any_of(tecleadas.begin(), tecleadas.end(),
                       [&](const auto& w) { return w.lock().get() == &c; });
}

std::string textoMostrado(std::string_view texto) {
    // A label or a printed line is read as one line: a line break (CR LF as one), a tab or any
    // other control character reads as a space, a byte that is not UTF-8 as U+FFFD. Only as much
    // as the cut shows is looked at, and one character more to tell whether it goes on.
    std::string limpio;
    std::size_t caracteres = 0;
    // Counts characters, not bytes, and stops after one more than the limit, so a very long text
    // costs no more than a short one.
    for (std::size_t i = 0; i < texto.size() && caracteres <= kMaximoTextoCatalogo; ++caracteres) {
        const std::size_t inicio = i;
        const auto cp = qv4z::leerCodigoUtf8(texto, i);
        if (!cp) {
            limpio += "\xEF\xBF\xBD";
            // Moves on one byte, so a run of three undecodable bytes gives three replacement
            // characters and each counts towards the limit.
            ++i;
        } else if (*cp < 0x20 || *cp == 0x7f || (*cp >= 0x80 && *cp < 0xa0) || *cp == 0x2028 ||
                   *cp == 0x2029) {
            // Here i is already past the CR; skipping the LF as well makes \"a\\r\\nb\" read \"a
            // b\", with one space and three characters counted.
            if (*cp == '\r' && i < texto.size() && texto[i] == '\n') ++i;
            limpio += ' ';
        } else {
            // Copies the character's original bytes, from where it began to where decoding left i,
            // without encoding it again.
            limpio.append(texto, inicio, i - inicio);
        }
    }
    return qv4z::extracto(limpio, kMaximoTextoCatalogo);
}

}  // namespace norvModels
