// Handing the modal state to the next step's window.
#pragma once

#include "norv/miWx/baseAsistente.h"
#include "plataforma/miWxBases/miFrame.h"

namespace norv::paneles {

// The opener gives up the modal state; the new window is shown, takes it and
// comes to the front.
inline void abrirPaso(miWxBases::MiFrame& abridor, miWxBases::MiFrame& ventana) {
    abridor.MakeModal(false);
    ventana.Show();
    ventana.MakeModal(true);
    ventana.Raise();
}

// The options of a step window with its own body, bar, caption and size.
inline miWx::OpcionesAsistente opcionesPaso(miWx::FabricaCuerpo PanelCuerpo,
                                            miWx::FabricaPanel PanelBotones, const wxString& title,
                                            wxSize size) {
    miWx::OpcionesAsistente o;
    o.PanelCuerpo = std::move(PanelCuerpo);
    o.PanelBotones = std::move(PanelBotones);
    o.title = title;
    o.size = size;
    return o;
}

}  // namespace norv::paneles
