// Floors, party walls and partitions of every kind and mode, 500 of them:
// their U and mass, and the host arrays read in and written out.
#include "apps/generarEjemplo/ejemploResidencial.h"
#include "bench/interfazQiv/elementosOpacosBanco.h"

namespace {

void BM_UyMasa500(benchmark::State& state) {
    bancoElementosOpacos::uYMasa(state, ejemplosHost::suelosMedianeraYParticiones());
}
BENCHMARK(BM_UyMasa500)->Unit(benchmark::kMillisecond);

void BM_ImportarExportar500(benchmark::State& state) {
    bancoElementosOpacos::importarExportar(state, ejemplosHost::suelosMedianeraYParticiones());
}
BENCHMARK(BM_ImportarExportar500)->Unit(benchmark::kMillisecond);

}  // namespace
