// The project's exchange with the host: the import from and the export to the
// snapshot. The import is the driver's (importacion.h); the export says that
// it is missing instead of doing half the work.
#include "norv/librerias/interfazQiv_v23449/models/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"

namespace norv::interfazQiv {

void Proyecto::exportarAAplicacionQiv() {
    throw modelo::ErrorModelo("La exportación del proyecto al anfitrión aún no está disponible");
}

void Proyecto::importarDeQivCasoBaseDatosMinimosParaCalculo() {
    norv::interfazQiv::importarDeQivCasoBaseDatosMinimosParaCalculo(*this);
}

}  // namespace norv::interfazQiv
