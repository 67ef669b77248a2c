// The project's 2020 building-code checks: the combination of verdicts, HE0
// limits and checks, K with its limit and text, solar control, permeability
// and n50, the element roll-ups and the driver by kind of works. Elements and
// openings are made directly, known by values; the rating and the demand model
// are the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/miscelanea.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cte2020.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/libreriaQV4Z_relacion/modelsRelacionQV4Z.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/radiacionSolarCTE2020/radiacionSolarCTE2020.h"
#include "plataforma/qv4z/valor/objetoHost.h"
#include "tests/comun/modeloDemandaFalso.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// Sets the pairs one after the other on a fresh host object, so a name given twice is set twice.
// Nested values are passed already wrapped in a Valor, as the rating below does with its results.
std::shared_ptr<qv4z::ObjetoHost> objeto(std::initializer_list<std::pair<const char*, Valor>> a) {
    auto o = std::make_shared<qv4z::ObjetoHost>(qv4z::ReferenciaClase{"prueba", "Objeto"});
    for (const auto& [n, v] : a) o->set(n, v);
    return o;
}

// A verdict as the field holds it: none, true or false.
std::optional<bool> veredicto(const modelo::Model& r, const char* campo) {
    // The none test comes before the conversion so that a check that reached no decision is told
    // apart from one that failed. Comparing the result with std::nullopt, true or false then
    // covers the three outcomes in one expression.
    const modelo::Dato& d = r.get(campo);
    if (d.esNone()) return std::nullopt;
    return d.valor().comoBool();
}

// Each test gets its own fixture object and so its own project; the helpers hang elements,
// openings and bridges on that project, and the checks read them from there. What a test sets on
// the project therefore never reaches the next test, but within a test it stays set until changed.
class CTE2020 : public ::testing::Test {
  protected:
    // The fixtures derived from this one inherit this function, and GoogleTest calls it once per
    // test suite. When the whole binary runs, both calls are repeated in the same process and have
    // to tolerate that.
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    // The baseline is a dwelling in zone C1 of 120 m² and 3 m, so 360 m³, the volume behind the
    // compactness figures of the tests. The kind of works is not set here: tests that leave it
    // alone expect the results of a new building.
    void SetUp() override {
        p_ = Proyecto::crear();
        p_->set("programa", "Residencial");
        p_->set("HE1", "C1");
        p_->set("provincia", "Burgos");
        p_->set("localidad", "Burgos");
        p_->set("superficie", 120.0);
        p_->set("alturaMediaLibre", 3.0);
        // With no threshold on the project, solar control uses each opening's own summer factor. A
        // number here would switch the calculation to the value for glazing with its blind drawn.
        p_->set("umbralActivacionProteccionSolar", nullptr);
        p_->set("perfilDeUso", "Intensidad Media - 12h");
        // Both demands lie above 15, so the low-demand exemption does not apply and the K check
        // runs unless a test lowers them.
        calificacion(20.0, 20.0);
    }
    // The gross heating and cooling demands of a rating.
    void calificacion(double cal, double ref) {
        // Every call builds the whole object anew and replaces the earlier one, so a test can
        // change the demands midway without leaving anything of the previous rating behind.
        auto resultados = objeto({{"ddaBrutaCal", cal}, {"ddaBrutaRef", ref}});
        p_->qiv()->set("datosEdificio",
                       Valor(objeto({{"datosResultados", Valor(resultados)},
                                     {"datosGlobales", Valor::mapa({{"UA_cerr", 1.0}})}})));
    }
    // Makes an element known by its U instead of by layers. It is tied to the project through its
    // field, so callers may drop the returned pointer and the element still counts: the east wall
    // of the box does so, and its 30 m² are in the 372 m² of the envelope. The area is gross, with
    // the openings included.
    std::shared_ptr<CerramientoConocido> elemento(const char* nombre, const char* tipo,
                                                  const char* contacto, double superficie, double U,
                                                  const char* orientacion = "Sur") {
        auto e = modelo::crear<CerramientoConocido>({{"proyecto", p_},
                                                     {"nombre", nombre},
                                                     {"tipo", tipo},
                                                     {"enContactoCon", contacto},
                                                     {"superficie", superficie},
                                                     {"definidoPorCapas", false},
                                                     {"uConocida", U},
                                                     {"masaM2Conocida", 200.0}});
        e->set("orientacion", orientacion);
        return e;
    }
    // Glass and frame get the same U and the frame share is 0, so the opening's U is exactly the
    // one given and its whole area is glass. Its area is taken out of the wall it belongs to: a 3
    // m² window in a 36 m² wall leaves 33 m² opaque. The default permeability of 9.0 is exactly
    // the limit of zone C.
    std::shared_ptr<HuecoConocido> hueco(const std::shared_ptr<Cerramiento>& e, const char* nombre,
                                         double superficie, double U, double permeabilidad = 9.0,
                                         double g = 0.5) {
        return modelo::crear<HuecoConocido>({{"proyecto", p_},
                                             {"cerramiento", e},
                                             {"nombre", nombre},
                                             {"superficie", superficie},
                                             {"porcMarco", 0.0},
                                             {"UvidrioConocido", U},
                                             {"UmarcoConocido", U},
                                             {"GvidrioConocido", g},
                                             {"absortividad", 0.6},
                                             {"permeabilidad", permeabilidad}});
    }
    // The bridge is created on its element, and whether it counts in K depends on that element: on
    // a facade against the air or a slab on the ground it does, on a party wall it does not.
    void puente(const std::shared_ptr<Cerramiento>& e, const char* nombre, double L, double psi) {
        auto pt = PuenteTermico::crear(e);
        pt->set("nombre", nombre);
        pt->set("longitud", L);
        pt->set("transmitanciaTermicaLineal", psi);
    }
    // A box of 12 × 10 m and 3 m, one storey: four walls with windows, a flat
    // roof and a slab on the ground, the bridges of their junctions.
    void caja() {
        auto n = elemento("Fachada N", "Fachada", "aire", 36.0, 0.40, "Norte");
        auto s = elemento("Fachada S", "Fachada", "aire", 36.0, 0.40, "Sur");
        // The one wall without a window, so it adds opaque area but no term to solar control.
        elemento("Fachada E", "Fachada", "aire", 30.0, 0.40, "Este");
        auto o = elemento("Fachada O", "Fachada", "aire", 30.0, 0.40, "Oeste");
        auto cubierta = elemento("Cubierta", "Cubierta", "aire", 120.0, 0.35);
        auto solera = elemento("Solera", "Suelo", "terreno", 120.0, 0.50);
        hueco(n, "V-N", 3.0, 2.0);
        hueco(s, "V-S", 6.0, 2.0);
        hueco(o, "V-O", 2.0, 2.0);
        // 44 m is the perimeter of the box, 2·(12 + 10), and is used for both the roof and the
        // slab junction.
        puente(cubierta, "Cubierta-fachada", 44.0, 0.30);
        puente(solera, "Solera-fachada", 44.0, 0.14);
        puente(s, "Jambas S", 10.0, 0.10);
    }
    std::shared_ptr<Proyecto> p_;
};

// A single false decides the combination; without one, a single true is enough; with neither there
// is no verdict. Numbers 0 and 1 count as false and true, while 2 and the text faltanDatos count
// as undecided and are passed over, so faltanDatos beside a true still gives true.
TEST(CombinacionDeVeredictos, NingunoFalsoOVerdadero) {
    struct Caso {
        const char* nombre;
        ArgumentosBoolean args;
        std::optional<bool> esperado;
    };
    const std::vector<Caso> casos{
        {"vacío", {}, std::nullopt},
        {"true y none", {{"a", Valor(true)}, {"b", Valor()}}, true},
        {"true y false", {{"a", Valor(true)}, {"b", Valor(false)}}, false},
        {"none y none", {{"a", Valor()}, {"b", Valor()}}, std::nullopt},
        {"0", {{"a", Valor(0)}}, false},
        {"1.0", {{"a", Valor(1.0)}}, true},
        {"faltanDatos", {{"a", Valor("faltanDatos")}}, std::nullopt},
        {"faltanDatos y true", {{"a", Valor("faltanDatos")}, {"b", Valor(true)}}, true},
        {"2 no cuenta", {{"a", Valor(2)}}, std::nullopt},
        // One name twice: both count.
        {"mismo nombre", {{"a", Valor(false)}, {"a", Valor(true)}}, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(comprobacionArgumentosBoolean(c.args), c.esperado) << c.nombre;
}

// --- HE0 ---------------------------------------------------------------------------------

TEST_F(CTE2020, LimitesHE0) {
    struct Caso {
        const char* programa;
        const char* obra;
        const char* zona;
        const char* provincia;
        double noRenovable, total;
    };
    // New buildings and large extensions share one pair of limits, renovations and changes of use
    // have a looser one. The two alpha3 rows separate zone from province: Las Palmas takes the
    // mainland 20 and 40 raised by 1.25 and 1.15, giving 25 and 46, while Burgos in the same zone
    // gets its renovation figures unraised.
    const std::vector<Caso> casos{
        {"Residencial", "edificioNuevo", "C1", "Burgos", 32.0, 64.0},
        {"Residencial", "ampliacionMas10", "C1", "Burgos", 32.0, 64.0},
        {"Residencial", "edificioNuevo", "alpha3", "Las Palmas", 25.0, 46.0},
        {"Residencial", "reformaMas25Envolvente", "alpha3", "Burgos", 40.0, 55.0},
        {"Residencial", "cambioUso", "E1", "Burgos", 80.0, 115.0},
    };
    for (const auto& c : casos) {
        p_->set("programa", c.programa);
        p_->set("CTE2020_tipoComprobacion", c.obra);
        p_->set("HE1", c.zona);
        p_->set("provincia", c.provincia);
        EXPECT_DOUBLE_EQ(getCTE2020_HE0_enPrimNoRenLimite(*p_), c.noRenovable) << c.obra;
        EXPECT_DOUBLE_EQ(getCTE2020_HE0_enPrimTotalLimite(*p_), c.total) << c.obra;
    }
    // Other uses: fixed part plus factor times the internal load, every kind of works.
    p_->set("programa", "Pequeño Terciario");
    p_->set("perfilDeUso", "Intensidad Media - 12h");
    p_->set("HE1", "D1");
    p_->set("provincia", "Burgos");
    // The load is read from the project after the use and its profile are set, since it depends on
    // them, and goes into the expected values as it is. The assertion that it is positive matters
    // because with a load of 0 the factors 8 and 9 would drop out and go untested.
    const double carga = p_->cargaInterna();
    ASSERT_GT(carga, 0.0);
    for (const char* obra : {"edificioNuevo", "reformaMenos25Envolvente"}) {
        p_->set("CTE2020_tipoComprobacion", obra);
        EXPECT_DOUBLE_EQ(getCTE2020_HE0_enPrimNoRenLimite(*p_), 20.0 + 8.0 * carga);
        EXPECT_DOUBLE_EQ(getCTE2020_HE0_enPrimTotalLimite(*p_), 130.0 + 9.0 * carga);
    }
    p_->set("provincia", "Ceuta");
    // The factor for places outside the mainland multiplies the whole sum, fixed part and load
    // part alike, and for these other uses it is 1.4.
    EXPECT_DOUBLE_EQ(getCTE2020_HE0_enPrimNoRenLimite(*p_), (20.0 + 8.0 * carga) * 1.4);

    // A dwelling renovated below 25 % has no limit; a zone without letter neither.
    p_->set("programa", "Residencial");
    // The kind of works is still reformaMenos25Envolvente from the last turn of the loop. It had a
    // limit there under the other use; the change to a dwelling is what makes the call throw.
    EXPECT_THROW(getCTE2020_HE0_enPrimNoRenLimite(*p_), ErrorCTE2020);
    p_->set("CTE2020_tipoComprobacion", "edificioNuevo");
    p_->set("HE1", "");
    EXPECT_THROW(getCTE2020_HE0_enPrimTotalLimite(*p_), ErrorCTE2020);
}

TEST_F(CTE2020, ComprobacionesHE0ConElModeloDeDemanda) {
    // The model is given the non-renewable and the total figure it will report. Against the C1
    // limits of 32 and 64, the first lands exactly on its limit and passes, the second exceeds it
    // by 0.5 and fails, and the failure carries over to the combined HE0 verdict.
    pruebas::ModeloDemandaFalso modelo(32.0, 64.5);
    inicializacionVariables_CTE2020(*p_);
    calculoCumple_CTE2020_HE0(*p_);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE0_enPrimNoRen"), 32.0);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE0_enPrimNoRenLimite"), 32.0);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE0_enPrimNoRen"), true);  // equal to the limit
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE0_enPrimTotal"), 64.5);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE0_enPrimTotal"), false);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE0"), false);
    EXPECT_EQ(modelo.corridas(), 1);  // one hourly run serves both checks

    // A project without a limit does not run the model and writes nothing.
    inicializacionVariables_CTE2020(*p_);
    p_->set("HE1", "");
    // The limit is looked up before the model is asked, so the error leaves nothing half written.
    // The reset just above has taken away the 32.0 of the first run, which makes the 0.0 and the
    // none below proof that this call stored nothing.
    EXPECT_THROW(calculoCumple_CTE2020_HE0_enPrimNoRen(*p_), ErrorCTE2020);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE0_enPrimNoRen"), 0.0);
    EXPECT_TRUE(p_->get("CTE2020_cumpleHE0_enPrimNoRen").esNone());
}

// --- K -----------------------------------------------------------------------------------

// The box worked by hand with the expressions of DA DB-HE/1 (January 2020):
// section 3 (K = Σ b·H / Σ A over the envelope, H = U·A for opaque elements
// and openings, ψ·L for bridges, b = 1 outside and on the ground), section 5
// (q_sol;jul = Σ F_sh;obst·g_gl;sh;wi·(1 − F_F)·A_w,p·H_sol;jul / A_util) and
// section 6 (n50 = 0.629·(C_o·A_o + Σ C_h·A_h) / V).
TEST_F(CTE2020, CajaCalculadaAMano) {
    caja();
    // ΣA = 36 + 36 + 30 + 30 + 120 + 120 = 372 m²
    // ΣUA_op = 0.40·(33 + 30 + 30 + 28) + 0.35·120 + 0.50·120 = 150.4 W/K
    // ΣψL = 0.30·44 + 0.14·44 + 0.10·10 = 20.36 W/K; ΣUA_h = 2.0·11 = 22 W/K
    const double K = (150.4 + 20.36 + 22.0) / 372.0;
    // The result is 192.76 / 372 = 0.51817 W/m²K. The slab on the ground enters with its full U
    // and its bridge, with no reduction.
    EXPECT_NEAR(getCTE2020_HE1_K(*p_), K, 1e-12);
    // V = 120·3 = 360 m³, compactness 360 / 372 ≤ 1: the limit at compactness 1.
    EXPECT_NEAR(p_->compacidad(), 360.0 / 372.0, 1e-12);
    // The reset puts the figures at 0.0 and the verdicts at none, so that what is read afterwards
    // comes from the checks called here.
    inicializacionVariables_CTE2020(*p_);
    calculoCumple_CTE2020_HE1_KLimite(*p_);
    EXPECT_NEAR(p_->getFloat("CTE2020_HE1_K"), 0.51817, 1e-5);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE1_KLimite"), 0.53);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_KLimite"), true);

    // q_sol;jul with F_sh;obst = 1, F_F = 0 and g the window's summer factor
    // 0.5: Σ 0.5·A·H_jul(orientation) / 120 m².
    const auto H = [](const char* o) {
        return qv4z::radiacionSolarCTE2020::irradiacionJulio("C1", o);
    };
    // One term for each window, with the July irradiation of the wall it sits in. The expected
    // value asks the same radiation table as the code under test, so this proves the sum and the
    // division by floor area, not the table's numbers.
    const double q =
        (0.5 * 3.0 * H("Norte") + 0.5 * 6.0 * H("Sur") + 0.5 * 2.0 * H("Oeste")) / 120.0;
    calculoCumple_CTE2020_HE1_controlSolarLimite(*p_);
    EXPECT_NEAR(p_->getFloat("CTE2020_HE1_controlSolar"), q, 1e-9);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE1_controlSolarLimite"), 2.0);
    // The expected verdict is worked out from q instead of being written down, so it follows the
    // radiation table. A value equal to the limit counts as a pass.
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_controlSolar"), q <= 2.0);

    // n50: A_o = 252 − 11 = 241 m² against the air, C_o = 16, C_h = 9 over 11 m².
    const double n50 = 0.629 * (16.0 * 241.0 + 9.0 * 11.0) / 360.0;
    calculoCumple_CTE2020_HE1_relacionCambioAire(*p_);
    EXPECT_NEAR(p_->getFloat("CTE2020_HE1_relacionCambioAire"), n50, 1e-12);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE1_relacionCambioAireLimite"), 6.0);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_relacionCambioAire"), false);  // 6.9 > 6.0
    // A measured rate within the limit replaces the formula's.
    p_->set("tasaRenovacionEstimadaMedida", 5.0);
    // Called again without a reset: this single check recomputes and overwrites its fields each
    // time, unlike the full driver, which keeps a verdict once it is there.
    calculoCumple_CTE2020_HE1_relacionCambioAire(*p_);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE1_relacionCambioAire"), 5.0);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_relacionCambioAire"), true);
    // Openings whose permeability the user left blank: one without counts as the mean of the
    // others (C_h = 9 over all 11 m²); with none at all the change of air is unknown.
    p_->set("tasaRenovacionEstimadaMedida", nullptr);
    const auto huecos = p_->relacionados("huecos");
    // At least two openings are needed, since blanking the first must leave another one to take
    // the mean from.
    ASSERT_GT(huecos.size(), 1u);
    huecos[0]->set("permeabilidad", nullptr);
    inicializacionVariables_CTE2020(*p_);
    calculoCumple_CTE2020_HE1_relacionCambioAire(*p_);
    EXPECT_NEAR(p_->getFloat("CTE2020_HE1_relacionCambioAire"), n50, 1e-12);
    for (const auto& h : huecos) h->set("permeabilidad", nullptr);
    // The run before left a figure of 6.91 and a failing verdict. Clearing them first means that
    // the none read below was not simply inherited and that this run did not decide.
    inicializacionVariables_CTE2020(*p_);
    calculoCumple_CTE2020_HE1_relacionCambioAire(*p_);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_relacionCambioAire"), std::nullopt);
}

// Shows which elements enter K. The first figure is (0.5·80 + 2.0·20 + 0.1·10) / 100 = 0.81: the
// window takes 20 m² from the wall's opaque part, yet the total area stays at 100 m².
TEST_F(CTE2020, KCuentaCadaHuecoConSuCerramiento) {
    auto f = elemento("Fachada", "Fachada", "aire", 100.0, 0.5);
    hueco(f, "Ventana", 20.0, 2.0);
    puente(f, "PT", 10.0, 0.1);
    EXPECT_NEAR(getCTE2020_HE1_K(*p_), 0.81, 1e-12);
    // A door in a partition, a party wall with its bridge: neither counts.
    auto particion = elemento("Partición", "Partición Interior", "vertical", 10.0, 1.0);
    hueco(particion, "Puerta", 2.0, 3.0);
    // This one has the type of a facade, so it is its contact with another building, not its type,
    // that keeps it and its bridge out. Were it counted, both the numerator and the area would
    // move away from 0.81.
    auto medianera = elemento("Medianera", "Fachada", "edificio", 30.0, 1.0);
    puente(medianera, "PT medianera", 10.0, 1.0);
    EXPECT_NEAR(getCTE2020_HE1_K(*p_), 0.81, 1e-12);
    // A floor on the ground counts with its bridge.
    auto solera = elemento("Solera", "Suelo", "terreno", 100.0, 0.5);
    puente(solera, "PT solera", 10.0, 1.0);
    // The slab adds 0.5·100 = 50 and its bridge 1.0·10 = 10 over another 100 m², so K is 141 / 200
    // = 0.705.
    EXPECT_NEAR(getCTE2020_HE1_K(*p_), (81.0 + 50.0 + 10.0) / 200.0, 1e-12);
}

TEST_F(CTE2020, LimiteDeKYExenciones) {
    // Volume 360 m³: the envelope's area sets the compactness.
    auto e = elemento("Fachada", "Fachada", "aire", 360.0, 0.5);
    struct Caso {
        const char* programa;
        const char* obra;
        const char* zona;
        double compacidad, limite;
    };
    // Up to compactness 1 the lower limit holds and from 4 on the upper one; between them it is
    // interpolated linearly. For C1 at 2.5 that is 0.53 + 0.19·1.5/3 = 0.625. The rows at 0.8 and
    // 6.0 check that the line is not carried on beyond its ends.
    const std::vector<Caso> casos{
        {"Residencial", "edificioNuevo", "C1", 0.8, 0.53},
        {"Residencial", "edificioNuevo", "C1", 1.0, 0.53},
        {"Residencial", "edificioNuevo", "C1", 2.5, (0.72 - 0.53) * 1.5 / 3.0 + 0.53},
        {"Residencial", "edificioNuevo", "C1", 4.0, 0.72},
        {"Residencial", "ampliacionMas10", "C1", 6.0, 0.72},
        {"Residencial", "reformaMas25Envolvente", "alpha3", 2.0, (1.07 - 1.00) / 3.0 + 1.00},
        {"Pequeño Terciario", "reformaMenos25Envolvente", "E1", 5.0, 0.59},
    };
    for (const auto& c : casos) {
        p_->set("programa", c.programa);
        p_->set("CTE2020_tipoComprobacion", c.obra);
        p_->set("HE1", c.zona);
        // Compactness is volume over envelope area, so with 360 m³ fixed the area is worked back
        // from it: 360 / 2.5 = 144 m² gives 2.5.
        e->set("superficie", 360.0 / c.compacidad);
        EXPECT_NEAR(getCTE2020_HE1_KLimite(*p_), c.limite, 1e-12) << c.obra << " " << c.compacidad;
    }
    p_->set("programa", "Residencial");
    p_->set("CTE2020_tipoComprobacion", "ampliacionMenos10");
    // Small extensions of dwellings have no K limit, and asking for one is an error and not a
    // zero. The driver's table below accordingly expects no K verdict for them.
    EXPECT_THROW(getCTE2020_HE1_KLimite(*p_), ErrorCTE2020);

    // Exemptions: demands both below 15; other uses above compactness 5.
    struct Exencion {
        const char* programa;
        double compacidad, cal, ref;
        bool exento;
    };
    // The rows sit on both sides of each threshold. A demand of exactly 15.0 is not below 15, and
    // a compactness of exactly 5.0 is not above 5, so neither exempts. The last row shows that
    // compactness never frees a dwelling, not even at 7.
    const std::vector<Exencion> exenciones{
        {"Residencial", 1.0, 14.9, 15.0, false},    {"Residencial", 1.0, 14.9, 14.9, true},
        {"Gran Terciario", 5.0, 20.0, 20.0, false}, {"Gran Terciario", 5.01, 20.0, 20.0, true},
        {"Residencial", 7.0, 20.0, 20.0, false},
    };
    // The kind of works has to be put back, because the small extension set just before would make
    // the check throw instead of deciding.
    p_->set("CTE2020_tipoComprobacion", "edificioNuevo");
    p_->set("HE1", "C1");
    for (const auto& x : exenciones) {
        // Without a reset for each row, the limit and verdict of a checked row would still be
        // there when an exempt row, which writes neither, is read.
        inicializacionVariables_CTE2020(*p_);
        p_->set("programa", x.programa);
        e->set("superficie", 360.0 / x.compacidad);
        calificacion(x.cal, x.ref);
        calculoCumple_CTE2020_HE1_KLimite(*p_);
        EXPECT_EQ(p_->get("CTE2020_cumpleHE1_KLimite").esNone(), x.exento) << x.compacidad;
        // A limit of 0.0 is the reset value, so it means that the check left the field alone. An
        // exempt project thus shows neither a limit nor a verdict.
        EXPECT_EQ(p_->getFloat("CTE2020_HE1_KLimite") == 0.0, x.exento) << x.compacidad;
    }
    // K exactly at its limit passes: U 0.53 over a bare wall of compactness 1.
    inicializacionVariables_CTE2020(*p_);
    p_->set("programa", "Residencial");
    // The loop left the wall at 360 / 7 m² and the demands at 20 and 20. The area is set back for
    // compactness 1, where the limit is 0.53; the demands already keep the exemption away.
    e->set("superficie", 360.0);
    e->set("uConocida", 0.53);
    calculoCumple_CTE2020_HE1_KLimite(*p_);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_KLimite"), true);
}

// Covers the divisions whose divisor may be zero: envelope area in K, compactness and n50, volume
// in n50, floor area in solar control. Each raises an error and leaves the project's fields as the
// reset put them.
TEST_F(CTE2020, EnvolventeVaciaOSinVolumen) {
    inicializacionVariables_CTE2020(*p_);
    // The partition is the project's one element at this point. It proves that an envelope may be
    // empty although the project has elements.
    elemento("Partición", "Partición Interior", "vertical", 10.0, 1.0);
    EXPECT_THROW(getCTE2020_HE1_K(*p_), ErrorCTE2020);
    EXPECT_THROW(getCTE2020_HE1_K_justificacion(*p_), ErrorCTE2020);
    EXPECT_THROW(calculoCumple_CTE2020_HE1_KLimite(*p_), ErrorCTE2020);
    EXPECT_THROW(calculoCumple_CTE2020_HE1_relacionCambioAire(*p_), ErrorCTE2020);
    // Demands below 15 divide nothing: the check decides without K.
    calificacion(10.0, 10.0);
    // The exemption is tested before K is computed, and the order matters: with the envelope still
    // empty, computing K first would throw here as it did above.
    calculoCumple_CTE2020_HE1_KLimite(*p_);
    EXPECT_TRUE(p_->get("CTE2020_cumpleHE1_KLimite").esNone());

    auto f = elemento("Fachada", "Fachada", "aire", 100.0, 0.5);
    hueco(f, "V", 10.0, 2.0);
    // A height of 0 makes the volume 0 while the envelope now has area, so this reaches the
    // division by volume and not the empty-envelope error.
    p_->set("alturaMediaLibre", 0.0);
    EXPECT_THROW(calculoCumple_CTE2020_HE1_relacionCambioAire(*p_), ErrorCTE2020);
    // There is an opening, so the gains have to be divided by the floor area and a zero is an
    // error. A project without openings does not get that far and passes with 0.0.
    p_->set("superficie", 0.0);
    EXPECT_THROW(calculoCumple_CTE2020_HE1_controlSolarLimite(*p_), ErrorCTE2020);
    // The one reset at the start of the test still holds for all these fields. None of the failed
    // calls stored a partial result, not even a limit that could be known before the division
    // failed.
    for (const char* campo : {"CTE2020_HE1_K", "CTE2020_HE1_KLimite", "CTE2020_HE1_controlSolar",
                              "CTE2020_HE1_controlSolarLimite", "CTE2020_HE1_relacionCambioAire",
                              "CTE2020_HE1_relacionCambioAireLimite"})
        EXPECT_DOUBLE_EQ(p_->getFloat(campo), 0.0) << campo;
    EXPECT_TRUE(p_->get("CTE2020_cumpleHE1_controlSolar").esNone());
    EXPECT_TRUE(p_->get("CTE2020_cumpleHE1_relacionCambioAire").esNone());
}

// Compares the full report text, blanks and line breaks included, so a change to any spacing or
// tag of the generated text shows up here. It also ties the report's K to the value of the numeric
// function.
TEST_F(CTE2020, JustificacionDeK) {
    // The name is longer than the 30 characters the listing allows and has an accent within them.
    // The cut counts characters and not bytes, as á takes two in UTF-8; the shorter name Cubierta
    // is padded with blanks to the same 30.
    auto f = elemento("Muro con un nombre de más de treinta letras", "Fachada", "aire", 25.0, 0.5);
    hueco(f, "V1", 5.0, 2.0);
    puente(f, "PT1", 5.0, 0.1);
    auto c = elemento("Cubierta", "Cubierta", "aire", 15.0, 0.3);
    const std::string m2 = "m<super rise=3 size=6>2</super>";
    // The wall is listed with its net 20.0 m², since the 5 m² window is taken out. U values show
    // two decimals and areas and sums one. K is 25.0 / 40.0 = 0.625, an exact tie, and the text
    // reads 0.62, not 0.63.
    const std::string esperado =
        "<greek>S</greek>UA =<greek>S</greek>UA<sub size=6 rise=3>op</sub> + "
        "<greek>S</greek><greek>Y</greek>L<sub size=6 rise=3>pt</sub> + "
        "<greek>S</greek>UA<sub size=6 rise=3>h</sub><br/>\n        <greek>S</greek>A "
        "=<greek>S</greek>A<sub size=6 rise=3>op</sub> + <greek>S</greek>A<sub size=6 "
        "rise=3>H</sub><br/>        \n        <br/><u>Listado elementos opacos de la envolvente "
        "en contacto con el aire exterior o con el terreno:</u> <br/>\n"
        "<b>Muro con un nombre de más de t</b> 0.50 W/" +
        m2 + "K x 20.0 " + m2 +
        "<br/>\n"
        "<b>Cubierta                      </b> 0.30 W/" +
        m2 + "K x 15.0 " + m2 +
        "<br/>\n"
        "<greek>S</greek>UA<sub size=6 rise=3>op</sub>=0.50 · 20.0 +0.30 · 15.0 = 14.5 W/K<br/>"
        "<greek>S</greek>A<sub size=6 rise=3>op</sub>=20.0 +15.0 = 35.0 " +
        m2 +
        "<br/>"
        "<br/><u>Listado puentes térmicos:</u> <br/>\n<b>PT1</b> 0.10 W/mK x 5.0 m<br/>"
        "<greek>SY</greek>L<sub size=6 rise=3>pt</sub>=0.10 · 5.0 = 0.5 W/K <br/>"
        "<br/><u>Listado huecos:</u> <br/>\n<b>V1</b> 2.00 W/" +
        m2 + "K x 5.0 " + m2 +
        "<br/>"
        "<greek>S</greek>UA<sub size=6 rise=3>h</sub>=2.00 · 5.0 = 10.0 W/K<br/>"
        "<greek>S</greek>A<sub size=6 rise=3>h</sub>=5.0 = 5.0 " +
        m2 +
        "<br/>"
        "<br/><br/><greek>S</greek>UA =<greek>S</greek>UA<sub size=6 rise=3>op</sub> + "
        "<greek>S</greek><greek>Y</greek>L<sub size=6 rise=3>pt</sub> + "
        "<greek>S</greek>UA<sub size=6 rise=3>h</sub> = \n         14.5 + 0.5 + 10.0 = 25.0 "
        "W/K<br/><greek>S</greek>A =<greek>S</greek>A<sub size=6 rise=3>op</sub> + "
        "<greek>S</greek>A<sub size=6 rise=3>H</sub> = 35.0 + 5.0 = 40.0 " +
        m2 +
        "<br/>"
        "<br/>K = <b><greek>S</greek>UA / <greek>S</greek>A  = 0.62 W/" +
        m2 + "K </b>";
    EXPECT_EQ(getCTE2020_HE1_K_justificacion(*p_), esperado);
    EXPECT_NEAR(getCTE2020_HE1_K(*p_), 25.0 / 40.0, 1e-12);

    // Without bridges or openings: the sentence, and sums of nothing read 0.0.
    auto q = Proyecto::crear();
    modelo::crear<CerramientoConocido>({{"proyecto", q},
                                        {"nombre", "Solera"},
                                        {"tipo", "Suelo"},
                                        {"enContactoCon", "terreno"},
                                        {"superficie", 10.0},
                                        {"definidoPorCapas", false},
                                        {"uConocida", 0.5},
                                        {"masaM2Conocida", 200.0}});
    const std::string t = getCTE2020_HE1_K_justificacion(*q);
    // These searches look for fragments, not the whole text. An empty list of bridges is replaced
    // by a sentence, whereas an empty list of openings still prints its sum as 0.0, and the
    // closing line adds 5.0 from the slab, 0.5·10, to two zeros.
    EXPECT_NE(t.find("<br/><u>Listado puentes térmicos:</u> <br/>No hay puentes térmicos.<br/>"),
              std::string::npos);
    EXPECT_NE(t.find("<greek>S</greek>UA<sub size=6 rise=3>h</sub>=0.0 = 0.0 W/K<br/>"),
              std::string::npos);
    EXPECT_NE(t.find(" = \n         5.0 + 0.0 + 0.0 = 5.0 W/K"), std::string::npos);
}

// --- solar control, permeability, n50 ------------------------------------------------------

TEST_F(CTE2020, ControlSolarConYSinUmbralDelProyecto) {
    auto f = elemento("Fachada", "Fachada", "aire", 100.0, 0.5, "Sur");
    auto h = hueco(f, "V", 10.0, 2.0);
    h->set("colorPersiana", "oscuro");
    h->set("umbralActivacionProteccionSolar", 500.0);  // the opening's own is not read
    const double H = h->irradiacionSolarMesJulio();
    p_->set("superficie", 100.0);
    // Irradiation and summer factor are both asked of the opening, so the test checks how they are
    // combined: factor times area times irradiation over the floor area, here 100 m².
    EXPECT_NEAR(getCTE2020_HE1_controlSolar(*p_), h->factorSolarHuecoVerano() * 10.0 * H / 100.0,
                1e-12);
    const double gPersiana =
        qv4z::radiacionSolarCTE2020::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(
            2.0, "oscuro");
    // Three different thresholds give one and the same result. What counts is that the project has
    // a threshold; its size does not enter, and the factor comes from the glass U of 2.0 and the
    // blind's colour.
    for (double umbral : {200.0, 300.0, 500.0}) {
        p_->set("umbralActivacionProteccionSolar", umbral);
        EXPECT_NEAR(getCTE2020_HE1_controlSolar(*p_), gPersiana * 10.0 * H / 100.0, 1e-12);
    }
    EXPECT_DOUBLE_EQ(getCTE2020_HE1_controlSolarLimite(*p_), 2.0);
    p_->set("programa", "Gran Terciario");
    EXPECT_DOUBLE_EQ(getCTE2020_HE1_controlSolarLimite(*p_), 4.0);
    // No openings: 0.0 and a pass, whatever the floor area.
    h->delete_();
    p_->set("superficie", 0.0);
    calculoCumple_CTE2020_HE1_controlSolarLimite(*p_);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE1_controlSolar"), 0.0);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_controlSolar"), true);
}

TEST_F(CTE2020, PermeabilidadDeHuecosCuentaTodos) {
    auto f = elemento("Fachada", "Fachada", "aire", 100.0, 0.5);
    calculoCumple_CTE2020_HE1_permeabilidadAire(*p_);
    EXPECT_TRUE(p_->get("CTE2020_cumpleHE1_permeabilidadAire").esNone());  // no openings
    // Two openings of one name, the first failing (zone C: 9.0): a failure.
    auto a = hueco(f, "V", 2.0, 2.0, 27.0);
    auto b = hueco(f, "V", 2.0, 2.0, 3.0);
    calculoCumple_CTE2020_HE1_permeabilidadAire(*p_);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_permeabilidadAire"), false);
    // A renovation where no opening was changed: no decision.
    p_->set("CTE2020_tipoComprobacion", "reformaMenos25Envolvente");
    a->set("CTE2020_HE1_modificadoPermeabilidad", false);
    b->set("CTE2020_HE1_modificadoPermeabilidad", false);
    // The earlier failure is overwritten with none without a reset. The 27.0 opening is still
    // there and still above the limit, but it does not count because it is marked as unchanged.
    calculoCumple_CTE2020_HE1_permeabilidadAire(*p_);
    EXPECT_TRUE(p_->get("CTE2020_cumpleHE1_permeabilidadAire").esNone());
}

TEST_F(CTE2020, RelacionDeCambioDeAire) {
    // Volume 360 m³; the envelope's area sets the compactness.
    auto e = elemento("Fachada", "Fachada", "aire", 180.0, 0.5);
    // The limit is 6.0 up to compactness 2 and 3.0 from 4 on, with a straight line between: at 3
    // it is 6.0 − 3.0·(3 − 2)/2 = 4.5.
    for (const auto& [C, limite] : std::vector<std::pair<double, double>>{
             {1.5, 6.0}, {2.0, 6.0}, {3.0, 4.5}, {4.0, 3.0}, {5.0, 3.0}}) {
        e->set("superficie", 360.0 / C);
        EXPECT_NEAR(getCTE2020_HE1_relacionCambioAireLimite(*p_), limite, 1e-12) << C;
    }
    // 180 m² against the air: n50 = 0.629·16·180 / V. At V = 360 m³ (C = 2,
    // limit 6.0) it is 5.032 and passes; at V = 144 m³ (C = 0.8, limit 6.0) it
    // is 12.58 and fails.
    e->set("superficie", 180.0);
    struct Caso {
        const char* nombre;
        double superficie, volumen;
        std::optional<double> medida;
        std::optional<double> almacenada;  // none: the formula's
        bool cumple;
    };
    // A measured rate is used just when the formula fails on a dwelling of 120 m² or more. In the
    // first row the formula's 5.032 passes, so the measured 3.0 is ignored; at 119.99 m² even
    // 12.58 passes. When the measured rate is used it is stored whether it passes, as 5.5 does, or
    // fails, as 7.0 does.
    const std::vector<Caso> casos{
        {"pasa: la medida no se mira", 120.0, 360.0, 3.0, std::nullopt, true},
        {"pequeño: pasa siempre", 119.99, 144.0, 3.0, std::nullopt, true},
        {"120 m² se comprueba", 120.0, 144.0, std::nullopt, std::nullopt, false},
        {"medida 0 es ninguna", 120.0, 144.0, 0.0, std::nullopt, false},
        {"medida dentro", 120.0, 144.0, 5.5, 5.5, true},
        {"medida fuera", 120.0, 144.0, 7.0, 7.0, false},
    };
    for (const auto& c : casos) {
        p_->set("superficie", c.superficie);
        // The height is worked back from the volume, so the floor area can cross the 120 m² mark
        // while the volume, and with it the rate, stays put: 144 / 120 gives 1.2 m.
        p_->set("alturaMediaLibre", c.volumen / c.superficie);
        p_->set("tasaRenovacionEstimadaMedida",
                c.medida ? modelo::Dato(*c.medida) : modelo::Dato());
        calculoCumple_CTE2020_HE1_relacionCambioAire(*p_);
        EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE1_relacionCambioAire"),
                         c.almacenada.value_or(0.629 * 16.0 * 180.0 / c.volumen))
            << c.nombre;
        EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_relacionCambioAire"), c.cumple) << c.nombre;
    }
}

// --- element roll-ups --------------------------------------------------------------------

// An element of a kind without a limit is named as the user named it, accents and all.
TEST_F(CTE2020, UnCerramientoSinULimiteSeNombraPorSuNombre) {
    auto e = elemento("Cubierta del salón", "Cubierta", "otro", 10.0, 0.5);
    try {
        e->getCTE2020_HE1_ULimite();
        // Reached if no error is raised. Without it the test would pass silently, as the
        // expectation sits in the catch block.
        ADD_FAILURE() << "sin error";
    } catch (const modelo::ErrorModelo& x) {
        // A search from the end limited to position 0 finds the text just when the message begins
        // with it. The zone that follows is left open, so the test does not depend on how it is
        // written.
        EXPECT_EQ(std::string(x.what()).rfind(
                      "No hay U límite para el cerramiento «Cubierta del salón» (Cubierta, otro, "
                      "zona ",
                      0),
                  0u)
            << x.what();
    }
}

TEST_F(CTE2020, LimitesDeUDeCerramientosYHuecos) {
    // With no elements to judge, the roll-up gives no verdict, not a pass.
    calculoCumple_CTE2020_HE1_ULimite(*p_);
    EXPECT_TRUE(p_->get("CTE2020_cumpleHE1_ULimite").esNone());
    auto f = elemento("Fachada", "Fachada", "aire", 100.0, 0.3);
    // An opening named like its wall, over its limit (C: 2.1): it does not hide the wall
    // nor the wall it.
    auto h = hueco(f, "Fachada", 2.0, 2.5);
    // The roll-up judges each element on the way and leaves the verdict on it, which is why the
    // wall can be read on its own next: it passes, and the opening's failure decides for the
    // project.
    calculoCumple_CTE2020_HE1_ULimite(*p_);
    EXPECT_EQ(veredicto(*f, "CTE2020_cumpleHE1_ULimite"), true);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_ULimite"), false);
    h->set("UvidrioConocido", 2.0);
    h->set("UmarcoConocido", 2.0);
    // The roles are now swapped: the opening drops to 2.0, under its 2.1, and the wall fails
    // instead. Together with the run before, this shows that neither of two equal names covers up
    // the other.
    f->set("uConocida", 5.0);
    calculoCumple_CTE2020_HE1_ULimite(*p_);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_ULimite"), false);
    // A renovation judges only what was changed.
    p_->set("CTE2020_tipoComprobacion", "reformaMas25Envolvente");
    f->set("CTE2020_HE1_modificado", false);
    h->set("CTE2020_HE1_modificado", false);
    calculoCumple_CTE2020_HE1_ULimite(*p_);
    EXPECT_TRUE(p_->get("CTE2020_cumpleHE1_ULimite").esNone());
    h->set("CTE2020_HE1_modificado", true);
    // The wall still has its U of 5.0 but is marked as unchanged, so the verdict rests on the
    // opening alone and is a pass.
    calculoCumple_CTE2020_HE1_ULimite(*p_);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_ULimite"), true);
}

// A wall against the air known by layers, from outside in, in Burgos: render,
// brick, insulation and plasterboard; with a metal sheet outside it keeps
// water at the end of the year.
class CTE2020Condensaciones : public CTE2020 {
  protected:
    // Builds a construction of four layers, slot 1 being the outermost, and hangs it on a facade.
    // The flag chooses between the two outer skins, all else being equal, so a different verdict
    // can be put down to that layer.
    std::shared_ptr<CerramientoConocido> muroPorCapas(const char* nombre, bool chapa) {
        auto sistema = modelo::crear<SistemaConstructivo>(
            {{"proyecto", p_}, {"nombre", std::string("Sistema ") + nombre}});
        // The material's data go in as a list read by position: name, thickness, conductivity and,
        // in ninth and last place, the vapour resistance factor. The thickness is given a second
        // time to the slot, since the layer holds its own.
        const auto capa = [&](int slot, const char* n, double e, double l, double mu) {
            auto m = modelo::crear<Material>({{"nombre", n}});
            m->set("datosOriginalQiv", Valor::lista({n, e, l, 0.0, 0.0, 0.0, 0.0, 0.0, mu}));
            sistema->ponerCapa(slot, m, e);
        };
        if (chapa)
            capa(1, "Chapa", 0.001, 50.0, 1e6);
        else
            capa(1, "Enlucido", 0.015, 1.0, 10.0);
        capa(2, "Ladrillo", 0.115, 0.7, 10.0);
        capa(3, "Lana mineral", 0.05, 0.04, 1.0);
        capa(4, "Placa de yeso", 0.0125, 0.25, 4.0);
        auto e = elemento(nombre, "Fachada", "aire", 10.0, 0.5);
        // The helper made an element known by values; from here on it is described by its layers
        // instead. Without this switch it would count as an element with missing data.
        e->set("definidoPorCapas", true);
        e->set("sistemaConstructivo", sistema);
        return e;
    }
};

// The results rank as false, then faltanDatos, then true. This differs from the general
// combination of verdicts, where faltanDatos is passed over and a true beside it wins. That is
// also why the result is held as a Valor and not as a plain boolean.
TEST_F(CTE2020Condensaciones, FalloGanaAFaltanDatos) {
    p_->set("HE1", "E1");
    EXPECT_EQ(getCTE2020_HS1_condensacionesIntersticiales(*p_), Valor(true));  // nothing to check
    auto bueno = muroPorCapas("Bueno", false);
    EXPECT_EQ(getCTE2020_HS1_condensacionesIntersticiales(*p_), Valor(true));
    auto malo = muroPorCapas("Malo", true);
    auto sinCapas = elemento("Sin capas", "Fachada", "aire", 10.0, 0.5);
    // true, false, faltanDatos in list order: the failure stands.
    EXPECT_EQ(getCTE2020_HS1_condensacionesIntersticiales(*p_), Valor(false));
    EXPECT_EQ(bueno->getValor("CTE2020_cumpleHS1_condensacionesIntersticiales"), Valor(true));
    EXPECT_EQ(malo->getValor("CTE2020_cumpleHS1_condensacionesIntersticiales"), Valor(false));
    // With the failing wall gone, a pass and an element without layers remain. The missing data
    // now outrank the pass, and this time the calculation stores the result on the project.
    malo->delete_();
    calculoCumple_CTE2020_HS1_condensacionesIntersticiales(*p_);
    EXPECT_EQ(p_->getValor("CTE2020_cumpleHS1_condensacionesIntersticiales"), Valor("faltanDatos"));
    // Elements on the ground and partitions keep what they hold.
    auto suelo = elemento("Solera", "Suelo", "terreno", 10.0, 0.5);
    // A false is planted on the slab beforehand. The project still passes and the false is still
    // there afterwards, so the slab is neither counted nor written to.
    suelo->set("CTE2020_cumpleHS1_condensacionesIntersticiales", false);
    sinCapas->delete_();
    EXPECT_EQ(getCTE2020_HS1_condensacionesIntersticiales(*p_), Valor(true));
    EXPECT_EQ(suelo->getValor("CTE2020_cumpleHS1_condensacionesIntersticiales"), Valor(false));
}

// --- the driver --------------------------------------------------------------------------

// Which verdicts a run leaves set, by kind of works: HE0, U limits, K,
// solar control, permeability, n50, condensation.
struct CasoObra {
    const char* obra;
    const char* programa;
    double superficie;
    bool instalaciones;
    bool he0, u, k, solar, permeabilidad, n50, hs1;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it, a failing case would be shown as raw bytes.
void PrintTo(const CasoObra& c, std::ostream* os) {
    *os << c.obra << " " << c.programa << " " << c.superficie << " m2"
        << (c.instalaciones ? " con instalaciones" : "");
}

class CTE2020Obras : public CTE2020, public ::testing::WithParamInterface<CasoObra> {};

// Runs the full driver on the box for one kind of works and checks what it wrote and what it left
// alone. A figure still at its reset value, or a verdict still none, means that the check did not
// run.
TEST_P(CTE2020Obras, SubcomprobacionesSegunElTipoDeObra) {
    const auto& c = GetParam();
    // 10.0 is the mark looked for below: if the project's non-renewable figure equals it, the
    // model's result was stored, and otherwise HE0 was skipped.
    pruebas::ModeloDemandaFalso modelo(10.0, 20.0);
    caja();
    p_->set("programa", c.programa);
    p_->set("CTE2020_tipoComprobacion", c.obra);
    p_->set("superficie", c.superficie);
    // The height makes up for the floor area so that the volume stays at 360 m³. Compactness and
    // the limits that depend on it are then the same in every row, and the floor area acts through
    // its own thresholds.
    p_->set("alturaMediaLibre", 360.0 / c.superficie);
    p_->set("CTE2020_seHanReformadoLasInstalacionesTermicas", c.instalaciones);
    // Planted before the reset. In the kinds of works that do not check condensation nothing
    // writes this field later, so the none expected there proves that the reset cleared it.
    p_->set("CTE2020_cumpleHS1_condensacionesIntersticiales", false);  // a stale verdict
    inicializacionVariables_CTE2020(*p_);
    calculoCumple_CTE2020(*p_);
    const auto hecho = [&](const char* campo) { return !p_->get(campo).esNone(); };
    EXPECT_EQ(hecho("CTE2020_cumpleHE0"), c.he0);
    EXPECT_EQ(p_->getFloat("CTE2020_HE0_enPrimNoRen") == 10.0, c.he0);
    EXPECT_EQ(hecho("CTE2020_cumpleHE1_ULimite"), c.u);
    EXPECT_EQ(hecho("CTE2020_cumpleHE1_KLimite"), c.k);
    EXPECT_EQ(p_->getFloat("CTE2020_HE1_K") != 0.0, c.k);
    EXPECT_EQ(hecho("CTE2020_cumpleHE1_controlSolar"), c.solar);
    EXPECT_EQ(hecho("CTE2020_cumpleHE1_permeabilidadAire"), c.permeabilidad);
    EXPECT_EQ(hecho("CTE2020_cumpleHE1_relacionCambioAire"), c.n50);
    EXPECT_EQ(p_->getFloat("CTE2020_HE1_relacionCambioAire") != 0.0, c.n50);
    // Windows of permeability 9.0 pass in zone C; their U of 2.0 passes too.
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1_permeabilidadAire"),
              c.permeabilidad ? std::optional<bool>(true) : std::nullopt);
    // Known by values: no layers, data are missing; without the check nothing stale counts.
    EXPECT_EQ(p_->getValor("CTE2020_cumpleHS1_condensacionesIntersticiales"),
              c.hs1 ? Valor("faltanDatos") : Valor());
    // The headline verdicts are the combinations of what was set.
    ArgumentosBoolean he1;
    for (const char* v : {"CTE2020_cumpleHE1_ULimite", "CTE2020_cumpleHE1_KLimite",
                          "CTE2020_cumpleHE1_controlSolar", "CTE2020_cumpleHE1_permeabilidadAire",
                          "CTE2020_cumpleHE1_relacionCambioAire"})
        he1.emplace_back(v, p_->getValor(v));
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1"), comprobacionArgumentosBoolean(he1));
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumple"),
              comprobacionArgumentosBoolean({{"a", p_->getValor("CTE2020_cumpleHE0")},
                                             {"b", p_->getValor("CTE2020_cumpleHE1")}}));
}

// The rows sit on the conditions that switch a check. An extension needs more than 50 m² for HE0,
// hence 50.0 and 50.5; a large renovation needs its thermal installations renewed; for smaller
// works the renewed installations change nothing. The small commercial building drops n50, the
// smallest renovation keeps just U limits and permeability, and a kind of works the driver does
// not know runs no check.
INSTANTIATE_TEST_SUITE_P(
    Obras, CTE2020Obras,
    ::testing::Values(
        CasoObra{"edificioNuevo", "Residencial", 120.0, false, 1, 1, 1, 1, 1, 1, 1},
        CasoObra{"edificioNuevo", "Pequeño Terciario", 120.0, false, 1, 1, 1, 1, 1, 0, 1},
        CasoObra{"ampliacionMas10", "Residencial", 50.0, false, 0, 1, 1, 1, 1, 0, 0},
        CasoObra{"ampliacionMas10", "Residencial", 50.5, false, 1, 1, 1, 1, 1, 0, 0},
        CasoObra{"cambioUso", "Residencial", 50.5, false, 1, 1, 1, 1, 1, 0, 0},
        CasoObra{"reformaMas25Envolvente", "Residencial", 120.0, false, 0, 1, 1, 1, 1, 0, 0},
        CasoObra{"reformaMas25Envolvente", "Residencial", 120.0, true, 1, 1, 1, 1, 1, 0, 0},
        CasoObra{"ampliacionMenos10", "Residencial", 120.0, true, 0, 1, 0, 1, 1, 0, 0},
        CasoObra{"reformaMenos25Envolvente", "Residencial", 120.0, true, 0, 1, 0, 0, 1, 0, 0},
        CasoObra{"otra", "Residencial", 120.0, true, 0, 0, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CasoObra>& i) {
        // Test names must be unique and made of letters, digits and underscores, so the program
        // becomes one letter and the area is multiplied by ten: 50.5 gives ampliacionMas10_R_505
        // and stays apart from 50.0, which gives 500.
        std::string n = std::string(i.param.obra) + "_" +
                        (std::string(i.param.programa) == "Residencial" ? "R" : "T") + "_" +
                        std::to_string(static_cast<int>(i.param.superficie * 10)) +
                        (i.param.instalaciones ? "_inst" : "");
        return n;
    });

TEST_F(CTE2020, UnaSolaVezHastaElReinicio) {
    pruebas::ModeloDemandaFalso modelo(10.0, 20.0);
    caja();
    inicializacionVariables_CTE2020(*p_);
    calculoCumple_CTE2020(*p_);
    // The rest of the test depends on the first run having reached a verdict, since that is what
    // the second call must find and respect.
    ASSERT_FALSE(p_->get("CTE2020_cumple").esNone());
    const Valor antes = p_->getValor("CTE2020_cumpleHE1");
    const double K = p_->getFloat("CTE2020_HE1_K");
    p_->set("CTE2020_tipoComprobacion", "reformaMenos25Envolvente");
    // Had the driver run again, a small renovation would have been judged without K. Changing the
    // project's data is thus not enough to refresh the verdicts: the reset has to come first.
    calculoCumple_CTE2020(*p_);
    EXPECT_EQ(p_->getValor("CTE2020_cumpleHE1"), antes);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE1_K"), K);

    // The improved project of a measure set is not checked for condensation.
    p_->set("CTE2020_tipoComprobacion", "edificioNuevo");
    auto conjunto = modelo::crear<ConjuntoMedidaMejora>({{"proyectoMejorado", p_}});
    inicializacionVariables_CTE2020(*p_);
    calculoCumple_CTE2020(*p_);
    EXPECT_TRUE(p_->get("CTE2020_cumpleHS1_condensacionesIntersticiales").esNone());
    // The air-change check still runs for the improved project, so belonging to a measure set
    // takes away condensation and not the other new-building check.
    EXPECT_FALSE(p_->get("CTE2020_cumpleHE1_relacionCambioAire").esNone());
    conjunto->delete_();
}

// The sample dwelling block after a reset, as a new building and as a
// renovation of more than 25 % of the envelope with its installations, on its
// own imported elements and with the monthly demand model of the host stand-in
// for HE0: each run fills the fields its kind of works names and leaves the
// others at their reset values.
class CTE2020Ejemplo : public CTE2020, public ::testing::WithParamInterface<const char*> {
  protected:
    // Replaces the base set-up without calling it, so none of the baseline values apply and the
    // project's data come from the imported file. The demand model is registered first so that it
    // is in place when HE0 asks for it. The file is read from the source tree, which must be there
    // at run time.
    void SetUp() override {
        libreriaQV4Z::modelsRelacionQV4Z::registrarModelsRelacionQV4Z();
        p_ = Proyecto::crear();
        importarDeArchivoQiv(*p_, std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
                                      "bloque-viviendas-medina-del-campo.qiv");
    }
    // The registered factory outlives the test object, so it is removed here. Otherwise later
    // tests in the same process would find this demand model still in place.
    void TearDown() override { registrarFabricaProyectoISO52016(nullptr); }
};

TEST_P(CTE2020Ejemplo, ElBloqueDeViviendasSegunElTipoDeObra) {
    const std::string obra = GetParam();
    const bool nuevo = obra == "edificioNuevo";
    // The sample's own facades, roof, floors and openings, not stand-ins.
    ASSERT_GT(p_->superficieEnvolvente(), 0.0);
    // Elements made by hand in the other tests do not set this field, while the import fills it,
    // so a value here shows that the element comes from the file.
    for (const auto& r : std::as_const(*p_).relacionados("cerramientos"))
        EXPECT_FALSE(r->getValor("datosOriginalQiv").esNone()) << r->getText("nombre");
    p_->set("CTE2020_tipoComprobacion", obra);
    p_->set("CTE2020_seHanReformadoLasInstalacionesTermicas", true);
    inicializacionVariables_CTE2020(*p_);
    calculoCumple_CTE2020(*p_);

    // HE0: the sample is a mainland dwelling block in zone D; its figures are
    // the demand model's primary energy.
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE0_enPrimNoRenLimite"), nuevo ? 38.0 : 70.0);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE0_enPrimTotalLimite"), nuevo ? 76.0 : 105.0);
    // The expected figures are taken from the demand model's own result, where enPrim is the
    // total. The test thus checks that they reach the right fields and are judged against the
    // right limit, without fixing what the model must compute.
    const auto horario = p_->calculoISO52016Horario();
    const double noRen = horario->get("enPrimNoRen").comoFloat();
    const double total = horario->get("enPrim").comoFloat();
    EXPECT_GT(noRen, 0.0);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE0_enPrimNoRen"), noRen);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE0_enPrimTotal"), total);
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE0_enPrimNoRen"), noRen <= (nuevo ? 38.0 : 70.0));
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE0_enPrimTotal"), total <= (nuevo ? 76.0 : 105.0));
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE0"),
              noRen <= (nuevo ? 38.0 : 70.0) && total <= (nuevo ? 76.0 : 105.0));
    std::cout << obra << ": HE0 " << noRen << " / " << total << " kWh/m²·año, K "
              << p_->getFloat("CTE2020_HE1_K") << " / " << p_->getFloat("CTE2020_HE1_KLimite")
              << ", q_sol;jul " << p_->getFloat("CTE2020_HE1_controlSolar") << "\n";
    // HE1: its heating demand is well above 15, so K is checked.
    for (const char* v : {"CTE2020_cumpleHE1_ULimite", "CTE2020_cumpleHE1_KLimite",
                          "CTE2020_cumpleHE1_controlSolar", "CTE2020_cumpleHE1_permeabilidadAire"})
        EXPECT_FALSE(p_->get(v).esNone()) << v;
    // K is computed afresh and compared with the stored one, which shows that the driver judged
    // the project in its present state.
    EXPECT_NEAR(p_->getFloat("CTE2020_HE1_K"), getCTE2020_HE1_K(*p_), 1e-12);
    EXPECT_GT(p_->getFloat("CTE2020_HE1_KLimite"), 0.0);
    EXPECT_DOUBLE_EQ(p_->getFloat("CTE2020_HE1_controlSolarLimite"), 2.0);
    EXPECT_GT(p_->getFloat("CTE2020_HE1_controlSolar"), 0.0);
    // The air-change rate and condensation are a new building's only.
    EXPECT_EQ(p_->get("CTE2020_cumpleHE1_relacionCambioAire").esNone(), !nuevo);
    EXPECT_EQ(p_->getFloat("CTE2020_HE1_relacionCambioAireLimite") > 0.0, nuevo);
    const Valor hs1 = p_->getValor("CTE2020_cumpleHS1_condensacionesIntersticiales");
    // The new building's result is not fixed to one value: it may pass, fail or lack data, but it
    // may not be left unset. The renovation must leave it unset.
    if (nuevo)
        EXPECT_TRUE(hs1 == Valor(true) || hs1 == Valor(false) || hs1 == Valor("faltanDatos"));
    else
        EXPECT_TRUE(hs1.esNone());
    ArgumentosBoolean he1;
    for (const char* v :
         {"CTE2020_cumpleHE1_ULimite", "CTE2020_cumpleHE1_KLimite",
          "CTE2020_cumpleHE1_controlSolar", "CTE2020_cumpleHE1_permeabilidadAire",
          "CTE2020_cumpleHE1_relacionCambioAire", "CTE2020_cumpleHS1_condensacionesIntersticiales"})
        he1.emplace_back(v, p_->getValor(v));
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumpleHE1"), comprobacionArgumentosBoolean(he1));
    EXPECT_EQ(veredicto(*p_, "CTE2020_cumple"),
              comprobacionArgumentosBoolean({{"cumpleHE0", p_->getValor("CTE2020_cumpleHE0")},
                                             {"cumpleHE1", p_->getValor("CTE2020_cumpleHE1")}}));
    // Both combinations above would also agree if everything were none, so this makes sure that a
    // verdict was really reached.
    EXPECT_FALSE(p_->get("CTE2020_cumple").esNone());
}

INSTANTIATE_TEST_SUITE_P(Obras, CTE2020Ejemplo,
                         ::testing::Values("edificioNuevo", "reformaMas25Envolvente"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param);
                         });

}  // namespace
