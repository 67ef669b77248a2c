// Floors in the host's element arrays: the sample's slab read and written back
// in the host's known form and read again value by value, known slabs coming
// back with their U and mass, the slab physics, the default slab's depth class, bad arrays,
// the floors over air and the construction records of the slabs.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <utility>

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "apps/generarEjemplo/ejemploResidencial.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Calculos/listadosWeb/listadosWeb.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/igualdadHost.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// Drives floor elements both ways between the host's arrays and the project's records, and
// compares class, U, mass, arrays and XML. The application is started and the models are
// initialised once per suite, before a test creates a record, and each test works in its own new
// project. Arrays go through `importar`, where the kind table picks the class and that class reads
// the items; exports then start from the record obtained. Expected U-values are mostly worked out
// by calling the appendix E functions directly with the arguments the slab should have derived
// from its fields.
class Suelos : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    void SetUp() override { p_ = Proyecto::crear(); }

    // The record the kind table makes of `array`, read into this project.
    std::shared_ptr<Cerramiento> importar(const Valor& array) {
        // The array alone decides the class, so a change to the items that tell kinds apart shows
        // up here first.
        const auto* fila = tablaTiposCerramiento().buscar(array);
        // EXPECT and an early return, because gtest's ASSERT macros need a void function. Callers
        // that go on to use the record check the null themselves.
        EXPECT_TRUE(fila) << array.repr(200);
        if (!fila) return nullptr;
        auto c = fila->crear();
        // The project is in place before the items are read, so the reading already runs on a
        // record that belongs to `p_`.
        c->set("proyecto", p_);
        c->importarDeQiv(array);
        return c;
    }
    std::shared_ptr<Proyecto> p_;
};

Valor solera() {
    // Kept in a local for the whole loop, since the loop walks a list held inside it.
    const auto host = ejemplosHost::bloqueViviendasMedinaDelCampo();
    for (const Valor& e : host.datosEnvolvente[0].comoLista())
        if (e[1].str() == "Suelo" && e[-1].str() == "terreno") return e;
    // Reports the failure without leaving the function, which has to return a value; the empty
    // list then goes to the caller.
    ADD_FAILURE() << "el ejemplo no tiene solera";
    return Valor::lista();
}

TEST_F(Suelos, SoleraDelEjemploVuelveEnLaFormaDelAnfitrionYLuegoIgual) {
    const Valor original = solera();
    // The known class must be chosen from the sample's own items, before anything has been
    // rewritten by this code.
    auto conocido = importar(original);
    ASSERT_TRUE(conocido);
    EXPECT_EQ(conocido->nombreClase(), "SueloTerrenoConocido");
    EXPECT_EQ(conocido->getText("modoDefinicionU"), "Conocidas");
    EXPECT_DOUBLE_EQ(conocido->U(), 0.80);
    EXPECT_DOUBLE_EQ(conocido->masaM2(), 350.0);
    EXPECT_TRUE(conocido->esCorrecto()) << conocido->repr();

    // Item by item as the host gave it (the block's texts read as the same
    // numbers); item 6, the construction, is the slab writers' empty byte text.
    const Valor primera = conocido->exportarAAplicacionQiv();
    ASSERT_EQ(primera.size(), 17u);
    for (int i = 0; i < 17; ++i)
        if (i != 6) {
            // Compared by meaning and not by exact type, so a text and a number of equal value may
            // match.
            EXPECT_TRUE(pruebas::igualesHost(primera[i], original[i]))
                << i << ": " << primera[i].repr(80) << " / " << original[i].repr(80);
        }
    auto otraVez = importar(primera);
    ASSERT_TRUE(otraVez);
    EXPECT_EQ(otraVez->nombreClase(), "SueloTerrenoConocido");
    // Strict equality this time, item 6 included: after one export the form is stable, and a
    // second read and write changes nothing.
    EXPECT_EQ(otraVez->exportarAAplicacionQiv(), primera);
}

// A known slab goes out in the host's known form whatever its U, and comes back
// with the U and mass it had: the host rates the same slab.
struct CasoSolera {
    const char* nombre;
    // Both are compared without tolerance after the round trip, so each value has to survive being
    // turned into text and back.
    double U, masa;
};

void PrintTo(const CasoSolera& c, std::ostream* os) {
    *os << c.nombre;
}

// Takes `p_`, `importar` and the suite start-up from `Suelos`, and adds only the parameter.
class SoleraConocida : public Suelos, public ::testing::WithParamInterface<CasoSolera> {};

TEST_P(SoleraConocida, VuelveConSuUYSuMasa) {
    const CasoSolera& caso = GetParam();
    // Built from its fields and not from an array, so the export cannot simply hand back items it
    // had read earlier.
    auto s = modelo::crear<SueloTerrenoConocido>({{"proyecto", p_}, {"nombre", "Solera"}});
    s->set("uConocida", caso.U);
    s->set("masaM2Conocida", caso.masa);
    s->set("superficie", 100.0);
    EXPECT_TRUE(s->esCorrecto());
    const Valor a = s->exportarAAplicacionQiv();
    EXPECT_EQ(a[8], Valor("Conocidas"));
    EXPECT_EQ(a[9], Valor(true));
    EXPECT_EQ(a[10], Valor(""));
    // Item 3 carries U rounded to two decimals, while item 11 carries it in full. For 0.347 that
    // is 0.35 here and the text of 0.347 there.
    EXPECT_EQ(a[3], Valor(qv4z::redondear(caso.U, 2)));
    EXPECT_EQ(a[4], Valor(caso.masa));
    EXPECT_EQ(a[11], Valor::lista({true, Valor(qv4z::textoNumero(caso.U)),
                                   Valor(qv4z::textoNumero(caso.masa))}));
    auto leido = importar(a);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->nombreClase(), "SueloTerrenoConocido");
    // Shows that the reader takes U from item 11: from item 3 the 0.347 case would come back as
    // 0.35.
    EXPECT_EQ(leido->getFloat("uConocida"), caso.U);
    EXPECT_EQ(leido->getFloat("masaM2Conocida"), caso.masa);
}

// The U-values that chose a depth when the slab went out as an estimated one,
// and a U of 0, which that form could not write.
INSTANTIATE_TEST_SUITE_P(Valores, SoleraConocida,
                         ::testing::Values(CasoSolera{"U0_4", 0.4, 750.0},
                                           CasoSolera{"U0_37", 0.37, 512.5},
                                           CasoSolera{"U0_347", 0.347, 350.0},
                                           CasoSolera{"U0_2", 0.2, 1200.25},
                                           CasoSolera{"U0", 0.0, 750.0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Suelos, FisicaDeLaSoleraPorProfundidadEInstalacion) {
    // Area over half the perimeter: 60 / (32 / 2) = 3.75, the value handed to each appendix E call
    // below.
    EXPECT_EQ(dimensionCaracteristicaSolera(60.0, 32.0), 3.75);
    // A perimeter of 0 gives 100 instead of dividing by zero.
    EXPECT_EQ(dimensionCaracteristicaSolera(60.0, 0.0), 100.0);
    namespace ae = qv4z::Envolvente::apendiceE;
    // One record is changed step by step, so each expectation depends on all the fields set before
    // it.
    auto s = modelo::crear<SueloTerrenoEstimado>({{"proyecto", p_}, {"nombre", "Solera"}});
    s->set("superficie", 60.0);
    s->set("perimetro", 32.0);
    // Unset and 0.5 are shallow, 0.51 is deep.
    EXPECT_EQ(s->U(), ae::sueloTerrenoCaso1(0.0, 0.0, 3.75));
    s->set("profundidad", 0.5);
    EXPECT_EQ(s->U(), ae::sueloTerrenoCaso1(0.0, 0.0, 3.75));
    s->set("tieneAislamiento", true);
    s->set("modoDefinirResistencia", "Conocida");
    s->set("resistenciaAislamiento", 1.0);
    // The installation type is still unset and counts as 0.5 in the first argument; "Continuo"
    // raises it to 1.5 below. The second argument is the known resistance of 1.0.
    EXPECT_EQ(s->U(), ae::sueloTerrenoCaso1(0.5, 1.0, 3.75));
    s->set("tipoInstalacionAislamiento", "Continuo");
    EXPECT_EQ(s->U(), ae::sueloTerrenoCaso1(1.5, 1.0, 3.75));
    s->set("profundidad", 0.51);
    s->set("definidoPorEspesorAislamiento", true);
    s->set("espesorAislamiento", 0.046);
    // Two changes at once. Past 0.5 the second formula applies and takes the depth, 0.51, as its
    // first argument. The thickness also replaces the resistance of 1.0 still stored in the
    // record: 0.046 counts as 1.12, compared with tolerance because it is calculated.
    EXPECT_DOUBLE_EQ(s->U(), ae::sueloTerrenoCaso2(0.51, 1.12, 3.75));
    s->set("modoDefinirResistencia", "No conocida");
    // "No conocida" wins over both the stored thickness and the stored resistance, and stands for
    // 0.5.
    EXPECT_EQ(s->U(), ae::sueloTerrenoCaso2(0.51, 0.5, 3.75));
    EXPECT_EQ(s->masaM2(), 750.0);
    const Valor a = s->exportarAAplicacionQiv();
    // False marks a slab that is not known, where `SoleraConocida` expects true. Item 10, empty
    // for a known slab, now holds the depth as text.
    EXPECT_EQ(a[9], Valor(false));
    EXPECT_EQ(a[10], Valor("0.51"));
    EXPECT_EQ(a[11].size(), 9u);
    EXPECT_EQ(a[11][5], Valor("None"));  // the slab resistance is not set
}

TEST_F(Suelos, SoleraPorDefectoPideLaClaseDeProfundidad) {
    auto datos = p_->relacionado<DatosGenerales>("datosGenerales");
    // Takes the text from the host's own list by position, so the test follows that list if its
    // wording changes.
    datos->set("normativaVigente", qv4z::Calculos::listadosWeb::normativaVigente()[1].texto);
    p_->set("HE1", "D2");
    p_->set("NBE", "Y");
    auto s = modelo::crear<SueloTerrenoDefecto>({{"proyecto", p_}, {"nombre", "Solera"}});
    // Item 2 is the depth class. An unset depth falls in the shallow one, and the limit belongs to
    // it too: 0.5 gives "-0.5" and 0.51 gives "+0.5".
    EXPECT_EQ(s->getDatosCerramientoParaCalculoPropiedadesTermicasQiv()[2], Valor("-0.5"));
    s->set("profundidad", 0.5);
    EXPECT_EQ(s->getDatosCerramientoParaCalculoPropiedadesTermicasQiv()[2], Valor("-0.5"));
    s->set("profundidad", 0.51);
    EXPECT_EQ(s->getDatosCerramientoParaCalculoPropiedadesTermicasQiv()[2], Valor("+0.5"));
    EXPECT_GT(s->U(), 0.0);
    s->set("superficie", 20.0);
    const Valor a = s->exportarAAplicacionQiv();
    // A default slab has no properties of its own to list, so the 0.51 read back below has to come
    // from another item.
    EXPECT_EQ(a[11], Valor::lista());
    EXPECT_EQ(a[12], Valor::bytes(""));
    auto leido = importar(a);
    EXPECT_EQ(leido->nombreClase(), "SueloTerrenoDefecto");
    EXPECT_DOUBLE_EQ(leido->getFloat("profundidad"), 0.51);
}

TEST_F(Suelos, ArraysMalFormadosDanUnErrorQueNombraElSuelo) {
    // A deep copy, so that replacing items cannot reach an array shared with the sample.
    Valor corta = solera().copiaProfunda();
    // One item where the known form has three: flag, U and mass. The kind table must still accept
    // the array, because the error is expected from the reading that follows.
    corta[11] = Valor::lista({true});
    EXPECT_THROW(importar(corta), qv4z::ErrorValor);
    Valor sinNumero = solera().copiaProfunda();
    // "Estimadas" and false move the slab from the known form to the estimated one, where item 10
    // is a depth, and "hondo" is not a number.
    sinNumero[8] = Valor("Estimadas");
    sinNumero[9] = Valor(false);
    sinNumero[10] = Valor("hondo");
    // Caught by hand because the message matters: it must carry the slab's name, so that a user
    // can find the element. Another exception type would escape and fail the test.
    try {
        importar(sinNumero);
        ADD_FAILURE() << "se esperaba un error";
    } catch (const qv4z::ErrorValor& e) {
        EXPECT_NE(std::string(e.what()).find("Solera planta baja"), std::string::npos) << e.what();
    }
}

// The child `etiqueta` of the only record under `padre`: its text and unit.
std::pair<std::string, std::string> hijo(pugi::xml_node padre, const char* etiqueta) {
    // pugixml returns an empty handle for a missing child, and its text and attributes then read
    // as "". The check below is what tells a missing element from one written empty.
    pugi::xml_node h = padre.child("Construction").child(etiqueta);
    EXPECT_TRUE(h) << etiqueta;
    return {h.text().get(), h.attribute("unit").value()};
}

TEST_F(Suelos, SueloSobreAireEstimadoYConocidoVuelvenComoLlegaron) {
    auto datos = p_->relacionado<DatosGenerales>("datosGenerales");
    datos->set("normativaVigente", "Anterior");
    // Items 3 and 4, U and mass, come in as 0.0. The export writes calculated values there, so the
    // comparison further down leaves those two indexes out.
    const Valor estimado = Valor::lista(
        {Valor("Vuelo"), Valor::bytes("Suelo"), Valor("10.00"), 0.0, 0.0, Valor::bytes("Suelo"),
         Valor(""), Valor("Sin patrón"), Valor("Estimadas"),
         Valor::lista({Valor("Unidireccional"), Valor("De Hormigón"), true, true, false,
                       Valor("Otro"), Valor("0.05"), Valor("0.035"), Valor("")}),
         Valor("5.0"), Valor("2.0"), Valor("1.0"), Valor("Edificio Objeto"), Valor::bytes("aire")});
    auto e = importar(estimado);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->nombreClase(), "SueloExteriorEstimada");
    // In item 9 the third flag is true and the fourth false, so thickness and conductivity are
    // read. The empty last text leaves the resistance unset and not 0.
    EXPECT_EQ(e->getFloat("conductividadAislamiento"), 0.035);
    EXPECT_FALSE(e->getFloatOpt("resistenciaAislamiento"));
    // Repeats the slab's calculation from outside: the table value for its own data, then the
    // appendix E formula for downward heat flow.
    const auto tabla = qv4z::Envolvente::tablasValores::tablasValores(
        Valor("Suelo"), Valor("aire"), e->getDatosCerramientoParaCalculoPropiedadesTermicasQiv(),
        Valor("Estimado"));
    EXPECT_EQ(e->U(), qv4z::Envolvente::apendiceE::cerramientosExteriores(
                          tabla.UCerramiento, "HorizontalFlujoDescendente"));
    const Valor a = e->exportarAAplicacionQiv();
    for (int i : {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        EXPECT_TRUE(pruebas::igualesHost(a[i], estimado[i]))
            << i << ": " << a[i].repr(80) << " / " << estimado[i].repr(80);

    // Insulated by resistance: only item 8 is read; no insulation written as false.
    Valor porResistencia = estimado.copiaProfunda();
    // The flags are now true, false, true. The "0.05" is still in the list but must be ignored,
    // leaving the thickness unset, while "1.5" becomes the resistance.
    porResistencia[9] = Valor::lista({Valor("Losa"), Valor("Recuperables"), true, false, true,
                                      Valor(""), Valor("0.05"), Valor(""), Valor("1.5")});
    auto r = importar(porResistencia);
    EXPECT_EQ(r->getFloat("resistenciaAislamiento"), 1.5);
    EXPECT_FALSE(r->getFloatOpt("espesorAislamiento"));
    // The type may be unset, or set to a value that is itself None; both count as not given. The
    // second test runs only when the first fails.
    EXPECT_TRUE(r->get("tipoAislamiento").esNone() || r->get("tipoAislamiento").valor().esNone());
    // An empty value in the insulation flag must go out as a real false and not as None.
    r->set("tieneAislamiento", Valor());
    EXPECT_EQ(r->getDatosConcretosParaExportarAAplicacionQiv()[2], Valor(false));

    pugi::xml_document doc;
    e->exportarAXML(doc.append_child("QIV"));
    // The XML type ends in "Estimado" although the class name ends in "Estimada", so it cannot be
    // built from the class name.
    EXPECT_STREQ(doc.child("QIV").child("Construction").attribute("calculationType").value(),
                 "SueloExteriorEstimado");
    EXPECT_EQ(hijo(doc.child("QIV"), "SlabHollowBlockType").first, "De Hormigón");
    EXPECT_EQ(hijo(doc.child("QIV"), "Thickness"),
              std::make_pair(std::string("0.05"), std::string("Meters")));
    // The resistance is unset, yet its element is written, with empty text.
    EXPECT_EQ(hijo(doc.child("QIV"), "R-value").first, "");

    // Here items 3 and 4 already hold the numbers of the texts in item 9, 1.1 for "1.10" and 333.0
    // for "333.00", so the whole array can be compared with no index left out.
    const Valor conocido =
        Valor::lista({Valor("Pasaje"), Valor::bytes("Suelo"), Valor("12.00"), 1.1, 333.0,
                      Valor::bytes("Suelo"), Valor(""), Valor("Sin patrón"), Valor("Conocidas"),
                      Valor::lista({true, false, Valor("1.10"), Valor("333.00")}), Valor("4.0"),
                      Valor("3.0"), Valor("1.0"), Valor("Edificio Objeto"), Valor::bytes("aire")});
    auto c = importar(conocido);
    ASSERT_TRUE(c);
    EXPECT_TRUE(pruebas::igualesHost(c->exportarAAplicacionQiv(), conocido))
        << c->exportarAAplicacionQiv().repr(300);
}

TEST_F(Suelos, RegistrosDeLasSolerasPorProfundidad) {
    auto defecto = modelo::crear<SueloTerrenoDefecto>({{"proyecto", p_}, {"nombre", "Solera"}});
    auto estimada = modelo::crear<SueloTerrenoEstimado>({{"proyecto", p_}, {"nombre", "Otra"}});
    estimada->set("perimetro", 40.0);
    // The last shallow depth and the first deep one, with the same two records used for both.
    for (double z : {0.5, 0.51}) {
        defecto->set("profundidad", z);
        estimada->set("profundidad", z);
        pugi::xml_document doc;
        auto qiv = doc.append_child("QIV");
        defecto->exportarAXML(qiv);
        // The default slab writes a record only when deep: none at 0.5, one at 0.51. The estimated
        // slab writes one in both cases, under a different type.
        EXPECT_EQ(std::distance(qiv.children().begin(), qiv.children().end()), z > 0.5 ? 1 : 0);
        pugi::xml_document otro;
        auto padre = otro.append_child("QIV");
        estimada->exportarAXML(padre);
        const std::string tipo = padre.child("Construction").attribute("calculationType").value();
        EXPECT_EQ(tipo, z > 0.5 ? "SueloEnterradoEstimado" : "SueloConTerrenoEstimado");
        // The depth element goes with the buried type only; at 0.5 it is absent, not empty.
        EXPECT_EQ(static_cast<bool>(padre.child("Construction").child("SlabDepth")), z > 0.5);
        EXPECT_EQ(hijo(padre, "Perimeter"),
                  std::make_pair(std::string("40.0"), std::string("Meters")));
        EXPECT_EQ(hijo(padre, "InsulationIsPresent").first, "False");
        // A thickness that was never set keeps its element and unit, with empty text.
        EXPECT_EQ(hijo(padre, "Thickness"), std::make_pair(std::string(), std::string("Meters")));
    }
    pugi::xml_document doc;
    // The loop left this slab at 0.51, so it has a record. Its depth is written without a unit.
    defecto->exportarAXML(doc.append_child("QIV"));
    EXPECT_EQ(hijo(doc.child("QIV"), "SlabDepth"),
              std::make_pair(std::string("0.51"), std::string()));
}

TEST_F(Suelos, ConversionesDeLasSolerasConservanSuPerimetro) {
    auto datos = p_->relacionado<DatosGenerales>("datosGenerales");
    datos->set("normativaVigente", "Anterior");
    p_->set("HE1", "D2");
    p_->set("NBE", "Y");
    auto defecto = modelo::crear<SueloTerrenoDefecto>({{"proyecto", p_}, {"nombre", "Solera"}});
    defecto->set("longitud", 10.0);
    defecto->set("altura", 6.0);
    defecto->set("superficie", 60.0);
    // Read before converting, because the conversion takes the old record out of the project.
    const double u = defecto->U();
    auto conocido = defecto->convertirACerramientoConocido();
    EXPECT_EQ(conocido->nombreClase(), "SueloTerrenoConocido");
    // From the two sides: 2 × (10 + 6) = 32.
    EXPECT_EQ(conocido->getFloat("perimetro"), 32.0);
    // The frozen U is rounded to two decimals, so the known slab may differ slightly from the one
    // it replaces.
    EXPECT_EQ(conocido->getFloat("uConocida"), qv4z::redondear(u, 2));
    EXPECT_EQ(conocido->getText("modoDefinicionU"), "Conocidas");

    auto sinAltura = modelo::crear<SueloTerrenoDefecto>({{"proyecto", p_}, {"nombre", "Otra"}});
    sinAltura->set("longitud", 10.0);
    sinAltura->set("altura", 0.0);
    sinAltura->set("superficie", 36.0);
    // A height of 0 does not count as a side. The perimeter is that of the square with the same
    // area, 4 × √36 = 24, and not 2 × (10 + 0) = 20.
    EXPECT_EQ(sinAltura->convertirACerramientoConocido()->getFloat("perimetro"), 24.0);

    auto porDefecto = modelo::crear<SueloTerrenoDefecto>({{"proyecto", p_}, {"nombre", "Tercera"}});
    porDefecto->set("superficie", 36.0);
    auto estimada = porDefecto->convertirACerramientoEstimado();
    EXPECT_EQ(estimada->nombreClase(), "SueloTerrenoEstimado");
    EXPECT_FALSE(estimada->getBool("tieneAislamiento"));
    // With neither side set, this conversion leaves the perimeter at 0 even though an area of 36
    // is there. The unset depth becomes 0.5, the shallow limit.
    EXPECT_EQ(estimada->getFloat("perimetro"), 0.0);
    EXPECT_EQ(estimada->getFloat("profundidad"), 0.5);
    EXPECT_EQ(estimada->getText("modoDefinirResistencia"), "No conocida");
    // Set before reading U, which depends on it: 36 / (24 / 2) = 3, where a perimeter of 0 would
    // count as 100.
    estimada->set("perimetro", 24.0);
    const double uSolera = estimada->U();
    auto congelada = estimada->convertirACerramientoConocido();
    EXPECT_EQ(congelada->getFloat("masaM2Conocida"), 750.0);
    EXPECT_EQ(congelada->getFloat("uConocida"), qv4z::redondear(uSolera, 2));
    EXPECT_EQ(congelada->getFloat("perimetro"), 24.0);
    // Only the new records stay in the project.
    EXPECT_EQ(p_->relacionados("cerramientos").size(), 3u);
}

}  // namespace
