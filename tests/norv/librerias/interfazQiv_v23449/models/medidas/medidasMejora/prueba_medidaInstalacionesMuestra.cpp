// The services measure against the host stand-in's own lists: the office sample's services
// entry, read and handed back row by row.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/comun/muestrasQiv.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

struct MedidaInstalaciones : ::testing::Test {
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
};

// Complete host rows of every group the office has (boiler, chiller, tower, air handler,
// lighting known and estimated, fans by steps, pumps by curve) come back each in its group as
// they came, and every record read from them passes its checks.
TEST_F(MedidaInstalaciones, LasFilasVuelvenAlAnfitrionEnSuGrupo) {
    auto q = modelo::crear<Qiv>();
    q->importarDeArchivo(pruebas::muestraQiv("oficinas-madrid.qiv"));
    const Valor grupos = q->datosInstalaciones().copiaProfunda();
    ASSERT_EQ(grupos.size(), 12u);
    for (int g : {1, 7, 9}) ASSERT_FALSE(grupos[g].empty()) << "grupo " << g;
    std::size_t filas = 0;
    for (const auto& g : grupos.comoLista()) filas += g.size();

    // The measure's project is the office's kind of building, with its floor area (the rows'
    // covered areas are shares of it).
    auto proyecto = Proyecto::crear();
    for (const auto& [campo, valor] : {std::pair{"HE1", "D3"},
                                       {"provincia", "Madrid"},
                                       {"programa", "Gran Terciario"},
                                       {"perfilDeUso", "Intensidad Media - 12h"}})
        proyecto->set(campo, valor);
    proyecto->set("superficie", 1800.0);
    auto conjunto =
        modelo::crear<ConjuntoMedidaMejora>({{"nombre", "obra"}, {"proyecto", proyecto}});
    auto medida = modelo::crear<MedidaMejoraInstalaciones>({{"conjunto", conjunto}});
    const Valor entrada = Valor::lista({Valor::bytes(""), grupos, true});
    medida->set("datosOriginalQiv", entrada);
    medida->importarDeQivInstalaciones();
    const auto instalaciones = std::as_const(*medida).relacionados("instalaciones");
    EXPECT_EQ(instalaciones.size(), filas);
    for (const auto& i : instalaciones)
        for (const auto& [campo, errores] : i->getDiccErrores())
            ADD_FAILURE() << i->getText("nombre") << ", " << campo << ": " << errores.at(0);

    const Valor r = medida->exportarAAplicacionQiv();
    EXPECT_EQ(r[0], Valor::bytes(""));
    EXPECT_EQ(r[2], Valor(true));
    ASSERT_EQ(r[1].size(), 12u);
    for (std::size_t g = 0; g < 12; ++g)
        EXPECT_EQ(r[1][g], grupos[g]) << "grupo " << g << "\n"
                                      << r[1][g].repr() << "\n"
                                      << grupos[g].repr();
    EXPECT_TRUE(medida->datosOriginalQiv().mismoObjeto(entrada));
}

}  // namespace
