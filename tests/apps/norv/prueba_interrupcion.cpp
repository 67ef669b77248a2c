// A job stopped with Ctrl-C (SIGINT) or a TERM while it writes leaves what a failing job leaves:
// an earlier result byte for byte, no temporary file beside it, and no folder the job made.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/apps/norv/ejecutarNorv.h"
#include "tests/comun/proyectosGrandes.h"

namespace {

namespace fs = std::filesystem;
using pruebasNorv::q;

// What lies under `carpeta`: each entry by its path from there, a file with its bytes.
std::map<std::string, std::string> arbol(const fs::path& carpeta) {
    std::map<std::string, std::string> hay;
    for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
        std::string contenido = "<carpeta>";
        if (e.is_regular_file()) {
            std::ifstream f(e.path(), std::ios::binary);
            contenido.assign(std::istreambuf_iterator<char>(f), {});
        }
        hay[fs::relative(e.path(), carpeta).string()] = contenido;
    }
    return hay;
}

// Whether a temporary file of the jobs' atomic writes lies under `carpeta`.
bool hayTemporal(const fs::path& carpeta) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec))
        if (it->path().filename().string().find(".tmp") != std::string::npos) return true;
    return false;
}

// The dwelling's envelope copied 60 times, with the catalogue loaded: a job long enough to be
// stopped as it writes.
class Interrupcion : public pruebasNorv::ConCatalogoLocal {
  protected:
    void SetUp() override {
        ConCatalogoLocal::SetUp();
        if (HasFatalFailure()) return;
        pruebas::edificioCopiado(grande, 60);
    }
    const fs::path grande = dir / "grande.qiv";
    // The stopped job's standard error.
    const fs::path dicho = dir / "errores";
};

std::string leer(const fs::path& archivo) {
    std::ifstream f(archivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Each writing job over an earlier result and into folders it makes, stopped by each signal as
// soon as one of its temporaries is there: it ends by that signal, and `trabajo` is as it was.
TEST_F(Interrupcion, UnTrabajoParadoDejaLoQueDejaUnoQueFalla) {
    const fs::path trabajo = dir / "trabajo";
    fs::create_directories(trabajo / "anterior");
    const auto previo = pruebasNorv::ejecutarNorv("ejemplo --proyecto " + q(grande) + " --salida " +
                                                  q(trabajo / "anterior"));
    ASSERT_EQ(previo.codigo, 0) << previo.salida;
    ASSERT_EQ(pruebasNorv::ejecutarNorv("gbxml " + q(grande) + " " + q(trabajo / "p.gbxml")).codigo,
              0);
    const struct {
        const char* que;
        std::string argumentos;
    } casos[] = {
        {"ejemplo sobre un resultado anterior",
         "ejemplo --proyecto " + q(grande) + " --salida " + q(trabajo / "anterior")},
        {"ejemplo en carpetas nuevas",
         "ejemplo --proyecto " + q(grande) + " --salida " + q(trabajo / "nueva" / "sub")},
        {"gbxml sobre un documento anterior", "gbxml " + q(grande) + " " + q(trabajo / "p.gbxml")},
        {"fabricante en carpetas nuevas", "fabricante --sin-servidor --proyecto " + q(grande) +
                                              " --salida " + q(trabajo / "f" / "sub")},
    };
    for (const auto& c : casos) {
        for (const int senal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(c.que) + ", señal " + std::to_string(senal));
            const auto antes = arbol(trabajo);
            bool parado = false;
            // A job that ends before a temporary is seen is not stopped: tried again.
            for (int intento = 0; intento < 5 && !parado; ++intento) {
                const int nulo = ::open("/dev/null", O_WRONLY);
                const int errores =
                    ::open(dicho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                const pid_t hijo = pruebasNorv::lanzarNorv(c.argumentos, nulo, errores, "exec ");
                ::close(nulo);
                ::close(errores);
                ASSERT_GT(hijo, 0);
                int estado = 0;
                while (::waitpid(hijo, &estado, WNOHANG) == 0) {
                    if (hayTemporal(trabajo)) {
                        ::kill(hijo, senal);
                        ::waitpid(hijo, &estado, 0);
                        break;
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                }
                parado = WIFSIGNALED(estado);
                if (parado) {
                    EXPECT_EQ(WTERMSIG(estado), senal);
                    // Its last line says so, once.
                    const std::string linea = "norv " + c.argumentos.substr(0, c.argumentos.find(' ')) +
                                              ": Se ha interrumpido el trabajo (" +
                                              (senal == SIGINT ? "SIGINT" : "SIGTERM") +
                                              "); no queda nada a medio escribir\n";
                    const std::string errores = leer(dicho);
                    EXPECT_TRUE(errores.ends_with(linea)) << errores;
                    EXPECT_EQ(errores.find(linea), errores.size() - linea.size()) << errores;
                } else {
                    // Ended in time: its result is the new earlier one.
                    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
                    fs::remove_all(trabajo / "nueva");
                    fs::remove_all(trabajo / "f");
                }
            }
            ASSERT_TRUE(parado) << "ninguna ejecución se paró mientras escribía";
            EXPECT_FALSE(hayTemporal(trabajo));
            if (antes == arbol(trabajo)) continue;
            ADD_FAILURE() << "lo que había ha cambiado";
            const auto despues = arbol(trabajo);
            for (const auto& [ruta, contenido] : despues)
                if (!antes.contains(ruta)) ADD_FAILURE() << "queda " << ruta;
        }
    }
}

// A maker's set waiting for another process's catalogue load, stopped: the output folders it made
// go, as they go when the wait ends in a failure, and the line says why it ended.
TEST_F(Interrupcion, UnaEsperaAOtraCargaParadaNoDejaLasCarpetasNuevas) {
    const fs::path documentos = dir / "documentos";
    const int carpeta = ::open(documentos.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(carpeta, 0);
    // The other load: it holds the documents folder as a load does.
    ASSERT_EQ(::flock(carpeta, LOCK_EX | LOCK_NB), 0);
    for (const int senal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(senal);
        const int nulo = ::open("/dev/null", O_WRONLY);
        const int errores = ::open(dicho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const pid_t hijo = pruebasNorv::lanzarNorv(
            "fabricante --proyecto " + q(grande) + " --salida " + q(dir / "nueva" / "sub"), nulo,
            errores, "exec ");
        ::close(nulo);
        ::close(errores);
        ASSERT_GT(hijo, 0);
        for (int i = 0; i < 2000 && leer(dicho).find("se espera a que termine") == std::string::npos;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(fs::is_directory(dir / "nueva" / "sub")) << leer(dicho);
        ::kill(hijo, senal);
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        ASSERT_TRUE(WIFSIGNALED(estado)) << leer(dicho);
        EXPECT_EQ(WTERMSIG(estado), senal);
        EXPECT_FALSE(fs::exists(dir / "nueva")) << leer(dicho);
        const auto lineas = leer(dicho);
        EXPECT_EQ(lineas, "norv fabricante: Aviso: Otro proceso está cargando el catálogo en " +
                              documentos.string() + "; se espera a que termine\n" +
                              "norv fabricante: Se ha interrumpido el trabajo (" +
                              (senal == SIGINT ? "SIGINT" : "SIGTERM") +
                              "); no queda nada a medio escribir\n");
    }
    ::close(carpeta);
}

}  // namespace
