// A project from the companion application's pair of documents: its gbXML
// document and the extension document that carries what gbXML has no place for.
//
//   auto p = Proyecto::crear();
//   importarDeArchivosDrelk(*p, "edificio.gbxml", "edificio.xml", espacioEdificio);
//   avisosImportacion(*p);  // what was left out, and why
//
// The import runs in ten steps: general data, zones, construction ids,
// surfaces, openings, thermal bridges, shading patterns, generators, lighting,
// and primary air with fans and pumps. Each record it makes reads itself
// through its kind's `importarDesdeDrelkAQiv`; a kind whose reader is not
// there yet ends the import with an error naming the element. Either the
// import completes, or the project is as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Proyecto;

// What the import makes in place of a class of its tables, by class name; a
// null answer keeps the table's class. Tests stand in readers with it.
using SustitutoDrelk = std::function<std::shared_ptr<modelo::Model>(std::string_view clase)>;

// The namespace of the gbXML schema, the only one a gbXML root may have.
inline constexpr std::string_view espacioGbXML = "http://www.gbxml.org/schema";

// The ten steps on `p` itself, with the two roots of documents loaded by
// DocumentoDrelk under the prefixes "g", "d" and "sb". Nothing is undone on a
// failure: importarDeTextosDrelk and importarDeArchivosDrelk add that. A
// project holding records in kListasCalculo is refused before anything changes.
// The guarded steps (general data, surfaces, lighting) write their diagnostic
// line to standard output before their error goes on; a failed thermal
// bridge or shading pattern writes its fixed line, leaves nothing, and is noted.
void importarDesdeDrelkAQiv(Proyecto& p, const NodoDrelk& raizGbXML, const NodoDrelk& raizXML,
                            const SustitutoDrelk& sustituto = {});

// The two documents as texts, named `nombreGbXML` and `nombreExtension` in
// messages. The gbXML root must be "gbXML" in the gbXML namespace and the
// extension root "Drelkxml"; "d" is the extension root's namespace and "sb"
// `espacioEdificio` (the energy-data writer's building namespace). The
// project's `rutaSource` is set to `rutaSource`. Runs on a project of its own
// and moves the result over only when complete; a failure takes back every
// record the import made for it, and only those. A complete import notes the
// layer materials it made as `p`'s own (anotarPropios): discarding `p` takes them.
void importarDeTextosDrelk(Proyecto& p, std::string_view gbXML, std::string_view extension,
                           const std::string& nombreGbXML, const std::string& nombreExtension,
                           std::string_view espacioEdificio,
                           const std::filesystem::path& rutaSource = {},
                           const SustitutoDrelk& sustituto = {});

// The same from the two files, read by the safe reader; `rutaSource` is the
// "source" folder beside the extension document when there is one, else the
// extension document's folder.
void importarDeArchivosDrelk(Proyecto& p, const std::filesystem::path& gbXML,
                             const std::filesystem::path& extension,
                             std::string_view espacioEdificio,
                             const SustitutoDrelk& sustituto = {});

}  // namespace norv::interfazQiv
