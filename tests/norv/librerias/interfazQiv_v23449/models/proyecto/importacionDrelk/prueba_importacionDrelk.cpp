// The project from the companion pair: the steps on one small pair, the
// surface and generator kind tables, and the input that must be refused with
// the project left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "doblesDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/fuenteHostFalsa.h"

namespace {

using namespace norv::interfazQiv;
using pruebas::sustitutoDoble;

// The initialiser is there for its side effect: it registers the environment while the program's
// globals are being built, before the tests are run. GoogleTest takes ownership of the object, so
// nothing here may delete it through this pointer.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

// The namespace handed to the import for the building data. It has to equal the xmlns:sb declared
// in the extension documents below. With another value the sb: elements, such as sb:State and
// sb:NumberOfStories, would belong to a namespace nobody asks for.
constexpr const char* kEdificio = "urn:edificio";

// The pair the steps run on. {muro} and {cubierta} are the two surfaces'
// constructionIdRef; {extra} is more extension content.
const char* kGb = R"(<gbXML xmlns="http://www.gbxml.org/schema">
 <Campus id="c">
  <Location><ZipcodeOrPostalCode>47400</ZipcodeOrPostalCode></Location>
  <Building id="b"><Name>Casa</Name><StreetAddress>Calle 1</StreetAddress><Area>120.5</Area>
   <Space id="Edificio objeto"><Name>Edificio objeto</Name><Area>1</Area></Space>
   <Space id="Sp1"><Name>Zona A</Name><Area>50</Area></Space>
   <Space id="Sp2"><Name>Zona B con blancos</Name><Area>40</Area></Space>
  </Building>
  <Surface id="Surface_7" surfaceType="ExteriorWall" exposedToSun="true" constructionIdRef="FachadaExteriorConocida_7">
   <Name>Muro sur</Name><AdjacentSpaceId spaceIdRef="Sp1"/>
   <RectangularGeometry><Azimuth>180</Azimuth><Tilt>90</Tilt><Width>4</Width><Height>2.5</Height></RectangularGeometry>
   <Opening id="Window_3" windowTypeIdRef="EstimatedWindow3"><Name>V1</Name>
    <RectangularGeometry><Width>1.2</Width><Height>1.5</Height></RectangularGeometry></Opening>
  </Surface>
  <Surface id="Surface_9" surfaceType="Roof" exposedToSun="true" constructionIdRef="CubiertaEstimada_9">
   <Name>Cubierta</Name><AdjacentSpaceId spaceIdRef="Zona B con blancos"/>
   <RectangularGeometry><Tilt>0</Tilt><Width>5</Width><Height>8</Height></RectangularGeometry>
  </Surface>
  <Surface id="Shade-1" surfaceType="Shade"><Name>Alero</Name>
   <RectangularGeometry><Tilt>90</Tilt><Width>1</Width><Height>1</Height></RectangularGeometry></Surface>
 </Campus>
 <Construction id="FachadaExteriorConocida_7"><U-value>0.5</U-value></Construction>
 <Construction id="CubiertaEstimada_9"><U-value>0.4</U-value></Construction>
 <WindowType id="EstimatedWindow3"><Name>t</Name><Blind id="Overhang_1"/><Blind id="Overhang_2"/><Blind id="Awning_5"/></WindowType>
 <HydronicLoop id="hl">
  <HydronicLoopEquipment id="gen1"><Name>Caldera</Name><Power powerType="Electricity">20</Power></HydronicLoopEquipment>
  <HydronicLoopEquipment id="gen2"><Name>Sin gemelo</Name></HydronicLoopEquipment>
 </HydronicLoop>
 <LightingSystem id="il1"><Name>Luz</Name></LightingSystem>
 <DocumentHistory><PersonInfo id="p"><FirstName>Ana</FirstName><LastName>x</LastName><Address1>C</Address1>
  <City>Medina</City><State/><ZipCode>47400</ZipCode><PhoneNumber>1</PhoneNumber>
  <Email1Address>a@b</Email1Address><CompanyName>None</CompanyName></PersonInfo></DocumentHistory>
</gbXML>)";

// The extension document that goes with kGb, matched to it by ids. {plantas} and {extra} must be
// filled through extension(). Some records cannot be imported: "PT roto" has no Psi, "PT perdido"
// names a Surface_40 that kGb lacks, and P3 names Window7 where the opening is Window_3. The
// warnings and counts of the first test depend on these.
const char* kX = R"(<Drelkxml xmlns="urn:drelk" xmlns:sb="urn:edificio">
 <EPC><ProgramType>Residencial</ProgramType><PersonInfo><Cif/><Nif>123</Nif></PersonInfo>
  <QIV><CustomerData><Name>Cliente</Name><Address/></CustomerData>
   <Construction id="CubiertaEstimada_9"/>
   <ThermalBridge type="Jamba"><Name>PT1</Name><AdjacentSurfaceId surfaceIdRef="Surface_7"/><Psi>0.1</Psi><Length>3</Length></ThermalBridge>
   <ThermalBridge type="Jamba"><Name>PT roto</Name><AdjacentSurfaceId surfaceIdRef="Surface_7"/><Length>3</Length></ThermalBridge>
   <ThermalBridge type="Jamba"><Name>PT perdido</Name><AdjacentSurfaceId surfaceIdRef="Surface_40"/><Psi>0.1</Psi><Length>3</Length></ThermalBridge>
   <ShadowPattern><Name>P1</Name><AdjacentSurfaceId surfaceIdRef="Surface_7"/><AdjacentWindowId windowIdRef="Window_3"/></ShadowPattern>
   <ShadowPattern><Name>P2</Name><AdjacentSurfaceId surfaceIdRef="Surface_9_3"/></ShadowPattern>
   <ShadowPattern><Name>P3</Name><AdjacentSurfaceId surfaceIdRef="Surface_9"/><AdjacentWindowId windowIdRef="Window7"/></ShadowPattern>
   <Blind id="Overhang_1"><OverhangDepth>0.8</OverhangDepth><OverhangHeight>0.3</OverhangHeight></Blind>
   <Blind id="Overhang_2"><OverhangDepth>0.5</OverhangDepth><OverhangHeight>0.1</OverhangHeight></Blind>
   <HydronicLoopEquipment id="gen1" calculationType="Estimado según Instalación"><GeneratorType>Caldera Estándar</GeneratorType></HydronicLoopEquipment>
   <LightingSystem id="il1" calculationType="Estimado"><Zone>Zona A</Zone></LightingSystem>
   <AirPrimaryEquipment/>
   <VentilationFan calculationType="Estimado"><Name>V</Name></VentilationFan>
   <Pump calculationType="Otro"><Name>B</Name></Pump>
   {extra}
  </QIV></EPC>
 <sb:Building><sb:State>Valladolid</sb:State><sb:City>Medina</sb:City><sb:HE1ClimaticZone>
</sb:HE1ClimaticZone><sb:HE2ClimaticZone>x</sb:HE2ClimaticZone><sb:Tipology>Unifamiliar</sb:Tipology>
  <sb:NumberOfStories>{plantas}</sb:NumberOfStories><sb:AirChangesPerHour>0.6</sb:AirChangesPerHour>
  <sb:DHWDailyDemand>112</sb:DHWDailyDemand><sb:CadastralReference>RC1</sb:CadastralReference></sb:Building>
</Drelkxml>)";

// Replaces the first occurrence only and works on its own copy, so the constants stay as they are.
// A marker that is not found gives the text back unchanged and without a complaint. After editing
// kGb or kX, check that the markers used by the cases still occur, or a case will run on the plain
// pair.
std::string con(std::string texto, const std::string& marca, const std::string& valor) {
    const auto i = texto.find(marca);
    if (i != std::string::npos) texto.replace(i, marca.size(), valor);
    return texto;
}

// {plantas} is filled before {extra} goes in, so extra content is inserted as given and is not
// itself searched for {plantas}.
std::string extension(const std::string& plantas = "3", const std::string& extra = "") {
    return con(con(kX, "{plantas}", plantas), "{extra}", extra);
}

// Adds up the records held by the record classes of the whole process, not those of one project.
// The tests take the number before and after a failed import and compare. That works only if the
// objects the test makes for itself exist at both moments or are added to the expected number.
std::size_t registrosVivos() {
    std::size_t n = 0;
    for (modelo::Clase* c : modelo::Clase::todas())
        if (c->esRegistro()) n += c->registrosPropios().size();
    return n;
}

// Keeps the order of the relation, which the tests rely on when they take element 0 or 1. Related
// records that are not a T are dropped without notice, so a size check on the result counts the
// records of that type and not the whole relation.
template <class T = modelo::Model>
std::vector<std::shared_ptr<T>> de(const modelo::Model& p, const char* relacion) {
    std::vector<std::shared_ptr<T>> r;
    for (const auto& x : p.relacionados(relacion))
        if (auto t = std::dynamic_pointer_cast<T>(x)) r.push_back(t);
    return r;
}

// Reads a field without failing on other kinds of value: anything that is not text comes back as
// its repr between angle brackets. An expected "" is therefore met by an empty text alone, while a
// missing value or a number shows up in the failure message.
std::string texto(const modelo::Model& r, const char* campo) {
    const modelo::Dato& d = r.get(campo);
    // esValor() is asked first, so valor() is not reached when the field holds something other
    // than a value.
    return d.esValor() && d.valor().esTexto() ? d.valor().comoTexto() : "<" + d.repr() + ">";
}

// Looks for a fragment inside each warning, so the tests can leave out the document path or the
// wording around it. Used with EXPECT_FALSE, it states that no warning contains the fragment.
bool contiene(const std::vector<std::string>& avisos, const std::string& trozo) {
    for (const auto& a : avisos)
        if (a.find(trozo) != std::string::npos) return true;
    return false;
}

// The order of the members matters: the tests unpack it as [p, salida]. Holding the project by
// shared_ptr keeps it alive while its related records are examined.
struct Resultado {
    std::shared_ptr<Proyecto> p;
    std::string salida;
};

// Runs one import into a new project and returns it with what was printed. By default the readers
// are replaced by the doubles; a test that wants the real ones passes {} as the last argument.
// Errors of the import pass through to the caller.
Resultado importar(const std::string& gb, const std::string& x,
                   const SustitutoDrelk& sustituto = sustitutoDoble()) {
    Resultado r{Proyecto::crear(), ""};
    // Set before the import because neither document has an HE4 value: finding "IV" afterwards
    // shows that the import did not blank the field.
    r.p->set("HE4", "IV");
    ::testing::internal::CaptureStdout();
    try {
        // The two file names are labels, as no file is opened here. They appear at the front of
        // error messages, which is why the cases below expect texts such as "a.xml: el documento
        // está vacío".
        importarDeTextosDrelk(*r.p, gb, x, "a.gbxml", "a.xml", kEdificio, {}, sustituto);
    } catch (...) {
        // Fetching the output also ends the capture. GoogleTest allows one stdout capture at a
        // time and aborts on a second, so a capture left open by an exception would bring down the
        // next test that starts one.
        r.salida = ::testing::internal::GetCapturedStdout();
        throw;
    }
    r.salida = ::testing::internal::GetCapturedStdout();
    return r;
}

// One import feeds the whole test, and later blocks reuse records found by earlier ones, such as
// muro, cubierta and huecos. The sizes are checked with ASSERT because the lines after them index
// into the vectors.
TEST(ImportacionDrelk, LosDiezPasosSobreUnParPequeno) {
    const auto [p, salida] = importar(kGb, extension());
    const auto avisos = avisosImportacion(*p);

    // General data: "\n" is no usable text, a missing HE4 keeps the project's,
    // the ventilation tag spelled in full is not the one read, 3 is 3.0.
    EXPECT_EQ(texto(*p, "programa"), "Residencial");
    EXPECT_EQ(texto(*p, "provincia"), "Valladolid");
    // "D3" occurs in neither document: the sb:HE1ClimaticZone of kX holds just a line break. The
    // field is also among those for which a warning is expected below.
    EXPECT_EQ(texto(*p, "HE1"), "D3");
    EXPECT_EQ(texto(*p, "HE4"), "IV");
    EXPECT_EQ(texto(*p, "tipoEdificio"), "Unifamiliar");
    EXPECT_EQ(texto(*p, "perfilDeUso"), "");
    // This is the Area of the Building element. The Space areas would add up to 1 + 50 + 40 = 91,
    // so the figure also shows that they are not summed.
    EXPECT_DOUBLE_EQ(p->getFloat("superficie"), 120.5);
    EXPECT_EQ(texto(*p, "ventilacion"), "");
    // The kind of number is checked apart from its value: the document says "3", and the field
    // must hold a real number and not an integer.
    EXPECT_TRUE(p->get("numeroPlantas").valor().esReal());
    EXPECT_DOUBLE_EQ(p->getFloat("numeroPlantas"), 3.0);
    EXPECT_DOUBLE_EQ(p->getFloat("consumoDiarioACS"), 112.0);
    // Named by the labels a user reads, never by the record's field names.
    for (const char* campo : {"HE1", "perfilDeUso", "ventilacion", "alturaMediaLibre"}) {
        // The leading comma and the trailing "queda" tie the match to the whole name. A label that
        // merely contains the field name therefore does not set off the negative check on the next
        // line.
        EXPECT_TRUE(contiene(avisos, ", " + campoNombrado(campo) + " queda")) << campo;
        EXPECT_FALSE(contiene(avisos, std::string(", ") + campo + " queda")) << campo;
    }
    // The loop takes its labels from campoNombrado, so it would follow a change made there. This
    // line fixes one label in literal text.
    EXPECT_TRUE(contiene(avisos, ", «Altura media libre (m)» queda vacío"));

    // The data records.
    auto admin = p->relacionado("datosAdministrativos");
    EXPECT_EQ(texto(*admin, "nombre"), "Casa");
    EXPECT_EQ(texto(*admin, "codigoPostal"), "47400");
    // The single sb:CadastralReference, RC1, has to arrive as a list of one entry.
    EXPECT_EQ(admin->getValor("listadoReferenciasCatastrales").size(), 1u);
    auto cert = p->relacionado("datosCertificador");
    EXPECT_EQ(texto(*cert, "nombre"), "Ana");
    // Missing data ends in two ways. An element that is present but empty, like State here and Cif
    // below, gives "". The company name "None" gives "-", and so does titulacion, for which the
    // pair has no element.
    EXPECT_EQ(texto(*cert, "provincia"), "");
    EXPECT_EQ(texto(*cert, "empresa"), "-");
    EXPECT_EQ(texto(*cert, "cif"), "");
    EXPECT_EQ(texto(*cert, "nif"), "123");
    EXPECT_EQ(texto(*cert, "titulacion"), "-");
    auto cliente = p->relacionado("datosCliente");
    EXPECT_EQ(texto(*cliente, "nombre"), "Cliente");
    // CustomerData holds a name and an empty Address. The two fields it does not mention differ:
    // provincia ends as "" and localidad as "-". Code that treats absent fields alike would break
    // one of these checks.
    EXPECT_EQ(texto(*cliente, "direccion"), "");
    EXPECT_EQ(texto(*cliente, "provincia"), "");
    EXPECT_EQ(texto(*cliente, "localidad"), "-");

    // Zones: the whole building's is skipped; a surface finds its zone by the
    // Space's id, or by the zone's name with its blanks.
    const auto zonas = de(*p, "zonas");
    // kGb has three Space elements, and the one called "Edificio objeto" gives no zone. The two
    // left keep document order, Sp1 and then Sp2, which the zone checks below depend on.
    ASSERT_EQ(zonas.size(), 2u);
    const auto elementos = de(*p, "cerramientos");
    // Three Surface elements give two building elements, since Shade-1 fits no kind. The wall
    // comes first and the roof second, as in the document.
    ASSERT_EQ(elementos.size(), 2u);
    const auto& muro = elementos[0];
    const auto& cubierta = elementos[1];
    EXPECT_EQ(texto(*muro, "claseTabla"), "FachadaExteriorConocida");
    EXPECT_EQ(texto(*cubierta, "claseTabla"), "CubiertaExteriorEstimada");
    // The flag depends on the extension document having a Construction with the same id. kX has
    // one for CubiertaEstimada_9 and none for FachadaExteriorConocida_7, so the roof gets true and
    // the wall false.
    EXPECT_FALSE(muro->getBool("estaXML"));
    EXPECT_TRUE(cubierta->getBool("estaXML"));
    EXPECT_EQ(muro->getRegistro<modelo::Model>("zona"), zonas[0]);
    EXPECT_EQ(cubierta->getRegistro<modelo::Model>("zona"), zonas[1]);
    // Follows from the wall's Azimuth of 180.
    EXPECT_EQ(texto(*muro, "orientacion"), "Sur");
    EXPECT_TRUE(contiene(avisos,
                         "superficie \"Shade-1\" omitida: ningún tipo admite surfaceType "
                         "\"Shade\", inclinación \"90\", exposedToSun ausente"));

    // The opening on the element of the Surface holding it; the first overhang
    // kept, with the opening's height; the second one and the awning noted.
    const auto huecos = de<Hueco>(*p, "huecos");
    ASSERT_EQ(huecos.size(), 1u);
    EXPECT_TRUE(huecos[0]->esInstanciaDe<HuecoEstimado>());
    EXPECT_EQ(huecos[0]->getRegistro<modelo::Model>("cerramiento"), muro);
    const auto voladizos = de(*huecos[0], "voladizo");
    ASSERT_EQ(voladizos.size(), 1u);
    EXPECT_DOUBLE_EQ(voladizos[0]->getFloat("longitud"), 0.8);
    // The height is not the blind's own: Overhang_1 states an OverhangHeight of 0.3, while the
    // opening's Height is 1.5, and 1.5 is what the record must hold. The length does come from the
    // blind, its OverhangDepth of 0.8.
    EXPECT_DOUBLE_EQ(voladizos[0]->getFloat("altura"), 1.5);
    EXPECT_TRUE(contiene(avisos, "\"Overhang_2\" es un segundo dispositivo"));
    // kGb lists Awning_5 under the window type, but kX has Blind records for the two overhangs
    // only, so there is nothing to read its sizes from.
    EXPECT_TRUE(contiene(avisos, "\"Awning_5\" no tiene d:Blind"));

    // Bridges: the failed one leaves nothing and prints its line; the one on a
    // missing Surface is noted.
    const auto puentes = de(*p, "puentesTermicos");
    // One of the three bridges in kX remains. A failed bridge is passed over and the import goes
    // on, unlike the errors of the bad input cases further down, which end it.
    ASSERT_EQ(puentes.size(), 1u);
    EXPECT_EQ(texto(*puentes[0], "nombre"), "PT1");
    EXPECT_EQ(puentes[0]->getRegistro<modelo::Model>("cerramiento"), muro);
    EXPECT_TRUE(contiene(avisos, "puente térmico omitido"));
    EXPECT_TRUE(contiene(avisos, "no se encuentra la superficie \"Surface_40\""));
    // The printed line is compared character for character, its spelling and line break included,
    // so any change to that output has to be made here as well.
    EXPECT_NE(salida.find("Error no se ha podido asignar el puente termico al cerrmaiento "
                          "correspondiente.\n"),
              std::string::npos);

    // Patterns: Surface_7 by its id, Surface_9_3 by its number; Window7 fails
    // its pattern only, which leaves nothing and gives the roof back its P2.
    const auto patrones = de(*p, "patronesSombra");
    ASSERT_EQ(patrones.size(), 2u);
    EXPECT_EQ(muro->getRegistro<modelo::Model>("patronSombra"), patrones[0]);
    EXPECT_EQ(huecos[0]->getRegistro<modelo::Model>("patronSombra"), patrones[0]);
    // The order of the patterns matters here. P2 reaches the roof through the 9 in "Surface_9_3".
    // P3 then names the same roof, but its window reference fails, so the roof must hold P2 again
    // and not P3 or nothing.
    EXPECT_EQ(cubierta->getRegistro<modelo::Model>("patronSombra"), patrones[1]);
    EXPECT_EQ(texto(*patrones[1], "nombre"), "P2");
    EXPECT_NE(salida.find("Error no se ha podido crear el patron sombra.\n"), std::string::npos);
    EXPECT_TRUE(contiene(avisos, "\"Window7\" no es una referencia"));

    // Services: the electric boiler, the lighting, the fan; the generator
    // without twin, the empty primary air and the pump of another mode are not.
    std::vector<std::string> clases;
    for (const auto& i : de(*p, "instalaciones")) clases.push_back(texto(*i, "claseTabla"));
    // Comparing the whole list catches a missing, an extra and a reordered installation at once.
    // The boiler's class takes two facts from different documents: the twin in kX says "Caldera
    // Estándar" and the Power in kGb says Electricity.
    EXPECT_EQ(clases, (std::vector<std::string>{"CalderaElectricaEstimada", "IluminacionEstimada",
                                                "VentiladorEstimado"}));
    EXPECT_TRUE(contiene(avisos, "generador omitido: sin d:HydronicLoopEquipment gemelo"));
    EXPECT_TRUE(contiene(avisos, "bomba omitida: calculationType \"Otro\" no es de ningún tipo"));
}

// Input that ends the import: the project keeps what it had and no record is
// left behind.
struct CasoMalo {
    // Becomes the case's name in GoogleTest, so it must be unique within the list and made of
    // letters, digits or underscores.
    const char* nombre;
    // Complete documents, held as strings of their own because most are built by replacing a piece
    // of the valid pair.
    std::string gb, x;
    // A fragment that the error text must contain. It names the place or the reason, so a case
    // does not pass on an error from somewhere else in the document.
    const char* motivo;
};

// Each case changes one of the two documents and leaves the other valid, so the refusal can be put
// down to that change. A case whose change has no effect shows up too: the import then succeeds
// and the test fails with "importó".
std::vector<CasoMalo> casosMalos() {
    // The valid pair the cases start from. EspacioEnMillas leaves the figures alone and adds a
    // unit to the root: 120.5 square miles are about 312 million square metres, so an area that is
    // accepted in kGb becomes too large.
    const std::string gb = kGb, x = extension();
    // The ordinals in the repeated id messages come from the order of elements in kGb. The
    // surfaces are Surface_7, Surface_9 and Shade-1, so the shade is the third Surface; Sp1 comes
    // after "Edificio objeto", so it is the second Space. Adding an element before these shifts
    // the numbers expected here.
    return {
        {"ComaDecimal", gb, extension("2,5"), "\"2,5\" no es un número"},
        {"OtraRaizGbXML", con(gb, "http://www.gbxml.org/schema", "urn:otro"), x,
         "no <gbXML> en \"http://www.gbxml.org/schema\""},
        {"OtraRaizExtension", gb, "<EPC xmlns=\"urn:drelk\"/>", "la raíz es <EPC>, no <Drelkxml>"},
        {"ExtensionVacia", gb, "", "a.xml: el documento está vacío"},
        {"ExtensionDeTexto", gb, "notas de la obra\n", "a.xml: no es un documento XML"},
        // Ids are the schema's xsd:ID: one element each, whatever its kind. Both elements are
        // named by their place among those of their name too: their paths may be one.
        {"SuperficieRepetida", con(gb, "<Surface id=\"Surface_9\"", "<Surface id=\"Surface_7\""), x,
         "a.gbxml: /gbXML/Campus[@id=\"c\"]/Surface[@id=\"Surface_7\"], atributo \"id\": el id "
         "\"Surface_7\" está repetido: ya lo tiene /gbXML/Campus[@id=\"c\"]/Surface[@id="
         "\"Surface_7\"], el 1.º elemento Surface del documento; este es el 2.º (cada elemento ha "
         "de tener un id propio)"},
        {"SombraConElIdDeUnaSuperficie",
         con(gb, "<Surface id=\"Shade-1\"", "<Surface id=\"Surface_7\""), x,
         "ya lo tiene /gbXML/Campus[@id=\"c\"]/Surface[@id=\"Surface_7\"], el 1.º elemento "
         "Surface del documento; este es el 3.º (cada elemento"},
        {"HuecoConElIdDeUnEspacio", con(gb, "<Opening id=\"Window_3\"", "<Opening id=\"Sp1\""), x,
         "/Opening[@id=\"Sp1\"], atributo \"id\": el id \"Sp1\" está repetido: ya lo tiene "
         "/gbXML/Campus[@id=\"c\"]/Building[@id=\"b\"]/Space[@id=\"Sp1\"], el 2.º elemento Space "
         "del documento; este es el 1.º elemento Opening (cada elemento ha de tener un id propio)"},
        {"EspacioSinId", con(gb, "<Space id=\"Sp1\">", "<Space>"), x,
         "Space, atributo \"id\": falta"},
        {"SuperficieSinId", con(gb, "<Surface id=\"Surface_9\"", "<Surface"), x,
         "atributo \"id\": falta"},
        {"HuecoSinId",
         con(gb, "<Opening id=\"Window_3\" windowTypeIdRef", "<Opening windowTypeIdRef"), x,
         "atributo \"id\": falta"},
        {"AzimutFuera", con(gb, "<Azimuth>180</Azimuth>", "<Azimuth>200</Azimuth>"), x,
         "/gbXML/Campus[@id=\"c\"]/Surface[@id=\"Surface_7\"]"},
        {"FaltaHijo", con(gb, "<Name>Zona A</Name>", ""), x, "falta el elemento \"g:Name\""},
        {"PersonaSinHijo", con(gb, "<Email1Address>a@b</Email1Address>", ""), x,
         "falta el elemento \"g:Email1Address\""},
        {"ConocidoFallido",
         con(gb, "<Surface id=\"Surface_7\"", "<Surface fallaConocido=\"1\" id=\"Surface_7\""), x,
         "Surface_7\"]: la lectura de prueba falla a propósito"},
        {"DoctypeRechazado", "<!DOCTYPE gbXML [<!ENTITY e \"x\">]>" + gb, x, "DOCTYPE"},
        // Sizes: never below zero nor beyond any building, in whatever unit written.
        {"AreaNegativa", con(gb, "<Area>120.5</Area>", "<Area>-12.5</Area>"), x,
         "/gbXML/Campus[@id=\"c\"]/Building[@id=\"b\"]/Area, texto: el valor \"-12.5\" es "
         "negativo"},
        {"EspacioEnorme",
         con(gb, "<Name>Zona A</Name><Area>50</Area>", "<Name>Zona A</Name><Area>1e300</Area>"), x,
         "Space[@id=\"Sp1\"]/Area, texto: el valor \"1e300\" es demasiado grande"},
        {"EspacioEnMillas", con(gb, "<gbXML ", "<gbXML areaUnit=\"SquareMiles\" "), x,
         "Building[@id=\"b\"]/Area, texto: el valor \"120.5\" es demasiado grande"},
        {"UnidadQueElEsquemaNoTiene", con(gb, "<gbXML ", "<gbXML lengthUnit=\"Metres\" "), x,
         "a.gbxml: /gbXML, atributo \"lengthUnit\": la unidad \"Metres\" no es ninguna"},
    };
}

// GoogleTest finds this overload because it is in the namespace of the type, and then shows the
// case by its name in failure messages instead of dumping the object.
void PrintTo(const CasoMalo& c, std::ostream* os) {
    *os << c.nombre;
}

// Carries no state of its own. Its name ties together the TEST_P body and the
// INSTANTIATE_TEST_SUITE_P that supplies the cases.
class EntradaMala : public ::testing::TestWithParam<CasoMalo> {};

// While the import runs, records are made on the side for another project and
// for the construction library: the failed import takes back its own only.
TEST_P(EntradaMala, SeRechazaYElProyectoQuedaComoEstaba) {
    const auto& c = GetParam();
    auto p = Proyecto::crear();
    // Differs from the "Residencial" of the extension document, so an import that wrote the field
    // before failing and did not restore it would be noticed.
    p->set("programa", "Gran Terciario");
    auto otro = Proyecto::crear();
    // Counted once both projects exist, with whatever records come with them. From here on only
    // the side records may add to the number.
    const auto antes = registrosVivos();
    // Filled from inside the import and held here, so that the checks at the end can ask these
    // records whether they are still registered.
    std::vector<std::shared_ptr<modelo::Model>> ajenos;
    const SustitutoDrelk doble = sustitutoDoble();
    // The import calls this when it needs a reader for a class, which gives the test a foothold in
    // the middle of a running import. It captures by reference, which is fine as it is called
    // while these locals are alive.
    const SustitutoDrelk sustituto = [&](std::string_view clase) {
        // Makes the side records on the first call only; later calls find the list filled. Without
        // the check each call would replace the list and add more records than the final count
        // allows for.
        if (ajenos.empty()) {
            // Created in a statement of its own because the same group is used twice: as an entry
            // of the list and as the group of the material.
            auto grupo = modelo::crear<GrupoMaterial>({{"nombre", "Aislantes"}});
            ajenos = {modelo::crear<Zona>({{"proyecto", otro}, {"nombre", "Ajena"}}), grupo,
                      modelo::crear<Material>({{"nombre", "Lana"}, {"grupo", grupo}})};
        }
        // Hands the request on to the usual double, so apart from the side records the import runs
        // as it does in the other tests.
        return doble(clase);
    };
    ::testing::internal::CaptureStdout();
    try {
        importarDeTextosDrelk(*p, c.gb, c.x, "a.gbxml", "a.xml", kEdificio, {}, sustituto);
        ::testing::internal::GetCapturedStdout();
        // FAIL returns from the test, so the capture is closed on the line before it. An import
        // that succeeds therefore does not leave stdout captured for the next case.
        FAIL() << "importó";
    } catch (const ErrorDrelk& e) {
        ::testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
    }
    EXPECT_EQ(texto(*p, "programa"), "Gran Terciario");
    EXPECT_TRUE(p->relacionados("zonas").empty());
    // Warnings gathered before the failure must not stay with the project either.
    EXPECT_TRUE(avisosImportacion(*p).empty());
    for (const auto& r : ajenos) EXPECT_TRUE(r->registrado()) << r->nombreClase();
    // Some input is refused before a reader is asked for, for example an empty extension document.
    // The side records are then never made and the other project has no zone; otherwise it has
    // exactly one.
    EXPECT_EQ(otro->relacionados("zonas").size(), ajenos.empty() ? 0u : 1u);
    // The expected number is antes + 0 when the failure came before the first reader was asked
    // for, and antes + 3 (zone, group and material) after it. A higher count means the import left
    // records behind, a lower one that it removed records of others.
    EXPECT_EQ(registrosVivos(), antes + ajenos.size());
}

// The last argument turns the case's name into the test's name, so a failure reads as AreaNegativa
// and not as a number.
INSTANTIATE_TEST_SUITE_P(ImportacionDrelk, EntradaMala, ::testing::ValuesIn(casosMalos()),
                         [](const auto& info) { return std::string(info.param.nombre); });

// An estimated wall whose construction names a layer the document lacks: the material made for
// it goes with the failed import, though nothing of the project holds it yet.
TEST(ImportacionDrelk, UnaCapaQueFaltaNoDejaSuMaterial) {
    // Adjacent literals are joined into one string, so this document has no line breaks between
    // its pieces. The construction refers to layer l1, and no Layer element follows.
    const std::string gb =
        R"(<gbXML xmlns="http://www.gbxml.org/schema"><Campus id="c"><Building id="b">)"
        R"(<Name>Casa</Name><Area>90</Area><Space id="Sp1"><Name>Planta</Name><Area>90</Area>)"
        R"(</Space></Building><Surface id="Surface_1" surfaceType="ExteriorWall" )"
        R"(exposedToSun="true" constructionIdRef="FachadaExteriorEstimada_1"><Name>Muro</Name>)"
        R"(<AdjacentSpaceId spaceIdRef="Sp1"/><RectangularGeometry><Azimuth>90</Azimuth>)"
        R"(<Tilt>90</Tilt><Width>5</Width><Height>2.5</Height></RectangularGeometry></Surface>)"
        R"(</Campus><Construction id="FachadaExteriorEstimada_1"><Name>M</Name>)"
        R"(<LayerId layerIdRef="l1"/></Construction></gbXML>)";
    // Describes the same construction id as the other document, so the wall has its estimated data
    // in the extension and the missing layer is the reason for the failure.
    const std::string x =
        R"(<Drelkxml xmlns="urn:drelk" xmlns:sb="urn:edificio"><EPC><ProgramType>Residencial)"
        R"(</ProgramType><QIV><Construction id="FachadaExteriorEstimada_1"><Mass>180</Mass>)"
        R"(<ConstructionType>Una hoja</ConstructionType><WallComposition>Ladrillo)"
        R"(</WallComposition><AirCavityType/><InsulationIsPresent>false</InsulationIsPresent>)"
        R"(</Construction></QIV></EPC><sb:Building><sb:State>Valladolid</sb:State>)"
        R"(</sb:Building></Drelkxml>)";
    auto p = Proyecto::crear();
    // Taken after the project is created, so the project and its own records are in both counts.
    const auto antes = registrosVivos();
    ::testing::internal::CaptureStdout();
    try {
        // No substitute is passed, in contrast to the tests that use the doubles: the reading that
        // creates the material has to take place for this test to mean anything.
        importarDeTextosDrelk(*p, gb, x, "a.gbxml", "a.xml", kEdificio);
        ::testing::internal::GetCapturedStdout();
        FAIL() << "importó";
    } catch (const ErrorDrelk& e) {
        ::testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string(e.what()).find("no hay ningún g:Layer con id \"l1\""),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(registrosVivos(), antes);
}

// An element kind with no companion reader of its own.
class CerramientoSinLector : public Cerramiento {
  public:
    // The static local registers the class on the first call, and later calls return the same
    // reference. Registering Cerramiento as its base makes it a kind of building element for the
    // model.
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c = modelo::Declaracion<CerramientoSinLector>(
                                      "CerramientoSinLector", {&Cerramiento::claseModelo()})
                                      .registrar();
        return c;
    }
    // Makes an object report this class and not the one it inherits from Cerramiento. The error
    // expected in the next test names it.
    modelo::Clase& clase() const override { return claseModelo(); }
};

TEST(ImportacionDrelk, UnTipoSinLectorAunFallaNombrandoElElemento) {
    auto p = Proyecto::crear();
    const auto antes = registrosVivos();
    ::testing::internal::CaptureStdout();
    try {
        importarDeTextosDrelk(*p, kGb, extension(), "a.gbxml", "a.xml", kEdificio, {},
                              [](std::string_view clase) -> std::shared_ptr<modelo::Model> {
                                  // Only this class gets the element without a reader; for any
                                  // other the function returns nullptr. Surface_7, the first
                                  // surface of kGb, is of this kind, so it is the one the error
                                  // names.
                                  if (clase == "FachadaExteriorConocida")
                                      return modelo::crear<CerramientoSinLector>();
                                  return nullptr;
                              });
        FAIL() << "importó";
    } catch (const ErrorDrelk& e) {
        EXPECT_NE(std::string(e.what()).find("Surface[@id=\"Surface_7\"]: el tipo "
                                             "CerramientoSinLector aún no se puede leer"),
                  std::string::npos)
            << e.what();
    }
    // The surface step's diagnostic line: error type, this file, a line.
    const auto salida = ::testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // output begins with the text. The line number that follows is left out of the comparison, so
    // edits to the importer do not break the test.
    EXPECT_EQ(salida.rfind("(ErrorDrelk, 'importacionDrelk.cpp', ", 0), 0u) << salida;
    EXPECT_EQ(registrosVivos(), antes);
}

TEST(ImportacionDrelk, ArchivosQueFaltanONoSonDeLaAplicacion) {
    const pruebas::CarpetaTemporal temporal;
    const auto& carpeta = temporal.ruta();
    // Another tool's gbXML: a Shade surface, a wall at tilt "90.000000".
    const auto gb = carpeta / "otra.gbxml";
    // The stream is a temporary, so it is closed at the end of the statement and the file is
    // completely written before the import opens it.
    std::ofstream(gb) << R"(<gbXML xmlns="http://www.gbxml.org/schema"><Campus>
<Surface id="s1" surfaceType="Shade"><Name>a</Name><Tilt>90</Tilt></Surface>
<Surface id="s2" surfaceType="ExteriorWall" exposedToSun="true"><Name>b</Name><Tilt>90.000000</Tilt></Surface>
</Campus></gbXML>)";
    const auto vacia = carpeta / "vacia.xml";
    // Opening the stream is what creates the file; nothing is written, so it stays at zero bytes.
    std::ofstream(vacia).flush();
    // Covers an extension file that exists but is empty and one that is not there. Both have to
    // end in an ErrorDrelk. Each round uses a new project, so the second does not see anything of
    // the first.
    for (const auto& x : {vacia, carpeta / "no-existe.xml"}) {
        auto p = Proyecto::crear();
        EXPECT_THROW(importarDeArchivosDrelk(*p, gb, x, kEdificio), ErrorDrelk) << x;
        EXPECT_TRUE(p->relacionados("cerramientos").empty());
    }
}

// The surface kind table, one case per row and per trap of its comparisons.
struct CasoSuperficie {
    // Used as the test's name, so it must be unique in the table and contain neither spaces nor
    // punctuation.
    const char* nombre;
    // Text and not a number, because it is pasted into the document as written: the blanks of "
    // 9.0e1 " and the comma of "90,0" have to reach the code that reads the tilt.
    const char* tilt;
    const char* tipo;  // nullptr: no surfaceType
    const char* sol;   // nullptr: no exposedToSun
    // The id decides between the estimated, known and default kinds, and its gender counts.
    // X_Estimado_1 gives the estimated kind for a SlabOnGrade but the default one for an
    // ExposedFloor, and X_Conocido_1 gives a SlabOnGrade the default. "Nada" is the id of no
    // construction.
    const char* construccion;
    const char* clase;  // "" : no element
    // Expected true where an estimated kind was chosen and the extension document has the
    // construction. X_Estimada_1 on a surface that falls to the default kind still gives false.
    bool estaXML;
};

void PrintTo(const CasoSuperficie& c, std::ostream* os) {
    *os << c.nombre;
}

class TablaSuperficies : public ::testing::TestWithParam<CasoSuperficie> {};

// Builds a document around a single surface and checks which kind the import picks for it, going
// by claseTabla.
TEST_P(TablaSuperficies, LaPrimeraFilaQueAdmiteLaSuperficie) {
    const auto& c = GetParam();
    std::string s = "<Surface id=\"Surface_1\"";
    // The pointer is tested, not the text. nullptr leaves the attribute out, while "" writes it
    // empty, and the table uses both: FachadaTerreno has an empty exposedToSun and CubiertaTerreno
    // has none.
    if (c.tipo) s += std::string(" surfaceType=\"") + c.tipo + "\"";
    if (c.sol) s += std::string(" exposedToSun=\"") + c.sol + "\"";
    s += std::string(" constructionIdRef=\"") + c.construccion + "\"><Name>s</Name>" +
         "<RectangularGeometry><Tilt>" + c.tilt +
         "</Tilt><Width>1</Width><Height>1</Height></RectangularGeometry></Surface>";
    // The constructions cover the endings the table plays with. X_Vacia_Estimada has no children,
    // which makes a wall fall back to the default kind although the id contains "Estimada".
    const std::string gb =
        std::string("<gbXML xmlns=\"http://www.gbxml.org/schema\">") + s +
        "<Construction id=\"X_Estimada_1\"><U-value>1</U-value></Construction>"
        "<Construction id=\"X_Estimado_1\"><U-value>1</U-value></Construction>"
        "<Construction id=\"X_Conocida_1\"><U-value>1</U-value></Construction>"
        "<Construction id=\"X_Conocido_1\"><U-value>1</U-value></Construction>"
        "<Construction id=\"X_EstimadaConocida_1\"><U-value>1</U-value></Construction>"
        "<Construction id=\"X_Vacia_Estimada\"/></gbXML>";
    // Twins exist for two ids only. X_EstimadaConocida_1 has none, so its wall is of the estimated
    // kind and still has estaXML false.
    const std::string x =
        "<Drelkxml xmlns=\"urn:drelk\"><Construction id=\"X_Estimada_1\"/>"
        "<Construction id=\"X_Vacia_Estimada\"/></Drelkxml>";
    const auto [p, salida] = importar(gb, x);
    const auto elementos = de(*p, "cerramientos");
    // With no kind expected it is not enough that no element appears: the omission must also be
    // reported. The test stops here because there is no element to look at.
    if (std::string(c.clase).empty()) {
        EXPECT_TRUE(elementos.empty());
        EXPECT_TRUE(contiene(avisosImportacion(*p), "superficie \"Surface_1\" omitida"));
        return;
    }
    ASSERT_EQ(elementos.size(), 1u);
    EXPECT_EQ(texto(*elementos[0], "claseTabla"), c.clase);
    EXPECT_EQ(elementos[0]->getBool("estaXML"), c.estaXML);
}

// Some rows test which condition wins. X_EstimadaConocida_1 contains both words and gives the
// estimated kind. A Ceiling or an InteriorFloor is accepted at tilt 90, and a Ceiling at 0 is not.
// A Roof with exposedToSun "false" fits neither the outside row nor the ground row, which takes
// the one without the attribute.
INSTANTIATE_TEST_SUITE_P(
    ImportacionDrelk, TablaSuperficies,
    ::testing::Values(
        CasoSuperficie{"SinTipoInclinada0", "0", nullptr, nullptr, "X_Estimada_1",
                       "FachadaExteriorDefecto", false},
        CasoSuperficie{"SinTipoInclinada45", "45", nullptr, nullptr, "X_Estimada_1", "", false},
        CasoSuperficie{"FachadaEstimada", "90", "ExteriorWall", "true", "X_Estimada_1",
                       "FachadaExteriorEstimada", true},
        CasoSuperficie{"FachadaEstimadaYConocida", "90", "ExteriorWall", "true",
                       "X_EstimadaConocida_1", "FachadaExteriorEstimada", false},
        // A tilt is a number however it is written; a decimal comma is no number.
        CasoSuperficie{"FachadaInclinacion90Punto0", "90.0", "ExteriorWall", "true", "X_Estimada_1",
                       "FachadaExteriorEstimada", true},
        CasoSuperficie{"FachadaInclinacionConExponente", " 9.0e1 ", "ExteriorWall", "true",
                       "X_Estimada_1", "FachadaExteriorEstimada", true},
        CasoSuperficie{"FachadaInclinacionConComa", "90,0", "ExteriorWall", "true", "X_Estimada_1",
                       "", false},
        CasoSuperficie{"FachadaSinSol", "90", "ExteriorWall", nullptr, "X_Estimada_1", "", false},
        CasoSuperficie{"FachadaConstruccionSinHijos", "90", "ExteriorWall", "true",
                       "X_Vacia_Estimada", "FachadaExteriorDefecto", false},
        CasoSuperficie{"FachadaSinConstruccion", "90", "ExteriorWall", "true", "Nada",
                       "FachadaExteriorDefecto", false},
        CasoSuperficie{"CubiertaAlSol", "0", "Roof", "true", "X_Conocida_1",
                       "CubiertaExteriorConocida", false},
        CasoSuperficie{"CubiertaSolFalse", "0", "Roof", "false", "X_Conocida_1", "", false},
        CasoSuperficie{"CubiertaTerreno", "0", "Roof", nullptr, "X_Estimada_1",
                       "CubiertaTerrenoEstimada", true},
        CasoSuperficie{"FachadaTerreno", "90", "UndergroundWall", "", "X_Conocida_1",
                       "FachadaTerrenoConocida", false},
        CasoSuperficie{"SueloExteriorEstimado", "180", "ExposedFloor", nullptr, "X_Estimado_1",
                       "SueloExteriorDefecto", false},
        CasoSuperficie{"SueloTerrenoEstimado", "0", "SlabOnGrade", nullptr, "X_Estimado_1",
                       "SueloTerrenoEstimado", false},
        CasoSuperficie{"SueloTerrenoConocido", "0", "SlabOnGrade", nullptr, "X_Conocido_1",
                       "SueloTerrenoDefecto", false},
        CasoSuperficie{"ParticionVertical", "90", "InteriorWall", nullptr, "X_Estimada_1",
                       "ParticionInteriorVerticalEstimada", true},
        CasoSuperficie{"TechoA90", "90", "Ceiling", nullptr, "X_Conocida_1",
                       "ParticionHorizontalSuperiorConocida", false},
        CasoSuperficie{"TechoA0", "0", "Ceiling", nullptr, "X_Conocida_1", "", false},
        CasoSuperficie{"SueloInteriorA90", "90", "InteriorFloor", nullptr, "Nada",
                       "ParticionHorizontalInferiorDefecto", false},
        CasoSuperficie{"SombraDeOtraHerramienta", "90", "Shade", nullptr, "Nada", "", false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The generator table: mode and type of the twin, the power's fuel.
struct CasoGenerador {
    const char* nombre;
    // Written as the calculationType of the record in the extension document.
    const char* modo;
    // Written as the GeneratorType text. Blanks count: "Maquina frigorífica" gives a heat pump,
    // and the same text with a blank at the end is skipped.
    const char* tipo;
    // Written as the powerType of the equipment in the gbXML document, so it comes from the other
    // side of the pair than modo and tipo.
    const char* combustible;
    const char* clase;  // "" : skipped
};

void PrintTo(const CasoGenerador& c, std::ostream* os) {
    *os << c.nombre;
}

class TablaGeneradores : public ::testing::TestWithParam<CasoGenerador> {};

// Both documents use the id "g", so the equipment has its twin and an omission can only be due to
// mode, type or fuel.
TEST_P(TablaGeneradores, LaPrimeraFilaQueAdmiteElGemelo) {
    const auto& c = GetParam();
    const std::string gb =
        std::string(
            "<gbXML xmlns=\"http://www.gbxml.org/schema\"><HydronicLoop>"
            "<HydronicLoopEquipment id=\"g\"><Name>G</Name><Power powerType=\"") +
        c.combustible + "\">1</Power></HydronicLoopEquipment></HydronicLoop></gbXML>";
    const std::string x = std::string(
                              "<Drelkxml xmlns=\"urn:drelk\"><HydronicLoopEquipment "
                              "id=\"g\" calculationType=\"") +
                          c.modo + "\"><GeneratorType>" + c.tipo +
                          "</GeneratorType></HydronicLoopEquipment></Drelkxml>";
    const auto [p, salida] = importar(gb, x);
    const auto instalaciones = de(*p, "instalaciones");
    // An empty class means the generator has to be left out and a warning given for it.
    if (std::string(c.clase).empty()) {
        EXPECT_TRUE(instalaciones.empty());
        EXPECT_TRUE(contiene(avisosImportacion(*p), "generador omitido"));
        return;
    }
    ASSERT_EQ(instalaciones.size(), 1u);
    EXPECT_EQ(texto(*instalaciones[0], "claseTabla"), c.clase);
}

// The fuel matters for some rows only: an estimated boiler on electricity becomes
// CalderaElectricaEstimada, while a known one stays CalderaConocida. "Caldera o Bomba de Calor"
// mentions both machines and ends as a boiler. "Efecto Joule" has a kind when estimated and none
// when known.
INSTANTIATE_TEST_SUITE_P(
    ImportacionDrelk, TablaGeneradores,
    ::testing::Values(CasoGenerador{"EfectoJoule", "Estimado según Instalación", "Efecto Joule",
                                    "Electricity", "EfectoJouleEstimada"},
                      CasoGenerador{"CalderaDeGas", "Estimado según Instalación",
                                    "Caldera Estándar", "NaturalGas", "CalderaEstimada"},
                      CasoGenerador{"CalderaElectrica", "Estimado según Instalación",
                                    "Caldera Estándar", "Electricity", "CalderaElectricaEstimada"},
                      CasoGenerador{"CalderaConocidaElectrica", "Conocido (Ensayado/justificado)",
                                    "Caldera", "Electricity", "CalderaConocida"},
                      CasoGenerador{"EfectoJouleConocido", "Conocido (Ensayado/justificado)",
                                    "Efecto Joule", "Electricity", ""},
                      CasoGenerador{"MaquinaFrigorifica", "Estimado según Instalación",
                                    "Maquina frigorífica", "Electricity", "BombaDeCalorEstimada"},
                      CasoGenerador{"MaquinaFrigorificaConBlanco", "Estimado según Instalación",
                                    "Maquina frigorífica ", "Electricity", ""},
                      CasoGenerador{"BombaDeCalorVariable", "Estimado según Instalación",
                                    "Bomba de Calor - Caudal Ref. Variable", "Electricity",
                                    "BombaDeCalorEstimada"},
                      CasoGenerador{"CalderaYBomba", "Estimado según Instalación",
                                    "Caldera o Bomba de Calor", "NaturalGas", "CalderaEstimada"},
                      CasoGenerador{"PorCurva", "Estimado según curva de rendimiento", "Caldera",
                                    "NaturalGas", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// What the import leaves out is named: the openings of a surface left out, an
// opening no surface holds, a pattern's link to either, a generator record
// with no gbXML equipment (the known and curve heat pumps have none).
TEST(ImportacionDrelk, LoQueSeDejaFueraSeNombra) {
    // The replacement ends with the marker it replaces, so the new elements go in before the shade
    // and the shade itself is kept. Surface_11 has tilt 45, which no wall kind accepts, and
    // Window_13 sits directly under Campus.
    const std::string gb = con(
        kGb, "<Surface id=\"Shade-1\"",
        R"(<Surface id="Surface_11" surfaceType="ExteriorWall" exposedToSun="true" constructionIdRef="FachadaExteriorConocida_7">
   <Name>Muro inclinado</Name><RectangularGeometry><Tilt>45</Tilt><Width>2</Width><Height>2</Height></RectangularGeometry>
   <Opening id="Window_12" windowTypeIdRef="EstimatedWindow3"><Name>V caída</Name></Opening></Surface>
  <Opening id="Window_13"><Name>V suelta</Name></Opening>
  <Surface id="Shade-1")");
    // The raw string takes the delimiter x because its content has a closing parenthesis followed
    // by a quote, in "Conocido (Ensayado/justificado)", which would end a plain raw string too
    // early.
    const std::string x = extension(
        "3",
        R"x(<ShadowPattern><Name>P4</Name><AdjacentWindowId windowIdRef="Window_12"/></ShadowPattern>
   <HydronicLoopEquipment id="HydronicLoopEquiment_5" calculationType="Conocido (Ensayado/justificado)">
    <Zone>Zona A</Zone><GeneratorType>Bomba de Calor</GeneratorType></HydronicLoopEquipment>)x");
    const auto [p, salida] = importar(gb, x);
    const auto avisos = avisosImportacion(*p);
    const auto huecos = de(*p, "huecos");
    // Of the three openings in the document, the one on the imported wall remains.
    ASSERT_EQ(huecos.size(), 1u);
    EXPECT_EQ(texto(*huecos[0], "nombre"), "V1");
    for (const char* aviso :
         {"hueco \"Window_12\" («V caída») omitido: su superficie \"Surface_11\" se ha omitido",
          "hueco \"Window_13\" («V suelta») omitido: ninguna superficie lo contiene",
          "el patrón de sombras «P4» no se aplica a \"Window_12\"",
          "HydronicLoopEquipment[@id=\"HydronicLoopEquiment_5\"]: generador omitido («Bomba de "
          "Calor», Conocido (Ensayado/justificado), zona «Zona A»)"})
        EXPECT_TRUE(contiene(avisos, aviso)) << aviso;
}

// An import adds records: into a project that holds some already it would
// double them, so it is refused, naming the project, which keeps its own.
TEST(ImportacionDrelk, UnProyectoConRegistrosSeRechaza) {
    auto p = Proyecto::crear();
    // The name is set because the refusal is expected to quote it: «Casa de Ana».
    p->relacionado("datosAdministrativos")->set("nombre", "Casa de Ana");
    // The returned pointer is dropped. The zone stays with its project, as the size check at the
    // end of the test shows, and it is the one record counted in "(1 zonas)".
    modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Zona A"}, {"superficie", 50.0}});
    ::testing::internal::CaptureStdout();
    try {
        importarDeTextosDrelk(*p, kGb, extension(), "a.gbxml", "a.xml", kEdificio, {},
                              sustitutoDoble());
        ::testing::internal::GetCapturedStdout();
        FAIL() << "importó";
    } catch (const modelo::ErrorModelo& e) {
        ::testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string(e.what()).find("El proyecto «Casa de Ana» ya tiene registros (1 "
                                             "zonas)"),
                  std::string::npos)
            << e.what();
    }
    // Still the one zone made above. The pair would have brought two more, so 3 here would mean
    // that the import had gone ahead.
    EXPECT_EQ(de(*p, "zonas").size(), 1u);
    EXPECT_TRUE(de(*p, "cerramientos").empty());
}

// An extension document given by its bare name lies in the current folder:
// the pictures it names are read from there.
TEST(ImportacionDrelk, ExtensionPorSuNombreSoloTomaSuCarpeta) {
    pruebas::CarpetaTemporal carpeta;
    std::ofstream(carpeta.ruta() / "a.gbxml") << kGb;
    // The picture element is put in front of sb:Tipology, whose opening tag is repeated in the
    // replacement so that the document stays well formed.
    std::ofstream(carpeta.ruta() / "a.xml") << con(
        extension(), "<sb:Tipology>", "<sb:BuildingImage>foto.png</sb:BuildingImage><sb:Tipology>");
    std::ofstream(carpeta.ruta() / "foto.png") << "png";
    // The current folder belongs to the whole process. It is restored on the normal path and on
    // the exception path, or later tests would run inside the temporary folder.
    const auto antes = std::filesystem::current_path();
    std::filesystem::current_path(carpeta.ruta());
    auto p = Proyecto::crear();
    ::testing::internal::CaptureStdout();
    try {
        // Neither name has a folder part, so the parent of the path is empty. The import has to
        // take that as the current folder when it looks for foto.png.
        importarDeArchivosDrelk(*p, "a.gbxml", "a.xml", kEdificio, sustitutoDoble());
    } catch (...) {
        ::testing::internal::GetCapturedStdout();
        std::filesystem::current_path(antes);
        throw;
    }
    ::testing::internal::GetCapturedStdout();
    std::filesystem::current_path(antes);
    // rutaSource must hold the full folder and not the empty parent of "a.xml".
    EXPECT_EQ(std::filesystem::path(texto(*p, "rutaSource")), carpeta.ruta());
    EXPECT_EQ(texto(*p->relacionado("datosGenerales"), "imagen"), "cG5n");  // "png" in Base64
}

// With the real readers: a pair of two layered walls of one construction and
// a known partition whose construction gives no U.
std::string parConCapas(const std::string& particion = "") {
    // The extra surface goes in after the two walls, still inside Campus. Tabique_Conocida is
    // present even when no surface uses it, and its U-value element is empty. Each layer leads to
    // one material, L1 to M1 and L2 to M2.
    return R"(<gbXML xmlns="http://www.gbxml.org/schema"><Campus id="c">
 <Building id="b"><Name>Casa</Name><Area>100</Area></Building>
 <Surface id="Surface_1" surfaceType="ExteriorWall" exposedToSun="true" constructionIdRef="Muro_Conocida">
  <Name>Muro norte</Name><RectangularGeometry><Azimuth>0</Azimuth><Tilt>90</Tilt><Width>4</Width><Height>2.5</Height></RectangularGeometry></Surface>
 <Surface id="Surface_2" surfaceType="ExteriorWall" exposedToSun="true" constructionIdRef="Muro_Conocida">
  <Name>Muro sur</Name><RectangularGeometry><Azimuth>180</Azimuth><Tilt>90</Tilt><Width>6</Width><Height>2.5</Height></RectangularGeometry></Surface>)" +
           particion + R"(</Campus>
 <Construction id="Muro_Conocida"><Name>Muro de ladrillo</Name><LayerId layerIdRef="L1"/><LayerId layerIdRef="L2"/></Construction>
 <Construction id="Tabique_Conocida"><Name>Tabique</Name><U-value/></Construction>
 <Layer id="L1"><Name>Ladrillo</Name><MaterialId materialIdRef="M1"/></Layer>
 <Layer id="L2"><Name>Yeso</Name><MaterialId materialIdRef="M2"/></Layer>
 <Material id="M1"><Name>Ladrillo</Name><Thickness>0.24</Thickness><Conductivity>0.35</Conductivity><Density>1000</Density><SpecificHeat>1000</SpecificHeat></Material>
 <Material id="M2"><Name>Yeso</Name><Thickness>0.015</Thickness><Conductivity>0.57</Conductivity><Density>1150</Density><SpecificHeat>1000</SpecificHeat></Material>
</gbXML>)";
}

// Has no Construction records and no sb:Building, so what the tests below find out about walls and
// partitions comes from the gbXML side.
const char* kExtensionMinima =
    R"(<Drelkxml xmlns="urn:drelk"><EPC><ProgramType>Residencial</ProgramType><QIV><CustomerData><Name>C</Name></CustomerData></QIV></EPC></Drelkxml>)";

TEST(ImportacionDrelk, UnaConstruccionDaUnSistemaConstructivo) {
    // The {} replaces the default doubles with an empty substitute.
    const auto [p, salida] = importar(parConCapas(), kExtensionMinima, {});
    const auto muros = de(*p, "cerramientos");
    ASSERT_EQ(muros.size(), 2u);
    const auto sistemas = de<SistemaConstructivo>(*p, "sistemasConstructivos");
    // Both walls refer to Muro_Conocida, so making one system per wall would give 2 here. The loop
    // below then checks that the walls share the very same object.
    ASSERT_EQ(sistemas.size(), 1u);
    // One material for each of the two layers, brick and plaster.
    EXPECT_EQ(sistemas[0]->materiales().size(), 2u);
    for (const auto& m : muros)
        EXPECT_EQ(m->getRegistro<modelo::Model>("sistemaConstructivo"), sistemas[0]);
}

// A known partition read without U cannot be worked out: the import fails
// naming its surface, and leaves nothing.
TEST(ImportacionDrelk, ParticionConocidaSinUFallaNombrandola) {
    auto p = Proyecto::crear();
    const auto antes = registrosVivos();
    ::testing::internal::CaptureStdout();
    try {
        importarDeTextosDrelk(
            *p,
            parConCapas(
                R"(<Surface id="Surface_3" surfaceType="InteriorWall" constructionIdRef="Tabique_Conocida">
  <Name>Tabique escalera</Name><RectangularGeometry><Tilt>90</Tilt><Width>3</Width><Height>2.5</Height></RectangularGeometry></Surface>)"),
            kExtensionMinima, "a.gbxml", "a.xml", kEdificio);
        ::testing::internal::GetCapturedStdout();
        FAIL() << "importó";
    } catch (const ErrorDrelk& e) {
        ::testing::internal::GetCapturedStdout();
        // The message is checked in two pieces, here the place and the partition's name and below
        // the missing field, so the wording between them is free to change.
        EXPECT_NE(std::string(e.what()).find("Surface[@id=\"Surface_3\"]: La partición Tabique "
                                             "escalera"),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("no tiene uConocida"), std::string::npos) << e.what();
    }
    // The two walls come before the partition in the document, so the failure comes after them,
    // and what was made for them has to be gone as well.
    EXPECT_EQ(registrosVivos(), antes);
}

}  // namespace

// A project discarded after an import is freed once its last holder lets it go:
// nothing the import copied onto it keeps it alive.
TEST(ImportacionDrelk, UnProyectoDescartadoSeLibera) {
    // A weak_ptr watches the project without keeping it alive, and it is declared outside the
    // block so that it can be asked after p has gone.
    std::weak_ptr<Proyecto> debil;
    {
        // Takes the pointer out of a temporary Resultado that dies at the end of the statement,
        // which leaves p as the test's only hold on the project.
        auto p = importar(kGb, extension()).p;
        debil = p;
        descartarProyecto(*p);
    }
    // Holds only if no shared_ptr to the project is left anywhere. A record or a stored function
    // that kept one, or a cycle between the project and its records, would make this fail.
    EXPECT_TRUE(debil.expired());
}
