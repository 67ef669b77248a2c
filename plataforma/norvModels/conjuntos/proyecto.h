// The plug-in's working project: a project of the building model library with the plug-in's
// measure sets, taken from the running host and handed back to it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/norvModels/conjuntos/conjuntos.h"

namespace norv::interfazQiv {
class Proyecto;
}

namespace norvModels {

class Proyecto {
  public:
    explicit Proyecto(std::shared_ptr<norv::interfazQiv::Proyecto> p);

    // The project open in the running host; with `conjuntos` its measure sets come too, each
    // as one of `conjuntos` and of `listadoConjuntosOriginales`. Throws what the import
    // throws; nothing is kept then.
    static std::shared_ptr<Proyecto> importarDeInterfazDeQiv(bool conjuntos = true);

    // The plug-in keeps no registry of its own to empty: its projects, sets and measures are
    // records of the building model library (emptied by the library's reset), and the
    // catalogue's records (solutions, products, sizes, energy prices) must outlive a start-up.
    static void resetearTodasLasClases() {}

    const std::shared_ptr<norv::interfazQiv::Proyecto>& proyecto() const { return proyecto_; }

    // The plug-in's sets of the project, in the order they were made or imported.
    std::vector<std::shared_ptr<ConjuntoMedidaMejora>> conjuntos;
    // The sets as the host held them at the import: the same records `conjuntos` starts with.
    std::vector<std::shared_ptr<ConjuntoMedidaMejora>> listadoConjuntosOriginales;
    // Folder of the sets' files: carpetaArchivosConjuntos of the host project's file.
    std::filesystem::path rutaArchivosConjuntos;
    // Gives the set its report path in rutaArchivosConjuntos (nothing while that is empty):
    // nombreArchivoInformeLibre of its name, a path no other of `conjuntos` has. A set with a
    // path no other has keeps it. The sets are given theirs as they join the project.
    void asignarRutaInforme(ConjuntoMedidaMejora& c) const;

    // The library project's administrative data record.
    std::shared_ptr<modelo::Model> datosAdministrativos() const;
    // The library project's extra-information records, and the one of that name (or none).
    std::vector<std::shared_ptr<modelo::Model>> informacionExtra() const;
    std::shared_ptr<modelo::Model> informacionExtra(std::string_view nombre) const;

    // The set of that name (exact text): the one already among `conjuntos`, else one of the
    // library project's own, else a new one bound to the library project. Either way it is
    // among `conjuntos` afterwards. An empty name is refused (std::invalid_argument).
    std::shared_ptr<ConjuntoMedidaMejora> crearOModificarConjunto(const std::string& nombre);
    // Adds a set made elsewhere (nothing when it is already there).
    void annadirConjunto(std::shared_ptr<ConjuntoMedidaMejora> c);
    // Takes the set out of `conjuntos`; the library set stays as it is.
    void quitarConjunto(const ConjuntoMedidaMejora& c);
    std::vector<std::string> nombresConjuntos() const;
    // The names of the measure groups its snapshot of the host holds, in the host's order: its
    // sets' groups and the host's others (one the import made no set of, a whole-building
    // group under its file's name), each of which the export writes over by name.
    std::vector<std::string> nombresGrupos() const;
    // Why one more set among `conjuntos` would make a project the next start-up refuses (it
    // rates each set on a copy of the building, within its memory bound), with the way out the
    // windows give; empty when it would be taken. The set is counted as a run of the wizard
    // makes it, before its kind and elements are chosen: its measures naming every element of
    // the kind that has the most.
    std::string motivoConjuntoDeMas() const;
    // The same for the measures one more run of the wizard ("+") would add to a set of
    // `conjuntos`.
    std::string motivoMedidaDeMas() const;

    // The envelope elements of every wizard kind, kind after kind.
    std::vector<std::shared_ptr<modelo::Model>> cerramientos() const;
    // What the element choices of `conjuntos` name and the project lacks, set after set
    // (ConjuntoMedidaMejora::avisosElementos of the library).
    std::vector<std::string> avisosElementos() const;

    // Writes the project into the host's lists and has the host refresh its pages. The
    // host's own measure groups stay; each of `conjuntos` replaces the group of its name or
    // is added. The maker's sets (ours, and those of the shared working and auxiliary copies)
    // are stored as text under the maker word in the project's extra information; a set
    // stored earlier keeps its entry, in its place, while the host still has a group of its
    // name. A set's cost rows take the place of the host's rows of it, which stay as they are
    // where they say the same. Throws what the export throws; groups and text are made before
    // anything changes.
    void exportarAInterfazQiv();

  private:
    std::shared_ptr<norv::interfazQiv::Proyecto> proyecto_;
};

// Deletes the set for good, from the plug-in's working and auxiliary copies and from the running
// host: the set and, in each copy, the sets of its host group (by the group's name: a
// whole-building set's group is named after its file, «mejorado.qiv» for the set «mejorado»; any
// other after the set) out of their sets (and their sets as imported), their library sets deleted
// with their measures and improved projects so that no export brings them back, the current set
// let go of when it is one of them, and that group and its cost rows out of the host's lists; the
// host's other groups stay, one of the same listed name too. The stored text of the maker's sets
// drops it at the next export. Nothing happens to a set no copy holds.
void eliminarConjunto(const ConjuntoMedidaMejora& conjunto);

// The library project's extra-information record of that name, or none.
std::shared_ptr<modelo::Model> informacionExtraDe(const norv::interfazQiv::Proyecto& p,
                                                  std::string_view nombre);

// What a set's export leaves in the host, the mirror of eliminarConjunto: its host group in
// place of the group of its name (or added) and, when `filas` is given, those cost rows in
// place of the set's, in every list of the running host and of the plug-in's working and
// auxiliary copies and the set's own project `propio`, each list once. The rows there of
// measures that are not of `delCatalogo` (the host's own) stay as the host has them.
void ponerConjuntoEnAnfitrion(const qv4z::Valor& grupo,
                              const std::optional<std::vector<qv4z::Valor>>& filas,
                              const Elecciones& delCatalogo,
                              const norv::interfazQiv::Proyecto& propio);

}  // namespace norvModels
