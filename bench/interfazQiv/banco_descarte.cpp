// Memory over many ratings of one measure set: each rating rebuilds the set's
// improved project and lets the previous one go. Counters per run of N ratings,
// measured from the first rating on: records the registries gained, improved
// projects still alive, and heap bytes still in use.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "plataforma/qv4z/application/application.h"

namespace {

using namespace norv::interfazQiv;

std::size_t registrosVivosBanco() {
    std::size_t n = 0;
    for (modelo::Clase* c : modelo::Clase::todas())
        if (c->esRegistro()) n += c->numeroRegistrosPropios();
    return n;
}

double montonEnUso() {
    return static_cast<double>(mallinfo2().uordblks);
}

void BM_calificacionesDeUnConjunto(benchmark::State& state) {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Proyecto::resetTodosObjetos();
        auto p = Proyecto::crear();
        importarDeArchivoQiv(*p, std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
                                     "bloque-viviendas-medina-del-campo.qiv");
        auto c = conjuntosDe(*p).at(0);
        std::vector<std::weak_ptr<Proyecto>> mejorados{c->convierteEnCasoBase()};
        const std::size_t registros = registrosVivosBanco();
        const std::size_t depositos = DepositoAcumulacion::objects.count();
        const double monton = montonEnUso();
        state.ResumeTiming();
        for (int i = 1; i < n; ++i) mejorados.push_back(c->convierteEnCasoBase());
        state.PauseTiming();
        state.counters["registrosGanados"] =
            static_cast<double>(registrosVivosBanco()) - static_cast<double>(registros);
        state.counters["depositos"] = static_cast<double>(DepositoAcumulacion::objects.count());
        state.counters["depositosAlPrincipio"] = static_cast<double>(depositos);
        std::size_t vivos = 0;
        for (const auto& m : mejorados) vivos += m.expired() ? 0 : 1;
        state.counters["mejoradosVivos"] = static_cast<double>(vivos);
        state.counters["montonGanadoMB"] = (montonEnUso() - monton) / (1024.0 * 1024.0);
        descartarProyecto(*p);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_calificacionesDeUnConjunto)
    ->Arg(40)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
