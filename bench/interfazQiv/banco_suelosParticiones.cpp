// Floors, party walls and partitions of every kind and mode, 500 of them:
// their U and mass, and the host arrays read in and written out.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "apps/generarEjemplo/ejemploResidencial.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

constexpr std::size_t kElementos = 500;

struct Elementos {
    std::shared_ptr<Proyecto> proyecto;
    std::vector<std::shared_ptr<Cerramiento>> registros;
    std::vector<Valor> arrays;
};

Elementos elementos() {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    Elementos e;
    e.proyecto = Proyecto::crear();
    e.proyecto->relacionado<DatosGenerales>("datosGenerales")->set("normativaVigente", "Anterior");
    e.proyecto->set("HE1", "D2");
    e.proyecto->set("NBE", "Y");
    const Valor tipos = ejemplosHost::suelosMedianeraYParticiones();
    for (std::size_t i = 0; i < kElementos; ++i) {
        const Valor& a = tipos[static_cast<int>(i % tipos.size())];
        auto r = tablaTiposCerramiento().buscar(a)->crear();
        r->set("proyecto", e.proyecto);
        r->importarDeQiv(a);
        e.registros.push_back(r);
        e.arrays.push_back(a);
    }
    return e;
}

void BM_UyMasa500(benchmark::State& state) {
    const Elementos e = elementos();
    for (auto _ : state)
        for (const auto& r : e.registros) {
            benchmark::DoNotOptimize(r->U());
            benchmark::DoNotOptimize(r->masaM2());
        }
}
BENCHMARK(BM_UyMasa500)->Unit(benchmark::kMillisecond);

void BM_ImportarExportar500(benchmark::State& state) {
    const Elementos e = elementos();
    for (auto _ : state)
        for (std::size_t i = 0; i < kElementos; ++i) {
            e.registros[i]->importarDeQiv(e.arrays[i]);
            benchmark::DoNotOptimize(e.registros[i]->exportarAAplicacionQiv());
        }
}
BENCHMARK(BM_ImportarExportar500)->Unit(benchmark::kMillisecond);

}  // namespace
