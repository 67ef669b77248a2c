// The desktop host started with a settings file the plug-in refuses: the host opens and saves
// projects, and each opening of the plug-in says why in one box, in the line norv's command
// line gives (a sentence, ended with a full stop), and opens nothing; once the file is mended, the
// next opening opens, with the file as it holds then. The documents folder is this process's, from
// its first use: each test is a program of its own.
#include <gtest/gtest.h>
#include <wx/menu.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/qv4z/complemento.h"
#include "apps/qv4z/idiomaToolkit.h"
#include "caminoQv4z.h"
#include "comun/catalogoPrueba.h"
#include "comun/herramientasPdf.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "plataforma/panelesExternos/panelesExternos.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "tests/comun/servidorCatalogo.h"

namespace fs = std::filesystem;

namespace {

// Complementos › Norv, as the user picks it.
void abrirNorv(apps::qv4z::MarcoQv4z& m) {
    pruebas::pulsarMenu(m, "Complementos", "Norv");
    pruebas::drenar();
}

// The host started as apps/qv4z/main.cpp starts it (its language is the plug-in's), with a copy
// of the sample open.
apps::qv4z::MarcoQv4z* arrancarAnfitrion(const pruebas::CarpetaTemporal& carpeta) {
    apps::qv4z::idiomaToolkit(norv::lenguaExtension::lengua().idioma);
    apps::qv4z::fijarRutinaComplemento(apps::qv4z::ejecutarNorv);
    panelesExternos::registrarPanelesExternos();
    auto* m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    m->Show();
    EXPECT_TRUE(m->abrir(pruebas::copiaEjemplo(carpeta, "ejemplo.qiv")));
    return m;
}

}  // namespace

TEST(AnfitrionConAjustesRotos, ArrancaYElComplementoDiceElMotivoEnUnaCaja) {
    const pruebas::CarpetaTemporal carpeta;
    const fs::path dir = carpeta.ruta();
    const fs::path ajustes = dir / "norv.json";
    const auto escribir = [&](const std::string& texto) { std::ofstream(ajustes) << texto; };
    escribir(R"({"servidorComplemento": {"segundosPorPeticion": 0}})");
    setenv("NORV_CONFIGURACION", ajustes.c_str(), 1);

    auto* m = arrancarAnfitrion(carpeta);
    ASSERT_TRUE(m->guardar(dir / "guardado.qiv"));
    EXPECT_TRUE(fs::is_regular_file(dir / "guardado.qiv"));

    const std::string archivo = qv4z::motivos::nombrado(ajustes);
    fs::create_directory(dir / "ca.pem");
    const struct {
        std::string contenido, caja;
    } casos[] = {
        {R"({"servidorComplemento": {"segundosPorPeticion": 0}})",
         "Error en el archivo de configuración " + archivo +
             ": «servidorComplemento.segundosPorPeticion» debe estar entre 1 y 600 segundos, no "
             "0"},
        {R"({"servidorComplemento": {"segundosPorPeticion": "30"}})",
         "Error en el archivo de configuración " + archivo +
             ": «servidorComplemento.segundosPorPeticion» debe ser un número entero de segundos, "
             "no un texto"},
        {"{\n  \"servidorComplemento\": {\"segundosPorPeticion\": 30}\n  \"caes\": {}\n}\n",
         "Error en el archivo de configuración " + archivo +
             ": no es JSON válido: falta una coma antes de «\"caes\"» en la línea 3, columna 3"},
        // A file it names that is not there: said once, in Spanish alone.
        {R"({"servidorComplemento": {"certificadosCA": "falta.pem"}})",
         "Error en el archivo de configuración " + archivo +
             ": «servidorComplemento.certificadosCA» nombra " +
             qv4z::motivos::nombrado(dir / "falta.pem") + ": no existe"},
        // Last: a file that reads is kept for the run, and what it names is checked again.
        {R"({"servidorComplemento": {"certificadosCA": "ca.pem"}})",
         "Error en el archivo de configuración " + archivo +
             ": «servidorComplemento.certificadosCA» nombra " +
             qv4z::motivos::nombrado(dir / "ca.pem") + ": es una carpeta, no un archivo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contenido);
        escribir(c.contenido);
        pruebas::RespondedorDialogos cajas;
        abrirNorv(*m);
        EXPECT_EQ(pruebas::abierta<norv::paneles::AsistenteIndiceLotes>(), nullptr);
        EXPECT_EQ(norv::estadoComun::vg().proyecto, nullptr);
        ASSERT_EQ(cajas.vistos.size(), 1u);
        EXPECT_EQ(cajas.vistos[0].mensaje, c.caja + ".");
        // The line norv's command line gives for the same file.
        const auto norv = pruebas::pdf::ejecutar(
            "env", {"NORV_CONFIGURACION=" + ajustes.string(), NORV_EJECUTABLE, "ejemplo"});
        EXPECT_EQ(norv.estado, 1);
        EXPECT_EQ(norv.errores, "norv ejemplo: " + c.caja + "\n");
    }
    // The host goes on: a save after the boxes.
    EXPECT_TRUE(m->guardar(dir / "guardado.qiv"));

    // Mended, the next opening opens (on a catalogue in memory: no server is asked).
    fs::remove(dir / "ca.pem");
    std::ofstream(dir / "ca.pem") << "-----BEGIN CERTIFICATE-----\n";
    auto catalogo = pruebas::CatalogoPrueba::crear();
    pruebas::RespondedorDialogos cajas(true);
    abrirNorv(*m);
    EXPECT_NE(pruebas::abierta<norv::paneles::AsistenteIndiceLotes>(), nullptr);
    EXPECT_TRUE(cajas.vistos.empty());
    pruebas::cerrarCamino();
    pruebas::CatalogoPrueba::vaciar();
    apps::qv4z::fijarRutinaComplemento({});
}

// The box's advice followed in one host session against a local catalogue server that holds a
// newer catalogue: the first opening refuses the file and asks the server nothing; the file
// mended, the next opening, the first with a catalogue, downloads it.
TEST(AnfitrionConAjustesRotos, ArregladosConElAnfitrionAbiertoLaSiguienteAperturaDescarga) {
    const pruebas::CarpetaTemporal carpeta;
    const fs::path dir = carpeta.ruta();
    pruebasNorv::ServidorCatalogo catalogo(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo",
                                           dir / "certificados");
    catalogo.fijarVersion("2027.1");
    const fs::path ajustes = dir / "norv.json";
    const auto escribir = [&](const nlohmann::json& segundos) {
        auto j = catalogo.ajustes();
        j["servidorComplemento"]["segundosPorPeticion"] = segundos;
        std::ofstream(ajustes) << j;
    };
    escribir("30");
    setenv("NORV_CONFIGURACION", ajustes.c_str(), 1);

    auto* m = arrancarAnfitrion(carpeta);
    {
        pruebas::RespondedorDialogos cajas;
        abrirNorv(*m);
        EXPECT_EQ(pruebas::abierta<norv::paneles::AsistenteIndiceLotes>(), nullptr);
        ASSERT_EQ(cajas.vistos.size(), 1u);
        EXPECT_NE(cajas.vistos[0].mensaje.find("«servidorComplemento.segundosPorPeticion»"),
                  std::string::npos)
            << cajas.vistos[0].mensaje;
        EXPECT_TRUE(catalogo.peticiones().empty());
    }

    escribir(30);
    pruebas::RespondedorDialogos cajas(true);
    abrirNorv(*m);
    EXPECT_NE(pruebas::abierta<norv::paneles::AsistenteIndiceLotes>(), nullptr);
    for (const auto& c : cajas.vistos) ADD_FAILURE() << c.mensaje;
    const auto peticiones = catalogo.peticiones();
    ASSERT_FALSE(peticiones.empty());
    EXPECT_EQ(peticiones[0], "/norv/esLaVersionActual/norv/2026.1");
    EXPECT_EQ(norv::estadoComun::vg().versionActualBD, "2027.1");
    pruebas::cerrarCamino();
    apps::qv4z::fijarRutinaComplemento({});
}
