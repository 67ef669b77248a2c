/*
 * Checks the report's small helpers one by one: numbers written the Spanish way, the position of a
 * rating letter, the image chosen for a truth value and the texts of the two report errors. The
 * number and letter helpers are called both with plain C++ values and with the host's Valor, which
 * must give the same kind of result. The tests share no state and can run in any order.
 */
#include "norv/pdf/utilesDocumento.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using norv::pdf::formateaNumero;

// One row of the table below; nombre becomes part of the test's name, so it must be unique and
// made of letters and digits only.
struct CasoNumero {
    double numero;
    int decimales;
    const char* esperado;
    const char* nombre;
};

void PrintTo(const CasoNumero& c, std::ostream* os) {
    *os << c.numero << " (" << c.decimales << ")";
}

class FormateaNumero : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(FormateaNumero, TextoEspanol) {
    const auto& c = GetParam();
    EXPECT_EQ(formateaNumero(c.numero, c.decimales), c.esperado);
}

// Rounding comes before grouping, so 999.96 becomes 1.000,0. Exact halves go to the even digit:
// 2.5 gives 2 and 3.5 gives 4. 1.005 is stored slightly below the half and gives 1,00. A negative
// that rounds to zero loses its sign: -0.04 gives 0,0, but -0.6 without decimals gives -1.
INSTANTIATE_TEST_SUITE_P(
    Tabla, FormateaNumero,
    ::testing::Values(
        CasoNumero{0, 1, "0,0", "cero"}, CasoNumero{5, 1, "5,0", "entero"},
        CasoNumero{1000, 1, "1.000,0", "mil"}, CasoNumero{1234.56, 1, "1.234,6", "unDecimal"},
        CasoNumero{1234.56, 2, "1.234,56", "dosDecimales"},
        CasoNumero{999.94, 1, "999,9", "bajoMil"}, CasoNumero{999.96, 1, "1.000,0", "redondeaAMil"},
        CasoNumero{-999.96, 1, "-1.000,0", "redondeaAMenosMil"},
        CasoNumero{-1234.56, 1, "-1.234,6", "negativo"},
        CasoNumero{-0.5, 1, "-0,5", "menosCeroComa"}, CasoNumero{-0.04, 1, "0,0", "negativoACero"},
        CasoNumero{-0.0, 1, "0,0", "ceroNegativo"}, CasoNumero{0.25, 1, "0,2", "mitadAPar"},
        CasoNumero{0.125, 2, "0,12", "mitadAParDos"}, CasoNumero{1.005, 2, "1,00", "bajoLaMitad"},
        CasoNumero{2.5, 0, "2", "sinDecimalesPar"}, CasoNumero{3.5, 0, "4", "sinDecimalesImpar"},
        CasoNumero{-0.4, 0, "0", "sinDecimalesNegativoACero"},
        CasoNumero{-0.6, 0, "-1", "sinDecimalesNegativo"},
        CasoNumero{1234567.891, 0, "1.234.568", "millones"},
        CasoNumero{9876543.21, 2, "9.876.543,21", "millonesDosDecimales"},
        CasoNumero{-123456.0, 0, "-123.456", "seisCifrasNegativo"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(FormateaNumero, FallaSinNumeroFinitoODecimalesNegativos) {
    EXPECT_THROW(formateaNumero(std::numeric_limits<double>::infinity()), std::invalid_argument);
    EXPECT_THROW(formateaNumero(-std::numeric_limits<double>::infinity()), std::invalid_argument);
    EXPECT_THROW(formateaNumero(std::nan("")), std::invalid_argument);
    EXPECT_THROW(formateaNumero(1.0, -1), std::invalid_argument);
}

TEST(FormateaNumero, ValorDelHost) {
    // No decimals are passed here, so this also fixes the default at one.
    EXPECT_EQ(formateaNumero(qv4z::Valor(5)), "5,0");
    EXPECT_EQ(formateaNumero(qv4z::Valor(1234.5), 2), "1.234,50");
    // Text is refused even when it spells a number; it is not converted.
    EXPECT_THROW(formateaNumero(qv4z::Valor("12")), std::invalid_argument);
    EXPECT_THROW(formateaNumero(qv4z::Valor()), std::invalid_argument);
}

TEST(GetPosicion, LetrasDeLaEscala) {
    using norv::pdf::getPosicion;
    EXPECT_EQ(getPosicion("A"), 1);
    EXPECT_EQ(getPosicion("D"), 4);
    EXPECT_EQ(getPosicion("G"), 7);
    // Only an exact capital from A to G counts: lower case, a trailing space or a second letter
    // all fall to 8, the position after G.
    for (const char* otra : {"a", "A ", "AB", "H", ""}) EXPECT_EQ(getPosicion(otra), 8) << otra;
    EXPECT_EQ(getPosicion(qv4z::Valor("C")), 3);
    EXPECT_EQ(getPosicion(qv4z::Valor()), 8);
    // A number is not taken as a position already worked out; it gets 8 like any other value that
    // isn't a letter.
    EXPECT_EQ(getPosicion(qv4z::Valor(1)), 8);
}

TEST(GetImagenBool, VerdadDelHost) {
    using norv::pdf::getImagenBool;
    // Truth is not limited to booleans: a non-zero number or a text with content also selects the
    // image for compliance.
    for (const qv4z::Valor& v : {qv4z::Valor(true), qv4z::Valor(1), qv4z::Valor("x")})
        EXPECT_EQ(getImagenBool(v), "cumple6.png");
    for (const qv4z::Valor& v :
         {qv4z::Valor(false), qv4z::Valor(0), qv4z::Valor(""), qv4z::Valor()})
        EXPECT_EQ(getImagenBool(v), "noCumple6.png");
}

TEST(ErroresInforme, TextoEnEspanolSinCatalogo) {
    norv::pdf::BorradoInformeCertificacion b;
    EXPECT_STREQ(b.what(),
                 "No se ha podido generar el informe. Si hay algún documento abierto con el mismo "
                 "nombre debe cerrarlo.");
    // The string is built while the temporary exception is still alive, as what() returns only a
    // pointer.
    EXPECT_EQ(std::string(norv::pdf::FuenteAusente().what()),
              "Falta la fuente Verdana. Debe instalarla en su ordenador para obtener el informe de "
              "certificación.");
}

}  // namespace
