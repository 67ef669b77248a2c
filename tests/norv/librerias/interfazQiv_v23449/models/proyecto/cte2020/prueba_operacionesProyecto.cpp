// The project's entry points beside the 2020 checks: the conversion of its
// envelope to known values, the removal of generators by covered service and
// the hourly and monthly shares of the hot-water demand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <set>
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
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cte2020.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/demandaACS.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// An element whose conversion notes its turn and puts a known record in its place.
class ConvertiblePrueba : public Cerramiento {
  public:
    // The function-local static registers the class once, on the first call, and returns the same
    // object from then on. Its address is the identity of the kind: conversion lists hold pointers
    // to such objects, and the tests search them by pointer.
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c = modelo::Declaracion<ConvertiblePrueba>(
                                      "ConvertiblePrueba", {&Cerramiento::claseModelo()})
                                      .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    // Names in the order the conversions ran. Being static, it is shared by all records,
    // DerivadaPrueba's included, and outlives a test, so SetUp empties it; within one test it
    // keeps growing across calls and projects.
    static inline std::vector<std::string> orden;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override {
        orden.push_back(getText("nombre"));
        // Project and name are read while this record still stands, because both have to be handed
        // on to the replacement before delete_ below.
        auto p = getRegistro<Proyecto>("proyecto");
        auto nuevo =
            modelo::crear<CerramientoConocido>({{"proyecto", p}, {"nombre", getText("nombre")}});
        // Comes after the replacement has been created, which therefore joins the project's list
        // behind the records already there. From A, K, D, B, converting B and then A leaves K, D,
        // B, A.
        delete_();
        return nuevo;
    }
};

// The same kind one step further down: never converted by a list naming its base.
class DerivadaPrueba : public ConvertiblePrueba {
  public:
    // A class object of its own, with ConvertiblePrueba as declared parent. It lets the first test
    // tell a match on the exact class from a match on descent.
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c = modelo::Declaracion<DerivadaPrueba>(
                                      "DerivadaPrueba", {&ConvertiblePrueba::claseModelo()})
                                      .registrar();
        return c;
    }
    // Without this override the record would report its base's class and be converted along with
    // the base's records, since it inherits the conversion itself.
    modelo::Clase& clase() const override { return claseModelo(); }
};

class OperacionesProyecto : public ::testing::Test {
  protected:
    // Runs once, before the suite's first test, and starts the application before the models are
    // initialised. The DemandaACS test further down is a plain TEST and does not pass through
    // here.
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    void SetUp() override {
        // A new project for each test, so relation lists start without the elements of the test
        // before.
        p_ = Proyecto::crear();
        ConvertiblePrueba::orden.clear();
    }
    // Flattens a relation into "Class:name" strings in the relation's own order, so a single
    // comparison checks kind, name and position together.
    std::vector<std::string> nombres(const char* relacion) const {
        std::vector<std::string> r;
        // Even in a const method the shared_ptr yields a non-const Proyecto; as_const makes this a
        // lookup on a const object.
        for (const auto& x : std::as_const(*p_).relacionados(relacion))
            r.push_back(x->nombreClase() + ":" + x->getText("nombre"));
        return r;
    }
    std::shared_ptr<Proyecto> p_;
};

TEST_F(OperacionesProyecto, ConversionDeCerramientosDelUltimoAlPrimero) {
    // No openings at all: the elements are still converted.
    modelo::crear<ConvertiblePrueba>({{"proyecto", p_}, {"nombre", "A"}});
    // K and D stand between the two convertible records, so the expected list shows both that they
    // are passed over and that replacements go to the end.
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
    // The log was not cleared between the two calls: B and A come from the first project, and a
    // converted C would have added a third entry.
    EXPECT_TRUE(ConvertiblePrueba::orden == (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(q->relacionados("cerramientos").size(), 3u);
    const auto& clases = clasesCerramientosAConvertir();
    // A kind added to the list or taken from it changes this count. A new kind also needs an
    // element in the next test, which demands one of each.
    EXPECT_EQ(clases.size(), 16u);
    EXPECT_NE(std::find(clases.begin(), clases.end(), &FachadaExteriorDefecto::claseModelo()),
              clases.end());
    EXPECT_EQ(std::find(clases.begin(), clases.end(), &FachadaTerrenoDefecto::claseModelo()),
              clases.end());
}

// Every default- and estimated-mode element of the sample dwelling block goes
// through its own kind's conversion: the known record that takes its place
// keeps name, kind, contact and area, and U and mass to two decimals, so K
// barely moves.
TEST_F(OperacionesProyecto, CadaTipoDelEjemploSeConvierteConservandoSusValores) {
    importarDeArchivoQiv(*p_, std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
                                  "bloque-viviendas-medina-del-campo.qiv");
    // The sample's facades and roofs are known ones: one of each other mode joins it.
    const auto nuevo = [&](auto tipo, const char* nombre) {
        using T = typename decltype(tipo)::type;
        // T travels inside the std::type_identity argument, which carries a type and no data; this
        // lets the lambda be called with ordinary syntax instead of naming its template parameter.
        auto c = modelo::crear<T>({{"proyecto", p_}, {"nombre", nombre}});
        // The area agrees with the dimensions set after it: 5.0 × 4.0 × 1.0 = 20.0.
        c->set("superficie", 20.0);
        c->set("longitud", 5.0);
        c->set("altura", 4.0);
        c->set("multiplicador", 1.0);
        return c;
    };
    nuevo(std::type_identity<FachadaExteriorDefecto>{}, "Muro por defecto")
        ->set("orientacion", "Sur");
    auto muro = nuevo(std::type_identity<FachadaExteriorEstimada>{}, "Muro estimado");
    muro->set("orientacion", "Este");
    muro->set("tipoFachada", "Una hoja");
    muro->set("composicionMuro", "1 pie de fábrica de ladrillo");
    nuevo(std::type_identity<CubiertaExteriorDefecto>{}, "Cubierta por defecto");
    auto cubierta = nuevo(std::type_identity<CubiertaExteriorEstimada>{}, "Cubierta estimada");
    cubierta->set("tipoCubierta", "Cubierta plana");
    cubierta->set("tipoForjado", "Unidireccional");
    cubierta->set("tipoCamaraAire", "Ventilada");
    nuevo(std::type_identity<CubiertaTerrenoDefecto>{}, "Cubierta enterrada por defecto")
        ->set("espesorCapaProteccionTierra", 0.3);
    nuevo(std::type_identity<CubiertaTerrenoEstimada>{}, "Cubierta enterrada estimada")
        ->set("espesorCapaProteccionTierra", 0.3);
    // The three estimated elements are found again by name, so these strings must match the ones
    // given above letter for letter; a name that matches nothing would be skipped without a
    // failure.
    for (const char* n : {"Muro estimado", "Cubierta estimada", "Cubierta enterrada estimada"})
        for (const auto& r : std::as_const(*p_).relacionados("cerramientos"))
            if (r->getText("nombre") == n) {
                r->set("tieneAislamiento", false);
                r->set("definidoPorTipoAislamiento", false);
            }
    // Plain copies of the values, because conversion replaces the records and the originals no
    // longer stand in the project when the comparison is made.
    struct Antes {
        std::string clase, tipo, contacto;
        double superficie, U, masa;
    };
    // Keyed by name, so convertible elements need distinct names. Two that shared one would leave
    // a single entry here but be counted twice after the conversion, and vistos would exceed the
    // size of this map.
    std::map<std::string, Antes> antes;
    std::set<std::string> clases;
    const auto& convertibles = clasesCerramientosAConvertir();
    for (const auto& r : std::as_const(*p_).relacionados("cerramientos")) {
        auto c = std::dynamic_pointer_cast<Cerramiento>(r);
        ASSERT_TRUE(c);
        // Compares the exact class, so elements that are already known, or of a kind outside the
        // list, stay out of the snapshot.
        if (std::find(convertibles.begin(), convertibles.end(), &c->clase()) == convertibles.end())
            continue;
        antes[c->getText("nombre")] = {c->nombreClase(),
                                       c->getText("tipo"),
                                       c->getText("enContactoCon"),
                                       c->getFloat("superficie"),
                                       c->U(),
                                       c->masaM2()};
        clases.insert(c->nombreClase());
    }
    // Equal sizes mean that each kind in the list had at least one element here. Without this
    // check a kind absent from the project would go untested and the rest would still pass.
    EXPECT_EQ(clases.size(), convertibles.size()) << "faltan tipos por recorrer";
    // Worked out before the conversion, which changes this same project in place.
    const double K = getCTE2020_HE1_K(*p_);
    convertirACerramientosConocidos(*p_);
    std::size_t vistos = 0;
    for (const auto& r : std::as_const(*p_).relacionados("cerramientos")) {
        // A name not in the snapshot belongs to an element that was not due for conversion. The
        // lookup relies on the replacement keeping its original's name.
        auto it = antes.find(r->getText("nombre"));
        if (it == antes.end()) continue;
        ++vistos;
        const Antes& a = it->second;
        auto c = std::dynamic_pointer_cast<Cerramiento>(r);
        ASSERT_TRUE(c);
        // Known walls, roofs and floors derive from the known element, known
        // partitions from their own base: the class name says it for both.
        EXPECT_EQ(std::find(convertibles.begin(), convertibles.end(), &c->clase()),
                  convertibles.end())
            << a.clase << " '" << it->first << "' sigue siendo " << r->nombreClase();
        EXPECT_NE(r->nombreClase().find("Conocid"), std::string::npos)
            << a.clase << " -> " << r->nombreClase();
        EXPECT_EQ(c->getText("tipo"), a.tipo) << a.clase;
        EXPECT_EQ(c->getText("enContactoCon"), a.contacto) << a.clase;
        EXPECT_DOUBLE_EQ(c->getFloat("superficie"), a.superficie) << a.clase;
        // The known record holds U and mass to two decimals; known partitions
        // take their mass from their space type's table instead.
        EXPECT_NEAR(c->U(), qv4z::redondear(a.U, 2), 1e-12) << a.clase << " '" << it->first << "'";
        // Searching backwards from position 0 can match only at the start, so this reads "does not
        // begin with Particion". For the others a mass of 123.456 would have to come back as
        // 123.46.
        if (a.clase.rfind("Particion", 0) != 0) {
            EXPECT_NEAR(c->masaM2(), qv4z::redondear(a.masa, 2), 1e-12)
                << a.clase << " '" << it->first << "'";
        }
    }
    // Makes up for the continue above: a replacement that lost its name, or an element that
    // vanished, would leave vistos short.
    EXPECT_EQ(vistos, antes.size());
    // Only the two-decimal U moves K: by less than 0.01 %.
    EXPECT_NEAR(getCTE2020_HE1_K(*p_), K, 1e-4 * K);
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
    // The openings start as Ventana, Conocido, Puerta. Taken from the last, Puerta's replacement
    // goes to the end, Conocido is passed over and Ventana's replacement follows, which gives the
    // order expected here.
    std::vector<std::string> huecos;
    for (const auto& h : std::as_const(*p_).relacionados("huecos"))
        huecos.push_back(h->nombreClase() + ":" + h->getText("nombre"));
    EXPECT_EQ(huecos, (std::vector<std::string>{"HuecoConocido:Conocido", "HuecoConocido:Puerta",
                                                "HuecoConocido:Ventana"}));
    // The class list passed above names the wall's kind alone, yet the openings were converted
    // too: they do not depend on that list. The single entry shows that the wall was converted
    // once.
    EXPECT_EQ(ConvertiblePrueba::orden, (std::vector<std::string>{"Muro"}));
}

TEST_F(OperacionesProyecto, EliminaGeneradoresDelProyectoPorServicio) {
    struct Servicios {
        bool acs, cal, ref;
    };
    // The boilers cover one, two or three services. With all three flags set in the call below,
    // the one-service boilers and mixto3 leave the list, while mixto2 and clima, with two services
    // each, stay in it.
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
    // Copied before the removal, so the records that leave the project's list can still be
    // examined afterwards.
    auto antes = std::as_const(*p_).relacionados("instalaciones");
    p_->eliminaTodasLasInstalacionesQueCubrenLosServicios(true, true, true);
    EXPECT_EQ(nombres("instalaciones"),
              (std::vector<std::string>{"CalderaConocida:mixto2", "CalderaConocida:clima",
                                        "IluminacionConocida:luz"}));
    // Removed ones stay records; every generator of a chosen service loses its area.
    for (const auto& r : antes) {
        EXPECT_TRUE(r->registrado());
        // The list also holds the lighting record, so a record without the supACS field is passed
        // over before any service field is read.
        if (!r->esCampo("supACS")) continue;
        for (const char* s : {"ACS", "Cal", "Ref"}) {
            // Field names are built from a prefix and the service, as in servicioACS and supACS.
            // For mixto2, which stays, supACS goes from 10 to 0 and supCal from 20 to 0; its
            // supRef is not looked at.
            if (r->getBool(std::string("servicio") + s)) {
                EXPECT_EQ(r->getFloat(std::string("sup") + s), 0.0) << r->getText("nombre");
            }
        }
    }
}

TEST(DemandaACS, RepartoHorarioYMensual) {
    const auto [horas, meses] = valoresMensualesDemandaACS();
    // 8760 is 365 × 24, a year without a leap day; hour h of day d stands at d × 24 + h, both
    // counted from zero.
    ASSERT_EQ(horas.size(), 8760u);
    ASSERT_EQ(meses.size(), 12u);
    // The 0.0 start value makes accumulate add in double; an integer zero would cut each partial
    // sum to a whole number.
    EXPECT_NEAR(std::accumulate(horas.begin(), horas.end(), 0.0), 1.0, 1e-12);
    EXPECT_NEAR(std::accumulate(meses.begin(), meses.end(), 0.0), 1.0, 1e-12);
    // D = Σ days · k over the months; a month weighs days · k / D.
    const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int k[] = {42, 41, 39, 38, 35, 32, 29, 30, 32, 36, 39, 42};
    double D = 0.0;
    // January adds 31 × 42 = 1302 and July 31 × 29 = 899; the twelve products come to D = 13221.
    for (int m = 0; m < 12; ++m) D += dias[m] * k[m];
    // D is a double, so the integer product is not divided as an integer. January's share is 1302
    // / 13221, about 0.0985, and July's 899 / 13221, about 0.0680.
    for (int m = 0; m < 12; ++m) EXPECT_NEAR(meses[m], dias[m] * k[m] / D, 1e-13) << m;
    // January and December tie at 1302, so the largest value is compared and not its position.
    EXPECT_EQ(*std::max_element(meses.begin(), meses.end()), meses[0]);
    // February has the fewest days, but 28 × 41 = 1148 keeps it above July's 899.
    EXPECT_EQ(*std::min_element(meses.begin(), meses.end()), meses[6]);
    // The first day, one from the middle and the last; the slice for day 364 ends at 365 × 24 =
    // 8760, exactly the end of the vector.
    for (int dia : {0, 200, 364}) {
        for (int h = 1; h <= 4; ++h) EXPECT_EQ(horas[dia * 24 + h], 0.0);
        const auto inicio = horas.begin() + dia * 24;
        // max_element returns the first of equal maxima, so this also says that no earlier hour of
        // the day reaches the share of hour 7.
        EXPECT_EQ(std::max_element(inicio, inicio + 24) - inicio, 7);
    }
    // January's 7 o'clock: 10 % of a day weighted 42.
    EXPECT_NEAR(horas[7], 10.0 * 42.0 / (100.0 * D), 1e-15);
    // Exact equality on doubles: a second call has to give identical values, with nothing added on
    // from the first.
    EXPECT_EQ(valoresMensualesDemandaACS().first, horas);
}

}  // namespace
