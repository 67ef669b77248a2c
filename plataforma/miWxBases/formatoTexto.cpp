/*
 * Turns a text preset into a point size and a weight, builds the matching font and gives it to a
 * window together with the shared dark grey. aplicarFormato is the whole path: aspecto picks the
 * numbers, fuente makes the font, and face and colour come from tablasPermanentes.
 */
#include "plataforma/miWxBases/formatoTexto.h"

#include "norv/tablasPermanentes/tablasPermanentes.h"

namespace miWxBases {

namespace tp = norv::tablasPermanentes;

AspectoTexto aspecto(FormatoTexto f) {
    switch (f) {
        case FormatoTexto::Normal:
            return {10, false};
        case FormatoTexto::NormalNegrita:
            return {10, true};
        case FormatoTexto::PequennaNegrita:
        case FormatoTexto::PequenoResultado:
            return {8, true};
        case FormatoTexto::Grande:
            return {12, false};
        case FormatoTexto::MuyGrande:
            return {18, true};
        case FormatoTexto::Mediano:
            return {15, true};
        case FormatoTexto::Pequeno:
            return {8, false};
        case FormatoTexto::MuyPequeno:
            return {7, false};
        case FormatoTexto::Titulo:
            return {12, true};
    }
    // Reached when f holds a value outside the enumerators, as a cast can produce; it then looks
    // like Normal.
    return {10, false};
}

wxFont fuente(int puntos, bool negrita) {
    return wxFont(puntos, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                  negrita ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false,
                  wxString::FromUTF8(tp::tipoLetra.data(), tp::tipoLetra.size()));
}

void aplicarFormato(wxWindow& w, FormatoTexto f) {
    auto a = aspecto(f);
    w.SetFont(fuente(a.puntos, a.negrita));
    const auto& g = tp::colorGrisOscuro;
    w.SetForegroundColour(wxColour(g.r, g.g, g.b));
}

}  // namespace miWxBases
