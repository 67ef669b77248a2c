// Every text the code passes to _C as a literal has its entry in the Spanish catalogue.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "norv/lenguaExtension/catalogoMo.h"

namespace fs = std::filesystem;

namespace {

// The value of the body of a C++ string literal (the escapes the code uses).
std::string sinEscapes(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash with nothing after it is kept as it is, which also keeps the s[++i] below
        // within the text.
        if (s[i] != '\\' || i + 1 == s.size()) {
            r += s[i];
            continue;
        }
        switch (char c = s[++i]) {
            case 'n':
                r += '\n';
                break;
            case 't':
                r += '\t';
                break;
            case 'r':
                r += '\r';
                break;
            default:
                r += c;  // \" \\ \'
        }
    }
    return r;
}

// _C( followed by one or more adjacent literals, then ).
std::vector<std::string> textosC(const std::string& f) {
    // The cast matters because the sources hold UTF-8: passing a negative char to isalnum is
    // undefined.
    auto identificador = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    auto blancos = [&f](std::size_t& i) {
        while (i < f.size() && std::isspace(static_cast<unsigned char>(f[i]))) ++i;
    };
    std::vector<std::string> r;
    for (std::size_t p = f.find("_C("); p != std::string::npos; p = f.find("_C(", p + 3)) {
        // The name must start here: in mi_C(" the match is only the tail of a longer identifier.
        if (p > 0 && identificador(f[p - 1])) continue;
        std::size_t i = p + 3;
        std::string junto;
        bool literal = false;
        // Each pass reads one literal, and adjacent ones are joined as the compiler would. An
        // escape advances j by two, so \" does not close the literal; that step can go past the
        // end, hence the size check before f[j] is read.
        for (blancos(i); i < f.size() && f[i] == '"'; blancos(i)) {
            std::size_t j = ++i;
            while (j < f.size() && f[j] != '"' && f[j] != '\n') j += f[j] == '\\' ? 2 : 1;
            if (j >= f.size() || f[j] != '"') break;
            junto += sinEscapes(f.substr(i, j - i));
            literal = true;
            i = j + 1;
        }
        // Only a call whose whole argument is literals counts. _C(variable) never sets literal,
        // and after _C("a" + b) the next character is not a parenthesis.
        if (literal && i < f.size() && f[i] == ')') r.push_back(junto);
    }
    return r;
}

}  // namespace

TEST(CatalogoTextos, ElExtractorLeeLasFormasDeLlamada) {
    auto t = textosC(
        "a = _C(\"Sí\"); b = _C( \"dos \"\n  \"partes\" ); c = _C(\"\\n  x \\\"y\\\"\\n\");"
        " d = _C(variable); e = mi_C(\"no\");");
    EXPECT_EQ(t, (std::vector<std::string>{"Sí", "dos partes", "\n  x \"y\"\n"}));
}

TEST(CatalogoTextos, CadaTextoDeCTieneEntradaEnElCatalogoEspanol) {
    auto es = norv::lenguaExtension::CatalogoMo::leer(NORV_MO_ES);
    std::size_t vistos = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(NORV_RAIZ_FUENTE) / "norv")) {
        auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        for (const std::string& texto : textosC(s.str())) {
            ++vistos;
            // buscar is used because it tells a missing entry apart by returning null. traducir
            // gives back the text itself in that case, which in the Spanish catalogue looks the
            // same as a translation.
            EXPECT_NE(es.buscar(texto), nullptr)
                << e.path().string() << ": _C(\"" << texto
                << "\") has no entry in datos/Locale/es/LC_MESSAGES/norv.po (add msgid and an "
                   "equal msgstr)";
        }
    }
    RecordProperty("textos", static_cast<int>(vistos));
}
