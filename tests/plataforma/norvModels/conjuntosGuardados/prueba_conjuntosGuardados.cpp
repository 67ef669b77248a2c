// The stored text of the maker's sets: what is read from good and broken texts, what is
// written, and how a measure name carries its product code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plataforma/norvModels/conjuntosGuardados/conjuntosGuardados.h"

namespace {

using norvModels::ConjuntoGuardado;
using norvModels::leerConjuntosGuardados;
using norvModels::MedidaGuardada;

// "set:measure,measure;set:" — the sets and measures read, for the table.
std::string resumen(const norvModels::LecturaConjuntos& l) {
    // A set without measures still shows its name and both separators, so "A:;" (read, but empty)
    // stays apart from "" (not read at all). User sets carry a mark: esNorv false on "Z" gives
    // "Z(usuario):;". Sets and measures come out in the order they were read, so comparing this
    // text checks the order too.
    std::string r;
    for (const auto& c : l.conjuntos) {
        r += c.nombre + (c.esNorv ? "" : "(usuario)") + ":";
        // The comma goes before a measure, not after it: i = 0 adds nothing, so two measures give
        // "M1,M2" with no comma left over at the end.
        for (std::size_t i = 0; i < c.medidas.size(); ++i)
            r += (i ? "," : "") + c.medidas[i].nombre;
        r += ";";
    }
    return r;
}

// One row of the table. The expected notices are fragments matched by position, so they must be
// listed in the order in which the reader gives them.
struct Caso {
    const char* nombre;
    const char* texto;
    const char* leido;
    // Every notice names this (empty: no notice).
    std::vector<std::string> avisos;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Caso.
// Without it a failing row would be shown as raw bytes instead of by its name.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

// Empty on purpose: it ties the test body to the type of its parameter, and no state passes from
// row to row.
class LecturaConjuntosGuardados : public ::testing::TestWithParam<Caso> {};

TEST_P(LecturaConjuntosGuardados, LeeLoValidoYAvisaDeLoDemas) {
    const auto& c = GetParam();
    const auto l = leerConjuntosGuardados(c.texto);
    EXPECT_EQ(resumen(l), c.leido);
    // This has to be an ASSERT: the loop below indexes the notices read with the count of those
    // expected, and a shorter list would be read past its end. On failure the notices themselves
    // are printed.
    ASSERT_EQ(l.avisos.size(), c.avisos.size()) << ::testing::PrintToString(l.avisos);
    for (std::size_t i = 0; i < c.avisos.size(); ++i)
        EXPECT_NE(l.avisos[i].find(c.avisos[i]), std::string::npos) << l.avisos[i];
}

// The rows show how far a fault reaches. A set with no "esNorv", or with "medidas" that is not a
// list, is dropped whole; a faulty measure is dropped alone and its set stays, as in "A:;" or
// "A:M2;". A thickness of 0 is accepted and -0.01 is not. A measure with no name is told by its
// position counted from 1. The lambda at the end turns each nombre into a test name, so names must
// be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaConjuntosGuardados,
    ::testing::Values(
        Caso{"vacio", "{}", "", {}},
        Caso{"noJson",
             "{\"A\": ",
             "",
             {"El texto de los conjuntos guardados no es JSON: acaba antes de tiempo en la "
              "línea 1, columna 5 (falta un valor)"}},
        Caso{"lista", "[]", "", {"no es un objeto (es array)"}},
        Caso{"conjuntoNoObjeto", R"({"A": 3})", "", {"«A» no es un objeto"}},
        Caso{"sinEsNorv",
             R"({"A": {"medidas": []}, "B": {"esNorv": true, "medidas": []}})",
             "B:;",
             {"Falta \"esNorv\" del conjunto «A»"}},
        Caso{"medidasNoLista",
             R"({"A": {"esNorv": true, "medidas": {}}})",
             "",
             {"\"medidas\" del conjunto «A» no es una lista"}},
        Caso{"usuarioYOrden",
             R"({"Z": {"esNorv": false, "medidas": []}, "A": {"esNorv": true, "medidas": []}})",
             "Z(usuario):;A:;",
             {}},
        // A set given twice keeps its first place and its last value.
        Caso{"conjuntoRepetido",
             R"({"A": {"esNorv": false, "medidas": []}, "B": {"esNorv": true, "medidas": []},
                 "A": {"esNorv": true, "medidas": []}})",
             "A:;B:;",
             {}},
        Caso{"medidaSinEspesor",
             R"({"A": {"esNorv": true, "medidas": [{"nombre": "M1", "solucion": "S",
                 "diccElementos": {}}, {"nombre": "M2", "solucion": "S", "diccElementos": {},
                 "espesor": 0}]}})",
             "A:M2;",
             {"Falta \"espesor\" de la medida «M1» del conjunto «A»"}},
        Caso{"espesorTexto",
             R"({"A": {"esNorv": true, "medidas": [{"nombre": "M", "solucion": "S",
                 "diccElementos": {}, "espesor": "0.06"}]}})",
             "A:;",
             {"\"espesor\" de la medida «M» del conjunto «A» no es un número"}},
        Caso{"espesorNegativo",
             R"({"A": {"esNorv": true, "medidas": [{"nombre": "M", "solucion": "S",
                 "diccElementos": {}, "espesor": -0.01}]}})",
             "A:;",
             {"es negativo"}},
        Caso{"medidaSinNombre",
             R"({"A": {"esNorv": true, "medidas": [{"solucion": "S", "diccElementos": {},
                 "espesor": 0.01}, 7]}})",
             "A:;",
             {"Falta \"nombre\" de la medida 1 del conjunto «A»",
              "La medida 2 del conjunto «A» no es un objeto"}},
        Caso{"elementosNoObjeto",
             R"({"A": {"esNorv": true, "medidas": [{"nombre": "M", "solucion": "S",
                 "diccElementos": ["F1"], "espesor": 0.01}]}})",
             "A:;",
             {"\"diccElementos\" de la medida «M» del conjunto «A» no es un objeto"}}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// The element names are the keys of "diccElementos", kept in the order of the text and not sorted:
// "Norte" stays before "Este". Their values may be null, a list or a text. The unknown key "otro"
// gives no notice either.
TEST(ConjuntosGuardados, LosElementosSeLeenEnOrdenYSuValorNoCuenta) {
    const auto l = leerConjuntosGuardados(
        R"({"A": {"esNorv": true, "otro": 1, "medidas": [{"nombre": "SATE - CODIGO E",
            "solucion": "SATE", "diccElementos": {"Norte": null, "Este": [1], "Sur": "x"},
            "espesor": 0.0637}]}})");
    // The two size checks stop the test before the indexing below could reach outside an empty
    // list.
    ASSERT_EQ(l.conjuntos.size(), 1u);
    ASSERT_EQ(l.conjuntos[0].medidas.size(), 1u);
    const auto& m = l.conjuntos[0].medidas[0];
    EXPECT_EQ(m.solucion, "SATE");
    EXPECT_EQ(m.elementos, (std::vector<std::string>{"Norte", "Este", "Sur"}));
    EXPECT_DOUBLE_EQ(m.espesor, 0.0637);
    EXPECT_TRUE(l.avisos.empty());
}

// A round trip through the writer and the reader. The byte 0xff can never occur in UTF-8, so the
// third name cannot be stored as it is; it must not cost the other two sets their place in the
// text.
TEST(ConjuntosGuardados, LoEscritoSeLeeIgualYUnNombreRotoNoImpideEscribir) {
    const std::vector<ConjuntoGuardado> conjuntos{
        {"Fase 1", true, {{"SATE - CODIGO E", "SATE", {"Sur", "Norte"}, 0.0637}}},
        {"Vacío", true, {}},
        {"Roto \xff", true, {}},
    };
    const auto l = leerConjuntosGuardados(norvModels::escribirConjuntosGuardados(conjuntos));
    EXPECT_TRUE(l.avisos.empty());
    ASSERT_EQ(l.conjuntos.size(), 3u);
    EXPECT_EQ(l.conjuntos[0].nombre, "Fase 1");
    EXPECT_EQ(l.conjuntos[0].medidas[0].elementos, (std::vector<std::string>{"Sur", "Norte"}));
    // Compared exactly, not within a tolerance: the writer has to give enough digits for the same
    // double to come back.
    EXPECT_EQ(l.conjuntos[0].medidas[0].espesor, 0.0637);
    EXPECT_EQ(l.conjuntos[1].nombre, "Vacío");
    // These three bytes are U+FFFD, the replacement character, standing where 0xff was. The
    // accented name above is valid UTF-8 and comes back untouched.
    EXPECT_EQ(l.conjuntos[2].nombre, "Roto \xef\xbf\xbd");
}

// An element a measure lists twice is written once, in its first place; read, an element given
// twice is one.
TEST(ConjuntosGuardados, UnElementoNombradoDosVecesEsUno) {
    const std::vector<ConjuntoGuardado> conjuntos{
        {"Fase 1", true, {{"SATE - CODIGO E", "SATE", {"Sur", "Norte", "Sur"}, 0.0637}}}};
    const std::string texto = norvModels::escribirConjuntosGuardados(conjuntos);
    // The searched text has no spaces and gives each element an empty value, so this also fixes
    // the compact form of what is written.
    EXPECT_NE(texto.find(R"("diccElementos":{"Sur":"","Norte":""})"), std::string::npos) << texto;
    // The reading side on its own, with a repeated key that the writer would not produce. The
    // values 1 and 3 given to "Sur" differ and neither matters.
    const auto l = leerConjuntosGuardados(
        R"({"A": {"esNorv": true, "medidas": [{"nombre": "M", "solucion": "S",
            "diccElementos": {"Sur": 1, "Norte": 2, "Sur": 3}, "espesor": 0.01}]}})");
    ASSERT_EQ(l.conjuntos.size(), 1u);
    EXPECT_EQ(l.conjuntos[0].medidas[0].elementos, (std::vector<std::string>{"Sur", "Norte"}));
}

// The code is what follows the last " - CODIGO ", compared whole: "12" matches neither "120" nor
// "2", and the "B" in the middle of a name is not its code. A closing thickness such as "(63,7
// mm)" may be left out of the comparison or included in it. It counts as a thickness only with a
// number inside: "(mm)" and "(7x mm)" remain part of the code, so "MED" does not match there.
TEST(ConjuntosGuardados, ElCodigoSeComparaEntero) {
    const struct {
        const char* nombre;
        const char* codigo;
        bool lleva;
    } tabla[] = {
        {"SATE - CODIGO 12", "12", true},
        {"SATE - CODIGO 120", "12", false},
        {"SATE - CODIGO 12", "120", false},
        {"SATE - CODIGO 12", "2", false},
        {"SATE 12", "12", false},
        {"A - CODIGO B - CODIGO 12", "12", true},
        {"A - CODIGO B - CODIGO 12", "B", false},
        // A typed thickness after the code.
        {"SATE - CODIGO MED (70 mm)", "MED", true},
        {"SATE - CODIGO MED (63,7 mm)", "MED", true},
        {"SATE - CODIGO MED (70 mm)", "ME", false},
        {"SATE - CODIGO MED (70 mm)", "MED (70 mm)", true},
        {"SATE - CODIGO MED (mm)", "MED", false},
        {"SATE - CODIGO MED (7x mm)", "MED", false},
        {"SATE - CODIGO MED 70 mm", "MED", false},
    };
    for (const auto& t : tabla)
        EXPECT_EQ(norvModels::nombreLlevaCodigo(t.nombre, t.codigo), t.lleva)
            << t.nombre << " / " << t.codigo;
}

}  // namespace
