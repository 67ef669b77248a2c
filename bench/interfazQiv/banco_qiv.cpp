// Reading and writing a host project of 500 envelope elements through the
// host project snapshot (in memory and through a file).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"

namespace {

using norv::interfazQiv::Qiv;
using qv4z::Valor;

// 500 opaque elements in 10 zones, with a thermal bridge for every other one.
std::shared_ptr<Qiv> proyecto500() {
    // The host classes are registered before any zone object is created below.
    qv4z::application::registrarClasesHost();
    auto q = modelo::crear<Qiv>();
    q->set("version", Valor("QIVv2.3 Residencial"));
    // What is pushed through `env` is never set back in the project, so this relies on `env`
    // sharing the project's own lists. Slot 0 takes the walls, 2 the bridges and 3 the zones; slot
    // 1 is left as it came.
    Valor env = q->datosEnvolvente();
    for (int z = 0; z < 10; ++z)
        env[3].push(Valor(std::shared_ptr<qv4z::ObjetoHost>(qv4z::ventanaSubgrupo::claseZona::crear(
            Valor::bytes("Zona " + std::to_string(z)), 100.0))));
    for (int i = 0; i < 500; ++i) {
        const std::string nombre = "Muro " + std::to_string(i);
        // The third value and the zone follow from i: wall 123 gets 135.5 and "Zona 3", one of the
        // ten names pushed above.
        env[0].push(
            Valor::lista({Valor::bytes(nombre), Valor::bytes("Fachada"), 12.5 + i, 0.45, 230.0,
                          Valor::bytes("Norte"), Valor::bytes(""), Valor("Sin patrón"),
                          Valor::bytes("Por defecto"), Valor::lista({1, 2, Valor::bytes("")}),
                          Valor::bytes(""), Valor::bytes(""), 1,
                          Valor::bytes("Zona " + std::to_string(i % 10)), Valor::bytes("aire")}));
        // Even i only, so 250 bridges. The eighth value repeats the wall's name: "PT Muro 248"
        // carries "Muro 248".
        if (i % 2 == 0)
            env[2].push(Valor::lista({Valor::bytes("PT " + nombre), Valor::bytes("PT"),
                                      Valor::bytes("Frente de forjado"), 0.82, 4.0,
                                      Valor::bytes("usuario_fi"), Valor::bytes("usuario"),
                                      Valor::bytes(nombre), Valor::bytes("Zona 0")}));
    }
    return q;
}

std::string contenido(const Qiv& q) {
    std::ostringstream os;
    q.cogerDatosQivEnFormatoPickle(os);
    return os.str();
}

void BM_escribirQiv500(benchmark::State& state) {
    // Built once, outside the timed loop: each pass only writes the same project out again.
    auto q = proyecto500();
    for (auto _ : state) benchmark::DoNotOptimize(contenido(*q));
}
BENCHMARK(BM_escribirQiv500)->Unit(benchmark::kMillisecond);

void BM_leerQiv500(benchmark::State& state) {
    const std::string datos = contenido(*proyecto500());
    // One project takes every import, so from the second pass on it is read over data already
    // loaded.
    auto q = modelo::crear<Qiv>();
    for (auto _ : state) {
        // Reading uses the stream up, so each pass needs a new one; its copy of the bytes is timed
        // too.
        std::istringstream is(datos);
        q->importarDeFormatoPickle(is);
        benchmark::DoNotOptimize(q->datosEnvolvente());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * datos.size()));
}
BENCHMARK(BM_leerQiv500)->Unit(benchmark::kMillisecond);

void BM_guardarYAbrirArchivoQiv500(benchmark::State& state) {
    auto q = proyecto500();
    const auto ruta = std::filesystem::temp_directory_path() / "banco_qiv_500.qiv";
    auto l = modelo::crear<Qiv>();
    for (auto _ : state) {
        // The save must come first, as the import reads that same path; the time reported is for
        // the pair.
        q->saveQiv(ruta);
        l->importarDeArchivo(ruta);
    }
    std::filesystem::remove(ruta);
}
BENCHMARK(BM_guardarYAbrirArchivoQiv500)->Unit(benchmark::kMillisecond);

}  // namespace
