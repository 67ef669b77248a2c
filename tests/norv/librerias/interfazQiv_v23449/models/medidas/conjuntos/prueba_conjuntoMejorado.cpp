// The improved project of a set of one measure on the sample housing block, element by element
// against the base project and the building the host rated: an element no measure touches keeps
// its base values, a touched one has the value of its measure alone. The sample has roofs
// against the ground, floors against the ground in their longer host form, estimated elements
// whose stored figure is their U to the hundredth, and a double window.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "tests/comun/conjuntoMuestra.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

double numero(const Valor& v) {
    const auto x = qv4z::leerNumero(v, {.comaDecimal = false});
    EXPECT_TRUE(x) << v.repr();
    return x.value_or(NAN);
}

// The U-value a host element array holds.
double uDe(const Valor& array) {
    return numero(array[3]);
}

template <class T>
std::vector<std::shared_ptr<T>> de(const Proyecto& p, const char* relacion) {
    std::vector<std::shared_ptr<T>> res;
    for (const auto& r : p.relacionados(relacion)) res.push_back(std::dynamic_pointer_cast<T>(r));
    return res;
}

using Mejorado = pruebas::MuestraImportada;

// What the sample holds that the cases below are about.
TEST_F(Mejorado, TheSampleHasWhatTheCasesAreAbout) {
    int cubiertasTerreno = 0, estimadosRedondeados = 0;
    for (const auto& e : de<Cerramiento>(*p, "cerramientos")) {
        cubiertasTerreno +=
            e->getText("tipo") == "Cubierta" && e->getText("enContactoCon") == "terreno";
        estimadosRedondeados += e->U() != uDe(e->getValor("datosOriginalQiv"));
    }
    EXPECT_EQ(cubiertasTerreno, 3);
    EXPECT_GT(estimadosRedondeados, 5);
    int dobles = 0;
    for (const auto& h : de<Hueco>(*p, "huecos")) dobles += h->get("tieneDobleVentana").verdad();
    EXPECT_EQ(dobles, 1);
}

struct Caso {
    const char* nombre;
    std::function<std::shared_ptr<ConjuntoMedidaMejora>(const std::shared_ptr<Proyecto>&)> crear;
    const char* tipoAislado;  // the element type the measure insulates, or none
    double resistencia;       // of its layer, m²K/W
    bool ventanasSur;         // the south openings get glass 1.6 (g 0.67) and frame 2.2
};

// Whether the case's measure insulates the element.
bool aislado(const Caso& caso, const Cerramiento& e) {
    return caso.tipoAislado && e.getText("tipo") == caso.tipoAislado &&
           e.getText("enContactoCon") != "edificio";
}

const std::vector<Caso>& casos() {
    static const std::vector<Caso> c{
        {"Fachadas",
         [](const auto& p) { return pruebas::conjuntoAislamiento(p, "aislaFachada", 0.031, 6.0); },
         "Fachada", 0.06 / 0.031, false},
        {"Cubiertas",
         [](const auto& p) {
             return pruebas::conjuntoAislamiento(p, "aislaCubierta", 0.035, 10.0);
         },
         "Cubierta", 0.10 / 0.035, false},
        {"Suelos",
         [](const auto& p) { return pruebas::conjuntoAislamiento(p, "aislaSuelo", 0.035, 8.0); },
         "Suelo", 0.08 / 0.035, false},
        {"Ventanas", [](const auto& p) { return pruebas::conjuntoVentanasSur(p, 1.6, 0.67, 2.2); },
         nullptr, 0.0, true},
    };
    return c;
}

TEST_F(Mejorado, UntouchedElementsKeepTheirBaseValuesTouchedOnesTheirMeasures) {
    for (const Caso& caso : casos()) {
        SCOPED_TRACE(caso.nombre);
        auto c = caso.crear(p);
        auto m = c->convierteEnCasoBase();
        const auto grupo = c->conjuntoQiv().comoObjeto();
        const Valor calificados = grupo->get("cerramientosMejorados");
        const auto base = de<Cerramiento>(*p, "cerramientos");
        const auto mejorados = de<Cerramiento>(*m, "cerramientos");
        ASSERT_EQ(mejorados.size(), base.size());
        ASSERT_EQ(calificados.size(), base.size());
        for (std::size_t i = 0; i < base.size(); ++i) {
            const auto& b = base[i];
            const auto& e = mejorados[i];
            SCOPED_TRACE(b->getText("nombre"));
            ASSERT_EQ(e->getText("nombre"), b->getText("nombre"));
            const double uArchivo = uDe(b->getValor("datosOriginalQiv"));
            if (aislado(caso, *b)) {
                const double esperada = 1.0 / (1.0 / uArchivo + caso.resistencia);
                EXPECT_NEAR(uDe(calificados[i]), esperada, 1e-12);
                EXPECT_NEAR(e->U(), esperada, 1e-12);
                EXPECT_EQ(e->getText("modoDefinicionU"), "Conocidas");
            } else {
                EXPECT_DOUBLE_EQ(uDe(calificados[i]), uArchivo);
                EXPECT_EQ(e->nombreClase(), b->nombreClase());
                EXPECT_DOUBLE_EQ(e->U(), b->U());
                EXPECT_DOUBLE_EQ(e->masaM2(), b->masaM2());
                EXPECT_EQ(e->getValor("datosOriginalQiv"), b->getValor("datosOriginalQiv"))
                    << e->getValor("datosOriginalQiv").repr();
            }
        }

        const Valor huecosCalificados = grupo->get("huecosMejorados");
        const auto huecosBase = de<Hueco>(*p, "huecos");
        const auto huecosMejorados = de<Hueco>(*m, "huecos");
        ASSERT_EQ(huecosMejorados.size(), huecosBase.size());
        for (std::size_t i = 0; i < huecosBase.size(); ++i) {
            const auto& b = huecosBase[i];
            const auto& h = huecosMejorados[i];
            SCOPED_TRACE(b->getText("nombre"));
            ASSERT_EQ(h->getText("nombre"), b->getText("nombre"));
            const double marco = b->getFloat("porcMarco") / 100.0;
            const auto calificado = huecosCalificados[i].comoObjeto();
            const bool tocado = caso.ventanasSur && calificado->get("orientacion") == Valor("Sur");
            if (tocado) {
                // The measure's glass and frame, behind the second window where there is one.
                const bool doble = b->get("tieneDobleVentana").verdad();
                auto segunda = [&](double u) { return doble ? 1.0 / (1.0 / u + 0.18) : u; };
                EXPECT_NEAR(h->Uhueco(), (1 - marco) * segunda(1.6) + marco * segunda(2.2), 1e-12);
                EXPECT_NEAR(h->Gvidrio(), doble ? 0.67 * 0.82 : 0.67, 1e-12);
            } else {
                EXPECT_NEAR(h->Uhueco(), b->Uhueco(), 1e-12);
                EXPECT_NEAR(h->Gvidrio(), b->Gvidrio(), 1e-12);
                EXPECT_NEAR(h->Uhueco(),
                            (1 - marco) * numero(calificado->get("Uvidrio")) +
                                marco * numero(calificado->get("Umarco")),
                            1e-12);
                EXPECT_NEAR(h->Gvidrio(), numero(calificado->get("Gvidrio")), 1e-12);
            }
        }
    }
}

// The set's element lists read the improved project: the changed elements are the touched ones
// alone, and their rows carry the base figure the file holds.
TEST_F(Mejorado, ChangedElementsAreTheTouchedOnesAlone) {
    for (const Caso& caso : casos()) {
        SCOPED_TRACE(caso.nombre);
        auto c = caso.crear(p);
        c->convierteEnCasoBase();
        std::set<std::string> esperados;
        for (const auto& b : de<Cerramiento>(*p, "cerramientos"))
            if (aislado(caso, *b)) esperados.insert(b->getText("nombre"));
        if (caso.ventanasSur)
            esperados.insert(
                {"Ventanas salón Sur", "Ventanas dormitorios Sur", "Ventana doble portal"});
        std::set<std::string> cambiados;
        for (const auto& r : c->get_listado_elementos_envolvente_rehabilitados())
            cambiados.insert(r->getText("nombre"));
        EXPECT_EQ(cambiados, esperados);
        const auto [cerramientos, huecos] = c->get_datos_envolvente_rehabilitados_res080();
        EXPECT_EQ(cerramientos.size() + huecos.size(), esperados.size());
    }
}

}  // namespace
