// Set-list window: the root window of the plug-in, over the host's main
// window. Its body lists the measure sets; it opens the new-set window for a
// set and exports the working project when the user leaves the plug-in.
#pragma once

#include <memory>
#include <string>

#include "norv/miWx/baseAsistente.h"
#include "norv/paneles/panelesExternos.h"

namespace norvModels {
class ConjuntoMedidaMejora;
}

namespace norv::paneles {

class AsistenteIndiceLotes : public miWx::BaseAsistente, public miWx::ConCrearConjunto {
  public:
    AsistenteIndiceLotes(miWxBases::MiFrame* parent, const wxString& title = wxString(),
                         miWx::FabricaCuerpo PanelCuerpo = cuerpoPanelPrincipal());

    // Built, its bar's button hidden and disabled, resized to 750 × 600 where
    // the centred 920 × 700 frame was; not shown.
    static AsistenteIndiceLotes* crear(miWxBases::MiFrame* parent,
                                       const wxString& title = wxString(),
                                       miWx::FabricaCuerpo PanelCuerpo = cuerpoPanelPrincipal());

    std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto;
    // The new set of the run begun here: once the run has ended, back at the list, left without
    // a measure it goes from everywhere. A set the list already had (read back, a group of the
    // host's own, one an earlier run made) is the user's, emptied by the bin or not.
    std::string conjuntoDelRecorrido;

    // Asks before leaving; on Yes the window goes, its owner is modal again
    // and the working project is exported (a failure is shown, not lost).
    void OnCloseWindow(wxEvent& event) override;
    void OnButtonCrearConjunto(wxEvent& event) override;
    // The new-set window for the set the set-name window has just made.
    void cargarWizardNuevoConjunto(std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto = {});

  protected:
    // Every road back to the list ends here: the run's new set goes if it has no measure, and
    // the list shows the sets as they are now.
    void alTomarModal() override;
};

// Installs the hand-overs of the outside panels that lead into the
// measure-set windows (set names, the set-name window).
void instalarTraspasosConjuntos();

// The plug-in's entry: the set-list window over the host's main window,
// shown and modal.
AsistenteIndiceLotes* abrirComplemento(miWxBases::MiFrame& ventanaHost);

}  // namespace norv::paneles
