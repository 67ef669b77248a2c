/*
 * Checks the tables behind Localizacion: provinces, their autonomous communities, the climate
 * zones of their municipalities, and the lookups by name. Each test builds its own Localizacion,
 * and the first one proves that instances expose the same listadoGeneral by comparing addresses.
 * The tests walk that table directly or go through the search methods, so table and lookups are
 * checked against each other. Names are compared as exact texts, accents and spaces included.
 */
#include "plataforma/qv4z/Calculos/listados/listados.h"

#include <gtest/gtest.h>

#include <set>

using qv4z::Calculos::listados::Localizacion;

TEST(Localizacion, TieneLas52ProvinciasConNombresUnicos) {
    Localizacion loc;
    const auto& p = loc.getListadoProvincias();
    ASSERT_EQ(p.size(), 52u);
    // The set drops duplicates, so 52 rows with one repeated name would leave 51 entries here.
    std::set<std::string> nombres;
    for (const auto& e : p) nombres.insert(e.nombre);
    EXPECT_EQ(nombres.size(), 52u);
    for (const char* n :
         {"Illes Balears", "Santa Cruz de Tenerife", "Las Palmas", "Ceuta", "Melilla", "Madrid"})
        EXPECT_TRUE(nombres.count(n)) << n;
    // Two instances share one table.
    EXPECT_EQ(&Localizacion().listadoGeneral, &loc.listadoGeneral);
}

TEST(Localizacion, ComunidadAutonoma) {
    Localizacion loc;
    // Two provinces share Canarias, and Illes Balears names both province and community. The last
    // row is not a province, and the call must return rather than throw.
    const std::pair<const char*, const char*> casos[] = {
        {"Santa Cruz de Tenerife", "Canarias"},
        {"Las Palmas", "Canarias"},
        {"Madrid", "Comunidad de Madrid"},
        {"Illes Balears", "Illes Balears"},
        {"Sevilla", "Andalucía"},
        {"No existe", ""},
    };
    for (const auto& [prov, ccaa] : casos) EXPECT_EQ(loc.getCCAA(prov), ccaa) << prov;
}

TEST(Localizacion, ZonasDeCadaMunicipioEnLosConjuntosDelHost) {
    const std::set<std::string> he1{"alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3",
                                    "A4",     "B1",     "B2",     "B3",     "B4", "C1", "C2",
                                    "C3",     "C4",     "D1",     "D2",     "D3", "E1"};
    // V is valid in both sets, so a swap of the NBE and HE4 columns shows up only through their
    // other values.
    const std::set<std::string> nbe{"V", "W", "X", "Y", "Z"}, he4{"I", "II", "III", "IV", "V"};
    Localizacion loc;
    std::size_t total = 0;
    for (const auto& p : loc.listadoGeneral) {
        EXPECT_FALSE(p.municipios.empty()) << p.nombre;
        for (const auto& m : p.municipios) {
            ++total;
            ASSERT_TRUE(he1.count(m.HE1) && nbe.count(m.NBE) && he4.count(m.HE4))
                << p.nombre << " / " << m.nombre << ": " << m.HE1 << " " << m.NBE << " " << m.HE4;
        }
        // The capital is one of the province's municipalities.
        EXPECT_NE(loc.buscarMunicipio(p.nombre, p.capital), nullptr)
            << p.nombre << " / " << p.capital;
    }
    // The loops above would pass on an empty table; this count is what fails then. It is a lower
    // bound, not the exact number of municipalities.
    EXPECT_GT(total, 8000u);
}

TEST(Localizacion, BusquedaDeLocalidades) {
    Localizacion loc;
    const auto* m = loc.buscarMunicipio("Burgos", "Burgos");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->HE1, "E1");
    EXPECT_EQ(m->NBE, "Z");
    const auto* lp = loc.buscarMunicipio("Las Palmas", "Las Palmas de Gran Canaria");
    ASSERT_NE(lp, nullptr);
    EXPECT_EQ(lp->HE1, "alpha3");
    EXPECT_EQ(lp->HE4, "V");
    // Burgos exists, as shown above, but the search stays inside the province given first.
    EXPECT_EQ(loc.buscarMunicipio("Madrid", "Burgos"), nullptr);  // province counts
    EXPECT_TRUE(loc.getLocalidadesDeProvincia("Atlántida").empty());
    EXPECT_FALSE(loc.getLocalidadesDeProvincia("Soria").empty());
}

TEST(Localizacion, CapitalesComoLasEscribeLaTablaDeClimas) {
    Localizacion loc;
    const auto& d = loc.diccionarioCapitalesDeProvincia;
    EXPECT_EQ(d.size(), 52u);
    // The trailing space is part of the stored text, as in Ourense below. Trimming it would break
    // the match with the climate table's spelling.
    EXPECT_EQ(d.at("Madrid"), "Madrid ");
    EXPECT_EQ(d.at("Ourense"), "Ourense ");
    EXPECT_EQ(d.at("Ávila"), "Avila");
    EXPECT_EQ(d.at("Las Palmas"), "Las Palmas de Gran Canaria");
}

TEST(Localizacion, CiudadRepresentativaDeCadaZona) {
    Localizacion loc;
    for (const char* z : {"alpha1", "alpha3", "A1", "A3", "B4", "C1", "D3", "E1"}) {
        const std::string c = loc.getCiudadRepresentativa(z);
        EXPECT_FALSE(c.empty()) << z;
    }
    // Burgos is in E1 too, so the answer is one chosen city for the zone, not the only one in it.
    EXPECT_EQ(loc.getCiudadRepresentativa("E1"), "Ávila");
    EXPECT_EQ(loc.getCiudadRepresentativa("Z9"), "");
}
