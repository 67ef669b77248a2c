// The project's exchange with the host as members of the project: the import
// from its snapshot is the import driver's; the export is not built yet and
// says so instead of doing half the work.
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

void Proyecto::exportarAAplicacionQiv() {
    throw modelo::ErrorModelo("La exportación del proyecto al anfitrión aún no está disponible");
}

void Proyecto::importarDeQivCasoBaseDatosMinimosParaCalculo() {
    norv::interfazQiv::importarDeQivCasoBaseDatosMinimosParaCalculo(*this);
}

}  // namespace norv::interfazQiv
