// The project's two documents: the energy-data XML document and the gbXML
// document. Each is built whole in memory, checked, and only then written to
// its file in one step, so a failure never leaves a half-written document.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace norv::interfazQiv {

class Proyecto;

// --- energy-data XML ------------------------------------------------------------

// The namespaces of the energy-data document. The web host of the first two
// comes from the host writer's own namespace (one setting names all three).
struct EspaciosNombresXML {
    std::string edificio;          // <web host>/Spain/Building
    std::string datosEnergeticos;  // <web host>/datosEnergeticosDelEdificio
    std::string anfitrion;         // the host writer's namespace, as given
};
// From the host writer's namespace (an absolute http(s) URI): its scheme and
// host with the fixed paths. Throws std::invalid_argument for another text.
EspaciosNombresXML espaciosNombresXML(std::string_view espacioAnfitrion);

// Appends "Building", "SRI" and "EPC" below `elementoPadre`. A record whose
// writer fails leaves nothing; the errors ("Error al exportar {}: {}") are
// returned and logged. A failure of the project's own steps (the general data,
// a snapshot that was never rated) throws, and nothing is appended then.
// Deletes no file and has the host writer write none.
std::vector<std::string> exportarAXML(const Proyecto& p, pugi::xml_node elementoPadre,
                                      const EspaciosNombresXML& espacios);

// The whole energy-data document, the records' errors (logged) in `errores` when given.
std::unique_ptr<pugi::xml_document> documentoXML(const Proyecto& p,
                                                 const EspaciosNombresXML& espacios,
                                                 std::vector<std::string>* errores = nullptr);

// --- gbXML ------------------------------------------------------------------------

// A gbXML document that cannot be written as the schema wants it.
class ErrorGbXML : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Appends the location, the Building and the surfaces below `elementoPadre`
// (the campus), and the window types, services, constructions, layers,
// materials, thermal zones and document history below `raiz`. A project
// without zones gets one Space and one Zone under one id, and no record is
// added to it. Every number in plain decimal. Failures throw; what was
// appended stays (use documentoGbXML for a whole document or nothing).
void exportarAGbXML(const Proyecto& p, pugi::xml_node elementoPadre, pugi::xml_node raiz);

// The whole document: the root, one Campus (id "Campus" and the project's id)
// holding the project. Throws ErrorGbXML when it holds one to three surfaces
// (the schema wants none or at least four), an id that is not a valid XML id
// or used twice, or a reference to an id that is not in the document.
std::unique_ptr<pugi::xml_document> documentoGbXML(const Proyecto& p);

// Ids and references of a gbXML document: every `id` a valid NCName used
// once, every attribute ending in "IdRef" naming one of them. Throws ErrorGbXML
// naming the first fault.
void comprobarIdsGbXML(const pugi::xml_document& doc);

// --- files --------------------------------------------------------------------------

// A document larger than the companion reader takes (tamanoMaximoDrelk).
class ErrorTamanoDocumento : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A document written whole to `ruta` (UTF-8, with its declaration), replacing
// an earlier file only once complete; throws std::filesystem::filesystem_error,
// or ErrorTamanoDocumento (writing nothing) for one the companion reader would
// refuse as too large.
void guardarDocumentoXML(const pugi::xml_document& doc, const std::filesystem::path& ruta);
// The bytes guardarDocumentoXML writes, made in memory; ErrorTamanoDocumento when they would
// pass what the companion reader takes (those past it are not kept).
std::string textoDocumentoXML(const pugi::xml_document& doc);

// The documents written whole to `ruta` (UTF-8), replacing an earlier file
// only once complete. The energy-data writer returns the records' errors.
std::vector<std::string> escribirDocumentoXML(const Proyecto& p, const std::filesystem::path& ruta,
                                              const EspaciosNombresXML& espacios);
void escribirDocumentoGbXML(const Proyecto& p, const std::filesystem::path& ruta);

}  // namespace norv::interfazQiv
