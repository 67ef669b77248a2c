/*
 * Checks how `analizarMarcado` cuts markup into styled runs, by writing its result back as one
 * string and comparing that with a table. One parameterised test body serves every row, so a new
 * behaviour needs just a new row. Markup that is refused must come back as literal text, not as an
 * error.
 */
#include "norv/pdf/maquetacion/marcado.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using norv::pdf::maquetacion::analizarMarcado;
using norv::pdf::maquetacion::Tramo;

// The runs written back as one line: styled runs in brackets, e.g. "[b:negrita]".
std::string resumen(const std::string& marcado) {
    std::string r;
    for (const Tramo& t : analizarMarcado(marcado)) {
        // Marks are added in a fixed order with nothing between them, so font ArialB with a colour
        // gives "f=ArialBc". A colour shows as a bare "c": its value is not checked here.
        std::string marcas;
        if (t.negrita) marcas += "b";
        if (t.cursiva) marcas += "i";
        if (t.vertical > 0) marcas += "^";
        if (t.vertical < 0) marcas += "_";
        if (!t.fuente.empty()) marcas += "f=" + t.fuente;
        if (t.color) marcas += "c";
        if (!t.enlace.empty()) marcas += "a=" + t.enlace;
        r += marcas.empty() ? t.texto : "[" + marcas + ":" + t.texto + "]";
    }
    return r;
}

struct Caso {
    const char* nombre;
    const char* marcado;
    const char* esperado;
};

// GoogleTest finds this by the type's namespace and prints the markup when a row fails.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.marcado;
}

class Marcado : public ::testing::TestWithParam<Caso> {};

TEST_P(Marcado, Tramos) {
    EXPECT_EQ(resumen(GetParam().marcado), GetParam().esperado);
}

// Row names become test names, so they must be unique and without spaces. In "cruzadas", `</b>`
// arrives while `<i>` is the innermost open tag and stays text; `</i>` then closes properly, and
// the `<b>` left unclosed turns into text too.
INSTANTIATE_TEST_SUITE_P(
    Casos, Marcado,
    ::testing::Values(
        Caso{"blancos", "  uno \t dos\n\ntres  ", "uno dos tres"},
        Caso{"negritaCursiva", "a <b>b <i>bi</i></b> c", "a [b:b ][bi:bi] c"},
        Caso{"fuenteYColor", "<font name=\"ArialB\" color='#222E6A'>X</font>", "[f=ArialBc:X]"},
        Caso{"supSub", "m<sup>2</sup> CO<sub>2</sub>", "m[^:2] CO[_:2]"},
        Caso{"salto", "uno <br/> dos", "uno\ndos"},
        Caso{"entidades", "&amp;&lt;&gt;&quot;&apos;&#8364;&#x41;&nbsp;", "&<>\"'€A\xC2\xA0"},
        Caso{"entidadMala", "a &foo; &#xZZ; &#0; & b", "a &foo; &#xZZ; &#0; & b"},
        Caso{"etiquetaDesconocida", "<p>hola</p> <script>x</script>",
             "<p>hola</p> <script>x</script>"},
        Caso{"sinCerrar", "<b>abierta y <i>cursiva</i>", "<b>abierta y [i:cursiva]"},
        Caso{"cierreSuelto", "texto</b> fin", "texto</b> fin"},
        Caso{"cruzadas", "<b>a<i>b</b>c</i>", "<b>a[i:b</b>c]"},
        Caso{"enlace", "<a href=\"https://x.es/?a=1&amp;b=2\" color=\"blue\">ficha</a>",
             "[ca=https://x.es/?a=1&b=2:ficha]"},
        Caso{"enlaceJavascript", "<a href=\"javascript:alert(1)\">x</a>",
             "<a href=\"javascript:alert(1)\">x</a>"},
        Caso{"enlaceSinEsquema", "<a href='ficha.pdf'>x</a>", "<a href='ficha.pdf'>x</a>"},
        Caso{"colorMalo", "<font color=\"azulito\">x</font>", "<font color=\"azulito\">x</font>"},
        Caso{"atributoDesconocido", "<font face=\"Arial\">x</font>",
             "<font face=\"Arial\">x</font>"},
        Caso{"mayusculas", "<B>x</B>", "[b:x]"}, Caso{"menorSuelto", "a < b > c", "a < b > c"}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
