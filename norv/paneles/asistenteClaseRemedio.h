// Solution-type window: the user picks the main solution type and, beside it, the interior
// lining; Next opens the product step for them.
#pragma once

#include <functional>
#include <memory>

#include "norv/miWx/baseAsistente.h"
#include "norv/paneles/hojaAsistenteClaseRemedioComun.h"
#include "norv/paneles/hojaAsistenteMandosPrevioProximo.h"
#include "norv/paneles/pasoArticulo.h"

namespace norv::paneles {

// The information panel's class: builds it as a child of the body.
using FabricaInformacion = std::function<HojaAsistenteClaseRemedioInformacion*(wxWindow& parent)>;
// The registered outside information panel.
FabricaInformacion informacionRegistrada();

class AsistenteClaseRemedio : public miWx::BaseAsistente {
  public:
    AsistenteClaseRemedio(
        miWxBases::MiFrame* parent, const wxString& title = wxString(),
        miWx::FabricaCuerpo PanelCuerpo = miWx::cuerpo<HojaAsistenteClaseRemedioComun>(),
        miWx::FabricaPanel PanelBotones = miWx::panel<HojaAsistenteMandosPrevioProximo>(),
        FabricaInformacion panelParteEspecifica = informacionRegistrada(),
        std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto = {},
        ListaTiposSolucion listadoTipoSolucion = {}, ListaElementos listadoUtilizadoEnMedida = {});

    // Built (850 × 714); not shown.
    static AsistenteClaseRemedio* crear(
        miWxBases::MiFrame* parent, std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto,
        ListaTiposSolucion listadoTipoSolucion, ListaElementos listadoUtilizadoEnMedida,
        FabricaInformacion panelParteEspecifica = informacionRegistrada());

    // Read by the body while it is built.
    FabricaInformacion panelParteEspecifica;
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto;
    ListaTiposSolucion listadoTipoSolucion;
    ListaElementos listadoUtilizadoEnMedida;

    // The body's Next.
    void OnButtonSiguiente(wxEvent& event) override;
    HojaAsistenteClaseRemedioComun* cuerpoClaseRemedio() const;
};

}  // namespace norv::paneles
