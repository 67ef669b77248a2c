/*
 * Checks how daylight through the windows lowers the lighting consumption of a zone. The first
 * function turns the windows of one zone into a mean daylight factor in per cent; the second takes
 * such a factor, with a usage profile and an illuminance, and gives the fraction of consumption
 * that remains, 1 when nothing is saved.
 */
#include <gtest/gtest.h>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/qv4z/Calculos/funcionIluminacionNatural/funcionIluminacionNatural.h"

namespace il = qv4z::Calculos::funcionIluminacionNatural;
using libreriaQV4Z::ErrorEntrada;
using qv4z::Valor;

namespace {

// Area and frame percentage are given as 8-bit text and the other figures as numbers, so the
// reader has to cope with both.
Valor hueco(const std::string& superficie, double g, const char* zona,
            const char* orientacion = "Sur") {
    return Valor::mapa({{Valor("superficie"), Valor::bytes(superficie)},
                        {Valor("Gvidrio"), g},
                        {Valor("porcMarco"), Valor::bytes("20.0")},
                        {Valor("correctorFSCTE"), 1.0},
                        {Valor("orientacion"), Valor(orientacion)},
                        {Valor("subgrupo"), Valor(zona)}});
}

// std::to_string writes six decimals, so 10 arrives as "10.000000".
Valor hueco(double area, double g, const char* zona) {
    return hueco(std::to_string(area), g, zona);
}

TEST(IluminacionNatural, FactorDeLuzDiurnaMedio) {
    // 10 m² window, g 0.75 (τ_v 0.825), 20 % frame, 100 m²:
    // D = 0.825·8·80 / (4.5·100·0.75) = 1.5644 %
    Valor huecos = Valor::lista({hueco(10, 0.75, "Oficinas"), hueco(50, 0.75, "Otra")});
    // The 50 m² window belongs to another zone and must not count. In the formula 8 is the glazed
    // area, 10 m² less 20 %.
    EXPECT_NEAR(il::calculoRadiacionSolarHuecosParaIluminacion(huecos, 100, "Oficinas"),
                0.825 * 8 * 80 / (4.5 * 100 * 0.75), 1e-12);
    EXPECT_DOUBLE_EQ(
        il::calculoRadiacionSolarHuecosParaIluminacion(Valor::lista({}), 100, "Oficinas"), 0.0);
    // The floor area is a divisor, so 0 is refused.
    EXPECT_THROW(il::calculoRadiacionSolarHuecosParaIluminacion(huecos, 0, "Oficinas"),
                 ErrorEntrada);
}

TEST(IluminacionNatural, SuperficieComoTextoDelHost) {
    auto conSuperficie = [](const char* superficie) {
        return Valor::lista({hueco(superficie, 0.75, "Oficinas")});
    };
    // The same window as above: "10,0" with a decimal comma must read as 10.
    const double esperado = 0.825 * 8 * 80 / (4.5 * 100 * 0.75);
    EXPECT_NEAR(
        il::calculoRadiacionSolarHuecosParaIluminacion(conSuperficie("10,0"), 100, "Oficinas"),
        esperado, 1e-12);
    // A number with a tail used to be read as its leading part.
    EXPECT_THROW(
        il::calculoRadiacionSolarHuecosParaIluminacion(conSuperficie("10abc"), 100, "Oficinas"),
        ErrorEntrada);
}

TEST(IluminacionNatural, FraccionDelConsumo) {
    // No daylight: nothing saved.
    EXPECT_DOUBLE_EQ(il::fraccionamientoConsumo("Intensidad Media - 8h", 500, 0.0), 1.0);
    // D 3 % at 500 lx: F_DS 0.6, 8 h profile: 1 − 0.6·0.75·0.95 = 0.5725
    EXPECT_NEAR(il::fraccionamientoConsumo("Intensidad Media - 8h", 500, 3.0),
                1 - 0.6 * 0.75 * 0.95, 1e-12);
    // More daylight never costs energy; the factor stays in (0, 1].
    double anterior = 1.0;
    // Starting from 1.0, each factor may not exceed the one before, which also keeps them all at
    // or below 1.
    for (double d : {0.5, 1.0, 2.0, 4.0, 8.0, 20.0}) {
        double f = il::fraccionamientoConsumo("Intensidad Alta - 24h", 300, d);
        EXPECT_LE(f, anterior);
        EXPECT_GT(f, 0.0);
        anterior = f;
    }
    EXPECT_THROW(il::fraccionamientoConsumo("Unifamiliar", 0, 2.0), ErrorEntrada);
    EXPECT_THROW(il::fraccionamientoConsumo("Unifamiliar", 300, -1.0), ErrorEntrada);
}

}  // namespace
