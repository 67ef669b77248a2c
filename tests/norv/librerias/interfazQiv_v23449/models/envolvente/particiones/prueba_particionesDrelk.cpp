// Partitions from the companion application's file pair: one fixture with a
// surface for each reader (known, estimated, lower estimated) and the failures
// that name the surface.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/proyectoConZona.h"

namespace {

using namespace norv::interfazQiv;

// The prefixes are the tests' own choice and must map to the namespaces declared in the two texts
// below. They also show up in the error messages, where the last test looks for them.
const MapaPrefijos kNs{{"g", "http://www.gbxml.org/schema"}, {"d", "urn:d"}};

// Each surface points by id to a Construction here and to the record of the same id in the other
// text. The irregular parts are test data: c5 comes before c1, so order must not matter; the U of
// c1 has line breaks around it; the azimuth of s3 is only a line break; s4 has no height and an
// empty U.
constexpr const char* kGb = R"(<gbXML xmlns="http://www.gbxml.org/schema"><Campus>
<Surface id="s1" constructionIdRef="c1"><Name>Caja escalera</Name>
 <AdjacentSpaceId spaceIdRef="Planta 1"/>
 <RectangularGeometry><Width>2.5</Width><Height>4.0</Height></RectangularGeometry></Surface>
<Surface id="s2" constructionIdRef="c2"><Name>Trasteros</Name>
 <AdjacentSpaceId spaceIdRef="Planta 1"/>
 <RectangularGeometry><Azimuth>90</Azimuth><Width>4</Width><Height>2.5</Height></RectangularGeometry></Surface>
<Surface id="s3" constructionIdRef="c3"><Name>Sobre cámara</Name>
 <AdjacentSpaceId spaceIdRef="Planta 1"/>
 <RectangularGeometry><Azimuth>
</Azimuth><Width>8</Width><Height>6</Height></RectangularGeometry></Surface>
<Surface id="s4" constructionIdRef="c4"><Name>Sin U</Name>
 <AdjacentSpaceId spaceIdRef="Planta 1"/>
 <RectangularGeometry><Width>2</Width></RectangularGeometry></Surface>
<Surface id="s5" constructionIdRef="c5"><Name>Sin U de partición</Name>
 <AdjacentSpaceId spaceIdRef="Planta 1"/>
 <RectangularGeometry><Width>8</Width><Height>6</Height></RectangularGeometry></Surface>
</Campus>
<Construction id="c5"><U-value>2.0</U-value></Construction>
<Construction id="c1"><U-value>
0.52
</U-value></Construction>
<Construction id="c2"><U-value>1.8</U-value></Construction>
<Construction id="c3"><U-value>2.0</U-value></Construction>
<Construction id="c4"><U-value/></Construction>
</gbXML>)";

// The records are uneven on purpose. The one for c1 has just the space type, enough for a known
// partition but not for an estimated one. PartitionThermalTrasmitanceDefinition holds True in c2,
// a flag, but Conocida in c3, the mode of a lower partition. The one for c5 says Conocida and
// gives no U.
constexpr const char* kXml = R"(<QIV xmlns="urn:d">
<Construction id="c1"><NonHabitableSpaceType>Garaje/espacio enterrado</NonHabitableSpaceType></Construction>
<Construction id="c2"><NonHabitableExteriorEnvelopeArea unit="SquareMeters">40.0</NonHabitableExteriorEnvelopeArea>
 <NonHabitableSpaceVentilationGrade>Ventilado</NonHabitableSpaceVentilationGrade>
 <InsulationIsPresent>True</InsulationIsPresent><ThermalInsulatedSurface>Ambos</ThermalInsulatedSurface>
 <HowDefineInsulationResistance>Conocida</HowDefineInsulationResistance>
 <PartitionThermalTrasmitanceDefinition>True</PartitionThermalTrasmitanceDefinition>
 <PartitionU-value>1.5</PartitionU-value></Construction>
<Construction id="c3"><NonHabitableSpaceType unit="SquareMeters">Cámara Sanitaria</NonHabitableSpaceType>
 <Perimeter unit="Meters">28.0</Perimeter><NonHabitableExteriorEnvelopeArea unit="SquareMeters"/>
 <NonHabitableSpaceVentilationGrade>Ventilado</NonHabitableSpaceVentilationGrade>
 <PartitionThermalTrasmitanceDefinition>Conocida</PartitionThermalTrasmitanceDefinition>
 <PartitionU-value>1.6</PartitionU-value></Construction>
<Construction id="c4"/>
<Construction id="c5"><NonHabitableSpaceType>Cámara Sanitaria</NonHabitableSpaceType>
 <Perimeter>28.0</Perimeter><PartitionThermalTrasmitanceDefinition>Conocida</PartitionThermalTrasmitanceDefinition></Construction>
</QIV>)";

class ParticionesDrelk : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    void SetUp() override {
        // The zone bears the name that the surfaces give as their adjacent space; that is how an
        // imported partition finds its zone.
        std::tie(p_, zona_) = pruebas::proyectoConZona("Planta 1", 100.0, "Anterior");
        // The file names are only labels here, as the content comes from memory, but they are
        // quoted in the errors.
        gb_ = DocumentoDrelk::desdeTexto(kGb, "casa.xml", kNs);
        xml_ = DocumentoDrelk::desdeTexto(kXml, "casa_ext.xml", kNs);
    }
    // Packs what a reader needs for one surface. With estaXML false the root of the second
    // document is still passed along, so it is the flag, and not a missing record, that tells the
    // reader to leave the extension data out.
    ArgsDrelk args(const char* idSuperficie, bool estaXML = true) {
        const NodoDrelk s = gb_->raiz().descendientePorId("g:Surface", idSuperficie);
        return ArgsDrelk{gb_->raiz().nodo(), xml_->raiz().nodo(), p_, "", s.nodo(), estaXML};
    }
    std::shared_ptr<Proyecto> p_;
    std::shared_ptr<Zona> zona_;
    std::unique_ptr<DocumentoDrelk> gb_, xml_;
};

TEST_F(ParticionesDrelk, ConocidaConSuTipoDeEspacioYSinValoresInventados) {
    auto c = modelo::crear<ParticionHorizontalInferiorConocida>();
    c->importarDesdeDrelkAQiv(args("s1"));
    EXPECT_EQ(c->getText("nombre"), "Caja escalera");
    // Width by height: 2.5 × 4.0 = 10.
    EXPECT_EQ(c->getFloat("superficie"), 10.0);
    // The line breaks around 0.52 in the text must not get in the way of reading it as a number.
    EXPECT_EQ(c->getFloat("uConocida"), 0.52);
    EXPECT_EQ(c->getText("tipoEspacioNoHabitable"), "Garaje/espacio enterrado");
    EXPECT_EQ(c->getRegistro("zona"), zona_);
    // Without a height or a U nothing is made up: both are noted, naming the surface.
    auto sinU = modelo::crear<ParticionHorizontalSuperiorConocida>();
    sinU->importarDesdeDrelkAQiv(args("s4", false));
    EXPECT_FALSE(sinU->getFloatOpt("superficie"));
    EXPECT_FALSE(sinU->getFloatOpt("uConocida"));
    // With no extension data read, the space type stays at the default of the upper kind.
    EXPECT_EQ(sinU->getText("tipoEspacioNoHabitable"), "Otro");
    // Counts the notices that carry both the surface's name and its id. Exactly two are expected,
    // one for the area and one for U, so a repeated notice would fail as well.
    int notas = 0;
    for (const auto& a : avisosImportacion(*p_))
        notas += a.find("Sin U") != std::string::npos && a.find("s4") != std::string::npos;
    EXPECT_EQ(notas, 2);
}

TEST_F(ParticionesDrelk, EstimadaConSuEspacioSuAislamientoYSuOrientacion) {
    auto e = modelo::crear<ParticionInteriorVerticalEstimada>();
    e->importarDesdeDrelkAQiv(args("s2"));
    EXPECT_EQ(e->getFloat("superficie"), 10.0);
    // An azimuth of 90 becomes Este.
    EXPECT_EQ(e->getText("orientacion"), "Este");
    // Two different U values are read for the same surface: 1.8 from the construction in the first
    // document and 1.5, that of the partition itself, from the extension record. Swapping them
    // would still give a valid partition, so both are checked.
    EXPECT_EQ(e->getFloat("uConocida"), 1.8);
    EXPECT_EQ(e->getFloat("superficieCerramiento"), 40.0);
    EXPECT_EQ(e->getCasoAislamiento(), "Ambos");
    EXPECT_TRUE(e->getBool("UparticionConocidaDefinidaPorTransmitanciaTermica"));
    EXPECT_EQ(e->getFloat("UParticionConocida"), 1.5);
    EXPECT_TRUE(e->esCorrecto());
    EXPECT_GT(e->U(), 0.0);
    // Without the extension record flagged, the space keeps its defaults.
    auto sinRegistro = modelo::crear<ParticionHorizontalSuperiorEstimada>();
    // Surface s2 does have a record with insulation and an area of 40.0, so the unset fields below
    // prove that the flag was obeyed.
    sinRegistro->importarDesdeDrelkAQiv(args("s2", false));
    EXPECT_FALSE(sinRegistro->getBool("tieneAislamiento"));
    EXPECT_FALSE(sinRegistro->getFloatOpt("superficieCerramiento"));
}

TEST_F(ParticionesDrelk, InferiorEstimadaConocidaTomaSuUPorValor) {
    auto i = modelo::crear<ParticionHorizontalInferiorEstimada>();
    i->importarDesdeDrelkAQiv(args("s3"));
    EXPECT_EQ(i->getFloat("superficie"), 48.0);
    // An azimuth holding only a line break counts as no orientation; it is neither an error nor
    // north.
    EXPECT_EQ(i->getText("orientacion"), "");
    EXPECT_EQ(i->getFloat("perimetro"), 28.0);
    // The element is present but empty, and that reads as no value rather than as 0.
    EXPECT_FALSE(i->getFloatOpt("superficieCerramiento"));
    // The record of a lower partition has no flag of its own for this: the mode Conocida together
    // with a U of 1.6 is taken as given by value.
    EXPECT_TRUE(i->getBool("UparticionConocidaDefinidaPorTransmitanciaTermica"));
    EXPECT_EQ(i->getFloat("UParticionConocida"), 1.6);
    EXPECT_EQ(i->masaM2(), 333.0);
}

// Estimated partitions are stricter than known ones: s4, which a known partition imports with two
// notices, is an error here. Each message must name what was missing and the document it came
// from.
TEST_F(ParticionesDrelk, FallosNombranLaSuperficieYElHijo) {
    struct Caso {
        const char* superficie;
        bool inferior;
        const char* texto;
    };
    // No height; a record without the insulation flag; a "Conocida" record
    // without the partition's U.
    for (const Caso& c : {Caso{"s4", false, "g:Height"}, Caso{"s1", false, "d:InsulationIsPresent"},
                          Caso{"s5", true, "c5"}}) {
        std::shared_ptr<Cerramiento> e;
        if (c.inferior)
            e = modelo::crear<ParticionHorizontalInferiorEstimada>();
        else
            e = modelo::crear<ParticionInteriorVerticalEstimada>();
        try {
            e->importarDesdeDrelkAQiv(args(c.superficie));
            ADD_FAILURE() << c.superficie;
        } catch (const ErrorDrelk& err) {
            // The text casa is common to both file names, so the check holds whichever document
            // the failure came from.
            const std::string texto = err.what();
            EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
            EXPECT_NE(texto.find("casa"), std::string::npos) << texto;
        }
        // The shared reader reports the failure's type, its source file and line.
        if (!c.inferior) {
            // The project is shared by all the cases, so its notices pile up and only the last two
            // belong to this failure: first the one that begins with La particion, then its
            // detail. The size is asserted first because the index counts back from the end.
            const auto avisos = avisosImportacion(*p_);
            ASSERT_GE(avisos.size(), 2u);
            EXPECT_EQ(avisos[avisos.size() - 2].rfind("La particion:", 0), 0u);
            // rfind with position 0 tests only the start of the text. The source file name is part
            // of what is expected, so moving the throwing code to another file breaks this check;
            // the line number after it is left free.
            EXPECT_EQ(avisos.back().rfind("(ErrorDrelk, 'particionesImportacion.cpp', ", 0), 0u)
                << avisos.back();
        }
    }
}

}  // namespace
