// A set's whole life in the desktop host with the sample and the shipped catalogue: a roof set
// made, the plug-in closed and opened again, the set opened from the list, a measure changed,
// its report, and the set deleted; a facade set with two measures, outside insulation and a
// lining, then a roof measure added with "+", a measure changed and one deleted, with the host's
// groups, its main window and its saved file following the sets all along. Every window is
// captured and its layout checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "caminoCatalogo.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;
using pruebas::CaminoCatalogo;

TEST_F(CaminoCatalogo, ConjuntoDeCubiertasCerrarVolverAbrirEditarInformarYEliminar) {
    pruebas::RespondedorDialogos avisos(true);
    pruebas::capturar(*m, "qv4zEjemploCalificado");
    const std::string resumen = m->resumen()->GetLabel().utf8_string();
    EXPECT_NE(resumen.find("(F)"), std::string::npos) << resumen;

    auto* lista = abrirComplemento();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->GetTitle().utf8_string(), "Conjuntos de medidas de mejora");
    pruebas::capturar(*lista, "qv4zListaConjuntos");

    // A set of roofs: every roof of the sample, the buried ones too.
    auto* nuevo = pruebas::conjuntoNuevo(*lista, "Cubiertas");
    ASSERT_NE(nuevo, nullptr);
    pruebas::capturar(*nuevo, "qv4zNuevoConjunto");
    wxCommandEvent e;
    nuevo->cuerpoNuevoConjunto()->cubiertaCheck->SetValue(true);
    nuevo->OnButtonSiguiente(e);
    auto* marcado = abierta<AsistenteMarcadoPiezas>();
    ASSERT_NE(marcado, nullptr);
    ASSERT_GT(marcado->cuerpoMarcado()->listadoID.size(), 3u);
    pruebas::capturar(*marcado, "qv4zMarcadoPiezas");
    marcado->OnButtonSiguiente(e);
    pruebas::drenar();

    // A buried roof is chosen: only the types applied from inside are offered.
    auto* clase = abierta<AsistenteClaseRemedio>();
    ASSERT_NE(clase, nullptr);
    auto& radios = *clase->cuerpoClaseRemedio()->panelComun;
    EXPECT_EQ(
        nombresTipos(radios.listadoTipoSolucion),
        (std::vector<std::string>{"Aislamiento bajo cubierta", "Cubierta plana por el interior"}));
    pulsarTipo(radios, "Cubierta plana por el interior");
    ASSERT_NE(radios.tipoSolucion, nullptr);
    pruebas::capturar(*clase, "qv4zTipoSolucion");
    clase->OnButtonSiguiente(e);
    pruebas::drenar();

    auto* articulo = abierta<AsistenteArticulo>();
    ASSERT_NE(articulo, nullptr);
    pruebas::capturar(*articulo, "qv4zProducto");
    pruebas::elegirYSeguir(*articulo, "P022-050");
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    avisos.vistos.clear();
    auto* resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    pruebas::capturar(*resultados, "qv4zResultados");

    // Back to the list, which shows the set's letters; then the plug-in is left.
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_EQ(abierta<AsistenteIndiceLotes>(), lista);
    const auto antes = filas(*lista);
    ASSERT_TRUE(antes.contains("Cubiertas"));
    EXPECT_NE(antes.at("Cubiertas").find("F \u2192 "), std::string::npos) << antes.at("Cubiertas");
    pruebas::capturar(*lista, "qv4zListaConConjunto");
    lista->OnCloseWindow(e);
    pruebas::drenar();
    m->refrescar();
    EXPECT_NE(m->resumen()->GetLabel().utf8_string().find("«Cubiertas»: emisiones"),
              std::string::npos)
        << m->resumen()->GetLabel().utf8_string();
    pruebas::capturar(*m, "qv4zEjemploConConjunto");
    avisos.vistos.clear();

    // The plug-in again: the set is there, rated, and opens with a double click.
    lista = abrirComplemento();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(filas(*lista).at("Cubiertas"), antes.at("Cubiertas"));
    auto& tabla = *panelLista(*lista).listaConjuntos;
    resultados = abrirDeLaLista(*lista, "Cubiertas");
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    ASSERT_NE(resultados, nullptr);
    EXPECT_EQ(resultados->parent, lista);
    auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 1);
    EXPECT_NE(h->list_ctrl->GetItemText(0, 2).Find("P022-050"), wxNOT_FOUND);
    pruebas::capturar(*resultados, "qv4zResultadosReabierto");

    // A thicker size for the measure.
    pruebas::pulsar(*h->list_ctrl->GetItemWindow(0, 3));
    pruebas::drenar();
    avisos.vistos.clear();
    auto* edicion = abierta<AsistenteArticulo>();
    ASSERT_NE(edicion, nullptr);
    pruebas::elegirYSeguir(*edicion, "P022-080");
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 1);
    EXPECT_NE(h->list_ctrl->GetItemText(0, 2).Find("P022-080"), wxNOT_FOUND);

    // Its report, beside the project's other sets' files.
    const fs::path informe = vg().proyecto->rutaArchivosConjuntos / "informe-cubiertas.pdf";
    h->OnButtonGenerarInforme();
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    EXPECT_TRUE(fs::exists(informe)) << informe;

    // Back in the list: the report again from there, then the set deleted.
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    auto& panel = panelLista(*lista);
    fs::remove(informe);
    tabla.SetItemState(tabla.FindItem(-1, "Cubiertas"), wxLIST_STATE_SELECTED,
                       wxLIST_STATE_SELECTED);
    panel.informeConjunto();
    EXPECT_TRUE(fs::exists(informe));
    avisos.vistos.clear();
    panel.eliminarConjunto();
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_FALSE(filas(*lista).contains("Cubiertas"));
    const auto& grupos = m->ventana().listadoConjuntosMMUsuario.comoLista();
    EXPECT_TRUE(std::none_of(grupos.begin(), grupos.end(), [](const auto& g) {
        return g.comoObjeto()->get("nombre", ::qv4z::Valor()).str() == "Cubiertas";
    }));
    lista->OnCloseWindow(e);
    pruebas::drenar();
    m->refrescar();
    EXPECT_EQ(m->resumen()->GetLabel().Find("Cubiertas"), wxNOT_FOUND);
}

// A facade set made in one pass with two measures, then a roof measure added with "+", a measure
// changed and one deleted: after each step the host's groups, its main window, the plug-in's
// sets and a save hold the sets the user made, under their names, with the set's rating.
TEST_F(CaminoCatalogo, ConjuntoDeFachadasMasCubiertaEdicionYBorradoConElAnfitrionAlDia) {
    pruebas::RespondedorDialogos avisos(true);
    const std::string resumen = m->resumen()->GetLabel().utf8_string();
    EXPECT_TRUE(resumen.starts_with("Proyecto: Residencial Las Eras\n")) << resumen;
    EXPECT_EQ(m->GetTitle().utf8_string(), "QV4Z - bloque-viviendas-medina-del-campo.qiv");
    const std::vector<std::string> delEjemplo{"Rehabilitación integral"};
    const std::vector<std::string> conFachadas{"Rehabilitación integral", "Fachadas"};
    EXPECT_EQ(conjuntosVentanaPrincipal(), delEjemplo);

    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    // What the windows count a run as adding, before its kind is chosen: two measures, each
    // naming every element of the kind that has the most.
    std::uint64_t tipoMayor = 0;
    for (const auto tipo : norvModels::kTiposElemento)
        tipoMayor = std::max<std::uint64_t>(
            tipoMayor,
            norvModels::elementosDeTipo(*vg().proyectoAuxiliar->proyecto(), tipo).size());
    const auto cargaHost = [&] {
        return norv::interfazQiv::cargaProyecto(m->ventana().proyecto());
    };
    const auto dentroDe = [](const norv::interfazQiv::CargaProyecto& hay,
                             const norv::interfazQiv::CargaProyecto& contado) {
        EXPECT_LE(hay.valores, contado.valores);
        EXPECT_LE(hay.informacion, contado.informacion);
        EXPECT_LE(hay.memoria(), contado.memoria());
    };
    const norv::interfazQiv::Anadido conjuntoNuevo{1, norv::interfazQiv::kMedidasPorRecorrido,
                                                   tipoMayor},
        medidaNueva{0, norv::interfazQiv::kMedidasPorRecorrido, tipoMayor};
    const auto cargaAntes = cargaHost();
    auto* nuevo = pruebas::conjuntoNuevo(*lista, "Fachadas");
    ASSERT_NE(nuevo, nullptr);
    wxCommandEvent e;
    nuevo->cuerpoNuevoConjunto()->fachadaCheck->SetValue(true);
    nuevo->OnButtonSiguiente(e);

    // The party wall and the walls against the ground unticked: the outside insulation is
    // offered beside the lining.
    auto* marcado = abierta<AsistenteMarcadoPiezas>();
    ASSERT_NE(marcado, nullptr);
    pruebas::desmarcarElementos(*marcado, [](const modelo::Model& f) {
        const std::string contacto = f.getText("enContactoCon");
        return contacto == "terreno" || contacto == "edificio";
    });
    EXPECT_GT(marcado->cuerpoMarcado()->listadoID.size(), 3u);
    pruebas::capturarEnDosTamanos(*marcado, "qv4zFachadasElementos");
    marcado->OnButtonSiguiente(e);
    pruebas::drenar();

    // Both types ticked: the outside insulation and, after it, the lining.
    auto* clase = abierta<AsistenteClaseRemedio>();
    ASSERT_NE(clase, nullptr);
    auto& radios = *clase->cuerpoClaseRemedio()->panelComun;
    EXPECT_EQ(
        nombresTipos(radios.listadoTipoSolucion),
        (std::vector<std::string>{"Aislamiento por el exterior (SATE)", kTrasdosadoInterior}));
    for (auto* b : radios.botones()) radios.pulsar(*b);
    ASSERT_NE(radios.tipoSolucion, nullptr);
    ASSERT_NE(radios.tipoSolucion2, nullptr);
    pruebas::capturarEnDosTamanos(*clase, "qv4zFachadasTipoSolucion");
    // A title bar takes some 24 pixels of the window where a window manager draws one: the
    // names' second line stays whole.
    clase->SetSize(850, 690);
    pruebas::comprobarDisposicion(*clase, "qv4zFachadasTipoSolucion-690");
    clase->OnButtonSiguiente(e);
    pruebas::drenar();

    auto* sate = abierta<AsistenteArticulo>();
    ASSERT_NE(sate, nullptr);
    pruebas::capturarEnDosTamanos(*sate, "qv4zFachadasProductoSATE");
    pruebas::elegirYSeguir(*sate, "SEPS-080");
    // Between the two product steps the host still holds the set as it was: none yet.
    EXPECT_EQ(gruposHost(), delEjemplo);
    auto* forro = abierta<AsistenteArticulo>();
    ASSERT_NE(forro, nullptr);
    ASSERT_NE(forro, sate);
    pruebas::capturarEnDosTamanos(*forro, "qv4zFachadasProductoTrasdosado");
    pruebas::elegirYSeguir(*forro, "TEPS-040");
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    avisos.vistos.clear();

    // The results: both measure lines whole, the first longer than its column.
    auto* resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 2);
    EXPECT_EQ(h->list_ctrl->GetItemText(0, 2).utf8_string(),
              " Aislamiento de Aislamiento por el exterior (SATE) con Sistema SATE NORV S-EPS - "
              "CODIGO SEPS-080 de 8,0 cm");
    EXPECT_EQ(h->list_ctrl->GetItemText(1, 2).utf8_string(),
              " Aislamiento de Trasdosado interior con Trasdosado NORV T-EPS - CODIGO TEPS-040 de "
              "4,0 cm");
    pruebas::capturarEnDosTamanos(*resultados, "qv4zFachadasResultados");
    EXPECT_GT(h->list_ctrl->lineasTexto(0, 2).size(), 1u);
    // The set is in the host as soon as it is made, and the host's main window lists it with
    // the plug-in still open.
    const auto dosMedidas = comprobarConjuntos(conFachadas, "Fachadas");
    EXPECT_EQ(filasCosteHost("Fachadas"), 2u);
    // What the run added, its two measures naming the facades, within what it was counted as.
    const auto cargaDosMedidas = cargaHost();
    dentroDe(cargaDosMedidas, norv::interfazQiv::conAnadido(cargaAntes, conjuntoNuevo));

    // "+": the roofs, every one, insulated from inside; the set keeps its name, and the host
    // its one group of that name, rated with the three measures.
    pruebas::pulsar(*h->anadirBoton);
    pruebas::drenar();
    auto* mas = abierta<AsistenteLoteReciente>();
    ASSERT_NE(mas, nullptr);
    EXPECT_EQ(mas->conjunto, vg().conjunto);
    pruebas::capturarEnDosTamanos(*mas, "qv4zMasNuevoConjunto");
    mas->cuerpoNuevoConjunto()->cubiertaCheck->SetValue(true);
    mas->OnButtonSiguiente(e);
    auto* cubiertas = abierta<AsistenteMarcadoPiezas>();
    ASSERT_NE(cubiertas, nullptr);
    pruebas::capturarEnDosTamanos(*cubiertas, "qv4zMasCubiertas");
    cubiertas->OnButtonSiguiente(e);
    pruebas::drenar();
    clase = abierta<AsistenteClaseRemedio>();
    ASSERT_NE(clase, nullptr);
    auto& tiposCubierta = *clase->cuerpoClaseRemedio()->panelComun;
    pulsarTipo(tiposCubierta, "Cubierta plana por el interior");
    ASSERT_NE(tiposCubierta.tipoSolucion, nullptr);
    pruebas::capturarEnDosTamanos(*clase, "qv4zMasTipoSolucion");
    clase->OnButtonSiguiente(e);
    pruebas::drenar();
    auto* pir = abierta<AsistenteArticulo>();
    ASSERT_NE(pir, nullptr);
    pruebas::capturarEnDosTamanos(*pir, "qv4zMasProducto");
    pruebas::elegirYSeguir(*pir, "P022-080");
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    avisos.vistos.clear();
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 3);
    EXPECT_NE(h->list_ctrl->GetItemText(2, 2).Find("P022-080"), wxNOT_FOUND);
    pruebas::capturarEnDosTamanos(*resultados, "qv4zMasResultados");
    const auto tresMedidas = comprobarConjuntos(conFachadas, "Fachadas");
    EXPECT_LT(tresMedidas.emisiones, dosMedidas.emisiones);
    dentroDe(cargaHost(), norv::interfazQiv::conAnadido(cargaDosMedidas, medidaNueva));
    EXPECT_EQ(filasCosteHost("Fachadas"), 3u);
    EXPECT_EQ(filasCosteHost("Fachadas + RESTABLECIDO"), 0u);

    // An edit: the roofs' measure thinner; the host's group follows.
    pruebas::pulsar(*h->list_ctrl->GetItemWindow(2, 3));
    pruebas::drenar();
    auto* edicion = abierta<AsistenteArticulo>();
    ASSERT_NE(edicion, nullptr);
    pruebas::elegirYSeguir(*edicion, "P022-050");
    for (const auto& d : avisos.vistos)
        if (d.tipo != norv::miWx::TipoDialogo::Pregunta) ADD_FAILURE() << d.mensaje;
    avisos.vistos.clear();
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 3);
    EXPECT_NE(h->list_ctrl->GetItemText(2, 2).Find("P022-050"), wxNOT_FOUND);
    const auto editado = comprobarConjuntos(conFachadas, "Fachadas");
    EXPECT_GT(editado.emisiones, tresMedidas.emisiones);
    EXPECT_EQ(filasCosteHost("Fachadas"), 3u);

    // A delete: the lining goes; the host's group follows.
    pruebas::pulsar(*h->list_ctrl->GetItemWindow(1, 4));
    pruebas::drenar();
    avisos.vistos.clear();
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 2);
    const auto borrado = comprobarConjuntos(conFachadas, "Fachadas");
    EXPECT_GT(borrado.emisiones, editado.emisiones);
    EXPECT_EQ(filasCosteHost("Fachadas"), 2u);

    // Back to the list, then the plug-in is left: the project goes back to the host.
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_EQ(abierta<AsistenteIndiceLotes>(), lista);
    EXPECT_EQ(filas(*lista).size(), conFachadas.size());
    EXPECT_EQ(filas(*lista).at("Fachadas"), "F \u2192 " + borrado.nota);
    pruebas::capturarEnDosTamanos(*lista, "qv4zFachadasLista");
    lista->OnCloseWindow(e);
    pruebas::drenar();
    ASSERT_EQ(abierta<AsistenteIndiceLotes>(), nullptr);
    EXPECT_EQ(gruposHost(), conFachadas);
    EXPECT_EQ(conjuntosVentanaPrincipal(), conFachadas);
    EXPECT_EQ(gruposGuardados(), conFachadas);
    EXPECT_EQ(filasCosteHost("Fachadas"), 2u);
    pruebas::capturarEnDosTamanos(*m, "qv4zFachadasVentanaPrincipal");

    // Saved and opened again: the same sets, and the plug-in lists them alone; the project,
    // the maker's stored text among it, within what the two runs were counted as.
    ASSERT_TRUE(m->guardar(ejemplo));
    dentroDe(
        norv::interfazQiv::cargaProyecto(::qv4z::application::leerArchivoProyectoHost(ejemplo)),
        norv::interfazQiv::conAnadido(norv::interfazQiv::conAnadido(cargaAntes, conjuntoNuevo),
                                      medidaNueva));
    ASSERT_TRUE(m->abrir(ejemplo));
    EXPECT_EQ(conjuntosVentanaPrincipal(), conFachadas);
    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(filas(*lista).size(), conFachadas.size());
    EXPECT_EQ(filas(*lista).at("Fachadas"), "F \u2192 " + borrado.nota);

    // Deleted in the plug-in: its line goes at once, and stays gone when the plug-in is left.
    avisos.vistos.clear();
    ASSERT_NO_FATAL_FAILURE(eliminarDeLaLista(*lista, "Fachadas"));
    ASSERT_EQ(avisos.vistos.size(), 1u);
    pruebas::drenar();
    EXPECT_EQ(gruposHost(), delEjemplo);
    EXPECT_EQ(conjuntosVentanaPrincipal(), delEjemplo);
    EXPECT_EQ(gruposGuardados(), delEjemplo);
    lista->OnCloseWindow(e);
    pruebas::drenar();
    EXPECT_EQ(conjuntosVentanaPrincipal(), delEjemplo);
}

// The host's main window at its first width shows a rated set's line whole, to its last letter,
// however long the set's name: the window grows to it.
TEST_F(CaminoCatalogo, LaVentanaPrincipalMuestraEnteraLaLineaDeCadaConjunto) {
    m->Show();
    pruebas::RespondedorDialogos avisos(true);
    AsistenteIndiceLotes* lista = nullptr;
    const std::string nombre = "Fachadas exteriores del bloque de viviendas";
    auto* resultados = conjuntoDeFachadas(lista, nombre);
    ASSERT_NE(resultados, nullptr);
    dejarComplemento(*resultados, *lista);
    pruebas::drenar();
    const std::string linea = lineaVentanaPrincipal(nombre);
    ASSERT_TRUE(linea.ends_with(" (D)")) << linea;
    EXPECT_GE(m->resumen()->GetSize().GetWidth(), m->resumen()->GetBestSize().GetWidth())
        << m->resumen()->GetLabel().utf8_string();
}
