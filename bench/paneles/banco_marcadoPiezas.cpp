// Opening the element selection window for a kind with 500 elements: the window, its
// header and bar, and the check list with a box per element (goal: under 300 ms). Needs a
// display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bancoVentanas.h"
#include "comun/catalogoPrueba.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/paneles/asistenteMarcadoPiezas.h"
#include "plataforma/miWxBases/miFrame.h"

namespace {

void BM_AbrirMarcado500(benchmark::State& st) {
    using norv::estadoComun::vg;
    auto catalogo = pruebas::CatalogoPrueba::crear();
    auto obra = pruebas::ObraPrueba::crear();
    // The sample obra brings two facades; 498 more make 500.
    for (int i = 0; i < 498; ++i) obra.annadir("fachada", "Fachada " + std::to_string(i));
    vg().proyecto = obra.proyecto;
    vg().conjunto = obra.proyecto->crearOModificarConjunto("Banco");
    auto* duenno = new miWxBases::MiFrame(nullptr, "banco", wxSize(600, 714));
    const auto asociados = norvModels::ElementoAsociado::deTipo("fachada");
    for (auto _ : st) {
        auto* v = norv::paneles::AsistenteMarcadoPiezas::crear(duenno, "fachada", vg().conjunto,
                                                               asociados);
        if (st.range(0)) {
            v->Show();
            v->Update();
        }
        st.PauseTiming();
        const auto filas = v->cuerpoMarcado()->listadoID.size();
        v->Destroy();
        bancoVentanas::borrarPendientes();
        st.ResumeTiming();
        if (filas != 500) {
            st.SkipWithError("the list does not hold the 500 elements");
            break;
        }
    }
    duenno->Destroy();
    bancoVentanas::borrarPendientes();
    vg().conjunto = nullptr;
    vg().proyecto = nullptr;
}
// mostrada:0 builds the window; mostrada:1 also shows and paints it.
BENCHMARK(BM_AbrirMarcado500)->ArgName("mostrada")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bancoVentanas::ejecutar(argc, argv, [] { norv::interfazQiv::inicializarModels(); });
}
