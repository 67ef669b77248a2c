// Opaque elements from the companion application's file pair: the steps the
// three definition modes share, each mode's own data, the default exterior
// wall's and the estimated slab's own readings, and how failures are told.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/referenciasDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/proyectoConZona.h"

namespace {

using namespace norv::interfazQiv;

// Both documents are parsed with this map. The texts built in leer declare the same two URNs as
// their default namespaces, so unprefixed tags there are reached as "g:..." or "d:...", and the
// error texts the cases expect carry these prefixes.
const MapaPrefijos kNs{{"g", "urn:gb"}, {"d", "urn:d"}};

// Every copy refers to the same layer, so capas(3) yields three references to "l1". The cases
// count three materials from it: a repeated layer counts once for each reference and is not
// merged.
std::string capas(int n, const char* capa = "l1") {
    std::string r;
    for (int i = 0; i < n; ++i) r += std::string("<LayerId layerIdRef=\"") + capa + "\"/>";
    return r;
}

// The constructions every case may name.
const std::string kConstrucciones =
    "<Construction id=\"cU\"><Name>Con U</Name><U-value>0.35</U-value></Construction>"
    "<Construction id=\"cUVacia\"><Name>U vacía</Name><U-value/></Construction>"
    "<Construction id=\"cSinU\"><Name>Sin U</Name></Construction>"
    "<Construction id=\"cVacia\"/>"
    "<Construction id=\"cCapas\"><Name>Tres capas</Name>" +
    capas(3) +
    "<U-value>1.0</U-value></Construction>"
    "<Construction id=\"c15\"><Name>Quince capas</Name>" +
    capas(15) +
    "</Construction>"
    "<Construction id=\"cMala\"><Name>Una mala</Name>" +
    capas(1, "lMala") + capas(1) +
    "</Construction>"
    "<Construction id=\"cAnonima\"><Name>Capa sin nombre</Name>" +
    capas(1) + capas(1, "lAnonima") +
    "</Construction>"
    "<Construction id=\"cFuera\"><Name>Capa de cobre y más</Name>" +
    capas(1) + capas(1, "lFuera") +
    "</Construction>"
    "<Construction id=\"cCamara\"><Name>Con cámara</Name>" +
    capas(1) + capas(1, "lCamara") +
    "</Construction>"
    "<Layer id=\"lCamara\"><MaterialId materialIdRef=\"m4\"/><Name>Cámara</Name></Layer>"
    "<Material id=\"m4\"><Thickness>0.05</Thickness><Conductivity>0.278</Conductivity>"
    "<Density>0</Density><SpecificHeat>1000</SpecificHeat></Material>"
    "<Layer id=\"lFuera\"><MaterialId materialIdRef=\"m3\"/><Name>Más que cobre</Name></Layer>"
    "<Material id=\"m3\"><Thickness>0.1</Thickness><Conductivity>381</Conductivity>"
    "<Density>1000</Density><SpecificHeat>1000</SpecificHeat></Material>"
    "<Layer id=\"l1\"><MaterialId materialIdRef=\"m1\"/><Name>Ladrillo</Name></Layer>"
    "<Layer id=\"lAnonima\"><MaterialId materialIdRef=\"m1\"/></Layer>"
    "<Layer id=\"lMala\"><MaterialId materialIdRef=\"m2\"/><Name>Roto</Name></Layer>"
    "<Material id=\"m1\"><Thickness>0.1</Thickness><Conductivity>0.5</Conductivity>"
    "<Density>1000</Density><SpecificHeat>1000</SpecificHeat></Material>"
    "<Material id=\"m2\"><Thickness>0.1</Thickness><Conductivity>0,5</Conductivity>"
    "<Density>1000</Density><SpecificHeat>1000</SpecificHeat></Material>";

// A surface "s" named "Muro" on the space "Planta", with that geometry and construction.
std::string superficie(const std::string& geometria, const std::string& construccion,
                       const std::string& adyacente = "<AdjacentSpaceId spaceIdRef=\"Planta\"/>") {
    // The adjacent space's id, "Planta", is also the name of the fixture's zone, so the zone can
    // be found either by the map of ids or by name. Passing an empty string for it gives a surface
    // with no adjacent space.
    return "<Surface id=\"s\" constructionIdRef=\"" + construccion + "\"><Name>Muro</Name>" +
           adyacente + "<RectangularGeometry>" + geometria + "</RectangularGeometry></Surface>";
}

// Gives an area of 5 × 2.5 = 12.5 and, with azimuth 90, the orientation "Este". Those two figures
// are what the cases below expect whenever they use this geometry.
const std::string kGeometria = "<Azimuth>90</Azimuth><Width>5</Width><Height>2.5</Height>";

// Each call to leer replaces the documents and the captured output, while the project, its notes
// and the references pile up until SetUp runs again. A case that checks notes or a pending error
// therefore needs its own SetUp if something was read before it.
class CerramientosDrelk : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    // Called by the framework before each test and again by hand inside the loops over cases. The
    // new project starts without the earlier notes, and the fresh references drop both the noted
    // ids and any error still waiting to be taken.
    void SetUp() override {
        std::tie(p_, zona_) = pruebas::proyectoConZona("Planta", 90.0, "Anterior");
        refs_ = ReferenciasDrelk{};
    }
    // Reads `c` from a document holding `sup`, the extension holding `registro`
    // (a d:Construction body for "s"'s construction, when given).
    void leer(Cerramiento& c, const std::string& sup, bool estaXML = false,
              const std::string& registro = "", const std::string& idRegistro = "") {
        // The surface and all the shared constructions go into one document, so a case picks its
        // construction only by the id the surface refers to. An id such as "nada" matches none of
        // them.
        gb_ = DocumentoDrelk::desdeTexto(
            "<gbXML xmlns=\"urn:gb\"><Campus>" + sup + "</Campus>" + kConstrucciones + "</gbXML>",
            "casa.xml", kNs);
        // The record exists only when idRegistro is given; registro alone is ignored. With an id
        // and an empty registro the result is an empty d:Construction, which is a different case
        // from having no record at all.
        const std::string ext = idRegistro.empty() ? ""
                                                   : "<Construction id=\"" + idRegistro + "\">" +
                                                         registro + "</Construction>";
        // The air cavity's material, in its group.
        const std::string camara =
            "<Material id=\"m4\"><DifussionResistanceFactor>1</DifussionResistanceFactor>"
            "<Group>Cámaras de aire</Group><Image/></Material>";
        // The cavity's material is in the extension on every read, whatever estaXML says.
        // CamaraDeAireSinDensidad depends on this: it reads with estaXML false and still expects
        // the group's name.
        xml_ = DocumentoDrelk::desdeTexto("<QIV xmlns=\"urn:d\">" + ext + camara + "</QIV>",
                                          "casa_ext.xml", kNs);
        ::testing::internal::CaptureStdout();
        // The capture has to be closed on both ways out, because GoogleTest allows a single stdout
        // capture at a time and the next leer would abort on one left open. The exception is then
        // passed on unchanged, so that the tests can check its type and text.
        try {
            // The references go in by address: the import reads the map of ids from them and
            // leaves in them the error that the known mode does not throw. Tests look at refs_
            // after the call for that reason.
            c.importarDesdeDrelkAQiv(ArgsDrelk{gb_->raiz().nodo(), xml_->raiz().nodo(), p_, "",
                                               gb_->raiz().primero("g:Surface").nodo(), estaXML,
                                               &refs_});
        } catch (...) {
            salida_ = ::testing::internal::GetCapturedStdout();
            throw;
        }
        salida_ = ::testing::internal::GetCapturedStdout();
    }
    // Looks for a fragment in any note of the current project, so a note left by an earlier read
    // of the same project also counts.
    bool enAvisos(const std::string& texto) const {
        for (const auto& a : avisosImportacion(*p_))
            if (a.find(texto) != std::string::npos) return true;
        return false;
    }
    std::shared_ptr<Proyecto> p_;
    std::shared_ptr<Zona> zona_;
    // Held as members so that the parsed nodes handed to the import stay alive until the next leer
    // or the end of the test.
    std::unique_ptr<DocumentoDrelk> gb_, xml_;
    ReferenciasDrelk refs_;
    std::string salida_;
};

using Fabrica = std::function<std::shared_ptr<Cerramiento>()>;
// Returns a way to make the element and not the element itself, so that a table can list different
// kinds while each one is created only when its case runs, after SetUp.
template <class T>
Fabrica de() {
    return [] { return modelo::crear<T>(); };
}

// Dimensions and area in each mode: a missing dimension gives 0.0 and a note
// naming the element, never a made-up area.
TEST_F(CerramientosDrelk, AreaPorModo) {
    // One row for each mode and geometry. The field nota says whether a note about a zero area is
    // expected, and porque, when not empty, is a fragment of the reason that note must give.
    struct Caso {
        const char* modo;
        Fabrica crear;
        std::string geometria;
        double superficie;
        bool nota;
        const char* porque = "";  // the reason the note gives
    };
    // The modes differ on a width of 0: the estimated one notes it as the reason for the zero
    // area, while the default one accepts 0 × 3 = 0 without a note and only notes a dimension that
    // is missing.
    const std::vector<Caso> casos{
        {"estimado", de<FachadaExteriorEstimada>(), kGeometria, 12.5, false},
        {"estimado", de<FachadaExteriorEstimada>(), "<Width>4</Width>", 0.0, true,
         "es cero porque no hay altura"},
        {"estimado", de<FachadaExteriorEstimada>(), "<Width>0</Width><Height>12</Height>", 0.0,
         true, "es cero porque la longitud es 0"},
        {"conocido", de<FachadaExteriorConocida>(), "<Width>4</Width>", 0.0, true},
        {"conocido", de<FachadaExteriorConocida>(), "", 0.0, true,
         "es cero porque no hay ni longitud ni altura"},
        {"defecto", de<SueloExteriorDefecto>(), "<Width>4</Width>", 0.0, true},
        {"defecto", de<SueloExteriorDefecto>(), "<Width>0</Width><Height>3</Height>", 0.0, false},
        // A line feed keeps the value held before the call.
        {"estimado", de<FachadaExteriorEstimada>(), "<Width>\n</Width><Height>2</Height>", 6.0,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.geometria);
        // Without a new project the note of one row would still be found in the next, and rows
        // expecting no note would fail.
        SetUp();
        auto e = c.crear();
        // The length of 3.0 survives only in the row with a line feed; the next line clears it in
        // the others. There the width keeps 3.0 and the height is read as 2, hence the 6.0 in the
        // table. In the other rows a leftover 3.0 could hide a missing width.
        e->set("longitud", 3.0);
        if (c.geometria.find("\n") == std::string::npos) e->set("longitud", modelo::Dato());
        leer(*e, superficie(c.geometria, "cU"));
        EXPECT_EQ(e->getFloat("superficie"), c.superficie);
        EXPECT_EQ(enAvisos("la superficie de Muro es cero"), c.nota);
        // An empty porque makes the first half true, so rows without a stated reason pass here
        // without looking at the notes.
        EXPECT_TRUE(!*c.porque || enAvisos(c.porque)) << c.porque;
        // The note has to name the document it comes from, and a row without a note must not
        // mention the document anywhere.
        EXPECT_EQ(enAvisos("casa.xml"), c.nota);
        // Only the estimated mode also says it on standard output.
        EXPECT_EQ(salida_.find("la superficie de Muro es cero") != std::string::npos,
                  c.nota && std::string(c.modo) == "estimado");
        // The references are empty here, so the zone is found by its name.
        EXPECT_EQ(e->getRegistro("zona"), zona_);
        EXPECT_EQ(e->getRegistro("proyecto"), p_);
    }
}

// Layers, U-value, the 14-layer limit, by mode.
TEST_F(CerramientosDrelk, ConstruccionPorCapasOPorU) {
    // A row either reads or fails. When error is set, the other expectations are not looked at,
    // because the loop goes on to the next row after checking the message.
    struct Caso {
        Fabrica crear;
        const char* construccion;
        int materiales;  // -1: no construction system
        std::optional<double> u;
        const char* error;  // nullptr: reads
    };
    // "cCapas" has three layers and also a U-value of 1.0, yet no U is expected: layers take
    // precedence over it. An empty U-value reads as no value, whereas a missing one is an error in
    // the estimated mode. Fifteen layers exceed the limit of 14 in both modes tried here.
    const std::vector<Caso> casos{
        {de<FachadaExteriorEstimada>(), "cCapas", 3, {}, nullptr},
        {de<FachadaExteriorEstimada>(), "cU", -1, 0.35, nullptr},
        {de<FachadaExteriorEstimada>(), "cUVacia", -1, {}, nullptr},
        {de<FachadaExteriorEstimada>(), "cSinU", -1, {}, "g:U-value"},
        {de<FachadaExteriorEstimada>(), "nada", -1, {}, "nada"},
        {de<FachadaExteriorEstimada>(), "c15", -1, {}, "Quince capas"},
        {de<SueloExteriorDefecto>(), "c15", -1, {}, "Quince capas"},
        // The default mode reads no U-value.
        {de<SueloExteriorDefecto>(), "cSinU", -1, {}, nullptr},
        {de<SueloExteriorDefecto>(), "cU", -1, {}, nullptr},
        {de<SueloExteriorDefecto>(), "cCapas", 3, {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.construccion);
        SetUp();
        auto e = c.crear();
        if (c.error) {
            try {
                leer(*e, superficie(kGeometria, c.construccion));
                ADD_FAILURE() << "sin error";
            } catch (const ErrorDrelk& err) {
                // The message must name what was refused: the missing element, the unknown id or
                // the construction's name.
                EXPECT_NE(std::string(err.what()).find(c.error), std::string::npos) << err.what();
            }
            // Nothing of a refused construction is made.
            EXPECT_TRUE(p_->relacionados("sistemasConstructivos").empty());
            continue;
        }
        leer(*e, superficie(kGeometria, c.construccion));
        EXPECT_EQ(e->getBool("definidoPorCapas"), c.materiales >= 0);
        auto s = e->getRegistro<SistemaConstructivo>("sistemaConstructivo");
        // Fatal on purpose of order: once it holds, a system exists only if the expected count is
        // zero or more, so the conversion of materiales to an unsigned size below never sees the
        // -1.
        ASSERT_EQ(s != nullptr, c.materiales >= 0);
        if (s) {
            EXPECT_EQ(s->materiales().size(), static_cast<std::size_t>(c.materiales));
            EXPECT_EQ(s->proyecto(), p_);
        }
        // Compares two optionals, so a row without u requires the field to be unset and would not
        // accept 0.0.
        EXPECT_EQ(e->getFloatOpt("uConocida"), c.u);
        EXPECT_EQ(e->getText("orientacion"), "Este");
    }
}

// A failing step: the estimated and default modes throw it; the known mode
// reports it (two lines, into the notes as well), keeps what it read, and
// tells the import under way.
TEST_F(CerramientosDrelk, FallosPorModo) {
    struct Caso {
        std::string sup;
        bool estaXML;
        std::string registro;
        const char* enError;
    };
    // The third row asks for the extension without giving a record, so the d:Construction itself
    // is missing. The fourth has the record, but its Mass holds no text. The last reaches material
    // "m2", whose conductivity is written "0,5" with a comma and is not taken as a number.
    const std::vector<Caso> casos{
        {superficie("<Azimuth>90.5</Azimuth><Width>5</Width><Height>2</Height>", "cU"), false, "",
         "90.5"},
        {superficie("<Azimuth>30</Azimuth><Width>5</Width><Height>2</Height>", "cU"), false, "",
         "30"},
        {superficie(kGeometria, "cU"), true, "", "d:Construction"},
        {superficie(kGeometria, "cU"), true, "<Mass/>", "Mass, texto: falta el valor"},
        {superficie(kGeometria, "cMala"), false, "", "Conductivity"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.enError);
        SetUp();
        // The estimated mode must throw. Its read comes first and is followed by another SetUp, so
        // nothing it left behind can satisfy the checks on the known mode.
        auto estimada = modelo::crear<FachadaExteriorEstimada>();
        try {
            leer(*estimada, c.sup, c.estaXML, c.registro, c.registro.empty() ? "" : "cU");
            ADD_FAILURE() << "sin error";
        } catch (const ErrorDrelk& err) {
            EXPECT_NE(std::string(err.what()).find(c.enError), std::string::npos) << err.what();
        }

        SetUp();
        auto conocida = modelo::crear<FachadaExteriorConocida>();
        // This call must return normally although the same data made the estimated mode throw; an
        // exception here would end the test.
        leer(*conocida, c.sup, c.estaXML, c.registro, c.registro.empty() ? "" : "cU");
        const std::string primera = "El cerramiento:Muro no se ha podido importar correctamente";
        // The fragment spans the line break: the first line names the element and the second
        // starts with an opening parenthesis. The source file named in the next check is looked
        // for anywhere in the output.
        EXPECT_NE(salida_.find(primera + "\n("), std::string::npos) << salida_;
        EXPECT_NE(salida_.find("cerramientosImportacion.cpp"), std::string::npos) << salida_;
        EXPECT_TRUE(enAvisos(primera));
        EXPECT_TRUE(enAvisos(c.enError));
        // The error of the documents goes on as it is, naming its own element once.
        const auto error = refs_.tomarError();
        // The known mode swallows the exception, so this stored one is the only way for the import
        // under way to learn of the failure with its original type. It is checked for presence
        // first because rethrowing an empty exception pointer is undefined behaviour.
        ASSERT_TRUE(error);
        try {
            std::rethrow_exception(error);
        } catch (const ErrorDrelk& err) {
            const std::string texto = err.what();
            EXPECT_NE(texto.find(c.enError), std::string::npos) << texto;
            // Equal first and last positions mean that the document's name is not repeated, as it
            // would be if the error were wrapped in a second message with its own location.
            EXPECT_EQ(texto.find("casa.xml"), texto.rfind("casa.xml")) << texto;
        }
        EXPECT_EQ(conocida->getText("nombre"), "Muro");
        // The area is kept even when the azimuth or the construction fails. Rows with a height of
        // 2 give 5 × 2 = 10; kGeometria has "Height>2.5<", which the search does not match, and
        // gives 12.5.
        EXPECT_EQ(conocida->getFloat("superficie"),
                  c.sup.find("Height>2<") != std::string::npos ? 10.0 : 12.5);
    }
}

// Covers the order in which a zone is chosen: the map of ids first, then the name, where the last
// zone with that name wins.
TEST_F(CerramientosDrelk, ZonaPorElMapaOPorNombreLaUltima) {
    // Now two zones of the project are called "Planta", the fixture's and this later one. With an
    // empty map the name alone decides.
    auto otra = modelo::crear<Zona>({{"proyecto", p_}, {"nombre", "Planta"}, {"superficie", 1.0}});
    auto e = modelo::crear<FachadaExteriorEstimada>();
    leer(*e, superficie(kGeometria, "cU"));
    EXPECT_EQ(e->getRegistro("zona"), otra);
    // The import's map first: a Space id names its zone whatever the zone's name.
    refs_.anotar(ReferenciasDrelk::Tipo::espacio, "Planta", zona_);
    // The same element is read again, so this also shows that a second read replaces the zone set
    // by the first.
    leer(*e, superficie(kGeometria, "cU"));
    EXPECT_EQ(e->getRegistro("zona"), zona_);
    // A surface of the whole building (no adjacent space) keeps its zone.
    auto sinEspacio = modelo::crear<FachadaExteriorConocida>();
    // The known mode does not throw, so a failure would show only in the references. Checking them
    // below proves that a missing adjacent space is accepted and not merely reported.
    leer(*sinEspacio, superficie(kGeometria, "cU", ""));
    EXPECT_EQ(sinEspacio->getRegistro("zona"), nullptr);
    EXPECT_FALSE(refs_.tomarFallo());
    // A project without zones never asks for the adjacent space.
    p_ = Proyecto::crear();
    // The map still points "Planta" to a zone of the former project and must not be carried over
    // to the new one.
    refs_ = {};
    auto sinZonas = modelo::crear<FachadaExteriorEstimada>();
    // The estimated mode throws on a failing step, so getting past this line already shows that
    // the missing adjacent space was not required.
    leer(*sinZonas, superficie(kGeometria, "cU", ""));
    EXPECT_EQ(sinZonas->getRegistro("zona"), nullptr);
}

// The estimated mode's construction data and insulation from the extension record.
TEST_F(CerramientosDrelk, EstimadoDatosDeConstruccionYAislamiento) {
    // Shared by the three kinds read in this test. It holds only insulation and mass, so each read
    // has to add the children its own kind needs.
    const std::string aislamiento =
        "<InsulationIsPresent>True</InsulationIsPresent><InsulationType>MW</InsulationType>"
        "<Thickness>0.06</Thickness><R-value>1.75</R-value><Mass>180</Mass>";
    auto f = modelo::crear<FachadaExteriorEstimada>();
    leer(*f, superficie(kGeometria, "cU"), true,
         "<ConstructionType>Una hoja</ConstructionType><WallComposition>Ladrillo</WallComposition>"
         "<AirCavityType>Ventilada</AirCavityType>" +
             aislamiento,
         "cU");
    EXPECT_EQ(f->getText("tipoFachada"), "Una hoja");
    EXPECT_EQ(f->getText("composicionMuro"), "Ladrillo");
    EXPECT_EQ(f->getText("tipoCamaraAire"), "Ventilada");
    EXPECT_TRUE(f->getBool("tieneAislamiento"));
    EXPECT_EQ(f->getText("tipoAislamiento"), "MW");
    EXPECT_EQ(f->getFloat("espesorAislamiento"), 0.06);
    EXPECT_EQ(f->getFloat("resistenciaAislamiento"), 1.75);
    EXPECT_EQ(f->getFloat("masaM2Conocida"), 180.0);
    // The U-value comes from the gbXML construction "cU" and not from the extension, whose R-value
    // of 1.75 went to the insulation's resistance.
    EXPECT_EQ(f->getFloatOpt("uConocida"), 0.35);
    const std::string ok = "El cerramiento:Muro se ha exportado correctamente\n";
    // The message must appear exactly when the element counts as correct, so the check holds
    // whichever of the two it is. The next line makes sure that it is not printed twice.
    EXPECT_EQ(salida_.find(ok) != std::string::npos, f->esCorrecto());
    EXPECT_EQ(salida_.find(ok), salida_.rfind(ok));

    // "d:BurialDepth" is the ground wall's depth and the ground roof's soil layer.
    auto muroTerreno = modelo::crear<FachadaTerrenoEstimada>();
    leer(*muroTerreno, superficie(kGeometria, "cU"), true,
         "<BurialDepth>0.5</BurialDepth>" + aislamiento, "cU");
    EXPECT_EQ(muroTerreno->getFloat("profundidad"), 0.5);
    auto cubierta = modelo::crear<CubiertaTerrenoEstimada>();
    leer(*cubierta, superficie(kGeometria, "cU"), true,
         "<BurialDepth>0.5</BurialDepth>" + aislamiento, "cU");
    EXPECT_EQ(cubierta->getFloat("espesorCapaProteccionTierra"), 0.5);
    // The same child fills a different field for each kind, and the roof must not end up with a
    // depth as well.
    EXPECT_FALSE(cubierta->tiene("profundidad"));

    // A kind's own child missing fails; without the extension nothing is read.
    auto sinTipo = modelo::crear<FachadaExteriorEstimada>();
    // The record has the insulation but none of the wall's own children, such as ConstructionType,
    // and that is enough for the read to fail.
    EXPECT_THROW(leer(*sinTipo, superficie(kGeometria, "cU"), true, aislamiento, "cU"), ErrorDrelk);
    auto sinXML = modelo::crear<FachadaExteriorEstimada>();
    // The record is in the document, but estaXML is false, so its mass of 180 must not reach the
    // element. The success message is not printed either.
    leer(*sinXML, superficie(kGeometria, "cU"), false, aislamiento, "cU");
    EXPECT_FALSE(sinXML->getFloatOpt("masaM2Conocida"));
    EXPECT_EQ(salida_.find("correctamente"), std::string::npos);
}

// "True", "true" and "1" mean insulated, "False" and an empty element mean not insulated, and a
// bare line feed leaves the field as it was.
TEST_F(CerramientosDrelk, AislamientoPresente) {
    struct Caso {
        const char* hijo;
        bool esperado;
    };
    // An element set as insulated before the call shows what a line feed keeps.
    for (const Caso& c : {Caso{"<InsulationIsPresent>True</InsulationIsPresent>", true},
                          Caso{"<InsulationIsPresent>true</InsulationIsPresent>", true},
                          Caso{"<InsulationIsPresent>1</InsulationIsPresent>", true},
                          Caso{"<InsulationIsPresent>False</InsulationIsPresent>", false},
                          Caso{"<InsulationIsPresent/>", false},
                          Caso{"<InsulationIsPresent>\n</InsulationIsPresent>", true}}) {
        SCOPED_TRACE(c.hijo);
        auto e = modelo::crear<SueloExteriorEstimada>();
        // Starting from true makes the false rows prove that the field was written, and lets the
        // line feed row show that it was not.
        e->set("tieneAislamiento", true);
        // The slab's two own children are always included, so that the insulation flag is the only
        // thing that varies. The empty type must end as no value, and neither the empty thickness
        // nor the line feed in the R-value may stop the read.
        leer(*e, superficie(kGeometria, "cU"), true,
             std::string("<SlabType>Losa</SlabType><SlabHollowBlockType>Cerámica"
                         "</SlabHollowBlockType>") +
                 c.hijo + "<InsulationType/><Thickness/><R-value>\n</R-value>",
             "cU");
        EXPECT_EQ(e->getBool("tieneAislamiento"), c.esperado);
        EXPECT_EQ(e->getText("tipoForjado"), "Losa");
        EXPECT_EQ(e->getText("piezasDeEntrevigado"), "Cerámica");
        EXPECT_TRUE(e->get("tipoAislamiento").esNone());
    }
}

TEST_F(CerramientosDrelk, DefectoTipoCubiertaProfundidadYEspacio) {
    struct Caso {
        Fabrica crear;
        bool estaXML;
        std::string registro;
        const char* campo;
        modelo::Dato esperado;
    };
    // Each datum is tried with its child present and, for the roof type and the slab depth, also
    // with the child absent and with the extension switched off. Both of these lead to the same
    // fallback: "Cubierta plana" for the roof and 0.0 for the depth.
    const std::vector<Caso> casos{
        {de<CubiertaExteriorDefecto>(), true,
         "<ConstructionType>Cubierta inclinada</ConstructionType>", "tipoCubierta",
         modelo::Dato("Cubierta inclinada")},
        {de<CubiertaExteriorDefecto>(), true, "", "tipoCubierta", modelo::Dato("Cubierta plana")},
        {de<CubiertaExteriorDefecto>(), false, "", "tipoCubierta", modelo::Dato("Cubierta plana")},
        {de<SueloTerrenoDefecto>(), true, "<SlabDepth>1.5</SlabDepth>", "profundidad",
         modelo::Dato(1.5)},
        {de<SueloTerrenoDefecto>(), true, "", "profundidad", modelo::Dato(0.0)},
        {de<SueloTerrenoDefecto>(), false, "", "profundidad", modelo::Dato(0.0)},
        {de<ParticionHorizontalInferiorDefecto>(), true,
         "<NonHabitableSpaceType>Local en superficie</NonHabitableSpaceType>",
         "tipoEspacioNoHabitable", modelo::Dato("Local en superficie")},
        {de<ParticionHorizontalInferiorDefecto>(), true,
         "<NonHabitableSpaceType>\n</NonHabitableSpaceType>", "tipoEspacioNoHabitable",
         modelo::Dato("Garaje/espacio enterrado")},
        {de<ParticionInteriorVerticalDefecto>(), true, "<Mass>220</Mass>", "masaM2Conocida",
         modelo::Dato(220.0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.registro);
        auto e = c.crear();
        // The id is given in every row, so an empty registro means a record without the child and
        // not a missing record. "cSinU" has no U-value, which these default kinds do not ask for.
        leer(*e, superficie(kGeometria, "cSinU"), c.estaXML, c.registro, "cSinU");
        EXPECT_EQ(e->get(c.campo), c.esperado);
    }
}

TEST_F(CerramientosDrelk, ConocidoCompletaSuMasa) {
    auto sinXML = modelo::crear<FachadaExteriorConocida>();
    leer(*sinXML, superficie(kGeometria, "cU"), false, "<Mass>180</Mass>", "cU");
    // The 180 in the record is ignored because estaXML is false. The mass is then completed from
    // the element's type and what it is in contact with, so the expected value is computed from
    // those same two fields.
    EXPECT_EQ(sinXML->getFloatOpt("masaM2Conocida"),
              masaM2PorDefecto(sinXML->getText("tipo"), sinXML->getText("enContactoCon")));
    auto conMasa = modelo::crear<FachadaExteriorConocida>();
    leer(*conMasa, superficie(kGeometria, "cU"), true, "<Mass>180</Mass>", "cU");
    EXPECT_EQ(conMasa->getFloat("masaM2Conocida"), 180.0);
    EXPECT_EQ(conMasa->getFloat("uConocida"), 0.35);
    // A successful read in the known mode prints nothing, unlike the estimated mode with its
    // success message.
    EXPECT_TRUE(salida_.empty()) << salida_;
    EXPECT_FALSE(refs_.tomarFallo());
}

// The default exterior wall's own reading: the construction may be missing,
// a failing layer is left out and noted, the dimensions are required.
TEST_F(CerramientosDrelk, FachadaExteriorDefectoPropia) {
    // Neither an unknown id nor a construction without any content stops this kind, while the
    // estimated wall refuses "nada". The dimensions are still read, which gives the 12.5.
    for (const char* c : {"nada", "cVacia"}) {
        auto e = modelo::crear<FachadaExteriorDefecto>();
        leer(*e, superficie(kGeometria, c));
        EXPECT_FALSE(e->getBool("definidoPorCapas"));
        EXPECT_FALSE(e->tiene("uConocida"));
        EXPECT_EQ(e->getFloat("superficie"), 12.5);
    }
    auto u = modelo::crear<FachadaExteriorDefecto>();
    leer(*u, superficie(kGeometria, "cU"), true, "<Mass>180</Mass>", "cU");
    // This kind does read the U-value, unlike the default slab in ConstruccionPorCapasOPorU, where
    // the same "cU" leaves it unset.
    EXPECT_EQ(u->getFloat("uConocida"), 0.35);
    EXPECT_EQ(u->getFloat("masaM2Conocida"), 180.0);

    auto mala = modelo::crear<FachadaExteriorDefecto>();
    // "cMala" lists the failing layer first and "Ladrillo" second. With the first left out, the
    // other moves up and becomes material number 1, counting from one.
    leer(*mala, superficie(kGeometria, "cMala"));
    auto s = mala->getRegistro<SistemaConstructivo>("sistemaConstructivo");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->materiales().size(), 1u);
    EXPECT_EQ(s->material(1)->nombre(), "Ladrillo");
    // Two notes are left: one names the material that failed and the other the element whose
    // construction lost a layer.
    EXPECT_TRUE(enAvisos("El material:Roto no se ha podido exportar correctamente"));
    EXPECT_TRUE(enAvisos("El cerramiento Muro: la capa"));

    auto sinAlto = modelo::crear<FachadaExteriorDefecto>();
    // A missing height is an error for this kind. The modes tried in AreaPorModo accept the same
    // geometry and give an area of 0.0 with a note.
    EXPECT_THROW(leer(*sinAlto, superficie("<Width>4</Width>", "cU")), ErrorDrelk);
}

// A layer without its g:Name is refused alike by every kind, the message saying why the
// name is needed; the known kind tells the import under way the same error.
// An air cavity's layer has no density: its 0 is read, as the host gives it and the writer
// writes it.
TEST_F(CerramientosDrelk, CamaraDeAireSinDensidad) {
    auto e = modelo::crear<FachadaExteriorEstimada>();
    leer(*e, superficie(kGeometria, "cCamara"));
    const auto s = e->get("sistemaConstructivo").registro<SistemaConstructivo>();
    ASSERT_TRUE(s);
    const auto materiales = s->materiales();
    ASSERT_EQ(materiales.size(), 2u);
    // The construction lists "l1" and then the cavity, so the cavity is at index 1 of this
    // zero-based list. The size was asserted beforehand, which keeps the index in range.
    EXPECT_EQ(materiales[1]->getFloat("densidad"), 0.0);
    EXPECT_EQ(materiales[1]->get("grupo").registro()->getText("nombre"), "Cámaras de aire");
}

// A layer without its name, or with a figure no material has, is refused by every kind alike:
// none leaves it out of its construction with a note.
TEST_F(CerramientosDrelk, CapaSinNombreOFueraDeRangoLaRechazaCadaTipo) {
    // Each pair joins a construction with the fragment its error must contain. In the second,
    // material "m3" has a conductivity of 381, one above the limit of 380 quoted in the message.
    const std::pair<const char*, const char*> casos[] = {
        {"cAnonima",
         "lAnonima\"]: falta el elemento \"g:Name\": el esquema gbXML permite omitirlo, pero esta "
         "lectura necesita el nombre"},
        {"cFuera",
         "Material[@id=\"m3\"]/Conductivity, texto: el valor \"381\" es demasiado grande (más de "
         "380 W/(m·K))"},
    };
    for (const auto& [construccion, motivo] : casos) {
        // The default exterior wall is in the list because it leaves out a layer whose figure
        // cannot be read, as with "cMala". These two failures must be refused even there.
        for (const Fabrica& crear : {de<FachadaExteriorDefecto>(), de<FachadaExteriorEstimada>(),
                                     de<SueloExteriorDefecto>(), de<CubiertaExteriorEstimada>(),
                                     de<ParticionInteriorVerticalEstimada>()}) {
            SetUp();
            auto e = crear();
            SCOPED_TRACE(e->nombreClase() + " " + construccion);
            try {
                leer(*e, superficie(kGeometria, construccion));
                ADD_FAILURE() << "sin error";
            } catch (const ErrorDrelk& err) {
                // Both types are caught through their common base. The check tells them from a
                // plain ErrorDrelk, such as the one for a number that cannot be read.
                EXPECT_TRUE(dynamic_cast<const ErrorNombreDrelk*>(&err) ||
                            dynamic_cast<const ErrorRangoDrelk*>(&err));
                EXPECT_NE(std::string(err.what()).find(motivo), std::string::npos) << err.what();
            }
            EXPECT_FALSE(enAvisos("queda fuera"));
        }
        SetUp();
        // The known kind does not throw, so the refusal is looked for in the references, after a
        // new SetUp that removes whatever the earlier kinds left.
        auto conocida = modelo::crear<FachadaExteriorConocida>();
        leer(*conocida, superficie(kGeometria, construccion));
        const auto error = refs_.tomarError();
        ASSERT_TRUE(error);
        EXPECT_THROW(std::rethrow_exception(error), ErrorDrelk);
    }
}

// An azimuth is a whole number of the eight however it is written.
TEST_F(CerramientosDrelk, AcimutEscritoComoCualquierNumero) {
    // The value counts and not its spelling: "9e1" is 90, surrounding white space is ignored and
    // "-0" is north. There is no wrapping round the circle, so 360 and -90 are refused although
    // they point the same way as 0 and 270.
    const struct {
        const char* texto;
        const char* orientacion;  // nullptr: refused
    } casos[] = {
        {"90", "Este"},   {"90.0", "Este"},           {"90.00", "Este"},
        {"9e1", "Este"},  {" 270.000000\n", "Oeste"}, {"0.0", "Norte"},
        {"-0", "Norte"},  {"90.5", nullptr},          {"30", nullptr},
        {"360", nullptr}, {"-90", nullptr},           {"este", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        SetUp();
        auto e = modelo::crear<FachadaExteriorEstimada>();
        const std::string sup = superficie(
            std::string("<Azimuth>") + c.texto + "</Azimuth><Width>5</Width><Height>2</Height>",
            "cU");
        if (c.orientacion) {
            leer(*e, sup);
            EXPECT_EQ(e->getText("orientacion"), c.orientacion);
            continue;
        }
        try {
            leer(*e, sup);
            ADD_FAILURE() << "sin error";
        } catch (const ErrorDrelk& err) {
            // Every refused text has to be reported at the azimuth itself, whether it is not a
            // number at all or a number that is not one of the eight.
            EXPECT_NE(std::string(err.what()).find("Azimuth, texto: "), std::string::npos)
                << err.what();
        }
    }
}

TEST_F(CerramientosDrelk, SoleraEstimadaConSusDatos) {
    auto minima = modelo::crear<SueloTerrenoEstimado>();
    // The record below has no Perimeter, so this value must come through the read unchanged.
    minima->set("perimetro", 12.0);
    leer(*minima, superficie("<Width>5</Width><Height>4</Height>", "cU"), true,
         "<InsulationIsPresent>True</InsulationIsPresent><Thickness/>", "cU");
    EXPECT_EQ(minima->getFloat("superficie"), 20.0);
    // The geometry has no azimuth, and the slab then takes "Suelo". The complete slab further down
    // has azimuth 90 and takes "Este" instead.
    EXPECT_EQ(minima->getText("orientacion"), "Suelo");
    EXPECT_EQ(minima->getFloat("profundidad"), 0.0);
    EXPECT_EQ(minima->getFloat("perimetro"), 12.0);
    EXPECT_TRUE(minima->getBool("tieneAislamiento"));
    EXPECT_EQ(minima->getText("tipoInstalacionAislamiento"), "Continuo");
    EXPECT_EQ(minima->getText("modoDefinirResistencia"), "No conocida");
    // The empty Thickness in the record means that the insulation is not defined by its thickness.
    // The 0.04 of the complete slab turns this flag to true.
    EXPECT_FALSE(minima->getBool("definidoPorEspesorAislamiento"));

    auto completa = modelo::crear<SueloTerrenoEstimado>();
    leer(*completa, superficie(kGeometria, "cU"), true,
         "<Mass>750</Mass><SlabDepth>2.5</SlabDepth><Perimeter>30</Perimeter>"
         "<InsulationIsPresent>True</InsulationIsPresent><InsulationLocation>Perimetral"
         "</InsulationLocation><HowDefineInsulationResistance>Conocida"
         "</HowDefineInsulationResistance><Thickness>0.04</Thickness><R-value>1.2</R-value>"
         "<R-valueWithoutSurfaceResistances>2.1</R-valueWithoutSurfaceResistances>",
         "cU");
    EXPECT_EQ(completa->getFloat("profundidad"), 2.5);
    EXPECT_EQ(completa->getFloat("perimetro"), 30.0);
    EXPECT_EQ(completa->getText("tipoInstalacionAislamiento"), "Perimetral");
    EXPECT_EQ(completa->getText("modoDefinirResistencia"), "Conocida");
    EXPECT_TRUE(completa->getBool("definidoPorEspesorAislamiento"));
    EXPECT_EQ(completa->getFloat("espesorAislamiento"), 0.04);
    EXPECT_EQ(completa->getFloat("resistenciaAislamiento"), 1.2);
    // The record carries two resistances that must not be mixed up: the R-value of 1.2 belongs to
    // the insulation, and the one without surface resistances, 2.1, to the slab.
    EXPECT_EQ(completa->getFloat("resistenciaForjado"), 2.1);
    EXPECT_EQ(completa->getFloat("masaM2Conocida"), 750.0);
    EXPECT_EQ(completa->getText("orientacion"), "Este");

    // Without the extension record no slab datum is written, not even a fallback.
    auto sinXML = modelo::crear<SueloTerrenoEstimado>();
    leer(*sinXML, superficie(kGeometria, "cU"), false, "<SlabDepth>2.5</SlabDepth>", "cU");
    // An unset depth is different from the 0.0 of the minimal slab: that fallback is written only
    // when the extension is read.
    EXPECT_FALSE(sinXML->getFloatOpt("profundidad"));
    EXPECT_NE(sinXML->get("modoDefinirResistencia"), modelo::Dato("Conocida"));
    // A line feed is no depth.
    auto salto = modelo::crear<SueloTerrenoEstimado>();
    // Elsewhere a line feed can leave a field as it was, but for this slab's depth it makes the
    // read fail.
    EXPECT_THROW(leer(*salto, superficie(kGeometria, "cU"), true,
                      "<SlabDepth>\n</SlabDepth><InsulationIsPresent/><Thickness/>", "cU"),
                 ErrorDrelk);
}

}  // namespace
