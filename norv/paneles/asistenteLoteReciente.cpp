/*
 * Wraps the new-set step round its body: Next and Back are forwarded to a PanelNuevoConjuntoMM,
 * and the close box counts as Back. funcionCerrarPantalla is the closing step, used directly when
 * the body is of another class. It either follows the base or, with volverAResultados set,
 * replaces this window with the results.
 */
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/abrirPaso.h"

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/paneles/asistenteBalances.h"
#include "norv/paneles/crearAsistente.h"

namespace norv::paneles {

AsistenteLoteReciente::AsistenteLoteReciente(miWxBases::MiFrame* parent, const wxString& title,
                                             miWx::FabricaCuerpo PanelCuerpo,
                                             miWx::FabricaPanel PanelBotones,
                                             std::shared_ptr<norvModels::ConjuntoMedidaMejora> c)
    : BaseAsistente(parent, opcionesPaso(std::move(PanelCuerpo), std::move(PanelBotones), title,
                                         wxSize(600, 714))),
      conjunto(std::move(c)) {}

AsistenteLoteReciente* AsistenteLoteReciente::crear(
    miWxBases::MiFrame* parent, std::shared_ptr<norvModels::ConjuntoMedidaMejora> c,
    const wxString& title, miWx::FabricaCuerpo PanelCuerpo) {
    auto* v = crearAsistente<AsistenteLoteReciente>(parent, title, std::move(PanelCuerpo),
                                                    miWx::panel<HojaAsistenteMandosPrevioProximo>(),
                                                    std::move(c));
    v->SetSize(600, 714);
    return v;
}

PanelNuevoConjuntoMM* AsistenteLoteReciente::cuerpoNuevoConjunto() const {
    return dynamic_cast<PanelNuevoConjuntoMM*>(panelCuerpo);
}

void AsistenteLoteReciente::OnCloseWindow(wxEvent& event) {
    OnButtonAtras(&event);
}

void AsistenteLoteReciente::OnButtonAtras(wxEvent* event) {
    // A body that cannot close the window must not leave it stuck open.
    if (auto* c = cuerpoNuevoConjunto())
        c->OnButtonAtras(event);
    else
        funcionCerrarPantalla();
}

void AsistenteLoteReciente::funcionCerrarPantalla() {
    // The results window needs an owner to sit over, so without a parent the base's closing step
    // is used even when the flag is set.
    if (!volverAResultados || !parent) {
        BaseAsistente::funcionCerrarPantalla();
        return;
    }
    // Modality is released before the results window takes it. What gets shown is the set in
    // vg().conjunto, not this window's own conjunto member.
    MakeModal(false);
    Destroy();
    abrirBalances(*parent, wxString::FromUTF8(lenguaExtension::_C("Resultados:")));
}

void AsistenteLoteReciente::OnButtonSiguiente(wxEvent& event) {
    if (auto* c = cuerpoNuevoConjunto()) c->OnButtonSiguiente(event);
}

}  // namespace norv::paneles
