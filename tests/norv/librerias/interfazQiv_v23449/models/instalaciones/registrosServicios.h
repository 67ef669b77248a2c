// One record of every installation kind, made by keyword with values that pass
// their checks, for the tests that walk every kind (the host row's writers
// against the checks, the host road's round trip). The project they hang on is
// a large tertiary one with a zone "Planta 1".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/curvaBombaDeCalor.h"

namespace norv::interfazQiv::prueba {

// Offers a table of named factories, each of which builds one sample installation on the project
// it is given. The factories go through layered helpers: calefaccion() and auxiliar() fill in what
// their group shares and pass on to con(), which adds project, name and zone and creates the
// record. Each layer adds a value only where the key is missing, so what the table entry states
// wins over any default. Tanks, load steps and some generator types are set after creation, on the
// finished record. Each call makes a new record, so tests can change theirs freely.
struct TipoServicio {
    const char* nombre;
    std::function<std::shared_ptr<Instalacion>(const std::shared_ptr<Proyecto>&)> crear;
};

namespace detalle {

// A keyword value unless one is given already.
inline void siFalta(modelo::Valores& kw, const char* clave, modelo::Dato valor) {
    // A key already present is kept whatever its value, even an empty one, so a caller can block a
    // default by giving the key itself.
    for (const auto& [k, v] : kw)
        if (k == clave) return;
    kw.emplace_back(clave, std::move(valor));
}

// kw is taken by value, so the defaults go into this call's own list. The zone is given by its
// name, not as a record.
template <class T>
std::shared_ptr<Instalacion> con(const std::shared_ptr<Proyecto>& p, const char* nombre,
                                 modelo::Valores kw) {
    siFalta(kw, "proyecto", p);
    siFalta(kw, "nombre", nombre);
    siFalta(kw, "zona", "Planta 1");
    return crearInstalacion<T>(kw);
}

// Kinds whose keyword chain fixes their generator type take theirs afterwards.
inline std::shared_ptr<Instalacion> conTipo(std::shared_ptr<Instalacion> g, const char* tipo) {
    // Changes the record in place and returns the same pointer, so the call can wrap a factory's
    // return value.
    g->set("tipo", tipo);
    return g;
}

// A generator covering heating over 200 m².
template <class T>
std::shared_ptr<Instalacion> calefaccion(const std::shared_ptr<Proyecto>& p, const char* nombre,
                                         modelo::Valores kw) {
    // The flag and the area go together: a boiler that serves heating with an empty supCal is
    // rejected by its checks.
    siFalta(kw, "servicioCal", true);
    siFalta(kw, "supCal", 200.0);
    return con<T>(p, nombre, std::move(kw));
}

// The tank points to the generator, not the other way round, so nothing is returned and g has to
// exist first.
inline void conDeposito(const std::shared_ptr<Instalacion>& g) {
    auto d = modelo::crear<DepositoAcumulacionEstimado>();
    d->set("volumen", 0.5);
    d->set("multiplicador", 1.0);
    d->set("espesorAislamiento", 0.05);
    d->set("tipoAislamiento", "Lana Mineral");
    d->set("temperaturaAlta", 60.0);
    d->set("temperaturaBaja", 50.0);
    // g arrives as a plain Instalacion. The cast gives null for a kind that is not an
    // EquipoGeneracion, so call this only with generators.
    d->set("equipoGeneracion", std::dynamic_pointer_cast<EquipoGeneracion>(g));
}

// An auxiliary equipment of large tertiary buildings in one of its modes.
template <class T>
std::shared_ptr<Instalacion> auxiliar(const std::shared_ptr<Proyecto>& p, const char* nombre,
                                      const char* tipo, modelo::Valores kw) {
    // Below, find() gives 0 only when the text starts with "Torre". "Torre de refrigeración: 1
    // velocidad" therefore gets no servicio, while "Bomba de caudal constante" gives npos, which
    // is not 0, and gets "Calefacción".
    siFalta(kw, "tipo", tipo);
    // A tower serves cooling without saying so.
    if (std::string(tipo).find("Torre") != 0) siFalta(kw, "servicio", "Calefacción");
    // Known and estimated kinds get the same figures, so the entries in the table only state what
    // sets them apart.
    siFalta(kw, "consumo", 1500.0);
    siFalta(kw, "potencia", 2.0);
    siFalta(kw, "numeroHorasHayDemanda", 1000.0);
    return con<T>(p, nombre, std::move(kw));
}

template <class T>
std::shared_ptr<Instalacion> porEscalones(const std::shared_ptr<Proyecto>& p, const char* nombre,
                                          const char* tipo) {
    auto r = auxiliar<T>(p, nombre, tipo, {});
    // Fills ten fields with rising fractions: i = 0 gives 0.1, i = 4 gives 0.5 and i = 9 gives
    // 1.0. kCamposEscalones must hold at least ten names.
    for (int i = 0; i < 10; ++i) r->set(kCamposEscalones[i], 0.1 * (i + 1));
    return r;
}

template <class T>
std::shared_ptr<Instalacion> porCurva(const std::shared_ptr<Proyecto>& p, const char* nombre,
                                      const char* tipo) {
    // The four coefficients add up to 1.0. They are passed as keywords, unlike the steps above,
    // which are set on the finished record.
    return auxiliar<T>(p, nombre, tipo, {{"c1", 0.1}, {"c2", 0.5}, {"c3", 0.3}, {"c4", 0.1}});
}

}  // namespace detalle

inline const std::vector<TipoServicio>& tiposServicio() {
    using namespace detalle;
    using P = const std::shared_ptr<Proyecto>&;
    // Built on the first call and shared by every later one. Tests look entries up by nombre, so
    // the names must stay unique and match the texts used there.
    static const std::vector<TipoServicio> tipos{
        {"CalderaConocida",
         [](P p) {
             // Two services, each with its area and its efficiency: hot water over the 150 m²
             // given here and heating over the default 200 m². The generator is kept in a variable
             // because the tank needs it before it is returned.
             auto g = calefaccion<CalderaConocida>(p, "Caldera conocida",
                                                   {{"combustible", "Gasóleo-C"},
                                                    {"servicioACS", true},
                                                    {"supACS", 150.0},
                                                    {"rendACSConocido", 88.0},
                                                    {"rendCalConocido", 92.0}});
             conDeposito(g);
             // The type is not among the keywords above; it is set last, on the finished record.
             return conTipo(g, "Caldera Condensación");
         }},
        {"CalderaEstimada",
         [](P p) {
             // Heating only, with the type given as a keyword. FilasServicios empties supCal,
             // zeroes Bcomb or turns on servicioRef in this record, so it must pass its checks as
             // it stands.
             return calefaccion<CalderaEstimada>(
                 p, "Caldera estimada",
                 {{"tipo", "Caldera Estándar"},
                  {"combustible", "Gas Natural"},
                  {"potencia", 40.0},
                  {"estadoCaldera", "Caldera con aislamiento medio"},
                  {"Bcomb", 0.3},
                  {"rendCombustion", 90.0}});
         }},
        {"CalderaEstimadaPorCurva",
         [](P p) {
             // Only c1 is not zero, so setting that one coefficient to 0.0 is enough to leave the
             // curve with nothing. The record still passes its checks then, but its writer fails.
             return calefaccion<CalderaEstimadaPorCurva>(p, "Caldera por curva",
                                                         {{"tipo", "Caldera Baja Temperatura"},
                                                          {"combustible", "Biomasa/Renovable"},
                                                          {"potencia", 40.0},
                                                          {"rendNominal", 92.0},
                                                          {"factorCargaParcialMinimo", 0.2},
                                                          {"factorCargaParcialMaximo", 1.0},
                                                          {"c1", 1.0},
                                                          {"c2", 0.0},
                                                          {"c3", 0.0},
                                                          {"c4", 0.0}});
         }},
        {"CalderaElectricaConocida",
         [](P p) {
             // No combustible is given for the electric boilers, unlike the fuel-fired ones above.
             // The type is set after creation.
             return conTipo(calefaccion<CalderaElectricaConocida>(p, "Caldera eléctrica conocida",
                                                                  {{"rendCalConocido", 99.0}}),
                            "Caldera Estándar");
         }},
        {"CalderaElectricaEstimada",
         [](P p) {
             // Differs from the known electric boiler in giving rendNominal in place of
             // rendCalConocido.
             return conTipo(calefaccion<CalderaElectricaEstimada>(p, "Caldera eléctrica estimada",
                                                                  {{"rendNominal", 98.0}}),
                            "Caldera Estándar");
         }},
        {"EfectoJouleConocida",
         [](P p) {
             // Here the type goes in as a keyword, so conTipo() is not needed.
             return calefaccion<EfectoJouleConocida>(
                 p, "Radiadores conocidos", {{"tipo", "Efecto Joule"}, {"rendCalConocido", 100.0}});
         }},
        {"EfectoJouleEstimada",
         [](P p) {
             // Uses con() and not calefaccion(), which would add heating and its 200 m². This
             // heater serves hot water only, so its flag and area are written out.
             auto g = con<EfectoJouleEstimada>(p, "Termo estimado",
                                               {{"tipo", "Efecto Joule"},
                                                {"servicioACS", true},
                                                {"supACS", 300.0},
                                                {"rendNominal", 95.0}});
             conDeposito(g);
             return g;
         }},
        {"EquipoRendimientoConstante",
         [](P p) {
             // No type is given at all, neither as a keyword nor afterwards.
             return calefaccion<EquipoRendimientoConstante>(
                 p, "Equipo constante", {{"combustible", "GLP"}, {"rendCalConocido", 85.0}});
         }},
        {"BombaDeCalorConocida",
         [](P p) {
             // Heating takes its 200 m² from the default and cooling states the same area itself.
             // The efficiencies are on the scale of the boilers' 92.0, so a heat pump goes well
             // above 100.
             return conTipo(calefaccion<BombaDeCalorConocida>(p, "Bomba de calor conocida",
                                                              {{"servicioRef", true},
                                                               {"supRef", 200.0},
                                                               {"rendCalConocido", 310.0},
                                                               {"rendRefConocido", 280.0}}),
                            "Bomba de Calor - Caudal Ref. Variable");
         }},
        {"BombaDeCalorEstimada",
         [](P p) {
             // Heating only, so just the heating efficiency is given.
             return calefaccion<BombaDeCalorEstimada>(p, "Bomba de calor estimada",
                                                      {{"tipo", "Bomba de Calor"},
                                                       {"antiguedad", "Entre 5 y 10 años"},
                                                       {"rendNominalCal", 300.0}});
         }},
        {"MaquinaFrigorificaEstimada",
         [](P p) {
             // The same class as the entry above, set up as a cooling machine, so nombre is a
             // lookup key and not always the class name. tipoBombaDeCalor is stated because
             // FilasServicios empties it and expects a small tertiary project to reject that.
             return con<BombaDeCalorEstimada>(p, "Enfriadora estimada",
                                              {{"tipo", "Maquina frigorífica"},
                                               {"servicioRef", true},
                                               {"supRef", 250.0},
                                               {"antiguedad", "Más de 10 años"},
                                               {"tipoBombaDeCalor", "Agua-Agua"},
                                               {"rendNominalRef", 280.0}});
         }},
        {"BombaDeCalorEstimadaPorCurva",
         [](P p) {
             // The keywords go through conCurvasPlanas() before con() adds its defaults. The
             // minimum load factor of 0.2 is what makes a maximum of 0.1 invalid in
             // FilasServicios, and an emptied potencia is rejected as well.
             return con<BombaDeCalorEstimadaPorCurva>(
                 p, "Enfriadora por curva",
                 conCurvasPlanas({{"tipo", "Maquina frigorífica"},
                                  {"servicioRef", true},
                                  {"supRef", 250.0},
                                  {"potencia", 50.0},
                                  {"rendNominal", 280.0},
                                  {"temperatura", 19.0},
                                  {"factorCargaParcialMinimo", 0.2},
                                  {"factorCargaParcialMaximo", 1.0},
                                  {"tipoBombaDeCalor", "Aire-Agua"}}));
         }},
        {"ContribucionEnergetica",
         [](P p) {
             // Not a generator: it has no service flags or areas, so it is built with con()
             // directly.
             return con<ContribucionEnergetica>(
                 p, "Solar térmica",
                 {{"porcACS", 40.0}, {"energiaGenerada", 1200.0}, {"combustible", "Electricidad"}});
         }},
        {"IluminacionConocida",
         [](P p) {
             // The 150 m² under control are part of the 400 m² lit, and those fit in the 500 m²
             // zone that FilasServicios creates. A lit area of 0.0 is rejected.
             return con<IluminacionConocida>(p, "Iluminación conocida",
                                             {{"iluminanciaMediaHorizontal", 500.0},
                                              {"controlDeLaIluminacion", true},
                                              {"superficie", 400.0},
                                              {"superficieConControlIluminacion", 150.0},
                                              {"actividad", "Administrativo en general"},
                                              {"potenciaInstalada", 4000.0}});
         }},
        {"IluminacionEstimada",
         [](P p) {
             // Gives the lamp type where the known kind gives the installed power. An illuminance
             // of 0.0 is rejected. This is also the record that must still be written when the
             // boiler by curve fails.
             return con<IluminacionEstimada>(p, "Iluminación estimada",
                                             {{"iluminanciaMediaHorizontal", 300.0},
                                              {"superficie", 100.0},
                                              {"actividad", "Administrativo en general"},
                                              {"tipoLampara", "Fluorescencia compacta"}});
         }},
        {"AirePrimario",
         [](P p) {
             // The recovery efficiency is given together with the flag that says there is a heat
             // recovery unit.
             return con<AirePrimario>(p, "Aire primario",
                                      {{"caudal", 3000.0},
                                       {"tieneRecuperadorDeCalor", true},
                                       {"rendEstRecuperador", 55.0}});
         }},
        {"VentiladorConocido",
         [](P p) {
             // The empty list is enough: service, consumption, power and hours all come from the
             // defaults of auxiliar().
             return auxiliar<VentiladorConocido>(p, "Ventilador conocido",
                                                 "Ventilador de caudal constante", {});
         }},
        {"VentiladorEstimado",
         [](P p) {
             // The season's 3000 hours exceed the 1000 hours with demand filled in by auxiliar(),
             // which leaves 2000 hours for the fraction without demand to apply to.
             return auxiliar<VentiladorEstimado>(p, "Ventilador estimado",
                                                 "Ventilador de caudal constante",
                                                 {{"funcionaCuandoNoHayDemanda", true},
                                                  {"numeroHorasTemporada", 3000.0},
                                                  {"fraccionPotenciaNoHayDemanda", 0.5}});
         }},
        {"VentiladorEstimadoPorEscalones",
         [](P p) {
             // A mode with several speeds, as for the curve below; the constant flow mode is used
             // only by the kinds without steps or curve.
             return porEscalones<VentiladorEstimadoPorEscalones>(
                 p, "Ventilador por escalones", "Ventilador de varias velocidades");
         }},
        {"VentiladorEstimadoPorCurva",
         [](P p) {
             return porCurva<VentiladorEstimadoPorCurva>(p, "Ventilador por curva",
                                                         "Ventilador de varias velocidades");
         }},
        {"BombaConocida",
         [](P p) {
             // The known pump takes a mode with several speeds but no steps or curve, while the
             // estimated one below runs at constant flow.
             return auxiliar<BombaConocida>(p, "Bomba conocida", "Bomba de varias velocidades", {});
         }},
        {"BombaEstimada",
         [](P p) {
             return auxiliar<BombaEstimada>(p, "Bomba estimada", "Bomba de caudal constante", {});
         }},
        {"BombaEstimadaPorEscalones",
         [](P p) {
             return porEscalones<BombaEstimadaPorEscalones>(p, "Bomba por escalones",
                                                            "Bomba de varias velocidades");
         }},
        {"BombaEstimadaPorCurva",
         [](P p) {
             return porCurva<BombaEstimadaPorCurva>(p, "Bomba por curva",
                                                    "Bomba de varias velocidades");
         }},
        {"TorreRefrigeracionConocida",
         [](P p) {
             // The mode starts with "Torre", so this record and the other towers are created
             // without a servicio value.
             return auxiliar<TorreRefrigeracionConocida>(p, "Torre conocida",
                                                         "Torre de refrigeración: 1 velocidad", {});
         }},
        {"TorreRefrigeracionEstimada",
         [](P p) {
             return auxiliar<TorreRefrigeracionEstimada>(p, "Torre estimada",
                                                         "Torre de refrigeración: 1 velocidad", {});
         }},
        {"TorreRefrigeracionEstimadaPorEscalones",
         [](P p) {
             // Steps and curve use the variable speed mode, while the two towers above have one
             // speed.
             return porEscalones<TorreRefrigeracionEstimadaPorEscalones>(
                 p, "Torre por escalones", "Torre de refrigeración: velocidad variable");
         }},
        {"TorreRefrigeracionEstimadaPorCurva",
         [](P p) {
             return porCurva<TorreRefrigeracionEstimadaPorCurva>(
                 p, "Torre por curva", "Torre de refrigeración: velocidad variable");
         }},
    };
    // The reference stays valid for the rest of the program, so callers can loop over it without
    // copying the table.
    return tipos;
}

}  // namespace norv::interfazQiv::prueba
