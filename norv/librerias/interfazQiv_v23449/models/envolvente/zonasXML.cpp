// Zones in the gbXML document (Space and thermal Zone) and shading patterns in
// the energy-data document.
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// Heating set-point of residential use, °C (CTE DB-HE 2019, Annex D, Table a;
// datos-referencia/perfiles-uso.json): the zones hold no design temperature of their own.
constexpr double kTemperaturaDisenoCalefaccion = 20.0;

// Appends a new child at each call and never replaces one, so the order of calls is the order of
// elements in the document.
void hijoConTexto(pugi::xml_node padre, const char* nombre, const std::string& texto) {
    padre.append_child(nombre).text().set(texto.c_str());
}

}  // namespace

// Writes one of two elements: the Space when interno is true, the thermal Zone otherwise. Both
// build the same zone id from the record's id, which is how the Space points to its Zone: record 7
// gives Tz__Floor7 in both.
void Zona::exportarAGbXML(pugi::xml_node elementoPadre, bool interno) {
    const std::string idZona = "Tz__Floor" + std::to_string(id());
    if (interno) {
        const double superficie = getFloat("superficie");
        auto p = getRegistro<Proyecto>("proyecto");
        // Checked before the Space is appended, so a zone without a project leaves no half-written
        // element.
        if (!p) throw modelo::ErrorModelo("La zona " + getText("nombre") + " no tiene proyecto");
        // An area of 80 and a mean free height of 2.5 give a volume of 200.
        const double volumen = superficie * p->getFloat("alturaMediaLibre");
        auto space = elementoPadre.append_child("Space");
        space.append_attribute("id") = idGbXML().c_str();
        space.append_attribute("zoneIdRef") = idZona.c_str();
        hijoConTexto(space, "Name", getText("nombre"));
        hijoConTexto(space, "Area", qv4z::textoDecimalLlano(superficie));
        hijoConTexto(space, "Volume", qv4z::textoDecimalLlano(volumen));
        return;
    }
    auto zona = elementoPadre.append_child("Zone");
    zona.append_attribute("id") = idZona.c_str();
    hijoConTexto(zona, "Name", "TZ: " + getText("nombre"));
    auto t = zona.append_child("DesignHeatT");
    t.append_attribute("unit") = "C";
    t.text().set(qv4z::textoDecimalLlano(kTemperaturaDisenoCalefaccion).c_str());
}

void PatronSombra::exportarAXML(pugi::xml_node elementoPadre) {
    auto patron = elementoPadre.append_child("ShadowPattern");
    patron.append_attribute("id") = ("ShadowPattern" + std::to_string(id())).c_str();
    hijoConTexto(patron, "Name", getText("nombre"));
    // Enclosures and openings are referenced by ids built from their record ids, such as
    // Surface_12, so these prefixes must agree with the ids those elements carry.
    for (const auto& c : relacionados("cerramientos"))
        patron.append_child("AdjacentSurfaceId").append_attribute("surfaceIdRef") =
            ("Surface_" + std::to_string(c->id())).c_str();
    for (const auto& h : relacionados("huecos"))
        patron.append_child("AdjacentWindowId").append_attribute("windowIdRef") =
            ("Window_" + std::to_string(h->id())).c_str();
    for (const auto& p : relacionados("poligonosSombra"))
        std::dynamic_pointer_cast<PoligonoSombra>(p)->exportarAXML(patron);
}

void PoligonoSombra::exportarAXML(pugi::xml_node elementoPadre) const {
    // Paired by index with campos(): a change in the order or number of those fields must be made
    // here too.
    static const char* const kEtiquetas[] = {"Acimut1", "Elevacion1", "Acimut2", "Elevacion2",
                                             "Acimut3", "Elevacion3", "Acimut4", "Elevacion4"};
    auto poligono = elementoPadre.append_child("ShadowPolygon");
    for (std::size_t i = 0; i < campos().size(); ++i) {
        const auto x = getFloatOpt(campos()[i]);
        // A corner without a number still gets its element, holding the printed form of the stored
        // value, so the polygon keeps one element per field.
        hijoConTexto(poligono, kEtiquetas[i], x ? qv4z::textoNumero(*x) : get(campos()[i]).repr());
    }
}

}  // namespace norv::interfazQiv
