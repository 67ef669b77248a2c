// The gbXML Surface of walls, floors, slabs and partitions: the kinds' forms,
// the sides and outline, the openings laid along a wall, the draws, and the
// elements that cannot be written (nothing of them is).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "tests/comun/fuenteHostFalsa.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/superficieGbXML/superficiesPrueba.h"

namespace {

using namespace norv::interfazQiv;
using namespace pruebas::superficies;

// Writes the gbXML Surface of elements into an in-memory document and compares node names,
// attributes and coordinates as text. Tests build an element in the fixture's project, fix the
// random draws that place it with `SorteosFijados`, export it, and read the result through the
// helpers of `superficiesPrueba.h`. The draws must be fixed before the export, which takes the
// origin's x, y and z from them in that order; `Colocacion` switches the placement off. The
// environment registered here is owned by gtest, which sets it up before the first test runs.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

// Each test gets a new document, project and zone, so ids, draws and openings of one test do not
// reach another.
class SuperficieGbXML : public ::testing::Test {
  protected:
    void SetUp() override {
        p = modelo::crear<Proyecto>();
        p->set("alturaMediaLibre", 2.5);
        zona = modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Sala de reuniones"}});
        zona->set("superficie", 40.0);
    }
    // Gives the element a complete set of common fields first and applies `valores` afterwards, so
    // a case can replace one, as "Sur" replaces "Norte", or clear it with nullptr.
    std::shared_ptr<Cerramiento> elemento(const Fabrica& f, const modelo::Valores& valores = {}) {
        auto c = f();
        c->set("proyecto", p);
        // The ñ checks that names outside ASCII reach the XML and the error messages unchanged.
        c->set("nombre", "Elemento ñ");
        c->set("zona", zona);
        c->set("orientacion", "Norte");
        for (const auto& [campo, valor] : valores) c->set(campo, valor);
        return c;
    }
    // Links the opening to its wall through "cerramiento". The wall finds it from there when it is
    // exported, so most callers drop the returned pointer.
    std::shared_ptr<HuecoConocido> hueco(const std::shared_ptr<Cerramiento>& muro,
                                         modelo::Kwargs medidas) {
        // Added to the function's own copy, so the caller's measures stay as they were.
        medidas.insert({{"proyecto", p}, {"cerramiento", muro}, {"nombre", "V"}});
        return Hueco::crearConArgumentos<HuecoConocido>(medidas);
    }
    // The element's Surface, alone below a fresh parent.
    pugi::xml_node exportar(Cerramiento& c) {
        // A new parent on each call keeps repeated exports of one element apart, as `Lados` needs
        // for its two passes.
        pugi::xml_node padre = doc.append_child("Campus");
        c.exportarAGbXML(padre);
        EXPECT_EQ(nombres(padre).size(), 1u);
        return padre.child("Surface");
    }
    // Owns the nodes that `exportar` hands out. They are only handles, valid after the call
    // because the document lives as long as the test.
    pugi::xml_document doc;
    std::shared_ptr<Proyecto> p;
    std::shared_ptr<Zona> zona;
};

// --- one row per kind: draws 10, 20, 30, length 5, height 4, wall facing south

const std::vector<std::string> kMuroSur{"10.0 20.0 30.0", "5.0 20.0 30.0", "5.0 20.0 34.0",
                                        "10.0 20.0 34.0"};
// Partitions run along +x even when the orientation is "Sur": from x = 10 to 15, then up from 30
// to 34. A south wall goes the other way, to x = 5.
const std::vector<std::string> kMuroX{"10.0 20.0 30.0", "15.0 20.0 30.0", "15.0 20.0 34.0",
                                      "10.0 20.0 34.0"};
// A flat outline at z = 30 that takes the y side first: up to y = 24, then across to x = 15.
const std::vector<std::string> kPrimeroY{"10.0 20.0 30.0", "10.0 24.0 30.0", "15.0 24.0 30.0",
                                         "15.0 20.0 30.0"};
// The same rectangle walked the opposite way round, x side first. The order of the corners decides
// which way the face looks, so the two lists are not interchangeable.
const std::vector<std::string> kPrimeroX{"10.0 20.0 30.0", "15.0 20.0 30.0", "15.0 24.0 30.0",
                                         "10.0 24.0 30.0"};

class FormaPorClase : public SuperficieGbXML, public ::testing::WithParamInterface<CasoForma> {};

TEST_P(FormaPorClase, SuperficieCompleta) {
    const CasoForma& k = GetParam();
    // The area of 99 disagrees with 5 × 4 = 20 on purpose: when both sides are given, the area
    // must have no effect on them.
    auto c = elemento(
        k.crear,
        {{"longitud", 5.0}, {"altura", 4.0}, {"superficie", 99.0}, {"orientacion", "Sur"}});
    // Stops here if the factory and the expected name disagree, since the name is also part of the
    // construction reference checked below.
    ASSERT_EQ(c->nombreClase(), k.clase);
    SorteosFijados sorteos({10, 20, 30});
    pugi::xml_node s = exportar(*c);
    // One draw per coordinate of the origin; the sides and the other corners come from the fields.
    EXPECT_EQ(sorteos.sorteos(), 3u);

    const std::string id = std::to_string(c->id());
    EXPECT_STREQ(s.attribute("surfaceType").value(), k.surfaceType);
    EXPECT_EQ(s.attribute("id").value(), "Surface_" + id);
    EXPECT_EQ(s.attribute("constructionIdRef").value(), std::string(k.clase) + "_" + id);
    // A missing attribute reads as "" in pugixml, which is how kinds not exposed to the sun are
    // told apart.
    EXPECT_EQ(std::string(s.attribute("exposedToSun").value()), k.alSol ? "true" : "");
    // Compares the order as well as the names, so moving a child fails the test.
    EXPECT_EQ(nombres(s), (std::vector<std::string>{"Name", "AdjacentSpaceId",
                                                    "RectangularGeometry", "PlanarGeometry"}));
    EXPECT_STREQ(s.child_value("Name"), "Elemento ñ");
    // The Space's id: the zone's name without its blanks.
    EXPECT_EQ(s.child("AdjacentSpaceId").attribute("spaceIdRef").value(), zona->idGbXML());
    EXPECT_EQ(zona->idGbXML(), "Saladereuniones");

    pugi::xml_node g = s.child("RectangularGeometry");
    std::vector<std::string> hijos{"Tilt", "Width", "Height", "CartesianPoint"};
    // "-" stands for an element that is not written. Azimuth comes first when present, so it is
    // put at the front of the expected list.
    if (std::string(k.azimut) != "-") hijos.insert(hijos.begin(), "Azimuth");
    EXPECT_EQ(nombres(g), hijos);
    EXPECT_EQ(textoHijo(g, "Azimuth"), k.azimut);
    EXPECT_EQ(textoHijo(g, "Tilt"), k.tilt);
    EXPECT_EQ(textoHijo(g, "Width"), "5.0");
    EXPECT_EQ(textoHijo(g, "Height"), "4.0");
    EXPECT_EQ(punto(g.child("CartesianPoint")), "10.0 20.0 30.0");
    EXPECT_EQ(puntos(s.child("PlanarGeometry").child("PolyLoop")), k.esquinas);
}

// Only the exterior walls take their azimuth from the orientation, "Sur" giving 180, and only they
// are exposed to the sun. Horizontal partitions write 90 whatever the "Sur" says, and floors,
// ground slabs and vertical partitions write none. The class names serve as test names, so each
// class may appear once.
INSTANTIATE_TEST_SUITE_P(
    Clases, FormaPorClase,
    ::testing::Values(
        CasoForma{"FachadaExteriorDefecto", fabrica<FachadaExteriorDefecto>(), "ExteriorWall", true,
                  "180", "90", kMuroSur},
        CasoForma{"FachadaExteriorEstimada", fabrica<FachadaExteriorEstimada>(), "ExteriorWall",
                  true, "180", "90", kMuroSur},
        CasoForma{"FachadaExteriorConocida", fabrica<FachadaExteriorConocida>(), "ExteriorWall",
                  true, "180", "90", kMuroSur},
        CasoForma{"SueloExteriorDefecto", fabrica<SueloExteriorDefecto>(), "ExposedFloor", false,
                  "-", "180", kPrimeroY},
        CasoForma{"SueloExteriorEstimada", fabrica<SueloExteriorEstimada>(), "ExposedFloor", false,
                  "-", "180", kPrimeroY},
        CasoForma{"SueloTerrenoEstimado", fabrica<SueloTerrenoEstimado>(), "SlabOnGrade", false,
                  "-", "0", kPrimeroY},
        CasoForma{"SueloTerrenoDefecto", fabrica<SueloTerrenoDefecto>(), "SlabOnGrade", false, "-",
                  "0", kPrimeroY},
        CasoForma{"ParticionInteriorVerticalEstimada", fabrica<ParticionInteriorVerticalEstimada>(),
                  "InteriorWall", false, "-", "90", kMuroX},
        CasoForma{"ParticionInteriorVerticalDefecto", fabrica<ParticionInteriorVerticalDefecto>(),
                  "InteriorWall", false, "-", "90", kMuroX},
        CasoForma{"ParticionInteriorVerticalConocida", fabrica<ParticionInteriorVerticalConocida>(),
                  "InteriorWall", false, "-", "90", kMuroX},
        CasoForma{"ParticionHorizontalSuperiorConocida",
                  fabrica<ParticionHorizontalSuperiorConocida>(), "Ceiling", false, "90", "90",
                  kPrimeroX},
        CasoForma{"ParticionHorizontalSuperiorEstimada",
                  fabrica<ParticionHorizontalSuperiorEstimada>(), "Ceiling", false, "90", "90",
                  kPrimeroX},
        CasoForma{"ParticionHorizontalSuperiorDefecto",
                  fabrica<ParticionHorizontalSuperiorDefecto>(), "Ceiling", false, "90", "90",
                  kPrimeroX},
        CasoForma{"ParticionHorizontalInferiorConocida",
                  fabrica<ParticionHorizontalInferiorConocida>(), "InteriorFloor", false, "90",
                  "90", kPrimeroY},
        CasoForma{"ParticionHorizontalInferiorEstimada",
                  fabrica<ParticionHorizontalInferiorEstimada>(), "InteriorFloor", false, "90",
                  "90", kPrimeroY}),
    [](const auto& info) { return std::string(info.param.clase); });

TEST_F(SuperficieGbXML, ClasesSinSuperficieNoEscribenNada) {
    for (const Fabrica& f : {fabrica<SueloExteriorConocida>(), fabrica<SueloTerrenoConocido>(),
                             fabrica<ParticionHorizontalInferiorDefecto>()}) {
        // Both sides are given, so an empty parent can only come from the kind and not from
        // missing measures.
        auto c = elemento(f, {{"longitud", 5.0}, {"altura", 4.0}});
        pugi::xml_node padre = doc.append_child("Campus");
        SorteosFijados sorteos({});
        c->exportarAGbXML(padre);
        EXPECT_FALSE(padre.first_child()) << c->nombreClase();
        // No draw may be used up either, or the elements exported afterwards would land elsewhere.
        EXPECT_EQ(sorteos.sorteos(), 0u) << c->nombreClase();
    }
}

// --- sides: Width and Height, the outline's sides, the record left as it was

struct CasoLados {
    const char* nombre;
    Fabrica crear;
    // `Dato` and not double, because unset and 0.0 lead to different results.
    modelo::Dato longitud, altura, superficie;
    const char* ancho;  // "-": none
    const char* alto;
    const char* esquina3;  // "-": no placement point and no outline
};
void PrintTo(const CasoLados& k, std::ostream* os) {
    *os << k.nombre;
}

class Lados : public SuperficieGbXML, public ::testing::WithParamInterface<CasoLados> {};

TEST_P(Lados, AnchoAltoYContorno) {
    const CasoLados& k = GetParam();
    auto c = elemento(
        k.crear, {{"longitud", k.longitud}, {"altura", k.altura}, {"superficie", k.superficie}});
    // Two exports with three draws each, repeated so that both passes should give the same
    // outline.
    SorteosFijados sorteos({10, 20, 30, 10, 20, 30});
    // The second pass would show a side that the first had stored in the record.
    for (int vez = 0; vez < 2; ++vez) {
        pugi::xml_node s = exportar(*c);
        pugi::xml_node g = s.child("RectangularGeometry");
        EXPECT_EQ(textoHijo(g, "Width"), k.ancho) << vez;
        EXPECT_EQ(textoHijo(g, "Height"), k.alto) << vez;
        const auto esquinas = puntos(s.child("PlanarGeometry").child("PolyLoop"));
        if (std::string(k.esquina3) == "-") {
            EXPECT_FALSE(s.child("PlanarGeometry"));
            EXPECT_FALSE(g.child("CartesianPoint"));
        } else {
            // Must stop on a wrong count, because the corners are indexed next.
            ASSERT_EQ(esquinas.size(), 4u);
            EXPECT_EQ(esquinas[0], "10.0 20.0 30.0");
            // The third corner lies opposite the origin, so it shows both sides at once: "15.0
            // 20.0 34.0" is 5 along x and 4 up.
            EXPECT_EQ(esquinas[2], k.esquina3);
            // The placement point and the first corner must come from the same draws.
            EXPECT_EQ(punto(g.child("CartesianPoint")), esquinas[0]);
        }
        // Sides taken from the area are the document's only.
        EXPECT_EQ(c->get("longitud"), k.longitud);
        EXPECT_EQ(c->get("altura"), k.altura);
        EXPECT_EQ(c->get("superficie"), k.superficie);
    }
}

// An unset field. It is not 0: `MuroSinAltura` gets no outline, while `MuroAlturaCero` gets one
// flattened to no height.
const modelo::Dato kNada;

// Written sides and outline follow separate rules. `MuroDeArea` has no usable side and writes √16
// = 4 for both. `MuroAlturaYArea` writes no Width, yet its outline is 4 long, from 10 to 14; the
// known wall with the same data gets no outline. `TechoUnLado` likewise writes no Height but
// reaches y = 20 + √9 = 23. `ParticionConocidaDeArea` writes 4.47 while its corners keep
// 4.472135955. A negative length is kept: 10 - 3 = 7.
INSTANTIATE_TEST_SUITE_P(
    Casos, Lados,
    ::testing::Values(
        // Walls facing north: the outline runs along +x and up.
        CasoLados{"MuroDosLados", fabrica<FachadaExteriorDefecto>(), 5.0, 4.0, 99.0, "5.0", "4.0",
                  "15.0 20.0 34.0"},
        CasoLados{"MuroDeArea", fabrica<FachadaExteriorDefecto>(), 0.0, kNada, 16.0, "4.0", "4.0",
                  "14.0 20.0 34.0"},
        CasoLados{"MuroAlturaYArea", fabrica<FachadaExteriorDefecto>(), kNada, 3.0, 16.0, "-",
                  "3.0", "14.0 20.0 33.0"},
        CasoLados{"MuroAlturaCero", fabrica<FachadaExteriorDefecto>(), 5.0, 0.0, 20.0, "5.0", "-",
                  "15.0 20.0 30.0"},
        CasoLados{"MuroTodoCero", fabrica<FachadaExteriorEstimada>(), 0.0, 0.0, 0.0, "-", "-",
                  "10.0 20.0 30.0"},
        CasoLados{"MuroSinAltura", fabrica<FachadaExteriorDefecto>(), 5.0, kNada, 20.0, "5.0", "-",
                  "-"},
        CasoLados{"MuroSinLongitudNiArea", fabrica<FachadaExteriorEstimada>(), kNada, 3.0, kNada,
                  "-", "3.0", "-"},
        CasoLados{"MuroConocidoUnLado", fabrica<FachadaExteriorConocida>(), kNada, 3.0, 16.0, "-",
                  "3.0", "-"},
        CasoLados{"MuroConocidoDeArea", fabrica<FachadaExteriorConocida>(), kNada, kNada, 16.0,
                  "4.0", "4.0", "14.0 20.0 34.0"},
        // Floors and slabs: length along x, the other side along y.
        CasoLados{"SueloSinAltura", fabrica<SueloExteriorDefecto>(), 5.0, kNada, 20.0, "5.0", "-",
                  "-"},
        CasoLados{"SueloAlturaCero", fabrica<SueloExteriorEstimada>(), 5.0, 0.0, 20.0, "5.0", "-",
                  "15.0 20.0 30.0"},
        CasoLados{"SoleraDeArea", fabrica<SueloTerrenoEstimado>(), kNada, kNada, 20.0,
                  "4.472135955", "4.472135955", "14.472135955 24.472135955 30.0"},
        CasoLados{"SoleraCuadrada", fabrica<SueloTerrenoDefecto>(), kNada, 0.0, 6.25, "2.5", "2.5",
                  "12.5 22.5 30.0"},
        // Vertical partitions: the known one writes the area's sides to 2 decimals.
        CasoLados{"ParticionConocidaDeArea", fabrica<ParticionInteriorVerticalConocida>(), kNada,
                  kNada, 20.0, "4.47", "4.47", "14.472135955 20.0 34.472135955"},
        CasoLados{"ParticionDefectoDeArea", fabrica<ParticionInteriorVerticalDefecto>(), kNada,
                  kNada, 20.0, "4.472135955", "4.472135955", "14.472135955 20.0 34.472135955"},
        CasoLados{"ParticionSinAltura", fabrica<ParticionInteriorVerticalEstimada>(), 5.0, kNada,
                  30.0, "5.0", "-", "-"},
        // Horizontal partitions: each missing side is the area's root.
        CasoLados{"TechoUnLado", fabrica<ParticionHorizontalSuperiorEstimada>(), 5.0, kNada, 9.0,
                  "5.0", "-", "15.0 23.0 30.0"},
        CasoLados{"TechoAreaCero", fabrica<ParticionHorizontalSuperiorDefecto>(), kNada, 4.0, 0.0,
                  "-", "4.0", "10.0 24.0 30.0"},
        CasoLados{"SueloInteriorSinNada", fabrica<ParticionHorizontalInferiorConocida>(), kNada,
                  kNada, kNada, "-", "-", "-"},
        CasoLados{"SueloInteriorLongitudNegativa", fabrica<ParticionHorizontalInferiorEstimada>(),
                  -3.0, 2.0, 10.0, "-3.0", "2.0", "7.0 22.0 30.0"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(SuperficieGbXML, CoordenadasConDoceCifras) {
    auto c = elemento(fabrica<ParticionInteriorVerticalEstimada>(),
                      {{"longitud", 5.0}, {"altura", 2.5}});
    // The first draw has more digits than are written: 37.45401188473625 becomes 37.4540118847.
    // The last is small enough for exponent notation but must appear as 0.00003, and whole numbers
    // keep their ".0".
    SorteosFijados sorteos({37.45401188473625, 20, 0.00003});
    const auto esquinas = puntos(exportar(*c).child("PlanarGeometry").child("PolyLoop"));
    EXPECT_EQ(esquinas, (std::vector<std::string>{
                            "37.4540118847 20.0 0.00003", "42.4540118847 20.0 0.00003",
                            "42.4540118847 20.0 2.50003", "37.4540118847 20.0 2.50003"}));
}

// --- a wall's direction by its orientation: length 10 from (10, 20, 30)

struct CasoOrientacion {
    // Doubles as the test name in the instantiation, so each code has to be unique and made of
    // letters only.
    const char* orientacion;
    const char* azimut;
    // The corner at the far end of the wall's base, which shows the direction without the height
    // mixed in.
    const char* esquina2;
};
void PrintTo(const CasoOrientacion& k, std::ostream* os) {
    *os << k.orientacion;
}

class Orientacion : public SuperficieGbXML,
                    public ::testing::WithParamInterface<CasoOrientacion> {};

TEST_P(Orientacion, AzimutYDireccion) {
    const CasoOrientacion& k = GetParam();
    auto c = elemento(fabrica<FachadaExteriorDefecto>(),
                      {{"orientacion", k.orientacion}, {"longitud", 10.0}, {"altura", 3.0}});
    // All eight cases start from the same origin, so their second corners differ only by
    // direction.
    SorteosFijados sorteos({10, 20, 30});
    pugi::xml_node s = exportar(*c);
    EXPECT_STREQ(s.child("RectangularGeometry").child_value("Azimuth"), k.azimut);
    // Corner 1 is the origin moved 10 units along the wall, still at z = 30.
    EXPECT_EQ(puntos(s.child("PlanarGeometry").child("PolyLoop"))[1], k.esquina2);
}

// The base turns with the azimuth, counted from +x towards +y: 0 goes to x = 20, 90 to y = 30, 180
// back to x = 0. Diagonals move 10 × 0.70710678 on each axis, so "NE" ends at 17.0710678,
// 27.0710678 and "SE" at 10 - 7.0710678 = 2.9289322.
INSTANTIATE_TEST_SUITE_P(
    Ocho, Orientacion,
    ::testing::Values(CasoOrientacion{"Norte", "0", "20.0 20.0 30.0"},
                      CasoOrientacion{"NE", "45", "17.0710678 27.0710678 30.0"},
                      CasoOrientacion{"Este", "90", "10.0 30.0 30.0"},
                      CasoOrientacion{"SE", "135", "2.9289322 27.0710678 30.0"},
                      CasoOrientacion{"Sur", "180", "0.0 20.0 30.0"},
                      CasoOrientacion{"SO", "225", "2.9289322 12.9289322 30.0"},
                      CasoOrientacion{"Oeste", "270", "10.0 10.0 30.0"},
                      CasoOrientacion{"NO", "315", "17.0710678 12.9289322 30.0"}),
    [](const auto& info) { return std::string(info.param.orientacion); });

// --- openings

TEST_F(SuperficieGbXML, HuecosUnoTrasOtroALoLargoDelMuro) {
    // An east wall runs along +y, so in the rectangles below x stays at 10 while y moves along the
    // wall and z goes up.
    auto muro = elemento(fabrica<FachadaExteriorEstimada>(),
                         {{"orientacion", "Este"}, {"longitud", 12.0}, {"altura", 3.0}});
    // The order of creation matters: the openings are laid along the wall in this order.
    hueco(muro, {{"longitud", 1.2}, {"altura", 1.5}});
    // The multiplier is drawn as one larger opening with its area multiplied: each side grows by
    // √4 = 2, giving 1.6 × 2.0.
    hueco(muro, {{"longitud", 0.8}, {"altura", 1.0}, {"multiplicador", 4.0}});
    // Given by its area alone: placed with the sizes its own writer writes.
    auto deArea = hueco(muro, {{"superficie", 2.25}});
    // A multiplier of 0 shrinks the opening to a point, but it still has its place in the row.
    hueco(muro, {{"longitud", 1.0}, {"altura", 1.0}, {"multiplicador", 0.0}});
    hueco(muro, {{"longitud", 1.0}, {"altura", 1.0}});

    SorteosFijados sorteos({10, 20, 30});
    pugi::xml_node s = exportar(*muro);
    // Only the first three draws are given values, yet the count goes on past the list, up to 18.
    EXPECT_EQ(sorteos.sorteos(), 3u + 5u * 3u);  // the wall's origin, then each opening's point
    // Openings sit between the two geometries, so the wall's own outline comes after them.
    EXPECT_EQ(nombres(s), (std::vector<std::string>{
                              "Name", "AdjacentSpaceId", "RectangularGeometry", "Opening",
                              "Opening", "Opening", "Opening", "Opening", "PlanarGeometry"}));
    std::vector<std::vector<std::string>> rectangulos;
    for (pugi::xml_node o : s.children("Opening"))
        rectangulos.push_back(puntos(o.child("PlanarGeometry").child("PolyLoop")));
    using V = std::vector<std::string>;
    // Each opening starts 0.05 after the end of the one before and 0.05 above the base. The first
    // goes from y = 20.05 to 21.25, the second from 21.3 to 22.9, and the one given by area, √2.25
    // = 1.5 wide, from 22.95 to 24.45. The collapsed one stays at 24.5, and the last therefore
    // starts at 24.55.
    EXPECT_EQ(
        rectangulos,
        (std::vector<V>{
            V{"10.0 20.05 30.05", "10.0 21.25 30.05", "10.0 21.25 31.55", "10.0 20.05 31.55"},
            V{"10.0 21.3 30.05", "10.0 22.9 30.05", "10.0 22.9 32.05", "10.0 21.3 32.05"},
            V{"10.0 22.95 30.05", "10.0 24.45 30.05", "10.0 24.45 31.55", "10.0 22.95 31.55"},
            V{"10.0 24.5 30.05", "10.0 24.5 30.05", "10.0 24.5 30.05", "10.0 24.5 30.05"},
            V{"10.0 24.55 30.05", "10.0 25.55 30.05", "10.0 25.55 31.05", "10.0 24.55 31.05"}}));
    // The side worked out from the area is used for the drawing and not stored in the opening.
    EXPECT_TRUE(deArea->get("longitud").esNone());
}

TEST_F(SuperficieGbXML, SinColocacionElMuroSorteaIgualYLosDemasNo) {
    // In force until the end of the test, so it covers the wall and the ceiling alike. It has to
    // be a named object, as a temporary would end at once.
    Colocacion no(false);
    auto muro = elemento(fabrica<FachadaExteriorDefecto>(), {{"longitud", 5.0}, {"altura", 3.0}});
    hueco(muro, {{"longitud", 1.0}, {"altura", 1.0}});
    {
        // The braces end this object, and its count, before the ceiling's is created.
        SorteosFijados sorteos({});
        pugi::xml_node s = exportar(*muro);
        // The wall uses its three draws although no point is written, so elements drawn later get
        // the same numbers either way. The opening draws nothing here.
        EXPECT_EQ(sorteos.sorteos(), 3u);
        EXPECT_EQ(nombres(s), (std::vector<std::string>{"Name", "AdjacentSpaceId",
                                                        "RectangularGeometry", "Opening"}));
        EXPECT_FALSE(s.child("RectangularGeometry").child("CartesianPoint"));
        EXPECT_FALSE(s.child("Opening").child("PlanarGeometry"));
    }
    auto techo = elemento(fabrica<ParticionHorizontalSuperiorConocida>(),
                          {{"longitud", 5.0}, {"altura", 3.0}});
    SorteosFijados sorteos({});
    pugi::xml_node s = exportar(*techo);
    // Unlike the wall, the ceiling draws only when it is placed.
    EXPECT_EQ(sorteos.sorteos(), 0u);
    EXPECT_EQ(nombres(s.child("RectangularGeometry")),
              (std::vector<std::string>{"Azimuth", "Tilt", "Width", "Height"}));
    // Nothing follows the rectangle, so there is no outline.
    EXPECT_STREQ(s.last_child().name(), "RectangularGeometry");
}

TEST_F(SuperficieGbXML, SinZonaNiNombre) {
    auto c = elemento(fabrica<SueloExteriorDefecto>(), {{"longitud", 5.0}, {"altura", 3.0}});
    // Without a zone the reference to the space is left out, while a missing name still writes its
    // element, empty.
    c->set("zona", nullptr);
    c->set("nombre", nullptr);
    // The draws are not fixed here, since only the names of the children are compared.
    pugi::xml_node s = exportar(*c);
    EXPECT_EQ(nombres(s),
              (std::vector<std::string>{"Name", "RectangularGeometry", "PlanarGeometry"}));
    EXPECT_STREQ(s.child_value("Name"), "");
}

// --- elements that cannot be written: a clear error and nothing of them

struct CasoFallo {
    const char* nombre;
    Fabrica crear;
    // Applied over the common fields of `elemento`, so each case lists only what makes it fail and
    // the sides it needs.
    modelo::Valores valores;
    // Openings of the wall, each its named values.
    std::vector<modelo::Kwargs> huecos;
    // Only a fragment of the message; the part that identifies the element is checked separately
    // for all cases.
    const char* motivo;
};
void PrintTo(const CasoFallo& k, std::ostream* os) {
    *os << k.nombre;
}

class Fallo : public SuperficieGbXML, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(Fallo, ErrorClaroYNadaEscrito) {
    const CasoFallo& k = GetParam();
    auto c = elemento(k.crear, k.valores);
    for (const auto& h : k.huecos) {
        // The parameter is const and shared, so the test's own mark is removed from a copy.
        modelo::Kwargs medidas = h;
        // Not a field of the opening but a signal to this test. It has to be erased before the
        // opening is created; `erase` returns how many entries it removed, which tells whether the
        // mark was there.
        const bool sinProfundidad = medidas.erase("retranqueoSinProfundidad") > 0;
        auto v = hueco(c, medidas);
        // A recess with no depth, attached to the opening through "hueco", makes the opening
        // itself fail when it is written.
        if (sinProfundidad) modelo::crear<Retranqueo>({{"hueco", v}});
    }
    // Taken after the openings are created, so only the export can account for a difference.
    const auto antes = c->valoresCampos();
    // Does not use the fixture's `exportar`, which expects exactly one child under the parent.
    pugi::xml_node padre = doc.append_child("Campus");
    try {
        c->exportarAGbXML(padre);
        // Reached only if the export returns normally. An exception of another type is not caught
        // here and fails the test as well.
        ADD_FAILURE() << "no error";
    } catch (const ErrorGbXML& e) {
        const std::string m = e.what();
        // Class, id and quoted name together, because names may repeat within a project and an id
        // alone tells a user little.
        EXPECT_NE(m.find(c->nombreClase() + " " + std::to_string(c->id()) + " \"Elemento ñ\""),
                  std::string::npos)
            << m;
        EXPECT_NE(m.find(k.motivo), std::string::npos) << m;
    }
    // The parent must be empty even when the failure comes late. In the two cases with openings
    // the first one is valid and the second fails, so whatever was begun for the wall must not
    // remain.
    EXPECT_FALSE(padre.first_child());
    EXPECT_EQ(c->valoresCampos(), antes);
}

// The eight codes are matched exactly: "NO" is accepted and "Noroeste" is not. The three negative
// areas reach the square root by different ways: for both sides, for a wall's missing length, and
// for the missing side of a ceiling. The negative multiplier meets a root too, that of the
// opening's scale.
INSTANTIATE_TEST_SUITE_P(
    Casos, Fallo,
    ::testing::Values(
        CasoFallo{"OrientacionFueraDeLasOcho",
                  fabrica<FachadaExteriorDefecto>(),
                  {{"orientacion", "Noroeste"}, {"longitud", 5.0}, {"altura", 3.0}},
                  {},
                  "orientación \"Noroeste\" fuera de las ocho"},
        CasoFallo{"SinOrientacion",
                  fabrica<FachadaExteriorConocida>(),
                  {{"orientacion", nullptr}, {"longitud", 5.0}, {"altura", 3.0}},
                  {},
                  "sin orientación"},
        CasoFallo{"AreaNegativaDeLosLados",
                  fabrica<SueloExteriorEstimada>(),
                  {{"superficie", -4.0}},
                  {},
                  "superficie negativa"},
        CasoFallo{"AreaNegativaDelContorno",
                  fabrica<FachadaExteriorDefecto>(),
                  {{"altura", 3.0}, {"superficie", -4.0}},
                  {},
                  "superficie negativa"},
        CasoFallo{"AreaNegativaDeUnLadoDelTecho",
                  fabrica<ParticionHorizontalSuperiorConocida>(),
                  {{"longitud", 5.0}, {"superficie", -4.0}},
                  {},
                  "superficie negativa"},
        CasoFallo{"LongitudQueNoEsNumero",
                  fabrica<ParticionInteriorVerticalDefecto>(),
                  {{"longitud", "cinco"}, {"altura", 3.0}},
                  {},
                  "\"longitud\" = \"cinco\" no es un número"},
        CasoFallo{"MultiplicadorNegativo",
                  fabrica<FachadaExteriorEstimada>(),
                  {{"longitud", 8.0}, {"altura", 3.0}},
                  {{{"longitud", 1.0}, {"altura", 1.0}},
                   {{"longitud", 1.0}, {"altura", 1.0}, {"multiplicador", -2.0}}},
                  "multiplicador negativo"},
        CasoFallo{"HuecoQueFallaAlEscribirse",
                  fabrica<FachadaExteriorDefecto>(),
                  {{"longitud", 8.0}, {"altura", 3.0}},
                  {{{"longitud", 1.0}, {"altura", 1.0}},
                   {{"longitud", 1.0}, {"altura", 1.0}, {"retranqueoSinProfundidad", true}}},
                  "hueco \"V\""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The same wall as in `AreaNegativaDelContorno`. Its missing length is needed only for the
// outline, so with the placement off the area of -4 is never used and the height of 3 is written
// as usual.
TEST_F(SuperficieGbXML, AreaNegativaSinColocacionNoHaceFalta) {
    Colocacion no(false);
    auto c = elemento(fabrica<FachadaExteriorDefecto>(), {{"altura", 3.0}, {"superficie", -4.0}});
    EXPECT_STREQ(exportar(*c).child("RectangularGeometry").child_value("Height"), "3.0");
}

}  // namespace
