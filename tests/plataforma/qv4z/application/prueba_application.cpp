/*
 * Drives the main window and its pages through their methods: the blank project, loading and
 * collecting page data, the refusal of badly shaped lists, and the closing of a page. cargarDatos
 * hands a list to a page and cogerDatos takes the page's data out. The window and its controls add
 * to one call log, registroLlamadas, which the tests read to prove that something ran, or that
 * nothing did. The page-closing test also installs the application object that is visible to the
 * whole process, and takes it away at its end.
 */
#include "plataforma/qv4z/application/application.h"

#include <gtest/gtest.h>

#include "tests/comun/palabrasInglesas.h"

using namespace qv4z;
using namespace qv4z::application;

TEST(VentanaPrincipal, ProyectoNuevoConLosValoresEnBlanco) {
    VentanaPrincipal v;
    const Valor a = v.panelDatosAdministrativos->cogerDatos();
    ASSERT_EQ(a.size(), 26u);
    EXPECT_TRUE(a[15].esLista());
    // A blank administrative field is an empty 8-bit text, not a None; position 15 is the
    // exception, a list.
    EXPECT_TRUE(a[0].esBytes() && a[0].empty());
    const Valor& g = v.panelDatosGenerales->datos();
    ASSERT_EQ(g.size(), 21u);
    EXPECT_EQ(g[11], Valor(false));
    EXPECT_EQ(g[14], Valor(false));
    EXPECT_EQ(g[13].size(), 3u);
    const Valor& ins = v.panelInstalaciones->datos();
    ASSERT_EQ(ins.size(), 12u);
    // Each group needs a list of its own; if they shared one, equipment added to one group would
    // show up in the others.
    EXPECT_FALSE(ins[0].mismoObjeto(ins[1]));
    EXPECT_EQ(v.panelAnalisisEconomico->cogerDatos()[1].size(), 10u);
    EXPECT_EQ(v.configuracionInforme.size(), 7u);
    EXPECT_EQ(v.nuevoListadoSombras[0][0], Valor("Sin patrón"));
    EXPECT_EQ(v.esEdificioExistente, Valor(true));
    EXPECT_EQ(v.textoVersion(), "QIVv2.3 Residencial");
    // The open pages are kept twice, in paneles and in the notebook, and the two have to stay in
    // step because closing a page uses one index for both.
    EXPECT_EQ(v.paneles.size(), 4u);
    EXPECT_EQ(v.notebook1->paginas().size(), 4u);
    EXPECT_GE(v.menuCalificar->GetMenuItems().size(), 3u);

    // Two windows never share a list.
    VentanaPrincipal w;
    // Copying a Valor that holds a list does not copy the list, so this push reaches the page of
    // v; only w has to stay empty.
    Valor env = v.panelEnvolvente->datos();
    env[0].push(1);
    EXPECT_TRUE(w.panelEnvolvente->datos()[0].empty());

    // A new blank project forgets everything.
    v.listadoConjuntosMMUsuario.push(1);
    // Opens a fifth page, so the count of 4 below shows that a new project also closes the extra
    // pages.
    v.abrirPagina(std::make_shared<panelCalificacion>(v.registroLlamadas));
    v.OnMenuFileOpenNuevo(nullptr);
    EXPECT_TRUE(v.panelEnvolvente->datos()[0].empty());
    EXPECT_TRUE(v.listadoConjuntosMMUsuario.empty());
    EXPECT_EQ(v.paneles.size(), 4u);
    // The handler's own entry is the last in the log once it has finished.
    EXPECT_EQ(v.registroLlamadas->back(), "OnMenuFileOpenNuevo");
}

TEST(PaginaDatosGenerales, DaTextosDeNumeroYUnaListaNueva) {
    VentanaPrincipal v;
    Valor g = datosGenVacio();
    // A mix of reals, an integer, a typed text and a nested list, to see how each kind leaves the
    // page.
    g[datosGen::superficie] = 120.5;
    g[datosGen::alturaLibre] = Valor("2,70");  // texts stay as typed
    g[datosGen::numeroPlantas] = 3;
    g[datosGen::consumoACS] = 27.0;
    g[datosGen::ventilacion] = 0.63;
    g[datosGen::ensayoEstanqueidad] = Valor::lista({true, 3.0, Valor("")});
    g[datosGen::provincia] = Valor("Soria");
    v.panelDatosGenerales->cargarDatos(g);
    EXPECT_TRUE(v.panelDatosGenerales->datos().mismoObjeto(g)) << "cargarDatos keeps the object";
    const Valor d = v.panelDatosGenerales->cogerDatos();
    EXPECT_FALSE(d.mismoObjeto(g));
    EXPECT_EQ(d[datosGen::superficie], Valor("120.5"));
    EXPECT_EQ(d[datosGen::alturaLibre], Valor("2,70"));
    // An integer becomes "3" while the real 27.0 becomes "27.0": the text keeps the mark of the
    // kind it came from.
    EXPECT_EQ(d[datosGen::numeroPlantas], Valor("3"));
    EXPECT_EQ(d[datosGen::consumoACS], Valor("27.0"));
    EXPECT_EQ(d[datosGen::ventilacion], Valor("0.63"));
    // Inside the nested test data the flag stays a boolean, and only the number turns into text.
    EXPECT_EQ(d[datosGen::ensayoEstanqueidad][0], Valor(true));
    EXPECT_EQ(d[datosGen::ensayoEstanqueidad][1], Valor("3.0"));
    EXPECT_EQ(d[datosGen::provincia], Valor("Soria"));
    EXPECT_EQ(g[datosGen::superficie], Valor(120.5)) << "the page's own list is not changed";
}

TEST(Paginas, ListasDeFormaIncorrectaSeRechazanSinCambiarNada) {
    VentanaPrincipal v;
    struct Caso {
        const char* que;
        std::function<void()> cargar;
        const char* enElMensaje;
    };
    // Starts from the valid blank list and spoils one thing. Each call of datosGenVacio has to
    // give a new list, or this removal would also affect genEnsayo.
    Valor gen20 = datosGenVacio();
    gen20.comoLista().pop_back();
    Valor genEnsayo = datosGenVacio();
    genEnsayo[13] = Valor::lista({false});
    Valor admin15 = datosAdminVacio();
    admin15[15] = Valor("");
    Valor env = datosEnvolventeVacio();
    // One item where an element needs at least 13; the message also gives its index in the list,
    // 0.
    env[0].push(Valor::lista({Valor("corto")}));
    Valor env3 = datosEnvolventeVacio();
    env3.comoLista().pop_back();
    Valor ins = datosInstalacionesVacio();
    ins[4] = Valor("x");
    Valor analisis = datosAnalisisVacio();
    analisis[1].comoLista().pop_back();
    // The lambdas hold references to the lists above and do not run until the loop calls them.
    const Caso casos[] = {
        {"datosGen of 20 items", [&] { v.panelDatosGenerales->cargarDatos(gen20); },
         "21 elementos"},
        {"datosGen test of 1 item", [&] { v.panelDatosGenerales->cargarDatos(genEnsayo); },
         "ensayo de estanqueidad"},
        {"datosGen not a list", [&] { v.panelDatosGenerales->cargarDatos(Valor::mapa()); },
         "se esperaba una lista en los datos generales (datosGen) y hay un diccionario"},
        {"datosAdmin refs", [&] { v.panelDatosAdministrativos->cargarDatos(admin15); },
         "referencias catastrales"},
        {"short element", [&] { v.panelEnvolvente->cargarDatos(env); },
         "se esperaban al menos 13 elementos en el cerramiento 0 y hay 1"},
        {"envelope of 3", [&] { v.panelEnvolvente->cargarDatos(env3); }, "4 elementos"},
        {"installations group", [&] { v.panelInstalaciones->cargarDatos(ins); },
         "se esperaba una lista en el grupo de instalaciones 4 y hay un texto"},
        {"9 prices", [&] { v.panelAnalisisEconomico->cargarDatos(analisis); },
         "los precios de la energía"},
        {"analysis of 2",
         [&] {
             v.panelAnalisisEconomico->cargarDatos(Valor::lista({Valor::lista(), Valor::lista()}));
         },
         "3 o 4"},
    };
    // A page that accepts data adds to the log, so an unchanged length shows that none of the
    // loads got through.
    const auto antes = v.registroLlamadas->size();
    for (const auto& c : casos) {
        // Written out instead of using EXPECT_THROW because the text of the message is checked as
        // well. An exception of another type leaves the loop and fails the test.
        try {
            c.cargar();
            ADD_FAILURE() << c.que << ": accepted";
        } catch (const ErrorProyectoHost& e) {
            EXPECT_NE(std::string(e.what()).find(c.enElMensaje), std::string::npos)
                << c.que << ": " << e.what();
            // The messages are meant for users who read Spanish; the helper returns the English
            // words it finds, so the result has to be empty.
            EXPECT_EQ(pruebas::palabrasInglesas(e.what()), "") << e.what();
        }
    }
    EXPECT_EQ(v.registroLlamadas->size(), antes) << "no page took anything";
    // The pages still hold the complete blank data they had before the failed loads.
    EXPECT_EQ(v.panelDatosGenerales->datos().size(), 21u);
    EXPECT_EQ(v.panelAnalisisEconomico->cogerDatos()[1].size(), 10u);
    // Four items are accepted too (item 3 is dropped by the page).
    Valor cuatro = datosAnalisisVacio();
    cuatro.push(Valor());
    EXPECT_NO_THROW(v.panelAnalisisEconomico->cargarDatos(cuatro));
}

// The close of the economic-analysis page as the plug-in drives it, checked against the call log.
TEST(VentanaPrincipal, CierreDePaginaPorTipoYRegistroDeLlamadas) {
    auto app = iniciarAplicacion();
    ASSERT_EQ(application::application(), app);
    // The reference stays valid for as long as app keeps the application alive.
    VentanaPrincipal& v = *app->main;
    v.abrirPagina(v.panelAnalisisEconomico);  // position 4
    v.abrirPagina(v.panelCalificacion);
    // Drops the entries made while opening the pages, so that the comparison below sees the
    // closing alone.
    v.registroLlamadas->clear();
    std::size_t p = 0;
    for (std::size_t i = 0; i < v.paneles.size(); ++i) {
        // The page is found by its type and not by a fixed position, since the position depends on
        // what was opened before.
        if (!std::dynamic_pointer_cast<Panel1>(v.paneles[i])) continue;
        v.menuCalificar->GetMenuItems().at(2)->Enable(true);
        v.botonEconomico11->Enable(true);
        // The notebook page goes first and the entry of paneles next, both with the same i, while
        // that index still means the same page in the two lists.
        v.notebook1->RemovePage(i);
        v.paneles.erase(v.paneles.begin() + static_cast<std::ptrdiff_t>(i));
        v.panelAnalisisEconomico->Show(false);
        p = i;
    }
    EXPECT_EQ(p, 4u);
    EXPECT_EQ(v.paneles.size(), 5u);
    EXPECT_EQ(v.notebook1->paginas().size(), 5u);
    // With position 4 gone, the rating page has moved from 5 to 4 and is now the last.
    EXPECT_TRUE(std::dynamic_pointer_cast<panelCalificacion>(v.paneles.back()));
    EXPECT_FALSE(v.panelAnalisisEconomico->IsShown());
    // The whole log is compared: enabling the menu item and the button leaves no entry, and the
    // boolean is written as False.
    const std::vector<std::string> esperado{"notebook1.RemovePage(4)",
                                            "panelAnalisisEconomico.Show(False)"};
    EXPECT_EQ(*v.registroLlamadas, esperado);
    // Five pages are left, so index 9 is out of range and gives an error.
    EXPECT_THROW(v.notebook1->RemovePage(9), ErrorProyectoHost);
    // The application is global to the process; without this reset, tests that run later would
    // find it still installed.
    establecerAplicacion(nullptr);
    EXPECT_EQ(application::application(), nullptr);
}
