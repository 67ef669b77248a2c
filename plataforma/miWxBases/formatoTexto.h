// Text looks of the windows: a point size and a weight in the windows' face
// and dark grey. Labels and static texts share the one table.
#pragma once

#include <wx/font.h>
#include <wx/window.h>

namespace miWxBases {

enum class FormatoTexto {
    Normal,
    NormalNegrita,
    PequennaNegrita,
    PequenoResultado,
    Grande,
    MuyGrande,
    Mediano,
    Pequeno,
    MuyPequeno,
    Titulo,
};

struct AspectoTexto {
    int puntos;
    bool negrita;
};

AspectoTexto aspecto(FormatoTexto f);
wxFont fuente(int puntos, bool negrita);
// Sets the font, then the text colour.
void aplicarFormato(wxWindow& w, FormatoTexto f);

// The ten presets as members of a text control class T.
template <class Base>
class ConFormatosTexto : public Base {
  public:
    using Base::Base;
    template <class... A>
    void SetFormatoTextoNormal(A&&...) {
        aplicarFormato(*this, FormatoTexto::Normal);
    }
    template <class... A>
    void SetFormatoTextoNormalNegrita(A&&...) {
        aplicarFormato(*this, FormatoTexto::NormalNegrita);
    }
    template <class... A>
    void SetFormatoTextoPequennaNegrita(A&&...) {
        aplicarFormato(*this, FormatoTexto::PequennaNegrita);
    }
    template <class... A>
    void SetFormatoTextoPequenoResultado(A&&...) {
        aplicarFormato(*this, FormatoTexto::PequenoResultado);
    }
    template <class... A>
    void SetFormatoTextoGrande(A&&...) {
        aplicarFormato(*this, FormatoTexto::Grande);
    }
    template <class... A>
    void SetFormatoTextoMuyGrande(A&&...) {
        aplicarFormato(*this, FormatoTexto::MuyGrande);
    }
    template <class... A>
    void SetFormatoTextoMediano(A&&...) {
        aplicarFormato(*this, FormatoTexto::Mediano);
    }
    template <class... A>
    void SetFormatoTextoPequeno(A&&...) {
        aplicarFormato(*this, FormatoTexto::Pequeno);
    }
    template <class... A>
    void SetFormatoTextoMuyPequeno(A&&...) {
        aplicarFormato(*this, FormatoTexto::MuyPequeno);
    }
    template <class... A>
    void SetFormatoTextoTitulo(A&&...) {
        aplicarFormato(*this, FormatoTexto::Titulo);
    }
};

}  // namespace miWxBases
