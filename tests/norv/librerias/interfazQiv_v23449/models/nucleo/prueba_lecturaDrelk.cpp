/*
 * Exercises the reader of namespaced XML from parsing to converted figures. A test builds a
 * document from a literal with doc(), walks it through nodes starting at raiz(), and reads text,
 * numbers or figures with units. Failures arrive as ErrorDrelk, which errorDe() turns into its
 * message so it can be compared whole or by fragment. For gbXML figures the root's units must be
 * set with fijarUnidades() before a value is read. The owning pointer, or the full expression that
 * made it, stays alive while nodes are in use.
 */
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "comun/entornoPrueba.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"

namespace norv::interfazQiv {
namespace {

// These prefixes belong to the queries in the tests, not to the XML: "g:Name" asks for Name in
// urn:gb even when the document binds that URI to another prefix or to none.
const MapaPrefijos prefijos{{"g", "urn:gb"}, {"d", "urn:drelk"}};

// The fixed file name is the one expected at the start of the error messages. The map is a
// parameter so that a test can bind the empty prefix as well.
std::unique_ptr<DocumentoDrelk> doc(const std::string& xml, const MapaPrefijos& p = prefijos) {
    return DocumentoDrelk::desdeTexto(xml, "prueba.xml", p);
}

// Only ErrorDrelk is caught; another exception type escapes and fails the test by itself. The text
// for no error contains none of the fragments searched for, so a call that should have thrown and
// did not also fails its check.
std::string errorDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErrorDrelk& e) {
        return e.what();
    }
    return "(sin error)";
}

// The file's own prefixes do not matter: only the URIs do.
TEST(LecturaDrelk, NombresPorEspacioDeNombresYNoPorPrefijo) {
    // Four spellings of one tree. In the last, Campus has the prefix y and its child Name takes
    // the default namespace, yet both resolve to urn:gb and are found through "g:".
    for (
        const char* xml : {
            R"(<g:gbXML xmlns:g="urn:gb"><g:Campus><g:Name>A</g:Name></g:Campus></g:gbXML>)",
            R"(<x:gbXML xmlns:x="urn:gb"><x:Campus><x:Name>A</x:Name></x:Campus></x:gbXML>)",
            R"(<gbXML xmlns="urn:gb"><Campus><Name>A</Name></Campus></gbXML>)",
            R"(<gbXML xmlns="urn:gb"><y:Campus xmlns:y="urn:gb"><Name>A</Name></y:Campus></gbXML>)",
        }) {
        auto d = doc(xml);
        EXPECT_EQ(d->raiz().hijoObligatorio("g:Campus").hijo("g:Name").texto(), "A") << xml;
    }
    // Same local name in another namespace, or in none, is not a match.
    auto d = doc(R"(<r xmlns:g="urn:otro"><g:Name>B</g:Name><Name>C</Name></r>)");
    // The document binds g to urn:otro while the caller's g is urn:gb, so a reader that compared
    // the written names would wrongly find B here.
    EXPECT_FALSE(d->raiz().hijo("g:Name"));
    // Without an entry for the empty prefix, an unprefixed query means an element in no namespace,
    // hence C.
    EXPECT_EQ(d->raiz().hijo("Name").texto(), "C");
    // The caller's map may name a default namespace for unprefixed names.
    auto e = doc(R"(<r xmlns="urn:gb"><Name>D</Name></r>)", {{"", "urn:gb"}});
    EXPECT_EQ(e->raiz().hijo("Name").texto(), "D");
    // A prefix the map lacks is an error, not an empty node; otherwise a typing slip in a query
    // would look like an absent element.
    EXPECT_NE(errorDe([&] { d->raiz().hijo("zz:Name"); }).find("prefijo"), std::string::npos);
}

TEST(LecturaDrelk, HijosDescendientesYOrdenDelDocumento) {
    auto d = doc(R"(<g:a xmlns:g="urn:gb"><g:L id="1"/><g:b><g:L id="2"><g:L id="3"/></g:L></g:b>)"
                 R"(<g:L id="4"/></g:a>)");
    // Joins the ids so that one string shows both the set and the order. The dereference is
    // unchecked, so every listed element must carry an id, as the four here do.
    auto ids = [](const std::vector<NodoDrelk>& v) {
        std::string s;
        for (const auto& n : v) s += *n.atributo("id");
        return s;
    };
    // Direct children only: 2 and 3 sit below g:b and are left out.
    EXPECT_EQ(ids(d->raiz().hijos("g:L")), "14");
    // Preorder, and the search goes on inside a match: 3 is nested in 2 and comes right after it,
    // before 4.
    EXPECT_EQ(ids(d->raiz().descendientes("g:L")), "1234");
    EXPECT_EQ(*d->raiz().hijo("g:L").atributo("id"), "1");
    // A lookup never returns the node it starts from: g:b has no g:b child, so the result is an
    // empty node.
    EXPECT_FALSE(d->raiz().hijo("g:b").hijo("g:b"));
    // A default-built node has no document behind it; searching it gives an empty list instead of
    // an error.
    EXPECT_TRUE(NodoDrelk().descendientes("g:L").empty());
}

// Ids are compared as text: quotes, apostrophes and accents are just characters.
TEST(LecturaDrelk, ElementoPorIdConComillasYAcentos) {
    auto d = doc(
        R"(<d:R xmlns:d="urn:drelk"><d:Construction id="a&quot;]|//*[@id=&apos;x"><d:Mass>1</d:Mass></d:Construction>)"
        R"(<d:Construction id="Fachada ñandú &#233;"><d:Mass>2</d:Mass></d:Construction>)"
        R"(<d:Other id="x"/><d:Construction id="x"><d:Mass>3</d:Mass></d:Construction></d:R>)");
    const auto r = d->raiz();
    EXPECT_EQ(r.descendientePorId("d:Construction", "a\"]|//*[@id='x").hijo("d:Mass").numero(), 1);
    // The document writes the last letter as &#233; and the query as é; both are the same UTF-8
    // text after parsing.
    EXPECT_EQ(r.descendientePorId("d:Construction", "Fachada ñandú é").hijo("d:Mass").numero(), 2);
    // d:Other has the id x too and comes first, so the name and the id must both match to reach
    // Mass 3.
    EXPECT_EQ(r.descendientePorId("d:Construction", "x").hijo("d:Mass").numero(), 3);
    // "a" only begins the first id; the comparison is of the whole text.
    EXPECT_FALSE(r.descendientePorId("d:Construction", "a"));
}

TEST(LecturaDrelk, TextoUsableYTextoCrudo) {
    auto d = doc("<r><a>\n</a><b>\n  </b><c></c><e/><f>x<i/>y</f><g><![CDATA[1<2]]></g></r>");
    const auto r = d->raiz();
    EXPECT_EQ(r.hijo("a").textoCrudo(), "\n");
    // A lone newline counts as no text, although textoCrudo() still returns it. With two blanks
    // added, as in b, it is a text.
    EXPECT_EQ(r.hijo("a").texto(), std::nullopt);
    EXPECT_EQ(r.hijo("b").texto(), "\n  ");
    EXPECT_EQ(r.hijo("c").textoCrudo(), std::nullopt);
    EXPECT_EQ(r.hijo("e").textoCrudo(), std::nullopt);
    // Only the text before the child element is returned; the y after it is not joined.
    EXPECT_EQ(r.hijo("f").texto(), "x");
    EXPECT_EQ(r.hijo("g").texto(), "1<2");
    // No usable text gives no number and no error, which keeps an empty element apart from a
    // malformed one.
    EXPECT_EQ(r.hijo("a").numero(), std::nullopt);
    EXPECT_EQ(r.hijo("zz").texto(), std::nullopt);
    // "\n  " is a text, so reading it as a number is an error.
    EXPECT_NE(errorDe([&] { r.hijo("b").numero(); }).find("no es un número"), std::string::npos);
}

TEST(LecturaDrelk, TablaDeNumeros) {
    struct Caso {
        const char* texto;
        std::optional<double> valor;
    };
    // Blanks around the number, a sign, an exponent and a point with digits on just one side are
    // accepted. Comma decimals, trailing units, hexadecimal, digit separators and the words for
    // infinity or not-a-number give no value. Underflow gives 0 (1e-400), while overflow gives
    // nothing (1e999).
    const Caso casos[] = {
        {"5", 5},      {" 2.5\n", 2.5}, {"-0.35", -0.35}, {"+1e3", 1000},    {"1.5E-2", 0.015},
        {".5", 0.5},   {"5.", 5},       {"\t-7 ", -7},    {"1e-400", 0},     {"1,5", {}},
        {"12 kg", {}}, {"inf", {}},     {"nan", {}},      {"-Infinity", {}}, {"1e999", {}},
        {"", {}},      {" ", {}},       {".", {}},        {"1e", {}},        {"1_000", {}},
        {"0x10", {}},  {"1.2.3", {}},   {"+-1", {}},      {"1 2", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(numeroDrelk(c.texto), c.valor) << '"' << c.texto << '"';

    // A number beyond a double is told from a text that is none; one too small is zero.
    const std::pair<std::string, bool> desbordes[] = {
        {"1e999", true},
        {"-1e400", true},
        {"1" + std::string(400, '0'), true},
        {"1e-400", false},
        {"1e308", false},
        {"1,5", false},
        {"inf", false},
        {"1e99999999999999999999", true},
    };
    for (const auto& [texto, desbordado] : desbordes) {
        // The flag starts at the opposite of the expected result, so the check passes only if
        // numeroDrelk writes it in both directions, also for texts such as "inf" that are refused
        // for another reason.
        bool fuera = !desbordado;
        numeroDrelk(texto, &fuera);
        EXPECT_EQ(fuera, desbordado) << texto;
    }

    struct CasoEntero {
        const char* texto;
        std::optional<long long> valor;
    };
    // Stricter than the node's entero(): "90.0" and "9e1" are refused here though their value is
    // whole. Twenty nines exceed a long long and give no value, not a wrapped or clamped one.
    const CasoEntero enteros[] = {
        {"90", 90},   {" -45\n", -45}, {"+315", 315},
        {"90.0", {}}, {"9e1", {}},     {"", {}},
        {"+-1", {}},  {"1,0", {}},     {"99999999999999999999", {}},
    };
    for (const auto& c : enteros) EXPECT_EQ(enteroDrelk(c.texto), c.valor) << '"' << c.texto << '"';
}

// A figure of a gbXML document in the unit it is written in: the element's own `unit`, else
// the root's for lengths, areas and volumes; a unit the schema does not list, a size below zero
// or beyond any building's, is refused naming the attribute or the element.
TEST(LecturaDrelk, UnidadesDelDocumento) {
    const std::string metros = R"(lengthUnit="Meters" areaUnit="SquareMeters")";
    const std::string pies = R"(lengthUnit="Feet" areaUnit="SquareFeet" volumeUnit="CubicFeet")";
    struct Caso {
        std::string raiz;      // the root's unit attributes
        std::string elemento;  // <g:X ...>...</g:X>
        // Decides which unit names are valid, which unit the result is in and which limits hold:
        // "Meters" is fine for a length and refused for an area.
        Magnitud magnitud;
        double valor;       // when `error` is empty
        const char* error;  // part of the message
    };
    // An element's unit beats the root's: 10 under Feet gives 3.048, but 6 marked Inches gives
    // 0.1524. Limits apply after conversion: 3.81 WPerCmC becomes 381 and passes the 380 limit,
    // though 3.81 alone would not. Zero is accepted for a transmittance and refused for a
    // conductivity or a density. Power comes out in kilowatts for potencia (24000 W is 24) and in
    // watts for potenciaVatios (1.5 kW is 1500).
    const Caso casos[] = {
        {metros, "<g:X>2.5</g:X>", Magnitud::longitud, 2.5, ""},
        {"", "<g:X>2.5</g:X>", Magnitud::longitud, 2.5, ""},  // no units said: the records'
        {pies, "<g:X>10</g:X>", Magnitud::longitud, 3.048, ""},
        {pies, "<g:X>2803.5</g:X>", Magnitud::superficie, 260.45367264, ""},
        {pies, "<g:X>1000</g:X>", Magnitud::volumen, 28.316846592, ""},
        {pies, R"(<g:X unit="Inches">6</g:X>)", Magnitud::longitud, 0.1524, ""},
        {pies, R"(<g:X unit="Millimeters">150</g:X>)", Magnitud::longitud, 0.15, ""},
        {metros, R"(<g:X unit="SquareCentimeters">1e4</g:X>)", Magnitud::superficie, 1.0, ""},
        {pies, R"(<g:X unit="BtuPerHourSquareFtF">0.1</g:X>)", Magnitud::transmitancia, 0.5678263,
         ""},
        {pies, R"(<g:X unit="WPerSquareMeterK">0.35</g:X>)", Magnitud::transmitancia, 0.35, ""},
        {pies, R"(<g:X unit="BtuPerHourFtF">0.02</g:X>)", Magnitud::conductividad, 0.0346147, ""},
        {metros, R"(<g:X unit="WPerCmC">0.0004</g:X>)", Magnitud::conductividad, 0.04, ""},
        {pies, R"(<g:X unit="LbsPerCubicFt">100</g:X>)", Magnitud::densidad, 1601.8463, ""},
        {pies, R"(<g:X unit="BTUPerLbF">0.2</g:X>)", Magnitud::calorEspecifico, 837.36, ""},
        {metros, R"(<g:X unit="Watt">24000</g:X>)", Magnitud::potencia, 24.0, ""},
        {metros, R"(<g:X unit="BtuPerHour">10000</g:X>)", Magnitud::potencia, 2.9307107, ""},
        {metros, R"(<g:X unit="Kilowatt">1.5</g:X>)", Magnitud::potenciaVatios, 1500.0, ""},
        {metros, R"(<g:X unit="Percent">75</g:X>)", Magnitud::fraccion, 0.75, ""},
        // Decimal forms of one number.
        {metros, "<g:X> 1.20e1\n</g:X>", Magnitud::longitud, 12.0, ""},
        {metros, "<g:X>0</g:X>", Magnitud::superficie, 0.0, ""},
        {metros, "<g:X>-0.0</g:X>", Magnitud::superficie, 0.0, ""},
        // Refused.
        {metros, "<g:X>-12.5</g:X>", Magnitud::superficie, 0,
         "g:X, texto: el valor \"-12.5\" es negativo"},
        {pies, "<g:X>-1</g:X>", Magnitud::volumen, 0, "es negativo"},
        {metros, "<g:X>1e300</g:X>", Magnitud::superficie, 0,
         "el valor \"1e300\" es demasiado grande (más de 10000000 m²)"},
        // Figures no building has, once in the records' units.
        {metros, "<g:X>-0.5</g:X>", Magnitud::transmitancia, 0, "el valor \"-0.5\" es negativo"},
        {metros, "<g:X>0</g:X>", Magnitud::conductividad, 0, "el valor \"0\" es cero"},
        {metros, R"(<g:X unit="WPerCmC">3.81</g:X>)", Magnitud::conductividad, 0,
         "el valor \"3.81\" es demasiado grande (más de 380 W/(m·K))"},
        {metros, "<g:X>0.0</g:X>", Magnitud::densidad, 0, "es cero"},
        {metros, "<g:X>-1</g:X>", Magnitud::calorEspecifico, 0, "es negativo"},
        {metros, R"(<g:X unit="Watt">-1</g:X>)", Magnitud::potencia, 0, "es negativo"},
        {metros, R"(<g:X unit="Percent">101</g:X>)", Magnitud::fraccion, 0, "(más de 1)"},
        {metros, "<g:X>0</g:X>", Magnitud::transmitancia, 0.0, ""},
        {metros, "<g:X>380</g:X>", Magnitud::conductividad, 380.0, ""},
        // Small in the document's unit, beyond any building once in metres.
        {R"(lengthUnit="Miles")", "<g:X>100</g:X>", Magnitud::longitud, 0, "demasiado grande"},
        {metros, R"(<g:X unit="Furlongs">1</g:X>)", Magnitud::longitud, 0,
         "g:X, atributo \"unit\": la unidad \"Furlongs\" no es ninguna de las que el esquema "
         "gbXML da a las longitudes (Kilometers, Meters"},
        {metros, R"(<g:X unit="SquareM">1</g:X>)", Magnitud::superficie, 0, "\"SquareM\""},
        {metros, R"(<g:X unit="Meters">1</g:X>)", Magnitud::superficie, 0, "las superficies"},
        {metros, "<g:X>1,5</g:X>", Magnitud::longitud, 0, "\"1,5\" no es un número"},
        // Beyond any double: said so, not as a text that is no number.
        {metros, "<g:X>1e400</g:X>", Magnitud::longitud, 0,
         "\"1e400\" es un número demasiado grande"},
        {metros, "<g:X>-1e400</g:X>", Magnitud::longitud, 0,
         "\"-1e400\" es un número demasiado grande"},
        {R"(areaUnit="Acres")", "<g:X>1</g:X>", Magnitud::longitud, 0,
         "/g:gbXML, atributo \"areaUnit\": la unidad \"Acres\" no es ninguna de las que admite "
         "el esquema gbXML (SquareKilometers, SquareMeters"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.raiz + " " + c.elemento);
        // Parsing, setting the units and reading all run inside the guarded call, because the
        // error may come from either of the last two steps.
        const std::string mensaje = errorDe([&] {
            auto d = doc("<g:gbXML xmlns:g=\"urn:gb\" " + c.raiz + ">" + c.elemento + "</g:gbXML>");
            // Must precede the read, which converts with these units. A bad root unit is refused
            // here already: Acres fails although the figure wanted is a length.
            d->fijarUnidades(unidadesGbXML(d->raiz()));
            const double x = d->raiz().hijo("g:X").numeroObligatorio(c.magnitud);
            // The tolerance is 1e-6 in absolute terms up to 1 and relative beyond: 1601.8463 may
            // differ by about 0.0016.
            EXPECT_NEAR(x, c.valor, 1e-6 * std::max(1.0, std::fabs(c.valor)));
        });
        // An empty text marks a case that must succeed; the full comparison then prints the
        // unexpected message.
        if (*c.error)
            EXPECT_NE(mensaje.find(c.error), std::string::npos) << mensaje;
        else
            EXPECT_EQ(mensaje, "(sin error)");
    }
    // The extension document is in the records' units; its areas may say so its own way.
    auto x = doc(R"(<d:R xmlns:d="urn:drelk"><d:A unit="SquareM">4</d:A><d:L>-1</d:L></d:R>)");
    // No units were set on this document. "SquareM" is accepted here, while the gbXML case above
    // refuses that same name for an area.
    EXPECT_EQ(x->raiz().hijo("d:A").numero(Magnitud::superficie), 4.0);
    EXPECT_NE(errorDe([&] {
                  x->raiz().hijo("d:L").numero(Magnitud::longitud);
              }).find("d:L, texto: el valor \"-1\" es negativo"),
              std::string::npos);
}

// A whole number is one however it is written; a fraction of one is not.
TEST(LecturaDrelk, EnteroEscritoComoCualquierNumero) {
    for (const char* t : {"90", "90.0", "90.00", "9e1", " +90.000000\n"}) {
        auto d = doc(std::string("<r><a>") + t + "</a></r>");
        EXPECT_EQ(d->raiz().hijo("a").entero(), 90) << t;
    }
    // 90.5 has a fraction, 1e30 is whole but far beyond 64 bits, and the last is no number. In
    // each case the message must quote the text as written.
    for (const char* t : {"90.5", "1e30", "noventa"}) {
        auto d = doc(std::string("<r><a>") + t + "</a></r>");
        EXPECT_NE(errorDe([&] { d->raiz().hijo("a").entero(); }).find(t), std::string::npos) << t;
    }
}

TEST(LecturaDrelk, DoctypeYEntidadesRechazados) {
    // Beside document type declarations and undeclared entities, the list has character references
    // XML does not allow (0 and the surrogate D800), a bare ampersand, an unclosed element and an
    // empty text.
    const char* malos[] = {
        "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>",
        "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>",
        "<r>&e;</r>",
        "<r a=\"&e;\"/>",
        "<r>&#0;</r>",
        "<r>&#xD800;</r>",
        "<r>a & b</r>",
        "<r><a></r>",
        "",
    };
    // The exception must come from building the document, before a node is read.
    for (const char* xml : malos) EXPECT_THROW(doc(xml), ErrorDrelk) << xml;
    EXPECT_NE(errorDe([] { doc("<!DOCTYPE r><r/>"); }).find("DOCTYPE"), std::string::npos);
    // The five predefined entities and numeric references still work: &lt;, &#65; and &#x42; give
    // "<AB", and 1F600 becomes four UTF-8 bytes.
    auto d = doc("<r a=\"&lt;&#65;&#x42;\">&amp;&gt;&quot;&apos;&#x1F600;</r>");
    EXPECT_EQ(d->raiz().atributo("a"), "<AB");
    EXPECT_EQ(d->raiz().texto(), "&>\"'\xF0\x9F\x98\x80");
}

TEST(LecturaDrelk, ElErrorNombraArchivoRutaYDato) {
    auto d = doc(R"(<d:R xmlns:d="urn:drelk"><d:Construction id="c1"><d:Mass>12,5</d:Mass>)"
                 R"(</d:Construction></d:R>)");
    const auto c = d->raiz().hijo("d:Construction");
    // Caught by hand, not through errorDe(), because the separate parts of the exception are
    // checked as well as its text.
    try {
        c.hijo("d:Mass").numero();
        FAIL();
    } catch (const ErrorDrelk& e) {
        EXPECT_EQ(e.archivo(), "prueba.xml");
        // An id is added to the step of an element that has one, which tells sibling constructions
        // apart; d:R and d:Mass have none and stay bare.
        EXPECT_EQ(e.ruta(), "/d:R/d:Construction[@id=\"c1\"]/d:Mass");
        EXPECT_EQ(e.dato(), "texto");
        EXPECT_STREQ(e.what(),
                     "prueba.xml: /d:R/d:Construction[@id=\"c1\"]/d:Mass, texto: \"12,5\" no es un "
                     "número");
    }
    EXPECT_EQ(errorDe([&] { c.atributoObligatorio("tipo"); }),
              "prueba.xml: /d:R/d:Construction[@id=\"c1\"], atributo \"tipo\": falta");
    // An absent child has no path of its own, so the error gives the parent's path and names the
    // child in the message.
    EXPECT_EQ(errorDe([&] { c.hijoObligatorio("d:U"); }),
              "prueba.xml: /d:R/d:Construction[@id=\"c1\"]: falta el elemento \"d:U\"");
}

// A hook gets bare pugixml nodes; they still know their file and prefixes.
TEST(LecturaDrelk, NodosDeLosGanchos) {
    auto d = doc(R"(<x:R xmlns:x="urn:drelk"><x:Mass>7</x:Mass></x:R>)");
    ArgsDrelk args;
    args.raizXML = d->raiz().nodo();
    // Rebuilt from the pugixml node alone. The document calls its prefix x, so finding d:Mass
    // proves that the caller's prefix map was recovered; d must outlive both nodes.
    const NodoDrelk r(args.raizXML);
    EXPECT_EQ(r.fuente().archivo, "prueba.xml");
    EXPECT_EQ(r.hijo("d:Mass").numero(), 7);
}

TEST(LecturaDrelk, Archivos) {
    pruebas::CarpetaTemporal tmp;
    const auto ruta = tmp.ruta() / "a.xml";
    // The unnamed stream is destroyed at the end of the statement, which closes and flushes the
    // file before it is opened for reading.
    std::ofstream(ruta) << R"(<d:R xmlns:d="urn:drelk"><d:Mass> 180 </d:Mass></d:R>)";
    EXPECT_EQ(DocumentoDrelk::abrir(ruta, prefijos)->raiz().hijo("d:Mass").numero(), 180);

    auto mensaje = [&](const std::filesystem::path& p, std::uintmax_t tope) {
        return errorDe([&] { DocumentoDrelk::abrir(p, prefijos, tope); });
    };
    // The limit is in bytes and the file just written is longer than 10, so it is refused for
    // size.
    EXPECT_NE(mensaje(ruta, 10).find("mide más de 10 bytes"), std::string::npos);
    EXPECT_NE(mensaje(tmp.ruta(), tamanoMaximoDrelk).find("no es un archivo regular"),
              std::string::npos);
    const auto fifo = tmp.ruta() / "tubo.xml";
    // Opening a pipe for reading normally waits until someone writes to it, and nobody does here,
    // so a reader that did a plain blocking open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(mensaje(fifo, tamanoMaximoDrelk), fifo.string() + ": no es un archivo regular");
    EXPECT_NE(mensaje(tmp.ruta() / "no.xml", tamanoMaximoDrelk).find("no se puede abrir"),
              std::string::npos);
}

}  // namespace
}  // namespace norv::interfazQiv
