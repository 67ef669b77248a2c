// Envelope (HE1) checks made element by element or from the openings, and the
// condensation (HS1) roll-up, of the 2020 building code.
#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cte2020Interno.h"
#include "plataforma/qv4z/radiacionSolarCTE2020/radiacionSolarCTE2020.h"

namespace norv::interfazQiv {

using namespace cte2020;

namespace {

// Records of the relation that are of type T or derived from it, in relation order; others are
// dropped silently. The shared pointers keep the records alive while their checks run.
template <class T>
std::vector<std::shared_ptr<T>> lista(const Proyecto& p, const char* relacion) {
    std::vector<std::shared_ptr<T>> res;
    for (const auto& r : p.relacionados(relacion))
        if (auto t = std::dynamic_pointer_cast<T>(r)) res.push_back(std::move(t));
    return res;
}

const qv4z::Valor kFaltanDatos("faltanDatos");

}  // namespace

void calculoCumple_CTE2020_HE1_ULimite(Proyecto& p) {
    // Every record's verdict counts: two records of one name must not hide each other.
    ArgumentosBoolean veredictos;
    // Each element's check writes the verdict into its own record, and the next line reads it
    // back, so the order of the two matters.
    for (const auto& e : lista<Cerramiento>(p, "cerramientos")) {
        e->calculoCumple_CTE2020_HE1_Ulimite();
        veredictos.emplace_back(e->getText("nombre"), valor(*e, "CTE2020_cumpleHE1_ULimite"));
    }
    for (const auto& h : lista<Hueco>(p, "huecos")) {
        h->calculoCumple_CTE2020_HE1_Ulimite();
        veredictos.emplace_back(h->getText("nombre"), valor(*h, "CTE2020_cumpleHE1_ULimite"));
    }
    p.set("CTE2020_cumpleHE1_ULimite", dato(comprobacionArgumentosBoolean(veredictos)));
}

// Verdicts true, "faltanDatos", false give false; true, "faltanDatos" give "faltanDatos". A
// project with no element against outside air gives true, and an element whose verdict is none
// changes nothing.
qv4z::Valor getCTE2020_HS1_condensacionesIntersticiales(Proyecto& p) {
    bool falla = false, faltanDatos = false;
    for (const auto& e : lista<Cerramiento>(p, "cerramientos")) {
        if (e->get("enContactoCon") != modelo::Dato("aire")) continue;
        // The loop goes on after a failure so that the remaining elements also get their own
        // verdict written.
        e->calculoCumple_CTE2020_HS1_condensacionesIntersticiales();
        const qv4z::Valor v = valor(*e, "CTE2020_cumpleHS1_condensacionesIntersticiales");
        if (v == qv4z::Valor(false)) falla = true;
        if (v == kFaltanDatos) faltanDatos = true;
    }
    // A failing element decides whatever comes after it; missing data only
    // when nothing failed.
    if (falla) return qv4z::Valor(false);
    if (faltanDatos) return kFaltanDatos;
    return qv4z::Valor(true);
}

void calculoCumple_CTE2020_HS1_condensacionesIntersticiales(Proyecto& p) {
    p.set("CTE2020_cumpleHS1_condensacionesIntersticiales",
          getCTE2020_HS1_condensacionesIntersticiales(p));
}

// --- solar control -----------------------------------------------------------------------

double getCTE2020_HE1_controlSolar(const Proyecto& p) {
    const auto huecos = lista<Hueco>(p, "huecos");
    // Comes before the floor-area test, so a project without openings gives 0.0 even when its area
    // is 0.
    if (huecos.empty()) return 0.0;
    // A set activation threshold is what marks the building as having blinds; it applies to all
    // openings alike, and its value is not used here.
    const bool conPersianas = !p.get("umbralActivacionProteccionSolar").esNone();
    double qsolSuma = 0.0;
    for (const auto& h : huecos) {
        const double factor =
            conPersianas ? qv4z::radiacionSolarCTE2020::
                               transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(
                                   h->Uhueco(), h->getText("colorPersiana"))
                         : h->factorSolarHuecoVerano();
        // Factor × opening area × July irradiation. A 10 m² opening with factor 0.5 and 100 kWh/m²
        // adds 500, which over 250 m² of floor gives 2.0.
        qsolSuma += factor * h->getFloat("superficie") * h->irradiacionSolarMesJulio();
    }
    const double superficie = p.getFloat("superficie");
    if (!(superficie > 0.0))
        throw ErrorCTE2020("CTE2020_HE1_controlSolar: la superficie del edificio es 0");
    return qsolSuma / superficie;
}

double getCTE2020_HE1_controlSolarLimite(const Proyecto& p) {
    return esResidencial(p) ? 2.0 : 4.0;
}

void calculoCumple_CTE2020_HE1_controlSolarLimite(Proyecto& p) {
    const double limite = getCTE2020_HE1_controlSolarLimite(p);
    // The figure is worked out before the call begins, so an error over the floor area leaves the
    // three fields untouched.
    escribirComprobacion(p, "CTE2020_HE1_controlSolar", getCTE2020_HE1_controlSolar(p),
                         "CTE2020_HE1_controlSolarLimite", limite,
                         "CTE2020_cumpleHE1_controlSolar");
}

// --- air permeability and n50 ------------------------------------------------------------

void calculoCumple_CTE2020_HE1_permeabilidadAire(Proyecto& p) {
    // Openings alone are judged here; opaque elements have no part in this verdict.
    ArgumentosBoolean veredictos;
    for (const auto& h : lista<Hueco>(p, "huecos")) {
        h->calculoCumple_CTE2020_HE1_permeabilidadAire();
        veredictos.emplace_back(h->getText("nombre"),
                                valor(*h, "CTE2020_cumpleHE1_permeabilidadAire"));
    }
    p.set("CTE2020_cumpleHE1_permeabilidadAire", dato(comprobacionArgumentosBoolean(veredictos)));
}

double getCTE2020_HE1_relacionCambioAire(const Proyecto& p, bool noCumplePorFormula) {
    // The stored rate stands in for the formula. A rate of 0 counts as not set and falls through
    // to the formula below.
    if (noCumplePorFormula) {
        const auto medida = p.getFloatOpt("tasaRenovacionEstimadaMedida");
        if (medida && *medida != 0.0) return *medida;
    }
    // m³/h·m² at 100 Pa assigned to the opaque envelope.
    constexpr double Co = 16.0;
    const double Ao = p.superficieNetaEnvolventeAire();
    const double Ch = p.permeabilidadMediaHuecos();
    const double Ah = p.superficieHuecos();
    // Weighted leakage of opaque area and openings over the volume. With Ao = 300, Ch = 27, Ah =
    // 40 and 600 m³: 0.629 × (4800 + 1080) / 600 ≈ 6.16 changes per hour.
    return 0.629 * (Co * Ao + Ch * Ah) / volumen(p, "CTE2020_HE1_relacionCambioAire");
}

double getCTE2020_HE1_relacionCambioAireLimite(const Proyecto& p) {
    // The limit falls in a straight line from 6 at a compactness of 2 to 3 at 4, with no jump at
    // either end: 2.5 gives 5.25 and 3 gives 4.5.
    const double C = compacidad(p, "CTE2020_HE1_relacionCambioAireLimite");
    if (C <= 2.0) return 6.0;
    if (C >= 4.0) return 3.0;
    return -3.0 * (C - 2.0) / 2.0 + 6.0;
}

void calculoCumple_CTE2020_HE1_relacionCambioAire(Proyecto& p) {
    // Openings of no permeability at all give the change of air no figure: unknown.
    if (!p.hayPermeabilidadDeHuecos()) return;
    // Limit and rate are both computed before any field is set, so an error in either writes
    // nothing.
    const double limite = getCTE2020_HE1_relacionCambioAireLimite(p);
    double n50 = getCTE2020_HE1_relacionCambioAire(p);
    bool cumple;
    // Strictly under 120 m²: a building of exactly 120 m² is compared with the limit.
    if (p.getFloat("superficie") < 120.0) {
        // Small buildings pass; their figures are still kept.
        cumple = true;
    } else {
        cumple = n50 <= limite;
        // A second chance with the stored rate. With a limit of 4.5, a formula rate of 6.16 and a
        // stored rate of 3.9, the check passes and 3.9 is kept as the figure. Without a stored
        // rate the formula's figure comes back and the check still fails.
        if (!cumple) {
            n50 = getCTE2020_HE1_relacionCambioAire(p, true);
            cumple = n50 <= limite;
        }
    }
    p.set("CTE2020_HE1_relacionCambioAireLimite", limite);
    p.set("CTE2020_HE1_relacionCambioAire", n50);
    p.set("CTE2020_cumpleHE1_relacionCambioAire", cumple);
}

}  // namespace norv::interfazQiv
