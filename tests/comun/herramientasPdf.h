// Test helpers that look at PDF files with the poppler tools and qpdf, run directly (no
// shell). A missing tool makes the helper throw, so a test fails instead of skipping.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pruebas::pdf {

struct Salida {
    int estado = -1;
    std::string salida, errores;
};

// Runs `programa` (found on PATH) with its arguments; throws std::runtime_error when it
// cannot be started.
Salida ejecutar(const std::string& programa, const std::vector<std::string>& argumentos);

// Text of each page (pdftotext -layout, page by page).
std::vector<std::string> textoPorPagina(const std::filesystem::path& pdf);

// The pages from the first whose text holds `encabezado` to the last: their text, page after
// page, and their pictures as "<page> <type> <width>x<height>" (pdfimages -list, a soft mask
// a row of its own), the page counted from that first one. Empty when no page holds it.
struct Tramo {
    std::string texto;
    std::vector<std::string> imagenes;
};
Tramo desdeEncabezado(const std::filesystem::path& pdf, const std::string& encabezado);

struct Palabra {
    std::string texto;
    double xMin, yMin, xMax, yMax;  // points, origin top left
};
struct PaginaCajas {
    double ancho = 0, alto = 0;
    std::vector<Palabra> palabras;
};
// Words with their boxes (pdftotext -bbox-layout).
std::vector<PaginaCajas> cajas(const std::filesystem::path& pdf);

struct FuentePdf {
    std::string nombre, tipo;
    bool incrustada = false;
};
std::vector<FuentePdf> fuentes(const std::filesystem::path& pdf);

// pdfinfo's fields ("Pages", "Page size", ...).
std::map<std::string, std::string> info(const std::filesystem::path& pdf);

// `qpdf --check`: empty when the file passes, else the tool's complaint.
std::string comprobar(const std::filesystem::path& pdf);

// Every page as PNG at `ppp` dots per inch into `carpeta` with the prefix; the files in page
// order.
std::vector<std::filesystem::path> renderizar(const std::filesystem::path& pdf,
                                              const std::filesystem::path& carpeta,
                                              const std::string& prefijo, int ppp = 72);

struct Rgb {
    int r, g, b;
};
// The pixel of a PNG at (x, y) pixels from its top left.
Rgb pixel(const std::filesystem::path& png, int x, int y);

// A baseline JPEG of `ancho` x `alto` pixels of one colour (0xRRGGBBAA), made by gdk-pixbuf.
std::string jpegDeUnColor(int ancho, int alto, unsigned color);

// Folder for pictures kept after the tests (<build>/artefactos/<nombre>), created empty.
std::filesystem::path carpetaArtefactos(const std::string& nombre);

}  // namespace pruebas::pdf
