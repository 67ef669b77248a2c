// Lighting, primary air and energy contributions: host rows both ways, the
// powers and the daylight correction, the airflow and the contribution texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "plataforma/qv4z/Calculos/funcionIluminacionNatural/funcionIluminacionNatural.h"
#include "plataforma/qv4z/Calculos/funcionesCalculo/funcionesCalculo.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/entornoServicios.h"

namespace {

using namespace norv::interfazQiv;
using prueba::lista;
using prueba::tx;
using qv4z::Valor;

// The tests here share this fixture. They create installations with crearInstalacion, compare
// their exported host row item by item, and read rows back with leer against the same project.
class IluminacionAire : public prueba::EntornoServicios {
  protected:
    // The daylight test repeats the 400.0 and the usage text given here in its own calls to the
    // daylight functions, so changing either here means changing them there. The zone needs no
    // variable: it is tied to the project through its "proyecto" field, and the rows refer to it
    // by the name "Oficinas". The programme is a parameter because lighting control is accepted or
    // refused according to it.
    static std::shared_ptr<Proyecto> proyecto(const char* programa = "Gran Terciario") {
        auto p = nuevoProyecto(400.0, "D2", programa, "Intensidad Media - 12h");
        modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Oficinas"}, {"superficie", 100.0}});
        return p;
    }
};

// --- lighting -------------------------------------------------------------------------------

TEST_F(IluminacionAire, FilaDeIluminacionConocidaDeIdaYVuelta) {
    auto p = proyecto();
    auto l = crearInstalacion<IluminacionConocida>({{"proyecto", p},
                                                    {"nombre", "N"},
                                                    {"zona", "Oficinas"},
                                                    {"actividad", "A"},
                                                    {"potenciaInstalada", 1000.0},
                                                    {"iluminanciaMediaHorizontal", 500.0},
                                                    {"superficie", 100.0},
                                                    {"superficieConControlIluminacion", 40.0}});
    // The controlled area is taken only with daylight control.
    EXPECT_DOUBLE_EQ(l->getFloat("superficieConControlIluminacion"), 0.0);
    // Item 3 is derived, not entered: 1000 of power over 100 of area at 500 of illuminance gives
    // 1000 * 100 / (100 * 500) = 2.0. Power is a number in item 2 and a text in item 9, and the
    // areas are texts. Item 10 pairs the daylight tick with its controlled area, and the zone name
    // comes last.
    const Valor fila =
        lista({tx("N"), tx("iluminacion"), 1000.0, 2.0, tx(""), tx("100.0"), false, tx("A"),
               tx("Conocido(ensayado/justificado)"), lista({tx("1000.0"), tx("500.0")}),
               lista({false, tx("0.0")}), tx("Oficinas")});
    EXPECT_EQ(l->exportarAAplicacionQiv(), fila);
    auto b = leer<IluminacionConocida>(p, fila);
    EXPECT_EQ(b->nombreZona(), "Oficinas");
    // The zone name must resolve to a record of the project, not just survive as text; this relies
    // on the "Oficinas" zone that proyecto() creates.
    EXPECT_TRUE(b->getRegistro("zona"));
    EXPECT_EQ(b->exportarAAplicacionQiv(), fila);
    // Its areas typed and not numbers are refused, each by its own name, as the host's rating
    // names them (the controlled one where daylight control is ticked).
    const std::pair<int, std::string> areas[] = {
        {5, "el dato «Superficie iluminada [m²]» de la instalación «N» («cien») no es un número"},
        {10,
         "el dato «Superficie con control de la iluminación [m²]» de la instalación «N» "
         "(«cien») no es un número"}};
    // The ticked control with a valid 40.0 goes in for both cases, so the controlled area is read
    // and the item under test is the only unreadable one. The deep copy keeps these edits,
    // including the one inside the nested list, out of fila, which is used again below.
    for (const auto& [item, palabras] : areas) {
        Valor mala = fila.copiaProfunda();
        mala[10] = lista({true, tx("40.0")});
        if (item == 10)
            mala[10][1] = tx("cien");
        else
            mala[item] = tx("cien");
        // The message is compared whole, so the exception is caught by hand. ADD_FAILURE covers
        // the case where the row is accepted, and prints the message that was expected.
        try {
            leer<IluminacionConocida>(p, mala);
            ADD_FAILURE() << palabras;
        } catch (const qv4z::CifraIlegible& e) {
            EXPECT_EQ(e.what(), palabras);
        }
    }

    // A lit area left blank is none, as the host rates it: the lighting counts its whole power,
    // daylight control or not, and goes back as the host held it, its VEEI too. (It was refused.)
    for (const char* blanco : {"", "  "}) {
        SCOPED_TRACE(std::string("«") + blanco + "»");
        Valor sinArea = fila.copiaProfunda();
        // With no area there is nothing to divide the power by, so the VEEI item is blank as well,
        // and the export must return it blank instead of computing a figure.
        sinArea[3] = tx("");
        sinArea[5] = tx(blanco);
        sinArea[10] = lista({true, tx("40.0")});
        auto c = leer<IluminacionConocida>(p, sinArea);
        EXPECT_TRUE(c->get("superficie").esNone());
        auto errores = c->getDiccErrores();
        // errores is a local copy, so indexing it is harmless: a field with no entry yields an
        // empty list and passes just like one whose list is empty.
        EXPECT_TRUE(errores["superficie"].empty() &&
                    errores["superficieConControlIluminacion"].empty());
        EXPECT_DOUBLE_EQ(c->potenciaReal(), 1000.0);
        EXPECT_EQ(c->exportarAAplicacionQiv(), sinArea);
    }

    // An estimated one keeps its lamp kind; its power follows the lamp table.
    const auto& lamparas = qv4z::Calculos::funcionesCalculo::diccLuminarias();
    // Whichever lamp comes first in the table will do, because the expected figures are computed
    // from its own pair of factors and not written as constants.
    const auto& [lampara, par] = *lamparas.begin();
    auto e = crearInstalacion<IluminacionEstimada>({{"proyecto", p},
                                                    {"nombre", "E"},
                                                    {"tipoLampara", lampara},
                                                    {"iluminanciaMediaHorizontal", 500.0},
                                                    {"superficie", 100.0}});
    // Power is illuminance times area over the product of the two factors. Dividing it again by
    // area and illuminance, times 100, leaves 100 over that product for the VEEI. A product of 50
    // would give a power of 1000 and a VEEI of 2.
    EXPECT_NEAR(e->potencia(), 500.0 * 100.0 / (par.first * par.second), 1e-9);
    EXPECT_NEAR(e->veei(), 100.0 / (par.first * par.second), 1e-12);
    auto f = leer<IluminacionEstimada>(p, e->exportarAAplicacionQiv());
    EXPECT_EQ(f->getText("tipoLampara"), lampara);
}

TEST_F(IluminacionAire, PotenciaCorregidaPorLuzNatural) {
    auto p = proyecto();
    auto l = crearInstalacion<IluminacionConocida>({{"proyecto", p},
                                                    {"nombre", "Planta"},
                                                    {"potenciaInstalada", 500.0},
                                                    {"iluminanciaMediaHorizontal", 500.0},
                                                    {"superficie", 100.0},
                                                    {"controlDeLaIluminacion", true},
                                                    {"superficieConControlIluminacion", 40.0}});
    // Without openings the daylight figure is 0: nothing to correct.
    EXPECT_DOUBLE_EQ(l->potenciaReal(), 500.0);
    // With a glazed opening the host's share applies to the controlled area only.
    const Valor hueco = Valor::mapa({{tx("superficie"), 20.0},
                                     {tx("Gvidrio"), 0.7},
                                     {tx("porcMarco"), 0.2},
                                     {tx("correctorFSCTE"), 1.0},
                                     {tx("orientacion"), tx("S")},
                                     {tx("subgrupo"), tx("Edificio Objeto")}});
    const auto antes = huecosParaIluminacion;
    // The model gets its openings through this replaceable function, so the same single row feeds
    // both potenciaReal and the direct daylight calls below. The lambda holds hueco by reference,
    // so hueco has to outlive its use.
    huecosParaIluminacion = [&](Proyecto&) { return lista({hueco}); };
    namespace natural = qv4z::Calculos::funcionIluminacionNatural;
    const double gVis = natural::calculoRadiacionSolarHuecosParaIluminacion(lista({hueco}), 400.0,
                                                                            "Edificio Objeto");
    // A figure of 0 means no correction, as checked above, and would make the comparison below
    // prove nothing, so the test stops here in that case.
    ASSERT_GT(gVis, 0.0);
    const double f = natural::fraccionamientoConsumo("Intensidad Media - 12h", 500.0, gVis);
    // Of the 100 lit, 60 keep full power and the 40 under control are scaled by f. With f at 0.5
    // the result would be 500 * (60 + 20) / 100 = 400; with f at 1 it is the full 500.
    EXPECT_NEAR(l->potenciaReal(), 500.0 * (60.0 + 40.0 * f) / 100.0, 1e-9);
    // This is the only lighting in the project, so the project total must equal its corrected
    // power.
    EXPECT_NEAR(p->potenciaIluminacion(), l->potenciaReal(), 1e-9);
    huecosParaIluminacion = antes;
    // Nothing lit: 0.0; a missing power is an error naming the installation.
    l->set("superficie", 0.0);
    // An area of 0 differs from a blank one: a blank area counts the whole power, while 0 gives no
    // power at all.
    EXPECT_DOUBLE_EQ(l->potenciaReal(), 0.0);
    // The area is put back first so that the missing power is the only thing wrong with the
    // installation.
    l->set("superficie", 100.0);
    l->set("potenciaInstalada", Valor());
    try {
        l->potenciaReal();
        ADD_FAILURE();
    } catch (const modelo::ErrorModelo& e) {
        EXPECT_NE(std::string(e.what()).find("Planta"), std::string::npos) << e.what();
    }
}

TEST_F(IluminacionAire, ControlSoloEnGranTerciario) {
    auto p = proyecto("Residencial");
    auto l = crearInstalacion<IluminacionConocida>({{"proyecto", p},
                                                    {"controlDeLaIluminacion", true},
                                                    {"superficie", 100.0},
                                                    {"superficieConControlIluminacion", 120.0}});
    auto errores = l->getDiccErrores();
    // This has to be an ASSERT, since the at() below would throw if the entry were absent.
    ASSERT_EQ(errores.count("controlDeLaIluminacion"), 1u);
    EXPECT_EQ(
        errores.at("controlDeLaIluminacion"),
        modelo::Errores{"No puede haber control de la iluminación por no ser un gran terciario"});
    EXPECT_EQ(errores.count("superficieConControlIluminacion"), 1u);  // over the lit area
    l->set("controlDeLaIluminacion", false);
    // The errors are asked for again because the earlier result is a copy that does not follow
    // later changes. Unticking the control clears both, although the test never corrects the
    // 120.0: without control that area no longer counts against the lit one.
    errores = l->getDiccErrores();
    EXPECT_EQ(errores.count("controlDeLaIluminacion"), 0u);
    EXPECT_EQ(errores.count("superficieConControlIluminacion"), 0u);
}

// --- primary air ----------------------------------------------------------------------------

TEST_F(IluminacionAire, AirePrimario) {
    auto p = proyecto();
    auto a = crearInstalacion<AirePrimario>({{"proyecto", p},
                                             {"nombre", "UTA"},
                                             {"zona", "Oficinas"},
                                             {"caudal", 1500.0},
                                             {"tieneRecuperadorDeCalor", true},
                                             {"rendEstRecuperador", 62.5}});
    const Valor fila =
        lista({tx("UTA"), tx("ventilacion"), tx("1500.0"), true, tx("62.5"), tx("Oficinas")});
    EXPECT_EQ(a->exportarAAplicacionQiv(), fila);
    auto b = leer<AirePrimario>(p, fila);
    EXPECT_EQ(b->exportarAAplicacionQiv(), fila);
    // A recovery of 62.5 % leaves 37.5 % of the airflow to count: 1500 * 0.375 = 562.5.
    EXPECT_DOUBLE_EQ(b->caudalEquivalente(), 1500.0 * (1.0 - 0.625));
    b->set("tieneRecuperadorDeCalor", false);
    EXPECT_DOUBLE_EQ(b->caudalEquivalente(), 1500.0);
    // Without heat recovery the efficiency item goes out as the number 0, not as a text like
    // "62.5".
    EXPECT_EQ(b->exportarAAplicacionQiv()[4], Valor(0));
    EXPECT_TRUE(b->getListaErrores().empty());
    // A decimal comma reads as the host reads it; a text that is no number names the unit.
    EXPECT_DOUBLE_EQ(leer<AirePrimario>(p, lista({tx("UTA 2"), tx("ventilacion"), tx("1500,5"),
                                                  false, 0, tx("Edificio Objeto")}))
                         ->caudalEquivalente(),
                     1500.5);
    try {
        leer<AirePrimario>(p, lista({tx("UTA 3"), tx("ventilacion"), tx("mucho"), false, 0,
                                     tx("Edificio Objeto")}));
        ADD_FAILURE();
    } catch (const qv4z::CifraIlegible& e) {
        EXPECT_NE(std::string(e.what()).find("«UTA 3» («mucho») no es un número"),
                  std::string::npos)
            << e.what();
    }
}

// --- energy contributions -------------------------------------------------------------------

TEST_F(IluminacionAire, ContribucionesTextosYVuelta) {
    auto p = proyecto();
    auto c = crearInstalacion<ContribucionEnergetica>({{"proyecto", p},
                                                       {"nombre", "Cogeneración"},
                                                       {"zona", "Oficinas"},
                                                       {"porcCal", 12.5},
                                                       {"energiaGenerada", 1234.56},
                                                       {"calorRecuperadoACS", 0.25},
                                                       {"calorRecuperadoCal", 0.35},
                                                       {"energiaConsumida", 12.0},
                                                       {"combustible", "Gas Natural"}});
    // Energies go out as texts with one decimal, and unset figures as empty texts. The two
    // recovered heats fix the rounding: 0.25 is an exact tie and goes to the even 0.2, while 0.35
    // is stored slightly below its decimal value and gives 0.3. Rounding halves upwards would
    // break both.
    const Valor fila =
        lista({tx("Cogeneración"), tx("renovable"), lista({tx(""), tx("12.5"), tx(""), false}),
               lista({tx("1234.6"), tx("0.2"), tx("0.3"), tx(""), tx("12.0"), tx("Gas Natural")}),
               lista({true, true}), tx("Oficinas")});
    EXPECT_EQ(c->exportarAAplicacionQiv(), fila);
    EXPECT_FALSE(c->esSolarTermicaACS());
    auto b = leer<ContribucionEnergetica>(p, fila);
    // Rounding loses digits, 1234.56 coming back as 1234.6, so the round trip is checked on the
    // row and not on the original figures. Exporting the rounded values must give the same texts
    // again.
    EXPECT_EQ(b->exportarAAplicacionQiv(), fila);  // the zone comes back too

    // Energies without a fuel keep their texts, with an empty fuel.
    auto sinCombustible =
        crearInstalacion<ContribucionEnergetica>({{"proyecto", p}, {"energiaGenerada", 10.0}});
    EXPECT_EQ(sinCombustible->exportarAAplicacionQiv()[3],
              lista({tx("10.0"), tx(""), tx(""), tx(""), tx(""), tx("")}));
    // Consumed energy needs a fuel.
    sinCombustible->set("energiaConsumida", 5.0);
    EXPECT_EQ(sinCombustible->getDiccErrores().count("combustible"), 1u);

    // Solar thermal for hot water.
    auto solar = crearInstalacion<ContribucionEnergetica>({{"proyecto", p}, {"porcACS", 60.0}});
    // A hot water percentage on its own makes it solar thermal; the cogeneration above, with a
    // heating percentage and energies, is not.
    EXPECT_TRUE(solar->esSolarTermicaACS());
    // With no energies the list still goes out with its six empty texts, whereas reading also
    // accepts an empty list, as the next row shows.
    EXPECT_EQ(solar->exportarAAplicacionQiv()[3],
              lista({tx(""), tx(""), tx(""), tx(""), tx(""), tx("")}));
    EXPECT_DOUBLE_EQ(
        leer<ContribucionEnergetica>(
            p, lista({tx("X"), tx("renovable"), lista({tx("12,5"), tx(""), tx(""), false}),
                      lista({}), lista({true, false}), tx("Edificio Objeto")}))
            ->getFloat("porcACS"),
        12.5);
    // Text that is no number is refused in a percentage too, not read as blank or zero.
    EXPECT_THROW(leer<ContribucionEnergetica>(
                     p, lista({tx("Y"), tx("renovable"), lista({tx("doce"), tx(""), tx(""), false}),
                               lista({}), lista({true, false}), tx("Edificio Objeto")})),
                 qv4z::CifraIlegible);
}

}  // namespace
