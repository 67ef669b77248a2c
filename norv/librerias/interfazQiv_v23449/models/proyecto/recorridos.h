// The walks over a project's records that call each family's hooks: the
// export of the base case to the host arrays and the writing of the two
// documents. Each walk lives here once; the records only answer for
// themselves (a kind without a writer writes nothing).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Proyecto;

// The records of one of the project's reverse lists that are of type T, in
// record order.
template <class T>
std::vector<std::shared_ptr<T>> registrosDeProyecto(const modelo::Model& p, const char* relacion) {
    std::vector<std::shared_ptr<T>> res;
    for (const auto& r : p.relacionados(relacion))
        if (auto t = std::dynamic_pointer_cast<T>(r)) res.push_back(t);
    return res;
}

// The host envelope array [elements, openings, thermal bridges, zones] from the
// project's own records, each list in record order, with the entries the
// import kept unread back at their positions. A record that fails its check
// is left out and added to the project's erroresExportacion.
qv4z::Valor arraysEnvolventeAplicacionQiv(Proyecto& p);
// One list of it, at `posicion` (qv4z::posiciones::datosEnvolvente).
qv4z::Valor arrayEnvolventeAplicacionQiv(Proyecto& p, int posicion);

// Every record's construction record below `padre` (the "QIV" element) of the
// energy-data document, in this order: elements, openings, thermal bridges,
// shading patterns, the materials of each layered construction (once per
// layer), installations. Zones write nothing here. A record whose writer fails
// leaves nothing and gives "Error al exportar {}: {}" (its text form, the
// error) in the list returned; the walk goes on. An installation that writes
// nothing gives "Sin registro en el documento XML: {} (...)".
std::vector<std::string> escribirRegistrosXML(const Proyecto& p, pugi::xml_node padre);

// The gbXML parts that the records write, each family in record order; a
// failing writer ends the document.
// Every zone's Space below the Building.
void escribirEspaciosGbXML(const Proyecto& p, pugi::xml_node edificio);
// Every element's Surface below the campus.
void escribirSuperficiesGbXML(const Proyecto& p, pugi::xml_node campus);
// Every opening's WindowType below the root.
void escribirTiposVentanaGbXML(const Proyecto& p, pugi::xml_node raiz);
// Every installation's elements below the root.
void escribirInstalacionesGbXML(const Proyecto& p, pugi::xml_node raiz);
// Every zone's thermal Zone below the root.
void escribirZonasTermicasGbXML(const Proyecto& p, pugi::xml_node raiz);

}  // namespace norv::interfazQiv
