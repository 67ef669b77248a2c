// norv catalogo: the shipped snapshot when the server cannot be used, a download from the
// local HTTPS server otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include <SQLiteCpp/SQLiteCpp.h>

#include "plataforma/qv4z/motivos/motivos.h"
#include "tests/apps/norv/ejecutarNorv.h"
#include "tests/comun/limiteTamanoArchivo.h"
#include "tests/comun/servidorCatalogo.h"
#include "tests/comun/servidorMudo.h"

namespace {

namespace fs = std::filesystem;
using qv4z::motivos::nombrado;

class CatalogoNorv : public pruebasNorv::ConCarpetaTemporal {
  protected:
    pruebasNorv::Resultado ejecutar(const std::string& argumentos) {
        return pruebasNorv::ejecutarNorv("catalogo " + argumentos);
    }
    void SetUp() override {
        setenv("QV4Z_DIRECTORIO_DOC", (dir / "documentos").c_str(), 1);
        // A host folder of each test's own, the launcher's plug-in folders in it: a load writes
        // the host's material pictures, which a test that checks them finds as it left them.
        if (const char* lanzador = std::getenv("QV4Z_DIRECTORIO")) {
            const fs::path propia = dir / "anfitrion";
            fs::create_directories(propia);
            for (const char* carpeta : {"Plugins", "Plugins_Norv"})
                if (fs::exists(fs::path(lanzador) / carpeta))
                    fs::create_directory_symlink(fs::path(lanzador) / carpeta, propia / carpeta);
            anfitrionPropio_.fijar("QV4Z_DIRECTORIO", propia.string());
        }
        // No settings file of the machine: the placeholder server of the defaults.
        setenv("NORV_CONFIGURACION",
               (fs::path(NORV_RAIZ_FUENTE) / "datos/configuracion/norv.json").c_str(), 1);
    }

  private:
    pruebas::Entorno anfitrionPropio_;
};

TEST_F(CatalogoNorv, SinServidorCargaLaInstantaneaYDaLasCuentas) {
    auto r = ejecutar("--servidor https://127.0.0.1:1/norv");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    for (const char* texto : {"Catálogo: versión 2026.1, cargado del catálogo incluido",
                              "librería: 3 grupos, 14 materiales, 11 capas, 3 cerramientos",
                              "fabricante: 8 tipos de solución, 9 productos"})
        EXPECT_NE(r.estandar.find(texto), std::string::npos) << texto << "\n" << r.salida;
    // The server's warning once, on the standard error: the reason in Spanish, the network
    // library's words after it.
    EXPECT_EQ(r.errores.rfind("norv catalogo: Aviso: No se pudo usar el servidor del catálogo "
                              "https://127.0.0.1:1/norv: el servidor no acepta la conexión; se usa "
                              "el catálogo incluido en el complemento (detalle: "
                              "https://127.0.0.1:1/norv/",
                              0),
              0u)
        << r.errores;
    EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
    EXPECT_TRUE(fs::exists(dir / "documentos" / "bbdd.dat"));
    // The next start finds it local.
    r = ejecutar("--servidor https://127.0.0.1:1/norv");
    EXPECT_NE(r.salida.find("versión 2026.1, catálogo local"), std::string::npos) << r.salida;
}

// A standard output closed, or open for reading only, is said before the catalogue is loaded:
// one line, code 1, and no documents folder made for a catalogue no one could read of.
TEST_F(CatalogoNorv, UnaSalidaQueNoTomaNadaSeDiceAntesDeCargar) {
    for (const char* redireccion : {" >&-", " 1</dev/null"}) {
        SCOPED_TRACE(redireccion);
        const auto r = ejecutar(std::string("--servidor https://127.0.0.1:1/norv") + redireccion);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_EQ(r.errores,
                  "norv catalogo: no se puede escribir la salida: no está abierta para "
                  "escribir\n");
        EXPECT_FALSE(fs::exists(dir / "documentos"));
    }
}

TEST_F(CatalogoNorv, DescargaDelServidorDePruebas) {
    pruebasNorv::ServidorCatalogo s(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo",
                                    dir / "certificados");
    s.fijarVersion("2027.1");
    auto r = ejecutar("--servidor " + s.server() + " --servidor-imagenes " + s.serverImagenes() +
                      " --ca '" + s.certificados().ca.string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    for (const char* texto :
         {"Descargando base de datos del servidor...", "  5 %", "  100 %", "9 productos"})
        EXPECT_NE(r.salida.find(texto), std::string::npos) << texto << "\n" << r.salida;
    // The version of the catalogue it downloaded, not the one it found outdated.
    EXPECT_TRUE(r.estandar.starts_with("Catálogo: versión 2027.1, descargado del servidor\n"))
        << r.estandar;
    EXPECT_TRUE(fs::exists(dir / "documentos" / "norv" / "productos" / "mini_lm35.png"));
}

// The catalogue's product in a maker's set on the sample: rated, saved in the project and found
// again, with the same figures, by the next start-up.
TEST_F(CatalogoNorv, ConjuntoDelFabricanteGuardadoYRecuperado) {
    // Without the server: the shipped catalogue, and nothing to warn about.
    const auto r = pruebasNorv::ejecutarNorv("fabricante --sin-servidor --salida '" +
                                             (dir / "fab").string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    EXPECT_EQ(r.errores, "");
    const auto antes =
        r.salida.find("Conjunto del fabricante «Fachadas con producto del catálogo»");
    const auto despues = r.salida.find(
        "Al abrir de nuevo el proyecto, conjunto «Fachadas con "
        "producto del catálogo» recuperado:");
    ASSERT_NE(antes, std::string::npos) << r.salida;
    ASSERT_NE(despues, std::string::npos) << r.salida;
    // The measure's line and the rating, printed after building and after restoring.
    auto linea = [&](std::size_t desde, const char* que) {
        const auto i = r.salida.find(que, desde);
        return i == std::string::npos ? std::string()
                                      : r.salida.substr(i, r.salida.find('\n', i) - i);
    };
    for (const char* que : {"  medida «", "  calificación: emisiones "}) {
        const auto primera = linea(antes, que);
        EXPECT_FALSE(primera.empty()) << que << "\n" << r.salida;
        EXPECT_EQ(linea(despues, que), primera) << r.salida;
    }
    // The sets' folder its start-up made beside the copy goes again, empty; one that was there
    // before stays.
    const fs::path conjuntos = dir / "fab" / "proyecto-con-conjunto_conjuntos";
    EXPECT_FALSE(fs::exists(conjuntos));
    fs::create_directory(conjuntos);
    ASSERT_EQ(pruebasNorv::ejecutarNorv("fabricante --sin-servidor --salida '" +
                                        (dir / "fab").string() + "'")
                  .codigo,
              0);
    EXPECT_TRUE(fs::is_directory(conjuntos));
}

// A catalogue whose report pictures are missing (a run killed between its database and its
// pictures by an earlier version) or damaged (emptied, random bytes, a JPEG cut short): the
// report is refused naming the picture and says to run norv catalogo, and that puts them back.
TEST_F(CatalogoNorv, ElCatalogoSinSusImagenesSeCompleta) {
    ASSERT_EQ(ejecutar("--servidor https://127.0.0.1:1/norv").codigo, 0);
    const fs::path carpeta = dir / "documentos" / "norv" / "informe";
    const fs::path imagen = carpeta / "tipo_sate.png";
    const std::string informe =
        "informe '" +
        (fs::path(NORV_RAIZ_FUENTE) / "tests" / "fixtures" / "pdf" / "informe-muestra.json")
            .string() +
        "' --salida '" + (dir / "i.pdf").string() + "'";
    const std::pair<const char*, std::function<void()>> danos[] = {
        {"sin la carpeta", [&] { fs::remove_all(carpeta); }},
        {"vacía", [&] { std::ofstream(imagen, std::ios::binary | std::ios::trunc); }},
        {"bytes al azar",
         [&] {
             std::string azar(300, '\0');
             for (std::size_t i = 0; i < azar.size(); ++i) azar[i] = static_cast<char>(i * 97 + 13);
             std::ofstream(imagen, std::ios::binary | std::ios::trunc) << azar;
         }},
        {"JPEG dañado",
         [&] {
             fs::copy_file(fs::path(NORV_RAIZ_FUENTE) /
                               "fuzz/norv/pdf/corpus/fuzz_imagen/jpeg-danado-de-145-bytes",
                           imagen, fs::copy_options::overwrite_existing);
         }},
    };
    for (const auto& [nombre, danar] : danos) {
        SCOPED_TRACE(nombre);
        danar();
        auto r = pruebasNorv::ejecutarNorv(informe);
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_NE(r.errores.find("tipo_sate.png"), std::string::npos) << r.errores;
        EXPECT_NE(r.errores.find("cargue antes el catálogo con «norv catalogo»"), std::string::npos)
            << r.errores;
        r = ejecutar("--servidor https://127.0.0.1:1/norv");
        ASSERT_EQ(r.codigo, 0) << r.salida;
        EXPECT_NE(r.estandar.find("catálogo local\n"), std::string::npos) << r.salida;
        EXPECT_NE(r.estandar.find("  imágenes que faltaban o estaban dañadas, repuestas desde el "
                                  "catálogo incluido: "),
                  std::string::npos)
            << r.salida;
        r = pruebasNorv::ejecutarNorv(informe);
        EXPECT_EQ(r.codigo, 0) << r.salida;
    }
}

// The lines of a text, each whole.
std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> r;
    std::size_t i = 0;
    for (auto n = texto.find('\n'); n != std::string::npos; i = n + 1, n = texto.find('\n', i))
        r.push_back(texto.substr(i, n - i));
    if (i < texto.size()) r.push_back(texto.substr(i));
    return r;
}

// A picture server that takes the connection and never answers, with the request limit of the
// settings file: the command ends within about that limit, asks that server once, says why in
// its one warning and goes on with the shipped catalogue, exit code 0.
TEST_F(CatalogoNorv, UnServidorDeImagenesMudoSeEsperaUnaVez) {
    pruebasNorv::ServidorCatalogo s(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo",
                                    dir / "certificados");
    s.fijarVersion("2027.1");
    pruebasNorv::ServidorMudo mudo;
    const fs::path ajustes = dir / "norv.json";
    std::ofstream(ajustes) << R"({"servidorComplemento": {"segundosPorPeticion": 1}})";
    setenv("NORV_CONFIGURACION", ajustes.c_str(), 1);
    const auto r = ejecutar("--servidor " + s.server() + " --servidor-imagenes " +
                            mudo.direccion() + " --ca '" + s.certificados().ca.string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    EXPECT_TRUE(r.estandar.starts_with(
        "Catálogo: versión 2026.1, cargado del catálogo incluido en el complemento\n"))
        << r.estandar;
    EXPECT_EQ(mudo.conexiones(), 1);
    std::vector<std::string> avisos;
    for (const auto& x : lineas(r.errores))
        if (x.starts_with("norv catalogo: ")) avisos.push_back(x);
    ASSERT_EQ(avisos.size(), 1u) << r.errores;
    EXPECT_NE(avisos[0].find(mudo.direccion() +
                             "static/media/librerias/norv/qiv/norv_lm35.png: el servidor no ha "
                             "respondido a tiempo)"),
              std::string::npos)
        << avisos[0];
}

// A picture the server names with no plain file name is not fetched, and a catalogue without it
// is not taken: the command says so in its one warning, naming the picture and why, and goes on
// with the shipped catalogue.
TEST_F(CatalogoNorv, UnaImagenDelServidorQueNoSeDescargaSeAvisa) {
    pruebasNorv::ServidorCatalogo s(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo",
                                    dir / "certificados");
    s.fijarVersion("2027.1");
    std::ifstream f(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo" / "producto.json");
    auto filas = nlohmann::json::parse(f);
    filas[0]["fields"]["imagen"] = "../fuera.png";
    s.fijarFilas("descargaProducto", filas);
    const auto r = ejecutar("--servidor " + s.server() + " --servidor-imagenes " +
                            s.serverImagenes() + " --ca '" + s.certificados().ca.string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    EXPECT_TRUE(r.estandar.starts_with(
        "Catálogo: versión 2026.1, cargado del catálogo incluido en el complemento\n"))
        << r.estandar;
    std::vector<std::string> avisos;
    for (const auto& x : lineas(r.errores))
        if (!x.starts_with("Descargando base de datos") && !x.ends_with(" %")) avisos.push_back(x);
    // The product's three pictures, which the reduced sequence could not fetch either; it asks
    // again for one picture of each row, and for the others only those the main one did not
    // bring: 31 and 2.
    EXPECT_EQ(avisos,
              std::vector<std::string>{
                  "norv catalogo: Aviso: No se pudo usar el servidor del catálogo " + s.server() +
                  ": no han llegado 3 de las 33 imágenes del catálogo pedidas al servidor (la "
                  "primera: "
                  "../fuera.png: el nombre de la imagen sale de su carpeta (..)); se usa "
                  "el catálogo incluido en el complemento"});
    EXPECT_FALSE(fs::exists(dir / "documentos" / "norv" / "fuera.png"));
}

// A catalogue that cannot be used, on each road, as the user meets it: the command, its exit
// code and the whole line that says why and what to do. A local one of the shipped version is
// put back; a downloaded one with the server out of reach is refused with the way out; the
// plug-in's own files broken are a damaged installation, naming the file; rows the server
// sends that are refused leave the local catalogue in use.
TEST_F(CatalogoNorv, UnCatalogoRotoSeDiceConSusPalabrasYSuSalida) {
    const std::string sinServidor = "--servidor https://127.0.0.1:1/norv";
    const fs::path rutaBD = dir / "documentos" / "bbdd.dat";
    const std::string bd = nombrado(rutaBD);
    const auto editar = [&](const char* sql) {
        SQLite::Database db(rutaBD.string(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    };
    const std::string fila =
        "tabla producto, fila 7, columna conductividad (381): «Conductividad (W/mK)» debe ser "
        "menor o igual que 380.";
    const std::string filaSinPunto = fila.substr(0, fila.size() - 1);
    const std::string salida =
        "vuelva a intentarlo cuando se pueda usar, o borre el archivo para usar el catálogo "
        "incluido en el complemento (versión 2026.1)";
    // A heal's line names the damaged file it kept.
    const std::string guardado = "; el dañado se guarda en " +
                                 nombrado(dir / "documentos" / "bbdd-dañado.dat") +
                                 ", sin filas propias de la librería (grupos, materiales, capas "
                                 "y cerramientos)";
    // The plug-in's folders as the build installs them, to break. Not the host's picture
    // folder: the other tests' catalogue loads rewrite it while this one copies.
    const fs::path instalacion = dir / "qv4z";
    const auto copiarInstalacion = [&] {
        const fs::path construida =
            fs::path(NORV_EJECUTABLE).parent_path().parent_path().parent_path() / "qv4z";
        fs::remove_all(instalacion);
        fs::create_directories(instalacion);
        for (const char* carpeta : {"Plugins", "Plugins_Norv"})
            fs::copy(construida / carpeta, instalacion / carpeta, fs::copy_options::recursive);
    };
    copiarInstalacion();
    const fs::path complemento = instalacion / "Plugins" / "norv";
    const std::string mapaInforme =
        (fs::path(NORV_RAIZ_FUENTE) / "tests" / "fixtures" / "pdf" / "informe-muestra.json")
            .string();

    // The report's own cover and header gone from the plug-in's folder, and how a line names them.
    const auto sinPortadaNiCabecera = [&] {
        for (const char* imagen : {"portada.png", "cabecera.png"})
            fs::remove(complemento / "imagenes" / "informe" / imagen);
    };
    const std::string portadaYCabecera =
        "«imagenes/informe/portada.png» y «imagenes/informe/cabecera.png»; vuelva a instalar el "
        "complemento";

    pruebasNorv::ServidorCatalogo s(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo",
                                    dir / "certificados");
    const std::string conServidor = "--servidor " + s.server() + " --servidor-imagenes " +
                                    s.serverImagenes() + " --ca '" + s.certificados().ca.string() +
                                    "'";

    const struct {
        const char* nombre;
        std::function<void()> antes;
        std::string orden;
        int codigo;
        std::string linea;  // on the standard error
    } casos[] = {
        {"fila rechazada de la versión incluida",
         [&] { editar("update producto set conductividad = 381 where id = 7"); },
         "catalogo " + sinServidor, 0,
         "norv catalogo: Aviso: El catálogo local " + bd +
             " estaba dañado y se ha repuesto el incluido en el complemento (versión 2026.1): " +
             filaSinPunto + guardado},
        {"versión vaciada", [&] { editar("delete from versionActual"); }, "catalogo " + sinServidor,
         0,
         "norv catalogo: Aviso: El catálogo local " + bd +
             " estaba dañado y se ha repuesto el incluido en el complemento (versión 2026.1): la "
             "tabla versionActual no tiene ninguna fila" +
             guardado},
        {"fila rechazada de una versión descargada",
         [&] {
             editar("update producto set conductividad = 381 where id = 7");
             editar("update versionActual set version = '2027.1'");
         },
         "catalogo " + sinServidor, 1,
         "norv catalogo: No se puede cargar el catálogo en " + bd + ": " + filaSinPunto +
             "; es la versión 2027.1, descargada del servidor, y el servidor del catálogo no se "
             "puede usar para descargarla de nuevo (el servidor no acepta la conexión): " +
             salida},
        // The server's own words, whole.
        {"la misma, con el servidor que da una página de error",
         [&] {
             editar("update producto set conductividad = 381 where id = 7");
             editar("update versionActual set version = '2027.1'");
             s.fijarRespuesta("descargaProducto", pruebasNorv::Respuesta::pagina503);
         },
         "catalogo " + conServidor, 1,
         "norv catalogo: No se puede cargar el catálogo en " + bd + ": " + filaSinPunto +
             "; es la versión 2027.1, descargada del servidor, y el servidor del catálogo no se "
             "puede usar para descargarla de nuevo (" +
             s.server() +
             "/descargaProducto/norv: el servidor respondió con el estado HTTP 503 "
             "(detalle: " +
             pruebasNorv::kPalabrasPagina503 + ")): " + salida},
        {"la misma, sin consultar el servidor",
         [&] {
             editar("update producto set conductividad = 381 where id = 7");
             editar("update versionActual set version = '2027.1'");
         },
         "fabricante --sin-servidor --salida '" + (dir / "fab").string() + "'", 1,
         "norv fabricante: No se puede cargar el catálogo en " + bd + ": " + filaSinPunto +
             "; es la versión 2027.1, descargada del servidor, y el servidor del catálogo no se "
             "puede usar para descargarla de nuevo (no se ha consultado): " +
             salida},
        {"archivo de la instantánea que no es JSON",
         [&] {
             fs::remove(rutaBD);
             std::ofstream(complemento / "producto.json") << "[{\"pk\": 1,";
         },
         "catalogo " + sinServidor, 1,
         "norv catalogo: No se puede cargar el catálogo en " + bd +
             ": la instalación del complemento está dañada: " +
             (complemento / "producto.json").string() +
             ": no es JSON válido: acaba antes de tiempo en la línea 1, columna 10 (falta una "
             "clave entre comillas); vuelva a instalar el complemento"},
        {"fila rechazada de la instantánea",
         [&] {
             fs::remove(rutaBD);
             const fs::path archivo = complemento / "caracteristicas.json";
             auto filas = nlohmann::json::parse(std::ifstream(archivo));
             filas[0]["fields"]["espesor"] = nullptr;
             std::ofstream(archivo) << filas.dump();
         },
         "catalogo " + sinServidor, 1,
         "norv catalogo: No se puede cargar el catálogo en " + bd +
             ": la instalación del complemento está dañada: " +
             (complemento / "caracteristicas.json").string() +
             ", fila 1: el campo espesor: «Espesor (mm)» es obligatorio; vuelva a instalar el "
             "complemento"},
        {"imagen que falta en la carpeta del complemento",
         [&] { fs::remove(complemento / "imagenes" / "informe" / "tipo_sate.png"); },
         "catalogo " + sinServidor, 0,
         "norv catalogo: Aviso: La instalación del complemento está dañada: falta la imagen " +
             nombrado(complemento / "imagenes" / "informe" / "tipo_sate.png") +
             "; vuelva a instalar el complemento"},
        // Each one the folder lacks, not the first alone.
        {"dos imágenes que faltan en la carpeta del complemento",
         [&] {
             fs::remove(complemento / "imagenes" / "informe" / "tipo_sate.png");
             fs::remove(complemento / "imagenes" / "productos" / "mini_lm35.png");
         },
         "catalogo " + sinServidor, 0,
         "norv catalogo: Aviso: La instalación del complemento está dañada: faltan 2 imágenes de "
         "la carpeta del complemento " +
             nombrado(complemento) +
             ": «imagenes/informe/tipo_sate.png» y «imagenes/productos/mini_lm35.png»; vuelva a "
             "instalar el complemento"},
        {"cinco imágenes que faltan: tres nombradas",
         [&] {
             for (const char* imagen : {"tipo_sate.png", "tipo_trasdosado.png", "seps.png"})
                 fs::remove(complemento / "imagenes" / "informe" / imagen);
             for (const char* imagen : {"mini_lm35.png", "mini_teps.png"})
                 fs::remove(complemento / "imagenes" / "productos" / imagen);
         },
         "catalogo " + sinServidor, 0,
         "norv catalogo: Aviso: La instalación del complemento está dañada: faltan 5 imágenes de "
         "la carpeta del complemento " +
             nombrado(complemento) +
             ": «imagenes/informe/tipo_sate.png», «imagenes/informe/tipo_trasdosado.png», "
             "«imagenes/productos/mini_lm35.png» y 2 más; vuelva a instalar el complemento"},
        // No load of the catalogue brings it: the report says what does.
        {"la misma, en el informe",
         [&] {
             fs::remove(complemento / "imagenes" / "informe" / "tipo_sate.png");
             fs::remove(dir / "documentos" / "norv" / "informe" / "tipo_sate.png");
         },
         "informe '" + mapaInforme + "' --salida '" + (dir / "i.pdf").string() + "'", 1,
         "norv informe: No se puede escribir el informe " + nombrado(dir / "i.pdf") +
             ": la imagen «tipo_sate.png» de medidas[0].imagen no está en la carpeta de imágenes "
             "del informe " +
             nombrado(dir / "documentos" / "norv" / "informe") +
             "; la instalación del complemento está dañada: falta la imagen " +
             nombrado(complemento / "imagenes" / "informe" / "tipo_sate.png") +
             "; vuelva a instalar el complemento y cargue después el catálogo con «norv "
             "catalogo»"},
        // The report's own pictures: each one missing named, by the report and by the load.
        {"la portada y la cabecera del informe", sinPortadaNiCabecera,
         "informe '" + mapaInforme + "' --salida '" + (dir / "i.pdf").string() + "'", 1,
         "norv informe: No se puede escribir el informe " + nombrado(dir / "i.pdf") +
             ": la instalación del complemento está dañada: faltan 2 imágenes de la carpeta del "
             "complemento " +
             nombrado(complemento) + ": " + portadaYCabecera},
        {"la portada y la cabecera, al cargar el catálogo", sinPortadaNiCabecera,
         "catalogo " + sinServidor, 0,
         "norv catalogo: Aviso: La instalación del complemento está dañada: faltan 2 imágenes de "
         "la carpeta del complemento " +
             nombrado(complemento) + ": " + portadaYCabecera},
        // Each table the catalogue needs counts: an empty one is put back, on every command.
        {"tallas vaciadas", [&] { editar("delete from caracteristicas"); },
         "catalogo " + sinServidor, 0,
         "norv catalogo: Aviso: El catálogo local " + bd +
             " estaba dañado y se ha repuesto el incluido en el complemento (versión 2026.1): la "
             "tabla caracteristicas no tiene ninguna fila" +
             guardado},
        {"capas vaciadas, en el conjunto del fabricante", [&] { editar("delete from compone"); },
         "fabricante --sin-servidor --salida '" + (dir / "fab").string() + "'", 0,
         "norv fabricante: Aviso: El catálogo local " + bd +
             " estaba dañado y se ha repuesto el incluido en el complemento (versión 2026.1): la "
             "tabla compone no tiene ninguna fila" +
             guardado},
    };
    // The launcher's host folder comes back after the cases: the loads below must not write in
    // the build's.
    std::optional<pruebas::Entorno> anfitrion(std::in_place);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(dir / "documentos");
        copiarInstalacion();
        anfitrion->fijar("QV4Z_DIRECTORIO", instalacion.string());
        ASSERT_EQ(ejecutar(sinServidor).codigo, 0);
        c.antes();
        const auto r = pruebasNorv::ejecutarNorv(c.orden);
        EXPECT_EQ(r.codigo, c.codigo) << r.salida;
        const auto l = lineas(r.errores);
        EXPECT_NE(std::find(l.begin(), l.end(), c.linea), l.end()) << c.linea << "\n" << r.errores;
        if (c.codigo == 0) {
            // Put back or not, the catalogue is whole: the next load finds it local, silent but
            // for the server.
            const auto otra = ejecutar(sinServidor);
            EXPECT_NE(otra.estandar.find("catálogo local\n"), std::string::npos) << otra.salida;
            EXPECT_EQ(otra.errores.find("estaba dañado"), std::string::npos) << otra.errores;
        }
    }
    anfitrion.reset();

    // Rows the server sends that their record refuses, or a table it does not give (an error
    // page, a text that is not JSON, each said in the server's own words): the local catalogue
    // stays in use.
    ASSERT_EQ(ejecutar(sinServidor).codigo, 0);
    s.fijarVersion("2027.1");
    std::ifstream f(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo" / "producto.json");
    auto filas = nlohmann::json::parse(f);
    filas[6]["fields"]["conductividad"] = 381;
    s.fijarFilas("descargaProducto", filas);
    const std::string productos = s.server() + "/descargaProducto/norv: ";
    const struct {
        pruebasNorv::Respuesta respuesta;
        std::string porque;
    } delServidor[] = {
        {pruebasNorv::Respuesta::normal,
         "tabla producto, fila 7: el campo conductividad: «Conductividad (W/mK)» debe ser menor o "
         "igual que 380"},
        {pruebasNorv::Respuesta::pagina503,
         productos + "el servidor respondió con el estado HTTP 503 (detalle: " +
             pruebasNorv::kPalabrasPagina503 + ")"},
        {pruebasNorv::Respuesta::texto,
         productos +
             "la respuesta del servidor no es JSON válido (detalle: En mantenimiento hasta las "
             "14:00)"},
    };
    for (const auto& c : delServidor) {
        SCOPED_TRACE(c.porque);
        s.fijarRespuesta("descargaProducto", c.respuesta);
        const auto r = ejecutar(conServidor);
        EXPECT_EQ(r.codigo, 0) << r.salida;
        // The download's progress, then the warning alone: its reason said once, the table
        // named.
        std::vector<std::string> l;
        for (const auto& x : lineas(r.errores))
            if (!x.starts_with("Descargando base de datos") && !x.ends_with(" %")) l.push_back(x);
        const std::string linea =
            "norv catalogo: Aviso: No se pudo usar el servidor del catálogo " + s.server() + ": " +
            c.porque + "; se sigue usando el catálogo local";
        EXPECT_EQ(l, std::vector<std::string>{linea}) << r.errores;
        EXPECT_NE(r.estandar.find("versión 2026.1, catálogo local"), std::string::npos) << r.salida;
    }
}

// A catalogue text as bbdd.dat may hold it is printed in the maker's set as one line: one of any
// length (a product's name of 10 MB) cut, as warnings are; line breaks, tabs and other control
// characters as spaces, never as escapes.
TEST_F(CatalogoNorv, UnTextoDelCatalogoSeImprimeCortadoYEnUnaLinea) {
    const struct {
        const char* nombre;
        const char* producto;  // SQL
        std::string linea;     // the set's heading
    } casos[] = {
        {"10 MB", "replace(hex(zeroblob(5000000)), '00', 'x')", std::string(400, 'x') + "..."},
        {"saltos de línea",
         "'Sistema SATE' || char(10) || 'NORV' || char(13, 10) || 'S-EPS' || char(9) || 'gris' || "
         "char(27) || '[0m'",
         "Sistema SATE NORV S-EPS gris [0m"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(dir / "documentos");
        ASSERT_EQ(ejecutar("--servidor https://127.0.0.1:1/norv").codigo, 0);
        {
            SQLite::Database db((dir / "documentos" / "bbdd.dat").string(), SQLite::OPEN_READWRITE);
            db.exec(std::string("update producto set nombre = ") + c.producto + " where id = 7");
        }
        const auto r = pruebasNorv::ejecutarNorv("fabricante --sin-servidor --salida '" +
                                                 (dir / "fab").string() + "'");
        ASSERT_EQ(r.codigo, 0) << r.salida.substr(0, 2000);
        EXPECT_LT(r.salida.size(), 20000u);
        const auto l = lineas(r.estandar);
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l[0], "Conjunto del fabricante «Fachadas con producto del catálogo» con «" +
                            c.linea + "»:")
            << r.salida.substr(0, 2000);
    }
}

// A disk that fills while a shipped picture is put back: the load fails saying so, in the
// system's words, and the database stays as it was.
TEST_F(CatalogoNorv, UnDiscoLlenoAlCopiarUnaImagenSeDiceComoTal) {
    ASSERT_EQ(ejecutar("--servidor https://127.0.0.1:1/norv").codigo, 0);
    const fs::path rutaBD = dir / "documentos" / "bbdd.dat";
    const auto antes = fs::last_write_time(rutaBD);
    const fs::path imagen = dir / "documentos" / "norv" / "informe" / "tipo_sate.png";
    fs::remove(imagen);
    pruebasNorv::Resultado r;
    {
        // The picture (3 KB) does not fit.
        const pruebas::LimiteTamanoArchivo limite(1024);
        r = ejecutar("--servidor https://127.0.0.1:1/norv");
    }
    EXPECT_EQ(r.codigo, 1) << r.salida;
    const auto l = lineas(r.errores);
    ASSERT_FALSE(l.empty()) << r.salida;
    EXPECT_EQ(l.back(), "norv catalogo: No se puede cargar el catálogo en " + nombrado(rutaBD) +
                            ": " + nombrado(imagen) + ": no queda espacio en el disco");
    EXPECT_EQ(fs::last_write_time(rutaBD), antes);
    EXPECT_EQ(ejecutar("--servidor https://127.0.0.1:1/norv").codigo, 0);
    EXPECT_TRUE(fs::is_regular_file(imagen));
}

// A first load that cannot write one of its pictures (a full disk, or here a folder in its
// place) fails and takes away every picture it had copied, in the documents folder and in the
// host's, and the folders it made for them.
TEST_F(CatalogoNorv, UnaPrimeraCargaQueFallaNoDejaSusImagenes) {
    const fs::path informe = dir / "documentos" / "norv" / "informe";
    fs::create_directories(informe / "tipo_suelo.png");
    const auto r = ejecutar("--servidor https://127.0.0.1:1/norv");
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_NE(r.errores.find("tipo_suelo.png"), std::string::npos) << r.errores;
    std::vector<fs::path> quedan;
    for (const auto& e : fs::recursive_directory_iterator(dir / "documentos"))
        quedan.push_back(e.path());
    std::sort(quedan.begin(), quedan.end());
    EXPECT_EQ(quedan, (std::vector<fs::path>{dir / "documentos" / "norv", informe,
                                             informe / "tipo_suelo.png"}));
    if (const char* anfitrion = std::getenv("QV4Z_DIRECTORIO")) {
        EXPECT_FALSE(fs::exists(fs::path(anfitrion) / "Imagenes" / "Fotos_Materiales"));
    }
}

// A load of the shipped catalogue in place of a damaged one that cannot put one of its pictures
// in place (a folder there) leaves the pictures in use as they were, those it would replace too.
TEST_F(CatalogoNorv, UnaCargaQueFallaDejaLasImagenesEnUso) {
    ASSERT_EQ(ejecutar("--servidor https://127.0.0.1:1/norv").codigo, 0);
    const fs::path informe = dir / "documentos" / "norv" / "informe";
    fs::copy_file(informe / "tipo_suelo.png", informe / "tipo_sate.png",
                  fs::copy_options::overwrite_existing);
    fs::remove(informe / "x034.png");
    fs::create_directories(informe / "x034.png");
    std::ofstream(dir / "documentos" / "bbdd.dat", std::ios::trunc) << "no es un catálogo";
    const auto enUso = [&] {
        std::map<fs::path, std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(dir / "documentos" / "norv"))
            if (e.is_regular_file()) {
                std::ifstream f(e.path(), std::ios::binary);
                r[e.path()].assign(std::istreambuf_iterator<char>(f), {});
            }
        return r;
    };
    const auto antes = enUso();
    const auto r = ejecutar("--servidor https://127.0.0.1:1/norv");
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_NE(r.errores.find("x034.png"), std::string::npos) << r.errores;
    EXPECT_EQ(enUso(), antes);
    for (const auto& e : fs::recursive_directory_iterator(dir / "documentos"))
        EXPECT_FALSE(e.path().filename().string().starts_with(".norv-")) << e.path();
}

// A first load that fails on a full disk (the database does not fit) takes away the documents
// folder it made, with its parents, once the picture folders it made inside it are gone.
TEST_F(CatalogoNorv, UnaPrimeraCargaEnUnDiscoLlenoNoDejaLaCarpetaDeDocumentos) {
    pruebas::Entorno entorno;
    entorno.fijar("QV4Z_DIRECTORIO_DOC", (dir / "usuario" / "QV4Z").string());
    pruebasNorv::Resultado r;
    {
        const pruebas::LimiteTamanoArchivo limite(1024);
        r = ejecutar("--servidor https://127.0.0.1:1/norv");
    }
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_NE(r.errores.find("no queda espacio en el disco"), std::string::npos) << r.errores;
    EXPECT_FALSE(fs::exists(dir / "usuario")) << r.salida;
}

// Two loads at once on a new documents folder: both end well, one loads the snapshot and the
// other, having waited for it, finds the catalogue in place.
TEST_F(CatalogoNorv, DosCargasALaVez) {
    const std::string orden =
        std::string(NORV_EJECUTABLE) + " catalogo --servidor https://127.0.0.1:1/norv 2>&1";
    FILE* a = popen(orden.c_str(), "r");
    FILE* b = popen(orden.c_str(), "r");
    ASSERT_TRUE(a && b);
    std::string salidas;
    int codigos = 0;
    for (FILE* f : {a, b}) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) salidas.append(buf, n);
        const int estado = pclose(f);
        codigos += WIFEXITED(estado) ? WEXITSTATUS(estado) : 100;
    }
    EXPECT_EQ(codigos, 0) << salidas;
    const auto veces = [&](const std::string& texto) {
        std::size_t n = 0;
        for (auto i = salidas.find(texto); i != std::string::npos; i = salidas.find(texto, i + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(veces("Catálogo: versión 2026.1, cargado del catálogo incluido"), 1u) << salidas;
    EXPECT_EQ(veces("Catálogo: versión 2026.1, catálogo local"), 1u) << salidas;
    EXPECT_EQ(salidas.find("No se puede"), std::string::npos) << salidas;
}

// What a folder holds, by path inside it: each file's bytes, each folder as such.
std::map<fs::path, std::string> contenido(const fs::path& carpeta) {
    std::map<fs::path, std::string> r;
    std::error_code e;
    for (fs::recursive_directory_iterator it(carpeta, e), fin; !e && it != fin; it.increment(e)) {
        std::string& c = r[fs::relative(it->path(), carpeta)];
        if (it->is_directory()) {
            c = "(carpeta)";
        } else {
            std::ifstream f(it->path(), std::ios::binary);
            c.assign(std::istreambuf_iterator<char>(f), {});
        }
    }
    return r;
}

// norv catalogo started with `argumentos` into the documents folder `documentos`, its outputs to
// the files `salida` and `errores`: the process, norv itself.
pid_t lanzarCarga(const fs::path& documentos, const std::string& argumentos, const fs::path& salida,
                  const fs::path& errores) {
    const int so = ::open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int se = ::open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t p =
        pruebasNorv::lanzarNorv("catalogo " + argumentos, so, se,
                                "exec env QV4Z_DIRECTORIO_DOC=" + pruebasNorv::q(documentos) + " ");
    ::close(so);
    ::close(se);
    return p;
}

// What loads leave in use: the documents folder and the host's material pictures (under
// "materiales"), each file with its bytes.
std::map<fs::path, std::string> enUsoTrasCargar(const fs::path& documentos) {
    auto r = contenido(documentos);
    const char* instalacion = std::getenv("QV4Z_DIRECTORIO");
    if (!instalacion) {
        ADD_FAILURE() << "sin la carpeta de instalación de las pruebas";
        return r;
    }
    for (auto& [ruta, bytes] : contenido(fs::path(instalacion) / "Imagenes" / "Fotos_Materiales"))
        r["materiales" / ruta] = bytes;
    return r;
}

std::string leer(const fs::path& archivo) {
    std::ifstream f(archivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// What `archivo` holds once it has a whole line with `texto`, read again every 20 ms for up to
// 20 s: the file then, or as it was at the end.
std::string leerCuandoDiga(const fs::path& archivo, const std::string& texto) {
    std::string hay;
    for (int i = 0; i < 1000; ++i) {
        hay = leer(archivo);
        if (const auto p = hay.find(texto); p != std::string::npos && hay.find('\n', p) != hay.npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return hay;
}

// A download of version 2027.1 into `documentos` from a test server, sent `senal` as it asks for
// the solutions; its wait status, its output in dir/salida and dir/errores.
int descargaConSenalEnSoluciones(const fs::path& dir, const fs::path& documentos, int senal) {
    pruebasNorv::ServidorCatalogo s(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo",
                                    dir / "certificados");
    s.fijarVersion("2027.1");
    std::atomic<pid_t> carga = -1;
    s.alPedir("descargaSolucion", [&] {
        ::kill(carga, senal);
        // A signal it takes: the answer waits for the stop's line, so that the load stops at
        // this download and not further on.
        if (senal != SIGKILL) leerCuandoDiga(dir / "errores", "Se ha interrumpido el trabajo");
    });
    carga = lanzarCarga(documentos,
                        "--servidor " + s.server() + " --servidor-imagenes " + s.serverImagenes() +
                            " --ca '" + s.certificados().ca.string() + "'",
                        dir / "salida", dir / "errores");
    int estado = 0;
    EXPECT_EQ(waitpid(carga, &estado, 0), carga.load());
    return estado;
}

// A load started while another holds the documents folder (its server slow to answer) says at
// once that it waits and for what, in one whole line, while the other still runs; it then ends
// with the other, finding the catalogue that one downloaded.
TEST_F(CatalogoNorv, UnaCargaQueEsperaAOtraLoDiceAlEmpezar) {
    pruebasNorv::ServidorCatalogo s(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo",
                                    dir / "certificados");
    s.fijarVersion("2027.1");
    s.retenerVersion();
    const fs::path documentos = dir / "documentos";
    const std::string argumentos = "--servidor " + s.server() + " --servidor-imagenes " +
                                   s.serverImagenes() + " --ca '" + s.certificados().ca.string() +
                                   "'";
    const pid_t primera = lanzarCarga(documentos, argumentos, dir / "salida0", dir / "errores0");
    for (int i = 0; i < 1000 && !s.versionRetenida(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(s.versionRetenida()) << leer(dir / "errores0");
    const pid_t segunda = lanzarCarga(documentos, argumentos, dir / "salida1", dir / "errores1");
    const std::string dicho = leerCuandoDiga(dir / "errores1", "Otro proceso");
    EXPECT_EQ(lineas(dicho),
              std::vector<std::string>{
                  "norv catalogo: Aviso: Otro proceso está cargando el catálogo en " +
                  documentos.string() + "; se espera a que termine"});
    // Said while the other still holds the folder.
    EXPECT_TRUE(s.versionRetenida());
    int estado = -1;
    EXPECT_EQ(waitpid(segunda, &estado, WNOHANG), 0);
    s.soltar();
    for (const pid_t p : {primera, segunda}) {
        estado = -1;
        waitpid(p, &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0)
            << leer(dir / "errores0") << leer(dir / "errores1");
    }
    EXPECT_TRUE(
        leer(dir / "salida0").starts_with("Catálogo: versión 2027.1, descargado del servidor\n"))
        << leer(dir / "errores0");
    EXPECT_TRUE(leer(dir / "salida1").starts_with("Catálogo: versión 2027.1, catálogo local\n"))
        << leer(dir / "errores1");
    EXPECT_EQ(leer(dir / "errores1"), dicho);
}

// Another program holding the database (a write transaction of its own): the load says, once it
// has waited a moment, that it waits and for what, in one whole line, then ends as it would
// alone when the other lets go, or fails as it did when the other holds it past that limit.
TEST_F(CatalogoNorv, OtroProgramaQueTieneLaBaseSeDiceYLuegoElResultado) {
    const std::string sinServidor = "--servidor https://127.0.0.1:1/norv";
    ASSERT_EQ(ejecutar(sinServidor).codigo, 0);
    const fs::path documentos = dir / "documentos";
    const fs::path bd = documentos / "bbdd.dat";
    const std::string espera =
        "norv catalogo: Aviso: Otro programa está usando la base de datos del catálogo " +
        nombrado(bd) + "; se espera hasta 5 s a que termine";
    for (const bool suelta : {true, false}) {
        SCOPED_TRACE(suelta ? "la suelta" : "la retiene");
        SQLite::Database otro(bd.string(), SQLite::OPEN_READWRITE);
        otro.exec("BEGIN EXCLUSIVE");
        const pid_t carga = lanzarCarga(documentos, sinServidor, dir / "salida", dir / "errores");
        EXPECT_EQ(lineas(leerCuandoDiga(dir / "errores", "Otro programa")),
                  std::vector<std::string>{espera});
        if (suelta) otro.exec("COMMIT");
        int estado = -1;
        waitpid(carga, &estado, 0);
        const auto errores = lineas(leer(dir / "errores"));
        if (suelta) {
            EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
            EXPECT_TRUE(
                leer(dir / "salida").starts_with("Catálogo: versión 2026.1, catálogo local\n"));
            ASSERT_EQ(errores.size(), 2u) << leer(dir / "errores");
            EXPECT_EQ(errores[0], espera);
            EXPECT_TRUE(errores[1].starts_with(
                "norv catalogo: Aviso: No se pudo usar el servidor del catálogo "))
                << errores[1];
        } else {
            EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 1) << estado;
            EXPECT_EQ(leer(dir / "salida"), "");
            EXPECT_EQ(errores, (std::vector<std::string>{
                                   espera, "norv catalogo: No se puede cargar el catálogo en " +
                                               nombrado(bd) +
                                               ": otro programa está usando la base de datos; "
                                               "inténtelo de nuevo cuando termine"}));
            otro.exec("COMMIT");
        }
    }
}

// Loads into documents folders of their own on one installation at once, as two accounts of one
// machine make them (the material pictures are the installation's, which both share): two of
// the shipped catalogue on first use, one beside a download, two downloads, round after round,
// with the installation's pictures in place or not. Each ends as it does alone, and every
// picture, the installation's too, is byte for byte what a load alone leaves, with nothing of
// the loads' own left.
TEST_F(CatalogoNorv, CargasDeDosCarpetasDeDocumentosDeUnaInstalacionALaVez) {
    const char* instalacion = std::getenv("QV4Z_DIRECTORIO");
    ASSERT_NE(instalacion, nullptr) << "sin la carpeta de instalación de las pruebas";
    const fs::path imagenes = fs::path(instalacion) / "Imagenes";
    const fs::path materiales = imagenes / "Fotos_Materiales";
    pruebasNorv::ServidorCatalogo s(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo",
                                    dir / "certificados");
    s.fijarVersion("2027.1");
    const std::string argumentos[] = {"--servidor https://127.0.0.1:1/norv",
                                      "--servidor " + s.server() + " --servidor-imagenes " +
                                          s.serverImagenes() + " --ca '" +
                                          s.certificados().ca.string() + "'"};
    const std::string primeraLinea[] = {
        "Catálogo: versión 2026.1, cargado del catálogo incluido en el complemento\n",
        "Catálogo: versión 2027.1, descargado del servidor\n"};
    // Two loads at once, of these kinds (0 the shipped catalogue, 1 a download), into the
    // documents folders "cuenta0" and "cuenta1": whether each ended well.
    const auto cargar = [&](std::array<int, 2> tipos) {
        pid_t cargas[2];
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i);
            fs::remove_all(dir / ("cuenta" + n));
            cargas[i] = lanzarCarga(dir / ("cuenta" + n), argumentos[tipos[i]],
                                    dir / ("salida" + n), dir / ("errores" + n));
        }
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i);
            int estado = -1;
            if (cargas[i] > 0) waitpid(cargas[i], &estado, 0);
            const std::string errores = leer(dir / ("errores" + n));
            EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << i << ": " << errores;
            EXPECT_TRUE(leer(dir / ("salida" + n)).starts_with(primeraLinea[tipos[i]]))
                << i << ": " << errores;
            EXPECT_EQ(errores.find("No se puede"), std::string::npos) << i << ": " << errores;
        }
    };
    // What a load of each kind alone leaves in its documents folder and in the installation's.
    std::map<fs::path, std::string> sola[2], materialesSola[2];
    for (int tipo = 0; tipo < 2; ++tipo) {
        fs::remove_all(imagenes);
        fs::remove_all(dir / "cuenta1");
        ASSERT_EQ(pruebasNorv::ejecutarNorv(
                      "catalogo " + argumentos[tipo],
                      "QV4Z_DIRECTORIO_DOC=" + pruebasNorv::q(dir / "cuenta1") + " ")
                      .codigo,
                  0);
        sola[tipo] = contenido(dir / "cuenta1" / "norv");
        materialesSola[tipo] = contenido(materiales);
    }
    ASSERT_EQ(materialesSola[0], materialesSola[1]);
    ASSERT_FALSE(materialesSola[0].empty());
    for (int ronda = 0; ronda < 6; ++ronda) {
        SCOPED_TRACE("ronda " + std::to_string(ronda));
        if (ronda % 2 == 0) fs::remove_all(imagenes);
        const std::array<int, 2> tipos = {ronda % 3 == 2, ronda % 3 != 0};
        cargar(tipos);
        EXPECT_EQ(contenido(materiales), materialesSola[0]);
        for (int i = 0; i < 2; ++i) {
            const fs::path cuenta = dir / ("cuenta" + std::to_string(i));
            EXPECT_TRUE(contenido(cuenta / "norv") == sola[tipos[i]]) << i;
            EXPECT_FALSE(fs::exists(cuenta / "bbdd.dat.nuevo"));
        }
    }
}

// A download killed halfway (its pictures fetched and kept apart, its database half written)
// over a catalogue loaded before: the next start-up without a server, which fetches nothing,
// takes away what it left, and the catalogue in use is as it was, its pictures too.
TEST_F(CatalogoNorv, LoQueDejaUnaDescargaMuertaSeQuitaAlArrancarSinServidor) {
    ASSERT_EQ(ejecutar("--servidor https://127.0.0.1:1/norv").codigo, 0);
    const fs::path documentos = dir / "documentos";
    const auto enUso = [&] { return enUsoTrasCargar(documentos); };
    const auto antes = enUso();
    const int estado = descargaConSenalEnSoluciones(dir, documentos, SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(estado)) << leer(dir / "errores");
    // What it left: its working copy, and the pictures it had fetched.
    EXPECT_TRUE(fs::exists(documentos / "bbdd.dat.nuevo"));
    const auto dejado = enUso();
    EXPECT_TRUE(std::any_of(dejado.begin(), dejado.end(), [](const auto& e) {
        return e.first.string().starts_with("materiales/.norv-carga-");
    }));

    const auto r = ejecutar("--servidor https://127.0.0.1:1/norv");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    EXPECT_TRUE(r.estandar.starts_with("Catálogo: versión 2026.1, catálogo local\n")) << r.salida;
    EXPECT_EQ(enUso(), antes);
}

// A download stopped with Ctrl-C or a TERM halfway over a catalogue loaded before leaves what a
// failing one leaves: the database and the pictures as they were, no working copy beside the
// one and no hidden folder of the load's among the others.
TEST_F(CatalogoNorv, UnaDescargaParadaDejaLaBaseDeDatosComoEstaba) {
    ASSERT_EQ(ejecutar("--servidor https://127.0.0.1:1/norv").codigo, 0);
    const fs::path documentos = dir / "documentos";
    const auto enUso = [&] { return enUsoTrasCargar(documentos); };
    const auto antes = enUso();
    for (const int senal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(senal);
        const int estado = descargaConSenalEnSoluciones(dir, documentos, senal);
        const std::string errores = leer(dir / "errores");
        ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == senal) << errores;
        const auto l = lineas(errores);
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l.back(), std::string("norv catalogo: Se ha interrumpido el trabajo (") +
                                (senal == SIGINT ? "SIGINT" : "SIGTERM") +
                                "); no queda nada a medio escribir");
        // The paths that differ, not the bytes: a database prints as pages of noise.
        std::vector<std::string> distintos;
        const auto ahora = enUso();
        for (const auto& [ruta, bytes] : ahora)
            if (const auto a = antes.find(ruta); a == antes.end() || a->second != bytes)
                distintos.push_back(ruta.string());
        for (const auto& [ruta, bytes] : antes)
            if (!ahora.count(ruta)) distintos.push_back("falta " + ruta.string());
        EXPECT_TRUE(distintos.empty()) << ::testing::PrintToString(distintos);
    }
}

}  // namespace
