#include <gtest/gtest.h>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/qv4z/Calculos/funcionFactorSombra/funcionFactorSombra.h"

namespace fs = qv4z::Calculos::funcionFactorSombra;
using libreriaQV4Z::ErrorEntrada;

namespace {

const char* kOrientaciones[] = {"Norte", "Sur", "Este", "Oeste", "SO", "SE", "NO", "NE"};

TEST(FactorSombra, SinDispositivoNoHaySombraYCerradoLoTapaTodo) {
    for (const char* o : kOrientaciones) {
        EXPECT_DOUBLE_EQ(fs::Factor_Sombra_Voladizos(0.0, 1.5, 0.3, o), 1.0) << o;
        EXPECT_DOUBLE_EQ(fs::Factor_Sombra_Retranqueo(0.0, 1.5, 1.0, o), 1.0) << o;
        // Slats at 90° close the opening: no beam, no sky.
        EXPECT_NEAR(fs::Factor_Sombra_Lamas_Horizontales(90.0, o), 0.0, 1e-12) << o;
        EXPECT_NEAR(fs::Factor_Sombra_Lamas_Verticales(-90.0, o), 0.0, 1e-12) << o;
        // An opaque awning lying on the opening (0°) covers it.
        EXPECT_NEAR(fs::Factor_Sombra_Toldos_B(fs::Opaco, o, 0.0), 0.0, 1e-12) << o;
    }
    EXPECT_DOUBLE_EQ(fs::Factor_Sombra_Lucernarios(1.0, 1.0, 0.0), 1.0);
    for (const char* o : {"Techo", "Suelo", ""})
        EXPECT_DOUBLE_EQ(fs::Factor_Sombra_Toldos_A(fs::Opaco, o, 45), 1.0);
}

TEST(FactorSombra, FactoresEnRangoYMonotonos) {
    for (const char* o : kOrientaciones) {
        double anterior = 1.0;
        for (double L : {0.2, 0.5, 1.0, 2.0}) {
            double f = fs::Factor_Sombra_Voladizos(L, 1.5, 0.2, o);
            EXPECT_TRUE(f >= 0 && f <= 1) << o << L;
            EXPECT_LE(f, anterior) << o << L;  // a deeper overhang shades more
            anterior = f;
            auto [inv, ver] = fs::Factor_Sombra_Retranqueo_Calculos(L, 1.5, 1.0, o);
            EXPECT_TRUE(inv >= 0 && inv <= 1 && ver >= 0 && ver <= 1) << o;
        }
        double opaco = fs::Factor_Sombra_Toldos_A(fs::Opaco, o, 60);
        double translucido = fs::Factor_Sombra_Toldos_A(fs::Translucido, o, 60);
        EXPECT_LT(opaco, translucido) << o;
        EXPECT_LE(fs::Factor_Sombra_Toldos_B(fs::Opaco, o, 60), opaco + 1e-12)
            << o;  // cheeks shade more
    }
    double anterior = 1.0;
    for (double z : {0.2, 0.5, 1.0, 3.0}) {
        double f = fs::Factor_Sombra_Lucernarios(1.0, 1.0, z);
        EXPECT_LT(f, anterior);
        anterior = f;
    }
}

TEST(FactorSombra, UnVoladizoAlSurTapaMasEnVerano) {
    // High summer sun on a south wall: the overhang takes most of the summer
    // beam and much less of the low winter sun.
    auto [inv, ver] = fs::Factor_Sombra_Voladizos_Calculos(0.5, 1.5, 0.3, "Sur");
    EXPECT_LT(ver, inv - 0.2);
    // Facing north there is little beam to take: summer keeps more than south.
    auto [invN, verN] = fs::Factor_Sombra_Voladizos_Calculos(0.5, 1.5, 0.3, "Norte");
    EXPECT_GT(verN, ver + 0.1);
    (void)invN;
}

TEST(FactorSombra, EntradasNoValidas) {
    EXPECT_THROW(fs::Factor_Sombra_Voladizos(1.0, 0.0, 0.0, "Sur"), ErrorEntrada);
    EXPECT_THROW(fs::Factor_Sombra_Voladizos(-1.0, 1.0, 0.0, "Sur"), ErrorEntrada);
    EXPECT_THROW(fs::Factor_Sombra_Voladizos(1.0, 1.0, 0.0, "Techo"), ErrorEntrada);
    EXPECT_THROW(fs::Factor_Sombra_Retranqueo(0.2, 1.0, 0.0, "Sur"), ErrorEntrada);
    EXPECT_THROW(fs::Factor_Sombra_Lamas_Horizontales(120.0, "Sur"), ErrorEntrada);
    EXPECT_THROW(fs::Factor_Sombra_Toldos_A("Lona", "Sur", 45), ErrorEntrada);
    EXPECT_THROW(fs::Factor_Sombra_Toldos_A(fs::Opaco, "Sur", 200), ErrorEntrada);
    EXPECT_THROW(fs::Factor_Sombra_Lucernarios(0.0, 1.0, 1.0), ErrorEntrada);
}

}  // namespace
