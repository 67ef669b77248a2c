// Look-ups by a field's value through the class's index, against a walk of the registry.
#include <functional>

#include "base.h"

namespace prueba {
namespace {

using modelo::Condiciones;
using modelo::Dato;
using Lista = std::vector<std::string>;

// Members are made in the order they are declared, so both buildings exist before the records that
// point at them. Elemento then lists e1, m1, mi, sinNombre, and results are compared in that
// order, not just by content.
struct Escena {
    std::shared_ptr<Edificio> a = modelo::crear<Edificio>({{"n", "a"}});
    std::shared_ptr<Edificio> b = modelo::crear<Edificio>({{"n", "b"}});
    std::shared_ptr<Elemento> e1 = modelo::crear<Elemento>({{"n", "x"}, {"edificio", a}});
    std::shared_ptr<Muro> m1 = modelo::crear<Muro>({{"n", "y"}, {"edificio", a}, {"area", 2}});
    std::shared_ptr<MuroInstalado> mi =
        modelo::crear<MuroInstalado>({{"n", "x"}, {"edificio", b}, {"potencia", 1.0}});
    // No plain attribute "n": a query by "n" never finds it, not even one for none.
    std::shared_ptr<Muro> sinNombre = modelo::crear<Muro>({{"edificio", a}});
};

// What the queries ask: each name used, each building and none, numbers that compare equal
// across kinds, and a list (no hash: found by comparing).
std::vector<std::pair<std::string, Dato>> preguntas(const Escena& e) {
    std::vector<std::pair<std::string, Dato>> res;
    for (const char* n : {"x", "y", "z", "w"}) res.emplace_back("n", n);
    res.emplace_back("n", Dato());
    res.emplace_back("edificio", e.a);
    res.emplace_back("edificio", e.b);
    res.emplace_back("edificio", Dato());
    // m1 holds the integer 2, so asking for 2.0 must find it. Asking for true finds nothing until
    // a case sets an area of 1.
    res.emplace_back("area", 2.0);
    res.emplace_back("area", true);
    res.emplace_back("tipo", "Muro");
    res.emplace_back("capas", qv4z::Valor::lista());
    res.emplace_back("capas", qv4z::Valor::lista({1}));
    res.emplace_back("id", e.m1->id());
    return res;
}

// The registry walked record by record, as the queries did before there were indexes.
std::vector<std::shared_ptr<Model>> recorrido(const Clase& c, const std::string& campo,
                                              const Dato& valor) {
    // Goes through registros(), which also lists subclasses in creation order, so comparing with
    // this checks order as well as membership.
    std::vector<std::shared_ptr<Model>> res;
    for (auto& r : c.registros())
        if (modelo::cumple(*r, {{campo, valor}})) res.push_back(r);
    return res;
}

struct CasoIndice {
    const char* nombre;
    std::function<void(Escena&)> pasos;
    // GoogleTest finds this by the argument's type and prints the case's name; without it the
    // parameter would be shown as raw bytes.
    friend void PrintTo(const CasoIndice& c, std::ostream* os) { *os << c.nombre; }
};

class Indices : public ConRegistrosVacios, public ::testing::WithParamInterface<CasoIndice> {};

TEST_P(Indices, DanLoQueDaElRecorrido) {
    Escena e;
    const auto consultas = preguntas(e);
    // The indexes are made now, before the events: they must follow them.
    for (const auto& [campo, valor] : consultas)
        (void)Elemento::claseModelo().registrosCon(campo, valor);
    GetParam().pasos(e);
    // In this test Muro is first asked here, after the steps, while Elemento was already asked
    // before them: both must agree with the walk.
    for (const Clase* c : {&Elemento::claseModelo(), &Muro::claseModelo()}) {
        for (const auto& [campo, valor] : consultas) {
            SCOPED_TRACE(c->nombre() + "." + campo + " = " + valor.repr());
            EXPECT_EQ(c->registrosCon(campo, valor), recorrido(*c, campo, valor));
        }
    }
    const Condiciones dos{{"n", "x"}, {"edificio", e.b}};
    EXPECT_EQ(Elemento::objects.get(dos),
              Elemento::objects.get([&](const Elemento& r) { return modelo::cumple(r, dos); }));
    EXPECT_EQ(Elemento::objects.filter({{"edificio", e.a}}),
              Elemento::objects.filter(
                  [&](const Elemento& r) { return r.getRegistro("edificio") == e.a; }));
}

INSTANTIATE_TEST_SUITE_P(
    Modelo, Indices,
    ::testing::Values(
        CasoIndice{"sinCambios", [](Escena&) {}},
        CasoIndice{"creados",
                   [](Escena& e) {
                       modelo::crear<Muro>({{"n", "z"}, {"edificio", e.b}});
                       modelo::crear<Elemento>({{"n", "x"}, {"area", 2.0}});
                       modelo::duplicar(*e.m1, {{"n", "x"}});
                   }},
        CasoIndice{"renombrados",
                   [](Escena& e) {
                       e.m1->set("n", "x");  // made before mi: found before it
                       // mi leaves x, which ends as e1 and m1. Below, sinNombre gains the
                       // attribute, so it enters under z without leaving another name.
                       e.mi->set("n", "w");
                       e.sinNombre->set("n", "z");
                   }},
        CasoIndice{"renombradosYVueltos",
                   [](Escena& e) {
                       e.e1->set("n", "w");
                       e.mi->set("n", "w");
                       e.e1->set("n", "x");
                   }},
        CasoIndice{"movidosDeEdificio",
                   [](Escena& e) {
                       e.e1->set("edificio", e.b);
                       e.mi->set("edificio", e.a);
                       // m1 must now answer the query for no building, which finds nothing in the
                       // starting scene.
                       e.m1->set("edificio", Dato());
                   }},
        CasoIndice{"movidosYVueltos",
                   [](Escena& e) {
                       e.e1->set("edificio", e.b);
                       // Coming back does not put e1 last: it was made first, so it is listed
                       // before m1 and sinNombre again. A building's reverse list would place it
                       // at the end.
                       e.e1->set("edificio", e.a);
                   }},
        CasoIndice{"borrados",
                   [](Escena& e) {
                       e.e1->delete_();
                       // With the destination's class excluded, b's reverse list keeps mi, yet
                       // look-ups by value must no longer find it.
                       e.mi->delete_(Edificio::claseModelo());
                   }},
        CasoIndice{"claseVaciada", [](Escena&) { Muro::claseModelo().reset(); }},
        CasoIndice{"borradosYRecreados",
                   [](Escena& e) {
                       e.m1->delete_();
                       modelo::crear<Muro>({{"n", "y"}, {"edificio", e.a}});
                   }},
        CasoIndice{"numerosDeOtroTipo",
                   [](Escena& e) {
                       e.e1->set("area", 1);  // equals true
                       e.mi->set("area", 2.0);
                   }},
        CasoIndice{"listaCambiadaEnSuSitio", [](Escena& e) { e.m1->getLista("capas").push(1); }},
        CasoIndice{"muchosQueSalenDelPrimero", [](Escena& e) {
                       // A bucket emptied from the front, with new records after.
                       std::vector<std::shared_ptr<Elemento>> v;
                       for (int i = 0; i < 100; ++i)
                           v.push_back(modelo::crear<Elemento>({{"n", "x"}, {"edificio", e.a}}));
                       // Of the 100, the 34 with i = 0, 3, ..., 99 move to b, the 33 with i = 1,
                       // 4, ..., 97 are deleted, and the 33 left stay in a.
                       for (int i = 0; i < 100; i += 3) v[i]->set("edificio", e.b);
                       for (int i = 1; i < 100; i += 3) v[i]->delete_();
                       modelo::crear<Muro>({{"n", "x"}, {"edificio", e.a}});
                       // v[0] was made before v[2], the first of those left in a, so it must be
                       // listed ahead of it and not after the new Muro.
                       v[0]->set("edificio", e.a);
                   }}));

// A list looked up by value: what a walk of the list finds, namesakes in the list's order.
TEST_F(ConRegistrosVacios, PorValorDaLoQueDaElRecorridoDeLaLista) {
    Escena e;
    // Made last but put first in the list, so the first x by the list is otro, while by the
    // registry it would be e1.
    auto otro = modelo::crear<Elemento>({{"n", "x"}, {"area", 2.0}});
    // Not the registry's order: the list's.
    const std::vector<std::shared_ptr<Elemento>> lista{otro, e.mi, e.m1, e.e1, e.sinNombre};
    for (const char* campo : {"n", "area", "edificio", "capas"}) {
        const modelo::PorValor porValor(lista, campo);
        for (const auto& r : lista) {
            // For sinNombre the value of n is none, and here none does match it: get gives none
            // for a missing attribute, unlike a registry query, which skips the record.
            const Dato& v = r->get(campo);
            std::vector<std::shared_ptr<Model>> esperados;
            for (const auto& o : lista)
                if (o->get(campo) == v) esperados.push_back(o);
            SCOPED_TRACE(std::string(campo) + " = " + v.repr());
            EXPECT_EQ(porValor.todos(v), esperados);
            EXPECT_EQ(porValor.primero<Elemento>(v), esperados.front());
        }
        EXPECT_EQ(porValor.primero(Dato("ninguno")), nullptr);
    }
}

// A class declared after its base's index was made is listed by it.
class MuroTardio : public Muro {
  public:
    // The static runs the registration once, at the first call, and not when the program starts.
    // That is what lets the test below declare the class after the index exists.
    static Clase& claseModelo() {
        static Clase& c =
            modelo::Declaracion<MuroTardio>("MuroTardio", {&Muro::claseModelo()}).registrar();
        return c;
    }
    Clase& clase() const override { return claseModelo(); }
};

TEST_F(ConRegistrosVacios, UnaClaseDeclaradaDespuesEntraEnElIndice) {
    auto m = modelo::crear<Muro>({{"n", "x"}});
    // This look-up has to come before the first use of MuroTardio, or the class would already be
    // known when the index is made.
    EXPECT_EQ(Elemento::claseModelo().registrosCon("n", "x").size(), 1u);
    auto t = modelo::crear<MuroTardio>({{"n", "x"}});
    EXPECT_EQ(Elemento::claseModelo().registrosCon("n", "x"),
              (std::vector<std::shared_ptr<Model>>{m, t}));
    t->set("n", "y");
    EXPECT_EQ(Elemento::claseModelo().registrosCon("n", "y"),
              (std::vector<std::shared_ptr<Model>>{t}));
}

}  // namespace
}  // namespace prueba
