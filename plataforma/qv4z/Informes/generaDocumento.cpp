/*
 * Draws a one-page A4 summary of a building's energy rating and writes it as a PDF through an
 * atomic replacement of the destination. GeneraInforme checks the filename, reads the project
 * values into DatosCertificado before the output is started, and draws inside the callback that
 * receives the temporary path. dibujar works from top to bottom with a cursor y that the block
 * helpers take and return advanced, while the footer sits at a fixed height that limits the
 * measure sets and comments above it. Lienzo wraps the cairo context for all of them, and cairo
 * errors end as FalloHost.
 */
#include "plataforma/qv4z/Informes/generaDocumento.h"

#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/motivos/motivos.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace qv4z::Informes::generaDocumento {

namespace {

using moduloXML::DatosCertificado;
using moduloXML::Indicador;
namespace fs = std::filesystem;

// A4 in points.
constexpr double kAncho = 595.28, kAlto = 841.89, kMargen = 36.0;
// Width between the side margins: 595.28 − 72 = 523.28 points.
constexpr double kUtil = kAncho - 2 * kMargen;
constexpr const char* kFuente = "DejaVu Sans";
constexpr const char* kNoDisponible = "no disponible";

struct Color {
    double r, g, b;
};
constexpr Color kNegro{0.10, 0.10, 0.10}, kGris{0.40, 0.42, 0.45}, kBlanco{1, 1, 1},
    kAzul{0.11, 0.21, 0.34}, kFondo{0.90, 0.93, 0.95}, kLinea{0.75, 0.78, 0.81};
// Conventional colours of the A–G energy scale.
constexpr Color kEscala[7] = {{0.00, 0.65, 0.31}, {0.31, 0.72, 0.28}, {0.75, 0.84, 0.19},
                              {1.00, 0.95, 0.00}, {0.99, 0.73, 0.07}, {0.95, 0.44, 0.13},
                              {0.93, 0.11, 0.14}};
// Shares its index with kEscala and with the limits in textoLimites, and is compared with
// Indicador::nota to place the marker, so the order and spelling matter in all three places.
constexpr const char* kLetras[7] = {"A", "B", "C", "D", "E", "F", "G"};

enum class Alinear { Izquierda, Centro, Derecha };

// Callers fill this with designated initializers, which must follow the declaration order; a
// member left out keeps the default given here.
struct Estilo {
    double tamano = 8.5;
    bool negrita = false;
    Color color = kNegro;
    Alinear alinear = Alinear::Izquierda;
    int lineas = 1;  // most lines shown; the rest is cut with "…"
};

// Decimal comma, as Spanish documents write figures.
std::string cifra(double x, int decimales = 2) {
    std::string t = formatoFijo(x, decimales);
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// Lets callers pass an optional straight through: an absent value turns into text here, while a
// plain double picks the overload above.
std::string cifra(const std::optional<double>& x) {
    return x ? cifra(*x) : kNoDisponible;
}

// An empty field still shows as a dash beside its label.
std::string oGuion(const std::string& t) {
    return t.empty() ? "—" : t;
}

// Drawing layer over a borrowed cairo context, which must outlive it. Each method sets the colour
// it needs, and the line width when it strokes, so no call depends on what an earlier one left
// behind.
class Lienzo {
  public:
    explicit Lienzo(cairo_t* cr) : cr_(cr) {}

    // Draws text in a box of width w from (x, y); returns the height used.
    double texto(double x, double y, double w, const std::string& t, const Estilo& e) {
        PangoLayout* capa = pango_cairo_create_layout(cr_);
        PangoFontDescription* fd = pango_font_description_from_string(kFuente);
        // An absolute size is taken in the units of the surface, which are points in a PDF. The
        // ordinary size setter would go through the font resolution, and 8.5 would no longer mean
        // 8.5 on the page.
        pango_font_description_set_absolute_size(fd, e.tamano * PANGO_SCALE);
        pango_font_description_set_weight(fd, e.negrita ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(capa, fd);
        // Pango measures in 1/PANGO_SCALE units, so sizes are multiplied on the way in and divided
        // on the way out.
        pango_layout_set_width(capa, static_cast<int>(w * PANGO_SCALE));
        pango_layout_set_wrap(capa, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_ellipsize(capa, PANGO_ELLIPSIZE_END);
        // Zero asks Pango for one line for the whole text, and a negative number is a count of
        // lines per paragraph. Either acts only with a width and an ellipsis mode set, as the
        // lines above do.
        pango_layout_set_height(capa, e.lineas == 1 ? 0 : -e.lineas);
        pango_layout_set_alignment(capa, e.alinear == Alinear::Centro    ? PANGO_ALIGN_CENTER
                                         : e.alinear == Alinear::Derecha ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
        // Texts come from the project: never read them as markup, and keep them valid UTF-8.
        std::string valido = t;
        // Only text that fails the check goes through g_utf8_make_valid, which puts replacement
        // characters where the bad bytes were. Its result is a new buffer, copied into the string
        // before it is released with g_free.
        if (!g_utf8_validate(t.data(), static_cast<gssize>(t.size()), nullptr)) {
            gchar* v = g_utf8_make_valid(t.data(), static_cast<gssize>(t.size()));
            valido = v;
            g_free(v);
        }
        pango_layout_set_text(capa, valido.c_str(), -1);
        int ancho = 0, alto = 0;
        // Measured after wrapping and cutting, so the height returned is that of the lines really
        // shown and not of the full text.
        pango_layout_get_size(capa, &ancho, &alto);
        color(e.color);
        cairo_move_to(cr_, x, y);
        pango_cairo_show_layout(cr_, capa);
        pango_font_description_free(fd);
        g_object_unref(capa);
        return static_cast<double>(alto) / PANGO_SCALE;
    }

    // Text centred vertically in a row of height h.
    void textoEnFila(double x, double y, double w, double h, const std::string& t,
                     const Estilo& e) {
        // The line height is taken as 1.17 times the font size. For size 8.5 in a row of 15 that
        // is 9.9, so the text starts (15 − 9.9) / 2 = 2.5 below the top of the row.
        texto(x, y + (h - e.tamano * 1.17) / 2.0, w, t, e);
    }

    void rectangulo(double x, double y, double w, double h, Color c) {
        color(c);
        cairo_rectangle(cr_, x, y, w, h);
        cairo_fill(cr_);
    }
    void linea(double x0, double y0, double x1, double y1, Color c, double grosor = 0.5) {
        color(c);
        cairo_set_line_width(cr_, grosor);
        cairo_move_to(cr_, x0, y0);
        cairo_line_to(cr_, x1, y1);
        cairo_stroke(cr_);
    }
    void marco(double x, double y, double w, double h, Color c, double grosor = 0.5) {
        color(c);
        cairo_set_line_width(cr_, grosor);
        cairo_rectangle(cr_, x, y, w, h);
        cairo_stroke(cr_);
    }
    // Bar with a pointed end: to the right (scale bars) or to the left (marker).
    void flecha(double x, double y, double w, double h, Color c, bool haciaDerecha) {
        // The point takes half the height, which gives it 45° sides and needs w to be larger than
        // h / 2. A scale bar 21 high has a tip 10.5 long.
        const double punta = h / 2.0;
        color(c);
        if (haciaDerecha) {
            cairo_move_to(cr_, x, y);
            cairo_line_to(cr_, x + w - punta, y);
            cairo_line_to(cr_, x + w, y + h / 2.0);
            cairo_line_to(cr_, x + w - punta, y + h);
            cairo_line_to(cr_, x, y + h);
        } else {
            cairo_move_to(cr_, x + punta, y);
            cairo_line_to(cr_, x + w, y);
            cairo_line_to(cr_, x + w, y + h);
            cairo_line_to(cr_, x + punta, y + h);
            cairo_line_to(cr_, x, y + h / 2.0);
        }
        cairo_close_path(cr_);
        cairo_fill(cr_);
    }

  private:
    void color(Color c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
    cairo_t* cr_;
};

// Returns y + 20: the 16-point band plus a gap of 4. The space checks in dibujar count on that 20.
double tituloSeccion(Lienzo& l, double y, const std::string& t) {
    l.rectangulo(kMargen, y, kUtil, 16, kFondo);
    l.rectangulo(kMargen, y, 3, 16, kAzul);
    l.textoEnFila(kMargen + 8, y, kUtil - 16, 16, t,
                  {.tamano = 8.5, .negrita = true, .color = kAzul});
    return y + 16 + 4;
}

// Label/value rows in one column; returns the y below the last row.
double filasEtiquetaValor(Lienzo& l, double x, double y, double w,
                          const std::vector<std::pair<std::string, std::string>>& filas,
                          double fraccionEtiqueta = 0.34) {
    constexpr double kFila = 15.0;
    // The label gets a fixed share of the column and the value the rest; each is a single line, so
    // long text ends in an ellipsis instead of moving the rows below.
    const double wEtiqueta = w * fraccionEtiqueta;
    for (const auto& [etiqueta, valor] : filas) {
        l.textoEnFila(x + 2, y, wEtiqueta - 4, kFila, etiqueta, {.tamano = 7.5, .color = kGris});
        l.textoEnFila(x + wEtiqueta, y, w - wEtiqueta - 2, kFila, valor, {.tamano = 8.5});
        // y moves first so that the rule closes the row just written. Six rows therefore add 90
        // points.
        y += kFila;
        l.linea(x, y, x + w, y, kLinea);
    }
    return y;
}

// The limits text of letter i: "< AB", "AB – BC", …, "≥ FG".
std::string textoLimites(const std::array<double, 6>& lim, int i) {
    // Six limits separate seven letters, so the end letters have one limit each and the others lie
    // between lim[i − 1] and lim[i]. With limits 10 and 20 in places 1 and 2, letter C (i = 2)
    // reads "10,0 – 20,0".
    if (i == 0) return "< " + cifra(lim[0], 1);
    if (i == 6) return "≥ " + cifra(lim[5], 1);
    return cifra(lim[i - 1], 1) + " – " + cifra(lim[i], 1);
}

// One A–G scale with the building's marker; returns the y below it.
double escala(Lienzo& l, double x, double y, double w, const std::string& titulo,
              const Indicador& ind) {
    l.texto(x, y, w, titulo, {.tamano = 8, .negrita = true, .color = kAzul, .lineas = 2});
    // A fixed step with room for the two title lines, whatever their real height, so that two
    // scales drawn side by side keep their bars level.
    y += 26;
    constexpr double kFila = 21.0, kHueco = 3.0;
    const double wMarcador = 78.0;
    // The bars share the width with the marker column and a gap of 8. In the panels of dibujar,
    // 249.64 wide, this leaves 163.64.
    const double wEscala = w - wMarcador - 8;
    l.textoEnFila(x, y, wEscala, 12, "Escala", {.tamano = 6.5, .color = kGris});
    l.textoEnFila(x + w - wMarcador, y, wMarcador, 12, "Edificio",
                  {.tamano = 6.5, .color = kGris, .alinear = Alinear::Centro});
    y += 13;
    const double y0 = y;
    for (int i = 0; i < 7; ++i) {
        // Bars grow evenly from 42 % of the width for A to 100 % for G; D (i = 3) gets 0.42 + 0.29
        // = 71 %.
        const double wBarra = wEscala * (0.42 + 0.58 * i / 6.0);
        // Black on the light bars C, D and E, white on the darker ones.
        const Color texto = (i >= 2 && i <= 4) ? kNegro : kBlanco;
        l.flecha(x, y, wBarra, kFila, kEscala[i], true);
        l.textoEnFila(x + 6, y, 20, kFila, kLetras[i],
                      {.tamano = 12, .negrita = true, .color = texto});
        // Without limits the bars keep only their letters. The text box stops short of the arrow's
        // tip, which is kFila / 2 long.
        if (ind.limites)
            l.textoEnFila(x + 24, y, wBarra - 24 - kFila / 2 - 2, kFila,
                          textoLimites(*ind.limites, i),
                          {.tamano = 7, .color = texto, .alinear = Alinear::Derecha});
        // The marker sits level with the bar whose letter equals the rating, one point taller on
        // each side. A rating without a figure still gets its marker, with "no disponible" in
        // smaller type so that it fits.
        if (ind.nota == kLetras[i]) {
            const double xm = x + w - wMarcador;
            l.flecha(xm, y - 1, wMarcador, kFila + 2, kNegro, false);
            const std::string valor = ind.valor ? cifra(*ind.valor) : kNoDisponible;
            l.textoEnFila(xm + kFila / 2, y - 1, wMarcador - kFila / 2 - 16, kFila + 2, valor,
                          {.tamano = ind.valor ? 9.5 : 6.5,
                           .negrita = true,
                           .color = kBlanco,
                           .alinear = Alinear::Centro});
            l.textoEnFila(
                xm + wMarcador - 16, y - 1, 14, kFila + 2, kLetras[i],
                {.tamano = 11, .negrita = true, .color = kBlanco, .alinear = Alinear::Centro});
        }
        y += kFila + kHueco;
    }
    if (ind.nota.empty()) {
        // No letter: say so where the marker would be.
        const double xm = x + w - wMarcador;
        // Row of letter D, the middle of the scale: 3 · 24 = 72 below the first bar. A value
        // without a letter is still printed here.
        const double ym = y0 + 3 * (kFila + kHueco);
        l.marco(xm, ym - 6, wMarcador, kFila + 12, kGris);
        l.texto(
            xm + 2, ym - 3, wMarcador - 4,
            ind.valor ? cifra(*ind.valor) + "\nsin calificación" : "calificación\nno disponible",
            {.tamano = 7, .color = kGris, .alinear = Alinear::Centro, .lineas = 2});
    }
    // Always 207 below the y received: 26 for the title, 13 for the headings and seven rows of 24.
    return y;
}

// Tells the two missing parts apart: a value without a letter gives "?  (45,20)", a letter without
// a value gives "C  (no disponible)", and "sin calificar" appears only when both are missing.
std::string textoIndicador(const Indicador& ind) {
    if (!ind.valor && ind.nota.empty()) return "sin calificar";
    return (ind.nota.empty() ? std::string("?") : ind.nota) + "  (" + cifra(ind.valor) + ")";
}

// Lays out the whole page on cr without checking for cairo errors; they stay recorded in the
// context, and the caller reads them afterwards. The blocks must be drawn in this order because
// each starts where the previous one ended.
void dibujar(cairo_t* cr, const DatosCertificado& d) {
    Lienzo l(cr);
    double y = kMargen;

    // Header band.
    l.rectangulo(kMargen, y, kUtil, 54, kAzul);
    l.texto(kMargen + 12, y + 9, kUtil - 150, "CERTIFICADO DE EFICIENCIA ENERGÉTICA",
            {.tamano = 15, .negrita = true, .color = kBlanco});
    l.texto(kMargen + 12, y + 32, kUtil - 150,
            "Resumen de la calificación energética · Edificio existente",
            {.tamano = 8.5, .color = kBlanco});
    if (!d.fechaInforme.empty())
        l.texto(kMargen + kUtil - 140, y + 12, 128, "Fecha del informe\n" + d.fechaInforme,
                {.tamano = 8, .color = kBlanco, .alinear = Alinear::Derecha, .lineas = 2});
    y += 54 + 12;

    // Identification.
    y = tituloSeccion(l, y, "IDENTIFICACIÓN DEL EDIFICIO");
    std::string catastro;
    // Joins the references with ", " and no separator before the first; with none, catastro stays
    // empty and its row shows a dash.
    for (const auto& r : d.referenciasCatastrales) catastro += (catastro.empty() ? "" : ", ") + r;
    // Two equal columns with a gap of 14, reused below by the main figures: (523.28 − 14) / 2 =
    // 254.64.
    const double wCol = (kUtil - 14) / 2;
    const double yIzq = filasEtiquetaValor(l, kMargen, y, wCol,
                                           {{"Nombre del edificio", oGuion(d.nombreEdificio)},
                                            {"Dirección", oGuion(d.direccion)},
                                            {"Municipio", oGuion(d.municipio)},
                                            {"Código postal", oGuion(d.codigoPostal)},
                                            {"Provincia", oGuion(d.provincia)},
                                            {"Referencia catastral", oGuion(catastro)}});
    const double yDer = filasEtiquetaValor(
        l, kMargen + wCol + 14, y, wCol,
        {{"Tipo de edificio", oGuion(d.programa)},
         {"Superficie útil", d.superficie ? cifra(*d.superficie) + " m²" : kNoDisponible},
         {"Zona climática", oGuion(d.zonaClimatica)},
         {"Año de construcción", oGuion(d.anoConstruccion)},
         {"Fecha de la visita", oGuion(d.fechaVisita)},
         {"Procedimiento", "Edificio existente"}});
    // Both columns start at the same y, so the next block must clear the longer one.
    y = std::max(yIzq, yDer) + 12;

    // Rating scales.
    y = tituloSeccion(l, y, "CALIFICACIÓN ENERGÉTICA OBTENIDA");
    y += 4;
    const double wPanel = (kUtil - 24) / 2;
    const double y1 =
        escala(l, kMargen, y, wPanel, "CONSUMO DE ENERGÍA PRIMARIA NO RENOVABLE\n[kWh/m² año]",
               d.enPrimNoRen);
    const double y2 = escala(l, kMargen + wPanel + 24, y, wPanel,
                             "EMISIONES DE DIÓXIDO DE CARBONO\n[kg CO₂/m² año]", d.emisiones);
    // Drawn after both scales because its length depends on where they end.
    l.linea(kMargen + wPanel + 12, y, kMargen + wPanel + 12, std::max(y1, y2) - 3, kLinea);
    y = std::max(y1, y2) + 10;

    // Main figures.
    y = tituloSeccion(l, y, "INDICADORES PRINCIPALES");
    std::vector<std::pair<std::string, std::string>> izq = {
        {"Demanda global", cifra(d.demanda)},
        {"Demanda de calefacción", cifra(d.ddaBrutaCal)},
        {"Demanda de refrigeración", cifra(d.ddaBrutaRef)},
        {"Demanda de ACS", cifra(d.ddaBrutaACS)},
    };
    std::vector<std::pair<std::string, std::string>> der = {
        {"Energía final", cifra(d.enFinal)},
        {"Energía primaria no renovable", cifra(d.enPrimNoRen.valor)},
    };
    // Fuels with no consumption are skipped, and the column stops at six rows, so at most four
    // fuels appear, in the order of the container. The cap also bounds the height taken from the
    // sections below.
    for (const auto& [combustible, valor] : d.consumoPorCombustible)
        if (valor != 0.0 && der.size() < 6)
            der.emplace_back("Energía final · " + combustible, cifra(valor));
    const double yA = filasEtiquetaValor(l, kMargen, y, wCol, izq, 0.6);
    const double yB = filasEtiquetaValor(l, kMargen + wCol + 14, y, wCol, der, 0.6);
    y = std::max(yA, yB) + 2;
    l.texto(kMargen, y, kUtil, "Valores en kWh por m² de superficie útil y año.",
            {.tamano = 6.5, .color = kGris});
    y += 14;

    // Measure sets, as many as the page holds once the comments have their room.
    const double pie = kAlto - kMargen - 22;
    // A warning goes before the comments, so it is the comments that lose lines first when the
    // room runs out.
    std::string observaciones = d.comentarios == "-" ? "" : d.comentarios;
    if (!d.aviso.empty())
        observaciones = "Aviso: " + d.aviso + (observaciones.empty() ? "" : "\n" + observaciones);
    const bool hayComentarios = !observaciones.empty();
    // 20 for the section title, four lines of 10.5 and 12 to spare make 74 points. With nothing to
    // print, the table may use that room.
    const double reservaComentarios = hayComentarios ? 20 + 4 * 10.5 + 12 : 0;
    // Asks for room for the title (20) plus the column headings and one row (30) before starting
    // the section.
    if (!d.conjuntos.empty() && y + 20 + 30 + reservaComentarios < pie) {
        y = tituloSeccion(l, y, "CONJUNTOS DE MEDIDAS DE MEJORA");
        constexpr double kFila = 15.0;
        const double c1 = kUtil * 0.5, c2 = kUtil * 0.25;
        l.textoEnFila(kMargen + 2, y, c1, kFila, "Conjunto",
                      {.tamano = 7, .negrita = true, .color = kGris});
        l.textoEnFila(kMargen + c1, y, c2, kFila, "Energía primaria no renovable",
                      {.tamano = 7, .negrita = true, .color = kGris});
        l.textoEnFila(kMargen + c1 + c2, y, c2, kFila, "Emisiones de CO₂",
                      {.tamano = 7, .negrita = true, .color = kGris});
        y += kFila;
        l.linea(kMargen, y, kMargen + kUtil, y, kLinea);
        constexpr std::size_t kMaxConjuntos = 10;
        // With the rows starting at y = 596 and comments to print, (783.89 − 74 − 10 − 596) / 15 =
        // 6.9, so six rows fit; without comments it is 11.9, capped at ten. The minimum of 1.0
        // applies before the cast, since a negative double has no valid size_t value.
        const std::size_t caben = std::min(
            kMaxConjuntos,
            static_cast<std::size_t>(std::max(1.0, (pie - reservaComentarios - 10 - y) / kFila)));
        std::size_t n = 0;
        for (const auto& c : d.conjuntos) {
            // When not all sets fit, the last free row gives the count of those left out. With
            // caben = 6 and 9 sets, five are drawn and the sixth row says that 4 more remain.
            if (n + 1 == caben && d.conjuntos.size() > caben) {
                l.textoEnFila(kMargen + 2, y, kUtil, kFila,
                              "… y " + std::to_string(d.conjuntos.size() - n) + " conjuntos más",
                              {.tamano = 8, .color = kGris});
                y += kFila;
                break;
            }
            l.textoEnFila(kMargen + 2, y, c1 - 6, kFila, oGuion(c.nombre), {.tamano = 8.5});
            l.textoEnFila(kMargen + c1, y, c2, kFila, textoIndicador(c.enPrimNoRen),
                          {.tamano = 8.5});
            l.textoEnFila(kMargen + c1 + c2, y, c2, kFila, textoIndicador(c.emisiones),
                          {.tamano = 8.5});
            y += kFila;
            l.linea(kMargen, y, kMargen + kUtil, y, kLinea);
            ++n;
        }
        y += 10;
    }

    // The rating's warning and the comments ("-" means none).
    if (hayComentarios && y + 40 < pie) {
        y = tituloSeccion(l, y, "OBSERVACIONES");
        // The check above leaves over 20 points after the title, so at least one line fits. If
        // only the reserved 74 remain, 54 are left here and (54 − 4) / 10.5 = 4.8 gives four
        // lines; the call caps the number at six.
        const int lineas = std::max(1, static_cast<int>((pie - y - 4) / 10.5));
        y += l.texto(kMargen + 2, y, kUtil - 4, observaciones,
                     {.tamano = 8, .lineas = std::min(lineas, 6)});
    }

    // Footer.
    l.linea(kMargen, pie, kMargen + kUtil, pie, kAzul, 0.8);
    l.texto(kMargen, pie + 5, kUtil - 80,
            "Resumen de la calificación energética del edificio en su estado actual.",
            {.tamano = 6.5, .color = kGris});
    l.texto(kMargen + kUtil - 80, pie + 5, 80, "Página 1 de 1",
            {.tamano = 6.5, .color = kGris, .alinear = Alinear::Derecha});
}

}  // namespace

void GeneraInforme(const ArgsGeneraInforme& a) {
    if (!a.filename.esTexto() || a.filename.comoTexto().empty())
        throw std::invalid_argument("GeneraInforme: no se ha indicado el archivo del informe");
    const fs::path destino(a.filename.comoTexto());
    // Read before the output is started, so a project without usable results throws while the
    // earlier report is still untouched.
    const DatosCertificado d = moduloXML::leerDatosCertificado(
        a.objEdificio, a.datosAdmin, a.listadoConjuntosMMUsuario, a.datosConfiguracionInforme);

    // Throws on every call, so nothing after a call to it runs. It gives all write failures the
    // same opening, with the file's name.
    auto fallo = [&](const std::string& motivo) {
        throw FalloHost("no se pudo escribir el certificado " + motivos::nombrado(destino) + ": " +
                        motivo);
    };
    // Cairo's status in plain words, its own after them.
    auto falloCairo = [&](cairo_status_t estado) {
        // Only the two causes a user can act on get their own wording; any other status is
        // reported as a drawing failure.
        const char* motivo = estado == CAIRO_STATUS_WRITE_ERROR ? "no se pudo escribir en el disco"
                             : estado == CAIRO_STATUS_NO_MEMORY ? "no hay memoria suficiente"
                                                                : "no se pudo dibujar";
        fallo(motivos::conDetalle(motivo, cairo_status_to_string(estado)));
    };
    // A failure never leaves a broken or half-written report in place of the earlier one.
    const std::error_code ec =
        archivoAtomico::escribirAtomico(destino, [&](const fs::path& temporal) {
            // Declared before the context so that the surface is released last, also when
            // falloCairo throws.
            std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sup(
                cairo_pdf_surface_create(temporal.c_str(), kAncho, kAlto), cairo_surface_destroy);
            // Cairo returns a surface in an error state instead of null, so the status has to be
            // asked for.
            if (cairo_surface_status(sup.get()) != CAIRO_STATUS_SUCCESS)
                falloCairo(cairo_surface_status(sup.get()));
            const std::string titulo = "Certificado de eficiencia energética" +
                                       (d.nombreEdificio.empty() ? "" : " · " + d.nombreEdificio);
            cairo_pdf_surface_set_metadata(sup.get(), CAIRO_PDF_METADATA_TITLE, titulo.c_str());
            {
                // The inner block ends the context's life before the surface is finished below.
                std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(sup.get()),
                                                                      cairo_destroy);
                dibujar(cr.get(), d);
                cairo_show_page(cr.get());
                // A cairo context keeps its first error and ignores later drawing, so one check
                // here covers everything dibujar did.
                if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
                    falloCairo(cairo_status(cr.get()));
            }
            // Finishing writes out what is still pending, so a full disk may show up only in the
            // status read after it. Leaving this to the destructor would lose that error.
            cairo_surface_finish(sup.get());
            if (cairo_surface_status(sup.get()) != CAIRO_STATUS_SUCCESS)
                falloCairo(cairo_surface_status(sup.get()));
            // Reached only when no status check failed, because falloCairo throws.
            return true;
        });
    // Errors from the file operations around the drawing come back as a code instead of an
    // exception, and end in the same FalloHost.
    if (ec) fallo(motivos::motivoDelSistema(ec));
}

}  // namespace qv4z::Informes::generaDocumento
