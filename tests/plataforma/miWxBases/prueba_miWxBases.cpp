// Widget bases: modality, deferred destruction, our radio button, the report
// list (removal inside a cell's handler) and the editable cell.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/weakref.h>

#include <iterator>
#include <memory>

#include "comun/ventanas.h"
#include "plataforma/miWxBases/controles.h"
#include "plataforma/miWxBases/listaInforme.h"
#include "plataforma/miWxBases/miFrame.h"

using namespace miWxBases;

namespace {

class MarcoPrueba : public MiFrame {
  public:
    using MiFrame::MiFrame;
};

struct Tres : ::testing::Test {
    MiFrame* a = new MiFrame(nullptr, "a");
    MiFrame* b = new MiFrame(nullptr, "b");
    MiFrame* c = new MiFrame(nullptr, "c");
    void TearDown() override {
        for (auto* f : {a, b, c}) f->Destroy();
        pruebas::drenar();
    }
};

}  // namespace

TEST_F(Tres, MakeModalEsGlobalYNoSeApila) {
    a->MakeModal(true);
    EXPECT_TRUE(a->IsEnabled());
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_FALSE(c->IsEnabled());
    EXPECT_EQ(ventanaModal(), a);
    // Handing over: the new modal window disables the old one too.
    a->MakeModal(false);
    b->MakeModal(true);
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_TRUE(b->IsEnabled());
    EXPECT_FALSE(c->IsEnabled());
    // Not stacked: giving it up enables everything, a included.
    b->MakeModal(false);
    EXPECT_TRUE(a->IsEnabled() && b->IsEnabled() && c->IsEnabled());
    EXPECT_EQ(ventanaModal(), nullptr);
}

TEST_F(Tres, UnaVentanaModalDestruidaDevuelveLaEntrada) {
    b->MakeModal(true);
    b->Destroy();
    EXPECT_TRUE(a->IsEnabled() && c->IsEnabled());
    b = new MiFrame(nullptr, "b2");
}

TEST(MiFrame, DestroyEsperaAlFinDelManejadorYRepetirloNoHaceNada) {
    auto* f = new MarcoPrueba(nullptr, "x");
    wxWeakRef<MiFrame> ref(f);
    EXPECT_TRUE(f->Destroy());
    EXPECT_TRUE(f->Destroy());
    ASSERT_TRUE(ref);  // still readable until the running handler returns
    EXPECT_TRUE(ref->destruccionPedida());
    EXPECT_EQ(ref->nombreClase(), "MarcoPrueba");
    pruebas::drenar();
    EXPECT_FALSE(ref);
}

TEST(MiRadioButton, LaPulsacionLlegaAntesDeCambiarYSoloSetValueMarca) {
    MiFrame* f = new MiFrame(nullptr, "r");
    auto* x = new MiRadioButton(f, wxID_ANY, "x", "1", wxDefaultSize, wxRB_GROUP);
    auto* y = new MiRadioButton(f, wxID_ANY, "y", "2");
    auto* z = new MiRadioButton(f, wxID_ANY, "z", "3", wxDefaultSize, wxRB_SINGLE);
    std::vector<bool> vistoAlPulsar;
    int radios = 0;
    y->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) {
        vistoAlPulsar.push_back(y->GetValue());
        EXPECT_EQ(e.GetEventObject(), y);
    });
    f->Bind(wxEVT_RADIOBUTTON, [&](wxCommandEvent&) { ++radios; });
    x->SetValue(true);
    z->SetValue(true);
    pruebas::pulsar(*y);
    EXPECT_EQ(vistoAlPulsar, std::vector<bool>{false});
    EXPECT_FALSE(y->GetValue());  // the handler did not tick it
    y->SetValue(true);
    EXPECT_TRUE(y->GetValue());
    EXPECT_FALSE(x->GetValue());  // same RB_GROUP group
    EXPECT_TRUE(z->GetValue());   // RB_SINGLE: no group
    EXPECT_EQ(radios, 0);
    EXPECT_EQ(y->GetName(), "2");
    EXPECT_EQ(y->GetClassName(), "wxRadioButton");
    f->Destroy();
    pruebas::drenar();
}

TEST(MiStaticText, LosFormatosSonLosDeLaTabla) {
    MiFrame* f = new MiFrame(nullptr, "t");
    auto* t = new MiStaticText(f, OpcionesTexto{.label = "Hola", .name = "n"});
    t->SetFormatoTextoTitulo();
    EXPECT_EQ(t->GetFont().GetPointSize(), 12);
    EXPECT_EQ(t->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(t->GetForegroundColour(), wxColour(115, 115, 115));
    t->SetFormatoTextoNormal();
    EXPECT_EQ(t->GetFont().GetPointSize(), 10);
    EXPECT_EQ(t->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(t->GetLabel(), "Hola");
    EXPECT_EQ(t->GetName(), "n");
    f->Destroy();
    pruebas::drenar();
}

namespace {

struct Lista : ::testing::Test {
    MiFrame* f = new MiFrame(nullptr, "lista", wxSize(600, 400));
    ListaInforme* l = new ListaInforme(f, wxID_ANY, wxSize(560, 360));
    void SetUp() override {
        l->InsertColumn(0, "", 30, wxALIGN_CENTRE_HORIZONTAL);
        l->InsertColumn(1, "Nombre", 500);
    }
    void TearDown() override {
        f->Destroy();
        pruebas::drenar();
    }
    MiCheckBox* fila(long i, const wxString& nombre) {
        l->InsertStringItem(i, "");
        l->SetStringItem(i, 1, nombre);
        auto* c = new MiCheckBox(l, nombre);
        l->SetItemWindow(i, 0, c);
        return c;
    }
};

}  // namespace

TEST_F(Lista, FilasCeldasYCapturas) {
    for (int i = 0; i < 12; ++i) fila(i, wxString::Format("Fachada %d", i));
    l->Layout();
    EXPECT_EQ(l->GetItemCount(), 12);
    EXPECT_EQ(l->GetItemText(3, 1), "Fachada 3");
    ASSERT_NE(l->GetItemWindow(3, 0), nullptr);
    // Fixed widths: the check box column is 30 pixels wide whatever its window.
    EXPECT_EQ(l->rectanguloCelda(0, 0).width, 30);
    EXPECT_EQ(l->rectanguloCelda(0, 1).width, 500);
    // The rows lie below each other.
    EXPECT_GT(l->rectanguloCelda(1, 1).y, l->rectanguloCelda(0, 1).y);
    pruebas::capturar(*f, "listaInforme");
}

TEST_F(Lista, UnaFilaSeQuitaDentroDelManejadorDeSuPropiaCelda) {
    for (int i = 0; i < 3; ++i) {
        auto* c = fila(i, wxString::Format("e%d", i));
        c->Bind(wxEVT_CHECKBOX, [this, c](wxCommandEvent&) {
            for (long j = 0; j < l->GetItemCount(); ++j)
                if (l->GetItemWindow(j, 0) == c) l->DeleteItem(j);
            // The box is still there while its own handler runs.
            EXPECT_FALSE(c->GetName().empty());
        });
    }
    l->Layout();
    wxWeakRef<wxWindow> segunda(l->GetItemWindow(1, 0));
    wxCommandEvent e(wxEVT_CHECKBOX, segunda->GetId());
    e.SetEventObject(segunda.get());
    segunda->HandleWindowEvent(e);
    EXPECT_EQ(l->GetItemCount(), 2);
    EXPECT_EQ(l->GetItemText(1, 1), "e2");
    pruebas::drenar();
    EXPECT_FALSE(segunda);
    l->DeleteAllItems();
    pruebas::drenar();
    EXPECT_EQ(l->GetItemCount(), 0);
}

// Only the rows in view show their windows; scrolling brings the far rows'
// windows into the client area at their cells, and cells are found there.
TEST_F(Lista, SoloLasFilasALaVistaMuestranSusVentanasYSiguenAlDesplazar) {
    for (int i = 0; i < 200; ++i) fila(i, wxString::Format("Fachada %d", i));
    f->Show();
    l->Layout();
    pruebas::drenar();
    const wxRect cliente(wxPoint(0, 0), l->GetClientSize());
    auto enVista = [&](long i) {
        wxWindow* w = l->GetItemWindow(i, 0);
        return w->IsShown() && cliente.Contains(w->GetRect().GetTopLeft()) &&
               l->rectanguloCelda(i, 0).Contains(w->GetRect());
    };
    EXPECT_TRUE(enVista(0));
    EXPECT_FALSE(l->GetItemWindow(199, 0)->IsShown());
    // The first row starts right below the headings.
    const int cabecera = l->rectanguloCelda(0, 0).y;
    EXPECT_GT(cabecera, 0);
    EXPECT_EQ(l->celdaEn(l->rectanguloCelda(2, 1).GetPosition() + wxPoint(5, 2)),
              std::make_pair(2L, 1));

    l->Scroll(0, l->GetVirtualSize().y);
    pruebas::drenar();
    EXPECT_TRUE(enVista(199));
    EXPECT_FALSE(l->GetItemWindow(0, 0)->IsShown());
    const wxRect ultima = l->rectanguloCelda(199, 1);
    EXPECT_TRUE(cliente.Contains(ultima.GetTopLeft())) << ultima.y;
    EXPECT_EQ(l->celdaEn(ultima.GetPosition() + wxPoint(5, 2)), std::make_pair(199L, 1));

    // A row deleted in view leaves the rows below it moving up into its place.
    l->DeleteItem(198);
    l->Layout();
    pruebas::drenar();
    EXPECT_EQ(l->GetItemText(198, 1), "Fachada 199");
    EXPECT_TRUE(enVista(198));

    // The headings stay at the top of the view: a row scrolled under them shows no window and a
    // click on them finds no cell; a row brought into view comes out from under them.
    long debajo = -1;
    for (long i = 0; i < l->GetItemCount() && debajo < 0; ++i)
        if (const wxRect r = l->rectanguloCelda(i, 0); r.GetBottom() >= 0 && r.y < cabecera)
            debajo = i;
    ASSERT_GE(debajo, 0);
    EXPECT_FALSE(l->GetItemWindow(debajo, 0)->IsShown());
    EXPECT_EQ(l->celdaEn(wxPoint(40, cabecera / 2)), std::make_pair(-1L, -1));
    l->EnsureVisible(debajo - 3);
    pruebas::drenar();
    const wxRect traida = l->rectanguloCelda(debajo - 3, 0);
    EXPECT_GE(traida.y, cabecera);
    EXPECT_LE(traida.GetBottom(), cliente.GetBottom());
    EXPECT_TRUE(enVista(debajo - 3));
}

// A text wider than its column is drawn in lines that fit it (the layout check sees to it),
// broken at blanks or, for a word wider than the column, inside the word; a leading blank starts
// every line. The row grows to hold the lines, and shrinks again when a short text takes its
// place.
TEST_F(Lista, UnTextoMasAnchoQueSuColumnaSeParteEnLineasYLaFilaCrece) {
    l->SetColumnWidth(1, 150);
    const struct {
        wxString texto;
        std::size_t lineas;  // 0: more than one
        wxString sangria;    // what every line starts with
    } casos[] = {
        {"Fachada", 1, ""},
        {" Aislamiento de Trasdosado interior con panel de 4.0 cm", 0, " "},
        {"CODIGO-SIN-BLANCOS-MAS-ANCHO-QUE-LA-COLUMNA", 0, ""},
        {"uno\ndos", 2, ""},
    };
    const long n = static_cast<long>(std::size(casos));
    for (long i = 0; i < n; ++i) {
        l->InsertStringItem(i, "");
        l->SetStringItem(i, 1, casos[i].texto);
    }
    f->Show();
    l->Layout();
    pruebas::comprobarDisposicion(*f, "listaInformeTextosLargos");
    for (long i = 0; i < n; ++i) {
        SCOPED_TRACE(casos[i].texto.utf8_string());
        const auto lineas = l->lineasTexto(i, 1);
        if (casos[i].lineas == 0)
            EXPECT_GT(lineas.size(), 1u);
        else
            EXPECT_EQ(lineas.size(), casos[i].lineas);
        for (const auto& linea : lineas)
            EXPECT_TRUE(linea.StartsWith(casos[i].sangria) && linea != casos[i].sangria) << linea;
        EXPECT_GE(l->rectanguloCelda(i, 1).height,
                  static_cast<int>(lineas.size()) * l->GetCharHeight());
    }
    EXPECT_GT(l->rectanguloCelda(1, 1).height, l->rectanguloCelda(0, 1).height);
    l->SetStringItem(1, 1, "Corto");
    pruebas::drenar();
    EXPECT_EQ(l->lineasTexto(1, 1), std::vector<wxString>{"Corto"});
    EXPECT_EQ(l->rectanguloCelda(1, 1).height, l->rectanguloCelda(0, 1).height);
}

TEST(MiEditableListCtrl, EnterTerminaLaEdicionYEscapeLaCancela) {
    MiFrame* f = new MiFrame(nullptr, "editable", wxSize(500, 300));
    auto* l = new MiEditableListCtrl(f, wxID_ANY, ULC_REPORT, wxSize(480, 260), {1});
    l->InsertColumn(0, "Capa", 200);
    l->InsertColumn(1, "Espesor", 100);
    l->InsertStringItem(0, "Aislante");
    l->SetStringItem(0, 1, "0,05");
    l->Layout();
    f->Show();
    pruebas::drenar();
    std::vector<std::tuple<long, int, wxString>> fines;
    l->Bind(wxEVT_LIST_END_LABEL_EDIT,
            [&](wxListEvent& e) { fines.emplace_back(e.GetIndex(), e.GetColumn(), e.GetText()); });

    EXPECT_FALSE(l->editar(0, 0));  // column 0 is not editable
    ASSERT_TRUE(l->editar(0, 1));
    ASSERT_NE(l->editor(), nullptr);
    EXPECT_EQ(l->editor()->GetValue(), "0,05");
    l->editor()->ChangeValue("0,08");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, l->editor()->GetId());
    l->editor()->HandleWindowEvent(enter);
    pruebas::drenar();
    ASSERT_EQ(fines.size(), 1u);
    EXPECT_EQ(fines[0], std::make_tuple(0L, 1, wxString("0,08")));
    EXPECT_EQ(l->GetItemText(0, 1), "0,08");

    ASSERT_TRUE(l->editar(0, 1));
    l->editor()->ChangeValue("9");
    wxKeyEvent esc(wxEVT_KEY_DOWN);
    esc.m_keyCode = WXK_ESCAPE;
    l->editor()->HandleWindowEvent(esc);
    pruebas::drenar();
    EXPECT_EQ(fines.size(), 1u);
    EXPECT_EQ(l->GetItemText(0, 1), "0,08");
    f->Destroy();
    pruebas::drenar();
}
