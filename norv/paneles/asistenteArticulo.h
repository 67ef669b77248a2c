// Product window: the wizard step in which the user picks, for one solution
// type, the product and the thickness that will insulate the elements
// chosen before. The body does the step's work; the window keeps what the
// step is given (lists are shared, never copied) and decides how it is left.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "norv/miWx/baseAsistente.h"
#include "norv/paneles/asistenteArticuloModelo.h"
#include "norv/paneles/pasoArticulo.h"

namespace norvModels {
class Caracteristicas;
class ConjuntoMedidaMejora;
class Solucion;
class TipoSolucion;
}  // namespace norvModels
namespace modelo {
class Model;
}

namespace norv::paneles {

class HojaAsistenteArticuloComun;
class HojaAsistenteArticuloDetalle;

// The lists the product step shares with the windows that open it (pasoArticulo.h).
using ListadoSolucion = ListaSoluciones;
using ListadoElementos = ListaElementos;
using ListadoTiposSolucion = ListaTiposSolucion;

// The class of the body's specific part: makes the product sheet in the body.
using FabricaDetalle = std::function<HojaAsistenteArticuloDetalle*(HojaAsistenteArticuloComun&)>;
FabricaDetalle detalleArticulo();
// The default body: HojaAsistenteArticuloComun with the window's specific part.
miWx::FabricaCuerpo cuerpoArticulo();

class AsistenteArticulo : public miWx::BaseAsistente {
  public:
    // An absent list starts empty. Built by crearAsistente (or crear), hidden.
    AsistenteArticulo(miWxBases::MiFrame* parent, const wxString& title = wxString(),
                      miWx::FabricaCuerpo PanelCuerpo = cuerpoArticulo(),
                      miWx::FabricaPanel PanelBotones = {},
                      FabricaDetalle panelParteEspecifica = detalleArticulo(),
                      std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto = {},
                      std::shared_ptr<ListadoSolucion> listadoSolucion = {},
                      std::shared_ptr<ListadoElementos> listadoUtilizadoEnMedida = {},
                      std::shared_ptr<ListadoTiposSolucion> elementosSeleccionados = {});

    // The window as its callers open it: 850 × 714, default body and bar, hidden.
    static AsistenteArticulo* crear(
        miWxBases::MiFrame* parent, std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto,
        std::shared_ptr<ListadoSolucion> listadoSolucion,
        std::shared_ptr<ListadoElementos> listadoUtilizadoEnMedida,
        std::shared_ptr<ListadoTiposSolucion> elementosSeleccionados = {});

    std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto;
    std::shared_ptr<ListadoSolucion> listadoSolucion;
    std::shared_ptr<ListadoElementos> listadoUtilizadoEnMedida;
    std::shared_ptr<ListadoTiposSolucion> elementosSeleccionados;
    FabricaDetalle panelParteEspecifica;
    // Set when the window edits a measure taken out of the set: left without
    // Next (Back, a confirmed close) it gives the measure back to the set.
    std::function<void()> reponerMedidaEditada;
    // Set with it: once Next has made the measure anew, frees the one taken out.
    std::function<void()> descartarMedidaEditada;
    // Set with them: puts the measure Next makes in the set in the place of the one taken out.
    std::function<void()> colocarMedidaEditada;
    // Opened by the results window in its place (an edit): Back gives the results of the set
    // back over the owner (the set list).
    bool volverAResultados = false;
    // The window edits a measure of the set (the results window's edit).
    bool editaMedida = false;
    // The edited measure's costs, which the measure Next makes keeps.
    std::optional<CostesMedida> costesMedidaEditada;

    // What the window's last Next left in the set, while the run can come back to the window
    // (Back from the results): the next Next puts its choice in its place, the same choice
    // again leaves it as it is, and Back over the window takes it out of the set.
    struct MedidaDelPaso {
        std::shared_ptr<norvModels::Solucion> solucion;
        std::shared_ptr<norvModels::Caracteristicas> caracteristica;
        RetirarMedida retirar;
    };
    std::optional<MedidaDelPaso> medidaDelPaso;
    // The results' bin took out of the set the measure of that choice. When it is the one this
    // edit's Next made, the edit is over: nothing of it is left to go back to.
    void medidaEliminada(const norvModels::Solucion* solucion,
                         const norvModels::Caracteristicas* caracteristica);
    // Set by medidaEliminada: Back from the results passes over this window.
    bool edicionSinMedida = false;
    // The solution type the window that opened this one took off the run's shared list for it:
    // Back puts it on the list again, so that the opener's Next comes to this step again.
    std::shared_ptr<norvModels::TipoSolucion> tipoCedido;

    // The body, or nullptr for another body class.
    HojaAsistenteArticuloComun* cuerpo() const;

    void OnButtonSiguiente(wxEvent& event) override;
    // Back: the measure the window's Next left in the set goes (not an edited one: the edit
    // stands), the window goes and its owner is modal again.
    void OnButtonAnterior(wxEvent& event) override;
    // Returns to the set-list window; asks first where the window's choice is not in the set
    // yet, so that closing loses it. A measure in the set stays.
    void OnCloseWindow(wxEvent& event) override;

  protected:
    // The chosen size's box: the row of a measure being edited may have been scrolled into view.
    wxWindow* mandoInicial() override;

  private:
    // The measure of medidaDelPaso out of the current set, which is rated again; false, with
    // the set as it was and the reason shown, when a step fails.
    bool retirarMedidaDelPaso();
};

// The set-list window above a wizard window and the windows from it up to the list, itself
// first; no list when none is above.
struct CaminoIndiceLotes {
    miWx::BaseAsistente* lista = nullptr;
    std::vector<miWx::BaseAsistente*> entre;
};
CaminoIndiceLotes caminoIndiceLotes(miWx::BaseAsistente& desde);

// Leaves a wizard window for the set-list window above it, however deep:
// the window and every window between are destroyed, the set list is
// reloaded and made modal. Without a set-list window above, only this
// window goes and its owner is modal again.
void volverAIndiceLotes(miWx::BaseAsistente& desde);

// The results window with that title, opened owned by the product window
// (shown, modal and raised) once the set is exported: abrirBalances unless
// another opener is installed (tests).
using AbrirResultados = std::function<void(AsistenteArticulo& propietaria, const wxString& title)>;
void fijarAbrirResultados(AbrirResultados a);
const AbrirResultados& abrirResultados();

}  // namespace norv::paneles
