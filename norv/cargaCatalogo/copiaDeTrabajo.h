// The database's working copy (copiaDeTrabajo.cpp), as the other pieces of the catalogue load
// use it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "plataforma/miDjangoModel_v122/conexion.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

namespace norv::cargaCatalogo {

// The records of the classes rebuilt from the database, replacing those in memory; the
// project's start-up keeps them when it empties the registries. Each record is checked against
// its class, `origen` naming where its rows came from (nothing for the server, which the
// caller names); a record refused, a missing table or an empty one (the catalogue needs every
// table it fills) leaves the classes empty. Tables are checked in load order, so an empty one is
// said before the rows that would miss it.
void reconstruirRegistros(const std::vector<modelo::Clase*>& clases, const std::string& origen);

void ponerRutas(const std::filesystem::path& ruta);

// The file beside the catalogue database a load writes before it takes its place.
std::filesystem::path rutaDeTrabajo(const std::filesystem::path& rutaBD);

// A file beside the catalogue database that every loaded class writes to until it is renamed
// over the database. Destroyed unconfirmed, it is removed and the classes point back where
// they pointed before.
class CopiaDeTrabajo {
  public:
    // `origen` names where the new rows come from. With `danado`, the database the work
    // replaces is damaged: it is kept (guardarDanado) just before, and its copy's path written
    // there.
    CopiaDeTrabajo(const std::filesystem::path& rutaBD, bool copiar, std::string origen,
                   std::filesystem::path* danado = nullptr);
    CopiaDeTrabajo(const CopiaDeTrabajo&) = delete;
    CopiaDeTrabajo& operator=(const CopiaDeTrabajo&) = delete;
    ~CopiaDeTrabajo();
    const std::filesystem::path& ruta() const { return trabajo_; }

    // Runs `f` on the copy. A fault of the copy's file (a full disk, a locked or damaged file)
    // is told as one of the database the user knows.
    template <class F>
    void trabajar(F&& f) const {
        try {
            f();
        } catch (const modelo::ErrorArchivoBaseDatos& e) {
            if (e.ruta() != trabajo_.string()) throw;
            throw modelo::ErrorArchivoBaseDatos(rutaBD_.string(), e.motivo(), e.detalle());
        }
    }

    // The work replaces the database; the records in memory are rebuilt from it, and checked,
    // before it does, and `antes` runs between the two.
    void confirmar(const std::function<void()>& antes = {});

  private:
    std::filesystem::path rutaBD_;
    std::string origen_;
    std::filesystem::path* danado_;
    std::filesystem::path trabajo_;
    // A stopped load takes the copy away as a failing one does.
    qv4z::archivoAtomico::TemporalAnotado anotado_{trabajo_};
    std::vector<std::pair<modelo::Clase*, std::optional<std::string>>> anteriores_;
    bool confirmada_ = false;
};

// The file of the database the catalogue in memory was read from or written to, as the system
// knows it: a load that replaces the database puts another file in its place.
using IdentidadArchivo = std::pair<dev_t, ino_t>;
std::optional<IdentidadArchivo> identidad(const std::filesystem::path& p);
std::optional<std::pair<std::filesystem::path, std::optional<IdentidadArchivo>>>& bdEnMemoria();

}  // namespace norv::cargaCatalogo
