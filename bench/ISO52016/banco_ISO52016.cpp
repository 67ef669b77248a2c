// The demand model: annual arrays of every shipped schedule (goal under 5 ms),
// and the monthly demand of a 200-element project (goal under 1 ms).
#include <benchmark/benchmark.h>

#include "norv/librerias/interfazQiv_v23449/ISO52016/models.h"
#include "plataforma/libreriaQV4Z_relacion/modelsRelacionQV4Z.h"

namespace {

namespace iso = norv::interfazQiv::ISO52016;
namespace rel = libreriaQV4Z::modelsRelacionQV4Z;
namespace f = libreriaQV4Z::funcionesCalculoISO52016;

// The reference data is reached before the loop, so loading it is not timed. Summing the sizes
// into DoNotOptimize keeps the array calls from being dropped.
void BM_ArraysAnualesDeTodosLosCalendarios(benchmark::State& state) {
    const auto& calendarios = iso::datosReferencia().calendarios.all();
    for (auto _ : state) {
        std::size_t n = 0;
        for (const auto& c : calendarios) n += c->getArrayAnual().size();
        benchmark::DoNotOptimize(n);
    }
    // One pass times the whole list, so this count gives the cost per schedule: 4 ms over 20
    // schedules would be 0.2 ms each.
    state.counters["calendarios"] = static_cast<double>(calendarios.size());
}
BENCHMARK(BM_ArraysAnualesDeTodosLosCalendarios)->Unit(benchmark::kMillisecond);

// A dwelling block of 1200 m² with 200 envelope elements in every orientation.
qv4z::datosEdificio::ModeloEdificio bloque() {
    qv4z::datosEdificio::ModeloEdificio m;
    m.residencial = true;
    m.superficie = 1200;
    m.alturaLibre = 2.6;
    m.renovaciones = 0.63;
    m.cargaInterna = 4.81;
    const char* orientaciones[] = {"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO"};
    // Gives 50 windows, 20 roofs, 20 floors and 110 façades. Multiples of 4 are even and the 1 and
    // 3 endings odd, so no index fits two branches. A window has i % 8 equal to 0 or 4, hence
    // Norte or Sur, and façades take the other six orientations.
    for (int i = 0; i < 200; ++i) {
        qv4z::datosEdificio::ElementoEdificio e;
        e.el.orientacion = orientaciones[i % 8];
        if (i % 4 == 0) {
            e.categoria = qv4z::datosEdificio::Categoria::Hueco;
            e.el.tipo = f::kHueco, e.el.area = 3, e.el.U = 2.8, e.el.g = 0.6,
            e.el.fraccionMarco = 0.25;
        } else if (i % 10 == 1) {
            // Overrides the compass point set above: i = 11 would otherwise stay SE.
            e.el.tipo = f::kCubierta, e.el.area = 30, e.el.U = 0.5, e.el.orientacion = "Techo";
        } else if (i % 10 == 3) {
            e.el.tipo = f::kSuelo, e.el.area = 30, e.el.U = 0.6, e.el.alExterior = false;
        } else {
            e.el.tipo = f::kFachada, e.el.area = 12, e.el.U = 0.7;
        }
        m.elementos.push_back(e);
    }
    m.sumaPsiL = 150;
    return m;
}

void BM_DemandaMensualProyecto200Elementos(benchmark::State& state) {
    // Built outside the loop, so only the demand calculation is timed, on the same project each
    // pass.
    const rel::ProyectoDemanda p(bloque(), "Bloque de Viviendas", "D3");
    for (auto _ : state) benchmark::DoNotOptimize(p.calculaDemandasISO52016());
}
BENCHMARK(BM_DemandaMensualProyecto200Elementos)->Unit(benchmark::kMicrosecond);

}  // namespace
