// The whole report of the sample-shaped fixture map (three measures, every picture, about a
// dozen pages): map to numbered file. bench/pdf/comparar_reportlab.py sets it against the
// same document built with ReportLab.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "norv/pdf/generaDocumento.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// The measures' pictures, 450 x 344 pixels, drawn once.
fs::path carpetaImagenes() {
    static const fs::path carpeta = [] {
        std::string plantilla = (fs::temp_directory_path() / "norv-banco-XXXXXX").string();
        fs::path d = ::mkdtemp(plantilla.data());
        int k = 0;
        for (const char* n : {"tipo_sate.png", "seps.png", "tipo_cubierta_invertida.png",
                              "x034.png", "tipo_trasdosado.png", "teps.png"}) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 450, 344);
            cairo_t* cr = cairo_create(s);
            cairo_set_source_rgb(cr, 0.2 + 0.1 * k++, 0.4, 0.6);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_write_to_png(s, (d / n).c_str());
            cairo_surface_destroy(s);
        }
        return d;
    }();
    return carpeta;
}

void informe(benchmark::State& state, std::string textoLegal) {
    std::ifstream f(fs::path(NORV_DIR_FIXTURES) / "pdf" / "informe-muestra.json");
    const json mapa = json::parse(f);
    norv::pdf::EntornoInforme e;
    e.directorioFuentes = fs::path(NORV_DIR_COMPLEMENTO) / "pdf";
    e.directorioImagenes = fs::path(NORV_DIR_COMPLEMENTO) / "imagenes";
    e.directorioImagenesInforme = carpetaImagenes();
    e.textoIdentificacionLegal = std::move(textoLegal);
    std::ostringstream salida;
    e.salida = &salida;
    const fs::path ruta = carpetaImagenes().parent_path() / "banco-informe.pdf";
    for (auto _ : state) {
        norv::pdf::GeneraInforme g(std::nullopt, mapa, ruta, {}, e);
        benchmark::DoNotOptimize(g.filename);
    }
    if (const char* copia = std::getenv("NORV_BANCO_COPIA"))
        fs::copy_file(ruta, copia, fs::copy_options::overwrite_existing);
    fs::remove(ruta);
}

void BM_InformeCompleto(benchmark::State& state) {
    informe(state, "Norv Aislamientos, S.L. - Calle del Ejemplo, 1 - www.norv.example");
}
BENCHMARK(BM_InformeCompleto)->Unit(benchmark::kMillisecond);

// The footer's legal text at the longest the settings admit (400 characters, about four lines
// on every page after the cover): against BM_InformeCompleto, the most the bound lets it cost.
void BM_InformeTextoLegalMaximo(benchmark::State& state) {
    const std::string linea =
        "Norv Aislamientos, S.L. - Calle del Ejemplo, 1, 28000 Madrid - www.norv.example - NIF "
        "B00000000 - Inscrita en el Registro Mercantil de Madrid, tomo 0, folio 0, hoja M-0 - ";
    std::string texto;
    while (texto.size() < 400) texto += linea;
    texto.resize(400);
    informe(state, texto);
}
BENCHMARK(BM_InformeTextoLegalMaximo)->Unit(benchmark::kMillisecond);

}  // namespace
