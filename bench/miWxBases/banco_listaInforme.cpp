// Filling the report list with 500 rows of a check box and a text, and
// refilling it (goal: each under 300 ms). Needs a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include "bench/bancoVentanas.h"
#include "plataforma/miWxBases/controles.h"
#include "plataforma/miWxBases/listaInforme.h"
#include "plataforma/miWxBases/miFrame.h"

namespace {

void rellenar(miWxBases::ListaInforme& l, int filas) {
    l.Freeze();
    l.DeleteAllItems();
    for (int i = 0; i < filas; ++i) {
        l.InsertStringItem(i, "");
        l.SetStringItem(i, 1, wxString::Format("Fachada norte %d", i));
        l.SetItemWindow(i, 0, new miWxBases::MiCheckBox(&l, wxString::Format("%d", i)));
    }
    l.Layout();
    l.Thaw();
}

void BM_Rellenar500(benchmark::State& st) {
    auto* f = new miWxBases::MiFrame(nullptr, "banco", wxSize(600, 500));
    auto* l = new miWxBases::ListaInforme(f, wxID_ANY, wxSize(560, 400));
    l->InsertColumn(0, "", 30);
    l->InsertColumn(1, "Nombre", 500);
    f->Show();
    for (auto _ : st) {
        rellenar(*l, 500);
        st.PauseTiming();
        bancoVentanas::borrarPendientes();
        st.ResumeTiming();
    }
    f->Destroy();
    bancoVentanas::borrarPendientes();
}
BENCHMARK(BM_Rellenar500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bancoVentanas::ejecutar(argc, argv);
}
