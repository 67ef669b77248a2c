/*
 * Keeps two process-wide objects, the panel factories and the hand-overs, each built on first use.
 * The body factories look the registry up when a window asks for its body, not when they are made,
 * so they may be created before anything is registered.
 */
#include "norv/paneles/panelesExternos.h"

#include <stdexcept>

namespace norv::paneles {

namespace {
FabricasPanelesExternos& fabricas() {
    static FabricasPanelesExternos f;
    return f;
}
}  // namespace

void registrarPanelesExternos(FabricasPanelesExternos f) {
    fabricas() = std::move(f);
}

const FabricasPanelesExternos& panelesExternos() {
    const auto& f = fabricas();
    // One empty factory of the three is enough to throw.
    if (!f.panelPrincipal || !f.panelNuevoConjuntoMM || !f.informacionClaseRemedio)
        throw std::logic_error("los paneles externos no están registrados");
    return f;
}

miWx::FabricaCuerpo cuerpoPanelPrincipal() {
    return [](miWx::BaseAsistente& p, const miWx::FabricaPanel*) -> wxWindow* {
        return panelesExternos().panelPrincipal(p);
    };
}

miWx::FabricaCuerpo cuerpoPanelNuevoConjuntoMM() {
    return [](miWx::BaseAsistente& p, const miWx::FabricaPanel*) -> wxWindow* {
        return panelesExternos().panelNuevoConjuntoMM(p);
    };
}

TraspasosPanelesExternos& traspasos() {
    static TraspasosPanelesExternos t;
    return t;
}

}  // namespace norv::paneles
