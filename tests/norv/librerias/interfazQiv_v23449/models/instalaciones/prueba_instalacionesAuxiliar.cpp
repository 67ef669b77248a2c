// The installation views of a project or services measure and its host
// installations array.

#include <gtest/gtest.h>

#include <algorithm>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
using Lista = InstalacionesAuxiliar::Instalaciones;

// Builds generators with chosen services and checks which views, areas, host rows and export
// errors they lead to. generador() turns a set of service flags and a link into a record, and
// mismos() compares the resulting lists by order and identity. ContribucionConFila stands in where
// a test needs a row that depends on nothing but a name. Exporting adds to the project's
// erroresExportacion, also when a measure is exported, so a test that exports twice has to clear
// that list in between.
struct Servicios {
    bool acs, cal, ref;
};

// The link values are copied before the flags are added, so one list can serve many generators. No
// name is given, and supCal is written even when it is 0.0.
template <class T>
std::shared_ptr<T> generador(const modelo::Valores& enlace, Servicios s, double supCal = 0.0) {
    modelo::Valores v = enlace;
    v.insert(v.end(), {{"servicioACS", s.acs},
                       {"servicioCal", s.cal},
                       {"servicioRef", s.ref},
                       {"supCal", supCal}});
    return modelo::crear<T>(v);
}

// With both ends given, std::equal returns false when the lengths differ. The elements are shared
// pointers, so they match only if they are the same object, not one with equal fields.
bool mismos(const Lista& a, std::initializer_list<std::shared_ptr<modelo::Model>> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Contributions stand for every kind here: a kind whose host row is its name.
class ContribucionConFila : public ContribucionEnergetica {
  public:
    static modelo::Clase& claseModelo() {
        // The static is set on the first call, so the class is registered once however often it is
        // asked for. Naming the parent class brings in its fields, such as nombre.
        static modelo::Clase& c =
            modelo::Declaracion<ContribucionConFila>("ContribucionConFila",
                                                     {&ContribucionEnergetica::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    Valor exportarAAplicacionQiv() override {
        // Column 0 is the name, which is how the tests below tell whose row they are reading.
        return Valor::lista({Valor(getText("nombre")), Valor("renovable")});
    }
};

struct Instalaciones : ::testing::Test {
    // Runs once, before the first test of the suite creates a model.
    static void SetUpTestSuite() { inicializarModels(); }
};

TEST_F(Instalaciones, VistasPorServicioYSuperficies) {
    auto p = modelo::crear<Proyecto>();
    const modelo::Valores de = {{"proyecto", p}};
    // Listed in another order than the views give them.
    auto mixto3 = generador<EquipoRendimientoConstante>(de, {true, true, true});
    auto clima = generador<BombaDeCalorEstimada>(de, {false, true, true}, 80.0);
    auto soloCal = generador<CalderaConocida>(de, {false, true, false}, 120.0);
    auto acsRef = generador<CalderaEstimada>(de, {true, false, true}, 50.0);
    auto ninguno = generador<EfectoJouleConocida>(de, {false, false, false});
    // Linked to the project here and to a measure two lines below. Its 999.0 would show at once in
    // the project's area if the project still counted it.
    auto deMedida = generador<CalderaConocida>(de, {false, true, false}, 999.0);
    auto medida = modelo::crear<MedidaMejoraInstalaciones>();
    deMedida->set("medida", medida);
    auto luz = modelo::crear<IluminacionConocida>({{"proyecto", p}});

    EXPECT_TRUE(mismos(p->instalacionesSoloCal(), {soloCal}));
    EXPECT_TRUE(mismos(p->instalacionesClima(), {clima}));
    EXPECT_TRUE(mismos(p->instalacionesMixto3(), {mixto3}));
    // The order is that of the views, heating only, then climate, then all three services,
    // although mixto3 was created first. acsRef, with hot water and cooling, belongs to none of
    // them.
    EXPECT_TRUE(mismos(p->instalacionesTermicas(), {soloCal, clima, mixto3}));
    EXPECT_TRUE(mismos(p->getInstalacionesSgServicio(), {ninguno}));
    // 80 from clima plus 120 from soloCal. The 50 of acsRef, which has no heating, and the 999 of
    // the measure's boiler stay out.
    EXPECT_DOUBLE_EQ(p->supCal(), 200.0);
    EXPECT_TRUE(mismos(p->instalacionesIluminacion(), {luz}));
    EXPECT_TRUE(p->contribucionesEnergeticas().empty());
    EXPECT_TRUE(p->tieneInstalaciones());
    // The measure sees only its own generator; a generator without a measure is not its.
    EXPECT_TRUE(mismos(medida->instalacionesSoloCal(), {deMedida}));
    EXPECT_DOUBLE_EQ(medida->supCal(), 999.0);
    (void)acsRef;

    auto vacio = modelo::crear<Proyecto>();
    EXPECT_FALSE(vacio->tieneInstalaciones());
    EXPECT_DOUBLE_EQ(vacio->supCal(), 0.0);
    const Valor array = vacio->getArrayAplicacionQivInstalaciones();
    // An empty project still gives the twelve positions, each an empty list, while the array by
    // type below is empty itself.
    ASSERT_EQ(array.size(), 12u);
    for (const Valor& l : array.comoLista()) EXPECT_TRUE(l.esLista() && l.empty());
    EXPECT_TRUE(vacio->getArrayAplicacionQivInstalacionesSegunTipo().empty());
    EXPECT_TRUE(vacio->erroresExportacion.empty());
}

// Rows for the records that pass; the others, and the generators the array has
// no place for, go to the project's export errors.
TEST_F(Instalaciones, ArrayDelAnfitrionYErroresDeExportacion) {
    auto p = modelo::crear<Proyecto>();
    const modelo::Valores de = {{"proyecto", p}};
    auto solar = modelo::crear<ContribucionConFila>({{"proyecto", p}, {"nombre", "Solar"}});
    auto sinNombre = modelo::crear<ContribucionConFila>({{"proyecto", p}});
    // Has a name, yet ends among the project's errors once it is linked to a measure; the
    // measure's own array gives its row further down.
    auto conMedida = modelo::crear<ContribucionConFila>({{"proyecto", p}, {"nombre", "M"}});
    auto medida = modelo::crear<MedidaMejoraInstalaciones>();
    conMedida->set("medida", medida);
    auto soloCal = generador<CalderaConocida>(de, {false, true, false});  // incomplete: fails
    auto acsRef = generador<CalderaEstimada>(de, {true, false, true});
    auto ninguno = generador<EfectoJouleConocida>(de, {false, false, false});

    const Valor array = p->getArrayAplicacionQivInstalaciones();
    ASSERT_EQ(array.size(), 12u);
    // Contributions go in position 6. The indexes after it are the row and then the column.
    ASSERT_EQ(array[6].size(), 1u);
    EXPECT_EQ(array[6][0][0], Valor("Solar"));
    for (int i = 0; i < 12; ++i) {
        if (i != 6) {
            EXPECT_TRUE(array[i].empty()) << i;
        }
    }
    // Position order, then list order; the uncovered generators last.
    EXPECT_TRUE(mismos(p->erroresExportacion, {soloCal, sinNombre, conMedida, acsRef, ninguno}));
    (void)solar;

    // A services measure: its failing records go to the project of its set.
    auto conjunto = modelo::crear<ConjuntoMedidaMejora>({{"proyecto", p}});
    // The measure has no project link of its own here; it reaches the project's error list through
    // this set.
    medida->set("conjunto", conjunto);
    // Drops the five records left by the project's export, so that the last comparison sees only
    // what the measure adds.
    p->erroresExportacion.clear();
    auto roto = modelo::crear<ContribucionConFila>({{"medida", medida}});
    const Valor deMedida = medida->getArrayAplicacionQivInstalaciones();
    ASSERT_EQ(deMedida[6].size(), 1u);
    EXPECT_EQ(deMedida[6][0][0], Valor("M"));
    EXPECT_TRUE(mismos(p->erroresExportacion, {roto}));
}

TEST_F(Instalaciones, ClaseSinFilaDelAnfitrionEsUnError) {
    auto p = modelo::crear<Proyecto>();
    auto luz = modelo::crear<IluminacionConocida>({{"proyecto", p}});
    // The writer is called directly, with no check before it, on a record holding nothing but its
    // project. It has to throw, not return a partial row.
    EXPECT_THROW(luz->exportarAAplicacionQiv(), modelo::ErrorModelo);
}

}  // namespace
