// Header strip of every wizard window: the banner of the window's step, at
// its natural size, at the right-hand end of a blue strip.
#pragma once

#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/statline.h>

#include <string_view>

#include "plataforma/miWxBases/miFrame.h"

namespace norv::paneles {

// The banner file of a window class name (exact, case-sensitive).
std::string_view bannerDe(std::string_view nombreClase);

class HojaAsistenteTitular : public miWxBases::MiPanel {
  public:
    explicit HojaAsistenteTitular(miWxBases::MiFrame& parent);

    miWxBases::MiFrame* parent;
    wxImage imagenCabeceraArch;
    wxSize imagenCabeceraSize;
    wxStaticBitmap* imagenCabecera = nullptr;
    wxStaticLine* ln = nullptr;

    void _init_ctrls(miWxBases::MiFrame& parent);
    // The banner is never scaled, cropped or replaced.
    void RedimensionarImagenCabecera() {}
    void OnSizeWindow(wxSizeEvent& event);
};

}  // namespace norv::paneles
