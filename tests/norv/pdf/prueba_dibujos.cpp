// The rating scales, the text lines and the page numbers, drawn to PDF and looked at through
// the poppler tools. Pages are kept as PNG under <build>/artefactos/.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "comun/fuentesPrueba.h"
#include "comun/herramientasPdf.h"
#include "norv/pdf/maquetacion/canvas.h"
#include "norv/pdf/maquetacion/docTemplate.h"
#include "norv/pdf/maquetacion/superposicion.h"
#include "norv/pdf/utilesDocumento.h"

namespace fs = std::filesystem;
using namespace norv::pdf;
using maquetacion::A4;
using maquetacion::cm;
using maquetacion::mm;
namespace hp = pruebas::pdf;

namespace {

void registrar() {
    hp::registrarFuentesPrueba();
}

// Draws the elements at their points on one A4 page, as the layout would.
template <typename Dibujo>
fs::path pagina(const fs::path& dir, const std::string& nombre, Dibujo dibujo) {
    // cairo finishes the PDF when its surface is destroyed, so the inner block must end before
    // this string is read. Within it, the Canvas goes out of scope before the page is shown and
    // its context destroyed.
    std::string pdf;
    {
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
            maquetacion::superficiePdfEnMemoria(&pdf, A4.first, A4.second), cairo_surface_destroy);
        cairo_t* cr = cairo_create(s.get());
        {
            maquetacion::Canvas c(cr, A4.second);
            dibujo(c);
        }
        cairo_show_page(cr);
        cairo_destroy(cr);
    }
    fs::path p = dir / (nombre + ".pdf");
    std::ofstream(p, std::ios::binary) << maquetacion::reescribirPdf(pdf);
    return p;
}

// Allows 4 levels out of 255 per channel, for the rounding of colours between the PDF and the
// rendered page.
void cercano(hp::Rgb real, hp::Rgb esperado, const std::string& donde) {
    EXPECT_NEAR(real.r, esperado.r, 4) << donde;
    EXPECT_NEAR(real.g, esperado.g, 4) << donde;
    EXPECT_NEAR(real.b, esperado.b, 4) << donde;
}

hp::Rgb cmyk(double c, double m, double y, double k) {
    auto v = maquetacion::Color::cmyk(c, m, y, k);
    return {static_cast<int>(std::lround(v.r * 255)), static_cast<int>(std::lround(v.g * 255)),
            static_cast<int>(std::lround(v.b * 255))};
}

// In the order of the bars from top to bottom, so index n is also the bar number: 0 for A, 2 for
// C.
const hp::Rgb kClases[7] = {cmyk(1, 0, 1, 0), cmyk(0.7, 0, 1, 0), cmyk(0.3, 0, 1, 0),
                            cmyk(0, 0, 1, 0), cmyk(0, 0.3, 1, 0), cmyk(0, 0.7, 1, 0),
                            cmyk(0, 1, 1, 0)};

// `nombre` goes into the artefact folder and the test name. GoogleTest does not take a dot there,
// hence "escala1_5".
struct Escala {
    double escala;
    const char* nombre;
};

void PrintTo(const Escala& e, std::ostream* os) {
    *os << e.escala;
}

class EscalaConLimites : public ::testing::TestWithParam<Escala> {};

// The example scale: class C, 23.45, limits 7.25 ... 80.96, at scale 1 and 1.5.
TEST_P(EscalaConLimites, BarrasColoresTextosYFlecha) {
    registrar();
    const double s = GetParam().escala;
    fs::path dir = hp::carpetaArtefactos(std::string("escala_") + GetParam().nombre);
    const double ox = 100, oy = 600, tx = -2 * cm;
    fs::path pdf = pagina(dir, "escala", [&](maquetacion::Canvas& c) {
        // Six limits make the seven ranges, and the seventh value, 999, must not be printed. The
        // letter places the arrow, not the value: 23.45 lies in the fourth range (20.04 to 31.5),
        // yet the arrow is expected beside the third bar, C.
        Etiqueta e("C", qv4z::Valor(23.45), {7.25, 12, 20.04, 31.5, 50, 80.96, 999});
        e.scaleX = e.scaleY = s;
        e.translateX = tx;
        e.drawOn(c, ox, oy);
    });
    EXPECT_EQ(hp::comprobar(pdf), "");
    std::string texto = hp::textoPorPagina(pdf).at(0);
    // Limits are printed with one decimal, so 7.25 reads 7.3 and 80.96 reads 81.0, while the value
    // keeps its two.
    for (const char* t : {"< 7.3", "7.3-12.0", "12.0-20.0", "20.0-31.5", "31.5-50.0", "50.0-81.0",
                          "≥ 81.0", "23.45 C"})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    EXPECT_EQ(texto.find("999"), std::string::npos);

    const int ppp = 144;
    auto png = hp::renderizar(pdf, dir, "escala", ppp).at(0);
    const double k = ppp / 72.0, u = cm;
    // PDF heights grow upwards and pixel rows downwards, hence the subtraction from the page
    // height. At 144 dots per inch a point is 2 pixels. The scale multiplies x and y but not the
    // translation: the origin is at (100 - 56.69) * 2, about pixel 87, at both scales.
    auto px = [&](double x, double y) {  // scale coordinates -> pixel
        return hp::pixel(png, static_cast<int>(std::lround((ox + tx + s * x) * k)),
                         static_cast<int>(std::lround((A4.second - (oy + s * y)) * k)));
    };
    // Each bar lies 0.45 cm below the one before. The sample is taken near the left edge, at 0.18
    // cm above the bottom of the bar.
    for (int n = 0; n < 7; ++n)
        cercano(px(0.05 * u, -0.45 * u * n + 0.18 * u), kClases[n], "barra " + std::to_string(n));
    // The arrow beside bar C (n = 2) at the default point: body from 3.5 to 5.2 cm.
    cercano(px(5.1 * u, -0.9 * u + 0.3 * u), kClases[2], "flecha");
    // The same column one bar higher must be blank, which shows that the arrow belongs to C alone.
    cercano(px(5.1 * u, -0.45 * u + 0.3 * u), {255, 255, 255}, "sin flecha en B");
    // Bar A's bottom-left corner on the element's point (moved by translateX only).
    cercano(px(0.02 * u, 0.02 * u), kClases[0], "esquina A");
    // Just outside the corner the page is white. Together with the sample just inside, this pins
    // the corner to within 0.05 cm at scale 1.
    cercano(px(-0.05 * u, -0.05 * u), {255, 255, 255}, "fuera de A");
}

INSTANTIATE_TEST_SUITE_P(Escalas, EscalaConLimites,
                         ::testing::Values(Escala{1.0, "escala1"}, Escala{1.5, "escala1_5"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Five limits are one too few for seven ranges. The constructor refuses them, before anything is
// drawn.
TEST(Escalas, MenosDeSeisLimitesEsErrorAlCrearla) {
    EXPECT_THROW(Etiqueta("A", qv4z::Valor(1.0), {1, 2, 3, 4, 5}), std::invalid_argument);
}

TEST(Escalas, SinLimitesCategoriaFueraDeEscalaYTextos) {
    registrar();
    fs::path dir = hp::carpetaArtefactos("escala_basica");
    fs::path pdf = pagina(dir, "basica", [&](maquetacion::Canvas& c) {
        EtiquetaBasica(std::string("A"), qv4z::Valor(5.0)).drawOn(c, 100, 700);
        // Exactly six limits are accepted. The letter is in lower case, which does not count as
        // class A.
        Etiqueta("a", qv4z::Valor(7.0), {1, 2, 3, 4, 5, 6}).drawOn(c, 300, 700);
        Titulos("Título de prueba").drawOn(c, 50, 500);
        TextoMedida("Texto de medida corto").drawOn(c, 50, 450);
        TextoMedida(std::string(68, 'x')).drawOn(c, 50, 400);
    });
    EXPECT_EQ(hp::comprobar(pdf), "");
    std::string texto = hp::textoPorPagina(pdf).at(0);
    EXPECT_NE(texto.find("No Calificable"), std::string::npos);
    EXPECT_NE(texto.find("Título de prueba"), std::string::npos);
    EXPECT_EQ(texto.find("7.0 a"), std::string::npos);  // no arrow for a letter off the scale
    // The size drops from 14 to 11 between 67 and 68 characters. Empty text keeps the larger size.
    EXPECT_EQ(TextoMedida(std::string(67, 'x')).tamano(), 14);
    EXPECT_EQ(TextoMedida(std::string(68, 'x')).tamano(), 11);
    EXPECT_EQ(TextoMedida("").tamano(), 14);
    EXPECT_EQ(hp::renderizar(pdf, dir, "basica", 100).size(), 1u);
}

// ---- page numbers

fs::path documento(const fs::path& dir, int paginas) {
    registrar();
    maquetacion::SimpleDocTemplate doc(dir / "base.pdf");
    maquetacion::Story story;
    maquetacion::ParagraphStyle e;
    // Breaks go between pages, not after the last: 12 pages take 11 breaks, and a trailing one
    // could add a blank page.
    for (int i = 0; i < paginas; ++i) {
        if (i) story.push_back(std::make_shared<maquetacion::PageBreak>());
        story.push_back(std::make_shared<maquetacion::Paragraph>("Página de contenido", e));
    }
    doc.build(story);
    return dir / "base.pdf";
}

class Numeracion : public ::testing::TestWithParam<int> {};

TEST_P(Numeracion, NumerosAbajoALaDerechaEnCadaPagina) {
    const int n = GetParam();
    fs::path dir = hp::carpetaArtefactos("numeracion_" + std::to_string(n));
    fs::path base = documento(dir, n);
    std::ifstream in(base, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::path pdf = dir / "numerado.pdf";
    // `numerarPaginas` takes and returns a whole PDF as bytes, so the base document stays on disk
    // as it was.
    std::ofstream(pdf, std::ios::binary) << numerarPaginas(bytes);
    EXPECT_EQ(hp::comprobar(pdf), "");
    EXPECT_EQ(hp::info(pdf).at("Pages"), std::to_string(n));
    auto paginas = hp::cajas(pdf);
    ASSERT_EQ(static_cast<int>(paginas.size()), n);
    for (int i = 0; i < n; ++i) {
        const auto& p = paginas[static_cast<std::size_t>(i)];
        EXPECT_NEAR(p.ancho, A4.first, 0.5);
        ASSERT_GE(p.palabras.size(), 3u);
        const auto& ultima = p.palabras.back();
        // The number is expected after the content, so the last three words of page 1 of 12 are
        // "1", "/" and "12".
        const auto& primera = p.palabras[p.palabras.size() - 3];
        EXPECT_EQ(primera.texto, std::to_string(i + 1));
        EXPECT_EQ(p.palabras[p.palabras.size() - 2].texto, "/");
        EXPECT_EQ(ultima.texto, std::to_string(n));
        EXPECT_NEAR(A4.first - ultima.xMax, 11 * mm, 1.0);
        // Baseline about 9.2 mm above the bottom: the box spans it.
        double base = A4.second - 9.15 * mm;
        // Word boxes are measured from the top of the page, so yMin is the upper edge and the
        // baseline must fall between the two.
        EXPECT_LT(ultima.yMin, base);
        EXPECT_GT(ultima.yMax, base);
        // A font of size 8 gives a box about 8 * 1.15 = 9.2 high. The margin of 2 allows for
        // differences between fonts.
        EXPECT_NEAR(ultima.yMax - ultima.yMin, 8 * 1.15, 2.0);
    }
    for (const auto& f : hp::fuentes(pdf)) EXPECT_TRUE(f.incrustada) << f.nombre;
    hp::renderizar(pdf, dir, "numerado", 60);
}

// One page is the smallest document, and 12 brings in numbers of two digits, where the right edge
// must stay in place.
INSTANTIATE_TEST_SUITE_P(Paginas, Numeracion, ::testing::Values(1, 12),
                         [](const auto& info) { return std::to_string(info.param) + "paginas"; });

TEST(NumberPDF, ElTotalEsElDadoAunqueSeAnadanOtrasPaginas) {
    // The total is fixed at 3 here although two pages are added, so the pages must read "1 / 3"
    // and "2 / 3".
    NumberPDF n(3);
    n.add_page();
    n.add_page();
    fs::path dir = hp::carpetaArtefactos("numberpdf");
    n.output(dir / "n.pdf");
    auto paginas = hp::cajas(dir / "n.pdf");
    ASSERT_EQ(paginas.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        std::string texto;
        // A space follows each word, the last included, which is why the expected text ends in
        // one.
        for (const auto& p : paginas[static_cast<std::size_t>(i)].palabras) texto += p.texto + " ";
        EXPECT_EQ(texto, std::to_string(i + 1) + " / 3 ");
    }
}

}  // namespace
