#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plataforma/libreriaQV4Z/climaMensual.h"
#include "plataforma/libreriaQV4Z/funcionesCalculoISO52016.h"
#include "tests/plataforma/libreriaQV4Z/edificioPrueba.h"

namespace f = libreriaQV4Z::funcionesCalculoISO52016;
using libreriaQV4Z::ErrorEntrada;
using pruebaISO52016::caja;
using pruebaISO52016::Clima;

namespace {

const f::ListaMensual kDoce20(12, 20.0);
const f::ListaMensual kDoce5(12, 5.0);

// Whole worked example of the box (see edificioPrueba.h), January (θi 20 °C,
// θe 5 °C, 31 days = 2.6784 Ms) and July (cooling at 25 °C, θe 24 °C):
//   H_tr = 0.5·102 + 0.4·100 + 0.5·100 + 3.0·6 + 10 = 169 W/K
//   H_ve = 1200·(100·2.7·0.5/3600) = 45 W/K
//   τ = 165000·100/3600/214 = 21.4174 h, a = 1 + τ/15 = 2.42783
//   January: Q_ht = 214·15·2.6784 = 8597.664 MJ
//     Q_sol,gl = 0.9·0.75·0.75·6·100·3.6 − 0.5·0.04·3·6·4.5·11·2.6784 = 1045.771 MJ
//     Q_sol,op = Σ 0.6·0.04·U·A·I·3.6 − F_r·0.04·U·A·4.5·11·t = 90.686 MJ
//     Q_int = 400 W·2.6784 = 1071.36 MJ; γ = 2207.817/8597.664 = 0.256793
//     η_H = (1 − γ^a)/(1 − γ^(a+1)) = 0.972343; Q_H = 6450.909 MJ
//   July: Q_ht = 214·1·2.6784 = 573.178 MJ; Q_gn = 2742.390 MJ; γ = 4.784538
//     η_C = (1 − γ^−a)/(1 − γ^−(a+1)) = 0.982231; Q_C = 2179.398 MJ
TEST(BalanceMensual, EjemploResueltoDeUnaCaja) {
    auto p = caja();
    Clima clima;
    f::EntradaBalance e;
    e.temperaturasExteriores = {5, 6, 8, 10, 14, 20, 24, 24, 21, 14, 8, 5};
    e.consignaCalefaccion = kDoce20;
    e.consignaRefrigeracion = f::ListaMensual(12, 25.0);
    e.renovacionesHora = f::ListaMensual(12, 0.5);
    e.alturaLibre = 2.7;
    e.cargasInternas = f::ListaMensual(12, 400.0);
    auto r = f::balanceMensual(p, clima, e);
    EXPECT_DOUBLE_EQ(r.htr[0], 169.0);
    EXPECT_NEAR(r.hVe[0], 45.0, 1e-12);
    EXPECT_NEAR(r.constanteTiempo[0], 21.417445, 1e-5);
    EXPECT_NEAR(r.gammaH[0], 0.2567927, 1e-6);
    EXPECT_NEAR(r.calefaccion[0], 6450.9087, 1e-3);
    EXPECT_NEAR(r.gammaC[6], 4.7845384, 1e-6);
    EXPECT_NEAR(r.refrigeracion[6], 2179.3976, 1e-3);
    // The pieces agree with the whole.
    auto gl = f::getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(p, clima);
    auto op = f::getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(p, clima);
    EXPECT_NEAR(gl[0], 1045.770912, 1e-6);
    EXPECT_NEAR(op[0], 90.686304, 1e-6);
    for (int m = 0; m < 12; ++m) {
        EXPECT_GE(r.calefaccion[m], 0.0);
        EXPECT_GE(r.refrigeracion[m], 0.0);
    }
    // Ground floor and partitions take no sun.
    auto porTipo = f::getTransferenciaDeCalorPorGananciasSolaresPorTipoElementosOpacos(p, clima);
    ASSERT_EQ(porTipo.size(), 4u);
    EXPECT_EQ(porTipo.at(f::kSuelo), f::ListaMensual(12, 0.0));
    EXPECT_EQ(porTipo.at(f::kParticion), f::ListaMensual(12, 0.0));
}

// The window's frame, when its U is given, gains as an opaque element with its
// own absorptance; a capacity from the elements replaces the class.
TEST(BalanceMensual, MarcoDelHuecoYCapacidadDeLosElementos) {
    auto p = caja();
    Clima clima;
    const auto sinMarco =
        f::getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(p, clima);
    p.lista.back().Umarco = 3.2;
    p.lista.back().absortividad = 0.7;
    const auto conMarco =
        f::getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(p, clima);
    // January, south 100 kWh/m²: 0.7·0.04·3.2·(0.25·6 m²)·100·3.6 = 48.384 MJ
    EXPECT_NEAR(conMarco[0] - sinMarco[0], 48.384, 1e-9);
    // July, 95 kWh/m²
    EXPECT_NEAR(conMarco[6] - sinMarco[6], 48.384 * 0.95, 1e-9);
    p.lista.back().Umarco = -1.0;
    EXPECT_THROW(f::getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(p, clima),
                 ErrorEntrada);

    p = caja();
    f::EntradaBalance e;
    e.temperaturasExteriores = {5, 6, 8, 10, 14, 20, 24, 24, 21, 14, 8, 5};
    e.consignaCalefaccion = kDoce20;
    e.consignaRefrigeracion = f::ListaMensual(12, 25.0);
    e.renovacionesHora = f::ListaMensual(12, 0.5);
    e.cargasInternas = f::ListaMensual(12, 400.0);
    EXPECT_NEAR(f::balanceMensual(p, clima, e).constanteTiempo[0], 21.417445, 1e-5);  // "Media"
    // 30e6 J/K / 3600 / 214 W/K = 38.940 h
    e.capacidadCalorificaInterna = 30e6;
    const auto r = f::balanceMensual(p, clima, e);
    EXPECT_NEAR(r.constanteTiempo[0], 30e6 / 3600.0 / 214.0, 1e-9);
    e.capacidadCalorificaInterna = std::numeric_limits<double>::infinity();
    EXPECT_THROW(f::balanceMensual(p, clima, e), ErrorEntrada);
}

TEST(Coeficientes, PorTipoDeElementoYPuentes) {
    auto p = caja();
    p.lista.push_back(pruebaISO52016::elemento(f::kParticion, 20, 1.0, "", false));
    p.lista.back().b = 0.6;  // partition to an unheated space: b·U·A = 12
    struct Caso {
        const char* tipo;
        double h;
    } casos[] = {
        {f::kFachada, 51.0}, {f::kCubierta, 40.0}, {f::kSuelo, 50.0}, {f::kParticion, 12.0}};
    for (auto c : casos) {
        auto h = f::getCoeficientesTransferenciaCalorPorTransmisionCerramientos(p, c.tipo, kDoce20,
                                                                                kDoce5);
        ASSERT_EQ(h.size(), 12u) << c.tipo;
        EXPECT_DOUBLE_EQ(h[0], c.h) << c.tipo;
    }
    EXPECT_DOUBLE_EQ(
        f::getCoeficientesTransferenciaCalorPorTransmisionHuecos(p, kDoce20, kDoce5)[11], 18.0);
    EXPECT_DOUBLE_EQ(f::getCoeficientesTransferenciaCalorPorPuentesTermicos(p)[3], 10.0);
    // The shortest list sets the months.
    EXPECT_EQ(f::getCoeficientesTransferenciaCalorPorTransmisionHuecos(p, {20, 20}, kDoce5).size(),
              2u);
    EXPECT_THROW(f::getCoeficientesTransferenciaCalorPorTransmisionCerramientos(p, "Ventana",
                                                                                kDoce20, kDoce5),
                 ErrorEntrada);
}

TEST(Coeficientes, VentilacionYTransferencia) {
    // 0.0375 m³/s with factor 1 and 0.01 m³/s with factor 0.5: 1200·0.0425 = 51 W/K.
    EXPECT_DOUBLE_EQ(f::getHve({0.0375, 0.01}, {1.0, 0.5}), 51.0);
    EXPECT_DOUBLE_EQ(f::getHve({}, {}), 0.0);
    EXPECT_THROW(f::getHve({0.1}, {}), ErrorEntrada);
    EXPECT_THROW(f::getHve({-0.1}, {1.0}), ErrorEntrada);
    // 100 W/K × 15 K over February (28 days = 2.4192 Ms) = 3628.8 MJ.
    auto q = f::getTransferenciaTotalDeCalorPorTransmision({100, 100}, {20, 20}, {5, 5});
    EXPECT_NEAR(q[1], 3628.8, 1e-9);
    EXPECT_NEAR(f::getTransferenciaTotalDeCalorPorVentilacion({10}, {20}, {25})[0], -133.92, 1e-9);
    // 100 W over January: 267.84 MJ = 74.4 kWh.
    EXPECT_NEAR(f::getTransferenciaDeCalorPorOcupacionSensible({100})[0], 267.84, 1e-9);
    EXPECT_NEAR(f::tokWh(f::getTransferenciaDeCalorPorIluminacion({100})[0]), 74.4, 1e-9);
    EXPECT_THROW(f::getTransferenciaTotalDeCalorPorTransmision({-1}, {20}, {5}), ErrorEntrada);
    EXPECT_THROW(f::getTransferenciaTotalDeCalorPorTransmision({1}, {NAN}, {5}), ErrorEntrada);
}

TEST(Utilizacion, FactoresDeGananciasYPerdidas) {
    const double inf = std::numeric_limits<double>::infinity();
    // a = 1 + τ/15: τ 15 h → 2, τ 45 h → 4.
    EXPECT_EQ(f::getAlfaH({15.0, 45.0}), (f::ListaMensual{2.0, 4.0}));
    EXPECT_EQ(f::getAlfaC({0.0}), (f::ListaMensual{1.0}));
    struct Caso {
        double gamma, a, etaH, etaC;
    } casos[] = {
        // γ 0.5, a 2: η_H = (1 − 0.25)/(1 − 0.125) = 0.857143; η_C = (1 − 4)/(1 − 8) = 0.428571
        {0.5, 2.0, 0.75 / 0.875, 3.0 / 7.0},
        // γ 1: a/(a+1)
        {1.0, 2.0, 2.0 / 3.0, 2.0 / 3.0},
        // γ 2, a 2: η_H = (1 − 4)/(1 − 8) = 0.428571; η_C = (1 − 0.25)/(1 − 0.125)
        {2.0, 2.0, 3.0 / 7.0, 0.75 / 0.875},
        // no gains: every loss useless for cooling, heating uses "all" of none
        {0.0, 3.0, 1.0, 0.0},
        // no losses (γ = ∞)
        {inf, 3.0, 0.0, 1.0},
        // negative γ (negative gains, or negative losses): η 1 on both sides
        {-2.0, 3.0, 1.0, 1.0},
        // very large γ must not overflow
        {1e12, 20.0, 1e-12, 1.0},
    };
    for (auto c : casos) {
        EXPECT_NEAR(f::factorUtilizacionGanaciasCalefaccion(c.gamma, c.a), c.etaH, 1e-12)
            << c.gamma;
        EXPECT_NEAR(f::factorUtilizacionGanaciasRefrigeracion(c.gamma, c.a), c.etaC, 1e-12)
            << c.gamma;
    }
    // Factors stay in [0, 1] for γ ≥ 0 over a sweep.
    for (double g = 0.0; g < 10.0; g += 0.037)
        for (double a : {1.0, 2.5, 8.0}) {
            double h = f::factorUtilizacionGanaciasCalefaccion(g, a);
            double c = f::factorUtilizacionGanaciasRefrigeracion(g, a);
            EXPECT_TRUE(h >= 0 && h <= 1 && c >= 0 && c <= 1) << g << " " << a;
        }
    EXPECT_DOUBLE_EQ(f::getGammaHCalefaccion(50, 100), 0.5);
    EXPECT_EQ(f::getGammaHCalefaccion(50, 0), inf);
    EXPECT_EQ(f::getGammaCRefrigeracion(0, 0), 0.0);
    EXPECT_THROW(f::factorUtilizacionGanaciasCalefaccion(0.5, 0.0), ErrorEntrada);
    EXPECT_THROW(f::factorUtilizacionGanaciasRefrigeracion(NAN, 2.0), ErrorEntrada);
}

TEST(Inercia, CapacidadYConstanteDeTiempo) {
    // κ_m of EN ISO 13790 Table 12 × 100 m².
    struct Caso {
        const char* clase;
        double cm;
    } casos[] = {{"Muy ligera", 8e6},
                 {"Ligera", 11e6},
                 {"Media", 16.5e6},
                 {"pesada", 26e6},
                 {"Muy pesada", 37e6}};
    for (auto c : casos)
        EXPECT_DOUBLE_EQ(f::getCapacidadCalorificaInterna(100, c.clase), c.cm) << c.clase;
    EXPECT_THROW(f::getCapacidadCalorificaInterna(100, "Granito"), ErrorEntrada);
    EXPECT_THROW(f::getCapacidadCalorificaInterna(-1, "Media"), ErrorEntrada);
    // 16.5e6 J/K / 3600 / (169 + 45) W/K = 21.4174 h
    EXPECT_NEAR(f::getConstanteTiempoEdificio(16.5e6, {169}, {45})[0], 21.417445, 1e-6);
    // A building without heat transfer has no time constant: clear error, no division.
    EXPECT_THROW(f::getConstanteTiempoEdificio(16.5e6, {0}, {0}), ErrorEntrada);
}

TEST(Intermitencia, CadenaDeLaConsignaReducida) {
    // θset 20, θred 15, θe 5: Δ_red = 10/15 = 2/3. γ 0.2 → Δ_fl = 0.2.
    auto dRed = f::reduccionDelSaltoTermicoAdimensionalConsignaReducida({20}, {15}, {5});
    EXPECT_NEAR(dRed[0], 2.0 / 3.0, 1e-12);
    auto dFl = f::reduccionDelSaltoTermicoAdimensionalLibreOscilacion({20}, {0.2}, {5});
    EXPECT_DOUBLE_EQ(dFl[0], 0.2);
    // Cool-down time t0 = −τ·ln((2/3 − 0.2)/(1 − 0.2)) = 20·0.5390 = 10.780 h with τ 20 h;
    // over an 8 h set-back it never reaches θred: fraction 1.
    auto fr8 = f::tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(dRed, dFl, {20}, 8);
    EXPECT_DOUBLE_EQ(fr8[0], 1.0);
    auto fr16 = f::tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(dRed, dFl, {20}, 16);
    double t0 = -20.0 * std::log((2.0 / 3.0 - 0.2) / 0.8);
    EXPECT_NEAR(fr16[0], t0 / 16.0, 1e-12);
    // Mean Δ over 8 h: 0.2 + 0.8·(20/8)·(1 − e^(−0.4)) = 0.859359
    auto d8 =
        f::reduccionDelSaltoTermicoAdimensionalDuranteElPeriodoReducido(fr8, dFl, dRed, 8, {20});
    EXPECT_NEAR(d8[0], 0.2 + 0.8 * 2.5 * (1 - std::exp(-0.4)), 1e-12);
    // 7 nights of 8 h: a = 1 − (56/168)·(1 − 0.859359) = 0.953120
    auto a = f::factorReductor({8}, {7}, d8);
    EXPECT_NEAR(a[0], 1 - (56.0 / 168.0) * (1 - d8[0]), 1e-12);
    EXPECT_TRUE(a[0] > 0 && a[0] <= 1);
    // Outdoors warmer than the set-point: the set-back changes nothing.
    EXPECT_DOUBLE_EQ(f::reduccionDelSaltoTermicoAdimensionalConsignaReducida({20}, {15}, {22})[0],
                     1.0);
    EXPECT_THROW(f::reduccionDelSaltoTermicoAdimensionalConsignaReducida({20}, {22}, {5}),
                 ErrorEntrada);
    EXPECT_THROW(f::factorReductor({24}, {8}, {0.5}), ErrorEntrada);  // 192 h > one week
    EXPECT_THROW(f::tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(dRed, dFl, {0}, 8),
                 ErrorEntrada);
}

TEST(Intermitencia, ReductorDeFrio) {
    // Weekend off (48 h once a week): f_day = 120/168. With γ 1 and τ 45 h the
    // reduction equals f_day; a slow building (τ 200 h) keeps 1 − 3·(15/200)·(48/168).
    EXPECT_NEAR(f::coeficienteReductorFrioIntermitencia(48, 1), 120.0 / 168.0, 1e-12);
    EXPECT_NEAR(f::coeficienteReductorFrioIntermitencia(48, 1, 1.0, 200.0),
                1 - 3 * (15.0 / 200.0) * (48.0 / 168.0), 1e-12);
    EXPECT_DOUBLE_EQ(f::coeficienteReductorFrioIntermitencia(0, 1), 1.0);
    EXPECT_THROW(f::coeficienteReductorFrioIntermitencia(200, 1), ErrorEntrada);
}

TEST(Fracciones, ConsignasHorariasYMedia) {
    // Two days: heating 8 of 48 hours; cooling only on the second day.
    f::ListaMensual cal(48, 0.0), ref(48, 99.0);
    for (int h = 8; h < 16; ++h) cal[h] = 20.0;
    ref[30] = 25.0;
    EXPECT_NEAR(f::determinacionFraccionHorasEnConsignaCalefaccion(cal), 8.0 / 48.0, 1e-12);
    EXPECT_DOUBLE_EQ(f::determinacionFraccionDiasEnConsignaRefrigeracion(ref), 0.5);
    EXPECT_DOUBLE_EQ(f::determinacionFraccionHorasEnConsignaCalefaccion({}), 0.0);
    EXPECT_DOUBLE_EQ(f::media({10, 30}), 20.0);
    EXPECT_DOUBLE_EQ(f::media({}), 0.0);
    EXPECT_DOUBLE_EQ(f::tokWh(36.0), 10.0);
}

TEST(Elementos, ValoresFueraDeRangoSeNombran) {
    Clima clima;
    auto p = caja();
    p.lista[6].g = 1.5;
    try {
        f::getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(p, clima);
        FAIL();
    } catch (const ErrorEntrada& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados"),
                  std::string::npos);
        EXPECT_NE(m.find("elemento.g"), std::string::npos);
    }
    p = caja();
    p.lista[0].factorSombra[3] = -0.1;
    EXPECT_THROW(f::getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(p, clima),
                 ErrorEntrada);
}

TEST(Climas, SeLeenDeLaCarpetaDeDatos) {
    const auto& d3 = libreriaQV4Z::cargarClimaZona("D3");
    // D3 January mean 4.9 °C; July horizontal 219.93 kWh/m² (reference data).
    EXPECT_DOUBLE_EQ(d3.temperaturaMediaMensual[0], 4.9);
    EXPECT_DOUBLE_EQ(d3.radiacionPorOrientacion("Cubierta")[6], 219.93);
    EXPECT_NO_THROW(libreriaQV4Z::cargarClimaZona("alpha1c"));
    EXPECT_THROW(libreriaQV4Z::cargarClimaZona("Z9"), ErrorEntrada);
    EXPECT_THROW(libreriaQV4Z::cargarClimaZona("../D3"), ErrorEntrada);
    EXPECT_THROW(d3.radiacionPorOrientacion("Suelo"), ErrorEntrada);
}

}  // namespace

namespace {

TEST(Terreno, TemperaturaMensualDeUnaSoleraCalculadaAMano) {
    // EN ISO 13370, Annex A, slab on the ground: A = 100 m², P = 40 m, so
    // B' = 100 / 20 = 5 m; a slab of d_t = 1 m has
    // U = 2·2 / (π·5 + 1) · ln(π·5/1 + 1) = 0.674142 W/(m²·K).
    // Outdoor means: coldest January (τ = 1), mean 15 °C, amplitude (25 − 5)/2 = 10 K.
    // ln(δ/d_t + 1) = ln(3.2 + 1) = 1.435085; H_pe = 0.37·40·2·1.435085 = 42.4785 W/K;
    // β = 1.5 − 0.42·1.435085 = 0.897264 months; H_g = 100·U = 67.4142 W/K.
    // January: θ = 15 − (42.4785 / 67.4142)·10·cos(2π·(1 − 1 + 0.897264)/12)
    //            = 15 − 0.630112·10·0.891656 = 9.3816 °C; July mirrors it: 20.6184 °C.
    const std::array<double, 12> te{5, 7, 11, 15, 19, 23, 25, 23, 19, 15, 11, 7};
    const double U = 2.0 * 2.0 / (M_PI * 5.0 + 1.0) * std::log(M_PI * 5.0 + 1.0);
    auto t = f::temperaturaTerrenoMensual(te, 100.0, 40.0, U);
    EXPECT_NEAR(t[0], 9.381570, 1e-5);
    EXPECT_NEAR(t[6], 20.618430, 1e-5);
    // Over the year the ground follows the outdoor mean; milder than the air.
    double media = 0;
    for (double x : t) media += x / 12.0;
    EXPECT_NEAR(media, 15.0, 1e-9);
    EXPECT_GT(t[0], te[0]);
    EXPECT_THROW(f::temperaturaTerrenoMensual(te, 100.0, 0.0, U), ErrorEntrada);
    EXPECT_THROW(f::temperaturaTerrenoMensual(te, 100.0, 40.0, 0.0), ErrorEntrada);
}

TEST(Terreno, ElBalanceCuentaElSueloContraElTerreno) {
    // The same box with its floor at the outdoor air or at a ground 7 K warmer:
    // with no gains the January need falls by exactly H·7 K·t.
    struct SinSol : f::ClimaSolar {
        std::array<double, 12> radiacionPorOrientacion(const std::string&) const override {
            return {};
        }
    } clima;
    auto b = caja();
    for (auto& el : b.lista) el.alExterior = false;  // no sky losses either
    f::EntradaBalance e;
    e.temperaturasExteriores.assign(12, 5.0);
    e.consignaCalefaccion.assign(12, 20.0);
    e.consignaRefrigeracion.assign(12, 25.0);
    e.renovacionesHora.assign(12, 0.5);
    e.cargasInternas.assign(12, 0.0);
    auto aire = f::balanceMensual(b, clima, e);
    double h = 0;
    for (auto& el : b.lista)
        if (el.tipo == f::kSuelo) {
            el.contraTerreno = true;
            h += el.b * el.U * el.area;
        }
    ASSERT_GT(h, 0.0);
    EXPECT_EQ(f::balanceMensual(b, clima, e).calefaccion, aire.calefaccion);  // no ground given
    e.temperaturaTerreno.assign(12, 12.0);
    auto terreno = f::balanceMensual(b, clima, e);
    EXPECT_NEAR(aire.calefaccion[0] - terreno.calefaccion[0], h * 7.0 * 31 * 24 * 3600 / 1e6, 1e-9);
    EXPECT_EQ(aire.htr[0], terreno.htr[0]);  // the time constant is the building's own
}

}  // namespace
