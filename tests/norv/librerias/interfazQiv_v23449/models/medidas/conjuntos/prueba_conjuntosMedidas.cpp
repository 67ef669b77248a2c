// The measure set record, its lookups by exact measure kind and the services
// of its improved state.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace {

using namespace norv::interfazQiv;

// Google Test calls SetUp once, before the first test of the program, so the models are
// initialised before a fixture creates a project or a measure.
class Entorno : public ::testing::Environment {
  public:
    void SetUp() override { inicializarModels(); }
};
// Registered while the program's static objects are built, which is before the tests run. Google
// Test takes ownership of the environment, so nothing here deletes it; the constant exists so that
// its initialiser runs.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

// Each test gets a fresh project with one named set linked to it. The set starts without measures,
// and the tests add them through medida().
class Conjunto : public ::testing::Test {
  protected:
    void SetUp() override {
        Proyecto::resetTodosObjetos();
        proyecto = Proyecto::crear();
        conjunto = modelo::crear<ConjuntoMedidaMejora>();
        conjunto->set("nombre", "Conjunto");
        // Zone lookups and the fallback for services go through this link; a set without a project
        // finds no zone.
        conjunto->set("proyecto", proyecto);
    }

    // Creates a measure of exactly the kind T and sets each named flag field to true. The order of
    // the calls matters to the tests, because lists and first-match lookups follow it.
    template <class T>
    std::shared_ptr<T> medida(std::string nombre,
                              std::initializer_list<const char*> banderas = {}) {
        auto m = modelo::crear<T>();
        m->set("nombre", std::move(nombre));
        for (const char* b : banderas) m->set(b, true);
        // Setting this field is what puts the measure in the set; there is no separate call to add
        // it.
        m->set("conjunto", conjunto);
        return m;
    }

    // The owner may be the project or a services measure. campoDuenno names the field that holds
    // the link, "proyecto" or "medida", and so decides whose installed power the light adds to.
    std::shared_ptr<modelo::Model> luz(const std::shared_ptr<modelo::Model>& duenno,
                                       const char* campoDuenno, double w) {
        auto i = modelo::crear<IluminacionConocida>();
        i->set("potenciaInstalada", w);
        i->set(campoDuenno, duenno);
        return i;
    }

    std::shared_ptr<Proyecto> proyecto;
    std::shared_ptr<ConjuntoMedidaMejora> conjunto;
};

// The text form drops characters outside ASCII, so "Rehabilitación" prints as "Rehabilitacin"
// while the stored name keeps its accent. A name never set prints as None.
TEST_F(Conjunto, RecordHasNoHostGroupAndAnAsciiTextForm) {
    auto vacio = modelo::crear<ConjuntoMedidaMejora>();
    EXPECT_TRUE(vacio->conjuntoQiv().esNone());
    EXPECT_TRUE(vacio->medidas().empty());
    EXPECT_EQ(vacio->repr(), "ConjuntoMedidaMejora: None");
    conjunto->set("nombre", "Rehabilitación");
    EXPECT_EQ(conjunto->repr(), "ConjuntoMedidaMejora: Rehabilitacin");
    EXPECT_EQ(conjunto->getText("nombre"), "Rehabilitación");
}

// z2 and z3 share the name "Planta", and the earlier one is returned. Names are matched with their
// case, so "planta" finds nothing, and a set without a project gives a null pointer instead of
// failing.
TEST_F(Conjunto, ZoneLookupGivesTheFirstOfTheProjectOrNone) {
    auto z1 = modelo::crear<Zona>();
    z1->set("nombre", "");
    z1->set("proyecto", proyecto);
    auto z2 = modelo::crear<Zona>();
    z2->set("nombre", "Planta");
    z2->set("proyecto", proyecto);
    auto z3 = modelo::crear<Zona>();
    z3->set("nombre", "Planta");
    z3->set("proyecto", proyecto);
    EXPECT_EQ(conjunto->getZona("Planta"), z2);
    EXPECT_EQ(conjunto->getZona(), z1);
    EXPECT_EQ(conjunto->getZona("planta"), nullptr);
    EXPECT_EQ(modelo::crear<ConjuntoMedidaMejora>()->getZona("Planta"), nullptr);
}

TEST_F(Conjunto, WithoutMeasuresEveryLookupIsEmpty) {
    EXPECT_FALSE(conjunto->tiene_medida_aislamiento());
    EXPECT_FALSE(conjunto->tiene_medidaMejora_aislamiento());
    EXPECT_FALSE(conjunto->tiene_medidaMejora_huecos());
    EXPECT_FALSE(conjunto->tiene_medidaMejora_PT());
    EXPECT_FALSE(conjunto->tiene_medidaMejora_instalaciones());
    EXPECT_EQ(conjunto->get_medidaMejora_instalaciones(), nullptr);
    EXPECT_TRUE(conjunto->listado_medidasMejora_aislamiento().empty());
    EXPECT_TRUE(conjunto->listado_medidasMejora_Hueco().empty());
    EXPECT_TRUE(conjunto->listado_medidasMejora_PT().empty());
    EXPECT_EQ(conjunto->get_medidaMejora_aislamiento_fachada(), nullptr);
}

// The kinds are added interleaved, A, H, B: the insulation list must skip H and still give A
// before B.
TEST_F(Conjunto, KindListsKeepTheOrderOfTheMeasures) {
    auto a = medida<MedidaMejoraAislamiento>("A");
    auto h = medida<MedidaMejoraHueco>("H");
    auto b = medida<MedidaMejoraAislamiento>("B");
    EXPECT_EQ(conjunto->listado_medidasMejora_aislamiento(),
              (std::vector<std::shared_ptr<MedidaMejoraAislamiento>>{a, b}));
    EXPECT_EQ(conjunto->listado_medidasMejora_Hueco(),
              (std::vector<std::shared_ptr<MedidaMejoraHueco>>{h}));
    EXPECT_TRUE(conjunto->listado_medidasMejora_PT().empty());
    EXPECT_FALSE(conjunto->tiene_medidaMejora_PT());
    EXPECT_TRUE(conjunto->tiene_medidaMejora_huecos());
}

// A measure without flags counts as insulation in general but for no element kind. FC and F2 both
// insulate façades, so the façade lookup gives FC, the earlier; only F2 has aislaVertical, so that
// lookup passes over FC.
TEST_F(Conjunto, ElementKindLookupsGiveTheFirstMeasureWithTheFlag) {
    auto sinBandera = medida<MedidaMejoraAislamiento>("0");
    EXPECT_TRUE(conjunto->tiene_medida_aislamiento());
    EXPECT_FALSE(conjunto->tiene_medidaMejora_aislamiento_fachada());
    auto fc = medida<MedidaMejoraAislamiento>("FC", {"aislaFachada", "aislaCubierta"});
    auto f2 = medida<MedidaMejoraAislamiento>("F2", {"aislaFachada", "aislaVertical"});
    EXPECT_EQ(conjunto->get_medidaMejora_aislamiento_fachada(), fc);
    EXPECT_EQ(conjunto->get_medidaMejora_aislamiento_cubierta(), fc);
    EXPECT_EQ(conjunto->get_medidaMejora_aislamiento_particionInterior_vertical(), f2);
    EXPECT_FALSE(conjunto->tiene_medidaMejora_aislamiento_suelo());
    EXPECT_EQ(conjunto->get_medidaMejora_aislamiento_suelo(), nullptr);
    EXPECT_FALSE(conjunto->tiene_medidaMejora_aislamiento_particionInterior_horizontalSuperior());
    auto inf = medida<MedidaMejoraAislamiento>("I", {"aislaHorizontalInferior"});
    EXPECT_EQ(conjunto->get_medidaMejora_aislamiento_particionInterior_horizontalInferior(), inf);
}

// A whole-building measure counts neither as insulation nor as services, even when it is the only
// one in the set. Of two services measures the first added is used.
TEST_F(Conjunto, WholeBuildingMeasureIsPassedOverAndFirstServicesMeasureWins) {
    medida<MedidaMejoraEdificioCompleto>("Edificio");
    EXPECT_FALSE(conjunto->tiene_medida_aislamiento());
    EXPECT_FALSE(conjunto->tiene_medidaMejora_instalaciones());
    auto s1 = medida<MedidaMejoraInstalaciones>("S1");
    medida<MedidaMejoraInstalaciones>("S2");
    EXPECT_EQ(conjunto->get_medidaMejora_instalaciones(), s1);
}

// The source is switched as a whole. With no services measure the set reads the project's 500 W;
// an empty services measure already brings that to 0, and its own lights then give 1200 + 800 =
// 2000 W. The project's figure stays at 500 throughout.
TEST_F(Conjunto, ServicesComeFromTheServicesMeasureElseFromTheProject) {
    luz(proyecto, "proyecto", 500.0);
    EXPECT_EQ(conjunto->instalacionesIluminacion().size(), 1u);
    EXPECT_DOUBLE_EQ(conjunto->potenciaInstaladaIluminacion(), 500.0);
    EXPECT_TRUE(conjunto->contribucionesEnergeticas().empty());

    auto s = medida<MedidaMejoraInstalaciones>("S");
    EXPECT_TRUE(conjunto->instalacionesIluminacion().empty());  // not completed from the project
    EXPECT_DOUBLE_EQ(conjunto->potenciaInstaladaIluminacion(), 0.0);
    luz(s, "medida", 1200.0);
    luz(s, "medida", 800.0);
    EXPECT_EQ(conjunto->instalaciones().size(), 2u);
    EXPECT_DOUBLE_EQ(conjunto->potenciaInstaladaIluminacion(), 2000.0);
    EXPECT_DOUBLE_EQ(proyecto->potenciaInstaladaIluminacion(), 500.0);
}

}  // namespace
