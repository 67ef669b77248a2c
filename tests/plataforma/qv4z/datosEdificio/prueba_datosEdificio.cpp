// Rating of whole buildings from host arrays: figures worked out by hand, the
// reference building, the letters, and what a broken building gives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "plataforma/libreriaQV4Z/climaMensual.h"
#include "plataforma/qv4z/Calculos/funcionIluminacionNatural/funcionIluminacionNatural.h"
#include "plataforma/qv4z/Escala/escalaCalificacion.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "plataforma/qv4z/datosEdificio/motorCalificacion.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/plataforma/qv4z/datosEdificio/edificioPrueba.h"

namespace {

using namespace qv4z::datosEdificio;
using qv4z::Valor;

// Weighting factors of the recognised document (peninsular supply).
constexpr double kGasNren = 1.19, kGasCo2 = 0.252, kElecNren = 1.954, kElecCo2 = 0.331;

std::shared_ptr<datosEdificio> residencial(const prueba::Edificio& e) {
    return std::make_shared<datosEdificio>(prueba::argumentos(e));
}

std::shared_ptr<datosEdificio> terciario(const prueba::Edificio& e) {
    return std::make_shared<datosEdificioTerciario>(prueba::argumentos(e, true));
}

// Madrid mains water (°C, Jan..Dec) and 100 l/day heated to 60 °C:
// Σ days·(60 − T) = 17144 K·day, × 100 l × 4.186/3600 kWh/(l·K) = 1993.44 kWh, over 100 m².
constexpr double kACSMadrid = 17144.0 * 100.0 * 4.186 / 3600.0 / 100.0;

TEST(calificacionResidencial, viviendaEnMadridConCalderaYBombaDeCalor) {
    auto e = prueba::vivienda();
    e.inst[1].push(prueba::generador("Caldera", "Gas Natural", "80", "80", "", 100.0));
    e.inst[2].push(prueba::generador("Split", "Electricidad", "", "", "250", 100.0));
    auto d = residencial(e);
    d->calificacion();
    ASSERT_TRUE(d->casoValido()) << d->mensajeError() << d->mensajeAviso();
    auto r = d->resultados();
    ASSERT_TRUE(r);

    EXPECT_NEAR(r->numero("ddaBrutaACS"), kACSMadrid, 1e-6);
    const double cal = r->numero("ddaBrutaCal"), ref = r->numero("ddaBrutaRef");
    // A 100 m² house of this envelope in D3: tens of kWh/m² of heating, some cooling.
    EXPECT_GT(cal, 20.0);
    EXPECT_LT(cal, 150.0);
    EXPECT_GT(ref, 0.0);
    EXPECT_LT(ref, 40.0);

    const double gas = (kACSMadrid + cal) / 0.80, elec = ref / 2.50;
    EXPECT_NEAR(r->numero("enFinalACS_Gas Natural"), kACSMadrid / 0.80, 1e-9);
    EXPECT_NEAR(r->numero("enFinalCal_Gas Natural"), cal / 0.80, 1e-9);
    EXPECT_NEAR(r->numero("enFinalRef_Electricidad"), ref / 2.50, 1e-9);
    EXPECT_NEAR(r->numero("enFinalReal_GasNatural"), gas, 1e-9);
    EXPECT_NEAR(r->numero("enFinalReal_Electricidad"), elec, 1e-9);
    EXPECT_NEAR(r->numero("enFinal"), gas + elec, 1e-9);
    EXPECT_NEAR(r->numero("enPrimNoRen"), gas * kGasNren + elec * kElecNren, 1e-9);
    // Total primary energy adds the renewable factors: gas 0.005, peninsular electricity 0.414.
    EXPECT_NEAR(r->numero("enPrim"), gas * (kGasNren + 0.005) + elec * (kElecNren + 0.414), 1e-9);
    EXPECT_NEAR(r->numero("emisiones"), gas * kGasCo2 + elec * kElecCo2, 1e-9);
    EXPECT_NEAR(r->numero("enPrimNoRenCal"), cal / 0.80 * kGasNren, 1e-9);
    EXPECT_NEAR(r->numero("enPrimNoRenRef"), elec * kElecNren, 1e-9);

    auto porCombustible = r->calculoConsumoEnFinalSegunCombustible();
    EXPECT_EQ(porCombustible.size(), 8u);
    EXPECT_NEAR(porCombustible["Gas Natural"].comoFloat(), gas, 1e-9);
    EXPECT_NEAR(porCombustible["Electricidad"].comoFloat(), elec, 1e-9);
    EXPECT_EQ(porCombustible["GLP"].comoFloat(), 0.0);
    EXPECT_EQ(r->get("diccNombresCombustibles").size(), 8u);

    // Net opaque areas: 4 × 21 m² × 0.6 + 100 × 0.4 + 100 × 0.5; the party wall is adiabatic.
    auto g = d->get("datosGlobales").comoObjeto();
    EXPECT_NEAR(g->get("UA_cerr").comoFloat(), 4 * 21 * 0.6 + 40 + 50, 1e-9);
    EXPECT_NEAR(g->get("UA_PT").comoFloat(), 0.5 * 40, 1e-12);
    EXPECT_NEAR(g->get("UA_huecos").comoFloat(), 16 * (0.8 * 2.8 + 0.2 * 3.2), 1e-9);
    EXPECT_EQ(
        d->get("datosIniciales").comoObjeto()->get("zonaHE1PeninsularOExtrapeninsular").comoTexto(),
        "D3");

    // Letters follow the six ascending limits.
    std::array<double, 6> lim{};
    const char* nombres[] = {"AB", "BC", "CD", "DE", "EF", "FG"};
    for (int i = 0; i < 6; ++i) lim[i] = r->numero(std::string("enPrimNoRen_limite") + nombres[i]);
    for (int i = 1; i < 6; ++i) EXPECT_LE(lim[i - 1], lim[i]);
    const double io = r->numero("enPrimNoRen");
    int clase = 0;
    while (clase < 6 && io >= lim[clase]) ++clase;
    EXPECT_EQ(r->texto("enPrimNoRen_nota"), std::string(1, static_cast<char>('A' + clase)));
    for (const char* n : {"emisiones_nota", "ddaBrutaCal_nota", "ddaBrutaRef_nota"})
        EXPECT_EQ(r->texto(n).size(), 1u) << n;
}

Valor contribucion(const std::string& porcACS, const std::string& generada) {
    return Valor::lista(
        {Valor("Solar"), Valor("renovable"),
         Valor::lista({Valor(porcACS), Valor(""), Valor(""), Valor(false)}),
         Valor::lista({Valor(generada), Valor(""), Valor(""), Valor(""), Valor(""), Valor("")}),
         Valor::lista({Valor(true), Valor(!generada.empty())}), Valor("Edificio Objeto")});
}

TEST(calificacionResidencial, solarTermicaYFotovoltaicaRestanDeLoQueSeCompra) {
    auto e = prueba::vivienda();
    e.inst[0].push(prueba::generador("Termo", "Electricidad", "90", "", "", 100.0));
    e.inst[1].push(prueba::generador("Caldera", "Gas Natural", "", "80", "", 100.0));
    // 60 % of the DHW from the sun; 500 kWh of PV over 100 m².
    e.inst[6].push(contribucion("60", "500.0"));
    auto d = residencial(e);
    d->calificacion();
    ASSERT_TRUE(d->casoValido()) << d->mensajeError();
    auto r = d->resultados();
    EXPECT_NEAR(r->numero("ddaBrutaACS"), kACSMadrid, 1e-9);
    EXPECT_NEAR(r->numero("ddaNetaACS"), 0.4 * kACSMadrid, 1e-9);
    EXPECT_EQ(r->numero("ddaNetaCal"), r->numero("ddaBrutaCal"));
    EXPECT_NEAR(r->numero("enFinalACS_Electricidad"), 0.4 * kACSMadrid / 0.9, 1e-9);
    EXPECT_NEAR(r->numero("enFinalContrib_Electricidad"), -5.0, 1e-9);
    const double defecto = r->numero("ddaBrutaRef") / 2.6;  // no cooling system
    const double elec = 0.4 * kACSMadrid / 0.9 + defecto - 5.0;
    EXPECT_NEAR(r->calculoConsumoEnFinalSegunCombustible()["Electricidad"].comoFloat(), elec, 1e-9);
    EXPECT_NEAR(r->numero("enFinalReal_Electricidad"), std::max(0.0, elec - defecto), 1e-9);
    // A PV surplus is not credited: the electricity bought never goes below 0.
    e.inst[6][0] = contribucion("100", "1000000.0");
    d->calificacion();
    EXPECT_EQ(d->resultados()->numero("enFinalReal_Electricidad"), 0.0);
    EXPECT_EQ(d->resultados()->calculoConsumoEnFinalSegunCombustible()["Electricidad"].comoFloat(),
              0.0);
    EXPECT_EQ(d->resultados()->numero("ddaNetaACS"), 0.0);
}

// A coverage pair typed for a service the generator's installation-type word does not cover is
// no part of it, as the plug-in reads it: a heating share on a hot-water-only heater (and a
// cooling one on a heating-only boiler) leaves the building rated as without it. A word the
// rating does not know is refused in its words: the plug-in, which reads its group's services
// then, and the rating, which read every pair, would rate it otherwise. (The host rated the
// heater's heating share.)
TEST(calificacionResidencial, unaCoberturaDeUnServicioQueNoCubreElGeneradorNoCuenta) {
    const auto calificar = [](const char* palabraTermo, const char* palabraCaldera, bool pares) {
        auto e = prueba::vivienda();
        // Each covers its own service (the heater all the hot water, the boiler 80 % of the
        // heating); with `pares`, shares of the other services typed on the side, 20 %.
        e.inst[0].push(prueba::generador("Termo", "Electricidad", "90", pares ? "95" : "",
                                         pares ? "250" : "", 20.0));
        e.inst[1].push(
            prueba::generador("Caldera", "Gas Natural", "", "80", pares ? "250" : "", 20.0));
        namespace gen = qv4z::posiciones::generador;
        e.inst[0][0].comoLista()[gen::servicio] = Valor(palabraTermo);
        e.inst[1][0].comoLista()[gen::servicio] = Valor(palabraCaldera);
        e.inst[0][0][gen::cobertura][gen::servicioACS].comoLista()[gen::coberturaArea] =
            Valor("100.00");
        e.inst[1][0][gen::cobertura][gen::servicioCal].comoLista()[gen::coberturaArea] =
            Valor("80.00");
        auto d = residencial(e);
        d->calificacion();
        if (!d->casoValido()) return "no válido: " + d->mensajeError();
        return d->resultados() ? Valor(std::shared_ptr<qv4z::ObjetoHost>(d->resultados())).repr()
                               : std::string();
    };
    const std::string sinPares = calificar("ACS", "calefaccion", false);
    ASSERT_FALSE(sinPares.starts_with("no válido")) << sinPares;
    EXPECT_EQ(calificar("ACS", "calefaccion", true), sinPares);
    const std::string mixto3 = calificar("mixto3", "calefaccion", true);
    EXPECT_FALSE(mixto3.starts_with("no válido")) << mixto3;
    EXPECT_NE(mixto3, sinPares);
    EXPECT_EQ(calificar("desconocida", "calefaccion", true),
              "no válido: el generador «Termo» tiene un tipo de instalación desconocido: "
              "«desconocida»");
}

// A covered area is the share already: a share left blank beside it rates as the share typed,
// as the plug-in reads it. (The service was rated as not covered at all.)
TEST(calificacionResidencial, unaSuperficieCubiertaSinPorcentajeSeCalificaComoConEl) {
    const auto calificar = [](const char* porcentaje) {
        auto e = prueba::vivienda();
        e.inst[1].push(prueba::generador("Caldera", "Gas Natural", "", "80", "", 60.0));
        namespace gen = qv4z::posiciones::generador;
        e.inst[1][0][gen::cobertura][gen::servicioCal].comoLista()[gen::coberturaPorcentaje] =
            Valor(porcentaje);
        auto d = residencial(e);
        d->calificacion();
        EXPECT_EQ(d->mensajeError(), "");
        return Valor(std::shared_ptr<qv4z::ObjetoHost>(d->resultados())).repr();
    };
    EXPECT_EQ(calificar(""), calificar("60.00"));
}

// A part of a contribution counts only with its tick on, as the plug-in reads it: unticked, the
// building is rated as without it, even where it holds what no figure is; a row without its
// ticks (an older shape) counts both.
TEST(calificacionResidencial, unaParteDeContribucionSinMarcarNoCuenta) {
    // 60 % of the DHW and 20 % of the heating from the sun; 500 kWh generated, 300 kWh of heat
    // recovered and 400 kWh of gas burnt for it. Ticks none: the row without them.
    const auto fila = [](const std::string& porcACS, const std::string& generada,
                         std::optional<std::pair<bool, bool>> marcas) {
        Valor f =
            Valor::lista({Valor("Solar y cogeneración"), Valor("renovable"),
                          Valor::lista({Valor(porcACS), Valor("20"), Valor(""), Valor(false)}),
                          Valor::lista({Valor(generada), Valor(""), Valor("300"), Valor(""),
                                        Valor("400"), Valor("Gas Natural")})});
        if (marcas) {
            f.push(Valor::lista({Valor(marcas->first), Valor(marcas->second)}));
            f.push(Valor("Edificio Objeto"));
        }
        return f;
    };
    struct Caso {
        const char* que;
        Valor contribucion;
        bool cuenta;
    };
    const Caso casos[] = {
        {"las dos partes marcadas", fila("60", "500", std::pair{true, true}), true},
        {"la renovable marcada", fila("60", "", std::pair{true, false}), true},
        {"la renovable sin marcar", fila("60", "", std::pair{false, false}), false},
        {"la renovable sin marcar, sin cifra", fila("sesenta", "", std::pair{false, false}), false},
        {"la de generación marcada", fila("", "500", std::pair{false, true}), true},
        {"la de generación sin marcar", fila("", "500", std::pair{false, false}), false},
        {"la de generación sin marcar, sin cifra", fila("", "mucha", std::pair{false, false}),
         false},
        {"ninguna marcada", fila("60", "500", std::pair{false, false}), false},
        {"una fila sin marcas", fila("60", "500", std::nullopt), true},
    };
    const char* cifras[] = {"ddaNetaACS",
                            "ddaNetaCal",
                            "enFinal",
                            "enPrimNoRen",
                            "enPrimRen",
                            "emisiones",
                            "enFinalContrib_Electricidad"};
    // The figures of a dwelling with a water heater and a boiler, and that contribution.
    const auto calificada = [&](std::optional<Valor> contribucion) {
        auto e = prueba::vivienda();
        e.inst[0].push(prueba::generador("Termo", "Electricidad", "90", "", "", 100.0));
        e.inst[1].push(prueba::generador("Caldera", "Gas Natural", "", "80", "", 100.0));
        if (contribucion) e.inst[6].push(*contribucion);
        auto d = residencial(e);
        d->calificacion();
        EXPECT_TRUE(d->casoValido()) << d->mensajeError();
        std::vector<double> r;
        for (const char* c : cifras) r.push_back(d->resultados()->numero(c));
        return r;
    };
    const auto sin = calificada(std::nullopt);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const auto r = calificada(c.contribucion);
        if (c.cuenta)
            EXPECT_NE(r, sin);
        else
            EXPECT_EQ(r, sin);
    }
}

TEST(calificacionResidencial, energiaPrimariaRenovableDeLaFotovoltaicaYLaBombaDeCalor) {
    // All electric: a water heater and a heat pump of 300 % for heating; cooling
    // on the default electric system. Primary energy is weighted as EN ISO
    // 52000-1 does with the recognised document's factors (peninsular grid
    // 1.954 non-renewable, 0.414 renewable; on-site PV and ambient heat 0 / 1).
    auto e = prueba::vivienda();
    e.inst[0].push(prueba::generador("Termo", "Electricidad", "100", "", "", 100.0));
    e.inst[3].push(prueba::generador("Bomba de calor", "Electricidad", "", "300", "", 100.0));
    auto d = residencial(e);
    d->calificacion();
    ASSERT_TRUE(d->casoValido()) << d->mensajeError();
    auto sinPV = d->resultados();
    const double cal = sinPV->numero("ddaBrutaCal");
    const double red = sinPV->numero("enFinalTotal_Electricidad");
    const double ambiente = cal * (1.0 - 1.0 / 3.0);  // the heat pump's ambient heat
    EXPECT_NEAR(sinPV->numero("enPrimNoRen"), red * 1.954, 1e-9);
    EXPECT_NEAR(sinPV->numero("enPrimRen"), red * 0.414 + ambiente * 1.0, 1e-9);
    // 500 kWh of PV over 100 m², all of it used in the building: the grid
    // delivers 5 kWh/m² less and the PV yield counts at its renewable factor 1.0.
    e.inst[6].push(contribucion("", "500.0"));
    d = residencial(e);
    d->calificacion();
    auto conPV = d->resultados();
    EXPECT_NEAR(conPV->numero("enPrimNoRen"), (red - 5.0) * 1.954, 1e-9);
    EXPECT_NEAR(conPV->numero("enPrimRen"), (red - 5.0) * 0.414 + 5.0 * 1.0 + ambiente, 1e-9);
    EXPECT_NEAR(conPV->numero("emisiones"), (red - 5.0) * kElecCo2, 1e-9);
}

TEST(calificacionResidencial, sinCalefaccionSeCalculaConElSistemaPorDefectoYLoAvisa) {
    auto e = prueba::vivienda();
    e.inst[0].push(prueba::generador("Termo", "Electricidad", "95", "", "", 100.0));
    auto d = residencial(e);
    d->calificacion();
    EXPECT_FALSE(d->casoValido());
    EXPECT_NE(d->mensajeAviso().find("calefacción"), std::string::npos);
    EXPECT_EQ(d->mensajeError(), "");
    auto r = d->resultados();
    EXPECT_NEAR(r->numero("enFinalCal_Gas Natural"), r->numero("ddaBrutaCal") / 0.92, 1e-9);
    EXPECT_NEAR(r->numero("enFinalACS_Electricidad"), kACSMadrid / 0.95, 1e-9);
    EXPECT_EQ(r->texto("enPrimNoRen_nota").size(), 1u);
    // The real figures leave out the default systems; the consumption by fuel keeps them.
    EXPECT_EQ(r->numero("enFinalReal_GasNatural"), 0.0);
    EXPECT_NEAR(r->numero("enFinalReal_Electricidad"), kACSMadrid / 0.95, 1e-9);
    auto c = r->calculoConsumoEnFinalSegunCombustible();
    EXPECT_NEAR(c["Gas Natural"].comoFloat(), r->numero("ddaBrutaCal") / 0.92, 1e-9);
    // Default cooling of a dwelling: electric, 2.60 (DB-HE 2019, Table 4.5-HE0).
    EXPECT_NEAR(c["Electricidad"].comoFloat(), kACSMadrid / 0.95 + r->numero("ddaBrutaRef") / 2.6,
                1e-9);
}

TEST(calificacionResidencial, elFrioPorDefectoDe260PesaMenosQueElDe200) {
    // No cooling system: the building and its reference both cool on the default
    // system, so the cooling share of each indicator is ddaRef / 2.60 × factor,
    // 2.0 / 2.6 of what the 2013 figure gave.
    auto e = prueba::vivienda("Sevilla", "B4");
    e.inst[4].push(prueba::generador("Caldera", "Gas Natural", "90", "90", "", 100.0));
    auto d = residencial(e);
    d->calificacion();
    ASSERT_TRUE(d->casoValido()) << d->mensajeError();
    auto r = d->resultados(), ref = d->resultadosEdifRef();
    ASSERT_GT(r->numero("ddaBrutaRef"), 1.0);
    EXPECT_NEAR(r->numero("enFinalRef_Electricidad"), r->numero("ddaBrutaRef") / 2.6, 1e-9);
    EXPECT_NEAR(r->numero("enPrimNoRenRef"), r->numero("ddaBrutaRef") / 2.6 * kElecNren, 1e-9);
    EXPECT_NEAR(ref->numero("enFinalRef_Electricidad"), ref->numero("ddaBrutaRef") / 2.6, 1e-9);
    EXPECT_EQ(r->numero("enFinalReal_Electricidad"), 0.0);
}

TEST(calificacionResidencial, infiltracionDelEnsayoODeLaPermeabilidad) {
    auto renovaciones = [](const prueba::Edificio& e, bool existente = true) {
        auto args = prueba::argumentos(e);
        args.esEdificioExistente = Valor(existente);
        auto d = std::make_shared<datosEdificio>(args);
        d->calificacion();
        EXPECT_EQ(d->mensajeError(), "");
        auto g = d->get("datosGlobales").comoObjeto();
        return std::make_pair(g->get("renovacionesHora").comoFloat(),
                              g->get("origenInfiltracion").comoTexto());
    };
    // No test and no opening permeability: the ventilation alone, and it says so.
    auto e = prueba::vivienda();
    auto [n, origen] = renovaciones(e);
    EXPECT_DOUBLE_EQ(n, 0.63);
    EXPECT_NE(origen.find("sin datos"), std::string::npos);
    // Windows of class 2 (27 m³/h·m² at 100 Pa): 4 × 4 m² × 27 = 432 m³/h; opaque
    // envelope against outdoor air, 4 × 21 m² of facade + 100 m² of roof at 29
    // (existing building) = 5336 m³/h. n50 = 0.5^0.67 × 5768 / 250 m³;
    // n_inf = 2 × 0.02 × n50 = 0.9122 h⁻¹ on top of the 0.63 of ventilation.
    for (std::size_t i = 0; i < e.env[1].size(); ++i)
        e.env[1][i].comoObjeto()->set("permeabilidadValor", Valor("27"));
    std::tie(n, origen) = renovaciones(e);
    EXPECT_NEAR(n, 0.63 + 0.04 * std::pow(0.5, 0.67) * 5768.0 / 250.0, 1e-12);
    EXPECT_EQ(origen, "permeabilidad de huecos y opacos");
    // A new building's opaque envelope leaks 16.
    std::tie(n, origen) = renovaciones(e, false);
    EXPECT_NEAR(n, 0.63 + 0.04 * std::pow(0.5, 0.67) * (432.0 + 184.0 * 16.0) / 250.0, 1e-12);
    // An air-tightness test wins: 100 l/s at 50 Pa over 250 m³ is n50 = 1.44 h⁻¹.
    e.gen[13] = Valor::lista({Valor(true), Valor("100"), Valor("0,67")});
    std::tie(n, origen) = renovaciones(e);
    EXPECT_NEAR(n, 0.63 + 0.04 * 1.44, 1e-12);
    EXPECT_EQ(origen, "ensayo de estanqueidad");
    // A ticked test without its flow is an error, not a default.
    e.gen[13] = Valor::lista({Valor(true), Valor(""), Valor("")});
    auto d = residencial(e);
    d->calificacion();
    EXPECT_NE(d->mensajeError().find("estanqueidad"), std::string::npos);
}

// Internal heat capacity from the elements' own masses: half the element, at
// most 250 kg/m² (10 cm of 2500 kg/m³ concrete), at 1000 J/(kg·K), plus the
// furniture (45 kg/m² × 1200 J/(kg·K) in dwellings, 30 in other uses: 2018
// draft "Condiciones técnicas…", Tables 14 and 24-29). The test dwelling: 84 m²
// of net facade, 100 m² of roof, 100 m² of slab and 30 m² of party wall.
TEST(calificacionResidencial, capacidadTermicaDeLasMasasDeLosElementos) {
    struct Caso {
        const char* nombre;
        Valor masa;
        bool terciario;
        double capacidad;  // J/K; 0: the class "Media" stands
    } casos[] = {
        {"200 kg/m²: 100 kg/m² eficaces", Valor(200.0), false, 314.0 * 100e3 + 100 * 54e3},
        {"600 kg/m²: tope de 250", Valor("600"), false, 314.0 * 250e3 + 100 * 54e3},
        {"otros usos: mobiliario de 30 kg/m²", Valor(200.0), true, 314.0 * 100e3 + 100 * 36e3},
        {"sin masas: la clase", Valor(""), false, 0.0},
    };
    for (const auto& c : casos) {
        auto e = prueba::vivienda();
        if (c.terciario) e.gen[20] = Valor("Intensidad Media - 12h");
        for (std::size_t i = 0; i < e.env[0].size(); ++i) e.env[0][i][4] = c.masa;
        auto m = leerModelo(!c.terciario, e.gen, e.env, e.inst);
        EXPECT_NEAR(m.capacidadInterna, c.capacidad, 1e-6) << c.nombre;
    }
    // A heavier building uses its gains better: less heating.
    auto ligero = prueba::vivienda(), pesado = prueba::vivienda();
    for (std::size_t i = 0; i < ligero.env[0].size(); ++i) {
        ligero.env[0][i][4] = Valor(20.0);
        pesado.env[0][i][4] = Valor(500.0);
    }
    EXPECT_LT(calcular(leerModelo(true, pesado.gen, pesado.env, pesado.inst)).ddaCal,
              calcular(leerModelo(true, ligero.gen, ligero.env, ligero.inst)).ddaCal);
    // A mass that is not a number stops the rating, naming the element.
    auto e = prueba::vivienda();
    e.env[0][4][4] = Valor("pesada");
    try {
        leerModelo(true, e.gen, e.env, e.inst);
        ADD_FAILURE() << "una masa que no es un número se aceptó";
    } catch (const DatosNoValidos& x) {
        EXPECT_EQ(std::string(x.what()),
                  "la masa del cerramiento «Cubierta» («pesada») no es un número");
    }
}

// The frame's own absorptance, when the opening gives one, with its U; bad values stop.
TEST(calificacionResidencial, absortividadDelMarcoDeCadaHueco) {
    auto e = prueba::vivienda();
    auto m = leerModelo(true, e.gen, e.env, e.inst);
    const auto ventana = [](const ModeloEdificio& x) {
        for (const auto& el : x.elementos)
            if (el.nombre == "Ventana Sur") return el.el;
        return libreriaQV4Z::funcionesCalculoISO52016::Elemento{};
    };
    EXPECT_EQ(ventana(m).Umarco, 0.0);  // none given: no frame gain
    e.env[1][2].comoObjeto()->set("absortividadValor", Valor("0.7"));
    auto conMarco = leerModelo(true, e.gen, e.env, e.inst);
    EXPECT_DOUBLE_EQ(ventana(conMarco).absortividad, 0.7);
    EXPECT_DOUBLE_EQ(ventana(conMarco).Umarco, 3.2);
    EXPECT_GT(calcular(conMarco).ddaRef, calcular(m).ddaRef);
    for (const char* malo : {"1.5", "-0.1", "oscuro"}) {
        e.env[1][2].comoObjeto()->set("absortividadValor", Valor(malo));
        EXPECT_THROW(leerModelo(true, e.gen, e.env, e.inst), DatosNoValidos) << malo;
    }
}

// Movable protection (the host's summer corrector) acts in the residential
// profile's cooling months, June to September, for every use: other uses'
// profiles have set-points all year and no season of their own.
TEST(calificacion, laProteccionMovilEnLosMesesDeVeranoDelPerfil) {
    for (bool terciario : {false, true}) {
        auto e = prueba::vivienda();
        if (terciario) e.gen[20] = Valor("Intensidad Media - 12h");
        for (std::size_t i = 0; i < e.env[1].size(); ++i) {
            e.env[1][i].comoObjeto()->set("correctorFSInvierno", Valor(0.9));
            e.env[1][i].comoObjeto()->set("correctorFSVerano", Valor(0.3));
        }
        auto m = leerModelo(!terciario, e.gen, e.env, e.inst);
        for (const auto& el : m.elementos) {
            if (el.categoria != Categoria::Hueco) continue;
            for (std::size_t mes = 0; mes < 12; ++mes)
                EXPECT_DOUBLE_EQ(el.el.factorSombra[mes], mes >= 5 && mes <= 8 ? 0.3 : 0.9)
                    << (terciario ? "otros usos, mes " : "vivienda, mes ") << mes + 1;
        }
    }
}

// Other uses ventilate in their hours of use and take the infiltration in the
// hours their profile gives it (12 h: 68 of 168 hours in use, infiltration in
// 100 of 168): the monthly method's time means of the air flow.
TEST(calificacionTerciario, ventilacionEnHorasDeUsoEInfiltracionFuera) {
    auto e = prueba::vivienda();
    e.gen[20] = Valor("Intensidad Media - 12h");
    auto m = leerModelo(false, e.gen, e.env, e.inst);
    EXPECT_NEAR(m.renovaciones, 1.0 * 68.0 / 168.0, 1e-6);
    for (std::size_t i = 0; i < e.env[1].size(); ++i)
        e.env[1][i].comoObjeto()->set("permeabilidadValor", Valor("27"));
    m = leerModelo(false, e.gen, e.env, e.inst);
    // n_inf of the infiltration test above: 2·0.02·0.5^0.67·5768/250 h⁻¹.
    const double nInf = 0.04 * std::pow(0.5, 0.67) * 5768.0 / 250.0;
    EXPECT_NEAR(m.infiltracion, nInf, 1e-12);
    EXPECT_NEAR(m.renovaciones, 68.0 / 168.0 + nInf * 100.0 / 168.0, 1e-6);
    // A rate of the general data is the one of the hours of use too.
    e.gen[16] = Valor("2");
    m = leerModelo(false, e.gen, e.env, e.inst);
    EXPECT_NEAR(m.renovaciones, 2.0 * 68.0 / 168.0 + nInf * 100.0 / 168.0, 1e-6);
}

// The test dwelling (Madrid, D3) rated by hand under the residential profile,
// January heating and July cooling, EN ISO 13790 monthly method; the slab's U is
// the one of d_t = 1 m so that its ground temperature is worked without iteration.
//
//  input                         value                        source
//  θe Jan / Jul                  4.9 / 24.3 °C                reference climate D3
//  I Jan (N, E, S, O, roof)      18.18 35.15 87.21 39.50 54.07 kWh/m²   same
//  I Jul                         58.74 124.85 89.60 125.31 219.93 kWh/m² same
//  set-points                    19 (Jan) / 26 (Jul) °C       DB-HE 2019 Annex D, time means
//  internal gains                4.8119 W/m²                  same, weekly mean
//  ventilation                   0.63, July + 3.37·8/24 h⁻¹   reference OpenStudio model
//  C_m                           314·100e3 + 100·54e3 = 36.8 MJ/K   element masses, furniture
//  U slab                        4/(5π+1)·ln(5π+1) = 0.674142 EN ISO 13370, B′ = 5, d_t = 1
//
//  H_tr = 84·0.6 + 100·0.4 + 100·0.674142 + 16·2.88 + 0.5·40 = 223.8942 W/K
//  ground: mean 13.6, amplitude 9.8, H_pe = 42.4785, β = 0.897264:
//    θ_g Jan = 13.6 − (42.4785/67.4142)·9.8·cos(2π·0.897264/12) = 8.093938 °C
//    θ_g Jul = 19.106062 °C
//  January (t = 2.6784 Ms): H_ve = 52.5 W/K
//    Q_ht = 276.3942·14.1·t − 67.4142·(8.093938 − 4.9)·t = 9861.444 MJ
//    Q_sol,gl = Σ 0.9·0.75·0.8·4·I·3.6 = 1399.991, sky 4·0.5·0.04·2.88·4·4.5·11·t = 122.187
//    Q_sol,op = Σ 0.6·0.04·U·A·I·3.6 = 382.865, sky 345.771; Q_int = 481.19·t = 1288.819
//    Q_gn = 2603.718; γ = 0.264030; τ = 36.8e6/3600/276.3942 = 36.984 h, a = 3.46561
//    η = (1 − γ^a)/(1 − γ^(a+1)) = 0.992694; Q_H = 7276.749 MJ → 20.2132 kWh/m²
//  July: H_ve = 146.1111 W/K; Q_ht = 2622.567 MJ; Q_gn = 5113.499 MJ; γ = 1.949807;
//    τ = 27.627 h, a = 2.84182; η_C = (1 − γ^−a)/(1 − γ^−(a+1)) = 0.920879;
//    Q_C = 2698.432 MJ; cooling in 16 h of 24: 1 − 3·(15/τ)·γ·(1/3) < 2/3, so
//    a_C = 2/3 → 4.9971 kWh/m²
TEST(calificacionResidencial, viviendaCalculadaAManoConElPerfil) {
    auto e = prueba::vivienda();
    const double Us = 4.0 / (M_PI * 5.0 + 1.0) * std::log(M_PI * 5.0 + 1.0);
    e.env[0][5][3] = Valor(Us);
    auto m = leerModelo(true, e.gen, e.env, e.inst);
    EXPECT_NEAR(m.capacidadInterna, 36.8e6, 1e-6);
    ASSERT_EQ(m.temperaturaTerreno.size(), 12u);
    EXPECT_NEAR(m.temperaturaTerreno[0], 8.093938, 1e-5);
    EXPECT_NEAR(m.temperaturaTerreno[6], 19.106062, 1e-5);
    const auto c = calcular(m);
    EXPECT_NEAR(c.ddaCalMensual[0], 20.2132, 1e-4);
    EXPECT_NEAR(c.ddaRefMensual[6], 4.9971, 1e-4);
    EXPECT_EQ(c.ddaRefMensual[0], 0.0);
    EXPECT_EQ(c.ddaCalMensual[6], 0.0);
}

TEST(calificacionResidencial, perfilResidencialNochesDeVeranoYHorasSinFrio) {
    // DB-HE 2019 residential profile: cooling set-points in 16 of the 24 hours
    // (7 to 15 h free); June to September nights (0 to 8 h) ventilated at
    // 4 h⁻¹ in place of 0.63: a daily mean of (4 − 0.63)·8/24 = 1.1233 h⁻¹ more.
    auto e = prueba::vivienda();
    auto m = leerModelo(true, e.gen, e.env, e.inst);
    EXPECT_NEAR(m.fraccionDiasRefrigeracion, 16.0 / 24.0, 1e-6);
    for (std::size_t mes = 0; mes < 12; ++mes)
        EXPECT_NEAR(m.ventilacionAdicional[mes], mes >= 5 && mes <= 8 ? 3.37 * 8.0 / 24.0 : 0.0,
                    1e-12)
            << mes;
    EXPECT_DOUBLE_EQ(m.renovaciones, 0.63);
    // Both cut the cooling need of a continuously cooled dwelling.
    auto continuo = m;
    continuo.fraccionDiasRefrigeracion = 1.0;
    continuo.ventilacionAdicional = {};
    EXPECT_LT(calcular(m).ddaRef, calcular(continuo).ddaRef);
}

TEST(calificacionResidencial, elBalanceRecibeElPerfilElTerrenoYLaVentilacion) {
    // The test dwelling (100 m², 2.5 m, Madrid D3), its balance assembled by
    // hand from the published inputs:
    //   set-points 19 / 26 °C (DB-HE 2019 Annex D, time averages), gains
    //   4.8119 W/m² (same profile, weekly mean), 0.63 h⁻¹ plus (4 − 0.63)·8/24 on
    //   June-September nights, the ground at the slab temperature of EN ISO 13370
    //   (100 m² slab, P = 40 m, U 0.5), cooling reduced for 16 h of 24 with
    //   a = max(f, 1 − 3·(15/τ)·γ_C·(1 − f)), f = 16/24 (EN ISO 13790, b_red 3, τ_0 15 h),
    //   C_m of the elements at 200 kg/m² (314 m² × 100 kg/m² × 1000 J/(kg·K)) and
    //   the furniture (100 m² × 45 kg/m² × 1200 J/(kg·K)) = 36.8 MJ/K.
    namespace iso = libreriaQV4Z::funcionesCalculoISO52016;
    auto e = prueba::vivienda();
    auto m = leerModelo(true, e.gen, e.env, e.inst);
    struct Registro : iso::RegistroDemanda {
        std::vector<iso::Elemento> els;
        const std::vector<iso::Elemento>& elementos() const override { return els; }
        double sumaPsiL() const override { return 0.5 * 40.0; }
        double superficie() const override { return 100.0; }
    } reg;
    for (const auto& el : m.elementos) reg.els.push_back(el.el);
    const auto& clima = libreriaQV4Z::cargarClimaZona("D3");
    iso::EntradaBalance b;
    b.temperaturasExteriores.assign(clima.temperaturaMediaMensual.begin(),
                                    clima.temperaturaMediaMensual.end());
    b.consignaCalefaccion.assign(12, 19.0);
    b.consignaRefrigeracion.assign(12, 26.0);
    b.renovacionesHora.assign(12, 0.63);
    for (int mes = 5; mes <= 8; ++mes) b.renovacionesHora[mes] += (4.0 - 0.63) * 8.0 / 24.0;
    b.alturaLibre = 2.5;
    b.capacidadCalorificaInterna = 36.8e6;
    b.cargasInternas.assign(12, 4.8119 * 100.0);
    auto suelo = iso::temperaturaTerrenoMensual(clima.temperaturaMediaMensual, 100.0, 40.0, 0.5);
    b.temperaturaTerreno.assign(suelo.begin(), suelo.end());
    auto r = iso::balanceMensual(reg, clima, b);
    auto c = calcular(m);
    EXPECT_NEAR(c.ddaCalMensual[0], iso::tokWh(r.calefaccion[0]) / 100.0, 1e-9);
    const double f = 16.0 / 24.0;
    const double a = std::max(f, 1.0 - 3.0 * (15.0 / r.constanteTiempo[6]) * r.gammaC[6] * (1 - f));
    ASSERT_GT(r.refrigeracion[6], 0.0);
    EXPECT_NEAR(c.ddaRefMensual[6], a * iso::tokWh(r.refrigeracion[6]) / 100.0, 1e-9);
    EXPECT_EQ(c.ddaCalMensual[6], 0.0);  // July is outside the heating season
}

TEST(calificacionResidencial, elEdificioDeReferenciaSaleConLetraD) {
    // Envelope at the reference U-values of winter zone D and no systems: the
    // building is its own reference, C1 = 1, the first value of class D.
    auto e = prueba::vivienda("Madrid", "D3", 0.60);
    Valor& el = e.env[0];
    el[4][3] = Valor(0.40);
    el[5][3] = Valor(0.60);
    for (std::size_t i = 0; i < e.env[1].size(); ++i) {
        auto h = e.env[1][i].comoObjeto();
        h->set("Uvidrio", Valor(2.7));
        h->set("Umarco", Valor(2.7));
    }
    auto d = residencial(e);
    d->calificacion();
    auto r = d->resultados(), ref = d->resultadosEdifRef();
    EXPECT_NEAR(r->numero("enPrimNoRen"), ref->numero("enPrimNoRen"), 1e-9);
    EXPECT_NEAR(r->numero("ddaBrutaCal"), ref->numero("ddaBrutaCal"), 1e-9);
    EXPECT_EQ(r->texto("enPrimNoRen_nota"), "D");
    EXPECT_EQ(r->texto("emisiones_nota"), "D");
}

TEST(calificacionResidencial, aislarLaFachadaBajaLaDemandaYNoEmpeoraLaLetra) {
    double demandaAnterior = 1e300;
    char letraAnterior = 'Z';
    for (double U : {2.0, 1.2, 0.8, 0.5, 0.3, 0.2}) {
        auto e = prueba::vivienda("Burgos", "E1", U);
        e.inst[4].push(prueba::generador("Caldera", "Gasóleo-C", "85", "85", "", 100.0));
        auto d = residencial(e);
        d->calificacion();
        ASSERT_TRUE(d->casoValido()) << d->mensajeError();
        auto r = d->resultados();
        EXPECT_LT(r->numero("ddaBrutaCal"), demandaAnterior) << "U = " << U;
        char letra = r->texto("enPrimNoRen_nota").at(0);
        EXPECT_LE(letra, letraAnterior) << "U = " << U;
        demandaAnterior = r->numero("ddaBrutaCal");
        letraAnterior = letra;
    }
}

TEST(calificacionResidencial, canariasUsaSuClimaYSuElectricidad) {
    auto e = prueba::vivienda("Las Palmas", "alpha3");
    e.inst[0].push(prueba::generador("Termo", "Electricidad", "100", "", "", 100.0));
    auto d = residencial(e);
    d->calificacion();
    EXPECT_EQ(
        d->get("datosIniciales").comoObjeto()->get("zonaHE1PeninsularOExtrapeninsular").comoTexto(),
        "alpha3c");
    auto r = d->resultados();
    // Canary electricity: 0.776 kg/kWh; mains water of Las Palmas.
    EXPECT_NEAR(r->numero("emisiones") - r->numero("emisionesCal") - r->numero("emisionesRef"),
                r->numero("ddaBrutaACS") * 0.776, 1e-9);
}

TEST(calificacionTerciario, oficinaConIluminacionYAuxiliares) {
    auto e = prueba::vivienda("Barcelona", "C2");
    e.gen[1] = Valor("Intensidad Media - 12h");
    e.gen[20] = Valor("Intensidad Media - 12h");
    e.gen[9] = Valor("");
    e.inst[3].push(prueba::generador("Bomba de calor", "Electricidad", "", "300", "250", 100.0));
    // Lighting 1000 W over 100 m²; a fan of 500 kWh/year, a pump of 200 kWh/year.
    e.inst[7].push(Valor::lista(
        {Valor("Oficinas"), Valor("iluminacion"), Valor(1000.0), Valor(10.0), Valor(""),
         Valor("100.0"), Valor(false), Valor("Oficina"), Valor("Conocido(ensayado/justificado)"),
         Valor::lista({Valor("1000"), Valor("500")}), Valor::lista({Valor(false), Valor("0.0")}),
         Valor("Edificio Objeto")}));
    Valor fila = Valor::lista();
    for (int i = 0; i < 20; ++i) fila.push(Valor(""));
    fila[0] = Valor("Ventilador");
    fila[2] = Valor("500.0");
    e.inst[9].push(fila);
    Valor bomba = fila.copiaProfunda();
    bomba[0] = Valor("Bomba");
    bomba[2] = Valor("200.0");
    e.inst[10].push(bomba);
    auto d = terciario(e);
    d->calificacion();
    ASSERT_TRUE(d->casoValido()) << d->mensajeError();
    auto r = d->resultados();
    // 12 h: 5 × 12 h + 8 h on Saturday = 68 h a week, × 365/7 = 3545.71 h a year.
    const double ilum = 1000.0 * (68.0 / 7.0 * 365.0) / 1000.0 / 100.0;
    EXPECT_NEAR(r->numero("enFinalIlum_Electricidad"), ilum, 1e-2);
    EXPECT_NEAR(r->numero("enFinalVentiladores_Electricidad"), 5.0, 1e-12);
    EXPECT_NEAR(r->numero("enFinalBombas_Electricidad"), 2.0, 1e-12);
    EXPECT_EQ(r->numero("ddaBrutaACS"), 0.0);
    const double cal = r->numero("ddaBrutaCal") / 3.0, ref = r->numero("ddaBrutaRef") / 2.5;
    const double elec = cal + ref + r->numero("enFinalIlum_Electricidad") + 7.0;
    EXPECT_NEAR(r->numero("enFinalReal_Electricidad"), elec, 1e-9);
    EXPECT_NEAR(r->numero("enPrimNoRen"), elec * kElecNren, 1e-9);
    EXPECT_NEAR(r->numero("emisiones"), elec * kElecCo2, 1e-9);
    EXPECT_EQ(r->texto("emisiones_nota").size(), 1u);
    // Lighting also warms the building: it is counted in the internal gains.
    EXPECT_GT(r->numero("ddaBrutaRef"), 0.0);
}

// Daylight control: the controlled area draws the share the windows leave it, by the host's
// daylight functions on the building's openings; the rest draws in full.
TEST(calificacionTerciario, elControlDeLuzNaturalRebajaLaIluminacion) {
    auto e = prueba::vivienda("Barcelona", "C2");
    e.gen[1] = Valor("Intensidad Media - 12h");
    e.gen[20] = Valor("Intensidad Media - 12h");
    e.gen[9] = Valor("");
    e.inst[3].push(prueba::generador("Bomba de calor", "Electricidad", "", "300", "250", 100.0));
    auto luz = [](bool control) {
        return Valor::lista(
            {Valor("Oficinas"), Valor("iluminacion"), Valor(1000.0), Valor(10.0), Valor(""),
             Valor("100.0"), Valor(false), Valor("Oficina"),
             Valor("Conocido(ensayado/justificado)"), Valor::lista({Valor("1000"), Valor("500")}),
             Valor::lista({Valor(control), Valor("60.0")}), Valor("Edificio Objeto")});
    };
    e.inst[7].push(luz(false));
    auto sin = terciario(e);
    sin->calificacion();
    ASSERT_TRUE(sin->casoValido()) << sin->mensajeError();
    e.inst[7][0] = luz(true);
    auto con = terciario(e);
    con->calificacion();
    ASSERT_TRUE(con->casoValido()) << con->mensajeError();
    namespace natural = qv4z::Calculos::funcionIluminacionNatural;
    const double gVis =
        natural::calculoRadiacionSolarHuecosParaIluminacion(e.env[1], 100.0, "Edificio Objeto");
    ASSERT_GT(gVis, 0.0);
    const double f = natural::fraccionamientoConsumo("Intensidad Media - 12h", 500.0, gVis);
    ASSERT_LT(f, 1.0);
    EXPECT_NEAR(con->resultados()->numero("enFinalIlum_Electricidad"),
                sin->resultados()->numero("enFinalIlum_Electricidad") * (40.0 + 60.0 * f) / 100.0,
                1e-9);
}

TEST(calificacionTerciario, referenciaConSusSistemasYLetraPorElIndiceC) {
    // An office with a heat pump for heating and cooling and an electric water
    // heater; 200 l/day of DHW, no solar zone given (zone I: 30 % solar minimum).
    auto e = prueba::vivienda("Madrid", "D3");
    e.gen[20] = Valor("Intensidad Baja - 8h");
    e.gen[9] = Valor("200");
    e.inst[0].push(prueba::generador("Termo", "Electricidad", "100", "", "", 100.0));
    e.inst[3].push(prueba::generador("Bomba de calor", "Electricidad", "", "300", "250", 100.0));
    auto d = terciario(e);
    d->calificacion();
    ASSERT_TRUE(d->casoValido()) << d->mensajeError();
    auto r = d->resultados(), ref = d->resultadosEdifRef();
    // Reference systems of other uses: heating on diesel oil at 0.7, cooling
    // electric at 1.7, DHW at 1.0 (electric) after the 30 % solar share.
    const double cal = ref->numero("ddaBrutaCal"), frio = ref->numero("ddaBrutaRef");
    const double acs = ref->numero("ddaBrutaACS");
    ASSERT_GT(cal, 0.0);
    ASSERT_GT(frio, 0.0);
    EXPECT_NEAR(acs, 2.0 * kACSMadrid, 1e-9);
    EXPECT_NEAR(ref->numero("ddaNetaACS"), 0.7 * acs, 1e-9);
    EXPECT_NEAR(ref->numero("enFinalCal_Gasóleo-C"), cal / 0.7, 1e-9);
    EXPECT_NEAR(ref->numero("enFinalRef_Electricidad"), frio / 1.7, 1e-9);
    EXPECT_NEAR(ref->numero("enFinalACS_Electricidad"), 0.7 * acs, 1e-9);
    // Diesel oil 1.179 / 0.311, peninsular electricity 1.954 / 0.331.
    const double elecRef = frio / 1.7 + 0.7 * acs + ref->numero("enFinalIlum_Electricidad");
    const double co2Ref = cal / 0.7 * 0.311 + elecRef * kElecCo2;
    EXPECT_NEAR(ref->numero("emisiones"), co2Ref, 1e-9);
    // The building: all electric.
    const double elec = r->numero("ddaBrutaCal") / 3.0 + r->numero("ddaBrutaRef") / 2.5 + acs +
                        r->numero("enFinalIlum_Electricidad");
    EXPECT_NEAR(r->numero("emisiones"), elec * kElecCo2, 1e-9);
    // Letter by C = Io / Ir on 0.40 / 0.65 / 1.00 / 1.3 / 1.6 / 2.
    const double C = r->numero("emisiones") / co2Ref;
    const char* letra = C < 0.40   ? "A"
                        : C < 0.65 ? "B"
                        : C < 1.0  ? "C"
                        : C < 1.3  ? "D"
                        : C < 1.6  ? "E"
                        : C < 2.0  ? "F"
                                   : "G";
    EXPECT_EQ(r->texto("emisiones_nota"), letra) << "C = " << C;
    EXPECT_NEAR(r->numero("emisiones_limiteAB"), 0.40 * co2Ref, 1e-9);
    EXPECT_NEAR(r->numero("emisiones_limiteFG"), 2.0 * co2Ref, 1e-9);
    EXPECT_EQ(ref->texto("emisiones_nota"), "D");
}

TEST(calificacionTerciario, menosHorasDeUsoMenosDemandaDeCalefaccion) {
    double anterior = 0;
    for (const char* perfil : {"Intensidad Baja - 8h", "Intensidad Baja - 12h",
                               "Intensidad Baja - 16h", "Intensidad Baja - 24h"}) {
        auto e = prueba::vivienda("Burgos", "E1");
        e.gen[20] = Valor(perfil);
        auto d = terciario(e);
        d->calificacion();
        ASSERT_EQ(d->mensajeError(), "") << perfil;
        const double cal = d->resultados()->numero("ddaBrutaCal");
        EXPECT_GT(cal, anterior) << perfil;
        anterior = cal;
    }
}

TEST(calificacionTerciario, perfilDesconocidoNoSeCalifica) {
    auto e = prueba::vivienda();
    auto d = terciario(e);  // general data of a dwelling: no use profile
    d->calificacion();
    EXPECT_FALSE(d->casoValido());
    EXPECT_NE(d->mensajeError().find("perfil de uso"), std::string::npos);
}

struct CasoMalo {
    const char* nombre;
    std::function<void(prueba::Edificio&)> estropear;
    const char* mensaje;
    bool entero = false;     // `mensaje` is the whole message, not a part of it
    bool terciario = false;  // rated as another use (its lighting counts)
};

// The building as an office with one lighting row of that lit area and, with daylight control,
// that controlled area.
void oficinaConLuz(prueba::Edificio& e, const Valor& iluminada, const Valor& controlada) {
    e.gen[1] = Valor("Intensidad Media - 12h");
    e.gen[20] = Valor("Intensidad Media - 12h");
    e.gen[9] = Valor("");
    e.inst[7].push(Valor::lista(
        {Valor("Oficinas"), Valor("iluminacion"), Valor(1000.0), Valor(10.0), Valor(""), iluminada,
         Valor(false), Valor("Oficina"), Valor("Conocido(ensayado/justificado)"),
         Valor::lista({Valor("1000"), Valor("500")}), Valor::lista({Valor(true), controlada}),
         Valor("Edificio Objeto")}));
}

TEST(calificacion, unEdificioIncompletoNoSeCalificaYDiceQueFalta) {
    const std::vector<CasoMalo> casos{
        {"sin superficie", [](auto& e) { e.gen[6] = Valor(""); }, "superficie útil"},
        {"superficie cero", [](auto& e) { e.gen[6] = Valor(0.0); }, "superficie útil"},
        {"sin altura", [](auto& e) { e.gen[7] = Valor(""); }, "falta la altura libre de planta",
         true},
        // A figure the host cannot read is said in the plug-in's words: the figure named as the
        // host's page names it, whose it is, the value as typed; one left blank, as missing.
        {"altura que no es un número", [](auto& e) { e.gen[7] = Valor("abc"); },
         "la altura libre de planta («abc») no es un número", true},
        {"ACS que no es un número", [](auto& e) { e.gen[9] = Valor("cien"); },
         "el consumo diario de ACS (l/día) («cien») no es un número", true},
        {"ventilación que no es un número", [](auto& e) { e.gen[16] = Valor("media"); },
         "la ventilación del inmueble (ren/h) («media») no es un número", true},
        {"superficie de cerramiento que no es un número",
         [](auto& e) { e.env[0][0][2] = Valor("veinte"); },
         "la superficie del cerramiento «Fachada Norte» («veinte») no es un número", true},
        {"cerramiento sin superficie", [](auto& e) { e.env[0][0][2] = Valor(""); },
         "falta la superficie del cerramiento «Fachada Norte»", true},
        {"porcentaje de marco que no es un número",
         [](auto& e) { e.env[1][2].comoObjeto()->set("porcMarco", Valor("veinte")); },
         "el porcentaje de marco del hueco «Ventana Sur» («veinte») no es un número", true},
        {"hueco sin porcentaje de marco",
         [](auto& e) { e.env[1][2].comoObjeto()->borrar("porcMarco"); },
         "falta el porcentaje de marco del hueco «Ventana Sur»", true},
        {"permeabilidad que no es un número",
         [](auto& e) { e.env[1][0].comoObjeto()->set("permeabilidadValor", Valor("alta")); },
         "la permeabilidad del hueco «Ventana Norte» («alta») no es un número", true},
        {"absortividad que no es un número",
         [](auto& e) { e.env[1][0].comoObjeto()->set("absortividadValor", Valor("clara")); },
         "la absortividad del marco del hueco «Ventana Norte» («clara») no es un número", true},
        {"ψ que no es un número", [](auto& e) { e.env[2][0][3] = Valor("0,4 W"); },
         "la transmitancia térmica lineal (ψ) del puente térmico «PT frente forjado» («0,4 W») no "
         "es un número",
         true},
        {"cobertura que no es un número",
         [](auto& e) {
             e.inst[1].push(prueba::generador("C", "Gas Natural", "", "90", "", 100.0));
             e.inst[1][0][5][1][1] = Valor("toda");
         },
         "la cobertura de calefacción de la instalación «C» («toda») no es un número", true},
        // A share the rating needs: with the area blank too, the service its word covers has
        // none (beside an area it needs none:
        // calificacionResidencial.unaSuperficieCubiertaSinPorcentajeSeCalificaComoConEl).
        {"cobertura sin porcentaje ni superficie",
         [](auto& e) {
             e.inst[1].push(prueba::generador("C", "Gas Natural", "", "90", "", 100.0));
             e.inst[1][0][5][1] = Valor::lista({Valor(""), Valor(" ")});
         },
         "falta la cobertura de calefacción de la instalación «C»", true},
        {"rendimiento que no es un número",
         [](auto& e) {
             e.inst[1].push(prueba::generador("C", "Gas Natural", "", "alto", "", 100.0));
         },
         "el rendimiento estacional de calefacción de la instalación «C» («alto») no es un número",
         true},
        // Read as blank, they were rated as left blank: each is said, as the plug-in refuses
        // it (the exponent, the lighting's areas, a party wall's area) or does not read it (the
        // correctors, which it works out anew from the devices).
        {"corrector de verano que no es un número",
         [](auto& e) { e.env[1][0].comoObjeto()->set("correctorFSVerano", Valor("alto")); },
         "el corrector del factor solar de verano del hueco «Ventana Norte» («alto») no es un "
         "número",
         true},
        {"corrector de invierno que no es un número",
         [](auto& e) { e.env[1][1].comoObjeto()->set("correctorFSInvierno", Valor("0,5 x")); },
         "el corrector del factor solar de invierno del hueco «Ventana Este» («0,5 x») no es un "
         "número",
         true},
        {"exponente del ensayo que no es un número",
         [](auto& e) {
             e.gen[13] = Valor::lista({Valor(true), Valor("50"), Valor("n")});
         },
         "el exponente n del ensayo de estanqueidad («n») no es un número", true},
        {"superficie de medianería que no es un número",
         [](auto& e) { e.env[0][6][2] = Valor("treinta"); },
         "la superficie del cerramiento «Medianera» («treinta») no es un número", true},
        {"superficie iluminada que no es un número",
         [](auto& e) { oficinaConLuz(e, Valor("cien"), Valor("60.0")); },
         "el dato «Superficie iluminada [m²]» de la instalación «Oficinas» («cien») no es un "
         "número",
         true, true},
        {"superficie con control que no es un número",
         [](auto& e) { oficinaConLuz(e, Valor("100.0"), Valor("sesenta")); },
         "el dato «Superficie con control de la iluminación [m²]» de la instalación «Oficinas» "
         "(«sesenta») no es un número",
         true, true},
        // Ticked, daylight control needs its area, as the plug-in reads the row.
        {"superficie con control en blanco",
         [](auto& e) { oficinaConLuz(e, Valor("100.0"), Valor(" ")); },
         "falta el dato «Superficie con control de la iluminación [m²]» de la instalación "
         "«Oficinas»",
         true, true},
        {"energía generada que no es un número",
         [](auto& e) { e.inst[6].push(contribucion("", "mucha")); },
         "el dato «Energía eléctrica generada [kWh]» de la instalación «Solar» («mucha») no es un "
         "número",
         true},
        // Sizes there and wrong say what is wrong with them, not that they are missing.
        {"superficie negativa", [](auto& e) { e.gen[6] = Valor(-288.0); },
         "la superficie útil del edificio: el valor -288.0 es negativo"},
        {"superficie desmesurada", [](auto& e) { e.gen[6] = Valor("1e300"); },
         "la superficie útil del edificio: el valor 1e+300 es demasiado grande (más de 10000000 "
         "m²)"},
        {"altura negativa", [](auto& e) { e.gen[7] = Valor(-2.7); },
         "la altura libre de planta: el valor -2.7 es negativo"},
        {"cerramiento de superficie negativa", [](auto& e) { e.env[0][1][2] = Valor(-20.0); },
         "la superficie del cerramiento «Fachada Este»: el valor -20.0 es negativo", true},
        {"hueco de superficie negativa",
         [](auto& e) { e.env[1][0].comoObjeto()->set("superficie", Valor(-2.0)); },
         "la superficie del hueco «Ventana Norte»: el valor -2.0 es negativo", true},
        {"puente de longitud desmesurada", [](auto& e) { e.env[2][0][4] = Valor(2e5); },
         "la longitud del puente térmico «PT frente forjado»: el valor 200000.0 es demasiado "
         "grande "
         "(más de 100000 m)",
         true},
        {"zona desconocida", [](auto& e) { e.gen[4] = Valor("Z9"); }, "zona climática"},
        {"provincia desconocida", [](auto& e) { e.gen[2] = Valor("Atlántida"); }, "provincia"},
        {"sin ACS", [](auto& e) { e.gen[9] = Valor(""); }, "ACS"},
        {"datos generales cortos", [](auto& e) { e.gen = Valor::lista({Valor("CTE")}); },
         "datos generales"},
        {"sin envolvente", [](auto& e) { e.env = Valor(); }, "envolvente"},
        {"sin cerramientos",
         [](auto& e) {
             e.env[0] = Valor::lista();
             e.env[1] = Valor::lista();
         },
         "envolvente"},
        {"U no numérica", [](auto& e) { e.env[0][0][3] = Valor("abc"); },
         "la U del cerramiento «Fachada Norte» («abc») no es un número", true},
        {"U negativa", [](auto& e) { e.env[0][1][3] = Valor(-1.0); }, "Fachada Este"},
        {"NaN", [](auto& e) { e.env[0][2][2] = Valor(std::nan("")); }, "Fachada Sur"},
        {"U desmesurada",
         [](auto& e) {
             e.env[0][0][3] = Valor(1e308);
             e.env[0][1][3] = Valor(1e308);
         },
         "envolvente"},
        {"contacto raro", [](auto& e) { e.env[0][0][14] = Valor("luna"); }, "contacto"},
        {"cerramiento roto", [](auto& e) { e.env[0][0] = Valor::lista({Valor("x")}); }, "forma"},
        {"hueco sin U", [](auto& e) { e.env[1][0].comoObjeto()->borrar("Uvidrio"); },
         "falta la transmitancia térmica del vidrio del hueco «Ventana Norte»", true},
        {"hueco mayor que su muro",
         [](auto& e) { e.env[1][0].comoObjeto()->set("superficie", Valor("30")); }, "huecos"},
        {"g fuera de rango", [](auto& e) { e.env[1][0].comoObjeto()->set("Gvidrio", Valor(1.5)); },
         "factor solar"},
        {"puente sin ψ", [](auto& e) { e.env[2][0][3] = Valor(); }, "puente térmico"},
        {"sin instalaciones", [](auto& e) { e.inst = Valor::lista(); }, "instalaciones"},
        {"generador sin rendimiento",
         [](auto& e) { e.inst[1].push(prueba::generador("C", "Gas Natural", "", "0", "", 100.0)); },
         "falta el rendimiento estacional de calefacción de la instalación «C»", true},
        {"cobertura de más",
         [](auto& e) {
             e.inst[1].push(prueba::generador("C1", "Gas Natural", "", "90", "", 100.0));
             e.inst[1].push(prueba::generador("C2", "Gas Natural", "", "90", "", 50.0));
         },
         "100 %"},
        {"combustible raro",
         [](auto& e) { e.inst[1].push(prueba::generador("C", "Uranio", "", "90", "", 100.0)); },
         "combustible"},
        {"contribución rota", [](auto& e) { e.inst[6].push(contribucion("ciento", "")); },
         "el dato «Porcentaje renovable de ACS [%]» de la instalación «Solar» («ciento») no es un "
         "número",
         true},
        {"contribución de más", [](auto& e) { e.inst[6].push(contribucion("150", "")); }, "100 %"},
        {"cubre más superficie",
         [](auto& e) {
             e.inst[1].push(prueba::generador("C", "Gas Natural", "", "90", "", 150.0));
         },
         "superficie"},
    };
    for (const auto& c : casos) {
        auto e = prueba::vivienda();
        c.estropear(e);
        auto d = c.terciario ? terciario(e) : residencial(e);
        ASSERT_NO_THROW(d->calificacion()) << c.nombre;
        EXPECT_FALSE(d->casoValido()) << c.nombre;
        EXPECT_EQ(d->mensajeAviso(), "") << c.nombre;
        if (c.entero)
            EXPECT_EQ(d->mensajeError(), c.mensaje) << c.nombre;
        else
            EXPECT_NE(d->mensajeError().find(c.mensaje), std::string::npos)
                << c.nombre << ": " << d->mensajeError();
        auto r = d->resultados();
        ASSERT_TRUE(r) << c.nombre;
        EXPECT_EQ(r->texto("enPrimNoRen_nota"), "") << c.nombre;
        EXPECT_EQ(r->texto("emisiones_nota"), "") << c.nombre;
        EXPECT_FALSE(r->get("calculado").verdad()) << c.nombre;
        EXPECT_TRUE(
            d->get("datosIniciales").comoObjeto()->has("zonaHE1PeninsularOExtrapeninsular"));
    }
    // A party wall carries no heat: whatever its U holds and its area left blank, the building
    // is rated; and so is an office whose lighting leaves its lit area blank (its whole power).
    auto e = prueba::vivienda();
    e.env[0][6][3] = Valor("");
    e.env[0][6][2] = Valor();
    auto d = residencial(e);
    d->calificacion();
    EXPECT_EQ(d->mensajeError(), "");
    auto oficina = prueba::vivienda();
    oficinaConLuz(oficina, Valor(""), Valor("60.0"));
    auto o = terciario(oficina);
    o->calificacion();
    EXPECT_EQ(o->mensajeError(), "");
}

TEST(calificacion, unaNuevaCalificacionBorraLaAnterior) {
    auto e = prueba::vivienda();
    auto d = residencial(e);
    d->calificacion();
    ASSERT_EQ(d->resultados()->texto("enPrimNoRen_nota").size(), 1u);
    e.gen[6] = Valor("");  // the inputs are shared: the next rating sees the change
    d->calificacion();
    EXPECT_EQ(d->resultados()->texto("enPrimNoRen_nota"), "");
    EXPECT_NE(d->mensajeError(), "");
}

TEST(calificacion, laCopiaProfundaConservaClaseYResultados) {
    auto d = residencial(prueba::vivienda());
    d->calificacion();
    auto c = std::dynamic_pointer_cast<datosEdificio>(d->copiaProfunda());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->clase(), claseDatosEdificio);
    ASSERT_TRUE(c->resultados());
    EXPECT_NE(c->resultados().get(), d->resultados().get());
    EXPECT_EQ(c->resultados()->numero("enPrimNoRen"), d->resultados()->numero("enPrimNoRen"));
    EXPECT_NE(c->get("datosGenerales").identidad(), d->get("datosGenerales").identidad());
    auto t = terciario(prueba::vivienda())->copiaProfunda();
    EXPECT_EQ(t->clase(), claseDatosEdificioTerciario);
}

TEST(repartoMensualACS, eneroYDiciembreMandanYJulioEsElMenor) {
    auto r = repartoMensualACS();
    double suma = 0;
    for (double x : r) suma += x;
    EXPECT_NEAR(suma, 1.0, 1e-12);
    EXPECT_EQ(r[0], r[11]);
    EXPECT_EQ(*std::min_element(r.begin(), r.end()), r[6]);
    EXPECT_EQ(*std::max_element(r.begin(), r.end()), r[0]);
}

}  // namespace
