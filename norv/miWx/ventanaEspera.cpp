#include "norv/miWx/ventanaEspera.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <memory>

#include "norv/miWx/baseVentanaAvance.h"
#include "plataforma/miWxBases/miFrame.h"

namespace norv::miWx {

namespace {

VentanaEspera*& enPie() {
    static VentanaEspera* v = nullptr;
    return v;
}

std::function<void(const std::string&, const std::string&)>& observador() {
    static std::function<void(const std::string&, const std::string&)> f;
    return f;
}

}  // namespace

VentanaEspera::VentanaEspera(bool mostrar, const std::string& titulo, const std::string& mensaje) {
    if (!mostrar || enPie() || !wxTheApp) return;
    if (observador()) observador()(titulo, mensaje);
    // Neither application-modal nor given a parent: the toolkit would then disable the windows
    // that were enabled when the box came and enable them when it goes, though the step has made
    // another window modal meanwhile. It stands over the window in use.
    caja_ = new BaseVentanaAvance(wxString::FromUTF8(titulo), wxString::FromUTF8(mensaje), 100,
                                  nullptr, wxPD_AUTO_HIDE);
    if (wxWindow* w = miWxBases::ventanaQuePregunta(); w && w->IsShown()) {
        const wxRect r = w->GetScreenRect();
        const wxSize t = caja_->GetSize();
        caja_->Move(r.x + (r.width - t.x) / 2, r.y + (r.height - t.y) / 2);
    }
    enPie() = this;
    // Painted before the step takes the processor: the window manager maps the box a moment
    // after it is shown, and each pulse lets the toolkit paint what has come (it reads no
    // input), for a little while at most. A few pulses more let the windows beneath paint
    // where the box was first mapped before it moved over the window in use: else its old
    // frame stays drawn there, a second box, until the step ends.
    auto pintada = std::make_shared<bool>(false);
    caja_->Bind(wxEVT_PAINT, [pintada](wxPaintEvent& e) {
        *pintada = true;
        e.Skip();
    });
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    for (caja_->Pulse(); !*pintada && std::chrono::steady_clock::now() < hasta; caja_->Pulse())
        wxMilliSleep(10);
    for (int i = 0; i < 5; ++i) {
        wxMilliSleep(10);
        caja_->Pulse();
    }
}

VentanaEspera::~VentanaEspera() {
    cerrar();
}

void VentanaEspera::cerrar() {
    if (!caja_) return;
    // Off the screen at once, not at the next idle time: the step may go on a while.
    delete caja_;
    caja_ = nullptr;
    if (enPie() == this) enPie() = nullptr;
}

void VentanaEspera::latido() {
    if (caja_) caja_->Pulse();
}

void cerrarEspera() {
    if (auto* v = enPie()) v->cerrar();
}

void fijarObservadorEspera(std::function<void(const std::string&, const std::string&)> f) {
    observador() = std::move(f);
}

}  // namespace norv::miWx
