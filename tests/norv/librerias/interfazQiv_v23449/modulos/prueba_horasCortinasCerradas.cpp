/*
 * Checks the table of monthly fractions kept by climate zone, activation threshold and
 * orientation. The tests read the one shared list of records, look single ones up by those three
 * keys, and compare their twelve months with literal rows and with the same zone and orientation
 * at higher thresholds. The reading of one line is tested apart, on rows built by hand.
 */
#include "norv/librerias/interfazQiv_v23449/horasCortinasCerradas.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace {

using namespace norv::interfazQiv;

std::vector<double> meses(const HorasCortinasCerradas& r) {
    std::vector<double> v;
    for (int m = 0; m < 12; ++m) v.push_back(r.fraccionMes(m));
    return v;
}

std::shared_ptr<HorasCortinasCerradas> buscar(const std::string& zona, double umbral,
                                              const std::string& orientacion) {
    // The thresholds are whole numbers such as 200, which a double holds exactly, so comparing
    // them with == is sound.
    for (const auto& r : listadoInstanciasPersianasBajadas())
        if (r->zonaClimatica() == zona && r->umbralActivacionProteccionSolar() == umbral &&
            r->orientacion() == orientacion)
            return r;
    // Null is a normal answer, as not every zone has every threshold; callers test it before use.
    return nullptr;
}

TEST(HorasCortinasCerradas, TablaCompletaYCobertura) {
    const auto& lista = listadoInstanciasPersianasBajadas();
    ASSERT_EQ(lista.size(), 846u);
    // Fifteen columns: the three keys, then the twelve months.
    EXPECT_EQ(encabezadoOrientaciones().size(), 15u);
    EXPECT_EQ(encabezadoOrientaciones()[1], "umbralActivacionProteccionSolar");
    EXPECT_EQ(tablaStr().substr(0, 14), "zonaClimatica ");
    std::map<double, int> porUmbral;
    std::map<std::pair<std::string, double>, std::set<std::string>> bloques;
    for (const auto& r : lista) {
        ++porUmbral[r->umbralActivacionProteccionSolar()];
        // A set counts a repeated orientation once. Nine in each of 94 blocks makes 846, the size
        // of the list, so no row is a duplicate.
        bloques[{r->zonaClimatica(), r->umbralActivacionProteccionSolar()}].insert(
            r->orientacion());
        for (double x : meses(*r)) {
            EXPECT_GE(x, 0.0);
            EXPECT_LE(x, 1.0);
        }
        EXPECT_TRUE(r->esCorrecto()) << r->zonaClimatica();
    }
    // With nine orientations per zone, 279 rows are 31 zones and 288 are 32; 31 + 31 + 32 gives
    // the 94 blocks below.
    EXPECT_EQ(porUmbral, (std::map<double, int>{{200.0, 279}, {300.0, 279}, {500.0, 288}}));
    EXPECT_EQ(bloques.size(), 94u);
    for (const auto& [clave, orientaciones] : bloques) EXPECT_EQ(orientaciones.size(), 9u);
    EXPECT_EQ(bloques.count({"A1c", 300.0}), 0u);
    EXPECT_EQ(bloques.count({"A2c", 200.0}), 0u);
    // Made once: a second call gives the same records.
    EXPECT_EQ(&listadoInstanciasPersianasBajadas(), &lista);
    EXPECT_EQ(lista.front()->zonaClimatica(), "D3");
    EXPECT_EQ(lista.front()->umbralActivacionProteccionSolar(), 200.0);
    EXPECT_EQ(lista.front()->orientacion(), "Techo");
    EXPECT_EQ(lista.front()->fraccionMes(0), 0.7);
}

TEST(HorasCortinasCerradas, LineasDeD3YUmbralesQueNoCrecen) {
    using V = std::vector<double>;
    const std::tuple<double, const char*, V> lineas[] = {
        {200, "Techo", {0.7, 0.84, 0.88, 0.91, 0.93, 0.95, 0.96, 0.96, 0.95, 0.88, 0.77, 0.66}},
        {200, "Sur", {0.89, 0.91, 0.87, 0.84, 0.74, 0.68, 0.78, 0.87, 0.92, 0.91, 0.9, 0.9}},
        {200, "Norte", {0, 0, 0, 0, 0.03, 0.11, 0.08, 0, 0, 0, 0, 0}},
        {500, "Techo", {0.12, 0.23, 0.52, 0.59, 0.64, 0.77, 0.78, 0.76, 0.67, 0.43, 0.17, 0.01}},
        {500, "Sur", {0.55, 0.62, 0.55, 0.36, 0.2, 0, 0.02, 0.33, 0.55, 0.6, 0.62, 0.55}},
        {500, "Norte", V(12, 0.0)},
    };
    for (const auto& [umbral, orientacion, esperado] : lineas) {
        auto r = buscar("D3", umbral, orientacion);
        ASSERT_TRUE(r) << orientacion;
        EXPECT_EQ(meses(*r), esperado) << umbral << " " << orientacion;
    }
    for (const auto& r : listadoInstanciasPersianasBajadas()) {
        for (double mas : {300.0, 500.0}) {
            // A 200 row is compared with 300 and 500, a 300 row with 500, a 500 row with none.
            if (mas <= r->umbralActivacionProteccionSolar()) continue;
            auto otro = buscar(r->zonaClimatica(), mas, r->orientacion());
            if (!otro) continue;
            for (int m = 0; m < 12; ++m)
                EXPECT_LE(otro->fraccionMes(m), r->fraccionMes(m))
                    << r->zonaClimatica() << " " << r->orientacion() << " mes " << m;
        }
    }
}

TEST(HorasCortinasCerradas, LineaMalFormadaEsUnError) {
    // One field short of the fifteen.
    std::vector<std::string> corta(14, "0");
    EXPECT_THROW(HorasCortinasCerradas::desdeLinea(corta), std::invalid_argument);
    std::vector<std::string> linea{"D3", "200", "Sur"};
    // Only the new places are filled: the three keys stay and the twelve months become 0.5.
    linea.resize(15, "0.5");
    // The table wants a decimal point. The message counts columns from 1, so index 7 is column 8.
    linea[7] = "0,5";
    try {
        HorasCortinasCerradas::desdeLinea(linea);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "columna 8: no es un número: \"0,5\"");
    }
}

}  // namespace
