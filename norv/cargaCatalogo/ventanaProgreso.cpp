#include "norv/cargaCatalogo/ventanaProgreso.h"

#include <wx/dcclient.h>
#include <wx/progdlg.h>

namespace norv::cargaCatalogo {

ProgresoVentana::~ProgresoVentana() {
    cerrar();
}

void ProgresoVentana::iniciar(const std::string& titulo, const std::string& mensaje) {
    valor_ = 0;
    if (dialogo_ && dialogo_->GetTitle() == wxString::FromUTF8(titulo) &&
        dialogo_->GetMessage() == wxString::FromUTF8(mensaje)) {
        dialogo_->Update(valor_);
        return;
    }
    cerrar();
    dialogo_ = new wxProgressDialog(wxString::FromUTF8(titulo), wxString::FromUTF8(mensaje));
    // The box is sized to its message, and the window manager cuts a longer title
    // («Descargando ba…»): it is made as wide as its title in a bold face, with room for the
    // frame's icon and buttons.
    wxClientDC dc(dialogo_);
    dc.SetFont(dialogo_->GetFont().Bold());
    const int ancho = dc.GetTextExtent(wxString::FromUTF8(titulo)).x + 150;
    if (dialogo_->GetSize().x < ancho) {
        dialogo_->SetSize(wxSize(ancho, dialogo_->GetSize().y));
        dialogo_->Centre();
    }
}

void ProgresoVentana::esperar(const std::string& titulo, const std::string& mensaje) {
    iniciar(titulo, mensaje);
}

void ProgresoVentana::latido() {
    if (otraCarga_) otraCarga_->latido();
    if (dialogo_) dialogo_->Update(valor_);
}

void ProgresoVentana::esperarOtraCarga(const std::string& titulo, const std::string& mensaje) {
    otraCarga_ = std::make_unique<miWx::VentanaEspera>(true, titulo, mensaje);
}

void ProgresoVentana::finEsperaOtraCarga() {
    otraCarga_.reset();
}

void ProgresoVentana::actualizar(int valor) {
    valor_ = valor;
    if (dialogo_) dialogo_->Update(valor);
}

void ProgresoVentana::detalle(const std::string&) {
    latido();
}

void ProgresoVentana::cerrar() {
    if (!dialogo_) return;
    dialogo_->Destroy();
    dialogo_ = nullptr;
}

}  // namespace norv::cargaCatalogo
