// Every opaque element of the sample takes an insulation layer; exported and
// rated again, the building's heating demand falls and no letter worsens.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/objetoHost.h"
#include "tests/comun/muestrasQiv.h"

namespace {

using namespace norv::interfazQiv;
namespace fs = std::filesystem;

// Runs the sample through the whole cycle: import, rate, insulate all its elements in place, rate
// again and compare. One project carries the state throughout, so the first figures are copied out
// before it changes.
const fs::path kEjemplo = pruebas::muestraQiv();

TEST(ForradoEjemplo, CadaElementoTomaLaCapaYLaDemandaDeCalefaccionBaja) {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, kEjemplo);
    p->exportarYCalculoCalificacion();
    ASSERT_TRUE(p->resultados());
    const auto antes = p->resultados()->get("ddaBrutaCal").comoFloat();
    std::vector<std::string> notasAntes;
    for (const char* nota : {"emisiones_nota", "enPrimNoRen_nota", "ddaBrutaCal_nota"})
        notasAntes.push_back(p->resultados()->get(nota).str());

    // A copied list of shared pointers, so the loop stays valid while elements are replaced in the
    // project.
    const auto elementos = p->relacionadosDe<Cerramiento>("cerramientos");
    ASSERT_FALSE(elementos.empty());
    int aislados = 0;
    for (const auto& c : elementos) {
        const std::string nombre = c->getText("nombre");
        const bool medianera = c->get("enContactoCon") == modelo::Dato("edificio");
        std::shared_ptr<Cerramiento> nuevo;
        // Adds 0.06/0.035 = 1.714 m²K/W to the element.
        ASSERT_NO_THROW(nuevo = c->anadirAislamientoACerramiento(0.06, 0.035)) << nombre;
        ASSERT_TRUE(nuevo) << nombre;
        EXPECT_EQ(nuevo->getText("nombre"), nombre);
        if (medianera) {
            // Compares pointers: a party wall must come back as the same object, and it is left
            // out of the count.
            EXPECT_EQ(nuevo, c);
            continue;
        }
        ++aislados;
        EXPECT_TRUE(nuevo->esCorrecto()) << nombre;
    }
    // Keeps the test from passing on a sample with hardly anything to insulate.
    EXPECT_GT(aislados, 10);
    // An unchanged count shows that new elements replace the old ones and do not pile up beside
    // them.
    EXPECT_EQ(p->relacionados("cerramientos").size(), elementos.size());

    p->exportarYCalculoCalificacion();
    ASSERT_TRUE(p->resultados());
    const double despues = p->resultados()->get("ddaBrutaCal").comoFloat();
    EXPECT_LT(despues, antes);
    RecordProperty("ddaBrutaCal", qv4z::textoNumero(antes) + " -> " + qv4z::textoNumero(despues));
    int i = 0;
    // Same order as the first loop, since i pairs each letter with its earlier value.
    for (const char* nota : {"emisiones_nota", "enPrimNoRen_nota", "ddaBrutaCal_nota"}) {
        // "A" is the best letter.
        EXPECT_LE(p->resultados()->get(nota).str(), notasAntes[i]) << nota;
        ++i;
    }
}

}  // namespace
