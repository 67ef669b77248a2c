#include "norv/librerias/interfazQiv_v23449/EN13363/sombreadores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace norv::interfazQiv::EN13363;

TEST(Sombreadores, EjemploDeLasTresFormas) {
    EXPECT_NEAR(dispositivoProteccionSolarExterior(2.0, 0.6, 0.1, 0.3), 0.145, 1e-12);
    EXPECT_NEAR(dispositivoProteccionSolarInterior(2.0, 0.6, 0.1, 0.3), 0.4695, 1e-12);
    EXPECT_NEAR(dispositivoProteccionSolarInteriorLamas45(2.0, 0.6, 0.1, 0.3), 0.48729, 1e-12);
    // R_eB left out is 0.1, not 0.
    EXPECT_DOUBLE_EQ(dispositivoProteccionSolarExterior(2.0, 0.6, 0.1),
                     dispositivoProteccionSolarExterior(2.0, 0.6, 0.1, 0.1));
    EXPECT_NE(dispositivoProteccionSolarExterior(2.0, 0.6, 0.1),
              dispositivoProteccionSolarExterior(2.0, 0.6, 0.1, 0.0));
    // Nothing clamped: a fully reflecting device lets nothing through, a fully
    // transparent one more than the glazing alone.
    EXPECT_NEAR(dispositivoProteccionSolarExterior(2.0, 0.6, 0.0, 1.0), 0.0, 1e-12);
    EXPECT_NEAR(dispositivoProteccionSolarExterior(2.0, 0.6, 1.0, 0.0), 0.7, 1e-12);
}

TEST(Sombreadores, UgCeroEsUnError) {
    EXPECT_THROW(dispositivoProteccionSolarExterior(), ErrorSombreador);
    EXPECT_THROW(dispositivoProteccionSolarInterior(0.0, 0.6, 0.1, 0.3), ErrorSombreador);
    EXPECT_THROW(dispositivoProteccionSolarInteriorLamas45(), ErrorSombreador);
}

// DA DB-HE/1 (January 2020), Table 12: g of glazing with the movable shade
// closed, for the glazings of its Table 11 (Ugl, g: single 5.7, 0.85; double
// 3.0, 0.75; double low-e 1.6, 0.67; triple low-e 1.25, 0.50) and the device
// reflectances of its header (by τ: 0 → 0.7/0.5/0.3/0.1, 0.2 → 0.6/0.4/0.2/0.1,
// 0.4 → 0.4/0.3/0.2/0.1). These cells agree with the simplified method to the
// table's two decimals; the others rest on glazing data the table does not give.
TEST(Sombreadores, CeldasDeLaTablaDelDocumentoDeApoyo) {
    struct Celda {
        bool exterior;
        double Ug, g, tau;
        double rho[4];
        double tabla[4];
    };
    const Celda celdas[] = {
        {true, 5.7, 0.85, 0.0, {0.7, 0.5, 0.3, 0.1}, {0.06, 0.11, 0.15, 0.19}},
        {true, 3.0, 0.75, 0.0, {0.7, 0.5, 0.3, 0.1}, {0.05, 0.08, 0.11, 0.14}},
        {true, 1.6, 0.67, 0.0, {0.7, 0.5, 0.3, 0.1}, {0.03, 0.05, 0.08, 0.10}},
        {true, 1.25, 0.50, 0.0, {0.7, 0.5, 0.3, 0.1}, {0.03, 0.05, 0.06, 0.08}},
        {true, 5.7, 0.85, 0.2, {0.6, 0.4, 0.2, 0.1}, {0.22, 0.27, 0.31, 0.33}},
        {true, 3.0, 0.75, 0.2, {0.6, 0.4, 0.2, 0.1}, {0.20, 0.23, 0.26, 0.28}},
        {true, 5.7, 0.85, 0.4, {0.4, 0.3, 0.2, 0.1}, {0.41, 0.43, 0.45, 0.47}},
        {true, 3.0, 0.75, 0.4, {0.4, 0.3, 0.2, 0.1}, {0.36, 0.38, 0.39, 0.41}},
        {false, 3.0, 0.75, 0.0, {0.7, 0.5, 0.3, 0.1}, {0.34, 0.43, 0.53, 0.63}},
        {false, 5.7, 0.85, 0.2, {0.6, 0.4, 0.2, 0.1}, {0.39, 0.51, 0.62, 0.68}},
        {false, 5.7, 0.85, 0.4, {0.4, 0.3, 0.2, 0.1}, {0.53, 0.59, 0.65, 0.71}},
        {false, 3.0, 0.75, 0.4, {0.4, 0.3, 0.2, 0.1}, {0.51, 0.56, 0.61, 0.66}},
    };
    for (const auto& c : celdas) {
        for (int i = 0; i < 4; ++i) {
            const double gt = c.exterior
                                  ? dispositivoProteccionSolarExterior(c.Ug, c.g, c.tau, c.rho[i])
                                  : dispositivoProteccionSolarInterior(c.Ug, c.g, c.tau, c.rho[i]);
            EXPECT_DOUBLE_EQ(std::round(gt * 100) / 100, c.tabla[i])
                << (c.exterior ? "exterior" : "interior") << " Ug " << c.Ug << " τ " << c.tau
                << " ρ " << c.rho[i];
        }
    }
}

}  // namespace
