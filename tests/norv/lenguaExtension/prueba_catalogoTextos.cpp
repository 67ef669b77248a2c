// Every text the code passes to _C as a literal has its entry in the Spanish catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "norv/lenguaExtension/catalogoMo.h"

namespace fs = std::filesystem;

namespace {

// The value of the body of a C++ string literal (the escapes the code uses).
std::string sinEscapes(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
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
std::vector<std::string> textosC(const std::string& fuente) {
    static const std::regex llamada(R"re(\b_C\(\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+)\))re");
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::vector<std::string> r;
    for (std::sregex_iterator it(fuente.begin(), fuente.end(), llamada), fin; it != fin; ++it) {
        std::string junto, lits = (*it)[1];
        for (std::sregex_iterator l(lits.begin(), lits.end(), literal); l != fin; ++l)
            junto += sinEscapes((*l)[1]);
        r.push_back(junto);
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
            EXPECT_NE(es.buscar(texto), nullptr)
                << e.path().string() << ": _C(\"" << texto
                << "\") has no entry in datos/Locale/es/LC_MESSAGES/norv.po (add msgid and an "
                   "equal msgstr)";
        }
    }
    RecordProperty("textos", static_cast<int>(vistos));
}
