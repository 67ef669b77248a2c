// The thermal bridge: its host row both ways, its element looked up within its
// own project, and its record in the energy-data document.
#include <gtest/gtest.h>

#include <memory>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos/kindsPrueba.h"

namespace {

// The companion arguments of one element.
norv::interfazQiv::ArgsDrelk argsDe(pugi::xml_node elemento) {
    // Only the element is filled in; the other arguments keep their default values.
    norv::interfazQiv::ArgsDrelk a;
    a.elemento = elemento;
    return a;
}

using namespace norv::interfazQiv;
using qv4z::Valor;

class PuentesTermicos : public ::testing::Test {
  protected:
    // GoogleTest runs this once, before the first test of the suite, so every test finds the
    // application started and the models initialised.
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
};

// Builds a nine-column host row. Psi and length come in as Valor so that a test can pass text, a
// number or malformed text; column 7 names the element the bridge belongs to, and the last column
// is filler.
Valor fila(Valor psi, Valor longitud, const char* elemento) {
    return Valor::lista({Valor("Puente térmico 1"), Valor("PT"),
                         Valor("Pilar integrado en fachada"), std::move(psi), std::move(longitud),
                         Valor("x"), Valor("y"), Valor(elemento), Valor("cualquiera")});
}

TEST_F(PuentesTermicos, FilaDelAnfitrionEnAmbosSentidos) {
    auto p = Proyecto::crear();
    auto zona = modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Planta 1"}, {"superficie", 1.0}});
    auto muro = modelo::crear<pruebas::ConocidoPrueba>({{"proyecto", p}, {"nombre", "Fachada N"}});
    auto pt = modelo::crear<PuenteTermico>({{"proyecto", p}});
    pt->importarDeQiv(fila(Valor("1.05"), Valor(10), "Fachada N"));
    // The link is made by name: column 7 holds "Fachada N", which is the nombre of the wall
    // created in the same project.
    EXPECT_EQ(pt->cerramiento(), muro);
    // Text and integer cells both end up as floating-point fields: "1.05" reads as 1.05 and the
    // integer 10 as 10.0.
    EXPECT_DOUBLE_EQ(pt->getFloat("transmitanciaTermicaLineal"), 1.05);
    EXPECT_DOUBLE_EQ(pt->getFloat("longitud"), 10.0);
    // The representation drops characters outside ASCII, so "térmico" becomes "trmico", while the
    // stored name keeps its accent.
    EXPECT_EQ(pt->repr(), "PT: Puente trmico 1");

    // The export is not a copy of the imported row. Numbers go out as text with a decimal part (10
    // becomes "10.0"), the "x" and "y" cells are replaced by fixed byte strings, and the last cell
    // is worked out again instead of keeping "cualquiera".
    Valor esperada =
        Valor::lista({Valor("Puente térmico 1"), Valor("PT"), Valor("Pilar integrado en fachada"),
                      Valor("1.05"), Valor("10.0"), Valor::bytes("usuario_fi"),
                      Valor::bytes("usuario"), Valor("Fachada N"), Valor("Edificio Objeto")});
    EXPECT_EQ(pt->exportarAAplicacionQiv(), esperada);
    // The last column follows the zone of the wall, not a field of the bridge: "Edificio Objeto"
    // while the wall has none, then the zone's name.
    muro->set("zona", zona);
    esperada[8] = Valor("Planta 1");
    EXPECT_EQ(pt->exportarAAplicacionQiv(), esperada);
    EXPECT_TRUE(pt->esCorrecto());

    // An empty row reads the one held.
    pt->set("nombre", "otro");
    pt->importarDeQiv(Valor::lista());
    EXPECT_EQ(pt->getText("nombre"), "Puente térmico 1");
}

TEST_F(PuentesTermicos, ElementoSoloDeSuProyecto) {
    auto p = Proyecto::crear();
    auto otro = Proyecto::crear();
    // A wall with the right name exists, but in the other project, so a lookup by name alone would
    // wrongly succeed.
    modelo::crear<pruebas::ConocidoPrueba>({{"proyecto", otro}, {"nombre", "Fachada N"}});
    auto pt = modelo::crear<PuenteTermico>({{"proyecto", p}});
    try {
        pt->importarDeQiv(fila(Valor("0.4"), Valor("3"), "Fachada N"));
        FAIL();
    } catch (const CerramientoNoEncontrado& e) {
        EXPECT_STREQ(e.what(),
                     "No se ha encontrado el cerramiento asociado al PT <Puente térmico 1>");
    }
    // The failed import must leave the bridge without an element.
    EXPECT_FALSE(pt->cerramiento());
    // The wall is still missing here, yet the error is the one for the number: psi is converted
    // before a failed lookup is reported.
    EXPECT_THROW(pt->importarDeQiv(fila(Valor("0;4"), Valor("3"), "Fachada N")), qv4z::ErrorValor);
}

TEST_F(PuentesTermicos, RegistroDelDocumentoEnergetico) {
    auto p = Proyecto::crear();
    auto muro = modelo::crear<pruebas::ConocidoPrueba>({{"proyecto", p}, {"nombre", "M"}});
    auto pt = PuenteTermico::crear(muro);
    // No project was passed to crear; the bridge takes it from its wall.
    EXPECT_EQ(pt->getRegistro("proyecto"), p);
    pt->set("nombre", "Jamba N");
    pt->set("tipo", "Jamba");
    // One third and 0.00001 pin down the number format: twelve significant digits, and exponent
    // notation for very small values.
    pt->set("transmitanciaTermicaLineal", 1.0 / 3.0);
    pt->set("longitud", 0.00001);
    pugi::xml_document doc;
    auto padre = doc.append_child("QIV");
    pt->exportarAXML(padre);
    auto r = padre.child("ThermalBridge");
    EXPECT_EQ(std::string(r.attribute("id").value()), "ThermalBridge_" + std::to_string(pt->id()));
    EXPECT_STREQ(r.attribute("type").value(), "Jamba");
    EXPECT_STREQ(r.child("Name").text().get(), "Jamba N");
    EXPECT_EQ(std::string(r.child("AdjacentSurfaceId").attribute("surfaceIdRef").value()),
              "Surface_" + std::to_string(muro->id()));
    EXPECT_STREQ(r.child("Psi").attribute("unit").value(), "WPerMeterK");
    EXPECT_STREQ(r.child("Psi").text().get(), "0.333333333333");
    EXPECT_STREQ(r.child("Length").text().get(), "1e-05");
    // A type outside ASCII adds nothing.
    pt->set("tipo", "Alféizar");
    pugi::xml_document otro;
    EXPECT_THROW(pt->exportarAXML(otro.append_child("QIV")), modelo::ErrorModelo);
    // The QIV node was appended before the call, so the check is that it has no children: the
    // export must fail before adding a partial ThermalBridge.
    EXPECT_FALSE(otro.first_child().first_child());
}

TEST_F(PuentesTermicos, PuenteDesdeElDocumentoDelComplementario) {
    // Three bridges in document order: a complete one, one without a type, and one whose psi has a
    // decimal comma.
    auto doc = DocumentoDrelk::desdeTexto(
        R"(<d:X xmlns:d="urn:drelk"><d:ThermalBridge type="Jamba"><d:Name>Jamba N</d:Name>)"
        R"(<d:Psi>0.25</d:Psi><d:Length> 3 </d:Length></d:ThermalBridge>)"
        R"(<d:ThermalBridge><d:Name>Sin tipo</d:Name><d:Psi>0.1</d:Psi><d:Length>1</d:Length>)"
        R"(</d:ThermalBridge><d:ThermalBridge><d:Name>Malo</d:Name><d:Psi>0,1</d:Psi>)"
        R"(<d:Length>1</d:Length></d:ThermalBridge></d:X>)",
        "complemento.xml", {{"d", "urn:drelk"}});
    const auto puentes = doc->raiz().hijos("d:ThermalBridge");
    auto pt = modelo::crear<PuenteTermico>();
    pt->importarDesdeDrelkAQiv(argsDe(puentes[0].nodo()));
    EXPECT_EQ(pt->getText("nombre"), "Jamba N");
    EXPECT_EQ(pt->getText("tipo"), "Jamba");
    EXPECT_DOUBLE_EQ(pt->getFloat("transmitanciaTermicaLineal"), 0.25);
    // The blanks around " 3 " are accepted.
    EXPECT_DOUBLE_EQ(pt->getFloat("longitud"), 3.0);
    auto sinTipo = modelo::crear<PuenteTermico>();
    sinTipo->importarDesdeDrelkAQiv(argsDe(puentes[1].nodo()));
    // A missing type does not stop the import; it stays None and the bridge is then reported as
    // not correct.
    EXPECT_TRUE(sinTipo->get("tipo").esNone());
    EXPECT_FALSE(sinTipo->esCorrecto());
    // Unlike the missing type, "0,1" is an error: this document's numbers need a decimal point.
    EXPECT_THROW(modelo::crear<PuenteTermico>()->importarDesdeDrelkAQiv(argsDe(puentes[2].nodo())),
                 ErrorDrelk);
}

}  // namespace
