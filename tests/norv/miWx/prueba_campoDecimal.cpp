// The decimal entry's value rule, without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "norv/miWx/baseCampoDecimal.h"

using norv::miWx::convertirEnFloat;
using norv::miWx::LimitesDecimal;
using norv::miWx::valorAceptado;
using norv::miWx::ValorCampo;

namespace {

// One row of the table: a typed text, the limits and conMensaje, with the result expected, which
// is a number, a text, or monostate for no value.
struct Caso {
    const char* nombre;
    bool conMensaje;
    LimitesDecimal limites;
    const char* texto;
    ValorCampo esperado;
};

// Lets the test library print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Caso& c) {
    return os << c.nombre;
}

class GetValue : public ::testing::TestWithParam<Caso> {};

const double inf = std::numeric_limits<double>::infinity();
// Marks a limit that is not set.
const std::optional<double> no;

// The first two limits are strict and the last two admit the bound itself: with 0 as mayorQ the
// text "0" is refused, with 0 as mayorOIgualQ it gives 0.0.
LimitesDecimal lim(std::optional<double> mayorQ, std::optional<double> menorQ,
                   std::optional<double> mayorOIgualQ, std::optional<double> menorOIgualQ) {
    return {mayorQ, menorQ, mayorOIgualQ, menorOIgualQ};
}

}  // namespace

TEST_P(GetValue, DaElValorDeLaTabla) {
    const auto& c = GetParam();
    // Conversion comes first and knows no limits; the second call judges its result. "1.234,5" has
    // its comma turned into a point, and "1.234.5" is no number, so it stays a text: no value with
    // conMensaje, that same text without.
    auto v = valorAceptado(convertirEnFloat(std::string(c.texto)), c.conMensaje, c.limites);
    // Numbers are compared with a tolerance of a few last places, the other kinds exactly. The
    // assertion keeps std::get from throwing on a result of another kind.
    if (auto* d = std::get_if<double>(&c.esperado)) {
        ASSERT_TRUE(std::holds_alternative<double>(v)) << c.texto;
        EXPECT_DOUBLE_EQ(std::get<double>(v), *d);
    } else {
        EXPECT_EQ(v, c.esperado) << c.texto;
    }
}

// Without conMensaje nothing is refused: "abc" comes back as text, -5 passes a limit that asks for
// more than 0, and infinity stays a number.
INSTANTIATE_TEST_SUITE_P(
    Tabla, GetValue,
    ::testing::Values(
        Caso{"coma", true, {}, "12,5", 12.5}, Caso{"punto", true, {}, "12.5", 12.5},
        Caso{"entero", true, {}, "7", 7.0}, Caso{"blancos", true, {}, " 7 ", 7.0},
        Caso{"saltoPegado", true, {}, "7\n", 7.0},
        Caso{"saltoEnMedio", true, {}, "1\n2", std::monostate{}},
        Caso{"vacio", true, {}, "", std::monostate{}},
        Caso{"letras", true, {}, "abc", std::monostate{}},
        Caso{"miles", true, {}, "1.234,5", std::monostate{}},
        Caso{"mayorQIgual", true, lim(0, no, no, no), "0", std::monostate{}},
        Caso{"mayorQ", true, lim(0, no, no, no), "0,001", 0.001},
        Caso{"mayorOIgualQ", true, lim(no, no, 0, no), "0", 0.0},
        Caso{"mayorOIgualQNegativo", true, lim(no, no, 0, no), "-0,5", std::monostate{}},
        Caso{"menorQIgual", true, lim(no, 100, no, no), "100", std::monostate{}},
        Caso{"menorOIgualQ", true, lim(no, no, no, 100), "100", 100.0},
        Caso{"menorOIgualQFuera", true, lim(no, no, no, 100), "100,5", std::monostate{}},
        Caso{"dosLimites", true, lim(0, no, no, 1), "1", 1.0},
        Caso{"dosLimitesFuera", true, lim(0, no, no, 1), "1,5", std::monostate{}},
        // A non-finite number is no value once the entry checks.
        Caso{"nanSinLimites", true, {}, "nan", std::monostate{}},
        Caso{"nanConLimites", true, lim(0, 1, no, no), "NaN", std::monostate{}},
        Caso{"infConMinimo", true, lim(0, no, no, no), "inf", std::monostate{}},
        Caso{"menosInfConMaximo", true, lim(no, 0, no, no), "-infinity", std::monostate{}},
        Caso{"sinMensajeComa", false, {}, "12,5", 12.5},
        Caso{"sinMensajeLetras", false, {}, "abc", std::string("abc")},
        Caso{"sinMensajeExponente", false, {}, "1,5e2", 150.0},
        Caso{"sinMensajeMiles", false, {}, "1.234,5", std::string("1.234.5")},
        Caso{"sinMensajeNoLimita", false, lim(0, no, no, no), "-5", -5.0},
        Caso{"sinMensajeInf", false, {}, "inf", inf}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The conversion alone lets "nan" through as a number; refusing it is left to valorAceptado.
TEST(ConvertirEnFloat, SinValorDaSinValor) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(convertirEnFloat(std::nullopt)));
    EXPECT_TRUE(std::isnan(std::get<double>(convertirEnFloat(std::string("nan")))));
}
