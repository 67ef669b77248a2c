// The plug-in's working project: a project of the building model library with the plug-in's
// measure sets, taken from the running host and handed back to it.
#pragma once

#include <memory>
#include <string>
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
    // as one of `conjuntos`. Throws what the import throws; nothing is kept then.
    static std::shared_ptr<Proyecto> importarDeInterfazDeQiv(bool conjuntos = true);

    const std::shared_ptr<norv::interfazQiv::Proyecto>& proyecto() const { return proyecto_; }

    // The plug-in's sets of the project, in the order they were made or imported.
    std::vector<std::shared_ptr<ConjuntoMedidaMejora>> conjuntos;

    // The set of that name (exact text): the one already among `conjuntos`, else one of the
    // library project's own, else a new one bound to the library project. Either way it is
    // among `conjuntos` afterwards. An empty name is refused (std::invalid_argument).
    std::shared_ptr<ConjuntoMedidaMejora> crearOModificarConjunto(const std::string& nombre);
    // Adds a set made elsewhere (nothing when it is already there).
    void annadirConjunto(std::shared_ptr<ConjuntoMedidaMejora> c);
    // Takes the set out of `conjuntos`; the library set stays as it is.
    void quitarConjunto(const ConjuntoMedidaMejora& c);
    std::vector<std::string> nombresConjuntos() const;

    // The envelope elements of every wizard kind, kind after kind.
    std::vector<std::shared_ptr<modelo::Model>> cerramientos() const;

    // Writes the project into the host's lists and has the host refresh its pages. The
    // host's own measure groups stay; each of `conjuntos` replaces the group of its name or
    // is added. Throws what the export throws; the groups are made before anything changes.
    void exportarAInterfazQiv();

  private:
    std::shared_ptr<norv::interfazQiv::Proyecto> proyecto_;
};

}  // namespace norvModels
