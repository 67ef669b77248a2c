// The results window's rules that need no window: the scale row of a class
// letter, the limit and savings texts, a measure's description and the
// owner of the new-set window opened by the add button.
#include <gtest/gtest.h>

#include "norv/paneles/modeloBalance.h"

namespace {

using namespace norv::paneles;

TEST(ReglasBalance, ALetterGivesTheRowOfItsClassAndAnythingElseTheRowOfG) {
    const std::pair<const char*, int> casos[] = {{"A", 1}, {"B", 2},  {"C", 3}, {"D", 4},
                                                 {"E", 5}, {"F", 6},  {"G", 7}, {"", 7},
                                                 {"a", 7}, {" A", 7}, {"AB", 7}};
    for (const auto& [nota, fila] : casos) EXPECT_EQ(getContadorFila(nota), fila) << nota;
    EXPECT_EQ(getContadorFila(), 7);
}

TEST(ReglasBalance, LimitTextsUseTheirClassLimitAndGTheFGLimitWithGreaterOrEqual) {
    const std::array<double, 6> limites{10, 20, 30, 40, 1234.56, 60};
    const std::pair<int, const char*> casos[] = {
        {1, " < 10,0"}, {5, " < 1.234,6"}, {6, " < 60,0"}, {7, " \u2265 60,0"}};
    for (const auto& [fila, texto] : casos) EXPECT_EQ(textoLimite(limites, fila), texto) << fila;
    EXPECT_THROW(textoLimite(limites, 0), std::out_of_range);
}

TEST(ReglasBalance, SavingsShowADashBelowZeroOrWithoutAValue) {
    const std::pair<std::optional<double>, const char*> casos[] = {{-0.001, " Ahorro: - "},
                                                                   {std::nullopt, " Ahorro: - "},
                                                                   {0.0, " Ahorro: 0,0%"},
                                                                   {37.94, " Ahorro: 37,9%"},
                                                                   {1234.5, " Ahorro: 1.234,5%"}};
    for (const auto& [valor, texto] : casos) EXPECT_EQ(textoAhorro("Ahorro:", valor), texto);
}

TEST(ReglasBalance, TheDescriptionGivesTheThicknessInCentimetresWithTheWindowsComma) {
    const std::pair<double, const char*> casos[] = {{0.04, " Aislamiento de Panel de 4,0 cm"},
                                                    {0.07, " Aislamiento de Panel de 7,0 cm"},
                                                    {0.045, " Aislamiento de Panel de 4,5 cm"}};
    for (const auto& [espesor, texto] : casos)
        EXPECT_EQ(descripcionMedida("Panel", espesor), texto) << espesor;
    // A name is shown as it is, even one that looks like the template's marks.
    EXPECT_EQ(descripcionMedida("Lana {1}", 0.05), " Aislamiento de Lana {1} de 5,0 cm");
    // A typed size's name holds a comma: the line has one decimal mark.
    EXPECT_EQ(descripcionMedida("S-EPS (45,5 mm)", 0.0455),
              " Aislamiento de S-EPS (45,5 mm) de 4,55 cm");
    // A measure that insulates nothing the rating counts says so in its row.
    norv::paneles::MedidaBalance m;
    m.nombre = "SATE";
    m.nuevoEspesor = 0.08;
    m.aislaAlgunCerramiento = false;
    EXPECT_EQ(descripcionMedida(m), " Aislamiento de SATE de 8,0 cm (no aísla ningún cerramiento)");
}

TEST(ReglasBalance, TheNewSetWindowsOwnerFollowsTheClassNamesOfTheChain) {
    struct Caso {
        std::array<std::string, 4> nombres;
        int propietario;
        bool destruirDos;
    };
    const Caso casos[] = {
        // a: the panel of a results window opened by a product window.
        {{"AsistenteBalances", "AsistenteArticulo", "AsistenteLoteReciente", ""}, 2, false},
        // b and c: a new-set window further up.
        {{"Otra", "AsistenteArticulo", "AsistenteLoteReciente", "AsistenteIndiceLotes"}, 3, true},
        {{"Otra", "AsistenteArticulo", "AsistenteClaseRemedio", "AsistenteLoteReciente"}, 4, true},
        // A derived class under another name is not the results window.
        {{"AsistenteBalancesDerivada", "x", "AsistenteLoteReciente", ""}, 3, true},
        // Nothing recognised: owner 2, which is then kept.
        {{"Otra", "x", "y", ""}, 2, false},
    };
    for (const auto& c : casos) {
        const auto r = propietarioNuevaMedida(c.nombres);
        EXPECT_EQ(r.propietario, c.propietario) << c.nombres[0] << "/" << c.nombres[2];
        EXPECT_EQ(r.destruirDos, c.destruirDos) << c.nombres[0] << "/" << c.nombres[2];
    }
}

}  // namespace
