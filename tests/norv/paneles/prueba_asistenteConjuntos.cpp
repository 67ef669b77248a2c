// Set-list, new-set and set-name windows of the measure-set wizard.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "comun/ventanas.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/paneles/abrirPaso.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/asistenteRotuloLoteReciente.h"
#include "norv/paneles/crearAsistente.h"
#include "norv/paneles/hojaAsistenteMandos.h"
#include "norv/paneles/modeloAsistente.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/panelesExternos/panelesExternos.h"

using namespace norv::paneles;
using norv::estadoComun::vg;
using norvModels::ConjuntoMedidaMejora;

namespace {

// A set of the catalogue model around a library set of that name.
std::shared_ptr<ConjuntoMedidaMejora> conjuntoNuevo(const std::string& nombre = "") {
    // Without an argument the library record's name is empty. The tests use such a set where only
    // its identity counts, since sets are compared here by shared pointer and not by name.
    return std::make_shared<ConjuntoMedidaMejora>(
        modelo::crear<norv::interfazQiv::ConjuntoMedidaMejora>({{"nombre", nombre}}));
}

// A body that counts what the new-set window hands it; back closes, as the
// real body must.
class CuerpoNuevoContado : public PanelNuevoConjuntoMM {
  public:
    // The window is both the parent of the body and the object kept in v, so that the body can
    // later close the window it sits in.
    explicit CuerpoNuevoContado(norv::miWx::BaseAsistente& p) : PanelNuevoConjuntoMM(&p), v(&p) {}
    norv::miWx::BaseAsistente* v;
    int siguientes = 0, atras = 0;
    // Tells the two ways back apart: true when the last call carried no event, false when it came
    // with one, as it does when the frame is closed.
    bool atrasSinEvento = false;
    void OnButtonSiguiente(wxEvent&) override { ++siguientes; }
    void OnButtonAtras(wxEvent* e) override {
        ++atras;
        atrasSinEvento = e == nullptr;
        v->funcionCerrarPantalla();
    }
};

// Fixture for the three windows. It replaces the wizard's model with lambdas over its own members,
// so a test steers what the windows see by changing nombres, grupos or fallarCreacion, and reads
// what they did from creados and exportaciones.
struct Conjuntos : ::testing::Test {
    // A raw pointer because wxWidgets deletes top-level windows itself: it must end through
    // Destroy and never through delete.
    miWxBases::MiFrame* host = new miWxBases::MiFrame(nullptr, "host", wxSize(300, 200));
    std::vector<std::shared_ptr<ConjuntoMedidaMejora>> creados;
    // The second name has a blank at each end on purpose. With it the name cases can show that
    // names are compared as they are, without trimming.
    std::vector<std::string> nombres{"Conjunto 1", " Fachadas "};
    // The host's groups: the sets' and one the list does not show.
    std::vector<std::string> grupos{"Conjunto 1", " Fachadas ", "Edificio rehabilitado"};
    int exportaciones = 0;
    bool fallarCreacion = false;

    void SetUp() override {
        panelesExternos::registrarPanelesExternos();
        ModeloAsistente m;
        // Stands in for the project: it keeps each set it makes in creados, so a test can check
        // how many were made and that the windows pass on that same object. With fallarCreacion it
        // throws before anything is recorded.
        m.crearOModificarConjunto = [this](const std::string& n) {
            if (fallarCreacion) throw std::runtime_error("el proyecto no admite más conjuntos");
            auto c = conjuntoNuevo(n);
            creados.push_back(c);
            return c;
        };
        m.marcarEsNorv = [](ConjuntoMedidaMejora& c) { c.esNorv = true; };
        m.exportarAInterfazQiv = [this] { ++exportaciones; };
        m.nombresConjuntos = [this] { return nombres; };
        m.nombresGrupos = [this] { return grupos; };
        fijarModeloAsistente(m);
        vg().conjunto = nullptr;
    }
    // The order matters: modality is released first, then the windows are destroyed, and the model
    // is replaced only once they are gone, because its lambdas point into this fixture.
    void TearDown() override {
        miWxBases::ventanaModal() ? miWxBases::ventanaModal()->MakeModal(false) : void();
        // Destroying a top-level window only queues its deletion, so the list being walked is not
        // shortened under the loop. The host is left for last, after the windows opened over it.
        for (auto* w : wxTopLevelWindows)
            if (w != host) w->Destroy();
        host->Destroy();
        // Handles the pending events, queued deletions included, while the fixture's model is
        // still in place.
        pruebas::drenar();
        // The fixture's lambdas hold this, which dangles once the test ends, so the global model
        // goes back to the catalogue's. The shared handover data is reset too, so nothing passes
        // into the next test.
        fijarModeloAsistente(modeloDelCatalogo());
        traspasos() = {};
    }
    // The set-list window as the plug-in's entry opens it.
    AsistenteIndiceLotes* lista() { return abrirComplemento(*host); }
    // The set-name window, opened through the list's new-set button.
    AsistenteRotuloLoteReciente* nombreDesde(AsistenteIndiceLotes& l) {
        // The handler is called directly because the bar's button is hidden and disabled and could
        // not be clicked. The new window is then looked up among the open ones of its class; null
        // means that none was opened.
        wxCommandEvent e;
        l.OnButtonCrearConjunto(e);
        auto v = pruebas::abiertas<AsistenteRotuloLoteReciente>();
        return v.empty() ? nullptr : v.back();
    }
};

}  // namespace

TEST_F(Conjuntos, ListaA750x600DondeEstabaCentradaYSinBotonVisible) {
    auto* l = lista();
    EXPECT_EQ(l->GetSize(), wxSize(750, 600));
    // Gives the expected position without working out the screen's centre: a second window of the
    // same class and parent is made and only its position is read. It is not opened as a step, so
    // the list is still expected to be the modal window further down.
    auto* referencia = crearAsistente<AsistenteIndiceLotes>(host);  // base frame, centred
    EXPECT_EQ(l->GetPosition(), referencia->GetPosition());
    referencia->Destroy();
    auto* barra = dynamic_cast<HojaAsistenteMandos*>(l->panelBotones);
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->IsShown());
    EXPECT_FALSE(barra->buttonCrearConjunto->IsShown());
    EXPECT_FALSE(barra->buttonCrearConjunto->IsEnabled());
    // The title member and the frame's caption are separate: the first is empty while the second
    // holds the text the user sees.
    EXPECT_EQ(l->title, "");
    EXPECT_EQ(l->GetTitle().utf8_string(), "Conjuntos de medidas de mejora");
    EXPECT_EQ(l->nombreClase(), "AsistenteIndiceLotes");
    EXPECT_EQ(miWxBases::ventanaModal(), l);
    EXPECT_EQ(l->conjunto, nullptr);
    pruebas::comprobarDisposicion(*l, "asistenteIndiceLotes");
}

TEST_F(Conjuntos, SalirConNoNoCambiaNadaYConSiDestruyeDevuelveLaModalidadYExportaUnaVez) {
    auto* l = lista();
    // The weak reference turns null when the window is deleted, so it can be tested after a close
    // where the plain pointer could not.
    wxWeakRef<AsistenteIndiceLotes> ref(l);
    bool destruidaAlExportar = false;
    miWxBases::MiFrame* modalAlExportar = nullptr;
    // A copy of the fixture's model with only the export replaced. The new lambda refers to locals
    // of this test, so the window has to be closed for good before the test returns.
    auto m = modeloAsistente();
    m.exportarAInterfazQiv = [&] {
        ++exportaciones;
        // At the time of the export the window may still exist with its deletion queued. Either
        // state counts, gone or asked to go.
        destruidaAlExportar = !ref || ref->destruccionPedida();
        modalAlExportar = miWxBases::ventanaModal();
    };
    fijarModeloAsistente(m);
    {
        pruebas::RespondedorDialogos no(false);
        // Closed twice to show that a No leaves nothing behind: the second close asks again, which
        // makes two questions, and the window stays modal with no export made.
        l->Close();
        l->Close();
        pruebas::drenar();
        ASSERT_EQ(no.vistos.size(), 2u);
        EXPECT_EQ(no.vistos[0].tipo, norv::miWx::TipoDialogo::Pregunta);
        EXPECT_EQ(no.vistos[0].mensaje, "¿Desea salir del complemento?");
    }
    ASSERT_TRUE(ref);
    EXPECT_EQ(miWxBases::ventanaModal(), l);
    EXPECT_EQ(exportaciones, 0);
    {
        pruebas::RespondedorDialogos si(true);
        l->Close();
        pruebas::drenar();
    }
    EXPECT_FALSE(ref);
    // One export in all: the two refused closes added none, and the accepted one did not export
    // twice.
    EXPECT_EQ(exportaciones, 1);
    EXPECT_TRUE(destruidaAlExportar);
    // Modality is already back with the host while the export runs, so a failure notice has a
    // usable window to appear over.
    EXPECT_EQ(modalAlExportar, host);
}

TEST_F(Conjuntos, UnaExportacionFallidaAlSalirSeAvisaSobreLaVentanaDelHost) {
    auto m = modeloAsistente();
    m.exportarAInterfazQiv = [] { throw std::runtime_error("el host rechaza el proyecto"); };
    fijarModeloAsistente(m);
    auto* l = lista();
    pruebas::RespondedorDialogos si(true);
    l->Close();
    pruebas::drenar();
    // The exit question comes first and the failure notice second. The failed export does not
    // bring the window back, since the host ends up modal.
    ASSERT_EQ(si.vistos.size(), 2u);
    EXPECT_EQ(si.vistos[1].tipo, norv::miWx::TipoDialogo::Aviso);
    EXPECT_EQ(si.vistos[1].mensaje,
              "No se ha podido llevar el proyecto al anfitrión:\nel host rechaza el proyecto");
    EXPECT_EQ(miWxBases::ventanaModal(), host);
}

// Leaving the plug-in says what the host's project file will not keep, after the
// export; with nothing to say, only the question is asked.
TEST_F(Conjuntos, AlSalirSeDiceLoQueElAnfitrionNoGuardaraEntero) {
    const std::vector<std::string> lineas{
        "ParticionHorizontalSuperiorConocida «Techo»: El anfitrión guarda este cerramiento por "
        "su superficie, sin su longitud ni su altura: al abrir de nuevo el proyecto no las "
        "tendrá.",
        "BombaDeCalorEstimada «Bomba»: El anfitrión guarda el tipo de bomba de calor solo de las "
        "que solo refrigeran: al abrir de nuevo el proyecto no tendrá su tipo «Aire-Agua»."};
    // Covers no notice, the singular and the plural: the model returns the first n of the two
    // lines.
    for (std::size_t n : {0u, 1u, 2u}) {
        SCOPED_TRACE(n);
        auto m = modeloAsistente();
        int exportadas = 0;
        m.exportarAInterfazQiv = [&] { ++exportadas; };
        m.avisosGuardado = [&] {
            // Checked inside the callback to fix the order: the notices are asked for when the
            // export has already run, and has run once.
            EXPECT_EQ(exportadas, 1);
            return std::vector<std::string>(lineas.begin(), lineas.begin() + n);
        };
        fijarModeloAsistente(m);
        auto* l = lista();
        pruebas::RespondedorDialogos si(true);
        l->Close();
        pruebas::drenar();
        // With n = 0 only the exit question is seen. With 1 or 2 there is the question and a
        // single box, as both lines are joined in one message and do not get a box each.
        ASSERT_EQ(si.vistos.size(), n == 0 ? 1u : 2u);
        if (n == 0) continue;
        EXPECT_EQ(si.vistos[1].tipo, norv::miWx::TipoDialogo::Aviso);
        // For n = 2 this gives the plural heading, a line break, the first line, another break and
        // the second line, with no break at the end.
        const std::string esperado =
            (n == 1 ? std::string("El anfitrión no guardará entero 1 registro del proyecto:")
                    : std::string("El anfitrión no guardará enteros 2 registros del proyecto:")) +
            "\n" + lineas[0] + (n == 2 ? "\n" + lineas[1] : std::string());
        EXPECT_EQ(si.vistos[1].mensaje, esperado);
        EXPECT_EQ(miWxBases::ventanaModal(), host);
    }
}

// Two new-set windows are opened in a row, one with a set and one without. Both have the list as
// parent, although the first is already modal when the second opens, and modality goes to the
// newest.
TEST_F(Conjuntos, CadaNuevoConjuntoAbreSuVentanaModalSobreLaLista) {
    auto* l = lista();
    auto c = conjuntoNuevo();
    l->cargarWizardNuevoConjunto(c);
    l->cargarWizardNuevoConjunto();
    auto v = pruebas::abiertas<AsistenteLoteReciente>();
    ASSERT_EQ(v.size(), 2u);
    for (auto* n : v) {
        EXPECT_EQ(n->parent, l);
        EXPECT_EQ(n->GetSize(), wxSize(600, 714));
        EXPECT_TRUE(n->IsShown());
        EXPECT_NE(n->cuerpoNuevoConjunto(), nullptr);
    }
    EXPECT_EQ(v[0]->conjunto, c);
    EXPECT_EQ(v[1]->conjunto, nullptr);
    EXPECT_EQ(miWxBases::ventanaModal(), v[1]);
    EXPECT_FALSE(l->IsEnabled());
    pruebas::comprobarDisposicion(*v[1], "asistenteLoteReciente");
}

TEST_F(Conjuntos, NuevoConjuntoPasaSiguienteAtrasYCierreAlCuerpoYLaBarraCierraSinEl) {
    auto* l = lista();
    // Factory that puts the counting body in place of the real one. It captures nothing and
    // ignores its second argument, the default factory offered to it.
    auto cuerpo = [](norv::miWx::BaseAsistente& p, const norv::miWx::FabricaPanel*) -> wxWindow* {
        return new CuerpoNuevoContado(p);
    };
    // Three ways out: 0 closes the frame and reaches the body with an event, 1 calls the window's
    // back without an event, and 2 is the bar's previous button, which closes the window without
    // calling the body.
    for (int via = 0; via < 3; ++via) {
        auto* v = AsistenteLoteReciente::crear(l, nullptr, wxString(), cuerpo);
        abrirPaso(*l, *v);
        auto* c = dynamic_cast<CuerpoNuevoContado*>(v->panelCuerpo);
        ASSERT_NE(c, nullptr);
        wxWeakRef<AsistenteLoteReciente> ref(v);
        wxCommandEvent e;
        v->OnButtonSiguiente(e);
        EXPECT_EQ(c->siguientes, 1);
        if (via == 0) v->Close();
        if (via == 1) v->OnButtonAtras();
        if (via == 2) v->OnButtonAnterior(e);
        EXPECT_EQ(c->atras, via == 2 ? 0 : 1) << via;
        // On the third way the body's back never runs, so its flag would say nothing and is not
        // checked.
        if (via < 2) {
            EXPECT_EQ(c->atrasSinEvento, via == 1) << via;
        }
        pruebas::drenar();
        EXPECT_FALSE(ref) << via;
        EXPECT_EQ(miWxBases::ventanaModal(), l) << via;
    }
}

namespace {
// An entry that reports itself invalid.
class CuadroInvalido : public miWxBases::MiTextCtrl {
  public:
    using MiTextCtrl::MiTextCtrl;
    bool esCorrecto() const override { return false; }
};

// One name typed in the window and its expected outcome. Three results are possible: accepted
// (valido with an empty aviso), refused with a box (aviso set) and refused in silence (not valido,
// aviso empty).
struct CasoNombre {
    const char* caso;
    std::string texto;
    bool valido;
    std::string aviso;        // empty: accepted, or refused silently when !valido
    std::string creado = {};  // the set's name when it differs from what was typed
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const CasoNombre& k, std::ostream* os) {
    *os << k.caso;
}

std::string vacio() {
    return "Introduzca un nombre que no esté vacío";
}
std::string existe() {
    return "El nombre del conjunto de medidas de mejora ya existe";
}
std::string existeEnElAnfitrion() {
    return "El nombre del conjunto de medidas de mejora ya existe: es el de un grupo de medidas de "
           "mejora del anfitrión";
}

// Shares one table and one check between two ways of going on. A derived fixture is used for Enter
// because it is run with a shorter list of cases.
struct NombreConjunto : Conjuntos, ::testing::WithParamInterface<CasoNombre> {
    // The case's name typed, then `seguir` on the window: what it refuses and what it makes.
    void seguirCon(const std::function<void(AsistenteRotuloLoteReciente&)>& seguir);
};
// Enter pressed in the window's own entry: not in one put in its place to report itself invalid.
struct NombreConjuntoIntro : NombreConjunto {};
}  // namespace

// Siguiente and Enter in the entry refuse the same names, with the same boxes, and make the same
// set.
TEST_P(NombreConjunto, Siguiente) {
    seguirCon([](AsistenteRotuloLoteReciente& v) {
        wxCommandEvent e;
        v.OnButtonSiguiente(e);
    });
}
TEST_P(NombreConjuntoIntro, Intro) {
    seguirCon([](AsistenteRotuloLoteReciente& v) {
        // The entry is looked up when the action runs, so the event goes to the control the body
        // holds at that moment.
        auto& cuadro = *dynamic_cast<HojaRotuloLoteReciente&>(*v.panelCuerpo).nombreCuadro;
        wxKeyEvent intro(wxEVT_KEY_DOWN);
        intro.m_keyCode = WXK_RETURN;
        // The event is built by hand, so its source has to be set too. It is then sent through the
        // entry's own chain of handlers, without needing the keyboard focus.
        intro.SetEventObject(&cuadro);
        cuadro.ProcessWindowEvent(intro);
    });
}

// Opens the name window through the list, types the case's text, runs the given action and checks
// the result. A refusal must leave everything as it was; an acceptance must make one set, publish
// it as the current one and replace this window with the new-set window.
void NombreConjunto::seguirCon(const std::function<void(AsistenteRotuloLoteReciente&)>& seguir) {
    const auto& k = GetParam();
    auto* l = lista();
    auto* v = nombreDesde(*l);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->listadoNombresConjuntos, nombres);
    EXPECT_EQ(v->listadoNombresGrupos, grupos);
    auto* cuerpo = dynamic_cast<HojaRotuloLoteReciente*>(v->panelCuerpo);
    ASSERT_NE(cuerpo, nullptr);
    if (!k.valido) {
        // Destroying a child control deletes it at once, so the body's pointer must be set to the
        // replacement before anything uses it again.
        cuerpo->nombreCuadro->Destroy();
        cuerpo->nombreCuadro = new CuadroInvalido(cuerpo);
    }
    cuerpo->nombreCuadro->SetValue(wxString::FromUTF8(k.texto));
    // A set that is already current lets the refused cases prove that it is kept. With null there,
    // a refusal that cleared it would go unnoticed.
    auto anterior = conjuntoNuevo();
    vg().conjunto = anterior;
    wxWeakRef<AsistenteRotuloLoteReciente> ref(v);
    pruebas::RespondedorDialogos r;
    seguir(*v);
    pruebas::drenar();
    const bool aceptado = k.valido && k.aviso.empty();
    if (!aceptado) {
        // The silent refusal is the case "Invalido": its entry reports itself invalid and aviso is
        // empty, so no box is expected here, yet the window must still stay open.
        ASSERT_EQ(r.vistos.size(), k.aviso.empty() ? 0u : 1u);
        if (!k.aviso.empty()) {
            EXPECT_EQ(r.vistos[0].mensaje, k.aviso);
            EXPECT_EQ(r.vistos[0].titulo, "Aviso");
        }
        ASSERT_TRUE(ref);
        EXPECT_EQ(miWxBases::ventanaModal(), v);
        // The text stays as typed, breaks included: after "Conjunto\n1" is refused as a repeat of
        // "Conjunto 1", the entry still holds the two lines.
        EXPECT_EQ(cuerpo->nombreCuadro->GetValue().utf8_string(), k.texto);
        EXPECT_EQ(vg().conjunto, anterior);
        EXPECT_TRUE(creados.empty());
        return;
    }
    EXPECT_TRUE(r.vistos.empty());
    EXPECT_FALSE(ref);
    ASSERT_EQ(creados.size(), 1u);
    EXPECT_EQ(vg().conjunto, creados[0]);
    // An empty creado means that the name is kept exactly as typed: " Conjunto 1 " makes a set
    // with both of its blanks.
    EXPECT_EQ(creados[0]->nombre(), k.creado.empty() ? k.texto : k.creado);
    EXPECT_TRUE(creados[0]->esNorv);
    auto nuevos = pruebas::abiertas<AsistenteLoteReciente>();
    ASSERT_EQ(nuevos.size(), 1u);
    // The new-set window hangs from the list and not from the name window, which is gone by now.
    EXPECT_EQ(nuevos[0]->parent, l);
    EXPECT_EQ(nuevos[0]->conjunto, creados[0]);
    EXPECT_EQ(miWxBases::ventanaModal(), nuevos[0]);
}

namespace {
const std::vector<CasoNombre>& casosNombre() {
    // The cases also fix the order of the checks. Blank text is reported before validity, so " \t"
    // in an invalid entry still gets its box. Breaks are joined before the comparison, so
    // "Conjunto\n1" repeats "Conjunto 1". A Windows break counts as one blank:
    // "Fase\r\n1\tFachadas" gives "Fase 1 Fachadas". The comparison is exact, so "conjunto 1" and
    // "Fachadas" are both accepted.
    static const std::vector<CasoNombre> casos{
        CasoNombre{"Vacio", "", true, vacio()},
        CasoNombre{"Espacios", "   ", true, vacio()},
        CasoNombre{"TabuladoresYSaltos", "\t\n \n", true, vacio()},
        // No-break, em and ideographic spaces, as a paste brings them.
        CasoNombre{"EspaciosNoAscii", "\u00a0\u2003\u3000 ", true, vacio()},
        CasoNombre{"VacioAunqueInvalido", " \t", false, vacio()},
        CasoNombre{"Invalido", "Cubiertas", false, ""},
        CasoNombre{"Repetido", "Conjunto 1", true, existe()},
        CasoNombre{"RepetidoConEspacios", " Fachadas ", true, existe()},
        CasoNombre{"DistintaMayuscula", "conjunto 1", true, ""},
        CasoNombre{"EspaciosAlrededorNoEnLista", " Conjunto 1 ", true, ""},
        CasoNombre{"SinEspaciosDelListado", "Fachadas", true, ""},
        // A pasted name's breaks and tabs become blanks.
        CasoNombre{"VariasLineas", "Fase 1\nFachadas", true, "", "Fase 1 Fachadas"},
        CasoNombre{"SaltoDeWindowsYTabulador", "Fase\r\n1\tFachadas", true, "", "Fase 1 Fachadas"},
        CasoNombre{"RepetidoAlUnirLineas", "Conjunto\n1", true, existe()},
        // A host group the list does not show would lose its place to the new set.
        CasoNombre{"GrupoDelAnfitrion", "Edificio rehabilitado", true, existeEnElAnfitrion()},
        CasoNombre{"GrupoDelAnfitrionAlUnirLineas", "Edificio\nrehabilitado", true,
                   existeEnElAnfitrion()},
        CasoNombre{"GrupoDelAnfitrionDistintaMayuscula", "edificio rehabilitado", true, ""},
    };
    return casos;
}
// Drops the cases whose entry would be swapped for the invalid one, "VacioAunqueInvalido" and
// "Invalido", so Enter is always pressed in the window's own control.
std::vector<CasoNombre> casosNombreEntradaPropia() {
    std::vector<CasoNombre> r;
    std::ranges::copy_if(casosNombre(), std::back_inserter(r),
                         [](const CasoNombre& k) { return k.valido; });
    return r;
}
// The name becomes the last part of the test's name, so each caso must be unique and hold only
// letters, digits or underscores.
std::string nombreCaso(const ::testing::TestParamInfo<CasoNombre>& i) {
    return i.param.caso;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Casos, NombreConjunto, ::testing::ValuesIn(casosNombre()), nombreCaso);
INSTANTIATE_TEST_SUITE_P(Casos, NombreConjuntoIntro,
                         ::testing::ValuesIn(casosNombreEntradaPropia()), nombreCaso);

TEST_F(Conjuntos, NombreConCreacionFallidaSigueAbiertoYModalConElMotivo) {
    // The model throws when the set is to be made, after the name has passed the checks. The
    // window must catch that, show the exception's text as it is and stay modal with the user's
    // name, leaving no current set and no new-set window.
    fallarCreacion = true;
    auto* l = lista();
    auto* v = nombreDesde(*l);
    ASSERT_NE(v, nullptr);
    auto* cuerpo = dynamic_cast<HojaRotuloLoteReciente*>(v->panelCuerpo);
    cuerpo->nombreCuadro->SetValue("Nuevo");
    wxWeakRef<AsistenteRotuloLoteReciente> ref(v);
    pruebas::RespondedorDialogos r;
    wxCommandEvent e;
    v->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_TRUE(ref);
    EXPECT_EQ(miWxBases::ventanaModal(), v);
    ASSERT_EQ(r.vistos.size(), 1u);
    EXPECT_EQ(r.vistos[0].mensaje, "el proyecto no admite más conjuntos");
    EXPECT_EQ(vg().conjunto, nullptr);
    EXPECT_TRUE(pruebas::abiertas<AsistenteLoteReciente>().empty());
}

TEST_F(Conjuntos, NombreVentanaYAtrasOCierreVuelvenALaListaSinCrear) {
    auto* l = lista();
    // The first pass leaves by the bar's previous button and the second by closing the frame. Each
    // opens a window of its own, so the second also shows that the list can open the step again
    // after a return.
    for (int via = 0; via < 2; ++via) {
        auto* v = nombreDesde(*l);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->GetSize(), wxSize(550, 500));
        EXPECT_EQ(v->parent, l);
        EXPECT_EQ(miWxBases::ventanaModal(), v);
        auto* cuerpo = dynamic_cast<HojaRotuloLoteReciente*>(v->panelCuerpo);
        ASSERT_NE(cuerpo, nullptr);
        EXPECT_EQ(cuerpo->nombreText->GetLabel().utf8_string(),
                  "\nNuevo conjunto de medidas de mejora:\n");
        EXPECT_TRUE(cuerpo->nombreCuadro->IsMultiLine());
        EXPECT_EQ(cuerpo->nombreCuadro->GetId(), 0);
        EXPECT_EQ(cuerpo->nombreCuadro->mensajeErrorEntrada(),
                  wxString::FromUTF8("Indique un nombre para el conjunto de medidas de mejora"));
        // A name is typed before going back, so the check on creados shows that leaving discards
        // it. The layout is compared once, with this text in the entry.
        if (via == 0) {
            cuerpo->nombreCuadro->SetValue("Fase 1");
            pruebas::comprobarDisposicion(*v, "asistenteRotuloLoteReciente");
            wxCommandEvent e;
            v->OnButtonAnterior(e);
        } else {
            v->Close();
        }
        pruebas::drenar();
        EXPECT_TRUE(pruebas::abiertas<AsistenteRotuloLoteReciente>().empty());
        EXPECT_EQ(miWxBases::ventanaModal(), l);
        EXPECT_TRUE(creados.empty());
    }
}

// Enter typed in the name box adds no line break to the name: it goes on, and the set is made
// with the name as typed.
TEST_F(Conjuntos, IntroNoParteElNombre) {
    auto* l = lista();
    auto* v = nombreDesde(*l);
    ASSERT_NE(v, nullptr);
    auto* cuerpo = dynamic_cast<HojaRotuloLoteReciente*>(v->panelCuerpo);
    // Simulated keys go to whatever has the focus, so the window is raised, the entry focused and
    // the pending events handled before typing.
    v->Raise();
    cuerpo->nombreCuadro->SetFocus();
    pruebas::drenar();
    // Here the keys pass through the platform's own input, unlike the hand-built event of the
    // Enter cases. That is what would show a line break added by the multi-line control itself.
    wxUIActionSimulator teclado;
    teclado.Text("Fase");
    teclado.Char(WXK_RETURN);
    // Simulated keys arrive later, through the event loop. The wait ends as soon as the new-set
    // window is open and gives up after 20 rounds of 20 ms, about 400 ms plus the time spent on
    // events.
    for (int i = 0; i < 20 && pruebas::abiertas<AsistenteLoteReciente>().empty(); ++i) {
        wxMilliSleep(20);
        pruebas::drenar();
    }
    // Exactly one set: a single Enter must not be acted on twice.
    ASSERT_EQ(creados.size(), 1u);
    EXPECT_EQ(creados[0]->nombre(), "Fase");
    EXPECT_EQ(pruebas::abiertas<AsistenteLoteReciente>().size(), 1u);
}
