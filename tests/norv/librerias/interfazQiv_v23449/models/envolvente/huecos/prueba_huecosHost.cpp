// Host opening objects and their solar protection list: import, export and the
// round trip, value by value.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "fixtureHuecos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "plataforma/qv4z/Envolvente/objetosEnvolvente.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "tests/comun/fuenteHostFalsa.h"

namespace {

using namespace norv::interfazQiv;
using pruebas::dispositivo;
using pruebas::ObraHuecos;
using qv4z::Valor;
namespace oe = qv4z::Envolvente::objetosEnvolvente;

// Static initialisation registers the environment before main runs the tests; GoogleTest takes
// ownership and deletes it.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

// The host's list has 25 items, 0 to 24. Among those used here, 17 to 23 are flags that say which
// protections exist (17 overhang, 18 setback, 21 awning, 22 skylight well, 23 other element),
// while the lower items and 24 hold their figures. A flag without its figures does not create a
// device.
Valor listaVacia() {
    return oe::arrayEltosProteccionSolarVacio();
}

// --- the solar protection list

TEST(ListaProteccionSolar, LongitudYBloquesGuardados) {
    // 24 items is the shortest list accepted: 23 are refused with an error naming the opening, and
    // so is a text in place of a list.
    ObraHuecos o;
    auto v = o.conocido();
    Valor corta = Valor::lista();
    for (int i = 0; i < 23; ++i) corta.push(false);
    try {
        v->importarDeQivElementosProteccionSolar(corta);
        FAIL();
    } catch (const modelo::ErrorModelo& e) {
        EXPECT_NE(std::string(e.what()).find("V1"), std::string::npos);
    }
    EXPECT_THROW(v->importarDeQivElementosProteccionSolar(Valor("no")), modelo::ErrorModelo);

    // 24 items: the other element (item 24) is missing and left out; the rest is read.
    Valor l = listaVacia();
    // This leaves items 0 to 23, so the flag set at 23 below points to figures that are not there.
    // The import must skip that device without reading past the end.
    l.comoLista().pop_back();
    l[17] = true;  // overhang with empty items: left out
    l[18] = true;
    // Figures arrive as text. Item 5 is the setback's depth, the one changed for the second
    // import.
    l[3] = Valor("1.5");
    l[4] = Valor("1.2");
    l[5] = Valor("0.25");
    l[23] = true;
    v->importarDeQivElementosProteccionSolar(l);
    EXPECT_FALSE(v->dispositivo("voladizo"));
    EXPECT_FALSE(v->dispositivo("otroElementoControlSolar"));
    auto r = v->dispositivo("retranqueo");
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->getFloat("profundidad"), 0.25);
    // Read again: the same record, updated.
    l[5] = Valor("0.3");
    v->importarDeQivElementosProteccionSolar(l);
    EXPECT_EQ(v->dispositivo("retranqueo"), r);
    EXPECT_DOUBLE_EQ(r->getFloat("profundidad"), 0.3);
}

// The awning has two blocks of items, each an angle followed by two fabric flags: 8 to 10, and 11
// to 13 for type B.
TEST(ListaProteccionSolar, BloquesDelToldo) {
    ObraHuecos o;
    auto v = o.conocido();
    Valor l = listaVacia();
    l[21] = true;
    v->importarDeQivElementosProteccionSolar(l);  // no fabric flag: no awning
    EXPECT_FALSE(v->dispositivo("toldo"));
    // Both blocks are filled, and the second wins: type B at 120 degrees, translucent because flag
    // 13 is set and not 12. The 60 of the first block is dropped.
    l[8] = Valor("60");
    l[9] = true;
    l[11] = Valor("120");
    l[13] = true;
    v->importarDeQivElementosProteccionSolar(l);
    auto t = v->dispositivo("toldo");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getText("tipo"), "B");
    EXPECT_DOUBLE_EQ(t->getFloat("angulo"), 120.0);
    EXPECT_EQ(t->getText("tipoTejido"), "translúcido");
    const Valor e = v->exportarAAplicacionQivElementosProteccionSolar();
    // The angle read as "120" is written back as "120.0", and only the block of the awning's type
    // is filled. The unused angle goes out as an empty byte string, not as an empty text.
    EXPECT_EQ(e[11], Valor("120.0"));
    EXPECT_EQ(e[12], Valor(false));
    EXPECT_EQ(e[13], Valor(true));
    EXPECT_EQ(e[8], Valor::bytes(""));
    // Type C has no block in the list, so the flag goes out false although the opening still has
    // its awning.
    t->set("tipo", "C");
    EXPECT_EQ(v->exportarAAplicacionQivElementosProteccionSolar()[21], Valor(false));
}

TEST(ListaProteccionSolar, Exportacion) {
    ObraHuecos o;
    auto v = o.conocido();
    // With no devices the export must match the host's own empty list, compared whole through its
    // printed form.
    EXPECT_EQ(v->exportarAAplicacionQivElementosProteccionSolar().repr(), listaVacia().repr());
    dispositivo<LamasHorizontales>(v, {{"angulo", 30.0}});
    dispositivo<OtroElementoCorrectorSolar>(
        v, {{"correctorFactorSolarInvierno", 0.6}, {"correctorFactorSolarVerano", 0.5}});
    auto vol =
        dispositivo<Voladizo>(v, {{"longitud", 2000.0}, {"distancia", 0.2}});  // out of range
    const Valor e = v->exportarAAplicacionQivElementosProteccionSolar();
    // Only the angle was given, so the two 0.5 figures are the louvres' own defaults and not the
    // summer corrector of the other element.
    EXPECT_EQ(e[6], Valor::lista({Valor("30.0"), Valor("0.5"), Valor("0.5")}));
    // Winter comes first, then summer.
    EXPECT_EQ(e[24], Valor::lista({Valor("0.6"), Valor("0.5")}));
    EXPECT_EQ(e[23], Valor(true));
    // A device whose figures cannot be written is left out with its flag false; the export of the
    // others goes on.
    EXPECT_EQ(e[17], Valor(false));

    // Roof: only awning, skylight well and other element are written.
    auto techo = o.conocido(true);
    // This overhang has all its figures in range, so the roof is the only reason for it to be left
    // out.
    dispositivo<Voladizo>(techo, {{"longitud", 1.0}, {"distancia", 0.2}, {"altura", 1.5}});
    dispositivo<Lucernario>(techo, {{"altura", 1.2}, {"anchura", 0.8}, {"profundidad", 0.5}});
    const Valor t = techo->exportarAAplicacionQivElementosProteccionSolar();
    EXPECT_EQ(t[17], Valor(false));
    EXPECT_EQ(t[14], Valor("1.2"));
    EXPECT_EQ(t[15], Valor("0.8"));
    EXPECT_EQ(t[22], Valor(true));
    // The list just written is read into a fresh roof opening, which closes the round trip for the
    // skylight well.
    auto nuevo = o.conocido(true);
    nuevo->importarDeQivElementosProteccionSolar(t);
    auto pozo = nuevo->dispositivo("lucernario");
    ASSERT_TRUE(pozo);
    EXPECT_DOUBLE_EQ(pozo->getFloat("altura"), 1.2);
    EXPECT_DOUBLE_EQ(pozo->getFloat("anchura"), 0.8);
}

// --- the host opening object

std::shared_ptr<qv4z::ObjetoHost> objetoEstimado(const char* marco) {
    // The figures are held as text. The area agrees with the sizes, 1.2 x 1.5 x 2.0 = 3.60, and
    // the wall is given by name, which must match the fixture's wall for the import to find it.
    // The tests pass "100" as frame share to get a door and a lower figure to get a window.
    auto h = std::make_shared<oe::HuecoEstimadas>();
    h->set("descripcion", Valor("Ventana salón"));
    h->set("cerramientoAsociado", Valor("Fachada sur"));
    h->set("superficie", Valor("3.60"));
    h->set("porcMarco", Valor(marco));
    h->set("permeabilidadValor", Valor("27.0"));
    h->set("absortividadValor", Valor("0.6"));
    h->set("longitud", Valor("1.2"));
    h->set("altura", Valor("1.5"));
    h->set("multiplicador", Valor("2.0"));
    h->set("subgrupo", Valor("Edificio Objeto"));
    h->set("tipoVidrio", Valor("Doble"));
    h->set("tipoMarco", Valor("PVC"));
    return h;
}

TEST(ObjetoHostHueco, ImportacionYExportacionEnUnaCopia) {
    ObraHuecos o;
    auto objeto = objetoEstimado("30.0");
    auto h = modelo::crear<HuecoEstimado>({{"proyecto", o.p}});
    // The new opening has only its project; name, wall and figures come from the host object, and
    // the project is where the wall's name is looked up.
    h->importarDeQiv(Valor(objeto));
    EXPECT_EQ(h->getText("nombre"), "Ventana salón");
    EXPECT_EQ(h->getRegistro("cerramiento"), o.muro);
    EXPECT_DOUBLE_EQ(h->getFloat("superficie"), 1.2 * 1.5 * 2.0);
    EXPECT_EQ(h->getText("tipoVidrio"), "Doble");

    // The copy is renamed before either export, so that any object shared between the two would
    // show up as a wrong description in one of the results.
    auto copia = h->duplicarHueco();
    copia->set("nombre", "Otra");
    const Valor a = h->exportarAAplicacionQiv();
    const Valor b = copia->exportarAAplicacionQiv();
    // Neither the host's object nor another opening's result is written into.
    EXPECT_FALSE(a.mismoObjeto(Valor(objeto)));
    EXPECT_FALSE(a.mismoObjeto(b));
    EXPECT_EQ(objeto->get("descripcion"), Valor("Ventana salón"));
    EXPECT_EQ(a.comoObjeto()->get("descripcion"), Valor("Ventana salón"));
    EXPECT_EQ(b.comoObjeto()->get("descripcion"), Valor("Otra"));
    // The area goes back with two decimals, as it came. The orientation below was not set on the
    // source object; the export supplies it.
    EXPECT_EQ(a.comoObjeto()->get("superficie"), Valor("3.60"));
    EXPECT_EQ(a.comoObjeto()->get("orientacion"), Valor("Sur"));

    // A door's known copy goes to a new object of the known class.
    auto puerta = modelo::crear<PuertaEstimada>({{"proyecto", o.p}});
    puerta->importarDeQiv(Valor(objetoEstimado("100")));
    const Valor dc = puerta->duplicarHueco()->exportarAAplicacionQiv();
    EXPECT_EQ(dc.comoObjeto()->clase().nombre, "HuecoConocidas");
}

// An opening inside a set of measures has no project of its own, so the wall's name is looked up
// in the set's project. The import must not link the opening to that project as a side effect.
TEST(ObjetoHostHueco, HuecoDeConjuntoBuscaEnElProyectoDelConjunto) {
    ObraHuecos o;
    auto conjunto = modelo::crear<ConjuntoMedidaMejora>({{"proyecto", o.p}});
    auto h = modelo::crear<HuecoEstimado>({{"conjunto", conjunto}});
    h->importarDeQiv(Valor(objetoEstimado("30.0")));
    EXPECT_EQ(h->getRegistro("cerramiento"), o.muro);
    EXPECT_TRUE(h->get("proyecto").esNone());
}

// Doors and windows share the host class HuecoEstimadas, and a frame share of 100 marks the door.
// The export rewrites "100" as "100.0", and the type table must still pick the door's row from it.
TEST(ObjetoHostHueco, LaPuertaExportadaSigueSiendoPuerta) {
    ObraHuecos o;
    auto puerta = modelo::crear<PuertaEstimada>({{"proyecto", o.p}});
    puerta->importarDeQiv(Valor(objetoEstimado("100")));
    const Valor exportada = puerta->exportarAAplicacionQiv();
    EXPECT_EQ(exportada.comoObjeto()->get("porcMarco"), Valor("100.0"));
    const auto* fila = tablaTiposHueco().buscar(exportada);
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->crear()->nombreClase(), "PuertaEstimada");
}

// A project file gives plain host objects of the opening classes: each kind
// writes back the attributes it read, nothing of a new object's blank table.
TEST(ObjetoHostHueco, ObjetoSimpleDeArchivoVuelveConSusAtributos) {
    ObraHuecos o;
    // Pairs a host class name with the maker of the record that reads it.
    struct Caso {
        const char* clase;
        std::function<std::shared_ptr<Hueco>()> crear;
    };
    for (const Caso& c : {Caso{"HuecoEstimadas",
                               [&] {
                                   return modelo::crear<HuecoEstimado>({{"proyecto", o.p}});
                               }},
                          Caso{"HuecoConocidas", [&] {
                                   return modelo::crear<HuecoConocido>({{"proyecto", o.p}});
                               }}}) {
        // The typed object's attributes copied onto a plain one, as the file reader makes it.
        auto tipado = objetoEstimado("30.0");
        // The plain object must lack this attribute; if the export added it back, the comparison
        // of names below would fail.
        tipado->borrar("datosHueco");
        // A known window carries three figures where the estimated one carries the glass and frame
        // types.
        if (std::string(c.clase) == "HuecoConocidas") {
            tipado->borrar("tipoVidrio");
            tipado->borrar("tipoMarco");
            tipado->set("UvidrioConocido", Valor("1.6"));
            tipado->set("GvidrioConocido", Valor("0.67"));
            tipado->set("UmarcoConocido", Valor("2.2"));
        }
        // Built from a class reference alone, the object has no typed defaults; its attributes are
        // the ones copied on the next line.
        auto simple = std::make_shared<qv4z::ObjetoHost>(
            qv4z::ReferenciaClase{"Envolvente.objetosEnvolvente", c.clase});
        simple->estado() = tipado->estado();
        auto h = c.crear();
        h->importarDeQiv(Valor(std::shared_ptr<qv4z::ObjetoHost>(simple)));
        const Valor e = h->exportarAAplicacionQiv();
        ASSERT_TRUE(e.esObjeto());
        EXPECT_FALSE(e.mismoObjeto(Valor(std::shared_ptr<qv4z::ObjetoHost>(simple))));
        EXPECT_EQ(e.comoObjeto()->clase().nombre, c.clase);
        // Comparing the names as sets catches both an attribute lost and one added, whatever their
        // order.
        std::set<std::string> antes, despues;
        for (const auto& [clave, v] : simple->estado()) antes.insert(clave.str());
        for (const auto& [clave, v] : e.comoObjeto()->estado()) despues.insert(clave.str());
        EXPECT_EQ(antes, despues) << c.clase;
        EXPECT_EQ(e.comoObjeto()->get("descripcion"), Valor("Ventana salón"));
    }
}

TEST(ObjetoHostHueco, EntradaMalaNombraElHueco) {
    ObraHuecos o;
    // With borrar set the attribute is removed instead of being given a value, to tell a missing
    // attribute from a bad one.
    struct Caso {
        const char* atributo;
        Valor valor;
        bool borrar;
    };
    const Caso casos[] = {{"porcMarco", Valor("treinta"), false},
                          {"absortividadValor", Valor("alta"), false},
                          {"tipoMarco", Valor(), true},
                          {"elementosProteccionSolar", Valor("nada"), false}};
    for (const auto& c : casos) {
        auto objeto = objetoEstimado("30.0");
        // The flag makes the import look at the protection list; without it the last case would
        // have no reason to fail.
        objeto->set("tieneProteccionSolar", true);
        if (c.borrar)
            objeto->borrar(c.atributo);
        else
            objeto->set(c.atributo, c.valor);
        auto h = modelo::crear<HuecoEstimado>({{"proyecto", o.p}});
        try {
            h->importarDeQiv(Valor(objeto));
            // ADD_FAILURE does not leave the test, so the remaining cases still run. The handler
            // takes any std::exception because a bad figure and a bad list raise different types.
            ADD_FAILURE() << c.atributo;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("Ventana salón"), std::string::npos) << e.what();
        }
    }
    // A figure that is no number, in the words the user reads; one with a comma is read.
    auto objeto = objetoEstimado("treinta");
    auto h = modelo::crear<HuecoEstimado>({{"proyecto", o.p}});
    try {
        h->importarDeQiv(Valor(objeto));
        ADD_FAILURE();
    } catch (const qv4z::CifraIlegible& e) {
        EXPECT_STREQ(
            e.what(),
            "el porcentaje de marco del hueco «Ventana salón» («treinta») no es un número");
    }
    // A decimal comma is accepted: "30,5" gives 30.5.
    h->importarDeQiv(Valor(objetoEstimado("30,5")));
    EXPECT_DOUBLE_EQ(h->getFloat("porcMarco"), 30.5);
}

// An opening's permeability or frame absorptance left blank on the host's page is no figure, as
// the host rates it: the opening has none, is exported whole with the blank as the host held it
// and its energy-data record leaves the figure empty; the permeability check's verdict is unknown,
// and the frame then gains nothing (the summer solar factor of an absorptance of 0). A word there
// is still refused; an opening the plug-in makes keeps the default permeability. (A blank one
// refused the whole project.)
TEST(ObjetoHostHueco, UnaCifraOptativaEnBlancoNoEsCifra) {
    ObraHuecos o;
    EXPECT_DOUBLE_EQ(modelo::crear<HuecoEstimado>()->getFloat("permeabilidad"), 27.0);
    // Imports an opening with one attribute replaced. Errors pass through to the caller, which the
    // last loop relies on, and the opening joins the project, so callers that go on must delete
    // it.
    const auto leido = [&](const char* atributo, const char* texto) {
        auto objeto = objetoEstimado("30.0");
        objeto->set(atributo, Valor(texto));
        auto h = modelo::crear<HuecoEstimado>({{"proyecto", o.p}});
        h->importarDeQiv(Valor(objeto));
        return h;
    };
    // The factor is taken before the opening is deleted, and the deletion keeps these helpers out
    // of the project's list, which is counted below.
    const auto factorSolar = [&](const char* absortividad) {
        auto h = leido("absortividadValor", absortividad);
        const double g = h->factorSolarHuecoVerano();
        h->delete_();
        return g;
    };
    // Shows first that absorptance does change the factor; otherwise the later equality between a
    // blank and 0 would prove nothing.
    EXPECT_GT(factorSolar("0.6"), factorSolar("0"));
    // The names of one figure in each place: host attribute, record field, and XML record and
    // element. palabras is the exact message for a word in its place, and sinCifra the check
    // particular to that figure.
    struct Caso {
        const char *atributo, *campo, *registro, *elemento, *palabras;
        std::function<void(HuecoEstimado&, const char* blanco)> sinCifra;
    };
    const Caso casos[] = {
        {"permeabilidadValor", "permeabilidad", "Opening", "WindowAirPermeability",
         "la permeabilidad del hueco «Ventana salón» («alta») no es un número",
         [](HuecoEstimado& h, const char*) {
             h.calculoCumple_CTE2020_HE1_permeabilidadAire();
             EXPECT_TRUE(h.get("CTE2020_cumpleHE1_permeabilidadAire").esNone());
         }},
        {"absortividadValor", "absortividad", "Frame", "Absortance",
         "la absortividad del marco del hueco «Ventana salón» («alta») no es un número",
         [&](HuecoEstimado&, const char* blanco) {
             EXPECT_DOUBLE_EQ(factorSolar(blanco), factorSolar("0"));
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.atributo);
        // An empty text and one of two spaces both count as blank, yet each must be exported
        // exactly as it was held: the spaces are not trimmed away.
        for (const char* blanco : {"", "  "}) {
            SCOPED_TRACE(std::string("«") + blanco + "»");
            auto h = leido(c.atributo, blanco);
            EXPECT_TRUE(h->get(c.campo).esNone());
            EXPECT_TRUE(h->esCorrecto());
            const Valor lista = getArrayAplicacionQivHuecos(*o.p);
            // The count of one holds only because each pass deletes its opening at the end.
            ASSERT_EQ(lista.size(), 1u);
            EXPECT_EQ(lista[0].comoObjeto()->get(c.atributo), Valor(blanco));
            c.sinCifra(*h, blanco);
            pugi::xml_document doc;
            h->exportarAXML(doc.append_child("QIV"));
            const auto elemento = doc.child("QIV").child(c.registro).child(c.elemento);
            // A missing element would also read as empty text, so its presence is checked first.
            ASSERT_TRUE(elemento);
            EXPECT_STREQ(elemento.child_value(), "");
            h->delete_();
        }
    }
    for (const auto& c : casos) {
        SCOPED_TRACE(c.atributo);
        try {
            leido(c.atributo, "alta");
            ADD_FAILURE();
        } catch (const qv4z::CifraIlegible& e) {
            EXPECT_STREQ(e.what(), c.palabras);
        }
    }
}

// An opening without a wall is left out of the list, which keeps the good one. The omission is
// noted in the project only when the second argument is true, so building the list once without it
// and once with it leaves one error, not two.
TEST(ObjetoHostHueco, ListaDelProyectoSinAnotarDosVeces) {
    ObraHuecos o;
    o.conocido();
    auto malo = modelo::crear<HuecoConocido>({{"proyecto", o.p}, {"nombre", "Sin muro"}});
    EXPECT_EQ(getArrayAplicacionQivHuecos(*o.p).size(), 1u);
    EXPECT_TRUE(o.p->erroresExportacion.empty());
    getArrayAplicacionQivHuecos(*o.p, true);
    EXPECT_EQ(o.p->erroresExportacion.size(), 1u);
}

}  // namespace
