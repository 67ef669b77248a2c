// The toolkit's progress dialog with one value more for its user.
#pragma once

#include <wx/progdlg.h>

#include <optional>

namespace norv::miWx {

// Redefinimos ProgressDialog
class BaseVentanaAvance : public wxProgressDialog {
  public:
    BaseVentanaAvance(const wxString& title, const wxString& message, int maximum = 100,
                      wxWindow* parent = nullptr, int style = wxPD_APP_MODAL | wxPD_AUTO_HIDE)
        : wxProgressDialog(title, message, maximum, parent, style) {}

    // Set by the user of the dialog; the dialog never reads it.
    std::optional<double> incremento;
};

}  // namespace norv::miWx
