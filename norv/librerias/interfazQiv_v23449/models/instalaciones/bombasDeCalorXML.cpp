// Heat pumps and chillers in the energy-data document (one
// HydronicLoopEquipment record each) and, the estimated kind only, in the
// gbXML document. Both documents pair a heat pump through the equipment id.
// A heat pump whose services form no installation type is left out of both.
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesXML.h"

namespace norv::interfazQiv {

namespace {

std::string idEquipo(const modelo::Model& r) {
    return "HydronicLoopEquiment_" + std::to_string(r.id());
}

// The document's age class of an age text; "" without one.
std::string textoAntiguedad(const modelo::Model& r) {
    const std::string a = xml::textoValor(r, "antiguedad");
    if (a.empty()) return "";
    if (a == "Más de 10 años") return "Anterior a 1994";
    if (a == "Entre 5 y 10 años") return "Entre 1994 y 2013";
    return "Posterior a 2013";
}

// Coverage element with the area's text when it is above 0.
void cobertura(pugi::xml_node r, const char* nombre, const modelo::Model& g, const char* campo) {
    pugi::xml_node n = xml::hijo(r, nombre, "SquareM");
    const auto x = filas::numeroCampo(g, campo);
    if (x && *x > 0.0) xml::texto(n, xml::numero(*x));
}

// The combustion and insulation elements a heat pump leaves empty, then the
// tank: whether there is one and its values.
void combustionYDeposito(pugi::xml_node r, EquipoGeneracion& g, const std::string& factorCarga) {
    xml::textoSiHay(xml::hijo(r, "CombustionLoadFactor"), factorCarga);
    r.append_child("CombustionEfficiency").append_attribute("units") = "Percent";
    xml::hijo(r, "BoilerInsulationLevel", "SquareM");
    const bool conDeposito = g.cubre(Servicio::ACS) && g.depositoAcumulacion();
    xml::texto(xml::hijo(r, "DHWTankPresent"), conDeposito ? "True" : "False");
    xml::hijosDeposito(r, g, false);
}

// What the known and the curve kinds write alike.
template <class B>
void registroConocidaOCurva(pugi::xml_node padre, B& b) {
    if (!b.tipoInstalacion()) return;
    xml::completo(padre, [&](pugi::xml_node borrador) {
        pugi::xml_node r = xml::registroEquipo(borrador, idEquipo(b), b);
        xml::texto(xml::hijo(r, "Zone"), xml::nombreZona(b));
        xml::texto(xml::hijo(r, "HeatingCoverage", "SquareM"), xml::numero(b.getFloat("supCal")));
        xml::texto(xml::hijo(r, "DHWCoverage", "SquareM"), xml::numero(b.getFloat("supACS")));
        xml::texto(xml::hijo(r, "GeneratorType"), xml::textoValor(b, "tipo"));
        // The heating COP first; the hot-water one only with a hot-water consumption.
        std::optional<double> cop = b.copCal();
        if ((!cop || *cop == 0.0) && b.consumoACS() != 0.0)
            cop = b.copACS();
        else if (cop && *cop == 0.0)
            cop.reset();
        combustionYDeposito(r, b, cop ? xml::numero(*cop) : "");
    });
}

}  // namespace

void BombaDeCalorEstimada::exportarAXML(pugi::xml_node elementoPadre) {
    const auto palabra = tipoInstalacion();
    if (!palabra) return;
    xml::completo(elementoPadre, [&](pugi::xml_node borrador) {
        pugi::xml_node r = xml::registroEquipo(borrador, idEquipo(*this), *this);
        xml::texto(xml::hijo(r, "Zone"), xml::nombreZona(*this));
        cobertura(r, "HeatingCoverage", *this, "supCal");
        cobertura(r, "CoolingCoverage", *this, "supRef");
        cobertura(r, "DHWCoverage", *this, "supACS");
        xml::texto(xml::hijo(r, "GeneratorType"), xml::textoValor(*this, "tipo"));
        const bool estimado = modoDefinicion() == "Estimado según Instalación";
        const std::string edad = textoAntiguedad(*this);
        if (*palabra == "refrigeracion" || (cubre(Servicio::Ref) && estimado))
            xml::textoSiHay(xml::hijo(r, "refrigerationMachineAntiquity"), edad);
        if (*palabra == "calefaccion" || (cubre(Servicio::Cal) && estimado))
            xml::textoSiHay(xml::hijo(r, "AgeOfHeatPump"), edad);
        if (!get("tipoBombaDeCalor").esNone())
            xml::texto(xml::hijo(r, "HeatPumpType"), xml::textoValor(*this, "tipoBombaDeCalor"));
        if (const modelo::Dato& v = get("existenVariosGeneradores"); !v.esNone())
            xml::texto(xml::hijo(r, "MultipleGeneratorsExistElement"),
                       v.verdad() ? "True" : "False");
        for (auto [nombre, campo] : {std::pair{"FractionPowerSupplied", "fraccionPotenciaAportada"},
                                     std::pair{"FractionPowerInput", "fraccionPotenciaEntra"}})
            if (auto x = filas::numeroCampo(*this, campo); x && *x >= 0.0)
                xml::texto(xml::hijo(r, nombre), xml::numero(*x));
        for (const char* s : {"Cal", "Ref", "ACS"})
            if (auto x = xml::noCero(*this, (std::string("rendNominal") + s).c_str());
                x && *x > 0.0) {
                pugi::xml_node n = r.append_child((std::string("NominalEfficiency") + s).c_str());
                n.append_attribute("units") = "Percent";
                xml::texto(n, xml::numero(*x));
            }
        combustionYDeposito(r, *this, "");
    });
}

void BombaDeCalorConocida::exportarAXML(pugi::xml_node elementoPadre) {
    registroConocidaOCurva(elementoPadre, *this);
}

void BombaDeCalorEstimadaPorCurva::exportarAXML(pugi::xml_node elementoPadre) {
    registroConocidaOCurva(elementoPadre, *this);
}

void BombaDeCalorEstimada::exportarAGbXML(pugi::xml_node elementoPadre) {
    const auto palabra = tipoInstalacion();
    if (!palabra) return;
    // Hot water with heating is a heating loop, as heating alone.
    const bool soloACS = *palabra == "ACS";
    const bool caliente = *palabra == "calefaccion" || *palabra == "mixto2";
    const char* tipoBucle =
        soloACS ? "DomesticHotWater" : caliente ? "HotWater" : "PrimaryChilledWater";
    // Cooling equipment is a "Chiller" in the schema's list of equipment types.
    const char* tipoEquipo = soloACS ? "HotWaterHeater" : caliente ? "Boiler" : "Chiller";
    xml::completo(elementoPadre, [&](pugi::xml_node borrador) {
        pugi::xml_node equipo =
            xml::bucleGbXML(borrador, *this, "HydronicLoop_" + std::to_string(id()),
                            idEquipo(*this), tipoBucle, tipoEquipo);
        pugi::xml_node hspf = xml::eficiencia(equipo, "HSPF");
        auto valida = [](std::optional<double> x) { return x && *x != 0.0 ? x : std::nullopt; };
        std::optional<double> e = valida(copACS());
        if (!e) e = valida(copCal());
        if (!e) {
            // Only the cooling figure left: a failing one leaves the efficiency empty.
            try {
                e = valida(eerRef());
            } catch (const std::exception&) {
                e.reset();
            }
        }
        if (e) xml::texto(hspf, qv4z::textoDecimalLlano(*e));
        xml::factorEnergia(equipo, *this);
    });
}

}  // namespace norv::interfazQiv
