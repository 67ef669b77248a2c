// Generators, their storage tanks and the import of building services: the
// host rows both ways, the records of the two documents read back by the
// companion-file readers, and the faults mended on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesAuxiliar.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/tiposInstalacion.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/Instalaciones/funcionCalculoRendimientoEstacional/funcionCalculoRendimientoEstacional.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/falloHost.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/documentosPrueba.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/entornoServicios.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace fs = std::filesystem;

using prueba::lista;
constexpr auto t = prueba::tx;
// Tank block of a generator that covers hot water but has no tank: a list holding just false,
// written at position 8 of the host row.
const Valor kSinDeposito = Valor::lista({false});
// Coverage pair for a service that is not covered. A pair is [area, share in percent], and a
// coverage block has three of them in the order hot water, heating, cooling.
const Valor kParVacio = Valor::lista({Valor(""), Valor("")});

// Base of the plain and the parameterised tests below. Its two helpers are static and build a new
// record on each call, so no project or zone passes from one test to another.
class Generadores : public prueba::EntornoServicios {
  protected:
    // The default area of 200 is what many expected shares rest on: an area of 20 is 10 %, and 100
    // is 50 %. A test that needs another base passes it.
    static std::shared_ptr<Proyecto> proyecto(double superficie = 200.0) {
        return nuevoProyecto(superficie, "D2", "Residencial", "");
    }
    // The returned pointer may be dropped, as FilasDeRendimientoConstante does: the project still
    // finds the zone when a generator gives its name as text.
    static std::shared_ptr<Zona> zona(const std::shared_ptr<Proyecto>& p, const char* nombre,
                                      double superficie) {
        return modelo::crear<Zona>(
            {{"proyecto", p}, {"nombre", nombre}, {"superficie", superficie}});
    }
};

// --- services, areas and coverage -------------------------------------------------

struct CasoPalabra {
    // Doubles as the suffix of the test name, so within a table it must be unique and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* nombre;
    // An empty Valor stands for calling the method without an argument, not for passing an empty
    // word.
    Valor palabra;
    // Flags expected after the call. A word that is not recognised changes nothing, so the row for
    // such a word holds the starting state, with ref true.
    bool acs, cal, ref;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const CasoPalabra& c, std::ostream* os) {
    *os << c.nombre;
}

// Adds the parameter to the fixture. The body can stay empty because the helpers come from
// Generadores and the case from GetParam.
class PalabrasServicios : public Generadores, public ::testing::WithParamInterface<CasoPalabra> {};

// Checks that a known word rewrites all three flags, not just the ones it names: cooling starts
// on, and "mixto2" must turn it off.
TEST_P(PalabrasServicios, DanLosTresIndicadores) {
    const auto& c = GetParam();
    auto g = modelo::crear<EquipoRendimientoConstante>();
    g->set("servicioRef", true);  // an unknown word leaves the flags as they were
    // The two calls are kept apart so that the default argument is exercised. Passing the empty
    // Valor on would test a different path.
    if (c.palabra.esNone())
        g->getServiciosCubiertosDesdeDatosOriginalQiv();
    else
        g->getServiciosCubiertosDesdeDatosOriginalQiv(c.palabra);
    EXPECT_EQ(g->cubre(Servicio::ACS), c.acs);
    EXPECT_EQ(g->cubre(Servicio::Cal), c.cal);
    EXPECT_EQ(g->cubre(Servicio::Ref), c.ref);
}

// Two cases need care. "iluminacion" is not a service word, so it leaves hot water and heating off
// and cooling on. The call without an argument counts as hot water alone, and clears the cooling
// flag set beforehand.
INSTANTIATE_TEST_SUITE_P(
    Tabla, PalabrasServicios,
    ::testing::Values(CasoPalabra{"mixto2", Valor("mixto2"), true, true, false},
                      CasoPalabra{"climatizacion", Valor("climatizacion"), false, true, true},
                      CasoPalabra{"mixto3", Valor("mixto3"), true, true, true},
                      CasoPalabra{"iluminacion", Valor("iluminacion"), false, false, true},
                      CasoPalabra{"sinArgumento", Valor(), true, false, false}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Follows how a pair from the host becomes a stored area, and how that area becomes a pair again.
// Shares in a pair refer to the zone when there is one, otherwise to the whole project.
TEST_F(Generadores, SuperficiesDesdePorcentajesYCobertura) {
    auto p = proyecto(200.0);
    auto z = zona(p, "Planta baja", 120.0);
    auto g = crearInstalacion<EquipoRendimientoConstante>(
        {{"proyecto", p}, {"zona", "Planta baja"}, {"servicioACS", true}});
    // The zone was given as text. The record resolves the name within its project, so the zone has
    // to exist there before the generator is created.
    ASSERT_EQ(g->getRegistro<Zona>("zona"), z);
    // Without an area, the share rounded to two decimals, then the area rounded again.
    g->getSuperficiesCubiertasDesdeDatosOriginalQiv(
        lista({lista({t(""), t("37.5")}), lista({t(""), t("100")}), kParVacio}));
    // 37.5 % of the zone's 120 is 45. Taken from the project's 200 it would be 75, so this also
    // proves which base is used.
    EXPECT_DOUBLE_EQ(g->getFloat("supACS"), 45.0);
    EXPECT_DOUBLE_EQ(g->getFloat("supCal"), 0.0);  // heating not covered
    // The area the host holds, which it rates, even where the share says another.
    g->getSuperficiesCubiertasDesdeDatosOriginalQiv(
        lista({lista({t("99,5"), t("37.5")}), kParVacio, kParVacio}));
    // The text has a decimal comma, "99,5", and is read as 99.5. The 37.5 beside it would have
    // given 45 and is passed over.
    EXPECT_DOUBLE_EQ(g->getFloat("supACS"), 99.5);
    g->getSuperficiesCubiertasDesdeDatosOriginalQiv(
        lista({lista({t("40.00"), t("33.333")}), kParVacio, kParVacio}));
    EXPECT_DOUBLE_EQ(g->getFloat("supACS"), 40.0);
    // The share written out is worked out from the stored area: 40 of 120 is 33.33 with two
    // decimals. Services not covered give back the empty pair.
    EXPECT_EQ(g->getArrayCobertura(),
              lista({lista({t("40.00"), t("33.33")}), kParVacio, kParVacio}));
    // The global share uses the project's area even though the generator has a zone: 40 of 200 is
    // 20 %, against 33.33 % of the zone.
    EXPECT_DOUBLE_EQ(g->porcCubiertaGlobal(Servicio::ACS), 20.0);
    EXPECT_EQ(g->nombreZona(), "Planta baja");

    // Without a zone the building's area; an unknown zone name is the whole building.
    auto h = crearInstalacion<EquipoRendimientoConstante>(
        {{"proyecto", p}, {"zona", "Edificio Objeto"}, {"servicioCal", true}});
    EXPECT_FALSE(h->getRegistro("zona"));
    h->getSuperficiesCubiertasDesdeDatosOriginalQiv(
        lista({kParVacio, lista({t(""), 50}), kParVacio}));
    // The share came as the integer 50 rather than as text, and both are accepted. Half of the
    // project's 200 is 100.
    EXPECT_DOUBLE_EQ(h->getFloat("supCal"), 100.0);
    EXPECT_EQ(h->nombreZona(), "Edificio Objeto");

    // Hot water with cooling only has no word and no pair.
    h->set("servicioCal", false);
    h->set("servicioACS", true);
    h->set("servicioRef", true);
    // The optional is empty for this pair of services. The coverage block keeps its shape of three
    // pairs all the same, so readers can still index it.
    EXPECT_FALSE(h->tipoInstalacion());
    EXPECT_EQ(h->getArrayCobertura(), lista({kParVacio, kParVacio, kParVacio}));
}

// Bad input must fail with a text that names the installation, because a project can hold many
// generators and the user has to find the right one.
TEST_F(Generadores, DatosMalosDanErroresQueNombranLaInstalacion) {
    auto p = proyecto(0.0);
    auto g = crearInstalacion<EquipoRendimientoConstante>(
        {{"proyecto", p}, {"nombre", "Caldera B"}, {"servicioCal", true}, {"supCal", 10.0}});
    // No division by a zero area.
    EXPECT_THROW(g->porcCubierta(Servicio::Cal), modelo::ErrorModelo);
    // The area has to be valid from here on. Left at zero, it could be the cause of the errors
    // below, and the loop would no longer test the pairs.
    p->set("superficie", 100.0);
    for (const Valor& pares :
         {lista({kParVacio, lista({t(""), t("120")}), kParVacio}),  // share over 100
          lista({kParVacio, lista({t(""), t("5;5")}), kParVacio}),  // no number
          lista({kParVacio})}) {                                    // short block
        // Catches by the common base because the check is on the text, not on which exception type
        // each bad block raises.
        try {
            g->getSuperficiesCubiertasDesdeDatosOriginalQiv(pares);
            // Reached when a bad block is accepted. Printing the block tells which of the three
            // got through.
            ADD_FAILURE() << pares.repr();
        } catch (const std::exception& e) {
            // The name must appear somewhere in the text; the rest of the wording is left free.
            EXPECT_NE(std::string(e.what()).find("Caldera B"), std::string::npos) << e.what();
        }
    }
}

// --- host rows ----------------------------------------------------------------------

TEST_F(Generadores, FilasDeRendimientoConstante) {
    // Fixes the whole row of a heating-only generator: name, service word, efficiencies, type,
    // fuel, coverage, mode, concrete data and zone. That is nine items, as the tank block comes
    // with hot water alone.
    auto p = proyecto(200.0);
    zona(p, "Local", 50.0);
    auto g = crearInstalacion<EquipoRendimientoConstante>({{"proyecto", p},
                                                           {"nombre", "Bomba local"},
                                                           {"zona", "Local"},
                                                           {"servicioCal", true},
                                                           {"supCal", 25.0},
                                                           {"tipo", "Caldera Estándar"},
                                                           {"rendCalConocido", 92},
                                                           {"rendACSConocido", 80}});
    // The type passed at creation, "Caldera Estándar", does not stick: this class keeps its own
    // type word.
    EXPECT_EQ(g->getText("tipo"), "Equipo de Rendimiento Constante");
    EXPECT_FALSE(g->get("rendACSConocido").verdad());  // hot water not covered
    const Valor fila = g->exportarAAplicacionQiv();
    // One slot per service, in the order hot water, heating, cooling. The integer 92 is written as
    // "92.0", and this class puts the same triple at positions 2 and 7.
    const Valor rend = lista({t(""), t("92.0"), t("")});
    // The area 25 in a zone of 50 gives the pair "25.00", "50.00". The fuel was not set by the
    // test, so "Gas Natural" is the default.
    EXPECT_EQ(fila, lista({t("Bomba local"), t("calefaccion"), rend,
                           t("Equipo de Rendimiento Constante"), t("Gas Natural"),
                           lista({kParVacio, lista({t("25.00"), t("50.00")}), kParVacio}),
                           t("Conocido (Ensayado/justificado)"), rend, t("Local")}));
    // 25 of the project's 200, while the row carries 50 % because it refers to the zone.
    EXPECT_DOUBLE_EQ(g->porcCubiertaGlobal(Servicio::Cal), 12.5);

    // Read back into a new record of the project: the same row.
    auto h = leer<EquipoRendimientoConstante>(p, fila);
    // Comparing rows rather than fields covers every item the host sees, including the zone, which
    // is found again by name in the same project.
    EXPECT_EQ(h->exportarAAplicacionQiv(), fila);

    // The known-efficiency check makes the field required for that one check.
    h->set("rendCalConocido", Valor());
    EXPECT_FALSE(h->esCorrecto());
    // Asking for the descriptor after the check shows that the stricter rule was put back. If it
    // stayed, a later check of a generator without heating would demand a heating efficiency.
    EXPECT_FALSE(h->getInstanciaDescriptor("rendCalConocido").required);
    h->set("servicioCal", false);
    h->set("servicioACS", true);
    // With heating off, the empty heating efficiency is no longer an error: the demand follows the
    // services covered.
    EXPECT_TRUE(h->getDiccErrores().count("rendCalConocido") == 0);
}

// Hot water adds a tenth item: the tank block goes in at position 8 and pushes the zone to 9. Code
// that indexes a row must know the service first.
TEST_F(Generadores, FilaConACSLlevaElBloqueDelDeposito) {
    auto p = proyecto(100.0);
    auto g = crearInstalacion<EfectoJouleEstimada>({{"proyecto", p},
                                                    {"nombre", "Termo"},
                                                    {"servicioACS", true},
                                                    {"supACS", 100.0},
                                                    {"rendNominal", 95}});
    const Valor fila = g->exportarAAplicacionQiv();
    ASSERT_EQ(fila.size(), 10u);
    EXPECT_EQ(fila[8], kSinDeposito);
    // The efficiency at position 2 is a number, while the nominal one inside the block at position
    // 7 is the text "95.0". Swapping the two forms would break the comparison with the host's row.
    EXPECT_EQ(fila[2], lista({95.0, t(""), t("")}));  // the host's seasonal efficiency
    EXPECT_EQ(fila[7], lista({lista({t("95.0"), t(""), t("")}), lista({false, false, true}),
                              lista({false, t("1.0"), t("0.0")})}));

    auto d = modelo::crear<DepositoAcumulacionDefecto>();
    d->set("volumen", 200.0);
    d->set("multiplicador", 1.0);
    // The link is made from the tank's side, and the generator then finds the tank by itself. The
    // cast gives a pointer to the base type and shares ownership with g.
    d->set("equipoGeneracion", std::dynamic_pointer_cast<EquipoGeneracion>(g));
    const Valor conDeposito = g->exportarAAplicacionQiv();
    // The two temperatures, 80.0 and 60.0, were not set here and are the default tank's own. Next
    // comes the heat-loss value worked out from the volume, then the mode word, and the number of
    // tanks closes the list.
    EXPECT_EQ(conDeposito[8], lista({true, t("200.0"), t("80.0"), t("60.0"), t("5.2"),
                                     t("Por defecto"), t("1.0")}));

    // Read back: the tank reads its block before it is linked.
    auto h = leer<EfectoJouleEstimada>(p, conDeposito);
    // Asserted, not just expected, because the next line dereferences the tank.
    ASSERT_TRUE(h->depositoAcumulacion());
    EXPECT_TRUE(h->depositoAcumulacion()->esInstanciaDe<DepositoAcumulacionDefecto>());
    EXPECT_EQ(h->exportarAAplicacionQiv(), conDeposito);

    // Without hot water: nine items, the tank left out.
    g->set("servicioACS", false);
    // The efficiency moves to the heating slot and the zone slides back to position 8. The tank is
    // still linked to g but is not written.
    g->set("servicioCal", true);
    g->set("supCal", 100.0);
    const Valor sinACS = g->exportarAAplicacionQiv();
    EXPECT_EQ(sinACS.size(), 9u);
    EXPECT_EQ(sinACS[8], t("Edificio Objeto"));
    EXPECT_EQ(sinACS[7][0], lista({t(""), t("95.0"), t("")}));
}

// Uncovered services must be answered before any question to the host, so that a half-filled
// project can still be shown.
TEST_F(Generadores, ElServicioNoCubiertoNoLlamaAlAnfitrion) {
    // A project without climate data would make any host call fail.
    auto p = modelo::crear<Proyecto>();
    auto c = crearInstalacion<CalderaEstimada>({{"proyecto", p}, {"servicioCal", true}});
    EXPECT_EQ(c->rendEstACS(), t(""));
    EXPECT_EQ(c->rendEstRef(), t(""));
    // Switching cooling on changes nothing for this boiler: it has no cooling efficiency to give
    // and still answers with empty text. Heating is covered too, but its efficiency is not asked
    // for, as that would need the climate data.
    c->set("servicioRef", true);
    EXPECT_EQ(c->rendEstRef(), t(""));
}

// Covers the electric heater's block and the checks on its nominal efficiency, then an electric
// boiler that gives its answers in the same way.
TEST_F(Generadores, CalefactorJoule) {
    auto p = proyecto();
    auto j = crearInstalacion<EfectoJouleEstimada>({{"proyecto", p},
                                                    {"nombre", "Calefactor"},
                                                    {"tipo", "Caldera Estándar"},
                                                    {"servicioCal", true},
                                                    {"servicioACS", true},
                                                    {"rendNominal", t("95")}});
    // As with the constant-efficiency equipment, the type passed at creation gives way to the word
    // of the class.
    EXPECT_EQ(j->getText("tipo"), "Efecto Joule");
    // The nominal efficiency came as the text "95" and is written as "95.0" in the slot of each
    // covered service. Asked for directly like this, the block has an empty third list; in a
    // complete exported row, as in FilaConACSLlevaElBloqueDelDeposito, that list is filled.
    EXPECT_EQ(
        j->getDatosConcretosParaExportarAAplicacionQiv(),
        lista({lista({t("95.0"), t("95.0"), t("")}), lista({false, false, true}), Valor::lista()}));
    EXPECT_TRUE(j->esCorrecto()) << ::testing::PrintToString(j->getListaErrores());
    // Cooling, or no nominal efficiency, is refused before any rounding or host call.
    j->set("servicioRef", true);
    // The error is reported on the nominal efficiency, although what changed is the cooling flag.
    // Forms that show errors by field will mark that one.
    EXPECT_EQ(j->getDiccErrores().count("rendNominal"), 1u);
    j->set("servicioRef", false);
    j->set("rendNominal", Valor());
    EXPECT_EQ(j->getDiccErrores().count("rendNominal"), 1u);

    // An electric boiler carries its boiler kind and answers as a heater.
    auto e = modelo::crear<CalderaElectricaEstimada>();
    EXPECT_EQ(e->getDiccErrores().count("tipo"), 1u);  // "Efecto Joule" until its row is read
    e->set("proyecto", p);
    e->importarDeQiv(lista({t("Caldera eléctrica"), t("calefaccion"), lista({t(""), 98.0, t("")}),
                            t("Caldera Condensación"), t("Electricidad"),
                            lista({kParVacio, lista({t("200.00"), t("100.00")}), kParVacio}),
                            t("Estimado según Instalación"),
                            lista({lista({t(""), t("98.0"), t("")}), lista({false, false, true}),
                                   lista({false, t("1.0"), t("0.0")})}),
                            t("Edificio Objeto")}));
    EXPECT_EQ(e->getDiccErrores().count("tipo"), 0u);
    EXPECT_EQ(e->rendEstCal(), Valor(98.0));
}

// Reads the concrete block alone: the row is stored in the record and importarDeQivDatosConcretos
// takes its block from there, without the import of the other items.
TEST_F(Generadores, BloquesDeCaldera) {
    auto p = proyecto();
    const Valor bloque = lista({t("Caldera con aislamiento medio"), t("0.9"), t("0.5"), t("24.0"),
                                lista({true, false, false, false, false, true, false}),
                                lista({Valor::bytes(""), Valor::bytes("")})});
    auto c = modelo::crear<CalderaEstimada>();
    c->set("proyecto", p);
    // Just the word, the type and the block matter here. The items left as empty text hold places,
    // so that the block stays at position 7.
    c->set("datosOriginalQiv",
           lista({t("C"), t("calefaccion"), t(""), t("Caldera Estándar"), t("Gas Natural"), t(""),
                  t(""), bloque, t("Edificio Objeto")}));
    c->importarDeQivDatosConcretos();
    EXPECT_DOUBLE_EQ(c->getFloat("potencia"), 24.0);
    EXPECT_EQ(c->getValor("fraccionPotenciaEntra"), Valor::bytes(""));  // kept as it came
    EXPECT_EQ(c->getDatosConcretosParaExportarAAplicacionQiv(), bloque);
    // The type survives because this class accepts several boiler kinds, unlike the heater, which
    // imposes its own.
    EXPECT_EQ(c->getText("tipo"), "Caldera Estándar");
    // An integer keeps its digits.
    c->set("potencia", 24);
    EXPECT_EQ(c->getDatosConcretosParaExportarAAplicacionQiv()[3], t("24"));

    // The known boiler's block follows its word; a missing heating item reads 0.0.
    auto k = crearInstalacion<CalderaConocida>(
        {{"proyecto", p}, {"servicioACS", true}, {"servicioCal", true}});
    // "mixto2" calls for two efficiencies, hot water and then heating, but the block brings one.
    // The first goes to hot water.
    k->set("datosOriginalQiv",
           lista({t("K"), t("mixto2"), t(""), t("Caldera Condensación"), t("Gas Natural"), t(""),
                  t(""), lista({t("91.5")}), kSinDeposito, t("Edificio Objeto")}));
    k->importarDeQivDatosConcretos();
    EXPECT_DOUBLE_EQ(k->getFloat("rendACSConocido"), 91.5);
    EXPECT_DOUBLE_EQ(k->getFloat("rendCalConocido"), 0.0);
    EXPECT_EQ(k->getDiccErrores().count("tipo"), 0u);
    // The missing heating value is written back as "0.0", so the block leaves with two items
    // although it came in with one.
    EXPECT_EQ(k->getDatosConcretosParaExportarAAplicacionQiv(), lista({t("91.5"), t("0.0")}));
    k->set("servicioACS", false);
    k->set("servicioRef", true);
    // Heating with cooling is a valid service word, yet a known boiler has no block for it. The
    // answer is an empty Valor, not an empty list, and callers must test for it.
    EXPECT_TRUE(k->getDatosConcretosParaExportarAAplicacionQiv().esNone());

    // The curve boiler passes [tMin, tMax, tMin] to the host.
    auto curva = crearInstalacion<CalderaEstimadaPorCurva>({{"temperaturaSalidaAgua", 60.0}});
    const auto datos = curva->getDatosConcretosCalculoPropiedadesTermicas();
    EXPECT_EQ(datos.at("temperaturas"), lista({50.0, 85.0, 50.0}));
    curva->set("factorCargaParcialMinimo", 0.5);
    curva->set("factorCargaParcialMaximo", 0.4);
    // A maximum load factor of 0.4 under a minimum of 0.5 yields one error. The validator returns
    // a list, which is empty when the value is accepted.
    EXPECT_EQ(curva->validador_factorCargaParcialMaximo().size(), 1u);
}

// --- tanks --------------------------------------------------------------------------

struct CasoUA {
    const char* nombre;
    const char* modo;
    double volumen, multiplicador;
    const char* aislante;
    // The expected value is already rounded to one decimal, as uA returns it.
    double espesor, uAConocida, esperado;
};

void PrintTo(const CasoUA& c, std::ostream* os) {
    *os << c.nombre;
}

class ValorUA : public Generadores, public ::testing::WithParamInterface<CasoUA> {};

// Builds the class that belongs to the mode word and checks the rounded result. The class is what
// decides the calculation, as the record is not told the mode separately.
TEST_P(ValorUA, RedondeadoAUnDecimal) {
    const auto& c = GetParam();
    std::shared_ptr<DepositoAcumulacion> d;
    if (std::string(c.modo) == "Conocido") {
        d = modelo::crear<DepositoAcumulacionConocido>();
        d->set("uAConocida", c.uAConocida);
    } else {
        // The first branch is converted to the base pointer by hand: pointers to two sibling
        // classes have no common type, and the conditional would not compile.
        d = std::string(c.modo) == "Estimado"
                ? std::shared_ptr<DepositoAcumulacion>(modelo::crear<DepositoAcumulacionEstimado>())
                : modelo::crear<DepositoAcumulacionDefecto>();
        d->set("volumen", c.volumen);
        d->set("multiplicador", c.multiplicador);
        // The default tank receives these two as well, as empty text and zero. Its result is the
        // same 5.2 that FilaConACSLlevaElBloqueDelDeposito gets without setting them.
        d->set("tipoAislamiento", c.aislante);
        d->set("espesorAislamiento", c.espesor);
    }
    EXPECT_DOUBLE_EQ(d->uA(), c.esperado);
}

// The last two cases pin the rounding of a half. 1.25 is exact in binary and must give 1.3, so
// rounding halves to even, which gives 1.2, would fail here; 1.24 goes down to 1.2.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ValorUA,
    ::testing::Values(CasoUA{"defecto", "Por defecto", 200, 1, "", 0, 0, 5.2},
                      CasoUA{"lanaMineral", "Estimado", 200, 1, "Lana Mineral", 0.05, 0, 1.8},
                      CasoUA{"silicato", "Estimado", 200, 1, "Silicato de Calcio", 0.04, 0, 3.2},
                      CasoUA{"dosDepositos", "Estimado", 300, 2, "Poliuretano Rígido", 0.03, 0,
                             3.7},
                      CasoUA{"conocidaMitad", "Conocido", 0, 0, "", 0, 1.25, 1.3},
                      CasoUA{"conocidaAbajo", "Conocido", 0, 0, "", 0, 1.24, 1.2}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The three tank kinds share the first six items: true, volume, high and low temperature, heat
// loss and mode. The known kind stops there, the default one adds the number of tanks, and the
// estimated one adds thickness, insulation and number of tanks.
TEST_F(Generadores, BloquesDeDepositoExactosYDeVuelta) {
    auto k = modelo::crear<DepositoAcumulacionConocido>();
    EXPECT_EQ(k->exportarAAplicacionQiv(), kSinDeposito);  // uAConocida is required
    // A known tank needs this one value to be exported. Its volume goes out as empty text and its
    // temperatures as the defaults of the class, 62 and 58.
    k->set("uAConocida", 1.25);
    const Valor conocido = lista({true, t(""), t("62.0"), t("58.0"), t("1.3"), t("Conocido")});
    EXPECT_EQ(k->exportarAAplicacionQiv(), conocido);

    auto e = modelo::crear<DepositoAcumulacionEstimado>();
    const Valor estimado = lista({true, t("200.0"), t("80.0"), t("60.0"), t("1.8"), t("Estimado"),
                                  t("0.05"), t("Lana Mineral"), t("1.0")});
    // The UA text of a block is not read: the value is computed again.
    Valor leido = estimado.copiaProfunda();
    leido[4] = t("9.9");
    e->importarDeQiv(leido);
    // "1.8" returns in place of the "9.9" read. It is the value of the lanaMineral case above,
    // with the same volume, insulation and thickness.
    EXPECT_EQ(e->exportarAAplicacionQiv(), estimado);

    auto d = modelo::crear<DepositoAcumulacionDefecto>();
    d->importarDeQiv(
        lista({true, t("150.456"), t("70"), t("55"), t("5.0"), t("Por defecto"), t("2")}));
    // Volumes are rounded to two decimals on reading, 150.456 to 150.46, so the block exported
    // later is not the text that came in.
    EXPECT_DOUBLE_EQ(d->getFloat("volumen"), 150.46);
    // Without an argument the block kept is read again.
    d->set("volumen", 1.0);
    d->importarDeQiv();
    EXPECT_DOUBLE_EQ(d->getFloat("volumen"), 150.46);

    // Temperatures: the high one above the low one.
    d->set("temperaturaAlta", 55.0);
    EXPECT_EQ(
        d->validador_temperaturaAlta(),
        modelo::Errores{"La temperatura alta (ºC) debe ser superior a la temperatura baja (ºC)"});
}

// An invalid tank must not drop out of the row without notice. The export falls back on the block
// the tank was read from, and records the tank in the project's list of export errors.
TEST_F(Generadores, DepositoQueFallaNoSePierdeEnSilencio) {
    auto p = proyecto();
    auto g = crearInstalacion<EfectoJouleEstimada>(
        {{"proyecto", p}, {"servicioACS", true}, {"supACS", 200.0}, {"rendNominal", 100}});
    auto d = modelo::crear<DepositoAcumulacionDefecto>();
    const Valor bloque =
        lista({true, t("80.0"), t("80.0"), t("60.0"), t("16.5"), t("Por defecto"), t("4.0")});
    d->importarDeQiv(bloque);
    d->set("equipoGeneracion", std::dynamic_pointer_cast<EquipoGeneracion>(g));
    // A low temperature of 90 over a high one of 80 makes the tank invalid after it was read and
    // linked, so a stored block exists to fall back on.
    d->set("temperaturaBaja", 90.0);
    // The block it came with goes back, and the export lists the tank.
    EXPECT_EQ(g->exportarAAplicacionQiv()[8], bloque);
    // Asserted before indexing. One entry also shows that the tank is listed once for a single
    // export.
    ASSERT_EQ(p->erroresExportacion.size(), 1u);
    EXPECT_EQ(p->erroresExportacion[0], d);

    // A small known UA stays positive in the text, and reads back as a valid tank.
    auto k = modelo::crear<DepositoAcumulacionConocido>();
    k->set("uAConocida", 0.04);
    const Valor b = k->exportarAAplicacionQiv();
    // One decimal would turn 0.04 into "0.0", and the tank would not read back as valid. The text
    // therefore takes a second decimal here.
    EXPECT_EQ(b[4], t("0.04"));
    auto otro = modelo::crear<DepositoAcumulacionConocido>();
    otro->importarDeQiv(b);
    EXPECT_TRUE(otro->esCorrecto());
}

// --- the import of building services --------------------------------------------------

struct CasoTabla {
    const char* nombre;
    const char* tipo;
    const char* combustible;
    const char* modo;
    const char* clase;  // "" when no line admits the row
};

void PrintTo(const CasoTabla& c, std::ostream* os) {
    *os << c.nombre;
}

class TablaGeneradores : public Generadores, public ::testing::WithParamInterface<CasoTabla> {};

// Looks a row up in the table of the hot-water list and creates the record it points to, without
// importing any data.
TEST_P(TablaGeneradores, ClaseDeLaFila) {
    const auto& c = GetParam();
    const Valor fila = lista({t("G"), t("ACS"), t(""), t(c.tipo), t(c.combustible), t(""),
                              t(c.modo), t(""), kSinDeposito, t("Edificio Objeto")});
    const auto* f = tablaTiposInstalacion(qv4z::posiciones::datosInstalaciones::ACS).buscar(fila);
    // A null result is the normal answer for a row that no line admits, so callers must check it
    // before calling crear.
    if (std::string(c.clase).empty()) {
        EXPECT_EQ(f, nullptr);
        return;
    }
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->crear()->nombreClase(), c.clase);
}

// Electricity turns a boiler into one of the electric classes, even with the curve mode, whereas
// the Joule type wins over the fuel. The constant-efficiency equipment does not look at the mode
// word. The last two are refused: a type outside the table, and "Estimado", which is a tank's mode
// and not a generator's.
INSTANTIATE_TEST_SUITE_P(
    Tabla, TablaGeneradores,
    ::testing::Values(CasoTabla{"calderaConocida", "Caldera Estándar", "Gasóleo-C",
                                "Conocido (Ensayado/justificado)", "CalderaConocida"},
                      CasoTabla{"calderaEstimada", "Caldera Condensación", "Gas Natural",
                                "Estimado según Instalación", "CalderaEstimada"},
                      CasoTabla{"calderaCurva", "Caldera Condensación", "Gas Natural",
                                "Estimado según curva de rendimiento", "CalderaEstimadaPorCurva"},
                      CasoTabla{"electricaConocida", "Caldera Baja Temperatura", "Electricidad",
                                "Conocido (Ensayado/justificado)", "CalderaElectricaConocida"},
                      CasoTabla{"electricaCurva", "Caldera Condensación", "Electricidad",
                                "Estimado según curva de rendimiento", "CalderaElectricaEstimada"},
                      CasoTabla{"jouleConocido", "Efecto Joule", "Electricidad",
                                "Conocido (Ensayado/justificado)", "EfectoJouleConocida"},
                      CasoTabla{"jouleEstimado", "Efecto Joule", "Gas Natural",
                                "Estimado según Instalación", "EfectoJouleEstimada"},
                      CasoTabla{"constante", "Equipo de Rendimiento Constante", "GLP", "cualquiera",
                                "EquipoRendimientoConstante"},
                      CasoTabla{"bombaDeCalor", "Bomba de Calor", "Electricidad",
                                "Estimado según Instalación", "BombaDeCalorEstimada"},
                      CasoTabla{"maquinaConAcento", "Máquina frigorífica", "Electricidad",
                                "Estimado según Instalación", ""},
                      CasoTabla{"calderaModoEstimado", "Caldera Estándar", "Gas Natural",
                                "Estimado", ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

// A valid heating row with nine items, used as the base that the error tests damage one item at a
// time. Its area of 20 is 10 % of the default project, so area and share agree.
Valor filaJoule(const char* nombre) {
    return lista({t(nombre), t("calefaccion"), lista({t(""), 100.0, t("")}), t("Efecto Joule"),
                  t("Electricidad"), lista({kParVacio, lista({t("20.00"), t("10.00")}), kParVacio}),
                  t("Estimado según Instalación"),
                  lista({lista({t(""), t("100.0"), t("")}), lista({false, false, true}),
                         lista({false, t("1.0"), t("0.0")})}),
                  t("Edificio Objeto")});
}

// Builds the host's data: twelve lists, with each row placed in the list whose index goes with it.
// Rows for the same list keep the order in which they are given.
Valor datosInstalaciones(std::initializer_list<std::pair<int, Valor>> filas) {
    Valor d = Valor::lista();
    // All the lists are created first, since the rows are then added by index. An index outside 0
    // to 11 would have no list to go to.
    for (int i = 0; i < 12; ++i) d.push(Valor::lista());
    // The name lista hides the helper function inside this loop; here it is the index of the list.
    for (const auto& [lista, fila] : filas) d[lista].push(fila);
    return d;
}

// Mixes rows that become records with rows that do not, and checks that the export rebuilds every
// list with each row in its place.
TEST_F(Generadores, ImportacionDeLasListasDeInstalaciones) {
    namespace pi = qv4z::posiciones::datosInstalaciones;
    auto p = proyecto();
    // A heat pump placed in the fans' list, with a plain text as its block. It is carried along
    // without being read, so the text can be anything.
    const Valor bomba =
        lista({t("Bomba"), t("calefaccion"), lista({t(""), 300.0, t("")}), t("Bomba de Calor"),
               t("Electricidad"), lista({kParVacio, lista({t("20.00"), t("10.00")}), kParVacio}),
               t("Estimado según Instalación"), t("bloque de la bomba"), t("Edificio Objeto")});
    const Valor luz = lista({t("Luz"), t("x"), 3.5});
    const Valor datos = datosInstalaciones({{pi::calefaccion, filaJoule("Radiador 1")},
                                            {pi::ventiladores, bomba},
                                            {pi::calefaccion, filaJoule("Radiador 2")},
                                            {pi::torres, luz}});
    const auto recuento = importarDeQivInstalaciones(*p, datos);
    // The sum is checked, not how the two rows split between the counters.
    EXPECT_EQ(recuento.noImportables + recuento.desconocidas, 2u);
    const auto instalaciones = p->relacionados("instalaciones");
    // The two radiators become records although another list's row was given between them. The
    // remaining rows leave no record.
    ASSERT_EQ(instalaciones.size(), 2u);
    EXPECT_TRUE(instalaciones[0]->esInstanciaDe<EfectoJouleEstimada>());
    // Rows of kinds not importable yet go back unchanged at their places.
    EXPECT_EQ(p->getArrayAplicacionQivInstalaciones(), datos);

    // A generator row of a kind the host's page does not offer is refused in its rating's words,
    // which the roads say whole.
    auto q = proyecto();
    Valor rara = filaJoule("Raro");
    rara[3] = t("Máquina frigorífica");
    try {
        importarDeQivInstalaciones(*q, datosInstalaciones({{pi::calefaccion, rara}}));
        ADD_FAILURE();
    } catch (const qv4z::ConMotivo& e) {
        // The whole text is compared, accents and quotation marks included, since it is shown to
        // the user as it stands.
        EXPECT_EQ(e.motivo(),
                  "el generador «Raro» tiene un tipo de generador desconocido: «Máquina "
                  "frigorífica»");
    }
    // Short rows and texts that are no numbers name the installation and item.
    Valor corta = filaJoule("Corta");
    // Five items leave the row at the fuel, so the coverage and everything after it is missing.
    corta.comoLista().resize(5);
    EXPECT_THROW(importarDeQivInstalaciones(*q, datosInstalaciones({{pi::calefaccion, corta}})),
                 modelo::ErrorModelo);
    Valor texto = filaJoule("Texto");
    // The heating slot of the efficiencies inside the concrete block. The failure comes as
    // CifraIlegible, a different type from the one for a short row.
    texto[7][0][1] = t("cien");
    EXPECT_THROW(importarDeQivInstalaciones(*q, datosInstalaciones({{pi::calefaccion, texto}})),
                 qv4z::CifraIlegible);
}

// A generator can hang from a measure instead of a project. Areas and consumption must then be
// resolved through the chain from measure to set to project.
TEST_F(Generadores, InstalacionesDeUnaMedidaYSuConsumo) {
    namespace pi = qv4z::posiciones::datosInstalaciones;
    auto p = proyecto(200.0);
    auto conjunto = modelo::crear<ConjuntoMedidaMejora>({{"proyecto", p}});
    auto medida = modelo::crear<MedidaMejoraInstalaciones>({{"conjunto", conjunto}});
    // The same import serves a services measure: its records belong to the measure.
    const Valor datos = datosInstalaciones({{pi::calefaccion, filaJoule("Radiador")}});
    importarDeQivInstalaciones(*medida, datos);
    ASSERT_EQ(medida->relacionados("instalaciones").size(), 1u);
    auto r =
        std::dynamic_pointer_cast<EfectoJouleEstimada>(medida->relacionados("instalaciones")[0]);
    // The parent is the project, even though the record is listed under the measure. Code that
    // needs the owner has to look at the measure itself.
    EXPECT_EQ(r->padre(), p);
    EXPECT_DOUBLE_EQ(r->getFloat("supCal"), 20.0);  // 10 % of the set's project
    EXPECT_EQ(medida->getArrayAplicacionQivInstalaciones(), datos);
    // The same rows must not show up among the project's own installations, or they would be
    // counted twice.
    EXPECT_TRUE(p->relacionados("instalaciones").empty());

    // Consumption: share x net demand / seasonal efficiency, from the set's results.
    auto resultados =
        std::make_shared<qv4z::ObjetoHost>(qv4z::ReferenciaClase{"prueba", "Resultados"});
    resultados->set("ddaNetaACS", 20.0);
    conjunto->set("resultados", Valor(resultados));
    auto g = crearInstalacion<EquipoRendimientoConstante>(
        {{"medida", medida}, {"servicioACS", true}, {"supACS", 100.0}, {"rendACSConocido", 80.0}});
    // An area of 100 out of 200 is a share of 50 %. Half of the demand of 20 is 10, and 10 divided
    // by 0.80 gives 12.5.
    EXPECT_DOUBLE_EQ(g->consumoACS(), 12.5);
    EXPECT_DOUBLE_EQ(g->consumoRef(), 0.0);  // not covered: nothing read
    g->set("rendACSConocido", 0.0);
    // A zero efficiency raises an error instead of giving an infinite consumption.
    EXPECT_THROW(g->consumoACS(), modelo::ErrorModelo);
}

// The block says "Estimada", but the mode word for a tank in a host row is "Estimado". A near miss
// must be refused, not taken as one of the known kinds.
TEST_F(Generadores, ModoDeDepositoDesconocidoEsUnError) {
    auto p = proyecto();
    auto j = modelo::crear<EfectoJouleEstimada>();
    j->set("proyecto", p);
    Valor fila = lista(
        {t("Termo"), t("ACS"), t(""), t("Efecto Joule"), t("Electricidad"),
         lista({lista({t(""), t("100")}), kParVacio, kParVacio}), t("Estimado según Instalación"),
         lista({lista({t("100.0"), t(""), t("")}), lista({false, false, true}), Valor::lista()}),
         lista({true, t("80.0"), t("80.0"), t("60.0"), t("1.0"), t("Estimada")}),
         t("Edificio Objeto")});
    try {
        j->importarDeQiv(fila);
        ADD_FAILURE();
    } catch (const modelo::ErrorModelo& e) {
        // The message has to quote the unknown word, so that the user can find it in the data.
        EXPECT_NE(std::string(e.what()).find("Estimada"), std::string::npos) << e.what();
    }
    // After the failure the generator has no tank: no half-read one stays linked to it.
    EXPECT_FALSE(j->depositoAcumulacion());
}

// Read from the source tree, whose root comes from a macro that the build must define as a string.
const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

// Runs a complete example through import and export. The result must equal the lists held by the
// file, and no warning may concern the installations.
TEST_F(Generadores, ElEjemploSeImportaYVuelveIgual) {
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, kEjemplo);
    for (const auto& aviso : avisosImportacion(*p))
        EXPECT_EQ(aviso.find("instalaciones"), std::string::npos) << aviso;
    // Generators and energy contributions come from the same data but are told apart after the
    // import: four of one, one of the other.
    EXPECT_EQ(p->instalacionesTermicas().size(), 4u);
    EXPECT_EQ(p->contribucionesEnergeticas().size(), 1u);
    EXPECT_EQ(p->getArrayAplicacionQivInstalaciones(), p->qiv()->datosInstalaciones());
    EXPECT_TRUE(p->erroresExportacion.empty());
}

// --- the two documents and the companion readers ------------------------------------------

using prueba::Documentos;
using prueba::kPrefijos;

// Writes an estimated boiler with its tank to the two documents, reads them back into a new record
// and compares field by field. The quotation marks in the name check that the text survives being
// written as XML.
TEST_F(Generadores, CalderaEstimadaDeIdaYVuelta) {
    auto p = proyecto(200.0);
    zona(p, "Bloque A", 120.0);
    auto c = crearInstalacion<CalderaEstimada>({{"proyecto", p},
                                                {"nombre", "Caldera \"A\""},
                                                {"zona", "Bloque A"},
                                                {"combustible", "Gas Natural"},
                                                {"servicioACS", true},
                                                {"servicioCal", true},
                                                {"supACS", 60.0},
                                                {"supCal", 120.0},
                                                {"tipo", "Caldera Estándar"},
                                                {"potencia", 24.0},
                                                {"estadoCaldera", "Caldera con aislamiento medio"},
                                                {"Bcomb", 0.3},
                                                {"rendCombustion", 88.0}});
    auto d = modelo::crear<DepositoAcumulacionEstimado>();
    // The heat-loss text is left empty, which is accepted because an estimated tank works it out
    // again.
    d->importarDeQiv(lista({true, t("200.0"), t("70.0"), t("55.0"), t(""), t("Estimado"), t("0.05"),
                            t("Lana Mineral"), t("2.0")}));
    d->set("equipoGeneracion", std::dynamic_pointer_cast<EquipoGeneracion>(c));

    Documentos docs;
    // The data is split between two documents: the extension one takes what the gbXML one has no
    // place for, such as the tank's calculation type. Reading needs both.
    c->exportarAXML(docs.qiv);
    c->exportarAGbXML(docs.campus);
    pugi::xml_node r = docs.qiv.child("HydronicLoopEquipment");
    EXPECT_EQ(std::string(r.attribute("equipmentType").value()),
              "Equipo mixto de calefacción y ACS");
    // The document says "Estimada" where the host's block says "Estimado", so the two words must
    // not be exchanged between the formats.
    EXPECT_EQ(std::string(r.child("UACalculationType").text().get()), "Estimada");
    EXPECT_EQ(std::string(r.child("Multiplier").text().get()), "2.0");
    pugi::xml_node equipo = docs.campus.child("HydronicLoop").child("HydronicLoopEquipment");
    EXPECT_EQ(std::string(equipo.child("Power").attribute("powerType").value()), "NaturalGas");
    // A gas boiler has no energy factor. CalderaConocidaYTermoDeIdaYVuelta shows the electric one,
    // which has it.
    EXPECT_FALSE(equipo.find_child_by_attribute("Efficiency", "efficiencyType", "EnergyFactor"));
    // The order is the same in the three round-trip tests: export both documents, call leer, and
    // then take the arguments for the import from args.
    docs.leer();

    auto leida = modelo::crear<CalderaEstimada>();
    // The project is set before reading because the zone is written by name and has to be found
    // there.
    leida->set("proyecto", p);
    leida->importarDesdeDrelkAQiv(docs.args(p));
    for (const char* campo : {"nombre", "combustible", "potencia", "servicioACS", "servicioCal",
                              "servicioRef", "supACS", "supCal", "tipo", "Bcomb", "rendCombustion",
                              "estadoCaldera", "zona", "modoDefinicion"})
        EXPECT_EQ(leida->get(campo), c->get(campo)) << campo;
    auto dl = leida->depositoAcumulacion();
    ASSERT_TRUE(dl);
    ASSERT_TRUE(dl->esInstanciaDe<DepositoAcumulacionEstimado>());
    for (const char* campo : {"volumen", "multiplicador", "temperaturaAlta", "temperaturaBaja",
                              "tipoAislamiento", "espesorAislamiento"})
        EXPECT_EQ(dl->get(campo), d->get(campo)) << campo;
}

// Puts two generators in the same documents, to check that each is read back from its own records.
TEST_F(Generadores, CalderaConocidaYTermoDeIdaYVuelta) {
    auto p = proyecto(200.0);
    auto k = crearInstalacion<CalderaConocida>({{"proyecto", p},
                                                {"nombre", "Conocida"},
                                                {"servicioCal", true},
                                                {"supCal", 200.0},
                                                {"rendCalConocido", 92.0}});
    k->set("tipo", "Caldera Condensación");
    k->set("combustible", "Electricidad");
    auto z = zona(p, "Portal", 40.0);
    auto j = crearInstalacion<EfectoJouleEstimada>({{"proyecto", p},
                                                    {"nombre", "Termo"},
                                                    {"zona", "Portal"},
                                                    {"servicioACS", true},
                                                    {"supACS", 50.0},
                                                    {"rendNominal", 100.0}});
    auto dk = modelo::crear<DepositoAcumulacionConocido>();
    dk->set("uAConocida", 1.5);
    dk->set("equipoGeneracion", std::dynamic_pointer_cast<EquipoGeneracion>(j));

    Documentos docs;
    // The casts bring two unrelated classes to one pointer type for the list. The pointers do not
    // own anything; k and j keep the records alive.
    for (Instalacion* i :
         {static_cast<Instalacion*>(k.get()), static_cast<Instalacion*>(j.get())}) {
        // The order of export fixes the index used when reading: 0 is the boiler, 1 is the heater.
        i->exportarAXML(docs.qiv);
        i->exportarAGbXML(docs.campus);
    }
    // Electricity: a second efficiency, the energy factor.
    pugi::xml_node equipo = docs.campus.child("HydronicLoop").child("HydronicLoopEquipment");
    EXPECT_STREQ(
        equipo.find_child_by_attribute("Efficiency", "efficiencyType", "EnergyFactor").text().get(),
        "1");
    // Efficiencies go out as a fraction, 92 % as "0.92", and the reader has to multiply by a
    // hundred to recover 92.
    EXPECT_STREQ(
        equipo.find_child_by_attribute("Efficiency", "efficiencyType", "HSPF").text().get(),
        "0.92");
    docs.leer();

    auto kl = modelo::crear<CalderaConocida>();
    kl->set("proyecto", p);
    kl->importarDesdeDrelkAQiv(docs.args(p, 0));
    EXPECT_DOUBLE_EQ(kl->getFloat("rendCalConocido"), 92.0);
    EXPECT_EQ(kl->getText("combustible"), "Electricidad");
    EXPECT_TRUE(kl->cubre(Servicio::Cal));

    // The hot-water-only label as written is read back, and a known tank stays known.
    auto jl = modelo::crear<EfectoJouleEstimada>();
    jl->set("proyecto", p);
    jl->importarDesdeDrelkAQiv(docs.args(p, 1));
    EXPECT_EQ(jl->tipoInstalacion(), std::optional<std::string>("ACS"));
    EXPECT_DOUBLE_EQ(jl->getFloat("supACS"), 50.0);
    EXPECT_DOUBLE_EQ(jl->getFloat("rendNominal"), 100.0);
    // The same record, not a copy with the same name: the zone is looked up in the project.
    EXPECT_EQ(jl->getRegistro<Zona>("zona"), z);
    ASSERT_TRUE(jl->depositoAcumulacion());
    ASSERT_TRUE(jl->depositoAcumulacion()->esInstanciaDe<DepositoAcumulacionConocido>());
    EXPECT_DOUBLE_EQ(jl->depositoAcumulacion()->getFloat("uAConocida"), 1.5);
}

// A known boiler covering hot water gives its coverage and its tank to the
// companion reader, as the estimated one does.
TEST_F(Generadores, CalderaConocidaConACSDevuelveCoberturaYDeposito) {
    auto p = proyecto(200.0);
    auto k = crearInstalacion<CalderaConocida>({{"proyecto", p},
                                                {"nombre", "Conocida con ACS"},
                                                {"combustible", "Gas Natural"},
                                                {"servicioACS", true},
                                                {"servicioCal", true},
                                                {"supACS", 80.0},
                                                {"supCal", 200.0},
                                                {"rendACSConocido", 90.0},
                                                {"rendCalConocido", 92.0}});
    k->set("tipo", "Caldera Condensación");
    auto d = modelo::crear<DepositoAcumulacionDefecto>();
    // None of the four values is left to the class defaults, so a field that the documents lost
    // would show up in the comparison at the end.
    for (auto [campo, valor] :
         {std::pair{"volumen", 0.8}, std::pair{"multiplicador", 2.0},
          std::pair{"temperaturaAlta", 65.0}, std::pair{"temperaturaBaja", 55.0}})
        d->set(campo, valor);
    d->set("equipoGeneracion", std::dynamic_pointer_cast<EquipoGeneracion>(k));

    Documentos docs;
    k->exportarAXML(docs.qiv);
    k->exportarAGbXML(docs.campus);
    pugi::xml_node r = docs.qiv.child("HydronicLoopEquipment");
    // The element carries the covered area, 80, and not the share, which would be 40 % of the
    // project's 200.
    EXPECT_STREQ(r.child_value("DHWCoverage"), "80.0");
    // The capital letter matters: the reader does not accept "true", as PresenciaDeposito checks.
    EXPECT_STREQ(r.child_value("DHWTankPresent"), "True");
    EXPECT_STREQ(r.child_value("UACalculationType"), "Por defecto");
    docs.leer();

    auto kl = modelo::crear<CalderaConocida>();
    kl->set("proyecto", p);
    kl->importarDesdeDrelkAQiv(docs.args(p));
    for (const char* campo : {"servicioACS", "servicioCal", "supACS", "supCal", "tipo"})
        EXPECT_EQ(kl->get(campo), k->get(campo)) << campo;
    auto dl = kl->depositoAcumulacion();
    ASSERT_TRUE(dl);
    ASSERT_TRUE(dl->esInstanciaDe<DepositoAcumulacionDefecto>());
    for (const char* campo : {"volumen", "multiplicador", "temperaturaAlta", "temperaturaBaja"})
        EXPECT_EQ(dl->get(campo), d->get(campo)) << campo;
}

struct CasoPresencia {
    const char* nombre;
    const char* hijos;  // children of the extension record
    const char* clase;  // "" for no tank
};

void PrintTo(const CasoPresencia& c, std::ostream* os) {
    *os << c.nombre;
}

class PresenciaDeposito : public Generadores,
                          public ::testing::WithParamInterface<CasoPresencia> {};

// Builds the smallest pair of documents by hand, to control the exact text of the tank's elements,
// which the exporters would not write in these forms.
TEST_P(PresenciaDeposito, SoloConTrueExacto) {
    const auto& c = GetParam();
    // The identifier contains an escaped quotation mark in both documents. The reader pairs the
    // two records by it, so a lookup that mishandles the quote would find no tank.
    const std::string gb =
        R"(<gbXML xmlns="http://www.gbxml.org/schema"><HydronicLoop>)"
        R"(<HydronicLoopEquipment id="x&quot;1"><Name/><Power powerType="Electricity"/>)"
        R"(</HydronicLoopEquipment></HydronicLoop></gbXML>)";
    const std::string ext =
        std::string(R"(<QIV xmlns="urn:qiv"><HydronicLoopEquipment id="x&quot;1" )") +
        R"(equipmentType="Equipo de ACS" calculationType="Estimado según Instalación">)" + c.hijos +
        "</HydronicLoopEquipment></QIV>";
    // g and x must outlive the import: the nodes passed below are handles into these documents and
    // do not keep them alive.
    auto g = DocumentoDrelk::desdeTexto(gb, "g.xml", kPrefijos);
    auto x = DocumentoDrelk::desdeTexto(ext, "d.xml", kPrefijos);
    auto p = proyecto();
    auto j = modelo::crear<EfectoJouleEstimada>();
    j->set("proyecto", p);
    j->importarDesdeDrelkAQiv({g->raiz().nodo(), x->raiz().nodo(), p, "",
                               g->raiz().descendientes("g:HydronicLoopEquipment").at(0).nodo(),
                               false});
    EXPECT_EQ(j->getText("nombre"), "");  // a name without text
    auto d = j->depositoAcumulacion();
    if (std::string(c.clase).empty()) {
        EXPECT_FALSE(d);
        return;
    }
    ASSERT_TRUE(d);
    EXPECT_EQ(d->nombreClase(), c.clase);
}

// Lowercase "true" and a lone line break both mean no tank. Insulation without a thickness gives
// the default kind, while a thickness of 0.04 gives the estimated kind even though the insulation
// is just a line break. No case states the calculation type, so the kind has to be worked out.
INSTANTIATE_TEST_SUITE_P(
    Tabla, PresenciaDeposito,
    ::testing::Values(
        CasoPresencia{"minusculas", "<DHWTankPresent>true</DHWTankPresent>", ""},
        CasoPresencia{"salto", "<DHWTankPresent>\n</DHWTankPresent>", ""},
        CasoPresencia{
            "porDefecto",
            "<DHWTankPresent>True</DHWTankPresent><InsulationType>Lana Mineral</InsulationType>",
            "DepositoAcumulacionDefecto"},
        CasoPresencia{"aislanteSalto",
                      "<DHWTankPresent>True</DHWTankPresent><InsulationType>\n</"
                      "InsulationType><Thickness>0.04</Thickness>",
                      "DepositoAcumulacionEstimado"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// A fuel outside the known ones must be reported with the attribute it was read from and the value
// found, not replaced by a default.
TEST_F(Generadores, TipoDeCombustibleDesconocidoEsUnErrorClaro) {
    const std::string gb =
        R"(<gbXML xmlns="http://www.gbxml.org/schema"><HydronicLoopEquipment id="e1">)"
        R"(<Name>C</Name><Power powerType="Plutonio"/></HydronicLoopEquipment></gbXML>)";
    const std::string ext = R"(<QIV xmlns="urn:qiv"><HydronicLoopEquipment id="e1"/></QIV>)";
    auto g = DocumentoDrelk::desdeTexto(gb, "g.xml", kPrefijos);
    auto x = DocumentoDrelk::desdeTexto(ext, "d.xml", kPrefijos);
    auto c = modelo::crear<CalderaEstimada>();
    try {
        // No project is passed, and the fuel must be refused all the same. The equipment hangs
        // directly from the root here, hence hijo instead of a search among the descendants.
        c->importarDesdeDrelkAQiv({g->raiz().nodo(), x->raiz().nodo(), nullptr, "",
                                   g->raiz().hijo("g:HydronicLoopEquipment").nodo(), false});
        ADD_FAILURE();
    } catch (const ErrorDrelk& e) {
        EXPECT_EQ(e.dato(), "atributo \"powerType\"");
        EXPECT_NE(e.motivo().find("Plutonio"), std::string::npos);
    }
}

TEST_F(Generadores, LaCalderaSeImprimeConSuClaseYSuNombreEnASCII) {
    // Each letter outside ASCII goes, whatever its length in bytes.
    const std::shared_ptr<Caldera> calderas[] = {modelo::crear<CalderaEstimada>(),
                                                 modelo::crear<CalderaConocida>(),
                                                 modelo::crear<CalderaEstimadaPorCurva>()};
    for (const auto& c : calderas) {
        c->set("nombre", "Caldera Condensación Ñ€ 2");
        // The letters ó, Ñ and € vanish but the spaces around them stay, which explains the two
        // spaces before the 2.
        EXPECT_EQ(c->repr(), c->nombreClase() + ": Caldera Condensacin  2");
    }
}

}  // namespace
