// Zones, sub-zones and shading patterns: the host exchange, the area validator,
// the gbXML ids and elements, and the pattern's energy-data record.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Calculos/calculoPerdidasSombras/calculoPerdidasSombras.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"

namespace {

// The companion arguments of one element.
norv::interfazQiv::ArgsDrelk argsDe(pugi::xml_node elemento) {
    // Only the element is filled in; the remaining arguments keep their defaults.
    norv::interfazQiv::ArgsDrelk a;
    a.elemento = elemento;
    return a;
}

using namespace norv::interfazQiv;
using qv4z::Valor;

// The host application is started before the models are initialised. The two parameterised
// fixtures derive from this one and inherit the static set-up, so the pair of calls runs again for
// each of those suites and has to bear repetition.
class Zonas : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
};

// Builds a zone as the host holds it: the area is text and the root is the name of another zone,
// not a link to it. "Edificio Objeto" as root marks a zone that hangs from the building itself.
Valor zonaHost(const char* nombre, const char* superficie, const char* raiz) {
    auto z = std::make_shared<qv4z::ventanaSubgrupo::claseZona>();
    z->set("nombre", Valor(nombre));
    z->set("superficie", Valor(superficie));
    z->set("raiz", Valor(raiz));
    return Valor(std::shared_ptr<qv4z::ObjetoHost>(z));
}

// A project whose snapshot's zone list is `zonas`, imported.
std::shared_ptr<Proyecto> conZonas(Valor zonas) {
    auto p = Proyecto::crear();
    // The list is written through this value into the project's own snapshot. That matters because
    // the import is given nothing but the project.
    Valor envolvente = p->qiv()->datosEnvolvente();
    envolvente[qv4z::posiciones::datosEnvolvente::zonas] = std::move(zonas);
    importarDeQivZonas(*p);
    return p;
}

// name -> root name ("" for a zone of the building), of every zone of the project.
std::map<std::string, std::string> arbol(Proyecto& p) {
    // Keyed by name, so two records with the same name would merge into one entry. That is why the
    // test also checks the number of records.
    std::map<std::string, std::string> res;
    for (const auto& z : p.relacionados("zonas")) {
        auto raiz = z->getRegistro("zonaRaiz");
        res[z->getText("nombre")] = raiz ? raiz->getText("nombre") : "";
    }
    return res;
}

// One order of the same three host zones, as the expected tree is common to every case.
struct CasoArbol {
    const char* nombre;
    std::vector<std::array<const char*, 3>> host;  // nombre, superficie, raiz
};

// Without this GoogleTest would print the raw bytes of the struct in its messages.
void PrintTo(const CasoArbol& c, std::ostream* os) {
    *os << c.nombre;
}

class ArbolZonas : public Zonas, public ::testing::WithParamInterface<CasoArbol> {};

// The tree has three levels: S hangs from T, T from Z, and Z from the building. A host list may
// name a root before that zone appears, as S does in "hojaPrimero", so the import cannot link the
// zones in one simple pass that relies on order.
TEST_P(ArbolZonas, UnRegistroPorZonaEnCualquierOrden) {
    Valor lista = Valor::lista();
    for (const auto& z : GetParam().host) lista.push(zonaHost(z[0], z[1], z[2]));
    auto p = conZonas(lista);
    const std::map<std::string, std::string> esperado = {{"Z", ""}, {"T", "Z"}, {"S", "T"}};
    EXPECT_EQ(arbol(*p), esperado);
    // Catches a zone created twice, which the map above would hide.
    EXPECT_EQ(p->relacionados("zonas").size(), 3u);
    // The class follows from the root: a zone under another zone becomes a Subzona, one under the
    // building does not.
    EXPECT_TRUE(p->getZona("T")->esInstanciaDe<Subzona>());
    EXPECT_FALSE(p->getZona("Z")->esInstanciaDe<Subzona>());
    // Exported as the host holds them.
    const Valor t = p->getZona("T")->exportarAAplicacionQiv();
    // The link goes back to being a name, and the area goes out as text with a decimal: the "40"
    // that came in leaves as "40.0".
    EXPECT_EQ(t.comoObjeto()->get("raiz"), Valor("Z"));
    EXPECT_EQ(t.comoObjeto()->get("superficie"), Valor("40.0"));
    const Valor z = p->getZona("Z")->exportarAAplicacionQiv();
    // A zone without a root regains the building's marker instead of an empty name.
    EXPECT_EQ(z.comoObjeto()->get("raiz"), Valor("Edificio Objeto"));
    // One case brings "100.0" and the others "100"; both leave in the same form.
    EXPECT_EQ(z.comoObjeto()->get("superficie"), Valor("100.0"));
}

// The function at the end turns the case name into the suffix of the test name, so the names must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ordenes, ArbolZonas,
    ::testing::Values(
        CasoArbol{"raizPrimero",
                  {{"Z", "100", "Edificio Objeto"}, {"T", "40", "Z"}, {"S", "12.5", "T"}}},
        CasoArbol{"hojaPrimero",
                  {{"S", "12.5", "T"}, {"T", "40", "Z"}, {"Z", "100", "Edificio Objeto"}}},
        CasoArbol{"mezclado",
                  {{"T", "40", "Z"}, {"S", "12.5", "T"}, {"Z", "100.0", "Edificio Objeto"}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Zonas, RaicesQueNoSeEncuentranOFormanUnCiclo) {
    // A root that names no zone in the list is an error; the zone is not quietly attached to the
    // building.
    EXPECT_THROW(conZonas(Valor::lista({zonaHost("S", "1", "Nadie")})), modelo::ErrorModelo);
    try {
        // A and B are each other's root, so neither can be resolved first. The message must
        // mention the cycle and point to the first zone involved, counting positions from 0. A try
        // block is used because the text is checked as well as the type.
        conZonas(Valor::lista({zonaHost("A", "1", "B"), zonaHost("B", "1", "A")}));
        FAIL();
    } catch (const modelo::ErrorModelo& e) {
        EXPECT_NE(std::string(e.what()).find("ciclo"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("zonas, posición 0 (A)"), std::string::npos)
            << e.what();
    }
    // A zone entry that is no zone object names list and position.
    try {
        // The valid zone at position 0 must not hide the bad entry after it, and the message has
        // to give position 1.
        conZonas(Valor::lista({zonaHost("A", "1", "Edificio Objeto"), Valor(3)}));
        FAIL();
    } catch (const modelo::ErrorModelo& e) {
        EXPECT_NE(std::string(e.what()).find("zonas, posición 1"), std::string::npos) << e.what();
    }
}

// Covers the rule that the subzones together may not exceed their zone, and the cases in which no
// sum can be made.
TEST_F(Zonas, ValidadorDeLaSumaDeSubzonas) {
    struct Caso {
        double zona;
        // An empty optional stands for a subzone whose area is left unset.
        std::vector<std::optional<double>> subzonas;
        std::string error;
    };
    const std::string supera =
        "La suma de las superficies de las subzonas supera la superficie de la zona P";
    const std::string noSuma =
        "No se puede calcular la suma de superficies de las subzonas pertenecientes a P";
    // A sum equal to the zone passes: 40 + 60 = 100. The comparison is strict and has no
    // tolerance: 40 + 60.5 exceeds 100, and so does 0.1 + 0.2 against 0.3, because in binary
    // doubles that sum is 0.30000000000000004. A zone with no subzones gives no error.
    for (const Caso& c :
         {Caso{100, {40, 60}, ""}, Caso{100, {40, 60.5}, supera}, Caso{0.3, {0.1, 0.2}, supera},
          Caso{100, {40, std::nullopt}, noSuma}, Caso{5, {}, ""}}) {
        auto p = Proyecto::crear();
        auto z = modelo::crear<Zona>({{"proyecto", p}, {"nombre", "P"}, {"superficie", c.zona}});
        for (const auto& s : c.subzonas) {
            // The subzone reaches the validator through its "zonaRaiz" relation, so the local
            // pointer may go out of scope before the check.
            auto sub = modelo::crear<Subzona>({{"proyecto", p}, {"nombre", "s"}, {"zonaRaiz", z}});
            if (s) sub->set("superficie", *s);
        }
        const auto errores = z->validador_superficie();
        EXPECT_EQ(errores.empty() ? "" : errores.front(), c.error) << c.zona;
    }
    // A zone without an area of its own is reported too, even with no subzones.
    auto sinArea = modelo::crear<Zona>({{"nombre", "Q"}});
    EXPECT_FALSE(sinArea->validador_superficie().empty());
}

TEST_F(Zonas, IdsGbXMLUnicosYValidos) {
    auto p = Proyecto::crear();
    // Expected ids in creation order. Blanks are dropped, and a character not allowed in an XML id
    // becomes "_", so "1ª planta" turns into "1_planta" and then takes a "Z" in front because an
    // id cannot start with a digit. "Planta baja " collapses to the id of the first zone and gets
    // "-2". "Surface_12" and "Material7" get the suffix although no other zone shares their name,
    // since they look like ids given to other records.
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"Planta baja", "Plantabaja"},
        {"Planta baja ", "Plantabaja-2"},
        {"Salón 1", "Salón1"},
        {"A/B", "A_B"},
        {"1ª planta", "Z1_planta"},
        {"Surface_12", "Surface_12-2"},
        {"Material7", "Material7-2"},
        {"Planta_", "Planta_-2"},
        {"_x", "Z_x"},
        {"Zona 2", "Zona2"}};
    // All the zones exist before the first id is asked for, so the ids are checked with every
    // possible clash already in the project. The zone created first keeps the plain form.
    std::vector<std::shared_ptr<Zona>> zonas;
    for (const auto& [nombre, id] : casos)
        zonas.push_back(
            modelo::crear<Zona>({{"proyecto", p}, {"nombre", nombre}, {"superficie", 1.0}}));
    for (std::size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(zonas[i]->idGbXML(), casos[i].second) << casos[i].first;
}

TEST_F(Zonas, SpaceYZoneDelGbXML) {
    auto p = Proyecto::crear();
    // The zone's volume is its area times this height of the project: 120.5 x 2.5 = 301.25.
    p->set("alturaMediaLibre", 2.5);
    auto z =
        modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Planta baja"}, {"superficie", 120.5}});
    pugi::xml_document doc;
    auto edificio = doc.append_child("Building");
    // One method writes both elements: by default the Space, and with false the Zone. The two must
    // agree on the Zone's id, which the Space carries in zoneIdRef.
    z->exportarAGbXML(edificio);
    z->exportarAGbXML(doc, false);
    // This id is built from the record's number, unlike the Space's, which comes from the zone's
    // name.
    const std::string tz = "Tz__Floor" + std::to_string(z->id());
    auto space = edificio.child("Space");
    EXPECT_STREQ(space.attribute("id").value(), "Plantabaja");
    EXPECT_EQ(space.attribute("zoneIdRef").value(), tz);
    EXPECT_STREQ(space.child("Name").text().get(), "Planta baja");
    EXPECT_STREQ(space.child("Area").text().get(), "120.5");
    EXPECT_STREQ(space.child("Volume").text().get(), "301.25");
    auto zone = doc.child("Zone");
    EXPECT_EQ(zone.attribute("id").value(), tz);
    EXPECT_STREQ(zone.child("Name").text().get(), "TZ: Planta baja");
    EXPECT_STREQ(zone.child("DesignHeatT").attribute("unit").value(), "C");
    EXPECT_STREQ(zone.child("DesignHeatT").text().get(), "20.0");
}

TEST_F(Zonas, PatronesDelAnfitrionYDelDocumentoEnergetico) {
    auto p = Proyecto::crear();
    // The shading percentages are calculated for the province, so the export further down needs
    // it.
    p->set("provincia", "Valladolid");
    // Four corners as pairs of azimuth and elevation: (-30, 10), (200, -5), (12.5, 20) and (30,
    // 0). Doubles, text and integers are mixed on purpose of the check, since the import has to
    // turn them all into numbers.
    const Valor poligono = Valor::lista({-30.0, 10.0, 200.0, -5.0, Valor("12.5"), 20.0, 30, 0});
    // The host's pattern is a list: the name as bytes, the polygons, and in position 2 the
    // percentages, which the export works out again from the polygons.
    const Valor entrada =
        Valor::lista({Valor::bytesDesdeUtf8("Edificio enfrente"), Valor::lista({poligono}), 7});
    auto patron = modelo::crear<PatronSombra>({{"proyecto", p}});
    patron->importarDeQiv(entrada);
    const auto poligonos = patron->relacionados("poligonosSombra");
    ASSERT_EQ(poligonos.size(), 1u);
    EXPECT_DOUBLE_EQ(poligonos[0]->getFloat("acimut2"), 200.0);  // out of range, kept
    EXPECT_DOUBLE_EQ(poligonos[0]->getFloat("acimut3"), 12.5);
    // The import stores what it is given, even out of range, and the range is judged afterwards.
    // One bad polygon is enough to make the whole pattern not exportable.
    EXPECT_FALSE(poligonos[0]->esCorrecto());
    EXPECT_FALSE(patronSombraExportable(*patron));

    // The name as it came, the polygons as stored (the host's percentages want angles in range).
    EXPECT_TRUE(patron->getValor("nombre").esBytes());
    // Flattened back to the host's order, with the text "12.5" and the integers 30 and 0 now as
    // doubles.
    EXPECT_EQ(patron->listadoCoordenadasPoligonos(),
              Valor::lista({Valor::lista({-30.0, 10.0, 200.0, -5.0, 12.5, 20.0, 30.0, 0.0})}));

    // In range: the host's percentages, and the name in the elements' arrays.
    poligonos[0]->set("acimut2", 180.0);
    // Both values of the second corner are corrected before the pattern is asked again. An azimuth
    // of exactly 180 is still in range.
    poligonos[0]->set("elevacion2", 0.0);
    EXPECT_TRUE(patronSombraExportable(*patron));
    const Valor salida = patron->exportarAAplicacionQiv();
    EXPECT_EQ(salida[0], patron->getValor("nombre"));
    EXPECT_EQ(salida[2], qv4z::Calculos::calculoPerdidasSombras::calculoPorcentajesSombras(
                             patron->listadoCoordenadasPoligonos(), Valor("Valladolid")));
    // Elements refer to their pattern by this name, so it must match the exported one exactly,
    // bytes included; no pattern at all has a fixed text of its own.
    EXPECT_EQ(nombrePatronSombraAplicacionQiv(patron), salida[0]);
    EXPECT_EQ(nombrePatronSombraAplicacionQiv(nullptr), Valor("Sin patrón"));

    // Record: name, the elements, the openings, the polygons, in that order.
    auto muro = modelo::crear<Cerramiento>({{"proyecto", p}, {"patronSombra", patron}});
    // The second wall is not kept in a variable, yet it must appear in the record: the pattern
    // finds its elements through the relation.
    modelo::crear<Cerramiento>({{"proyecto", p}, {"patronSombra", patron}});
    auto hueco = modelo::crear<Hueco>({{"patronSombra", patron}});
    auto otro = modelo::crear<PoligonoSombra>({{"patronSombra", patron}});
    // Gives a value to each coordinate the class lists, so this second polygon is complete.
    for (const char* c : PoligonoSombra::campos()) otro->set(c, 0.0);
    pugi::xml_document doc;
    patron->exportarAXML(doc.append_child("QIV"));
    auto r = doc.first_child().child("ShadowPattern");
    EXPECT_EQ(std::string(r.attribute("id").value()),
              "ShadowPattern" + std::to_string(patron->id()));
    std::vector<std::string> hijos;
    for (auto h : r.children()) hijos.push_back(h.name());
    // Children are grouped by kind, not by creation: the two walls, the opening, then both
    // polygons, although the first polygon was made before the walls.
    EXPECT_EQ(hijos,
              (std::vector<std::string>{"Name", "AdjacentSurfaceId", "AdjacentSurfaceId",
                                        "AdjacentWindowId", "ShadowPolygon", "ShadowPolygon"}));
    // The first reference is to the wall created first, and it uses the same "Surface_" plus
    // record number that identifies a surface in the gbXML.
    EXPECT_EQ(std::string(r.child("AdjacentSurfaceId").attribute("surfaceIdRef").value()),
              "Surface_" + std::to_string(muro->id()));
    EXPECT_EQ(std::string(r.child("AdjacentWindowId").attribute("windowIdRef").value()),
              "Window_" + std::to_string(hueco->id()));
    auto primero = r.child("ShadowPolygon");
    EXPECT_STREQ(primero.child("Acimut2").text().get(), "180.0");
    EXPECT_STREQ(primero.child("Elevacion2").text().get(), "0.0");
    // Four corners with two coordinates each make eight children.
    EXPECT_EQ(std::distance(primero.children().begin(), primero.children().end()), 8);
}

TEST_F(Zonas, ElementoPlanoDelAnfitrion) {
    // A host element as a flat list of 15 entries. The varying ones are the kind in position 1,
    // the length in 10, the height or the ground data in 11, and the contact in 14; the area is
    // the text in position 2.
    auto base = [](const char* tipo, const char* contacto, Valor p10, Valor p11) {
        return Valor::lista({Valor("E"), Valor(tipo), Valor("12.50"), 0.5, Valor("200"), Valor(""),
                             Valor(""), Valor("Sin patrón"), Valor("Conocidas"), Valor::lista(),
                             std::move(p10), std::move(p11), Valor("1"), Valor("Edificio Objeto"),
                             Valor(contacto)});
    };
    // Texts become numbers on reading: "12.50" gives 12.5 and "3" gives 3.0.
    EnvolventeOpacaQiv suelo(base("Suelo", "terreno", Valor("3"), Valor("")));
    EXPECT_DOUBLE_EQ(suelo.superficie, 12.5);
    EXPECT_EQ(suelo.longitud, 3.0);
    EXPECT_FALSE(suelo.altura);
    EXPECT_FALSE(suelo.perimetro);
    // Position 11 has two meanings. When it holds a list, as for this wall against the ground, its
    // first entry is the perimeter, 40, and its last the insulation thickness, 0.05.
    EnvolventeOpacaQiv muro(base("Fachada", "terreno", Valor(""),
                                 Valor::lista({40, true, Valor("XPS"), false, 0, 0, 0, 0.05})));
    EXPECT_EQ(muro.perimetro, Valor(40));
    EXPECT_EQ(muro.espesorAislamiento, Valor(0.05));
    // The same wall with a text in position 11: contact with the ground is not enough to have a
    // perimeter, the entry must be a list.
    EnvolventeOpacaQiv alturaTexto(base("Fachada", "terreno", Valor(""), Valor("3")));
    EXPECT_FALSE(alturaTexto.perimetro);
    EXPECT_EQ(alturaTexto.enContactoCon, Valor("terreno"));
    // A list too short to hold the expected positions is refused instead of being read in part.
    EXPECT_THROW(EnvolventeOpacaQiv(Valor::lista({Valor("E"), Valor("Fachada")})),
                 qv4z::ErrorValor);
}

// The returned document owns the tree, and the nodes handed to the importers are light handles
// into it, so it must outlive them. The prefixes g and d belong to the searches: the XML itself
// may use others or a default namespace.
std::unique_ptr<DocumentoDrelk> documento(const std::string& xml) {
    return DocumentoDrelk::desdeTexto(xml, "complemento.xml",
                                      {{"g", "http://www.gbxml.org/schema"}, {"d", "urn:drelk"}});
}

TEST_F(Zonas, ZonaDesdeUnSpaceDelComplementario) {
    auto doc = documento(
        R"(<gbXML xmlns="http://www.gbxml.org/schema"><Space id="Plantabaja"><Name>Planta baja</Name>)"
        R"(<Area> 120.5 </Area></Space><Space id="s2"><Name>X</Name><Area>1,5</Area></Space></gbXML>)");
    const auto spaces = doc->raiz().hijos("g:Space");
    // The import fills an existing record and leaves its id as it was, so the id is noted before
    // the call. Blanks around the area are accepted.
    auto z = modelo::crear<Zona>();
    const auto id = z->id();
    z->importarDesdeDrelkAQiv(argsDe(spaces[0].nodo()));
    EXPECT_EQ(z->getText("nombre"), "Planta baja");
    EXPECT_DOUBLE_EQ(z->getFloat("superficie"), 120.5);
    EXPECT_EQ(z->id(), id);
    try {
        // A decimal comma is refused, not read as 1 or 15, and the error has to name the file and
        // the path down to Area so that the user can find it.
        modelo::crear<Zona>()->importarDesdeDrelkAQiv(argsDe(spaces[1].nodo()));
        FAIL();
    } catch (const ErrorDrelk& e) {
        EXPECT_EQ(e.archivo(), "complemento.xml");
        EXPECT_NE(e.ruta().find("Area"), std::string::npos) << e.ruta();
    }
}

// One pattern and its outcome. When falla is true the last two fields are not looked at; an empty
// acimut1 means the polygon is created with that field unset.
struct CasoPatronDrelk {
    const char* nombre;
    const char* xml;
    bool falla;
    std::size_t poligonos;
    std::optional<double> acimut1;
};

void PrintTo(const CasoPatronDrelk& c, std::ostream* os) {
    *os << c.nombre;
}

class PatronDrelk : public Zonas, public ::testing::WithParamInterface<CasoPatronDrelk> {};

// Writes a complete polygon in which just the first azimuth varies and the other seven values are
// 0, so the outcome of a case depends on that one text.
std::string poligono(const char* acimut1) {
    std::string res = "<d:ShadowPolygon><d:Acimut1>" + std::string(acimut1) + "</d:Acimut1>";
    for (const char* n :
         {"Elevacion1", "Acimut2", "Elevacion2", "Acimut3", "Elevacion3", "Acimut4", "Elevacion4"})
        res += std::string("<d:") + n + ">0</d:" + n + ">";
    return res + "</d:ShadowPolygon>";
}

TEST_P(PatronDrelk, PatronDesdeElDocumentoDelComplementario) {
    const auto& c = GetParam();
    // The case's fragment uses the prefix d, which is declared on the root added here.
    auto doc = documento(std::string(R"(<d:ShadowPattern xmlns:d="urn:drelk">)") + c.xml +
                         "</d:ShadowPattern>");
    auto patron = modelo::crear<PatronSombra>();
    if (c.falla) {
        EXPECT_THROW(patron->importarDesdeDrelkAQiv(argsDe(doc->raiz().nodo())), ErrorDrelk);
        return;
    }
    patron->importarDesdeDrelkAQiv(argsDe(doc->raiz().nodo()));
    EXPECT_EQ(patron->getText("nombre"), "Arbolado");
    const auto poligonos = patron->relacionados("poligonosSombra");
    ASSERT_EQ(poligonos.size(), c.poligonos);
    // Without polygons there is no first one to look at.
    if (c.poligonos) {
        // Optionals are compared, so an unset azimuth is told apart from a 0.
        EXPECT_EQ(poligonos[0]->getFloatOpt("acimut1"), c.acimut1);
    }
}

// These texts must be named constants: the cases keep plain pointers from c_str(), which would
// dangle if the strings were temporaries.
const std::string kConPoligono = "<d:Name>Arbolado</d:Name>" + poligono(" 12.5 ");
// A lone line break counts as no value and leaves the field unset, while the same break followed
// by blanks, in the next constant, is refused as a bad number.
const std::string kSinTexto = "<d:Name>Arbolado</d:Name>" + poligono("\n");
const std::string kBlancos = "<d:Name>Arbolado</d:Name>" + poligono("\n  ");
const std::string kComa = "<d:Name>Arbolado</d:Name>" + poligono("12,5");
const std::string kFuera = "<d:Name>Arbolado</d:Name>" + poligono("200");

// The first three cases import and the other five must throw. Polygons are optional, but a pattern
// needs a name: both an empty Name element and a missing one are errors.
INSTANTIATE_TEST_SUITE_P(
    Casos, PatronDrelk,
    ::testing::Values(CasoPatronDrelk{"sinPoligonos", "<d:Name>Arbolado</d:Name>", false, 0, {}},
                      CasoPatronDrelk{"conBlancosAlrededor", kConPoligono.c_str(), false, 1, 12.5},
                      CasoPatronDrelk{"saltoDeLinea", kSinTexto.c_str(), false, 1, std::nullopt},
                      CasoPatronDrelk{"saltoYBlancos", kBlancos.c_str(), true, 0, {}},
                      CasoPatronDrelk{"comaDecimal", kComa.c_str(), true, 0, {}},
                      // An azimuth beyond 180° is none: refused, as the polygon's own check would.
                      CasoPatronDrelk{"fueraDeRango", kFuera.c_str(), true, 0, {}},
                      CasoPatronDrelk{"nombreVacio", "<d:Name/>", true, 0, {}},
                      CasoPatronDrelk{"sinNombre", "", true, 0, {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
