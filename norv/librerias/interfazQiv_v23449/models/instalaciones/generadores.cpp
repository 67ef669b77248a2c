/*
 * Declares the model classes of boilers, heat pumps, Joule-effect heaters and electric boilers:
 * their fields, ranges, choices and validators. Each class is registered on the first call of its
 * claseModelo(), which keeps the result in a local static and returns that same object afterwards.
 * A concrete class calls claseModelo() of its bases while building its own declaration, so the
 * bases are registered first whichever class is asked for first. Family classes such as Caldera or
 * BombaDeCalor carry the shared kind check, and the estimated, known and curve variants combine
 * them with the installation and generation classes. The order of each base list matters, because
 * an earlier base prevails over a later one.
 */
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// Binds a field name to the one conditional check of the estimated heat pump, so six fields can
// share it. The lambda keeps the bare pointer for as long as the class is registered, which the
// string literals passed below allow.
modelo::Validador condicionalBomba(const char* campo) {
    return [campo](modelo::Model& r, const modelo::Kwargs&) {
        // The model is a virtual base, from which static_cast cannot go down, hence dynamic_cast.
        // On a record of another class the reference cast throws std::bad_cast, so this validator
        // belongs to BombaDeCalorEstimada and classes derived from it.
        return dynamic_cast<BombaDeCalorEstimada&>(r).validadorCondicional(campo);
    };
}

// Joule-effect heaters and electric boilers burn nothing but electricity.
modelo::Campo campoCombustibleElectricidad() {
    // The single choice is also the default, so the required field has a value without the caller
    // naming a fuel, and any other fuel falls outside the choices. Each call builds a new field,
    // so the two classes that use it do not share one.
    return modelo::ChoiceField("combustible")
        .required(true)
        .verbose_name("Combustible")
        .default_("Electricidad")
        .choices(opciones({"Electricidad"}));
}

}  // namespace

// Holds what the boiler variants have in common, which is the kind check and no fields. The
// cooling check is a method of this class too, but the two estimated variants attach it
// themselves, so a known boiler does not get it from here.
modelo::Clase& Caldera::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<Caldera>("Caldera")
                                  .validador("tipo", &Caldera::validador_tipo)
                                  .registrar();
    return c;
}

// The name is read from a field this class does not declare, so the concrete class has to bring it
// through its other bases. With the name "Calefacción" the accented letter is dropped and the text
// ends in "Calefaccin".
std::string Caldera::repr() const {
    return soloAscii(nombreClase() + ": " + get("nombre").valor().strEnMensaje());
}

// The bounds of the estimated and curve kinds are those of the host's seasonal
// efficiency, which refuses any figure outside them.
constexpr double kPotenciaMaxima = 1e6;              // kW
// Above 100 on purpose of range: a boiler rated on the lower heating value can exceed 100 % when
// it recovers condensation heat. It limits the combustion efficiency of the estimated boiler and
// the nominal one of the curve boiler.
constexpr double kRendimientoCalderaMaximo = 120.0;  // %
// Heat pumps deliver more heat than the energy they take in. As cop() divides the percentage by
// 100, 2000 % corresponds to a COP of 20.
constexpr double kRendimientoBombaMaximo = 2000.0;   // %

// Power, mean seasonal load and combustion efficiency must be strictly above 0, while the two
// staging fractions may be 0. Their defaults describe a generator working alone: it brings the
// whole power (1.0) and comes in from the start (0.0). Electricity is not among the fuels, since
// electric boilers have their own classes.
modelo::Clase& CalderaEstimada::claseModelo() {
    // The braced base list is evaluated from left to right before the declaration is built, so the
    // three bases are registered by then. The host's list of boiler states is also requested
    // within this initialisation, and later calls do not request it again.
    static modelo::Clase& c =
        modelo::Declaracion<CalderaEstimada>("CalderaEstimada",
                                             {&Caldera::claseModelo(), &Instalacion::claseModelo(),
                                              &EquipoGeneracion::claseModelo()})
            .campos({
                modelo::FloatField("potencia")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .max(kPotenciaMaxima)
                    .verbose_name("Potencia nominal [kW]"),
                modelo::ChoiceField("combustible")
                    .required(true)
                    .verbose_name("Combustible")
                    .choices(opciones({"Gas Natural", "Gasóleo-C", "GLP", "Carbón", "Biocarburante",
                                       "Biomasa/Renovable", "BiomasaDens"})),
                modelo::ChoiceField("estadoCaldera")
                    .required(true)
                    .verbose_name("Estado de la caldera")
                    .choices(choicesListaHost("listadoOpcionesAislamientoCaldera")),
                modelo::FloatField("Bcomb")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .max(1.0)
                    .verbose_name("Carga media estacional"),
                modelo::FloatField("rendCombustion")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .max(kRendimientoCalderaMaximo)
                    .verbose_name("Rendimiento combustión"),
                modelo::FloatField("fraccionPotenciaTotalAportada")
                    .required(true)
                    .min(0.0)
                    .default_(1.0)
                    .verbose_name("Fracción total de la potencia aportada por este generador en un "
                                  "escalonamiento"),
                modelo::FloatField("fraccionPotenciaEntra")
                    .required(true)
                    .min(0.0)
                    .default_(0.0)
                    .verbose_name("Fracción de la potencia total cuando entra este generador en un "
                                  "escalonamiento"),
            })
            .validador("servicioRef", &Caldera::validador_servicioRef)
            .registrar();
    return c;
}

// Adds no field or validator of its own: the kind check comes from Caldera and the rest from the
// constant-efficiency class. A field needed by known boilers alone would be declared here.
modelo::Clase& CalderaConocida::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<CalderaConocida>(
                                  "CalderaConocida", {&Caldera::claseModelo(),
                                                      &EquipoRendimientoConstante::claseModelo()})
                                  .registrar();
    return c;
}

// Describes the boiler by its nominal efficiency and a curve of four coefficients. The
// coefficients are required but have neither default nor range, so a negative or zero one is
// accepted. The load factors are shares between 0 and 1, and both start at 1.0.
modelo::Clase& CalderaEstimadaPorCurva::claseModelo() {
    // The field ranges look at one value at a time, so the order within each pair is left to the
    // validators on the two maxima. With a minimum load factor of 0.5, a maximum of 0.3 lies
    // within 0 to 1 but is refused, because the current minimum is its lower bound.
    static modelo::Clase& c =
        modelo::Declaracion<CalderaEstimadaPorCurva>(
            "CalderaEstimadaPorCurva", {&Caldera::claseModelo(), &Instalacion::claseModelo(),
                                        &EquipoGeneracion::claseModelo()})
            .campos({
                modelo::FloatField("potencia")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .max(kPotenciaMaxima)
                    .verbose_name("Potencia nominal [kW]"),
                modelo::ChoiceField("combustible")
                    .required(true)
                    .verbose_name("Combustible")
                    .choices(opciones({"Gas Natural", "Gasóleo-C", "GLP", "Carbón", "Biocarburante",
                                       "Biomasa/Renovable", "BiomasaDens"})),
                modelo::FloatField("rendNominal")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .max(kRendimientoCalderaMaximo)
                    .verbose_name("Rendimiento nominal a plena carga"),
                modelo::FloatField("factorCargaParcialMinimo")
                    .required(true)
                    .min(0.0)
                    .max(1.0)
                    .default_(1.0)
                    .verbose_name("Factor de carga parcial mínimo"),
                modelo::FloatField("factorCargaParcialMaximo")
                    .required(true)
                    .min(0.0)
                    .max(1.0)
                    .default_(1.0)
                    .verbose_name("Factor de carga parcial máximo"),
                modelo::FloatField("c1").required(true).verbose_name("Coeficiente curva 1"),
                modelo::FloatField("c2").required(true).verbose_name("Coeficiente curva 2"),
                modelo::FloatField("c3").required(true).verbose_name("Coeficiente curva 3"),
                modelo::FloatField("c4").required(true).verbose_name("Coeficiente curva 4"),
                modelo::FloatField("temperaturaMinimaImpulsionAgua")
                    .required(true)
                    .default_(50.0)
                    .verbose_name("Temperatura mínima de impulsión del agua"),
                modelo::FloatField("temperaturaMaximaImpulsionAgua")
                    .required(true)
                    .default_(85.0)
                    .verbose_name("Temperatura máxima de impulsión del agua"),
                modelo::FloatField("temperaturaSalidaAgua")
                    .required(true)
                    .default_(50.0)
                    .verbose_name("Temperatura salida del agua"),
            })
            .validador("factorCargaParcialMaximo",
                       &CalderaEstimadaPorCurva::validador_factorCargaParcialMaximo)
            .validador("temperaturaMaximaImpulsionAgua",
                       &CalderaEstimadaPorCurva::validador_temperaturaMaximaImpulsionAgua)
            .validador("servicioRef", &Caldera::validador_servicioRef)
            .registrar();
    return c;
}

// Common part of the heat pumps. Its fuels are those of the estimated boilers plus electricity,
// which is the default. Fuel and kind check are declared here once for the three variants, so a
// change reaches all of them.
modelo::Clase& BombaDeCalor::claseModelo() {
    // The check on servicioRef looks at the combination of services rather than at that one value.
    // Hot water with cooling is refused, for instance, while adding heating to the two makes the
    // combination acceptable.
    static modelo::Clase& c =
        modelo::Declaracion<BombaDeCalor>("BombaDeCalor")
            .campos({
                modelo::ChoiceField("combustible")
                    .required(true)
                    .verbose_name("Combustible")
                    .default_("Electricidad")
                    .choices(opciones({"Gas Natural", "Gasóleo-C", "Electricidad", "GLP", "Carbón",
                                       "Biocarburante", "Biomasa/Renovable", "BiomasaDens"})),
            })
            .validador("tipo", &BombaDeCalor::validador_tipo)
            .validador("servicioRef", &BombaDeCalor::validador_servicios)
            .registrar();
    return c;
}

// The efficiencies, power fractions and pump type are not required at field level, because whether
// each is needed depends on other values of the record. The conditional validators decide that: a
// pump that covers heating alone needs rendNominalCal and may leave rendNominalACS and
// rendNominalRef empty.
modelo::Clase& BombaDeCalorEstimada::claseModelo() {
    // Each conditional validator is registered under the same name it receives as argument, and
    // the two must agree, or the check of one field would run for another. The pump types must
    // keep the wording of kTiposBombaDeCalor, since the host row stores a position in that list
    // instead of the text.
    static modelo::Clase& c =
        modelo::Declaracion<BombaDeCalorEstimada>(
            "BombaDeCalorEstimada", {&BombaDeCalor::claseModelo(), &Instalacion::claseModelo(),
                                     &EquipoGeneracion::claseModelo()})
            .campos({
                modelo::FloatField("rendNominalACS")
                    .required(false)
                    .minNoPuedeSerIgual(0.0)
                    .max(kRendimientoBombaMaximo)
                    .verbose_name("Rendimiento nominal en ACS (%)"),
                modelo::FloatField("rendNominalCal")
                    .required(false)
                    .minNoPuedeSerIgual(0.0)
                    .max(kRendimientoBombaMaximo)
                    .verbose_name("Rendimiento nominal en calefacción (%)"),
                modelo::FloatField("rendNominalRef")
                    .required(false)
                    .minNoPuedeSerIgual(0.0)
                    .max(kRendimientoBombaMaximo)
                    .verbose_name("Rendimiento nominal en refrigeración (%)"),
                modelo::ChoiceField("antiguedad")
                    .required(true)
                    .choices(opciones({"Menos de 5 años", "Entre 5 y 10 años", "Más de 10 años"}))
                    .verbose_name("Antiguedad de la bomba de calor"),
                modelo::BooleanField("existenVariosGeneradores")
                    .required(true)
                    .verbose_name("¿Existen varios generadores?")
                    .default_(false),
                modelo::FloatField("fraccionPotenciaAportada")
                    .required(false)
                    .min(0.0)
                    .max(1.0)
                    .verbose_name("Fracción de la potencia aportada"),
                modelo::FloatField("fraccionPotenciaEntra")
                    .required(false)
                    .min(0.0)
                    .max(1.0)
                    .verbose_name("Fracción de la potencia de entrada"),
                modelo::ChoiceField("tipoBombaDeCalor")
                    .required(false)
                    .choices(opciones({"Aire-Aire", "Aire-Agua", "Agua-Aire", "Agua-Agua"}))
                    .default_("Aire-Aire")
                    .verbose_name("tipoBombaDeCalor - solo en refrigeracion"),
            })
            .validador("rendNominalACS", condicionalBomba("rendNominalACS"))
            .validador("rendNominalCal", condicionalBomba("rendNominalCal"))
            .validador("rendNominalRef", condicionalBomba("rendNominalRef"))
            .validador("fraccionPotenciaAportada", condicionalBomba("fraccionPotenciaAportada"))
            .validador("fraccionPotenciaEntra", condicionalBomba("fraccionPotenciaEntra"))
            .validador("tipoBombaDeCalor", condicionalBomba("tipoBombaDeCalor"))
            .registrar();
    return c;
}

// Adds nothing of its own. BombaDeCalor stands before the constant-efficiency class so that its
// fuel field, with electricity as default, and its kind check are the ones that hold.
modelo::Clase& BombaDeCalorConocida::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<BombaDeCalorConocida>(
            "BombaDeCalorConocida",
            {&BombaDeCalor::claseModelo(), &EquipoRendimientoConstante::claseModelo()})
            .registrar();
    return c;
}

// Unlike the estimated pump, this one has a single nominal efficiency, with no separate figure per
// service. The one temperature field changes meaning with the service: storage temperature for hot
// water, indoor air for heating, indoor wet bulb for cooling. The ten coefficients, a0 to a3 and
// b0 to b5, are all required and have no range, so any sign is accepted.
modelo::Clase& BombaDeCalorEstimadaPorCurva::claseModelo() {
    // The pump type has its own member validator here. The helper condicionalBomba would not do,
    // since it casts to BombaDeCalorEstimada, which this class does not derive from, and the cast
    // would throw. The type also has no default, unlike in the estimated pump. The load-factor
    // check hangs on the maximum and reads the minimum from the record.
    static modelo::Clase& c =
        modelo::Declaracion<BombaDeCalorEstimadaPorCurva>(
            "BombaDeCalorEstimadaPorCurva",
            {&BombaDeCalor::claseModelo(), &Instalacion::claseModelo(),
             &EquipoGeneracion::claseModelo()})
            .campos({
                // The host's seasonal efficiency needs the power.
                modelo::FloatField("potencia")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .max(kPotenciaMaxima)
                    .verbose_name("Potencia Nominal"),
                modelo::FloatField("rendNominal")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .max(kRendimientoBombaMaximo)
                    .verbose_name("Rendimiento nominal a plena carga"),
                modelo::FloatField("temperatura")
                    .required(true)
                    .min(-50.0)
                    .max(60.0)
                    .default_(20.0)
                    .verbose_name("ACS - Temperatura acumulacion / Cal - Temperatura ambiente "
                                  "interior / Ref - Temperatura húmeda interior"),
                modelo::FloatField("factorCargaParcialMinimo")
                    .required(true)
                    .min(0.0)
                    .max(1.0)
                    .default_(1.0)
                    .verbose_name("Factor de carga parcial mínimo"),
                modelo::FloatField("factorCargaParcialMaximo")
                    .required(true)
                    .min(0.0)
                    .max(1.0)
                    .default_(1.0)
                    .verbose_name("Factor de carga parcial máximo"),
                modelo::FloatField("a0").required(true).verbose_name("Coeficiente curva a0"),
                modelo::FloatField("a1").required(true).verbose_name("Coeficiente curva a1"),
                modelo::FloatField("a2").required(true).verbose_name("Coeficiente curva a2"),
                modelo::FloatField("a3").required(true).verbose_name("Coeficiente curva a3"),
                modelo::FloatField("b0").required(true).verbose_name("Coeficiente curva b0"),
                modelo::FloatField("b1").required(true).verbose_name("Coeficiente curva b1"),
                modelo::FloatField("b2").required(true).verbose_name("Coeficiente curva b2"),
                modelo::FloatField("b3").required(true).verbose_name("Coeficiente curva b3"),
                modelo::FloatField("b4").required(true).verbose_name("Coeficiente curva b4"),
                modelo::FloatField("b5").required(true).verbose_name("Coeficiente curva b5"),
                modelo::ChoiceField("tipoBombaDeCalor")
                    .required(false)
                    .choices(opciones({"Aire-Aire", "Aire-Agua", "Agua-Aire", "Agua-Agua"}))
                    .verbose_name("tipoBombaDeCalor - solo en refrigeracion"),
            })
            .validador("tipoBombaDeCalor",
                       &BombaDeCalorEstimadaPorCurva::validador_tipoBombaDeCalor)
            .validador("factorCargaParcialMaximo",
                       &BombaDeCalorEstimadaPorCurva::validador_factorCargaParcialMaximo)
            .registrar();
    return c;
}

// Common part of the heaters: electricity as the one fuel, and a check that accepts a single kind.
// The electric boilers inherit this check as well, which is why the order of their bases matters.
modelo::Clase& EfectoJoule::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<EfectoJoule>("EfectoJoule")
                                  .campos({campoCombustibleElectricidad()})
                                  .validador("tipo", &EfectoJoule::validador_tipo)
                                  .registrar();
    return c;
}

// The ceiling is 100 % because a resistance cannot give more heat than the electricity it
// consumes: 100 is accepted, 100.5 and 0 are not. The field is optional by itself, and its
// validator asks for it once a service is covered and refuses cooling.
modelo::Clase& EfectoJouleEstimada::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<EfectoJouleEstimada>(
            "EfectoJouleEstimada", {&EfectoJoule::claseModelo(), &Instalacion::claseModelo(),
                                    &EquipoGeneracion::claseModelo()})
            .campos({
                modelo::FloatField("rendNominal")
                    .required(false)
                    .minNoPuedeSerIgual(0.0)
                    .max(100.0)
                    .verbose_name("Rendimiento nominal (%)"),
            })
            .validador("rendNominal", &EfectoJouleEstimada::validador_rendNominal)
            .registrar();
    return c;
}

// Adds no fields: fuel and kind check come from EfectoJoule, and the known efficiencies from the
// constant-efficiency class. The known electric boiler builds on this declaration, so a field
// added here reaches it too.
modelo::Clase& EfectoJouleConocida::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<EfectoJouleConocida>(
            "EfectoJouleConocida",
            {&EfectoJoule::claseModelo(), &EquipoRendimientoConstante::claseModelo()})
            .registrar();
    return c;
}

// Repeats the electric fuel of EfectoJoule but checks the kind against the boiler kinds, because
// an electric boiler is not of the kind "Efecto Joule".
modelo::Clase& CalderaElectrica::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<CalderaElectrica>("CalderaElectrica")
                                  .campos({campoCombustibleElectricidad()})
                                  .validador("tipo", &CalderaElectrica::validador_tipo)
                                  .registrar();
    return c;
}

// An electric boiler reuses the fields and calculation of the estimated heater, including the 100
// % ceiling. CalderaElectrica must stay first: both bases bring a check on tipo, and with the
// heater's in front every boiler kind would be refused.
modelo::Clase& CalderaElectricaEstimada::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<CalderaElectricaEstimada>(
                                  "CalderaElectricaEstimada", {&CalderaElectrica::claseModelo(),
                                                               &EfectoJouleEstimada::claseModelo()})
                                  .registrar();
    return c;
}

// Follows the same rule as the estimated electric boiler, with the boiler class ahead of the
// heater. The base list mirrors the C++ bases in their order, EquipoGeneracion included, so a
// change to one has to be made in the other.
modelo::Clase& CalderaElectricaConocida::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<CalderaElectricaConocida>(
                                  "CalderaElectricaConocida", {&CalderaElectrica::claseModelo(),
                                                               &EfectoJouleConocida::claseModelo(),
                                                               &EquipoGeneracion::claseModelo()})
                                  .registrar();
    return c;
}

}  // namespace norv::interfazQiv
