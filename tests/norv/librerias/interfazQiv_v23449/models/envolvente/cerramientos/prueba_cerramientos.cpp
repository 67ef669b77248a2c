// The opaque element base: its host element array both ways, areas, U and
// mass, the known mode's block and construction search, the 2020 checks and
// the mode conversions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/condensaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Calculos/listadosWeb/listadosWeb.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos/kindsPrueba.h"

namespace {

using namespace norv::interfazQiv;
using pruebas::ConocidoPrueba;
using pruebas::EstimadoPrueba;
using qv4z::Valor;

class Cerramientos : public ::testing::Test {
  protected:
    // The host application is started first and the models are registered after it, once for the
    // suite.
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    // A new project for each test, so zones, patterns and bridges created in one are not found by
    // name in another.
    void SetUp() override { p_ = Proyecto::crear(); }
    std::shared_ptr<ConocidoPrueba> conocido(const char* tipo = "Fachada",
                                             const char* contacto = "aire") {
        // The kind's constructor has already set a façade in contact with air; type and contact
        // are overwritten afterwards, so one kind can stand for a roof, a floor or a partition.
        auto c = modelo::crear<ConocidoPrueba>({{"proyecto", p_}});
        c->set("tipo", tipo);
        c->set("enContactoCon", contacto);
        return c;
    }
    std::shared_ptr<Proyecto> p_;
};

Valor t(const char* s) {
    return Valor(s);
}

// A 15-item array of a known wall given by values.
Valor array15(Valor longitud, Valor altura, Valor multiplicador, Valor area) {
    // Area is item 2, U and mass are 3 and 4, the sides 10 and 11, the multiplier 12, the zone 13
    // and the contact 14. Item 9 is the block of the known mode: true for "given by values", then
    // U and mass. Type and contact are bytes, as the export also writes them.
    return Valor::lista({t("Muro N"), Valor::bytesDesdeUtf8("Fachada"), std::move(area), t("0.13"),
                         t("200.00"), t("NE"), t(""), t("Sin patrón"), t("Conocidas"),
                         Valor::lista({true, t("0.13"), t("200.00")}), std::move(longitud),
                         std::move(altura), std::move(multiplicador), t("Edificio Objeto"),
                         Valor::bytesDesdeUtf8("aire")});
}

struct CasoDimensiones {
    const char* nombre;
    Valor longitud, altura, multiplicador, area;
    // An empty optional means that the side must stay unset, which is not the same as 0.
    std::optional<double> longitudEsperada, alturaEsperada;
    double multiplicadorEsperado, areaEsperada;
};

TEST_F(Cerramientos, DimensionesYAreaDelArray) {
    // The area is length by height by multiplier only when item 2 is empty: 2.5 x 4 x 2 = 20. A
    // given area wins even when the sides disagree, 312.5 against 24 x 13 = 312. An empty
    // multiplier counts as 1.
    const std::vector<CasoDimensiones> casos = {
        {"producto", t("10"), t("10"), t("1"), t(""), 10.0, 10.0, 1.0, 100.0},
        // The area the host holds, which it rates, typed apart from the sides or not.
        {"el area gana al producto", t("24.0"), t("13.0"), t("1"), t("312.5"), 24.0, 13.0, 1.0,
         312.5},
        {"sin dimensiones", t(""), t(""), t("1"), t("100.0"), {}, {}, 1.0, 100.0},
        {"multiplicador vacio", t("10"), t("10"), t(""), t(""), 10.0, 10.0, 1.0, 100.0},
        {"solo longitud", t("5"), t(""), t("1"), t("42.5"), 5.0, {}, 1.0, 42.5},
        {"numeros y coma decimal", Valor(2.5), Valor(4), t("2,0"), t(""), 2.5, 4.0, 2.0, 20.0},
        // Read as the host's page reads them, so that none is lost on the way back.
        {"area con coma", t("24,0"), t("13,0"), t("1"), t("312,5"), 24.0, 13.0, 1.0, 312.5},
        {"lados con coma", t(" 24,5 "), t("12,0"), t("1,0"), t(""), 24.5, 12.0, 1.0, 294.0},
    };
    for (const auto& c : casos) {
        auto e = conocido();
        e->importarDeQiv(array15(c.longitud, c.altura, c.multiplicador, c.area));
        EXPECT_EQ(e->getFloatOpt("longitud"), c.longitudEsperada) << c.nombre;
        EXPECT_EQ(e->getFloatOpt("altura"), c.alturaEsperada) << c.nombre;
        EXPECT_DOUBLE_EQ(e->getFloat("multiplicador"), c.multiplicadorEsperado) << c.nombre;
        EXPECT_DOUBLE_EQ(e->getFloat("superficie"), c.areaEsperada) << c.nombre;
    }
    // Sides the host reads as no number give nothing; an area so typed the host refuses, and so
    // does the import, in the host's words (the sides stood in for it).
    auto sin = conocido();
    sin->importarDeQiv(array15(t("1.234,5"), t("doce"), t("1"), t("")));
    EXPECT_FALSE(sin->getFloatOpt("longitud") || sin->getFloatOpt("altura") ||
                 sin->getFloatOpt("superficie"));
    // Written as try and catch because the reason itself is checked: it must name the element and
    // quote the text as typed. ADD_FAILURE covers the case where nothing is thrown.
    try {
        conocido()->importarDeQiv(array15(t("4"), t("3"), t("1"), t("7,5 m")));
        ADD_FAILURE() << "un área que no es un número se ha leído";
    } catch (const qv4z::CifraIlegible& e) {
        EXPECT_EQ(e.motivo(), "la superficie del cerramiento «Muro N» («7,5 m») no es un número");
    }
    // A second import with empty dimensions keeps the held ones and their product.
    auto e = conocido();
    // The first import gives 4 x 3 x 1 = 12. The second brings no sides but a multiplier of 2, so
    // the kept sides give 4 x 3 x 2 = 24.
    e->importarDeQiv(array15(t("4"), t("3"), t("1"), t("")));
    e->importarDeQiv(array15(t(""), t(""), t("2"), t("")));
    EXPECT_DOUBLE_EQ(e->getFloat("superficie"), 24.0);
}

TEST_F(Cerramientos, ArrayExportadoEnSuFormaEstandar) {
    auto e = conocido();
    const Valor original = array15(t(""), t(""), t("1"), t("9.756"));
    e->importarDeQiv(original);
    // 0.125 is exact in binary, so it is a true half at two decimals: rounding away from zero
    // gives 0.13, rounding to even would give 0.12.
    e->set("uConocida", 0.125);
    const Valor a = e->exportarAAplicacionQiv();
    ASSERT_EQ(a.size(), 15u);
    EXPECT_EQ(a[0], t("Muro N"));
    EXPECT_TRUE(a[1].esBytes());
    EXPECT_TRUE(a[14].esBytes());
    // The area goes out as text with two decimals, 9.756 as "9.76", while U and mass in the next
    // two items go out as real numbers.
    EXPECT_EQ(a[2], t("9.76"));
    EXPECT_TRUE(a[3].esReal());
    EXPECT_DOUBLE_EQ(a[3].comoFloat(), 0.13);  // 0.125 away from zero
    EXPECT_EQ(a[4], Valor(200.0));
    // The imported array had "NE" here; this test kind exports an empty text in its place.
    EXPECT_EQ(a[5], t(""));
    EXPECT_EQ(a[6], t(""));
    EXPECT_EQ(a[7], t("Sin patrón"));
    EXPECT_EQ(a[8], t("Conocidas"));
    EXPECT_TRUE(a[9].esLista() && a[9].empty());  // the test kind has no block of its own
    // Sides that were never given go out as empty text, not as 0, so a later import still sees
    // them as absent.
    EXPECT_EQ(a[10], t(""));
    EXPECT_EQ(a[11], t(""));
    EXPECT_EQ(a[12], t("1.0"));
    EXPECT_EQ(a[13], t("Edificio Objeto"));
    // The export builds a new array and leaves the imported one held as the same object.
    EXPECT_TRUE(e->getValor("datosOriginalQiv").mismoObjeto(original));

    // A partition's cp1252 text.
    auto particion = conocido("Partición Interior", "vertical");
    // No array is imported for this element, so its name, area, mass and U are set by hand before
    // exporting.
    particion->set("nombre", "P");
    particion->set("superficie", 1.0);
    particion->set("masaM2Conocida", 1.0);
    particion->set("uConocida", 1.0);
    const Valor b = particion->exportarAAplicacionQiv();
    // In cp1252 the ó is the single byte f3; UTF-8 would use two bytes, and the comparison of
    // bytes would fail.
    EXPECT_EQ(b[1], Valor::bytes(std::string("Partici\xf3n Interior")));
}

TEST_F(Cerramientos, PatronYZonaPorNombreYArraysLargosLeidosDesdeElFinal) {
    auto patron = modelo::crear<PatronSombra>({{"proyecto", p_}, {"nombre", "Arbolado"}});
    auto zona =
        modelo::crear<Zona>({{"proyecto", p_}, {"nombre", "Planta 1"}, {"superficie", 50.0}});
    // A pattern called "Muro" exists, but in another project, so the later search by that name
    // must not find it.
    auto otro = Proyecto::crear();
    modelo::crear<PatronSombra>({{"proyecto", otro}, {"nombre", "Muro"}});
    // A roof on the ground: 16 items, the last five counted from the end.
    Valor a = Valor::lista({t("Cubierta T"), Valor::bytesDesdeUtf8("Cubierta"), t("30.0"), t("0.5"),
                            t("400"), t("Techo"), t(""), t("Arbolado"), t("Conocidas"),
                            Valor::lista({true, t("0.5"), t("400")}), t("0.3"), t("6"), t("5"),
                            t("1"), t("Planta 1"), Valor::bytesDesdeUtf8("terreno")});
    // The sixteenth item sits at position 10, before the sides, and pushes the last five along by
    // one. Counted from the end, the length is 6 and the height 5; counted from the start, the
    // length would be taken as 0.3.
    auto e = conocido("Cubierta", "terreno");
    e->importarDeQiv(a);
    EXPECT_EQ(e->getRegistro("patronSombra"), patron);
    EXPECT_EQ(e->zona(), zona);
    EXPECT_DOUBLE_EQ(e->getFloat("superficie"), 30.0);
    // The export always has the zone at 13, though in this longer array it was read from 14.
    EXPECT_EQ(e->exportarAAplicacionQiv()[13], t("Planta 1"));

    // Names the project lacks: no pattern, no zone; exported as the host's markers.
    a[7] = t("Muro");
    // The array is changed in place and e was loaded from it, so only f, created after the change,
    // is checked from here on.
    a[14] = t("Sótano");
    auto f = conocido("Cubierta", "terreno");
    f->importarDeQiv(a);
    EXPECT_FALSE(f->getRegistro("patronSombra"));
    EXPECT_FALSE(f->zona());
    const Valor b = f->exportarAAplicacionQiv();
    EXPECT_EQ(b[7], t("Sin patrón"));
    EXPECT_EQ(b[13], t("Edificio Objeto"));
    // An empty argument reads the array held.
    f->set("nombre", "otro");
    f->importarDeQiv(Valor::lista());
    // The name set by hand is overwritten by the held array, so importing again discards edits
    // made since.
    EXPECT_EQ(f->getText("nombre"), "Cubierta T");
}

TEST_F(Cerramientos, IdentidadAreaNetaYValidador) {
    auto e = conocido();
    e->set("nombre", "Medianería 1");
    // The í is dropped, not replaced by a plain i, which turns "Medianería" into "Medianera".
    EXPECT_EQ(e->repr(), "ConocidoPrueba: Medianera 1");
    e->set("nombre", "Muro");
    // The table name is always 30 characters wide: 4 letters plus 26 blanks here, and a name of 31
    // is cut to 30.
    EXPECT_EQ(e->nombreParaTabla(), "Muro" + std::string(26, ' '));
    e->set("nombre", std::string(31, 'x'));
    EXPECT_EQ(e->nombreParaTabla(), std::string(30, 'x'));
    e->set("nombre", "Muro sótano ñandú");  // characters, not bytes, count
    // This name has 17 characters and 20 bytes in UTF-8; counting characters gives 13 blanks,
    // counting bytes would give 10.
    EXPECT_EQ(e->nombreParaTabla(), "Muro sótano ñandú" + std::string(13, ' '));

    e->set("superficie", 20.0);
    modelo::crear<Hueco>({{"cerramiento", e}, {"superficie", 2.5}, {"multiplicador", 3.0}});
    modelo::crear<Hueco>({{"cerramiento", e}, {"superficie", 1.5}});
    // Each opening takes off its area as stored, and the multiplier of 3 is not applied: 20 - 2.5
    // - 1.5 = 16.
    EXPECT_DOUBLE_EQ(e->superficieNeta(), 16.0);
    // An opening without an area is not taken for none.
    auto sinArea = modelo::crear<Hueco>({{"cerramiento", e}, {"superficie", nullptr}});
    EXPECT_ANY_THROW(e->superficieNeta());
    // Removed after the check, as the net area can't be worked out while an opening without an
    // area is linked.
    sinArea->delete_();

    auto v = conocido();
    // Two sides of 0 count as given, so the missing area is accepted; once one side is none, the
    // validator reports an error.
    v->set("longitud", 0.0);
    v->set("altura", 0.0);
    EXPECT_TRUE(v->validador_superficie().empty());
    v->set("altura", nullptr);
    EXPECT_FALSE(v->validador_superficie().empty());
}

TEST_F(Cerramientos, MasaRedondeadaSoloEnModoConocidoQueNoEsCubierta) {
    struct Caso {
        const char* tipo;
        double masa, esperada;
    };
    // 212.125 is an exact half and goes up to 212.13, but 2.675 is stored slightly below the half
    // and gives 2.67. A roof keeps its mass unrounded.
    for (const Caso& c : {Caso{"Fachada", 212.125, 212.13}, Caso{"Fachada", 2.675, 2.67},
                          Caso{"Cubierta", 212.125, 212.125}}) {
        auto e = conocido(c.tipo);
        e->set("uConocida", 0.5);
        e->set("masaM2Conocida", c.masa);
        EXPECT_DOUBLE_EQ(e->masaM2(), c.esperada) << c.tipo << " " << c.masa;
    }
    // In this kind the mass comes from calculoPropiedadesTermicas, which returns uPrueba and
    // masaPrueba as they are, so 212.125 comes through with all its decimals.
    auto estimado = modelo::crear<EstimadoPrueba>({{"uPrueba", 0.5}, {"masaPrueba", 212.125}});
    EXPECT_DOUBLE_EQ(estimado->masaM2(), 212.125);
    // The default mass by type and contact is stored; 0.0 is a value.
    auto sinMasa = conocido("Suelo", "terreno");
    sinMasa->set("uConocida", 0.5);
    // Asking for the mass has a side effect: with none set, the default of 750 for a floor on the
    // ground is returned and also written to masaM2Conocida.
    EXPECT_DOUBLE_EQ(sinMasa->masaM2(), 750.0);
    EXPECT_DOUBLE_EQ(sinMasa->getFloat("masaM2Conocida"), 750.0);
    auto cero = conocido();
    cero->set("uConocida", 0.5);
    // A mass of 0.0 must not be mistaken for a missing one, which would bring in the default.
    cero->set("masaM2Conocida", 0.0);
    EXPECT_DOUBLE_EQ(cero->masaM2(), 0.0);
}

// Known block by layers: the project's construction, or one made from the host
// composition whose U agrees. Array item 3 is the element's U as the host holds it.
struct CasoCapas {
    const char* nombre;
    // Goes to item 3 of the array; the search compares it with the U of the host composition.
    Valor uArray;
    bool sistemaEnProyecto;
    double transmitanciaHost;  // of the host composition of that name (0: none)
    // False means that the element ends up defined by values, although its array asked for layers.
    bool quedaPorCapas;
};

TEST_F(Cerramientos, BloqueConocidoYBusquedaDeLaComposicion) {
    // By values.
    auto e = conocido();
    // Called directly, this reads the concrete data of the known mode; the cases below reach it
    // through the full import.
    e->importarDeQivDatosConcretos(array15(t(""), t(""), t("1"), t("1")));
    EXPECT_FALSE(e->definidoPorCapas());
    EXPECT_DOUBLE_EQ(e->getFloat("uConocida"), 0.13);
    EXPECT_DOUBLE_EQ(e->getFloat("masaM2Conocida"), 200.0);

    // The two U values agree when they match at one decimal: 0.46 becomes 0.5 and fits a
    // composition of 0.5, while 0.30 does not. A composition of 0.0001 is passed over like one of
    // 0, even though the name matches.
    const std::vector<CasoCapas> casos = {
        {"composicion 0.46 redondea a 0.5", t("0.46"), false, 0.5, true},
        {"composicion sin U de acuerdo", t("0.30"), false, 0.5, false},
        {"composicion de U cero saltada", t("0.46"), false, 0.0001, false},
        {"sin composicion", t("0.46"), false, 0.0, false},
    };
    for (const auto& c : casos) {
        auto p = Proyecto::crear();
        Valor composiciones = Valor::lista();
        if (c.transmitanciaHost > 0.0) {
            // Both compositions share the name, and the one with a U of 0 comes first, so the
            // search must go on past it to reach the second.
            for (double u : {0.0, c.transmitanciaHost}) {  // the U of 0 is skipped
                auto o = std::make_shared<qv4z::ObjetoHost>(
                    qv4z::ReferenciaClase{"menuCerramientos", "composicionCerramiento"});
                o->set("nombre", Valor::bytesDesdeUtf8("Muro ladrillo"));
                o->set("transmitancia", u);
                o->set("materiales", Valor::lista());
                composiciones.push(Valor(o));
            }
        }
        // The compositions have to be in the host's list before the import, since the search takes
        // place during it.
        p->qiv()->set("listadoComposicionesCerramientos", composiciones);
        auto k = modelo::crear<ConocidoPrueba>({{"proyecto", p}});
        Valor a = array15(t(""), t(""), t("1"), t("1"));
        a[3] = c.uArray;
        a[4] = t("180");
        a[6] = Valor::bytesDesdeUtf8("Muro ladrillo");
        // False as first item asks for a definition by layers and the two values are blank, so U
        // and mass can only come from items 3 and 4.
        a[9] = Valor::lista({false, t(""), t("")});
        k->importarDeQiv(a);
        EXPECT_EQ(k->definidoPorCapas(), c.quedaPorCapas) << c.nombre;
        if (c.quedaPorCapas) {
            ASSERT_TRUE(k->sistemaConstructivo()) << c.nombre;
            EXPECT_EQ(k->sistemaConstructivo()->getText("nombre"), "Muro ladrillo");
            // The construction made from the host's composition belongs to the element's project,
            // where the list had no record of its own.
            EXPECT_EQ(k->sistemaConstructivo()->getRegistro("proyecto"), p);
        } else {
            // Without a matching composition the element falls back to values and takes its mass
            // from item 4, 180.
            EXPECT_DOUBLE_EQ(k->getFloat("masaM2Conocida"), 180.0) << c.nombre;
        }
    }
}

TEST_F(Cerramientos, LimiteHE1PorFilaYZonaYReformas) {
    struct Caso {
        const char* tipo;
        const char* contacto;
        const char* zona;
        double limite;
    };
    // The limit depends on type, contact and the zone without its number: E1 is looked up as E,
    // and alpha3 as alpha. The same type can differ by contact, as the roof does: 0.44 in contact
    // with air in B4, 0.65 on the ground in D3.
    for (const Caso& c :
         {Caso{"Fachada", "aire", "alpha3", 0.80}, Caso{"Suelo", "aire", "E1", 0.37},
          Caso{"Cubierta", "aire", "B4", 0.44}, Caso{"Cubierta", "terreno", "D3", 0.65},
          Caso{"Fachada", "edificio", "C1", 0.70},
          Caso{"Partición Interior", "horizontal inferior", "A3", 0.80}}) {
        p_->set("HE1", c.zona);
        auto e = conocido(c.tipo, c.contacto);
        EXPECT_DOUBLE_EQ(e->getCTE2020_HE1_ULimite(), c.limite) << c.tipo << " " << c.contacto;
    }
    // No row for the contact, or no column for the zone, gives an empty optional and not a limit
    // of 0.
    EXPECT_FALSE(uLimiteCTE2020("Fachada", "vertical", "D"));
    EXPECT_FALSE(uLimiteCTE2020("Fachada", "aire", "F"));

    p_->set("HE1", "alpha3");
    auto e = conocido();
    e->set("masaM2Conocida", 200.0);
    // The limit itself passes: with 0.80 allowed, a U of 0.80 complies and 0.81 does not.
    for (double u : {0.80, 0.81}) {
        e->set("uConocida", u);
        e->calculoCumple_CTE2020_HE1_Ulimite();
        EXPECT_EQ(e->getBool("CTE2020_cumpleHE1_ULimite"), u <= 0.80);
    }
    // For this kind of check an element not marked as modified has no limit to meet. Both fields
    // become none, which also clears the failed verdict left by 0.81.
    p_->set("CTE2020_tipoComprobacion", "reformaMenos25Envolvente");
    e->set("CTE2020_HE1_modificado", false);
    e->calculoCumple_CTE2020_HE1_Ulimite();
    EXPECT_TRUE(e->get("CTE2020_HE1_ULimite").esNone());
    EXPECT_TRUE(e->get("CTE2020_cumpleHE1_ULimite").esNone());
    // No limit row: the operation fails before changing anything.
    auto sinFila = conocido("Fachada", "vertical");
    // The free function returns an empty optional for a missing row, but the element's calculation
    // turns that into an error.
    EXPECT_THROW(sinFila->calculoCumple_CTE2020_HE1_Ulimite(), modelo::ErrorModelo);
}

TEST_F(Cerramientos, CondensacionesSinVeredictoInventado) {
    auto e = conocido();
    // Four values are valid: true, false, the text "faltanDatos" and none. Another text, such as
    // the one tried below, is an error.
    for (const Valor& v : {Valor(true), Valor(false), Valor("faltanDatos"), Valor()}) {
        e->set("CTE2020_cumpleHS1_condensacionesIntersticiales", v);
        EXPECT_TRUE(e->validador_CTE2020_cumpleHS1_condensacionesIntersticiales().empty());
    }
    e->set("CTE2020_cumpleHS1_condensacionesIntersticiales", "quizá");
    EXPECT_FALSE(e->validador_CTE2020_cumpleHS1_condensacionesIntersticiales().empty());
    // Against the air, known by values: no layers, so data are missing (and
    // there is no chart to draw); elsewhere the value stays.
    e->calculoCumple_CTE2020_HS1_condensacionesIntersticiales();
    // The calculation replaces the invalid text set just before, so the old value has no influence
    // on the result.
    EXPECT_EQ(e->getValor("CTE2020_cumpleHS1_condensacionesIntersticiales"), Valor("faltanDatos"));
    EXPECT_THROW(e->getCTE2020_HS1_condensacionesIntersticiales_graficaPresionesVapor("x.png"),
                 ErrorCondensacion);
    auto suelo = conocido("Suelo", "terreno");
    // A floor on the ground is not calculated, so the value set here must come back unchanged.
    suelo->set("CTE2020_cumpleHS1_condensacionesIntersticiales", "faltanDatos");
    EXPECT_EQ(suelo->getCTE2020_HS1_condensacionesIntersticiales(), Valor("faltanDatos"));
}

TEST_F(Cerramientos, ConversionesCopianYMuevenLosPuentes) {
    auto zona = modelo::crear<Zona>({{"proyecto", p_}, {"nombre", "Z"}, {"superficie", 10.0}});
    auto viejo = modelo::crear<EstimadoPrueba>({{"proyecto", p_},
                                                {"nombre", "Muro"},
                                                {"superficie", 12.0},
                                                {"zona", zona},
                                                {"uPrueba", 0.456},
                                                {"masaPrueba", 250.0}});
    viejo->set("orientacion", "NE");
    // Each bridge is created from the old element, which also ties it to that element's project;
    // the names let the order be checked after the move.
    for (const char* n : {"PT1", "PT2", "PT3"}) {
        auto pt = PuenteTermico::crear(viejo);
        pt->set("nombre", n);
    }
    // The target starts without a project, so the project the bridges keep can only come from the
    // old element.
    auto nuevo = modelo::crear<ConocidoPrueba>();
    viejo->convertirACerramientoConocidoDatosConcretos(*nuevo);
    // The U worked out by the estimated mode becomes a known value and is rounded to two decimals:
    // 0.456 becomes 0.46.
    EXPECT_DOUBLE_EQ(nuevo->getFloat("uConocida"), 0.46);
    EXPECT_DOUBLE_EQ(nuevo->getFloat("masaM2Conocida"), 250.0);
    EXPECT_EQ(nuevo->getText("nombre"), "Muro");
    EXPECT_EQ(nuevo->zona(), zona);
    EXPECT_EQ(nuevo->getText("orientacion"), "NE");
    // Each bridge once: on the new element, in order, in the old element's project.
    const auto puentes = nuevo->relacionados("puentesTermicos");
    ASSERT_EQ(puentes.size(), 3u);
    EXPECT_EQ(puentes[0]->getText("nombre"), "PT1");
    EXPECT_EQ(puentes[2]->getText("nombre"), "PT3");
    EXPECT_EQ(puentes[0]->getRegistro("proyecto"), p_);
    EXPECT_TRUE(viejo->relacionados("puentesTermicos").empty());
    // Three and not six: the bridges are moved, with no copies left in the project.
    EXPECT_EQ(p_->relacionados("puentesTermicos").size(), 3u);

    auto estimado = modelo::crear<EstimadoPrueba>();
    // The insulation is described by its thickness and resistance, without naming a type, so the
    // new element must be defined by resistance.
    DatosAislamiento aislamiento;
    aislamiento.tieneAislamiento = true;
    aislamiento.espesorAislamiento = 0.04;
    aislamiento.resistenciaAislamiento = 1.2;
    nuevo->convertirACerramientoEstimadoDatosConcretos(*estimado, aislamiento);
    EXPECT_FALSE(estimado->getBool("definidoPorTipoAislamiento"));
    EXPECT_TRUE(estimado->get("tipoAislamiento").esNone());
    EXPECT_DOUBLE_EQ(estimado->getFloat("resistenciaAislamiento"), 1.2);
    // Only the resistance goes into the array: the thickness of 0.04 is left out when the
    // insulation is not defined by type.
    EXPECT_EQ(estimado->arrayDatosAislamiento(), Valor::lista({true, Valor::lista({1.2})}));
}

TEST_F(Cerramientos, ValidadoresDelAislamientoEstimado) {
    auto e = modelo::crear<EstimadoPrueba>();
    // A new element has no insulation, so its empty type and resistance are no error; the checks
    // apply once tieneAislamiento is true.
    EXPECT_TRUE(e->validador_tipoAislamiento().empty());
    EXPECT_TRUE(e->validador_resistenciaAislamiento().empty());
    e->set("tieneAislamiento", true);
    e->set("tipoAislamiento", "EPS");
    // With a type such as EPS the thickness is required but the conductivity is not; that is asked
    // for only when the type is "Otro".
    EXPECT_FALSE(e->validador_espesorAislamiento().empty());
    EXPECT_TRUE(e->validador_conductividadAislamiento().empty());
    e->set("tipoAislamiento", "Otro");
    EXPECT_FALSE(e->validador_conductividadAislamiento().empty());
    EXPECT_TRUE(e->otroTipoAislamiento());
    e->set("tipoAislamiento", "Otro ");
    // The comparison is exact: a trailing blank is enough for the type not to count as "Otro".
    EXPECT_FALSE(e->otroTipoAislamiento());
    // Definition by resistance turns the requirement round: the type no longer matters and the
    // missing resistance becomes the error.
    e->set("definidoPorTipoAislamiento", false);
    EXPECT_TRUE(e->validador_tipoAislamiento().empty());
    EXPECT_FALSE(e->validador_resistenciaAislamiento().empty());
}

TEST_F(Cerramientos, ModoPorDefectoPreguntaALasTablasDelAnfitrion) {
    // A project made with Proyecto::crear already has its general data linked, so the record can
    // be used at once.
    auto datos = p_->relacionado<DatosGenerales>("datosGenerales");
    const auto& ediciones = qv4z::Calculos::listadosWeb::normativaVigente();
    // The second edition is read next, so the test must stop here if the host's table has fewer
    // than two.
    ASSERT_GE(ediciones.size(), 2u);
    datos->set("normativaVigente", ediciones[1].texto);
    p_->set("HE1", "D2");
    p_->set("NBE", "Y");
    auto e = modelo::crear<FachadaExteriorDefecto>({{"proyecto", p_}});
    e->set("tipo", "Fachada");
    e->set("enContactoCon", "aire");
    e->set("modoDefinicionU", "Por defecto");
    const Valor entrada = e->getDatosCerramientoParaCalculoPropiedadesTermicasQiv();
    // The edition chosen by its text, at index 1 of the host's table, reaches the calculation as
    // the number 1, followed by the two zones of the project.
    EXPECT_EQ(entrada, Valor::lista({1, t("D2"), t("Y")}));
    // The expected figures are asked of the host's own tables with the same input, so the test
    // follows them and the pair can be compared exactly.
    const auto esperado = qv4z::Envolvente::tablasValores::tablasValores(t("Fachada"), t("aire"),
                                                                         entrada, t("Por defecto"));
    EXPECT_EQ(e->calculoPropiedadesTermicas(),
              std::make_pair(esperado.UCerramiento, esperado.densidadCerramiento));
    // This mode keeps no concrete data of its own, so its block in the element array is empty.
    EXPECT_TRUE(e->getDatosConcretosParaExportarAAplicacionQiv().empty());
}

}  // namespace
