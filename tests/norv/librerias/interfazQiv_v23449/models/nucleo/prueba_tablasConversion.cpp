#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace norv::interfazQiv;

// Round trip of every key of a table through its reverse table. Where the
// trip is lossy by design, the expected value differs from the key.
struct CasoIdaVuelta {
    std::string clave;
    std::string esperado;  // what the reverse table gives back
};

TEST(TablasConversion, CombustiblesIdaYVueltaPierdeLaBiomasaAPropositoDeDiseno) {
    // Lossy by design: three biomass fuels share "Biogas" and come back as "BiomasaDens".
    const std::vector<CasoIdaVuelta> casos{
        {"Gas Natural", "Gas Natural"},
        {"Gasóleo-C", "Gasóleo-C"},
        {"Electricidad", "Electricidad"},
        {"GLP", "GLP"},
        {"Carbón", "Carbón"},
        {"Biocarburante", "BiomasaDens"},
        {"Biomasa/Renovable", "BiomasaDens"},
        {"BiomasaDens", "BiomasaDens"},
    };
    ASSERT_EQ(diccionarioConversionCombustibleAGbgxml().size(), casos.size());
    EXPECT_EQ(diccionarioConversionCombustibleAQiv().size(), 6u);
    for (const auto& c : casos) {
        const auto& gb = diccionarioConversionCombustibleAGbgxml().at(c.clave);
        EXPECT_EQ(diccionarioConversionCombustibleAQiv().at(gb), c.esperado) << c.clave;
    }
}

TEST(TablasConversion, OrientacionesYAzimutesSonInversasExactas) {
    ASSERT_EQ(diccAzimuth().size(), 8u);
    ASSERT_EQ(diccOrientacion().size(), 8u);
    int esperado = 0;
    for (const auto& [orientacion, azimut] : diccAzimuth()) {
        EXPECT_EQ(azimut, esperado) << orientacion;  // written in steps of 45 degrees
        EXPECT_EQ(diccOrientacion().at(azimut), orientacion);
        esperado += 45;
    }
    for (const auto& [azimut, orientacion] : diccOrientacion())
        EXPECT_EQ(diccAzimuth().at(orientacion), azimut);
}

TEST(TablasConversion, ActividadesIdaYVueltaSinPerdida) {
    ASSERT_EQ(diccionarioConversionActividadAGbxml().size(), 9u);
    ASSERT_EQ(diccionarioConversionActividadAQiv().size(), 9u);
    auto inversa = diccionarioConversionActividadAQiv().begin();
    for (const auto& [actividad, palabra] : diccionarioConversionActividadAGbxml()) {
        EXPECT_EQ(diccionarioConversionActividadAQiv().at(palabra), actividad);
        EXPECT_EQ(inversa->first, palabra);  // same order
        ++inversa;
    }
}

TEST(TablasConversion, LamparasIdaYVueltaSalvoLaInduccion) {
    // Lossy by design: induction is written with a trailing blank that the
    // reverse table does not carry.
    for (const auto& [lampara, palabra] : diccionarioConversionTipoLamaparaAGbxml()) {
        if (lampara == "Inducción") {
            EXPECT_EQ(palabra, "induction ");
            EXPECT_FALSE(diccionarioConversionTipoLamaparaAQiv().contiene(palabra));
            EXPECT_EQ(diccionarioConversionTipoLamaparaAQiv().at("induction"), "Inducción");
        } else {
            EXPECT_EQ(diccionarioConversionTipoLamaparaAQiv().at(palabra), lampara);
        }
    }
    EXPECT_EQ(diccionarioConversionTipoLamaparaAGbxml().at("LED"), "LED");
    EXPECT_EQ(diccionarioConversionTipoLamaparaAQiv().at("LED"), "LED");
}

TEST(TablasConversion, TiposDeEdificioSoloDeIdaYDosAUnknown) {
    const auto& t = diccionarioConversionTipoEdificio();
    EXPECT_EQ(t.size(), 5u);
    EXPECT_EQ(t.at("Vivienda Individual"), "Unknown");
    EXPECT_EQ(t.at("Local"), "Unknown");
    EXPECT_EQ(t.at("Edificio completo"), "Office");
}

TEST(TablasConversion, ClaveAusenteEsUnErrorYLaBusquedaExactaRespetaAcentosYMayusculas) {
    EXPECT_THROW(diccAzimuth().at("Techo"), ClaveAusente);
    EXPECT_THROW(diccAzimuth().at(""), ClaveAusente);
    EXPECT_THROW(diccOrientacion().at(44), ClaveAusente);
    EXPECT_THROW(diccionarioConversionCombustibleAGbgxml().at("Gasoleo-C"), ClaveAusente);
    EXPECT_THROW(diccionarioTipoEquipo().at("Ventiladores"), ClaveAusente);
    EXPECT_EQ(diccionarioTipoEquipo().at("ventiladores"), "Ventiladores");
    EXPECT_EQ(diccionarioTipoEquipo().at("mixto3"),
              "Equipo mixto de calefacción, refrigeración y ACS");
    EXPECT_EQ(diccionarioTipoEquipo().size(), 10u);
    EXPECT_EQ(diccionarioConversionCombustibleAQiv().buscar("Biogas2"), nullptr);
}

TEST(TablasConversion, ClaveRepetidaConservaSuPrimeraPosicionYSuUltimoValor) {
    const TablaTextos t{{"a", "1"}, {"b", "2"}, {"a", "3"}};
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t.begin()->first, "a");
    EXPECT_EQ(t.begin()->second, "3");
}

}  // namespace
