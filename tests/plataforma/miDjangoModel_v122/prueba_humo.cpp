/*
 * Builds a building, a wall and an installed wall, then checks constructor-set types, a default,
 * the reverse list, a query by relation and a count that takes in subclasses.
 */
#include <gtest/gtest.h>

#include "clasesPrueba.h"

using namespace prueba;
using modelo::Dato;

TEST(Humo, EjemploDeUso) {
    auto e = modelo::crear<Edificio>({{"nombre", "E1"}});
    auto m = modelo::crear<Muro>({{"espesor", 0.2}, {"edificio", e}});
    EXPECT_EQ(m->getText("tipo"), "Muro");
    EXPECT_EQ(m->getText("color"), "blanco");
    EXPECT_EQ(e->relacionados("elementos").size(), 1u);
    EXPECT_EQ(Elemento::objects.get({{"edificio", Dato(e)}}), m);
    EXPECT_TRUE(m->esCorrecto());
    auto mi = modelo::crear<MuroInstalado>();
    EXPECT_EQ(mi->getText("tipo"), "Muro");
    EXPECT_EQ(Elemento::objects.count(), 2u);
}
