// The shipped samples through their own pair of documents: each sample is
// written as its gbXML document (valid against the official schema) and its
// energy-data document, imported again from that pair with the real readers,
// and compared with the original: zones; elements by kind, mode, area,
// orientation and zone; openings on their walls; bridges and patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacionDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/proyecto/documentos/validacionEsquema.h"

namespace {

using namespace norv::interfazQiv;
namespace fs = std::filesystem;

// Reads each sample into a project, writes its two documents as text, imports them into a second
// project and compares both. The gbXML document is kept after writing, because its Surface ids
// decide which of the original's elements are expected back. Those elements are paired by
// position, and the resulting map from imported to original element then serves to place openings
// and bridges. Openings, bridges and services are compared as multisets, so their order is free
// but repeats count.
const fs::path kEjemplos = fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos";
const EspaciosNombresXML kEspacios =
    espaciosNombresXML("https://qv4z.example/esquemas/DatosEnergeticos");

std::string texto(const pugi::xml_document& doc) {
    std::ostringstream s;
    doc.save(s);
    return s.str();
}

// A missing record gets a fixed text, so two missing zones compare equal while a missing one
// differs from a named one.
std::string nombreDe(const std::shared_ptr<modelo::Model>& r) {
    return r ? r->getText("nombre") : "<ninguno>";
}

class IdaYVueltaEjemplo : public ::testing::TestWithParam<const char*> {
  protected:
    // Runs once before the suite's first test; the application is started before the models are
    // initialised.
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
};

TEST_P(IdaYVueltaEjemplo, ElParPropioDevuelveLoQueHay) {
    pruebas::CarpetaTemporal carpeta;
    const fs::path archivo = carpeta.ruta() / GetParam();
    // The project is opened from a copy in the test's own folder, so the sample in the source tree
    // is not the file being worked on.
    fs::copy_file(kEjemplos / GetParam(), archivo);
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, archivo);

    // The seed is set just before writing, so the coordinates do not depend on what an earlier
    // test drew.
    fijarSemillaCoordenadasAleatorias(kSemillaCoordenadasAleatoriasPorDefecto);
    const auto docGb = documentoGbXML(*p);
    const std::string gb = texto(*docGb);
    EXPECT_EQ(pruebas::erroresEsquema(gb, NORV_ESQUEMA_GBXML), "");
    auto docX = p->getRootXML();
    exportarAXML(*p, docX->document_element(), kEspacios);
    const std::string x = texto(*docX);

    auto q = Proyecto::crear();
    ::testing::internal::CaptureStdout();
    // If the import throws, the captured output is released to the error stream first; otherwise
    // the messages leading up to the failure would be lost.
    try {
        importarDeTextosDrelk(*q, gb, x, "proyecto.gbxml", "datosEnergeticos.xml",
                              kEspacios.edificio);
    } catch (...) {
        std::cerr << ::testing::internal::GetCapturedStdout();
        throw;
    }
    ::testing::internal::GetCapturedStdout();
    // No surface is left out.
    for (const auto& a : avisosImportacion(*q))
        EXPECT_EQ(a.find("omitida"), std::string::npos) << a;

    // Zones, in order.
    const auto zonasP = p->relacionados("zonas"), zonasQ = q->relacionados("zonas");
    ASSERT_EQ(zonasQ.size(), zonasP.size());
    for (std::size_t i = 0; i < zonasP.size(); ++i)
        EXPECT_EQ(nombreDe(zonasQ[i]), nombreDe(zonasP[i]));

    // Every element that has a surface in the document, in order.
    std::vector<std::shared_ptr<modelo::Model>> conSuperficie;
    // The surface id is built from the record's id: record 17 is looked up as "Surface_17". An
    // element without such a surface is not expected back, so it is left out of the comparison.
    for (const auto& c : p->relacionados("cerramientos"))
        if (docGb->document_element().child("Campus").find_child_by_attribute(
                "Surface", "id", ("Surface_" + std::to_string(c->id())).c_str()))
            conSuperficie.push_back(c);
    EXPECT_FALSE(conSuperficie.empty());
    const auto elementosQ = q->relacionados("cerramientos");
    ASSERT_EQ(elementosQ.size(), conSuperficie.size());
    // Leads from an imported element to its original, so that openings and bridges can be compared
    // through the original's name.
    std::map<std::shared_ptr<modelo::Model>, std::shared_ptr<modelo::Model>> deQ;
    for (std::size_t i = 0; i < conSuperficie.size(); ++i) {
        const auto& o = conSuperficie[i];
        const auto& r = elementosQ[i];
        SCOPED_TRACE(o->nombreClase() + " " + nombreDe(o));
        deQ[r] = o;
        EXPECT_EQ(r->nombreClase(), o->nombreClase());
        EXPECT_EQ(nombreDe(r), nombreDe(o));
        const double area = std::dynamic_pointer_cast<Cerramiento>(o)->getFloat("superficie");
        // The tolerance is one per cent of the area, with a floor of 0.01: an area of 50 may
        // differ by 0.5, one of 0.4 by 0.01.
        EXPECT_NEAR(r->getFloat("superficie"), area, 0.01 * std::max(1.0, area));
        // Walls keep their azimuth; other kinds are written without one.
        if (o->get("tipo") == modelo::Dato("Fachada")) {
            EXPECT_EQ(r->getText("orientacion"), o->getText("orientacion"));
        }
        EXPECT_EQ(nombreDe(r->getRegistro("zona")), nombreDe(o->getRegistro("zona")));
    }

    // Each wall's own openings on the wall made from it, and the bridges, of
    // the elements that have a surface (a roof's surface carries no openings).
    const auto tieneSuperficie = [&](const std::shared_ptr<modelo::Model>& c) {
        return std::find(conSuperficie.begin(), conSuperficie.end(), c) != conSuperficie.end();
    };
    std::multiset<std::tuple<std::string, std::string, std::string>> huecosP, huecosQ;
    for (const auto& h : p->relacionados("huecos"))
        if (esHuecoPropio(*h) && tieneSuperficie(h->getRegistro("cerramiento")) &&
            h->getRegistro("cerramiento")->get("tipo") != modelo::Dato("Cubierta"))
            huecosP.emplace(h->nombreClase(), nombreDe(h), nombreDe(h->getRegistro("cerramiento")));
    // An opening on an element that was not paired finds a null entry in the map, gives
    // "<ninguno>" as its wall and so breaks the equality below.
    for (const auto& h : q->relacionados("huecos"))
        huecosQ.emplace(h->nombreClase(), nombreDe(h),
                        nombreDe(deQ[h->getRegistro("cerramiento")]));
    // Two empty sets would be equal, so the sample must have at least one opening to compare.
    EXPECT_FALSE(huecosP.empty());
    EXPECT_EQ(huecosQ, huecosP);
    std::multiset<std::pair<std::string, std::string>> puentesP, puentesQ;
    for (const auto& b : p->relacionados("puentesTermicos"))
        if (tieneSuperficie(b->getRegistro("cerramiento")))
            puentesP.emplace(nombreDe(b), nombreDe(b->getRegistro("cerramiento")));
    for (const auto& b : q->relacionados("puentesTermicos"))
        puentesQ.emplace(nombreDe(b), nombreDe(deQ[b->getRegistro("cerramiento")]));
    EXPECT_FALSE(puentesP.empty());
    EXPECT_EQ(puentesQ, puentesP);
    EXPECT_EQ(q->relacionados("patronesSombra").size(), p->relacionados("patronesSombra").size());
    std::multiset<std::string> instalacionesP, instalacionesQ;
    // Kinds the pair's import has no row for: energy contributions, and fans,
    // pumps and towers given by curve or steps.
    const std::set<std::string> sinFila{"ContribucionEnergetica", "BombaEstimadaPorCurva",
                                        "TorreRefrigeracionEstimada",
                                        "VentiladorEstimadoPorEscalones"};
    // Only the kinds are compared, each as often as it occurs. The filter applies to the original
    // alone, so a service of a filtered kind appearing in the imported project would fail the
    // test.
    for (const auto& i : p->relacionados("instalaciones"))
        if (!sinFila.contains(i->nombreClase())) instalacionesP.insert(i->nombreClase());
    for (const auto& i : q->relacionados("instalaciones")) instalacionesQ.insert(i->nombreClase());
    EXPECT_EQ(instalacionesQ, instalacionesP);
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, IdaYVueltaEjemplo,
                         ::testing::Values("bloque-viviendas-medina-del-campo.qiv",
                                           "oficinas-madrid.qiv"),
                         [](const auto& info) {
                             // The framework accepts only letters, digits and underscores in a
                             // test name, so the extension is cut at the first dot and the hyphens
                             // are removed: "oficinas-madrid.qiv" becomes "oficinasmadrid".
                             std::string n = info.param;
                             n = n.substr(0, n.find('.'));
                             std::erase(n, '-');
                             return n;
                         });

}  // namespace
