/*
 * Checks the dynamic value type that mirrors the host's values, along with its map, its objects
 * and its number and cp1252 conversions. Lists, maps and objects are held by reference, so copying
 * a Valor shares its content and only copiaProfunda separates it. Equality crosses numeric kinds
 * and text kinds, and map lookup depends on hashes agreeing with it. Later tests cover the class
 * registry, heavily shared structures and the shortened texts used in messages.
 */
#include "plataforma/qv4z/valor/valor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv4z {
namespace {

TEST(Valor, IgualdadComoElHost) {
    struct Caso {
        Valor a, b;
        bool igual;
    };
    // Numbers are compared by exact value: 9007199254740993 is 2^53 + 1, which a double would
    // round to 9007199254740992, so converting first would wrongly report equality. In the list
    // case, true + 1 is the C++ integer 2.
    const Caso casos[] = {
        {Valor(1), Valor(true), true},
        {Valor(1), Valor(1.0), true},
        {Valor(true), Valor(1.0), true},
        {Valor(0), Valor(false), true},
        {Valor(2), Valor(true), false},
        {Valor::largo(5), Valor(5), true},
        {Valor(9007199254740993LL), Valor(9007199254740992.0), false},  // exact, not via double
        {Valor::enteroDesdeTexto("100000000000000000000"), Valor(1e20), true},
        {Valor::enteroDesdeTexto("100000000000000000001"), Valor(1e20), false},
        {Valor(std::nan("")), Valor(std::nan("")), false},
        {Valor::bytes(""), Valor(""), true},
        {Valor::bytes("abc"), Valor("abc"), true},
        {Valor::bytes("Sal\xF3n"), Valor("Salón"), false},  // non-ASCII bytes never equal text
        {Valor::bytes("\xF3"), Valor::bytes("\xF3"), true},
        {Valor(), Valor(), true},
        {Valor(), Valor(0), false},
        {Valor(""), Valor(), false},
        {Valor::lista({1, 2}), Valor::lista({1.0, true + 1}), true},
        {Valor::lista({1}), Valor::tupla({1}), false},
        {Valor::lista({}), Valor::lista({}), true},
        {Valor::mapa({{"a", 1}, {"b", 2}}), Valor::mapa({{"b", 2}, {Valor::bytes("a"), 1.0}}),
         true},
        {Valor::mapa({{"a", 1}}), Valor::mapa({{"a", 2}}), false},
        {Valor(std::make_shared<ObjetoHost>()), Valor(std::make_shared<ObjetoHost>()), false},
    };
    for (const auto& c : casos) {
        // Both orders are tried because the two sides may be of different kinds, and equality must
        // not depend on which comes first.
        EXPECT_EQ(c.a == c.b, c.igual) << c.a.repr() << " vs " << c.b.repr();
        EXPECT_EQ(c.b == c.a, c.igual) << c.b.repr() << " vs " << c.a.repr();
        // Equal values must share a hash or a map would miss the key. Lists and maps are left out
        // because they are unhashable. The test on esReal looks at the first value only, so 1
        // against 1.0 is still compared.
        if (c.igual && !c.a.esLista() && !c.a.esMapa() && !c.a.esReal()) {
            EXPECT_EQ(c.a.hash(), c.b.hash()) << c.a.repr();
        }
    }
}

TEST(Valor, VerdadComoElHost) {
    // A container or text is false only when it is empty, whatever it holds: the bytes "0" and a
    // list containing None are among the true values below.
    for (const Valor& falso : {Valor(), Valor(false), Valor(0), Valor(0.0), Valor(""),
                               Valor::bytes(""), Valor::lista(), Valor::tupla(), Valor::mapa()})
        EXPECT_FALSE(falso.verdad()) << falso.repr();
    for (const Valor& cierto :
         {Valor(true), Valor(-1), Valor(0.1), Valor(" "), Valor::bytes("0"),
          Valor::lista({Valor()}), Valor::mapa({{0, 0}}), Valor(std::make_shared<ObjetoHost>()),
          Valor::enteroDesdeTexto("-99999999999999999999")})
        EXPECT_TRUE(cierto.verdad()) << cierto.repr();
}

TEST(Valor, MapaGuardaOrdenYPrimeraClave) {
    Valor m = Valor::mapa();
    m["z"] = 1;
    m[Valor(1)] = "uno";
    m[Valor(true)] = "cierto";  // same key as 1: first key kept, value replaced
    m[Valor(1.0)] = "real";
    m[Valor::bytes("a")] = 3;
    // The writes under 1, true and 1.0 share one entry, so the map holds z, 1 and a.
    EXPECT_EQ(m.size(), 3u);
    auto claves = m.comoMapa().claves();
    // A boolean would also equal 1, so the kind is checked too: the key must still be the integer
    // of the first write.
    EXPECT_TRUE(claves[1].esEntero() && !claves[1].esBool());
    EXPECT_EQ(m[Valor(1)], Valor("real"));
    EXPECT_EQ(m["a"], Valor(3));  // 8-bit key found with a text key
    EXPECT_EQ(claves[0], Valor("z"));
    EXPECT_THROW(m[Valor::lista()] = 1, ErrorValor);  // unhashable, as the host
    // at() throws for a missing key, where get() returns None, as the lookup of the erased 50
    // shows further down.
    EXPECT_THROW(static_cast<const Valor&>(m).at("nada"), ErrorValor);
    EXPECT_TRUE(m.comoMapa().borrar("z"));
    // Erasing the first key closes the gap, so 1 moves up to position 0.
    EXPECT_EQ(m.comoMapa().claves()[0], Valor(1));

    // a large map uses its index; lookups must still treat 2 == 2.0
    Valor g = Valor::mapa();
    for (int i = 0; i < 100; ++i) g[Valor(i)] = i * 10;
    EXPECT_EQ(g[Valor(42.0)], Valor(420));
    EXPECT_TRUE(g.comoMapa().borrar(Valor(50)));
    // 99 was added after the erased 50, so finding it shows that the index still leads to the
    // right entry once a key in the middle has gone.
    EXPECT_EQ(g.get(Valor(99)), Valor(990));
    EXPECT_TRUE(g.get(Valor(50)).esNone());
    EXPECT_EQ(g.size(), 99u);
}

// A name looked up by its bytes finds what Valor(name) finds, through a small map's walk and a
// large map's index alike.
TEST(Valor, MapaBuscaTextoComoSuClave) {
    // The keys mix 8-bit text, Unicode text and integers. The names below include the digits of
    // both integer keys, so a search by text must treat a number exactly as buscar does, as well
    // as a name that is absent.
    const Valor claves[] = {Valor::bytes("nombre"),
                            Valor("zonaHE1PeninsularOExtrapeninsular"),
                            Valor::bytes("Sal\xF3n"),
                            Valor("Gasóleo"),
                            Valor::enteroDesdeTexto("123456789012345678901"),
                            Valor(7)};
    const char* nombres[] = {"nombre",
                             "zonaHE1PeninsularOExtrapeninsular",
                             "Sal\xF3n",
                             "Gasóleo",
                             "123456789012345678901",
                             "7",
                             "ausente"};
    // Without filler the map has 6 entries, with it 26, which takes the search through both ways
    // of finding a key.
    for (const int relleno : {0, 20}) {
        Mapa m;
        for (int i = 0; i < relleno; ++i) m.asignar(Valor("r" + std::to_string(i)), i);
        for (const Valor& k : claves) m.asignar(k, k);
        for (const char* n : nombres) {
            // buscar is the reference answer. The comparison is of pointers, so both searches must
            // reach the same stored value or both return null.
            const Valor* esperado = m.buscar(Valor(n));
            EXPECT_EQ(m.buscarTexto(n), esperado) << n << " entre " << m.size();
            EXPECT_EQ(static_cast<const Mapa&>(m).buscarTexto(n), esperado) << n;
        }
    }
}

TEST(Valor, ReferenciasCompartidasYCopiaProfunda) {
    Valor interior = Valor::lista({1});
    Valor a = Valor::lista({interior, interior});
    Valor alias = a;
    alias.push(2);
    // The push through alias is visible in a, which now holds interior twice and the 2.
    EXPECT_EQ(a.size(), 3u);  // same list
    Valor copia = a.copiaProfunda();
    EXPECT_EQ(copia, a);
    // Equality holds between separate lists with the same content, so identity is tested apart to
    // prove that the copy is a new list.
    EXPECT_FALSE(copia.mismoObjeto(a));
    EXPECT_TRUE(copia[0].mismoObjeto(copia[1]));  // sharing kept inside the copy
    EXPECT_FALSE(copia[0].mismoObjeto(interior));
    copia[0].push(5);
    // The push into the copied inner list must not reach the original, which still holds one item.
    EXPECT_EQ(interior.size(), 1u);

    auto o = std::make_shared<ObjetoHost>(ReferenciaClase{"m", "C"});
    o->set("lista", interior);
    // Copying an object follows the same rule: the class is kept, and the list in its attribute
    // becomes a separate but equal list.
    auto oc = o->copiaProfunda();
    EXPECT_EQ(oc->clase(), o->clase());
    EXPECT_FALSE(oc->get("lista").mismoObjeto(interior));
    EXPECT_EQ(oc->get("lista"), interior);
}

TEST(Valor, AccesoPorIndiceYTipos) {
    Valor l = Valor::lista({"a", 2, 3.5});
    // A negative index counts from the end, so with three items the valid range is -3 to 2; 3 and
    // -4 throw.
    EXPECT_EQ(l[-1], Valor(3.5));
    EXPECT_EQ(l[-3], Valor("a"));
    EXPECT_THROW(l[3], ErrorValor);
    EXPECT_THROW(l[-4], ErrorValor);
    EXPECT_THROW(l[0].comoFloat(), ErrorValor);
    EXPECT_EQ(l[1].comoFloat(), 2.0);
    // The position is resolved before inserting, so -1 means before the last item: [a, 2, 3.5]
    // becomes [a, 2, x, 3.5] and the new item sits at 2.
    l.insertar(-1, "x");
    EXPECT_EQ(l[2], Valor("x"));
    EXPECT_TRUE(l.contiene(Valor(2.0)));
    // The 8-bit byte F3 is read as cp1252, where it is ó, so text can be searched for inside
    // bytes.
    EXPECT_TRUE(Valor::bytes("Sal\xF3n").contiene(Valor("ó")));
    EXPECT_EQ(Valor::bytes("Sal\xF3n").comoTexto(), "Salón");
    EXPECT_EQ(Valor::bytesDesdeUtf8("Salón €").crudo(), "Sal\xF3n \x80");
    // The smallest 64-bit integer still fits the plain kind; 9223372036854775808, one above the
    // largest, has to become an EnteroGrande.
    EXPECT_EQ(Valor::enteroDesdeTexto("-9223372036854775808").comoEntero(), INT64_MIN);
    EXPECT_EQ(Valor::enteroDesdeTexto("9223372036854775808").tipo(), Valor::Tipo::EnteroGrande);
    EXPECT_THROW(Valor::enteroDesdeTexto("12a"), ErrorValor);
    // A null object pointer turns into None, so a Valor of object kind is not built around a null.
    EXPECT_TRUE(Valor(std::shared_ptr<ObjetoHost>()).esNone());
}

TEST(Valor, ReprYStr) {
    struct Caso {
        Valor v;
        const char* repr;
        const char* str;
    };
    auto o = std::make_shared<ObjetoHost>(ReferenciaClase{"modulo", "Clase"});
    o->set("nombre", Valor::bytes("x"));
    // repr gives the shortest text that reads back to the same double, str keeps 12 significant
    // digits: 1/3 shows 16 threes in one and 12 in the other. Single quotes delimit a text unless
    // it contains one and no double quote. The str of a container uses the repr of its items,
    // hence u'k' in both columns.
    const Caso casos[] = {
        {Valor(), "None", "None"},
        {Valor(true), "True", "True"},
        {Valor(27.0), "27.0", "27.0"},
        {Valor(0.1), "0.1", "0.1"},
        {Valor(1.0 / 3), "0.3333333333333333", "0.333333333333"},
        {Valor::largo(5), "5L", "5"},
        {Valor::bytes("it's"), "\"it's\"", "it's"},
        {Valor::bytes("a\n\xF3"), "'a\\n\\xf3'", "a\nó"},
        {Valor("Salón €"), "u'Sal\\xf3n \\u20ac'", "Salón €"},
        // Both quotes: the single one is escaped; backslash, tab and return as escapes.
        {Valor::bytes("a'b\"c\\\t\r"), "'a\\'b\"c\\\\\\t\\r'", "a'b\"c\\\t\r"},
        {Valor("x'\"\\\t\xF0\x9F\x98\x80"), "u'x\\'\"\\\\\\t\\U0001f600'",
         "x'\"\\\t\xF0\x9F\x98\x80"},
        {Valor::lista({1, Valor::tupla({2}), Valor::mapa({{"k", Valor()}})}),
         "[1, (2,), {u'k': None}]", "[1, (2,), {u'k': None}]"},
        {Valor(o), "modulo.Clase({'nombre': 'x'})", "modulo.Clase({'nombre': 'x'})"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.v.repr(), c.repr);
        EXPECT_EQ(c.v.str(), c.str);
    }
    // The list contains itself, so writing it out must notice the list already in progress and
    // print [...] in its place.
    Valor ciclo = Valor::lista({1});
    ciclo.push(ciclo);
    EXPECT_EQ(ciclo.repr(), "[1, [...]]");
    ciclo.comoLista().clear();  // break the cycle so the list is freed
}

TEST(Numeros, TextoYRedondeo) {
    struct Texto {
        double x;
        const char* str;
        const char* repr;
    };
    // The switch to an exponent follows the digits kept: 1e15 is written in full by repr but as
    // 1e+15 by str, which has only 12 digits. Whole numbers keep a ".0" so that they still read as
    // reals.
    const Texto textos[] = {
        {27, "27.0", "27.0"},
        {-0.0, "-0.0", "-0.0"},
        {0.1 + 0.2, "0.3", "0.30000000000000004"},
        {1e16, "1e+16", "1e+16"},
        {1e15, "1e+15", "1000000000000000.0"},
        {123456789.123, "123456789.123", "123456789.123"},
        {1234567890123.0, "1.23456789012e+12", "1234567890123.0"},
        {1e-5, "1e-05", "1e-05"},
        {0.0001, "0.0001", "0.0001"},
        {1.5e300, "1.5e+300", "1.5e+300"},
        {HUGE_VAL, "inf", "inf"},
        {-HUGE_VAL, "-inf", "-inf"},
        // Exact halves at the thirteenth digit go to the even neighbour.
        {549755813888.5, "549755813888.0", "549755813888.5"},
        {549755813889.5, "549755813890.0", "549755813889.5"},
        {5e-324, "4.94065645841e-324", "5e-324"},
    };
    for (const auto& t : textos) {
        EXPECT_EQ(textoNumero(t.x), t.str) << t.repr;
        EXPECT_EQ(reprNumero(t.x), t.repr) << t.repr;
    }
    struct Redondeo {
        double x;
        int n;
        double mitadLejos;
        const char* mitadPar;
    };
    // The two functions differ on exact halves: redondear moves away from zero, formatoFijo goes
    // to the even digit. 0.125 to two places gives 0.13 and "0.12", while 0.375 gives 0.38 in both
    // because 8 is already even. 0.45 is stored slightly above the half, so both go up.
    const Redondeo redondeos[] = {
        {0.5, 0, 1.0, "0"},           {1.5, 0, 2.0, "2"},         {2.5, 0, 3.0, "2"},
        {-2.5, 0, -3.0, "-2"},        {0.125, 2, 0.13, "0.12"},   {0.375, 2, 0.38, "0.38"},
        {2.675, 2, 2.67, "2.67"},  // 2.675 is stored just below the half
        {1.005, 2, 1.0, "1.00"},      {99.95, 1, 100.0, "100.0"}, {-0.04, 1, -0.0, "-0.0"},
        {1234.5, -1, 1230.0, "1234"}, {0.45, 1, 0.5, "0.5"},
    };
    for (const auto& r : redondeos) {
        EXPECT_EQ(redondear(r.x, r.n), r.mitadLejos) << r.x << " " << r.n;
        // formatoFijo is never given a negative count here: the row with -1 is formatted with 0
        // decimals, so 1234.5 gives "1234" while redondear rounds to tens and gives 1230.
        EXPECT_EQ(formatoFijo(r.x, std::max(r.n, 0)), r.mitadPar) << r.x << " " << r.n;
    }
}

TEST(Numeros, DecimalLlanoSinExponente) {
    // The value is first reduced to 12 significant digits and then written without an exponent, so
    // 1234567890123.0 loses its last 3 and becomes 1234567890120.0. The same reduction turns 0.1 +
    // 0.2 into 0.3.
    const std::pair<double, const char*> casos[] = {
        {2e-05, "0.00002"},
        {-1.25e-07, "-0.000000125"},
        {0.035, "0.035"},
        {1000.0, "1000.0"},
        {0.1 + 0.2, "0.3"},
        {1e16, "10000000000000000.0"},
        {1.5e20, "150000000000000000000.0"},
        {1234567890123.0, "1234567890120.0"},
        {-0.0, "-0.0"},
    };
    for (const auto& [x, texto] : casos) EXPECT_EQ(textoDecimalLlano(x), texto) << texto;
    // Infinity and NaN have no plain decimal form, so they throw instead of producing text.
    EXPECT_THROW(textoDecimalLlano(HUGE_VAL), std::domain_error);
    EXPECT_THROW(textoDecimalLlano(std::nan("")), std::domain_error);
}

TEST(Cp1252, ConversionesEnLaFrontera) {
    // The bytes 81, 8D, 8F, 90 and 9D have no character in cp1252, and decoding drops them without
    // a replacement.
    EXPECT_EQ(cp1252AUtf8("\x80\xF1\xD3 \x81\x8D\x8F\x90\x9D"), "€ñÓ ");
    EXPECT_EQ(utf8ACp1252("€ñÓ"), "\x80\xF1\xD3");
    EXPECT_EQ(utf8ACp1252("a≠b"), "a?b");   // no cp1252 form
    EXPECT_EQ(utf8ACp1252("a\xC3"), "a?");  // cut UTF-8 sequence
    std::string todos;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int c = 0x20; c < 256; ++c) todos += static_cast<char>(c);
    std::string definidos;
    for (char c : todos) {
        // Plain char may be signed, in which case 0x81 would be negative and never match the
        // constants below.
        auto u = static_cast<unsigned char>(c);
        if (u != 0x81 && u != 0x8D && u != 0x8F && u != 0x90 && u != 0x9D) definidos += c;
    }
    // The round trip must return every byte from 0x20 up unchanged, apart from the five that
    // decoding drops.
    EXPECT_EQ(utf8ACp1252(cp1252AUtf8(todos)), definidos);
}

// An object with a typed member beside its attribute map. estadoCargado moves the attribute into
// the member, with 0.0 when it is absent, and prepararEstado writes the member back. crearCopia
// uses the copy constructor, so a deep copy is still a Medida and keeps the member.
class Medida : public ObjetoHost {
  public:
    double valor = 0;
    void estadoCargado() override { valor = get("valor", 0.0).comoFloat(); }
    void prepararEstado() override { set("valor", valor); }
    std::shared_ptr<ObjetoHost> crearCopia() const override {
        return std::make_shared<Medida>(*this);
    }
};

TEST(ObjetoHost, AtributosYRegistro) {
    ObjetoHost o(ReferenciaClase{"Envolvente.objetosEnvolvente", "HuecoEstimadas"});
    EXPECT_FALSE(o.has("nombre"));
    // Without a default, get() throws for an absent attribute; Medida passes one to avoid that.
    EXPECT_THROW(o.get("nombre"), ErrorValor);
    o.set("nombre", Valor::bytes("V1"));
    o.set("nombre", Valor("V2"));  // replaces, keeps the stored key
    EXPECT_EQ(o.estado().size(), 1u);
    EXPECT_TRUE(o.estado().claves()[0].esBytes());
    EXPECT_EQ(o.get("nombre"), Valor("V2"));
    // A name beyond ASCII (a per-fuel result) reads back, and a second set replaces it.
    o.set("enFinalCal_Gasóleo-C", Valor(1.5));
    o.set("enFinalCal_Gasóleo-C", Valor(2.5));
    EXPECT_TRUE(o.has("enFinalCal_Gasóleo-C"));
    EXPECT_EQ(o.get("enFinalCal_Gasóleo-C"), Valor(2.5));
    EXPECT_EQ(o.estado().size(), 2u);
    EXPECT_TRUE(o.borrar("enFinalCal_Gasóleo-C"));
    EXPECT_FALSE(o.has("enFinalCal_Gasóleo-C"));
    // Changing the class leaves the attributes alone, as the copy made next still has its name.
    o.setClase({"Envolvente.objetosEnvolvente", "HuecoConocidas"});
    EXPECT_EQ(o.clase().completo(), "Envolvente.objetosEnvolvente.HuecoConocidas");
    auto copia = o.copiaProfunda();
    EXPECT_EQ(copia->get("nombre"), Valor("V2"));

    ReferenciaClase ref{"prueba.registro", "Medida"};
    // The name must be unknown at this point, so no other test in the same program may register
    // it.
    EXPECT_FALSE(claseHostRegistrada(ref));
    EXPECT_EQ(crearObjetoHost(ref), nullptr);
    registrarClaseHost(ref, [] { return std::make_shared<Medida>(); });
    auto m = crearObjetoHost(ref);
    ASSERT_NE(m, nullptr);
    // The factory builds a Medida without a class reference, so the reference has to be set on the
    // way through crearObjetoHost.
    EXPECT_EQ(m->clase(), ref);
    auto* medida = dynamic_cast<Medida*>(m.get());
    ASSERT_NE(medida, nullptr);
    // Only the member changes, not the attribute map, so the copy below can get 4.5 only if the
    // typed part is carried over.
    medida->valor = 4.5;
    auto tipada = std::make_shared<Medida>();
    Valor enLista = Valor::lista({tipada});  // a typed object converts in one step
    EXPECT_EQ(enLista[0].comoObjeto().get(), tipada.get());
    auto mc = Valor(m).copiaProfunda().comoObjeto();
    EXPECT_EQ(dynamic_cast<Medida*>(mc.get())->valor, 4.5);  // typed members copied too
}

// Values made of shared references: hash and text form cost what the
// shared values are, not 2^depth (a test that never ends is the failure).
TEST(Valor, ReferenciasCompartidasNoMultiplicanElTrabajo) {
    Valor tupla = Valor::tupla({1});
    Valor lista = Valor::lista({1});
    // Each round wraps two references to the previous value, so 64 rounds give 65 objects but 2^64
    // paths to the innermost one. A walk that followed every path would not finish.
    for (int i = 0; i < 64; ++i) {
        tupla = Valor::tupla({tupla, tupla});
        lista = Valor::lista({lista, lista});
    }
    EXPECT_EQ(tupla.hash(), tupla.hash());
    EXPECT_NE(tupla.hash(), Valor::tupla({tupla, 1}).hash());
    Valor mapa = Valor::mapa({{tupla, 1}});
    // The lookup has to hash the tuple and match it with the stored key, so that comparison must
    // not follow every path either.
    EXPECT_EQ(mapa.get(tupla), Valor(1));

    // The lists nest 65 deep, so the first 40 characters are all opening brackets and the writer
    // can stop there. The limit counts the text before the "...", which is why the message below
    // has three characters more than kReprEnMensaje.
    EXPECT_EQ(lista.repr(40), std::string(40, '[') + "...");
    EXPECT_EQ(Valor::lista({1, 2}).repr(40), "[1, 2]");
    EXPECT_EQ(Valor("abcdef").repr(4), "u'ab...");

    // In a message: cut short, however far the whole text would go.
    EXPECT_EQ(lista.reprEnMensaje(), lista.repr(kReprEnMensaje));
    EXPECT_EQ(lista.reprEnMensaje().size(), kReprEnMensaje + 3);
    EXPECT_EQ(lista.strEnMensaje(), lista.reprEnMensaje());
    // With no limit given, the extract keeps 60 characters.
    EXPECT_EQ(extractoRepr(lista), std::string(60, '[') + "...");
    EXPECT_EQ(extractoStr(lista, 5), "[[[[[...");
}

// An extract of a value is the extract of its whole text; a message keeps texts and numbers
// whole.
TEST(Valor, ExtractoDeUnValorEsElDeSuTextoEntero) {
    const std::string largo(200, 'x');
    const Valor casos[] = {Valor("Salón"),
                           Valor(largo),
                           Valor(2.5),
                           Valor(),
                           Valor::lista({Valor("ñandú"), 1}),
                           Valor::lista({Valor(largo), Valor::mapa({{Valor("a"), Valor(largo)}})})};
    for (const auto& v : casos) {
        // A limit of 3 cuts nearly all the values but leaves "2.5" whole, at exactly the limit; 60
        // leaves the short ones whole and cuts the long ones.
        for (const std::size_t m : {3, 60}) {
            EXPECT_EQ(extractoRepr(v, m), extracto(v.repr(), m)) << v.repr();
            EXPECT_EQ(extractoStr(v, m), extracto(v.str(), m)) << v.repr();
        }
    }
    EXPECT_EQ(Valor(largo).reprEnMensaje(), Valor(largo).repr());
    EXPECT_EQ(Valor(largo).strEnMensaje(), largo);
    // This case is a list, so unlike the plain text above it is cut at kReprEnMensaje even in a
    // message.
    EXPECT_EQ(casos[5].reprEnMensaje(), casos[5].repr(kReprEnMensaje));
}

TEST(Valor, ExtractoCortaYEscapa) {
    const struct {
        std::string entrada;
        std::size_t maximo;
        std::string salida;
    } casos[] = {
        {"Salón", 60, "Salón"},
        {std::string(100, 'x'), 10, std::string(10, 'x') + "..."},
        {"ññññ", 2, "ññ..."},  // characters, not bytes
        {"a\x1b[2Jb\n", 60, "a\\u001b[2Jb\\u000a"},
        {"mal\xff", 60, "mal\\xff"},
        {"\xed\xa0\x80", 60, "\\ud800"},  // lone surrogate as the reader keeps it
        {"\xc2\x9b", 60, "\\u009b"},      // C1 control
    };
    for (const auto& c : casos) EXPECT_EQ(extracto(c.entrada, c.maximo), c.salida) << c.entrada;
    // errors echo a bounded excerpt of what they were given
    try {
        // Over a million digits ending in a letter: the number is refused, and the message must
        // stay under 200 bytes instead of repeating its input.
        Valor::enteroDesdeTexto(std::string(1 << 20, '9') + "x");
        FAIL();
    } catch (const ErrorValor& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u);
    }
}

}  // namespace
}  // namespace qv4z
