// Test fixtures over the sample housing block, imported afresh for each test (every record
// registry emptied first), as the host rated it: alone, or with the measure set it holds, for
// the tests of a set's outputs. And sets of one measure made on the sample.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/comun/muestrasQiv.h"

namespace pruebas {

class MuestraImportada : public ::testing::Test {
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
    }

    std::shared_ptr<norv::interfazQiv::Proyecto> p;
};

class ConjuntoMuestra : public MuestraImportada {
  protected:
    void SetUp() override {
        MuestraImportada::SetUp();
        if (HasFatalFailure()) return;
        const auto conjuntos = norv::interfazQiv::conjuntosDe(*p);
        ASSERT_FALSE(conjuntos.empty());
        c = conjuntos[0];
    }

    std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora> c;  // the sample's first set
};

// A new set of `p` whose one measure adds a layer of `cm` centimetres and conductivity `lambda`
// (W/mK) to every element of the kind its flag `aisla` names ("aislaFachada", ...).
inline std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora> conjuntoAislamiento(
    const std::shared_ptr<norv::interfazQiv::Proyecto>& p, const char* aisla, double lambda,
    double cm) {
    namespace iq = norv::interfazQiv;
    auto c = modelo::crear<iq::ConjuntoMedidaMejora>({{"nombre", aisla}, {"proyecto", p}});
    modelo::crear<iq::MedidaMejoraAislamiento>({{"nombre", "Aislamiento"},
                                                {"nuevaU", qv4z::Valor()},
                                                {aisla, true},
                                                {"conductividadAislamiento", lambda},
                                                {"nuevoEspesor", cm},
                                                {"conjunto", c}});
    return c;
}

// A new set of `p` whose one measure gives the south openings new glass (U and solar factor)
// and frame.
inline std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora> conjuntoVentanasSur(
    const std::shared_ptr<norv::interfazQiv::Proyecto>& p, double Uvidrio, double g,
    double Umarco) {
    namespace iq = norv::interfazQiv;
    auto c = modelo::crear<iq::ConjuntoMedidaMejora>({{"nombre", "Ventanas"}, {"proyecto", p}});
    modelo::crear<iq::MedidaMejoraHueco>({{"nombre", "Ventanas sur"},
                                          {"huecosSurCheck", true},
                                          {"propiedadesVidrioCheck", true},
                                          {"nuevaUvidrio", Uvidrio},
                                          {"nuevoFS", g},
                                          {"propiedadesMarcoCheck", true},
                                          {"nuevaUmarco", Umarco},
                                          {"conjunto", c}});
    return c;
}

}  // namespace pruebas
