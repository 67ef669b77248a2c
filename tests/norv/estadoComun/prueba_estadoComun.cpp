/*
 * Checks the starting values of the shared state and that vg() returns the same object on each
 * call. The initial values can be seen only before anything in the process writes to the state, so
 * the reads come before the writes.
 */
#include "norv/estadoComun/estadoComun.h"

#include <gtest/gtest.h>

namespace ec = norv::estadoComun;

TEST(EstadoComun, ValoresInicialesYUnSoloEstadoCompartido) {
    const ec::EstadoComun& vg = ec::vg();
    EXPECT_EQ(vg.proyecto, nullptr);
    EXPECT_EQ(vg.proyectoAuxiliar, nullptr);
    EXPECT_EQ(vg.conjunto, nullptr);
    EXPECT_TRUE(vg.listadoElementos.empty());
    EXPECT_FALSE(vg.seHaActualizadoLaBD);
    EXPECT_EQ(vg.esVersionActualComplemento, std::nullopt);
    EXPECT_EQ(vg.esObraNueva, std::nullopt);
    EXPECT_EQ(vg.versionActualBD, "");
    EXPECT_EQ(vg.nombreNuevoComplemento, "");
    // Not the display name "Norv" of the settings.
    EXPECT_EQ(vg.nombreComplemento, "");

    ec::vg().versionActualBD = "2311";
    ec::vg().listadoElementos["fachada"] = {};
    EXPECT_EQ(&ec::vg(), &vg);
    EXPECT_EQ(vg.versionActualBD, "2311");
    EXPECT_EQ(vg.listadoElementos.count("fachada"), 1u);
}
