// Validation of a document against an XML schema file with libxml2, network
// access off.
#pragma once

#include <string>
#include <string_view>

namespace pruebas {

// Empty when `xml` is valid against the schema at `rutaEsquema`, else
// libxml2's messages, one a line.
std::string erroresEsquema(std::string_view xml, const std::string& rutaEsquema);

}  // namespace pruebas
