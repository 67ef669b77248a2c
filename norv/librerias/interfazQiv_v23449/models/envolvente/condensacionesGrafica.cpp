// The vapour-pressure chart of a condensation check: twelve monthly panels
// across the element's thickness, drawn with cairo and pango.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/condensaciones.h"

#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/motivos/motivos.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace norv::interfazQiv {

namespace {

// Drawing coordinates are in points (1/72 inch) for both output formats, so 19 × 25 cm becomes
// about 538.6 × 708.7 points.
constexpr double kPuntosPorCm = 72.0 / 2.54;
constexpr double kAncho = 19 * kPuntosPorCm, kAlto = 25 * kPuntosPorCm;
// Applies to PNG only: the page becomes 1122 × 1476 pixels, while the drawing code keeps working
// in points.
constexpr double kPngPorPunto = 150.0 / 72.0;  // 150 dpi
constexpr double kBorde = 0.03;                // m of air drawn either side

// Components run from 0 to 1. The bands use a low alpha, so overlapping tints stay pale behind the
// curves.
struct Color {
    double r, g, b, a = 1.0;
};
const Color kRojo{1, 0, 0}, kAzul{0, 0, 1}, kCian{0, 0.75, 0.75}, kNegro{0, 0, 0},
    kGris{0.8, 0.8, 0.8}, kBandaExterior{0, 0, 1, 0.05}, kBandaInterior{1, 0, 0, 0.05},
    kBandaAislante{1, 1, 0, 0.15};

void color(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Tick labels as the general decimal format with 12 significant digits.
std::string etiquetaNumero(double x) {
    // Twelve digits hide the binary noise of summed thicknesses: 0.30000000000000004 prints as
    // "0.3".
    char b[32];
    std::snprintf(b, sizeof b, "%.12g", x);
    return b;
}

// A "nice" step (1, 2, 5 × 10^k) giving about `n` intervals over the range.
double pasoRedondo(double rango, int n) {
    // A zero or negative range has no usable logarithm; the step of 1 still lets a tick loop
    // advance.
    if (rango <= 0) return 1;
    const double bruto = rango / n;
    const double p = std::pow(10.0, std::floor(std::log10(bruto)));
    // Rounds the raw step up, so the range holds at most about n intervals. With a range of 1800
    // and n = 5 the raw step is 360 and p is 100; 100 and 200 are too small, so the step is 500.
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (bruto <= f * p) return f * p;
    return 10 * p;
}

enum class Ancla { izquierda, centro, derecha };

// Draws t with x as its left edge, centre or right edge according to ancla, and y as its vertical
// centre, or as its first baseline when baseline is set. With vertical the text is turned to read
// upwards, and the offsets apply along the turned axes. The save and restore pair gives the caller
// back its colour and transform.
void texto(cairo_t* cr, const std::string& t, double x, double y, double tamano, Ancla ancla,
           bool vertical = false, bool baseline = false) {
    PangoLayout* capa = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_from_string("Liberation Sans");
    // An absolute size is not rescaled by the font resolution, so tamano stays in the same points
    // as the rest of the drawing.
    pango_font_description_set_absolute_size(fd, tamano * PANGO_SCALE);
    pango_layout_set_font_description(capa, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(capa, t.c_str(), static_cast<int>(t.size()));
    int w, h;
    pango_layout_get_size(capa, &w, &h);
    const double ancho = double(w) / PANGO_SCALE, alto = double(h) / PANGO_SCALE;
    const double base = double(pango_layout_get_baseline(capa)) / PANGO_SCALE;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (vertical) cairo_rotate(cr, -M_PI / 2);
    const double dx = ancla == Ancla::izquierda ? 0 : ancla == Ancla::centro ? -ancho / 2 : -ancho;
    cairo_move_to(cr, dx, baseline ? -base : -alto / 2);
    color(cr, kNegro);
    pango_cairo_show_layout(cr, capa);
    cairo_restore(cr);
    g_object_unref(capa);
}

// Linear map from data to one panel's box. Y is flipped because cairo's y grows downwards: y0
// lands on the bottom edge, py + ph, and y1 on the top edge, py. Both ranges must be non-zero,
// since each is a divisor.
struct Escala {
    double x0, x1, y0, y1;  // data range
    double px, py, pw, ph;  // panel box in points (py = top)
    double X(double x) const { return px + (x - x0) / (x1 - x0) * pw; }
    double Y(double y) const { return py + ph - (y - y0) / (y1 - y0) * ph; }
};

void linea(cairo_t* cr, const Escala& e, const std::vector<double>& xs,
           const std::vector<double>& ys, const Color& c) {
    // Lists of different length are paired from the start, and the surplus of the longer one is
    // not drawn.
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0) return;
    color(cr, c);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, e.X(xs[0]), e.Y(ys[0]));
    for (std::size_t i = 1; i < n; ++i) cairo_line_to(cr, e.X(xs[i]), e.Y(ys[i]));
    cairo_stroke(cr);
}

// Five-pointed star in the current colour: ten vertices 36° apart, alternating between radius r
// and 0.45·r, starting from the upper tip.
void estrella(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double ri = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, x + ri * std::cos(a), y + ri * std::sin(a));
        else
            cairo_line_to(cr, x + ri * std::cos(a), y + ri * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Fills the full panel height between two positions, which may come in either order.
void banda(cairo_t* cr, const Escala& e, double xa, double xb, const Color& c) {
    color(cr, c);
    const double a = e.X(std::min(xa, xb)), b = e.X(std::max(xa, xb));
    cairo_rectangle(cr, a, e.py, b - a, e.ph);
    cairo_fill(cr);
}

// Cairo write callback: each call appends its chunk, so the string passed as destino ends up
// holding the whole image in order.
cairo_status_t aTexto(void* destino, const unsigned char* datos, unsigned int n) {
    static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(datos), n);
    return CAIRO_STATUS_SUCCESS;
}

std::string queGrafica(const std::string& nombre) {
    return "el cerramiento '" + nombre + "'";
}

using Superficie = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

}  // namespace

// Returns one label per position for an x2 of two or more entries, so label i belongs to x2[i].
// Layers of 0.115, 0.02 and 0.24 m give x2 = -0.03, 0, 0.115, 0.135, 0.375, 0.405 and the labels
// "ext", "0", "0.115", blank, "0.375", "int".
std::vector<std::string> CerramientoCondInterst::etiquetasEjeX(const std::vector<double>& x2) {
    std::vector<std::string> etiquetas{"ext"};
    for (std::size_t i = 1; i + 1 < x2.size(); ++i)
        etiquetas.push_back(i == 1 ? "0" : etiquetaNumero(x2[i]));
    etiquetas.push_back("int");
    // Starts at 2 and stops before the last, so "ext", "0" and "int" are kept. The distance is
    // taken to the previous position even if that one's label was blanked, so two 20 mm layers in
    // a row can both lose theirs.
    for (std::size_t i = 2; i + 1 < etiquetas.size(); ++i)
        if (x2[i] - x2[i - 1] < 0.025) etiquetas[i].clear();
    return etiquetas;
}

// Checks the stored months and the extension, derives positions and common scales, loads the logo,
// draws the whole page into memory and only then writes the file. It reads the results of the
// check without changing them.
void CerramientoCondInterst::graficaPresionesVapor(const std::string& ruta,
                                                   const std::string& textoDisclaimer,
                                                   const std::string& imFile) const {
    // The shortest of the four lists decides, so indexing months 0 to 11 is valid in each of them
    // below.
    const std::size_t nMeses =
        std::min({distribucionPresionesSaturacion.size(), distribucionPresionesVapor.size(),
                  distribucionCondensadoAcumulado.size(), meses.size()});
    if (nMeses < 12)
        throw ErrorCondensacion(
            queGrafica(nombre) +
            ": no hay presiones mensuales que dibujar (la comprobación no llegó "
            "al cálculo mensual)");
    std::string ext = std::filesystem::path(ruta).extension().string();
    // Lower-casing lets ".PNG" through. The lambda takes unsigned char because tolower is
    // undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext != ".png" && ext != ".svg")
        throw ErrorCondensacion("la gráfica se escribe como .png o .svg: " + ruta);

    // Positions across the element, exterior face first.
    const auto capas = getListaMaterialesOrdenada();
    // Holds the faces of the layers, one more entry than there are layers: 0 for the exterior
    // face, then the running sum of thicknesses.
    std::vector<double> x{0.0};
    std::vector<std::pair<double, double>> aislantes;
    double suma = 0;
    for (const auto* c : capas) {
        const double e = espesor(*c), l = conductividad(*c);
        x.push_back(suma + e);
        suma += e;
        // Layers with a conductivity below 0.1 get the yellow band; the pair holds the two faces
        // of the layer just added.
        if (l < 0.1) aislantes.emplace_back(x[x.size() - 2], x.back());
    }
    // The same faces plus one point 30 mm out in the air on each side. It serves the vapour curve,
    // the vertical grid and the tick labels.
    std::vector<double> x2{-kBorde};
    x2.insert(x2.end(), x.begin(), x.end());
    x2.push_back(x.back() + kBorde);

    // The extremes are taken over all twelve months, so every panel shares the same scales. That
    // makes months comparable and lets the axis labels appear only on the outer panels.
    double pMax = -HUGE_VAL, pMin = HUGE_VAL, aguaMax = -HUGE_VAL;
    for (std::size_t m = 0; m < 12; ++m) {
        for (const auto* l : {&distribucionPresionesSaturacion[m], &distribucionPresionesVapor[m]})
            for (double p : *l) {
                pMax = std::max(pMax, p);
                pMin = std::min(pMin, p);
            }
        for (double a : distribucionCondensadoAcumulado[m]) aguaMax = std::max(aguaMax, a);
    }
    if (pMax == -HUGE_VAL)
        throw ErrorCondensacion(queGrafica(nombre) + ": perfiles mensuales vacíos");
    // Leaves 100 Pa of air above and below the curves without going under zero: pressures from 500
    // to 2300 Pa give an axis from 400 to 2400.
    pMax += 100.0;
    pMin = std::max(0.0, pMin - 100.0);
    // The water axis reaches at least 300 g/m². Without this floor, a year with no condensate
    // would give a zero range and a division by zero in Escala.
    aguaMax = std::max(aguaMax, 0.3);
    const double xMin = -kBorde, xMax = suma + kBorde;

    const auto etiquetas = etiquetasEjeX(x2);

    // The logo is read before anything is drawn: an unreadable file draws nothing.
    Superficie logo(nullptr, cairo_surface_destroy);
    if (!imFile.empty()) {
        // Cairo returns a surface object even when loading fails, so the failure shows in its
        // status and not as a null pointer.
        logo.reset(cairo_image_surface_create_from_png(imFile.c_str()));
        if (cairo_surface_status(logo.get()) != CAIRO_STATUS_SUCCESS)
            throw ErrorCondensacion("no se puede leer la imagen PNG " +
                                    qv4z::motivos::nombrado(imFile) + ": " +
                                    qv4z::motivos::conDetalle(
                                        "no existe o no es una imagen PNG",
                                        cairo_status_to_string(cairo_surface_status(logo.get()))));
    }

    // Must be declared before sup: the SVG surface writes into this string until it is finished or
    // destroyed, and locals are destroyed in reverse order.
    std::string bytes;
    const bool svg = ext == ".svg";
    Superficie sup(svg ? cairo_svg_surface_create_for_stream(aTexto, &bytes, kAncho, kAlto)
                       : cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                    int(std::lround(kAncho * kPngPorPunto)),
                                                    int(std::lround(kAlto * kPngPorPunto))),
                   cairo_surface_destroy);
    cairo_t* cr = cairo_create(sup.get());
    // The PNG surface counts pixels, so it is scaled to points; the SVG surface already uses
    // points.
    if (!svg) cairo_scale(cr, kPngPorPunto, kPngPorPunto);
    // A new ARGB32 image is fully transparent, so the white page has to be painted.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    if (logo) {
        // Box at figure fractions left 0.7, bottom 0.8, 0.2 × 0.2, anchored top right.
        const double bw = 0.2 * kAncho, bh = 0.2 * kAlto;
        const double iw = cairo_image_surface_get_width(logo.get());
        const double ih = cairo_image_surface_get_height(logo.get());
        // The tighter of the two ratios keeps the proportions. The box is about 107.7 × 141.7
        // points, so a 400 × 200 pixel logo is scaled by 0.27 and fills the width.
        const double s = std::min(bw / iw, bh / ih);
        cairo_save(cr);
        cairo_translate(cr, 0.9 * kAncho - iw * s, 0.0);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, logo.get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    const double margenIzq = 48, margenDer = 48, margenSup = 28, margenInf = 70;
    const double sepX = 14, sepY = 24;
    // Three columns and four rows share what the margins and gaps leave, about 138 × 135 points
    // each. The larger bottom margin holds the position labels and the legend.
    const double pw = (kAncho - margenIzq - margenDer - 2 * sepX) / 3;
    const double ph = (kAlto - margenSup - margenInf - 3 * sepY) / 4;
    const double pasoP = pasoRedondo(pMax - pMin, 5);
    // In g/m², like the right-hand axis: the minimum range of 300 gives a raw step of 60 and a
    // final step of 100.
    const double pasoA = pasoRedondo(aguaMax * 1000.0, 5);

    for (std::size_t j = 0; j < 12; ++j) {
        // Panels fill row by row in the stored order of meses, whichever month comes first; j = 7
        // falls in the middle column of the third row.
        const double px = margenIzq + double(j % 3) * (pw + sepX);
        const double py = margenSup + double(j / 3) * (ph + sepY);
        const Escala e{xMin, xMax, pMin, pMax, px, py, pw, ph};
        // Second scale over the same box: water is read on the right axis and pressure on the left
        // one.
        const Escala ea{xMin, xMax, 0.0, aguaMax * 1000.0, px, py, pw, ph};
        const Perfil& ps = distribucionPresionesSaturacion[j];
        const Perfil& pv = distribucionPresionesVapor[j];

        // Clips bands, grid and curves to the panel. The matching restore must come before the
        // frame, title and labels, which reach outside the box.
        cairo_save(cr);
        cairo_rectangle(cr, px, py, pw, ph);
        cairo_clip(cr);
        banda(cr, e, 0, -kBorde, kBandaExterior);
        banda(cr, e, xMax, xMax - kBorde, kBandaInterior);
        for (const auto& [a, b] : aislantes) banda(cr, e, a, b, kBandaAislante);
        // Grid at the pressure ticks and the position ticks.
        color(cr, kGris);
        cairo_set_line_width(cr, 0.4);
        // The first line is the first multiple of the step at or above pMin: an axis from 400 to
        // 2400 with step 500 gets 500, 1000, 1500 and 2000. The small tolerance keeps a last tick
        // that rounding pushes just past pMax. The label loop below uses the same bounds, so
        // numbers and lines coincide.
        for (double p = std::ceil(pMin / pasoP) * pasoP; p <= pMax + 1e-9; p += pasoP) {
            cairo_move_to(cr, px, e.Y(p));
            cairo_line_to(cr, px + pw, e.Y(p));
        }
        for (double t : x2) {
            cairo_move_to(cr, e.X(t), py);
            cairo_line_to(cr, e.X(t), py + ph);
        }
        cairo_stroke(cr);
        linea(cr, e, x, ps, kRojo);
        // Repeating the first and last values makes the vapour line run flat through the air on
        // both sides and matches it to x2. The saturation line spans only the element, so it uses
        // x.
        std::vector<double> pv2{pv.front()};
        pv2.insert(pv2.end(), pv.begin(), pv.end());
        pv2.push_back(pv.back());
        linea(cr, e, x2, pv2, kAzul);
        color(cr, kCian);
        // Marks, on the saturation curve, each face where the vapour pressure reaches saturation;
        // equality counts.
        for (std::size_t k = 0; k < std::min({x.size(), ps.size(), pv.size()}); ++k)
            if (pv[k] >= ps[k]) estrella(cr, e.X(x[k]), e.Y(ps[k]), 4);
        std::vector<double> agua;
        for (double a : distribucionCondensadoAcumulado[j]) agua.push_back(a * 1000.0);
        // The curve is closed with a zero; linea drops it if the list already has a value for
        // every face.
        agua.push_back(0.0);
        linea(cr, ea, x, agua, kCian);
        cairo_restore(cr);

        color(cr, kNegro);
        cairo_set_line_width(cr, 0.6);
        cairo_rectangle(cr, px, py, pw, ph);
        cairo_stroke(cr);
        texto(cr, meses[j], px + pw / 2, py - 7, 8, Ancla::centro);
        if (j % 3 == 0) {
            for (double p = std::ceil(pMin / pasoP) * pasoP; p <= pMax + 1e-9; p += pasoP)
                texto(cr, etiquetaNumero(p), px - 3, e.Y(p), 6, Ancla::derecha);
            texto(cr, "Pres. Vap. [Pa]", px - 32, py + ph / 2, 8, Ancla::centro, true);
        }
        if (j % 3 == 2) {
            for (double a = 0; a <= aguaMax * 1000.0 + 1e-9; a += pasoA)
                texto(cr, etiquetaNumero(a), px + pw + 3, ea.Y(a), 6, Ancla::izquierda);
            texto(cr, "Agua acumulada. [g/m²]", px + pw + 32, py + ph / 2, 8, Ancla::centro, true);
        }
        if (j >= 9)
            for (std::size_t i = 0; i < x2.size(); ++i) {
                // A blanked label removes only the text; the grid line at that position is still
                // drawn.
                if (etiquetas[i].empty()) continue;
                texto(cr, etiquetas[i], e.X(x2[i]), py + ph + 7, 6, Ancla::centro);
            }
    }

    // Legend of the pressure series, lower left.
    const double ly = kAlto - 40;
    const std::pair<const char*, Color> entradas[] = {
        {"Presión saturación", kRojo}, {"Presión vapor", kAzul}, {"Presencia condensado", kCian}};
    color(cr, kNegro);
    cairo_set_line_width(cr, 0.5);
    cairo_rectangle(cr, 8, ly - 8, 120, 40);
    cairo_stroke(cr);
    for (std::size_t i = 0; i < 3; ++i) {
        const double yy = ly + 12.0 * double(i);
        color(cr, entradas[i].second);
        // Depends on the order of entradas: the first two are curves and get a line sample, the
        // third gets the star used in the panels.
        if (i < 2) {
            cairo_set_line_width(cr, 1.0);
            cairo_move_to(cr, 14, yy);
            cairo_line_to(cr, 34, yy);
            cairo_stroke(cr);
        } else {
            estrella(cr, 24, yy, 4);
        }
        texto(cr, entradas[i].first, 40, yy, 8, Ancla::izquierda);
    }
    // The text starts about 138 points from the left, just clear of the legend box that ends at
    // 128, and its baseline rests near the foot of the page.
    if (!textoDisclaimer.empty())
        texto(cr, textoDisclaimer, 0.65 / 2.54 * kAncho, kAlto - 0.035 / 2.54 * kAlto, 6,
              Ancla::izquierda, false, true);

    cairo_destroy(cr);
    cairo_surface_flush(sup.get());
    if (!svg) {
        if (cairo_surface_write_to_png_stream(sup.get(), aTexto, &bytes) != CAIRO_STATUS_SUCCESS)
            throw ErrorCondensacion("no se pudo componer la gráfica " + ruta);
    } else {
        // Finishing makes cairo send the rest of the SVG document to bytes, so it must precede the
        // write to disk; nothing can be drawn on the surface afterwards.
        cairo_surface_finish(sup.get());
    }
    // A cairo surface keeps its error state, so this one check also catches failures from earlier
    // steps, and for SVG it is the only one.
    if (cairo_surface_status(sup.get()) != CAIRO_STATUS_SUCCESS)
        throw ErrorCondensacion("no se pudo componer la gráfica " + ruta);
    // The lambda writes the finished bytes to the path it is handed, not to ruta directly. A
    // result that tests true means failure and becomes an ErrorCondensacion with the system's
    // reason.
    const auto fallo =
        qv4z::archivoAtomico::escribirAtomico(ruta, [&bytes](const std::filesystem::path& t) {
            return qv4z::archivoAtomico::escribirBytes(t, bytes);
        });
    if (fallo)
        throw ErrorCondensacion("no se pudo escribir la gráfica " + qv4z::motivos::nombrado(ruta) +
                                ": " + qv4z::motivos::motivoDelSistema(fallo));
}

}  // namespace norv::interfazQiv
