#include "norv/miWx/basePulsadorImagen.h"

#include <wx/dcclient.h>

namespace norv::miWx {

BasePulsadorImagen::BasePulsadorImagen(wxWindow* parent, const OpcionesPulsador& o)
    : wxControl(parent, o.id, o.pos, o.size, o.style | wxBORDER_NONE),
      bitmap(o.bitmap),
      bitmapOver(o.bitmapOver),
      buttonId(o.buttonId),
      stringId(o.stringId),
      etiqueta_(o.bitmap) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetInitialSize(o.size);
    Bind(wxEVT_PAINT, &BasePulsadorImagen::_DoPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &BasePulsadorImagen::onErase, this);
    Bind(wxEVT_ENTER_WINDOW, &BasePulsadorImagen::OnEnterFocusButton, this);
    Bind(wxEVT_LEAVE_WINDOW, &BasePulsadorImagen::OnLeaveFocusButton, this);
    Bind(wxEVT_SIZE, &BasePulsadorImagen::OnSize, this);
    // A click: pressed and released over the button.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { pulsado_ = true; });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        const bool dentro = pulsado_ && GetClientRect().Contains(e.GetPosition());
        pulsado_ = false;
        if (!dentro || !IsEnabled()) return;
        wxCommandEvent ev(wxEVT_BUTTON, GetId());
        ev.SetEventObject(this);
        ProcessWindowEvent(ev);
    });
}

wxSize BasePulsadorImagen::DoGetBestClientSize() const {
    return etiqueta_.IsOk() ? etiqueta_.GetSize() : wxSize(16, 16);
}

void BasePulsadorImagen::OnSize(wxSizeEvent& event) {
    event.Skip();
    Refresh();
}

// No refresh asked for: the next paint shows the new picture.
void BasePulsadorImagen::OnEnterFocusButton(wxMouseEvent&) {
    SetBitmapLabel(bitmapOver);
}
void BasePulsadorImagen::OnLeaveFocusButton(wxMouseEvent&) {
    pulsado_ = false;
    SetBitmapLabel(bitmap);
}

void BasePulsadorImagen::onErase(wxEraseEvent&) {}

void BasePulsadorImagen::_DoPaint(wxPaintEvent& evt) {
    wxPaintDC dc(this);
    if (GetParent()) {
        // Under the picture's transparent parts, the parent's colour.
        dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        dc.Clear();
    }
    const wxBitmap& b = GetBitmap();
    if (b.IsOk()) dc.DrawBitmap(b, 0, 0, true);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetBackground(*wxTRANSPARENT_BRUSH);
    evt.Skip();
}

}  // namespace norv::miWx
