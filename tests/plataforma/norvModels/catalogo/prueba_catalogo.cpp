// How a catalogue text is shown: one line, nothing raw, cut.
#include <gtest/gtest.h>

#include <string>

#include "plataforma/norvModels/catalogo/catalogo.h"

namespace {

using norvModels::kMaximoTextoCatalogo;
using norvModels::textoMostrado;

TEST(TextoMostrado, UnaLineaSinEscapes) {
    // Each control character becomes one space, but a CR LF pair gives a single one. Every byte of
    // the lone surrogate turns into its own U+FFFD, hence three. The NUL case passes its length
    // because the text would otherwise end at the NUL, and the C1 literal is split so that "b" and
    // "c" are not read as further hex digits.
    const struct {
        const char* nombre;
        std::string texto;
        std::string mostrado;
    } casos[] = {
        {"salto de línea", "Panel\nrígido", "Panel rígido"},
        {"CR LF, uno", "Panel\r\nrígido", "Panel rígido"},
        {"dos saltos, dos espacios", "Uno.\n\nDos.", "Uno.  Dos."},
        {"CR solo", "a\rb", "a b"},
        {"tabulador", "EPS\t60", "EPS 60"},
        {"escape de terminal", "\x1b[31mrojo", " [31mrojo"},
        {"NUL y DEL", std::string("a\0b\x7f", 4), "a b "},
        {"C1 y separador de línea",
         "a\xc2\x85"
         "b\xe2\x80\xa8"
         "c",
         "a b c"},
        {"byte que no es UTF-8", "caf\xe9", "caf\xef\xbf\xbd"},
        {"sustituto suelto", "a\xed\xa0\x80", "a\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"texto corriente", "Lana mineral «Ñ» 0,035 W/mK", "Lana mineral «Ñ» 0,035 W/mK"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(textoMostrado(c.texto), c.mostrado);
    }
}

// The cut counts characters as shown: a line break is one, CR LF too.
TEST(TextoMostrado, SeCortaPorLosCaracteresMostrados) {
    // Two short of the limit: the line break and "y" fill it exactly, and adding "z" forces the
    // cut. The dots come on top of the limit.
    const std::string casiLleno(kMaximoTextoCatalogo - 2, 'x');
    EXPECT_EQ(textoMostrado(casiLleno + "\r\ny"), casiLleno + " y");
    EXPECT_EQ(textoMostrado(casiLleno + "\r\nyz"), casiLleno + " y...");
    EXPECT_EQ(textoMostrado(std::string(10'000'000, '\n')),
              std::string(kMaximoTextoCatalogo, ' ') + "...");
    // A text of exactly the limit stays whole, without dots.
    EXPECT_EQ(textoMostrado(std::string(kMaximoTextoCatalogo, 'x')),
              std::string(kMaximoTextoCatalogo, 'x'));
}

}  // namespace
