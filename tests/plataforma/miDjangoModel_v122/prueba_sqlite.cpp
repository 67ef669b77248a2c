/*
 * Writes records to SQLite tables in a temporary file, reads them back and compares rows, rebuilt
 * records and links. The classes are given the file's path first; rellenarTablaSqlite then writes
 * the records out, reset empties the registry and generarInstanciasDesdeLaBaseDeDatos makes new
 * records from the rows. Relations travel as ids, so a record pointed at has to be in memory by
 * the time its row is linked. Other tests cover operations on single rows, SQL inside values and
 * names, absent tables, and waiting for a file that is locked.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base.h"
#include "plataforma/miDjangoModel_v122/conexion.h"
#include "tests/comun/entornoPrueba.h"

namespace prueba {
namespace {

using modelo::Dato;
using qv4z::Valor;
namespace fs = std::filesystem;

class TablasSqlite : public ConRegistrosVacios {
  protected:
    void SetUp() override {
        ConRegistrosVacios::SetUp();
        ruta = (dir / "bbdd.dat").string();
        for (auto* c : {&Grupo::claseModelo(), &Capa::claseModelo(), &Hostil::claseModelo()}) {
            // The class objects outlive the test, so each one is pointed at this test's file
            // before anything reads or writes.
            c->setRutaBaseDatos(ruta);
        }
    }

    std::vector<std::string> tablas() const {
        SQLite::Database db(ruta);
        SQLite::Statement q(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
        std::vector<std::string> r;
        while (q.executeStep()) r.push_back(q.getColumn(0).getString());
        return r;
    }

    pruebas::CarpetaTemporal carpeta;
    // Initialised from carpeta, which therefore has to be declared first.
    const fs::path dir = carpeta.ruta();
    std::string ruta;
};

TEST_F(TablasSqlite, IdaYVueltaConDisposicionPorDefecto) {
    auto g1 = modelo::crear<Grupo>({{"nombre", "Aislantes"}});
    // A fixed id shows that the stored one is restored and not a new one given.
    g1->setId(10);
    auto g2 = modelo::crear<Grupo>({{"nombre", "Fábricas"}});
    auto& c = Grupo::claseModelo();
    EXPECT_EQ(c.nombreTablaSqlite(), "Grupo");
    EXPECT_FALSE(c.existeTablaSqlite());
    c.rellenarTablaSqlite();
    EXPECT_TRUE(c.existeTablaSqlite());
    auto filas = c.leerTablaSqlite();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0], (std::vector<Valor>{10, "Aislantes"}));
    EXPECT_EQ(filas[1], (std::vector<Valor>{g2->id(), "Fábricas"}));
    c.reset();
    auto hechos = c.generarInstanciasDesdeLaBaseDeDatos();
    ASSERT_EQ(hechos.size(), 2u);
    EXPECT_EQ(Grupo::objects.get({{"nombre", "Aislantes"}})->id(), 10);
    // Adds: loading twice gives two records per row.
    c.generarInstanciasDesdeLaBaseDeDatos();
    EXPECT_EQ(Grupo::objects.count(), 4u);
    c.eliminarTablaSqlite();
    EXPECT_FALSE(c.existeTablaSqlite());
}

TEST_F(TablasSqlite, ColumnasDeclaradasTiposYRelacion) {
    auto g = modelo::crear<Grupo>({{"nombre", "G"}});
    auto lista = Valor::lista({1, 2.5, "x"});
    modelo::crear<Capa>({{"nombre", "Lana ñ"},
                         {"espesor", 0.04},
                         {"datos", lista},
                         {"activo", true},
                         {"grupo", g}});
    // A lone byte that is not valid UTF-8: it must come back as bytes and not as text.
    modelo::crear<Capa>({{"nombre", Valor::bytes("\xf3")}, {"espesor", 2}});
    auto& c = Capa::claseModelo();
    c.rellenarTablaSqlite();
    auto filas = c.leerTablaSqlite();
    ASSERT_EQ(filas.size(), 2u);
    // Declared order; the unfilled column reads none; the relation holds the id.
    ASSERT_EQ(filas[0].size(), 6u);
    EXPECT_EQ(filas[0][0], Valor("Lana ñ"));
    EXPECT_EQ(filas[0][1], Valor(0.04));
    EXPECT_TRUE(filas[0][2].esNone());
    EXPECT_EQ(filas[0][5], Valor(g->id()));
    EXPECT_TRUE(filas[1][5].esNone());
    EXPECT_TRUE(filas[1][0].esBytes());
    c.reset();
    auto hechos = c.generarInstanciasDesdeLaBaseDeDatos();
    ASSERT_EQ(hechos.size(), 2u);
    // Grupo was not reset, so the stored id leads back to the very same record. Its list holds one
    // layer, the rebuilt one, since the reset unlinked the old.
    EXPECT_EQ(hechos[0]->getRegistro<Grupo>("grupo"), g);
    EXPECT_EQ(g->relacionados("capas").size(), 1u);
    EXPECT_EQ(hechos[0]->getValor("datos"), lista);
    // SQLite has no boolean type of its own; the value must still come back as a bool and not as a
    // number.
    EXPECT_TRUE(hechos[0]->getValor("activo").esBool());
    EXPECT_EQ(hechos[0]->getText("nombre"), "Lana ñ");
    EXPECT_EQ(hechos[1]->getValor("nombre"), Valor::bytes("\xf3"));
    EXPECT_EQ(hechos[1]->getValor("espesor"), Valor(2));
}

TEST_F(TablasSqlite, EnlacesPorId) {
    auto g1 = modelo::crear<Grupo>({{"nombre", "G1"}});
    auto g2 = modelo::crear<Grupo>({{"nombre", "G2"}});
    auto g3 = modelo::crear<Grupo>({{"nombre", "G3"}});
    // Groups repeat and come out of creation order, so a link taken from the row's position would
    // show up.
    for (const auto& g : {g2, g1, g3, g2}) modelo::crear<Capa>({{"grupo", g}});
    auto& c = Capa::claseModelo();
    c.rellenarTablaSqlite();
    c.reset();
    g3->delete_();  // a link to a record gone reads none
    auto hechos = c.generarInstanciasDesdeLaBaseDeDatos();
    ASSERT_EQ(hechos.size(), 4u);
    EXPECT_EQ(hechos[0]->getRegistro<Grupo>("grupo"), g2);
    EXPECT_EQ(hechos[1]->getRegistro<Grupo>("grupo"), g1);
    EXPECT_EQ(hechos[2]->getRegistro<Grupo>("grupo"), nullptr);
    EXPECT_EQ(hechos[3]->getRegistro<Grupo>("grupo"), g2);
    EXPECT_EQ(g2->relacionados("capas").size(), 2u);

    // Links within the table reach the records made earlier in the same read.
    auto& e = Edificio::claseModelo();
    // SetUp does not give Edificio a path; it is set here and taken away at the end so that later
    // tests do not find it.
    e.setRutaBaseDatos(ruta);
    auto raiz = modelo::crear<Edificio>({{"nombre", "A"}});
    auto hijo = modelo::crear<Edificio>({{"nombre", "B"}, {"padre", raiz}});
    // A, B and C form a chain, and each parent is written before its child, so its record already
    // exists when the child's row is read.
    modelo::crear<Edificio>({{"nombre", "C"}, {"padre", hijo}});
    e.rellenarTablaSqlite();
    e.reset();
    auto edificios = e.generarInstanciasDesdeLaBaseDeDatos();
    ASSERT_EQ(edificios.size(), 3u);
    EXPECT_EQ(edificios[0]->getRegistro("padre"), nullptr);
    EXPECT_EQ(edificios[1]->getRegistro("padre"), edificios[0]);
    EXPECT_EQ(edificios[2]->getRegistro("padre"), edificios[1]);
    EXPECT_EQ(edificios[0]->relacionados("hijos").size(), 1u);
    e.setRutaBaseDatos(std::nullopt);
}

TEST_F(TablasSqlite, OperacionesDeFila) {
    auto& c = Capa::claseModelo();
    c.crearTablaSqlite();
    auto r = modelo::crear<Capa>({{"nombre", "A"}, {"espesor", 0.1}});
    // No id column: the record is found by all its values.
    EXPECT_FALSE(r->existeInstanciaEnTablaSqlite());
    r->crearInstanciaEnTablaSqlite();
    EXPECT_TRUE(r->existeInstanciaEnTablaSqlite());
    // Keys name columns, not fields: NAME is the column of the field nombre.
    EXPECT_TRUE(r->existeInstanciaEnTablaSqlite({.diccAtributoABuscar = {{{"NAME", "A"}}}}));
    EXPECT_FALSE(r->existeInstanciaEnTablaSqlite({.diccAtributoABuscar = {{{"NAME", "B"}}}}));
    // Update by key with the record's own values, then with a given map.
    r->set("espesor", 0.2);
    r->actualizarInstanciaEnTablaSqlite({.diccAtributoABuscar = {{{"NAME", "A"}}}});
    EXPECT_EQ(c.leerTablaSqlite().at(0).at(1), Valor(0.2));
    // The given map takes the place of the record's own values: 0.3 is written although the record
    // holds 0.2.
    r->actualizarInstanciaEnTablaSqlite(
        {.diccionario = {{{"THICKNESS", 0.3}}}, .diccAtributoABuscar = {{{"NAME", "A"}}}});
    EXPECT_EQ(c.leerTablaSqlite().at(0).at(1), Valor(0.3));
    // A null in the key matches a null column.
    r->crearInstanciaEnTablaSqlite({.diccionario = {{{"NAME", "sinGrupo"}, {"GRUPO", nullptr}}}});
    // In SQL, = NULL is never true, so a null key needs a null test. The row of A has no group
    // either but stays, since its NAME differs.
    r->borrarInstanciaEnTablaSqlite({{"NAME", "sinGrupo"}, {"GRUPO", nullptr}});
    EXPECT_EQ(c.leerTablaSqlite().size(), 1u);
    r->borrarInstanciaEnTablaSqlite({{"NAME", "A"}});
    EXPECT_TRUE(c.leerTablaSqlite().empty());
}

TEST_F(TablasSqlite, TextoHostilNuncaLlegaAlSql) {
    auto& c = Capa::claseModelo();
    c.crearTablaSqlite();
    auto r = modelo::crear<Capa>({{"nombre", "x'); DROP TABLE capa; --"}});
    r->crearInstanciaEnTablaSqlite();
    EXPECT_EQ(c.leerTablaSqlite().at(0).at(0), Valor("x'); DROP TABLE capa; --"));
    // A column name from the caller is checked against the declaration.
    for (const char* col : {"NAME\" = 1; DROP TABLE capa; --", "nombre", "id"}) {
        // SQL text, a field name in place of its column, and a column this table does not have:
        // all three must be refused by all four operations.
        SCOPED_TRACE(col);
        EXPECT_THROW(r->existeInstanciaEnTablaSqlite({.diccAtributoABuscar = {{{col, 1}}}}),
                     modelo::ErrorSqlite);
        EXPECT_THROW(r->crearInstanciaEnTablaSqlite({.diccionario = {{{col, 1}}}}),
                     modelo::ErrorSqlite);
        EXPECT_THROW(r->actualizarInstanciaEnTablaSqlite({.diccionario = {{{col, 1}}}}),
                     modelo::ErrorSqlite);
        EXPECT_THROW(r->borrarInstanciaEnTablaSqlite({{col, 1}}), modelo::ErrorSqlite);
    }
    EXPECT_EQ(c.leerTablaSqlite().size(), 1u);
    // Declared names full of SQL are names only.
    auto& h = Hostil::claseModelo();
    modelo::crear<Hostil>({{"a\"b); DROP TABLE capa; --", "v"}});
    h.rellenarTablaSqlite();
    EXPECT_EQ(h.leerTablaSqlite().size(), 1u);
    // Both tables exist with their names intact, so the SQL inside the declared names was never
    // run.
    EXPECT_EQ(tablas(), (std::vector<std::string>{"capa", "t\"; DROP TABLE capa; --"}));
}

TEST_F(TablasSqlite, SinRutaOConTablaAusente) {
    auto& c = Grupo::claseModelo();
    // Without a path, asking whether the table exists gives false, while reading throws.
    c.setRutaBaseDatos(std::nullopt);
    EXPECT_EQ(c.rutaBaseDatos(), std::nullopt);
    EXPECT_FALSE(c.existeTablaSqlite());
    try {
        c.leerTablaSqlite();
        FAIL();
    } catch (const modelo::ErrorSqlite& e) {
        EXPECT_STREQ(e.what(), "No se ha indicado la ruta a la base de datos.");
    }
    c.setRutaBaseDatos(ruta);
    EXPECT_THROW(c.leerTablaSqlite(), modelo::ErrorSqlite);  // no such table
    c.setRutaBaseDatos((dir / "otra.dat").string());
    EXPECT_FALSE(c.existeTablaSqlite());
    EXPECT_FALSE(fs::exists(dir / "otra.dat"));  // asking does not create the file
}

// Another program holding the file (a write transaction of its own) past a moment: a read and a
// write each tell the wait once, beat while it lasts, and end it as the file comes free, before
// the operation returns; both then do their work.
TEST_F(TablasSqlite, LaEsperaAOtroProgramaSeDiceYTerminaAlQuedarLibre) {
    // dicha is atomic because the helper thread polls it while the operation runs. The counters
    // are read after the operation has returned.
    struct Anotado : modelo::AvisoEsperaOtroPrograma {
        int empiezas = 0, latidos = 0, terminas = 0;
        std::atomic<bool> dicha = false;
        void empieza() override {
            ++empiezas;
            dicha = true;
        }
        void sigue() override { ++latidos; }
        void termina() override { ++terminas; }
    };
    modelo::crear<Grupo>({{"nombre", "Aislantes"}});
    auto& c = Grupo::claseModelo();
    c.rellenarTablaSqlite();
    for (const bool escribe : {false, true}) {
        SCOPED_TRACE(escribe ? "escritura" : "lectura");
        Anotado anotado;
        // Declared after anotado and so destroyed before it; the notices go to an object that is
        // still alive.
        const modelo::AvisarEsperasOtroPrograma avisar(anotado);
        SQLite::Database otro(ruta, SQLite::OPEN_READWRITE);
        // An exclusive transaction keeps out readers as well as writers, so both passes have to
        // wait.
        otro.exec("BEGIN EXCLUSIVE");
        // Let go once the wait has been told (within the connection's limit).
        std::thread fin([&] {
            // Polls for up to 400 times 10 ms, 4 seconds, so a notice that never comes fails the
            // test and does not block it for good.
            for (int i = 0; i < 400 && !anotado.dicha; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            otro.exec("COMMIT");
        });
        // When writing, this call is the one that waits; the read after it finds the file free,
        // which is why a single start is expected in both passes.
        if (escribe) modelo::crear<Grupo>({{"nombre", "Fábricas"}})->crearInstanciaEnTablaSqlite();
        const auto filas = c.leerTablaSqlite();
        // Joined before otro and anotado go out of scope, since the thread uses both; destroying a
        // thread still joinable would end the program.
        fin.join();
        EXPECT_EQ(filas.size(), escribe ? 2u : 1u);
        EXPECT_EQ(anotado.empiezas, 1);
        EXPECT_GE(anotado.latidos, 1);
        EXPECT_EQ(anotado.terminas, 1);
    }
}

}  // namespace
}  // namespace prueba
