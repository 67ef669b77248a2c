// The advice of a report's box for a picture it left out, followed in one host session: the
// plug-in, whose first opening downloaded the catalogue from a local server, closed and opened
// again fetches the picture from the server, and only it (a server that does not give it is said
// in a box, with what brings it); the report made again is whole. The settings are this
// process's, read once: the test is a program of its own.
#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/qv4z/complemento.h"
#include "caminoQv4z.h"
#include "comun/herramientasPdf.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/panelesExternos/panelesExternos.h"
#include "tests/comun/servidorCatalogo.h"

namespace fs = std::filesystem;

namespace {

// The plug-in from the host's menu, Complementos › Norv: its set list, or null.
norv::paneles::AsistenteIndiceLotes* abrirDesdeElMenu(apps::qv4z::MarcoQv4z& m) {
    pruebas::pulsarMenu(m, "Complementos", "Norv");
    pruebas::drenar();
    return pruebas::abierta<norv::paneles::AsistenteIndiceLotes>();
}

// "Informe" pressed in the set list on the set of that name.
void informe(norv::paneles::AsistenteIndiceLotes& lista, const std::string& conjunto) {
    auto& panel = *dynamic_cast<panelesExternos::PanelPrincipalExterno*>(lista.panelCuerpo);
    auto& tabla = *panel.listaConjuntos;
    const long fila = tabla.FindItem(-1, wxString::FromUTF8(conjunto));
    ASSERT_GE(fila, 0) << conjunto;
    tabla.SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxCommandEvent e(wxEVT_BUTTON, panel.botonInforme->GetId());
    panel.botonInforme->HandleWindowEvent(e);
    pruebas::drenar();
}

}  // namespace

TEST(ConsejoImagenes, CerrarYAbrirDeNuevoTraeLaImagenYElInformeSaleEntero) {
    const pruebas::CarpetaTemporal carpeta;
    const fs::path dir = carpeta.ruta();
    pruebasNorv::ServidorCatalogo catalogo(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo",
                                           dir / "certificados");
    catalogo.fijarVersion("2027.1");
    const fs::path ajustes = dir / "norv.json";
    std::ofstream(ajustes) << catalogo.ajustes();
    // Before anything reads the settings; the documents folder is the launcher's, empty.
    setenv("NORV_CONFIGURACION", ajustes.c_str(), 1);

    // A project with a maker's set, saved by norv on a documents folder of its own.
    const auto fabricante = pruebas::pdf::ejecutar(
        "env", {"QV4Z_DIRECTORIO_DOC=" + (dir / "documentosNorv").string(), NORV_EJECUTABLE,
                "fabricante", "--sin-servidor", "--salida", (dir / "f").string()});
    ASSERT_EQ(fabricante.estado, 0) << fabricante.salida << fabricante.errores;
    const fs::path proyecto = dir / "ventanas" / "proyecto.qiv";
    fs::create_directories(proyecto.parent_path());
    fs::copy_file(dir / "f" / "proyecto-con-conjunto.qiv", proyecto);
    const std::string conjunto = "Fachadas con producto del catálogo";

    auto* m = pruebas::anfitrionConComplemento(proyecto);
    ASSERT_NE(m, nullptr);
    pruebas::RespondedorDialogos cajas(true);

    auto* lista = abrirDesdeElMenu(*m);
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(norv::estadoComun::vg().versionActualBD, "2027.1");
    for (const auto& c : cajas.vistos) ADD_FAILURE() << c.mensaje;
    // The product's picture in the report's folder goes.
    const fs::path imagen =
        norv::tablasPermanentes::tablas().DirectorioImagenesInforme / "seps.png";
    ASSERT_TRUE(fs::is_regular_file(imagen));
    fs::remove(imagen);
    cajas.vistos.clear();
    informe(*lista, conjunto);
    ASSERT_EQ(cajas.vistos.size(), 1u);
    EXPECT_NE(cajas.vistos[0].mensaje.find("sin la imagen «seps.png»"), std::string::npos)
        << cajas.vistos[0].mensaje;
    EXPECT_NE(cajas.vistos[0].mensaje.find("Cierre el complemento y ábralo de nuevo para que la "
                                           "carga del catálogo las traiga, y genere otra vez el "
                                           "informe"),
              std::string::npos)
        << cajas.vistos[0].mensaje;
    const fs::path pdf = proyecto.parent_path() / "proyecto_conjuntos" /
                         "informe-fachadas-con-producto-del-catalogo.pdf";
    const std::string seccion8 = "8. Sistemas Norv aplicados. Ventajas";
    const auto sinImagen = pruebas::pdf::desdeEncabezado(pdf, seccion8);

    // As the box says: the plug-in closed and opened again, first while the server gives a web
    // page for the picture: a box says it did not come and what brings it, and the plug-in opens.
    wxCommandEvent e;
    lista->OnCloseWindow(e);
    pruebas::drenar();
    catalogo.fijarRespuestaImagenes(pruebasNorv::RespuestaImagenes::html);
    cajas.vistos.clear();
    lista = abrirDesdeElMenu(*m);
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(cajas.vistos.size(), 1u);
    const std::string& caja = cajas.vistos[0].mensaje;
    EXPECT_TRUE(caja.starts_with(
        "Faltan imágenes del catálogo, o están dañadas, y no ha llegado la "
        "única imagen del catálogo pedida al servidor (" +
        catalogo.serverImagenes() + "static/media/librerias/norv/informe/seps.png: "))
        << caja;
    EXPECT_TRUE(caja.ends_with("se piden de nuevo al servidor cada vez que se abre el complemento"))
        << caja;
    EXPECT_FALSE(fs::exists(imagen));
    lista->OnCloseWindow(e);
    pruebas::drenar();
    catalogo.fijarRespuestaImagenes(pruebasNorv::RespuestaImagenes::normal);
    catalogo.olvidarPeticiones();
    cajas.vistos.clear();
    lista = abrirDesdeElMenu(*m);
    ASSERT_NE(lista, nullptr);
    for (const auto& c : cajas.vistos) ADD_FAILURE() << c.mensaje;
    EXPECT_EQ(catalogo.peticiones(),
              std::vector<std::string>{"/static/media/librerias/norv/informe/seps.png"});
    EXPECT_TRUE(fs::is_regular_file(imagen));
    EXPECT_EQ(norv::estadoComun::vg().versionActualBD, "2027.1");
    informe(*lista, conjunto);
    for (const auto& c : cajas.vistos) ADD_FAILURE() << c.mensaje;
    const auto entero = pruebas::pdf::desdeEncabezado(pdf, seccion8);
    EXPECT_EQ(entero.imagenes.size(), sinImagen.imagenes.size() + 1);

    // Opened again with nothing missing: the server is asked nothing.
    lista->OnCloseWindow(e);
    pruebas::drenar();
    catalogo.olvidarPeticiones();
    cajas.vistos.clear();
    ASSERT_NE(abrirDesdeElMenu(*m), nullptr);
    EXPECT_TRUE(catalogo.peticiones().empty());
    for (const auto& c : cajas.vistos) ADD_FAILURE() << c.mensaje;
    pruebas::cerrarCamino();
    apps::qv4z::fijarRutinaComplemento({});
}
