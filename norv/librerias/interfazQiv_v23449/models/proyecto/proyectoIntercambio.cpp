// The project's exchange with the host as members of the project: the import
// is the import driver's; the export rebuilds the snapshot's base-case lists.
//
// The export builds every new list aside and puts them into the snapshot only
// when all are complete: a failure leaves the snapshot and the error list as
// they were. What it does not rebuild (the glass and frame library, the
// existing-building flag, the file path) stays.
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

void Proyecto::exportarAAplicacionQiv() {
    Qiv& q = snapshot(*this);
    auto erroresAntes = std::move(erroresExportacion);
    auto motivosAntes = std::move(motivosExportacion);
    erroresExportacion.clear();
    motivosExportacion.clear();
    ListasExportacion l;
    try {
        ListasComposicionesAparte composiciones(q);
        construirCasoBase(*this, l);
        // The measure sets, economic analysis, report data and extra information.
        l.listadoConjuntosMMUsuario = gruposConjuntosMM(*this);
        l.datosAnalisis = exportarAAplicacionQivDatosEconomicos(*this);
        l.configuracionInforme = datosInformeAplicacionQiv(*this);
        l.diccInformacionExtra = informacionExtraAplicacionQiv(*this);
        composiciones.conservar();
    } catch (...) {
        erroresExportacion = std::move(erroresAntes);
        motivosExportacion = std::move(motivosAntes);
        throw;
    }
    guardarListas(q, l);
}

void Proyecto::importarDeQivCasoBaseDatosMinimosParaCalculo() {
    norv::interfazQiv::importarDeQivCasoBaseDatosMinimosParaCalculo(*this);
}

}  // namespace norv::interfazQiv
