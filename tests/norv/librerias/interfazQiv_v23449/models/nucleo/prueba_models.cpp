// Declarations of the building model: options by kind, defaults, which
// definition holds where bases overlap, managers over subclasses, the module
// objects and the registry reset. The host is a small fake installed before
// the module is set up, so the host-list choices are known here.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/arbolClases.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "tests/comun/fuenteHostFalsa.h"

namespace {

using namespace norv::interfazQiv;
using pruebas::FuenteFalsa;
using qv4z::Valor;

// The module is set up once for the whole program, with the fake host.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

// Looks a class up by its declared name. An unknown name, or an entry with nothing to declare,
// throws with the name in the message, so a slip in one of the tables below is reported as such
// instead of dereferencing a null pointer.
modelo::Clase& clase(std::string_view nombre) {
    const ClaseDeclarada* c = claseDeclarada(nombre);
    if (!c || !c->declarar) throw std::out_of_range("sin declaración: " + std::string(nombre));
    return c->declarar();
}

// The new record is listed by the managers of its class at once. Tests that make one therefore
// call delete_() when done, or it would be counted by later tests that expect exact totals.
std::shared_ptr<modelo::Model> nuevo(std::string_view nombre) {
    return clase(nombre).crearRegistro();
}

// ---------------------------------------------------------------------------
struct CasoOpcion {
    const char* clase;
    const char* campo;
    // nullptr stands for no value, which is how the rows test whether a field is required.
    modelo::Dato valor;
    // Speaks of this field alone; a new record may well have other required fields still empty.
    bool valido;
};

// Readable test names and failure output in place of the raw bytes of a case.
void PrintTo(const CasoOpcion& c, std::ostream* os) {
    *os << c.clase << "." << c.campo;
}
// googletest wants unique names made of letters, digits and underscores. Class and field repeat
// between rows, so the index is added, and the value is left out because it may hold blanks or
// accents. The first row of the first table becomes Proyecto_superficie_0.
std::string nombreCasoOpcion(const ::testing::TestParamInfo<CasoOpcion>& i) {
    return std::string(i.param.clase) + "_" + i.param.campo + "_" + std::to_string(i.index);
}

// Holds no state. It lets the tables below share one test body, and the prefix of each
// instantiation tells which kind of rule broke.
class OpcionesPorTipo : public ::testing::TestWithParam<CasoOpcion> {};

// Sets one field on a fresh record and asks for the errors of that field's descriptor. A row
// passes when the list is empty exactly if the row says the value is valid.
TEST_P(OpcionesPorTipo, ElValorPasaONoLasComprobacionesDeSuCampo) {
    const auto& c = GetParam();
    auto r = nuevo(c.clase);
    // Setting does not refuse a bad value; the field keeps it and the checks are asked for apart.
    // If set() began to throw, the invalid rows would fail here.
    r->set(c.campo, c.valor);
    const auto errores = r->getListaErroresDeDescriptor(c.campo);
    EXPECT_EQ(errores.empty(), c.valido) << c.clase << "." << c.campo << " = " << c.valor.repr();
    r->delete_();
}

// Whether a field may be empty can change along the class tree: CubiertaTerrenoEstimada needs
// espesorCapaProteccionTierra and CubiertaTerrenoConocida does not, and Ventilador needs a
// servicio while TorreRefrigeracion does not. A hueco without its conjunto, or an installation
// without its proyecto, is valid.
INSTANTIATE_TEST_SUITE_P(
    Requerido, OpcionesPorTipo,
    ::testing::Values(
        CasoOpcion{"Proyecto", "superficie", nullptr, false},
        CasoOpcion{"Zona", "nombre", nullptr, false},
        CasoOpcion{"Hueco", "conjunto", nullptr, true},
        CasoOpcion{"Instalacion", "proyecto", nullptr, true},
        CasoOpcion{"CubiertaTerrenoEstimada", "espesorCapaProteccionTierra", nullptr, false},
        CasoOpcion{"CubiertaTerrenoConocida", "espesorCapaProteccionTierra", nullptr, true},
        CasoOpcion{"PatronSombra", "datosOriginalQiv", nullptr, true},
        CasoOpcion{"TorreRefrigeracion", "servicio", nullptr, true},
        CasoOpcion{"Ventilador", "servicio", nullptr, false}),
    nombreCasoOpcion);

// Choices are compared letter by letter, accents and capitals included, so the declared spelling
// is part of the contract: "Maquina frigorífica" is valid and "Máquina frigorífica" is not. The
// list also depends on the class: "Desconocido" is an insulation type for roofs and floors but not
// for the façade, and "Electricidad" is a fuel for CalderaConocida but not for CalderaEstimada.
INSTANTIATE_TEST_SUITE_P(
    OpcionesConAcentos, OpcionesPorTipo,
    ::testing::Values(
        CasoOpcion{"Toldo", "tipoTejido", "translúcido", true},
        CasoOpcion{"Toldo", "tipoTejido", "translucido", false},
        CasoOpcion{"HuecoEstimado", "tipoMarco", "Metálico sin RPT", true},
        CasoOpcion{"HuecoEstimado", "tipoMarco", "Metalico sin RPT", false},
        CasoOpcion{"Cerramiento", "tipo", "Partición Interior", true},
        CasoOpcion{"Cerramiento", "tipo", "Particion interior", false},
        CasoOpcion{"DepositoAcumulacionEstimado", "tipoAislamiento", "Espuma Elastomérica", true},
        CasoOpcion{"EquipoGeneracion", "tipo", "Maquina frigorífica", true},
        CasoOpcion{"EquipoGeneracion", "tipo", "Máquina frigorífica", false},
        CasoOpcion{"Iluminacion", "actividad", "Salas de diagnóstico", true},
        CasoOpcion{"Iluminacion", "actividad", "Salas de diagnostico", false},
        CasoOpcion{"Proyecto", "provincia", "Álava", true},
        CasoOpcion{"Proyecto", "provincia", "Alava", false},
        CasoOpcion{"FachadaExteriorDefecto", "orientacion", "NO", true},
        CasoOpcion{"FachadaExteriorDefecto", "orientacion", "Techo", false},
        CasoOpcion{"FachadaExteriorEstimada", "tipoAislamiento", "Desconocido", false},
        CasoOpcion{"CubiertaExteriorEstimada", "tipoAislamiento", "Desconocido", true},
        CasoOpcion{"SueloExteriorEstimada", "tipoAislamiento", "Desconocido", true},
        CasoOpcion{"CubiertaExteriorEstimada", "tipoCamaraAire", "No ventilada", false},
        CasoOpcion{"ParticionHorizontalInferiorEstimada", "tipoEspacioNoHabitable",
                   "Local en superficie", false},
        CasoOpcion{"ParticionHorizontalInferiorConocida", "tipoEspacioNoHabitable",
                   "Local en superficie", true},
        CasoOpcion{"Proyecto", "perfilDeUso", "Intensidad Alta - 24h", true},
        CasoOpcion{"Proyecto", "perfilDeUso", "Intensidad alta - 24h", false},
        CasoOpcion{"Proyecto", "HE1", "D4", false}, CasoOpcion{"Proyecto", "HE1", "c1", false},
        CasoOpcion{"CalderaEstimada", "combustible", "Electricidad", false},
        CasoOpcion{"CalderaConocida", "combustible", "Electricidad", true},
        CasoOpcion{"EfectoJouleConocida", "combustible", "Gas Natural", false},
        CasoOpcion{"BombaDeCalorEstimada", "combustible", "Gasóleo-C", true}),
    nombreCasoOpcion);

// The limit itself passes: for FachadaTerrenoEstimada a depth of 0.0 is valid and -0.01 is not.
// The other rows show fields without such a limit, where a value that looks odd must still pass: a
// linear transmittance of -0.2, or a fraction of 1.5 in CalderaEstimada.
INSTANTIATE_TEST_SUITE_P(
    MinimoIncluido, OpcionesPorTipo,
    ::testing::Values(CasoOpcion{"FachadaTerrenoEstimada", "profundidad", 0.0, true},
                      CasoOpcion{"FachadaTerrenoEstimada", "profundidad", -0.01, false},
                      CasoOpcion{"SueloTerrenoDefecto", "profundidad", -3.0, true},  // no bounds
                      CasoOpcion{"Proyecto", "consumoDiarioACS", 0.0, true},
                      CasoOpcion{"Proyecto", "ventilacion", -1.0, false},
                      CasoOpcion{"PuenteTermico", "transmitanciaTermicaLineal", -0.2, true},
                      CasoOpcion{"PuenteTermico", "longitud", -0.2, false},
                      CasoOpcion{"EquipoGeneracion", "supCal", 0.0, true},
                      CasoOpcion{"CalderaEstimada", "fraccionPotenciaTotalAportada", 1.5, true}),
    nombreCasoOpcion);

// The upper limit is inclusive, and pairs of rows place it: uConocida takes 6.0 and refuses 6.01,
// porcMarco takes 100.0 and refuses 100.1. For acimut1 both ends, -180.0 and 180.0, are valid.
// temperaturaAlta accepts 1000.0 in DepositoAcumulacionEstimado, although
// DepositoAcumulacionConocido, in the next table, stops at 100.0.
INSTANTIATE_TEST_SUITE_P(
    MaximoIncluido, OpcionesPorTipo,
    ::testing::Values(
        CasoOpcion{"PoligonoSombra", "acimut1", 180.0, true},
        CasoOpcion{"PoligonoSombra", "acimut1", -180.0, true},
        CasoOpcion{"PoligonoSombra", "acimut1", 180.5, false},
        CasoOpcion{"PoligonoSombra", "elevacion4", 90.0, true},
        CasoOpcion{"PoligonoSombra", "elevacion4", -0.1, false},
        CasoOpcion{"Hueco", "porcMarco", 100.0, true},
        CasoOpcion{"Hueco", "porcMarco", 100.1, false},
        CasoOpcion{"HuecoConocido", "GvidrioConocido", 1.01, false},
        CasoOpcion{"Voladizo", "longitud", 1000.0, true},
        CasoOpcion{"Voladizo", "longitud", 1000.5, false},
        CasoOpcion{"Lucernario", "profundidad", 5000.0, true},
        CasoOpcion{"Toldo", "angulo", 360.0, true},
        CasoOpcion{"CerramientoConocido", "uConocida", 6.0, true},
        CasoOpcion{"CerramientoConocido", "uConocida", 6.01, false},
        CasoOpcion{"ParticionInteriorConocida", "masaM2Conocida", 10000.5, false},
        CasoOpcion{"SueloTerrenoEstimado", "espesorAislamiento", 1.0, true},
        CasoOpcion{"SueloTerrenoEstimado", "espesorAislamiento", 1.2, false},
        CasoOpcion{"AirePrimario", "rendEstRecuperador", 100.5, false},
        CasoOpcion{"BombaDeCalorEstimada", "fraccionPotenciaEntra", 1.0, true},
        CasoOpcion{"BombaDeCalorEstimada", "fraccionPotenciaEntra", 1.1, false},
        CasoOpcion{"EquipoElectricoGranTerciarioEstimado", "numeroHorasHayDemanda", 8760.0, true},
        CasoOpcion{"EquipoElectricoGranTerciarioEstimado", "numeroHorasHayDemanda", 8761.0, false},
        CasoOpcion{"EquipoElectricoGranTerciarioEstimadoPorEscalones",
                   "fraccionPotenciaEscalon10Porc", 1.01, false},
        CasoOpcion{"DepositoAcumulacionEstimado", "temperaturaAlta", 1000.0, true}),
    nombreCasoOpcion);

INSTANTIATE_TEST_SUITE_P(
    MinimoNoPuedeSerIgualRechazaCero, OpcionesPorTipo,
    ::testing::Values(CasoOpcion{"Proyecto", "superficie", 0.0, false},
                      CasoOpcion{"Proyecto", "superficie", 0.001, true},
                      CasoOpcion{"Proyecto", "numeroPlantas", 0.0, false},
                      CasoOpcion{"Vidrio", "FACTORSOLAR", 0.0, false},
                      CasoOpcion{"Marco", "UMARCO", 0.0, false},
                      CasoOpcion{"Material", "conductividad", 0.0, false},
                      CasoOpcion{"SistemaConstructivo", "espesorMaterial14", 0.0, false},
                      CasoOpcion{"DepositoAcumulacionConocido", "temperaturaAlta", 0.0, false},
                      CasoOpcion{"DepositoAcumulacionConocido", "temperaturaAlta", 100.0, true},
                      CasoOpcion{"DepositoAcumulacionConocido", "temperaturaAlta", 100.5, false},
                      CasoOpcion{"DepositoAcumulacionConocido", "uAConocida", 0.0, false},
                      CasoOpcion{"DepositoAcumulacionDefecto", "volumen", 1e6, true}),
    nombreCasoOpcion);

INSTANTIATE_TEST_SUITE_P(
    UmbralProteccionSolar, OpcionesPorTipo,
    ::testing::Values(CasoOpcion{"Proyecto", "umbralActivacionProteccionSolar", nullptr, true},
                      CasoOpcion{"Proyecto", "umbralActivacionProteccionSolar", 200.0, true},
                      CasoOpcion{"Proyecto", "umbralActivacionProteccionSolar", 300.0, true},
                      CasoOpcion{"Proyecto", "umbralActivacionProteccionSolar", 500.0, true},
                      CasoOpcion{"Proyecto", "umbralActivacionProteccionSolar", 250.0, false},
                      CasoOpcion{"Hueco", "umbralActivacionProteccionSolar", nullptr, true},
                      CasoOpcion{"Hueco", "umbralActivacionProteccionSolar", 500.0, true},
                      CasoOpcion{"Hueco", "umbralActivacionProteccionSolar", 250.0, false}),
    nombreCasoOpcion);

TEST(Declaraciones, ElPerfilDeUsoVacioEstaEntreLasOpciones) {
    // The empty text is the declared default and one of the choices. The
    // record layer counts an empty text as absent, so only the choice check
    // is asked here.
    auto p = modelo::crear<Proyecto>();
    // The record is untouched, so this checks the default value itself. The false argument leaves
    // out the check for a required value, which would count the empty text as absent.
    EXPECT_TRUE(p->getListaErroresDeDescriptor("perfilDeUso", false).empty());
    // Without its hours part this is not one of the choices. The error it gives proves that the
    // call with false still compares against the list, so the empty result above means something.
    p->set("perfilDeUso", "Intensidad Media");
    EXPECT_FALSE(p->getListaErroresDeDescriptor("perfilDeUso", false).empty());
    p->delete_();
}

// ---------------------------------------------------------------------------
struct CasoDefecto {
    const char* clase;
    const char* campo;
    // nullptr means that the field starts with no value, which is not the same as starting with an
    // empty text or 0.0.
    modelo::Dato esperado;
};

// Pins the values a record has before anyone sets a field. Changing a default in a declaration
// changes what new records hold, and the matching row has to change with it.
TEST(Declaraciones, UnRegistroNuevoTieneLosValoresPorDefectoDeclarados) {
    // Several rows check that a class replaces the default of a relative: combustible starts as
    // "Gas Natural" in EquipoGeneracion and CalderaConocida, with no value in CalderaEstimada and
    // as "Electricidad" in BombaDeCalorConocida. temperaturaBaja starts at 60.0 in the estimated
    // tank and at 58.0 in the known one. perfilDeUso starts as an empty text, idReporte with no
    // value.
    const std::vector<CasoDefecto> casos{
        {"Proyecto", "programa", "Residencial"},
        {"Proyecto", "numeroVersion", 2.3},
        {"Proyecto", "perfilDeUso", ""},
        {"Proyecto", "CTE2020_tipoComprobacion", "edificioNuevo"},
        {"Proyecto", "CTE2020_seHanReformadoLasInstalacionesTermicas", false},
        {"Proyecto", "umbralActivacionProteccionSolar", 300.0},
        {"Proyecto", "colorPersiana", "blanco"},
        {"Proyecto", "desnivelSobreCapitalProvincia", 0.0},
        {"Proyecto", "idReporte", nullptr},
        {"Proyecto", "tipoEdificio", nullptr},
        {"PreciosEnergia", "precioGasNatural", nullptr},
        {"DatosGenerales", "blowerDoorTestQ50", 0.0},
        {"DatosGenerales", "extrapeninsular", false},
        {"DatosInforme", "comentarios", ""},
        {"GrupoMaterial", "imagen", "defecto.bmp"},
        {"SistemaConstructivo", "nombre", "Sistema Construtivo"},
        {"ProductoKivrand", "NAME", "Producto"},
        {"FachadaExteriorEstimada", "multiplicador", 1.0},
        {"FachadaExteriorEstimada", "CTE2020_HE1_modificado", true},
        {"FachadaExteriorEstimada", "definidoPorTipoAislamiento", true},
        {"SueloTerrenoEstimado", "definidoPorEspesorAislamiento", false},
        {"ParticionHorizontalInferiorEstimada", "gradoVentilacion", "Ligeramente Ventilado"},
        {"ParticionInteriorVerticalEstimada", "gradoVentilacion", nullptr},
        {"ParticionHorizontalSuperiorConocida", "tipoEspacioNoHabitable", "Otro"},
        {"MedidaMejoraAislamiento", "vidaUtil", 15.0},
        {"MedidaMejoraHueco", "nuevaUmarco", 2.0},
        {"MedidaMejoraHueco", "permeabilidadAire", 100.0},
        {"MedidaMejoraHueco", "libreriaVidriosChoice", nullptr},
        {"Hueco", "permeabilidad", 27.0},
        {"Hueco", "absortividad", 0.75},
        {"Hueco", "umbralActivacionProteccionSolar", nullptr},
        {"HuecoEstimado", "datosOriginalQiv", nullptr},
        {"HuecoConocido", "UmarcoConocido", 5.7},
        {"LamasVerticales", "reflectividad", 0.5},
        {"DepositoAcumulacionEstimado", "temperaturaBaja", 60.0},
        {"DepositoAcumulacionConocido", "temperaturaBaja", 58.0},
        {"DepositoAcumulacionConocido", "temperaturaAlta", 62.0},
        {"EquipoGeneracion", "combustible", "Gas Natural"},
        {"CalderaConocida", "combustible", "Gas Natural"},
        {"CalderaEstimada", "combustible", nullptr},
        {"BombaDeCalorConocida", "combustible", "Electricidad"},
        {"CalderaElectricaConocida", "combustible", "Electricidad"},
        {"BombaDeCalorEstimada", "tipoBombaDeCalor", "Aire-Aire"},
        {"BombaDeCalorEstimadaPorCurva", "tipoBombaDeCalor", nullptr},
        {"CalderaEstimadaPorCurva", "temperaturaMaximaImpulsionAgua", 85.0},
        {"Iluminacion", "superficieConControlIluminacion", 0.0},
        {"ContribucionEnergetica", "frioRecuperado", 0.0},
        {"ContribucionEnergetica", "combustible", nullptr},
        {"EquipoElectricoGranTerciarioEstimado", "funcionaCuandoNoHayDemanda", false},
    };
    for (const auto& c : casos) {
        // A new record for each row, so that no row sees a value left by another.
        auto r = nuevo(c.clase);
        EXPECT_TRUE(r->get(c.campo) == c.esperado)
            << c.clase << "." << c.campo << ": " << r->get(c.campo).repr();
        r->delete_();
    }
}

// Fields declared by more than one class along the resolution order: the
// first declaration found holds.
TEST(Declaraciones, ElCampoQueValeEsElPrimeroEnElOrdenDeResolucion) {
    struct Caso {
        const char* clase;
        const char* campo;
        // 0 means that the field has a list of choices and the list is empty, as with servicio in
        // TorreRefrigeracionConocida; a field with no list at all fails the check further down.
        std::size_t numeroChoices;
        // Tells declarations apart when the number of choices does not: BombaEstimada and
        // BombaEstimadaPorCurva both have one choice for tipo, but the labels differ.
        const char* verbose;
    };
    // The nearest declaration replaces the others as a whole, and lists are not merged:
    // CubiertaExteriorEstimada has six insulation types where CerramientoEstimado has five, and
    // CalderaElectricaEstimada has one fuel, not that one added to a longer list.
    // FachadaExteriorEstimada shows the same five as CerramientoEstimado.
    const std::vector<Caso> casos{
        {"CerramientoEstimado", "tipoAislamiento", 5, "Tipo de aislamiento"},
        {"FachadaExteriorEstimada", "tipoAislamiento", 5, "Tipo de aislamiento"},
        {"CubiertaExteriorEstimada", "tipoAislamiento", 6, "Tipo de aislamiento"},
        {"CalderaEstimada", "combustible", 7, "Combustible"},
        {"CalderaConocida", "combustible", 8, "Combustible"},
        {"BombaDeCalorConocida", "combustible", 8, "Combustible"},
        {"EfectoJouleEstimada", "combustible", 1, "Combustible"},
        {"CalderaElectricaEstimada", "combustible", 1, "Combustible"},
        {"VentiladorConocido", "tipo", 2, "Tipo"},
        {"VentiladorEstimado", "tipo", 1, "Tipo de ventilador"},
        {"BombaEstimada", "tipo", 1, "Tipo de la bomba"},
        {"BombaEstimadaPorCurva", "tipo", 1, "Tipo de bomba"},
        {"TorreRefrigeracionEstimadaPorEscalones", "tipo", 1, "Tipo de torre de Refrigeración"},
        {"TorreRefrigeracionConocida", "servicio", 0, "Servicio cubierto"},
        {"BombaConocida", "servicio", 3, "Servicio cubierto"},
        {"ParticionHorizontalSuperiorEstimada", "tipoEspacioNoHabitable", 2,
         "Tipo de espacio no habitable"},
    };
    for (const auto& c : casos) {
        const modelo::Campo* campo = clase(c.clase).campo(c.campo);
        // campo() returns a null pointer for a name the class lacks, so the test has to stop here
        // before the descriptor is read. The check on choices below guards the optional in the
        // same way.
        ASSERT_NE(campo, nullptr) << c.clase << "." << c.campo;
        const auto& d = campo->descriptor();
        ASSERT_TRUE(d.choices.has_value()) << c.clase << "." << c.campo;
        EXPECT_EQ(d.choices->size(), c.numeroChoices) << c.clase << "." << c.campo;
        EXPECT_EQ(d.verbose_name, c.verbose) << c.clase << "." << c.campo;
    }
    const auto& deposito =
        clase("DepositoAcumulacionConocido").campo("temperaturaAlta")->descriptor();
    // The exclusive lower limit is kept in its own member, apart from the inclusive max. Together
    // they give the range above 0 and up to 100 that the rows for this field check by value.
    EXPECT_EQ(deposito.minNoPuedeSerIgual, 0.0);
    EXPECT_EQ(deposito.max, 100.0);
    // This pair reads from the descriptors what the table of required fields checks through
    // errors: one field name, two declarations, and only the estimated roof insists on a value.
    EXPECT_FALSE(clase("CubiertaTerrenoConocida")
                     .campo("espesorCapaProteccionTierra")
                     ->descriptor()
                     .required);
    EXPECT_TRUE(clase("CubiertaTerrenoEstimada")
                    .campo("espesorCapaProteccionTierra")
                    ->descriptor()
                    .required);
    // Mixins bring their fields; a class without the mixin has none.
    EXPECT_NE(clase("FachadaExteriorConocida").campo("orientacion"), nullptr);
    EXPECT_NE(clase("SueloTerrenoDefecto").campo("profundidad"), nullptr);
    // Among the ground floors the depth belongs to the default mode and not to the known one, so
    // code that handles ground floors in general must ask whether the field exists.
    EXPECT_EQ(clase("SueloTerrenoConocido").campo("profundidad"), nullptr);
    EXPECT_EQ(clase("SueloTerrenoEstimado").campo("tipoAislamiento"), nullptr);
    // The known equipment stores `consumo`; the estimated ones compute it.
    EXPECT_NE(clase("VentiladorConocido").campo("consumo"), nullptr);
    // The same split shows in the table of operations for equipment, where consumo is an operation
    // of VentiladorEstimado and none is found for VentiladorConocido.
    EXPECT_EQ(clase("VentiladorEstimado").campo("consumo"), nullptr);
}

// ---------------------------------------------------------------------------
struct CasoGanadora {
    const char* clase;
    const char* operacion;
    const char* ganadora;  // nullptr: no class along the order defines it
};

void PrintTo(const CasoGanadora& c, std::ostream* os) {
    *os << c.clase << "." << c.operacion;
}
// Same scheme as for the option cases. The index keeps the names unique, and the operation names,
// __repr__ included, already use only characters that googletest takes.
std::string nombreCasoGanadora(const ::testing::TestParamInfo<CasoGanadora>& i) {
    return std::string(i.param.clase) + "_" + i.param.operacion + "_" + std::to_string(i.index);
}

// Holds no state. These cases ask the declared tree which class answers for an operation, so no
// record is created and nothing has to be deleted.
class OperacionGanadora : public ::testing::TestWithParam<CasoGanadora> {};

// A row names the class whose definition is reached first along the resolution order. When an
// override is added to or removed from a class in between, the rows that pass through it change,
// which makes a shift in behaviour visible before any record runs the operation.
TEST_P(OperacionGanadora, LaDefinicionQueValeEsLaDeLaTabla) {
    const auto& c = GetParam();
    // Returns a null pointer when no class along the order defines the operation, and some rows
    // expect exactly that.
    const ClaseDeclarada* d = claseQueDefine(c.clase, c.operacion);
    if (!c.ganadora) {
        EXPECT_EQ(d, nullptr) << c.clase << "." << c.operacion << " from " << (d ? d->nombre : "");
    } else {
        ASSERT_NE(d, nullptr) << c.clase << "." << c.operacion;
        EXPECT_EQ(d->nombre, c.ganadora) << c.clase << "." << c.operacion;
    }
}

// One class can take its operations from several places. CubiertaTerrenoConocida exports with its
// own definition, converts with that of CubiertaTerreno and imports from Drelk with that of
// CerramientoConocido. FachadaTerrenoConocida imports through Cerramiento, while the step for its
// concrete data comes from CerramientoConocido. The last row reaches
// AnadirAislamientoACerramiento, which stands at the very end of the order.
INSTANTIATE_TEST_SUITE_P(
    FachadasYCubiertas, OperacionGanadora,
    ::testing::Values(
        CasoGanadora{"FachadaExteriorDefecto", "calculoPropiedadesTermicas", "CerramientoDefecto"},
        CasoGanadora{"FachadaExteriorDefecto", "tipoFachada", "FachadaExteriorDefecto"},
        CasoGanadora{"FachadaExteriorEstimada", "importarDesdeDrelkAQiv", "CerramientoEstimado"},
        CasoGanadora{"FachadaExteriorEstimada", "arrayDatosAislamiento", "CerramientoEstimado"},
        CasoGanadora{"FachadaExteriorConocida", "calculoPropiedadesTermicas",
                     "CerramientoConocido"},
        CasoGanadora{"FachadaExteriorConocida", "validador_uConocida", "CerramientoConocido"},
        CasoGanadora{"FachadaTerrenoDefecto", "importarDesdeDrelkAQiv", "CerramientoDefecto"},
        CasoGanadora{"FachadaTerrenoDefecto", "exportarAXML", nullptr},
        CasoGanadora{"FachadaTerrenoConocida", "importarDeQivDatosConcretos",
                     "CerramientoConocido"},
        CasoGanadora{"FachadaTerrenoConocida", "exportarAAplicacionQiv", "CerramientoConocido"},
        CasoGanadora{"FachadaTerrenoConocida", "getDatosConcretosParaExportarAAplicacionQiv",
                     nullptr},
        CasoGanadora{"FachadaTerrenoConocida", "importarDeQiv", "Cerramiento"},
        CasoGanadora{"CubiertaTerrenoDefecto", "exportarAAplicacionQiv", "CubiertaTerreno"},
        CasoGanadora{"CubiertaTerrenoDefecto", "convertirACerramientoConocido", "CubiertaTerreno"},
        CasoGanadora{"CubiertaTerrenoDefecto", "exportarAGbXML", nullptr},
        CasoGanadora{"CubiertaTerrenoConocida", "exportarAAplicacionQiv",
                     "CubiertaTerrenoConocida"},
        CasoGanadora{"CubiertaTerrenoConocida", "convertirACerramientoConocido", "CubiertaTerreno"},
        CasoGanadora{"CubiertaTerrenoConocida", "importarDesdeDrelkAQiv", "CerramientoConocido"},
        CasoGanadora{"CubiertaTerrenoEstimada", "exportarAAplicacionQiv", "CubiertaTerreno"},
        CasoGanadora{"CubiertaExteriorEstimada", "otroTipoAislamiento", "CerramientoEstimado"},
        CasoGanadora{"CubiertaExteriorConocida", "importarDesdeDrelkAQiv", "CerramientoConocido"},
        CasoGanadora{"CubiertaExteriorDefecto", "calculoPropiedadesTermicas", "CerramientoDefecto"},
        CasoGanadora{"FachadaExteriorEstimada", "anadirAislamientoACerramiento",
                     "AnadirAislamientoACerramiento"}),
    nombreCasoGanadora);

// The default and estimated ground floors import and export through SueloTerreno. The known one
// differs: it imports with the general definition of Cerramiento and exports with its own. A
// change in SueloTerreno's importarDeQiv or exportarAAplicacionQiv therefore does not reach
// SueloTerrenoConocido.
INSTANTIATE_TEST_SUITE_P(
    Suelos, OperacionGanadora,
    ::testing::Values(
        CasoGanadora{"SueloTerrenoDefecto", "importarDeQiv", "SueloTerreno"},
        CasoGanadora{"SueloTerrenoDefecto", "exportarAAplicacionQiv", "SueloTerreno"},
        CasoGanadora{"SueloTerrenoDefecto", "calculoPropiedadesTermicas", "CerramientoDefecto"},
        CasoGanadora{"SueloTerrenoEstimado", "importarDeQiv", "SueloTerreno"},
        CasoGanadora{"SueloTerrenoEstimado", "exportarAAplicacionQiv", "SueloTerreno"},
        CasoGanadora{"SueloTerrenoEstimado", "arrayDatosAislamiento", nullptr},
        CasoGanadora{"SueloTerrenoConocido", "importarDeQiv", "Cerramiento"},
        CasoGanadora{"SueloTerrenoConocido", "exportarAAplicacionQiv", "SueloTerrenoConocido"},
        CasoGanadora{"SueloTerrenoConocido", "importarDeQivDatosConcretos", "CerramientoConocido"},
        CasoGanadora{"SueloExteriorConocida", "exportarAXML", nullptr},
        CasoGanadora{"SueloExteriorDefecto", "getDatosConcretosParaExportarAAplicacionQiv",
                     "CerramientoDefecto"},
        CasoGanadora{"SueloTerrenoEstimado", "anadirAislamiento_terreno_sueloEstimadas",
                     "AnadirAislamientoACerramiento"}),
    nombreCasoGanadora);

// The upper and lower horizontal partitions are not symmetrical.
// ParticionHorizontalSuperiorConocida has its own export, while
// ParticionHorizontalInferiorConocida uses the one in ParticionInteriorHorizontal.
// getCasoAislamiento is found for the upper estimated partition, in ParticionInteriorEstimada, and
// for the lower one nowhere. Medianera has neither the Drelk import nor the XML export.
INSTANTIATE_TEST_SUITE_P(
    MedianerasYParticiones, OperacionGanadora,
    ::testing::Values(
        CasoGanadora{"Medianera", "importarDesdeDrelkAQiv", nullptr},
        CasoGanadora{"Medianera", "exportarAXML", nullptr},
        CasoGanadora{"Medianera", "U", "Medianera"},
        CasoGanadora{"ParticionInteriorVerticalConocida", "exportarAXML",
                     "ParticionInteriorConocida"},
        CasoGanadora{"ParticionInteriorVerticalDefecto",
                     "getDatosCerramientoParaCalculoPropiedadesTermicasQiv", "CerramientoDefecto"},
        CasoGanadora{"ParticionInteriorVerticalEstimada", "getCasoAislamiento",
                     "ParticionInteriorEstimada"},
        CasoGanadora{"ParticionHorizontalSuperiorConocida", "getIndiceGradoVentilacion",
                     "ParticionInteriorHorizontal"},
        CasoGanadora{"ParticionHorizontalSuperiorConocida", "exportarAAplicacionQiv",
                     "ParticionHorizontalSuperiorConocida"},
        CasoGanadora{"ParticionHorizontalSuperiorEstimada", "getIndiceGradoVentilacion",
                     "ParticionInteriorHorizontal"},
        CasoGanadora{"ParticionHorizontalSuperiorEstimada", "getCasoAislamiento",
                     "ParticionInteriorEstimada"},
        CasoGanadora{"ParticionHorizontalInferiorConocida", "exportarAAplicacionQiv",
                     "ParticionInteriorHorizontal"},
        CasoGanadora{"ParticionHorizontalInferiorConocida", "importarDesdeDrelkAQiv",
                     "ParticionInteriorConocida"},
        CasoGanadora{"ParticionHorizontalInferiorDefecto", "exportarAAplicacionQiv",
                     "ParticionInteriorHorizontal"},
        CasoGanadora{"ParticionHorizontalInferiorDefecto", "exportarAXML", nullptr},
        CasoGanadora{"ParticionHorizontalInferiorEstimada",
                     "convertirACerramientoConocidoDatosConcretos", "ParticionInteriorHorizontal"},
        CasoGanadora{"ParticionHorizontalInferiorEstimada", "getCasoAislamiento", nullptr}),
    nombreCasoGanadora);

// The known generators get their seasonal performance from EquipoRendimientoConstante, and
// CalderaEstimada gets it from EquipoGeneracion. This follows from the order of the bases: for
// CalderaConocida it is Caldera, EquipoRendimientoConstante, Instalacion, EquipoGeneracion, so the
// constant version is met first. If that base were moved behind EquipoGeneracion, the known boiler
// would silently switch to the other calculation.
INSTANTIATE_TEST_SUITE_P(
    Generadores, OperacionGanadora,
    ::testing::Values(
        CasoGanadora{"CalderaEstimada", "validador_tipo", "Caldera"},
        CasoGanadora{"CalderaConocida", "validador_tipo", "Caldera"},
        CasoGanadora{"CalderaConocida", "__repr__", "Caldera"},
        CasoGanadora{"CalderaConocida", "importarDeQivDatosConcretos", "CalderaConocida"},
        CasoGanadora{"CalderaConocida", "getDatosConcretosParaExportarAAplicacionQiv",
                     "CalderaConocida"},
        CasoGanadora{"CalderaConocida", "getArrayRendimientosEstacionales",
                     "EquipoRendimientoConstante"},
        CasoGanadora{"CalderaEstimada", "getArrayRendimientosEstacionales", "EquipoGeneracion"},
        CasoGanadora{"BombaDeCalorEstimada", "validador_tipo", "BombaDeCalor"},
        CasoGanadora{"BombaDeCalorConocida", "importarDeQivDatosConcretos", "BombaDeCalorConocida"},
        CasoGanadora{"BombaDeCalorConocida", "getArrayRendimientosEstacionales",
                     "EquipoRendimientoConstante"},
        CasoGanadora{"BombaDeCalorConocida", "copACS", "BombaDeCalor"},
        CasoGanadora{"EfectoJouleConocida", "validador_tipo", "EfectoJoule"},
        CasoGanadora{"EfectoJouleConocida", "getArrayRendimientosEstacionales",
                     "EquipoRendimientoConstante"},
        CasoGanadora{"CalderaElectricaEstimada", "validador_tipo", "CalderaElectrica"},
        CasoGanadora{"CalderaElectricaEstimada", "importarDeQivDatosConcretos",
                     "CalderaElectricaEstimada"},
        CasoGanadora{"CalderaElectricaConocida", "importarDeQivDatosConcretos",
                     "CalderaElectricaConocida"},
        CasoGanadora{"CalderaElectricaConocida", "getArrayRendimientosEstacionales",
                     "EquipoRendimientoConstante"},
        CasoGanadora{"CalderaElectricaConocida", "rendEstACS", "EquipoRendimientoConstante"},
        CasoGanadora{"CalderaElectricaConocida", "consumoACS", "Instalacion"},
        CasoGanadora{"ContribucionEnergetica", "consumoACS", "ContribucionEnergetica"},
        CasoGanadora{"MedidaMejoraInstalaciones", "supCal", "InstalacionesAuxiliar"},
        CasoGanadora{"MedidaMejoraInstalaciones", "importarDeQiv", "MedidaMejora"}),
    nombreCasoGanadora);

// Fans and pumps export with the definition of their mode: estimated, by steps or by curve.
// Cooling towers differ, because their own branch comes first in the order:
// TorreRefrigeracionConocida exports through TorreRefrigeracion, although its concrete data is
// still imported by EquipoElectricoGranTerciarioConocido. BombaEstimadaPorCurva defines its own
// consumo.
INSTANTIATE_TEST_SUITE_P(
    EquiposGranTerciario, OperacionGanadora,
    ::testing::Values(
        CasoGanadora{"VentiladorConocido", "exportarAAplicacionQiv",
                     "EquipoElectricoGranTerciario"},
        CasoGanadora{"VentiladorEstimado", "exportarAAplicacionQiv",
                     "EquipoElectricoGranTerciarioEstimado"},
        CasoGanadora{"BombaEstimadaPorEscalones", "exportarAAplicacionQiv",
                     "EquipoElectricoGranTerciarioEstimadoPorEscalones"},
        CasoGanadora{"VentiladorEstimadoPorCurva", "exportarAAplicacionQiv",
                     "EquipoElectricoGranTerciarioEstimadoPorCurva"},
        CasoGanadora{"TorreRefrigeracionConocida", "exportarAAplicacionQiv", "TorreRefrigeracion"},
        CasoGanadora{"TorreRefrigeracionEstimada", "exportarAAplicacionQiv",
                     "TorreRefrigeracionEstimada"},
        CasoGanadora{"TorreRefrigeracionEstimadaPorCurva", "exportarAAplicacionQiv",
                     "TorreRefrigeracionEstimadaPorCurva"},
        CasoGanadora{"BombaConocida", "importarDeQiv", "EquipoElectricoGranTerciario"},
        CasoGanadora{"TorreRefrigeracionEstimadaPorEscalones", "importarDeQiv",
                     "TorreRefrigeracion"},
        CasoGanadora{"VentiladorConocido", "importarDeQivDatosConcretos",
                     "EquipoElectricoGranTerciarioConocido"},
        CasoGanadora{"BombaEstimada", "importarDeQivDatosConcretos",
                     "EquipoElectricoGranTerciarioEstimado"},
        CasoGanadora{"VentiladorEstimadoPorEscalones", "importarDeQivDatosConcretos",
                     "EquipoElectricoGranTerciarioEstimadoPorEscalones"},
        CasoGanadora{"TorreRefrigeracionConocida", "importarDeQivDatosConcretos",
                     "EquipoElectricoGranTerciarioConocido"},
        CasoGanadora{"TorreRefrigeracionEstimadaPorCurva", "importarDeQivDatosConcretos",
                     "TorreRefrigeracionEstimadaPorCurva"},
        CasoGanadora{"VentiladorEstimado", "consumo", "EquipoElectricoGranTerciarioEstimado"},
        CasoGanadora{"BombaEstimadaPorCurva", "consumo", "BombaEstimadaPorCurva"},
        CasoGanadora{"VentiladorConocido", "consumo", nullptr},  // a stored field there
        CasoGanadora{"TorreRefrigeracionEstimadaPorEscalones",
                     "validador_funcionaCuandoNoHayDemanda", "TorreRefrigeracionEstimada"},
        CasoGanadora{"BombaEstimadaPorEscalones", "arrayFraccionPotenciaEscalones",
                     "EquipoElectricoGranTerciarioEstimadoPorEscalones"},
        CasoGanadora{"TorreRefrigeracionConocida", "exportarAAplicacionQivServicio", nullptr}),
    nombreCasoGanadora);

TEST(ArbolClases, OrdenesDeResolucionDeLasClasesConVariasBases) {
    struct Caso {
        const char* clase;
        // The full order, starting with the class itself; length and sequence must both match.
        std::vector<std::string_view> orden;
    };
    // A class stands before its bases, and a base shared by several branches appears once, after
    // those that derive from it: CalderaConocida reaches Instalacion only after both Caldera and
    // EquipoRendimientoConstante. Model closes the order except in Cerramiento and
    // FachadaExteriorEstimada, where AnadirAislamientoACerramiento follows it as the last base.
    const std::vector<Caso> casos{
        {"Cerramiento", {"Cerramiento", "Model", "AnadirAislamientoACerramiento"}},
        {"FachadaExteriorEstimada",
         {"FachadaExteriorEstimada", "FachadaExterior", "CerramientoEstimado", "Cerramiento",
          "Model", "AnadirAislamientoACerramiento"}},
        {"CalderaConocida",
         {"CalderaConocida", "Caldera", "EquipoRendimientoConstante", "Instalacion",
          "EquipoGeneracion", "Model"}},
        {"CalderaElectricaEstimada",
         {"CalderaElectricaEstimada", "CalderaElectrica", "EfectoJouleEstimada", "EfectoJoule",
          "Instalacion", "EquipoGeneracion", "Model"}},
        {"CalderaElectricaConocida",
         {"CalderaElectricaConocida", "CalderaElectrica", "EfectoJouleConocida", "EfectoJoule",
          "EquipoRendimientoConstante", "Instalacion", "EquipoGeneracion", "Model"}},
        {"MedidaMejoraInstalaciones",
         {"MedidaMejoraInstalaciones", "MedidaMejora", "InstalacionesAuxiliar", "Model"}},
        {"TorreRefrigeracionEstimadaPorCurva",
         {"TorreRefrigeracionEstimadaPorCurva", "TorreRefrigeracionEstimada", "TorreRefrigeracion",
          "EquipoElectricoGranTerciarioEstimadoPorCurva", "EquipoElectricoGranTerciarioEstimado",
          "EquipoElectricoGranTerciario", "Instalacion", "Model"}},
    };
    for (const auto& c : casos) EXPECT_EQ(ordenResolucion(c.clase), c.orden) << c.clase;
}

TEST(ArbolClases, ElModeloDeRegistrosResuelveEnElMismoOrdenQueElArbol) {
    // The C++ classes name their bases in the declared order; the record layer
    // then merges fields along the same order as the tree.
    for (const auto& c : arbolClases()) {
        // Some entries of the tree may have no record-layer class to compare with; calling an
        // empty declarar would throw.
        if (!c.declarar) continue;
        std::vector<std::string_view> esperado;
        // The expected order is the tree's, without AnadirAislamientoACerramiento, because the
        // record layer does not list that class in its mro().
        for (auto n : ordenResolucion(c.nombre))
            if (n != "AnadirAislamientoACerramiento") esperado.push_back(n);
        std::vector<std::string_view> capa;
        // This order comes from the bases as the C++ classes give them. Swapping two bases in a
        // class, or in the tree alone, makes the two lists differ and names the class.
        for (const modelo::Clase* m : c.declarar().mro()) capa.push_back(m->nombre());
        EXPECT_EQ(capa, esperado) << c.nombre;
    }
}

// The kind is part of the declaration and cannot be told from the name:
// get_listado_elementos_envolvente is a property, while get_UcasoBase is a plain operation.
TEST(ArbolClases, TiposDeOperacionComoSeDeclararon) {
    // operacionEfectiva returns a null pointer for an operation it does not find, and these lines
    // dereference it unchecked, so each must name an operation that exists.
    EXPECT_EQ(operacionEfectiva("Proyecto", "compacidad")->tipo, TipoOperacion::Propiedad);
    EXPECT_EQ(operacionEfectiva("Proyecto", "rutaInforme")->tipo, TipoOperacion::Operacion);
    EXPECT_EQ(operacionEfectiva("Proyecto", "resetTodosObjetos")->tipo,
              TipoOperacion::MetodoDeClase);
    EXPECT_EQ(operacionEfectiva("Proyecto", "supCal")->tipo,
              TipoOperacion::Propiedad);  // inherited
    EXPECT_EQ(operacionEfectiva("ConjuntoMedidaMejora", "get_listado_elementos_envolvente")->tipo,
              TipoOperacion::Propiedad);
    EXPECT_EQ(operacionEfectiva("ConjuntoMedidaMejoraEdificioCompleto", "get_UcasoBase")->tipo,
              TipoOperacion::Operacion);
    EXPECT_EQ(operacionEfectiva("AirePrimario", "caudalEquivalente")->tipo,
              TipoOperacion::Operacion);
    EXPECT_EQ(operacionEfectiva("LocalidadQiv", "create")->tipo, TipoOperacion::MetodoDeClase);
    EXPECT_EQ(operacionEfectiva("Zona", "noExiste"), nullptr);
    // An unknown class is an error, whereas an unknown operation of a known class, just above, is
    // only a null result.
    EXPECT_THROW(ordenResolucion("ClaseInexistente"), modelo::ErrorModelo);
}

// ---------------------------------------------------------------------------
TEST(Declaraciones, LosNombresDeClaseSonLosTextosDelInterfaz) {
    int registros = 0;
    for (const auto& c : arbolClases()) {
        // Classes that cannot have records are skipped, since crearRegistro() is wanted for every
        // one that remains.
        if (!c.declarar || !c.declarar().esRegistro()) continue;
        ++registros;
        auto r = c.declarar().crearRegistro();
        // The name the record reports must be the one in the tree, because the lookups by name and
        // the interface use that same text.
        EXPECT_EQ(r->nombreClase(), c.nombre);
        r->delete_();
    }
    // The exact total catches a class dropped from the tree, which the loop alone would not
    // notice. Adding or removing a record class means changing this number.
    EXPECT_EQ(registros, 125);
    // These texts choose the kind of measure by name. Each must create a record of exactly that
    // class, not of a base.
    for (const char* texto :
         {"ConjuntoMedidaMejoraEdificioCompleto", "MedidaMejoraAislamiento", "MedidaMejoraHueco",
          "MedidaMejoraPT", "MedidaMejoraInstalaciones", "MedidaMejoraEdificioCompleto"})
        EXPECT_EQ(nuevo(texto)->nombreClase(), texto);
}

// Creates one record of each class derived from Cerramiento and checks that the shared manager
// lists them, then does a smaller check with managers at different levels of the installations.
TEST(Declaraciones, ElGestorDeCerramientoEncuentraCadaTipoDeElemento) {
    std::vector<std::shared_ptr<modelo::Model>> elementos;
    for (const auto& c : arbolClases()) {
        if (!c.declarar || !c.declarar().esRegistro() || c.nombre == "Cerramiento") continue;
        if (!c.declarar().esSubclaseDe(Cerramiento::claseModelo())) continue;
        elementos.push_back(c.declarar().crearRegistro());
    }
    // Fixes how many classes derive from Cerramiento, so that a kind whose base was changed by
    // mistake is noticed even though the loop skips it.
    EXPECT_EQ(elementos.size(), 33u);  // every kind and mode base of the opaque envelope
    const auto todos = Cerramiento::objects.listadoObjetos();
    for (const auto& e : elementos) {
        // Compared by address: the very record created must be in the list. The list may hold
        // others too, so its size is not checked against elementos.
        EXPECT_TRUE(std::any_of(todos.begin(), todos.end(), [&](const auto& t) {
            return t.get() == e.get();
        })) << e->nombreClase();
    }
    // The kinds declare no manager of their own: theirs is Cerramiento's.
    EXPECT_EQ(&FachadaExteriorEstimada::objects, &Cerramiento::objects);
    // A consequence to keep in mind: asking through SueloTerrenoEstimado lists every enclosure,
    // not only the ground floors. Code that wants one kind has to filter the result.
    EXPECT_EQ(SueloTerrenoEstimado::objects.listadoObjetos().size(), todos.size());
    for (auto& e : elementos) e->delete_();

    auto caldera = modelo::crear<CalderaEstimada>();
    auto ventilador = modelo::crear<VentiladorEstimadoPorCurva>();
    auto instalaciones = Instalacion::objects.listadoObjetos();
    // The totals are exact, so no installation may be left over from an earlier test.
    EXPECT_EQ(instalaciones.size(), 2u);
    // Managers declared further down see only their own branch: the boiler is an EquipoGeneracion
    // and the fan is not, so the count is 1 where Instalacion counts 2.
    EXPECT_EQ(EquipoGeneracion::objects.listadoObjetos().size(), 1u);
    EXPECT_EQ(VentiladorEstimadoPorCurva::objects.listadoObjetos().size(), 1u);
    caldera->delete_();
    ventilador->delete_();
}

// Builds a small project with each record linked to its owner, then reads the links from the other
// end by the inverse names that the relation fields declare.
TEST(Declaraciones, LasRelacionesDanSusNombresInversos) {
    auto proyecto = modelo::crear<Proyecto>();
    auto zona = modelo::crear<Zona>({{"proyecto", proyecto}});
    // Has two links, one to the project and one to its root zone, and so appears in two inverse
    // lists.
    auto subzona = modelo::crear<Subzona>({{"proyecto", proyecto}, {"zonaRaiz", zona}});
    auto conjunto = modelo::crear<ConjuntoMedidaMejora>({{"proyecto", proyecto}});
    auto medida = modelo::crear<MedidaMejoraInstalaciones>({{"conjunto", conjunto}});
    auto aislamiento = modelo::crear<MedidaMejoraAislamiento>({{"conjunto", conjunto}});
    auto muro = modelo::crear<FachadaExteriorConocida>({{"proyecto", proyecto}, {"zona", zona}});
    auto hueco = modelo::crear<HuecoConocido>({{"proyecto", proyecto}, {"cerramiento", muro}});
    auto otro = modelo::crear<OtroElementoCorrectorSolar>({{"hueco", hueco}});
    // Linked to a measure and a zone but not to the project, which the last checks rely on.
    auto caldera = modelo::crear<CalderaConocida>({{"medida", medida}, {"zona", zona}});

    EXPECT_EQ(proyecto->relacionados("zonas").size(), 2u);  // the sub-zone inherits the field
    EXPECT_EQ(zona->relacionados("subzonas").size(), 1u);
    EXPECT_EQ(proyecto->relacionados("conjuntos").size(), 1u);
    // Both kinds of measure come back under one name, because the field conjunto is shared by the
    // subclasses.
    EXPECT_EQ(conjunto->relacionados("medidas").size(), 2u);
    // The hueco is linked to the project as well, but it is not a cerramiento and does not add to
    // this count.
    EXPECT_EQ(proyecto->relacionados("cerramientos").size(), 1u);
    EXPECT_EQ(muro->relacionados("huecos").size(), 1u);
    // A one-to-one link is read in the singular: the result is the record itself or a null
    // pointer, as for toldo, and not a list.
    EXPECT_EQ(hueco->relacionado("otroElementoControlSolar"), otro);
    EXPECT_EQ(hueco->relacionado("toldo"), nullptr);
    EXPECT_TRUE(hueco->tieneAtributo("datosOriginalQiv"));  // a class attribute, none
    EXPECT_EQ(medida->relacionados("instalaciones").size(), 1u);
    EXPECT_EQ(zona->relacionados("instalaciones").size(), 1u);
    EXPECT_TRUE(proyecto->relacionados("instalaciones").empty());  // the measure owns it
    // Dependents go before the records they point to: the boiler before its measure and zone, the
    // hueco before its wall, the project last. No deletion then meets a record that is still
    // linked to it.
    for (auto r : std::vector<std::shared_ptr<modelo::Model>>{
             caldera, otro, hueco, muro, aislamiento, medida, conjunto, subzona, zona, proyecto})
        r->delete_();
}

// ---------------------------------------------------------------------------
TEST(ModuloModels, LasLocalidadesSeCreanUnaPorNombreYProvincia) {
    // The fake host gives more than one row for some names; a name repeated within a province
    // makes one record, and the same name in another province makes its own.
    EXPECT_EQ(LocalidadQiv::objects.count(), 3u);
    // Both keys are needed, because Laguardia exists in Álava and in Málaga with different values
    // for HE1.
    auto alava = LocalidadQiv::objects.get({{"provincia", "Álava"}, {"nombre", "Laguardia"}});
    ASSERT_NE(alava, nullptr);
    EXPECT_EQ(alava->getText("HE1"), "C1");  // the first row of the name
    EXPECT_EQ(alava->getText("NBE"), "X");
    EXPECT_EQ(alava->getText("HE4"), "III");
    auto malaga = LocalidadQiv::objects.get({{"provincia", "Málaga"}, {"nombre", "Laguardia"}});
    ASSERT_NE(malaga, nullptr);
    EXPECT_EQ(malaga->getText("HE1"), "A3");
}

TEST(ModuloModels, LasOpcionesDelAnfitrionSeLeenUnaVezYConservanOrdenYRepetidos) {
    const auto& choices = *Proyecto::claseModelo().campo("provincia")->descriptor().choices;
    // Neither sorted nor reduced: A Coruña follows Álava, and Málaga stays twice, just as the host
    // gives them.
    const std::vector<Valor> esperado{"Álava", "A Coruña", "Málaga", "Málaga"};
    EXPECT_EQ(choices, esperado);
    EXPECT_EQ(*LocalidadQiv::claseModelo().campo("provincia")->descriptor().choices, esperado);

    // A later change of the host is not seen by the declarations.
    class OtraFuente : public FuenteFalsa {
        std::vector<std::string> provincias() const override { return {"Otra"}; }
    };
    // Replaces the source for the whole process, not only for this test.
    fijarFuenteHost(std::make_shared<OtraFuente>());
    // The declarations hold the list they read when they were set up, so they still show the first
    // host's provinces.
    EXPECT_EQ(*Proyecto::claseModelo().campo("provincia")->descriptor().choices, esperado);
    // The free function asks the current host on each call, so it sees the new list at once. The
    // two can therefore disagree after a change of host.
    EXPECT_EQ(choicesProvincias(), std::vector<Valor>{"Otra"});
    // Put back by hand, or the tests that follow would run with the single province of the other
    // source. The checks above do not stop the test on failure, so this line is still reached.
    fijarFuenteHost(std::make_shared<FuenteFalsa>());
}

TEST(ModuloModels, ElReinicioDeRegistrosConservaProyectosYLocalidades) {
    auto proyecto = modelo::crear<Proyecto>();
    auto zona = modelo::crear<Zona>({{"proyecto", proyecto}});
    auto muro = modelo::crear<SueloTerrenoEstimado>({{"proyecto", proyecto}});
    auto qiv = modelo::crear<Qiv>();
    // Counts are taken before the reset and compared afterwards, so projects or localities that
    // already existed do not disturb the test.
    const auto localidades = LocalidadQiv::objects.count();
    const auto proyectos = Proyecto::objects.count();

    resetRegistrosModels();

    EXPECT_EQ(Proyecto::objects.count(), proyectos);
    EXPECT_EQ(LocalidadQiv::objects.count(), localidades);
    EXPECT_EQ(Zona::objects.count(), 0u);
    EXPECT_EQ(Cerramiento::objects.count(), 0u);
    EXPECT_EQ(Qiv::objects.count(), 0u);
    // The project survives but its inverse links do not point to dropped records: the list of
    // zones is empty after the reset.
    EXPECT_TRUE(proyecto->relacionados("zonas").empty());
    // The reset keeps projects, so this one has to be deleted explicitly.
    proyecto->delete_();
}

// The catalogue loaded before a project's run is not the run's: its
// construction library stays, the run's own records of the same classes go.
TEST(ModuloModels, ElReinicioDeRegistrosConservaElCatalogo) {
    auto grupo = modelo::crear<GrupoMaterial>({{"nombre", "Aislantes"}});
    auto material = modelo::crear<Material>({{"nombre", "Lana mineral"}, {"grupo", grupo}});
    // Marks these two records to be kept, not their classes: the Material created next is of a
    // kept record's class and is still dropped.
    conservarRegistrosCatalogo({grupo, material});
    auto propio = modelo::crear<Material>({{"nombre", "Ladrillo del proyecto"}});
    auto zona = modelo::crear<Zona>();

    resetRegistrosModels();

    // The local pointers keep the objects alive either way, so whether a record was dropped is
    // asked with registrado() and not by testing the pointer.
    EXPECT_TRUE(grupo->registrado());
    EXPECT_TRUE(material->registrado());
    // The link between two kept records survives too; a material that lost its group would be of
    // little use as a catalogue.
    EXPECT_EQ(material->getRegistro("grupo"), grupo);
    EXPECT_FALSE(propio->registrado());
    EXPECT_FALSE(zona->registrado());

    // A catalogue loaded anew replaces the one kept before.
    conservarRegistrosCatalogo({});
    resetRegistrosModels();
    EXPECT_FALSE(material->registrado());
    EXPECT_FALSE(grupo->registrado());
}

// Random placement must give the same coordinates for the same seed, so that a run can be
// repeated.
TEST(ModuloModels, LaColocacionAleatoriaEsReproducibleConLaSemilla) {
    EXPECT_TRUE(ponCoordenadasAleatorias);
    fijarSemillaCoordenadasAleatorias(7);
    std::vector<double> primera;
    for (int i = 0; i < 5; ++i) primera.push_back(uniform(0, 100));
    // Setting the seed restarts the sequence, even when the value is the one already in use.
    fijarSemillaCoordenadasAleatorias(7);
    // Exact comparison is right here: the same steps from the same state give the same doubles,
    // bit for bit.
    for (double esperado : primera) EXPECT_EQ(uniform(0, 100), esperado);
    for (double x : primera) {
        EXPECT_GE(x, 0.0);
        // The upper end is excluded, so a value lies in the range from 0 up to but not including
        // 100.
        EXPECT_LT(x, 100.0);
    }
    // Guards against a generator that repeats one value, which would pass the other checks.
    EXPECT_NE(primera[0], primera[1]);
    // Returns the seed as it was set, not a state that moves with each number drawn.
    EXPECT_EQ(semillaCoordenadasAleatorias(), 7u);
    // The generator is shared by the whole program, so the default seed is put back for whatever
    // runs next.
    fijarSemillaCoordenadasAleatorias(kSemillaCoordenadasAleatoriasPorDefecto);
}

TEST(ModuloModels, ElMomentoDeCargaEnHoraDeMadrid) {
    using namespace std::chrono;
    struct Caso {
        // A UTC instant with microseconds; the expected text is the same instant in Madrid's local
        // time with its offset.
        sys_time<microseconds> instante;
        const char* texto;
    };
    // Noon UTC in January is 13:00 at +01:00, and 10:30 in July is 12:30 at +02:00. In March the
    // clock jumps from 01:59:59 to 03:00:00. In October it goes from 02:59:59 back to 02:00:00,
    // and only the offset tells the repeated hour apart. A fraction is written with six digits, or
    // left out when it is zero. The last row crosses into the next year.
    const std::vector<Caso> casos{
        {sys_days{2026y / January / 15} + 12h, "2026-01-15T13:00:00+01:00"},
        {sys_days{2026y / July / 1} + 10h + 30min + 250000us, "2026-07-01T12:30:00.250000+02:00"},
        // summer time starts at 01:00 UTC on the last Sunday of March
        {sys_days{2026y / March / 29} + 59min + 59s, "2026-03-29T01:59:59+01:00"},
        {sys_days{2026y / March / 29} + 1h, "2026-03-29T03:00:00+02:00"},
        // and ends at 01:00 UTC on the last Sunday of October
        {sys_days{2026y / October / 25} + 59min + 59s, "2026-10-25T02:59:59+02:00"},
        {sys_days{2026y / October / 25} + 1h, "2026-10-25T02:00:00+01:00"},
        {sys_days{2026y / December / 31} + 23h + 30min + 1us, "2027-01-01T00:30:00.000001+01:00"},
    };
    for (const auto& c : casos) EXPECT_EQ(textoIsoMadrid(c.instante), c.texto);
    // Two calls return the same object, so the moment is kept and not computed afresh; each reader
    // in the run sees the same time.
    EXPECT_EQ(&ahora(), &ahora());
    // 25 is the length of a text such as 2026-01-15T13:00:00+01:00; with microseconds it is
    // longer, hence a minimum and not an exact size.
    EXPECT_EQ(ahora().size() >= 25u, true) << ahora();
}

}  // namespace
