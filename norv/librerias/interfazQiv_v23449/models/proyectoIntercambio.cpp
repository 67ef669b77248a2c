// The project's exchange with the host: the import from and the export to the
// snapshot. They belong to the exchange subsystem, which replaces this file;
// until then they say that they are missing instead of doing half the work.
#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"

namespace norv::interfazQiv {

void Proyecto::exportarAAplicacionQiv() {
    throw modelo::ErrorModelo("La exportación del proyecto al anfitrión aún no está disponible");
}

void Proyecto::importarDeQivCasoBaseDatosMinimosParaCalculo() {
    throw modelo::ErrorModelo(
        "La importación del proyecto desde el anfitrión aún no está disponible");
}

}  // namespace norv::interfazQiv
