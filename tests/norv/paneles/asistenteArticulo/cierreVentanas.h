// Ending a product-step test: nothing stays modal, every window but the
// host's goes, the host too, and the installed operations are removed.
#pragma once

#include <wx/toplevel.h>

#include "comun/ventanas.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/asistenteArticuloModelo.h"

namespace pruebaArticulo {

inline void cerrarVentanas(miWxBases::MiFrame* host) {
    if (miWxBases::ventanaModal()) miWxBases::ventanaModal()->MakeModal(false);
    for (auto* w : wxTopLevelWindows)
        if (w != host) w->Destroy();
    host->Destroy();
    pruebas::drenar();
    norv::paneles::fijarModeloArticulo({});
    norv::paneles::fijarAbrirResultados({});
    norv::estadoComun::vg().conjunto = nullptr;
}

}  // namespace pruebaArticulo
