// Picture button: a borderless control that paints its picture at (0, 0)
// (mask honoured, never scaled), shows the hover picture while the pointer
// is over it, and sends the toolkit's button event on a click.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <optional>

namespace norv::miWx {

struct OpcionesPulsador {
    wxWindowID id = wxID_ANY;
    wxBitmap bitmap;
    wxBitmap bitmapOver;
    wxPoint pos = wxDefaultPosition;
    wxSize size = wxDefaultSize;
    long style = 0;
    // The caller's own values, kept for the caller.
    std::optional<long> buttonId;
    std::optional<wxString> stringId;
};

class BasePulsadorImagen : public wxControl {
  public:
    BasePulsadorImagen(wxWindow* parent, const OpcionesPulsador& o);
    BasePulsadorImagen(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                       const wxBitmap& bitmapOver, const wxPoint& pos, const wxSize& size)
        : BasePulsadorImagen(parent, OpcionesPulsador{id, bitmap, bitmapOver, pos, size, 0,
                                                      std::nullopt, std::nullopt}) {}

    wxBitmap bitmap;
    wxBitmap bitmapOver;
    std::optional<long> buttonId;
    std::optional<wxString> stringId;

    // The picture shown now.
    const wxBitmap& GetBitmap() const { return etiqueta_; }
    void SetBitmapLabel(const wxBitmap& b) {
        etiqueta_ = b;
        Refresh();
    }
    bool AcceptsFocus() const override { return false; }

    void OnSize(wxSizeEvent& event);
    void OnEnterFocusButton(wxMouseEvent& event);
    void OnLeaveFocusButton(wxMouseEvent& event);
    void onErase(wxEraseEvent& event);
    void _DoPaint(wxPaintEvent& evt);

  protected:
    wxSize DoGetBestClientSize() const override;

  private:
    wxBitmap etiqueta_;
    bool pulsado_ = false;
};

}  // namespace norv::miWx
