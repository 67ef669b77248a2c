// The product step on the sample project: Next leaves a library insulation
// measure with the chosen thickness in the set behind the current set, rated.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "cierreVentanas.h"
#include "comun/tamanosRegistros.h"
#include "comun/ventanas.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/paneles/abrirPaso.h"
#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/asistenteArticuloBiblioteca.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/qv4z/application/application.h"

namespace {

namespace fs = std::filesystem;
namespace iq = norv::interfazQiv;
using namespace norv::paneles;
using norv::estadoComun::vg;

// The path hangs from the NORV_RAIZ_FUENTE macro and not from the working directory, so where the
// test program is started does not matter as long as that macro is an absolute path.
const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

// Each test gets a newly imported project, a set named "Fachadas" in it, two facades and one
// product in three sizes. The operations are those of modeloArticuloBiblioteca(), so Next works on
// real records. The registers, vg() and the installed operations outlive a test, so SetUp fills
// them afresh and TearDown empties what it put there.
struct ArticuloBiblioteca : ::testing::Test {
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        iq::inicializarModels();
    }
    void SetUp() override {
        // Both registers are cleared before anything is created, so that neither lookups nor
        // counts meet records of the test before.
        iq::Proyecto::resetTodosObjetos();
        for (auto* c : norvModels::clasesCatalogo()) c->reset();
        p = iq::Proyecto::crear();
        iq::importarDeArchivoQiv(*p, kEjemplo);
        // A fatal failure here skips the test body, but TearDown still runs. That works because
        // host is made by its member initialiser and not in SetUp.
        ASSERT_TRUE(p->casoValido());
        auto lib = modelo::crear<iq::ConjuntoMedidaMejora>({{"nombre", "Fachadas"}});
        lib->set("proyecto", p);
        // Two objects stand for one set: the library record, and this wrapper which vg() shares
        // with the windows. Tests read names and choices from the wrapper, and the project and the
        // measures through conjunto()->conjunto().
        vg().conjunto = std::make_shared<norvModels::ConjuntoMedidaMejora>(lib);
        vg().conjunto->esNorv = true;  // named in the plug-in's window
        // The facades chosen in the element step (their kinds come with the envelope's own
        // records; the measure needs only which kind they were chosen under).
        for (const char* n : {"Fachada norte", "Fachada sur"})
            fachadas.push_back(
                modelo::crear<norvModels::ElementoAsociado>({{"nombre", n}, {"clave", "fachada"}}));
        // The key is the same text as each element's "clave". The first test checks the result:
        // aislaFachada is true on the new measure and aislaCubierta false.
        vg().listadoElementos["fachada"] = fachadas;
        fijarModeloArticulo(modeloArticuloBiblioteca());
        // Opening the results only records the window. The lambda holds this, so it must be
        // removed before the fixture goes; cerrarVentanas does that in TearDown.
        fijarAbrirResultados([this](AsistenteArticulo& v, const wxString&) { resultados = &v; });

        auto tipo = modelo::crear<norvModels::TipoSolucion>({{"nombre", "Trasdosado interior"}});
        auto producto = modelo::crear<norvModels::Producto>(
            {{"nombre", "Panel de lana mineral"}, {"conductividad", 0.035}});
        // The codes become LM-40, LM-60 and LM-80. The cast to int is needed because
        // std::to_string(40.0) would give "40.000000".
        for (double e : {40.0, 60.0, 80.0})
            modelo::crear<norvModels::Caracteristicas>(
                {{"producto", producto},
                 {"codigo", "LM-" + std::to_string(static_cast<int>(e))},
                 {"espesor", e}});
        solucion = modelo::crear<norvModels::Solucion>({{"nombre", "Trasdosado con lana mineral"},
                                                        {"producto", producto},
                                                        {"tipoSolucion", tipo}});
    }
    void TearDown() override {
        // The windows go first, while the fixture's lists and records still exist, and the
        // operations are taken out after them.
        pruebaArticulo::cerrarVentanas(host);
        vg().listadoElementos.clear();
    }

    // The product step on the chosen facades, with the size of that code chosen.
    AsistenteArticulo* paso(const std::string& codigo) {
        // The window gets its own copies of the two lists, so it cannot add to or take from the
        // fixture's; the elements in them are shared.
        auto* v = AsistenteArticulo::crear(
            host, vg().conjunto, std::make_shared<ListadoSolucion>(ListadoSolucion{solucion}),
            std::make_shared<ListadoElementos>(fachadas));
        abrirPaso(*host, *v);
        elegir(*v, codigo);
        return v;
    }
    // The choice is written straight into the sheet, without a tick in the table. A code that no
    // row holds leaves the earlier choice in place.
    static void elegir(AsistenteArticulo& v, const std::string& codigo) {
        auto& hoja = *v.cuerpo()->panelEspecifico;
        for (const auto& [fila, c] : hoja.myRow)
            if (c->codigo() == codigo) hoja.caracteristicaSeleccionada = c->id();
    }
    // The handler is called directly and the event queue is then emptied, so that work the step
    // left pending is finished before a test looks at the result.
    static void siguiente(AsistenteArticulo& v) {
        wxCommandEvent e;
        v.OnButtonSiguiente(e);
        pruebas::drenar();
    }
    // A rating that also builds the set's improved project, as a savings sheet does.
    static void calificarConMejorado(norvModels::ConjuntoMedidaMejora& c) {
        c.conjunto()->convierteEnCasoBase();
    }

    // A raw pointer without a delete: wxWidgets top-level windows are ended with Destroy(), which
    // cerrarVentanas calls.
    miWxBases::MiFrame* host = new miWxBases::MiFrame(nullptr, "host", wxSize(300, 200));
    std::shared_ptr<iq::Proyecto> p;
    ListadoElementos fachadas;
    std::shared_ptr<norvModels::Solucion> solucion;
    // Null until the results are opened, so a test can tell a finished step from a failed one.
    AsistenteArticulo* resultados = nullptr;
};

TEST_F(ArticuloBiblioteca, NextLeavesARatedInsulationMeasureWithTheChosenThickness) {
    const auto anterior = vg().conjunto;
    auto* v = AsistenteArticulo::crear(host, vg().conjunto,
                                       std::make_shared<ListadoSolucion>(ListadoSolucion{solucion}),
                                       std::make_shared<ListadoElementos>(fachadas));
    abrirPaso(*host, *v);
    auto& hoja = *v->cuerpo()->panelEspecifico;
    // Row numbers start at 0, so -1 means that no row has the code. The assertion stops the test
    // before at(-1) would throw.
    long fila60 = -1;
    for (const auto& [f, c] : hoja.myRow)
        if (c->codigo() == "LM-60") fila60 = f;
    ASSERT_GE(fila60, 0);
    hoja.caracteristicaSeleccionada = hoja.myRow.at(fila60)->id();
    // The responder must exist before the handler runs. A dialog that appears is kept in r.vistos
    // and reported below as a failure with its own text.
    pruebas::RespondedorDialogos r;
    wxCommandEvent e;
    v->OnButtonSiguiente(e);
    pruebas::drenar();
    for (const auto& d : r.vistos) ADD_FAILURE() << d.mensaje;
    ASSERT_EQ(resultados, v);

    // Next puts another set in vg().conjunto. The new one takes over the name and the project,
    // while the old one is renamed and belongs to no project.
    const auto actual = vg().conjunto;
    ASSERT_NE(actual, anterior);
    EXPECT_EQ(actual->nombre(), "Fachadas");
    EXPECT_TRUE(actual->esNorv);
    EXPECT_EQ(anterior->nombre(), "Fachadas + RESTABLECIDO");
    EXPECT_EQ(anterior->conjunto()->proyecto(), nullptr);
    EXPECT_EQ(actual->conjunto()->proyecto(), p);
    const auto medidas = actual->conjunto()->listado_medidasMejora_aislamiento();
    ASSERT_EQ(medidas.size(), 1u);
    const auto& m = *medidas[0];
    EXPECT_EQ(m.getText("nombre"), "Trasdosado con lana mineral - CODIGO LM-60");
    // The catalogue gives 60 mm and the measure holds 6.0.
    EXPECT_DOUBLE_EQ(m.getFloat("nuevoEspesor"), 6.0);  // cm
    EXPECT_DOUBLE_EQ(m.getFloat("conductividadAislamiento"), 0.035);
    EXPECT_TRUE(m.getBool("aislaFachada"));
    EXPECT_FALSE(m.getBool("aislaCubierta"));
    // Both facades share the one measure; there is not a measure for each element.
    EXPECT_EQ(m.getValor("elementos").size(), fachadas.size());
    EXPECT_EQ(actual->elecciones.at("Trasdosado con lana mineral - CODIGO LM-60").solucion,
              solucion);
    // Rated: the improved building's results are there to read.
    EXPECT_NE(actual->conjunto()->resultados(), nullptr);
}

// The export is the last operation to run, so by then the set has been replaced and the existing
// measure changed. Everything must be taken back: name, project, elements, thickness, kind, choice
// and the number of records.
TEST_F(ArticuloBiblioteca, AFailedExportLeavesTheLibrarySetAsItWas) {
    const auto anterior = vg().conjunto;
    // The measure of the same product and size, on another element: the step finds it.
    const std::string nombre = "Trasdosado con lana mineral - CODIGO LM-40";
    auto previa = modelo::crear<iq::MedidaMejoraAislamiento>({{"nombre", nombre}});
    previa->set("conjunto", anterior->conjunto());
    // 4.0 cm is the 40 mm of LM-40, so the thickness agrees with the size chosen below.
    previa->set("nuevoEspesor", 4.0);
    // An id that belongs to neither facade, so that elements added by the step would show as a
    // longer list.
    previa->set("elementos", qv4z::Valor::lista({qv4z::Valor(std::int64_t{999})}));
    // LM-40 is both the first size created and the thinnest, so it is entry 0 in either order.
    auto lm40 = solucion->producto()->caracteristicas()[0];
    anterior->elecciones[nombre] = {solucion, lm40};
    auto m = modeloArticuloBiblioteca();
    // Rated on the way: the new set holds an improved project when the step fails.
    m.exportarConjunto = [](norvModels::ConjuntoMedidaMejora& c) {
        calificarConMejorado(c);
        // Inside the lambda a failed ASSERT returns from the lambda only. The export would then
        // not throw, and the count of dialogs below would fail too.
        ASSERT_NE(c.conjunto()->proyectoMejorado(), nullptr);
        throw std::runtime_error("el host no califica el conjunto");
    };
    fijarModeloArticulo(m);
    auto* v = AsistenteArticulo::crear(host, vg().conjunto,
                                       std::make_shared<ListadoSolucion>(ListadoSolucion{solucion}),
                                       std::make_shared<ListadoElementos>(fachadas));
    abrirPaso(*host, *v);
    auto& hoja = *v->cuerpo()->panelEspecifico;
    hoja.caracteristicaSeleccionada = lm40->id();
    const auto conjuntosAntes = iq::conjuntosDe(*p);
    // Counted after the window is open and before Next, so the comparison at the end covers just
    // what the step creates.
    const auto registrosAntes = pruebas::tamanosRegistros();
    pruebas::RespondedorDialogos r;
    wxCommandEvent e;
    v->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_EQ(r.vistos.size(), 1u);
    EXPECT_EQ(r.vistos[0].mensaje, "el host no califica el conjunto");
    EXPECT_EQ(resultados, nullptr);
    EXPECT_EQ(vg().conjunto, anterior);
    EXPECT_EQ(anterior->nombre(), "Fachadas");
    EXPECT_EQ(anterior->conjunto()->proyecto(), p);
    EXPECT_EQ(iq::conjuntosDe(*p), conjuntosAntes);
    // The comparison is by pointer: the same measure record must be back, not a copy of it.
    EXPECT_EQ(anterior->conjunto()->medidas(),
              std::vector<std::shared_ptr<iq::MedidaMejora>>{previa});
    ASSERT_EQ(anterior->elecciones.size(), 1u);
    EXPECT_EQ(anterior->elecciones.at(nombre).caracteristica, lm40);
    EXPECT_DOUBLE_EQ(previa->getFloat("nuevoEspesor"), 4.0);
    EXPECT_EQ(previa->getValor("elementos").size(), 1u);
    EXPECT_FALSE(previa->getBool("aislaFachada"));
    EXPECT_EQ(miWxBases::ventanaModal(), v);
    // The new set went with its improved project; nothing else was left behind.
    EXPECT_EQ(pruebas::tamanosRegistros(), registrosAntes);
}

// Here the way back fails as well. The old set is current again, yet the measure may not be lost
// with the new set that still holds it.
TEST_F(ArticuloBiblioteca, AMeasureThatCannotGoBackStaysInTheNewSet) {
    const auto anterior = vg().conjunto;
    auto previa = modelo::crear<iq::MedidaMejoraAislamiento>({{"nombre", "Cubierta"}});
    previa->set("conjunto", anterior->conjunto());
    auto m = modeloArticuloBiblioteca();
    const auto mover = m.moverMedidas;
    // The first call, on the way forward, reaches the real operation; the second, on the way back,
    // throws. The count lives inside the lambda, so a copy of the model counts on by itself.
    m.moverMedidas = [mover, veces = 0](norvModels::ConjuntoMedidaMejora& desde,
                                        norvModels::ConjuntoMedidaMejora& hacia) mutable {
        if (++veces == 2) throw std::runtime_error("las medidas no vuelven");
        mover(desde, hacia);
    };
    m.exportarConjunto = [](norvModels::ConjuntoMedidaMejora&) {
        throw std::runtime_error("el host no califica el conjunto");
    };
    fijarModeloArticulo(m);
    auto* v = paso("LM-40");
    pruebas::RespondedorDialogos r;
    siguiente(*v);
    // Two operations failed, but the user sees a single dialog.
    ASSERT_EQ(r.vistos.size(), 1u);
    EXPECT_EQ(vg().conjunto, anterior);
    // The measure is still registered, in a set of the project.
    EXPECT_TRUE(previa->registrado());
    // The test does not ask which set holds the measure, only that it is registered and belongs to
    // the project.
    const auto suyo = previa->get("conjunto").registro();
    ASSERT_NE(suyo, nullptr);
    EXPECT_TRUE(suyo->registrado());
    const auto conjuntos = iq::conjuntosDe(*p);
    EXPECT_NE(std::find(conjuntos.begin(), conjuntos.end(), suyo), conjuntos.end());
}

TEST_F(ArticuloBiblioteca, EachNextFreesTheSetItReplacesWithItsImprovedProject) {
    auto m = modeloArticuloBiblioteca();
    m.exportarConjunto = calificarConMejorado;
    fijarModeloArticulo(m);
    auto* v = paso("LM-40");
    pruebas::RespondedorDialogos r;
    siguiente(*v);
    elegir(*v, "LM-60");
    siguiente(*v);
    // From here on each Next finds its measure: the set is re-created, nothing is added.
    const auto registros = pruebas::tamanosRegistros();
    // Weak pointers, because a shared one held by the test would keep the set alive and expired()
    // could not become true.
    std::weak_ptr<modelo::Model> primero = vg().conjunto->conjunto();
    std::weak_ptr<iq::Proyecto> mejorado = vg().conjunto->conjunto()->proyectoMejorado();
    // Without this check the last expectation would also pass if there had never been an improved
    // project.
    ASSERT_FALSE(mejorado.expired());
    for (const char* codigo : {"LM-40", "LM-60", "LM-40"}) {
        elegir(*v, codigo);
        siguiente(*v);
    }
    for (const auto& d : r.vistos) ADD_FAILURE() << d.mensaje;
    EXPECT_EQ(pruebas::tamanosRegistros(), registros);
    EXPECT_TRUE(primero.expired());
    EXPECT_TRUE(mejorado.expired());
    // The measure moved on with each new set; each Next of the window put its size in the
    // place of the one before.
    const auto medidas = vg().conjunto->conjunto()->listado_medidasMejora_aislamiento();
    ASSERT_EQ(medidas.size(), 1u);
    EXPECT_EQ(medidas[0]->getText("nombre"), "Trasdosado con lana mineral - CODIGO LM-40");
    EXPECT_EQ(vg().conjunto->conjunto()->proyecto(), p);
}

// The host holds the set under the name the user gave all through the step, and once: a step
// that fails leaves its group in place, one that completes puts the new set's group there.
TEST_F(ArticuloBiblioteca, TheHostHoldsTheSetUnderItsNameThroughoutTheStep) {
    // The set is exported once beforehand so that the host has a group under its name which the
    // step must keep.
    vg().conjunto->exportarAInterfazQiv();
    const auto grupos = [this] {
        std::vector<std::string> r;
        for (const auto& g : p->qiv()->listadoConjuntosMMUsuario().comoLista())
            r.push_back(g.comoObjeto()->get("nombre", qv4z::Valor()).str());
        return r;
    };
    const auto antes = grupos();
    ASSERT_EQ(std::count(antes.begin(), antes.end(), "Fachadas"), 1);
    // The group is followed by its position, since its name stays the same when another object
    // takes its place.
    const auto posicion = std::find(antes.begin(), antes.end(), "Fachadas") - antes.begin();
    const auto grupoDe = [this, posicion] {
        return p->qiv()->listadoConjuntosMMUsuario().comoLista().at(posicion);
    };
    const qv4z::Valor grupoAntes = grupoDe();

    auto m = modeloArticuloBiblioteca();
    std::vector<std::vector<std::string>> alExportar;
    bool falla = true;
    // The capture copies the real export before the assignment replaces it, so the lambda can
    // still call it on the second try.
    m.exportarConjunto = [&, exportar = m.exportarConjunto](norvModels::ConjuntoMedidaMejora& c) {
        // The names are noted before the possible throw, so the failed export is recorded too and
        // alExportar ends with two entries.
        alExportar.push_back(grupos());
        if (falla) throw std::runtime_error("el host no califica el conjunto");
        exportar(c);
    };
    fijarModeloArticulo(m);
    auto* v = paso("LM-40");
    pruebas::RespondedorDialogos r;
    siguiente(*v);
    ASSERT_EQ(r.vistos.size(), 1u);
    EXPECT_EQ(grupos(), antes);
    EXPECT_TRUE(grupoDe().mismoObjeto(grupoAntes));

    falla = false;
    siguiente(*v);
    EXPECT_EQ(r.vistos.size(), 1u);
    EXPECT_EQ(alExportar, (std::vector<std::vector<std::string>>{antes, antes}));
    EXPECT_EQ(grupos(), antes);
    // At the same position there is now the group of the new set, where after the failed try it
    // was still the old object.
    EXPECT_TRUE(grupoDe().mismoObjeto(vg().conjunto->conjunto()->conjuntoQiv()));
}

}  // namespace
