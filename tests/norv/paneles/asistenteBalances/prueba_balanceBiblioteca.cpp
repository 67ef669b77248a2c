// The results window's set operations over the building model library, as a delete or an
// edit re-creates a set: what each step gives back to undo it leaves the working and auxiliary
// projects' lists, the library project and the registries as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comun/catalogoPrueba.h"
#include "comun/tamanosRegistros.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/paneles/modeloAsistente.h"
#include "norv/paneles/modeloBalanceBiblioteca.h"

namespace {

namespace iq = norv::interfazQiv;
using namespace norv::paneles;
using norv::estadoComun::vg;
using Conjuntos = std::vector<std::shared_ptr<norvModels::ConjuntoMedidaMejora>>;

// Three sets in both lists, the middle one with two insulation measures; the auxiliary
// project is a list of its own over the same library project, as in the plug-in.
struct BalanceBiblioteca : ::testing::Test {
    pruebas::ObraPrueba obra = pruebas::ObraPrueba::crear();
    std::shared_ptr<norvModels::Proyecto> auxiliar =
        std::make_shared<norvModels::Proyecto>(obra.libreria);
    ModeloBalance m = modeloBalanceBiblioteca({});
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> fachadas;
    std::vector<std::shared_ptr<iq::MedidaMejoraAislamiento>> medidas;

    void SetUp() override {
        fijarModeloAsistente(modeloDelCatalogo());
        vg().proyecto = obra.proyecto;
        vg().proyectoAuxiliar = auxiliar;
        for (const char* n : {"Cubiertas", "Fachadas", "Suelos"}) crearOModificarConjunto(n);
        fachadas = auxiliar->conjuntos[1];
        for (const char* n : {"SATE - CODIGO S-80", "Trasdosado - CODIGO T-40"}) {
            auto x = modelo::crear<iq::MedidaMejoraAislamiento>({{"nombre", n}});
            x->set("conjunto", fachadas->conjunto());
            medidas.push_back(x);
        }
        vg().conjunto = fachadas;
    }
    void TearDown() override {
        vg().proyecto = vg().proyectoAuxiliar = nullptr;
        vg().conjunto = nullptr;
    }
    std::vector<std::shared_ptr<iq::MedidaMejora>> medidasDe(
        const norvModels::ConjuntoMedidaMejora& c) const {
        return c.conjunto()->medidas();
    }
};

TEST_F(BalanceBiblioteca, EveryStepUndoneLeavesTheListsTheProjectAndTheRegistriesAsTheyWere) {
    const Conjuntos trabajo = obra.proyecto->conjuntos, auxiliares = auxiliar->conjuntos;
    const auto libros = iq::conjuntosDe(*obra.libreria);
    const auto antes = medidasDe(*fachadas);
    const auto registros = pruebas::tamanosRegistros();

    // The steps of a delete of the first measure, up to the last one.
    const auto devolverMedida = m.soltarMedida(*fachadas, medidas[0]->id());
    const auto reponer = m.quitarConjunto(*fachadas);
    EXPECT_EQ(fachadas->conjunto()->proyecto(), nullptr);
    EXPECT_EQ(auxiliar->nombresConjuntos(), (std::vector<std::string>{"Cubiertas", "Suelos"}));
    const auto creado = m.crearOModificarConjunto("Fachadas");
    ASSERT_NE(creado.conjunto, nullptr);
    ASSERT_NE(creado.conjunto, fachadas);
    const auto devolver = m.moverMedidas(*fachadas, *creado.conjunto);
    EXPECT_EQ(medidasDe(*creado.conjunto),
              std::vector<std::shared_ptr<iq::MedidaMejora>>{medidas[1]});
    // Made in the place of the one that left, where the host and the file keep it.
    EXPECT_EQ(obra.proyecto->nombresConjuntos(),
              (std::vector<std::string>{"Cubiertas", "Fachadas", "Suelos"}));
    EXPECT_EQ(auxiliar->nombresConjuntos(),
              (std::vector<std::string>{"Cubiertas", "Fachadas", "Suelos"}));

    // Undone newest first, as the window does when a later step fails.
    devolver();
    creado.deshacer();
    reponer();
    devolverMedida();
    EXPECT_EQ(obra.proyecto->conjuntos, trabajo);
    EXPECT_EQ(auxiliar->conjuntos, auxiliares);
    EXPECT_EQ(fachadas->conjunto()->proyecto(), obra.libreria);
    EXPECT_EQ(iq::conjuntosDe(*obra.libreria), libros);
    EXPECT_EQ(medidasDe(*fachadas), antes);
    EXPECT_FALSE(creado.conjunto->conjunto()->registrado());
    EXPECT_EQ(pruebas::tamanosRegistros(), registros);
}

// A set whose library record the project holds already is wrapped again, not made: undoing
// the call takes the wrapper out of the lists it joined and leaves the record and its
// measures alone.
TEST_F(BalanceBiblioteca, UndoingTheMakingOfASetThatWasThereLeavesIt) {
    auto suelos = auxiliar->conjuntos[2];
    obra.proyecto->quitarConjunto(*suelos);
    const Conjuntos trabajo = obra.proyecto->conjuntos, auxiliares = auxiliar->conjuntos;
    const auto registros = pruebas::tamanosRegistros();
    const auto propia = modelo::crear<iq::MedidaMejoraAislamiento>({{"nombre", "Suelo"}});
    propia->set("conjunto", suelos->conjunto());

    // The working project finds its library set again and wraps it anew.
    const auto creado = m.crearOModificarConjunto("Suelos");
    ASSERT_NE(creado.conjunto, nullptr);
    EXPECT_EQ(creado.conjunto->conjunto(), suelos->conjunto());
    const auto devolver = m.moverMedidas(*fachadas, *creado.conjunto);
    devolver();
    creado.deshacer();
    EXPECT_EQ(obra.proyecto->conjuntos, trabajo);
    EXPECT_EQ(auxiliar->conjuntos, auxiliares);
    EXPECT_EQ(suelos->conjunto()->proyecto(), obra.libreria);
    EXPECT_EQ(medidasDe(*suelos), std::vector<std::shared_ptr<iq::MedidaMejora>>{propia});
    EXPECT_EQ(medidasDe(*fachadas).size(), 2u);
    auto mas = registros;
    ++mas.at("MedidaMejoraAislamiento");
    EXPECT_EQ(pruebas::tamanosRegistros(), mas);
}

}  // namespace
