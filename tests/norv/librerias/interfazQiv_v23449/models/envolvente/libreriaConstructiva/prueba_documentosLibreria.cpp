// The construction library in documents: material and frame records of the
// energy-data document, material records of the gbXML document, and the
// materials and constructions read from the companion application's files.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "tests/comun/fuenteHostFalsa.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

std::string xml(pugi::xml_node n) {
    std::ostringstream s;
    n.print(s, "", pugi::format_raw);
    return s.str();
}

class Documentos : public ::testing::Test {
  protected:
    void SetUp() override { Proyecto::resetTodosObjetos(); }
    static std::shared_ptr<Material> material(std::int64_t id, double espesor) {
        auto m = modelo::crear<Material>({{"espesor", espesor},
                                          {"conductividad", 0.035},
                                          {"densidad", 30.0},
                                          {"calorEspecifico", 1000.0}});
        m->setId(id);
        return m;
    }
};

TEST_F(Documentos, RegistroGbXMLDeMaterial) {
    pugi::xml_document doc;
    auto raiz = doc.append_child("gbXML");
    material(12, 0.05)->exportarAGbXML(raiz);
    material(7, 2e-05)->exportarAGbXML(raiz);
    EXPECT_EQ(xml(raiz.first_child()),
              "<Material id=\"Material12\"><Name>material 12</Name><Roughness value=\"Smooth\"/>"
              "<Thickness unit=\"Meters\">0.05</Thickness>"
              "<Conductivity unit=\"WPerMeterK\">0.035</Conductivity>"
              "<Density unit=\"KgPerCubicM\">30.0</Density>"
              "<SpecificHeat unit=\"JPerKgK\">1000.0</SpecificHeat>"
              "<Absorptance unit=\"Fraction\" type=\"ExtSolar\">0.6</Absorptance>"
              "<Absorptance unit=\"Fraction\" type=\"IntSolar\">0.6</Absorptance>"
              "<Absorptance unit=\"Fraction\" type=\"ExtVisible\">0.6</Absorptance>"
              "<Absorptance unit=\"Fraction\" type=\"IntVisible\">0.6</Absorptance></Material>");
    // No exponent in gbXML: xsd:decimal has none.
    EXPECT_STREQ(raiz.last_child().child("Thickness").text().get(), "0.00002");
}

TEST_F(Documentos, RegistroEnergeticoDeMaterialYMarco) {
    auto g = modelo::crear<GrupoMaterial>({{"nombre", "Aislantes €"}});
    struct Caso {
        modelo::Dato mu;
        modelo::Dato imagen;
        const char* textoMu;
        const char* textoImagen;
    };
    pugi::xml_document doc;
    auto qiv = doc.append_child("QIV");
    for (const Caso& c :
         {Caso{50.0, "C:\\imagenes\\ladrillo.bmp", "50.0", "ladrillo.bmp"},
          Caso{0.1 + 0.2, "fotos/lana.png", "0.3", "lana.png"},
          Caso{2e-05, "C:lana.png", "2e-05", "lana.png"}, Caso{0.0, "corcho.bmp", "", "corcho.bmp"},
          Caso{modelo::Dato(), modelo::Dato(), "", ""}, Caso{1.0, "fotos/", "1.0", ""}}) {
        auto m = material(7, 0.1);
        m->set("grupo", g);
        m->set("factorDifusionVaporAgua", c.mu);
        m->set("imagen", c.imagen);
        m->exportarAXML(qiv);
        auto r = qiv.last_child();
        EXPECT_STREQ(r.attribute("id").value(), "Material7");
        EXPECT_STREQ(r.child("DifussionResistanceFactor").text().get(), c.textoMu);
        EXPECT_STREQ(r.child("Group").text().get(), "Aislantes €");
        EXPECT_STREQ(r.child("Image").text().get(), c.textoImagen);
        std::string orden;
        for (auto h : r.children()) orden += std::string(h.name()) + " ";
        EXPECT_EQ(orden,
                  "DifussionResistanceFactor Group Image ElasticMaterial DynamicStiffness "
                  "AirflowResistance ");
    }
    // No group: nothing is appended.
    const auto antes = xml(qiv);
    EXPECT_THROW(material(8, 0.1)->exportarAXML(qiv), modelo::ErrorModelo);
    EXPECT_EQ(xml(qiv), antes);

    auto marco = modelo::crear<Marco>({{"UMARCO", 3.2}, {"ABSORTIVIDAD", 0.6}});
    marco->setId(4);
    pugi::xml_document otro;
    auto padre = otro.append_child("QIV");
    marco->exportarAXML(padre);
    marco->exportarAGbXML(padre);
    EXPECT_EQ(xml(padre),
              "<QIV><Frame id=\"Frame_4\"><U-value unit=\"WPerSquareMeterK\">3.2</U-value>"
              "<Absortance colorType=\"SquareMeters\">0.6</Absortance></Frame></QIV>");
}

TEST_F(Documentos, RecorridosDeLosMaterialesDelProyecto) {
    auto p = Proyecto::crear();
    auto g = modelo::crear<GrupoMaterial>({{"nombre", "G"}});
    auto a = material(1, 0.1);
    auto b = material(2, 0.2);
    for (auto& m : {a, b}) m->set("grupo", g);
    auto s1 = modelo::crear<SistemaConstructivo>({{"proyecto", p}});
    s1->incorporaMaterial(a);
    s1->incorporaMaterial(b);
    s1->incorporaMaterial(a);
    auto s2 = modelo::crear<SistemaConstructivo>({{"proyecto", p}});
    s2->incorporaMaterial(b);
    pugi::xml_document doc;
    auto qiv = doc.append_child("QIV");
    escribirMaterialesXML(*p, qiv);
    auto gb = doc.append_child("gbXML");
    escribirMaterialesGbXML(*p, gb);
    std::string ids;
    for (auto h : qiv.children()) ids += std::string(h.attribute("id").value()) + " ";
    EXPECT_EQ(ids, "Material1 Material2 Material1 Material2 ");
    ids.clear();
    for (auto h : gb.children()) ids += std::string(h.attribute("id").value()) + " ";
    EXPECT_EQ(ids, "Material1 Material2 ");
}

// --- the companion application's files ---------------------------------------------------

const MapaPrefijos kPrefijos{{"g", "urn:gb"}, {"d", "urn:drelk"}};

struct Archivos {
    std::unique_ptr<DocumentoDrelk> gb;
    std::unique_ptr<DocumentoDrelk> ext;
};

Archivos archivos(const std::string& materialGb, const std::string& extension,
                  const std::string& nombreCapa = "Lana") {
    const std::string gb =
        "<gbXML xmlns=\"urn:gb\"><Construction id=\"c1\"><Name>Muro \"1\"</Name>"
        "<LayerId layerIdRef=\"l&#225;\"/><LayerId layerIdRef=\"l&#225;\"/></Construction>"
        "<Layer id=\"l&#225;\"><MaterialId materialIdRef=\"m'1\"/><Name>" +
        nombreCapa + "</Name></Layer><Material id=\"m'1\">" + materialGb + "</Material></gbXML>";
    const std::string ext = "<QIV xmlns=\"urn:drelk\">" + extension + "</QIV>";
    return {DocumentoDrelk::desdeTexto(gb, "casa.xml", kPrefijos),
            DocumentoDrelk::desdeTexto(ext, "casa_ext.xml", kPrefijos)};
}

const std::string kMaterialGb =
    "<Thickness>0.05</Thickness><Conductivity>0.035</Conductivity>"
    "<Density>\n 1.2e3 \n</Density><SpecificHeat></SpecificHeat>";
const std::string kExtension =
    "<Material id=\"m'1\"><DifussionResistanceFactor>20</DifussionResistanceFactor>"
    "<Group>Aislantes</Group><Image>lana.png</Image></Material>";

class Drelk : public Documentos {
  protected:
    ArgsDrelk args(const Archivos& a) {
        p = Proyecto::crear();
        return ArgsDrelk{a.gb->raiz().nodo(), a.ext->raiz().nodo(), p, "",
                         a.gb->raiz().hijo("g:Construction").nodo()};
    }
    std::shared_ptr<Proyecto> p;
};

TEST_F(Drelk, ConstruccionConDosCapasDeUnaMismaCapa) {
    const auto a = archivos(kMaterialGb, kExtension);
    auto s = importarSistemaConstructivoDrelk(args(a));
    EXPECT_EQ(s->nombre(), "Muro \"1\"");
    EXPECT_EQ(s->proyecto(), p);
    ASSERT_EQ(s->materiales().size(), 2u);
    auto m = s->material(1);
    EXPECT_NE(m, s->material(2));  // nothing is merged
    EXPECT_NE(m->grupo(), s->material(2)->grupo());
    EXPECT_EQ(m->nombre(), "Lana");
    EXPECT_DOUBLE_EQ(m->getFloat("densidad"), 1200.0);
    EXPECT_TRUE(m->get("calorEspecifico").esNone());  // empty: left as it was
    EXPECT_DOUBLE_EQ(m->getFloat("factorDifusionVaporAgua"), 20.0);
    EXPECT_EQ(m->grupo()->nombre(), "Aislantes");
    EXPECT_EQ(m->getText("imagen"), "lana.png");
    EXPECT_EQ(s->espesor(2), 0.05);
}

TEST_F(Drelk, SinRegistroDeExtensionYNombresConBlancos) {
    for (const std::string& ext :
         {std::string(), std::string("<Material id=\"m'1\">x</Material>")}) {
        const auto a = archivos(kMaterialGb, ext, "\n  Lana ");
        auto s = importarSistemaConstructivoDrelk(args(a));
        auto m = s->material(1);
        EXPECT_EQ(m->nombre(), "\n  Lana ");
        EXPECT_DOUBLE_EQ(m->getFloat("factorDifusionVaporAgua"), 0.1);
        EXPECT_EQ(m->getText("imagen"), " ");
        EXPECT_FALSE(m->grupo());
    }
    // A name of one line feed leaves the default.
    const auto a = archivos(kMaterialGb, kExtension, "\n");
    EXPECT_EQ(importarSistemaConstructivoDrelk(args(a))->material(1)->nombre(), "Material");
}

TEST_F(Drelk, FallosSeAnotanYSiguen) {
    struct Caso {
        std::string materialGb;
        std::string extension;
        const char* primera;
        const char* enSegunda;
    };
    for (const Caso& c :
         {Caso{"<Thickness>0.05</Thickness><Conductivity>0,035</Conductivity>"
               "<Density>1</Density><SpecificHeat>1</SpecificHeat>",
               kExtension, "El material:Lana no se ha podido exportar correctamente",
               "Conductivity"},
          Caso{kMaterialGb,
               "<Material id=\"m'1\"><DifussionResistanceFactor>20</DifussionResistanceFactor>"
               "<Group>G</Group></Material>",
               "El material:Lana no se ha podido exportar correctamente", "d:Image"}}) {
        const auto a = archivos(c.materialGb, c.extension);
        std::ostringstream salida;
        auto* anterior = std::cout.rdbuf(salida.rdbuf());
        EXPECT_THROW(importarSistemaConstructivoDrelk(args(a)), ErrorDrelk);
        std::cout.rdbuf(anterior);
        const auto avisos = avisosImportacion(*p);
        ASSERT_EQ(avisos.size(), 2u);
        EXPECT_EQ(avisos[0], c.primera);
        // The second line: the error's type, the source file and the line of the step.
        EXPECT_EQ(avisos[1].rfind("(ErrorDrelk, 'libreriaConstructivaImportacion.cpp', ", 0), 0u)
            << avisos[1];
        EXPECT_NE(avisos[1].find(c.enSegunda), std::string::npos) << avisos[1];
        EXPECT_EQ(salida.str(), avisos[0] + "\n" + avisos[1] + "\n");
    }
    // A layer reference without its attribute: the default name in the report.
    auto docGb = DocumentoDrelk::desdeTexto(
        "<gbXML xmlns=\"urn:gb\"><Construction><Name>C</Name><LayerId/></Construction></gbXML>",
        "casa.xml", kPrefijos);
    auto docExt = DocumentoDrelk::desdeTexto("<QIV xmlns=\"urn:drelk\"/>", "e.xml", kPrefijos);
    Archivos a{std::move(docGb), std::move(docExt)};
    std::ostringstream salida;
    auto* anterior = std::cout.rdbuf(salida.rdbuf());
    EXPECT_THROW(importarSistemaConstructivoDrelk(args(a)), ErrorDrelk);
    std::cout.rdbuf(anterior);
    EXPECT_EQ(avisosImportacion(*p).at(0),
              "El material:Material no se ha podido exportar correctamente");
}

}  // namespace
