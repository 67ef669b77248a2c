// The services measure: its host entry both ways, copies of the base project's
// installations, the base case, removal by services and the change tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/Calculos/funcionesCalculo/funcionesCalculo.h"
#include "tests/comun/fuenteHostFalsa.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora/instalacionesPrueba.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
using Lista = InstalacionesAuxiliar::Instalaciones;

// The fake host with the consumption modes of fans, pumps and towers; the
// variable list in another order than the single-speed one.
class FuenteConModos : public pruebas::FuenteFalsa {
  public:
    // Fan, pump and tower rows name their mode by position in one of these lists, so both order
    // and length matter. Position 2 exists in the variable-flow list of three but not in the
    // other, which ends at position 1. The known mode is at position 0 in one and 1 in the other,
    // so a reader using the wrong list would pick another mode.
    std::vector<std::string> listaValores(std::string_view nombre) const override {
        if (nombre == "listadoOpcionesConsumoBombasOVentiladores")
            return {"Conocido (Ensayado/justificado)", "Estimado"};
        if (nombre == "listadoOpcionesConsumoBombasOVentiladoresCaudalVariable")
            return {"Estimado por escalones", "Conocido (Ensayado/justificado)",
                    "Estimado por curva"};
        // All other list names keep the answers of the base fake.
        return FuenteFalsa::listaValores(nombre);
    }
};

// Generators whose host row is their name, fuel, areas and tank volume.
class GeneradorPrueba : public EquipoRendimientoConstante {
  public:
    static modelo::Clase& claseModelo() {
        // A function-local static registers the class once, on the first call, and every later
        // call returns the same object. Passing the parent's class makes the parent's fields
        // available here.
        static modelo::Clase& c =
            modelo::Declaracion<GeneradorPrueba>("GeneradorPrueba",
                                                 {&EquipoRendimientoConstante::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    // The matching and change tests compare generators through this row, so a difference in one of
    // these fields is what tells two of them apart. Two generators that differ only in a service
    // flag export equal rows.
    Valor exportarAAplicacionQiv() override {
        // The volume is read through the relation. A generator with no tank puts an empty value in
        // the last place, so the row keeps its six entries and differs from that of a generator
        // with a tank.
        auto d = relacionado("depositoAcumulacion");
        return Valor::lista({getValor("nombre"), getValor("combustible"), getValor("supACS"),
                             getValor("supCal"), getValor("supRef"),
                             d ? d->getValor("volumen") : Valor()});
    }
};

using pruebas::ContribucionPrueba;

struct Entorno : ::testing::Environment {
    // gtest runs this once, before the first test. The host source is put in place before the
    // models are initialised.
    void SetUp() override {
        fijarFuenteHost(std::make_shared<FuenteConModos>());
        inicializarModels();
    }
};
// Initialising this namespace-scope constant registers the environment before main starts the
// tests. gtest takes ownership of the object, so it must not be deleted here.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

// Filled by position with braces throughout the tests: {true, true, false} is hot water and
// heating without cooling, the combination called mixto2.
struct Servicios {
    bool acs, cal, ref;
};

// The members are initialised in the order they are declared, and each initialiser uses the one
// before it: the set needs the project and the measure needs the set. Reordering them would read a
// pointer that is not yet built. gtest makes a new fixture object for each test.
struct MedidaInstalaciones : ::testing::Test {
    // The generators' areas are shares of the project's floor area.
    std::shared_ptr<Proyecto> proyecto = [] {
        auto p = Proyecto::crear();
        p->set("superficie", 100.0);
        return p;
    }();
    std::shared_ptr<ConjuntoMedidaMejora> conjunto =
        modelo::crear<ConjuntoMedidaMejora>({{"nombre", "obra"}, {"proyecto", proyecto}});
    std::shared_ptr<MedidaMejoraInstalaciones> medida = [this] {
        auto m = modelo::crear<MedidaMejoraInstalaciones>();
        // The set gives the measure its way to the project and the name 'obra' that import errors
        // quote. Without it the lighting comparison throws.
        m->set("conjunto", conjunto);
        return m;
    }();

    // The generator is tied either to the measure or to the project, not to both, which decides
    // the side of a comparison it stands on. The areas are 10, 20 and 30 whichever services are
    // covered, so a test can tell a cleared area from an untouched one. Callers may drop the
    // returned pointer, as the removal test does, and still reach the generator through its owner.
    std::shared_ptr<GeneradorPrueba> generador(const char* nombre, Servicios s, bool deMedida,
                                               const char* combustible = "Gas Natural") {
        auto g = modelo::crear<GeneradorPrueba>({{"nombre", nombre},
                                                 {"servicioACS", s.acs},
                                                 {"servicioCal", s.cal},
                                                 {"servicioRef", s.ref},
                                                 {"supACS", 10.0},
                                                 {"supCal", 20.0},
                                                 {"supRef", 30.0},
                                                 {"combustible", combustible}});
        if (deMedida)
            g->set("medida", medida);
        else
            g->set("proyecto", proyecto);
        return g;
    }
    // Follows the same rule as generador: one owner, the measure or the project. The two figures
    // are the contributions to hot water and to heating, in that order.
    std::shared_ptr<ContribucionPrueba> contribucion(const char* nombre, double acs, double cal,
                                                     bool deMedida) {
        auto c = modelo::crear<ContribucionPrueba>(pruebas::valoresContribucion(nombre, acs, cal));
        if (deMedida)
            c->set("medida", medida);
        else
            c->set("proyecto", proyecto);
        return c;
    }
};

// Twelve is the number of groups the import demands; with eleven it throws. Each turn of the loop
// pushes a new list, so a row added to one group does not show up in the others.
Valor gruposVacios() {
    Valor g = Valor::lista();
    for (int i = 0; i < 12; ++i) g.push(Valor::lista());
    return g;
}

// Only the name and the type text vary. Fuel and mode stay fixed at values that suit a standard
// boiler, so a refusal of this row comes from its type.
Valor filaCaldera(const char* nombre, const char* tipo) {
    return Valor::lista({nombre, "calefaccion", Valor::lista(), tipo, "Gas Natural", Valor::lista(),
                         "Conocido (Ensayado/justificado)", Valor::lista(), Valor::lista({false}),
                         "Zona 1"});
}

// [name, service, consumption, type position, -, -, mode position]
Valor filaVentilador(Valor tipo, Valor modo) {
    // Type and mode arrive as Valor rather than int so that a case can pass 1.5 or the text "1"
    // where a position is expected.
    return Valor::lista({"Ventilador 1", "ACS", 100.0, tipo, 0, 0, modo, "Zona 1"});
}

// --- host entry ------------------------------------------------------------------------

struct CasoErroneo {
    // The group is an index into the twelve lists, and the message is a fragment that must appear
    // somewhere in the error text, not the whole of it.
    const char* nombre;
    int grupo;
    Valor fila;
    const char* mensaje;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoErroneo& c, std::ostream* os) {
    *os << c.nombre;
}

class EntradaErronea : public MedidaInstalaciones,
                       public ::testing::WithParamInterface<CasoErroneo> {};

TEST_P(EntradaErronea, ErrorClaroSinCrearNada) {
    Valor grupos = gruposVacios();
    // Each case also carries a valid boiler in group 0. The empty relation checked at the end
    // therefore shows that one bad row keeps the good one from being created too.
    grupos[0].push(filaCaldera("Buena", "Caldera Estándar"));
    grupos[GetParam().grupo].push(GetParam().fila);
    // The host data is a list of three, with the groups in the middle position.
    medida->set("datosOriginalQiv", Valor::lista({Valor::bytes(""), grupos, true}));
    try {
        medida->importarDeQivInstalaciones();
        // Reached only if the import accepts the bad row. An exception of another type is not
        // caught below, and gtest reports it as a failure.
        FAIL();
    } catch (const ErrorMedidaMejora& e) {
        const std::string m = e.what();
        // The error has to lead the user to the measure and its set as well as to the faulty row.
        EXPECT_NE(m.find("'Nuevas Instalaciones' del conjunto 'obra'"), std::string::npos) << m;
        EXPECT_NE(m.find(GetParam().mensaje), std::string::npos) << m;
    }
    EXPECT_FALSE(medida->tieneAtributo("filasSinImportar"));
    EXPECT_TRUE(std::as_const(*medida).relacionados("instalaciones").empty());
}

// Texts and positions are matched strictly. 'Caldera estandar' fails for its missing accent and
// small letter, 1.5 is not rounded, and "1" is not converted to a number. Fan type 0 with mode 2
// fails because the single-speed list has only positions 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Filas, EntradaErronea,
    ::testing::Values(
        CasoErroneo{"CalderaMalEscrita", 1, filaCaldera("Caldera 2", "Caldera estandar"),
                    "fila 'Caldera 2': ningún tipo de instalación para 'Caldera estandar'"},
        CasoErroneo{"UnaVelocidadSinTercerModo", 9, filaVentilador(0, 2), "fila 'Ventilador 1'"},
        CasoErroneo{"PosicionNoEntera", 9, filaVentilador(1.5, 0), "no es una posición de lista"},
        CasoErroneo{"PosicionEnTexto", 10, filaVentilador("1", 0), "no es una posición de lista"},
        CasoErroneo{
            "IluminacionConBlanco", 7,
            Valor::lista({"Luz", "", 1, "", "", "", "", "", "Conocido (Ensayado/justificado)"}),
            "grupo 7 (iluminación)"},
        CasoErroneo{"FilaQueNoEsLista", 8, Valor("aire"), "no es una lista"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The three texts go into the row as the host would write them; tieneClase says whether the table
// is expected to find a class for that combination.
struct CasoGenerador {
    const char* nombre;
    const char *tipo, *combustible, *modo;
    bool tieneClase;
};

void PrintTo(const CasoGenerador& c, std::ostream* os) {
    *os << c.nombre;
}

class Generadores : public MedidaInstalaciones,
                    public ::testing::WithParamInterface<CasoGenerador> {};

// The project's chooser serves the measure: a type text it has no line for is an error.
TEST_P(Generadores, ElegidosConLaTablaDelProyecto) {
    const auto& c = GetParam();
    const Valor fila =
        Valor::lista({"G", "mixto2", Valor::lista(), c.tipo, c.combustible, Valor::lista(), c.modo,
                      Valor::lista(), Valor::lista({false}), "Zona 1"});
    // The flags stand for hot water, heating and cooling, and agree with the row's service
    // 'mixto2'.
    const auto importar = [&] {
        medida->importarDeQivInstalacionesSegunServicioCubierto(Valor::lista({fila}), true, true,
                                                                false);
    };
    if (c.tieneClase) {
        // The table chose a class; the bare row may then be refused by the kind's own
        // reader (its coverage and block are empty), never as a row with no class.
        try {
            // Two outcomes pass: no exception, or a model error that names the row as «G», since
            // by then a class had been chosen. ErrorMedidaMejora would mean that no class was
            // found, and its handler comes first.
            importar();
        } catch (const ErrorMedidaMejora& e) {
            ADD_FAILURE() << e.what();
        } catch (const modelo::ErrorModelo& e) {
            EXPECT_NE(std::string(e.what()).find("«G»"), std::string::npos) << e.what();
        }
    } else
        EXPECT_THROW(importar(), ErrorMedidaMejora);
}

// The type text is compared to the letter: 'Maquina frigorífica' is accepted and 'Máquina
// frigorífica' is not, and a small initial is enough to lose the standard boiler. The
// constant-performance equipment is found even with an empty fuel and an arbitrary mode, while the
// heat pump needs a mode the table knows.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Generadores,
    ::testing::Values(CasoGenerador{"CondensacionPorCurva", "Caldera Condensación", "Gas Natural",
                                    "Estimado según curva de rendimiento", true},
                      CasoGenerador{"ElectricaPorCurva", "Caldera Baja Temperatura", "Electricidad",
                                    "Estimado según curva de rendimiento", true},
                      CasoGenerador{"JouleConocido", "Efecto Joule", "Gasóleo-C",
                                    "Conocido (Ensayado/justificado)", true},
                      CasoGenerador{"RendimientoConstante", "Equipo de Rendimiento Constante", "",
                                    "cualquiera", true},
                      CasoGenerador{"MaquinaFrigorifica", "Maquina frigorífica", "Electricidad",
                                    "Estimado según Instalación", true},
                      CasoGenerador{"CalderaEnMinusculas", "caldera estándar", "Gas Natural",
                                    "Conocido (Ensayado/justificado)", false},
                      CasoGenerador{"MaquinaConTilde", "Máquina frigorífica", "Electricidad",
                                    "Estimado según Instalación", false},
                      CasoGenerador{"BombaSinModo", "Bomba de Calor", "Electricidad", "otro modo",
                                    false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Covers two malformed shapes: eleven groups instead of twelve, and host data that is an empty
// list and so has no groups at all. Both must end in the measure's own error, not in an
// out-of-range access.
TEST_F(MedidaInstalaciones, EntradaSinDoceGrupos) {
    Valor grupos = gruposVacios();
    grupos.comoLista().pop_back();
    medida->set("datosOriginalQiv", Valor::lista({Valor::bytes(""), grupos, true}));
    EXPECT_THROW(medida->importarDeQivInstalaciones(), ErrorMedidaMejora);
    medida->set("datosOriginalQiv", Valor::lista());
    EXPECT_THROW(medida->importarDeQivInstalaciones(), ErrorMedidaMejora);
}

// --- copies and the base case ---------------------------------------------------------

TEST_F(MedidaInstalaciones, CopiasDeLasInstalacionesOriginalesConSuDeposito) {
    auto caldera = generador("Caldera", {true, true, false}, false);
    // The tank points to its generator, and the generator then finds it under
    // 'depositoAcumulacion'. The copy has to rebuild this link with a tank of its own.
    auto deposito = modelo::crear<DepositoAcumulacionEstimado>(
        {{"volumen", 0.3}, {"equipoGeneracion", caldera}});
    generador("Ya de una medida", {false, true, false}, true);
    medida->cargarInstalacionesOriginales();

    const auto mixtos = medida->instalacionesMixto2();
    ASSERT_EQ(mixtos.size(), 1u);
    auto copia = mixtos[0];
    EXPECT_NE(copia, caldera);
    // The copy belongs to the measure alone. If it kept the project link, the project would list
    // the boiler twice.
    EXPECT_FALSE(copia->get("proyecto").verdad());
    // Equal rows mean that the name, fuel, areas and the tank's volume of 0.3 all came across.
    EXPECT_EQ(filaInstalacion(*copia), caldera->exportarAAplicacionQiv());
    // The tank is duplicated, not shared or moved: the copy has another one and the original still
    // has its own.
    EXPECT_NE(copia->relacionado("depositoAcumulacion"), deposito);
    EXPECT_EQ(caldera->relacionado("depositoAcumulacion"), deposito);
    // Writing to the copy must leave the project's boiler at its 20.
    copia->set("supCal", 1.0);
    EXPECT_DOUBLE_EQ(caldera->getFloat("supCal"), 20.0);
    EXPECT_EQ(proyecto->instalacionesMixto2().size(), 1u);
}

TEST_F(MedidaInstalaciones, CasoBaseSustituyeYBorraLasInstalaciones) {
    auto vieja = generador("Vieja", {false, true, false}, false);
    // A measure not read from the host is refused before anything changes.
    EXPECT_THROW(medida->exportarComoCasoBase(proyecto), ErrorMedidaMejora);
    // The refused call has removed nothing, so the check for host data comes before the deletion.
    EXPECT_EQ(proyecto->instalacionesSoloCal().size(), 1u);

    const Valor grupos = gruposVacios();
    // With host data in place the same export is accepted, even though its twelve groups are
    // empty.
    medida->set("datosOriginalQiv", Valor::lista({Valor::bytes(""), grupos, true}));
    medida->exportarComoCasoBase(proyecto);
    EXPECT_TRUE(proyecto->instalacionesTermicas().empty());
    // The local pointer keeps the object alive, so its removal has to be checked through its
    // registration and not through its lifetime.
    EXPECT_FALSE(vieja->registrado());
    const Valor enInstantanea = proyecto->qiv()->datosInstalaciones();
    EXPECT_EQ(enInstantanea, grupos);
    // The project's snapshot holds an equal but separate list, so later edits to one side do not
    // reach the other.
    EXPECT_FALSE(enInstantanea.mismoObjeto(grupos));
    // A null project is reported as an error of the measure.
    EXPECT_THROW(medida->exportarComoCasoBase(nullptr), ErrorMedidaMejora);
}

// --- removal by covered services -----------------------------------------------------------

struct CasoEliminacion {
    const char* nombre;
    Servicios argumentos;
    std::vector<std::string> quedan;  // in the measure's order
};

void PrintTo(const CasoEliminacion& c, std::ostream* os) {
    *os << c.nombre;
}

class Eliminacion : public MedidaInstalaciones,
                    public ::testing::WithParamInterface<CasoEliminacion> {};

// The rule has two parts: a generator goes if its services are exactly the requested ones, or if
// it covers a single service and that one is requested. One that covers two or more services stays
// unless the match is exact, but loses its areas for the requested services.
TEST_P(Eliminacion, QuitaLasExactasYLasDeUnSoloServicioDeLaCombinacion) {
    // These are the eight combinations of three flags, one generator for each. They are created in
    // this order, and the expected lists follow it.
    const std::vector<std::pair<const char*, Servicios>> todos = {
        {"ninguno", {false, false, false}}, {"acs", {true, false, false}},
        {"cal", {false, true, false}},      {"ref", {false, false, true}},
        {"clima", {false, true, true}},     {"mixto2", {true, true, false}},
        {"acsRef", {true, false, true}},    {"mixto3", {true, true, true}}};
    for (const auto& [n, s] : todos) generador(n, s, true);
    // The contribution is there to show that removal touches generators only: 'solar' is still
    // present in every case.
    contribucion("solar", 60.0, 0.0, true);
    const Servicios a = GetParam().argumentos;
    medida->eliminaTodasLasInstalacionesQueCubrenLosServicios(a.acs, a.cal, a.ref);
    std::vector<std::string> quedan;
    for (const auto& r : std::as_const(*medida).relacionados("instalaciones"))
        quedan.push_back(r->getValor("nombre").str());
    EXPECT_EQ(quedan, GetParam().quedan);
    // Areas of the combination's services are cleared on every generator serving them.
    for (const auto& r : modelo::Manager<GeneradorPrueba>{}.filter(
             [&](const GeneradorPrueba& g) { return g.get("medida").registro() == medida; })) {
        // Example for AcsRef on 'mixto2': the hot water area goes from 10 to 0, heating stays at
        // 20 because it was not requested, and cooling stays at 30 because this generator does not
        // serve it.
        EXPECT_EQ(r->getFloat("supACS"), a.acs && r->getBool("servicioACS") ? 0.0 : 10.0);
        EXPECT_EQ(r->getFloat("supCal"), a.cal && r->getBool("servicioCal") ? 0.0 : 20.0);
        EXPECT_EQ(r->getFloat("supRef"), a.ref && r->getBool("servicioRef") ? 0.0 : 30.0);
    }
}

// With no service requested, only 'ninguno' is an exact match and goes. With all three, 'mixto3'
// goes as the exact match and 'acs', 'cal' and 'ref' as single services, while 'clima', 'mixto2'
// and 'acsRef' stay. CalRef removes 'cal', 'ref' and 'clima'.
INSTANTIATE_TEST_SUITE_P(
    Combinaciones, Eliminacion,
    ::testing::Values(
        CasoEliminacion{"Ninguno",
                        {false, false, false},
                        {"acs", "cal", "ref", "clima", "mixto2", "acsRef", "mixto3", "solar"}},
        CasoEliminacion{"SoloACS",
                        {true, false, false},
                        {"ninguno", "cal", "ref", "clima", "mixto2", "acsRef", "mixto3", "solar"}},
        CasoEliminacion{"CalRef",
                        {false, true, true},
                        {"ninguno", "acs", "mixto2", "acsRef", "mixto3", "solar"}},
        CasoEliminacion{"AcsRef",
                        {true, false, true},
                        {"ninguno", "cal", "clima", "mixto2", "mixto3", "solar"}},
        CasoEliminacion{
            "Todos", {true, true, true}, {"ninguno", "clima", "mixto2", "acsRef", "solar"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- matching and change tests ----------------------------------------------------------

// The base copies left over, with their tanks, are held by the lists handed
// out alone: nothing is registered for them and they go with the lists.
TEST_F(MedidaInstalaciones, EmparejamientoUnoAUnoEnOrden) {
    auto b1 = generador("A", {false, true, false}, false);
    auto b2 = generador("A", {false, true, false}, false);
    // The tank makes the row of b2 differ from that of b1, although both have the same name. The
    // measure's m1 has no tank, so it pairs with b1 and leaves b2 over.
    modelo::crear<DepositoAcumulacion>({{"equipoGeneracion", b2}, {"volumen", 300.0}});
    auto m1 = generador("A", {false, true, false}, true);
    // Counted before matching, so that a tank registered for a copy would show as a higher count
    // afterwards.
    const auto tanques = DepositoAcumulacion::objects.count();
    // Weak pointers watch the copies without keeping them alive; a shared pointer here would
    // defeat the expiry checks below.
    std::weak_ptr<modelo::Model> copia, tanque;
    {
        // The inner block ends the life of both lists, and with them the last owners of the
        // copies.
        auto [cb, cm] = emparejarPorFilaHost({b1, b2}, {m1});
        ASSERT_EQ(cb.size(), 1u);  // the second base copy is left
        EXPECT_TRUE(cm.empty());
        // What is left over on the base side is a copy of b2 with the same row, not b2 itself.
        EXPECT_NE(cb[0], b2);
        EXPECT_FALSE(cb[0]->registrado());
        EXPECT_EQ(filaInstalacion(*cb[0]), b2->exportarAAplicacionQiv());
        EXPECT_EQ(proyecto->instalacionesSoloCal().size(), 2u);  // the copies are listed nowhere
        EXPECT_EQ(DepositoAcumulacion::objects.count(), tanques);
        copia = cb[0];
        tanque = cb[0]->relacionado("depositoAcumulacion");
        // Proves that the copied tank exists while the list lives. Without this, the later check
        // that it has expired would also pass if no tank had ever been copied.
        ASSERT_FALSE(tanque.expired());
    }
    EXPECT_TRUE(copia.expired());
    EXPECT_TRUE(tanque.expired());

    auto m2 = generador("A", {false, true, false}, true);
    // One base generator faces two with equal rows. It is used up by m1, the first in order, so m2
    // is left over as new.
    auto [cb2, cm2] = emparejarPorFilaHost({b1}, {m1, m2});
    EXPECT_TRUE(cb2.empty());
    ASSERT_EQ(cm2.size(), 1u);
    // On the measure's side the leftovers are the measure's own objects, unlike the copies on the
    // base side.
    EXPECT_EQ(cm2[0], m2);
}

TEST_F(MedidaInstalaciones, GeneradorDeTresServiciosConservadoNoEsCambio) {
    generador("Central", {true, true, true}, false);
    // Loading the originals gives the measure a copy with an equal row, so the two cancel out and
    // none of the tests sees a change.
    medida->cargarInstalacionesOriginales();
    EXPECT_FALSE(medida->hay_cambios_instalaciones_mixto3());
    EXPECT_FALSE(medida->hay_cambios_instalaciones_soloACS_soloCal_mixto2());
    EXPECT_FALSE(medida->hay_cambios_instalacionesTermicas_iluminacion_equiposTerciario());
    // A datum its host row carries changes: a changed generator.
    medida->instalacionesMixto3()[0]->set("combustible", "Biomasa/Renovable");
    EXPECT_TRUE(medida->hay_cambios_instalaciones_mixto3());
    // The three-service generator also counts in the test for hot water and heating, since it
    // serves both.
    EXPECT_TRUE(medida->hay_cambios_instalaciones_soloACS_soloCal_mixto2());
    EXPECT_TRUE(medida->hay_cambios_instalacionesTermicas_o_iluminacion());
}

// The measure is left empty, so the project's installations have no counterpart. The change tests
// look for something new on the measure's side and stay false.
TEST_F(MedidaInstalaciones, QuitarInstalacionesNoEsCambio) {
    generador("Enfriadora", {false, false, true}, false);
    contribucion("Solar", 60.0, 0.0, false);
    EXPECT_FALSE(medida->hay_cambios_instalaciones_refrigeracion());
    EXPECT_FALSE(medida->hay_cambios_instalaciones_contribucionesEnergeticas());
    // The removal can still be seen in the first list of the pair, which holds the base generators
    // without a match.
    EXPECT_EQ(medida->get_cambios_medida_SoloRef().first.size(), 1u);
}

TEST_F(MedidaInstalaciones, SolarTermicaSoloParaACS) {
    contribucion("Existente", 30.0, 0.0, false);
    contribucion("Existente", 30.0, 0.0, true);  // kept unchanged
    EXPECT_FALSE(medida->hay_cambios_instalaciones_SolarTermicaACS());
    // A contribution that also serves heating counts as a change in contributions, but not as
    // solar for hot water only.
    auto conCalefaccion = contribucion("Con calefacción", 50.0, 20.0, true);
    EXPECT_TRUE(medida->hay_cambios_instalaciones_contribucionesEnergeticas());
    EXPECT_FALSE(medida->hay_cambios_instalaciones_SolarTermicaACS());
    // Contributions are outside the test for thermal installations and lighting, so it stays
    // false.
    EXPECT_FALSE(medida->hay_cambios_instalacionesTermicas_o_iluminacion());
    // With no heating share, this one meets the hot water condition, even with the mixed
    // contribution still present.
    contribucion("Nueva", 60.0, 0.0, true);
    EXPECT_TRUE(medida->hay_cambios_instalaciones_SolarTermicaACS());
}

// The set's lighting (its first services measure's) against the project's, by
// installed power: a known one's own figure, an estimated one's from its lamp.
struct CasoIluminacion {
    // The project's lighting is 800 W in every case; only its kind and the measure's side vary.
    const char* nombre;
    bool estimadaEnProyecto, estimadaEnMedida;
    double potenciaMedida;  // W wanted of the measure's lighting; 0: it has none
    bool cambia;
};
void PrintTo(const CasoIluminacion& c, std::ostream* os) {
    *os << c.nombre;
}

class IluminacionDelConjunto : public MedidaInstalaciones,
                               public ::testing::WithParamInterface<CasoIluminacion> {
  protected:
    // 800 W: a known figure, or 500 lx over the area that gives it with the table's first lamp.
    std::shared_ptr<Iluminacion> luz(bool estimada, double potencia) {
        // A known lighting carries its power directly, with no lamp or area involved.
        if (!estimada) return modelo::crear<IluminacionConocida>({{"potenciaInstalada", potencia}});
        // The area is worked back from the wanted power. If the product of the lamp's two figures
        // were 50, 800 W would need 800 * 50 / 500 = 80 of area, and 500 * 80 / 50 gives 800
        // again. Taking the lamp from the table keeps the test independent of its actual figures.
        const auto& [lampara, par] = *qv4z::Calculos::funcionesCalculo::diccLuminarias().begin();
        return modelo::crear<IluminacionEstimada>(
            {{"tipoLampara", lampara},
             {"iluminanciaMediaHorizontal", 500.0},
             {"superficie", potencia * par.first * par.second / 500.0}});
    }
};

TEST_P(IluminacionDelConjunto, ComparaLaPotenciaInstalada) {
    const CasoIluminacion& c = GetParam();
    luz(c.estimadaEnProyecto, 800.0)->set("proyecto", proyecto);
    // 800 W is split into 200 and 600, so a comparison lamp by lamp, or one that read only the
    // first, would report a change where the totals agree. With 0 the measure gets no lighting.
    if (c.potenciaMedida > 0.0) {
        // Two lamps that add up to it.
        luz(c.estimadaEnMedida, c.potenciaMedida * 0.25)->set("medida", medida);
        luz(c.estimadaEnMedida, c.potenciaMedida * 0.75)->set("medida", medida);
    }
    EXPECT_EQ(medida->hay_cambios_instalaciones_iluminacion(), c.cambia);
    // No generators exist here, so the wider tests must give the same answer as the lighting one.
    EXPECT_EQ(medida->hay_cambios_instalacionesTermicas_o_iluminacion(), c.cambia);
    EXPECT_EQ(medida->hay_cambios_instalacionesTermicas_iluminacion_equiposTerciario(), c.cambia);
}

// Only the power counts: replacing an estimated lighting by a known one of the same 800 W is no
// change. Leaving the measure without lighting is a change, whereas removing generators is not.
INSTANTIATE_TEST_SUITE_P(
    Casos, IluminacionDelConjunto,
    ::testing::Values(CasoIluminacion{"ConocidasIguales", false, false, 800.0, false},
                      CasoIluminacion{"ConocidasDistintas", false, false, 600.0, true},
                      CasoIluminacion{"EstimadasIguales", true, true, 800.0, false},
                      CasoIluminacion{"EstimadasDistintas", true, true, 600.0, true},
                      CasoIluminacion{"EstimadaPorConocidaIgual", true, false, 800.0, false},
                      CasoIluminacion{"ConocidaPorEstimadaDistinta", false, true, 400.0, true},
                      CasoIluminacion{"MedidaSinIluminacion", true, false, 0.0, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(MedidaInstalaciones, IluminacionDeMedidaSinConjuntoEsUnError) {
    // This measure belongs to no set, so there is no set lighting to compare, and the test must
    // throw instead of answering false.
    auto suelta = modelo::crear<MedidaMejoraInstalaciones>();
    EXPECT_THROW(suelta->hay_cambios_instalaciones_iluminacion(), ErrorMedidaMejora);
}

// The two lists are class names, passed in this order as the first and second arguments of the
// function under test.
struct CasoCaldera {
    const char* nombre;
    std::vector<std::string> cb, cm;
    bool esperado;
};

void PrintTo(const CasoCaldera& c, std::ostream* os) {
    *os << c.nombre;
}

// The function works on names alone, so this suite needs neither the project nor the measure of
// the other fixture.
class CalderaPorBomba : public ::testing::TestWithParam<CasoCaldera> {};

TEST_P(CalderaPorBomba, PorNombreExactoDeClase) {
    EXPECT_EQ(hayCalderaYBombaDeCalor(GetParam().cb, GetParam().cm), GetParam().esperado);
}

// A combustion boiler in the first list and a heat pump in the second give true.
// 'CalderaElectricaConocida' does not count although its name begins with 'Caldera', so a prefix
// search would be wrong. In EntreOtras one match in each list is enough, whatever else they hold,
// and an empty second list gives false.
INSTANTIATE_TEST_SUITE_P(
    Clases, CalderaPorBomba,
    ::testing::Values(
        CasoCaldera{
            "CalderaPorBombaPorCurva", {"CalderaConocida"}, {"BombaDeCalorEstimadaPorCurva"}, true},
        CasoCaldera{"CalderaPorCaldera", {"CalderaEstimada"}, {"CalderaConocida"}, false},
        CasoCaldera{
            "ElectricaPorBomba", {"CalderaElectricaConocida"}, {"BombaDeCalorConocida"}, false},
        CasoCaldera{"JoulePorBomba", {"EfectoJouleEstimada"}, {"BombaDeCalorEstimada"}, false},
        CasoCaldera{"BombaPorBomba", {"BombaDeCalorConocida"}, {"BombaDeCalorEstimada"}, false},
        CasoCaldera{"SinBombaNueva", {"CalderaEstimadaPorCurva"}, {}, false},
        CasoCaldera{"EntreOtras",
                    {"EquipoRendimientoConstante", "Caldera"},
                    {"CalderaConocida", "BombaDeCalor"},
                    true}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
