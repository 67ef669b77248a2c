// Memory over many runs of the jobs that make records on the side and must let
// them go: ratings of one measure set (each rebuilds the set's improved
// project), the change tests of its services measure (each compares copies of
// the base installations) and sets deleted and made again. Counters per run of
// N jobs, measured from the first job on: records the registries gained, and
// heap bytes still in use.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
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

std::shared_ptr<Proyecto> muestraBanco() {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    Proyecto::resetTodosObjetos();
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
                                 "bloque-viviendas-medina-del-campo.qiv");
    return p;
}

// What the registries and the heap gained since `antes` was taken.
struct ReferenciaBanco {
    std::size_t registros = registrosVivosBanco();
    std::size_t depositos = DepositoAcumulacion::objects.count();
    double monton = montonEnUso();

    void contar(benchmark::State& state) const {
        state.counters["registrosGanados"] =
            static_cast<double>(registrosVivosBanco()) - static_cast<double>(registros);
        state.counters["depositosGanados"] =
            static_cast<double>(DepositoAcumulacion::objects.count()) -
            static_cast<double>(depositos);
        state.counters["montonGanadoMB"] = (montonEnUso() - monton) / (1024.0 * 1024.0);
    }
};

// The questions the savings-certificate sheet choice asks of a services measure.
bool preguntasFichaBanco(MedidaMejoraInstalaciones& m) {
    return m.hay_cambios_instalacionesTermicas_o_iluminacion() && m.hay_cambio_caldera_por_BdC() &&
           m.hay_cambios_instalaciones_SolarTermicaACS() &&
           m.hay_cambios_instalaciones_iluminacion();
}

void BM_calificacionesDeUnConjunto(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto p = muestraBanco();
        auto c = conjuntosDe(*p).at(0);
        std::vector<std::weak_ptr<Proyecto>> mejorados{c->convierteEnCasoBase()};
        const ReferenciaBanco antes;
        state.ResumeTiming();
        for (int i = 1; i < n; ++i) mejorados.push_back(c->convierteEnCasoBase());
        state.PauseTiming();
        antes.contar(state);
        std::size_t vivos = 0;
        for (const auto& m : mejorados) vivos += m.expired() ? 0 : 1;
        state.counters["mejoradosVivos"] = static_cast<double>(vivos);
        descartarProyecto(*p);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_calificacionesDeUnConjunto)
    ->Arg(40)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_pruebasDeCambiosDeUnaMedida(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto p = muestraBanco();
        std::shared_ptr<MedidaMejoraInstalaciones> medida;
        for (const auto& m : conjuntosDe(*p).at(0)->medidas())
            if (auto i = std::dynamic_pointer_cast<MedidaMejoraInstalaciones>(m)) medida = i;
        if (!medida) {
            state.SkipWithError("la muestra no tiene medida de instalaciones");
            return;
        }
        benchmark::DoNotOptimize(preguntasFichaBanco(*medida));
        const ReferenciaBanco antes;
        state.ResumeTiming();
        for (int i = 1; i < n; ++i) benchmark::DoNotOptimize(preguntasFichaBanco(*medida));
        state.PauseTiming();
        antes.contar(state);
        descartarProyecto(*p);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_pruebasDeCambiosDeUnaMedida)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

// A set read from its host group, rated, asked the sheet choice's questions
// and deleted, again and again.
void cicloConjuntoBanco(Proyecto& p, const std::string& nombre) {
    importarDeQivConjuntosMM(p);
    auto c = conjuntosDe(p).at(0);
    c->convierteEnCasoBase();
    for (const auto& m : c->medidas())
        if (auto i = std::dynamic_pointer_cast<MedidaMejoraInstalaciones>(m))
            benchmark::DoNotOptimize(preguntasFichaBanco(*i));
    borrarConjunto(p, nombre);
}

void BM_conjuntosHechosYBorrados(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto p = muestraBanco();
        const std::string nombre = conjuntosDe(*p).at(0)->getText("nombre");
        for (const auto& c : conjuntosDe(*p)) borrarConjunto(*p, c->getText("nombre"));
        cicloConjuntoBanco(*p, nombre);
        const ReferenciaBanco antes;
        state.ResumeTiming();
        for (int i = 1; i < n; ++i) cicloConjuntoBanco(*p, nombre);
        state.PauseTiming();
        antes.contar(state);
        descartarProyecto(*p);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_conjuntosHechosYBorrados)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
