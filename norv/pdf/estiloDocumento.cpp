/*
 * Loads the report's fonts into a registry and defines the colours, paragraph styles and table
 * commands that refer to those faces by name. The styles are constants built at program start and
 * hold only the names of fonts, so fuentes() can run later, but before text is laid out with them.
 * Each font family has its own rule for failure: Arial must load from its folder, Calibri may be
 * missing, and Verdana goes through the name search with a second name to try. The table styles
 * share helpers that colour the rating rows.
 */
#include "norv/pdf/estiloDocumento.h"

#include <spdlog/spdlog.h>

#include <array>
#include <exception>
#include <iostream>
#include <string>

#include "norv/pdf/utilesDocumento.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"

namespace norv::pdf::estiloDocumento {

namespace fs = std::filesystem;
using namespace maquetacion;

namespace {

struct FilaFuente {
    const char* nombre;
    const char* archivo;
};

constexpr std::array<FilaFuente, 4> kArial{{{"Arial", "arial.ttf"},
                                            {"ArialN", "arialn.ttf"},
                                            {"ArialB", "arialBold.ttf"},
                                            {"ArialI", "arialItalic.ttf"}}};
constexpr std::array<FilaFuente, 3> kCalibri{{{"Calibri", "calibri.ttf"},
                                              {"CalibriB", "calibriBold.ttf"},
                                              {"CalibriI", "calibriItalic.ttf"}}};
struct FilaVerdana {
    const char* nombre;
    const char* archivo;
    const char* respaldo;
};
// The fallbacks use the names that sustitutoFuente knows, not those of the arialFont folder:
// arialbd.ttf can lead to LiberationSans-Bold.ttf, while arialBold.ttf has no row there.
constexpr std::array<FilaVerdana, 4> kVerdana{{{"Verdana", "Verdana.ttf", "arial.ttf"},
                                               {"VerdanaB", "Verdanab.ttf", "arialbd.ttf"},
                                               {"VerdanaK", "Verdanai.ttf", "ariali.ttf"},
                                               {"VerdanaBK", "Verdanaz.ttf", "arialbi.ttf"}}};

// A bare name through the search; a name the search does not find fails like a missing file.
void registrarPorNombre(RegistroFuentes& registro, const BusquedaFuentes& busqueda,
                        const std::string& nombre, const std::string& archivo) {
    auto ruta = busqueda.buscar(archivo);
    // Throwing here lets the caller's one catch treat a name not found and a file that fails to
    // load alike.
    if (!ruta) throw ErrorFuente("No se encuentra el archivo de fuente " + archivo);
    registro.registrar(nombre, *ruta);
}

// The exception thrown is given no details, so the face, the file and the cause go to the log
// first. It never returns, which ends the registration at the first fatal face.
[[noreturn]] void fallo(const std::string& cara, const std::string& archivo,
                        const std::exception& e) {
    spdlog::info("Exception: la fuente {} ({}) no se ha podido cargar: {}", cara, archivo,
                 e.what());
    throw FuenteAusente();
}

}  // namespace

void fuentes(const fs::path& directorioFuentes, const BusquedaFuentes& busqueda,
             RegistroFuentes& registro, std::ostream& salida) {
    // The family only names faces; it holds whether or not they load.
    registro.registrarFamilia("Verdana", "VerdanaB", "VerdanaK", "VerdanaBK");
    for (const auto& f : kArial) {
        fs::path ruta = directorioFuentes / "arialFont" / f.archivo;
        try {
            registro.registrar(f.nombre, ruta);
        } catch (const std::exception& e) {
            fallo(f.nombre, ruta.string(), e);
        }
    }
    // There is no bold italic Arial face, so ArialB fills that place too. The family is registered
    // only once its three faces have loaded.
    registro.registrarFamilia("Arial", "ArialB", "ArialI", "ArialB");
    // The try surrounds the whole loop: if calibriBold.ttf fails, Calibri stays registered,
    // CalibriI is not attempted and the work goes on with Verdana.
    try {
        for (const auto& f : kCalibri)
            registro.registrar(f.nombre, directorioFuentes / "calibriFont" / f.archivo);
    } catch (const std::exception&) {
        salida << "No funciona la fuente" << std::endl;
        // std::endl has flushed the notice by now, so the stream's state tells whether it could be
        // written. A notice that cannot be written is fatal, unlike the missing Calibri itself.
        if (!salida) fallo("Calibri", "salida estándar", std::runtime_error("no se pudo escribir"));
    }
    // Each face falls back on its own, so Verdana and Arial files can be mixed. For VerdanaB the
    // search gets Verdanab.ttf and then arialbd.ttf, and whichever loads is registered as
    // VerdanaB. A file that is found but does not load also moves on to the fallback.
    for (const auto& f : kVerdana) {
        try {
            registrarPorNombre(registro, busqueda, f.nombre, f.archivo);
        } catch (const std::exception&) {
            try {
                registrarPorNombre(registro, busqueda, f.nombre, f.respaldo);
            } catch (const std::exception& e) {
                fallo(f.nombre, std::string(f.archivo) + ", " + f.respaldo, e);
            }
        }
    }
}

void fuentes() {
    // Static, so the installed fonts are listed once and later calls reuse the list; a font
    // installed meanwhile is not seen.
    static const BusquedaFuentesSistema busqueda;
    fuentes(tablasPermanentes::tablas().DirectorioFuentes, busqueda, RegistroFuentes::proceso(),
            std::cout);
}

const Color colorTextoGris = Color::rgb255(115, 115, 115);
const Color colorTextoNegro = colors::black;

namespace {

ParagraphStyle estilo(const char* fuente, double tamano, double leading, Color color,
                      TextAlign alineacion) {
    ParagraphStyle e;
    e.fontName = fuente;
    e.fontSize = tamano;
    e.leading = leading;
    e.textColor = color;
    e.alignment = alineacion;
    return e;
}

ParagraphStyle conVinieta() {
    ParagraphStyle e = estilo("Arial", 10, 18, colors::black, TA_JUSTIFY);
    // The bullet starts at 15 and the text at 30, which leaves 15 for the bullet and the gap after
    // it.
    e.leftIndent = 30;
    e.rightIndent = 14;
    e.bulletAnchor = "start";
    e.bulletFontName = "Symbol";
    e.bulletFontSize = 10;
    e.bulletIndent = 15;
    return e;
}

// Takes the style by value, so the one passed in keeps its own indent.
ParagraphStyle sangrado(ParagraphStyle e, double primeraLinea) {
    e.firstLineIndent = primeraLinea;
    return e;
}

// Objects at namespace scope in one file are initialised from top to bottom, so these colours must
// stay above the styles and tables that copy them.
const Color kAzulTitulo = HexColor("#222E6A");
const Color kNegro = HexColor("#000000");
constexpr double kLeadingPorDefecto = 12;

// Rows 2 to 8 hold the classes A to G; column 0 takes the class colour.
void coloresClase(TableStyle& t) {
    static const char* kClases[] = {"#4CAF50", "#8BC34A", "#CDDC39", "#FFEB3B",
                                    "#FFC107", "#FF9800", "#F44336"};
    // r - 2 maps rows 2 to 8 onto entries 0 to 6, so the loop's bounds and the seven colours must
    // change together.
    for (int r = 2; r <= 8; ++r) t.push_back(background({0, r}, {0, r}, HexColor(kClases[r - 2])));
}

// Header, subheader and the green bands of the value columns 1..ultima.
void bandas(TableStyle& t, int ultima) {
    t.push_back(background({1, 0}, {ultima, 0}, HexColor("#00B050")));
    t.push_back(background({1, 1}, {ultima, 1}, HexColor("#83E28E")));
    // Only the even rows are tinted; rows 3, 5 and 7 get no background here. Starting at column 1
    // leaves the class colours of column 0 alone.
    for (int r : {2, 4, 6, 8}) t.push_back(background({1, r}, {ultima, r}, HexColor("#C1F0C8")));
}

TableStyle hacerResultados2() {
    // Five columns: the class and four values under one merged header. The order of the lines
    // matters: the grey grid covers the whole table, the white one then hides the borders of the
    // two corner cells above the classes, and the last two commands draw again in grey the edges
    // those cells share with the rest.
    TableStyle t{span({1, 0}, {4, 0}),
                 align("ALIGN", {1, 1}, {-1, -1}, "CENTER"),
                 align("VALIGN", {1, 1}, {-1, -1}, "MIDDLE"),
                 lineCmd("GRID", {0, 0}, {4, -1}, 0.5, colors::grey),
                 lineCmd("GRID", {0, 0}, {0, 1}, 0.5, colors::white),
                 lineCmd("LINEBEFORE", {1, 0}, {1, 1}, 0.5, colors::grey),
                 lineCmd("LINEBELOW", {0, 1}, {0, 1}, 0.5, colors::grey)};
    coloresClase(t);
    bandas(t, 4);
    return t;
}

TableStyle hacerResultados() {
    // Nine columns: the class, then two groups of four values, 1 to 4 and 5 to 8, each under its
    // own merged header. Column 0 gets its grid only from row 2 down, so the corner needs no white
    // lines. The thicker black line after column 4 parts the groups from row 0 to row 8, and comes
    // after the grey grids so as to lie over them.
    TableStyle t{span({1, 0}, {4, 0}),
                 span({5, 0}, {8, 0}),
                 align("VALIGN", {0, 0}, {-1, -1}, "MIDDLE"),
                 lineCmd("GRID", {1, 0}, {4, 0}, 0.5, colors::grey),
                 lineCmd("GRID", {5, 0}, {8, 0}, 0.5, colors::grey),
                 lineCmd("LINEBEFORE", {1, 0}, {8, 0}, 0.5, colors::grey),
                 lineCmd("GRID", {1, 1}, {-1, -1}, 0.5, colors::grey),
                 lineCmd("GRID", {0, 2}, {-1, -1}, 0.5, colors::grey),
                 lineCmd("LINEAFTER", {4, 0}, {4, 8}, 1, kNegro)};
    coloresClase(t);
    bandas(t, 8);
    return t;
}

}  // namespace

const ParagraphStyle textoNormal = estilo("Arial", 10, 15, colorTextoNegro, TA_JUSTIFY);
const ParagraphStyle tabla1ContenidosConVinietaAnexo = conVinieta();
const ParagraphStyle textoPiePagina = estilo("Verdana", 6, 15, colorTextoGris, TA_JUSTIFY);
const TableStyle tablaPie{align("ALIGN", {0, 0}, {-1, -1}, "CENTER"),
                          align("VALIGN", {0, 0}, {-1, -1}, "MIDDLE")};
// Rows 0, 2 and 4 are shaded across the first two columns only; the grid and the vertical centring
// reach the whole table through the -1 indexes, which stand for the last column and row.
const TableStyle tablaDatosEdificio{align("VALIGN", {0, 0}, {-1, -1}, "MIDDLE"),
                                    lineCmd("GRID", {0, 0}, {-1, -1}, 1, colorTextoNegro),
                                    background({0, 0}, {1, 0}, HexColor("#c0e6f5")),
                                    background({0, 2}, {1, 2}, HexColor("#c0e6f5")),
                                    background({0, 4}, {1, 4}, HexColor("#c0e6f5"))};
const TableStyle tablaResultados2 = hacerResultados2();
const TableStyle tablaResultados = hacerResultados();
const ParagraphStyle tituloPequeno = estilo("ArialB", 11, 24, kAzulTitulo, TA_LEFT);
const ParagraphStyle tituloMedidaMejora =
    estilo("Arial", 11, kLeadingPorDefecto, kAzulTitulo, TA_LEFT);
const ParagraphStyle tituloEnanoNegrita =
    estilo("Arial", 14, kLeadingPorDefecto, colors::black, TA_LEFT);
const ParagraphStyle textoTablaDatosGenerales = estilo("ArialB", 12, 15, kAzulTitulo, TA_LEFT);
const ParagraphStyle textoTablaDatosGenerales2 = estilo("Arial", 12, 15, kNegro, TA_LEFT);
const ParagraphStyle textoTituloAnalisisEnergetico =
    estilo("ArialB", 8, 8, colors::black, TA_CENTER);
const ParagraphStyle textoTituloAnalisisEnergetico2 =
    estilo("ArialB", 7, 8, colors::black, TA_CENTER);
const ParagraphStyle textoSubTituloAnalisisEnergetico =
    estilo("ArialB", 7, 10, colors::black, TA_CENTER);
const ParagraphStyle textoAnalisisEnergetico =
    estilo("Arial", 10, kLeadingPorDefecto, colors::black, TA_CENTER);
const ParagraphStyle textoTituloPorcentajeReduccion =
    estilo("ArialB", 10, kLeadingPorDefecto, colors::black, TA_CENTER);
// The 80 indents the first line alone, not the lines it wraps onto. The text is white, so it needs
// a darker background beneath it.
const ParagraphStyle tituloPortada =
    sangrado(estilo("ArialB", 16, 18, colors::white, TA_CENTER), 80);
const ParagraphStyle textoIndice =
    sangrado(estilo("Arial", 11, 15, colors::white, TA_JUSTIFY), 150);

}  // namespace norv::pdf::estiloDocumento
