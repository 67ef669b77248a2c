// Letters and class limits of the two scales.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plataforma/qv4z/Escala/escalaCalificacion.h"
#include "plataforma/qv4z/Escala/tablasCalificacion.h"

namespace {

using namespace qv4z::Escala::escalaCalificacion;

TEST(escalaResidencial, limitesDeC1YDeC2SobreLaReferencia) {
    escalaResidencial e;
    // D3: reform limit 70 over new-building limit 38 sets Is = Ir · 70/38.
    auto l = e.limites(100.0, "D3");
    const double is = 100.0 * 70.0 / 38.0;
    EXPECT_DOUBLE_EQ(l[0], 15.0);
    EXPECT_DOUBLE_EQ(l[1], 50.0);
    EXPECT_DOUBLE_EQ(l[2], 100.0);
    EXPECT_DOUBLE_EQ(l[3], 175.0);
    EXPECT_DOUBLE_EQ(l[4], is);
    EXPECT_DOUBLE_EQ(l[5], 1.5 * is);
}

// Letters just below, on and just above every class limit: each limit is the
// upper one of its class and is not included in it.
struct Frontera {
    const char* escala;
    double limite;  // Io at the limit, for Ir = 1 (D3)
    const char* debajo;
    const char* encima;
};

void PrintTo(const Frontera& c, std::ostream* os) {
    *os << c.escala << " " << c.debajo << "/" << c.encima;
}

std::string nombreFrontera(const testing::TestParamInfo<Frontera>& i) {
    return std::string(i.param.escala) + "_" + i.param.debajo + i.param.encima;
}

class fronterasDeClase : public testing::TestWithParam<Frontera> {};

TEST_P(fronterasDeClase, limiteSuperiorNoIncluido) {
    const Frontera& f = GetParam();
    std::unique_ptr<escalaCalificacion> e;
    if (std::string(f.escala) == "residencial")
        e = std::make_unique<escalaResidencial>();
    else
        e = std::make_unique<escalaTerciario>();
    const double ir = 1.0;
    EXPECT_EQ(e->letra(f.limite * (1 - 1e-9), ir, "D3"), f.debajo);
    EXPECT_EQ(e->letra(f.limite, ir, "D3"), f.encima);
    EXPECT_EQ(e->letra(f.limite * (1 + 1e-9), ir, "D3"), f.encima);
}

// D3: Is = Ir · 70/38 (reform over new-building limit of the winter letter D).
const double kIsD3 = 70.0 / 38.0;

INSTANTIATE_TEST_SUITE_P(
    escalas, fronterasDeClase,
    testing::Values(
        // Dwellings: C1 0.15 / 0.50 / 1.00 / 1.75, then C2 1.00 / 1.50.
        Frontera{"residencial", 0.15, "A", "B"}, Frontera{"residencial", 0.50, "B", "C"},
        Frontera{"residencial", 1.00, "C", "D"}, Frontera{"residencial", 1.75, "D", "E"},
        Frontera{"residencial", 1.00 * kIsD3, "E", "F"},
        Frontera{"residencial", 1.50 * kIsD3, "F", "G"},
        // Other uses: C 0.40 / 0.65 / 1.00 / 1.3 / 1.6 / 2.
        Frontera{"terciario", 0.40, "A", "B"}, Frontera{"terciario", 0.65, "B", "C"},
        Frontera{"terciario", 1.00, "C", "D"}, Frontera{"terciario", 1.30, "D", "E"},
        Frontera{"terciario", 1.60, "E", "F"}, Frontera{"terciario", 2.00, "F", "G"}),
    nombreFrontera);

TEST(escalaResidencial, unC1DeExactamente175EsE) {
    // Table I leaves C1 = 1.75 out of every row; the scale is read continuous
    // with D (1.00 <= C1 < 1.75), so 1.75 itself opens E.
    escalaResidencial e;
    EXPECT_EQ(e.letra(175.0, 100.0, "D3"), "E");
    EXPECT_EQ(e.letra(1.75, 1.0, "B4"), "E");
}

TEST(escalaResidencial, referenciaNulaYZonaDesconocida) {
    escalaResidencial e;
    EXPECT_EQ(e.letra(0.0, 0.0, "C1"), "A");
    EXPECT_EQ(e.letra(0.1, 0.0, "C1"), "G");
    EXPECT_THROW(e.letra(1.0, 1.0, "Z9"), qv4z::Escala::ErrorTablasCalificacion);
    // Canary and alpha zones have their winter letter.
    EXPECT_NO_THROW(e.letra(1.0, 1.0, "alpha3"));
    EXPECT_EQ(qv4z::Escala::tablasCalificacion().indiceInvierno("alpha3c"), 0);
    EXPECT_EQ(qv4z::Escala::tablasCalificacion().indiceInvierno("E1"), 5);
}

TEST(escalaTerciario, unIndiceSobreLaReferenciaParaTodasLasClases) {
    // Worked by hand: Ir = 10 kg/m²·year gives limits 0.40·10 = 4, 0.65·10 = 6.5,
    // 10, 13, 16 and 20; Io = 15 is C = 1.5, 1.3 <= C < 1.6: E.
    escalaTerciario e;
    auto l = e.limites(10.0, "B4");
    const std::array<double, 6> esperado{4.0, 6.5, 10.0, 13.0, 16.0, 20.0};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(l[i], esperado[i], 1e-12) << i;
    EXPECT_EQ(e.letra(15.0, 10.0, "B4"), "E");
    EXPECT_EQ(e.letra(3.9, 10.0, "B4"), "A");
    EXPECT_EQ(e.letra(25.0, 10.0, "B4"), "G");
    // The same in every zone: no zone anchor for other uses.
    EXPECT_EQ(e.limites(10.0, "alpha3"), e.limites(10.0, "E1"));
    EXPECT_THROW(e.limites(10.0, "Z9"), qv4z::Escala::ErrorTablasCalificacion);
}

TEST(contribucionSolarMinimaACS, porDemandaYZonaSolar) {
    const auto& t = qv4z::Escala::tablasCalificacion();
    struct Caso {
        double litros;
        const char* zona;
        double porcentaje;
    } casos[] = {{49.0, "V", 0.0},    {50.0, "I", 30.0},     {5000.0, "V", 60.0},
                 {5000.5, "V", 70.0}, {10000.0, "II", 40.0}, {20000.0, "II", 50.0},
                 {100.0, "", 30.0},   {100.0, "III", 40.0}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(t.contribucionSolarMinimaACS(c.litros, c.zona), c.porcentaje)
            << c.litros << " " << c.zona;
}

}  // namespace
