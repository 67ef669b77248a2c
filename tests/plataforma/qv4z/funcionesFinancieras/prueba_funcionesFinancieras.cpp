#include "plataforma/qv4z/funcionesFinancieras/funcionesFinancieras.h"

#include "plataforma/qv4z/AnalisisEconomico/analisisFinanciero.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ff = qv4z::funcionesFinancieras;
namespace af = qv4z::AnalisisEconomico::analisisFinanciero;

TEST(flujosDeCaja, sustitucionesYValorResidual) {
    // Measure A: 1000 € for 10 years; B: 600 € for 4 years, so B is bought
    // again in years 4 and 8 and 2 of its last 4 years are left at year 10
    // (residual 600 * 2/4 = 300). Saving 300, maintenance 50, no price rise.
    const auto f = ff::flujosDeCaja({1000.0, 600.0}, {10.0, 4.0}, 50.0, 300.0, 0.0);
    ASSERT_EQ(f.size(), 11u);
    EXPECT_DOUBLE_EQ(f[0], -1600.0);
    EXPECT_DOUBLE_EQ(f[1], 250.0);
    EXPECT_DOUBLE_EQ(f[4], 250.0 - 600.0);
    EXPECT_DOUBLE_EQ(f[8], 250.0 - 600.0);
    EXPECT_DOUBLE_EQ(f[10], 250.0 + 300.0);
    // A life that ends exactly at the horizon leaves nothing and is not bought again.
    const auto g = ff::flujosDeCaja({1000.0, 500.0}, {10.0, 5.0}, 0.0, 300.0, 0.0);
    EXPECT_DOUBLE_EQ(g[5], 300.0 - 500.0);
    EXPECT_DOUBLE_EQ(g[10], 300.0);
    // Price rise: year t carries S (1+e)^(t-1).
    const auto h = ff::flujosDeCaja({100.0}, {3.0}, 0.0, 100.0, 0.1);
    EXPECT_DOUBLE_EQ(h[1], 100.0);
    EXPECT_DOUBLE_EQ(h[3], 121.0);
}

TEST(tir, valoresCalculadosAMano) {
    // One year: -1000 + 1100/(1+r) = 0  ->  r = 0.1.
    EXPECT_NEAR(ff::tir({.arrayInversionInicial = {1000.0},
                         .ahorroEconomicoAnual = 1100.0,
                         .arrayCostesMantenimientoAnual = {0.0},
                         .arrayVidaUtil = {1.0}}),
                0.1, 1e-9);
    // Two years: -1000 + 600x + 600x² = 0 with x = 1/(1+r):
    // x = (-1 + sqrt(1 + 4·1000/600)) / 2, r = 1/x - 1 ≈ 0.130662.
    const double x = (-1.0 + std::sqrt(1.0 + 4.0 * 1000.0 / 600.0)) / 2.0;
    EXPECT_NEAR(ff::tir({.arrayInversionInicial = {1000.0},
                         .ahorroEconomicoAnual = 650.0,
                         .arrayCostesMantenimientoAnual = {50.0},
                         .arrayVidaUtil = {2.0}}),
                1.0 / x - 1.0, 1e-9);
    // A 200-year life is nearly a perpetuity: 1000 = 100/r gives r ≈ 0.1
    // (the remaining 1.1^-200 ≈ 5e-9 is below the tolerance). The present value
    // overflows near -100 %, which must not be read as a root.
    EXPECT_NEAR(ff::tir({.arrayInversionInicial = {1000.0},
                         .ahorroEconomicoAnual = 100.0,
                         .arrayCostesMantenimientoAnual = {0.0},
                         .arrayVidaUtil = {200.0}}),
                0.1, 1e-6);
    EXPECT_NEAR(ff::tir({.arrayInversionInicial = {1000.0},
                         .ahorroEconomicoAnual = 100.0,
                         .arrayCostesMantenimientoAnual = {0.0},
                         .arrayVidaUtil = {1000.0}}),
                0.1, 1e-6);
    // Two measures with maintenance in a list: the saving grows 5 % a year.
    // At the rate found the present value at that rate is zero.
    const ff::ArgsTir a{.arrayInversionInicial = {3000.0, 800.0},
                        .ahorroEconomicoAnual = 450.0,
                        .tasaIncrementoPrecioEnergia = 0.05,
                        .arrayCostesMantenimientoAnual = {20.0, 10.0},
                        .arrayVidaUtil = {20.0, 8.0}};
    const double r = ff::tir(a);
    EXPECT_GT(r, 0.0);
    EXPECT_NEAR(af::van({.inversionInicial = a.arrayInversionInicial,
                         .costesMantenimientoAnual = 30.0,
                         .vidaUtil = a.arrayVidaUtil,
                         .ahorroEconomicoAnual = 450.0,
                         .tasaRetornoInversion = r,
                         .tasaIncrementoPrecioEnergia = 0.05}),
                0.0, 1e-6);
}

TEST(tir, sinSolucionLanzaSinTasaInterna) {
    struct Caso {
        const char* nombre;
        ff::ArgsTir args;
    };
    const Caso casos[] = {
        {"listas vacías", {}},
        {"ahorro igual al mantenimiento",
         {.arrayInversionInicial = {1000.0},
          .ahorroEconomicoAnual = 50.0,
          .arrayCostesMantenimientoAnual = {50.0},
          .arrayVidaUtil = {10.0}}},
        {"ahorro menor que el mantenimiento",
         {.arrayInversionInicial = {1000.0},
          .ahorroEconomicoAnual = 10.0,
          .arrayCostesMantenimientoAnual = {50.0},
          .arrayVidaUtil = {10.0}}},
        {"sin inversión y con ahorro: siempre positivo",
         {.arrayInversionInicial = {0.0},
          .ahorroEconomicoAnual = 100.0,
          .arrayCostesMantenimientoAnual = {0.0},
          .arrayVidaUtil = {10.0}}},
    };
    for (const auto& c : casos) EXPECT_THROW(ff::tir(c.args), ff::SinTasaInterna) << c.nombre;
}

TEST(tir, datosInutilizablesDanErrorClaro) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char* nombre;
        ff::ArgsTir args;
    };
    const Caso casos[] = {
        {"listas de distinta longitud",
         {.arrayInversionInicial = {1000.0, 5.0},
          .ahorroEconomicoAnual = 300.0,
          .arrayCostesMantenimientoAnual = {0.0, 0.0},
          .arrayVidaUtil = {10.0}}},
        {"mantenimiento de otra longitud",
         {.arrayInversionInicial = {1000.0},
          .ahorroEconomicoAnual = 300.0,
          .arrayCostesMantenimientoAnual = {},
          .arrayVidaUtil = {10.0}}},
        {"vida cero",
         {.arrayInversionInicial = {1000.0},
          .ahorroEconomicoAnual = 300.0,
          .arrayCostesMantenimientoAnual = {0.0},
          .arrayVidaUtil = {0.0}}},
        {"vida negativa",
         {.arrayInversionInicial = {1000.0},
          .ahorroEconomicoAnual = 300.0,
          .arrayCostesMantenimientoAnual = {0.0},
          .arrayVidaUtil = {-5.0}}},
        {"inversión NaN",
         {.arrayInversionInicial = {nan},
          .ahorroEconomicoAnual = 300.0,
          .arrayCostesMantenimientoAnual = {0.0},
          .arrayVidaUtil = {10.0}}},
        {"ahorro infinito",
         {.arrayInversionInicial = {1000.0},
          .ahorroEconomicoAnual = std::numeric_limits<double>::infinity(),
          .arrayCostesMantenimientoAnual = {0.0},
          .arrayVidaUtil = {10.0}}},
    };
    for (const auto& c : casos)
        EXPECT_THROW(ff::tir(c.args), ff::ErrorDatosFinancieros) << c.nombre;
}
