// Records of the energy-savings certificates, the degree-hour coefficient, the choice of sheets
// as one table and the action's run over a measure set made record by record.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/caes/miscelanea.h"
#include "norv/librerias/interfazQiv_v23449/caes/models.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace {

using namespace norv::interfazQiv;
using namespace norv::interfazQiv::caes;
using nlohmann::json;

// GoogleTest runs this SetUp once before the first test. The models are therefore initialised
// before any record is created.
class Entorno : public ::testing::Environment {
  public:
    void SetUp() override { inicializarModels(); }
};
// The registration happens while the globals are initialised, ahead of the test run. GoogleTest
// takes ownership of the object, so nothing here deletes it.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

TEST(GradosHora, TableAndLookupErrors) {
    EXPECT_EQ(coeficienteGgradosHora("B3"), 32);
    EXPECT_EQ(coeficienteGgradosHora("D3"), 61);
    EXPECT_EQ(coeficienteGgradosHora("C3"), coeficienteGgradosHora("C4"));
    EXPECT_EQ(coeficienteGgradosHora("E4"), 76);
    // The lookup is exact: lower case, a leading space, an unknown zone and an empty text are all
    // refused. No default coefficient is given.
    for (const char* z : {"alpha1", "a1", " A1", "A5", ""}) {
        try {
            coeficienteGgradosHora(z);
            ADD_FAILURE() << z;
        } catch (const ErrorZonaClimatica& e) {
            // The quotes around the zone make an empty text or a stray space visible in the
            // message: for "" the test looks for ''.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + z + "'"), std::string::npos);
        }
    }
    EXPECT_DOUBLE_EQ(rendimientoCalderaSustituida(), 0.92);
}

// --- the choice, one table

struct Caso {
    const char* nombre;
    bool residencial;
    Banderas b;
    // The expected sheets in order. The vectors are compared whole, so the right sheets in another
    // order fail.
    std::vector<std::string> fichas;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

// Builds one row's flags by position. The defaults let a row stop at the last flag it needs, but
// one value too many or too few moves the rest to other flags without a compile error.
Banderas B(double p, bool A, bool H, bool T = false, bool Bc = false, bool S = false,
           bool I = false, bool C = false) {
    Banderas b;
    b.porcentajeRehabilitado = p;
    b.aislamiento = A;
    b.hueco = H;
    b.termicas = T;
    b.calderaPorBdC = Bc;
    b.solarACS = S;
    b.iluminacion = I;
    b.canarias = C;
    // Derived from the four services flags, so a row cannot mark a service and leave the general
    // flag off.
    b.instalaciones = T || Bc || S || I;
    return b;
}

// Every ordered comparison with NaN is false, so a percentage of this kind is neither up to 25 nor
// above it. The ResNaN row expects no sheet.
const double nan = std::numeric_limits<double>::quiet_NaN();

class Eleccion : public ::testing::TestWithParam<Caso> {};

TEST_P(Eleccion, SheetsInOrder) {
    const Caso& c = GetParam();
    EXPECT_EQ(c.residencial ? fichasResidencial(c.b) : fichasTerciario(c.b), c.fichas);
}

// Exactly 25 still counts as the smaller reform; 25.01 moves to the larger one, which is chosen
// even with nothing else marked. In the Canary rows the sheet number ends in 1 where the mainland
// one ends in 0. Up to 25, residential insulation with windows gives the insulation sheet alone,
// while tertiary gives both, windows first. The deep sheet replaces the others: in residential it
// takes insulation with a thermal change, and lighting with insulation is not enough; in tertiary
// it is.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Eleccion,
    ::testing::Values(
        Caso{"ResInsulation20",
             true,
             B(20, true, false),
             {"Ficha_Res020_envolvente_reformaMenos25"}},
        Caso{"ResInsulation20Canary",
             true,
             B(20, true, false, false, false, false, false, true),
             {"Ficha_Res021_envolvente_reformaMenos25"}},
        Caso{"ResExactly25", true, B(25.0, true, true), {"Ficha_Res020_envolvente_reformaMenos25"}},
        Caso{"Res25_01", true, B(25.01, true, false), {"Ficha_Res010_envolvente_reformaMas25"}},
        Caso{
            "ResWindows10", true, B(10, false, true), {"Ficha_Res070_envolvente_renovacionHuecos"}},
        Caso{"ResWindows10Canary",
             true,
             B(10, false, true, false, false, false, false, true),
             {"Ficha_Res071_envolvente_renovacionHuecos"}},
        Caso{"Res40NothingMarked",
             true,
             B(40, false, false),
             {"Ficha_Res010_envolvente_reformaMas25"}},
        Caso{"Res40Canary",
             true,
             B(40, true, false, false, false, false, false, true),
             {"Ficha_Res011_envolvente_reformaMas25"}},
        Caso{"ResNaN", true, B(nan, true, false), {}},
        Caso{"ResEmpty", true, B(0, false, false), {}},
        // A services measure that changes nothing leaves the insulation its sheet.
        Caso{"ResUnchangedServicesWithInsulation",
             true,
             B(20, true, false),
             {"Ficha_Res020_envolvente_reformaMenos25"}},
        Caso{"ResAllServices",
             true,
             B(10, false, false, false, true, true, true),
             {"Ficha_Res060_instalacion_bombaDeCalor", "Ficha_Res030_instalacion_solarTermica",
              "Ficha_Ter030_instalacion_luminariasLED"}},
        Caso{"ResDeep",
             true,
             B(10, true, false, true, true, true, true),
             {"Ficha_Res080_envolvente_rehabilitacionProfunda"}},
        Caso{"ResServicesWithInsulationNoThermal",
             true,
             B(10, true, false, false, true, true, true),
             {"Ficha_Res060_instalacion_bombaDeCalor", "Ficha_Res030_instalacion_solarTermica",
              "Ficha_Ter030_instalacion_luminariasLED"}},
        Caso{"ResThermalOnly", true, B(10, false, false, true), {}},
        Caso{
            "TerWindowsAndInsulation",
            false,
            B(10, true, true),
            {"Ficha_Ter060_envolvente_renovacionHuecos", "Ficha_Ter020_envolvente_reformaMenos25"}},
        Caso{
            "TerCanary25",
            false,
            B(25.0, true, true, false, false, false, false, true),
            {"Ficha_Ter061_envolvente_renovacionHuecos", "Ficha_Ter021_envolvente_reformaMenos25"}},
        Caso{"Ter25_01", false, B(25.01, true, true), {"Ficha_Ter010_envolvente_reformaMas25"}},
        Caso{"Ter40Canary",
             false,
             B(40, false, false, false, false, false, false, true),
             {"Ficha_Ter011_envolvente_reformaMas25"}},
        Caso{"TerDeep",
             false,
             B(10, true, false, false, false, false, true),
             {"Ficha_Ter080_envolvente_rehabilitacionProfunda"}},
        Caso{"TerLighting",
             false,
             B(10, false, false, false, false, false, true),
             {"Ficha_Ter030_instalacion_luminariasLED"}},
        Caso{"TerHeatPumpOnly", false, B(10, false, false, false, true), {}},
        Caso{"TerThermalOnly", false, B(10, false, false, true), {}}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// --- records

TEST(Registros, OwnerRepresentativeMapsAndSheetDocuments) {
    auto d = modelo::crear<PropietarioAhorro>();
    for (auto [k, v] : {std::pair{"nombreYApellidos", "Ana"},
                        {"nif", "1X"},
                        {"direccion", "C/ A 1"},
                        {"codigoPostal", "28001"},
                        {"localidad", "Getafe"},
                        {"provincia", "Madrid"},
                        {"telefono", "9"},
                        {"email", "a@b"},
                        {"Iban", "ES00"}})
        d->set(k, v);
    const json m = d->get_dict_datos();
    EXPECT_EQ(m.size(), 7u);
    // The four parts of the address are stored apart and joined into one entry. The account number
    // stays out of the map.
    EXPECT_EQ(m["direccion"], "C/ A 1, 28001, Getafe (Madrid)");
    EXPECT_FALSE(m.contains("Iban"));
    auto r = modelo::crear<RepresentanteAhorro>();
    r->set("nombre", "Luis");
    r->set("apellidos", "Gil Sanz");
    // Fields that were not set go out as empty texts with their keys present. The empty address
    // has no commas or brackets left over from joining its parts.
    EXPECT_EQ(r->get_dict_datos(),
              json({{"nombreYApellidos", "Luis Gil Sanz"}, {"nif", ""}, {"direccion", ""}}));

    auto f = modelo::crear<Ficha>();
    EXPECT_DOUBLE_EQ(f->getFloat("duracion"), 10.0);
    // A new sheet has no documents. They exist after the next call creates them and links them to
    // it.
    EXPECT_TRUE(f->relacionados("documentos").empty());
    f->getDocumentacion();
    const auto docs = f->relacionados("documentos");
    // The assertion protects the indexing below. The positions matter as well, since the document
    // at each index has its own flags.
    ASSERT_EQ(docs.size(), 7u);
    EXPECT_EQ(docs[0]->getText("nombre"), "Declaración responsable");
    EXPECT_FALSE(docs[2]->getBool("seModifica"));
    EXPECT_FALSE(docs[4]->getBool("seGenera"));
    // Neither the saving nor the price has been set yet. The sheet refuses to give its map instead
    // of sending one with gaps.
    EXPECT_THROW(f->get_dict_datos(), ErrorDatosCae);
    f->set("ahorroEnergetico", 1000.0);
    f->set("preciokWh", 0.01);
    // 1000 kWh at 0.01 each give 10.
    EXPECT_DOUBLE_EQ(f->ahorroEconomico().valor().comoFloat(), 10.0);
    // The saving can hold a text such as "-". With that and a price of zero the economic saving is
    // an empty text, not a zero and not an exception.
    f->set("ahorroEnergetico", "-");
    f->set("preciokWh", 0.0);
    EXPECT_EQ(f->ahorroEconomico().valor().comoTexto(), "");
    // Deleting the sheet takes its documents with it. The list was taken beforehand, so the
    // records can still be asked whether they are registered.
    f->delete_();
    for (const auto& x : docs) EXPECT_FALSE(x->registrado());
}

// --- the action over a set

// Sheet kinds that stand for the real ones while they are built: code from the class name,
// one parameter counted per call.
class FichaEleccion : public Ficha {
  public:
    // The class is declared under Ficha's, so it inherits its fields and links. The local static
    // makes the registration happen once, on the first call.
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<FichaEleccion>("FichaEleccion", {&Ficha::claseModelo()})
                .registrar();
        return c;
    }
    // Without this override a record would report Ficha as its class.
    modelo::Clase& clase() const override { return claseModelo(); }
    // Replaces the real calculation with a count, which lets a test tell a sheet made anew from
    // one calculated again.
    void get_parametros_calculo() override { set("llamadas", getFloat("llamadas") + 1); }
};

// The fixture calls this before each test, so the registry has to accept a name it already holds.
void registrarPruebas() {
    for (const char* n :
         {"Ficha_Res010_envolvente_reformaMas25", "Ficha_Res020_envolvente_reformaMenos25",
          "Ficha_Res060_instalacion_bombaDeCalor", "Ficha_Res030_instalacion_solarTermica",
          "Ficha_Ter030_instalacion_luminariasLED", "Ficha_Ter060_envolvente_renovacionHuecos",
          "Ficha_Ter020_envolvente_reformaMenos25",
          "Ficha_Ter080_envolvente_rehabilitacionProfunda"}) {
        // The lambda keeps a copy of the pointer. It stays valid after this function returns
        // because it points to a string literal, which lasts for the whole program.
        registrarFicha(n, [n] {
            auto f = modelo::crear<FichaEleccion>();
            f->set("codigo", n);
            // The count starts from a known zero, so a later 1 means exactly one calculation.
            f->set("llamadas", 0.0);
            return f;
        });
    }
}

class Calculo : public ::testing::Test {
  protected:
    // The reset comes before the new records: done later it would act on the project of this test.
    // Then each record is created before the one that links to it: project, measure set, action.
    // The action reaches the project through the set.
    void SetUp() override {
        registrarPruebas();
        Proyecto::resetTodosObjetos();
        proyecto = Proyecto::crear();
        proyecto->set("programa", "Residencial");
        // The zone has to be one the degree-hour table knows; for B3 it gives 32.
        proyecto->set("HE1", "B3");
        proyecto->set("provincia", "Madrid");
        conjunto = modelo::crear<ConjuntoMedidaMejora>();
        conjunto->set("proyecto", proyecto);
        actuacion = modelo::crear<Actuacion>();
        actuacion->set("conjunto", conjunto);
    }
    // A services measure; with a lighting power other than the project's, it changes the
    // lighting (and so the thermal-or-lighting test).
    std::shared_ptr<MedidaMejoraInstalaciones> servicios(double potenciaIluminacion = 0.0) {
        auto m = modelo::crear<MedidaMejoraInstalaciones>();
        m->set("conjunto", conjunto);
        // With the default of zero no lighting record is made and the measure changes nothing.
        // That is the case the insulation test needs.
        if (potenciaIluminacion > 0.0)
            modelo::crear<IluminacionConocida>(
                {{"medida", m}, {"potenciaInstalada", potenciaIluminacion}});
        return m;
    }
    std::vector<std::string> codigos() const {
        std::vector<std::string> r;
        // The order of the action's sheets is kept, so tests compare order as well as content.
        for (const auto& f : actuacion->fichas()) r.push_back(f->getText("codigo"));
        return r;
    }
    std::shared_ptr<Proyecto> proyecto;
    std::shared_ptr<ConjuntoMedidaMejora> conjunto;
    std::shared_ptr<Actuacion> actuacion;
};

TEST_F(Calculo, EachRunReplacesTheLastWithItsDocuments) {
    // 500 is meant to differ from the project's lighting power. That difference is what makes the
    // lighting sheet appear.
    servicios(500.0);
    actuacion->calculo();
    // The second run is the point of the test. If it added to the first, the code would appear
    // twice; if it reused the sheet, the count of calls would be 2.
    actuacion->calculo();
    EXPECT_EQ(codigos(), std::vector<std::string>{"Ficha_Ter030_instalacion_luminariasLED"});
    for (const auto& f : actuacion->fichas()) {
        EXPECT_DOUBLE_EQ(f->getFloat("llamadas"), 1.0);
        EXPECT_EQ(f->relacionados("documentos").size(), 7u);
        EXPECT_EQ(f->G(), 32);
    }
    // Looks through every document registered, not just those of the current sheets. One left from
    // the first run would have no sheet or one no longer registered. The null test comes first so
    // that a missing sheet fails the check without being used.
    for (const auto& d : Documento::objects.all()) {  // none left of the first run
        auto f = d->getRegistro("ficha");
        EXPECT_TRUE(f && f->registrado());
    }
}

TEST_F(Calculo, AServicesMeasureThatChangesNothingLeavesTheInsulationItsSheet) {
    auto m = modelo::crear<MedidaMejoraAislamiento>();
    m->set("conjunto", conjunto);
    // The services measure is there but has no lighting of its own. Were it counted as a real
    // change, the services rules would apply and the insulation would lose its sheet.
    servicios();
    actuacion->calculo();
    EXPECT_EQ(codigos(), std::vector<std::string>{"Ficha_Res020_envolvente_reformaMenos25"});
}

TEST_F(Calculo, TertiaryLightingAloneOrWithTheEnvelope) {
    // This text sends the choice to the tertiary rules; SetUp leaves the project as residential.
    proyecto->set("programa", "Gran Terciario");
    servicios(500.0);
    actuacion->calculo();
    EXPECT_EQ(codigos(), std::vector<std::string>{"Ficha_Ter030_instalacion_luminariasLED"});
    // A window measure is enough to count as envelope work. With the lighting already there, the
    // next run gives the deep renovation sheet alone, in place of the lighting one.
    modelo::crear<MedidaMejoraHueco>({{"conjunto", conjunto}});
    actuacion->calculo();
    EXPECT_EQ(codigos(),
              std::vector<std::string>{"Ficha_Ter080_envolvente_rehabilitacionProfunda"});
}

TEST_F(Calculo, TotalsAndMapOfTheAction) {
    // An action that has not been calculated has no sheets, and its totals are zero, not an error.
    EXPECT_DOUBLE_EQ(actuacion->ahorroEnergetico(), 0.0);
    EXPECT_DOUBLE_EQ(actuacion->ahorroEconomico(), 0.0);
    auto admin = proyecto->relacionado("datosAdministrativos");
    // A cadastral reference is needed before the map is asked for, because without one the map is
    // refused, as the next test shows.
    admin->set("listadoReferenciasCatastrales", qv4z::Valor::lista({qv4z::Valor("RC9")}));
    proyecto->set("provincia", "Cádiz");
    const json m = actuacion->get_dict_datos();
    EXPECT_EQ(m.size(), 10u);
    EXPECT_EQ(m["zonaClimatica"], "B3");
    EXPECT_EQ(m["utmUso"], 30);
    EXPECT_EQ(m["referenciaCatastral"], "RC9");
    // No start date was set, yet the map carries one. 19 characters is the length of a date and
    // time such as 2026-03-05 00:00:00: 10 + 1 + 8.
    EXPECT_EQ(m["fechaInicio"].get<std::string>().size(), 19u);
    actuacion->set("fechaFin", modelo::Fecha{std::chrono::year(2026), std::chrono::month(3),
                                             std::chrono::day(5)});
    // A date without a time is written as midnight.
    EXPECT_EQ(actuacion->textoFecha("fechaFin"), "2026-03-05 00:00:00");
    // The text is plain ASCII: the á of Cádiz goes out as a six-character escape. The doubled
    // backslash in the literal stands for a single one in the output.
    EXPECT_NE(textoJson(m).find("C\\u00e1diz"), std::string::npos);
    EXPECT_EQ(textoJson(json{{"a", 1}}), "{\n    \"a\": 1\n}");
}

// The reference sent is the first that says something; without one the map is refused saying
// where to write it. The coordinates stay the fixed ones, and the log says so by locality.
TEST_F(Calculo, CadastralReferenceAndFixedCoordinatesLogged) {
    using qv4z::Valor;
    std::ostringstream log;
    auto registro = std::make_shared<spdlog::logger>(
        "prueba", std::make_shared<spdlog::sinks::ostream_sink_st>(log));
    // The pattern leaves out the time and the logger's name, so the log can be compared as an
    // exact text.
    registro->set_pattern("%l: %v");
    // The default logger belongs to the whole process. It is kept here so that it can be put back
    // for the tests that follow.
    const auto anterior = spdlog::default_logger();
    spdlog::set_default_logger(registro);
    proyecto->set("localidad", "Getafe");
    auto admin = proyecto->relacionado("datosAdministrativos");
    // Blank references are skipped and the chosen one is trimmed: from "" and " RC2 " comes "RC2".
    // A blank text, an empty list and a null value are all treated as having no reference.
    const struct {
        Valor referencias;
        const char* enviada;  // nullptr: refused
    } casos[] = {
        {Valor::lista({Valor("RC1"), Valor("RC2")}), "RC1"},
        {Valor::lista({Valor(""), Valor(" RC2 ")}), "RC2"},
        {Valor::lista({Valor(" \t")}), nullptr},
        {Valor::lista(), nullptr},
        {Valor(), nullptr},
    };
    for (const auto& c : casos) {
        admin->set("listadoReferenciasCatastrales", c.referencias);
        if (!c.enviada) {
            try {
                actuacion->get_dict_datos();
                ADD_FAILURE() << c.referencias.repr();
            } catch (const ErrorDatosCae& e) {
                // The whole message is compared, since it tells the user where to write the
                // reference and that nothing was sent. Any change of wording has to be made here
                // too.
                EXPECT_STREQ(e.what(),
                             "El proyecto no tiene referencia catastral: escríbala en los datos "
                             "administrativos del edificio; no se ha enviado nada");
            }
            continue;
        }
        // Emptied for each row, so what is compared below comes from a single call.
        log.str("");
        const json m = actuacion->get_dict_datos();
        EXPECT_EQ(m["referenciaCatastral"], c.enviada);
        EXPECT_EQ(m["utmX"], 1);
        EXPECT_EQ(m["utmY"], 1);
        EXPECT_EQ(m["utmUso"], 30);
        // Exact equality means one warning and nothing else for each map. It also shows that the
        // warning is repeated on every call, not given once per locality.
        EXPECT_EQ(log.str(),
                  "warning: La localidad «Getafe» no tiene coordenadas UTM en los datos de "
                  "localidades: se envían utmX 1, utmY 1 y utmUso 30\n");
    }
    // The sink writes to the local stream above, so the default logger must be restored before
    // that stream is destroyed. Otherwise later messages would go to an object that no longer
    // exists.
    spdlog::set_default_logger(anterior);
}

}  // namespace
