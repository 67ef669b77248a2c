// Body of the solution-type window: the information panel, then the radio list above it
// (2:3), both at full width. Next turns the choice into the product steps.
#pragma once

#include <wx/sizer.h>

#include "norv/miWx/baseAsistente.h"
#include "norv/paneles/hojaAsistenteClaseRemedio.h"
#include "norv/paneles/panelesExternos.h"

namespace norv::paneles {

class HojaAsistenteClaseRemedioComun : public miWxBases::MiPanel {
  public:
    // `parent` must be a solution-type window (std::logic_error otherwise).
    explicit HojaAsistenteClaseRemedioComun(miWx::BaseAsistente& parent);

    miWx::BaseAsistente* parent;
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto;
    ListaTiposSolucion listadoTipoSolucion;
    HojaAsistenteClaseRemedioInformacion* panelEspecifico = nullptr;
    HojaAsistenteClaseRemedio* panelComun = nullptr;
    wxBoxSizer* boxSizer1 = nullptr;

    void _init_sizers();
    // [main type, lining] without the empty ones: none chosen is a notice; otherwise the
    // product window for the first, owned by this window, which stays open.
    void OnButtonSiguiente(wxEvent& event);
};

}  // namespace norv::paneles
