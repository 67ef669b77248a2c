// What an export writes where the host held a text the user typed: the typed form where the
// value is the one read from it, the plug-in's where it is another.
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plataforma/qv4z/valor/objetoHost.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {
namespace {

using qv4z::Valor;

struct Caso {
    const char* tecleado;  // the host's text
    const char* escrito;   // what the plug-in writes there
    bool seQueda;          // the typed text is written back
};

// A general-data figure: the host's page reads a decimal comma or point, the plug-in writes two
// decimals with a point.
TEST(ConFormaLeida, UnaCifraTecleadaSeQuedaComoSeTecleoSiDiceLoMismo) {
    const Caso casos[] = {
        {"1344,00", "1344.00", true},
        {"1344.00", "1344.00", true},
        {"1344", "1344.00", true},
        {"25", "25.00", true},
        {"2000", "2000.00", true},
        {"1,5", "1.50", true},
        {"-3,25", "-3.25", true},
        {" 7 ", "7.00", true},
        {"", "", true},
        {"1344,00", "1345.00", false},
        {"1,5", "1.00", false},
        {"1.234,5", "1234.50", false},  // no number to the host
        {"12abc", "12.00", false},
        {"", "0.00", false},
        {"7", "", false},
    };
    for (const auto& c : casos) {
        Valor leido = Valor::lista({Valor("x"), Valor(c.tecleado)});
        Valor nuevo = Valor::lista({Valor("x"), Valor::bytes(c.escrito)});
        conFormaLeida(nuevo, leido);
        EXPECT_EQ(nuevo[1].str(), c.seQueda ? c.tecleado : c.escrito) << c.tecleado;
        // A list whose every item says the same is the host's own again.
        EXPECT_EQ(nuevo.mismoObjeto(leido), c.seQueda) << c.tecleado;
    }
}

// The host's own figures the export writes with fixed decimals: the general data's building
// figures and test results, an element's and an opening's area, what a contribution generates, a
// coverage's area and share. A figure typed with more decimals stays where the export's text is
// its value at that precision, rounded as the export rounds. Anywhere else only the same value
// keeps a text: the general data's province, an element's length, an opening's length, a
// bridge's length, and any list of another name.
TEST(ConFormaLeida, UnaCifraConMasDecimalesSeQuedaSiElComplementoLaEscribeIgual) {
    namespace pg = qv4z::posiciones::datosGen;
    namespace pe = qv4z::posiciones::datosEnvolvente;
    namespace el = qv4z::posiciones::elemento;
    namespace pi = qv4z::posiciones::datosInstalaciones;
    namespace pc = qv4z::posiciones::contribucion;
    namespace gen = qv4z::posiciones::generador;
    const Caso casos[] = {
        {"1344,004", "1344.00", true},    {"1344.0049", "1344.00", true},
        {"0,634", "0.63", true},          {"-3,254", "-3.25", true},
        {"2,625", "2.62", true},  // halves to even, as the export writes it
        {" 7,001 ", "7.00", true},        {"1500,04", "1500.0", true},
        {"1344,006", "1344.00", false},   {"1344,004", "1344.01", false},
        {"1344,004", "1344", false},  // no fixed decimals
        {"1344,004", "1.34400e3", false}, {"1344,004", "+1344.00", false},
        {"1344,004", "", false},
    };
    // Each list with `v` at the positions named above.
    const auto vacios = [](std::size_t n) {
        Valor l = Valor::lista();
        for (std::size_t i = 0; i < n; ++i) l.push(Valor(""));
        return l;
    };
    const auto general = [&](Valor v) {
        Valor l = vacios(pg::tamano);
        l[pg::provincia] = v;
        l[pg::consumoACS] = v;
        l[pg::ensayoEstanqueidad] = Valor::lista({Valor(true), v, Valor("")});
        return l;
    };
    const auto envolvente = [&](Valor v) {
        Valor elemento = vacios(15);
        elemento[el::superficie] = v;
        elemento[el::longitud] = v;
        auto hueco = std::make_shared<qv4z::ObjetoHost>();
        hueco->set("superficie", v);
        hueco->set("longitud", v);
        Valor puente = vacios(qv4z::posiciones::puenteTermico::tamano);
        puente[qv4z::posiciones::puenteTermico::longitud] = v;
        return Valor::lista({Valor::lista({elemento}), Valor::lista({Valor(hueco)}),
                             Valor::lista({puente}), Valor::lista()});
    };
    const auto instalaciones = [&](Valor v) {
        Valor l = vacios(pi::tamano);
        for (std::size_t i = 0; i < pi::tamano; ++i) l[i] = Valor::lista();
        Valor generador = vacios(gen::tamanoMinimo + 1);
        generador[gen::cobertura] = Valor::lista({Valor::lista({v, v})});
        generador[gen::rendimientos] = v;
        l[pi::ACS].push(generador);
        Valor contribucion = vacios(6);
        contribucion[pc::generacion] = Valor::lista({v, Valor(""), Valor("Electricidad")});
        l[pi::contribuciones].push(contribucion);
        return l;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tecleado) + " / " + c.escrito);
        const std::string seQueda = c.seQueda ? c.tecleado : c.escrito;
        const Valor tecleado(c.tecleado), escrito = Valor::bytes(c.escrito);

        Valor nuevo = general(escrito);
        listaConFormaLeida("datosGen", nuevo, general(tecleado));
        EXPECT_EQ(nuevo[pg::consumoACS].str(), seQueda);
        EXPECT_EQ(nuevo[pg::ensayoEstanqueidad][pg::ensayo::q50].str(), seQueda);
        EXPECT_EQ(nuevo[pg::provincia].str(), c.escrito);

        nuevo = envolvente(escrito);
        listaConFormaLeida("datosEnvolvente", nuevo, envolvente(tecleado));
        const Valor& elemento = nuevo[pe::elementos][0];
        EXPECT_EQ(elemento[el::superficie].str(), seQueda);
        EXPECT_EQ(elemento[el::longitud].str(), c.escrito);
        const auto hueco = nuevo[pe::huecos][0].comoObjeto();
        EXPECT_EQ(hueco->get("superficie").str(), seQueda);
        EXPECT_EQ(hueco->get("longitud").str(), c.escrito);
        EXPECT_EQ(nuevo[pe::puentesTermicos][0][qv4z::posiciones::puenteTermico::longitud].str(),
                  c.escrito);

        nuevo = instalaciones(escrito);
        listaConFormaLeida("datosInstalaciones", nuevo, instalaciones(tecleado));
        EXPECT_EQ(nuevo[pi::contribuciones][0][pc::generacion][0].str(), seQueda);
        // An empty pair is a service the generator does not cover: the host's stays (below).
        const Valor& cobertura = nuevo[pi::ACS][0][gen::cobertura][0];
        const std::string cubierta = *c.escrito ? seQueda : c.tecleado;
        EXPECT_EQ(cobertura[gen::coberturaArea].str(), cubierta);
        EXPECT_EQ(cobertura[gen::coberturaPorcentaje].str(), cubierta);
        EXPECT_EQ(nuevo[pi::ACS][0][gen::rendimientos].str(), c.escrito);

        // A list of another name, or none: the same value only.
        for (const char* lista : {"datosAdmin", ""}) {
            nuevo = general(escrito);
            listaConFormaLeida(lista, nuevo, general(tecleado));
            EXPECT_EQ(nuevo[pg::consumoACS].str(), c.escrito) << lista;
        }
        Valor otro = Valor::lista({escrito});
        conFormaLeida(otro, Valor::lista({tecleado}));
        EXPECT_EQ(otro[0].str(), c.escrito);
    }
    // Where every figure says what the export writes, the host's own list.
    const auto elementos = [&](Valor v) {
        Valor elemento = vacios(15);
        elemento[el::superficie] = v;
        return Valor::lista(
            {Valor::lista({elemento}), Valor::lista(), Valor::lista(), Valor::lista()});
    };
    const Valor leido = elementos(Valor("288,004"));
    Valor nuevo = elementos(Valor::bytes("288.00"));
    listaConFormaLeida("datosEnvolvente", nuevo, leido);
    EXPECT_TRUE(nuevo.mismoObjeto(leido));
    nuevo = vacios(pg::tamano);
    Valor leidoGeneral = vacios(pg::tamano);
    leidoGeneral[pg::ventilacion] = Valor("0,634");
    nuevo[pg::ventilacion] = Valor::bytes("0.63");
    listaConFormaLeida("datosGen", nuevo, leidoGeneral);
    EXPECT_TRUE(nuevo.mismoObjeto(leidoGeneral));
}

// An element's U and mass, which the export writes rounded to two decimals, as numbers in its
// row and as texts in the block of one given by its values: a host figure typed with more
// decimals stays where the export's is its value so rounded; one the export writes with another
// value at two decimals, of another kind, or not rounded (its own calculation) is the export's.
// Elsewhere in a block (the U it writes unrounded) only the same value keeps a text.
TEST(ConFormaLeida,
     LaUYLaMasaDeUnCerramientoConMasDecimalesSeQuedanSiElComplementoLasEscribeIgual) {
    namespace el = qv4z::posiciones::elemento;
    namespace pe = qv4z::posiciones::datosEnvolvente;
    namespace st = qv4z::posiciones::sueloTerreno;
    struct CasoCerramiento {
        Valor tecleado, escrito;
        bool seQueda;
    };
    const CasoCerramiento casos[] = {
        {Valor(1.404), Valor(1.4), true},         {Valor(240.004), Valor(240.0), true},
        {Valor(1.4049), Valor(1.4), true},        {Valor("240,004"), Valor("240.0"), true},
        {Valor(" 1,404 "), Valor("1.4"), true},   {Valor(1.406), Valor(1.4), false},
        {Valor(1.44), Valor(1.4), false},         {Valor("240,04"), Valor("240.0"), false},
        {Valor(240.0041), Valor(240.004), false}, {Valor(1.404), Valor("1.4"), false},
    };
    // A facade given by its values, a floor over the air and a floor on the ground, each with
    // `v` as its U and mass in its row and in its block.
    const auto envolvente = [](const Valor& v) {
        const auto fila = [&v](std::size_t tamano, int bloque, Valor valores) {
            Valor f = Valor::lista();
            for (std::size_t i = 0; i < tamano; ++i) f.push(Valor(""));
            f[el::U] = v;
            f[el::masa] = v;
            f[bloque] = std::move(valores);
            return f;
        };
        return Valor::lista(
            {Valor::lista({fila(15, el::bloque, Valor::lista({Valor(true), v, v})),
                           fila(15, el::bloque, Valor::lista({Valor(true), Valor(false), v, v})),
                           fila(st::tamano, st::bloque, Valor::lista({Valor(true), v, v}))}),
             Valor::lista(), Valor::lista(), Valor::lista()});
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado.repr() + " / " + c.escrito.repr());
        const Valor leido = envolvente(c.tecleado);
        Valor nuevo = envolvente(c.escrito);
        listaConFormaLeida("datosEnvolvente", nuevo, leido);
        const std::string seQueda = (c.seQueda ? c.tecleado : c.escrito).repr();
        const Valor& elementos = nuevo[pe::elementos];
        for (std::size_t i = 0; i < elementos.size(); ++i) {
            EXPECT_EQ(elementos[i][el::U].repr(), seQueda) << i;
            EXPECT_EQ(elementos[i][el::masa].repr(), seQueda) << i;
        }
        EXPECT_EQ(elementos[0][el::bloque][2].repr(), seQueda);
        EXPECT_EQ(elementos[1][el::bloque][3].repr(), seQueda);
        EXPECT_EQ(elementos[2][st::bloque][2].repr(), seQueda);
        EXPECT_EQ(elementos[0][el::bloque][1].repr(), c.escrito.repr());
        // A list of another name: the same value only.
        nuevo = envolvente(c.escrito);
        listaConFormaLeida("datosGen", nuevo, leido);
        EXPECT_EQ(nuevo[pe::elementos][0][el::U].repr(), c.escrito.repr());
    }
}

// What the host's services hold that the export works out anew or leaves out where no step
// changed it. A coverage [area, share]: the plug-in reads the host's area (else works it out from
// the share) and writes the share again from it, and writes empty a service the generator does
// not cover; the host's pair stays where the export's says its area, where the host's holds no
// area and the shares say the same, or where the export's is empty. A contribution's part (its
// shares, what it generates) written empty with its tick off, where the plug-in holds nothing
// for it (the host's tick off, which it then does not read, or figures of nothing): the host's
// part and tick. Anything else is the export's, texts that say the same kept.
TEST(ConFormaLeida, LoQueElComplementoNoLeeNiCambiaQuedaComoLoTieneElAnfitrion) {
    namespace pi = qv4z::posiciones::datosInstalaciones;
    namespace gen = qv4z::posiciones::generador;
    // A services list with a generator of one coverage pair and a contribution of these parts.
    struct Servicios {
        const char* generador = "Caldera";
        std::vector<const char*> cobertura = {"", ""};
        const char* contribucion = "Solar";
        const char* renovable = "";
        std::vector<const char*> generacion = {"", "", "", "", "", ""};
        bool marcaRenovable = false, marcaGeneracion = false;
        Valor lista() const {
            Valor l = Valor::lista();
            for (std::size_t i = 0; i < pi::tamano; ++i) l.push(Valor::lista());
            Valor g = Valor::lista();
            for (std::size_t i = 0; i < gen::tamanoMinimo; ++i) g.push(Valor(""));
            g[gen::nombre] = Valor(generador);
            Valor par = Valor::lista();
            for (const char* x : cobertura) par.push(Valor(x));
            g[gen::cobertura] = Valor::lista({par});
            l[pi::mixto2].push(g);
            Valor energias = Valor::lista();
            for (const char* x : generacion) energias.push(Valor(x));
            l[pi::contribuciones].push(Valor::lista(
                {Valor(contribucion), Valor("renovable"),
                 Valor::lista({Valor(renovable), Valor(""), Valor(""), Valor(false)}), energias,
                 Valor::lista({Valor(marcaRenovable), Valor(marcaGeneracion)}),
                 Valor("Edificio Objeto")}));
            return l;
        }
    };
    struct CasoServicios {
        const char* nombre;
        Servicios leido, escrito;
        bool seQueda;  // the host's list whole
    };
    const CasoServicios casos[] = {
        {"cobertura por su superficie",
         {.cobertura = {"300", "25.00"}},
         {.cobertura = {"300.00", "24.19"}},
         true},
        {"superficie con más decimales",
         {.cobertura = {"300,004", "25"}},
         {.cobertura = {"300.00", "24.19"}},
         true},
        {"cobertura sin superficie",
         {.cobertura = {"", "25,004"}},
         {.cobertura = {"310.00", "25.00"}},
         true},
        {"servicio que no cubre", {.cobertura = {"310,00", "25"}}, {}, true},
        {"partes sin marcar",
         {.renovable = "12,5", .generacion = {"800,25", "1,5", "", "", "", "Gas Natural"}},
         {},
         true},
        {"marcadas sin cifras",
         {.generacion = {"0", "", "", "", "", ""}, .marcaRenovable = true, .marcaGeneracion = true},
         {},
         true},
        {"otra superficie",
         {.cobertura = {"300", "25.00"}},
         {.cobertura = {"310.00", "25.00"}},
         false},
        {"otro porcentaje sin superficie",
         {.cobertura = {"", "25.00"}},
         {.cobertura = {"372.00", "30.00"}},
         false},
        {"otro generador", {.cobertura = {"310,00", "25"}}, {.generador = "Bomba"}, false},
        {"cifras que el complemento escribe",
         {.renovable = "12,5"},
         {.renovable = "30.0", .marcaRenovable = true},
         false},
        {"otra contribución", {.renovable = "12,5"}, {.contribucion = "Eólica"}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Valor leido = c.leido.lista(), escrito = c.escrito.lista();
        Valor nuevo = escrito.copiaProfunda();
        listaConFormaLeida("datosInstalaciones", nuevo, leido);
        EXPECT_EQ(nuevo.repr(), (c.seQueda ? leido : escrito).repr());
        EXPECT_EQ(nuevo.mismoObjeto(leido), c.seQueda);
    }
}

// A measure's costs: the plug-in reads them as the host's float() does (a point only) and writes
// a number it read as "25.0", one it could not read as empty.
TEST(ConFormaLeida, UnCosteTecleadoSeQuedaComoSeTecleoSiElComplementoNoLoCambia) {
    const Caso casos[] = {
        {"25", "25.0", true},   {"2000", "2000.0", true}, {"105", "105.0", true},
        {"25.0", "25.0", true}, {" 7 ", "7.0", true},     {"", "", true},
        {"1,5", "", true},  // read as none, written empty
        {"-3,25", "", true},    {"1344,00", "", true},    {"inf", "inf", true},
        {"25", "30.0", false},  {"1,5", "1.5", false},  // a figure where the plug-in read none
        {"", "25.0", false},    {"25", "", false},
    };
    const auto fila = [](Valor coste) {
        return Valor::lista({Valor("Fachadas SEPS-080"), Valor("Fachadas"), Valor::bytes("Adición"),
                             coste, Valor("0"), Valor("0")});
    };
    for (const auto& c : casos) {
        const Valor leida = fila(Valor(c.tecleado));
        Valor nueva = fila(Valor::bytes(c.escrito));
        nueva.comoLista()[4] = Valor::bytes("0.0");
        filaCosteConFormaLeida(nueva, leida);
        EXPECT_EQ(nueva[3].str(), c.seQueda ? c.tecleado : c.escrito) << c.tecleado;
        EXPECT_EQ(nueva[4].str(), "0") << c.tecleado;
        EXPECT_EQ(nueva.mismoObjeto(leida), c.seQueda) << c.tecleado;
    }
    // The row the pencil makes under another name keeps the costs as typed.
    const Valor leida = Valor::lista({Valor("SEPS-080"), Valor("Fachadas"), Valor::bytes("A"),
                                      Valor("25"), Valor("2000"), Valor("1,5")});
    Valor nueva = Valor::lista({Valor("SEPS-100"), Valor("Fachadas"), Valor::bytes("A"),
                                Valor::bytes("25.0"), Valor::bytes("2000.0"), Valor::bytes("")});
    filaCosteConFormaLeida(nueva, leida);
    EXPECT_EQ(nueva.repr(), "[u'SEPS-100', u'Fachadas', 'A', u'25', u'2000', u'1,5']");
}

// The row the plug-in writes for a measure it did not change (its costs as it read them) is the
// host's row whole, the kind the user typed on it and all; a row of another measure or set, or
// with a cost the plug-in changed, is the plug-in's, texts that say the same kept.
TEST(ConFormaLeida, LaFilaDeUnaMedidaSinCambiosEsLaDelAnfitrionEntera) {
    const auto fila = [](const char* medida, const char* conjunto, Valor tipo,
                         std::initializer_list<Valor> costes) {
        Valor f = Valor::lista({Valor(medida), Valor(conjunto), std::move(tipo)});
        for (const Valor& c : costes) f.push(c);
        return f;
    };
    const Valor adicion = Valor::bytes("Adición de Aislamiento Térmico");
    const Valor plugin = fila("SATE", "Rehabilitación", adicion,
                              {Valor::bytes("40.0"), Valor::bytes("98000.0"), Valor::bytes("")});
    struct CasoFila {
        const char* nombre;
        Valor leida;
        bool entera;
    };
    const CasoFila casos[] = {
        {"tipo tecleado",
         fila("SATE", "Rehabilitación", Valor("SATE a medida"),
              {Valor("40"), Valor("98000"), Valor("1,5")}),
         true},
        {"de 8 bits",
         Valor::lista({Valor::bytes("SATE"), Valor::bytesDesdeUtf8("Rehabilitación"),
                       Valor::bytes("Fachadas"), Valor::bytes("40.0"), Valor::bytes("98000"),
                       Valor::bytes("x")}),
         true},
        {"celda de más",
         fila("SATE", "Rehabilitación", Valor("Mío"),
              {Valor("40"), Valor("98000"), Valor(""), Valor("nota")}),
         true},
        {"un coste como número",
         fila("SATE", "Rehabilitación", Valor("Mío"), {Valor(40.0), Valor("98000"), Valor()}),
         true},
        {"otra inversión",
         fila("SATE", "Rehabilitación", Valor("Mío"), {Valor("40"), Valor("97000"), Valor("")}),
         false},
        {"otra medida",
         fila("SATE 2", "Rehabilitación", Valor("Mío"), {Valor("40"), Valor("98000"), Valor("")}),
         false},
        {"otro conjunto",
         fila("SATE", "Otro", Valor("Mío"), {Valor("40"), Valor("98000"), Valor("")}), false},
        {"fila corta", fila("SATE", "Rehabilitación", Valor("Mío"), {Valor("40"), Valor("98000")}),
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(filaCosteDelAnfitrion(plugin, c.leida), c.entera);
        Valor nueva = Valor::lista(plugin.comoLista());
        filaCosteConFormaLeida(nueva, c.leida);
        EXPECT_EQ(nueva.mismoObjeto(c.leida), c.entera);
        if (!c.entera) {
            EXPECT_EQ(nueva[2].str(), adicion.str());
        }
    }
    // A cost the plug-in could not read and one it writes as "nan" stay the host's; so does
    // "NaN", which it reads as the same.
    const Valor conNan = fila("SATE", "Rehabilitación", adicion,
                              {Valor::bytes("40.0"), Valor::bytes("98000.0"), Valor::bytes("nan")});
    EXPECT_TRUE(filaCosteDelAnfitrion(conNan, fila("SATE", "Rehabilitación", Valor("Mío"),
                                                   {Valor("40"), Valor("98000"), Valor("NaN")})));
}

// The economic analysis: each cost row against the host's row of its measure and set wherever
// it stands, never against the row at its position; the prices as any list.
TEST(ConFormaLeida, LasFilasDeCostesSeComparanPorSuMedida) {
    const auto fila = [](const char* medida, const char* conjunto, Valor vida, Valor inversion) {
        return Valor::lista(
            {Valor(medida), Valor(conjunto), Valor::bytes("A"), vida, inversion, Valor::bytes("")});
    };
    const auto analisis = [](Valor precios, Valor filas) {
        return Valor::lista({Valor(false), precios, filas});
    };
    const Valor leido = analisis(Valor::lista({Valor("0,15")}),
                                 Valor::lista({fila("A", "Uno", Valor("25,5"), Valor("2000")),
                                               fila("B", "Uno", Valor("40"), Valor("1,5")),
                                               fila("A", "Dos", Valor("10"), Valor("300"))}));
    // The plug-in's rows set by set, the second set's first; B's investment changed.
    Valor nuevo =
        analisis(Valor::lista({Valor::bytes("0.15")}),
                 Valor::lista({fila("A", "Dos", Valor::bytes("10.0"), Valor::bytes("300.0")),
                               fila("A", "Uno", Valor::bytes(""), Valor::bytes("2000.0")),
                               fila("B", "Uno", Valor::bytes("40.0"), Valor::bytes("50.0"))}));
    analisisEconomicoConFormaLeida(nuevo, leido);
    EXPECT_EQ(nuevo[1].repr(), "[u'0,15']");
    const Valor& filas = nuevo[2];
    EXPECT_TRUE(filas[0].mismoObjeto(leido[2][2]));
    EXPECT_TRUE(filas[1].mismoObjeto(leido[2][0]));
    EXPECT_EQ(filas[2].repr(), "[u'B', u'Uno', 'A', u'40', '50.0', '']");
    EXPECT_FALSE(nuevo.mismoObjeto(leido));

    // Rows that all say the same, in the host's order: the host's analysis itself.
    Valor igual =
        analisis(Valor::lista({Valor::bytes("0.15")}),
                 Valor::lista({fila("A", "Uno", Valor::bytes(""), Valor::bytes("2000.0")),
                               fila("B", "Uno", Valor::bytes("40.0"), Valor::bytes("")),
                               fila("A", "Dos", Valor::bytes("10.0"), Valor::bytes("300.0"))}));
    analisisEconomicoConFormaLeida(igual, leido);
    EXPECT_TRUE(igual.mismoObjeto(leido));
}

}  // namespace
}  // namespace norv::interfazQiv
