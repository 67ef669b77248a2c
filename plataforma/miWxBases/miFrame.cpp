#include "plataforma/miWxBases/miFrame.h"

#include <cxxabi.h>
#include <wx/app.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace miWxBases {

namespace {

struct EstadoModal {
    wxWeakRef<MiFrame> modal;
    std::vector<wxWeakRef<wxWindow>> deshabilitadas;
};

EstadoModal& estado() {
    static EstadoModal e;
    return e;
}

void rehabilitar() {
    auto& e = estado();
    for (auto& w : e.deshabilitadas)
        if (w) w->Enable(true);
    e.deshabilitadas.clear();
    e.modal = nullptr;
}

}  // namespace

MiFrame::MiFrame(wxWindow* parent, const wxString& title, const wxSize& size, long style)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, size, style) {
#ifdef __WXGTK__
    // Shown at once, not once the window manager has told the frame's size: until that
    // deferred first show the frame is not mapped, so a box shown over it at once (the
    // plug-in's notice as it opens) is placed by the window manager, at the screen's corner;
    // and the frame is laid out at the 2 x 1 pixels it was realized with, too narrow for the
    // host's menu bar, which complains on stderr at every start.
    m_deferShow = false;
#endif
    Bind(wxEVT_ACTIVATE, &MiFrame::alActivarse, this);
}

void MiFrame::alActivarse(wxActivateEvent& e) {
    e.Skip();
    MiFrame* modal = ventanaModal();
    if (!e.GetActive() || IsEnabled() || !modal || modal == this || !wxTheApp) return;
    // After the window manager has done with the click.
    wxTheApp->CallAfter([m = wxWeakRef<MiFrame>(modal)] {
        if (m && ventanaModal() == m.get() && !m->destruccionPedida() && m->IsShown()) m->Raise();
    });
}

void MiFrame::ponerDelante() {
    if (IsShown()) Raise();
}

MiFrame::~MiFrame() {
    // A modal frame that goes away without giving its state back would leave
    // every other window disabled.
    if (estado().modal.get() == this) rehabilitar();
}

void MiFrame::MakeModal(bool modal) {
    rehabilitar();
    if (!modal) return;
    auto& e = estado();
    e.modal = this;
    for (wxWindow* w : wxTopLevelWindows) {
        if (w == this || !w->IsEnabled()) continue;
        w->Enable(false);
        e.deshabilitadas.emplace_back(w);
    }
    ponerDelante();
    alTomarModal();
}

bool MiFrame::Destroy() {
    if (destruccionPedida_) return true;
    destruccionPedida_ = true;
    if (estado().modal.get() == this) rehabilitar();
    return wxFrame::Destroy();
}

std::string MiFrame::nombreClase() const {
    return nombreClaseDinamica(typeid(*this));
}

MiFrame* ventanaModal() {
    return estado().modal.get();
}

wxWindow* ventanaQuePregunta() {
    if (MiFrame* m = ventanaModal(); m && !m->destruccionPedida() && m->IsShown()) return m;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

std::string nombreClaseDinamica(const std::type_info& tipo) {
    int st = 0;
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(tipo.name(), nullptr, nullptr, &st), std::free);
    std::string n = st == 0 && d ? d.get() : tipo.name();
    // Template arguments are not part of a window's class name.
    if (auto a = n.find('<'); a != std::string::npos) n.resize(a);
    if (auto p = n.rfind("::"); p != std::string::npos) n.erase(0, p + 2);
    return n;
}

}  // namespace miWxBases
