// Handing the modal state to the next step's window.
#pragma once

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

}  // namespace norv::paneles
