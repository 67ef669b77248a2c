#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"

#include <utility>

namespace norv::interfazQiv {

ErrorSinGancho::ErrorSinGancho(std::string clase, std::string gancho)
    : modelo::ErrorModelo("the class " + clase + " has no " + gancho),
      clase_(std::move(clase)),
      gancho_(std::move(gancho)) {}

void sinGancho(const modelo::Model& registro, std::string_view gancho) {
    throw ErrorSinGancho(registro.nombreClase(), std::string(gancho));
}

bool escribirEntero(pugi::xml_node padre, const std::function<void(pugi::xml_node)>& escribir) {
    // Written in place: a scratch document for each record, copied over, took a tenth of a
    // large building's documents.
    const pugi::xml_node antes = padre.last_child();
    try {
        escribir(padre);
    } catch (...) {
        for (pugi::xml_node n = antes ? antes.next_sibling() : padre.first_child(); n;) {
            const pugi::xml_node siguiente = n.next_sibling();
            padre.remove_child(n);
            n = siguiente;
        }
        throw;
    }
    return padre.last_child() != antes;
}

}  // namespace norv::interfazQiv
