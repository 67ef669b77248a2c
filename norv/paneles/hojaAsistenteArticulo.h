// Product list: the solutions of the step side by side, each a radio
// button, a thumbnail and the product's name. The chosen solution goes to
// the product sheet below.
#pragma once

#include <wx/gbsizer.h>

#include <memory>

#include "norv/paneles/asistenteArticulo.h"
#include "plataforma/miWxBases/controles.h"

namespace norv::paneles {

class HojaAsistenteArticulo : public miWxBases::MiScrolledPanel {
  public:
    explicit HojaAsistenteArticulo(HojaAsistenteArticuloComun& parent);

    HojaAsistenteArticuloComun* parent;
    std::shared_ptr<ListadoSolucion> listadoSolucion;
    std::shared_ptr<norvModels::Solucion> solucion;
    miWxBases::MiStaticText* staticTextTitulo = nullptr;
    wxGridBagSizer* sizerPpal = nullptr;

    void _init_ctrls();
    void _init_sizers();
    void cargarTipoSolucion();
    // Hands `solucion` to the sheet and shows it.
    void actualizarPanelEspecifico();
    // A press on a product's radio button: the selected one is unselected
    // (the product stays chosen); another is selected and its product chosen.
    void OnRadioButton(wxMouseEvent& event);
    // The radio buttons, in block order.
    std::vector<miWxBases::MiRadioButton*> botones() const;
};

}  // namespace norv::paneles
