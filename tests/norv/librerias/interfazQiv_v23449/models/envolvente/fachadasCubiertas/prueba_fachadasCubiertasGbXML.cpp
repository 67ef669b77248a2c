// The gbXML Surface of walls against the ground and of roofs: each kind's
// form, the sides and outline (the record left as it was), the draws, and the
// ground kinds that write no surface.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/proyectoConZona.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/superficieGbXML/superficiesPrueba.h"

namespace {

using namespace norv::interfazQiv;
using namespace pruebas::superficies;

// Googletest builds a new fixture object for each test, so the document, project and zone start
// fresh every time and nothing written by one test reaches the next. The typical path is
// elemento() to make a record, SorteosFijados to fix the draws, and exportar() to get the Surface
// back for checking.
class FachadasCubiertasGbXML : public ::testing::Test {
  protected:
    // Runs once per suite, not once per file: the two parameterised classes below inherit it, so a
    // full run makes both calls again for each of them in the same process.
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    void SetUp() override { std::tie(p, zona) = pruebas::proyectoConZona("Planta sótano"); }
    // The case's own values are set after the project, name and zone, so a case may replace any of
    // those three. The result is held through the base class, which lets one test body drive every
    // kind.
    std::shared_ptr<Cerramiento> elemento(const Fabrica& f, const modelo::Valores& valores) {
        auto c = f();
        c->set("proyecto", p);
        c->set("nombre", "Muro sótano");
        c->set("zona", zona);
        for (const auto& [campo, valor] : valores) c->set(campo, valor);
        return c;
    }
    // Every call adds its own Campus, so a second export in the same test returns the Surface it
    // has just written and not the earlier one. When no Surface was written the result is a null
    // node, which pugixml reads as empty text, so the checks fail instead of crashing. The node is
    // valid only while doc lives.
    pugi::xml_node exportar(Cerramiento& c) {
        pugi::xml_node padre = doc.append_child("Campus");
        c.exportarAGbXML(padre);
        return padre.child("Surface");
    }
    pugi::xml_document doc;
    std::shared_ptr<Proyecto> p;
    std::shared_ptr<Zona> zona;
};

// --- one row per kind: draws 10, 20, 30, length 8, height 5

const std::vector<std::string> kVertical{"10.0 20.0 30.0", "18.0 20.0 30.0", "18.0 20.0 35.0",
                                         "10.0 20.0 35.0"};
// A roof lies flat, so its height of 5 runs along y (20 + 5 = 25) and z stays at 30. In the wall's
// outline above, the same 5 goes up z (30 + 5 = 35) and y stays at 20.
const std::vector<std::string> kHorizontal{"10.0 20.0 30.0", "18.0 20.0 30.0", "18.0 25.0 30.0",
                                           "10.0 25.0 30.0"};

class FormaPorClase : public FachadasCubiertasGbXML,
                      public ::testing::WithParamInterface<CasoForma> {};

TEST_P(FormaPorClase, SuperficieCompleta) {
    const CasoForma& k = GetParam();
    // The area of 99 contradicts 8 × 5 = 40 on purpose: with both sides held the area must not be
    // used. Were it used, its root, about 9.95, would show up in the sides or the corners.
    auto c = elemento(k.crear, {{"longitud", 8.0}, {"altura", 5.0}, {"superficie", 99.0}});
    ASSERT_EQ(c->nombreClase(), k.clase);
    // Must be in place before the export, which takes the three numbers as x, y and z of the first
    // corner.
    SorteosFijados sorteos({10, 20, 30});
    pugi::xml_node s = exportar(*c);
    // Exactly three draws: the rectangle's CartesianPoint and the outline's first corner share one
    // drawn point, so a second draw for the outline would fail here.
    EXPECT_EQ(sorteos.sorteos(), 3u);

    const std::string id = std::to_string(c->id());
    EXPECT_STREQ(s.attribute("surfaceType").value(), k.surfaceType);
    EXPECT_EQ(s.attribute("id").value(), "Surface_" + id);
    EXPECT_EQ(s.attribute("constructionIdRef").value(), std::string(k.clase) + "_" + id);
    // An absent attribute reads as empty text in pugixml, so for the ground kinds this expects no
    // "true" and no "false" either.
    EXPECT_EQ(std::string(s.attribute("exposedToSun").value()), k.alSol ? "true" : "");
    EXPECT_EQ(nombres(s), (std::vector<std::string>{"Name", "AdjacentSpaceId",
                                                    "RectangularGeometry", "PlanarGeometry"}));
    EXPECT_STREQ(s.child_value("Name"), "Muro sótano");
    EXPECT_EQ(s.child("AdjacentSpaceId").attribute("spaceIdRef").value(), zona->idGbXML());

    pugi::xml_node g = s.child("RectangularGeometry");
    std::vector<std::string> hijos{"Tilt", "Width", "Height", "CartesianPoint"};
    // Azimuth goes at the front because the names are compared in document order. Only the wall
    // row expects it; the roof rows hold "-".
    if (std::string(k.azimut) != "-") hijos.insert(hijos.begin(), "Azimuth");
    EXPECT_EQ(nombres(g), hijos);
    EXPECT_EQ(textoHijo(g, "Azimuth"), k.azimut);
    EXPECT_EQ(textoHijo(g, "Tilt"), k.tilt);
    EXPECT_EQ(textoHijo(g, "Width"), "8.0");
    EXPECT_EQ(textoHijo(g, "Height"), "5.0");
    EXPECT_EQ(punto(g.child("CartesianPoint")), "10.0 20.0 30.0");
    EXPECT_EQ(puntos(s.child("PlanarGeometry").child("PolyLoop")), k.esquinas);
}

// The ground roof is still a "Roof" and differs from the exterior ones only in not being exposed
// to the sun. The closing lambda turns the class name into the test's name, so each row needs a
// different one, made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Clases, FormaPorClase,
    ::testing::Values(CasoForma{"FachadaTerrenoEstimada", fabrica<FachadaTerrenoEstimada>(),
                                "UndergroundWall", false, "0", "90", kVertical},
                      CasoForma{"CubiertaExteriorDefecto", fabrica<CubiertaExteriorDefecto>(),
                                "Roof", true, "-", "0", kHorizontal},
                      CasoForma{"CubiertaExteriorEstimada", fabrica<CubiertaExteriorEstimada>(),
                                "Roof", true, "-", "0", kHorizontal},
                      CasoForma{"CubiertaExteriorConocida", fabrica<CubiertaExteriorConocida>(),
                                "Roof", true, "-", "0", kHorizontal},
                      CasoForma{"CubiertaTerrenoEstimada", fabrica<CubiertaTerrenoEstimada>(),
                                "Roof", false, "-", "0", kHorizontal}),
    [](const auto& info) { return std::string(info.param.clase); });

// --- sides: Width and Height, the outline's far corner, the record unchanged

struct CasoLados {
    const char* nombre;
    Fabrica crear;
    // Each may be a number or none, and the two are not the same: an area of 0 still gives an
    // outline, an area of none with a side lacking gives no outline at all.
    modelo::Dato longitud, altura, superficie;
    const char* ancho;  // "-": none
    const char* alto;
    std::vector<std::string> esquinas;  // empty: no placement point and no outline
};
// Googletest finds this by argument lookup and prints the case's name in failures; without it the
// parameter would be shown as raw bytes.
void PrintTo(const CasoLados& k, std::ostream* os) {
    *os << k.nombre;
}

class Lados : public FachadasCubiertasGbXML, public ::testing::WithParamInterface<CasoLados> {};

TEST_P(Lados, AnchoAltoYContorno) {
    const CasoLados& k = GetParam();
    auto c = elemento(
        k.crear, {{"longitud", k.longitud}, {"altura", k.altura}, {"superficie", k.superficie}});
    // Two exports take three numbers each. Repeating the same triple puts both outlines at the
    // same corner, so they can be compared with the same expected points.
    SorteosFijados sorteos({10, 20, 30, 10, 20, 30});
    // A second export writes the same: sides from the area are the document's only.
    for (int vez = 0; vez < 2; ++vez) {
        pugi::xml_node s = exportar(*c);
        pugi::xml_node g = s.child("RectangularGeometry");
        EXPECT_EQ(textoHijo(g, "Width"), k.ancho) << vez;
        EXPECT_EQ(textoHijo(g, "Height"), k.alto) << vez;
        EXPECT_EQ(puntos(s.child("PlanarGeometry").child("PolyLoop")), k.esquinas) << vez;
        EXPECT_EQ(g.child("CartesianPoint").empty(), k.esquinas.empty()) << vez;
        // A side worked out from the area must not be stored. If the first export kept 6.32 as the
        // height of CubiertaSoloLongitud, the second would write a Height where "-" is expected.
        EXPECT_EQ(c->get("longitud"), k.longitud);
        EXPECT_EQ(c->get("altura"), k.altura);
    }
}

// A value that holds nothing; it also equals what the record returns for a side never set, which
// the comparison after each export relies on.
const modelo::Dato kNada;

// A lacking side is the root of the area, not the area divided by the other side: with length 10
// and area 40 the outline's depth is 6.3245553203, not 4. That root goes only into the outline,
// and Height stays out. CubiertaDeArea is the exception, writing √50 = 7.07106781187 as Width and
// Height too, both sides being none.
INSTANTIATE_TEST_SUITE_P(
    Casos, Lados,
    ::testing::Values(
        CasoLados{"CubiertaDeArea",
                  fabrica<CubiertaExteriorDefecto>(),
                  kNada,
                  kNada,
                  50.0,
                  "7.07106781187",
                  "7.07106781187",
                  {"10.0 20.0 30.0", "17.0710678119 20.0 30.0", "17.0710678119 27.0710678119 30.0",
                   "10.0 27.0710678119 30.0"}},
        CasoLados{"CubiertaSoloLongitud",
                  fabrica<CubiertaExteriorEstimada>(),
                  10.0,
                  kNada,
                  40.0,
                  "10.0",
                  "-",
                  {"10.0 20.0 30.0", "20.0 20.0 30.0", "20.0 26.3245553203 30.0",
                   "10.0 26.3245553203 30.0"}},
        // A side of 0 is no side: the area's root stands for it.
        CasoLados{"CubiertaConocidaAlturaCero",
                  fabrica<CubiertaExteriorConocida>(),
                  8.0,
                  0.0,
                  16.0,
                  "8.0",
                  "-",
                  {"10.0 20.0 30.0", "18.0 20.0 30.0", "18.0 24.0 30.0", "10.0 24.0 30.0"}},
        CasoLados{"CubiertaTerrenoSinNada",
                  fabrica<CubiertaTerrenoEstimada>(),
                  0.0,
                  0.0,
                  0.0,
                  "-",
                  "-",
                  {"10.0 20.0 30.0", "10.0 20.0 30.0", "10.0 20.0 30.0", "10.0 20.0 30.0"}},
        CasoLados{"CubiertaSinAreaNiAltura",
                  fabrica<CubiertaExteriorDefecto>(),
                  6.0,
                  kNada,
                  kNada,
                  "6.0",
                  "-",
                  {}},
        CasoLados{"MuroTerrenoAlturaYArea",
                  fabrica<FachadaTerrenoEstimada>(),
                  kNada,
                  3.0,
                  20.0,
                  "-",
                  "3.0",
                  {"10.0 20.0 30.0", "14.472135955 20.0 30.0", "14.472135955 20.0 33.0",
                   "10.0 20.0 33.0"}},
        CasoLados{"MuroTerrenoSinAltura",
                  fabrica<FachadaTerrenoEstimada>(),
                  5.0,
                  kNada,
                  20.0,
                  "5.0",
                  "-",
                  {"10.0 20.0 30.0", "15.0 20.0 30.0", "15.0 20.0 34.472135955",
                   "10.0 20.0 34.472135955"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- draws and the kinds without a surface

TEST_F(FachadasCubiertasGbXML, SinColocacionSoloLaCubiertaConocidaSortea) {
    Colocacion no(false);
    for (const Fabrica& f :
         {fabrica<CubiertaExteriorConocida>(), fabrica<CubiertaExteriorDefecto>(),
          fabrica<FachadaTerrenoEstimada>()}) {
        auto c = elemento(f, {{"longitud", 8.0}, {"altura", 5.0}});
        // Made inside the loop so the count starts at zero for each kind. The known roof is
        // expected to take its three draws even though no point gets written.
        SorteosFijados sorteos({});
        pugi::xml_node s = exportar(*c);
        const bool conocida = c->nombreClase() == "CubiertaExteriorConocida";
        EXPECT_EQ(sorteos.sorteos(), conocida ? 3u : 0u) << c->nombreClase();
        // RectangularGeometry being last also shows that no PlanarGeometry follows it.
        EXPECT_STREQ(s.last_child().name(), "RectangularGeometry");
        EXPECT_FALSE(s.child("RectangularGeometry").child("CartesianPoint"));
    }
}

TEST_F(FachadasCubiertasGbXML, TerrenoPorDefectoYConocidoNoEscribenNada) {
    for (const Fabrica& f :
         {fabrica<FachadaTerrenoDefecto>(), fabrica<FachadaTerrenoConocida>(),
          fabrica<CubiertaTerrenoDefecto>(), fabrica<CubiertaTerrenoConocida>()}) {
        auto c = elemento(f, {{"longitud", 8.0}, {"altura", 5.0}});
        // The parent is made here and not through exportar(), so that the check covers any child
        // at all, not just a Surface.
        pugi::xml_node padre = doc.append_child("Campus");
        SorteosFijados sorteos({});
        c->exportarAGbXML(padre);
        EXPECT_FALSE(padre.first_child()) << c->nombreClase();
        EXPECT_EQ(sorteos.sorteos(), 0u) << c->nombreClase();
    }
}

TEST_F(FachadasCubiertasGbXML, AreaNegativaNoDejaNadaYNombraElElemento) {
    auto c = elemento(fabrica<CubiertaTerrenoEstimada>(), {{"superficie", -4.0}});
    // Created before the try block so that it can still be inspected after the throw: a failed
    // export must not leave a half-built Surface behind.
    pugi::xml_node padre = doc.append_child("Campus");
    try {
        c->exportarAGbXML(padre);
        // Records the failure without leaving the test, so the check on the parent still runs.
        ADD_FAILURE() << "sin error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("CubiertaTerrenoEstimada"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("Muro sótano"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(padre.first_child());
}

// --- the exterior walls' surface-type answers

TEST_F(FachadasCubiertasGbXML, TiposDeSuperficie) {
    // The default wall is asked through tipoFachada, the other kinds through tipoSurface. The
    // records are created bare, so the answer needs neither project nor zone.
    EXPECT_EQ(modelo::crear<FachadaExteriorDefecto>()->tipoFachada(), "ExteriorWall");
    EXPECT_EQ(modelo::crear<FachadaExteriorEstimada>()->tipoSurface(), "ExteriorWall");
    EXPECT_EQ(modelo::crear<FachadaExteriorConocida>()->tipoSurface(), "ExteriorWall");
    EXPECT_EQ(modelo::crear<CubiertaExteriorConocida>()->tipoSurface(), "Roof");
}

}  // namespace
