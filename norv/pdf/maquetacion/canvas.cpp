/*
 * Draws shapes, text, pictures and links on a Cairo context whose origin is the bottom-left corner
 * with y growing upwards. The constructor flips the axis, so text and pictures flip it back
 * locally between a save and a restore. Colours, line width and font live in members and reach
 * Cairo or Pango only when something is drawn or measured, which is why saveState and restoreState
 * keep a stack beside Cairo's own. Drawing and measuring text both build their layout in
 * capaTexto, on one Pango context made at first use.
 */
#include "norv/pdf/maquetacion/canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "norv/pdf/maquetacion/imagen.h"
#include "norv/pdf/maquetacion/marcado.h"

namespace norv::pdf::maquetacion {

namespace {
// Cairo calls this with each block of output; the bytes are appended in order, and the success
// status lets it go on.
cairo_status_t aTexto(void* destino, const unsigned char* datos, unsigned int n) {
    static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(datos), n);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

// `destino` must outlive the surface, and holds the whole PDF only once the surface has been
// finished or destroyed.
cairo_surface_t* superficiePdfEnMemoria(std::string* destino, double ancho, double alto) {
    return cairo_pdf_surface_create_for_stream(aTexto, destino, ancho, alto);
}

std::string escaparAtributoCairo(std::string_view uri) {
    std::string r;
    for (char c : uri) {
        // Attribute values stand between single quotes, so a quote or backslash inside needs a
        // backslash before it: a'b becomes a\'b.
        if (c == '\'' || c == '\\') r += '\\';
        r += c;
    }
    return r;
}

// Maps y to altoPagina - y: on a page 800 high, y = 100 lands 700 below the top edge. Any earlier
// transform of `cr` is dropped. The canvas takes no reference to `cr`, which must outlive it.
Canvas::Canvas(cairo_t* cr, double altoPagina, RegistroFuentes& fuentes)
    : cr_(cr), fuentes_(fuentes) {
    cairo_identity_matrix(cr_);
    cairo_translate(cr_, 0, altoPagina);
    cairo_scale(cr_, 1, -1);
}

Canvas::~Canvas() {
    // Null when no text was ever laid out.
    if (contexto_) g_object_unref(contexto_);
}

PangoContext* nuevoContextoPango(PangoFontMap* mapa) {
    // Unhinted metrics: text is measured and placed as the PDF will show it.
    PangoContext* ctx = pango_font_map_create_context(mapa);
    cairo_font_options_t* op = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(op, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(op, CAIRO_HINT_STYLE_NONE);
    // What a PDF page adds when a layout is drawn on it: text measured before and after
    // asks for the same fonts (pango starts two threads for every new one).
    cairo_font_options_set_antialias(op, CAIRO_ANTIALIAS_GRAY);
    // Pango copies the options, so the local ones can be destroyed right after. The caller owns
    // the returned context.
    pango_cairo_context_set_font_options(ctx, op);
    cairo_font_options_destroy(op);
    pango_context_set_round_glyph_positions(ctx, FALSE);
    return ctx;
}

// Updates the layout only when the page's font options or the linear part of its matrix differ
// from the context's. The translation is not compared, since moving text does not change its
// shaping.
void actualizarCapa(cairo_t* cr, PangoLayout* capa) {
    static constexpr const char* kOpciones = "norv-opciones-pagina";
    PangoContext* ctx = pango_layout_get_context(capa);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const PangoMatrix* actual = pango_context_get_matrix(ctx);
    const PangoMatrix identidad = PANGO_MATRIX_INIT;
    // A context with no matrix set reports null, which stands for the identity.
    if (!actual) actual = &identidad;
    cairo_font_options_t* opciones = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), opciones);
    auto* anteriores =
        static_cast<const cairo_font_options_t*>(g_object_get_data(G_OBJECT(ctx), kOpciones));
    // On the first call for a context there are no stored options, so the update goes ahead.
    if (anteriores && cairo_font_options_equal(anteriores, opciones) && actual->xx == m.xx &&
        actual->xy == m.xy && actual->yx == m.yx && actual->yy == m.yy) {
        cairo_font_options_destroy(opciones);
        return;
    }
    pango_cairo_update_layout(cr, capa);
    // Ownership of `opciones` passes to the context, which destroys them when they are replaced or
    // when it is freed itself.
    g_object_set_data_full(G_OBJECT(ctx), kOpciones, opciones,
                           reinterpret_cast<GDestroyNotify>(cairo_font_options_destroy));
}

PangoContext* Canvas::contextoPango() {
    if (!contexto_) contexto_ = nuevoContextoPango(fuentes_.mapa());
    return contexto_;
}

void Canvas::saveState() {
    // Cairo's save knows nothing of these members, so both stacks must be pushed and popped
    // together.
    cairo_save(cr_);
    pila_.push_back({relleno_, trazo_, anchoLinea_, fuente_, tamano_});
}

void Canvas::restoreState() {
    // A restore with no matching save does nothing; passed on to Cairo, it would put the context
    // in an error state for good.
    if (pila_.empty()) return;
    cairo_restore(cr_);
    const Estado& e = pila_.back();
    relleno_ = e.relleno;
    trazo_ = e.trazo;
    anchoLinea_ = e.anchoLinea;
    fuente_ = e.fuente;
    tamano_ = e.tamano;
    pila_.pop_back();
}

void Canvas::translate(double dx, double dy) {
    cairo_translate(cr_, dx, dy);
}

void Canvas::scale(double sx, double sy) {
    cairo_scale(cr_, sx, sy);
}

void Canvas::setFont(const std::string& nombre, double tamano) {
    // Checked before assigning, so a failed call leaves the previous font in force.
    if (!fuentes_.registrada(nombre))
        throw ErrorFuente("La fuente " + nombre + " no está registrada");
    fuente_ = nombre;
    tamano_ = tamano;
}

void Canvas::drawPath(const Path& p, bool stroke, bool fill) {
    cairo_new_path(cr_);
    for (const auto& q : p.puntos_) {
        if (q.mover)
            cairo_move_to(cr_, q.x, q.y);
        else
            cairo_line_to(cr_, q.x, q.y);
    }
    if (p.cerrar_) cairo_close_path(cr_);
    if (fill) {
        // The fill comes first so that the outline lies over it. Filling consumes the path, hence
        // the preserving variant when a stroke follows.
        cairo_set_source_rgb(cr_, relleno_.r, relleno_.g, relleno_.b);
        if (stroke)
            cairo_fill_preserve(cr_);
        else
            cairo_fill(cr_);
    }
    if (stroke) {
        cairo_set_source_rgb(cr_, trazo_.r, trazo_.g, trazo_.b);
        cairo_set_line_width(cr_, anchoLinea_);
        cairo_stroke(cr_);
    }
    // With neither stroke nor fill the path would otherwise stay in the context.
    cairo_new_path(cr_);
}

void Canvas::rect(double x, double y, double w, double h, bool stroke, bool fill) {
    Path p;
    p.moveTo(x, y);
    p.lineTo(x + w, y);
    p.lineTo(x + w, y + h);
    p.lineTo(x, y + h);
    p.close();
    drawPath(p, stroke, fill);
}

void Canvas::line(double x1, double y1, double x2, double y2) {
    Path p;
    p.moveTo(x1, y1);
    p.lineTo(x2, y2);
    drawPath(p, true, false);
}

// The caller must unref the layout. The font check comes before anything is allocated, so its
// throw leaks nothing.
PangoLayout* Canvas::capaTexto(std::string_view t, const std::string& fuente, double tamano) {
    if (!fuentes_.registrada(fuente))
        throw ErrorFuente("La fuente " + fuente + " no está registrada");
    PangoLayout* capa = pango_layout_new(contextoPango());
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, fuente.c_str());
    // An absolute size is not scaled by the screen resolution: 12 is passed as 12 * 1024 = 12288
    // Pango units.
    pango_font_description_set_absolute_size(fd, tamano * PANGO_SCALE);
    pango_layout_set_font_description(capa, fd);
    pango_font_description_free(fd);
    const std::string valido = utf8Valido(t);
    pango_layout_set_text(capa, valido.data(), static_cast<int>(valido.size()));
    return capa;
}

void Canvas::texto(double x, double y, std::string_view t, Alineacion a) {
    if (fuente_.empty()) throw ErrorFuente("No se ha elegido fuente");
    PangoLayout* capa = capaTexto(t, fuente_, tamano_);
    // Only the first line is drawn; text after a line break is not shown.
    PangoLayoutLine* linea = pango_layout_get_line_readonly(capa, 0);
    double ancho = 0;
    if (linea) {
        PangoRectangle logico;
        pango_layout_line_get_extents(linea, nullptr, &logico);
        ancho = logico.width / static_cast<double>(PANGO_SCALE);
    }
    // With x = 100 and a width of 20, the text starts at 100, 90 or 80 for left, centre and right.
    double x0 = a == Alineacion::Izquierda ? x
                : a == Alineacion::Centro  ? x - ancho / 2
                                           : x - ancho;
    cairo_save(cr_);
    // Moves the origin to the start of the baseline and undoes the page's flip, so the glyphs
    // stand upright with y as their baseline.
    cairo_translate(cr_, x0, y);
    cairo_scale(cr_, 1, -1);
    cairo_set_source_rgb(cr_, relleno_.r, relleno_.g, relleno_.b);
    actualizarCapa(cr_, capa);
    if (linea) {
        cairo_move_to(cr_, 0, 0);
        pango_cairo_show_layout_line(cr_, linea);
    }
    cairo_restore(cr_);
    g_object_unref(capa);
}

void Canvas::drawString(double x, double y, std::string_view t) {
    texto(x, y, t, Alineacion::Izquierda);
}

void Canvas::drawCentredString(double x, double y, std::string_view t) {
    texto(x, y, t, Alineacion::Centro);
}

void Canvas::drawRightString(double x, double y, std::string_view t) {
    texto(x, y, t, Alineacion::Derecha);
}

// Measures the whole layout, so text with line breaks gives the width of its widest line, while
// texto aligns by the first.
double Canvas::stringWidth(std::string_view t, const std::string& fuente, double tamano) {
    PangoLayout* capa = capaTexto(t, fuente, tamano);
    PangoRectangle logico;
    pango_layout_get_extents(capa, nullptr, &logico);
    g_object_unref(capa);
    return logico.width / static_cast<double>(PANGO_SCALE);
}

void Canvas::drawImage(const Imagen& imagen, double x, double y, double w, double h) {
    // A zero size would give a matrix that cannot be inverted, which Cairo treats as an error.
    if (w <= 0 || h <= 0) return;
    cairo_surface_t* s = cairo_surface_get_type(cairo_get_target(cr_)) == CAIRO_SURFACE_TYPE_PDF
                             ? imagen.superficiePdf()
                             : imagen.superficie();
    cairo_save(cr_);
    // Puts pixel row 0 at the top edge and runs the rows downwards. A 200 by 100 picture drawn at
    // w = 100, h = 50 gets scales 0.5 and -0.5, so its bottom lands on y.
    cairo_translate(cr_, x, y + h);
    cairo_scale(cr_, w / imagen.anchoPixeles(), -h / imagen.altoPixeles());
    // The source takes the transform in force when it is set, so this must follow the translate
    // and scale.
    cairo_set_source_surface(cr_, s, 0, 0);
    // No padded copy: the PDF then holds the picture once however often it is drawn.
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_NONE);
    cairo_rectangle(cr_, 0, 0, imagen.anchoPixeles(), imagen.altoPixeles());
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Canvas::linkURL(std::string_view uri, double x, double y, double w, double h) {
    // A refused address leaves no link and raises no error.
    if (!esEnlaceSeguro(uri)) return;
    // The link box in the page's own units, top-left origin.
    double xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
    // Starting values beyond any page coordinate, so the first corner replaces them. Taking the
    // extremes of all four corners is needed because the flip swaps top and bottom: on a page 800
    // high, y = 100 and h = 20 become 700 and 680, giving a top of 680 and a height of 20.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr_, &xs[i], &ys[i]);
        x0 = std::min(x0, xs[i]);
        x1 = std::max(x1, xs[i]);
        y0 = std::min(y0, ys[i]);
        y1 = std::max(y1, ys[i]);
    }
    char caja[160];
    std::snprintf(caja, sizeof caja, " rect=[%.3f %.3f %.3f %.3f]", x0, y0, x1 - x0, y1 - y0);
    std::string atributos = "uri='" + escaparAtributoCairo(uri) + "'" + caja;
    // Nothing is drawn between begin and end; the clickable area comes from the rect attribute
    // alone.
    cairo_tag_begin(cr_, CAIRO_TAG_LINK, atributos.c_str());
    cairo_tag_end(cr_, CAIRO_TAG_LINK);
}

}  // namespace norv::pdf::maquetacion
