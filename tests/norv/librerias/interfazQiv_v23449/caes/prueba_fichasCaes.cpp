// The eighteen standard sheets: what each kind's constructor sets, and each family's
// parameters, map and justification worked by hand over projects made record by record (the
// host's rebuild of the improved project is stood in for).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/caes/fichas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cte2020.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "tests/comun/conjuntoMuestra.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/registrosPrueba.h"

namespace {

using namespace norv::interfazQiv;
using namespace norv::interfazQiv::caes;
using nlohmann::json;
using qv4z::Valor;

// Runs the models' initialisation once, after the test program has started and before its first
// test. Doing it here rather than in a fixture lets the plain, parameterised and fixture tests
// below count on it alike.
class Entorno : public ::testing::Environment {
  public:
    void SetUp() override { inicializarModels(); }
};
// Registered while the program's globals are being initialised, so it is in place before the tests
// run. GoogleTest takes ownership of the pointer and deletes it, so nothing here may free it.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

// The two headings back to back make the whole justification of a sheet that writes nothing under
// either. The solar and heat pump tests compare against it for equality, so a word added under a
// heading fails them.
const std::string kCabeceras = std::string(kSituacionPartida) + kTrasActuacion;

// --- what each kind's constructor sets

struct Tipo {
    // The class name serves twice: it is what fichaDisponible is asked for, and what the created
    // sheet must return from nombreClase().
    const char* clase;
    // Builds a fresh sheet for the running case, so no case sees a sheet that another one has
    // already filled with documents.
    std::function<std::shared_ptr<Ficha>()> crear;
    // Compared exactly as written, blanks included: the row for RES071 carries a trailing blank,
    // which the sheet must have too.
    const char* codigo;
    double duracion;
    // How many documents hang from the sheet after one call to getDocumentacion().
    std::size_t documentos;
};

// GoogleTest finds this overload through the argument's namespace and names the failing case by
// its class. Without it the parameter would be printed as a dump of its bytes.
void PrintTo(const Tipo& c, std::ostream* os) {
    *os << c.clase;
}

// Turns a sheet class into a factory of one common type, so that rows for different classes fit in
// the same table. The lambda returns a pointer to the concrete class, and std::function converts
// it to a pointer to Ficha.
template <class T>
std::function<std::shared_ptr<Ficha>()> de() {
    return [] { return modelo::crear<T>(); };
}

// Empty on purpose: the parameter holds what the test needs, and the class gives the suite its
// name and its parameter type.
class Tipos : public ::testing::TestWithParam<Tipo> {};

// Checks a row of the table against a newly built sheet, with no project, set or action linked to
// it. What it sees therefore comes from the constructor and from getDocumentacion() alone.
TEST_P(Tipos, CodeTitleDurationAndDocumentsOnce) {
    const Tipo& t = GetParam();
    // Fatal, since the rest of the case means nothing for a class that is not on offer.
    ASSERT_TRUE(fichaDisponible(t.clase));
    auto f = t.crear();
    EXPECT_EQ(f->nombreClase(), t.clase);
    f->getDocumentacion();  // as the action does, once
    EXPECT_EQ(f->getText("codigo"), t.codigo);
    EXPECT_DOUBLE_EQ(f->getFloat("duracion"), t.duracion);
    // Counting after the single call above also shows that the constructor adds no documents of
    // its own on top of those.
    EXPECT_EQ(f->relacionados("documentos").size(), t.documentos);
    EXPECT_EQ(f->getText("avisoProcesado"), "");
    const std::string nombre = f->getText("nombre");
    // The sixth character tells the two variants apart: in "RES011" position 5 holds "1", in
    // "RES010" it holds "0". In "RES071 " the trailing blank sits at position 6 and does not
    // disturb the test.
    const bool canarias = std::string(t.codigo).substr(5, 1) == "1";
    // Holds in both directions: a title ends in the suffix exactly when the code's sixth character
    // is "1". The suffix is 11 bytes long with its leading blank, and asking for more than 11
    // demands a title in front of it and keeps the subtraction from wrapping round.
    EXPECT_EQ(nombre.size() > 11 && nombre.substr(nombre.size() - 11) == " (Canarias)", canarias)
        << nombre;
}

// One row for each sheet class: class name, factory, code, duration and number of documents. A new
// class needs its row here, with a code that differs from the others, because the code also
// becomes the name of the test.
INSTANTIATE_TEST_SUITE_P(
    Fichas, Tipos,
    ::testing::Values(Tipo{"Ficha_Res010_envolvente_reformaMas25",
                           de<Ficha_Res010_envolvente_reformaMas25>(), "RES010", 50.0, 7},
                      Tipo{"Ficha_Res011_envolvente_reformaMas25",
                           de<Ficha_Res011_envolvente_reformaMas25>(), "RES011", 50.0, 7},
                      Tipo{"Ficha_Ter010_envolvente_reformaMas25",
                           de<Ficha_Ter010_envolvente_reformaMas25>(), "TER010", 50.0, 7},
                      Tipo{"Ficha_Ter011_envolvente_reformaMas25",
                           de<Ficha_Ter011_envolvente_reformaMas25>(), "TER011", 50.0, 7},
                      Tipo{"Ficha_Res020_envolvente_reformaMenos25",
                           de<Ficha_Res020_envolvente_reformaMenos25>(), "RES020", 50.0, 7},
                      Tipo{"Ficha_Res021_envolvente_reformaMenos25",
                           de<Ficha_Res021_envolvente_reformaMenos25>(), "RES021", 50.0, 7},
                      Tipo{"Ficha_Ter020_envolvente_reformaMenos25",
                           de<Ficha_Ter020_envolvente_reformaMenos25>(), "TER020", 50.0, 7},
                      Tipo{"Ficha_Ter021_envolvente_reformaMenos25",
                           de<Ficha_Ter021_envolvente_reformaMenos25>(), "TER021", 50.0, 7},
                      Tipo{"Ficha_Res080_envolvente_rehabilitacionProfunda",
                           de<Ficha_Res080_envolvente_rehabilitacionProfunda>(), "RES080", 30.0, 7},
                      Tipo{"Ficha_Ter080_envolvente_rehabilitacionProfunda",
                           de<Ficha_Ter080_envolvente_rehabilitacionProfunda>(), "TER080", 30.0, 7},
                      Tipo{"Ficha_Res030_instalacion_solarTermica",
                           de<Ficha_Res030_instalacion_solarTermica>(), "RES030", 15.0, 7},
                      Tipo{"Ficha_Res060_instalacion_bombaDeCalor",
                           de<Ficha_Res060_instalacion_bombaDeCalor>(), "RES060", 15.0, 9},
                      Tipo{"Ficha_Ter100_instalacion_bombaDeCalor",
                           de<Ficha_Ter100_instalacion_bombaDeCalor>(), "TER100", 30.0, 9},
                      Tipo{"Ficha_Res070_envolvente_renovacionHuecos",
                           de<Ficha_Res070_envolvente_renovacionHuecos>(), "RES070", 30.0, 7},
                      Tipo{"Ficha_Res071_envolvente_renovacionHuecos",
                           de<Ficha_Res071_envolvente_renovacionHuecos>(), "RES071 ", 30.0, 7},
                      Tipo{"Ficha_Ter060_envolvente_renovacionHuecos",
                           de<Ficha_Ter060_envolvente_renovacionHuecos>(), "TER060", 30.0, 7},
                      Tipo{"Ficha_Ter061_envolvente_renovacionHuecos",
                           de<Ficha_Ter061_envolvente_renovacionHuecos>(), "TER061", 30.0, 7},
                      Tipo{"Ficha_Ter030_instalacion_luminariasLED",
                           de<Ficha_Ter030_instalacion_luminariasLED>(), "TER030", 10.0, 7}),
    [](const ::testing::TestParamInfo<Tipo>& i) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the trailing
        // blank of "RES071 " has to go. The loop reads the last character without checking for an
        // empty string, so a row's code must hold something besides blanks.
        std::string c = i.param.codigo;
        while (c.back() == ' ') c.pop_back();
        // The names must be unique within the suite, and the codes are once their trailing blanks
        // are cut.
        return c;
    });

// Titles are compared byte for byte: the run of blanks inside the RES060 title, the final stop of
// TER080 and the spelling of the document names are all part of what is expected.
TEST(Tipos, TitlesWithTheirOwnBlanksAndStops) {
    EXPECT_EQ(modelo::crear<Ficha_Res060_instalacion_bombaDeCalor>()->getText("nombre"),
              "Sustitución de caldera de combustión por una bomba de         calor tipo "
              "aire-aire, aire-agua, agua-agua o combinadas");
    EXPECT_EQ(modelo::crear<Ficha_Ter080_envolvente_rehabilitacionProfunda>()->getText("nombre"),
              "Rehabilitación profunda de un edificio existente del sector terciario.");
    EXPECT_EQ(modelo::crear<Ficha_Res010_envolvente_reformaMas25>()->getText("nombre"),
              "Rehabilitación de la envolvente térmica de edificios de viviendas con superficie "
              "afectada mayor del 25%");
    auto bdc = modelo::crear<Ficha_Ter100_instalacion_bombaDeCalor>();
    // The documents do not exist until this call, so the list has to be read after it.
    bdc->getDocumentacion();
    const auto docs = bdc->relacionados("documentos");
    // The heat pump sheets carry nine documents, so index 8 is the last. The check depends on the
    // order in which they are added, not just on their number.
    EXPECT_EQ(docs[8]->getText("nombre"),
              "Copia de la comunicaicón de puesta en funcionamiento de la instalación térmica, no "
              "industrial.");
    EXPECT_FALSE(docs[7]->getBool("seGenera"));
    // A value set by the constructor, before any calculation. The heat pump test further down
    // finds the same default in the map of RES060.
    EXPECT_DOUBLE_EQ(bdc->getFloat("rendimientoCaldera"), 0.92);
    EXPECT_EQ(modelo::crear<Ficha_Ter030_instalacion_luminariasLED>()->getText("actividad"),
              "Oficinas");
}

// --- the families over a set made record by record

std::shared_ptr<qv4z::ObjetoHost> objeto(std::initializer_list<std::pair<const char*, Valor>> a) {
    // Stands for an object of the host program: a bag of named attributes. Tests fill in just the
    // results that a sheet reads, and nest one object in another to reproduce the path to them.
    auto o = std::make_shared<qv4z::ObjetoHost>();
    for (const auto& [k, v] : a) o->set(k, v);
    return o;
}

// Gives each test a base project and an improved one, both of 100 m², a set of measures on the
// base and an action on that set. The improved project is not linked to the set at first: either
// the rebuild hook does it when a sheet asks, or the test does it by hand.
class Familias : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before the projects are created, so that records left by an earlier test do
        // not mix with these.
        Proyecto::resetTodosObjetos();
        base = Proyecto::crear();
        base->set("programa", "Residencial");
        base->set("HE1", "B3");
        base->set("superficie", 100.0);
        mejorado = Proyecto::crear();
        // The same area as the base, so a test that must tell which of the two areas a sheet uses
        // changes one of them, as the solar test does.
        mejorado->set("superficie", 100.0);
        conjunto = modelo::crear<ConjuntoMedidaMejora>();
        conjunto->set("nombre", "Conjunto");
        conjunto->set("proyecto", base);
        actuacion = modelo::crear<Actuacion>();
        actuacion->set("conjunto", conjunto);
        reconstrucciones = 0;
        // Takes the place of the host's rebuild. It counts the calls and links the prepared
        // improved project, which stays reachable from the test to be filled with elements. The
        // flag conMejorado is read at the time of the call, so a test may change it halfway.
        fijarReconstruccion([this](ConjuntoMedidaMejora& c) {
            ++reconstrucciones;
            if (conMejorado) c.set("proyectoMejorado", mejorado);
        });
    }
    // Both hooks outlive the fixture, and the functions placed in them hold its address. Clearing
    // them keeps a later test from calling into an object that no longer exists.
    void TearDown() override {
        fijarReconstruccion({});
        fijarCalculoK({});
    }

    // Returns a sheet with its documents and its action but with nothing calculated, so each test
    // decides when get_parametros_calculo() runs and can look at the state before it.
    template <class T>
    std::shared_ptr<T> ficha() {
        auto f = modelo::crear<T>();
        f->getDocumentacion();
        f->set("actuacion", actuacion);
        return f;
    }

    // An element in contact with the air whose U is given, not worked out from layers. The two
    // numbers are easily swapped: first U in W/m²K, then the area in m².
    std::shared_ptr<pruebas::CerramientoUConocida> elemento(const std::shared_ptr<Proyecto>& p,
                                                            const std::string& nombre,
                                                            const char* tipo, double U,
                                                            double area) {
        return modelo::crear<pruebas::CerramientoUConocida>({{"nombre", nombre},
                                                             {"tipo", tipo},
                                                             {"enContactoCon", "aire"},
                                                             {"uConocida", U},
                                                             {"superficie", area},
                                                             {"proyecto", p}});
    }

    // The frame share is a percentage, and the window's U is (1 - fm) · Uv + fm · Um: with 25, 1.4
    // and 2.2 it gives 0.75 · 1.4 + 0.25 · 2.2 = 1.60. Passing the same figure for glass and frame
    // fixes the window's U at that figure whatever the share.
    std::shared_ptr<HuecoConocido> ventana(const std::shared_ptr<Proyecto>& p,
                                           const std::string& nombre, double porcMarco, double Uv,
                                           double Um, double area) {
        return std::dynamic_pointer_cast<HuecoConocido>(
            modelo::crear<HuecoConocido>({{"nombre", nombre},
                                          {"superficie", area},
                                          {"porcMarco", porcMarco},
                                          {"UvidrioConocido", Uv},
                                          {"UmarcoConocido", Um},
                                          {"proyecto", p}}));
    }

    // Places the results where the sheets look for those of the base building: in the host object
    // of the base project, under datosEdificio.
    void resultadosBase(std::shared_ptr<qv4z::ObjetoHost> r) {
        base->qiv()->set("datosEdificio", Valor(objeto({{"datosResultados", Valor(r)}})));
    }
    // The results after the works hang from the set's own host object, under datosNuevoEdificio,
    // and not from the improved project. Until a test calls this, the set counts as not rated.
    void resultadosMejora(std::shared_ptr<qv4z::ObjetoHost> r) {
        conjunto->setConjuntoQiv(Valor(
            objeto({{"datosNuevoEdificio", Valor(objeto({{"datosResultados", Valor(r)}}))}})));
    }

    std::shared_ptr<Proyecto> base, mejorado;
    std::shared_ptr<ConjuntoMedidaMejora> conjunto;
    std::shared_ptr<Actuacion> actuacion;
    // Counts rebuilds over the whole test, those of calls that end in an exception included.
    int reconstrucciones = 0;
    // When false the rebuild still happens and is counted, but leaves the set without an improved
    // project.
    bool conMejorado = true;
};

// The K sheet in three states: without a K calculation that works, with one supplied by the test,
// and with no improved project.
TEST_F(Familias, KBeforeAndAfterOverTheBaseEnvelope) {
    // Facade 110 m² gross (100 net, U 1.0, a 10 m² window of Uh 3.0), roof 50 m² (U 0.5), a
    // 10 m bridge (ψ 0.5): K = 160 / 160 before; facade 0.4 and roof 0.3 after: 90 / 160.
    elemento(base, "Fachada", "Fachada", 1.0, 110.0);
    elemento(base, "Cubierta", "Cubierta", 0.5, 50.0);
    auto f = ficha<Ficha_Res010_envolvente_reformaMas25>();
    // Without a calculation of its own the sheet takes the building-code checks' K, which
    // these bare elements (no contact set) cannot give: their error, not a figure.
    EXPECT_THROW(f->get_parametros_calculo(), ErrorCTE2020);
    // Two functions: the figure for a project and the text that explains it. They tell the
    // projects apart by address, so the sheet has to pass the base and the improved project
    // themselves. The quotients are 1.0 and 0.5625, and the second must be stored as 0.563.
    fijarCalculoK({[this](Proyecto& p) { return &p == base.get() ? 160.0 / 160.0 : 90.0 / 160.0; },
                   [this](Proyecto& p) { return std::string(&p == base.get() ? "KB" : "KM"); }});
    // Run twice in a row to show that a second calculation replaces the first: the figures, the
    // text and the map below must be the same as after one.
    f->get_parametros_calculo();
    f->get_parametros_calculo();
    // One rebuild for the call that threw and one for each of the two that succeeded. The improved
    // project is therefore rebuilt before K is asked for, even when K then fails.
    EXPECT_EQ(reconstrucciones, 3);
    EXPECT_DOUBLE_EQ(f->getFloat("K_casoBase"), 1.0);
    EXPECT_DOUBLE_EQ(f->getFloat("K_cM"), 0.563);
    // The gross areas of the base envelope, 110 + 50.
    EXPECT_DOUBLE_EQ(f->getFloat("superficieEnvolvente"), 160.0);
    const json m = f->get_dict_datos();
    EXPECT_EQ(m.size(), 6u);
    EXPECT_EQ(m["codigo"], "RES010");
    EXPECT_EQ(m["duracion"], 50.0);
    const std::string j = m["justificacion"];
    const std::string inicio = kSituacionPartida + std::string("KB") + kTrasActuacion + "KM\n";
    // The text for each project must stand under its own heading, so swapping KB and KM would fail
    // here even with the right figures.
    EXPECT_EQ(j.substr(0, inicio.size()), inicio);
    const std::string porcentaje = "CÁLCULO DEL PORCENTAJE";
    // The first and the last occurrence are the same one, so the second run did not append its
    // part to the text of the first.
    EXPECT_EQ(j.find(porcentaje), j.rfind(porcentaje));  // once after two runs
    // Asking for the map leaves the sheet as it was, so a second request gives the same content.
    EXPECT_EQ(f->get_dict_datos(), m);

    // No improved project: K before only, and no map.
    auto g = ficha<Ficha_Ter011_envolvente_reformaMas25>();
    // The rebuilds above have already linked the improved project to the set. Both the link and
    // the hook's flag must be undone, or the next calculation would find it again.
    conjunto->set("proyectoMejorado", nullptr);
    conMejorado = false;
    g->get_parametros_calculo();
    EXPECT_DOUBLE_EQ(g->getFloat("K_casoBase"), 1.0);
    // Stays at zero instead of making the calculation fail. The refusal comes later, when the map
    // is requested.
    EXPECT_DOUBLE_EQ(g->getFloat("K_cM"), 0.0);
    EXPECT_THROW(g->get_dict_datos(), ErrorDatosCae);
}

// Covers the sheets that compare the mean U of the insulated elements before and after: first with
// one facade, then with two of different U to show the weighting and the rounding.
TEST_F(Familias, MeanUOfTheInsulatedElementsRoundedAndItsArea) {
    // The measure decides which elements enter the mean. With aislaFachada they are the facades,
    // so the elements made below are given the type "Fachada".
    auto m = modelo::crear<MedidaMejoraAislamiento>({{"aislaFachada", true}});
    m->set("conjunto", conjunto);
    elemento(base, "Fachada", "Fachada", 1.0, 100.0);
    elemento(mejorado, "Fachada", "Fachada", 0.4, 100.0);
    auto f = ficha<Ficha_Res020_envolvente_reformaMenos25>();
    // The map is refused before a calculation, and the count of one rebuild below shows that the
    // refusal does not start one.
    EXPECT_THROW(f->get_dict_datos(), ErrorDatosCae);
    f->get_parametros_calculo();
    EXPECT_EQ(reconstrucciones, 1);
    EXPECT_DOUBLE_EQ(f->getFloat("u_casoBase"), 1.0);
    EXPECT_DOUBLE_EQ(f->getFloat("u_cM"), 0.4);
    EXPECT_DOUBLE_EQ(f->getFloat("superficieEnvolvente"), 100.0);
    json mapa = f->get_dict_datos();
    EXPECT_EQ(mapa.size(), 6u);
    // The sheet adds nothing of its own here: the text is the set's two justifications, each under
    // its heading.
    EXPECT_EQ(mapa["justificacion"], kSituacionPartida + conjunto->get_UcasoBase_justificacion() +
                                         kTrasActuacion +
                                         conjunto->get_UcasoMejorado_justificacion());

    // 0.5625 stored as 0.563; an area of 87.25 kept whole and sent as 87.3.
    for (const auto& e : base->relacionados("cerramientos")) e->delete_();
    // The measure stays, so the facades created next are picked up by it in the same way as the
    // deleted ones.
    for (const auto& e : mejorado->relacionados("cerramientos")) e->delete_();
    // The mean is weighted by area: (0.75 · 50 + 0.375 · 50) / 100 = 0.5625.
    elemento(base, "Norte", "Fachada", 0.75, 50.0);
    elemento(base, "Sur", "Fachada", 0.375, 50.0);
    elemento(mejorado, "Norte", "Fachada", 0.3, 87.25);
    auto t = ficha<Ficha_Ter021_envolvente_reformaMenos25>();
    t->get_parametros_calculo();
    EXPECT_DOUBLE_EQ(t->getFloat("u_casoBase"), 0.563);
    // The base facades add up to 100 m² and the improved one has 87.25, so this shows that the
    // area comes from the improved project.
    EXPECT_DOUBLE_EQ(t->getFloat("superficieEnvolvente"), 87.25);
    mapa = t->get_dict_datos();
    EXPECT_EQ(mapa["superficieEnvolvente"], 87.3);
    EXPECT_EQ(mapa["codigo"], "TER021");
}

// Windows are matched by name between the two projects. V1 improves and gives a record, V2 stays
// equal and gives none, and V3 has no partner and gives a warning.
TEST_F(Familias, WindowsPairedByNameRecordsWarningsAndASecondRun) {
    // Counted below: none of the sheets of the tests before.
    Ficha_Res070_Hueco::objects.reset();
    ventana(base, "V1", 0.0, 5.7, 5.7, 2.0);
    ventana(base, "V2", 0.0, 3.1, 3.1, 1.0);
    ventana(base, "V3", 0.0, 3.1, 3.1, 1.0);
    ventana(mejorado, "V1", 0.0, 2.1, 2.1, 2.0);
    ventana(mejorado, "V2", 0.0, 3.1, 3.1, 1.0);
    ventana(mejorado, "V9", 0.0, 1.0, 1.0, 1.0);  // only after: neither record nor warning
    auto f = ficha<Ficha_Res071_envolvente_renovacionHuecos>();
    f->get_parametros_calculo();
    // The second run must replace the window record and the warning of the first. Were they added
    // instead, the warning would appear twice and the count of records would be 2.
    f->get_parametros_calculo();
    const std::string aviso =
        "El hueco V3 no se ha encontrado en el estado reformado. Es necesario que los huecos se "
        "llamen igual en el caso base y en el mejorado\n";
    EXPECT_EQ(f->getText("avisoProcesado"), aviso);
    const json m = f->get_dict_datos();
    EXPECT_EQ(m["codigo"], "RES071 ");
    // The list is compared whole, so it also proves that the unchanged V2 and the unpaired V3 are
    // left out of it.
    EXPECT_EQ(m["huecos"], json::parse(R"([{"UhuecoExistente":5.7,"UhuecoMejorado":2.1,
                                           "superficie":2.0}])"));
    EXPECT_EQ(Ficha_Res070_Hueco::objects.all().size(), 1u);

    // A second window without a partner moves the warning from the singular to the plural wording,
    // with the names joined by a blank followed by a comma.
    ventana(base, "Ventana baño", 0.0, 3.1, 3.1, 1.0);
    f->get_parametros_calculo();
    EXPECT_EQ(f->getText("avisoProcesado"),
              "Los huecos V3 ,Ventana baño no se han encontrado en el estado reformado. Es "
              "necesario que los huecos se llamen igual en el caso base y en el mejorado\n");

    // Removing the sheet takes its window records along.
    f->delete_();
    // The count was 1 just before, so the record went because its sheet was deleted.
    EXPECT_TRUE(Ficha_Res070_Hueco::objects.all().empty());
}

// A window counts as changed as the set's envelope elements do: when its U falls below the base
// U taken at the host's two decimals (an untouched window carries the host's rounded figure).
TEST_F(Familias, WindowChangedWhenItsUFallsAtTheHostsPrecision) {
    // The base U is rounded to two decimals and the improved one is compared as it is. 2.7306
    // becomes 2.73, which 2.73 does not undercut: unchanged. 0.5 stays 0.50, which 0.499
    // undercuts: changed. A window whose U rises, from 2.0 to 2.6, does not count either.
    const struct {
        const char* nombre;
        double antes, despues;
        bool cambia;
    } casos[] = {
        {"Intacta calculada", 2.7306, 2.73, false},
        {"Intacta", 3.1, 3.1, false},
        {"Sustituida", 5.7, 2.1, true},
        {"Algo mejor", 0.5, 0.499, true},
        {"Peor", 2.0, 2.6, false},
    };
    for (const auto& c : casos) {
        ventana(base, c.nombre, 0.0, c.antes, c.antes, 1.0);
        ventana(mejorado, c.nombre, 0.0, c.despues, c.despues, 1.0);
    }
    auto f = ficha<Ficha_Ter060_envolvente_renovacionHuecos>();
    f->get_parametros_calculo();
    // The second entry shows the same U before and after: 0.499 is below 0.5 and so counts as a
    // change, but the map sends it at two decimals, as 0.5.
    EXPECT_EQ(f->get_dict_datos()["huecos"],
              json::parse(R"([{"UhuecoExistente":5.7,"UhuecoMejorado":2.1,"superficie":1.0},
                             {"UhuecoExistente":0.5,"UhuecoMejorado":0.5,"superficie":1.0}])"));
    // The justification must list the same windows as the map. The line break before the name ties
    // the match to the start of a line, and the colon after it keeps "Intacta" from matching
    // "Intacta calculada".
    const std::string j = f->getJustificacion();
    for (const auto& c : casos)
        EXPECT_EQ(j.find(std::string("\n") + c.nombre + ":") != std::string::npos, c.cambia)
            << c.nombre;
}

// One window worked through: before, 0.80 · 5.70 + 0.20 · 5.70 = 5.70, and after, 0.75 · 1.40 +
// 0.25 · 2.20 = 1.60. Over 2.0 m² that makes 11.4 and 3.2 W/K. The name holds characters that are
// special in markup and must come out escaped.
TEST_F(Familias, WindowJustificationOfTheWorkedExampleWithNamesEscaped) {
    ventana(base, "V1 <&>", 20.0, 5.7, 5.7, 2.0);
    ventana(mejorado, "V1 <&>", 25.0, 1.4, 2.2, 2.0);
    auto f = ficha<Ficha_Res070_envolvente_renovacionHuecos>();
    f->get_parametros_calculo();
    // The units repeat many times in the expected text, so they are named once. Their markup
    // counts in the comparison as much as the figures do.
    const std::string w = "W/m<sup size=6 rise=3>2</sup>K";
    const std::string m2 = "m<sup size=6 rise=3>2</sup>";
    const std::string esperado =
        "U<sub size=6 rise=3>H</sub> = (1 - fm) · U<sub size=6 rise=3>v</sub> +  fm · U<sub "
        "size=6 rise=3>M</sub><br/>\n        <greek>S</greek>UA = <greek>S</greek>UA<sub size=6 "
        "rise=3>H</sub><br/>\n        <greek>S</greek>A =<greek>S</greek>A<sub size=6 "
        "rise=3>H</sub> + <greek>S</greek>A<sub size=6 rise=3>H</sub><br/>        \n        "
        "<br/><u>Listado huecos que han cambiado:</u> <br/>\n"
        "V1 &lt;&amp;&gt;: (1 - 0.20) · 5.70" +
        w + " + 0.20 · 5.70" + w + " = 5.70" + w + " ->  (1 - 0.25) · 1.40" + w + " + 0.25 · 2.20" +
        w + " = 1.60" + w + " <br/>\n" +
        "<br/><greek>S</greek>UA<sub size=6 rise=3>H_existentes</sub>=5.70" + w + " · 2.0" + m2 +
        " = 11.4W/K <br/>" + "<br/><greek>S</greek>UA<sub size=6 rise=3>H_mejoraddos</sub>=1.60" +
        w + " · 2.0" + m2 + " = 3.2W/K <br/>" +
        "<br/><greek>S</greek>A<sub size=6 rise=3>H</sub>=2.0" + m2 + " = 2.0" + m2 + " <br/>" +
        "<br/>U<sub size=6 rise=3>H_existentes</sub> = 11.4W/K   /  2.0" + m2 + " = 5.70" + w +
        "<br/>U<sub size=6 rise=3>H_mejorados</sub> = 3.2W/K /  2.0" + m2 + " = 1.60" + w;
    // The whole text is compared, so changing a blank, a line break or a tag in the sheet's
    // wording means changing it here too.
    EXPECT_EQ(f->getJustificacion(), esperado);
    const json m = f->get_dict_datos();
    EXPECT_EQ(m["huecos"][0]["UhuecoMejorado"], 1.6);

    // Nothing changed: the sums stand empty and no mean is divided by a zero area.
    for (const auto& h : mejorado->relacionados("huecos")) h->delete_();
    // The partner keeps its name but now has the base figures. The sheet is not calculated again:
    // getJustificacion() reads the windows as they stand at the moment of the call.
    ventana(mejorado, "V1 <&>", 20.0, 5.7, 5.7, 2.0);
    const std::string vacia = f->getJustificacion();
    // The two equals signs in a row are the empty list of addends: nothing is written between
    // them, and the sum is 0.0.
    EXPECT_NE(vacia.find("H_existentes</sub>= = 0.0W/K <br/>"), std::string::npos);
    EXPECT_EQ(vacia.find("U<sub size=6 rise=3>H_mejorados</sub>"), std::string::npos);
}

// Final energy is given per m² and multiplied by the base project's area. The area is changed
// halfway on purpose, to show which parts use the stored figures and which are worked out again.
TEST_F(Familias, DeepRenovationFinalEnergyAndItsJustification) {
    base->set("superficie", 85.5);
    // The names in diccNombresCombustibles complete the attribute names: "Gas" leads to
    // enFinalCal_Gas, enFinalACS_Gas and the rest. A fuel added here needs its own group of
    // attributes.
    resultadosBase(objeto({{"enFinal", 100.0},
                           {"enFinalContrib_Electricidad", 2.0},
                           {"diccNombresCombustibles", Valor::mapa({{Valor(1), Valor("Gas")}})},
                           {"enFinalACS_Gas", 0.0},
                           {"enFinalCal_Gas", 12.25},
                           {"enFinalRef_Gas", 0.0},
                           {"enFinalContrib_Gas", 0.0},
                           {"enFinalIlum_Gas", -3.0},
                           {"enFinalVentiladores_Gas", 0.0},
                           {"enFinalBombas_Gas", 0.0},
                           {"enFinalTorresRef_Gas", 0.0}}));
    auto f = ficha<Ficha_Ter080_envolvente_rehabilitacionProfunda>();
    EXPECT_THROW(f->get_parametros_calculo(), ErrorDatosCae);  // the set is not rated
    // 100 × 85.5. The figure before the works is stored before the one after them is attempted, so
    // it survives the exception.
    EXPECT_DOUBLE_EQ(f->getFloat("enFinalAntesActuacion"), 8550.0);
    resultadosMejora(objeto({{"enFinal", 60.0},
                             {"enFinalContrib_Electricidad", 0.5},
                             {"diccNombresCombustibles", Valor::mapa()}}));
    f->get_parametros_calculo();
    // 60 × 85.5 = 5130, plus the electricity contribution lost with the works, (2.0 - 0.5) × 85.5
    // = 128.25. The total of 5258.25 is stored at one decimal.
    EXPECT_DOUBLE_EQ(f->getFloat("enFinalDespuesActuacion"), 5258.3);  // 5258.25 away from zero
    resultadosMejora(objeto({{"enFinal", 60.0},
                             {"enFinalContrib_Electricidad", 2.5},
                             {"diccNombresCombustibles", Valor::mapa()}}));
    f->get_parametros_calculo();
    // Here the contribution grows from 2.0 to 2.5. The difference of -0.5 is taken as zero instead
    // of lowering the consumption, which leaves 60 × 85.5.
    EXPECT_DOUBLE_EQ(f->getFloat("enFinalDespuesActuacion"), 5130.0);  // no negative correction

    conjunto->set("proyectoMejorado", mejorado);
    // The same name in both projects pairs the two walls, and the drop from 1.6 to 0.35 puts them
    // in the list of modified elements.
    elemento(base, "Muro <1>", "Fachada", 1.6, 24.5);
    elemento(mejorado, "Muro <1>", "Fachada", 0.35, 24.5);
    // Changed after the calculation. The justification multiplies by the area of this moment, so
    // its totals are 1000 and 600 kWh and not those of 85.5 m².
    base->set("superficie", 10.0);
    const json m = f->get_dict_datos();
    EXPECT_EQ(m.size(), 5u);
    EXPECT_EQ(m["codigo"], "TER080");
    // Headings for equipment appear even with no equipment under them. Services at zero are left
    // out, while a negative one stays: -3 × 10 gives -30. Heating is 12.25 × 10 = 122.5 and is
    // printed as 122, unlike the stored figures, which round a half away from zero. After the
    // works there are no fuels, so just the total remains.
    const std::string esperado =
        "<br/><font size='12'><strong>EQUIPOS QUE HAN CAMBIADO PRESENTES EN LA SITUACION DE "
        "PARTIDA<br/></strong></font>"
        "<br/><br/><font size='12'><strong>EQUIPOS QUE HAN CAMBIADO PRESENTES EN LA "
        "REHABILITACION<br/></strong></font>"
        "<br/><br/><font size='12'><strong>EQUIPOS QUE HAN CAMBIADO PRESENTES EN LA SITUACION DE "
        "PARTIDA<br/></strong></font>"
        "<br/><u>CERRAMIENTOS MODIFICADOS PRESENTES EN LA SITUACIÓN DE PARTIDA Y MEJORADA</u><br/>"
        "<br/> Muro &lt;1&gt;: 24.5 m², &nbsp; U base 1.6 W/m²K -> U mejora 0.35 W/m²K"
        "<br/><br/><br/><font size='14'><strong>CONSUMOS DE ENERGÍA FINAL DESGLOSADOS POR "
        "SERVICIO Y COMBUSTIBLE<br/></strong></font><br/>" +
        std::string(kSituacionPartida) +
        "<br/>CALEFACCIÓN: Consumo de energía final de 122 kWh de Gas"
        "<br/>ILUMINACIÓN: Consumo de energía final de -30 kWh de Gas"
        "<br/>TOTAL CONSUMOS: 1000 kWh" +
        kTrasActuacion + "<br/>TOTAL CONSUMOS: 600 kWh";
    EXPECT_EQ(m["justificacion"], esperado);
}

// The energy is the hot water demand per m², times the area, times the percentage covered. The
// improved project gets an absurd 999 m², so that using its area instead of the base's 10 would
// show at once.
TEST_F(Familias, SolarThermalCountsHotWaterOnlyRenewablesOnTheBaseArea) {
    base->set("superficie", 10.0);
    mejorado->set("superficie", 999.0);
    // The three figures are the percentage of hot water covered, the percentage of heating covered
    // and the electricity generated. The last two must be zero for the contribution to count.
    auto contribucion = [](const std::shared_ptr<Proyecto>& p, double acs, double cal,
                           double generada) {
        modelo::crear<ContribucionEnergetica>(
            {{"proyecto", p}, {"porcACS", acs}, {"porcCal", cal}, {"energiaGenerada", generada}});
    };
    auto f = ficha<Ficha_Res030_instalacion_solarTermica>();
    // No results have been given to either building yet, so this call would fail if the sheet read
    // them before knowing that it needs them.
    f->get_parametros_calculo();  // no contribution: no results read
    EXPECT_DOUBLE_EQ(f->getFloat("e_st_anterior"), 0.0);
    contribucion(base, 60.0, 0.0, 0.0);
    contribucion(base, 50.0, 10.0, 0.0);  // heating too: skipped whole
    contribucion(base, 70.0, 0.0, 5.0);   // generates electricity: skipped
    contribucion(mejorado, 60.0, 0.0, 0.0);
    contribucion(mejorado, 30.0, 0.0, 0.0);
    resultadosBase(objeto({{"ddaBrutaACS", 20.0}, {"ddaBrutaCal", 50.0}, {"ddaBrutaRef", 5.0}}));
    resultadosMejora(objeto({{"ddaBrutaACS", 18.0}, {"ddaBrutaCal", 40.0}, {"ddaBrutaRef", 5.0}}));
    f->get_parametros_calculo();
    // Just the first contribution counts: 60 % of 20 × 10 m². Had the other two been added, the
    // share would be 180 %.
    EXPECT_DOUBLE_EQ(f->getFloat("e_st_anterior"), 120.0);
    // Contributions that qualify are added together: 60 % + 30 % = 90 % of 18 × 10 m².
    EXPECT_DOUBLE_EQ(f->getFloat("e_st_nueva"), 162.0);
    EXPECT_EQ(f->get_dict_datos(), json({{"codigo", "RES030"},
                                         {"e_st_anterior", 120.0},
                                         {"e_st_nueva", 162.0},
                                         {"justificacion", kCabeceras}}));
}

// The base project has no heat pumps, so those of the improved project are new. The one estimated
// by curve is made with large areas and a 500 % efficiency, so letting it into the means would
// change them clearly.
TEST_F(Familias, HeatPumpsNewInTheImprovedProjectWeightedByArea) {
    conjunto->set("proyectoMejorado", mejorado);
    // Efficiencies are percentages and areas are in m². An area of zero also switches its service
    // off, so a pump made with 0.0 for hot water gives heating alone.
    auto bomba = [this](const char* clase, const char* nombre, double supCal, double rendCal,
                        double supACS, double rendACS) {
        modelo::Valores v{{"proyecto", mejorado},       {"nombre", nombre},
                          {"tipo", "Aire-Agua"},        {"combustible", "ElectricidadPeninsular"},
                          {"servicioCal", supCal > 0},  {"supCal", supCal},
                          {"rendCalConocido", rendCal}, {"servicioACS", supACS > 0},
                          {"supACS", supACS},           {"rendACSConocido", rendACS}};
        std::shared_ptr<modelo::Model> b;
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses and not the text.
        if (std::string(clase) == "BombaDeCalorConocida")
            b = modelo::crear<BombaDeCalorConocida>();
        else
            b = modelo::crear<BombaDeCalorEstimadaPorCurva>();
        // Set field by field through the common base type, since the two kinds of pump are
        // different classes.
        for (const auto& [campo, valor] : v) b->set(campo, valor);
    };
    bomba("BombaDeCalorConocida", "BdC1", 100.0, 300.0, 50.0, 250.0);
    bomba("BombaDeCalorConocida", "BdC2", 50.0, 200.0, 0.0, 0.0);
    bomba("BombaDeCalorEstimadaPorCurva", "Curva", 100.0, 500.0, 100.0, 500.0);
    auto f = ficha<Ficha_Res060_instalacion_bombaDeCalor>();
    EXPECT_THROW(f->get_parametros_calculo(), ErrorDatosCae);  // not rated
    // Demands per m² after the works. Without them the sheet cannot be worked out, as the call
    // above shows.
    resultadosMejora(objeto({{"ddaNetaCal", 45.675}, {"ddaNetaACS", 20.0}}));
    f->get_parametros_calculo();
    // Weighted by heated area: (100 · 3.0 + 50 · 2.0) / 150 = 2.667, kept at two decimals.
    EXPECT_DOUBLE_EQ(f->getFloat("sCOPbdc"), 2.67);  // 400 / 150
    EXPECT_DOUBLE_EQ(f->getFloat("superficie"), 150.0);
    // Just BdC1 gives hot water, so the mean is its own 250 %.
    EXPECT_DOUBLE_EQ(f->getFloat("sCOPdhw"), 2.5);
    // The 50 % is the area that BdC1 serves with hot water, 50 m² out of 100.
    EXPECT_DOUBLE_EQ(f->getFloat("demandaACS"), 1000.0);  // 20 × 100 m² × 50 %
    const json m = f->get_dict_datos();
    EXPECT_EQ(m.size(), 8u);
    EXPECT_EQ(m["rendimientoCaldera"], 0.92);
    EXPECT_EQ(m["justificacion"], kCabeceras);
}

// Powers are entered in W and stored in kW at three decimals. The power after the works has three
// sources, tried here from last to first choice: the base itself, the luminaires of a services
// measure, and the improved project.
TEST_F(Familias, LightingPowerBeforeAndAfterAndHoursOfTheActivity) {
    // The first argument is the name of the field that links the luminaire to its owner, so the
    // same helper hangs it from a project or from a measure.
    auto luz = [](const char* relacion, std::shared_ptr<modelo::Model> duenno, double w) {
        modelo::crear<IluminacionConocida>({{relacion, duenno}, {"potenciaInstalada", w}});
    };
    luz("proyecto", base, 300.0);
    luz("proyecto", base, 450.0);
    auto f = ficha<Ficha_Ter030_instalacion_luminariasLED>();
    f->get_parametros_calculo();  // no improved project, no services measure
    EXPECT_DOUBLE_EQ(f->getFloat("potencia_anterior"), 0.75);
    // With nothing that describes the new lighting, the power after the works equals the one
    // before, (300 + 450) / 1000.
    EXPECT_DOUBLE_EQ(f->getFloat("potencia_nueva"), 0.75);
    auto medida = modelo::crear<MedidaMejoraInstalaciones>({{"conjunto", conjunto}});
    luz("medida", medida, 200.4);
    f->get_parametros_calculo();
    // 200.4 W are 0.2004 kW, which three decimals leave at 0.2.
    EXPECT_DOUBLE_EQ(f->getFloat("potencia_nueva"), 0.2);
    conjunto->set("proyectoMejorado", mejorado);
    luz("proyecto", mejorado, 100.6);
    f->get_parametros_calculo();
    // The measure and its 200.4 W are still there, but the improved project comes first: 100.6 W
    // are stored as 0.101.
    EXPECT_DOUBLE_EQ(f->getFloat("potencia_nueva"), 0.101);
    EXPECT_EQ(f->get_dict_datos()["tiempo_utilizacion"], 2500);
    f->set("actividad", "Hoteles");
    EXPECT_EQ(f->tiempo_utilizacion(), 5000);
    // The activity has to match exactly, capitals included. One that is not recognised makes the
    // map fail instead of falling back on some default hours.
    f->set("actividad", "hoteles");
    EXPECT_THROW(f->get_dict_datos(), ErrorDatosCae);
}

// The hours of use come from the activity of the base project's lighting zones, the largest lit
// area deciding; zones of no activity of the sheet do not count.
TEST_F(Familias, LightingHoursFollowTheActivityOfTheLitZones) {
    // Each case lists zones for the base project and the activity, hours and warning that must
    // follow from them.
    struct Caso {
        std::vector<std::pair<const char*, double>> zonas;  // activity, lit area
        // The activity in the sheet's own words, which differ from those of the zones: several
        // zone activities may lead to the same one.
        const char* actividad;
        int horas;
        // True when no zone leads to an activity of the sheet, an empty project included, and the
        // office hours are taken in their place.
        bool aviso;
    };
    // Areas are added by sheet activity before comparing. In the second case 100 + 150 = 250 m² of
    // hospital beat 200 of hotel, and in the third 50 + 60 = 110 m² of shops beat 100 of offices,
    // though neither shop does alone. In the first, the largest zone has no activity of the sheet
    // and is passed over. A tie of 100 to 100 goes to offices.
    const Caso casos[] = {
        {{{"Aulas y laboratorios", 300},
          {"Zonas comunes", 500},
          {"Administrativo en general", 100}},
         "Edificios educativos",
         2000,
         false},
        {{{"Habitaciones de hoteles, hostales, etc.", 200},
          {"Habitaciones de hospital", 100},
          {"Salas de diagnóstico", 150}},
         "Hospitales",
         5000,
         false},
        {{{"Tiendas y pequeño comercio", 50},
          {"Centros comerciales", 60},
          {"Administrativo en general", 100}},
         "Comercio mayorista y minorista",
         5000,
         false},
        {{{"Hostelería y restauración", 40}}, "Restaurantes", 2500, false},
        {{{"Espacios deportivos", 100}, {"Administrativo en general", 100}},
         "Oficinas",
         2500,
         false},
        {{{"Zonas comunes", 80}, {"Otros", 20}}, "Oficinas", 2500, true},
        {{}, "Oficinas", 2500, true},
    };
    for (const auto& c : casos) {
        // The base project is shared by the cases, so the zones of the previous one have to go or
        // their areas would still count.
        for (const auto& i : base->instalacionesIluminacion()) i->delete_();
        // Gathers the zones of the case so that a failure says which one it was.
        std::string zonas;
        for (const auto& [actividad, area] : c.zonas) {
            modelo::crear<IluminacionConocida>({{"proyecto", base},
                                                {"actividad", actividad},
                                                {"superficie", area},
                                                {"potenciaInstalada", 100.0}});
            zonas += std::string(actividad) + " ";
        }
        // A new sheet for each case, so the activity and the warning found by the previous one
        // cannot pass for those of this one.
        auto f = ficha<Ficha_Ter030_instalacion_luminariasLED>();
        f->get_parametros_calculo();
        EXPECT_EQ(f->getText("actividad"), c.actividad) << zonas;
        EXPECT_EQ(f->get_dict_datos()["tiempo_utilizacion"], c.horas) << zonas;
        EXPECT_EQ(f->getText("avisoProcesado"),
                  c.aviso ? "Ninguna zona iluminada del proyecto tiene una actividad de la ficha: "
                            "se toman las horas de «Oficinas» (2500 h al año)\n"
                          : "")
            << zonas;
        f->delete_();
    }
}

// --- the sample: its whole renovation with a heat pump is a deep renovation

TEST(Ejemplo, TheSampleSetGetsTheDeepRenovationSheetWithItsFigures) {
    qv4z::application::iniciarAplicacion();
    Proyecto::resetTodosObjetos();
    auto p = Proyecto::crear();
    // The path starts at the source root that the build defines, so the test does not depend on
    // the folder it is run from.
    importarDeArchivoQiv(*p, (std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
                              "bloque-viviendas-medina-del-campo.qiv")
                                 .string());
    const auto conjuntos = conjuntosDe(*p);
    // Fatal, because the set is taken by index just below.
    ASSERT_EQ(conjuntos.size(), 1u);
    auto a = modelo::crear<Actuacion>();
    a->set("conjunto", conjuntos[0]);
    a->calculo();
    const auto fichas = a->fichas();
    ASSERT_EQ(fichas.size(), 1u);
    EXPECT_EQ(fichas[0]->getText("codigo"), "RES080");
    const json m = fichas[0]->get_dict_datos();
    const double antes = m["enFinalAntesActuacion"], despues = m["enFinalDespuesActuacion"];
    // Only the order and the sign of the two energies are checked, so these lines do not tie the
    // test to the sample's exact consumption.
    EXPECT_GT(antes, despues);
    EXPECT_GT(despues, 0.0);
    const std::string j = m["justificacion"];
    // The boiler that left and the heat pump that came, and the final energy by fuel.
    EXPECT_NE(j.find("· Nombre: Caldera comunitaria de gas"), std::string::npos);
    EXPECT_NE(j.find("· Nombre: Bomba de calor aerotérmica comunitaria"), std::string::npos);
    // With the seasonal efficiencies each generator kind works out or holds.
    EXPECT_NE(j.find("- Combustible: Gas Natural<br/>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;- Rendimiento "
                     "estacional ACS: 84.0"),
              std::string::npos);
    EXPECT_NE(j.find("- Rendimiento estacional Calefaccion: 300.0%"), std::string::npos);
    // The improved heat pump must not bring in a line for a service without an efficiency to show.
    EXPECT_EQ(j.find("Rendimiento estacional Refrigeracion"), std::string::npos);
    // Insulated facades and roof are listed; floors no measure touched are not.
    EXPECT_NE(j.find("Cubierta plana: 310.8 m²"), std::string::npos);
    EXPECT_EQ(j.find("Suelo sobre"), std::string::npos);
    EXPECT_NE(j.find("kWh de Gas Natural"), std::string::npos);
    // The first and the last total are different ones, so there is one for each situation. If the
    // text were missing, both searches would return the same value and the check would fail.
    EXPECT_NE(j.find("<br/>TOTAL CONSUMOS: "), j.rfind("<br/>TOTAL CONSUMOS: "));
}

// A whole-building set read through the host from a second project file beside the base:
// its flags come from comparing both projects' real elements and generators.
TEST(Ejemplo, WholeBuildingSetFlagsFromBothProjects) {
    qv4z::application::iniciarAplicacion();
    Proyecto::resetTodosObjetos();
    // The two files must share a folder, because the set names the second one without a path. A
    // temporary folder allows that without writing among the samples.
    pruebas::CarpetaTemporal carpeta;
    const std::filesystem::path base = carpeta.ruta() / "base.qiv";
    std::filesystem::copy_file(std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
                                   "bloque-viviendas-medina-del-campo.qiv",
                               base);
    {
        // The renovated building: the four facades at U 0.30, the rest as it was.
        auto m = Proyecto::crear();
        importarDeArchivoQiv(*m, base);
        // Counted so that the test stops if the sample no longer has the four facades on which the
        // expected flags rest.
        int fachadas = 0;
        for (const auto& e : m->relacionados("cerramientos"))
            if (e->nombreClase() == "FachadaExteriorConocida") {
                // Elements of other classes are left alone, so insulation is the one difference
                // between the two buildings.
                e->set("uConocida", 0.30);
                ++fachadas;
            }
        ASSERT_EQ(fachadas, 4);
        // The new U-values are in the records. They have to be passed to the host's project before
        // it is saved, or the file would keep the old ones.
        m->exportarAAplicacionQiv();
        m->qiv()->saveQiv(carpeta.ruta() / "mejora.qiv");
    }
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, base);
    auto c = modelo::crear<ConjuntoMedidaMejoraEdificioCompleto>(
        {{"nombre", "mejora"}, {"ruta", "mejora.qiv"}, {"proyecto", p}});
    // The set receives the host's object for the measure, which holds the file name. From it the
    // set gets the improved project that the next check requires.
    c->importarDeQiv(Valor(qv4z::MedidasDeMejora::objetoGrupoMejoras::mejoraEdificioCompleto::crear(
        {.nombre = Valor::bytes("mejora.qiv"), .fileName = Valor("mejora.qiv")})));
    ASSERT_TRUE(c->getRegistro("proyectoMejorado"));
    EXPECT_TRUE(c->esMejoraAislamiento());
    EXPECT_FALSE(c->esMejoraHuecos());
    EXPECT_FALSE(c->esMejoraInstalacionesTermicas());  // the same generators in both
    EXPECT_FALSE(c->hay_cambio_caldera_por_BdC());
    // The first list holds the generators that left and the second those that came. Both are empty
    // because the two files have the same equipment.
    const auto [cb, cm] = c->get_cambios_equipos_ACS_Cal();
    EXPECT_TRUE(cb.empty());
    EXPECT_TRUE(cm.empty());

    auto a = modelo::crear<Actuacion>();
    a->set("conjunto", c);
    a->calculo();
    const auto fichas = a->fichas();
    ASSERT_EQ(fichas.size(), 1u);
    // The sheet depends on the renovated share of the envelope: above 25 % it is RES010, and at
    // exactly 25 or less it is RES020. Taking the share from the set keeps the test from fixing a
    // figure of its own.
    EXPECT_EQ(fichas[0]->getText("codigo"),
              c->porcentaje_envolvente_rehabilitada() > 25.0 ? "RES010" : "RES020");
}

// --- the sheets of sets of one measure on the sample, against figures worked by hand

class Muestra : public pruebas::MuestraImportada {
  protected:
    // Runs an action over the given set and returns the sheets that it chose, so the tests below
    // also cover that choice and not just the figures.
    std::vector<std::shared_ptr<Ficha>> fichasDe(const std::shared_ptr<ConjuntoMedidaMejora>& c) {
        auto a = modelo::crear<Actuacion>();
        a->set("conjunto", c);
        a->calculo();
        return a->fichas();
    }

    // Looks an element up by its exact name. A missing one is reported as a failure but does not
    // stop the test, so the caller must check for null before using the result.
    std::shared_ptr<Cerramiento> elemento(const std::string& nombre) {
        for (const auto& e : p->relacionados("cerramientos"))
            if (e->getText("nombre") == nombre) return std::dynamic_pointer_cast<Cerramiento>(e);
        ADD_FAILURE() << "no hay " << nombre;
        return nullptr;
    }
};

// The U-value the file holds for an element (its host array's).
double uArchivo(const Cerramiento& e) {
    return qv4z::leerNumero(e.getValor("datosOriginalQiv")[3]).value();
}

double conCapa(double U, double resistencia) {
    return 1.0 / (1.0 / U + resistencia);
}

// Insulating every facade: K after the works is K before less what the facades alone take off
// (each one's file U behind the new layer), over the base envelope; the renovated share counts
// the facades alone: no roof against the ground, no floor, no double window.
TEST_F(Muestra, FacadeSetRes010KAndRenovatedShareOfTheFacadesAlone) {
    // The last two figures are the conductivity in W/mK and the thickness in cm: 6.0 is the 0.06 m
    // used below, for a resistance of 0.06 / 0.031 = 1.94 m²K/W.
    auto c = pruebas::conjuntoAislamiento(p, "aislaFachada", 0.031, 6.0);
    const auto fichas = fichasDe(c);
    ASSERT_EQ(fichas.size(), 1u);
    const auto& f = fichas[0];
    ASSERT_EQ(f->getText("codigo"), "RES010");
    double menos = 0.0, areaFachadas = 0.0;
    for (const auto& r : p->relacionados("cerramientos")) {
        auto e = std::dynamic_pointer_cast<Cerramiento>(r);
        // Facades that touch another building are not part of this count, so they add neither
        // savings nor renovated area.
        if (e->getText("tipo") != "Fachada" || e->getText("enContactoCon") == "edificio") continue;
        // What the facade stops losing, in W/K: the U the model uses today less the file's U
        // behind the new layer, times the net area.
        menos += (e->U() - conCapa(uArchivo(*e), 0.06 / 0.031)) * e->superficieNeta();
        areaFachadas += e->superficieNeta();
    }
    const double A = f->getFloat("superficieEnvolvente");
    EXPECT_DOUBLE_EQ(A, p->superficieEnvolvente());
    const double K = getCTE2020_HE1_K(*p);
    EXPECT_DOUBLE_EQ(f->getFloat("K_casoBase"), qv4z::redondear(K, 3));
    // K is a sum of losses divided by the envelope area, so taking losses off lowers it by menos /
    // A. The rest of the envelope cancels out and need not be worked out again here.
    EXPECT_DOUBLE_EQ(f->getFloat("K_cM"), qv4z::redondear(K - menos / A, 3));
    // A fixed figure beside the formula: if the sample's K and the sheet's moved together, the
    // line above would still hold and this one would not.
    EXPECT_DOUBLE_EQ(f->getFloat("K_cM"), 1.010);
    // The share is divided by an envelope area of its own, obtained from a different method than
    // the area that divides K.
    const double envolvente = p->superficie_envolvente_porcentaje();
    const std::string cuota = qv4z::formatoFijo(areaFachadas, 1) + " / " +
                              qv4z::formatoFijo(envolvente, 1) + "= <b>" +
                              qv4z::formatoFijo(areaFachadas / envolvente * 100.0, 1) + " %</b>";
    const std::string j = f->get_dict_datos()["justificacion"];
    EXPECT_NE(j.find(cuota), std::string::npos) << cuota;
    // The list of modified elements lies between these two headings. The colon after "envolvente"
    // keeps the second search from stopping at the first heading, which goes on with
    // "modificados".
    const auto desde = j.find("Listado elementos de la envolvente modificados:");
    const auto hasta = j.find("Listado elementos de la envolvente:");
    ASSERT_LT(desde, hasta);
    const std::string modificados = j.substr(desde, hasta - desde);
    for (const char* intacto :
         {"Cubierta aljibe", "Solera sala de calderas", "Ventana doble portal"})
        EXPECT_EQ(modificados.find(intacto), std::string::npos) << intacto;
}

// Insulating every roof, those against the ground too: the mean U before and after over the
// roofs' net areas, from the U-values the file holds.
TEST_F(Muestra, RoofSetRes020MeansFromTheFileFigures) {
    struct Cubierta {
        const char* nombre;
        double U, A;  // the file's U, W/m²K; net area, m²
    };
    // Written by hand and checked against the imported file in the loop below, so a change in the
    // sample shows up there and not as an unexplained mean.
    const Cubierta cubiertas[] = {
        {"Cubierta plana", 1.45, 310.8},
        {"Cubierta casetón ascensor", 1.91, 6.25},
        {"Cubierta ático", 0.46, 32.0},
        {"Cubierta terraza", 0.53, 24.0},
        {"Cubierta aljibe", 2.00, 9.0},
        {"Cubierta trastero enterrado", 0.45, 12.0},
        {"Cubierta sala de calderas", 0.50, 30.0},
    };
    double ua = 0.0, uaNueva = 0.0, a = 0.0;
    for (const auto& k : cubiertas) {
        auto e = elemento(k.nombre);
        ASSERT_TRUE(e);
        EXPECT_DOUBLE_EQ(uArchivo(*e), k.U) << k.nombre;
        EXPECT_NEAR(e->superficieNeta(), k.A, 1e-9) << k.nombre;
        ua += k.U * k.A;
        // The layer is added roof by roof before averaging, because the mean of the new U-values
        // is not the U of the mean. For the flat roof, 1 / (1 / 1.45 + 2.857) = 0.28.
        uaNueva += conCapa(k.U, 0.10 / 0.035) * k.A;
        a += k.A;
    }
    // 0.035 W/mK and 10 cm, the same layer as the 0.10 / 0.035 in the sums above.
    auto c = pruebas::conjuntoAislamiento(p, "aislaCubierta", 0.035, 10.0);
    const auto fichas = fichasDe(c);
    ASSERT_EQ(fichas.size(), 1u);
    const auto& f = fichas[0];
    ASSERT_EQ(f->getText("codigo"), "RES020");
    EXPECT_DOUBLE_EQ(f->getFloat("u_casoBase"), qv4z::redondear(ua / a, 3));
    // By hand: the sum of U · A is 528.44 W/K over 424.05 m², which gives 1.246.
    EXPECT_DOUBLE_EQ(f->getFloat("u_casoBase"), 1.246);
    EXPECT_DOUBLE_EQ(f->getFloat("u_cM"), qv4z::redondear(uaNueva / a, 3));
    EXPECT_NEAR(f->getFloat("superficieEnvolvente"), a, 1e-9);
}

// New glass and frame on the south: the three south openings change, the double window behind
// its second window (0.18 m²K/W more on both U-values); every other opening stays.
TEST_F(Muestra, SouthWindowSetRes070OfTheSouthOpeningsAlone) {
    // 1.6 is the U of the new glass and 2.2 that of the new frame, the two figures that the sums
    // below weigh at 75 and 25 %.
    auto c = pruebas::conjuntoVentanasSur(p, 1.6, 0.67, 2.2);
    const auto fichas = fichasDe(c);
    ASSERT_EQ(fichas.size(), 1u);
    ASSERT_EQ(fichas[0]->getText("codigo"), "RES070");
    const double simple = 0.75 * 1.6 + 0.25 * 2.2;                               // 1.75
    // The second window's resistance is added to the glass and to the frame separately, and the
    // two are weighted afterwards: 0.75 · 1.242 + 0.25 · 1.576 = 1.326.
    const double doble = 0.75 * conCapa(1.6, 0.18) + 0.25 * conCapa(2.2, 0.18);  // 1.33
    // Glass and frame both start at 5.7, so one figure is enough and the frame share does not
    // matter.
    const double dobleAntes = conCapa(5.7, 0.18);                                // 2.81
    // The entries are compared in order, so the sheet must also give the three openings in this
    // sequence. No other opening of the sample may appear among them.
    const json esperado = json::array({{{"UhuecoExistente", 5.7},
                                        {"UhuecoMejorado", qv4z::redondear(simple, 2)},
                                        {"superficie", 40.32}},
                                       {{"UhuecoExistente", 5.7},
                                        {"UhuecoMejorado", qv4z::redondear(simple, 2)},
                                        {"superficie", 11.52}},
                                       {{"UhuecoExistente", qv4z::redondear(dobleAntes, 2)},
                                        {"UhuecoMejorado", qv4z::redondear(doble, 2)},
                                        {"superficie", 2.52}}});
    EXPECT_EQ(fichas[0]->get_dict_datos()["huecos"], esperado);
    EXPECT_DOUBLE_EQ(qv4z::redondear(doble, 2), 1.33);
}

}  // namespace
