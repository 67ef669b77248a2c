/*
 * Exercises the window objects of the envelope and the glass and frame catalogue. A window object
 * takes its inputs through set, calculoPropiedadesTermicas turns them into Uvidrio, Gvidrio and
 * Umarco, and get reads them back. The estimated class starts from type names and the known class
 * from number texts, and an object can change from one to the other at run time. The catalogue is
 * searched by name or read whole as nested lists.
 */
#include <gtest/gtest.h>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/qv4z/Envolvente/objetosEnvolvente.h"

namespace oe = qv4z::Envolvente::objetosEnvolvente;
using qv4z::Valor;

namespace {

TEST(ObjetosEnvolvente, ListasVaciasDelHost) {
    auto a = oe::arrayHuecosVacio();
    ASSERT_EQ(a.size(), 26u);
    // Slots are found by position, so inserting one would shift these checks. This slot holds
    // text, while slot 24 reads as a number.
    EXPECT_EQ(a.item(4), Valor::bytes("1."));
    EXPECT_EQ(a.item(12).size(), 25u);
    EXPECT_EQ(a.item(12).item(24).size(), 2u);
    EXPECT_DOUBLE_EQ(a.item(24).comoFloat(), 1.0);
}

TEST(ObjetosEnvolvente, PropiedadesTermicasEstimadasYConocidas) {
    oe::HuecoEstimadas e;
    EXPECT_EQ(e.get("__tipo__"), Valor("HuecoEstimadas"));
    e.set("tipoVidrio", Valor::bytes("Doble"));
    e.set("tipoMarco", Valor::bytesDesdeUtf8("Metálico con RPT"));
    e.calculoPropiedadesTermicas();
    EXPECT_DOUBLE_EQ(e.get("Uvidrio").comoFloat(), 3.0);
    EXPECT_DOUBLE_EQ(e.get("Gvidrio").comoFloat(), 0.75);
    EXPECT_DOUBLE_EQ(e.get("Umarco").comoFloat(), 4.0);

    oe::HuecoConocidas c;
    c.set("UvidrioConocido", Valor::bytes("1.4"));
    // A decimal comma is accepted like a point: this reads as 0.6.
    c.set("GvidrioConocido", Valor::bytes("0,6"));
    c.set("UmarcoConocido", Valor::bytes("2.0"));
    // The flag alters glass and frame alike: 1.4 becomes about 1.118, 0.6 becomes 0.492 and 2.0
    // becomes about 1.471.
    c.set("dobleVentana", true);
    c.calculoPropiedadesTermicas();
    // Double window: 1/(1/1.4 + 0.18), g × 0.82, frame 1/(1/2 + 0.18).
    EXPECT_DOUBLE_EQ(c.get("Uvidrio").comoFloat(), 1.0 / (1.0 / 1.4 + 0.18));
    EXPECT_DOUBLE_EQ(c.get("Gvidrio").comoFloat(), 0.6 * 0.82);
    EXPECT_DOUBLE_EQ(c.get("Umarco").comoFloat(), 1.0 / (0.5 + 0.18));
    // No glass given (a door): 0, not a failure.
    c.set("UvidrioConocido", Valor::bytes(""));
    c.set("dobleVentana", false);
    // Recalculating must overwrite the earlier results; otherwise Uvidrio would still be about
    // 1.118.
    c.calculoPropiedadesTermicas();
    EXPECT_DOUBLE_EQ(c.get("Uvidrio").comoFloat(), 0.0);
    // Unlike a blank field, text that is not a number is rejected.
    c.set("GvidrioConocido", Valor::bytes("abc"));
    EXPECT_THROW(c.calculoPropiedadesTermicas(), libreriaQV4Z::ErrorEntrada);
}

TEST(ObjetosEnvolvente, RegistroYCambioDeClase) {
    // Registration comes before creation, which asks for the class by module and name.
    qv4z::Envolvente::registrarClases();
    auto o = qv4z::crearObjetoHost({oe::kModulo, "HuecoEstimadas"});
    ASSERT_TRUE(o);
    auto h = std::dynamic_pointer_cast<oe::HuecoHost>(o);
    ASSERT_TRUE(h);
    // An estimated object turned into a known one refreshes from the known texts.
    h->setClase({oe::kModulo, "HuecoConocidas"});
    h->set("UvidrioConocido", Valor::bytes("2.5"));
    h->set("GvidrioConocido", Valor::bytes("0.5"));
    h->set("UmarcoConocido", Valor::bytes("3.0"));
    // The calculation follows the class set at run time, not the one the object was created with:
    // 2.5 can only come from the known text.
    h->calculoPropiedadesTermicas();
    EXPECT_DOUBLE_EQ(h->get("Uvidrio").comoFloat(), 2.5);
    // A deep copy keeps the typed object.
    auto copia = std::dynamic_pointer_cast<oe::HuecoHost>(h->copiaProfunda());
    // The cast gives null if the copy has lost its C++ type.
    ASSERT_TRUE(copia);
    EXPECT_DOUBLE_EQ(copia->get("Umarco").comoFloat(), 3.0);
}

}  // namespace

#include "plataforma/qv4z/Envolvente/libreriaVidriosMarcos.h"

namespace {

TEST(LibreriaVidriosMarcos, CatalogoDelCodigo) {
    namespace lvm = qv4z::Envolvente::libreriaVidriosMarcos;
    // Frames of the catalogue (vertical): PVC two chambers 2.2, metal without break 5.7.
    EXPECT_DOUBLE_EQ(lvm::buscarMarco("VER_PVC dos cámaras")->U, 2.2);
    EXPECT_DOUBLE_EQ(lvm::buscarMarco("VER_Normal sin rotura de puente térmico")->U, 5.7);
    // Generic double glazing: U 3.3, g = 0.87 × shading coefficient 0.930 = 0.809.
    auto d = lvm::buscarVidrio("Doble");
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ(d->U, 3.3);
    // The product is 0.8091, so this tolerance requires the value rounded to three decimals.
    EXPECT_NEAR(d->g, 0.809, 1e-9);
    EXPECT_FALSE(lvm::buscarVidrio("Vidrio de diamante"));
    auto v = lvm::libreriaVidriosMarcos();
    ASSERT_EQ(v.size(), 2u);
    // Exact counts: adding or removing a catalogue entry means updating them.
    EXPECT_EQ(v.item(0).item(1).size(), 258u);
    EXPECT_EQ(v.item(1).item(1).size(), 17u);
}

}  // namespace
