// Catalogue rows into SQLite: every row checked before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "plataforma/libreriaQV4Z/funcionesBD.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "tests/comun/entornoPrueba.h"

namespace {

namespace fs = std::filesystem;
namespace bd = libreriaQV4Z::funcionesBD;
using nlohmann::json;
using norvModels::Caracteristicas;
using norvModels::Producto;

// Loads JSON catalogue rows through the loader into a SQLite file in a temporary folder, then
// checks what is registered, what the table holds and which words refuse a bad batch. Before a
// test runs, the fixture points the model classes at that file and stores products 7 and 8, the
// keys later rows refer to. Those classes are shared by the whole process, so the fixture resets
// them first. A parametrised suite runs on the same fixture with one bad batch per case. The other
// tests cover the conductivity range, keys already in use, deletion by word and snapshot files.
class FuncionesBD : public ::testing::Test {
  protected:
    void SetUp() override {
        ruta = temporal.ruta() / "bbdd.dat";
        // The rows an earlier test of this process registered are not this test's.
        for (auto* c : norvModels::clasesCatalogo()) {
            c->reset();
            c->setRutaBaseDatos(ruta.string());
        }
        // Product 7 is the valid relation used by the bad batches below and product 8 the one used
        // by the load test. Tests that count rows start from these two.
        bd::cargarElementosBD(Producto::claseModelo(), json::parse(R"([
            {"pk": 7, "fields": {"nombre": "Panel NORV A", "conductividad": 0.035}},
            {"pk": 8, "fields": {"nombre": "Panel NORV B", "conductividad": 0.04, "url": ""}}])"),
                              "producto.json");
    }
    // GoogleTest builds a new fixture object for each test, so the folder lives exactly as long as
    // the test that uses the database in it.
    pruebas::CarpetaTemporal temporal;
    fs::path ruta;
};

TEST_F(FuncionesBD, CargaYRegistraConLaClaveComoId) {
    // The row names its product by key alone; 8 must resolve to the "Panel NORV B" loaded in
    // SetUp.
    auto r = bd::cargarElementosBD(Caracteristicas::claseModelo(), json::parse(R"([
        {"pk": 3, "fields": {"producto": 8, "codigo": "B-040", "espesor": 40, "editable": false}}])"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->id(), 3);
    auto c = Caracteristicas::objects.get({{"codigo", "B-040"}});
    // This has to be an ASSERT, because the lines after it dereference both pointers.
    ASSERT_TRUE(c && c->producto());
    EXPECT_EQ(c->producto()->nombre(), "Panel NORV B");
    // The link is checked from the product's side as well: loading the row must also make it
    // appear in the product's own list.
    EXPECT_EQ(c->producto()->caracteristicas().size(), 1u);
    // And the table reads back the same.
    Caracteristicas::claseModelo().reset();
    // With both classes emptied, whatever is found afterwards can come from the table alone.
    // Products are read first, since the other rows refer to them by key.
    Producto::claseModelo().reset();
    Producto::claseModelo().generarInstanciasDesdeLaBaseDeDatos();
    Caracteristicas::claseModelo().generarInstanciasDesdeLaBaseDeDatos();
    c = Caracteristicas::objects.get({{"codigo", "B-040"}});
    ASSERT_TRUE(c && c->producto());
    EXPECT_EQ(c->id(), 3);
    EXPECT_DOUBLE_EQ(c->espesor(), 40.0);
    EXPECT_EQ(c->producto()->id(), 8);
}

// One refused batch: the suffix of the test's name, the JSON text to load and a fragment that the
// error message must contain.
struct FilaMala {
    const char* nombre;
    const char* filas;
    const char* mensaje;
};

// GoogleTest finds this by argument lookup and prints the case by its name instead of dumping the
// bytes of the struct.
void PrintTo(const FilaMala& f, std::ostream* os) {
    *os << f.nombre;
}

class FilasMalas : public FuncionesBD, public ::testing::WithParamInterface<FilaMala> {};

TEST_P(FilasMalas, SeRechazanSinEscribirNada) {
    // Whether the table exists beforehand is not assumed. The value is recorded so that the check
    // afterwards shows the refused load left it as it was.
    const auto antes = Caracteristicas::claseModelo().existeTablaSqlite();
    try {
        bd::cargarElementosBD(Caracteristicas::claseModelo(), json::parse(GetParam().filas),
                              "caracteristicas.json");
        // Reached when the batch loads without an exception. JSON text that does not parse throws
        // another type, which the handler below does not take, so a mistyped case also fails.
        FAIL() << "accepted";
    } catch (const bd::ErrorDatos& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mensaje), std::string::npos) << e.what();
    }
    // Some batches open with a valid row, such as the repeated key or the relation to 99. No table
    // and no registered object may remain from that first row either.
    EXPECT_EQ(Caracteristicas::claseModelo().existeTablaSqlite(), antes);
    EXPECT_EQ(Caracteristicas::objects.count(), 0u);
}

// Row numbers in the messages count from 1. The lambda at the end turns the case name into the
// test name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    FuncionesBD, FilasMalas,
    ::testing::Values(
        FilaMala{"NoEsLista", R"({"pk": 1})", "caracteristicas.json: no es una lista"},
        FilaMala{"FilaNoObjeto", R"([1])", "fila 1: no es un objeto"},
        FilaMala{"SinPk", R"([{"fields": {}}])", "fila 1: falta la clave entera pk"},
        FilaMala{"PkTexto", R"([{"pk": "1", "fields": {}}])", "falta la clave entera pk"},
        FilaMala{"PkRepetida",
                 R"([{"pk": 1, "fields": {"producto": 7, "codigo": "a", "espesor": 40}},
                     {"pk": 1, "fields": {"producto": 7, "codigo": "b", "espesor": 40}}])",
                 "fila 2: la clave pk 1 está repetida"},
        FilaMala{"SinFields", R"([{"pk": 1}])", "falta el objeto fields"},
        FilaMala{"CampoNoDeclarado", R"([{"pk": 1, "fields": {"codigo": "a", "borrar": 1}}])",
                 "fila 1: el campo borrar no es un campo de caracteristicas"},
        FilaMala{"NumeroComoTexto", R"([{"pk": 1, "fields": {"espesor": "40"}}])",
                 "el campo espesor debe ser un número"},
        FilaMala{"TextoComoNumero", R"([{"pk": 1, "fields": {"codigo": 40}}])",
                 "el campo codigo debe ser un texto"},
        FilaMala{"BooleanoComoNumero", R"([{"pk": 1, "fields": {"editable": 1}}])",
                 "el campo editable debe ser verdadero o falso"},
        FilaMala{"RelacionInexistente",
                 R"([{"pk": 1, "fields": {"producto": 7, "codigo": "a", "espesor": 40}},
                     {"pk": 2, "fields": {"producto": 99}}])",
                 "fila 2: el campo producto remite a 99, que no está en la tabla producto"},
        FilaMala{"RelacionObligatoriaQueFalta",
                 R"([{"pk": 1, "fields": {"codigo": "a", "espesor": 40}}])",
                 "fila 1: el campo producto: «Producto» es obligatorio."},
        FilaMala{"RelacionConDecimales", R"([{"pk": 1, "fields": {"producto": 7.5}}])",
                 "el campo producto debe ser la clave (pk)"},
        // A row's figure gets the range of the record it becomes.
        FilaMala{"EspesorNegativo",
                 R"([{"pk": 1, "fields": {"producto": 7, "codigo": "a", "espesor": -40}}])",
                 "fila 1: el campo espesor: «Espesor (mm)» debe ser mayor o igual que 0"},
        FilaMala{
            "PrecioNegativo",
            R"([{"pk": 1, "fields": {"producto": 7, "codigo": "a", "espesor": 40, "precio": -0.5}}])",
            "el campo precio: «Precio (€/m2)» debe ser mayor o igual que 0"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// A product's conductivity is that of the insulation measure it becomes: no lower and no
// higher than any material of a building conducts (a figure like 1e308 would print as a
// 309-digit λ, one like 1e-300 would make the product better than it is).
TEST_F(FuncionesBD, ConductividadDeUnProductoEnSuRango) {
    // The figures are kept as text and pasted into the row, so that null and extreme exponents
    // reach the parser just as written. Both ends of the range are covered: 380 itself loads,
    // while 0 falls below 0.001.
    const struct {
        const char* conductividad;
        const char* mensaje;  // empty: loaded
    } casos[] = {
        {"0.035", ""},
        {"380", ""},
        {"1e308",
         "fila 1: el campo conductividad: «Conductividad (W/mK)» debe ser menor o igual "
         "que 380"},
        {"0", "«Conductividad (W/mK)» debe ser mayor o igual que 0.001"},
        {"1e-300", "«Conductividad (W/mK)» debe ser mayor o igual que 0.001"},
        {"-0.04", "«Conductividad (W/mK)» debe ser mayor o igual que 0.001"},
        {"null", "«Conductividad (W/mK)» es obligatorio"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conductividad);
        const auto filas = json::parse(std::string(R"([{"pk": 20, "fields": {"nombre": "P", )") +
                                       R"("conductividad": )" + c.conductividad + "}}]");
        std::string mensaje;
        try {
            // A row that loads is deleted again at once, because the next case reuses key 20 and
            // would otherwise be refused as already present.
            bd::cargarElementosBD(Producto::claseModelo(), filas, "producto.json");
            bd::eliminarFilasIguales(Producto::claseModelo(), "nombre", "P");
        } catch (const bd::ErrorDatos& e) {
            mensaje = e.what();
        }
        // An empty expected text means that loading and deleting must both pass without an error,
        // which leaves the caught message empty.
        if (*c.mensaje)
            EXPECT_NE(mensaje.find(c.mensaje), std::string::npos) << mensaje;
        else
            EXPECT_EQ(mensaje, "");
    }
}

TEST_F(FuncionesBD, UnaClaveQueYaEstaEnLaTablaSeRechaza) {
    EXPECT_THROW(bd::cargarElementosBD(Producto::claseModelo(), json::parse(R"([
        {"pk": 7, "fields": {"nombre": "Otro NORV", "conductividad": 0.03}}])")),
                 bd::ErrorDatos);
    // Still the two products from SetUp, so the refused row was not added beside the existing 7.
    EXPECT_EQ(Producto::claseModelo().leerTablaSqlite().size(), 2u);
}

TEST_F(FuncionesBD, LaPalabraSeBuscaLiteralmente) {
    bd::cargarElementosBD(Producto::claseModelo(), json::parse(R"([
        {"pk": 9, "fields": {"nombre": "Panel 50% NORV", "conductividad": 0.03}},
        {"pk": 10, "fields": {"nombre": "Panel 50 NORV_x", "conductividad": 0.03}}])"));
    // In a LIKE pattern the percent sign would be a wildcard and "50%" would also match "Panel 50
    // NORV_x". Taken literally it removes one row, so 4 become 3.
    bd::eliminarTodosElementosConPalabra("50%", Producto::claseModelo(), "nombre");
    EXPECT_EQ(Producto::claseModelo().leerTablaSqlite().size(), 3u);
    EXPECT_FALSE(Producto::objects.get({{"nombre", "Panel 50% NORV"}}));
    // As a wildcard the underscore would match the blank in "NORV A" and "NORV B" too. Literally
    // it is found just in "NORV_x", so 3 rows become 2.
    bd::eliminarTodosElementosConPalabra("V_", Producto::claseModelo(), "nombre");
    EXPECT_EQ(Producto::claseModelo().leerTablaSqlite().size(), 2u);
    EXPECT_THROW(bd::eliminarTodosElementosConPalabra("x", Producto::claseModelo(), "nombre; --"),
                 bd::ErrorDatos);
}

TEST_F(FuncionesBD, ArchivosDeInstantaneaQueNoSirven) {
    const auto carpeta = ruta.parent_path() / (ruta.filename().string() + ".d");
    fs::create_directories(carpeta);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read. On its second line two blanks, the eight characters of "fields" with its quotes and
    // one more blank put the brace at column 12.
    std::ofstream(carpeta / "roto.json") << "[{\"pk\": 1,\n  \"fields\" {}}]";
    std::ofstream(carpeta / "objeto.json") << "{}";
    const std::pair<const char*, const char*> casos[] = {
        {"roto.json", "no es JSON válido: falta «:» antes de «{» en la línea 2, columna 12"},
        {"objeto.json", "no es una lista de filas"},
        {"falta.json", "no se puede abrir"},
    };
    for (const auto& [nombre, motivo] : casos) {
        try {
            bd::extraeInformacionJsonDB(carpeta, nombre);
            // ADD_FAILURE records the problem and lets the loop go on to the remaining files,
            // where FAIL would leave the test.
            ADD_FAILURE() << nombre;
        } catch (const bd::ErrorDatos& e) {
            EXPECT_EQ(e.what(), (carpeta / nombre).string() + ": " + motivo);
        }
    }
    fs::remove_all(carpeta);
}

}  // namespace
