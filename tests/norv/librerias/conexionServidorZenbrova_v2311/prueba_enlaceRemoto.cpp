// The plug-in server client: pictures replaced only by a complete picture, refused names,
// the plug-in update check over HTTPS with its reason, JSON by function name.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "norv/librerias/conexionServidorZenbrova_v2311/enlaceRemoto.h"
#include "plataforma/libreriaQV4Z/funcionesBD.h"
#include "plataforma/libreriaQV4Z/https.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/servidorCatalogo.h"

namespace {

namespace fs = std::filesystem;
namespace er = norv::conexionServidorZenbrova;

// Binary mode keeps the bytes as stored, so two pictures compare exactly. A file that cannot be
// opened reads as an empty string.
std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The whole suite shares one temporary folder, one server and that server's request log, so a test
// that counts requests has to clear the log first. The client writes its downloads under dir /
// "vistas", beside the served catalogue.
class EnlaceRemoto : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        carpeta = std::make_unique<pruebas::CarpetaTemporal>();
        dir = carpeta->ruta();
        const auto catalogo = dir / "catalogo";
        fs::create_directories(catalogo / "imagenes" / "vistas");
        // Only the JSON files at the top level are copied, since the iterator does not go down
        // into subfolders. The pictures are added one by one below.
        for (const auto& e :
             fs::directory_iterator(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo"))
            if (e.path().extension() == ".json")
                fs::copy_file(e.path(), catalogo / e.path().filename());
        // The blank in the copied name makes the download deal with a character that cannot stand
        // as it is in a URL.
        fs::copy_file(fs::path(NORV_RAIZ_FUENTE) / "datos/catalogo/imagenes/vistas/tipo_sate.png",
                      catalogo / "imagenes/vistas/con blanco.png");
        // A page under a picture's name: the extension passes, so only a look at the content can
        // refuse it. The temporary stream closes at the end of the statement, which leaves the
        // file complete before the server starts.
        std::ofstream(catalogo / "imagenes/vistas/texto.png") << "<html>no</html>";
        servidor = new pruebasNorv::ServidorCatalogo(catalogo, dir / "certificados");
        libreriaQV4Z::https::Opciones o;
        // The CA file comes from the server object, so the client's options can be filled only
        // once the server exists.
        o.ficheroCA = servidor->certificados().ca.string();
        libreriaQV4Z::https::fijarOpciones(o);
    }
    static void TearDownTestSuite() {
        // The server goes before the folder it was built on.
        delete servidor;
        servidor = nullptr;
        carpeta.reset();
    }
    // Returns the reason for a failure; an empty string means the picture was saved.
    std::string descargar(const std::string& imagen) {
        return er::descargarImagen(imagen, dir / "vistas", "vistas", "norv",
                                   servidor->serverImagenes());
    }
    static inline std::unique_ptr<pruebas::CarpetaTemporal> carpeta;
    static inline fs::path dir;
    static inline pruebasNorv::ServidorCatalogo* servidor = nullptr;
};

// The target folder is new only while this test runs before the ones that create dir / "vistas"
// themselves, so it should stay first.
TEST_F(EnlaceRemoto, DescargaUnNombreConBlancoEnUnaCarpetaNueva) {
    EXPECT_EQ(descargar("con blanco.png"), "");
    EXPECT_EQ(leer(dir / "vistas" / "con blanco.png"),
              leer(dir / "catalogo/imagenes/vistas/con blanco.png"));
    // The log holds the decoded path, with the blank and not its escape.
    EXPECT_EQ(servidor->peticiones().back(), "/static/media/librerias/norv/vistas/con blanco.png");
}

// Two different failures: noExiste.png is not in the catalogue, while texto.png is there but holds
// HTML. In both cases the earlier copy must survive byte for byte.
TEST_F(EnlaceRemoto, UnFalloDejaLaCopiaAnteriorYDaElMotivo) {
    fs::create_directories(dir / "vistas");
    for (const char* nombre : {"noExiste.png", "texto.png"}) {
        std::ofstream(dir / "vistas" / nombre) << "anterior";
        const auto motivo = descargar(nombre);
        EXPECT_NE(motivo.find(servidor->serverImagenes()), std::string::npos) << motivo;
        EXPECT_EQ(leer(dir / "vistas" / nombre), "anterior") << nombre;
    }
    EXPECT_NE(descargar("texto.png").find("no es una imagen"), std::string::npos);
}

TEST_F(EnlaceRemoto, NombresQueNoSonUnArchivoDeLaCarpetaSeRechazanSinPedirNada) {
    // Requests from earlier tests are dropped here, so the empty log at the end proves that no
    // refused name reached the server.
    servidor->olvidarPeticiones();
    fs::create_directories(dir / "vistas");
    // This is the file that "../fuera.png" and "a/../../fuera.png" would reach from dir /
    // "vistas"; its content is checked again at the end.
    std::ofstream(dir / "fuera.png") << "mío";
    // The explicit length 7 keeps the null byte inside "a\0b.png". Built from the literal alone,
    // the string would stop at the null and become the ordinary name "a".
    for (const std::string& nombre :
         {std::string(), std::string("../fuera.png"), std::string("a/../../fuera.png"),
          std::string("/etc/passwd"), std::string("C:fuera.png"), std::string("sub\\x.png"),
          std::string("a\0b.png", 7), std::string("carpeta/")}) {
        EXPECT_FALSE(er::motivoNombreImagenNoValido(nombre).empty()) << nombre;
        EXPECT_FALSE(descargar(nombre).empty()) << nombre;
    }
    EXPECT_TRUE(servidor->peticiones().empty());
    EXPECT_EQ(leer(dir / "fuera.png"), "mío");
    // A subfolder with a forward slash is allowed, so the slash alone is not what gets a name
    // refused.
    EXPECT_TRUE(er::motivoNombreImagenNoValido("sub/ok.png").empty());
}

TEST_F(EnlaceRemoto, FirmasDeImagen) {
    // The first bytes decide: what follows the PNG, JPEG or GIF signature here is no real picture
    // data.
    EXPECT_TRUE(er::motivoNoEsImagen("\x89PNG\r\n\x1a\n...").empty());
    EXPECT_TRUE(er::motivoNoEsImagen("\xFF\xD8\xFF\xE0").empty());
    EXPECT_TRUE(er::motivoNoEsImagen("GIF89a...").empty());
    EXPECT_FALSE(er::motivoNoEsImagen("").empty());
    EXPECT_FALSE(er::motivoNoEsImagen("<html>").empty());
}

TEST_F(EnlaceRemoto, LaComprobacionDelComplementoDaElMotivoDeUnFallo) {
    std::ostringstream log;
    spdlog::set_default_logger(std::make_shared<spdlog::logger>(
        "pruebas", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
    const std::string host =
        servidor->serverImagenes().substr(8, servidor->serverImagenes().size() - 9);
    const auto r = er::comprobarVersionActualComplemento("2.3", "Norv", host);
    // A failed check answers "up to date" with no download address, so the failure shows only in
    // the error field and in the log.
    EXPECT_TRUE(r.esVersionActual);
    EXPECT_EQ(r.urlDescargaNuevaVersion, "");
    EXPECT_NE(r.error.find("https://" + host + "/controlUsoComplemento/comprobarVersion/Norv/2.3"),
              std::string::npos)
        << r.error;
    EXPECT_NE(log.str().find("warning"), std::string::npos);
}

TEST_F(EnlaceRemoto, JsonPorFuncionYFormulario) {
    const auto j = er::descargaDatosEnJSONDelServidor(servidor->server(), "descargaGrupo/norv");
    EXPECT_TRUE(j.is_array());
    // A page in place of JSON, said with its words.
    servidor->fijarRespuesta("descargaSolucion", pruebasNorv::Respuesta::html);
    try {
        er::descargaDatosEnJSONDelServidor(servidor->server(), "descargaSolucion/norv");
        // Without this line, a call that returned normally would let the test pass.
        ADD_FAILURE() << "sin error";
    } catch (const libreriaQV4Z::funcionesBD::ErrorDatos& e) {
        EXPECT_EQ(e.what(), servidor->server() +
                                "/descargaSolucion/norv: la respuesta del servidor no es JSON "
                                "válido (detalle: Mantenimiento)");
    }
    // A blank becomes "+", an "&" inside a value is escaped so that it does not split the pair,
    // and an empty value keeps its "=".
    EXPECT_EQ(er::codificarFormulario({{"a b", "c&d"}, {"x", ""}}), "a+b=c%26d&x=");
    // A connection that cannot be made gives an empty optional, not an exception.
    EXPECT_FALSE(er::conexion({}, "1", "https://127.0.0.1:1", "Norv").has_value());
}

}  // namespace
