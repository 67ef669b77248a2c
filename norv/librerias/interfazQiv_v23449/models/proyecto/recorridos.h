// The walks over a project's records that call each family's hooks: the
// export of the base case to the host arrays and the writing of the two
// documents. Each walk lives here once; the records only answer for
// themselves (a kind without a writer writes nothing).
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Proyecto;

// The host envelope array [elements, openings, thermal bridges, zones] from the
// project's own records, each list in record order, with the entries the
// import kept unread back at their positions. A record that fails its check
// is left out and added to the project's erroresExportacion.
qv4z::Valor arraysEnvolventeAplicacionQiv(Proyecto& p);

// Every record's construction record below `padre` of the energy-data document:
// zones, shading patterns, elements, bridges, openings, installations. A record
// whose writer fails leaves nothing and gives "Error al exportar {}: {}" (its
// text form, the error) in the list returned; the walk goes on.
std::vector<std::string> escribirRegistrosXML(Proyecto& p, pugi::xml_node padre);

// Every record's gbXML element below `campus`, in the same order, unguarded:
// a failing writer ends the document.
void escribirRegistrosGbXML(Proyecto& p, pugi::xml_node campus);

}  // namespace norv::interfazQiv
