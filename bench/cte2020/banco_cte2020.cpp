// K of a project of 500 elements against the air or the ground, each with a
// bridge, every other one with a window (goal under 1 ms), and its text.
#include <benchmark/benchmark.h>

#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cte2020.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"

namespace {

using namespace norv::interfazQiv;

// Runs the start-up calls before making the first record, and does so on every call. Each
// benchmark run builds its own project through here, so those calls must bear being repeated
// within one process.
std::shared_ptr<Proyecto> proyectoDe500() {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    auto p = Proyecto::crear();
    for (int i = 0; i < 500; ++i) {
        const std::string n = "Elemento " + std::to_string(i);
        // Every fifth element is a floor on the ground, giving 100 floors and 400 façades.
        // Surfaces cycle from 20 to 26 and the U value climbs from 0.3 to 0.799, so neighbouring
        // elements differ: i = 4 is a floor of 24 with U 0.304.
        auto e =
            modelo::crear<CerramientoConocido>({{"proyecto", p},
                                                {"nombre", n},
                                                {"tipo", i % 5 == 4 ? "Suelo" : "Fachada"},
                                                {"enContactoCon", i % 5 == 4 ? "terreno" : "aire"},
                                                {"superficie", 20.0 + i % 7},
                                                {"definidoPorCapas", false},
                                                {"uConocida", 0.3 + 0.001 * i},
                                                {"masaM2Conocida", 200.0}});
        // The bridge is tied to its element at creation and, unlike the wall and the window, is
        // given no project here. Each adds 4.0 × 0.1 = 0.4 to the heat loss.
        auto pt = PuenteTermico::crear(e);
        pt->set("nombre", "PT " + n);
        pt->set("longitud", 4.0);
        pt->set("transmitanciaTermicaLineal", 0.1);
        // Even indices make 250 windows, 50 of them on ground floors (i = 4, 14, 24 and so on).
        if (i % 2 == 0)
            modelo::crear<HuecoConocido>({{"proyecto", p},
                                          {"cerramiento", e},
                                          {"nombre", "V " + n},
                                          {"superficie", 2.0},
                                          {"porcMarco", 20.0},
                                          {"UvidrioConocido", 1.4},
                                          {"UmarcoConocido", 2.2},
                                          {"GvidrioConocido", 0.6}});
    }
    return p;
}

void BM_KDe500Elementos(benchmark::State& state) {
    // Made before the loop, so building the records is not timed.
    auto p = proyectoDe500();
    for (auto _ : state) benchmark::DoNotOptimize(getCTE2020_HE1_K(*p));
}
BENCHMARK(BM_KDe500Elementos)->Unit(benchmark::kMicrosecond);

void BM_JustificacionKDe500Elementos(benchmark::State& state) {
    auto p = proyectoDe500();
    // Same data as the K benchmark, so the two times can be compared directly.
    for (auto _ : state) benchmark::DoNotOptimize(getCTE2020_HE1_K_justificacion(*p));
}
BENCHMARK(BM_JustificacionKDe500Elementos)->Unit(benchmark::kMicrosecond);

}  // namespace
