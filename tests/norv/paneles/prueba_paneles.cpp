// Wizard window base, header and button bars.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "comun/ventanas.h"
#include "norv/miWx/imagenes.h"
#include "norv/paneles/crearAsistente.h"
#include "norv/paneles/hojaAsistenteMandosPrevioProximo.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"

using namespace norv::miWx;
using namespace norv::paneles;

namespace {

// A body that shows what its window stored before the panels were built.
class CuerpoPrueba : public miWxBases::MiPanel {
  public:
    // Defined further down, because the body casts its window to AsistenteMarcadoPiezas and
    // dynamic_cast needs that class to be complete.
    explicit CuerpoPrueba(BaseAsistente& p);
    // Delegates first, so the stored text is already read when the factory runs. The factory gets
    // the window as its argument, not this half-built panel.
    CuerpoPrueba(BaseAsistente& p, const FabricaPanel& especifico) : CuerpoPrueba(p) {
        panelEspecifico = especifico(p);
    }
    // Stays null when the options carry no panelParteEspecifica; the tests tell the two
    // constructors apart by it.
    wxWindow* panelEspecifico = nullptr;
    std::string datoLeido;
};

// A window with the back and next bar.
class AsistenteMarcadoPiezas : public BaseAsistente {
  public:
    // BaseAsistente is constructed before tipoAMostrar, so the body can read the text only because
    // the panels are built after this constructor has finished.
    AsistenteMarcadoPiezas(miWxBases::MiFrame* parent, std::string dato,
                           OpcionesAsistente o = opciones())
        : BaseAsistente(parent, std::move(o)), tipoAMostrar(std::move(dato)) {}
    // Static because it serves as a default argument, before any window exists. It returns a fresh
    // object, so a test can change its copy without touching other windows.
    static OpcionesAsistente opciones() {
        OpcionesAsistente o;
        o.PanelCuerpo = cuerpo<CuerpoPrueba>();
        o.PanelBotones = panel<HojaAsistenteMandosPrevioProximo>();
        o.size = wxSize(600, 714);
        return o;
    }
    std::string tipoAMostrar;
    int siguientes = 0;
    // Replaces the base handler, which closes the window, so the window outlives a press on the
    // next button and can be inspected afterwards.
    void OnButtonSiguiente(wxEvent&) override { ++siguientes; }
};

// Same class under another name: the default banner.
class MarcadoDerivado : public AsistenteMarcadoPiezas {
  public:
    using AsistenteMarcadoPiezas::AsistenteMarcadoPiezas;
};

// Keeps the single-button bar, so it offers its handler.
class AsistenteIndiceLotes : public BaseAsistente, public ConCrearConjunto {
  public:
    explicit AsistenteIndiceLotes(miWxBases::MiFrame* parent, OpcionesAsistente o = {})
        : BaseAsistente(parent, conCuerpo(std::move(o))) {}
    // Supplies the test body only if the caller gave none, and leaves size, margin and the rest
    // alone. It is static because it runs while the base's arguments are being evaluated.
    static OpcionesAsistente conCuerpo(OpcionesAsistente o) {
        if (!o.PanelCuerpo) o.PanelCuerpo = cuerpo<CuerpoPrueba>();
        return o;
    }
    // In this class cierres stays at 0; CierreContado is the one that raises it.
    int crear = 0, cierres = 0;
    void OnButtonCrearConjunto(wxEvent&) override { ++crear; }
};

// Takes the default single-button bar but does not inherit ConCrearConjunto, so building its
// panels must throw std::logic_error.
class SinCrearConjunto : public BaseAsistente {
  public:
    explicit SinCrearConjunto(miWxBases::MiFrame* parent)
        : BaseAsistente(parent, AsistenteIndiceLotes::conCuerpo({})) {}
};

class CierreContado : public AsistenteIndiceLotes {
  public:
    using AsistenteIndiceLotes::AsistenteIndiceLotes;
    // Does not call the base, so Close() leaves the window alive and the test has to destroy it
    // itself.
    void OnCloseWindow(wxEvent&) override { ++cierres; }
};

CuerpoPrueba::CuerpoPrueba(BaseAsistente& p) : miWxBases::MiPanel(&p) {
    // For any other kind of window the cast gives null and datoLeido stays empty.
    if (auto* m = dynamic_cast<AsistenteMarcadoPiezas*>(&p)) datoLeido = m->tipoAMostrar;
    auto* t =
        new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Cuerpo de prueba: " + datoLeido));
    t->SetPosition(wxPoint(20, 20));
}

// Gives each test its own owner frame. Destroy() on a frame only schedules the deletion, so the
// pending events are drained before the next test starts.
struct Ventanas : ::testing::Test {
    miWxBases::MiFrame* duena = new miWxBases::MiFrame(nullptr, "host", wxSize(300, 200));
    void TearDown() override {
        duena->Destroy();
        pruebas::drenar();
    }
    // The flags and the border belong to the sizer item, not to the panel, so the margin can only
    // be read through here.
    wxSizerItem* itemCuerpo(BaseAsistente& v) { return v.hbox2->GetItem(v.panelCuerpo); }
};

}  // namespace

TEST(Banner, PorNombreExactoDeClase) {
    EXPECT_EQ(bannerDe("AsistenteBalances"), "banner_01_4.png");
    EXPECT_EQ(bannerDe("AsistenteMarcadoPiezas"), "banner_01.png");
    EXPECT_EQ(bannerDe("AsistenteRotuloLoteReciente"), "banner_01_3.png");
    EXPECT_EQ(bannerDe("AsistenteLoteReciente"), "banner_01_5.png");
    EXPECT_EQ(bannerDe("AsistenteClaseRemedio"), "banner_01_4.png");
    EXPECT_EQ(bannerDe("AsistenteArticulo"), "banner_01_4.png");
    EXPECT_EQ(bannerDe("AsistenteIndiceLotes"), "banner_01_2.png");
    // The comparison respects case: with a small first letter the name no longer matches and gets
    // banner_01_2.png instead of banner_01_4.png.
    EXPECT_EQ(bannerDe("asistenteBalances"), "banner_01_2.png");
}

TEST_F(Ventanas, PorDefectoCabeceraBarraSimpleSinTituloY920x700SinMargen) {
    auto* v = crearAsistente<AsistenteIndiceLotes>(duena);
    EXPECT_NE(dynamic_cast<HojaAsistenteTitular*>(v->panelCabecera), nullptr);
    auto* barra = dynamic_cast<HojaAsistenteMandos*>(v->panelBotones);
    // Stops the test here if the bar is of another type, since the pointer is dereferenced below.
    ASSERT_NE(barra, nullptr);
    // No caption given: the frame shows the step's name.
    EXPECT_EQ(v->title, "");
    EXPECT_EQ(v->GetTitle().utf8_string(), "Conjuntos de medidas de mejora");
    EXPECT_EQ(v->GetSize(), wxSize(920, 700));
    // With no margin in the options the item has no border flag at all, unlike an explicit margin
    // of 0, which sets wxALL with a width of 0.
    EXPECT_FALSE(itemCuerpo(*v)->GetFlag() & wxALL);
    EXPECT_FALSE(v->IsShown());
    EXPECT_EQ(v->parent, duena);
    EXPECT_EQ(v->nombreClase(), "AsistenteIndiceLotes");
    EXPECT_EQ(barra->buttonCrearConjunto->GetToolTipText(), "Crear conjunto");
    // Presses the real button, so the count proves the path from the bar to the window's own
    // handler.
    pruebas::pulsar(*barra->buttonCrearConjunto);
    EXPECT_EQ(v->crear, 1);
    pruebas::comprobarDisposicion(*v, "asistenteBarraSimple");
    v->funcionCerrarPantalla();
}

TEST_F(Ventanas, TamanoAnchoPrimeroYMargenCeroEsUnMargen) {
    OpcionesAsistente o;
    o.size = wxSize(550, 500);
    // Zero counts as a given value here: the item must carry the border flag even though the
    // border has no width.
    o.borderPanelCuerpo = 0;
    auto* v = crearAsistente<AsistenteIndiceLotes>(duena, o);
    EXPECT_EQ(v->GetSize(), wxSize(550, 500));
    EXPECT_TRUE(itemCuerpo(*v)->GetFlag() & wxALL);
    EXPECT_EQ(itemCuerpo(*v)->GetBorder(), 0);
    v->Destroy();
}

TEST_F(Ventanas, ElCuerpoLeeLosDatosYRecibeLaParteEspecificaSoloSiSeDa) {
    auto* v = crearAsistente<AsistenteMarcadoPiezas>(duena, "fachada");
    auto* c = dynamic_cast<CuerpoPrueba*>(v->panelCuerpo);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->datoLeido, "fachada");
    EXPECT_EQ(c->panelEspecifico, nullptr);
    // Starts from the usual options and adds only the specific part, so the two windows differ in
    // nothing else but their text.
    auto o = AsistenteMarcadoPiezas::opciones();
    o.panelParteEspecifica = [](BaseAsistente& p) -> wxWindow* {
        return new miWxBases::MiPanel(&p);
    };
    auto* w = crearAsistente<AsistenteMarcadoPiezas>(duena, "cubierta", o);
    EXPECT_NE(dynamic_cast<CuerpoPrueba*>(w->panelCuerpo)->panelEspecifico, nullptr);
    v->Destroy();
    w->Destroy();
}

TEST_F(Ventanas, SinOnButtonCrearConjuntoLaBarraSimpleFallaAlConstruir) {
    EXPECT_THROW(crearAsistente<SinCrearConjunto>(duena), std::logic_error);
    OpcionesAsistente o;  // no body
    // The options are passed explicitly, so the default ones with their body and bar are not used.
    // Only the general exception type is required.
    EXPECT_THROW(crearAsistente<AsistenteMarcadoPiezas>(duena, "x", o), std::exception);
    pruebas::drenar();
}

TEST_F(Ventanas, AtrasSiguienteYCerrarDestruyenYDevuelvenLaModalidad) {
    // A bystander window: it shows whether modality is really handed back to the owner or simply
    // released.
    auto* otra = new miWxBases::MiFrame(nullptr, "otra");
    // Round 0 goes back, round 1 goes next and round 2 closes the frame; all three must end in the
    // same state.
    for (int via = 0; via < 3; ++via) {
        auto* v = crearAsistente<AsistenteIndiceLotes>(duena);
        wxWeakRef<BaseAsistente> ref(v);
        // From the second round on, the owner still holds the modality it got back in the previous
        // one, so it is released before the new window takes it.
        duena->MakeModal(false);
        v->Show();
        v->MakeModal(true);
        EXPECT_FALSE(duena->IsEnabled());
        wxCommandEvent e;
        if (via == 0) v->OnButtonAnterior(e);
        if (via == 1) v->OnButtonSiguiente(e);
        if (via == 2) v->Close();
        // The window is deleted from pending events; without draining them the weak reference
        // would still be set.
        pruebas::drenar();
        EXPECT_FALSE(ref) << via;
        EXPECT_EQ(miWxBases::ventanaModal(), duena) << via;
        // Still disabled, because the owner is now the modal window.
        EXPECT_FALSE(otra->IsEnabled());
    }
    duena->MakeModal(false);
    otra->Destroy();
}

TEST_F(Ventanas, SinDuenaSeDestruyeIgual) {
    // With no owner there is nobody to take the modality back, so no window may be modal at the
    // end.
    auto* v = crearAsistente<AsistenteIndiceLotes>(nullptr);
    wxWeakRef<BaseAsistente> ref(v);
    v->MakeModal(true);
    v->funcionCerrarPantalla();
    pruebas::drenar();
    EXPECT_FALSE(ref);
    EXPECT_EQ(miWxBases::ventanaModal(), nullptr);
}

TEST_F(Ventanas, UnCierreEjecutaSoloLaRedefinicionUnaVez) {
    auto* v = crearAsistente<CierreContado>(duena);
    v->Close();
    pruebas::drenar();
    // Reading v after Close() is valid only because the override does not destroy the window.
    EXPECT_EQ(v->cierres, 1);
    // The window was never shown, so what decides here is that no destruction was requested.
    EXPECT_TRUE(v->IsShown() || !v->destruccionPedida());
    v->Destroy();
}

TEST_F(Ventanas, BarraAtrasSiguienteEnSuSitioADosAnchosConHoverYRedefinicion) {
    auto* v = crearAsistente<AsistenteMarcadoPiezas>(duena, "fachada");
    auto* barra = dynamic_cast<HojaAsistenteMandosPrevioProximo*>(v->panelBotones);
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->buttonAtras->GetToolTipText(), wxString::FromUTF8("Atrás"));
    EXPECT_EQ(barra->buttonSiguiente->GetToolTipText(), "Siguiente");
    EXPECT_EQ(barra->buttonAtras->GetSize(), barra->imagenButtonAtrasOver.GetSize());
    EXPECT_EQ(barra->buttonSiguiente->GetSize(), barra->imagenButtonSiguiente.GetSize());
    // Two widths prove that back stays fixed to the left edge while next follows the right one.
    for (int ancho : {600, 850}) {
        v->SetSize(ancho, 714);
        v->Layout();
        pruebas::drenar();
        const wxRect atras = barra->buttonAtras->GetRect();
        const wxRect sig = barra->buttonSiguiente->GetRect();
        EXPECT_EQ(atras.x, 10) << ancho;
        EXPECT_EQ(atras.y, 10) << ancho;
        // GetRight() is the last pixel inside the button, hence the extra 1: in a bar 600 wide, a
        // right edge at 589 gives 600 - 589 - 1 = 10.
        EXPECT_EQ(barra->GetClientSize().x - sig.GetRight() - 1, 10) << ancho;
    }
    pruebas::entrar(*barra->buttonSiguiente);
    EXPECT_TRUE(barra->buttonSiguiente->GetBitmap().IsSameAs(barra->imagenButtonSiguienteOver));
    pruebas::salir(*barra->buttonSiguiente);
    pruebas::pulsar(*barra->buttonSiguiente);
    EXPECT_EQ(v->siguientes, 1);  // the override
    pruebas::comprobarDisposicion(*v, "asistenteAtrasSiguiente");
    // No current set: the report request does nothing.
    wxCommandEvent e;
    EXPECT_NO_THROW(barra->OnButtonGenerarInforme(e));
    // Back keeps the base handler: the window closes.
    wxWeakRef<BaseAsistente> ref(v);
    pruebas::pulsar(*barra->buttonAtras);
    pruebas::drenar();
    EXPECT_FALSE(ref);
}

TEST_F(Ventanas, LaCabeceraMuestraElBannerASuTamanoArribaALaDerecha) {
    auto* v = crearAsistente<MarcadoDerivado>(duena, "x");
    auto* cab = dynamic_cast<HojaAsistenteTitular*>(v->panelCabecera);
    ASSERT_NE(cab, nullptr);
    // A derived class under another name gets the default banner.
    const wxImage esperado =
        cargarImagen(norv::tablasPermanentes::tablas().DirectorioImagenes, "banner_01_2.png");
    EXPECT_EQ(cab->imagenCabeceraSize, esperado.GetSize());
    const wxSize img = cab->imagenCabeceraSize;
    // The height has 10 pixels above and 10 below the picture; the minimum width adds only the 10
    // on the right.
    EXPECT_EQ(cab->GetBestSize().y, img.y + 20);
    EXPECT_EQ(cab->GetSizer()->GetMinSize(), wxSize(img.x + 10, img.y + 20));
    v->Show();
    v->Layout();
    pruebas::drenar();
    wxRect r = cab->imagenCabecera->GetRect();
    EXPECT_EQ(r.GetSize(), img);
    EXPECT_EQ(r.y, 10);
    EXPECT_EQ(cab->GetClientSize().x - r.GetRight() - 1, 10);
    // Narrower than the picture: it starts at the left edge, unscaled.
    cab->SetSize(img.x / 2, img.y + 20);
    cab->Layout();
    EXPECT_EQ(cab->imagenCabecera->GetRect().x, 0);
    EXPECT_EQ(cab->imagenCabecera->GetSize(), img);
    v->Destroy();
}
