// Body of the product window: the product list above the product sheet
// (2 : 3 of the height). Next validates the choice, re-creates the set with
// the step's insulation measure and goes on to the next product window or,
// after the last one, exports the set and opens the results window.
#pragma once

#include <wx/sizer.h>

#include <memory>
#include <optional>

#include "norv/paneles/asistenteArticulo.h"
#include "plataforma/miWxBases/miFrame.h"

namespace norvModels {
class Caracteristicas;
}

namespace norv::paneles {

class HojaAsistenteArticulo;

// What the step loads of a measure being edited.
struct MedidaAEditar {
    std::shared_ptr<norvModels::Solucion> solucion;
    double nuevoEspesor = 0;  // m
    // The measure's own size, when it has one.
    std::shared_ptr<norvModels::Caracteristicas> caracteristica;
};

class HojaAsistenteArticuloComun : public miWxBases::MiPanel {
  public:
    HojaAsistenteArticuloComun(AsistenteArticulo& parent, FabricaDetalle panelParteEspecifica);

    AsistenteArticulo* parent;
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto;
    FabricaDetalle panelParteEspecifica;
    std::shared_ptr<ListadoSolucion> listadoSolucion;
    HojaAsistenteArticuloDetalle* panelEspecifico = nullptr;
    HojaAsistenteArticulo* panelComun = nullptr;
    wxBoxSizer* boxSizer1 = nullptr;

    void _init_sizers();
    void OnButtonSiguiente(wxEvent& event);
    // Chooses the measure's product and thickness; nothing for none.
    void cargarDatos(const std::optional<MedidaAEditar>& medida);

  private:
    // Re-creates the set with the measure and exports it when `exportar`;
    // false, with everything as it was and the failure shown, when a step fails.
    bool crearMedida(const std::shared_ptr<norvModels::Caracteristicas>& caracteristica,
                     bool exportar);
};

}  // namespace norv::paneles
