/*
 * Makes the window that asks for a new set's name and relays its Next button to the body, which
 * does the checking.
 */
#include "norv/paneles/asistenteRotuloLoteReciente.h"
#include "norv/paneles/abrirPaso.h"

namespace norv::paneles {

// Only the names are stored here; crearAsistente has the panels built afterwards, so the body
// finds both lists already filled.
AsistenteRotuloLoteReciente::AsistenteRotuloLoteReciente(miWxBases::MiFrame* parent,
                                                         const wxString& title,
                                                         std::vector<std::string> nombres,
                                                         std::vector<std::string> grupos,
                                                         miWx::FabricaCuerpo PanelCuerpo,
                                                         miWx::FabricaPanel PanelBotones)
    : BaseAsistente(parent, opcionesPaso(std::move(PanelCuerpo), std::move(PanelBotones), title,
                                         wxSize(550, 500))),
      listadoNombresConjuntos(std::move(nombres)),
      listadoNombresGrupos(std::move(grupos)) {}

void AsistenteRotuloLoteReciente::OnButtonSiguiente(wxEvent& event) {
    // With another kind of body the cast gives null and Next does nothing.
    if (auto* c = dynamic_cast<HojaRotuloLoteReciente*>(panelCuerpo)) c->OnCrearConjunto(event);
}

}  // namespace norv::paneles
