// Schedules: annual array, values between dates, monthly and daily views, statistics.
#include <gtest/gtest.h>

#include <numeric>

#include "tests/norv/librerias/interfazQiv_v23449/ISO52016/fixturas.h"

namespace {

using namespace pruebasISO52016;
using iso::fecha;

// The flags run from Monday at index 0 to Sunday at index 6. The cases below bear this out: 29
// February 2016 is a Monday, and it is written with this mask but not with the next one.
constexpr std::array<bool, 7> kSoloLunes{true, false, false, false, false, false, false};
constexpr std::array<bool, 7> kSoloMartes{false, true, false, false, false, false, false};
// Index 5 is Saturday. This matters at the end of the year, because 31 December 2016 falls on one.
constexpr std::array<bool, 7> kSinSabado{true, true, true, true, true, false, true};

// A schedule of one yearly period over the whole year, ones every hour.
iso::DatosReferencia todoElAnno(std::array<bool, 7> dias = {true, true, true, true, true, true,
                                                            true}) {
    // The three tables are linked by pk: the yearly period names schedule 1 as its parent, and the
    // daily period names yearly period 1. The hours 0 and 23 are both included, so one daily
    // period covers 24 hours.
    return datos(json::array({calendario(1, "C")}),
                 json::array({periodoAnual(1, 1, 1, 1, 31, 12, dias)}),
                 json::array({periodoDiario(1, 1, 0, 23, 1)}));
}

struct CasoArray {
    const char* nombre;
    json periodosAnuales, periodosDiarios;
    // Expected number of hours. It is 8784 (366 days) when something writes 31 December and 8760
    // when nothing does.
    std::size_t longitud;
    double suma;
    // Pairs of hour index and expected value. The index is the day counted from 0, times 24, plus
    // the hour: 8:00 on 4 January is 3 * 24 + 8 = 80.
    std::vector<std::pair<std::size_t, double>> posiciones;
};

// GoogleTest finds this overload by argument type and uses it when it shows a parameter, so a
// failure shows the case name instead of a dump of the JSON.
void PrintTo(const CasoArray& c, std::ostream* os) {
    *os << c.nombre;
}

class ArrayAnual : public ::testing::TestWithParam<CasoArray> {};

TEST_P(ArrayAnual, DaLasHorasDeCadaPeriodo) {
    const auto& c = GetParam();
    auto d = datos(json::array({calendario(1, "C")}), c.periodosAnuales, c.periodosDiarios);
    const auto a = d.calendarios.all().at(0)->getArrayAnual();
    EXPECT_EQ(a.size(), c.longitud);
    EXPECT_DOUBLE_EQ(std::accumulate(a.begin(), a.end(), 0.0), c.suma);
    // The checked at() turns a position past the end into an exception, so a short array fails the
    // test instead of being read out of bounds.
    for (const auto& [pos, valor] : c.posiciones) EXPECT_EQ(a.at(pos), valor) << "posición " << pos;
}

// 2016 starts on a Friday, so Saturday 2 January takes hours 24 to 47. 52 of its 53 Saturdays lie
// in the first 365 days, hence 8760 - 52 * 24. 29 February is day 59, so its hours run from 59 *
// 24 = 1416 to 1439. In the overlap, hours 0 to 9 keep 1 and the 14 hours from 10 to 23 take 2,
// giving 10 + 28. On 4 January 24 ones go and ten hours of 5 come in, which is the - 24 + 50.
INSTANTIATE_TEST_SUITE_P(
    Calendarios, ArrayAnual,
    ::testing::Values(
        CasoArray{"TodoElAnnoLlegaAl31DeDiciembre",
                  json::array({periodoAnual(1, 1, 1, 1, 31, 12)}),
                  json::array({periodoDiario(1, 1, 0, 23, 1)}),
                  8784,
                  8784,
                  {{8783, 1}}},
        // 31 December 2016 is a Saturday: never written.
        CasoArray{"SinSabadoNoLlega",
                  json::array({periodoAnual(1, 1, 1, 1, 31, 12, kSinSabado)}),
                  json::array({periodoDiario(1, 1, 0, 23, 1)}),
                  8760,
                  8760 - 52 * 24,
                  {{0, 1}, {24, 0}, {47, 0}, {48, 1}}},
        CasoArray{"Lunes29DeFebrero",
                  json::array({periodoAnual(1, 1, 29, 2, 29, 2, kSoloLunes)}),
                  json::array({periodoDiario(1, 1, 0, 23, 1)}),
                  8760,
                  24,
                  {{1415, 0}, {1416, 1}, {1439, 1}, {1440, 0}}},
        CasoArray{"Martes29DeFebreroNoEscribe",
                  json::array({periodoAnual(1, 1, 29, 2, 29, 2, kSoloMartes)}),
                  json::array({periodoDiario(1, 1, 0, 23, 1)}),
                  8760,
                  0,
                  {}},
        CasoArray{"PeriodosDiariosSolapadosGanaElUltimo",
                  json::array({periodoAnual(1, 1, 1, 1, 1, 1)}),
                  json::array({periodoDiario(1, 1, 0, 12, 1), periodoDiario(2, 1, 10, 23, 2)}),
                  8760,
                  10 + 28,
                  {{9, 1}, {10, 2}, {23, 2}, {24, 0}}},
        // Monday 4 January: the later period replaces the whole day.
        CasoArray{"PeriodoAnualPosteriorSustituyeElDia",
                  json::array({periodoAnual(1, 1, 1, 1, 31, 12),
                               periodoAnual(2, 1, 4, 1, 4, 1, kSoloLunes)}),
                  json::array({periodoDiario(1, 1, 0, 23, 1), periodoDiario(2, 2, 8, 17, 5)}),
                  8784,
                  8784 - 24 + 50,
                  {{3 * 24 + 7, 0}, {3 * 24 + 8, 5}, {4 * 24 + 7, 1}}},
        CasoArray{"SinPeriodos", json::array(), json::array(), 8760, 0, {}},
        CasoArray{"PeriodoQueCruzaElAnnoNoCubreNada",
                  json::array({periodoAnual(1, 1, 1, 12, 31, 1)}),
                  json::array({periodoDiario(1, 1, 0, 23, 1)}),
                  8760,
                  0,
                  {}},
        CasoArray{"HorasFinalAntesQueInicialNoCubre",
                  json::array({periodoAnual(1, 1, 1, 1, 1, 1)}),
                  json::array({periodoDiario(1, 1, 9, 8, 1)}),
                  8760,
                  0,
                  {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Calendario, DiaDelAnnoYFechasNoValidas) {
    // The result counts from 0. Without a year the count is that of a leap year: 31 + 29 = 60 days
    // come before 1 March, and 31 December is 365. With 2017 the same 1 March gives 59.
    EXPECT_EQ(iso::Calendario::getDiaDelAnno(1, 3), 60);
    EXPECT_EQ(iso::Calendario::getDiaDelAnno(1, 3, 2017), 59);
    EXPECT_EQ(iso::Calendario::getDiaDelAnno(31, 12), 365);
    EXPECT_THROW(iso::Calendario::getDiaDelAnno(30, 2), iso::ErrorISO52016);
    // 31 April gets through loading. The date is refused when the array is built, even with no
    // daily period to write.
    auto d = datos(json::array({calendario(1, "C")}),
                   json::array({periodoAnual(1, 1, 31, 4, 31, 4)}), json::array());
    EXPECT_THROW(d.calendarios.all()[0]->getArrayAnual(), iso::ErrorISO52016);
}

// The final hour is inclusive, so 24 would be a 25th hour of the day. The expected type is
// std::out_of_range, unlike the ErrorISO52016 of an impossible date.
TEST(Calendario, HoraFueraDelDiaFallaSinEscribir) {
    auto d = datos(json::array({calendario(1, "C")}), json::array({periodoAnual(1, 1, 1, 1, 1, 1)}),
                   json::array({periodoDiario(1, 1, 20, 24, 1)}));
    EXPECT_THROW(d.calendarios.all()[0]->getArrayAnual(), std::out_of_range);
}

TEST(Calendario, AnnoDistintoSoloMueveElDiaDeLaSemana) {
    // 1 January 2017 is a Sunday: day index 0 counts as Sunday, 60 as Thursday.
    auto d = datos(json::array({calendario(1, "C")}),
                   json::array({periodoAnual(1, 1, 1, 1, 31, 12,
                                             {false, false, false, true, false, false, true})}),
                   json::array({periodoDiario(1, 1, 0, 23, 1)}));
    // The mask lets Thursdays and Sundays through. Weekdays advance with the day index from 1
    // January: 59 is 8 * 7 + 3, three days after a Sunday, so a Wednesday and zero.
    const auto a = d.calendarios.all()[0]->getArrayAnual(2017);
    EXPECT_EQ(a[0], 1);        // Sunday
    EXPECT_EQ(a[59 * 24], 0);  // Wednesday
    EXPECT_EQ(a[60 * 24], 1);  // Thursday
}

struct CasoFechas {
    const char* nombre;
    // The final date is left out of the cut: 3 May to 3 May gives nothing, and 3 May to 4 May
    // gives 24 hours.
    iso::Fecha inicio, final;
    std::size_t longitud;
};

void PrintTo(const CasoFechas& c, std::ostream* os) {
    *os << c.nombre;
}

class EntreFechas : public ::testing::TestWithParam<CasoFechas> {};

TEST_P(EntreFechas, CortaElArrayAnual) {
    // The schedule must cover 31 December. With a shorter array the two-year case could not reach
    // 8784 hours for its second year.
    auto d = todoElAnno();
    const auto& c = GetParam();
    EXPECT_EQ(d.calendarios.all()[0]->getArrayEntreFechas(c.inicio, c.final).size(), c.longitud);
}

// The year's layout has 29 February in 2017 too, so February gives 29 * 24 = 696. When the range
// passes into another year, the first year stops before its 31 December: December 2016 gives 30
// days and January 31, so 61 * 24 = 1464. For two years the same rule gives 8760 for 2016 and a
// full 8784 for 2017.
INSTANTIATE_TEST_SUITE_P(
    Calendarios, EntreFechas,
    ::testing::Values(
        CasoFechas{"MismaFecha", fecha(2016, 5, 3), fecha(2016, 5, 3), 0},
        CasoFechas{"UnDia", fecha(2016, 5, 3), fecha(2016, 5, 4), 24},
        CasoFechas{"FebreroDe2017Lleva29Dias", fecha(2017, 2, 1), fecha(2017, 3, 1), 696},
        CasoFechas{"De28DeFebreroA1DeMarzoDe2017", fecha(2017, 2, 28), fecha(2017, 3, 1), 48},
        CasoFechas{"DiciembreAFebreroSin31DeDiciembre", fecha(2016, 12, 1), fecha(2017, 2, 1),
                   1464},
        CasoFechas{"De31DeDiciembreA1DeEnero", fecha(2016, 12, 31), fecha(2017, 1, 1), 0},
        CasoFechas{"DosAnnos", fecha(2016, 1, 1), fecha(2018, 1, 1), 8760 + 8784},
        CasoFechas{"FinalAntesQueInicio", fecha(2017, 3, 1), fecha(2016, 3, 1), 0},
        CasoFechas{"PorDefecto", fecha(1, 1, 1), fecha(1, 12, 31), 8760}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Calendario, ValoresCuartoHorarios) {
    auto d = todoElAnno();
    const auto& c = *d.calendarios.all()[0];
    const auto rep =
        c.getArrayEntreFechasValoresCuartoHorarios(fecha(2016, 1, 1), fecha(2016, 1, 2));
    // Passing the extra argument changes the result from repeating the hourly value to sharing it
    // among the four quarters: 1 becomes 0.25 in each, so the hour still adds up to 1.
    const auto div =
        c.getArrayEntreFechasValoresCuartoHorarios(fecha(2016, 1, 1), fecha(2016, 1, 2), "x");
    // One day is 24 * 4 = 96 quarters. Index 5 is the second quarter of hour 1. The assertion
    // stops the test before a short vector is indexed.
    ASSERT_EQ(rep.size(), 96u);
    EXPECT_EQ(rep[5], 1.0);
    EXPECT_EQ(div[5], 0.25);
}

TEST(Calendario, ValoresMensualesYDiarios) {
    auto todo = todoElAnno();
    const auto& c = *todo.calendarios.all()[0];
    const auto mensuales = c.getValoresMensuales();
    // December has 720 hours, 30 days, because the monthly cut leaves out 31 December. The twelve
    // figures add up to 8760, while the daily view and the hour count below cover all 366 days.
    const std::array<std::size_t, 12> horas{744, 696, 744, 720, 744, 720,
                                            744, 744, 720, 744, 720, 720};
    ASSERT_EQ(mensuales.size(), 12u);
    for (std::size_t m = 0; m < 12; ++m) EXPECT_EQ(mensuales[m].size(), horas[m]) << m;
    for (double x : c.getValoresMediosMensuales()) EXPECT_EQ(x, 1.0);
    EXPECT_EQ(c.getValoresDiarios().size(), 366u);
    EXPECT_EQ(c.getNumeroDeHorasDeCadaValor(), (std::map<double, std::size_t>{{1.0, 8784}}));

    // Mondays only: the year 1 starts on a Monday, 2016 on a Friday.
    auto lunes = todoElAnno(kSoloLunes);
    const auto& l = *lunes.calendarios.all()[0];
    // January of year 1 has Mondays on 1, 8, 15, 22 and 29, so 5 * 24 = 120 of its 744 hours.
    // Counted in 2016 there would be four Mondays and 96 hours.
    EXPECT_DOUBLE_EQ(l.getValoresMediosMensuales()[0], 120.0 / 744.0);
    const auto medias = l.getValoresMediosDiarios();
    // 31 December 2016 is a Saturday, so a Monday mask does not write it and 365 days remain.
    // Index 3 is Monday 4 January.
    ASSERT_EQ(medias.size(), 365u);
    EXPECT_EQ(medias[2], 0.0);
    EXPECT_EQ(medias[3], 1.0);
}

TEST(Calendario, Estadisticas) {
    auto d = datos(json::array({calendario(1, "C"), calendario(2, "Vacio")}),
                   json::array({periodoAnual(1, 1, 1, 1, 31, 12),
                                periodoAnual(2, 1, 1, 1, 31, 12,
                                             {false, false, false, false, false, false, false})}),
                   json::array({periodoDiario(1, 1, 0, 7, 20), periodoDiario(2, 1, 8, 15, 17),
                                periodoDiario(3, 1, 16, 23, 20), periodoDiario(4, 2, 0, 23, 5)}));
    const auto& c = *d.calendarios.all()[0];
    // Two daily periods share the value 20, yet it is listed once.
    EXPECT_EQ(c.getValoresDistintosEnElCalendario(), (std::vector<double>{20, 17, 5}));
    EXPECT_EQ(c.valorMaximo(), 20);
    EXPECT_EQ(c.valorMinimo(), 5);  // a period that never reaches the array still counts
    // The value 20 fills hours 0 to 7 and 16 to 23, 16 a day, and 17 fills the other 8. The
    // unreached 5 keeps its key with a count of zero, so the keys match the distinct values above.
    EXPECT_EQ(c.getNumeroDeHorasDeCadaValor(),
              (std::map<double, std::size_t>{{20, 366 * 16}, {17, 366 * 8}, {5, 0}}));
    const auto& vacio = *d.calendarios.all()[1];
    // With no periods the two extremes keep their starting limits, which leaves the maximum below
    // the minimum. A caller must not take them for real values.
    EXPECT_EQ(vacio.valorMaximo(), -1.0e15);
    EXPECT_EQ(vacio.valorMinimo(), 1.0e15);
    EXPECT_TRUE(vacio.getNumeroDeHorasDeCadaValor().empty());
    EXPECT_EQ(iso::Calendario::valorMedio({1, 2}), 1.5);
    // Called with no values, the mean is 0 instead of a division by zero.
    EXPECT_EQ(iso::Calendario::valorMedio(), 0.0);
}

TEST(Calendario, FormasDeTexto) {
    // Each object takes its parent as an argument, so they are declared from the schedule down and
    // destroyed in the reverse order.
    iso::Calendario c(1, calendario(1, "Oficina")["fields"], 1);
    iso::PeriodoAnual pa(1, periodoAnual(1, 1, 1, 1, 31, 12)["fields"], c, 7);
    iso::PeriodoDiario pd(1, periodoDiario(1, 1, 0, 8, 1, 5)["fields"], pa, 3);
    EXPECT_EQ(pa.str(), "Oficina_hasta_el_31_del_12 - 7");
    // The daily text starts with the whole text of its yearly period, which starts with the
    // schedule's name. The last constructor arguments, 7 and 3, close each part. The minute is not
    // padded: 8:05 reads 8:5.
    EXPECT_EQ(pd.str(), "Oficina_hasta_el_31_del_12 - 7_hasta_las_8:5 -3");
}

}  // namespace
