// Base of every window of the plug-in: a header, a body and a button bar,
// built from panel factories with the window as their parent. Windows hand
// modality along their owner chain (parent).
#pragma once

#include <wx/sizer.h>
#include <wx/weakref.h>

#include <concepts>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "plataforma/miWxBases/miFrame.h"

namespace norv::miWx {

class BaseAsistente;

// A panel class: makes a panel that is a child of the window it is given.
using FabricaPanel = std::function<wxWindow*(BaseAsistente& parent)>;
// A body class: also gets the specific part's class when the window has one.
using FabricaCuerpo =
    std::function<wxWindow*(BaseAsistente& parent, const FabricaPanel* panelParteEspecifica)>;

template <class T>
FabricaPanel panel() {
    return [](BaseAsistente& p) -> wxWindow* { return new T(p); };
}

// A body class T: built with the window alone when no specific part is
// given, with the window and the specific part's class otherwise.
template <class T>
FabricaCuerpo cuerpo() {
    return [](BaseAsistente& p, const FabricaPanel* especifico) -> wxWindow* {
        if (!especifico) return new T(p);
        if constexpr (std::constructible_from<T, BaseAsistente&, const FabricaPanel&>)
            return new T(p, *especifico);
        else
            throw std::invalid_argument(
                "el cuerpo de la ventana no admite una parte específica (panelParteEspecifica)");
    };
}

struct OpcionesAsistente {
    FabricaPanel PanelCabecera;  // none: HojaAsistenteTitular
    FabricaCuerpo PanelCuerpo;   // every window gives one
    FabricaPanel PanelBotones;   // none: HojaAsistenteMandos
    std::optional<FabricaPanel> panelParteEspecifica;
    wxString title;
    wxSize size{920, 700};
    // Margin around the body; none: the body is added without wxALL.
    std::optional<int> borderPanelCuerpo;
};

// A window that carries the single-button bar offers this handler.
class ConCrearConjunto {
  public:
    virtual ~ConCrearConjunto() = default;
    virtual void OnButtonCrearConjunto(wxEvent& event) = 0;
};

class BaseAsistente : public miWxBases::MiFrame {
  public:
    std::optional<int> borderPanelCuerpo;
    wxString title;
    miWxBases::MiFrame* parent = nullptr;
    wxWindow* panelCabecera = nullptr;
    wxWindow* panelBotones = nullptr;
    wxWindow* panelCuerpo = nullptr;
    wxBoxSizer* vbox = nullptr;
    wxBoxSizer* hbox1 = nullptr;
    wxBoxSizer* hbox2 = nullptr;
    wxBoxSizer* hbox3 = nullptr;

    // Default handlers: each closes the window. The event is not read.
    virtual void OnCloseWindow(wxEvent& event);
    virtual void OnButtonSiguiente(wxEvent& event);
    virtual void OnButtonAnterior(wxEvent& event);

    // Gives up modality, destroys the window, makes the owner modal again.
    // A failure (no owner, ...) is logged; the window is destroyed anyway.
    virtual void funcionCerrarPantalla();

    void _init_ctrls(miWxBases::MiFrame* parent, const FabricaCuerpo& PanelCuerpo,
                     const FabricaPanel& PanelCabecera, const FabricaPanel& PanelBotones,
                     const FabricaPanel* panelParteEspecifica = nullptr);

    // Second construction step, run by crearAsistente once the derived
    // window has stored its data: the panels, then the close binding.
    void construirPaneles(const FabricaPanel& cabeceraPorDefecto,
                          const FabricaPanel& botonesPorDefecto);

    // Shown in front with the keyboard; the windows of the road that led to it (its owners up
    // to the first that is no wizard window) leave the screen, so that no click reaches a
    // window the user has gone past. Each comes back as it takes the modal state again.
    // The keyboard is on the control the user had last in it, else on its first control that
    // takes input, never on its banner: a frame shown the first time gives it to its first
    // panel, and one the modal state disabled has lost it.
    void ponerDelante() override;

  protected:
    // Frame made, centred at its size, not shown; no panel yet. It floats on its owner: a
    // window manager keeps it above the owner, whichever of the two is raised.
    BaseAsistente(miWxBases::MiFrame* parent, OpcionesAsistente opciones);

    // The control a window gives the keyboard to while the user has had none in it; none: its
    // first field.
    virtual wxWindow* mandoInicial() { return nullptr; }

  private:
    void darTeclado();
    OpcionesAsistente opciones_;
    wxWeakRef<wxWindow> ultimoMando_;
};

}  // namespace norv::miWx
