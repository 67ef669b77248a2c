#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"

namespace norv::interfazQiv {

void sinGancho(const modelo::Model& registro, std::string_view gancho) {
    throw modelo::ErrorModelo("the class " + registro.nombreClase() + " has no " +
                              std::string(gancho));
}

}  // namespace norv::interfazQiv
