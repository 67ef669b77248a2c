// The demand mixin: a one-zone box against a hand calculation, the set-back
// chain, the splits, the loads and the entry's checks.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "norv/librerias/interfazQiv_v23449/ISO52016/calculoISO52016.h"
#include "tests/norv/librerias/interfazQiv_v23449/ISO52016/fixturas.h"

namespace {

using namespace pruebasISO52016;
namespace f = libreriaQV4Z::funcionesCalculoISO52016;

// Fixture climate: outdoor temperatures, and sun on north, east = west, south, horizontal.
iso::DatosReferencia climaCaja() {
    // A monthly-values row differs from the others: its "fields" is the list of twelve numbers
    // itself, not an object.
    auto v = [](int pk, std::array<double, 12> x) {
        return json{{"pk", pk}, {"fields", meses(x)}};
    };
    // The numbers 1 to 5 in the climate are the pks of the monthly rows below, so both lists have
    // to change together. The schedule tables stay empty because the box starts without thermostat
    // calendars.
    return datos(json::array(), json::array(), json::array(),
                 json::array({clima(1, "Caja",
                                    {{"monthlyAverageTemperature", 1},
                                     {"northSolarRadiation", 2},
                                     {"westSolarRadiation", 3},
                                     {"southSolarRadiation", 4},
                                     {"horizontalSolarRadiation", 5}})}),
                 json::array({v(1, {5, 6, 9, 11, 15, 21, 24, 24, 19, 14, 9, 6}),
                              v(2, {20, 25, 35, 45, 55, 60, 60, 50, 40, 30, 20, 18}),
                              v(3, {40, 55, 80, 100, 120, 130, 140, 120, 95, 65, 45, 35}),
                              v(4, {100, 110, 120, 100, 90, 80, 90, 110, 120, 120, 100, 90}),
                              v(5, {60, 80, 120, 160, 200, 220, 240, 210, 150, 100, 65, 50})}));
}

// 10 × 10 m, 2.5 m high: walls U 0.5 (south wall 15 m² beside a 10 m² window
// U 2.5, g 0.6, frame 20 %), roof U 0.4, floor on the ground U 0.5, ψ·L 20 W/K;
// 0.5 air changes, medium inertia; 240 W occupancy ("Media", "12h"), 200 W
// lighting, 100 W equipment; 20 °C / 25 °C with no set-back.
class Caja : public iso::CalculoISO52016 {
  public:
    // Keeps a reference to the climate, so the reference data that owns it must outlive the box.
    explicit Caja(const iso::Clima& c) : clima_(c) {
        auto muro = [](const char* o, double a) {
            f::Elemento e;
            e.tipo = f::kFachada, e.area = a, e.U = 0.5, e.orientacion = o, e.absortividad = 0.6;
            return e;
        };
        // Each side measures 10 × 2.5 = 25 m². The south wall has 15 because the window takes the
        // other 10.
        elementos_ = {muro("Sur", 15), muro("Norte", 25), muro("Este", 25), muro("Oeste", 25)};
        f::Elemento v;
        // The glass counts as 0.9·0.6·0.8·10 = 4.32 m² of open collecting area, so January's 100
        // kWh/m² from the south gives 432 kWh.
        v.tipo = f::kHueco, v.area = 10, v.U = 2.5, v.orientacion = "Sur", v.g = 0.6,
        v.fraccionMarco = 0.2;
        f::Elemento cub;
        cub.tipo = f::kCubierta, cub.area = 100, cub.U = 0.4, cub.orientacion = "Techo",
        cub.absortividad = 0.6;
        f::Elemento suelo;
        // The floor adds its 0.5·100 = 50 W/K to the transmission, but being away from the outside
        // air it has no part in the sun and sky terms.
        suelo.tipo = f::kSuelo, suelo.area = 100, suelo.U = 0.5, suelo.alExterior = false;
        elementos_.insert(elementos_.end(), {v, cub, suelo});
        // Both night values are set to zero because a default calendar already has 8 h of set-back
        // on 7 nights. The reduced 16 °C has no effect until a test gives it hours.
        cal.temperaturaConsigna = 20, cal.temperaturaReducida = 16;
        cal.numeroHorasDiariosReduccionDuranteLaNoche = 0;
        cal.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana = 0;
        ref.temperaturaConsigna = 25;
    }
    const std::vector<f::Elemento>& elementos() const override { return elementos_; }
    double sumaPsiL() const override { return 20; }
    double getSuperficieNeta() const override { return neta; }
    double getSuperficie() const override { return 100; }
    double getAlturaMediaLibre() const override { return 2.5; }
    std::string getTipoConstruccion() const override { return "Media"; }
    double getVentilacion() const override { return 0.5; }
    // With no ventilation calendar the non-residential rate is flat, 0.5 in each month.
    const iso::Calendario* getCalendarioVentilacion() const override { return nullptr; }
    const iso::Calendario* getCalendarioTermostatoCalefaccion() const override { return termCal; }
    const iso::Calendario* getCalendarioTermostatoRefrigeracion() const override { return termRef; }
    const iso::Clima& getClima() const override { return clima_; }
    // The parentheses make twelve months of 200 W; braces would make a list of two values, 12 and
    // 200. With the 100 W of equipment and 240 W of occupancy this gives the 540 W of the hand
    // calculation.
    iso::ListaMensual potenciaMediaMensualIluminacion() const override {
        return iso::ListaMensual(12, 200);
    }
    iso::ListaMensual potenciaMediaMensualEquiposDefecto() const override {
        return iso::ListaMensual(12, 100);
    }
    bool acondicionadoCalefaccion() const override { return calefaccion; }
    bool acondicionadoRefrigeracion() const override { return refrigeracion; }
    bool esResidencial() const override { return residencial; }
    std::string tipoEdificio() const override { return uso; }
    const iso::CalendarioConsigna& calendarioCalefaccion() const override { return cal; }
    const iso::CalendarioConsigna& calendarioRefrigeracion() const override { return ref; }

    // Tests change these public members between calculations. The getters return them by
    // reference, so the next calculation sees the new values.
    iso::CalendarioConsigna cal, ref;
    // Not owned: they point into a DatosReferencia that the test keeps alive. Null means no
    // thermostat calendar.
    const iso::Calendario* termCal = nullptr;
    const iso::Calendario* termRef = nullptr;
    double neta = 100;
    bool calefaccion = true, refrigeracion = true, residencial = false;
    // The occupancy load is read from this text: "Media" with "12h" gives 2.4 W/m², 240 W for the
    // box.
    std::string uso = "Intensidad Media - 12h";

  private:
    const iso::Clima& clima_;
    std::vector<f::Elemento> elementos_;
};

// EN ISO 13790 monthly method worked by hand for the box, kWh/m² (Q/3.6/100):
//   H_tr = 0.5·(15 + 3·25) + 2.5·10 + 0.4·100 + 0.5·100 + 20 = 180 W/K
//   H_ve = 1200·(100·2.5·0.5/3600) = 41.667 W/K
//   τ = (165000·100/3600)/(180 + 41.667) = 20.677 h, a = 1 + τ/15 = 2.378446
//   Q_ht = (H_tr + H_ve)·(θ_set − θ_e)·t
//   Q_gn = 0.9·0.6·0.8·10·I_S − Φ_r,w·t + Σ 0.6·0.04·U·A·I − Φ_r·t (walls F_r 0.5,
//          roof 1; Φ_r = F_r·0.04·U·A·4.5·11) + 540 W·t
//   γ = Q_gn/Q_ht; η_H = (1 − γ^a)/(1 − γ^(a+1)) (1 for γ < 0); Q_H = Q_ht − η_H·Q_gn;
//   Q_C = Q_gn − η_C·Q_ht,C with η_C = (1 − γ_C^−a)/(1 − γ_C^−(a+1)) at 25 °C.
struct FilaCaja {
    // Energies are in kWh/m². January: q_ht = 221.667 W/K · 15 K · 744 h / 100 m² = 24.738, γ =
    // 8.28876 / 24.738 = 0.335062 and q_H = 24.738 − 0.949388 · 8.28876 = 16.8688. The cooling
    // need is stored as a positive number.
    double thetaE, qHt, qGn, gammaH, a, etaH, qHnd, qCnd;
};
// January to December, with 28 days in February. From June to August it is warmer outside than the
// 20 °C set-point, so q_ht and γ are negative, η is 1 and the heating need is zero. The exponent a
// is the same in all rows because τ does not depend on the month.
constexpr std::array<FilaCaja, 12> kCaja{{
    {5, 24.738000, 8.288760, 0.335062, 2.378446, 0.949388, 16.868751, 0.234574},
    {6, 20.854400, 8.753880, 0.419762, 2.378446, 0.922249, 12.781141, 0.378184},
    {9, 18.141200, 10.049760, 0.553974, 2.378446, 0.873314, 9.364600, 0.651313},
    {11, 14.364000, 9.589800, 0.667627, 2.378446, 0.829251, 6.411649, 0.776693},
    {15, 8.246000, 9.767760, 1.184545, 2.378446, 0.642428, 1.970915, 1.381187},
    {21, -1.596000, 9.490800, -5.946617, 2.378446, 1.000000, 0.000000, 4.209401},
    {24, -6.596800, 10.286760, -1.559356, 2.378446, 1.000000, 0.000000, 8.655400},
    {24, -6.596800, 10.748760, -1.629390, 2.378446, 1.000000, 0.000000, 9.115758},
    {19, 1.596000, 10.348800, 6.484211, 2.378446, 0.152689, 0.015853, 3.350599},
    {14, 9.895200, 9.752760, 0.985605, 2.378446, 0.709093, 2.979590, 1.174861},
    {9, 17.556000, 8.272800, 0.471224, 2.378446, 0.904134, 10.076276, 0.391849},
    {6, 23.088800, 7.706760, 0.333788, 2.378446, 0.949765, 15.769191, 0.208568},
}};

// The tolerance is one part in a thousand, with a floor of 1e-6. The floor is for the months whose
// expected need is 0, where a purely relative tolerance would demand an exact match.
void cerca(double obtenido, double esperado, const char* que, std::size_t mes) {
    EXPECT_NEAR(obtenido, esperado, std::max(1e-3 * std::abs(esperado), 1e-6))
        << que << " mes " << mes;
}

class Demanda : public ::testing::Test {
  protected:
    // The order of these two members matters: caja is built from a climate inside d, and members
    // are initialised in the order they are declared. Each test gets a fresh pair, so changes to
    // caja do not reach the next test.
    iso::DatosReferencia d = climaCaja();
    Caja caja{*d.climas.all()[0]};
};

TEST_F(Demanda, CajaCoincideConElCalculoMensualAMano) {
    // The continuous run supplies γ and τ, the full run the needs. They can share one table
    // because the heating calendar has no set-back hours.
    const auto continuo = caja.calculoDemandasEnModoContinuo();
    const auto r = caja.calculaDemandasISO52016();
    for (std::size_t m = 0; m < 12; ++m) {
        const auto& e = kCaja[m];
        cerca(continuo.gammaHDeCadaMes[m], e.gammaH, "γ_H", m);
        cerca(f::getAlfaH(continuo.constanteDeTiempo)[m], e.a, "a", m);
        cerca(r.demandaCalefaccion[m], e.qHnd, "Q_H,nd", m);
        // Cooling comes back as a negative demand, −8.6554 in July, hence the change of sign.
        cerca(-r.demandaRefrigeracion[m], e.qCnd, "Q_C,nd", m);
        // γ_H·Q_ht = Q_gn, and the need follows from η.
        cerca(e.gammaH * e.qHt, e.qGn, "Q_gn", m);
    }
    // The shares of all the elements must add up to the whole annual demand.
    double sumaFrio = 0;
    for (const auto& [k, v] : r.diccionarioRepartoRefrigeracion) sumaFrio += v;
    EXPECT_NEAR(sumaFrio, 1.0, 1e-9);
    double sumaCalor = 0;
    for (const auto& [k, v] : r.diccionarioRepartoCalefaccion) sumaCalor += v;
    EXPECT_NEAR(sumaCalor, 1.0, 1e-9);
}

TEST_F(Demanda, ReduccionNocturnaDeEneroPorLaCadenaDeReduccion) {
    // January, 16 °C for 8 h every night (γ_H = 0.335062, τ = 20.677 h, θ_e = 5):
    //   Δ_red = (16 − 5)/(20 − 5) = 0.733333, Δ_fl = γ_H = 0.335062
    //   t_0 = −τ·ln((Δ_red − Δ_fl)/(1 − Δ_fl)) = 10.6 h > 8 h: it never reaches 16 °C
    //   mean Δ over 8 h = (8·Δ_fl + (1 − Δ_fl)·τ·(1 − e^(−8/τ)))/8 = 0.886467
    //   a_H = 1 − (56/168)·(1 − 0.886467) = 0.962156
    //   θ_set = 5 + 0.962156·15 = 19.432333 °C
    caja.cal.numeroHorasDiariosReduccionDuranteLaNoche = 8;
    // The hours count through their product, 8 · 7 = 56 of the week's 168, so leaving either value
    // at zero would keep the set-back off.
    caja.cal.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana = 7;
    const auto c = caja.calculoDemandasEnModoContinuo();
    // The set-back chain starts from the γ and τ of the continuous calculation, so that one has to
    // run first.
    const auto t =
        caja.temperaturaConsignaCalefaccionConIntermitencia(c.gammaHDeCadaMes, c.constanteDeTiempo);
    EXPECT_NEAR(t[0], 19.432333, 1e-4);
    // The set-back lowers January's need below the continuous one.
    EXPECT_LT(caja.calculaDemandasISO52016().demandaCalefaccion[0], kCaja[0].qHnd);
}

// The default calendar does have 56 h of set-back a week, so the set-point stays at 20 °C because
// a higher "reduced" temperature is not applied, and not for lack of hours.
TEST_F(Demanda, TemperaturaReducidaPorEncimaDeLaConsignaNoSubeLaConsigna) {
    caja.cal = iso::CalendarioConsigna{};  // defaults: 27 °C "reduced" over a 20 °C set-point
    const auto c = caja.calculoDemandasEnModoContinuo();
    for (double t : caja.temperaturaConsignaCalefaccionConIntermitencia(c.gammaHDeCadaMes,
                                                                        c.constanteDeTiempo))
        EXPECT_DOUBLE_EQ(t, 20.0);
}

TEST_F(Demanda, SuperficieNetaYAcondicionamiento) {
    // A net area of zero is accepted while neither service is on: the needs are twelve zeros and
    // the heating shares are still filled in. Turning heating on with the same area is an error.
    caja.neta = 0;
    caja.calefaccion = caja.refrigeracion = false;
    const auto r = caja.calculaDemandasISO52016();
    EXPECT_EQ(r.demandaCalefaccion, iso::ListaMensual(12, 0.0));
    EXPECT_EQ(r.demandaRefrigeracion, iso::ListaMensual(12, 0.0));
    EXPECT_FALSE(r.diccionarioRepartoCalefaccion.empty());
    caja.calefaccion = true;
    EXPECT_THROW(caja.calculaDemandasISO52016(), iso::ErrorISO52016);
    caja.neta = 100;
    EXPECT_EQ(caja.calculaDemandasISO52016().demandaRefrigeracion, iso::ListaMensual(12, 0.0));
}

// Every month has the same share, so the annual one must be 1 whichever months count. If July's 5
// were dropped from the weighted sum but not from the total, the result would be 10/15 = 0.667. A
// demand that is negative all year gives an empty Reparto.
TEST_F(Demanda, RepartoAnualResidencialSinVeranoEnAmbosLados) {
    std::vector<iso::Reparto> meses(12, iso::Reparto{{"Fachada", 1.0}});
    iso::ListaMensual demanda(12, 0.0);
    demanda[0] = 10, demanda[6] = 5;
    caja.residencial = true;
    EXPECT_EQ(caja.determinaRepartoDemandaAnual(meses, demanda), (iso::Reparto{{"Fachada", 1.0}}));
    caja.residencial = false;
    EXPECT_EQ(caja.determinaRepartoDemandaAnual(meses, demanda), (iso::Reparto{{"Fachada", 1.0}}));
    EXPECT_TRUE(caja.determinaRepartoDemandaAnual(meses, iso::ListaMensual(12, -1.0)).empty());
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must not repeat.
struct CasoUso {
    const char* nombre;
    const char* uso;
    double porM2;  // W/m²; 0: an error naming the text
};

// GoogleTest finds this function by the type's namespace and uses it to print the parameter;
// without it a failure would show raw bytes.
void PrintTo(const CasoUso& c, std::ostream* os) {
    *os << c.nombre;
}

// Joins the box fixture to the parameter, so each use text is tried on a box of its own.
class Ocupacion : public Demanda, public ::testing::WithParamInterface<CasoUso> {};

TEST_P(Ocupacion, CargaSegunElUso) {
    caja.uso = GetParam().uso;
    if (GetParam().porM2 == 0) {
        // A zero marks a text that must be refused, and the message has to quote it. FAIL()
        // returns from the test without throwing, so the catch below cannot hide it.
        try {
            caja.potenciaMediaMensualCargasSensiblesOcupacion();
            FAIL();
        } catch (const iso::ErrorISO52016& e) {
            EXPECT_NE(std::string(e.what()).find(GetParam().uso), std::string::npos) << e.what();
        }
        return;
    }
    // The load is in watts for the whole floor, hence the 100 m²: 1.51 W/m² becomes 151 W.
    for (double w : caja.potenciaMediaMensualCargasSensiblesOcupacion())
        EXPECT_NEAR(w, GetParam().porM2 * 100, 1e-9);
}

// The use is matched by pieces of the text, and upper and lower case count. With both "Baja" and
// "Alta" present, "Baja" wins; "18h" contains "8h" and takes that row, 6 · 0.29 = 1.74 W/m². A
// text with no known intensity, or with "vivienda" in lower case, is an error.
INSTANTIATE_TEST_SUITE_P(
    Demanda, Ocupacion,
    ::testing::Values(CasoUso{"Unifamiliar", "Unifamiliar", 1.51},
                      CasoUso{"AltaVeinticuatro", "Intensidad Alta - 24h", 7.6},
                      CasoUso{"BajaYAltaTomaBaja", "Baja Alta 12h", 0.8},
                      CasoUso{"DieciochoHorasCoincideConOcho", "Media 18h", 6 * 0.29},
                      CasoUso{"EdificioCompleto", "Edificio completo", 0},
                      CasoUso{"SinIntensidad", "Local 12h", 0},
                      CasoUso{"ViviendaEnMinusculas", "vivienda individual", 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Demanda, VentilacionMedia) {
    EXPECT_EQ(caja.determinaVentilacionMedia(), iso::ListaMensual(12, 0.5));
    caja.residencial = true;
    const auto v = caja.determinaVentilacionMedia();
    EXPECT_EQ(v[0], 0.5);
    // In July a dwelling has the base rate for 16 hours, and the other 8 add 32 air changes, 4
    // each: (8 + 32)/24 = 1.667. January keeps the plain 0.5.
    EXPECT_DOUBLE_EQ(v[6], (0.5 * 16 + 32.0) / 24.0);
}

TEST_F(Demanda, DiasDisponiblesYFraccionesDeLosTermostatos) {
    // With no thermostat calendars the list of days is an error, yet the quasi-continuous
    // set-points still have an answer: 0 °C for heating and 99 °C for cooling.
    EXPECT_THROW(caja.determinaDiasIntermitenciaCalefaccion(), iso::ErrorISO52016);
    EXPECT_EQ(caja.temperaturasConsignaEnModoCuasiContinuo(),
              std::make_pair(iso::ListaMensual(12, 0.0), iso::ListaMensual(12, 99.0)));
    // Heating 20 °C but on Saturdays (31 December 2016, a Saturday, is never
    // written: 365 days); cooling 99 every day (366) but 25 °C on Mondays.
    constexpr std::array<bool, 7> kSinSabado{true, true, true, true, true, false, true};
    constexpr std::array<bool, 7> kLunes{true, false, false, false, false, false, false};
    // Periods 2 and 3 both belong to the cooling calendar and cover the same year. On Mondays the
    // later one prevails, so 25 °C replaces 99.
    auto t = datos(
        json::array({calendario(1, "Calor"), calendario(2, "Frio")}),
        json::array({periodoAnual(1, 1, 1, 1, 31, 12, kSinSabado), periodoAnual(2, 2, 1, 1, 31, 12),
                     periodoAnual(3, 2, 1, 1, 31, 12, kLunes)}),
        json::array({periodoDiario(1, 1, 0, 23, 20), periodoDiario(2, 2, 0, 23, 99),
                     periodoDiario(3, 3, 0, 23, 25)}));
    // Plain pointers into t, which keeps ownership and must live as long as the box uses them.
    caja.termCal = t.calendarios.all()[0].get();
    caja.termRef = t.calendarios.all()[1].get();
    const auto calor = caja.determinaDiasIntermitenciaCalefaccion();
    const auto frio = caja.determinaDiasIntermitenciaRefrigeracion();
    // The lengths are asserted, not just expected, because the indexed reads below would go out of
    // range on a shorter list.
    ASSERT_EQ(calor.size(), 365u);
    ASSERT_EQ(frio.size(), 366u);
    EXPECT_EQ(calor[1], 0);  // Saturday 2 January
    EXPECT_EQ(frio[3], 1);   // Monday 4 January
    EXPECT_EQ(frio[4], 0);
    // The combined list is as long as the shorter of the two. A day counts if either service is
    // available: Saturday 2 January has neither, Monday 4 January has both.
    const auto ambos = caja.determinaDiasIntermitenciaCalefaccionORefrigeracion();
    ASSERT_EQ(ambos.size(), 365u);
    EXPECT_EQ(ambos[1], 0);
    EXPECT_EQ(ambos[3], 1);
    // January of the year 1 has four Saturdays and five Mondays.
    const auto horas = caja.fraccionHorasConsignaCalefaccionEnCadaMes();
    ASSERT_EQ(horas.size(), 12u);
    // The monthly fractions do not use the 2016 calendar of the day lists. January 2016 has five
    // Saturdays and four Mondays, which would give 26/31 and 4/31 in place of 27/31 and 5/31.
    EXPECT_DOUBLE_EQ(horas[0], 27.0 / 31);
    EXPECT_DOUBLE_EQ(caja.fraccionDiasConsignaRefrigeracionEnCadaMes()[0], 5.0 / 31);
    // A day without heating enters the monthly mean as 0 °C: 27 days at 20 °C over 31 give 17.42
    // °C.
    EXPECT_DOUBLE_EQ(caja.temperaturasConsignaEnModoCuasiContinuo().first[0], 20.0 * 27 / 31);
}

TEST(Intermitencia, FactoresCombinadosDeLaConsigna) {
    // The three reductions add up: 8 + (20 − 8)·(0.9 + 0.95 + 1 − 2) = 8 + 12·0.85 = 18.2. With
    // three factors of 0.3 the bracket would be −1.1, and it is held at zero.
    EXPECT_DOUBLE_EQ(iso::consignaConIntermitencia(8, 20, 0.9, 0.95, 1.0), 18.2);
    EXPECT_DOUBLE_EQ(iso::consignaConIntermitencia(8, 20, 1, 1, 1), 20.0);
    EXPECT_DOUBLE_EQ(iso::consignaConIntermitencia(8, 20, 0.3, 0.3, 0.3),
                     8.0);  // never below outdoors
}

TEST(GradosHora, CalefaccionYRefrigeracion) {
    // Set-points below the 10 °C outdoors add nothing instead of subtracting: 10 + 10 + 0 + 0 + 5
    // = 25.
    EXPECT_EQ(iso::CalculoISO52016::gradosHoraCalefaccion(10, {20, 20, 0, 5, 15}), 25.0);
    // Only the 25 counts, 25 − 20 = 5. The values 30, 35 and 99 are left out, so 30 is already too
    // high to count as a cooling set-point.
    EXPECT_EQ(iso::CalculoISO52016::gradosHoraRefrigeracion(20, {25, 99, 35, 30}), 5.0);
    EXPECT_EQ(iso::CalculoISO52016::gradosHoraCalefaccion(10, {}), 0.0);
}

TEST(Disponibilidad, FiltraDiasYPromedia) {
    // Only days with a positive flag enter the mean: (10 + 30)/2 = 20, then 4 alone, as the −1
    // drops the 5. The third month has no flags, so the result stops at two months.
    EXPECT_EQ(iso::CalculoISO52016::filtraValoresLosDiasQueNoHayDisponibilidadYDevuelveMediaMensual(
                  {{1, 0, 1}, {2, -1}}, {{10, 20, 30}, {4, 5}, {7}}),
              (iso::ListaMensual{20, 4}));
}

TEST_F(Demanda, VerboseEscribeLasLineasEnLaSalidaElegida) {
    std::ostringstream s;
    iso::setSalidaVerbose(&s);
    // The flag and the output stream are global, so both are put back before the test goes on;
    // otherwise later calculations would keep writing to s.
    iso::verbose = true;
    caja.calculoDemandasEnModoContinuo();
    iso::verbose = false;
    iso::setSalidaVerbose(nullptr);
    const auto t = s.str();
    // Searching backwards from position 0 can match only at the start of the text, so this checks
    // that the output begins with these two lines, in this order.
    EXPECT_EQ(t.rfind("temperaturasExterioresMediasMensuales: [5.0, 6.0, 9.0, 11.0, 15.0, 21.0, "
                      "24.0, 24.0, 19.0, 14.0, 9.0, 6.0]\nthetaIntSetpointHeating: [20.0,",
                      0),
              0u)
        << t;
    for (const char* l : {"\nperdidas ventilacion invierno en kWh/m2\n",
                          "\ntransmision huecos [kWh/m2]: [", "\nganancias invierno en kWh/m2\n"})
        EXPECT_NE(t.find(l), std::string::npos) << l;
    // Choosing a stream is not enough to get output: with the flag off, nothing is written to it.
    std::ostringstream nada;
    iso::setSalidaVerbose(&nada);
    caja.calculoDemandasEnModoContinuo();
    iso::setSalidaVerbose(nullptr);
    EXPECT_TRUE(nada.str().empty());
}

TEST(Repr, ComoLosMuestraElRegistro) {
    // The shortest text that gives back the same double, in Python's style: whole numbers keep
    // ".0", and the exponent form starts at 1e16 and below 0.0001, with at least two digits.
    const std::pair<double, const char*> casos[] = {
        {20, "20.0"},       {0.1, "0.1"},
        {-2.5, "-2.5"},     {1e-5, "1e-05"},
        {1e16, "1e+16"},    {123456789012345.0, "123456789012345.0"},
        {0.0001, "0.0001"}, {1.0 / 3, "0.3333333333333333"}};
    for (const auto& [x, texto] : casos) EXPECT_EQ(iso::reprFloat(x), texto);
}

TEST(CalendarioConsigna, FraccionesDeLaSemana) {
    const iso::CalendarioConsigna defecto;
    // The default week has 8 · 7 = 56 h of night set-back, which leaves 168 − 56 = 112 h at the
    // set-point.
    EXPECT_DOUBLE_EQ(defecto.fraccionTiempoConsigna(), 112.0 / 168);
    EXPECT_DOUBLE_EQ(defecto.fraccionTiempoReduccionNocturna(), 56.0 / 168);
    iso::CalendarioConsigna c;
    // Night and day hours are per day and multiplied by their times a week, while the weekend
    // value is already weekly: 168 − 10·5 − 4·5 − 48 = 50 h at the set-point.
    c.numeroHorasDiariosReduccionDuranteLaNoche = 10,
    c.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana = 5;
    c.numeroHorasDiariosReduccionDuranteElDia = 4,
    c.numeroDeVecesQueSeRepiteLaReduccionDiurnaALaSemana = 5;
    c.numeroHorasSemanalesReduccionDuranteElFinDeSemana = 48;
    EXPECT_DOUBLE_EQ(c.fraccionTiempoConsigna(), 50.0 / 168);
    EXPECT_DOUBLE_EQ(c.fraccionTiempoReduccionDiurna(), 20.0 / 168);
    EXPECT_DOUBLE_EQ(c.fraccionTiempoReduccionFinDeSemana(), 48.0 / 168);
}

// A value out of its field's range stops the calculation with an error naming
// the calendar, the field and the value; the bounds themselves are accepted.
TEST_F(Demanda, CalendarioFueraDeRangoEsUnError) {
    struct Caso {
        bool calefaccion;
        // A pointer to member lets one loop put the bad value into a different field for each row.
        double iso::CalendarioConsigna::*campo;
        const char* nombre;
        double valor;
        const char* texto;
    };
    using C = iso::CalendarioConsigna;
    // NaN is neither below the minimum nor above the maximum, so a check that only asked those two
    // questions would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Most rows lie just past a limit, and they alternate between the two calendars so that the
    // message must name the right one. The last text is the value as the error prints it, with its
    // decimal.
    const Caso casos[] = {
        {true, &C::temperaturaConsigna, "temperaturaConsigna", 100.5, "100.5"},
        {false, &C::temperaturaReducida, "temperaturaReducida", -101.0, "-101.0"},
        {true, &C::numeroHorasDiariosReduccionDuranteLaNoche,
         "numeroHorasDiariosReduccionDuranteLaNoche", 25.0, "25.0"},
        {true, &C::numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana,
         "numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana", -1.0, "-1.0"},
        {false, &C::numeroHorasDiariosReduccionDuranteElDia,
         "numeroHorasDiariosReduccionDuranteElDia", nan, "nan"},
        {true, &C::numeroDeVecesQueSeRepiteLaReduccionDiurnaALaSemana,
         "numeroDeVecesQueSeRepiteLaReduccionDiurnaALaSemana", 8.0, "8.0"},
        {false, &C::numeroHorasSemanalesReduccionDuranteElFinDeSemana,
         "numeroHorasSemanalesReduccionDuranteElFinDeSemana", 48.5, "48.5"},
    };
    for (const Caso& c : casos) {
        // A new box for each row; otherwise the bad value of an earlier row would still be there
        // and could be the one reported.
        Caja caja{*d.climas.all()[0]};
        iso::CalendarioConsigna& calendario = c.calefaccion ? caja.cal : caja.ref;
        // The dot binds tighter than ".*", so this reads c.campo first and then applies it to the
        // calendar.
        calendario.*c.campo = c.valor;
        try {
            caja.calculaDemandasISO52016();
            ADD_FAILURE() << c.nombre << ": no ha fallado";
        } catch (const iso::ErrorISO52016& e) {
            const std::string m = e.what();
            const std::string cual = std::string("calendario de consigna de ") +
                                     (c.calefaccion ? "calefacción" : "refrigeración");
            for (const std::string& parte :
                 {cual, std::string(c.nombre) + " = " + c.texto + " está fuera de"})
                EXPECT_NE(m.find(parte), std::string::npos) << m;
        }
    }

    Caja limites{*d.climas.all()[0]};
    limites.cal.temperaturaConsigna = 100.0;
    limites.cal.temperaturaReducida = -100.0;
    // 24 h on 7 nights fill the 168 h of the week and leave none at the set-point. The calculation
    // has to get through that too.
    limites.cal.numeroHorasDiariosReduccionDuranteLaNoche = 24.0;
    limites.cal.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana = 7.0;
    limites.ref.numeroHorasDiariosReduccionDuranteElDia = 0.0;
    limites.ref.numeroHorasSemanalesReduccionDuranteElFinDeSemana = 48.0;
    EXPECT_TRUE(limites.cal.erroresCampos().empty());
    EXPECT_TRUE(limites.ref.erroresCampos().empty());
    EXPECT_NO_THROW(limites.calculaDemandasISO52016());
}

}  // namespace
