// The outside panels in their windows: the set list, the new-set kinds and
// the solution-type information, with their hand-overs.
#include <gtest/gtest.h>
#include <wx/weakref.h>

#include "comun/ventanas.h"
#include "norv/paneles/crearAsistente.h"
#include "norv/paneles/hojaAsistenteMandosPrevioProximo.h"
#include "plataforma/panelesExternos/panelesExternos.h"

using namespace norv::miWx;
using namespace norv::paneles;

namespace {

class AsistenteIndiceLotes : public BaseAsistente, public ConCrearConjunto {
  public:
    explicit AsistenteIndiceLotes(miWxBases::MiFrame* parent)
        : BaseAsistente(parent, [] {
              OpcionesAsistente o;
              o.PanelCuerpo = cuerpoPanelPrincipal();
              return o;
          }()) {}
    void OnButtonCrearConjunto(wxEvent& e) override {
        dynamic_cast<PanelPrincipal*>(panelCuerpo)->OnButtonCrearConjunto(e);
    }
};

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

struct Externos : ::testing::Test {
    miWxBases::MiFrame* duena = new miWxBases::MiFrame(nullptr, "host");
    void SetUp() override { panelesExternos::registrarPanelesExternos(); }
    void TearDown() override {
        traspasos() = {};
        duena->Destroy();
        pruebas::drenar();
    }
};

}  // namespace

TEST_F(Externos, ListaDeConjuntosYNuevoConjunto) {
    std::vector<std::string> nombres{"Fachada SATE", "Cubierta"};
    int abiertas = 0;
    traspasos().nombresConjuntos = [&] { return nombres; };
    traspasos().abrirNombreConjunto = [&](BaseAsistente& v) {
        EXPECT_EQ(v.nombreClase(), "AsistenteIndiceLotes");
        ++abiertas;
    };
    auto* v = crearAsistente<AsistenteIndiceLotes>(duena);
    auto* p = dynamic_cast<panelesExternos::PanelPrincipalExterno*>(v->panelCuerpo);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->listaConjuntos->GetItemCount(), 2);
    nombres.push_back("Suelo");
    p->OnCargarListadoConjuntosMM();
    EXPECT_EQ(p->listaConjuntos->GetItemText(2), "Suelo");
    wxCommandEvent e(wxEVT_BUTTON, p->botonNuevoConjunto->GetId());
    p->botonNuevoConjunto->HandleWindowEvent(e);
    EXPECT_EQ(abiertas, 1);
    v->SetSize(750, 600);
    pruebas::capturar(*v, "panelPrincipal");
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
    v->OnButtonSiguiente(e);
    EXPECT_EQ(r.vistos.size(), 1u);
    EXPECT_TRUE(tipos.empty());
    p->cubiertaCheck->SetValue(true);
    p->particionVerticalCheck->SetValue(true);
    v->OnButtonSiguiente(e);
    EXPECT_EQ(tipos, std::vector<std::string>{"cubierta"});
    pruebas::capturar(*v, "panelNuevoConjunto");
    wxWeakRef<BaseAsistente> ref(v);
    p->OnButtonAtras();
    pruebas::drenar();
    EXPECT_FALSE(ref);
}

TEST_F(Externos, InformacionMuestraElTipoOPideElegir) {
    auto* f = new miWxBases::MiFrame(nullptr, "info", wxSize(400, 300));
    auto* i = norv::paneles::panelesExternos().informacionClaseRemedio(*f);
    auto* x = dynamic_cast<panelesExternos::InformacionClaseRemedioExterna*>(i);
    ASSERT_NE(x, nullptr);
    EXPECT_FALSE(x->titulo->GetLabel().empty());
    EXPECT_FALSE(x->imagen->IsShown());
    // A picture name with a folder part gets the placeholder, never a file outside.
    i->tipoSolucion = DatosTipoSolucion{"Aislamiento por el exterior",
                                        "../secreto.png",
                                        {"Panel de lana mineral", "Panel de poliestireno"}};
    i->actualizarPanel();
    EXPECT_EQ(x->titulo->GetLabel(), "Aislamiento por el exterior");
    EXPECT_TRUE(x->imagen->IsShown());
    EXPECT_NE(x->soluciones->GetLabel().Find("poliestireno"), wxNOT_FOUND);
    i->tipoSolucion.reset();
    i->actualizarPanel();
    EXPECT_FALSE(x->imagen->IsShown());
    f->Destroy();
}
