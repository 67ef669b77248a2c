// The whole-building measure set: its host measure read and rated from a
// second project file, and its base project compared with its improved one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/curvaBombaDeCalor.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora/instalacionesPrueba.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace fs = std::filesystem;
namespace omm = qv4z::MedidasDeMejora::objetoGrupoMejoras;

// Opaque elements whose U is given.
class CerramientoPrueba : public Cerramiento {
  public:
    // The local static registers the class on the first call alone; later calls return the same
    // object. Cerramiento's class is named as parent, so its fields can be set on this one too.
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c = modelo::Declaracion<CerramientoPrueba>(
                                      "CerramientoPrueba", {&Cerramiento::claseModelo()})
                                      .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    // Returns the U that muro() stored in "Uprueba" in place of one worked out from layers, so the
    // expected averages can be computed by hand. The second figure is fixed at zero.
    std::pair<double, double> calculoPropiedadesTermicas() override {
        return {getFloat("Uprueba"), 0.0};
    }
};

using pruebas::ContribucionPrueba;

// Holds two projects in memory and a set that compares them. Elements correspond by name, so a
// test builds a change by giving the same name to an element in each project with different
// values.
struct EdificioCompleto : ::testing::Test {
    // Runs once per suite, before the first fixture object is built, because the member
    // initialisers below already create projects. ConArchivos inherits it, so both calls can run
    // twice in one program and must allow that.
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }

    std::shared_ptr<Proyecto> base = Proyecto::crear(), mejorado = Proyecto::crear();
    // Must stay declared after base and mejorado, since members are initialised in order of
    // declaration. The improved project is handed over directly, so the tests on this fixture need
    // no file for "nuevo.qiv".
    std::shared_ptr<ConjuntoMedidaMejoraEdificioCompleto> conjunto =
        modelo::crear<ConjuntoMedidaMejoraEdificioCompleto>({{"nombre", "nuevo"},
                                                             {"ruta", "nuevo.qiv"},
                                                             {"proyecto", base},
                                                             {"proyectoMejorado", mejorado}});

    // superficie is the gross area, from which the set takes off the openings. A thermal bridge is
    // added when psi is zero or more; the default of -1 means none, so a bridge with psi 0 can
    // still be asked for.
    std::shared_ptr<CerramientoPrueba> muro(const std::shared_ptr<Proyecto>& p, const char* nombre,
                                            double U, double superficie, double psi = -1.0,
                                            double longitud = 0.0) {
        auto e = modelo::crear<CerramientoPrueba>({{"proyecto", p},
                                                   {"nombre", nombre},
                                                   {"tipo", "Fachada"},
                                                   {"superficie", superficie},
                                                   {"Uprueba", U}});
        if (psi >= 0.0)
            modelo::crear<PuenteTermico>({{"proyecto", p},
                                          {"cerramiento", e},
                                          {"nombre", "PT1"},
                                          {"transmitanciaTermicaLineal", psi},
                                          {"longitud", longitud}});
        return e;
    }
    std::shared_ptr<Hueco> hueco(const std::shared_ptr<Proyecto>& p,
                                 const std::shared_ptr<Cerramiento>& e, const char* nombre,
                                 double U, double superficie) {
        auto h = modelo::crear<HuecoConocido>(
            {{"proyecto", p}, {"cerramiento", e}, {"nombre", nombre}, {"superficie", superficie}});
        h->set("Uhueco", U);
        return h;
    }
    // T picks the generator kind; each one serves heating alone. "tipo" is filled with the boiler
    // text for all kinds, yet the heat pump is listed as "Bomba de Calor" in the change lists.
    template <class T>
    std::shared_ptr<T> generador(const std::shared_ptr<Proyecto>& p, const char* nombre,
                                 const char* combustible, double rendCal, double supCal = 100.0) {
        auto g = modelo::crear<T>({{"proyecto", p},
                                   {"nombre", nombre},
                                   {"servicioACS", false},
                                   {"servicioCal", true},
                                   {"servicioRef", false},
                                   {"supCal", supCal},
                                   {"combustible", combustible},
                                   {"tipo", "Caldera Estándar"}});
        g->set("rendCalConocido", rendCal);  // the known kinds' heating efficiency
        return g;
    }
};

// --- envelope ---------------------------------------------------------------------------

TEST_F(EdificioCompleto, EjemploDeUMedia) {
    // Gross 12 m², net 10 m² around an opening that does not change.
    auto b = muro(base, "Fachada", 1.0, 12.0, 0.5, 4.0);
    hueco(base, b, "V1", 2.0, 2.0);
    auto m = muro(mejorado, "Fachada", 0.4, 12.0, 0.2, 4.0);
    hueco(mejorado, m, "V1", 2.0, 2.0);
    // Net area 12 - 2 = 10 m². The bridge's loss is added to the wall's: (1.0 · 10 + 0.5 · 4) / 10
    // = 1.2.
    EXPECT_DOUBLE_EQ(conjunto->get_UcasoBase(), 1.2);
    // The same sum with the improved figures: (0.4 · 10 + 0.2 · 4) / 10 = 0.48, returned together
    // with the area it was divided by.
    const auto [u, a] = conjunto->get_UcasoMejorado();
    EXPECT_DOUBLE_EQ(u, 0.48);
    EXPECT_DOUBLE_EQ(a, 10.0);
    // The element counts with its net area: the opening is not counted twice.
    EXPECT_DOUBLE_EQ(conjunto->superficie_envolvente_rehabilitada(), 10.0);
    // The list holds the base project's element, not its improved counterpart, and leaves out the
    // unchanged opening.
    const auto listado = conjunto->get_listado_elementos_envolvente_rehabilitados();
    ASSERT_EQ(listado.size(), 1u);
    EXPECT_EQ(listado[0], b);
    EXPECT_FALSE(conjunto->esMejoraHuecos());
}

// "Derribado" has no counterpart, so its 20 m² count as renovated area, but it has no improved U
// and stays out of both averages. "Peor" rises from 0.5 to 0.6 and "Igual" does not change, so
// neither counts. With nothing left to average the results are zero instead of a division by zero.
TEST_F(EdificioCompleto, SinContraparteOConUQueSube) {
    muro(base, "Derribado", 0.9, 20.0);
    muro(base, "Peor", 0.5, 30.0);
    muro(mejorado, "Peor", 0.6, 30.0);
    auto b = muro(base, "Igual", 0.5, 8.0);
    muro(mejorado, "Igual", 0.5, 8.0);
    auto v = hueco(base, b, "V", 3.0, 2.0);
    hueco(mejorado, b, "V", 3.5, 2.0);  // worse window: no improvement
    EXPECT_DOUBLE_EQ(conjunto->superficie_envolvente_rehabilitada(), 20.0);
    EXPECT_EQ(conjunto->get_UcasoBase(), 0.0);
    EXPECT_EQ(conjunto->get_UcasoMejorado(), std::make_pair(0.0, 0.0));
    EXPECT_FALSE(conjunto->esMejoraHuecos());
    // One better namesake is enough: 2.0 is below the base 3.0 even though the first "V" is worse
    // at 3.5. The answer also changes between two calls, so it must not be kept from the earlier
    // one.
    hueco(mejorado, b, "V", 2.0, 2.0);  // a second namesake that is better
    EXPECT_TRUE(conjunto->esMejoraHuecos());
    (void)v;
}

// The base text is compared whole, so blanks, line breaks, tags and spelling are all part of what
// is checked. Its figures are 0.80 · 25.0 = 20.0 for the wall, 0.50 · 6.0 = 3.0 for the bridge,
// and 23.0 / 25.0 = 0.92.
TEST_F(EdificioCompleto, JustificacionDeLaUMediaLiteral) {
    muro(base, "Muro", 0.80, 25.0, 0.50, 6.0);
    muro(mejorado, "Muro", 0.30, 25.0, 0.20, 6.0);
    const std::string cabecera =
        "<greek>S</greek>UA =<greek>S</greek>UA<sub size=6 rise=3>op</sub> + "
        "<greek>S</greek><greek>Y</greek>L<sub size=6 rise=3>pt</sub><br/>\n        "
        "<greek>S</greek>A =<greek>S</greek>A<sub size=6 rise=3>op</sub> + "
        "<greek>S</greek>A<sub size=6 rise=3>H</sub><br/>        \n        "
        "<br/><u>Listado elementos opacos de la envolvente modificados:</u> <br/>\n";
    const std::string esperado =
        cabecera +
        "<b>Muro                          </b> 0.80 W/m<super rise=3 size=6>2</super>K x 25.0 "
        "m<super rise=3 size=6>2</super><br/>\n"
        "<greek>S</greek>UA<sub size=6 rise=3>op</sub>=0.80 \u00b7 25.0 = 20.0W/K<br/>"
        "<greek>S</greek>A<sub size=6 rise=3>op</sub>=25.0 = 25.0m<super rise=3 "
        "size=6>2</super><br/>"
        "<br/><u>Listado puentes térmicos en elementos de fachada modifiados:</u> <br/>\n"
        "<b>PT1</b> 0.50 W/mK x 6.0 m<br/>"
        "<greek>SY</greek>L<sub size=6 rise=3>pt</sub>=0.50 \u00b7 6.0 = 3.0 <br/>"
        "<br/><br/><greek>S</greek>UA =<greek>S</greek>UA<sub size=6 rise=3>op</sub> + "
        "<greek>S</greek><greek>Y</greek>L<sub size=6 rise=3>pt</sub>  = \n"
        "         20.0 + 3.0 = 23.0<br/>"
        "<greek>S</greek>A = 25.0 <br/>"
        "<br/>U<sub size=6 rise=3>media</sub> = <b><greek>S</greek>UA / <greek>S</greek>A  = "
        "0.92</b>";
    EXPECT_EQ(conjunto->get_UcasoBase_justificacion(), esperado);
    // Hides the fixture's project of the same name for the rest of this test. Only pieces of this
    // text are checked: 7.5 + 1.2 = 8.7, and 8.7 / 25.0 = 0.348 prints as 0.35. Its units follow a
    // space, "7.5 W/K", unlike the base text's "20.0W/K".
    const std::string mejorado = conjunto->get_UcasoMejorado_justificacion();
    for (const char* trozo : {"=0.30 \u00b7 25.0 = 7.5 W/K <br/>", "=0.20 \u00b7 6.0 = 1.2 <br/>",
                              "7.5 + 1.2 = 8.7<br/>", "= 0.35</b>"})
        EXPECT_NE(mejorado.find(trozo), std::string::npos) << trozo;
}

// The first wall has a bridge in the base project only, which lets one test cover a text with
// bridges and one without.
TEST_F(EdificioCompleto, JustificacionSinPuentesYTotalesDeSusSumas) {
    muro(base, "Un nombre de cerramiento de más de treinta letras", 0.61, 19.9, 0.76, 4.0);
    muro(mejorado, "Un nombre de cerramiento de más de treinta letras", 0.45, 19.9);
    muro(base, "Otro", 0.5, 10.0);
    muro(mejorado, "Otro", 0.3, 10.0);
    const std::string b = conjunto->get_UcasoBase_justificacion();
    // Totals are rounded from the full sums, not from the printed parts: 12.139 + 5.0 = 17.139 and
    // 0.76 · 4.0 = 3.04 add up to 20.179, printed as 20.2, although 17.1 + 3.0 would give 20.1.
    EXPECT_NE(b.find("17.1 + 3.0 = 20.2<br/>"), std::string::npos);
    EXPECT_NE(b.find("=0.61 \u00b7 19.9 +0.50 \u00b7 10.0 = 17.1W/K"), std::string::npos);
    // The name is cut to thirty characters, with "á" counted as one. A cut by bytes would end
    // earlier, because that letter takes two in UTF-8.
    EXPECT_NE(b.find("<b>Un nombre de cerramiento de má</b>"), std::string::npos);
    const std::string m = conjunto->get_UcasoMejorado_justificacion();
    EXPECT_NE(m.find("modifiados:</u> <br/>No hay puentes térmicos.<br/>"), std::string::npos);
}

// --- installations ----------------------------------------------------------------------

TEST_F(EdificioCompleto, InstalacionesTermicasPorFirmas) {
    // The same two boilers are created in opposite order in the two projects. Pairing them by
    // position would report a change where there is none.
    generador<CalderaConocida>(base, "C1", "Gas Natural", 0.9);
    generador<CalderaConocida>(base, "C2", "Gasóleo-C", 0.85);
    generador<CalderaConocida>(mejorado, "C2", "Gasóleo-C", 0.85);  // another order
    generador<CalderaConocida>(mejorado, "C1", "Gas Natural", 0.9);
    EXPECT_FALSE(conjunto->esMejoraInstalaciones());
    EXPECT_FALSE(conjunto->hay_cambio_caldera_por_BdC());
    EXPECT_TRUE(conjunto->get_cambios_equipos_ACS_Cal().first.empty());

    // There is no minimum size for a change: 0.001 W against no lighting at all is enough.
    // esMejoraInstalacionesTermicas turns true as well, although the boilers still match, so it
    // does not answer for heat generators alone.
    modelo::crear<IluminacionConocida>({{"proyecto", mejorado}, {"potenciaInstalada", 0.001}});
    EXPECT_TRUE(conjunto->esMejoraDeIluminacion());
    EXPECT_TRUE(conjunto->esMejoraInstalacionesTermicas());
}

// "Caldera" exists only in the base project and "Bomba" only in the improved one, which makes the
// replacement. "Apoyo" is in both and differs only in its heated area, 50 against 60: the change
// lists leave it out, while esMejoraInstalaciones notices it.
TEST_F(EdificioCompleto, CalderaSustituidaPorBombaDeCalor) {
    generador<CalderaConocida>(base, "Caldera", "Gas Natural", 0.9);
    generador<CalderaConocida>(base, "Apoyo", "Gas Natural", 0.8, 50.0);
    // A heat pump whose efficiency the host works out from its curve.
    mejorado->set("HE1", "D2");
    auto bomba = generador<BombaDeCalorEstimadaPorCurva>(mejorado, "Bomba", "Electricidad", 0.0);
    // The curve's fields must be in place before rendEstCal() is asked for below. The 0.0 given to
    // generador() is not the efficiency that is reported.
    for (const auto& [campo, valor] : prueba::kCurvaBombaDeCalor) bomba->set(campo, valor);
    // The expected figure is read from the pump itself, so the test checks that the change row
    // carries it unaltered, not what its value is. The assertion that it is a number keeps two
    // missing values from passing as equal.
    const Valor rendCal = bomba->rendEstCal();
    ASSERT_TRUE(rendCal.esNumero());
    generador<CalderaConocida>(mejorado, "Apoyo", "Gas Natural", 0.8, 60.0);  // area only
    EXPECT_TRUE(conjunto->hay_cambio_caldera_por_BdC());
    // These rows are name, fuel and type. The longer ones further down put the class name first
    // and the heating efficiency at index 5; the places on either side of it are None for this
    // heating-only pump.
    const auto [cb, cm] = conjunto->get_cambios_equipos_Cal();
    EXPECT_EQ(cb,
              std::vector<Valor>({Valor::tupla({"Caldera", "Gas Natural", "Caldera Estándar"})}));
    EXPECT_EQ(cm, std::vector<Valor>({Valor::tupla({"Bomba", "Electricidad", "Bomba de Calor"})}));
    // The efficiencies are the kinds' own: the known boiler's stored one, the curve's worked out.
    const auto [cb7, cm7] = conjunto->get_cambios_equipos_ACS_Cal();
    ASSERT_EQ(cb7.size(), 1u);
    EXPECT_EQ(cb7[0][5], Valor(0.9));
    ASSERT_EQ(cm7.size(), 1u);
    EXPECT_EQ(cm7[0], Valor::tupla({"BombaDeCalorEstimadaPorCurva", "Bomba", "Electricidad",
                                    "Bomba de Calor", Valor(), rendCal, Valor()}));
    EXPECT_TRUE(conjunto->esMejoraInstalaciones());  // the support boiler's area changed
}

// Equal contributions are paired one to one. The base "Solar" uses up one of the two improved
// ones, and the other remains as new, though its values are the same. Comparing them as sets would
// lose it. Its 60 % hot-water share is what shows up as a solar hot-water change.
TEST_F(EdificioCompleto, ContribucionesEnergeticas) {
    const auto contribucion = [](const std::shared_ptr<Proyecto>& p, const char* n, double acs,
                                 double cal) {
        auto c = modelo::crear<ContribucionPrueba>(pruebas::valoresContribucion(n, acs, cal));
        c->set("proyecto", p);
        return c;
    };
    auto b = contribucion(base, "Solar", 60.0, 0.0);
    contribucion(mejorado, "Solar", 60.0, 0.0);
    contribucion(mejorado, "Solar", 60.0, 0.0);  // the later one is new
    const auto [cb, cm] = conjunto->get_cambios_medida_ContribucionesEnergeticas();
    EXPECT_TRUE(cb.empty());
    ASSERT_EQ(cm.size(), 1u);
    EXPECT_TRUE(conjunto->hay_cambios_instalaciones_SolarTermicaACS());
    (void)b;
}

// --- host exchange with a second project file in the base project's folder ---------------

const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

// All three files are copies of one sample, so base and improved building are equal unless a test
// says otherwise. carpeta is the base project's folder and fuera lies outside it. The tests use
// deArchivo, not the inherited conjunto.
struct ConArchivos : EdificioCompleto {
    pruebas::CarpetaTemporal carpeta, fuera;
    std::shared_ptr<Proyecto> proyecto = Proyecto::crear();
    std::shared_ptr<ConjuntoMedidaMejoraEdificioCompleto> deArchivo;
    // The order matters: the files must exist before the import, and the project must have been
    // read from carpeta before the set looks for "mejora.qiv" beside it.
    void SetUp() override {
        fs::copy_file(kEjemplo, carpeta.ruta() / "base.qiv");
        fs::copy_file(kEjemplo, carpeta.ruta() / "mejora.qiv");
        fs::copy_file(kEjemplo, fuera.ruta() / "fuera.qiv");
        importarDeArchivoQiv(*proyecto, carpeta.ruta() / "base.qiv");
        deArchivo = modelo::crear<ConjuntoMedidaMejoraEdificioCompleto>(
            {{"nombre", "mejora"}, {"ruta", "mejora.qiv"}, {"proyecto", proyecto}});
    }
    // Each call makes a new host object, so tests can tell by identity which one a set holds.
    // archivo may be a bare name, looked up in the project's folder, or a full path.
    Valor medidaAnfitrion(const std::string& archivo) {
        return Valor(omm::mejoraEdificioCompleto::crear(
            {.nombre = Valor::bytes("mejora.qiv"), .fileName = Valor(archivo)}));
    }
    // Steps before the improved project; that one is the set's improved-project module's.
    void importar(const Valor& H, const Valor& costes) {
        try {
            deArchivo->importarDeQiv(H, costes);
        } catch (const modelo::ErrorModelo& e) {
            // Only a model error that mentions the improved project is dropped; others go on with
            // their type unchanged. The match is on the message text, so rewording that message
            // makes the tests using this helper fail.
            if (std::string(e.what()).find("proyecto mejorado") == std::string::npos) throw;
        }
    }
};

TEST_F(ConArchivos, SegundoArchivoEnLaCarpetaSeCalificaYDaUnaMedida) {
    const Valor H = medidaAnfitrion("mejora.qiv");
    // The figures come in as text, as the host keeps them. They are read as numbers and written
    // back, which is why "40" is expected as "40.0" below.
    const Valor costes = Valor::lista({Valor::lista(
        {"Nuevo Edificio Definido por el Usuario", "mejora.qiv", "", "40", "250000", "900"})});
    importar(H, costes);
    // The set keeps the host's own object and not a copy. The rating is written into it, so the
    // next line can look for the new building's data through H.
    EXPECT_TRUE(deArchivo->getValor("conjuntoQiv").mismoObjeto(H));
    EXPECT_TRUE(H.comoObjeto()->get("datosNuevoEdificio", Valor()).esObjeto());
    EXPECT_FALSE(deArchivo->esMejoraAislamiento());  // the same building twice
    importar(H, costes);                             // a second import replaces the measure
    const Valor filas = deArchivo->datosAnalisisEconomico();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][1].comoTexto(), "mejora.qiv");
    EXPECT_EQ(filas[0][3].comoTexto(), "40.0");
    EXPECT_TRUE(deArchivo->exportarAAplicacionQiv().mismoObjeto(H));
}

// A second import that fails leaves the set with its first measure, group and data.
TEST_F(ConArchivos, UnaImportacionQueFallaDejaElConjuntoComoEstaba) {
    const Valor H = medidaAnfitrion("mejora.qiv");
    importar(H, Valor::lista({Valor::lista({"Nuevo Edificio Definido por el Usuario", "mejora.qiv",
                                            "", "40", "250000", "900"})}));
    // The state is recorded before the failing import. The check for one row matters: without it,
    // an empty set before and after would also pass as unchanged.
    const Valor filasAntes = deArchivo->datosAnalisisEconomico();
    const modelo::Dato caracteristicasAntes = deArchivo->get("caracteristicas");
    ASSERT_EQ(filasAntes.size(), 1u);

    const Valor otra = medidaAnfitrion("mejora.qiv");
    // Called directly and not through importar(), which could swallow the error expected here. The
    // measure itself is valid and the costs are not a list, so the failure comes from the costs,
    // and nothing of the new measure may remain.
    EXPECT_THROW(deArchivo->importarDeQiv(otra, Valor("no son costes")), modelo::ErrorModelo);
    EXPECT_TRUE(deArchivo->getValor("conjuntoQiv").mismoObjeto(H));
    EXPECT_EQ(deArchivo->get("caracteristicas"), caracteristicasAntes);
    EXPECT_EQ(deArchivo->datosAnalisisEconomico(), filasAntes);
}

// What is not a file the host reads is refused, naming the set, the measure and the file; one
// outside the project's folder is read (a project saved elsewhere reaches its sets' files).
TEST_F(ConArchivos, ArchivosRechazados) {
    // Three names that end like a project file but are none: a folder, a link that leads to a
    // folder, and a name with nothing behind it.
    fs::create_directory(carpeta.ruta() / "carpeta.qiv");
    fs::create_symlink(fuera.ruta(), carpeta.ruta() / "enlace.qiv");
    for (const std::string& archivo :
         {std::string("enlace.qiv"), std::string("carpeta.qiv"), std::string("no-existe.qiv")}) {
        try {
            deArchivo->importarDeQiv(medidaAnfitrion(archivo));
            // Records a failure without leaving the loop, so the remaining names are still tried.
            // An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << archivo;
        } catch (const ErrorConjunto& e) {
            const std::string m = e.what();
            EXPECT_TRUE(m.starts_with("Conjunto de edificio completo 'mejora': ")) << m;
            // razon() is the message without the set's prefix, so the two must fit together
            // exactly.
            EXPECT_EQ(m, "Conjunto de edificio completo 'mejora': " + e.razon());
            EXPECT_NE(e.razon().find("de la medida de edificio completo «mejora.qiv»"),
                      std::string::npos)
                << m;
        }
    }
    // None of the three refused imports may have left a measure behind.
    EXPECT_TRUE(deArchivo->datosAnalisisEconomico().empty());
    deArchivo->importarDeQiv(medidaAnfitrion((fuera.ruta() / "fuera.qiv").string()));
    EXPECT_EQ(deArchivo->datosAnalisisEconomico().size(), 1u);
    // This project was never read from a file, so it has no folder in which "mejora.qiv" could be
    // looked up.
    auto sinArchivo = modelo::crear<ConjuntoMedidaMejoraEdificioCompleto>(
        {{"nombre", "x"}, {"proyecto", Proyecto::crear()}});
    EXPECT_THROW(sinArchivo->importarDeQiv(medidaAnfitrion("mejora.qiv")), modelo::ErrorModelo);
    EXPECT_THROW(deArchivo->importarDeQiv(Valor("no es una medida")), modelo::ErrorModelo);
}

// With no host measure imported, the export itself builds one from "ruta" and rates it. The second
// export must return the same object, which shows that the result is kept and not built again.
TEST_F(ConArchivos, SinMedidaSeConstruyeYCalificaUnaVez) {
    const Valor primera = deArchivo->exportarAAplicacionQiv();
    EXPECT_TRUE(primera.comoObjeto()->get("datosNuevoEdificio", Valor()).esObjeto());
    EXPECT_TRUE(deArchivo->exportarAAplicacionQiv().mismoObjeto(primera));
}

// The new project needs two things: a link to its base project and a real whole-building measure.
// Each is missing once, and both cases throw. The last call then succeeds on the same object, so
// the failed attempts leave it usable.
TEST_F(ConArchivos, ProyectoDesdeLaMedidaDeEdificioCompleto) {
    auto H = omm::mejoraEdificioCompleto::crear({.nombre = Valor("mejora.qiv")});
    H->datosEdificioOriginal = Valor(proyecto->datosEdificio());
    auto nuevo = Proyecto::crear();
    EXPECT_THROW(importarDeConjuntoMedidaEdificioCompleto(*nuevo, Valor(H)), modelo::ErrorModelo);
    nuevo->set("proyecto", proyecto);
    EXPECT_THROW(importarDeConjuntoMedidaEdificioCompleto(*nuevo, Valor("x")), modelo::ErrorModelo);
    importarDeConjuntoMedidaEdificioCompleto(*nuevo, Valor(H));
    // Of the three parts of the analysis data only the middle one is taken from the base project;
    // the outer two start empty.
    const Valor analisis = nuevo->qiv()->datosAnalisis();
    ASSERT_EQ(analisis.size(), 3u);
    EXPECT_TRUE(analisis[0].empty());
    EXPECT_TRUE(analisis[2].empty());
    EXPECT_EQ(analisis[1], proyecto->qiv()->datosAnalisis()[1]);
    // The administrative data are the same object in both projects, not a copy, so a change made
    // through one is seen in the other.
    EXPECT_TRUE(nuevo->qiv()->datosAdmin().mismoObjeto(proyecto->qiv()->datosAdmin()));
    EXPECT_DOUBLE_EQ(nuevo->getFloat("superficie"), proyecto->getFloat("superficie"));
}

}  // namespace
