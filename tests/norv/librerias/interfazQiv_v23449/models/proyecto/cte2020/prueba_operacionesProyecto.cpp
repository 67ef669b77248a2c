// The project's entry points beside the 2020 checks: the conversion of its
// envelope to known values, the removal of generators by covered service and
// the hourly and monthly shares of the hot-water demand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/conversionesConocidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/demandaACS.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// An element whose conversion notes its turn and puts a known record in its place.
class ConvertiblePrueba : public Cerramiento {
  public:
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c = modelo::Declaracion<ConvertiblePrueba>(
                                      "ConvertiblePrueba", {&Cerramiento::claseModelo()})
                                      .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline std::vector<std::string> orden;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override {
        orden.push_back(getText("nombre"));
        auto p = getRegistro<Proyecto>("proyecto");
        auto nuevo =
            modelo::crear<CerramientoConocido>({{"proyecto", p}, {"nombre", getText("nombre")}});
        delete_();
        return nuevo;
    }
};

// The same kind one step further down: never converted by a list naming its base.
class DerivadaPrueba : public ConvertiblePrueba {
  public:
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c = modelo::Declaracion<DerivadaPrueba>(
                                      "DerivadaPrueba", {&ConvertiblePrueba::claseModelo()})
                                      .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
};

class OperacionesProyecto : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    void SetUp() override {
        p_ = Proyecto::crear();
        ConvertiblePrueba::orden.clear();
    }
    std::vector<std::string> nombres(const char* relacion) const {
        std::vector<std::string> r;
        for (const auto& x : std::as_const(*p_).relacionados(relacion))
            r.push_back(x->nombreClase() + ":" + x->getText("nombre"));
        return r;
    }
    std::shared_ptr<Proyecto> p_;
};

TEST_F(OperacionesProyecto, ConversionDeCerramientosDelUltimoAlPrimero) {
    // No openings at all: the elements are still converted.
    modelo::crear<ConvertiblePrueba>({{"proyecto", p_}, {"nombre", "A"}});
    modelo::crear<CerramientoConocido>({{"proyecto", p_}, {"nombre", "K"}});
    modelo::crear<DerivadaPrueba>({{"proyecto", p_}, {"nombre", "D"}});
    modelo::crear<ConvertiblePrueba>({{"proyecto", p_}, {"nombre", "B"}});
    convertirACerramientosConocidos(*p_, {&ConvertiblePrueba::claseModelo()});
    // Each record present at the start is looked at once, from the last; replacements never.
    EXPECT_EQ(ConvertiblePrueba::orden, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(nombres("cerramientos"),
              (std::vector<std::string>{"CerramientoConocido:K", "DerivadaPrueba:D",
                                        "CerramientoConocido:B", "CerramientoConocido:A"}));

    // The project's own list: party walls, walls on the ground and this test's
    // kinds are not among its classes.
    auto q = Proyecto::crear();
    modelo::crear<Medianera>({{"proyecto", q}, {"nombre", "M"}});
    modelo::crear<FachadaTerrenoDefecto>({{"proyecto", q}, {"nombre", "T"}});
    modelo::crear<ConvertiblePrueba>({{"proyecto", q}, {"nombre", "C"}});
    convertirACerramientosConocidos(*q);
    EXPECT_TRUE(ConvertiblePrueba::orden == (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(q->relacionados("cerramientos").size(), 3u);
    const auto& clases = clasesCerramientosAConvertir();
    EXPECT_EQ(clases.size(), 16u);
    EXPECT_NE(std::find(clases.begin(), clases.end(), &FachadaExteriorDefecto::claseModelo()),
              clases.end());
    EXPECT_EQ(std::find(clases.begin(), clases.end(), &FachadaTerrenoDefecto::claseModelo()),
              clases.end());
}

TEST_F(OperacionesProyecto, LosHuecosEstimadosSeConviertenAntesQueLosCerramientos) {
    auto muro = modelo::crear<ConvertiblePrueba>({{"proyecto", p_}, {"nombre", "Muro"}});
    muro->set("tipo", "Fachada");
    const auto estimado = [&](auto tipo, const char* nombre) {
        using T = typename decltype(tipo)::type;
        auto h = Hueco::crearConArgumentos<T>({{"nombre", nombre}, {"superficie", 2.0}});
        h->set("proyecto", p_);
        h->set("cerramiento", muro);
        return h;
    };
    estimado(std::type_identity<HuecoEstimado>{}, "Ventana");
    modelo::crear<HuecoConocido>({{"proyecto", p_}, {"cerramiento", muro}, {"nombre", "Conocido"}});
    estimado(std::type_identity<PuertaEstimada>{}, "Puerta");
    // When the wall's conversion runs, both openings are already known ones.
    convertirACerramientosConocidos(*p_, {&ConvertiblePrueba::claseModelo()});
    std::vector<std::string> huecos;
    for (const auto& h : std::as_const(*p_).relacionados("huecos"))
        huecos.push_back(h->nombreClase() + ":" + h->getText("nombre"));
    EXPECT_EQ(huecos, (std::vector<std::string>{"HuecoConocido:Conocido", "HuecoConocido:Puerta",
                                                "HuecoConocido:Ventana"}));
    EXPECT_EQ(ConvertiblePrueba::orden, (std::vector<std::string>{"Muro"}));
}

TEST_F(OperacionesProyecto, EliminaGeneradoresDelProyectoPorServicio) {
    struct Servicios {
        bool acs, cal, ref;
    };
    const std::vector<std::pair<const char*, Servicios>> todos = {{"acs", {true, false, false}},
                                                                  {"cal", {false, true, false}},
                                                                  {"mixto2", {true, true, false}},
                                                                  {"clima", {false, true, true}},
                                                                  {"mixto3", {true, true, true}}};
    for (const auto& [n, s] : todos)
        modelo::crear<CalderaConocida>({{"proyecto", p_},
                                        {"nombre", n},
                                        {"servicioACS", s.acs},
                                        {"servicioCal", s.cal},
                                        {"servicioRef", s.ref},
                                        {"supACS", 10.0},
                                        {"supCal", 20.0},
                                        {"supRef", 30.0}});
    modelo::crear<IluminacionConocida>({{"proyecto", p_}, {"nombre", "luz"}});
    auto antes = std::as_const(*p_).relacionados("instalaciones");
    p_->eliminaTodasLasInstalacionesQueCubrenLosServicios(true, true, true);
    EXPECT_EQ(nombres("instalaciones"),
              (std::vector<std::string>{"CalderaConocida:mixto2", "CalderaConocida:clima",
                                        "IluminacionConocida:luz"}));
    // Removed ones stay records; every generator of a chosen service loses its area.
    for (const auto& r : antes) {
        EXPECT_TRUE(r->registrado());
        if (!r->esCampo("supACS")) continue;
        for (const char* s : {"ACS", "Cal", "Ref"}) {
            if (r->getBool(std::string("servicio") + s)) {
                EXPECT_EQ(r->getFloat(std::string("sup") + s), 0.0) << r->getText("nombre");
            }
        }
    }
}

TEST(DemandaACS, RepartoHorarioYMensual) {
    const auto [horas, meses] = valoresMensualesDemandaACS();
    ASSERT_EQ(horas.size(), 8760u);
    ASSERT_EQ(meses.size(), 12u);
    EXPECT_NEAR(std::accumulate(horas.begin(), horas.end(), 0.0), 1.0, 1e-12);
    EXPECT_NEAR(std::accumulate(meses.begin(), meses.end(), 0.0), 1.0, 1e-12);
    // D = Σ days · k over the months; a month weighs days · k / D.
    const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int k[] = {42, 41, 39, 38, 35, 32, 29, 30, 32, 36, 39, 42};
    double D = 0.0;
    for (int m = 0; m < 12; ++m) D += dias[m] * k[m];
    for (int m = 0; m < 12; ++m) EXPECT_NEAR(meses[m], dias[m] * k[m] / D, 1e-13) << m;
    EXPECT_EQ(*std::max_element(meses.begin(), meses.end()), meses[0]);
    EXPECT_EQ(*std::min_element(meses.begin(), meses.end()), meses[6]);
    for (int dia : {0, 200, 364}) {
        for (int h = 1; h <= 4; ++h) EXPECT_EQ(horas[dia * 24 + h], 0.0);
        const auto inicio = horas.begin() + dia * 24;
        EXPECT_EQ(std::max_element(inicio, inicio + 24) - inicio, 7);
    }
    // January's 7 o'clock: 10 % of a day weighted 42.
    EXPECT_NEAR(horas[7], 10.0 * 42.0 / (100.0 * D), 1e-15);
    EXPECT_EQ(valoresMensualesDemandaACS().first, horas);
}

}  // namespace
