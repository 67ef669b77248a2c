#include "norv/pdf/maquetacion/imagen.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace norv::pdf::maquetacion {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fallar(const fs::path& archivo, const std::string& motivo) {
    throw ErrorImagen("No se puede leer la imagen " + archivo.string() + ": " + motivo);
}

// An empty cairo surface for a picture, or nullptr without memory for it.
cairo_surface_t* superficieVacia(int ancho, int alto, bool alfa) {
    cairo_surface_t* s =
        cairo_image_surface_create(alfa ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, ancho, alto);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    return s;
}

// One row of RGB or RGBA bytes into cairo's premultiplied ARGB.
void convertirFila(const unsigned char* p, int canales, bool alfa, int ancho, uint32_t* q) {
    if (!alfa) {
        for (int x = 0; x < ancho; ++x, p += canales)
            q[x] = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        return;
    }
    for (int x = 0; x < ancho; ++x, p += canales) {
        uint32_t a = p[3];
        uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
        q[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

uint32_t* filaSuperficie(cairo_surface_t* s, int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                       static_cast<std::ptrdiff_t>(y) *
                                           cairo_image_surface_get_stride(s));
}

// The pixels are in place: one copy in the PDF however many pages draw it (a page header on
// every page).
void terminarSuperficie(cairo_surface_t* s) {
    cairo_surface_mark_dirty(s);
    static std::atomic<unsigned long long> contador{0};
    std::string id = "norv-imagen-" + std::to_string(++contador);
    auto* copia = static_cast<unsigned char*>(g_malloc(id.size()));
    std::memcpy(copia, id.data(), id.size());
    cairo_surface_set_mime_data(s, CAIRO_MIME_TYPE_UNIQUE_ID, copia, id.size(), g_free, copia);
}

// Premultiplied ARGB for cairo from the pixbuf's RGB(A).
cairo_surface_t* aSuperficie(GdkPixbuf* pb) {
    int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb);
    int canales = gdk_pixbuf_get_n_channels(pb), paso = gdk_pixbuf_get_rowstride(pb);
    bool alfa = gdk_pixbuf_get_has_alpha(pb);
    const guchar* src = gdk_pixbuf_read_pixels(pb);
    cairo_surface_t* s = superficieVacia(w, h, alfa);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y)
        convertirFila(src + static_cast<std::ptrdiff_t>(y) * paso, canales, alfa, w,
                      filaSuperficie(s, y));
    terminarSuperficie(s);
    return s;
}

// A PNG decoded straight into the cairo surface, row by row, with the conversions gdk-pixbuf
// makes (palette and transparency to RGBA, grey to RGB, 16 bits cut to 8): the same pixels
// without its intermediate picture. nullopt for what this does not read (interlaced files),
// which gdk-pixbuf reads instead.
struct LectorPng {
    std::string_view bytes;
    std::size_t pos = 0;
    std::string error;
};

void leerBytesPng(png_structp png, png_bytep destino, png_size_t n) {
    auto* l = static_cast<LectorPng*>(png_get_io_ptr(png));
    if (n > l->bytes.size() - l->pos) png_error(png, "el archivo termina antes de tiempo");
    std::memcpy(destino, l->bytes.data() + l->pos, n);
    l->pos += n;
}

void errorPng(png_structp png, png_const_charp mensaje) {
    static_cast<LectorPng*>(png_get_error_ptr(png))->error = mensaje ? mensaje : "";
    png_longjmp(png, 1);
}

void avisoPng(png_structp, png_const_charp) {}

constexpr std::string_view kFirmaPng = "\x89PNG\r\n\x1a\n";

std::optional<cairo_surface_t*> decodificarPng(std::string_view bytes, const fs::path& archivo) {
    LectorPng lector{bytes, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &lector, errorPng, avisoPng);
    if (!png) fallar(archivo, "sin memoria para la imagen");
    png_infop info = png_create_info_struct(png);
    cairo_surface_t* volatile s = nullptr;
    std::vector<unsigned char> fila;
    // Only plain data lives across the jump: the surface and the row are freed below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (s) cairo_surface_destroy(s);
        fallar(archivo, "PNG dañado (" + lector.error + ")");
    }
    if (!info) png_error(png, "sin memoria");
    png_set_read_fn(png, &lector, leerBytesPng);
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int bits = 0, color = 0, entrelazado = 0;
    png_get_IHDR(png, info, &w, &h, &bits, &color, &entrelazado, nullptr, nullptr);
    if (entrelazado != PNG_INTERLACE_NONE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    if (static_cast<long long>(w) * h > kMaxPixelesImagen) {
        png_destroy_read_struct(&png, &info, nullptr);
        fallar(archivo, "tiene más de 40 megapíxeles");
    }
    if (bits < 8) png_set_packing(png);
    if (color == PNG_COLOR_TYPE_PALETTE) png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_expand(png);
    if (color == PNG_COLOR_TYPE_GRAY && bits < 8) png_set_expand(png);
    if (bits == 16) png_set_strip_16(png);
    if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    const int canales = png_get_channels(png, info);
    if (png_get_bit_depth(png, info) != 8 || (canales != 3 && canales != 4))
        png_error(png, "formato de píxel no admitido");
    const bool alfa = canales == 4;
    s = superficieVacia(static_cast<int>(w), static_cast<int>(h), alfa);
    if (!s) png_error(png, "sin memoria para la imagen");
    fila.resize(png_get_rowbytes(png, info));
    for (png_uint_32 y = 0; y < h; ++y) {
        png_read_row(png, fila.data(), nullptr);
        convertirFila(fila.data(), canales, alfa, static_cast<int>(w),
                      filaSuperficie(s, static_cast<int>(y)));
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    cairo_surface_t* hecha = s;
    terminarSuperficie(hecha);
    return hecha;
}

}  // namespace

namespace {

// Pictures already decoded in this process, by file, while the file stays the same: every
// report draws the same headers, covers and measure pictures.
struct Decodificada {
    std::uintmax_t tamano;
    fs::file_time_type fecha;
    std::shared_ptr<const Imagen> imagen;
};

struct CacheProceso {
    std::mutex m;
    std::map<fs::path, Decodificada> imagenes;
    std::size_t bytes = 0;
};

// Never destroyed: freeing the pictures at exit only costs time (cairo copies a picture a
// finished document still refers to before letting it go).
CacheProceso& cacheProceso() {
    static CacheProceso& c = *new CacheProceso;
    return c;
}

// Past this many bytes of pixels the cache starts again, so a long session that opens many
// catalogue pictures does not keep them all.
constexpr std::size_t kBytesCacheProceso = 64u << 20;

}  // namespace

std::shared_ptr<const Imagen> Imagen::abrir(const fs::path& archivo) {
    std::error_code ec;
    const auto tamano = fs::file_size(archivo, ec);
    const auto fecha = ec ? fs::file_time_type{} : fs::last_write_time(archivo, ec);
    if (!ec && fs::is_regular_file(archivo, ec)) {
        CacheProceso& c = cacheProceso();
        std::lock_guard l(c.m);
        auto it = c.imagenes.find(archivo);
        if (it != c.imagenes.end() && it->second.tamano == tamano && it->second.fecha == fecha)
            return it->second.imagen;
    }
    auto img = decodificar(archivo);
    if (!ec) {
        CacheProceso& c = cacheProceso();
        std::lock_guard l(c.m);
        const std::size_t bytes =
            4u * static_cast<std::size_t>(img->ancho_) * static_cast<std::size_t>(img->alto_);
        if (c.bytes + bytes > kBytesCacheProceso) {
            c.imagenes.clear();
            c.bytes = 0;
        }
        c.imagenes.insert_or_assign(archivo, Decodificada{tamano, fecha, img});
        c.bytes += bytes;
    }
    return img;
}

std::shared_ptr<const Imagen> Imagen::conSuperficie(const fs::path& archivo,
                                                    cairo_surface_t* superficie) {
    std::shared_ptr<Imagen> img(new Imagen);
    img->archivo_ = archivo;
    img->superficie_ = superficie;
    img->ancho_ = cairo_image_surface_get_width(superficie);
    img->alto_ = cairo_image_surface_get_height(superficie);
    return img;
}

std::shared_ptr<const Imagen> Imagen::decodificar(const fs::path& archivo) {
    std::error_code ec;
    if (!fs::is_regular_file(archivo, ec)) fallar(archivo, "no existe");
    std::string datos;
    {
        std::ifstream f(archivo, std::ios::binary);
        datos.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        if (f.bad()) datos.clear();
    }
    if (datos.starts_with(kFirmaPng)) {
        if (auto s = decodificarPng(datos, archivo)) return conSuperficie(archivo, *s);
    }
    int w = 0, h = 0;
    GdkPixbufFormat* formato = gdk_pixbuf_get_file_info(archivo.c_str(), &w, &h);
    if (!formato) fallar(archivo, "formato desconocido");
    gchar* nombre = gdk_pixbuf_format_get_name(formato);
    std::string tipo = nombre ? nombre : "";
    g_free(nombre);
    if (tipo != "png" && tipo != "jpeg") fallar(archivo, "no es PNG ni JPEG");
    if (w <= 0 || h <= 0) fallar(archivo, "tamaño no válido");
    if (static_cast<long long>(w) * h > kMaxPixelesImagen)
        fallar(archivo, "tiene más de 40 megapíxeles");

    GError* error = nullptr;
    GdkPixbuf* pb = gdk_pixbuf_new_from_file(archivo.c_str(), &error);
    if (!pb) {
        std::string motivo = error ? error->message : "no se puede decodificar";
        if (error) g_error_free(error);
        fallar(archivo, motivo);
    }
    std::shared_ptr<Imagen> img(new Imagen);
    img->archivo_ = archivo;
    img->ancho_ = gdk_pixbuf_get_width(pb);
    img->alto_ = gdk_pixbuf_get_height(pb);
    img->superficie_ = aSuperficie(pb);
    g_object_unref(pb);
    if (!img->superficie_) fallar(archivo, "sin memoria para la imagen");

    if (tipo == "jpeg" && !datos.empty()) {
        // The PDF carries the JPEG stream itself rather than re-encoded pixels.
        auto* copia = static_cast<unsigned char*>(g_malloc(datos.size()));
        std::memcpy(copia, datos.data(), datos.size());
        cairo_surface_set_mime_data(img->superficie_, CAIRO_MIME_TYPE_JPEG, copia, datos.size(),
                                    g_free, copia);
    }
    return img;
}

std::shared_ptr<const Imagen> Imagen::desdeMemoria(std::string_view bytes, const fs::path& nombre) {
    if (bytes.starts_with(kFirmaPng)) {
        if (auto s = decodificarPng(bytes, nombre)) return conSuperficie(nombre, *s);
    }
    GdkPixbufLoader* cargador = gdk_pixbuf_loader_new();
    // The size is checked before any pixel is decoded: a picture too large is decoded at
    // 1 x 1 and refused.
    bool demasiado = false;
    g_signal_connect(cargador, "size-prepared",
                     G_CALLBACK(+[](GdkPixbufLoader* l, int w, int h, gpointer d) {
                         if (static_cast<long long>(w) * h > kMaxPixelesImagen) {
                             *static_cast<bool*>(d) = true;
                             gdk_pixbuf_loader_set_size(l, 1, 1);
                         }
                     }),
                     &demasiado);
    GError* error = nullptr;
    bool bien = gdk_pixbuf_loader_write(cargador, reinterpret_cast<const guchar*>(bytes.data()),
                                        bytes.size(), &error);
    bien = gdk_pixbuf_loader_close(cargador, bien ? &error : nullptr) && bien;
    std::string tipo;
    if (GdkPixbufFormat* formato = gdk_pixbuf_loader_get_format(cargador)) {
        gchar* n = gdk_pixbuf_format_get_name(formato);
        tipo = n ? n : "";
        g_free(n);
    }
    GdkPixbuf* pb = bien ? gdk_pixbuf_loader_get_pixbuf(cargador) : nullptr;
    if (pb) g_object_ref(pb);
    g_object_unref(cargador);
    std::string motivo = error ? error->message : "no se puede decodificar";
    if (error) g_error_free(error);
    if (!pb) fallar(nombre, motivo);
    std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> guarda(pb, g_object_unref);
    if (tipo != "png" && tipo != "jpeg") fallar(nombre, "no es PNG ni JPEG");
    if (demasiado) fallar(nombre, "tiene más de 40 megapíxeles");
    std::shared_ptr<Imagen> img(new Imagen);
    img->archivo_ = nombre;
    img->ancho_ = gdk_pixbuf_get_width(pb);
    img->alto_ = gdk_pixbuf_get_height(pb);
    img->superficie_ = aSuperficie(pb);
    if (!img->superficie_) fallar(nombre, "sin memoria para la imagen");
    if (tipo == "jpeg") {
        // The PDF carries the JPEG stream itself.
        auto* copia = static_cast<unsigned char*>(g_malloc(bytes.size()));
        std::memcpy(copia, bytes.data(), bytes.size());
        cairo_surface_set_mime_data(img->superficie_, CAIRO_MIME_TYPE_JPEG, copia, bytes.size(),
                                    g_free, copia);
    }
    return img;
}

Imagen::~Imagen() {
    if (superficie_) cairo_surface_destroy(superficie_);
}

std::shared_ptr<const Imagen> CacheImagenes::abrir(const fs::path& archivo) {
    std::lock_guard l(m_);
    auto it = imagenes_.find(archivo);
    if (it != imagenes_.end()) return it->second;
    auto img = Imagen::abrir(archivo);
    imagenes_.emplace(archivo, img);
    return img;
}

}  // namespace norv::pdf::maquetacion
