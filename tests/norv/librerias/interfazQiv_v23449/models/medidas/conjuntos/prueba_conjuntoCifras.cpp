// Figures of a measure set worked out from its two projects, without the host:
// rehabilitated envelope and its rows, mean U-values and their texts, the
// element table of the improved project, percentages, the economic guard and
// the equipment changes. The projects are made record by record.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/datosEdificio/datosResultados.h"

namespace norv::interfazQiv {

// An opaque element whose U is its known value: the thermal calculation of
// the real kinds is not what these tests are about.
class CerramientoPrueba : public CerramientoConocido {
  public:
    // The function-local static declares and registers the class on the first call, and later
    // calls return the same object. Asking for CerramientoConocido::claseModelo() in the base list
    // makes sure the parent class is declared before this one.
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c = modelo::Declaracion<CerramientoPrueba>(
                                      "CerramientoPrueba", {&CerramientoConocido::claseModelo()})
                                      .registrar();
        return c;
    }
    // An instance must report this class; the inherited override would report another one.
    modelo::Clase& clase() const override { return claseModelo(); }
    // The first of the pair is U, handed through from the field uConocida without rounding or any
    // calculation by layers; the second is fixed at 0.0. A test can therefore work out its
    // expected figures straight from the U it passed to elemento().
    std::pair<double, double> calculoPropiedadesTermicas() override {
        return {getFloat("uConocida"), 0.0};
    }
};

}  // namespace norv::interfazQiv

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// GoogleTest runs this once before the first test, so the model classes are set up before the
// fixture creates any record.
class Entorno : public ::testing::Environment {
  public:
    void SetUp() override { inicializarModels(); }
};
// The variable exists so that the call runs during static initialisation, ahead of RUN_ALL_TESTS.
// GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

// Two empty projects joined by one set. Each test fills the projects with elemento() and hueco(),
// ticks measures with aislamiento() and then asks the set for its figures, so an expected value
// depends on a few records written in the test itself.
class Cifras : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes before the two projects are made, so a test starts from its own records
        // and not from those of the test before.
        Proyecto::resetTodosObjetos();
        base = Proyecto::crear();
        mejorado = Proyecto::crear();
        conjunto = modelo::crear<ConjuntoMedidaMejora>();
        conjunto->set("nombre", "Conjunto");
        conjunto->set("proyecto", base);
        // The set takes its base figures from "proyecto" and its improved ones from
        // "proyectoMejorado". An element reaches the set through the project it was given, never
        // directly.
        conjunto->set("proyectoMejorado", mejorado);
    }

    // Makes an opaque element of project p. The contact matters as much as the kind: a "Fachada"
    // in contact with "edificio" is a party wall, which the areas and mean values below leave out.
    // Elements of the two projects are paired by name, so the same name in both means the same
    // element before and after.
    std::shared_ptr<CerramientoPrueba> elemento(const std::shared_ptr<Proyecto>& p,
                                                const std::string& nombre, const char* tipo,
                                                const char* contacto, double U, double area) {
        auto e = modelo::crear<CerramientoPrueba>();
        e->set("nombre", nombre);
        e->set("tipo", tipo);
        e->set("enContactoCon", contacto);
        e->set("uConocida", U);
        e->set("superficie", area);
        e->set("proyecto", p);
        return e;
    }

    // Makes an opening whose U is the one given: the frame share is 0 and the frame has the same U
    // as the glass, so weighting the two gives Uvidrio at any share.
    std::shared_ptr<HuecoConocido> hueco(const std::shared_ptr<Proyecto>& p,
                                         const std::string& nombre, double Uvidrio, double area) {
        auto h = modelo::crear<HuecoConocido>();
        h->set("nombre", nombre);
        h->set("superficie", area);
        h->set("porcMarco", 0.0);
        h->set("UvidrioConocido", Uvidrio);
        h->set("UmarcoConocido", Uvidrio);
        // The host's own object carries the same two U values as the record, so a figure read from
        // either side agrees.
        auto host = std::make_shared<qv4z::ObjetoHost>(
            qv4z::ReferenciaClase{"Envolvente.objetosEnvolvente", "HuecoConocidas"});
        host->set("Uvidrio", Valor(Uvidrio));
        host->set("Umarco", Valor(Uvidrio));
        h->set("datosOriginalQiv", Valor(host));
        h->set("proyecto", p);
        return h;
    }

    // Each flag is the name of a boolean field of the measure, such as "aislaFachada", and ticks
    // one kind of element. An empty list ticks no kind, which suits the economic tests, where only
    // money and years count.
    std::shared_ptr<MedidaMejoraAislamiento> aislamiento(std::initializer_list<const char*> flags) {
        auto m = modelo::crear<MedidaMejoraAislamiento>();
        m->set("nombre", "Aislamiento");
        for (const char* f : flags) m->set(f, true);
        // Joining the set comes last, when the flags are already in place.
        m->set("conjunto", conjunto);
        return m;
    }

    std::shared_ptr<Proyecto> base, mejorado;
    std::shared_ptr<ConjuntoMedidaMejora> conjunto;
};

// The reduction is positive when the improved figure is lower and negative when it is higher. A
// base of zero or below gives 0.0, so there is neither a division by zero nor a percentage with
// its sign turned round.
TEST(PorcentajeReduccion, RoundsOnTheStoredValueAndGuardsTheBase) {
    struct Caso {
        double base, mejorado;
        int decimales;
        double esperado;
    };
    // From 16 to 15 the reduction is 1 / 16 = 6.25 %, which binary floating point holds exactly.
    // With one decimal it is a true tie and must go away from zero, to 6.3; rounding half to even
    // would give 6.2. The row with 17 checks the same on the negative side, -6.25 to -6.3.
    for (const Caso& c : std::vector<Caso>{{200.0, 150.0, 2, 25.0},
                                           {16.0, 15.0, 2, 6.25},
                                           {16.0, 15.0, 1, 6.3},
                                           {16.0, 17.0, 1, -6.3},
                                           {3.0, 2.0, 2, 33.33},
                                           {1.0, 1.2, 2, -20.0},
                                           {0.0, 5.0, 2, 0.0},
                                           {-3.0, 1.0, 1, 0.0}})
        EXPECT_DOUBLE_EQ(porcentajeReduccion(c.base, c.mejorado, c.decimales), c.esperado)
            << c.base << " " << c.mejorado;
}

// The function turns an element's array into one with known properties: the mode at index 8
// becomes "Conocidas" and the block is rewritten in the form its kind and contact ask for. Some
// elements must come back with their values untouched.
TEST(ElementoMejorado, EachRowOfTheElementTable) {
    // A host array of the standard form; a roof against the ground has one item more after its
    // block (the earth's thickness), a floor against the ground two before it (shallow, depth).
    auto arr = [](const char* tipo, const char* contacto, Valor bloque = Valor::lista()) {
        // Positions matter here: the kind is at index 1, U at 3, the figure that ends most known
        // blocks at 4, the mode at 8, the block at 9 and the contact last, at 14.
        Valor e = Valor::lista({Valor("E"), Valor(tipo), Valor("10.00"), Valor(0.35), Valor(200.0),
                                Valor("Norte"), Valor(""), Valor("Sin patrón"), Valor("Estimadas"),
                                bloque, Valor(""), Valor(""), Valor(""), Valor("Edificio Objeto"),
                                Valor(contacto)});
        return e;
    };
    Valor cubiertaTerreno = arr("Cubierta", "terreno");
    // Inserting at 10 puts the extra item right after the block, so the block stays at index 9
    // while the contact moves on to 15.
    cubiertaTerreno.comoLista().insert(cubiertaTerreno.comoLista().begin() + 10, Valor("0.5"));
    Valor sueloTerreno = arr("Suelo", "terreno", Valor(true));
    // The true at index 9 and the blank now at 10 come first, and the list put at 11 is the block.
    // That is why the matching case below gives 11 as its position.
    sueloTerreno.comoLista().insert(sueloTerreno.comoLista().begin() + 10,
                                    {Valor(""), Valor::lista({Valor("22.0"), Valor(true)})});
    // A previous block of three items, which the floor over air must replace whole and not merge
    // with the new one.
    const Valor tres = Valor::lista({Valor(1), Valor(2), Valor(3)});
    // One input with the array of the rated building, if there is one, and the outcome. A bloque
    // of none stands for an element whose mode and block stay as they were.
    struct Caso {
        Valor entrada;
        Valor original;  // the rated building's array: none when not known
        int posicion;    // where the known block goes
        Valor bloque;    // none: unchanged
    };
    // The block holds texts, while the array holds numbers: 0.35 at index 3 becomes "0.35" and
    // 200.0 at index 4 becomes "200.0".
    const Valor T(true), U("0.35"), M("200.0");
    // The two floors over air differ only in the original: without one the block is rewritten,
    // with an equal one nothing changes. The partition differs from its original in the contact,
    // so it is rewritten, and its block is U alone. A facade against another building and an
    // unknown kind stay as they are even without an original.
    const std::vector<Caso> casos{
        {arr("Fachada", "aire"), Valor(), 9, Valor::lista({T, U, M})},
        {arr("Fachada", "terreno"), arr("Fachada", "terreno"), 9, Valor()},
        {arr("Fachada", "edificio"), Valor(), 9, Valor()},
        {arr("Cubierta", "aire"), Valor(), 9, Valor::lista({Valor("Cubierta Plana"), T, U, M})},
        {cubiertaTerreno, Valor(), 9, Valor::lista({T, U, M})},
        {arr("Suelo", "aire", tres), Valor(), 9, Valor::lista({T, Valor(false), U, M})},
        {arr("Suelo", "aire", tres), arr("Suelo", "aire", tres), 9, Valor()},
        {sueloTerreno, Valor(), 11, Valor::lista({T, U, M})},
        {arr("Partición Interior", "vertical"), arr("Partición Interior", "horizontal superior"), 9,
         Valor::lista({U})},
        {arr("Otro", "aire"), Valor(), 9, Valor()},
    };
    for (const auto& c : casos) {
        const Valor r = elementoMejorado(c.entrada, c.original);
        // The result is a new value even when nothing changes, so a caller may edit it without
        // touching the array it passed in.
        EXPECT_FALSE(r.mismoObjeto(c.entrada));
        // No expected block: the result must equal the input item by item, mode included.
        if (c.bloque.esNone()) {
            EXPECT_EQ(r, c.entrada) << c.entrada.repr();
            continue;
        }
        // The expectation starts from a deep copy, so writing to it leaves the input alone. Only
        // index 8 and the block are altered, which makes the comparison also prove that each other
        // item was kept.
        Valor esperado = c.entrada.copiaProfunda();
        esperado[8] = Valor("Conocidas");
        esperado[c.posicion] = c.bloque;
        EXPECT_EQ(r, esperado) << c.entrada.repr();
    }
}

// The path is put in lower case but the set name keeps its capitals, because it is inserted
// afterwards: "Casa.QIV" with "Fase 1" gives "casa-Fase 1.qiv". A path without the .qiv extension
// gets no set name, and an empty path stays empty.
TEST(NombreArchivoMejorado, LowerCaseAndTheSetNameBeforeEachExtension) {
    EXPECT_EQ(nombreArchivoMejorado("C:\\Obras\\Casa.QIV", "Fase 1"), "c:\\obras\\casa-Fase 1.qiv");
    EXPECT_EQ(nombreArchivoMejorado("/a/B.txt", "X"), "/a/b.txt");
    EXPECT_EQ(nombreArchivoMejorado("", "X"), "");
}

// Four elements, of which the party wall must never count. The partition tells the two areas
// apart: it belongs to the envelope but not to its opaque part.
TEST_F(Cifras, RehabilitatedAreasCountEachElementOnceAndNoPartyWalls) {
    elemento(base, "F1", "Fachada", "aire", 1.0, 100.0);
    elemento(base, "Medianera", "Fachada", "edificio", 0.0, 50.0);
    elemento(base, "C", "Cubierta", "aire", 1.0, 80.0);
    elemento(base, "P", "Partición Interior", "horizontal superior", 1.0, 20.0);
    // With no measure in the set nothing is rehabilitated, however many elements the project has.
    EXPECT_DOUBLE_EQ(conjunto->superficie_envolvente_rehabilitada(), 0.0);
    aislamiento({"aislaFachada"});
    // Both measures tick the facades, so F1 is reached twice. Adding up measure by measure would
    // count its 100 twice and give 280 for the opaque area.
    aislamiento({"aislaFachada", "aislaCubierta", "aislaHorizontalSuperior"});
    // F1 with 100 and C with 80; the partition's 20 is left out here and comes in with the next
    // figure.
    EXPECT_DOUBLE_EQ(conjunto->superficie_envolvente_opaca_rehabilitada(), 180.0);
    EXPECT_DOUBLE_EQ(conjunto->superficie_envolvente_rehabilitada(), 200.0);
    // Envelope: 100 + 80 + 20 (the party wall touches another building).
    EXPECT_DOUBLE_EQ(conjunto->porcentaje_envolvente_opaca_rehabilitada(), 90.0);
    // The three elements of the envelope are all covered, 200 of 200. With the party wall in the
    // divisor it would be 200 of 250, or 80 %.
    EXPECT_DOUBLE_EQ(conjunto->porcentaje_envolvente_rehabilitada(), 100.0);
}

// The measure ticks facades but the project has no element, so the quotient would be 0 / 0. The
// expected 0.0 also rules out a NaN, which never compares equal.
TEST_F(Cifras, ZeroEnvelopeGivesZeroPercent) {
    aislamiento({"aislaFachada"});
    EXPECT_DOUBLE_EQ(conjunto->porcentaje_envolvente_rehabilitada(), 0.0);
}

// Elements are paired by name, so a renamed one is seen as one element gone and another one new.
// That gives two rows in the table but one entry in the list of changed elements, which holds
// records of the base project.
TEST_F(Cifras, Res080RowsAndChangedList) {
    elemento(base, "Igual", "Fachada", "aire", 0.5, 10.0);
    // Three decimals on purpose: the rows below must show 1.23 and 0.33, rounded to two.
    auto mejor = elemento(base, "Mejor", "Fachada", "aire", 1.234, 20.0);
    auto renombrado = elemento(base, "Viejo", "Cubierta", "aire", 0.8, 30.0);
    auto ventana = hueco(base, "V", 5.7, 4.0);
    elemento(mejorado, "Igual", "Fachada", "aire", 0.5, 10.0);
    elemento(mejorado, "Mejor", "Fachada", "aire", 0.333, 20.0);
    elemento(mejorado, "Nuevo", "Cubierta", "aire", 0.3, 30.0);
    hueco(mejorado, "V", 1.4, 4.0);

    const auto lista = conjunto->get_listado_elementos_envolvente_rehabilitados();
    // "Igual" keeps its U and is left out. "Nuevo" exists in the improved project alone, so it has
    // no base record to give.
    ASSERT_EQ(lista.size(), 3u);  // openings first, then opaque elements, base records
    EXPECT_EQ(lista[0], std::static_pointer_cast<modelo::Model>(ventana));
    EXPECT_EQ(lista[1], std::static_pointer_cast<modelo::Model>(mejor));
    EXPECT_EQ(lista[2], std::static_pointer_cast<modelo::Model>(renombrado));

    // Rows come in two tables, opaque elements and openings. Elements of the base project are
    // listed first, in their order, and those found only in the improved project follow.
    const auto [cerramientos, huecos] = conjunto->get_datos_envolvente_rehabilitados_res080();
    ASSERT_EQ(cerramientos.size(), 3u);
    EXPECT_EQ(cerramientos[0]["nombre"], Valor("Mejor"));
    EXPECT_EQ(cerramientos[0]["U_base"], Valor(1.23));
    EXPECT_EQ(cerramientos[0]["U_mejora"], Valor(0.33));
    EXPECT_EQ(cerramientos[1]["nombre"], Valor("Viejo"));  // removed
    // A none, and not a zero, marks the side on which the element does not exist. A zero would
    // read as a real U value.
    EXPECT_TRUE(cerramientos[1]["U_mejora"].esNone());
    EXPECT_EQ(cerramientos[2]["nombre"], Valor("Nuevo"));  // new
    EXPECT_TRUE(cerramientos[2]["U_base"].esNone());
    // A new element has no base record, so its area can come from the improved project alone.
    EXPECT_EQ(cerramientos[2]["Superficie"], Valor(30.0));
    ASSERT_EQ(huecos.size(), 1u);
    EXPECT_EQ(huecos[0]["U_base"], Valor(5.7));
    EXPECT_EQ(huecos[0]["U_mejora"], Valor(1.4));
}

// The improved project holds the host's U figures, an untouched element's rounded to two
// decimals: an element is changed only when its U falls below the base U at that precision.
TEST_F(Cifras, UntouchedElementAgainstTheHostsRoundedUIsNotChanged) {
    // The pair 0.5 and 0.499 shows that only the base is rounded: 0.499 is below 0.50 and counts
    // as a change, though rounding both sides would give 0.50 twice. In the first pair 0.73056
    // becomes 0.73, which is not above 0.73, so nothing changed.
    struct Caso {
        double base, mejora;
        bool cambiado;
    } casos[] = {{0.7305660377358492, 0.73, false},
                 {1.3000000000000003, 1.3, false},
                 {0.734, 0.73, false},
                 {0.5, 0.499, true},
                 {1.234, 0.333, true}};
    int i = 0;
    for (const auto& c : casos) {
        // A name of its own for each case pairs its two elements and keeps the five cases apart in
        // one project.
        const std::string nombre = "E" + std::to_string(i++);
        elemento(base, nombre, "Fachada", "aire", c.base, 10.0);
        elemento(mejorado, nombre, "Fachada", "aire", c.mejora, 10.0);
    }
    // The list of records and the table rows are collected separately, to check that both use the
    // same test of change.
    std::vector<std::string> cambiados, filas;
    for (const auto& r : conjunto->get_listado_elementos_envolvente_rehabilitados())
        cambiados.push_back(r->getText("nombre"));
    const auto [cerramientos, huecos] = conjunto->get_datos_envolvente_rehabilitados_res080();
    for (std::size_t k = 0; k < cerramientos.size(); ++k)
        filas.push_back(cerramientos[k]["nombre"].comoTexto());
    EXPECT_EQ(cambiados, (std::vector<std::string>{"E3", "E4"}));
    // Same names in the same order: a report that shows the list beside the table must not
    // contradict itself.
    EXPECT_EQ(filas, cambiados);
}

// The mean is the sum of U times area over the sum of areas, taken over the elements that the
// measures reach.
TEST_F(Cifras, MeanUCountsEachElementOnceWithoutPartyWalls) {
    elemento(base, "Exterior", "Fachada", "aire", 0.5, 100.0);
    elemento(base, "Medianera", "Fachada", "edificio", 0.0, 50.0);
    elemento(base, "Cubierta", "Cubierta", "aire", 0.4, 100.0);
    EXPECT_DOUBLE_EQ(conjunto->get_UcasoBase(), 0.0);  // nothing insulated: no division error
    // The text must cope with the empty sum as well, and show 0.00 in place of a quotient.
    EXPECT_NE(conjunto->get_UcasoBase_justificacion().find("= <b><greek>S</greek>UA / "
                                                           "<greek>S</greek>A  = 0.00</b>"),
              std::string::npos);
    aislamiento({"aislaFachada"});
    aislamiento({"aislaFachada"});
    // The exterior facade alone: 0.5 x 100 / 100. The roof is not ticked. Counting the party wall
    // would lower the mean to 50 / 150 = 0.33.
    EXPECT_DOUBLE_EQ(conjunto->get_UcasoBase(), 0.5);
}

// A measure narrowed to some elements counts those alone in every figure the set shows, as the
// host's rating insulates those alone; the whole kind counts every element of it.
TEST_F(Cifras, NarrowedMeasureCountsOnlyItsElements) {
    // F1 and F2 have different U values and areas, so a figure that took in the wrong facade would
    // show it.
    elemento(base, "F1", "Fachada", "aire", 1.0, 100.0);
    elemento(base, "F2", "Fachada", "aire", 0.5, 50.0);
    elemento(base, "Medianera", "Fachada", "edificio", 2.0, 40.0);
    elemento(base, "C", "Cubierta", "aire", 0.8, 60.0);
    // The host insulated F1 alone: the improved project keeps F2's U.
    elemento(mejorado, "F1", "Fachada", "aire", 0.3, 100.0);
    elemento(mejorado, "F2", "Fachada", "aire", 0.5, 50.0);
    elemento(mejorado, "Medianera", "Fachada", "edificio", 2.0, 40.0);
    elemento(mejorado, "C", "Cubierta", "aire", 0.8, 60.0);
    const double envolvente = 100.0 + 50.0 + 60.0;  // the party wall is no envelope

    // The expected area and the two mean U values of one choice of elements. The area is shared by
    // the measure, the set and its opaque part, as just facades are involved.
    struct Caso {
        const char* que;
        Valor elegidos;  // none: the whole kind
        double area, uBase, uMejorado;
    };
    // For the whole kind the base is (1.0 x 100 + 0.5 x 50) / 150 = 125 / 150 and the improved
    // project gives (0.3 x 100 + 0.5 x 50) / 150 = 55 / 150. Naming the party wall does not bring
    // it in, so that case counts F2 alone. An empty choice reaches nothing, unlike no choice at
    // all, which means the whole kind.
    const Caso casos[] = {
        {"todas las fachadas", Valor(), 150.0, 125.0 / 150.0, 55.0 / 150.0},
        {"solo F1", Valor::lista({Valor("F1")}), 100.0, 1.0, 0.3},
        {"F2 y la medianera", Valor::lista({Valor("F2"), Valor("Medianera")}), 50.0, 0.5, 0.5},
        {"ninguna", Valor::lista(), 0.0, 0.0, 0.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The measures of the previous round go first; its roof measure would otherwise add 60 to
        // each area checked here.
        for (const auto& m : conjunto->listado_medidasMejora_aislamiento()) m->delete_();
        auto m = aislamiento({"aislaFachada"});
        // A none is not a sequence, so the measure stays unnarrowed. An empty list is one and
        // narrows the measure to no element.
        if (c.elegidos.esSecuencia()) m->elegirElementosPorNombre(c.elegidos);
        EXPECT_DOUBLE_EQ(m->superficie_rehabilitada(), c.area);
        EXPECT_DOUBLE_EQ(conjunto->superficie_envolvente_rehabilitada(), c.area);
        EXPECT_DOUBLE_EQ(conjunto->superficie_envolvente_opaca_rehabilitada(), c.area);
        EXPECT_DOUBLE_EQ(conjunto->porcentaje_envolvente_rehabilitada(),
                         c.area / envolvente * 100.0);
        EXPECT_DOUBLE_EQ(conjunto->get_UcasoBase(), c.uBase);
        // The improved figure comes as a pair, the mean U and the area it was taken over, and that
        // area must match the one of the base side.
        const auto [u, a] = conjunto->get_UcasoMejorado();
        EXPECT_DOUBLE_EQ(u, c.uMejorado);
        EXPECT_DOUBLE_EQ(a, c.area);
        // A second measure ticking facades and roof but narrowed to the roof adds the roof alone.
        aislamiento({"aislaCubierta", "aislaFachada"})
            ->elegirElementosPorNombre(Valor::lista({Valor("C")}));
        // The second measure ticks facades too, but the names chosen decide: only the roof's 60 is
        // added, even in the round where no facade was chosen.
        EXPECT_DOUBLE_EQ(conjunto->superficie_envolvente_rehabilitada(), c.area + 60.0);
    }
}

// The whole text is compared, with its blanks, line breaks and markup, so a change of spacing in
// the report makes this test fail. The sums are 0.30 x 100 + 0.35 x 50 = 47.5 and 100 + 50 = 150.
TEST_F(Cifras, ImprovedJustificationOfTheWorkedExample) {
    elemento(mejorado, "Fachada norte", "Fachada", "aire", 0.30, 100.0);
    elemento(mejorado, "Fachada sur", "Fachada", "aire", 0.35, 50.0);
    aislamiento({"aislaFachada"});
    const auto [U, A] = conjunto->get_UcasoMejorado();
    // The number keeps its full precision, 0.31666; the two decimals of 0.32 belong to the text.
    EXPECT_NEAR(U, 47.5 / 150.0, 1e-12);
    EXPECT_DOUBLE_EQ(A, 150.0);
    const std::string sigma = "<greek>S</greek>";
    const std::string m2 = " m<super rise=3 size=6>2</super><br/>";
    // Names are padded to a common width, U is written with two decimals and areas with one.
    const std::string esperado =
        sigma + "UA =" + sigma + "UA<sub size=6 rise=3>op</sub> <br/>\n        " + sigma +
        "A =" + sigma + "A<sub size=6 rise=3>op</sub> + " + sigma +
        "A<sub size=6 rise=3>H</sub><br/>        \n        "
        "<br/><u>Listado elementos opacos de la envolvente modificados:</u> <br/>\n"
        "<b>Fachada norte                 </b> 0.30 W/m<super rise=3 size=6>2</super>K x 100.0" +
        m2 +
        "\n<b>Fachada sur                   </b> 0.35 W/m<super rise=3 size=6>2</super>K x 50.0" +
        m2 + "\n" + sigma +
        "UA<sub size=6 rise=3>op</sub>=0.30 \u00b7 100.0 +0.35 \u00b7 50.0 = 47.5 <br/>" + sigma +
        "A<sub size=6 rise=3>op</sub>=100.0 +50.0 = 150.0 <br/>" + sigma +
        "A = 150.0 <br/><br/>U<sub size=6 rise=3>media</sub> = <b>" + sigma + "UA / " + sigma +
        "A  = 0.32</b>";
    EXPECT_EQ(conjunto->get_UcasoMejorado_justificacion(), esperado);
    // The base text of the same elements: the area items end with a blank, totals carry units.
    elemento(base, "Fachada norte", "Fachada", "aire", 0.30, 100.0);
    // The base project was empty until now, so its text can be asked for only after these two
    // elements are in place.
    elemento(base, "Fachada sur", "Fachada", "aire", 0.35, 50.0);
    const std::string b = conjunto->get_UcasoBase_justificacion();
    EXPECT_NE(b.find(sigma + "A<sub size=6 rise=3>op</sub>=100.0 + 50.0  = 150.0" + m2),
              std::string::npos)
        << b;
    EXPECT_NE(b.find(" = 47.5 W/K <br/>"), std::string::npos);
}

// The text builds its sums by adding each term with a separator and cutting the last separator at
// the end. With no term there is nothing to cut, and the "A=" before it must survive.
TEST_F(Cifras, JustificationSumsCutOnlyWhatWasAppended) {
    const std::string t = conjunto->get_listado_elementos_envolvente_rehabilitados_justificacion();
    const std::string m2 = " m<super rise=3 size=6>2</super><br/>";
    EXPECT_NE(t.find("\n\n<greek>S</greek>A= = 0.0" + m2 + "\n<greek>S</greek>A = 0.0" + m2),
              std::string::npos);
    // No envelope element: the bare chain keeps its "A=".
    EXPECT_NE(t.find("envolvente:</u> <br/><greek>S</greek>A= = 0.0" + m2), std::string::npos);
    // No envelope and nothing changed: the share is written as 0.0 %, although the quotient shown
    // is 0.0 / 0.0.
    EXPECT_NE(t.find("= 0.0 / 0.0= <b>0.0 %</b>"), std::string::npos);

    // The improved project has neither element, so both count as changed and the share is the
    // whole envelope.
    elemento(base, "A", "Fachada", "aire", 1.0, 12.34);
    elemento(base, "B", "Cubierta", "aire", 1.0, 5.0);
    const std::string u = conjunto->get_listado_elementos_envolvente_rehabilitados_justificacion();
    // Terms and total are written with one decimal: 12.34 becomes 12.3, and 17.34 becomes 17.3.
    EXPECT_NE(u.find("<greek>S</greek>A=12.3 +5.0 = 17.3" + m2), std::string::npos) << u;
    EXPECT_NE(u.find("<b>A</b>: 12.3" + m2), std::string::npos);
    EXPECT_NE(u.find("= 17.3 / 17.3= <b>100.0 %</b>"), std::string::npos);
}

// The guard decides whether the indicators can be worked out at all. When it is closed, each of
// them comes back without a value instead of with a zero that could pass for a result.
TEST_F(Cifras, EconomicGuardAndInvestment) {
    auto a = aislamiento({});
    a->set("inversion", 500.0);
    auto b = aislamiento({});
    b->set("inversion", 250.5);
    EXPECT_EQ(conjunto->inversion(), 750.5);
    // Only the investment has been set, so a new measure already carries the other figures that
    // the guard asks for.
    EXPECT_TRUE(conjunto->sePuedeCalcularAnalisisEconomico());
    // One measure without a useful life is enough to close the guard for the whole set.
    b->set("vidaUtil", nullptr);
    EXPECT_FALSE(conjunto->sePuedeCalcularAnalisisEconomico());
    EXPECT_FALSE(conjunto->tir().has_value());
    EXPECT_FALSE(conjunto->van().has_value());
    EXPECT_FALSE(conjunto->payBack().has_value());
    b->set("inversion", nullptr);
    // One unknown investment leaves the total unknown; the 500 of the other measure must not be
    // shown as if it were the sum.
    EXPECT_FALSE(conjunto->inversion().has_value());
}

// Worked by hand. 100 m², electricity at 0.20 €/kWh, 50 kWh/m² a year before and 30 after:
// S = 1000 − 600 = 400 €/year. Two measures of 10 years, 1000 € with 10 €/year and 500 € with
// 20 €/year: I = 1500 €, M = 30 €/year. Prices rise 5 % a year and the interest is 2.5 %, given
// in per cent: 0.05 and 0.025 for the routines. Flows −1500, then 400·1.05^(t−1) − 30 for
// t = 1..10: 370, 390, 411, 433.05, 456.2025, 480.5126, 506.0383, 532.8402, 560.9822, 590.5313.
//   VAN = Σ flow_t / 1.025^t = 2597.2761 €
//   TIR = the rate that makes that sum 0 = 25.8602 %
//   retorno = I / (S − M) = 1500 / 370 = 4.0541 years
TEST_F(Cifras, FinancialIndicatorsWorkedByHand) {
    // The area turns figures per square metre into yearly ones: 100 x 50 x 0.20 = 1000 before the
    // measures and 100 x 30 x 0.20 = 600 after them.
    base->set("superficie", 100.0);
    auto& precios = *base->relacionado("preciosEnergia");
    precios.set("precioElectricidad", 0.20);
    precios.set("incrementoPrecioEnergia", 5.0);
    precios.set("tipoInteres", 2.5);
    // A minimal results object: it is marked as calculated and holds the final electricity use
    // alone, so no other energy enters the cost.
    auto resultados = [](double electricidad) {
        auto r = std::make_shared<qv4z::datosEdificio::datosResultados>();
        r->set("calculado", Valor(true));
        r->set("enFinalTotal_Electricidad", Valor(electricidad));
        return r;
    };
    // Wraps a host object under one key, to build the nesting through which the figures are
    // reached.
    auto objeto = [](const char* clave, std::shared_ptr<qv4z::ObjetoHost> valor) {
        auto o = std::make_shared<qv4z::ObjetoHost>();
        o->set(clave, Valor(std::move(valor)));
        return o;
    };
    base->qiv()->set("datosEdificio", Valor(objeto("datosResultados", resultados(50.0))));
    // The set's results lie one level deeper than the project's: datosNuevoEdificio holds an
    // object that in turn holds datosResultados.
    conjunto->setConjuntoQiv(
        Valor(objeto("datosNuevoEdificio", objeto("datosResultados", resultados(30.0)))));
    auto a = aislamiento({});
    a->set("inversion", 1000.0);
    a->set("vidaUtil", 10.0);
    a->set("costeMantenimiento", 10.0);
    auto b = aislamiento({});
    b->set("inversion", 500.0);
    b->set("vidaUtil", 10.0);
    b->set("costeMantenimiento", 20.0);

    EXPECT_NEAR(conjunto->ahorroEconomicoAnual(), 400.0, 1e-9);
    ASSERT_TRUE(conjunto->van().has_value());
    EXPECT_NEAR(*conjunto->van(), 2597.2761, 1e-4);
    ASSERT_TRUE(conjunto->tir().has_value());
    // The rate comes back as a fraction, 0.258602, although the price rise and the interest were
    // given in per cent.
    EXPECT_NEAR(*conjunto->tir(), 0.258602, 1e-6);
    ASSERT_TRUE(conjunto->payBack().has_value());
    // The payback uses the first-year saving less maintenance, with neither the price rise nor the
    // interest, which is why it is a plain quotient and can be checked more tightly.
    EXPECT_NEAR(*conjunto->payBack(), 1500.0 / 370.0, 1e-12);

    // Maintenance above every year's saving (at most 400·1.05^9 = 620.5 €): no payback ("-"),
    // and no rate, every flow being negative.
    b->set("costeMantenimiento", 690.0);
    // Maintenance is now 10 + 690 = 700 a year, so the yearly balance is 400 - 700 = -300 and the
    // investment is never recovered.
    EXPECT_FALSE(conjunto->payBack().has_value());
    EXPECT_FALSE(conjunto->tir().has_value());

    // Nothing invested: no payback and no rate, though the saving has a present value.
    b->set("costeMantenimiento", 20.0);
    a->set("inversion", 0.0);
    b->set("inversion", 0.0);
    // The formula would give 0 / 370 = 0 years here; the set reports no value instead.
    EXPECT_FALSE(conjunto->payBack().has_value());
    EXPECT_FALSE(conjunto->tir().has_value());
    ASSERT_TRUE(conjunto->van().has_value());
    // Without the outlay of 1500 in year 0 the present value grows by exactly that amount.
    EXPECT_NEAR(*conjunto->van(), 2597.2761 + 1500.0, 1e-4);
}

// Equipment is compared by key and not by record: what is in the base but not in the improved
// project comes first in the pair, and what is new comes second. Equipment is sorted into groups
// by the services it gives, and each query looks at its own groups.
TEST_F(Cifras, EquipmentKeysAndChanges) {
    auto caldera = [](const std::shared_ptr<Proyecto>& p, const char* nombre, bool acs, bool cal,
                      bool ref) {
        auto c = modelo::crear<CalderaConocida>();
        c->set("nombre", nombre);
        c->set("combustible", "Gas Natural");
        c->set("tipo", "Caldera Estándar");
        c->set("servicioACS", acs);
        c->set("servicioCal", cal);
        c->set("servicioRef", ref);
        c->set("proyecto", p);
        return c;
    };
    // "Igual" has the same key in both projects and must cancel out; "Vieja" and "Nueva" differ in
    // the name alone, which is enough to count as a change.
    caldera(base, "Igual", true, true, false);
    caldera(base, "Vieja", true, true, false);
    caldera(base, "Frio", false, false, true);
    caldera(base, "ACS y frío", true, false, true);  // in no group: never compared
    caldera(mejorado, "Igual", true, true, false);
    caldera(mejorado, "Nueva", true, true, false);
    // The key of the queries for one service: name, fuel and type, as a tuple in that order.
    const auto clave = [](const char* n) {
        return Valor::tupla({Valor(n), Valor("Gas Natural"), Valor("Caldera Estándar")});
    };
    const auto acs = conjunto->get_cambios_equipos_ACS();
    EXPECT_EQ(acs.first, std::vector<Valor>{clave("Vieja")});
    EXPECT_EQ(acs.second, std::vector<Valor>{clave("Nueva")});
    // The boilers give both services, so the old one must turn up in the heating query as well as
    // in the hot water one.
    EXPECT_EQ(conjunto->get_cambios_equipos_Cal().first, std::vector<Valor>{clave("Vieja")});
    // The joint query covers the cooling group too and uses a longer key of seven items, with the
    // class name ahead of the equipment's name.
    const auto todos = conjunto->get_cambios_equipos_ACS_Cal();
    // The cooling-only one (its group comes first), then the old boiler.
    ASSERT_EQ(todos.first.size(), 2u);
    EXPECT_EQ(todos.first[0][0], Valor("CalderaConocida"));
    EXPECT_EQ(todos.first[0][1], Valor("Frio"));
    EXPECT_EQ(todos.first[1][1], Valor("Vieja"));
    EXPECT_EQ(todos.first[0].size(), 7u);
}

}  // namespace
