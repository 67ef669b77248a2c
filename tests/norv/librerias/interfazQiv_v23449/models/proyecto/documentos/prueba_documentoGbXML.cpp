// The project's gbXML document: the walk, the constructions and layers, the
// root zone of a project without zones, the document history, the ids; every
// document the tests make is validated against the official schema.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/fuenteHostFalsa.h"
#include "tests/comun/registrosPrueba.h"
#include "validacionEsquema.h"

namespace {

using namespace norv::interfazQiv;
namespace fs = std::filesystem;

// Registered during static initialisation, before the tests run, and set up once around all the
// tests of the program. GoogleTest takes ownership of the pointer; the variable exists so that the
// call can be made at namespace scope.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

// Set by the build and possibly empty. In that case valido() still builds the document but skips
// validation, and the Disponible test reports itself as skipped.
const std::string kEsquema = NORV_ESQUEMA_GBXML;

// Serialises the tree to text, the form the validator takes; this is also where special characters
// in names get escaped.
std::string texto(const pugi::xml_document& doc) {
    std::ostringstream s;
    doc.save(s);
    return s.str();
}

// Stand-ins for the kinds' own writers, in the shape the schema wants.
class ZonaPrueba : public Zona {
  public:
    // Registration happens on the first call and only once, thanks to the function-local static;
    // later calls return the same class object.
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<ZonaPrueba>("ZonaPrueba", {&Zona::claseModelo()}).registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    // Built from the record's number and not from its name, so blanks, accents or a slash in a
    // name cannot reach an id. MuroPrueba uses the same method for its references, which keeps
    // both sides equal.
    std::string idEspacio() const { return "Espacio" + std::to_string(id()); }
    std::string idZona() const { return "Tz__Floor" + std::to_string(id()); }
    // One zone contributes two elements, and interno picks which: a Space when true, a Zone when
    // false. The Space points to the Zone through idZona(), so both have to be written for the
    // reference to resolve.
    void exportarAGbXML(pugi::xml_node padre, bool interno) override {
        if (interno) {
            auto s = padre.append_child("Space");
            // pugixml copies the characters on assignment, so the pointer into a temporary string
            // need not outlive the statement.
            s.append_attribute("id") = idEspacio().c_str();
            s.append_attribute("zoneIdRef") = idZona().c_str();
            s.append_child("Name").text() = getText("nombre").c_str();
            s.append_child("Area").text() = "10.0";
            s.append_child("Volume").text() = "30.0";
        } else {
            auto z = padre.append_child("Zone");
            z.append_attribute("id") = idZona().c_str();
            z.append_child("Name").text() = ("TZ: " + getText("nombre")).c_str();
        }
    }
};

class MuroPrueba : public Cerramiento {
  public:
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<MuroPrueba>("MuroPrueba", {&Cerramiento::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    // Returns the test's own uPrueba as the first value and zero as the second, so the U-value
    // expected in a document is the number the test gave the wall.
    std::pair<double, double> calculoPropiedadesTermicas() override {
        return {getFloat("uPrueba"), 0.0};
    }
    void exportarAGbXML(pugi::xml_node padre) override {
        auto s = padre.append_child("Surface");
        s.append_attribute("id") = ("Surface_" + std::to_string(id())).c_str();
        s.append_attribute("surfaceType") = "ExteriorWall";
        // Has to equal the id of the Construction written for this wall, class name plus record
        // number, as in MuroPrueba_7. The tests look constructions up by the same pattern.
        s.append_attribute("constructionIdRef") =
            (nombreClase() + "_" + std::to_string(id())).c_str();
        // A wall without a zone writes no AdjacentSpaceId at all, since a reference with no space
        // behind it would name nothing.
        if (auto z = getRegistro<ZonaPrueba>("zona"))
            s.append_child("AdjacentSpaceId").append_attribute("spaceIdRef") =
                z->idEspacio().c_str();
    }
};

using pruebas::MaterialPrueba;

class DocumentoGbXML : public ::testing::Test {
  protected:
    // The project name holds the characters <, >, & and double quotes, so a document that left
    // them unescaped would not even parse in the validator.
    void SetUp() override { p = pruebas::proyectoGbXML("Oficinas <Sur> & \"Norte\""); }
    // Creates a wall in the fixture's project with the given U. Without a zone the field is left
    // unset, which is how the tests of projects without zones use it.
    std::shared_ptr<MuroPrueba> muro(const std::string& nombre, double u,
                                     std::shared_ptr<ZonaPrueba> zona = nullptr) {
        auto m = modelo::crear<MuroPrueba>({{"proyecto", p}, {"nombre", nombre}});
        m->set("uPrueba", u);
        if (zona) m->set("zona", zona);
        return m;
    }
    // The document, valid against the schema (when it is there).
    std::unique_ptr<pugi::xml_document> valido() {
        // An ErrorGbXML thrown here is not caught, so a document that cannot be built fails the
        // calling test. A schema error is a non-fatal failure: it prints the whole document and
        // the caller's own checks still run.
        auto doc = documentoGbXML(*p);
        if (!kEsquema.empty()) {
            const std::string errores = pruebas::erroresEsquema(texto(*doc), kEsquema);
            EXPECT_EQ(errores, "") << texto(*doc);
        }
        return doc;
    }
    std::shared_ptr<Proyecto> p;
};

TEST(EsquemaGbXML, Disponible) {
    // Skipping makes a missing schema visible in the results, whereas the tests that go through
    // valido() would pass without having validated anything.
    if (kEsquema.empty()) GTEST_SKIP() << "gbXML.xsd not found beside the checkout: not validated";
    EXPECT_TRUE(fs::is_regular_file(kEsquema));
    // The check is not vacuous: a root without its units is refused.
    EXPECT_NE(pruebas::erroresEsquema("<gbXML xmlns='http://www.gbxml.org/schema'/>", kEsquema),
              "");
}

TEST_F(DocumentoGbXML, ZonasMurosCapasYMaterialesValidanYSeReferencian) {
    // Zone names with blanks, accents and "/" are texts only; ids are the writers'.
    auto z1 = modelo::crear<ZonaPrueba>({{"proyecto", p}, {"nombre", "Sala de reuniones"}});
    auto z2 = modelo::crear<ZonaPrueba>({{"proyecto", p}, {"nombre", "Almacén 1/2"}});
    // Two constructions share a material; two other materials give one slug.
    auto lana = modelo::crear<MaterialPrueba>({{"nombre", "Lana mineral (MW)"}});
    // Differs from the first wool in case, brackets and a doubled blank, yet both reduce to
    // lana-mineral-mw. They are separate records, so the later one gets the suffix _2.
    auto lana2 = modelo::crear<MaterialPrueba>({{"nombre", "lana  mineral MW"}});
    auto ladrillo = modelo::crear<MaterialPrueba>({{"nombre", "Ladrillo"}});
    auto s1 = modelo::crear<SistemaConstructivo>({{"proyecto", p}, {"nombre", "Fachada A"}});
    // Brick fills the first and third positions: the construction has to name it twice, in order,
    // while its layer is written once.
    s1->set("material1", ladrillo);
    s1->set("material2", lana);
    s1->set("material3", ladrillo);
    auto s2 = modelo::crear<SistemaConstructivo>({{"proyecto", p}, {"nombre", "Fachada B"}});
    s2->set("material1", lana2);
    s2->set("material2", ladrillo);

    auto a = muro("Norte", 0.3, z1);
    a->set("sistemaConstructivo", s1);
    auto b = muro("Sur", 0.5, z2);
    b->set("sistemaConstructivo", s2);
    auto c = muro("Este", 2.0, z1);
    // A mass above zero leads to the construction defined by U and mass; the 0.0 given to the next
    // wall leads to the one that states U alone.
    c->set("masaM2Conocida", 350.0);
    auto d = muro("Oeste", 0.456, z2);
    d->set("masaM2Conocida", 0.0);

    auto doc = valido();
    auto raiz = doc->document_element();
    auto campus = raiz.child("Campus");
    EXPECT_EQ(std::string(campus.attribute("id").value()), "Campus" + std::to_string(p->id()));
    // Location, Building, then the surfaces.
    std::vector<std::string> hijos;
    // Collects the names in document order, so the comparison covers sequence as well as number.
    // Four walls also meet the minimum that a document with surfaces needs.
    for (auto h : campus.children()) hijos.push_back(h.name());
    EXPECT_EQ(hijos, (std::vector<std::string>{"Location", "Building", "Surface", "Surface",
                                               "Surface", "Surface"}));
    // Compared as text, which also checks that the leading zero of the postal code is kept.
    EXPECT_STREQ(campus.child("Location").child_value("ZipcodeOrPostalCode"), "01001");
    auto edificio = campus.child("Building");
    EXPECT_STREQ(edificio.attribute("buildingType").value(), "Unknown");
    EXPECT_STREQ(edificio.child_value("Name"), "Oficinas <Sur> & \"Norte\"");
    EXPECT_STREQ(edificio.child_value("Area"), "120.0");
    EXPECT_STREQ(edificio.child("BuildingStorey").attribute("id").value(), "Planta_");

    // Construction by case: layers, U and mass, U alone.
    auto construccion = [&](const std::shared_ptr<MuroPrueba>& m) {
        // Finds a wall's construction by the id its surface refers to. A missing one gives a null
        // node, whose children and values read as empty, so the checks on it fail without a crash.
        return raiz.find_child_by_attribute("Construction", "id",
                                            ("MuroPrueba_" + std::to_string(m->id())).c_str());
    };
    std::vector<std::string> capasA;
    for (auto l : construccion(a).children("LayerId"))
        capasA.push_back(l.attribute("layerIdRef").value());
    EXPECT_EQ(capasA, (std::vector<std::string>{"L_ladrillo", "L_lana-mineral-mw", "L_ladrillo"}));
    // A construction described by its layers carries no U-value of its own, even though the wall
    // was given 0.3.
    EXPECT_FALSE(construccion(a).child("U-value"));
    // The second child is read because the first one is not a layer reference; this is the
    // construction's first layer, for lana2 in position one of Fachada B.
    EXPECT_STREQ(construccion(b).first_child().next_sibling().attribute("layerIdRef").value(),
                 "L_lana-mineral-mw_2");
    EXPECT_EQ(std::string(construccion(c).child_value("Name")),
              "Defined by U and Mass " + std::to_string(c->id()));
    EXPECT_STREQ(construccion(c).child_value("U-value"), "2.0");
    EXPECT_EQ(std::string(construccion(d).child_value("Name")),
              "Known Oeste construction for QIV " + std::to_string(d->id()));
    // 0.456 is written with two decimals as 0.46, while the 2.0 above keeps a single one.
    EXPECT_STREQ(construccion(d).child_value("U-value"), "0.46");

    // One layer per material, each naming its own material; materials once each.
    int capas = 0, materiales = 0;
    for (auto l : raiz.children("Layer")) {
        ++capas;
        (void)l;
    }
    for (auto m : raiz.children("Material")) {
        ++materiales;
        (void)m;
    }
    // The two systems fill five positions, three in Fachada A and two in Fachada B, with three
    // different materials between them, hence three layers.
    EXPECT_EQ(capas, 3);
    EXPECT_EQ(materiales, 3);
    // Follows the suffixed layer to its material: the reference must lead to lana2's own record
    // and not to the first wool with the same slug.
    EXPECT_EQ(std::string(raiz.find_child_by_attribute("Layer", "id", "L_lana-mineral-mw_2")
                              .child("MaterialId")
                              .attribute("materialIdRef")
                              .value()),
              "Material" + std::to_string(lana2->id()));

    // The two zones' thermal zones, and the history naming its own program.
    int zonas = 0;
    for (auto z : raiz.children("Zone")) {
        ++zonas;
        (void)z;
    }
    EXPECT_EQ(zonas, 2);
    auto historia = raiz.child("DocumentHistory");
    // Compares the two ids with each other and not with a fixed text, so the program's id may
    // change as long as the reference follows it.
    EXPECT_STREQ(historia.child("CreatedBy").attribute("programId").value(),
                 historia.child("ProgramInfo").attribute("id").value());
    EXPECT_STREQ(historia.child("PersonInfo").child_value("LastName"), "Unknown");
}

TEST_F(DocumentoGbXML, SinZonasUnEspacioYUnaZonaBajoUnIdSinRegistrosNuevos) {
    // Counts the zone records of all projects before the export. Comparing with this number, and
    // not with zero, keeps the check valid whatever other tests have left behind.
    const auto zonasAntes = Zona::objects.listadoObjetos().size();
    auto doc = valido();
    EXPECT_EQ(Zona::objects.listadoObjetos().size(), zonasAntes);
    EXPECT_TRUE(p->relacionados("zonas").empty());
    auto raiz = doc->document_element();
    auto espacio = raiz.child("Campus").child("Building").child("Space");
    auto zona = raiz.child("Zone");
    // Stops the test if either element is absent. Null nodes give empty attribute values, so the
    // comparison of zoneIdRef with id would otherwise pass on two empty strings.
    ASSERT_TRUE(espacio && zona);
    EXPECT_FALSE(espacio.next_sibling("Space"));
    EXPECT_FALSE(zona.next_sibling("Zone"));
    EXPECT_STREQ(espacio.attribute("zoneIdRef").value(), zona.attribute("id").value());
    EXPECT_STREQ(espacio.child_value("Name"), "Edificio objeto");
    EXPECT_STREQ(espacio.child_value("Area"), "120.0");
    // The figures belong together: 300.0 over an area of 120.0 means a height of 2.5.
    EXPECT_STREQ(espacio.child_value("Volume"), "300.0");
}

TEST_F(DocumentoGbXML, DeUnaATresSuperficiesSeRechazan) {
    // The walls pile up in one project, so pass n exports n surfaces: one, two and three are
    // refused, four is accepted. No surfaces at all is also accepted, as the test before shows.
    for (int n = 1; n <= 4; ++n) {
        muro("M" + std::to_string(n), 0.5);
        if (n < 4) {
            try {
                documentoGbXML(*p);
                // Reached only when no exception was thrown; an exception of another type is not
                // caught here and fails the test by itself.
                ADD_FAILURE() << n << " surfaces accepted";
            } catch (const ErrorGbXML& e) {
                EXPECT_NE(std::string(e.what()).find("al menos cuatro"), std::string::npos);
            }
        } else {
            valido();
        }
    }
}

TEST_F(DocumentoGbXML, LaFechaEsLaDeEscrituraYLosErroresNoEscribenArchivo) {
    auto doc = valido();
    const std::string fecha = doc->document_element()
                                  .child("DocumentHistory")
                                  .child("CreatedBy")
                                  .attribute("date")
                                  .value();
    EXPECT_GE(fecha.substr(0, 19), ahora().substr(0, 19));

    // A building type without a gbXML word: a clear error and no file.
    pruebas::CarpetaTemporal carpeta;
    const fs::path ruta = carpeta.ruta() / "p.gbxml";
    p->set("tipoEdificio", "Chalet");
    EXPECT_THROW(escribirDocumentoGbXML(*p, ruta), ErrorGbXML);
    // The refusal must leave nothing at the path, neither an empty nor a half-written file. The
    // same path is used again below, once the building type is valid.
    EXPECT_FALSE(fs::exists(ruta));
    p->set("tipoEdificio", "Edificio completo");
    escribirDocumentoGbXML(*p, ruta);
    pugi::xml_document leido;
    // Reads the file back from disk, so the check covers what was written and not the tree in
    // memory; a file that does not load ends the test here.
    ASSERT_TRUE(leido.load_file(ruta.c_str()));
    EXPECT_STREQ(leido.document_element()
                     .child("Campus")
                     .child("Building")
                     .attribute("buildingType")
                     .value(),
                 "Office");
}

// A general datum the document needs and the project lacks is named by the label the user knows
// it by, and what the document takes it for; the floor height so whether the spaces are the
// project's zones or its root space.
TEST_F(DocumentoGbXML, UnDatoGeneralQueFaltaSeNombraPorSuEtiqueta) {
    const std::string altura = "«Altura media libre (m)»";
    const std::string volumen = ": el documento la necesita para el volumen de cada espacio";
    // One row per way a datum can fail. An empty text and a null both count as missing and share a
    // message, while "dos" is present but not a number and gets another.
    const struct {
        const char* campo;
        modelo::Dato valor;
        bool conZonas;
        std::string motivo;
    } casos[] = {
        {"alturaMediaLibre", "", false,
         "el proyecto no tiene " + altura + " en sus datos generales" + volumen},
        {"alturaMediaLibre", nullptr, true,
         "el proyecto no tiene " + altura + " en sus datos generales" + volumen},
        {"alturaMediaLibre", "dos", true,
         altura + " de los datos generales del proyecto no es un número" + volumen},
        {"superficie", "", false,
         "el proyecto no tiene «Superficie (m²)» en sus datos generales: el documento la "
         "necesita para el área del edificio"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + (c.conZonas ? ", con zonas" : ""));
        // Replaces the fixture's project, so each case starts with its general data complete and a
        // field emptied by one row does not spoil the next.
        p = pruebas::proyectoGbXML();
        if (c.conZonas) modelo::crear<ZonaPrueba>({{"proyecto", p}, {"nombre", "Sala"}});
        p->set(c.campo, c.valor);
        try {
            documentoGbXML(*p);
            ADD_FAILURE() << "escrito sin el dato";
        } catch (const ErrorGbXML& e) {
            // Compares the entire message, so label, reason and punctuation are all fixed; a
            // change of wording in the document code has to be repeated in the table.
            EXPECT_EQ(std::string(e.what()), c.motivo);
        }
    }
}

TEST(IdsGbXML, RepetidosNoValidosYReferenciasSueltas) {
    struct Caso {
        const char* xml;
        const char* fallo;  // nullptr: accepted
    };
    // The ids 1a and "a b" fail as XML names, one for its leading digit and the other for its
    // blank. In the last row personId finds P but programId finds nothing, so one resolved
    // reference does not excuse another.
    const Caso casos[] = {
        {"<gbXML><Zone id='a'/><Space id='b' zoneIdRef='a'/></gbXML>", nullptr},
        {"<gbXML><Zone id='a'/><Zone id='a'/></gbXML>", "repetido"},
        {"<gbXML><Zone id='1a'/></gbXML>", "no válido"},
        {"<gbXML><Zone id='a b'/></gbXML>", "no válido"},
        {"<gbXML><Space id='b' zoneIdRef='z'/></gbXML>", "no nombra"},
        {"<gbXML><CreatedBy personId='P' programId='x'/><PersonInfo id='P'/></gbXML>", "no nombra"},
    };
    for (const auto& c : casos) {
        pugi::xml_document doc;
        // The samples are bare fragments that the schema would refuse; comprobarIdsGbXML looks at
        // ids and references alone, so they suffice here.
        ASSERT_TRUE(doc.load_string(c.xml));
        if (!c.fallo) {
            EXPECT_NO_THROW(comprobarIdsGbXML(doc)) << c.xml;
            continue;
        }
        try {
            comprobarIdsGbXML(doc);
            ADD_FAILURE() << c.xml;
        } catch (const ErrorGbXML& e) {
            // Looks for a fragment of the message, enough to tell a repeated id, an invalid one
            // and a loose reference apart without fixing the full text.
            EXPECT_NE(std::string(e.what()).find(c.fallo), std::string::npos) << e.what();
        }
    }
}

}  // namespace
