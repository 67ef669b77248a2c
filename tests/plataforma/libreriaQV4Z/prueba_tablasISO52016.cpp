// The shipped schedule and climate tables keep the record shape the demand
// model loads ({pk, fields}) and their cross references hold.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "plataforma/libreriaQV4Z/climaMensual.h"
#include "plataforma/libreriaQV4Z/noPyd.h"

namespace {

nlohmann::json leer(const char* nombre) {
    std::ifstream f(libreriaQV4Z::noPyd::rutaActual() / nombre);
    EXPECT_TRUE(f) << nombre;
    return nlohmann::json::parse(f);
}

std::set<int> claves(const nlohmann::json& l) {
    std::set<int> s;
    for (const auto& e : l) {
        EXPECT_TRUE(e.contains("pk") && e.contains("fields"));
        EXPECT_TRUE(s.insert(e.at("pk").get<int>()).second) << "pk repetida";
    }
    return s;
}

TEST(TablasISO52016, CalendariosCoherentes) {
    auto j = leer("calendarios.json");
    auto cal = claves(j.at("calendarios"));
    auto anuales = claves(j.at("periodosAnuales"));
    claves(j.at("periodosDiarios"));
    const int diasMes2016[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::set<std::string> nombres;
    for (const auto& c : j.at("calendarios"))
        nombres.insert(c.at("fields").at("nombre").get<std::string>());
    for (const char* n :
         {"Unifamiliar - Calefacción", "Bloque de Viviendas - Refrigeración",
          "Vivienda Individual - Ventilación", "Intensidad Baja - 8h - Calefacción",
          "Intensidad Alta - 24h - Refrigeración", "Intensidad Media - 16h - Ventilación"})
        EXPECT_TRUE(nombres.count(n)) << n;
    for (const auto& p : j.at("periodosAnuales")) {
        const auto& f = p.at("fields");
        EXPECT_TRUE(cal.count(f.at("calendario").get<int>()));
        for (const char* d : {"lunes", "martes", "miercoles", "jueves", "viernes", "sabado",
                              "domingo", "festivo", "esElPeriodoPorDefecto"})
            EXPECT_TRUE(f.at(d).is_boolean()) << d;
        for (const char* par : {"Desde", "Hasta"}) {
            int mes = f.at(std::string("mes") + par).get<int>(),
                dia = f.at(std::string("dia") + par).get<int>();
            ASSERT_TRUE(mes >= 1 && mes <= 12);
            EXPECT_TRUE(dia >= 1 && dia <= diasMes2016[mes - 1]);
        }
    }
    // Each yearly period's daily periods cover hours 0 to 23 exactly once.
    std::map<int, std::vector<int>> horas;
    for (const auto& p : j.at("periodosDiarios")) {
        const auto& f = p.at("fields");
        int a = f.at("periodoAnual").get<int>();
        EXPECT_TRUE(anuales.count(a));
        for (const char* k : {"minutoInicial", "minutoFinal", "valor"})
            EXPECT_TRUE(f.contains(k)) << k;
        auto& h = horas[a];
        h.resize(24, 0);
        for (int x = f.at("horaInicial").get<int>(); x <= f.at("horaFinal").get<int>(); ++x)
            ++h.at(x);
    }
    for (const auto& [a, h] : horas)
        for (int x : h) EXPECT_EQ(x, 1) << "periodo anual " << a;
}

TEST(TablasISO52016, ClimasCoherentes) {
    auto j = leer("clima.json");
    auto valores = claves(j.at("valoresMensuales"));
    ASSERT_EQ(j.at("climas").size(), 32u);
    for (const auto& c : j.at("climas")) {
        const auto& f = c.at("fields");
        for (const char* s : {"monthlyAverageTemperature", "horizontalSolarRadiation",
                              "southSolarRadiation", "northEastSolarRadiation"})
            EXPECT_TRUE(valores.count(f.at(s).get<int>())) << s;
        EXPECT_TRUE(f.contains("heatingDegreeHours"));
        // The zone's own monthly file exists and agrees.
        const auto& z = libreriaQV4Z::cargarClimaZona(f.at("zona").get<std::string>());
        EXPECT_EQ(z.zona, f.at("zona").get<std::string>());
    }
}

}  // namespace
