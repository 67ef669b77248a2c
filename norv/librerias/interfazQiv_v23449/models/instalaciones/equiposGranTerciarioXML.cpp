// Fans and pumps in the energy-data document: one record each, the estimate's
// inputs beside the consumption. Towers write nothing.
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciarioEtiquetas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesXML.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// One child element waiting to be written. The two pointers are borrowed, so the tags and units
// must outlive the list, while the text is owned. A null unit stands for a child without one.
struct Hijo {
    const char* etiqueta;
    const char* unidad;
    std::string texto;
};

}  // namespace

void EquipoElectricoGranTerciario::exportarAXML(pugi::xml_node elementoPadre) {
    const auto& k = politica();
    // This test has to come first: the id below builds a std::string from the tag, which must not
    // be null.
    if (!k.etiquetaXML) return;
    // Everything is worked out before the record is attached, so a failing
    // consumption leaves no half-written record in the document.
    const std::string id = std::string(k.etiquetaXML) + "_" + std::to_string(this->id());
    // An installation type absent from the dictionary makes at() throw here, while the parent
    // element is still unchanged.
    const std::string tipoEquipo = diccionarioTipoEquipo().at(k.tipoInstalacion);
    std::vector<Hijo> hijos{
        {"Zone", nullptr, xml::nombreZona(*this)},
        {"Name", nullptr, xml::textoValor(*this, "nombre")},
        {k.etiquetaTipoXML, nullptr, xml::textoValor(*this, "tipo")},
        {"Service", nullptr, xml::textoValor(*this, "servicio")},
        {"Consumption", "kilowatt-hour", xml::numero(consumo())},
    };
    // Both tables are read with the same index, so their entries must keep one order. Entry 2 is
    // the boolean one, and the import compares its text with "True", so that spelling must stay.
    for (std::size_t i = 0; i < std::size(kEstimadosXML); ++i) {
        const auto& [campo, unidad] = kEstimadosXML[i];
        const modelo::Dato& d = get(campo);
        // An unset input gets no element at all, whereas the five fixed children are created even
        // when their text is empty.
        if (d.esNone()) continue;
        std::string texto =
            i == 2 ? (d.verdad() ? "True" : "False") : xml::textoValor(*this, campo);
        hijos.push_back({kEtiquetasEstimadosXML[i], unidad, std::move(texto)});
    }
    pugi::xml_node registro = elementoPadre.append_child(k.etiquetaXML);
    registro.append_attribute("id") = id.c_str();
    registro.append_attribute("equipmentType") = tipoEquipo.c_str();
    registro.append_attribute("calculationType") = modoDefinicion().c_str();
    for (const auto& h : hijos) {
        pugi::xml_node n = xml::hijo(registro, h.etiqueta, h.unidad);
        if (!h.texto.empty()) xml::texto(n, h.texto);
    }
}

}  // namespace norv::interfazQiv
