// Any bytes as a report picture (pictures can come from the catalogue server): refused with
// ErrorImagen or opened; an opened picture gives its pixels and its PDF stream at its own size,
// never a crash.
#include <cairo.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <jpeglib.h>

#include "norv/pdf/maquetacion/imagen.h"

namespace {

// The size the picture's header claims, without decoding it (0 when unknown): a PNG's IHDR, a
// JPEG's frame as the decoder reads it.
struct ErrorCabeceraJpeg {
    jpeg_error_mgr base;
    std::jmp_buf salto;
};

long long pixelesDeCabecera(const std::uint8_t* datos, std::size_t n) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), n);
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        if (n < 24) return 0;
        const auto leer = [&](std::size_t i) {
            return (std::uint32_t(datos[i]) << 24) | (std::uint32_t(datos[i + 1]) << 16) |
                   (std::uint32_t(datos[i + 2]) << 8) | datos[i + 3];
        };
        // Two 32-bit sizes, whose product a long long may not hold.
        const std::uint64_t pixeles = std::uint64_t{leer(16)} * leer(20);
        return static_cast<long long>(std::min<std::uint64_t>(pixeles, std::uint64_t{1} << 62));
    }
    if (!bytes.starts_with("\xFF\xD8")) return 0;
    jpeg_decompress_struct d{};
    ErrorCabeceraJpeg e{};
    d.err = jpeg_std_error(&e.base);
    e.base.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<ErrorCabeceraJpeg*>(c->err)->salto, 1);
    };
    e.base.emit_message = [](j_common_ptr, int) {};
    if (setjmp(e.salto)) {
        jpeg_destroy_decompress(&d);
        return 0;
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, datos, static_cast<unsigned long>(n));
    jpeg_read_header(&d, TRUE);
    const long long pixeles = static_cast<long long>(d.image_width) * d.image_height;
    jpeg_destroy_decompress(&d);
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
