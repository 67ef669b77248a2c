// Floors in the host's element arrays: the sample's slab read and written back
// (as an estimated slab) and read again value by value, the known slab's depth
// classes by U, the slab physics, the default slab's depth class, bad arrays,
// the floors over air and the construction records of the slabs.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <utility>

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "apps/generarEjemplo/ejemploResidencial.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Calculos/listadosWeb/listadosWeb.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/igualdadHost.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

class Suelos : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    void SetUp() override { p_ = Proyecto::crear(); }

    // The record the kind table makes of `array`, read into this project.
    std::shared_ptr<Cerramiento> importar(const Valor& array) {
        const auto* fila = tablaTiposCerramiento().buscar(array);
        EXPECT_TRUE(fila) << array.repr(200);
        if (!fila) return nullptr;
        auto c = fila->crear();
        c->set("proyecto", p_);
        c->importarDeQiv(array);
        return c;
    }
    std::shared_ptr<Proyecto> p_;
};

Valor solera() {
    const auto host = ejemplosHost::bloqueViviendasMedinaDelCampo();
    for (const Valor& e : host.datosEnvolvente[0].comoLista())
        if (e[1].str() == "Suelo" && e[-1].str() == "terreno") return e;
    ADD_FAILURE() << "el ejemplo no tiene solera";
    return Valor::lista();
}

TEST_F(Suelos, SoleraDelEjemploVuelveComoSoleraEstimadaYLuegoIgual) {
    const Valor original = solera();
    auto conocido = importar(original);
    ASSERT_TRUE(conocido);
    EXPECT_EQ(conocido->nombreClase(), "SueloTerrenoConocido");
    EXPECT_DOUBLE_EQ(conocido->U(), 0.80);
    EXPECT_DOUBLE_EQ(conocido->masaM2(), 350.0);
    EXPECT_TRUE(conocido->esCorrecto()) << conocido->repr();

    const Valor primera = conocido->exportarAAplicacionQiv();
    ASSERT_EQ(primera.size(), 17u);
    // Every item but U, mode and block as the host gave it.
    for (int i : {0, 1, 2, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16})
        EXPECT_TRUE(pruebas::igualesHost(primera[i], original[i]))
            << i << ": " << primera[i].repr(80) << " / " << original[i].repr(80);
    EXPECT_EQ(primera[8], Valor("Estimadas"));
    const double largo = qv4z::leerNumero(original[12], {.comaDecimal = false}).value();
    const double ancho = qv4z::leerNumero(original[13], {.comaDecimal = false}).value();
    EXPECT_TRUE(pruebas::igualesHost(
        primera[11],
        Valor::lista({Valor(qv4z::textoNumero(2 * (largo + ancho))), true, Valor("Continuo"),
                      Valor("Conocida"), true, Valor("1.25"), false, Valor("")})))
        << primera[11].repr(200);

    auto estimado = importar(primera);
    ASSERT_TRUE(estimado);
    EXPECT_EQ(estimado->nombreClase(), "SueloTerrenoEstimado");
    EXPECT_TRUE(estimado->esCorrecto()) << estimado->repr();
    EXPECT_DOUBLE_EQ(estimado->getFloat("resistenciaAislamiento"), 1.25);
    EXPECT_EQ(estimado->masaM2(), 750.0);
    Valor segunda = estimado->exportarAAplicacionQiv();
    // U and mass are the estimated slab's own; an unset thickness, written
    // empty by the known slab, is "None" in the estimated slab's unguarded
    // block; the rest comes back as written.
    EXPECT_EQ(segunda[11][7], Valor("None"));
    segunda[11][7] = Valor("");
    for (int i = 0; i < 17; ++i)
        if (i != 3 && i != 4) {
            EXPECT_TRUE(pruebas::igualesHost(segunda[i], primera[i]))
                << i << ": " << segunda[i].repr(80) << " / " << primera[i].repr(80);
        }
    segunda[11][7] = Valor("None");
    auto otraVez = importar(segunda);
    ASSERT_TRUE(otraVez);
    EXPECT_TRUE(pruebas::igualesHost(otraVez->exportarAAplicacionQiv(), segunda));
}

struct CasoU {
    const char* nombre;
    double U;
    bool menor05;
    const char* profundidad;
    const char* resistencia;
};

void PrintTo(const CasoU& c, std::ostream* os) {
    *os << c.nombre;
}

class SoleraConocida : public Suelos, public ::testing::WithParamInterface<CasoU> {};

TEST_P(SoleraConocida, ClaseDeProfundidadPorLaUSinRedondear) {
    const CasoU& caso = GetParam();
    auto s = modelo::crear<SueloTerrenoConocido>({{"proyecto", p_}, {"nombre", "Solera"}});
    s->set("uConocida", caso.U);
    s->set("superficie", 100.0);
    s->set("perimetro", 25.0);
    const Valor a = s->exportarAAplicacionQiv();
    EXPECT_EQ(a[9], Valor(caso.menor05));
    EXPECT_EQ(a[10], Valor(caso.profundidad));
    const Valor& b = a[11];
    ASSERT_EQ(b.size(), caso.menor05 ? 8u : 9u);
    EXPECT_EQ(b[0], Valor("25.0"));
    EXPECT_EQ(b[5], Valor(caso.resistencia));
    if (!caso.menor05) {
        EXPECT_EQ(b[8], Valor(caso.profundidad));
    }
    EXPECT_EQ(a[6], Valor::bytes(""));
    EXPECT_DOUBLE_EQ(s->getFloat("perimetro"), 25.0);
}

INSTANTIATE_TEST_SUITE_P(Umbrales, SoleraConocida,
                         ::testing::Values(CasoU{"U0_4", 0.4, true, "", "2.5"},
                                           CasoU{"U0_37", 0.37, false, "1.0", "2.7027027027"},
                                           CasoU{"U0_35", 0.35, false, "1.0", "2.85714285714"},
                                           CasoU{"U0_33", 0.33, false, "10.0", "3.0303030303"},
                                           CasoU{"U0_2", 0.2, false, "10.0", "5.0"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Suelos, PerimetroNuloDeLaSoleraConocidaSaleDeSusDimensionesYUNulaNoSeEscribe) {
    auto s = modelo::crear<SueloTerrenoConocido>({{"proyecto", p_}, {"nombre", "Solera"}});
    EXPECT_EQ(s->getFloat("masaM2Conocida"), 750.0);
    EXPECT_EQ(s->getText("modoDefinicionU"), "Estimadas");
    s->set("uConocida", 0.5);
    s->set("longitud", 12.0);
    s->set("altura", 8.0);
    s->set("superficie", 96.0);
    EXPECT_EQ(s->exportarAAplicacionQiv()[11][0], Valor("40.0"));
    EXPECT_DOUBLE_EQ(s->getFloat("perimetro"), 40.0);
    // Without a side the perimeter is the square's.
    auto cuadrada = modelo::crear<SueloTerrenoConocido>({{"proyecto", p_}, {"nombre", "Otra"}});
    cuadrada->set("uConocida", 0.5);
    cuadrada->set("superficie", 64.0);
    EXPECT_EQ(cuadrada->exportarAAplicacionQiv()[11][0], Valor("32.0"));
    EXPECT_TRUE(s->esCorrecto());
    s->set("uConocida", 0.0);
    EXPECT_FALSE(s->esCorrecto());
    EXPECT_THROW(s->exportarAAplicacionQiv(), modelo::ErrorModelo);
}

TEST_F(Suelos, FisicaDeLaSoleraPorProfundidadEInstalacion) {
    EXPECT_EQ(dimensionCaracteristicaSolera(60.0, 32.0), 3.75);
    EXPECT_EQ(dimensionCaracteristicaSolera(60.0, 0.0), 100.0);
    namespace ae = qv4z::Envolvente::apendiceE;
    auto s = modelo::crear<SueloTerrenoEstimado>({{"proyecto", p_}, {"nombre", "Solera"}});
    s->set("superficie", 60.0);
    s->set("perimetro", 32.0);
    // Unset and 0.5 are shallow, 0.51 is deep.
    EXPECT_EQ(s->U(), ae::sueloTerrenoCaso1(0.0, 0.0, 3.75));
    s->set("profundidad", 0.5);
    EXPECT_EQ(s->U(), ae::sueloTerrenoCaso1(0.0, 0.0, 3.75));
    s->set("tieneAislamiento", true);
    s->set("modoDefinirResistencia", "Conocida");
    s->set("resistenciaAislamiento", 1.0);
    EXPECT_EQ(s->U(), ae::sueloTerrenoCaso1(0.5, 1.0, 3.75));
    s->set("tipoInstalacionAislamiento", "Continuo");
    EXPECT_EQ(s->U(), ae::sueloTerrenoCaso1(1.5, 1.0, 3.75));
    s->set("profundidad", 0.51);
    s->set("definidoPorEspesorAislamiento", true);
    s->set("espesorAislamiento", 0.046);
    EXPECT_DOUBLE_EQ(s->U(), ae::sueloTerrenoCaso2(0.51, 1.12, 3.75));
    s->set("modoDefinirResistencia", "No conocida");
    EXPECT_EQ(s->U(), ae::sueloTerrenoCaso2(0.51, 0.5, 3.75));
    EXPECT_EQ(s->masaM2(), 750.0);
    const Valor a = s->exportarAAplicacionQiv();
    EXPECT_EQ(a[9], Valor(false));
    EXPECT_EQ(a[10], Valor("0.51"));
    EXPECT_EQ(a[11].size(), 9u);
    EXPECT_EQ(a[11][5], Valor("None"));  // the slab resistance is not set
}

TEST_F(Suelos, SoleraPorDefectoPideLaClaseDeProfundidad) {
    auto datos = p_->relacionado<DatosGenerales>("datosGenerales");
    datos->set("normativaVigente", qv4z::Calculos::listadosWeb::normativaVigente()[1].texto);
    p_->set("HE1", "D2");
    p_->set("NBE", "Y");
    auto s = modelo::crear<SueloTerrenoDefecto>({{"proyecto", p_}, {"nombre", "Solera"}});
    EXPECT_EQ(s->getDatosCerramientoParaCalculoPropiedadesTermicasQiv()[2], Valor("-0.5"));
    s->set("profundidad", 0.5);
    EXPECT_EQ(s->getDatosCerramientoParaCalculoPropiedadesTermicasQiv()[2], Valor("-0.5"));
    s->set("profundidad", 0.51);
    EXPECT_EQ(s->getDatosCerramientoParaCalculoPropiedadesTermicasQiv()[2], Valor("+0.5"));
    EXPECT_GT(s->U(), 0.0);
    s->set("superficie", 20.0);
    const Valor a = s->exportarAAplicacionQiv();
    EXPECT_EQ(a[11], Valor::lista());
    EXPECT_EQ(a[12], Valor::bytes(""));
    auto leido = importar(a);
    EXPECT_EQ(leido->nombreClase(), "SueloTerrenoDefecto");
    EXPECT_DOUBLE_EQ(leido->getFloat("profundidad"), 0.51);
}

TEST_F(Suelos, ArraysMalFormadosDanUnErrorQueNombraElSuelo) {
    Valor corta = solera().copiaProfunda();
    corta[11] = Valor::lista({true});
    EXPECT_THROW(importar(corta), qv4z::ErrorValor);
    Valor sinNumero = solera().copiaProfunda();
    sinNumero[8] = Valor("Estimadas");
    sinNumero[9] = Valor(false);
    sinNumero[10] = Valor("hondo");
    try {
        importar(sinNumero);
        ADD_FAILURE() << "se esperaba un error";
    } catch (const qv4z::ErrorValor& e) {
        EXPECT_NE(std::string(e.what()).find("Solera planta baja"), std::string::npos) << e.what();
    }
}

// The child `etiqueta` of the only record under `padre`: its text and unit.
std::pair<std::string, std::string> hijo(pugi::xml_node padre, const char* etiqueta) {
    pugi::xml_node h = padre.child("Construction").child(etiqueta);
    EXPECT_TRUE(h) << etiqueta;
    return {h.text().get(), h.attribute("unit").value()};
}

TEST_F(Suelos, SueloSobreAireEstimadoYConocidoVuelvenComoLlegaron) {
    auto datos = p_->relacionado<DatosGenerales>("datosGenerales");
    datos->set("normativaVigente", "Anterior");
    const Valor estimado = Valor::lista(
        {Valor("Vuelo"), Valor::bytes("Suelo"), Valor("10.00"), 0.0, 0.0, Valor::bytes("Suelo"),
         Valor(""), Valor("Sin patrón"), Valor("Estimadas"),
         Valor::lista({Valor("Unidireccional"), Valor("De Hormigón"), true, true, false,
                       Valor("Otro"), Valor("0.05"), Valor("0.035"), Valor("")}),
         Valor("5.0"), Valor("2.0"), Valor("1.0"), Valor("Edificio Objeto"), Valor::bytes("aire")});
    auto e = importar(estimado);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->nombreClase(), "SueloExteriorEstimada");
    EXPECT_EQ(e->getFloat("conductividadAislamiento"), 0.035);
    EXPECT_FALSE(e->getFloatOpt("resistenciaAislamiento"));
    const auto tabla = qv4z::Envolvente::tablasValores::tablasValores(
        Valor("Suelo"), Valor("aire"), e->getDatosCerramientoParaCalculoPropiedadesTermicasQiv(),
        Valor("Estimado"));
    EXPECT_EQ(e->U(), qv4z::Envolvente::apendiceE::cerramientosExteriores(
                          tabla.UCerramiento, "HorizontalFlujoDescendente"));
    const Valor a = e->exportarAAplicacionQiv();
    for (int i : {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        EXPECT_TRUE(pruebas::igualesHost(a[i], estimado[i]))
            << i << ": " << a[i].repr(80) << " / " << estimado[i].repr(80);

    // Insulated by resistance: only item 8 is read; no insulation written as false.
    Valor porResistencia = estimado.copiaProfunda();
    porResistencia[9] = Valor::lista({Valor("Losa"), Valor("Recuperables"), true, false, true,
                                      Valor(""), Valor("0.05"), Valor(""), Valor("1.5")});
    auto r = importar(porResistencia);
    EXPECT_EQ(r->getFloat("resistenciaAislamiento"), 1.5);
    EXPECT_FALSE(r->getFloatOpt("espesorAislamiento"));
    EXPECT_TRUE(r->get("tipoAislamiento").esNone() || r->get("tipoAislamiento").valor().esNone());
    r->set("tieneAislamiento", Valor());
    EXPECT_EQ(r->getDatosConcretosParaExportarAAplicacionQiv()[2], Valor(false));

    pugi::xml_document doc;
    e->exportarAXML(doc.append_child("QIV"));
    EXPECT_STREQ(doc.child("QIV").child("Construction").attribute("calculationType").value(),
                 "SueloExteriorEstimado");
    EXPECT_EQ(hijo(doc.child("QIV"), "SlabHollowBlockType").first, "De Hormigón");
    EXPECT_EQ(hijo(doc.child("QIV"), "Thickness"),
              std::make_pair(std::string("0.05"), std::string("Meters")));
    EXPECT_EQ(hijo(doc.child("QIV"), "R-value").first, "");

    const Valor conocido =
        Valor::lista({Valor("Pasaje"), Valor::bytes("Suelo"), Valor("12.00"), 1.1, 333.0,
                      Valor::bytes("Suelo"), Valor(""), Valor("Sin patrón"), Valor("Conocidas"),
                      Valor::lista({true, false, Valor("1.10"), Valor("333.00")}), Valor("4.0"),
                      Valor("3.0"), Valor("1.0"), Valor("Edificio Objeto"), Valor::bytes("aire")});
    auto c = importar(conocido);
    ASSERT_TRUE(c);
    EXPECT_TRUE(pruebas::igualesHost(c->exportarAAplicacionQiv(), conocido))
        << c->exportarAAplicacionQiv().repr(300);
}

TEST_F(Suelos, RegistrosDeLasSolerasPorProfundidad) {
    auto defecto = modelo::crear<SueloTerrenoDefecto>({{"proyecto", p_}, {"nombre", "Solera"}});
    auto estimada = modelo::crear<SueloTerrenoEstimado>({{"proyecto", p_}, {"nombre", "Otra"}});
    estimada->set("perimetro", 40.0);
    for (double z : {0.5, 0.51}) {
        defecto->set("profundidad", z);
        estimada->set("profundidad", z);
        pugi::xml_document doc;
        auto qiv = doc.append_child("QIV");
        defecto->exportarAXML(qiv);
        EXPECT_EQ(std::distance(qiv.children().begin(), qiv.children().end()), z > 0.5 ? 1 : 0);
        pugi::xml_document otro;
        auto padre = otro.append_child("QIV");
        estimada->exportarAXML(padre);
        const std::string tipo = padre.child("Construction").attribute("calculationType").value();
        EXPECT_EQ(tipo, z > 0.5 ? "SueloEnterradoEstimado" : "SueloConTerrenoEstimado");
        EXPECT_EQ(static_cast<bool>(padre.child("Construction").child("SlabDepth")), z > 0.5);
        EXPECT_EQ(hijo(padre, "Perimeter"),
                  std::make_pair(std::string("40.0"), std::string("Meters")));
        EXPECT_EQ(hijo(padre, "InsulationIsPresent").first, "False");
        EXPECT_EQ(hijo(padre, "Thickness"), std::make_pair(std::string(), std::string("Meters")));
    }
    pugi::xml_document doc;
    defecto->exportarAXML(doc.append_child("QIV"));
    EXPECT_EQ(hijo(doc.child("QIV"), "SlabDepth"),
              std::make_pair(std::string("0.51"), std::string()));
}

TEST_F(Suelos, ConversionesDeLasSolerasConservanSuPerimetro) {
    auto datos = p_->relacionado<DatosGenerales>("datosGenerales");
    datos->set("normativaVigente", "Anterior");
    p_->set("HE1", "D2");
    p_->set("NBE", "Y");
    auto defecto = modelo::crear<SueloTerrenoDefecto>({{"proyecto", p_}, {"nombre", "Solera"}});
    defecto->set("longitud", 10.0);
    defecto->set("altura", 6.0);
    defecto->set("superficie", 60.0);
    const double u = defecto->U();
    auto conocido = defecto->convertirACerramientoConocido();
    EXPECT_EQ(conocido->nombreClase(), "SueloTerrenoConocido");
    EXPECT_EQ(conocido->getFloat("perimetro"), 32.0);
    EXPECT_EQ(conocido->getFloat("uConocida"), qv4z::redondear(u, 2));
    EXPECT_EQ(conocido->getText("modoDefinicionU"), "Estimadas");

    auto sinAltura = modelo::crear<SueloTerrenoDefecto>({{"proyecto", p_}, {"nombre", "Otra"}});
    sinAltura->set("longitud", 10.0);
    sinAltura->set("altura", 0.0);
    sinAltura->set("superficie", 36.0);
    EXPECT_EQ(sinAltura->convertirACerramientoConocido()->getFloat("perimetro"), 24.0);

    auto porDefecto = modelo::crear<SueloTerrenoDefecto>({{"proyecto", p_}, {"nombre", "Tercera"}});
    porDefecto->set("superficie", 36.0);
    auto estimada = porDefecto->convertirACerramientoEstimado();
    EXPECT_EQ(estimada->nombreClase(), "SueloTerrenoEstimado");
    EXPECT_FALSE(estimada->getBool("tieneAislamiento"));
    EXPECT_EQ(estimada->getFloat("perimetro"), 0.0);
    EXPECT_EQ(estimada->getFloat("profundidad"), 0.5);
    EXPECT_EQ(estimada->getText("modoDefinirResistencia"), "No conocida");
    estimada->set("perimetro", 24.0);
    const double uSolera = estimada->U();
    auto congelada = estimada->convertirACerramientoConocido();
    EXPECT_EQ(congelada->getFloat("masaM2Conocida"), 750.0);
    EXPECT_EQ(congelada->getFloat("uConocida"), qv4z::redondear(uSolera, 2));
    EXPECT_EQ(congelada->getFloat("perimetro"), 24.0);
    // Only the new records stay in the project.
    EXPECT_EQ(p_->relacionados("cerramientos").size(), 3u);
}

}  // namespace
