// Stored constructions from the layer table: U-value and mass per m² of each run of layers.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "tests/norv/cargaCatalogo/entornoCatalogo.h"

namespace pruebasNorv {
namespace {

namespace cc = norv::cargaCatalogo;

// The conductivities and densities are chosen so results can be worked out by hand. The
// transmittance checked below is 1 / Σ(thickness / conductivity), with no surface resistances
// added, and the mass is Σ(thickness × density). sinLambda has conductivity 0, so no resistance
// can be computed for it.
class Construcciones : public EntornoCatalogo {
  protected:
    void SetUp() override {
        EntornoCatalogo::SetUp();
        auto camaras = modelo::crear<cc::GrupoMaterialInterfazQiv>({{"nombre", "Cámaras de aire"}});
        material("ladrillo", 0.5, 1000);
        material("aislante", 0.04, 25);
        material("camara", 0.2, 1.2, camaras);
        material("sinLambda", 0.0, 10);
    }
    static void material(const char* nombre, double lambda, double rho,
                         std::shared_ptr<cc::GrupoMaterialInterfazQiv> grupo = nullptr) {
        modelo::crear<cc::MaterialInterfazQiv>(
            {{"nombre", nombre}, {"conductividad", lambda}, {"densidad", rho}, {"grupo", grupo}});
    }
    // Creating the layer also enters it in the model's table, so a test may drop the returned
    // pointer and crearCerramientos still finds it. The material is given by name and looked up
    // during the calculation. The thickness is a Dato so that tests can pass a number or a text.
    static std::shared_ptr<cc::ComponeInterfazQiv> capa(const char* cerr, const char* mat,
                                                        modelo::Dato espesor) {
        return modelo::crear<cc::ComponeInterfazQiv>(
            {{"name_cerr", cerr}, {"name_mat", mat}, {"espesor", espesor}});
    }
};

TEST_F(Construcciones, EjemplosDeDosYTresCapas) {
    // Resistance 0.1/0.5 + 0.032/0.04 = 0.2 + 0.8 = 1, so U = 1. Mass 0.1 × 1000 + 0.032 × 25 =
    // 100.8. The second thickness is a text and must count like the number.
    auto dos = cc::calculo_cerramiento_compuesto(
        {capa("A", "ladrillo", 0.1), capa("A", "aislante", "0.032")});
    EXPECT_DOUBLE_EQ(dos.transmitancia, 1.0);
    EXPECT_DOUBLE_EQ(dos.pesoM2, 100.8);
    // The air layer adds 0.05/0.2 = 0.25 of resistance, so U = 1/1.25 = 0.8, but no mass: its 0.05
    // × 1.2 = 0.06 is left out and the total stays at 100.8.
    auto tres = cc::calculo_cerramiento_compuesto(
        {capa("A", "ladrillo", 0.1), capa("A", "aislante", 0.032), capa("A", "camara", 0.05)});
    EXPECT_DOUBLE_EQ(tres.transmitancia, 0.8);
    EXPECT_DOUBLE_EQ(tres.pesoM2, 100.8);
    auto aire = cc::calculo_cerramiento_compuesto({capa("C", "camara", 0.05)});
    EXPECT_DOUBLE_EQ(aire.pesoM2, 0.0);
    EXPECT_DOUBLE_EQ(aire.transmitancia, 4.0);
}

TEST_F(Construcciones, CapasImposiblesDanUnErrorQueNombraCerramientoYCapa) {
    const std::pair<std::vector<std::shared_ptr<cc::ComponeInterfazQiv>>, const char*> casos[] = {
        {{}, "sin capas"},
        {{capa("Muro X", "noExiste", 0.1)}, "Cerramiento \"Muro X\", capa \"noExiste\""},
        {{capa("Muro X", "sinLambda", 0.1)}, "capa \"sinLambda\": conductividad 0"},
        {{capa("Muro X", "ladrillo", "diez")},
         "capa \"ladrillo\": el espesor no es un número («diez»)"},
    };
    // Each case must throw ErrorConstruccion with the given fragment in its message. Without an
    // exception the next line records the failure and the loop goes on; an exception of another
    // type ends the test.
    for (const auto& [capas, texto] : casos) {
        try {
            cc::calculo_cerramiento_compuesto(capas);
            ADD_FAILURE() << texto;
        } catch (const cc::ErrorConstruccion& e) {
            EXPECT_NE(std::string(e.what()).find(texto), std::string::npos) << e.what();
        }
    }
}

// Layers are grouped by consecutive equal name_cerr in table order, not by name alone: A, A, B, A
// gives three constructions, two of them called A.
TEST_F(Construcciones, UnaConstruccionPorTramoDeCapasConsecutivas) {
    capa("A", "ladrillo", 0.1);
    capa("A", "aislante", 0.032);
    capa("B", "ladrillo", 0.2);
    capa("A", "aislante", 0.04);
    testing::internal::CaptureStdout();
    cc::crearCerramientos();
    // One line is printed for each layer read, not for each construction, hence four lines for
    // three results.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "A\nA\nB\nA\n");
    const auto c = cc::CerramientoBDInterfazQiv::objects.all();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0]->getText("nombre"), "A");
    EXPECT_DOUBLE_EQ(c[0]->getFloat("transmitanciaTermica"), 1.0);
    EXPECT_EQ(c[1]->getText("nombre"), "B");
    // 0.2/0.5 = 0.4, so U = 1/0.4 = 2.5, and the mass is 0.2 × 1000 = 200. The last A has only its
    // own layer: 0.04/0.04 = 1 and 0.04 × 25 = 1.
    EXPECT_DOUBLE_EQ(c[1]->getFloat("transmitanciaTermica"), 2.5);
    EXPECT_DOUBLE_EQ(c[1]->getFloat("peso"), 200.0);
    EXPECT_EQ(c[2]->getText("nombre"), "A");
    EXPECT_DOUBLE_EQ(c[2]->getFloat("transmitanciaTermica"), 1.0);
    EXPECT_DOUBLE_EQ(c[2]->getFloat("peso"), 1.0);
}

TEST_F(Construcciones, LasDeLaInstantaneaCoincidenConSusCapas) {
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, cc::ResultadoInicio::Via::instantanea);
    // Empties only the constructions the load brought in, so that those compared below come from
    // crearCerramientos working on the loaded layers.
    cc::CerramientoBDInterfazQiv::claseModelo().reset();
    testing::internal::CaptureStdout();
    cc::crearCerramientos();
    testing::internal::GetCapturedStdout();
    std::ifstream f(kInstantanea / "cerramiento.json");
    const auto filas = nlohmann::json::parse(f);
    const auto hechos = cc::CerramientoBDInterfazQiv::objects.all();
    ASSERT_EQ(hechos.size(), filas.size());
    // Rows are matched by position, so the constructions must also come out in the snapshot's
    // order.
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const auto& campos = filas[i]["fields"];
        EXPECT_EQ(hechos[i]->getText("nombre"), campos["nombre"].get<std::string>());
        EXPECT_NEAR(hechos[i]->getFloat("transmitanciaTermica"),
                    std::stod(campos["transmitanciaTermica"].get<std::string>()), 1e-12);
        EXPECT_NEAR(hechos[i]->getFloat("peso"), std::stod(campos["peso"].get<std::string>()),
                    1e-9);
    }
}

}  // namespace
}  // namespace pruebasNorv
