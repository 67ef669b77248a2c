// Heat pumps, lighting and primary air in the energy-data and gbXML documents,
// read back by the companion-file readers; the faults mended on the way.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesAuxiliar.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/tiposInstalacion.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/documentosPrueba.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/entornoServicios.h"

namespace {

using namespace norv::interfazQiv;
namespace fs = std::filesystem;

using prueba::kPrefijos;

// Both documents of one record, then read back.
struct Documentos : prueba::Documentos {
    // Nothing is cleared between calls, so writing a second record leaves the first one in place
    // beside it. The test with two known heat pumps counts on that to find both in one document.
    void escribir(Instalacion& i) {
        i.exportarAXML(qiv);
        i.exportarAGbXML(campus);
        leer();
    }
    // The element the import driver hands the reader: the gbXML one when the
    // kind has one, else the extension record.
    ArgsDrelk args(const std::shared_ptr<Proyecto>& p, const char* elementoGb,
                   const char* elementoExt) const {
        // At least one of the two names must be given, and the gbXML one wins when both are. The
        // first element of that name is taken, so in a document of several records the later ones
        // are not reached from here.
        return argsDe(p, elementoGb ? gbLeido->raiz().descendientes(elementoGb).at(0)
                                    : extLeido->raiz().descendientes(elementoExt).at(0));
    }
};

class DocumentosServicios : public prueba::EntornoServicios {
  protected:
    // The zone is created inside the project and not handed back. Records refer to it by the text
    // "Planta 1", both when they are built and when they are read, so the two spellings have to
    // agree. No record below covers more than its 200.0.
    static std::shared_ptr<Proyecto> proyecto() {
        auto p = nuevoProyecto(400.0, "D2", "Gran Terciario", "Intensidad Media - 12h");
        modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Planta 1"}, {"superficie", 200.0}});
        return p;
    }
};

// --- one record per kind, there and back ---------------------------------------------------

struct CasoIdaYVuelta {
    // Doubles as the suffix of the generated test name. gtest wants those suffixes unique within
    // the suite and made of unaccented letters, digits and underscores.
    const char* nombre;
    // Builds the filled record inside the project passed in, which must already hold the zone the
    // record names.
    std::function<std::shared_ptr<Instalacion>(const std::shared_ptr<Proyecto>&)> crear;
    // Gives an empty record for the reader to fill. The class is not worked out from the document
    // here, so it has to be the same class that crear builds.
    std::function<std::shared_ptr<Instalacion>()> vacio;
    const char* elementoGb;  // nullptr: the record is in the extension document only
    const char* elementoExt;
    // The fields compared after the round trip. A field that is set in crear but not named here is
    // not compared.
    std::vector<const char*> campos;
};

// gtest finds this through argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoIdaYVuelta& c, std::ostream* os) {
    *os << c.nombre;
}

// The shared base already derives from testing::Test, so the parameter is added with
// WithParamInterface; TestWithParam would bring in a second Test base.
class IdaYVuelta : public DocumentosServicios,
                   public ::testing::WithParamInterface<CasoIdaYVuelta> {};

// The original stays in the project while its copy is read into the same one, so both resolve the
// zone name against the same zone object and can be compared directly.
TEST_P(IdaYVuelta, ElLectorDevuelveLosCampos) {
    const auto& c = GetParam();
    auto p = proyecto();
    auto original = c.crear(p);
    Documentos docs;
    docs.escribir(*original);
    auto leido = c.vacio();
    leido->set("proyecto", p);
    leido->importarDesdeDrelkAQiv(docs.args(p, c.elementoGb, c.elementoExt));
    // A mismatch does not stop the loop, and the field name is printed with it, so one run shows
    // which fields were lost.
    for (const char* campo : c.campos) EXPECT_EQ(leido->get(campo), original->get(campo)) << campo;
    // Both pass the checks of a large tertiary building (daylight control, a chiller's type).
    using Errores = std::map<std::string, modelo::Errores>;
    // Comparing with an empty map, instead of asking whether there are errors, makes a failure
    // print the fields and their messages.
    EXPECT_EQ(original->getDiccErrores(), Errores{});
    EXPECT_EQ(leido->getDiccErrores(), Errores{});
    // The zone comes back by its name.
    EXPECT_EQ(leido->getRegistro<Zona>("zona"), original->getRegistro<Zona>("zona"));
    // Two missing zones would also compare equal above, so the zone must be shown to exist as
    // well.
    ASSERT_TRUE(leido->getRegistro<Zona>("zona"));
}

// A heat pump for hot water and heating with an estimated tank attached. It serves the round-trip
// suite and the test of the document contents, so a value changed here also changes the texts
// expected there, such as the tank volume "0.3".
std::shared_ptr<Instalacion> bombaConDeposito(const std::shared_ptr<Proyecto>& p) {
    auto b = crearInstalacion<BombaDeCalorEstimada>({{"proyecto", p},
                                                     {"nombre", "BdC ACS y calefacción"},
                                                     {"zona", "Planta 1"},
                                                     {"servicioACS", true},
                                                     {"servicioCal", true},
                                                     {"supACS", 80.0},
                                                     {"supCal", 200.0},
                                                     {"tipo", "Bomba de Calor"},
                                                     {"antiguedad", "Entre 5 y 10 años"},
                                                     {"tipoBombaDeCalor", "Aire-Agua"},
                                                     {"existenVariosGeneradores", true},
                                                     {"fraccionPotenciaAportada", 0.0},
                                                     {"fraccionPotenciaEntra", 0.4},
                                                     {"rendNominalCal", 300.0},
                                                     {"rendNominalACS", 250.0}});
    auto d = modelo::crear<DepositoAcumulacionEstimado>();
    // A braced list needs one element type, so the numeric fields go together as doubles and the
    // insulation name is set on its own afterwards.
    for (auto [campo, valor] :
         {std::pair{"volumen", 0.3}, std::pair{"multiplicador", 2.0},
          std::pair{"temperaturaAlta", 60.0}, std::pair{"temperaturaBaja", 45.0},
          std::pair{"espesorAislamiento", 0.04}})
        d->set(campo, valor);
    d->set("tipoAislamiento", "Lana Mineral");
    // The link is made from the tank's side, and the pump then offers the tank through
    // depositoAcumulacion(). The local pointer ends with this function, yet the tank is still
    // reached from the pump later. The cast is needed because b is held as the more general
    // Instalacion.
    d->set("equipoGeneracion", std::dynamic_pointer_cast<EquipoGeneracion>(b));
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    PorTipo, IdaYVuelta,
    ::testing::Values(
        CasoIdaYVuelta{"BombaDeCalorEstimada",
                       bombaConDeposito,
                       [] { return modelo::crear<BombaDeCalorEstimada>(); },
                       "g:HydronicLoopEquipment",
                       nullptr,
                       {"nombre", "combustible", "servicioACS", "servicioCal", "servicioRef",
                        "supACS", "supCal", "tipo", "modoDefinicion", "antiguedad",
                        "tipoBombaDeCalor", "existenVariosGeneradores", "fraccionPotenciaAportada",
                        "fraccionPotenciaEntra", "rendNominalCal", "rendNominalACS"}},
        CasoIdaYVuelta{"MaquinaFrigorifica",
                       [](const std::shared_ptr<Proyecto>& p) -> std::shared_ptr<Instalacion> {
                           // The same class as the case before and the same gbXML element, but
                           // with cooling alone, so the reader has to recover the service and the
                           // chiller type from the contents of the record and not from the element
                           // name.
                           return crearInstalacion<BombaDeCalorEstimada>(
                               {{"proyecto", p},
                                {"nombre", "Enfriadora"},
                                {"zona", "Planta 1"},
                                {"servicioRef", true},
                                {"supRef", 150.0},
                                {"tipo", "Maquina frigorífica"},
                                {"antiguedad", "Más de 10 años"},
                                {"tipoBombaDeCalor", "Agua-Agua"},
                                {"rendNominalRef", 280.0}});
                       },
                       [] { return modelo::crear<BombaDeCalorEstimada>(); },
                       "g:HydronicLoopEquipment",
                       nullptr,
                       {"nombre", "servicioRef", "supRef", "tipo", "antiguedad", "tipoBombaDeCalor",
                        "rendNominalRef"}},
        CasoIdaYVuelta{"IluminacionConocida",
                       [](const std::shared_ptr<Proyecto>& p) -> std::shared_ptr<Instalacion> {
                           // The controlled surface, 60.0, is half of the lit 120.0. The two
                           // daylight control fields are set but are not in the list of compared
                           // fields.
                           return crearInstalacion<IluminacionConocida>(
                               {{"proyecto", p},
                                {"nombre", "Oficinas"},
                                {"zona", "Planta 1"},
                                {"actividad", "Administrativo en general"},
                                {"esZonaRepresentacion", true},
                                {"potenciaInstalada", 1620.5},
                                {"iluminanciaMediaHorizontal", 500.0},
                                {"superficie", 120.0},
                                {"controlDeLaIluminacion", true},
                                {"superficieConControlIluminacion", 60.0}});
                       },
                       [] { return modelo::crear<IluminacionConocida>(); },
                       "g:LightingSystem",
                       nullptr,
                       {"nombre", "modoDefinicion", "actividad", "esZonaRepresentacion",
                        "potenciaInstalada", "iluminanciaMediaHorizontal", "superficie"}},
        // The lamp word written with a trailing blank is read back.
        CasoIdaYVuelta{"IluminacionEstimadaDeInduccion",
                       [](const std::shared_ptr<Proyecto>& p) -> std::shared_ptr<Instalacion> {
                           // Shares g:LightingSystem with the known lighting of the previous case.
                           // Comparing modoDefinicion in both cases shows that the definition mode
                           // survives although the element is the same.
                           return crearInstalacion<IluminacionEstimada>(
                               {{"proyecto", p},
                                {"nombre", "Pasillos"},
                                {"zona", "Planta 1"},
                                {"actividad", "Zonas comunes"},
                                {"tipoLampara", "Inducción"},
                                {"iluminanciaMediaHorizontal", 150.0},
                                {"superficie", 60.0}});
                       },
                       [] { return modelo::crear<IluminacionEstimada>(); },
                       "g:LightingSystem",
                       nullptr,
                       {"nombre", "modoDefinicion", "actividad", "tipoLampara",
                        "iluminanciaMediaHorizontal", "superficie"}},
        CasoIdaYVuelta{"AirePrimario",
                       [](const std::shared_ptr<Proyecto>& p) -> std::shared_ptr<Instalacion> {
                           // The gbXML name of this case is null, so args falls back to the
                           // element of the extension document.
                           return crearInstalacion<AirePrimario>({{"proyecto", p},
                                                                  {"nombre", "UTA"},
                                                                  {"zona", "Planta 1"},
                                                                  {"caudal", 4050.0},
                                                                  {"tieneRecuperadorDeCalor", true},
                                                                  {"rendEstRecuperador", 60.0}});
                       },
                       [] { return modelo::crear<AirePrimario>(); },
                       nullptr,
                       "d:AirPrimaryEquipment",
                       {"nombre", "caudal", "tieneRecuperadorDeCalor", "rendEstRecuperador"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- what the documents carry ---------------------------------------------------------------

TEST_F(DocumentosServicios, BombaConDepositoEnLosDosDocumentos) {
    // Looks at the written text itself. The round trip alone would also pass if writer and reader
    // agreed on a wrong word, whereas other programs depend on these names and values.
    auto p = proyecto();
    auto b = bombaConDeposito(p);
    Documentos docs;
    docs.escribir(*b);
    pugi::xml_node r = docs.qiv.child("HydronicLoopEquipment");
    // The same id is expected on the equipment in both documents, which ties the two halves of the
    // record together. The prefix is compared letter by letter, so it must match what the writer
    // puts.
    const std::string id = "HydronicLoopEquiment_" + std::to_string(b->id());
    EXPECT_EQ(std::string(r.attribute("id").value()), id);
    EXPECT_STREQ(r.child_value("Zone"), "Planta 1");
    // child_value gives an empty text both for an empty element and for a missing one, so this
    // line accepts either. Where absence matters, the child itself is tested, as for the
    // efficiency below.
    EXPECT_STREQ(r.child_value("CoolingCoverage"), "");
    // The document uses other words than the record: the age "Entre 5 y 10 años" goes out as this
    // range of years. The round trip of the same pump checks that the reader turns it back into
    // the record's wording.
    EXPECT_STREQ(r.child_value("AgeOfHeatPump"), "Entre 1994 y 2013");
    EXPECT_FALSE(r.child("refrigerationMachineAntiquity"));
    // A fraction of 0 is a value; a missing efficiency writes no element.
    EXPECT_STREQ(r.child_value("FractionPowerSupplied"), "0.0");
    EXPECT_FALSE(r.child("NominalEfficiencyRef"));
    EXPECT_STREQ(r.child_value("DHWTankPresent"), "True");
    EXPECT_STREQ(r.child_value("TankVolume"), "0.3");
    EXPECT_STREQ(r.child_value("InsulationType"), "Lana Mineral");
    // Hot water with heating is a heating loop in gbXML, not a chiller's.
    pugi::xml_node bucle = docs.campus.child("HydronicLoop");
    EXPECT_STREQ(bucle.attribute("loopType").value(), "HotWater");
    pugi::xml_node equipo = bucle.child("HydronicLoopEquipment");
    EXPECT_STREQ(equipo.attribute("equipmentType").value(), "Boiler");
    EXPECT_EQ(std::string(equipo.attribute("id").value()), id);
    // Loop and equipment live in one gbXML document, where an id may not be used twice, so the
    // loop needs one of its own.
    EXPECT_NE(std::string(bucle.attribute("id").value()), id);
    // If no such Efficiency element exists, pugixml returns an empty node whose text is "", so the
    // comparison fails without a crash. The value is the bare "1", without the decimal that the
    // energy-data record gives its "0.0".
    EXPECT_STREQ(
        equipo.find_child_by_attribute("Efficiency", "efficiencyType", "EnergyFactor").text().get(),
        "1");

    // The tank comes back with its values, not as an empty default one.
    auto leida = modelo::crear<BombaDeCalorEstimada>();
    leida->set("proyecto", p);
    leida->importarDesdeDrelkAQiv(docs.args(p, "g:HydronicLoopEquipment", nullptr));
    auto d = leida->depositoAcumulacion();
    ASSERT_TRUE(d);
    // The estimated class is checked too, since the volume, temperatures and insulation compared
    // next were set on that kind of tank.
    ASSERT_TRUE(d->esInstanciaDe<DepositoAcumulacionEstimado>());
    for (const char* campo : {"volumen", "multiplicador", "temperaturaAlta", "temperaturaBaja",
                              "tipoAislamiento", "espesorAislamiento"})
        EXPECT_EQ(
            d->get(campo),
            std::dynamic_pointer_cast<BombaDeCalorEstimada>(b)->depositoAcumulacion()->get(campo))
            << campo;
}

// Both pumps share the name "BdC" and have no zone, so their ids must come from something other
// than the name.
TEST_F(DocumentosServicios, BombasConocidasLlevanSuIdYSuCOP) {
    auto p = proyecto();
    std::vector<std::shared_ptr<BombaDeCalorConocida>> bombas;
    for (double rend : {250.0, 320.0}) {
        auto b = crearInstalacion<BombaDeCalorConocida>(
            {{"proyecto", p}, {"nombre", "BdC"}, {"servicioCal", true}, {"supCal", 120.0}});
        // The efficiency is a percentage in the record and a ratio in the document: 250.0 is
        // written as "2.5" and 320.0 as "3.2".
        b->set("tipo", "Bomba de Calor");
        b->set("rendCalConocido", rend);
        bombas.push_back(b);
    }
    Documentos docs;
    for (auto& b : bombas) docs.escribir(*b);
    auto registros = docs.qiv.children("HydronicLoopEquipment");
    // A pugixml range can be walked but not indexed, so its nodes are copied into a vector. The
    // size is asserted before r[1] is touched.
    std::vector<pugi::xml_node> r(registros.begin(), registros.end());
    ASSERT_EQ(r.size(), 2u);
    EXPECT_STRNE(r[0].attribute("id").value(), r[1].attribute("id").value());
    EXPECT_STREQ(r[0].child_value("CombustionLoadFactor"), "2.5");
    EXPECT_STREQ(r[1].child_value("CombustionLoadFactor"), "3.2");
    EXPECT_STREQ(r[0].child_value("HeatingCoverage"), "120.0");
    // Hot water was never set on this pump, and its coverage is still written, as "0.0". The
    // estimated pump above gives an empty text for the cooling it lacks.
    EXPECT_STREQ(r[0].child_value("DHWCoverage"), "0.0");
    EXPECT_STREQ(r[0].child_value("DHWTankPresent"), "False");
    // Known heat pumps have no gbXML record.
    EXPECT_FALSE(docs.campus.first_child());
}

// Hot water with cooling but no heating matches no installation type. The record can still be
// created, and the checks, the host export and the two documents each have to deal with it without
// throwing.
TEST_F(DocumentosServicios, ACSConRefrigeracionSinCalefaccionQuedaFuera) {
    auto p = proyecto();
    auto b = crearInstalacion<BombaDeCalorEstimada>({{"proyecto", p},
                                                     {"nombre", "Sin tipo"},
                                                     {"servicioACS", true},
                                                     {"servicioRef", true},
                                                     {"tipo", "Bomba de Calor"}});
    const auto errores = b->getDiccErrores();
    // Asserted because the next line reads the entry with at(), which throws when the field has no
    // errors.
    ASSERT_EQ(errores.count("servicioRef"), 1u);
    EXPECT_NE(errores.at("servicioRef").at(0).find("sin calefacción"), std::string::npos);
    // Nor does it reach the host: it is listed among the export's errors.
    const qv4z::Valor filas = p->getArrayAplicacionQivInstalacionesSegunTipo({b});
    // The row is left out altogether, not replaced by an empty one, and the record itself is kept
    // in erroresExportacion so that the caller can name it.
    EXPECT_EQ(filas, qv4z::Valor::lista());
    ASSERT_EQ(p->erroresExportacion.size(), 1u);
    EXPECT_EQ(p->erroresExportacion[0], b);
    Documentos docs;
    docs.escribir(*b);
    EXPECT_FALSE(docs.qiv.first_child());
    EXPECT_FALSE(docs.campus.first_child());
}

// The input is written by hand because this service label comes from the companion application.
// The gbXML half carries the name and the energy, the extension half the service, zone, generator
// and coverage; both use the id "e1".
TEST_F(DocumentosServicios, LaEtiquetaDeACSDeLaAplicacionCompanera) {
    auto p = proyecto();
    const std::string gb =
        R"(<gbXML xmlns="http://www.gbxml.org/schema"><HydronicLoop><HydronicLoopEquipment id="e1">)"
        R"(<Name>Termo BdC</Name><Power powerType="Electricity"/></HydronicLoopEquipment>)"
        R"(</HydronicLoop></gbXML>)";
    const std::string ext =
        R"(<QIV xmlns="urn:qiv"><HydronicLoopEquipment id="e1" equipmentType="Equipo de ACS")"
        R"( calculationType="Estimado según Instalación"><Zone>Planta 1</Zone>)"
        R"(<GeneratorType>Bomba de Calor</GeneratorType><DHWCoverage>50.0</DHWCoverage>)"
        R"(<DHWTankPresent>False</DHWTankPresent></HydronicLoopEquipment></QIV>)";
    auto g = DocumentoDrelk::desdeTexto(gb, "g.xml", kPrefijos);
    auto x = DocumentoDrelk::desdeTexto(ext, "d.xml", kPrefijos);
    auto b = modelo::crear<BombaDeCalorEstimada>();
    b->set("proyecto", p);
    // The gbXML equipment is the element handed over, while the extension document goes in as its
    // root. The 50.0 checked below appears in the extension alone, so the reader must have gone
    // from one to the other.
    b->importarDesdeDrelkAQiv({g->raiz().nodo(), x->raiz().nodo(), p, "",
                               g->raiz().descendientes("g:HydronicLoopEquipment").at(0).nodo(),
                               false});
    // The extension record has no separate service flags. The type "ACS" has to be worked out from
    // its label "Equipo de ACS".
    EXPECT_EQ(b->tipoInstalacion(), std::optional<std::string>("ACS"));
    EXPECT_DOUBLE_EQ(b->getFloat("supACS"), 50.0);
    EXPECT_TRUE(b->getRegistro<Zona>("zona"));
    EXPECT_FALSE(b->depositoAcumulacion());
}

TEST_F(DocumentosServicios, UnRegistroQueFallaNoDejaNadaAMedias) {
    auto p = proyecto();
    auto l = crearInstalacion<IluminacionConocida>(
        {{"proyecto", p}, {"nombre", "L"}, {"potenciaInstalada", 250.0}});
    // The field accepts a text outside the list of activities; the failure comes later, when the
    // energy-data record is written.
    l->set("actividad", "Actividad inventada");
    pugi::xml_document doc;
    pugi::xml_node qiv = doc.append_child("QIV");
    EXPECT_THROW(l->exportarAXML(qiv), std::exception);
    // A record that throws must not leave a partial element behind, or a caller that goes on with
    // the next record would deliver a damaged document.
    EXPECT_FALSE(qiv.first_child());
    // Its gbXML record needs no activity.
    l->exportarAGbXML(qiv);
    EXPECT_STREQ(qiv.child("LightingSystem").child_value("InputWatts"), "250.0");
    // A known installation is described by its power, and no lamp was given, so no Lamp element is
    // expected.
    EXPECT_FALSE(qiv.child("LightingSystem").child("Lamp"));
}

}  // namespace
