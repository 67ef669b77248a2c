// norv cae against loopback certificate servers of the test's own: a sheet certified, each way a
// submission fails (the job's failure, said once on stderr in the command's words), a project
// the host cannot rate and a set no sheet fits, of which nothing is sent.
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

#include "tests/apps/norv/ejecutarNorv.h"
#include "tests/comun/servidorCaes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using qv4z::motivos::nombrado;

const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";
const char* const kPassword = "clave_consulta1";
const std::string kCertificada = R"({"precioCAEkWh": 0.115, "ahorroEnergetico": 12345.6})";

using pruebasNorv::q;

std::size_t veces(const std::string& texto, const std::string& trozo) {
    std::size_t n = 0;
    for (auto i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i + 1)) ++n;
    return n;
}

// The settings point at the servers, the secrets at the test's own variables; public, for the
// cases that change them.
class Cae : public pruebasNorv::ConCarpetaTemporal {
  public:
    void SetUp() override { comoAlEmpezar(); }
    // Servers that give a token and certify, the settings naming them, every secret set.
    void comoAlEmpezar() {
        s.estadoToken = 200;
        s.respuestaToken = R"({"access_token": "tokenDeAcceso777"})";
        s.acciones = {{200, kCertificada}};
        ajustes(s.server(), s.serverCaes());
        entorno.fijar("PRUEBA_CAE_ID", "idCliente0123456789");
        entorno.fijar("PRUEBA_CAE_SECRETO", "secretoCliente9876543210");
        entorno.fijar("PRUEBA_CAE_PASSWORD", kPassword);
    }
    void ajustes(const std::string& server, const std::string& serverCaes) {
        const fs::path archivo = dir / "norv.json";
        std::ofstream(archivo) << R"({"caes": {"server": ")" << server << R"(", "serverCaes": ")"
                               << serverCaes << R"(",
            "client_id": {"entorno": "PRUEBA_CAE_ID"},
            "client_secret": {"entorno": "PRUEBA_CAE_SECRETO"},
            "passwordConsulta": {"entorno": "PRUEBA_CAE_PASSWORD"}}})";
        entorno.fijar("NORV_CONFIGURACION", archivo.string());
    }
    pruebasNorv::Resultado enviar(const fs::path& proyecto) {
        return pruebasNorv::ejecutarNorv(
            "cae " + q(proyecto) + " 'Rehabilitación integral' --enviar --ca " + q(s.cert.ca));
    }

    pruebas::Entorno entorno;
    pruebasNorv::ServidoresCaes s{dir / "ca"};
};

// Each way a submission ends without a certified sheet: the job fails, no figure of the sheet
// nor the action's totals on stdout, and stderr says why once, in the command's own words, a
// server's words only as a detail.
TEST_F(Cae, CadaEnvioFallidoTerminaConUnoYLoDiceUnaVez) {
    const struct {
        const char* nombre;
        std::function<void(Cae&)> preparar;
        std::function<std::string(Cae&)> motivo;  // what stderr says, after the line's lead
        bool algoEnviado;                         // the certificate server got the sheet
    } casos[] = {
        {"AccesoRechazado",
         [](Cae& c) {
             c.s.estadoToken = 401;
             c.s.respuestaToken =
                 R"({"error": "invalid_grant", "error_description": "Invalid credentials given."})";
         },
         [](Cae&) {
             return std::string(
                 "No se ha certificado la ficha RES080: el servidor de cuentas rechaza la cuenta "
                 "de consulta; revise las credenciales de los ajustes caes.* (detalle: Invalid "
                 "credentials given.)\n");
         },
         false},
        {"AccesoQueNoEsJson", [](Cae& c) { c.s.respuestaToken = "<html>mantenimiento</html>"; },
         [](Cae& c) {
             return "No se ha certificado la ficha RES080: el servidor de cuentas no ha dado token "
                    "de acceso: " +
                    c.s.server() +
                    "o/token/: la respuesta del servidor, con el estado HTTP 200, no es JSON "
                    "válido (detalle: mantenimiento)\n";
         },
         false},
        {"SinToken", [](Cae& c) { c.s.respuestaToken = R"({"token_type": "Bearer"})"; },
         [](Cae&) {
             return std::string(
                 "No se ha certificado la ficha RES080: el servidor de cuentas no ha dado token de "
                 "acceso: su respuesta no trae «access_token»\n");
         },
         false},
        {"FichaRechazada",
         [](Cae& c) {
             c.s.acciones = {{400, R"({"error": "Sheet RES080 is incomplete."})"}};
         },
         [](Cae&) {
             return std::string(
                 "No se ha certificado la ficha RES080: el servidor de certificados rechaza la "
                 "ficha con el estado HTTP 400 (detalle: Sheet RES080 is incomplete.)\n");
         },
         true},
        {"Error401ConDetalle",
         [](Cae& c) {
             c.s.acciones = {
                 {401, R"({"detail": "Authentication credentials were not provided."})"}};
         },
         [](Cae&) {
             return std::string(
                 "No se ha certificado la ficha RES080: el servidor de certificados rechaza la "
                 "ficha con el estado HTTP 401 (detalle: Authentication credentials were not "
                 "provided.)\n");
         },
         true},
        // Figures that come with an error status are not a certificate.
        {"Error500ConCifras",
         [](Cae& c) {
             c.s.acciones = {{500, kCertificada}};
         },
         [](Cae&) {
             return std::string(
                 "No se ha certificado la ficha RES080: el servidor de certificados ha fallado con "
                 "el estado HTTP 500\n");
         },
         true},
        {"AccesoEn503",
         [](Cae& c) {
             c.s.estadoToken = 503;
             c.s.respuestaToken = R"({"detail": "Service unavailable."})";
         },
         [](Cae&) {
             return std::string(
                 "No se ha certificado la ficha RES080: el servidor de cuentas ha fallado con el "
                 "estado HTTP 503 (detalle: Service unavailable.)\n");
         },
         false},
        // An error page: the status and the page's words.
        {"Error503ConPagina",
         [](Cae& c) {
             c.s.acciones = {{503,
                              "<html><head><title>503 Service Unavailable</title></head>"
                              "<body><h1>Servicio no disponible</h1><p>Vuelva a intentarlo "
                              "m&aacute;s tarde.</p></body></html>"}};
         },
         [](Cae&) {
             return std::string(
                 "No se ha certificado la ficha RES080: el servidor de certificados ha fallado con "
                 "el estado HTTP 503 (detalle: 503 Service Unavailable Servicio no disponible "
                 "Vuelva a intentarlo más tarde.)\n");
         },
         true},
        {"AccesoEn502Vacio",
         [](Cae& c) {
             c.s.estadoToken = 502;
             c.s.respuestaToken = "";
         },
         [](Cae&) {
             return std::string(
                 "No se ha certificado la ficha RES080: el servidor de cuentas ha fallado con el "
                 "estado HTTP 502 y una respuesta vacía\n");
         },
         false},
        {"RespuestaSinCifras",
         [](Cae& c) {
             c.s.acciones = {{200, R"({"precioCAEkWh": 0.1})"}};
         },
         [](Cae&) {
             return std::string(
                 "No se ha certificado la ficha RES080: el servidor de certificados no ha dado las "
                 "cifras de la ficha: la respuesta no trae ahorroEnergetico\n");
         },
         true},
        {"SinServidorDeCuentas",
         [](Cae& c) { c.ajustes("https://127.0.0.1:1/", c.s.serverCaes()); },
         [](Cae&) {
             return std::string(
                 "No se ha certificado la ficha RES080: el servidor de cuentas no ha dado token de "
                 "acceso: https://127.0.0.1:1/o/token/: el servidor no acepta la conexión\n");
         },
         false},
        {"SinServidorDeCertificados",
         [](Cae& c) { c.ajustes(c.s.server(), "https://127.0.0.1:1/gestion/"); },
         [](Cae&) {
             return std::string(
                 "No se ha certificado la ficha RES080: "
                 "https://127.0.0.1:1/gestion/creacionActuacionCaeDesdeQiv/: el servidor no "
                 "acepta la conexión\n");
         },
         false},
        {"SecretoSinDefinir", [](Cae& c) { c.entorno.fijar("PRUEBA_CAE_PASSWORD", std::nullopt); },
         [](Cae&) {
             return std::string(
                 "No se envía ninguna ficha del conjunto «Rehabilitación integral»: falta el "
                 "secreto «caes.passwordConsulta»: la variable de entorno PRUEBA_CAE_PASSWORD no "
                 "está definida; docs/configuracion.md dice cómo dar los secretos de los ajustes "
                 "caes.*\n");
         },
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        comoAlEmpezar();
        c.preparar(*this);
        const auto antes = s.peticiones().size();
        const auto r = enviar(kEjemplo);
        EXPECT_EQ(r.codigo, 1) << r.salida;
        // The sheet as it was made, and nothing of a submission.
        EXPECT_NE(r.estandar.find("Ficha RES080: Rehabilitación profunda"), std::string::npos);
        for (const char* nada : {"precio ", "no certificada", "Actuación:", "Error"})
            EXPECT_EQ(r.estandar.find(nada), std::string::npos) << nada << "\n" << r.estandar;
        const std::string motivo = "norv cae: " + c.motivo(*this);
        EXPECT_EQ(veces(r.errores, motivo), 1u) << r.errores;
        EXPECT_EQ(veces(r.errores, "No se "), 1u) << r.errores;
        EXPECT_EQ(veces(r.errores, "Invalid credentials"), veces(motivo, "Invalid credentials"));
        std::istringstream lineas(r.errores);
        for (std::string l; std::getline(lineas, l);) EXPECT_TRUE(l.starts_with("norv cae: ")) << l;
        const auto v = s.peticiones();
        bool enviado = false;
        for (auto i = antes; i < v.size(); ++i)
            enviado = enviado || v[i].ruta == "/caes/gestion/creacionActuacionCaeDesdeQiv/";
        EXPECT_EQ(enviado, c.algoEnviado);
        EXPECT_EQ(r.salida.find(kPassword), std::string::npos);
    }
}

// The sample's sheet, certified by the servers, and the sample without its floor height, as a
// user can leave it in the host: the host cannot rate it, so there are no figures for a sheet.
// Refused in the words of every road, before a sheet is printed or anything is sent.
TEST_F(Cae, UnaFichaSeCertificaYUnProyectoSinCalificarNoDaNiEnviaNada) {
    auto r = enviar(kEjemplo);
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EXPECT_NE(
        r.estandar.find("Ficha RES080: Rehabilitación profunda de un edificio de viviendas\n"),
        std::string::npos)
        << r.estandar;
    EXPECT_NE(r.estandar.find("Ficha RES080: precio 0.115 €/kWh, ahorro 12345.6 kWh\n"
                              "Actuación: ahorro energético 12345.6 kWh, ahorro económico "),
              std::string::npos)
        << r.estandar;
    EXPECT_EQ(r.errores.find("No se "), std::string::npos) << r.errores;
    auto v = s.peticiones();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].ruta, "/caes/gestion/creacionActuacionCaeDesdeQiv/");
    EXPECT_NE(v[1].campos.at("ficha").find("\"codigo\": \"RES080\""), std::string::npos);

    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.datosGen[qv4z::posiciones::datosGen::alturaLibre] = qv4z::Valor("");
    const fs::path sinAltura = dir / "sin-altura.qiv";
    qv4z::application::escribirArchivoProyectoHost(sinAltura, host);
    const std::string rechazo = "norv cae: No se puede calificar el proyecto " +
                                nombrado(sinAltura) +
                                ": el caso no es válido: falta la altura libre de planta; no se "
                                "imprime ni se envía ninguna ficha\n";
    for (const char* enviar : {"", " --enviar"}) {
        SCOPED_TRACE(enviar);
        r = pruebasNorv::ejecutarNorv("cae " + q(sinAltura) + " 'Rehabilitación integral' --ca " +
                                      q(s.cert.ca) + enviar);
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_EQ(r.estandar, "");
        EXPECT_EQ(r.errores, rechazo);
    }
    EXPECT_EQ(s.peticiones().size(), v.size());
}

// A set no standard sheet fits (a group without any measure, which the host rates as the
// building itself): its listing says so, and a submission is refused before anything is sent.
TEST_F(Cae, UnConjuntoSinFichasNoSeEnvia) {
    using qv4z::Valor;
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.listadoConjuntosMMUsuario.push(
        Valor(qv4z::MedidasDeMejora::objetoGrupoMejoras::grupoMedidasMejora::crear(
            {.nombre = Valor::bytesDesdeUtf8("Vacío"),
             .mejoras = Valor::lista(
                 {Valor::lista(), Valor::lista({Valor(""), Valor::lista(), Valor(false)})})})));
    const fs::path vacio = dir / "vacio.qiv";
    qv4z::application::escribirArchivoProyectoHost(vacio, host);
    const auto r =
        pruebasNorv::ejecutarNorv("cae " + q(vacio) + " 'Vacío' --enviar --ca " + q(s.cert.ca));
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_EQ(r.estandar, "Ninguna ficha estándar se ajusta al conjunto\n");
    EXPECT_TRUE(r.errores.ends_with(
        "norv cae: No se envía nada: ninguna ficha estándar se ajusta al conjunto «Vacío»\n"))
        << r.errores;
    EXPECT_TRUE(s.peticiones().empty());
}

// Two sets the list shows under one name (the sample's group and a whole-building group named
// after it with its file's «.qiv») are each reached by their host group's name, the bare name
// taking the group of that very name, never the other; two whole-building sets of one listed
// name and no group of it are refused, both groups named.
TEST_F(Cae, DosConjuntosDeUnNombreSeEligenPorSuGrupo) {
    qv4z::application::registrarClasesHost();
    namespace grupos = qv4z::MedidasDeMejora::objetoGrupoMejoras;
    const auto conEdificiosCompletos = [&](const fs::path& proyecto,
                                           std::initializer_list<const char*> nombres) {
        auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
        for (const char* nombre : nombres) {
            const fs::path archivo = dir / (std::string("copia-") + nombre);
            fs::copy_file(kEjemplo, archivo, fs::copy_options::overwrite_existing);
            host.listadoConjuntosMMUsuario.push(qv4z::Valor(grupos::mejoraEdificioCompleto::crear(
                {.nombre = qv4z::Valor::bytesDesdeUtf8(nombre),
                 .fileName = qv4z::Valor(archivo.string())})));
        }
        qv4z::application::escribirArchivoProyectoHost(proyecto, host);
    };
    const auto imprimir = [&](const fs::path& proyecto, const std::string& conjunto) {
        return pruebasNorv::ejecutarNorv("cae " + q(proyecto) + " " + q(conjunto));
    };
    const auto solo = imprimir(kEjemplo, "Rehabilitación integral");
    ASSERT_EQ(solo.codigo, 0) << solo.salida;
    ASSERT_NE(solo.estandar.find("RES080"), std::string::npos) << solo.estandar;

    const fs::path dos = dir / "dos.qiv";
    conEdificiosCompletos(dos, {"Rehabilitación integral.qiv"});
    const auto propio = imprimir(dos, "Rehabilitación integral");
    EXPECT_EQ(propio.codigo, 0) << propio.salida;
    EXPECT_EQ(propio.estandar, solo.estandar);
    const auto completo = imprimir(dos, "Rehabilitación integral.qiv");
    EXPECT_NE(completo.estandar, solo.estandar) << completo.salida;

    const fs::path ambiguo = dir / "ambiguo.qiv";
    conEdificiosCompletos(ambiguo, {"fase.qiv", "fase.2.qiv"});
    const auto r = imprimir(ambiguo, "fase");
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_EQ(r.estandar, "");
    EXPECT_EQ(r.errores, "norv cae: El proyecto " + nombrado(ambiguo.string()) +
                             " tiene 2 conjuntos de medidas «fase», de los grupos del anfitrión "
                             "«fase.qiv» y «fase.2.qiv»; indique el conjunto por el nombre de su "
                             "grupo\n");
    EXPECT_EQ(imprimir(ambiguo, "fase.2.qiv").codigo, 0);
}

}  // namespace
