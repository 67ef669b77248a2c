#include "plataforma/libreriaQV4Z/tablasJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "comun/entornoPrueba.h"

namespace fs = std::filesystem;
using libreriaQV4Z::ErrorEntrada;
using libreriaQV4Z::leerJson;

namespace {

class TablasJson : public ::testing::Test {
  protected:
    pruebas::CarpetaTemporal tmp;
    fs::path carpeta = tmp.ruta();

    fs::path archivo(const std::string& nombre, const std::string& texto) {
        const fs::path r = carpeta / nombre;
        std::ofstream(r) << texto;
        return r;
    }
    // The message of the ErrorEntrada `f` throws ("" when it throws nothing).
    template <typename F>
    static std::string mensaje(F f) {
        try {
            f();
        } catch (const ErrorEntrada& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(TablasJson, LeeYExtrae) {
    const auto r = archivo("bien.json", R"({"a": [1, 2]})");
    EXPECT_EQ(leerJson(r, "prueba").at("a").size(), 2u);
    EXPECT_EQ(
        leerJson(r, "prueba", [](const nlohmann::json& j) { return j.at("a").at(1).get<int>(); }),
        2);
}

// Every fault names who read the table and the path; a JSON error while
// extracting counts as a broken file, other errors pass through unchanged.
TEST_F(TablasJson, FallosNombranQuienYRuta) {
    const auto falta = carpeta / "no-existe.json";
    const auto roto = archivo("roto.json", "{\"a\": [1,");
    const auto incompleto = archivo("incompleto.json", R"({"b": 1})");
    const auto extraer = [](const nlohmann::json& j) { return j.at("a").get<int>(); };

    const struct {
        std::string m;
        std::string esperado;
    } casos[] = {
        {mensaje([&] { leerJson(falta, "tablaX"); }),
         "tablaX: no se puede abrir " + falta.string()},
        {mensaje([&] { leerJson(roto, "tablaX"); }),
         "tablaX: " + roto.string() +
             " no es válido: acaba antes de tiempo en la línea 1, columna 9 (falta un valor)"},
        {mensaje([&] { leerJson(incompleto, "tablaX", extraer); }),
         "tablaX: " + incompleto.string() + " no es válido: "},
    };
    for (const auto& c : casos) EXPECT_EQ(c.m.rfind(c.esperado, 0), 0u) << c.m;

    EXPECT_THROW(leerJson(incompleto, "tablaX",
                          [](const nlohmann::json&) -> int { throw std::out_of_range("propio"); }),
                 std::out_of_range);
}

}  // namespace
