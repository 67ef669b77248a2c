// What the window benchmarks share: the toolkit started around the benchmarks, and the
// windows whose destruction was asked for destroyed between runs.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

namespace bancoVentanas {

class AppBanco : public wxApp {
  public:
    void borrarPendientes() { DeletePendingObjects(); }
};

inline void borrarPendientes() {
    static_cast<AppBanco*>(wxTheApp)->borrarPendientes();
}

// A window benchmark's main: the benchmark's own options first (the toolkit refuses options
// it does not know), then the toolkit with its picture readers, `preparar`, and the runs.
inline int ejecutar(int argc, char** argv, void (*preparar)() = nullptr) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new AppBanco());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
    wxInitAllImageHandlers();
    if (preparar) preparar();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}

}  // namespace bancoVentanas
