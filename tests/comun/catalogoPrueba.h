// A small catalogue of the maker's records made directly, for the wizard's tests: the six
// element kinds, solution types (the interior lining "Trasdosado interior" among them, one
// applied from outside per kind where it makes sense), products sold as panels and as rolls,
// and the solutions that put them into the types. And a working project with a few envelope
// elements of each kind, wrapped as the plug-in's project.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"

namespace norv::interfazQiv {
class Proyecto;
class Cerramiento;
}  // namespace norv::interfazQiv

namespace pruebas {

struct CatalogoPrueba {
    // By kind key ("fachada", ...).
    std::map<std::string, std::shared_ptr<norvModels::ElementoAsociado>> elementos;
    std::shared_ptr<norvModels::TipoSolucion> sate;               // fachada, from outside
    std::shared_ptr<norvModels::TipoSolucion> trasdosado;         // fachada, particionVertical
    std::shared_ptr<norvModels::TipoSolucion> cubiertaInvertida;  // cubierta, from outside
    std::shared_ptr<norvModels::TipoSolucion> bajoCubierta;       // cubierta
    std::shared_ptr<norvModels::TipoSolucion> sueloInterior;      // suelo
    std::shared_ptr<norvModels::TipoSolucion> bajoForjado;        // bajoForjado
    // falsoTecho has no type.
    std::shared_ptr<norvModels::Producto> panel, rollo;
    std::vector<std::shared_ptr<norvModels::Solucion>> soluciones;

    // Empties the seven catalogue classes and fills them.
    static CatalogoPrueba crear();
    // Empties them.
    static void vaciar();
    // The solutions of a type, in registry order.
    std::vector<std::shared_ptr<norvModels::Solucion>> de(
        const std::shared_ptr<norvModels::TipoSolucion>& t) const;
};

// A working project with its elements: by kind key, in creation order.
struct ObraPrueba {
    std::shared_ptr<norv::interfazQiv::Proyecto> libreria;
    std::shared_ptr<norvModels::Proyecto> proyecto;
    std::map<std::string, std::vector<std::shared_ptr<norv::interfazQiv::Cerramiento>>> elementos;

    // Facades "Fachada norte" (air), "Fachada sótano" (ground), roof "Cubierta plana", floor
    // "Solera" (ground), one partition of each partition kind.
    static ObraPrueba crear();
    // One element more of a kind, named and with its contact.
    std::shared_ptr<norv::interfazQiv::Cerramiento> annadir(const std::string& tipo,
                                                            const std::string& nombre,
                                                            const std::string& contacto = "aire");
};

}  // namespace pruebas
