// Loading of the shipped schedule and climate tables, broken entries, climates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/libreriaQV4Z/noPyd.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/norv/librerias/interfazQiv_v23449/ISO52016/fixturas.h"

namespace {

using namespace pruebasISO52016;
namespace fs = std::filesystem;

TEST(DatosReferencia, LasTablasDistribuidasCarganEnlazadasYCompletas) {
    const auto& d = iso::datosReferencia();
    // These totals are tied to the shipped tables. Adding or removing an entry means changing them
    // here.
    EXPECT_EQ(d.calendarios.all().size(), 45u);
    EXPECT_EQ(d.climas.all().size(), 32u);
    EXPECT_EQ(&d, &iso::datosReferencia());  // built once
    // Every use finds its three schedules, and each gives a whole year.
    std::vector<std::string> usos{"Unifamiliar", "Bloque de Viviendas", "Vivienda Individual"};
    // Three intensities by four lengths of day add 12 uses to the 3 dwellings. 15 uses with 3
    // schedules each make 45 names, the total expected above.
    for (const char* i : {"Baja", "Media", "Alta"})
        for (const char* h : {"8h", "12h", "16h", "24h"})
            usos.push_back(std::string("Intensidad ") + i + " - " + h);
    for (const auto& uso : usos)
        for (const char* que : {"Calefacción", "Refrigeración", "Ventilación"}) {
            // The lookup goes by the full text, accents and separators included, such as
            // "Intensidad Baja - 8h - Ventilación".
            auto c = d.calendarioPorNombre(uso + " - " + que);
            // The next line uses the result as a pointer, so a name that is not found has to stop
            // the test here.
            ASSERT_TRUE(c) << uso << " - " << que;
            // A lower bound is used because the length is 8760 or 8784, depending on whether 31
            // December is written.
            EXPECT_GE(c->getArrayAnual().size(), 8760u);
        }
    // Every climate has its temperatures and the sun of every host orientation.
    for (const auto& c : d.climas.all()) {
        // Twelve values, one a month. The climate's text goes with the failure, since the loop
        // does not otherwise show which climate it had reached.
        EXPECT_EQ(c->temperaturasMediasMensuales().size(), 12u) << c->str();
        for (const char* o :
             {"Sur", "SO", "SE", "Este", "Oeste", "Norte", "NE", "NO", "Techo", "Cubierta"})
            EXPECT_NO_THROW(c->radiacionPorOrientacion(o)) << c->str() << " " << o;
    }
    EXPECT_TRUE(d.climaPorZona("D3"));
    EXPECT_TRUE(d.climaPorZona("A2c"));
    // 46 is one more than the 45 schedules expected above, so a change in the size of the table
    // should be checked here as well.
    EXPECT_EQ(iso::Calendario::getNombreCalendario(), "copia - 46");
}

// Both climates point to pk 0. The series come back as pointers, so equality means one shared
// record and not two copies with the same numbers. A test for zero in place of a missing link
// would lose this record.
TEST(DatosReferencia, UnaSerieCompartidaEsElMismoRegistro) {
    auto d =
        datos(json::array(), json::array(), json::array(),
              json::array({clima(1, "X", {{"monthlyAverageTemperature", 0}}),
                           clima(2, "Y", {{"monthlyAverageTemperature", 0}})}),
              json::array({{{"pk", 0}, {"fields", meses({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})}},
                           {{"pk", 9}, {"fields", meses({})}}}));
    // pk 0 is an identifier like any other; an unnamed record is kept.
    EXPECT_EQ(d.climas.all()[0]->serie("monthlyAverageTemperature"),
              d.climas.all()[1]->serie("monthlyAverageTemperature"));
    EXPECT_EQ(d.valoresMensuales.all().size(), 2u);
    // A series the climate does not name gives null here. The radiation and temperature getters
    // tested further down throw instead.
    EXPECT_EQ(d.climas.all()[0]->serie("heatingDegreeHours"), nullptr);
}

struct CasoRoto {
    const char* nombre;
    // The five tables go to datos in this order. A row fills just those its fault needs and leaves
    // the others empty.
    json calendarios, periodosAnuales, periodosDiarios, climas, valores;
    // A fragment of the expected message, which may start with the file, the list or the pk.
    const char* mensaje;
};

void PrintTo(const CasoRoto& c, std::ostream* os) {
    *os << c.nombre;
}

class EntradaRota : public ::testing::TestWithParam<CasoRoto> {};

// The fault has to appear while the tables are loaded, as nothing is asked of the result. An
// exception of another type is not caught here and fails the test too.
TEST_P(EntradaRota, NombraArchivoListaPkYClave) {
    const auto& c = GetParam();
    try {
        datos(c.calendarios, c.periodosAnuales, c.periodosDiarios, c.climas, c.valores);
        FAIL() << "se esperaba un error";
    } catch (const iso::ErrorISO52016& e) {
        EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << e.what();
    }
}

// The entry is taken by value, so the key is removed from a copy and the rest of the entry stays
// valid. That leaves a single fault to report.
json sinClave(json entrada, const char* clave) {
    entrada["fields"].erase(clave);
    return entrada;
}

// An hour written as the text "8" is refused, not converted. The month row gives its values by
// position: three numbers cover January to March, so the first missing key is "abril". A broken
// link names both the entry that holds it and the pk it looked for: yearly period 2 asks for
// schedule 7.
INSTANTIATE_TEST_SUITE_P(
    DatosReferencia, EntradaRota,
    ::testing::Values(
        CasoRoto{"FaltaMinutoInicial", json::array({calendario(1, "C")}),
                 json::array({periodoAnual(1, 1, 1, 1, 31, 12)}),
                 json::array({sinClave(periodoDiario(4, 1, 0, 23, 1), "minutoInicial")}),
                 json::array(), json::array(),
                 "calendarios.json, lista periodosDiarios, pk 4: clave \"minutoInicial\""},
        CasoRoto{"CalendarioInexistente", json::array({calendario(1, "C")}),
                 json::array({periodoAnual(2, 7, 1, 1, 31, 12)}), json::array(), json::array(),
                 json::array(),
                 "lista periodosAnuales, pk 2: clave \"calendario\": no hay calendario con pk 7"},
        CasoRoto{"PkRepetido", json::array({calendario(1, "C"), calendario(1, "D")}), json::array(),
                 json::array(), json::array(), json::array(),
                 "lista calendarios, pk 1: clave \"pk\""},
        CasoRoto{
            "HoraNoEntera", json::array({calendario(1, "C")}),
            json::array({periodoAnual(1, 1, 1, 1, 31, 12)}),
            json::array({{{"pk", 3}, {"fields", {{"periodoAnual", 1}, {"horaInicial", "8"}}}}}),
            json::array(), json::array(), "pk 3: clave \"horaInicial\""},
        CasoRoto{"FaltaAltitud", json::array(), json::array(), json::array(),
                 json::array({sinClave(clima(5, "X", json::object()), "altitud")}), json::array(),
                 "clima.json, lista climas, pk 5: clave \"altitud\""},
        CasoRoto{
            "SerieInexistente", json::array(), json::array(), json::array(),
            json::array({clima(5, "X", {{"westSolarRadiation", 8}})}), json::array(),
            "lista climas, pk 5: clave \"westSolarRadiation\": no hay valores mensuales con pk 8"},
        CasoRoto{"MesQueFalta", json::array(), json::array(), json::array(), json::array(),
                 json::array({{{"pk", 3}, {"fields", json::array({1, 2, 3})}}}),
                 "lista valoresMensuales, pk 3: clave \"abril\""},
        CasoRoto{"EntradaSinFields", json::array({{{"pk", 2}}}), json::array(), json::array(),
                 json::array(), json::array(), "lista calendarios, pk 2: clave \"fields\""}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(DatosReferencia, UnArchivoRotoNoDejaNadaCargado) {
    const pruebas::CarpetaTemporal carpeta;
    const fs::path& dir = carpeta.ruta();
    // The real climate table is copied beside the broken file, so the schedules are the one thing
    // wrong in the folder.
    fs::copy_file(libreriaQV4Z::noPyd::rutaActual() / "clima.json", dir / "clima.json",
                  fs::copy_options::overwrite_existing);
    { std::ofstream(dir / "calendarios.json") << "{\"calendarios\": [ {\"pk\": 1,"; }
    // The truncated text is already on disk at this point: its stream was a temporary, flushed and
    // closed at the end of its own statement.
    try {
        iso::cargarDatosReferencia(dir);
        ADD_FAILURE() << "se esperaba un error";
    } catch (const libreriaQV4Z::ErrorEntrada& e) {
        EXPECT_NE(std::string(e.what()).find("calendarios.json"), std::string::npos) << e.what();
    }
}

// GoogleTest builds a new fixture for each test, so each one loads its own tables.
class Climas : public ::testing::Test {
  protected:
    // North 10, 20, …; west 30, 40, …; no east, north-east or south-east.
    iso::DatosReferencia d = datos(
        json::array(), json::array(), json::array(),
        json::array({clima(5, "X",
                           {{"northSolarRadiation", 1},
                            {"westSolarRadiation", 2},
                            {"horizontalSolarRadiation", 3}})}),
        json::array(
            {{{"pk", 1}, {"fields", meses({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120})}},
             {{"pk", 2}, {"fields", meses({30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140})}},
             {{"pk", 3}, {"fields", meses({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})}}}));
    // This reference is bound to a climate held by d. Members are initialised in the order they
    // are declared, so d has to stay above it.
    const iso::Clima& c = *d.climas.all()[0];
};

TEST_F(Climas, SustitutosDeLasOrientacionesQueFaltan) {
    EXPECT_EQ(c.radiacionPorOrientacion("Este"), c.radiacionPorOrientacion("Oeste"));
    // With no east series the west one takes its place, and the mean with north gives (10 + 30) /
    // 2 = 20 for January. North-west in December is (120 + 140) / 2 = 130.
    EXPECT_EQ(c.radiacionPorOrientacion("NE")[0], 20.0);
    EXPECT_EQ(c.radiacionPorOrientacion("NO")[11], 130.0);
    EXPECT_EQ(c.radiacionPorOrientacion("Techo"), c.radiacionPorOrientacion("Cubierta"));
}

TEST_F(Climas, SinSerieNiSustitutoOClaveDesconocidaNombranClimaYOrientacion) {
    // South has no series and nothing to replace it, and south-east fails as well. The lower-case
    // "este" fails although "Este" has a substitute, so the keys are case-sensitive.
    for (const char* o : {"SE", "Sur", "este"}) {
        try {
            c.radiacionPorOrientacion(o);
            // This records the failure without leaving the test, so the remaining orientations are
            // still tried.
            ADD_FAILURE() << o;
        } catch (const iso::ErrorISO52016& e) {
            const std::string m = e.what();
            // The message has to identify the climate by its pk, country and place, and the
            // orientation in quotes exactly as it was asked for.
            EXPECT_NE(m.find("Clima:5 - ES - Madrid"), std::string::npos) << m;
            EXPECT_NE(m.find(std::string("\"") + o + "\""), std::string::npos) << m;
        }
    }
    EXPECT_THROW(c.temperaturasMediasMensuales(), iso::ErrorISO52016);
}

}  // namespace
