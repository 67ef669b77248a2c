#include "norv/miWx/dialogos.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/ventanaEspera.h"
#include "plataforma/miWxBases/miFrame.h"

namespace norv::miWx {

using lenguaExtension::_C;

namespace {
Respondedor& respondedor() {
    static Respondedor r;
    return r;
}
}  // namespace

void fijarRespondedor(Respondedor r) {
    respondedor() = std::move(r);
}

void aviso(const std::string& texto) {
    mensaje(texto, _C("Aviso"));
}

// A box without a parent would stand over the application's top window (the host's main
// window, disabled while the plug-in is open), which a window manager raises with it.
void mensaje(const std::string& texto, const std::string& titulo) {
    cerrarEspera();
    Dialogo d{TipoDialogo::Aviso, texto, titulo, miWxBases::ventanaQuePregunta()};
    if (respondedor()) {
        respondedor()(d);
        return;
    }
    wxMessageBox(wxString::FromUTF8(d.mensaje), wxString::FromUTF8(d.titulo), wxOK | wxCENTRE,
                 d.padre);
}

bool pregunta(const std::string& mensaje) {
    cerrarEspera();
    Dialogo d{TipoDialogo::Pregunta, mensaje, _C("Aviso"), miWxBases::ventanaQuePregunta()};
    if (respondedor()) return respondedor()(d);
    wxMessageDialog m(d.padre, wxString::FromUTF8(d.mensaje), wxString::FromUTF8(d.titulo),
                      wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return m.ShowModal() == wxID_YES;
}

bool abrirNavegador(const std::string& direccion) {
    wxLogNull sinMensajesDelToolkit;
    return wxLaunchDefaultBrowser(wxString::FromUTF8(direccion), wxBROWSER_NEW_WINDOW);
}

}  // namespace norv::miWx
