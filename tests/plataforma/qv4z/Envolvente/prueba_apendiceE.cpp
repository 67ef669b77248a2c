#include <gtest/gtest.h>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"

namespace ae = qv4z::Envolvente::apendiceE;
using libreriaQV4Z::ErrorEntrada;

namespace {

TEST(ApendiceE, ResistenciasSuperficiales) {
    // Property: Vertical adds 0.13 + 0.04 = 0.17 (EN ISO 6946).
    for (double U : {0.2, 0.5, 1.0, 2.5, 10.0})
        EXPECT_DOUBLE_EQ(ae::cerramientosExteriores(U, "Vertical"), 1.0 / (1.0 / U + 0.17)) << U;
    // U 1.0: upward 1/1.14, downward 1/1.21; ventilated facade 1/1.26.
    EXPECT_DOUBLE_EQ(ae::cerramientosExteriores(1.0, "HorizontalFlujoAscendente"), 1.0 / 1.14);
    EXPECT_DOUBLE_EQ(ae::cerramientosExteriores(1.0, "HorizontalFlujoDescendente"), 1.0 / 1.21);
    EXPECT_DOUBLE_EQ(ae::fachadaVentilada(1.0), 1.0 / 1.26);
    // Partitions: both faces interior (0.26 / 0.20 / 0.34).
    EXPECT_DOUBLE_EQ(ae::particionesInterioresResistencias(1.0, "Vertical"), 1.0 / 1.26);
    EXPECT_DOUBLE_EQ(ae::particionesInterioresResistencias(1.0, "HorizontalSuperior"), 1.0 / 1.20);
    EXPECT_DOUBLE_EQ(ae::particionesInterioresResistencias(1.0, "HorizontalInferior"), 1.0 / 1.34);
    // Buried roof: 1/(1/U + 0.14 + z/2) — U 1, 0.5 m of soil: 1/1.39.
    EXPECT_DOUBLE_EQ(ae::cubiertaTerreno(1.0, 0.5), 1.0 / 1.39);
    EXPECT_THROW(ae::cerramientosExteriores(0.0, "Vertical"), ErrorEntrada);
    EXPECT_THROW(ae::cerramientosExteriores(1.0, "Oblicua"), ErrorEntrada);
    EXPECT_THROW(ae::particionesInterioresResistencias(1.0, "Techo"), ErrorEntrada);
    EXPECT_THROW(ae::cubiertaTerreno(1.0, -0.1), ErrorEntrada);
}

TEST(ApendiceE, TablasDelTerreno) {
    struct Caso {
        const char* que;
        double obtenido, esperado;
    } casos[] = {
        // Buried wall Table 5: Rm 0, z 0.5 → 3.05; Rm 1.0, z 3 → 0.47;
        // Rm 0.55, z 1.5: mean of (0.99, 0.77, 0.90, 0.71) = 0.8425.
        {"muro Rm0 z0.5", ae::murosEnContactoConElTerreno(0.0, 0.5), 3.05},
        {"muro Rm1 z3", ae::murosEnContactoConElTerreno(1.0, 3.0), 0.47},
        {"muro interpolado", ae::murosEnContactoConElTerreno(0.55, 1.5),
         (0.99 + 0.77 + 0.90 + 0.71) / 4},
        {"muro z>6", ae::murosEnContactoConElTerreno(0.0, 10.0), 0.71},
        // Beyond Rm 2.0 in series: 1/(1/0.42 + 1.0).
        {"muro Rm3", ae::murosEnContactoConElTerreno(3.0, 0.5), 1.0 / (1.0 / 0.42 + 1.0)},
        // Slab case 1 Table 3: bare B' 5 → 0.85; D 0.5 Ra 1.0 B' 5 → 0.64;
        // D 1.5 (whole slab) B' 1 is empty in the table: taken from D 1.0 → 1.39.
        {"solera sin aislar", ae::sueloTerrenoCaso1(0.0, 0.0, 5.0), 0.85},
        {"solera D0.5", ae::sueloTerrenoCaso1(0.5, 1.0, 5.0), 0.64},
        {"solera D1.5 B1", ae::sueloTerrenoCaso1(1.5, 0.5, 1.0), 1.39},
        {"solera B'>20", ae::sueloTerrenoCaso1(0.0, 0.0, 40.0), 0.30},
        // Slab case 2 Table 4: z 1.5, Rf 0.5, B' 2 → 0.70.
        {"solera enterrada", ae::sueloTerrenoCaso2(1.5, 0.5, 2.0), 0.70},
        // Crawl space Table 9: B' 10, Rf 1.0 → 0.62; B' 11, Rf 1.0 → (0.62 + 0.59)/2.
        {"camara", ae::camaraSanitaria(10.0, 1.0), 0.62},
        {"camara interpolada", ae::camaraSanitaria(11.0, 1.0), (0.62 + 0.59) / 2},
    };
    for (const auto& c : casos) EXPECT_NEAR(c.obtenido, c.esperado, 1e-9) << c.que;
    EXPECT_THROW(ae::murosEnContactoConElTerreno(-0.1, 1.0), ErrorEntrada);
    EXPECT_THROW(ae::sueloTerrenoCaso1(0.5, 1.0, 0.0), ErrorEntrada);
    EXPECT_THROW(ae::sueloTerrenoCaso2(0.0, 1.0, 5.0), ErrorEntrada);
    EXPECT_THROW(ae::camaraSanitaria(5.0, -1.0), ErrorEntrada);
}

TEST(ApendiceE, LaSoleraProfundaEmpiezaPasadoMedioMetro) {
    // Table 4 starts at 0.5 m: a slab 0.3 m down is a Table 3 slab (bare B' 5:
    // 0.85), not the 0.5-1 m band of Table 4 (0.64); the deep-slab call names z.
    EXPECT_NEAR(ae::sueloTerrenoCaso1(0.0, 0.0, 5.0), 0.85, 1e-9);
    for (double z : {0.3, 0.5}) {
        try {
            ae::sueloTerrenoCaso2(z, 0.0, 5.0);
            ADD_FAILURE() << "z = " << z << " aceptado";
        } catch (const ErrorEntrada& e) {
            EXPECT_NE(std::string(e.what()).find("z = "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("sueloTerrenoCaso1"), std::string::npos);
        }
    }
    EXPECT_NO_THROW(ae::sueloTerrenoCaso2(0.51, 0.0, 5.0));
}

TEST(ApendiceE, CamaraSanitariaDecreceEstrictamenteConR) {
    // The crawl-space search walks R up in steps of 0.01, beyond the table too.
    for (double B : {1.0, 4.5, 20.0, 36.0, 50.0}) {
        double anterior = ae::camaraSanitaria(B, 0.0);
        for (int k = 1; k <= 600; ++k) {
            double u = ae::camaraSanitaria(B, k * 0.01);
            ASSERT_LT(u, anterior) << "B " << B << " R " << k * 0.01;
            anterior = u;
        }
    }
}

TEST(ApendiceE, CoeficienteBDeEspaciosNoHabitables) {
    struct Caso {
        double api, ae;
        const char* caso;
        int vent;
        double b;
    } casos[] = {
        // Table 7: ratio 0.2 (< 0.25), bare both sides, slightly ventilated → 0.94
        {20, 100, "Ninguno", 0, 0.94},
        // Row edges as the labels read: "<0,25" leaves 0.25 out, so 25 m² against
        // 100 m² is the "0,25 ≤0,50" row (0.85, not 0.94); that row keeps 0.50.
        {24.99, 100, "Ninguno", 0, 0.94},
        {25, 100, "Ninguno", 0, 0.85},
        {50, 100, "AisladoParticion", 1, 0.99},
        {50.01, 100, "AisladoParticion", 1, 0.98},
        // "2,50 ≤3,00" keeps 3; the last row is "> 3,00".
        {300, 100, "Ninguno", 0, 0.43},
        {301, 100, "Ninguno", 0, 0.39},
        {60, 100, "AisladoCerramiento", 0, 0.67},
        // both insulated read as both bare
        {60, 100, "Ambos", 0, 0.77},
    };
    for (auto c : casos)
        EXPECT_DOUBLE_EQ(ae::particionesInterioresCaso1(c.api, c.ae, c.caso, c.vent), c.b)
            << c.caso;
    for (double r : {0.0, 0.1, 0.7, 1.1, 1.5, 2.2, 2.7, 3.5, 50.0})
        for (const char* caso : {"Ninguno", "AisladoParticion", "AisladoCerramiento", "Ambos"})
            for (int v : {0, 1}) {
                double b = ae::particionesInterioresCaso1(r * 100, 100, caso, v);
                EXPECT_TRUE(b > 0 && b <= 1) << r << caso << v;
            }
    EXPECT_THROW(ae::particionesInterioresCaso1(10, 0, "Ninguno", 0), ErrorEntrada);
    EXPECT_THROW(ae::particionesInterioresCaso1(10, 100, "Nada", 0), ErrorEntrada);
    EXPECT_THROW(ae::particionesInterioresCaso1(10, 100, "Ninguno", 2), ErrorEntrada);

    // Case 2, EN ISO 13789: Api 50, Up 2, Ae 200, slightly ventilated, V 300:
    // H_ue = 0.7·200 + 0.34·0.5·300 = 191, H_iu = 100 → b = 191/291.
    EXPECT_DOUBLE_EQ(ae::particionesInterioresCaso2(50, 2, 200, 0, 300), 191.0 / 291.0);
    double anterior = 0;
    for (double up = 0.1; up < 5; up += 0.01) {
        double b = ae::particionesInterioresCaso2(50, up, 200, 1, 300);
        ASSERT_TRUE(b > 0 && b <= 1);
        ASSERT_GT(b * up, anterior);  // the garage search relies on it
        anterior = b * up;
    }
    EXPECT_THROW(ae::particionesInterioresCaso2(50, 2, 0, 0, 0), ErrorEntrada);

    // The enclosure's own U and tightness level (Table 8: 0, 0.5, 1, 5, 10 h⁻¹):
    // Ue 0.4, level 3: H_ue = 0.4·200 + 0.34·1·300 = 182 → b = 182/282.
    EXPECT_DOUBLE_EQ(ae::particionesInterioresCaso2(50, 2, 200, 300, {0.4, 3}), 182.0 / 282.0);
    // Level 2 with U_e 0.7 is the slightly ventilated default.
    EXPECT_DOUBLE_EQ(ae::particionesInterioresCaso2(50, 2, 200, 300, {0.7, 2}),
                     ae::particionesInterioresCaso2(50, 2, 200, 0, 300));
    const double n[] = {0, 0.5, 1, 5, 10};
    for (int nivel = 1; nivel <= 5; ++nivel)
        EXPECT_DOUBLE_EQ(ae::renovacionesNoHabitable(nivel), n[nivel - 1]);
    EXPECT_THROW(ae::renovacionesNoHabitable(6), ErrorEntrada);
    EXPECT_THROW(ae::particionesInterioresCaso2(50, 2, 200, 300, {0.0, 2}), ErrorEntrada);
}

}  // namespace
