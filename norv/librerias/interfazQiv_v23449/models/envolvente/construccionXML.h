// The construction records that floors and partitions add to the energy-data
// document: one `Construction` named "<class>_<id>" with its calculation type,
// every child of its table present, a text only where its condition holds.
#pragma once

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

pugi::xml_node registroConstruccion(pugi::xml_node padre, const modelo::Model& r,
                                    const char* tipoCalculo);
// A field's text: numbers in the document's number form, truth values "True"
// or "False", texts as they stand; nullopt when unset.
std::optional<std::string> textoCampoXML(const modelo::Model& r, const char* campo);
// A child with `unidad` as its unit attribute (none when null); `texto` when
// `escribir` holds and there is one.
void hijoConstruccion(pugi::xml_node registro, const char* etiqueta, const char* unidad,
                      const std::optional<std::string>& texto, bool escribir = true);
// A number that is set and not 0, a text that is set and not empty.
bool presenteXML(const modelo::Model& r, const char* campo);

}  // namespace norv::interfazQiv
