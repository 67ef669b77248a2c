/*
 * Checks the internal loads of a building by usage profile and the table of lamp types. Expected
 * loads are products of a level and an hours factor that can be followed by hand. The lamp table
 * is compared with the list of equipment types, so a type added to one and not to the other fails
 * here.
 */
#include "plataforma/qv4z/Calculos/funcionesCalculo/funcionesCalculo.h"
#include "plataforma/qv4z/Calculos/listadosWeb/listadosWeb.h"

#include <gtest/gtest.h>

namespace fc = qv4z::Calculos::funcionesCalculo;

TEST(CalculoCargasEdificio, PerfilesTerciarios) {
    struct Caso {
        const char* perfil;
        double esperado;  // no lighting
    };
    // The level fixes the base load (2, 6 or 10) and the hours fix the factor (0.29, 0.4, 0.52 or
    // 0.76): medium for 8 h gives 6·0.29 = 1.74. Lighting is divided by the area and added before
    // the factor: 1000/100 = 10, so (6 + 10)·0.4 = 6.4.
    const Caso casos[] = {{"Intensidad Baja - 8h", 2.0 * 0.29},
                          {"Intensidad Media - 12h", 6.0 * 0.4},
                          {"Intensidad Alta - 16h", 10.0 * 0.52},
                          {"Intensidad Alta - 24h", 10.0 * 0.76},
                          {"Intensidad Media - 8h", 6.0 * 0.29}};
    for (const auto& c : casos)
        EXPECT_NEAR(
            fc::calculoCargasEdificio({.tipoUso = c.perfil, .potenciaIluminacion = 0, .area = 100}),
            c.esperado, 1e-12)
            << c.perfil;
    // Lighting adds its density over the hours in use.
    EXPECT_NEAR(
        fc::calculoCargasEdificio(
            {.tipoUso = "Intensidad Media - 12h", .potenciaIluminacion = 1000, .area = 100}),
        (6.0 + 10.0) * 0.4, 1e-12);
}

TEST(CalculoCargasEdificio, EntradasInvalidasDanErrorClaro) {
    EXPECT_THROW(fc::calculoCargasEdificio(
                     {.tipoUso = "Intensidad Media - 12h", .potenciaIluminacion = 0, .area = 0}),
                 fc::ErrorCalculo);
    EXPECT_THROW(fc::calculoCargasEdificio({.tipoUso = "", .potenciaIluminacion = 0, .area = 50}),
                 fc::ErrorCalculo);
    // The hours are there but the level is missing.
    EXPECT_THROW(fc::calculoCargasEdificio(
                     {.tipoUso = "Intensidad - 12h", .potenciaIluminacion = 0, .area = 50}),
                 fc::ErrorCalculo);
    // A dwelling profile has neither level nor hours in its name and is still valid.
    EXPECT_GT(fc::calculoCargasEdificio(
                  {.tipoUso = "Bloque de Viviendas", .potenciaIluminacion = 0, .area = 50}),
              0.0);
}

TEST(DiccLuminarias, UnaEntradaPorTipoDeLamparaConEficaciaRazonable) {
    const auto& d = fc::diccLuminarias();
    const auto tipos =
        qv4z::Calculos::listadosWeb::textos(qv4z::Calculos::listadosWeb::listaTipoEquipo());
    // Equal sizes, together with finding each type below, rule out spare entries.
    EXPECT_EQ(d.size(), tipos.size());
    for (const auto& t : tipos) {
        auto it = d.find(t);
        ASSERT_NE(it, d.end()) << t;
        // The two numbers of an entry count through their product, its efficacy in lm/W.
        const double lmW = it->second.first * it->second.second;
        EXPECT_GT(lmW, 5.0) << t;
        EXPECT_LT(lmW, 200.0) << t;
    }
    EXPECT_GT(d.at("LED").first * d.at("LED").second,
              d.at("Incandescentes halógenas").first * d.at("Incandescentes halógenas").second);
}
