// Reading and writing a large host project file (about 10 MB), and the
// peak memory of reading it.
#include "plataforma/qv4z/pickle.h"

#include "bench/qv4z/proyectoGrande.h"

#include <benchmark/benchmark.h>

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
