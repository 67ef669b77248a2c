// A three-page document with every element, markup and table command, looked at through
// the poppler tools. The pages are kept as PNG under <build>/artefactos/documento.
#include "norv/pdf/maquetacion/docTemplate.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>

#include "comun/fuentesPrueba.h"
#include "comun/herramientasPdf.h"
#include "norv/pdf/maquetacion/table.h"

namespace fs = std::filesystem;
using namespace norv::pdf::maquetacion;
namespace hp = pruebas::pdf;

namespace {

// A 40 x 20 PNG, left half red, right half blue.
fs::path pngPrueba(const fs::path& carpeta) {
    fs::path p = carpeta / "prueba.png";
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 20, 20);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 20, 0, 20, 20);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, p.c_str());
    cairo_surface_destroy(s);
    return p;
}

class Documento : public ::testing::Test {
  protected:
    void SetUp() override {
        hp::registrarFuentesPrueba();
        dir =
            hp::carpetaArtefactos(std::string("documento_") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    fs::path dir;
};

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

TEST_F(Documento, TresPaginasConTodosLosElementos) {
    SimpleDocTemplate doc(dir / "documento.pdf");
    doc.title = "Prueba";
    Story story;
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
    story.push_back(std::make_shared<ListItem>(
        std::make_shared<Paragraph>("Ventaja con viñeta cuadrada de color", vin),
        HexColor("#00B050")));
    auto img = doc.imagenes().abrir(pngPrueba(dir));
    story.push_back(std::make_shared<Image>(img, 120, 60));
    story.push_back(std::make_shared<PageBreak>());
    story.push_back(std::make_shared<Spacer>(1, 30));

    // Results-like table: spans, grids, lines, backgrounds, alignments, paragraphs in cells.
    std::vector<std::vector<Cell>> filas;
    filas.push_back({std::string(""), std::string("Antes"), std::string(""), std::string("Después"),
                     std::string("")});
    filas.push_back(
        {std::string(""), std::string("Cal."), std::string("Ref."),
         FlowablePtr(std::make_shared<Paragraph>("<b>Emis.</b>", estilo(7, 10, TA_CENTER))),
         std::string("Prim.")});
    const char* letras[] = {"A", "B", "C", "D", "E", "F", "G"};
    for (const char* l : letras)
        filas.push_back({std::string(l), std::string("1.234,56"), std::string(""),
                         std::string("12,3"), std::string("-")});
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
    story.push_back(
        std::make_shared<Table>(filas, std::vector<double>{}, std::vector<double>{}, ts));
    story.push_back(std::make_shared<Spacer>(1, 20));
    // A long table that splits between rows onto page 3.
    std::vector<std::vector<Cell>> muchas;
    for (int i = 0; i < 25; ++i)
        muchas.push_back(
            {std::string("Fila " + std::to_string(i + 1)), std::string("dato\nsegunda")});
    auto larga =
        std::make_shared<Table>(muchas, std::vector<double>{120, 200}, std::vector<double>{},
                                TableStyle{lineCmd("GRID", {0, 0}, {-1, -1}, 0.5, colors::black),
                                           align("ALIGN", {1, 0}, {1, -1}, "RIGHT")});
    story.push_back(larga);
    story.push_back(std::make_shared<KeepTogether>(
        Story{std::make_shared<Paragraph>("Juntos: título", estilo(11, 15, TA_LEFT)),
              std::make_shared<Paragraph>("y su texto", estilo(10, 12, TA_LEFT))}));

    int primeras = 0, siguientes = 0;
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
            Paragraph pie("<i>Pie</i> en párrafo", estilo(6, 8, TA_LEFT));
            pie.wrapOn(c, 200, 20);
            pie.drawOn(c, 300, 24);
        });

    fs::path pdf = dir / "documento.pdf";
    EXPECT_EQ(hp::comprobar(pdf), "");
    EXPECT_EQ(hp::info(pdf).at("Pages"), "3");
    EXPECT_EQ(primeras, 1);
    EXPECT_EQ(siguientes, 2);
    auto textos = hp::textoPorPagina(pdf);
    ASSERT_EQ(textos.size(), 3u);
    EXPECT_NE(textos[0].find("Título con negrita"), std::string::npos) << textos[0];
    EXPECT_NE(textos[0].find("& <entidades> €"), std::string::npos) << textos[0];
    EXPECT_NE(textos[0].find("<desconocida> y <b>sin cerrar"), std::string::npos) << textos[0];
    EXPECT_NE(textos[1].find("Después"), std::string::npos);
    EXPECT_NE(textos[2].find("Fila 25"), std::string::npos);
    EXPECT_NE(textos[2].find("Juntos: título"), std::string::npos);
    EXPECT_NE(textos[2].find("Pie de la página 3"), std::string::npos);
    for (const auto& f : hp::fuentes(pdf)) {
        EXPECT_TRUE(f.incrustada) << f.nombre;
        EXPECT_TRUE(f.nombre.find("LiberationSans") != std::string::npos ||
                    f.nombre.find("DejaVuSans") != std::string::npos)
            << f.nombre;
    }
    std::ifstream in(pdf, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(bytes.find("https://ejemplo.es/ficha?a=1&b='2'"), std::string::npos);
    EXPECT_EQ(hp::renderizar(pdf, dir, "pagina", 72).size(), 3u);
}

}  // namespace
