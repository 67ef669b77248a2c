// Rating a 200-element building (building and reference); goal: under 5 ms.
#include <benchmark/benchmark.h>

#include "plataforma/qv4z/Escala/escalaCalificacion.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "tests/plataforma/qv4z/datosEdificio/edificioPrueba.h"

namespace {

using qv4z::Valor;

// The 200 elements are 150 envelope elements and 50 openings; the 150 thermal bridges come on top.
prueba::Edificio edificioGrande() {
    auto e = prueba::vivienda("Madrid", "D3");
    e.gen[6] = Valor("2000.0");
    Valor elementos = Valor::lista(), huecos = Valor::lista(), puentes = Valor::lista();
    const char* orientaciones[] = {"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO"};
    // In each ten, indices ending in 8 are roofs, those ending in 9 are floors and the rest
    // facades: 15, 15 and 120.
    for (int i = 0; i < 150; ++i) {
        std::string nombre = "Fachada " + std::to_string(i);
        if (i % 10 == 8) {
            elementos.push(prueba::elemento(nombre, "Cubierta", 40.0, 0.45, "Techo", "aire"));
        } else if (i % 10 == 9) {
            elementos.push(prueba::elemento(nombre, "Suelo", 40.0, 0.5, "", "terreno"));
        } else {
            // The orientation follows i, not the count of facades: i = 13 gives 13 % 8 = 5, "SO".
            const char* o = orientaciones[i % 8];
            elementos.push(prueba::elemento(nombre, "Fachada", 30.0, 0.7, o, "aire"));
            // The first 50 facades get one opening each, the last of them at i = 61.
            if (huecos.size() < 50)
                huecos.push(prueba::hueco("Ventana " + std::to_string(i), nombre, 5.0, o));
        }
        // Every element gets a bridge, tied to it by name; roofs and floors are called "Fachada"
        // too, so the name alone does not tell the type.
        puentes.push(Valor::lista({Valor("PT"), Valor("PT"), Valor("Pilar"), Valor(0.4), Valor(3.0),
                                   Valor("usuario_fi"), Valor("usuario"), Valor(nombre),
                                   Valor("Edificio Objeto")}));
    }
    e.env = Valor::lista({elementos, huecos, puentes, Valor::lista()});
    e.inst[4].push(prueba::generador("Caldera", "Gas Natural", "88", "88", "", 2000.0));
    e.inst[2].push(prueba::generador("Enfriadora", "Electricidad", "", "", "260", 2000.0));
    return e;
}

void BM_calificacion200Elementos(benchmark::State& s) {
    auto e = edificioGrande();
    qv4z::datosEdificio::datosEdificio d(prueba::argumentos(e));
    d.calificacion();  // tables and climate loaded once, as in a session
    // An invalid case would time something other than a full rating, so the run is marked as
    // failed and left before the loop.
    if (!d.casoValido()) {
        s.SkipWithError(d.mensajeError().c_str());
        return;
    }
    for (auto _ : s) {
        d.calificacion();
        // Keeps the optimizer from discarding results that nobody reads.
        benchmark::DoNotOptimize(d.resultados());
    }
}
BENCHMARK(BM_calificacion200Elementos)->Unit(benchmark::kMillisecond);

}  // namespace
