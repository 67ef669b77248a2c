// The HTTPS layer and the server protocol against a local server with a fresh authority.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "plataforma/libreriaQV4Z/funcionesBD.h"
#include "plataforma/libreriaQV4Z/https.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/servidorCatalogo.h"
#include "tests/comun/servidorMudo.h"

namespace {

namespace fs = std::filesystem;
namespace https = libreriaQV4Z::https;
namespace bd = libreriaQV4Z::funcionesBD;

// Sends real HTTPS requests to a local catalogue server and checks both the results and the exact
// words of the failures. The server and its folder are created once and shared by the suite, so a
// test that changes an answer must set it back to normal before it ends. Requests carry the
// server's own authority in their options, while the protocol test sets those options globally
// because its calls take none. Two tests bring another peer, one that stays silent and one that
// speaks plain HTTP. A last suite needs no server and checks how a response body is reduced to
// readable words.
class Https : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The folder must exist before the server, which is given a path inside it for its
        // certificates.
        carpeta = std::make_unique<pruebas::CarpetaTemporal>();
        dir = carpeta->ruta();
        servidor = new pruebasNorv::ServidorCatalogo(
            fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo", dir / "certificados");
    }
    static void TearDownTestSuite() {
        // Reverse order of creation: the server goes before the folder that holds its certificates
        // is released.
        delete servidor;
        servidor = nullptr;
        carpeta.reset();
    }
    // Returns a fresh copy with just the authority file set, so a test can tighten limits on its
    // own copy without touching the others.
    https::Opciones conCA() const {
        https::Opciones o;
        o.ficheroCA = servidor->certificados().ca.string();
        return o;
    }
    // GoogleTest creates a new fixture object per test, so whatever must outlive one test has to
    // be static.
    static inline std::unique_ptr<pruebas::CarpetaTemporal> carpeta;
    static inline fs::path dir;
    static inline pruebasNorv::ServidorCatalogo* servidor = nullptr;
};

TEST_F(Https, SinLaAutoridadElCertificadoNoSeAcepta) {
    try {
        // Default options do not name the test authority, so the certificate cannot be verified.
        // The same address succeeds below with the authority given, which shows that the address
        // itself was not the cause.
        https::get(servidor->server() + "/descargaGrupo/norv", https::Opciones{});
        FAIL();
    } catch (const https::ErrorConexion& e) {
        EXPECT_NE(std::string(e.what()).find(servidor->server()), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(https::get(servidor->server() + "/descargaGrupo/norv", conCA()));
}

// An error status is said with the server's own words (an error page's), or as empty.
TEST_F(Https, EstadosDeErrorYDireccionesQueNoSonHttp) {
    // This stays in force on the shared server until the line further down that sets it back to
    // normal.
    servidor->fijarRespuesta("descargaGrupo", pruebasNorv::Respuesta::pagina503);
    const struct {
        std::string url, texto;
    } estados[] = {
        {servidor->server() + "/noHay/funcion/aqui",
         "el servidor respondió con el estado HTTP 404 y una respuesta vacía"},
        {servidor->server() + "/descargaGrupo/norv",
         std::string("el servidor respondió con el estado HTTP 503 (detalle: ") +
             pruebasNorv::kPalabrasPagina503 + ")"},
    };
    for (const auto& c : estados) {
        try {
            https::get(c.url, conCA());
            ADD_FAILURE() << c.url;
        } catch (const https::ErrorConexion& e) {
            // Equality, not a search: the message is the address, a colon and the text, with
            // nothing before or after.
            EXPECT_EQ(e.what(), c.url + ": " + c.texto);
        }
    }
    servidor->fijarRespuesta("descargaGrupo", pruebasNorv::Respuesta::normal);
    // Another scheme and a port where no listener is expected must both surface as the same
    // exception type as an error status.
    EXPECT_THROW(https::get("file:///etc/passwd", conCA()), https::ErrorConexion);
    EXPECT_THROW(https::get("https://127.0.0.1:1/", conCA()), https::ErrorConexion);
}

TEST_F(Https, UnCuerpoMayorQueElLimiteEsUnFallo) {
    auto o = conCA();
    // The body of this table is larger than 100 bytes, so the request must fail rather than hand
    // over a truncated body.
    o.limiteCuerpo = 100;
    try {
        https::get(servidor->server() + "/descargaMaterial/norv", o);
        FAIL();
    } catch (const https::ErrorConexion& e) {
        EXPECT_NE(std::string(e.what()).find("supera el límite de 100 bytes"), std::string::npos);
    }
}

TEST_F(Https, LaDescargaAArchivoSoloReemplazaConAlgoAceptado) {
    const auto destino = dir / "grupo.json";
    // Written through a temporary stream, so the old content is on disk before the download
    // starts.
    std::ofstream(destino) << "anterior";
    const auto url = servidor->server() + "/descargaGrupo/norv";
    // The callback returns its reason for refusing the body. That must end in ErrorContenido,
    // leave the old file in place and leave no ".descarga" file beside it.
    EXPECT_THROW(
        https::descargarArchivo(
            url, destino, [](std::string_view) { return std::string("no me gusta"); }, conCA()),
        https::ErrorContenido);
    std::ifstream f(destino);
    std::string s((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(s, "anterior");
    EXPECT_FALSE(fs::exists(dir / "grupo.json.descarga"));
}

// A server that takes the connection and says nothing is waited for once in a run of requests
// that share what did not answer: its later requests fail at once with the same time-out, while
// another server is still asked.
TEST_F(Https, UnServidorQueNoRespondeNoSeVuelveAPreguntar) {
    pruebasNorv::ServidorMudo mudo;
    auto o = conCA();
    // One second bounds the wait for the silent server and keeps the test short.
    o.segundosConexion = o.segundosTotal = 1;
    // Held by shared pointer in the options, so the requests made with them see the same record of
    // servers that did not answer.
    o.sinRespuesta = std::make_shared<https::ServidoresSinRespuesta>();
    std::string primera;
    for (const char* ruta : {"static/a.png", "static/b.png", "norv/descargaGrupo/norv"}) {
        SCOPED_TRACE(ruta);
        try {
            https::get(mudo.direccion() + ruta, o);
            ADD_FAILURE() << "sin error";
        } catch (const https::ErrorConexion& e) {
            EXPECT_EQ(e.motivo(), "el servidor no ha respondido a tiempo");
            if (primera.empty()) primera = e.what();
            // Later failures repeat the first message word for word, including its address: the
            // request for b.png still reports a.png.
            EXPECT_EQ(e.what(), primera);
        }
    }
    EXPECT_NE(primera.find(mudo.direccion() + "static/a.png: "), std::string::npos) << primera;
    // A single connection for three requests shows that the second and third never reached the
    // network.
    EXPECT_EQ(mudo.conexiones(), 1);
    // Same options and same record, but a different server: the memory of a time-out must not
    // block others.
    EXPECT_NO_THROW(https::get(servidor->server() + "/descargaGrupo/norv", o));
}

// An https:// address whose port speaks plain HTTP: the secure connection refused in our words,
// not the security library's.
TEST_F(Https, UnPuertoSinHttpsSeDiceEnPalabrasPropias) {
    const int escucha = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(escucha, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port stays 0 from the zeroed structure, so the system picks a free one. The getsockname
    // call then writes the chosen port back, from where the address below takes it.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof a;
    ASSERT_EQ(::bind(escucha, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Listening starts before the thread does, so a connection that arrives before accept is
    // called simply waits in the queue.
    ASSERT_EQ(::listen(escucha, 1), 0);
    ASSERT_EQ(::getsockname(escucha, reinterpret_cast<sockaddr*>(&a), &largo), 0);
    std::thread http([escucha] {
        const int c = ::accept(escucha, nullptr, nullptr);
        if (c < 0) return;
        char buf[1024];
        // What arrives is the start of a TLS handshake. Its content is irrelevant; it is read so
        // that the answer goes out after the client has spoken.
        [[maybe_unused]] const auto leidos = ::read(c, buf, sizeof buf);
        const std::string_view respuesta =
            "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        [[maybe_unused]] const auto escritos = ::write(c, respuesta.data(), respuesta.size());
        ::close(c);
    });
    auto o = conCA();
    o.segundosConexion = o.segundosTotal = 5;
    const std::string url = "https://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/norv";
    try {
        https::get(url, o);
        ADD_FAILURE() << "sin error";
    } catch (const https::ErrorConexion& e) {
        EXPECT_EQ(e.motivo(), "no se ha podido establecer una conexión segura con el servidor");
        EXPECT_EQ(e.detalle(), url +
                                   ": en esa dirección no responde un servidor seguro (HTTPS); "
                                   "quizá sea una dirección http://");
    }
    // A thread still joinable at its destruction would terminate the program. Joining first also
    // ensures that the listening socket is no longer in use when it is closed.
    http.join();
    ::close(escucha);
}

TEST_F(Https, ProtocoloDelServidor) {
    // The catalogue calls below take no options, so the authority has to be set globally. The last
    // line of the test restores the defaults for the code that runs after it.
    https::fijarOpciones(conCA());
    EXPECT_TRUE(
        bd::OnComprobarVersionBDActual(servidor->server(), "esLaVersionActual", "norv", "2026.1"));
    EXPECT_FALSE(bd::OnComprobarVersionBDActual(servidor->server(), "esLaVersionActual", "norv",
                                                "1.0 beta"));
    // Sent percent-encoded (a bare blank is no valid address); the server reads it decoded.
    EXPECT_EQ(servidor->peticiones().back(), "/norv/esLaVersionActual/norv/1.0 beta");
    auto j = bd::descargaDatosDelServidor(servidor->server(), "norv", "descargaGrupo");
    // The rows sit one level down: j[0] is the list of the table and j[0][0] its first row. ASSERT
    // guards the indexing that follows.
    ASSERT_TRUE(j[0].is_array());
    EXPECT_EQ(j[0][0]["fields"]["nombre"], "NORV");
    // A body that is not JSON with its words, or said empty.
    servidor->fijarRespuesta("descargaProducto", pruebasNorv::Respuesta::html);
    try {
        bd::descargaDatosDelServidor(servidor->server(), "norv", "descargaProducto");
        FAIL();
    } catch (const bd::ErrorDatos& e) {
        // "Mantenimiento" is all that the message keeps of the HTML page the server sent in place
        // of JSON.
        EXPECT_EQ(e.what(), servidor->server() +
                                "/descargaProducto/norv: la respuesta del servidor no es JSON "
                                "válido (detalle: Mantenimiento)");
    }
    servidor->fijarRespuesta("descargaProducto", pruebasNorv::Respuesta::normal);
    // The inner handler compares the words and throws again, so the outer macro can check the
    // type. If nothing is thrown, the macro fails as well.
    EXPECT_THROW(
        {
            try {
                // No request is made here; the address serves for the message. A body of blanks
                // and line ends counts as empty.
                bd::leerRespuestaTabla(" \r\n", "https://x/descargaProducto/norv");
            } catch (const bd::ErrorDatos& e) {
                EXPECT_STREQ(e.what(),
                             "https://x/descargaProducto/norv: la respuesta del servidor está "
                             "vacía");
                throw;
            }
        },
        bd::ErrorDatos);
    https::fijarOpciones({});
}

// What a message says of a body: an error page's words, without its markup, code or styles;
// a text folded; a long one cut on a word; nothing for a body without words or not text.
TEST(PalabrasDeRespuesta, UnCuerpoReducidoASusPalabras) {
    // The page mixes what must survive with what must go: the title and text stay, the style,
    // script and comment disappear. The "<" inside the script and the ">" inside a quoted
    // attribute must not confuse the reader of tags. Named and numeric entities are decoded, while
    // the unknown &bogus; stays as written.
    const std::string pagina = R"(<!DOCTYPE html>
<html><head><title>503 Service Unavailable</title>
<style>body { font-family: sans-serif; }</style>
<script type="text/javascript">window.reintentar = function () { return 1 < 2; };</script></head>
<body><!-- balanceador 7 -->
<h1>Servicio no disponible</h1><p>El servidor est&aacute; en mantenimiento &mdash; vuelva a
intentarlo <b>m&aacute;s tarde</b>&#46;</p><p title="a > b">&#x263A; &bogus; R&amp;D</p>
</body></html>)";
    // The opening words take 27 characters and a blank, followed by 300 letters without a break.
    // With a limit of 40 the cut falls inside that run and moves back to the last whole word.
    const std::string largo = "El servicio de certificados " + std::string(300, 'x');
    // The binary case gives its length explicitly, since a plain literal would end at the first
    // zero byte. A lone 0xF3 is not valid UTF-8 and comes out as the replacement character, the
    // bytes EF BF BD.
    const struct {
        const char* nombre;
        std::string cuerpo, palabras;
        // The limit counts the words without the closing dots. With 9, "uno dos t" is cut back to
        // "uno dos"; with 7 the cut already falls at the end of a word, and both give "uno
        // dos...".
        std::size_t maximo = 200;
    } casos[] = {
        {"pagina", pagina,
         "503 Service Unavailable Servicio no disponible El servidor está en mantenimiento — "
         "vuelva a intentarlo más tarde. ☺ &bogus; R&D"},
        {"texto", "  Upstream  connect error\r\n\tor disconnect  ",
         "Upstream connect error or disconnect"},
        {"textoConMenor", "a < b &amp; c", "a < b &amp; c"},  // not markup: as it is
        {"xml", "<?xml version=\"1.0\"?><error><code>42</code><msg>Cuota agotada</msg></error>",
         "42 Cuota agotada"},
        {"cortadoEnUnaPalabra", "uno dos tres cuatro", "uno dos...", 9},
        {"cortadoTrasUnaPalabra", "uno dos tres", "uno dos...", 7},
        {"palabraLarga", largo, "El servicio de certificados...", 40},
        // A JSON answer: its reason's words, never the document.
        {"jsonDetalle", R"({"detail": "Servicio en\n mantenimiento"})",
         "Servicio en mantenimiento"},
        {"jsonOAuth", R"({"error": "invalid_grant", "error_description": "Token caducado"})",
         "Token caducado"},
        {"jsonAnidado", R"( {"error": {"code": 7, "message": "Cuota agotada"}})", "Cuota agotada"},
        {"jsonLista", R"([{"loc": ["body"], "msg": "falta el campo"}, "y otro", 3])",
         "falta el campo; y otro"},
        {"jsonSinMotivo", R"({"ok": false, "codigo": 7, "detail": null})", ""},
        {"jsonCortado", R"({"detail": "uno dos tres"})", "uno dos...", 9},
        {"pareceJsonYNoLoEs", "{no es json}", "{no es json}"},
        // Read as the other roads' JSON readers read one.
        {"jsonConMarcaDeOrden", "\xEF\xBB\xBF{\"detail\": \"Servicio parado\"}", "Servicio parado"},
        {"jsonNoUtf8", "{\"detail\": \"Sin conexi\xf3n\"}", "Sin conexi\xef\xbf\xbdn"},
        {"jsonTexto", " \"Cuota agotada\" ", "Cuota agotada"},
        {"vacio", "", ""},
        {"blancos", " \r\n ", ""},
        {"soloMarcado", "<html><body></body></html>", ""},
        {"scriptSinCierre", "<p>Antes</p><script>var x = '<p>no</p>';", "Antes"},
        {"binario", std::string("\x89PNG\r\n\x1a\n\0\0", 10), ""},
        {"noUtf8", "Error en la conexi\xf3n", "Error en la conexi\xef\xbf\xbdn"},
    };
    for (const auto& c : casos) {
        // Names the case in a failure, since the loop runs them in a single test.
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(https::palabrasDeRespuesta(c.cuerpo, c.maximo), c.palabras);
    }
}

}  // namespace
