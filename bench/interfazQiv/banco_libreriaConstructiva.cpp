// The wall compositions of a 500-element project: imported from the host
// snapshot into construction systems, and exported back into an empty one.
#include <benchmark/benchmark.h>

#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/LibreriasQV4Z/menuCerramientos.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace mc = qv4z::LibreriasQV4Z::menuCerramientos;

// n compositions of three layers each, over a pool of 40 materials in 4 groups.
Valor composiciones(int n) {
    Valor lista = Valor::lista();
    for (int i = 0; i < n; ++i) {
        Valor capas = Valor::lista();
        for (int k = 0; k < 3; ++k) {
            const int m = (i * 3 + k) % 40;
            capas.push(Valor::lista(
                {Valor::bytes("Material " + std::to_string(m)), Valor(0.01 * (m % 7 + 1)),
                 Valor(0.04 + 0.01 * m), Valor(100 + m), Valor(1000), Valor::bytes("m.bmp"),
                 Valor::bytes("C"), Valor::bytes("Grupo " + std::to_string(m % 4)), Valor(10)}));
        }
        lista.push(Valor(mc::composicionCerramiento::crear(
            {.nombre = Valor::bytes("Muro " + std::to_string(i)), .materiales = capas})));
    }
    return lista;
}

void importarYExportar(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const Valor origen = composiciones(n);
    for (auto _ : estado) {
        estado.PauseTiming();
        Proyecto::resetTodosObjetos();
        auto p = Proyecto::crear();
        p->qiv()->set("listadoComposicionesCerramientos", origen);
        estado.ResumeTiming();
        importarComposicionesDeQiv(*p);
        p->qiv()->set("listadoComposicionesCerramientos", Valor::lista());
        // As the project's export does.
        const IndiceComposicionesQiv indice(*p->qiv());
        for (const auto& s : p->relacionadosDe<SistemaConstructivo>("sistemasConstructivos"))
            s->exportarAAplicacionQiv();
        benchmark::DoNotOptimize(p->qiv()->listadoComposicionesCerramientos().size());
        // Projects outlive the registry reset: each round lets its own go.
        estado.PauseTiming();
        descartarProyecto(*p);
        estado.ResumeTiming();
    }
}
BENCHMARK(importarYExportar)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
