/*
 * Lays out the back and next picture buttons and sends their clicks to the owner window. Apart
 * from them, it keeps one program-wide report function, set through fijarGeneradorInforme, which
 * OnButtonGenerarInforme runs on the current measure set. The bar holds no wizard state of its
 * own: the owner decides what each step does.
 */
#include "norv/paneles/hojaAsistenteMandosPrevioProximo.h"

#include <wx/gbsizer.h>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/imagenes.h"
#include "norv/miWx/manejadores.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"

namespace norv::paneles {

using lenguaExtension::_C;
namespace tp = norv::tablasPermanentes;

namespace {
// The function-local static is built on the first call, so a generator can be installed even while
// other files' globals are still being initialised.
GeneradorInforme& generador() {
    static GeneradorInforme g;
    return g;
}
}  // namespace

// A later call replaces the earlier generator, and an empty function removes it.
void fijarGeneradorInforme(GeneradorInforme g) {
    generador() = std::move(g);
}

HojaAsistenteMandosPrevioProximo::HojaAsistenteMandosPrevioProximo(miWx::BaseAsistente& parent_)
    : miWxBases::MiPanel(&parent_), parent(&parent_) {
    Centre();
    SetBackgroundColour(wxColour(tp::white.r, tp::white.g, tp::white.b));
    SetSize(50, 50);
    _init_ctrls(parent_);
}

void HojaAsistenteMandosPrevioProximo::_init_ctrls(miWx::BaseAsistente&) {
    imagenButtonAtras = miWx::bitmapDeImagenes("botonAnterior.png");
    imagenButtonAtrasOver = miWx::bitmapDeImagenes("botonAnterior_Over.png");
    imagenButtonSiguiente = miWx::bitmapDeImagenes("botonSiguiente.png");
    imagenButtonSiguienteOver = miWx::bitmapDeImagenes("botonSiguiente_Over.png");
    auto* sizer = new wxGridBagSizer(1, 1);
    // A local copy of the pointer lets the click lambdas capture the owner by value instead of
    // capturing this panel.
    miWx::BaseAsistente* p = parent;

    buttonAtras = new miWx::BasePulsadorImagen(this, -1, imagenButtonAtras, imagenButtonAtrasOver,
                                               wxPoint(10, 20), imagenButtonAtrasOver.GetSize());
    buttonAtras->SetToolTip(wxString::FromUTF8(_C("Atrás")));
    // Dispatch at click time reaches the owner's own override.
    miWx::enlazar(*buttonAtras, wxEVT_BUTTON, p,
                  [p](wxCommandEvent& e) { p->OnButtonAnterior(e); });
    sizer->Add(buttonAtras, wxGBPosition(0, 0), wxGBSpan(1, 1), wxLEFT | wxTOP | wxBOTTOM, 10);

    buttonSiguiente =
        new miWx::BasePulsadorImagen(this, -1, imagenButtonSiguiente, imagenButtonSiguienteOver,
                                     wxPoint(10, 20), imagenButtonSiguiente.GetSize());
    buttonSiguiente->SetToolTip(wxString::FromUTF8(_C("Siguiente")));
    miWx::enlazar(*buttonSiguiente, wxEVT_BUTTON, p,
                  [p](wxCommandEvent& e) { p->OnButtonSiguiente(e); });
    sizer->Add(buttonSiguiente, wxGBPosition(0, 3), wxGBSpan(1, 1), wxRIGHT | wxTOP | wxBOTTOM, 10);
    // The empty column 1 absorbs the spare width and keeps the two buttons at opposite edges.
    sizer->AddGrowableCol(1);
    SetSizer(sizer);
}

void HojaAsistenteMandosPrevioProximo::OnButtonGenerarInforme(wxEvent&) {
    auto& conjunto = estadoComun::vg().conjunto;
    // Both tests are needed: the next line dereferences the set, and calling an empty
    // std::function throws std::bad_function_call.
    if (!conjunto || !generador()) return;
    generador()(*conjunto);
}

}  // namespace norv::paneles
