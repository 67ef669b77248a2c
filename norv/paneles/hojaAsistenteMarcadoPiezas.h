// Element check list: the body of the element selection window. For the owner's element
// kind it lists the current set's envelope elements; a free element gets a check box that
// starts ticked (unticked where the window's desmarcadosAntes names it), one the set already
// insulates is listed without one. The boxes are drawn by the list
// (ListaInforme::SetItemCasilla), not windows: a large building has tens of thousands.
#pragma once

#include <wx/gbsizer.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "norv/miWx/baseAsistente.h"
#include "norv/paneles/pasoArticulo.h"
#include "plataforma/miWxBases/controles.h"
#include "plataforma/miWxBases/listaInforme.h"

namespace norv::paneles {

class HojaAsistenteMarcadoPiezas : public miWxBases::MiPanel {
  public:
    // `parent` must be an element selection window (it carries tipoAMostrar), and
    // vg().conjunto the set being edited; otherwise std::logic_error.
    explicit HojaAsistenteMarcadoPiezas(miWx::BaseAsistente& parent);

    miWx::BaseAsistente* parent;
    // The chosen elements, in list order.
    ListaElementos listadoUtilizadoEnMedida;
    // The kind's elements, taken once at construction.
    ListaElementos listadoElementos;
    // Ids of the ticked elements, in tick order.
    std::vector<std::int64_t> listadoID;
    // Never filled; the owner reads its length.
    std::vector<std::int64_t> IDUtilizados;
    wxGridBagSizer* gridBagSizerPpal = nullptr;
    miWxBases::MiStaticText* tituloDescripcionText = nullptr;
    miWxBases::ListaInforme* list_ctrl = nullptr;
    miWxBases::MiStaticText* textoInformativo = nullptr;
    // Shown under the note while the list offers no element to tick (the kind has none, or
    // the set holds them all), so the user knows before pressing Next.
    miWxBases::MiStaticText* textoSinElementos = nullptr;

    void _init_ctrls(miWx::BaseAsistente& parent);
    // Empties and refills the list: every free element ticked and chosen.
    void onCargarListado();
    // Adds every free element to vg().listadoElementos of the kind, then refills.
    void cargarDatos();
    // A box of the list ticked or unticked (the list's wxEVT_CHECKBOX: GetExtraLong the row,
    // GetInt ticked): the chosen elements follow.
    void OnCheckBox(wxCommandEvent& event);
    const std::string& tipoAMostrar() const { return tipo_; }
    // The list's row of the element of that id; -1 when the list lacks it.
    long filaDeElemento(std::int64_t id) const;
    // Ids of the elements offered with a box that is not ticked.
    std::unordered_set<std::int64_t> desmarcados() const;

  private:
    std::string tipo_;
    std::unordered_set<std::int64_t> desmarcadosAntes_;
    // Rows with a box, as the list was last filled.
    std::size_t casillas_ = 0;
    // The element of each row, as the list was last filled.
    ListaElementos filas_;
    std::unordered_map<std::int64_t, long> filaDe_;
    // The ids in listadoID, looked up by value.
    std::unordered_set<std::int64_t> marcados_;
};

}  // namespace norv::paneles
