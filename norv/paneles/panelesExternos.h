// The outside panels the wizard windows use: their interfaces and the
// factories the outside implementation registers at start-up, plus the
// hand-overs from those panels to the wizard's own windows. This folder
// never includes the implementation.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "norv/miWx/baseAsistente.h"
#include "plataforma/miWxBases/controles.h"

namespace norvModels {
class ConjuntoMedidaMejora;
}

namespace norv::paneles {

// Body of the set-list window: the measure sets of the project and a button
// for a new one.
class PanelPrincipal : public miWxBases::MiPanel {
  public:
    using MiPanel::MiPanel;
    virtual void OnButtonCrearConjunto(wxEvent& evt) = 0;
    virtual void OnCargarListadoConjuntosMM() = 0;
};

// Body of the new-set window: one check box per element kind.
class PanelNuevoConjuntoMM : public miWxBases::MiPanel {
  public:
    using MiPanel::MiPanel;
    miWxBases::MiCheckBox* fachadaCheck = nullptr;
    miWxBases::MiCheckBox* cubiertaCheck = nullptr;
    miWxBases::MiCheckBox* sueloCheck = nullptr;
    miWxBases::MiCheckBox* bajoForjadoCheck = nullptr;
    miWxBases::MiCheckBox* falsoTechosCheck = nullptr;
    miWxBases::MiCheckBox* particionVerticalCheck = nullptr;
    virtual void OnButtonSiguiente(wxEvent& evt) = 0;
    // Closes the window; the event may be absent.
    virtual void OnButtonAtras(wxEvent* evt = nullptr) = 0;
};

// What the information panel shows of a solution type.
struct DatosTipoSolucion {
    std::string nombre;
    std::string imagen;  // file name in the solution-type pictures folder
    std::vector<std::string> soluciones;
};

// Information panel of the solution-type step.
class HojaAsistenteClaseRemedioInformacion : public miWxBases::MiPanel {
  public:
    using MiPanel::MiPanel;
    // None: the panel asks the user to choose a type.
    std::optional<DatosTipoSolucion> tipoSolucion;
    virtual void actualizarPanel() = 0;
};

struct FabricasPanelesExternos {
    std::function<PanelPrincipal*(miWx::BaseAsistente& parent)> panelPrincipal;
    std::function<PanelNuevoConjuntoMM*(miWx::BaseAsistente& parent)> panelNuevoConjuntoMM;
    std::function<HojaAsistenteClaseRemedioInformacion*(wxWindow& parent)> informacionClaseRemedio;
};

void registrarPanelesExternos(FabricasPanelesExternos f);
// Throws std::logic_error when no implementation has been registered.
const FabricasPanelesExternos& panelesExternos();

// Panel classes for BaseAsistente.
miWx::FabricaCuerpo cuerpoPanelPrincipal();
miWx::FabricaCuerpo cuerpoPanelNuevoConjuntoMM();

// One row of the set list: the set's name and the CO2 class letters of its
// base case and of the improved building, both empty while it is not rated, and the set itself
// (two sets may show one name: a group of the host's and a whole-building group listed by its
// file's name before the dot).
struct ResumenConjunto {
    std::string nombre;
    std::string notaAntes, notaDespues;
    std::weak_ptr<norvModels::ConjuntoMedidaMejora> conjunto = {};
};

// What the outside panels hand over to the wizard's windows (installed by
// the wizard). An unset hand-over does nothing.
struct TraspasosPanelesExternos {
    // The measure sets of the auxiliary project, in order.
    std::function<std::vector<ResumenConjunto>()> resumenConjuntos;
    // Opens the results window of the row's set, owned by the set-list window.
    std::function<void(miWx::BaseAsistente& ventanaLista, const ResumenConjunto& fila)>
        abrirConjunto;
    // Deletes the row's set from the project and from the host.
    std::function<void(const ResumenConjunto& fila)> eliminarConjunto;
    // Writes the report of the row's set and opens it: (ok, (text, caption)).
    std::function<std::pair<bool, std::pair<std::string, std::string>>(const ResumenConjunto& fila)>
        informeConjunto;
    // Opens the set-name window owned by the set-list window.
    std::function<void(miWx::BaseAsistente& ventanaLista)> abrirNombreConjunto;
    // Opens the element selection of the kind `tipoAMostrar` from the new-set window.
    std::function<void(miWx::BaseAsistente& ventanaNuevo, const std::string& tipoAMostrar)>
        abrirMarcadoPiezas;
};
TraspasosPanelesExternos& traspasos();

}  // namespace norv::paneles
