/*
 * Checks how the settings of the plug-in are read: which values a JSON text yields, which texts
 * are refused and with what Spanish message, and where the file is looked for. Most tests hand a
 * text or a path to a reader and inspect either the returned object or the text of the
 * ErrorConfiguracion it throws. Secrets are looked up later, when valor() is called on the object
 * already read. The last test goes through the settings held for the whole process, where
 * tomarConfiguracion() loads and configuracion() hands out, so the order of its steps matters.
 */
#include "norv/tablasPermanentes/configuracion.h"
#include "plataforma/qv4z/motivos/motivos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "tests/comun/entornoPrueba.h"

namespace tp = norv::tablasPermanentes;
namespace fs = std::filesystem;
using qv4z::motivos::nombrado;

namespace {

// Compares field by field with EXPECT, which does not stop at the first mismatch, so one run
// reports every compared field that differs. A setting added to Configuracion is checked against
// the shipped file only once it has a line here.
void igualesDirecciones(const tp::Configuracion& a, const tp::Configuracion& b) {
    EXPECT_EQ(a.url_Web, b.url_Web);
    EXPECT_EQ(a.server, b.server);
    EXPECT_EQ(a.serverImagenes, b.serverImagenes);
    EXPECT_EQ(a.serverRecogidaDatos, b.serverRecogidaDatos);
    EXPECT_EQ(a.segundosPorPeticion, b.segundosPorPeticion);
    EXPECT_EQ(a.caes.server, b.caes.server);
    EXPECT_EQ(a.caes.serverCaes, b.caes.serverCaes);
    EXPECT_EQ(a.caes.email, b.caes.email);
    // Secrets are compared by the name of their variable. Calling valor() would look the secret up
    // and throw on a machine where it is not set.
    EXPECT_EQ(a.caes.client_secret.variable(), b.caes.client_secret.variable());
    EXPECT_EQ(a.caes.passwordConsulta.variable(), b.caes.passwordConsulta.variable());
    EXPECT_EQ(a.espacioNombresDatosEnergeticos, b.espacioNombresDatosEnergeticos);
    EXPECT_EQ(a.textoIdentificacionLegal, b.textoIdentificacionLegal);
    EXPECT_EQ(a.rutaCasoEnBlanco, b.rutaCasoEnBlanco);
}

}  // namespace

TEST(Configuracion, ElArchivoDistribuidoTieneLosValoresPorDefecto) {
    // The path starts from the source root given by the build, so the test does not depend on the
    // working directory. It ties the shipped file to the built-in defaults: a change to one of the
    // compared values has to be made in both places.
    auto leida =
        tp::leerConfiguracion(fs::path(NORV_RAIZ_FUENTE) / "datos" / "configuracion" / "norv.json");
    igualesDirecciones(leida, tp::configuracionPorDefecto());
}

TEST(Configuracion, ArchivoParcialConservaLosDemasValores) {
    auto c = tp::leerConfiguracionTexto(
        R"({"servidorComplemento": {"server": "http://127.0.0.1:8080/norv",
                                    "_nota": "comment keys are skipped"},
            "caes": {"server": "http://localhost:9000/"}})",
        "prueba.json");
    EXPECT_EQ(c.server, "http://127.0.0.1:8080/norv");
    EXPECT_EQ(c.caes.server, "http://localhost:9000/");
    // A sibling of the key that was given: values are merged key by key, so naming one address of
    // servidorComplemento does not blank the others.
    EXPECT_EQ(c.serverImagenes, tp::configuracionPorDefecto().serverImagenes);
    // The second argument need not name an existing file. It is kept as the origin and quoted in
    // the error messages.
    EXPECT_EQ(c.origen, fs::path("prueba.json"));
}

TEST(Configuracion, ErroresClarosQueNombranLaClave) {
    // Each case pairs a text with a piece of the expected message; an empty piece means the text
    // must be accepted. Limits are tried on both sides: 400 characters pass and 401 do not, 1 and
    // 600 seconds pass, 0 and 601 do not. The figure 18446744073709551615 is the largest unsigned
    // 64-bit value, which would turn into -1 if it were narrowed to a signed type before the range
    // check.
    const std::pair<std::string, const char*> casos[] = {
        {"{", "no es JSON válido: acaba antes de tiempo en la línea 1, columna 1"},
        {"{\n  \"caes\": {\n    \"email\": \"a\"\n  ]", "la línea 4, columna 3"},
        {"", "está vacío"},
        {" \n\t", "está vacío"},
        {"{\"caes\": {\"email\": \"\xff\"}}", "no está escrito en UTF-8: el byte de la línea 1"},
        {R"({"_nota": -1e400})", "hay un número demasiado grande (detalle: «-1e400»)"},
        {"[]", "el archivo debe ser un objeto JSON ({...}), no una lista"},
        {R"({"caes": "x"})", "«caes» debe ser un objeto JSON ({...}), no un texto"},
        {R"({"servidorComplemento": {"sever": "https://x/norv"}})",
         "la clave «servidorComplemento.sever» no existe (las de «servidorComplemento» son: "
         "certificadosCA, segundosPorPeticion, server, serverImagenes, serverRecogidaDatos, "
         "url_Web)"},
        {R"({"otra": {}})", "la clave «otra» no existe (las claves son: caes, "},
        {R"({"servidorComplemento": {"server": 3}})",
         "«servidorComplemento.server» debe ser un "
         "texto, no un número"},
        {R"({"informe": {"textoIdentificacionLegal": null}})", "debe ser un texto, no null"},
        {"{\"informe\": {\"textoIdentificacionLegal\": \"" + std::string(400, 'x') + "\"}}", ""},
        {"{\"informe\": {\"textoIdentificacionLegal\": \"" + std::string(401, 'x') + "\"}}",
         "«informe.textoIdentificacionLegal» es demasiado largo: tiene 401 caracteres y admite "
         "400"},
        // Characters, not bytes: 400 of two bytes each are still 400.
        {"{\"informe\": {\"textoIdentificacionLegal\": \"" +
             [] {
                 std::string t;
                 // The two bytes are one ñ in UTF-8, so the text ends up 800 bytes long but 400
                 // characters. The loop is needed because the repeating constructor of std::string
                 // takes a single byte.
                 for (int i = 0; i < 400; ++i) t += "\xc3\xb1";
                 return t;
             }() +
             "\"}}",
         ""},
        {"{\"servidorComplemento\": {\"server\": \"https://x/" + std::string(3000, 'a') + "\"}}",
         "«servidorComplemento.server» es demasiado largo"},
        {"{\"caes\": {\"client_id\": {\"archivo\": \"" + std::string(5000, 'a') + "\"}}}",
         "«caes.client_id.archivo» es demasiado largo"},
        {R"({"datosEnergeticosXML": {"xmlns": "urn:norv"}})", "debe ser una dirección http://"},
        {R"({"servidorComplemento": {"server": "ftp://x/norv"}})", "http:// o https://"},
        {R"({"servidorComplemento": {"server": "https:///norv"}})", "http:// o https://"},
        {R"({"servidorComplemento": {"server": "https://x/norv/"}})", "no debe acabar en"},
        {R"({"servidorComplemento": {"serverImagenes": "https://x"}})", "serverImagenes"},
        {R"({"caes": {"serverCaes": "https://x/otra/"}})", "gestion/"},
        {R"({"caes": {"server": "http://cuentas.example/"}})", "debe usar https://"},
        {R"({"caes": {"server": "http://127.0.0.1.example/"}})", "debe usar https://"},
        {R"({"caes": {"client_secret": "abc123"}})", "nunca su valor"},
        {R"({"caes": {"client_secret": {"entorno": ""}}})", "no puede estar vacío"},
        {R"({"caes": {"client_secret": {"entorno": "A", "archivo": "b"}}})", "nunca su valor"},
        {R"({"datosEnergeticosXML": {"xmlns": ""}})", "xmlns"},
        {R"({"servidorComplemento": {"segundosPorPeticion": 1}})", ""},
        {R"({"servidorComplemento": {"segundosPorPeticion": 600}})", ""},
        {R"({"servidorComplemento": {"segundosPorPeticion": 0}})",
         "«servidorComplemento.segundosPorPeticion» debe estar entre 1 y 600 segundos, no 0"},
        {R"({"servidorComplemento": {"segundosPorPeticion": 601}})", "entre 1 y 600 segundos"},
        {R"({"servidorComplemento": {"segundosPorPeticion": 18446744073709551615}})",
         "entre 1 y 600 segundos, no 18446744073709551615"},
        // A whole figure written with an exponent is a whole number of seconds.
        {R"({"servidorComplemento": {"segundosPorPeticion": 1.2e2}})", ""},
        {R"({"servidorComplemento": {"segundosPorPeticion": 1e5}})",
         "«servidorComplemento.segundosPorPeticion» debe estar entre 1 y 600 segundos, no "
         "100000.0"},
        {R"({"servidorComplemento": {"segundosPorPeticion": 2.5}})",
         "debe ser un número entero de segundos, no uno con decimales"},
        {R"({"servidorComplemento": {"segundosPorPeticion": "120"}})",
         "debe ser un número entero de segundos, no un texto"},
    };
    for (const auto& [json, fragmento] : casos) {
        // Only ErrorConfiguracion is caught. An exception of another type, such as one from a JSON
        // parser, would escape the loop and fail the test, so the reader has to turn those into
        // its own type.
        try {
            tp::leerConfiguracionTexto(json, "mal.json");
            // Reached only when nothing was thrown, which is right just for the cases with an
            // empty piece. ADD_FAILURE does not return, so the remaining cases still run.
            if (*fragmento) ADD_FAILURE() << "sin error: " << json;
        } catch (const tp::ErrorConfiguracion& e) {
            // Catches a text that should have been accepted. The search below cannot do it, since
            // looking for an empty piece succeeds at position 0.
            EXPECT_TRUE(*fragmento) << e.what();
            std::string m = e.what();
            EXPECT_NE(m.find("mal.json"), std::string::npos) << m;
            EXPECT_NE(m.find(fragmento), std::string::npos) << json << " -> " << m;
        }
    }
    // A path passed directly must exist: the reader throws and does not fall back to the defaults.
    EXPECT_THROW(tp::leerConfiguracion("/no/existe/norv.json"), tp::ErrorConfiguracion);
}

// A file that is not JSON, said in Spanish in the whole line: what is wrong, its line and its
// column as an editor counts them (characters, a byte-order mark not counted), what was expected.
TEST(Configuracion, UnArchivoQueNoEsJsonDiceQueFaltaYDonde) {
    // The columns can be checked by counting. In Cortado the text has 32 characters and the error
    // gives column 32, the last one present. In TextoSinCerrar the column, 20, is that of the
    // opening quote, not of the place where the text breaks off. In SinComaTrasUnTextoConTildes
    // the answer is 56, where counting bytes would give 58, because two of its letters take two
    // bytes each.
    const struct {
        const char* nombre;
        std::string texto, motivo;
    } casos[] = {
        {"Cortado", R"({"caes": {"server": "https://x/")",
         "acaba antes de tiempo en la línea 1, columna 32 (falta «}»)"},
        {"CortadoEnUnTexto", R"({"informe": {"textoIdentificacionLegal": "Norv)",
         "acaba antes de tiempo en la línea 1, columna 46 (falta «\"» al final de un texto)"},
        {"SinComa",
         "{\n  \"caes\": {\n    \"server\": \"https://x/\"\n    \"email\": \"a@b.c\"\n  }\n}\n",
         "falta una coma antes de «\"email\"» en la línea 4, columna 5"},
        {"SinComaTrasUnTextoConTildes",
         R"({"informe": {"textoIdentificacionLegal": "Año, señal"} "caes": {}})",
         "falta una coma antes de «\"caes\"» en la línea 1, columna 56"},
        {"ComaDeMas", "{\"caes\": {\"email\": \"a@b.c\",\n}}",
         "sobra la coma de la línea 1, columna 27, antes de «}»"},
        {"SinDosPuntos", R"({"caes" {}})", "falta «:» antes de «{» en la línea 1, columna 9"},
        {"ComillasSimples", R"({"caes": {"email": 'a@b.c'}})",
         "no se entiende «'a@b.c'» en la línea 1, columna 20 (se esperaba un valor)"},
        {"TextoSinCerrar", "{\"caes\": {\"email\": \"a@b.c\n}}",
         "falta «\"» al final del texto que empieza en la línea 1, columna 20"},
        {"SobraTrasElFinal", "{\"caes\": {}}\nx",
         "sobra «x» tras el final del documento, en la "
         "línea 2, columna 1"},
        {"CeroALaIzquierda", R"({"servidorComplemento": {"segundosPorPeticion": 030}})",
         "un número mal escrito, «030», en la línea 1, columna 49 (no lleva ceros a la izquierda)"},
        {"BomYSinDosPuntos", "\xEF\xBB\xBF{\"caes\" {}}",
         "falta «:» antes de «{» en la línea 1, columna 9"},
        {"SoloBom", "\xEF\xBB\xBF", "está vacío"},
    };
    for (const auto& c : casos) {
        // All cases fail on the same source lines, so the trace is what tells which one it was.
        SCOPED_TRACE(c.nombre);
        try {
            tp::leerConfiguracionTexto(c.texto, "mal.json");
            ADD_FAILURE() << "sin error";
        } catch (const tp::ErrorConfiguracion& e) {
            // The whole message is compared, not a piece of it, so any change of wording, quotes
            // or position shows up here. The right side is a std::string, which makes this a
            // comparison of text and not of pointers.
            EXPECT_EQ(
                e.what(),
                "Error en el archivo de configuración «mal.json»: no es JSON válido: " + c.motivo);
        }
    }
    // The reader takes a byte-order mark.
    EXPECT_EQ(tp::leerConfiguracionTexto("\xEF\xBB\xBF{\"caes\": {\"email\": \"a@b.c\"}}", "b.json")
                  .caes.email,
              "a@b.c");
}

// The file itself: a folder, a device and a file over 1 MiB are refused without being read
// whole (a device would never end).
TEST(Configuracion, ArchivosQueNoSeLeen) {
    pruebas::CarpetaTemporal tmp;
    const fs::path grande = tmp.ruta() / "grande.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read. Its size is 11 bytes of opening, 1048576 of filling and 2 of closing: 1048589,
    // the figure expected below and 13 over the limit.
    std::ofstream(grande) << R"({"_nota": ")" << std::string(std::size_t{1} << 20, 'x') << R"("})";
    const std::pair<fs::path, const char*> casos[] = {
        {tmp.ruta(), "es una carpeta, no un archivo"},
        {"/dev/zero", "no es un archivo normal"},
        {tmp.ruta() / "no.json", "no existe"},
        {grande, "es demasiado grande: tiene 1048589 bytes y admite 1048576"},
    };
    for (const auto& [ruta, fragmento] : casos) {
        try {
            tp::leerConfiguracion(ruta);
            ADD_FAILURE() << "sin error: " << ruta;
        } catch (const tp::ErrorConfiguracion& e) {
            const std::string m = e.what();
            // nombrado() builds the expected form of the path, and the colon after it checks that
            // the path comes right before a reason.
            EXPECT_NE(m.find(nombrado(ruta) + ": "), std::string::npos) << m;
            EXPECT_NE(m.find(fragmento), std::string::npos) << m;
        }
    }
}

TEST(Configuracion, SecretosDeEntornoYDeArchivo) {
    pruebas::Entorno e;
    pruebas::CarpetaTemporal tmp;
    std::ofstream(tmp.ruta() / "clave.txt") << "s3creto\n";
    std::ofstream(tmp.ruta() / "norv.json")
        << R"({"caes": {"client_secret": {"archivo": "clave.txt"},
                        "passwordConsulta": {"entorno": "NORV_PRUEBA_CLAVE"}}})";
    // The reading succeeds whether or not NORV_PRUEBA_CLAVE is defined, because it stores only
    // where each secret is to be found.
    auto c = tp::leerConfiguracion(tmp.ruta() / "norv.json");

    // A relative file is taken from the settings file's folder; the line break is not part of it.
    EXPECT_EQ(c.caes.client_secret.valor(), "s3creto");
    // Set after the settings were read, and still seen by valor(), which looks the variable up at
    // the time of the call.
    e.fijar("NORV_PRUEBA_CLAVE", "abc_123");
    EXPECT_EQ(c.caes.passwordConsulta.valor(), "abc_123");

    // Missing, or there and empty: each said as it is, never with the value.
    const fs::path clave = tmp.ruta() / "clave.txt";
    // The cases run in this order and each builds on the state the one before left: the file is
    // removed, then a folder takes its name, then the folder gives way to a file with nothing but
    // a line break. All of them use the object read above, so they also show that a value obtained
    // earlier is not remembered.
    const std::pair<std::function<void()>, std::string> casos[] = {
        {[&] { e.fijar("NORV_PRUEBA_CLAVE", std::nullopt); },
         "falta el secreto «caes.passwordConsulta»: la variable de entorno NORV_PRUEBA_CLAVE no "
         "está definida"},
        {[&] { e.fijar("NORV_PRUEBA_CLAVE", ""); },
         "falta el secreto «caes.passwordConsulta»: la variable de entorno NORV_PRUEBA_CLAVE está "
         "vacía"},
        {[&] { fs::remove(clave); },
         "falta el secreto «caes.client_secret»: no se puede leer el archivo " + nombrado(clave)},
        {[&] { fs::create_directory(clave); },
         "falta el secreto «caes.client_secret»: no se puede leer el archivo " + nombrado(clave)},
        {[&] {
             // Removes the empty folder left by the previous case; a file could not be opened for
             // writing under that name while it is there.
             fs::remove(clave);
             // Once the line break is dropped nothing is left, so this counts as empty and not as
             // a secret made of a newline.
             std::ofstream(clave) << "\n";
         },
         "falta el secreto «caes.client_secret»: el archivo " + nombrado(clave) + " está vacío"},
    };
    for (const auto& [hacer, mensaje] : casos) {
        hacer();
        // The secret to ask for is taken from the key named in the expected message, so a new case
        // needs no extra field.
        const tp::Secreto& s = mensaje.find("client_secret") != std::string::npos
                                   ? c.caes.client_secret
                                   : c.caes.passwordConsulta;
        try {
            s.valor();
            ADD_FAILURE() << "sin error: " << mensaje;
        } catch (const tp::ErrorConfiguracion& err) {
            // Full equality also proves that nothing is appended to the message, the value of the
            // secret included.
            EXPECT_EQ(err.what(), mensaje);
        }
    }
}

TEST(Configuracion, RutaDelArchivoDeLaMaquina) {
    pruebas::Entorno e;
    pruebas::CarpetaTemporal tmp;
    // This variable wins over the folder set next, so a value inherited from the machine running
    // the tests would decide the result.
    e.fijar("NORV_CONFIGURACION", std::nullopt);
    e.fijar("XDG_CONFIG_HOME", tmp.ruta().string());
    EXPECT_EQ(tp::rutaConfiguracion(), fs::path());  // none: the defaults hold
    // The folder alone is not enough: the path under XDG_CONFIG_HOME is returned once norv.json
    // exists in it.
    fs::create_directories(tmp.ruta() / "norv");
    std::ofstream(tmp.ruta() / "norv" / "norv.json") << "{}";
    EXPECT_EQ(tp::rutaConfiguracion(), tmp.ruta() / "norv" / "norv.json");
    e.fijar("NORV_CONFIGURACION", "/otra/norv.json");  // named explicitly: used even if missing
    EXPECT_EQ(tp::rutaConfiguracion(), fs::path("/otra/norv.json"));
}

// What each opening of the plug-in does: the file as it is then is taken whole, a change
// counting from the next take; a file refused leaves nothing in use, neither the values taken
// before nor any of its own, until it is mended.
TEST(Configuracion, CadaTomaLeeElArchivoComoEstaEntonces) {
    pruebas::Entorno e;
    pruebas::CarpetaTemporal tmp;
    const fs::path archivo = tmp.ruta() / "norv.json";
    e.fijar("NORV_CONFIGURACION", archivo.string());
    // Opening the stream truncates the file, so each call replaces it whole and keys from an
    // earlier call do not linger. The argument is the inside of the servidorComplemento object,
    // without its braces.
    const auto escribir = [&](const std::string& servidor) {
        std::ofstream(archivo) << R"({"servidorComplemento": {)" + servidor + "}}";
    };
    escribir(R"("segundosPorPeticion": 30)");
    // Success is an empty string; a refusal comes back as the message and is not thrown.
    EXPECT_EQ(tp::tomarConfiguracion(), "");
    EXPECT_EQ(tp::configuracion().segundosPorPeticion, 30);

    escribir(R"("server": "http://127.0.0.1:9/norv", "segundosPorPeticion": 45)");
    EXPECT_EQ(tp::configuracion().segundosPorPeticion, 30);  // until taken again
    EXPECT_EQ(tp::tomarConfiguracion(), "");
    EXPECT_EQ(tp::configuracion().server, "http://127.0.0.1:9/norv");
    EXPECT_EQ(tp::configuracion().segundosPorPeticion, 45);

    // The address is valid and only the seconds are wrong, which shows that a file is taken
    // entirely or not at all.
    escribir(R"("server": "http://127.0.0.1:8/norv", "segundosPorPeticion": 0)");
    EXPECT_NE(tp::tomarConfiguracion().find("«servidorComplemento.segundosPorPeticion»"),
              std::string::npos);
    // Throws instead of giving back the 45 seconds of the previous take.
    EXPECT_THROW(tp::configuracion(), tp::ErrorConfiguracion);

    escribir(R"("server": "http://127.0.0.1:8/norv", "segundosPorPeticion": 60)");
    // No take comes before this call: with nothing in use, configuracion() reads the file itself,
    // so mending it is enough to recover.
    EXPECT_EQ(tp::configuracion().server, "http://127.0.0.1:8/norv");
    EXPECT_EQ(tp::configuracion().segundosPorPeticion, 60);
}
