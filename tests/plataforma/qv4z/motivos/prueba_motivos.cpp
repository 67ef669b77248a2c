// An error as the user reads it: the plain reason in Spanish first, the library's words after it
// as detail (the system's only where it has no words of ours), the file named only when the
// message has not named it.
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/motivos/registroUsuario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using qv4z::motivos::explicado;
using qv4z::motivos::explicadoEnVentana;

const fs::path kArchivo = "/datos/informe.pdf";

fs::filesystem_error errorDeArchivo(int numero, const fs::path& ruta = kArchivo) {
    return fs::filesystem_error("no se puede escribir el archivo", ruta,
                                std::error_code(numero, std::generic_category()));
}

std::string errorJson(const std::string& texto) {
    try {
        const auto j = nlohmann::json::parse(texto);
        return j.dump();
    } catch (const nlohmann::json::exception& e) {
        return e.what();
    }
    return "";
}

struct Caso {
    const char* nombre;
    std::function<std::string()> explicar;
    std::string empieza;  // the whole reason, up to its detail
    std::string detalle;  // a fragment of the detail; empty when there must be none
};

const Caso kCasos[] = {
    {"DiscoLlenoDelArchivoNombrado", [] { return explicado(errorDeArchivo(ENOSPC), kArchivo); },
     "no queda espacio en el disco", ""},
    {"OtroArchivoSeNombra", [] { return explicado(errorDeArchivo(ENOENT, "/otra/carpeta")); },
     "«/otra/carpeta»: no existe", ""},
    {"SinPermiso", [] { return explicado(errorDeArchivo(EACCES), kArchivo); }, "no tiene permiso",
     ""},
    // A number we have no words of: the system's, in its own language.
    {"NumeroSinPalabrasPropias", [] { return explicado(errorDeArchivo(EXDEV), kArchivo); },
     "el sistema lo impide (detalle: ", "Invalid cross-device link"},
    {"SinMemoria", [] { return explicado(std::bad_alloc()); }, "no hay memoria suficiente", ""},
    {"JsonMalEscrito",
     [] {
         return explicado(std::runtime_error(kArchivo.string() + ": " + errorJson("{x")), kArchivo);
     },
     "error de sintaxis en la línea 1, columna 2 (detalle: ", "«{x»)"},
    {"NumeroDemasiadoGrande", [] { return explicado(std::runtime_error(errorJson("1e400"))); },
     "hay un número demasiado grande (detalle: ", "«1e400»)"},
    // What the reader quotes is cut as any quoted text is, whole or cut before already; its
    // English words around it go.
    {"NumeroDeCuatrocientosUnDigitos",
     [] { return qv4z::motivos::errorJsonLegible(errorJson(std::string(401, '9'))); },
     "hay un número demasiado grande (detalle: ", "«" + std::string(60, '9') + "...»)"},
    {"NumeroDeCuatrocientosUnDigitosYaCortado",
     [] { return explicado(std::runtime_error(errorJson(std::string(401, '9')))); },
     "hay un número demasiado grande (detalle: ", "«" + std::string(60, '9') + "...»)"},
    {"TextoPropioSinElArchivoNombrado",
     [] {
         return explicado(std::runtime_error(kArchivo.string() + ": falta la clave x"), kArchivo);
     },
     "falta la clave x", ""},
    {"CodigoDelSistema",
     [] {
         return qv4z::motivos::motivoDelSistema(std::error_code(EFBIG, std::generic_category()));
     },
     "no queda espacio en el disco", ""},
    {"VentanaSinPrefijoDeLaBiblioteca", [] { return explicadoEnVentana(errorDeArchivo(ENOSPC)); },
     "«/datos/informe.pdf»: no queda espacio en el disco", ""},
    {"VentanaConservaLasLineas",
     [] { return explicadoEnVentana(std::runtime_error("Revise:\n - uno\n - dos")); },
     "Revise:\n - uno\n - dos", ""},
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

class Motivos : public ::testing::TestWithParam<Caso> {};

TEST_P(Motivos, LaRazonLlanaPrimeroYElDetalleDespues) {
    const Caso& c = GetParam();
    const std::string texto = c.explicar();
    EXPECT_TRUE(texto.starts_with(c.empieza)) << texto;
    if (c.detalle.empty())
        EXPECT_EQ(texto, c.empieza);
    else
        EXPECT_NE(texto.find(c.detalle, c.empieza.size()), std::string::npos) << texto;
}

INSTANTIATE_TEST_SUITE_P(Casos, Motivos, ::testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nombre); });

// A path in a message: whole while it fits its bound; a longer one cut in its middle, its start
// and its end kept, the file's name whole however long the folders above it.
TEST(Motivos, UnaRutaLargaSeCortaPorEnMedioYConservaElNombre) {
    using qv4z::motivos::nombrado;
    const std::string hondo = "/home/usuario/" + std::string(150, 'c') + "/otra/mas/y";
    const std::string nombre(240, 'n');
    const struct {
        const char* que;
        std::string ruta, esperado;
    } casos[] = {
        {"corta", "/datos/informe.pdf", "«/datos/informe.pdf»"},
        {"bajo una carpeta honda", hondo + "/complemento/imagenes/informe/portada.png",
         "«/home/usuario/" + std::string(131, 'c') +
             ".../otra/mas/y/complemento/imagenes/informe/portada.png»"},
        {"un nombre largo", hondo + "/" + nombre + ".pdf",
         "«/home/usuario/cccccc.../" + nombre + ".pdf»"},
        {"un nombre que ninguna carpeta admite", std::string(300, 'n'),
         "«" + std::string(255, 'n') + "...»"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(nombrado(c.ruta), c.esperado);
    }
}

// A log line names its level once: a message that starts with the level's word does not get it
// again in front.
TEST(Motivos, UnaLineaDelRegistroDiceSuNivelUnaVez) {
    const auto antes = spdlog::default_logger();
    qv4z::motivos::registroEnErrorEstandar("norv");
    testing::internal::CaptureStderr();
    spdlog::error("Error en el archivo de configuración «a.json»: no es JSON válido");
    spdlog::error("no se puede leer «b»");
    spdlog::warn("Aviso: el catálogo es antiguo");
    spdlog::warn("Avisos del servidor: ninguno");
    spdlog::default_logger()->flush();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "norv: Error en el archivo de configuración «a.json»: no es JSON válido\n"
              "norv: Error: no se puede leer «b»\n"
              "norv: Aviso: el catálogo es antiguo\n"
              "norv: Aviso: Avisos del servidor: ninguno\n");
    spdlog::set_default_logger(antes);
}

}  // namespace
