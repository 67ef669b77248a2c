// Any bytes as a report picture (pictures can come from the catalogue server): refused with
// ErrorImagen or opened; an opened picture gives its pixels and its PDF stream at its own size,
// never a crash.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "norv/pdf/maquetacion/imagen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    using namespace norv::pdf::maquetacion;
    const std::string_view bytes(reinterpret_cast<const char*>(datos), n);
    std::shared_ptr<const Imagen> img;
    try {
        img = Imagen::desdeMemoria(bytes, "entrada");
    } catch (const ErrorImagen&) {
        return 0;
    }
    const int ancho = img->anchoPixeles(), alto = img->altoPixeles();
    if (ancho <= 0 || alto <= 0 || static_cast<long long>(ancho) * alto > kMaxPixelesImagen)
        std::abort();
    // Large pictures are legal; decoding them only costs the fuzzer time.
    if (static_cast<long long>(ancho) * alto > (1 << 20)) return 0;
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
