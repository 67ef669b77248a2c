// Back and next bar: back at the left edge, next at the right edge; the
// buttons run the owner's OnButtonAnterior and OnButtonSiguiente.
#pragma once

#include <functional>

#include "norv/miWx/baseAsistente.h"
#include "norv/miWx/basePulsadorImagen.h"

namespace norvModels {
class ConjuntoMedidaMejora;
}

namespace norv::paneles {

class HojaAsistenteMandosPrevioProximo : public miWxBases::MiPanel {
  public:
    explicit HojaAsistenteMandosPrevioProximo(miWx::BaseAsistente& parent);

    miWx::BaseAsistente* parent;
    wxBitmap imagenButtonAtras;
    wxBitmap imagenButtonAtrasOver;
    wxBitmap imagenButtonSiguiente;
    wxBitmap imagenButtonSiguienteOver;
    miWx::BasePulsadorImagen* buttonAtras = nullptr;
    miWx::BasePulsadorImagen* buttonSiguiente = nullptr;

    void _init_ctrls(miWx::BaseAsistente& parent);
    // Report of the current measure set; does nothing when there is none.
    void OnButtonGenerarInforme(wxEvent& event);
};

// The catalogue model's report request of a set (installed by the catalogue
// model when it is linked in; nothing happens while none is installed).
using GeneradorInforme = std::function<void(norvModels::ConjuntoMedidaMejora&)>;
void fijarGeneradorInforme(GeneradorInforme g);

}  // namespace norv::paneles
