// Letters and class limits of the two scales.
#include <gtest/gtest.h>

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

TEST(escalaResidencial, letraPorTramos) {
    escalaResidencial e;
    struct Caso {
        double io;
        const char* letra;
    };
    const double is = 100.0 * 70.0 / 38.0;
    for (auto [io, letra] : std::initializer_list<Caso>{{0.0, "A"},
                                                        {14.99, "A"},
                                                        {15.0, "B"},
                                                        {49.9, "B"},
                                                        {50.0, "C"},
                                                        {100.0, "D"},
                                                        {174.9, "D"},
                                                        {175.0, "E"},
                                                        {is - 0.01, "E"},
                                                        {is, "F"},
                                                        {1.5 * is - 0.01, "F"},
                                                        {1.5 * is, "G"},
                                                        {1e9, "G"}})
        EXPECT_EQ(e.letra(io, 100.0, "D3"), letra) << io;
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

TEST(escalaTerciario, elAnclajeExistenteEsElDobleDeLaReferencia) {
    escalaTerciario e;
    auto l = e.limites(10.0, "B4");
    EXPECT_DOUBLE_EQ(l[3], 17.5);
    EXPECT_DOUBLE_EQ(l[4], 20.0);
    EXPECT_DOUBLE_EQ(l[5], 30.0);
    EXPECT_EQ(e.letra(19.0, 10.0, "B4"), "E");
}

}  // namespace
