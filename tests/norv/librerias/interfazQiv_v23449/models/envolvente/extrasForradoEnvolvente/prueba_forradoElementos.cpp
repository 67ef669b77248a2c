// Insulating elements of every kind and mode in a project: the element that
// comes back, the old one gone where it was replaced, the U falling; the
// mended rules (layers given up, resistances read where the kinds read them,
// the space's ventilation kept); bad layers and unreachable targets leaving
// the element and the project as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/extrasForradoEnvolvente.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/extrasForradoEnvolvente/elementosForrado.h"

namespace {

using namespace norv::interfazQiv;
namespace ae = qv4z::Envolvente::apendiceE;
using pruebas::forrado::CasoElemento;

// Calls anadirAislamientoACerramiento on envelope elements held in a project and compares the
// returned element, its U and the project's list with what stood before. Each test gets a fresh
// project in p_, and elements and constructions are created inside it. The parameterised tests run
// over a list of element cases; the plain ones set fields by hand and work out the expected
// resistance, mass or U from the layers. The platform and then the models are started once for the
// suite, ahead of the first project. In the failure test, the element's fields and the project's
// count are recorded after creation and compared after the throw.
class Forrado : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    void SetUp() override { p_ = pruebas::forrado::proyectoForrado("CTE 2006"); }
    // Changes the regulation in the project's general data, so a test can leave the "CTE 2006"
    // that SetUp starts from. Call it before the insulating call that is to see the new period.
    void periodo(const char* normativa) {
        p_->relacionado<DatosGenerales>("datosGenerales")->set("normativaVigente", normativa);
    }
    // Compares addresses, not names: a replacement carries the name of the element it replaces, so
    // a search by name could not tell the two apart.
    bool enProyecto(const Cerramiento& c) const {
        for (const auto& r : std::as_const(*p_).relacionados("cerramientos"))
            if (r.get() == &c) return true;
        return false;
    }
    std::size_t cuantos() const { return std::as_const(*p_).relacionados("cerramientos").size(); }
    // Builds a construction in p_ from tuples of thickness in m, conductivity in W/mK and density
    // in kg/m³, added in the order given. {0.24, 0.60, 1000.0} is a layer of 0.24/0.60 = 0.4 m²K/W
    // and 240 kg/m².
    std::shared_ptr<SistemaConstructivo> construccion(
        std::vector<std::tuple<double, double, double>> capas) {
        auto s = modelo::crear<SistemaConstructivo>({{"proyecto", p_}, {"nombre", "Capas"}});
        for (const auto& [espesor, lambda, densidad] : capas)
            s->incorporaMaterial(modelo::crear<Material>({{"espesor", espesor},
                                                          {"conductividad", lambda},
                                                          {"densidad", densidad},
                                                          {"nombre", "M"}}));
        return s;
    }
    std::shared_ptr<Proyecto> p_;
};

// The parameter brings a way to create the element, with the class and identity expected
// afterwards, so the element is made inside the running test and in that test's own p_.
class ForradoPorTipo : public Forrado, public ::testing::WithParamInterface<CasoElemento> {};

TEST_P(ForradoPorTipo, TomaLaCapaYBajaSuU) {
    const CasoElemento& caso = GetParam();
    auto viejo = caso.crear(p_);
    // Read before the call: where caso.mismo is true the same record is changed, and its earlier U
    // can no longer be asked for.
    const double uAntes = viejo->U();
    const std::size_t antes = cuantos();
    auto nuevo = viejo->anadirAislamientoACerramiento(0.04, 0.035);
    ASSERT_TRUE(nuevo);
    EXPECT_EQ(nuevo->nombreClase(), caso.claseDespues);
    // Equal counts fit both outcomes: a change in place adds nothing, and a replacement has to
    // take the old element out as it puts the new one in.
    EXPECT_EQ(cuantos(), antes);
    EXPECT_TRUE(enProyecto(*nuevo));
    EXPECT_EQ(nuevo.get() == viejo.get(), caso.mismo);
    if (!caso.mismo) {
        EXPECT_FALSE(enProyecto(*viejo));
        EXPECT_EQ(nuevo->getText("nombre"), viejo->getText("nombre"));
        EXPECT_EQ(nuevo->getFloat("superficie"), viejo->getFloat("superficie"));
    }
    // A Medianera comes back with a U of 0.0, so there is no fall to measure.
    if (caso.claseDespues == std::string("Medianera")) {
        EXPECT_EQ(nuevo->U(), 0.0);
    } else {
        // The margin of 0.05 keeps a mere rounding step from passing as a fall. The layer is
        // 0.04/0.035 = 1.14 m²K/W, which would take a plain U of 1.0 down to about 0.47.
        EXPECT_LT(nuevo->U(), uAntes - 0.05) << uAntes;
    }
    EXPECT_TRUE(nuevo->esCorrecto()) << caso.nombre;
}

// From 0.5 to 20 cm of λ 0.035, each on a fresh element: the U falls below the
// element's own and keeps falling (or stays, rounded) as the layer thickens.
TEST_P(ForradoPorTipo, NingunEspesorSubeLaU) {
    const CasoElemento& caso = GetParam();
    if (caso.claseDespues == std::string("Medianera")) return;  // takes no layer
    const double uAntes = caso.crear(p_)->U();
    double anterior = uAntes;
    for (double cm : {0.5, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0, 15.0, 20.0}) {
        // A new element for each thickness keeps the layers from adding up: on a single one, the 1
        // cm step would already carry 1.5 cm. The elements made earlier stay in p_, which does no
        // harm because nothing is counted here.
        const double u = caso.crear(p_)->anadirAislamientoACerramiento(cm / 100.0, 0.035)->U();
        // Strict even at 0.5 cm, whose 0.005/0.035 = 0.14 m²K/W must still show after rounding.
        // Between neighbouring thicknesses equality is accepted, since both may round to the same
        // figure.
        EXPECT_LT(u, uAntes) << cm << " cm";
        EXPECT_LE(u, anterior) << cm << " cm";
        anterior = u;
    }
}

// GoogleTest builds this list before SetUpTestSuite has started the models, which is why a case
// holds a function and not a finished element. The case name becomes part of the test name, so it
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tipos, ForradoPorTipo,
                         ::testing::ValuesIn(pruebas::forrado::unElementoDeCadaTipo()),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Forrado, SinCapaElConocidoRedondeaYElPorDefectoPasaAConocido) {
    auto muro = pruebas::forrado::nuevo<FachadaExteriorConocida>(p_, "Muro");
    muro->set("orientacion", "Sur");
    muro->set("uConocida", 0.4567);
    muro->set("masaM2Conocida", 200.0);
    // Without arguments there is no layer to add: the known wall returns itself, 0.4567 is rounded
    // to three decimals and the mass is left alone.
    EXPECT_EQ(muro->anadirAislamientoACerramiento(), muro);
    EXPECT_DOUBLE_EQ(muro->getFloat("uConocida"), 0.457);
    EXPECT_EQ(muro->getFloat("masaM2Conocida"), 200.0);

    auto defecto = pruebas::forrado::nuevo<FachadaExteriorDefecto>(p_, "Muro viejo");
    defecto->set("orientacion", "Norte");
    // Taken from the default wall before it is converted; the known wall must store this figure at
    // three decimals.
    const double u = defecto->U();
    auto conocido = defecto->anadirAislamientoACerramiento();
    EXPECT_EQ(conocido->nombreClase(), "FachadaExteriorConocida");
    EXPECT_DOUBLE_EQ(conocido->getFloat("uConocida"), qv4z::redondear(u, 3));
    EXPECT_EQ(conocido->getText("orientacion"), "Norte");
}

TEST_F(Forrado, ConocidoPorCapasDejaLasCapasConSuMasa) {
    // 0.24 m of λ 0.60 and ρ 1000 with 0.02 m of λ 0.57 and ρ 1200: 264 kg/m².
    auto muro = pruebas::forrado::nuevo<FachadaExteriorConocida>(p_, "Muro");
    muro->set("orientacion", "Sur");
    muro->set("definidoPorCapas", true);
    muro->set("sistemaConstructivo", construccion({{0.24, 0.60, 1000.0}, {0.02, 0.57, 1200.0}}));
    // 0.24/0.60 + 0.02/0.57 is 0.435 m²K/W; with 0.17 for the two surfaces it makes 0.605, and
    // 1/0.605 is 1.653.
    EXPECT_NEAR(muro->U(), 1.653, 0.0005);
    muro->anadirAislamientoACerramiento(0.06, 0.035);
    // The wall now states its U as a value. Still defined by layers, it would take its U from the
    // construction, which does not hold the new insulation.
    EXPECT_FALSE(muro->getBool("definidoPorCapas"));
    EXPECT_DOUBLE_EQ(muro->getFloat("masaM2Conocida"), 264.0);
    // 0.605 + 0.06/0.035 = 2.319 m²K/W, whose inverse at three decimals is 0.431.
    EXPECT_DOUBLE_EQ(muro->U(), 0.431);

    // A ground roof by layers too, its soil kept in the mass.
    auto cubierta = pruebas::forrado::nuevo<CubiertaTerrenoConocida>(p_, "Cubierta");
    cubierta->set("definidoPorCapas", true);
    cubierta->set("espesorCapaProteccionTierra", 0.3);
    cubierta->set("sistemaConstructivo", construccion({{0.25, 2.3, 2400.0}}));
    // Read while the roof is still defined by layers: it is the starting point of the sum checked
    // below, and the call replaces it.
    const double u = cubierta->U();
    cubierta->anadirAislamientoACerramiento(0.05, 0.035);
    EXPECT_FALSE(cubierta->getBool("definidoPorCapas"));
    // 0.25 m at 2400 kg/m³ gives 600 kg/m², and 0.3 m of soil adds 540, that is 1800 kg/m³.
    // Dropping the soil with the layers would leave 600.
    EXPECT_DOUBLE_EQ(cubierta->getFloat("masaM2Conocida"), 600.0 + 540.0);
    EXPECT_DOUBLE_EQ(cubierta->U(), qv4z::redondear(1.0 / (1.0 / u + 0.05 / 0.035), 2));
}

TEST_F(Forrado, ElementosContraElTerrenoSumanASuPropioAislamiento) {
    // An estimated wall insulated by type: 0.03/0.035 of its own plus the layer,
    // its bare wall not counted twice.
    auto muro = pruebas::forrado::nuevo<FachadaTerrenoEstimada>(p_, "Sótano");
    muro->set("profundidad", 1.0);
    muro->set("tieneAislamiento", true);
    muro->set("definidoPorTipoAislamiento", true);
    muro->set("tipoAislamiento", "XPS");
    muro->set("espesorAislamiento", 0.03);
    muro->set("conductividadAislamiento", 0.035);
    EXPECT_EQ(muro->anadirAislamientoACerramiento(0.04, 0.035), muro);
    // 0.03/0.035 + 0.04/0.035 = 0.857 + 1.143 = 2.0 m²K/W. The sum is kept as a plain resistance,
    // so the by-type flag has to go off with it: the total is no longer one type at one thickness.
    EXPECT_DOUBLE_EQ(muro->getFloat("resistenciaAislamiento"), 2.0);
    EXPECT_FALSE(muro->getBool("definidoPorTipoAislamiento"));
    // The 0.15 of the bare wall comes in here, beside the stored 2.0. Had the stored figure
    // included it as well, the wall would count 0.30.
    EXPECT_DOUBLE_EQ(muro->U(),
                     qv4z::redondear(ae::murosEnContactoConElTerreno(0.15 + 2.0, 1.0), 2));

    // Slabs: exactly 0.5 m deep is shallow and reads its insulation where its own
    // calculation does; a deep bare slab keeps its slab under the layer.
    struct Caso {
        const char* nombre;
        double profundidad;
        bool aislada;
        // The field that must receive the layer; the other of the two resistances has to stay as
        // it was set.
        const char* campo;
        double esperado;
    };
    // The layer is 0.04/0.04 = 1.0 m²K/W in the three cases. The bare deep slab expects 0.12 + 1.0
    // and not 1.5 + 1.0: with tieneAislamiento false, the 1.5 put in the field is not read and the
    // slab's own 0.12 is the base.
    const Caso casos[] = {
        {"somera con resistencia", 0.5, true, "resistenciaAislamiento", 1.5 + 1.0},
        {"profunda desnuda", 1.0, false, "resistenciaForjado", 0.12 + 1.0},
        {"profunda con resistencia", 1.0, true, "resistenciaForjado", 1.5 + 1.0},
    };
    for (const Caso& c : casos) {
        auto s = pruebas::forrado::nuevo<SueloTerrenoEstimado>(p_, c.nombre);
        s->set("profundidad", c.profundidad);
        s->set("perimetro", 18.0);
        s->set("tieneAislamiento", c.aislada);
        s->set("modoDefinirResistencia", "Conocida");
        s->set("definidoPorEspesorAislamiento", false);
        s->set("tipoInstalacionAislamiento", "Perimetral");
        s->set(c.campo, 1.5);
        // The field that the case does not use gets 7.0, far from the expected sums, so reading or
        // writing the wrong one shows.
        s->set(c.campo == std::string("resistenciaForjado") ? "resistenciaAislamiento"
                                                            : "resistenciaForjado",
               7.0);
        s->anadirAislamientoACerramiento(0.04, 0.04);
        EXPECT_DOUBLE_EQ(s->getFloat(c.campo), c.esperado) << c.nombre;
        EXPECT_EQ(
            s->getFloat(c.campo == std::string("resistenciaForjado") ? "resistenciaAislamiento"
                                                                     : "resistenciaForjado"),
            7.0)
            << c.nombre;
        // Deeper than 0.5 m the installation becomes "Continuo"; at exactly 0.5 m "Perimetral"
        // stays, so the limit belongs to the shallow side.
        EXPECT_EQ(s->getText("tipoInstalacionAislamiento"),
                  c.profundidad > 0.5 ? "Continuo" : "Perimetral")
            << c.nombre;
        EXPECT_TRUE(s->getBool("tieneAislamiento"));
    }
}

TEST_F(Forrado, SinCapaLaParticionNoCambiaPorLaVentilacion) {
    // In a project before the first code the unheated space is ventilated
    // before and after: with nothing added the U stays.
    periodo("Anterior");
    auto vertical = pruebas::forrado::nuevo<ParticionInteriorVerticalConocida>(p_, "Escalera");
    vertical->set("uConocida", 1.0);
    vertical->anadirAislamientoACerramiento();
    EXPECT_DOUBLE_EQ(vertical->getFloat("uConocida"), 1.0);
    // With a layer, the partition counts as insulated, the space still ventilated.
    vertical->anadirAislamientoACerramiento(0.04, 0.04);
    // Both factors use index 1, the ventilated space. They differ in where the insulation is:
    // nowhere for b0, on the partition for b1.
    const double b0 = ae::particionesInterioresCaso1(20.0, 20.0, "Ninguno", 1);
    const double b1 = ae::particionesInterioresCaso1(20.0, 20.0, "AisladoParticion", 1);
    // Taking b0 out of the known U gives the partition's own resistance, b0/1.0. The layer adds
    // 0.04/0.04 = 1.0, and b1 multiplies the inverse of that sum.
    EXPECT_NEAR(vertical->getFloat("uConocida"), b1 / (b0 / 1.0 + 1.0), 1e-12);

    auto garaje = pruebas::forrado::nuevo<ParticionHorizontalInferiorConocida>(p_, "Sobre garaje");
    garaje->set("tipoEspacioNoHabitable", "Garaje/espacio enterrado");
    garaje->set("uConocida", 0.6);
    garaje->anadirAislamientoACerramiento();
    // The tolerance accepts a shift of 0.01, where the vertical partition above had to come back
    // exact.
    EXPECT_NEAR(garaje->getFloat("uConocida"), 0.6, 0.0101);

    // An estimated ventilated space keeps index 1; a partition whose own U is
    // known by its layers gets its surface resistances as its U does.
    auto estimada = pruebas::forrado::nuevo<ParticionInteriorVerticalEstimada>(p_, "Trastero");
    estimada->set("superficieCerramiento", 60.0);
    estimada->set("gradoVentilacion", "Ventilado");
    estimada->set("modoDefinicionUparticion", "Conocida");
    // False sends the partition's own U to the construction set on the next line, a single layer
    // of 0.10/0.5 = 0.2 m²K/W before its surface resistances.
    estimada->set("UparticionConocidaDefinidaPorTransmitanciaTermica", false);
    estimada->set("sistemaConstructivoParticion", construccion({{0.10, 0.5, 1000.0}}));
    const double u = estimada->U();
    auto nueva = estimada->anadirAislamientoACerramiento();
    // At 1e-12 no rounding is accepted on this path, unlike the facades, which store three
    // decimals.
    EXPECT_NEAR(nueva->getFloat("uConocida"), u, 1e-12);
}

TEST_F(Forrado, UnFalloDejaElElementoYElProyectoComoEstaban) {
    struct Caso {
        const char* nombre;
        // Called inside the loop, so the element already belongs to the project when its fields
        // and the count are recorded.
        std::function<std::shared_ptr<Cerramiento>()> crear;
        double espesor, conductividad;
    };
    using pruebas::forrado::nuevo;
    const Caso casos[] = {
        {"conductividad cero",
         [&] {
             // 0.04/0.0 gives no finite resistance. A default wall is replaced when the call
             // succeeds, so this case also shows that no half-made known wall is left in the
             // project.
             auto m = nuevo<FachadaExteriorDefecto>(p_, "Muro");
             m->set("orientacion", "Sur");
             return m;
         },
         0.04, 0.0},
        {"espesor negativo",
         [&] {
             // A known wall is changed in place, so the thickness has to be rejected before a
             // field is written.
             auto m = nuevo<FachadaExteriorConocida>(p_, "Muro");
             m->set("orientacion", "Sur");
             m->set("uConocida", 1.0);
             m->set("masaM2Conocida", 200.0);
             return m;
         },
         -0.04, 0.035},
        {"perimetro cero",
         [&] {
             // The partition's U of 0.5 is usable; what fails is the floor's area over half its
             // perimeter, which has no finite value at 0.0.
             auto c = nuevo<ParticionHorizontalInferiorEstimada>(p_, "Sobre cámara");
             c->set("tipoEspacioNoHabitable", "Cámara Sanitaria");
             c->set("perimetro", 0.0);
             c->set("modoDefinicionUparticion", "Conocida");
             c->set("UparticionConocidaDefinidaPorTransmitanciaTermica", true);
             c->set("UParticionConocida", 0.5);
             return c;
         },
         0.04, 0.04},
        {"U de la particion cero",
         [&] {
             // The perimeter is usable this time, but a U of 0.0 has no finite resistance to add
             // the layer to.
             auto c = nuevo<ParticionHorizontalInferiorEstimada>(p_, "Sobre cámara");
             c->set("tipoEspacioNoHabitable", "Cámara Sanitaria");
             c->set("perimetro", 40.0);
             c->set("modoDefinicionUparticion", "Conocida");
             c->set("UparticionConocidaDefinidaPorTransmitanciaTermica", true);
             c->set("UParticionConocida", 0.0);
             return c;
         },
         0.04, 0.04},
        {"camara inalcanzable",
         [&] {
             // B' 10 m: no bare floor over it comes near 5 W/m²K.
             auto c = nuevo<ParticionHorizontalInferiorConocida>(p_, "Sobre cámara");
             // A square of 400 m² has 80 m of perimeter, and 400 / (80/2) is the 10 m named above.
             c->set("tipoEspacioNoHabitable", "Cámara Sanitaria");
             c->set("superficie", 400.0);
             c->set("uConocida", 5.0);
             c->set("masaM2Conocida", 333.0);
             return c;
         },
         0.04, 0.04},
        {"local en superficie estimado",
         [&] {
             auto c = nuevo<ParticionHorizontalInferiorEstimada>(p_, "Sobre local");
             c->set("tipoEspacioNoHabitable", "Local en superficie");
             return c;
         },
         0.04, 0.04},
        {"muro de modo desconocido",
         [&] {
             // The class sets its mode on creation; writing "Otro" afterwards leaves the wall in a
             // mode that the call must refuse.
             auto c = nuevo<FachadaTerrenoConocida>(p_, "Muro");
             c->set("modoDefinicionU", "Otro");
             return c;
         },
         0.04, 0.04},
    };
    for (const Caso& c : casos) {
        auto e = c.crear();
        const auto valores = e->valoresCampos();
        const std::size_t antes = cuantos();
        try {
            e->anadirAislamientoACerramiento(c.espesor, c.conductividad);
            // Reached when the call returns normally. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << c.nombre << ": no ha fallado";
        } catch (const ErrorAislamiento& error) {
            // The message must carry the element's name, so that whoever reads it can find the
            // element in a project with many.
            EXPECT_NE(std::string(error.what()).find(e->getText("nombre")), std::string::npos)
                << c.nombre << ": " << error.what();
        }
        EXPECT_EQ(cuantos(), antes) << c.nombre;
        EXPECT_TRUE(enProyecto(*e)) << c.nombre;
        EXPECT_EQ(e->valoresCampos(), valores) << c.nombre;
    }
}

}  // namespace
