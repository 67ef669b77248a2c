// The envelope and whole-building measures: economic values and cost rows,
// host records both ways, rehabilitated areas and the window base case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/miscelanea.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// gtest builds a new fixture object for each test, so project and set start out untouched every
// time, while inicializarModels runs once, before the first of them is built. The set's name
// "obra" is repeated in the expected cost rows and error texts below; change it in both places.
struct Medidas : ::testing::Test {
    static void SetUpTestSuite() { inicializarModels(); }

    std::shared_ptr<Proyecto> proyecto = Proyecto::crear();
    // Declared after proyecto because members are initialised in declaration order and this
    // initialiser already uses the project.
    std::shared_ptr<ConjuntoMedidaMejora> conjunto =
        modelo::crear<ConjuntoMedidaMejora>({{"nombre", "obra"}, {"proyecto", proyecto}});

    // Only the name and the set are given, so every other field keeps its class default; the 15.0,
    // 0.0, 0.0 of the cost rows below come from there.
    template <class T>
    std::shared_ptr<T> medida(const char* nombre) {
        auto m = modelo::crear<T>();
        m->set("nombre", nombre);
        m->set("conjunto", conjunto);
        return m;
    }
};

// Texts come out as they are and other values through repr(), so an expected string tells how a
// value is written and not which type it has. Tests that care about the type compare with a Valor
// instead.
std::string texto(const Valor& v) {
    return v.esTexto() ? v.comoTexto() : v.repr();
}

std::vector<std::string> textos(const Valor& lista) {
    std::vector<std::string> res;
    for (const auto& v : lista.comoLista()) res.push_back(texto(v));
    return res;
}

// --- economic values and cost rows --------------------------------------------------

struct CasoTexto {
    const char* nombre;
    Valor valor;
    const char* texto;
};

// gtest finds this by argument-dependent lookup and uses it to name the case in its messages,
// instead of dumping the bytes of the struct.
void PrintTo(const CasoTexto& c, std::ostream* os) {
    *os << c.nombre;
}

class TextoCoste : public Medidas, public ::testing::WithParamInterface<CasoTexto> {};

// A cost row holds name, set, kind of measure, useful life, investment and maintenance, so the
// investment set here is read back at index 4.
TEST_P(TextoCoste, ElValorSaleComoElAnfitrionLoEscribe) {
    auto m = medida<MedidaMejoraAislamiento>("m");
    m->set("inversion", GetParam().valor);
    EXPECT_EQ(texto(m->exportarAAplicacionQivDatosAnalisisEconomico()[4]), GetParam().texto);
}

// 0.1 + 0.2 is 0.30000000000000004 as a double, so the expected "0.3" pins a rounded form and not
// the full digits. No value becomes an empty text, and a text passes unchanged, decimal comma
// included. The case names feed the test names, which gtest wants unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Numeros, TextoCoste,
                         ::testing::Values(CasoTexto{"Quince", Valor(15.0), "15.0"},
                                           CasoTexto{"Cero", Valor(0.0), "0.0"},
                                           CasoTexto{"SumaDecimal", Valor(0.1 + 0.2), "0.3"},
                                           CasoTexto{"Grande", Valor(1e16), "1e+16"},
                                           CasoTexto{"Ninguno", Valor(), ""},
                                           CasoTexto{"Texto", Valor("12,5"), "12,5"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Insulation, windows and thermal bridges write their own name in the first column. Installations
// and the whole building write a fixed text there, and the building adds ".qiv" to the set's name
// in the second.
TEST_F(Medidas, CadaClaseEscribeSuFilaDeCostes) {
    auto a = medida<MedidaMejoraAislamiento>("Fachada SATE");
    auto h = medida<MedidaMejoraHueco>("Ventanas");
    auto pt = medida<MedidaMejoraPT>("Puentes");
    auto i = medida<MedidaMejoraInstalaciones>("Otra caldera");  // renamed: still the default row
    auto e = medida<MedidaMejoraEdificioCompleto>("Edificio");
    const std::vector<std::vector<std::string>> esperadas = {
        {"Fachada SATE", "obra", "Adición de Aislamiento Térmico", "15.0", "0.0", "0.0"},
        {"Ventanas", "obra", "Sustitución/mejora de Huecos", "15.0", "0.0", "0.0"},
        {"Puentes", "obra", "Mejora de Puentes Térmicos", "15.0", "0.0", "0.0"},
        {"Nuevas Instalaciones", "obra", "Instalaciones", "15.0", "0.0", "0.0"},
        {"Nuevo Edificio Definido por el Usuario", "obra.qiv", "Definido por el Usuario", "15.0",
         "0.0", "0.0"},
    };
    // Same order as esperadas, since the loop pairs the two lists by index.
    const std::vector<std::shared_ptr<MedidaMejora>> medidas = {a, h, pt, i, e};
    for (std::size_t k = 0; k < medidas.size(); ++k)
        EXPECT_EQ(textos(medidas[k]->exportarAAplicacionQivDatosAnalisisEconomico()), esperadas[k]);
}

// A row is taken when element 0 is the measure's name and element 1 its set's name; elements 3, 4
// and 5 then give life, investment and maintenance. Here the first row fails on the set, and the
// second gives 20.0, 1500.5 and no value.
TEST_F(Medidas, LosValoresEconomicosSeLeenDeSuFila) {
    const Valor tabla = Valor::lista({
        Valor::lista({"m", "otro", "", "1", "2", "3"}),           // another set: not taken
        Valor::lista({"m", "obra", "", "20", "1500.5", "12,5"}),  // decimal comma: no value
        Valor::lista({"m", "obra", "", "99", "99", "99"}),        // second match: not taken
    });
    auto m = medida<MedidaMejoraAislamiento>("m");
    // The qualified name calls the base class version even if the class overrides it, so just the
    // cost row is read and the measure needs no host record.
    m->MedidaMejora::importarDeQiv(tabla);
    EXPECT_EQ(m->getValor("vidaUtil"), Valor(20.0));
    EXPECT_EQ(m->getValor("inversion"), Valor(1500.5));
    // An amount that can't be read gives no value without an error, and the two before it are
    // still stored.
    EXPECT_TRUE(m->getValor("costeMantenimiento").esNone());

    // No row: the defaults give way to no value, written as empty texts.
    auto n = medida<MedidaMejoraPT>("sin fila");
    n->MedidaMejora::importarDeQiv(Valor::lista());
    EXPECT_EQ(
        textos(n->exportarAAplicacionQivDatosAnalisisEconomico()),
        (std::vector<std::string>{"sin fila", "obra", "Mejora de Puentes Térmicos", "", "", ""}));
}

// The building is looked up by comparing its own name with element 1 of the row; element 0 plays
// no part, so "cualquiera" is accepted.
TEST_F(Medidas, ElEdificioCompletoBuscaSuFilaPorElElemento1) {
    auto e = medida<MedidaMejoraEdificioCompleto>("obra.qiv");
    e->importarDeQiv(
        Valor::lista({Valor::lista({"cualquiera", "obra.qiv", "", "30", "9000", "0"})}));
    EXPECT_EQ(e->getValor("vidaUtil"), Valor(30.0));
    EXPECT_EQ(e->getValor("inversion"), Valor(9000.0));

    // The row carries the default building name in element 0, yet "otro" is not "obra.qiv".
    // Nothing matches, and the default life of 15.0 gives way to no value.
    auto f = medida<MedidaMejoraEdificioCompleto>("otro");
    f->importarDeQiv(Valor::lista(
        {Valor::lista({"Nuevo Edificio Definido por el Usuario", "obra.qiv", "", "1", "1", "1"})}));
    EXPECT_TRUE(f->getValor("vidaUtil").esNone());
}

// Covers a matching row that is too short, a measure without a set, and the free function called
// directly. The method reports ErrorMedidaMejora with the names of measure and set, while
// getDatosEconomicosMedidas throws a plain ErrorValor.
TEST_F(Medidas, ErroresDeLaTablaDeCostesNombranConjuntoYMedida) {
    auto m = medida<MedidaMejoraAislamiento>("m");
    try {
        m->MedidaMejora::importarDeQiv(Valor::lista({Valor::lista({"m"})}));
        FAIL();
    } catch (const ErrorMedidaMejora& e) {
        EXPECT_NE(std::string(e.what()).find("'m' del conjunto 'obra'"), std::string::npos);
    }
    EXPECT_EQ(m->getValor("vidaUtil"), Valor(15.0));  // nothing stored
    auto suelta = modelo::crear<MedidaMejoraHueco>();
    suelta->set("nombre", "x");
    // The table is empty, so no row can be at fault: the missing set alone is enough to make the
    // import fail.
    EXPECT_THROW(suelta->MedidaMejora::importarDeQiv(Valor::lista()), ErrorMedidaMejora);
    // The row matches "a" and "b" but ends after the useful life, with no investment or
    // maintenance to read.
    EXPECT_THROW(getDatosEconomicosMedidas(Valor::lista({Valor::lista({"a", "b", "", "1"})}),
                                           Valor("a"), Valor("b")),
                 qv4z::ErrorValor);
}

// Letters outside ASCII are dropped and not spelt, so "Adición" loses its "ó" and reads "Adicin".
// A whole-building measure created without a name still has a text form, and its host record is an
// empty list.
TEST_F(Medidas, FormaDeTextoSinCaracteresFueraDeAscii) {
    auto m = medida<MedidaMejoraAislamiento>("Adición");
    EXPECT_EQ(m->repr(), "MedidaMejoraAislamiento: Adicin");
    auto e = modelo::crear<MedidaMejoraEdificioCompleto>();
    EXPECT_EQ(e->repr(), "MedidaMejoraEdificioCompleto: Edificio completo");
    EXPECT_TRUE(e->exportarAAplicacionQiv().esLista());
    EXPECT_TRUE(e->exportarAAplicacionQiv().empty());
}

// --- insulation ---------------------------------------------------------------------------

TEST_F(Medidas, AislamientoPorDefecto) {
    auto m = medida<MedidaMejoraAislamiento>("SATE");
    const Valor r = m->exportarAAplicacionQiv();
    EXPECT_EQ(texto(r[1]), "Adición de Aislamiento Térmico");
    // In this block, 3 and 4 say whether the improvement is given by U or by layer, 6 holds the U,
    // 7 the conductivity and 8 the thickness in metres. By U is the default, with a U of 0.0 and
    // the layer values empty.
    const Valor& d = r[2];
    ASSERT_EQ(d.size(), 13u);
    EXPECT_EQ(textos(Valor::lista({d[0], d[1], d[2], d[3], d[4], d[5]})),
              (std::vector<std::string>{"False", "False", "False", "True", "False", "False"}));
    EXPECT_EQ(textos(Valor::lista({d[6], d[7], d[8], d[9], d[10]})),
              (std::vector<std::string>{"0.0", "", "", "", "False"}));
    EXPECT_EQ(textos(d[11]), std::vector<std::string>(7, "0.0"));
    EXPECT_EQ(textos(d[12]), std::vector<std::string>(4, "False"));
}

TEST_F(Medidas, AislamientoPorCapaIdaYVuelta) {
    auto m = medida<MedidaMejoraAislamiento>("SATE");
    // Having no U is what turns the measure into one by layer. The thickness is kept in
    // centimetres and written in metres, so 5.0 leaves as "0.05" and returns as 5.0.
    m->set("nuevaU", nullptr);
    m->set("nuevoEspesor", 5.0);
    m->set("conductividadAislamiento", 0.035);
    m->set("aislaHorizontalInferior", true);
    const Valor r = m->exportarAAplicacionQiv();
    EXPECT_EQ(textos(Valor::lista({r[2][3], r[2][4], r[2][5], r[2][6], r[2][7], r[2][8]})),
              (std::vector<std::string>{"False", "True", "False", "None", "0.035", "0.05"}));
    // Ticking the lower horizontal partition sets the last flag and also the first one of the
    // block.
    EXPECT_EQ(textos(r[2][12]), (std::vector<std::string>{"True", "False", "False", "True"}));

    auto n = medida<MedidaMejoraAislamiento>("SATE");
    n->set("datosOriginalQiv", r);
    // The record comes from datosOriginalQiv and the argument holds just the cost rows, so an
    // empty table still lets the insulation data be read.
    n->importarDeQiv(Valor::lista());
    EXPECT_TRUE(n->getValor("nuevaU").esNone());
    EXPECT_DOUBLE_EQ(n->getFloat("nuevoEspesor"), 5.0);
    EXPECT_EQ(texto(n->getValor("conductividadAislamiento")), "0.035");
    EXPECT_TRUE(n->getBool("aislaHorizontalInferior"));
    EXPECT_FALSE(n->getBool("aislaVertical"));
}

TEST_F(Medidas, AislamientoPorUIdaYVuelta) {
    auto m = medida<MedidaMejoraAislamiento>("SATE");
    m->set("nuevaU", 0.0);  // zero is a value: a measure by U
    const Valor r = m->exportarAAplicacionQiv();
    EXPECT_EQ(texto(r[2][3]), "True");
    EXPECT_EQ(texto(r[2][7]), "");
    auto n = medida<MedidaMejoraAislamiento>("SATE");
    n->set("datosOriginalQiv", r);
    n->importarDeQiv();
    EXPECT_EQ(n->getValor("nuevaU"), Valor("0.0"));  // kept as the host text
    EXPECT_EQ(n->getValor("nuevoEspesor"), Valor(""));
    // Although the U is now held as a text and not as a number, exporting again gives an equal
    // record.
    EXPECT_EQ(r, n->exportarAAplicacionQiv());
}

// The thickness of a measure that gives a layer is read as the host rates it: "0,05" m is 5 cm
// (it was kept as a text, 0.0 cm in the windows and 0.5 mm in the report, and the export then
// failed); one the host cannot read either is refused, nothing changed.
TEST_F(Medidas, AislamientoEspesorSeLeeComoElAnfitrion) {
    auto m = medida<MedidaMejoraAislamiento>("SATE");
    m->set("nuevaU", nullptr);
    m->set("nuevoEspesor", 4.0);
    Valor r = m->exportarAAplicacionQiv();
    // Position 8 is the thickness. The comma is read as a decimal mark, 0.05 m becomes 5.0 cm, and
    // the next export writes it with a point.
    r[2][8] = Valor("0,05");
    m->set("datosOriginalQiv", r);
    m->importarDeQiv();
    EXPECT_EQ(m->getValor("nuevoEspesor"), Valor(5.0));
    EXPECT_EQ(m->exportarAAplicacionQiv()[2][8], Valor("0.05"));
    // A word is said as typed; left blank, missing.
    for (const auto& [espesor, motivo] :
         {std::pair{Valor("cinco"), std::string("el espesor del aislamiento de la medida «otro» "
                                                "del conjunto «obra» («cinco») no es un número")},
          std::pair{Valor(""), std::string("falta el espesor del aislamiento de la medida «otro» "
                                           "del conjunto «obra»")}}) {
        r[2][8] = espesor;
        // The record's name differs from the measure's, which shows that the error text quotes the
        // record. It also lets the checks below prove that the name is not stored when a later
        // value is refused.
        r[0] = Valor("otro");
        m->set("datosOriginalQiv", r);
        try {
            m->importarDeQiv();
            // ADD_FAILURE lets the loop go on to the second case, where FAIL would leave the test.
            ADD_FAILURE() << espesor.repr();
        } catch (const qv4z::CifraIlegible& e) {
            EXPECT_EQ(std::string(e.what()), motivo);
        }
        EXPECT_EQ(m->getValor("nombre"), Valor("SATE"));
        EXPECT_EQ(m->getValor("nuevoEspesor"), Valor(5.0));
    }
}

TEST_F(Medidas, AislamientoRegistroCortoNoCambiaNada) {
    auto m = medida<MedidaMejoraAislamiento>("SATE");
    Valor r = m->exportarAAplicacionQiv();
    r[0] = Valor("otro nombre");
    // The default record has four flags here. With two, the import is refused and the message
    // gives the position, datosMM[12].
    r[2][12] = Valor::lista({false, true});  // short partition block
    m->set("datosOriginalQiv", r);
    try {
        m->importarDeQiv(Valor::lista());
        FAIL();
    } catch (const ErrorMedidaMejora& e) {
        EXPECT_NE(std::string(e.what()).find("datosMM[12]"), std::string::npos);
    }
    EXPECT_EQ(m->getValor("nombre"), Valor("SATE"));
    // The empty cost table would have cleared the useful life, so the surviving 15.0 shows that
    // the failure comes before the economic values are touched.
    EXPECT_EQ(m->getValor("vidaUtil"), Valor(15.0));
}

// --- a small base project: two facades (one a party wall), a roof, openings ---------------

struct ConEnvolvente : Medidas {
    // The element is tied to the project on creation, which is how a measure reaches it later
    // through its set; callers may ignore the returned pointer, as SetUp does for the party wall.
    std::shared_ptr<Cerramiento> elemento(const char* nombre, const char* tipo,
                                          const char* contacto, double superficie,
                                          const char* orientacion = "Sur") {
        return modelo::crear<Cerramiento>({{"proyecto", proyecto},
                                           {"nombre", nombre},
                                           {"tipo", tipo},
                                           {"enContactoCon", contacto},
                                           {"superficie", superficie},
                                           {"orientacion", orientacion}});
    }
    // These are the starting values that the base case tests compare with: 5.7, 0.85, 30.0 and
    // 50.0 must still be there wherever a property or an opening was not selected.
    std::shared_ptr<HuecoConocido> hueco(const char* nombre, const std::shared_ptr<Cerramiento>& e,
                                         double superficie) {
        return modelo::crear<HuecoConocido>({{"proyecto", proyecto},
                                             {"cerramiento", e},
                                             {"nombre", nombre},
                                             {"superficie", superficie},
                                             {"UvidrioConocido", 5.7},
                                             {"GvidrioConocido", 0.85},
                                             {"UmarcoConocido", 5.7},
                                             {"porcMarco", 30.0},
                                             {"permeabilidad", 50.0}});
    }
    void SetUp() override {
        auto sur = elemento("Fachada sur", "Fachada", "aire", 100.0, "Sur");
        // Being in contact with "edificio" instead of "aire" is what makes this facade a party
        // wall and keeps its 40 out of the insulated area.
        elemento("Medianera", "Fachada", "edificio", 40.0, "Norte");
        auto cubierta = elemento("Cubierta", "Cubierta", "aire", 80.0);
        ventanaSur = hueco("V sur", sur, 10.0);
        lucernario = hueco("Lucernario", cubierta, 4.0);
    }
    std::shared_ptr<HuecoConocido> ventanaSur, lucernario;
};

TEST_F(ConEnvolvente, AislamientoSuperficieSinMedianeras) {
    auto m = medida<MedidaMejoraAislamiento>("SATE");
    EXPECT_EQ(m->superficie_rehabilitada(), 0.0);
    m->set("aislaFachada", true);
    m->set("aislaCubierta", true);
    // 100 - 10 of the facade against air, 80 - 4 of the roof; the party wall not.
    EXPECT_DOUBLE_EQ(m->superficie_rehabilitada(), 90.0 + 76.0);
    auto suelta = modelo::crear<MedidaMejoraAislamiento>();
    EXPECT_EQ(suelta->superficie_rehabilitada(), 0.0);  // no flag: no project needed
    // One ticked flag is enough to need the project's elements, and a measure without a set has no
    // way to reach them, so it throws instead of returning 0.
    suelta->set("aislaSuelo", true);
    EXPECT_THROW(suelta->superficie_rehabilitada(), ErrorMedidaMejora);
}

// --- windows --------------------------------------------------------------------------------

TEST_F(Medidas, HuecoPorDefectoEIdaYVuelta) {
    auto m = medida<MedidaMejoraHueco>("Ventanas");
    const Valor r = m->exportarAAplicacionQiv();
    const Valor& V = r[2];
    // The whole block has 21 positions: nine flags for the openings to treat in the first one and,
    // in the last one, a list of 25 entries that the import below does without.
    ASSERT_EQ(V.size(), 21u);
    EXPECT_EQ(textos(V[0]), std::vector<std::string>(9, "False"));
    EXPECT_EQ(texto(V[3]), "2.0");
    EXPECT_EQ(texto(V[4]), "2.0");
    EXPECT_EQ(V[10], Valor(100.0));
    EXPECT_EQ(texto(V[12]), "20.0");
    EXPECT_EQ(texto(V[15]), "2.0");
    EXPECT_TRUE(V[5].esNone());
    EXPECT_EQ(V[20].size(), 25u);
    EXPECT_EQ(V[20][6], Valor::lista({Valor::bytes(""), 0, 0}));

    auto n = modelo::crear<MedidaMejoraHueco>();
    // The deep copy keeps r as exported while its inner lists are cut and changed here.
    Valor corto = r.copiaProfunda();
    corto[2].comoLista().pop_back();  // position 20 is not read
    corto[2][0][6] = Valor(true);     // skylights: seventh flag
    n->set("datosOriginalQiv", corto);
    // This import takes no cost table, and n was created without a set, so the record alone is
    // enough.
    n->importarDeQivHueco();
    EXPECT_EQ(n->getValor("nombre"), Valor("Ventanas"));
    EXPECT_TRUE(n->getBool("huecosLucernariosCheck"));
    EXPECT_FALSE(n->getBool("huecosOesteCheck"));
    // The U comes back as the host's text and is not turned into a number on import.
    EXPECT_EQ(n->getValor("nuevaUvidrio"), Valor::bytes("2.0"));
    EXPECT_EQ(n->getValor("permeabilidadAire"), Valor(100.0));
}

TEST_F(Medidas, HuecoRegistroCortoNoCambiaNada) {
    auto m = medida<MedidaMejoraHueco>("Ventanas");
    Valor r = m->exportarAAplicacionQiv();
    r[0] = Valor("otro");
    // Two flags where nine are expected. The new name in r[0] was readable, but the record is
    // refused as a whole and the old name stays.
    r[2][0] = Valor::lista({true, true});
    m->set("datosOriginalQiv", r);
    EXPECT_THROW(m->importarDeQivHueco(), ErrorMedidaMejora);
    EXPECT_EQ(m->getValor("nombre"), Valor("Ventanas"));
}

// Only the skylight group is ticked, so the area is the skylight's 4.0 and not the 14.0 of both
// openings, and the base case must leave the south window alone.
TEST_F(ConEnvolvente, HuecoSuperficieYCasoBaseSoloDeLoMarcado) {
    auto m = medida<MedidaMejoraHueco>("Ventanas");
    EXPECT_EQ(m->superficie_rehabilitada(), 0.0);
    m->set("huecosLucernariosCheck", true);
    EXPECT_DOUBLE_EQ(m->superficie_rehabilitada(), 4.0);

    // Glass and frame share checked; the frame and permeability are not.
    m->set("propiedadesVidrioCheck", true);
    m->set("nuevaUvidrio", "1.1");
    m->set("nuevoFS", 0.6);
    m->set("porcentajeMarcoCheck", true);
    m->set("porcentajeMarco", "25");
    // This value is given but its check is not turned on, so the frame stays at 5.7. The texts
    // "1.1" and "25" above do take effect and are stored as numbers.
    m->set("nuevaUmarco", 1.4);
    m->exportarComoCasoBase(proyecto);
    EXPECT_DOUBLE_EQ(lucernario->getFloat("UvidrioConocido"), 1.1);
    EXPECT_DOUBLE_EQ(lucernario->getFloat("GvidrioConocido"), 0.6);
    EXPECT_DOUBLE_EQ(lucernario->getFloat("porcMarco"), 25.0);
    EXPECT_DOUBLE_EQ(lucernario->getFloat("UmarcoConocido"), 5.7);
    EXPECT_DOUBLE_EQ(lucernario->getFloat("permeabilidad"), 50.0);
    EXPECT_DOUBLE_EQ(ventanaSur->getFloat("UvidrioConocido"), 5.7);  // not ticked
}

// Both groups are ticked and the U is valid, so a U written to either opening would show. All
// values must be converted before the first opening is changed, or a failure would leave the
// project half updated.
TEST_F(ConEnvolvente, HuecoCasoBaseConValorMaloNoTocaNingunHueco) {
    auto m = medida<MedidaMejoraHueco>("Ventanas");
    m->set("huecosSurCheck", true);
    m->set("huecosLucernariosCheck", true);
    m->set("propiedadesVidrioCheck", true);
    m->set("nuevaUvidrio", 1.1);
    m->set("nuevoFS", "");  // checked but empty: no number
    EXPECT_THROW(m->exportarComoCasoBase(proyecto), ErrorMedidaMejora);
    EXPECT_DOUBLE_EQ(ventanaSur->getFloat("UvidrioConocido"), 5.7);
    EXPECT_DOUBLE_EQ(lucernario->getFloat("UvidrioConocido"), 5.7);
    // A null project is refused with the same error type.
    EXPECT_THROW(m->exportarComoCasoBase(nullptr), ErrorMedidaMejora);
}

// --- thermal bridges ------------------------------------------------------------------------

TEST_F(Medidas, PuentesTermicosIdaYVueltaConCero) {
    // The record is a list of pairs, a flag at 2k and its value at 2k + 1. A bridge at 0.0 is
    // written as True and "0.0", while one without a value gives False and "None"; testing the
    // number for truth instead of for presence would lose the zero.
    auto m = medida<MedidaMejoraPT>("Puentes");
    m->set("tipo", Valor::bytesDesdeUtf8("Mejora de Puentes Térmicos"));
    m->set("transmitanciaContornoDeHueco", 0.35);
    m->set("transmitanciaPilarEnFachada", 0.0);
    const Valor r = m->exportarAAplicacionQiv();
    const Valor& P = r[2];
    ASSERT_EQ(P.size(), 20u);
    EXPECT_EQ(textos(Valor::lista({P[0], P[1], P[2], P[3], P[4], P[5]})),
              (std::vector<std::string>{"True", "0.0", "False", "None", "True", "0.35"}));
    EXPECT_EQ(textos(Valor::lista({P[18], P[19]})), (std::vector<std::string>{"False", ""}));

    auto n = medida<MedidaMejoraPT>("x");
    n->set("datosOriginalQiv", r);
    n->importarDeQiv(Valor::lista());
    EXPECT_EQ(n->getValor("nombre"), Valor("Puentes"));
    EXPECT_EQ(texto(n->getValor("tipo")), "Mejora de Puentes Térmicos");
    EXPECT_EQ(n->getValor("transmitanciaPilarEnFachada"), Valor(0.0));  // zero survives
    EXPECT_EQ(n->getValor("transmitanciaContornoDeHueco"), Valor(0.35));
    EXPECT_TRUE(n->getValor("transmitanciaPilarEnEsquina").esNone());
    EXPECT_EQ(n->exportarAAplicacionQiv(), r);
}

// Whether a value is read depends on its flag: "no es número" at 7 is harmless while 6 is false,
// but "cuatro" at 3 stops the import once 2 is true.
TEST_F(Medidas, PuentesTermicosValorMarcadoQueNoEsNumero) {
    auto m = medida<MedidaMejoraPT>("Puentes");
    Valor r = m->exportarAAplicacionQiv();
    r[0] = Valor("otro");
    r[2][6] = Valor(false);
    r[2][7] = Valor("no es número");  // unflagged: not read
    // A record of 18 positions is therefore accepted, although the export writes 20.
    r[2].comoLista().resize(18);      // 18 and 19 are not read
    m->set("datosOriginalQiv", r);
    m->importarDeQiv();
    EXPECT_EQ(m->getValor("nombre"), Valor("otro"));
    r[2][2] = Valor(true);
    r[2][3] = Valor("cuatro");
    r[0] = Valor("tercero");
    m->set("datosOriginalQiv", r);
    EXPECT_THROW(m->importarDeQiv(), qv4z::CifraIlegible);
    // The name was already "otro" from the import that worked; "tercero", from the refused record,
    // was not stored.
    EXPECT_EQ(m->getValor("nombre"), Valor("otro"));  // nothing changed
    // A decimal comma reads as the host rates it.
    r[2][3] = Valor("0,4");
    m->set("datosOriginalQiv", r);
    m->importarDeQiv();
    EXPECT_EQ(m->getValor("transmitanciaPilarEnEsquina"), Valor(0.4));
}

}  // namespace
