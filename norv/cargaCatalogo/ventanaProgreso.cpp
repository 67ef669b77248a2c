#include "norv/cargaCatalogo/ventanaProgreso.h"

#include <wx/progdlg.h>

namespace norv::cargaCatalogo {

ProgresoVentana::~ProgresoVentana() {
    cerrar();
}

void ProgresoVentana::iniciar(const std::string& titulo, const std::string& mensaje) {
    cerrar();
    valor_ = 0;
    dialogo_ = new wxProgressDialog(wxString::FromUTF8(titulo), wxString::FromUTF8(mensaje));
}

void ProgresoVentana::actualizar(int valor) {
    valor_ = valor;
    if (dialogo_) dialogo_->Update(valor);
}

void ProgresoVentana::detalle(const std::string&) {
    if (dialogo_) dialogo_->Update(valor_);
}

void ProgresoVentana::cerrar() {
    if (!dialogo_) return;
    dialogo_->Destroy();
    dialogo_ = nullptr;
}

}  // namespace norv::cargaCatalogo
