// The measure set's report from fixture maps: the story's order, the sections' figures where
// a reader finds them (words and their boxes through the poppler tools), the map's errors,
// the old report under every failure, the page numbers and the whole file's soundness.
// Pages are kept as PNG under <build>/artefactos/informe to be looked at.
#include <gtest/gtest.h>

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

#include "comun/carpetaSoloLectura.h"
#include "comun/entornoPrueba.h"
#include "comun/herramientasPdf.h"
#include "comun/limiteTamanoArchivo.h"
#include "norv/pdf/estiloDocumento.h"
#include "norv/pdf/generaDocumento.h"
#include "norv/pdf/maquetacion/docTemplate.h"
#include "norv/pdf/utilesDocumento.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace fs = std::filesystem;
using qv4z::motivos::nombrado;
using json = nlohmann::json;
using namespace norv::pdf;
using namespace norv::pdf::maquetacion;
namespace hp = pruebas::pdf;

namespace {

// Parses the fixture again on each call, so a test can change its map without affecting the
// others. If the file cannot be opened, the parse throws and the test fails.
json muestra() {
    std::ifstream f(fs::path(NORV_DIR_FIXTURES) / "pdf" / "informe-muestra.json");
    return json::parse(f);
}

// Fills the picture with the given colour and puts a white rectangle of 60% of each side in the
// middle. At 450 x 344 it starts at (90, 68.8) and measures 270 x 206.4. The drawing context is
// released before the surface is written out.
void dibujarPng(const fs::path& ruta, int w, int h, double r, double g, double b) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, w * 0.2, h * 0.2, w * 0.6, h * 0.6);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, ruta.c_str());
    cairo_surface_destroy(s);
}

// Reads in binary so that files are compared byte by byte. A file that cannot be opened gives an
// empty text.
std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A folder with the measures' pictures drawn now, and the environment of a test report.
class Informe : public ::testing::Test {
  protected:
    void SetUp() override {
        imagenes_ = tmp_.ruta() / "informe";
        fs::create_directories(imagenes_);
        // Steps the red component from 0.2 to 0.7, so the six pictures can be told apart on the
        // rendered pages.
        int k = 0;
        for (const char* n : {"tipo_sate.png", "seps.png", "tipo_cubierta_invertida.png",
                              "x034.png", "tipo_trasdosado.png", "teps.png"})
            dibujarPng(imagenes_ / n, 450, 344, 0.2 + 0.1 * k++, 0.4, 0.6);
        // Fonts and fixed pictures come from the plug-in's real folders; only the measures'
        // pictures come from the temporary one.
        entorno_.directorioFuentes = fs::path(NORV_DIR_COMPLEMENTO) / "pdf";
        entorno_.directorioImagenes = fs::path(NORV_DIR_COMPLEMENTO) / "imagenes";
        entorno_.directorioImagenesInforme = imagenes_;
        entorno_.textoIdentificacionLegal =
            "Norv Aislamientos, S.L. - Calle del Ejemplo, 1, 28000 Madrid - www.norv.example";
        // The environment keeps a pointer to this stream, so the messages of a run can be read
        // from salida_, and neither may be used after the fixture is gone.
        entorno_.salida = &salida_;
    }

    // The constructor does all the work: when it returns the report is at the path, and the object
    // is no longer needed. Failures reach the caller as exceptions.
    fs::path generar(const json& mapa, const std::string& nombre = "informe.pdf") {
        fs::path ruta = tmp_.ruta() / nombre;
        GeneraInforme g(std::nullopt, mapa, ruta, {}, entorno_);
        return ruta;
    }

    // The sections' story alone on pages, to find its words.
    fs::path maquetar(const Story& story, const std::string& nombre = "seccion.pdf") {
        fs::path ruta = tmp_.ruta() / nombre;
        SimpleDocTemplate doc(ruta);
        doc.build(story);
        return ruta;
    }

    // Builds the object without writing a report, so that a test can call single sections. The
    // fonts are registered first in the process-wide register, because laying out a section needs
    // them. The search of system fonts is static and so made once for all tests.
    GeneraInforme preparado(const json& mapa) {
        static const BusquedaFuentesSistema busqueda;
        estiloDocumento::fuentes(entorno_.directorioFuentes, busqueda, RegistroFuentes::proceso(),
                                 salida_);
        return GeneraInforme(GeneraInforme::SinEjecutar{}, mapa, tmp_.ruta() / "informe.pdf",
                             entorno_);
    }

    // Declared first and so destroyed last: the folder outlives the other members that refer to
    // paths inside it.
    pruebas::CarpetaTemporal tmp_;
    fs::path imagenes_;
    std::ostringstream salida_;
    EntornoInforme entorno_;
};

// A compact form of a story: "P:<text>", "S:<cm>", "B", "T", "I", "IT", "E".
std::vector<std::string> forma(const Story& s) {
    std::vector<std::string> r;
    // The order of the casts matters: a picture with text is asked for before a plain picture, so
    // it comes out as "IT" even where it is also an Image. "?" marks an element of an unexpected
    // kind and makes the comparison fail.
    for (const auto& f : s) {
        if (auto p = dynamic_cast<Paragraph*>(f.get()))
            r.push_back("P:" + p->texto());
        else if (auto e = dynamic_cast<Spacer*>(f.get())) {
            char b[32];
            // Turns the height back from points to centimetres with one decimal, so that small
            // floating-point differences do not break the comparison of texts.
            std::snprintf(b, sizeof b, "S:%.1f", e->height / cm);
            r.push_back(b);
        } else if (f->esSaltoPagina())
            r.push_back("B");
        else if (dynamic_cast<Table*>(f.get()))
            r.push_back("T");
        else if (dynamic_cast<ImagenConTexto*>(f.get()))
            r.push_back("IT");
        else if (dynamic_cast<Image*>(f.get()))
            r.push_back("I");
        else
            r.push_back("?");
    }
    return r;
}

// Gives the index of the first match, or -1 if there is none. The result is signed so that callers
// can reject -1 before doing iterator arithmetic with it.
std::ptrdiff_t posicion(const std::vector<std::string>& f, const std::string& elemento) {
    auto it = std::find(f.begin(), f.end(), elemento);
    return it == f.end() ? -1 : it - f.begin();
}

// n is the number of equal words to skip. It goes down only on a word that matches, because &&
// does not evaluate n-- otherwise: with "-", "A", "-" and n = 1 the third word is returned. The
// pointer refers into the page, so the page must outlive it.
const hp::Palabra* palabra(const hp::PaginaCajas& p, const std::string& t, int n = 0) {
    for (const auto& w : p.palabras)
        if (w.texto == t && n-- == 0) return &w;
    return nullptr;
}

// Compares the vertical centres, not the tops, so words in different font sizes still match. Boxes
// 100 to 112 and 104 to 118 have centres 106 and 111, 5 apart, and count as one row.
bool mismaFila(const hp::Palabra& a, const hp::Palabra& b) {
    double ca = (a.yMin + a.yMax) / 2, cb = (b.yMin + b.yMax) / 2;
    return std::abs(ca - cb) < 6;
}

}  // namespace

// The cover, then each section behind its page break and spacer, in order.
TEST_F(Informe, HistoriaEnSuOrden) {
    auto g = preparado(muestra());
    auto f = forma(g.generarInforme());
    // The expected length is the sum of the sections' own stories plus the elements placed around
    // them, so a section that is dropped or inserted twice shows up here before the order is
    // looked at.
    ASSERT_EQ(f.size(), g.textosPortada().size() + 9 + 5 + g.objetivosRehabilitacion().size() +
                            g.datosInmueble().size() + g.medidasMejoraAplicadas().size() +
                            g.certificacionEnergetica().size() + g.analisisEnergetico().size() +
                            g.porcentajesReduccion().size() + g.datosEconomicos().size() +
                            g.sistemasAplicados().size());
    EXPECT_EQ(g.textosPortada().size(), 25u);
    EXPECT_EQ(f[0], "S:4.8");
    EXPECT_EQ(f[1], "P:MEDIDAS DE MEJORA DE EFICIENCIA");
    EXPECT_EQ(f[20], "P:CO2 y consumo energético.");
    struct Antes {
        const char* titulo;
        std::vector<std::string> previos;
    };
    // Each title is listed with the elements that must stand right before it. Sections 3, 5 and 7
    // go on after spacers on the running page; the others start behind a page break.
    const Antes casos[] = {
        {"P:1. Objetivos de la rehabilitación energética", {"B", "S:4.5"}},
        {"P:2. Datos del inmueble", {"B", "S:2.4"}},
        {"P:3. Medidas de mejora aplicadas", {"T", "S:0.8", "S:0.8"}},
        {"P:4. Calificación energética antes y después de aplicar las medidas de mejora",
         {"B", "S:2.4"}},
        {"P:5. Análisis energético - antes y después de aplicar medida/s de mejora",
         {"S:3.0", "S:2.0"}},
        {"P:6. Porcentajes de reducción tras aplicar las medidas de mejora", {"B", "S:2.4"}},
        {"P:7. Dato de ahorro económico anual", {"T", "S:0.8", "S:2.4"}},
        {"P:8. Sistemas Norv aplicados. Ventajas", {"B", "S:2.4"}},
    };
    std::ptrdiff_t anterior = 0;
    for (const auto& c : casos) {
        auto i = posicion(f, c.titulo);
        // Requires strictly rising positions, which proves the order of the sections. It also
        // rejects a missing title, whose -1 would make the slice below start before the vector.
        ASSERT_GT(i, anterior) << c.titulo;
        std::vector<std::string> previos(f.begin() + i - std::ptrdiff_t(c.previos.size()),
                                         f.begin() + i);
        EXPECT_EQ(previos, c.previos) << c.titulo;
        anterior = i;
    }
    // Section 8: the second and third measures start a new page; no break after the last.
    EXPECT_EQ(f.back(), "T");
    auto i2 = posicion(f, "P:2. Aislamiento de cubierta plana invertida");
    ASSERT_GT(i2, 0);
    EXPECT_EQ(f[static_cast<std::size_t>(i2) - 2], "B");
    EXPECT_EQ(f[static_cast<std::size_t>(i2) - 1], "S:1.8");
}

// Sections 3 and 8 with no measures: their titles alone.
TEST_F(Informe, SinMedidas) {
    json m = muestra();
    m["medidas"] = json::array();
    auto g = preparado(m);
    EXPECT_EQ(forma(g.medidasMejoraAplicadas()),
              (std::vector<std::string>{"P:3. Medidas de mejora aplicadas", "S:0.8"}));
    EXPECT_EQ(forma(g.sistemasAplicados()),
              (std::vector<std::string>{"P:8. Sistemas Norv aplicados. Ventajas", "S:0.8"}));
}

// One row of the table: the change made to the sample map and the check of the result. The name
// also becomes part of the test's name, so it must be unique and hold only letters and digits.
struct CasoSeccion {
    const char* nombre;
    std::function<void(json&)> cambio;
    // Takes the fixture as Informe because Secciones is declared later; the checks cast it back,
    // which is valid because Caso passes its own object.
    std::function<void(GeneraInforme&, Informe&)> prueba;
};

// GoogleTest finds this overload and prints the case's name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const CasoSeccion& c, std::ostream* os) {
    *os << c.nombre;
}

// Makes protected members public, since the checks are free lambdas outside the class hierarchy.
class Secciones : public Informe, public ::testing::WithParamInterface<CasoSeccion> {
  public:
    using Informe::maquetar;
    using Informe::salida_;
};

TEST_P(Secciones, Caso) {
    json m = muestra();
    // The map is changed before the report object is made from it.
    GetParam().cambio(m);
    auto g = preparado(m);
    GetParam().prueba(g, *this);
}

namespace {

// The value's word and the letter's word in column 0 share a row of the table.
void enFilaDe(Secciones& t, const Story& s, const std::string& valor, const std::string& letra,
              int aparicion = 0) {
    // Only the first page is searched, and the letter is taken at its first appearance as a whole
    // word. aparicion applies to the value alone, for values that also occur earlier on the page.
    auto cajas = hp::cajas(t.maquetar(s));
    ASSERT_FALSE(cajas.empty());
    auto v = palabra(cajas[0], valor, aparicion);
    auto l = palabra(cajas[0], letra);
    ASSERT_TRUE(v) << valor;
    ASSERT_TRUE(l) << letra;
    EXPECT_TRUE(mismaFila(*v, *l)) << valor << " no está en la fila " << letra;
}

// Reads the text laid over the third element of section 7. at() and the cast to a reference throw
// if the story has another shape, so the test fails cleanly. The cases below expect the amount cut
// toward zero: -37.9 gives -37, 99999.99 gives 99999, and -0.4 gives 0 without a minus sign.
std::string textoAhorro(GeneraInforme& g) {
    auto s = g.datosEconomicos();
    return dynamic_cast<ImagenConTexto&>(*s.at(2)).texto;
}

// Returns the product line of the first measure without the "P:" that forma puts in front, or an
// empty text if no such line exists.
std::string lineaProducto(GeneraInforme& g) {
    for (const auto& e : forma(g.sistemasAplicados()))
        if (e.rfind("P:Producto seleccionado:", 0) == 0) return e.substr(2);
    return "";
}

const std::vector<CasoSeccion> kCasosSeccion = {
    {"CifraRedondeadaAntesDeFormatear",
     [](json& m) {
         // 0.125 is exact in binary, so this is a true tie: printf with two decimals would give
         // 0.12 under the default rounding, while the report has to show 0,13.
         m["resultados"]["ddaBrutaCal_Antes"] = 0.125;
         m["resultados"]["ddaBrutaCal_Antes_nota"] = "A";
     },
     [](GeneraInforme& g, Informe& t) {
         enFilaDe(static_cast<Secciones&>(t), g.analisisEnergetico(), "0,13", "A");
     }},
    {"MilesYDecimales",
     [](json& m) {
         // Checks both separators at once: 1234.567 is rounded to 1234.57 and shown with a point
         // for the thousands and a comma for the decimals.
         m["resultados"]["porcReduccionEnPrimNoRen"] = 1234.567;
         m["resultados"]["enPrimNoRen_nota_rehabilitado"] = "G";
     },
     [](GeneraInforme& g, Informe& t) {
         enFilaDe(static_cast<Secciones&>(t), g.porcentajesReduccion(), "1.234,57", "G");
     }},
    {"LetraMinusculaSinValor",
     [](json& m) {
         // The letter asks for row C, yet with no figure in the map the dash is expected in row G.
         m["resultados"]["ddaBrutaCal_Antes_nota"] = "c";
         m["resultados"].erase("ddaBrutaCal_Antes");
     },
     [](GeneraInforme& g, Informe& t) {
         // The first "-" is the title's.
         enFilaDe(static_cast<Secciones&>(t), g.analisisEnergetico(), "-", "G", 1);
     }},
    {"ReduccionNegativa", [](json& m) { m["resultados"]["porcReduccionDdaRefBruta"] = -0.4; },
     [](GeneraInforme& g, Informe& t) {
         // Only the figure is changed, so row B comes from the letter in the sample map. The sign
         // must survive the formatting.
         enFilaDe(static_cast<Secciones&>(t), g.porcentajesReduccion(), "-0,40", "B");
     }},
    {"AhorroNegativoTruncado", [](json& m) { m["resultados"]["ahorroAnual"] = -37.9; },
     [](GeneraInforme& g, Informe&) { EXPECT_EQ(textoAhorro(g), "Ahorro ANUAL -37 €"); }},
    {"AhorroCincoCifras", [](json& m) { m["resultados"]["ahorroAnual"] = 99999.99; },
     [](GeneraInforme& g, Informe&) { EXPECT_EQ(textoAhorro(g), "Ahorro ANUAL 99999 €"); }},
    {"AhorroSeisCifras", [](json& m) { m["resultados"]["ahorroAnual"] = 100000; },
     [](GeneraInforme& g, Informe&) { EXPECT_EQ(textoAhorro(g), "Ahorro ANUAL 100000 €"); }},
    {"AhorroMenosDeUnEuroNegativo", [](json& m) { m["resultados"]["ahorroAnual"] = -0.4; },
     [](GeneraInforme& g, Informe&) { EXPECT_EQ(textoAhorro(g), "Ahorro ANUAL 0 €"); }},
    {"OchoMedidas",
     [](json& m) {
         // Copies the measure before the array is emptied; a reference into the array would be
         // lost at the next line.
         json x = m["medidas"][0];
         m["medidas"] = json::array();
         for (int i = 0; i < 8; ++i) m["medidas"].push_back(x);
     },
     [](GeneraInforme& g, Informe&) {
         auto f = forma(g.medidasMejoraAplicadas());
         // Title and spacer, then a paragraph and a spacer per measure: 2 + 8 * 2 = 18. Measure k
         // stands at index 2k, so the eighth is at 16 and its spacer at 17.
         ASSERT_EQ(f.size(), 18u);
         EXPECT_EQ(f[15], "S:0.4");
         EXPECT_EQ(f[17], "S:1.8");
         EXPECT_EQ(f[16].substr(0, 5), "P:8. ");
     }},
    {"NueveMedidas",
     [](json& m) {
         json x = m["medidas"][0];
         m["medidas"] = json::array();
         for (int i = 0; i < 9; ++i) m["medidas"].push_back(x);
     },
     [](GeneraInforme& g, Informe&) {
         auto f = forma(g.medidasMejoraAplicadas());
         ASSERT_EQ(f.size(), 20u);
         // The wide spacer belongs to the eighth measure, not to the last one: with nine measures
         // it stays at index 17, and the ninth gets the ordinary 0.4 again.
         EXPECT_EQ(f[17], "S:1.8");
         EXPECT_EQ(f[19], "S:0.4");
         EXPECT_EQ(f[18].substr(0, 5), "P:9. ");
     }},
    {"MarcaAlPrincipio", [](json& m) { m["medidas"][0]["nombreProducto"] = "NORV S-EPS"; },
     [](GeneraInforme& g, Informe&) {
         // In this case and the next three the visible text must be the product name unaltered,
         // whether the brand comes first, in the middle, in other capitals or twice.
         EXPECT_EQ(lineaProducto(g), "Producto seleccionado: NORV S-EPS - 80.0 mm - λ: 0.031 W/mK");
     }},
    {"MarcaEnMedio", [](json&) {},
     [](GeneraInforme& g, Informe&) {
         EXPECT_EQ(lineaProducto(g),
                   "Producto seleccionado: Sistema SATE NORV S-EPS - 80.0 mm - λ: 0.031 W/mK");
     }},
    {"SinMarcaSeMuestraTalCual",
     [](json& m) { m["medidas"][0]["nombreProducto"] = "Sistema SATE Norv S-EPS"; },
     [](GeneraInforme& g, Informe&) {
         EXPECT_EQ(lineaProducto(g),
                   "Producto seleccionado: Sistema SATE Norv S-EPS - 80.0 mm - λ: 0.031 W/mK");
     }},
    {"MarcaDosVecesSeMuestraTalCual",
     [](json& m) { m["medidas"][0]["nombreProducto"] = "NORV S-EPS NORV"; },
     [](GeneraInforme& g, Informe&) {
         EXPECT_EQ(lineaProducto(g),
                   "Producto seleccionado: NORV S-EPS NORV - 80.0 mm - λ: 0.031 W/mK");
     }},
    {"EspesorEnteroYTexto",
     [](json& m) {
         // An integer is shown without decimals, unlike the sample's 80.0, and a text is shown as
         // it is, comma included. The units are added in both cases.
         m["medidas"][0]["espesor"] = 60;
         m["medidas"][0]["conductividad"] = "0,031";
     },
     [](GeneraInforme& g, Informe&) {
         EXPECT_EQ(lineaProducto(g),
                   "Producto seleccionado: Sistema SATE NORV S-EPS - 60 mm - λ: 0,031 W/mK");
     }},
    {"SinEspesorNiConductividad",
     [](json& m) {
         // A dash means there is no value: the unit is left out too, but the separators stay,
         // which gives the run "- - -" in the expected line.
         m["medidas"][0]["espesor"] = "-";
         m["medidas"][0]["conductividad"] = "-";
     },
     [](GeneraInforme& g, Informe&) {
         EXPECT_EQ(lineaProducto(g), "Producto seleccionado: Sistema SATE NORV S-EPS - - - λ: -");
     }},
    {"VentajasConSaltoFinal",
     [](json& m) {
         // With a single measure the section takes two pages, and the table of advantages is both
         // on the second page and the last element of the story.
         m["medidas"] = json::array({m["medidas"][0]});
         m["medidas"][0]["ventajasInforme"] = "Una\nDos\n";
     },
     [](GeneraInforme& g, Informe& t) {
         auto s = g.sistemasAplicados();
         auto cajas = hp::cajas(static_cast<Secciones&>(t).maquetar(s));
         ASSERT_EQ(cajas.size(), 2u);
         EXPECT_TRUE(palabra(cajas[1], "Una"));
         EXPECT_TRUE(palabra(cajas[1], "Dos"));
         EXPECT_EQ(dynamic_cast<Table&>(*s.back()).filas(), 3);
     }},
    {"SinEnlaceNiDescripcion",
     [](json& m) {
         // Without link and description the two paragraphs disappear altogether, leaving no empty
         // ones: after the product line come directly the spacer, the picture, another spacer and
         // the page break.
         m["medidas"][0]["url"] = "";
         m["medidas"][0]["descripcion"] = nullptr;  // no value, like an empty text
     },
     [](GeneraInforme& g, Informe&) {
         auto f = forma(g.sistemasAplicados());
         auto i = posicion(f,
                           "P:Producto seleccionado: Sistema SATE NORV S-EPS - 80.0 mm - "
                           "λ: 0.031 W/mK");
         ASSERT_GT(i, 0);
         std::vector<std::string> tras(f.begin() + i + 1, f.begin() + i + 5);
         EXPECT_EQ(tras, (std::vector<std::string>{"S:0.5", "I", "S:0.5", "B"}));
     }},
    {"EnlaceQueNoEsWeb", [](json& m) { m["medidas"][0]["url"] = "javascript:alert(1)"; },
     [](GeneraInforme& g, Informe&) {
         // A link that is not a web address must not reach the document: the line is still shown
         // with the product's name, but none of its runs carries a link.
         auto s = g.sistemasAplicados();
         // Limits the check to the first such line, that of the changed measure, and makes the
         // test fail if no line of this kind was found.
         bool visto = false;
         for (const auto& f : s)
             if (auto p = dynamic_cast<Paragraph*>(f.get());
                 !visto && p && p->texto().rfind("Ficha técnica:", 0) == 0) {
                 visto = true;
                 EXPECT_EQ(p->texto(), "Ficha técnica: Sistema SATE NORV S-EPS");
                 for (const auto& tr : p->tramos()) EXPECT_EQ(tr.enlace, "");
             }
         EXPECT_TRUE(visto);
     }},
    {"SinImagenOFueraDeLaCarpeta",
     [](json& m) {
         m["medidas"][0].erase("imagen");
         // This path does lead to an existing file, since the pictures' folder is itself called
         // informe. The rejection therefore comes from the folder in the name and not from a
         // missing file.
         m["medidas"][1]["imagenProducto"] = "../informe/x034.png";
         m["medidas"][2]["imagen"] = "no-existe.png";
     },
     [](GeneraInforme& g, Informe& t) {
         auto f = forma(g.sistemasAplicados());
         // Each bad reference costs only its own picture: the section is still built and three
         // pictures remain in it.
         EXPECT_EQ(std::count(f.begin(), f.end(), "I"), 3);
         std::string s = static_cast<Secciones&>(t).salida_.str();
         EXPECT_NE(s.find("medidas[0].imagen en el mapa del informe\n"
                          "error medida['imagen'] linea 654\n"),
                   std::string::npos)
             << s;
         EXPECT_NE(s.find("no es un nombre de archivo simple\nerror medida['imagen'] linea 684"),
                   std::string::npos)
             << s;
         EXPECT_NE(s.find("no-existe.png: no existe\nerror medida['imagen'] linea 654"),
                   std::string::npos)
             << s;
     }},
};

// Names each generated test after its row, so one case can be run by name and keeps that name when
// rows are added.
std::string nombreCaso(const ::testing::TestParamInfo<CasoSeccion>& i) {
    return i.param.nombre;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Informe, Secciones, ::testing::ValuesIn(kCasosSeccion), nombreCaso);

// The amount starts further left the longer it is (x from the banner's left edge).
TEST_F(Informe, PosicionDelAhorro) {
    // Pairs of saving and expected x in points. The saving is cut to whole euros first, so 0.4 is
    // measured as "0" and -37.9 as the three characters "-37".
    const std::pair<double, double> casos[] = {
        {0.4, 186}, {-37.9, 178}, {1234.7, 172}, {99999, 164}, {100000, 160}};
    for (auto [ahorro, x] : casos) {
        json m = muestra();
        m["resultados"]["ahorroAnual"] = ahorro;
        auto g = preparado(m);
        auto cajas = hp::cajas(maquetar(g.datosEconomicos()));
        auto a = palabra(cajas.at(0), "Ahorro");
        auto euro = palabra(cajas.at(0), "€");
        ASSERT_TRUE(a && euro) << ahorro;
        // The amount's word follows the blank that opens its line.
        const hp::Palabra* cantidad = nullptr;
        // The amount is the word in the euro sign's row that starts to the right of "Ahorro".
        // Comparing addresses leaves out the euro sign itself.
        for (const auto& w : cajas[0].palabras)
            if (mismaFila(w, *euro) && &w != euro && w.xMin > a->xMax) cantidad = &w;
        ASSERT_TRUE(cantidad) << ahorro;
        double blanco = 5.0;  // Arial 18 pt
        // The caption starts 20 points inside the banner, so a->xMin - 20 is the banner's left
        // edge. For 0.4 the amount must then start 186 + 5 = 191 points from it, give or take 1.5.
        EXPECT_NEAR(cantidad->xMin - (a->xMin - 20), x + blanco, 1.5) << ahorro;
    }
}

// The investment form: caption and amount on one baseline, the amount from x 260 for four
// characters; any other text on one line from x 10.
TEST_F(Informe, OtrasFormasDelTextoSobreImagen) {
    preparado(muestra());  // the report's fonts
    dibujarPng(imagenes_ / "banda.png", 320, 60, 0.1, 0.3, 0.2);
    // The form is chosen from the text itself. The second text starts with a small letter, so it
    // does not count as the savings form and is drawn whole on one line.
    auto inversion = std::make_shared<ImagenConTexto>(imagenes_ / "banda.png", "Inversión 5000 €");
    auto otro = std::make_shared<ImagenConTexto>(imagenes_ / "banda.png", "ahorro anual 12 €");
    auto cajas = hp::cajas(maquetar({inversion, otro}));
    auto titulo = palabra(cajas.at(0), "Inversión");
    auto cantidad = palabra(cajas.at(0), "5000");
    ASSERT_TRUE(titulo && cantidad);
    EXPECT_TRUE(mismaFila(*titulo, *cantidad));
    // The caption starts 15 points inside the picture, which gives the left edge; the amount is
    // expected at 260 plus the 5 of the leading blank. Both pictures share that edge, so the check
    // of the second text uses it too.
    EXPECT_NEAR(cantidad->xMin - (titulo->xMin - 15), 260 + 5.0, 1.5);
    auto todo = palabra(cajas.at(0), "ahorro");
    ASSERT_TRUE(todo);
    EXPECT_NEAR(todo->xMin - (titulo->xMin - 15), 10, 1.5);
}

// A case may change the map, the environment or both. mensaje is only a fragment that the error
// has to contain, so the rest of the wording can change freely.
struct CasoError {
    const char* nombre;
    std::function<void(json&, EntornoInforme&)> cambio;
    const char* mensaje;
};

void PrintTo(const CasoError& c, std::ostream* os) {
    *os << c.nombre;
}

class Errores : public Informe, public ::testing::WithParamInterface<CasoError> {};

// Each error names the key or file, and the old report is left as it was.
TEST_P(Errores, NombranLaClaveYDejanElInformeAnterior) {
    json m = muestra();
    GetParam().cambio(m, entorno_);
    fs::path ruta = tmp_.ruta() / "informe.pdf";
    // The stream is a temporary, closed at the end of the statement, so the old text is on disk
    // before the report runs.
    std::ofstream(ruta) << "informe anterior";
    try {
        GeneraInforme g(std::nullopt, m, ruta, {}, entorno_);
        // Reached only if nothing was thrown; without it a case that no longer fails would pass
        // unnoticed.
        ADD_FAILURE() << "sin error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mensaje), std::string::npos) << e.what();
    }
    EXPECT_EQ(leer(ruta), "informe anterior");
    int ficheros = 0;
    // Counts only the direct entries of the folder, so the pictures inside it do not matter.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp_.ruta())) ++ficheros;
    EXPECT_EQ(ficheros, 2);  // the pictures' folder and the old report: no leftovers
}

namespace {
// Nested keys are expected with their full path, and measures with an index from 0. erase(5) takes
// out the sixth limit. The last case points the fixed pictures at the measures' folder, where
// there is no portada.png, so it changes the environment and not the map.
const std::vector<CasoError> kCasosError = {
    {"MapaVacio", [](json& m, EntornoInforme&) { m = json::object(); }, "datosEdificio"},
    {"SinAhorro", [](json& m, EntornoInforme&) { m["resultados"].erase("ahorroAnual"); },
     "resultados.ahorroAnual"},
    {"SuperficieTexto", [](json& m, EntornoInforme&) { m["datosEdificio"]["superficie"] = "1240"; },
     "datosEdificio.superficie"},
    {"NoFinito",
     [](json& m, EntornoInforme&) {
         // JSON text cannot express NaN, so the value is put straight into the map.
         m["resultados"]["emisionesProyecto"] = std::numeric_limits<double>::quiet_NaN();
     },
     "resultados.emisionesProyecto"},
    {"Utf8NoValido",
     [](json& m, EntornoInforme&) { m["medidas"][1]["nombreInforme"] = "Cubierta \xff"; },
     "medidas[1].nombreInforme"},
    {"CincoLimites",
     [](json& m, EntornoInforme&) { m["resultados"]["limitesEmisionesGlobales"].erase(5); },
     "resultados.limitesEmisionesGlobales"},
    {"MedidaSinVentajas",
     [](json& m, EntornoInforme&) { m["medidas"][2].erase("ventajasInforme"); },
     "medidas[2].ventajasInforme"},
    {"ImagenFijaAusente",
     [](json&, EntornoInforme& e) { e.directorioImagenes = e.directorioImagenesInforme; },
     "portada.png"},
};
std::string nombreError(const ::testing::TestParamInfo<CasoError>& i) {
    return i.param.nombre;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Informe, Errores, ::testing::ValuesIn(kCasosError), nombreError);

// The report's fixed pictures come only with the plug-in: one missing from its folder, or that
// cannot be read, is said as a damaged installation, with the way out; the old report stays.
TEST_F(Informe, UnaImagenFijaQueFaltaEsUnaInstalacionDanada) {
    // Works on a copy of the pictures, so the plug-in's own folder is never changed. The report
    // looks for its fixed pictures in the informe folder below directorioImagenes.
    const fs::path complemento = tmp_.ruta() / "complemento", ruta = tmp_.ruta() / "informe.pdf";
    const fs::path fijas = complemento / "informe";
    entorno_.directorioImagenes = complemento;
    // Builds the complete sentence around the detail, because the message is compared whole below
    // and not by a fragment.
    const auto danada = [](const std::string& detalle) {
        return "la instalación del complemento está dañada: " + detalle +
               "; vuelva a instalar el complemento";
    };
    struct Caso {
        std::string imagen;
        bool rota;  // there, but no picture
        std::string motivo;
    };
    std::vector<Caso> casos;
    for (const char* imagen : {"portada.png", "cabecera.png", "perdidas.png", "ahorroAnual.png"})
        casos.push_back({imagen, false, danada("falta la imagen " + nombrado(fijas / imagen))});
    casos.push_back({"portada.png", true,
                     danada("no se puede leer la imagen " + nombrado(fijas / "portada.png") +
                            ": no es PNG ni JPEG")});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.imagen + (c.rota ? " rota" : ""));
        // Each round starts from a full copy, so exactly one picture is missing or broken and the
        // error can only be about that one. The parent folder is created again because fs::copy
        // creates the target but not its parents.
        fs::remove_all(complemento);
        fs::create_directories(complemento);
        fs::copy(fs::path(NORV_DIR_COMPLEMENTO) / "imagenes" / "informe", fijas);
        fs::remove(fijas / c.imagen);
        // Puts plain text under the picture's name: the file exists, so the error must come from
        // reading it.
        if (c.rota) std::ofstream(fijas / c.imagen) << "no es una imagen";
        std::ofstream(ruta) << "informe anterior";
        try {
            GeneraInforme g(std::nullopt, muestra(), ruta, {}, entorno_);
            ADD_FAILURE() << "sin error";
        } catch (const norv::tablasPermanentes::InstalacionDanada& e) {
            EXPECT_EQ(std::string(e.what()), c.motivo);
        }
        EXPECT_EQ(leer(ruta), "informe anterior");
    }
}

// A path that cannot take the report: nothing runs, what is there stays.
TEST_F(Informe, RutaQueNoAdmiteElInforme) {
    fs::path carpeta = tmp_.ruta() / "informe.pdf";
    // A folder that is not empty stands where the report should go, so it cannot be removed the
    // way an old file would be.
    fs::create_directories(carpeta / "dentro");
    std::ostringstream log;
    // The default logger belongs to the whole process, so it is exchanged for one that writes to a
    // string and put back right after. EXPECT_THROW does not leave the test on failure, so the old
    // logger always returns before the checks.
    auto anterior = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>(
        "pruebas", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
    EXPECT_THROW(GeneraInforme(std::nullopt, muestra(), carpeta, {}, entorno_),
                 BorradoInformeCertificacion);
    spdlog::set_default_logger(anterior);
    EXPECT_NE(log.str().find("[info] Exception"), std::string::npos) << log.str();
    // The failure goes to the log only, not to the stream that collects the report's own messages.
    EXPECT_EQ(salida_.str().find("Exception"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(carpeta / "dentro"));
    // A missing folder is said as such, not as a document held open.
    try {
        GeneraInforme(std::nullopt, muestra(), tmp_.ruta() / "no" / "x.pdf", {}, entorno_);
        ADD_FAILURE() << "sin error";
    } catch (const norv::pdf::CarpetaInformeNoEscribible& e) {
        EXPECT_EQ(std::string(e.what()),
                  "no existe la carpeta " + qv4z::motivos::nombrado(tmp_.ruta() / "no"));
        // The system's error number travels with the exception, and the message names the missing
        // folder, not the report's path.
        EXPECT_EQ(e.numero(), ENOENT);
    }
}

// A folder where no file can be written (no permission, a disk that is read-only): said with
// the folder and the system's reason, not as a document held open; what is there stays.
TEST_F(Informe, CarpetaSinPermisoDeEscritura) {
    fs::path soloLectura = tmp_.ruta() / "soloLectura";
    fs::create_directories(soloLectura);
    std::ofstream(soloLectura / "informe.pdf") << "anterior";
    // Comes after the old report has been written, which would no longer be possible once the
    // folder is read-only.
    const pruebas::CarpetaSoloLectura bloqueo(soloLectura);
    // A number of 0 means that the folder could not be made read-only here, so the test is skipped
    // with the reason instead of failing.
    if (!bloqueo.numero()) GTEST_SKIP() << bloqueo.sinSoloLectura();
    // The expected reason follows from the system's error number: EROFS speaks of the disk, any
    // other number of the missing permission.
    const std::string motivo = bloqueo.numero() == EROFS ? "el disco es de solo lectura"
                                                         : "no tiene permiso para escribir en ella";
    try {
        GeneraInforme(std::nullopt, muestra(), soloLectura / "informe.pdf", {}, entorno_);
        ADD_FAILURE() << "sin error";
    } catch (const norv::pdf::CarpetaInformeNoEscribible& e) {
        EXPECT_EQ(std::string(e.what()), "no se puede escribir en la carpeta " +
                                             qv4z::motivos::nombrado(soloLectura) + ": " + motivo);
        EXPECT_EQ(e.carpeta(), soloLectura);
    }
    EXPECT_EQ(leer(soloLectura / "informe.pdf"), "anterior");
}

// The whole report of the sample-shaped map: a sound file, fonts embedded, every heading and
// figure found, numbered pages, an old report replaced; the pages kept to be looked at.
TEST_F(Informe, InformeCompleto) {
    // This path is passed as the first argument and another as the third. The first one wins: the
    // report replaces the old file, the callback gets that path and otro.pdf is never created.
    fs::path ruta = tmp_.ruta() / "informe.pdf";
    std::ofstream(ruta) << "informe anterior";
    fs::path abierto;
    GeneraInforme g(
        fs::path(ruta), muestra(), tmp_.ruta() / "otro.pdf",
        [&](const fs::path& p) { abierto = p; }, entorno_);
    EXPECT_EQ(abierto, ruta);
    EXPECT_EQ(g.filename, ruta);
    EXPECT_FALSE(fs::exists(tmp_.ruta() / "otro.pdf"));
    EXPECT_EQ(hp::comprobar(ruta), "");
    // Embedded fonts make the document look the same on machines that do not have them installed.
    for (const auto& f : hp::fuentes(ruta)) EXPECT_TRUE(f.incrustada) << f.nombre;

    std::string todo;
    // The form feed between pages keeps a search from matching text that runs from the end of one
    // page into the next.
    for (const auto& t : hp::textoPorPagina(ruta)) todo += t + "\f";
    // The texts are searched in the whole report because their pages are not fixed. Some figures
    // are expected with a decimal point, such as 42.35, and others with a comma, such as 118,93,
    // just as each section prints them.
    for (const char* buscado : {"MEDIDAS DE MEJORA DE EFICIENCIA",
                                "1. Objetivos de la rehabilitación",
                                "Datos del inmueble",
                                "Residencial Las Eras",
                                "1.240,00 m2",
                                "4732106UL3743S0001XY",
                                "Medidas de mejora aplicadas",
                                "1. Aislamiento térmico por el exterior de las fachadas",
                                "Calificación energética antes y después",
                                "42.35",
                                "21.13",
                                "Análisis energético -",
                                "ANÁLISIS ENERGÉTICO ANUAL SIN MEDIDAS",
                                "118,93",
                                "200,40",
                                "101,56",
                                "Porcentajes de reducción",
                                "55,94",
                                "-9,71",
                                "50,11",
                                "49,32",
                                "Dato de ahorro",
                                "8123 €",
                                "Sistemas Norv aplicados. Ventajas",
                                "Producto seleccionado:",
                                "Ficha técnica:",
                                "Ventajas:",
                                "No absorbe agua",
                                "Norv Aislamientos, S.L."})
        EXPECT_NE(todo.find(buscado), std::string::npos) << buscado;

    auto cajas = hp::cajas(ruta);
    const int n = static_cast<int>(cajas.size());
    EXPECT_GE(n, 10);
    // The first and the last page are enough to catch a count that starts wrongly or stops early.
    for (int i : {0, n - 1}) {
        const std::string numero = std::to_string(i + 1);
        const auto& p = cajas[static_cast<std::size_t>(i)];
        const hp::Palabra* w = nullptr;
        // The same digits can occur in the body, so the page number is only accepted within 40
        // units of the lower edge; y grows downwards from the top.
        for (const auto& x : p.palabras)
            if (x.texto == numero && x.yMin > p.alto - 40) w = &x;
        ASSERT_TRUE(w) << "página " << numero;
        EXPECT_GT(w->xMin, p.ancho - 80);
        auto total = palabra(p, std::to_string(n));
        ASSERT_TRUE(total);
        EXPECT_TRUE(mismaFila(*w, *total));
    }
    auto pngs = hp::renderizar(ruta, hp::carpetaArtefactos("informe"), "informe", 60);
    EXPECT_EQ(static_cast<int>(pngs.size()), n);
}

// A numbering failure keeps the unnumbered report and says why.
TEST_F(Informe, FalloDeNumeracion) {
    // Replaces the numbering step with one that throws. generar must still return normally,
    // because a report without page numbers is better than none.
    entorno_.numerar = [](std::string_view) -> std::string {
        throw std::runtime_error("numeración imposible");
    };
    fs::path ruta = generar(muestra());
    EXPECT_EQ(hp::comprobar(ruta), "");
    EXPECT_NE(salida_.str().find("numeración imposible\n"), std::string::npos);
    auto cajas = hp::cajas(ruta);
    // The slash stands between page number and total, so its absence shows that the kept file is
    // the unnumbered one.
    for (const auto& w : cajas.at(0).palabras) EXPECT_NE(w.texto, "/");
}

// A write that fails (here a file size limit, as a full disk would) fails the report: the error
// names the report's own file and its cause, whether the layout or the numbered copy could not be
// written, and an earlier report stays as it was, with no temporary file left beside it.
TEST_F(Informe, UnaEscrituraQueFallaNombraElInforme) {
    struct Caso {
        const char* nombre;
        rlim_t limite;
        bool numeradoEnorme;
    };
    // 20,000 bytes are too few even for the layout. 2,000,000 let the layout through, but the
    // numbered copy grows by 4,000,000 blanks and goes over the limit, so the second write is the
    // one that fails.
    for (const Caso& c :
         {Caso{"maquetación", 20'000, false}, Caso{"numeración", 2'000'000, true}}) {
        const fs::path ruta = tmp_.ruta() / "informe.pdf";
        { std::ofstream(ruta) << "anterior"; }
        if (c.numeradoEnorme)
            entorno_.numerar = [](std::string_view pdf) {
                return std::string(pdf) + std::string(4'000'000, ' ');
            };
        // Keeps a copy of the error beyond the try block, so the checks run after the size limit
        // has gone out of scope.
        std::optional<fs::filesystem_error> fallo;
        try {
            const pruebas::LimiteTamanoArchivo limite(c.limite);
            generar(muestra());
        } catch (const fs::filesystem_error& e) {
            fallo = e;
        }
        ASSERT_TRUE(fallo) << c.nombre;
        // The path has to be the report the user asked for, not the temporary file that was being
        // written.
        EXPECT_EQ(fallo->path1(), ruta) << c.nombre;
        // Error codes are equal only if both number and category agree, so the generic category is
        // part of the requirement.
        EXPECT_EQ(fallo->code(), std::error_code(EFBIG, std::generic_category())) << c.nombre;
        EXPECT_EQ(leer(ruta), "anterior") << c.nombre;
        for (const auto& e : fs::directory_iterator(tmp_.ruta()))
            EXPECT_FALSE(e.path().filename().string().starts_with("informe.pdf.tmp"))
                << c.nombre << ": " << e.path();
    }
}

TEST_F(Informe, PaginacionSinArchivo) {
    auto g = preparado(muestra());
    // A missing file is reported and skipped, not thrown. The output is compared whole, so no
    // other message may appear, and no empty file may be left behind.
    g.paginacion(tmp_.ruta() / "falta.pdf");
    EXPECT_EQ(salida_.str(), "No existe archivo\n");
    EXPECT_FALSE(fs::exists(tmp_.ruta() / "falta.pdf"));
}

TEST_F(Informe, PortadaSuelta) {
    auto g = preparado(muestra());
    fs::path ruta = tmp_.ruta() / "portada.pdf";
    // The loose cover takes its picture as an argument and must come out as a document of exactly
    // one page.
    g.crear_portada(ruta, imagenes_ / "seps.png");
    auto texto = hp::textoPorPagina(ruta);
    ASSERT_EQ(texto.size(), 1u);
    EXPECT_NE(texto[0].find("Ahorro ANUAL 2025"), std::string::npos);
}

// Charts: unpremultiplied RGBA, and a JPEG picture fitted into 300 x 300 points.
TEST_F(Informe, Graficas) {
    auto g = preparado(muestra());
    // Returns an opaque surface in one colour that frees itself. The three components differ, so a
    // swapped channel would be noticed.
    auto superficie = [](int w, int h) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgba(cr, 10 / 255.0, 20 / 255.0, 30 / 255.0, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        return std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>(
            s, cairo_surface_destroy);
    };
    // Width and height differ so that an exchange of the two cannot pass.
    auto s = superficie(4, 2);
    auto p = g.fig2data(s.get());
    EXPECT_EQ(p.ancho, 4);
    EXPECT_EQ(p.alto, 2);
    // Cairo keeps each pixel as a 32-bit word in the machine's byte order, which on little-endian
    // machines puts blue first. The result has to be red, green, blue, alpha on any machine.
    EXPECT_EQ(std::vector<int>(p.bytes.begin(), p.bytes.begin() + 4),
              (std::vector<int>{10, 20, 30, 255}));
    auto img = g.fig2img(s.get());
    EXPECT_TRUE(gdk_pixbuf_get_has_alpha(img.get()));
    EXPECT_EQ(gdk_pixbuf_read_pixels(img.get())[1], 20);
    // The content decides, not the name: text under a .jpg name must be refused.
    EXPECT_THROW(Imagen::desdeMemoria("no es una imagen", "grafica.jpg"), ErrorImagen);
    // The longer side becomes 300 and the other keeps the proportion: 800 x 600 is scaled by 0.375
    // to 300 x 225. Small charts are enlarged too, as 200 x 100 by 1.5 to 300 x 150.
    const std::pair<std::pair<int, int>, std::pair<double, double>> casos[] = {
        {{800, 600}, {300, 225}}, {{400, 800}, {150, 300}}, {{200, 100}, {300, 150}}};
    for (const auto& [tam, esperado] : casos) {
        auto sup = superficie(tam.first, tam.second);
        auto im = g.getGraficaPdf(sup.get());
        EXPECT_NEAR(im->width, esperado.first, 1e-9);
        EXPECT_NEAR(im->height, esperado.second, 1e-9);
    }
}
