// Element selection and solution-type windows of the measure-set wizard, over a small
// catalogue and a working project with a few envelope elements.
#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/catalogoPrueba.h"
#include "comun/ventanas.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/asistenteClaseRemedio.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/asistenteMarcadoPiezas.h"
#include "norv/paneles/asistenteRotuloLoteReciente.h"
#include "norv/paneles/modeloAsistente.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/panelesExternos/panelesExternos.h"

using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::CatalogoPrueba;
using pruebas::ObraPrueba;

namespace {

// An information panel that records what it was told.
class InformacionContada : public HojaAsistenteClaseRemedioInformacion {
  public:
    // The panel is built as a child of p, so wx deletes it together with the window that holds it.
    // Tests reach it through that window and must not keep the pointer after it closes.
    explicit InformacionContada(wxWindow& p) : HojaAsistenteClaseRemedioInformacion(&p) {}
    std::vector<std::string> vistos;  // "" for no type
    void actualizarPanel() override { vistos.push_back(tipoSolucion ? tipoSolucion->nombre : ""); }
};

// Each call builds a new panel under the given parent, so two windows opened in one test would not
// share a record.
FabricaInformacion informacionContada() {
    return [](wxWindow& p) { return new InformacionContada(p); };
}

// Common ground of the tests below: a host frame, a catalogue, a project, and the measure-set
// wizard already open on its new-set window. The windows read their project and set from the
// global vg(), so SetUp fills it before opening anything and TearDown empties it again for the
// next test.
struct Marcado : ::testing::Test {
    miWxBases::MiFrame* host = new miWxBases::MiFrame(nullptr, "host", wxSize(300, 200));
    CatalogoPrueba catalogo = CatalogoPrueba::crear();
    ObraPrueba obra = ObraPrueba::crear();
    AsistenteIndiceLotes* lista = nullptr;
    AsistenteLoteReciente* nuevo = nullptr;
    // One entry per call to the product-window opener installed in SetUp. Its size tells whether
    // Next went to the products, and its fields tell with what arguments.
    std::vector<ArgumentosArticulo> articulos;

    // The order matters: external panels, model, project and current set are in place before the
    // list opens. Both project pointers start on the same project. Loading the wizard on the set
    // opens the new-set window, and at(0) throws there and then if none appeared, instead of
    // leaving a null nuevo for the tests.
    void SetUp() override {
        panelesExternos::registrarPanelesExternos();
        fijarModeloAsistente(modeloDelCatalogo());
        vg().proyecto = obra.proyecto;
        vg().proyectoAuxiliar = obra.proyecto;
        vg().listadoElementos.clear();
        vg().conjunto = obra.proyecto->crearOModificarConjunto("Fase 1");
        // Stands in for the real product window: it records the arguments and returns a bare frame
        // of the same parent. The lambda holds this fixture's pointer, so TearDown has to take it
        // out before the fixture dies.
        fijarAbridorArticulo([this](const ArgumentosArticulo& a) {
            articulos.push_back(a);
            return new miWxBases::MiFrame(a.parent, "productos", wxSize(850, 714));
        });
        lista = abrirComplemento(*host);
        lista->cargarWizardNuevoConjunto(vg().conjunto);
        nuevo = pruebas::abiertas<AsistenteLoteReciente>().at(0);
    }
    void TearDown() override {
        // The modal window lets go first, so that none is still holding the others disabled when
        // they are destroyed.
        if (auto* m = miWxBases::ventanaModal()) m->MakeModal(false);
        // Destroy on a top-level window queues its deletion, so the list does not shrink while
        // this loop walks it. The host is left for last because the wizard list was opened on it.
        for (auto* w : wxTopLevelWindows)
            if (w != host) w->Destroy();
        host->Destroy();
        // The queued deletions run here, while project, set and catalogue are still set. Clearing
        // those first would leave live windows over data that is gone.
        pruebas::drenar();
        fijarAbridorArticulo({});
        traspasos() = {};
        vg().proyecto = vg().proyectoAuxiliar = nullptr;
        vg().conjunto = nullptr;
        CatalogoPrueba::vaciar();
    }
    // Valid while nuevo is alive; a test that destroys that window must point nuevo at another one
    // before using this or marcado.
    PanelNuevoConjuntoMM& casillas() { return *nuevo->cuerpoNuevoConjunto(); }
    std::vector<miWxBases::MiCheckBox*> seisCasillas() {
        auto& c = casillas();
        return {c.fachadaCheck,     c.cubiertaCheck,    c.sueloCheck,
                c.bajoForjadoCheck, c.falsoTechosCheck, c.particionVerticalCheck};
    }
    // The element selection as the new-set window's Next opens it for the one ticked kind.
    AsistenteMarcadoPiezas* marcado(const std::string& tipo) {
        // Exactly the box whose control name equals tipo stays ticked: "suelo" gives one tick in
        // six. A name that no box has unticks them all. The handler is called directly, and a null
        // result means that no selection window was open afterwards.
        for (auto* c : seisCasillas()) c->SetValue(c->GetName() == tipo);
        wxCommandEvent e;
        nuevo->OnButtonSiguiente(e);
        auto v = pruebas::abiertas<AsistenteMarcadoPiezas>();
        return v.empty() ? nullptr : v.back();
    }
    static std::vector<std::string> nombres(const ListaElementos& l) {
        std::vector<std::string> r;
        for (const auto& e : l) r.push_back(e->getText("nombre"));
        return r;
    }
};

// A measure of the set that insulates the element, as a product step leaves it.
void aislar(norvModels::ConjuntoMedidaMejora& c, const std::shared_ptr<modelo::Model>& e) {
    // Elements count as used when a measure of the set holds them, so this has to run before the
    // selection window is built. For example, insulating the second facade leaves the first and
    // third free.
    auto m = modelo::crear<norv::interfazQiv::MedidaMejoraAislamiento>(
        {{"nombre", "Aislamiento de " + e->getText("nombre")}});
    m->set("conjunto", c.conjunto());
    norvModels::asignarElementos(*m, {e});
}

// Ticks or unticks a row's box as a click does: the button pressed and let go over the box.
void alternar(HojaAsistenteMarcadoPiezas& h, long fila) {
    // The box's rectangle depends on the scroll position, so the row is brought into view and
    // pending events are run before it is asked for.
    auto& lista = *h.list_ctrl;
    lista.EnsureVisible(fila);
    pruebas::drenar();
    const wxRect caja = lista.rectanguloCasilla(fila, 0);
    // A row without a box fails here. The assertion leaves this helper alone, so the calling test
    // carries on with its next line.
    ASSERT_FALSE(caja.IsEmpty()) << fila;
    for (const auto tipo : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent e(tipo);
        // The click lands in the middle: a box 16 pixels wide at x = 4 is pressed at x = 12. Press
        // and release share the point, so the two events make one click.
        e.SetPosition(caja.GetPosition() + wxPoint(caja.width / 2, caja.height / 2));
        e.SetEventObject(&lista);
        lista.HandleWindowEvent(e);
    }
}

}  // namespace

// Three facades, the middle one used: rows 0 and 2 are free and row 1 is not. The test then
// follows two lists that differ in order: listadoID keeps ids as they were ticked, while
// listadoUtilizadoEnMedida keeps records in row order.
TEST_F(Marcado, LaSeleccionSeAbreSobreElNuevoConjuntoConLosElementosLibresMarcados) {
    obra.annadir("fachada", "Fachada este");
    // Index 1 is the cellar facade. Both this and the added facade come before the window opens,
    // because the rows and the starting ticks are worked out then.
    aislar(*vg().conjunto, obra.elementos["fachada"][1]);
    auto* v = marcado("fachada");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->parent, nuevo);
    EXPECT_EQ(v->GetSize(), wxSize(600, 714));
    EXPECT_EQ(v->GetTitle().utf8_string(), "Selección elementos");
    EXPECT_EQ(v->conjunto, vg().conjunto);
    ASSERT_EQ(v->elementosAsociados.size(), 1u);
    EXPECT_EQ(v->elementosAsociados[0], catalogo.elementos["fachada"]);
    EXPECT_EQ(miWxBases::ventanaModal(), v);
    auto& h = *v->cuerpoMarcado();
    ASSERT_EQ(h.list_ctrl->GetItemCount(), 3);
    EXPECT_EQ(h.list_ctrl->GetColumnCount(), 2);
    EXPECT_EQ(h.list_ctrl->GetItemText(1, 1).utf8_string(), "Fachada sótano");
    // The used element: its name, no box; the list holds no window for a box.
    EXPECT_EQ(h.list_ctrl->casilla(1, 0), std::nullopt);
    EXPECT_TRUE(h.list_ctrl->GetItemText(1, 0).empty());
    EXPECT_TRUE(h.list_ctrl->GetChildren().empty());
    const auto& f = obra.elementos["fachada"];
    // Ids of the ticked rows, in row order at the start; the used element's id is left out
    // although its row is shown.
    EXPECT_EQ(h.listadoID, (std::vector<std::int64_t>{f[0]->id(), f[2]->id()}));
    EXPECT_EQ(nombres(h.listadoUtilizadoEnMedida),
              (std::vector<std::string>{"Fachada norte", "Fachada este"}));
    // Rows follow the project's order, used elements included, so the row number is also the index
    // into f.
    for (long fila : {0L, 2L}) {
        EXPECT_EQ(h.list_ctrl->casilla(fila, 0), true);
        EXPECT_EQ(h.filaDeElemento(f[fila]->id()), fila);
        // Where a check box's window stood: centred in the first column, as tall as one.
        const wxRect caja = h.list_ctrl->rectanguloCasilla(fila, 0);
        const wxRect celda = h.list_ctrl->rectanguloCelda(fila, 0);
        EXPECT_TRUE(celda.Contains(caja)) << fila;
        // Equal margins left and right. With inclusive edges, a box over 8 to 21 in a cell over 0
        // to 29 leaves 8 on each side.
        EXPECT_EQ(caja.GetLeft() - celda.GetLeft(), celda.GetRight() - caja.GetRight()) << fila;
        EXPECT_EQ(celda.height, caja.height + 4) << fila;
    }
    EXPECT_EQ(h.filaDeElemento(f[1]->id()), 1);
    // An id that no row has gives -1, so callers can tell it from row 0.
    EXPECT_EQ(h.filaDeElemento(-7), -1);
    // Boxes left as offered write no list.
    EXPECT_TRUE(vg().listadoElementos.empty());
    // The keyboard is on the first box; Space unticks it, Down goes to the next box (the used
    // row has none), Enter ticks the first again and Up stays on the first.
    EXPECT_EQ(h.list_ctrl->filaConTeclado(), 0);
    // The key event goes straight to the list, so the check does not depend on which window the
    // desktop has given the focus. The code is written to m_keyCode because wxKeyEvent has no
    // setter for it.
    const auto tecla = [&](int codigo) {
        wxKeyEvent e(wxEVT_CHAR_HOOK);
        e.m_keyCode = codigo;
        e.SetEventObject(h.list_ctrl);
        h.list_ctrl->HandleWindowEvent(e);
    };
    tecla(WXK_SPACE);
    EXPECT_EQ(h.list_ctrl->casilla(0, 0), false);
    EXPECT_EQ(h.listadoID, (std::vector<std::int64_t>{f[2]->id()}));
    tecla(WXK_DOWN);
    EXPECT_EQ(h.list_ctrl->filaConTeclado(), 2);
    tecla(WXK_DOWN);
    EXPECT_EQ(h.list_ctrl->filaConTeclado(), 2);
    tecla(WXK_UP);
    tecla(WXK_UP);
    EXPECT_EQ(h.list_ctrl->filaConTeclado(), 0);
    tecla(WXK_RETURN);
    EXPECT_EQ(h.list_ctrl->casilla(0, 0), true);
    // Row 0 was taken out and put back, so its id now follows row 2's: {f0, f2} became {f2} and
    // then {f2, f0}.
    EXPECT_EQ(h.listadoID, (std::vector<std::int64_t>{f[2]->id(), f[0]->id()}));
    // A click beside the box, in the used row or on a name, changes nothing.
    for (const wxPoint p : {h.list_ctrl->rectanguloCasilla(0, 0).GetTopLeft() - wxPoint(3, 0),
                            h.list_ctrl->rectanguloCelda(1, 0).GetTopLeft() + wxPoint(15, 10),
                            h.list_ctrl->rectanguloCelda(2, 1).GetTopLeft() + wxPoint(20, 10)})
        for (const auto tipo : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent e(tipo);
            e.SetPosition(p);
            e.SetEventObject(h.list_ctrl);
            h.list_ctrl->HandleWindowEvent(e);
        }
    // A stray toggle would show here: row 0 would lose f0, row 2 would lose f2, and the used row
    // would gain f1.
    EXPECT_EQ(h.listadoID, (std::vector<std::int64_t>{f[2]->id(), f[0]->id()}));
    EXPECT_EQ(h.tituloDescripcionText->GetLabel().utf8_string(),
              "Seleccione los elementos a los que quiere aplicar la medida:");
    EXPECT_TRUE(h.textoInformativo->GetLabel().utf8_string().ends_with("de medida de mejora"));
    EXPECT_FALSE(h.textoSinElementos->IsShown());
    pruebas::comprobarDisposicion(*v, "asistenteMarcadoPiezas");

    // Unticking and ticking again: the id goes last, the records stay in list order.
    alternar(h, 0);
    EXPECT_EQ(h.listadoID, (std::vector<std::int64_t>{f[2]->id()}));
    alternar(h, 0);
    EXPECT_EQ(h.listadoID, (std::vector<std::int64_t>{f[2]->id(), f[0]->id()}));
    EXPECT_EQ(nombres(h.listadoUtilizadoEnMedida),
              (std::vector<std::string>{"Fachada norte", "Fachada este"}));
    // A change of ticks also writes the records to the shared list under the window's kind, and it
    // must match the window's own copy.
    EXPECT_EQ(vg().listadoElementos["fachada"], h.listadoUtilizadoEnMedida);
    alternar(h, 0);
    alternar(h, 2);
    EXPECT_TRUE(h.listadoID.empty());
    EXPECT_TRUE(h.listadoUtilizadoEnMedida.empty());
    EXPECT_TRUE(vg().listadoElementos["fachada"].empty());

    // cargarDatos extends the kind's entry with the free elements and ticks them all again.
    vg().listadoElementos.clear();
    // Starts with no entry for the kind and no ticked row, so the result comes from this call
    // alone. The ids return to row order, which drops the {f2, f0} order left by the clicks.
    h.cargarDatos();
    EXPECT_EQ(nombres(vg().listadoElementos["fachada"]),
              (std::vector<std::string>{"Fachada norte", "Fachada este"}));
    EXPECT_EQ(h.listadoID, (std::vector<std::int64_t>{f[0]->id(), f[2]->id()}));
}

// Two ways to have nothing to choose: an element that is shown but used, and no project at all. In
// both the notice is visible as soon as the window is built, and neither is treated as an error.
TEST_F(Marcado, UnTipoSinElementosLibresOSinProyectoDaUnaListaVaciaYLoDiceAlAbrirse) {
    // The set insulates the only roof (asked by name): nothing is free, cargarDatos adds nothing.
    aislar(*vg().conjunto, obra.elementos["cubierta"][0]);
    auto* v = marcado("cubierta");
    ASSERT_NE(v, nullptr);
    auto& h = *v->cuerpoMarcado();
    EXPECT_EQ(h.list_ctrl->GetItemCount(), 1);
    EXPECT_TRUE(h.listadoID.empty());
    // Said in the window before Next is pressed.
    EXPECT_TRUE(h.textoSinElementos->IsShown());
    EXPECT_EQ(h.textoSinElementos->GetLabel().utf8_string(), "No hay elementos para seleccionar");
    pruebas::comprobarDisposicion(*v, "asistenteMarcadoPiezas_sinElementos");
    h.cargarDatos();
    // Asked with count because the [] operator would insert the very key whose absence is checked.
    EXPECT_EQ(vg().listadoElementos.count("cubierta"), 0u);
    v->Close();
    pruebas::drenar();
    EXPECT_EQ(miWxBases::ventanaModal(), nuevo);

    // The window is built directly, as the project is gone. The list must still get its two
    // columns, with no rows.
    vg().proyecto = nullptr;
    auto* sin = AsistenteMarcadoPiezas::crear(nuevo, "fachada", vg().conjunto, {});
    EXPECT_EQ(sin->cuerpoMarcado()->list_ctrl->GetItemCount(), 0);
    EXPECT_EQ(sin->cuerpoMarcado()->list_ctrl->GetColumnCount(), 2);
    EXPECT_TRUE(sin->cuerpoMarcado()->textoSinElementos->IsShown());
}

namespace {
// One kind key with the new-set box that Next must clear when no element is ticked. The key goes
// straight to the window, so it can be one that no box carries.
struct CasoVacio {
    const char* caso;
    std::string tipo;
    std::string casillaLimpia;  // "" none
};
// GoogleTest finds this through the argument's type and prints the case name in a failure, instead
// of the bytes of the struct.
void PrintTo(const CasoVacio& k, std::ostream* os) {
    *os << k.caso;
}
// Marcado already derives from Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
struct SinMarcar : Marcado, ::testing::WithParamInterface<CasoVacio> {};
}  // namespace

TEST_P(SinMarcar, AvisaLimpiaLaCasillaDelTipoYDevuelveElNuevoConjunto) {
    const auto& k = GetParam();
    // With all six ticked, the one box that Next clears stands out, and so would any box cleared
    // by mistake.
    for (auto* c : seisCasillas()) c->SetValue(true);
    auto* v = AsistenteMarcadoPiezas::crear(nuevo, k.tipo, vg().conjunto,
                                            norvModels::ElementoAsociado::deTipo(k.tipo));
    auto& h = *v->cuerpoMarcado();
    // Free rows start ticked, so one click on each leaves none ticked. With no rows the loop does
    // nothing and Next meets the same empty choice.
    for (long fila = 0; fila < h.list_ctrl->GetItemCount(); ++fila) alternar(h, fila);
    // Next gives the window up for destruction, so v must not be used after the drain. The weak
    // reference turns null when the window is really deleted.
    wxWeakRef<AsistenteMarcadoPiezas> ref(v);
    // In place before Next, so that the warning is answered and kept in vistos instead of waiting
    // for a user.
    pruebas::RespondedorDialogos r;
    wxCommandEvent e;
    v->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_EQ(r.vistos.size(), 1u);
    EXPECT_EQ(r.vistos[0].mensaje, "No hay elementos para seleccionar");
    EXPECT_EQ(r.vistos[0].titulo, "Aviso");
    EXPECT_FALSE(ref);
    // The box is matched by exact name: "falsoTecho" clears that box and leaves five ticked, while
    // "Fachada" with a capital clears none and all six stay.
    for (auto* c : seisCasillas()) {
        const bool limpia = c->GetName().utf8_string() == k.casillaLimpia;
        EXPECT_EQ(c->GetValue(), !limpia) << c->GetName();
    }
    EXPECT_TRUE(articulos.empty());
    EXPECT_TRUE(pruebas::abiertas<AsistenteClaseRemedio>().empty());
    EXPECT_EQ(miWxBases::ventanaModal(), nuevo);
}

// The last argument names each test after its case. GoogleTest takes letters, digits and
// underscores there, and the names must differ within the suite.
INSTANTIATE_TEST_SUITE_P(Casos, SinMarcar,
                         ::testing::Values(CasoVacio{"Fachada", "fachada", "fachada"},
                                           CasoVacio{"FalsoTecho", "falsoTecho", "falsoTecho"},
                                           CasoVacio{"ClaveConMayuscula", "Fachada", ""},
                                           CasoVacio{"ClaveVacia", "", ""}),
                         [](const auto& i) { return std::string(i.param.caso); });

namespace {
// What Next should lead to for a kind and a choice of elements. One type in tipos means the
// product window; none, or two and more, means the solution-type window with those types in that
// order.
struct CasoSiguiente {
    const char* caso;
    std::string tipo;
    std::vector<std::string> desmarcar;  // names of elements unticked before Next
    bool asociadosDobles;                // the kind's associated types given twice
    std::vector<std::string> tipos;      // the types offered; one: the product window directly
};
void PrintTo(const CasoSiguiente& k, std::ostream* os) {
    *os << k.caso;
}
struct Siguiente : Marcado, ::testing::WithParamInterface<CasoSiguiente> {};
}  // namespace

TEST_P(Siguiente, AbreElPasoQueTocaPropiedadDelNuevoConjunto) {
    const auto& k = GetParam();
    // This facade stays ticked in the case that unticks "Fachada sótano". Two types must still be
    // offered there, which shows that the ground is recognised by exact spelling.
    obra.annadir("fachada", "Fachada patio", "Terreno");  // capital letter: not the ground
    auto asociados = norvModels::ElementoAsociado::deTipo(k.tipo);
    // Repeated types are not merged. The one type given twice counts as two, so the solution-type
    // window opens with both columns and the direct way to the products is not taken.
    if (k.asociadosDobles) asociados.push_back(asociados.at(0));
    auto* v = AsistenteMarcadoPiezas::crear(nuevo, k.tipo, vg().conjunto, asociados);
    auto& h = *v->cuerpoMarcado();
    for (long fila = 0; fila < h.list_ctrl->GetItemCount(); ++fila)
        for (const auto& n : k.desmarcar)
            if (h.list_ctrl->GetItemText(fila, 1).utf8_string() == n) alternar(h, fila);
    // Copied by value, because Next destroys the window and h with it.
    const auto elegidos = h.listadoUtilizadoEnMedida;
    wxWeakRef<AsistenteMarcadoPiezas> ref(v);
    wxCommandEvent e;
    v->OnButtonSiguiente(e);
    pruebas::drenar();
    EXPECT_FALSE(ref);
    // With a single type there is nothing to choose. The products open as a child of the new-set
    // window, carry no selected types, and list the catalogue's solutions of that type.
    if (k.tipos.size() == 1) {
        ASSERT_EQ(articulos.size(), 1u);
        const auto& a = articulos[0];
        EXPECT_EQ(a.parent, nuevo);
        EXPECT_EQ(a.conjunto, vg().conjunto);
        EXPECT_EQ(a.listadoUtilizadoEnMedida, elegidos);
        EXPECT_TRUE(a.elementosSeleccionados.empty());
        ASSERT_FALSE(a.listadoSolucion.empty());
        EXPECT_EQ(a.listadoSolucion[0]->tipoSolucion()->nombre(), k.tipos[0]);
        EXPECT_EQ(a.listadoSolucion, catalogo.de(a.listadoSolucion[0]->tipoSolucion()));
        EXPECT_TRUE(pruebas::abiertas<AsistenteClaseRemedio>().empty());
        return;
    }
    // Reached with no types as well: "falsoTecho" has none associated, and the window opens all
    // the same with an empty offer.
    EXPECT_TRUE(articulos.empty());
    auto c = pruebas::abiertas<AsistenteClaseRemedio>();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0]->parent, nuevo);
    EXPECT_EQ(c[0]->conjunto, vg().conjunto);
    EXPECT_EQ(c[0]->listadoUtilizadoEnMedida, elegidos);
    std::vector<std::string> ofrecidos;
    for (const auto& t : c[0]->listadoTipoSolucion) ofrecidos.push_back(t->nombre());
    EXPECT_EQ(ofrecidos, k.tipos);
    EXPECT_EQ(miWxBases::ventanaModal(), c[0]);
    // Back returns to the new-set window.
    c[0]->OnButtonAnterior(e);
    pruebas::drenar();
    EXPECT_EQ(miWxBases::ventanaModal(), nuevo);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Siguiente,
    ::testing::Values(
        CasoSiguiente{
            "FachadaConTerrenoSoloTrasdosado", "fachada", {}, false, {"Trasdosado interior"}},
        CasoSiguiente{"FachadaSinTerrenoDosTipos",
                      "fachada",
                      {"Fachada sótano"},
                      false,
                      {"Aislamiento por el exterior (SATE)", "Trasdosado interior"}},
        CasoSiguiente{"CubiertaDosTipos",
                      "cubierta",
                      {},
                      false,
                      {"Cubierta invertida", "Aislamiento bajo cubierta"}},
        CasoSiguiente{"SueloUnTipo", "suelo", {}, false, {"Aislamiento de suelo"}},
        CasoSiguiente{"SinTiposAsociados", "falsoTecho", {}, false, {}},
        CasoSiguiente{"TipoRepetidoNoSeSalta",
                      "bajoForjado",
                      {},
                      true,
                      {"Aislamiento bajo forjado", "Aislamiento bajo forjado"}}),
    [](const auto& i) { return std::string(i.param.caso); });

namespace {

// Opens the solution-type window directly over nuevo, with types of the test's choosing and the
// project's envelope elements, so the presses can be tested without going through the selection.
struct ClaseRemedio : Marcado {
    AsistenteClaseRemedio* abrir(ListaTiposSolucion tipos,
                                 FabricaInformacion informacion = informacionContada()) {
        auto* v = AsistenteClaseRemedio::crear(nuevo, vg().conjunto, std::move(tipos),
                                               obra.proyecto->cerramientos(), informacion);
        // Shown and made modal here, as crear leaves both to its caller; TearDown releases the
        // modal state.
        v->Show();
        v->MakeModal(true);
        return v;
    }
    static HojaAsistenteClaseRemedio& radios(AsistenteClaseRemedio& v) {
        return *v.cuerpoClaseRemedio()->panelComun;
    }
    // Works for windows opened with the default factory. With another information panel the cast
    // gives null and must not be dereferenced.
    static InformacionContada& info(AsistenteClaseRemedio& v) {
        return *dynamic_cast<InformacionContada*>(v.cuerpoClaseRemedio()->panelEspecifico);
    }
    // The ticked columns as "1" / "0".
    static std::string marcas(AsistenteClaseRemedio& v) {
        std::string r;
        for (auto* b : radios(v).botones()) r += b->GetValue() ? '1' : '0';
        return r;
    }
    // The choice reacts to the mouse press itself, so that is the event sent, with the button as
    // its source. It is processed before the call returns, so marks and types can be read on the
    // next line.
    static void pulsar(AsistenteClaseRemedio& v, std::size_t columna) {
        auto* b = radios(v).botones().at(columna);
        wxMouseEvent e(wxEVT_LEFT_DOWN);
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }
};

// One press and the whole state expected after it. Column and marks use the order SATE, lining,
// inverted roof, whatever order the window shows.
struct Pulsacion {
    std::size_t columna;
    std::string marcas;
    std::string tipoSolucion, tipoSolucion2, informacion;  // names, "" none
};
struct CasoPulsaciones {
    const char* caso;
    bool forroPrimero;  // columns [lining, SATE, inverted roof], else [SATE, lining, inverted]
    std::vector<Pulsacion> pasos;
};
void PrintTo(const CasoPulsaciones& k, std::ostream* os) {
    *os << k.caso;
}
struct Pulsaciones : ClaseRemedio, ::testing::WithParamInterface<CasoPulsaciones> {};

// Compared with the catalogue's names letter by letter. The lining's name also decides how the
// window treats that type, so a change of case there changes the behaviour.
const std::string kSate = "Aislamiento por el exterior (SATE)";
const std::string kForro = "Trasdosado interior";
const std::string kInvertida = "Cubierta invertida";

}  // namespace

// Main types exclude each other, and the lining is a second choice that can join one. SATE gives
// "100", then the lining "110" with the panel on the lining, and the lining again returns to "100"
// with the panel back on SATE. Pressing a main type while the lining stands alone unticks the
// lining.
TEST_P(Pulsaciones, SiguenLaTablaDeClics) {
    const auto& k = GetParam();
    auto* v = k.forroPrimero
                  ? abrir({catalogo.trasdosado, catalogo.sate, catalogo.cubiertaInvertida})
                  : abrir({catalogo.sate, catalogo.trasdosado, catalogo.cubiertaInvertida});
    auto& r = radios(*v);
    EXPECT_EQ(marcas(*v), "000");
    // The panel is told once on opening, with no type, before any press.
    EXPECT_EQ(info(*v).vistos, std::vector<std::string>{""});
    int n = 0;
    for (const auto& p : k.pasos) {
        const auto antes = info(*v).vistos;
        // Turns the table's column into the one on screen. With the lining first, SATE's 0 becomes
        // 1, the lining's 1 becomes 0, and the inverted roof stays at 2.
        pulsar(*v, k.forroPrimero ? (p.columna == 0 ? 1 : p.columna == 1 ? 0 : 2) : p.columna);
        // Marks given in the [SATE, lining, inverted] order.
        std::string m = marcas(*v);
        // Undoes the same swap on the marks: the lining pressed in the first column reads "100" on
        // screen and "010" in the table.
        if (k.forroPrimero) std::swap(m[0], m[1]);
        EXPECT_EQ(m, p.marcas) << "paso " << n;
        EXPECT_EQ(r.tipoSolucion ? r.tipoSolucion->nombre() : "", p.tipoSolucion) << "paso " << n;
        EXPECT_EQ(r.tipoSolucion2 ? r.tipoSolucion2->nombre() : "", p.tipoSolucion2)
            << "paso " << n;
        // A press must update the panel at least once. It may do so more often, and the last
        // update is the one compared.
        ASSERT_GT(info(*v).vistos.size(), antes.size()) << "paso " << n;
        EXPECT_EQ(info(*v).vistos.back(), p.informacion) << "paso " << n;
        ++n;
    }
}

// Columns: 0 SATE, 1 lining, 2 inverted roof.
INSTANTIATE_TEST_SUITE_P(
    Casos, Pulsaciones,
    ::testing::Values(
        CasoPulsaciones{"PrincipalYForroYForroFuera",
                        false,
                        {{0, "100", kSate, "", kSate},
                         {1, "110", kSate, kForro, kForro},
                         {1, "100", kSate, "", kSate}}},
        CasoPulsaciones{"ForroSinPrincipal", false, {{1, "010", "", kForro, kForro}}},
        CasoPulsaciones{"OtroPrincipalQuitaElForro",
                        true,
                        {{1, "010", "", kForro, kForro}, {2, "001", kInvertida, "", kInvertida}}},
        CasoPulsaciones{"SoltarPrincipalDejaElForroDetras",
                        false,
                        {{0, "100", kSate, "", kSate},
                         {1, "110", kSate, kForro, kForro},
                         {0, "010", "", kForro, kForro}}},
        CasoPulsaciones{"SoltarPrincipalDejaElForroDelante",
                        true,
                        {{1, "010", "", kForro, kForro},
                         {2, "001", kInvertida, "", kInvertida},
                         {1, "011", kInvertida, kForro, kForro},
                         {2, "010", "", kForro, kForro}}},
        CasoPulsaciones{"SoltarPrincipalSinForro",
                        false,
                        {{2, "001", kInvertida, "", kInvertida}, {2, "000", "", "", ""}}}),
    [](const auto& i) { return std::string(i.param.caso); });

TEST_F(ClaseRemedio, VentanaColumnasYUnCatalogoSinForro) {
    // The shipped solution-type pictures, where the catalogue's download puts them.
    const auto vistas = norv::tablasPermanentes::tablas().DirectorioImagenesVistas;
    // Done before the window opens, so that its columns find their pictures. Files already there
    // are skipped, as copy_file would otherwise throw on an existing target.
    for (const auto& f :
         std::filesystem::directory_iterator(std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" /
                                             "catalogo" / "imagenes" / "vistas"))
        std::filesystem::copy_file(f.path(), vistas / f.path().filename(),
                                   std::filesystem::copy_options::skip_existing);
    // Uses the registered information panel instead of the recording one, so info() cannot be used
    // in this test.
    auto* v = abrir({catalogo.sate, catalogo.trasdosado}, informacionRegistrada());
    EXPECT_EQ(v->GetSize(), wxSize(850, 714));
    EXPECT_EQ(v->title, "");
    EXPECT_EQ(v->GetTitle().utf8_string(), "Tipo de solución");
    auto& r = radios(*v);
    EXPECT_EQ(r.staticTextTitulo->GetLabel().utf8_string(), "Selecciona la solución");
    auto b = r.botones();
    ASSERT_EQ(b.size(), 2u);
    // Each button carries its type's id as its name, which ties a column to a catalogue record.
    EXPECT_EQ(b[0]->GetName().utf8_string(), std::to_string(catalogo.sate->id()));
    EXPECT_EQ(b[1]->GetName().utf8_string(), std::to_string(catalogo.trasdosado->id()));
    EXPECT_EQ(b[0]->GetSize(), wxSize(23, 23));
    // Each type's name wraps under its picture and shows whole: the layout check below.
    // The list above, the information below, 2:3.
    auto* cuerpo = v->cuerpoClaseRemedio();
    EXPECT_LT(cuerpo->panelComun->GetPosition().y, cuerpo->panelEspecifico->GetPosition().y);
    pulsar(*v, 0);
    pulsar(*v, 1);
    pruebas::comprobarDisposicion(*v, "asistenteClaseRemedio");
    // Takes back the two presses made for the layout check: "11" becomes "10" and then "00", so
    // the next part starts with nothing ticked.
    pulsar(*v, 1);
    pulsar(*v, 0);

    // Without a type named exactly "Trasdosado interior" every type is a main type.
    catalogo.trasdosado->set("nombre", "Trasdosado Interior");
    // The window is already open, so the new name counts at the moment of the press. Both types
    // now exclude each other: the second column gives "01", and the first then replaces it with
    // "10".
    pulsar(*v, 1);
    pulsar(*v, 0);
    EXPECT_EQ(marcas(*v), "10");
    EXPECT_EQ(r.tipoSolucion, catalogo.sate);
    EXPECT_EQ(r.tipoSolucion2, nullptr);
    // A type gone from the catalogue: the press does nothing.
    catalogo.sate->delete_();
    // SATE's column is ticked, so a normal press would release it and give "00". The marks staying
    // at "10" show that the press was ignored.
    pulsar(*v, 0);
    EXPECT_EQ(marcas(*v), "10");
}

namespace {
struct CasoEleccion {
    const char* caso;
    std::vector<std::size_t> pulsar;  // columns of [SATE, lining]
    std::vector<std::string> elegidos;
};
void PrintTo(const CasoEleccion& k, std::ostream* os) {
    *os << k.caso;
}
struct Eleccion : ClaseRemedio, ::testing::WithParamInterface<CasoEleccion> {};
}  // namespace

// Unlike the element selection, this window outlives Next: the products open as its child and it
// waits, disabled, behind them. With nothing chosen it warns and stays modal.
TEST_P(Eleccion, SiguienteAbreLosProductosDelPrimeroYLaVentanaSigue) {
    const auto& k = GetParam();
    auto* v = abrir({catalogo.sate, catalogo.trasdosado});
    for (auto c : k.pulsar) pulsar(*v, c);
    pruebas::RespondedorDialogos r;
    wxCommandEvent e;
    v->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_FALSE(v->destruccionPedida());
    if (k.elegidos.empty()) {
        ASSERT_EQ(r.vistos.size(), 1u);
        EXPECT_EQ(r.vistos[0].mensaje, "Selecciona un elemento");
        EXPECT_TRUE(articulos.empty());
        EXPECT_EQ(miWxBases::ventanaModal(), v);
        return;
    }
    EXPECT_TRUE(r.vistos.empty());
    ASSERT_EQ(articulos.size(), 1u);
    const auto& a = articulos[0];
    EXPECT_EQ(a.parent, v);
    std::vector<std::string> elegidos;
    for (const auto& t : a.elementosSeleccionados) elegidos.push_back(t->nombre());
    EXPECT_EQ(elegidos, k.elegidos);
    // The products listed are those of the first chosen type: SATE's when both are ticked, and the
    // lining's when it stands alone.
    EXPECT_EQ(a.listadoSolucion, catalogo.de(a.elementosSeleccionados[0]));
    EXPECT_EQ(a.listadoUtilizadoEnMedida, v->listadoUtilizadoEnMedida);
    EXPECT_NE(miWxBases::ventanaModal(), v);
    EXPECT_FALSE(v->IsEnabled());
}

// The chosen types come with the main one first and the lining second, as in the "Ambos" case.
INSTANTIATE_TEST_SUITE_P(Casos, Eleccion,
                         ::testing::Values(CasoEleccion{"Ninguno", {}, {}},
                                           CasoEleccion{"SoloPrincipal", {0}, {kSate}},
                                           CasoEleccion{"SoloForro", {1}, {kForro}},
                                           CasoEleccion{"Ambos", {0, 1}, {kSate, kForro}}),
                         [](const auto& i) { return std::string(i.param.caso); });

// Without an opener of the test's own, Next opens the product window itself.
TEST_F(Marcado, SinAbridorPropioSiguienteAbreLaVentanaDeProductos) {
    // An empty opener brings back the built-in one. The floor has a single type, so Next goes
    // straight to the products without the solution-type window.
    fijarAbridorArticulo({});
    auto* v = marcado("suelo");
    ASSERT_NE(v, nullptr);
    pruebas::RespondedorDialogos r;
    auto* barra = dynamic_cast<HojaAsistenteMandosPrevioProximo*>(v->panelBotones);
    ASSERT_NE(barra, nullptr);
    // Presses the real button of the bar, so its connection to the window's handler is tested too;
    // other tests call the handler directly.
    pruebas::pulsar(*barra->buttonSiguiente);
    pruebas::drenar();
    EXPECT_TRUE(r.vistos.empty());
    EXPECT_EQ(pruebas::abiertas<AsistenteArticulo>().size(), 1u);
}

TEST_F(Marcado, DelNombreAlosTiposDeSolucionConElModeloDelCatalogo) {
    // The window from SetUp goes first, so that the search further down finds just the one opened
    // by naming the set. Until nuevo is set again it points at a deleted window.
    nuevo->Destroy();
    pruebas::drenar();
    auto auxiliar = std::make_shared<norvModels::Proyecto>(obra.libreria);
    // The auxiliary project is now a separate, empty one. The new set must land there, which is
    // why it lists "Fase 2" alone and not the "Fase 1" made in the working project.
    vg().proyectoAuxiliar = auxiliar;
    wxCommandEvent e;
    lista->OnButtonCrearConjunto(e);
    auto n = pruebas::abiertas<AsistenteRotuloLoteReciente>();
    ASSERT_EQ(n.size(), 1u);
    dynamic_cast<HojaRotuloLoteReciente*>(n[0]->panelCuerpo)->nombreCuadro->SetValue("Fase 2");
    n[0]->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_NE(vg().conjunto, nullptr);
    EXPECT_EQ(vg().conjunto->nombre(), "Fase 2");
    EXPECT_TRUE(vg().conjunto->esNorv);
    EXPECT_EQ(auxiliar->nombresConjuntos(), std::vector<std::string>{"Fase 2"});
    auto nuevos = pruebas::abiertas<AsistenteLoteReciente>();
    ASSERT_EQ(nuevos.size(), 1u);
    // marcado works on nuevo, so it has to point at the new window before the call.
    nuevo = nuevos[0];
    auto* m = marcado("fachada");
    ASSERT_NE(m, nullptr);
    m->OnButtonSiguiente(e);
    pruebas::drenar();
    // The ground facade leaves the lining alone: straight to the products.
    ASSERT_EQ(articulos.size(), 1u);
    EXPECT_EQ(articulos[0].conjunto, vg().conjunto);
    // No measure uses the facades in this set, so both come ticked. They belong to the working
    // project, although the set was created in the auxiliary one.
    EXPECT_EQ(nombres(articulos[0].listadoUtilizadoEnMedida),
              (std::vector<std::string>{"Fachada norte", "Fachada sótano"}));
}
