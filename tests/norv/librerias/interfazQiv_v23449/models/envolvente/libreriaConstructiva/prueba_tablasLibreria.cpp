// The construction library's catalogue tables on a temporary SQLite file: the
// nine tables made, filled, read, updated and emptied; the loaders' messages;
// the save by natural key; the delete by column values; the row constructors.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/fuenteHostFalsa.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace fs = std::filesystem;

// Held only so that the registration runs during static initialisation; GoogleTest owns the
// object.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

// The fixture and the loops below work through this list. A class missing from it would not be
// pointed at the temporary file, nor have its table created or counted.
std::vector<modelo::Clase*> clases() {
    return {
        &GrupoMaterial::claseModelo(), &Material::claseModelo(),   &CerramientoBD::claseModelo(),
        &Compone::claseModelo(),       &Vidrio::claseModelo(),     &Marco::claseModelo(),
        &GrupoVidrio::claseModelo(),   &GrupoMarco::claseModelo(), &ProductoKivrand::claseModelo()};
}

// The database path is set on each class and not on a record, so it outlasts a test. TearDown
// clears it to keep a later test from using a file in a folder that is gone.
class Tablas : public ::testing::Test {
  protected:
    void SetUp() override {
        Proyecto::resetTodosObjetos();
        for (auto* c : clases()) c->setRutaBaseDatos((dir / "bbdd.dat").string());
    }
    void TearDown() override {
        for (auto* c : clases()) c->setRutaBaseDatos(std::nullopt);
        Proyecto::resetTodosObjetos();
    }
    static std::size_t filas(modelo::Clase& c) { return c.leerTablaSqlite().size(); }
    pruebas::CarpetaTemporal carpeta;
    // Initialised from the folder, so it must stay declared after it: members are built in order
    // of declaration.
    const fs::path dir = carpeta.ruta();
};

// Keeps the dictionary's order, because the test compares it with the order of the table's
// columns, by which rows are later indexed.
std::vector<std::string> columnas(const modelo::DiccColumnas& d) {
    std::vector<std::string> r;
    for (const auto& [c, v] : d) r.push_back(c);
    return r;
}

TEST_F(Tablas, MensajesDeLosCargadores) {
    // Only this class loses its path. Vidrio keeps its own, so its loader gets as far as looking
    // for the table and fails with the other message.
    Material::claseModelo().setRutaBaseDatos(std::nullopt);
    try {
        Material::cargaTablaDesdeBBDD();
        ADD_FAILURE();
    } catch (const modelo::ErrorModelo& e) {
        EXPECT_STREQ(e.what(), "No se ha indicado la ruta a la base de datos.");
    }
    try {
        Vidrio::cargaTablaDesdeBBDD();
        ADD_FAILURE();
    } catch (const modelo::ErrorModelo& e) {
        EXPECT_STREQ(e.what(), "No existe la tabla en la base de datos");
    }
    Vidrio::claseModelo().crearTablaSqlite();
    Vidrio::cargaTablaDesdeBBDD();  // empty: nothing made
    EXPECT_EQ(Vidrio::objects.count(), 0u);
}

TEST_F(Tablas, LasNueveTablasDeIdaYVuelta) {
    for (auto* c : clases()) c->crearTablaSqlite();
    auto g = modelo::crear<GrupoMaterial>({{"nombre", "Aislantes"}, {"imagen", "a.bmp"}});
    auto m = modelo::crear<Material>({{"nombre", "Lana"},
                                      {"grupo", g},
                                      {"espesor", 0.05},
                                      {"conductividad", 0.035},
                                      {"densidad", 30.0},
                                      {"calorEspecifico", 1000.0},
                                      {"factorDifusionVaporAgua", 1.0},
                                      {"imagen", "lana.png"},
                                      {"tipo", "X"}});
    // Reading a row back gives values by position, so this order is what makes entry 3 the density
    // and entry 8 the group further down.
    EXPECT_EQ(columnas(m->diccionarioTablaSqlite()),
              (std::vector<std::string>{"NAME", "THICKNESS", "CONDUCTIVITY", "DENSITY",
                                        "SPECIFIC_HEAT", "VAPOUR_DF", "IMAGE", "TYPE", "GRUPO"}));
    auto cerr = CerramientoBD::crear({{"NAME", "Muro"}, {"TRANS_TERMICA", 0.5}, {"PESOM2", 200.0}});
    auto capa = Compone::crear(
        {{"NAME_CERR", "Muro"}, {"NAME_MAT", "Lana"}, {"ORDEN", 1.0}, {"THICKNESS", 0.05}});
    auto vidrio = modelo::crear<Vidrio>(
        {{"NAME", "Doble"}, {"GRUPO", "Dobles"}, {"FACTORSOLAR", 0.75}, {"UVIDRIO", 2.8}});
    auto marco = modelo::crear<Marco>(
        {{"NAME", "PVC"}, {"GRUPO", "Plásticos"}, {"ABSORTIVIDAD", 0.6}, {"UMARCO", 2.2}});
    auto gv = modelo::crear<GrupoVidrio>({{"NAME", "Dobles"}});
    auto gm = modelo::crear<GrupoMarco>({{"NAME", "Plásticos"}});
    auto pk = modelo::crear<ProductoKivrand>(
        {{"NAME", "Panel"}, {"DENSIDAD", 40.0}, {"CONDUCTIVIDAD", 0.032}, {"ESPESOR", 0.06}});
    // Filled: the save adds a row, a second save updates it.
    for (int vez = 0; vez < 2; ++vez) {
        g->crearOActualizarInstanciaEnTablaSqlite();
        m->crearOActualizarInstanciaEnTablaSqlite();
        capa->crearOActualizarInstanciaEnTablaSqlite();
        vidrio->crearOActualizarInstanciaEnTablaSqlite();
        gv->crearOActualizarInstanciaEnTablaSqlite();
        gm->crearOActualizarInstanciaEnTablaSqlite();
        pk->crearOActualizarInstanciaEnTablaSqlite();
        // Changed at the end of the turn: the first save writes 30 and the second 32, so a row
        // with 32 proves the update.
        m->set("densidad", 32.0);
    }
    // These two use the plain insert, which does not look for an existing row, so they stay
    // outside the loop that would run it twice.
    cerr->crearInstanciaEnTablaSqlite();
    marco->crearInstanciaEnTablaSqlite();
    for (auto* c : clases()) EXPECT_EQ(filas(*c), 1u) << c->nombre();
    const auto fila = Material::claseModelo().leerTablaSqlite()[0];
    EXPECT_EQ(fila[3], Valor(32.0));  // updated
    // The table stores the group by its name, which is how the loader ties the material to it
    // again.
    EXPECT_EQ(fila[8], Valor("Aislantes"));
    EXPECT_EQ(CerramientoBD::claseModelo().leerTablaSqlite()[0][0].crudo(), "Muro");

    // Read back: one record per row; the material hangs from the loaded group.
    Proyecto::resetTodosObjetos();
    // Groups are loaded before materials so that the material finds its group by name; the count
    // of 1 below shows no second one was made.
    GrupoMaterial::cargaTablaDesdeBBDD();
    Material::cargaTablaDesdeBBDD();
    CerramientoBD::cargaTablaDesdeBBDD();
    Compone::cargaTablaDesdeBBDD();
    Vidrio::cargaTablaDesdeBBDD();
    Marco::cargaTablaDesdeBBDD();
    auto leido = Material::objects.first();
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->grupo(), GrupoMaterial::objects.first());
    EXPECT_EQ(GrupoMaterial::objects.count(), 1u);
    // The row holds "X", yet the loaded record has the default. That difference decides the first
    // delete below.
    EXPECT_EQ(leido->getText("tipo"), "C");  // the loader leaves the type
    EXPECT_DOUBLE_EQ(leido->getFloat("densidad"), 32.0);
    EXPECT_EQ(Compone::objects.first()->get("name_cerr").valor().crudo(), "Muro");
    EXPECT_EQ(Marco::objects.first()->getText("GRUPO"), "Plásticos");

    // Emptied: each through its own delete, or the layer's by column.
    leido->borrarInstanciaEnTablaSqlite();  // the loader left TYPE "C": no row is that
    EXPECT_EQ(filas(Material::claseModelo()), 1u);
    // The reset removed this record from the registry, but the test still holds it. Its values,
    // type "X" and density 32 included, equal those of the row, so this delete finds it.
    m->borrarInstanciaEnTablaSqlite();
    CerramientoBD::objects.first()->borrarInstanciaEnTablaSqlite();
    Compone::objects.first()->borrarInstanciaEnTablaSqlite();
    g->borrarInstanciaEnTablaSqlite({{"NAME", "Aislantes"}});
    // Here the column to match is given, so the rest of the row plays no part. The raw pointers
    // are borrowed from variables that live until the end of the test.
    for (modelo::Model* r :
         std::vector<modelo::Model*>{vidrio.get(), marco.get(), gv.get(), gm.get(), pk.get()})
        r->borrarInstanciaEnTablaSqlite({{"NAME", r->get("NAME")}});
    for (auto* c : clases()) EXPECT_EQ(filas(*c), 0u) << c->nombre();
    EXPECT_TRUE(Material::objects.first());  // the record stays
}

TEST_F(Tablas, FilasMalasNoCarganNada) {
    Material::claseModelo().crearTablaSqlite();
    auto m = modelo::crear<Material>({{"nombre", "Bien"}, {"densidad", 10.0}});
    m->crearInstanciaEnTablaSqlite();
    // The text is accepted when saved and is only found to be no number when the table is loaded.
    auto malo = modelo::crear<Material>({{"nombre", "Mal"}, {"densidad", "mucha"}});
    malo->crearInstanciaEnTablaSqlite();
    Proyecto::resetTodosObjetos();
    try {
        Material::cargaTablaDesdeBBDD();
        ADD_FAILURE();
    } catch (const modelo::ErrorModelo& e) {
        EXPECT_NE(std::string(e.what()).find("Tabla material, fila 2, columna DENSITY"),
                  std::string::npos)
            << e.what();
    }
    // The first row was good, yet it is not there either: a bad row anywhere must stop the load
    // before any record is made.
    EXPECT_EQ(Material::objects.count(), 0u);
    EXPECT_EQ(GrupoMaterial::objects.count(), 0u);
}

TEST_F(Tablas, GuardarConArgumentosDados) {
    Material::claseModelo().crearTablaSqlite();
    auto m = modelo::crear<Material>({{"nombre", "A"}, {"densidad", 1.0}});
    m->crearOActualizarInstanciaEnTablaSqlite();
    auto otro = modelo::crear<Material>({{"nombre", "B"}, {"densidad", 2.0}});
    // A key other than the record's: that row takes B's values.
    otro->crearOActualizarInstanciaEnTablaSqlite(
        {.diccionario = otro->diccionarioTablaSqlite(),
         .diccAtributoABuscar = modelo::DiccColumnas{{"NAME", "A"}}});
    auto filasM = Material::claseModelo().leerTablaSqlite();
    // Still one row: the one found under "A" was overwritten, name included, and none was added
    // for "B".
    ASSERT_EQ(filasM.size(), 1u);
    EXPECT_EQ(filasM[0][0], Valor("B"));
    // The update without arguments finds the row by name.
    otro->set("densidad", 5.0);
    otro->actualizarInstanciaEnTablaSqlite();
    EXPECT_EQ(Material::claseModelo().leerTablaSqlite()[0][3], Valor(5.0));
    // Two layers of one construction are two rows; the same pair again updates.
    Compone::claseModelo().crearTablaSqlite();
    // The third turn repeats the first pair in a new record, so it must match by the names and not
    // by which record was saved.
    for (const char* mat : {"A", "B", "A"})
        Compone::crear({}, {{"name_cerr", "Muro"}, {"name_mat", mat}, {"orden", 1.0}})
            ->crearOActualizarInstanciaEnTablaSqlite();
    EXPECT_EQ(filas(Compone::claseModelo()), 2u);
}

TEST_F(Tablas, BorrarPorValoresDeColumnas) {
    Compone::claseModelo().crearTablaSqlite();
    // Each call inserts without looking for an equal row, which is how the duplicates below come
    // about.
    const auto capa = [](const std::string& cerr, double orden) {
        auto c = Compone::crear(
            {{"NAME_CERR", cerr}, {"NAME_MAT", "Lana"}, {"ORDEN", orden}, {"THICKNESS", 0.05}});
        c->crearInstanciaEnTablaSqlite();
        return c;
    };
    // The name holds both kinds of quote, so it matches its rows only if it reaches the query as a
    // value and not as part of the text.
    const std::string comillas = "Muro \"A\" d'x";
    auto doble = capa(comillas, 1);
    capa(comillas, 1);         // a duplicate
    capa(comillas, 0);         // another position
    capa("Muro \"A\" d'", 1);  // another name
    doble->borrarInstanciaEnTablaSqlite();
    // Four rows minus the two equal ones. The position and the missing final letter are each
    // enough to spare a row.
    EXPECT_EQ(filas(Compone::claseModelo()), 2u);  // both duplicates; position 0 stays
    auto cero = capa("Cero", 0);
    cero->borrarInstanciaEnTablaSqlite();  // orden 0 takes part in the match
    EXPECT_EQ(filas(Compone::claseModelo()), 2u);
    // true matches 1 and false matches 0.
    const modelo::Dato lana = cero->get("name_mat");
    // Two rows are left, one at position 0 and one at position 1, both with "Lana", so each of
    // these deletes must take exactly one.
    cero->borrarInstanciaEnTablaSqlite({{"NAME_MAT", lana}, {"ORDEN", false}});
    EXPECT_EQ(filas(Compone::claseModelo()), 1u);
    cero->borrarInstanciaEnTablaSqlite({{"NAME_MAT", lana}, {"ORDEN", true}});
    EXPECT_EQ(filas(Compone::claseModelo()), 0u);
    // Empty values only: refused, nothing deleted.
    capa("X", 1);
    // A zero position takes part in a match next to a name, but with both names empty it is not
    // enough to allow the delete.
    auto vacia = Compone::crear({}, {{"name_cerr", ""}, {"name_mat", ""}, {"orden", 0.0}});
    EXPECT_THROW(vacia->borrarInstanciaEnTablaSqlite(), modelo::ErrorModelo);
    EXPECT_THROW(vacia->borrarInstanciaEnTablaSqlite({{"NAME_CERR", ""}}), modelo::ErrorModelo);
    EXPECT_EQ(filas(Compone::claseModelo()), 1u);
    // No table: nothing to do.
    CerramientoBD::crear()->borrarInstanciaEnTablaSqlite();
}

TEST_F(Tablas, ConstructoresDesdeFila) {
    auto c = CerramientoBD::crear(
        {{"NAME", "Fachada €"}, {"TRANS_TERMICA", 0.4}, {"PESOM2", 150.0}, {"id", 9}},
        {{"nombre", "otro"}});
    // The name is stored in cp1252 bytes, as the table reader also gives it, and the extra "id"
    // column is left out.
    EXPECT_EQ(c->get("nombre").valor().crudo(), "Fachada \x80");
    EXPECT_TRUE(c->get("nombre").valor().esBytes());
    // Without PESOM2 the map is the field values; the keyword is lost.
    auto sin = CerramientoBD::crear({{"NAME", "X"}, {"TRANS_TERMICA", 0.4}}, {{"nombre", "kw"}});
    // NAME is a column and not a field, so once the map is taken as field values nothing sets the
    // name.
    EXPECT_TRUE(sin->get("nombre").esNone());
    auto nulo = Compone::crear(
        {{"NAME_CERR", "M"}, {"NAME_MAT", "L"}, {"ORDEN", nullptr}, {"THICKNESS", 0.1}});
    // A null value still counts as a column that is present, so the map is taken as a row and only
    // this field stays empty.
    EXPECT_TRUE(nulo->get("orden").esNone());
    EXPECT_EQ(Compone::crear({}, {{"name_cerr", "Ñ"}})->getText("name_cerr"), "Ñ");
    // The count is taken before the failing call to show that no half-made record is left
    // registered when the name cannot be encoded.
    const auto antes = Compone::objects.count();
    EXPECT_THROW(
        Compone::crear(
            {{"NAME_CERR", "Стена"}, {"NAME_MAT", "L"}, {"ORDEN", 1.0}, {"THICKNESS", 0.1}}),
        modelo::ErrorModelo);
    EXPECT_EQ(Compone::objects.count(), antes);
}

}  // namespace
