// Element selection window: the user ticks the elements of one kind that the new measure
// insulates. Next gathers the catalogue's solution types of the kind and opens the product
// window (exactly one type) or the solution-type window, owned by this window's owner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "norv/miWx/baseAsistente.h"
#include "norv/paneles/hojaAsistenteMandosPrevioProximo.h"
#include "norv/paneles/hojaAsistenteMarcadoPiezas.h"
#include "norv/paneles/pasoArticulo.h"

namespace norvModels {
class ElementoAsociado;
}

namespace norv::paneles {

using ListaElementosAsociados = std::vector<std::shared_ptr<norvModels::ElementoAsociado>>;

class AsistenteMarcadoPiezas : public miWx::BaseAsistente {
  public:
    AsistenteMarcadoPiezas(
        miWxBases::MiFrame* parent, std::string tipoAMostrar = {},
        const wxString& title = tituloPorDefecto(),
        miWx::FabricaCuerpo PanelCuerpo = miWx::cuerpo<HojaAsistenteMarcadoPiezas>(),
        miWx::FabricaPanel PanelBotones = miWx::panel<HojaAsistenteMandosPrevioProximo>(),
        std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto = {},
        ListaElementosAsociados elementosAsociados = {});

    // Built (600 × 714, the check list as body); not shown.
    static AsistenteMarcadoPiezas* crear(miWxBases::MiFrame* parent, std::string tipoAMostrar,
                                         std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto,
                                         ListaElementosAsociados elementosAsociados);
    // "Selección elementos", translated at first use.
    static const wxString& tituloPorDefecto();

    std::string tipoAMostrar;
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto;
    ListaElementosAsociados elementosAsociados;
    // The elements the body offers unticked: those the user left so on going on from this
    // kind's window earlier in the run (the owner's AsistenteLoteReciente::elementosDesmarcados).
    std::unordered_set<std::int64_t> desmarcadosAntes;

    void OnButtonSiguiente(wxEvent& event) override;
    void OnButtonAtras(wxEvent* event = nullptr);
    void OnCloseWindow(wxEvent& event) override;

    HojaAsistenteMarcadoPiezas* cuerpoMarcado() const;
    // The solution types of the associated element types, in their order (a type served by
    // two of them stands twice); those applied from outside dropped when `hayTerreno`.
    ListaTiposSolucion tiposSolucion(bool hayTerreno) const;
};

// The kind's check box in the new-set window's body, or nullptr for a key that is none of
// the six (exact text).
miWxBases::MiCheckBox* casillaDeTipo(wxWindow* cuerpoNuevoConjunto, const std::string& tipo);

}  // namespace norv::paneles
