// A set's report from the windows against norv ejemplo's: the building named as the user's
// project names it, and a maker's set saved by norv with its product named alike, or its
// solution, gone from the catalogue, said at the start-up; a measure that insulates nothing
// said so, and no report of a set without measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "caminoCatalogo.h"
#include "comun/herramientasPdf.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/paneles/hojaBalance.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;
using pruebas::CaminoCatalogo;

// The report of a set made through the windows names the building as the user's project does:
// made, read back when the plug-in is opened again (where it belongs to the auxiliary copy,
// whose administrative name is the plug-in's own), and as norv ejemplo makes it from the saved
// file. Its building data, figures and measures are the same on every road.
TEST_F(CaminoCatalogo, ElInformeDaElEdificioDelProyectoComoNorvEjemplo) {
    pruebas::RespondedorDialogos avisos(true);
    const auto datosInforme = [](const norvModels::ConjuntoMedidaMejora& c) {
        return norvModels::mapaInformeConjunto(*c.conjunto(), c.elecciones);
    };
    AsistenteIndiceLotes* lista = nullptr;
    auto* resultados = conjuntoDeFachadas(lista);
    ASSERT_NE(resultados, nullptr);
    const auto hecho = datosInforme(*vg().conjunto);
    EXPECT_EQ(hecho["datosEdificio"]["nombre"], "Residencial Las Eras");
    wxCommandEvent e;
    dejarComplemento(*resultados, *lista);
    ASSERT_TRUE(m->guardar(ejemplo));

    // The plug-in again: the set read back from the host, and its report from the set list.
    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(vg().proyectoAuxiliar->datosAdministrativos()->getText("nombre"),
              "proyecto auxiliar");
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> leido;
    for (const auto& c : vg().proyectoAuxiliar->conjuntos)
        if (c->nombre() == "Fachadas") leido = c;
    ASSERT_NE(leido, nullptr);
    const auto reabierto = datosInforme(*leido);
    EXPECT_EQ(reabierto["datosEdificio"], hecho["datosEdificio"]);
    EXPECT_EQ(reabierto["resultados"], hecho["resultados"]);
    EXPECT_EQ(reabierto["medidas"], hecho["medidas"]);
    auto& tabla = *panelLista(*lista).listaConjuntos;
    tabla.SetItemState(tabla.FindItem(-1, "Fachadas"), wxLIST_STATE_SELECTED,
                       wxLIST_STATE_SELECTED);
    avisos.vistos.clear();
    panelLista(*lista).informeConjunto();
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    const auto paginas = pruebas::pdf::textoPorPagina(leido->rutaInforme);
    std::string texto;
    for (const auto& p : paginas) texto += p;
    EXPECT_NE(texto.find("Residencial Las Eras"), std::string::npos);
    EXPECT_EQ(texto.find("proyecto auxiliar"), std::string::npos);
    lista->OnCloseWindow(e);
    pruebas::drenar();
    ASSERT_TRUE(m->guardar(ejemplo));
    EXPECT_EQ(::qv4z::application::leerContenidoArchivo(ejemplo).find("proyecto auxiliar"),
              std::string::npos);

    // norv ejemplo's road: the saved file read into a project of its own.
    auto p = norv::interfazQiv::Proyecto::crear();
    norv::interfazQiv::importarDeArchivoQiv(*p, ejemplo);
    std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora> delArchivo;
    for (const auto& c : norv::interfazQiv::conjuntosDe(*p))
        if (c->getText("nombre") == "Fachadas") delArchivo = c;
    ASSERT_NE(delArchivo, nullptr);
    const auto delEjemplo = norvModels::mapaInformeConjunto(*delArchivo);
    EXPECT_EQ(delEjemplo["datosEdificio"], hecho["datosEdificio"]);
    EXPECT_EQ(delEjemplo["resultados"], hecho["resultados"]);
    norv::interfazQiv::descartarProyecto(*p);
}

// The maker's set norv fabricante saves, reported from the windows (the plug-in opened on the
// saved file, "Informe" in its set list) and by norv ejemplo on that file: section 8 names the
// product alike, with the same texts and pictures.
TEST_F(CaminoCatalogo, ElInformeDeUnConjuntoGuardadoPorNorvNombraElProductoComoNorvEjemplo) {
    const fs::path guardado = dir / "f" / "proyecto-con-conjunto.qiv";
    pruebas::lanzarNorv(dir / "documentos",
                        {"fabricante", "--sin-servidor", "--salida", (dir / "f").string()});
    pruebas::lanzarNorv(dir / "documentos", {"ejemplo", "--proyecto", guardado.string(), "--salida",
                                             (dir / "e").string()});
    const std::string seccion8 = "8. Sistemas Norv aplicados. Ventajas";
    const auto delEjemplo = pruebas::pdf::desdeEncabezado(
        dir / "e" / "informe-fachadas-con-producto-del-catalogo.pdf", seccion8);

    fs::create_directories(dir / "ventanas");
    const fs::path abierto = dir / "ventanas" / "proyecto.qiv";
    fs::copy_file(guardado, abierto);
    ASSERT_TRUE(m->abrir(abierto));
    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto& panel = panelLista(*lista);
    auto& tabla = *panel.listaConjuntos;
    const long fila = tabla.FindItem(-1, wxString::FromUTF8("Fachadas con producto del catálogo"));
    ASSERT_GE(fila, 0);
    tabla.SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxCommandEvent informe(wxEVT_BUTTON, panel.botonInforme->GetId());
    panel.botonInforme->HandleWindowEvent(informe);
    pruebas::drenar();
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    const auto deLaVentana = pruebas::pdf::desdeEncabezado(
        dir / "ventanas" / "proyecto_conjuntos" / "informe-fachadas-con-producto-del-catalogo.pdf",
        seccion8);

    EXPECT_NE(deLaVentana.texto.find(
                  "Producto seleccionado: Sistema SATE NORV S-EPS - 60.0 mm - λ: 0.031 W/mK\n"),
              std::string::npos)
        << deLaVentana.texto;
    EXPECT_EQ(delEjemplo.texto, deLaVentana.texto);
    EXPECT_EQ(delEjemplo.imagenes, deLaVentana.imagenes);
}

// The same saved set, with its solution gone from the catalogue in use: the plug-in's start-up
// says so in a box, as for every other fault of the catalogue, and opens.
TEST_F(CaminoCatalogo, UnaSolucionQueElCatalogoNoTieneSeDiceEnUnaCaja) {
    const fs::path guardado = dir / "f" / "proyecto-con-conjunto.qiv";
    pruebas::lanzarNorv(dir / "documentos",
                        {"fabricante", "--sin-servidor", "--salida", (dir / "f").string()});
    const std::string solucion = "Aislamiento por el exterior (SATE) con Sistema SATE NORV S-EPS";
    auto s = norvModels::Solucion::objects.get(
        [&](const norvModels::Solucion& x) { return x.nombre() == solucion; });
    ASSERT_NE(s, nullptr);
    s->delete_();
    ASSERT_TRUE(m->abrir(guardado));
    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_EQ(avisos.vistos[0].mensaje,
              "El catálogo no tiene la solución «" + solucion + "» de la medida «" + solucion +
                  " - CODIGO SEPS-060» del conjunto «Fachadas con producto del catálogo»; el "
                  "informe del conjunto no nombra su producto");
}

namespace {

// The plug-in from the host's menu and a new set of that name: the outside insulation at `codigo`
// on the facades `quitar` leaves. Its results' body, or null (with a failure).
template <class Quitar>
HojaBalance* sateDeUnaMedida(CaminoCatalogo& camino, const std::string& nombre, Quitar quitar,
                             const std::string& codigo) {
    auto* lista = camino.complementoDesdeElMenu();
    EXPECT_NE(lista, nullptr);
    if (!lista) return nullptr;
    auto* articulo =
        pruebas::productosDeConjunto(*lista, nombre, &PanelNuevoConjuntoMM::fachadaCheck, quitar,
                                     "Aislamiento por el exterior (SATE)");
    if (!articulo) return nullptr;
    pruebas::elegirYSeguir(*articulo, codigo);
    auto* resultados = abierta<AsistenteBalances>();
    EXPECT_NE(resultados, nullptr);
    return resultados ? dynamic_cast<HojaBalance*>(resultados->panelCuerpo) : nullptr;
}

}  // namespace

// A SATE on the party wall alone insulates nothing the rating counts: its row in the results
// window and its line in the report's list of measures say so, as norv ejemplo's U line does.
TEST_F(CaminoCatalogo, UnaMedidaQueNoAislaNingunCerramientoLoDiceEnLaVentanaYEnElInforme) {
    pruebas::RespondedorDialogos avisos(true);
    auto* h = sateDeUnaMedida(
        *this, "Medianera",
        [](const modelo::Model& f) { return f.getText("enContactoCon") != "edificio"; },
        "SEPS-080");
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 1);
    const std::string medida =
        "Aislamiento por el exterior (SATE) con Sistema SATE NORV S-EPS - CODIGO SEPS-080";
    EXPECT_EQ(h->list_ctrl->GetItemText(0, 2).utf8_string(),
              " Aislamiento de " + medida + " de 8,0 cm (no aísla ningún cerramiento)");

    const fs::path informe = dir / "informe-medianera.pdf";
    vg().conjunto->rutaInforme = informe;
    avisos.vistos.clear();
    h->OnButtonGenerarInforme();
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    // The line as it reads, wherever the page breaks it.
    auto seccion3 = pruebas::pdf::desdeEncabezado(informe, "3. Medidas de mejora aplicadas").texto;
    std::replace(seccion3.begin(), seccion3.end(), '\n', ' ');
    EXPECT_NE(seccion3.find("1. " + medida + " (no aísla ningún cerramiento) "), std::string::npos)
        << seccion3;
}

// A set whose only measure went to the bin: its results window's report button writes nothing
// and says why, as the list's does for a set the host has not rated.
TEST_F(CaminoCatalogo, UnConjuntoSinMedidasNoTieneInforme) {
    pruebas::RespondedorDialogos avisos(true);
    auto* h = sateDeUnaMedida(*this, "Sin medidas", pruebas::noEsFachadaAlAire, "SEPS-060");
    ASSERT_NE(h, nullptr);
    avisos.vistos.clear();
    wxCommandEvent clic(wxEVT_BUTTON);
    clic.SetEventObject(h->list_ctrl->GetItemWindow(0, 4));
    h->eliminar(clic);
    pruebas::drenar();
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 0);

    const fs::path informe = dir / "informe-sin-medidas.pdf";
    vg().conjunto->rutaInforme = informe;
    avisos.vistos.clear();
    h->OnButtonGenerarInforme();
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_EQ(avisos.vistos[0].mensaje,
              "No se ha podido generar el informe del conjunto «Sin medidas» en " +
                  informe.string() +
                  ": El conjunto «Sin medidas» no tiene ninguna medida de mejora");
    EXPECT_FALSE(fs::exists(informe));
}
