/*
 * Checks the strict UTF-8 decoder and two of its users. leerCodigoUtf8 reads one code point at a
 * position and advances that position only on success, which lets a caller choose its own handling
 * of a bad sequence. The repr of a Valor shows the broken bytes as escapes, while utf8ACp1252 puts
 * question marks in their place. Surrogates are refused unless the caller asks for them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "plataforma/qv4z/valor/utf8.h"
#include "plataforma/qv4z/valor/valor.h"

using qv4z::leerCodigoUtf8;

namespace {

struct Caso {
    const char* nombre;
    // A std::string and not a pointer, because the case "Nulo" holds a zero byte that would end a
    // C string.
    std::string bytes;
    std::optional<char32_t> codigo;  // of the first sequence; nullopt: refused
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

class DecodificacionUtf8 : public ::testing::TestWithParam<Caso> {};

TEST_P(DecodificacionUtf8, PrimerCodigo) {
    const Caso& c = GetParam();
    std::size_t i = 0;
    auto cp = leerCodigoUtf8(c.bytes, i);
    EXPECT_EQ(cp, c.codigo);
    // Success moves past the whole sequence, failure leaves the position alone.
    EXPECT_EQ(i, c.codigo ? c.bytes.size() : 0u);
}

// Overlong forms are refused although their bits give a character: C0 AF would be 0x2F, a slash.
// F4 90 80 80 would be 0x110000, one past the last code point, and ED A0 80 would be the surrogate
// D800. In "RotaPorAscii" the literal is split because a hex escape takes in every hex digit that
// follows, so the A would join \x82.
INSTANTIATE_TEST_SUITE_P(
    Casos, DecodificacionUtf8,
    ::testing::Values(
        Caso{"Ascii", "A", U'A'}, Caso{"Nulo", std::string(1, '\0'), U'\0'},
        Caso{"DosBytes", "\xC3\xB3", U'\u00F3'}, Caso{"TresBytes", "\xE2\x82\xAC", U'\u20AC'},
        Caso{"CuatroBytes", "\xF0\x9F\x98\x80", U'\U0001F600'},
        Caso{"UltimoCodigo", "\xF4\x8F\xBF\xBF", U'\U0010FFFF'}, Caso{"Vacio", "", std::nullopt},
        Caso{"ContinuacionSuelta", "\x80", std::nullopt},
        Caso{"LargoDeDos", "\xC0\xAF", std::nullopt}, Caso{"LargoC1", "\xC1\xBF", std::nullopt},
        Caso{"LargoDeTres", "\xE0\x80\xAF", std::nullopt},
        Caso{"LargoDeCuatro", "\xF0\x80\x80\xAF", std::nullopt},
        Caso{"SustitutoAlto", "\xED\xA0\x80", std::nullopt},
        Caso{"SustitutoBajo", "\xED\xBF\xBF", std::nullopt},
        Caso{"MasAllaDe10FFFF", "\xF4\x90\x80\x80", std::nullopt},
        Caso{"CabezaF8", "\xF8\x88\x80\x80\x80", std::nullopt},
        Caso{"CabezaFF", "\xFF", std::nullopt}, Caso{"CortadaDos", "\xC3", std::nullopt},
        Caso{"CortadaTres", "\xE2\x82", std::nullopt},
        Caso{"CortadaCuatro", "\xF0\x9F\x98", std::nullopt},
        Caso{"RotaPorAscii",
             "\xE2\x82"
             "A",
             std::nullopt}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

TEST(DecodificacionUtf8, FinalDeTextoSinLeer) {
    std::string t = "a\xC3\xB3";
    // Starts at the two-byte character after the 'a', so success leaves the position at 3, the end
    // of the text. A read there returns nothing and does not move, so a loop needs its own way to
    // stop.
    std::size_t i = 1;
    EXPECT_EQ(leerCodigoUtf8(t, i), U'\u00F3');
    EXPECT_EQ(i, 3u);
    EXPECT_EQ(leerCodigoUtf8(t, i), std::nullopt);
    EXPECT_EQ(i, 3u);
}

// Each user keeps its own answer to a broken sequence.
TEST(DecodificacionUtf8, ReprMuestraLosBytesRotos) {
    EXPECT_EQ(qv4z::Valor("a\xC3\xB3").repr(), "u'a\\xf3'");
    // The stray byte 0x80 appears as \x80 and the text around it survives.
    EXPECT_EQ(qv4z::Valor("a\x80z").repr(), "u'a\\x80z'");
    // An overlong '/' is two bad bytes, not a slash.
    EXPECT_EQ(qv4z::Valor("a\xC0\xAF").repr(), "u'a\\xc0\\xaf'");
    // A lone surrogate is a host text's own character, not a broken sequence.
    EXPECT_EQ(qv4z::Valor("\xED\xA0\x80").repr(), "u'\\ud800'");
}

TEST(DecodificacionUtf8, SustitutosSoloCuandoSeAdmiten) {
    const std::string t = "\xED\xA0\x80";
    std::size_t i = 0;
    // The refusal leaves i at 0, so the next call reads the same three bytes again, this time with
    // surrogates admitted.
    EXPECT_EQ(leerCodigoUtf8(t, i), std::nullopt);
    EXPECT_EQ(leerCodigoUtf8(t, i, true), char32_t{0xD800});
    EXPECT_EQ(i, 3u);
}

TEST(DecodificacionUtf8, Cp1252CambiaLoRotoPorInterrogacion) {
    EXPECT_EQ(qv4z::utf8ACp1252("Sal\xC3\xB3n \xE2\x82\xAC"), "Sal\xF3n \x80");
    EXPECT_EQ(qv4z::utf8ACp1252("a\xE2\x98\x83z"), "a?z");  // no such character in cp1252
    EXPECT_EQ(qv4z::utf8ACp1252("a\x80z"), "a?z");
    EXPECT_EQ(qv4z::utf8ACp1252("a\xC0\xAFz"), "a??z");
    EXPECT_EQ(qv4z::utf8ACp1252("a\xE2\x82"), "a??");
}

}  // namespace
