// Seasonal efficiencies, demand profiles and auxiliary equipment models.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "plataforma/qv4z/Instalaciones/equipos/equipos.h"
#include "plataforma/qv4z/Instalaciones/funcionCalculoRendimientoEstacional/funcionCalculoRendimientoEstacional.h"
#include "plataforma/qv4z/Instalaciones/perfilesTerciario/perfilesTerciario.h"

namespace {

using namespace qv4z::Instalaciones;
using funcionCalculoRendimientoEstacional::calculoRendimientoMedioEstacional;
using funcionCalculoRendimientoEstacional::ErrorRendimiento;
using funcionCalculoRendimientoEstacional::Kwargs;
using qv4z::Valor;

// Holds the keys that these calls share, returned by value so each test can add or overwrite
// entries freely. The keys that depend on the equipment or the mode, such as the load or the
// nominal efficiencies, are left for the test to set.
Kwargs comunes(const char* tipoInstalacion, const char* modo, const char* equipo,
               const char* programa = "Residencial") {
    return {{"zonaHE1", Valor("D3")},
            {"programa", Valor(programa)},
            {"tipoEdificio", Valor("")},
            {"tipoInstalacion", Valor(tipoInstalacion)},
            {"modoDefinicion", Valor(modo)},
            {"tipoEquipo", Valor(equipo)},
            {"combustible", Valor("Gas Natural")}};
}

// The estimate is nominal · x / (x + C_p · (1 − x)), with x the mean load. At x = 0.3 that is 27 /
// 0.314, about 85.99, so the losses cost some four points.
TEST(rendimientoEstacional, calderaEstimadaPorCargaParcial) {
    auto kw = comunes("mixto2", "Estimado según Instalación", "Caldera Estándar");
    kw["aislanteCaldera"] = Valor("Caldera con aislamiento medio");  // C_p = 0.02
    kw["rendCombCaldera"] = Valor(90.0);
    // Passed as text here and as a number in entradasQueNoSirven; both forms have to be accepted.
    kw["potenciaCaldera"] = Valor("24");
    kw["cargaMediaCaldera"] = Valor(0.3);
    // 90 · 0.3 / (0.3 + 0.02 · 0.7)
    EXPECT_NEAR(calculoRendimientoMedioEstacional(kw).comoFloat(), 27.0 / 0.314, 1e-9);
    // At full load the factor 1 − x is zero, the loss term drops out and the nominal 90 comes back
    // unchanged.
    kw["cargaMediaCaldera"] = Valor(1.0);
    EXPECT_NEAR(calculoRendimientoMedioEstacional(kw).comoFloat(), 90.0, 1e-12);
}

// The shape of the result depends on tipoInstalacion: a plain number for one service, a list for
// several. Callers have to test for the kind before they index it.
TEST(rendimientoEstacional, bombaDeCalorEstimadaDaUnValorPorServicio) {
    auto kw = comunes("ACS", "Estimado según Instalación", "Bomba de Calor");
    kw["rendNominalACS"] = Valor(250.0);
    kw["rendNominalCal"] = Valor(300.0);
    kw["rendNominalRef"] = Valor(280.0);
    kw["variosGeneradoresCheck"] = Valor(false);
    kw["fraccionPotencia"] = Valor(1.0);
    kw["fraccionPotenciaEntrada"] = Valor(0.0);
    kw["tipoBdC"] = Valor("");
    // Hot water alone gives its nominal 250 exactly, with no part-load correction, which is why
    // the comparison is for equality and not within a tolerance.
    auto soloACS = calculoRendimientoMedioEstacional(kw);
    ASSERT_TRUE(soloACS.esNumero());
    EXPECT_EQ(soloACS.comoFloat(), 250.0);
    kw["tipoInstalacion"] = Valor("mixto3");
    auto r = calculoRendimientoMedioEstacional(kw);
    ASSERT_TRUE(r.esLista());
    // Asserted before the indexing below. The order is hot water, heating, cooling, matching the
    // nominal values 250, 300 and 280.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].comoFloat(), 250.0);
    // Part load lowers the nominal value by at most the degradation coefficient.
    EXPECT_LT(r[1].comoFloat(), 300.0);
    // The floor is 300 · 0.75 = 225, a loss of at most a quarter. Cooling is only checked to fall
    // below its nominal value.
    EXPECT_GE(r[1].comoFloat(), 300.0 * 0.75);
    EXPECT_LT(r[2].comoFloat(), 280.0);
    kw["tipoInstalacion"] = Valor("climatizacion");
    EXPECT_EQ(calculoRendimientoMedioEstacional(kw).size(), 2u);
}

TEST(rendimientoEstacional, curvasPlanasDanElNominal) {
    auto kw = comunes("calefaccion", "Estimado según curva de rendimiento", "Caldera Condensación");
    // A leading 1 followed by zeros makes the curve 1 at each load and temperature. Averaging a
    // constant with weights that add up to one gives it back, so the result has to be the nominal
    // 95 whatever the zone's profile is.
    kw["curvaRendimiento"] = Valor::lista({Valor(1.0), Valor(0.0), Valor(0.0), Valor(0.0)});
    kw["rendNominalPG"] = Valor(95.0);
    kw["factorCargaMinimo"] = Valor(0.1);
    kw["factorCargaMaximo"] = Valor(1.0);
    kw["potNominal"] = Valor(30.0);
    kw["temperaturas"] = Valor::lista({Valor(50.0), Valor(85.0), Valor(50.0)});
    EXPECT_NEAR(calculoRendimientoMedioEstacional(kw).comoFloat(), 95.0, 1e-9);

    auto bc = comunes("refrigeracion", "Estimado según curva de rendimiento", "Maquina frigorífica",
                      "Gran Terciario");
    bc["tipoEdificio"] = Valor("Intensidad Media - 12h");
    // Coefficients may also arrive as texts. This equipment takes ten of them, and with ones at
    // positions 0 and 4 and zeros elsewhere the nominal 260 is left as it is.
    Valor curva = Valor::lista({Valor("1"), Valor("0"), Valor("0"), Valor("0"), Valor("1"),
                                Valor("0"), Valor("0"), Valor("0"), Valor("0"), Valor("0")});
    bc["curvaRendimiento"] = curva;
    bc["rendNominalPG"] = Valor(260.0);
    bc["factorCargaMinimo"] = Valor(0.2);
    bc["factorCargaMaximo"] = Valor(1.0);
    bc["potNominal"] = Valor(50.0);
    // The chiller case supplies the indoor temperature, where the boiler case above supplies the
    // list temperaturas.
    bc["temperaturaAmbienteInt"] = Valor(24.0);
    EXPECT_NEAR(calculoRendimientoMedioEstacional(bc).comoFloat(), 260.0, 1e-9);
}

TEST(rendimientoEstacional, entradasQueNoSirven) {
    auto base = comunes("calefaccion", "Estimado según Instalación", "Caldera Estándar");
    base["aislanteCaldera"] = Valor("Caldera nueva o bien aislada");
    base["rendCombCaldera"] = Valor(90.0);
    base["potenciaCaldera"] = Valor(24.0);
    base["cargaMediaCaldera"] = Valor(0.5);
    // The untouched base has to work first; otherwise the errors expected below could come from
    // something other than the entry being changed.
    ASSERT_NO_THROW(calculoRendimientoMedioEstacional(base));
    // Covers an unknown choice, a text that is no number, a negative efficiency, a missing
    // installation type and an unknown mode. The mean load has to lie above 0 and at most 1: 0.0
    // and 1.5 fail here, while 1.0 is accepted in the boiler test.
    const std::vector<std::pair<const char*, Valor>> malos{
        {"aislanteCaldera", Valor("de oro")}, {"rendCombCaldera", Valor("noventa")},
        {"rendCombCaldera", Valor(-5.0)},     {"cargaMediaCaldera", Valor(0.0)},
        {"cargaMediaCaldera", Valor(1.5)},    {"tipoInstalacion", Valor("todo")},
        {"tipoInstalacion", Valor()},         {"modoDefinicion", Valor("Adivinado")},
    };
    for (const auto& [clave, valor] : malos) {
        // A fresh copy for each entry, so that one bad value is not carried over into the next
        // case.
        auto kw = base;
        kw[clave] = valor;
        EXPECT_THROW(calculoRendimientoMedioEstacional(kw), ErrorRendimiento) << clave;
    }
    auto sinCarga = base;
    // A key that is absent gives the same error type as a bad value, not an exception of the map.
    sinCarga.erase("cargaMediaCaldera");
    EXPECT_THROW(calculoRendimientoMedioEstacional(sinCarga), ErrorRendimiento);
    // Joule heating needs nothing beyond the common keys and gives a fixed 100.
    auto joule = comunes("calefaccion", "Estimado según Instalación", "Efecto Joule");
    EXPECT_EQ(calculoRendimientoMedioEstacional(joule).comoFloat(), 100.0);
}

TEST(perfilesTerciario, diezTramosQueSumanUnoConElPeorMesArriba) {
    for (const char* zona : {"A3", "C2", "D3", "E1", "alpha1", "B2"}) {
        for (const char* uso : {"Residencial", "Intensidad Baja - 8h", ""}) {
            perfilesTerciario::PerfilDemandaCalefaccion c(zona, uso);
            perfilesTerciario::PerfilDemandaRefrigeracion r(zona, uso);
            // Both pointers are cast to the base type because a braced list in a range-for needs
            // elements of one single type.
            for (const auto* p : {static_cast<const perfilesTerciario::PerfilDemanda*>(&c),
                                  static_cast<const perfilesTerciario::PerfilDemanda*>(&r)}) {
                ASSERT_EQ(p->size(), 10u);
                // The ten values are weights for averaging over the load range; a sum other than
                // one would scale each seasonal efficiency.
                double suma = std::accumulate(p->valores.begin(), p->valores.end(), 0.0);
                EXPECT_NEAR(suma, 1.0, 1e-12) << zona << " " << uso;
                // The last interval holds the highest loads, so the worst month has to leave some
                // weight in it.
                EXPECT_GT((*p)[9], 0.0) << zona << " " << uso;
                for (double v : p->valores) EXPECT_GE(v, 0.0);
            }
        }
    }
    EXPECT_THROW(perfilesTerciario::PerfilDemandaCalefaccion("Z9", "Residencial"),
                 perfilesTerciario::ErrorPerfil);
    // Ten intervals of width 0.1: the centre is (i + 0.5) / 10, which gives 0.05 for the first and
    // 0.95 for the last.
    EXPECT_DOUBLE_EQ(perfilesTerciario::centroTramo(0), 0.05);
    EXPECT_DOUBLE_EQ(perfilesTerciario::centroTramo(9), 0.95);
}

TEST(equipos, escalonesInterpoladosYCurva) {
    equipos::ventiladorCaudalVariable2 v;
    v.potenciaElectricaNominal = 10.0;
    // Loads run from 0.1 to 1.0, and each power step is the square of its load: at k = 4 the load
    // is 0.5 and the step 0.25, or 2.5 kW of the nominal 10.
    for (int k = 0; k < 10; ++k) {
        v.fcp.push_back(k / 10.0 + 0.1);
        v.escalonesPotencia.push_back((k + 1) / 10.0 * (k + 1) / 10.0);
    }
    struct Caso {
        double x, kW;
    };
    // Between steps the power is linear: 0.15 lies midway between 0.01 and 0.04, so 0.025 · 10 =
    // 0.25 kW, and 0.95 gives (0.81 + 1.0) / 2 · 10 = 9.05 kW. Outside the table the nearest end
    // applies, so 0.0 gives 0.1 kW and 1.2 gives 10 kW.
    for (auto [x, kW] : std::initializer_list<Caso>{{0.0, 0.1},
                                                    {0.1, 0.1},
                                                    {0.15, 0.25},
                                                    {0.5, 2.5},
                                                    {0.95, 9.05},
                                                    {1.0, 10.0},
                                                    {1.2, 10.0}})
        EXPECT_NEAR(v.potFCP(x), kW, 1e-9) << x;
    equipos::bombaCaudalVariable2 roto;
    // Loads in falling order cannot be interpolated and are refused.
    roto.fcp = {0.5, 0.2};
    roto.escalonesPotencia = {0.5, 0.2};
    EXPECT_THROW(roto.potFCP(0.3), equipos::ErrorEquipo);
    // Now one load stands against two power steps.
    roto.fcp = {0.5};
    EXPECT_THROW(roto.potFCP(0.3), equipos::ErrorEquipo);

    equipos::TorreRefrigeracionVelocidadVariable t;
    t.potenciaElectricaNominal = 4.0;
    t.c1 = 0.1;
    t.c2 = 0.2;
    t.c3 = 0.3;
    t.c4 = 0.4;
    // The cubic in the load, term by term: 0.1 + 0.2 · 0.5 + 0.3 · 0.25 + 0.4 · 0.125 = 0.325,
    // times 4 kW gives 1.3.
    EXPECT_NEAR(t.potFCP(0.5), 4.0 * (0.1 + 0.1 + 0.075 + 0.05), 1e-12);
    // The curve would give −4 kW at zero load; the result is held at 0.
    t.c1 = -1.0;
    EXPECT_EQ(t.potFCP(0.0), 0.0);
    // A NaN load has to raise an error instead of passing through into the power.
    EXPECT_THROW(t.potFCP(std::nan("")), equipos::ErrorEquipo);
}

}  // namespace
