// The peak memory of each road that opens a project (`norv ejemplo`, `xml`, `gbxml`, `cae`,
// `fabricante`), as a whole process, on large projects made from the dwelling sample: its
// envelope copied 1,000 times, and crafted ones of many copies of one of its walls, openings,
// thermal bridges or measure groups. Each run is a child process; `pico (MiB)` is its peak
// resident memory, `codigo` its exit code (1: the project refused), and the time is its wall
// time. Every road must stay within 2 GB, and the real building must read.
//
//   build/bench/norv/banco_memoria [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "bench/norv/carpetaBanco.h"
#include "bench/norv/copiasEnvolvente.h"

namespace {

namespace fs = std::filesystem;

const fs::path& carpeta() {
    return bancoNorv::carpetaBanco("banco_memoria");
}

const fs::path kMuestra =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

void escribir(const fs::path& ruta, const std::string& contenido) {
    std::ofstream f(ruta, std::ios::binary);
    f << contenido;
    if (!f.flush()) throw std::runtime_error("no se puede escribir " + ruta.string());
}

void escribirProyecto(const fs::path& ruta, const std::string& tipo, int n) {
    static const std::map<std::string, std::string> nombres = {
        {"muros", "Fachada Norte"},
        {"huecos", "Ventana doble portal"},
        {"puentes", "PT cubierta"},
        {"conjuntos", "Rehabilitación integral"}};
    if (tipo == "copias") {
        escribir(ruta, bancoNorv::copiasEnvolvente(kMuestra, n).contenido);
    } else if (tipo == "conjuntos") {
        const fs::path base = carpeta() / "copias-100-base.qiv";
        if (!fs::exists(base)) escribir(base, bancoNorv::copiasEnvolvente(kMuestra, 100).contenido);
        escribir(ruta, bancoNorv::copiasElemento(base, nombres.at(tipo), n).contenido);
    } else {
        escribir(ruta, bancoNorv::copiasElemento(kMuestra, nombres.at(tipo), n).contenido);
    }
}

// Runs `hacer` in a child process: the memory it takes is not this process's, which every
// child of it starts with.
template <class F>
void aparte(F&& hacer) {
    const pid_t hijo = ::fork();
    if (hijo < 0) throw std::runtime_error("fork");
    if (hijo == 0) {
        try {
            hacer();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int estado = 0;
    if (::waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        throw std::runtime_error("no se ha podido escribir el proyecto");
}

// A project of the kind and size asked, written once per run: "copias" is the envelope copied
// `n` times; any other kind is `n` more copies of that entry of the sample, "conjuntos" of its
// measure group on the envelope copied 100 times.
const fs::path& proyecto(const std::string& tipo, int n) {
    static std::map<std::pair<std::string, int>, fs::path> hechos;
    if (auto it = hechos.find({tipo, n}); it != hechos.end()) return it->second;
    const fs::path ruta = carpeta() / (tipo + "-" + std::to_string(n) + ".qiv");
    aparte([&] { escribirProyecto(ruta, tipo, n); });
    return hechos[{tipo, n}] = ruta;
}
struct Resultado {
    int codigo = -1;
    double pico = 0, segundos = 0;  // MiB, s
};

// One run of `norv` with `argumentos`, its output thrown away.
Resultado ejecutar(const std::vector<std::string>& argumentos) {
    std::vector<char*> argv;
    std::string programa = NORV_PROGRAMA;
    argv.push_back(programa.data());
    std::vector<std::string> copia = argumentos;
    for (auto& a : copia) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t hijo = ::fork();
    if (hijo < 0) throw std::runtime_error("fork");
    if (hijo == 0) {
        if (std::freopen("/dev/null", "w", stdout) && std::freopen("/dev/null", "w", stderr))
            ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int estado = 0;
    rusage uso{};
    if (::wait4(hijo, &estado, 0, &uso) != hijo) throw std::runtime_error("wait4");
    Resultado r;
    r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    r.pico = static_cast<double>(uso.ru_maxrss) / 1024.0;
    return r;
}

// The road's arguments on `archivo`, its outputs in a folder of the run's own.
std::vector<std::string> camino(const std::string& via, const fs::path& archivo) {
    const fs::path salida = carpeta() / ("salida-" + via);
    if (via == "ejemplo" || via == "fabricante") {
        std::vector<std::string> a = {via, "--proyecto", archivo.string(), "--salida",
                                      salida.string()};
        if (via == "fabricante") a.push_back("--sin-servidor");
        return a;
    }
    if (via == "xml" || via == "gbxml")
        return {via, archivo.string(), (salida.string() + "." + via)};
    return {"cae", archivo.string(), "Rehabilitación integral"};
}

void medir(benchmark::State& st, const std::string& via, const std::string& tipo) {
    // The catalogue `norv catalogo` leaves, for the maker's set, in a documents folder of the
    // run's own.
    ::setenv("QV4Z_DIRECTORIO_DOC", (carpeta() / "documentos").c_str(), 1);
    const fs::path& archivo = proyecto(tipo, static_cast<int>(st.range(0)));
    Resultado r;
    for (auto _ : st) {
        r = ejecutar(camino(via, archivo));
        st.SetIterationTime(r.segundos);
    }
    st.counters["pico (MiB)"] = r.pico;
    st.counters["codigo"] = r.codigo;
    st.counters["MB"] = static_cast<double>(fs::file_size(archivo)) / 1e6;
    if (r.pico > 2000.0 * 1e6 / (1 << 20)) st.SkipWithError("más de 2 GB");
}

void preparado(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}

// The real building, on every road: read, rated, written.
#define CAMINOS(tipo, ...)                                                                    \
    BENCHMARK_CAPTURE(medir, ejemplo_##tipo, "ejemplo", #tipo)->Apply(preparado) __VA_ARGS__; \
    BENCHMARK_CAPTURE(medir, fabricante_##tipo, "fabricante", #tipo)->Apply(preparado) __VA_ARGS__
CAMINOS(copias, ->Arg(1000));
BENCHMARK_CAPTURE(medir, xml_copias, "xml", "copias")->Apply(preparado)->Arg(1000);
BENCHMARK_CAPTURE(medir, gbxml_copias, "gbxml", "copias")->Apply(preparado)->Arg(1000);
BENCHMARK_CAPTURE(medir, cae_copias, "cae", "copias")->Apply(preparado)->Arg(1000);
// Crafted: as many walls as are taken, and 540,000, refused before anything is built.
CAMINOS(muros, ->Arg(20000)->Arg(40000)->Arg(540000));
BENCHMARK_CAPTURE(medir, cae_muros, "cae", "muros")->Apply(preparado)->Arg(540000);
CAMINOS(huecos, ->Arg(10000)->Arg(20000));
CAMINOS(puentes, ->Arg(20000)->Arg(40000));
CAMINOS(conjuntos, ->Arg(5)->Arg(10));

}  // namespace
