#include "norv/pdf/utilesDocumento.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using norv::pdf::formateaNumero;

struct CasoNumero {
    double numero;
    int decimales;
    const char* esperado;
    const char* nombre;
};

class FormateaNumero : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(FormateaNumero, TextoEspanol) {
    const auto& c = GetParam();
    EXPECT_EQ(formateaNumero(c.numero, c.decimales), c.esperado);
}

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

}  // namespace
