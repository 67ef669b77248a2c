// A job stopped with Ctrl-C (SIGINT) or a TERM while it writes leaves what a failing job leaves:
// an earlier result byte for byte, no temporary file beside it, and no folder the job made.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
                    const std::string linea = "norv " +
                                              c.argumentos.substr(0, c.argumentos.find(' ')) +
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
        for (int i = 0;
             i < 2000 && leer(dicho).find("se espera a que termine") == std::string::npos; ++i)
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

// How a job that a signal may have stopped ended: by the signal or by its exit code, and what it
// printed.
struct Final {
    bool senalado = false;
    int codigo = -1;  // the signal's number when senalado
    std::string estandar, errores;
};

// `argumentos` started (after `antes`, shell words), `senal` sent to it once `espera` has passed
// or, with `alVer`, as soon as its standard output holds that; then read to its end.
Final pararEn(const std::string& argumentos, const std::string& antes, int senal,
              std::chrono::microseconds espera, const std::string& alVer, const fs::path& dicho) {
    Final f;
    int salida[2];
    if (::pipe2(salida, O_CLOEXEC) != 0) return f;
    const int errores = ::open(dicho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t hijo = pruebasNorv::lanzarNorv(argumentos, salida[1], errores, antes + "exec ");
    ::close(salida[1]);
    ::close(errores);
    bool enviada = false;
    for (;;) {
        const auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(
            inicio + espera - std::chrono::steady_clock::now());
        pollfd p{salida[0], POLLIN, 0};
        const int listo =
            ::poll(&p, 1, enviada || !alVer.empty() ? -1 : std::max<int>(0, falta.count()));
        if (listo > 0) {
            char buf[4096];
            const ssize_t n = ::read(salida[0], buf, sizeof buf);
            if (n <= 0) break;
            f.estandar.append(buf, static_cast<std::size_t>(n));
        }
        const bool ahora = alVer.empty() ? std::chrono::steady_clock::now() >= inicio + espera
                                         : f.estandar.find(alVer) != std::string::npos;
        if (!enviada && ahora) {
            ::kill(hijo, senal);
            enviada = true;
        }
    }
    ::close(salida[0]);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    f.senalado = WIFSIGNALED(estado);
    f.codigo = f.senalado ? WTERMSIG(estado) : WEXITSTATUS(estado);
    f.errores = leer(dicho);
    return f;
}

const char* nombreSenal(int senal) {
    return senal == SIGINT ? "SIGINT" : senal == SIGTERM ? "SIGTERM" : "SIGHUP";
}

// Each job, stopped by INT, TERM or HUP at moments spread over the whole of its run, and again and
// again just as it ends: it ends by that signal, saying so last (or silently, stopped before its
// first instruction), with nothing made left behind; or as the job ends unstopped, with the same
// output and no word of a stop. Never a crash, never another code.
class InterrupcionEnCualquierMomento : public pruebasNorv::ConCatalogoLocal {};

TEST_F(InterrupcionEnCualquierMomento, TerminaComoUnTrabajoQueFallaOComoElTrabajoHecho) {
    const std::string oficinas =
        q(fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "oficinas-madrid.qiv");
    const fs::path nueva = dir / "nueva";
    const fs::path dicho = dir / "errores";
    const struct {
        const char* sub;
        std::string argumentos;
        bool documentosPropios;  // a first load, into a documents folder of the round's own
        bool todoONada;          // what it writes is in place whole or not at all
    } trabajos[] = {
        {"ejemplo", "ejemplo --proyecto " + oficinas + " --salida " + q(nueva / "sub"), false,
         false},
        {"catalogo", "catalogo --servidor https://127.0.0.1:1/norv", true, true},
        {"fabricante",
         "fabricante --sin-servidor --proyecto " + oficinas + " --salida " + q(nueva / "sub"),
         false, true},
    };
    const int senales[] = {SIGTERM, SIGINT, SIGHUP};
    constexpr int kRepartidas = 30, kAlFinal = 30;
    int ronda = 0;
    for (const auto& t : trabajos) {
        SCOPED_TRACE(t.sub);
        const auto antes = [&] {
            return t.documentosPropios
                       ? "QV4Z_DIRECTORIO_DOC=" + q(dir / ("r" + std::to_string(ronda)) / "doc") +
                             " "
                       : std::string();
        };
        const auto inicio = std::chrono::steady_clock::now();
        const Final entero = pararEn(t.argumentos, antes(), 0, {}, "\x01", dicho);
        const auto dura = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - inicio);
        ASSERT_FALSE(entero.senalado);
        ASSERT_EQ(entero.codigo, 0) << entero.errores;
        // What a whole run leaves, by name: a stop leaves it all, or nothing.
        const auto hecho = [&] {
            return t.documentosPropios ? dir / ("r" + std::to_string(ronda)) : nueva;
        };
        const auto nombres = [](const fs::path& carpeta) {
            std::vector<std::string> n;
            for (const auto& [ruta, contenido] : arbol(carpeta)) n.push_back(ruta);
            return n;
        };
        const auto enteros = nombres(hecho());
        // Its output, the round's own folder named as the whole run's.
        const std::string carpetaEntera = hecho().string();
        const auto comoEntera = [&](std::string t) {
            for (auto i = t.find(hecho().string()); i != std::string::npos;
                 i = t.find(hecho().string(), i + carpetaEntera.size()))
                t.replace(i, hecho().string().size(), carpetaEntera);
            return t;
        };
        const std::string ultima =
            entero.estandar.substr(entero.estandar.rfind('\n', entero.estandar.size() - 2) + 1);
        for (int i = 0; i < kRepartidas + kAlFinal; ++i) {
            ++ronda;
            fs::remove_all(nueva);
            const int senal = senales[i % 3];
            const auto espera = dura * 13 / 10 * std::min(i, kRepartidas) / kRepartidas;
            SCOPED_TRACE("ronda " + std::to_string(i) + ", " + nombreSenal(senal) +
                         (i < kRepartidas ? " a los " + std::to_string(espera.count()) + " µs"
                                          : std::string(" al final")));
            const Final f =
                pararEn(t.argumentos, antes(), senal, espera, i < kRepartidas ? "" : ultima, dicho);
            EXPECT_FALSE(hayTemporal(dir));
            if (!f.senalado) {
                ASSERT_EQ(f.codigo, 0) << f.errores;
                EXPECT_EQ(comoEntera(f.estandar), entero.estandar);
                EXPECT_EQ(f.errores.find("interrumpido"), std::string::npos) << f.errores;
                continue;
            }
            ASSERT_EQ(f.codigo, senal) << f.errores;
            if (!f.errores.empty()) {
                EXPECT_TRUE(f.errores.ends_with(
                    "norv " + std::string(t.sub) + ": Se ha interrumpido el trabajo (" +
                    nombreSenal(senal) + "); no queda nada a medio escribir\n"))
                    << f.errores;
            }
            // What it made goes (the output folders, or the round's documents folder), but for
            // what it had put in place whole: all of it, or for ejemplo each document it had
            // written, in a folder that is not left empty.
            if (!fs::exists(hecho())) continue;
            const auto quedan = nombres(hecho());
            if (t.todoONada) {
                EXPECT_EQ(quedan, enteros);
            } else {
                EXPECT_TRUE(
                    std::includes(enteros.begin(), enteros.end(), quedan.begin(), quedan.end()));
                EXPECT_FALSE(fs::is_empty(hecho()));
                for (const auto& e : fs::recursive_directory_iterator(hecho()))
                    EXPECT_FALSE(e.is_directory() && fs::is_empty(e.path())) << e.path();
            }
        }
    }
}

}  // namespace
