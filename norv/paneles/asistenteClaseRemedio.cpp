/*
 * Builds the solution-type step and passes its Next on to the body. crear supplies the body, the
 * button bar, the set, the candidate types and the chosen elements; the constructor keeps the data
 * as members of the window, where the body finds it. Those members are initialised only after the
 * base constructor has run, so a body that reads them must be built later than that.
 */
#include "norv/paneles/asistenteClaseRemedio.h"

#include <stdexcept>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/abrirPaso.h"
#include "norv/paneles/crearAsistente.h"
#include "plataforma/norvModels/catalogo/catalogo.h"

namespace norv::paneles {

using lenguaExtension::_C;

// The lambda calls panelesExternos() when the panel is built, not when the factory is made, so
// what is registered at that later moment is used.
FabricaInformacion informacionRegistrada() {
    return [](wxWindow& p) { return panelesExternos().informacionClaseRemedio(p); };
}

AsistenteClaseRemedio::AsistenteClaseRemedio(miWxBases::MiFrame* parent, const wxString& title,
                                             miWx::FabricaCuerpo PanelCuerpo,
                                             miWx::FabricaPanel PanelBotones,
                                             FabricaInformacion especifica,
                                             std::shared_ptr<norvModels::ConjuntoMedidaMejora> c,
                                             ListaTiposSolucion tipos, ListaElementos elegidos)
    : BaseAsistente(parent, opcionesPaso(std::move(PanelCuerpo), std::move(PanelBotones), title,
                                         wxSize(850, 714))),
      panelParteEspecifica(std::move(especifica)),
      conjunto(std::move(c)),
      listadoTipoSolucion(std::move(tipos)),
      listadoUtilizadoEnMedida(std::move(elegidos)) {}

AsistenteClaseRemedio* AsistenteClaseRemedio::crear(
    miWxBases::MiFrame* parent, std::shared_ptr<norvModels::ConjuntoMedidaMejora> c,
    ListaTiposSolucion tipos, ListaElementos elegidos, FabricaInformacion especifica) {
    return crearAsistente<AsistenteClaseRemedio>(
        parent, wxString(), miWx::cuerpo<HojaAsistenteClaseRemedioComun>(),
        miWx::panel<HojaAsistenteMandosPrevioProximo>(), std::move(especifica), std::move(c),
        std::move(tipos), std::move(elegidos));
}

HojaAsistenteClaseRemedioComun* AsistenteClaseRemedio::cuerpoClaseRemedio() const {
    return dynamic_cast<HojaAsistenteClaseRemedioComun*>(panelCuerpo);
}

// With a body of another class the cast gives nullptr and the click does nothing; the window stays
// open.
void AsistenteClaseRemedio::OnButtonSiguiente(wxEvent& event) {
    if (auto* c = cuerpoClaseRemedio()) c->OnButtonSiguiente(event);
}

}  // namespace norv::paneles
