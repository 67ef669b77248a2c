/*
 * Builds and registers the model declarations for lighting, primary air and energy contributions:
 * fields, ranges, choice lists and the validators tied to field names. A declaration names its
 * parent by calling the parent's claseModelo(), so asking for a lighting kind first brings
 * Instalacion and then Iluminacion into being. The header's clase() overrides return these same
 * objects, so an instance and its class share one declaration. The limits set here are the
 * starting ones. Validators with conditions that depend on other fields of the instance are
 * attached by name, and two of the lighting ones replace a maximum or a choice list on the
 * instance before checking.
 */
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

// The controlled area has no maximum here because the limit is the instance's own lit area, which
// its validator fills in. The activity list starts as tablaZona1 to agree with the false default
// of esZonaRepresentacion; the activity validator switches to tablaZona2 when that flag is true. A
// change to either default has to keep the two in step.
modelo::Clase& Iluminacion::claseModelo() {
    // The static local is initialised on the first call, so the declaration is registered once and
    // later calls return the same reference. The parent's claseModelo() runs inside this
    // initialiser, which guarantees that the parent exists first. It must not lead back here:
    // re-entering the initialisation of a static local is undefined behaviour.
    static modelo::Clase& c =
        modelo::Declaracion<Iluminacion>("Iluminacion", {&Instalacion::claseModelo()})
            .campos({
                // Both divide the installed power in the host row's VEEI.
                modelo::FloatField("iluminanciaMediaHorizontal")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Iluminancia media horizontal [Lux]"),
                modelo::BooleanField("controlDeLaIluminacion")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿Existe regulación de la iluminación por luz natural?"),
                // Optional on the host's page: a lighting whose lit area the user left blank
                // is rated at its full power.
                modelo::FloatField("superficie")
                    .required(false)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Superficie iluminada [m²]"),
                modelo::FloatField("superficieConControlIluminacion")
                    .required(false)
                    .min(0.0)
                    .default_(0.0)
                    .verbose_name("Superficie con control de la iluminación [m²]"),
                modelo::BooleanField("esZonaRepresentacion")
                    .default_(false)
                    .verbose_name("¿Es zona de representación?"),
                modelo::ChoiceField("actividad")
                    .required(true)
                    .verbose_name("Actividad")
                    .choices(choicesListaHost("tablaZona1")),
            })
            .validador("controlDeLaIluminacion", &Iluminacion::validador_controlDeLaIluminacion)
            .validador("superficieConControlIluminacion",
                       &Iluminacion::validador_superficieConControlIluminacion)
            .validador("actividad", &Iluminacion::validador_actividad)
            .registrar();
    return c;
}

// Adds the typed wattage to the fields inherited from Iluminacion. The lower limit is a plain min,
// so an installed power of 0 W is accepted, while the illuminance in the parent has to be above 0.
modelo::Clase& IluminacionConocida::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<IluminacionConocida>(
                                  "IluminacionConocida", {&Iluminacion::claseModelo()})
                                  .campos({
                                      modelo::FloatField("potenciaInstalada")
                                          .required(true)
                                          .min(0.0)
                                          .verbose_name("Potencia instalada [W]"),
                                  })
                                  .registrar();
    return c;
}

// Holds a lamp type where the known kind holds a wattage. The power is worked out from the lamp's
// pair in the lamp table together with the inherited illuminance and lit area, so there is no
// power field to keep in step with them.
modelo::Clase& IluminacionEstimada::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<IluminacionEstimada>(
                                  "IluminacionEstimada", {&Iluminacion::claseModelo()})
                                  .campos({
                                      modelo::ChoiceField("tipoLampara")
                                          .required(true)
                                          .verbose_name("Tipo de lámpara")
                                          .choices(choicesListaHost("listaTipoEquipo")),
                                  })
                                  .registrar();
    return c;
}

// The recovery efficiency is optional in the declaration because it matters only with a heat
// recovery unit. Its validator ties the check to tieneRecuperadorDeCalor. The value is a
// percentage from 0 to 100, so three quarters is stored as 75 and not as 0.75.
modelo::Clase& AirePrimario::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<AirePrimario>("AirePrimario", {&Instalacion::claseModelo()})
            .campos({
                modelo::FloatField("caudal").required(false).min(0.0).verbose_name(
                    "Caudal ventilación (m3/h)"),
                modelo::BooleanField("tieneRecuperadorDeCalor")
                    .required(true)
                    .verbose_name("Tiene recuperador de calor")
                    .default_(false),
                modelo::FloatField("rendEstRecuperador")
                    .required(false)
                    .min(0.0)
                    .max(100.0)
                    .verbose_name("Rendimiento estacional Recuperador (%)"),
            })
            .validador("rendEstRecuperador", &AirePrimario::validador_rendEstRecuperador)
            .registrar();
    return c;
}

// The numeric fields default to 0.0, and the rest of the class treats 0 and blank alike as "not
// supplied": the renewable and generation flags are derived from non-zero values and have no
// fields of their own. The fuel has no default, and the export tells a fuel of none from a chosen
// one. It is optional here since the need for it depends on energiaConsumida, which its validator
// looks at.
modelo::Clase& ContribucionEnergetica::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<ContribucionEnergetica>("ContribucionEnergetica",
                                                    {&Instalacion::claseModelo()})
            .campos({
                modelo::FloatField("porcACS")
                    .verbose_name("Porcentaje renovable de ACS [%]")
                    .required(false)
                    .min(0.0)
                    .default_(0.0),
                modelo::FloatField("porcCal")
                    .verbose_name("Porcentaje renovable de calefacción [%]")
                    .required(false)
                    .min(0.0)
                    .default_(0.0),
                modelo::FloatField("porcRef")
                    .verbose_name("Porcentaje renovable de refrigeración [%]")
                    .required(false)
                    .min(0.0)
                    .default_(0.0),
                modelo::FloatField("energiaGenerada")
                    .verbose_name("Energía eléctrica generada [kWh]")
                    .required(false)
                    .min(0.0)
                    .default_(0.0),
                modelo::FloatField("calorRecuperadoACS")
                    .verbose_name("Calor recuperado para ACS [kWh]")
                    .required(false)
                    .min(0.0)
                    .default_(0.0),
                modelo::FloatField("calorRecuperadoCal")
                    .verbose_name("Calor recuperado para calefacción [kWh]")
                    .required(false)
                    .min(0.0)
                    .default_(0.0),
                modelo::FloatField("frioRecuperado")
                    .verbose_name("Energía recuperada para refrigeración [kWh]")
                    .required(false)
                    .min(0.0)
                    .default_(0.0),
                modelo::FloatField("energiaConsumida")
                    .verbose_name("Energía consumida [kWh]")
                    .required(false)
                    .min(0.0)
                    .default_(0.0),
                modelo::ChoiceField("combustible")
                    .required(false)
                    .verbose_name("Combustible")
                    .choices(choicesListaHost("listadoCombustibles")),
            })
            .validador("combustible", &ContribucionEnergetica::validador_combustible)
            .registrar();
    return c;
}

}  // namespace norv::interfazQiv
