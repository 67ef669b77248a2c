#include "norv/tablasPermanentes/configuracion.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/qv4z/archivoAtomico/carpetasEnUso.h"
#include "plataforma/qv4z/motivos/motivos.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/comun/entornoPrueba.h"

namespace tp = norv::tablasPermanentes;
namespace fs = std::filesystem;

namespace {

struct HostFalso {
    fs::path directorio, documentos;
    int llamadas = 0;
    tp::FuncionBuscaDirectorios funcion() {
        return [this] {
            ++llamadas;
            qv4z::directorios::BuscaDirectorios b;
            b.Directorio = directorio;
            b.DirectorioDoc = documentos;
            return b;
        };
    }
};

}  // namespace

TEST(TablasPermanentes, CarpetaDePluginsSegunElModoDesarrollador) {
    pruebas::CarpetaTemporal tmp;
    HostFalso host{tmp.ruta() / "inst", tmp.ruta() / "docs"};
    const std::pair<std::optional<bool>, const char*> casos[] = {
        {std::nullopt, "Plugins"}, {false, "Plugins"}, {true, "Plugins_Norv"}};
    for (const auto& [flag, carpeta] : casos) {
        auto t = tp::construirTablas(flag, host.funcion());
        EXPECT_EQ(t.nombreCarpetaPlugins, carpeta);
        EXPECT_EQ(t.modoDesarrollador, flag.value_or(false));
        EXPECT_EQ(t.DirectorioComplemento, host.directorio / carpeta / "norv");
        EXPECT_EQ(t.DirectorioImagenes, host.directorio / carpeta / "norv" / "imagenes");
        EXPECT_EQ(t.DirectorioFuentes, host.directorio / carpeta / "norv" / "pdf");
    }
}

TEST(TablasPermanentes, DocumentosNuevosCreaLasCuatroCarpetasYNadaMas) {
    pruebas::CarpetaTemporal tmp;
    // The documents folder does not exist yet, as on a fresh machine.
    HostFalso host{tmp.ruta() / "inst", tmp.ruta() / "no" / "existe" / "docs"};
    auto t = tp::construirTablas(std::nullopt, host.funcion());
    EXPECT_EQ(host.llamadas, 2);  // installation folder, then documents folder

    const fs::path doc = host.documentos;
    EXPECT_EQ(t.DirectorioDoc, doc);
    EXPECT_EQ(t.rutaBD, doc / "bbdd.dat");
    EXPECT_EQ(t.DirectorioImagenesDoc, doc / "norv" / "imagenes");
    EXPECT_EQ(t.DirectorioImagenesEnDocumentos, doc / "norv");
    EXPECT_EQ(t.DirectorioImagenesLibreriaMateriales,
              host.directorio / "Imagenes" / "Fotos_Materiales");
    for (const char* sub : {"vistas", "productos", "informe"})
        EXPECT_TRUE(fs::is_directory(doc / "norv" / sub)) << sub;
    EXPECT_FALSE(fs::exists(t.DirectorioImagenesDoc));
    EXPECT_FALSE(fs::exists(t.rutaBD));
    EXPECT_FALSE(fs::exists(host.directorio));  // the installation side is only read
}

TEST(TablasPermanentes, RutaExistenteSeRespetaYUnArchivoEnMedioFalla) {
    pruebas::CarpetaTemporal tmp;
    HostFalso host{tmp.ruta() / "inst", tmp.ruta() / "docs"};
    fs::create_directories(host.documentos / "norv");
    std::ofstream(host.documentos / "norv" / "vistas") << "no soy una carpeta";
    auto t = tp::construirTablas(std::nullopt, host.funcion());
    EXPECT_TRUE(fs::is_regular_file(t.DirectorioImagenesVistas));  // left as it was
    EXPECT_TRUE(fs::is_directory(t.DirectorioImagenesInforme));

    HostFalso bloqueado{tmp.ruta() / "inst", tmp.ruta() / "archivo" / "docs"};
    std::ofstream(tmp.ruta() / "archivo") << "x";
    EXPECT_THROW(tp::construirTablas(std::nullopt, bloqueado.funcion()), fs::filesystem_error);
}

TEST(TablasPermanentes, ConstantesYDireccionesPorDefecto) {
    EXPECT_EQ(tp::fabricante, "norv");
    EXPECT_EQ(tp::nombreComplemento, "Norv");
    EXPECT_EQ(tp::gruposLibreriaQiv[1], "Materiales auxiliares NORV");
    EXPECT_EQ(tp::azul, (tp::Color{35, 47, 97}));

    const auto t = tp::configuracionPorDefecto();
    EXPECT_EQ(t.serverImagenes.back(), '/');
    EXPECT_NE(t.server.back(), '/');
    EXPECT_TRUE(t.server.ends_with("/norv"));
    EXPECT_TRUE(t.serverRecogidaDatos.ends_with("/recogidaDeDatos"));
    for (const auto& url : {t.url_Web, t.server, t.serverImagenes, t.serverRecogidaDatos})
        EXPECT_TRUE(url.starts_with("https://")) << url;
}

// The process-wide values: built once from the host's environment at first use.
TEST(TablasPermanentes, PrimerUsoDesdeElEntornoYLuegoNadaMas) {
    pruebas::Entorno e;
    pruebas::CarpetaTemporal tmp;
    e.fijar("QV4Z_DIRECTORIO", (tmp.ruta() / "inst").string());
    e.fijar("QV4Z_DIRECTORIO_DOC", (tmp.ruta() / "docs").string());
    e.fijar("QV4Z_MODO_DESARROLLADOR", std::nullopt);

    const auto& t = tp::tablas();
    EXPECT_EQ(t.DirectorioDoc, tmp.ruta() / "docs");
    EXPECT_EQ(t.nombreCarpetaPlugins, "Plugins");
    EXPECT_TRUE(fs::is_directory(t.DirectorioImagenesProductos));

    fs::remove_all(tmp.ruta() / "docs");
    e.fijar("QV4Z_DIRECTORIO_DOC", (tmp.ruta() / "otros").string());
    EXPECT_EQ(&tp::tablas(), &t);
    EXPECT_EQ(tp::tablas().DirectorioDoc, tmp.ruta() / "docs");
    EXPECT_FALSE(fs::exists(tmp.ruta() / "docs"));  // a later use creates nothing
}

// Two jobs at a first use: the first makes the picture folders, the second finds them and is
// about to fill them when the first fails. The failing one takes away nothing the other holds;
// once that one has ended, it takes away what it made itself and nothing else.
TEST(TablasPermanentes, UnTrabajoQueFallaNoQuitaLasCarpetasQueOtroUsa) {
    pruebas::CarpetaTemporal tmp;
    const fs::path usuario = tmp.ruta() / "usuario";
    fs::create_directories(usuario);
    HostFalso host{tmp.ruta() / "inst", usuario / "QV4Z"};
    const auto t = tp::construirTablas(std::nullopt, host.funcion());
    ASSERT_TRUE(fs::is_directory(t.DirectorioImagenesProductos));

    int listo[2], seguir[2];
    ASSERT_EQ(pipe(listo), 0);
    ASSERT_EQ(pipe(seguir), 0);
    const pid_t otro = fork();
    ASSERT_GE(otro, 0);
    if (otro == 0) {
        // The other job: its own start-up finds the folders there, then it writes a picture.
        const auto suyas = tp::construirTablas(std::nullopt, host.funcion());
        char c = 'x';
        if (write(listo[1], &c, 1) != 1 || read(seguir[0], &c, 1) != 1) _exit(2);
        std::ofstream f(suyas.DirectorioImagenesProductos / "foto.png");
        f << "png";
        _exit(f.good() ? 0 : 1);
    }
    char c;
    ASSERT_EQ(read(listo[0], &c, 1), 1);
    qv4z::archivoAtomico::quitarCarpetasHechasVacias();  // this job fails
    EXPECT_TRUE(fs::is_directory(t.DirectorioImagenesProductos));
    ASSERT_EQ(write(seguir[1], "x", 1), 1);
    int estado = -1;
    ASSERT_EQ(waitpid(otro, &estado, 0), otro);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    EXPECT_TRUE(fs::is_regular_file(t.DirectorioImagenesProductos / "foto.png"));
    for (int fd : {listo[0], listo[1], seguir[0], seguir[1]}) close(fd);

    // Alone now: the empty folders it made go, the one holding the other's picture and those
    // above it stay, and so does the user's folder that was there before.
    qv4z::archivoAtomico::quitarCarpetasHechasVacias();
    EXPECT_FALSE(fs::exists(t.DirectorioImagenesVistas));
    EXPECT_FALSE(fs::exists(t.DirectorioImagenesInforme));
    EXPECT_TRUE(fs::is_regular_file(t.DirectorioImagenesProductos / "foto.png"));
    EXPECT_TRUE(fs::is_directory(usuario));
}

// A damaged installation under a deep folder is said whole: the folder, each picture missing,
// and the way out.
TEST(TablasPermanentes, UnaInstalacionDanadaBajoUnaCarpetaHondaSeDiceEntera) {
    fs::path hondo = "/opt";
    for (int i = 0; i < 6; ++i) hondo /= "una-carpeta-de-cuarenta-caracteres-" + std::to_string(i);
    const std::vector<fs::path> faltan = {hondo / "imagenes" / "informe" / "portada.png",
                                          hondo / "imagenes" / "informe" / "cabecera.png"};
    EXPECT_EQ(std::string(tp::InstalacionDanada(tp::textoImagenesQueFaltan(faltan, hondo)).what()),
              "la instalación del complemento está dañada: faltan 2 imágenes de la carpeta del "
              "complemento " +
                  qv4z::motivos::nombrado(hondo) +
                  ": «imagenes/informe/portada.png» y «imagenes/informe/cabecera.png»; vuelva a "
                  "instalar el complemento");
}
