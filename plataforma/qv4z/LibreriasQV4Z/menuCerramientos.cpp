/*
 * Builds, copies and registers the wall composition object, whose data lives wholly in the
 * attribute map inherited from ObjetoHost.
 */
#include "plataforma/qv4z/LibreriasQV4Z/menuCerramientos.h"

namespace qv4z::LibreriasQV4Z::menuCerramientos {

// Sets no attributes, so the getters return an empty Valor until a state is loaded.
composicionCerramiento::composicionCerramiento() : ObjetoHost(claseComposicionCerramiento) {}

composicionCerramiento::composicionCerramiento(Args a) : ObjetoHost(claseComposicionCerramiento) {
    set("nombre", std::move(a.nombre));
    set("transmitancia", std::move(a.transmitancia));
    set("peso", std::move(a.peso));
    set("materiales", std::move(a.materiales));
}

std::shared_ptr<composicionCerramiento> composicionCerramiento::crear(Args a) {
    return std::make_shared<composicionCerramiento>(std::move(a));
}

// Copy-constructs the concrete class, so a copy made through an ObjetoHost pointer keeps its type.
std::shared_ptr<ObjetoHost> composicionCerramiento::crearCopia() const {
    return std::make_shared<composicionCerramiento>(*this);
}

void registrarClasesHost() {
    registrarClaseHost(claseComposicionCerramiento,
                       [] { return std::make_shared<composicionCerramiento>(); });
}

}  // namespace qv4z::LibreriasQV4Z::menuCerramientos
