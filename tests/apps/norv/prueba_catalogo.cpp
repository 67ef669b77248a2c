// norv catalogo: the shipped snapshot when the server cannot be used, a download from the
// local HTTPS server otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/wait.h>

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
    for (const char* texto : {"Catálogo: versión 2026.1, cargado del catálogo incluido",
                              "librería: 3 grupos, 14 materiales, 11 capas, 3 cerramientos",
                              "fabricante: 8 tipos de solución, 9 productos"})
        EXPECT_NE(r.estandar.find(texto), std::string::npos) << texto << "\n" << r.salida;
    // The server's warning once, on the standard error: the reason in Spanish, the network
    // library's words after it.
    EXPECT_EQ(r.errores.rfind("norv catalogo: Aviso: No se pudo usar el servidor del catálogo "
                              "https://127.0.0.1:1/norv: el servidor no acepta la conexión; se usa "
                              "el catálogo incluido en el complemento (detalle: "
                              "https://127.0.0.1:1/norv/",
                              0),
              0u)
        << r.errores;
    EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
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
    // Without the server: the shipped catalogue, and nothing to warn about.
    const auto r = pruebasNorv::ejecutarNorv("fabricante --sin-servidor --salida '" +
                                             (dir / "fab").string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    EXPECT_EQ(r.errores, "");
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

// A catalogue whose report pictures are missing (a run killed between its database and its
// pictures by an earlier version) or damaged (emptied, random bytes, a JPEG cut short): the
// report is refused naming the picture and says to run norv catalogo, and that puts them back.
TEST_F(CatalogoNorv, ElCatalogoSinSusImagenesSeCompleta) {
    ASSERT_EQ(ejecutar("--servidor https://127.0.0.1:1/norv").codigo, 0);
    const fs::path carpeta = dir / "documentos" / "norv" / "informe";
    const fs::path imagen = carpeta / "tipo_sate.png";
    const std::string informe =
        "informe '" +
        (fs::path(NORV_RAIZ_FUENTE) / "tests" / "fixtures" / "pdf" / "informe-muestra.json")
            .string() +
        "' --salida '" + (dir / "i.pdf").string() + "'";
    const std::pair<const char*, std::function<void()>> danos[] = {
        {"sin la carpeta", [&] { fs::remove_all(carpeta); }},
        {"vacía", [&] { std::ofstream(imagen, std::ios::binary | std::ios::trunc); }},
        {"bytes al azar",
         [&] {
             std::string azar(300, '\0');
             for (std::size_t i = 0; i < azar.size(); ++i) azar[i] = static_cast<char>(i * 97 + 13);
             std::ofstream(imagen, std::ios::binary | std::ios::trunc) << azar;
         }},
        {"JPEG dañado",
         [&] {
             fs::copy_file(fs::path(NORV_RAIZ_FUENTE) /
                               "fuzz/norv/pdf/corpus/fuzz_imagen/jpeg-danado-de-145-bytes",
                           imagen, fs::copy_options::overwrite_existing);
         }},
    };
    for (const auto& [nombre, danar] : danos) {
        SCOPED_TRACE(nombre);
        danar();
        auto r = pruebasNorv::ejecutarNorv(informe);
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_NE(r.errores.find("tipo_sate.png"), std::string::npos) << r.errores;
        EXPECT_NE(r.errores.find("cargue antes el catálogo con «norv catalogo»"), std::string::npos)
            << r.errores;
        r = ejecutar("--servidor https://127.0.0.1:1/norv");
        ASSERT_EQ(r.codigo, 0) << r.salida;
        EXPECT_NE(r.estandar.find("catálogo local\n"), std::string::npos) << r.salida;
        EXPECT_NE(r.estandar.find("  imágenes que faltaban o estaban dañadas, repuestas desde el "
                                  "catálogo incluido: "),
                  std::string::npos)
            << r.salida;
        r = pruebasNorv::ejecutarNorv(informe);
        EXPECT_EQ(r.codigo, 0) << r.salida;
    }
}

// Two loads at once on a new documents folder: both end well, one loads the snapshot and the
// other, having waited for it, finds the catalogue in place.
TEST_F(CatalogoNorv, DosCargasALaVez) {
    const std::string orden =
        std::string(NORV_EJECUTABLE) + " catalogo --servidor https://127.0.0.1:1/norv 2>&1";
    FILE* a = popen(orden.c_str(), "r");
    FILE* b = popen(orden.c_str(), "r");
    ASSERT_TRUE(a && b);
    std::string salidas;
    int codigos = 0;
    for (FILE* f : {a, b}) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) salidas.append(buf, n);
        const int estado = pclose(f);
        codigos += WIFEXITED(estado) ? WEXITSTATUS(estado) : 100;
    }
    EXPECT_EQ(codigos, 0) << salidas;
    const auto veces = [&](const std::string& texto) {
        std::size_t n = 0;
        for (auto i = salidas.find(texto); i != std::string::npos; i = salidas.find(texto, i + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(veces("Catálogo: versión 2026.1, cargado del catálogo incluido"), 1u) << salidas;
    EXPECT_EQ(veces("Catálogo: versión 2026.1, catálogo local"), 1u) << salidas;
    EXPECT_EQ(salidas.find("No se puede"), std::string::npos) << salidas;
}

}  // namespace
