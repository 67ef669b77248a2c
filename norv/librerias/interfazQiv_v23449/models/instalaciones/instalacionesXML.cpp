// The storage tank's own record of the energy-data document, and the tank
// children that generator records carry.
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesXML.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"

#include <string_view>

namespace norv::interfazQiv {

namespace xml {

pugi::xml_node hijo(pugi::xml_node padre, const char* nombre, const char* unidad) {
    pugi::xml_node n = padre.append_child(nombre);
    if (unidad) n.append_attribute("unit") = unidad;
    return n;
}

void texto(pugi::xml_node n, const std::string& t) {
    n.text().set(t.c_str());
}

void textoSiHay(pugi::xml_node n, const std::string& t) {
    if (!t.empty()) texto(n, t);
}

std::string numero(double x) {
    return qv4z::textoNumero(x);
}

// Unset and exactly 0.0 both come back as nullopt, so a caller can't tell them apart; where 0 is a
// real figure, use filas::numeroCampo instead.
std::optional<double> noCero(const modelo::Model& r, const char* campo) {
    auto x = filas::numeroCampo(r, campo);
    if (x && *x != 0.0) return x;
    return std::nullopt;
}

std::string nombreZona(const modelo::Model& g) {
    auto z = g.getRegistro<Zona>("zona");
    return z ? z->getText("nombre") : "";
}

// Differs from nombreZona just in the missing-zone case: this one yields the word "None", which
// ends up as visible text in the Zone element, while nombreZona yields an empty string.
std::string textoZona(const modelo::Model& g) {
    auto z = g.getRegistro<Zona>("zona");
    return z ? z->getText("nombre") : "None";
}

std::string textoValor(const modelo::Model& r, const char* campo) {
    return filas::textoCampo(r, campo).comoTexto();
}

pugi::xml_node registroEquipo(pugi::xml_node padre, const std::string& id,
                              const EquipoGeneracion& g) {
    const std::string etiqueta = filas::etiquetaTipoEquipo(g);
    pugi::xml_node r = padre.append_child("HydronicLoopEquipment");
    r.append_attribute("id") = id.c_str();
    r.append_attribute("equipmentType") = etiqueta.c_str();
    r.append_attribute("calculationType") = g.modoDefinicion().c_str();
    return r;
}

// Creates the same eight elements in the same order for any generator, with or without a tank; the
// tank decides only which of them receive text. A reader of the document can therefore count on
// the elements being present, and a new one has to keep that pattern.
void hijosDeposito(pugi::xml_node r, EquipoGeneracion& g, bool omitirCeros) {
    auto d = g.depositoAcumulacion();
    // Guards every dereference of d below. A generator that has a tank but doesn't cover ACS is
    // treated like one without a tank.
    const bool conDeposito = d && g.cubre(Servicio::ACS);
    auto conTexto = [&](const char* nombre, const char* unidad, std::optional<std::string> t) {
        pugi::xml_node n = hijo(r, nombre, unidad);
        if (conDeposito && t) texto(n, *t);
    };
    // Returns before touching d when there is no usable tank. With soloNoCero a stored 0 counts as
    // no figure: temperaturaBaja = 0 leaves LowerTemperature empty when omitirCeros is true, and
    // is written as a number when it is false. The multiplier, volume and thickness pass true, so
    // their zeros are dropped whatever omitirCeros says.
    auto numeroDe = [&](const char* campo, bool soloNoCero) -> std::optional<std::string> {
        if (!conDeposito) return std::nullopt;
        auto x = soloNoCero ? noCero(*d, campo) : filas::numeroCampo(*d, campo);
        return x ? std::optional(numero(*x)) : std::nullopt;
    };
    std::optional<std::string> uA;
    // The UA comes from a method of the tank and not from a field read by name, so numeroDe can't
    // serve it and the zero rule is repeated here.
    if (conDeposito && (!omitirCeros || d->uA() != 0.0)) uA = numero(d->uA());
    conTexto("DHWUA", nullptr, uA);
    conTexto("Multiplier", nullptr, numeroDe("multiplicador", true));
    std::optional<std::string> modo;
    if (conDeposito)
        modo = d->esInstanciaDe<DepositoAcumulacionConocido>()   ? "Conocida"
               : d->esInstanciaDe<DepositoAcumulacionEstimado>() ? "Estimada"
                                                                 : "Por defecto";
    conTexto("UACalculationType", nullptr, modo);
    conTexto("HighTemperature", "C", numeroDe("temperaturaAlta", omitirCeros));
    conTexto("LowerTemperature", "C", numeroDe("temperaturaBaja", omitirCeros));
    conTexto("TankVolume", "CubicMeters", numeroDe("volumen", true));
    std::optional<std::string> aislante;
    // Insulation type is written for estimated tanks alone; a known or default tank leaves
    // InsulationType empty even if the field holds something.
    if (conDeposito && d->esInstanciaDe<DepositoAcumulacionEstimado>()) {
        const std::string a = textoValor(*d, "tipoAislamiento");
        if (!a.empty()) aislante = a;
    }
    conTexto("InsulationType", nullptr, aislante);
    conTexto("Thickness", nullptr, numeroDe("espesorAislamiento", true));
}

// The fuel must be a key of the conversion table, because its powerType is fetched with at(). That
// lookup runs after the loop, the equipment and its Name have been appended, so if it throws they
// stay in padre; running the writer inside completo avoids this.
pugi::xml_node bucleGbXML(pugi::xml_node padre, const modelo::Model& g, const std::string& idBucle,
                          const std::string& idEquipo, const char* tipoBucle,
                          const char* tipoEquipo) {
    pugi::xml_node bucle = padre.append_child("HydronicLoop");
    bucle.append_attribute("id") = idBucle.c_str();
    bucle.append_attribute("loopType") = tipoBucle;
    bucle.append_attribute("fluidType") = "Water";
    pugi::xml_node equipo = bucle.append_child("HydronicLoopEquipment");
    equipo.append_attribute("id") = idEquipo.c_str();
    equipo.append_attribute("equipmentType") = tipoEquipo;
    texto(equipo.append_child("Name"), textoValor(g, "nombre"));
    const std::string combustible = textoValor(g, "combustible");
    const std::string tipoPotencia = diccionarioConversionCombustibleAGbgxml().at(combustible);
    // Power is created without text, and the caller fills in the figure on the returned equipment.
    // If nobody does, quitarCifrasVacias removes the element later.
    pugi::xml_node potencia = equipo.append_child("Power");
    potencia.append_attribute("unit") = "Kilowatt";
    potencia.append_attribute("powerType") = tipoPotencia.c_str();
    potencia.append_attribute("useType") = combustible == "Electricidad" ? "Other" : "Heating";
    return equipo;
}

pugi::xml_node eficiencia(pugi::xml_node equipo, const char* tipo) {
    pugi::xml_node e = equipo.append_child("Efficiency");
    e.append_attribute("efficiencyType") = tipo;
    return e;
}

// Adds nothing for other fuels, so it can be called for any generator without checking first.
void factorEnergia(pugi::xml_node equipo, const modelo::Model& g) {
    if (textoValor(g, "combustible") == "Electricidad")
        texto(eficiencia(equipo, "EnergyFactor"), "1");
}

// An element counts as empty when it has no text of its own, whatever attributes it carries: a
// Power with unit and powerType but no figure is removed, an Efficiency holding "1" stays. Calling
// it before the writers finish would delete elements still waiting for their figure.
void quitarCifrasVacias(pugi::xml_node equipo) {
    for (const char* nombre : {"Power", "Efficiency"}) {
        for (pugi::xml_node n = equipo.child(nombre); n;) {
            // The next sibling is taken first because remove_child destroys n, and a removed node
            // can't be asked for its neighbour.
            const pugi::xml_node siguiente = n.next_sibling(nombre);
            if (std::string_view(n.child_value()).empty()) equipo.remove_child(n);
            n = siguiente;
        }
    }
}

}  // namespace xml

void DepositoAcumulacion::exportarAXML(pugi::xml_node elementoPadre) {
    auto g = equipoGeneracion();
    // g is dereferenced from here on, so the function depends on fallo not returning.
    if (!g) filas::fallo(*this, "el depósito no tiene generador");
    const auto palabra = g->tipoInstalacion();
    pugi::xml_node r = elementoPadre.append_child("HydronicLoopEquipment");
    r.append_attribute("id") = "HydronicLoopDHW";
    r.append_attribute("equipmentType") = palabra ? palabra->c_str() : "None";
    r.append_attribute("calculationType") = g->modoDefinicion().c_str();
    xml::texto(xml::hijo(r, "Zone"), xml::textoZona(*g));
    xml::texto(xml::hijo(r, "DHWCoverage", "SquareM"), xml::numero(g->getFloat("supACS")));
    xml::texto(xml::hijo(r, "GeneratorType"), xml::textoValor(*g, "tipo"));
    xml::texto(xml::hijo(r, "DHWTankPresent"), g->cubre(Servicio::ACS) ? "True" : "False");
    // The element is appended before the field is looked at, so a missing figure leaves an empty
    // element rather than none. With noCero a 0 is treated as missing: volumen = 0 leaves
    // TankVolume empty, while temperaturaBaja = 0 is written.
    auto numeroSi = [&](const char* nombre, const char* unidad, const char* campo, bool noCero) {
        pugi::xml_node n = xml::hijo(r, nombre, unidad);
        auto x = noCero ? xml::noCero(*this, campo) : filas::numeroCampo(*this, campo);
        if (x) xml::texto(n, xml::numero(*x));
    };
    numeroSi("Multiplier", nullptr, "multiplicador", true);
    numeroSi("UACalculationType", nullptr, "uAConocida", false);
    numeroSi("HighTemperature", "C", "temperaturaAlta", false);
    numeroSi("LowerTemperature", "C", "temperaturaBaja", false);
    numeroSi("TankVolume", "CubicMeters", "volumen", true);
    pugi::xml_node aislante = xml::hijo(r, "InsulationType");
    if (esInstanciaDe<DepositoAcumulacionEstimado>()) {
        const std::string a = xml::textoValor(*this, "tipoAislamiento");
        if (!a.empty()) xml::texto(aislante, a);
    }
    numeroSi("Thickness", nullptr, "espesorAislamiento", true);
}

}  // namespace norv::interfazQiv
