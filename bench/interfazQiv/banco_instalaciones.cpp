// Host import and export of a project's building services: 100 generators,
// each with its storage tank (the goal: under 5 ms for both ways).
#include <benchmark/benchmark.h>

#include <string>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesAuxiliar.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// Makes a text value. The entries below mix text, bytes, numbers and booleans, and many figures
// are text, such as "88.0", so the kind of each value is part of the data.
Valor t(const std::string& s) {
    return Valor(s);
}

// 50 gas boilers for heating and hot water with estimated tanks, 50 electric
// water heaters with tanks by default, in a building of 10000 m².
Valor datosInstalaciones() {
    // Each generator has three such pairs. The boiler, for heating and hot water, fills the first
    // two and the water heater only the first; unused ones hold empty texts so that the positions
    // do not shift.
    const Valor vacio = Valor::lista({t(""), t("")});
    const Valor pequenno = Valor::lista({t("100.00"), t("1.00")});
    Valor d = Valor::lista();
    // All twelve lists must exist before d[4] and d[0] are indexed below; the other ten stay
    // empty.
    for (int i = 0; i < 12; ++i) d.push(Valor::lista());
    for (int i = 0; i < 50; ++i) {
        d[4].push(Valor::lista(
            {t("Caldera " + std::to_string(i)), t("mixto2"), Valor::lista({84.08, 84.08, t("")}),
             t("Caldera Estándar"), t("Gas Natural"), Valor::lista({pequenno, pequenno, vacio}),
             t("Estimado según Instalación"),
             Valor::lista({t("Caldera con aislamiento medio"), t("88.0"), t("0.3"), t("150.0"),
                           Valor::lista({true, false, false, false, false, true, false}),
                           Valor::lista({Valor::bytes("1.0"), Valor::bytes("1.0")})}),
             Valor::lista({true, t("1500.0"), t("80.0"), t("60.0"), t("3.6"), t("Estimado"),
                           t("0.05"), t("Espuma de Poliuretano"), t("1.0")}),
             t("Edificio Objeto")}));
        // The tank lists share their first six positions, up to the mode, and what follows depends
        // on it: "Estimado" above adds three values, "Por defecto" here adds one, so the lists
        // have nine and seven entries.
        d[0].push(
            Valor::lista({t("Termo " + std::to_string(i)), t("ACS"),
                          Valor::lista({100.0, t(""), t("")}), t("Efecto Joule"), t("Electricidad"),
                          Valor::lista({pequenno, vacio, vacio}), t("Estimado según Instalación"),
                          Valor::lista({Valor::lista({t("100.0"), t(""), t("")}),
                                        Valor::lista({false, false, true}),
                                        Valor::lista({false, t("1.0"), t("0.0")})}),
                          Valor::lista({true, t("80.0"), t("80.0"), t("60.0"), t("16.5"),
                                        t("Por defecto"), t("4.0")}),
                          t("Edificio Objeto")}));
    }
    return d;
}

void BM_importarYExportarInstalaciones100(benchmark::State& state) {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    const Valor datos = datosInstalaciones();
    for (auto _ : state) {
        // Each run needs a new project, or the import would add to the services of the run before.
        // Creating it falls within the timing.
        auto p = modelo::crear<Proyecto>({{"superficie", 10000.0},
                                          {"HE1", "D2"},
                                          {"programa", "Residencial"},
                                          {"perfilDeUso", ""}});
        importarDeQivInstalaciones(*p, datos);
        benchmark::DoNotOptimize(p->getArrayAplicacionQivInstalaciones());
        state.PauseTiming();
        // Untimed clean-up. The tank is reached through its generator, so it is deleted first, and
        // a generator without one is allowed for; the project goes last, once its services have
        // been walked.
        for (const auto& r : p->relacionados("instalaciones")) {
            if (auto d = r->relacionado("depositoAcumulacion")) d->delete_();
            r->delete_();
        }
        p->delete_();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_importarYExportarInstalaciones100)->Unit(benchmark::kMillisecond);

}  // namespace
