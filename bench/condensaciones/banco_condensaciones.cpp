// The interstitial condensation check of a 10-layer wall over 12 months (goal
// under 50 µs), the capitals' climate already loaded.
#include <benchmark/benchmark.h>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/condensaciones.h"

namespace {

using norv::interfazQiv::CerramientoCondInterst;
using qv4z::Valor;

void BM_CondensacionMuroDeDiezCapas(benchmark::State& state) {
    std::vector<Valor> capas;
    for (int i = 0; i < 10; ++i) {
        const double lambda = i == 6 ? 0.035 : 0.5 + 0.1 * i;
        capas.push_back(Valor::lista({"capa", 0.02 + 0.01 * i, lambda, 0, 0, 0, 0, 0, 1.0 + i}));
    }
    norv::interfazQiv::datosClimaticosMensualesCondensaciones();
    for (auto _ : state) {
        CerramientoCondInterst c("Muro", "Fachada", "E1", "higrometria3", "Burgos", "Burgos", 0,
                                 Valor(""), capas);
        c.calculoCumpleCondInterst();
        benchmark::DoNotOptimize(c.cumpleCondInterst);
    }
}
BENCHMARK(BM_CondensacionMuroDeDiezCapas)->Unit(benchmark::kMicrosecond);

}  // namespace
