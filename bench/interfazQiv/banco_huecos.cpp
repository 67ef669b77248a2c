// The three solar-factor correctors of 500 openings on walls (20 distinct
// sizes, two devices each): the target is under 20 ms per pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace {

using namespace norv::interfazQiv;

// The four walls are shared: opening i hangs on muros[i % 4], so each orientation carries 125
// openings. The sizes repeat every 20 openings and 20 is a multiple of 4, so a given size always
// meets the same orientation.
std::vector<std::shared_ptr<Hueco>> huecos500() {
    auto p = modelo::crear<Proyecto>();
    const char* orientaciones[] = {"Norte", "Sur", "Este", "Oeste"};
    std::vector<std::shared_ptr<Cerramiento>> muros;
    for (const char* o : orientaciones) {
        auto m = modelo::crear<Cerramiento>({{"proyecto", p}, {"nombre", o}});
        m->set("tipo", "Fachada");
        m->set("orientacion", o);
        muros.push_back(m);
    }
    std::vector<std::shared_ptr<Hueco>> res;
    for (int i = 0; i < 500; ++i) {
        // Width changes with each opening and height with every fifth, which gives 5 x 4 pairs: i
        // = 7 is 1.0 wide and 1.2 high, and i = 27 repeats it.
        const double ancho = 0.8 + 0.1 * (i % 5), alto = 1.0 + 0.2 * ((i / 5) % 4);
        auto h = modelo::crear<HuecoConocido>({{"proyecto", p},
                                               {"cerramiento", muros[i % 4]},
                                               {"longitud", ancho},
                                               {"altura", alto},
                                               {"UvidrioConocido", 2.7},
                                               {"GvidrioConocido", 0.75}});
        // Both devices are tied to the opening through their "hueco" field, so the returned
        // pointers are not kept.
        modelo::crear<Voladizo>(
            {{"hueco", h}, {"longitud", 0.5}, {"distancia", 0.2}, {"altura", alto}});
        modelo::crear<Retranqueo>(
            {{"hueco", h}, {"profundidad", 0.15}, {"altura", alto}, {"anchura", ancho}});
        res.push_back(h);
    }
    return res;
}

void CorrectoresDe500Huecos(benchmark::State& estado) {
    // Static, so the model is built once even if the library calls this function several times to
    // settle the iteration count, and its building stays out of the timed loop.
    static const auto huecos = huecos500();
    for (auto _ : estado) {
        double suma = 0;
        for (const auto& h : huecos)
            suma += h->correctorFactorSolar() + h->correctorFactorSolarInvierno() +
                    h->correctorFactorSolarVerano();
        benchmark::DoNotOptimize(suma);
    }
}
BENCHMARK(CorrectoresDe500Huecos)->Unit(benchmark::kMillisecond);

}  // namespace
