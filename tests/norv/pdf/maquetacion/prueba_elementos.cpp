// Sizes, splits and errors of the story elements and documents.
#include <gtest/gtest.h>

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>
#include <zlib.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "comun/entornoPrueba.h"
#include "comun/fuentesPrueba.h"
#include "comun/herramientasPdf.h"
#include "norv/pdf/maquetacion/canvas.h"
#include "norv/pdf/maquetacion/docTemplate.h"
#include "norv/pdf/maquetacion/table.h"

namespace fs = std::filesystem;
using namespace norv::pdf::maquetacion;
namespace hp = pruebas::pdf;

namespace {

// Fixture shared by the tests on elements and pictures: test fonts are registered before each test
// body, and each test gets a fresh temporary folder for the files it writes.
class Elementos : public ::testing::Test {
  protected:
    void SetUp() override { hp::registrarFuentesPrueba(); }
    pruebas::CarpetaTemporal carpeta;
    // Initialised from `carpeta`, so it has to stay declared after it: members are built in the
    // order of declaration.
    const fs::path dir = carpeta.ruta();
};

// Ties the height of a paragraph to its line count, then splits it. Heights are exact multiples of
// the leading (15), so the two parts of a split add up to the whole.
TEST_F(Elementos, ParrafoAltoEsLineasPorInterlineadoYSeParteEntreLineas) {
    ParagraphStyle e;
    e.fontName = "Arial";
    e.leading = 15;
    std::string texto;
    for (int i = 0; i < 40; ++i) texto += "palabra ";
    Paragraph p(texto, e);
    auto [w, h] = p.wrap(200, 1000);
    EXPECT_EQ(w, 200);
    // The rest of the test needs at least four lines, so that the split leaves two in the first
    // part and some for the second.
    ASSERT_GT(p.lineas(), 3);
    EXPECT_DOUBLE_EQ(h, p.lineas() * 15.0);
    // 31 holds two lines of 15 (30) and one unit more, not enough for a third. The second part
    // gets the lines left over.
    auto partes = p.split(200, 31);  // room for two lines
    ASSERT_EQ(partes.size(), 2u);
    EXPECT_DOUBLE_EQ(partes[0]->wrap(200, 1000).second, 30.0);
    EXPECT_DOUBLE_EQ(partes[1]->wrap(200, 1000).second, (p.lineas() - 2) * 15.0);
    // An empty result has two meanings: at height 10 not even one line of 15 fits, and at 10000
    // everything fits, so there is nothing to split. A caller has to tell them apart by the height
    // from `wrap`.
    EXPECT_TRUE(p.split(200, 10).empty());
    EXPECT_TRUE(p.split(200, 10000).empty());
}

// Blanks alone lay out to height 0. An unregistered font throws ErrorFuente whether it comes from
// the style or from a font tag inside the text. The macro covers both construction and `wrap`, so
// the test does not fix which of them throws.
TEST_F(Elementos, ParrafoVacioNoOcupaYFuenteSinRegistrarEsError) {
    ParagraphStyle e;
    EXPECT_EQ(Paragraph("   ", e).wrap(100, 100).second, 0);
    e.fontName = "NoRegistrada";
    EXPECT_THROW(Paragraph("x", e).wrap(100, 100), ErrorFuente);
    ParagraphStyle bien;
    EXPECT_THROW(Paragraph("<font name=\"Otra\">x</font>", bien).wrap(100, 100), ErrorFuente);
}

TEST_F(Elementos, TablaReparteAnchoYTomaLaCeldaMasAlta) {
    Table t({{std::string("a"), std::string("b\nc\nd")}, {std::string("x"), std::string("y")}});
    auto [w, h] = t.wrap(300, 1000);
    EXPECT_DOUBLE_EQ(w, 300);
    // Twelve per text line plus 6 per row. The first row takes its tallest cell, three lines: 3 *
    // 12 + 6 = 42. The second has one line: 18. The total is 60.
    EXPECT_DOUBLE_EQ(h, (3 * 12 + 6) + (12 + 6));
    // Both errors come from the constructor, before any layout: rows with different numbers of
    // cells, and an alignment name that is not known.
    EXPECT_THROW(Table({{std::string("a")}, {std::string("a"), std::string("b")}}),
                 std::invalid_argument);
    EXPECT_THROW(Table({{std::string("a")}}, {}, {}, {align("NOEXISTE", {0, 0}, {0, 0}, "")}),
                 std::invalid_argument);
}

// Four rows of 18 each, with a span over column 0 in rows 1 and 2. Height 37 would allow a cut
// after row 1, but that falls inside the span, so the cut moves up to after row 0 and the parts
// have 1 and 3 rows.
TEST_F(Elementos, TablaNoSeParteDentroDeUnSpan) {
    std::vector<std::vector<Cell>> d(4, {std::string("a"), std::string("b")});
    Table t(d, {}, {}, {span({0, 1}, {0, 2})});
    auto partes = t.split(100, 18 * 2 + 1);  // two rows would fit, the span covers rows 1-2
    ASSERT_EQ(partes.size(), 2u);
    // `split` hands back base elements. The cast is unchecked and relies on the parts of a table
    // being tables.
    EXPECT_EQ(static_cast<Table&>(*partes[0]).filas(), 1);
    EXPECT_EQ(static_cast<Table&>(*partes[1]).filas(), 3);
}

// The spacer comes first so that the table meets a page already in use. Its row of 2000 fits
// neither there nor on an empty page, and the error has to describe the table so that the culprit
// can be found in a long story.
TEST_F(Elementos, ElementoQueNoCabeEnPaginaVaciaEsErrorQueLoNombra) {
    SimpleDocTemplate doc(dir / "x.pdf");
    std::vector<std::vector<Cell>> fila{{std::string("alta")}};
    auto tabla = std::make_shared<Table>(fila, std::vector<double>{}, std::vector<double>{2000});
    try {
        doc.build({std::make_shared<Spacer>(1, 10), tabla});
        FAIL() << "se esperaba LayoutError";
    } catch (const LayoutError& e) {
        EXPECT_NE(std::string(e.what()).find("tabla de 1 filas"), std::string::npos) << e.what();
    }
    // A failed build must leave nothing at the destination path, where a partial PDF could be
    // taken for a finished one.
    EXPECT_FALSE(fs::exists(dir / "x.pdf"));
}

TEST_F(Elementos, ImagenMalaEsErrorQueNombraElArchivo) {
    { std::ofstream(dir / "rota.png") << "\x89PNG\r\n\x1a\n esto no sigue"; }
    // Two ways to fail: a file with the PNG signature but no valid chunks after it, and a file
    // that does not exist. Both must end in the same exception type, with the file name in the
    // message.
    for (const char* nombre : {"rota.png", "falta.jpg"}) {
        try {
            Imagen::abrir(dir / nombre);
            FAIL() << nombre;
        } catch (const ErrorImagen& e) {
            EXPECT_NE(std::string(e.what()).find(nombre), std::string::npos) << e.what();
        }
    }
    // 8000 x 6000 pixels: refused from the header, before decoding.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A1, 8000, 6000);
    // At one bit per pixel this surface takes about 6 MB (8000 / 8 * 6000), so the test can make a
    // picture of 48 megapixels cheaply.
    ASSERT_EQ(cairo_surface_write_to_png(s, (dir / "enorme.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
    EXPECT_THROW(Imagen::abrir(dir / "enorme.png"), ErrorImagen);
}

// A small PNG of the given kind with varied pixels; with `trns`, a transparent palette or the
// first pixel's colour made transparent.
void escribirPng(const fs::path& ruta, int color, int bits, bool trns, bool entrelazado) {
    // Width 7 makes rows end inside a byte at low depths: 7 bits at depth 1, 28 at depth 4. The
    // padding of a row is thus tested too.
    const int w = 7, h = 5;
    FILE* f = std::fopen(ruta.c_str(), "wb");
    // An ASSERT_ macro leaves just this function, which therefore must return void. The calling
    // test goes on and stops at its own check, when the picture cannot be loaded.
    ASSERT_TRUE(f);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, bits, color,
                 entrelazado ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Samples per pixel. Palette and plain grey fall to the last branch, with one.
    const int canales = color == PNG_COLOR_TYPE_RGB          ? 3
                        : color == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                        : color == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                             : 1;
    // Bits rounded up to whole bytes: 7 pixels of one 4-bit sample are 28 bits, and (28 + 7) / 8 =
    // 4 bytes. For RGB at 16 bits, 7 * 3 * 16 = 336 bits give 42.
    const std::size_t paso = (static_cast<std::size_t>(w) * canales * bits + 7) / 8;
    std::vector<std::vector<png_byte>> filas(h, std::vector<png_byte>(paso));
    // A fixed pattern, so failures repeat: row 0 begins 11, 48, 85 and row 1 begins 112.
    // Neighbouring bytes and rows differ, which exposes swapped channels or a wrong stride.
    for (int y = 0; y < h; ++y)
        for (std::size_t i = 0; i < paso; ++i)
            filas[y][i] = static_cast<png_byte>((i * 37 + y * 101 + 11) & 0xFF);
    if (color == PNG_COLOR_TYPE_PALETTE) {
        // At 4 bits a byte holds two indices, so both halves are masked: 0x0B becomes 0x03,
        // indices 0 and 3. An index of 8 or more would point past the palette.
        const png_byte mascara = bits == 8 ? 0x07 : 0x77;  // indices below the palette's 8
        for (auto& fila : filas)
            for (auto& b : fila) b &= mascara;
        png_color paleta[8];
        png_byte alfas[8];
        for (int i = 0; i < 8; ++i) {
            paleta[i] = {static_cast<png_byte>(i * 30), static_cast<png_byte>(255 - i * 20),
                         static_cast<png_byte>(i * 7)};
            // Alphas run from 0 to 252 in steps of 36, so entry 0 is fully transparent and the
            // others are partly so, which makes premultiplication matter.
            alfas[i] = static_cast<png_byte>(i * 36);
        }
        png_set_PLTE(png, info, paleta, 8);
        if (trns) png_set_tRNS(png, info, alfas, 8, nullptr);
    } else if (trns) {
        // Outside a palette, tRNS names one colour to be transparent. Grey and RGB read different
        // fields, so all are filled. At 16 bits the samples are big-endian: bytes 11 and 48 give
        // 11 * 256 + 48 = 2864. Samples must fill whole bytes here, so a non-palette kind with
        // `trns` needs 8 or 16 bits.
        png_color_16 c{};
        const auto& p = filas[0];
        c.gray = bits == 16 ? static_cast<png_uint_16>(p[0] << 8 | p[1]) : p[0];
        c.red = bits == 16 ? static_cast<png_uint_16>(p[0] << 8 | p[1]) : p[0];
        c.green = bits == 16 ? static_cast<png_uint_16>(p[2] << 8 | p[3]) : p[1];
        c.blue = bits == 16 ? static_cast<png_uint_16>(p[4] << 8 | p[5]) : p[2];
        png_set_tRNS(png, info, nullptr, 0, &c);
    }
    png_write_info(png, info);
    // libpng takes an array of row pointers. They point into `filas`, which must not change size
    // until the image is written. png_write_image makes the Adam7 passes itself, so interlaced
    // pictures need no other code.
    std::vector<png_bytep> punteros;
    for (auto& fila : filas) punteros.push_back(fila.data());
    png_write_image(png, punteros.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // libpng does not close a file given through png_init_io. Closing it also flushes the last
    // bytes, which the test needs because it reads the file straight afterwards.
    std::fclose(f);
}

// Each kind of PNG gives the pixels gdk-pixbuf gives, premultiplied, in the format its alpha
// calls for; read from a file or from memory alike.
TEST_F(Elementos, PngDaLosPixelesDeGdkPixbufEnCadaTipo) {
    struct Caso {
        const char* nombre;
        int color, bits;
        bool trns = false, entrelazado = false;
    };
    // Covers the five PNG colour types, depths 1, 4, 8 and 16, palette alphas, a transparent
    // colour and Adam7. Fields left out stay false.
    const Caso casos[] = {
        {"rgb8", PNG_COLOR_TYPE_RGB, 8},
        {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"rgb8trns", PNG_COLOR_TYPE_RGB, 8, true},
        {"paleta8", PNG_COLOR_TYPE_PALETTE, 8},
        {"paleta4trns", PNG_COLOR_TYPE_PALETTE, 4, true},
        {"gris1", PNG_COLOR_TYPE_GRAY, 1},
        {"gris8trns", PNG_COLOR_TYPE_GRAY, 8, true},
        {"gris16", PNG_COLOR_TYPE_GRAY, 16},
        {"grisalfa8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"rgbaentrelazado", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path ruta = dir / (std::string(c.nombre) + ".png");
        escribirPng(ruta, c.color, c.bits, c.trns, c.entrelazado);
        GError* error = nullptr;
        // gdk-pixbuf decodes the same file as the reference. Its pixels are not premultiplied, so
        // the expected values are worked out below.
        GdkPixbuf* pb = gdk_pixbuf_new_from_file(ruta.c_str(), &error);
        ASSERT_TRUE(pb) << (error ? error->message : "");
        const int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb);
        // `paso` is the distance in bytes between rows and can exceed width * channels because of
        // padding, so rows are found through it.
        const int canales = gdk_pixbuf_get_n_channels(pb), paso = gdk_pixbuf_get_rowstride(pb);
        const bool alfa = gdk_pixbuf_get_has_alpha(pb);
        const guchar* pixeles = gdk_pixbuf_read_pixels(pb);
        std::ifstream in(ruta, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Both entry points run through the same checks, so a difference between reading a file
        // and reading bytes shows up here.
        for (const auto& img : {Imagen::abrir(ruta), Imagen::desdeMemoria(bytes, ruta)}) {
            cairo_surface_t* s = img->superficie();
            // cairo asks for a flush before its pixel memory is read directly.
            cairo_surface_flush(s);
            ASSERT_EQ(img->anchoPixeles(), w);
            ASSERT_EQ(img->altoPixeles(), h);
            EXPECT_EQ(cairo_image_surface_get_format(s),
                      alfa ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const guchar* p = pixeles + y * paso + x * canales;
                    const uint32_t a = alfa ? p[3] : 255;
                    // Colours are multiplied by alpha and truncated, not rounded, and the
                    // comparison is exact. Palette entry 1 is (30, 235, 7) with alpha 36: 30 * 36
                    // / 255 = 4, 235 * 36 / 255 = 33, 7 * 36 / 255 = 0, so the pixel is
                    // 0x24042100. Without alpha, 255 leaves the colours as they are and the top
                    // byte must read 0xFF.
                    const uint32_t esperado =
                        a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
                    // The stride counts bytes, so the row is located on the byte pointer before
                    // the cast to 32-bit pixels.
                    const auto* fila = reinterpret_cast<const uint32_t*>(
                        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
                    ASSERT_EQ(fila[x], esperado) << x << "," << y;
                }
        }
        // `pixeles` points into `pb`, so it is released after both comparisons.
        g_object_unref(pb);
    }
    // Cut short inside its pixel data: an error naming the file, not a picture.
    std::ifstream in(dir / "rgb8.png", std::ios::binary);
    // Reuses the rgb8 file that the loop above left in the folder.
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The last 20 bytes are the whole IEND chunk (12), the checksum of the IDAT (4) and the final
    // 4 bytes of its compressed data.
    std::ofstream(dir / "cortada.png", std::ios::binary) << bytes.substr(0, bytes.size() - 20);
    EXPECT_THROW(Imagen::abrir(dir / "cortada.png"), ErrorImagen);
}

// A 3 x 2 RGB PNG written by hand from its filtered rows (IHDR, another chunk when asked, the
// IDAT data in two chunks, IEND, every checksum right): the rows go into the PDF undecoded, so they
// are checked when the file is opened.
// A PNG chunk: its length, type, data and checksum.
std::string trozo(std::string_view tipo, const std::string& datos) {
    std::string c;
    // PNG numbers are big-endian, so the highest byte goes first: a length of 13 is written 0, 0,
    // 0, 13.
    for (int k = 24; k >= 0; k -= 8) c += static_cast<char>((datos.size() >> k) & 0xFF);
    std::string cuerpo = std::string(tipo) + datos;
    // The checksum covers the type and the data but not the length, which is why those two are
    // joined first.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(cuerpo.data()), cuerpo.size());
    c += cuerpo;
    for (int k = 24; k >= 0; k -= 8) c += static_cast<char>((crc >> k) & 0xFF);
    return c;
}

// `filas` holds both rows as PNG stores them before compression: a filter byte and then 9 colour
// bytes, 20 in all. With `comprimir` false they go into the IDAT raw. `otroTrozo` is the type of
// an extra chunk, placed between IHDR and IDAT with "x" as its data.
std::string pngAMano(const std::string& filas, bool comprimir = true,
                     std::string_view otroTrozo = {}) {
    std::string z = filas;
    if (comprimir) {
        // compressBound gives the worst-case size for the buffer. compress then puts the real size
        // in `n`, and the string is cut to it so that no stray zeros reach the IDAT.
        uLongf n = compressBound(filas.size());
        z.assign(n, '\0');
        compress(reinterpret_cast<Bytef*>(z.data()), &n,
                 reinterpret_cast<const Bytef*>(filas.data()), filas.size());
        z.resize(n);
    }
    // The length is given because the literal is full of zero bytes, at the first of which a plain
    // C string would end.
    const std::string ihdr("\0\0\0\3\0\0\0\2\x08\x02\0\0\0", 13);
    // The compressed stream is cut at an arbitrary byte, so a reader has to carry on decompressing
    // from one IDAT to the next.
    return std::string("\x89PNG\r\n\x1a\n") + trozo("IHDR", ihdr) +
           (otroTrozo.empty() ? "" : trozo(otroTrozo, "x")) +
           trozo("IDAT", z.substr(0, z.size() / 2)) + trozo("IDAT", z.substr(z.size() / 2)) +
           trozo("IEND", "");
}

// Opens a good hand-made PNG, then six copies with one thing wrong each. All are opened from
// memory, so the name in the message can come just from the second argument.
TEST_F(Elementos, PngSinDecodificarSeCompruebaAlAbrirlo) {
    // Row 1 unfiltered (red, green, blue), row 2 "up" (the same again: all zero).
    const std::string filas("\0\xFF\0\0\0\xFF\0\0\0\xFF\2\0\0\0\0\0\0\0\0\0", 20);
    auto img = Imagen::desdeMemoria(pngAMano(filas), "bien.png");
    ASSERT_EQ(img->anchoPixeles(), 3);
    ASSERT_EQ(img->altoPixeles(), 2);
    cairo_surface_t* s = img->superficie();
    cairo_surface_flush(s);
    // Both rows must come out alike, since an "up" row of zeros repeats the row above.
    for (int y = 0; y < 2; ++y) {
        const auto* f = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                          y * cairo_image_surface_get_stride(s));
        EXPECT_EQ(f[0], 0xFFFF0000u);
        EXPECT_EQ(f[1], 0xFF00FF00u);
        EXPECT_EQ(f[2], 0xFF0000FFu);
    }
    // An ancillary chunk changes nothing.
    EXPECT_EQ(Imagen::desdeMemoria(pngAMano(filas, true, "tEXt"), "texto.png")->anchoPixeles(), 3);
    struct Caso {
        const char* nombre;
        std::string png;
    };
    std::string otroFiltro = filas, conCrcMal = pngAMano(filas);
    // Row 1 takes bytes 0 to 9, so byte 10 is the filter of row 2. PNG defines filters 0 to 4, and
    // 5 is the first outside.
    otroFiltro[10] = '\5';
    // Counting from the end, IEND takes 12 bytes and the checksum of the last IDAT takes 4, so 20
    // back is inside that chunk's data. One flipped bit there no longer agrees with the checksum.
    conCrcMal[conCrcMal.size() - 20] ^= 1;
    // The 19 bytes are one short of two rows, and cutting 12 bytes removes exactly IEND. "ABCD"
    // starts with a capital, which in PNG marks a chunk the reader must understand, while the
    // "tEXt" accepted above starts in lower case and may be skipped.
    const Caso malos[] = {
        {"filtro desconocido", pngAMano(otroFiltro)},
        {"filas cortas", pngAMano(filas.substr(0, 19))},
        {"datos sin comprimir", pngAMano(filas, false)},
        {"suma de comprobación", conCrcMal},
        {"sin IEND", pngAMano(filas).substr(0, pngAMano(filas).size() - 12)},
        {"trozo crítico desconocido", pngAMano(filas, true, "ABCD")},
    };
    for (const auto& c : malos) {
        SCOPED_TRACE(c.nombre);
        try {
            Imagen::desdeMemoria(c.png, "mala.png");
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "se abrió";
        } catch (const ErrorImagen& e) {
            EXPECT_NE(std::string(e.what()).find("mala.png"), std::string::npos) << e.what();
        }
    }
}

// A PNG whose image data stops short (one IDAT of 10 zero bytes for a 60 x 40 picture) is
// refused by name, interlaced or not, from a file or from memory: never drawn as the decoder
// fills in what is missing.
TEST_F(Elementos, PngConDatosCortosSeRechazaEntrelazadoONo) {
    const std::string ceros(10, '\0');
    // The ten zeros make a complete, valid zlib stream, and the checksums are right too. The one
    // thing wrong is the amount: 40 rows of 1 + 60 * 3 bytes need 7240 when not interlaced.
    uLongf n = compressBound(ceros.size());
    std::string z(n, '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(ceros.data()),
             ceros.size());
    z.resize(n);
    for (const bool entrelazado : {false, true}) {
        SCOPED_TRACE(entrelazado);
        // Twelve fixed bytes of IHDR, and the thirteenth is the interlace method: 0 for none, 1
        // for Adam7.
        const std::string ihdr =
            std::string("\0\0\0\x3c\0\0\0\x28\x08\x02\0\0", 12) + char(entrelazado ? 1 : 0);
        const std::string png = std::string("\x89PNG\r\n\x1a\n") + trozo("IHDR", ihdr) +
                                trozo("IDAT", z) + trozo("IEND", "");
        std::ofstream(dir / "corta.png", std::ios::binary) << png;
        // Asks for the PDF surface as well, so the refusal may come on opening or on that later
        // step. Either satisfies the test.
        for (const auto& abrir : std::vector<std::function<void()>>{
                 [&] { Imagen::abrir(dir / "corta.png")->superficiePdf(); },
                 [&] { Imagen::desdeMemoria(png, dir / "corta.png")->superficiePdf(); }}) {
            try {
                abrir();
                ADD_FAILURE() << "se abrió";
            } catch (const ErrorImagen& e) {
                EXPECT_NE(std::string(e.what()).find("corta.png: PNG dañado"), std::string::npos)
                    << e.what();
            }
        }
    }
}

// A JPEG refused by its frame, from a file or from memory, before any pixel is decoded: one
// that claims 65,000 x 65,000 pixels (from memory it was decoded at an eighth: 200 MB, 2 s), and
// one in arithmetic coding (which a broken stream can keep the system's decoder on for minutes).
TEST_F(Elementos, JpegRechazadoPorSuMarco) {
    const std::string jpeg = hp::jpegDeUnColor(1, 1, 0xc86432ff);
    // FF C0 opens the frame header of a baseline JPEG. Everything below is placed relative to it,
    // so the test stops if it is not found.
    const auto marco = jpeg.find("\xFF\xC0");
    ASSERT_NE(marco, std::string::npos);
    std::string enorme = jpeg, aritmetico = jpeg;
    // After the marker (2 bytes), the length (2) and the precision (1) come the height at +5 and
    // the width at +7, big-endian. 0xFDE8 is 65000.
    for (std::size_t i : {marco + 5, marco + 7}) {
        enorme[i] = static_cast<char>(0xFD);
        enorme[i + 1] = static_cast<char>(0xE8);
    }
    // C9 marks a sequential frame in arithmetic coding. Just the marker changes, so the refusal
    // has to come from it and not from the data.
    aritmetico[marco + 1] = static_cast<char>(0xC9);
    const std::pair<std::string, std::string> casos[] = {
        {enorme, "tiene más de 40 megapíxeles"},
        {aritmetico, "JPEG de una codificación no admitida"},
    };
    for (const auto& [bytes, motivo] : casos) {
        SCOPED_TRACE(motivo);
        std::ofstream(dir / "rechazada.jpg", std::ios::binary) << bytes;
        for (const auto& abrir : std::vector<std::function<void()>>{
                 [&] { Imagen::abrir(dir / "rechazada.jpg"); },
                 [&] { Imagen::desdeMemoria(bytes, dir / "rechazada.jpg"); }}) {
            try {
                abrir();
                ADD_FAILURE() << "se abrió";
            } catch (const ErrorImagen& e) {
                EXPECT_NE(std::string(e.what()).find(motivo), std::string::npos) << e.what();
            }
        }
    }
}

// A JPEG whose data is damaged is refused, naming it, by the file and by the bytes alike, rather
// than drawn as the decoder fills it in (black bars) or left to a loader that never ends: the
// 145-byte input the fuzzer found, and a good picture cut short.
TEST_F(Elementos, JpegDanadoSeRechazaDesdeArchivoYDesdeMemoria) {
    std::ifstream f(
        fs::path(NORV_RAIZ_FUENTE) / "fuzz/norv/pdf/corpus/fuzz_imagen/jpeg-danado-de-145-bytes",
        std::ios::binary);
    const std::string hallado((std::istreambuf_iterator<char>(f)), {});
    // A missing corpus file would read as an empty string and also be refused, for another reason.
    // Checking the size stops that from passing as a result.
    ASSERT_EQ(hallado.size(), 145u);
    const std::string bueno = hp::jpegDeUnColor(64, 64, 0x3366CCFF);
    const std::pair<const char*, std::string> casos[] = {
        {"hallado", hallado}, {"cortado", bueno.substr(0, bueno.size() / 2)}};
    for (const auto& [nombre, bytes] : casos) {
        SCOPED_TRACE(nombre);
        // The JPEG bytes are stored under a .png name, yet the message must say JPEG: the kind is
        // decided by the content.
        const fs::path archivo = dir / (std::string(nombre) + ".png");
        std::ofstream(archivo, std::ios::binary) << bytes;
        std::vector<std::string> mensajes;
        for (const auto& abrir : std::vector<std::function<void()>>{
                 [&] { Imagen::abrir(archivo); }, [&] { Imagen::desdeMemoria(bytes, archivo); }}) {
            try {
                abrir();
                ADD_FAILURE() << "se abrió";
            } catch (const ErrorImagen& e) {
                mensajes.push_back(e.what());
                EXPECT_TRUE(mensajes.back().starts_with("No se puede leer la imagen " +
                                                        archivo.string() + ": JPEG dañado"))
                    << e.what();
            }
        }
        // Both ways must have failed before their messages are compared; otherwise the indexing
        // below would go past the end.
        ASSERT_EQ(mensajes.size(), 2u);
        EXPECT_EQ(mensajes[0], mensajes[1]);
    }
    // Whole, it is read with its colour.
    const auto img = Imagen::desdeMemoria(bueno, "bueno.jpg");
    EXPECT_EQ(img->anchoPixeles(), 64);
    // Looks at the top-left pixel, enough for a picture of one colour. JPEG is lossy, hence the
    // margin of 3 per channel.
    const auto p =
        *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(img->superficie()));
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x33, 3);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x66, 3);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 0xCC, 3);
}

// Runs `abrir` with 64 MB of address space to spare, and exits with 0 and the message after a
// refusal, 1 after a picture opened.
[[noreturn]] void abrirConPocaMemoria(const std::function<void()>& abrir) {
    long paginas = 0;
    // The first field of statm is the size of the whole address space, in pages.
    std::ifstream("/proc/self/statm") >> paginas;
    // Counts pages of 4096 bytes. With 50,000 pages in use the limit is 204,800,000 + 67,108,864 =
    // 271,908,864 bytes.
    const rlim_t limite = static_cast<rlim_t>(paginas) * 4096 + (rlim_t{64} << 20);
    const rlimit r{limite, limite};
    // The hard limit is lowered too and an ordinary process cannot raise it again, so this must
    // run in a child process, which EXPECT_EXIT provides.
    setrlimit(RLIMIT_AS, &r);
    try {
        abrir();
    } catch (const ErrorImagen& e) {
        // EXPECT_EXIT matches its pattern against standard error, so the message goes there.
        // Another exception, such as a failed allocation, is not caught and would not end with
        // code 0.
        std::fputs(e.what(), stderr);
        std::exit(0);
    }
    std::exit(1);
}

// Neither PNG nor JPEG by its first bytes: refused before any of the system's picture loaders
// reads it. This 22-byte icon header claims a 134 MB picture, which the icon loader allocated.
TEST_F(Elementos, ImagenQueNoEsPngNiJpegNoLlegaANingunLector) {
    // The explicit length keeps the zero bytes. The file below is named .png, so its extension
    // gives no hint of the real content.
    const std::string icono(
        "\0\0\1\0\1\0\0\xff\xdb\0\x43\0\x0a\x07\x07\x07\x07\x08\x06\x0a\x08\x08", 22);
    std::ofstream(dir / "icono.png", std::ios::binary) << icono;
    const std::function<void()> abrirArchivo = [&] { Imagen::abrir(dir / "icono.png"); };
    const std::function<void()> abrirMemoria = [&] { Imagen::desdeMemoria(icono, "icono.png"); };
    EXPECT_EXIT(abrirConPocaMemoria(abrirArchivo), ::testing::ExitedWithCode(0),
                "no es PNG ni JPEG");
    EXPECT_EXIT(abrirConPocaMemoria(abrirMemoria), ::testing::ExitedWithCode(0),
                "no es PNG ni JPEG");
}

TEST_F(Elementos, ImagenSeDecodificaUnaVezPorDocumento) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    cairo_surface_write_to_png(s, (dir / "a.png").c_str());
    cairo_surface_destroy(s);
    CacheImagenes cache;
    // The returned pointers live until the comparison ends, so equal addresses mean one shared
    // picture and not memory used again.
    EXPECT_EQ(cache.abrir(dir / "a.png").get(), cache.abrir(dir / "a.png").get());
}

TEST_F(Elementos, JpegVaAlPdfTalCual) {
    std::ofstream(dir / "foto.jpg", std::ios::binary) << hp::jpegDeUnColor(16, 16, 0x3366CCFF);
    SimpleDocTemplate doc(dir / "foto.pdf");
    doc.build({std::make_shared<Image>(doc.imagenes().abrir(dir / "foto.jpg"), 50, 50)});
    std::ifstream in(dir / "foto.pdf", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // DCTDecode is the PDF filter for JPEG data. Finding it in the raw bytes shows that the
    // picture went in as JPEG and not as decoded pixels.
    EXPECT_NE(bytes.find("/DCTDecode"), std::string::npos);
    EXPECT_EQ(hp::comprobar(dir / "foto.pdf"), "");
}

// The scheme is compared without regard to case, something must follow the slashes, and a line
// break is refused even after a valid start. In the escaping, each quote and each backslash gets a
// backslash before it, because cairo puts attribute values in single quotes.
TEST(Enlaces, SoloHttpYAtributoEscapado) {
    EXPECT_TRUE(esEnlaceSeguro("https://a.es/x"));
    EXPECT_TRUE(esEnlaceSeguro("HTTP://a.es"));
    EXPECT_FALSE(esEnlaceSeguro("javascript:alert(1)"));
    EXPECT_FALSE(esEnlaceSeguro("file:///etc/passwd"));
    EXPECT_FALSE(esEnlaceSeguro("https://"));
    EXPECT_FALSE(esEnlaceSeguro("https://a.es/\nx"));
    EXPECT_EQ(escaparAtributoCairo("https://a.es/?q='x'\\"), "https://a.es/?q=\\'x\\'\\\\");
}

TEST(Colores, NombresHexYCmyk) {
    EXPECT_EQ(HexColor("#FF0000"), (Color{1, 0, 0}));
    EXPECT_EQ(colorDeTexto("Blue"), (Color{0, 0, 1}));
    // `colorDeTexto` reports bad text with an empty result, here for five digits and for letters
    // that are not hexadecimal. `HexColor` throws instead.
    EXPECT_FALSE(colorDeTexto("#12345"));
    EXPECT_FALSE(colorDeTexto("#GG0000"));
    EXPECT_THROW(HexColor("azulito"), std::invalid_argument);
    // With no black, each channel is one minus its ink: red 1 - 0.3 = 0.7, green 1 - 0 = 1, blue 1
    // - 1 = 0.
    Color c = Color::cmyk(0.3, 0, 1, 0);
    EXPECT_DOUBLE_EQ(c.r, 0.7);
    EXPECT_DOUBLE_EQ(c.g, 1);
    EXPECT_DOUBLE_EQ(c.b, 0);
}

}  // namespace
