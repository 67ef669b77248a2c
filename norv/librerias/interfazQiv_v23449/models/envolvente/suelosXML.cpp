// The floors' construction records in the energy-data document: the estimated
// floor over air, a buried default slab, and the estimated slab on the ground
// or buried by its depth.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/construccionXML.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"

namespace norv::interfazQiv {

namespace {

// The limit is strict: 0.5 still counts as on the ground and 0.51 as buried. An unset depth is not
// buried, nor is the 0.0 the importer stores when it reads none.
bool enterrado(const modelo::Model& r) {
    const auto z = r.getFloatOpt("profundidad");
    return z && *z > 0.5;
}

}  // namespace

void SueloExteriorEstimada::exportarAXML(pugi::xml_node elementoPadre) {
    auto c = registroConstruccion(elementoPadre, *this, "SueloExteriorEstimado");
    // Passed along with the type, thickness and R-value of the insulation, while
    // InsulationIsPresent goes without it.
    const bool aislado = get("tieneAislamiento").verdad();
    hijoConstruccion(c, "SlabType", nullptr, textoCampoXML(*this, "tipoForjado"));
    hijoConstruccion(c, "SlabHollowBlockType", nullptr,
                     textoCampoXML(*this, "piezasDeEntrevigado"));
    hijoConstruccion(c, "InsulationIsPresent", nullptr, textoCampoXML(*this, "tieneAislamiento"));
    hijoConstruccion(c, "InsulationType", nullptr, textoCampoXML(*this, "tipoAislamiento"),
                     aislado);
    hijoConstruccion(c, "Thickness", "Meters", textoCampoXML(*this, "espesorAislamiento"), aislado);
    hijoConstruccion(c, "R-value", "SquareMeterKPerW",
                     textoCampoXML(*this, "resistenciaAislamiento"), aislado);
}

void SueloTerrenoDefecto::exportarAXML(pugi::xml_node elementoPadre) {
    // Leaves before the record is created, so a default slab at depth 0.3 adds nothing to the
    // parent.
    if (!enterrado(*this)) return;
    auto c = registroConstruccion(elementoPadre, *this, "SueloEnterradoEstimado");
    hijoConstruccion(c, "SlabDepth", nullptr, textoCampoXML(*this, "profundidad"));
}

void SueloTerrenoEstimado::exportarAXML(pugi::xml_node elementoPadre) {
    const bool aislado = get("tieneAislamiento").verdad();
    // Decided once, since the record name, the depth, the insulation location and the resistance
    // field must all agree on it.
    const bool hondo = enterrado(*this);
    auto c = registroConstruccion(elementoPadre, *this,
                                  hondo ? "SueloEnterradoEstimado" : "SueloConTerrenoEstimado");
    if (hondo) hijoConstruccion(c, "SlabDepth", nullptr, textoCampoXML(*this, "profundidad"));
    hijoConstruccion(c, "Perimeter", "Meters", textoCampoXML(*this, "perimetro"));
    hijoConstruccion(c, "InsulationIsPresent", nullptr, textoCampoXML(*this, "tieneAislamiento"));
    // A buried record carries no location; on reading, the importer falls back to "Continuo" when
    // it finds no text.
    if (!hondo)
        hijoConstruccion(c, "InsulationLocation", nullptr,
                         textoCampoXML(*this, "tipoInstalacionAislamiento"), aislado);
    hijoConstruccion(c, "HowDefineInsulationResistance", nullptr,
                     textoCampoXML(*this, "modoDefinirResistencia"), aislado);
    // Presence matters as well as insulation: the importer marks the slab as defined by thickness
    // as soon as it reads a number here.
    hijoConstruccion(c, "Thickness", "Meters", textoCampoXML(*this, "espesorAislamiento"),
                     aislado && presenteXML(*this, "espesorAislamiento"));
    // Field and element name must switch together, because the importer reads
    // R-valueWithoutSurfaceResistances into resistenciaForjado and R-value into
    // resistenciaAislamiento.
    const char* resistencia = hondo ? "resistenciaForjado" : "resistenciaAislamiento";
    hijoConstruccion(c, hondo ? "R-valueWithoutSurfaceResistances" : "R-value", "SquareMeterKPerW",
                     textoCampoXML(*this, resistencia), aislado && presenteXML(*this, resistencia));
}

}  // namespace norv::interfazQiv
