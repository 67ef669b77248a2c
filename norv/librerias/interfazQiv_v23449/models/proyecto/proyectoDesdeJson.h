// A host project file for a large tertiary building from a JSON description of
// its spaces, envelope surfaces, windows and lighting. The whole description
// is checked before anything is made; the output is written once, complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"

namespace norv::interfazQiv {

class Proyecto;

// A description that cannot be built: every fault found, each naming list,
// item index and member ("huecos[2].porcentajeMarco: ...").
class ErrorDescripcionJson : public std::runtime_error {
  public:
    explicit ErrorDescripcionJson(std::vector<std::string> errores);
    const std::vector<std::string>& errores() const { return errores_; }

  private:
    std::vector<std::string> errores_;
};

// Every fault of the description's shape, types, ranges and names, and every value the
// record field a member becomes would refuse; empty when its records can be made.
std::vector<std::string> comprobarDescripcionJson(const nlohmann::json& descripcion);

// Adds the description's records to `p` (zones, elements, windows with their
// setbacks, lighting), sets its area and programme ("Gran Terciario"). Names
// are looked up among the records this description makes. Throws
// ErrorDescripcionJson, before making anything, when the check fails.
void anadirDescripcionJson(const std::shared_ptr<Proyecto>& p, const nlohmann::json& descripcion);

// The most a checked description's project can take: the bytes of its host project file, and
// the weight (values and text bytes, as a reader weighs them) of the envelope record and of the
// installations record, which hold its items; and what the plug-in would build from it (its
// items by kind, the template's as values). No project made of it, from a blank template of
// `bytesPlantilla` bytes, is larger. Told from the description alone, before anything is made.
struct CotaProyectoJson {
    std::uint64_t bytes = 0, pesoEnvolvente = 0, pesoInstalaciones = 0;
    CargaProyecto carga;
};
CotaProyectoJson cotaProyectoJson(const nlohmann::json& descripcion, std::uint64_t bytesPlantilla);

// The whole operation: reads `ficheroJson`, checks it, loads the template (a
// blank one's general data stay blank), adds the records, exports the project
// and writes it to `salida` in one step. Returns the export's errors (records
// the host export left out), one text each. Throws ErrorDescripcionJson or the
// failure of a step; on any failure `salida` is not written. A project that the
// host-file reader would refuse for its size (its bytes, or the weight of a
// record) is such a failure, found before writing; so is a description larger
// than a project file may be, found before reading it, and one whose project
// could be, by cotaProyectoJson, found before making it.
std::vector<std::string> creaUnQivDesdeUnJson(const std::filesystem::path& ficheroJson,
                                              const std::filesystem::path& plantilla,
                                              const std::filesystem::path& salida);

}  // namespace norv::interfazQiv
