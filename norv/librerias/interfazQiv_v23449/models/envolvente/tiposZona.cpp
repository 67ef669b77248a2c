// The classes that host zone objects and shading-pattern entries become.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"

namespace norv::interfazQiv {

const TablaTipos<Zona>& tablaTiposZona() {
    static const TablaTipos<Zona> tabla{&sinClaves, {{{}, &fabricar<Zona, Zona>, false}}};
    return tabla;
}

const TablaTipos<PatronSombra>& tablaTiposPatronSombra() {
    static const TablaTipos<PatronSombra> tabla{
        &sinClaves, {{{}, &fabricar<PatronSombra, PatronSombra>, false}}};
    return tabla;
}

}  // namespace norv::interfazQiv
