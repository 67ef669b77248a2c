// Facades and roofs replaced by another definition mode: the new element in the
// project, U and mass rounded, the openings and their devices moved with it
// (the project holds the copies only), the ground roof's soil layer kept; and
// the kinds' field checks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// Replaces facades and roofs by an element of another definition mode and checks what the new one
// takes over. Each test has its own project in p_; the helpers create elements in it with common
// measurements, and hueco adds openings to them. A conversion returns the new element, which is
// then looked up in the project by address, while the old one must have left it. Openings, their
// devices and thermal bridges are followed from the old element to the new one and in the
// project's own list. The last tests call the field validators directly, without converting
// anything.
class ConversionesFachadasCubiertas : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    // Creates a T already tied to p_. The 5.0 by 4.0 agrees with the area of 20.0; what depends on
    // the definition mode stays unset, for the caller to fill.
    template <class T>
    std::shared_ptr<T> nuevo(const char* nombre = "C") {
        auto c = modelo::crear<T>({{"proyecto", p_}});
        c->set("nombre", nombre);
        c->set("superficie", 20.0);
        c->set("longitud", 5.0);
        c->set("altura", 4.0);
        c->set("multiplicador", 1.0);
        return c;
    }
    // A single leaf without insulation. Its insulation position can stay empty, because a single
    // leaf is asked for one when it is insulated.
    std::shared_ptr<FachadaExteriorEstimada> muroEstimado() {
        auto f = nuevo<FachadaExteriorEstimada>("Muro");
        f->set("orientacion", "Sur");
        f->set("tipoFachada", "Una hoja");
        f->set("composicionMuro", "1 pie de fábrica de ladrillo");
        f->set("tieneAislamiento", false);
        f->set("definidoPorTipoAislamiento", false);
        return f;
    }
    std::shared_ptr<CubiertaTerrenoEstimada> cubiertaTerreno() {
        auto c = nuevo<CubiertaTerrenoEstimada>("Cubierta enterrada");
        c->set("tieneAislamiento", false);
        c->set("definidoPorTipoAislamiento", false);
        c->set("espesorCapaProteccionTierra", 0.3);
        return c;
    }
    // The opening receives both the project and its element. The tests look for it from the two
    // sides, so a conversion has to keep both lists in step.
    std::shared_ptr<HuecoConocido> hueco(const std::shared_ptr<Cerramiento>& e, const char* n) {
        return Hueco::crearConArgumentos<HuecoConocido>({{"proyecto", p_},
                                                         {"cerramiento", e},
                                                         {"nombre", n},
                                                         {"longitud", 1.0},
                                                         {"altura", 1.2},
                                                         {"porcMarco", 25.0},
                                                         {"UvidrioConocido", 2.7},
                                                         {"GvidrioConocido", 0.75},
                                                         {"UmarcoConocido", 5.7}});
    }
    // Reads the project's list, not an element's: originals left behind would appear here as
    // repeated names.
    std::vector<std::string> nombresHuecos() const {
        std::vector<std::string> n;
        for (const auto& h : std::as_const(*p_).relacionados("huecos"))
            n.push_back(h->getText("nombre"));
        return n;
    }
    // Goes by address, since the old and the new element share a name.
    bool enProyecto(const Cerramiento& c) const {
        for (const auto& r : std::as_const(*p_).relacionados("cerramientos"))
            if (r.get() == &c) return true;
        return false;
    }
    std::shared_ptr<Proyecto> p_ = Proyecto::crear();
};

TEST_F(ConversionesFachadasCubiertas, CadaTipoPasaAConocidoConUYMasaRedondeadas) {
    struct Caso {
        const char* nombre;
        std::function<std::shared_ptr<Cerramiento>()> crear;
        const char* claseNueva;
    };
    const Caso casos[] = {
        {"fachada estimada", [&] { return muroEstimado(); }, "FachadaExteriorConocida"},
        {"cubierta estimada",
         [&] {
             auto c = nuevo<CubiertaExteriorEstimada>("Cubierta");
             c->set("tipoCubierta", "Cubierta plana");
             c->set("tipoForjado", "Unidireccional");
             c->set("tipoCamaraAire", "Ventilada");
             c->set("tieneAislamiento", false);
             c->set("definidoPorTipoAislamiento", false);
             return c;
         },
         "CubiertaExteriorConocida"},
        {"cubierta enterrada", [&] { return cubiertaTerreno(); }, "CubiertaTerrenoConocida"},
    };
    for (const Caso& c : casos) {
        auto viejo = c.crear();
        // Computed before the conversion, from the old element's own definition; the checks below
        // round these two figures to two decimals.
        const auto [u, masa] = viejo->calculoPropiedadesTermicas();
        auto nuevoElemento = viejo->convertirACerramientoConocido();
        ASSERT_TRUE(nuevoElemento) << c.nombre;
        EXPECT_EQ(nuevoElemento->nombreClase(), c.claseNueva);
        EXPECT_EQ(nuevoElemento->getRegistro("proyecto"), p_);
        EXPECT_TRUE(enProyecto(*nuevoElemento)) << c.nombre;
        // Both halves matter: if the old element stayed, the project would hold the same surface
        // twice.
        EXPECT_FALSE(enProyecto(*viejo)) << c.nombre;
        EXPECT_EQ(nuevoElemento->getText("nombre"), viejo->getText("nombre"));
        EXPECT_DOUBLE_EQ(nuevoElemento->getFloat("uConocida"), qv4z::redondear(u, 2)) << c.nombre;
        EXPECT_DOUBLE_EQ(nuevoElemento->getFloat("masaM2Conocida"), qv4z::redondear(masa, 2));
        EXPECT_DOUBLE_EQ(nuevoElemento->getFloat("longitud"), 5.0);
    }
    // A known roof has nothing to convert to.
    EXPECT_FALSE(nuevo<CubiertaExteriorConocida>()->convertirACerramientoConocido());
}

TEST_F(ConversionesFachadasCubiertas, HuecosYDispositivosPasanEnOrdenYSoloQuedanLasCopias) {
    // The openings, the devices and the thermal bridge are all attached before the conversion,
    // because the conversion is what has to carry them over.
    auto muro = muroEstimado();
    auto primero = hueco(muro, "V1");
    auto segundo = hueco(muro, "V2");
    // Both devices hang from the first opening and none from the second, so a copy that mixed up
    // the openings would show.
    modelo::crear<Voladizo>(
        {{"hueco", primero}, {"longitud", 1.0}, {"distancia", 0.2}, {"altura", 1.5}});
    modelo::crear<Lucernario>(
        {{"hueco", primero}, {"altura", 1.2}, {"anchura", 0.8}, {"profundidad", 0.5}});
    PuenteTermico::crear(muro);

    auto nuevoMuro = muro->convertirACerramientoConocido();
    // Exactly two names, in the order of creation. Originals kept beside their copies would make
    // four.
    EXPECT_EQ(nombresHuecos(), (std::vector<std::string>{"V1", "V2"}));
    const auto huecos = std::as_const(*nuevoMuro).relacionados("huecos");
    // Stops the test here if the count is wrong, since the positions 0 and 1 are read further
    // down.
    ASSERT_EQ(huecos.size(), 2u);
    for (const auto& h : std::as_const(*p_).relacionados("huecos")) {
        // The project must hold new records, and each has to point to the new wall; an original
        // moved over as it is would fail here.
        EXPECT_NE(h, primero);
        EXPECT_NE(h, segundo);
        EXPECT_EQ(h->getRegistro("cerramiento"), nuevoMuro);
    }
    auto copia = std::dynamic_pointer_cast<Hueco>(huecos[0]);
    EXPECT_TRUE(copia->dispositivo("voladizo"));
    EXPECT_TRUE(copia->dispositivo("lucernario"));
    // Two devices on the first copy and none on the second: nothing is lost, doubled or hung on
    // the wrong opening.
    EXPECT_EQ(copia->elementosProteccionSolar().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Hueco>(huecos[1])->elementosProteccionSolar().empty());
    // The old wall has to let go of its openings as well, not just leave the project.
    EXPECT_TRUE(std::as_const(*muro).relacionados("huecos").empty());
    EXPECT_EQ(std::as_const(*nuevoMuro).relacionados("puentesTermicos").size(), 1u);
    // Each opening goes to the host once.
    EXPECT_EQ(getArrayAplicacionQivHuecos(*p_).size(), 2u);
}

TEST_F(ConversionesFachadasCubiertas, CubiertaEnterradaConservaTierraYHuecos) {
    auto viejo = cubiertaTerreno();
    hueco(viejo, "Lucernario");
    auto nuevoElemento = viejo->convertirACerramientoConocido();
    // The soil thickness is a field of both ground roofs, but it has to be copied across: a new
    // known roof starts without it.
    EXPECT_DOUBLE_EQ(nuevoElemento->getFloat("espesorCapaProteccionTierra"), 0.3);
    EXPECT_EQ(nombresHuecos(), (std::vector<std::string>{"Lucernario"}));
    EXPECT_EQ(std::as_const(*nuevoElemento).relacionados("huecos").size(), 1u);
    // The soil layer is written to the host array, not "None".
    const Valor a = nuevoElemento->exportarAAplicacionQiv();
    EXPECT_EQ(a[10], Valor("0.3"));
}

TEST_F(ConversionesFachadasCubiertas, MuroEnterradoPorDefectoAEstimado) {
    auto viejo = nuevo<FachadaTerrenoDefecto>("Sótano");
    // Without arguments the wall gets a depth of 0.5 m and no insulation, and its resistance is
    // absent, which is not the same as 0.0.
    auto sinDatos = viejo->convertirACerramientoEstimado();
    EXPECT_DOUBLE_EQ(sinDatos->getFloat("profundidad"), 0.5);
    EXPECT_FALSE(sinDatos->getBool("tieneAislamiento"));
    EXPECT_FALSE(sinDatos->getBool("definidoPorTipoAislamiento"));
    EXPECT_TRUE(sinDatos->get("resistenciaAislamiento").esNone());
    EXPECT_FALSE(enProyecto(*viejo));
    EXPECT_TRUE(enProyecto(*sinDatos));

    auto otro = nuevo<FachadaTerrenoDefecto>("Sótano 2");
    // The caller's data go in as they are: a resistance of 1.5 and a depth of 2.0 replace the
    // defaults checked above.
    DatosAislamiento datos;
    datos.tieneAislamiento = true;
    datos.resistenciaAislamiento = modelo::Dato(Valor(1.5));
    auto conDatos = otro->convertirACerramientoEstimado(datos, 2.0);
    EXPECT_TRUE(conDatos->getBool("tieneAislamiento"));
    EXPECT_DOUBLE_EQ(conDatos->getFloat("resistenciaAislamiento"), 1.5);
    EXPECT_DOUBLE_EQ(conDatos->getFloat("profundidad"), 2.0);
    EXPECT_EQ(conDatos->getText("nombre"), "Sótano 2");
}

TEST_F(ConversionesFachadasCubiertas, TipoDeForjadoSegunLaCubierta) {
    struct Caso {
        const char* cubierta;
        Valor forjado;  // none: absent
        // An empty text means that no error is expected.
        const char* error;
    };
    // Kept in a named string because the table stores just the pointer from c_str(); a temporary
    // would be gone before the loop reads it.
    const std::string pareja =
        "El tipo de forjado: Tablero soporte no es una opcion válida para "
        "la cubierta: Cubierta plana";
    const Caso casos[] = {
        {"Cubierta plana", Valor("Losa"), ""},
        {"Cubierta plana", Valor("Tablero soporte"), pareja.c_str()},
        {"Cubierta inclinada", Valor("Tablero soporte"), ""},
        {"Cubierta inclinada ventilada", Valor("Reticular"),
         "El tipo de forjado: Reticular no es una opcion válida para la cubierta: Cubierta "
         "inclinada ventilada"},
        {"Cubierta ajardinada", Valor("Tablero soporte"), ""},
        // An empty text is a value: it gets the pair message.
        {"Cubierta inclinada", Valor(""),
         "El tipo de forjado:  no es una opcion válida para la cubierta: Cubierta inclinada"},
        {"Cubierta plana", Valor(), "El campo es obligatorio"},
    };
    for (const Caso& c : casos) {
        auto r = nuevo<CubiertaExteriorEstimada>();
        r->set("tipoCubierta", c.cubierta);
        // A none value leaves the field unset, to tell an absent deck type ("El campo es
        // obligatorio") from an empty text, which is judged against the roof like any other value.
        if (!c.forjado.esNone()) r->set("tipoForjado", c.forjado);
        const auto errores = r->validador_tipoForjado();
        if (std::string(c.error).empty())
            EXPECT_TRUE(errores.empty()) << c.cubierta << " / " << c.forjado.repr();
        else
            EXPECT_EQ(errores, std::vector<std::string>{c.error});
    }
}

TEST_F(ConversionesFachadasCubiertas, PosicionDelAislamientoYCapaDeTierra) {
    auto f = muroEstimado();
    EXPECT_TRUE(f->validador_posicionAislamiento().empty());  // not insulated
    f->set("tieneAislamiento", true);
    // A single leaf with insulation is the combination that demands a position; the same wall
    // passed two lines above without insulation.
    EXPECT_EQ(
        f->validador_posicionAislamiento(),
        std::vector<std::string>{
            "Si ha seleccionado una hoja y que existe aislamiento, debe indicar su posición."});
    f->set("posicionAislamiento", "Por el interior");
    EXPECT_TRUE(f->validador_posicionAislamiento().empty());
    // The position is cleared again before the type changes, so the next check passes because of
    // the ventilated facade and not thanks to the earlier position.
    f->set("posicionAislamiento", nullptr);
    f->set("tipoFachada", "Fachada ventilada");
    EXPECT_TRUE(f->validador_posicionAislamiento().empty());

    auto t = nuevo<CubiertaTerrenoConocida>();
    // The soil thickness is unset in both checks. With the U given by value that is accepted; by
    // layers it is an error.
    t->set("definidoPorCapas", false);
    EXPECT_TRUE(t->validador_espesorCapaProteccionTierra().empty());
    t->set("definidoPorCapas", true);
    EXPECT_FALSE(t->validador_espesorCapaProteccionTierra().empty());
}

}  // namespace
