/*
 * Checks the economic analysis against amounts worked out by hand: the net present value of a
 * group of measures, their payback time and the yearly cost of the fuel used. The first two take
 * parallel lists, one investment and one lifetime per measure, and lists of different length are
 * refused. Payback gives a Valor, because its answer is either a number of years or the text "-".
 * Fuel cost joins two maps by fuel name, one of consumption and one of prices. Data that cannot be
 * used must raise an error and never yield an amount.
 */
#include "plataforma/qv4z/AnalisisEconomico/analisisFinanciero.h"
#include "plataforma/qv4z/AnalisisEconomico/funcionesCalculoAnalisisEconomico.h"
#include "plataforma/qv4z/funcionesFinancieras/funcionesFinancieras.h"

#include <gtest/gtest.h>

#include <cmath>

using qv4z::Valor;
namespace af = qv4z::AnalisisEconomico::analisisFinanciero;
namespace fc = qv4z::AnalisisEconomico::funcionesCalculoAnalisisEconomico;
namespace ff = qv4z::funcionesFinancieras;

TEST(van, valoresCalculadosAMano) {
    // The arguments are given by position: investments, yearly maintenance, lifetimes, yearly
    // saving, discount rate r and yearly increase e of the saving.
    struct Caso {
        const char* como;
        af::ArgsVan args;
        double esperado;
    };
    // The horizon is the longest lifetime, 10 years in the row with two measures. There the last
    // purchase, in year 8, has used 2 of its 4 years by the end, so half of its 600 € comes back:
    // 600·2/4 = 300.
    const Caso casos[] = {
        // r = 0: -1000 + 10·200 = 1000.
        {"sin descuento", {{1000.0}, 0.0, {10.0}, 200.0, 0.0, 0.0}, 1000.0},
        // Annuity: -1000 + 200·(1 - 1.05^-10)/0.05 = -1000 + 200·7.721734929 = 544.346986.
        {"anualidad al 5 %",
         {{1000.0}, 0.0, {10.0}, 200.0, 0.05, 0.0},
         -1000.0 + 200.0 * (1.0 - std::pow(1.05, -10.0)) / 0.05},
        // e = r: every year is worth S/(1+r): -1000 + 10·100/1.05 = -47.619048.
        {"incremento igual al descuento",
         {{1000.0}, 0.0, {10.0}, 100.0, 0.05, 0.05},
         -1000.0 + 1000.0 / 1.05},
        // Maintenance 50 cuts the yearly flow to 150 at r = 0: -1000 + 10·150 = 500.
        {"con mantenimiento", {{1000.0}, 50.0, {10.0}, 200.0, 0.0, 0.0}, 500.0},
        // B (600 €, 4 years) bought again in years 4 and 8, 300 € residual at 10:
        // -1600 + 3000 - 1200 + 300 = 500.
        {"sustitución y valor residual",
         {{1000.0, 600.0}, 0.0, {10.0, 4.0}, 300.0, 0.0, 0.0},
         500.0},
        // No measures: no flows.
        {"listas vacías", {{}, 0.0, {}, 300.0, 0.03, 0.02}, 0.0},
    };
    for (const auto& c : casos) EXPECT_NEAR(af::van(c.args), c.esperado, 1e-9) << c.como;
}

TEST(van, datosInutilizables) {
    // Two lifetimes for a single investment.
    EXPECT_THROW(af::van({{1000.0}, 0.0, {10.0, 5.0}, 200.0, 0.0, 0.0}), ff::ErrorDatosFinancieros);
    // A rate of -1 makes 1 + r zero, and the flows are divided by powers of it.
    EXPECT_THROW(af::van({{1000.0}, 0.0, {10.0}, 200.0, -1.0, 0.0}), ff::ErrorDatosFinancieros);
    // NAN compares false with every number, so a plain range check such as r <= -1 would let it
    // through; it needs its own test.
    EXPECT_THROW(af::van({{1000.0}, 0.0, {10.0}, 200.0, NAN, 0.0}), ff::ErrorDatosFinancieros);
}

TEST(payBack, anosOGuion) {
    // By position: investments, yearly maintenance, lifetimes, yearly saving. No rate takes part,
    // so this is the simple payback.
    struct Caso {
        const char* como;
        af::ArgsPayBack args;
        Valor esperado;
    };
    // "-" stands for no payback: the saving less the maintenance is zero or negative (100 - 100,
    // 40 - 100), or nothing was invested. With zero investments the division would give 0 / 390 =
    // 0 years, but "-" is expected there too.
    const Caso casos[] = {
        // (1000 + 500) / (400 - 100) = 5 years.
        {"simple", {{1000.0, 500.0}, 100.0, {20.0, 10.0}, 400.0}, Valor(5.0)},
        {"ahorro igual al mantenimiento", {{1000.0}, 100.0, {20.0}, 100.0}, Valor("-")},
        {"ahorro menor", {{1000.0}, 100.0, {20.0}, 40.0}, Valor("-")},
        {"ahorro negativo", {{1000.0}, 0.0, {20.0}, -40.0}, Valor("-")},
        {"sin medidas y con ahorro", {{}, 0.0, {}, 40.0}, Valor("-")},
        {"sin inversión", {{0.0, 0.0}, 10.0, {20.0, 10.0}, 400.0}, Valor("-")},
        {"sin medidas y sin ahorro", {{}, 0.0, {}, 0.0}, Valor("-")},
    };
    for (const auto& c : casos) {
        const Valor r = af::payBack(c.args);
        EXPECT_EQ(r, c.esperado) << c.como << ": " << r.repr();
        // The kind is checked apart from the value, so that years stay a number and "-" stays a
        // text.
        EXPECT_EQ(r.esTexto(), c.esperado.esTexto()) << c.como;
    }
    // An investment without its lifetime is refused even though the years are worked out without
    // it.
    EXPECT_THROW(af::payBack({{1000.0}, 0.0, {}, 400.0}), ff::ErrorDatosFinancieros);
}

TEST(calculoPrecioCombustibleConsumido, sumaConsumoPorPrecioPorArea) {
    // 50 kWh/m² of gas at 0.08 and 20 kWh/m² of electricity at 0.18 over 100 m²:
    // (50·0.08 + 20·0.18)·100 = (4 + 3.6)·100 = 760 €/year.
    Valor precios = Valor::mapa({{"Gas Natural", 0.08},
                                 {"Gasóleo-C", 0.09},
                                 {"Electricidad", 0.18},
                                 {"GLP", 0.08},
                                 {"Carbón", 0.15},
                                 {"Biocarburante", 0.09},
                                 {"Biomasa/Renovable", 0.05},
                                 {"BiomasaDens", 0.05}});
    // One consumption is a floating-point number and the other an integer; both must count. Fuels
    // that have a price but no consumption add nothing.
    Valor consumos = Valor::mapa({{"Gas Natural", 50.0}, {"Electricidad", 20}});
    EXPECT_NEAR(fc::calculoPrecioCombustibleConsumido({.diccConsumoCombustible = consumos,
                                                       .diccPreciosCombustibles = precios,
                                                       .area = 100.0}),
                760.0, 1e-9);

    // The host's 8-bit keys (cp1252) match the Unicode price keys; zero
    // consumption needs no price; an empty map costs nothing.
    Valor ochoBits = Valor::mapa(
        {{Valor::bytesDesdeUtf8("Gasóleo-C"), 10.0}, {Valor::bytesDesdeUtf8("Carbón"), 0.0}});
    // "Carbón" is left out of the prices because its consumption is 0. What remains is 10·0.09·10
    // = 9.
    Valor sinCarbon = Valor::mapa({{"Gasóleo-C", 0.09}});
    EXPECT_NEAR(fc::calculoPrecioCombustibleConsumido({.diccConsumoCombustible = ochoBits,
                                                       .diccPreciosCombustibles = sinCarbon,
                                                       .area = 10.0}),
                9.0, 1e-9);
    // Compared exactly: with no fuel there is no term to add and so no rounding.
    EXPECT_EQ(fc::calculoPrecioCombustibleConsumido({.diccConsumoCombustible = Valor::mapa(),
                                                     .diccPreciosCombustibles = precios,
                                                     .area = 10.0}),
              0.0);
}

TEST(calculoPrecioCombustibleConsumido, datosInutilizables) {
    // "GLP" is present with an empty value, which must fail just like a fuel that is absent;
    // taking it as 0 would give a cost that is too low.
    Valor precios = Valor::mapa({{"Electricidad", 0.18}, {"GLP", Valor()}});
    struct Caso {
        const char* como;
        Valor consumos;
    };
    // The area is valid in all the rows, so the error has to come from the consumption or its
    // price.
    const Caso casos[] = {
        {"combustible sin precio", Valor::mapa({{"Gas Natural", 5.0}})},
        {"precio sin valor", Valor::mapa({{"GLP", 5.0}})},
        {"combustible desconocido", Valor::mapa({{"Hidrógeno", 5.0}})},
        {"consumo que no es número", Valor::mapa({{"Electricidad", "mucho"}})},
        {"no es un diccionario", Valor::lista({1.0})},
    };
    for (const auto& c : casos)
        EXPECT_THROW(fc::calculoPrecioCombustibleConsumido({.diccConsumoCombustible = c.consumos,
                                                            .diccPreciosCombustibles = precios,
                                                            .area = 1.0}),
                     fc::ErrorCosteEnergetico)
            << c.como;
}
