// Results panel: the A to G scale, the base case and the building with the
// set's measures on it, and the savings lines beside it.
#include "norv/paneles/hojaBalance.h"

#include <algorithm>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/imagenes.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::paneles {

using estadoComun::vg;
using lenguaExtension::_C;

namespace {

// Used with a border of 0 throughout, so the items fill their cells and add no margin.
const int kBordes = wxEXPAND | wxTOP | wxLEFT;
// For the two CO2 values, added with a border of 10: centred across the cell, with those 10 pixels
// kept free on the left.
const int kValor = wxLEFT | wxALIGN_CENTER_HORIZONTAL;

// texto is UTF-8. The label is a child of padre, which destroys it with itself, so callers keep
// plain pointers and never delete them.
miWxBases::MiStaticText* etiquetaEscala(wxWindow* padre, const std::string& texto,
                                        wxSize size = wxDefaultSize) {
    miWxBases::OpcionesTexto o;
    o.label = wxString::FromUTF8(texto);
    o.size = size;
    return new miWxBases::MiStaticText(padre, o);
}

// Asks the model afresh on each call and keeps nothing, so a caller takes one copy and fills its
// labels from that. vg().conjunto is dereferenced unchecked: a set must be current before the
// panel is built or refreshed.
ResultadosBalance resultadosActuales() {
    return operacionBalance(modeloBalance().resultados, "resultados")(*vg().conjunto);
}

// "23,5 C": the indicator as plain number text, rewritten by the label, and the letter.
void ponerValor(miWx::BaseEtiquetaDecimal& l, const Calificacion& c) {
    // The number goes in as text first, because formateaNumero is given only the decimals and
    // works on the label already set. For 23.5 and C, the label receives the number, is formatted
    // to one decimal and takes "C" as its unit.
    l.SetLabel(wxString::FromUTF8(qv4z::textoNumero(c.emisiones)));
    l.formateaNumero(1);
    l.setUnidades(wxString::FromUTF8(c.nota));
}

// Ties a label of the panel to the result it shows. Both are pointers to members, so the building
// and the refreshing walk one table and cannot pair a label with another line's value.
struct LineaAhorro {
    miWxBases::MiStaticText* HojaBalance::*etiqueta;
    const char* rotulo;
    // Optional, and handed on as it is: textoAhorro words the line with or without a saving.
    std::optional<double> ResultadosBalance::*valor;
    int fila;
};
// Rows 1, 3 and 5 of the savings grid; row 7 of the same column is taken by the text on what the
// rating leaves out. A new line needs a free row, a label member and an optional result.
constexpr LineaAhorro kLineas[] = {
    {&HojaBalance::calefaccion, kRotuloCalefaccion, &ResultadosBalance::porcAhorroDdaCal, 1},
    {&HojaBalance::refrigeracion, kRotuloRefrigeracion, &ResultadosBalance::porcAhorroDdaRef, 3},
    {&HojaBalance::enPrimNoRen, kRotuloEnPrimNoRen, &ResultadosBalance::porcAhorroEnPrimNoRen, 5},
};

}  // namespace

// Row 0 holds the headings and rows 1 to 7 the letters. Column 1 has the limits, 2 the pictures, 3
// the base case and 5 the building with the measures. The indicator heading spans columns 1 and 2.
void HojaBalance::_init_coll_gridBagSizer2_Items(wxGridBagSizer* p) {
    const ResultadosBalance r = resultadosActuales();
    auto* indicador = etiquetaEscala(this, _C(" Indicador kgCO2/m²"));
    indicador->SetFormatoTextoNormal();
    p->Add(indicador, wxGBPosition(0, 1), wxGBSpan(1, 2), kBordes, 0);
    edificioOriginalText = etiquetaEscala(this, _C("Caso base"));
    edificioOriginalText->SetFormatoTextoNormal();
    p->Add(edificioOriginalText, wxGBPosition(0, 3), wxGBSpan(1, 1), kBordes, 0);
    edificioMejoradoText = etiquetaEscala(this, _C("Medidas Norv"));
    edificioMejoradoText->SetFormatoTextoNormal();
    p->Add(edificioMejoradoText, wxGBPosition(0, 5), wxGBSpan(1, 1), kBordes, 0);

    const std::string letras = "ABCDEFG";
    for (int fila = 1; fila <= 7; ++fila) {
        const wxBitmap b =
            miWx::bitmapDeImagenes(std::string("etiqueta") + letras[fila - 1] + ".png");
        // Grid rows count from 1 because of the headings, arrays from 0: row 3 takes letras[2], so
        // etiquetaC.png, and is kept at index 2.
        imagenEtiqueta[fila - 1] =
            new wxStaticBitmap(this, wxID_ANY, b, wxDefaultPosition, b.GetSize());
        p->Add(imagenEtiqueta[fila - 1], wxGBPosition(fila, 2), wxGBSpan(1, 1), kBordes, 0);
    }
    for (int fila = 1; fila <= 7; ++fila) {
        auto* l = etiquetaEscala(this, textoLimite(r.limites, fila), wxSize(40, 10));
        l->SetFormatoTextoPequenoResultado();
        // At least that size, and as wide as its text: a limit of four digits ("< 1.145,9") is
        // wider.
        l->SetMinSize(wxSize(std::max(40, l->GetBestSize().x), 10));
        limiteEscalaText[fila - 1] = l;
        p->Add(l, wxGBPosition(fila, 1), wxGBSpan(1, 1), kBordes, 0);
    }

    resultadoEdificioOriginalText = new miWx::BaseEtiquetaDecimal(this, wxID_ANY, wxString());
    resultadoEdificioOriginalText->SetFormatoTextoNormalNegrita();
    // Without a base case the label exists but stays empty and out of the grid. With one, its
    // letter picks the row, beside that letter's picture.
    if (r.casoBase) {
        ponerValor(*resultadoEdificioOriginalText, *r.casoBase);
        p->Add(resultadoEdificioOriginalText, wxGBPosition(getContadorFila(r.casoBase->nota), 3),
               wxGBSpan(1, 1), kValor, 10);
    }
    // Made here without value or place: actualizarResultados writes it and adds it to the grid, as
    // its row depends on the letter the measures reach.
    resultadoEdificioMMText = new miWx::BaseEtiquetaDecimal(this, wxID_ANY, wxString());
    resultadoEdificioMMText->SetFormatoTextoNormalNegrita();
}

// Builds the savings labels with their first text already in them, all in column 9. It must run
// before actualizarResultados, which writes through the pointers stored here.
void HojaBalance::_init_coll_gridBagSizer4_Items(wxGridBagSizer* p) {
    const ResultadosBalance r = resultadosActuales();
    for (const auto& linea : kLineas) {
        auto* l = etiquetaEscala(this, textoAhorro(linea.rotulo, r.*linea.valor));
        this->*linea.etiqueta = l;
        l->SetFormatoTextoNormalNegrita();
        p->Add(l, wxGBPosition(linea.fila, 9), wxGBSpan(1, 1), kBordes, 0);
    }
    fueraDeLaCalificacionText = etiquetaEscala(this, "");
    fueraDeLaCalificacionText->SetFormatoTextoNormal();
    p->Add(fueraDeLaCalificacionText, wxGBPosition(7, 9), wxGBSpan(1, 1), kBordes, 0);
    ponerFueraDeLaCalificacion(r.fueraDeLaCalificacion);
}

// With two lines the label reads as the heading for 2 followed by both, one under the other. With
// none, the text is empty and the label is hidden, so a set that no longer leaves anything out
// clears what was there.
void HojaBalance::ponerFueraDeLaCalificacion(const std::vector<std::string>& lineas) {
    std::string texto;
    if (!lineas.empty()) texto = textoFueraDeLaCalificacion(lineas.size());
    for (const auto& l : lineas) texto += "\n" + l;
    fueraDeLaCalificacionText->SetLabel(wxString::FromUTF8(texto));
    // Wrap puts its line breaks into the current label, so it has to follow SetLabel, and again at
    // every refresh.
    fueraDeLaCalificacionText->Wrap(420);
    fueraDeLaCalificacionText->Show(!lineas.empty());
}

// Brings the panel in line with the current set: the improved value and its row, the savings and
// what is left out. The base case is not rewritten, since the set's measures do not alter it. Both
// grid builders must have run. After a deletion, eliminar gets here only if the export succeeded.
void HojaBalance::actualizarResultados() {
    const ResultadosBalance r = resultadosActuales();
    ponerValor(*resultadoEdificioMMText, r.mejorado);
    resultadoEdificioMMText->SetFormatoTextoNormalNegrita();
    contadorFilaMM = getContadorFila(r.mejorado.nota);
    // The first refresh adds the label; later ones only move it to the row of the new letter,
    // because wxWidgets does not accept a window that already belongs to a sizer.
    if (gridBagSizer2->FindItem(resultadoEdificioMMText))
        gridBagSizer2->SetItemPosition(resultadoEdificioMMText, wxGBPosition(contadorFilaMM, 5));
    else
        gridBagSizer2->Add(resultadoEdificioMMText, wxGBPosition(contadorFilaMM, 5), wxGBSpan(1, 1),
                           kValor, 10);
    for (const auto& linea : kLineas)
        (this->*linea.etiqueta)
            ->SetLabel(wxString::FromUTF8(textoAhorro(linea.rotulo, r.*linea.valor)));
    ponerFueraDeLaCalificacion(r.fueraDeLaCalificacion);
    Layout();
    // The main sizer is attached on the first refresh; later ones find it in place and leave it.
    if (GetSizer() != boxSizer1) SetSizer(boxSizer1);
}

}  // namespace norv::paneles
