// The construction library's records: layers and their U and mass, materials
// and groups made from maps and rows, the look-up by name, and the exchange
// of material rows and wall compositions with the host snapshot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/LibreriasQV4Z/menuCerramientos.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "tests/comun/fuenteHostFalsa.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace mc = qv4z::LibreriasQV4Z::menuCerramientos;

// The initialiser registers the environment before main runs any test. GoogleTest takes ownership
// of the pointer and deletes it, so nothing here may free it.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

// Records live in registries shared by the whole process, so each test starts by clearing them.
// The absolute counts checked below, such as four groups or one group, hold only because of that
// reset.
class Libreria : public ::testing::Test {
  protected:
    void SetUp() override { Proyecto::resetTodosObjetos(); }

    static std::shared_ptr<GrupoMaterial> grupo(const std::string& nombre) {
        return modelo::crear<GrupoMaterial>({{"nombre", nombre}});
    }
    // The group is optional because most tests never need one, but a material without it cannot be
    // written out as a host row. The vapour factor of 10 and the heat of 1000 are the same for all
    // materials made here, so only the arguments tell two of them apart.
    static std::shared_ptr<Material> material(const std::string& nombre, double e, double lambda,
                                              double rho, std::shared_ptr<GrupoMaterial> g = {}) {
        return modelo::crear<Material>({{"nombre", nombre},
                                        {"espesor", e},
                                        {"conductividad", lambda},
                                        {"densidad", rho},
                                        {"calorEspecifico", 1000.0},
                                        {"factorDifusionVaporAgua", 10.0},
                                        {"imagen", "ladrillo.bmp"},
                                        {"grupo", g}});
    }
};

// --- layers ----------------------------------------------------------------------------

TEST_F(Libreria, UYMasaDeDosCapas) {
    // U is the inverse of the summed thickness over conductivity, with no surface resistances
    // added: 0.2/0.5 + 0.05/0.05 = 0.4 + 1 = 1.4. The mass is 0.2·1000 + 0.05·40 = 202.
    auto s = modelo::crear<SistemaConstructivo>();
    s->incorporaMaterial(material("Ladrillo", 0.2, 0.5, 1000));
    s->incorporaMaterial(material("Lana", 0.05, 0.05, 40));
    EXPECT_DOUBLE_EQ(s->U(), 1.0 / 1.4);
    EXPECT_DOUBLE_EQ(s->masaM2(), 202.0);
    EXPECT_EQ(s->materiales().size(), 2u);
    // The same numbers without any record.
    const CapaTermica capas[] = {{0.2, 0.5, 1000}, {0.05, 0.05, 40}};
    EXPECT_DOUBLE_EQ(transmitanciaCapas(capas), 1.0 / 1.4);
    EXPECT_DOUBLE_EQ(masaCapas(capas), 202.0);
}

TEST_F(Libreria, CadaCapaConSuPropioEspesorYHuecos) {
    auto m = material("Ladrillo", 0.1, 0.5, 1000);
    auto s = modelo::crear<SistemaConstructivo>();
    s->incorporaMaterial(m);
    s->incorporaMaterial(m);
    // Thickness belongs to the slot and not to the material, so the same record can sit in two
    // slots with different values.
    s->set("espesorMaterial2", 0.2);
    m->set("espesor", 9.0);  // the slots keep what they were given
    // With slots of 0.1 and 0.2 the mass is 100 + 200 = 300 and the resistance 0.2 + 0.4 = 0.6.
    // Had the new 9.0 of the material leaked into the slots, both numbers would be far off.
    EXPECT_DOUBLE_EQ(s->masaM2(), 300.0);
    EXPECT_DOUBLE_EQ(s->U(), 1.0 / 0.6);
    // Slots 1 and 3 used, 2 empty: both count; the next layer fills slot 2.
    auto t = modelo::crear<SistemaConstructivo>();
    t->ponerCapa(1, m, 0.1);
    t->ponerCapa(3, m, 0.3);
    EXPECT_EQ(t->slotsUsados(), (std::vector<int>{1, 3}));
    // The empty slot in the middle does not end the sum: 0.1·1000 + 0.3·1000 = 400.
    EXPECT_DOUBLE_EQ(t->masaM2(), 400.0);
    t->incorporaMaterial(material("Yeso", 0.01, 0.3, 800));
    EXPECT_EQ(t->slotsUsados(), (std::vector<int>{1, 2, 3}));
    // Adding a material without giving a thickness copies the material's own one into the slot it
    // fills.
    EXPECT_EQ(t->espesor(2), 0.01);
    // A new list at each read.
    auto lista = t->materiales();
    lista.clear();
    EXPECT_EQ(t->materiales().size(), 3u);
}

TEST_F(Libreria, PorElPrincipioYConstruccionLlena) {
    auto s = modelo::crear<SistemaConstructivo>();
    std::vector<std::shared_ptr<Material>> ms;
    for (int i = 1; i <= 3; ++i) {
        // Each material gets a different thickness, so that a shift moving materials without their
        // thicknesses would show up.
        ms.push_back(material("M" + std::to_string(i), 0.01 * i, 1.0, 100));
        s->incorporaMaterial(ms.back());
    }
    auto primero = material("Primero", 0.5, 1.0, 100);
    // Adding at the front moves the existing layers up one slot, each with its thickness: the 0.03
    // of M3 goes from slot 3 to slot 4.
    s->incorporaMaterialPorElPrincipio(primero);
    EXPECT_EQ(s->materiales(),
              (std::vector<std::shared_ptr<Material>>{primero, ms[0], ms[1], ms[2]}));
    EXPECT_EQ(s->espesor(1), 0.5);
    EXPECT_EQ(s->espesor(4), 0.03);
    EXPECT_FALSE(s->material(5));

    while (s->materiales().size() < 14) s->incorporaMaterial(ms[0]);
    // Fourteen slots is the limit. The list is kept here to prove that a refused layer changes
    // nothing, which matters most at the front, where a shift done before the refusal would lose
    // the last layer.
    const auto antes = s->materiales();
    // Both ways of adding share one signature, so pointers to members let the same checks run on
    // each.
    for (auto anadir : {&SistemaConstructivo::incorporaMaterial,
                        &SistemaConstructivo::incorporaMaterialPorElPrincipio}) {
        try {
            (s.get()->*anadir)(primero);
            ADD_FAILURE() << "a fifteenth layer was accepted";
        } catch (const modelo::ErrorModelo& e) {
            // The construction was never named, so the message carries its default name, spelled
            // as it is in the model.
            EXPECT_NE(std::string(e.what()).find("Sistema Construtivo"), std::string::npos);
        }
        EXPECT_EQ(s->materiales(), antes);
    }
}

TEST_F(Libreria, UImposibleEsUnErrorQueNombraCapa) {
    auto vacio = modelo::crear<SistemaConstructivo>();
    EXPECT_EQ(vacio->repr(), "SistemaConstructivo: Sistema Construtivo");
    // A sum over no layers is simply zero, so the mass has a value where U, an inverse of zero,
    // has none.
    EXPECT_DOUBLE_EQ(vacio->masaM2(), 0.0);
    EXPECT_THROW(vacio->U(), modelo::ErrorModelo);

    // One faulty layer per case: a conductivity of zero, which cannot divide, or a slot that holds
    // a material but no thickness.
    struct Caso {
        double lambda;
        std::optional<double> espesor;
        const char* texto;
    };
    for (const Caso& c :
         {Caso{0.0, 0.1, "capa 2 (Roto)"}, Caso{0.5, std::nullopt, "capa 2 (Roto)"}}) {
        auto s = modelo::crear<SistemaConstructivo>();
        s->set("nombre", "Muro");
        // A good first layer makes the expected text meaningful: the error has to point at slot 2
        // and not just at the first layer met.
        s->incorporaMaterial(material("Bien", 0.1, 0.5, 100));
        // An empty Dato leaves the slot without a thickness. It is passed explicitly because
        // leaving the value out is a different thing from giving the material's own 0.1.
        s->ponerCapa(2, material("Roto", 0.1, c.lambda, 100),
                     c.espesor ? modelo::Dato(*c.espesor) : modelo::Dato());
        try {
            s->U();
            ADD_FAILURE() << "U gave a value";
        } catch (const modelo::ErrorModelo& e) {
            const std::string t = e.what();
            EXPECT_NE(t.find("SistemaConstructivo: Muro"), std::string::npos) << t;
            EXPECT_NE(t.find(c.texto), std::string::npos) << t;
        }
    }
    // Every layer without thickness: no resistance at all.
    auto cero = modelo::crear<SistemaConstructivo>();
    // The conductivity is valid here, so no single layer is at fault. It is the total, 0/0.5 = 0,
    // that cannot be inverted.
    cero->ponerCapa(1, material("A", 0.0, 0.5, 100), 0.0);
    EXPECT_THROW(cero->U(), modelo::ErrorModelo);
}

TEST_F(Libreria, ValidadoresDeLosEspesores) {
    auto s = modelo::crear<SistemaConstructivo>();
    auto errores = s->getDiccErrores();
    // The first material is required, so a construction just made already has an error.
    EXPECT_TRUE(errores.count("material1"));
    EXPECT_FALSE(errores.count("espesorMaterial5"));  // an empty slot is never an error
    s->incorporaMaterial(material("A", 0.1, 0.5, 100));
    // A thickness is checked once its slot holds a material, and then zero counts as an error just
    // as an empty value does a few lines below.
    s->ponerCapa(5, material("B", 0.1, 0.5, 100), 0.0);
    errores = s->getDiccErrores();
    EXPECT_FALSE(errores.count("material1"));
    EXPECT_TRUE(errores.count("espesorMaterial5"));
    s->set("espesorMaterial5", modelo::Dato());
    EXPECT_TRUE(s->getDiccErrores().count("espesorMaterial5"));
    s->set("espesorMaterial5", 0.02);
    // Slots 2 to 4 are still empty at this point, so a gap between used layers does not make the
    // construction incorrect.
    EXPECT_TRUE(s->esCorrecto());
}

// --- materials and groups ------------------------------------------------------------------

TEST_F(Libreria, ConstructoresDesdeMapas) {
    // With no map at all the defaults of the model apply, and the later checks on "defecto.bmp"
    // and "C" compare against these.
    auto g = GrupoMaterial::crear();
    EXPECT_EQ(g->nombre(), "Grupo");
    EXPECT_EQ(g->getText("imagen"), "defecto.bmp");
    EXPECT_EQ(g->getText("tipo"), "C");
    auto fila = GrupoMaterial::crear(
        {{"NAME", "Aislantes"}, {"IMAGE", "a.bmp"}, {"TYPE", "X"}, {"GRUPO", "nada"}},
        {{"nombre", "otro"}});
    // The columns of a table row win over the keywords, so "otro" is dropped. The surplus GRUPO
    // column is ignored without an error.
    EXPECT_EQ(fila->nombre(), "Aislantes");
    EXPECT_EQ(fila->getText("imagen"), "a.bmp");
    // An empty map counts as no map, and only then do the keywords give the values.
    EXPECT_EQ(GrupoMaterial::crear({}, {{"nombre", "Kw"}})->nombre(), "Kw");
    // Without TYPE the map itself is the field values; the keywords are lost.
    auto sinTipo = GrupoMaterial::crear({{"nombre", "Del mapa"}}, {{"imagen", "kw.bmp"}});
    EXPECT_EQ(sinTipo->nombre(), "Del mapa");
    EXPECT_EQ(sinTipo->getText("imagen"), "defecto.bmp");

    // A group given as text is looked up by name among the existing groups, and the material then
    // holds that very record, not a copy.
    EXPECT_EQ(Material::crear({{"grupo", "Aislantes"}})->grupo(), fila);
    // An unknown name leaves the material without a group instead of creating one.
    EXPECT_FALSE(Material::crear({{"grupo", "Ninguno"}})->grupo());
    // The four are the default group, "Aislantes", "Kw" and "Del mapa". "Kw" counts although no
    // variable here holds it.
    EXPECT_EQ(GrupoMaterial::objects.count(), 4u);  // no group was made
    EXPECT_EQ(Material::crear({{"grupo", g}})->grupo(), g);
    EXPECT_EQ(Material::crear({{"nombre", "Mapa"}}, {{"nombre", "Kw"}})->nombre(), "Mapa");
}

TEST_F(Libreria, BuscarPorNombre) {
    // The double backslash stores the escape as literal characters, a backslash followed by xe1.
    // The look-up has to undo it before comparing, whereas the next record holds the single byte
    // 0xE1.
    auto escapado = Material::crear({{"nombre", Valor::bytes("L\\xe1mina")}});
    Material::crear({{"nombre", Valor::bytes("L\xe1mina")}});
    Material::crear({{"nombre", Valor::bytes("Lámina")}});  // UTF-8 bytes: no match
    // The escape lacks its second digit. This record stands before both "Yeso" records, so finding
    // those means walking past it.
    auto malo = Material::crear({{"nombre", Valor::bytes("Roto\\x4")}});
    auto texto = Material::crear({{"nombre", "Yeso"}});
    Material::crear({{"nombre", "Yeso"}});
    // Several records can match, and the first one created is returned.
    EXPECT_EQ(Material::getPorNombre("Lámina"), escapado);
    escapado->delete_();
    auto latin1 = Material::getPorNombre("Lámina");
    ASSERT_TRUE(latin1);
    // The raw bytes show which record was found: the single-byte one and not the one stored as
    // UTF-8, which would also print as the same word.
    EXPECT_EQ(latin1->get("nombre").valor().crudo(), "L\xe1mina");
    EXPECT_EQ(Material::getPorNombre("Yeso"), texto);
    EXPECT_FALSE(Material::getPorNombre("Nada"));
    (void)malo;  // a malformed escape does not stop the walk
}

TEST_F(Libreria, FilaDeLaTablaDeMateriales) {
    auto m = modelo::crear<Material>();
    // Order of a table row: name, thickness, conductivity, density, specific heat, vapour factor,
    // image, type, group. A host row differs from this: it has the group eighth and the vapour
    // factor last.
    const qv4z::Lista fila{Valor("Corcho"), Valor("0,04"), Valor("0,035"),
                           Valor(120),      Valor(1560.0), Valor(""),
                           Valor("c.bmp"),  Valor("X"),    Valor::bytes("Aislantes")};
    // Set beforehand so that the check below can tell a value left alone from one overwritten with
    // zero.
    m->set("factorDifusionVaporAgua", 7.0);
    m->importarDatosBBDD(fila);
    EXPECT_DOUBLE_EQ(m->getFloat("conductividad"), 0.035);
    EXPECT_DOUBLE_EQ(m->getFloat("espesor"), 0.04);
    EXPECT_DOUBLE_EQ(m->getFloat("factorDifusionVaporAgua"), 7.0);  // empty entry 5
    // The row says "X", but the import does not take the type, so the default stays.
    EXPECT_EQ(m->getText("tipo"), "C");
    auto otro = modelo::crear<Material>();
    auto fila2 = fila;
    // Numbers may come as numbers or as text, with a decimal comma or without, and 0.035 has to
    // read the same as "0,035".
    fila2[2] = 0.035;
    fila2[5] = Valor("5");
    otro->importarDatosBBDD(fila2);
    EXPECT_DOUBLE_EQ(otro->getFloat("conductividad"), 0.035);
    EXPECT_DOUBLE_EQ(otro->getFloat("factorDifusionVaporAgua"), 5.0);
    // The first import made the group and the second found it by name, so both materials share one
    // record.
    EXPECT_EQ(otro->grupo(), m->grupo());
    EXPECT_EQ(GrupoMaterial::objects.count(), 1u);
    // A short row and a text in a number column are clear errors.
    auto roto = modelo::crear<Material>();
    EXPECT_THROW(roto->importarDatosBBDD(qv4z::Lista(fila.begin(), fila.begin() + 5)),
                 modelo::ErrorModelo);
    fila2[3] = Valor("mucho");
    // Entry 3 is the density. Unlike the empty vapour factor, a number column holding words stops
    // the import.
    EXPECT_THROW(roto->importarDatosBBDD(fila2), modelo::ErrorModelo);
}

// --- host rows -----------------------------------------------------------------------------

TEST_F(Libreria, FilaDeMaterialDelAnfitrion) {
    auto g = grupo("Aislantes");
    struct Caso {
        const char* nombre;
        modelo::Dato mu;
        double densidad;
        Valor muEsperado;
        Valor densidadEsperada;
    };
    // Density and vapour factor leave as integers, cut and not rounded: 12.7 gives 12 and 80.6
    // gives 80. A missing or unreadable vapour factor becomes 0.
    for (const Caso& c : {Caso{"sin mu", modelo::Dato(), 30.0, Valor(0), Valor(30)},
                          Caso{"mu 12.7", 12.7, 80.6, Valor(12), Valor(80)},
                          Caso{"mu texto", "alto", 80.0, Valor(0), Valor(80)}}) {
        auto m = material("Lana €", 0.05, 0.04, c.densidad, g);
        m->set("factorDifusionVaporAgua", c.mu);
        const Valor fila = m->exportarAAplicacionQiv();
        ASSERT_EQ(fila.size(), 9u) << c.nombre;
        // In cp1252 the euro sign is the single byte 0x80, so this shows the name was encoded for
        // the host and not passed on as UTF-8.
        EXPECT_EQ(fila[0].crudo(), "Lana \x80") << c.nombre;
        // The type is checked along with the value, so that a floating 80.0 cannot stand in for
        // the integer 80.
        EXPECT_TRUE(fila[3].esEntero() && fila[3] == c.densidadEsperada) << c.nombre;
        EXPECT_TRUE(fila[8].esEntero() && fila[8] == c.muEsperado) << c.nombre;
        EXPECT_EQ(fila[6].crudo(), "C");
        EXPECT_EQ(fila[7].crudo(), "Aislantes");
    }
    // Without a group or with a name cp1252 lacks: a clear error.
    EXPECT_THROW(material("Suelto", 0.1, 1.0, 1.0)->exportarAAplicacionQiv(), modelo::ErrorModelo);
    // This one has a group, so the name alone causes the failure. Cyrillic letters have no place
    // in cp1252, and the export throws instead of replacing them.
    EXPECT_THROW(material("Лана", 0.1, 1.0, 1.0, g)->exportarAAplicacionQiv(), qv4z::ErrorValor);
}

TEST_F(Libreria, FilaDelAnfitrionAMaterial) {
    // Builds a host row of eight items, without the vapour factor that may follow as a ninth.
    // Tests that need the ninth push it on afterwards.
    const auto fila = [](const char* grupo, Valor densidad) {
        return Valor::lista({Valor::bytes("Ladrillo \x80"), Valor(0.115), Valor(0.5), densidad,
                             Valor(1000), Valor::bytes("l.bmp"), Valor::bytes("C"),
                             Valor::bytes(grupo)});
    };
    auto m = modelo::crear<Material>();
    m->set("factorDifusionVaporAgua", 3.0);
    // The literal is split in two because a hex escape takes every hex digit that follows, and the
    // "b" of "bricas" would be read as part of it.
    m->importarDeQiv(
        fila("F\xe1"
             "bricas",
             Valor(900)));  // eight items
    EXPECT_EQ(m->nombre(), "Ladrillo €");
    EXPECT_EQ(m->grupo()->nombre(), "Fábricas");
    EXPECT_DOUBLE_EQ(m->getFloat("densidad"), 900.0);
    // With eight items there is no vapour factor to read, so the 3.0 set before the import
    // remains.
    EXPECT_DOUBLE_EQ(m->getFloat("factorDifusionVaporAgua"), 3.0);
    // The record also keeps the row as it arrived, still in host bytes, while the fields above
    // hold decoded text.
    EXPECT_EQ(m->get("datosOriginalQiv").valor()[7].crudo(),
              "F\xe1"
              "bricas");
    // The empty and the unreadable vapour factor only have to pass without an error; the value
    // checked after the loop comes from the last turn, 25.
    for (Valor mu : {Valor(""), Valor("no"), Valor(25)}) {
        Valor f = fila(
            "F\xe1"
            "bricas",
            Valor(900));
        f.push(mu);
        m->importarDeQiv(f);
    }
    EXPECT_DOUBLE_EQ(m->getFloat("factorDifusionVaporAgua"), 25.0);
    EXPECT_EQ(GrupoMaterial::objects.count(), 1u);  // made once, found later
    auto aire = modelo::crear<Material>();
    // An unreadable density is taken as 0 for the air chamber group. The same kind of text under
    // group "G" below is an error.
    aire->importarDeQiv(fila("C\xe1maras de aire", Valor("ninguna")));
    EXPECT_DOUBLE_EQ(aire->getFloat("densidad"), 0.0);
    // Short rows and texts in number items name the item.
    auto roto = modelo::crear<Material>();
    EXPECT_THROW(roto->importarDeQiv(Valor::lista({Valor::bytes("x")})), modelo::ErrorModelo);
    try {
        roto->importarDeQiv(fila("G", Valor("mucha")));
        ADD_FAILURE();
    } catch (const qv4z::CifraIlegible& e) {
        // The whole message is compared, because it must name both the field and the material,
        // with the name decoded from host bytes.
        EXPECT_STREQ(e.what(),
                     "el dato «densidad» del material «Ladrillo €» («mucha») no es un número");
    }
    // A decimal comma is read as the host reads it.
    auto conComa = modelo::crear<Material>();
    conComa->importarDeQiv(fila("G", Valor("1800,5")));
    EXPECT_DOUBLE_EQ(conComa->getFloat("densidad"), 1800.5);
    // The row may be left out of the call, but a record just made then has nothing to read and
    // throws.
    EXPECT_THROW(modelo::crear<Material>()->importarDeQiv(), modelo::ErrorModelo);
}

// --- compositions ----------------------------------------------------------------------------

class Composiciones : public Libreria {
  protected:
    // The base reset has to come first, so that the project is created after the registries are
    // cleared and not wiped by them.
    void SetUp() override {
        Libreria::SetUp();
        p = Proyecto::crear();
    }
    // Each call makes new groups and materials, even when the names repeat, so two constructions
    // called "Muro" share only their name and project.
    std::shared_ptr<SistemaConstructivo> sistema(const std::string& nombre) {
        auto g = grupo("Fábricas");
        auto s = modelo::crear<SistemaConstructivo>({{"nombre", nombre}, {"proyecto", p}});
        s->incorporaMaterial(material("Ladrillo", 0.115, 0.567, 1140, g));
        s->incorporaMaterial(material("Lana", 0.04, 0.035, 30.0, grupo("Aislantes")));
        // Slot 3 takes the record of slot 1 at 0.07 instead of 0.115, so the mass is 0.115·1140 +
        // 0.04·30 + 0.07·1140 = 212.1.
        s->ponerCapa(3, s->material(1), 0.07);  // the same material, another thickness
        return s;
    }
    // The Valor returned shares the list with the snapshot and is no copy, so a push on it
    // lengthens the snapshot's own list.
    Valor composiciones() const { return p->qiv()->listadoComposicionesCerramientos(); }
    Valor nombres() const { return p->qiv()->listadoNombresSistemasConstrutivos(); }
    std::shared_ptr<Proyecto> p;
};

// Names are compared as raw bytes and the two totals as doubles, but the layer rows must agree
// exactly in value and type, since an integer and a float that compare equal would still be a
// different row.
void esperarIgualesValorAValor(const Valor& a, const Valor& b) {
    auto& x = *a.comoObjeto();
    auto& y = *b.comoObjeto();
    EXPECT_EQ(x.get("nombre").crudo(), y.get("nombre").crudo());
    EXPECT_DOUBLE_EQ(x.get("transmitancia").comoFloat(), y.get("transmitancia").comoFloat());
    EXPECT_DOUBLE_EQ(x.get("peso").comoFloat(), y.get("peso").comoFloat());
    const auto& fa = x.get("materiales").comoLista();
    const auto& fb = y.get("materiales").comoLista();
    // On a mismatch this leaves the function, which keeps the loop from indexing past the end of
    // the shorter list.
    ASSERT_EQ(fa.size(), fb.size());
    for (std::size_t i = 0; i < fa.size(); ++i) {
        ASSERT_EQ(fa[i].size(), 9u);
        for (int k = 0; k < 9; ++k) {
            EXPECT_EQ(fa[i][k], fb[i][k]) << "capa " << i << " dato " << k;
            EXPECT_EQ(fa[i][k].tipo(), fb[i][k].tipo()) << "capa " << i << " dato " << k;
        }
    }
}

TEST_F(Composiciones, IdaYVueltaValorAValor) {
    auto s = sistema("Muro €");
    s->exportarAAplicacionQiv();
    // The second export must add nothing, which the sizes of 1 just below confirm.
    s->exportarAAplicacionQiv();
    ASSERT_EQ(composiciones().size(), 1u);
    ASSERT_EQ(nombres().size(), 1u);
    const Valor primera = composiciones()[0];
    const auto& c = *primera.comoObjeto();
    EXPECT_EQ(c.get("nombre").crudo(), "Muro \x80");  // cp1252 out and back
    EXPECT_DOUBLE_EQ(c.get("transmitancia").comoFloat(), s->U());
    EXPECT_DOUBLE_EQ(c.get("peso").comoFloat(), s->masaM2());
    const auto& filas = c.get("materiales").comoLista();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0][1], Valor(0.115));
    // The row carries the thickness of its slot, 0.07, and not the 0.115 of the material.
    EXPECT_EQ(filas[2][1], Valor(0.07));

    // Read back into another project, then written out again: the same values.
    auto q = Proyecto::crear();
    // Only the composition is handed over, without the list of names, and the import needs no more
    // than that.
    q->qiv()->set("listadoComposicionesCerramientos", Valor::lista({primera}));
    importarComposicionesDeQiv(*q);
    auto leido = SistemaConstructivo::objects.get({{"proyecto", q}});
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->nombre(), "Muro €");
    EXPECT_EQ(leido->espesor(3), 0.07);
    // Values equal to the first material's: it is reused. The third layer's
    // row carries its own thickness, so it is another material of that name.
    EXPECT_EQ(leido->material(1), s->material(1));
    EXPECT_NE(leido->material(3), s->material(1));
    EXPECT_EQ(leido->material(3)->nombre(), "Ladrillo");
    // The list has to be emptied first. With the composition still there under the same name, the
    // export would write nothing, and the comparison below would set the original against itself.
    q->qiv()->set("listadoComposicionesCerramientos", Valor::lista());
    leido->exportarAAplicacionQiv();
    esperarIgualesValorAValor(q->qiv()->listadoComposicionesCerramientos()[0], primera);
}

TEST_F(Composiciones, ReutilizaMaterialesIgualesEnLosSieteValores) {
    auto g = grupo("Fábricas");
    auto m = material("Ladrillo", 0.115, 0.5, 1100, g);
    auto s = modelo::crear<SistemaConstructivo>({{"nombre", "A"}, {"proyecto", p}});
    s->incorporaMaterial(m);
    s->exportarAAplicacionQiv();
    auto otro = modelo::crear<SistemaConstructivo>({{"proyecto", p}});
    // The row read back equals the material it came from, so the construction takes that record
    // instead of making a new one.
    otro->importarDeQiv(composiciones()[0]);
    EXPECT_EQ(otro->material(1), m);
    // Another thickness: a second material of the same name.
    Valor c = composiciones()[0].copiaProfunda();
    // This still shares the list inside the copy, so the write on the next line reaches the
    // composition imported below.
    Valor capas = c.comoObjeto()->get("materiales");
    capas[0][1] = 0.2;
    auto tercero = modelo::crear<SistemaConstructivo>({{"proyecto", p}});
    tercero->importarDeQiv(c);
    EXPECT_NE(tercero->material(1), m);
    EXPECT_EQ(tercero->material(1)->nombre(), "Ladrillo");
    EXPECT_EQ(GrupoMaterial::objects.count(), 1u);
    // A fractional density comes back truncated: no longer the same material.
    auto fraccion = material("Ladrillo", 0.115, 0.5, 1100.5, g);
    auto conFraccion = modelo::crear<SistemaConstructivo>({{"nombre", "B"}, {"proyecto", p}});
    conFraccion->incorporaMaterial(fraccion);
    conFraccion->exportarAAplicacionQiv();
    auto leido = modelo::crear<SistemaConstructivo>({{"proyecto", p}});
    // Entry 1 is "B", whose density went out as 1100 after being cut from 1100.5. That differs
    // from its own material but equals the first one, so the first is what comes back.
    leido->importarDeQiv(composiciones()[1]);
    EXPECT_NE(leido->material(1), fraccion);
    EXPECT_EQ(leido->material(1), m);
}

TEST_F(Composiciones, MasDeCatorceCapasSeAvisan) {
    Valor filas = Valor::lista();
    // Sixteen different names, two more than fit, so no layer can reuse the material of another
    // and the count below is exact.
    for (int i = 0; i < 16; ++i) {
        filas.push(Valor::lista({Valor::bytes("Capa " + std::to_string(i)), Valor(0.01), Valor(1.0),
                                 Valor(100), Valor(1000), Valor::bytes(""), Valor::bytes("C"),
                                 Valor::bytes("G"), Valor(1)}));
    }
    p->qiv()->set("listadoComposicionesCerramientos",
                  Valor::lista({Valor(mc::composicionCerramiento::crear(
                      {.nombre = Valor::bytes("Gruesa"), .materiales = filas}))}));
    importarComposicionesDeQiv(*p);
    auto s = sistemaConstructivoDeQiv(*p, "Gruesa");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->materiales().size(), 14u);
    // The two surplus rows are dropped before any material is made from them, so they leave no
    // orphan records.
    EXPECT_EQ(Material::objects.count(), 14u);
    const auto avisos = avisosImportacion(*p);
    ASSERT_EQ(avisos.size(), 1u);
    // The warning gives the number of layers found, 16, and not the 14 that were kept.
    EXPECT_NE(avisos[0].find("16 capas"), std::string::npos) << avisos[0];
    EXPECT_FALSE(sistemaConstructivoDeQiv(*p, "Otra"));
}

TEST_F(Composiciones, NombreYComposicionJuntosONinguno) {
    // U cannot be computed: neither the name nor the composition goes in.
    auto roto = modelo::crear<SistemaConstructivo>({{"nombre", "Roto"}, {"proyecto", p}});
    // The slot has a thickness and the material a group, so the zero conductivity is the one thing
    // that stops the export.
    roto->ponerCapa(1, material("Sin lambda", 0.1, 0.0, 10, grupo("G")), 0.1);
    EXPECT_THROW(roto->exportarAAplicacionQiv(), modelo::ErrorModelo);
    // A name cp1252 cannot hold.
    auto griego = sistema("Τοίχος");
    EXPECT_THROW(griego->exportarAAplicacionQiv(), qv4z::ErrorValor);
    // Both lists are checked after the two failures: whatever can fail must do so before either
    // list is touched, or a name could remain without its composition.
    EXPECT_EQ(nombres().size(), 0u);
    EXPECT_EQ(composiciones().size(), 0u);
    // A composition already there by name is not written again, nor is its name.
    auto s = sistema("Muro");
    s->exportarAAplicacionQiv();
    auto mismo = sistema("Muro");
    // A fourth layer makes the two constructions differ, which shows that the match is by name
    // alone and that the first composition stays as it was.
    mismo->ponerCapa(4, mismo->material(2), 0.5);
    mismo->exportarAAplicacionQiv();
    EXPECT_EQ(composiciones().size(), 1u);
    EXPECT_EQ(nombres().size(), 1u);
}

TEST_F(Composiciones, ConElIndiceAbiertoLasListasQuedanIgual) {
    // The index stays open until the end of the test, so all the exports below run with it in
    // place and must give the same lists as without it.
    const IndiceComposicionesQiv indice(*p->qiv());
    // An index on another snapshot is not this one's.
    auto otro = Proyecto::crear();
    const IndiceComposicionesQiv ajeno(*otro->qiv());
    sistema("Muro")->exportarAAplicacionQiv();
    sistema("Muro")->exportarAAplicacionQiv();
    EXPECT_EQ(composiciones().size(), 1u);
    EXPECT_EQ(nombres().size(), 1u);
    // Exports of this project must not go through the index opened on the other snapshot.
    EXPECT_EQ(otro->qiv()->listadoComposicionesCerramientos().size(), 0u);

    // Lengthened behind it: the new name is seen.
    composiciones().push(
        Valor(mc::composicionCerramiento::crear({.nombre = Valor::bytes("Otro")})));
    nombres().push(Valor::bytes("Otro"));
    sistema("Otro")->exportarAAplicacionQiv();
    // An index that missed the push would not find "Otro" and would add it again, giving three
    // entries.
    EXPECT_EQ(composiciones().size(), 2u);
    EXPECT_EQ(nombres().size(), 2u);

    // Replaced behind it: read again, so the name goes into the new lists.
    p->qiv()->set("listadoComposicionesCerramientos", Valor::lista());
    p->qiv()->set("listadoNombresSistemasConstrutivos", Valor::lista());
    // "Muro" was in the old lists. An index still relying on them would take it as present and
    // write nothing, leaving the new lists empty.
    sistema("Muro")->exportarAAplicacionQiv();
    EXPECT_EQ(composiciones().size(), 1u);
    EXPECT_EQ(nombres().size(), 1u);
}

TEST_F(Composiciones, CapaRotaNombraComposicionYCapa) {
    // The row has three items, the last a text where the conductivity belongs. Its layer is
    // counted from 1 in the message.
    Valor filas = Valor::lista({Valor::lista({Valor::bytes("A"), Valor(0.1), Valor("x")})});
    p->qiv()->set("listadoComposicionesCerramientos",
                  Valor::lista({Valor(mc::composicionCerramiento::crear(
                      {.nombre = Valor::bytes("Mala"), .materiales = filas}))}));
    try {
        importarComposicionesDeQiv(*p);
        ADD_FAILURE();
    } catch (const modelo::ErrorModelo& e) {
        EXPECT_NE(std::string(e.what()).find("SistemaConstructivo: Mala, capa 1"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
