/*
 * Shows the banner that belongs to the owner's window class on a blue strip. The constructor sets
 * the colour and calls _init_ctrls, which asks the owner for its class name, turns it into a file
 * name with bannerDe and loads that picture. From then on OnSizeWindow lays the strip out again at
 * each size change.
 */
#include "norv/paneles/hojaAsistenteTitular.h"

#include <array>
#include <utility>

#include "norv/miWx/imagenes.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"

namespace norv::paneles {

namespace tp = norv::tablasPermanentes;

// The views returned point to string literals, so they stay valid for the whole run.
// "AsistenteBalances" gives "banner_01_4.png"; an unlisted or differently cased name, or an empty
// one, falls through to "banner_01_2.png".
std::string_view bannerDe(std::string_view nombreClase) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> tabla{{
        {"AsistenteRotuloLoteReciente", "banner_01_3.png"},
        {"AsistenteLoteReciente", "banner_01_5.png"},
        {"AsistenteMarcadoPiezas", "banner_01.png"},
        {"AsistenteClaseRemedio", "banner_01_4.png"},
        {"AsistenteArticulo", "banner_01_4.png"},
        {"AsistenteBalances", "banner_01_4.png"},
    }};
    for (const auto& [clase, archivo] : tabla)
        if (clase == nombreClase) return archivo;
    return "banner_01_2.png";
}

HojaAsistenteTitular::HojaAsistenteTitular(miWxBases::MiFrame& parent_)
    : miWxBases::MiPanel(&parent_), parent(&parent_) {
    SetBackgroundColour(wxColour(tp::azul.r, tp::azul.g, tp::azul.b));
    _init_ctrls(parent_);
}

void HojaAsistenteTitular::_init_ctrls(miWxBases::MiFrame&) {
    const std::string nombrePanel = parent->nombreClase();
    imagenCabeceraArch = miWx::cargarImagen(tp::tablas().DirectorioImagenes, bannerDe(nombrePanel));
    imagenCabeceraSize = imagenCabeceraArch.GetSize();
    auto* sizer = new wxGridBagSizer(0, 0);
    imagenCabecera = new wxStaticBitmap(this, wxID_ANY, wxBitmap(imagenCabeceraArch));
    sizer->Add(imagenCabecera, wxGBPosition(0, 0), wxGBSpan(1, 1),
               wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_RIGHT, 10);
    ln = new wxStaticLine(this, -1, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    // Column 0 takes the full width, which is what lets wxALIGN_RIGHT hold the banner at the right
    // end.
    sizer->AddGrowableCol(0);
    SetSizer(sizer);
    Bind(wxEVT_SIZE, &HojaAsistenteTitular::OnSizeWindow, this);
}

void HojaAsistenteTitular::OnSizeWindow(wxSizeEvent& event) {
    RedimensionarImagenCabecera();
    // Lets other size handlers see the event too; this handler does its own Layout and Refresh
    // afterwards.
    event.Skip();
    Layout();
    Refresh();
}

}  // namespace norv::paneles
