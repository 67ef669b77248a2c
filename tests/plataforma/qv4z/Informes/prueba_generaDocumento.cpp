#include "plataforma/qv4z/Informes/generaDocumento.h"

#include "plataforma/qv4z/moduloXML/edificioPrueba.h"

#include "comun/entornoPrueba.h"
#include "comun/herramientasPdf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// fontconfig keeps its font cache for the life of the process; the leak
// checker of sanitizer builds would report it at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace fs = std::filesystem;
namespace gd = qv4z::Informes::generaDocumento;
using qv4z::Valor;

namespace {

using pruebas::CarpetaTemporal;

std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// A complete PDF: header, end-of-file marker, one page object.
void esperarPdfDeUnaPagina(const fs::path& pdf) {
    ASSERT_TRUE(fs::exists(pdf));
    const std::string t = leer(pdf);
    ASSERT_GT(t.size(), 1000u);
    EXPECT_EQ(t.rfind("%PDF-", 0), 0u);
    EXPECT_NE(t.find("%%EOF", t.size() - 32), std::string::npos);
    EXPECT_EQ(pruebas::pdf::info(pdf).at("Pages"), "1");
    EXPECT_EQ(pruebas::pdf::comprobar(pdf), "");
}

gd::ArgsGeneraInforme argumentos(const fs::path& pdf) {
    return {.filename = Valor(pdf.string()),
            .objEdificio = pruebaCertificado::edificioCompleto(),
            .datosAdmin = pruebaCertificado::datosAdmin(),
            .listadoConjuntosMMUsuario = pruebaCertificado::conjuntos(),
            .datosConfiguracionInforme = pruebaCertificado::configuracionInforme()};
}

}  // namespace

TEST(GeneraInforme, escribeUnPdfDeUnaPagina) {
    CarpetaTemporal tmp;
    const fs::path pdf = tmp.ruta() / "certificado.pdf";
    gd::GeneraInforme(argumentos(pdf));
    esperarPdfDeUnaPagina(pdf);
    // Project texts are shown as they are (markup characters included), with
    // the building's figures and letters.
    const std::string t = pruebas::pdf::textoPorPagina(pdf).at(0);
    for (const char* esperado : {"Edificio Almendro & Cía <bloque 2>", "Calle del Olmo, 14, 3º B",
                                 "160,20", "38,47", "92,50 m²", "Aislamiento de fachada"})
        EXPECT_NE(t.find(esperado), std::string::npos) << esperado << "\n" << t;
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.ruta()), fs::directory_iterator()), 1);
}

TEST(GeneraInforme, datosIncompletosDanUnDocumentoQueLoDice) {
    // Rated building without letters or limits, 8-bit file name, no admin
    // data, many measure sets: still one page.
    CarpetaTemporal tmp;
    auto res = pruebaCertificado::resultados(12.0, "", 40.0, "");
    res->borrar("enPrimNoRen");
    Valor muchos = Valor::lista();
    for (int i = 0; i < 60; ++i) muchos.push(pruebaCertificado::conjuntos()[0]);
    const fs::path pdf = tmp.ruta() / "Informe año.pdf";
    gd::GeneraInforme(
        {.filename = Valor::bytesDesdeUtf8(pdf.string()),
         .objEdificio = pruebaCertificado::edificio(res),
         .datosAdmin = Valor(),
         .listadoConjuntosMMUsuario = muchos,
         .datosConfiguracionInforme = Valor::lista({"", "", "", std::string(5000, 'x')})});
    esperarPdfDeUnaPagina(pdf);
}

TEST(GeneraInforme, erroresClarosYNadaSePierde) {
    CarpetaTemporal tmp;
    const fs::path pdf = tmp.ruta() / "certificado.pdf";
    { std::ofstream(pdf) << "informe anterior"; }
    // No rated building: a clear error, and the earlier report stays as it was.
    auto a = argumentos(pdf);
    a.objEdificio = Valor();
    EXPECT_THROW(gd::GeneraInforme(a), gd::ErrorCertificacion);
    EXPECT_EQ(leer(pdf), "informe anterior");

    EXPECT_THROW(gd::GeneraInforme(argumentos("")), std::invalid_argument);
    auto sinNombre = argumentos(pdf);
    sinNombre.filename = Valor();
    EXPECT_THROW(gd::GeneraInforme(sinNombre), std::invalid_argument);
    EXPECT_THROW(gd::GeneraInforme(argumentos(tmp.ruta() / "no-existe" / "c.pdf")),
                 std::runtime_error);
}
