/*
 * Declares the model classes for the electrical equipment of large tertiary installations: fans,
 * pumps and cooling towers. Two branches grow from one common root: the family, which fixes the
 * kinds and services on offer, and the way of definition, which brings the figures, either a known
 * consumption or an estimate that can be refined by load steps or by a curve. Each concrete class
 * joins one of each. A claseModelo builds its class at its first call and returns the same object
 * afterwards; since it asks its bases for theirs while building, a base is registered before the
 * classes that derive from it.
 */
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// The kind and the covered service of a family, chosen from two host lists.
std::vector<modelo::Campo> camposTipoServicio(std::string_view listaTipos,
                                              std::string_view listaServicios) {
    // The fields carry the same names as those of EquipoElectricoGranTerciario, where the choice
    // lists are empty, so a family that uses this helper offers real options under the names the
    // rest of the hierarchy already knows. Both are required, which is why the cooling towers,
    // whose service is optional, declare their own pair.
    return {
        modelo::ChoiceField("tipo").required(true).verbose_name("Tipo").choices(
            choicesListaHost(listaTipos)),
        modelo::ChoiceField("servicio")
            .required(true)
            .verbose_name("Servicio cubierto")
            .choices(choicesListaHost(listaServicios)),
    };
}

// The one kind an estimated mode of a family allows.
modelo::Campo campoTipoUnico(std::string rotulo, std::string_view tipo) {
    // Redeclares "tipo" with a single option and leaves "servicio" to the family. The option must
    // be spelled as the rest of the program expects it, since the text itself is the value chosen.
    return modelo::ChoiceField("tipo")
        .required(true)
        .verbose_name(std::move(rotulo))
        .choices(opciones({tipo}));
}

}  // namespace

// Root of the hierarchy. Its two choice fields are required but have no options, so they only fix
// the names and the obligation; the families below supply the lists. The check of "tipo" is
// attached here, at the root, and not repeated in the families.
modelo::Clase& EquipoElectricoGranTerciario::claseModelo() {
    // A function-local static is initialised once, even with several threads calling, and if the
    // initialiser throws, the next call tries again. The chain of bases must stay free of cycles:
    // a class that reached its own claseModelo while being built would re-enter this
    // initialisation, which is undefined behaviour.
    static modelo::Clase& c =
        modelo::Declaracion<EquipoElectricoGranTerciario>("EquipoElectricoGranTerciario",
                                                          {&Instalacion::claseModelo()})
            .campos({
                modelo::ChoiceField("tipo").required(true).verbose_name("Tipo").choices(
                    opciones({})),
                modelo::ChoiceField("servicio")
                    .required(true)
                    .verbose_name("Servicio cubierto")
                    .choices(opciones({})),
            })
            .validador("tipo", &EquipoElectricoGranTerciario::validador_tipo)
            .registrar();
    return c;
}

// The known way needs one figure only, the consumption in kWh, with 0 as its lower limit. None of
// the estimate's hours or power fields exist here.
modelo::Clase& EquipoElectricoGranTerciarioConocido::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<EquipoElectricoGranTerciarioConocido>(
            "EquipoElectricoGranTerciarioConocido", {&EquipoElectricoGranTerciario::claseModelo()})
            .campos({
                modelo::FloatField("consumo").required(true).min(0.0).verbose_name("Consumo [kWh]"),
            })
            .registrar();
    return c;
}

// The estimate rests on the power and the hours with demand, both required. Hours are limited to
// 8760, that is 24 × 365, so the 8784 hours of a leap year would be over the limit. The season's
// length and the fraction of power without demand are optional as fields; their link with the
// other values is left to the validators attached at the end, because a field's own limits cannot
// look at another field.
modelo::Clase& EquipoElectricoGranTerciarioEstimado::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<EquipoElectricoGranTerciarioEstimado>(
            "EquipoElectricoGranTerciarioEstimado", {&EquipoElectricoGranTerciario::claseModelo()})
            .campos({
                modelo::FloatField("potencia")
                    .required(true)
                    .min(0.0)
                    .verbose_name("Potencia (kW)"),
                modelo::FloatField("numeroHorasHayDemanda")
                    .required(true)
                    .min(0.0)
                    .max(8760.0)
                    .verbose_name("Número de horas en las que hay demanda"),
                modelo::BooleanField("funcionaCuandoNoHayDemanda")
                    .required(true)
                    .verbose_name("¿Funciona cuando no hay demanda?")
                    .default_(false),
                modelo::FloatField("numeroHorasTemporada")
                    .required(false)
                    .min(0.0)
                    .max(8760.0)
                    .verbose_name("Duración de la temporada (horas)"),
                modelo::FloatField("fraccionPotenciaNoHayDemanda")
                    .required(false)
                    .min(0.0)
                    .max(1.0)
                    .verbose_name("Fracción de potencia cuando no hay demanda"),
            })
            .validador("numeroHorasTemporada",
                       &EquipoElectricoGranTerciarioEstimado::validador_numeroHorasTemporada)
            .validador(
                "fraccionPotenciaNoHayDemanda",
                &EquipoElectricoGranTerciarioEstimado::validador_fraccionPotenciaNoHayDemanda)
            .registrar();
    return c;
}

// A lambda is used because the validators are added in a loop, which does not fit in one chained
// expression. Its return type has to be spelled out: a deduced one would drop the reference, and
// the static could not bind to the resulting temporary.
modelo::Clase& EquipoElectricoGranTerciarioEstimadoPorEscalones::claseModelo() {
    static modelo::Clase& c = [&]() -> modelo::Clase& {
        auto d = modelo::Declaracion<EquipoElectricoGranTerciarioEstimadoPorEscalones>(
            "EquipoElectricoGranTerciarioEstimadoPorEscalones",
            {&EquipoElectricoGranTerciarioEstimado::claseModelo()});
        // One required fraction between 0 and 1 for each load step, from 10% to 100% in tens. The
        // validators below are attached by name through kCamposEscalones, so renaming a field here
        // means changing that table too.
        d.campos({
            modelo::FloatField("fraccionPotenciaEscalon10Porc")
                .required(true)
                .min(0.0)
                .max(1.0)
                .verbose_name("Fracción de potencia del escalón al 10%"),
            modelo::FloatField("fraccionPotenciaEscalon20Porc")
                .required(true)
                .min(0.0)
                .max(1.0)
                .verbose_name("Fracción de potencia del escalón al 20%"),
            modelo::FloatField("fraccionPotenciaEscalon30Porc")
                .required(true)
                .min(0.0)
                .max(1.0)
                .verbose_name("Fracción de potencia del escalón al 30%"),
            modelo::FloatField("fraccionPotenciaEscalon40Porc")
                .required(true)
                .min(0.0)
                .max(1.0)
                .verbose_name("Fracción de potencia del escalón al 40%"),
            modelo::FloatField("fraccionPotenciaEscalon50Porc")
                .required(true)
                .min(0.0)
                .max(1.0)
                .verbose_name("Fracción de potencia del escalón al 50%"),
            modelo::FloatField("fraccionPotenciaEscalon60Porc")
                .required(true)
                .min(0.0)
                .max(1.0)
                .verbose_name("Fracción de potencia del escalón al 60%"),
            modelo::FloatField("fraccionPotenciaEscalon70Porc")
                .required(true)
                .min(0.0)
                .max(1.0)
                .verbose_name("Fracción de potencia del escalón al 70%"),
            modelo::FloatField("fraccionPotenciaEscalon80Porc")
                .required(true)
                .min(0.0)
                .max(1.0)
                .verbose_name("Fracción de potencia del escalón al 80%"),
            modelo::FloatField("fraccionPotenciaEscalon90Porc")
                .required(true)
                .min(0.0)
                .max(1.0)
                .verbose_name("Fracción de potencia del escalón al 90%"),
            modelo::FloatField("fraccionPotenciaEscalon100Porc")
                .required(true)
                .min(0.0)
                .max(1.0)
                .verbose_name("Fracción de potencia del escalón al 100%"),
        });
        // Runs over indexes 1 to 9, so nine of the ten steps get a validator, each built with its
        // own index, and the entry at index 0 gets none. The loop must come before registrar,
        // which closes the declaration.
        for (int paso = 1; paso < 10; ++paso)
            d.validador(kCamposEscalones[paso], validadorEscalonGranTerciario(paso));
        return d.registrar();
    }();
    return c;
}

// The four coefficients are required but have no limits, so negative values and zero are accepted,
// unlike the fractions of the steps.
modelo::Clase& EquipoElectricoGranTerciarioEstimadoPorCurva::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<EquipoElectricoGranTerciarioEstimadoPorCurva>(
            "EquipoElectricoGranTerciarioEstimadoPorCurva",
            {&EquipoElectricoGranTerciarioEstimado::claseModelo()})
            .campos({
                modelo::FloatField("c1").required(true).verbose_name("Coeficiente curva 1"),
                modelo::FloatField("c2").required(true).verbose_name("Coeficiente curva 2"),
                modelo::FloatField("c3").required(true).verbose_name("Coeficiente curva 3"),
                modelo::FloatField("c4").required(true).verbose_name("Coeficiente curva 4"),
            })
            .registrar();
    return c;
}

// Replaces the root's empty lists with the host's lists for fans. The estimated classes narrow the
// kind further, while the known one keeps the whole list.
modelo::Clase& Ventilador::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<Ventilador>(
                                  "Ventilador", {&EquipoElectricoGranTerciario::claseModelo()})
                                  .campos(camposTipoServicio("listadoOpcionesVentiladores",
                                                             "listadoOpcionesServicioVentiladores"))
                                  .registrar();
    return c;
}

// Adds no field of its own: kind and service come from the fan side, the consumption from the
// other base. Both bases share the same root, and the family is listed first, an order that every
// class joining the two branches follows.
modelo::Clase& VentiladorConocido::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<VentiladorConocido>(
            "VentiladorConocido",
            {&Ventilador::claseModelo(), &EquipoElectricoGranTerciarioConocido::claseModelo()})
            .registrar();
    return c;
}

// Of all the fan kinds only constant flow can be estimated from power and hours alone; the other
// estimated classes derive from this one and replace that option.
modelo::Clase& VentiladorEstimado::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<VentiladorEstimado>(
            "VentiladorEstimado",
            {&Ventilador::claseModelo(), &EquipoElectricoGranTerciarioEstimado::claseModelo()})
            .campos({campoTipoUnico("Tipo de ventilador", "Ventilador de caudal constante")})
            .registrar();
    return c;
}

// The kind has to be declared again, because VentiladorEstimado allows constant flow only and a
// fan of several speeds would have no valid option.
modelo::Clase& VentiladorEstimadoPorEscalones::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<VentiladorEstimadoPorEscalones>(
            "VentiladorEstimadoPorEscalones",
            {&VentiladorEstimado::claseModelo(),
             &EquipoElectricoGranTerciarioEstimadoPorEscalones::claseModelo()})
            .campos({campoTipoUnico("Tipo de ventilador", "Ventilador de varias velocidades")})
            .registrar();
    return c;
}

// Offers the same single kind as the step version, so the text of "tipo" does not tell the two
// apart; the class does, and with it the presence of c1 to c4 or of the step fractions.
modelo::Clase& VentiladorEstimadoPorCurva::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<VentiladorEstimadoPorCurva>(
            "VentiladorEstimadoPorCurva",
            {&VentiladorEstimado::claseModelo(),
             &EquipoElectricoGranTerciarioEstimadoPorCurva::claseModelo()})
            .campos({campoTipoUnico("Tipo de ventilador", "Ventilador de varias velocidades")})
            .registrar();
    return c;
}

// Same arrangement as the fans, with the host's lists for pumps.
modelo::Clase& Bomba::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Bomba>("Bomba", {&EquipoElectricoGranTerciario::claseModelo()})
            .campos(camposTipoServicio("listadoOpcionesBombas", "listadoOpcionesServicioBombas"))
            .registrar();
    return c;
}

modelo::Clase& BombaConocida::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<BombaConocida>(
            "BombaConocida",
            {&Bomba::claseModelo(), &EquipoElectricoGranTerciarioConocido::claseModelo()})
            .registrar();
    return c;
}

// The constant-flow pump, base of the two variable ones below, which therefore also ask for power
// and hours.
modelo::Clase& BombaEstimada::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<BombaEstimada>(
            "BombaEstimada",
            {&Bomba::claseModelo(), &EquipoElectricoGranTerciarioEstimado::claseModelo()})
            .campos({campoTipoUnico("Tipo de la bomba", "Bomba de caudal constante")})
            .registrar();
    return c;
}

modelo::Clase& BombaEstimadaPorEscalones::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<BombaEstimadaPorEscalones>(
            "BombaEstimadaPorEscalones",
            {&BombaEstimada::claseModelo(),
             &EquipoElectricoGranTerciarioEstimadoPorEscalones::claseModelo()})
            .campos({campoTipoUnico("Tipo de bomba", "Bomba de varias velocidades")})
            .registrar();
    return c;
}

// Inherits the power and hours through both of its bases, which meet in
// EquipoElectricoGranTerciarioEstimado; only the coefficients come from the curve side alone.
modelo::Clase& BombaEstimadaPorCurva::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<BombaEstimadaPorCurva>(
            "BombaEstimadaPorCurva", {&BombaEstimada::claseModelo(),
                                      &EquipoElectricoGranTerciarioEstimadoPorCurva::claseModelo()})
            .campos({campoTipoUnico("Tipo de bomba", "Bomba de varias velocidades")})
            .registrar();
    return c;
}

// A tower has no service to choose: the field stays because the root declares it, but it is made
// optional and keeps an empty list. If it were required, as in the root, no value could satisfy
// it.
modelo::Clase& TorreRefrigeracion::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<TorreRefrigeracion>("TorreRefrigeracion",
                                                {&EquipoElectricoGranTerciario::claseModelo()})
            .campos({
                modelo::ChoiceField("tipo").required(true).verbose_name("Tipo").choices(
                    choicesListaHost("listadoOpcionesTorreDeRefrigeracion")),
                modelo::ChoiceField("servicio")
                    .required(false)
                    .verbose_name("Servicio cubierto")
                    .choices(opciones({})),
            })
            .registrar();
    return c;
}

modelo::Clase& TorreRefrigeracionConocida::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<TorreRefrigeracionConocida>(
            "TorreRefrigeracionConocida", {&TorreRefrigeracion::claseModelo(),
                                           &EquipoElectricoGranTerciarioConocido::claseModelo()})
            .registrar();
    return c;
}

// Besides the single-speed kind, it attaches one more validator, to a field declared in
// EquipoElectricoGranTerciarioEstimado. Fans and pumps have no such check, so a change to the rule
// on working without demand for towers belongs here and not in the shared base.
modelo::Clase& TorreRefrigeracionEstimada::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<TorreRefrigeracionEstimada>(
            "TorreRefrigeracionEstimada", {&TorreRefrigeracion::claseModelo(),
                                           &EquipoElectricoGranTerciarioEstimado::claseModelo()})
            .campos({campoTipoUnico("Tipo de la torre de refrigeración",
                                    "Torre de refrigeración: 1 velocidad")})
            .validador("funcionaCuandoNoHayDemanda",
                       &TorreRefrigeracionEstimada::validador_funcionaCuandoNoHayDemanda)
            .registrar();
    return c;
}

// Replaces the single-speed option with variable speed, and takes the ten fractions from the step
// side.
modelo::Clase& TorreRefrigeracionEstimadaPorEscalones::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<TorreRefrigeracionEstimadaPorEscalones>(
            "TorreRefrigeracionEstimadaPorEscalones",
            {&TorreRefrigeracionEstimada::claseModelo(),
             &EquipoElectricoGranTerciarioEstimadoPorEscalones::claseModelo()})
            .campos({campoTipoUnico("Tipo de torre de Refrigeración",
                                    "Torre de refrigeración: velocidad variable")})
            .registrar();
    return c;
}

// The curve counterpart, with the same kind text as the step version; a change to that text has to
// be made in both.
modelo::Clase& TorreRefrigeracionEstimadaPorCurva::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<TorreRefrigeracionEstimadaPorCurva>(
            "TorreRefrigeracionEstimadaPorCurva",
            {&TorreRefrigeracionEstimada::claseModelo(),
             &EquipoElectricoGranTerciarioEstimadoPorCurva::claseModelo()})
            .campos({campoTipoUnico("Tipo de torre de refrigeración",
                                    "Torre de refrigeración: velocidad variable")})
            .registrar();
    return c;
}

}  // namespace norv::interfazQiv
