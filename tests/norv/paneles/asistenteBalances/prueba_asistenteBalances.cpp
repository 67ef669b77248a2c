// The results window with a catalogue model of the test's own: its scale,
// savings and measure list, deleting and editing a measure, a new measure,
// the report, and the ways out.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "comun/entornoPrueba.h"
#include "comun/ventanas.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/miWx/imagenes.h"
#include "norv/paneles/abrirPaso.h"
#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/asistenteBalances.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/crearAsistente.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "norv/paneles/hojaAsistenteMandosPrevioProximo.h"
#include "norv/paneles/hojaBalance.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/panelesExternos/panelesExternos.h"

namespace pruebaBalance {
// Declared ahead because the set below holds shared pointers to measures, while a measure points
// back to its set. A shared_ptr member accepts a type that is still incomplete.
struct MedidaPrueba;
}

// The catalogue model's set is not linked into these tests: a record of our
// own stands for it.
namespace norvModels {
// A plain record without behaviour: the panels reach its name, ratings and measures through the
// functions that HostBalance::operaciones hands over.
class ConjuntoMedidaMejora {
  public:
    std::string nombre;
    bool esNorv = false;
    // Cleared by quitarConjunto and set again by its undo. While it is false, the results come
    // without a base case.
    bool enProyecto = true;
    // While it is false, asking for the results throws; a successful export sets it.
    bool calificado = true;
    norv::paneles::ResultadosBalance resultados;
    std::vector<std::shared_ptr<pruebaBalance::MedidaPrueba>> medidas;
};
}  // namespace norvModels

namespace pruebaBalance {

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;
using Conjunto = norvModels::ConjuntoMedidaMejora;

// Shared between its set and HostBalance::todas, so a measure taken out of its set lives on and
// can be put back. The pointer to the set is a plain one, which avoids a cycle of owners, and is
// null while the measure belongs to no set. Whatever moves a measure has to change this pointer
// and the set's list together.
struct MedidaPrueba {
    long id;
    std::string nombre;
    double nuevoEspesor;  // m
    std::string rutaImagen;
    Conjunto* conjunto = nullptr;
    // Null in a measure that does not come from the catalogue, which the window refuses to edit.
    std::shared_ptr<norvModels::Solucion> solucion;
    std::shared_ptr<norvModels::Caracteristicas> caracteristica;
    ListaElementos elementos;
};

// The six limits separate seven classes: the first six rows show their upper limit and G repeats
// the last one with "≥". The three savings differ on purpose: 12.5 shows as "12,5%", while the
// negative one and the absent one both show as " - ".
ResultadosBalance calificacion(const char* nota, double emisiones, const char* notaBase = "E",
                               std::optional<double> cal = 12.5) {
    ResultadosBalance r;
    r.mejorado = {emisiones, nota};
    r.limites = {10, 20, 30, 40, 50, 60};
    r.casoBase = Calificacion{45.26, notaBase};
    r.porcAhorroDdaCal = cal;
    r.porcAhorroDdaRef = -3.0;
    r.porcAhorroEnPrimNoRen = std::nullopt;
    return r;
}

// The auxiliary project's sets and the host's ratings.
struct HostBalance {
    // The order matters: the tests check that a set put back returns to its old position and that
    // a new one goes to the end.
    std::vector<std::shared_ptr<Conjunto>> auxiliares;
    // Holds the measures whatever set they are in, so that reponerMedida can find by its id one
    // that no set lists any longer.
    std::vector<std::shared_ptr<MedidaPrueba>> todas;
    // The next export writes this into the set. It differs from the starting rating, D with 35.04,
    // so a test can tell that the window has read the results again.
    ResultadosBalance siguiente = calificacion("B", 15.0);
    int exportaciones = 0;
    bool fallarExportacion = false;
    ModeloBalance::Informe informe{true, {"Informe generado", "Informe"}};
    int informes = 0;
    // Addresses kept for comparison; nothing here dereferences them.
    std::vector<const Conjunto*> conjuntosDescartados;
    std::vector<long> medidasDescartadas;
    // The set operation that fails, by the name the window gives it; none when empty.
    std::string fallarEn;
    // Called first in an operation, before anything changes, so a failing step leaves nothing of
    // its own to undo and the test sees how the earlier steps are taken back. Some names differ
    // from the function's: "remove" is quitarConjunto and "actualizarElementos" is moverMedidas.
    void fallarSiToca(const std::string& operacion) const {
        if (operacion == fallarEn) throw std::runtime_error("fallo en " + operacion);
    }

    // The functions capture this object, so it must outlive the model; TearDown replaces the model
    // before the fixture goes. The four operations that rebuild a set (soltarMedida,
    // quitarConjunto, crearOModificarConjunto and moverMedidas) hand back a function that undoes
    // them. Some undo functions hold plain references to the sets, which must still be alive when
    // they run.
    ModeloBalance operaciones() {
        ModeloBalance m;
        m.nombre = [](const Conjunto& c) { return c.nombre; };
        m.resultados = [](const Conjunto& c) {
            if (!c.calificado)
                throw std::runtime_error("El conjunto «" + c.nombre + "» no se ha calificado");
            // A copy, so leaving out the base case does not lose it from the record: it is there
            // again once the set is back in the project.
            auto r = c.resultados;
            if (!c.enProyecto) r.casoBase.reset();
            return r;
        };
        m.medidas = [](const Conjunto& c) {
            std::vector<MedidaBalance> r;
            for (const auto& x : c.medidas)
                r.push_back({x->id, x->nombre, x->nuevoEspesor, x->rutaImagen});
            return r;
        };
        // An id that is not in the set gives an empty result. The elements are handed over twice,
        // as a flat list and under the key "fachada", the key by which the editing test later
        // finds them in the shared state.
        m.medida = [](const Conjunto& c, long id) -> std::optional<MedidaEdicion> {
            for (const auto& x : c.medidas)
                if (x->id == id)
                    return MedidaEdicion{x->solucion,
                                         x->caracteristica,
                                         x->nuevoEspesor,
                                         x->elementos,
                                         {{"fachada", x->elementos}},
                                         {}};
            return std::nullopt;
        };
        m.soltarMedida = [this](Conjunto& c, long id) -> std::function<void()> {
            fallarSiToca("soltarMedida");
            const auto it = std::find_if(c.medidas.begin(), c.medidas.end(),
                                         [id](const auto& x) { return x->id == id; });
            // With no such measure the undo is an empty function, which must not be called;
            // quitarConjunto returns a callable that does nothing instead.
            if (it == c.medidas.end()) return {};
            // The position is kept so that the undo restores the order as well: 12, taken from
            // position 1, goes back between 11 and 13.
            const auto donde = it - c.medidas.begin();
            // The pointer is copied before the erase, which invalidates the iterator and could
            // otherwise free the measure.
            auto x = *it;
            c.medidas.erase(it);
            x->conjunto = nullptr;
            return [x, donde, &c] {
                // The old position may lie beyond the end if the set has shrunk meanwhile: with
                // position 2 and one measure left, the measure goes in at 1, the end.
                c.medidas.insert(c.medidas.begin() + std::min(donde, std::ssize(c.medidas)), x);
                x->conjunto = &c;
            };
        };
        // Looks through all the measures of the test, because a released one is in no set. It is
        // added at the end, so 12 comes back after 13 and not in its old place.
        m.reponerMedida = [this](Conjunto& c, long id) {
            for (const auto& x : todas)
                if (x->id == id) {
                    x->conjunto = &c;
                    c.medidas.push_back(x);
                }
        };
        m.quitarConjunto = [this](Conjunto& c) -> std::function<void()> {
            fallarSiToca("remove");
            const auto it = std::find_if(auxiliares.begin(), auxiliares.end(),
                                         [&](const auto& a) { return a.get() == &c; });
            if (it == auxiliares.end()) return [] {};
            const auto donde = it - auxiliares.begin();
            // Keeps the set alive once it has left the list, here and later inside the undo
            // function. Without it the reference could dangle on the next use.
            auto quitado = *it;
            auxiliares.erase(it);
            c.enProyecto = false;
            // Goes back in at its old index. With the sets A and B, removing A leaves B; the undo
            // inserts at 0 and gives A, B again.
            return [this, quitado, donde] {
                auxiliares.insert(auxiliares.begin() + donde, quitado);
                quitado->enProyecto = true;
            };
        };
        // Discarding is just noted down. The records stay as they were, held by the fixture, so a
        // test can still look at them afterwards.
        m.descartarConjunto = [this](Conjunto& c) { conjuntosDescartados.push_back(&c); };
        m.descartarMedida = [this](long id) { medidasDescartadas.push_back(id); };
        // Sets are found by name, and the set made anew bears the name of the old one. The old one
        // therefore has to leave the list first, or it would be returned here as the existing set.
        // In that case the undo is empty, as nothing was created.
        m.crearOModificarConjunto = [this](const std::string& nombre) {
            fallarSiToca("crearOModificarConjunto");
            for (const auto& a : auxiliares)
                if (a->nombre == nombre) return ModeloBalance::ConjuntoCreado{a, {}};
            auto c = std::make_shared<Conjunto>();
            c->nombre = nombre;
            // A new set starts without a rating, so its results cannot be read until it has been
            // exported.
            c->calificado = false;
            auxiliares.push_back(c);
            return ModeloBalance::ConjuntoCreado{c, [this, c] { std::erase(auxiliares, c); }};
        };
        m.moverMedidas = [this](Conjunto& desde, Conjunto& hacia) -> std::function<void()> {
            fallarSiToca("actualizarElementos");
            // A copy: the source list is cleared below, and the undo needs to know which measures
            // were moved.
            const auto movidas = desde.medidas;
            for (const auto& x : movidas) {
                x->conjunto = &hacia;
                hacia.medidas.push_back(x);
            }
            desde.medidas.clear();
            // The mark has to be carried over, since a set just created starts with it false.
            hacia.esNorv = desde.esNorv;
            // Takes out of the target just the measures that were moved, then appends them to the
            // source in their former order, pointers to the set included.
            return [movidas, &desde, &hacia] {
                for (const auto& x : movidas) {
                    std::erase(hacia.medidas, x);
                    x->conjunto = &desde;
                    desde.medidas.push_back(x);
                }
            };
        };
        // A failure throws before the counter and the set are touched, so the counter tells
        // successful exports alone and the set stays unrated.
        m.exportarAInterfazQiv = [this](Conjunto& c) {
            if (fallarExportacion) throw std::runtime_error("el host no califica el conjunto");
            ++exportaciones;
            c.resultados = siguiente;
            c.calificado = true;
        };
        m.generarInforme = [this](Conjunto&) {
            ++informes;
            return informe;
        };
        return m;
    }
};

// A wizard window of no particular step, for the owner chains.
struct CuerpoVacio : miWxBases::MiPanel {
    explicit CuerpoVacio(norv::miWx::BaseAsistente& p) : MiPanel(&p) {}
};
// Has the usual bar with Previous and Next but an empty body: what matters is its place among the
// owners.
class PasoPrueba : public norv::miWx::BaseAsistente {
  public:
    explicit PasoPrueba(miWxBases::MiFrame* parent)
        : BaseAsistente(parent, opcionesPaso(norv::miWx::cuerpo<CuerpoVacio>(),
                                             norv::miWx::panel<HojaAsistenteMandosPrevioProximo>(),
                                             "", wxSize(400, 300))) {}
};
// A set-list window under another class name.
class ListaDerivada : public AsistenteIndiceLotes {
  public:
    using AsistenteIndiceLotes::AsistenteIndiceLotes;
};

// One flat colour, 40 by 30. A test compares this size with the list's bitmap to tell a loaded
// picture from the placeholder. wxImage needs its PNG handler registered before it can write the
// file.
void dibujar(const fs::path& archivo, unsigned char r, unsigned char g, unsigned char b) {
    wxImage img(40, 30);
    img.SetRGB(wxRect(0, 0, 40, 30), r, g, b);
    img.SaveFile(wxString::FromUTF8(archivo.string()), wxBITMAP_TYPE_PNG);
}

// Starts from one rated set, "Rehabilitación fachadas", with three measures that differ in what
// they lack: 11 has a picture but no catalogue product, 12 has both, and 13 has neither.
struct Balance : ::testing::Test {
    // A plain pointer, because wxWidgets windows are destroyed through Destroy and not by an
    // owner; TearDown does it.
    miWxBases::MiFrame* host = new miWxBases::MiFrame(nullptr, "host", wxSize(300, 200));
    HostBalance hostBalance;
    // The fixture's own hold on the starting set, which keeps it alive after the window has
    // replaced it, so that the old and the new one can be compared.
    std::shared_ptr<Conjunto> conjunto = std::make_shared<Conjunto>();
    std::shared_ptr<norvModels::TipoSolucion> trasdosado;
    // The first two share the solution type and the third has another, to show which solutions the
    // product step is offered for an edited measure.
    std::shared_ptr<norvModels::Solucion> sLana, sVidrio, sOtra;
    std::shared_ptr<norvModels::Caracteristicas> lana60;
    ListaElementos fachadas;
    // Counts calls for the summary of sets, which is how a set list reloads. The Salida tests
    // connect it; elsewhere it stays at 0.
    int recargas = 0;
    // The measures' pictures, read while the windows are open.
    pruebas::CarpetaTemporal imagenes;

    void SetUp() override {
        // The catalogue classes are shared by the whole program, so records of an earlier test are
        // cleared before these are made.
        for (auto* c : norvModels::clasesCatalogo()) c->reset();
        panelesExternos::registrarPanelesExternos();
        trasdosado = modelo::crear<norvModels::TipoSolucion>({{"nombre", "Trasdosado interior"}});
        auto sate = modelo::crear<norvModels::TipoSolucion>({{"nombre", "SATE"}});
        auto lana = modelo::crear<norvModels::Producto>(
            {{"nombre", "Panel de lana mineral"}, {"conductividad", 0.035}});
        // Makes LM-40 and then LM-60. The order counts, because lana60 is taken by its index, 1.
        for (double e : {40.0, 60.0})
            modelo::crear<norvModels::Caracteristicas>(
                {{"producto", lana},
                 {"codigo", "LM-" + std::to_string(static_cast<int>(e))},
                 {"espesor", e}});
        lana60 = lana->caracteristicas()[1];
        sLana = solucion("Trasdosado con lana mineral", lana, trasdosado);
        sVidrio = solucion("Trasdosado con vidrio", lana, trasdosado);
        sOtra = solucion("SATE con lana", lana, sate);
        for (const char* n : {"Fachada norte", "Fachada sur"})
            fachadas.push_back(
                modelo::crear<norvModels::ElementoAsociado>({{"nombre", n}, {"clave", "fachada"}}));

        const fs::path& carpeta = imagenes.ruta();
        dibujar(carpeta / "sate.png", 90, 140, 200);
        dibujar(carpeta / "trasdosado.png", 220, 180, 60);
        conjunto->nombre = "Rehabilitación fachadas";
        conjunto->esNorv = true;
        conjunto->resultados = calificacion("D", 35.04);
        hostBalance.auxiliares = {conjunto};
        // The set and the façades must be ready by now: poner copies the list of façades into the
        // measure and points it at the set.
        poner(11, "SATE fachadas - CODIGO S-80", 0.08, (carpeta / "sate.png").string());
        poner(12, "Trasdosado con lana mineral - CODIGO LM-60", 0.06,
              (carpeta / "trasdosado.png").string(), sLana, lana60);
        // This file is not drawn, so the list has to show the placeholder.
        poner(13, "Cubierta - CODIGO C-45", 0.045, (carpeta / "falta.png").string());
        vg().conjunto = conjunto;
        fijarModeloBalance(hostBalance.operaciones());
    }
    void TearDown() override {
        // The modal state is released first, while its window still exists; otherwise the other
        // windows could stay disabled for the next test.
        if (miWxBases::ventanaModal()) miWxBases::ventanaModal()->MakeModal(false);
        // Destroying a frame is put off until idle time, so the list can be walked while its
        // windows are being destroyed. The model is taken away after drenar, once the windows are
        // done with it.
        for (auto* w : wxTopLevelWindows)
            if (w != host) w->Destroy();
        host->Destroy();
        pruebas::drenar();
        fijarModeloBalance({});
        traspasos() = {};
        vg().conjunto = nullptr;
        vg().listadoElementos.clear();
    }

    static std::shared_ptr<norvModels::Solucion> solucion(
        const std::string& nombre, const std::shared_ptr<norvModels::Producto>& p,
        const std::shared_ptr<norvModels::TipoSolucion>& t) {
        return modelo::crear<norvModels::Solucion>(
            {{"nombre", nombre}, {"producto", p}, {"tipoSolucion", t}});
    }
    // Without a solution and a size, the measure counts as one from outside the catalogue. It
    // enters both the set and the list of all measures, which reponerMedida searches.
    void poner(long id, const std::string& nombre, double espesor, const std::string& ruta,
               std::shared_ptr<norvModels::Solucion> s = {},
               std::shared_ptr<norvModels::Caracteristicas> c = {}) {
        auto m = std::make_shared<MedidaPrueba>(
            MedidaPrueba{id, nombre, espesor, ruta, conjunto.get(), s, c, fachadas});
        conjunto->medidas.push_back(m);
        hostBalance.todas.push_back(m);
    }

    // The results window over `duenno`, as the product step opens it.
    AsistenteBalances* abrir(miWxBases::MiFrame* duenno) {
        auto* v = AsistenteBalances::crear(duenno, "Resultados:");
        abrirPaso(*duenno, *v);
        return v;
    }
    // A step between the host and the results window, so that a test can see whether the owner is
    // left alone.
    PasoPrueba* paso(miWxBases::MiFrame* duenno) {
        auto* p = crearAsistente<PasoPrueba>(duenno);
        abrirPaso(*duenno, *p);
        return p;
    }
    static HojaBalance& hoja(AsistenteBalances& v) {
        return *dynamic_cast<HojaBalance*>(v.panelCuerpo);
    }
    static std::string texto(wxWindow* w) { return w->GetLabel().utf8_string(); }
    // Cell of a window in the scale's grid, or (-1, -1).
    static std::pair<int, int> celda(HojaBalance& h, wxWindow* w) {
        // Asked first because GetItemPosition raises an assertion for a window that the sizer does
        // not hold, and an absent base case is taken out of the grid.
        if (!h.gridBagSizer2->FindItem(w)) return {-1, -1};
        const auto p = h.gridBagSizer2->GetItemPosition(w);
        return {p.GetRow(), p.GetCol()};
    }
    // Sends the event straight to the button, with the button as its object, so that a handler can
    // tell which row was clicked. What the click leaves pending, such as windows to destroy, is
    // dealt with before returning.
    static void pulsarBoton(wxWindow* b) {
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
        pruebas::drenar();
    }
    static std::vector<long> ids(const Conjunto& c) {
        std::vector<long> r;
        for (const auto& m : c.medidas) r.push_back(m->id);
        return r;
    }
    static std::vector<std::string> descripciones(HojaBalance& h) {
        std::vector<std::string> r;
        // Column 2 holds the description; the picture is in 1, and the edit and delete buttons are
        // in 3 and 4.
        for (long f = 0; f < h.list_ctrl->GetItemCount(); ++f)
            r.push_back(h.list_ctrl->GetItemText(f, 2).utf8_string());
        return r;
    }
};

TEST_F(Balance, BuiltWithTheSetsNameTheScaleTheSavingsAndTheList) {
    auto* v = abrir(host);
    EXPECT_EQ(v->GetSize(), wxSize(850, 714));
    auto* barra = dynamic_cast<HojaAsistenteMandosPrevioProximo*>(v->panelBotones);
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->buttonAtras->IsShown());
    auto& h = hoja(*v);
    EXPECT_EQ(texto(h.titulo2Text), "\n   Rehabilitación fachadas");
    EXPECT_EQ(h.titulo2Text->GetMinSize(), wxSize(650, 50));
    ASSERT_NE(h.anadirBoton->GetToolTip(), nullptr);
    EXPECT_EQ(h.anadirBoton->GetToolTip()->GetTip().utf8_string(), "Añadir nueva medida");
    EXPECT_EQ(h.informeBoton->GetToolTip(), nullptr);
    EXPECT_EQ(h.anadirBoton->GetMinSize(), h.anadirConjuntoImagenOver.GetSize());
    EXPECT_EQ(h.informeBoton->GetMinSize(), h.imagenPDFOver.GetSize());
    // Laid out, the header buttons keep their pictures' size (not the title's height).
    EXPECT_EQ(h.anadirBoton->GetSize(), h.anadirConjuntoImagenOver.GetSize());
    EXPECT_EQ(h.informeBoton->GetSize(), h.imagenPDFOver.GetSize());
    // The list lies above the section titles and the scale.
    const auto& hijos = h.boxSizer1->GetChildren();
    // Must stop the test if it fails: more children than four would read past the end of the array
    // below.
    ASSERT_EQ(hijos.size(), 4u);
    const wxSizer* orden[] = {h.gridBagSizer0, h.gridBagSizer3, h.gridBagSizer1, h.gridBagSizer2};
    int i = 0;
    for (const auto* item : hijos) EXPECT_EQ(item->GetSizer(), orden[i++]);

    // Limits of rows A, F and G; the base case in its class's row, the set in its own.
    EXPECT_EQ(texto(h.limiteEscalaText[0]), " < 10,0");
    EXPECT_EQ(texto(h.limiteEscalaText[5]), " < 60,0");
    EXPECT_EQ(texto(h.limiteEscalaText[6]), " \u2265 60,0");
    EXPECT_EQ(texto(h.edificioOriginalText), "Caso base");
    // Ratings are rounded to one decimal: 45.26 reads "45,3" and 35.04 reads "35,0".
    EXPECT_EQ(texto(h.resultadoEdificioOriginalText), "45,3 E");
    // The class sets the row, so E is row 5 and D is row 4. The base case goes in column 3 and the
    // improved value in column 5.
    EXPECT_EQ(celda(h, h.resultadoEdificioOriginalText), std::make_pair(5, 3));
    EXPECT_EQ(texto(h.resultadoEdificioMMText), "35,0 D");
    EXPECT_EQ(celda(h, h.resultadoEdificioMMText), std::make_pair(4, 5));
    EXPECT_EQ(texto(h.calefaccion), " Reducción del consumo de energía para calefacción: 12,5%");
    EXPECT_EQ(texto(h.refrigeracion), " Reducción del consumo de energía para refrigeración: - ");
    EXPECT_EQ(texto(h.enPrimNoRen), " Porcentaje de ahorro de energía primaria no renovable: - ");
    EXPECT_EQ(celda(h, h.enPrimNoRen), std::make_pair(5, 9));

    // Thicknesses are held in metres and shown in centimetres with one decimal: 0.08 gives "8,0
    // cm" and 0.045 gives "4,5 cm".
    EXPECT_EQ(descripciones(h),
              (std::vector<std::string>{" Aislamiento de SATE fachadas - CODIGO S-80 de 8,0 cm",
                                        " Aislamiento de Trasdosado con lana mineral - CODIGO "
                                        "LM-60 de 6,0 cm",
                                        " Aislamiento de Cubierta - CODIGO C-45 de 4,5 cm"}));
    for (long f = 0; f < 3; ++f) {
        for (int col : {3, 4}) {
            auto* b =
                dynamic_cast<norv::miWx::BasePulsadorImagen*>(h.list_ctrl->GetItemWindow(f, col));
            ASSERT_NE(b, nullptr);
            // The button's name ties it to the measure and not to the row, which changes when a
            // measure above it is deleted.
            EXPECT_EQ(b->GetName(), wxString::Format("%ld", conjunto->medidas[f]->id));
            ASSERT_NE(b->GetToolTip(), nullptr);
            EXPECT_EQ(b->GetToolTip()->GetTip(), col == 3 ? "Editar" : "Eliminar");
        }
    }
    // A measure whose picture is missing shows the placeholder.
    auto* falta = dynamic_cast<wxStaticBitmap*>(h.list_ctrl->GetItemWindow(2, 1));
    ASSERT_NE(falta, nullptr);
    EXPECT_EQ(falta->GetBitmap().GetSize(), norv::miWx::imagenSustituta().GetSize());
    auto* hay = dynamic_cast<wxStaticBitmap*>(h.list_ctrl->GetItemWindow(0, 1));
    EXPECT_EQ(hay->GetBitmap().GetSize(), wxSize(40, 30));
    pruebas::comprobarDisposicion(*v, "asistenteBalances_tresMedidas");
}

TEST_F(Balance, ASetWithoutBaseCaseOrMeasuresShowsAnEmptyColumnAndList) {
    // Outside the project the results bring no base case, so its text is empty and its window is
    // left out of the grid.
    conjunto->enProyecto = false;
    conjunto->medidas.clear();
    // A rating without a class still needs a place: it goes to row 7, the last one.
    conjunto->resultados.mejorado.nota = "";
    auto* v = abrir(host);
    auto& h = hoja(*v);
    EXPECT_EQ(texto(h.resultadoEdificioOriginalText), "");
    EXPECT_EQ(celda(h, h.resultadoEdificioOriginalText), std::make_pair(-1, -1));
    EXPECT_EQ(celda(h, h.resultadoEdificioMMText), std::make_pair(7, 5));
    EXPECT_EQ(h.list_ctrl->GetItemCount(), 0);
    EXPECT_EQ(h.list_ctrl->GetColumnCount(), 5);
    pruebas::comprobarDisposicion(*v, "asistenteBalances_conjuntoVacio");
}

// A building whose class limits have four digits (rated 626.9 kgCO2/m², as a large tertiary one
// can be): each limit of the scale is shown whole, in the screenshot too.
TEST_F(Balance, TheScaleShowsLimitsOfFourDigitsWhole) {
    // The limits lie on both sides of a thousand to show both forms: 286.5 is "286,5" and 1145.9
    // is "1.145,9". The last limit appears twice, as the upper one of F and the lower one of G.
    conjunto->resultados.limites = {286.5, 465.5, 716.2, 931.1, 1145.9, 1432.3};
    conjunto->resultados.mejorado = {626.9, "C"};
    conjunto->resultados.casoBase = Calificacion{1501.3, "G"};
    auto* v = abrir(host);
    auto& h = hoja(*v);
    EXPECT_EQ(texto(h.limiteEscalaText[0]), " < 286,5");
    EXPECT_EQ(texto(h.limiteEscalaText[4]), " < 1.145,9");
    EXPECT_EQ(texto(h.limiteEscalaText[5]), " < 1.432,3");
    EXPECT_EQ(texto(h.limiteEscalaText[6]), " \u2265 1.432,3");
    EXPECT_EQ(texto(h.resultadoEdificioOriginalText), "1.501,3 G");
    EXPECT_EQ(texto(h.resultadoEdificioMMText), "626,9 C");
    pruebas::capturar(*v, "asistenteBalances_limitesDeCuatroCifras");
}

TEST_F(Balance, TheRefreshMovesTheImprovedValueToItsNewRow) {
    auto* v = abrir(host);
    auto& h = hoja(*v);
    // B comes twice because a refresh that keeps the row is a case of its own: the value is
    // already in that cell, and a grid bag sizer accepts no second item there. G then moves it
    // from row 2 to row 7.
    for (const auto& [nota, fila] : {std::pair{"B", 2}, std::pair{"B", 2}, std::pair{"G", 7}}) {
        conjunto->resultados = calificacion(nota, 15.0, "E", 0.0);
        h.actualizarResultados();
        EXPECT_EQ(celda(h, h.resultadoEdificioMMText), std::make_pair(fila, 5)) << nota;
    }
    // A saving of zero is a result and is shown as such, unlike a negative or missing one.
    EXPECT_EQ(texto(h.calefaccion), " Reducción del consumo de energía para calefacción: 0,0%");
    // The base case stays as it was read.
    EXPECT_EQ(celda(h, h.resultadoEdificioOriginalText), std::make_pair(5, 3));
}

// The records the host's rating leaves out are listed under the savings, under a
// heading that counts them; none, nothing shown; a refresh shows the new list.
TEST_F(Balance, TheRecordsLeftOutOfTheRatingAreListedAndRefreshed) {
    const std::string muro = "FachadaExteriorConocida «Muro norte»: «Nombre» es obligatorio.";
    const std::string zona = "Zona «Ático»: «superficie» es obligatorio.";
    // Wrapping may break a long line: the words are compared.
    const auto palabras = [](std::string t) {
        std::replace(t.begin(), t.end(), '\n', ' ');
        return t;
    };
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{muro}, "La calificación no incluye 1 registro que no se ha podido exportar: " + muro},
        {{muro, zona},
         "La calificación no incluye 2 registros que no se han podido exportar: " + muro + " " +
             zona},
        {{}, ""},
    };
    // Set before the window opens too, so the first reading already has a record to show. The loop
    // then goes from one to two and down to none, which also proves that old lines do not remain.
    conjunto->resultados.fueraDeLaCalificacion = casos[0].first;
    auto* v = abrir(host);
    auto& h = hoja(*v);
    EXPECT_EQ(celda(h, h.fueraDeLaCalificacionText), std::make_pair(7, 9));
    for (const auto& [lineas, esperado] : casos) {
        SCOPED_TRACE(lineas.size());
        conjunto->resultados.fueraDeLaCalificacion = lineas;
        h.actualizarResultados();
        EXPECT_EQ(palabras(texto(h.fueraDeLaCalificacionText)), esperado);
        // With nothing left out the text is hidden, not merely empty.
        EXPECT_EQ(h.fueraDeLaCalificacionText->IsShown(), !lineas.empty());
    }
}

TEST_F(Balance, DeletingAsksThenRecreatesTheSetWithoutTheMeasureAndRefreshes) {
    auto* v = abrir(host);
    auto& h = hoja(*v);
    // Taken before the click, because the old set no longer lists its measures once they have
    // moved.
    auto clicada = conjunto->medidas[1];
    {
        // Lives in its own block so that the answer No ends with it, before the responder that
        // says Yes is made.
        pruebas::RespondedorDialogos no(false);
        pulsarBoton(h.list_ctrl->GetItemWindow(1, 4));
        ASSERT_EQ(no.vistos.size(), 1u);
        EXPECT_EQ(no.vistos[0].mensaje, "¿Desea eliminar la medida de mejora seleccionada?");
        EXPECT_EQ(no.vistos[0].titulo, "Aviso");
    }
    // After No, the very same set is still the current one, with its three measures and nothing
    // discarded.
    EXPECT_EQ(vg().conjunto, conjunto);
    EXPECT_EQ(ids(*conjunto), (std::vector<long>{11, 12, 13}));
    EXPECT_TRUE(hostBalance.conjuntosDescartados.empty());
    EXPECT_TRUE(hostBalance.medidasDescartadas.empty());

    pruebas::RespondedorDialogos si(true);
    pulsarBoton(h.list_ctrl->GetItemWindow(1, 4));
    const auto nuevo = vg().conjunto;
    // The set is not changed in place: a new one with the same name takes its place, and whoever
    // needs the current set has to read it again from the shared state.
    ASSERT_NE(nuevo, conjunto);
    EXPECT_EQ(nuevo->nombre, "Rehabilitación fachadas");
    EXPECT_TRUE(nuevo->esNorv);
    EXPECT_EQ(ids(*nuevo), (std::vector<long>{11, 13}));
    EXPECT_EQ(nuevo->medidas[0]->elementos, fachadas);
    EXPECT_EQ(clicada->conjunto, nullptr);
    EXPECT_EQ(hostBalance.auxiliares, std::vector<std::shared_ptr<Conjunto>>{nuevo});
    // The old set and the deleted measure are let go for good.
    EXPECT_EQ(hostBalance.conjuntosDescartados, std::vector<const Conjunto*>{conjunto.get()});
    EXPECT_EQ(hostBalance.medidasDescartadas, std::vector<long>{12});
    // One rating for the whole operation, made by the export of the new set.
    EXPECT_EQ(hostBalance.exportaciones, 1);
    EXPECT_EQ(h.list_ctrl->GetItemCount(), 2);
    // Measure 13 has moved up to row 1, and its button goes with it.
    EXPECT_EQ(h.list_ctrl->GetItemWindow(1, 4)->GetName(), "13");
    // The export brought class B, so the value moved from row 4 to row 2.
    EXPECT_EQ(celda(h, h.resultadoEdificioMMText), std::make_pair(2, 5));
    EXPECT_EQ(texto(h.resultadoEdificioMMText), "15,0 B");
    EXPECT_FALSE(v->destruccionPedida());
    pruebas::comprobarDisposicion(*v, "asistenteBalances_trasEliminar");
}

TEST_F(Balance, AFailedExportAfterADeleteStillListsTheRemainingMeasures) {
    auto* v = abrir(host);
    auto& h = hoja(*v);
    hostBalance.fallarExportacion = true;
    pruebas::RespondedorDialogos si(true);
    pulsarBoton(h.list_ctrl->GetItemWindow(0, 4));
    // The question and then the host's own message. The export fails after the measure has gone,
    // so the deletion stands: the window lists 12 and 13 even though the new set has no rating to
    // read.
    ASSERT_EQ(si.vistos.size(), 2u);
    EXPECT_EQ(si.vistos[1].mensaje, "el host no califica el conjunto");
    EXPECT_EQ(ids(*vg().conjunto), (std::vector<long>{12, 13}));
    EXPECT_EQ(descripciones(h).size(), 2u);
    EXPECT_EQ(miWxBases::ventanaModal(), v);
}

// A step of the set re-creation that fails, under a delete or an edit: the old set is back
// in its place in the lists with all of its measures, the user reads why, and the window is
// as it was; a second try goes through.
class Recreacion : public Balance,
                   public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(Recreacion, AFailedStepPutsTheOldSetBackAndSaysSo) {
    const auto [operacion, editar] = GetParam();
    // A second set behind the first shows whether the old one returns to its position; with a
    // single set, any position would pass.
    auto otro = std::make_shared<Conjunto>();
    otro->nombre = "Cubiertas";
    hostBalance.auxiliares.push_back(otro);
    auto* duenno = paso(host);
    auto* v = abrir(duenno);
    auto& h = hoja(*v);
    const int columna = editar ? 3 : 4;
    hostBalance.fallarEn = operacion;
    pruebas::RespondedorDialogos si(true);
    pulsarBoton(h.list_ctrl->GetItemWindow(1, columna));
    // The first dialog is the question, the second the failure, which tells the action and the
    // cause.
    ASSERT_EQ(si.vistos.size(), 2u);
    EXPECT_EQ(si.vistos[1].mensaje, std::string("No se ha podido ") +
                                        (editar ? "editar" : "eliminar") +
                                        " la medida de mejora; el conjunto queda como estaba "
                                        "(detalle: fallo en " +
                                        operacion + ")");
    EXPECT_EQ(vg().conjunto, conjunto);
    EXPECT_EQ(hostBalance.auxiliares, (std::vector<std::shared_ptr<Conjunto>>{conjunto, otro}));
    EXPECT_TRUE(conjunto->enProyecto);
    EXPECT_EQ(ids(*conjunto), (std::vector<long>{11, 12, 13}));
    // The lists alone would not show a measure that still points at the abandoned set or at none.
    for (const auto& x : hostBalance.todas) EXPECT_EQ(x->conjunto, conjunto.get()) << x->id;
    EXPECT_TRUE(hostBalance.conjuntosDescartados.empty());
    EXPECT_TRUE(hostBalance.medidasDescartadas.empty());
    // The undone attempt is not sent to the host, whose rating of the old set still holds.
    EXPECT_EQ(hostBalance.exportaciones, 0);
    EXPECT_FALSE(v->destruccionPedida());
    EXPECT_TRUE(pruebas::abiertas<AsistenteArticulo>().empty());
    EXPECT_EQ(miWxBases::ventanaModal(), v);
    EXPECT_EQ(h.list_ctrl->GetItemCount(), 3);

    // Same button, same row, without the fault: it works just if the failed attempt left the set,
    // the list and the window usable.
    hostBalance.fallarEn.clear();
    pulsarBoton(h.list_ctrl->GetItemWindow(1, columna));
    ASSERT_NE(vg().conjunto, conjunto);
    // This time the old set is gone and the new one has been added at the end, so the other set
    // now comes first.
    EXPECT_EQ(hostBalance.auxiliares,
              (std::vector<std::shared_ptr<Conjunto>>{otro, vg().conjunto}));
    EXPECT_EQ(vg().conjunto->medidas.size(), 2u);
    EXPECT_EQ(hostBalance.conjuntosDescartados, std::vector<const Conjunto*>{conjunto.get()});
    // Both actions take the measure out of the set; editing alone goes on to open the product
    // step.
    EXPECT_EQ(pruebas::abiertas<AsistenteArticulo>().size(), editar ? 1u : 0u);
}

// Four operations by two actions make eight tests, with names such as "removeEditar". The texts
// must match those given to fallarSiToca, or no step would fail.
INSTANTIATE_TEST_SUITE_P(Pasos, Recreacion,
                         ::testing::Combine(::testing::Values("soltarMedida", "remove",
                                                              "crearOModificarConjunto",
                                                              "actualizarElementos"),
                                            ::testing::Bool()),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param)) +
                                    (std::get<1>(i.param) ? "Editar" : "Eliminar");
                         });

TEST_F(Balance, EditingOpensTheProductStepOnTheMeasureInTheResultsPlace) {
    auto* duenno = paso(host);
    auto* v = abrir(duenno);
    auto& h = hoja(*v);
    auto clicada = conjunto->medidas[1];
    {
        pruebas::RespondedorDialogos no(false);
        pulsarBoton(h.list_ctrl->GetItemWindow(1, 3));
        ASSERT_EQ(no.vistos.size(), 1u);
        EXPECT_EQ(no.vistos[0].mensaje, "¿Desea editar la medida de mejora seleccionada?");
    }
    EXPECT_TRUE(pruebas::abiertas<AsistenteArticulo>().empty());
    EXPECT_EQ(vg().conjunto, conjunto);

    pruebas::RespondedorDialogos si(true);
    pulsarBoton(h.list_ctrl->GetItemWindow(1, 3));
    // The question and nothing else. Should there be a second dialog, its text is printed with the
    // failure.
    ASSERT_EQ(si.vistos.size(), 1u) << si.vistos.back().mensaje;
    EXPECT_TRUE(pruebas::abiertas<AsistenteBalances>().empty());
    const auto articulos = pruebas::abiertas<AsistenteArticulo>();
    ASSERT_EQ(articulos.size(), 1u);
    auto* a = articulos[0];
    // The product step belongs to the owner of the results window, which is itself gone by now.
    EXPECT_EQ(a->parent, duenno);
    EXPECT_EQ(miWxBases::ventanaModal(), a);
    const auto nuevo = vg().conjunto;
    ASSERT_NE(nuevo, conjunto);
    EXPECT_TRUE(nuevo->esNorv);
    EXPECT_EQ(a->conjunto, nuevo);
    EXPECT_EQ(ids(*nuevo), (std::vector<long>{11, 13}));
    // The solutions offered are those of the measure's solution type; the one of type SATE is left
    // out.
    EXPECT_EQ(*a->listadoSolucion, (ListadoSolucion{sLana, sVidrio}));
    EXPECT_EQ(*a->listadoUtilizadoEnMedida, fachadas);
    EXPECT_EQ(a->cuerpo()->panelEspecifico->solucion, sLana);
    // The step opens on the size the measure already has, LM-60.
    EXPECT_EQ(a->cuerpo()->panelEspecifico->caracteristicaSeleccionada, lana60->id());
    EXPECT_EQ(vg().listadoElementos["fachada"], fachadas);
    // While the measure is being edited, the set is incomplete and is not rated; that waits until
    // the user leaves the step.
    EXPECT_EQ(hostBalance.exportaciones, 0);
    EXPECT_EQ(recargas, 0);
    // The old set goes; the measure waits for the product step.
    EXPECT_EQ(hostBalance.conjuntosDescartados, std::vector<const Conjunto*>{conjunto.get()});
    // Unlike a deletion, an edit must not discard the measure, as Back still needs it.
    EXPECT_TRUE(hostBalance.medidasDescartadas.empty());

    // Back: the measure goes back into the set, and the set made anew is rated as it stands,
    // once, so that the host holds it so.
    wxCommandEvent e;
    a->OnButtonAnterior(e);
    pruebas::drenar();
    // Number 12 is now the last, since putting a measure back adds it at the end of the set.
    EXPECT_EQ(ids(*vg().conjunto), (std::vector<long>{11, 13, 12}));
    EXPECT_EQ(clicada->conjunto, vg().conjunto.get());
    EXPECT_TRUE(hostBalance.medidasDescartadas.empty());
    EXPECT_EQ(miWxBases::ventanaModal(), duenno);
    EXPECT_EQ(hostBalance.exportaciones, 1);
}

// Said at once, whatever a question would have been answered: no question comes first.
TEST_F(Balance, AMeasureWithoutCatalogueProductIsNotEdited) {
    auto* v = abrir(host);
    // Tried with both answers: the same single notice has to come up, and nothing may change,
    // whichever the user would give.
    for (const bool respuesta : {false, true}) {
        SCOPED_TRACE(respuesta);
        pruebas::RespondedorDialogos avisos(respuesta);
        // Row 0 is measure 11, made without a solution or a size.
        pulsarBoton(hoja(*v).list_ctrl->GetItemWindow(0, 3));
        ASSERT_EQ(avisos.vistos.size(), 1u);
        EXPECT_EQ(avisos.vistos[0].tipo, norv::miWx::TipoDialogo::Aviso);
        EXPECT_EQ(avisos.vistos[0].mensaje,
                  "Esta medida no procede del catálogo de productos y no se puede editar");
        EXPECT_EQ(vg().conjunto, conjunto);
        EXPECT_EQ(ids(*conjunto), (std::vector<long>{11, 12, 13}));
        EXPECT_FALSE(v->destruccionPedida());
        EXPECT_TRUE(pruebas::abiertas<AsistenteArticulo>().empty());
    }
}

TEST_F(Balance, TheAddButtonPutsANewSetWindowForTheSameSetInTheResultsPlace) {
    auto* duenno = paso(host);
    auto* v = abrir(duenno);
    wxCommandEvent e;
    // The handler is called directly, without draining, so the next check sees the request to
    // close before the window is deleted.
    hoja(*v).OnButtonMedida(e);
    EXPECT_TRUE(v->destruccionPedida());
    pruebas::drenar();
    EXPECT_FALSE(duenno->destruccionPedida());
    const auto nuevas = pruebas::abiertas<AsistenteLoteReciente>();
    ASSERT_EQ(nuevas.size(), 1u);
    EXPECT_EQ(nuevas[0]->parent, duenno);
    // Adding a measure goes on with the same set object; it is not made anew as in a deletion or
    // an edit.
    EXPECT_EQ(nuevas[0]->conjunto, conjunto);
    EXPECT_TRUE(nuevas[0]->IsShown());
    EXPECT_EQ(miWxBases::ventanaModal(), nuevas[0]);
}

TEST_F(Balance, TheReportShowsOnlyAFailureWithItsOwnTextAndCaption) {
    auto* v = abrir(host);
    pruebas::RespondedorDialogos r;
    // The report succeeds by default, so no dialog may appear.
    hoja(*v).OnButtonGenerarInforme();
    EXPECT_TRUE(r.vistos.empty());
    hostBalance.informe = {false, {"No se ha podido generar el informe", "Error al generar"}};
    hoja(*v).OnButtonGenerarInforme();
    ASSERT_EQ(r.vistos.size(), 1u);
    EXPECT_EQ(r.vistos[0].mensaje, "No se ha podido generar el informe");
    EXPECT_EQ(r.vistos[0].titulo, "Error al generar");
    // Both calls reached the host, the silent one included.
    EXPECT_EQ(hostBalance.informes, 2);
    EXPECT_EQ(vg().conjunto, conjunto);
    EXPECT_FALSE(v->destruccionPedida());
}

TEST_F(Balance, ASetNotRatedOpensNoWindowAndLeavesTheProductStepModal) {
    conjunto->calificado = false;
    auto* a = AsistenteArticulo::crear(host, conjunto, {}, {});
    abrirPaso(*host, *a);
    pruebas::RespondedorDialogos r;
    // This is the hand-over that opens the results from the product step. Reading the results of
    // an unrated set throws, and the text has to reach the user as a dialog instead of leaving a
    // half-made window.
    abrirResultados()(*a, "Resultados:");
    ASSERT_EQ(r.vistos.size(), 1u);
    EXPECT_NE(r.vistos[0].mensaje.find("no se ha calificado"), std::string::npos);
    EXPECT_TRUE(pruebas::abiertas<AsistenteBalances>().empty());
    EXPECT_EQ(miWxBases::ventanaModal(), a);
    // Rated, the same hand-over opens the results window owned by the product window.
    conjunto->calificado = true;
    // The same product window is used again, which shows that the failed attempt left it fit for
    // another.
    abrirResultados()(*a, "Resultados:");
    const auto abiertas = pruebas::abiertas<AsistenteBalances>();
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0]->parent, a);
    EXPECT_EQ(abiertas[0]->GetTitle(), "Resultados:");
    EXPECT_EQ(miWxBases::ventanaModal(), abiertas[0]);
}

TEST_F(Balance, BackClosesOnlyTheResultsWindow) {
    auto* duenno = paso(host);
    auto* v = abrir(duenno);
    wxCommandEvent e;
    v->OnButtonAnterior(e);
    // Back closes the window and does nothing to the set or to the steps behind it; the owner
    // becomes modal again.
    EXPECT_TRUE(v->destruccionPedida());
    EXPECT_FALSE(duenno->destruccionPedida());
    EXPECT_EQ(miWxBases::ventanaModal(), duenno);
}

// --- Next and the close box, over owner chains

struct Cadena {
    // Used as the suffix of the test's name, so it must be unique and without blanks or signs.
    const char* nombre;
    // Owners from 1 up: 'L' set-list window, 'D' a class derived from it, 'P' another step.
    const char* duennos;
};
void PrintTo(const Cadena& c, std::ostream* os) {
    *os << c.nombre;
}

class Salida : public Balance, public ::testing::WithParamInterface<Cadena> {};

TEST_P(Salida, NextAndTheCloseBoxEndAtTheNearestSetListReloaded) {
    const std::string duennos = GetParam().duennos;
    std::vector<miWxBases::MiFrame*> cadena(duennos.size());
    miWxBases::MiFrame* arriba = host;
    // Built from the farthest owner to the nearest, because a window needs its parent first. For
    // "PL" the set list is opened over the host and the other step over the list; cadena[0] is the
    // direct owner.
    for (std::size_t k = duennos.size(); k-- > 0;) {
        miWxBases::MiFrame* w = nullptr;
        if (duennos[k] == 'L')
            w = AsistenteIndiceLotes::crear(arriba);
        else if (duennos[k] == 'D')
            w = crearAsistente<ListaDerivada>(arriba);
        else
            w = crearAsistente<PasoPrueba>(arriba);
        abrirPaso(*arriba, *w);
        cadena[k] = arriba = w;
    }
    // Connected after the chain is built, so that what the set lists do on opening is not counted
    // as a reload.
    traspasos().resumenConjuntos = [this] {
        ++recargas;
        return std::vector<ResumenConjunto>{};
    };
    // Looks for 'L' alone. The derived class is passed over, so for "PDPL" the target is at index
    // 3.
    const auto lista = duennos.find('L');
    // Both ways out run over one chain, the second on what the first has left. Events are not
    // drained in between, because the closed windows in the chain are asked again on the second
    // pass.
    for (bool cierre : {false, true}) {
        auto* v = abrir(arriba);
        if (cierre) {
            wxCloseEvent e(wxEVT_CLOSE_WINDOW);
            v->OnCloseWindow(e);
        } else {
            wxCommandEvent e;
            v->OnButtonSiguiente(e);
        }
        EXPECT_TRUE(v->destruccionPedida());
        // Without a set list there is nowhere to return to: just the results window closes, and
        // its owner takes over as the modal one.
        if (lista == std::string::npos) {
            EXPECT_EQ(recargas, 0);
            EXPECT_EQ(miWxBases::ventanaModal(), arriba);
            for (auto* w : cadena) EXPECT_FALSE(w->destruccionPedida()) << w->nombreClase();
            continue;
        }
        // The windows nearer than the list are closed; the list and those beyond it stay. In
        // "PLPL" that closes index 0 and leaves 1, 2 and 3.
        for (std::size_t k = 0; k < cadena.size(); ++k)
            EXPECT_EQ(cadena[k]->destruccionPedida(), k < lista) << k + 1;
        // One reload for each way out: 1 after Next, 2 after the close box.
        EXPECT_EQ(recargas, cierre ? 2 : 1);
        EXPECT_EQ(miWxBases::ventanaModal(), cadena[lista]);
        // The next results window opens over the list, since the steps that stood before it are
        // already closing.
        arriba = cadena[lista];
    }
}

// The list is placed at distances of up to seven owners to show that the search has no short
// limit. With two lists, the nearer one wins.
INSTANTIATE_TEST_SUITE_P(
    Cadenas, Salida,
    ::testing::Values(Cadena{"listaEn1", "L"}, Cadena{"listaEn2", "PL"}, Cadena{"listaEn3", "PPL"},
                      Cadena{"listaEn4", "PPPL"}, Cadena{"listaEn5", "PPPPL"},
                      Cadena{"listasEn2y4", "PLPL"}, Cadena{"derivadaPasada", "PDPL"},
                      Cadena{"listaEn7", "PPPPPPL"}, Cadena{"sinLista", "PPP"}),
    [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace pruebaBalance
