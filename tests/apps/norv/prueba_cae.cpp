// norv cae against loopback certificate servers of the test's own: a sheet certified, and a
// project the host cannot rate, of which nothing is printed or sent.
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

#include "tests/apps/norv/ejecutarNorv.h"
#include "tests/comun/servidorCaes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";
const char* const kPassword = "clave_consulta1";
const std::string kCertificada = R"({"precioCAEkWh": 0.115, "ahorroEnergetico": 12345.6})";

std::string q(const fs::path& p) {
    return "'" + p.string() + "'";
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
    const std::string rechazo = "norv cae: No se puede calificar el proyecto «" +
                                sinAltura.string() +
                                "»: el caso no es válido: falta la altura libre de planta; no se "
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

}  // namespace
