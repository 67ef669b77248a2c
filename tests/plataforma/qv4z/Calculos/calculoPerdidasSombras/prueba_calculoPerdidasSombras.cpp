#include <gtest/gtest.h>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/qv4z/Calculos/calculoPerdidasSombras/calculoPerdidasSombras.h"

namespace ps = qv4z::Calculos::calculoPerdidasSombras;
using libreriaQV4Z::ErrorEntrada;
using qv4z::Valor;

namespace {

TEST(PorcentajesSombras, SinObstaculosYCieloTapado) {
    auto libre = ps::porcentajesSombras({}, "Madrid");
    ASSERT_EQ(libre.size(), 9u);
    for (const auto& [o, meses] : libre)
        for (double x : meses) EXPECT_DOUBLE_EQ(x, 0.0) << o;
    // Two quads covering the whole sky (east and west halves): every beam lost,
    // except where an orientation gets no beam at all (0 by definition).
    std::vector<std::array<double, 8>> cielo{{-180.1, 0, 0, 0, 0, 90, -180.1, 90},
                                             {0, 0, 180.1, 0, 180.1, 90, 0, 90}};
    auto tapado = ps::porcentajesSombras(cielo, "Sevilla");
    for (double x : tapado.at("Sur")) EXPECT_DOUBLE_EQ(x, 1.0);
    for (double x : tapado.at("Techo")) EXPECT_DOUBLE_EQ(x, 1.0);
}

TEST(PorcentajesSombras, ObstaculoBajoAlSurPesaMasEnInvierno) {
    // A building due south up to 30° of elevation: the low winter sun is hidden,
    // the high summer sun (≈ 73° at noon in June) is not.
    std::vector<std::array<double, 8>> edificio{{-30, 0, 30, 0, 30, 30, -30, 30}};
    auto r = ps::porcentajesSombras(edificio, "Madrid");
    EXPECT_GT(r.at("Sur")[0], 0.5);
    EXPECT_LT(r.at("Sur")[5], r.at("Sur")[0]);
    for (const auto& [o, meses] : r)
        for (double x : meses) EXPECT_TRUE(x >= 0 && x <= 1) << o;
    // The winter sun stands higher in the Canaries: less is lost there.
    auto c = ps::porcentajesSombras(edificio, "Las Palmas");
    EXPECT_LT(c.at("Sur")[0], r.at("Sur")[0]);
}

TEST(PorcentajesSombras, FormaDelHostYEntradasNoValidas) {
    Valor pol = Valor::lista({Valor::lista({-30, 0, 30, 0, 30, 30, -30, 30})});
    Valor r = ps::calculoPorcentajesSombras(pol, Valor::bytesDesdeUtf8("Alicante"));
    ASSERT_TRUE(r.esMapa());
    EXPECT_EQ(r[Valor::bytes("Sur")].size(), 12u);
    EXPECT_THROW(
        ps::calculoPorcentajesSombras(Valor::lista({Valor::lista({1, 2, 3})}), Valor("Madrid")),
        ErrorEntrada);
    EXPECT_THROW(ps::porcentajesSombras({{0, 0, 10, 0, 10, 95, 0, 95}}, "Madrid"), ErrorEntrada);
    EXPECT_THROW(ps::porcentajesSombras({}, "Atlántida"), ErrorEntrada);
}

}  // namespace
