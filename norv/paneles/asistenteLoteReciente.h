// New-set window: the user ticks the element kinds a measure set will
// insulate. The body does the work; next, back and the close box go to it,
// the bar's back button closes the window without it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>

#include "norv/miWx/baseAsistente.h"
#include "norv/paneles/hojaAsistenteMandosPrevioProximo.h"
#include "norv/paneles/panelesExternos.h"

namespace norv::paneles {

class AsistenteLoteReciente : public miWx::BaseAsistente {
  public:
    AsistenteLoteReciente(
        miWxBases::MiFrame* parent, const wxString& title = wxString(),
        miWx::FabricaCuerpo PanelCuerpo = cuerpoPanelNuevoConjuntoMM(),
        miWx::FabricaPanel PanelBotones = miWx::panel<HojaAsistenteMandosPrevioProximo>(),
        std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto = {});

    // Built and set to 600 × 714 again; not shown.
    static AsistenteLoteReciente* crear(
        miWxBases::MiFrame* parent, std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto = {},
        const wxString& title = wxString(),
        miWx::FabricaCuerpo PanelCuerpo = cuerpoPanelNuevoConjuntoMM());

    std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto;
    // Opened by the results window's "+" in its place: left, the window gives the results of
    // the set back over its owner (the set list) instead of the owner alone.
    bool volverAResultados = false;
    // By element kind, the elements the user left unticked in the element window on going on
    // from it in this run: Back from the steps after it comes here, and the kind's window
    // opened again offers them unticked.
    std::map<std::string, std::unordered_set<std::int64_t>> elementosDesmarcados;

    void OnCloseWindow(wxEvent& event) override;
    void OnButtonAtras(wxEvent* event = nullptr);
    void OnButtonSiguiente(wxEvent& event) override;
    // The base's closing step, or with volverAResultados the results window opened again.
    void funcionCerrarPantalla() override;

    // The body as the kinds panel; nullptr for any other body.
    PanelNuevoConjuntoMM* cuerpoNuevoConjunto() const;
};

}  // namespace norv::paneles
