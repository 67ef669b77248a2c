/*
 * Declares the stored fields and limits of the solar protection devices, each tied one-to-one to
 * the opening it shades, and fills a device from named arguments. Each claseModelo registers its
 * class on the first call and returns the same object afterwards. aplicarArgumentos finds the
 * device's row in kArgumentos by class name, so class and field names there must match the
 * declarations. It links the opening first, because missing sizes are then copied from it. Import,
 * export and corrector hooks end in sinGancho unless a kind overrides them. Ranges live in the
 * declarations and are not checked while arguments are applied.
 */
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"

#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecosInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

#include <utility>
#include <vector>

namespace norv::interfazQiv {

namespace {

// Louvres cannot give back more than reaches them: τ + ρ above 1 would make
// correctors above 1.
modelo::Errores validadorReflectividad(modelo::Model& r, const modelo::Kwargs&) {
    // Adds the joint check to the field's own errors, so both can be reported at once. It compares
    // only when both numbers are present, and a sum of exactly 1 is accepted: the defaults 0.5 +
    // 0.5 pass, while 0.6 + 0.5 gives an error. The opening's name is put in front only if there
    // is an opening, so an unattached device can still be validated.
    modelo::Errores errores = r.getListaErroresDeDescriptor("reflectividad");
    auto t = r.getFloatOpt("transmisividad"), p = r.getFloatOpt("reflectividad");
    if (t && p && *t + *p > 1.0) {
        auto h = r.getRegistro<Hueco>("hueco");
        errores.push_back((h ? "hueco \"" + h->getText("nombre") + "\": " : std::string()) +
                          "la transmisividad más la reflectividad de las lamas pasa de 1");
    }
    return errores;
}

// Both louvre kinds: the opening they shade under `relacion`, and the angle
// (a tilt or an orientation, as `textoAngulo` says).
std::vector<modelo::Campo> camposLamas(const char* relacion, const char* textoAngulo) {
    // `relacion` is the name under which the opening reaches its louvres, and it differs between
    // the two kinds so that one opening can hold both. The two optical values are optional and
    // start at 0.5; the angle is required and has no default.
    return {
        modelo::OneToOneField("hueco").model<Hueco>().related_name(relacion),
        modelo::FloatField("angulo").required(true).min(0.0).max(360.0).verbose_name(textoAngulo),
        modelo::FloatField("transmisividad")
            .required(false)
            .default_(0.5)
            .min(0.0)
            .max(1.0)
            .verbose_name("Indique la transmisividad de la lama []"),
        modelo::FloatField("reflectividad")
            .required(false)
            .default_(0.5)
            .min(0.0)
            .max(1.0)
            .verbose_name("Indique la reflectividad de la lama []"),
    };
}

}  // namespace

modelo::Clase& Toldo::claseModelo() {
    // The static reference makes the declaration run once, on the first call, and later calls
    // return the registered class. The other claseModelo methods rely on the same pattern; without
    // it each call would register the class again.
    static modelo::Clase& c =
        modelo::Declaracion<Toldo>("Toldo")
            .campos({
                modelo::OneToOneField("hueco").model<Hueco>().related_name("toldo"),
                modelo::ChoiceField("tipo")
                    .required(true)
                    .verbose_name(
                        "Indique como se se define el ángulo de apertura del toldo: A ó B")
                    .choices(opciones({"A", "B"})),
                modelo::ChoiceField("tipoTejido")
                    .required(true)
                    .verbose_name("Indique si el tejido es opaco o translúcido")
                    .choices(opciones({"opaco", "translúcido"})),
                modelo::FloatField("angulo").required(true).min(0.0).max(360.0).verbose_name(
                    "Indique el ángulo abarcado por el toldo [º]"),
            })
            .registrar();
    return c;
}

modelo::Clase& Voladizo::claseModelo() {
    // The opening's height is stored in the device as its own field. aplicarArgumentos copies it
    // from the opening when it is not given, so a later change of the opening does not reach it by
    // itself.
    static modelo::Clase& c =
        modelo::Declaracion<Voladizo>("Voladizo")
            .campos({
                modelo::OneToOneField("hueco").model<Hueco>().related_name("voladizo"),
                modelo::FloatField("longitud")
                    .required(true)
                    .min(0.0)
                    .max(1000.0)
                    .verbose_name("Indique longitud del vuelo [m]"),
                modelo::FloatField("distancia")
                    .required(true)
                    .min(0.0)
                    .max(1000.0)
                    .verbose_name("Indique la distancia sobre el capialzado [m]"),
                modelo::FloatField("altura").required(true).min(0.0).max(1000.0).verbose_name(
                    "Indique la altura del hueco [m]"),
            })
            .registrar();
    return c;
}

modelo::Clase& Retranqueo::claseModelo() {
    // Height and width are the opening's, stored here as copies; only the depth belongs to the
    // recess alone and has to be supplied.
    static modelo::Clase& c =
        modelo::Declaracion<Retranqueo>("Retranqueo")
            .campos({
                modelo::OneToOneField("hueco").model<Hueco>().related_name("retranqueo"),
                modelo::FloatField("altura").required(true).min(0.0).max(1000.0).verbose_name(
                    "Indique la altura del hueco [m]"),
                modelo::FloatField("anchura").required(true).min(0.0).max(1000.0).verbose_name(
                    "Indique la anchura del hueco [m]"),
                modelo::FloatField("profundidad")
                    .required(true)
                    .min(0.0)
                    .max(1000.0)
                    .verbose_name("Indique la profundidad del retranqueo del hueco [m]"),
            })
            .registrar();
    return c;
}

modelo::Clase& OtroElementoCorrectorSolar::claseModelo() {
    // The correctors are entered directly, one for winter and one for summer, and not derived from
    // a geometry. Both are held between 0 and 1, so the device can reduce the solar gain but not
    // increase it.
    static modelo::Clase& c =
        modelo::Declaracion<OtroElementoCorrectorSolar>("OtroElementoCorrectorSolar")
            .campos({
                modelo::OneToOneField("hueco").model<Hueco>().related_name(
                    "otroElementoControlSolar"),
                modelo::FloatField("correctorFactorSolarInvierno")
                    .required(true)
                    .min(0.0)
                    .max(1.0)
                    .verbose_name("Corrector factor solar invierno"),
                modelo::FloatField("correctorFactorSolarVerano")
                    .required(true)
                    .min(0.0)
                    .max(1.0)
                    .verbose_name("Corrector factor solar verano"),
            })
            .registrar();
    return c;
}

modelo::Clase& LamasHorizontales::claseModelo() {
    // The joint check hangs from "reflectividad" only. Hanging it from "transmisividad" as well
    // would report the same excess twice.
    static modelo::Clase& c =
        modelo::Declaracion<LamasHorizontales>("LamasHorizontales")
            .campos(camposLamas("lamasHorizontales", "Indique el ángulo de inclinación [º]"))
            .validador("reflectividad", &validadorReflectividad)
            .registrar();
    return c;
}

modelo::Clase& LamasVerticales::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<LamasVerticales>("LamasVerticales")
            .campos(camposLamas("lamasVerticales", "Indique el ángulo de orientación [º]"))
            .validador("reflectividad", &validadorReflectividad)
            .registrar();
    return c;
}

modelo::Clase& Lucernario::claseModelo() {
    // The prompts speak of X, Y and Z while the fields are altura, anchura and profundidad, in
    // that order. Unlike the overhang and the recess, these sizes have no upper limit.
    static modelo::Clase& c =
        modelo::Declaracion<Lucernario>("Lucernario")
            .campos({
                modelo::OneToOneField("hueco").model<Hueco>().related_name("lucernario"),
                modelo::FloatField("altura").required(true).min(0.0).verbose_name(
                    "Dimensión X [m]"),
                modelo::FloatField("anchura").required(true).min(0.0).verbose_name(
                    "Dimensión Y [m]"),
                modelo::FloatField("profundidad")
                    .required(true)
                    .min(0.0)
                    .verbose_name("Dimensión Z [m]"),
            })
            .registrar();
    return c;
}

// --- hooks: what a device gives until its kind gives its own

void ProteccionSolar::importarDeQiv(const qv4z::Valor&) {
    sinGancho(*this, "importarDeQiv");
}
qv4z::Valor ProteccionSolar::exportarAAplicacionQiv() {
    // There is no return after the call, here and in the correctors below, so these methods depend
    // on sinGancho never coming back.
    sinGancho(*this, "exportarAAplicacionQiv");
}
double ProteccionSolar::correctorFactorSolar() const {
    sinGancho(*this, "correctorFactorSolar");
}
double ProteccionSolar::correctorFactorSolarInvierno() const {
    sinGancho(*this, "correctorFactorSolarInvierno");
}
double ProteccionSolar::correctorFactorSolarVerano() const {
    sinGancho(*this, "correctorFactorSolarVerano");
}
void ProteccionSolar::importarDesdeDrelkAQiv(const ArgsDrelk&) {
    sinGancho(*this, "importarDesdeDrelkAQiv");
}

namespace {

// The names each kind takes, in their order, and the sizes it takes from its opening.
struct ArgumentosDispositivo {
    const char* clase;
    std::vector<const char*> textos, numeros;
    std::vector<std::pair<const char*, const char*>> delHueco;  // field <- opening's field
};

// The width of a recess or a skylight comes from the opening's "longitud", not from a field of the
// same name. For an opening with longitud 1.2 and altura 1.5, a recess given only its depth gets
// anchura 1.2 and altura 1.5.
const ArgumentosDispositivo kArgumentos[] = {
    {"Voladizo", {}, {"longitud", "distancia", "altura"}, {{"altura", "altura"}}},
    {"Retranqueo",
     {},
     {"profundidad", "altura", "anchura"},
     {{"altura", "altura"}, {"anchura", "longitud"}}},
    {"LamasHorizontales", {}, {"angulo", "transmisividad", "reflectividad"}, {}},
    {"LamasVerticales", {}, {"angulo", "transmisividad", "reflectividad"}, {}},
    {"Toldo", {"tipo", "tipoTejido"}, {"angulo"}, {}},
    {"Lucernario",
     {},
     {"profundidad", "altura", "anchura"},
     {{"altura", "altura"}, {"anchura", "longitud"}}},
    {"OtroElementoCorrectorSolar",
     {},
     {"correctorFactorSolarInvierno", "correctorFactorSolarVerano"},
     {}},
};

}  // namespace

// The opening must be set before the loop, since the sizes are read from it at the end. Arguments
// that the row does not name are ignored, and a class with no row takes only its opening.
void ProteccionSolar::aplicarArgumentos(const modelo::Kwargs& args) {
    if (auto it = args.find("hueco"); it != args.end()) set("hueco", it->second);
    for (const auto& a : kArgumentos) {
        if (nombreClase() != a.clase) continue;
        for (const char* n : a.textos)
            if (auto it = args.find(n); it != args.end()) set(n, it->second);
        for (const char* n : a.numeros) {
            auto it = args.find(n);
            if (it == args.end()) continue;
            // Numbers are converted before being stored, and one that cannot be converted throws
            // with the class, the field and the value. Fields set before the failure keep their
            // new values, so a caller that catches the error holds a partly filled device.
            auto x = numeroHueco(it->second);
            if (!x)
                throw modelo::ErrorModelo(nombreClase() + ": " + n + " = " +
                                          it->second.reprEnMensaje() + " no es un número");
            set(n, *x);
        }
        auto h = getRegistro<Hueco>("hueco");
        // An argument that was given wins over the opening. One that was not given is overwritten
        // with the opening's value, even if the device already had its own. With no opening the
        // field is left as it was.
        for (const auto& [campo, delHueco] : a.delHueco)
            if (h && !args.count(campo)) set(campo, h->get(delHueco));
    }
}

// For code that cannot work without an opening: it throws instead of returning null, so the result
// can be used directly. aplicarArgumentos reads the record itself because there a missing opening
// is allowed.
std::shared_ptr<Hueco> ProteccionSolar::hueco() const {
    auto h = getRegistro<Hueco>("hueco");
    if (!h) throw modelo::ErrorModelo(nombreClase() + " sin hueco");
    return h;
}

// Shows the class name and the opening's name, as in "Toldo: V1". A name that is not text is shown
// in its message form, and soloAscii is applied to the whole string. It goes through hueco(), so
// asking for the text of an unattached device throws.
std::string ProteccionSolar::repr() const {
    const modelo::Dato& n = hueco()->get("nombre");
    return soloAscii(
        nombreClase() + ": " +
        (n.esValor() && n.valor().esTexto() ? n.valor().comoTexto() : n.reprEnMensaje()));
}

}  // namespace norv::interfazQiv
