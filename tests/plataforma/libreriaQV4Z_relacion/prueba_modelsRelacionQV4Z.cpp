// The demand model's stand-in adapter on the sample dwelling block, and the
// set-point calendars it reads off the thermostat schedules.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "norv/librerias/interfazQiv_v23449/ISO52016/models.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "plataforma/libreriaQV4Z_relacion/modelsRelacionQV4Z.h"
#include "plataforma/qv4z/application/application.h"

namespace {

using namespace norv::interfazQiv;
namespace rel = libreriaQV4Z::modelsRelacionQV4Z;
namespace iso = norv::interfazQiv::ISO52016;
namespace fs = std::filesystem;

const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

const iso::Calendario& calendario(const std::string& nombre) {
    auto c = iso::datosReferencia().calendarioPorNombre(nombre);
    if (!c) throw std::runtime_error("falta " + nombre);
    return *c;
}

TEST(ConsignaDeTermostato, ViviendaYTerciario) {
    // Dwellings: 20 °C, 17 °C from 23 h to 7 h every night; cooling 25 °C, off at midday.
    const auto v = rel::consignaDeTermostato(calendario("Bloque de Viviendas - Calefacción"), true);
    EXPECT_EQ(v.temperaturaConsigna, 20);
    EXPECT_EQ(v.temperaturaReducida, 17);
    EXPECT_EQ(v.numeroHorasDiariosReduccionDuranteLaNoche, 8);
    EXPECT_EQ(v.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana, 7);
    EXPECT_EQ(v.numeroHorasSemanalesReduccionDuranteElFinDeSemana, 0);
    const auto vr =
        rel::consignaDeTermostato(calendario("Bloque de Viviendas - Refrigeración"), false);
    EXPECT_EQ(vr.temperaturaConsigna, 25);
    EXPECT_EQ(vr.numeroHorasSemanalesReduccionDuranteElFinDeSemana, 0);
    // Other uses: off at night and at the weekend; the zone floats freely then.
    for (const char* uso : {"Intensidad Media - 12h", "Intensidad Alta - 8h"}) {
        const auto t =
            rel::consignaDeTermostato(calendario(std::string(uso) + " - Calefacción"), true);
        EXPECT_GT(t.temperaturaConsigna, 0) << uso;
        EXPECT_LT(t.temperaturaReducida, t.temperaturaConsigna) << uso;
        EXPECT_GT(t.numeroHorasDiariosReduccionDuranteLaNoche, 0) << uso;
        EXPECT_LE(t.fraccionTiempoConsigna(), 1.0) << uso;
        EXPECT_GE(t.fraccionTiempoConsigna(), 0.0) << uso;
    }
    // Every schedule gives a calendar within the fields' bounds.
    for (const auto& c : iso::datosReferencia().calendarios.all()) {
        for (bool cal : {true, false}) {
            const auto k = rel::consignaDeTermostato(*c, cal);
            EXPECT_LE(k.numeroHorasDiariosReduccionDuranteLaNoche, 24) << c->nombre;
            EXPECT_LE(k.numeroHorasSemanalesReduccionDuranteElFinDeSemana, 48) << c->nombre;
            EXPECT_GE(k.fraccionTiempoConsigna(), 0.0) << c->nombre;
        }
    }
}

class EjemploBloque : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        rel::registrarModelsRelacionQV4Z();
    }
    static void TearDownTestSuite() { registrarFabricaProyectoISO52016(nullptr); }
    void SetUp() override {
        p = Proyecto::crear();
        importarDeArchivoQiv(*p, kEjemplo);
    }
    std::shared_ptr<Proyecto> p;
};

TEST_F(EjemploBloque, DemandaMensualDelMismoOrdenQueLaCalificacion) {
    const auto r = p->calculoISO52016();
    const auto& cal = r->get("demandaCalefaccion").comoLista();
    const auto& ref = r->get("demandaRefrigeracion").comoLista();
    ASSERT_EQ(cal.size(), 12u);
    ASSERT_EQ(ref.size(), 12u);
    double anualCal = 0, anualRef = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        EXPECT_GE(cal[m].comoFloat(), 0.0);
        EXPECT_LE(ref[m].comoFloat(), 0.0);
        anualCal += cal[m].comoFloat();
        anualRef -= ref[m].comoFloat();
    }
    // The rating of the same building through the host's own monthly balance.
    rel::ProyectoISO52016 a({p, p->datosEdificio()->get("datosGlobales")});
    const auto calificacion = qv4z::datosEdificio::calcular(a.proyecto().modelo());
    EXPECT_GT(anualCal, 0.5 * calificacion.ddaCal);
    EXPECT_LT(anualCal, 2.0 * calificacion.ddaCal);
    EXPECT_GT(cal[0].comoFloat(), cal[6].comoFloat());  // winter over summer
    std::cout << "ISO 52016: calefacción " << anualCal << ", refrigeración " << anualRef
              << " kWh/m²·año; calificación: " << calificacion.ddaCal << ", " << calificacion.ddaRef
              << "\n";
}

TEST_F(EjemploBloque, ResultadoHorarioDaLaEnergiaPrimaria) {
    const auto h = p->calculoISO52016Horario();
    const double enPrim = h->get("enPrim").comoFloat();
    const double enPrimNoRen = h->get("enPrimNoRen").comoFloat();
    EXPECT_GT(enPrimNoRen, 0.0);
    EXPECT_GE(enPrim, enPrimNoRen);
    std::cout << "enPrim " << enPrim << ", enPrimNoRen " << enPrimNoRen << " kWh/m²·año; "
              << "calificación enPrimNoRen " << p->resultados()->get("enPrimNoRen").comoFloat()
              << "\n";
}

TEST_F(EjemploBloque, VaciarLosRegistrosDelProyectoNoTocaLosDatosDeReferencia) {
    const auto* antes = iso::datosReferencia().calendarios.all().at(0).get();
    Proyecto::resetTodosObjetos();
    EXPECT_EQ(iso::datosReferencia().calendarios.all().size(), 45u);
    EXPECT_EQ(iso::datosReferencia().calendarios.all().at(0).get(), antes);
    auto q = Proyecto::crear();
    importarDeArchivoQiv(*q, kEjemplo);
    EXPECT_EQ(q->calculoISO52016()->get("demandaCalefaccion").size(), 12u);
}

TEST_F(EjemploBloque, DatosDelAnfitrionRechazadosDanElErrorDelLector) {
    p->datosEdificio()->set("datosGenerales", qv4z::Valor("basura"));
    EXPECT_THROW(p->calculoISO52016(), qv4z::datosEdificio::DatosNoValidos);
    EXPECT_THROW(p->calculoISO52016Horario(), qv4z::datosEdificio::DatosNoValidos);
    EXPECT_EQ(p->resultadoIso52016Horario(), nullptr);
}

}  // namespace
