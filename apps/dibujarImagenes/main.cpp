// Draws the plug-in's own window pictures (banners and button pictures) as
// PNG files. The pictures are committed under datos/imagenes/; run this
// again only to change them:  dibujarImagenes datos/imagenes
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Cairo takes colour channels from 0 to 1, so the 8-bit values are divided by 255: 35 becomes
// about 0.137, 47 about 0.184 and 97 about 0.380.
constexpr double kAzul[3] = {35 / 255.0, 47 / 255.0, 97 / 255.0};

// Only builds the path; the caller sets the colour and then fills or strokes it. The arcs run
// clockwise from the top right corner, and cairo joins each one to the end of the previous with a
// straight line, which gives the sides. `r` must not exceed half the shorter side, or the corners
// overlap.
void rectanguloRedondeado(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without a new sub-path, a current point left by earlier drawing would be joined to the first
    // arc by a stray line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A surface that could not be created carries its error status, so that failure is also reported
// here, as a failed write.
bool guardar(cairo_surface_t* s, const fs::path& archivo) {
    if (cairo_surface_write_to_png(s, archivo.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "dibujarImagenes: no se pudo escribir %s\n", archivo.c_str());
        return false;
    }
    return true;
}

// A picture being drawn: its surface and drawing context, both freed when it goes.
class Lienzo {
  public:
    // `cr` is declared before `s_` and members are initialised in declaration order, so the
    // context is made in the body, once the surface exists. Neither call returns null on failure:
    // cairo hands back an object in an error state, on which drawing does nothing.
    Lienzo(int w, int h) : s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {
        cr = cairo_create(s_);
    }
    // After guardar() `cr` is null and only the surface is left to free; a canvas dropped without
    // saving frees both here.
    ~Lienzo() {
        if (cr) cairo_destroy(cr);
        cairo_surface_destroy(s_);
    }
    // A copy would hold the same two pointers and release them a second time.
    Lienzo(const Lienzo&) = delete;
    Lienzo& operator=(const Lienzo&) = delete;

    // Ends the drawing and writes it as a PNG file.
    bool guardar(const fs::path& archivo) {
        // The context is released before the file is written, and nulled so that the destructor
        // does not release it again. The drawing functions keep their own copy of the pointer,
        // which must not be used after this call; that is why saving is their last step.
        cairo_destroy(cr);
        cr = nullptr;
        // The `::` is needed: inside the class the plain name finds this one-argument member,
        // which hides the free function.
        return ::guardar(s_, archivo);
    }

    // Owned by the canvas: callers draw through it but must not destroy it.
    cairo_t* cr;

  private:
    cairo_surface_t* s_;
};

// A banner: the step's title on a band that fades from the header blue.
bool banner(const fs::path& carpeta, const char* archivo, const char* titulo,
            const char* subtitulo) {
    const int w = 460, h = 64;
    Lienzo lienzo(w, h);
    cairo_t* cr = lienzo.cr;
    // Both ends have the same y, so the colour changes only from left to right across the full
    // width.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, kAzul[0], kAzul[1], kAzul[2]);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.20, 0.42, 0.68);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // The context holds its own reference to the pattern since cairo_set_source, so only ours is
    // dropped here.
    cairo_pattern_destroy(p);
    // A light leaf of insulation layers at the right.
    for (int i = 0; i < 4; ++i) {
        // The opacity grows to the right: 0.10, 0.18, 0.26 and 0.34.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.10 + 0.08 * i);
        // Strips 10 wide with gaps of 4 start at x = 390, 404, 418 and 432, so the last ends at
        // 442, 18 short of the edge.
        cairo_rectangle(cr, w - 70 + 14 * i, 10, 10, h - 20);
        cairo_fill(cr);
    }
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 20);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The y given for text is its baseline, not its top: the title sits on 30 and the subtitle on
    // 50.
    cairo_move_to(cr, 16, 30);
    cairo_show_text(cr, titulo);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_set_source_rgb(cr, 0.85, 0.90, 1.0);
    cairo_move_to(cr, 16, 50);
    cairo_show_text(cr, subtitulo);
    return lienzo.guardar(carpeta / archivo);
}

// A button: a rounded plate with an arrow and its word; the hover picture is lighter.
bool boton(const fs::path& carpeta, const char* archivo, const char* texto, bool adelante,
           bool encima) {
    const int w = 120, h = 36;
    Lienzo lienzo(w, h);
    cairo_t* cr = lienzo.cr;
    // A new ARGB32 surface is fully transparent and only the plate is filled, so the one-pixel
    // margin and the corners outside the curve stay transparent.
    rectanguloRedondeado(cr, 1, 1, w - 2, h - 2, 8);
    if (encima)
        cairo_set_source_rgb(cr, 0.22, 0.48, 0.78);
    else
        cairo_set_source_rgb(cr, kAzul[0], kAzul[1], kAzul[2]);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    const double cy = h / 2.0;
    const double ax = adelante ? w - 22 : 22;
    // The sign mirrors the arrow. Forwards, `ax` is 98 and the points are (92, 11), (101, 18) and
    // (92, 25); backwards, `ax` is 22 and they are (28, 11), (19, 18) and (28, 25).
    const double d = adelante ? 1 : -1;
    cairo_move_to(cr, ax - 6 * d, cy - 7);
    cairo_line_to(cr, ax + 3 * d, cy);
    cairo_line_to(cr, ax - 6 * d, cy + 7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_text_extents_t e;
    // Measuring uses the font and size set at that moment, so it must come after both calls above.
    cairo_text_extents(cr, texto, &e);
    // The word goes on the side away from the arrow: it starts 14 from the left, or is placed so
    // that its advance ends 14 from the right.
    const double tx = adelante ? 14 : w - 14 - e.x_advance;
    cairo_move_to(cr, tx, cy + e.height / 2 - 1);
    cairo_show_text(cr, texto);
    return lienzo.guardar(carpeta / archivo);
}

// The product sheet's web button: a globe on the interface blue.
bool web(const fs::path& carpeta) {
    const int lado = 32;
    Lienzo lienzo(lado, lado);
    cairo_t* cr = lienzo.cr;
    // With a side of 32 the centre is 16 and the disc radius 14; the white globe lines use `r -
    // 4`, that is 10.
    const double c = lado / 2.0, r = lado / 2.0 - 2;
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, kAzul[0], kAzul[1], kAzul[2]);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, c, c, r - 4, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The scale squeezes the circle into a meridian 4.5 by 10 in half-axes. It is undone before
    // the stroke because the path keeps its shape while the pen follows the current scale;
    // otherwise the line would be thinner at the sides.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_scale(cr, 0.45, 1);
    cairo_arc(cr, 0, 0, r - 4, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
    for (double y : {c - 5.0, c, c + 5.0}) {
        // Half the chord of the globe at this height: 10 at the centre and sqrt(100 - 25) = 8.66
        // at 5 above or below, so the parallels end on the ring. The max keeps the root from a
        // negative number if a line is moved outside the circle.
        const double m = std::sqrt(std::max(0.0, (r - 4) * (r - 4) - (y - c) * (y - c)));
        cairo_move_to(cr, c - m, y);
        cairo_line_to(cr, c + m, y);
    }
    cairo_stroke(cr);
    return lienzo.guardar(carpeta / "web.png");
}

// The product sheet's picture while no product picture is shown: a framed
// light plate with a crossed-out picture sign.
bool sinImagen(const fs::path& carpeta) {
    const int w = 180, h = 130;
    Lienzo lienzo(w, h);
    cairo_t* cr = lienzo.cr;
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.96);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, kAzul[0], kAzul[1], kAzul[2]);
    cairo_set_line_width(cr, 2);
    // A line of width 2 centred one pixel inside covers exactly the two outermost pixels, without
    // being cut off or blurred.
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.70, 0.72, 0.78);
    rectanguloRedondeado(cr, w / 2.0 - 30, h / 2.0 - 30, 60, 44, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, w / 2.0 - 24, h / 2.0 + 8);
    cairo_line_to(cr, w / 2.0 - 6, h / 2.0 - 12);
    cairo_line_to(cr, w / 2.0 + 8, h / 2.0 + 2);
    cairo_line_to(cr, w / 2.0 + 24, h / 2.0 - 16);
    cairo_stroke(cr);
    // The strike runs from (56, 87) to (124, 31), past the sign's frame, which spans x 60 to 120
    // and y 35 to 79.
    cairo_move_to(cr, w / 2.0 - 34, h / 2.0 + 22);
    cairo_line_to(cr, w / 2.0 + 34, h / 2.0 - 34);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    const char* texto = "Sin imagen";
    cairo_text_extents_t e;
    cairo_text_extents(cr, texto, &e);
    cairo_move_to(cr, (w - e.x_advance) / 2, h - 14);
    cairo_show_text(cr, texto);
    return lienzo.guardar(carpeta / "noImage.png");
}

// A square icon button of the results window: a rounded plate with a sign;
// the hover picture is lighter. `signo`: '+' add, 'p' report, 'm' edit, 'x' delete.
bool icono(const fs::path& carpeta, const char* archivo, char signo, bool encima) {
    const int lado = 32;
    Lienzo lienzo(lado, lado);
    cairo_t* cr = lienzo.cr;
    rectanguloRedondeado(cr, 1, 1, lado - 2, lado - 2, 6);
    // Delete is red in both states; hovering raises only the red channel, from 0.70 to 0.85.
    if (signo == 'x')
        cairo_set_source_rgb(cr, encima ? 0.85 : 0.70, 0.20, 0.20);
    else if (encima)
        cairo_set_source_rgb(cr, 0.22, 0.48, 0.78);
    else
        cairo_set_source_rgb(cr, kAzul[0], kAzul[1], kAzul[2]);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    const double c = lado / 2.0;
    switch (signo) {
        case '+':
            cairo_move_to(cr, c, 8);
            cairo_line_to(cr, c, lado - 8);
            cairo_move_to(cr, 8, c);
            cairo_line_to(cr, lado - 8, c);
            cairo_stroke(cr);
            break;
        case 'x':
            cairo_move_to(cr, 10, 10);
            cairo_line_to(cr, lado - 10, lado - 10);
            cairo_move_to(cr, lado - 10, 10);
            cairo_line_to(cr, 10, lado - 10);
            cairo_stroke(cr);
            break;
        case 'm':
            // A pencil.
            cairo_set_line_width(cr, 4);
            cairo_move_to(cr, 10, lado - 10);
            cairo_line_to(cr, lado - 11, 11);
            cairo_stroke(cr);
            cairo_move_to(cr, 7, lado - 7);
            cairo_line_to(cr, 9, lado - 13);
            cairo_line_to(cr, 13, lado - 9);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        // 'p' is drawn here, and so is any sign without a case of its own.
        default: {
            // A page with a folded corner and "PDF".
            cairo_set_line_width(cr, 1.5);
            cairo_move_to(cr, 9, 5);
            cairo_line_to(cr, 19, 5);
            cairo_line_to(cr, 24, 10);
            cairo_line_to(cr, 24, 27);
            cairo_line_to(cr, 9, 27);
            cairo_close_path(cr);
            cairo_stroke(cr);
            cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, 7);
            cairo_move_to(cr, 10, 21);
            cairo_show_text(cr, "PDF");
        }
    }
    return lienzo.guardar(carpeta / archivo);
}

// A class label of the rating scale: an arrow of growing length in the
// usual colours from dark green (A) to red (G), with its letter.
bool etiquetaClase(const fs::path& carpeta, int i) {
    static const double colores[7][3] = {{0.00, 0.55, 0.25}, {0.20, 0.68, 0.20}, {0.60, 0.80, 0.20},
                                         {0.98, 0.90, 0.10}, {0.98, 0.70, 0.10}, {0.92, 0.42, 0.12},
                                         {0.85, 0.10, 0.10}};
    // `i` runs from 0 to 6 and is not checked, though it also indexes the colours. Widths go from
    // 40 for A to 112 for G.
    const int w = 40 + 12 * i, h = 20;
    Lienzo lienzo(w, h);
    cairo_t* cr = lienzo.cr;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w - h / 2.0, 0);
    cairo_line_to(cr, w, h / 2.0);
    cairo_line_to(cr, w - h / 2.0, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, colores[i][0], colores[i][1], colores[i][2]);
    cairo_fill(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The trailing zero makes this a C string, used both as the drawn text and in the file name:
    // `i` = 2 gives "C" and etiquetaC.png.
    const char letra[2] = {static_cast<char>('A' + i), 0};
    cairo_move_to(cr, w - h / 2.0 - 14, 15);
    cairo_show_text(cr, letra);
    const std::string archivo = std::string("etiqueta") + letra + ".png";
    return lienzo.guardar(carpeta / archivo);
}

// A section picture of the results: bars of a chart (energy) or coins (economy).
bool seccion(const fs::path& carpeta, const char* archivo, bool energia) {
    const int lado = 40;
    Lienzo lienzo(lado, lado);
    cairo_t* cr = lienzo.cr;
    cairo_arc(cr, lado / 2.0, lado / 2.0, lado / 2.0 - 1, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, kAzul[0], kAzul[1], kAzul[2]);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    if (energia) {
        for (int i = 0; i < 3; ++i) {
            // Heights are 8, 14 and 20; subtracting them from 30 puts all the bars on the same
            // base line.
            const double alto = 8 + 6 * i;
            cairo_rectangle(cr, 10 + 7 * i, 30 - alto, 5, alto);
        }
        cairo_fill(cr);
    } else {
        // Three stacked discs, white with a blue outline: one path, filled then stroked.
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            // The discs are centred at y = 27, 21 and 15, lowest first, so each one covers part of
            // the disc beneath it.
            cairo_translate(cr, lado / 2.0, 27 - 6 * i);
            cairo_scale(cr, 1, 0.35);
            cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, kAzul[0], kAzul[1], kAzul[2]);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // The outline left the source blue; the next disc needs white again.
            cairo_set_source_rgb(cr, 1, 1, 1);
        }
    }
    return lienzo.guardar(carpeta / archivo);
}

// The results header's building: a small house on a light plate.
bool edificio(const fs::path& carpeta) {
    const int lado = 50;
    Lienzo lienzo(lado, lado);
    cairo_t* cr = lienzo.cr;
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.96);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, kAzul[0], kAzul[1], kAzul[2]);
    cairo_move_to(cr, 8, 24);
    cairo_line_to(cr, 25, 9);
    cairo_line_to(cr, 42, 24);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 12, 24, 26, 18);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The windows and door share one path and one fill. The door's foot, at 34 + 8 = 42, meets the
    // bottom of the wall, 24 + 18.
    cairo_rectangle(cr, 16, 28, 6, 6);
    cairo_rectangle(cr, 28, 28, 6, 6);
    cairo_rectangle(cr, 22, 34, 6, 8);
    cairo_fill(cr);
    std::error_code ec;
    // The error code is not examined: if the folder cannot be made, the write below fails and
    // reports it.
    fs::create_directories(carpeta / "Categorias", ec);
    return lienzo.guardar(carpeta / "Categorias" / "Sin seleccion_mini.png");
}

}  // namespace

// Exits with 0 when all pictures were written, 1 when at least one failed and 2 on wrong usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: dibujarImagenes CARPETA\n");
        return 2;
    }
    const fs::path carpeta = argv[1];
    std::error_code ec;
    // The overload with an error code does not throw, and a folder that already exists is no
    // error.
    fs::create_directories(carpeta, ec);
    bool ok = true;
    // `&=` always evaluates its right side, so one failure does not stop the remaining pictures,
    // and `ok` stays false from then on. Using `ok = ok && ...` would skip them.
    ok &= banner(carpeta, "banner_01.png", "Selección de elementos",
                 "Marque los elementos de la envolvente que quiere aislar");
    ok &= banner(carpeta, "banner_01_2.png", "Conjuntos de medidas de mejora",
                 "Los conjuntos del proyecto abierto");
    ok &= banner(carpeta, "banner_01_3.png", "Nombre del conjunto",
                 "Dé un nombre al nuevo conjunto de medidas");
    ok &= banner(carpeta, "banner_01_4.png", "Solución y resultados",
                 "Elija la solución y compare el edificio antes y después");
    ok &= banner(carpeta, "banner_01_5.png", "Nuevo conjunto de medidas",
                 "Elija los tipos de elemento que quiere mejorar");
    ok &= boton(carpeta, "botonAnterior.png", "Atrás", false, false);
    ok &= boton(carpeta, "botonAnterior_Over.png", "Atrás", false, true);
    ok &= boton(carpeta, "botonSiguiente.png", "Siguiente", true, false);
    ok &= boton(carpeta, "botonSiguiente_Over.png", "Siguiente", true, true);
    ok &= web(carpeta);
    ok &= sinImagen(carpeta);
    ok &= icono(carpeta, "mas.png", '+', false);
    ok &= icono(carpeta, "masOver.png", '+', true);
    ok &= icono(carpeta, "pdf.png", 'p', false);
    ok &= icono(carpeta, "pdf_Over.png", 'p', true);
    ok &= icono(carpeta, "modificar.png", 'm', false);
    ok &= icono(carpeta, "modificarOver.png", 'm', true);
    ok &= icono(carpeta, "eliminar.png", 'x', false);
    ok &= icono(carpeta, "eliminarOver.png", 'x', true);
    // The limit must match the seven colour rows in etiquetaClase.
    for (int i = 0; i < 7; ++i) ok &= etiquetaClase(carpeta, i);
    ok &= seccion(carpeta, "analisisEnergetico.png", true);
    ok &= seccion(carpeta, "analisisEconomico.png", false);
    ok &= edificio(carpeta);
    return ok ? 0 : 1;
}
