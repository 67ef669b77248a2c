// One measure set end to end on the shipped sample: export to the host group,
// host rating, improved project, percentages, net present value and payback.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "plataforma/qv4z/application/application.h"

namespace {

using namespace norv::interfazQiv;

void BM_conjuntoEjemplo(benchmark::State& state) {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
                                 "bloque-viviendas-medina-del-campo.qiv");
    auto c = conjuntosDe(*p).at(0);
    for (auto _ : state) {
        c->calculoCalificacion();
        benchmark::DoNotOptimize(c->convierteEnCasoBase());
        benchmark::DoNotOptimize(c->porcReduccionEnPrimNoRen());
        benchmark::DoNotOptimize(c->porcAhorroDdaBrutaCal());
        benchmark::DoNotOptimize(c->van());
        benchmark::DoNotOptimize(c->payBack());
    }
}
BENCHMARK(BM_conjuntoEjemplo)->Unit(benchmark::kMillisecond);

}  // namespace
