#include "norv/paneles/asistenteRotuloLoteReciente.h"

namespace norv::paneles {

AsistenteRotuloLoteReciente::AsistenteRotuloLoteReciente(miWxBases::MiFrame* parent,
                                                         const wxString& title,
                                                         std::vector<std::string> nombres,
                                                         miWx::FabricaCuerpo PanelCuerpo,
                                                         miWx::FabricaPanel PanelBotones)
    : BaseAsistente(parent,
                    [&] {
                        miWx::OpcionesAsistente o;
                        o.PanelCuerpo = std::move(PanelCuerpo);
                        o.PanelBotones = std::move(PanelBotones);
                        o.title = title;
                        o.size = wxSize(550, 500);
                        return o;
                    }()),
      listadoNombresConjuntos(std::move(nombres)) {}

void AsistenteRotuloLoteReciente::OnButtonSiguiente(wxEvent& event) {
    if (auto* c = dynamic_cast<HojaRotuloLoteReciente*>(panelCuerpo)) c->OnCrearConjunto(event);
}

}  // namespace norv::paneles
