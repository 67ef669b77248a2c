// Goals: the shipped snapshot into a fresh database with its records under 50 ms; a catalogue
// of about 5 MB (tables and pictures) from the local HTTPS server under 1 s, with progress; a
// start-up on that catalogue once the server holds it as current, every picture read and
// decoded whole, under 50 ms.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "plataforma/libreriaQV4Z/https.h"
#include "tests/comun/servidorCatalogo.h"

namespace {

namespace fs = std::filesystem;
namespace cc = norv::cargaCatalogo;

const fs::path kInstantanea = fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo";

cc::AjustesCatalogo ajustes(const fs::path& dir) {
    cc::AjustesCatalogo a;
    a.fabricante = "norv";
    a.server = "https://127.0.0.1:1/norv";
    a.serverImagenes = "https://127.0.0.1:1/";
    a.DirectorioComplemento = kInstantanea;
    a.rutaBD = dir / "bbdd.dat";
    a.DirectorioImagenesLibreriaMateriales = dir / "qiv";
    a.DirectorioImagenesVistas = dir / "vistas";
    a.DirectorioImagenesProductos = dir / "productos";
    a.DirectorioImagenesInforme = dir / "informe";
    return a;
}

void InstantaneaEnBaseNueva(benchmark::State& estado) {
    const fs::path dir = fs::temp_directory_path() / "norv-banco-instantanea";
    const auto a = ajustes(dir);
    for (auto _ : estado) {
        estado.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        estado.ResumeTiming();
        cc::cargarJsonBD(a);
        benchmark::DoNotOptimize(cc::Producto::objects.count());
    }
    fs::remove_all(dir);
}
BENCHMARK(InstantaneaEnBaseNueva)->Unit(benchmark::kMillisecond);

class ProgresoContado : public cc::Progreso {
  public:
    void actualizar(int) override { ++valores; }
    void detalle(const std::string&) override { ++detalles; }
    int valores = 0, detalles = 0;
};

// The local HTTPS server of a catalogue of about 5 MB (55 pictures of about 90 kB and the
// tables), its authority trusted, in a fresh `dir`; `a` made to use it, its database under it.
std::unique_ptr<pruebasNorv::ServidorCatalogo> servidorDeCincoMegas(const fs::path& dir,
                                                                    cc::AjustesCatalogo& a) {
    spdlog::set_level(spdlog::level::off);
    fs::remove_all(dir);
    auto s = std::make_unique<pruebasNorv::ServidorCatalogo>(kInstantanea, dir / "certificados");
    s->fijarRellenoImagenes(90u << 10);
    libreriaQV4Z::https::Opciones o;
    o.ficheroCA = s->certificados().ca.string();
    libreriaQV4Z::https::fijarOpciones(o);
    a = ajustes(dir / "doc");
    a.server = s->server();
    a.serverImagenes = s->serverImagenes();
    return s;
}

void DescargaDeCincoMegas(benchmark::State& estado) {
    const fs::path dir = fs::temp_directory_path() / "norv-banco-descarga";
    cc::AjustesCatalogo a;
    const auto s = servidorDeCincoMegas(dir, a);
    ProgresoContado p;
    for (auto _ : estado) {
        estado.PauseTiming();
        fs::remove_all(dir / "doc");
        fs::create_directories(dir / "doc");
        estado.ResumeTiming();
        cc::descargarDatos(a, p);
    }
    estado.counters["valoresProgreso"] = p.valores;
    fs::remove_all(dir);
}
BENCHMARK(DescargaDeCincoMegas)->Unit(benchmark::kMillisecond);

// What every start-up of a downloaded catalogue the server holds as current costs: the version
// asked, the records rebuilt, each of its pictures read whole to find those that lack or are
// cut, none fetched.
void ArranqueDeUnCatalogoDescargadoActual(benchmark::State& estado) {
    const fs::path dir = fs::temp_directory_path() / "norv-banco-arranque";
    cc::AjustesCatalogo a;
    const auto s = servidorDeCincoMegas(dir, a);
    s->fijarVersion("2027.1");
    cc::Progreso p;
    cc::getInformacionBD(a, p);
    for (auto _ : estado) {
        const auto r = cc::getInformacionBD(a, p);
        benchmark::DoNotOptimize(r.imagenesDescargadas);
    }
    fs::remove_all(dir);
}
BENCHMARK(ArranqueDeUnCatalogoDescargadoActual)->Unit(benchmark::kMillisecond);

}  // namespace
