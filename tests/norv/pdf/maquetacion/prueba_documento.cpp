// A three-page document with every element, markup and table command, looked at through
// the poppler tools. The pages are kept as PNG under <build>/artefactos/documento.
#include "norv/pdf/maquetacion/docTemplate.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <jpeglib.h>

// qpdf's headers read this macro as they are included, so it has to stand above them; with the
// value 4 the old PointerHolder type is left out and buffers come as std::shared_ptr.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>

#include "comun/fuentesPrueba.h"
#include "comun/herramientasPdf.h"
#include "norv/pdf/maquetacion/table.h"

namespace fs = std::filesystem;
using namespace norv::pdf::maquetacion;
namespace hp = pruebas::pdf;
using namespace std::string_view_literals;

namespace {

// A PNG filled from the left with bands `anchoBanda` pixels wide, one per RGBA colour; what
// the bands leave is transparent.
fs::path pngDeBandas(const fs::path& ruta, cairo_format_t formato, int ancho, int alto,
                     int anchoBanda, std::initializer_list<std::array<double, 4>> colores) {
    // A new cairo image surface starts zeroed. In ARGB32 the unpainted part therefore stays
    // transparent, while RGB24 has no alpha and would show it black, so RGB24 callers should cover
    // the whole width.
    cairo_surface_t* s = cairo_image_surface_create(formato, ancho, alto);
    cairo_t* cr = cairo_create(s);
    int x = 0;
    for (const auto& c : colores) {
        cairo_set_source_rgba(cr, c[0], c[1], c[2], c[3]);
        cairo_rectangle(cr, x, 0, anchoBanda, alto);
        cairo_fill(cr);
        // Bands sit edge to edge: with a width of 10 the second colour covers x 10 to 19. Cairo
        // clips whatever runs past the image.
        x += anchoBanda;
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, ruta.c_str());
    cairo_surface_destroy(s);
    return ruta;
}

// A 40 x 20 PNG, left half red, right half blue.
fs::path pngPrueba(const fs::path& carpeta) {
    // Two bands of 20 fill the 40 pixels, and the format has no alpha, which is why the picture
    // test expects an empty mask for this file.
    return pngDeBandas(carpeta / "prueba.png", CAIRO_FORMAT_RGB24, 40, 20, 20,
                       {{1, 0, 0, 1}, {0, 0, 1, 1}});
}

// Gives each test its own output folder and has the test fonts registered before a document is
// built, since the styles below refer to fonts by name.
class Documento : public ::testing::Test {
  protected:
    // GoogleTest runs this before each test of the fixture, when current_test_info() already
    // points at the running test. The test name goes into the folder name, so tests writing
    // equally named files don't overwrite one another.
    void SetUp() override {
        hp::registrarFuentesPrueba();
        dir =
            hp::carpetaArtefactos(std::string("documento_") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    fs::path dir;
};

// Fills in the fields the tests vary; indents and the rest keep ParagraphStyle's defaults until a
// test sets them on the returned copy.
ParagraphStyle estilo(double tamano, double leading, TextAlign a) {
    ParagraphStyle e;
    e.fontName = "Arial";
    e.fontSize = tamano;
    e.leading = leading;
    e.alignment = a;
    return e;
}

const char* kLorem =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
    "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
    "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat. ";

// The story is sized to give exactly three pages: text and picture up to the PageBreak, then the
// styled table and the start of the long one, then the remaining rows and the KeepTogether block.
// Changing sizes, leadings or row counts can move content to another page and break the per-page
// checks at the end.
TEST_F(Documento, TresPaginasConTodosLosElementos) {
    SimpleDocTemplate doc(dir / "documento.pdf");
    doc.title = "Prueba";
    Story story;
    // Mixes markup that must be interpreted with markup that must not: the unknown tag and the
    // unclosed <b> are expected to come out as literal text. The entities must be decoded both in
    // the text and inside the href, where &amp; becomes a plain &.
    story.push_back(std::make_shared<Paragraph>(
        "  <font name=\"ArialB\" color=\"#222E6A\">Título</font> con <b>negrita</b>, "
        "<i>cursiva</i>, m<sup>2</sup>, CO<sub>2</sub>, &amp; &lt;entidades&gt; &#8364; y "
        "<a href=\"https://ejemplo.es/ficha?a=1&amp;b='2'\" color=\"blue\">un enlace</a>.<br/>"
        "Segunda línea tras br; <desconocida> y <b>sin cerrar se ven tal cual.  ",
        estilo(12, 15, TA_LEFT)));
    story.push_back(std::make_shared<Spacer>(1, 12));
    std::string largo;
    for (int i = 0; i < 6; ++i) largo += kLorem;
    story.push_back(std::make_shared<Paragraph>(largo, estilo(10, 15, TA_JUSTIFY)));
    ParagraphStyle centrado = estilo(11, 15, TA_CENTER);
    centrado.firstLineIndent = 40;
    story.push_back(std::make_shared<Paragraph>("Centrado con sangría de primera línea", centrado));
    ParagraphStyle vin = estilo(10, 18, TA_JUSTIFY);
    vin.leftIndent = 30;
    vin.rightIndent = 14;
    vin.bulletIndent = 15;
    // The bullet indent of 15 is smaller than the left indent of 30, which leaves the square room
    // to the left of the text.
    story.push_back(std::make_shared<ListItem>(
        std::make_shared<Paragraph>("Ventaja con viñeta cuadrada de color", vin),
        HexColor("#00B050")));
    auto img = doc.imagenes().abrir(pngPrueba(dir));
    story.push_back(std::make_shared<Image>(img, 120, 60));
    // Forces the tables onto page 2, whatever space the picture leaves on page 1.
    story.push_back(std::make_shared<PageBreak>());
    story.push_back(std::make_shared<Spacer>(1, 30));

    // Results-like table: spans, grids, lines, backgrounds, alignments, paragraphs in cells.
    std::vector<std::vector<Cell>> filas;
    // Five columns. The empty strings after "Antes" and "Después" hold the places that the two
    // spans below cover, so the row keeps the same cell count as the others.
    filas.push_back({std::string(""), std::string("Antes"), std::string(""), std::string("Después"),
                     std::string("")});
    filas.push_back(
        {std::string(""), std::string("Cal."), std::string("Ref."),
         FlowablePtr(std::make_shared<Paragraph>("<b>Emis.</b>", estilo(7, 10, TA_CENTER))),
         std::string("Prim.")});
    const char* letras[] = {"A", "B", "C", "D", "E", "F", "G"};
    // Seven data rows after two header rows make nine, so row -1 in the style below is row 8, the
    // one labelled "G".
    for (const char* l : letras)
        filas.push_back({std::string(l), std::string("1.234,56"), std::string(""),
                         std::string("12,3"), std::string("-")});
    // Cells are given as {column, row} from zero, with negative numbers counting from the end:
    // span({1, 0}, {2, 0}) joins columns 1 and 2 of the first row. The white GRID comes after the
    // grey one to blank the lines around the two empty corner cells; LINEBEFORE and LINEBELOW
    // follow it to restore the grey edges those cells share with their neighbours. Keep that
    // order.
    TableStyle ts{span({1, 0}, {2, 0}),
                  span({3, 0}, {4, 0}),
                  align("ALIGN", {1, 1}, {-1, -1}, "CENTER"),
                  align("VALIGN", {0, 0}, {-1, -1}, "MIDDLE"),
                  lineCmd("GRID", {0, 0}, {4, -1}, 0.5, colors::grey),
                  lineCmd("GRID", {0, 0}, {0, 1}, 0.5, colors::white),
                  lineCmd("LINEBEFORE", {1, 0}, {1, 1}, 0.5, colors::grey),
                  lineCmd("LINEBELOW", {0, 1}, {0, 1}, 0.5, colors::grey),
                  lineCmd("LINEAFTER", {2, 0}, {2, -1}, 1, HexColor("#000000")),
                  background({1, 0}, {4, 0}, HexColor("#00B050")),
                  background({0, -1}, {0, -1}, HexColor("#F44336")),
                  padding("TOPPADDING", {0, 2}, {-1, 2}, 8)};
    // Empty vectors give no column widths or row heights, so this table has to work them out from
    // its cells; the long table below fixes its widths at 120 and 200.
    story.push_back(
        std::make_shared<Table>(filas, std::vector<double>{}, std::vector<double>{}, ts));
    story.push_back(std::make_shared<Spacer>(1, 20));
    // A long table that splits between rows onto page 3.
    std::vector<std::vector<Cell>> muchas;
    // The line break in the second cell makes two-line rows, tall enough that 25 of them don't fit
    // under the first table. The last row is looked for on page 3.
    for (int i = 0; i < 25; ++i)
        muchas.push_back(
            {std::string("Fila " + std::to_string(i + 1)), std::string("dato\nsegunda")});
    auto larga =
        std::make_shared<Table>(muchas, std::vector<double>{120, 200}, std::vector<double>{},
                                TableStyle{lineCmd("GRID", {0, 0}, {-1, -1}, 0.5, colors::black),
                                           align("ALIGN", {1, 0}, {1, -1}, "RIGHT")});
    story.push_back(larga);
    // Comes after the split table, so its heading is expected on page 3 along with the last rows.
    story.push_back(std::make_shared<KeepTogether>(
        Story{std::make_shared<Paragraph>("Juntos: título", estilo(11, 15, TA_LEFT)),
              std::make_shared<Paragraph>("y su texto", estilo(10, 12, TA_LEFT))}));

    int primeras = 0, siguientes = 0;
    // The first callback serves the opening page and the second the later ones, hence the expected
    // counts of 1 and 2 for three pages. The counters are captured by reference and read after
    // build() returns.
    doc.build(
        story,
        [&](Canvas& c, SimpleDocTemplate&) {
            ++primeras;
            c.setFillColor(HexColor("#c0e6f5"));
            c.rect(0, 0, A4.first, 40, false, true);
        },
        [&](Canvas& c, SimpleDocTemplate& d) {
            ++siguientes;
            c.setFont("Verdana", 6);
            c.setFillColor(colors::grey);
            c.drawString(72, 30, "Pie de la página " + std::to_string(d.page()));
            // A paragraph drawn by hand, outside the story: wrapOn lays it out for a width of 200
            // before drawOn places it at the given point.
            Paragraph pie("<i>Pie</i> en párrafo", estilo(6, 8, TA_LEFT));
            pie.wrapOn(c, 200, 20);
            pie.drawOn(c, 300, 24);
        });

    fs::path pdf = dir / "documento.pdf";
    // An empty string counts as a pass; otherwise the failure message shows the text that came
    // back.
    EXPECT_EQ(hp::comprobar(pdf), "");
    EXPECT_EQ(hp::info(pdf).at("Pages"), "3");
    EXPECT_EQ(primeras, 1);
    EXPECT_EQ(siguientes, 2);
    auto textos = hp::textoPorPagina(pdf);
    // An ASSERT rather than an EXPECT, because the lines below index pages 0 to 2 and would read
    // out of range with fewer.
    ASSERT_EQ(textos.size(), 3u);
    EXPECT_NE(textos[0].find("Título con negrita"), std::string::npos) << textos[0];
    EXPECT_NE(textos[0].find("& <entidades> €"), std::string::npos) << textos[0];
    EXPECT_NE(textos[0].find("<desconocida> y <b>sin cerrar"), std::string::npos) << textos[0];
    EXPECT_NE(textos[1].find("Después"), std::string::npos);
    EXPECT_NE(textos[2].find("Fila 25"), std::string::npos);
    EXPECT_NE(textos[2].find("Juntos: título"), std::string::npos);
    EXPECT_NE(textos[2].find("Pie de la página 3"), std::string::npos);
    // The document asks for Arial, ArialB and Verdana, yet the embedded fonts must be
    // LiberationSans or DejaVuSans, the faces that stand for those names in the tests. Searching
    // within the name allows for a subset prefix or a style suffix.
    for (const auto& f : hp::fuentes(pdf)) {
        EXPECT_TRUE(f.incrustada) << f.nombre;
        EXPECT_TRUE(f.nombre.find("LiberationSans") != std::string::npos ||
                    f.nombre.find("DejaVuSans") != std::string::npos)
            << f.nombre;
    }
    // Searches the raw file for the link's address, with & already decoded and the quotes
    // unescaped. This needs the link to be written outside compressed streams.
    std::ifstream in(pdf, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(bytes.find("https://ejemplo.es/ficha?a=1&b='2'"), std::string::npos);
    // At 72 dots per inch one pixel equals one PDF point; one picture per page is expected.
    EXPECT_EQ(hp::renderizar(pdf, dir, "pagina", 72).size(), 3u);
}

}  // namespace

namespace {

// A 30 x 10 RGBA PNG: opaque green, half-transparent red, fully transparent thirds.
fs::path pngConAlfa(const fs::path& carpeta) {
    // The two bands cover x 0 to 19. The last ten columns have no colour in the list and keep the
    // surface's initial transparency.
    return pngDeBandas(carpeta / "alfa.png", CAIRO_FORMAT_ARGB32, 30, 10, 10,
                       {{0, 0.8, 0.2, 1}, {0.9, 0.1, 0.1, 0.5}});
}

// The image XObjects of a PDF with their decoded samples, by width.
struct ImagenPdf {
    // The first two hold PDF syntax as qpdf prints it, such as "/FlateDecode"; the other two hold
    // decoded bytes. The mask stays empty when the picture has no soft mask.
    std::string filtro, parametros, muestras, mascara;
};

// Keyed by pixel width, so pictures in one document need different widths: a later one of equal
// width would replace the earlier entry.
std::map<int, ImagenPdf> imagenesPdf(const fs::path& pdf) {
    QPDF q;
    q.processFile(pdf.c_str());
    std::map<int, ImagenPdf> r;
    for (QPDFObjectHandle o : q.getAllObjects()) {
        if (!o.isStream() || !o.getDict().getKey("/Subtype").isNameAndEquals("/Image")) continue;
        QPDFObjectHandle d = o.getDict();
        // A soft mask is itself a grey image object. It is skipped here and read through the
        // picture that refers to it; a grey picture would be skipped too.
        if (d.getKey("/ColorSpace").isNameAndEquals("/DeviceGray")) continue;  // soft masks
        ImagenPdf i;
        i.filtro = d.getKey("/Filter").unparse();
        i.parametros = d.getKey("/DecodeParms").unparse();
        // Decodes through every filter, JPEG included, and undoes PNG row prediction, so the
        // result is bare pixels. The shared pointer must outlive the assign that copies from its
        // buffer.
        auto a = o.getStreamData(qpdf_dl_all);
        i.muestras.assign(reinterpret_cast<const char*>(a->getBuffer()), a->getSize());
        if (d.getKey("/SMask").isStream()) {
            auto m = d.getKey("/SMask").getStreamData(qpdf_dl_all);
            i.mascara.assign(reinterpret_cast<const char*>(m->getBuffer()), m->getSize());
        }
        r[d.getKey("/Width").getIntValueAsInt()] = i;
    }
    return r;
}

// Takes a string_view because pixels contain zero bytes; a plain C string would end at the first
// one.
std::string repetir(std::string_view pixel, int veces) {
    std::string r;
    for (int i = 0; i < veces; ++i) r += pixel;
    return r;
}

}  // namespace

// Pictures reach the PDF with their samples intact: a PNG's compressed rows as they are, a
// PNG with transparency as colour and soft mask, a JPEG as its own bytes; and the pages show
// them as before.
TEST_F(Documento, LasImagenesLleganAlPdfConSusMuestras) {
    auto rgb = Imagen::abrir(pngPrueba(dir));
    auto alfa = Imagen::abrir(pngConAlfa(dir));
    const std::string bytesJpeg = hp::jpegDeUnColor(16, 8, 0x3366ccff);
    auto foto = Imagen::desdeMemoria(bytesJpeg, "foto.jpg");

    SimpleDocTemplate doc(dir / "imagenes.pdf");
    Story story;
    // Places the same three Imagen objects, of widths 40, 30 and 16, which imagenesPdf later uses
    // as keys.
    for (const auto& i : {rgb, alfa, foto}) story.push_back(std::make_shared<Image>(i, 120, 40));
    // Twice on one page and on a second: still one picture in the file.
    story.push_back(std::make_shared<Image>(rgb, 60, 30));
    story.push_back(std::make_shared<PageBreak>());
    story.push_back(std::make_shared<Image>(rgb, 60, 30));
    doc.build(story);
    const fs::path pdf = dir / "imagenes.pdf";
    EXPECT_EQ(hp::comprobar(pdf), "");

    auto imagenes = imagenesPdf(pdf);
    ASSERT_EQ(imagenes.size(), 3u);
    const ImagenPdf& png = imagenes.at(40);
    EXPECT_EQ(png.filtro, "/FlateDecode");
    // Predictor 15 tells a reader that the rows carry PNG filter bytes, as they do inside a PNG
    // file.
    EXPECT_NE(png.parametros.find("/Predictor 15"), std::string::npos) << png.parametros;
    // The sv suffix keeps the zeros: each literal is three bytes. A row is 20 red and 20 blue
    // pixels, 120 bytes, and 20 equal rows make 2400.
    std::string fila = repetir("\xFF\0\0"sv, 20) + repetir("\0\0\xFF"sv, 20);
    EXPECT_EQ(png.muestras, repetir(fila, 20));
    EXPECT_TRUE(png.mascara.empty());

    // What cairo itself writes for the surface: colour undone from premultiplied alpha.
    const ImagenPdf& transparente = imagenes.at(30);
    EXPECT_EQ(transparente.filtro, "/FlateDecode");
    std::string colores, opacidad;
    {
        // Rebuilds the expected samples from the surface in memory. Cairo stores ARGB32 pixels as
        // native 32-bit words with alpha in the top byte and colour already multiplied by it.
        cairo_surface_t* s = alfa->superficie();
        for (int y = 0; y < 10; ++y) {
            // The stride is in bytes and may include padding, so the row offset is added before
            // the cast to 32-bit pixels.
            const auto* f = reinterpret_cast<const uint32_t*>(
                cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
            for (int x = 0; x < 30; ++x) {
                uint32_t a = f[x] >> 24;
                for (int k : {16, 8, 0}) {
                    uint32_t c = (f[x] >> k) & 0xFF;
                    // Divides the alpha back out, rounding to nearest: a stored 115 under alpha
                    // 128 gives (115 * 255 + 64) / 128 = 229. Fully transparent pixels give 0,
                    // which also avoids a division by zero.
                    colores += static_cast<char>(a ? (c * 255 + a / 2) / a : 0);
                }
                opacidad += static_cast<char>(a);
            }
        }
    }
    EXPECT_EQ(transparente.muestras, colores);
    EXPECT_EQ(transparente.mascara, opacidad);
    // One sample from each third of the first row: opaque, half and transparent. These fixed
    // values check the computed mask itself, not just that both sides agree.
    EXPECT_EQ(static_cast<unsigned char>(opacidad[0]), 255);
    EXPECT_EQ(static_cast<unsigned char>(opacidad[15]), 128);
    EXPECT_EQ(static_cast<unsigned char>(opacidad[25]), 0);

    EXPECT_EQ(imagenes.at(16).filtro, "/DCTDecode");
    QPDF q;
    q.processFile(pdf.c_str());
    // Finds the JPEG by its width of 16 and compares the stream before any filter is undone, so a
    // re-encoded picture would fail even if it looked the same.
    for (QPDFObjectHandle o : q.getAllObjects())
        if (o.isStream() && o.getDict().getKey("/Width").isInteger() &&
            o.getDict().getKey("/Width").getIntValueAsInt() == 16) {
            auto b = o.getRawStreamData();
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(b->getBuffer()), b->getSize()),
                      bytesJpeg);
        }

    // poppler draws both pages.
    auto paginas = hp::renderizar(pdf, dir, "imagenes", 72);
    ASSERT_EQ(paginas.size(), 2u);
}

// A CMYK JPEG of one colour as Adobe's programs write it: an Adobe marker, the samples
// inverted (0 is full ink).
std::string jpegCmykAdobe(int lado, std::array<unsigned char, 4> cmyk) {
    jpeg_compress_struct c{};
    jpeg_error_mgr e{};
    // The error manager must be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error.
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char* datos = nullptr;
    unsigned long n = 0;
    // With a null pointer and zero size, libjpeg allocates the output buffer itself and stores its
    // address and length in these variables, which must therefore live until compression finishes.
    jpeg_mem_dest(&c, &datos, &n);
    c.image_width = static_cast<JDIMENSION>(lado);
    c.image_height = static_cast<JDIMENSION>(lado);
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    // Picks its defaults from in_color_space, so that must be set first. The Adobe marker flag is
    // set afterwards because this call resets it.
    jpeg_set_defaults(&c);
    c.write_Adobe_marker = TRUE;
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> fila;
    // Builds one inverted row that serves for the whole picture: inks {0, 255, 255, 0} become
    // bytes 255, 0, 0, 255 for each pixel.
    for (int x = 0; x < lado; ++x)
        for (unsigned char tinta : cmyk) fila.push_back(static_cast<unsigned char>(255 - tinta));
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (c.next_scanline < c.image_height) {
        JSAMPROW filas[] = {fila.data()};
        jpeg_write_scanlines(&c, filas, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // The pointer and length are final only after jpeg_finish_compress. Destroying the compressor
    // doesn't release this buffer, so it is copied and then freed here.
    std::string jpeg(reinterpret_cast<const char*>(datos), n);
    std::free(datos);
    return jpeg;
}

// A CMYK picture prints in its own colours: the page, drawn by poppler, shows the red of full
// magenta and yellow inks, not the dark inverse a viewer draws of Adobe's samples taken as
// they are.
TEST_F(Documento, UnaImagenCmykSeVeConSusColores) {
    auto rojo = Imagen::desdeMemoria(jpegCmykAdobe(32, {0, 255, 255, 0}), "rojo-cmyk.jpg");
    SimpleDocTemplate doc(dir / "cmyk.pdf");
    Story story{std::make_shared<Image>(rojo, 400, 400)};
    doc.build(story);
    const fs::path pdf = dir / "cmyk.pdf";
    EXPECT_EQ(hp::comprobar(pdf), "");
    const auto pagina = hp::renderizar(pdf, dir, "cmyk", 72).at(0);
    // The picture fills the middle of the frame, top-centred on the A4 page.
    const hp::Rgb p = hp::pixel(pagina, 297, 300);
    EXPECT_GT(p.r, 230);
    EXPECT_LT(p.g, 40);
    EXPECT_LT(p.b, 40);
}

// Only a whole envelope opens: a true JPEG, and every cut or altered envelope, are left alone.
TEST(SobreImagen, SoloUnSobreEnteroSeAbre) {
    auto img = Imagen::abrir(pngConAlfa(hp::carpetaArtefactos("sobre_imagen")));
    const unsigned char* datos = nullptr;
    unsigned long n = 0;
    // The envelope travels attached to the surface as JPEG data. The pointer stays null if none is
    // attached, and the bytes belong to the surface, so they are copied below.
    cairo_surface_get_mime_data(img->superficiePdf(), CAIRO_MIME_TYPE_JPEG, &datos, &n);
    ASSERT_NE(datos, nullptr);
    const std::string sobre(reinterpret_cast<const char*>(datos), n);
    auto f = abrirSobreImagen(sobre);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ancho, 30);
    EXPECT_EQ(f->alto, 10);
    // Three components although the PNG has alpha: the opacity is carried apart, in alfa. The rows
    // are not PNG-predicted, unlike those of the opaque picture in the test above.
    EXPECT_EQ(f->componentes, 3);
    EXPECT_FALSE(f->prediccionPng);
    EXPECT_FALSE(f->alfa.empty());
    // Tries each prefix from the empty string up to three bytes short of the whole; losing just
    // the last one or two bytes is not tried. Adding 2 on the left avoids unsigned wrap-around.
    for (std::size_t corte = 0; corte + 2 < sobre.size(); ++corte)
        EXPECT_FALSE(abrirSobreImagen(sobre.substr(0, corte))) << corte;
    // Every byte up to the end of the envelope's mark and lengths.
    for (std::size_t i = 0; i < 70 && i < sobre.size(); ++i) {
        std::string otro = sobre;
        // Flipping one bit guarantees a different byte, and working on a fresh copy keeps it to
        // one change at a time.
        otro[i] = static_cast<char>(otro[i] ^ 0x40);
        auto g = abrirSobreImagen(otro);
        // The size and the components' sampling bytes (which cairo does not read) may change
        // and still make an envelope; nothing else may.
        if (g) {
            // In a JPEG whose frame header directly follows the start marker, offsets 7 to 10 hold
            // height and width, 11 the component count, and 12 to 20 three bytes for each of three
            // components. A changed count at 11 must therefore be refused.
            EXPECT_TRUE((i >= 7 && i <= 10) || (i >= 12 && i <= 20)) << i;
        }
    }
    EXPECT_FALSE(abrirSobreImagen("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01"));
}
