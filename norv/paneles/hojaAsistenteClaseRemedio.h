// Solution-type list: one column per offered type (radio button, picture, name) under a
// title. One main type may be chosen, and the interior lining "Trasdosado interior" beside
// it; the choice is made by the press handler, not by the toolkit.
#pragma once

#include <wx/gbsizer.h>
#include <wx/statbmp.h>

#include <memory>

#include "norv/paneles/pasoArticulo.h"
#include "plataforma/miWxBases/controles.h"

namespace norv::paneles {

class HojaAsistenteClaseRemedioComun;

// The name that makes a type the interior lining.
inline constexpr const char* kTrasdosadoInterior = "Trasdosado interior";

class HojaAsistenteClaseRemedio : public miWxBases::MiPanel {
  public:
    // The body must already hold conjunto, listadoTipoSolucion and panelEspecifico.
    explicit HojaAsistenteClaseRemedio(HojaAsistenteClaseRemedioComun& parent);

    HojaAsistenteClaseRemedioComun* parent;
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto;
    ListaTiposSolucion listadoTipoSolucion;
    std::shared_ptr<norvModels::TipoSolucion> tipoSolucion;
    std::shared_ptr<norvModels::TipoSolucion> tipoSolucion2;
    miWxBases::MiStaticText* staticTextTitulo = nullptr;
    wxGridBagSizer* sizerPpal = nullptr;
    // The last column's widgets.
    miWxBases::MiRadioButton* material = nullptr;
    wxImage imagenMaterialArch;
    wxStaticBitmap* imagenMaterial = nullptr;
    miWxBases::MiStaticText* materialText = nullptr;

    void _init_ctrls();
    void _init_sizers();
    void cargarTipoSolucion();
    // A press on a column's radio button (the event's object).
    void OnRadioButton(wxMouseEvent& event);
    void pulsar(miWxBases::MiRadioButton& rb);
    // Tells the information panel the type (none: the main type) and shows it.
    void actualizarPanelEspecifico(std::shared_ptr<norvModels::TipoSolucion> tipo = {});
    // The radio buttons, in column order.
    std::vector<miWxBases::MiRadioButton*> botones() const;
};

}  // namespace norv::paneles
