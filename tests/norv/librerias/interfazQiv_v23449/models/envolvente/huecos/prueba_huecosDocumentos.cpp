// The opening's records in the energy-data XML and gbXML documents, and its
// reading back from the companion application's pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtureHuecos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "tests/comun/fuenteHostFalsa.h"

namespace {

using namespace norv::interfazQiv;
using pruebas::dispositivo;
using pruebas::ObraHuecos;

// Registering at namespace scope runs during static initialisation, so the environment is in place
// before main starts the tests. GoogleTest owns the object and deletes it at the end; the pointer
// is kept only so the call has a declaration to run in and must not be freed here.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

// Child names come back in document order, so comparing the vector checks both which records were
// written and their sequence. A null node gives an empty vector, and a text child would add an
// empty name.
std::vector<std::string> nombres(pugi::xml_node n) {
    std::vector<std::string> r;
    for (auto h : n.children()) r.push_back(h.name());
    return r;
}

// Glass and frame types give the estimated opening three records: type, opening and frame. Four
// blinds then add one record each, 3 + 4 = 7, while the setback is carried by a device but gets no
// record of its own here.
TEST(DocumentoEnergetico, GruposDeTresYSiete) {
    ObraHuecos o;
    auto e = Hueco::crearConArgumentos<HuecoEstimado>({{"proyecto", o.p},
                                                       {"cerramiento", o.muro},
                                                       {"superficie", 2.0},
                                                       {"tipoVidrio", "Doble"},
                                                       {"tipoMarco", "PVC"}});
    pugi::xml_document doc;
    auto qiv = doc.append_child("QIV");
    e->exportarAXML(qiv);
    EXPECT_EQ(nombres(qiv), (std::vector<std::string>{"WindowType", "Opening", "Frame"}));
    EXPECT_EQ(nombres(qiv.child("WindowType")),
              (std::vector<std::string>{"GlazeType", "FrameType"}));
    EXPECT_STREQ(qiv.child("Opening").child_value("WindowAirPermeabilityDefinition"),
                 "Valor estimado");
    // Neither the frame share nor the permeability was given at creation, so these two texts show
    // the defaults, 0.0 and 27.0, as the export formats them.
    EXPECT_STREQ(qiv.child("Opening").child_value("FrameRate"), "0.0");
    EXPECT_STREQ(qiv.child("Opening").child_value("WindowAirPermeability"), "27.0");
    // The unit attribute is written for a known window's transmittance, as the next test checks,
    // and left off for an estimated one.
    EXPECT_FALSE(qiv.child("Frame").child("U-value").attribute("unit"));

    // All four blinds, in their order whatever the creation order; setback adds nothing.
    dispositivo<Toldo>(e, {{"tipo", "B"}, {"tipoTejido", "translúcido"}, {"angulo", 90.0}});
    dispositivo<LamasVerticales>(e, {{"angulo", 10.0}});
    dispositivo<LamasHorizontales>(e, {{"angulo", 20.0}});
    // The pointer is kept because the record's id is built from the device's own id.
    auto vol = dispositivo<Voladizo>(e, {{"longitud", 0.8}, {"distancia", 0.3}, {"altura", 1.0}});
    dispositivo<Retranqueo>(e, {{"profundidad", 0.2}});
    // A second document keeps the records of the first export out of the count.
    pugi::xml_document doc2;
    auto q2 = doc2.append_child("QIV");
    e->exportarAXML(q2);
    ASSERT_EQ(nombres(q2).size(), 7u);
    // child() returns the first match, so this also checks the order: the overhang was created
    // fourth but must be written ahead of the awning and the louvres.
    auto blind = q2.child("Blind");
    EXPECT_EQ(std::string(blind.attribute("id").value()), "Overhang_" + std::to_string(vol->id()));
    EXPECT_EQ(nombres(blind).size(), 12u);
    EXPECT_STREQ(blind.child_value("OverhangDepth"), "0.8");
    EXPECT_STREQ(blind.child_value("BlindTilt"), "");
    // The awning is not the first Blind, so it is found by its calculation type. Its stored code B
    // becomes "Caso B" and the fabric gets the prefix "Tejido".
    auto toldo = q2.find_child_by_attribute("calculationType", "DA1Table15Awning");
    EXPECT_STREQ(toldo.child_value("AwningType"), "Caso B");
    EXPECT_STREQ(toldo.child_value("AwningTilt"), "90.0");
    EXPECT_STREQ(toldo.child_value("AwningFabric"), "Tejido translúcido");
}

// A known window has no glass or frame type, so it writes two records without WindowType. The
// second half checks that a failed export leaves the parent node as it was.
TEST(DocumentoEnergetico, VentanaConocidaYFalloSinRestos) {
    ObraHuecos o;
    auto v = o.conocido();
    pugi::xml_document doc;
    auto qiv = doc.append_child("QIV");
    v->exportarAXML(qiv);
    EXPECT_EQ(nombres(qiv), (std::vector<std::string>{"Opening", "Frame"}));
    EXPECT_STREQ(qiv.child("Opening").child_value("WindowAirPermeabilityDefinition"),
                 "Valor Conocido");
    EXPECT_STREQ(qiv.child("Frame").child("U-value").attribute("unit").value(), "WPerSquareMeterK");
    EXPECT_STREQ(qiv.child("Frame").child("Absortance").attribute("colorType").value(), "blanco");

    // An unknown frame kind fails before anything is written, naming the opening.
    auto e = Hueco::crearConArgumentos<HuecoEstimado>(
        {{"nombre", "V7"}, {"tipoVidrio", "Doble"}, {"tipoMarco", "Cartón"}});
    pugi::xml_document gb;
    auto raiz = gb.append_child("Campus");
    // FAIL() returns from the test, so the check for an empty parent runs only once the exception
    // has been thrown and caught.
    try {
        e->exportarAGbXML(raiz);
        FAIL();
    } catch (const modelo::ErrorModelo& err) {
        EXPECT_NE(std::string(err.what()).find("V7"), std::string::npos);
    }
    // The frame kind has to be resolved before the first node is appended; otherwise a
    // half-written type would remain under the root.
    EXPECT_FALSE(raiz.first_child());
}

TEST(DocumentoGbXML, TipoDeVentanaYColocacion) {
    ObraHuecos o;
    auto v = o.conocido();
    // With a length of 0 and no height, the export falls back on the area: the width written is
    // the square root of 2.0, 1.41421356237. The substitute must go to the document only, never
    // back into the record.
    v->set("longitud", 0.0);
    v->set("altura", nullptr);
    v->set("superficie", 2.0);
    auto r = dispositivo<Retranqueo>(v, {{"profundidad", 0.25}});
    pugi::xml_document doc;
    auto superficie = doc.append_child("Surface");
    // With the second argument true the call writes the opening's placement inside the surface;
    // the four points become the four children of PolyLoop.
    v->exportarAGbXML(superficie, true, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    auto op = superficie.child("Opening");
    EXPECT_EQ(std::string(op.attribute("windowTypeIdRef").value()),
              "Window" + std::to_string(v->id()));
    EXPECT_STREQ(op.child("RectangularGeometry").child_value("Azimuth"), "180");
    EXPECT_STREQ(op.child("RectangularGeometry").child_value("Width"), "1.41421356237");
    EXPECT_STREQ(op.child_value("Setback"), "0.25");
    EXPECT_EQ(nombres(op.child("PlanarGeometry").child("PolyLoop")).size(), 4u);
    // The record keeps its own sizes.
    EXPECT_DOUBLE_EQ(v->getFloat("longitud"), 0.0);
    EXPECT_TRUE(v->get("altura").esNone());

    auto raiz = doc.append_child("gbXML");
    // The same method with only a parent writes the window type instead, the one the placement
    // points to through windowTypeIdRef.
    v->exportarAGbXML(raiz);
    auto w = raiz.child("WindowType");
    EXPECT_STREQ(w.child("Frame").attribute("type").value(), "Aluminum");
    EXPECT_STREQ(w.child_value("U-value"), "2.7");
    // The frame's type name follows its transmittance: changing this value alone turns Aluminum
    // into Insulated.
    v->set("UmarcoConocido", 1.9);
    // Each call appends another WindowType rather than replacing the last, so the new one is read
    // as the sibling of the first.
    v->exportarAGbXML(raiz);
    EXPECT_STREQ(w.next_sibling("WindowType").child("Frame").attribute("type").value(),
                 "Insulated");

    // A roof opening asked for as a placement, with no points given, is refused.
    auto techo = o.conocido(true);
    EXPECT_THROW(techo->exportarAGbXML(superficie, true), modelo::ErrorModelo);
    (void)r;
}

// --- the companion pair

const char* kGb = R"(<gbXML xmlns="http://www.gbxml.org/schema">
<Campus><Surface id="Surface_{muro}"><Opening id="Window_1"/></Surface></Campus>
<Opening id="Window_1" windowTypeIdRef="EstimatedWindow1"><Name>V1</Name>
 <RectangularGeometry><Width>1.2</Width><Height>1.5</Height></RectangularGeometry>
 <Setback>0.25</Setback></Opening>
<WindowType id="EstimatedWindow1"><Name>x</Name><Blind id="Overhang_3"/>
 <Frame id="Frame_1" type="Vinyl"><Name>PVC</Name></Frame></WindowType>
<Opening id="Window_2" windowTypeIdRef="Ninguno"><Name>V2</Name></Opening>
</gbXML>)";

// The two texts are joined by id: Window_1, Overhang_3 and Frame_1 appear in both. The figures
// agree too, since 1.2 x 1.5 x 2 gives the area of 3.6. Window_2 has no record here.
const char* kXml = R"(<EPC xmlns="urn:d"><QIV>
<WindowType id="Window_1"><GlazeType>Doble</GlazeType><FrameType>PVC</FrameType></WindowType>
<Opening id="Window_1"><Multiplier>2</Multiplier><Area unit="SquareMeters">3.6</Area>
 <FrameRate>30.0</FrameRate><WindowAirPermeability>9.0</WindowAirPermeability></Opening>
<Blind id="Overhang_3"><OverhangDepth>0.8</OverhangDepth><OverhangHeight>0.3</OverhangHeight></Blind>
<Frame id="Frame_1"><U-value>2.2</U-value><Absortance>0.6</Absortance></Frame>
</QIV></EPC>)";

TEST(Companero, HuecosYDispositivos) {
    ObraHuecos o;
    std::string gb = kGb;
    // The wall's id is known only once the fixture exists, so the token is filled in at run time;
    // 6 is the length of "{muro}".
    gb.replace(gb.find("{muro}"), 6, std::to_string(o.muro->id()));
    // Both texts use a default namespace, so their elements are reached through prefixes bound
    // here; g and d need not appear in the texts.
    const MapaPrefijos ns{{"g", "http://www.gbxml.org/schema"}, {"d", "urn:d"}};
    auto dGb = DocumentoDrelk::desdeTexto(gb, "a.xml", ns);
    auto dX = DocumentoDrelk::desdeTexto(kXml, "b.xml", ns);
    ArgsDrelk args{dGb->raiz().nodo(), dX->raiz().nodo(), o.p, "", {}, false};
    // Only direct children of the root count, so the opening nested in the surface is left out and
    // the result is two, not three.
    auto aperturas = dGb->raiz().hijos("g:Opening");
    ASSERT_EQ(aperturas.size(), 2u);

    args.elemento = aperturas[0].nodo();
    auto h = importarHuecoDesdeDrelk(args);
    ASSERT_EQ(h->nombreClase(), "HuecoEstimado");
    // The wall comes from that nested opening: the surface holding the same Window_1 carries the
    // wall's id in its own.
    EXPECT_EQ(h->getRegistro("cerramiento"), o.muro);
    EXPECT_DOUBLE_EQ(h->getFloat("superficie"), 3.6);
    EXPECT_DOUBLE_EQ(h->getFloat("multiplicador"), 2.0);
    EXPECT_EQ(h->getText("tipoMarco"), "PVC");
    EXPECT_EQ(h->getText("tipoVidrio"), "Doble");
    EXPECT_DOUBLE_EQ(h->getFloat("absortividad"), 0.6);
    auto r = h->dispositivo("retranqueo");
    ASSERT_TRUE(r);
    // The setback's width is the opening's own 1.2, not a figure written for the setback.
    EXPECT_DOUBLE_EQ(r->getFloat("anchura"), 1.2);
    auto vol = h->dispositivo("voladizo");
    ASSERT_TRUE(vol);
    EXPECT_DOUBLE_EQ(vol->getFloat("longitud"), 0.8);
    // Likewise the overhang's height is the opening's 1.5, not the 0.3 of OverhangHeight.
    EXPECT_DOUBLE_EQ(vol->getFloat("altura"), 1.5);
    EXPECT_DOUBLE_EQ(h->getFloat("permeabilidad"), 9.0);
    // An opening written without a permeability (one the user left blank) takes the default.
    std::string sinPermeabilidad = kXml;
    // One string serves for both the search and the length, so exactly this element is replaced.
    const std::string permeabilidad = "<WindowAirPermeability>9.0</WindowAirPermeability>";
    sinPermeabilidad.replace(sinPermeabilidad.find(permeabilidad), permeabilidad.size(),
                             "<WindowAirPermeability></WindowAirPermeability>");
    auto dXSin = DocumentoDrelk::desdeTexto(sinPermeabilidad, "b.xml", ns);
    ArgsDrelk argsSin{dGb->raiz().nodo(), dXSin->raiz().nodo(), o.p, "", {}, false};
    argsSin.elemento = aperturas[0].nodo();
    EXPECT_DOUBLE_EQ(importarHuecoDesdeDrelk(argsSin)->getFloat("permeabilidad"), 27.0);

    // No window type: a known window with the defaults.
    args.elemento = aperturas[1].nodo();
    auto k = importarHuecoDesdeDrelk(args);
    ASSERT_EQ(k->nombreClase(), "HuecoConocido");
    EXPECT_DOUBLE_EQ(k->getFloat("GvidrioConocido"), 0.8);
    EXPECT_DOUBLE_EQ(k->getFloat("UvidrioConocido"), 5.7);
    EXPECT_DOUBLE_EQ(k->getFloat("UmarcoConocido"), 3.5);
    EXPECT_DOUBLE_EQ(k->getFloat("absortividad"), 0.8);
}

// The multiplier has no fallback, unlike the permeability above: without it the import fails. The
// message must carry both the opening's id and the missing element's name, so that the user can
// find the place.
TEST(Companero, FalloNombraHuecoYElemento) {
    ObraHuecos o;
    const MapaPrefijos ns{{"g", "http://www.gbxml.org/schema"}, {"d", "urn:d"}};
    std::string xml = kXml;
    // 26 is the length of the whole element, 12 + 1 + 13 characters.
    xml.replace(xml.find("<Multiplier>2</Multiplier>"), 26, "");
    std::string gb = kGb;
    gb.replace(gb.find("{muro}"), 6, std::to_string(o.muro->id()));
    auto dGb = DocumentoDrelk::desdeTexto(gb, "a.xml", ns);
    auto dX = DocumentoDrelk::desdeTexto(xml, "b.xml", ns);
    ArgsDrelk args{dGb->raiz().nodo(), dX->raiz().nodo(), o.p, "", {}, false};
    args.elemento = dGb->raiz().hijos("g:Opening")[0].nodo();
    try {
        importarHuecoDesdeDrelk(args);
        FAIL();
    } catch (const modelo::ErrorModelo& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("Window_1"), std::string::npos) << m;
        EXPECT_NE(m.find("Multiplier"), std::string::npos) << m;
    }
}

}  // namespace
