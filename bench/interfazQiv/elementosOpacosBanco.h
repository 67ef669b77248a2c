// 500 opaque elements made from the sample's host arrays of some kinds, cycled:
// the two measures every element family is held to, their U and mass, and
// their host arrays read in and written out.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"

namespace bancoElementosOpacos {

using namespace norv::interfazQiv;
using qv4z::Valor;

constexpr std::size_t kElementos = 500;

struct Elementos {
    std::shared_ptr<Proyecto> proyecto;
    std::vector<std::shared_ptr<Cerramiento>> registros;
    std::vector<Valor> arrays;
};

// The sample's project data: edition "Anterior", zones D2 and Y.
inline Elementos elementos(const Valor& tipos) {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    Elementos e;
    e.proyecto = Proyecto::crear();
    e.proyecto->relacionado<DatosGenerales>("datosGenerales")->set("normativaVigente", "Anterior");
    e.proyecto->set("HE1", "D2");
    e.proyecto->set("NBE", "Y");
    for (std::size_t i = 0; i < kElementos; ++i) {
        const Valor& a = tipos[static_cast<int>(i % tipos.size())];
        auto r = tablaTiposCerramiento().buscar(a)->crear();
        r->set("proyecto", e.proyecto);
        r->importarDeQiv(a);
        e.registros.push_back(r);
        e.arrays.push_back(a);
    }
    return e;
}

inline void uYMasa(benchmark::State& state, const Valor& tipos) {
    const Elementos e = elementos(tipos);
    for (auto _ : state)
        for (const auto& r : e.registros) {
            benchmark::DoNotOptimize(r->U());
            benchmark::DoNotOptimize(r->masaM2());
        }
}

inline void importarExportar(benchmark::State& state, const Valor& tipos) {
    const Elementos e = elementos(tipos);
    for (auto _ : state)
        for (std::size_t i = 0; i < kElementos; ++i) {
            e.registros[i]->importarDeQiv(e.arrays[i]);
            benchmark::DoNotOptimize(e.registros[i]->exportarAAplicacionQiv());
        }
}

}  // namespace bancoElementosOpacos
