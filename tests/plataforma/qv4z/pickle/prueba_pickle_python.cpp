// The codec against the python3 of this machine, for the kinds where
// python3's text protocol and the host's agree.
#include "plataforma/qv4z/pickle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv4z {
namespace {

namespace fs = std::filesystem;

// Pickle finds a class by its module and class name, so this pair has to match what the script
// below puts in sys.modules.
const ReferenciaClase kPrueba{"pruebapy", "Prueba"};

// Goes in front of the test scripts. It builds the module in memory, so pickle.loads resolves
// pruebapy.Prueba without a file on disk, and it sets __module__ so that pickle.dumps writes that
// module name instead of __main__. __repr__ goes through ascii(), which keeps the output free of
// encoding differences.
const char* kModuloPython = R"(
import pickle, sys, types
m = types.ModuleType('pruebapy')
sys.modules['pruebapy'] = m
class Prueba:
    def __repr__(self):
        return 'Prueba(%s)' % ascii(self.__dict__)
Prueba.__module__ = 'pruebapy'
m.Prueba = Prueba
)";

// The exit status is 0 only if the shell finds python3 and the import succeeds; both output
// streams are discarded.
bool hayPython() {
    return std::system("python3 -c 'import pickle' >/dev/null 2>&1") == 0;
}

std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class PicklePython : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        // The skip returns from SetUp at once, so dir stays empty and the test body does not run.
        // TearDown still does, hence its check for an empty path.
        if (!hayPython()) GTEST_SKIP() << "python3 not found: codec not checked against it";
        registrarClaseHost(kPrueba);
        // mkdtemp writes the final name over the X's, so the template must be a writable array and
        // not a pointer to a literal.
        char plantilla[] = "/tmp/norv_pickle_py_XXXXXX";
        dir = mkdtemp(plantilla);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    void python(const std::string& cuerpo) {
        // The stream is a temporary that closes at the end of the statement, so the script is
        // complete on disk before python3 starts. The script also gets the directory as d.
        std::ofstream(dir / "guion.py") << kModuloPython << "d = '" << dir.string() << "'\n"
                                        << cuerpo;
        // Standard error joins standard output in salida.txt, so a Python traceback ends up in the
        // failure message below.
        std::string orden = "python3 '" + (dir / "guion.py").string() + "' > '" +
                            (dir / "salida.txt").string() + "' 2>&1";
        ASSERT_EQ(std::system(orden.c_str()), 0) << leer(dir / "salida.txt");
    }
};

// Same kinds all the way down (a long and an int of python3 count as one).
void mismoTipo(const Valor& a, const Valor& b) {
    ASSERT_EQ(a.tipo(), b.tipo()) << a.repr() << " / " << b.repr();
    if (a.esSecuencia()) {
        for (std::size_t i = 0; i < a.size(); ++i) mismoTipo(a[i], b[i]);
    } else if (a.esMapa()) {
        auto ka = a.comoMapa().claves(), kb = b.comoMapa().claves();
        for (std::size_t i = 0; i < ka.size(); ++i) mismoTipo(ka[i], kb[i]);
    }
}

// Python writes the values under their position in valores, so esperados must keep the same order:
// position 5 is 2**31, stored as 5.pkl and compared with esperados[5].
TEST_F(PicklePython, LeeLoQueEscribePython) {
    python(R"(
o = Prueba(); o.nombre = 'Fachada'; o.capas = [1.5, None]
compartida = [1]
valores = [None, True, False, 0, -7, 2**31, 2**70, -2**70, 2.5, 27.0, 0.1 + 0.2, 1e-300,
           float('inf'), '', 'Sal\xf3n \u20ac \\ \n\r \x1a \u2603 \U0001F600 \\u0041',
           (), (1,), ([1], 'x'), {'a': 1, 3: (4,), (1, 2): 2.0}, [compartida, compartida],
           o, [o, o]]
for i, v in enumerate(valores):
    open('%s/%d.pkl' % (d, i), 'wb').write(pickle.dumps(v, protocol=0))
)");
    Valor compartida = Valor::lista({1});
    const Valor esperados[] = {
        Valor(),
        true,
        false,
        0,
        -7,
        Valor::largo(2147483648),
        Valor::enteroDesdeTexto("1180591620717411303424"),
        Valor::enteroDesdeTexto("-1180591620717411303424"),
        2.5,
        27.0,
        0.1 + 0.2,
        1e-300,
        HUGE_VAL,
        Valor(""),
        Valor("Salón € \\ \n\r \x1a ☃ 😀 \\u0041"),
        Valor::tupla(),
        Valor::tupla({1}),
        Valor::tupla({Valor::lista({1}), "x"}),
        Valor::mapa({{"a", 1}, {3, Valor::tupla({4})}, {Valor::tupla({1, 2}), 2.0}}),
        Valor::lista({compartida, compartida})};
    // The 20 expected values cover 0.pkl to 19.pkl. Files 20 and 21 hold instances, which are
    // checked attribute by attribute because two separately built objects do not compare equal.
    std::size_t n = std::size(esperados);
    for (std::size_t i = 0; i < n; ++i) {
        Valor v = leerPickle(leer(dir / (std::to_string(i) + ".pkl")));
        EXPECT_EQ(v, esperados[i]) << i << ": " << v.repr();
        mismoTipo(v, esperados[i]);
    }
    Valor l = leerPickle(leer(dir / "19.pkl"));
    // Two separate lists holding 1 would also be equal; only identity shows that the pickle's back
    // reference led to the same object.
    EXPECT_TRUE(l[0].mismoObjeto(l[1]));

    auto o = leerPickle(leer(dir / "20.pkl")).comoObjeto();
    EXPECT_EQ(o->clase(), kPrueba);
    // At protocol 0 python3 writes a plain instance as a call to copyreg's _reconstructor, and the
    // object remembers that form.
    EXPECT_EQ(o->forma(), FormaPickle::Reconstructor);
    EXPECT_EQ(o->get("nombre"), Valor("Fachada"));
    EXPECT_EQ(o->get("capas"), Valor::lista({1.5, Valor()}));
    Valor dos = leerPickle(leer(dir / "21.pkl"));
    EXPECT_TRUE(dos[0].mismoObjeto(dos[1]));
}

TEST_F(PicklePython, PythonLeeLoQueEscribimos) {
    auto inst = std::make_shared<ObjetoHost>(kPrueba, FormaPickle::Inst);
    // set() files the attribute under an 8-bit name, while estado()["n"] below uses a text key.
    // The expected outputs show the difference: b'nombre' against 'n'.
    inst->set("nombre", Valor::bytes("Sal\xF3n"));
    auto rec = std::make_shared<ObjetoHost>(kPrueba, FormaPickle::Reconstructor);
    rec->estado()["n"] = Valor::tupla({1, Valor()});
    Valor compartida = Valor::lista({Valor::bytes("x")});
    struct Caso {
        Valor v;
        const char* python;
    };
    const Caso casos[] = {
        {Valor(), "None"},
        {Valor(true), "True"},
        {Valor(-7), "-7"},
        {Valor::largo(5), "5"},
        {Valor::enteroDesdeTexto("-1180591620717411303424"), "-1180591620717411303424"},
        {Valor(27.0), "27.0"},
        {Valor(-0.0), "-0.0"},
        {Valor(0.1 + 0.2), "0.30000000000000004"},
        {Valor(HUGE_VAL), "inf"},
        {Valor::bytes("Sal\xF3n 'a' \"b\" \\ \n\t\r\x01\x1a"),
         "b'Sal\\xf3n \\'a\\' \"b\" \\\\ \\n\\t\\r\\x01\\x1a'"},
        {Valor("Salón € \\ \n\r \x1a ☃ 😀 \\u0041 fin\\"),
         "'Sal\\xf3n \\u20ac \\\\ \\n\\r \\x1a \\u2603 \\U0001f600 \\\\u0041 fin\\\\'"},
        {Valor::tupla(), "()"},
        {Valor::tupla({1}), "(1,)"},
        {Valor::mapa({{"a", 1}, {Valor::bytes("b"), Valor::lista({2.5})}}),
         "{'a': 1, b'b': [2.5]}"},
        {Valor::lista({compartida, compartida}), "[[b'x'], [b'x']] shared"},
        {Valor(inst), "Prueba({b'nombre': b'Sal\\xf3n'})"},
        {Valor(rec), "Prueba({'n': (1, None)})"},
    };
    // The file number is the position in casos, which is also the line of output where the script
    // reports that value.
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        std::ofstream(dir / (std::to_string(i) + ".pkl"), std::ios::binary)
            << escribirPickle(casos[i].v);
    }
    // encoding='bytes' makes python3 return 8-bit strings as bytes, hence the b'...' in the
    // expected texts. A two-item list whose items are one object gets the suffix ' shared', since
    // its printed form alone cannot show identity.
    python("n = " + std::to_string(std::size(casos)) + R"(
for i in range(n):
    v = pickle.loads(open('%s/%d.pkl' % (d, i), 'rb').read(), encoding='bytes')
    compartida = isinstance(v, list) and len(v) == 2 and v[0] is v[1]
    print(ascii(v) + (' shared' if compartida else ''))
)");
    std::istringstream salida(leer(dir / "salida.txt"));
    std::string linea;
    // ascii() escapes line breaks inside strings, so a value takes exactly one line and the lines
    // pair up with casos in order.
    for (const auto& c : casos) {
        ASSERT_TRUE(std::getline(salida, linea));
        EXPECT_EQ(linea, c.python) << c.v.repr();
    }
}

}  // namespace
}  // namespace qv4z
