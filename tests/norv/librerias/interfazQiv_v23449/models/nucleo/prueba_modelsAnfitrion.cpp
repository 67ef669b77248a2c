// The module set up against the host stand-in itself (no fake): every host
// list the declarations name exists, and the localities are loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace {

using namespace norv::interfazQiv;

TEST(ModelsConElAnfitrion, LaCargaDeclaraTodoYLlenaLasLocalidades) {
    ASSERT_NO_THROW(inicializarModels());
    EXPECT_TRUE(modelsInicializado());
    EXPECT_GT(LocalidadQiv::objects.count(), 52u);

    const auto provincias = *Proyecto::claseModelo().campo("provincia")->descriptor().choices;
    EXPECT_EQ(provincias.size(), instanciaClaseLocalizacionQiv().getListadoProvincias().size());
    EXPECT_TRUE(std::find(provincias.begin(), provincias.end(),
                          qv4z::Valor("Santa Cruz de Tenerife")) != provincias.end());

    const auto tipos = *VentiladorConocido::claseModelo().campo("tipo")->descriptor().choices;
    EXPECT_TRUE(std::find(tipos.begin(), tipos.end(),
                          qv4z::Valor("Ventilador de caudal constante")) != tipos.end());
    EXPECT_FALSE(
        CalderaEstimada::claseModelo().campo("estadoCaldera")->descriptor().choices->empty());
}

TEST(ModelsConElAnfitrion, UnaListaQueElAnfitrionNoTieneEsUnError) {
    EXPECT_THROW(choicesListaHost("listadoQueNoExiste"), std::out_of_range);
}

}  // namespace
