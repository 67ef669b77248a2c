// Product sheet: construction and layout.
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"

#include <wx/tooltip.h>

#include <algorithm>
#include <array>
#include <utility>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/imagenes.h"
#include "norv/miWx/manejadores.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/catalogo/catalogo.h"

namespace norv::paneles {

using lenguaExtension::_C;

namespace {

// Three labels share this id, so a search by id cannot tell them apart; reach them through their
// members.
const wxWindowID wxID_STATICTEXTTITULODETALLE = wxWindow::NewControlId();

wxColour colorDe(tablasPermanentes::Color c) {
    return wxColour(c.r, c.g, c.b);
}

// `padre` owns the new label and destroys it with its other children; the caller keeps a plain
// pointer.
miWxBases::MiStaticText* etiqueta(wxWindow* padre, wxWindowID id, const wxString& texto,
                                  wxSize size, wxPoint pos = wxDefaultPosition) {
    miWxBases::OpcionesTexto o;
    o.id = id;
    o.label = texto;
    o.pos = pos;
    o.size = size;
    return new miWxBases::MiStaticText(padre, o);
}

}  // namespace

// Runs from the parent's _init_sizers, before the product list exists, so nothing here may use
// `panelComun`. The parent's own `parent` must already be set, because hayPorCuatroSoluciones
// reaches the window's list through it.
HojaAsistenteArticuloDetalle::HojaAsistenteArticuloDetalle(
    HojaAsistenteArticuloComun& p, std::shared_ptr<norvModels::ConjuntoMedidaMejora> c)
    : MiPanel(&p), parent(&p), conjunto(std::move(c)) {
    // Must be empty before _init_ctrls, which tests it: the size list starts without rows, and the
    // product list hands over the first solution once its blocks are built.
    solucion = nullptr;
    Centre();
    caracteristicaSeleccionada.reset();
    _init_ctrls();
}

bool HojaAsistenteArticuloDetalle::hayPorCuatroSoluciones() const {
    // Four solutions give true, five give false; an empty list gives true as well.
    return parent->parent->listadoSolucion->size() <= 4;
}

// Creates the controls first and lays them out last, since _init_sizerPpal adds them all to the
// grid.
void HojaAsistenteArticuloDetalle::_init_ctrls() {
    if (hayPorCuatroSoluciones()) {
        staticLine = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(800, 2));
        staticLine->SetBackgroundColour(colorDe(tablasPermanentes::azul));
    }
    // This label and its value are given the same point: the grid later puts them side by side, in
    // columns 7 and 9.
    conductividadTxt = etiqueta(this, wxID_STATICTEXTTITULODETALLE, "Conductividad (W/mK)",
                                wxSize(200, 21), wxPoint(10, 15));
    conductividadTxt->SetFormatoTextoNormalNegrita();
    conductividad =
        etiqueta(this, wxID_STATICTEXTTITULODETALLE, wxString(), wxSize(100, 21), wxPoint(10, 15));
    conductividad->SetFormatoTextoNormal();

    fichaImage = miWx::bitmapDeImagenes("web.png");
    fichaImageOver = miWx::bitmapDeImagenes("web.png");
    iconoWeb = new wxBitmapButton(this, wxID_ANY, fichaImage, wxDefaultPosition,
                                  fichaImageOver.GetSize(), wxBORDER_NONE, wxDefaultValidator, "");
    iconoWeb->SetCursor(wxCursor(wxCURSOR_HAND));
    iconoWeb->Bind(wxEVT_BUTTON, &HojaAsistenteArticuloDetalle::OnMenuClickWeb, this);
    iconoWeb->SetToolTip(new wxToolTip(wxString::FromUTF8(_C("Más información"))));

    // As wide as its text: the web icon follows it.
    nombreMaterial = etiqueta(this, wxID_ANY, wxString(), wxDefaultSize);
    nombreMaterial->SetFormatoTextoTitulo();
    nombreMaterial->Wrap(kAnchoTexto);
    descripcion = etiqueta(this, wxID_ANY, wxString(), wxSize(550, 80));
    descripcion->SetFormatoTextoNormal();
    descripcion->Wrap(kAnchoTexto);

    list_ctrl = new miWxBases::MiEditableListCtrl(
        this, wxID_ANY,
        miWxBases::ULC_REPORT | miWxBases::ULC_HAS_VARIABLE_ROW_HEIGHT | miWxBases::ULC_ALIGN_LEFT |
            miWxBases::ULC_HRULES | miWxBases::ULC_BORDER_SELECT | miWxBases::ULC_FORMAT_CENTER,
        wxSize(550, 128), {}, "Float");
    // The thickness can be edited in place; OnUpdate takes over when the edit ends.
    list_ctrl->Bind(wxEVT_LIST_END_LABEL_EDIT, &HojaAsistenteArticuloDetalle::OnUpdate, this);
    list_ctrl->SetForegroundColour(wxColour("grey"));
    // The widths add up to 520 pixels, 30 less than the list's 550. The first column has no title;
    // thickness, at index 1, is the one aligned left.
    const std::array<std::pair<wxString, int>, 6> titulosListCtrlPt{{
        {wxString(), 30},
        {wxString::FromUTF8(_C("Espesor (mm)")), 120},
        {wxString::FromUTF8(_C("Código")), 100},
        {wxString::FromUTF8(_C("Tipo")), 90},
        {wxString::FromUTF8(_C("Ancho (m)")), 90},
        {wxString::FromUTF8(_C("Largo (m)")), 90},
    }};
    for (int i = 0; i < static_cast<int>(titulosListCtrlPt.size()); ++i)
        list_ctrl->InsertColumn(i, titulosListCtrlPt[i].first, titulosListCtrlPt[i].second,
                                i == 1 ? wxALIGN_LEFT : wxALIGN_CENTRE_HORIZONTAL);
    const std::string cara(tablasPermanentes::tipoLetra);
    list_ctrl->SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                              false, wxString::FromUTF8(cara)));
    if (solucion && solucion->producto()) {
        onCargarListado();
        list_ctrl->Layout();
        list_ctrl->Update();
        list_ctrl->Refresh();
    }

    editableTxt = etiqueta(this, wxID_STATICTEXTTITULODETALLE,
                           wxString::FromUTF8("* Espesor editable. Se utilizará en los cálculos."),
                           wxSize(300, 21), wxPoint(10, 15));
    // The note is longer than 300 pixels in the default font: it keeps its whole line.
    editableTxt->SetMinSize(wxSize(std::max(300, editableTxt->GetBestSize().x), 21));
    imagenArch = miWx::cargarImagen(tablasPermanentes::tablas().DirectorioImagenes, "noImage.png");
    imagenProducto = new wxStaticBitmap(this, wxID_ANY, wxBitmap(imagenArch));
    _init_sizers();
}

// The proportion of 0 keeps the grid at its own width in the horizontal box, while wxEXPAND
// stretches it to the full height.
void HojaAsistenteArticuloDetalle::_init_sizers() {
    boxSizerPpal = new wxBoxSizer(wxHORIZONTAL);
    sizerPpal = new wxGridBagSizer(0, 0);
    _init_sizerPpal(sizerPpal);
    boxSizerPpal->Add(sizerPpal, 0, wxTOP | wxBOTTOM | wxEXPAND, 0);
    SetSizerAndFit(boxSizerPpal);
}

// `x` is the row where the content starts: 1 below the line, 0 without it. With the line, the name
// stands in row 1, the description in rows 2 and 3, the conductivity in 4, the size list in 5 and
// the note in 6; without it each moves up one. The picture covers columns 1 to 5 and the texts
// start at 7. Two items may not share a cell, so a taller span means moving the rows below it.
void HojaAsistenteArticuloDetalle::_init_sizerPpal(wxGridBagSizer* sizer) {
    int x = 0;
    if (staticLine) {
        sizer->Add(staticLine, wxGBPosition(0, 1), wxGBSpan(1, 40), wxTOP, 0);
        x = 1;
    }
    sizer->Add(imagenProducto, wxGBPosition(x, 1), wxGBSpan(5, 5), wxTOP, 10);
    // The web icon right after the product's name, so it never reaches the window's edge.
    auto* filaNombre = new wxBoxSizer(wxHORIZONTAL);
    filaNombre->Add(nombreMaterial, 0, wxALIGN_CENTER_VERTICAL);
    filaNombre->Add(iconoWeb, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    sizer->Add(filaNombre, wxGBPosition(x, 7), wxGBSpan(1, 5), wxTOP, 10);
    sizer->Add(descripcion, wxGBPosition(x + 1, 7), wxGBSpan(2, 4), 0, 10);
    sizer->Add(conductividadTxt, wxGBPosition(x + 3, 7), wxGBSpan(1, 2), wxTOP, 5);
    sizer->Add(conductividad, wxGBPosition(x + 3, 9), wxGBSpan(1, 2), wxTOP, 5);
    sizer->Add(list_ctrl, wxGBPosition(x + 4, 7), wxGBSpan(1, 5), wxTOP, 5);
    sizer->Add(editableTxt, wxGBPosition(x + 5, 7), wxGBSpan(1, 3), wxTOP, 1);
}

}  // namespace norv::paneles
