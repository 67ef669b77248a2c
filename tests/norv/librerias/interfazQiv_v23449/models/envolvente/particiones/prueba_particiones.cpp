// The party wall and the nine partitions: host arrays read through the kind
// table and written back (then read and written again), their U and mass,
// the estimated blocks, the checks and the conversion to known values.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>

#include <pugixml.hpp>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Calculos/listadosWeb/listadosWeb.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "tests/comun/muestrasQiv.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/igualdadHost.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace ae = qv4z::Envolvente::apendiceE;

// Host arrays hold both text and byte strings, and the export tests compare them as distinct Valor
// kinds, so each expected slot must be built with the matching helper: t() for text, b() for
// bytes.
Valor t(const char* s) {
    return Valor(s);
}
Valor b(const char* s) {
    return Valor::bytesDesdeUtf8(s);
}

// The host's forms of the partitions.
Valor vertical(const char* nombre, const char* modo, Valor bloque) {
    // Fifteen slots, addressed by number in the tests: 0 name, 2 area, 3 U, 4 mass, 8 mode, 9 the
    // block that depends on the mode, 10 length. The sample area fits its sides: 10.0 × 3.0 =
    // 30.00. The last slot tells the kind, and here it is bytes.
    return Valor::lista({t(nombre), t("Partición Interior"), t("30.00"), 1.2, 60.0, t(""), b(""),
                         t("Sin patrón"), t(modo), std::move(bloque), t("10.0"), t("3.0"), b(""),
                         t("Edificio Objeto"), b("vertical")});
}

Valor horizontal(const char* nombre, bool superior, const char* modo, const char* tipoEspacio,
                 Valor bloque, double masa = 333.0) {
    // Same fifteen slots as the vertical form, but the sides in slots 10 and 11 are empty bytes
    // and slot 5 carries the space type. A lower partition repeats the mode in slots 6 and 8; an
    // upper one leaves slot 6 as empty bytes. Only the last slot names upper or lower.
    return Valor::lista({t(nombre), t("Partición Interior"), t("40.0"), 1.2, masa, t(tipoEspacio),
                         superior ? b("") : t(modo), t("Sin patrón"), t(modo), std::move(bloque),
                         b(""), b(""), b(""), t("Edificio Objeto"),
                         b(superior ? "horizontal superior" : "horizontal inferior")});
}

// One host array with the class it must become. The name turns into the suffix of the generated
// test, so it must be unique and hold only letters, digits or underscores, as gtest demands.
struct CasoHost {
    const char* nombre;
    const char* clase;
    Valor array;
    bool conocida;  // U and mass come back as the host gave them
};

// The party wall must stay the last row, because its own test fetches it with back(). The lower
// estimated class appears twice since its block changes with the space: over a chamber the first
// slot is the perimeter (26.0) and the area and volume are blank, while over a garage the
// perimeter is blank and 50.0 and 150.0 are filled in.
std::vector<CasoHost> casosHost() {
    return {
        {"VerticalConocida", "ParticionInteriorVerticalConocida",
         vertical("Caja escalera", "Conocidas", Valor::lista({t("1.20")})), true},
        {"VerticalDefecto", "ParticionInteriorVerticalDefecto",
         vertical("Trastero", "Por defecto", Valor::lista()), false},
        {"VerticalEstimada", "ParticionInteriorVerticalEstimada",
         vertical("Cuarto de contadores", "Estimadas",
                  Valor::lista({t("Ligeramente Ventilado"), t("60.0"), true, t("La partición"),
                                t("Por defecto")})),
         false},
        {"SuperiorConocida", "ParticionHorizontalSuperiorConocida",
         horizontal("Techo a desván", true, "Conocidas", "Otro", Valor::lista({t("1.20")}), 220.0),
         true},
        {"SuperiorDefecto", "ParticionHorizontalSuperiorDefecto",
         horizontal("Techo bajo cubierta", true, "Por defecto", "Espacio bajo cubierta inclinada",
                    Valor::lista()),
         false},
        {"SuperiorEstimada", "ParticionHorizontalSuperiorEstimada",
         horizontal("Techo a cámara", true, "Estimadas", "Otro",
                    Valor::lista({t("Ventilado"), t("80.0"), false, t("El cerramiento"),
                                  t("Conocida"), true, t("1.5"), t("")})),
         false},
        {"InferiorConocida", "ParticionHorizontalInferiorConocida",
         horizontal("Suelo sobre garaje", false, "Conocidas", "Garaje/espacio enterrado",
                    Valor::lista({t("1.20")}), 50.0),
         true},
        {"InferiorDefecto", "ParticionHorizontalInferiorDefecto",
         horizontal("Suelo sobre local", false, "Por defecto", "Local en superficie",
                    Valor::lista()),
         false},
        {"InferiorEstimadaCamara", "ParticionHorizontalInferiorEstimada",
         horizontal("Suelo sobre cámara", false, "Estimadas", "Cámara Sanitaria",
                    Valor::lista({t("26.0"), t("Ventilado"), t(""), t(""), t("Por defecto")})),
         false},
        {"InferiorEstimadaGaraje", "ParticionHorizontalInferiorEstimada",
         horizontal("Suelo sobre sótano", false, "Estimadas", "Garaje/espacio enterrado",
                    Valor::lista({t(""), t("Ligeramente Ventilado"), t("50.0"), t("150.0"),
                                  t("Conocida"), true, t("1.5"), t("")})),
         false},
        {"Medianera", "Medianera",
         Valor::lista({t("Medianería"), b("Fachada"), t("333"), 0, t("200"), b(""), b(""),
                       t("Sin patrón"), b(""), b(""), t("1"), t("Edificio Objeto"), b("edificio")}),
         false},
    };
}

// gtest finds this overload by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const CasoHost& caso, std::ostream* os) {
    *os << caso.nombre;
}

// Base of the plain tests and of both parameterised suites. Each test gets a new project, so
// notices and records left by one test do not reach the next.
class Particiones : public ::testing::Test {
  protected:
    // Runs once per suite, and the derived fixtures are suites of their own, so both initialisers
    // are called several times in one process and have to accept it. The application goes first,
    // then the models.
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    // D2 and Y are also typed by hand in the keys of the direct tablasValores lookups below.
    // Change them here and those lookups must change too, or the expected U comes from another
    // row.
    void SetUp() override {
        p_ = Proyecto::crear();
        periodo("Anterior");
        p_->set("HE1", "D2");
        p_->set("NBE", "Y");
    }
    // Needs p_ to exist already. Tests also call it halfway through to change the period on a live
    // record and see the mass follow: 120 becomes 400 for an upper estimated partition.
    void periodo(const char* normativa) {
        p_->relacionado<DatosGenerales>("datosGenerales")->set("normativaVigente", normativa);
    }
    // Follows the route of a real import: the kind table picks the row from the array, the row
    // creates the object, and the object reads the array. The project is set before reading
    // because the notices of the import are looked up by project. A bad array throws out of here
    // to the caller.
    std::shared_ptr<Cerramiento> importar(const Valor& array) {
        const auto* fila = tablaTiposCerramiento().buscar(array);
        EXPECT_TRUE(fila && fila->importable) << array.repr(200);
        // An ASSERT cannot be used in a function that returns a value, so a missing row yields
        // null and callers assert on the result before using it.
        if (!fila) return nullptr;
        auto c = fila->crear();
        c->set("proyecto", p_);
        c->importarDeQiv(array);
        return c;
    }
    // Builds a record straight in the project, without any host array, with only the name given.
    // The tests lean on the defaults of the other fields, such as the slight ventilation of a
    // lower estimated partition.
    template <class T>
    std::shared_ptr<T> nueva(const char* nombre = "Partición") {
        return modelo::crear<T>({{"proyecto", p_}, {"nombre", nombre}});
    }
    std::shared_ptr<Proyecto> p_;
};

class ParticionesHost : public Particiones, public ::testing::WithParamInterface<CasoHost> {};

// Two trips through the model. The first compares the export with the host array slot by slot; the
// second imports that export and compares the whole arrays, so U and mass, which the first may
// skip, must at least be stable once the model has written them.
TEST_P(ParticionesHost, VuelveValorAValorYUnaSegundaVezIgual) {
    const CasoHost& caso = GetParam();
    auto r = importar(caso.array);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nombreClase(), caso.clase);
    EXPECT_TRUE(r->esCorrecto()) << r->repr();
    const Valor primera = r->exportarAAplicacionQiv();
    // Fatal on purpose: the loop below indexes both arrays with the same counter.
    ASSERT_EQ(primera.size(), caso.array.size());
    for (int i = 0; i < static_cast<int>(primera.size()); ++i) {
        // Slots 3 and 4 are U and mass. Outside the known kinds the model works them out itself,
        // so the sample's 1.2 and 333.0 are mere fillers and would not match.
        if (!caso.conocida && (i == 3 || i == 4)) continue;
        EXPECT_TRUE(pruebas::igualesHost(primera[i], caso.array[i]))
            << i << ": " << primera[i].repr(80) << " / " << caso.array[i].repr(80);
    }
    // Checked for the skipped kinds as well: whatever U was worked out, it must go out as a number
    // and not as text.
    EXPECT_TRUE(primera[3].esNumero());
    auto otra = importar(primera);
    ASSERT_TRUE(otra);
    const Valor segunda = otra->exportarAAplicacionQiv();
    EXPECT_TRUE(pruebas::igualesHost(segunda, primera)) << segunda.repr(400) << "\n"
                                                        << primera.repr(400);
}

// gtest builds these cases while registering the tests, before SetUpTestSuite has run, so
// casosHost may only use what works without the application being started.
INSTANTIATE_TEST_SUITE_P(Tipos, ParticionesHost, ::testing::ValuesIn(casosHost()),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Follows one party wall through reading, writing and edits, then reads altered copies of its
// array. The array has thirteen slots, so its numbers differ from those of the partitions: the
// length is slot 8 here, not 10.
TEST_F(Particiones, MedianeraSinCalorYConSuClaseDeMasa) {
    auto m = importar(casosHost().back().array);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getFloat("superficie"), 333.0);
    // An empty slot is read as no value, which differs from a length of zero; getFloatOpt is what
    // tells them apart.
    EXPECT_FALSE(m->getFloatOpt("longitud"));
    const Valor a = m->exportarAAplicacionQiv();
    // Writing normalises the numbers: the area read as 333 goes out with two decimals, and the 1
    // in slot 10 goes out as 1.0. The mass class leaves as bytes though it was read from text.
    EXPECT_EQ(a[2], t("333.00"));
    EXPECT_EQ(a[3], Valor(0));
    EXPECT_EQ(a[4], Valor::bytes("200"));
    EXPECT_EQ(a[10], t("1.0"));
    // Pins the edge between the two mass classes: exactly 200.0 is still written as 200, while
    // 199.99 already falls to 50, with no rounding up. U stays 0 in both.
    for (auto [masa, clase] : {std::pair{200.0, "200"}, {199.99, "50"}}) {
        m->set("masaDelMuro", masa);
        EXPECT_EQ(m->exportarAAplicacionQiv()[4], Valor::bytes(clase)) << masa;
        EXPECT_EQ(m->U(), 0.0);
    }
    // With the stored mass unset, the wall counts as the light class, 50.
    m->set("masaDelMuro", Valor());
    EXPECT_EQ(m->masaM2(), 50.0);
    m->set("longitud", 3.0);
    EXPECT_EQ(m->exportarAAplicacionQiv()[8], t("3.0"));
    // An empty array re-reads the one held.
    m->importarDeQiv(Valor::lista());
    // The mass unset above is back at 200, taken again from the imported array, so the object has
    // to keep that array after reading it.
    EXPECT_EQ(m->getFloat("masaDelMuro"), 200.0);
    // Its area left blank is none, sides or not, as the host rates it (no mass): it took 13 × 3
    // from the sides, and a visit wrote «39.00» where the host held the blank.
    for (const char* blanco : {"", " "}) {
        Valor sinArea = casosHost().back().array.copiaProfunda();
        sinArea[2] = t(blanco);
        sinArea[8] = t("13.0");
        sinArea[9] = t("3.0");
        auto s = importar(sinArea);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getFloat("superficie"), 0.0) << "«" << blanco << "»";
        // The sides are still read and written back as 13.0; they just do not produce an area.
        EXPECT_EQ(s->getFloatOpt("longitud"), 13.0);
        const Valor escrita = s->exportarAAplicacionQiv();
        // The area reads as 0.0, yet the slot must go back exactly as it came, an empty text as
        // empty and a single space as a space, rather than as a formatted zero.
        EXPECT_EQ(escrita[2], t(blanco));
        EXPECT_EQ(escrita[8], t("13.0"));
    }
    Valor mala = casosHost().back().array.copiaProfunda();
    // A mass that is not a number must stop the import, and the message must carry the wall's name
    // so that the user can find it. A try block is used because EXPECT_THROW would not let the
    // text be checked.
    mala[4] = t("pesada");
    try {
        importar(mala);
        ADD_FAILURE() << "se esperaba un error";
    } catch (const qv4z::ErrorValor& e) {
        EXPECT_NE(std::string(e.what()).find("Medianería"), std::string::npos) << e.what();
    }
}

// One row of the mass table for known partitions: contact, space type and period in, expected mass
// out.
struct CasoMasa {
    const char* nombre;
    const char* contacto;  // "vertical", "superior", "inferior"
    const char* tipoEspacio;
    const char* normativa;
    double masa;  // 0: the stored mass stays
};

void PrintTo(const CasoMasa& c, std::ostream* os) {
    *os << c.nombre;
}

class MasasConocidas : public Particiones, public ::testing::WithParamInterface<CasoMasa> {};

// Working out the thermal properties of a known partition leaves its U alone but replaces the
// stored mass by the one for its space and period, and also in the field itself. An upper one
// under a pitched roof, stored with 250, ends with 120 under Anterior.
TEST_P(MasasConocidas, LaTablaFijaLaMasaEnCadaLectura) {
    const CasoMasa& caso = GetParam();
    periodo(caso.normativa);
    std::shared_ptr<Cerramiento> c;
    const std::string contacto = caso.contacto;
    // Any contact other than the first two builds a lower partition, so a misspelt row would
    // quietly test that kind.
    if (contacto == "vertical")
        c = nueva<ParticionInteriorVerticalConocida>();
    else if (contacto == "superior")
        c = nueva<ParticionHorizontalSuperiorConocida>();
    else
        c = nueva<ParticionHorizontalInferiorConocida>();
    c->set("tipoEspacioNoHabitable", caso.tipoEspacio);
    c->set("uConocida", 1.2);
    // 250 is the mass of no row in the table, so a row expecting a table mass cannot pass just
    // because the stored one was left untouched.
    c->set("masaM2Conocida", 250.0);
    const auto [u, masa] = c->calculoPropiedadesTermicas();
    EXPECT_EQ(u, 1.2);
    EXPECT_EQ(masa, caso.masa == 0.0 ? 250.0 : caso.masa);
    // Read after the calculation, since it is the calculation that updates the field.
    EXPECT_EQ(c->getFloat("masaM2Conocida"), masa);
}

// The two FueraDeLista rows give a space type that has no mass for that contact, and then the
// stored 250 must survive. The list depends on the contact: Otro has a mass for an upper partition
// (220 or 500) but none for a lower one.
INSTANTIATE_TEST_SUITE_P(
    Tabla, MasasConocidas,
    ::testing::Values(
        CasoMasa{"Vertical", "vertical", "", "Anterior", 60.0},
        CasoMasa{"BajoCubiertaAnterior", "superior", "Espacio bajo cubierta inclinada", "Anterior",
                 120.0},
        CasoMasa{"BajoCubiertaReciente", "superior", "Espacio bajo cubierta inclinada", "CTE 2006",
                 400.0},
        CasoMasa{"OtroAnterior", "superior", "Otro", "Anterior", 220.0},
        CasoMasa{"OtroReciente", "superior", "Otro", "CTE 2006", 500.0},
        CasoMasa{"SuperiorFueraDeLista", "superior", "Sótano", "Anterior", 0.0},
        CasoMasa{"GarajeAnterior", "inferior", "Garaje/espacio enterrado", "Anterior", 50.0},
        CasoMasa{"LocalReciente", "inferior", "Local en superficie", "CTE 2006", 333.0},
        CasoMasa{"CamaraAnterior", "inferior", "Cámara Sanitaria", "Anterior", 333.0},
        CasoMasa{"InferiorFueraDeLista", "inferior", "Otro", "Anterior", 0.0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// An estimated partition takes its U as the coefficient b times the U of the partition itself, Up.
// The tests call the same appendix functions for b, so they check which arguments and which case
// the model picks, not the figures of the appendix.
TEST_F(Particiones, EstimadasSonBPorUpConLaMasaDeSuEspacio) {
    auto v = nueva<ParticionInteriorVerticalEstimada>();
    v->set("superficie", 20.0);
    v->set("superficieCerramiento", 50.0);
    v->set("gradoVentilacion", "Ventilado");
    v->set("modoDefinicionUparticion", "Conocida");
    v->set("UparticionConocidaDefinidaPorTransmitanciaTermica", true);
    v->set("UParticionConocida", 1.5);
    // Arguments: partition area 20, enclosure area 50, insulation case, and ventilation, where 1
    // stands for Ventilado and 0, used further down, for Ligeramente Ventilado. This local b hides
    // the b() helper for the rest of the test.
    const double b = ae::particionesInterioresCaso1(20.0, 50.0, "Ninguno", 1);
    EXPECT_EQ(v->calculoPropiedadesTermicas(), std::make_pair(b * 1.5, 60.0));
    // Without insulation the side flags count for nothing; with it, one is needed.
    v->set("tieneAislamientoLaParticion", true);
    // Both sides are now flagged but the general insulation flag is still unset, so the case
    // remains Ninguno until that flag is set.
    v->set("tieneAislamientoElCerramiento", true);
    EXPECT_EQ(v->getCasoAislamiento(), "Ninguno");
    v->set("tieneAislamiento", true);
    EXPECT_EQ(v->getCasoAislamiento(), "Ambos");
    v->set("tieneAislamientoLaParticion", false);
    v->set("tieneAislamientoElCerramiento", false);
    // Insulated with no side has no case to calculate. Asking for U throws, while the checks
    // report the same state under the field tieneAislamiento without throwing.
    EXPECT_THROW(v->U(), modelo::ErrorModelo);
    EXPECT_FALSE(v->esCorrecto());
    EXPECT_TRUE(v->getDiccErrores().count("tieneAislamiento"));

    // The upper kind is always the space under a pitched roof.
    auto s = nueva<ParticionHorizontalSuperiorEstimada>();
    s->set("superficie", 20.0);
    s->set("superficieCerramiento", 50.0);
    s->set("gradoVentilacion", "Ligeramente Ventilado");
    // Otro is chosen to show that the space type has no say here: Up is expected from the
    // pitched-roof row, and the mass is 120 and then 400, where a known upper partition with Otro
    // would have 220 and 500.
    s->set("tipoEspacioNoHabitable", "Otro");
    s->set("modoDefinicionUparticion", "Por defecto");
    // In the default mode Up comes from this table row. Its key repeats the D2 and Y that the
    // fixture sets.
    const auto r = qv4z::Envolvente::tablasValores::tablasValores(
        t("Particion"), t("HorizontalSuperiorBajoCubierta"),
        Valor::lista({0, t("D2"), t("Y"), false}), t("Estimado"));
    EXPECT_DOUBLE_EQ(s->U(),
                     ae::particionesInterioresCaso1(20.0, 50.0, "Ninguno", 0) * r.UCerramiento);
    s->set("modoDefinicionUparticion", "Conocida");
    s->set("UparticionConocidaDefinidaPorTransmitanciaTermica", true);
    s->set("UParticionConocida", 1.0);
    EXPECT_EQ(s->masaM2(), 120.0);
    periodo("CTE 2006");
    EXPECT_EQ(s->masaM2(), 400.0);
    EXPECT_TRUE(s->esCorrecto()) << s->getDiccErrores().size();
}

// One record is switched from chamber to garage to a space with no estimate, keeping its other
// fields, to show that the space type alone selects the formula, the mass and the layout of the
// block.
TEST_F(Particiones, InferiorEstimadaSobreCamaraYSobreGaraje) {
    auto c = nueva<ParticionHorizontalInferiorEstimada>();
    c->set("tipoEspacioNoHabitable", "Cámara Sanitaria");
    c->set("superficie", 60.0);
    c->set("perimetro", 0.0);
    c->set("modoDefinicionUparticion", "Conocida");
    c->set("UparticionConocidaDefinidaPorTransmitanciaTermica", true);
    c->set("UParticionConocida", 0.0);
    // Perimeter 0: B' 100; Up 0: R 1 000 000.
    EXPECT_EQ(c->calculoPropiedadesTermicas(),
              std::make_pair(ae::camaraSanitaria(100.0, 1000000.0), 333.0));
    // B' is the area over half the perimeter: 60 / (32 / 2) = 3.75. The resistance is the inverse
    // of Up: 1 / 2.0 = 0.5.
    c->set("perimetro", 32.0);
    c->set("UParticionConocida", 2.0);
    EXPECT_EQ(c->U(), ae::camaraSanitaria(3.75, 0.5));
    c->set("modoDefinicionUparticion", "Por defecto");
    // The default Up over a chamber depends on B', so 3.75 is part of the table key; its inverse
    // then goes into the chamber formula as the resistance.
    const auto r = qv4z::Envolvente::tablasValores::tablasValores(
        t("Particion"), t("CamaraSanitaria"), Valor::lista({0, t("D2"), t("Y"), 3.75}),
        t("Estimado"));
    EXPECT_EQ(c->calculoPropiedadesTermicas(),
              std::make_pair(ae::camaraSanitaria(3.75, 1.0 / r.UCerramiento), 333.0));
    EXPECT_TRUE(c->getListaErrores().empty());  // the enclosure area is not asked

    c->set("tipoEspacioNoHabitable", "Garaje/espacio enterrado");
    c->set("superficieCerramiento", 100.0);
    c->set("volumenEspacioNoHabitable", 150.0);
    c->set("modoDefinicionUparticion", "Conocida");
    // Area 60, Up 2.0, enclosure 100, ventilation 0 and volume 150. The Up of 2.0 was set before
    // the default mode was tried and is still held, so going back to Conocida brings it into use
    // again. The ventilation was not set and is the default one.
    const double bGaraje = ae::particionesInterioresCaso2(60.0, 2.0, 100.0, 0, 150.0);
    EXPECT_EQ(c->calculoPropiedadesTermicas(), std::make_pair(bGaraje * 2.0, 50.0));
    // The record still holds the perimeter of 32, but over a garage the first slot of the block
    // goes out blank.
    const Valor bloque = c->getDatosConcretosParaExportarAAplicacionQiv();
    EXPECT_TRUE(pruebas::igualesHost(
        bloque, Valor::lista({t(""), t("Ligeramente Ventilado"), t("100.0"), t("150.0"),
                              t("Conocida"), true, t("2.0"), t("")})))
        << bloque.repr(200);
    // A local at street level has no estimate, so U throws rather than falling back to one of the
    // other two formulas.
    c->set("tipoEspacioNoHabitable", "Local en superficie");
    EXPECT_THROW(c->U(), modelo::ErrorModelo);
}

// The enclosure area is required and may equal the partition's, but not be below it: with a
// partition of 20.0, 20.0 passes, while 19.99 and no value at all are reported.
TEST_F(Particiones, LaSuperficieDelCerramientoNoBajaDeLaDeLaParticion) {
    auto v = nueva<ParticionInteriorVerticalEstimada>();
    v->set("superficie", 20.0);
    v->set("gradoVentilacion", "Ventilado");
    v->set("modoDefinicionUparticion", "Por defecto");
    EXPECT_TRUE(v->getDiccErrores().count("superficieCerramiento"));
    v->set("superficieCerramiento", 20.0);
    EXPECT_FALSE(v->getDiccErrores().count("superficieCerramiento"));
    v->set("superficieCerramiento", 19.99);
    EXPECT_TRUE(v->getDiccErrores().count("superficieCerramiento"));
}

// Reads three blocks into the same record, so values left from before a read show which fields
// each block overwrites and which it leaves alone.
TEST_F(Particiones, BloqueEstimadoLeidoPorSusReglas) {
    auto v = nueva<ParticionInteriorVerticalEstimada>();
    v->set("UParticionConocida", 0.9);
    Valor a =
        vertical("Cuarto", "Estimadas",
                 Valor::lista({t("Ventilado"), t("60.0"), false, t("Ambos"), t("Por defecto")}));
    // Set beforehand so that the check below proves that reading clears the flag, and not that it
    // was unset from the start.
    v->set("tieneAislamientoLaParticion", true);
    v->importarDeQiv(a);
    // No insulation clears both sides; "Por defecto" keeps the known Up.
    EXPECT_FALSE(v->getBool("tieneAislamientoLaParticion"));
    EXPECT_EQ(v->getFloat("UParticionConocida"), 0.9);
    EXPECT_EQ(v->getDatosConcretosParaExportarAAplicacionQiv().size(), 5u);
    // The block came in with Ambos but without insulation. Reading drops both sides, and with
    // neither side set the export writes El cerramiento, so this slot does not return as it came.
    EXPECT_EQ(v->getDatosConcretosParaExportarAAplicacionQiv()[3], t("El cerramiento"));
    // A text "True" is not the value true: the construction sub-mode, whose
    // name no construction has (left unset and noted).
    a[9] = Valor::lista({t("Ventilado"), t("60.0"), true, t("La partición"), t("Conocida"),
                         t("True"), t("2.0"), t("Muro inexistente")});
    v->importarDeQiv(a);
    EXPECT_EQ(v->getCasoAislamiento(), "AisladoParticion");
    EXPECT_FALSE(v->getBool("UparticionConocidaDefinidaPorTransmitanciaTermica"));
    EXPECT_FALSE(v->getRegistro("sistemaConstructivoParticion"));
    bool anotado = false;
    // A name that cannot be resolved does not stop the import; the name is kept in a notice on the
    // project, and the test only needs one notice to mention it.
    for (const auto& aviso : avisosImportacion(*p_))
        anotado = anotado || aviso.find("Muro inexistente") != std::string::npos;
    EXPECT_TRUE(anotado);
    // Up is now defined by a construction and none is held, so there is nothing to work out U
    // from, and the export throws instead of writing an incomplete array.
    EXPECT_THROW(v->exportarAAplicacionQiv(), modelo::ErrorModelo);
    // A block too short names the partition.
    a[9] = Valor::lista({t("Ventilado"), t("60.0")});
    try {
        v->importarDeQiv(a);
        ADD_FAILURE() << "se esperaba un error";
    } catch (const qv4z::ErrorValor& e) {
        EXPECT_NE(std::string(e.what()).find("Cuarto"), std::string::npos) << e.what();
    }
}

// The area already includes the multiplier: 10 × 3 × 2 = 60. After a trip through the host array
// the 60 must come back, not the 30 that the plain sides would give. Slot 12 stays as empty bytes
// even with a multiplier of 2.
TEST_F(Particiones, VerticalConMultiplicadorDevuelveSuArea) {
    auto v = nueva<ParticionInteriorVerticalConocida>();
    v->set("uConocida", 1.0);
    v->set("longitud", 10.0);
    v->set("altura", 3.0);
    v->set("multiplicador", 2.0);
    v->set("superficie", 60.0);
    const Valor a = v->exportarAAplicacionQiv();
    EXPECT_EQ(a[1], t("Partición Interior"));
    EXPECT_EQ(a[9], Valor::lista({t("1.0")}));
    EXPECT_EQ(a[12], Valor::bytes(""));
    auto leida = importar(a);
    EXPECT_EQ(leida->getFloat("superficie"), 60.0);
    v->set("multiplicador", 1.0);
    EXPECT_EQ(v->exportarAAplicacionQiv()[10], t("10.0"));
}

// Converting creates a known partition that takes the old one's place: the openings and thermal
// bridges must point to the new record, and the project must end with a single enclosure, not two.
TEST_F(Particiones, ConversionAConocidaCongelaValoresYMueveHuecosYPuentes) {
    periodo("CTE 2006");
    auto viejo = nueva<ParticionHorizontalInferiorEstimada>("Suelo sótano");
    viejo->set("tipoEspacioNoHabitable", "Cámara Sanitaria");
    viejo->set("superficie", 60.0);
    viejo->set("perimetro", 32.0);
    viejo->set("modoDefinicionUparticion", "Conocida");
    viejo->set("UparticionConocidaDefinidaPorTransmitanciaTermica", true);
    viejo->set("UParticionConocida", 2.0);
    auto hueco = modelo::crear<Hueco>({{"proyecto", p_}, {"nombre", "Trampilla"}});
    hueco->set("cerramiento", viejo);
    PuenteTermico::crear(viejo);
    // Taken before converting, because afterwards the old record is no longer among the project's
    // enclosures.
    const double u = viejo->U();
    auto nuevo = viejo->convertirACerramientoConocido();
    ASSERT_TRUE(nuevo);
    EXPECT_EQ(nuevo->nombreClase(), "ParticionHorizontalInferiorConocida");
    // The frozen U is rounded to two decimals, so the known partition may differ slightly from the
    // estimate it replaces.
    EXPECT_EQ(nuevo->getFloat("uConocida"), qv4z::redondear(u, 2));
    EXPECT_EQ(nuevo->getText("tipoEspacioNoHabitable"), "Cámara Sanitaria");
    EXPECT_EQ(nuevo->getText("nombre"), "Suelo sótano");
    EXPECT_EQ(hueco->getRegistro("cerramiento"), nuevo);
    EXPECT_EQ(nuevo->relacionados("puentesTermicos").size(), 1u);
    const auto cerramientos = p_->relacionados("cerramientos");
    EXPECT_EQ(cerramientos.size(), 1u);
    EXPECT_EQ(cerramientos[0], nuevo);
    // The known upper and vertical kinds have no conversion.
    EXPECT_FALSE(nueva<ParticionHorizontalSuperiorConocida>()->convertirACerramientoConocido());
}

// Text of each child of the only record under `padre`, "-" for an empty one.
std::string textos(pugi::xml_node padre) {
    std::string res;
    // Only the first Construction is read. If there is none, pugixml gives a null node whose
    // children are an empty range, and the result is an empty text. The children keep their
    // document order, so comparing the text also checks the order.
    for (pugi::xml_node h : padre.child("Construction").children())
        res += std::string(h.name()) + "=" + (h.text().empty() ? "-" : h.text().get()) + ";";
    return res;
}

TEST_F(Particiones, RegistrosDeConstruccionConTodosSusHijos) {
    auto v = nueva<ParticionInteriorVerticalEstimada>();
    v->set("superficieCerramiento", 40.0);
    v->set("gradoVentilacion", "Ventilado");
    v->set("modoDefinicionUparticion", "Conocida");
    pugi::xml_document doc;
    v->exportarAXML(doc.append_child("QIV"));
    // The children are written even when they have no value: an unset side, Up or construction
    // gives an empty element, and unset flags are written as False.
    EXPECT_EQ(textos(doc.child("QIV")),
              "NonHabitableExteriorEnvelopeArea=40.0;NonHabitableSpaceVentilationGrade=Ventilado;"
              "InsulationIsPresent=False;ThermalInsulatedSurface=-;"
              "HowDefineInsulationResistance=Conocida;"
              "PartitionThermalTrasmitanceDefinition=False;"
              "PartitionU-value=-;PartitionConstruction=-;");
    // The id joins the class name and the record number, so two partitions of the same class stay
    // apart.
    EXPECT_EQ(std::string(doc.child("QIV").child("Construction").attribute("id").value()),
              "ParticionInteriorVerticalEstimada_" + std::to_string(v->id()));

    // Insulated with neither side: the enclosure. How Up is defined goes
    // whether or not it is given by value: the U depends on it.
    auto s = nueva<ParticionHorizontalSuperiorEstimada>();
    s->set("superficieCerramiento", 40.0);
    s->set("gradoVentilacion", "Ventilado");
    s->set("tieneAislamiento", true);
    s->set("modoDefinicionUparticion", "Conocida");
    pugi::xml_document sup;
    s->exportarAXML(sup.append_child("QIV"));
    EXPECT_EQ(textos(sup.child("QIV")),
              "NonHabitableSpaceType=Otro;NonHabitableExteriorEnvelopeArea=40.0;"
              "NonHabitableSpaceVentilationGrade=Ventilado;InsulationIsPresent=True;"
              "ThermalInsulatedSurface=El cerramiento;HowDefineInsulationResistance=Conocida;"
              "PartitionThermalTrasmitanceDefinition=False;PartitionU-value=-;"
              "PartitionConstruction=-;");

    auto i = nueva<ParticionHorizontalInferiorEstimada>();
    i->set("perimetro", 0.0);
    i->set("superficieCerramiento", 0.0);
    i->set("volumenEspacioNoHabitable", 85.0);
    i->set("modoDefinicionUparticion", "Por defecto");
    pugi::xml_document inf;
    i->exportarAXML(inf.append_child("QIV"));
    // A zero is not treated alike in all children: the perimeter goes out as 0.0, while an
    // enclosure area of 0.0 leaves its element empty. In the default mode no child for Up is
    // written.
    EXPECT_EQ(textos(inf.child("QIV")),
              "NonHabitableSpaceType=Garaje/espacio enterrado;Perimeter=0.0;"
              "NonHabitableExteriorEnvelopeArea=-;"
              "NonHabitableSpaceVentilationGrade=Ligeramente Ventilado;"
              "NonHabitableSpaceVolume=85.0;PartitionThermalTrasmitanceDefinition=Por defecto;");
    EXPECT_STREQ(inf.child("QIV")
                     .child("Construction")
                     .child("NonHabitableSpaceType")
                     .attribute("unit")
                     .value(),
                 "SquareMeters");

    pugi::xml_document nada;
    // The vertical known and default kinds add nothing to the document, so the node is still empty
    // when the upper known one writes its record. That record's calculationType is a longer name
    // than its class name, so neither can be derived from the other.
    nueva<ParticionInteriorVerticalConocida>()->exportarAXML(nada.append_child("QIV"));
    nueva<ParticionInteriorVerticalDefecto>()->exportarAXML(nada.child("QIV"));
    EXPECT_FALSE(nada.child("QIV").first_child());
    nueva<ParticionHorizontalSuperiorConocida>()->exportarAXML(nada.child("QIV"));
    EXPECT_STREQ(nada.child("QIV").child("Construction").attribute("calculationType").value(),
                 "ParticionInteriorHorizontalConNHSuperiorConocida");
}

// Imports the sample project whole and expects its floors, party walls and partitions to pass the
// checks with no notice about them.
TEST_F(Particiones, ElEjemploImportaSusSuelosMedianeraYParticionesValidos) {
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, pruebas::muestraQiv());
    int n = 0;
    for (const auto& c : p->relacionados("cerramientos")) {
        const std::string tipo = c->getText("tipo");
        // A party wall shares the type Fachada with the façades and is told apart by its contact,
        // edificio; the other façades and the roofs are left out of this test.
        if (tipo == "Fachada" && c->getText("enContactoCon") != "edificio") continue;
        if (tipo == "Cubierta") continue;
        ++n;
        std::string errores;
        for (const auto& [campo, lista] : c->getDiccErrores())
            for (const auto& e : lista) errores += campo + ": " + e + "; ";
        EXPECT_TRUE(errores.empty()) << c->getText("nombre") << ": " << errores;
    }
    // Ties the test to the contents of the sample, and keeps it from passing when the filter above
    // lets nothing through.
    EXPECT_EQ(n, 18);
    for (const auto& aviso : avisosImportacion(*p))
        EXPECT_TRUE(aviso.find("Suelo") == std::string::npos &&
                    aviso.find("Partición") == std::string::npos &&
                    aviso.find("edificio") == std::string::npos)
            << aviso;
}

}  // namespace
