/*
 * Builds `Construction` nodes with pugixml from model records: one function opens the node,
 * another appends children to it, and two read a field, as optional text or as a presence test.
 */
#include "norv/librerias/interfazQiv_v23449/models/envolvente/construccionXML.h"

#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

pugi::xml_node registroConstruccion(pugi::xml_node padre, const modelo::Model& r,
                                    const char* tipoCalculo) {
    pugi::xml_node c = padre.append_child("Construction");
    // The joined string is a temporary; pugixml copies it during the assignment, so the pointer
    // need not outlive this statement.
    c.append_attribute("id") = (r.nombreClase() + "_" + std::to_string(r.id())).c_str();
    c.append_attribute("calculationType") = tipoCalculo;
    return c;
}

std::optional<std::string> textoCampoXML(const modelo::Model& r, const char* campo) {
    const modelo::Dato& d = r.get(campo);
    if (!d.esValor() || d.valor().esNone()) return std::nullopt;
    const qv4z::Valor& v = d.valor();
    // Tested before the number branch so that a truth value can't come out in number form.
    if (v.esBool()) return v.verdad() ? "True" : "False";
    if (v.esNumero()) return qv4z::textoNumero(v.comoFloat());
    return v.str();
}

void hijoConstruccion(pugi::xml_node registro, const char* etiqueta, const char* unidad,
                      const std::optional<std::string>& texto, bool escribir) {
    pugi::xml_node h = registro.append_child(etiqueta);
    if (unidad) h.append_attribute("unit") = unidad;
    // The child and its unit are already appended, so without a text an empty element remains.
    if (escribir && texto) h.text().set(texto->c_str());
}

bool presenteXML(const modelo::Model& r, const char* campo) {
    const modelo::Dato& d = r.get(campo);
    if (!d.esValor() || d.valor().esNone()) return false;
    // A stored 0 counts as absent here, though textoCampoXML still returns a text for it; -1
    // counts as present.
    if (d.valor().esNumero() && !d.valor().esBool()) return d.valor().comoFloat() != 0.0;
    if (d.valor().esTexto()) return !d.valor().comoTexto().empty();
    return d.valor().verdad();
}

}  // namespace norv::interfazQiv
