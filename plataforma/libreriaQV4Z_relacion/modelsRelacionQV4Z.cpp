/*
 * Turns the host's building object into a monthly demand calculation, and the outcome back into a
 * host object. ProyectoISO52016 reads and checks the building once, in its constructor, so both of
 * its runs work on the data as they were then. The ProyectoDemanda it owns finds schedules and
 * climate by name and condenses each thermostat schedule into a set-point, a reduced temperature
 * and weekly set-back hours. Both runs start from the same monthly demands; the one with a
 * progress bar also passes them through the building's systems to get primary energy.
 */
#include "plataforma/libreriaQV4Z_relacion/modelsRelacionQV4Z.h"

#include <cmath>
#include <stdexcept>

#include "norv/librerias/interfazQiv_v23449/ISO52016/errores.h"
#include "norv/librerias/interfazQiv_v23449/ISO52016/models.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace libreriaQV4Z::modelsRelacionQV4Z {

namespace {

namespace de = qv4z::datosEdificio;
namespace pos = qv4z::posiciones;

const qv4z::ReferenciaClase claseResultado{"modelsRelacionQV4Z", "ResultadoISO52016"};

// Reduced temperature of a schedule that switches off: the zone floats freely.
constexpr double kLibreOscilacionCalefaccion = -100.0;
constexpr double kLibreOscilacionRefrigeracion = 100.0;

qv4z::Valor lista(const iso::ListaMensual& l) {
    qv4z::Lista v;
    for (double x : l) v.emplace_back(x);
    return qv4z::Valor::lista(std::move(v));
}

qv4z::Valor mapa(const iso::Reparto& r) {
    qv4z::Valor m = qv4z::Valor::mapa();
    for (const auto& [k, x] : r) m[qv4z::Valor(k)] = qv4z::Valor(x);
    return m;
}

std::shared_ptr<qv4z::ObjetoHost> resultadoDe(const iso::ResultadoDemandas& r) {
    auto o = std::make_shared<qv4z::ObjetoHost>(claseResultado);
    o->set("demandaCalefaccion", lista(r.demandaCalefaccion));
    o->set("demandaRefrigeracion", lista(r.demandaRefrigeracion));
    o->set("diccionarioRepartoCalefaccion", mapa(r.diccionarioRepartoCalefaccion));
    o->set("diccionarioRepartoRefrigeracion", mapa(r.diccionarioRepartoRefrigeracion));
    return o;
}

// The program's own building type answers for itself; another host object counts as residential
// unless its class is the tertiary one, so an unknown class is taken as a dwelling.
bool esResidencial(const qv4z::ObjetoHost& d) {
    if (const auto* e = dynamic_cast<const de::datosEdificio*>(&d)) return e->esResidencial();
    return d.clase() != de::claseDatosEdificioTerciario;
}

}  // namespace

iso::CalendarioConsigna consignaDeTermostato(const iso::Calendario& t, bool calefaccion) {
    const auto anual = t.getArrayAnual();
    // Mondays of 2016 that start the typical weeks.
    const int lunes =
        calefaccion ? iso::Calendario::getDiaDelAnno(4, 1) : iso::Calendario::getDiaDelAnno(4, 7);
    // Off is coded in the temperature itself: 0 or less for heating, 99 or more for cooling. Such
    // hours must never enter the max and min below.
    auto enUso = [&](double v) { return calefaccion ? v > 0 : v < 99; };
    auto hora = [&](int dia, int h) {
        return anual[static_cast<std::size_t>(24 * (lunes + dia) + h)];
    };
    iso::CalendarioConsigna c;
    bool hayConsigna = false;
    for (int i = 0; i < 7 * 24; ++i) {
        const double v = hora(i / 24, i % 24);
        if (!enUso(v)) continue;
        // The most demanding hour in use gives the set-point: a heating week of 20 and 17 gives
        // 20, a cooling week of 25 and 27 gives 25. `hayConsigna` lets the first value in without
        // comparing it with the struct's initial one.
        c.temperaturaConsigna = !hayConsigna  ? v
                                : calefaccion ? std::max(c.temperaturaConsigna, v)
                                              : std::min(c.temperaturaConsigna, v);
        hayConsigna = true;
    }
    // Without any set-back the reduced temperature equals the set-point, and this holds too for
    // the early return below.
    c.temperaturaReducida = c.temperaturaConsigna;
    c.numeroHorasDiariosReduccionDuranteLaNoche = 0.0;
    c.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana = 0.0;
    if (!hayConsigna) return c;  // not in use that week: nothing to set back
    bool apagado = false, hayReducida = false;
    for (int i = 0; i < 7 * 24; ++i) {
        const double v = hora(i / 24, i % 24);
        if (!enUso(v)) {
            apagado = true;
        } else if (v != c.temperaturaConsigna) {
            c.temperaturaReducida = !hayReducida  ? v
                                    : calefaccion ? std::min(c.temperaturaReducida, v)
                                                  : std::max(c.temperaturaReducida, v);
            hayReducida = true;
        }
    }
    // One hour switched off is enough to replace a milder reduced temperature found above: with
    // 20, 17 and off in a heating week, the result is −100, not 17.
    if (apagado)
        c.temperaturaReducida =
            calefaccion ? kLibreOscilacionCalefaccion : kLibreOscilacionRefrigeracion;
    double noche = 0, dia = 0, finde = 0;
    int diasNoche = 0, diasDia = 0;
    for (int d = 0; d < 7; ++d) {
        std::array<bool, 24> fuera{};
        int total = 0;
        for (int h = 0; h < 24; ++h) {
            const double v = hora(d, h);
            // Exact comparison of doubles works here because the set-point is a copy of one of
            // these same values, not a computed figure.
            fuera[static_cast<std::size_t>(h)] = !(enUso(v) && v == c.temperaturaConsigna);
            total += fuera[static_cast<std::size_t>(h)];
        }
        if (d >= 5 && total == 24) {  // Saturday or Sunday off the set-point all day
            finde += 24;
            continue;
        }
        int horasNoche = 0;
        // A weekday wholly off needs its own case: the two loops below would each run through the
        // whole day and count 48 hours.
        if (total == 24) {
            horasNoche = 24;
        } else {
            // Night is the unbroken run from 0 h plus the one back from 23 h, both of the same
            // calendar day. Off at 0–6, 13–14 and 23 gives 7 + 1 = 8 night hours, and the other 2
            // of the total of 10 go to daytime.
            for (int h = 0; h < 24 && fuera[static_cast<std::size_t>(h)]; ++h) ++horasNoche;
            for (int h = 23; h >= 0 && fuera[static_cast<std::size_t>(h)]; --h) ++horasNoche;
        }
        if (horasNoche > 0) {
            noche += horasNoche;
            ++diasNoche;
        }
        if (total > horasNoche) {
            dia += total - horasNoche;
            ++diasDia;
        }
    }
    // Means are taken over the days that have such hours, not over seven. Five weekdays with 8
    // night hours and a weekend wholly off give 40 / 5 = 8 hours, 5 times a week, and 48 weekend
    // hours. With no such day the mean is 0, which also avoids dividing by zero.
    c.numeroHorasDiariosReduccionDuranteLaNoche = diasNoche ? noche / diasNoche : 0.0;
    c.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana = diasNoche;
    c.numeroHorasDiariosReduccionDuranteElDia = diasDia ? dia / diasDia : 0.0;
    c.numeroDeVecesQueSeRepiteLaReduccionDiurnaALaSemana = diasDia;
    c.numeroHorasSemanalesReduccionDuranteElFinDeSemana = finde;
    return c;
}

// Takes over the model and resolves everything the calculation asks for later, so a constructed
// record has non-null schedules and climate, which getClima() relies on when it dereferences its
// pointer.
ProyectoDemanda::ProyectoDemanda(de::ModeloEdificio modelo, std::string uso,
                                 const std::string& zona)
    : m_(std::move(modelo)), uso_(std::move(uso)) {
    for (const auto& e : m_.elementos) elementos_.push_back(e.el);
    const auto& datos = iso::datosReferencia();
    auto calendario = [&](const char* que) {
        const std::string nombre = uso_ + " - " + que;
        auto c = datos.calendarioPorNombre(nombre);
        if (!c)
            throw iso::ErrorISO52016("no hay calendario \"" + nombre +
                                     "\" en los datos de referencia");
        return c;
    };
    termostatoCalefaccion_ = calendario("Calefacción");
    termostatoRefrigeracion_ = calendario("Refrigeración");
    ventilacion_ = calendario("Ventilación");
    clima_ = datos.climaPorZona(zona);
    if (!clima_)
        throw iso::ErrorISO52016("no hay clima de referencia para la zona \"" + zona + "\"");
    // Has to come after the lookups, since both calls dereference the schedules found there.
    consignaCal_ = consignaDeTermostato(*termostatoCalefaccion_, true);
    consignaRef_ = consignaDeTermostato(*termostatoRefrigeracion_, false);
}

// The yearly energy is spread evenly over 8760 hours, so all twelve months get one value: 1000 W
// used 2500 hours a year gives about 285.4 W.
iso::ListaMensual ProyectoDemanda::potenciaMediaMensualIluminacion() const {
    // Installed power over its hours of use (other uses; dwellings count
    // lighting within their mean internal gain).
    return iso::ListaMensual(12, m_.potenciaIluminacion * m_.horasIluminacion / 8760.0);
}

iso::ListaMensual ProyectoDemanda::potenciaMediaMensualEquiposDefecto() const {
    // Dwellings: the rest of the profile's mean internal gain beyond occupancy
    // (1.51 W/m², counted by the occupancy load); other uses: none beyond
    // occupancy and lighting, as the rating counts them.
    const double w = m_.residencial ? std::max(0.0, m_.cargaInterna - 1.51) * m_.superficie : 0.0;
    // A profile of 5 W/m² on 100 m² leaves (5 − 1.51) · 100 = 349 W; one below 1.51 is held at 0
    // instead of becoming a negative gain.
    return iso::ListaMensual(12, w);
}

ProyectoISO52016::ProyectoISO52016(const norv::interfazQiv::ArgsProyectoISO52016& args) {
    if (!args.instanciaOriginal) throw std::invalid_argument("ProyectoISO52016: falta el proyecto");
    const auto edificio = args.instanciaOriginal->datosEdificio();
    if (!edificio) throw de::DatosNoValidos("el proyecto no tiene edificio del programa");
    const bool residencial = esResidencial(*edificio);
    auto modelo = de::leerModelo(residencial, edificio->get("datosGenerales", {}),
                                 edificio->get("datosEnvolvente", {}),
                                 edificio->get("datosInstalaciones", {}));
    // A rate given by the caller replaces the one read from the building, and 0 is accepted. The
    // finite test is needed besides the sign, as NaN < 0 is false.
    if (args.tasaVentilacion) {
        if (!std::isfinite(*args.tasaVentilacion) || *args.tasaVentilacion < 0)
            throw de::DatosNoValidos("la tasa de ventilación debe ser un número no negativo");
        modelo.renovaciones = *args.tasaVentilacion;
    }
    // Dwellings name their schedules by the building type, other uses by the use profile.
    const qv4z::Valor gen = edificio->get("datosGenerales", {});
    std::string uso = residencial ? de::textoDe(gen[pos::datosGen::tipoEdificio]) : modelo.uso;
    // The zone is not worked out here: it must already be in the building's initial data when the
    // adapter is made.
    const qv4z::Valor iniciales = edificio->get("datosIniciales", {});
    if (!iniciales.esObjeto() || !iniciales.comoObjeto()->has("zonaHE1PeninsularOExtrapeninsular"))
        throw de::DatosNoValidos("el edificio no tiene zona climática calculada");
    const std::string zona =
        de::textoDe(iniciales.comoObjeto()->get("zonaHE1PeninsularOExtrapeninsular"));
    proyecto_ = std::make_unique<ProyectoDemanda>(std::move(modelo), std::move(uso), zona);
}

// Each call calculates again and replaces the former result; resultado() is null until a first run
// succeeds.
void ProyectoISO52016::generaResultado() {
    resultado_ = resultadoDe(proyecto_->calculaDemandasISO52016());
}

// `barra` may be null. A false answer to either of the first two updates cancels by exception, and
// as `resultado_` is assigned only after both calculations, a cancelled or failed run leaves the
// former result in place.
void ProyectoISO52016::generaResultadoHorario(norv::interfazQiv::BarraProgreso* barra) {
    if (barra && !barra->actualizar(0.0, "Demanda mensual ISO 52016"))
        throw std::runtime_error("cálculo ISO 52016 cancelado");
    const auto r = proyecto_->calculaDemandasISO52016();
    std::array<double, 12> calefaccion{}, refrigeracion{};
    for (std::size_t m = 0; m < 12; ++m) {
        calefaccion[m] = r.demandaCalefaccion.at(m);
        // Only this copy changes sign, −3.2 becoming 3.2; the result object is built from `r` and
        // keeps cooling as negative.
        refrigeracion[m] = -r.demandaRefrigeracion.at(m);  // the systems take it as ≥ 0
    }
    if (barra && !barra->actualizar(0.5, "Energía primaria"))
        throw std::runtime_error("cálculo ISO 52016 cancelado");
    const auto c = de::calcularConDemandas(proyecto_->modelo(), calefaccion, refrigeracion);
    auto o = resultadoDe(r);
    o->set("enPrim", c.enPrim);
    o->set("enPrimNoRen", c.enPrimNoRen);
    resultado_ = std::move(o);
    if (barra) barra->actualizar(1.0, "Hecho");
}

// The adapter's constructor does the reading and checking, so unusable building data raise their
// error when the factory is called, before any run.
void registrarModelsRelacionQV4Z() {
    norv::interfazQiv::registrarFabricaProyectoISO52016(
        [](const norv::interfazQiv::ArgsProyectoISO52016& a) {
            return std::make_unique<ProyectoISO52016>(a);
        });
}

}  // namespace libreriaQV4Z::modelsRelacionQV4Z
