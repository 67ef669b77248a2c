/*
 * Checks that the reverse list of a building follows the key held by its walls, through linking,
 * moving, clearing, deleting and resetting. A table of cases runs each set of steps on a fresh
 * scene, then compares the names in both buildings' lists and in the Muro registry. The lists go
 * by the order of linking, the registry by the order of creation, so the two can differ. Further
 * tests cover one-to-one relations, keys to the same class, ownership, duplicates and a long run
 * against lists kept by hand.
 */
#include <functional>
#include <map>

#include "base.h"

namespace prueba {
namespace {

using modelo::Dato;
using Lista = std::vector<std::string>;

// The walls start without a building, so the steps of a case alone decide the order of linking.
struct Escena {
    std::shared_ptr<Edificio> a = modelo::crear<Edificio>({{"n", "a"}});
    std::shared_ptr<Edificio> b = modelo::crear<Edificio>({{"n", "b"}});
    std::shared_ptr<Muro> m1 = modelo::crear<Muro>({{"n", "m1"}});
    std::shared_ptr<Muro> m2 = modelo::crear<Muro>({{"n", "m2"}});
    std::shared_ptr<Muro> m3 = modelo::crear<Muro>({{"n", "m3"}});
};

struct CasoRelacion {
    const char* nombre;
    // Steps may hold checks of their own for states in between; the lists below are compared once
    // they have finished.
    std::function<void(Escena&)> pasos;
    Lista enA, enB;
    Lista registrados;  // Muro records still in the registry
    friend void PrintTo(const CasoRelacion& c, std::ostream* os) { *os << c.nombre; }
};

class Relaciones : public ConRegistrosVacios, public ::testing::WithParamInterface<CasoRelacion> {};

TEST_P(Relaciones, ListasInversasSiguenALasClaves) {
    Escena e;
    GetParam().pasos(e);
    EXPECT_EQ(nombres(e.a->relacionados("elementos")), GetParam().enA);
    EXPECT_EQ(nombres(e.b->relacionados("elementos")), GetParam().enB);
    EXPECT_EQ(nombres(Muro::objects.all()), GetParam().registrados);
}

// Creation order, which is how the registry lists the walls whatever their links are; cases that
// delete nothing expect it unchanged.
const Lista kTodos{"m1", "m2", "m3"};

INSTANTIATE_TEST_SUITE_P(
    Modelo, Relaciones,
    ::testing::Values(CasoRelacion{"sinEnlaces", [](Escena&) {}, {}, {}, kTodos},
                      CasoRelacion{"ordenDeEnlace",
                                   [](Escena& e) {
                                       e.m2->set("edificio", e.a);
                                       e.m1->set("edificio", e.a);
                                       e.m3->set("edificio", e.a);
                                   },
                                   {"m2", "m1", "m3"},
                                   {},
                                   kTodos},
                      CasoRelacion{"reasignarMueveAlFinalDeLaOtra",
                                   [](Escena& e) {
                                       e.m1->set("edificio", e.a);
                                       e.m2->set("edificio", e.a);
                                       e.m3->set("edificio", e.b);
                                       // Last to be linked in b, so m1 comes after m3 although it
                                       // was made first.
                                       e.m1->set("edificio", e.b);
                                   },
                                   {"m2"},
                                   {"m3", "m1"},
                                   kTodos},
                      CasoRelacion{"reasignarLaMismaPoneAlFinal",
                                   [](Escena& e) {
                                       e.m1->set("edificio", e.a);
                                       e.m2->set("edificio", e.a);
                                       // Setting the building it already has is not without
                                       // effect: m1 leaves its place and goes behind m2.
                                       e.m1->set("edificio", e.a);
                                   },
                                   {"m2", "m1"},
                                   {},
                                   kTodos},
                      CasoRelacion{"ningunoDesenlaza",
                                   [](Escena& e) {
                                       e.m1->set("edificio", e.a);
                                       e.m1->set("edificio", nullptr);
                                   },
                                   {},
                                   {},
                                   kTodos},
                      CasoRelacion{"removeNoBorra",
                                   [](Escena& e) {
                                       e.m1->set("edificio", e.a);
                                       e.m2->set("edificio", e.a);
                                       // remove tells whether the record was in the list, so the
                                       // second call gives false. It touches only the list: the
                                       // key of m1 still reads a afterwards.
                                       EXPECT_TRUE(e.a->relacionados("elementos").remove(*e.m1));
                                       EXPECT_FALSE(e.a->relacionados("elementos").remove(*e.m1));
                                       EXPECT_EQ(e.m1->getRegistro<Edificio>("edificio"), e.a);
                                   },
                                   {"m2"},
                                   {},
                                   kTodos},
                      CasoRelacion{"removeDuranteElRecorrido",
                                   [](Escena& e) {
                                       for (auto& m : {e.m1, e.m2, e.m3}) m->set("edificio", e.a);
                                       auto lista = e.a->relacionados("elementos");
                                       // Taking out the record being visited must not make the
                                       // walk skip the next one: m1, m2 and m3 all have to go. The
                                       // change is made in the building's own list, as the case
                                       // expects that one empty too.
                                       for (const auto& r : lista) lista.remove(*r);
                                       EXPECT_TRUE(lista.empty());
                                   },
                                   {},
                                   {},
                                   kTodos},
                      CasoRelacion{"deleteSacaDeRegistroYListas",
                                   [](Escena& e) {
                                       e.m1->set("edificio", e.a);
                                       e.m2->set("edificio", e.a);
                                       // Deleting takes the record out of the registry and of a's
                                       // list but leaves its own key set.
                                       e.m1->delete_();
                                       // The holder still reads it.
                                       EXPECT_EQ(e.m1->getText("n"), "m1");
                                       EXPECT_EQ(e.m1->getRegistro<Edificio>("edificio"), e.a);
                                       EXPECT_FALSE(e.m1->registrado());
                                   },
                                   {"m2"},
                                   {},
                                   {"m2", "m3"}},
                      CasoRelacion{"deleteConExclusionDeLaClaseDelDestino",
                                   [](Escena& e) {
                                       e.m1->set("edificio", e.a);
                                       // The class given is the one whose lists are left alone: m1
                                       // is gone from the registry and a still lists it. In the
                                       // next case the class is Muro, which is not the
                                       // destination's, so the list loses m1 as with a plain
                                       // delete_.
                                       e.m1->delete_(Edificio::claseModelo());
                                   },
                                   {"m1"},
                                   {},
                                   {"m2", "m3"}},
                      CasoRelacion{"deleteConExclusionDeOtraClase",
                                   [](Escena& e) {
                                       e.m1->set("edificio", e.a);
                                       e.m1->delete_(Muro::claseModelo());
                                   },
                                   {},
                                   {},
                                   {"m2", "m3"}},
                      CasoRelacion{"resetVaciaRegistroYListas",
                                   [](Escena& e) {
                                       e.m1->set("edificio", e.a);
                                       e.m2->set("edificio", e.b);
                                       Muro::claseModelo().reset();
                                       EXPECT_EQ(Edificio::objects.count(), 2u);
                                   },
                                   {},
                                   {},
                                   {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ConRegistrosVacios, ListaInversaContarIndicePertenencia) {
    Escena e;
    // The reverse name counts as present only once something is linked under it.
    EXPECT_FALSE(e.a->tiene("elementos"));
    e.m1->set("edificio", e.a);
    e.m3->set("edificio", e.a);
    auto l = e.a->relacionados("elementos");
    EXPECT_TRUE(e.a->tiene("elementos"));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1], e.m3);
    EXPECT_EQ(l.indice(*e.m3), 1u);
    EXPECT_TRUE(l.contiene(*e.m1));
    EXPECT_FALSE(l.contiene(*e.m2));
    EXPECT_EQ(e.a->relacionadosDe<Muro>("elementos").front(), e.m1);
    // A name nothing ever linked under reads empty.
    EXPECT_TRUE(e.a->relacionados("nadaEnlazado").empty());
    // Read-only through a const record: the same records, unlinks seen.
    const Model& soloLectura = *e.a;
    // The const form gives a plain vector, so it is asked for again after the unlink to see m1
    // gone.
    EXPECT_EQ(soloLectura.relacionados("elementos"), l.objetos());
    e.m1->set("edificio", Dato());
    EXPECT_EQ(soloLectura.relacionados("elementos"), (std::vector<std::shared_ptr<Model>>{e.m3}));
    EXPECT_TRUE(soloLectura.relacionados("nadaEnlazado").empty());
}

// Long lists take records out through a map of positions: thousands of moves, deletions and
// re-links against lists kept by hand.
TEST_F(ConRegistrosVacios, ListaLargaSigueElOrdenDeEnlace) {
    auto a = modelo::crear<Edificio>(), b = modelo::crear<Edificio>();
    std::vector<std::shared_ptr<Muro>> muros;
    for (int i = 0; i < 120; ++i) muros.push_back(modelo::crear<Muro>({{"n", std::to_string(i)}}));
    // Expected lists by building. The raw pointers stay valid after a deletion because muros keeps
    // every wall alive.
    std::map<const Model*, std::vector<const Muro*>> esperado;
    // Has to run before the key changes, since it finds the old list through the building the wall
    // still points at.
    auto quitar = [&](const Muro& m) {
        if (auto d = m.getRegistro("edificio")) std::erase(esperado[d.get()], &m);
    };
    auto listados = [](const std::shared_ptr<Edificio>& x) {
        std::vector<const Muro*> res;
        for (const auto& r : x->relacionados("elementos"))
            res.push_back(dynamic_cast<Muro*>(r.get()));
        return res;
    };
    // A fixed start and wrapping unsigned arithmetic repeat the same moves in each run. The
    // choices below use shifted bits because the lowest bits of such a generator repeat after few
    // steps.
    std::uint32_t azar = 12345;
    for (int paso = 0; paso < 3000; ++paso) {
        azar = azar * 1103515245u + 12345u;
        Muro& m = *muros[(azar >> 8) % muros.size()];
        // A deleted wall is still held by muros; it is skipped so that it is not linked again or
        // deleted twice.
        if (!m.registrado()) continue;
        const auto& destino = (azar >> 20) % 2 ? a : b;
        // About one step in 50 deletes. The others link, and a wall sent to the building it
        // already has moves to the end, which quitar followed by push_back mirrors.
        if ((azar >> 24) % 50 == 0) {
            quitar(m);
            m.delete_();
        } else {
            quitar(m);
            m.set("edificio", destino);
            esperado[destino.get()].push_back(&m);
        }
        if (paso % 100 == 0) {
            ASSERT_EQ(listados(a), esperado[a.get()]) << "paso " << paso;
            ASSERT_EQ(listados(b), esperado[b.get()]) << "paso " << paso;
        }
    }
    EXPECT_EQ(listados(a), esperado[a.get()]);
    EXPECT_EQ(listados(b), esperado[b.get()]);
}

TEST_F(ConRegistrosVacios, UnoAUnoDaElRegistroONinguno) {
    Escena e;
    EXPECT_EQ(e.m1->relacionado("placa"), nullptr);
    EXPECT_FALSE(e.m1->tiene("placa"));
    auto p = modelo::crear<Placa>({{"muro", e.m1}});
    EXPECT_EQ(e.m1->relacionado<Placa>("placa"), p);
    EXPECT_TRUE(e.m1->tiene("placa"));
    // Moving the plate has to clear the side of m1 as well as fill that of m2.
    p->set("muro", e.m2);
    EXPECT_EQ(e.m1->relacionado("placa"), nullptr);
    EXPECT_EQ(e.m2->relacionado("placa"), p);
    p->delete_();
    EXPECT_EQ(e.m2->relacionado("placa"), nullptr);
}

TEST_F(ConRegistrosVacios, ElDestinoAceptaSubclasesYUnaClaveEnUnaClaseHija) {
    // The reverse list also gathers records of other classes pointing with the same name.
    auto a = modelo::crear<Edificio>({{"n", "a"}});
    auto e1 = modelo::crear<Elemento>({{"n", "e1"}, {"edificio", a}});
    auto mi = modelo::crear<MuroInstalado>({{"n", "mi"}, {"edificio", a}});
    EXPECT_EQ(nombres(a->relacionados("elementos")), (Lista{"e1", "mi"}));
    // A relation to the own class.
    auto hijo = modelo::crear<Edificio>({{"n", "h"}, {"padre", a}});
    EXPECT_EQ(nombres(a->relacionados("hijos")), (Lista{"h"}));
}

TEST_F(ConRegistrosVacios, LasListasNoSonDuennasDeNadie) {
    std::weak_ptr<Model> edificio, muro;
    {
        // Once this block ends the local pointers are gone, and only the registries can keep the
        // two records alive.
        auto a = modelo::crear<Edificio>();
        auto m = modelo::crear<Muro>({{"edificio", a}});
        edificio = a;
        muro = m;
    }
    ASSERT_FALSE(muro.expired());  // the registries hold them
    // Walls go first, while the building that lists them still exists: if its list owned them,
    // muro would not expire here.
    Muro::claseModelo().reset();
    EXPECT_TRUE(muro.expired());
    Edificio::claseModelo().reset();
    EXPECT_TRUE(edificio.expired());
}

TEST_F(ConRegistrosVacios, EnlaceHechoEnElConstructorSeRegistra) {
    // Values given to crear are set after the class's constructor, in order.
    auto a = modelo::crear<Edificio>();
    auto m = modelo::crear<Muro>({{"edificio", a}, {"espesor", 0.2}});
    EXPECT_EQ(a->relacionados("elementos").size(), 1u);
    // duplicar without changes keeps the key, so the copy adds itself to the same list.
    auto d = m->duplicar();
    EXPECT_EQ(a->relacionados("elementos").size(), 2u);
}

}  // namespace
}  // namespace prueba
