// Single-button bar: a white bar with one picture button at its right edge
// whose click goes to the owner's OnButtonCrearConjunto.
#pragma once

#include "norv/miWx/baseAsistente.h"
#include "norv/miWx/basePulsadorImagen.h"

namespace norv::paneles {

class HojaAsistenteMandos : public miWxBases::MiPanel {
  public:
    // `manejador` is the owner itself, seen through its handler.
    HojaAsistenteMandos(miWxBases::MiFrame& parent, miWx::ConCrearConjunto& manejador);

    miWxBases::MiFrame* parent;
    wxBitmap imagenButtonCrearConjunto;
    wxBitmap imagenButtonCrearConjuntoOver;
    miWx::BasePulsadorImagen* buttonCrearConjunto = nullptr;

    void _init_ctrls(miWxBases::MiFrame& parent, miWx::ConCrearConjunto& manejador);
};

}  // namespace norv::paneles
