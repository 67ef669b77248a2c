// The thermal bridge's record in the energy-data document.
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"

namespace norv::interfazQiv {

// Both checks come before anything is appended, so a bridge with a non-ASCII type or without an
// element leaves no half-written node in the parent.
void PuenteTermico::exportarAXML(pugi::xml_node elementoPadre) {
    const std::string tipo = getText("tipo");
    if (!qv4z::esAscii(tipo))
        throw modelo::ErrorModelo("El tipo de " + repr() + " no es ASCII: " + tipo);
    auto c = cerramiento();
    if (!c) throw modelo::ErrorModelo(repr() + " no tiene cerramiento");
    auto pt = elementoPadre.append_child("ThermalBridge");
    pt.append_attribute("id") = ("ThermalBridge_" + std::to_string(id())).c_str();
    pt.append_attribute("type") = tipo.c_str();
    pt.append_child("Name").text().set(getText("nombre").c_str());
    // The reference joins the bridge to its surface by text, so this prefix and id must match the
    // id given to the surface's own node.
    pt.append_child("AdjacentSurfaceId").append_attribute("surfaceIdRef") =
        ("Surface_" + std::to_string(c->id())).c_str();
    // The linear transmittance goes in W/(m·K) and the length in metres, each with its unit
    // stated.
    auto psi = pt.append_child("Psi");
    psi.append_attribute("unit") = "WPerMeterK";
    psi.text().set(qv4z::textoNumero(getFloat("transmitanciaTermicaLineal")).c_str());
    auto longitud = pt.append_child("Length");
    longitud.append_attribute("unit") = "Meters";
    longitud.text().set(qv4z::textoNumero(getFloat("longitud")).c_str());
}

}  // namespace norv::interfazQiv
