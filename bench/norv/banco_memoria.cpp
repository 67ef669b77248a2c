// The peak memory of each road that opens a project (`norv ejemplo`, `xml`, `gbxml`, `cae`,
// `fabricante`), as a whole process, against the plug-in's estimate of it, on large projects
// made from the dwelling sample: its envelope copied 1 to 1,000 times with 1 to 25 measure
// groups, and crafted ones of many copies of one of its walls, openings or thermal bridges.
// Each run is a child process; `pico (MiB)` is its peak resident memory, `estimado (MiB)` what
// the road's bound counts (norv gbxml rates no group; norv fabricante rates one more, its set),
// `codigo` its exit code (1: the project refused), and the time is its wall time. Every road
// must stay within 2 GB and under its estimate, and the real building must read. The set at the
// edge: the envelope copied as many times as makes five groups a project one set below the
// bound (a group that held nothing would still be taken, norv fabricante's set is not), norv
// fabricante refused on it; with four, one set further below, the set made (`borde`), and
// every road on the project it saved (`hecho`).
//
//   build/bench/norv/banco_memoria [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "bench/norv/carpetaBanco.h"
#include "bench/norv/copiasEnvolvente.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"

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

namespace iq = norv::interfazQiv;

// Beside the project of `contenido` at `ruta`, in `ruta`.carga, what the plug-in's estimate
// counts of it: the memory of the building, that of each group's rating, its groups, what
// norv fabricante counts with its set on top, and its opaque elements.
void escribirCarga(const fs::path& ruta, const std::string& contenido) {
    qv4z::application::registrarClasesHost();
    const auto carga = iq::cargaProyecto(qv4z::application::leerRegistrosProyectoHost(contenido));
    escribir(fs::path(ruta) += ".carga",
             std::to_string(carga.memoriaEdificio()) + " " +
                 std::to_string(carga.memoriaPorConjunto()) + " " +
                 std::to_string(carga.conjuntos) + " " +
                 std::to_string(iq::conAnadido(carga, {1, 1, carga.elementos}).memoria()) + " " +
                 std::to_string(carga.elementos) + "\n");
}

// The fewest copies of the sample's envelope that make five groups a project one set below the
// bound: one more group that held nothing would be taken, norv fabricante's set is not. Each copy
// adds the same to the counts: they are worked out from one and two copies.
int copiasEnElBorde() {
    qv4z::application::registrarClasesHost();
    const auto carga = [](int copias) {
        return iq::cargaProyecto(qv4z::application::leerRegistrosProyectoHost(
            bancoNorv::conConjuntos(bancoNorv::copiasEnvolvente(kMuestra, copias).contenido, 5)));
    };
    const auto uno = carga(1), dos = carga(2);
    for (int k = 1; k <= 3000; ++k) {
        auto c = uno;
        for (auto campo : {&iq::CargaProyecto::elementos, &iq::CargaProyecto::huecos,
                           &iq::CargaProyecto::valores})
            c.*campo += static_cast<std::uint64_t>(k - 1) * (dos.*campo - uno.*campo);
        auto desnudo = c;
        ++desnudo.conjuntos;
        if (desnudo.memoria() <= iq::kMemoriaMaximaProyecto &&
            !iq::motivoAnadido(c, {1, 1, c.elementos}).empty())
            return k;
    }
    throw std::runtime_error("ningún tamaño deja el conjunto en el borde");
}

// The project written at `ruta`, with its estimate beside it.
void escribirProyecto(const fs::path& ruta, const std::string& tipo, int n, int conjuntos) {
    static const std::map<std::string, std::string> nombres = {
        {"muros", "Fachada Norte"}, {"huecos", "Ventana doble portal"}, {"puentes", "PT cubierta"}};
    const auto c = tipo == "copias"  ? bancoNorv::copiasEnvolvente(kMuestra, n)
                   : tipo == "borde" ? bancoNorv::copiasEnvolvente(kMuestra, copiasEnElBorde())
                                     : bancoNorv::copiasElemento(kMuestra, nombres.at(tipo), n);
    const std::string contenido =
        conjuntos == 1 ? c.contenido : bancoNorv::conConjuntos(c.contenido, conjuntos);
    escribir(ruta, contenido);
    escribirCarga(ruta, contenido);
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

// A project of the kind and size asked, written once per run: "copias" is the envelope copied
// `n` times; "borde" is it copied as many times as puts five groups one set below the bound;
// "hecho" the project norv fabricante saved with its set on "borde" with four; any other kind is
// `n` more copies of that entry of the sample; each with `conjuntos` measure groups, copies of
// the sample's.
const fs::path& proyecto(const std::string& tipo, int n, int conjuntos) {
    static std::map<std::tuple<std::string, int, int>, fs::path> hechos;
    if (auto it = hechos.find({tipo, n, conjuntos}); it != hechos.end()) return it->second;
    if (tipo == "hecho") {
        const fs::path& origen = proyecto("borde", 0, 4);
        const fs::path ruta = carpeta() / "salida-fabricante" / "proyecto-con-conjunto.qiv";
        fs::remove(ruta);
        ejecutar(camino("fabricante", origen));
        if (!fs::exists(ruta)) throw std::runtime_error("norv fabricante no ha hecho su conjunto");
        const fs::path copia = carpeta() / "hecho.qiv";
        fs::copy_file(ruta, copia, fs::copy_options::overwrite_existing);
        aparte([&] {
            std::ifstream f(copia, std::ios::binary);
            escribirCarga(copia, std::string(std::istreambuf_iterator<char>(f), {}));
        });
        return hechos[{tipo, n, conjuntos}] = copia;
    }
    const fs::path ruta =
        carpeta() / (tipo + "-" + std::to_string(n) + "-" + std::to_string(conjuntos) + ".qiv");
    aparte([&] { escribirProyecto(ruta, tipo, n, conjuntos); });
    return hechos[{tipo, n, conjuntos}] = ruta;
}

// What the road's bound counts of the project at `archivo`, in MiB: norv gbxml rates no group,
// norv fabricante one more (its set, with its measure naming every wall).
double estimado(const std::string& via, const fs::path& archivo) {
    std::ifstream f(fs::path(archivo) += ".carga");
    double edificio = 0, porConjunto = 0, conjuntos = 0, fabricante = 0;
    if (!(f >> edificio >> porConjunto >> conjuntos >> fabricante))
        throw std::runtime_error("sin estimación");
    if (via == "gbxml") conjuntos = 0;
    if (via == "fabricante") return fabricante / (1 << 20);
    return (edificio + conjuntos * porConjunto) / (1 << 20);
}

void medir(benchmark::State& st, const std::string& via, const std::string& tipo) {
    // The catalogue `norv catalogo` leaves, for the maker's set, in a documents folder of the
    // run's own.
    ::setenv("QV4Z_DIRECTORIO_DOC", (carpeta() / "documentos").c_str(), 1);
    const int conjuntos = st.range(1);
    const fs::path& archivo = proyecto(tipo, static_cast<int>(st.range(0)), conjuntos);
    Resultado r;
    for (auto _ : st) {
        r = ejecutar(camino(via, archivo));
        st.SetIterationTime(r.segundos);
    }
    st.counters["pico (MiB)"] = r.pico;
    st.counters["estimado (MiB)"] = estimado(via, archivo);
    st.counters["codigo"] = r.codigo;
    st.counters["MB"] = static_cast<double>(fs::file_size(archivo)) / 1e6;
    {
        std::ifstream f(fs::path(archivo) += ".carga");
        double x = 0, elementos = 0;
        f >> x >> x >> x >> x >> elementos;
        st.counters["elementos"] = elementos;
    }
    if (r.pico > 2000.0 * 1e6 / (1 << 20)) st.SkipWithError("más de 2 GB");
    if (r.codigo == 0 && r.pico > st.counters["estimado (MiB)"])
        st.SkipWithError("más de lo estimado");
}

void preparado(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}

// The real building on every road, 1 to 1,000 times, with 1 to 25 measure groups (norv cae
// rates the sample's).
#define CAMINO(via, tipo, ...) \
    BENCHMARK_CAPTURE(medir, via##_##tipo, #via, #tipo)->Apply(preparado) __VA_ARGS__
#define COPIAS(via) CAMINO(via, copias, ->ArgsProduct({{1, 222, 500, 1000}, {1, 3, 5, 25}}))
COPIAS(ejemplo);
COPIAS(fabricante);
COPIAS(xml);
COPIAS(gbxml);
COPIAS(cae);
// Crafted: as many walls, openings or bridges as are taken, and 540,000 walls, refused before
// anything is built; with none to three groups.
#define MUCHOS(via, tipo, ...) CAMINO(via, tipo, ->ArgsProduct({{__VA_ARGS__}, {0, 1, 3}}))
MUCHOS(ejemplo, muros, 20000, 40000, 540000);
MUCHOS(fabricante, muros, 20000, 40000, 540000);
CAMINO(cae, muros, ->Args({540000, 1}));
MUCHOS(ejemplo, huecos, 10000, 20000);
MUCHOS(fabricante, huecos, 10000, 20000);
MUCHOS(ejemplo, puentes, 20000, 40000);
MUCHOS(fabricante, puentes, 20000, 40000);
// The set at the edge: refused with five groups, made with four; every road on what it made.
CAMINO(fabricante, borde, ->Args({0, 5})->Args({0, 4}));
CAMINO(ejemplo, hecho, ->Args({0, 5}));
CAMINO(xml, hecho, ->Args({0, 5}));
CAMINO(gbxml, hecho, ->Args({0, 5}));
CAMINO(cae, hecho, ->Args({0, 5}));

}  // namespace
