/*
 * Checks the July irradiation table and the solar transmittance of glazing behind a lowered blind.
 * The table is examined first for its keys and then through the lookup function, which must reject
 * unknown zones and orientations. The blind results are compared with the formula worked by hand
 * and with each other by colour. Bad input has to surface as ErrorEntrada in both parts.
 */
#include <gtest/gtest.h>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/qv4z/radiacionSolarCTE2020/radiacionSolarCTE2020.h"

namespace rs = qv4z::radiacionSolarCTE2020;
using libreriaQV4Z::ErrorEntrada;

namespace {

TEST(RadiacionJulio, TablaPorZonaYOrientacion) {
    const auto& t = rs::diccionarioIrradiacionJulio();
    // Every HE1 zone text, with the eleven orientation keys.
    for (const char* z :
         {"alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3", "A4", "B1", "B2",
          "B3",     "B4",     "C1",     "C2",     "C3", "C4", "D1", "D2", "D3", "E1"}) {
        // Stops the test on a missing zone, because t.at(z) below would otherwise throw.
        ASSERT_TRUE(t.count(z)) << z;
        for (const char* o :
             {"Norte", "Sur", "Este", "Oeste", "SO", "SE", "NO", "NE", "Techo", "Suelo", ""})
            EXPECT_TRUE(t.at(z).count(o)) << z << " " << o;
    }
    // Official values: peninsular D3 south 89.15, horizontal 220.32; Canary A3 south 55.46.
    EXPECT_DOUBLE_EQ(rs::irradiacionJulio("D3", "Sur"), 89.15);
    EXPECT_DOUBLE_EQ(rs::irradiacionJulio("D3", "Techo"), 220.32);
    // The Canary zone is asked for with a "c" suffix, a key outside the list walked above.
    EXPECT_DOUBLE_EQ(rs::irradiacionJulio("A3c", "Sur"), 55.46);
    EXPECT_DOUBLE_EQ(rs::irradiacionJulio("alpha1", "Suelo"), 0.0);
    EXPECT_THROW(rs::irradiacionJulio("F1", "Sur"), ErrorEntrada);
    EXPECT_THROW(rs::irradiacionJulio("D3", "Arriba"), ErrorEntrada);
}

TEST(Persianas, TransmitanciaConPersianaBajada) {
    // U 2.8: G = 1/(1/2.8 + 0.2 + 0.1) = 1.52174; white blind α 0.3 → 0.3·G/10 = 0.045652
    double G = 1.0 / (1.0 / 2.8 + 0.3);
    EXPECT_NEAR(rs::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(2.8), 0.3 * G / 10,
                1e-12);
    // Black absorbs 0.9 against the 0.3 of the default blind, so with the same G the result is
    // 0.9·1.52174/10 = 0.136957.
    EXPECT_NEAR(rs::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(2.8, "negro"),
                0.9 * G / 10, 1e-12);
    // Darker blinds let more heat in; all well below bare glazing.
    double anterior = 0;
    // The order of the colours matters: each result must exceed the previous one, and starting
    // from 0 makes the first prove itself positive. For U 5.7, G is 2.1033 and black gives about
    // 0.189, under the 0.3 limit.
    for (const char* c : {"blanco", "pastel", "oscuro", "negro"}) {
        double g = rs::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(5.7, c);
        EXPECT_GT(g, anterior) << c;
        EXPECT_LT(g, 0.3) << c;
        anterior = g;
    }
    // U is a divisor in the formula, so zero has to be refused before it is used.
    EXPECT_THROW(rs::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(0.0),
                 ErrorEntrada);
    EXPECT_THROW(rs::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(2.8, "rojo"),
                 ErrorEntrada);
}

}  // namespace
