// Text, entry, check box and radio button bases of the windows.
#pragma once

#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>

#include "plataforma/miWxBases/formatoTexto.h"

namespace miWxBases {

struct OpcionesTexto {
    wxWindowID id = wxID_ANY;
    wxString label;
    wxString name = wxStaticTextNameStr;
    wxPoint pos = wxDefaultPosition;
    wxSize size = wxDefaultSize;
    long style = 0;
};

class MiStaticText : public ConFormatosTexto<wxStaticText> {
  public:
    MiStaticText(wxWindow* parent, wxWindowID id, const wxString& label)
        : ConFormatosTexto(parent, id, label) {}
    MiStaticText(wxWindow* parent, const OpcionesTexto& o)
        : ConFormatosTexto(parent, o.id, o.label, o.pos, o.size, o.style, o.name) {}
};

struct OpcionesEntrada {
    wxWindowID id = wxID_ANY;
    wxSize size = wxDefaultSize;
    wxString value;
    long style = 0;
    // The entry's error text: shown as its tool tip while the content is not
    // acceptable. No text: the entry checks nothing.
    std::optional<wxString> mensajeError;
};

class MiTextCtrl : public wxTextCtrl {
  public:
    MiTextCtrl(wxWindow* parent, const OpcionesEntrada& o = {});
    // True while the content is acceptable (always, for a plain entry).
    virtual bool esCorrecto() const { return true; }
    void SetFormatoTextoTitulo() { aplicarFormato(*this, FormatoTexto::Titulo); }
    const std::optional<wxString>& mensajeErrorEntrada() const { return mensajeError_; }

  protected:
    // Shows or clears the error look from esCorrecto().
    void revisar();

  private:
    std::optional<wxString> mensajeError_;
};

class MiCheckBox : public wxCheckBox {
  public:
    explicit MiCheckBox(wxWindow* parent, const wxString& name = wxCheckBoxNameStr)
        : wxCheckBox(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                     wxDefaultValidator, name) {}
};

// A radio button of ours: a press reaches EVT_LEFT_DOWN handlers before
// anything changes, and the tick changes only through SetValue (no event).
// SetValue(true) unticks the other buttons of its RB_GROUP group; a button
// with RB_SINGLE belongs to no group.
class MiRadioButton : public wxControl {
  public:
    MiRadioButton(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& label = wxString(),
                  const wxString& name = "radioButton", const wxSize& size = wxDefaultSize,
                  long style = 0);
    bool GetValue() const { return marcado_; }
    void SetValue(bool v);
    // The toolkit class name the windows test for.
    wxString GetClassName() const { return "wxRadioButton"; }

  protected:
    wxSize DoGetBestClientSize() const override;

  private:
    void OnPaint(wxPaintEvent&);
    std::vector<MiRadioButton*> grupo();
    bool marcado_ = false;
};

}  // namespace miWxBases
