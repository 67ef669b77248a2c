// Frame and panel bases of every window. MakeModal is one global state: the
// frame made modal is the only top-level window that takes input.
#pragma once

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <string>

namespace miWxBases {

class MiFrame : public wxFrame {
  public:
    MiFrame(wxWindow* parent, const wxString& title = wxString(),
            const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    ~MiFrame() override;

    // true: every other top-level window is disabled (the previous modal
    // window included, since the state is not stacked); false: the windows
    // disabled by the last MakeModal(true) take input again.
    void MakeModal(bool modal = true);
    // The frame that takes input again after another's turn is the one to show what changed.
    // Called by MakeModal(true), once the frame holds the state.
    virtual void alTomarModal() {}
    // The frame that takes the state comes to the front with the keyboard, whatever window
    // the user clicked last. Called by MakeModal(true) before alTomarModal.
    virtual void ponerDelante();
    // Removal after the running handler returns; a second request does nothing.
    bool Destroy() override;
    bool destruccionPedida() const { return destruccionPedida_; }

    // The most derived class name, without namespaces (banner choice, owner walks).
    std::string nombreClase() const;

  private:
    // A click on a window that takes no input while another holds the modal state: the
    // keyboard goes back to that one.
    void alActivarse(wxActivateEvent& e);
    bool destruccionPedida_ = false;
};

// The frame holding the modal state, or nullptr.
MiFrame* ventanaModal();

// The window a box stands over, the one that asked: the frame holding the modal state while it
// is on screen (the only one that takes input), else the application's top window; nullptr
// without either.
wxWindow* ventanaQuePregunta();

class MiPanel : public wxPanel {
  public:
    explicit MiPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}
    // A panel is never modal: nothing to hand over.
    void MakeModal(bool) {}
};

class MiScrolledPanel : public wxScrolledWindow {
  public:
    explicit MiScrolledPanel(wxWindow* parent)
        : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxVSCROLL | wxHSCROLL) {
        SetScrollRate(10, 10);
    }
};

// Class name of a C++ object's dynamic type, namespaces removed.
std::string nombreClaseDinamica(const std::type_info& tipo);

}  // namespace miWxBases
