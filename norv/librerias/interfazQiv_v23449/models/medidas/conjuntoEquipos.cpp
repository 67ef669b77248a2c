// Generation equipment changed between the base and the improved project of a set.
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"

namespace norv::interfazQiv {

ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_ACS() {
    sinGancho(*this, "get_cambios_equipos_ACS");
}
ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_Cal() {
    sinGancho(*this, "get_cambios_equipos_Cal");
}
ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_ACS_Cal() {
    sinGancho(*this, "get_cambios_equipos_ACS_Cal");
}

}  // namespace norv::interfazQiv
