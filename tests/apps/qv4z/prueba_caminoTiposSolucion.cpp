// What the shipped catalogue offers each element kind of the sample: a solution type that fits
// the element and its contact.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "caminoCatalogo.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"

using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;
using pruebas::CaminoCatalogo;

// For each element kind of the sample and each contact its elements have, the wizard offers a
// solution type made for it: a wall against the ground only the lining from inside, a buried
// roof the flat roof from inside.
TEST_F(CaminoCatalogo, CadaTipoDeElementoDelEjemploTieneUnaSolucionQueLeSirve) {
    auto* lista = abrirComplemento();
    ASSERT_NE(lista, nullptr);
    auto conjunto = crearOModificarConjunto("Prueba");
    vg().conjunto = conjunto;
    struct Caso {
        const char* tipo;
        bool terreno;
        std::vector<std::string> esperados;
    };
    const Caso casos[] = {
        {"fachada", false, {"Aislamiento por el exterior (SATE)", "Trasdosado interior"}},
        {"fachada", true, {"Trasdosado interior"}},
        {"cubierta",
         false,
         {"Cubierta invertida", "Aislamiento bajo cubierta", "Cubierta plana por el interior"}},
        {"cubierta", true, {"Aislamiento bajo cubierta", "Cubierta plana por el interior"}},
        {"suelo", false, {"Aislamiento de suelo"}},
        {"suelo", true, {"Aislamiento de suelo"}},
        {"bajoForjado", false, {"Aislamiento bajo forjado"}},
        {"falsoTecho", false, {"Falso techo aislado"}},
        {"particionVertical", false, {"Trasdosado interior"}},
    };
    std::set<std::pair<std::string, bool>> enEjemplo;
    for (auto tipo : norvModels::kTiposElemento)
        for (const auto& e : conjunto->getListadoElementos(tipo))
            enEjemplo.emplace(std::string(tipo), e->getText("enContactoCon") == "terreno");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.terreno ? " en contacto con el terreno" : ""));
        EXPECT_TRUE(enEjemplo.contains({c.tipo, c.terreno}));
        auto* v = AsistenteMarcadoPiezas::crear(lista, c.tipo, conjunto,
                                                norvModels::ElementoAsociado::deTipo(c.tipo));
        EXPECT_EQ(nombresTipos(v->tiposSolucion(c.terreno)), c.esperados);
        v->Destroy();
    }
    for (const auto& [tipo, terreno] : enEjemplo)
        EXPECT_TRUE(
            std::any_of(std::begin(casos), std::end(casos),
                        [&](const Caso& c) { return c.tipo == tipo && c.terreno == terreno; }))
            << tipo << (terreno ? " en contacto con el terreno" : "");
    pruebas::drenar();
}
