// Making, querying and dropping many records.
#include <benchmark/benchmark.h>

#include "plataforma/miDjangoModel_v122/models.h"

namespace {

using namespace modelo;

// Each model pairs a static `claseModelo()`, for use with the type alone, with a virtual
// `clase()`, which finds the same class object through a base reference.
class Pieza : public virtual Model {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
    static inline const Manager<Pieza> objects{};
};

// `clase()` is overridden again here; without it a PiezaGrande would report Pieza's class.
class PiezaGrande : public Pieza {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
};

class Conjunto : public virtual Model {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
};

// The local static registers the class once, on the first call, and later calls return the same
// reference. `rellenar` never sets "tipo", so its pieces keep the default "A" that the filter by
// name looks for.
Clase& Pieza::claseModelo() {
    static Clase& c = Declaracion<Pieza>("Pieza")
                          .campos({FloatField("area").min(0.0), CharField("tipo").default_("A"),
                                   ForeignKey("conjunto").model<Conjunto>().related_name("piezas")})
                          .registrar();
    return c;
}

Clase& PiezaGrande::claseModelo() {
    // Naming the parent through `Pieza::claseModelo()` makes sure Pieza is registered before this
    // class.
    static Clase& c = Declaracion<PiezaGrande>("PiezaGrande", {&Pieza::claseModelo()}).registrar();
    return c;
}

Clase& Conjunto::claseModelo() {
    static Clase& c = Declaracion<Conjunto>("Conjunto").registrar();
    return c;
}

// Areas run from 0 to n - 1 and every tenth piece is a PiezaGrande: n = 100000 gives 10000 of them
// and 90000 plain ones.
void rellenar(std::int64_t n, const std::shared_ptr<Conjunto>& conjunto) {
    for (std::int64_t i = 0; i < n; ++i) {
        if (i % 10 == 0) {
            crear<PiezaGrande>({{"area", static_cast<double>(i)}, {"conjunto", conjunto}});
        } else {
            crear<Pieza>({{"area", static_cast<double>(i)}, {"conjunto", conjunto}});
        }
    }
}

// PiezaGrande has a class object of its own, so it is reset besides Pieza. Each benchmark ends
// with this call, so that its records don't carry over into the next.
void vaciar() {
    Pieza::claseModelo().reset();
    PiezaGrande::claseModelo().reset();
    Conjunto::claseModelo().reset();
}

void BM_CrearYVaciar(benchmark::State& st) {
    for (auto _ : st) {
        auto conjunto = crear<Conjunto>();
        rellenar(st.range(0), conjunto);
        // "piezas" is the related name declared on Pieza's foreign key: the set finds its pieces
        // from the other end.
        benchmark::DoNotOptimize(conjunto->relacionados("piezas").size());
        vaciar();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_CrearYVaciar)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FiltrarPorPredicado(benchmark::State& st) {
    rellenar(st.range(0), crear<Conjunto>());
    for (auto _ : st) {
        // With areas 0 to 99999, those from 5001 up pass; 5000 itself doesn't.
        auto r = Pieza::objects.filter([](const Pieza& p) { return p.getFloat("area") > 5000.0; });
        benchmark::DoNotOptimize(r.size());
    }
    vaciar();
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_FiltrarPorPredicado)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FiltrarPorNombre(benchmark::State& st) {
    rellenar(st.range(0), crear<Conjunto>());
    for (auto _ : st) {
        // "tipo" holds for every piece, so the area decides: only i = 99 matches, a plain Pieza.
        auto r = Pieza::objects.filter({{"tipo", "A"}, {"area", 99.0}});
        benchmark::DoNotOptimize(r.size());
    }
    vaciar();
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_FiltrarPorNombre)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BorrarUnoAUno(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        auto conjunto = crear<Conjunto>();
        rellenar(st.range(0), conjunto);
        // The list is taken while the clock is stopped, and the loop walks it rather than the
        // registry that the deletes change.
        auto todas = Pieza::objects.all();
        st.ResumeTiming();
        for (auto& p : todas) p->delete_();
        st.PauseTiming();
        // The loop deletes pieces only; this also clears the set, outside the timing, before the
        // next pass makes another.
        vaciar();
        st.ResumeTiming();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_BorrarUnoAUno)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
