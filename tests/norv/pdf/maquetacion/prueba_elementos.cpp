// Sizes, splits and errors of the story elements and documents.
#include <gtest/gtest.h>

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <filesystem>
#include <fstream>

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

class Elementos : public ::testing::Test {
  protected:
    void SetUp() override { hp::registrarFuentesPrueba(); }
    pruebas::CarpetaTemporal carpeta;
    const fs::path dir = carpeta.ruta();
};

TEST_F(Elementos, ParrafoAltoEsLineasPorInterlineadoYSeParteEntreLineas) {
    ParagraphStyle e;
    e.fontName = "Arial";
    e.leading = 15;
    std::string texto;
    for (int i = 0; i < 40; ++i) texto += "palabra ";
    Paragraph p(texto, e);
    auto [w, h] = p.wrap(200, 1000);
    EXPECT_EQ(w, 200);
    ASSERT_GT(p.lineas(), 3);
    EXPECT_DOUBLE_EQ(h, p.lineas() * 15.0);
    auto partes = p.split(200, 31);  // room for two lines
    ASSERT_EQ(partes.size(), 2u);
    EXPECT_DOUBLE_EQ(partes[0]->wrap(200, 1000).second, 30.0);
    EXPECT_DOUBLE_EQ(partes[1]->wrap(200, 1000).second, (p.lineas() - 2) * 15.0);
    EXPECT_TRUE(p.split(200, 10).empty());
    EXPECT_TRUE(p.split(200, 10000).empty());
}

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
    EXPECT_DOUBLE_EQ(h, (3 * 12 + 6) + (12 + 6));
    EXPECT_THROW(Table({{std::string("a")}, {std::string("a"), std::string("b")}}),
                 std::invalid_argument);
    EXPECT_THROW(Table({{std::string("a")}}, {}, {}, {align("NOEXISTE", {0, 0}, {0, 0}, "")}),
                 std::invalid_argument);
}

TEST_F(Elementos, TablaNoSeParteDentroDeUnSpan) {
    std::vector<std::vector<Cell>> d(4, {std::string("a"), std::string("b")});
    Table t(d, {}, {}, {span({0, 1}, {0, 2})});
    auto partes = t.split(100, 18 * 2 + 1);  // two rows would fit, the span covers rows 1-2
    ASSERT_EQ(partes.size(), 2u);
    EXPECT_EQ(static_cast<Table&>(*partes[0]).filas(), 1);
    EXPECT_EQ(static_cast<Table&>(*partes[1]).filas(), 3);
}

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
    EXPECT_FALSE(fs::exists(dir / "x.pdf"));
}

TEST_F(Elementos, ImagenMalaEsErrorQueNombraElArchivo) {
    { std::ofstream(dir / "rota.png") << "\x89PNG\r\n\x1a\n esto no sigue"; }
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
    ASSERT_EQ(cairo_surface_write_to_png(s, (dir / "enorme.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
    EXPECT_THROW(Imagen::abrir(dir / "enorme.png"), ErrorImagen);
}

TEST_F(Elementos, ImagenSeDecodificaUnaVezPorDocumento) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    cairo_surface_write_to_png(s, (dir / "a.png").c_str());
    cairo_surface_destroy(s);
    CacheImagenes cache;
    EXPECT_EQ(cache.abrir(dir / "a.png").get(), cache.abrir(dir / "a.png").get());
}

TEST_F(Elementos, JpegVaAlPdfTalCual) {
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 16);
    gdk_pixbuf_fill(pb, 0x3366CCFF);
    ASSERT_TRUE(gdk_pixbuf_save(pb, (dir / "foto.jpg").c_str(), "jpeg", nullptr, nullptr));
    g_object_unref(pb);
    SimpleDocTemplate doc(dir / "foto.pdf");
    doc.build({std::make_shared<Image>(doc.imagenes().abrir(dir / "foto.jpg"), 50, 50)});
    std::ifstream in(dir / "foto.pdf", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(bytes.find("/DCTDecode"), std::string::npos);
    EXPECT_EQ(hp::comprobar(dir / "foto.pdf"), "");
}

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
    EXPECT_FALSE(colorDeTexto("#12345"));
    EXPECT_FALSE(colorDeTexto("#GG0000"));
    EXPECT_THROW(HexColor("azulito"), std::invalid_argument);
    Color c = Color::cmyk(0.3, 0, 1, 0);
    EXPECT_DOUBLE_EQ(c.r, 0.7);
    EXPECT_DOUBLE_EQ(c.g, 1);
    EXPECT_DOUBLE_EQ(c.b, 0);
}

}  // namespace
