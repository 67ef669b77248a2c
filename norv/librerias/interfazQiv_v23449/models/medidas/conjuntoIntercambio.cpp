// Reading a set from its host group, handing it back and rating it.
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"

namespace norv::interfazQiv {

void ConjuntoMedidaMejora::importarDeQiv(const qv4z::Valor&, const qv4z::Valor&) {
    sinGancho(*this, "importarDeQiv");
}
qv4z::Valor ConjuntoMedidaMejora::exportarAAplicacionQiv() {
    sinGancho(*this, "exportarAAplicacionQiv");
}

}  // namespace norv::interfazQiv
