// Goals: the shipped snapshot into a fresh database with its records under 50 ms; a catalogue
// of about 5 MB (tables and pictures) from the local HTTPS server under 1 s, with progress.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>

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

void DescargaDeCincoMegas(benchmark::State& estado) {
    spdlog::set_level(spdlog::level::off);
    const fs::path dir = fs::temp_directory_path() / "norv-banco-descarga";
    fs::remove_all(dir);
    pruebasNorv::ServidorCatalogo s(kInstantanea, dir / "certificados");
    // 55 pictures of about 90 kB and the tables: about 5 MB.
    s.fijarRellenoImagenes(90u << 10);
    libreriaQV4Z::https::Opciones o;
    o.ficheroCA = s.certificados().ca.string();
    libreriaQV4Z::https::fijarOpciones(o);
    auto a = ajustes(dir / "doc");
    a.server = s.server();
    a.serverImagenes = s.serverImagenes();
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

}  // namespace
