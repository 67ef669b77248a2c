/*
 * Shows the step's solutions as a row of blocks and keeps the chosen one in `solucion`. The
 * constructor builds the title, then the blocks with the first one chosen, and hands that choice
 * to the product sheet. A press on an unselected radio button looks its solution up in the
 * catalogue by id and hands it over the same way. The sheet belongs to the parent panel and must
 * exist before this list is built, since construction already writes to it.
 */
#include "norv/paneles/hojaAsistenteArticulo.h"

#include <wx/statbmp.h>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/imagenes.h"
#include "norv/miWx/manejadores.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/catalogo/catalogo.h"

namespace norv::paneles {

using lenguaExtension::_C;

namespace {
const wxWindowID wxID_STATICTEXTTITULO = wxWindow::NewControlId();
}

HojaAsistenteArticulo::HojaAsistenteArticulo(HojaAsistenteArticuloComun& p)
    : MiScrolledPanel(&p), parent(&p), listadoSolucion(p.listadoSolucion) {
    _init_ctrls();
}

void HojaAsistenteArticulo::_init_ctrls() {
    miWxBases::OpcionesTexto o;
    o.id = wxID_STATICTEXTTITULO;
    o.label = "Selecciona el producto";
    o.name = "staticTextTitulo";
    o.size = wxSize(450, 21);
    staticTextTitulo = new miWxBases::MiStaticText(this, o);
    staticTextTitulo->SetFormatoTextoTitulo();
    _init_sizers();
    sizerPpal->Add(staticTextTitulo, wxGBPosition(1, 1), wxGBSpan(1, 5), wxLEFT, 10);
    cargarTipoSolucion();
    actualizarPanelEspecifico();
    // The sizer is already set; this second call fits the panel to the blocks now in it.
    SetSizerAndFit(sizerPpal, false);
}

void HojaAsistenteArticulo::_init_sizers() {
    sizerPpal = new wxGridBagSizer(5, 0);
    SetSizerAndFit(sizerPpal, false);
}

void HojaAsistenteArticulo::cargarTipoSolucion() {
    int contadorColumnas = 1;
    const auto& carpeta = tablasPermanentes::tablas().DirectorioImagenesProductos;
    for (std::size_t index = 0; index < listadoSolucion->size(); ++index) {
        const auto& s = (*listadoSolucion)[index];
        auto* sizerAdicional = new wxGridBagSizer(0, 0);
        // The button's name holds the solution's id, so 42 becomes "42": OnRadioButton reads it
        // back and the parent's cargarDatos compares against it. wxRB_GROUP on the first button
        // opens the group that the following ones join.
        auto* boton = new miWxBases::MiRadioButton(
            this, wxID_ANY, wxString(), wxString::Format("%ld", static_cast<long>(s->id())),
            wxSize(23, 23), index == 0 ? wxRB_GROUP : 0);
        if (index == 0) {
            boton->SetValue(true);
            solucion = s;
        }
        boton->Bind(wxEVT_LEFT_DOWN, &HojaAsistenteArticulo::OnRadioButton, this);
        const auto producto = s->producto();
        // A missing or unreadable thumbnail gives the placeholder; the block is still built.
        auto* imagen = new wxStaticBitmap(
            this, wxID_ANY,
            miWx::cargarBitmap(carpeta, "mini_" + (producto ? producto->imagen() : std::string())));
        const std::string nombre =
            producto ? norvModels::textoMostrado(producto->nombre()) : std::string();
        // Counted after decoding UTF-8, so an "ñ" counts once: 49 characters give a 150 × 60
        // label, 50 give 200 × 80.
        const bool largo = wxString::FromUTF8(nombre).length() >= 50;
        miWxBases::OpcionesTexto o;
        o.label = wxString::FromUTF8(_C(nombre));
        o.size = largo ? wxSize(200, 80) : wxSize(150, 60);
        // Wrap sets the label anew, and without this flag the control would then resize to its
        // text.
        o.style = wxST_NO_AUTORESIZE;
        auto* etiqueta = new miWxBases::MiStaticText(this, o);
        etiqueta->SetFormatoTextoNormal();
        etiqueta->Wrap(o.size.x);
        sizerAdicional->Add(boton, wxGBPosition(0, 0), wxGBSpan(1, 1), wxLEFT, 5);
        sizerAdicional->Add(imagen, wxGBPosition(0, 1), wxGBSpan(1, 1), wxLEFT, 0);
        sizerAdicional->Add(etiqueta, wxGBPosition(1, 1), wxGBSpan(1, 3), wxLEFT, 0);
        // The title takes row 1, so the blocks go in row 2, the third solution in column 3.
        sizerPpal->Add(sizerAdicional, wxGBPosition(2, contadorColumnas), wxGBSpan(1, 1), wxCENTER,
                       5);
        ++contadorColumnas;
    }
}

std::vector<miWxBases::MiRadioButton*> HojaAsistenteArticulo::botones() const {
    std::vector<miWxBases::MiRadioButton*> r;
    // Children come in creation order, which is that of the blocks.
    for (auto* w : GetChildren())
        if (auto* b = dynamic_cast<miWxBases::MiRadioButton*>(w)) r.push_back(b);
    return r;
}

// The parent's cargarDatos sets an edited measure's thickness after calling this, as a change of
// product clears the earlier one.
void HojaAsistenteArticulo::actualizarPanelEspecifico() {
    auto* hoja = parent->panelEspecifico;
    // A choice of thickness belongs to the product it was made on.
    if (hoja->solucion != solucion) hoja->caracteristicaSeleccionada.reset();
    hoja->solucion = solucion;
    hoja->actualizarPanel();
    hoja->Show();
}

void HojaAsistenteArticulo::OnRadioButton(wxMouseEvent& event) {
    auto* boton = dynamic_cast<miWxBases::MiRadioButton*>(event.GetEventObject());
    if (!boton) return;
    if (boton->GetValue()) {
        // Only the mark goes: `solucion` and the sheet stay, so Next still has this product.
        boton->SetValue(false);
        return;
    }
    boton->SetValue(true);
    long id = 0;
    if (!boton->GetName().ToLong(&id)) return;
    solucion = norvModels::Solucion::objects.get(
        [id](const norvModels::Solucion& s) { return s.id() == id; });
    actualizarPanelEspecifico();
    // The press is consumed: the button changes only as above.
}

}  // namespace norv::paneles
