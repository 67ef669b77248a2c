/*
 * Declares the model classes of the installation base, the generator part, the storage tanks and
 * the constant-efficiency generator, and gives the default behaviour of their hooks. Each
 * claseModelo() registers its fields and validators on its first call and returns the same class
 * afterwards; a derived class names its bases' claseModelo() in its declaration, which registers
 * them first. Per-service fields and validators follow the order and suffixes of Servicio. The
 * default hooks either pass generation equipment on to its generator part or fail with an error,
 * so a kind without its own version is noticed when it is used.
 */
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/combustiblesHost.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

// The array order must match the values of Servicio. Field names are built from these texts, as in
// "porc" + "Cal" or "ddaBruta" + "ACS", so changing one breaks lookups by name. The pointer stays
// valid for the whole run.
const char* sufijo(Servicio s) {
    static constexpr const char* kSufijos[] = {"ACS", "Cal", "Ref"};
    return kSufijos[static_cast<int>(s)];
}

modelo::Clase& Instalacion::claseModelo() {
    // An installation belongs to a project directly or to an improvement measure, and both keys
    // give their owner the same reverse name, "instalaciones". padre() tries the project first and
    // then the measure.
    static modelo::Clase& c =
        modelo::Declaracion<Instalacion>("Instalacion")
            .campos({
                modelo::ForeignKey("proyecto").model<Proyecto>().related_name("instalaciones"),
                modelo::ForeignKey("medida").model<MedidaMejoraInstalaciones>().related_name(
                    "instalaciones"),
                modelo::CharField("nombre").required(true).verbose_name("Nombre").unico(false),
                modelo::ForeignKey("zona").model<Zona>().related_name("instalaciones"),
                modelo::ListField("datosOriginalQiv").required(false),
            })
            .registrar();
    return c;
}

namespace {

// Binds a service to the shared check, so one method serves three fields. The record arrives as a
// Model, which is a virtual base, and static_cast cannot go down from one; dynamic_cast is
// required, and on a reference it throws std::bad_cast for a record that is not a generator.
modelo::Validador validadorSuperficieDe(Servicio s) {
    return [s](modelo::Model& r, const modelo::Kwargs&) {
        return dynamic_cast<EquipoGeneracion&>(r).validadorSuperficie(s);
    };
}

}  // namespace

// The covered areas are optional as fields, because only a service whose flag is set needs one;
// that condition lives in the validators attached below. Field names end in the sufijo texts, so a
// new service would need its flag, area and validator here as well as its suffix.
modelo::Clase& EquipoGeneracion::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<EquipoGeneracion>("EquipoGeneracion")
            .campos({
                modelo::BooleanField("servicioACS")
                    .verbose_name("Cubre el servicio de ACS")
                    .default_(false),
                modelo::BooleanField("servicioCal")
                    .verbose_name("Cubre el servicio de Calefacción")
                    .default_(false),
                modelo::BooleanField("servicioRef")
                    .verbose_name("Cubre el servicio de Refrigeración")
                    .default_(false),
                modelo::FloatField("supACS").required(false).default_(0.0).min(0.0).verbose_name(
                    "Superficie cubierta de ACS [m²]"),
                modelo::FloatField("supCal").required(false).default_(0.0).min(0.0).verbose_name(
                    "Superficie cubierta de calefacción [m²]"),
                modelo::FloatField("supRef").required(false).default_(0.0).min(0.0).verbose_name(
                    "Superficie cubierta de refrigeración [m²]"),
                modelo::ChoiceField("combustible")
                    .required(true)
                    .verbose_name("Combustible")
                    .default_("Gas Natural")
                    .choices(opcionesDe(qv4z::combustiblesHost)),
                modelo::ChoiceField("tipo")
                    .required(true)
                    .verbose_name("Tipo de generador")
                    // The kinds the host's page offers, which its rating reads too.
                    .choices(opcionesDe(qv4z::posiciones::generador::kTipos)),
            })
            .validador("supACS", validadorSuperficieDe(Servicio::ACS))
            .validador("supCal", validadorSuperficieDe(Servicio::Cal))
            .validador("supRef", validadorSuperficieDe(Servicio::Ref))
            .registrar();
    return c;
}

// Fields shared by the tank modes. The defaults of 60 and 80 already meet the rule that the high
// temperature is above the low one; a change of either has to keep that order, since the validator
// compares the two.
modelo::Clase& DepositoAcumulacion::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<DepositoAcumulacion>("DepositoAcumulacion")
            .campos({
                modelo::OneToOneField("equipoGeneracion")
                    .model<EquipoGeneracion>()
                    .related_name("depositoAcumulacion"),
                modelo::FloatField("temperaturaBaja")
                    .required(true)
                    .min(0.0)
                    .max(1000.0)
                    .verbose_name("Temperatura baja (ºC) de funcionamiento del depósito")
                    .default_(60.0),
                modelo::FloatField("temperaturaAlta")
                    .required(true)
                    .min(0.0)
                    .max(1000.0)
                    .verbose_name("Temperatura alta (ºC) de funcionamiento del depósito")
                    .default_(80.0),
            })
            .validador("temperaturaAlta", &DepositoAcumulacion::validador_temperaturaAlta)
            .registrar();
    return c;
}

// The mode with a transmittance typed in by the user. It declares both temperatures again with
// tighter limits, above 0 and up to 100, where the base allows 0 to 1000. Its defaults are 58 and
// 62, a band of 4 degrees against the base's 20.
modelo::Clase& DepositoAcumulacionConocido::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<DepositoAcumulacionConocido>("DepositoAcumulacionConocido",
                                                         {&DepositoAcumulacion::claseModelo()})
            .campos({
                modelo::FloatField("uAConocida")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .max(100.0)
                    .verbose_name("Transmitancia térmica de la superficie [W/m²K] por metros "
                                  "cuadrados de superficie de envolvente"),
                modelo::FloatField("temperaturaAlta")
                    .required(true)
                    .default_(62.0)
                    .minNoPuedeSerIgual(0.0)
                    .max(100.0)
                    .verbose_name("Temperatura alta de acumulación"),
                modelo::FloatField("temperaturaBaja")
                    .required(true)
                    .default_(58.0)
                    .minNoPuedeSerIgual(0.0)
                    .max(100.0)
                    .verbose_name("Temperatura baja de acumulación"),
            })
            .registrar();
    return c;
}

// The mode that works out its losses from size and insulation. None of its fields has a default,
// so each must be given, and 0 is refused for volume, multiplier and thickness. The insulant texts
// are also keys for conductividadAislamiento, which gives no value for an unlisted text, so a name
// added or respelled here must be changed there too.
modelo::Clase& DepositoAcumulacionEstimado::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<DepositoAcumulacionEstimado>("DepositoAcumulacionEstimado",
                                                         {&DepositoAcumulacion::claseModelo()})
            .campos({
                modelo::FloatField("volumen").required(true).minNoPuedeSerIgual(0.0).verbose_name(
                    "Volumen (m3)"),
                modelo::FloatField("multiplicador")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Multiplicador"),
                modelo::FloatField("espesorAislamiento")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Espesor del aislamiento (m)"),
                modelo::ChoiceField("tipoAislamiento")
                    .required(true)
                    .verbose_name("Tipo de aislamiento")
                    .choices(
                        opciones({"Poliuretano Rígido", "Espuma de Poliuretano",
                                  "Poliuretano Proyectado", "Resina de Melanina",
                                  "Espuma de Polietileno", "Lana de Vidrio", "Poliestireno",
                                  "Lana Mineral", "Espuma Elastomérica", "Silicato de Calcio"})),
            })
            .registrar();
    return c;
}

// Takes only volume and multiplier, under the same field names and limits as the estimated mode,
// with no insulation data.
modelo::Clase& DepositoAcumulacionDefecto::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<DepositoAcumulacionDefecto>("DepositoAcumulacionDefecto",
                                                        {&DepositoAcumulacion::claseModelo()})
            .campos({
                modelo::FloatField("volumen").required(true).minNoPuedeSerIgual(0.0).verbose_name(
                    "Volumen (m3)"),
                modelo::FloatField("multiplicador")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Multiplicador"),
            })
            .registrar();
    return c;
}

namespace {

// The same binding as validadorSuperficieDe, but the cast asks for EquipoRendimientoConstante, so
// it suits only that class and those derived from it.
modelo::Validador validadorRend(Servicio s) {
    return [s](modelo::Model& r, const modelo::Kwargs&) {
        return dynamic_cast<EquipoRendimientoConstante&>(r).validadorRendConocido(s);
    };
}

}  // namespace

// Joins the installation and the generator part in one record; both derive virtually from Model,
// so there is a single Model inside. The efficiencies are optional as fields, and the validators
// require them only for covered services. They have no upper limit, as a seasonal efficiency in %
// can exceed 100, for example with heat pumps. The validator of `tipo` is attached here although
// the field is declared by EquipoGeneracion.
modelo::Clase& EquipoRendimientoConstante::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<EquipoRendimientoConstante>(
                                  "EquipoRendimientoConstante",
                                  {&Instalacion::claseModelo(), &EquipoGeneracion::claseModelo()})
                                  .campos({
                                      modelo::FloatField("rendACSConocido")
                                          .required(false)
                                          .min(0.0)
                                          .verbose_name("rendACSConocido"),
                                      modelo::FloatField("rendCalConocido")
                                          .required(false)
                                          .min(0.0)
                                          .verbose_name("rendCalConocido"),
                                      modelo::FloatField("rendRefConocido")
                                          .required(false)
                                          .min(0.0)
                                          .verbose_name("rendRefConocid"),
                                  })
                                  .validador("tipo", &EquipoRendimientoConstante::validador_tipo)
                                  .validador("rendACSConocido", validadorRend(Servicio::ACS))
                                  .validador("rendCalConocido", validadorRend(Servicio::Cal))
                                  .validador("rendRefConocido", validadorRend(Servicio::Ref))
                                  .registrar();
    return c;
}

// --- hooks: what the installation base gives until a kind gives its own

void Instalacion::importarDeQiv(const qv4z::Valor& datosOriginalQiv) {
    // Generation equipment of every kind reads the generator row.
    if (auto* g = dynamic_cast<EquipoGeneracion*>(this))
        return g->importarGeneradorDeQiv(datosOriginalQiv);
    // Reached only by a kind that is not generation equipment and has no version of its own.
    // Instalacion and EquipoGeneracion are siblings, neither derived from the other, so the cast
    // above goes across the object and gives null when there is no generator part.
    sinGancho(*this, "importarDeQiv");
}
// Mirrors importarDeQiv: a generator writes its generator row without overriding this. A kind that
// overrides one of the two should override the other, so that what it writes can be read again.
qv4z::Valor Instalacion::exportarAAplicacionQiv() {
    if (auto* g = dynamic_cast<EquipoGeneracion*>(this))
        return g->exportarGeneradorAAplicacionQiv();
    throw modelo::ErrorModelo("the installation class " + nombreClase() +
                              " has no host row (exportarAAplicacionQiv)");
}
void Instalacion::importarDesdeDrelkAQiv(const ArgsDrelk&) {
    sinGancho(*this, "importarDesdeDrelkAQiv");
}

// The suffix makes the error name the service asked for, rendEstCal for Servicio::Cal. A kind that
// merely lacks an efficiency for a service returns "" from its own version and does not come here.
qv4z::Valor EquipoGeneracion::rendEst(Servicio s) {
    sinGancho(*this, std::string("rendEst") + sufijo(s));
}
// Fails although it returns nothing, unlike the empty exportarAXML of Instalacion: doing nothing
// would leave the kind's data unread without notice.
void EquipoGeneracion::importarDeQivDatosConcretos() {
    sinGancho(*this, "importarDeQivDatosConcretos");
}
qv4z::Valor EquipoGeneracion::getDatosConcretosParaExportarAAplicacionQiv() {
    sinGancho(*this, "getDatosConcretosParaExportarAAplicacionQiv");
}

// No return follows, here or in bloque(), so both depend on sinGancho throwing.
double DepositoAcumulacion::uA() const {
    sinGancho(*this, "uA");
}
// The error names the public operation that the caller used, exportarAAplicacionQiv, and not this
// protected step; leerBloque does the same with importarDeQiv.
qv4z::Valor DepositoAcumulacion::bloque() const {
    sinGancho(*this, "exportarAAplicacionQiv");
}
void DepositoAcumulacion::leerBloque(const qv4z::Valor&) {
    sinGancho(*this, "importarDeQiv");
}
// DepositoAcumulacionConocido has no version of its own, so importing a tank of known
// transmittance from the companion files ends in this error; the estimated and default modes
// override it.
void DepositoAcumulacion::importarDesdeDrelkAQiv(const ArgsDrelk&) {
    sinGancho(*this, "importarDesdeDrelkAQiv");
}

}  // namespace norv::interfazQiv
