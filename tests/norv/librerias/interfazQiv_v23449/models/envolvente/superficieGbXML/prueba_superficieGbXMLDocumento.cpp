// A project with one element of every kind that writes a surface (and the
// kinds that write none), zones named with blanks and accents and walls with
// several openings and multipliers: its whole gbXML document is valid against
// the official schema, every reference resolves, and one seed gives the same
// surfaces twice.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacionDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/recorridos.h"
#include "tests/comun/fuenteHostFalsa.h"
#include "tests/comun/registrosPrueba.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/proyecto/documentos/validacionEsquema.h"

namespace {

using namespace norv::interfazQiv;

// The call runs while the namespace's constants are initialised, so the environment is registered
// before main starts the tests. GoogleTest takes ownership of the pointer and deletes it, so
// nothing here may free it; the constant exists to give the call a place to run.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

const std::string kEsquema = NORV_ESQUEMA_GBXML;

// Serialises the node with its whole subtree, so two equal texts mean the same attributes,
// children, coordinates and order, not just the same ids.
std::string texto(pugi::xml_node n) {
    std::ostringstream s;
    n.print(s);
    return s.str();
}

// Holds the shared project for the tests below. The helpers read p and sistema, so both must be
// set before the first elemento() call and p before the first zona(). GoogleTest builds a new
// fixture for each test, which is why a test can change the records without affecting the next.
class ProyectoConTodasLasSuperficies : public ::testing::Test {
  protected:
    // Creation order is part of the fixture: the surface types are expected in the order in which
    // the elements are made here, and the import test pairs records by position. A new element has
    // to go in at the place where its type belongs in that expected list.
    void SetUp() override {
        p = pruebas::proyectoGbXML();
        // The known upper partition takes its mass from the period's table.
        p->relacionado("datosGenerales")->set("normativaVigente", "Anterior");
        // Both names need work before they can serve as XML ids, since blanks are not allowed
        // there while accented letters are. The surfaces refer to these zones, so the ids must
        // come out the same where they are defined and where they are referenced.
        auto sala = zona("Sala de reuniones");
        auto almacen = zona("Almacén Ñ 2");
        // One construction is shared by every element that elemento() makes, so a change to it, as
        // in the import test, reaches them all.
        sistema = modelo::crear<SistemaConstructivo>({{"proyecto", p}, {"nombre", "Muro"}});
        // A test material is enough for writing the gbXML. The import test swaps it for a full
        // Material, because there the layers have to be read back as well.
        sistema->set("material1", modelo::crear<pruebas::MaterialPrueba>({{"nombre", "Ladrillo"}}));

        auto sur = elemento<FachadaExteriorDefecto>(
            "Fachada sur", sala, {{"orientacion", "Sur"}, {"longitud", 12.0}, {"altura", 3.0}});
        // The multiplier does not repeat the opening. The five openings below have multipliers 3,
        // unset, 0, 2 and unset, and the document is expected to hold five Opening elements, so
        // even the one with 0 is written.
        hueco(sur, "V1", {{"longitud", 1.2}, {"altura", 1.5}, {"multiplicador", 3.0}});
        // Given by area alone, with no sides, unlike the other openings.
        hueco(sur, "V2", {{"superficie", 2.0}});
        hueco(sur, "V3", {{"longitud", 0.9}, {"altura", 2.1}, {"multiplicador", 0.0}});
        // The orientation is a short code here and a full word in the other two walls, so the
        // round trip has to restore both spellings from the azimuth.
        auto este = elemento<FachadaExteriorEstimada>(
            "Fachada este", almacen, {{"orientacion", "NE"}, {"superficie", 30.0}});
        hueco(este, "V4", {{"longitud", 1.0}, {"altura", 1.0}, {"multiplicador", 2.0}});
        hueco(este, "V5", {{"longitud", 2.0}, {"altura", 1.0}});
        // No height: no outline, and the rest of the document as usual.
        elemento<FachadaExteriorConocida>("Fachada oeste", sala,
                                          {{"orientacion", "Oeste"}, {"longitud", 7.0}});
        elemento<SueloExteriorDefecto>("Voladizo", sala, {{"superficie", 9.0}});
        // The one element without a zone: the writer must cope with the empty relation, and the
        // import test compares its zone name as an empty text.
        elemento<SueloExteriorEstimada>("Porche", nullptr, {{"longitud", 3.0}, {"altura", 2.0}});
        elemento<SueloExteriorConocida>("Suelo conocido", sala, {{"superficie", 4.0}});
        elemento<SueloTerrenoEstimado>("Solera", sala, {{"superficie", 20.0}});
        elemento<SueloTerrenoDefecto>("Solera 2", almacen, {{"longitud", 5.0}});
        elemento<SueloTerrenoConocido>("Solera conocida", almacen, {{"superficie", 4.0}});
        elemento<ParticionInteriorVerticalEstimada>("Tabique garaje", sala, {{"superficie", 20.0}});
        // No area is given, so the import test falls back to the sides for the value it expects:
        // 4.0 x 2.5 = 10.
        elemento<ParticionInteriorVerticalDefecto>("Tabique trastero", almacen,
                                                   {{"longitud", 4.0}, {"altura", 2.5}});
        elemento<ParticionInteriorVerticalConocida>("Tabique escalera", sala,
                                                    {{"superficie", 20.0}});
        // Area and one side together. The area wins when the import test works out what to expect:
        // 9.0, without looking for the missing height.
        elemento<ParticionHorizontalSuperiorConocida>("Techo bajo cubierta", sala,
                                                      {{"longitud", 5.0}, {"superficie", 9.0}});
        elemento<ParticionHorizontalSuperiorEstimada>("Techo 2", almacen, {{"superficie", 16.0}});
        elemento<ParticionHorizontalSuperiorDefecto>("Techo 3", sala,
                                                     {{"longitud", 2.0}, {"altura", 3.0}});
        elemento<ParticionHorizontalInferiorConocida>("Suelo sobre garaje", sala,
                                                      {{"altura", 4.0}, {"superficie", 12.0}});
        elemento<ParticionHorizontalInferiorEstimada>("Suelo 2", almacen, {{"superficie", 6.25}});
        elemento<ParticionHorizontalInferiorDefecto>("Suelo 3", almacen, {{"superficie", 6.25}});
    }
    // The zone joins the project through its "proyecto" field. The 40.0 is a plain filler area
    // shared by both zones; no check here depends on it.
    std::shared_ptr<Zona> zona(const std::string& nombre) {
        auto z = modelo::crear<Zona>({{"proyecto", p}, {"nombre", nombre}});
        z->set("superficie", 40.0);
        return z;
    }
    // Builds an element of kind T in three layers: the common relations, then the construction
    // values of the known kinds, then the caller's values. SetUp drops the returned pointer, yet
    // the element stays reachable through the project's "cerramientos", which is where the import
    // test finds it.
    template <class T>
    std::shared_ptr<T> elemento(const std::string& nombre, const std::shared_ptr<Zona>& z,
                                const modelo::Valores& valores) {
        auto c = modelo::crear<T>();
        c->set("proyecto", p);
        c->set("nombre", nombre);
        // A null zone is accepted and leaves the element without one.
        c->set("zona", z);
        c->set("sistemaConstructivo", sistema);
        // Known by its values: the construction is written from them.
        if constexpr (std::is_base_of_v<CerramientoConocido, T> ||
                      std::is_base_of_v<ParticionInteriorConocida, T>) {
            // Turns the layers off so that the U of 0.5 and the mass of 200 stand in for them. The
            // test is made at compile time from the base class, so a new known kind gets these
            // values just by deriving from one of the two bases.
            c->set("definidoPorCapas", false);
            c->set("uConocida", 0.5);
            c->set("masaM2Conocida", 200.0);
        }
        // Applied last, so a caller can override any value set above.
        for (const auto& [campo, valor] : valores) c->set(campo, valor);
        return c;
    }
    // The measures come by value, so the fixed arguments are added to a private copy. The record
    // is not returned: it is reached later through the project's "huecos" and its own
    // "cerramiento".
    void hueco(const std::shared_ptr<Cerramiento>& muro, const std::string& nombre,
               modelo::Kwargs medidas) {
        medidas.insert({{"proyecto", p},
                        {"cerramiento", muro},
                        {"nombre", nombre},
                        {"porcMarco", 30.0},
                        {"UvidrioConocido", 2.7},
                        {"GvidrioConocido", 0.75},
                        {"UmarcoConocido", 5.7}});
        Hueco::crearConArgumentos<HuecoConocido>(medidas);
    }
    std::vector<std::string> superficies() {
        // Seeding again before each document restarts the random coordinates. Without it a second
        // call would go on with the sequence where the first left it and give other positions.
        fijarSemillaCoordenadasAleatorias(kSemillaCoordenadasAleatoriasPorDefecto);
        auto doc = documentoGbXML(*p);
        std::vector<std::string> r;
        for (auto s = doc->document_element().child("Campus").child("Surface"); s;
             s = s.next_sibling("Surface"))
            r.push_back(texto(s));
        return r;
    }
    std::shared_ptr<Proyecto> p;
    std::shared_ptr<SistemaConstructivo> sistema;
};

TEST_F(ProyectoConTodasLasSuperficies, DocumentoValidoConSusReferencias) {
    auto doc = documentoGbXML(*p);  // throws on an id used twice or a reference to nothing
    std::ostringstream s;
    doc->save(s);
    // The checker returns its complaints as text, so an empty result means a valid document. The
    // whole XML is printed on failure because a complaint is hard to place without it.
    EXPECT_EQ(pruebas::erroresEsquema(s.str(), kEsquema), "") << s.str();

    std::vector<std::string> tipos;
    std::size_t aperturas = 0;
    for (auto sup = doc->document_element().child("Campus").child("Surface"); sup;
         sup = sup.next_sibling("Surface")) {
        tipos.emplace_back(sup.attribute("surfaceType").value());
        for (auto o : sup.children("Opening")) {
            (void)o;
            ++aperturas;
        }
    }
    // SetUp makes 18 elements and 15 surfaces are expected: one exterior floor, one ground floor
    // and one lower partition write nothing. The wall without a height still counts among the
    // three exterior walls.
    EXPECT_EQ(tipos,
              (std::vector<std::string>{
                  "ExteriorWall", "ExteriorWall", "ExteriorWall", "ExposedFloor", "ExposedFloor",
                  "SlabOnGrade", "SlabOnGrade", "InteriorWall", "InteriorWall", "InteriorWall",
                  "Ceiling", "Ceiling", "Ceiling", "InteriorFloor", "InteriorFloor"}));
    EXPECT_EQ(aperturas, 5u);
}

TEST_F(ProyectoConTodasLasSuperficies, UnaSemillaDaLasMismasSuperficies) {
    const auto primera = superficies();
    // Guards the comparison below: two empty lists would also be equal.
    ASSERT_EQ(primera.size(), 15u);
    EXPECT_EQ(superficies(), primera);
}

// Through the pair's import, with the records of the energy-data document as
// the extension: the same surfaces come back (kind and mode, area within the
// texts' rounding, wall azimuths, zone), each wall with its openings.
TEST_F(ProyectoConTodasLasSuperficies, IdaYVueltaPorLaImportacionDelPar) {
    // A whole material, as both documents write it.
    auto grupo = modelo::crear<GrupoMaterial>({{"nombre", "Fábricas"}});
    sistema->set("material1", modelo::crear<Material>({{"nombre", "Ladrillo"},
                                                       {"espesor", 0.2},
                                                       {"conductividad", 0.5},
                                                       {"densidad", 1000.0},
                                                       {"calorEspecifico", 1000.0},
                                                       {"factorDifusionVaporAgua", 10.0},
                                                       {"grupo", grupo}}));
    // The construction keeps the thickness of its layer apart from the material, so it is set here
    // to the same 0.2 that the material carries.
    sistema->set("espesorMaterial1", 0.2);
    // The lower estimated partition with a U its own calculation gives.
    for (const auto& c : p->relacionados("cerramientos"))
        if (c->esInstanciaDe<ParticionHorizontalInferiorEstimada>())
            for (const auto& [campo, valor] :
                 modelo::Valores{{"modoDefinicionUparticion", "Por defecto"},
                                 {"tipoEspacioNoHabitable", "Garaje/espacio enterrado"},
                                 {"gradoVentilacion", "Ligeramente Ventilado"},
                                 {"superficieCerramiento", 30.0},
                                 {"volumenEspacioNoHabitable", 50.0},
                                 {"perimetro", 10.0}})
                c->set(campo, valor);
    // Fixes the random coordinates so that a failure can be repeated with the same document.
    fijarSemillaCoordenadasAleatorias(kSemillaCoordenadasAleatoriasPorDefecto);
    const auto docGb = documentoGbXML(*p);
    std::ostringstream gb;
    docGb->save(gb);
    // The second document of the pair: the project's root XML, with the records written under an
    // EPC/QIV branch added here. The writer must return nothing, which is checked before the text
    // is used.
    auto docX = p->getRootXML();
    auto qiv = docX->document_element().append_child("EPC").append_child("QIV");
    EXPECT_TRUE(escribirRegistrosXML(*p, qiv).empty());
    std::ostringstream x;
    docX->save(x);

    // A separate project, so whatever is found in it came through the two texts. Its records have
    // ids of their own, hence the matching by position and name further down.
    auto q = Proyecto::crear();
    ::testing::internal::CaptureStdout();
    // The output is being captured, and GoogleTest aborts if a second capture starts while one is
    // open, so both ways out of this block collect it. On failure it is added to the message, and
    // the test returns because q may be half filled.
    try {
        importarDeTextosDrelk(*q, gb.str(), x.str(), "p.gbxml", "p.xml", "urn:edificio");
    } catch (const std::exception& e) {
        ADD_FAILURE() << ::testing::internal::GetCapturedStdout() << e.what();
        return;
    }
    ::testing::internal::GetCapturedStdout();
    // An import can finish and still leave an element out with a note. Notes containing "omitida"
    // fail the test here; other notes are accepted.
    for (const auto& a : avisosImportacion(*q))
        EXPECT_EQ(a.find("omitida"), std::string::npos) << a;

    // The elements that really have a surface in the document, found by the id "Surface_" plus the
    // record id. Those that write none cannot come back, so they are left out of the comparison,
    // and the order of p is kept.
    std::vector<std::shared_ptr<modelo::Model>> escritos;
    for (const auto& c : p->relacionados("cerramientos"))
        if (docGb->document_element().child("Campus").find_child_by_attribute(
                "Surface", "id", ("Surface_" + std::to_string(c->id())).c_str()))
            escritos.push_back(c);
    const auto leidos = q->relacionados("cerramientos");
    // Must stop the test on a mismatch: the loop below indexes leidos with the positions of
    // escritos.
    ASSERT_EQ(leidos.size(), escritos.size());
    // Leads from a record of q to the name of its counterpart in p. The loop fills it and the
    // comparison of openings at the end depends on it.
    std::map<std::shared_ptr<modelo::Model>, std::string> nombreOriginal;
    for (std::size_t i = 0; i < escritos.size(); ++i) {
        const auto &o = escritos[i], &r = leidos[i];
        SCOPED_TRACE(o->nombreClase() + " " + o->getText("nombre"));
        nombreOriginal[r] = o->getText("nombre");
        EXPECT_EQ(r->nombreClase(), o->nombreClase());
        EXPECT_EQ(r->getText("nombre"), o->getText("nombre"));
        const auto area = std::dynamic_pointer_cast<Cerramiento>(o)->getFloatOpt("superficie");
        // A surface written with one side only gives no area back: none, or 0
        // with a note.
        const auto geometria =
            docGb->document_element()
                .child("Campus")
                .find_child_by_attribute("Surface", "id",
                                         ("Surface_" + std::to_string(o->id())).c_str())
                .child("RectangularGeometry");
        if (geometria.child("Width") && geometria.child("Height")) {
            // The stored area comes first and the product of the sides is the fallback. The
            // tolerance is one per cent of the value: for an area of 30 anything from 29.7 to 30.3
            // passes.
            const double esperada = area ? *area : o->getFloat("longitud") * o->getFloat("altura");
            EXPECT_NEAR(r->getFloat("superficie"), esperada, 0.01 * esperada);
        } else {
            EXPECT_EQ(r->getFloatOpt("superficie").value_or(0.0), 0.0);
        }
        if (o->esInstanciaDe<FachadaExterior>()) {
            EXPECT_EQ(r->getText("orientacion"), o->getText("orientacion"));
        }
        // Compared by name, since the two projects hold different zone records; a missing zone on
        // either side counts as an empty name.
        const auto zona = o->getRegistro("zona");
        EXPECT_EQ(r->getRegistro("zona") ? r->getRegistro("zona")->getText("nombre") : "",
                  zona ? zona->getText("nombre") : "");
    }
    // Multisets make the order of the openings irrelevant while still counting repeats, so an
    // opening imported twice or hung on the wrong wall makes them differ.
    std::multiset<std::pair<std::string, std::string>> huecosP, huecosQ;
    for (const auto& h : p->relacionados("huecos"))
        huecosP.emplace(h->getText("nombre"), h->getRegistro("cerramiento")->getText("nombre"));
    // A wall that was never paired yields an empty name through operator[], which shows up as a
    // difference instead of an exception.
    for (const auto& h : q->relacionados("huecos"))
        huecosQ.emplace(h->getText("nombre"), nombreOriginal[h->getRegistro("cerramiento")]);
    EXPECT_EQ(huecosQ, huecosP);
}

}  // namespace
