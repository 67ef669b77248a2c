// Any bytes as a report picture (pictures can come from the catalogue server): refused with
// ErrorImagen or opened; an opened picture gives its pixels and its PDF stream at its own size,
// never a crash.
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "norv/pdf/maquetacion/imagen.h"

namespace {

// The size a loader reads from the picture's header, without decoding it (0 when unknown). Only
// the loader the reader would use reads it: neither PNG nor JPEG, the reader refuses it first.
long long pixelesDeCabecera(const std::uint8_t* datos, std::size_t n) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), n);
    const char* tipo = bytes.starts_with("\x89PNG\r\n\x1a\n") ? "png"
                       : bytes.starts_with("\xFF\xD8")        ? "jpeg"
                                                              : nullptr;
    if (!tipo) return 0;
    GdkPixbufLoader* cargador = gdk_pixbuf_loader_new_with_type(tipo, nullptr);
    if (!cargador) return 0;
    long long pixeles = 0;
    g_signal_connect(cargador, "size-prepared",
                     G_CALLBACK(+[](GdkPixbufLoader* l, int w, int h, gpointer d) {
                         *static_cast<long long*>(d) = static_cast<long long>(w) * h;
                         gdk_pixbuf_loader_set_size(l, 0, 0);
                     }),
                     &pixeles);
    gdk_pixbuf_loader_write(cargador, datos, n, nullptr);
    gdk_pixbuf_loader_close(cargador, nullptr);
    g_object_unref(cargador);
    return pixeles;
}

// Pictures up to this size are opened whole; larger ones the reader may take are legal, and
// decoding them would only spend the fuzzer's time and memory on the decoder's loops.
constexpr long long kPixelesFuzz = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    using namespace norv::pdf::maquetacion;
    const std::string_view bytes(reinterpret_cast<const char*>(datos), n);
    const long long cabecera = pixelesDeCabecera(datos, n);
    if (cabecera > kPixelesFuzz && cabecera <= kMaxPixelesImagen) return 0;
    std::shared_ptr<const Imagen> img;
    try {
        img = Imagen::desdeMemoria(bytes, "entrada");
    } catch (const ErrorImagen&) {
        return 0;
    }
    const int ancho = img->anchoPixeles(), alto = img->altoPixeles();
    if (ancho <= 0 || alto <= 0 || static_cast<long long>(ancho) * alto > kMaxPixelesImagen)
        std::abort();
    if (static_cast<long long>(ancho) * alto > kPixelesFuzz) return 0;
    cairo_surface_t* s = img->superficie();
    if (!s || cairo_image_surface_get_width(s) != ancho ||
        cairo_image_surface_get_height(s) != alto)
        std::abort();
    cairo_surface_t* pdf = img->superficiePdf();
    if (!pdf) std::abort();
    const unsigned char* mime = nullptr;
    unsigned long largo = 0;
    cairo_surface_get_mime_data(pdf, CAIRO_MIME_TYPE_JPEG, &mime, &largo);
    if (mime) {
        // Either the picture's own JPEG, or the envelope of its PDF stream.
        const auto f = abrirSobreImagen({reinterpret_cast<const char*>(mime), largo});
        if (f && (f->ancho != ancho || f->alto != alto || f->color.empty())) std::abort();
    }
    return 0;
}
