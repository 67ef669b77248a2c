// norv ejemplo and norv volcar over broken and hostile files: each ends with
// its exit code and a message that names the file and the reason, and a
// summary of an earlier run is left byte for byte when the run fails.
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

#include "tests/apps/norv/ejecutarNorv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

std::string leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void escribir(const fs::path& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary) << bytes;
}

// A version record, then a record of `niveles` lists, each holding the one
// below twice through the memo: tiny on disk, 2^niveles items when expanded.
std::string bombaDeReferencias(int niveles) {
    std::string s = "S'QIVv2.3 Residencial'\r\np0\r\n.(lp0\r\n";
    for (int k = 1; k <= niveles; ++k) {
        const std::string previo = std::to_string(k - 1);
        s += "(lp" + std::to_string(k) + "\r\ng" + previo + "\r\nag" + previo + "\r\na";
    }
    return s + ".";
}

// The sample project with its building name given as a text holding a lone surrogate.
void nombreConSustituto(const fs::path& ruta) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.datosAdmin[qv4z::posiciones::datosAdmin::nombreEdificio] =
        qv4z::Valor::texto("Las Eras \xed\xa0\x80");
    qv4z::application::escribirArchivoProyectoHost(ruta, host);
}

struct Caso {
    const char* nombre;
    // Makes the input in the folder and returns its path.
    std::function<fs::path(const fs::path&)> preparar;
    int codigoEjemplo;
    int codigoVolcar;
    const char* motivo;        // in norv ejemplo's message
    bool soloSinRoot = false;  // root reads any file whatever its permissions
};

const Caso kCasos[] = {
    {"Vacio",
     [](const fs::path& d) {
         escribir(d / "vacio.qiv", "");
         return d / "vacio.qiv";
     },
     1, 1, "record 1 (version): no data left"},
    {"Cortado",
     [](const fs::path& d) {
         const std::string todo = leer(kEjemplo);
         escribir(d / "cortado.qiv", todo.substr(0, todo.size() / 2));
         return d / "cortado.qiv";
     },
     1, 1, "the project file is broken at record "},
    {"BombaDeReferencias",
     [](const fs::path& d) {
         escribir(d / "bomba.qiv", bombaDeReferencias(40));
         return d / "bomba.qiv";
     },
     1, 1, "record 2 (datosAdmin): shared references expand a value beyond"},
    {"Carpeta",
     [](const fs::path& d) {
         fs::create_directory(d / "carpeta.qiv");
         return d / "carpeta.qiv";
     },
     1, 1, "is a folder"},
    {"Fifo",
     [](const fs::path& d) {
         ::mkfifo((d / "tuberia.qiv").c_str(), 0600);
         return d / "tuberia.qiv";
     },
     1, 1, "not a regular file"},
    {"DevZero", [](const fs::path&) { return fs::path("/dev/zero"); }, 1, 1, "not a regular file"},
    {"NoExiste", [](const fs::path& d) { return d / "no-existe.qiv"; }, 1, 1,
     "cannot open: No such file or directory"},
    {"RutaBajoUnArchivo",
     [](const fs::path& d) {
         escribir(d / "archivo", "x");
         return d / "archivo" / "mio.qiv";
     },
     1, 1, "cannot open: Not a directory"},
    {"SinPermisoDeLectura",
     [](const fs::path& d) {
         fs::copy_file(kEjemplo, d / "cerrado.qiv");
         fs::permissions(d / "cerrado.qiv", fs::perms::none);
         return d / "cerrado.qiv";
     },
     1, 1, "cannot open: Permission denied", true},
    {"NombreDeArchivoNoUtf8", [](const fs::path& d) { return d / "mal\xff\x1b[2J.qiv"; }, 1, 1,
     "mal\\xff\\u001b[2J.qiv"},
    {"TextoNoUnicodeEnElProyecto",
     [](const fs::path& d) {
         nombreConSustituto(d / "sustituto.qiv");
         return d / "sustituto.qiv";
     },
     0, 0, "Aviso: el campo «nombreEdificio» del resumen no es Unicode válido"},
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

class EntradaRota : public pruebasNorv::ConCarpetaTemporal,
                    public ::testing::WithParamInterface<Caso> {};

TEST_P(EntradaRota, CodigoMensajeYResumenPrevio) {
    const Caso& c = GetParam();
    if (c.soloSinRoot && ::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const fs::path archivo = c.preparar(dir);
    const fs::path salida = dir / "salida";
    fs::create_directory(salida);
    const std::string previo = "{\"previo\": true}\n";
    escribir(salida / "resumen.json", previo);

    auto r = pruebasNorv::ejecutarNorv("ejemplo --proyecto '" + archivo.string() + "' --salida '" +
                                       salida.string() + "'");
    EXPECT_EQ(r.codigo, c.codigoEjemplo) << r.salida;
    EXPECT_NE(r.salida.find(c.motivo), std::string::npos) << r.salida;
    // No raw control character reaches the terminal.
    EXPECT_EQ(r.salida.find('\x1b'), std::string::npos) << r.salida;
    if (c.codigoEjemplo != 0) {
        EXPECT_NE(r.salida.find("norv ejemplo: No se puede abrir el proyecto «"), std::string::npos)
            << r.salida;
        if (archivo.string().find('\xff') == std::string::npos) {
            EXPECT_NE(r.salida.find("«" + archivo.string() + "»: "), std::string::npos) << r.salida;
        }
        // The file is named once, in the lead.
        EXPECT_EQ(r.salida.find(archivo.string() + ": "), std::string::npos) << r.salida;
        EXPECT_EQ(leer(salida / "resumen.json"), previo);
    } else {
        EXPECT_NE(leer(salida / "resumen.json"), previo);
    }

    r = pruebasNorv::ejecutarNorv("volcar '" + archivo.string() + "'");
    EXPECT_EQ(r.codigo, c.codigoVolcar) << r.salida;
    EXPECT_EQ(r.salida.find('\x1b'), std::string::npos) << r.salida;
    if (c.codigoVolcar != 0) {
        EXPECT_NE(r.salida.find("norv volcar: No se puede leer el proyecto «"), std::string::npos)
            << r.salida;
    }
}

INSTANTIATE_TEST_SUITE_P(Norv, EntradaRota, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return i.param.nombre; });

class Norv : public pruebasNorv::ConCarpetaTemporal {};

// The summary's text with a lone surrogate is written with U+FFFD, still valid JSON.
TEST_F(Norv, TextoNoUnicodeSeEscribeConSustitucion) {
    nombreConSustituto(dir / "sustituto.qiv");
    auto r = pruebasNorv::ejecutarNorv("ejemplo --proyecto '" + (dir / "sustituto.qiv").string() +
                                       "' --salida '" + dir.string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    const std::string resumen = leer(dir / "resumen.json");
    const auto i = resumen.find("\"nombreEdificio\"");
    ASSERT_NE(i, std::string::npos);
    EXPECT_EQ(resumen.substr(i, resumen.find('\n', i) - i),
              "\"nombreEdificio\": \"Las Eras \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\",");
}

// A folder the summary cannot go into stops the run before the job.
TEST_F(Norv, SalidaQueNoEsCarpetaSeRechazaAntes) {
    escribir(dir / "ocupado", "x");
    auto r = pruebasNorv::ejecutarNorv("ejemplo --salida '" + (dir / "ocupado").string() + "'");
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_NE(r.salida.find("No se puede escribir en la carpeta de salida"), std::string::npos)
        << r.salida;
    EXPECT_EQ(r.salida.find("Proyecto: "), std::string::npos) << r.salida;
}

}  // namespace
