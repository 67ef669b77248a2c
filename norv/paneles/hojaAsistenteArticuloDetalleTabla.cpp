// Product sheet: the thickness table, the choice, a typed thickness and the check before Next.
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"

#include <wx/weakref.h>

#include <algorithm>
#include <type_traits>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/pdf/utilesDocumento.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::paneles {

using lenguaExtension::_C;
using lenguaExtension::sustituir;
using norvModels::Caracteristicas;

namespace {
// A size the catalogue left without a number reads as 0: shown as such, never a failure.
double numero(const Caracteristicas& c, const char* campo) {
    const auto& v = c.getValor(campo);
    return v.esNumero() ? v.comoFloat() : 0.0;
}
std::string textoDe(const Caracteristicas& c, const char* campo) {
    const auto& v = c.getValor(campo);
    return v.esTexto() ? v.str() : std::string();
}
}  // namespace

DatosCaracteristica datosDe(const Caracteristicas& c) {
    return {static_cast<long>(c.id()),
            numero(c, "espesor"),
            textoDe(c, "codigo"),
            numero(c, "ancho"),
            numero(c, "largo"),
            textoDe(c, "descripcion"),
            c.getValor("editable").verdad()};
}

std::vector<std::shared_ptr<Caracteristicas>> HojaAsistenteArticuloDetalle::caracteristicas()
    const {
    auto producto = solucion ? solucion->producto() : nullptr;
    if (!producto) return {};
    // The catalogue's sizes, and of the thicknesses typed on them those of this measure: one
    // another measure typed is that measure's.
    auto r = producto->caracteristicas();
    std::erase_if(r, [&](const auto& c) {
        return norvModels::esTallaTecleada(*c) && !tallasPropias_.contains(c->id()) &&
               caracteristicaSeleccionada != c->id();
    });
    return r;
}

void HojaAsistenteArticuloDetalle::tallaPropia(long id) {
    tallasPropias_.insert(id);
}

bool HojaAsistenteArticuloDetalle::onCargarListado() {
    // The refill replaces every box: the keyboard on one of them goes to the new box of the
    // same size, else of the chosen one, else the first, not nowhere.
    wxWindow* foco = wxWindow::FindFocus();
    const std::optional<wxString> nombreFoco =
        foco && list_ctrl->IsDescendant(foco) ? std::optional(foco->GetName()) : std::nullopt;
    list_ctrl->DeleteAllItems();
    myRow.clear();
    textoEspesor_.clear();
    list_ctrl->Freeze();
    const auto lista = caracteristicas();
    std::vector<DatosCaracteristica> datos;
    for (const auto& c : lista) datos.push_back(datosDe(*c));
    const bool editable = hayEditable(datos);
    // Once a product with a typed thickness was shown, the column stays editable.
    if (editable) list_ctrl->columnaEditable = {1};
    long fila = 0, elegida = -1;
    for (std::size_t i : ordenFilas(datos)) {
        const auto& d = datos[i];
        fila = list_ctrl->InsertStringItem(fila, wxString());
        auto* casilla = new miWxBases::MiCheckBox(list_ctrl, wxString::Format("%ld", d.id));
        casilla->Bind(wxEVT_CHECKBOX, &HojaAsistenteArticuloDetalle::OnCheckBox, this, wxID_ANY);
        if (caracteristicaSeleccionada == d.id) {
            casilla->SetValue(true);
            elegida = fila;
        }
        list_ctrl->SetItemWindow(fila, 0, casilla);
        const auto textos = textosCelda(d);
        for (int col = 1; col <= 5; ++col)
            list_ctrl->SetStringItem(fila, col, wxString::FromUTF8(textos[col - 1]));
        myRow[fila] = lista[i];
        textoEspesor_[fila] = textos[0];
        ++fila;
    }
    // The chosen row is in view: its thickness may sort it below the rows shown first (a
    // typed one).
    list_ctrl->EnsureVisible(elegida);
    list_ctrl->Layout();
    list_ctrl->Thaw();
    list_ctrl->Update();
    if (nombreFoco) {
        wxWindow* nueva = casilla(*nombreFoco);
        if (!nueva) nueva = casillaElegida();
        if (!nueva) nueva = list_ctrl->GetItemWindow(0, 0);
        if (nueva) nueva->SetFocus();
    }
    return editable;
}

wxWindow* HojaAsistenteArticuloDetalle::casilla(const wxString& nombre) const {
    for (long f = 0; f < list_ctrl->GetItemCount(); ++f)
        if (wxWindow* w = list_ctrl->GetItemWindow(f, 0); w && w->GetName() == nombre) return w;
    return nullptr;
}

wxWindow* HojaAsistenteArticuloDetalle::casillaElegida() const {
    return caracteristicaSeleccionada
               ? casilla(wxString::Format("%ld", *caracteristicaSeleccionada))
               : nullptr;
}

void HojaAsistenteArticuloDetalle::OnCheckBox(wxCommandEvent& event) {
    auto* cb = dynamic_cast<wxCheckBox*>(event.GetEventObject());
    if (!cb) return;
    long idx = 0;
    if (!cb->GetName().ToLong(&idx)) return;
    caracteristicaSeleccionada = cb->IsChecked() ? std::optional<long>(idx) : std::nullopt;
    // The refill replaces this box: it runs once the box's handler has returned.
    CallAfter([hoja = wxWeakRef<HojaAsistenteArticuloDetalle>(this)] {
        if (hoja) hoja->onCargarListado();
    });
}

void HojaAsistenteArticuloDetalle::OnUpdate(wxListEvent& event) {
    const long row_id = event.GetIndex();
    const int col_id = std::max(event.GetColumn(), 0);
    const auto fila = myRow.find(row_id);
    if (fila == myRow.end() || !list_ctrl->columnaEditable.count(col_id) || col_id != 1) return;
    const auto& deLaFila = fila->second;
    const std::string tecleado = event.GetText().utf8_string();
    const auto espesor = leerEspesorTecleado(tecleado);
    if (!espesor) {
        // Refused: the cell shows what it showed before, and the choice stays as it was.
        list_ctrl->SetStringItem(row_id, col_id, wxString::FromUTF8(textoEspesor_[row_id]));
        std::string aviso = _C(std::string(kEspesorTecleadoRechazado));
        sustituir(aviso, "{0}", pdf::formateaNumero(kEspesorTecleadoMinimo, 3));
        sustituir(aviso, "{1}", qv4z::formatoFijo(kEspesorTecleadoMaximo, 0));
        miWx::aviso(aviso);
        return;
    }
    auto* casilla = dynamic_cast<wxCheckBox*>(list_ctrl->GetItemWindow(row_id, 0));
    // The row's current size: an earlier edit may have named its box after a typed one.
    long idCaracteristica = static_cast<long>(deLaFila->id());
    if (long n = 0; casilla && casilla->GetName().ToLong(&n)) idCaracteristica = n;
    if (auto producto = solucion ? solucion->producto() : nullptr) {
        // The row's own size is the one typed on: the same thickness typed again is the same
        // size, found by the check, by a later fill and by the measure that has it.
        const auto nueva = norvModels::tallaTecleada(producto, *deLaFila, *espesor);
        idCaracteristica = static_cast<long>(nueva->id());
        tallasPropias_.insert(idCaracteristica);
    }
    textoEspesor_[row_id] = tecleado;
    list_ctrl->SetStringItem(row_id, col_id, wxString::FromUTF8(tecleado));
    // One tick, one choice.
    for (long f = 0; f < list_ctrl->GetItemCount(); ++f)
        if (auto* cb = dynamic_cast<wxCheckBox*>(list_ctrl->GetItemWindow(f, 0)))
            cb->SetValue(f == row_id);
    if (casilla) casilla->SetName(wxString::Format("%ld", idCaracteristica));
    caracteristicaSeleccionada = idCaracteristica;
}

std::string HojaAsistenteArticuloDetalle::comprobarDatos() const {
    std::vector<DatosCaracteristica> datos;
    for (const auto& c : caracteristicas()) datos.push_back(datosDe(*c));
    const std::string t = textoComprobacion(caracteristicaSeleccionada, datos);
    return t.empty() ? t : _C(t);
}

}  // namespace norv::paneles
