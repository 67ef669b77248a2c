// Fans, pumps and cooling towers: host rows both ways, the class a row
// becomes, the estimated and part-load consumption, the checks, and the
// faults mended on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciarioConsumo.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesAuxiliar.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/tiposInstalacion.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Instalaciones/equipos/equipos.h"
#include "plataforma/qv4z/Instalaciones/perfilesTerciario/perfilesTerciario.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/entornoServicios.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace cg = consumoGranTerciario;
namespace pi = qv4z::posiciones::datosInstalaciones;

class EquiposGT : public prueba::EntornoServicios {
  protected:
    // No area is given, because the equipment here is worked out from power, hours and load. The
    // climate zone, programme and use profile do matter: they select the load profile behind the
    // figures calculated by hand below.
    static std::shared_ptr<Proyecto> proyecto() {
        return nuevoProyecto(std::nullopt, "D3", "Gran Terciario", "Intensidad Media - 12h");
    }
    // The record a host row becomes through the kind table, filled from the row.
    static std::shared_ptr<Instalacion> leer(int lista, const Valor& fila,
                                             const std::shared_ptr<Proyecto>& p) {
        // The class is chosen from the contents of the row, within the list it belongs to, before
        // a record exists. This function hides the template of the same name in the base class, so
        // tests that need a given class create the record themselves.
        const auto* tipo = tablaTiposInstalacion(lista).buscar(fila);
        // A row that matches no kind gives a null pointer, which callers assert on before using
        // the result.
        if (!tipo) return nullptr;
        EXPECT_TRUE(tipo->importable);
        auto r = tipo->crear();
        // The project is set before the row is read, because the row holds the zone as a name that
        // must be looked up in that project.
        r->set("proyecto", p);
        r->importarDeQiv(fila);
        return r;
    }
};

// Host rows hold two kinds of empty text, unicode and bytes, and each position has its own. These
// two helpers check the kind as well as the emptiness, so a swap between them is noticed.
bool unicodeVacio(const Valor& v) {
    return v.esUnicode() && v.comoTexto().empty();
}
bool bytesVacio(const Valor& v) {
    return v.esBytes() && v.comoTexto().empty();
}

// --- host rows ----------------------------------------------------------------------

TEST_F(EquiposGT, VentiladorConocidoDaLaFilaDeVeinteYVuelve) {
    // Checks the row item by item, then reads it into a new record and exports that one again. The
    // second row must equal the first, which also covers the items that no field comparison
    // mentions.
    auto p = proyecto();
    auto v = crearInstalacion<VentiladorConocido>({{"proyecto", p},
                                                   {"nombre", "V1"},
                                                   {"tipo", "Ventilador de varias velocidades"},
                                                   {"servicio", "Calefacción"},
                                                   {"consumo", 1500}});
    ASSERT_TRUE(v->esCorrecto());
    const Valor fila = v->exportarAAplicacionQiv();
    // The size is asserted first because the items after it are read by index, up to 19.
    ASSERT_EQ(fila.size(), 20u);
    EXPECT_EQ(fila[0], Valor("V1"));
    EXPECT_EQ(fila[1], Valor("ventiladores"));
    // Figures travel as text with a decimal: the integer 1500 given above becomes "1500.0". Codes
    // such as the next item stay integers.
    EXPECT_EQ(fila[2], Valor("1500.0"));
    EXPECT_TRUE(fila[3].esEntero());
    EXPECT_EQ(fila[3].comoEntero(), 1);
    EXPECT_TRUE(unicodeVacio(fila[4]));
    EXPECT_TRUE(bytesVacio(fila[5]));
    // A known multi-speed fan takes its mode code from the variable-flow list.
    EXPECT_EQ(fila[6].comoEntero(), 0);
    for (int i = 7; i <= 11; ++i) EXPECT_TRUE(unicodeVacio(fila[i])) << i;
    EXPECT_EQ(fila[12].comoEntero(), 1);
    for (int i = 13; i <= 16; ++i) EXPECT_TRUE(bytesVacio(fila[i])) << i;
    // The ten places for the steps are present even in a known fan, which has no steps; they are
    // then filled with empty bytes.
    ASSERT_EQ(fila[17].size(), 10u);
    for (const Valor& x : fila[17].comoLista()) EXPECT_TRUE(bytesVacio(x));
    EXPECT_TRUE(fila[18].esEntero());
    EXPECT_EQ(fila[18].comoEntero(), 1);
    // A record without a zone is written as belonging to the whole building. Reading that text
    // back must give no zone, which is checked below, and not a zone of that name.
    EXPECT_EQ(fila[19], Valor("Edificio Objeto"));

    auto leido = leer(pi::ventiladores, fila, p);
    ASSERT_TRUE(leido);
    EXPECT_TRUE(leido->esInstanciaDe<VentiladorConocido>());
    EXPECT_EQ(leido->get("nombre"), modelo::Dato("V1"));
    EXPECT_EQ(leido->get("servicio"), modelo::Dato("Calefacción"));
    EXPECT_DOUBLE_EQ(leido->getFloat("consumo"), 1500.0);
    EXPECT_FALSE(leido->getRegistro("zona"));
    EXPECT_EQ(leido->exportarAAplicacionQiv(), fila);
    // No row given: the stored one is read again and kept.
    leido->importarDeQiv(Valor::lista());
    // An empty list means that there is nothing new to read, so the original row kept in the
    // record is used again and must not be overwritten with the empty one.
    EXPECT_EQ(leido->getValor("datosOriginalQiv"), fila);
}

// Towers use a shorter row than fans and pumps. The steps sit at item 12 instead of 17 and the
// zone at 13 instead of 19, so positions cannot be carried over from one list to the other.
TEST_F(EquiposGT, TorresDanFilaDeCatorce) {
    auto p = proyecto();
    // Created before the tower, which refers to it by name. The pointer is kept to check that the
    // reader finds this very zone.
    auto z = modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Cubierta"}});
    auto t = crearInstalacion<TorreRefrigeracionEstimada>(
        {{"proyecto", p},
         {"nombre", "T1"},
         {"zona", "Cubierta"},
         {"tipo", "Torre de refrigeración: 1 velocidad"},
         {"potencia", 5},
         {"numeroHorasHayDemanda", 1000}});
    ASSERT_TRUE(t->esCorrecto());
    const Valor fila = t->exportarAAplicacionQiv();
    ASSERT_EQ(fila.size(), 14u);
    EXPECT_EQ(fila[1], Valor("torresRefrigeracion"));
    // Power times hours with demand: 5 × 1000 = 5000. The power and the hours also travel
    // separately, at items 4 and 7.
    EXPECT_EQ(fila[2], Valor("5000.0"));
    EXPECT_EQ(fila[4], Valor("5.0"));
    EXPECT_EQ(fila[6].comoEntero(), 1);  // "Estimado" in the constant-flow list
    EXPECT_EQ(fila[7], Valor("1000.0"));
    EXPECT_EQ(fila[12].size(), 10u);
    EXPECT_EQ(fila[13], Valor("Cubierta"));

    auto leida = leer(pi::torres, fila, p);
    ASSERT_TRUE(leida);
    EXPECT_TRUE(leida->esInstanciaDe<TorreRefrigeracionEstimada>());
    EXPECT_EQ(leida->getRegistro<Zona>("zona"), z);
    EXPECT_EQ(leida->exportarAAplicacionQiv(), fila);

    // A tower must only run while there is demand.
    t->set("funcionaCuandoNoHayDemanda", true);
    // The tower passed its checks before this one field changed, so the error can be put down to
    // it.
    const auto errores = t->getDiccErrores();
    ASSERT_TRUE(errores.count("funcionaCuandoNoHayDemanda"));
    EXPECT_EQ(errores.at("funcionaCuandoNoHayDemanda"),
              modelo::Errores{"Solo funciona cuando hay demanda"});
}

// Every line of the class table: a record written and read back is the same
// class with the same type, service and mode.
struct CasoClase {
    const char* nombre;
    int lista;
    // A plain function pointer is enough, since the instantiations of hacer share one signature.
    std::shared_ptr<EquipoElectricoGranTerciario> (*crear)();
    const char* tipo;
};

void PrintTo(const CasoClase& c, std::ostream* os) {
    *os << c.nombre;
}
// Gives the classes of the table a common return type, so that one column can hold a creator for
// each of them.
template <class T>
std::shared_ptr<EquipoElectricoGranTerciario> hacer() {
    return modelo::crear<T>();
}

// Takes the project and the row reader from EquiposGT and adds the case as a parameter.
class ClaseDeFila : public EquiposGT, public ::testing::WithParamInterface<CasoClase> {};

// The record gets the fields of several calculation modes at once: consumption, power and hours,
// curve coefficients and steps. One body can then serve all the cases, whichever of those fields a
// class uses.
TEST_P(ClaseDeFila, VuelveComoLaMismaClase) {
    const auto& c = GetParam();
    auto p = proyecto();
    auto r = c.crear();
    r->aplicarValores({{"proyecto", p},
                       {"nombre", "E"},
                       {"tipo", c.tipo},
                       {"servicio", "Refrigeración"},
                       {"consumo", 10},
                       {"potencia", 2},
                       {"numeroHorasHayDemanda", 100},
                       {"c1", 0.1},
                       {"c2", 0.2},
                       {"c3", 0.3},
                       {"c4", 0.4}});
    // Rising steps, 0.1 up to 1.0, because a step lower than the one before it is an error and the
    // record has to be correct before it is exported.
    for (int i = 0; i < 10; ++i) r->set(kCamposEscalones[i], 0.1 * (i + 1));
    if (c.lista == pi::torres) r->set("servicio", nullptr);  // a tower covers no service
    // gtest evaluates the streamed message when the assertion fails, so front() is not called on
    // the empty error list of a correct record.
    ASSERT_TRUE(r->esCorrecto()) << r->getListaErrores().front();
    const Valor fila = r->exportarAAplicacionQiv();
    auto leido = leer(c.lista, fila, p);
    ASSERT_TRUE(leido);
    // The class descriptors are compared by address, which demands exactly the same class; a base
    // or derived class would not pass.
    EXPECT_EQ(&leido->clase(), &r->clase());
    EXPECT_EQ(leido->get("tipo"), r->get("tipo"));
    EXPECT_EQ(leido->get("modoDefinicion"), r->get("modoDefinicion"));
    // Also covers the service, which is not compared by itself above.
    EXPECT_EQ(leido->exportarAAplicacionQiv(), fila);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, ClaseDeFila,
    ::testing::Values(
        CasoClase{"VentiladorConocidoConstante", pi::ventiladores, &hacer<VentiladorConocido>,
                  "Ventilador de caudal constante"},
        CasoClase{"VentiladorEstimado", pi::ventiladores, &hacer<VentiladorEstimado>,
                  "Ventilador de caudal constante"},
        CasoClase{"BombaConocidaVariable", pi::bombas, &hacer<BombaConocida>,
                  "Bomba de varias velocidades"},
        CasoClase{"BombaPorEscalones", pi::bombas, &hacer<BombaEstimadaPorEscalones>,
                  "Bomba de varias velocidades"},
        CasoClase{"VentiladorPorCurva", pi::ventiladores, &hacer<VentiladorEstimadoPorCurva>,
                  "Ventilador de varias velocidades"},
        CasoClase{"TorrePorEscalones", pi::torres, &hacer<TorreRefrigeracionEstimadaPorEscalones>,
                  "Torre de refrigeración: velocidad variable"},
        CasoClase{"TorrePorCurva", pi::torres, &hacer<TorreRefrigeracionEstimadaPorCurva>,
                  "Torre de refrigeración: velocidad variable"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// --- estimated consumption ------------------------------------------------------------

struct CasoEstimado {
    const char* nombre;
    double potencia, horas;
    // Without a value the equipment runs only while there is demand. Otherwise it holds the hours
    // of the season and the fraction of power used while there is no demand.
    std::optional<cg::SinDemanda> sinDemanda;
    double esperado;
};

void PrintTo(const CasoEstimado& c, std::ostream* os) {
    *os << c.nombre;
}
class ConsumoEstimado : public ::testing::TestWithParam<CasoEstimado> {};

// The result is P·h plus, when a season is given, f·P for the season hours beyond h, rounded to
// one decimal. TemporadaMitad: 2 × 1000 + (3000 − 1000) × 0.5 × 2 = 4000. In TemporadaCorta the
// season, 800, is shorter than the 1000 hours with demand, so nothing is added or taken away.
// MitadSeAleja shows that a half goes away from zero: 0.25 gives 0.3, not 0.2.
TEST_P(ConsumoEstimado, RedondeaAUnDecimal) {
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(cg::estimado(c.potencia, c.horas, c.sinDemanda), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, ConsumoEstimado,
    ::testing::Values(CasoEstimado{"SoloConDemanda", 2, 1000, std::nullopt, 2000.0},
                      CasoEstimado{"TemporadaMitad", 2, 1000, cg::SinDemanda{3000, 0.5}, 4000.0},
                      CasoEstimado{"TemporadaCorta", 2, 1000, cg::SinDemanda{800, 0.5}, 2000.0},
                      CasoEstimado{"MitadSeAleja", 0.25, 1, std::nullopt, 0.3},
                      CasoEstimado{"Redondeo", 0.333, 1, std::nullopt, 0.3}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Same figures as the TemporadaMitad case, here through a whole record and its row: 2000 with
// demand plus 2000 without it.
TEST_F(EquiposGT, FilaEstimadaSinDemandaPorServicio) {
    auto v = crearInstalacion<VentiladorEstimado>({{"proyecto", proyecto()},
                                                   {"nombre", "V2"},
                                                   {"tipo", "Ventilador de caudal constante"},
                                                   {"servicio", "Calefacción"},
                                                   {"potencia", 2},
                                                   {"numeroHorasHayDemanda", 1000},
                                                   {"funcionaCuandoNoHayDemanda", true},
                                                   {"numeroHorasTemporada", 3000},
                                                   {"fraccionPotenciaNoHayDemanda", 0.5}});
    const Valor fila = v->exportarAAplicacionQiv();
    EXPECT_EQ(fila[2], Valor("4000.0"));
    // This heating fan leaves items 13 and 15 empty; its season hours go to item 14 and its
    // fraction to item 16.
    EXPECT_TRUE(unicodeVacio(fila[13]));
    EXPECT_EQ(fila[14], Valor("3000.0"));
    EXPECT_TRUE(unicodeVacio(fila[15]));
    EXPECT_EQ(fila[16], Valor("0.5"));
    EXPECT_EQ(fila[18].comoEntero(), 0);
    // The season must reach the hours with demand.
    v->set("numeroHorasTemporada", 800.0);
    // Now 800 is below the 1000 hours with demand. The consumption function tolerates such a
    // season, but the checks report it on the season field.
    EXPECT_FALSE(v->getDiccErrores()["numeroHorasTemporada"].empty());
}

// --- steps ------------------------------------------------------------------------------

TEST_F(EquiposGT, EscalonesIgualesPasanYUnoQueBajaSeNombra) {
    auto b = modelo::crear<BombaEstimadaPorEscalones>();
    // The third value falls from 0.3 to 0.2, and the fourth and fifth are both 0.5. The error
    // belongs to the step that drops, 30Porc, and not to the one before it.
    const double f[10] = {0.1, 0.3, 0.2, 0.5, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    for (int i = 0; i < 10; ++i) b->set(kCamposEscalones[i], f[i]);
    auto errores = b->getDiccErrores();
    // The map is indexed with brackets, which yields an empty list for a field without errors. The
    // record has neither name nor type and may carry other errors, so just the step fields are
    // looked at.
    EXPECT_TRUE(errores["fraccionPotenciaEscalon20Porc"].empty());
    EXPECT_FALSE(errores["fraccionPotenciaEscalon30Porc"].empty());
    EXPECT_TRUE(errores["fraccionPotenciaEscalon50Porc"].empty());  // equal neighbours
}

TEST_F(EquiposGT, EscalonesVaciosDelAnfitrionNoParanLaImportacion) {
    auto p = proyecto();
    auto b = crearInstalacion<BombaEstimadaPorEscalones>({{"proyecto", p},
                                                          {"nombre", "B1"},
                                                          {"tipo", "Bomba de varias velocidades"},
                                                          {"servicio", "ACS"},
                                                          {"potencia", 1},
                                                          {"numeroHorasHayDemanda", 10}});
    // Equal steps are valid, so the row starts out correct and the emptied steps are the single
    // difference.
    for (int i = 0; i < 10; ++i) b->set(kCamposEscalones[i], 0.5);
    Valor fila = b->exportarAAplicacionQiv();
    // Empty bytes is how a row marks a step without a value, as in the row of the known fan above.
    for (int i = 0; i < 10; ++i) fila[17][i] = Valor::bytes("");
    auto leida = leer(pi::bombas, fila, p);
    ASSERT_TRUE(leida);
    // The import has to finish and leave the gaps to the checks. The user then sees a record with
    // an error on each missing step to fill in, instead of losing the whole import.
    EXPECT_FALSE(leida->esCorrecto());
    EXPECT_FALSE(leida->getDiccErrores()["fraccionPotenciaEscalon10Porc"].empty());
}

// --- part-load consumption ----------------------------------------------------------------

TEST(ConsumoCargaParcial, PotenciaConstanteYPerfilNulo) {
    // Ten equal shares of energy do not mean equal times, because a bin with a low load needs more
    // hours for the same energy. With constant power that makes no difference: the times add up to
    // one, so 3 × 1000 = 3000.
    const cg::Reparto perfil = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
    const auto constante = [](double) { return 3.0; };
    EXPECT_DOUBLE_EQ(cg::cargaParcial(perfil, constante, 1000), 3000.0);
    // The last two arguments are the hours without demand and the load at which the power is then
    // taken: 3000 + 500 × 3 = 4500.
    EXPECT_DOUBLE_EQ(cg::cargaParcial(perfil, constante, 1000, 500.0, 0.2), 4500.0);
    // Negative hours without demand count as none, so they cannot lower the consumption.
    EXPECT_DOUBLE_EQ(cg::cargaParcial(perfil, constante, 1000, -5.0, 0.2), 3000.0);
    // A profile without demand gives no consumption rather than a division by zero.
    EXPECT_DOUBLE_EQ(cg::cargaParcial(cg::Reparto{}, constante, 1000), 0.0);
    // Shares proportional to the bin centres give every bin the same time.
    cg::Reparto centros{};
    for (std::size_t k = 0; k < cg::kTramos; ++k) centros[k] = cg::centroTramo(k);
    // Share divided by centre is 1 in each of the ten bins, so after dividing by their sum, 10,
    // each gets 0.1 of the time.
    for (double t : cg::repartoTiempo(centros)) EXPECT_NEAR(t, 0.1, 1e-15);
}

TEST_F(EquiposGT, VentiladorACSPorEscalonesVaTodoAlUltimoTramo) {
    // No profile of the building is needed by hand for hot water: the energy falls in the last
    // bin, whose centre is 0.95. Name and zone are left out because consumo() works without them.
    auto v = crearInstalacion<VentiladorEstimadoPorEscalones>(
        {{"proyecto", proyecto()},
         {"tipo", "Ventilador de varias velocidades"},
         {"servicio", "ACS"},
         {"potencia", 2},
         {"numeroHorasHayDemanda", 1000}});
    // Step i is the fraction of power at a load of (i + 1) / 10, so these values make the power
    // proportional to the load.
    for (int i = 0; i < 10; ++i) v->set(kCamposEscalones[i], 0.1 * (i + 1));
    // At 0.95 load, halfway between the 0.9 and 1.0 steps: 0.95 × 2 kW × 1000 h.
    EXPECT_NEAR(v->consumo(), 1900.0, 0.05);
}

// Heating in D3, "Intensidad Media - 12h" (host stand-in): E(k) is 0 but in
// bins 3, 5, 7, 8, 9 = 0.137050, 0.105654, 0.268517, 0.142670, 0.346109.
// a(k) = E/c: 0.391571, 0.192097, 0.358023, 0.167847, 0.364325; S = 1.473864.
// Steps 0.1 ... 1.0 make p(k) = 2 kW × c(k) (0.95 halfway between the 0.9 and
// 1.0 steps), so Σ p·t = 2 × ΣE / S = 1.356977 kW; × 1000 h = 1356.98 kWh.
// Running without demand: 500 h × potFCP(0.3) = 500 × 0.6 kW = 300 kWh.
// Total 1656.98 → 1657.0.
TEST_F(EquiposGT, VentiladorPorEscalonesEnCalefaccionCalculadoAMano) {
    // The 500 hours without demand are the season of 1500 less the 1000 with demand. The fraction
    // 0.3 is used as a load, looked up in the steps, and here gives 0.3 × 2 = 0.6 kW.
    auto v = crearInstalacion<VentiladorEstimadoPorEscalones>(
        {{"proyecto", proyecto()},
         {"tipo", "Ventilador de varias velocidades"},
         {"servicio", "Calefacción"},
         {"potencia", 2},
         {"numeroHorasHayDemanda", 1000},
         {"funcionaCuandoNoHayDemanda", true},
         {"numeroHorasTemporada", 1500},
         {"fraccionPotenciaNoHayDemanda", 0.3}});
    for (int i = 0; i < 10; ++i) v->set(kCamposEscalones[i], 0.1 * (i + 1));
    EXPECT_NEAR(v->consumo(), 1657.0, 0.05);
    // The row carries the same rounded figure as text, so the host and consumo() cannot disagree.
    EXPECT_EQ(v->exportarAAplicacionQiv()[2], Valor("1657.0"));
}

// Cooling in D3, "Intensidad Media - 12h": E(k) is 0 but in bins 0, 6, 7, 9 =
// 0.026733, 0.186271, 0.209555, 0.577440; a(k) = 0.534667, 0.286571,
// 0.279407, 0.607832; S = 1.708477. The curve 3 kW × x² gives p = 0.0075,
// 1.2675, 1.6875, 2.7075 kW there: Σ p·a / S = 1.454186 kW; × 800 h =
// 1163.35 → 1163.3 kWh. A tower by the same curve takes the same profile.
TEST_F(EquiposGT, BombaYTorrePorCurvaEnRefrigeracionCalculadasAMano) {
    // The values are shared by pump and tower, which is why no service is included. With c3 as the
    // one coefficient that is not zero the curve is x²; at the centre of the last bin, 0.95, it
    // gives 3 × 0.9025 = 2.7075 kW.
    const modelo::Valores curva = {{"proyecto", proyecto()},
                                   {"potencia", 3},
                                   {"numeroHorasHayDemanda", 800},
                                   {"c1", 0},
                                   {"c2", 0},
                                   {"c3", 1},
                                   {"c4", 0}};
    auto b = crearInstalacion<BombaEstimadaPorCurva>(curva);
    // The pump takes its load profile from its service, so this must be set before consumo() is
    // asked for. The tower below gets none and is expected to use the cooling profile anyway.
    b->set("servicio", "Refrigeración");
    EXPECT_NEAR(b->consumo(), 1163.3, 0.05);
    auto t = crearInstalacion<TorreRefrigeracionEstimadaPorCurva>(curva);
    t->set("funcionaCuandoNoHayDemanda", true);  // towers never add hours without demand
    t->set("numeroHorasTemporada", 5000.0);
    t->set("fraccionPotenciaNoHayDemanda", 0.5);
    // Had the hours without demand counted, (5000 − 800) × 3 × 0.5² = 3150 kWh would have been
    // added, far outside the tolerance.
    EXPECT_NEAR(t->consumo(), 1163.3, 0.05);
}

// --- faults ---------------------------------------------------------------------------------

TEST_F(EquiposGT, UnServicioFueraDeLaListaVaAErroresYElRestoSeExporta) {
    // The bad pump is created before the good one, and the two differ in name and service alone.
    // One record that cannot be exported must not hold back the others of its list.
    auto p = proyecto();
    auto malo = crearInstalacion<BombaConocida>({{"proyecto", p},
                                                 {"nombre", "B-mala"},
                                                 {"tipo", "Bomba de caudal constante"},
                                                 {"servicio", "Iluminación"},
                                                 {"consumo", 5}});
    auto bueno = crearInstalacion<BombaConocida>({{"proyecto", p},
                                                  {"nombre", "B-buena"},
                                                  {"tipo", "Bomba de caudal constante"},
                                                  {"servicio", "ACS"},
                                                  {"consumo", 5}});
    const Valor array = p->getArrayAplicacionQivInstalaciones();
    ASSERT_EQ(array[pi::bombas].size(), 1u);
    // The first index picks the list, the second the row and the third the item, which here is the
    // name.
    EXPECT_EQ(array[pi::bombas][0][0], Valor("B-buena"));
    // The failing record itself is stored, so whoever reports the failure can name it and lead the
    // user to it.
    ASSERT_EQ(p->erroresExportacion.size(), 1u);
    EXPECT_EQ(p->erroresExportacion[0], malo);
}

TEST_F(EquiposGT, UnaCifraQueNoEsNumeroNombraEquipoYElemento) {
    auto p = proyecto();
    auto v = crearInstalacion<VentiladorConocido>({{"proyecto", p},
                                                   {"nombre", "V9"},
                                                   {"tipo", "Ventilador de caudal constante"},
                                                   {"servicio", "ACS"},
                                                   {"consumo", 1}});
    // A correct exported row serves as the base; item 2, the consumption, is then replaced by
    // texts such as a user might type.
    Valor fila = v->exportarAAplicacionQiv();
    // A decimal comma reads as the host reads it.
    fila[2] = Valor("12,5");
    EXPECT_DOUBLE_EQ(leer(pi::ventiladores, fila, p)->getFloat("consumo"), 12.5);
    fila[2] = Valor("doce");
    // The message has to be compared, so the exception is caught by hand. One of another type
    // would pass this catch by and fail the test.
    try {
        leer(pi::ventiladores, fila, p);
        FAIL() << "a text that is no number must not read";
    } catch (const qv4z::CifraIlegible& e) {
        // The field by its label, the equipment by its name, the value as typed.
        EXPECT_STREQ(e.what(),
                     "el dato «Consumo [kWh]» de la instalación «V9» («doce») no es un número");
    }
    // A short row names the missing item.
    Valor corta = Valor::lista({Valor("V9"), Valor("ventiladores"), Valor("1.0"), Valor(0)});
    // Made directly and not through the kind table, so that the row of four items reaches this
    // class's own reader.
    auto r = modelo::crear<VentiladorConocido>();
    r->set("proyecto", p);
    EXPECT_THROW(r->importarDeQiv(corta), modelo::ErrorModelo);
}

// --- documents ------------------------------------------------------------------------------

TEST_F(EquiposGT, RegistrosXMLDeVentiladorConocidoYEstimado) {
    auto p = proyecto();
    auto v = crearInstalacion<VentiladorConocido>({{"proyecto", p},
                                                   {"nombre", "V1"},
                                                   {"tipo", "Ventilador de caudal constante"},
                                                   {"servicio", "ACS"},
                                                   {"consumo", 1500}});
    // A power of 0 is a value: the record is written with "0.0" and a consumption can be worked
    // out. Taking the power away, at the end of the test, is what makes the export fail.
    auto b = crearInstalacion<BombaEstimada>({{"proyecto", p},
                                              {"nombre", "B1"},
                                              {"tipo", "Bomba de caudal constante"},
                                              {"servicio", "ACS"},
                                              {"potencia", 0},
                                              {"numeroHorasHayDemanda", 100}});
    auto t = crearInstalacion<TorreRefrigeracionConocida>(
        {{"proyecto", p}, {"tipo", "Torre de refrigeración: 1 velocidad"}, {"consumo", 1}});
    pugi::xml_document doc;
    pugi::xml_node qiv = doc.append_child("QIV");
    v->exportarAXML(qiv);
    b->exportarAXML(qiv);
    // Towers have no record in this document. The call must add nothing and must not throw either,
    // because the caller need not tell the kinds apart.
    t->exportarAXML(qiv);
    pugi::xml_node fan = qiv.child("VentilationFan");
    EXPECT_EQ(std::string(fan.attribute("equipmentType").value()), "Ventiladores");
    EXPECT_EQ(std::string(fan.attribute("calculationType").value()),
              "Conocido (Ensayado/justificado)");
    std::vector<std::string> hijos;
    for (pugi::xml_node h : fan.children()) hijos.emplace_back(h.name());
    // The order of the children is compared as well as their names. Zone is among them although
    // this fan has none.
    EXPECT_EQ(hijos,
              (std::vector<std::string>{"Zone", "Name", "TypeOfFan", "Service", "Consumption"}));
    EXPECT_STREQ(fan.child("Consumption").text().get(), "1500.0");
    pugi::xml_node pump = qiv.child("Pump");
    // rfind with position 0 looks at the start of the text only, so this asks whether the id
    // begins with "Pump_"; the number after it depends on the record.
    EXPECT_EQ(std::string(pump.attribute("id").value()).rfind("Pump_", 0), 0u);
    EXPECT_STREQ(pump.child("Power").text().get(), "0.0");
    EXPECT_STREQ(pump.child("WorksWhenNoDemand").text().get(), "False");
    // Despite its name this element carries the season hours, which the reader puts in
    // numeroHorasTemporada. The pump has no season, and its 100 hours with demand must not appear
    // here.
    EXPECT_FALSE(pump.child("NumberOfHoursDemand"));
    EXPECT_EQ(std::distance(qiv.children().begin(), qiv.children().end()), 2);  // no tower

    // A consumption that cannot be worked out attaches nothing.
    b->set("potencia", nullptr);
    pugi::xml_document otro;
    pugi::xml_node raiz = otro.append_child("QIV");
    // A new document is used so that the records written above cannot hide a partial element left
    // by the failed export.
    EXPECT_THROW(b->exportarAXML(raiz), modelo::ErrorModelo);
    EXPECT_FALSE(raiz.first_child());
}

TEST_F(EquiposGT, ElementoCompanero) {
    // The sample declares its namespace without a prefix. The lookups below use "d", which this
    // map ties to the same namespace.
    const MapaPrefijos prefijos{{"d", "urn:qiv"}};
    auto doc = DocumentoDrelk::desdeTexto(
        R"(<QIV xmlns="urn:qiv"><Pump><Name>B7</Name><Zone>Sótano</Zone>)"
        R"(<TypeOfFan>Ventilador de caudal constante</TypeOfFan>)"
        R"(<TypeOfPump>Bomba de caudal constante</TypeOfPump><Service>ACS</Service>)"
        R"(<Consumption>920</Consumption><Power>2.5</Power>)"
        R"(<WorksWhenNoDemand>true</WorksWhenNoDemand><NumberOfHoursDemand>
</NumberOfHoursDemand></Pump>)"
        R"(<Pump><Name>B8</Name><Zone>Sótano</Zone><TypeOfPump>X</TypeOfPump>)"
        R"(<Service>ACS</Service><Power>2,5</Power></Pump></QIV>)",
        "d.xml", prefijos);
    auto p = proyecto();
    // The first of two zones with the same name. It is not kept in a variable because the reader
    // is expected to choose the second.
    modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Sótano"}});
    auto z2 = modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Sótano"}});
    const auto bombas = doc->raiz().hijos("d:Pump");
    ASSERT_EQ(bombas.size(), 2u);

    auto b = modelo::crear<BombaConocida>();
    b->set("proyecto", p);
    // Pumps live in the extension document alone, so the place of the gbXML root stays empty and
    // the element comes from the extension itself.
    b->importarDesdeDrelkAQiv({{}, doc->raiz().nodo(), p, "", bombas[0].nodo()});
    EXPECT_EQ(b->get("nombre"), modelo::Dato("B7"));
    EXPECT_EQ(b->getRegistro<Zona>("zona"), z2);  // the later of two of that name
    // The element holds both a TypeOfFan and a TypeOfPump, and a pump must take the latter.
    EXPECT_EQ(b->get("tipo"), modelo::Dato("Bomba de caudal constante"));
    EXPECT_DOUBLE_EQ(b->getFloat("consumo"), 920.0);
    EXPECT_DOUBLE_EQ(b->getFloat("potencia"), 2.5);
    EXPECT_FALSE(b->getBool("funcionaCuandoNoHayDemanda"));  // only "True" is true
    EXPECT_TRUE(b->get("numeroHorasTemporada").esNone());    // a lone line feed is no text

    // A decimal comma fails after name, zone, type and service.
    auto c = modelo::crear<BombaEstimada>();
    c->set("proyecto", p);
    // Unlike a figure in a host row, where "12,5" is accepted, a figure in this document needs a
    // decimal point. The fields read before the failure remain in the record, so a caller that
    // catches the error holds a partly filled pump.
    EXPECT_ANY_THROW(c->importarDesdeDrelkAQiv({{}, doc->raiz().nodo(), p, "", bombas[1].nodo()}));
    EXPECT_EQ(c->get("nombre"), modelo::Dato("B8"));
    EXPECT_EQ(c->get("tipo"), modelo::Dato("X"));
    EXPECT_EQ(c->get("servicio"), modelo::Dato("ACS"));
}

}  // namespace

// --- the office sample ---------------------------------------------------------------

// Every service of the large-tertiary sample becomes a record of its kind and goes back
// to the host as it came; the lighting counts after daylight control.
TEST_F(EquiposGT, ElEjemploDeOficinasSeImportaYVuelveIgual) {
    // This test stands after the unnamed namespace closes, yet it can use EquiposGT and the
    // aliases declared there, because that namespace is open to the rest of the same source file.
    auto p = Proyecto::crear();
    importarDeArchivoQiv(
        *p, std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "oficinas-madrid.qiv");
    // The import may give notices about other parts of the project; those that mention the
    // installations are the ones that count as failures.
    for (const auto& aviso : avisosImportacion(*p))
        EXPECT_EQ(aviso.find("instalaciones"), std::string::npos) << aviso;
    ASSERT_EQ(p->instalacionesTermicas().size(), 3u);
    // With exactly one record the result is its class name. Otherwise it is the number of records,
    // so an empty or overfull list fails with a readable text such as "0 registros".
    const auto clase = [](const InstalacionesAuxiliar::Instalaciones& l) {
        return l.size() == 1 ? l[0]->clase().nombre() : std::to_string(l.size()) + " registros";
    };
    EXPECT_EQ(clase(p->instalacionesSoloRef()), "BombaDeCalorEstimada");
    // Asserted because the lighting records are taken by index, here and again at the end of the
    // test.
    ASSERT_EQ(p->instalacionesIluminacion().size(), 2u);
    EXPECT_EQ(p->instalacionesIluminacion()[1]->clase().nombre(), "IluminacionEstimada");
    EXPECT_EQ(clase(p->instalacionesAirePrimario()), "AirePrimario");
    EXPECT_EQ(clase(p->ventiladores()), "VentiladorEstimadoPorEscalones");
    EXPECT_EQ(clase(p->bombas()), "BombaEstimadaPorCurva");
    EXPECT_EQ(clase(p->torresRefrigeracion()), "TorreRefrigeracionEstimada");
    double auxiliares = 0.0;
    for (const auto& l : {p->ventiladores(), p->bombas(), p->torresRefrigeracion()})
        auxiliares += std::dynamic_pointer_cast<EquipoElectricoGranTerciario>(l[0])->consumo();
    // The host's figures at item 2, worked out again by the records.
    EXPECT_NEAR(auxiliares, 9702.4 + 2887.5 + 6750.0, 0.1);

    // Exporting must leave the error list empty; otherwise a missing row could be taken for a
    // difference in format in the comparison that follows.
    const Valor exportado = p->getArrayAplicacionQivInstalaciones();
    EXPECT_TRUE(p->erroresExportacion.empty());
    const Valor original = p->qiv()->datosInstalaciones();
    // The lists are compared one at a time and printed with their index, so a failure points to
    // one kind of installation and not to the whole array.
    for (std::size_t lista = 0; lista < original.size(); ++lista)
        EXPECT_EQ(exportado[lista], original[lista])
            << lista << ": " << exportado[lista].repr() << "\n"
            << original[lista].repr();

    // The internal load takes the offices' lighting after daylight control, here from the
    // host's own windows whatever walls were imported.
    const auto antes = huecosParaIluminacion;
    // Taken from the imported host data, so that the daylight calculation does not depend on how
    // the walls and windows became records.
    const Valor ventanas = p->qiv()->datosEnvolvente()[qv4z::posiciones::datosEnvolvente::huecos];
    // Replaces a function shared by the whole program. The lambda refers to the local ventanas, so
    // the previous function has to be back in place before this test returns. The checks in
    // between are EXPECT and not ASSERT, since an ASSERT would leave early and skip that step.
    huecosParaIluminacion = [&](Proyecto&) { return ventanas; };
    const auto luces = p->instalacionesIluminacion();
    auto oficinas = std::dynamic_pointer_cast<Iluminacion>(luces[0]);
    auto comunes = std::dynamic_pointer_cast<Iluminacion>(luces[1]);
    EXPECT_LT(oficinas->potenciaReal(), oficinas->potencia());
    // The offices count with their power after daylight control and the common areas with their
    // full installed power, so the total is lower than the sum of the two installed powers.
    EXPECT_DOUBLE_EQ(p->potenciaIluminacion(), oficinas->potenciaReal() + comunes->potencia());
    // Later tests in the same process get the usual source of windows again.
    huecosParaIluminacion = antes;
}
