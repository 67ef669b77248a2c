#include "norv/pdf/maquetacion/imagen.h"
#include "plataforma/qv4z/motivos/motivos.h"

#include <cairo.h>
#include <glib.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

namespace norv::pdf::maquetacion {

namespace fs = std::filesystem;

ErrorImagen::ErrorImagen(const fs::path& archivo, std::string motivo)
    : std::runtime_error("No se puede leer la imagen " + archivo.string() + ": " + motivo),
      motivo_(std::move(motivo)) {}

namespace {

[[noreturn]] void fallar(const fs::path& archivo, const std::string& motivo) {
    throw ErrorImagen(archivo, motivo);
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

// A PNG decoded straight into the cairo surface, row by row, with the conversions gdk-pixbuf
// makes (palette and transparency to RGBA, grey to RGB, 16 bits cut to 8): the same pixels
// without its intermediate picture. An interlaced one is decoded whole first, its passes
// laid over one another, by the same reader: damaged data is refused by name either way.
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

uint32_t leer32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

cairo_surface_t* decodificarPng(std::string_view bytes, const fs::path& archivo) {
    // libpng may allocate a chunk's data at its stated length before reading it: a chunk
    // longer than what is left of the file would have a few bytes ask for gigabytes.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = kFirmaPng.size(); i + 8 <= bytes.size();) {
        const std::size_t n = leer32(b + i);
        if (n > bytes.size() - i - 8)
            fallar(archivo, "PNG dañado (el archivo termina antes de tiempo)");
        if (bytes.substr(i + 4, 4) == "IEND") break;
        i += 12 + n;
    }
    LectorPng lector{bytes, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &lector, errorPng, avisoPng);
    if (!png) fallar(archivo, "sin memoria para la imagen");
    png_infop info = png_create_info_struct(png);
    cairo_surface_t* volatile s = nullptr;
    std::vector<unsigned char> filas;
    std::vector<png_bytep> punteros;
    // Only plain data lives across the jump: the surface and the rows are freed below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (s) cairo_surface_destroy(s);
        fallar(archivo, qv4z::motivos::conDetalle("PNG dañado", lector.error));
    }
    if (!info) png_error(png, "sin memoria");
    png_set_read_fn(png, &lector, leerBytesPng);
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int bits = 0, color = 0, entrelazado = 0;
    png_get_IHDR(png, info, &w, &h, &bits, &color, &entrelazado, nullptr, nullptr);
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
    const bool entrelazada = entrelazado != PNG_INTERLACE_NONE;
    if (entrelazada) png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int canales = png_get_channels(png, info);
    if (png_get_bit_depth(png, info) != 8 || (canales != 3 && canales != 4))
        png_error(png, "formato de píxel no admitido");
    const bool alfa = canales == 4;
    s = superficieVacia(static_cast<int>(w), static_cast<int>(h), alfa);
    if (!s) png_error(png, "sin memoria para la imagen");
    // Each pass of an interlaced picture fills some pixels of every row: all rows are kept
    // until the last pass; a plain one needs one row at a time.
    const std::size_t porFila = png_get_rowbytes(png, info);
    filas.resize(porFila * (entrelazada ? h : 1));
    if (entrelazada) {
        punteros.resize(h);
        for (png_uint_32 y = 0; y < h; ++y) punteros[y] = filas.data() + porFila * y;
        png_read_image(png, punteros.data());
    }
    for (png_uint_32 y = 0; y < h; ++y) {
        unsigned char* fila = filas.data() + (entrelazada ? porFila * y : 0);
        if (!entrelazada) png_read_row(png, fila, nullptr);
        convertirFila(fila, canales, alfa, static_cast<int>(w),
                      filaSuperficie(s, static_cast<int>(y)));
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    cairo_surface_t* hecha = s;
    terminarSuperficie(hecha);
    return hecha;
}

// The loader a picture goes to, from its first bytes: only the PNG and JPEG ones ever read it.
// The system has loaders for other formats too (icons, bitmaps, ...), which the reader refuses
// anyway; asked to guess, they were handed whatever came, and the icon loader takes a 109-byte
// file for a 134 MB picture.
const char* tipoPorFirma(std::string_view bytes) {
    if (bytes.starts_with(kFirmaPng)) return "png";
    if (bytes.starts_with("\xFF\xD8")) return "jpeg";
    return nullptr;
}

// The PDF carries a JPEG's own stream rather than re-encoded pixels.
void llevarJpegTalCual(cairo_surface_t* superficie, std::string_view jpeg) {
    auto* copia = static_cast<unsigned char*>(g_malloc(jpeg.size()));
    std::memcpy(copia, jpeg.data(), jpeg.size());
    cairo_surface_set_mime_data(superficie, CAIRO_MIME_TYPE_JPEG, copia, jpeg.size(), g_free,
                                copia);
}

// A JPEG's coding, from its frame marker: baseline, extended or progressive Huffman coding is
// what a PDF's DCT filter and every viewer decode. Arithmetic, lossless and hierarchical
// codings are refused (the system's decoder can also spin for minutes on a broken
// arithmetic-coded one). Markers are found as the decoder finds them, past stray bytes; a
// file with no frame before its scan is left to the decoder to judge.
void comprobarCodificacionJpeg(std::string_view bytes, const fs::path& archivo) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return;
    for (std::size_t i = 2; i + 4 <= n;) {
        if (p[i] != 0xFF) {  // stray bytes, which the decoder skips as well
            ++i;
            continue;
        }
        const unsigned char m = p[i + 1];
        if (m == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        if (m == 0xDA || m == 0xD9) return;  // scan data or end: no frame to judge before it
        const bool marco = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (marco) {
            if (m > 0xC2)
                fallar(archivo, "JPEG de una codificación no admitida (solo básica o progresiva)");
            return;
        }
        i += 2 + ((std::size_t(p[i + 2]) << 8) | p[i + 3]);
    }
}

// A JPEG decoded from its bytes straight into the cairo surface. A warning of the decoder about
// the picture's data means it is damaged (cut short, a bad code, a scan out of order): the
// picture is refused, not drawn as the decoder fills it in. Those about what lies around the
// pixels (stray bytes between markers, an unknown header revision, a colour profile) are not.
// A scan count past kPasadasJpeg ends it too: each scan of a progressive picture goes over all
// of it, and a few bytes can ask for thousands (a picture has about ten).
constexpr int kPasadasJpeg = 100;

struct ErroresJpeg {
    jpeg_error_mgr base;
    jpeg_progress_mgr progreso;
    std::jmp_buf salto;
    char mensaje[JMSG_LENGTH_MAX];
};

[[noreturn]] void saltarJpeg(j_common_ptr c) {
    auto* e = reinterpret_cast<ErroresJpeg*>(c->err);
    (*c->err->format_message)(c, e->mensaje);
    std::longjmp(e->salto, 1);
}

void avisoJpeg(j_common_ptr c, int nivel) {
    if (nivel >= 0) return;
    switch (c->err->msg_code) {
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_JFIF_MAJOR:
        case JWRN_ADOBE_XFORM:
        case JWRN_BOGUS_ICC:
            return;
        default:
            saltarJpeg(c);
    }
}

void progresoJpeg(j_common_ptr c) {
    auto* d = reinterpret_cast<j_decompress_ptr>(c);
    if (d->input_scan_number > kPasadasJpeg) {
        auto* e = reinterpret_cast<ErroresJpeg*>(c->err);
        std::snprintf(e->mensaje, sizeof e->mensaje, "más de %d pasadas", kPasadasJpeg);
        std::longjmp(e->salto, 1);
    }
}

// `cmyk` says whether the picture's samples are CMYK (converted to RGB here).
cairo_surface_t* decodificarJpeg(std::string_view bytes, const fs::path& archivo, bool& cmyk) {
    jpeg_decompress_struct d{};
    ErroresJpeg e{};
    d.err = jpeg_std_error(&e.base);
    e.base.error_exit = saltarJpeg;
    e.base.emit_message = avisoJpeg;
    e.progreso.progress_monitor = progresoJpeg;
    cairo_surface_t* volatile s = nullptr;
    // What the decoder can refuse, in words; set before each step that may jump.
    const char* volatile motivo = "JPEG dañado";
    if (setjmp(e.salto)) {
        jpeg_destroy_decompress(&d);
        if (s) cairo_surface_destroy(s);
        fallar(archivo, qv4z::motivos::conDetalle(motivo, e.mensaje));
    }
    jpeg_create_decompress(&d);
    d.progress = &e.progreso;
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d, TRUE);
    if (static_cast<long long>(d.image_width) * d.image_height > kMaxPixelesImagen) {
        jpeg_destroy_decompress(&d);
        fallar(archivo, "tiene más de 40 megapíxeles");
    }
    cmyk = d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK;
    // cairo's RGB24 is one native 32-bit word per pixel: B, G, R, X in memory on this machine.
    d.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&d);
    s = superficieVacia(static_cast<int>(d.output_width), static_cast<int>(d.output_height), false);
    if (!s) {
        motivo = "sin memoria para la imagen";
        std::snprintf(e.mensaje, sizeof e.mensaje, "%ux%u", d.output_width, d.output_height);
        std::longjmp(e.salto, 1);
    }
    while (d.output_scanline < d.output_height) {
        auto* fila = reinterpret_cast<unsigned char*>(
            filaSuperficie(s, static_cast<int>(d.output_scanline)));
        JSAMPROW filas[] = {fila};
        jpeg_read_scanlines(&d, filas, 1);
        if (cmyk) {
            // Inverted in Adobe's files, as the system's loader reads them.
            for (unsigned x = 0; x < d.output_width; ++x) {
                unsigned char* p = fila + 4 * x;
                const unsigned c = p[0], m = p[1], y = p[2], k = p[3];
                const unsigned r = d.saw_Adobe_marker ? k * c / 255 : (255 - k) * (255 - c) / 255;
                const unsigned g = d.saw_Adobe_marker ? k * m / 255 : (255 - k) * (255 - m) / 255;
                const unsigned b = d.saw_Adobe_marker ? k * y / 255 : (255 - k) * (255 - y) / 255;
                reinterpret_cast<uint32_t*>(fila)[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
            }
        }
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    cairo_surface_t* hecha = s;
    terminarSuperficie(hecha);
    return hecha;
}

}  // namespace

// ---- PDF image streams

namespace {

// cairo's image surfaces, and so the pictures, are at most this many pixels a side (which
// the envelope's 16-bit sizes hold); a larger PNG goes to libpng, and fails as it always did.
constexpr int kLadoSobre = 32767;

// A PNG whose rows a PDF image takes as they are: 8 bits, grey or RGB, not interlaced, no
// transparency (decoded, its surface holds exactly those samples).
struct FilasPng {
    int ancho = 0, alto = 0, componentes = 0;
    std::string filas;  // the IDAT data
};

// The rows' stream inflates whole to exactly one filter byte and the samples per row, each
// filter a known one.
bool filasCompletas(const std::string& filas, const FilasPng& f) {
    const std::size_t porFila = 1 + std::size_t(f.ancho) * std::size_t(f.componentes);
    const std::size_t total = porFila * std::size_t(f.alto);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(filas.data()));
    z.avail_in = static_cast<uInt>(filas.size());
    unsigned char bloque[1 << 16];
    std::size_t hechos = 0;
    int r = Z_OK;
    bool bien = true;
    while (bien && r == Z_OK) {
        z.next_out = bloque;
        z.avail_out = sizeof bloque;
        r = inflate(&z, Z_NO_FLUSH);
        const std::size_t n = sizeof bloque - z.avail_out;
        if (r != Z_OK && r != Z_STREAM_END) bien = false;
        if (hechos + n > total) bien = false;
        // The filter bytes that fall in this block.
        for (std::size_t k = (hechos + porFila - 1) / porFila * porFila; bien && k < hechos + n;
             k += porFila)
            bien = bloque[k - hechos] <= 4;
        hechos += n;
        if (r == Z_OK && n == 0 && z.avail_in == 0) bien = false;
    }
    inflateEnd(&z);
    return bien && r == Z_STREAM_END && hechos == total && z.avail_in == 0;
}

// The PNG's rows when a PDF can take them and the file is sound: every chunk's checksum,
// IHDR first, the IDAT chunks together, IEND last, the rows whole. nullopt otherwise: libpng
// then decodes it and names any fault.
std::optional<FilasPng> filasPngDirectas(std::string_view png) {
    if (!png.starts_with(kFirmaPng)) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(png.data());
    FilasPng f;
    bool cabecera = false, datos = false, finDatos = false, conPaleta = false;
    for (std::size_t i = kFirmaPng.size();;) {
        if (i + 12 > png.size()) return std::nullopt;
        const uint32_t n = leer32(p + i);
        if (n > png.size() - i - 12) return std::nullopt;
        const std::string_view tipo = png.substr(i + 4, 4);
        const unsigned char* d = p + i + 8;
        if (crc32(crc32(0, nullptr, 0), p + i + 4, n + 4) != leer32(d + n)) return std::nullopt;
        if (!cabecera) {
            if (tipo != "IHDR" || n != 13) return std::nullopt;
            f.ancho = static_cast<int>(std::min<uint32_t>(leer32(d), 0x7fffffff));
            f.alto = static_cast<int>(std::min<uint32_t>(leer32(d + 4), 0x7fffffff));
            if (f.ancho <= 0 || f.alto <= 0 || f.ancho > kLadoSobre || f.alto > kLadoSobre ||
                static_cast<long long>(f.ancho) * f.alto > kMaxPixelesImagen || d[8] != 8 ||
                (d[9] != 0 && d[9] != 2) || d[10] != 0 || d[11] != 0 || d[12] != 0)
                return std::nullopt;
            f.componentes = d[9] == 0 ? 1 : 3;
            cabecera = true;
        } else if (tipo == "IDAT") {
            if (finDatos) return std::nullopt;
            datos = true;
            f.filas.append(png.substr(i + 8, n));
        } else if (tipo == "IEND") {
            if (n != 0 || !datos || !filasCompletas(f.filas, f)) return std::nullopt;
            return f;
        } else {
            // Known ancillary chunks, and the suggested palette once before the rows; any
            // other critical chunk is libpng's to judge.
            const bool letras = std::all_of(tipo.begin(), tipo.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            });
            const bool paleta = tipo == "PLTE" && !datos && !conPaleta;
            if (!letras || tipo == "tRNS" || ((tipo[0] & 0x20) == 0 && !paleta))
                return std::nullopt;
            conPaleta = conPaleta || paleta;
            finDatos = datos;
        }
        i += 12 + std::size_t(n);
    }
}

// The envelope: a JPEG start, a frame header with the picture's size and components (all
// cairo reads of it), a comment with the envelope's mark and the streams' lengths, the streams
// in comments of at most 64 KiB, and the JPEG end.
// The comment's mark ends with bytes drawn once per process, so no picture from outside (a
// JPEG goes into the PDF as it is) can pass for an envelope.
const std::string& marcaSobre() {
    static const std::string marca = [] {
        std::string m = "norv-imagen-pdf-1:";
        std::random_device azar;
        for (int i = 0; i < 4; ++i) {
            const auto v = azar();
            for (int k = 0; k < 32; k += 8) m += static_cast<char>((v >> k) & 0xFF);
        }
        return m;
    }();
    return marca;
}
constexpr std::size_t kComentario = 65533;

void poner16(std::string& s, std::size_t v) {
    s += static_cast<char>((v >> 8) & 0xFF);
    s += static_cast<char>(v & 0xFF);
}

void poner32(std::string& s, std::size_t v) {
    poner16(s, (v >> 16) & 0xFFFF);
    poner16(s, v & 0xFFFF);
}

std::string cerrarSobre(const FlujoImagenPdf& f) {
    std::string s = "\xFF\xD8\xFF\xC0";
    poner16(s, 8 + 3 * std::size_t(f.componentes));
    s += '\x08';
    poner16(s, std::size_t(f.alto));
    poner16(s, std::size_t(f.ancho));
    s += static_cast<char>(f.componentes);
    for (int c = 1; c <= f.componentes; ++c) {
        s += static_cast<char>(c);
        s += "\x11";
        s += '\0';
    }
    s += "\xFF\xFE";
    const std::string& marca = marcaSobre();
    poner16(s, 2 + marca.size() + 9);
    s += marca;
    s += static_cast<char>(f.prediccionPng ? 1 : 0);
    poner32(s, f.color.size());
    poner32(s, f.alfa.size());
    const std::string datos = f.color + f.alfa;
    for (std::size_t i = 0; i < datos.size(); i += kComentario) {
        const std::size_t n = std::min(kComentario, datos.size() - i);
        s += "\xFF\xFE";
        poner16(s, 2 + n);
        s.append(datos, i, n);
    }
    s += "\xFF\xD9";
    return s;
}

std::string comprimir(const std::string& datos) {
    uLongf n = compressBound(static_cast<uLong>(datos.size()));
    std::string r(n, '\0');
    if (compress2(reinterpret_cast<Bytef*>(r.data()), &n,
                  reinterpret_cast<const Bytef*>(datos.data()), static_cast<uLong>(datos.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        throw ErrorImagen("No se pudo comprimir una imagen del informe");
    r.resize(n);
    return r;
}

// The samples cairo itself would write for the surface: colour undone from premultiplied
// alpha as cairo undoes it, and the opacity only when some pixel is not opaque.
FlujoImagenPdf flujoDeSuperficie(cairo_surface_t* s) {
    cairo_surface_flush(s);
    FlujoImagenPdf f;
    f.ancho = cairo_image_surface_get_width(s);
    f.alto = cairo_image_surface_get_height(s);
    f.componentes = 3;
    const bool conAlfa = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    const std::size_t pixeles = std::size_t(f.ancho) * std::size_t(f.alto);
    std::string color, alfa;
    color.reserve(3 * pixeles);
    if (conAlfa) alfa.reserve(pixeles);
    bool opaca = true;
    for (int y = 0; y < f.alto; ++y) {
        const uint32_t* fila = filaSuperficie(s, y);
        for (int x = 0; x < f.ancho; ++x) {
            const uint32_t p = fila[x];
            const uint32_t a = conAlfa ? p >> 24 : 255;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a != 255) {
                opaca = false;
                r = a ? (r * 255 + a / 2) / a : 0;
                g = a ? (g * 255 + a / 2) / a : 0;
                b = a ? (b * 255 + a / 2) / a : 0;
            }
            color += static_cast<char>(r);
            color += static_cast<char>(g);
            color += static_cast<char>(b);
            if (conAlfa) alfa += static_cast<char>(a);
        }
    }
    f.color = comprimir(color);
    if (!opaca) f.alfa = comprimir(alfa);
    return f;
}

}  // namespace

cairo_surface_t* Imagen::superficie() const {
    std::call_once(decodificada_, [this] {
        if (superficie_) return;
        // Checked when opened: libpng finds nothing wrong.
        superficie_ = decodificarPng(png_, archivo_);
    });
    return superficie_;
}

cairo_surface_t* Imagen::superficiePdf() const {
    std::call_once(preparadaPdf_, [this] {
        FlujoImagenPdf f;
        if (!filasPng_.empty()) {
            // The pixels are in the stream: cairo gets an untouched surface of the size.
            superficiePdf_ = superficieVacia(ancho_, alto_, false);
            if (!superficiePdf_) fallar(archivo_, "sin memoria para la imagen");
            terminarSuperficie(superficiePdf_);
            f.ancho = ancho_;
            f.alto = alto_;
            f.componentes = componentesPng_;
            f.prediccionPng = true;
            f.color = filasPng_;
        } else {
            superficiePdf_ = superficie();
            unsigned long n = 0;
            const unsigned char* jpeg = nullptr;
            cairo_surface_get_mime_data(superficiePdf_, CAIRO_MIME_TYPE_JPEG, &jpeg, &n);
            if (jpeg) return;  // a JPEG goes into the PDF as it is
            f = flujoDeSuperficie(superficiePdf_);
        }
        const std::string sobre = cerrarSobre(f);
        auto* copia = static_cast<unsigned char*>(g_malloc(sobre.size()));
        std::memcpy(copia, sobre.data(), sobre.size());
        cairo_surface_set_mime_data(superficiePdf_, CAIRO_MIME_TYPE_JPEG, copia, sobre.size(),
                                    g_free, copia);
    });
    return superficiePdf_;
}

std::optional<FlujoImagenPdf> abrirSobreImagen(std::string_view jpeg) {
    const auto* p = reinterpret_cast<const unsigned char*>(jpeg.data());
    if (jpeg.size() < 12 || !jpeg.starts_with("\xFF\xD8\xFF\xC0")) return std::nullopt;
    const std::size_t largoMarco = (std::size_t(p[4]) << 8) | p[5];
    FlujoImagenPdf f;
    f.componentes = p[11];
    if (f.componentes != 1 && f.componentes != 3) return std::nullopt;
    if (largoMarco != 8 + 3 * std::size_t(f.componentes) || p[6] != 8) return std::nullopt;
    f.alto = (p[7] << 8) | p[8];
    f.ancho = (p[9] << 8) | p[10];
    std::size_t i = 4 + largoMarco;
    // The header comment.
    const std::string& marca = marcaSobre();
    const std::size_t largoCabecera = 2 + marca.size() + 9;
    if (jpeg.size() < i + 2 + largoCabecera || p[i] != 0xFF || p[i + 1] != 0xFE ||
        ((std::size_t(p[i + 2]) << 8) | p[i + 3]) != largoCabecera ||
        jpeg.substr(i + 4, marca.size()) != marca)
        return std::nullopt;
    const unsigned char* c = p + i + 4 + marca.size();
    if (c[0] > 1) return std::nullopt;
    f.prediccionPng = c[0] == 1;
    const std::size_t largoColor = leer32(c + 1), largoAlfa = leer32(c + 5);
    i += 2 + largoCabecera;
    std::string datos;
    while (i + 4 <= jpeg.size() && p[i] == 0xFF && p[i + 1] == 0xFE) {
        const std::size_t n = (std::size_t(p[i + 2]) << 8) | p[i + 3];
        if (n < 2 || i + 2 + n > jpeg.size()) return std::nullopt;
        datos.append(jpeg.substr(i + 4, n - 2));
        i += 2 + n;
    }
    if (datos.size() != largoColor + largoAlfa || largoColor == 0 || f.ancho <= 0 || f.alto <= 0)
        return std::nullopt;
    f.color = datos.substr(0, largoColor);
    f.alfa = datos.substr(largoColor);
    return f;
}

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

std::shared_ptr<const Imagen> Imagen::desdePng(std::string_view png, const fs::path& nombre) {
    std::shared_ptr<Imagen> img(new Imagen);
    img->archivo_ = nombre;
    if (auto f = filasPngDirectas(png)) {
        img->ancho_ = f->ancho;
        img->alto_ = f->alto;
        img->componentesPng_ = f->componentes;
        img->filasPng_ = std::move(f->filas);
        img->png_ = png;
        return img;
    }
    img->superficie_ = decodificarPng(png, nombre);
    img->ancho_ = cairo_image_surface_get_width(img->superficie_);
    img->alto_ = cairo_image_surface_get_height(img->superficie_);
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
    if (datos.empty()) fallar(archivo, "el archivo está vacío");
    return desdeMemoria(datos, archivo);
}

std::shared_ptr<const Imagen> Imagen::desdeMemoria(std::string_view bytes, const fs::path& nombre) {
    if (bytes.starts_with(kFirmaPng)) return desdePng(bytes, nombre);
    if (!tipoPorFirma(bytes)) fallar(nombre, "no es PNG ni JPEG");
    comprobarCodificacionJpeg(bytes, nombre);
    std::shared_ptr<Imagen> img(new Imagen);
    img->archivo_ = nombre;
    bool cmyk = false;
    img->superficie_ = decodificarJpeg(bytes, nombre, cmyk);
    img->ancho_ = cairo_image_surface_get_width(img->superficie_);
    img->alto_ = cairo_image_surface_get_height(img->superficie_);
    // A CMYK JPEG's samples are inverted in Adobe's files and not in others, which a PDF's
    // DeviceCMYK cannot tell: its pixels, converted here, go into the PDF instead.
    if (!cmyk) llevarJpegTalCual(img->superficie_, bytes);
    return img;
}

Imagen::~Imagen() {
    if (superficiePdf_ && superficiePdf_ != superficie_) cairo_surface_destroy(superficiePdf_);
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
