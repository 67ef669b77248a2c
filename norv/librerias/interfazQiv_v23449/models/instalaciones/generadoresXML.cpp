// Boilers and Joule-effect heaters in the energy-data document
// (HydronicLoopEquipment records) and in the gbXML document (a HydronicLoop
// holding one equipment). The two documents pair a generator through the
// equipment id.
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesXML.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"

namespace norv::interfazQiv {

namespace {

std::string conId(const char* prefijo, const modelo::Model& r) {
    return prefijo + std::to_string(r.id());
}

// An efficiency of a seasonal-efficiency list: present when neither "" nor 0 nor none.
std::optional<double> presente(const qv4z::Valor& v) {
    auto x = filas::numeroOpt(v);
    if (x && *x != 0.0) return x;
    return std::nullopt;
}

// The one seasonal efficiency a boiler's gbXML equipment carries (a fraction).
std::optional<double> eficienciaGbXML(EquipoGeneracion& g) {
    const auto acs = presente(g.rendEstACS()), cal = presente(g.rendEstCal()),
               ref = presente(g.rendEstRef());
    // The outcome is the first one present in the order hot water, heating, cooling: 85 and 85
    // give 85, and 85 for hot water with 92 for heating gives 85.
    if (acs && cal && ref && *acs == *cal && *cal == *ref) return *acs;
    if (!acs && cal && ref && *cal == *ref) return *cal;
    if (acs && ref && !cal && *acs == *ref) return *acs;
    if (acs && cal && !ref && *acs == *cal) return *cal;
    if (acs) return *acs;
    if (cal) return *cal;
    if (ref) return *ref;
    return std::nullopt;
}

// Two texts of one type, in the order loop then equipment; both callers fill them by position.
struct IdsGbXML {
    std::string bucle, equipo;
};

// A generator that covers more than hot water goes in a "HotWater" loop, even when hot water is
// among its services.
pugi::xml_node bucleGbXML(pugi::xml_node padre, EquipoGeneracion& g, const IdsGbXML& ids,
                          const char* tipoEquipo, bool soloACS) {
    return xml::bucleGbXML(padre, g, ids.bucle, ids.equipo,
                           soloACS ? "DomesticHotWater" : "HotWater", tipoEquipo);
}

using xml::eficiencia;
using xml::factorEnergia;

// A boiler's gbXML loop, the estimated and the known alike.
void calderaGbXML(pugi::xml_node padre, EquipoGeneracion& g, const char* prefijo) {
    // True for hot water alone; it changes the loop id, the loop type and the equipment type
    // together.
    const bool soloACS = g.tipoInstalacion() == "ACS";
    const std::string p = prefijo;
    // With prefix "KnownBoiler" and id 12 the loop is "KnownBoilerDHW_12" or "KnownBoiler_12", and
    // the equipment "KnownBoilerEquipment_12". The last must equal the record id written by
    // exportarAXML, or the two documents no longer pair.
    const IdsGbXML ids{conId((p + (soloACS ? "DHW_" : "_")).c_str(), g),
                       conId((p + "Equipment_").c_str(), g)};
    pugi::xml_node equipo =
        bucleGbXML(padre, g, ids, soloACS ? "HotWaterHeater" : "Boiler", soloACS);
    // child() looks up an element and does not create one, so this relies on the Power that comes
    // with the loop. A power that does not read writes no text.
    if (auto potencia = filas::numeroCampo(g, "potencia"))
        xml::texto(equipo.child("Power"), qv4z::textoDecimalLlano(*potencia));
    pugi::xml_node hspf = eficiencia(equipo, "HSPF");
    // A percentage becomes a fraction, 92 written as 0.92; the known boiler's import multiplies by
    // 100 again.
    if (auto e = eficienciaGbXML(g)) xml::texto(hspf, qv4z::textoDecimalLlano(*e / 100.0));
    factorEnergia(equipo, g);
}

// The children the three boiler records begin with.
void zonaYCalefaccion(pugi::xml_node r, const EquipoGeneracion& g, bool soloConSuperficie) {
    // With soloConSuperficie set, a zero area leaves HeatingCoverage without text; without it, the
    // zero is written.
    xml::texto(xml::hijo(r, "Zone"), xml::nombreZona(g));
    pugi::xml_node cal = xml::hijo(r, "HeatingCoverage", "SquareM");
    const double supCal = g.getFloat("supCal");
    if (!soloConSuperficie || supCal > 0.0) xml::texto(cal, xml::numero(supCal));
}

// Unlike heating, there is no choice here: an area of 0 leaves the element without text.
void coberturaACS(pugi::xml_node r, const EquipoGeneracion& g) {
    pugi::xml_node acs = xml::hijo(r, "DHWCoverage", "SquareM");
    const double supACS = g.getFloat("supACS");
    if (supACS > 0.0) xml::texto(acs, xml::numero(supACS));
}

// An element only when the field holds a value other than none or "".
void siHayValor(pugi::xml_node r, const char* nombre, const modelo::Model& g, const char* campo) {
    const std::string t = xml::textoValor(g, campo);
    if (!t.empty()) xml::texto(xml::hijo(r, nombre), t);
}

// A boiler covering hot water: whether it has a tank, and the tank's data,
// which the companion reader takes back.
void depositoSiCubreACS(pugi::xml_node r, EquipoGeneracion& g) {
    // Without hot water the record says nothing about a tank, not even "False".
    if (!g.cubre(Servicio::ACS)) return;
    xml::texto(xml::hijo(r, "DHWTankPresent"), g.depositoAcumulacion() ? "True" : "False");
    xml::hijosDeposito(r, g, false);
}

}  // namespace

// --- energy-data records --------------------------------------------------------------

// Both boilers write the hot-water coverage and the tank data whenever hot water is covered.
void CalderaEstimada::exportarAXML(pugi::xml_node elementoPadre) {
    pugi::xml_node r =
        xml::registroEquipo(elementoPadre, conId("ApproximatedBoilerEquipment_", *this), *this);
    zonaYCalefaccion(r, *this, true);
    if (cubre(Servicio::ACS)) coberturaACS(r, *this);
    xml::texto(xml::hijo(r, "GeneratorType"), xml::textoValor(*this, "tipo"));
    // These element names are the ones importarDesdeDrelkAQiv looks up, "CombustionEficiency" with
    // its spelling included; renaming one here alone would lose the value on the way back.
    siHayValor(r, "CombustionLoadFactor", *this, "Bcomb");
    siHayValor(r, "CombustionEficiency", *this, "rendCombustion");
    siHayValor(r, "InsulationBoiler", *this, "estadoCaldera");
    depositoSiCubreACS(r, *this);
}

void CalderaConocida::exportarAXML(pugi::xml_node elementoPadre) {
    pugi::xml_node r =
        xml::registroEquipo(elementoPadre, conId("KnownBoilerEquipment_", *this), *this);
    // Passing false writes a heating area of 0 as a figure. No efficiency goes in this record: it
    // travels in the gbXML equipment, where the import reads it.
    zonaYCalefaccion(r, *this, false);
    if (cubre(Servicio::ACS)) coberturaACS(r, *this);
    xml::texto(xml::hijo(r, "GeneratorType"), xml::textoValor(*this, "tipo"));
    depositoSiCubreACS(r, *this);
}

void CalderaEstimadaPorCurva::exportarAXML(pugi::xml_node elementoPadre) {
    // The id is the generator's name followed by its number, not a fixed prefix as in the other
    // records.
    pugi::xml_node r = xml::registroEquipo(
        elementoPadre, xml::textoValor(*this, "nombre") + std::to_string(id()), *this);
    xml::texto(xml::hijo(r, "Zone"), xml::textoZona(*this));
    xml::texto(xml::hijo(r, "HeatingCoverage", "SquareM"), xml::numero(getFloat("supCal")));
    const std::string tipo = xml::textoValor(*this, "tipo");
    // A missing kind is spelled out as "None", where the other boilers write the empty text.
    xml::texto(xml::hijo(r, "GeneratorType"), tipo.empty() ? "None" : tipo);
}

void EfectoJouleEstimada::exportarAXML(pugi::xml_node elementoPadre) {
    // exportarAGbXML builds the same id from the same prefix; the spelling must stay equal in both
    // places.
    pugi::xml_node r = xml::registroEquipo(elementoPadre, conId("JouleDHWEquiment_", *this), *this);
    zonaYCalefaccion(r, *this, true);
    coberturaACS(r, *this);
    xml::texto(xml::hijo(r, "GeneratorType"), xml::textoValor(*this, "tipo"));
    // Returns whether it wrote the element, which the fallback below depends on. A value that is
    // absent, zero or negative writes nothing.
    auto nominal = [&](const char* nombre, const char* campo) {
        auto x = filas::numeroCampo(*this, campo);
        if (!x || *x <= 0.0) return false;
        pugi::xml_node n = r.append_child(nombre);
        n.append_attribute("units") = "Percent";
        xml::texto(n, xml::numero(*x));
        return true;
    };
    // The figures by service go out only when the general one does not, and the import looks for
    // them in the same order. With rendNominal 0 and rendNominalCal 98, only NominalEfficiencyCal
    // appears.
    if (!nominal("NominalEfficiency", "rendNominal")) {
        nominal("NominalEfficiencyCal", "rendNominalCal");
        nominal("NominalEfficiencyRef", "rendNominalRef");
        nominal("NominalEfficiencyACS", "rendNominalACS");
    }
    // Written for each heater, even one without hot water, whereas the boilers first check that
    // they cover it.
    xml::texto(xml::hijo(r, "DHWTankPresent"), depositoAcumulacion() ? "True" : "False");
    xml::hijosDeposito(r, *this, true);
}

// --- gbXML ------------------------------------------------------------------------------

void CalderaEstimada::exportarAGbXML(pugi::xml_node elementoPadre) {
    calderaGbXML(elementoPadre, *this, "ApproximatedBoiler");
}

void CalderaConocida::exportarAGbXML(pugi::xml_node elementoPadre) {
    calderaGbXML(elementoPadre, *this, "KnownBoiler");
}

void EfectoJouleEstimada::exportarAGbXML(pugi::xml_node elementoPadre) {
    const bool soloACS = tipoInstalacion() == "ACS";
    // Only the loop id changes with the services; the equipment id stays the same, as the record
    // knows it by that one.
    const IdsGbXML ids{conId(soloACS ? "JouleDHW_" : "Joule_", *this),
                       conId("JouleDHWEquiment_", *this)};
    // Only the hot-water efficiency is considered for HSPF below, so a heater without one gets no
    // such entry, whatever its heating efficiency.
    pugi::xml_node equipo =
        bucleGbXML(elementoPadre, *this, ids, soloACS ? "HotWaterHeater" : "Boiler", soloACS);
    // Unscaled, unlike the boilers' fraction.
    if (auto e = presente(rendEstACS()))
        xml::texto(eficiencia(equipo, "HSPF"), qv4z::textoDecimalLlano(*e));
    factorEnergia(equipo, *this);
}

}  // namespace norv::interfazQiv
