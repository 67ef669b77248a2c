// generarImagenesInforme <folder>: draws the report's fixed pictures into <folder>:
// portada.png (the cover, dark under its white texts, with a light strip at the bottom for
// the page number), cabecera.png (the page header's mark), perdidas.png (where a poorly
// insulated dwelling loses its heat) and ahorroAnual.png (the banner under the annual
// saving, dark from x 0 to 300 for the white caption and amount).
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

struct Rgb {
    double r, g, b;
};
constexpr Rgb kAzulOscuro{0x1B / 255.0, 0x25 / 255.0, 0x56 / 255.0};
constexpr Rgb kAzul{0x22 / 255.0, 0x2E / 255.0, 0x6A / 255.0};
constexpr Rgb kAzulClaro{0x4F / 255.0, 0xB3 / 255.0, 0xCE / 255.0};
constexpr Rgb kRojo{0xEA / 255.0, 0x47 / 255.0, 0x40 / 255.0};
constexpr Rgb kGrisClaro{0xF2 / 255.0, 0xF4 / 255.0, 0xF8 / 255.0};
constexpr Rgb kVerde{0x00 / 255.0, 0x7A / 255.0, 0x4D / 255.0};

void color(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void guardar(cairo_surface_t* s, const std::filesystem::path& ruta) {
    if (cairo_surface_write_to_png(s, ruta.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("no se puede escribir " + ruta.string());
    cairo_surface_destroy(s);
}

// A house: body w x h from (x, y) (top left), pitched roof of height t.
void casa(cairo_t* cr, double x, double y, double w, double h, double t) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w / 2, y - t);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
}

void flecha(cairo_t* cr, double x0, double y0, double x1, double y1, double grosor) {
    double dx = x1 - x0, dy = y1 - y0, l = std::hypot(dx, dy);
    double ux = dx / l, uy = dy / l, px = -uy, py = ux;
    double cabeza = grosor * 2.2, base = l - cabeza;
    cairo_move_to(cr, x0 + px * grosor / 2, y0 + py * grosor / 2);
    cairo_line_to(cr, x0 + ux * base + px * grosor / 2, y0 + uy * base + py * grosor / 2);
    cairo_line_to(cr, x0 + ux * base + px * cabeza, y0 + uy * base + py * cabeza);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x0 + ux * base - px * cabeza, y0 + uy * base - py * cabeza);
    cairo_line_to(cr, x0 + ux * base - px * grosor / 2, y0 + uy * base - py * grosor / 2);
    cairo_line_to(cr, x0 - px * grosor / 2, y0 - py * grosor / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void etiqueta(cairo_t* cr, double x, double y, const char* texto, double tamano) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, tamano);
    cairo_text_extents_t e;
    cairo_text_extents(cr, texto, &e);
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y);
    cairo_show_text(cr, texto);
}

// A4 at 75 dpi: flat shapes need no more, and every report decodes and embeds it.
void portada(const std::filesystem::path& ruta) {
    const int W = 1240, H = 1754;  // drawn in units of 1/150 inch
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W / 2, H / 2);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, 0.5, 0.5);
    color(cr, kAzulOscuro);
    cairo_paint(cr);
    // A lighter band across the upper third, under the title.
    color(cr, kAzul);
    cairo_rectangle(cr, 0, 230, W, 1010);
    cairo_fill(cr);
    color(cr, kRojo);
    cairo_rectangle(cr, 120, 200, 260, 14);
    cairo_fill(cr);
    color(cr, kAzulClaro);
    cairo_rectangle(cr, 0, 1240, W, 10);
    cairo_fill(cr);
    // A row of buildings, their insulated skins in light blue.
    const double suelo = 1600;
    struct Edificio {
        double x, w, h;
    } edificios[] = {
        {90, 190, 250}, {300, 150, 180}, {470, 260, 300}, {750, 170, 210}, {940, 210, 270}};
    for (const auto& e : edificios) {
        color(cr, kAzulClaro);
        cairo_rectangle(cr, e.x - 8, suelo - e.h - 8, e.w + 16, e.h + 8);
        cairo_fill(cr);
        color(cr, kAzul);
        cairo_rectangle(cr, e.x, suelo - e.h, e.w, e.h);
        cairo_fill(cr);
        color(cr, kAzulOscuro);
        for (double y = suelo - e.h + 25; y < suelo - 40; y += 45)
            for (double x = e.x + 20; x < e.x + e.w - 30; x += 40) {
                cairo_rectangle(cr, x, y, 22, 26);
                cairo_fill(cr);
            }
    }
    color(cr, kRojo);
    cairo_rectangle(cr, 0, suelo, W, 6);
    cairo_fill(cr);
    // The light strip at the bottom keeps the page number readable.
    color(cr, kGrisClaro);
    cairo_rectangle(cr, 0, H - 110, W, 110);
    cairo_fill(cr);
    cairo_destroy(cr);
    guardar(s, ruta);
}

// 60 x 43 points at four pixels a point.
void cabecera(const std::filesystem::path& ruta) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 172);
    cairo_t* cr = cairo_create(s);
    color(cr, kAzulClaro);
    casa(cr, 50, 70, 140, 90, 50);
    cairo_fill(cr);
    color(cr, kAzul);
    casa(cr, 62, 78, 116, 82, 40);
    cairo_fill(cr);
    color(cr, kRojo);
    cairo_set_line_width(cr, 10);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 30, 78);
    cairo_line_to(cr, 120, 12);
    cairo_line_to(cr, 210, 78);
    cairo_stroke(cr);
    color(cr, {1, 1, 1});
    cairo_rectangle(cr, 106, 112, 28, 48);
    cairo_fill(cr);
    cairo_destroy(cr);
    guardar(s, ruta);
}

// 250 x 339 points at two pixels a point.
void perdidas(const std::filesystem::path& ruta) {
    const int W = 500, H = 678;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(s);
    color(cr, {1, 1, 1});
    cairo_paint(cr);
    // Ground and the dwelling in section.
    color(cr, {0.55, 0.45, 0.35});
    cairo_rectangle(cr, 0, 520, W, 40);
    cairo_fill(cr);
    color(cr, {0.85, 0.87, 0.9});
    casa(cr, 110, 300, 280, 220, 130);
    cairo_fill(cr);
    color(cr, kAzul);
    cairo_set_line_width(cr, 10);
    casa(cr, 110, 300, 280, 220, 130);
    cairo_stroke(cr);
    cairo_move_to(cr, 110, 410);
    cairo_line_to(cr, 390, 410);
    cairo_stroke(cr);
    color(cr, kAzulClaro);
    for (double x : {150.0, 300.0}) {
        cairo_rectangle(cr, x, 330, 50, 55);
        cairo_rectangle(cr, x, 440, 50, 55);
    }
    cairo_fill(cr);
    // Heat going out through roof, walls, windows, floor and air.
    color(cr, kRojo);
    flecha(cr, 185, 225, 130, 120, 16);
    flecha(cr, 315, 225, 370, 120, 16);
    flecha(cr, 105, 357, 20, 357, 16);
    flecha(cr, 395, 357, 480, 357, 16);
    flecha(cr, 150, 467, 20, 467, 16);
    flecha(cr, 350, 467, 480, 467, 16);
    flecha(cr, 250, 525, 250, 630, 16);
    color(cr, kAzul);
    etiqueta(cr, 110, 105, "Cubierta", 22);
    etiqueta(cr, 390, 105, "Cubierta", 22);
    etiqueta(cr, 55, 305, "Muros", 22);
    etiqueta(cr, 445, 305, "Muros", 22);
    etiqueta(cr, 56, 425, "Ventanas", 18);
    etiqueta(cr, 448, 425, "Aire", 22);
    etiqueta(cr, 250, 660, "Suelo", 22);
    cairo_destroy(cr);
    guardar(s, ruta);
}

// 420 x 100 points, one pixel a point.
void ahorroAnual(const std::filesystem::path& ruta) {
    const int W = 420, H = 100;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    const double r = 18;
    cairo_new_sub_path(cr);
    cairo_arc(cr, W - r, r, r, -M_PI / 2, 0);
    cairo_arc(cr, W - r, H - r, r, 0, M_PI / 2);
    cairo_arc(cr, r, H - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    color(cr, kVerde);
    cairo_fill(cr);
    color(cr, {1, 1, 1}, 0.5);
    cairo_rectangle(cr, 140, 20, 3, 60);
    cairo_fill(cr);
    // A stack of coins on the right.
    for (int k = 0; k < 4; ++k) {
        color(cr, {0.98, 0.78, 0.2});
        cairo_save(cr);
        cairo_translate(cr, 365, 75 - k * 14);
        cairo_scale(cr, 1, 0.35);
        cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill_preserve(cr);
        color(cr, {0.75, 0.55, 0.05});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    guardar(s, ruta);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: generarImagenesInforme <carpeta>\n";
        return 2;
    }
    try {
        const std::filesystem::path d = argv[1];
        std::filesystem::create_directories(d);
        portada(d / "portada.png");
        cabecera(d / "cabecera.png");
        perdidas(d / "perdidas.png");
        ahorroAnual(d / "ahorroAnual.png");
        std::cout << "4 imágenes en " << d.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "generarImagenesInforme: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
