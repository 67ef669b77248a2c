// The product window of the measure wizard: its list and sheet, the
// thickness table, Next with a catalogue model of the test's own, the
// loading of a measure for editing, leaving the window and the web button.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cierreVentanas.h"
#include "comun/ventanas.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/paneles/abrirPaso.h"
#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/asistenteArticuloModelo.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/crearAsistente.h"
#include "norv/paneles/hojaAsistenteArticulo.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/panelesExternos/panelesExternos.h"

namespace pruebaArticulo {
// Declared ahead because the set below holds shared pointers to it, which an incomplete type
// allows. The full type follows once the catalogue names are in scope.
struct MedidaPrueba;
}

// The catalogue model's set is not linked into these tests: a record of our
// own stands for it.
namespace norvModels {
// It has the name and namespace of the real class, so the two may not be in one program: C++
// allows a class a single definition. HostPrueba's operations do the work on its members for the
// step.
class ConjuntoMedidaMejora {
  public:
    // The name also links the set to its group in HostPrueba::grupos, so the two must change
    // together.
    std::string nombre;
    bool esNorv = false;
    // Shared pointers let a measure move from set to set and remain the same object, which the
    // tests compare by address.
    std::vector<std::shared_ptr<pruebaArticulo::MedidaPrueba>> medidas;
};
}  // namespace norvModels

namespace pruebaArticulo {

using namespace norv::paneles;
using norv::estadoComun::vg;
using norvModels::Caracteristicas;
using norvModels::Producto;
using norvModels::Solucion;
using norvModels::TipoSolucion;

// The operations fill the first four members and derive nuevoEspesor from the size: 60 mm in the
// catalogue is 0.06 here.
struct MedidaPrueba {
    std::string nombre;
    std::shared_ptr<Solucion> solucion;
    std::shared_ptr<Caracteristicas> caracteristica;
    ListadoElementos elementos;
    double nuevoEspesor = 0;  // m
};

// The host's groups and the auxiliary project's sets, kept by name; one
// operation may be told to fail once.
struct HostPrueba {
    // Only names are kept. After a finished step, as after one taken back, the tests expect
    // exactly one entry, "Conjunto 1".
    std::vector<std::string> grupos;
    // These pointers share ownership, so removing an entry may free the set if nobody else holds
    // it.
    std::vector<std::shared_ptr<Conjunto>> auxiliares;
    int exportaciones = 0;
    // Holds the name that an operation passes to fallo(); empty means that nothing fails.
    std::string fallarEn;
    // Plain addresses for comparison; they are not dereferenced, as the set may be gone by then.
    std::vector<const Conjunto*> descartados;
    // The measures a way back took out of the set for good.
    std::vector<std::shared_ptr<MedidaPrueba>> liberadas;

    // The name is cleared before the throw, so the same operation works on the next try. The
    // operations that can fail call this first, so a failing one has changed nothing itself.
    void fallo(const std::string& op) {
        if (fallarEn == op) {
            fallarEn.clear();
            throw std::runtime_error("el host rechaza " + op);
        }
    }
    // Takes out the first group with that name and does nothing if there is none.
    void quitarGrupo(const std::string& n) {
        auto it = std::find(grupos.begin(), grupos.end(), n);
        if (it != grupos.end()) grupos.erase(it);
    }
    // Sets are matched by address, because during a step an old and a new set can exist side by
    // side and names change.
    void quitarAuxiliar(const Conjunto& c) {
        std::erase_if(auxiliares, [&](const auto& a) { return a.get() == &c; });
    }

    // The lambdas hold this, so the HostPrueba must live as long as its operations are installed.
    // TearDown removes them through cerrarVentanas before the fixture is destroyed.
    ModeloArticulo operaciones() {
        ModeloArticulo m;
        m.nombre = [](const Conjunto& c) { return c.nombre; };
        m.renombrar = [this](Conjunto& c, const std::string& n) {
            // The groups are renamed first, while c.nombre is still the old name to look for. With
            // the two lines exchanged no group would be found.
            std::replace(grupos.begin(), grupos.end(), c.nombre, n);
            c.nombre = n;
        };
        m.crearConjunto = [this](const std::string& n) {
            fallo("crearConjunto");
            auto c = std::make_shared<Conjunto>();
            c->nombre = n;
            c->esNorv = true;
            // A new set enters both lists at once; a step that fails later has to take it out of
            // both.
            grupos.push_back(n);
            auxiliares.push_back(c);
            return c;
        };
        // The same removal as in soltarConjunto, but without a point of failure.
        m.eliminarConjunto = [this](Conjunto& c) {
            quitarGrupo(c.nombre);
            quitarAuxiliar(c);
        };
        m.moverMedidas = [this](Conjunto& desde, Conjunto& hacia) {
            fallo("moverMedidas");
            // The measures are appended in their order and then cleared from the source. The two
            // sets must be different ones, as a vector cannot insert its own range into itself.
            hacia.medidas.insert(hacia.medidas.end(), desde.medidas.begin(), desde.medidas.end());
            desde.medidas.clear();
        };
        m.soltarConjunto = [this](Conjunto& c) {
            fallo("soltarConjunto");
            quitarGrupo(c.nombre);
            quitarAuxiliar(c);
        };
        // Only a reference arrives, while auxiliares needs a shared pointer, which is taken from
        // vg().conjunto. The set therefore returns to that list only if it is already the current
        // one again.
        m.reponerConjunto = [this](Conjunto& c) {
            grupos.push_back(c.nombre);
            for (auto* v : {&vg().conjunto})
                if (v->get() == &c) auxiliares.push_back(*v);
        };
        m.descartarConjunto = [this](Conjunto& c) { descartados.push_back(&c); };
        // Puts the choice into the set and returns the function that takes it out again. A measure
        // with the same name and size is extended, otherwise a new one is appended. The returned
        // function remembers which of the two happened.
        m.ponerMedida = [this](Conjunto& c, const PeticionMedida& p) -> RetirarMedida {
            fallo("ponerMedida");
            std::shared_ptr<MedidaPrueba> medida;
            for (const auto& x : c.medidas)
                if (x->nombre == p.nombre && x->caracteristica == p.caracteristica) medida = x;
            // Fixed now, since medida is filled in either case afterwards.
            const bool hecha = !medida;
            std::optional<MedidaPrueba> antes;
            if (hecha) {
                medida = std::make_shared<MedidaPrueba>(
                    MedidaPrueba{p.nombre, p.solucion, p.caracteristica, p.elementos});
                c.medidas.push_back(medida);
            } else {
                // A full copy by value, so the way back can restore elements and thickness
                // together.
                antes = *medida;
                // Only elements not yet present are added: {0} extended with {1, 0} becomes {0,
                // 1}.
                for (const auto& e : p.elementos)
                    if (std::find(medida->elementos.begin(), medida->elementos.end(), e) ==
                        medida->elementos.end())
                        medida->elementos.push_back(e);
            }
            // Millimetres to metres: 40 becomes 0.04.
            medida->nuevoEspesor = p.caracteristica->espesor() / 1000;
            // Taken out of whichever set holds it by then.
            return [this, medida, antes](Conjunto& en) -> MedidaRetirada {
                fallo("retirar");
                const auto it = std::find(en.medidas.begin(), en.medidas.end(), medida);
                // The measure is no longer in the set, for instance because it was deleted
                // meanwhile. The empty result tells the step that nothing was taken out.
                if (it == en.medidas.end()) return {};
                if (antes) {
                    // A found measure stays in the set and just gets its earlier contents back.
                    // Its present contents are kept so that the withdrawal can itself be undone;
                    // there is nothing to free, hence the empty second function.
                    const MedidaPrueba ahora = *medida;
                    *medida = *antes;
                    return {[medida, ahora] { *medida = ahora; }, {}, true};
                }
                // The position is computed before the erase, which invalidates the iterator. It
                // lets the measure return to the same place in the order.
                const auto donde = it - en.medidas.begin();
                en.medidas.erase(it);
                // The first function puts the measure back, the second records it as given up for
                // good. The first holds the set by reference, so that set must still exist when it
                // is called.
                return {
                    [&en, medida, donde] { en.medidas.insert(en.medidas.begin() + donde, medida); },
                    [this, medida] { liberadas.push_back(medida); }, true};
            };
        };
        m.exportarConjunto = [this](Conjunto&) {
            fallo("exportarConjunto");
            // Counted after the point of failure, so a refused export does not raise the number.
            ++exportaciones;
        };
        return m;
    }
};

// The description chooses the format: "Panel" gives 0.6 by 1.2, another text the 1.2 by 10.0 of a
// roll. With editable set, the thickness can be typed in the table.
std::shared_ptr<Caracteristicas> tamanno(const std::shared_ptr<Producto>& p, double espesor,
                                         const std::string& codigo,
                                         const std::string& descripcion = "Panel",
                                         bool editable = false) {
    return modelo::crear<Caracteristicas>({{"producto", p},
                                           {"codigo", codigo},
                                           {"espesor", espesor},
                                           {"ancho", descripcion == "Panel" ? 0.6 : 1.2},
                                           {"largo", descripcion == "Panel" ? 1.2 : 10.0},
                                           {"precio", 8.5},
                                           {"descripcion", descripcion},
                                           {"editable", editable}});
}

// A small picture of the product folder, so the windows show thumbnails.
void dibujar(const std::string& archivo, int w, int h, unsigned char r, unsigned char g,
             unsigned char b) {
    const auto carpeta = norv::tablasPermanentes::tablas().DirectorioImagenesProductos;
    // Creating a folder that exists already is no error, so every SetUp can repeat it.
    std::filesystem::create_directories(carpeta);
    wxImage img(w, h);
    img.SetRGB(wxRect(0, 0, w, h), r, g, b);
    // A light bar makes the picture recognisable in captures. For 60 by 45 it starts at (15, 11)
    // and measures 30 by 5.
    img.SetRGB(wxRect(w / 4, h / 4, w / 2, h / 8), 250, 250, 250);
    img.SaveFile(wxString::FromUTF8((carpeta / archivo).string()), wxBITMAP_TYPE_PNG);
}

// The catalogue is real, while the set, the host, the results window and the browser are replaced
// by recorders. Each test starts with "Conjunto 1" as the current set, known to hostPrueba as
// group and as auxiliary set. Tests drive the window through its handlers and then read
// vg().conjunto, hostPrueba and the recorded vectors.
struct Articulo : ::testing::Test {
    miWxBases::MiFrame* host = new miWxBases::MiFrame(nullptr, "host", wxSize(300, 200));
    HostPrueba hostPrueba;
    std::shared_ptr<TipoSolucion> trasdosado, sate;
    std::shared_ptr<Producto> lana, manta, vacio, xps;
    std::shared_ptr<Solucion> sLana, sManta, sVacio, sXps;
    std::shared_ptr<Caracteristicas> p80, p40, p60, mEditable, x30, x50, x80;
    ListadoElementos elementos;
    std::vector<AsistenteArticulo*> resultados;
    std::vector<std::string> titulos;
    std::vector<std::string> abiertas;
    // What the replaced browser opener returns; false plays a browser that could not be started.
    bool navegadorResponde = true;

    void SetUp() override {
        // The catalogue registers outlive the fixture, so they are emptied before new records are
        // made.
        for (auto* c : norvModels::clasesCatalogo()) c->reset();
        panelesExternos::registrarPanelesExternos();
        trasdosado = modelo::crear<TipoSolucion>({{"nombre", "Trasdosado interior"}});
        sate = modelo::crear<TipoSolucion>({{"nombre", "SATE"}});
        lana = producto("Panel de lana mineral", 0.035, "lana.png", "https://norv.example/lana");
        // The sizes are created as 80, 40, 60 on purpose: a table that kept the order of creation
        // would fail the tests that expect 80 in the last row.
        p80 = tamanno(lana, 80, "LM-80");
        p40 = tamanno(lana, 40, "LM-40");
        p60 = tamanno(lana, 60, "LM-60");
        manta = producto("Manta y panel de vidrio", 0.04, "manta.png", "");
        tamanno(manta, 40, "MP-40");
        tamanno(manta, 60, "MP-60");
        tamanno(manta, 100, "MR-100", "Manta (En rollo)");
        // Two rolls of 50 mm, so that the order of equal thicknesses is tested too.
        tamanno(manta, 50, "MR-50a", "Manta (En rollo)");
        tamanno(manta, 80, "MR-80", "Manta (En rollo)");
        tamanno(manta, 50, "MR-50b", "Manta (En rollo)");
        // The row for typing: a size with thickness 0, which the table shows as an empty cell.
        mEditable = tamanno(manta, 0.0, "MP-E", "Panel", true);
        mEditable->set("ancho", 0.0);
        // Blanks around the name, a blank address, no picture and no sizes: the product with as
        // little data as the sheet may meet.
        vacio = producto("  Producto sin medidas  ", 0.03, "", "   ");
        xps = producto("Poliestireno extruido", 0.034, "xps.png", " https://norv.example/xps ");
        x30 = tamanno(xps, 30, "XP-30");
        x50 = tamanno(xps, 50, "XP-50");
        x80 = tamanno(xps, 80, "XP-80");
        sLana = solucion("Trasdosado con lana mineral", lana, trasdosado);
        sManta = solucion("Trasdosado con manta", manta, trasdosado);
        sVacio = solucion("Trasdosado sin medidas", vacio, trasdosado);
        sXps = solucion("SATE con poliestireno", xps, sate);
        for (const char* n : {"Fachada norte", "Fachada sur"})
            elementos.push_back(
                modelo::crear<norvModels::ElementoAsociado>({{"nombre", n}, {"clave", "fachada"}}));
        // The list shows the small pictures with the prefix mini_, the sheet the large ones. The
        // other products have no large picture.
        dibujar("mini_lana.png", 60, 45, 200, 170, 60);
        dibujar("mini_manta.png", 60, 45, 230, 200, 90);
        dibujar("mini_xps.png", 60, 45, 120, 160, 210);
        dibujar("lana.png", 180, 130, 200, 170, 60);
        dibujar("manta.png", 180, 130, 230, 200, 90);

        auto conjunto = std::make_shared<Conjunto>();
        conjunto->nombre = "Conjunto 1";
        // The set made by hand must be known in three places: vg(), the groups and the auxiliary
        // sets. Otherwise the checks after a failed step would start from a host that never had
        // it.
        vg().conjunto = conjunto;
        hostPrueba.grupos = {"Conjunto 1"};
        hostPrueba.auxiliares = {conjunto};
        fijarModeloArticulo(hostPrueba.operaciones());
        fijarAbrirResultados([this](AsistenteArticulo& v, const wxString& title) {
            // Openings are appended and not overwritten, so a test can see how often the results
            // were opened and from which window.
            resultados.push_back(&v);
            titulos.push_back(title.utf8_string());
        });
        fijarAbridorWeb([this](const std::string& d) {
            abiertas.push_back(d);
            return navegadorResponde;
        });
    }
    void TearDown() override {
        // The windows go before the hooks they might still use. The hooks hold this or locals of a
        // test, so none may be left for the next one.
        cerrarVentanas(host);
        fijarAbridorWeb({});
        traspasos() = {};
    }

    static std::shared_ptr<Producto> producto(const std::string& nombre, double lambda,
                                              const std::string& imagen, const std::string& url) {
        return modelo::crear<Producto>(
            {{"nombre", nombre}, {"conductividad", lambda}, {"imagen", imagen}, {"url", url}});
    }
    // The description is built from the name, so "Trasdosado con lana mineral" gives the text
    // "Aislamiento de Trasdosado con lana mineral." expected in the sheet.
    static std::shared_ptr<Solucion> solucion(const std::string& nombre,
                                              const std::shared_ptr<Producto>& p,
                                              const std::shared_ptr<TipoSolucion>& t) {
        return modelo::crear<Solucion>({{"nombre", nombre},
                                        {"descripcion", "Aislamiento de " + nombre + "."},
                                        {"producto", p},
                                        {"tipoSolucion", t}});
    }

    // Opens a product window on the set that is current at the time of the call. An empty elegidos
    // means both facades, so a window without elements cannot be made this way.
    AsistenteArticulo* ventana(miWxBases::MiFrame* duenno, ListadoSolucion soluciones,
                               std::shared_ptr<ListadoTiposSolucion> tipos = {},
                               ListadoElementos elegidos = {}) {
        auto* v = AsistenteArticulo::crear(
            duenno, vg().conjunto, std::make_shared<ListadoSolucion>(std::move(soluciones)),
            std::make_shared<ListadoElementos>(elegidos.empty() ? elementos : elegidos),
            std::move(tipos));
        abrirPaso(*duenno, *v);
        return v;
    }
    // Three solutions of one type; the first is selected when the window opens.
    AsistenteArticulo* ventanaTrasdosado() { return ventana(host, {sLana, sManta, sVacio}); }

    static HojaAsistenteArticuloDetalle& hoja(AsistenteArticulo& v) {
        return *v.cuerpo()->panelEspecifico;
    }
    static HojaAsistenteArticulo& lista(AsistenteArticulo& v) { return *v.cuerpo()->panelComun; }
    // Column 0 of each row holds a check box as a child window. The cast gives null where there is
    // none, so the row must exist.
    static wxCheckBox* casilla(AsistenteArticulo& v, long fila) {
        return dynamic_cast<wxCheckBox*>(hoja(v).list_ctrl->GetItemWindow(fila, 0));
    }
    // One value for each row, in the order shown, so a test compares the whole column and notices
    // a second tick.
    static std::vector<bool> marcas(AsistenteArticulo& v) {
        std::vector<bool> r;
        for (long f = 0; f < hoja(v).list_ctrl->GetItemCount(); ++f)
            r.push_back(casilla(v, f)->IsChecked());
        return r;
    }
    // The user ticks or unticks a row's box.
    static void marcar(AsistenteArticulo& v, long fila, bool valor = true) {
        auto* cb = casilla(v, fila);
        // SetValue sends no event in wxWidgets. The event is therefore built by hand and
        // processed, otherwise the sheet would not learn of the tick.
        cb->SetValue(valor);
        wxCommandEvent e(wxEVT_CHECKBOX, cb->GetId());
        e.SetEventObject(cb);
        e.SetInt(valor);
        cb->ProcessWindowEvent(e);
        pruebas::drenar();
    }
    // The user types into a row's thickness cell and presses Enter.
    static void teclear(AsistenteArticulo& v, long fila, const std::string& texto) {
        // Column 1 is the thickness. A failed ASSERT leaves this helper only, and the calling test
        // goes on.
        ASSERT_TRUE(pruebas::teclearCelda(*hoja(v).list_ctrl, fila, 1, texto));
    }
    // Gives -1 for a code that is not in the table shown at the moment; the rows change with the
    // chosen product.
    static long fila(AsistenteArticulo& v, const std::string& codigo) {
        for (const auto& [f, c] : hoja(v).myRow)
            if (c->codigo() == codigo) return f;
        return -1;
    }
    static void siguiente(AsistenteArticulo& v) {
        wxCommandEvent e;
        v.OnButtonSiguiente(e);
        pruebas::drenar();
    }
    static std::string texto(wxWindow* w) { return w->GetLabel().utf8_string(); }
};

TEST_F(Articulo, BuiltWithItsListAboveItsSheetSharingTheWindowsLists) {
    auto* v = ventanaTrasdosado();
    EXPECT_EQ(v->GetSize(), wxSize(850, 714));
    EXPECT_EQ(v->title, "");
    EXPECT_EQ(v->GetTitle().utf8_string(), "Producto");
    EXPECT_EQ(v->nombreClase(), "AsistenteArticulo");
    auto* c = v->cuerpo();
    ASSERT_NE(c, nullptr);
    // Shared pointers are compared here, so window, body and list must hold the same list object
    // and not equal copies.
    EXPECT_EQ(c->listadoSolucion, v->listadoSolucion);
    EXPECT_EQ(lista(*v).listadoSolucion, v->listadoSolucion);
    EXPECT_EQ(c->conjunto, vg().conjunto);
    const auto botones = lista(*v).botones();
    ASSERT_EQ(botones.size(), 3u);
    // Each button carries the id of its solution as its name, written as a decimal number.
    EXPECT_EQ(botones[0]->GetName(), wxString::Format("%ld", static_cast<long>(sLana->id())));
    EXPECT_TRUE(botones[0]->GetValue());
    EXPECT_FALSE(botones[1]->GetValue());
    EXPECT_EQ(lista(*v).solucion, sLana);
    EXPECT_EQ(hoja(*v).solucion, sLana);
    EXPECT_EQ(texto(hoja(*v).nombreMaterial), "Panel de lana mineral");
    EXPECT_EQ(texto(hoja(*v).conductividad), "0.035");
    EXPECT_EQ(texto(hoja(*v).descripcion), "Aislamiento de Trasdosado con lana mineral.");
    EXPECT_NE(hoja(*v).staticLine, nullptr);
    // The first product is chosen on opening, but no size is: the user has to tick one.
    EXPECT_FALSE(hoja(*v).caracteristicaSeleccionada);
    EXPECT_EQ(miWxBases::ventanaModal(), v);
    pruebas::comprobarDisposicion(*v, "asistenteArticulo_tresProductos");
}

TEST_F(Articulo, BlocksShowTheThumbnailAtItsSizeAndLongNamesInALargerLabel) {
    // The two names lie on either side of the limit: 49 characters still get the label of 150 by
    // 60, 50 get the one of 200 by 80.
    const std::string nombre49(49, 'a'), nombre50(50, 'b');
    auto corto = solucion("Corta", producto(nombre49, 0.03, "lana.png", ""), trasdosado);
    auto largo = solucion("Larga", producto(nombre50, 0.03, "falta.png", ""), trasdosado);
    auto* v = ventana(host, {corto, largo});
    std::vector<wxStaticBitmap*> imagenes;
    std::vector<wxSize> etiquetas;
    for (auto* w : lista(*v).GetChildren()) {
        if (auto* b = dynamic_cast<wxStaticBitmap*>(w)) imagenes.push_back(b);
        auto* t = dynamic_cast<miWxBases::MiStaticText*>(w);
        // The heading of the list is a MiStaticText too and must not be counted as a product's
        // label.
        if (t && t != lista(*v).staticTextTitulo) etiquetas.push_back(t->GetSize());
    }
    ASSERT_EQ(imagenes.size(), 2u);
    EXPECT_EQ(imagenes[0]->GetBitmap().GetSize(), wxSize(60, 45));  // mini_lana.png, unscaled
    EXPECT_TRUE(imagenes[1]->GetBitmap().IsOk());  // no mini_falta.png: placeholder
    EXPECT_EQ(etiquetas, (std::vector<wxSize>{wxSize(150, 60), wxSize(200, 80)}));
}

// A catalogue row may hold texts of any length: the step shows them cut, and the measure made
// keeps the size's code whole.
TEST_F(Articulo, LongCatalogueTextsAreShownCutAndTheStepStillAnswers) {
    // The piece has 16 characters, so the loop ends after 6250 rounds with exactly 100000.
    std::string largo;
    while (largo.size() < 100'000) largo += "Panel muy largo ";
    const std::string cortado = largo.substr(0, norvModels::kMaximoTextoCatalogo) + "...";
    auto p = producto(largo, 0.035, "lana.png", "");
    tamanno(p, 60, "C-" + largo);
    auto s = solucion("Trasdosado largo", p, trasdosado);
    s->set("descripcion", largo);
    auto* v = ventana(host, {s, sManta});
    // The labels are wrapped to their width: read as one line.
    const auto linea = [](wxWindow* w) {
        auto t = texto(w);
        std::replace(t.begin(), t.end(), '\n', ' ');
        return t;
    };
    EXPECT_EQ(linea(hoja(*v).nombreMaterial), cortado);
    EXPECT_EQ(linea(hoja(*v).descripcion), cortado);
    // The limit applies to the whole cell text, so the prefix "C-" uses up two of its characters.
    EXPECT_EQ(hoja(*v).list_ctrl->GetItemText(0, 2).utf8_string(),
              ("C-" + largo).substr(0, norvModels::kMaximoTextoCatalogo) + "...");
    std::vector<std::string> etiquetas;
    for (auto* w : lista(*v).GetChildren())
        if (auto* t = dynamic_cast<miWxBases::MiStaticText*>(w);
            t && t != lista(*v).staticTextTitulo)
            etiquetas.push_back(linea(t));
    EXPECT_EQ(etiquetas, (std::vector<std::string>{cortado, "Manta y panel de vidrio"}));
    marcar(*v, 0);
    siguiente(*v);
    ASSERT_EQ(vg().conjunto->medidas.size(), 1u);
    // The name of the measure is built from the uncut code; only the display is shortened.
    EXPECT_EQ(vg().conjunto->medidas[0]->nombre, "Trasdosado largo - CODIGO C-" + largo);
    EXPECT_EQ(resultados.size(), 1u);
}

// Catalogue texts holding line breaks, tabs and other control characters: the step shows each
// on one line, every one of them a space, and no escape.
TEST_F(Articulo, CatalogueTextsWithLineBreaksAreShownOnOneLine) {
    auto p = producto("Panel\nrígido", 0.035, "lana.png", "");
    tamanno(p, 60, "C-\t60");
    auto s = solucion("Trasdosado con saltos", p, trasdosado);
    // The pair of carriage return and line feed gives one space, and the escape character another
    // one. What follows it stays as plain text: "Uno. Dos. [0m".
    s->set("descripcion", "Uno.\r\nDos.\x1b[0m");
    auto* v = ventana(host, {s, sManta});
    EXPECT_EQ(texto(hoja(*v).nombreMaterial), "Panel rígido");
    EXPECT_EQ(texto(hoja(*v).descripcion), "Uno. Dos. [0m");
    EXPECT_EQ(hoja(*v).list_ctrl->GetItemText(0, 2).utf8_string(), "C- 60");
    std::vector<std::string> etiquetas;
    for (auto* w : lista(*v).GetChildren())
        if (auto* t = dynamic_cast<miWxBases::MiStaticText*>(w);
            t && t != lista(*v).staticTextTitulo)
            etiquetas.push_back(texto(t));
    EXPECT_EQ(etiquetas, (std::vector<std::string>{"Panel rígido", "Manta y panel de vidrio"}));
    pruebas::capturar(*v, "asistenteArticulo_textosConSaltos");
}

TEST_F(Articulo, FiveSolutionsGiveNoSeparatorLine) {
    // The repeated solution counts as a fifth entry. With three entries, as in the first test, the
    // separator line exists.
    auto* v = ventana(host, {sLana, sManta, sVacio, sXps, sLana});
    EXPECT_EQ(hoja(*v).staticLine, nullptr);
    // The picture then starts at the first row.
    auto* item = hoja(*v).sizerPpal->FindItem(hoja(*v).imagenProducto);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetPos().GetRow(), 0);
}

TEST_F(Articulo, AWindowWithItsOwnerAloneBuildsWithNoProduct) {
    // Cleared before the window is made, because this one takes no set from its caller and is
    // expected to have none.
    vg().conjunto = nullptr;
    auto* v = crearAsistente<AsistenteArticulo>(host);
    abrirPaso(*host, *v);
    EXPECT_EQ(v->conjunto, nullptr);
    // The lists are empty but not null, so the window's code can read them without a check.
    EXPECT_TRUE(v->listadoSolucion->empty());
    EXPECT_TRUE(v->listadoUtilizadoEnMedida->empty());
    EXPECT_TRUE(v->elementosSeleccionados->empty());
    EXPECT_TRUE(lista(*v).botones().empty());
    EXPECT_EQ(texto(hoja(*v).descripcion), "Selecciona un producto");
    EXPECT_EQ(hoja(*v).list_ctrl->GetItemCount(), 0);
    pruebas::RespondedorDialogos r;
    siguiente(*v);
    ASSERT_EQ(r.vistos.size(), 1u);
    // The missing size is reported before the step needs a set, so Next is harmless even though
    // there is none.
    EXPECT_EQ(r.vistos[0].mensaje, "Seleccione un espesor en la tabla");
    pruebas::comprobarDisposicion(*v, "asistenteArticulo_sinProducto");
}

TEST_F(Articulo, PressingProductsChoosesThemAndForgetsTheOtherProductsThickness) {
    auto* v = ventanaTrasdosado();
    // A size is chosen first, so the test can see that changing the product forgets it. Its id
    // would not belong to the new table.
    marcar(*v, fila(*v, "LM-60"));
    ASSERT_EQ(hoja(*v).caracteristicaSeleccionada, p60->id());
    auto botones = lista(*v).botones();
    pruebas::pulsar(*botones[1]);
    pruebas::drenar();
    EXPECT_TRUE(botones[1]->GetValue());
    EXPECT_FALSE(botones[0]->GetValue());
    EXPECT_EQ(hoja(*v).solucion, sManta);
    EXPECT_EQ(texto(hoja(*v).nombreMaterial), "Manta y panel de vidrio");
    EXPECT_FALSE(hoja(*v).caracteristicaSeleccionada);
    // The selected button again: unselected, the product stays.
    pruebas::pulsar(*botones[1]);
    pruebas::drenar();
    EXPECT_FALSE(botones[1]->GetValue());
    EXPECT_EQ(lista(*v).solucion, sManta);
    EXPECT_EQ(hoja(*v).solucion, sManta);
    // A name with blanks around it is shown without them.
    pruebas::pulsar(*botones[2]);
    pruebas::drenar();
    EXPECT_EQ(texto(hoja(*v).nombreMaterial), "Producto sin medidas");
    EXPECT_EQ(hoja(*v).list_ctrl->GetItemCount(), 0);
}

TEST_F(Articulo, TheTableListsPanelsThenRollsAndMarksTheEditableColumn) {
    auto* v = ventanaTrasdosado();
    EXPECT_FALSE(hoja(*v).editableTxt->IsShown());
    EXPECT_TRUE(hoja(*v).list_ctrl->columnaEditable.empty());
    pruebas::pulsar(*lista(*v).botones()[1]);
    pruebas::drenar();
    auto& h = hoja(*v);
    std::vector<std::string> codigos;
    for (long f = 0; f < h.list_ctrl->GetItemCount(); ++f) {
        codigos.push_back(h.list_ctrl->GetItemText(f, 2).utf8_string());
        // The row map and the visible rows must agree, as a tick is turned into a size through
        // them. The box's name repeats the id.
        EXPECT_EQ(h.myRow.at(f)->codigo(), codigos.back());
        EXPECT_EQ(casilla(*v, f)->GetName(),
                  wxString::Format("%ld", static_cast<long>(h.myRow.at(f)->id())));
    }
    // The empty editable panel comes first, then the panels and the rolls by thickness. Of the two
    // rolls of 50 mm the one created later, MR-50b, stands first.
    EXPECT_EQ(codigos, (std::vector<std::string>{"MP-E", "MP-40", "MP-60", "MR-50b", "MR-50a",
                                                 "MR-80", "MR-100"}));
    // A thickness of 0 is shown as an empty cell and a width of 0 as "N/A".
    EXPECT_EQ(h.list_ctrl->GetItemText(0, 1), "");
    EXPECT_EQ(h.list_ctrl->GetItemText(0, 4), "N/A");
    EXPECT_EQ(h.list_ctrl->GetItemText(3, 3), "Rollo");
    EXPECT_EQ(h.list_ctrl->GetItemText(3, 5), "10.0");
    EXPECT_TRUE(h.editableTxt->IsShown());
    // The set holds column numbers, and 1 is the thickness column.
    EXPECT_EQ(h.list_ctrl->columnaEditable, std::set<int>{1});
    pruebas::comprobarDisposicion(*v, "asistenteArticulo_panelesYRollos");
    // Back to a product without a typed thickness: the note goes, the column stays editable.
    pruebas::pulsar(*lista(*v).botones()[0]);
    pruebas::drenar();
    EXPECT_FALSE(h.editableTxt->IsShown());
    EXPECT_EQ(h.list_ctrl->columnaEditable, std::set<int>{1});
}

TEST_F(Articulo, OneTickIsOneChoice) {
    auto* v = ventanaTrasdosado();
    marcar(*v, 0);
    // The rows are LM-40, LM-60 and LM-80, so row 2 is p80. Ticking it has to untick row 0.
    marcar(*v, 2);
    EXPECT_EQ(marcas(*v), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(hoja(*v).caracteristicaSeleccionada, p80->id());
    // An empty text means that the data are complete; otherwise it is the message Next shows.
    EXPECT_EQ(hoja(*v).comprobarDatos(), "");
    marcar(*v, 2, false);
    EXPECT_EQ(marcas(*v), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(hoja(*v).caracteristicaSeleccionada);
    EXPECT_EQ(hoja(*v).comprobarDatos(), "Seleccione un espesor en la tabla");
}

TEST_F(Articulo, ATypedThicknessMakesTheRowsNewSize) {
    auto* v = ventana(host, {sManta});
    auto& h = hoja(*v);
    // A catalogue size is ticked first, so that typing must move the choice to another row.
    marcar(*v, fila(*v, "MP-60"));
    const long e = fila(*v, "MP-E");
    pruebas::RespondedorDialogos r;
    EXPECT_EQ(h.comprobarDatos(), "");
    teclear(*v, e, "25");
    ASSERT_TRUE(h.caracteristicaSeleccionada);
    // The sheet keeps only the id, so the new record is looked up in the register by it.
    auto nueva = Caracteristicas::objects.get(
        [&](const Caracteristicas& c) { return c.id() == *h.caracteristicaSeleccionada; });
    ASSERT_NE(nueva, nullptr);
    EXPECT_DOUBLE_EQ(nueva->espesor(), 25.0);
    EXPECT_EQ(nueva->codigo(), "MP-E");
    EXPECT_TRUE(nueva->editable());
    EXPECT_EQ(nueva->producto(), manta);
    EXPECT_EQ(h.list_ctrl->GetItemText(e, 1), "25");
    // The box is renamed to the id of the new size; with the old name a later tick would choose
    // the empty size again.
    EXPECT_EQ(casilla(*v, e)->GetName(), wxString::Format("%ld", static_cast<long>(nueva->id())));
    // The row ticked before is no longer ticked.
    std::vector<bool> esperado(h.list_ctrl->GetItemCount(), false);
    esperado[e] = true;
    EXPECT_EQ(marcas(*v), esperado);
    EXPECT_TRUE(r.vistos.empty());
    pruebas::comprobarDisposicion(*v, "asistenteArticulo_filaEditada");

    // A second edit of the row copies the row's size again; a comma reads as a point.
    teclear(*v, e, "12,5");
    auto segunda = Caracteristicas::objects.get(
        [&](const Caracteristicas& c) { return c.id() == *h.caracteristicaSeleccionada; });
    EXPECT_DOUBLE_EQ(segunda->espesor(), 12.5);
    EXPECT_EQ(segunda->codigo(), "MP-E");
    // Each accepted edit makes a record of its own, and the earlier typed size is not overwritten.
    EXPECT_NE(segunda, nueva);
    teclear(*v, e, " 12.5 ");
    // The cell keeps the text as it was typed, blanks included, although the value is read without
    // them.
    EXPECT_EQ(h.list_ctrl->GetItemText(e, 1), " 12.5 ");
}

TEST_F(Articulo, ATextThatIsNoThicknessCreatesNothingAndKeepsTheCell) {
    auto* v = ventana(host, {sManta});
    auto& h = hoja(*v);
    const long e = fila(*v, "MP-E");
    const std::string rechazo =
        "El espesor debe ser un número mayor o igual que 0,001 y menor o igual que 1000, en "
        "milímetros";
    // Refused with nothing chosen, then with a catalogue size chosen: the choice and its tick
    // stay as they were.
    const long f60 = fila(*v, "MP-60");
    // The refusals are run twice because "no choice" and "existing choice" are different states to
    // preserve.
    for (const bool conEleccion : {false, true}) {
        if (conEleccion) marcar(*v, f60);
        std::vector<bool> ticks(h.list_ctrl->GetItemCount(), false);
        if (conEleccion) ticks[f60] = true;
        const auto elegida = h.caracteristicaSeleccionada;
        // Empty, zero, below 0.001, negative, no number, too large for a double, and two values
        // above 1000. The text "1000,5" also shows that the comma is read as a decimal point
        // before the limit is tested.
        for (const std::string t : {"", "0", "0,0004", "-5", "doce", "1e999", "1000,5", "50000"}) {
            SCOPED_TRACE(t);
            // The number of registered sizes is compared, as a record created and then not used
            // would be visible nowhere else.
            const auto antes = Caracteristicas::objects.listadoObjetos().size();
            pruebas::RespondedorDialogos r;
            teclear(*v, e, t);
            EXPECT_EQ(Caracteristicas::objects.listadoObjetos().size(), antes);
            EXPECT_EQ(h.list_ctrl->GetItemText(e, 1), "");
            EXPECT_EQ(h.caracteristicaSeleccionada, elegida);
            EXPECT_EQ(marcas(*v), ticks);
            ASSERT_EQ(r.vistos.size(), 1u);
            EXPECT_EQ(r.vistos[0].mensaje, rechazo);
            EXPECT_EQ(h.comprobarDatos(), conEleccion ? "" : "Seleccione un espesor en la tabla");
        }
    }
    // The catalogue choice is removed, so the accepted texts below start without one.
    marcar(*v, f60, false);
    // After a good thickness a bad one leaves the good one shown and chosen; the bound itself
    // is a good one.
    for (const std::string t : {"0,001", "30", "1000"}) {
        SCOPED_TRACE(t);
        teclear(*v, e, t);
        const auto elegida = h.caracteristicaSeleccionada;
        for (const std::string malo : {"abc", "50000"}) {
            pruebas::RespondedorDialogos r;
            teclear(*v, e, malo);
            EXPECT_EQ(h.list_ctrl->GetItemText(e, 1), t);
            EXPECT_EQ(h.caracteristicaSeleccionada, elegida);
            ASSERT_EQ(r.vistos.size(), 1u);
            EXPECT_EQ(r.vistos[0].mensaje, rechazo);
        }
        EXPECT_TRUE(h.comprobarDatos().empty());
    }
    // Next makes the measure of the last good one.
    siguiente(*v);
    ASSERT_EQ(vg().conjunto->medidas.size(), 1u);
    // The last accepted text was "1000", which gives 1.0 m; the refused "50000" after it had no
    // effect.
    EXPECT_DOUBLE_EQ(vg().conjunto->medidas[0]->nuevoEspesor, 1.0);
}

// --- Next

TEST_F(Articulo, NextWithoutAThicknessChangesNothing) {
    auto* v = ventanaTrasdosado();
    // The pointer is kept so that a replacement of the set would be noticed, even by one of the
    // same name.
    const auto conjunto = vg().conjunto;
    pruebas::RespondedorDialogos r;
    siguiente(*v);
    ASSERT_EQ(r.vistos.size(), 1u);
    EXPECT_EQ(r.vistos[0].mensaje, "Seleccione un espesor en la tabla");
    EXPECT_EQ(vg().conjunto, conjunto);
    EXPECT_EQ(conjunto->nombre, "Conjunto 1");
    EXPECT_TRUE(resultados.empty());
    EXPECT_EQ(hostPrueba.exportaciones, 0);
}

TEST_F(Articulo, NextWithOneTypeMakesTheMeasureExportsAndOpensTheResults) {
    // A run with a single type: once its product is chosen no type is left, so Next goes on to the
    // export and the results.
    auto* v = ventana(host, {sLana, sManta},
                      std::make_shared<ListadoTiposSolucion>(ListadoTiposSolucion{trasdosado}));
    // This shared pointer keeps the old set alive, so its new name can still be read after the
    // step has discarded it.
    const auto viejo = vg().conjunto;
    marcar(*v, fila(*v, "LM-60"));
    pruebas::RespondedorDialogos r;
    siguiente(*v);
    EXPECT_TRUE(r.vistos.empty());
    const auto nuevo = vg().conjunto;
    ASSERT_NE(nuevo, viejo);
    EXPECT_EQ(nuevo->nombre, "Conjunto 1");
    EXPECT_TRUE(nuevo->esNorv);
    EXPECT_EQ(viejo->nombre, "Conjunto 1 + RESTABLECIDO");
    EXPECT_EQ(hostPrueba.descartados, std::vector<const Conjunto*>{viejo.get()});
    // The old group has gone and the new one carries the user's name, so the host shows the set
    // once.
    EXPECT_EQ(hostPrueba.grupos, std::vector<std::string>{"Conjunto 1"});
    ASSERT_EQ(hostPrueba.auxiliares.size(), 1u);
    EXPECT_EQ(hostPrueba.auxiliares[0], nuevo);
    ASSERT_EQ(nuevo->medidas.size(), 1u);
    const auto& m = *nuevo->medidas[0];
    EXPECT_EQ(m.nombre, "Trasdosado con lana mineral - CODIGO LM-60");
    EXPECT_EQ(m.solucion, sLana);
    EXPECT_EQ(m.caracteristica, p60);
    EXPECT_EQ(m.elementos, elementos);
    EXPECT_DOUBLE_EQ(m.nuevoEspesor, 0.06);
    EXPECT_EQ(hostPrueba.exportaciones, 1);
    ASSERT_EQ(resultados.size(), 1u);
    EXPECT_EQ(resultados[0], v);
    EXPECT_EQ(titulos, std::vector<std::string>{"Resultados:"});
    // The window stays behind the results, as the user can come back to it and choose again.
    EXPECT_FALSE(v->destruccionPedida());
}

TEST_F(Articulo, NextWithTwoTypesOpensTheSecondTypesWindowOnTheSameList) {
    // The list of types is shared by the windows of the run, so a change made in one is seen by
    // the others.
    auto tipos = std::make_shared<ListadoTiposSolucion>(ListadoTiposSolucion{trasdosado, sate});
    auto* primera = ventana(host, {sLana, sManta}, tipos);
    marcar(*primera, fila(*primera, "LM-40"));
    siguiente(*primera);
    // The export waits for the last type. After the first one only the measure is in the set.
    EXPECT_EQ(hostPrueba.exportaciones, 0);
    EXPECT_TRUE(resultados.empty());
    // The step opens the second window itself, so the test gets hold of it as the window that is
    // modal now.
    auto* segunda = dynamic_cast<AsistenteArticulo*>(miWxBases::ventanaModal());
    ASSERT_NE(segunda, nullptr);
    ASSERT_NE(segunda, primera);
    EXPECT_EQ(segunda->parent, primera);
    EXPECT_EQ(*segunda->listadoSolucion, ListadoSolucion{sXps});
    EXPECT_EQ(segunda->elementosSeleccionados, tipos);
    // The type that the second window deals with has been taken out of the shared list.
    EXPECT_EQ(*tipos, ListadoTiposSolucion{trasdosado});
    EXPECT_EQ(segunda->listadoUtilizadoEnMedida, primera->listadoUtilizadoEnMedida);
    EXPECT_EQ(segunda->conjunto, primera->conjunto);

    marcar(*segunda, fila(*segunda, "XP-80"));
    siguiente(*segunda);
    EXPECT_EQ(hostPrueba.exportaciones, 1);
    ASSERT_EQ(resultados.size(), 1u);
    EXPECT_EQ(resultados[0], segunda);
    ASSERT_EQ(vg().conjunto->medidas.size(), 2u);
    EXPECT_EQ(vg().conjunto->medidas[1]->nombre, "SATE con poliestireno - CODIGO XP-80");
    // Each of the two Nexts replaced the set, and still a single group remains.
    EXPECT_EQ(hostPrueba.grupos, std::vector<std::string>{"Conjunto 1"});
}

TEST_F(Articulo, TheSameProductAndSizeAgainAddsTheNewElementsToTheMeasure) {
    auto* v = ventana(host, {sLana}, {}, {elementos[0]});
    marcar(*v, fila(*v, "LM-40"));
    siguiente(*v);
    // The second window starts from the set that the first Next left, because ventana() reads
    // vg().conjunto at the call.
    auto* otra = ventana(v, {sLana}, {}, {elementos[1], elementos[0]});
    marcar(*otra, fila(*otra, "LM-40"));
    siguiente(*otra);
    ASSERT_EQ(vg().conjunto->medidas.size(), 1u);
    // elementos[0] is in both choices and appears once; the new element is added behind it.
    EXPECT_EQ(vg().conjunto->medidas[0]->elementos, (ListadoElementos{elementos[0], elementos[1]}));
    EXPECT_EQ(hostPrueba.grupos, std::vector<std::string>{"Conjunto 1"});
}

// The parameter is the name of the operation that fails, so one test covers a stop at each of
// these points of Next.
class FalloSiguiente : public Articulo, public ::testing::WithParamInterface<const char*> {};

TEST_P(FalloSiguiente, AFailureOnTheWayRestoresTheSet) {
    auto viejo = vg().conjunto;
    // Name and size are those Next would use, so ponerMedida finds this measure and extends it. A
    // new measure would be easier to undo.
    auto previa = std::make_shared<MedidaPrueba>(
        MedidaPrueba{"Trasdosado con lana mineral - CODIGO LM-40", sLana, p40, {elementos[0]}});
    previa->nuevoEspesor = 0.04;
    viejo->medidas = {previa};
    auto* v = ventana(host, {sLana}, {}, {elementos[1]});
    // The same measure: the failure must also undo what it added to the found measure.
    marcar(*v, fila(*v, "LM-40"));
    // Set only after the window is open, so that the failure can come from nothing but Next.
    hostPrueba.fallarEn = GetParam();
    pruebas::RespondedorDialogos r;
    siguiente(*v);
    ASSERT_EQ(r.vistos.size(), 1u);
    EXPECT_NE(r.vistos[0].mensaje.find("el host rechaza"), std::string::npos);
    EXPECT_EQ(vg().conjunto, viejo);
    EXPECT_EQ(viejo->nombre, "Conjunto 1");
    // The old measure object must be back in the old set, wherever it was when the step stopped.
    ASSERT_EQ(viejo->medidas, std::vector<std::shared_ptr<MedidaPrueba>>{previa});
    EXPECT_EQ(previa->elementos, ListadoElementos{elementos[0]});
    EXPECT_EQ(hostPrueba.grupos, std::vector<std::string>{"Conjunto 1"});
    // The set created on the way must be gone, and the old one listed once.
    EXPECT_EQ(hostPrueba.auxiliares, std::vector<std::shared_ptr<Conjunto>>{viejo});
    EXPECT_TRUE(hostPrueba.descartados.empty());
    EXPECT_TRUE(resultados.empty());
    EXPECT_EQ(miWxBases::ventanaModal(), v);
    // The user can try again.
    siguiente(*v);
    // The second try passes because fallo() cleared the name when it threw. It also shows that the
    // first try left nothing behind that stops the step.
    EXPECT_EQ(resultados.size(), 1u);
    EXPECT_EQ(vg().conjunto->medidas[0]->elementos, (ListadoElementos{elementos[0], elementos[1]}));
}

// Each value must match a text given to fallo(). A misspelt one would make nothing fail, and the
// test would miss its dialog. The values also become test names, which may hold letters and digits
// but no blanks.
INSTANTIATE_TEST_SUITE_P(Pasos, FalloSiguiente,
                         ::testing::Values("crearConjunto", "moverMedidas", "soltarConjunto",
                                           "ponerMedida", "exportarConjunto"),
                         [](const auto& i) { return std::string(i.param); });

// --- editing a measure

TEST_F(Articulo, TheEditedMeasureIsFreedOnlyOnceNextSucceeds) {
    auto* v = ventana(host, {sLana});
    std::vector<std::string> pasos;
    // Both hooks only note their call, so the vector shows which of them ran and in what order.
    v->reponerMedidaEditada = [&] { pasos.push_back("reponer"); };
    v->descartarMedidaEditada = [&] { pasos.push_back("descartar"); };
    marcar(*v, fila(*v, "LM-40"));
    hostPrueba.fallarEn = "exportarConjunto";
    {
        pruebas::RespondedorDialogos r;
        siguiente(*v);
    }
    // After a failed Next the edited measure is neither put back nor freed, since the user may
    // still do either.
    EXPECT_TRUE(pasos.empty());
    siguiente(*v);
    EXPECT_EQ(pasos, std::vector<std::string>{"descartar"});
    // The hook is emptied once the edit is done; otherwise closing the window later would bring
    // the old measure back beside the new one.
    EXPECT_FALSE(v->reponerMedidaEditada);
}

TEST_F(Articulo, LoadingAMeasureChoosesItsProductAndThickness) {
    auto* v = ventana(host, {sLana, sXps});
    // No size is given, so it is searched by thickness: 0.05 m is 50 mm, the size XP-50.
    v->cuerpo()->cargarDatos(MedidaAEditar{sXps, 0.05, nullptr});
    const auto botones = lista(*v).botones();
    EXPECT_FALSE(botones[0]->GetValue());
    EXPECT_TRUE(botones[1]->GetValue());
    EXPECT_EQ(lista(*v).solucion, sXps);
    EXPECT_EQ(hoja(*v).solucion, sXps);
    EXPECT_EQ(hoja(*v).caracteristicaSeleccionada, x50->id());
    EXPECT_TRUE(casilla(*v, fila(*v, "XP-50"))->IsChecked());

    // 63.7 mm is found although 0.0637 × 1000 is not exactly 63.7.
    auto fina = tamanno(xps, 63.7, "XP-63");
    v->cuerpo()->cargarDatos(MedidaAEditar{sXps, 0.0637, nullptr});
    EXPECT_EQ(hoja(*v).caracteristicaSeleccionada, fina->id());
    // No size of that thickness: no choice.
    v->cuerpo()->cargarDatos(MedidaAEditar{sLana, 0.07, nullptr});
    EXPECT_FALSE(hoja(*v).caracteristicaSeleccionada);
    EXPECT_EQ(marcas(*v), (std::vector<bool>{false, false, false}));
    // Nothing to load: the step stays as it is.
    v->cuerpo()->cargarDatos(std::nullopt);
    EXPECT_EQ(hoja(*v).solucion, sLana);
}

// A measure whose thickness was typed: its size sorts below the rows the table shows first, and
// the table is scrolled to it, ticked.
TEST_F(Articulo, LoadingAMeasureOfATypedThicknessShowsItsRowTicked) {
    auto p = producto("Panel de muchos espesores", 0.035, "lana.png", "");
    // Nine sizes from 20 to 100, with the empty row and the typed one eleven rows, more than the
    // table shows at once.
    for (int e = 20; e <= 100; e += 10) tamanno(p, e, "PM-" + std::to_string(e));
    tamanno(p, 0.0, "PM-E", "Panel", true);
    // The typed size has the code of its empty template, so only thickness and id tell them apart.
    auto tecleada = tamanno(p, 450, "PM-E", "Panel", true);
    auto s = solucion("Trasdosado de muchos espesores", p, trasdosado);
    // Built without ventana(), because that helper opens the window at once and here the measure
    // must be loaded before.
    auto* v = AsistenteArticulo::crear(host, vg().conjunto,
                                       std::make_shared<ListadoSolucion>(ListadoSolucion{s}),
                                       std::make_shared<ListadoElementos>(elementos));
    v->cuerpo()->cargarDatos(MedidaAEditar{s, 0.45, tecleada});
    abrirPaso(*host, *v);
    pruebas::drenar();
    auto& l = *hoja(*v).list_ctrl;
    // The typed size is the thickest: the last row.
    const long f = l.GetItemCount() - 1;
    ASSERT_EQ(hoja(*v).myRow.at(f), tecleada);
    EXPECT_EQ(hoja(*v).caracteristicaSeleccionada, tecleada->id());
    EXPECT_TRUE(casilla(*v, f)->IsChecked());
    EXPECT_TRUE(casilla(*v, f)->IsShown());
    const wxRect celda = l.rectanguloCelda(f, 0);
    // The cell must lie within the visible height of the table; a ticked row outside it would not
    // be seen by the user.
    EXPECT_GE(celda.GetTop(), 0);
    EXPECT_LE(celda.GetBottom(), l.GetClientSize().y);
    pruebas::capturar(*v, "asistenteArticulo_espesorTecleadoEditado");
}

TEST_F(Articulo, AMeasureOfASolutionNotOfferedIsShownWithNoButtonChanged) {
    // The window offers three solutions, and sXps is none of them. The sheet follows the measure,
    // while the first button stays pressed as no button matches.
    auto* v = ventanaTrasdosado();
    v->cuerpo()->cargarDatos(MedidaAEditar{sXps, 0.03, x30});
    const auto botones = lista(*v).botones();
    EXPECT_TRUE(botones[0]->GetValue());
    EXPECT_EQ(lista(*v).solucion, sXps);
    EXPECT_EQ(texto(hoja(*v).nombreMaterial), "Poliestireno extruido");
    EXPECT_EQ(hoja(*v).caracteristicaSeleccionada, x30->id());
}

// --- leaving the window

struct Cadena {
    const char* nombre;
    int pasosEntre;       // wizard windows between the set list and the first product window
    int productosEncima;  // further product windows above the first one
};

// GoogleTest finds this by the type of its argument and prints the name of the case; without it a
// failure would list the bytes of the struct.
void PrintTo(const Cadena& c, std::ostream* os) {
    *os << c.nombre;
}

// Each case builds a chain of windows of another length above the set list.
class CierreCadena : public Articulo, public ::testing::WithParamInterface<Cadena> {};

TEST_P(CierreCadena, AConfirmedCloseEndsAtTheSetListReloaded) {
    const auto& c = GetParam();
    int recargas = 0;
    auto* listaConjuntos = AsistenteIndiceLotes::crear(host);
    // The list asks this hook for its rows, so the number of calls is the number of reloads.
    traspasos().resumenConjuntos = [&] {
        ++recargas;
        return std::vector<ResumenConjunto>{};
    };
    abrirPaso(*host, *listaConjuntos);
    // Opened, the list shows the sets: what leaving the chain does is counted from here.
    recargas = 0;
    std::vector<miWxBases::MiFrame*> cadena;
    miWxBases::MiFrame* duenno = listaConjuntos;
    for (int i = 0; i < c.pasosEntre; ++i) {
        auto* paso = AsistenteLoteReciente::crear(duenno);
        abrirPaso(*duenno, *paso);
        cadena.push_back(paso);
        duenno = paso;
    }
    // The condition is <=, so productosEncima = 0 still gives one product window. "cincoNiveles"
    // is two steps and three product windows.
    for (int i = 0; i <= c.productosEncima; ++i) {
        auto* v = ventanaTrasdosado();
        // The helper made the window with host as its owner. The parent is set by hand because
        // closing has to find its way up this chain to the set list.
        v->parent = duenno;  // as its opener made it
        cadena.push_back(v);
        duenno = v;
    }
    auto* arriba = dynamic_cast<AsistenteArticulo*>(cadena.back());
    {
        // The first close is answered with no: nothing may be destroyed or reloaded.
        pruebas::RespondedorDialogos no(false);
        wxCloseEvent e(wxEVT_CLOSE_WINDOW);
        arriba->OnCloseWindow(e);
        ASSERT_EQ(no.vistos.size(), 1u);
        EXPECT_EQ(no.vistos[0].mensaje,
                  "¿Desea salir de esta pantalla? Se eliminará la medida seleccionada.");
    }
    EXPECT_FALSE(arriba->destruccionPedida());
    EXPECT_EQ(recargas, 0);
    // The second one is answered with yes and takes a new event, as the first has been used.
    pruebas::RespondedorDialogos si(true);
    wxCloseEvent e(wxEVT_CLOSE_WINDOW);
    arriba->OnCloseWindow(e);
    for (auto* w : cadena) EXPECT_TRUE(w->destruccionPedida()) << w->nombreClase();
    EXPECT_FALSE(listaConjuntos->destruccionPedida());
    // The list is reloaded once, however many windows were closed on the way to it.
    EXPECT_EQ(recargas, 1);
    EXPECT_EQ(miWxBases::ventanaModal(), listaConjuntos);
}

INSTANTIATE_TEST_SUITE_P(Cadenas, CierreCadena,
                         ::testing::Values(Cadena{"desdeTipoSolucion", 2, 0},
                                           Cadena{"desdeSeleccion", 1, 0},
                                           Cadena{"desdeResultados", 1, 1},
                                           Cadena{"cuatroNiveles", 2, 1},
                                           Cadena{"cincoNiveles", 2, 2}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Articulo, WithoutASetListAboveACloseGoesBackToTheOwner) {
    auto* v = ventanaTrasdosado();
    pruebas::RespondedorDialogos si(true);
    wxCloseEvent e(wxEVT_CLOSE_WINDOW);
    // With no set list among the owners only this window closes, and its owner becomes modal.
    v->OnCloseWindow(e);
    EXPECT_TRUE(v->destruccionPedida());
    EXPECT_EQ(miWxBases::ventanaModal(), host);
}

TEST_F(Articulo, BackDestroysTheWindowAndLeavesTheSetAlone) {
    auto* primera = ventanaTrasdosado();
    auto* segunda = ventana(primera, {sXps});
    const auto conjunto = vg().conjunto;
    wxCommandEvent e;
    // Next was not pressed here, so there is no measure to take out and the set keeps its name and
    // identity.
    segunda->OnButtonAnterior(e);
    EXPECT_TRUE(segunda->destruccionPedida());
    EXPECT_EQ(miWxBases::ventanaModal(), primera);
    EXPECT_EQ(vg().conjunto, conjunto);
    EXPECT_EQ(conjunto->nombre, "Conjunto 1");
}

// Leaving a product window whose choice Next made into a measure, or that edits one, deletes
// nothing: the close box then closes without the question. Back over the step takes out the
// measure its Next made (the set exported so again), but not an edit's: the edited measure is
// gone by then.
TEST_F(Articulo, LeavingTheWindowTakesOutOnlyWhatBackGoesOver) {
    struct Caso {
        const char* como;
        bool edicion;
        bool siguienteAntes;
        bool atras;  // else the close box
        std::size_t preguntas;
        std::vector<std::string> medidas;
        bool medidaDevuelta;
    };
    const std::string lm40 = "Trasdosado con lana mineral - CODIGO LM-40";
    const Caso casos[] = {
        {"cerrada antes de Siguiente", false, false, false, 1, {}, false},
        {"cerrada tras Siguiente", false, true, false, 0, {lm40}, false},
        {"edición cerrada antes de Siguiente", true, false, false, 0, {}, true},
        {"edición cerrada tras Siguiente", true, true, false, 0, {lm40}, false},
        {"Atrás tras Siguiente", false, true, true, 0, {}, false},
        {"Atrás en una edición tras Siguiente", true, true, true, 0, {lm40}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        // All cases run on one fixture, so the traces of the one before are removed. The current
        // set is the one its Next left.
        vg().conjunto->medidas.clear();
        hostPrueba.liberadas.clear();
        auto* v = ventanaTrasdosado();
        bool devuelta = false;
        if (c.edicion) {
            v->editaMedida = true;
            // Set only for an edit. It must run when the edit is closed before Next, and not
            // afterwards, when the new measure has taken the old one's place.
            v->reponerMedidaEditada = [&] { devuelta = true; };
        }
        if (c.siguienteAntes) {
            marcar(*v, fila(*v, "LM-40"));
            siguiente(*v);
            ASSERT_EQ(vg().conjunto->medidas.size(), 1u);
        }
        // Read after a possible Next, so the comparison counts only exports caused by leaving the
        // window.
        const int exportaciones = hostPrueba.exportaciones;
        pruebas::RespondedorDialogos si(true);
        if (c.atras) {
            wxCommandEvent e;
            v->OnButtonAnterior(e);
        } else {
            wxCloseEvent e(wxEVT_CLOSE_WINDOW);
            v->OnCloseWindow(e);
        }
        pruebas::drenar();
        EXPECT_EQ(si.vistos.size(), c.preguntas);
        EXPECT_TRUE(v->destruccionPedida());
        EXPECT_EQ(miWxBases::ventanaModal(), host);
        std::vector<std::string> medidas;
        for (const auto& m : vg().conjunto->medidas) medidas.push_back(m->nombre);
        EXPECT_EQ(medidas, c.medidas);
        EXPECT_EQ(devuelta, c.medidaDevuelta);
        // Of the six cases only one takes a measure out: Back after Next outside an edit. That
        // measure is freed and the set exported once more.
        const bool retirada = c.atras && !c.edicion;
        EXPECT_EQ(hostPrueba.liberadas.size(), retirada ? 1u : 0u);
        EXPECT_EQ(hostPrueba.exportaciones, exportaciones + (retirada ? 1 : 0));
    }
}

// The step's measure deleted from the results meanwhile: the same choice makes it again, and
// Back finds nothing of the step's to take out.
TEST_F(Articulo, AMeasureDeletedMeanwhileIsMadeAgainAndBackLeavesTheSetAlone) {
    auto* v = ventanaTrasdosado();
    marcar(*v, fila(*v, "LM-40"));
    siguiente(*v);
    ASSERT_EQ(vg().conjunto->medidas.size(), 1u);
    // Removed straight from the set, so the step is not told and still holds the function that
    // would take its measure out.
    vg().conjunto->medidas.clear();
    // The tick is still there. The withdrawal finds no measure and answers with an empty result,
    // after which ponerMedida makes a new one.
    siguiente(*v);
    ASSERT_EQ(vg().conjunto->medidas.size(), 1u);
    EXPECT_EQ(vg().conjunto->medidas[0]->nombre, "Trasdosado con lana mineral - CODIGO LM-40");
    vg().conjunto->medidas.clear();
    const int exportaciones = hostPrueba.exportaciones;
    wxCommandEvent e;
    v->OnButtonAnterior(e);
    EXPECT_TRUE(v->destruccionPedida());
    EXPECT_TRUE(vg().conjunto->medidas.empty());
    // Nothing was taken out, so there is no reason to export the set again.
    EXPECT_EQ(hostPrueba.exportaciones, exportaciones);
    EXPECT_TRUE(hostPrueba.liberadas.empty());
}

// A run over two solution types, gone back over and on again: each Next puts its choice in the
// place of the one its window made before, Back over the second step takes its measure out and
// gives the run its second type back, so that the first step's Next offers the second again.
TEST_F(Articulo, BackAlongARunReplacesItsMeasuresAndOffersTheSecondTypeAgain) {
    // The test keeps its own pointer to the shared list of types, so it can see a type leave the
    // run and come back.
    auto tipos = std::make_shared<ListadoTiposSolucion>(ListadoTiposSolucion{trasdosado, sate});
    auto* primera = ventana(host, {sLana, sManta}, tipos);
    marcar(*primera, fila(*primera, "LM-40"));
    siguiente(*primera);
    auto* segunda = dynamic_cast<AsistenteArticulo*>(miWxBases::ventanaModal());
    ASSERT_NE(segunda, nullptr);
    ASSERT_NE(segunda, primera);
    marcar(*segunda, fila(*segunda, "XP-80"));
    siguiente(*segunda);
    ASSERT_EQ(resultados.size(), 1u);
    // The set is read from vg() at every call, because each Next puts another one there.
    const auto nombres = [] {
        std::vector<std::string> r;
        for (const auto& m : vg().conjunto->medidas) r.push_back(m->nombre);
        return r;
    };
    const std::string lm40 = "Trasdosado con lana mineral - CODIGO LM-40";
    EXPECT_EQ(nombres(), (std::vector<std::string>{lm40, "SATE con poliestireno - CODIGO XP-80"}));
    // Kept by pointer, so the freed measure can be recognised although it is no longer in a set.
    const auto xp80 = vg().conjunto->medidas[1];

    // Back from the results (the window that opened them takes input again): another size.
    marcar(*segunda, fila(*segunda, "XP-30"));
    siguiente(*segunda);
    // XP-30 takes the place of XP-80 and is not added to it: the window replaces its own earlier
    // measure, while the one of the first step stays.
    EXPECT_EQ(nombres(), (std::vector<std::string>{lm40, "SATE con poliestireno - CODIGO XP-30"}));
    EXPECT_EQ(hostPrueba.liberadas, std::vector<std::shared_ptr<MedidaPrueba>>{xp80});
    // The same size again: the same measure.
    const auto xp30 = vg().conjunto->medidas[1];
    siguiente(*segunda);
    ASSERT_EQ(vg().conjunto->medidas.size(), 2u);
    // The same object is still there, so repeating an unchanged choice does not exchange the
    // measure.
    EXPECT_EQ(vg().conjunto->medidas[1], xp30);

    // Back over the second step: its measure goes, the set is exported without it.
    const int exportaciones = hostPrueba.exportaciones;
    wxCommandEvent e;
    segunda->OnButtonAnterior(e);
    pruebas::drenar();
    EXPECT_EQ(nombres(), std::vector<std::string>{lm40});
    // One more export, as the host must not go on showing the measure that was taken out.
    EXPECT_EQ(hostPrueba.exportaciones, exportaciones + 1);
    EXPECT_EQ(miWxBases::ventanaModal(), primera);
    // The second type is back in its old place, after the first.
    EXPECT_EQ(*tipos, (ListadoTiposSolucion{trasdosado, sate}));

    // The first step again, another size: the second step is offered again.
    marcar(*primera, fila(*primera, "LM-60"));
    siguiente(*primera);
    // LM-60 has replaced LM-40, and nothing of the second step remains.
    EXPECT_EQ(nombres(), std::vector<std::string>{"Trasdosado con lana mineral - CODIGO LM-60"});
    auto* otraSegunda = dynamic_cast<AsistenteArticulo*>(miWxBases::ventanaModal());
    ASSERT_NE(otraSegunda, nullptr);
    EXPECT_NE(otraSegunda, primera);
    EXPECT_EQ(*otraSegunda->listadoSolucion, ListadoSolucion{sXps});
    // Three Nexts of the second window reached the results: XP-80, XP-30 and XP-30 again. Those of
    // the first window opened a second step instead.
    EXPECT_EQ(resultados.size(), 3u);
}

// --- the web button

TEST_F(Articulo, TheWebButtonOpensOnlyWebAddresses) {
    struct Caso {
        std::shared_ptr<Solucion> solucion;
        std::optional<std::string> url;  // none: the field holds no text
        bool navegador;
        std::vector<std::string> abiertas;
        std::string aviso;
    };
    const std::string sinUrl = "No hay URL para este producto";
    const std::string sinConexion =
        "No se ha podido establecer la conexión a la página web de Norv";
    auto* v = ventanaTrasdosado();
    // A blank or missing address gives the notice that there is none. Blanks around an address are
    // cut before it is opened. A browser that fails was still asked, so the address is recorded
    // along with the notice. An address that is not a web one, or a sheet without a solution,
    // gives the connection notice and opens nothing.
    const std::vector<Caso> casos{
        {sLana, "", true, {}, sinUrl},
        {sLana, "   ", true, {}, sinUrl},
        {sLana, std::nullopt, true, {}, sinUrl},
        {sLana, " https://norv.example/lana ", true, {"https://norv.example/lana"}, ""},
        {sLana, "https://norv.example/lana", false, {"https://norv.example/lana"}, sinConexion},
        {sLana, "file:///etc/passwd", true, {}, sinConexion},
        {nullptr, "https://norv.example", true, {}, sinConexion},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.url.value_or("(ninguna)"));
        // An address is set as text, while none is an empty value in the field; the sheet must
        // treat that like a blank text.
        if (c.url)
            lana->set("url", *c.url);
        else
            lana->set("url", qv4z::Valor());
        // Written directly into the sheet, since no press of a button would leave it without a
        // solution.
        hoja(*v).solucion = c.solucion;
        navegadorResponde = c.navegador;
        // Emptied for each case, so an address opened by the case before cannot be taken for this
        // one's.
        abiertas.clear();
        pruebas::RespondedorDialogos r;
        wxCommandEvent e(wxEVT_BUTTON);
        hoja(*v).OnMenuClickWeb(e);
        EXPECT_EQ(abiertas, c.abiertas);
        if (c.aviso.empty()) {
            EXPECT_TRUE(r.vistos.empty());
        } else {
            ASSERT_EQ(r.vistos.size(), 1u);
            EXPECT_EQ(r.vistos[0].mensaje, c.aviso);
        }
    }
}

}  // namespace pruebaArticulo
