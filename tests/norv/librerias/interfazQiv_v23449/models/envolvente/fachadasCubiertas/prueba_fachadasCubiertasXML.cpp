// Facades' and roofs' construction records in the energy-data document: ids,
// the calculation-type attribute as readers expect it, and which children get
// a text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"

namespace {

using namespace norv::interfazQiv;

// Each child's name and text ("-" for no text) in order.
std::vector<std::pair<std::string, std::string>> hijos(pugi::xml_node c) {
    std::vector<std::pair<std::string, std::string>> res;
    // Keeps a child without text ("-") apart from one whose text is the word "None"; the records
    // use both, and the tests below depend on the difference.
    for (auto n : c.children()) res.emplace_back(n.name(), n.text().empty() ? "-" : n.text().get());
    return res;
}

// Each test gets its own project and document. Records come from nuevo(), are written by
// escribir() and are then compared child by child, in order, through hijos().
class FachadasCubiertasXML : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    template <class T>
    std::shared_ptr<T> nuevo() {
        return modelo::crear<T>({{"proyecto", p_}, {"nombre", "C"}});
    }
    // A new root for each call, so a test can write several records, or the same one twice,
    // without finding an earlier Construction. Returning the root instead of the record lets a
    // caller check that nothing at all was written.
    pugi::xml_node escribir(Cerramiento& c) {
        auto raiz = doc_.append_child("QIV");
        c.exportarAXML(raiz);
        return raiz;
    }
    // The same form as the constructionIdRef that the gbXML Surface carries, class name,
    // underscore and record id, which is how a surface points to its construction.
    std::string id(const Cerramiento& c) const {
        return c.nombreClase() + "_" + std::to_string(c.id());
    }
    std::shared_ptr<Proyecto> p_ = Proyecto::crear();
    pugi::xml_document doc_;
};

using Hijos = std::vector<std::pair<std::string, std::string>>;

TEST_F(FachadasCubiertasXML, Fachadas) {
    auto f = nuevo<FachadaExteriorEstimada>();
    f->set("tipoFachada", "Una hoja");
    f->set("composicionMuro", "1 pie de fábrica de ladrillo");
    // False is written as a child without text, whereas true gives the text "True".
    f->set("tieneAislamiento", false);
    f->set("espesorAislamiento", 0.05);  // held though not insulated: still written
    auto c = escribir(*f).child("Construction");
    EXPECT_EQ(std::string(c.attribute("id").value()), id(*f));
    EXPECT_STREQ(c.attribute("calculationType").value(), "FachadaExteriorEstimada");
    EXPECT_EQ(hijos(c), (Hijos{{"ConstructionType", "Una hoja"},
                               {"WallComposition", "1 pie de fábrica de ladrillo"},
                               {"AirCavityType", "None"},
                               {"InsulationIsPresent", "-"},
                               {"InsulationPosition", "-"},
                               {"InsulationType", "-"},
                               {"Thickness", "0.05"},
                               {"R-value", "-"}}));
    EXPECT_STREQ(c.child("Thickness").attribute("unit").value(), "Meters");

    // Against the ground, insulated by resistance only: the rest "None".
    auto t = nuevo<FachadaTerrenoEstimada>();
    t->set("profundidad", 2.0);
    t->set("tieneAislamiento", true);
    // Shows the number format: 2/3 comes out with twelve significant digits, 0.666666666667, while
    // a whole value such as the depth keeps one decimal, "2.0".
    t->set("resistenciaAislamiento", 2.0 / 3.0);
    c = escribir(*t).child("Construction");
    // The calculation type is not always the class name: this ground wall is written under a
    // different one.
    EXPECT_STREQ(c.attribute("calculationType").value(), "FachadaEnterradaEstimada");
    EXPECT_EQ(hijos(c), (Hijos{{"BurialDepth", "2.0"},
                               {"InsulationIsPresent", "True"},
                               {"InsulationPosition", "-"},
                               {"InsulationType", "None"},
                               {"Thickness", "None"},
                               {"R-value", "0.666666666667"}}));

    // The known wall writes its mass only with both values held; zero is a value.
    auto k = nuevo<FachadaExteriorConocida>();
    k->set("masaM2Conocida", 0.0);
    // The mass of 0 is held but the U value is not, so no record appears. Once U is set the same
    // mass is written as "0.0", which shows that zero is not taken for missing.
    EXPECT_FALSE(escribir(*k).child("Construction"));
    k->set("uConocida", 1.2);
    // U is needed for the record to exist but is not written in it: Mass is the only child.
    c = escribir(*k).child("Construction");
    EXPECT_STREQ(c.attribute("calculationType").value(), "CerramientoConocido");
    EXPECT_EQ(hijos(c), (Hijos{{"Mass", "0.0"}}));
    // Checks the root itself: the default wall leaves no child of any name.
    EXPECT_FALSE(escribir(*nuevo<FachadaExteriorDefecto>()).first_child());
}

TEST_F(FachadasCubiertasXML, CubiertasConSuAtributoYValoresPrestados) {
    auto e = nuevo<CubiertaExteriorEstimada>();
    e->set("tipoCubierta", "Cubierta plana");
    e->set("tipoForjado", "Losa");
    e->set("tieneAislamiento", true);
    // A thickness of zero counts as a value on this exterior roof and is written "0.0", while the
    // type and resistance, never set, read "None".
    e->set("espesorAislamiento", 0.0);
    auto c = escribir(*e).child("Construction");
    EXPECT_STREQ(c.attribute("calculationType").value(), "CubiertaExteriorEstimada");
    EXPECT_EQ(hijos(c), (Hijos{{"ConstructionType", "Cubierta plana"},
                               {"WallComposition", "-"},
                               {"SlabType", "Losa"},
                               {"AirCavityType", "None"},
                               {"InsulationIsPresent", "True"},
                               {"InsulationType", "None"},
                               {"Thickness", "0.0"},
                               {"R-value", "None"}}));

    // The same insulation on a ground roof leaves the unset values empty.
    auto t = nuevo<CubiertaTerrenoEstimada>();
    t->set("tieneAislamiento", true);
    t->set("espesorAislamiento", 0.0);
    // For a roof BurialDepth comes from the thickness of the protective earth layer; for the
    // ground wall it comes from profundidad.
    t->set("espesorCapaProteccionTierra", 0.3);
    c = escribir(*t).child("Construction");
    EXPECT_EQ(std::string(c.attribute("id").value()), id(*t));
    // Both the attribute's name and its value differ from the exterior roof's: the name is spelt
    // caculationType and the value is that of another class, while the id keeps the record's own
    // class. pugixml matches names exactly, so looking up the other spelling would give empty
    // text.
    EXPECT_STREQ(c.attribute("caculationType").value(), "CubiertaExteriorEstimada");
    EXPECT_EQ(hijos(c), (Hijos{{"BurialDepth", "0.3"},
                               {"InsulationIsPresent", "True"},
                               {"InsulationType", "-"},
                               {"Thickness", "-"},
                               {"R-value", "-"}}));

    // A known roof given by values: its type and an empty composition.
    auto k = nuevo<CubiertaExteriorConocida>();
    k->set("definidoPorCapas", false);
    c = escribir(*k).child("Construction");
    EXPECT_STREQ(c.attribute("caculationType").value(), "CubiertaExteriorDefecto");
    // Only one spelling may be present, so this guards against writing both.
    EXPECT_FALSE(c.attribute("calculationType"));
    EXPECT_EQ(hijos(c), (Hijos{{"ConstructionType", "Cubierta"}, {"WallComposition", "-"}}));
    EXPECT_FALSE(escribir(*nuevo<CubiertaExteriorDefecto>()).first_child());
}

}  // namespace
