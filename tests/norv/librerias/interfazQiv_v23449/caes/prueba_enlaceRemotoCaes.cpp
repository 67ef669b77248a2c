// The certificate servers' client and the submission of an action against a local HTTPS
// server (authority made for the run): token then action, multipart, error replies, refused
// and slow servers, a certificate from another authority; no secret in any text given back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "norv/librerias/interfazQiv_v23449/caes/enlaceRemoto.h"
#include "norv/librerias/interfazQiv_v23449/caes/fichas.h"
#include "norv/librerias/interfazQiv_v23449/caes/models.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "tests/comun/certificadosPrueba.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/servidorCaes.h"

namespace {

using namespace norv::interfazQiv;
using namespace norv::interfazQiv::caes;
using nlohmann::json;
namespace fs = std::filesystem;

// Test values unlike any ordinary text, so that finding one in a message can only mean a leak.
// kToken must also equal the token the local server hands out by default: the first test expects
// it in the Bearer header without ever setting a token reply.
const char* const kClientId = "idCliente0123456789";
const char* const kSecret = "secretoCliente9876543210";
const char* const kPassword = "clave_consulta1";
const char* const kIntrospeccion = "tokenIntrospeccion42";
const char* const kToken = "tokenDeAcceso777";

// An error page as a proxy in front of a server gives it, and the words the user reads of it.
const char* const kPaginaDeError = R"(<!DOCTYPE html>
<html><head><title>503 Service Unavailable</title>
<style>h1 { color: red; }</style><script>var reintento = 30;</script></head>
<body><h1>Servicio no disponible</h1>
<p>El servidor est&aacute; en mantenimiento.</p></body></html>)";
// The page above reduced to its words: title, heading and paragraph in order, tags dropped along
// with the contents of style and script, &aacute; decoded to á, and line breaks turned into single
// spaces. The tests compare it letter by letter, so a change in the page needs the same change
// here.
const char* const kPalabrasDeLaPagina =
    "503 Service Unavailable Servicio no disponible El servidor está en mantenimiento.";

// The two servers on one port: /cuentas/ (account server) and /caes/gestion/.
using Servidores = pruebasNorv::ServidoresCaes;

// Runs once before the first test: the models have to be registered before a fixture creates
// objects of them, and the variables must exist before a secret is read from them.
class Entorno : public ::testing::Environment {
  public:
    void SetUp() override {
        inicializarModels();
        // The final 1 overwrites a value already present in the environment, so the run does not
        // depend on the machine's own settings.
        setenv("PRUEBA_CAES_ID", kClientId, 1);
        setenv("PRUEBA_CAES_SECRETO", kSecret, 1);
        setenv("PRUEBA_CAES_PASSWORD", kPassword, 1);
        setenv("PRUEBA_CAES_INTROSPECCION", kIntrospeccion, 1);
    }
};
// Registered during static initialisation, before RUN_ALL_TESTS. GoogleTest takes ownership of the
// object and deletes it, so the pointer must not be deleted here.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

using Secreto = norv::tablasPermanentes::Secreto;

// GoogleTest builds a new fixture for each test, so the server, its recorded requests, the folder
// and the settings start afresh; a test may change a or s freely.
class Enlace : public ::testing::Test {
  protected:
    void SetUp() override {
        // The server comes first because both base addresses and the authority's file in the
        // settings are taken from it.
        s = std::make_unique<Servidores>(carpeta / "ca");
        a.caes.server = s->server();
        a.caes.serverCaes = s->serverCaes();
        a.caes.email = "consulta@norv.example";
        // The settings get the name of the setting and of its environment variable, not the value.
        // A message about a missing secret can then name the variable.
        a.caes.client_id = Secreto::deEntorno("caes.client_id", "PRUEBA_CAES_ID");
        a.caes.client_secret = Secreto::deEntorno("caes.client_secret", "PRUEBA_CAES_SECRETO");
        a.caes.passwordConsulta =
            Secreto::deEntorno("caes.passwordConsulta", "PRUEBA_CAES_PASSWORD");
        a.caes.tokenIntrospeccion =
            Secreto::deEntorno("caes.tokenIntrospeccion", "PRUEBA_CAES_INTROSPECCION");
        // The client has to trust the authority made for this run; with another authority's file
        // the same server is refused, as the test of connection failures shows.
        a.opciones.ficheroCA = s->cert.ca.string();
        a.opciones.segundosConexion = 5;
        // Limit for the whole request in seconds. The time-out tests lower it to 1 and make the
        // server wait longer than that.
        a.opciones.segundosTotal = 5;
    }
    // Stops the server while the temporary folder with its certificates still exists, as the
    // fixture's members are destroyed after TearDown.
    void TearDown() override { s.reset(); }
    // No secret in any text the client gives back.
    static void sinSecretos(const std::string& t) {
        // Looks for the five values as plain substrings; on a failure the whole text is printed to
        // show where the value slipped in.
        for (const char* x : {kClientId, kSecret, kPassword, kIntrospeccion, kToken})
            EXPECT_EQ(t.find(x), std::string::npos) << t;
    }

    // Must stay declared before carpeta, which is initialised from it: members are built in the
    // order of their declaration.
    pruebas::CarpetaTemporal temporal_;
    const fs::path carpeta = temporal_.ruta();
    std::unique_ptr<Servidores> s;
    AjustesServidores a;
};

TEST_F(Enlace, WithoutTokenAsksOneThenPostsTheFormWithTheBearer) {
    // Replies for the action's address, used in order, one per post. Token requests take none of
    // them; their reply is set with estadoToken and respuestaToken.
    s->acciones = {{200, R"({"precioCAEkWh": 0.01, "ahorroEnergetico": 1000})"}};
    std::vector<std::string> lineas;
    // The first nullopt is the token, so one is requested; the second is the report, so the form
    // goes without a file.
    Respuesta r = postCreacionActuacionCae({{"a", "1 & 2"}, {"aceptado", textoBandera(false)}},
                                           std::nullopt, std::nullopt, a, &lineas);
    ASSERT_TRUE(r) << r.fallo;
    EXPECT_EQ((*r.json)["ahorroEnergetico"], 1000);
    const auto v = s->peticiones();
    // An ASSERT, not an EXPECT, because the lines below index both requests and would read past
    // the end of a shorter list.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].ruta, "/cuentas/o/token/");
    // The whole body is compared, so the order of the fields and the fixed user name
    // usuarioConsulta are part of what is checked.
    EXPECT_EQ(v[0].cuerpo,
              std::string("client_id=") + kClientId + "&client_secret=" + kSecret +
                  "&grant_type=password&username=usuarioConsulta&password=" + kPassword);
    EXPECT_EQ(v[1].ruta, "/caes/gestion/creacionActuacionCaeDesdeQiv/");
    EXPECT_EQ(v[1].autorizacion, std::string("Bearer ") + kToken);
    // Sent unencoded, the & would end the field at "1 "; the value coming back whole shows that it
    // was encoded.
    EXPECT_EQ(v[1].campos.at("a"), "1 & 2");
    // Flags travel as the words True and False with a capital letter, not as JSON's true and
    // false.
    EXPECT_EQ(v[1].campos.at("aceptado"), "False");
    EXPECT_TRUE(lineas.empty());
}

TEST_F(Enlace, AGivenTokenEvenEmptyIsUsedAlone) {
    // An empty string is still a given token, unlike nullopt: no token is requested and the action
    // is the single request recorded.
    Respuesta r = postCreacionActuacionCae({}, std::string(), std::nullopt, a, nullptr);
    ASSERT_TRUE(r);
    const auto v = s->peticiones();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].autorizacion, "Bearer");  // "Bearer " with nothing after; trimmed on the wire
}

TEST_F(Enlace, AFileGoesMultipartUnderUploadFileWithItsBaseName) {
    const fs::path informe = carpeta / "informe conjunto.pdf";
    // The length 6 is needed because the text holds a zero byte: without it the string would end
    // after "%PDF", at 4 bytes. The unnamed stream closes at the end of the statement, so the file
    // is complete before it is posted.
    std::ofstream(informe, std::ios::binary) << std::string("%PDF\0\xff", 6);
    Respuesta r = postCreacionActuacionCae({{"ficha", "{}"}}, kToken, informe, a, nullptr);
    ASSERT_TRUE(r) << r.fallo;
    const auto v = s->peticiones();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].tipo.find("multipart/form-data"), std::string::npos);
    EXPECT_EQ(v[0].campos.at("ficha"), "{}");
    // The server records the form field and the file name joined by a colon. The folder must not
    // appear, as only the base name is sent.
    EXPECT_EQ(v[0].nombreArchivo, "upload_file:informe conjunto.pdf");
    EXPECT_EQ(v[0].archivo, std::string("%PDF\0\xff", 6));
}

TEST_F(Enlace, AReportThatIsNoRegularFileOrTooBigPostsNothing) {
    // A limit of 3 bytes against a file of 4 ("1234"), so size alone is the reason for refusing
    // it.
    a.limiteInforme = 3;
    const fs::path grande = carpeta / "g.pdf";
    std::ofstream(grande) << "1234";
    // Three ways to fail: a folder, a path that does not exist and a file over the limit. Each is
    // found before anything is sent, even though a token is given.
    for (const fs::path& f : {carpeta, carpeta / "falta.pdf", grande}) {
        Respuesta r = postCreacionActuacionCae({}, kToken, f, a, nullptr);
        EXPECT_FALSE(r);
        EXPECT_NE(r.fallo.find("informe"), std::string::npos) << r.fallo;
    }
    EXPECT_TRUE(s->peticiones().empty());
}

TEST_F(Enlace, ErrorStatusWithJsonIsTheReplyWithItsStatusAnHtmlPageIsAFailure) {
    s->acciones = {{400, R"({"error": "ficha incompleta"})"}, {500, "<html>Error</html>"}};
    Respuesta r1 = postCreacionActuacionCae({}, kToken, std::nullopt, a, nullptr);
    // A reply that parses as JSON counts as a reply even at 400. Code that uses it must look at
    // estado as well, since a true result does not mean the action was accepted.
    ASSERT_TRUE(r1);
    EXPECT_EQ((*r1.json)["error"], "ficha incompleta");
    EXPECT_EQ(r1.estado, 400);
    Respuesta r2 = postCreacionActuacionCae({}, kToken, std::nullopt, a, nullptr);
    EXPECT_FALSE(r2);
    EXPECT_EQ(r2.estado, 500);
    // The detail is the page's text without its tags: "<html>Error</html>" leaves "Error".
    EXPECT_EQ(r2.fallo, s->serverCaes() +
                            "creacionActuacionCaeDesdeQiv/: la respuesta del servidor, con el "
                            "estado HTTP 500, no es JSON válido (detalle: Error)");
}

TEST_F(Enlace, TokenFailuresStopBeforeTheActionAndNameNoSecret) {
    // esperado is a fragment looked for inside the error, not the whole text; the next test
    // compares whole messages.
    struct Caso {
        int estado;
        std::string cuerpo, esperado;
    };
    const std::vector<Caso> casos = {
        {401, R"({"error": "invalid_grant", "error_description": "Credenciales malas"})",
         "Error: Credenciales malas"},
        {200, R"({"access_token": ""})", "respuesta sin access_token"},
        {200, "<html>mantenimiento</html>", "no es JSON"},
        // An error status gives no token, not even one its reply holds.
        {500, std::string(R"({"access_token": ")") + kToken + R"("})", "Error: estado HTTP 500"},
        {403, R"({"detail": "Prohibido"})", "Error: estado HTTP 403: Prohibido"},
    };
    for (const Caso& c : casos) {
        // Both values stay in the server until changed, so each round sets the pair anew.
        s->estadoToken = c.estado;
        s->respuestaToken = c.cuerpo;
        std::vector<std::string> lineas;
        Respuesta r = postCreacionActuacionCae({}, std::nullopt, std::nullopt, a, &lineas);
        // A token failure comes back as a JSON reply with an "error" key, so r is true here,
        // whereas an unreadable answer to the action itself gives a false r with its text in
        // fallo.
        ASSERT_TRUE(r);
        const std::string error = (*r.json)["error"].get<std::string>();
        EXPECT_NE(error.find(c.esperado), std::string::npos) << error;
        ASSERT_EQ(lineas.size(), 1u);
        sinSecretos(error);
        sinSecretos(lineas[0]);
    }
    // Over all the rounds, no request may have reached the action's address.
    for (const auto& p : s->peticiones()) EXPECT_EQ(p.ruta, "/cuentas/o/token/");
}

// What the user reads of a token request answered with an error status: an OAuth refusal of
// the account at a 4xx is about the credentials; any other reply, whatever it holds, is said
// with its status and the server's words.
TEST_F(Enlace, ATokenReplyWithAnErrorStatusIsSaidWithItsStatus) {
    // The wording follows the status: a 4xx "rechaza", a 5xx "ha fallado", and another one such as
    // 302 just "responde". The detail is error_description, detail or error, whichever the reply
    // holds; "{}" has none, so the parenthesis is left out. An access_token at 503 is ignored.
    const struct {
        int estado;
        std::string cuerpo, motivo;
    } casos[] = {
        {400, R"({"error": "invalid_grant", "error_description": "Invalid credentials given."})",
         "el servidor de cuentas rechaza la cuenta de consulta; revise las credenciales de los "
         "ajustes caes.* (detalle: Invalid credentials given.)"},
        {401, R"({"detail": "Authentication credentials were not provided."})",
         "el servidor de cuentas rechaza la petición de token con el estado HTTP 401 (detalle: "
         "Authentication credentials were not provided.)"},
        {503, R"({"detail": "En mantenimiento", "access_token": "otro"})",
         "el servidor de cuentas ha fallado con el estado HTTP 503 (detalle: En mantenimiento)"},
        {500, R"({"error": "server_error"})",
         "el servidor de cuentas ha fallado con el estado HTTP 500 (detalle: server_error)"},
        {302, "{}", "el servidor de cuentas responde con el estado HTTP 302"},
        // A body that is not JSON: its words, or that it came empty.
        {503, kPaginaDeError,
         std::string("el servidor de cuentas ha fallado con el estado HTTP 503 (detalle: ") +
             kPalabrasDeLaPagina + ")"},
        {401, "Unauthorized",
         "el servidor de cuentas rechaza la petición de token con el estado HTTP 401 (detalle: "
         "Unauthorized)"},
        {502, "", "el servidor de cuentas ha fallado con el estado HTTP 502 y una respuesta vacía"},
    };
    for (const auto& c : casos) {
        // Names the status in the failure output, as the same checks run for each case.
        SCOPED_TRACE(c.estado);
        s->estadoToken = c.estado;
        s->respuestaToken = c.cuerpo;
        const ResultadoToken t = getToken("u", "p", a);
        EXPECT_FALSE(t.token);
        EXPECT_EQ(t.motivo, c.motivo);
    }
}

TEST_F(Enlace, AMissingSecretNamesItsVariableNotAValue) {
    // The variable must stay unset in the environment for this test to mean anything. The other
    // secrets are still valid, so the failure comes from this one alone.
    a.caes.client_secret = Secreto::deEntorno("caes.client_secret", "PRUEBA_CAES_NO_EXISTE");
    Respuesta r = postCreacionActuacionCae({}, std::nullopt, std::nullopt, a, nullptr);
    ASSERT_TRUE(r);
    const std::string error = (*r.json)["error"].get<std::string>();
    EXPECT_NE(error.find("PRUEBA_CAES_NO_EXISTE"), std::string::npos) << error;
    sinSecretos(error);
    // The secret is read before anything is sent, so not even the token request goes out.
    EXPECT_TRUE(s->peticiones().empty());
}

TEST_F(Enlace, RefusedPortOtherAuthorityAndTimeOutAreFailuresAsData) {
    // Another authority's certificate.
    const auto otra = pruebasNorv::CertificadosPrueba::crear(carpeta / "otra");
    // A copy, so that a keeps the working settings and b can be restored from it before each kind
    // of failure.
    AjustesServidores b = a;
    b.opciones.ficheroCA = otra.ca.string();
    EXPECT_EQ(getToken("u", "p", b).respuesta["error_description"], textoProblemaConexion);
    // The TLS handshake fails before any HTTP request is sent, so the path, even with the added
    // "x", plays no part.
    EXPECT_FALSE(conexion({}, a.caes.serverCaes + "x", {}, std::nullopt, b));
    // A time-out.
    s->demora = std::chrono::milliseconds(2500);
    // Restores the right authority first; with the wrong one left in place, the request would fail
    // on the certificate and never reach the time-out.
    b = a;
    b.opciones.segundosTotal = 1;
    Respuesta lenta = postCreacionActuacionCae({}, kToken, std::nullopt, b, nullptr);
    EXPECT_FALSE(lenta);
    s->demora = {};
    // A refused port.
    b = a;
    // Port 1 on the local machine, where no server is expected to listen, so the connection is
    // refused at once and no time limit is awaited.
    const std::string cerrado = "https://127.0.0.1:1/";
    b.caes.server = cerrado;
    b.caes.serverCaes = cerrado + "gestion/";
    ResultadoToken t = getToken("u", "p", b);
    EXPECT_FALSE(t.token);
    // The whole object is compared: a connection problem leaves a fixed text and nothing else,
    // neither address nor technical detail.
    EXPECT_EQ(t.respuesta, json({{"error_description", textoProblemaConexion}}));
    Respuesta r = postCreacionActuacionCae({}, kToken, std::nullopt, b, nullptr);
    EXPECT_FALSE(r);
    sinSecretos(r.fallo);
    sinSecretos(lenta.fallo);
}

// The two calls use tokens differently. Introspection authenticates with the token from the
// settings and carries the one being checked in the body; the profile request uses the user's own
// token as its Bearer.
TEST_F(Enlace, IntrospectionAndProfileCarryTheirBearers) {
    Respuesta i = compruebaToken("abc", a);
    ASSERT_TRUE(i);
    EXPECT_EQ((*i.json)["active"], true);
    Respuesta p = getUserInfo("tokUsuario", a);
    ASSERT_TRUE(p);
    EXPECT_EQ((*p.json)["username"], "ana");
    const auto v = s->peticiones();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].autorizacion, std::string("Bearer ") + kIntrospeccion);
    EXPECT_EQ(v[0].cuerpo, "token=abc");
    EXPECT_EQ(v[1].autorizacion, "Bearer tokUsuario");
}

// A request on the account server answered with an error status is no answer.
TEST_F(Enlace, AProfileWithAnErrorStatusIsNoAnswer) {
    s->perfil = {401, R"({"detail": "Token caducado"})"};
    Respuesta p = getUserInfo("tokUsuario", a);
    // Stricter than the action's post, where JSON at an error status still counts as a reply: here
    // the same kind of answer gives a false result, with estado kept.
    EXPECT_FALSE(p);
    EXPECT_EQ(p.estado, 401);
    EXPECT_EQ(p.fallo, s->server() +
                           "profile: el servidor de cuentas rechaza la petición con el estado "
                           "HTTP 401 (detalle: Token caducado)");
}

TEST(Resolver, EndpointsFollowTheBaseAddress) {
    EXPECT_EQ(resolver("https://h/cuentas/", "o/token/"), "https://h/cuentas/o/token/");
    // Standard URL resolution: without a final slash the last segment is replaced, so "cuentas"
    // disappears. A base address in the settings therefore needs its closing slash.
    EXPECT_EQ(resolver("https://h/cuentas", "profile"), "https://h/profile");
}

// --- the submission of an action, sheet by sheet

class FichaPrueba : public Ficha {
  public:
    // The static reference makes the registration run once, at the first call; later calls return
    // the same class. It names Ficha's class as its base, which gives the sheet the fields the
    // tests set, such as codigo and actuacion.
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<FichaPrueba>("FichaPruebaEnvio", {&Ficha::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    // The map that is posted as the form's "ficha" field. The Ñ and the tag are there to show how
    // the text is encoded on the way.
    json get_dict_datos() const override {
        return {{"codigo", texto(*this, "codigo")}, {"justificacion", "Ñ<br/>"}};
    }
};

class Envio : public Enlace {
  protected:
    void SetUp() override {
        // The base SetUp has to be called by hand, as this one overrides it; without the call
        // there would be no server and no settings.
        Enlace::SetUp();
        Proyecto::resetTodosObjetos();
        proyecto = Proyecto::crear();
        proyecto->set("provincia", "Madrid");
        proyecto->set("HE1", "D3");
        auto admin = proyecto->relacionado("datosAdministrativos");
        admin->set("nombre", "Edificio");
        admin->set("direccion", "Calle Mayor 1");
        // At least one reference that is not blank is required: without it the submission throws
        // before any request.
        admin->set("listadoReferenciasCatastrales", qv4z::Valor::lista({qv4z::Valor("RC1")}));
        auto conjunto = modelo::crear<ConjuntoMedidaMejora>();
        // The sheet hangs from the action, the action from this set and the set from the project.
        // The submission follows these links to fill the "proyecto" field.
        conjunto->set("proyecto", proyecto);
        actuacion = modelo::crear<Actuacion>();
        actuacion->set("conjunto", conjunto);
    }
    // Setting "actuacion" is what makes the sheet part of the submission. The returned pointer may
    // be dropped, as some tests do: the sheet is still sent.
    std::shared_ptr<FichaPrueba> ficha(const char* codigo) {
        auto f = modelo::crear<FichaPrueba>();
        f->set("codigo", codigo);
        f->set("actuacion", actuacion);
        return f;
    }
    std::shared_ptr<Proyecto> proyecto;
    std::shared_ptr<Actuacion> actuacion;
};

TEST_F(Envio, ThreeSheetsTheSecondRefusedOneTokenEach) {
    // The sheets are posted in the order they are created, so the replies below match them one by
    // one.
    auto f1 = ficha("RES010"), f2 = ficha("RES020"), f3 = ficha("TER030");
    s->acciones = {{200, R"({"precioCAEkWh": 0.01, "ahorroEnergetico": 1000})"},
                   {400, R"({"error": "no admitida"})"},
                   {200, R"({"precioCAEkWh": 0.02, "ahorroEnergetico": 50.5})"}};
    ResultadoEnvio r =
        actuacion->conexionServidorCaes(nullptr, std::nullopt, false, std::nullopt, a);
    ASSERT_TRUE(r.respuesta);
    // respuesta holds the last sheet's reply, not a sum: 50.5 is the answer to the third.
    EXPECT_EQ((*r.respuesta)["ahorroEnergetico"], 50.5);
    EXPECT_DOUBLE_EQ(f1->getFloat("ahorroEnergetico"), 1000.0);
    // An uncertified sheet shows "-" as its saving and 0 as its price, so it adds nothing to the
    // action's totals.
    EXPECT_EQ(f2->getText("ahorroEnergetico"), "-");
    EXPECT_DOUBLE_EQ(f2->getFloat("preciokWh"), 0.0);
    EXPECT_DOUBLE_EQ(actuacion->ahorroEnergetico(), 1050.5);
    // Each saving times its own price: 1000 × 0.01 = 10 and 50.5 × 0.02 = 1.01. The refused sheet
    // counts for nothing.
    EXPECT_DOUBLE_EQ(actuacion->ahorroEconomico(), 10.0 + 1.01);
    ASSERT_EQ(r.lineas.size(), 1u);
    EXPECT_EQ(r.lineas[0], "Error en la respuesta del servidor: RES020: no admitida");
    const auto v = s->peticiones();
    // Three sheets with a token and a post each make six, so v[1] is the first sheet's form.
    ASSERT_EQ(v.size(), 6u);  // a token per sheet
    const auto& form = v[1].campos;
    EXPECT_EQ(form.at("propietarioAhorro"), "{}");
    EXPECT_EQ(form.at("representante"), "{}");
    EXPECT_EQ(form.at("propietarioInicial"), "{}");
    EXPECT_EQ(form.at("aceptado"), "False");
    // With a null profile a default one is sent, recognised here by its id; a later test shows a
    // given profile taking its place.
    EXPECT_EQ(json::parse(form.at("profile"))["id"], 47309);
    EXPECT_EQ(json::parse(form.at("proyecto"))["referenciaCatastral"], "RC1");
    EXPECT_NE(form.at("ficha").find("\\u00d1<br/>"), std::string::npos) << form.at("ficha");
    EXPECT_NE(form.at("ficha").find("{\n    \""), std::string::npos);
}

TEST_F(Envio, StandardSheetsSendTheirOwnMapsAndKeepTheAnswers) {
    auto luz = modelo::crear<Ficha_Ter030_instalacion_luminariasLED>();
    luz->set("actuacion", actuacion);
    luz->get_parametros_calculo();
    auto bomba = modelo::crear<Ficha_Res060_instalacion_bombaDeCalor>();
    bomba->set("actuacion", actuacion);
    s->acciones = {{200, R"({"precioCAEkWh": 0.1, "ahorroEnergetico": 200})"},
                   {200, R"({"precioCAEkWh": 0.2, "ahorroEnergetico": 300})"}};
    actuacion->conexionServidorCaes(nullptr, kToken, false, std::nullopt, a);
    const auto v = s->peticiones();
    ASSERT_EQ(v.size(), 2u);
    const json primera = json::parse(v[0].campos.at("ficha"));
    EXPECT_EQ(primera["codigo"], "TER030");
    EXPECT_EQ(primera["tiempo_utilizacion"], 2500);
    EXPECT_FALSE(primera.contains("duracion"));
    EXPECT_EQ(json::parse(v[1].campos.at("ficha"))["rendimientoCaldera"], 0.92);
    EXPECT_DOUBLE_EQ(luz->getFloat("ahorroEnergetico"), 200.0);
    EXPECT_DOUBLE_EQ(bomba->getFloat("preciokWh"), 0.2);
    EXPECT_DOUBLE_EQ(actuacion->ahorroEnergetico(), 500.0);
    // 200 × 0.1 + 300 × 0.2 = 20 + 60 = 80.
    EXPECT_DOUBLE_EQ(actuacion->ahorroEconomico(), 80.0);
}

TEST_F(Envio, IncompleteRepliesLeaveTheSheetUncertifiedAndTheNextIsPosted) {
    // In order: the saving is missing, the price is a text and not a number, the reply is a list
    // and not an object, and an error page that is not JSON.
    const std::vector<std::pair<int, std::string>> malas = {
        {200, R"({"precioCAEkWh": 0.01})"},
        {200, R"({"precioCAEkWh": "0.01", "ahorroEnergetico": 5})"},
        {200, R"([1, 2])"},
        {502, "<html/>"},
    };
    std::vector<std::shared_ptr<FichaPrueba>> f;
    // One sheet per bad reply, all before the good one, so the good sheet gets the fifth reply and
    // shows that a failure does not stop the rest.
    for (std::size_t i = 0; i < malas.size(); ++i) f.push_back(ficha("RES010"));
    auto buena = ficha("RES020");
    s->acciones = malas;
    s->acciones.push_back({200, R"({"precioCAEkWh": 0.5, "ahorroEnergetico": 4})"});
    ResultadoEnvio r =
        actuacion->conexionServidorCaes(json{{"username", "ana"}}, kToken, false, std::nullopt, a);
    for (const auto& x : f) {
        EXPECT_EQ(x->getText("ahorroEnergetico"), "-");
        EXPECT_DOUBLE_EQ(x->getFloat("preciokWh"), 0.0);
    }
    EXPECT_DOUBLE_EQ(buena->getFloat("ahorroEnergetico"), 4.0);
    // One line per failed sheet; the certified one adds none.
    EXPECT_EQ(r.lineas.size(), malas.size());
    EXPECT_EQ(json::parse(s->peticiones()[0].campos.at("profile"))["username"], "ana");
}

// A sheet answered with an error status is not certified, whatever the reply holds, and the
// user reads the status and the server's words; a 200 with the figures certifies the sheet.
TEST_F(Envio, AnErrorStatusNeverCertifiesAndIsSaidWithTheServersWords) {
    const std::string cifras = R"({"precioCAEkWh": 0.01, "ahorroEnergetico": 1000})";
    // Some cases differ by little: a list in "detail" is joined with "; ", a body of just "\r\n"
    // counts as empty, and "<html></html>" is not empty but has no words, so neither a detail nor
    // "vacía" is said. A 200 with an "error" is refused without mentioning the status.
    const struct {
        int estado;
        std::string cuerpo, motivo;  // motivo empty: certified
    } casos[] = {
        {401, R"({"detail": "Las credenciales de autenticación no se proveyeron."})",
         "el servidor de certificados rechaza la ficha con el estado HTTP 401 (detalle: Las "
         "credenciales de autenticación no se proveyeron.)"},
        {403, R"({"detail": "No tiene permiso para realizar esta acción."})",
         "el servidor de certificados rechaza la ficha con el estado HTTP 403 (detalle: No tiene "
         "permiso para realizar esta acción.)"},
        {500, R"({"detail": "Error interno"})",
         "el servidor de certificados ha fallado con el estado HTTP 500 (detalle: Error interno)"},
        {503, R"({"detail": ["En mantenimiento", "vuelva luego"]})",
         "el servidor de certificados ha fallado con el estado HTTP 503 (detalle: En "
         "mantenimiento; vuelva luego)"},
        {500, cifras, "el servidor de certificados ha fallado con el estado HTTP 500"},
        {400, R"({"error": "Ficha incompleta"})",
         "el servidor de certificados rechaza la ficha con el estado HTTP 400 (detalle: Ficha "
         "incompleta)"},
        {200, R"({"error": "Ficha incompleta"})",
         "el servidor de certificados rechaza la ficha (detalle: Ficha incompleta)"},
        // A body that is not JSON: the status and its words, or that it came empty.
        {503, kPaginaDeError,
         std::string("el servidor de certificados ha fallado con el estado HTTP 503 (detalle: ") +
             kPalabrasDeLaPagina + ")"},
        {404, "<html><body><h1>Not Found</h1></body></html>",
         "el servidor de certificados rechaza la ficha con el estado HTTP 404 (detalle: Not "
         "Found)"},
        {500, "",
         "el servidor de certificados ha fallado con el estado HTTP 500 y una respuesta "
         "vacía"},
        {503, "\r\n",
         "el servidor de certificados ha fallado con el estado HTTP 503 y una respuesta "
         "vacía"},
        {502, "<html></html>", "el servidor de certificados ha fallado con el estado HTTP 502"},
        {200, cifras, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cuerpo);
        auto f = ficha("RES010");
        s->acciones = {{c.estado, c.cuerpo}};
        const ResultadoEnvio r =
            actuacion->conexionServidorCaes(nullptr, kToken, false, std::nullopt, a);
        if (c.motivo.empty()) {
            EXPECT_TRUE(r.sinCertificar.empty());
            EXPECT_DOUBLE_EQ(f->getFloat("ahorroEnergetico"), 1000.0);
        } else {
            ASSERT_EQ(r.sinCertificar.size(), 1u);
            EXPECT_EQ(r.sinCertificar[0].motivo, c.motivo);
            EXPECT_EQ(f->getText("ahorroEnergetico"), "-");
            EXPECT_DOUBLE_EQ(f->getFloat("preciokWh"), 0.0);
        }
        // Takes the sheet off the action; otherwise the next round would submit it again and
        // sinCertificar could hold more than one entry.
        f->delete_();
    }
}

TEST_F(Envio, AcceptedSendsOwnerAndRepresentativeAndChecksBeforePosting) {
    ficha("RES010");
    // Accepting needs an owner of the saving, and none exists yet. The data are checked first, so
    // the exception leaves no request behind.
    EXPECT_THROW(actuacion->conexionServidorCaes(nullptr, kToken, true, std::nullopt, a),
                 ErrorDatosCae);
    EXPECT_TRUE(s->peticiones().empty());
    auto dueno = modelo::crear<PropietarioAhorro>();
    dueno->set("nombreYApellidos", "Ana Pérez");
    dueno->set("direccion", "C/ Sol 2");
    dueno->set("codigoPostal", "28001");
    dueno->set("localidad", "Madrid");
    dueno->set("provincia", "Madrid");
    // The owner is found through the project and the representative through the owner, so both
    // links must be set before submitting.
    dueno->set("proyecto", proyecto);
    auto rep = modelo::crear<RepresentanteAhorro>();
    rep->set("nombre", "Luis");
    rep->set("apellidos", "Gil");
    rep->set("propietarioAhorro", dueno);
    actuacion->conexionServidorCaes(nullptr, kToken, true, std::nullopt, a);
    // Copied, not bound to a reference, because the list returned by peticiones() may be gone
    // after this statement.
    const auto form = s->peticiones().at(0).campos;
    EXPECT_EQ(form.at("aceptado"), "True");
    // One line built from four fields: street, postcode, town, and the province in brackets.
    EXPECT_EQ(json::parse(form.at("propietarioAhorro"))["direccion"],
              "C/ Sol 2, 28001, Madrid (Madrid)");
    EXPECT_EQ(json::parse(form.at("representante"))["nombreYApellidos"], "Luis Gil");
}

TEST_F(Envio, NoSheetsOrNoCadastralReferencePostNothing) {
    // Having no sheets is told as a JSON reply with an "error", whereas a missing cadastral
    // reference throws.
    EXPECT_EQ(*actuacion->conexionServidorCaes(nullptr, kToken, false, std::nullopt, a).respuesta,
              json({{"error", "No hay ficha estandard para esta actuación"}}));
    ficha("RES010");
    // An empty list and a list with just a blank reference are refused alike.
    for (const auto& referencias : {qv4z::Valor::lista(), qv4z::Valor::lista({qv4z::Valor(" ")})}) {
        proyecto->relacionado("datosAdministrativos")
            ->set("listadoReferenciasCatastrales", referencias);
        EXPECT_THROW(actuacion->conexionServidorCaes(nullptr, std::nullopt, false, std::nullopt, a),
                     ErrorDatosCae);
    }
    EXPECT_TRUE(s->peticiones().empty());  // not even a token
}

// A time-out at either step leaves the sheet uncertified, and says which server did not answer
// in time, once (norv cae's own test covers the other failing answers through the program).
TEST_F(Envio, ATimeOutAtEitherStepLeavesTheSheetUncertifiedAndSaysWhere) {
    // One sheet serves both rounds: it stays uncertified after the first, so it is submitted again
    // in the second.
    ficha("RES010");
    a.opciones.segundosTotal = 1;
    const struct {
        const char* paso;
        // A pointer to a member of the server, so each case names the delay it sets: the token's
        // or the action's.
        std::chrono::milliseconds Servidores::*demora;
        std::string motivo;
    } casos[] = {
        {"token", &Servidores::demoraToken,
         "el servidor de cuentas no ha dado token de acceso: " + s->server() +
             "o/token/: el servidor no ha respondido a tiempo"},
        {"acción", &Servidores::demora,
         s->serverCaes() +
             "creacionActuacionCaeDesdeQiv/: el servidor no ha respondido a tiempo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paso);
        // Both delays are cleared first; a token delay left from the first round would stop the
        // second before it reached the action.
        s->demoraToken = s->demora = {};
        (*s).*c.demora = std::chrono::milliseconds(1500);
        const ResultadoEnvio r =
            actuacion->conexionServidorCaes(nullptr, std::nullopt, false, std::nullopt, a);
        ASSERT_EQ(r.sinCertificar.size(), 1u);
        EXPECT_EQ(r.sinCertificar[0].codigo, "RES010");
        EXPECT_TRUE(r.sinCertificar[0].motivo.starts_with(c.motivo)) << r.sinCertificar[0].motivo;
        // Searches after the expected opening, so a second "a tiempo" in the rest of the message
        // makes the test fail.
        EXPECT_EQ(r.sinCertificar[0].motivo.find("a tiempo", c.motivo.size()), std::string::npos);
        sinSecretos(r.sinCertificar[0].motivo);
    }
}

}  // namespace
