// The rehabilitated envelope of a set, the mean U-values and their texts.
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"

namespace norv::interfazQiv {

double ConjuntoMedidaMejora::superficie_envolvente_rehabilitada() {
    sinGancho(*this, "superficie_envolvente_rehabilitada");
}
ConjuntoMedidaMejora::Elementos
ConjuntoMedidaMejora::get_listado_elementos_envolvente_rehabilitados() {
    sinGancho(*this, "get_listado_elementos_envolvente_rehabilitados");
}
double ConjuntoMedidaMejora::get_UcasoBase() {
    sinGancho(*this, "get_UcasoBase");
}
std::pair<double, double> ConjuntoMedidaMejora::get_UcasoMejorado() {
    sinGancho(*this, "get_UcasoMejorado");
}
std::string ConjuntoMedidaMejora::get_UcasoBase_justificacion() {
    sinGancho(*this, "get_UcasoBase_justificacion");
}
std::string ConjuntoMedidaMejora::get_UcasoMejorado_justificacion() {
    sinGancho(*this, "get_UcasoMejorado_justificacion");
}

}  // namespace norv::interfazQiv
