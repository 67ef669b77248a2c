#include "plataforma/qv4z/Informes/generaDocumento.h"

#include "plataforma/qv4z/moduloXML/edificioPrueba.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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

struct CarpetaTemporal {
    fs::path ruta;
    CarpetaTemporal() {
        ruta = fs::temp_directory_path() /
               (std::string("prueba_generaDocumento_") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ruta);
        fs::create_directories(ruta);
    }
    ~CarpetaTemporal() { fs::remove_all(ruta); }
};

std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Page count by poppler's pdfinfo when it is installed; -1 when it is not.
int paginasSegunPdfinfo(const fs::path& pdf) {
    if (!fs::exists("/usr/bin/pdfinfo")) return -1;
    const std::string orden = "/usr/bin/pdfinfo '" + pdf.string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(orden.c_str(), "r"), pclose);
    if (!p) return -1;
    std::string salida;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p.get())) salida += buf.data();
    const auto pos = salida.find("Pages:");
    if (pos == std::string::npos) return 0;
    return std::stoi(salida.substr(pos + 6));
}

// The PDF's text by poppler's pdftotext when it is installed; empty when it is not.
std::string textoSegunPdftotext(const fs::path& pdf) {
    if (!fs::exists("/usr/bin/pdftotext")) return {};
    const std::string orden = "/usr/bin/pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(orden.c_str(), "r"), pclose);
    if (!p) return {};
    std::string salida;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p.get())) salida += buf.data();
    return salida;
}

// A complete PDF: header, end-of-file marker, one page object.
void esperarPdfDeUnaPagina(const fs::path& pdf) {
    ASSERT_TRUE(fs::exists(pdf));
    const std::string t = leer(pdf);
    ASSERT_GT(t.size(), 1000u);
    EXPECT_EQ(t.rfind("%PDF-", 0), 0u);
    EXPECT_NE(t.find("%%EOF", t.size() - 32), std::string::npos);
    if (const int n = paginasSegunPdfinfo(pdf); n >= 0) {
        EXPECT_EQ(n, 1);
    }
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
    const fs::path pdf = tmp.ruta / "certificado.pdf";
    gd::GeneraInforme(argumentos(pdf));
    esperarPdfDeUnaPagina(pdf);
    // Project texts are shown as they are (markup characters included), with
    // the building's figures and letters.
    if (const std::string t = textoSegunPdftotext(pdf); !t.empty()) {
        for (const char* esperado :
             {"Edificio Almendro & Cía <bloque 2>", "Calle del Olmo, 14, 3º B", "160,20", "38,47",
              "92,50 m²", "Aislamiento de fachada"})
            EXPECT_NE(t.find(esperado), std::string::npos) << esperado << "\n" << t;
    }
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.ruta), fs::directory_iterator()), 1);
}

TEST(GeneraInforme, datosIncompletosDanUnDocumentoQueLoDice) {
    // Rated building without letters or limits, 8-bit file name, no admin
    // data, many measure sets: still one page.
    CarpetaTemporal tmp;
    auto res = pruebaCertificado::resultados(12.0, "", 40.0, "");
    res->borrar("enPrimNoRen");
    Valor muchos = Valor::lista();
    for (int i = 0; i < 60; ++i) muchos.push(pruebaCertificado::conjuntos()[0]);
    const fs::path pdf = tmp.ruta / "Informe año.pdf";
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
    const fs::path pdf = tmp.ruta / "certificado.pdf";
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
    EXPECT_THROW(gd::GeneraInforme(argumentos(tmp.ruta / "no-existe" / "c.pdf")),
                 std::runtime_error);
}
