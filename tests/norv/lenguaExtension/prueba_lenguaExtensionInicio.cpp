// The process's catalogue at first use: host language and folders from the environment, the
// settings module's folders, and _C through the compiled catalogues.
#include <gtest/gtest.h>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "tests/comun/entornoPrueba.h"

namespace fs = std::filesystem;
using norv::lenguaExtension::_C;

TEST(LenguaExtensionInicio, PrimerUsoCargaElCatalogoDelIdiomaDelAnfitrion) {
    pruebas::Entorno e;
    pruebas::CarpetaTemporal tmp;
    const fs::path inst = tmp.ruta() / "inst";
    for (auto [idioma, mo] : {std::pair{"es", NORV_MO_ES}, std::pair{"en", NORV_MO_EN}}) {
        fs::path dir = inst / "Plugins" / "norv" / "Locale" / idioma / "LC_MESSAGES";
        fs::create_directories(dir);
        fs::copy_file(mo, dir / "Plugins.norv.mo");
    }
    e.fijar("QV4Z_DIRECTORIO", inst.string());
    e.fijar("QV4Z_DIRECTORIO_DOC", (tmp.ruta() / "Documentos nuevos").string());
    e.fijar("QV4Z_MODO_DESARROLLADOR", std::nullopt);
    e.fijar("QV4Z_IDIOMA", "en_US");
    e.fijar("NORV_CONFIGURACION", std::string(NORV_RAIZ_FUENTE) + "/datos/configuracion/norv.json");

    EXPECT_EQ(_C("Siguiente"), "Next");
    EXPECT_EQ(_C("Aviso"), "Aviso");
    const auto& l = norv::lenguaExtension::lengua();
    EXPECT_EQ(l.idioma, "en_US");
    EXPECT_EQ(l.archivo, inst / "Plugins/norv/Locale/en/LC_MESSAGES/Plugins.norv.mo");
    // Loading the catalogue set the settings up first: the documents side now exists.
    EXPECT_TRUE(fs::is_directory(tmp.ruta() / "Documentos nuevos" / "norv" / "informe"));
    EXPECT_EQ(norv::tablasPermanentes::tablas().Directorio, inst);
}

// The build stages the Spanish catalogue where a development host looks for it.
TEST(LenguaExtensionInicio, ElCatalogoEspanolEstaEnLaCarpetaPreparada) {
    for (const char* plugins : {"Plugins", "Plugins_Norv"}) {
        auto l = norv::lenguaExtension::cargarLengua("es", NORV_DIR_INSTALACION_QV4Z, plugins);
        EXPECT_GT(l.t.size(), 0u) << plugins;
        EXPECT_EQ(l.t.traducir("Siguiente"), "Siguiente");
    }
}
