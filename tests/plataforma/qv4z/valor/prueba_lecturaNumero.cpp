/*
 * Checks how typed figures become doubles, at three levels. leerNumeroTexto parses plain text
 * under a FormaNumero, leerNumero accepts a Valor of any kind and also refuses non-finite results
 * unless allowed, and cifraExigida throws CifraIlegible where the others return nothing. The first
 * level runs as a table of named cases; the other two are tested directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "plataforma/qv4z/valor/lecturaNumero.h"

using qv4z::FormaNumero;
using qv4z::leerNumero;
using qv4z::leerNumeroTexto;
using qv4z::Valor;

namespace {

struct Caso {
    const char* nombre;
    const char* texto;
    FormaNumero forma;
    std::optional<double> esperado;  // NAN for nan
};

// gtest finds this overload by argument lookup and uses it to print a parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

// The default form accepts a decimal comma as well as a point and refuses the words inf and nan.
constexpr FormaNumero kComa{};
constexpr FormaNumero kPunto{.comaDecimal = false};
constexpr FormaNumero kNoFinitos{.noFinitos = true};

class LecturaNumero : public ::testing::TestWithParam<Caso> {};

TEST_P(LecturaNumero, Texto) {
    const Caso& c = GetParam();
    auto x = leerNumeroTexto(c.texto, c.forma);
    // Past this check and the early return both optionals hold a value, so both can be
    // dereferenced.
    ASSERT_EQ(x.has_value(), c.esperado.has_value()) << '"' << c.texto << '"';
    if (!x) return;
    // NaN differs from itself, so an equality check would fail even on the right answer.
    if (std::isnan(*c.esperado))
        EXPECT_TRUE(std::isnan(*x));
    else
        EXPECT_EQ(*x, *c.esperado) << '"' << c.texto << '"';
}

// One separator is read as the decimal mark, so "1,234" is 1.234; two separators, as in "1.234,5",
// refuse the text instead of being taken as thousands. Blanks are allowed around the figure but
// not inside it or after the sign. The permission for non-finite values concerns the words only at
// this level: "1e400" still yields infinity under kComa.
INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaNumero,
    ::testing::Values(
        Caso{"Entero", "12", kComa, 12.0}, Caso{"Punto", "12.5", kComa, 12.5},
        Caso{"Coma", "12,5", kComa, 12.5}, Caso{"ComaSinComaDecimal", "12,5", kPunto, {}},
        Caso{"SoloDecimales", ",5", kComa, 0.5}, Caso{"SeparadorFinal", "3.", kComa, 3.0},
        Caso{"Blancos", " \t12,5\r\n", kComa, 12.5}, Caso{"Negativo", "-0,25", kComa, -0.25},
        Caso{"Positivo", "+7", kComa, 7.0}, Caso{"DosSignos", "+-7", kComa, {}},
        Caso{"BlancoTrasElSigno", "- 7", kComa, {}}, Caso{"Exponente", "1,5e3", kComa, 1500.0},
        Caso{"ExponenteNegativo", "25E-1", kComa, 2.5}, Caso{"ExponenteVacio", "1e", kComa, {}},
        Caso{"Vacio", "", kComa, {}}, Caso{"SoloBlancos", "   ", kComa, {}},
        Caso{"SoloSigno", "-", kComa, {}}, Caso{"SoloSeparador", ",", kComa, {}},
        Caso{"ColaDeLetras", "12abc", kComa, {}}, Caso{"BlancoInterior", "1 2", kComa, {}},
        Caso{"Hexadecimal", "0x10", kComa, {}}, Caso{"MilesYComa", "1.234,5", kComa, {}},
        Caso{"MilesYPunto", "1,234.5", kComa, {}}, Caso{"ComaNoEsDeMiles", "1,234", kComa, 1.234},
        Caso{"InfSinPermiso", "inf", kComa, {}}, Caso{"NanSinPermiso", "nan", kComa, {}},
        Caso{"Inf", "-Infinity", kNoFinitos, -HUGE_VAL}, Caso{"Nan", "NaN", kNoFinitos, NAN},
        Caso{"Desborda", "1e400", kComa, HUGE_VAL}, Caso{"Subdesborda", "-1e-400", kComa, -0.0}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

TEST(LecturaNumeroValor, NumerosTextosYOtros) {
    EXPECT_EQ(leerNumero(Valor(3)), 3.0);
    // Booleans count as numbers, while None and a list give no value, even a list holding a single
    // number.
    EXPECT_EQ(leerNumero(Valor(true)), 1.0);
    EXPECT_EQ(leerNumero(Valor::bytes("2,5")), 2.5);
    EXPECT_EQ(leerNumero(Valor("2,5")), 2.5);
    EXPECT_EQ(leerNumero(Valor("12abc")), std::nullopt);
    EXPECT_EQ(leerNumero(Valor()), std::nullopt);
    EXPECT_EQ(leerNumero(Valor::lista({Valor(1)})), std::nullopt);
    // Non-finite results are refused unless asked for, whether typed or overflowing.
    EXPECT_EQ(leerNumero(Valor(HUGE_VAL)), std::nullopt);
    // leerNumeroTexto returns infinity for this same text; the refusal is added by leerNumero on
    // the result.
    EXPECT_EQ(leerNumero(Valor("1e400")), std::nullopt);
    EXPECT_EQ(leerNumero(Valor("inf"), kNoFinitos), HUGE_VAL);
    EXPECT_EQ(leerNumero(Valor(HUGE_VAL), kNoFinitos), HUGE_VAL);
}

// A figure the host's reading cannot read is said as typed, its stored form never shown (not
// u'veinte'), and named further by whoever knows more of whose it is; its reason is its text.
TEST(LecturaNumeroValor, UnaCifraQueNoSeLeeSeDiceComoSeTecleo) {
    EXPECT_EQ(qv4z::cifraExigida(Valor("0,41"), "la ψ"), 0.41);
    try {
        qv4z::cifraExigida(Valor::bytes("veinte"), "el porcentaje de marco del hueco «V»");
        // Reached only if nothing was thrown, which would otherwise let the test pass without
        // checking the message.
        ADD_FAILURE();
    } catch (const qv4z::CifraIlegible& e) {
        EXPECT_STREQ(e.what(), "el porcentaje de marco del hueco «V» («veinte») no es un número");
        EXPECT_EQ(e.motivo(), e.what());
        // Builds a new exception from the caught one: the extra words go after the name and before
        // the figure in brackets, so a caller can add context without repeating the typed text.
        const qv4z::CifraIlegible mas(e, "de la capa 2");
        EXPECT_STREQ(
            mas.what(),
            "el porcentaje de marco del hueco «V» de la capa 2 («veinte») no es un número");
    }
    // Nothing raw reaches a terminal, and a long text is cut.
    const qv4z::CifraIlegible raro("la U", Valor("1\x1b[2J" + std::string(100, '9')));
    EXPECT_EQ(std::string(raro.what()).find('\x1b'), std::string::npos) << raro.what();
    EXPECT_LT(std::string(raro.what()).size(), 100u) << raro.what();
}

}  // namespace
