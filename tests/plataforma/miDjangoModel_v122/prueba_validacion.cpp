/*
 * Checks how records of the model validate their fields. A table of single-field cases runs
 * through one parameterised test, which stores a value, asks for the errors of that field and then
 * compares the answer for the whole record. The later tests cover what a table cannot: descriptors
 * changed on one record, the order of errors, loose attributes and which base wins when several
 * declare the same field. Setting a value never reports anything here; errors appear only when a
 * test asks for them.
 */
#include <cmath>
#include <functional>
#include <set>

#include "base.h"

namespace prueba {
namespace {

using modelo::Dato;
using modelo::Errores;

// The record comes from a function, not a ready object, so each case builds its own inside the
// test body and not while the parameter table is being filled.
struct CasoValidacion {
    const char* nombre;
    std::function<std::shared_ptr<Model>()> registro;
    const char* campo;
    Dato valor;
    std::vector<std::string> errores;  // a fragment of each expected text, in order
    // GoogleTest finds this by argument lookup and prints the case name in failures instead of a
    // dump of the bytes.
    friend void PrintTo(const CasoValidacion& c, std::ostream* os) { *os << c.nombre; }
};

// The thickness of 0.5 satisfies the one required field, so a case on another field sees only its
// own errors.
std::shared_ptr<Model> elemento() {
    return modelo::crear<Elemento>({{"espesor", 0.5}});
}
std::shared_ptr<Model> muro() {
    return modelo::crear<Muro>({{"espesor", 0.5}});
}
std::shared_ptr<Model> edificio() {
    return modelo::crear<Edificio>();
}

class Validacion : public ConRegistrosVacios,
                   public ::testing::WithParamInterface<CasoValidacion> {};

TEST_P(Validacion, OpcionesDelCampo) {
    const auto& c = GetParam();
    auto r = c.registro();
    // Stored unchecked whatever it is.
    r->set(c.campo, c.valor);
    // The value must read back as it was stored, except for a text put in a date field, such as
    // "29/02/2020". The order of the conditions matters: valor() is reached only once esValor()
    // holds, which a related record need not meet.
    if (!c.valor.esValor() || !c.valor.valor().esTexto() ||
        r->clase().campo(c.campo)->tipo() != modelo::TipoCampo::DateField) {
        EXPECT_EQ(r->get(c.campo), c.valor);
    }
    auto errores = r->getListaErroresDeDescriptor(c.campo);
    // Stops the test on a different count, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(errores.size(), c.errores.size()) << ::testing::PrintToString(errores);
    for (std::size_t i = 0; i < errores.size(); ++i) {
        EXPECT_NE(errores[i].find(c.errores[i]), std::string::npos) << errores[i];
    }
    // The whole record agrees with the single field only because the functions above leave every
    // other field valid.
    EXPECT_EQ(r->esCorrecto(), c.errores.empty());
    auto dicc = r->getDiccErrores();
    if (c.errores.empty()) {
        EXPECT_TRUE(dicc.empty());
    } else {
        EXPECT_EQ(dicc.size(), 1u);
        EXPECT_EQ(dicc[c.campo].size(), c.errores.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modelo, Validacion,
    ::testing::Values(
        CasoValidacion{
            "obligatorioSinValor", elemento, "espesor", Dato(), {"«Espesor» es obligatorio"}},
        CasoValidacion{"obligatorioTextoVacio", elemento, "espesor", "", {"obligatorio"}},
        CasoValidacion{"bajoElMinimo", elemento, "espesor", -0.1, {"mayor o igual que 0"}},
        CasoValidacion{"minimoIncluido", elemento, "espesor", 0.0, {}},
        CasoValidacion{"maximoIncluido", elemento, "espesor", 2, {}},
        CasoValidacion{"sobreElMaximo", elemento, "espesor", 2.5, {"menor o igual que 2"}},
        CasoValidacion{"textoNumericoDelAnfitrion", elemento, "espesor", "0.5", {}},
        CasoValidacion{"textoNoNumerico", elemento, "espesor", "grueso", {"debe ser un número"}},
        // Not numbers of a building: refused like a text that reads as none.
        CasoValidacion{"infinito", elemento, "area", HUGE_VAL, {"«Superficie» debe ser un número"}},
        CasoValidacion{"menosInfinitoSinMinimo", muro, "altura", -HUGE_VAL, {"debe ser un número"}},
        CasoValidacion{"textoInfinito", elemento, "area", "inf", {"debe ser un número"}},
        CasoValidacion{
            "minimoEstrictoIgual", elemento, "area", 0.0, {"«Superficie» debe ser mayor que 0"}},
        CasoValidacion{"minimoEstrictoSuperado", elemento, "area", 0.01, {}},
        CasoValidacion{"noObligatorioSinValor", elemento, "area", Dato(), {}},
        CasoValidacion{"campoRedeclaradoEnLaSubclase",
                       muro,
                       "area",
                       0.5,
                       {"«Área del muro» debe ser mayor o igual que 1"}},
        CasoValidacion{"opcionNoPermitida", muro, "color", "rojo", {"no tiene un valor permitido"}},
        CasoValidacion{"opcionPermitida", muro, "color", "gris", {}},
        CasoValidacion{"largoMaximo", edificio, "nombre", "abcdef", {"más de 5 caracteres"}},
        CasoValidacion{"largoEnLetrasNoEnBytes", edificio, "nombre", "ñáéíó", {}},
        CasoValidacion{"fechaValida", elemento, "fecha", "29/02/2020", {}},
        CasoValidacion{
            "fechaImposible", elemento, "fecha", "31/02/2021", {"no es una fecha válida"}},
        CasoValidacion{"relacionDeOtraClase",
                       elemento,
                       "edificio",
                       Dato(std::make_shared<Muro>()),
                       {"no es un registro válido"}},
        CasoValidacion{
            "relacionNoRegistro", elemento, "edificio", 3, {"no es un registro válido"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ConRegistrosVacios, ValidadorConOpcionesYDescriptorPorRegistro) {
    auto r1 = modelo::crear<Elemento>({{"espesor", 0.05}});
    auto r2 = modelo::crear<Elemento>({{"espesor", 0.05}});
    EXPECT_TRUE(r1->esCorrecto());
    // The validator raises the minimum of r1's descriptor when asked to.
    EXPECT_FALSE(r1->esCorrecto({{"estricto", true}}));
    // Asked without the option, r1 still fails: the raised minimum was written to its descriptor
    // and outlives the call.
    EXPECT_EQ(r1->getDiccErrores().count("espesor"), 1u);  // the change stays on r1
    EXPECT_TRUE(r2->esCorrecto());                         // and only on r1
    // The descriptor of the class keeps its minimum of 0, which is why r3, created afterwards,
    // accepts 0.05.
    EXPECT_EQ(*Elemento::claseModelo().campo("espesor")->descriptor().min, 0.0);
    auto r3 = modelo::crear<Elemento>({{"espesor", 0.05}});
    EXPECT_TRUE(r3->esCorrecto());
}

TEST_F(ConRegistrosVacios, DescriptorAjustable) {
    auto r = modelo::crear<Elemento>({{"espesor", 0.5}});
    // A reference, so each change made through d below counts the next time errors are asked for.
    auto& d = r->getInstanciaDescriptor("area");
    EXPECT_EQ(d.verbose_name, "Superficie");
    EXPECT_TRUE(r->esCorrecto());
    d.required = true;
    EXPECT_EQ(r->getListaErrores(), (Errores{"«Superficie» es obligatorio."}));
    // The call's own flag wins over the descriptor's.
    EXPECT_TRUE(r->getListaErroresDeDescriptor("area", false).empty());
    r->set("area", 5.0);
    d.max = 4.0;
    EXPECT_EQ(r->getListaErrores().size(), 1u);
    // The maximum goes away first so that the single error expected next can come only from the
    // choices: 5.0 is neither 1.0 nor 2.0.
    d.max.reset();
    d.choices = std::vector<qv4z::Valor>{1.0, 2.0};
    EXPECT_EQ(r->getListaErrores().size(), 1u);
    r->set("area", 2);  // 2 == 2.0 as the host compares
    EXPECT_TRUE(r->esCorrecto());
    // Asking again gives the same object, not a fresh copy that would lose the changes.
    EXPECT_EQ(&r->getInstanciaDescriptor("area"), &d);
    EXPECT_THROW(r->getInstanciaDescriptor("noExiste"), modelo::ErrorModelo);
}

TEST_F(ConRegistrosVacios, ErroresEnOrdenDeCampos) {
    // Three faults at once: espesor is missing, -1.0 is below the minimum of area in Muro, and
    // "rojo" is not a choice. The redeclared area keeps the place it had in the base, ahead of
    // color, but reports with the label of Muro.
    auto r = modelo::crear<Muro>({{"area", -1.0}, {"color", "rojo"}});
    // Fields of the bases first, in their order; the validator of espesor runs
    // for the subclass too.
    auto errores = r->getListaErrores();
    ASSERT_EQ(errores.size(), 3u);
    EXPECT_NE(errores[0].find("Espesor"), std::string::npos);
    EXPECT_NE(errores[1].find("Área del muro"), std::string::npos);
    EXPECT_NE(errores[2].find("color"), std::string::npos);
    EXPECT_EQ(r->getDiccErrores().size(), 3u);
}

TEST_F(ConRegistrosVacios, AtributosSueltosObligatorios) {
    auto g = modelo::crear<Grupo>();
    EXPECT_EQ(g->getListaErrores(), (Errores{"«material1» es obligatorio."}));
    // An explicit null counts as missing, just like an attribute never set.
    g->set("material1", nullptr);
    EXPECT_EQ(g->getDiccErrores().count("material1"), 1u);
    g->set("material1", modelo::crear<Edificio>());
    EXPECT_TRUE(g->esCorrecto());
}

struct CasoMro {
    const char* nombre;
    modelo::Clase& (*clase)();
    std::string verboseEspesor;
    bool requiredEspesor;
};

TEST(Mro, LaPrimeraBaseGanaYCadaCampoUnaVez) {
    for (const auto& c : {
             CasoMro{"Muro(Elemento, Pintado)", &Muro::claseModelo, "Espesor", true},
             CasoMro{"MuroPintado(Pintado, Elemento)", &MuroPintado::claseModelo, "Espesor pintura",
                     false},
             CasoMro{"MuroInstalado(Muro, Instalado)", &MuroInstalado::claseModelo, "Espesor",
                     true},
         }) {
        SCOPED_TRACE(c.nombre);
        const auto& k = c.clase();
        const auto* campo = k.campo("espesor");
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(campo->descriptor().verbose_name, c.verboseEspesor);
        EXPECT_EQ(campo->descriptor().required, c.requiredEspesor);
        // insert() returns false in second for a repeated name, so a field reached through two
        // bases, such as espesor from Elemento and Pintado, must be listed once.
        std::set<std::string> vistos;
        for (const auto& f : k.campos())
            EXPECT_TRUE(vistos.insert(f.nombre()).second) << f.nombre();
        EXPECT_TRUE(k.esSubclaseDe(Elemento::claseModelo()));
        EXPECT_TRUE(k.esSubclaseDe(Pintado::claseModelo()));
        EXPECT_TRUE(k.esRegistro());
    }
    // Pintado alone is not a record class, though the classes above that derive from it are.
    EXPECT_FALSE(Pintado::claseModelo().esRegistro());
    EXPECT_TRUE(MuroInstalado::claseModelo().campo("potencia") != nullptr);
    // Validators follow the same order.
    EXPECT_NE(MuroPintado::claseModelo().validador("espesor"), nullptr);
}

}  // namespace
}  // namespace prueba

namespace prueba {
namespace {

// A required choice whose choices include the empty text (a project's use
// profile: "" means a dwelling) accepts it; without it, "" is still missing.
class ConPerfil : public virtual Model {
  public:
    // The local static registers the class once, on the first call, and later calls return the
    // same object. Both fields are required; they differ in that only perfil lists "" among its
    // choices.
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<ConPerfil>("ConPerfil")
                .campos({modelo::ChoiceField("perfil")
                             .required(true)
                             .choices({"Alta", ""})
                             .default_(""),
                         modelo::ChoiceField("uso").required(true).choices({"Alta", "Baja"})})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
};

TEST(ValidacionOpciones, TextoVacioDeclaradoEntreLasOpcionesNoFalta) {
    // perfil is not set, so its default "" is what gets judged, against the same empty text given
    // to uso.
    auto r = modelo::crear<ConPerfil>({{"uso", ""}});
    EXPECT_TRUE(r->getListaErroresDeDescriptor("perfil").empty());
    auto errores = r->getListaErroresDeDescriptor("uso");
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_NE(errores[0].find("obligatorio"), std::string::npos);
    // This test has no fixture, so it removes its record itself.
    r->delete_();
}

}  // namespace
}  // namespace prueba
