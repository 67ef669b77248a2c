// Services sheets: solar thermal energy, heat pump in place of a boiler, LED lighting. Their
// justification is the two section headings with nothing under them.
#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/caes/fichas.h"
#include "norv/librerias/interfazQiv_v23449/caes/miscelanea.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/objetoHost.h"

namespace norv::interfazQiv::caes {

using qv4z::redondear;
using qv4z::Valor;

namespace {

std::string sinJustificacion() {
    // The same two headings that the deep renovation sheets fill with consumption; here they close
    // the dictionary of the solar, heat pump and lighting sheets.
    return std::string(kSituacionPartida) + kTrasActuacion;
}

// kWh a year of the contributions that serve hot water alone with renewable heat; the demands
// are read only when one counts.
double energiaSolarTermica(const InstalacionesAuxiliar::Instalaciones& contribuciones,
                           const std::function<std::shared_ptr<qv4z::ObjetoHost>()>& resultados,
                           double superficie) {
    // Percentages are divided by 100 and the demands are per square metre: 60 % of a demand of 30
    // over 100 m² adds 1800 kWh. The three services are summed apart and joined at the end.
    double acs = 0.0, cal = 0.0, ref = 0.0;
    for (const auto& r : contribuciones) {
        auto c = std::dynamic_pointer_cast<ContribucionEnergetica>(r);
        // Records that are not energy contributions, or that fail esSolarTermicaACS, are passed
        // over before the rating is touched.
        if (!c || !c->esSolarTermicaACS()) continue;
        // Asking for the results here and not before the loop matters: resultadosMejorado throws
        // when the set has no rating, and a building without such contributions must still get its
        // 0 without needing one.
        const auto dda = resultados();
        acs += c->getFloat("porcACS") * numeroResultado(*dda, "ddaBrutaACS") / 100.0 * superficie;
        cal += c->getFloat("porcCal") * numeroResultado(*dda, "ddaBrutaCal") / 100.0 * superficie;
        ref += c->getFloat("porcRef") * numeroResultado(*dda, "ddaBrutaRef") / 100.0 * superficie;
    }
    return acs + cal + ref;
}

bool verdadero(const modelo::Model& r, const char* campo) {
    // The presence test comes first because installations of different classes go through here and
    // may lack the service field; a missing field counts as no.
    return r.tiene(campo) && r.get(campo).verdad();
}

// The first installation of the improved project with the triple's name and kind that covers
// the service; nullptr when there is none or it is no heat pump with seasonal values.
std::shared_ptr<modelo::Model> bombaNueva(const Proyecto& mejorado, const Valor& triple,
                                          const char* servicio) {
    // Position 0 of the triple is compared with the name and position 2 with the kind. The fuel in
    // position 1 takes no part in the search. A triple of another size is a data error and not a
    // mere miss.
    if (!triple.esSecuencia() || triple.size() != 3)
        throw ErrorDatosCae("Equipo cambiado sin nombre, combustible y tipo");
    if (!mejorado.tiene("instalaciones")) return nullptr;
    for (const auto& i : mejorado.relacionados("instalaciones")) {
        if (i->getValor("nombre") != triple[0] || !i->tiene("tipo") ||
            i->getValor("tipo") != triple[2] || !verdadero(*i, servicio))
            continue;
        // The first match decides: if it is another kind of equipment the search ends with
        // nullptr, even if a later installation would also match. The class is compared by its
        // exact name, so a new heat pump class has to be added here to be counted.
        const std::string& clase = i->nombreClase();
        if (clase == "BombaDeCalorConocida" || clase == "BombaDeCalorEstimada") return i;
        return nullptr;
    }
    return nullptr;
}

double cop(const std::shared_ptr<modelo::Model>& bomba, bool acs) {
    // The reference cast throws on anything that is not a BombaDeCalor. The pumps passed in come
    // from bombaNueva, which lets through two heat pump classes and nothing else.
    auto& b = dynamic_cast<BombaDeCalor&>(*bomba);
    const auto c = acs ? b.copACS() : b.copCal();
    // A missing seasonal value stops the calculation. Counting it as 0 would pull the weighted
    // mean down without any sign of it.
    if (!c)
        throw ErrorDatosCae("La bomba de calor " + texto(*bomba, "nombre") +
                            " no tiene rendimiento estacional del servicio");
    return *c;
}

}  // namespace

// --- solar thermal

modelo::Clase& Ficha_Res030_instalacion_solarTermica::claseModelo() {
    // Both energies default to 0.0 and are filled by get_parametros_calculo; get_dict_datos then
    // hands them out as stored.
    static modelo::Clase& c =
        modelo::Declaracion<Ficha_Res030_instalacion_solarTermica>(
            "Ficha_Res030_instalacion_solarTermica", {&Ficha::claseModelo()})
            .campos({
                modelo::FloatField("e_st_nueva")
                    .verbose_name("Energía solar térmica aportada por la instalación al año")
                    .default_(0.0),
                modelo::FloatField("e_st_anterior")
                    .verbose_name(
                        "Energía solar térmica que aportaba la instalación anterior al año")
                    .default_(0.0),
            })
            .registrar();
    return c;
}

Ficha_Res030_instalacion_solarTermica::Ficha_Res030_instalacion_solarTermica() {
    fijarTipo("RES030",
              "Nueva implantación, sustitución o ampliación de instalación térmica en un edificio "
              "y piscina con tecnología solar térmica");
}

// Applies one calculation to the contributions of both projects, each with its own demands, and
// stores the results rounded to one decimal.
void Ficha_Res030_instalacion_solarTermica::get_parametros_calculo() {
    // Has to come before the improved project's contributions are read further down.
    reconstruirMejorado(conjuntoExigido());
    ConjuntoMedidaMejora& conjunto = conjuntoExigido();
    Proyecto& base = conjunto.proyectoExigido();
    // Both energies on the base project's area.
    const double superficie = base.getFloat("superficie");
    set("e_st_anterior", redondear(energiaSolarTermica(
                                       base.contribucionesEnergeticas(),
                                       [&] { return base.resultados(); }, superficie),
                                   1));
    set("e_st_nueva", redondear(energiaSolarTermica(
                                    conjunto.proyectoMejoradoExigido().contribucionesEnergeticas(),
                                    [&] { return resultadosMejorado(conjunto); }, superficie),
                                1));
}

nlohmann::json Ficha_Res030_instalacion_solarTermica::get_dict_datos() const {
    // Nothing is calculated here: before a run of get_parametros_calculo the two energies are the
    // stored ones, 0.0 on a new sheet.
    return {{"codigo", texto(*this, "codigo")},
            {"e_st_anterior", getFloat("e_st_anterior")},
            {"e_st_nueva", getFloat("e_st_nueva")},
            {"justificacion", sinJustificacion()}};
}

// --- heat pump

modelo::Clase& Ficha_Res060_instalacion_bombaDeCalor::claseModelo() {
    // rendimientoCaldera takes its default when the class is declared, and the calculation below
    // does not write it, so a value stored by hand survives a new run.
    static modelo::Clase& c =
        modelo::Declaracion<Ficha_Res060_instalacion_bombaDeCalor>(
            "Ficha_Res060_instalacion_bombaDeCalor", {&Ficha::claseModelo()})
            .campos({
                modelo::FloatField("demandaCalefaccion").verbose_name("ddaCal").default_(0.0),
                modelo::FloatField("demandaACS").verbose_name("ddaACS").default_(0.0),
                modelo::FloatField("superficie")
                    .verbose_name("superficie calificable")
                    .default_(0.0),
                modelo::FloatField("rendimientoCaldera")
                    .verbose_name("rendimiento caldera fósil")
                    .default_(rendimientoCalderaSustituida()),
                modelo::FloatField("sCOPbdc").verbose_name("SCOP_Cal").default_(0.0),
                modelo::FloatField("sCOPdhw").verbose_name("SCOP_ACS").default_(0.0),
            })
            .registrar();
    return c;
}

Ficha_Res060_instalacion_bombaDeCalor::Ficha_Res060_instalacion_bombaDeCalor() {
    // The nine blanks belong to the official title.
    fijarTipo("RES060",
              "Sustitución de caldera de combustión por una bomba de         calor tipo "
              "aire-aire, aire-agua, agua-agua o combinadas");
}

void Ficha_Res060_instalacion_bombaDeCalor::getDocumentacion() {
    // The documents common to all sheets are created first and the two of this sheet are added
    // after them.
    Ficha::getDocumentacion();
    crearDocumento("Certificado de instalación de la empresa instaladora", false, true);
    crearDocumento(
        "Copia de la comunicaicón de puesta en funcionamiento de la instalación térmica, no "
        "industrial.",
        false, true);
}

// Finds the new heat pumps among the changed equipment, once for hot water and once for heating,
// and averages their seasonal performance by the area each one serves. A pump present in both
// change lists counts in both passes, with its own area and value for each service.
void Ficha_Res060_instalacion_bombaDeCalor::get_parametros_calculo() {
    ConjuntoMedidaMejora& conjunto = conjuntoExigido();
    // Read before any field is set, so a set without a rating throws and leaves the sheet as it
    // was.
    const auto resultados = resultadosMejorado(conjunto);
    set("demandaCalefaccion", redondear(numeroResultado(*resultados, "ddaNetaCal"), 2));
    // Hot water demand is turned into a building total with the base project's area and rounded to
    // one decimal before the pumps' shares are taken. The heating demand above is stored without
    // that product.
    const double demandaNetaACS = redondear(numeroResultado(*resultados, "ddaNetaACS") *
                                                conjunto.proyectoExigido().getFloat("superficie"),
                                            1);

    double superficieACS = 0.0, copPorSupACS = 0.0, demandaCubierta = 0.0;
    // The second list of the pair is the one searched for in the improved project.
    const auto cambiosACS = conjunto.get_cambios_equipos_ACS().second;
    for (const auto& t : cambiosACS) {
        auto b = bombaNueva(conjunto.proyectoMejoradoExigido(), t, "servicioACS");
        // Replacements that are not heat pumps with seasonal values add nothing to the areas, the
        // means or the covered demand.
        if (!b) continue;
        const double sup = b->getFloat("supACS");
        // Products of performance and area are gathered for a weighted mean: 3.0 over 100 m² and
        // 4.0 over 50 m² make 500 / 150 = 3.33.
        copPorSupACS += cop(b, true) * sup;
        superficieACS += sup;
        // porcCubiertaACS is a percentage of the whole demand: 75 of 8000 kWh adds 6000. Shares of
        // several pumps add up and are rounded once, at the end.
        demandaCubierta +=
            demandaNetaACS * dynamic_cast<EquipoGeneracion&>(*b).porcCubiertaACS() / 100.0;
    }

    // This area does double duty: it divides the heating mean and is also stored as the sheet's
    // superficie. The hot water area serves as a weight and is not stored. When either stays at
    // zero its mean is set to 0.0, which avoids dividing by zero.
    double superficieCal = 0.0, copPorSupCal = 0.0;
    const auto cambiosCal = conjunto.get_cambios_equipos_Cal().second;
    for (const auto& t : cambiosCal) {
        // "servicioCal" makes the search skip an installation of the same name and kind that does
        // not heat.
        auto b = bombaNueva(conjunto.proyectoMejoradoExigido(), t, "servicioCal");
        if (!b) continue;
        const double sup = b->getFloat("supCal");
        copPorSupCal += cop(b, false) * sup;
        superficieCal += sup;
    }

    set("sCOPbdc", superficieCal != 0.0 ? redondear(copPorSupCal / superficieCal, 2) : 0.0);
    set("sCOPdhw", superficieACS != 0.0 ? redondear(copPorSupACS / superficieACS, 2) : 0.0);
    set("demandaACS", redondear(demandaCubierta, 3));
    set("superficie", redondear(superficieCal, 1));
}

nlohmann::json Ficha_Res060_instalacion_bombaDeCalor::get_dict_datos() const {
    // Stored values as they are; the rounding was done when they were calculated.
    return {{"codigo", texto(*this, "codigo")},
            {"demandaCalefaccion", getFloat("demandaCalefaccion")},
            {"demandaACS", getFloat("demandaACS")},
            {"superficie", getFloat("superficie")},
            {"rendimientoCaldera", getFloat("rendimientoCaldera")},
            {"sCOPbdc", getFloat("sCOPbdc")},
            {"sCOPdhw", getFloat("sCOPdhw")},
            {"justificacion", sinJustificacion()}};
}

modelo::Clase& Ficha_Ter100_instalacion_bombaDeCalor::claseModelo() {
    // Inherits fields, documents and calculation from the RES060 sheet; what changes is the code
    // and the title.
    static modelo::Clase& c = modelo::Declaracion<Ficha_Ter100_instalacion_bombaDeCalor>(
                                  "Ficha_Ter100_instalacion_bombaDeCalor",
                                  {&Ficha_Res060_instalacion_bombaDeCalor::claseModelo()})
                                  .registrar();
    return c;
}

Ficha_Ter100_instalacion_bombaDeCalor::Ficha_Ter100_instalacion_bombaDeCalor() {
    fijarTipo("TER100",
              "Sustitución de caldera de combustión existente por bomba de calor de "
              "accionamiento eléctrico.");
}

// --- LED lighting

namespace {

// The sheet's activities, in the order of its choices.
constexpr std::array<const char*, 8> kActividadesFicha{"Oficinas",
                                                       "Edificios educativos",
                                                       "Hospitales",
                                                       "Hoteles",
                                                       "Restaurantes",
                                                       "Instalaciones deportivas",
                                                       "Comercio mayorista y minorista",
                                                       "Industrias de fabricación"};

}  // namespace

modelo::Clase& Ficha_Ter030_instalacion_luminariasLED::claseModelo() {
    // The choices are taken from kActividadesFicha, so the list of valid activities and the one
    // actividadDelEdificio picks from cannot drift apart. The default has to be one of them.
    static modelo::Clase& c = modelo::Declaracion<Ficha_Ter030_instalacion_luminariasLED>(
                                  "Ficha_Ter030_instalacion_luminariasLED", {&Ficha::claseModelo()})
                                  .campos({
                                      modelo::FloatField("potencia_nueva")
                                          .verbose_name("Potencia nueva [kW]")
                                          .default_(0.0),
                                      modelo::FloatField("potencia_anterior")
                                          .verbose_name("Potencia anterior [kW]")
                                          .default_(0.0),
                                      modelo::ChoiceField("actividad")
                                          .choices(std::vector<qv4z::Valor>(
                                              kActividadesFicha.begin(), kActividadesFicha.end()))
                                          .default_("Oficinas")
                                          .required(true),
                                  })
                                  .registrar();
    return c;
}

Ficha_Ter030_instalacion_luminariasLED::Ficha_Ter030_instalacion_luminariasLED() {
    fijarTipo("TER030",
              "Sustitución del sistema iluminación por sistema con fuentes luminosas y/o "
              "luminarias tipo LED");
}

// Hours are worked out from the stored activity on each call and are not a field, so they follow a
// change of "actividad" at once.
int Ficha_Ter030_instalacion_luminariasLED::tiempo_utilizacion() const {
    try {
        return horasUtilizacion(texto(*this, "actividad"));
    } catch (const std::out_of_range& e) {
        // An activity without hours reaches the caller as the same kind of data error as the other
        // failures of the sheets, with the sheet's code in front.
        throw ErrorDatosCae("Ficha " + texto(*this, "codigo") + ": " + e.what());
    }
}

namespace {

// The sheet's activity of a lighting zone's activity (the host's lists of ordinary and
// representative zones). Our own correspondence: common areas, stores, transport, worship,
// halls and "Otros" serve whatever the building's main use is and name none.
const char* actividadDeZona(std::string_view zona) {
    // Keys must match the zone's text exactly, accents and commas included. The values have to be
    // spelled as in kActividadesFicha, because actividadDelEdificio compares them as text and
    // would drop the area of one it did not recognise. No zone leads to "Industrias de
    // fabricación", so that activity can come only from the stored field.
    static const std::map<std::string_view, const char*> tabla{
        {"Administrativo en general", "Oficinas"},
        {"Aulas y laboratorios", "Edificios educativos"},
        {"Salas de diagnóstico", "Hospitales"},
        {"Habitaciones de hospital", "Hospitales"},
        {"Habitaciones de hoteles, hostales, etc.", "Hoteles"},
        {"Hostelería y restauración", "Restaurantes"},
        {"Espacios deportivos", "Instalaciones deportivas"},
        {"Supermercados, hipermercados y grandes almacenes", "Comercio mayorista y minorista"},
        {"Centros comerciales", "Comercio mayorista y minorista"},
        {"Tiendas y pequeño comercio", "Comercio mayorista y minorista"},
    };
    const auto it = tabla.find(zona);
    return it == tabla.end() ? nullptr : it->second;
}

// The building's activity: the sheet's activity with the largest lit area among the project's
// lighting zones (a tie goes to the first in the sheet's order); none when no zone names one.
const char* actividadDelEdificio(const Proyecto& p) {
    // One total per activity, at the same index as in kActividadesFicha and starting at zero.
    std::array<double, kActividadesFicha.size()> areas{};
    for (const auto& l : p.instalacionesIluminacion()) {
        const modelo::Dato& zona = l->get("actividad");
        // Zones whose activity is unset or not a text are skipped before being read as one.
        if (!zona.esValor() || !zona.valor().esTexto()) continue;
        const char* actividad = actividadDeZona(zona.valor().comoTexto());
        if (!actividad) continue;
        // The comparison goes through string_view to compare characters and not pointers. A zone
        // without an area adds 0. Two hospital zones of 70 m² each make 140 and win over 120 m² of
        // offices, though each one alone is smaller.
        for (std::size_t i = 0; i < kActividadesFicha.size(); ++i)
            if (std::string_view(kActividadesFicha[i]) == actividad)
                areas[i] += l->getFloatOpt("superficie").value_or(0.0);
    }
    // max_element returns the first of several equal maxima, which gives the tie rule above.
    const auto mayor = std::max_element(areas.begin(), areas.end());
    // With all totals at zero the maximum would be the first entry, and the building would pass
    // for offices; nullptr tells the caller that nothing was found.
    if (*mayor <= 0.0) return nullptr;
    return kActividadesFicha[static_cast<std::size_t>(mayor - areas.begin())];
}

}  // namespace

void Ficha_Ter030_instalacion_luminariasLED::get_parametros_calculo() {
    ConjuntoMedidaMejora& conjunto = conjuntoExigido();
    // The hours of use follow the building's activity, read from its lighting zones; without
    // one the stored activity stays, and the sheet says which hours it took.
    set("avisoProcesado", "");
    // When a zone does name an activity it overwrites the stored one, even one chosen by hand. In
    // the other branch tiempo_utilizacion reads the activity left in place, so the warning quotes
    // the hours that get_dict_datos will give.
    if (const char* actividad = actividadDelEdificio(conjunto.proyectoExigido())) {
        set("actividad", actividad);
    } else {
        set("avisoProcesado",
            "Ninguna zona iluminada del proyecto tiene una actividad de la "
            "ficha: se toman las horas de «" +
                texto(*this, "actividad") + "» (" + std::to_string(tiempo_utilizacion()) +
                " h al año)\n");
    }
    set("potencia_anterior",
        redondear(conjunto.proyectoExigido().potenciaInstaladaIluminacion() / 1000.0, 3));
    // The improved project when the set has one; else the set's own lighting.
    const auto mejorado = conjunto.proyectoMejorado();
    // Installed power is in watts and the field in kilowatts with three decimals, so single watts
    // are kept: 2450 becomes 2.45.
    const double w = mejorado ? mejorado->potenciaInstaladaIluminacion()
                              : conjunto.potenciaInstaladaIluminacion();
    set("potencia_nueva", redondear(w / 1000.0, 3));
}

nlohmann::json Ficha_Ter030_instalacion_luminariasLED::get_dict_datos() const {
    // Building this can throw if the stored activity has no hours, even though the two powers are
    // simply read.
    return {{"codigo", texto(*this, "codigo")},
            {"potencia_anterior", getFloat("potencia_anterior")},
            {"potencia_nueva", getFloat("potencia_nueva")},
            {"tiempo_utilizacion", tiempo_utilizacion()},
            {"justificacion", sinJustificacion()}};
}

}  // namespace norv::interfazQiv::caes
