// Cost rows, investment, energy cost, savings and financial indicators of a set.
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"

namespace norv::interfazQiv {

qv4z::Valor ConjuntoMedidaMejora::datosAnalisisEconomico() {
    return exportarAAplicacionQivDatosAnalisisEconomico();
}
qv4z::Valor ConjuntoMedidaMejora::exportarAAplicacionQivDatosAnalisisEconomico() {
    sinGancho(*this, "exportarAAplicacionQivDatosAnalisisEconomico");
}

}  // namespace norv::interfazQiv
