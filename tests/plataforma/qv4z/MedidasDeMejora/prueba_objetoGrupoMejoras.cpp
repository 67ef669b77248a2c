/*
 * Checks that improvement sets, constructions and zones survive being serialised and read back as
 * their own typed classes, with the same attributes. Each round trip wraps the object in a Valor,
 * writes it, reads it, and casts the generic object it gets to the expected class. The fixture
 * registers the host classes beforehand, since the reader has to know them to build the typed
 * objects. Deep copying is tested beside this because it treats the original building differently:
 * a copy carries it, the serialised form does not.
 */
#include "plataforma/qv4z/LibreriasQV4Z/menuCerramientos.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"

#include <gtest/gtest.h>

using namespace qv4z;
using namespace qv4z::MedidasDeMejora::objetoGrupoMejoras;
using qv4z::LibreriasQV4Z::menuCerramientos::composicionCerramiento;
using qv4z::ventanaSubgrupo::claseZona;

namespace {

// googletest calls SetUpTestSuite once, before the first test of the suite, so the tests share one
// registration.
struct Registro : ::testing::Test {
    static void SetUpTestSuite() {
        registrarClasesHost();
        LibreriasQV4Z::menuCerramientos::registrarClasesHost();
        ventanaSubgrupo::registrarClasesHost();
    }
};

// A generic host object with a single attribute, enough to tell whether the building was dropped,
// shared or copied.
Valor edificio() {
    auto e = std::make_shared<ObjetoHost>(ReferenciaClase{"datosEdificio", "datosEdificio"});
    e->set("casoValido", true);
    return Valor(e);
}

}  // namespace

TEST_F(Registro, GrupoGuardaSuEstadoYNoElEdificioOriginal) {
    auto g = grupoMedidasMejora::crear(
        {.nombre = Valor::bytes("Aislar fachadas"),
         .datosEdificioOriginal = edificio(),
         .mejoras =
             Valor::lista({Valor::lista(), Valor::lista({Valor(""), Valor::lista(), false})})});
    // This is the text of four letters, not an empty value, and it has to come back as a text.
    g->set("conjuntomedidamejora", Valor::texto("None"));
    const Valor leido = leerPickle(escribirPickle(Valor(std::shared_ptr<ObjetoHost>(g))));
    ASSERT_TRUE(leido.esObjeto());
    // The cast gives null if the reader built only a generic ObjetoHost, so it is asserted before
    // use.
    auto l = std::dynamic_pointer_cast<grupoMedidasMejora>(leido.comoObjeto());
    ASSERT_NE(l, nullptr) << "the reader makes the typed class";
    EXPECT_EQ(l->clase(), claseGrupoMedidasMejora);
    EXPECT_EQ(l->nombre(), Valor::bytes("Aislar fachadas"));
    // Checked apart from the value, because 8-bit and Unicode texts with the same plain letters
    // compare equal.
    EXPECT_TRUE(l->nombre().esBytes());
    EXPECT_EQ(l->get("conjuntomedidamejora"), Valor("None"));
    // Not given to crear, so this is the default, an empty text.
    EXPECT_EQ(l->caracteristicas(), Valor(""));
    EXPECT_EQ(l->mejoras()[1][2], Valor(false));
    // The building is left out of the written state: the member comes back empty and no attribute
    // of that name appears either.
    EXPECT_TRUE(l->datosEdificioOriginal.esNone());
    EXPECT_FALSE(l->has("datosEdificioOriginal"));
}

TEST_F(Registro, CopiaProfundaIndependiente) {
    auto g = grupoMedidasMejora::crear(
        {.nombre = Valor::bytes("G"), .datosEdificioOriginal = edificio()});
    auto c = std::dynamic_pointer_cast<grupoMedidasMejora>(g->copiaProfunda());
    ASSERT_NE(c, nullptr);
    // Changes a nested list and an attribute of the copy; a shallow copy would share the list and
    // g would grow as well.
    c->mejoras().push(1);
    c->set("nombre", Valor::bytes("H"));
    EXPECT_TRUE(g->mejoras().empty());
    EXPECT_EQ(g->nombre(), Valor::bytes("G"));
    ASSERT_TRUE(c->datosEdificioOriginal.esObjeto());
    // The copy has a building of its own, a different object with equal content.
    EXPECT_FALSE(c->datosEdificioOriginal.mismoObjeto(g->datosEdificioOriginal));
    EXPECT_EQ(c->datosEdificioOriginal.comoObjeto()->get("casoValido"), Valor(true));
}

TEST_F(Registro, MejoraEdificioCompletoGuardaLaRutaEnMejoras) {
    auto m = mejoraEdificioCompleto::crear({.nombre = Valor::bytes("Rehabilitación"),
                                            .fileName = Valor::bytes("/tmp/mejorado.qiv"),
                                            .caracteristicas = Valor::bytes("SATE 8 cm")});
    // For a whole-building improvement, mejoras holds the path given as fileName, where a group
    // holds a list.
    EXPECT_EQ(m->mejoras(), Valor("/tmp/mejorado.qiv"));
    // Replaced after creation, so the round trip has to carry the current path and not the one
    // passed to crear.
    m->setMejoras(Valor::bytes("/otra/ruta.qiv"));
    const Valor leido = leerPickle(escribirPickle(Valor(std::shared_ptr<ObjetoHost>(m))));
    auto l = std::dynamic_pointer_cast<mejoraEdificioCompleto>(leido.comoObjeto());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->clase().nombre, "mejoraEdificioCompleto");
    EXPECT_EQ(l->mejoras(), Valor("/otra/ruta.qiv"));
    EXPECT_EQ(l->caracteristicas(), Valor("SATE 8 cm"));
}

TEST_F(Registro, ComposicionYZonaVuelvenIguales) {
    auto c = composicionCerramiento::crear(
        {.nombre = Valor::bytesDesdeUtf8("Fábrica de ladrillo"),
         .transmitancia = 1.35,
         .peso = 240.0,
         .materiales =
             Valor::lista({Valor::lista({Valor("Ladrillo"), 0.115, 0.567, 1020.0, 1000.0, Valor(""),
                                         Valor("C"), Valor("Fábricas"), 10.0})})});
    auto z = claseZona::crear(Valor::bytes("Viviendas"), 1240.0);
    // Both objects travel in one list, so one reading has to tell two classes apart and keep their
    // order.
    const Valor leido = leerPickle(escribirPickle(Valor::lista(
        {Valor(std::shared_ptr<ObjetoHost>(c)), Valor(std::shared_ptr<ObjetoHost>(z))})));
    auto lc = std::dynamic_pointer_cast<composicionCerramiento>(leido[0].comoObjeto());
    auto lz = std::dynamic_pointer_cast<claseZona>(leido[1].comoObjeto());
    ASSERT_TRUE(lc && lz);
    EXPECT_EQ(lc->nombre().comoTexto(), "Fábrica de ladrillo");
    // The accented name is stored as 8-bit text and has to stay so, although comoTexto decodes it
    // for the comparison above.
    EXPECT_TRUE(lc->nombre().esBytes());
    EXPECT_EQ(lc->materiales()[0][2], Valor(0.567));
    EXPECT_EQ(lz->superficie(), Valor(1240.0));
    // Not passed to crear: the default root is written and read with the zone.
    EXPECT_EQ(lz->raiz(), Valor("Edificio Objeto"));
    // A zone read without some attribute keeps only what was stored.
    EXPECT_EQ(claseZona().nombre(), Valor(""));
}
