// The classes that host zone objects and shading-pattern entries become.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"

namespace norv::interfazQiv {

namespace {

std::optional<std::vector<std::string>> sinClaves(const qv4z::Valor&) {
    return std::vector<std::string>{};
}

}  // namespace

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
