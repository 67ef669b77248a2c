// The results window after a delete: the measure list filled again and the
// results refreshed for a set of 20 measures (goal: under 100 ms); the export
// and the rating are not part of it. Needs a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bancoVentanas.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/paneles/asistenteBalances.h"
#include "norv/paneles/hojaBalance.h"
#include "plataforma/miWxBases/miFrame.h"

// The catalogue model's set is not linked in: a record of our own stands for it.
namespace norvModels {
class ConjuntoMedidaMejora {
  public:
    std::string nombre;
    std::vector<norv::paneles::MedidaBalance> medidas;
    norv::paneles::ResultadosBalance resultados;
};
}  // namespace norvModels

namespace {

using namespace norv::paneles;

void BM_RecargaTrasEliminar20(benchmark::State& st) {
    using norv::estadoComun::vg;
    auto c = std::make_shared<norvModels::ConjuntoMedidaMejora>();
    c->nombre = "Banco";
    for (long i = 0; i < 20; ++i)
        c->medidas.push_back({i + 1, "Medida " + std::to_string(i) + " - CODIGO P60", 0.06, ""});
    c->resultados.mejorado = {25.3, "D"};
    c->resultados.limites = {10, 20, 30, 40, 50, 60};
    c->resultados.casoBase = Calificacion{45.2, "E"};
    c->resultados.porcAhorroDdaCal = 12.5;
    vg().conjunto = c;
    ModeloBalance m;
    m.nombre = [](const norvModels::ConjuntoMedidaMejora& x) { return x.nombre; };
    m.resultados = [](const norvModels::ConjuntoMedidaMejora& x) { return x.resultados; };
    m.medidas = [](const norvModels::ConjuntoMedidaMejora& x) { return x.medidas; };
    fijarModeloBalance(m);

    auto* duenno = new miWxBases::MiFrame(nullptr, "banco", wxSize(850, 714));
    auto* v = AsistenteBalances::crear(duenno, "Resultados:");
    v->Show();
    auto& h = *dynamic_cast<HojaBalance*>(v->panelCuerpo);
    bool b = false;
    for (auto _ : st) {
        // The rating moves the building between two classes, as a delete does.
        c->resultados.mejorado.nota = (b = !b) ? "B" : "D";
        h.cargarMedidasMejora();
        h.actualizarResultados();
        v->Update();
        st.PauseTiming();
        const auto filas = h.list_ctrl->GetItemCount();
        bancoVentanas::borrarPendientes();
        st.ResumeTiming();
        if (filas != 20) {
            st.SkipWithError("the list does not hold the 20 measures");
            break;
        }
    }
    v->Destroy();
    duenno->Destroy();
    bancoVentanas::borrarPendientes();
    fijarModeloBalance({});
    vg().conjunto = nullptr;
}
BENCHMARK(BM_RecargaTrasEliminar20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bancoVentanas::ejecutar(argc, argv);
}
