// The system's own pair read back: a project written as its gbXML document and
// its energy-data document, imported again, compared with the original. The
// element kinds whose writer and reader are not there yet go through the
// stand-ins of doblesDrelk.h.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "doblesDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "tests/comun/fuenteHostFalsa.h"

namespace {

using namespace norv::interfazQiv;
using pruebas::CerramientoDoble;

const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

// The building namespace of this set is written as the xmlns of Building and also handed to the
// import, so both sides must use this one constant.
const EspaciosNombresXML kEspacios = espaciosNombresXML("http://ejemplo.es/datos");

std::string texto(const pugi::xml_document& doc) {
    std::ostringstream s;
    doc.save(s);
    return s.str();
}

// The energy-data document without the host's rating part: the building's
// general data, the certificate's program, certifier, client and records.
std::string extension(const Proyecto& p) {
    // The nodes taken below are light pugixml handles into this document, so it has to outlive
    // them, up to the serialisation in the return.
    auto doc = p.getRootXML();
    auto raiz = doc->document_element();
    auto edificio = raiz.append_child("Building");
    edificio.append_attribute("xmlns") = kEspacios.edificio.c_str();
    p.relacionado<DatosGenerales>("datosGenerales")->exportarAXML(edificio);
    auto epc = raiz.append_child("EPC");
    // The program is a field of the project itself, while the certifier's and client's parts come
    // from their own related records.
    epc.append_child("ProgramType").text() = p.getText("programa").c_str();
    p.relacionado<DatosCertificador>("datosCertificador")->exportarAXML(epc);
    EXPECT_TRUE(p.relacionado<DatosCliente>("datosCliente")->exportarAXML(epc).empty());
    return texto(*doc);
}

// Returns the list by value, so the shared pointers in it keep the records alive for as long as
// the caller holds the copy.
std::vector<std::shared_ptr<modelo::Model>> de(const modelo::Model& r, const char* lista) {
    return r.relacionados(lista);
}

TEST(IdaYVueltaDrelk, ElParPropioDevuelveLoQueHay) {
    auto p = Proyecto::crear();
    p->set("programa", "Residencial");
    p->set("HE1", "D2");
    p->set("HE4", "II");
    p->set("tipoEdificio", "Bloque de Viviendas");
    p->set("superficie", 240.0);
    p->set("alturaMediaLibre", 2.7);
    p->set("numeroPlantas", 3.0);
    p->set("ventilacion", 0.63);
    p->set("consumoDiarioACS", 112.0);
    p->set("provincia", "Valladolid");
    p->set("localidad", "Medina del Campo");
    auto admin = p->relacionado("datosAdministrativos");
    admin->set("nombre", "Residencial Las Eras");
    admin->set("direccion", "Calle 12");
    admin->set("codigoPostal", "47400");
    auto cert = p->relacionado("datosCertificador");
    // Each field gets a value derived from its own name, such as "x-email", so two fields swapped
    // by the writer or the reader show up as a mismatch. The client uses the prefix "c-", which
    // tells its fields from the certifier's.
    for (const char* campo : {"nombre", "empresa", "direccion", "localidad", "codigoPostal",
                              "telefono", "email", "provincia", "cif", "nif", "titulacion"})
        cert->set(campo, std::string("x-") + campo);
    auto cliente = p->relacionado("datosCliente");
    for (const char* campo :
         {"nombre", "direccion", "provincia", "localidad", "codigoPostal", "telefono", "email"})
        cliente->set(campo, std::string("c-") + campo);

    // Zones with blanks in their names, walls on them, an opening with an
    // overhang, a bridge and a pattern on a wall and the opening.
    std::vector<std::shared_ptr<Zona>> zonas;
    // The two zones of 120.0 add up to the 240.0 set as the project's area.
    for (const char* nombre : {"Planta baja", "Planta 1 (norte)"})
        zonas.push_back(
            modelo::crear<Zona>({{"proyecto", p}, {"nombre", nombre}, {"superficie", 120.0}}));
    std::vector<std::shared_ptr<CerramientoDoble>> muros;
    for (const auto& [nombre, orientacion, zona] :
         {std::tuple{"Muro sur", "Sur", 0}, std::tuple{"Muro norte", "Norte", 1},
          std::tuple{"Muro este", "Este", 1}, std::tuple{"Muro oeste", "Oeste", 0}}) {
        // No area is given here, only the sides: 10.0 by 2.7 gives the 27.0 expected of each wall
        // read back.
        auto m = modelo::crear<CerramientoDoble>(
            {{"proyecto", p}, {"nombre", nombre}, {"longitud", 10.0}, {"altura", 2.7}});
        m->set("orientacion", orientacion);
        m->set("zona", zonas[static_cast<std::size_t>(zona)]);
        muros.push_back(m);
    }
    // The opening hangs on "Muro norte", the second wall, and its area agrees with its sides: 1.2
    // by 1.4 is 1.68.
    auto hueco = modelo::crear<HuecoConocido>({{"proyecto", p},
                                               {"cerramiento", muros[1]},
                                               {"nombre", "Ventana"},
                                               {"longitud", 1.2},
                                               {"altura", 1.4},
                                               {"superficie", 1.68},
                                               {"UvidrioConocido", 2.7},
                                               {"GvidrioConocido", 0.6},
                                               {"UmarcoConocido", 3.2}});
    auto voladizo = modelo::crear<Voladizo>(
        {{"hueco", hueco}, {"longitud", 0.8}, {"distancia", 0.3}, {"altura", 1.4}});
    pruebas::puenteFrenteForjado(muros[2], 10.0);
    // One pattern record is shared by a wall and an opening on another wall. The import has to
    // bring back one pattern with two references to it, not a copy for each.
    auto patron = pruebas::patronEdificioVecino(p);
    muros[3]->set("patronSombra", patron);
    hueco->set("patronSombra", patron);

    const std::string gb = texto(*documentoGbXML(*p));
    const std::string x = extension(*p);

    auto q = Proyecto::crear();
    ::testing::internal::CaptureStdout();
    // The two names go along with the texts, and the test creates no files under them. Standard
    // output is captured around the call and dropped, which keeps the import's messages out of the
    // test report.
    importarDeTextosDrelk(*q, gb, x, "proyecto.gbxml", "datosEnergeticos.xml", kEspacios.edificio,
                          {}, pruebas::sustitutoDoble());
    ::testing::internal::GetCapturedStdout();

    // General data and the data records.
    for (const char* campo : {"programa", "HE1", "HE4", "tipoEdificio", "provincia", "localidad"})
        EXPECT_EQ(q->getText(campo), p->getText(campo)) << campo;
    // The figures pass through text on the way, and this comparison allows only a few units in the
    // last place, so the writer must keep enough digits.
    for (const char* campo :
         {"superficie", "alturaMediaLibre", "numeroPlantas", "ventilacion", "consumoDiarioACS"})
        EXPECT_DOUBLE_EQ(q->getFloat(campo), p->getFloat(campo)) << campo;
    for (const char* campo : {"nombre", "direccion", "codigoPostal"})
        EXPECT_EQ(q->relacionado("datosAdministrativos")->getText(campo), admin->getText(campo))
            << campo;
    for (const char* campo : {"nombre", "empresa", "direccion", "localidad", "codigoPostal",
                              "telefono", "email", "provincia", "cif", "nif", "titulacion"})
        EXPECT_EQ(q->relacionado("datosCertificador")->getText(campo), cert->getText(campo))
            << campo;
    for (const char* campo :
         {"nombre", "direccion", "provincia", "localidad", "codigoPostal", "telefono", "email"})
        EXPECT_EQ(q->relacionado("datosCliente")->getText(campo), cliente->getText(campo)) << campo;

    // Zones; elements by kind, area, orientation and zone.
    const auto zonasQ = de(*q, "zonas");
    // A fatal check, because the loop below indexes the list read back with the positions of the
    // original one.
    ASSERT_EQ(zonasQ.size(), zonas.size());
    for (std::size_t i = 0; i < zonas.size(); ++i) {
        EXPECT_EQ(zonasQ[i]->getText("nombre"), zonas[i]->getText("nombre"));
        EXPECT_DOUBLE_EQ(zonasQ[i]->getFloat("superficie"), zonas[i]->getFloat("superficie"));
    }
    const auto murosQ = de(*q, "cerramientos");
    ASSERT_EQ(murosQ.size(), muros.size());
    for (std::size_t i = 0; i < muros.size(); ++i) {
        EXPECT_EQ(murosQ[i]->getText("claseTabla"), "FachadaExteriorDefecto");
        EXPECT_EQ(murosQ[i]->getText("nombre"), muros[i]->getText("nombre"));
        EXPECT_DOUBLE_EQ(murosQ[i]->getFloat("superficie"), 27.0);
        EXPECT_EQ(murosQ[i]->getText("orientacion"), muros[i]->getText("orientacion"));
        // Zones are compared by name because the walls of the two projects point to different zone
        // records.
        EXPECT_EQ(murosQ[i]->getRegistro<modelo::Model>("zona")->getText("nombre"),
                  muros[i]->getRegistro<modelo::Model>("zona")->getText("nombre"));
    }

    // The opening on its wall, with its device.
    const auto huecosQ = de(*q, "huecos");
    ASSERT_EQ(huecosQ.size(), 1u);
    EXPECT_TRUE(huecosQ[0]->esInstanciaDe<HuecoConocido>());
    // Within the imported project identity can be checked: the opening must point to the very
    // record listed as the second wall, not to an equal one.
    EXPECT_EQ(huecosQ[0]->getRegistro<modelo::Model>("cerramiento"), murosQ[1]);
    EXPECT_DOUBLE_EQ(huecosQ[0]->getFloat("UvidrioConocido"), 2.7);
    const auto voladizos = de(*huecosQ[0], "voladizo");
    ASSERT_EQ(voladizos.size(), 1u);
    EXPECT_DOUBLE_EQ(voladizos[0]->getFloat("longitud"), voladizo->getFloat("longitud"));
    EXPECT_DOUBLE_EQ(voladizos[0]->getFloat("altura"), 1.4);

    // The bridge on its wall; the pattern on the wall and the opening it shades.
    const auto puentesQ = de(*q, "puentesTermicos");
    ASSERT_EQ(puentesQ.size(), 1u);
    EXPECT_EQ(puentesQ[0]->getRegistro<modelo::Model>("cerramiento"), murosQ[2]);
    // This figure is not set in the test body; the bridge was made by the helper from just its
    // wall and a length of 10.0.
    EXPECT_DOUBLE_EQ(puentesQ[0]->getFloat("transmitanciaTermicaLineal"), 0.41);
    const auto patronesQ = de(*q, "patronesSombra");
    ASSERT_EQ(patronesQ.size(), 1u);
    EXPECT_EQ(murosQ[3]->getRegistro<modelo::Model>("patronSombra"), patronesQ[0]);
    EXPECT_EQ(huecosQ[0]->getRegistro<modelo::Model>("patronSombra"), patronesQ[0]);
    // The first wall was given no pattern, so this catches an import that hands the pattern to
    // walls that do not refer to it.
    EXPECT_EQ(murosQ[0]->getRegistro<modelo::Model>("patronSombra"), nullptr);
    const auto poligonos = de(*patronesQ[0], "poligonosSombra");
    ASSERT_EQ(poligonos.size(), 1u);
    EXPECT_DOUBLE_EQ(poligonos[0]->getFloat("elevacion3"), 25.0);
}

}  // namespace
