/*
 * Declares the stored fields of an opening and its three kinds, and fills, copies and rates the
 * common record. Named arguments are stored first and the dimensions are completed from the stored
 * values afterwards. The ratings combine the glass and frame figures that each kind supplies
 * through virtual methods with what the linked enclosure and project say about orientation and
 * climate. State lives in fields addressed by text, so a name must be spelled alike in the
 * declaration, the argument lists, the copy list and the calculations. Where a needed link is
 * missing, the calculation throws an error that names the opening.
 */
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"

#include <cmath>
#include <numbers>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecosInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "plataforma/qv4z/radiacionSolarCTE2020/radiacionSolarCTE2020.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// The frame kind of the estimated door and window.
modelo::Campo campoTipoMarco() {
    // Shared so that both estimated kinds accept the same four texts. It is required and has no
    // default, so a new record has no frame kind until one is set.
    return modelo::ChoiceField("tipoMarco")
        .required(true)
        .verbose_name("Tipo de marco")
        .choices(opciones({"Metálico sin RPT", "Metálico con RPT", "PVC", "Madera"}));
}

}  // namespace

modelo::Clase& Hueco::claseModelo() {
    // The declaration runs once, on the first call, and later calls return the same class object.
    // `superficie` is optional as a field because its real condition depends on three other fields
    // and is left to `validador_superficie`.
    static modelo::Clase& c =
        modelo::Declaracion<Hueco>("Hueco")
            .campos({
                modelo::ForeignKey("proyecto")
                    .required(true)
                    .model<Proyecto>()
                    .related_name("huecos"),
                modelo::ForeignKey("cerramiento")
                    .required(true)
                    .model<Cerramiento>()
                    .related_name("huecos"),
                modelo::ForeignKey("conjunto")
                    .required(false)
                    .model<ConjuntoMedidaMejora>()
                    .related_name("huecos"),
                modelo::CharField("nombre").required(true).verbose_name("Nombre"),
                modelo::FloatField("superficie")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Superficie [m²]"),
                modelo::FloatField("longitud").required(false).min(0.0).verbose_name("Longitud"),
                modelo::FloatField("altura").required(false).min(0.0).verbose_name("Altura [m]"),
                modelo::FloatField("multiplicador")
                    .required(true)
                    .min(0.0)
                    .default_(1.0)
                    .verbose_name("Multiplicador"),
                modelo::FloatField("porcMarco")
                    .required(true)
                    .min(0.0)
                    .max(100.0)
                    .default_(0.0)
                    .verbose_name("Porcentaje ocupado por el marco[%]"),
                // Optional on the host's page: an opening whose permeability the user left
                // blank has none. The openings the plug-in makes itself take the default.
                modelo::FloatField("permeabilidad")
                    .required(false)
                    .min(0.0)
                    .default_(27.0)
                    .verbose_name("Valor permeabilidad huecos [m³/h - m²- 100 Pa]"),
                // Optional on the host's page too: without it the frame adds no opaque gain.
                modelo::FloatField("absortividad")
                    .required(false)
                    .min(0.0)
                    .max(1.0)
                    .default_(0.75)
                    .verbose_name("Absortividad solar del marco []"),
                modelo::ForeignKey("patronSombra").model<PatronSombra>().related_name("huecos"),
                modelo::BooleanField("tieneDobleVentana")
                    .required(true)
                    .default_(false)
                    .verbose_name("Indique si hay doble ventana."),
                modelo::BooleanField("CTE2020_cumpleHE1_ULimite")
                    .verbose_name("Cumple HE1 - Ulímite"),
                modelo::FloatField("CTE2020_HE1_ULimite").verbose_name("U límite"),
                modelo::BooleanField("CTE2020_HE1_modificado")
                    .verbose_name(
                        "¿El hueco ha sido modificado en la comprobación de la transmitancia?")
                    .default_(true),
                modelo::BooleanField("CTE2020_HE1_modificadoPermeabilidad")
                    .verbose_name(
                        "¿El hueco ha sido modificado en la comprobación de la permeabilidad?")
                    .default_(true),
                modelo::BooleanField("CTE2020_cumpleHE1_permeabilidadAire")
                    .verbose_name("Cumple permeabilidad aire"),
                modelo::FloatField("CTE2020_HE1_permeabilidadAireLimite")
                    .verbose_name("Permeabilidad aire límite>    Q1"),
                modelo::BooleanField("CTE2020_cumpleHE1_relacionCambioAire")
                    .verbose_name("Cumple relacion al cambio de aire"),
                modelo::ChoiceField("umbralActivacionProteccionSolar")
                    .verbose_name("Umbral de radiación incidente sobre el hueco para que se bajen "
                                  "las persinas (W/m²)")
                    .default_(nullptr)
                    .choices(opcionesNumeros({200.0, 300.0, 500.0}, true)),
                modelo::ChoiceField("colorPersiana")
                    .verbose_name("Color de la persiana del hueco")
                    .default_("blanco")
                    .choices(opciones({"blanco", "pastel", "oscuro", "negro"})),
            })
            .validador("superficie", &Hueco::validador_superficie)
            .duplicarDescendientes(false)
            .registrar();
    return c;
}

modelo::Clase& PuertaEstimada::claseModelo() {
    // Naming the base through `Hueco::claseModelo()` makes sure the common class is registered
    // before this one, whichever is asked for first. The other two kinds rely on the same order.
    static modelo::Clase& c =
        modelo::Declaracion<PuertaEstimada>("PuertaEstimada", {&Hueco::claseModelo()})
            .campos({
                campoTipoMarco(),
            })
            .registrar();
    return c;
}

// Adds the glass kind to the frame kind that a door also has. These texts stand in for measured
// figures, so no U-value or solar factor is stored for an estimated window.
modelo::Clase& HuecoEstimado::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<HuecoEstimado>("HuecoEstimado", {&Hueco::claseModelo()})
            .campos({
                modelo::ChoiceField("tipoVidrio")
                    .required(true)
                    .verbose_name("Tipo de vidrio")
                    .choices(opciones({"Simple", "Doble", "Doble bajo emisivo"})),
                campoTipoMarco(),
            })
            .registrar();
    return c;
}

// Holds the figures themselves. The glass U and solar factor have no default and must be supplied,
// while the frame U starts at 5.7. The solar factor is a fraction from 0 to 1, not a percentage.
modelo::Clase& HuecoConocido::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<HuecoConocido>("HuecoConocido", {&Hueco::claseModelo()})
            .campos({
                modelo::FloatField("UvidrioConocido")
                    .required(true)
                    .min(0.0)
                    .verbose_name("Transmitancia térmica del vidrio [W/m²K]"),
                modelo::FloatField("GvidrioConocido")
                    .required(true)
                    .min(0.0)
                    .max(1.0)
                    .verbose_name("Factor solar del vidrio"),
                modelo::FloatField("UmarcoConocido")
                    .required(true)
                    .min(0.0)
                    .default_(5.7)
                    .verbose_name("Transmitancia térmica del marco [W/m²K]"),
            })
            .registrar();
    return c;
}

// --- shared helpers of the family

std::optional<double> numeroHueco(const qv4z::Valor& v) {
    return qv4z::cifraDelAnfitrion(v);
}

std::optional<double> numeroHueco(const modelo::Dato& d) {
    // A field without a plain value answers "no number" here, so `valor()` is called only when
    // there is one.
    if (!d.esValor()) return std::nullopt;
    return numeroHueco(d.valor());
}

// Unlike `numeroHueco`, the result has no empty state, so this is for figures the caller cannot do
// without; `figura` is the wording handed on for the figure.
double numeroHuecoObligatorio(const qv4z::Valor& v, std::string_view figura) {
    return qv4z::cifraExigida(v, figura);
}

std::string nombreParaMensaje(const Hueco& h) {
    // Messages may be needed before the opening has a usable name, so anything but a text falls
    // back to the field's message form. A name V1 gives: hueco "V1".
    const modelo::Dato& n = h.get("nombre");
    return "hueco \"" +
           (n.esValor() && n.valor().esTexto() ? n.valor().comoTexto() : n.reprEnMensaje()) + "\"";
}

// With "la superficie" and a name V1 this gives: la superficie del hueco «V1».
std::string figuraDelHueco(const Hueco& h, std::string_view figura) {
    const modelo::Dato& n = h.get("nombre");
    return std::string(figura) + " del hueco «" +
           (n.esValor() && n.valor().esTexto() ? n.valor().comoTexto() : n.reprEnMensaje()) + "»";
}

// Never returns. Callers depend on that: they test a pointer, call this when it is null, and use
// the pointer on the next line without an else.
void falloHueco(const Hueco& h, const std::string& motivo) {
    throw modelo::ErrorModelo(nombreParaMensaje(h) + ": " + motivo);
}

// --- named arguments, dimensions, copy, area check

void Hueco::aplicarArgumentos(const modelo::Kwargs& args) {
    static constexpr const char* numericos[] = {"superficie",    "longitud",  "altura",
                                                "multiplicador", "porcMarco", "permeabilidad",
                                                "absortividad"};
    // The name is stored in this first pass so that a bad number in the next one is reported
    // against the right opening. Names absent from `args` keep their current value or default.
    for (const char* n : {"datosOriginalQiv", "proyecto", "cerramiento", "conjunto", "nombre"})
        if (auto it = args.find(n); it != args.end()) set(n, it->second);
    for (const char* n : numericos) {
        auto it = args.find(n);
        if (it == args.end()) continue;
        // A given argument that does not read as a number throws even for an optional field such
        // as `permeabilidad`; leaving it out keeps the default. Fields stored before the throw
        // stay set, and `crearConArgumentos` deletes the half-filled record.
        auto x = numeroHueco(it->second);
        if (!x)
            falloHueco(*this,
                       std::string(n) + " = " + it->second.reprEnMensaje() + " no es un número");
        set(n, *x);
    }
    for (const char* n : {"patronSombra", "tieneDobleVentana"})
        if (auto it = args.find(n); it != args.end()) set(n, it->second);
    // Turns a field without a plain value into an empty `Valor`, so all four dimensions can be
    // passed on whether or not they were given.
    auto valor = [this](const char* n) {
        const modelo::Dato& d = get(n);
        return d.esValor() ? d.valor() : qv4z::Valor();
    };
    // Must follow the number pass, since it reads the dimensions back from the record. The
    // threshold is cleared last and is not among the names read above, so an argument for it has
    // no effect.
    importarDimensiones(valor("longitud"), valor("altura"), valor("multiplicador"),
                        valor("superficie"));
    set("umbralActivacionProteccionSolar", nullptr);
}

void Hueco::importarDimensiones(const qv4z::Valor& longitud, const qv4z::Valor& altura,
                                const qv4z::Valor& multiplicador, const qv4z::Valor& superficie) {
    // The wording for the area is built from the opening's name before the call, so the name
    // should already be stored, as `aplicarArgumentos` arranges.
    dimensionesDelAnfitrion(*this, longitud, altura, multiplicador, superficie,
                            figuraDelHueco(*this, "la superficie"));
}

// Project, enclosure and `tipo` are left out on purpose of the target: it keeps its own links and
// kind. Fields that belong to one kind, such as `tipoVidrio`, are not copied either. A new common
// field has to be added to this list to survive a copy.
std::shared_ptr<Hueco> Hueco::duplicar(Hueco& nuevoHueco) const {
    static constexpr const char* comunes[] = {"datosOriginalQiv",
                                              "conjunto",
                                              "nombre",
                                              "superficie",
                                              "longitud",
                                              "altura",
                                              "multiplicador",
                                              "porcMarco",
                                              "permeabilidad",
                                              "absortividad",
                                              "patronSombra",
                                              "tieneDobleVentana",
                                              "CTE2020_cumpleHE1_ULimite",
                                              "CTE2020_HE1_ULimite",
                                              "CTE2020_HE1_modificado",
                                              "CTE2020_HE1_modificadoPermeabilidad",
                                              "CTE2020_cumpleHE1_permeabilidadAire",
                                              "CTE2020_HE1_permeabilidadAireLimite",
                                              "CTE2020_cumpleHE1_relacionCambioAire",
                                              "umbralActivacionProteccionSolar",
                                              "colorPersiana"};
    // Every listed name is written, so the source also replaces defaults that the new record was
    // created with.
    for (const char* n : comunes) nuevoHueco.set(n, get(n));
    // The target must already be owned by a shared pointer. The cast is dynamic because `Model` is
    // a virtual base, from which a static cast cannot go down to `Hueco`.
    return std::dynamic_pointer_cast<Hueco>(nuevoHueco.shared_from_this());
}

modelo::Errores Hueco::validador_superficie() const {
    // With width 1.2, height 1.5 and multiplier 1 the list is empty and the area is not looked at.
    // If the height is None, the area can no longer be derived and is checked as required.
    if (get("longitud").esNone() || get("altura").esNone() || get("multiplicador").esNone())
        return getListaErroresDeDescriptor("superficie", true);
    return {};
}

// --- quantities

std::string Hueco::tipo() const {
    // The kinds' constructors store this text. An estimated door and an estimated window both
    // answer "Estimado", so it cannot tell them apart.
    const modelo::Dato& t = get("tipo");
    if (t.esValor() && t.valor().esTexto()) return t.valor().comoTexto();
    return nombreClase();
}

// A bare opening has no glass or frame figures. This and the next two end in `sinGancho`, so
// `Uhueco` and `factorSolarHuecoVerano` need a kind that overrides them.
double Hueco::Uvidrio() const {
    sinGancho(*this, "Uvidrio");
}
double Hueco::Gvidrio() const {
    sinGancho(*this, "Gvidrio");
}
double Hueco::Umarco() const {
    sinGancho(*this, "Umarco");
}

double Hueco::Uhueco() const {
    const double fm = getFloat("porcMarco");
    return Uvidrio() * (100.0 - fm) / 100.0 + Umarco() * fm / 100.0;
}

double Hueco::factorSolarHuecoVerano() const {
    // The percentage becomes a fraction here, unlike in `Uhueco`. With 20 % frame, g 0.6, frame U
    // 5.7 and absorptance 0.75, the glass gives 0.48 and the frame 0.2 × 0.04 × 5.7 × 0.75 =
    // 0.0342. Their sum, 0.5142, is then scaled by the summer corrector.
    const double fm = getFloat("porcMarco") / 100.0;
    // Without a frame absorptance the frame adds no opaque gain, as the host rates it.
    return correctorFactorSolarVerano() *
           ((1 - fm) * Gvidrio() +
            fm * 0.04 * Umarco() * getFloatOpt("absortividad").value_or(0.0));
}

double Hueco::getCTE2020_HE1_ULimite() const {
    // Answered before the project is read, so a mostly-frame opening gets its limit without one.
    // The comparison is strict: exactly 50 % goes on to the table.
    if (getFloat("porcMarco") > 50.0) return 5.7;
    auto p = getRegistro<Proyecto>("proyecto");
    if (!p) falloHueco(*this, "no tiene proyecto");
    const auto letra = HE1invierno(*p);
    static const std::map<std::string, double> limites{{"alpha", 3.2}, {"A", 2.7}, {"B", 2.3},
                                                       {"C", 2.1},     {"D", 1.8}, {"E", 1.8}};
    // A project without a letter and one with a letter outside the table both end at `end()` and
    // share one error. Letter C gives 2.1.
    auto it = letra ? limites.find(*letra) : limites.end();
    if (it == limites.end()) falloHueco(*this, "el proyecto no tiene letra de invierno");
    return it->second;
}

std::string Hueco::orientacion() const {
    auto e = getRegistro<Cerramiento>("cerramiento");
    if (!e) falloHueco(*this, "no tiene cerramiento");
    // The roof test comes first, so an opening in a roof answers "Techo" whatever orientation the
    // element holds. An orientation that is unset or not text gives an empty string, not an error.
    const modelo::Dato& tipoE = e->get("tipo");
    if (tipoE.esValor() && tipoE.valor().esTexto() && tipoE.valor().comoTexto() == "Cubierta")
        return "Techo";
    const modelo::Dato& o = e->get("orientacion");
    return o.esValor() && o.valor().esTexto() ? o.valor().comoTexto() : std::string();
}

double Hueco::anguloOrientacion() const {
    // Degrees from south, positive towards the west, in steps of 45.
    static const std::pair<const char*, double> angulos[] = {
        {"Norte", 180}, {"Sur", 0},  {"Este", -90}, {"Oeste", 90},
        {"SO", 45},     {"SE", -45}, {"NO", 135},   {"NE", -135}};
    const std::string o = orientacion();
    // The match is exact and the result is in radians: "SE" gives -45 × π / 180, about -0.785.
    // "Techo", an empty text and any unlisted text fall through to 0, the same figure as "Sur", so
    // a zero alone does not identify a south-facing opening.
    for (const auto& [texto, grados] : angulos)
        if (o == texto) return grados * std::numbers::pi / 180.0;
    return 0.0;
}

double Hueco::anguloInclinacion() const {
    // A constant π/2, about 1.571 radians; neither the enclosure nor the orientation is consulted.
    return 90.0 * std::numbers::pi / 180.0;
}

double Hueco::irradiacionSolarMesJulio() const {
    auto p = getRegistro<Proyecto>("proyecto");
    if (!p) falloHueco(*this, "no tiene proyecto");
    // Looks up July by the project's HE1 text and the orientation text, not the angle. An opening
    // without an enclosure therefore throws here too, from `orientacion`.
    return qv4z::radiacionSolarCTE2020::irradiacionJulio(p->getText("HE1"), orientacion());
}

std::string Hueco::repr() const {
    const modelo::Dato& n = get("nombre");
    // The filter covers the whole text, so accented letters in the name vanish: a HuecoConocido
    // called Salón with id 7 reads "HuecoConocido: Saln (7)".
    return soloAscii(
        nombreClase() + ": " +
        (n.esValor() && n.valor().esTexto() ? n.valor().comoTexto() : n.reprEnMensaje()) + " (" +
        std::to_string(id()) + ")");
}

}  // namespace norv::interfazQiv
