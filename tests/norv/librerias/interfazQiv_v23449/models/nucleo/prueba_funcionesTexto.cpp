/*
 * Checks the text helpers one by one: slugs, the English words for types and circuits, the
 * decoding of cp1252 bytes and the base64 form of a file. The helpers are called directly with
 * literals and share no state, so the tests can run in any order. Only the base64 tests touch the
 * disk, each with its own temporary folder.
 */
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "tests/comun/entornoPrueba.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace norv::interfazQiv {
namespace {

TEST(Slugify, TablaDeNombres) {
    struct Caso {
        const char* nombre;
        const char* slug;
    };
    // Runs of spaces, hyphens and underscores become one hyphen and are trimmed at the ends; other
    // signs vanish without separating, so "cemento/cal" gives "cementocal". The split literal
    // stops the "b" from being read as part of the hex escape.
    const Caso casos[] = {
        {"Poliestireno Extruido (XPS) 30 mm", "poliestireno-extruido-xps-30-mm"},
        {"Lana Mineral_(MW)", "lana-mineral-mw"},
        {"Mortero de cemento/cal", "mortero-de-cementocal"},
        {"__a__", "a"},
        {"", ""},
        {" -_ \t-", ""},
        {"  Ladrillo  ", "ladrillo"},
        {"a - _ b", "a-b"},
        {"(a)b", "ab"},
        {"a\xC2\xA0"
         "b",
         "ab"},  // a non-breaking space joins the words
        // accented letters are spelt in ASCII instead of vanishing
        {"Salón 1", "salon-1"},
        {"Cañizo ÁÉÍÓÚÜ", "canizo-aeiouu"},
        {"Forjado 2º", "forjado-2o"},
        {"Grosor €", "grosor"},
    };
    for (const auto& c : casos) EXPECT_EQ(slugify(c.nombre), c.slug) << c.nombre;
}

// Case, accents and the kind of separator are lost, so a slug can't tell "Salon" from "Salón".
TEST(Slugify, NombresQueSoloDifierenEnAcentosNoChocan) {
    EXPECT_NE(slugify("Salón"), slugify("Sal"));
    EXPECT_EQ(slugify("Salon"), slugify("Salón"));
    EXPECT_EQ(slugify("LANA  mineral"), slugify("lana-_mineral"));
}

TEST(Slugify, TextoUtf8RotoNoFalla) {
    EXPECT_EQ(slugify("a\xC3"), "a");
    EXPECT_EQ(slugify("\xFF"
                      "b\x80"),
              "b");
}

// "Defecto" wins over "Estimado" when a name has both. Openings and circuits need an exact match:
// a leading space or another case falls to "Window" or "CoolWater".
TEST(PalabrasIngles, TiposHuecosYCircuitos) {
    EXPECT_EQ(tipoFormateado("CerramientoDefectoEstimado"), "Default");
    EXPECT_EQ(tipoFormateado("FachadaEstimada"), "Estimated");
    EXPECT_EQ(tipoFormateado("SueloEstimado"), "Estimated");
    EXPECT_EQ(tipoFormateado("FachadaConocida"), "Known");
    EXPECT_EQ(tipoFormateado("estimado"), "Known");  // case as written
    EXPECT_EQ(getTipoHueco("HuecoEstimado"), "EstimatedWindow");
    EXPECT_EQ(getTipoHueco("PuertaEstimada"), "EstimatedDoor");
    EXPECT_EQ(getTipoHueco("HuecoConocido"), "Window");
    EXPECT_EQ(getTipoHueco(" HuecoEstimado"), "Window");
    EXPECT_EQ(getTipoHueco("huecoestimado"), "Window");
    EXPECT_EQ(getLoopType("ACS"), "DomesticHotWater");
    EXPECT_EQ(getLoopType("calefaccion"), "HotWater");
    for (const char* t : {"refrigeracion", "mixto2", "climatizacion", "mixto3", "acs"})
        EXPECT_EQ(getLoopType(t), "CoolWater") << t;
}

TEST(ConvierteAUnicode, DecodificaCp1252YDejaLoDemas) {
    using qv4z::Valor;
    Valor r =
        convierteAUnicode(Valor::bytes("Sal\xF3n Espa\xF1"
                                       "a"));
    EXPECT_TRUE(r.esUnicode());
    EXPECT_EQ(r.crudo(), "Salón España");
    // the five bytes cp1252 leaves undefined vanish
    EXPECT_EQ(convierteAUnicode(Valor::bytes("a\x81\x8D\x8F\x90\x9D"
                                             "b"))
                  .crudo(),
              "ab");
    EXPECT_EQ(convierteAUnicode(Valor::bytes("\x80")).crudo(), "€");

    Valor u("ya es texto");
    EXPECT_TRUE(convierteAUnicode(u).esUnicode());
    Valor lista = Valor::lista({Valor::bytes("x")});
    // A list is handed back as the same object, so the bytes inside it are not decoded.
    EXPECT_TRUE(convierteAUnicode(lista).mismoObjeto(lista));
    EXPECT_TRUE(convierteAUnicode(Valor()).esNone());
    EXPECT_EQ(convierteAUnicode(Valor(3)), Valor(3));
}

class Base64 : public ::testing::Test {
  protected:
    pruebas::CarpetaTemporal carpeta;
    // Must stay after carpeta, whose path it reads on initialisation.
    const std::filesystem::path dir = carpeta.ruta();
    std::string escribir(const std::string& nombre, const std::string& bytes) {
        auto p = dir / nombre;
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // the path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
};

TEST_F(Base64, LargosYRelleno) {
    EXPECT_EQ(codificar_imagen_base64(escribir("vacio", "")), "");
    EXPECT_EQ(codificar_imagen_base64(escribir("uno", "M")), "TQ==");
    EXPECT_EQ(codificar_imagen_base64(escribir("dos", "Ma")), "TWE=");
    EXPECT_EQ(codificar_imagen_base64(escribir("tres", "Man")), "TWFu");
    // The length is given because the data holds a zero byte, where a plain C string would end.
    EXPECT_EQ(codificar_imagen_base64(escribir("bin", std::string("\x89PNG\r\n\x1a\n\0\xff", 10))),
              "iVBORw0KGgoA/w==");
}

TEST_F(Base64, SoloArchivosNormales) {
    EXPECT_THROW(codificar_imagen_base64((dir / "no-existe.png").string()),
                 std::filesystem::filesystem_error);
    EXPECT_THROW(codificar_imagen_base64(dir.string()), std::filesystem::filesystem_error);
    // This device never ends, so the file type has to be checked before reading.
    EXPECT_THROW(codificar_imagen_base64("/dev/zero"), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace norv::interfazQiv
