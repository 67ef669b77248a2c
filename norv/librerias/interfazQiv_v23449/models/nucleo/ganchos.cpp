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

}  // namespace norv::interfazQiv
