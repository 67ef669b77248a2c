// Facades and roofs of every kind and mode (the sample's known walls and flat
// roof among them), 500 of them: their U and mass, and the host arrays read in
// and written out.
#include "apps/generarEjemplo/ejemploResidencial.h"
#include "bench/interfazQiv/elementosOpacosBanco.h"

namespace {

qv4z::Valor tipos() {
    qv4z::Valor t = ejemplosHost::fachadasYCubiertas();
    const qv4z::Valor todos = ejemplosHost::bloqueViviendasMedinaDelCampo()
                                  .datosEnvolvente[qv4z::application::datosEnvolvente::elementos];
    // The sample's four known walls and known flat roof come first.
    for (int i = 0; i < 5; ++i) t.push(todos[i]);
    return t;
}

void BM_FachadasCubiertasUyMasa500(benchmark::State& state) {
    bancoElementosOpacos::uYMasa(state, tipos());
}
BENCHMARK(BM_FachadasCubiertasUyMasa500)->Unit(benchmark::kMillisecond);

void BM_FachadasCubiertasImportarExportar500(benchmark::State& state) {
    bancoElementosOpacos::importarExportar(state, tipos());
}
BENCHMARK(BM_FachadasCubiertasImportarExportar500)->Unit(benchmark::kMillisecond);

}  // namespace
