// Results panel: construction, sizer tree, header row and section titles.
#include "norv/paneles/hojaBalance.h"

#include <wx/tooltip.h>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/imagenes.h"
#include "norv/miWx/manejadores.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"

namespace norv::paneles {

using estadoComun::vg;
using lenguaExtension::_C;

namespace {

// The parent window owns the label, so callers must not delete it. Without a size, the default one
// leaves the label to choose its own.
miWxBases::MiStaticText* etiqueta(wxWindow* padre, const wxString& texto,
                                  wxSize size = wxDefaultSize) {
    miWxBases::OpcionesTexto o;
    o.label = texto;
    o.size = size;
    return new miWxBases::MiStaticText(padre, o);
}

// Takes its size from the bitmap, so the picture is created at its natural size; the parent owns
// the control.
wxStaticBitmap* imagenFija(wxWindow* padre, const wxBitmap& b) {
    return new wxStaticBitmap(padre, wxID_ANY, b, wxDefaultPosition, b.GetSize());
}

}  // namespace

// vg().conjunto must already be set: the header row dereferences it for the title without a check.
HojaBalance::HojaBalance(miWx::BaseAsistente& p) : MiPanel(&p), parent(&p) {
    Centre();
    _init_sizers();
}

// Creates the sizers first, since the helpers only fill the ones they are given. The results and
// the measures are loaded after the helpers because they write into controls that must exist by
// then.
void HojaBalance::_init_sizers() {
    boxSizer1 = new wxBoxSizer(wxVERTICAL);
    gridBagSizer0 = new wxGridBagSizer(0, 0);
    gridBagSizer1 = new wxGridBagSizer(0, 10);
    gridBagSizer2 = new wxGridBagSizer(0, 5);
    gridBagSizer3 = new wxGridBagSizer(0, 0);
    _init_coll_boxSizer1_Items(boxSizer1);
    _init_coll_gridBagSizer0_Items(gridBagSizer0);
    _init_coll_gridBagSizer3_Items(gridBagSizer3);
    _init_coll_gridBagSizer1_Items(gridBagSizer1);
    _init_coll_gridBagSizer2_Items(gridBagSizer2);
    // Goes into gridBagSizer2 like the call before it, so the two helpers share one grid and must
    // not use the same cells.
    _init_coll_gridBagSizer4_Items(gridBagSizer2);
    actualizarResultados();
    list_ctrl->Layout();
    list_ctrl->Update();
    list_ctrl->Refresh();
    cargarMedidasMejora();
    // From here the panel owns boxSizer1 and, through it, the four nested grids.
    SetSizer(boxSizer1);
}

void HojaBalance::_init_coll_boxSizer1_Items(wxBoxSizer* p) {
    // The order of this list is the order on screen from top to bottom: grid 3 comes right under
    // the header, before grids 1 and 2. Share 0 keeps each at its own height, and spare height
    // stays below them.
    for (auto* s : {gridBagSizer0, gridBagSizer3, gridBagSizer1, gridBagSizer2})
        p->Add(s, 0, wxEXPAND | wxTOP | wxLEFT, 0);
}

void HojaBalance::_init_coll_gridBagSizer0_Items(wxGridBagSizer* p) {
    const auto& t = tablasPermanentes::tablas();
    imagenEdificio =
        miWx::cargarImagen(t.DirectorioImagenes / "Categorias", "Sin seleccion_mini.png");
    imageBitmap = imagenFija(this, wxBitmap(imagenEdificio));

    const std::string nombre = operacionBalance(modeloBalance().nombre, "nombre")(*vg().conjunto);
    // The leading line break moves the name down one line and the spaces set it off from the
    // picture.
    titulo2Text = etiqueta(this, wxString::FromUTF8("\n   " + nombre), wxSize(650, 50));
    titulo2Text->SetFormatoTextoTitulo();

    anadirConjuntoImagen = miWx::bitmapDeImagenes("mas.png");
    anadirConjuntoImagenOver = miWx::bitmapDeImagenes("masOver.png");
    miWx::OpcionesPulsador o;
    o.bitmap = anadirConjuntoImagen;
    o.bitmapOver = anadirConjuntoImagenOver;
    // Sized from the hover picture, so that one fits when it replaces the normal one.
    o.size = anadirConjuntoImagenOver.GetSize();
    anadirBoton = new miWx::BasePulsadorImagen(this, o);
    miWx::enlazar(*anadirBoton, wxEVT_BUTTON, parent,
                  [this](wxCommandEvent& e) { OnButtonMedida(e); });
    anadirBoton->SetToolTip(new wxToolTip(wxString::FromUTF8(_C("Añadir nueva medida"))));

    imagenPDF = miWx::bitmapDeImagenes("pdf.png");
    imagenPDFOver = miWx::bitmapDeImagenes("pdf_Over.png");
    // The same options object serves the second button, so both bitmaps and the size have to be
    // set again; a field left out would keep the value of the add button.
    o.bitmap = imagenPDF;
    o.bitmapOver = imagenPDFOver;
    o.size = imagenPDFOver.GetSize();
    informeBoton = new miWx::BasePulsadorImagen(this, o);
    // The handler takes a pointer that may be null, so it can also be called without an event;
    // here it gets the real one.
    miWx::enlazar(*informeBoton, wxEVT_BUTTON, parent,
                  [this](wxCommandEvent& e) { OnButtonGenerarInforme(&e); });

    p->Add(imageBitmap, wxGBPosition(0, 1), wxGBSpan(1, 1), wxEXPAND | wxTOP | wxLEFT, 5);
    // The title starts in column 2 and spans 5, covering columns 2 to 6, so the buttons start at
    // column 7. Widening the span would make them overlap.
    p->Add(titulo2Text, wxGBPosition(0, 2), wxGBSpan(1, 5), wxEXPAND | wxCENTER | wxLEFT, 5);
    // The buttons keep their picture's size: stretched to the title's height, their
    // background would show as a grey box under the picture.
    p->Add(anadirBoton, wxGBPosition(0, 7), wxGBSpan(1, 1), wxTOP | wxLEFT, 5);
    p->Add(informeBoton, wxGBPosition(0, 8), wxGBSpan(1, 1), wxTOP | wxLEFT, 5);
}

void HojaBalance::_init_coll_gridBagSizer1_Items(wxGridBagSizer* p) {
    imagenCalifificacion = imagenFija(this, miWx::bitmapDeImagenes("analisisEnergetico.png"));
    p->Add(imagenCalifificacion, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND | wxTOP | wxLEFT, 5);
    // The catalogue's keys, spelling included.
    auto* energetico =
        etiqueta(this, wxString::FromUTF8(_C("\n   Análisis enérgetico Emisiones de CO2\n")));
    energetico->SetFormatoTextoTitulo();
    p->Add(energetico, wxGBPosition(0, 1), wxGBSpan(1, 1), wxEXPAND | wxTOP | wxLEFT, 0);
    imagenEconomico = imagenFija(this, miWx::bitmapDeImagenes("analisisEconomico.png"));
    // Starts at column 4: columns 2 and 3 stay empty and keep the economic title apart from the
    // energy one.
    p->Add(imagenEconomico, wxGBPosition(0, 4), wxGBSpan(1, 1), wxEXPAND | wxTOP | wxLEFT, 5);
    auto* economico =
        etiqueta(this, wxString::FromUTF8(_C("\n   Análisis energético de la inversión\n")));
    economico->SetFormatoTextoTitulo();
    p->Add(economico, wxGBPosition(0, 5), wxGBSpan(1, 1), wxEXPAND | wxTOP | wxLEFT, 0);
}

}  // namespace norv::paneles
