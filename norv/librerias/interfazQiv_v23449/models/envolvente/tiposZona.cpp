// The classes that host zone objects and shading-pattern entries become.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"

namespace norv::interfazQiv {

namespace {

// The root a host zone object hangs from; nullopt for anything but a zone object.
std::optional<std::vector<std::string>> raizZona(const qv4z::Valor& zona) {
    if (!zona.esObjeto()) return std::nullopt;
    const qv4z::Valor raiz = zona.comoObjeto()->get("raiz", qv4z::Valor());
    if (!raiz.esTexto()) return std::nullopt;
    return std::vector<std::string>{raiz.comoTexto()};
}

}  // namespace

const TablaTipos<Zona>& tablaTiposZona() {
    static const TablaTipos<Zona> tabla{
        &raizZona,
        {
            {{qv4z::ventanaSubgrupo::raizEdificio}, &fabricar<Zona, Zona>, true},
            {{Clave::cualquiera()}, &fabricar<Subzona, Zona>, true},
        }};
    return tabla;
}

const TablaTipos<PatronSombra>& tablaTiposPatronSombra() {
    static const TablaTipos<PatronSombra> tabla{
        &sinClaves, {{{}, &fabricar<PatronSombra, PatronSombra>, true}}};
    return tabla;
}

}  // namespace norv::interfazQiv
