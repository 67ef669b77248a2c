/*
 * Draws a white bar with one picture button and passes its click to the handler given at
 * construction. The constructor sets the colour and then calls _init_ctrls, which loads the two
 * pictures, creates the button and leaves its placing to a grid sizer.
 */
#include "norv/paneles/hojaAsistenteMandos.h"

#include <wx/gbsizer.h>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/imagenes.h"
#include "norv/miWx/manejadores.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"

namespace norv::paneles {

using lenguaExtension::_C;
namespace tp = norv::tablasPermanentes;

HojaAsistenteMandos::HojaAsistenteMandos(miWxBases::MiFrame& parent_,
                                         miWx::ConCrearConjunto& manejador)
    : miWxBases::MiPanel(&parent_), parent(&parent_) {
    Centre();
    SetBackgroundColour(wxColour(tp::white.r, tp::white.g, tp::white.b));
    _init_ctrls(parent_, manejador);
}

void HojaAsistenteMandos::_init_ctrls(miWxBases::MiFrame&, miWx::ConCrearConjunto& manejador) {
    imagenButtonCrearConjunto = miWx::bitmapDeImagenes("botonSiguiente.png");
    imagenButtonCrearConjuntoOver = miWx::bitmapDeImagenes("botonSiguiente_Over.png");
    auto* sizer = new wxGridBagSizer(1, 1);
    buttonCrearConjunto = new miWx::BasePulsadorImagen(
        this, -1, imagenButtonCrearConjunto, imagenButtonCrearConjuntoOver, wxPoint(10, 20),
        imagenButtonCrearConjunto.GetSize());
    buttonCrearConjunto->SetToolTip(wxString::FromUTF8(_C("Crear conjunto")));
    // The lambda keeps a reference to manejador, so the handler must live as long as the button
    // can be clicked.
    miWx::enlazar(*buttonCrearConjunto, wxEVT_BUTTON, parent,
                  [&manejador](wxCommandEvent& e) { manejador.OnButtonCrearConjunto(e); });
    sizer->Add(buttonCrearConjunto, wxGBPosition(0, 3), wxGBSpan(1, 1), wxRIGHT | wxBOTTOM | wxTOP,
               20);
    // Column 1 is empty and takes the spare width, which pushes the button in column 3 to the
    // right edge.
    sizer->AddGrowableCol(1);
    SetSizer(sizer);
}

}  // namespace norv::paneles
