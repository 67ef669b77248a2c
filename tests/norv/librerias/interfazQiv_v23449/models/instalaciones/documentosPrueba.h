// The two documents an installation writes, read back as the companion files:
// what the family's document tests share.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"

namespace norv::interfazQiv::prueba {

inline const MapaPrefijos kPrefijos{{"g", "http://www.gbxml.org/schema"}, {"d", "urn:qiv"}};

struct Documentos {
    pugi::xml_document gb, ext;
    pugi::xml_node campus, qiv;
    std::unique_ptr<DocumentoDrelk> gbLeido, extLeido;

    Documentos() {
        campus = gb.append_child("gbXML");
        campus.append_attribute("xmlns") = "http://www.gbxml.org/schema";
        qiv = ext.append_child("QIV");
        qiv.append_attribute("xmlns") = "urn:qiv";
    }
    static std::string texto(const pugi::xml_document& d) {
        std::ostringstream s;
        d.save(s);
        return s.str();
    }
    void leer() {
        gbLeido = DocumentoDrelk::desdeTexto(texto(gb), "g.xml", kPrefijos);
        extLeido = DocumentoDrelk::desdeTexto(texto(ext), "d.xml", kPrefijos);
    }
    // The reader's arguments for `elemento` of one of the documents read.
    ArgsDrelk argsDe(const std::shared_ptr<Proyecto>& p, const NodoDrelk& elemento) const {
        return {gbLeido->raiz().nodo(), extLeido->raiz().nodo(), p, "", elemento.nodo(), false};
    }
    // For the gbXML equipment number `equipo`.
    ArgsDrelk args(const std::shared_ptr<Proyecto>& p, std::size_t equipo = 0) const {
        return argsDe(p, gbLeido->raiz().descendientes("g:HydronicLoopEquipment").at(equipo));
    }
};

}  // namespace norv::interfazQiv::prueba
