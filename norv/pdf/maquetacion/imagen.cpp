#include "norv/pdf/maquetacion/imagen.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace norv::pdf::maquetacion {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fallar(const fs::path& archivo, const std::string& motivo) {
    throw ErrorImagen("No se puede leer la imagen " + archivo.string() + ": " + motivo);
}

// Premultiplied ARGB for cairo from the pixbuf's RGB(A).
cairo_surface_t* aSuperficie(GdkPixbuf* pb) {
    int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb);
    int canales = gdk_pixbuf_get_n_channels(pb), paso = gdk_pixbuf_get_rowstride(pb);
    bool alfa = gdk_pixbuf_get_has_alpha(pb);
    const guchar* src = gdk_pixbuf_read_pixels(pb);
    cairo_surface_t* s =
        cairo_image_surface_create(alfa ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    int pasoDst = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        const guchar* p = src + static_cast<std::ptrdiff_t>(y) * paso;
        auto* q = reinterpret_cast<uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * pasoDst);
        if (!alfa) {
            for (int x = 0; x < w; ++x, p += canales)
                q[x] = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            continue;
        }
        for (int x = 0; x < w; ++x, p += canales) {
            uint32_t a = p[3];
            uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
            q[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
    // One copy in the PDF however many pages draw it (a page header on every page).
    static std::atomic<unsigned long long> contador{0};
    std::string id = "norv-imagen-" + std::to_string(++contador);
    auto* copia = static_cast<unsigned char*>(g_malloc(id.size()));
    std::memcpy(copia, id.data(), id.size());
    cairo_surface_set_mime_data(s, CAIRO_MIME_TYPE_UNIQUE_ID, copia, id.size(), g_free, copia);
    return s;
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

CacheProceso& cacheProceso() {
    static CacheProceso c;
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

std::shared_ptr<const Imagen> Imagen::decodificar(const fs::path& archivo) {
    std::error_code ec;
    if (!fs::is_regular_file(archivo, ec)) fallar(archivo, "no existe");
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

    if (tipo == "jpeg") {
        // The PDF carries the JPEG stream itself rather than re-encoded pixels.
        std::ifstream f(archivo, std::ios::binary);
        std::string datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (!f.bad() && !datos.empty()) {
            auto* copia = static_cast<unsigned char*>(g_malloc(datos.size()));
            std::memcpy(copia, datos.data(), datos.size());
            cairo_surface_set_mime_data(img->superficie_, CAIRO_MIME_TYPE_JPEG, copia, datos.size(),
                                        g_free, copia);
        }
    }
    return img;
}

std::shared_ptr<const Imagen> Imagen::desdeMemoria(std::string_view bytes, const fs::path& nombre) {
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
