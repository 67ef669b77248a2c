// The insulation rules' arithmetic on plain numbers: new U-values against
// values worked out by hand, the bad layers and divisors, and the two searches
// ending whatever their target.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/extrasForradoEnvolvente.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"

namespace {

using namespace norv::interfazQiv;
namespace f = norv::interfazQiv::forrado;
namespace ae = qv4z::Envolvente::apendiceE;

struct CasoCalculo {
    const char* nombre;
    std::function<double()> calculo;
    double esperado;
    double tolerancia;
};

void PrintTo(const CasoCalculo& c, std::ostream* os) {
    *os << c.nombre;
}

class ValoresAMano : public ::testing::TestWithParam<CasoCalculo> {};

TEST_P(ValoresAMano, ElCalculoDaElValorHechoAMano) {
    const CasoCalculo& c = GetParam();
    EXPECT_NEAR(c.calculo(), c.esperado, c.tolerancia);
}

INSTANTIATE_TEST_SUITE_P(
    Reglas, ValoresAMano,
    ::testing::Values(
        // EN ISO 6946: R_T = 1/U + d/λ = 1/1.40 + 0.06/0.035 = 2.4286 → 0.412.
        CasoCalculo{"MuroConocido", [] { return f::uAireConCapa(1.40, 0.06 / 0.035); }, 0.412,
                    1e-12},
        // EN ISO 6946 and DA DB-HE/1 Table 1: layers 0.24/0.60 + 0.02/0.57 = 0.4351,
        // with Rsi + Rse 0.17 U = 1.653; plus 1.7143 → 1/2.3194 = 0.431.
        CasoCalculo{"MuroPorCapas",
                    [] {
                        const double u = ae::cerramientosExteriores(
                            1.0 / (0.24 / 0.60 + 0.02 / 0.57), "Vertical");
                        return f::uAireConCapa(u, 0.06 / 0.035);
                    },
                    0.431, 1e-12},
        // The rule's own example: 1/(1 + 0.04/0.035) = 0.4667 → 0.467.
        CasoCalculo{"EjemploDeLaRegla", [] { return f::uAireConCapa(1.0, 0.04 / 0.035); }, 0.467,
                    1e-12},
        // 1/(1/0.50 + 0.05/0.035) = 1/3.4286 = 0.2917 → 0.29.
        CasoCalculo{"CubiertaTerrenoConocida",
                    [] { return f::uTerrenoConocidoConCapa(0.50, 0.05 / 0.035); }, 0.29, 1e-12},
        // 0.04/0.035 = 1.1429 → 1.143 with no insulation before.
        CasoCalculo{"ResistenciaMuroTerreno",
                    [] { return f::resistenciaConCapa(std::nullopt, 0.04 / 0.035); }, 1.143, 1e-12},
        // DA DB-HE/1 Table 5 (EN ISO 13370): bare wall Rm 0.15 (tablas-valores.json)
        // plus 0.042/0.040 = 1.05, 1 m deep → U 0.58.
        CasoCalculo{"MuroTerrenoEstimado",
                    [] {
                        const double r = f::resistenciaConCapa(std::nullopt, 0.042 / 0.040);
                        return std::round(ae::murosEnContactoConElTerreno(0.15 + r, 1.0) * 100) /
                               100;
                    },
                    0.58, 1e-12},
        // DA DB-HE/1 Table 9 (EN ISO 13370): 100 m² in a square, B' = 100/20 = 5 m;
        // U 1.14 lies at R 0.50; plus 0.04/0.04 = 1.50 → U 0.53.
        CasoCalculo{"CamaraSanitariaBusqueda",
                    [] { return f::busquedaResistenciaCamara(5.0, 1.14); }, 0.50, 0.0051},
        CasoCalculo{"CamaraSanitariaConocida",
                    [] {
                        const double B = f::dimensionCaracteristica(100.0, 4.0 * std::sqrt(100.0));
                        const double R = f::busquedaResistenciaCamara(B, 1.14);
                        return f::uCamaraConCapa(B, R, 0.04 / 0.04);
                    },
                    0.53, 0.005},
        // B' of 100 m² with 40 m and 50 m of perimeter.
        CasoCalculo{"DimensionCuadrada", [] { return f::dimensionCaracteristica(100.0, 40.0); },
                    5.0, 1e-12},
        CasoCalculo{"DimensionDelPerimetro", [] { return f::dimensionCaracteristica(100.0, 50.0); },
                    4.0, 1e-12},
        // Slab perimeters: sides 10 and 8; sides 10 and 0 of 100 m².
        CasoCalculo{"PerimetroLados", [] { return perimetroSolera(10.0, 8.0, 80.0); }, 36.0, 1e-12},
        CasoCalculo{"PerimetroCuadrado", [] { return perimetroSolera(10.0, std::nullopt, 100.0); },
                    40.0, 1e-12},
        // EN ISO 13789: b = H_ue/(H_iu + H_ue), H_ue = 0.7·50 + 0.34·0.5·125 = 56.25
        // (the stand-in's U_e 0.7 and 0.5 h⁻¹): b·Up = 0.50 at Up 0.90, and the walk
        // stops at the first Up within 0.01, 0.87 (b·Up 0.4906; 0.86 gives 0.4874);
        // with 0.04/0.04 Up 0.4652 and b·Up = 0.329 → 0.33.
        CasoCalculo{"GarajeBusqueda",
                    [] {
                        return f::busquedaUparticionGaraje({50.0, 50.0, 125.0, 0}, 0.50);
                    },
                    0.87, 1e-9},
        CasoCalculo{"GarajeConocido",
                    [] {
                        const f::EspacioEnterrado e{50.0, 50.0, 125.0, 0};
                        const double up = f::busquedaUparticionGaraje(e, 0.50);
                        return std::round(f::uGarajeConCapa(e, up, 0.04 / 0.04) * 100) / 100;
                    },
                    0.33, 1e-12},
        // A known partition Up 2.0 with 0.05/0.05: 1/(0.5 + 1) = 2/3.
        CasoCalculo{"UparticionMejorada", [] { return f::uConCapa(2.0, 1.0); }, 2.0 / 3.0, 1e-15},
        // DA DB-HE/1 Table 7, area ratio 1, partition insulated, slightly
        // ventilated: b 0.94; Up = 1/0.94; 1/(0.94 + 1)·0.94 = 0.4845.
        CasoCalculo{"ParticionVerticalConocida",
                    [] {
                        const f::FactorCaso1 factor{"AisladoParticion", 0};
                        const double up = f::uParticionDetras(20.0, 20.0, 1.0, factor);
                        return f::uCaso1ConCapa(20.0, 20.0, up, factor, 0.04 / 0.04);
                    },
                    0.4845, 0.00005}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoError {
    const char* nombre;
    std::function<void()> llamada;
};

void PrintTo(const CasoError& c, std::ostream* os) {
    *os << c.nombre;
}

class ValoresInvalidos : public ::testing::TestWithParam<CasoError> {};

TEST_P(ValoresInvalidos, FallanEnLugarDeDarInfinitos) {
    EXPECT_THROW(GetParam().llamada(), std::domain_error);
}

INSTANTIATE_TEST_SUITE_P(
    Reglas, ValoresInvalidos,
    ::testing::Values(
        CasoError{"ConductividadCero", [] { (void)f::resistenciaCapa(0.04, 0.0); }},
        CasoError{"ConductividadNegativa", [] { (void)f::resistenciaCapa(0.04, -0.035); }},
        CasoError{"EspesorNegativo", [] { (void)f::resistenciaCapa(-0.01, 0.035); }},
        CasoError{"EspesorNoNumero", [] { (void)f::resistenciaCapa(std::nan(""), 0.035); }},
        CasoError{"UCero", [] { (void)f::uAireConCapa(0.0, 1.0); }},
        CasoError{"PerimetroCero", [] { (void)f::dimensionCaracteristica(100.0, 0.0); }},
        CasoError{"UpCero",
                  [] {
                      (void)f::uCaso1ConCapa(20.0, 20.0, 0.0, {"Ninguno", 0}, 1.0);
                  }},
        // Above the formula's U at R = 0: no resistance gives it.
        CasoError{
            "CamaraInalcanzablePorArriba",
            [] { (void)f::busquedaResistenciaCamara(5.0, ae::camaraSanitaria(5.0, 0.0) + 0.02); }},
        // Below the U of 20 m²K/W of floor.
        CasoError{"CamaraInalcanzablePorAbajo",
                  [] { (void)f::busquedaResistenciaCamara(5.0, 0.001); }},
        CasoError{"GarajeInalcanzable",
                  [] {
                      (void)f::busquedaUparticionGaraje({50.0, 50.0, 125.0, 0}, 50.0);
                  }}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(BusquedasForrado, TerminanEnElValorMasCercanoODanUnErrorClaro) {
    // Every target in a sweep: the walk ends within 0.01, or at the nearer of
    // the two steps that straddle the target, or fails clearly.
    for (double B : {0.5, 2.0, 5.0, 20.0}) {
        for (double U = 0.05; U < 4.0; U += 0.05) {
            try {
                const double R = f::busquedaResistenciaCamara(B, U);
                ASSERT_GE(R, 0.0);
                const double error = std::abs(ae::camaraSanitaria(B, R) - U);
                if (error > 0.01) {
                    // Straddled: the neighbouring steps lie on the other side.
                    const double otro =
                        std::abs(ae::camaraSanitaria(B, R < 0.005 ? 0.01 : R - 0.01) - U);
                    const double siguiente = std::abs(ae::camaraSanitaria(B, R + 0.01) - U);
                    EXPECT_TRUE(error <= otro || error <= siguiente) << B << " " << U;
                }
            } catch (const std::domain_error&) {
                const bool fuera = U > ae::camaraSanitaria(B, 0.0) + 0.01 ||
                                   U < ae::camaraSanitaria(B, 20.0) + 0.01;
                EXPECT_TRUE(fuera) << B << " " << U;
            }
        }
    }
    // A narrow crawl space is steep at R = 0: a target halfway between the
    // first two steps stops at one of them.
    const double u0 = ae::camaraSanitaria(0.5, 0.0), u1 = ae::camaraSanitaria(0.5, 0.01);
    ASSERT_GT(u0 - u1, 0.02);
    const double R = f::busquedaResistenciaCamara(0.5, (u0 + u1) / 2);
    EXPECT_TRUE(R == 0.0 || std::abs(R - 0.01) < 1e-12) << R;

    // A garage target below b·Up at 0.1 is searched downward, never below 0.01.
    const f::EspacioEnterrado e{50.0, 50.0, 125.0, 1};
    const double objetivo = ae::particionesInterioresCaso2(50.0, 0.05, 50.0, 1, 125.0) * 0.05;
    EXPECT_NEAR(f::busquedaUparticionGaraje(e, objetivo), 0.05, 0.011);
    EXPECT_THROW((void)f::busquedaUparticionGaraje(e, 0.0), std::domain_error);
}

}  // namespace
