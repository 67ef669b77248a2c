// Floors in the host's element arrays: the sample's slab read and written back
// (as an estimated slab) and read again value by value, the known slab's depth
// classes by U, the slab physics, the default slab's depth class and bad arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "apps/generarEjemplo/ejemploResidencial.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Calculos/listadosWeb/listadosWeb.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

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

// Host value equality; number texts that read as the same number are equal.
bool iguales(const Valor& a, const Valor& b) {
    if (a == b) return true;
    if (a.esSecuencia() && b.esSecuencia()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!iguales(a[static_cast<int>(i)], b[static_cast<int>(i)])) return false;
        return true;
    }
    const qv4z::FormaNumero punto{.comaDecimal = false};
    if (a.esTexto() && b.esTexto()) {
        auto x = qv4z::leerNumero(a, punto), y = qv4z::leerNumero(b, punto);
        return x && y && *x == *y;
    }
    return false;
}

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
        EXPECT_TRUE(iguales(primera[i], original[i]))
            << i << ": " << primera[i].repr(80) << " / " << original[i].repr(80);
    EXPECT_EQ(primera[8], Valor("Estimadas"));
    const double largo = qv4z::leerNumero(original[12], {.comaDecimal = false}).value();
    const double ancho = qv4z::leerNumero(original[13], {.comaDecimal = false}).value();
    EXPECT_TRUE(iguales(primera[11], Valor::lista({Valor(qv4z::textoNumero(2 * (largo + ancho))),
                                                   true, Valor("Continuo"), Valor("Conocida"), true,
                                                   Valor("1.25"), false, Valor("")})))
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
            EXPECT_TRUE(iguales(segunda[i], primera[i]))
                << i << ": " << segunda[i].repr(80) << " / " << primera[i].repr(80);
        }
    segunda[11][7] = Valor("None");
    auto otraVez = importar(segunda);
    ASSERT_TRUE(otraVez);
    EXPECT_TRUE(iguales(otraVez->exportarAAplicacionQiv(), segunda));
}

struct CasoU {
    const char* nombre;
    double U;
    bool menor05;
    const char* profundidad;
    const char* resistencia;
};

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

}  // namespace
