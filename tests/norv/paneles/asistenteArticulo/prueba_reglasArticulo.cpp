// The product step's rules without windows: the thickness table's order and
// texts, typed thicknesses, the thickness of a measure being edited, the
// check before Next and the web addresses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "norv/paneles/hojaAsistenteArticuloReglas.h"
#include "plataforma/norvModels/conjuntosGuardados/conjuntosGuardados.h"

using namespace norv::paneles;

namespace {

// Fields are filled by position, so the order must follow DatosCaracteristica's declaration. The
// last one, the editable mark, is false here; a test that needs it sets it on the record or writes
// its own.
DatosCaracteristica panel(long id, double espesor, std::string codigo = "C") {
    return {id, espesor, std::move(codigo), 0.6, 1.2, "Panel rígido", false};
}
// The description carries "(En rollo)", and that text is what makes the record a roll for the
// rules; the code plays no part.
DatosCaracteristica rollo(long id, double espesor) {
    return {id, espesor, "R", 1.2, 10, "Manta (En rollo)", false};
}

// ordenFilas gives positions in the list, not records. Turning them back into ids lets the
// expected orders be read without counting positions.
std::vector<long> ids(const std::vector<DatosCaracteristica>& l) {
    std::vector<long> r;
    for (std::size_t i : ordenFilas(l)) r.push_back(l[i].id);
    return r;
}

}  // namespace

// Kind comes before thickness: a roll of 50 still follows a panel of 60. Among rolls of equal
// thickness the later one in the list goes first, so ids 4 and 6, both of 50, come out as 6, 4.
TEST(OrdenFilas, PanelsAscendThenRollsAscendWithEqualRollsReversed) {
    EXPECT_EQ(ids({panel(1, 80), panel(2, 40), panel(3, 60)}), (std::vector<long>{2, 3, 1}));
    // Panels 40, 60; rolls 100, 50 (first), 80, 50 (second).
    EXPECT_EQ(
        ids({panel(1, 40), panel(2, 60), rollo(3, 100), rollo(4, 50), rollo(5, 80), rollo(6, 50)}),
        (std::vector<long>{1, 2, 6, 4, 5, 3}));
    // Equal panels keep their list order, each its own row.
    EXPECT_EQ(ids({panel(1, 40), panel(2, 40), rollo(3, 40)}), (std::vector<long>{1, 2, 3}));
    EXPECT_TRUE(ordenFilas({}).empty());
}

TEST(OrdenFilas, OnlyTheExactRollWordsMakeARoll) {
    // The words count wherever they stand in the text, but with their brackets and the capital E;
    // the two refusals below lack one or the other.
    EXPECT_TRUE(esRollo("Lana mineral (En rollo) de 1,2 m"));
    EXPECT_FALSE(esRollo("Lana mineral (en rollo)"));
    EXPECT_FALSE(esRollo("En rollo"));
}

TEST(TextosCelda, PanelAndRollCells) {
    struct Caso {
        DatosCaracteristica c;
        // In column order: thickness, code, kind, and the two sizes.
        std::array<std::string, 5> textos;
    };
    // A thickness is cut, not rounded: 47.9 shows "47". A thickness of 0 is a blank cell on the
    // editable record and "0" on the fixed one. Zero sizes read "N/A" on the editable panel and
    // "0.0" on the fixed roll, whose long description shortens to "Rollo".
    const std::vector<Caso> casos{
        {{1, 47.9, "P47", 0.6, 2, "Panel", false}, {"47", "P47", "Panel", "0.6", "2.0"}},
        {{2, 0.0, "E", 0, 0, "Panel", true}, {"", "E", "Panel", "N/A", "N/A"}},
        {{3, 0, "R0", 0, 0, "Manta (En rollo)", false}, {"0", "R0", "Rollo", "0.0", "0.0"}},
        {{4, 100, "R100", 1.2, 12.5, "(En rollo)", false}, {"100", "R100", "Rollo", "1.2", "12.5"}},
    };
    for (const auto& c : casos) EXPECT_EQ(textosCelda(c.c), c.textos) << c.c.codigo;
}

TEST(TextosCelda, EditableAnywhereMakesTheColumnEditable) {
    auto r = rollo(1, 50);
    // The editable record is a roll and comes last, so looking at the first row or at the panels
    // alone would not find it.
    r.editable = true;
    EXPECT_TRUE(hayEditable({panel(2, 40), r}));
    EXPECT_FALSE(hayEditable({panel(2, 40), rollo(1, 50)}));
}

// The name becomes the suffix of the test's name, so it must be unique and hold just letters and
// digits. An empty thickness means that the text must be refused.
struct CasoTecleado {
    const char* nombre;
    std::string texto;
    std::optional<double> espesor;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoTecleado. Without it a failure would print the struct's bytes.
void PrintTo(const CasoTecleado& c, std::ostream* os) {
    *os << c.nombre;
}

class EspesorTecleado : public ::testing::TestWithParam<CasoTecleado> {};

TEST_P(EspesorTecleado, ReadsCommaOrPointAndOnlyPositiveNumbersUpToTheSizesBound) {
    const auto& c = GetParam();
    const auto v = leerEspesorTecleado(c.texto);
    // Both have a value or neither has. It must be an ASSERT, since the comparison below
    // dereferences the expected value too.
    ASSERT_EQ(v.has_value(), c.espesor.has_value()) << c.texto;
    if (v) {
        EXPECT_DOUBLE_EQ(*v, *c.espesor);
    }
}

// Both bounds belong to the range: 1000 and 0,001 are taken, 1000,5 and 0,0004 are not. "inf" and
// "0x10" are forms the C library's strtod would read, so the rule has to turn them away itself,
// and "1e999" overflows a double. A thousands point, as in "1.200,5", is refused, not dropped.
INSTANTIATE_TEST_SUITE_P(Tabla, EspesorTecleado,
                         ::testing::Values(CasoTecleado{"entero", "25", 25.0},
                                           CasoTecleado{"coma", "12,5", 12.5},
                                           CasoTecleado{"blancos", " 12.5 ", 12.5},
                                           CasoTecleado{"exponente", "1.5e1", 15.0},
                                           CasoTecleado{"elTope", "1000", 1000.0},
                                           CasoTecleado{"sobreElTope", "1000,5", std::nullopt},
                                           CasoTecleado{"cincuentaMetros", "50000", std::nullopt},
                                           CasoTecleado{"vacio", "", std::nullopt},
                                           CasoTecleado{"soloBlancos", "  ", std::nullopt},
                                           CasoTecleado{"cero", "0", std::nullopt},
                                           CasoTecleado{"bajoLaMilesima", "0,0004", std::nullopt},
                                           CasoTecleado{"laMilesima", "0,001", 0.001},
                                           CasoTecleado{"negativo", "-5", std::nullopt},
                                           CasoTecleado{"letras", "12 mm", std::nullopt},
                                           CasoTecleado{"dosComas", "1,2,5", std::nullopt},
                                           CasoTecleado{"comaYPunto", "1.200,5", std::nullopt},
                                           CasoTecleado{"infinito", "inf", std::nullopt},
                                           CasoTecleado{"desborde", "1e999", std::nullopt},
                                           CasoTecleado{"hexadecimal", "0x10", std::nullopt}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(CaracteristicaDeMedida, ByThicknessOrTheMeasuresOwnSize) {
    const std::vector<DatosCaracteristica> l{panel(1, 30), panel(2, 50), panel(3, 80)};
    // The measure's thickness is in metres and the sizes' in millimetres: 0.05 m is 50 mm, which
    // is id 2.
    EXPECT_EQ(caracteristicaDeMedida(0.05, std::nullopt, l), 2);
    // 0.0637 m is not exactly 63.7 mm in binary: the tolerance finds it.
    const std::vector<DatosCaracteristica> fina{panel(7, 63.7)};
    // Guards the premise of the case: were the product exactly 63.7, the next line would pass
    // without a tolerance.
    ASSERT_NE(0.0637 * 1000, 63.7);
    EXPECT_EQ(caracteristicaDeMedida(0.0637, std::nullopt, fina), 7);
    // 70 mm lies between the sizes 50 and 80 and matches neither: the nearest size is not taken.
    EXPECT_EQ(caracteristicaDeMedida(0.07, std::nullopt, l), std::nullopt);
    // Two of equal thickness: the measure's own one, else the last.
    const std::vector<DatosCaracteristica> dobles{panel(4, 50), rollo(5, 50)};
    EXPECT_EQ(caracteristicaDeMedida(0.05, 4, dobles), 4);
    EXPECT_EQ(caracteristicaDeMedida(0.05, std::nullopt, dobles), 5);
    // An own size the product no longer lists goes by thickness.
    EXPECT_EQ(caracteristicaDeMedida(0.05, 99, dobles), 5);
    EXPECT_EQ(caracteristicaDeMedida(0.05, std::nullopt, {}), std::nullopt);
}

TEST(TextoComprobacion, NoChoiceOrAnUntypedThickness) {
    // The second panel is not marked as editable. Its thickness of 0.0 is enough for the check to
    // ask for one.
    const std::vector<DatosCaracteristica> l{panel(1, 30), panel(2, 0.0)};
    EXPECT_EQ(textoComprobacion(std::nullopt, l), kSeleccioneEspesor);
    EXPECT_EQ(textoComprobacion(2, l), kEditeEspesor);
    EXPECT_EQ(textoComprobacion(1, l), "");
}

TEST(DestinoWeb, OnlyWebAddressesReachTheBrowser) {
    struct Caso {
        std::optional<std::string> url;
        DestinoWeb::Tipo tipo;
        std::string direccion;
    };
    // An address is trimmed before it is judged, so blanks alone count as no address. The scheme
    // is compared without regard to case, yet the address keeps its own letters. A scheme with
    // nothing after it is rejected, and so is a bare host name, which is not completed with a
    // scheme. The address is empty unless the result is Abrir.
    const std::vector<Caso> casos{
        {std::nullopt, DestinoWeb::SinUrl, ""},
        {"", DestinoWeb::SinUrl, ""},
        {"   ", DestinoWeb::SinUrl, ""},
        {" https://norv.example/aislante ", DestinoWeb::Abrir, "https://norv.example/aislante"},
        {"HTTP://norv.example", DestinoWeb::Abrir, "HTTP://norv.example"},
        {"file:///etc/passwd", DestinoWeb::Rechazar, ""},
        {"javascript:alert(1)", DestinoWeb::Rechazar, ""},
        {"https://", DestinoWeb::Rechazar, ""},
        {"norv.example", DestinoWeb::Rechazar, ""},
    };
    for (const auto& c : casos) {
        const auto d = destinoWeb(c.url);
        EXPECT_EQ(d.tipo, c.tipo) << c.url.value_or("(ninguna)");
        EXPECT_EQ(d.direccion, c.direccion);
    }
}

// A catalogue size's code names its thickness; an editable size's code is shared by every
// thickness typed on it, so the thickness follows.
TEST(NombreMedida, ElCodigoYElEspesorDeUnaTallaEditable) {
    // The thickness is written with a decimal comma, at most three decimals and no trailing zeros:
    // 120.0004 gives "120" and 0.125 gives "0,125". There is no thousands point in 1000. The code
    // must still be found in the name when the bracketed thickness follows it.
    const struct {
        double espesor;
        bool editable;
        const char* nombre;
    } tabla[] = {
        {50, false, "Trasdosado con lana - CODIGO LM-50"},
        {70, true, "Trasdosado con lana - CODIGO LM-50 (70 mm)"},
        {63.7, true, "Trasdosado con lana - CODIGO LM-50 (63,7 mm)"},
        {120.0004, true, "Trasdosado con lana - CODIGO LM-50 (120 mm)"},
        {0.125, true, "Trasdosado con lana - CODIGO LM-50 (0,125 mm)"},
        {1000, true, "Trasdosado con lana - CODIGO LM-50 (1000 mm)"},
    };
    for (const auto& t : tabla) {
        DatosCaracteristica d;
        d.codigo = "LM-50";
        d.espesor = t.espesor;
        d.editable = t.editable;
        EXPECT_EQ(nombreMedida("Trasdosado con lana", d), t.nombre);
        // What the stored sets' reading finds the code by.
        EXPECT_TRUE(norvModels::nombreLlevaCodigo(t.nombre, "LM-50")) << t.nombre;
    }
}
