/*
 * Declares the fields, choices and validators of the opaque elements and the thermal bridge, and
 * holds the behaviour that the element kinds share. Each claseModelo() builds its description
 * once, on the first call, and the derived kinds name Cerramiento's as their base, which registers
 * it before them. Net area and thermal figures are worked out on request: superficieNeta()
 * subtracts the element's own openings, while U() and masaM2() call the virtual
 * calculoPropiedadesTermicas(), which a kind has to supply because the base version fails. A
 * bridge made by crear() takes its project from the element it runs along.
 */
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"

namespace norv::interfazQiv {

namespace {

constexpr const char* kEdificioObjeto = qv4z::ventanaSubgrupo::raizEdificio;
// A third answer beside yes and no for the condensation check, kept as text in a field declared as
// boolean.
constexpr const char* kFaltanDatos = "faltanDatos";

}  // namespace

// The static local runs the declaration once; later calls give back the same registered class.
// Each validador() is tied to its field by name, so renaming a field means changing both texts.
// The related_name "cerramientos" is the name under which Proyecto, Zona and PatronSombra each
// list their elements.
modelo::Clase& Cerramiento::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Cerramiento>("Cerramiento")
            .campos({
                modelo::ForeignKey("proyecto").model<Proyecto>().related_name("cerramientos"),
                modelo::CharField("nombre").required(true).verbose_name("Nombre"),
                modelo::FloatField("superficie")
                    .required(true)
                    .min(0.0)
                    .verbose_name("Superficie bruta [m²]"),
                modelo::ListField("datosOriginalQiv").required(false),
                modelo::ChoiceField("tipo")
                    .required(true)
                    .choices(opciones({"Fachada", "Cubierta", "Suelo", "Partición Interior"}))
                    .verbose_name("Fachada, cubierta, ..."),
                modelo::ForeignKey("patronSombra")
                    .model<PatronSombra>()
                    .related_name("cerramientos"),
                modelo::ChoiceField("modoDefinicionU")
                    .required(true)
                    .choices(opciones({"Conocidas", "Estimadas", "Por defecto"}))
                    .verbose_name("Modo definición de la U"),
                modelo::FloatField("longitud")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Longitud [m]"),
                modelo::FloatField("altura").required(false).min(0.0).verbose_name("Altura [m]"),
                modelo::FloatField("multiplicador")
                    .required(true)
                    .min(0.0)
                    .default_(1.0)
                    .verbose_name("Superficie"),
                modelo::ForeignKey("zona").model<Zona>().related_name("cerramientos"),
                modelo::ChoiceField("enContactoCon")
                    .required(true)
                    .choices(opciones({"aire", "terreno", "vertical", "horizontal superior",
                                       "horizontal inferior", "edificio"}))
                    .verbose_name("En contacto con"),
                modelo::BooleanField("CTE2020_cumpleHE1_ULimite")
                    .verbose_name("Cumple HE1 - Ulímite"),
                modelo::FloatField("CTE2020_HE1_ULimite").verbose_name("U límite"),
                modelo::BooleanField("CTE2020_HE1_modificado")
                    .verbose_name("¿El cerramiento ha sido modificado en la comprobación de la "
                                  "transmitancia?")
                    .default_(true),
                modelo::BooleanField("CTE2020_cumpleHS1_condensacionesIntersticiales")
                    .verbose_name("Cumple HS1 - Condensaciones Intersticiales"),
            })
            .validador("superficie", &Cerramiento::validador_superficie)
            .validador("CTE2020_cumpleHS1_condensacionesIntersticiales",
                       &Cerramiento::validador_CTE2020_cumpleHS1_condensacionesIntersticiales)
            .registrar();
    return c;
}

// Adds no field or validator: the kind differs from its base in the methods it overrides.
modelo::Clase& CerramientoDefecto::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CerramientoDefecto>("CerramientoDefecto", {&Cerramiento::claseModelo()})
            .registrar();
    return c;
}

// The insulation figures are optional because one of two sets applies: type, thickness and
// conductivity, or the resistance alone. What a given element needs is left to the validator tied
// to each field.
modelo::Clase& CerramientoEstimado::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CerramientoEstimado>("CerramientoEstimado",
                                                 {&Cerramiento::claseModelo()})
            .campos({
                modelo::BooleanField("tieneAislamiento")
                    .required(true)
                    .verbose_name("¿Tiene aislamiento térmico?")
                    .default_(false),
                modelo::BooleanField("definidoPorTipoAislamiento")
                    .required(false)
                    .verbose_name("Aislamiento definido por tipo y espesor")
                    .default_(true),
                modelo::ChoiceField("tipoAislamiento")
                    .required(false)
                    .choices(opciones({"EPS", "XPS", "MW", "PUR", "Otro"}))
                    .verbose_name("Tipo de aislamiento"),
                modelo::FloatField("espesorAislamiento")
                    .required(false)
                    .verbose_name("Espesor aislamiento [m]"),
                modelo::FloatField("conductividadAislamiento")
                    .required(false)
                    .verbose_name("Conductividad aislamiento [λ/mK]"),
                modelo::FloatField("resistenciaAislamiento")
                    .required(false)
                    .verbose_name("Resistencia aislamiento [m²K/W]"),
            })
            .validador("tipoAislamiento", &CerramientoEstimado::validador_tipoAislamiento)
            .validador("espesorAislamiento", &CerramientoEstimado::validador_espesorAislamiento)
            .validador("conductividadAislamiento",
                       &CerramientoEstimado::validador_conductividadAislamiento)
            .validador("resistenciaAislamiento",
                       &CerramientoEstimado::validador_resistenciaAislamiento)
            .registrar();
    return c;
}

// U and mass are optional because an element defined by layers takes them from its
// sistemaConstructivo instead. A known U has to lie between 0 and 6 W/m²K, and a known mass
// between 0 and 10000 kg/m².
modelo::Clase& CerramientoConocido::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CerramientoConocido>("CerramientoConocido",
                                                 {&Cerramiento::claseModelo()})
            .campos({
                modelo::FloatField("uConocida")
                    .required(false)
                    .min(0.0)
                    .max(6.0)
                    .verbose_name("Transmitancia térmica de la fachada [W/m²K]"),
                modelo::FloatField("masaM2Conocida")
                    .required(false)
                    .min(0.0)
                    .max(10000.0)
                    .verbose_name("Masa por m2 de fachada [kg/m²]"),
                modelo::BooleanField("definidoPorCapas")
                    .required(true)
                    .verbose_name("Cerramiento definido por capas")
                    .default_(false),
                modelo::ForeignKey("sistemaConstructivo")
                    .model<SistemaConstructivo>()
                    .related_name("cerramientos")
                    .required(false),
            })
            .validador("uConocida", &CerramientoConocido::validador_uConocida)
            .validador("masaM2Conocida", &CerramientoConocido::validador_masaM2Conocida)
            .validador("sistemaConstructivo", &CerramientoConocido::validador_sistemaConstructivo)
            .registrar();
    return c;
}

// Both references are required, though crear() leaves them unset when it gets no element. The
// linear transmittance has no minimum, unlike the length, since such a value can be negative at
// some junctions.
modelo::Clase& PuenteTermico::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<PuenteTermico>("PuenteTermico")
            .campos({
                modelo::ForeignKey("proyecto")
                    .required(true)
                    .model<Proyecto>()
                    .related_name("puentesTermicos"),
                modelo::ForeignKey("cerramiento")
                    .required(true)
                    .model<Cerramiento>()
                    .related_name("puentesTermicos"),
                modelo::CharField("nombre").required(true).verbose_name("Nombre"),
                modelo::ChoiceField("tipo").required(true).choices(opciones(
                    {"Pilar integrado en fachada", "Pilar en Esquina", "Contorno de hueco",
                     "Caja de Persiana", "Encuentro de fachada con forjado",
                     "Encuentro de fachada con voladizo", "Encuentro de fachada con cubierta",
                     "Encuentro de fachada con suelo en contacto con el aire",
                     "Encuentro de fachada con solera", "Jamba", "Dintel", "Alfeizar",
                     "Esquina hacia el exterior", "Esquina hacia el interior"})),
                modelo::FloatField("transmitanciaTermicaLineal")
                    .required(true)
                    .verbose_name("Transmitancia térmica lineal"),
                modelo::FloatField("longitud").required(true).verbose_name("Longitud").min(0.0),
            })
            .registrar();
    return c;
}

// --- the element record ---------------------------------------------------------

Cerramiento::Cerramiento() {
    set("datosOriginalQiv", qv4z::Valor::lista());
    set("definidoPorCapas", false);
}

std::string Cerramiento::repr() const {
    return soloAscii(nombreClase() + ": " + get("nombre").valor().strEnMensaje());
}

std::string Cerramiento::nombreParaTabla() const {
    return rellenarCaracteres(getText("nombre"), 30);
}

std::string Cerramiento::nombreZona() const {
    // An element need not belong to a zone, so the record is tested for null before its name is
    // read.
    auto z = zona();
    return z ? z->getText("nombre") : std::string(kEdificioObjeto);
}

std::shared_ptr<Proyecto> Cerramiento::proyecto() const {
    return getRegistro<Proyecto>("proyecto");
}

std::shared_ptr<Zona> Cerramiento::zona() const {
    return getRegistro<Zona>("zona");
}

modelo::Errores Cerramiento::validador_superficie() {
    // A length of 5, a height of 3 and a multiplier of 1 give no error with the area blank;
    // without the height, the area field's own errors are returned.
    for (const char* n : {"longitud", "altura", "multiplicador"})
        if (get(n).esNone()) return getListaErroresDeDescriptor("superficie", true);
    return {};
}

modelo::Errores Cerramiento::validador_CTE2020_cumpleHS1_condensacionesIntersticiales() {
    const modelo::Dato& v = get("CTE2020_cumpleHS1_condensacionesIntersticiales");
    // The order matters: valor() is asked for its type only once the content is known to be a
    // plain value.
    if (v.esNone() || (v.esValor() && v.valor().esBool()) || v == modelo::Dato(kFaltanDatos))
        return {};
    return {"\"Cumple HS1 - Condensaciones Intersticiales\" debe ser sí, no o \"" +
            std::string(kFaltanDatos) + "\"."};
}

bool esHuecoPropio(const modelo::Model& hueco) {
    // An opening with no record in `conjunto` is the element's own. One that belongs to a set is
    // kept out of huecosPropios() and of the net area, so a replacement window is not subtracted
    // on top of the existing one.
    return !hueco.get("conjunto").registro();
}

std::vector<std::shared_ptr<modelo::Model>> Cerramiento::huecosPropios() const {
    std::vector<std::shared_ptr<modelo::Model>> res;
    for (const auto& h : relacionados("huecos"))
        if (esHuecoPropio(*h)) res.push_back(h);
    return res;
}

// Takes a plain Model, so the record need not be a Cerramiento. A gross area of 30 with own
// openings of 4 and 2.5 and a set's window of 6 gives 23.5. There is no floor at zero: openings
// larger than the element give a negative area.
double superficieNetaCerramiento(const modelo::Model& e) {
    double neta = e.getFloat("superficie");
    for (const auto& h : e.relacionados("huecos"))
        if (esHuecoPropio(*h)) neta -= h->getFloat("superficie");
    return neta;
}

double Cerramiento::superficieNeta() const {
    return superficieNetaCerramiento(*this);
}

// Runs the whole thermal calculation and drops the mass, and masaM2() runs it again for the mass,
// so code that needs both can call calculoPropiedadesTermicas() once. It is not const because that
// calculation may fill in a missing mass.
double Cerramiento::U() {
    return calculoPropiedadesTermicas().first;
}

double Cerramiento::masaM2() {
    const double masa = calculoPropiedadesTermicas().second;
    // A known facade of 123.456 kg/m² gives 123.46, while a known roof or an element in another
    // mode keeps 123.456. The rounding is applied here and not to the pair, so a caller that reads
    // the pair directly can see a slightly different mass.
    if (get("modoDefinicionU") == modelo::Dato("Conocidas") &&
        get("tipo") != modelo::Dato("Cubierta"))
        return qv4z::redondear(masa, 2);
    return masa;
}

// --- hooks: what the element base gives every kind until the kind gives its own

qv4z::Valor Cerramiento::getDatosConcretosParaExportarAAplicacionQiv() {
    // An empty block is a valid answer, so a kind without items of its own need not override this,
    // unlike the three hooks below.
    return qv4z::Valor::lista();
}
qv4z::Valor Cerramiento::getDatosCerramientoParaCalculoPropiedadesTermicasQiv() {
    // sinGancho does not return, which is why these hooks need no return statement; it gets the
    // element and the hook's name.
    sinGancho(*this, "getDatosCerramientoParaCalculoPropiedadesTermicasQiv");
}
// U() and masaM2() arrive here for a kind without its own version, so both fail too instead of
// giving a figure.
std::pair<double, double> Cerramiento::calculoPropiedadesTermicas() {
    sinGancho(*this, "calculoPropiedadesTermicas");
}
void Cerramiento::importarDesdeDrelkAQiv(const ArgsDrelk&) {
    sinGancho(*this, "importarDesdeDrelkAQiv");
}

// --- the thermal bridge record ------------------------------------------------------

PuenteTermico::PuenteTermico() {
    set("datosOriginalQiv", qv4z::Valor::lista());
}

std::shared_ptr<PuenteTermico> PuenteTermico::crear(const std::shared_ptr<Cerramiento>& cerramiento,
                                                    const qv4z::Valor& datosOriginalQiv) {
    auto pt = modelo::crear<PuenteTermico>();
    // An unset value, the default, or another that is no list keeps the empty list set by the
    // constructor.
    if (datosOriginalQiv.esSecuencia()) pt->set("datosOriginalQiv", datosOriginalQiv);
    // The project is copied from the element so that the two agree on it. Without an element both
    // references stay unset, and the caller has to fill them, as the class requires both.
    if (cerramiento) {
        pt->set("cerramiento", cerramiento);
        pt->set("proyecto", cerramiento->get("proyecto"));
    }
    return pt;
}

std::string PuenteTermico::repr() const {
    return soloAscii("PT: " + get("nombre").valor().strEnMensaje());
}

std::shared_ptr<Cerramiento> PuenteTermico::cerramiento() const {
    return getRegistro<Cerramiento>("cerramiento");
}

}  // namespace norv::interfazQiv
