// The partitions' construction records in the energy-data document: the
// estimated ones with their unheated space and insulation, the known and
// upper default ones with their space type.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/construccionXML.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"

namespace norv::interfazQiv {

namespace {

// `unidad` is handed on as each caller gives it: the known kinds pass "SquareMeters" and the upper
// default kind passes nullptr. It is a parameter so that each record keeps its own form.
void registroTipoEspacio(pugi::xml_node padre, const modelo::Model& r, const char* tipoCalculo,
                         const char* unidad) {
    auto c = registroConstruccion(padre, r, tipoCalculo);
    hijoConstruccion(c, "NonHabitableSpaceType", unidad,
                     textoCampoXML(r, "tipoEspacioNoHabitable"));
}

// The estimated partition record; the upper kind writes its space type first.
// How Up is defined goes whenever it is set, insulated or not: the partition's
// U depends on it either way.
void registroEstimada(pugi::xml_node padre, const modelo::Model& r, const char* tipoCalculo,
                      bool superior) {
    auto c = registroConstruccion(padre, r, tipoCalculo);
    const bool aislado = r.get("tieneAislamiento").verdad();
    // Only the upper partition has a space type to declare. It has to be added before the other
    // children, because they are written in the order of these calls.
    if (superior)
        hijoConstruccion(c, "NonHabitableSpaceType", nullptr,
                         textoCampoXML(r, "tipoEspacioNoHabitable"));
    hijoConstruccion(c, "NonHabitableExteriorEnvelopeArea", "SquareMeters",
                     textoCampoXML(r, "superficieCerramiento"));
    hijoConstruccion(c, "NonHabitableSpaceVentilationGrade", nullptr,
                     textoCampoXML(r, "gradoVentilacion"));
    hijoConstruccion(c, "InsulationIsPresent", nullptr, textoCampoXML(r, "tieneAislamiento"));
    // The two flags are folded into one text: both give "Ambos", the partition alone "La
    // partición", and everything else "El cerramiento". That last text also comes out when neither
    // flag is set, so it means something only together with `aislado`, which is passed along with
    // it.
    const bool particion = r.get("tieneAislamientoLaParticion").verdad();
    const bool cerramiento = r.get("tieneAislamientoElCerramiento").verdad();
    const char* superficie =
        particion ? (cerramiento ? "Ambos" : "La partición") : "El cerramiento";
    hijoConstruccion(c, "ThermalInsulatedSurface", nullptr, std::string(superficie), aislado);
    // The definition mode goes under this name, and the flag that says whether U was typed in goes
    // under PartitionThermalTrasmitanceDefinition just below. The lower estimated record uses that
    // second name for the mode, so the two records cannot be read by the same rule.
    hijoConstruccion(c, "HowDefineInsulationResistance", nullptr,
                     textoCampoXML(r, "modoDefinicionUparticion"));
    hijoConstruccion(c, "PartitionThermalTrasmitanceDefinition", nullptr,
                     textoCampoXML(r, "UparticionConocidaDefinidaPorTransmitanciaTermica"));
    // The presence test goes with the value so that a partition whose U comes from the table or
    // from a construction can lack UParticionConocida.
    hijoConstruccion(c, "PartitionU-value", "WPerSquareMeterK",
                     textoCampoXML(r, "UParticionConocida"), presenteXML(r, "UParticionConocida"));
    // The construction system is optional: the null test guards the name lookup, and the element
    // is tied to `s` as well as to the insulation flag.
    auto s = r.getRegistro("sistemaConstructivoParticion");
    hijoConstruccion(c, "PartitionConstruction", nullptr,
                     s ? textoCampoXML(*s, "nombre") : std::nullopt, aislado && s);
}

}  // namespace

// The record type is a literal and not the class name taken at run time. For the horizontal kinds
// below the two differ, so renaming a class must not change these texts.
void ParticionInteriorVerticalEstimada::exportarAXML(pugi::xml_node elementoPadre) {
    registroEstimada(elementoPadre, *this, "ParticionInteriorVerticalEstimada", false);
}

// Passing true adds the space type, the one difference in content from the vertical record.
void ParticionHorizontalSuperiorEstimada::exportarAXML(pugi::xml_node elementoPadre) {
    registroEstimada(elementoPadre, *this, "ParticionInteriorHorizontalConNHSuperiorEstimada",
                     true);
}

void ParticionHorizontalSuperiorDefecto::exportarAXML(pugi::xml_node elementoPadre) {
    registroTipoEspacio(elementoPadre, *this, "ParticionInteriorHorizontalConNHSuperiorDefecto",
                        nullptr);
}

void ParticionHorizontalSuperiorConocida::exportarAXML(pugi::xml_node elementoPadre) {
    registroTipoEspacio(elementoPadre, *this, "ParticionInteriorHorizontalConNHSuperiorConocida",
                        "SquareMeters");
}

void ParticionHorizontalInferiorConocida::exportarAXML(pugi::xml_node elementoPadre) {
    registroTipoEspacio(elementoPadre, *this, "ParticionInteriorHorizontalConNHInferiorConocida",
                        "SquareMeters");
}

// Does not share registroEstimada because its data differ: it has a perimeter and a volume but no
// insulation elements. Both methods of calculation use this one record, the perimeter serving the
// sanitary chamber and the enclosure area, grade and volume the garage.
void ParticionHorizontalInferiorEstimada::exportarAXML(pugi::xml_node elementoPadre) {
    auto c = registroConstruccion(elementoPadre, *this,
                                  "ParticionInteriorHorizontalConNHInferiorEstimada");
    hijoConstruccion(c, "NonHabitableSpaceType", "SquareMeters",
                     textoCampoXML(*this, "tipoEspacioNoHabitable"));
    hijoConstruccion(c, "Perimeter", "Meters", textoCampoXML(*this, "perimetro"));
    // The area, the grade and the volume are passed with a presence test, since a sanitary chamber
    // can be complete without them. The perimeter has no such test.
    hijoConstruccion(c, "NonHabitableExteriorEnvelopeArea", "SquareMeters",
                     textoCampoXML(*this, "superficieCerramiento"),
                     presenteXML(*this, "superficieCerramiento"));
    hijoConstruccion(c, "NonHabitableSpaceVentilationGrade", nullptr,
                     textoCampoXML(*this, "gradoVentilacion"),
                     presenteXML(*this, "gradoVentilacion"));
    hijoConstruccion(c, "NonHabitableSpaceVolume", "CubicMeters",
                     textoCampoXML(*this, "volumenEspacioNoHabitable"),
                     presenteXML(*this, "volumenEspacioNoHabitable"));
    // Carries modoDefinicionUparticion, whose value "Conocida" is one of the conditions for the U
    // element that follows. A U left stored from an earlier choice is not written once the mode or
    // the by-value flag has changed.
    hijoConstruccion(c, "PartitionThermalTrasmitanceDefinition", nullptr,
                     textoCampoXML(*this, "modoDefinicionUparticion"));
    // A U known by value goes with it, so the record reads back.
    if (get("modoDefinicionUparticion") == modelo::Dato("Conocida") &&
        getBool("UparticionConocidaDefinidaPorTransmitanciaTermica") &&
        presenteXML(*this, "UParticionConocida"))
        hijoConstruccion(c, "PartitionU-value", "WPerSquareMeterK",
                         textoCampoXML(*this, "UParticionConocida"));
}

}  // namespace norv::interfazQiv
