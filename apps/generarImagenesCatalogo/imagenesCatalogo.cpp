/*
 * Draws the catalogue's pictures with cairo from its JSON tables: a row's name gives the colour,
 * other fields choose the shape, and its image field gives the file name. dibujarImagenes reads
 * the tables and wraps each drawing in a closure, which guardar runs on a fresh white surface of
 * the size asked for, so one drawing serves several sizes. The relative paths collect in one
 * vector, in the order written. A bad table or a failed write throws and ends the run, leaving the
 * earlier pictures on disk.
 */
#include "apps/generarImagenesCatalogo/imagenesCatalogo.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace norv::imagenesCatalogo {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Color {
    double r, g, b;
};

// A colour of its own for each name (FNV-1a hash to a hue), soft enough for a background.
Color colorDe(const std::string& nombre) {
    // The arithmetic relies on 32-bit unsigned wraparound, and bytes are taken as unsigned so
    // accented letters hash alike whether or not char is signed. Changing either recolours the
    // whole catalogue.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : nombre) h = (h ^ c) * 16777619u;
    // tono is the hue in sixths of a turn, from 0 to just under 6, and x the strength of the
    // secondary channel. A remainder of 90 gives tono 1.5 and x 0.5, so case 1 yields (0.5, 1, 0)
    // and the function returns (0.675, 0.9, 0.45).
    const double tono = (h % 360) / 60.0;
    const double x = 1 - std::fabs(std::fmod(tono, 2) - 1);
    Color c{};
    switch (static_cast<int>(tono)) {
        case 0:
            c = {1, x, 0};
            break;
        case 1:
            c = {x, 1, 0};
            break;
        case 2:
            c = {0, 1, x};
            break;
        case 3:
            c = {0, x, 1};
            break;
        case 4:
            c = {x, 0, 1};
            break;
        // Takes the last sixth, 5, as tono stays below 6.
        default:
            c = {1, 0, x};
            break;
    }
    return {0.45 + 0.45 * c.r, 0.45 + 0.45 * c.g, 0.45 + 0.45 * c.b};
}

json leer(const fs::path& archivo) {
    std::ifstream f(archivo);
    if (!f) throw std::runtime_error(archivo.string() + ": no se puede abrir");
    // With exceptions turned off, malformed JSON comes back as a discarded value, so it ends in
    // the same error naming the file as valid JSON that is not an array.
    auto j = json::parse(f, nullptr, false);
    if (j.is_discarded() || !j.is_array())
        throw std::runtime_error(archivo.string() + ": no es una lista de filas JSON");
    return j;
}

using Dibujo = std::function<void(cairo_t*, double ancho, double alto)>;

void guardar(const fs::path& destino, const fs::path& relativa, int ancho, int alto,
             const Dibujo& dibujo, std::vector<fs::path>& hechas) {
    // Both handles free themselves if the drawing or the write throws. The context is declared
    // after its surface and is therefore released first.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, ancho, alto), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(s.get()), &cairo_destroy);
    // A new RGB24 surface starts black, so the white ground has to be painted before the drawing.
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    dibujo(cr.get(), ancho, alto);
    cairo_surface_flush(s.get());
    fs::create_directories((destino / relativa).parent_path());
    if (cairo_surface_write_to_png(s.get(), (destino / relativa).c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error((destino / relativa).string() + ": no se puede escribir");
    // Recorded only after a successful write. Two rows naming the same picture overwrite one file
    // and leave two entries here.
    hechas.push_back(relativa);
}

// Works on the path the caller has just built. The fill preserves that path for the outline, and
// the stroke then clears it, so the next shape starts from an empty path.
void rellenar(cairo_t* cr, Color c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Insulation as drawn in building sections: a zigzag across the layer.
void zigzag(cairo_t* cr, double x, double y, double w, double h, bool vertical) {
    // The clip cuts off the last stroke, which usually overshoots the layer; save and restore keep
    // it from limiting later shapes.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    cairo_set_line_width(cr, 1.2);
    // The step is 0.8 of the layer's thickness, which must be above zero for the loops to end. A
    // vertical layer 38.4 wide and 216 high steps by 30.72: eight strokes, the last ending at
    // 245.76 and clipped at 216.
    const double paso = (vertical ? w : h) * 0.8;
    if (vertical) {
        cairo_move_to(cr, x, y);
        for (double t = y; t < y + h; t += paso)
            cairo_line_to(cr, (static_cast<int>((t - y) / paso) % 2) ? x : x + w, t + paso);
    } else {
        cairo_move_to(cr, x, y);
        for (double t = x; t < x + w; t += paso)
            cairo_line_to(cr, t + paso, (static_cast<int>((t - x) / paso) % 2) ? y : y + h);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void muestra(cairo_t* cr, double w, double h, Color c) {
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    rellenar(cr, c);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_set_line_width(cr, 1);
    // Starts at -h because each line leans right by the full height; starting at 0 would leave the
    // upper left half without hatching.
    for (double d = -h; d < w; d += 8) {
        cairo_move_to(cr, d, h);
        cairo_line_to(cr, d + h, 0);
    }
    cairo_stroke(cr);
}

void producto(cairo_t* cr, double w, double h, Color c, bool enRollo) {
    if (enRollo) {
        const double r = std::min(w, h) * 0.38;
        // Discs go from the largest to the smallest, each covering the middle of the one before,
        // so only rings remain. They darken inwards: at k 0.49 the colour is multiplied by 0.847.
        for (double k = 1.0; k > 0.15; k -= 0.17) {
            cairo_arc(cr, w / 2, h / 2, r * k, 0, 2 * M_PI);
            rellenar(cr, {c.r * (0.7 + 0.3 * k), c.g * (0.7 + 0.3 * k), c.b * (0.7 + 0.3 * k)});
        }
        return;
    }
    const double lado = w * 0.55, fondo = w * 0.22, grueso = h * 0.1;
    // Boards are stacked from the bottom up so that each upper one covers part of the one below.
    // At height 240 their y values are 148.8, 121.2 and 93.6, a step of 27.6 for boards 24 thick,
    // which leaves a small gap.
    for (int i = 0; i < 3; ++i) {
        const double x = w * 0.12, y = h * 0.62 - i * grueso * 1.15;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + lado, y);
        cairo_line_to(cr, x + lado + fondo, y - fondo);
        cairo_line_to(cr, x + fondo, y - fondo);
        cairo_close_path(cr);
        // The top face keeps the full colour; the front at 0.8 and the side at 0.65 give the
        // relief.
        rellenar(cr, c);
        cairo_rectangle(cr, x, y, lado, grueso);
        rellenar(cr, {c.r * 0.8, c.g * 0.8, c.b * 0.8});
        cairo_move_to(cr, x + lado, y);
        cairo_line_to(cr, x + lado + fondo, y - fondo);
        cairo_line_to(cr, x + lado + fondo, y - fondo + grueso);
        cairo_line_to(cr, x + lado, y + grueso);
        cairo_close_path(cr);
        rellenar(cr, {c.r * 0.65, c.g * 0.65, c.b * 0.65});
    }
}

// A section of the element with the insulation on the outer or inner face.
void seccion(cairo_t* cr, double w, double h, Color c, bool porExterior, bool horizontal) {
    const Color fabrica{0.78, 0.45, 0.35}, acabado{0.93, 0.93, 0.9};
    if (!horizontal) {
        const double x0 = w * 0.3, muro = w * 0.25, ais = w * 0.12, fin = w * 0.03;
        cairo_rectangle(cr, x0, h * 0.05, muro, h * 0.9);
        rellenar(cr, fabrica);
        // The outside is on the left. At width 320 the wall spans 96 to 176: outer insulation
        // starts at 57.6 with its finish at 48, inner insulation at 176 with its finish at 214.4.
        const double xa = porExterior ? x0 - ais : x0 + muro;
        cairo_rectangle(cr, xa, h * 0.05, ais, h * 0.9);
        rellenar(cr, c);
        zigzag(cr, xa, h * 0.05, ais, h * 0.9, true);
        cairo_rectangle(cr, porExterior ? xa - fin : xa + ais, h * 0.05, fin, h * 0.9);
        rellenar(cr, acabado);
        return;
    }
    const double y0 = h * 0.4, losa = h * 0.22, ais = h * 0.12;
    cairo_rectangle(cr, w * 0.05, y0, w * 0.9, losa);
    rellenar(cr, {0.7, 0.7, 0.7});
    // Here the outside is above the slab, and no finish layer is drawn.
    const double ya = porExterior ? y0 - ais : y0 + losa;
    cairo_rectangle(cr, w * 0.05, ya, w * 0.9, ais);
    rellenar(cr, c);
    zigzag(cr, w * 0.05, ya, w * 0.9, ais, false);
}

// A field that is absent or not text gives an empty string, while a row without "fields" throws.
// The contains test must come first, since indexing a const object by a missing key is undefined.
std::string texto(const json& fila, const char* campo) {
    const auto& f = fila.at("fields");
    return f.contains(campo) && f[campo].is_string() ? f[campo].get<std::string>() : "";
}

}  // namespace

std::vector<fs::path> dibujarImagenes(const fs::path& carpeta, const fs::path& destino) {
    std::vector<fs::path> hechas;
    for (const auto& m : leer(carpeta / "material.json")) {
        const Color c = colorDe(texto(m, "nombre"));
        guardar(
            destino, fs::path("qiv") / texto(m, "imagen"), 64, 64,
            [&](cairo_t* cr, double w, double h) { muestra(cr, w, h, c); }, hechas);
    }
    // Read once, before the loop, because every solution type searches it.
    const json elementos = leer(carpeta / "elementos.json");
    for (const auto& t : leer(carpeta / "tipoSolucion.json")) {
        const Color c = colorDe(texto(t, "nombre"));
        const bool exterior = t["fields"].value("porExterior", false);
        bool horizontal = false;
        // One associated element that is neither fachada nor particionVertical is enough to draw
        // the type as a slab. A type with no list, or with ids not found among the elements, stays
        // a wall.
        for (const auto& id : t["fields"].value("elementoAsociado", json::array()))
            for (const auto& e : elementos)
                if (e["pk"] == id && texto(e, "clave") != "fachada" &&
                    texto(e, "clave") != "particionVertical")
                    horizontal = true;
        const auto dibujo = [&](cairo_t* cr, double w, double h) {
            seccion(cr, w, h, c, exterior, horizontal);
        };
        guardar(destino, fs::path("vistas") / texto(t, "imagen"), 320, 240, dibujo, hechas);
        guardar(destino, fs::path("informe") / texto(t, "imagen"), 480, 320, dibujo, hechas);
    }
    for (const auto& p : leer(carpeta / "producto.json")) {
        const Color c = colorDe(texto(p, "nombre"));
        // The mark must match exactly, brackets and capitals included; otherwise the product is
        // drawn as boards.
        const bool enRollo = texto(p, "descripcion").find("(En rollo)") != std::string::npos;
        const auto dibujo = [&](cairo_t* cr, double w, double h) {
            producto(cr, w, h, c, enRollo);
        };
        const std::string imagen = texto(p, "imagen");
        guardar(destino, fs::path("productos") / imagen, 240, 240, dibujo, hechas);
        // The prefix keeps the thumbnail from overwriting the full picture in the same folder.
        guardar(destino, fs::path("productos") / ("mini_" + imagen), 64, 64, dibujo, hechas);
        // Solution types also write into this folder, so a product sharing an image name with one
        // would replace its report picture.
        guardar(destino, fs::path("informe") / imagen, 480, 320, dibujo, hechas);
    }
    return hechas;
}

}  // namespace norv::imagenesCatalogo
