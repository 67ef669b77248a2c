// The outside panels in their windows: the set list, the new-set kinds and
// the solution-type information, with their hand-overs.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/weakref.h>

#include "comun/ventanas.h"
#include "norv/paneles/crearAsistente.h"
#include "norv/paneles/hojaAsistenteMandosPrevioProximo.h"
#include "plataforma/panelesExternos/panelesExternos.h"

using namespace norv::miWx;
using namespace norv::paneles;

namespace {

// The window around the set list. The hand-overs receive the window and the tests compare its
// nombreClase() with this class name, so renaming the class breaks them.
class AsistenteIndiceLotes : public BaseAsistente, public ConCrearConjunto {
  public:
    // The options are built by a lambda called on the spot, because they must be complete before
    // the base constructor runs and no member of this class exists yet.
    explicit AsistenteIndiceLotes(miWxBases::MiFrame* parent)
        : BaseAsistente(parent, [] {
              OpcionesAsistente o;
              o.PanelCuerpo = cuerpoPanelPrincipal();
              return o;
          }()) {}
    // The window holds no logic for sets; it passes the event on to its body panel, where the work
    // is done.
    void OnButtonCrearConjunto(wxEvent& e) override {
        dynamic_cast<PanelPrincipal*>(panelCuerpo)->OnButtonCrearConjunto(e);
    }
};

// The window for choosing the kind of a new set. Unlike the list window it also has a sheet of
// buttons, and it passes Next on to its body panel, which decides whether a kind can be handed
// over.
class AsistenteLoteReciente : public BaseAsistente {
  public:
    explicit AsistenteLoteReciente(miWxBases::MiFrame* parent)
        : BaseAsistente(parent, [] {
              OpcionesAsistente o;
              o.PanelCuerpo = cuerpoPanelNuevoConjuntoMM();
              o.PanelBotones = panel<HojaAsistenteMandosPrevioProximo>();
              o.size = wxSize(600, 714);
              return o;
          }()) {}
    void OnButtonSiguiente(wxEvent& e) override {
        dynamic_cast<PanelNuevoConjuntoMM*>(panelCuerpo)->OnButtonSiguiente(e);
    }
};

// GoogleTest builds a new fixture for each test, so every test gets its own owner frame. The frame
// is a raw pointer because wxWidgets top-level windows are ended with Destroy(), not with delete.
struct Externos : ::testing::Test {
    miWxBases::MiFrame* duena = new miWxBases::MiFrame(nullptr, "host");
    // Registration comes before the test body, as the windows built there are expected to hold the
    // outside panels.
    void SetUp() override { panelesExternos::registrarPanelesExternos(); }
    void TearDown() override {
        // The hand-overs are lambdas that capture locals of the test by reference, and those
        // locals are gone by now. They are cleared before the owner is destroyed, so that nothing
        // run during the closing can call them.
        traspasos() = {};
        duena->Destroy();
        pruebas::drenar();
    }
};

}  // namespace

TEST_F(Externos, ListaDeConjuntosYNuevoConjunto) {
    std::vector<ResumenConjunto> conjuntos{{"Fachada SATE", "F", "D"}, {"Cubierta", "", ""}};
    int abiertas = 0;
    // Set before the window is created: the list already has its two rows right after
    // crearAsistente, with no call to load it. The lambda returns a copy of the vector as it
    // stands at each call, so a set added later shows at the next load.
    traspasos().resumenConjuntos = [&] { return conjuntos; };
    traspasos().abrirNombreConjunto = [&](BaseAsistente& v) {
        EXPECT_EQ(v.nombreClase(), "AsistenteIndiceLotes");
        ++abiertas;
    };
    auto* v = crearAsistente<AsistenteIndiceLotes>(duena);
    auto* p = dynamic_cast<panelesExternos::PanelPrincipalExterno*>(v->panelCuerpo);
    ASSERT_NE(p, nullptr);
    auto& lista = *p->listaConjuntos;
    ASSERT_EQ(lista.GetItemCount(), 2);
    // The two letters are joined by an arrow, "F → D"; a set with both empty reads "sin calificar"
    // instead of a lone arrow.
    EXPECT_EQ(lista.GetItemText(0, 1).utf8_string(), "F \u2192 D");
    EXPECT_EQ(lista.GetItemText(1, 1).utf8_string(), "sin calificar");
    conjuntos.push_back({"Suelo", "F", "E"});
    p->OnCargarListadoConjuntosMM();
    EXPECT_EQ(lista.GetItemText(2), "Suelo");
    wxCommandEvent e(wxEVT_BUTTON, p->botonNuevoConjunto->GetId());
    // HandleWindowEvent runs the handlers before it returns, so the count can be checked on the
    // next line without an event loop.
    p->botonNuevoConjunto->HandleWindowEvent(e);
    EXPECT_EQ(abiertas, 1);
    v->SetSize(750, 600);
    pruebas::comprobarDisposicion(*v, "panelPrincipal");
    v->Destroy();
}

// A row chosen the way the user does it: selected, then double-clicked or Enter.
static void activar(wxListCtrl& lista, long fila) {
    // A made-up activation event does not select anything by itself, so the row is selected first.
    // The index goes into the event by hand because handlers read the row from there.
    lista.SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, lista.GetId());
    e.SetEventObject(&lista);
    e.m_itemIndex = fila;
    lista.HandleWindowEvent(e);
}

// One window is taken through opening, report and deletion, and each step relies on the selection
// and the dialog count left by the one before.
TEST_F(Externos, UnConjuntoGuardadoSeAbreSeInformaYSeEliminaTrasPreguntar) {
    std::vector<ResumenConjunto> conjuntos{{"Fachada SATE", "F", "D"}, {"Cubierta", "F", "E"}};
    std::vector<std::string> abiertos, informados, eliminados;
    traspasos().resumenConjuntos = [&] { return conjuntos; };
    traspasos().abrirConjunto = [&](BaseAsistente& v, const ResumenConjunto& f) {
        EXPECT_EQ(v.nombreClase(), "AsistenteIndiceLotes");
        abiertos.push_back(f.nombre);
    };
    // The answer is a success flag and then the message and title of the dialog, in that order.
    // With false, the second text must appear as the title.
    traspasos().informeConjunto = [&](const ResumenConjunto& f) {
        informados.push_back(f.nombre);
        return std::pair<bool, std::pair<std::string, std::string>>{
            false, {"No se ha podido generar el informe", "Error al generar el informe"}};
    };
    traspasos().eliminarConjunto = [&](const ResumenConjunto& f) {
        eliminados.push_back(f.nombre);
        // Erases from the vector that resumenConjuntos reads, so reading the list again after the
        // deletion finds one set.
        std::erase_if(conjuntos, [&](const auto& c) { return c.nombre == f.nombre; });
    };
    auto* v = crearAsistente<AsistenteIndiceLotes>(duena);
    v->SetSize(750, 600);
    auto* p = dynamic_cast<panelesExternos::PanelPrincipalExterno*>(v->panelCuerpo);
    ASSERT_NE(p, nullptr);
    auto& lista = *p->listaConjuntos;
    // The first set is selected for Enter; the buttons act on the selection.
    EXPECT_EQ(p->conjuntoSeleccionado(), "Fachada SATE");
    EXPECT_TRUE(p->botonAbrir->IsEnabled());

    // This moves the selection from the first set to "Cubierta", on which the three buttons below
    // then act.
    activar(lista, 1);
    EXPECT_EQ(abiertos, std::vector<std::string>{"Cubierta"});
    wxCommandEvent abrir(wxEVT_BUTTON, p->botonAbrir->GetId());
    p->botonAbrir->HandleWindowEvent(abrir);
    EXPECT_EQ(abiertos.size(), 2u);

    // Answers No until respuesta is changed. The dialogs seen pile up in vistos: index 0 is the
    // report error, index 1 the question before deleting.
    pruebas::RespondedorDialogos r(false);
    wxCommandEvent informe(wxEVT_BUTTON, p->botonInforme->GetId());
    p->botonInforme->HandleWindowEvent(informe);
    EXPECT_EQ(informados, std::vector<std::string>{"Cubierta"});
    ASSERT_EQ(r.vistos.size(), 1u);
    EXPECT_EQ(r.vistos[0].titulo, "Error al generar el informe");

    // No keeps the set; Yes deletes it and the list is read again.
    wxCommandEvent eliminar(wxEVT_BUTTON, p->botonEliminar->GetId());
    p->botonEliminar->HandleWindowEvent(eliminar);
    EXPECT_TRUE(eliminados.empty());
    ASSERT_EQ(r.vistos.size(), 2u);
    EXPECT_EQ(r.vistos[1].tipo, norv::miWx::TipoDialogo::Pregunta);
    EXPECT_NE(r.vistos[1].mensaje.find("«Cubierta»"), std::string::npos) << r.vistos[1].mensaje;
    r.respuesta = true;
    p->botonEliminar->HandleWindowEvent(eliminar);
    EXPECT_EQ(eliminados, std::vector<std::string>{"Cubierta"});
    // The test has not asked for a reload here: the panel read the list again by itself after the
    // deletion.
    ASSERT_EQ(lista.GetItemCount(), 1);
    pruebas::comprobarDisposicion(*v, "panelPrincipalTrasEliminar");

    // With no set left, nothing acts on one.
    conjuntos.clear();
    p->OnCargarListadoConjuntosMM();
    EXPECT_FALSE(p->botonAbrir->IsEnabled());
    EXPECT_FALSE(p->botonEliminar->IsEnabled());
    // An event sent straight to the button reaches its handler even while the button is disabled,
    // so this checks that the handler itself opens nothing when no set is selected.
    p->botonAbrir->HandleWindowEvent(abrir);
    EXPECT_EQ(abiertos.size(), 2u);
    v->Destroy();
}

TEST_F(Externos, NuevoConjuntoSinTipoAvisaConTipoLoEntregaYAtrasCierra) {
    pruebas::RespondedorDialogos r;
    std::vector<std::string> tipos;
    traspasos().abrirMarcadoPiezas = [&](BaseAsistente&, const std::string& t) {
        tipos.push_back(t);
    };
    auto* v = crearAsistente<AsistenteLoteReciente>(duena);
    auto* p = dynamic_cast<PanelNuevoConjuntoMM*>(v->panelCuerpo);
    ASSERT_NE(p, nullptr);
    wxCommandEvent e;
    // With no kind chosen, Next shows one dialog and hands nothing over.
    v->OnButtonSiguiente(e);
    EXPECT_EQ(r.vistos.size(), 1u);
    EXPECT_TRUE(tipos.empty());
    // Two boxes are ticked, yet a single kind is handed over: "cubierta".
    p->cubiertaCheck->SetValue(true);
    p->particionVerticalCheck->SetValue(true);
    v->OnButtonSiguiente(e);
    EXPECT_EQ(tipos, std::vector<std::string>{"cubierta"});
    pruebas::comprobarDisposicion(*v, "panelNuevoConjunto");
    // The weak reference becomes null when the window is deleted. Destroy() on a top-level window
    // delays that deletion, so pending work is drained before looking. Back closes the window
    // here, hence no Destroy() at the end of this test.
    wxWeakRef<BaseAsistente> ref(v);
    p->OnButtonAtras();
    pruebas::drenar();
    EXPECT_FALSE(ref);
}

TEST_F(Externos, InformacionMuestraElTipoOPideElegir) {
    auto* f = new miWxBases::MiFrame(nullptr, "info", wxSize(400, 300));
    // Qualified in full because the name is also that of a namespace: this calls the function,
    // while the next line, with :: after the name, means the namespace.
    auto* i = norv::paneles::panelesExternos().informacionClaseRemedio(*f);
    auto* x = dynamic_cast<panelesExternos::InformacionClaseRemedioExterna*>(i);
    ASSERT_NE(x, nullptr);
    EXPECT_FALSE(x->titulo->GetLabel().empty());
    // IsShown() tells the picture's own state and not whether it can be seen on screen, so it
    // works although the frame is never shown.
    EXPECT_FALSE(x->imagen->IsShown());
    // A picture name with a folder part gets the placeholder, never a file outside.
    i->tipoSolucion = DatosTipoSolucion{"Aislamiento por el exterior",
                                        "../secreto.png",
                                        {"Panel de lana mineral", "Panel de poliestireno"}};
    // tipoSolucion is plain data: changing it alters nothing on screen until this call, and the
    // same holds for the reset below.
    i->actualizarPanel();
    EXPECT_EQ(x->titulo->GetLabel(), "Aislamiento por el exterior");
    EXPECT_TRUE(x->imagen->IsShown());
    EXPECT_NE(x->soluciones->GetLabel().Find("poliestireno"), wxNOT_FOUND);
    i->tipoSolucion.reset();
    i->actualizarPanel();
    EXPECT_FALSE(x->imagen->IsShown());
    f->Destroy();
}
