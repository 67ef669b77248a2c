// A test fixture over the sample housing block, imported afresh for each test (every record
// registry emptied first) with the measure set it holds, as the host rated them: for the tests
// of a set's outputs.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/comun/muestrasQiv.h"

namespace pruebas {

class ConjuntoMuestra : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        norv::interfazQiv::inicializarModels();
    }
    void SetUp() override {
        namespace iq = norv::interfazQiv;
        iq::Proyecto::resetTodosObjetos();
        p = iq::Proyecto::crear();
        iq::importarDeArchivoQiv(*p, muestraQiv());
        ASSERT_TRUE(p->casoValido());
        const auto conjuntos = iq::conjuntosDe(*p);
        ASSERT_FALSE(conjuntos.empty());
        c = conjuntos[0];
    }

    std::shared_ptr<norv::interfazQiv::Proyecto> p;
    std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora> c;  // the sample's first set
};

}  // namespace pruebas
