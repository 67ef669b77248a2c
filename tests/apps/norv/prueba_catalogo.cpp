// norv catalogo: the shipped snapshot when the server cannot be used, a download from the
// local HTTPS server otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/apps/norv/ejecutarNorv.h"
#include "tests/comun/servidorCatalogo.h"

namespace {

namespace fs = std::filesystem;

class CatalogoNorv : public pruebasNorv::ConCarpetaTemporal {
  protected:
    pruebasNorv::Resultado ejecutar(const std::string& argumentos) {
        return pruebasNorv::ejecutarNorv("catalogo " + argumentos);
    }
    void SetUp() override {
        setenv("QV4Z_DIRECTORIO_DOC", (dir / "documentos").c_str(), 1);
        // No settings file of the machine: the placeholder server of the defaults.
        setenv("NORV_CONFIGURACION",
               (fs::path(NORV_RAIZ_FUENTE) / "datos/configuracion/norv.json").c_str(), 1);
    }
};

TEST_F(CatalogoNorv, SinServidorCargaLaInstantaneaYDaLasCuentas) {
    auto r = ejecutar("--servidor https://127.0.0.1:1/norv");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    for (const char* texto :
         {"https://127.0.0.1:1/norv", "Catálogo: versión 2026.1, cargado del catálogo incluido",
          "librería: 3 grupos, 14 materiales, 11 capas, 3 cerramientos",
          "fabricante: 8 tipos de solución, 9 productos"})
        EXPECT_NE(r.salida.find(texto), std::string::npos) << texto << "\n" << r.salida;
    EXPECT_TRUE(fs::exists(dir / "documentos" / "bbdd.dat"));
    // The next start finds it local.
    r = ejecutar("--servidor https://127.0.0.1:1/norv");
    EXPECT_NE(r.salida.find("versión 2026.1, catálogo local"), std::string::npos) << r.salida;
}

TEST_F(CatalogoNorv, DescargaDelServidorDePruebas) {
    pruebasNorv::ServidorCatalogo s(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo",
                                    dir / "certificados");
    s.fijarVersion("2027.1");
    auto r = ejecutar("--servidor " + s.server() + " --servidor-imagenes " + s.serverImagenes() +
                      " --ca '" + s.certificados().ca.string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    for (const char* texto : {"Descargando base de datos del servidor...", "  5 %", "  100 %",
                              "descargado del servidor", "9 productos"})
        EXPECT_NE(r.salida.find(texto), std::string::npos) << texto << "\n" << r.salida;
    EXPECT_TRUE(fs::exists(dir / "documentos" / "norv" / "productos" / "mini_lm35.png"));
}

// The catalogue's product in a maker's set on the sample: rated, saved in the project and found
// again, with the same figures, by the next start-up.
TEST_F(CatalogoNorv, ConjuntoDelFabricanteGuardadoYRecuperado) {
    const auto r =
        pruebasNorv::ejecutarNorv("fabricante --salida '" + (dir / "fab").string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    const auto antes =
        r.salida.find("Conjunto del fabricante «Fachadas con producto del catálogo»");
    const auto despues = r.salida.find(
        "Al abrir de nuevo el proyecto, conjunto «Fachadas con "
        "producto del catálogo» recuperado:");
    ASSERT_NE(antes, std::string::npos) << r.salida;
    ASSERT_NE(despues, std::string::npos) << r.salida;
    // The measure's line and the rating, printed after building and after restoring.
    auto linea = [&](std::size_t desde, const char* que) {
        const auto i = r.salida.find(que, desde);
        return i == std::string::npos ? std::string()
                                      : r.salida.substr(i, r.salida.find('\n', i) - i);
    };
    for (const char* que : {"  medida «", "  calificación: emisiones "}) {
        const auto primera = linea(antes, que);
        EXPECT_FALSE(primera.empty()) << que << "\n" << r.salida;
        EXPECT_EQ(linea(despues, que), primera) << r.salida;
    }
    EXPECT_TRUE(fs::is_directory(dir / "fab" / "proyecto-con-conjunto_conjuntos"));
}

}  // namespace
