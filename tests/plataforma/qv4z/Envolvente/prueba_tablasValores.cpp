#include <gtest/gtest.h>

#include <utility>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"

using libreriaQV4Z::ErrorEntrada;
using qv4z::Valor;
using qv4z::Envolvente::tablasValores::tablasValores;
using qv4z::Envolvente::tablasValores::zonaConocida;

namespace {

Valor L(std::initializer_list<Valor> v) {
    return Valor::lista(v);
}

TEST(TablasValores, PorDefectoPorPeriodoYZona) {
    struct Caso {
        const char *tipo, *contacto;
        Valor datos;
        double U, densidad;
    } casos[] = {
        // CTE 2019 Table 3.1.1.a, zone D: walls 0.41, roofs 0.35; 2013 Table 2.3 zone alpha 1.35.
        {"Fachada", "aire", L({4, "D3", "Y"}), 0.41, 200.0},
        {"Cubierta", "aire", L({4, "D3", "Y", "Cubierta plana"}), 0.35, 344.0},
        {"Fachada", "aire", L({3, "alpha3", "V"}), 1.35, 200.0},
        // Canary zone text with the "c" suffix reads its winter letter.
        {"Fachada", "aire", L({4, "A3c", "V"}), 0.70, 200.0},
        // 2006: reference building of the 2013 code, zone E: roofs 0.35.
        {"Cubierta", "aire", L({2, "E1", "Z"}), 0.35, 344.0},
        // Before 1979: uninsulated (TABULA ES.04 walls 1.68) whatever the zone.
        {"Fachada", "aire", L({0, "B4", "W"}), 1.68, 200.0},
        // Edition given by name; unset edition and zone: "Anterior", zone C.
        {"Fachada", "aire", L({"CTE 2019", "C2", "X"}), 0.49, 200.0},
        {"Fachada", "aire", L({Valor(), Valor(), Valor()}), 1.68, 200.0},
        // Ground slab by depth class (2019 UT zone B 0.75; before 1979 0.60 / 0.40).
        {"Suelo", "terreno", L({4, "B3", "-0.5"}), 0.75, 750.0},
        {"Suelo", "terreno", L({0, "B3", "-0.5"}), 0.60, 750.0},
        {"Suelo", "terreno", L({0, "B3", "+0.5"}), 0.40, 750.0},
        // Partitions 2019 Table 3.2 (other use), zone E 0.70.
        {"Particion", "Vertical", L({4, "E1", "Z"}), 0.70, 120.0},
    };
    for (const auto& c : casos) {
        auto r = tablasValores(c.tipo, c.contacto, c.datos, "Por defecto");
        EXPECT_DOUBLE_EQ(r.UCerramiento, c.U) << c.tipo << " " << c.datos.repr();
        EXPECT_DOUBLE_EQ(r.densidadCerramiento, c.densidad) << c.tipo;
    }
}

TEST(TablasValores, EstimadoSinResistenciasSuperficiales) {
    // Double leaf, unventilated cavity: R 0.35 + 0.18; with 4 cm MW (λ 0.04): + 1.0.
    auto r = tablasValores(
        "Fachada", "aire",
        L({"Doble hoja con cámara", "No ventilada", true, L({"MW", 0.04, 0.04})}), "Estimado");
    EXPECT_NEAR(r.UCerramiento, 1.0 / (0.35 + 0.18 + 1.0), 1e-12);
    // Insulation flag off: the layer does not count. Given by R as a number text with a comma.
    auto sin =
        tablasValores("Fachada", "aire",
                      L({"Doble hoja con cámara", "No ventilada", false, L({"2,0"})}), "Estimado");
    EXPECT_NEAR(sin.UCerramiento, 1.0 / 0.53, 1e-12);
    auto conR = tablasValores("Fachada", "aire",
                              L({"Una hoja", "1 pie de fábrica de ladrillo", true, L({"2,0"})}),
                              "Estimado");
    EXPECT_NEAR(conR.UCerramiento, 1.0 / (0.31 + 2.0), 1e-12);
    // λ left unset takes the design value of the type (EPS 0.037).
    auto eps =
        tablasValores("Fachada", "terreno", L({true, L({"EPS", 0.037, Valor()})}), "Estimado");
    EXPECT_NEAR(eps.UCerramiento, 1.0 / (0.15 + 1.0), 1e-12);
    // Buried roof from the retrofit: [[R]].
    auto cub = tablasValores("Cubierta", "terreno", L({L({1.5})}), "Estimado");
    EXPECT_NEAR(cub.UCerramiento, 1.0 / (0.12 + 1.5), 1e-12);
    // Every estimated answer stays invertible (> 0) and, through Appendix E, below the bare value.
    for (const char* comp :
         {"1/2 pie de fábrica de ladrillo", "Muro de piedra", "Muro de adobe/tapial"}) {
        auto e = tablasValores("Fachada", "aire", L({"Una hoja", comp, false, L({Valor()})}),
                               "Estimado");
        EXPECT_GT(e.UCerramiento, 0.0);
        EXPECT_LT(qv4z::Envolvente::apendiceE::cerramientosExteriores(e.UCerramiento, "Vertical"),
                  1 / 0.17);
    }
    auto suelo = tablasValores("Suelo", "aire",
                               L({"Unidireccional", "Cerámicas", false, L({Valor()})}), "Estimado");
    EXPECT_NEAR(suelo.UCerramiento, 1.0 / 0.27, 1e-12);
}

TEST(TablasValores, ParticionesEstimadas) {
    namespace ae = qv4z::Envolvente::apendiceE;
    // Vertical brick partition: 1/(0.20 + 0.26); with its insulation layer + 1.0.
    auto v = tablasValores("Particion", "Vertical", L({0, "D3", "Y", false}), "Estimado");
    EXPECT_NEAR(v.UCerramiento, 1.0 / 0.46, 1e-12);
    auto vi = tablasValores("Particion", "Vertical", L({0, "D3", "Y", true}), "Estimado");
    EXPECT_NEAR(vi.UCerramiento, 1.0 / 1.46, 1e-12);
    // Over a crawl space the answer read back through the crawl-space table
    // gives the period's default U at that B' (2019, zone D: 0.85).
    for (double bp : {2.0, 8.0, 30.0}) {
        auto c = tablasValores("Particion", "CamaraSanitaria", L({4, "D3", "Y", bp}), "Estimado");
        EXPECT_NEAR(ae::camaraSanitaria(bp, 1.0 / c.UCerramiento), 0.85, 1e-6) << bp;
    }
    // Over a garage: never above the bare slab 1/(0.22 + 0.34).
    auto g = tablasValores("Particion", "HorizontalInferior", L({0, "D3", "Y"}), "Estimado");
    EXPECT_NEAR(g.UCerramiento, 1.0 / 0.56, 1e-12);
    auto g19 = tablasValores("Particion", "HorizontalInferior", L({4, "D3", "Y"}), "Estimado");
    EXPECT_NEAR(g19.UCerramiento, 0.85 / 0.8, 1e-12);
}

TEST(TablasValores, VidriosYMarcos) {
    // DA DB-HE/1 Table 11 glass; frames of the code's catalogue.
    auto v = tablasValores("Hueco", Valor(), L({"Doble bajo emisivo", "PVC"}), Valor());
    EXPECT_DOUBLE_EQ(v.UCerramiento, 1.6);
    EXPECT_DOUBLE_EQ(v.FSHueco, 0.67);
    EXPECT_DOUBLE_EQ(v.UMarco, 2.2);
    auto s = tablasValores("Hueco", Valor(), L({"Simple", "Metálico sin RPT"}), Valor());
    EXPECT_DOUBLE_EQ(s.UCerramiento, 5.7);
    EXPECT_DOUBLE_EQ(s.FSHueco, 0.85);
    auto puerta = tablasValores("Hueco", Valor(), L({"", "Madera"}), Valor());
    EXPECT_DOUBLE_EQ(puerta.FSHueco, 0.0);
    EXPECT_DOUBLE_EQ(puerta.UMarco, 2.2);
}

// zonaConocida answers for the zones the default tables take, and only for those.
TEST(TablasValores, ZonaConocidaEsLaQueLasTablasToman) {
    const std::pair<const char*, bool> casos[] = {{"D3", true}, {"alpha2", true}, {"e1", true},
                                                  {"", true},   {"Q3", false},    {"9", false}};
    for (const auto& [zona, conocida] : casos) {
        EXPECT_EQ(zonaConocida(Valor(zona)), conocida) << zona;
        const auto calcular = [zona] {
            tablasValores("Fachada", "aire", L({1, zona, "Y"}), "Por defecto");
        };
        if (conocida)
            EXPECT_NO_THROW(calcular()) << zona;
        else
            EXPECT_THROW(calcular(), ErrorEntrada) << zona;
    }
}

TEST(TablasValores, EntradasNoValidasSeNombran) {
    EXPECT_THROW(tablasValores("Ventana", "aire", L({}), "Por defecto"), ErrorEntrada);
    EXPECT_THROW(tablasValores("Fachada", "agua", L({}), "Por defecto"), ErrorEntrada);
    EXPECT_THROW(tablasValores("Fachada", "aire", L({9, "D3", "Y"}), "Por defecto"), ErrorEntrada);
    EXPECT_THROW(tablasValores("Fachada", "aire", L({1, "Q3", "Y"}), "Por defecto"), ErrorEntrada);
    EXPECT_THROW(tablasValores("Hueco", Valor(), L({"Triple", "PVC"}), Valor()), ErrorEntrada);
    EXPECT_THROW(tablasValores("Fachada", "aire", L({"Una hoja", "", true, L({"MW", 0.05, 0.0})}),
                               "Estimado"),
                 ErrorEntrada);
    try {
        tablasValores("Fachada", "aire",
                      L({"Doble hoja con cámara", "Muy ventilada", false, L({})}), "Estimado");
        FAIL();
    } catch (const ErrorEntrada& e) {
        EXPECT_NE(std::string(e.what()).find("tipoCamaraAire"), std::string::npos);
    }
}

}  // namespace
