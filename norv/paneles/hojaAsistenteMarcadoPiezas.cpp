/*
 * Fills a check list with the envelope elements of one kind and keeps the user's choice in step
 * with the boxes. The constructor reads the kind and the earlier unticked ids from the owner,
 * takes the elements from the current set and builds the controls, which fills the list if a
 * project is open. Each valid click then goes through OnCheckBox, which updates the ticked ids,
 * rebuilds the chosen elements and publishes them in vg().listadoElementos for the kind. Rows, ids
 * and boxes are tied together by filas_ and filaDe_, which hold good until the next refill.
 */
#include "norv/paneles/hojaAsistenteMarcadoPiezas.h"

#include <wx/font.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/manejadores.h"
#include "norv/paneles/asistenteMarcadoPiezas.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"

namespace norv::paneles {

using estadoComun::vg;
using lenguaExtension::_C;

namespace {

// Runs from the constructor's initialiser list, so a wrong kind of owner throws before any control
// is created.
const AsistenteMarcadoPiezas& duenno(miWx::BaseAsistente& p) {
    auto* v = dynamic_cast<AsistenteMarcadoPiezas*>(&p);
    if (!v) throw std::logic_error("la lista de elementos necesita una ventana con tipoAMostrar");
    return *v;
}

// The reference points into the object held by vg().conjunto, so it must not be kept after that
// set is replaced.
norvModels::ConjuntoMedidaMejora& conjuntoActual() {
    if (!vg().conjunto)
        throw std::logic_error("no hay un conjunto de medidas de mejora en edición");
    return *vg().conjunto;
}

wxFont fuenteLista(wxFontWeight peso) {
    return wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, peso, false,
                  wxString::FromUTF8(tablasPermanentes::tipoLetra.data(),
                                     tablasPermanentes::tipoLetra.size()));
}

// The elements the set insulates, read once for a whole list. The list and cargarDatos must
// leave out the same elements: the record or its name.
class Usados {
  public:
    // Raw pointers serve here only for comparing identity, and the object is meant for the length
    // of one pass. The name test is the wider one: if the set holds an element named "Muro 1",
    // another record with that same name also counts as used.
    explicit Usados(const norvModels::ConjuntoMedidaMejora& c) {
        for (const auto& e : c.elementosSeleccionadosAislamiento.elementos()) {
            registros_.insert(e.get());
            nombres_.insert(e->getText("nombre"));
        }
    }
    bool operator()(const modelo::Model& e) const {
        return registros_.contains(&e) || nombres_.contains(e.getText("nombre"));
    }

  private:
    std::set<const modelo::Model*> registros_;
    std::set<std::string> nombres_;
};

}  // namespace

HojaAsistenteMarcadoPiezas::HojaAsistenteMarcadoPiezas(miWx::BaseAsistente& p)
    : MiPanel(&p),
      parent(&p),
      tipo_(duenno(p).tipoAMostrar),
      desmarcadosAntes_(duenno(p).desmarcadosAntes) {
    Centre();
    // Must come before _init_ctrls, because OnCheckBox picks the chosen elements out of this list.
    listadoElementos = conjuntoActual().getListadoElementos(tipo_);
    _init_ctrls(p);
}

void HojaAsistenteMarcadoPiezas::_init_ctrls(miWx::BaseAsistente&) {
    gridBagSizerPpal = new wxGridBagSizer(0, 0);
    miWxBases::OpcionesTexto t;
    t.label =
        wxString::FromUTF8(_C("Seleccione los elementos a los que quiere aplicar la medida:"));
    t.name = "staticTextTitulo";
    t.size = wxSize(540, 25);
    tituloDescripcionText = new miWxBases::MiStaticText(this, t);
    tituloDescripcionText->SetFormatoTextoTitulo();

    // The list is made even without a working project: empty, only its header.
    list_ctrl = new miWxBases::ListaInforme(
        this, wxID_ANY, wxSize(540, 370),
        miWxBases::ULC_REPORT | miWxBases::ULC_HAS_VARIABLE_ROW_HEIGHT | miWxBases::ULC_ALIGN_LEFT |
            miWxBases::ULC_HRULES | miWxBases::ULC_BORDER_SELECT | miWxBases::ULC_FORMAT_CENTER);
    list_ctrl->SetForegroundColour(wxColour("grey"));
    list_ctrl->SetFont(fuenteLista(wxFONTWEIGHT_NORMAL));
    list_ctrl->InsertColumn(0, wxString(), 30, wxALIGN_CENTRE_HORIZONTAL);
    list_ctrl->InsertColumn(1, wxString::FromUTF8(_C("Nombre")), 500, wxALIGN_LEFT);
    miWx::enlazar(*list_ctrl, wxEVT_CHECKBOX, parent,
                  [this](wxCommandEvent& ev) { OnCheckBox(ev); });
    // textoSinElementos is still null during this first fill, so onCargarListado leaves the notice
    // alone and its visibility is set at the end of this method.
    if (vg().proyecto) onCargarListado();
    list_ctrl->Layout();
    list_ctrl->Update();
    list_ctrl->Refresh();
    gridBagSizerPpal->Add(tituloDescripcionText, wxGBPosition(1, 1), wxGBSpan(1, 3), wxLEFT | wxTOP,
                          5);
    gridBagSizerPpal->Add(list_ctrl, wxGBPosition(2, 1), wxGBSpan(1, 2), wxLEFT, 5);

    miWxBases::OpcionesTexto n;
    n.label = wxString::FromUTF8(
        _C("Si selecciona un elemento para aplicar la medida, no podrá volver a seleccionarlo "
           "otra vez en el mismo conjunto de medida de mejora"));
    n.name = "textoInformativo";
    textoInformativo = new miWxBases::MiStaticText(this, n);
    textoInformativo->SetFormatoTextoNormal();
    // Two lines under the list rather than one cut at the window's edge.
    textoInformativo->Wrap(520);
    gridBagSizerPpal->Add(textoInformativo, wxGBPosition(3, 1), wxGBSpan(1, 2), wxLEFT | wxTOP, 5);

    miWxBases::OpcionesTexto v;
    v.label = wxString::FromUTF8(_C("No hay elementos para seleccionar"));
    v.name = "textoSinElementos";
    textoSinElementos = new miWxBases::MiStaticText(this, v);
    textoSinElementos->SetFormatoTextoNormal();
    gridBagSizerPpal->Add(textoSinElementos, wxGBPosition(4, 1), wxGBSpan(1, 2), wxLEFT | wxTOP,
                          10);
    // Without a project no fill has run and casillas_ is still 0, so the notice shows in that case
    // too.
    textoSinElementos->Show(casillas_ == 0);
    Layout();
    SetSizer(gridBagSizerPpal);
}

void HojaAsistenteMarcadoPiezas::onCargarListado() {
    list_ctrl->DeleteAllItems();
    listadoID.clear();
    listadoUtilizadoEnMedida.clear();
    marcados_.clear();
    // Has to be emptied before refilling: try_emplace below does not overwrite, so an old row
    // number would survive for an id that was already there.
    filaDe_.clear();
    filas_.clear();
    casillas_ = 0;
    // Holds back repainting while the rows go in; the Thaw after the loop must match it.
    list_ctrl->Freeze();
    const auto& conjunto = conjuntoActual();
    // Asks the set again rather than reusing listadoElementos, so the rows follow the set as it is
    // at this refill.
    filas_ = conjunto.getListadoElementos(tipo_);
    const Usados usado(conjunto);
    for (std::size_t i = 0; i < filas_.size(); ++i) {
        const auto& e = filas_[i];
        const long fila = list_ctrl->InsertStringItem(static_cast<long>(i), wxString());
        // If two elements share an id, the first row is the one kept.
        filaDe_.try_emplace(e->id(), fila);
        if (usado(*e)) {
            list_ctrl->SetStringItem(fila, 0, wxString());
        } else {
            // A box the list draws: tens of thousands of check box windows took minutes.
            const bool marcada = !desmarcadosAntes_.contains(e->id());
            list_ctrl->SetItemCasilla(fila, 0, marcada);
            // Counts boxes, ticked or not. With 5 elements, 2 of them used and 1 unticked earlier,
            // casillas_ ends at 3 and listadoID holds 2 ids.
            ++casillas_;
            if (marcada) {
                listadoID.push_back(e->id());
                marcados_.insert(e->id());
                listadoUtilizadoEnMedida.push_back(e);
            }
        }
        list_ctrl->SetStringItem(fila, 1, wxString::FromUTF8(e->getText("nombre")));
    }
    list_ctrl->Layout();
    list_ctrl->Thaw();
    list_ctrl->Update();
    // Null while the constructor makes the first fill. On later refills the second Layout makes
    // room for the notice or closes the gap it leaves.
    if (textoSinElementos) {
        textoSinElementos->Show(casillas_ == 0);
        Layout();
    }
}

long HojaAsistenteMarcadoPiezas::filaDeElemento(std::int64_t id) const {
    const auto it = filaDe_.find(id);
    return it == filaDe_.end() ? -1 : it->second;
}

std::unordered_set<std::int64_t> HojaAsistenteMarcadoPiezas::desmarcados() const {
    std::unordered_set<std::int64_t> r;
    // Reads the boxes as they stand in the list, relying on row i showing filas_[i].
    for (std::size_t i = 0; i < filas_.size(); ++i)
        if (list_ctrl->casilla(static_cast<long>(i), 0) == false) r.insert(filas_[i]->id());
    return r;
}

void HojaAsistenteMarcadoPiezas::OnCheckBox(wxCommandEvent& event) {
    const long fila = event.GetExtraLong();
    // The row comes from the event, so it is checked before it indexes filas_; a row outside the
    // list changes nothing.
    if (fila < 0 || fila >= static_cast<long>(filas_.size())) return;
    const std::int64_t id = filas_[fila]->id();
    listadoUtilizadoEnMedida.clear();
    if (event.GetInt()) {
        // Adds the id only when it was not ticked yet, so a repeated event cannot put it in
        // listadoID twice.
        if (marcados_.insert(id).second) listadoID.push_back(id);
    } else if (marcados_.erase(id)) {
        // find cannot miss here: marcados_ and listadoID hold the same ids, and erase has just
        // confirmed this one was present.
        listadoID.erase(std::find(listadoID.begin(), listadoID.end(), id));
    }
    // Each click costs in proportion to the elements: the ticked ones are a set.
    for (const auto& e : listadoElementos)
        if (marcados_.contains(e->id())) listadoUtilizadoEnMedida.push_back(e);
    // Replaces the kind's whole entry. After ticking 9 and then 5, listadoID is 9, 5, but the
    // elements published here follow the order of listadoElementos.
    vg().listadoElementos[tipo_] = listadoUtilizadoEnMedida;
}

void HojaAsistenteMarcadoPiezas::cargarDatos() {
    // The test is made once for the whole loop. It looks only at what the set uses, so elements
    // the user had unticked earlier are added as well.
    const Usados usado(conjuntoActual());
    for (const auto& e : listadoElementos)
        if (!usado(*e)) vg().listadoElementos[tipo_].push_back(e);
    onCargarListado();
}

}  // namespace norv::paneles
