// Monthly demand of a 200-element building (goal: well under 1 ms).
#include <benchmark/benchmark.h>

#include "plataforma/libreriaQV4Z/funcionesCalculoISO52016.h"
#include "tests/plataforma/libreriaQV4Z/edificioPrueba.h"

namespace f = libreriaQV4Z::funcionesCalculoISO52016;

static void BM_BalanceMensual200Elementos(benchmark::State& state) {
    pruebaISO52016::Registro p;
    const char* orient[] = {"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO"};
    for (int i = 0; i < 200; ++i) {
        // Each run of five gives a roof, a floor, a window and two façades: 40, 40, 40 and 80 in
        // all.
        switch (i % 5) {
            case 0:
                p.lista.push_back(pruebaISO52016::elemento(f::kCubierta, 5, 0.4, "Techo"));
                break;
            case 1:
                p.lista.push_back(pruebaISO52016::elemento(f::kSuelo, 5, 0.5, "", false));
                break;
            case 2: {
                // 5 and 8 share no factor, so the windows pass through all eight orientations: i =
                // 2 faces "Este", i = 7 "NO", i = 12 "Sur".
                auto v = pruebaISO52016::elemento(f::kHueco, 2, 2.8, orient[i % 8]);
                v.g = 0.7;
                v.fraccionMarco = 0.2;
                p.lista.push_back(v);
                break;
            }
            default:
                p.lista.push_back(pruebaISO52016::elemento(f::kFachada, 10, 0.6, orient[i % 8]));
        }
    }
    p.area = 400;
    pruebaISO52016::Clima clima;
    // Gives every orientation used above an entry, copied from "Este", which must already be there
    // or `at` throws. `emplace` leaves existing entries as they are.
    for (auto o : orient) clima.r.emplace(o, clima.r.at("Este"));
    f::EntradaBalance e;
    e.temperaturasExteriores = {5, 6, 8, 10, 14, 20, 24, 24, 21, 14, 8, 5};
    e.consignaCalefaccion = f::ListaMensual(12, 20.0);
    e.consignaRefrigeracion = f::ListaMensual(12, 25.0);
    e.renovacionesHora = f::ListaMensual(12, 0.6);
    e.cargasInternas = f::ListaMensual(12, 1600.0);
    // Building and inputs are ready by now and unchanged between passes, so only the balance
    // itself is timed.
    for (auto _ : state) benchmark::DoNotOptimize(f::balanceMensual(p, clima, e));
}
BENCHMARK(BM_BalanceMensual200Elementos)->Unit(benchmark::kMicrosecond);
