// Decimal label, picture button, picture loader, dialogs, the browser, the
// protected handler binding and the wait box.
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "comun/entornoPrueba.h"
#include "comun/ventanas.h"
#include "norv/miWx/baseEtiquetaDecimal.h"
#include "norv/miWx/basePulsadorImagen.h"
#include "norv/miWx/baseVentanaAvance.h"
#include "norv/miWx/dialogos.h"
#include "norv/miWx/imagenes.h"
#include "norv/miWx/manejadores.h"
#include "norv/miWx/ventanaEspera.h"

using namespace norv::miWx;
namespace fs = std::filesystem;

namespace {

// The test library makes a new fixture for each test, so each gets a frame of its own. Destroy
// only queues a frame for deletion, which is why drenar follows it.
struct Marco : ::testing::Test {
    miWxBases::MiFrame* f = new miWxBases::MiFrame(nullptr, "prueba", wxSize(300, 200));
    void TearDown() override {
        f->Destroy();
        pruebas::drenar();
    }
};

struct CasoFormato {
    const char* nombre;
    const char* etiqueta;
    int decimales;
    const char* esperado;  // nullptr: fails, label kept
};
std::ostream& operator<<(std::ostream& os, const CasoFormato& c) {
    return os << c.nombre;
}

class FormateaNumero : public ::testing::TestWithParam<CasoFormato> {};

}  // namespace

// The frame owns the label as its child, so destroying the frame takes both and the label is not
// deleted here.
TEST_P(FormateaNumero, EscribeLaEtiquetaDeLaTabla) {
    const auto& c = GetParam();
    auto* f = new miWxBases::MiFrame(nullptr, "x");
    auto* e = new BaseEtiquetaDecimal(f, wxID_ANY, wxString::FromUTF8(c.etiqueta));
    if (c.esperado) {
        e->formateaNumero(c.decimales);
        EXPECT_EQ(e->GetLabel().utf8_string(), c.esperado);
    } else {
        EXPECT_THROW(e->formateaNumero(c.decimales), std::invalid_argument);
        // A refused text must stay as it was, so that a label such as "12,3 C" is not lost.
        EXPECT_EQ(e->GetLabel().utf8_string(), c.etiqueta);
    }
    f->Destroy();
    pruebas::drenar();
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, FormateaNumero,
    ::testing::Values(
        CasoFormato{"cero1", "0", 1, "0,0"}, CasoFormato{"cero0", "0", 0, "0"},
        CasoFormato{"cero2", "0", 2, "0,00"}, CasoFormato{"n999", "999", 1, "999,0"},
        CasoFormato{"mil", "1000", 1, "1.000,0"}, CasoFormato{"mil0", "1000", 0, "1.000"},
        CasoFormato{"acarreoGrupo", "999.95", 1, "1.000,0"},
        CasoFormato{"acarreo", "9.96", 1, "10,0"},
        CasoFormato{"millon", "1234567.891", 2, "1.234.567,89"},
        CasoFormato{"empatePar", "12.25", 1, "12,2"}, CasoFormato{"empate0", "2.5", 0, "2"},
        CasoFormato{"empateImpar", "3.5", 0, "4"}, CasoFormato{"bajo035", "0.35", 1, "0,3"},
        CasoFormato{"sobre005", "0.05", 1, "0,1"},
        CasoFormato{"negativo", "-1234.56", 1, "-1.234,6"},
        CasoFormato{"negativoCero", "-0.4", 1, "-0,4"},
        CasoFormato{"negativoRedondeo", "-0.05", 1, "-0,1"},
        CasoFormato{"sinSignoEnCero", "-0.04", 1, "0,0"}, CasoFormato{"negativo0", "-0.6", 0, "-1"},
        CasoFormato{"exponente", "1e3", 1, "1.000,0"},
        CasoFormato{"blancos", "  12.5  ", 1, "12,5"}, CasoFormato{"yaAgrupado", "1.234", 1, "1,2"},
        CasoFormato{"coma", "12,3", 1, nullptr}, CasoFormato{"unidad", "12,3 C", 1, nullptr},
        CasoFormato{"vacia", "", 1, nullptr}, CasoFormato{"inf", "inf", 1, nullptr},
        CasoFormato{"nan", "nan", 1, nullptr},
        CasoFormato{"decimalesNegativos", "12", -1, nullptr}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Marco, EtiquetaUnidadesYAspecto) {
    auto* e = new BaseEtiquetaDecimal(f);
    EXPECT_EQ(e->GetFont().GetPointSize(), 10);
    EXPECT_EQ(e->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(e->GetForegroundColour(), wxColour(115, 115, 115));
    e->setUnidades("C");
    EXPECT_EQ(e->GetLabel(), " C");
    e->SetLabel("12,3");
    // The space before the unit is added even when no unit is given.
    e->setUnidades();
    EXPECT_EQ(e->GetLabel(), "12,3 ");
    e->SetFormatoTextoMediano();
    // The later format wins in both size and weight, and neither touches the text.
    e->SetFormatoTextoPequennaNegrita();
    EXPECT_EQ(e->GetFont().GetPointSize(), 8);
    EXPECT_EQ(e->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(e->GetLabel(), "12,3 ");
}

TEST_F(Marco, PulsadorCambiaAlPasarYAvisaAlPulsar) {
    // The two pictures differ in size to show that the button takes the size it is given, 20 by
    // 10, and not that of the second picture.
    wxBitmap normal(wxImage(20, 10)), encima(wxImage(24, 12));
    auto* b = new BasePulsadorImagen(f, OpcionesPulsador{wxID_ANY, normal, encima, wxPoint(10, 20),
                                                         normal.GetSize(), 0, 7, wxString("x")});
    EXPECT_EQ(b->buttonId, 7);
    EXPECT_EQ(b->stringId, wxString("x"));
    EXPECT_EQ(b->GetSize(), wxSize(20, 10));
    // IsSameAs compares the shared data behind the bitmaps, not their pixels, so the button must
    // hold the very picture it was given.
    EXPECT_TRUE(b->GetBitmap().IsSameAs(normal));
    pruebas::entrar(*b);
    EXPECT_TRUE(b->GetBitmap().IsSameAs(encima));
    pruebas::salir(*b);
    EXPECT_TRUE(b->GetBitmap().IsSameAs(normal));
    int pulsaciones = 0;
    b->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
        ++pulsaciones;
        EXPECT_EQ(e.GetEventObject(), b);
    });
    pruebas::pulsar(*b);
    EXPECT_EQ(pulsaciones, 1);
    // A disabled button sends no event, so the count stays at 1.
    b->Disable();
    pruebas::pulsar(*b);
    EXPECT_EQ(pulsaciones, 1);
}

// A picture that can't be loaded gives the substitute instead of an exception, whether the name or
// the content is at fault.
TEST(Imagenes, NombresYArchivosMalosDanLaSustituta) {
    const pruebas::CarpetaTemporal carpeta;
    const fs::path& d = carpeta.ruta();
    fs::create_directories(d / "sub");
    std::ofstream(d / "rota.png") << "no es un png";
    wxImage buena(4, 3);
    ASSERT_TRUE(buena.SaveFile(wxString((d / "buena.png").string()), wxBITMAP_TYPE_PNG));
    // A good picture, so that "sub/x.png" below can only be refused for its name.
    ASSERT_TRUE(buena.SaveFile(wxString((d / "sub" / "x.png").string()), wxBITMAP_TYPE_PNG));

    EXPECT_FALSE(esSustituta(cargarImagen(d, "buena.png")));
    EXPECT_EQ(cargarImagen(d, "buena.png").GetSize(), wxSize(4, 3));
    // A name that leaves the folder is refused even where it comes back to a good picture.
    const std::string fueraYDentro = "../" + d.filename().string() + "/buena.png";
    // c_str() keeps the list elements of one type, const char*, which the braced list needs; the
    // string behind it outlives the loop.
    for (const std::string malo : {"falta.png", "rota.png", "sub/x.png", fueraYDentro.c_str(),
                                   "/etc/passwd", "..", "", "sub"})
        EXPECT_TRUE(esSustituta(cargarImagen(d, malo))) << malo;
}

// The responder takes the user's place: it records each dialog in order and answers questions with
// respuesta, which can be changed between two calls.
TEST(Dialogos, AvisoYPreguntaPasanPorElRespondedor) {
    pruebas::RespondedorDialogos r(true);
    aviso("uno");
    EXPECT_TRUE(pregunta("¿dos?"));
    r.respuesta = false;
    EXPECT_FALSE(pregunta("¿tres?"));
    ASSERT_EQ(r.vistos.size(), 3u);
    EXPECT_EQ(r.vistos[0].tipo, TipoDialogo::Aviso);
    EXPECT_EQ(r.vistos[0].titulo, "Aviso");
    EXPECT_EQ(r.vistos[1].tipo, TipoDialogo::Pregunta);
    EXPECT_EQ(r.vistos[2].mensaje, "¿tres?");
}

// With no program to open the address, the toolkit logs nothing of its own: the product sheet's
// notice is then the one box the user sees.
TEST(Dialogos, SinNavegadorElToolkitNoDiceNada) {
    // A log target that keeps messages instead of showing them.
    struct Contador : wxLog {
        std::vector<std::string> vistos;
        void DoLogRecord(wxLogLevel, const wxString& m, const wxLogRecordInfo&) override {
            vistos.push_back(m.utf8_string());
        }
    };
    auto* contador = new Contador;
    // SetActiveTarget hands back the earlier target without deleting it, so the test owns both
    // pointers meanwhile: it puts the old one back and deletes its own only after that.
    wxLog* anterior = wxLog::SetActiveTarget(contador);
    const char* p = std::getenv("PATH");
    // Copied at once, because setenv may invalidate the text getenv points to.
    const std::string path = p ? p : "";
    // Nothing on the path to hand the address to, and a scheme nothing is registered for.
    setenv("PATH", "", 1);
    EXPECT_FALSE(abrirNavegador("norv-prueba-sin-programa://pagina"));
    setenv("PATH", path.c_str(), 1);
    // Pending messages are flushed while the counter is still the target; otherwise one could
    // reach the earlier target and go uncounted.
    wxLog::FlushActive();
    wxLog::SetActiveTarget(anterior);
    EXPECT_EQ(contador->vistos, std::vector<std::string>{});
    delete contador;
}

// The handler releases the modal state and then fails. The binding turns the exception into one
// notice and makes f modal, so the other frame is disabled until f is released again.
TEST_F(Marco, UnFalloDelManejadorSeAvisaYLaVentanaVuelveASerModal) {
    pruebas::RespondedorDialogos r;
    auto* otra = new miWxBases::MiFrame(nullptr, "otra");
    auto* boton = new wxWindow(f, wxID_ANY);
    enlazar(*boton, wxEVT_BUTTON, f, [&](wxCommandEvent&) {
        f->MakeModal(false);
        throw std::runtime_error("algo falló");
    });
    wxCommandEvent e(wxEVT_BUTTON, boton->GetId());
    EXPECT_NO_THROW(boton->HandleWindowEvent(e));
    ASSERT_EQ(r.vistos.size(), 1u);
    // Searched as a part, since the notice may put words of its own around the exception's text.
    EXPECT_NE(r.vistos[0].mensaje.find("algo falló"), std::string::npos);
    EXPECT_EQ(miWxBases::ventanaModal(), f);
    EXPECT_FALSE(otra->IsEnabled());
    f->MakeModal(false);
    otra->Destroy();
}

// Here the step destroys its window before failing. Making that window modal again would leave the
// other frame disabled with nothing left to release it, so the failure must end with no modal
// window.
TEST_F(Marco, UnFalloTrasCerrarLaVentanaNoLaReviveYNadaQuedaDeshabilitado) {
    pruebas::RespondedorDialogos r;
    auto* otra = new miWxBases::MiFrame(nullptr, "otra");
    f->MakeModal(true);
    EXPECT_FALSE(otra->IsEnabled());
    // The false result is how the caller learns that the step failed.
    EXPECT_FALSE(ejecutarProtegido(f, [&] {
        f->MakeModal(false);
        f->Destroy();
        throw std::runtime_error("después de cerrar");
    }));
    EXPECT_EQ(miWxBases::ventanaModal(), nullptr);
    EXPECT_TRUE(otra->IsEnabled());
    otra->Destroy();
}

// The constructor sets the range, here 10, and leaves incremento unset.
TEST(BaseVentanaAvance, IncrementoSinValor) {
    BaseVentanaAvance d("Título", "Mensaje", 10, nullptr, wxPD_AUTO_HIDE);
    EXPECT_FALSE(d.incremento);
    EXPECT_EQ(d.GetRange(), 10);
}

namespace {

// The wait boxes standing, by their messages.
std::vector<std::string> cajasDeEspera() {
    std::vector<std::string> r;
    // The toolkit's list of top-level windows can still hold a box that is hidden or waiting for
    // deletion, so only shown ones count.
    for (auto* w : wxTopLevelWindows)
        if (auto* c = dynamic_cast<BaseVentanaAvance*>(w); c && c->IsShown())
            r.push_back(c->GetMessage().utf8_string());
    return r;
}

// Sets the scene for the wait box: f is modal over a second frame, anfitrion, which is therefore
// disabled. vistas keeps a line for each box that opens, as title and message.
struct Espera : Marco {
    std::vector<std::string> vistas;
    miWxBases::MiFrame* anfitrion = new miWxBases::MiFrame(nullptr, "anfitrión");
    void SetUp() override {
        fijarObservadorEspera([this](const std::string& t, const std::string& m) {
            vistas.push_back(t + " / " + m);
        });
        anfitrion->Show();
        f->Show();
        f->MakeModal(true);
    }
    void TearDown() override {
        // The observer captures this fixture, so it is removed before the fixture goes.
        fijarObservadorEspera({});
        // A test may have passed the modal state to another window, so whichever holds it now is
        // released.
        if (auto* m = miWxBases::ventanaModal()) m->MakeModal(false);
        anfitrion->Destroy();
        // Comes last, so that its drenar follows the Destroy of both frames.
        Marco::TearDown();
    }
};

}  // namespace

// The box stands while its step runs, one at a time, and goes with it; it disables nothing, so
// that the window in use takes input again as the step ends, and the modal state is the one the
// step left: here another window made modal meanwhile, as the results window is by Next.
TEST_F(Espera, LaCajaEstaDuranteElPasoYSeVaConElSinTocarElEstadoModal) {
    auto* resultados = new miWxBases::MiFrame(nullptr, "resultados");
    {
        const VentanaEspera espera(true, "Calificando...", "Espere...");
        EXPECT_EQ(cajasDeEspera(), std::vector<std::string>{"Espere..."});
        // Asked for while the first box stands, this one neither opens nor reaches the observer,
        // so vistas ends with a single line.
        const VentanaEspera dentro(true, "Otra", "Otra espera");
        EXPECT_EQ(cajasDeEspera(), std::vector<std::string>{"Espere..."});
        EXPECT_TRUE(f->IsEnabled());
        EXPECT_FALSE(anfitrion->IsEnabled());
        // The modal state changes hands while the box still stands. Both wait objects end at the
        // brace below, after the change, so an end that put back the state found at the start
        // would name a destroyed window.
        f->MakeModal(false);
        f->Destroy();
        resultados->Show();
        resultados->MakeModal(true);
    }
    EXPECT_EQ(cajasDeEspera(), std::vector<std::string>{});
    EXPECT_EQ(vistas, std::vector<std::string>{"Calificando... / Espere..."});
    EXPECT_EQ(miWxBases::ventanaModal(), resultados);
    EXPECT_TRUE(resultados->IsEnabled());
    EXPECT_FALSE(anfitrion->IsEnabled());
    resultados->MakeModal(false);
    EXPECT_TRUE(anfitrion->IsEnabled());
    resultados->Destroy();
    // The step destroyed the fixture's frame, and TearDown calls Destroy on f, so it needs a live
    // one.
    f = new miWxBases::MiFrame(nullptr, "prueba");
}

// A notice or a question of the step closes the box first; a step not long shows none.
TEST_F(Espera, UnAvisoOUnaPreguntaCierranLaCajaYUnPasoCortoNoLaMuestra) {
    pruebas::RespondedorDialogos r(true);
    // One round for the notice and one for the question, as each must close the box by itself.
    for (const bool esAviso : {true, false}) {
        VentanaEspera espera(true, "Calificando...", "Espere...");
        ASSERT_EQ(cajasDeEspera().size(), 1u);
        if (esAviso)
            aviso("no se ha podido");
        else
            EXPECT_TRUE(pregunta("¿seguir?"));
        EXPECT_EQ(cajasDeEspera(), std::vector<std::string>{});
        // Another may stand once it has gone.
        const VentanaEspera despues(true, "Otra", "Otra espera");
        // The first wait object is still in scope here; what makes room for another box is that
        // its own has closed, not that the object has ended.
        EXPECT_EQ(cajasDeEspera(), std::vector<std::string>{"Otra espera"});
    }
    EXPECT_EQ(r.vistos.size(), 2u);
    const VentanaEspera corta(false, "Corta", "No se ve");
    EXPECT_EQ(cajasDeEspera(), std::vector<std::string>{});
    // Two boxes in each of two rounds make four; the short step adds none, as the observer hears
    // only of boxes that open.
    EXPECT_EQ(vistas.size(), 4u);
    EXPECT_TRUE(f->IsEnabled());
    EXPECT_FALSE(anfitrion->IsEnabled());
}
