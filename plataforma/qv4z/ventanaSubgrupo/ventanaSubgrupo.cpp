/*
 * Keeps a zone's members in its ObjetoHost state under their host names, and registers the factory
 * that makes empty ones for the reader.
 */
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"

namespace qv4z::ventanaSubgrupo {

claseZona::claseZona() : ObjetoHost(claseZonaHost) {
    set("nombre", Valor::bytes(""));
    set("superficie", 0.0);
    set("raiz", Valor::bytes(raizEdificio));
}

std::shared_ptr<claseZona> claseZona::crear(Valor nombre, double superficie, Valor raiz) {
    auto z = std::make_shared<claseZona>();
    z->set("nombre", std::move(nombre));
    z->set("superficie", superficie);
    z->set("raiz", std::move(raiz));
    return z;
}

std::shared_ptr<ObjetoHost> claseZona::crearCopia() const {
    return std::make_shared<claseZona>(*this);
}

void registrarClasesHost() {
    // The reader fills the state it finds: start from an empty map.
    registrarClaseHost(claseZonaHost, [] {
        // The constructor has just set three defaults; left in, a member the read data lacks would
        // show its default, where nombre() and the others now give None.
        auto z = std::make_shared<claseZona>();
        z->estado().clear();
        return z;
    });
}

}  // namespace qv4z::ventanaSubgrupo
