// Read-only label of a decimal number in Spanish notation with an optional
// unit, in the ten text looks of the windows.
#pragma once

#include <wx/stattext.h>

#include <optional>
#include <string>
#include <string_view>

#include "plataforma/miWxBases/formatoTexto.h"

namespace norv::miWx {

class BaseEtiquetaDecimal : public miWxBases::ConFormatosTexto<wxStaticText> {
  public:
    BaseEtiquetaDecimal(wxWindow* parent, wxWindowID id = wxID_ANY,
                        const wxString& label = wxString(), const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0,
                        const wxString& name = wxStaticTextNameStr);

    // Rewrites the plain number of the label ("." decimal point, optional
    // sign and exponent, blanks around; read whatever the user's locale)
    // with Spanish separators and `numeroDecimales` decimals. Throws std::invalid_argument (label
    // kept) when the label is no plain finite number or the count is negative.
    void formateaNumero(int numeroDecimales = 1);
    // Appends one blank and the unit.
    void setUnidades(const wxString& unidad = wxString());
};

}  // namespace norv::miWx
