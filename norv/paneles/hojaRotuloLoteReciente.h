// Body of the set-name window: a title and the name entry. "Siguiente" (or Enter)
// refuses a blank or used name; otherwise it makes the set, marks it ours,
// and only then closes the window and opens the new-set window.
#pragma once

#include <wx/sizer.h>

#include "norv/miWx/baseAsistente.h"
#include "plataforma/miWxBases/controles.h"

namespace norv::paneles {

class HojaRotuloLoteReciente : public miWxBases::MiPanel {
  public:
    explicit HojaRotuloLoteReciente(miWx::BaseAsistente& parent);

    miWx::BaseAsistente* parent;
    wxString title;
    wxBoxSizer* vbox = nullptr;
    miWxBases::MiStaticText* nombreText = nullptr;
    miWxBases::MiTextCtrl* nombreCuadro = nullptr;

    void _init_ctrls(miWx::BaseAsistente& parent);
    // Closes the owning window (the event may be absent).
    void OnCloseWindow(wxEvent* event = nullptr);
    void OnCrearConjunto(wxEvent& event);
};

}  // namespace norv::paneles
