// Results window: the last window of a measure set's road. It shows the
// set's rating, savings and measures (body HojaBalance); Back returns to the
// window that opened it (over an edit whose measure the bin took, to the
// edit's owner), Next and the close box return to the set list.
#pragma once

#include "norv/miWx/baseAsistente.h"

namespace norv::paneles {

// The default body: HojaBalance.
miWx::FabricaCuerpo cuerpoBalance();

class AsistenteBalances : public miWx::BaseAsistente {
  public:
    // Built by crearAsistente (or crear), hidden.
    AsistenteBalances(miWxBases::MiFrame* parent, const wxString& title = wxString(),
                      miWx::FabricaCuerpo PanelCuerpo = cuerpoBalance(),
                      miWx::FabricaPanel PanelBotones = {});

    // 850 × 714 with the back button shown; not shown itself.
    static AsistenteBalances* crear(miWxBases::MiFrame* parent, const wxString& title = wxString(),
                                    miWx::FabricaCuerpo PanelCuerpo = cuerpoBalance());

    // Next and the close box (no question): every window up to the set list
    // goes, the set list reloads and is modal.
    void OnButtonSiguiente(wxEvent& event) override;
    void OnCloseWindow(wxEvent& event) override;
    // The window that opened the results takes input again; an edit whose measure the bin took
    // goes too, and its owner takes it, as from the set's own results.
    void OnButtonAnterior(wxEvent& event) override;
};

// The results window of vg().conjunto owned by `propietaria` (the product
// window, or the set list for a set opened again), shown, modal and raised. A
// set whose results cannot be read gets a notice naming what is missing, and
// the owner stays modal.
void abrirBalances(miWxBases::MiFrame& propietaria, const wxString& title);

}  // namespace norv::paneles
