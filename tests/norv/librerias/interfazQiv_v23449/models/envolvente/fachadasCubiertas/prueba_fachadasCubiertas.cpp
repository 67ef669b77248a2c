// Facades and roofs in the host element array: the kind blocks written and
// read back, the roof forms, the known roof's fall-back and bad blocks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/argumentosCerramiento.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace pe = qv4z::posiciones::elemento;

// Writes facades and roofs to the host's element array, reads the array into new records and
// compares fields and positions. Each test works on its own project: nuevo creates an element in
// it, exportarAAplicacionQiv gives the array, and leido passes that array, sometimes altered
// first, to a new record of the class under test. The positions come from the pe names, and the
// kind's own data sit in a nested list at pe::bloque. Other tests cover what a class fixes when it
// is created with keywords, and which choices each wall type has to fill in.
class FachadasCubiertas : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    template <class T>
    std::shared_ptr<T> nuevo() {
        auto c = modelo::crear<T>({{"proyecto", p_}});
        c->set("nombre", "C");
        c->set("superficie", 10.0);
        c->set("multiplicador", 1.0);
        return c;
    }
    // A fresh record of the same class reads the array's kind items.
    template <class T>
    std::shared_ptr<T> leido(const Valor& a) {
        // The record starts with its common fields only, so the kind fields found later come from
        // the array or from a default of the class. The array is stored in the record before the
        // import is called.
        auto c = nuevo<T>();
        c->set("datosOriginalQiv", a);
        c->importarDeQivDatosConcretos(a);
        return c;
    }
    std::shared_ptr<Proyecto> p_ = Proyecto::crear();
};

// These values come from creation alone: nuevo sets none of them.
TEST_F(FachadasCubiertas, ClasesFijanTipoContactoYModo) {
    auto f = nuevo<FachadaTerrenoConocida>();
    EXPECT_EQ(f->getText("tipo"), "Fachada");
    EXPECT_EQ(f->getText("enContactoCon"), "terreno");
    EXPECT_EQ(f->getText("modoDefinicionU"), "Conocidas");
    EXPECT_FALSE(f->definidoPorCapas());
    auto c = nuevo<CubiertaExteriorEstimada>();
    EXPECT_EQ(c->getText("tipo"), "Cubierta");
    EXPECT_EQ(c->getText("modoDefinicionU"), "Estimadas");
}

// Keywords go in first; what the class fixes is put back after them.
struct CasoArgumentos {
    const char* clase;
    // Takes the keywords and returns the common base, so that one table can hold classes with no
    // other type in common.
    std::function<std::shared_ptr<Cerramiento>(const modelo::Valores&)> crear;
    const char* tipo;
    const char* contacto;
    const char* modo;
    const char* orientacion;  // after the keyword "orientacion" = "Norte"
};
// GoogleTest finds this by its name and uses it to show the parameter; without it, a failure would
// print the raw bytes of the struct.
void PrintTo(const CasoArgumentos& k, std::ostream* os) {
    *os << k.clase;
}
// Wraps crearCerramiento for one class in a function of a single type, by casting the result to
// the base pointer.
template <class T>
std::function<std::shared_ptr<Cerramiento>(const modelo::Valores&)> conArgumentos() {
    return [](const modelo::Valores& v) {
        return std::static_pointer_cast<Cerramiento>(crearCerramiento<T>(v));
    };
}

class ArgumentosConstructor : public FachadasCubiertas,
                              public ::testing::WithParamInterface<CasoArgumentos> {};

TEST_P(ArgumentosConstructor, LaClaseFijaLoSuyoTrasLasPalabrasClave) {
    const CasoArgumentos& k = GetParam();
    // The type and contact passed here match none of the classes in the table, so finding the
    // right ones proves that the class writes last. The mode "Conocidas" does match four of them;
    // the overwriting shows in the other eight.
    auto c = k.crear({{"tipo", "Suelo"},
                      {"enContactoCon", "vertical"},
                      {"modoDefinicionU", "Conocidas"},
                      {"definidoPorCapas", true},
                      {"orientacion", "Norte"},
                      {"nombre", "N"},
                      {"superficie", 12.5},
                      {"proyecto", p_}});
    EXPECT_EQ(c->nombreClase(), k.clase);
    EXPECT_EQ(c->getText("tipo"), k.tipo);
    EXPECT_EQ(c->getText("enContactoCon"), k.contacto);
    EXPECT_EQ(c->getText("modoDefinicionU"), k.modo);
    // Exterior facades keep the "Norte" passed in, ground facades end with an empty orientation
    // and roofs with "Techo".
    EXPECT_EQ(c->getText("orientacion"), k.orientacion);
    // The keyword passed true, so it has to be undone in every class; verdad() takes an absent
    // value as false too.
    EXPECT_FALSE(c->get("definidoPorCapas").verdad());
    EXPECT_EQ(c->getText("nombre"), "N");
    EXPECT_DOUBLE_EQ(c->getFloat("superficie"), 12.5);
    EXPECT_EQ(c->proyecto(), p_);
    // A new element has not come from the host, so its original array is an empty list.
    EXPECT_EQ(c->getValor("datosOriginalQiv"), Valor::lista());
}

// One row for each contact and definition mode of facades and roofs, twelve in all. The class name
// also names the test, so a class can appear just once.
INSTANTIATE_TEST_SUITE_P(
    Clases, ArgumentosConstructor,
    ::testing::Values(
        CasoArgumentos{"FachadaExteriorDefecto", conArgumentos<FachadaExteriorDefecto>(), "Fachada",
                       "aire", "Por defecto", "Norte"},
        CasoArgumentos{"FachadaExteriorEstimada", conArgumentos<FachadaExteriorEstimada>(),
                       "Fachada", "aire", "Estimadas", "Norte"},
        CasoArgumentos{"FachadaExteriorConocida", conArgumentos<FachadaExteriorConocida>(),
                       "Fachada", "aire", "Conocidas", "Norte"},
        CasoArgumentos{"FachadaTerrenoDefecto", conArgumentos<FachadaTerrenoDefecto>(), "Fachada",
                       "terreno", "Por defecto", ""},
        CasoArgumentos{"FachadaTerrenoConocida", conArgumentos<FachadaTerrenoConocida>(), "Fachada",
                       "terreno", "Conocidas", ""},
        CasoArgumentos{"FachadaTerrenoEstimada", conArgumentos<FachadaTerrenoEstimada>(), "Fachada",
                       "terreno", "Estimadas", ""},
        CasoArgumentos{"CubiertaExteriorDefecto", conArgumentos<CubiertaExteriorDefecto>(),
                       "Cubierta", "aire", "Por defecto", "Techo"},
        CasoArgumentos{"CubiertaExteriorEstimada", conArgumentos<CubiertaExteriorEstimada>(),
                       "Cubierta", "aire", "Estimadas", "Techo"},
        CasoArgumentos{"CubiertaExteriorConocida", conArgumentos<CubiertaExteriorConocida>(),
                       "Cubierta", "aire", "Conocidas", "Techo"},
        CasoArgumentos{"CubiertaTerrenoDefecto", conArgumentos<CubiertaTerrenoDefecto>(),
                       "Cubierta", "terreno", "Por defecto", "Techo"},
        CasoArgumentos{"CubiertaTerrenoConocida", conArgumentos<CubiertaTerrenoConocida>(),
                       "Cubierta", "terreno", "Conocidas", "Techo"},
        CasoArgumentos{"CubiertaTerrenoEstimada", conArgumentos<CubiertaTerrenoEstimada>(),
                       "Cubierta", "terreno", "Estimadas", "Techo"}),
    [](const auto& info) { return std::string(info.param.clase); });

TEST_F(FachadasCubiertas, ArgumentoDesconocidoNoCreaNadaYSinValorNoSeGuarda) {
    // Counted over all elements, not within p_: the refused element is given no project, and a
    // count in p_ would miss one left half made.
    const auto antes = Cerramiento::objects.filter(modelo::Condiciones{}).size();
    try {
        // The first keyword is valid and the second is not a field of the class. The error has to
        // name it, and the valid one must not leave a record behind.
        crearCerramiento<FachadaTerrenoEstimada>({{"nombre", "M"}, {"profundiad", 2.0}});
        ADD_FAILURE() << "sin error";
    } catch (const modelo::ErrorModelo& e) {
        EXPECT_NE(std::string(e.what()).find("profundiad"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Cerramiento::objects.filter(modelo::Condiciones{}).size(), antes);

    // The name is given twice, and the second time without a value: an absent value is skipped and
    // does not erase "Vieja".
    auto c = crearCerramiento<CubiertaExteriorDefecto>(
        {{"nombre", "Vieja"}, {"nombre", modelo::Dato()}, {"superficie", modelo::Dato()}});
    EXPECT_EQ(c->getText("nombre"), "Vieja");
    EXPECT_TRUE(c->get("superficie").esNone());
}

TEST_F(FachadasCubiertas, FachadaConocidaPorValoresVuelveConSuOrientacion) {
    auto f = nuevo<FachadaExteriorConocida>();
    f->set("orientacion", "Sur");
    f->set("uConocida", 1.4);
    f->set("masaM2Conocida", 240.0);
    const Valor a = f->exportarAAplicacionQiv();
    EXPECT_EQ(a[pe::orientacion], Valor("Sur"));
    // The first item is true for a U given by value. The figures travel as text, with the decimal
    // point kept in "240.0".
    EXPECT_EQ(a[pe::bloque], Valor::lista({true, Valor("1.4"), Valor("240.0")}));
    auto g = leido<FachadaExteriorConocida>(a);
    EXPECT_EQ(g->getText("orientacion"), "Sur");
    EXPECT_DOUBLE_EQ(g->getFloat("uConocida"), 1.4);
    EXPECT_DOUBLE_EQ(g->getFloat("masaM2Conocida"), 240.0);
}

TEST_F(FachadasCubiertas, BloquesEstimadosDeFachada) {
    auto f = nuevo<FachadaExteriorEstimada>();
    f->set("tipoFachada", "Una hoja");
    f->set("tieneAislamiento", true);
    f->set("definidoPorTipoAislamiento", true);
    f->set("tipoAislamiento", "EPS");
    f->set("espesorAislamiento", 0.05);
    f->set("resistenciaAislamiento", 2.0);
    const Valor b = f->getDatosConcretosParaExportarAAplicacionQiv();
    // By type: no resistance written; an unset position writes "Por el exterior".
    EXPECT_EQ(b[5], Valor("0.05"));
    // The resistance of 2.0 is set in the record but written empty, since the insulation is
    // defined by type and thickness.
    EXPECT_EQ(b[6], Valor(""));
    EXPECT_EQ(b[9], Valor("Por el exterior"));
    Valor a = f->exportarAAplicacionQiv();
    // A conductivity is put in the array on purpose: the type is "EPS", so the reader has to leave
    // it absent.
    a[pe::bloque][7] = Valor("0.9");  // not "Otro": the conductivity is not read
    auto g = leido<FachadaExteriorEstimada>(a);
    EXPECT_DOUBLE_EQ(g->getFloat("espesorAislamiento"), 0.05);
    EXPECT_TRUE(g->get("conductividadAislamiento").esNone());
    // Left unset in f, the position comes back as a real value: the round trip fills in what the
    // export wrote in its place.
    EXPECT_EQ(g->getText("posicionAislamiento"), "Por el exterior");

    auto t = nuevo<FachadaTerrenoEstimada>();
    // The depth as it is: read back, it gives the same U.
    t->set("profundidad", 0.525);
    // This wall is also marked as defined by type, but it is not insulated, and here the
    // resistance of 1.5 is written.
    t->set("tieneAislamiento", false);
    t->set("definidoPorTipoAislamiento", true);
    t->set("resistenciaAislamiento", 1.5);
    const Valor bt = t->getDatosConcretosParaExportarAAplicacionQiv();
    // Rounding the depth to 0.53 or 0.5 would change the U after a round trip.
    EXPECT_EQ(bt[1], Valor("0.525"));
    EXPECT_EQ(bt[6], Valor("1.5"));
    const Valor at = t->exportarAAplicacionQiv();
    EXPECT_EQ(at[pe::orientacion], Valor(""));
    EXPECT_DOUBLE_EQ(leido<FachadaTerrenoEstimada>(at)->getFloat("profundidad"), 0.525);
}

// Each wall type asks only for the choice it reads; an empty one elsewhere is no
// error, so the element is not left out of the host export.
TEST_F(FachadasCubiertas, CadaTipoPideSoloLaEleccionQueLee) {
    struct Caso {
        const char* tipoFachada;
        const char* camara;
        const char* composicion;
        // Names of the fields expected to fail; an empty list means that the wall is accepted.
        std::vector<std::string> camposConError;
    };
    // A double leaf needs a valid cavity and may leave the composition empty; a single leaf needs
    // the composition, and a cavity of "Ventilada" does not make up for it. The ventilated facade
    // needs neither, yet a composition that is not empty must still be a known one, so "Muro de
    // hielo" fails.
    const Caso casos[] = {
        {"Doble hoja con cámara", "No ventilada", "", {}},
        {"Doble hoja con cámara", "", "", {"tipoCamaraAire"}},
        {"Doble hoja con cámara", "Con agua", "", {"tipoCamaraAire"}},
        {"Una hoja", "", "Muro de piedra", {}},
        {"Una hoja", "Ventilada", "", {"composicionMuro"}},
        {"Fachada ventilada", "", "", {}},
        {"Fachada ventilada", "", "Muro de hielo", {"composicionMuro"}},
    };
    for (const auto& k : casos) {
        auto f = nuevo<FachadaExteriorEstimada>();
        f->set("orientacion", "Sur");
        f->set("tipoFachada", k.tipoFachada);
        f->set("tipoCamaraAire", k.camara);
        f->set("composicionMuro", k.composicion);
        std::vector<std::string> campos;
        // Compares the names of the failing fields, not the messages, so an unexpected error in
        // another field also makes the case fail.
        for (const auto& [campo, errores] : f->getDiccErrores()) campos.push_back(campo);
        EXPECT_EQ(campos, k.camposConError)
            << k.tipoFachada << " / «" << k.camara << "» / «" << k.composicion << "»";
    }
    // A roof without a ventilated cavity: the cavity left empty.
    auto c = nuevo<CubiertaExteriorEstimada>();
    c->set("tipoCubierta", "Cubierta plana");
    c->set("tipoForjado", "Losa");
    c->set("tipoCamaraAire", "");
    // The streamed message is evaluated on failure alone, when the list has a first entry to show.
    EXPECT_TRUE(c->getDiccErrores().empty()) << c->getListaErrores().front();
    c->set("tipoCamaraAire", "Muy ventilada");
    // Left empty the cavity passes, but a text outside the options is still an error.
    EXPECT_EQ(c->getDiccErrores().count("tipoCamaraAire"), 1u);
}

TEST_F(FachadasCubiertas, CubiertasEscribenTechoYLaDeTerrenoDieciseisElementos) {
    auto c = nuevo<CubiertaExteriorConocida>();
    c->set("uConocida", 0.4);
    c->set("masaM2Conocida", 350.0);
    const Valor a = c->exportarAAplicacionQiv();
    EXPECT_EQ(a.size(), 15u);
    EXPECT_EQ(a[pe::orientacion], Valor("Techo"));
    // The roof form leads the block, even though the test does not set it, so the by-value flag is
    // item 1 here and item 0 in facades.
    EXPECT_EQ(a[pe::bloque],
              Valor::lista({Valor("Cubierta plana"), true, Valor("0.4"), Valor("350.0")}));
    auto d = leido<CubiertaExteriorConocida>(a);
    EXPECT_DOUBLE_EQ(d->getFloat("uConocida"), 0.4);
    EXPECT_DOUBLE_EQ(d->getFloat("masaM2Conocida"), 350.0);

    auto t = nuevo<CubiertaTerrenoConocida>();
    t->set("uConocida", 0.347);
    t->set("masaM2Conocida", 300.0);
    const Valor at = t->exportarAAplicacionQiv();
    // The ground roof has one item more than the 15 of the exterior roof. Checked with ASSERT
    // because position 15 is read below.
    ASSERT_EQ(at.size(), 16u);
    EXPECT_EQ(at[pe::orientacion], Valor("Techo"));
    // The host rates the rounded U of item 3; the block keeps the known one.
    EXPECT_EQ(at[pe::bloque], Valor::lista({true, Valor("0.347"), Valor("300.0")}));
    // 0.347 is rounded to 0.35 here as a number, while the block carries it as text with its three
    // decimals; reading it back gives 0.347 because the block is the source.
    EXPECT_EQ(at[3], Valor(0.35));
    // The mark is a bytes value, so comparing it with a plain text is not the same check.
    EXPECT_EQ(at[15], Valor::bytesDesdeUtf8("terreno"));
    EXPECT_DOUBLE_EQ(leido<CubiertaTerrenoConocida>(at)->getFloat("uConocida"), 0.347);
}

TEST_F(FachadasCubiertas, CubiertaConocidaSinConstruccionTomaUYMasaDeLaFila) {
    auto c = nuevo<CubiertaExteriorConocida>();
    c->set("uConocida", 0.4);
    c->set("masaM2Conocida", 350.0);
    Valor a = c->exportarAAplicacionQiv();
    a[pe::bloque][1] = false;  // by layers, a construction nobody has
    a[pe::nombreConstruccion] = Valor("Nadie");
    // The row's U and mass differ from the block's 0.4 and 350.0, so the checks show which of the
    // two was read.
    a[pe::U] = Valor(0.55);
    a[pe::masa] = Valor(410.0);
    auto d = leido<CubiertaExteriorConocida>(a);
    // With no construction to take layers from, the roof turns to given values: 0.55 and 410.0
    // from the row, not the block's figures.
    EXPECT_FALSE(d->definidoPorCapas());
    EXPECT_DOUBLE_EQ(d->getFloat("uConocida"), 0.55);
    EXPECT_DOUBLE_EQ(d->getFloat("masaM2Conocida"), 410.0);
    // One it cannot read named as the host's rating names the row's U (it said «la U del
    // cerramiento del cerramiento «C»»).
    a[pe::U] = Valor("veinte");
    // The same fall-back with a U that is text and no number: the read must throw CifraIlegible,
    // quoting the name and the value, and not go on with some default.
    try {
        leido<CubiertaExteriorConocida>(a);
        ADD_FAILURE() << a.repr(200);
    } catch (const qv4z::CifraIlegible& e) {
        EXPECT_STREQ(e.what(), "la U del cerramiento «C» («veinte») no es un número");
    }
}

TEST_F(FachadasCubiertas, BloqueCortoONumeroMaloNombraElElemento) {
    auto c = nuevo<CubiertaExteriorConocida>();
    c->set("uConocida", 0.4);
    c->set("masaM2Conocida", 350.0);
    // Each of the three arrays comes from its own export and has one thing wrong, so the errors do
    // not mix.
    Valor corto = c->exportarAAplicacionQiv();
    corto[pe::bloque] = Valor::lista({Valor("Cubierta plana"), true});
    Valor malo = c->exportarAAplicacionQiv();
    // Item 2 is the U: the roof form and the by-value flag come before it.
    malo[pe::bloque][2] = Valor("");
    Valor noLista = c->exportarAAplicacionQiv();
    noLista[pe::bloque] = Valor("x");
    // A block with two of its four items and a block that is a text, not a list, must both end in
    // an exception that names the element. The type is left open here, unlike the check of the
    // blank figure below.
    for (const Valor& a : {corto, noLista}) {
        try {
            leido<CubiertaExteriorConocida>(a);
            ADD_FAILURE() << a.repr(200);
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("El cerramiento C"), std::string::npos)
                << e.what();
        }
    }
    // A figure left blank is said missing, with the element's name.
    try {
        leido<CubiertaExteriorConocida>(malo);
        ADD_FAILURE() << malo.repr(200);
    } catch (const qv4z::CifraIlegible& e) {
        EXPECT_STREQ(e.what(), "falta la U conocida del cerramiento «C»");
    }
}

}  // namespace
