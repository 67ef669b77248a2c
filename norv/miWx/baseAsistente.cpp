/*
 * Assembles a wizard window from a header, a body and a button bar, and manages its keyboard focus
 * and its closing. The constructor only makes the frame and starts recording the control last
 * used; construirPaneles must follow, as it creates the panels and binds the close event.
 * ponerDelante hides the wizard windows among the owners, shows this one and hands the keyboard to
 * the recorded control or a fallback. The default handlers all end in funcionCerrarPantalla, which
 * passes modality back to the owner.
 */
#include "norv/miWx/baseAsistente.h"

#include <spdlog/spdlog.h>
#include <wx/anybutton.h>
#include <wx/control.h>
#include <wx/dialog.h>

#include "norv/miWx/manejadores.h"
#include "plataforma/miWxBases/listaInforme.h"

namespace norv::miWx {

namespace {

// A control the keyboard can act on now: no panel, picture or label; a list that draws its
// check boxes is one.
bool tomaEntrada(const wxWindow& w) {
    const bool mando =
        dynamic_cast<const wxControl*>(&w) ||
        (dynamic_cast<const miWxBases::ListaInforme*>(&w) && w.AcceptsFocusFromKeyboard());
    return mando && w.IsShownOnScreen() && w.IsEnabled() && w.AcceptsFocusFromKeyboard();
}

// In the order Tab goes.
wxWindow* primerMando(wxWindow& raiz, bool botones) {
    for (wxWindow* hijo : raiz.GetChildren()) {
        // Owned dialogs and frames are children too; skipping them keeps the search inside this
        // window.
        if (hijo->IsTopLevel() || !hijo->IsShownOnScreen()) continue;
        if (tomaEntrada(*hijo) && (botones || !dynamic_cast<wxAnyButton*>(hijo))) return hijo;
        if (wxWindow* w = primerMando(*hijo, botones)) return w;
    }
    return nullptr;
}

// A field (check box, entry, list, ...) before a button, where Enter or Space would act at once.
wxWindow* primerMandoConTeclado(wxWindow& raiz) {
    wxWindow* w = primerMando(raiz, false);
    return w ? w : primerMando(raiz, true);
}

}  // namespace

BaseAsistente::BaseAsistente(miWxBases::MiFrame* parent_, OpcionesAsistente opciones)
    : miWxBases::MiFrame(parent_, opciones.title, opciones.size,
                         wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX | wxFRAME_FLOAT_ON_PARENT),
      borderPanelCuerpo(opciones.borderPanelCuerpo),
      title(opciones.title),
      parent(parent_),
      opciones_(std::move(opciones)) {
    Centre(wxBOTH);
    // The control the user is on, whichever way it got the keyboard (a click, Tab, a window's
    // own choice); a list has it on a window of its own inside.
    Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
        e.Skip();
        wxWindow* w = wxWindow::FindFocus();
        if (!w || wxGetTopLevelParent(w) != this) return;
        // Climbs from the focused inner window to the nearest one that counts as a control, such
        // as the list around it. If there is none, the earlier record stays.
        for (; !w->IsTopLevel(); w = w->GetParent())
            if (tomaEntrada(*w)) {
                ultimoMando_ = w;
                return;
            }
    });
}

void BaseAsistente::construirPaneles(const FabricaPanel& cabeceraPorDefecto,
                                     const FabricaPanel& botonesPorDefecto) {
    const auto& o = opciones_;
    // Points into opciones_, which lives as long as the window; null tells the body factory that
    // there is no specific part.
    const FabricaPanel* especifico = o.panelParteEspecifica ? &*o.panelParteEspecifica : nullptr;
    _init_ctrls(parent, o.PanelCuerpo, o.PanelCabecera ? o.PanelCabecera : cabeceraPorDefecto,
                o.PanelBotones ? o.PanelBotones : botonesPorDefecto, especifico);
    enlazar(*this, wxEVT_CLOSE_WINDOW, this, [this](wxCloseEvent& e) { OnCloseWindow(e); });
}

void BaseAsistente::_init_ctrls(miWxBases::MiFrame*, const FabricaCuerpo& PanelCuerpo,
                                const FabricaPanel& PanelCabecera, const FabricaPanel& PanelBotones,
                                const FabricaPanel* panelParteEspecifica) {
    if (!PanelCabecera || !PanelBotones) throw std::invalid_argument("falta una clase de panel");
    // Creation order is also the order of the children, so the button bar comes before the body in
    // primerMando's search; hence its first pass without buttons.
    panelCabecera = PanelCabecera(*this);
    panelBotones = PanelBotones(*this);
    if (!PanelCuerpo) throw std::invalid_argument("la ventana no tiene clase de cuerpo");
    panelCuerpo = PanelCuerpo(*this, panelParteEspecifica);

    vbox = new wxBoxSizer(wxVERTICAL);
    hbox1 = new wxBoxSizer(wxHORIZONTAL);
    hbox1->Add(panelCabecera, 1, wxEXPAND);
    vbox->Add(hbox1, 0, wxEXPAND);
    hbox2 = new wxBoxSizer(wxHORIZONTAL);
    if (!borderPanelCuerpo)
        hbox2->Add(panelCuerpo, 1, wxEXPAND);
    else
        hbox2->Add(panelCuerpo, 1, wxEXPAND | wxALL, *borderPanelCuerpo);
    // Only the body's row has a proportion, so it takes all the spare height.
    vbox->Add(hbox2, 1, wxEXPAND);
    hbox3 = new wxBoxSizer(wxHORIZONTAL);
    hbox3->Add(panelBotones, 1, wxEXPAND);
    vbox->Add(hbox3, 0, wxEXPAND);
    SetSizer(vbox);
}

void BaseAsistente::ponerDelante() {
    for (auto* v = dynamic_cast<BaseAsistente*>(parent); v;
         v = dynamic_cast<BaseAsistente*>(v->parent))
        v->Hide();
    // Must come before darTeclado: tomaEntrada refuses a control that is not on screen.
    Show();
    Raise();
    darTeclado();
}

void BaseAsistente::darTeclado() {
    const auto valido = [this](wxWindow* w) {
        return w && wxGetTopLevelParent(w) == this && tomaEntrada(*w);
    };
    // The weak reference is null once the control has been destroyed. A control since disabled or
    // hidden fails valido as well, and the next choice is tried.
    wxWindow* w = ultimoMando_.get();
    if (!valido(w)) w = mandoInicial();
    if (!valido(w)) w = primerMandoConTeclado(*this);
    if (w) w->SetFocus();
}

void BaseAsistente::OnCloseWindow(wxEvent&) {
    funcionCerrarPantalla();
}
void BaseAsistente::OnButtonSiguiente(wxEvent&) {
    funcionCerrarPantalla();
}
void BaseAsistente::OnButtonAnterior(wxEvent&) {
    funcionCerrarPantalla();
}

void BaseAsistente::funcionCerrarPantalla() {
    try {
        MakeModal(false);
        // A top-level window is deleted later, from the event loop, so parent can still be read
        // below.
        Destroy();
        if (!parent) throw std::runtime_error("la ventana no tiene propietaria");
        parent->MakeModal(true);
    } catch (const std::exception& e) {
        // Closing goes on; the failure is only worth a line in the log.
        spdlog::warn("al cerrar {}: {}", nombreClase(), e.what());
        // Reached with Destroy already called when the owner is missing, or not yet called when
        // giving up modality threw.
        Destroy();
    }
}

}  // namespace norv::miWx
