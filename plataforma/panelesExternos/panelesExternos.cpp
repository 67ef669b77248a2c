/*
 * Builds three wizard panels: the list of the project's measure sets, the boxes that choose a new
 * set's element kind, and the sheet that shows a solution type. The panels do no project work
 * themselves; they call the functions in traspasos(), each tested before its call since it may be
 * unset. The list is filled from filas_, and a button's action finds its set by the selected row's
 * index there, so the two must be reloaded together. registrarPanelesExternos has to run before a
 * panel is asked for through the factories.
 */
#include "plataforma/panelesExternos/panelesExternos.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/utils.h>

#include <array>
#include <optional>
#include <utility>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/miWx/imagenes.h"
#include "norv/miWx/manejadores.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/miWxBases/miFrame.h"

namespace panelesExternos {

using norv::lenguaExtension::_C;
using norv::paneles::traspasos;

namespace {

// The texts are held as UTF-8 bytes; a plain conversion to wxString would read them in the
// system's encoding and could spoil accents.
wxString wx(const std::string& t) {
    return wxString::FromUTF8(t);
}

// The parent window owns the control and destroys it with itself, so the pointer is not deleted by
// its holder.
miWxBases::MiStaticText* texto(wxWindow* padre, const wxString& t) {
    return new miWxBases::MiStaticText(padre, wxID_ANY, t);
}

}  // namespace

// Builds the controls, binds their events, lays them out and only then loads the rows: the load
// touches the list and all four buttons, so it must stay last. The virtual call made here runs
// this class's own version.
PanelPrincipalExterno::PanelPrincipalExterno(BaseAsistente& p) : PanelPrincipal(&p), parent(&p) {
    auto* t = texto(this, wx(_C("Conjuntos de medidas de mejora del proyecto")));
    t->SetFormatoTextoTitulo();
    listaConjuntos = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(600, 300),
                                    wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES);
    listaConjuntos->InsertColumn(0, wx(_C("Nombre")), wxLIST_FORMAT_LEFT, 420);
    listaConjuntos->InsertColumn(1, wx(_C("Calificación de emisiones")), wxLIST_FORMAT_LEFT, 220);
    botonAbrir = new wxButton(this, wxID_ANY, wx(_C("Abrir")));
    botonInforme = new wxButton(this, wxID_ANY, wx(_C("Informe")));
    botonEliminar = new wxButton(this, wxID_ANY, wx(_C("Eliminar")));
    botonNuevoConjunto = new wxButton(this, wxID_ANY, wx(_C("Nuevo conjunto")));
    using norv::miWx::enlazar;
    // A clicked button keeps the keyboard, where Enter would press it again once its box has
    // closed: the keyboard goes back to the table whose row it acted on.
    enlazar(*botonNuevoConjunto, wxEVT_BUTTON, parent, [this](wxCommandEvent& e) {
        OnButtonCrearConjunto(e);
        trasUnBoton();
    });
    enlazar(*botonAbrir, wxEVT_BUTTON, parent, [this](wxCommandEvent&) {
        abrirConjunto();
        trasUnBoton();
    });
    enlazar(*botonInforme, wxEVT_BUTTON, parent, [this](wxCommandEvent&) {
        informeConjunto();
        trasUnBoton();
    });
    enlazar(*botonEliminar, wxEVT_BUTTON, parent, [this](wxCommandEvent&) {
        eliminarConjunto();
        trasUnBoton();
    });
    // A double click or Enter on a row.
    enlazar(*listaConjuntos, wxEVT_LIST_ITEM_ACTIVATED, parent,
            [this](wxListEvent&) { abrirConjunto(); });
    enlazar(*listaConjuntos, wxEVT_LIST_ITEM_SELECTED, parent,
            [this](wxListEvent&) { actualizarBotones(); });
    // A click on the empty area under the rows takes the choice away, and Enter and Space then
    // do nothing: the row chosen stays chosen while the list has rows.
    enlazar(*listaConjuntos, wxEVT_LIST_ITEM_DESELECTED, parent, [this](wxListEvent& e) {
        // Moving from row 2 to row 3 can also report row 2 as deselected, before row 3 is
        // selected. Waiting until the event is over lets the count tell that case (1 selected,
        // nothing to do) from a click on the empty area (0 selected, row restored). The index is
        // checked again because the list may have been reloaded in between.
        CallAfter([this, fila = e.GetIndex()] {
            if (listaConjuntos->GetSelectedItemCount() == 0 && fila >= 0 &&
                fila < listaConjuntos->GetItemCount())
                listaConjuntos->SetItemState(fila, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            actualizarBotones();
        });
    });
    auto* botones = new wxBoxSizer(wxHORIZONTAL);
    for (auto* b : {botonAbrir, botonInforme, botonEliminar}) botones->Add(b, 0, wxRIGHT, 10);
    // The spacer takes the free width, which keeps the button for a new set at the right edge,
    // apart from those that act on a row.
    botones->AddStretchSpacer();
    botones->Add(botonNuevoConjunto, 0);
    auto* caja = new wxBoxSizer(wxVERTICAL);
    caja->Add(t, 0, wxALL, 15);
    caja->Add(listaConjuntos, 1, wxLEFT | wxRIGHT | wxEXPAND, 15);
    caja->Add(botones, 0, wxALL | wxEXPAND, 15);
    SetSizer(caja);
    OnCargarListadoConjuntosMM();
}

void PanelPrincipalExterno::OnCargarListadoConjuntosMM() {
    listaConjuntos->DeleteAllItems();
    // An unset function gives an empty list, the same as a project without sets.
    filas_ = traspasos().resumenConjuntos ? traspasos().resumenConjuntos()
                                          : std::vector<norv::paneles::ResumenConjunto>{};
    for (const auto& c : filas_) {
        // Each row goes in at the end, so row n shows filas_[n]. Sorting the list or inserting
        // elsewhere would make the buttons act on another set.
        const long fila = listaConjuntos->InsertItem(listaConjuntos->GetItemCount(), wx(c.nombre));
        // Letters "E" and "C" give "E → C"; without the earlier letter, "? → C". Without the later
        // letter the row reads "sin calificar", even if the earlier one is known.
        const std::string notas =
            c.notaDespues.empty()
                ? _C("sin calificar")
                : (c.notaAntes.empty() ? "?" : c.notaAntes) + " \u2192 " + c.notaDespues;
        listaConjuntos->SetItem(fila, 1, wx(notas));
    }
    // The first set is ready for the arrows and Enter; without a set, Enter starts one. The
    // keyboard is given each time: the toolkit drops a window's focus while another holds the
    // modal state, and a frame shown the first time gives it to the first of its panels.
    const bool hay = listaConjuntos->GetItemCount() > 0;
    if (hay)
        listaConjuntos->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // With no rows there is no selection event to switch the buttons off, so it is done by hand.
    actualizarBotones();
    tecladoALaTabla();
}

// The cast gives both branches one type, as a list pointer and a button pointer have no common
// type of their own accord.
void PanelPrincipalExterno::tecladoALaTabla() {
    (listaConjuntos->GetItemCount() > 0 ? static_cast<wxWindow*>(listaConjuntos)
                                        : botonNuevoConjunto)
        ->SetFocus();
}

void PanelPrincipalExterno::trasUnBoton() {
    // The action may have opened another window over the list or asked for the wizard's
    // destruction; taking the focus then would pull the keyboard away from the new window or act
    // on one that is closing.
    if (miWxBases::ventanaModal() == parent && !parent->destruccionPedida()) tecladoALaTabla();
}

void PanelPrincipalExterno::actualizarBotones() {
    const bool hay = !conjuntoSeleccionado().empty();
    for (auto* b : {botonAbrir, botonInforme, botonEliminar}) b->Enable(hay);
}

// Returns a copy, so the caller's row stays valid when filas_ is replaced by a reload.
std::optional<norv::paneles::ResumenConjunto> PanelPrincipalExterno::filaSeleccionada() const {
    const long fila = listaConjuntos->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // GetNextItem gives -1 when nothing is selected; the upper bound covers a list and filas_ that
    // are out of step.
    if (fila < 0 || static_cast<std::size_t>(fila) >= filas_.size()) return std::nullopt;
    return filas_[static_cast<std::size_t>(fila)];
}

std::string PanelPrincipalExterno::conjuntoSeleccionado() const {
    const auto fila = filaSeleccionada();
    return fila ? fila->nombre : std::string();
}

// Reached from the button and from a double click or Enter on a row, so it checks the selection
// itself and does not rely on the button being enabled.
void PanelPrincipalExterno::abrirConjunto() {
    if (const auto fila = filaSeleccionada(); fila && traspasos().abrirConjunto)
        traspasos().abrirConjunto(*parent, *fila);
}

void PanelPrincipalExterno::informeConjunto() {
    const auto fila = filaSeleccionada();
    if (!fila || !traspasos().informeConjunto) return;
    wxBusyCursor espera;
    // The answer is a success flag with a pair of texts for the message box; a success shows
    // nothing here.
    const auto [ok, mensaje] = traspasos().informeConjunto(*fila);
    if (!ok) norv::miWx::mensaje(mensaje.first, mensaje.second);
}

// Takes the row before asking, so the set deleted is the one named in the question. A refusal
// leaves everything as it was; after deleting, the reload renews filas_ and selects the first row.
void PanelPrincipalExterno::eliminarConjunto() {
    const auto fila = filaSeleccionada();
    if (!fila || !traspasos().eliminarConjunto) return;
    std::string pregunta = _C("¿Desea eliminar el conjunto de medidas de mejora «{0}»?");
    // The name goes in after the translation is looked up, since the lookup needs the fixed text
    // with its "{0}".
    norv::lenguaExtension::sustituir(pregunta, "{0}", fila->nombre);
    if (!norv::miWx::pregunta(pregunta)) return;
    traspasos().eliminarConjunto(*fila);
    OnCargarListadoConjuntosMM();
}

// Hands over to the naming step; the list is not reloaded here.
void PanelPrincipalExterno::OnButtonCrearConjunto(wxEvent&) {
    if (traspasos().abrirNombreConjunto) traspasos().abrirNombreConjunto(*parent);
}

PanelNuevoConjuntoMMExterno::PanelNuevoConjuntoMMExterno(BaseAsistente& p)
    : PanelNuevoConjuntoMM(&p), parent(&p) {
    auto* t = texto(this, wx(_C("Seleccione los tipos de elemento que quiere mejorar:")));
    t->SetFormatoTextoTitulo();
    auto* rejilla = new wxFlexGridSizer(2, 8, 10);
    // Pointers to the inherited members let one loop create all six boxes. The text beside each is
    // the kind that tipoMarcado later reads back through GetName(), so it is an identifier to
    // keep, not a text to translate.
    const std::array<std::pair<miWxBases::MiCheckBox**, const char*>, 6> casillas{{
        {&fachadaCheck, "fachada"},
        {&cubiertaCheck, "cubierta"},
        {&sueloCheck, "suelo"},
        {&bajoForjadoCheck, "bajoForjado"},
        {&falsoTechosCheck, "falsoTecho"},
        {&particionVerticalCheck, "particionVertical"},
    }};
    // Runs parallel to the boxes above: label i belongs to box i, so both arrays must keep the
    // same order.
    const std::array<wxString, 6> etiquetas{
        wx(_C("Fachadas")),
        wx(_C("Cubiertas")),
        wx(_C("Suelos")),
        wx(_C("Forjados sobre espacios no habitables")),
        wx(_C("Techos bajo espacios no habitables")),
        wx(_C("Particiones verticales")),
    };
    for (std::size_t i = 0; i < casillas.size(); ++i) {
        *casillas[i].first = new miWxBases::MiCheckBox(this, casillas[i].second);
        // Space ticks a box; Enter, which the toolkit would take as a tick too, goes on as
        // Siguiente does, as after a new set's name.
        norv::miWx::enlazar(**casillas[i].first, wxEVT_KEY_DOWN, parent, [this](wxKeyEvent& e) {
            const int k = e.GetKeyCode();
            // Skip() passes the other keys on to the box; without it Space would no longer tick.
            if (k != WXK_RETURN && k != WXK_NUMPAD_ENTER) return e.Skip();
            wxCommandEvent siguiente(wxEVT_BUTTON);
            parent->OnButtonSiguiente(siguiente);
        });
        auto* e = texto(this, etiquetas[i]);
        e->SetFormatoTextoNormal();
        // The grid has two columns and fills row by row, so box and label must be added in turn.
        rejilla->Add(*casillas[i].first, 0, wxALIGN_CENTER_VERTICAL);
        rejilla->Add(e, 0, wxALIGN_CENTER_VERTICAL);
    }
    auto* caja = new wxBoxSizer(wxVERTICAL);
    caja->Add(t, 0, wxALL, 15);
    caja->Add(rejilla, 0, wxLEFT, 25);
    SetSizer(caja);
}

// With "fachada" and "suelo" both ticked the result is "fachada": the order of this list decides,
// not the order of ticking.
std::string PanelNuevoConjuntoMMExterno::tipoMarcado() const {
    for (auto* c : {fachadaCheck, cubiertaCheck, sueloCheck, bajoForjadoCheck, falsoTechosCheck,
                    particionVerticalCheck})
        if (c->IsChecked()) return c->GetName().utf8_string();
    return {};
}

// Without a ticked box it warns and stays on this panel; otherwise the kind goes on to the step
// that marks the pieces.
void PanelNuevoConjuntoMMExterno::OnButtonSiguiente(wxEvent&) {
    const std::string tipo = tipoMarcado();
    if (tipo.empty()) {
        norv::miWx::aviso(_C("Seleccione al menos un tipo de elemento"));
        return;
    }
    if (traspasos().abrirMarcadoPiezas) traspasos().abrirMarcadoPiezas(*parent, tipo);
}

// The event is not used, so the null default is fine for callers without one.
void PanelNuevoConjuntoMMExterno::OnButtonAtras(wxEvent*) {
    parent->funcionCerrarPantalla();
}

// Creates the three controls with placeholder contents, then lets actualizarPanel fill them; that
// call must come after all three exist.
InformacionClaseRemedioExterna::InformacionClaseRemedioExterna(wxWindow& p)
    : HojaAsistenteClaseRemedioInformacion(&p) {
    titulo = texto(this, "");
    titulo->SetFormatoTextoTitulo();
    imagen = new wxStaticBitmap(this, wxID_ANY, wxBitmap(norv::miWx::imagenSustituta()));
    soluciones = texto(this, "");
    soluciones->SetFormatoTextoNormal();
    auto* caja = new wxBoxSizer(wxVERTICAL);
    caja->Add(titulo, 0, wxALL, 10);
    caja->Add(imagen, 0, wxLEFT | wxRIGHT, 10);
    caja->Add(soluciones, 1, wxALL | wxEXPAND, 10);
    SetSizer(caja);
    actualizarPanel();
}

// Shows the hint without a picture while tipoSolucion is unset, and otherwise its name, picture
// and solutions. Call it again after tipoSolucion changes, as nothing here watches the value.
void InformacionClaseRemedioExterna::actualizarPanel() {
    if (!tipoSolucion) {
        titulo->SetLabel(wx(_C("Seleccione un tipo de solución para ver su información")));
        imagen->Hide();
        soluciones->SetLabel("");
    } else {
        titulo->SetLabel(wxString::FromUTF8(tipoSolucion->nombre));
        // Small enough that the list above and the button bar below leave it whole.
        imagen->SetBitmap(wxBitmap(norv::miWx::ajustarImagen(
            norv::miWx::cargarImagen(norv::tablasPermanentes::tablas().DirectorioImagenesVistas,
                                     tipoSolucion->imagen),
            200, 150)));
        imagen->Show();
        std::string lineas;
        // Two solutions A and B give "- A" and "- B", each on its own line; an empty list clears
        // the label.
        for (const auto& s : tipoSolucion->soluciones) lineas += "- " + s + "\n";
        soluciones->SetLabel(wxString::FromUTF8(lineas));
    }
    // Hiding the picture or changing a label does not move the neighbours; the sizer has to be run
    // again.
    Layout();
}

// The factories are given by position: main panel, new-set panel, information sheet. Each returns
// a new panel owned by the window passed in.
void registrarPanelesExternos() {
    norv::paneles::registrarPanelesExternos({
        [](BaseAsistente& p) -> norv::paneles::PanelPrincipal* {
            return new PanelPrincipalExterno(p);
        },
        [](BaseAsistente& p) -> norv::paneles::PanelNuevoConjuntoMM* {
            return new PanelNuevoConjuntoMMExterno(p);
        },
        [](wxWindow& p) -> norv::paneles::HojaAsistenteClaseRemedioInformacion* {
            return new InformacionClaseRemedioExterna(p);
        },
    });
}

}  // namespace panelesExternos
