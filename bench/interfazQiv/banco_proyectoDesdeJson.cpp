// norv json's work, from a description file of n spaces to the written host project file: the
// time and the heap at its peak must grow in proportion to n (the fit reports the complexity;
// the counters `picoPorEspacio` and `bytesPorEspacio` stay flat as n grows). Each tenth space
// has a wall, a window and its lighting. A description of about a million spaces makes a project
// too large to open, refused before it is written (`norv json` on 1.5 million spaces, before and
// after: docs/rendimiento.md).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>

#include "bench/interfazQiv/registrosBanco.h"
#include "bench/montonBanco.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoDesdeJson.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/application/application.h"

namespace {

namespace fs = std::filesystem;
using namespace norv::interfazQiv;

std::string descripcion(int n) {
    std::string d = "{\"espacios\": [";
    for (int i = 0; i < n; ++i)
        d += std::string(i ? "," : "") + "{\"nombre\": \"E" + std::to_string(i) +
             "\", \"superficie\": 12.5}";
    std::string muros, huecos, luces;
    for (int i = 0; i < n; i += 10) {
        const std::string e = std::to_string(i), sep = i ? "," : "";
        muros += sep + "{\"nombre\": \"F" + e + "\", \"superficie\": 20, \"espacio\": \"E" + e +
                 "\", \"orientacion\": \"Sur\", \"transmitanciaTermica\": 0.5, \"masa\": 200}";
        huecos += sep + "{\"nombre\": \"V" + e + "\", \"superficie\": 2, \"cerramiento\": \"F" + e +
                  "\", \"transmitanciaTermica\": 2.7, \"factorSolar\": 0.6, "
                  "\"transmitanciaTermicaMarco\": 3.2, \"altura\": 1, \"anchura\": 2, "
                  "\"porcentajeMarco\": 20, \"retranqueo\": 0}";
        luces += sep + "{\"espacio\": \"E" + e + "\", \"potencia\": 10, \"veeiObjeto\": 4}";
    }
    return d + "], \"fachadasExteriores\": [" + muros +
           "], \"cubiertasExteriores\": [], \"suelosExteriores\": [], \"suelosTerreno\": [], "
           "\"fachadasTerreno\": [], \"particionesInterioresSuelos\": [], \"huecos\": [" +
           huecos + "], \"iluminacion\": [" + luces + "]}";
}

// One run's files: the description, written in a folder of its own that goes after the run,
// and the template.
struct ArchivosBanco {
    explicit ArchivosBanco(const std::string& descripcion) {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        fs::create_directories(carpeta);
        std::ofstream(entrada) << descripcion;
    }
    ~ArchivosBanco() { fs::remove_all(carpeta); }
    ArchivosBanco(const ArchivosBanco&) = delete;
    ArchivosBanco& operator=(const ArchivosBanco&) = delete;

    const fs::path carpeta = fs::temp_directory_path() / ("banco-json-" + std::to_string(getpid()));
    const fs::path entrada = carpeta / "d.json", salida = carpeta / "p.qiv";
    const fs::path plantilla =
        fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "casoEnBlancoGT.qiv";
};

void BM_proyectoDesdeJson(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const ArchivosBanco a(descripcion(n));
    const auto antes = registrosBanco::registrados();
    std::size_t picoMayor = 0;
    for (auto _ : state) {
        const std::size_t base = montonBanco::empezarPico();
        creaUnQivDesdeUnJson(a.entrada, a.plantilla, a.salida);
        picoMayor = std::max(picoMayor, montonBanco::pico - base);
        state.PauseTiming();
        registrosBanco::borrarNuevos(antes);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    state.counters["picoPorEspacio"] = static_cast<double>(picoMayor) / n;
    state.counters["bytesPorEspacio"] = static_cast<double>(fs::file_size(a.salida)) / n;
}

BENCHMARK(BM_proyectoDesdeJson)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The lists a description needs, all empty but `lista`, which holds `items`.
std::string conLista(const std::string& lista, const std::string& items) {
    std::string d = "{";
    for (const char* l : {"espacios", "fachadasExteriores", "cubiertasExteriores",
                          "suelosExteriores", "suelosTerreno", "fachadasTerreno",
                          "particionesInterioresSuelos", "huecos", "iluminacion"})
        if (l != lista) d += std::string("\"") + l + "\": [], ";
    return d + "\"" + lista + "\": [" + items + "]}";
}

// n spaces given as empty objects: two faults each.
std::string espaciosVacios(int n) {
    std::string items;
    for (int i = 0; i < n; ++i) items += i ? ",{}" : "{}";
    return conLista("espacios", items);
}

// n windows on one wall: past 92,888 their project is larger than a host project file may be,
// and from 92,879 the estimate of the description refuses them for it; from 32,924 it refuses
// them for the memory rating their project would take.
std::string huecosEnUnMuro(int n) {
    std::string huecos;
    for (int i = 0; i < n; ++i)
        huecos += std::string(i ? "," : "") + "{\"nombre\": \"V" + std::to_string(i) +
                  "\", \"superficie\": 2, \"cerramiento\": \"F\", \"transmitanciaTermica\": 2.7, "
                  "\"factorSolar\": 0.6, \"transmitanciaTermicaMarco\": 3.2, \"altura\": 1, "
                  "\"anchura\": 2, \"porcentajeMarco\": 20, \"retranqueo\": 0}";
    std::string d = conLista("huecos", huecos);
    const std::string espacios = "\"espacios\": []", muros = "\"fachadasExteriores\": []";
    d.replace(d.find(espacios), espacios.size(),
              "\"espacios\": [{\"nombre\": \"E\", \"superficie\": 20}]");
    d.replace(d.find(muros), muros.size(),
              "\"fachadasExteriores\": [{\"nombre\": \"F\", \"superficie\": 1000000, "
              "\"espacio\": \"E\", \"orientacion\": \"Sur\", \"transmitanciaTermica\": 0.5, "
              "\"masa\": 200}]");
    return d;
}

// norv json on a description it refuses, from its reading to the refusal: the time and the
// heap at its peak stay near those of the reading whatever the description holds
// (`picoPorByte`, the peak over the description's bytes, stays flat as n grows), and the
// refusal's list of faults stops at a fixed length (`lineas`). `rechazada` is 0 for a
// description that makes its project.
void BM_descripcionRechazada(benchmark::State& state, std::string (*hacer)(int)) {
    const ArchivosBanco a(hacer(static_cast<int>(state.range(0))));
    const auto antes = registrosBanco::registrados();
    std::size_t picoMayor = 0, lineas = 0;
    bool rechazada = false;
    for (auto _ : state) {
        const std::size_t base = montonBanco::empezarPico();
        try {
            creaUnQivDesdeUnJson(a.entrada, a.plantilla, a.salida);
            rechazada = false;
        } catch (const ErrorDescripcionJson& e) {
            rechazada = true;
            lineas = e.errores().size();
        } catch (const std::exception&) {
            rechazada = true;
            lineas = 1;
        }
        picoMayor = std::max(picoMayor, montonBanco::pico - base);
        state.PauseTiming();
        registrosBanco::borrarNuevos(antes);
        state.ResumeTiming();
    }
    const auto bytes = static_cast<double>(fs::file_size(a.entrada));
    state.counters["bytesDescripcion"] = bytes;
    state.counters["picoPorByte"] = static_cast<double>(picoMayor) / bytes;
    state.counters["lineas"] = static_cast<double>(lineas);
    state.counters["rechazada"] = rechazada ? 1 : 0;
}

BENCHMARK_CAPTURE(BM_descripcionRechazada, espaciosVacios, espaciosVacios)
    ->RangeMultiplier(4)
    ->Range(1 << 15, 1 << 21)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_descripcionRechazada, huecos, huecosEnUnMuro)
    ->DenseRange(40000, 120000, 20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The edges of the estimate: the most windows whose project would fit in a file, now refused
// first for the memory rating it would take, and the fewest refused for the file; and the most
// the earlier floor let through and the fewest it refused. The edge of the memory bound: the
// most windows whose project is made and written, and the fewest refused for it.
BENCHMARK_CAPTURE(BM_descripcionRechazada, bordeHuecos, huecosEnUnMuro)
    ->Arg(54033)
    ->Arg(54034)
    ->Arg(92878)
    ->Arg(92879)
    ->Arg(95536)
    ->Arg(95537)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
