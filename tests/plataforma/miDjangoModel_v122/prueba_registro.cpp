// Registry, queries, identifiers, plain attributes, duplicar.
#include "base.h"

namespace prueba {
namespace {

using modelo::Dato;
using Lista = std::vector<std::string>;

// The four records are made in the order e1, m1, mi, e2 and span three classes. e2 is a plain
// Elemento whose tipo says Muro, so a query by that field and a query by class give different
// answers.
class Consultas : public ConRegistrosVacios {
  protected:
    void SetUp() override {
        ConRegistrosVacios::SetUp();
        e1 = modelo::crear<Elemento>({{"n", "e1"}});
        m1 = modelo::crear<Muro>({{"n", "m1"}});
        mi = modelo::crear<MuroInstalado>({{"n", "mi"}, {"potencia", 3.0}});
        e2 = modelo::crear<Elemento>({{"n", "e2"}, {"tipo", "Muro"}});
    }
    std::shared_ptr<Elemento> e1, e2;
    std::shared_ptr<Muro> m1;
    std::shared_ptr<MuroInstalado> mi;
};

TEST_F(Consultas, CubrenSubclasesEnOrdenDeCreacion) {
    EXPECT_EQ(nombres(Elemento::objects.all()), (Lista{"e1", "m1", "mi", "e2"}));
    EXPECT_EQ(nombres(Muro::objects.listadoObjetos()), (Lista{"m1", "mi"}));
    // mi is listed under Instalado as well as under Muro and Elemento.
    EXPECT_EQ(nombres(modelo::Manager<Instalado>{}.all()), (Lista{"mi"}));
    EXPECT_EQ(nombres(Elemento::objects.filter({{"tipo", "Muro"}})), (Lista{"m1", "mi", "e2"}));
    EXPECT_EQ(nombres(Elemento::objects.filter(
                  [](const Elemento& e) { return e.esInstanciaDe<Muro>(); })),
              (Lista{"m1", "mi"}));
    EXPECT_EQ(Elemento::objects.first(), e1);
    EXPECT_EQ(Elemento::objects.last(), e2);
    EXPECT_EQ(Muro::objects.last(), mi);
    EXPECT_EQ(Elemento::objects.count(), 4u);
    // Only the exact class's records are counted by its own registry.
    EXPECT_EQ(Elemento::claseModelo().registrosPropios().size(), 2u);
}

// Runs of one class made together, interleaved with other classes, with holes left by removed
// records and a registry compacted after most of its records went.
class Tandas : public Consultas {
  protected:
    void SetUp() override {
        Consultas::SetUp();
        todos = {e1, m1, mi, e2};
        // Taken after the four records of Consultas and before the loop, so only the r records
        // count as made since the mark.
        marca = modelo::Clase::marcaRegistros();
        // The first 100 are one unbroken run of Elemento. From 100 on the class goes by i % 7:
        // r105 gives 0 and is an Elemento, r106 gives 1 and is a Muro, r109 gives 4 and is a
        // MuroInstalado.
        for (int i = 0; i < 200; ++i) {
            const std::string n = "r" + std::to_string(i);
            if (i < 100 || i % 7 == 0)
                todos.push_back(modelo::crear<Elemento>({{"n", n}}));
            else if (i % 7 < 4)
                todos.push_back(modelo::crear<Muro>({{"n", n}}));
            else
                todos.push_back(modelo::crear<MuroInstalado>({{"n", n}}));
        }
        // The predicate also deletes, which works because erase_if calls it exactly once for each
        // element. Two of every three records below r150 go, 100 in all, leaving 100 with an r
        // name. The four from Consultas get i = 0, and 0 % 3 is 0, so they stay.
        std::erase_if(todos, [](const auto& r) {
            const std::string n = r->getText("n");
            const int i = n.front() == 'r' ? std::stoi(n.substr(1)) : 0;
            const bool sale = i % 3 != 0 && i < 150;
            if (sale) r->delete_();
            return sale;
        });
    }
    // The records of `todos` that `incluir` keeps, in order.
    template <class F>
    Lista nombresDe(F incluir) const {
        Lista res;
        for (const auto& r : todos)
            if (incluir(*r)) res.push_back(r->getText("n"));
        return res;
    }
    // Expected answer kept by hand: the surviving records in creation order, not read back from
    // the registry.
    std::vector<std::shared_ptr<Elemento>> todos;
    std::uint64_t marca = 0;
};

TEST_F(Tandas, SiguenEnOrdenDeCreacion) {
    EXPECT_EQ(nombres(Elemento::objects.all()), nombres(todos));
}

// A listing that skips whole classes, and the records of one class made since a mark: what
// the import reverts and looks its project's records up by.
TEST_F(Tandas, ListadoPorClasesYRegistrosDesdeUnaMarca) {
    // Decides by class and not by record; comparing addresses is enough because claseModelo gives
    // the same object each time.
    const auto sinInstalados = [](const modelo::Clase& c) {
        return &c != &MuroInstalado::claseModelo();
    };
    EXPECT_EQ(nombres(Elemento::claseModelo().registros(sinInstalados)),
              nombresDe([](const Elemento& e) { return !e.esInstanciaDe<MuroInstalado>(); }));
    for (modelo::Clase* c :
         {&Elemento::claseModelo(), &Muro::claseModelo(), &MuroInstalado::claseModelo()}) {
        // Names in r leave out e1, m1, mi and e2, which were made before the mark. Own records
        // means the exact class: a MuroInstalado is not expected under Muro.
        EXPECT_EQ(nombres(c->registrosPropiosDesde(marca)), nombresDe([c](const Elemento& e) {
                      return &e.clase() == c && e.getText("n").front() == 'r';
                  }))
            << c->nombre();
        EXPECT_EQ(c->numeroRegistrosPropios(), c->registrosPropios().size());
    }
    EXPECT_TRUE(
        Elemento::claseModelo().registrosPropiosDesde(modelo::Clase::marcaRegistros()).empty());
}

TEST_F(Consultas, GetDaElPrimeroONinguno) {
    // m1, mi and e2 all have this tipo; the earliest made is the one given.
    EXPECT_EQ(Elemento::objects.get({{"tipo", "Muro"}}), m1);
    EXPECT_EQ(Elemento::objects.get({{"tipo", "Ninguno"}}), nullptr);
    EXPECT_EQ(Elemento::objects.get({{"n", "mi"}, {"potencia", 3}}), mi);  // 3 == 3.0
    EXPECT_EQ(Elemento::objects.get({{"id", m1->id()}}), m1);
    // Setting id as if it were a field changes the record's identifier, and queries by id have to
    // follow it.
    e1->set("id", 4242);
    EXPECT_EQ(e1->id(), 4242);
    EXPECT_EQ(Elemento::objects.filter({{"id", 4242}}).size(), 1u);
    EXPECT_THROW(e1->set("id", "x"), modelo::ErrorModelo);
    EXPECT_EQ(Edificio::objects.first(), nullptr);
    EXPECT_EQ(Edificio::objects.last(), nullptr);
    m1->delete_();
    EXPECT_EQ(Elemento::objects.get({{"tipo", "Muro"}}), mi);
}

TEST_F(Consultas, AtributosSueltos) {
    // tiene is true for declared fields and for plain attributes that were set, tieneAtributo only
    // for the latter. Reading an unknown name gives none and does not throw.
    EXPECT_FALSE(e1->tiene("conjuntoQiv"));
    EXPECT_TRUE(e1->tiene("espesor"));  // a declared field is always there
    EXPECT_TRUE(e1->get("conjuntoQiv").esNone());
    e2->set("conjuntoQiv", 7);
    EXPECT_TRUE(e2->tieneAtributo("conjuntoQiv"));
    EXPECT_FALSE(e2->tieneAtributo("espesor"));
    EXPECT_EQ(Elemento::objects.get({{"conjuntoQiv", 7}}), e2);
    // A record without the attribute never matches, not even a none condition.
    e2->set("conjuntoQiv", nullptr);
    EXPECT_EQ(nombres(Elemento::objects.filter({{"conjuntoQiv", nullptr}})), (Lista{"e2"}));
    // A none value keeps the attribute in place. The names do not come in the order they were set:
    // n was given at creation, before conjuntoQiv.
    EXPECT_EQ(e2->nombresAtributos(), (Lista{"conjuntoQiv", "n"}));
}

TEST_F(Consultas, GetOrCreate) {
    // The flag tells whether the record was made by this call, so the second call with the same
    // values must return the same record and false.
    auto [r, creado] = Edificio::objects.getOrCreate({{"nombre", "E"}});
    EXPECT_TRUE(creado);
    EXPECT_EQ(r->getText("nombre"), "E");
    auto [r2, creado2] = Edificio::objects.getOrCreate({{"nombre", "E"}});
    EXPECT_FALSE(creado2);
    EXPECT_EQ(r2, r);
    // Class level: the record only; also by a plain attribute.
    auto c1 = modelo::getOrCreate<Muro>({{"conjuntoQiv", "H"}});
    EXPECT_EQ(modelo::getOrCreate<Muro>({{"conjuntoQiv", "H"}}), c1);
    // m1 and mi from the fixture plus the one made above; the repeated call added nothing.
    EXPECT_EQ(Muro::objects.count(), 3u);
}

TEST_F(ConRegistrosVacios, ConstruccionValoresPorDefectoEIdentificadores) {
    auto a = modelo::crear<Muro>();
    auto b = modelo::crear<Muro>();
    EXPECT_EQ(a->getText("tipo"), "Muro");  // set by the constructors
    EXPECT_EQ(a->getFloat("altura"), 3.0);
    EXPECT_TRUE(a->get("espesor").esNone());
    EXPECT_TRUE(a->getBool("activo"));
    // A list default is not shared between records.
    a->getLista("capas").push(1);
    EXPECT_EQ(a->getValor("capas").size(), 1u);
    EXPECT_EQ(b->getValor("capas").size(), 0u);
    EXPECT_NE(a->id(), b->id());
    EXPECT_TRUE(a->registrado());
    // An identifier set by hand also moves the automatic ones on, so the next record cannot
    // collide with it.
    b->setId(5000);
    EXPECT_GT(modelo::crear<Muro>()->id(), 5000);
    EXPECT_THROW(modelo::crear<Abstracto>(), modelo::ErrorModelo);
    EXPECT_THROW(modelo::crear<MalDeclarada>(), modelo::ErrorModelo);
    EXPECT_EQ(a->valoresCampos().size(), a->clase().campos().size());
    EXPECT_EQ(a->valoresCampos().front().first, "tipo");
    EXPECT_THROW(a->getFloat("tipo"), modelo::ErrorModelo);
    // The Opt form turns the same mismatch into an empty result where getFloat throws.
    EXPECT_EQ(a->getFloatOpt("tipo"), std::nullopt);
}

// A value of the wrong kind is named by what is wrong, the value itself only as detail; a
// missing one is said to be missing, not shown as the layer's none.
TEST_F(ConRegistrosVacios, UnValorDeOtroTipoSeExplica) {
    auto a = modelo::crear<Muro>();
    // Turns the exception into its text; if nothing is thrown, the text "sin error" fails the
    // comparison and shows why.
    const auto mensaje = [&](const char* campo) {
        try {
            a->getFloat(campo);
        } catch (const modelo::ErrorModelo& e) {
            return std::string(e.what());
        }
        return std::string("sin error");
    };
    EXPECT_EQ(mensaje("espesor"), "Falta el valor de espesor en Muro (debe ser un número)");
    EXPECT_EQ(mensaje("tipo"), "El valor de tipo en Muro no es un número (detalle: es u'Muro')");
}

TEST_F(ConRegistrosVacios, ConstruccionDesdeUnMapa) {
    auto fila = qv4z::Valor::mapa({{"nombre", "E"}, {"clave", 3}});
    auto e = modelo::crear<Edificio>(modelo::valoresDesdeMapa(fila));
    EXPECT_EQ(e->getText("nombre"), "E");
    EXPECT_EQ(e->getInt("clave"), 3);
    // A value that is not a map is refused by the value layer's own exception, not by ErrorModelo.
    EXPECT_THROW(modelo::valoresDesdeMapa(qv4z::Valor(1)), qv4z::ErrorValor);
}

TEST_F(ConRegistrosVacios, UnRegistroSoloEsIgualASiMismo) {
    auto a = modelo::crear<Edificio>({{"nombre", "x"}});
    auto b = modelo::crear<Edificio>({{"nombre", "x"}});
    EXPECT_TRUE(*a == *a);
    // Equality is identity: equal field values do not make two records equal, and wrapping them in
    // a Dato changes nothing.
    EXPECT_FALSE(*a == *b);
    EXPECT_FALSE(Dato(a) == Dato(b));
    EXPECT_TRUE(Dato(a) == Dato(a));
}

TEST_F(ConRegistrosVacios, FechaDesdeTextoDiaMesAnno) {
    // Day comes first: 5/3/2021 is the 5th of March, not the 3rd of May.
    auto e = modelo::crear<Elemento>({{"fecha", "5/3/2021"}});
    using namespace std::chrono;
    EXPECT_EQ(e->getFecha("fecha"), year(2021) / March / day(5));
    e->set("fecha", "32/1/2021");  // kept as given; validation reports it
    EXPECT_EQ(e->getFecha("fecha"), std::nullopt);
    EXPECT_EQ(e->getText("fecha"), "32/1/2021");
    // A plain attribute with a date-like text stays a text.
    e->set("cuando", "5/3/2021");
    EXPECT_EQ(e->getText("cuando"), "5/3/2021");
}

TEST_F(ConRegistrosVacios, NombresDeClaseYRecorrido) {
    auto m = modelo::crear<Muro>();
    auto ed = modelo::crear<Edificio>();
    EXPECT_EQ(m->nombreClase(), "Muro");
    EXPECT_EQ(modelo::Clase::buscar("Muro"), &Muro::claseModelo());
    // Reset every record class but one.
    for (auto* c : modelo::Clase::todas()) {
        if (c->esRegistro() && c->nombre() != "Edificio") c->reset();
    }
    EXPECT_EQ(Muro::objects.count(), 0u);
    EXPECT_EQ(Edificio::objects.all().front(), ed);
}

// otroEdificio is a flag and not a ready entry in cambios because the buildings are made inside
// each test, after the cases have been built. espesor is the thickness expected in the copy,
// whether copied or changed.
struct CasoDuplicar {
    const char* nombre;
    bool otroEdificio;
    modelo::Valores cambios;
    double espesor;
    friend void PrintTo(const CasoDuplicar& c, std::ostream* os) { *os << c.nombre; }
};

class Duplicar : public ConRegistrosVacios, public ::testing::WithParamInterface<CasoDuplicar> {};

TEST_P(Duplicar, MismaClaseMismosValoresYCambios) {
    auto a = modelo::crear<Edificio>({{"n", "a"}});
    auto b = modelo::crear<Edificio>({{"n", "b"}});
    auto m =
        modelo::crear<Muro>({{"n", "m"}, {"espesor", 0.3}, {"edificio", a}, {"orientacion", "N"}});
    m->getLista("capas").push(1);
    auto cambios = GetParam().cambios;
    if (GetParam().otroEdificio) cambios.push_back({"edificio", b});
    auto d = modelo::duplicar(*m, cambios);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nombreClase(), "Muro");
    EXPECT_NE(d, m);
    EXPECT_NE(d->id(), m->id());
    EXPECT_TRUE(d->registrado());
    EXPECT_EQ(d->getFloat("espesor"), GetParam().espesor);
    EXPECT_EQ(d->getText("orientacion"), "N");
    // Same list content, not the same list.
    EXPECT_EQ(d->getValor("capas"), m->getValor("capas"));
    d->getLista("capas").push(2);
    EXPECT_EQ(m->getValor("capas").size(), 1u);
    auto destino = GetParam().otroEdificio ? b : a;
    EXPECT_EQ(d->getRegistro<Edificio>("edificio"), destino);
    // The copy links itself like a new record, so it comes last in the destination's list.
    EXPECT_EQ(destino->relacionados("elementos").objetos().back(), d);
    // m stays in a in both situations: 1 when the copy goes to b, 2 when both are in a.
    EXPECT_EQ(a->relacionados("elementos").size(), GetParam().otroEdificio ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Modelo, Duplicar,
                         ::testing::Values(CasoDuplicar{"sinCambios", false, {}, 0.3},
                                           CasoDuplicar{
                                               "cambiaUnCampo", false, {{"espesor", 0.5}}, 0.5},
                                           CasoDuplicar{"cambiaLaRelacion", true, {}, 0.3}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace prueba
