// The walks that call every record's hooks: a kind without a writer writes
// nothing, a failing writer leaves nothing and is reported, records that fail
// their check stay out of the host arrays.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/recorridos.h"
#include "tests/comun/fuenteHostFalsa.h"
#include "tests/comun/registrosPrueba.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// The module is set up once for the whole program, with the fake host.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

using pruebas::MaterialPrueba;
using pruebas::PuentePrueba;

TEST(Recorridos, DocumentoEnergeticoEnOrdenYUnMaterialPorCapa) {
    auto p = modelo::crear<Proyecto>();
    auto lana = modelo::crear<MaterialPrueba>({{"nombre", "Lana"}});
    // Made before the bridge, written after it; once per layer that holds it.
    auto s1 = modelo::crear<SistemaConstructivo>({{"proyecto", p}, {"nombre", "S1"}});
    s1->set("material1", lana);
    s1->set("material3", lana);
    auto s2 = modelo::crear<SistemaConstructivo>({{"proyecto", p}, {"nombre", "S2"}});
    s2->set("material2", lana);
    modelo::crear<SistemaConstructivo>({{"proyecto", p}, {"nombre", "Sin capas"}});
    modelo::crear<PuentePrueba>({{"proyecto", p}, {"nombre", "PT1"}});

    pugi::xml_document doc;
    auto raiz = doc.append_child("QIV");
    EXPECT_TRUE(escribirRegistrosXML(*p, raiz).empty());
    std::vector<std::string> hijos;
    for (auto h : raiz.children()) hijos.push_back(h.name());
    EXPECT_EQ(hijos, (std::vector<std::string>{"ThermalBridge", "Fin", "Material", "Material",
                                               "Material"}));
}

TEST(Recorridos, DocumentoEnergeticoConEscritoresQueFaltanOFallan) {
    auto p = modelo::crear<Proyecto>();
    // A kind with no writer of its own.
    modelo::crear<Cerramiento>({{"proyecto", p}, {"nombre", "Muro"}});
    modelo::crear<PuentePrueba>({{"proyecto", p}, {"nombre", "PT1"}});
    auto roto = modelo::crear<PuentePrueba>({{"proyecto", p}, {"nombre", "PT2"}});
    roto->set("fallar", true);

    pugi::xml_document doc;
    auto raiz = doc.append_child("EnergyPerformanceCertificate");
    const auto errores = escribirRegistrosXML(*p, raiz);
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores[0], "Error al exportar el puente térmico «PT2»: sin longitud");
    // Only the complete record is in the document.
    int n = 0;
    for (auto hijo : raiz.children()) {
        (void)hijo;
        ++n;
    }
    EXPECT_EQ(n, 2);
    EXPECT_STREQ(raiz.first_child().attribute("name").value(), "PT1");

    // A kind without a gbXML writer writes nothing either.
    pugi::xml_document gb;
    EXPECT_NO_THROW(escribirSuperficiesGbXML(*p, gb.append_child("Campus")));
    EXPECT_FALSE(gb.first_child().first_child());
}

TEST(Recorridos, ArraysDelAnfitrionSinLosRegistrosIncorrectos) {
    auto p = modelo::crear<Proyecto>();
    auto bien = modelo::crear<PuentePrueba>({{"proyecto", p}, {"nombre", "PT1"}});
    const Valor arrays = arraysEnvolventeAplicacionQiv(*p);
    ASSERT_EQ(arrays.size(), 4u);
    const bool correcto = bien->esCorrecto();
    EXPECT_EQ(arrays[2].size(), correcto ? 1u : 0u);
    EXPECT_EQ(p->erroresExportacion.size(), correcto ? 0u : 1u);
    EXPECT_TRUE(arrays[0].empty() && arrays[1].empty() && arrays[3].empty());
}

}  // namespace
