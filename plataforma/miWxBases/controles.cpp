#include "plataforma/miWxBases/controles.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

namespace miWxBases {

MiTextCtrl::MiTextCtrl(wxWindow* parent, const OpcionesEntrada& o)
    : wxTextCtrl(parent, o.id, o.value, wxDefaultPosition, o.size, o.style),
      mensajeError_(o.mensajeError) {
    if (mensajeError_)
        Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
            revisar();
            e.Skip();
        });
}

void MiTextCtrl::revisar() {
    if (!mensajeError_) return;
    if (esCorrecto()) {
        SetBackgroundColour(wxNullColour);
        UnsetToolTip();
    } else {
        SetBackgroundColour(wxColour(255, 225, 225));
        SetToolTip(*mensajeError_);
    }
    Refresh();
}

MiRadioButton::MiRadioButton(wxWindow* parent, wxWindowID id, const wxString& label,
                             const wxString& name, const wxSize& size, long style)
    : wxControl(parent, id, wxDefaultPosition, size, style | wxBORDER_NONE, wxDefaultValidator,
                name) {
    SetLabel(label);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetInitialSize(size);
    Bind(wxEVT_PAINT, &MiRadioButton::OnPaint, this);
}

std::vector<MiRadioButton*> MiRadioButton::grupo() {
    std::vector<MiRadioButton*> r;
    if (HasFlag(wxRB_SINGLE) || !GetParent()) return {this};
    // The group runs from the last RB_GROUP button at or before this one to
    // the next RB_GROUP button, among the parent's radio buttons.
    const auto& hijos = GetParent()->GetChildren();
    std::vector<MiRadioButton*> actual;
    bool dentro = false;
    for (wxWindow* w : hijos) {
        auto* rb = dynamic_cast<MiRadioButton*>(w);
        if (!rb || rb->HasFlag(wxRB_SINGLE)) continue;
        if (rb->HasFlag(wxRB_GROUP)) {
            if (dentro) break;
            actual.clear();
        }
        actual.push_back(rb);
        if (rb == this) dentro = true;
    }
    return actual;
}

void MiRadioButton::SetValue(bool v) {
    if (v)
        for (auto* otro : grupo())
            if (otro != this && otro->marcado_) {
                otro->marcado_ = false;
                otro->Refresh();
            }
    marcado_ = v;
    Refresh();
}

wxSize MiRadioButton::DoGetBestClientSize() const {
    int w = 0, h = 0;
    GetTextExtent(GetLabel().empty() ? wxString("X") : GetLabel(), &w, &h);
    int lado = wxMax(h, 14);
    return wxSize(lado + 4 + (GetLabel().empty() ? 0 : w), lado);
}

void MiRadioButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour()
                                         : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    const wxSize s = GetClientSize();
    int lado = wxMin(s.y, 14);
    wxRect r(0, (s.y - lado) / 2, lado, lado);
    int flags = marcado_ ? static_cast<int>(wxCONTROL_CHECKED) : 0;
    if (!IsEnabled()) flags |= wxCONTROL_DISABLED;
    wxRendererNative::Get().DrawRadioBitmap(this, dc, r, flags);
    if (!GetLabel().empty()) {
        dc.SetFont(GetFont());
        dc.SetTextForeground(GetForegroundColour());
        int w = 0, h = 0;
        dc.GetTextExtent(GetLabel(), &w, &h);
        dc.DrawText(GetLabel(), lado + 4, (s.y - h) / 2);
    }
}

}  // namespace miWxBases
