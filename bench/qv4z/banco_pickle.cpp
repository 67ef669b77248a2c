// Reading and writing a large host project file (about 10 MB), and the
// peak memory of reading it.
#include "plataforma/qv4z/pickle.h"

#include "bench/qv4z/proyectoGrande.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/montonBanco.h"

namespace {

using qv4z::Valor;

const std::string& contenido() {
    static const std::string c = bancoQv4z::proyectoGrande();
    return c;
}

std::vector<Valor> leerTodo(const std::string& c) {
    qv4z::LectorArchivoHost l(c);
    std::vector<Valor> registros;
    while (!l.fin()) registros.push_back(l.leer());
    return registros;
}

void BM_LeerProyecto(benchmark::State& estado) {
    const std::string& c = contenido();
    for (auto _ : estado) {
        auto registros = leerTodo(c);
        benchmark::DoNotOptimize(registros);
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * c.size()));
    estado.counters["MB"] = static_cast<double>(c.size()) / 1e6;
}
BENCHMARK(BM_LeerProyecto)->Unit(benchmark::kMillisecond);

// Reading the host's own form; "MiB pico" is the peak heap while it is read
// and its records kept (the content itself not counted).
void BM_LeerProyectoFormaHost(benchmark::State& estado) {
    static const std::string c = bancoQv4z::formaHost(contenido());
    double mib = 0;
    for (auto _ : estado) {
        const std::size_t base = montonBanco::empezarPico();
        {
            auto registros = leerTodo(c);
            benchmark::DoNotOptimize(registros);
        }
        mib = static_cast<double>(montonBanco::pico.load() - base) / (1 << 20);
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * c.size()));
    estado.counters["MB"] = static_cast<double>(c.size()) / 1e6;
    estado.counters["MiB pico"] = mib;
}
BENCHMARK(BM_LeerProyectoFormaHost)->Unit(benchmark::kMillisecond);

// One record that is one plain map of `entradas` entries, the key of each padded to `largo`
// bytes, as a crafted host file would hold it (CRLF).
std::string mapaPlano(std::size_t entradas, std::size_t largo) {
    std::string s = "(dp0\r\n";
    s.reserve(entradas * (largo + 12));
    for (std::size_t i = 0; i < entradas; ++i) {
        std::string clave = std::to_string(i);
        clave.resize(std::max(largo, clave.size()), 'x');
        s += "S'" + clave + "'\r\nI1\r\ns";
    }
    return s + ".";
}

// A map record read or refused: its time and "MiB pico", the peak heap above the content.
void leerMapa(benchmark::State& estado, const std::string& c) {
    double mib = 0;
    bool leido = false;
    for (auto _ : estado) {
        const std::size_t base = montonBanco::empezarPico();
        try {
            Valor v = qv4z::LectorArchivoHost(c).leer();
            benchmark::DoNotOptimize(v);
            leido = true;
        } catch (const qv4z::ErrorTamanoPickle&) {
            leido = false;
        }
        mib = static_cast<double>(montonBanco::pico.load() - base) / (1 << 20);
    }
    estado.counters["MB"] = static_cast<double>(c.size()) / 1e6;
    estado.counters["MiB pico"] = mib;
    estado.counters["leido"] = leido;
}

// 5 million short keys in some 80 MB: refused by the entries bound as soon as it is passed.
void BM_LeerMapaDeCincoMillonesDeClaves(benchmark::State& estado) {
    static const std::string c = mapaPlano(5'000'000, 1);
    leerMapa(estado, c);
}
BENCHMARK(BM_LeerMapaDeCincoMillonesDeClaves)->Unit(benchmark::kMillisecond);

// As many entries as some 64 MB may set, the keys long enough for it: read.
void BM_LeerMapaEnElLimiteDeEntradas(benchmark::State& estado) {
    static const std::string c = mapaPlano(500'000, 120);
    leerMapa(estado, c);
}
BENCHMARK(BM_LeerMapaEnElLimiteDeEntradas)->Unit(benchmark::kMillisecond);

void BM_EscribirProyecto(benchmark::State& estado) {
    auto registros = leerTodo(contenido());
    for (auto _ : estado) {
        qv4z::EscritorArchivoHost e;
        for (const Valor& r : registros) e.escribir(r);
        std::string salida = e.contenido();
        benchmark::DoNotOptimize(salida);
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * contenido().size()));
}
BENCHMARK(BM_EscribirProyecto)->Unit(benchmark::kMillisecond);

}  // namespace
