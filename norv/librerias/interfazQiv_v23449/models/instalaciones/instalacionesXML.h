// Writing the generators' and tanks' records of the energy-data document:
// what the family's XML files share. Not for use outside models/instalaciones.
#pragma once

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"

namespace norv::interfazQiv::xml {

// A new last child, with a `unit` attribute when given.
pugi::xml_node hijo(pugi::xml_node padre, const char* nombre, const char* unidad = nullptr);
void texto(pugi::xml_node n, const std::string& t);
// The text, only when there is one: an empty text leaves the element empty.
void textoSiHay(pugi::xml_node n, const std::string& t);
// "%s" of a real number.
std::string numero(double x);
// The field as a number when it is set and not 0.
std::optional<double> noCero(const modelo::Model& r, const char* campo);
// The zone's name, "" without a zone / "None" without a zone.
std::string nombreZona(const modelo::Model& g);
std::string textoZona(const modelo::Model& g);
// The field as "%s" text, "" when unset.
std::string textoValor(const modelo::Model& r, const char* campo);
// A generator's HydronicLoopEquipment with id, equipment label and mode.
pugi::xml_node registroEquipo(pugi::xml_node padre, const std::string& id,
                              const EquipoGeneracion& g);
// DHWUA ... Thickness of a generator's tank: texts only when the generator
// covers hot water and has a tank; with `omitirCeros` the UA and the two
// temperatures are left empty when 0.
void hijosDeposito(pugi::xml_node registro, EquipoGeneracion& g, bool omitirCeros);

// HydronicLoop > HydronicLoopEquipment > Name, Power (without text): what
// every generator's gbXML record begins with. Returns the equipment.
pugi::xml_node bucleGbXML(pugi::xml_node padre, const modelo::Model& g, const std::string& idBucle,
                          const std::string& idEquipo, const char* tipoBucle,
                          const char* tipoEquipo);
// A new Efficiency child of that efficiencyType.
pugi::xml_node eficiencia(pugi::xml_node equipo, const char* tipo);
// The electric equipment's energy factor "1".
void factorEnergia(pugi::xml_node equipo, const modelo::Model& g);
// Drops the Power and Efficiency children of an equipment left without a figure (the
// document does it once every writer has run): the schema wants a
// number in each, and an empty one would make the whole document invalid.
void quitarCifrasVacias(pugi::xml_node equipo);

// Runs `escribir` on a scratch parent and attaches what it wrote to `padre`
// only once it returns: a writer that fails leaves nothing half-written.
template <class F>
void completo(pugi::xml_node padre, F&& escribir) {
    pugi::xml_document borrador;
    pugi::xml_node raiz = borrador.append_child("borrador");
    escribir(raiz);
    for (pugi::xml_node n : raiz.children()) padre.append_copy(n);
}

}  // namespace norv::interfazQiv::xml
