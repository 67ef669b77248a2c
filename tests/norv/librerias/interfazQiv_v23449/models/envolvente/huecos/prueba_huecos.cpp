// The opening record, its quantities, the kinds' glass and frame values, the
// solar-factor correctors and the 2020 checks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fixtureHuecos.h"
#include "plataforma/qv4z/Calculos/funcionFactorSombra/funcionFactorSombra.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"
#include "tests/comun/fuenteHostFalsa.h"

namespace {

using namespace norv::interfazQiv;
using pruebas::dispositivo;
using pruebas::ObraHuecos;
using qv4z::Valor;
namespace fs = qv4z::Calculos::funcionFactorSombra;

// Registered during static initialisation, before any test runs. Googletest takes ownership of the
// environment, so it must not be deleted; the variable exists only to make the call happen.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

// --- record

TEST(Hueco, ArgumentosYDimensiones) {
    // The height is given as text to check that the factory converts it before multiplying: 1.2 ×
    // 1.5 = 1.8.
    auto a = Hueco::crearConArgumentos<HuecoConocido>({{"longitud", 1.2}, {"altura", "1.5"}});
    EXPECT_DOUBLE_EQ(a->getFloat("multiplicador"), 1.0);
    EXPECT_DOUBLE_EQ(a->getFloat("superficie"), 1.2 * 1.5);
    EXPECT_EQ(a->tipo(), "Conocido");
    // A given area wins over the dimensions, as the host's does.
    auto b = Hueco::crearConArgumentos<HuecoEstimado>(
        {{"superficie", 2.0}, {"longitud", 1.0}, {"altura", 1.0}, {"tipoVidrio", "Doble"}});
    EXPECT_DOUBLE_EQ(b->getFloat("superficie"), 2.0);
    EXPECT_EQ(b->getText("tipoVidrio"), "Doble");
    EXPECT_TRUE(b->get("tipoMarco").esNone());
    EXPECT_EQ(b->tipo(), "Estimado");
    // An area alone stays; without it the area is reported missing.
    auto c = Hueco::crearConArgumentos<PuertaEstimada>(
        {{"superficie", 3.5}, {"umbralActivacionProteccionSolar", 300.0}});
    EXPECT_DOUBLE_EQ(c->getFloat("superficie"), 3.5);
    EXPECT_TRUE(c->validador_superficie().empty());
    // The factory does not store this argument on the door, even though it was passed above; a
    // test that needs the threshold sets it after creation.
    EXPECT_TRUE(c->get("umbralActivacionProteccionSolar").esNone());
    EXPECT_FALSE(Hueco::crearConArgumentos<PuertaEstimada>()->validador_superficie().empty());
}

TEST(Hueco, ArgumentoQueNoEsNumeroNoDejaRegistro) {
    // Counted beforehand because a failed creation must leave no record behind in the global
    // collection.
    const auto antes = Hueco::objects.count();
    try {
        // The name is passed so the message can say which opening failed. Here an empty text is an
        // error, unlike in importarDimensiones, which skips it.
        Hueco::crearConArgumentos<HuecoConocido>({{"nombre", "V9"}, {"superficie", ""}});
        FAIL();
    } catch (const modelo::ErrorModelo& e) {
        EXPECT_NE(std::string(e.what()).find("V9"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("superficie"), std::string::npos);
    }
    EXPECT_EQ(Hueco::objects.count(), antes);
}

TEST(Hueco, ImportarDimensionesIgnoraLoQueNoEsNumero) {
    auto h = modelo::crear<HuecoConocido>();
    // The fourth argument is the area. It is kept because the height is blank, so there is no
    // product to replace it.
    h->importarDimensiones(Valor("2"), Valor(""), Valor(""), Valor("3.5"));
    EXPECT_DOUBLE_EQ(h->getFloat("longitud"), 2.0);
    EXPECT_TRUE(h->get("altura").esNone());
    EXPECT_DOUBLE_EQ(h->getFloat("superficie"), 3.5);
    for (const char* noEsNumero : {"1.234,5", "dos", "1,5 m"}) {
        h->importarDimensiones(Valor(noEsNumero));
        // Unreadable text leaves the earlier 2.0 in place; it neither clears the field nor throws.
        // Mixing a point and a comma, or adding a unit, makes the text unreadable.
        EXPECT_DOUBLE_EQ(h->getFloat("longitud"), 2.0) << noEsNumero;
    }
    // A decimal comma is read as the host's page reads it.
    h->importarDimensiones(Valor("1,5"), Valor(" 2,0 "), Valor("1"));
    EXPECT_DOUBLE_EQ(h->getFloat("longitud"), 1.5);
    // With both sides known the area becomes 1.5 × 2.0 = 3.0, replacing the 3.5 imported before.
    EXPECT_DOUBLE_EQ(h->getFloat("superficie"), 3.0);
}

TEST(Hueco, CopiasDeLosTipos) {
    ObraHuecos o;
    auto v = o.conocido();
    // This field and the next are set after creation, so the copy has to carry over more than the
    // factory's arguments.
    v->set("umbralActivacionProteccionSolar", 300.0);
    v->set("CTE2020_HE1_modificado", false);
    dispositivo<Toldo>(v, {{"tipo", "A"}, {"tipoTejido", "opaco"}, {"angulo", 60.0}});
    auto copia = v->duplicarHueco();
    EXPECT_EQ(copia->getRegistro("proyecto"), o.p);
    EXPECT_EQ(copia->getRegistro("cerramiento"), o.muro);
    EXPECT_DOUBLE_EQ(copia->getFloat("UvidrioConocido"), 2.7);
    EXPECT_DOUBLE_EQ(copia->getFloat("umbralActivacionProteccionSolar"), 300.0);
    EXPECT_FALSE(copia->getBool("CTE2020_HE1_modificado"));
    // The awning belongs to the original: devices are not copied along with the opening.
    EXPECT_FALSE(copia->tieneElementosProteccionSolar());
    // Elsewhere when told.
    auto otra = v->duplicarHueco(nullptr, o.cubierta);
    EXPECT_EQ(otra->getRegistro("cerramiento"), o.cubierta);

    // A door's copy is a known window whose values already hold the double window.
    auto puerta = Hueco::crearConArgumentos<PuertaEstimada>({{"proyecto", o.p},
                                                             {"cerramiento", o.muro},
                                                             {"superficie", 2.0},
                                                             {"porcMarco", 100.0},
                                                             {"tieneDobleVentana", true},
                                                             {"tipoMarco", "Madera"}});
    // The copy comes back as a general opening, so the cast proves its kind; the ASSERT stops the
    // test before a null pointer is used.
    auto deLaPuerta = std::dynamic_pointer_cast<HuecoConocido>(puerta->duplicarHueco());
    ASSERT_TRUE(deLaPuerta);
    // The frame takes 100 % of the door, so there is no glass and its U is 0.
    EXPECT_DOUBLE_EQ(deLaPuerta->getFloat("UvidrioConocido"), 0.0);
    // The flag has to be off because the stored values already include the second window; left on,
    // the correction would apply twice and the frame's U below would no longer match the door's.
    EXPECT_FALSE(deLaPuerta->getBool("tieneDobleVentana"));
    EXPECT_DOUBLE_EQ(deLaPuerta->Umarco(), puerta->Umarco());
}

TEST(Dispositivos, ArgumentosYMedidasDelHueco) {
    ObraHuecos o;
    auto v = o.conocido();
    auto r =
        ProteccionSolar::crearConArgumentos<Retranqueo>({{"hueco", v}, {"profundidad", "0.2"}});
    // Height and width were not given, so they come from the opening: its altura of 1.5 and its
    // longitud of 1.2.
    EXPECT_DOUBLE_EQ(r->getFloat("altura"), 1.5);
    EXPECT_DOUBLE_EQ(r->getFloat("anchura"), 1.2);
    auto vol = ProteccionSolar::crearConArgumentos<Voladizo>({{"hueco", v}, {"altura", 2.0}});
    EXPECT_DOUBLE_EQ(vol->getFloat("altura"), 2.0);
    // Only the missing measures the opening can supply are filled; the overhang's own length is
    // left as none, and a height that was given, 2.0 here, is kept.
    EXPECT_TRUE(vol->get("longitud").esNone());
    auto suelto = ProteccionSolar::crearConArgumentos<Lucernario>({{"profundidad", 0.5}});
    EXPECT_TRUE(suelto->get("altura").esNone());
    EXPECT_DOUBLE_EQ(suelto->anguloInclinacion(), 0.0);
    auto toldo = ProteccionSolar::crearConArgumentos<Toldo>({{"tipo", "C"}, {"angulo", "12.5"}});
    EXPECT_DOUBLE_EQ(toldo->getFloat("angulo"), 12.5);
    EXPECT_FALSE(toldo->esCorrecto());
    // An incomplete awning fails its check, but asking for its winter corrector still works and
    // gives 1.
    EXPECT_EQ(toldo->correctorFactorSolarInvierno(), 1.0);
    // An explicit null for the angle is refused, not stored as none.
    EXPECT_THROW(ProteccionSolar::crearConArgumentos<LamasVerticales>({{"angulo", nullptr}}),
                 modelo::ErrorModelo);
    v->set("nombre", "Ventana baño");
    // The text form drops characters outside ASCII, so "baño" becomes "bao"; the stored name is
    // unchanged.
    EXPECT_EQ(r->repr(), "Retranqueo: Ventana bao");
}

// --- quantities

TEST(Hueco, CantidadesDerivadas) {
    ObraHuecos o;
    auto v = o.conocido();
    // Glass and frame are weighted by their shares: 0.7 × 2.7 + 0.3 × 5.7 = 1.89 + 1.71 = 3.6.
    EXPECT_NEAR(v->Uhueco(), 3.6, 1e-12);
    // The glass gives 0.7 × 0.75 = 0.525; the other 0.0513 comes from the frame.
    EXPECT_NEAR(v->factorSolarHuecoVerano(), 0.5763, 1e-12);
    EXPECT_EQ(v->orientacion(), "Sur");
    EXPECT_DOUBLE_EQ(v->anguloOrientacion(), 0.0);
    EXPECT_DOUBLE_EQ(v->anguloInclinacion(), std::numbers::pi / 2);
    o.muro->set("orientacion", "SO");
    // The angle is measured from south, positive towards the west and negative towards the east.
    // It is read from the wall on each call, so turning the wall is enough and the window is not
    // touched.
    EXPECT_DOUBLE_EQ(v->anguloOrientacion(), std::numbers::pi / 4);
    o.muro->set("orientacion", "NE");
    EXPECT_DOUBLE_EQ(v->anguloOrientacion(), -3 * std::numbers::pi / 4);
    auto techo = o.conocido(true);
    EXPECT_EQ(techo->orientacion(), "Techo");
    EXPECT_DOUBLE_EQ(techo->anguloOrientacion(), 0.0);
    EXPECT_GT(techo->irradiacionSolarMesJulio(), 0.0);
    v->set("nombre", "Baño");
    EXPECT_EQ(v->repr(), "HuecoConocido: Bao (" + std::to_string(v->id()) + ")");
}

TEST(Hueco, LimiteDeTransmitancia) {
    ObraHuecos o;
    auto v = o.conocido();
    v->set("porcMarco", 50.0);
    // The boundary is inclusive: a frame share of exactly 50 still has the stricter limit, and
    // 50.1 moves to 5.7.
    EXPECT_DOUBLE_EQ(v->getCTE2020_HE1_ULimite(), 1.8);  // D3: winter letter D
    v->set("porcMarco", 50.1);
    EXPECT_DOUBLE_EQ(v->getCTE2020_HE1_ULimite(), 5.7);
    o.p->set("HE1", "alpha3");
    v->set("porcMarco", 30.0);
    // The winter part of the zone may be a whole word such as "alpha", so it cannot be read as a
    // single character.
    EXPECT_DOUBLE_EQ(v->getCTE2020_HE1_ULimite(), 3.2);
    o.p->set("HE1", "X");
    // A zone without a known winter letter throws instead of returning some default limit.
    EXPECT_THROW(v->getCTE2020_HE1_ULimite(), modelo::ErrorModelo);
}

TEST(Hueco, ValoresDeLosTiposYDobleVentana) {
    ObraHuecos o;
    auto v = o.conocido();
    v->set("tieneDobleVentana", true);
    // The second window adds a resistance of 0.18 in series: 1 / (0.3704 + 0.18) gives about 1.817
    // from the 2.7 stored. The frame is treated the same way, while the solar value is multiplied
    // by 0.82.
    EXPECT_NEAR(v->Uvidrio(), 1 / (1 / 2.7 + 0.18), 1e-12);
    EXPECT_NEAR(v->Gvidrio(), 0.75 * 0.82, 1e-12);
    EXPECT_NEAR(v->Umarco(), 1 / (1 / 5.7 + 0.18), 1e-12);
    // A stored 0 reads 0, the limit, not a division by zero.
    v->set("UvidrioConocido", 0.0);
    EXPECT_DOUBLE_EQ(v->Uvidrio(), 0.0);
    v->set("porcMarco", 100.0);
    // With a frame share of 100 there is no glass, so the stored 0.75 is not used.
    EXPECT_DOUBLE_EQ(v->Gvidrio(), 0.0);

    auto e = Hueco::crearConArgumentos<HuecoEstimado>(
        {{"tipoVidrio", "Doble"}, {"tipoMarco", "PVC"}, {"porcMarco", 20.0}});
    // The expected values come straight from the host's table, with glass and frame in that order,
    // so the test follows the table instead of repeating its numbers.
    const auto t = qv4z::Envolvente::tablasValores::tablasValores(
        "Hueco", Valor(), Valor::lista({Valor("Doble"), Valor("PVC")}), Valor());
    EXPECT_DOUBLE_EQ(e->Uvidrio(), t.UCerramiento);
    EXPECT_DOUBLE_EQ(e->Gvidrio(), t.FSHueco);
    EXPECT_DOUBLE_EQ(e->Umarco(), t.UMarco);
    e->set("porcMarco", 100.0);
    EXPECT_DOUBLE_EQ(e->Uvidrio(), 0.0);
}

TEST(Hueco, ConversionAConocidoConDobleVentana) {
    ObraHuecos o;
    auto e = Hueco::crearConArgumentos<HuecoEstimado>({{"proyecto", o.p},
                                                       {"cerramiento", o.muro},
                                                       {"nombre", "V2"},
                                                       {"superficie", 2.0},
                                                       {"tipoVidrio", "Simple"},
                                                       {"tipoMarco", "Madera"},
                                                       {"porcMarco", 25.0},
                                                       {"tieneDobleVentana", true}});
    auto toldo = dispositivo<Toldo>(e, {{"tipo", "B"}, {"tipoTejido", "opaco"}, {"angulo", 30.0}});
    // Read before the conversion, which takes the estimated record out of the registry.
    const double u = e->Uvidrio();
    auto c = e->convertirAHuecoConocido();
    EXPECT_DOUBLE_EQ(c->getFloat("UvidrioConocido"), qv4z::redondear(u, 5));
    EXPECT_FALSE(c->getBool("tieneDobleVentana"));
    // The stored value is rounded to five decimals, so it may differ by up to 0.000005, hence the
    // tolerance. A double window left switched on would miss it by far more.
    EXPECT_NEAR(c->Uvidrio(), u, 1e-5);
    EXPECT_EQ(c->getText("nombre"), "V2");
    // The awning is moved to the new record, not copied, and the project ends with one opening:
    // the conversion replaces, it does not add.
    EXPECT_EQ(toldo->getRegistro("hueco"), c);
    EXPECT_FALSE(e->registrado());
    EXPECT_EQ(o.p->relacionados("huecos").size(), 1u);
}

// --- correctors

TEST(Hueco, CorrectoresCombinados) {
    ObraHuecos o;
    auto v = o.conocido();
    EXPECT_FALSE(v->tieneElementosProteccionSolar());
    EXPECT_EQ(v->correctorFactorSolar(), 1.0);
    EXPECT_EQ(v->correctorFactorSolarInvierno(), 1.0);
    EXPECT_EQ(v->correctorFactorSolarVerano(), 1.0);

    dispositivo<OtroElementoCorrectorSolar>(
        v, {{"correctorFactorSolarInvierno", 0.6}, {"correctorFactorSolarVerano", 0.5}});
    // This device states only winter and summer factors, so the annual one stays at the neutral 1.
    EXPECT_EQ(v->correctorFactorSolar(), 1.0);
    EXPECT_DOUBLE_EQ(v->correctorFactorSolarInvierno(), 0.6);
    EXPECT_DOUBLE_EQ(v->correctorFactorSolarVerano(), 0.5);

    auto w = o.conocido();
    dispositivo<Voladizo>(w, {{"longitud", 0.8}, {"distancia", 0.2}, {"altura", 1.5}});
    dispositivo<Retranqueo>(w, {{"profundidad", 0.25}, {"altura", 1.5}, {"anchura", 1.2}});
    const double a1 = fs::Factor_Sombra_Voladizos(0.8, 1.5, 0.2, "Sur");
    const double b1 = fs::Factor_Sombra_Retranqueo(0.25, 1.5, 1.2, "Sur");
    const auto a = fs::Factor_Sombra_Voladizos_Calculos(0.8, 1.5, 0.2, "Sur");
    const auto b = fs::Factor_Sombra_Retranqueo_Calculos(0.25, 1.5, 1.2, "Sur");
    EXPECT_DOUBLE_EQ(w->correctorFactorSolar(), a1 * b1);
    EXPECT_DOUBLE_EQ(w->correctorFactorSolarInvierno(), a.first * b.first);
    // Two devices multiply for the year and for winter, but in summer only the lower factor
    // counts. With factors of 0.8 and 0.9, for example, the product would be 0.72 and the summer
    // value 0.8.
    EXPECT_DOUBLE_EQ(w->correctorFactorSolarVerano(), std::min(a.second, b.second));
    ASSERT_EQ(w->elementosProteccionSolar().size(), 2u);

    // An awning: winter 1, summer its annual value, asked even on a roof.
    auto t = o.conocido();
    dispositivo<Toldo>(t, {{"tipo", "B"}, {"tipoTejido", "translúcido"}, {"angulo", 60.0}});
    const double ft = fs::Factor_Sombra_Toldos_B(fs::Translucido, "Sur", 60.0);
    EXPECT_DOUBLE_EQ(t->correctorFactorSolar(), ft);
    EXPECT_EQ(t->correctorFactorSolarInvierno(), 1.0);
    EXPECT_DOUBLE_EQ(t->correctorFactorSolarVerano(), std::min(1.0, ft));
}

TEST(Hueco, CorrectoresEnCubierta) {
    ObraHuecos o;
    auto h = o.conocido(true);
    dispositivo<Voladizo>(h);  // no sizes: a roof never asks the host
    EXPECT_TRUE(h->tieneElementosProteccionSolar());
    // The overhang is attached but does not count for the export from a roof; the skylight below
    // does. The two questions can therefore differ for the same opening.
    EXPECT_FALSE(h->tieneElementosProteccionSolarParaExportacionAAplicacionQIV());
    EXPECT_EQ(h->correctorFactorSolar(), 1.0);
    EXPECT_EQ(h->correctorFactorSolarVerano(), 1.0);

    auto l = o.conocido(true);
    dispositivo<Lucernario>(l, {{"altura", 1.2}, {"anchura", 0.8}, {"profundidad", 0.5}});
    const double c = fs::Factor_Sombra_Lucernarios(1.2, 0.8, 0.5);
    EXPECT_TRUE(l->tieneElementosProteccionSolarParaExportacionAAplicacionQIV());
    // The skylight has a single factor, used alike for the year, winter and summer, and it needs
    // no orientation.
    EXPECT_DOUBLE_EQ(l->correctorFactorSolar(), c);
    EXPECT_DOUBLE_EQ(l->correctorFactorSolarInvierno(), c);
    EXPECT_DOUBLE_EQ(l->correctorFactorSolarVerano(), c);
}

TEST(Hueco, LamasQueDevuelvenMasDeLoQueLlegaNoPasanLaComprobacion) {
    ObraHuecos o;
    auto v = o.conocido();
    auto lamas = dispositivo<LamasHorizontales>(
        v, {{"angulo", 30.0}, {"transmisividad", 0.5}, {"reflectividad", 0.5}});
    // Transmitted and reflected shares that add up to exactly 1 are still accepted.
    EXPECT_TRUE(lamas->esCorrecto());
    EXPECT_DOUBLE_EQ(v->correctorFactorSolarInvierno(), 1.0);  // τ + ρ = 1
    lamas->set("transmisividad", 0.8);
    // 0.8 + 0.5 = 1.3, more than arrives. The corrector is not capped at 1, so it is the record's
    // own check that has to report it.
    EXPECT_GT(v->correctorFactorSolarInvierno(), 1.0);
    // The error is filed under the reflectivity field and names the window, V1, not just the
    // slats.
    const auto errores = lamas->getDiccErrores();
    ASSERT_TRUE(errores.count("reflectividad"));
    EXPECT_NE(errores.at("reflectividad").front().find("V1"), std::string::npos);
}

// --- 2020 checks

TEST(Hueco, Comprobaciones2020) {
    ObraHuecos o;
    auto v = o.conocido();
    v->calculoCumple_CTE2020_HE1_Ulimite();
    EXPECT_DOUBLE_EQ(v->getFloat("CTE2020_HE1_ULimite"), 1.8);
    // The window's 3.6 is above the limit of 1.8 for zone D.
    EXPECT_FALSE(v->getBool("CTE2020_cumpleHE1_ULimite"));
    v->calculoCumple_CTE2020_HE1_permeabilidadAire();  // 27 against 9 in D
    EXPECT_FALSE(v->getBool("CTE2020_cumpleHE1_permeabilidadAire"));
    v->set("permeabilidad", 9.0);
    v->calculoCumple_CTE2020_HE1_permeabilidadAire();
    // A value equal to the limit passes: 9 against 9.
    EXPECT_TRUE(v->getBool("CTE2020_cumpleHE1_permeabilidadAire"));

    // A renovation leaves out what it did not modify, even without a winter letter.
    o.p->set("CTE2020_tipoComprobacion", "reformaMenos25Envolvente");
    o.p->set("HE1", "X");
    v->set("CTE2020_HE1_modificado", false);
    // Zone "X" makes the limit lookup throw, so an unmodified opening must be skipped before the
    // limit is asked for.
    EXPECT_NO_THROW(v->calculoCumple_CTE2020_HE1_Ulimite());
    // The 1.8 and the false stored by the first check are cleared to none, so no stale result
    // remains from the earlier kind of project.
    EXPECT_TRUE(v->get("CTE2020_HE1_ULimite").esNone());
    EXPECT_TRUE(v->get("CTE2020_cumpleHE1_ULimite").esNone());
    // The other flag is independent; a missing limit is never met.
    v->calculoCumple_CTE2020_HE1_permeabilidadAire();
    // The result is false and not none: permeability is still checked here, and even a value of 9
    // cannot meet a limit that does not exist.
    EXPECT_FALSE(v->getBool("CTE2020_cumpleHE1_permeabilidadAire"));
    EXPECT_TRUE(v->get("CTE2020_HE1_permeabilidadAireLimite").esNone());
}

}  // namespace
