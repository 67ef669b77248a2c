// Insulating every element of a project of 500 opaque elements of mixed kinds
// and modes (one of each kind and mode in turn), on a fresh set each run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/extrasForradoEnvolvente.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/extrasForradoEnvolvente/elementosForrado.h"

namespace {

using namespace norv::interfazQiv;

constexpr std::size_t kElementos = 500;

// Insulates 500 elements made afresh (outside the timing) from the kinds that
// `elegir` keeps, in turn.
template <class Elegir>
void aislar500(benchmark::State& state, Elegir elegir) {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    const auto p = pruebas::forrado::proyectoForrado("CTE 2006");
    std::vector<pruebas::forrado::CasoElemento> tipos;
    for (const auto& t : pruebas::forrado::unElementoDeCadaTipo())
        if (elegir(t)) tipos.push_back(t);
    std::vector<std::shared_ptr<Cerramiento>> elementos;
    elementos.reserve(kElementos);
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& r : std::as_const(*p).relacionados("cerramientos")) r->delete_();
        elementos.clear();
        for (std::size_t i = 0; i < kElementos; ++i)
            elementos.push_back(tipos[i % tipos.size()].crear(p));
        state.ResumeTiming();
        for (const auto& c : elementos)
            benchmark::DoNotOptimize(c->anadirAislamientoACerramiento(0.06, 0.035));
    }
}

// Every kind and mode. Goal: under 5 ms for the 500.
void BM_Aislar500(benchmark::State& state) {
    aislar500(state, [](const auto&) { return true; });
}
BENCHMARK(BM_Aislar500)->Unit(benchmark::kMillisecond);

// The kinds that keep their record (known elements, estimated ones against
// the ground): the rules' own cost, without the conversions' new records.
void BM_Aislar500SinConversion(benchmark::State& state) {
    aislar500(state, [](const auto& t) { return t.mismo; });
}
BENCHMARK(BM_Aislar500SinConversion)->Unit(benchmark::kMillisecond);

}  // namespace
