#include "plataforma/qv4z/pickle.h"
#include "tests/comun/entornoPrueba.h"

#include <gtest/gtest.h>

#include <cmath>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qv4z {
namespace {

const ReferenciaClase kGrupo{"MedidasDeMejora.objetoGrupoMejoras", "grupoMedidasMejora"};
const ReferenciaClase kComposicion{"LibreriasQV4Z.menuCerramientos", "composicionCerramiento"};

class Pickle : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        registrarClaseHost(kGrupo);
        registrarClaseHost(kComposicion);
    }
};

// A value of every kind, with shared references and both object forms.
Valor muestra() {
    auto grupo = std::make_shared<ObjetoHost>(kGrupo, FormaPickle::Inst);
    grupo->set("nombre", Valor::bytes("Mejora ventanas"));
    grupo->set("mejoras", Valor::lista({Valor::lista({"", Valor::lista(), false})}));
    grupo->set("conjuntomedidamejora", Valor());
    auto composicion = std::make_shared<ObjetoHost>(kComposicion, FormaPickle::Reconstructor);
    composicion->set("nombre", Valor("Fachada ladrillo"));
    composicion->set("capas", Valor::lista({Valor::tupla({"Ladrillo", 0.115, 0.85})}));
    Valor compartida = Valor::lista({1, 2});
    return Valor::lista({
        Valor(),
        true,
        false,
        0,
        -7,
        Valor::largo(5),
        Valor::enteroDesdeTexto("-123456789012345678901234567890"),
        2.5,
        27.0,
        -0.0,
        1e-300,
        0.1 + 0.2,
        HUGE_VAL,
        Valor::bytes(""),
        Valor::bytes("Sal\xF3n 'a' \"b\" \\ \n\t\r\x01\x1a"),
        Valor(""),
        Valor("Salón € \\ \n\r \x1a \u2603 \U0001F600 \\u0041 end\\"),
        Valor::tupla(),
        Valor::tupla({1}),
        Valor::tupla({compartida, "x"}),
        Valor::mapa({{"a", 1},
                     {Valor::bytes("b"), Valor::lista()},
                     {3, Valor::tupla({4})},
                     {Valor::tupla({1, 2}), 2.0}}),
        compartida,
        Valor(grupo),
        Valor(composicion),
        Valor(grupo),
    });
}

void esperarMismoTipo(const Valor& a, const Valor& b) {
    ASSERT_EQ(a.tipo(), b.tipo()) << a.repr() << " / " << b.repr();
    EXPECT_EQ(a.esLargo(), b.esLargo()) << a.repr();
    if (a.esSecuencia()) {
        for (std::size_t i = 0; i < a.size(); ++i) esperarMismoTipo(a[i], b[i]);
    } else if (a.esMapa()) {
        auto ka = a.comoMapa().claves(), kb = b.comoMapa().claves();
        for (std::size_t i = 0; i < ka.size(); ++i) {
            esperarMismoTipo(ka[i], kb[i]);
            esperarMismoTipo(a.comoMapa().at(ka[i]), b.comoMapa().at(kb[i]));
        }
    } else if (a.esObjeto()) {
        auto oa = a.comoObjeto(), ob = b.comoObjeto();
        EXPECT_EQ(oa->clase(), ob->clase());
        EXPECT_EQ(oa->forma(), ob->forma());
        EXPECT_EQ(oa->estado().size(), ob->estado().size());
        for (const auto& [k, v] : oa->estado()) esperarMismoTipo(v, ob->estado().at(k));
    } else if (a.esTexto()) {
        EXPECT_EQ(a.crudo(), b.crudo());
    } else {
        EXPECT_EQ(a.repr(), b.repr());
    }
}

TEST_F(Pickle, IdaYVueltaConservaTiposFormasYReferencias) {
    Valor v = muestra();
    std::string texto = escribirPickle(v);
    Valor leido = leerPickle(texto);
    esperarMismoTipo(v, leido);
    EXPECT_TRUE(leido[-1].mismoObjeto(leido[-3]));     // the group, twice
    EXPECT_TRUE(leido[-4].mismoObjeto(leido[19][0]));  // list shared with a tuple
    EXPECT_EQ(escribirPickle(leido), texto);           // written back byte for byte
    // no raw CR or Ctrl-Z inside a line: the file's text mode must not touch them
    EXPECT_EQ(texto.find('\r'), std::string::npos);
    EXPECT_EQ(texto.find('\x1a'), std::string::npos);
}

TEST_F(Pickle, LeeLoQueEscribeElHost) {
    // As the host writes them: strings memoised too, old-style instance,
    // new-style instance through copy_reg, a long, a dict state.
    const std::string host =
        "(lp0\nI1\naS'a'\np1\nag1\naVSal\xF3n \\u20ac\np2\naF2.5\naNaI01\naL12L\na"
        "(I1\nI2\ntp3\na(dp4\nS'k'\np5\n(lp6\nsa"
        "(iMedidasDeMejora.objetoGrupoMejoras\ngrupoMedidasMejora\np7\n(dp8\nS'nombre'\np9\n"
        "S'G1'\np10\nsba"
        "ccopy_reg\n_reconstructor\np11\n(cLibreriasQV4Z.menuCerramientos\n"
        "composicionCerramiento\np12\nc__builtin__\nobject\np13\nNtp14\nRp15\n(dp16\n"
        "g9\nS'C1'\np17\nsbag7\na.";
    Valor v = leerPickle(host);
    ASSERT_EQ(v.size(), 13u);
    EXPECT_TRUE(v[1].esBytes());
    EXPECT_EQ(v[3], Valor("Salón €"));
    EXPECT_TRUE(v[2].esBytes());
    EXPECT_TRUE(v[5].esNone());
    EXPECT_TRUE(v[6].esBool());
    EXPECT_TRUE(v[7].esLargo());
    EXPECT_TRUE(v[8].esTupla());
    EXPECT_TRUE(v[9]["k"].esLista());
    auto g = v[10].comoObjeto();
    EXPECT_EQ(g->clase(), kGrupo);
    EXPECT_EQ(g->forma(), FormaPickle::Inst);
    EXPECT_EQ(g->get("nombre"), Valor("G1"));
    auto c = v[11].comoObjeto();
    EXPECT_EQ(c->forma(), FormaPickle::Reconstructor);
    EXPECT_EQ(c->get("nombre"), Valor::bytes("C1"));
    EXPECT_TRUE(v[12].mismoObjeto(v[10]));
    EXPECT_TRUE(leerPickle(escribirPickle(v))[10].comoObjeto()->forma() == FormaPickle::Inst);
}

TEST_F(Pickle, ArchivoConVariosRegistrosYFinDeLineaCrlf) {
    EscritorArchivoHost e;
    e.escribir(Valor::bytes("QIVv2.1 Residencial"));
    e.escribir(Valor::lista({Valor::bytes("a"), 1}));
    e.escribir(Valor::mapa());
    std::string crlf = e.contenido();
    EXPECT_NE(crlf.find("\r\n"), std::string::npos);
    EXPECT_EQ(crlfALf(crlf).find('\r'), std::string::npos);
    EXPECT_EQ(lfACrlf(crlfALf(crlf)), crlf);

    for (const std::string& contenido : {crlf, crlfALf(crlf), crlf + "basura al final"}) {
        LectorArchivoHost l(contenido);
        EXPECT_EQ(l.leer(), Valor::bytes("QIVv2.1 Residencial"));
        EXPECT_EQ(l.leer(), Valor::lista({"a", 1}));
        EXPECT_TRUE(l.leer().esMapa());
        EXPECT_EQ(l.registrosLeidos(), 3u);
    }
    // an optional record that is missing reads as an error the caller can catch
    LectorArchivoHost l(crlf);
    for (int i = 0; i < 3; ++i) l.leer();
    EXPECT_TRUE(l.fin());
    EXPECT_THROW(l.leer(), ErrorPickle);

    // errors name the offset in the file as stored, CRs counted
    std::string roto = crlf + "S'x\r\n.";
    LectorArchivoHost lr(roto);
    for (int i = 0; i < 3; ++i) lr.leer();
    try {
        lr.leer();
        FAIL() << "a broken record was read";
    } catch (const ErrorPickle& err) {
        EXPECT_EQ(err.posicion(), crlf.size());
        EXPECT_NE(std::string(err.what()).find("registro 4"), std::string::npos) << err.what();
    }

    const pruebas::CarpetaTemporal carpeta;
    const auto ruta = carpeta.ruta() / "archivo.qiv";
    e.guardar(ruta);
    auto desdeDisco = LectorArchivoHost::desdeArchivo(ruta);
    EXPECT_EQ(desdeDisco.leer(), Valor("QIVv2.1 Residencial"));
    std::filesystem::remove(ruta);
    EXPECT_THROW(LectorArchivoHost::desdeArchivo(ruta), ErrorArchivo);
    EXPECT_THROW(LectorArchivoHost::desdeArchivo(std::filesystem::temp_directory_path()),
                 ErrorArchivo);
}

// A host file is read where it lies: the same values and errors as its LF copy, offsets
// counted in the file as stored.
TEST_F(Pickle, ArchivoLeidoEnSuSitioComoSuCopiaLf) {
    struct Caso {
        std::string crlf;
        std::string repr;      // empty: broken
        std::size_t posicion;  // of the error, in `crlf`
    };
    const Caso casos[] = {
        {"Va\rb\r\n.", "u'a\\rb'", 0},         // a lone CR stays in a text
        {"Vab\r\r\n.", "u'ab\\r'", 0},         // only the CR of the line end goes
        {"S'x'\n(lp0\r\nI1\r\na.", "[1]", 0},  // LF and CRLF mixed
        {"(lp0\r\nI1\r\na\r\n.", "", 12},      // a line end where an opcode should be
        {"(lp0\r\nI1\r\na\r.", "", 11},       {"I1", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.crlf);
        std::string esperado;
        try {
            esperado = leerPickle(crlfALf(c.crlf)).repr();
        } catch (const ErrorPickle&) {
        }
        EXPECT_EQ(esperado, c.repr);
        try {
            LectorArchivoHost l(c.crlf);
            EXPECT_EQ(l.leer().repr(), c.repr);
        } catch (const ErrorPickle& e) {
            EXPECT_TRUE(c.repr.empty()) << e.what();
            EXPECT_EQ(e.posicion(), c.posicion) << e.what();
        }
    }
}

// Lists filled item by item in any order end up as the host's runtime builds them.
TEST_F(Pickle, ListasRellenadasEnCualquierOrden) {
    const std::pair<const char*, const char*> casos[] = {
        // an older list filled while a newer one is open, the newer fetched again
        {"(lp0\n(lp1\nI5\na0I1\nag1\nI6\naa.", "[1, [5, 6]]"},
        {"(lp0\n2I1\naI2\na.", "[1, 2]"},  // one list twice on the stack
        {"(lp0\n(lp1\nI5\na0(I1\nI2\neg1\nI6\naa.", "[1, 2, [5, 6]]"},  // APPEND and APPENDS
    };
    for (const auto& [datos, repr] : casos) EXPECT_EQ(leerPickle(datos).repr(), repr) << datos;
}

TEST_F(Pickle, RegistrosOpcionalesYDatosFinales) {
    std::string doce;
    for (int i = 1; i <= 12; ++i) doce += "I" + std::to_string(i) + "\r\n.";
    const std::string dicc = "(dp0\r\nS'norv'\r\np1\r\nS'{}'\r\np2\r\ns.";
    struct Caso {
        std::string contenido;
        std::size_t registros;
    };
    const Caso casos[] = {
        {doce, 12},
        {doce + dicc, 13},
        {doce + dicc + "I00\r\n.", 14},
        {doce + dicc + "I00\r\n." + "basura sin fin", 14},
    };
    // A record 13 or 14 that is there but damaged is an error: defaulting it
    // would silently drop what it holds (the maker's stored measure sets).
    for (const std::string& roto : {doce + "(dp0\r\nI1\r\n",      // record 13 cut short
                                    doce + "(dp0\r\ns.I01\r\n.",  // record 13 damaged
                                    doce + dicc + "I0"}) {        // record 14 cut short
        EXPECT_THROW(leerRegistrosArchivoHost(roto), ErrorPickle) << roto;
    }
    for (const auto& c : casos) {
        auto r = leerRegistrosArchivoHost(c.contenido);
        ASSERT_EQ(r.size(), c.registros) << c.contenido;
        EXPECT_EQ(r[11], Valor(12));
        if (c.registros > 12) {
            EXPECT_EQ(r[12].get("norv"), Valor("{}"));
        }
        if (c.registros > 13) {
            EXPECT_EQ(r[13], Valor(false));
        }
    }
    for (const std::string& corto :
         {std::string(), doce.substr(0, doce.size() - 1), doce.substr(0, doce.size() - 6)}) {
        try {
            leerRegistrosArchivoHost(corto);
            ADD_FAILURE() << "a file without 12 records was read";
        } catch (const ErrorPickle& e) {
            EXPECT_NE(
                std::string(e.what()).find(corto.empty() ? "registro 1 (version):"
                                                         : "registro 12 (configuracionInforme):"),
                std::string::npos)
                << e.what();
        }
    }
}

TEST_F(Pickle, EntradaRotaDaErrorConPosicion) {
    struct Caso {
        std::string datos;
        std::size_t posicion;
        const char* mensaje;
    };
    const std::string profundo = [] {
        std::string s;
        for (int i = 0; i < 600; ++i) s += "(l";
        for (int i = 0; i < 599; ++i) s += "a";
        return s + ".";
    }();
    const std::string cadena = [] {  // deep through the memo, with a small stack
        std::string s = "(lp0\n";
        for (int i = 1; i < 700; ++i)
            s += "0(lp" + std::to_string(i) + "\ng" + std::to_string(i - 1) + "\na";
        return s + ".";
    }();
    const std::string cadenaHaciaAbajo = [] {  // each new list put into the last one
        std::string s = "(lp0\n";
        for (int i = 1; i < 700; ++i)
            s += "(lp" + std::to_string(i) + "\n0g" + std::to_string(i - 1) + "\ng" +
                 std::to_string(i) + "\na0";
        return s + "g0\n.";
    }();
    const Caso casos[] = {
        {"", 0, "no quedan datos"},
        {"(lp0\nI1\na", 9, "antes del final del registro"},
        {"I12", 0, "una línea sin final"},
        {"Ix\n.", 0, "entero «x» no válido"},
        {"F1.5x\n.", 0, "número real no válido"},
        {"F1.5e\n.", 0, "número real «1.5e» no válido"},
        {"Fnan\n.", 0, ""},  // accepted: not an error
        {"S'abc\n.", 0, "sin comillas"},
        {"S'a\\x4'\n.", 0, "escape \\x no válida"},
        {"S'a\\'\n.", 0, "acaba en una barra invertida"},
        {"Va\\u12\n.", 0, "escape \\u incompleta"},
        {"V\\U00110000\n.", 0, "escape \\U fuera de rango"},
        {"N?.", 1, "código de operación 0x3f desconocido"},
        {"N\xff.", 1, "código de operación 0xff desconocido"},
        {".", 0, "el registro acaba sin ningún valor"},
        {"a.", 0, "falta un valor donde los datos lo esperan"},
        {"NNa.", 2, "se añade un elemento a nada (None), no a una lista"},
        {"(NNNd.", 4, "número impar de elementos"},
        {"g3\n.", 0, "no hay ningún valor guardado con el número 3"},
        {"Np-1\n.", 1, "número de valor guardado no válido"},
        {"t.", 0, "se cierra sin haberse abierto"},
        {"(dp0\n(lp1\nI1\ns.", 13, "una clave de diccionario no puede ser ni llevar una lista"},
        {"(lp0\ng0\na.", 8, "se contiene a sí mismo"},
        {"(lp0\n(lp1\ng0\naa.", 14, "cambia después de guardarse en otro"},
        {"cos\nsystem\n(S'ls'\ntR.", 0,
         "la clase os.system no es una clase conocida del anfitrión"},
        {"c__builtin__\neval\n.", 0, "no es una clase conocida del anfitrión"},
        {"c__builtin__\nobject\n.", 20, "una referencia a una clase no se puede guardar"},
        {"c__builtin__\nobject\n(Ntp0\nR.", 26, "otra función que copy_reg._reconstructor"},
        {"(imodulo\nDesconocida\n.", 1, "la clase modulo.Desconocida no es una clase conocida"},
        {"ccopy_reg\n_reconstructor\n(cmodulo\nOtra\nc__builtin__\nobject\nNtR.", 26,
         "la clase modulo.Otra no es una clase conocida"},
        {"ccopy_reg\n_reconstructor\n(c__builtin__\nobject\nc__builtin__\nobject\nNtR.", 68,
         "no es una clase conocida del anfitrión"},
        {"ccopy_reg\n_reconstructor\np0\n(cMedidasDeMejora.objetoGrupoMejoras\ngrupoMedidasMejora\n"
         "c__builtin__\nobject\ng0\ntR.",
         0, "necesita dos clases y un estado"},
        {"NS'x'\nb.", 6, "se da estado a nada (None), no a un objeto"},
        {"(iMedidasDeMejora.objetoGrupoMejoras\ngrupoMedidasMejora\nI1\nb.", 59,
         "el estado de un objeto no es un diccionario"},
        {"ccopy_reg\n_reconstructor\n(cMedidasDeMejora.objetoGrupoMejoras\ngrupoMedidasMejora\n"
         "c__builtin__\nlist\n(ltR.",
         0, "no es una clase conocida del anfitrión"},
        {profundo, 1699, "valores anidados en demasiados niveles"},
        {cadena, 0, "valores anidados en demasiados niveles"},
        {cadenaHaciaAbajo, 0, "cambia después de guardarse en otro"},
    };
    for (const auto& c : casos) {
        if (*c.mensaje == '\0') {
            EXPECT_NO_THROW(leerPickle(c.datos));
            continue;
        }
        try {
            Valor v = leerPickle(c.datos);
            ADD_FAILURE() << "read without error: " << c.datos.substr(0, 40) << " -> " << v.repr();
        } catch (const ErrorPickle& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos)
                << c.datos.substr(0, 40) << ": " << e.what();
            if (c.posicion) {
                EXPECT_EQ(e.posicion(), c.posicion) << c.datos.substr(0, 40) << ": " << e.what();
            }
        }
    }
}

TEST_F(Pickle, LimiteDeTamano) {
    LimitesPickle lim;
    lim.bytesMaximos = 4;
    EXPECT_THROW(LectorPickle("I123\n.", lim), ErrorPickle);
    EXPECT_THROW(LectorArchivoHost("I123\n.", lim), ErrorPickle);
}

// `niveles` lists (or tuples), each holding the one below twice through the memo.
std::string bomba(int niveles, bool tuplas = false) {
    std::string s = tuplas ? "(I1\ntp0\n" : "(lp0\n";
    for (int k = 1; k <= niveles; ++k) {
        const std::string previo = "g" + std::to_string(k - 1) + "\n";
        s += tuplas ? "(" + previo + previo + "tp" + std::to_string(k) + "\n"
                    : "(lp" + std::to_string(k) + "\n" + previo + "a" + previo + "a";
    }
    return s;
}

std::string veces(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

TEST_F(Pickle, ReferenciasCompartidasTienenUnTope) {
    LimitesPickle lim;
    lim.pesoMaximo = 1000;
    const std::string texto = "V" + std::string(100, 'x') + "\np0\n";
    using Limite = ErrorTamanoPickle::Limite;
    const struct {
        std::string datos;
        const char* mensaje;  // empty: reads
        Limite limite = Limite::elementos;
    } casos[] = {
        {bomba(8) + ".", ""},  // 2^8 items: within the limit
        {bomba(40) + ".", "las referencias compartidas amplían un valor a más de 1000 "},
        {"(dp0\n" + bomba(40, true) + "I1\ns.",
         "las referencias compartidas amplían"},  // a bomb as a key
        {texto + "(l" + veces("g0\na", 20) + ".",
         "las referencias compartidas amplían un valor a más de 1000 "},
        // copies left on the stack, never stored: held to what the record may hold
        {texto + "0" + veces("g0\n", 20) + ".", "las referencias compartidas copian textos",
         Limite::peso},
    };
    for (const auto& c : casos) {
        if (!*c.mensaje) {
            EXPECT_NO_THROW(leerPickle(c.datos, lim));
            continue;
        }
        try {
            leerPickle(c.datos, lim);
            ADD_FAILURE() << "read: " << c.datos.substr(0, 60);
        } catch (const ErrorPickle& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << e.what();
            EXPECT_GT(e.posicion(), 0u);
            const auto* t = dynamic_cast<const ErrorTamanoPickle*>(&e);
            ASSERT_NE(t, nullptr) << e.what();
            EXPECT_EQ(t->limite(), c.limite) << e.what();
        }
    }
    // A key expanded beyond what its record may hold, but not beyond the expansion bound:
    // held to the record's own bound.
    std::string clave = "(dp0\n(I1\ntp1\n0";
    for (int k = 2; k <= 20; ++k) {
        const std::string previo = "g" + std::to_string(k - 1) + "\n";
        clave += "(" + previo + previo + "tp" + std::to_string(k) + "\n0";
    }
    try {
        leerPickle(clave + "g20\nI1\ns.");
        ADD_FAILURE() << "read";
    } catch (const ErrorTamanoPickle& e) {
        EXPECT_NE(
            std::string(e.what()).find("las referencias compartidas amplían una clave a más de "),
            std::string::npos)
            << e.what();
        EXPECT_EQ(e.limite(), Limite::peso);
        EXPECT_LT(e.maximo(), LimitesPickle{}.expansionMaxima);
    }
    // the default limit stops a 40-level bomb too
    EXPECT_THROW(leerPickle(bomba(40) + "."), ErrorPickle);
}

// A list of 60 sevens: 61 in weight, some 250 bytes.
Valor sesentaSietes() {
    Valor l = Valor::lista();
    for (int i = 0; i < 60; ++i) l.push(7);
    return l;
}

// A list holding `compartida` n times.
Valor repetida(const Valor& compartida, int n) {
    Valor l = Valor::lista();
    for (int i = 0; i < n; ++i) l.push(compartida);
    return l;
}

// A few hundred bytes never stand for millions of items: lists each holding the one below
// twice are refused as beyond a limit, not as broken input. The writer of host files holds to
// the same bounds, so what it writes reads back and what it refuses is refused.
TEST_F(Pickle, UnRegistroPesaPocasVecesSusBytes) {
    try {
        leerPickle(bomba(24, true) + ".");  // 2^24 items in some 400 bytes, under the cap
        ADD_FAILURE() << "read";
    } catch (const ErrorTamanoPickle& e) {
        EXPECT_NE(
            std::string(e.what()).find("las referencias compartidas amplían un valor a más de "),
            std::string::npos)
            << e.what();
        EXPECT_EQ(e.limite(), ErrorTamanoPickle::Limite::elementos);
    }
    EXPECT_NO_THROW(leerPickle(bomba(18) + "."));  // 2^18 items: within the free weight

    LimitesPickle lim;
    lim.pesoLibre = 100;
    lim.pesoPorByte = 2;
    lim.expansionMaxima = 1000;
    const Valor compartida = sesentaSietes();
    const auto veces = [&](int n) { return repetida(compartida, n); };
    for (const auto& [n, cabe] : {std::pair{5, true}, std::pair{30, false}}) {
        SCOPED_TRACE(n);
        EscritorArchivoHost w(lim);
        EscritorArchivoHost libre;
        libre.escribir(veces(n));
        if (cabe) {
            EXPECT_NO_THROW(w.escribir(veces(n)));
            EXPECT_NO_THROW(LectorArchivoHost(libre.contenido(), lim).leer());
        } else {
            EXPECT_THROW(w.escribir(veces(n)), ErrorTamanoPickle);
            EXPECT_THROW(LectorArchivoHost(libre.contenido(), lim).leer(), ErrorPickle);
        }
    }
}

// A record the writer of host files and the reader take under `lim`, or not.
struct RegistroTope {
    const char* nombre;
    Valor registro;
    bool cabe;
};

// Each record that fits is written under `lim` and reads back as it was; each that does not is
// refused as beyond `limite` by the writer, and by the reader of what a writer without the
// bounds wrote, whose words name `que`.
void comprobarTope(const LimitesPickle& lim, const std::vector<RegistroTope>& casos,
                   ErrorTamanoPickle::Limite limite, const std::string& que) {
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EscritorArchivoHost libre;
        libre.escribir(c.registro);
        EscritorArchivoHost w(lim);
        if (c.cabe) {
            EXPECT_NO_THROW(w.escribir(c.registro));
            EXPECT_EQ(LectorArchivoHost(libre.contenido(), lim).leer(), c.registro);
            continue;
        }
        try {
            w.escribir(c.registro);
            ADD_FAILURE() << "written";
        } catch (const ErrorTamanoPickle& e) {
            EXPECT_EQ(e.limite(), limite);
        }
        try {
            LectorArchivoHost(libre.contenido(), lim).leer();
            ADD_FAILURE() << "read";
        } catch (const ErrorTamanoPickle& e) {
            EXPECT_EQ(e.limite(), limite);
            EXPECT_NE(std::string(e.what()).find(que), std::string::npos) << e.what();
        }
    }
}

// The map entries a record sets are bounded by its bytes: many short entries are refused as
// beyond a limit, by the writer of host files and by the reader alike; as many entries with
// keys long enough for their bytes, a map shared in many places (its entries set once) and an
// object's state are read.
TEST_F(Pickle, UnRegistroFijaPocasEntradasPorSusBytes) {
    LimitesPickle lim;
    lim.entradasLibres = 10;
    lim.bytesPorEntrada = 100;
    const auto mapa = [](int entradas, std::size_t largoClave) {
        Valor m = Valor::mapa();
        for (int i = 0; i < entradas; ++i) {
            std::string clave = std::to_string(i);
            clave.resize(std::max(largoClave, clave.size()), 'x');
            m[Valor(clave)] = 1;
        }
        return m;
    };
    auto o = std::make_shared<ObjetoHost>(kGrupo, FormaPickle::Inst);
    for (int i = 0; i < 40; ++i) o->set("k" + std::to_string(i), 1);
    const Valor diez = mapa(10, 1);
    comprobarTope(lim,
                  {
                      {"las libres", mapa(10, 1), true},
                      {"claves cortas", mapa(40, 1), false},
                      {"claves largas", mapa(40, 120), true},
                      {"un mapa compartido", Valor::lista({diez, diez, diez, diez}), true},
                      {"dos mapas", Valor::lista({mapa(6, 1), mapa(6, 1)}), false},
                      {"el estado de un objeto", Valor(o), false},
                  },
                  ErrorTamanoPickle::Limite::entradas, "entradas de diccionario");
}

// The values a record holds are bounded by its bytes: a None, an empty list or a mark is a byte
// or two of the file, but a value of 16 bytes and more as it is read. Lists of many of them are
// refused as beyond a limit, by the writer of host files and by the reader alike, and so are
// marks alone, which the writer never writes; as many values written long enough for their
// bytes, and a list shared by many, are read.
TEST_F(Pickle, UnRegistroTienePocosValoresPorSusBytes) {
    LimitesPickle lim;
    lim.valoresLibres = 40;
    lim.bytesPorValor = 4;
    const auto lista = [](int n, const std::function<Valor(int)>& item) {
        Valor l = Valor::lista();
        for (int i = 0; i < n; ++i) l.push(item(i));
        return l;
    };
    const Valor diez = lista(10, [](int) { return Valor(1); });
    comprobarTope(
        lim,
        {
            {"los libres", lista(30, [](int) { return Valor(); }), true},
            {"muchos None", lista(200, [](int) { return Valor(); }), false},
            {"muchas listas vacías", lista(60, [](int) { return Valor::lista(); }), false},
            {"textos largos",
             lista(200, [](int i) { return Valor(std::string(20, 'x') + std::to_string(i)); }),
             true},
            {"una lista compartida", lista(8, [&](int) { return diez; }), true},
        },
        ErrorTamanoPickle::Limite::valores, "valores");
    try {
        LectorArchivoHost(std::string(1000, '(') + ".", lim).leer();
        ADD_FAILURE() << "read";
    } catch (const ErrorTamanoPickle& e) {
        EXPECT_EQ(e.limite(), ErrorTamanoPickle::Limite::valores);
    }
}

// One list of a year's hours shared by 200 profiles (written once, 199 references) is read
// whole, its items counted once where they are stored: a file the host's own runtime reads at
// once. Shared 500 times, it expands beyond what a walk of the value may go through: refused,
// as beyond a limit, by the reader and first by the writer.
TEST_F(Pickle, UnaListaCompartidaPorMuchosSeLee) {
    Valor horas = Valor::lista();
    for (int h = 0; h < 8760; ++h) horas.push(0.25 * (h % 40));
    for (const auto& [veces, cabe] : {std::pair{200, true}, std::pair{500, false}}) {
        SCOPED_TRACE(veces);
        Valor perfiles = Valor::mapa();
        perfiles["perfil"] = repetida(horas, veces);
        EscritorArchivoHost w;
        if (cabe) {
            ASSERT_NO_THROW(w.escribir(perfiles));
            const Valor leido = LectorArchivoHost(w.contenido()).leer();
            ASSERT_EQ(leido["perfil"].size(), static_cast<std::size_t>(veces));
            EXPECT_EQ(leido["perfil"][veces - 1], horas);
            continue;
        }
        EXPECT_THROW(w.escribir(perfiles), ErrorTamanoPickle);
        try {
            leerPickle(escribirPickle(perfiles));
            ADD_FAILURE() << "read";
        } catch (const ErrorTamanoPickle& e) {
            EXPECT_EQ(e.maximo(), LimitesPickle{}.expansionMaxima);
        }
    }
}

// The writer refuses what the reader would refuse, so the project never
// writes a file it cannot read back.
TEST_F(Pickle, EscritorYLectorUnMismoLimiteDeAnidamiento) {
    auto anidada = [](std::size_t niveles, Valor hoja) {
        Valor v = std::move(hoja);
        for (std::size_t i = 0; i < niveles; ++i) v = Valor::lista({v});
        return v;
    };
    const Valor justa = anidada(kProfundidadPickle, 1);
    EXPECT_NO_THROW(leerPickle(escribirPickle(justa)));
    EXPECT_THROW(escribirPickle(anidada(kProfundidadPickle + 1, 1)), ErrorPickle);
    // a deep value shared first near the top, then again at depth: its height counts
    const Valor honda = anidada(kProfundidadPickle - 5, 1);
    const Valor ambas = Valor::lista({honda, anidada(10, honda)});
    EXPECT_THROW(escribirPickle(ambas), ErrorPickle);
    // objects count their state dict as a level, like the reader
    auto o = std::make_shared<ObjetoHost>(kGrupo, FormaPickle::Inst);
    o->set("x", anidada(kProfundidadPickle - 2, 1));
    EXPECT_NO_THROW(leerPickle(escribirPickle(Valor(o))));
    o->set("x", anidada(kProfundidadPickle - 1, 1));
    EXPECT_THROW(escribirPickle(Valor(o)), ErrorPickle);
}

// The writer of host files refuses, before a byte is written, the records a reader of the same
// limits would refuse for their bytes or their weight (shared references counted each time);
// what it writes, that reader reads.
TEST_F(Pickle, EscritorDeArchivoYLectorUnosMismosTopes) {
    LimitesPickle lim;
    lim.bytesMaximos = 2000;
    lim.pesoMaximo = 1000;
    const Valor compartida = sesentaSietes();
    const auto veces = [&](int n) { return repetida(compartida, n); };
    auto o = std::make_shared<ObjetoHost>(kGrupo, FormaPickle::Inst);
    o->set("a", veces(8));
    const Valor texto(std::string(600, 'x'));
    const struct {
        const char* nombre;
        std::vector<Valor> registros;
        std::uint64_t maximo;  // the limit passed; 0: written
    } casos[] = {
        {"cabe", {Valor::lista({1, 2.5, "tres"}), veces(15)}, 0},
        {"demasiados bytes", {texto, texto, texto, texto}, lim.bytesMaximos},
        {"compartida muchas veces", {veces(20)}, lim.pesoMaximo},
        {"en un objeto", {Valor::lista({Valor(o), veces(10)})}, lim.pesoMaximo},
        {"un texto largo en una lista", {Valor::lista({std::string(1500, 'y')})}, lim.pesoMaximo},
        {"un texto largo solo", {Valor(std::string(1500, 'y'))}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EscritorArchivoHost w(lim);
        try {
            for (const auto& r : c.registros) w.escribir(r);
            EXPECT_EQ(c.maximo, 0u);
            LectorArchivoHost l(w.contenido(), lim);
            for (std::size_t i = 0; i < c.registros.size(); ++i) EXPECT_NO_THROW(l.leer());
        } catch (const ErrorTamanoPickle& e) {
            EXPECT_EQ(e.maximo(), c.maximo);
            EXPECT_GT(e.tamano(), e.maximo());
            // The reader refuses the same records.
            EscritorArchivoHost libre;
            for (const auto& r : c.registros) libre.escribir(r);
            EXPECT_THROW(
                {
                    LectorArchivoHost l(libre.contenido(), lim);
                    for (std::size_t i = 0; i < c.registros.size(); ++i) l.leer();
                },
                ErrorPickle);
        }
    }
}

// A record far past the bytes a reader takes is not written whole to be refused: the writer
// stops as soon as it passes them.
TEST_F(Pickle, ElEscritorParaAlPasarLosBytesQueSeLeen) {
    LimitesPickle lim;
    lim.bytesMaximos = 10000;
    Valor grande = Valor::lista();
    for (int i = 0; i < 10000; ++i) grande.push(std::string(100, 'a' + i % 26));  // 1 MB
    EscritorArchivoHost w(lim);
    w.escribir(Valor::lista({1, 2}));
    try {
        w.escribir(grande);
        ADD_FAILURE() << "written";
    } catch (const ErrorTamanoPickle& e) {
        EXPECT_EQ(e.maximo(), 10000u);
        EXPECT_GT(e.tamano(), 10000u);
        EXPECT_LT(e.tamano(), 10200u);
    }
}

TEST_F(Pickle, ArchivoSeCompruebaAntesDeLeerlo) {
    const pruebas::CarpetaTemporal carpeta;
    const auto& dir = carpeta.ruta();
    { std::ofstream(dir / "bien.qiv", std::ios::binary) << "I1\r\n."; }
    { std::ofstream(dir / "grande.qiv", std::ios::binary) << std::string(100, 'N'); }
    ::mkfifo((dir / "fifo").c_str(), 0600);
    EXPECT_EQ(leerArchivoAcotado(dir / "bien.qiv", 100), "I1\r\n.");
    EXPECT_EQ(leerBytesAcotados(dir / "bien.qiv", 100).vista(), "I1\r\n.");
    EXPECT_EQ(leerBytesAcotados(dir / "bien.qiv", 5).vista(), "I1\r\n.");
    const struct {
        std::filesystem::path ruta;
        const char* motivo;
    } casos[] = {
        {dir / "grande.qiv", "es demasiado grande: tiene 100 bytes y se leen como mucho 50"},
        {dir / "fifo", "no es un archivo normal (es un dispositivo, una tubería o un socket)"},
        {"/dev/zero", "no es un archivo normal (es un dispositivo, una tubería o un socket)"},
        {dir, "es una carpeta, no un archivo"},
        {dir / "nada.qiv", "no existe"},
    };
    // The text and the bytes are read by the same checks.
    const std::function<void(const std::filesystem::path&)> lectores[] = {
        [](const std::filesystem::path& r) { leerArchivoAcotado(r, 50); },
        [](const std::filesystem::path& r) { (void)leerBytesAcotados(r, 50); }};
    for (const auto& c : casos) {
        for (const auto& leer : lectores) {
            try {
                leer(c.ruta);
                ADD_FAILURE() << c.ruta;
            } catch (const ErrorArchivo& e) {
                EXPECT_EQ(std::string(e.what()), c.ruta.string() + ": " + c.motivo);
            }
        }
    }
}

}  // namespace
}  // namespace qv4z
