// norv ejemplo: the sample project end to end, and host projects it must refuse.
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

#include "tests/apps/norv/ejecutarNorv.h"
#include "tests/comun/limiteTamanoArchivo.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/proyecto/documentos/validacionEsquema.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
using qv4z::motivos::nombrado;

const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

pruebasNorv::Resultado ejecutar(const std::string& argumentos) {
    return pruebasNorv::ejecutarNorv("ejemplo " + argumentos);
}

class Ejemplo : public pruebasNorv::ConCarpetaTemporal {};

TEST_F(Ejemplo, ImportaCalificaCompruebaYEscribeElResumen) {
    auto r = ejecutar("--salida '" + (dir / "salida").string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    for (const char* texto :
         {"Proyecto: Residencial Las Eras", "Calificación: emisiones",
          "Demanda mensual ISO 52016 (kWh/m²):", "energía primaria ",
          "Comprobaciones antes de certificar:", "cliente: correcto", "Resumen JSON: ",
          "Conjunto de medidas «Rehabilitación integral»:", "  calificación: emisiones ",
          "  reducción: energía primaria no renovable ",
          "  ahorro: ", "Documento XML de datos energéticos: ", "Documento gbXML: "})
        EXPECT_NE(r.salida.find(texto), std::string::npos) << texto << "\n" << r.salida;
    // The cooling need is read as a magnitude, though the demand record keeps it negative.
    const auto refrigeracion = r.estandar.find("  refrigeración: ");
    ASSERT_NE(refrigeracion, std::string::npos) << r.estandar;
    const std::string linea =
        r.estandar.substr(refrigeracion, r.estandar.find('\n', refrigeracion) - refrigeracion);
    EXPECT_EQ(linea.find('-'), std::string::npos) << linea;
    EXPECT_NE(linea.find_first_of("123456789"), std::string::npos) << linea;
    std::ifstream f(dir / "salida" / "resumen.json");
    ASSERT_TRUE(f) << r.salida;
    const auto resumen = nlohmann::json::parse(f);
    EXPECT_TRUE(resumen.is_object());
    EXPECT_EQ(resumen.value("nombreYApellidosTecnico", ""), "Javier Sanz Gómez");
    ASSERT_EQ(resumen["conjuntos"].size(), 1u);
    EXPECT_EQ(resumen["conjuntos"][0]["nombre"], "Rehabilitación integral");
    EXPECT_TRUE(resumen["conjuntos"][0]["enPrimNoRen"].is_number());
    // The set's report beside the summary.
    EXPECT_NE(r.salida.find("Informe del conjunto «Rehabilitación integral»: "), std::string::npos)
        << r.salida;
    std::ifstream informe(dir / "salida" / "informe-rehabilitacion-integral.pdf", std::ios::binary);
    std::string cabecera(5, '\0');
    ASSERT_TRUE(informe.read(cabecera.data(), 5)) << r.salida;
    EXPECT_EQ(cabecera, "%PDF-");
    // The two documents beside the summary.
    for (const char* documento : {"datosEnergeticos.xml", "proyecto.gbxml"})
        EXPECT_TRUE(fs::is_regular_file(dir / "salida" / documento)) << documento;
    // The service records the energy-data document has none for are named, each once: the
    // project's records and the set's leave out the same ones.
    std::istringstream errores(r.errores);
    std::set<std::string> sinRegistro;
    for (std::string linea; std::getline(errores, linea);) {
        if (linea.starts_with("norv ejemplo: Aviso: Sin registro en el documento XML: ")) {
            EXPECT_TRUE(sinRegistro.insert(linea).second) << "dos veces: " << linea;
        }
    }
    EXPECT_FALSE(sinRegistro.empty()) << r.errores;
    // The two documents read back: an element for every surface, an opening
    // for every opening, and no surface left out.
    r = pruebasNorv::ejecutarNorv("importar-gbxml '" +
                                  (dir / "salida" / "proyecto.gbxml").string() + "' '" +
                                  (dir / "salida" / "datosEnergeticos.xml").string() +
                                  "' --salida '" + (dir / "gb").string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    std::ifstream gb(dir / "salida" / "proyecto.gbxml");
    const std::string texto((std::istreambuf_iterator<char>(gb)), {});
    const auto cuenta = [&](const std::string& trozo) {
        std::size_t n = 0;
        for (auto i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i + 1)) ++n;
        return std::to_string(n);
    };
    EXPECT_NE(r.salida.find("cerramientos: " + cuenta("<Surface ") + " ("), std::string::npos)
        << r.salida;
    EXPECT_NE(r.salida.find("huecos: " + cuenta("<Opening ") + " ("), std::string::npos)
        << r.salida;
    EXPECT_EQ(r.salida.find("omitida"), std::string::npos) << r.salida;
}

TEST_F(Ejemplo, SubordenesDeDocumentosYDescripcionJson) {
    const std::string ejemplo = "'" + kEjemplo.string() + "' '";
    auto r = pruebasNorv::ejecutarNorv("gbxml " + ejemplo + (dir / "p.gbxml").string() + "'");
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EXPECT_TRUE(fs::is_regular_file(dir / "p.gbxml")) << r.salida;
    // Both samples' gbXML documents, with every kind they hold, are valid.
    for (const fs::path& muestra : {kEjemplo, kEjemplo.parent_path() / "oficinas-madrid.qiv"}) {
        const fs::path gb = dir / (muestra.stem().string() + ".gbxml");
        r = pruebasNorv::ejecutarNorv("gbxml '" + muestra.string() + "' '" + gb.string() + "'");
        ASSERT_EQ(r.codigo, 0) << r.salida;
        std::ifstream f(gb);
        const std::string texto((std::istreambuf_iterator<char>(f)), {});
        EXPECT_NE(texto.find("<Surface "), std::string::npos) << muestra;
        EXPECT_EQ(pruebas::erroresEsquema(texto, NORV_ESQUEMA_GBXML), "") << muestra;
    }
    r = pruebasNorv::ejecutarNorv("xml " + ejemplo + (dir / "p.xml").string() + "'");
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EXPECT_TRUE(fs::is_regular_file(dir / "p.xml")) << r.salida;

    // A description with faults: each named, nothing written.
    { std::ofstream(dir / "d.json") << R"({"espacios": [{"nombre": 3}]})"; }
    r = pruebasNorv::ejecutarNorv("json '" + (dir / "d.json").string() + "' '" +
                                  (dir / "p.qiv").string() + "'");
    EXPECT_EQ(r.codigo, 1) << r.salida;
    for (const char* texto : {"huecos: falta la lista", "espacios[0].nombre: debe ser un texto",
                              "espacios[0].superficie: falta el miembro"})
        EXPECT_NE(r.salida.find(texto), std::string::npos) << texto << "\n" << r.salida;
    EXPECT_FALSE(fs::exists(dir / "p.qiv"));

    // The example of docs/descripcionJson.md: written, each note of the blank general data
    // whole, every field it misses named.
    std::ifstream doc(fs::path(NORV_RAIZ_FUENTE) / "docs" / "descripcionJson.md");
    const std::string texto((std::istreambuf_iterator<char>(doc)), {});
    const auto inicio = texto.find("```json\n") + 8;
    std::ofstream(dir / "oficina.json")
        << texto.substr(inicio, texto.find("\n```", inicio) - inicio);
    r = pruebasNorv::ejecutarNorv("json '" + (dir / "oficina.json").string() + "' '" +
                                  (dir / "o.qiv").string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    std::istringstream lineas(r.errores);
    int notas = 0;
    for (std::string l; std::getline(lineas, l); ++notas) {
        EXPECT_TRUE(l.starts_with("norv json: Aviso: ")) << l;
        EXPECT_TRUE(l.ends_with(" Se ha exportado al anfitrión con estos errores.")) << l;
    }
    EXPECT_EQ(notas, 4) << r.errores;
    EXPECT_NE(r.errores.find("«Titulación habilitante según normativa vigente» es obligatorio."),
              std::string::npos)
        << r.errores;
}

// UTF-16LE with its byte-order mark, as some tools write their documents.
std::string enUtf16(const std::string& utf8) {
    std::string r = "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(n);
        const auto unidad = [&](char32_t u) {
            r += static_cast<char>(u & 0xFF);
            r += static_cast<char>(u >> 8);
        };
        if (cp < 0x10000) {
            unidad(cp);
        } else {
            unidad(0xD800 + ((cp - 0x10000) >> 10));
            unidad(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return r;
}

// The sample's own pair as other tools write it: in feet it imports at its true size, with a
// note; in UTF-16 as in UTF-8; a negative area is refused naming the element.
TEST_F(Ejemplo, ImportarGbxmlEnOtrasUnidadesYCodificaciones) {
    const std::string muestra = "'" + kEjemplo.string() + "' '";
    ASSERT_EQ(
        pruebasNorv::ejecutarNorv("gbxml " + muestra + (dir / "p.gbxml").string() + "'").codigo, 0);
    ASSERT_EQ(pruebasNorv::ejecutarNorv("xml " + muestra + (dir / "p.xml").string() + "'").codigo,
              0);
    std::ifstream f(dir / "p.gbxml");
    const std::string gb((std::istreambuf_iterator<char>(f)), {});
    const auto cambiado = [&](const std::string& de, const std::string& a) {
        std::string t = gb;
        const auto i = t.find(de);
        EXPECT_NE(i, std::string::npos) << de;
        if (i != std::string::npos) t.replace(i, de.size(), a);
        return t;
    };
    const auto importar = [&](const std::string& nombre, const std::string& texto) {
        std::ofstream(dir / nombre, std::ios::binary) << texto;
        auto r = pruebasNorv::ejecutarNorv("importar-gbxml '" + (dir / nombre).string() + "' '" +
                                           (dir / "p.xml").string() + "' --salida '" +
                                           (dir / nombre).string() + ".d'");
        nlohmann::json resumen;
        if (std::ifstream j(dir / (nombre + ".d") / "resumen.json"); j)
            resumen = nlohmann::json::parse(j);
        return std::pair{r, resumen};
    };
    const auto [metros, enMetros] = importar("m.gbxml", gb);
    ASSERT_EQ(metros.codigo, 0) << metros.salida;
    const auto [pies, enPies] =
        importar("f.gbxml", cambiado(R"(lengthUnit="Meters" areaUnit="SquareMeters")",
                                     R"(lengthUnit="Feet" areaUnit="SquareFeet")"));
    ASSERT_EQ(pies.codigo, 0) << pies.salida;
    // 1240 ft² are 115.1997696 m²: the summary gives the area to the centimetre, as the host
    // keeps it, and its time with two digits to each part.
    EXPECT_EQ(enPies["superficie"].dump(), "115.2");
    EXPECT_TRUE(std::regex_match(enPies["modificado"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
        << enPies["modificado"];
    EXPECT_NE(pies.errores.find("Aviso: el documento gbXML da sus medidas en otras unidades "
                                "(lengthUnit=\"Feet\", areaUnit=\"SquareFeet\")"),
              std::string::npos)
        << pies.errores;
    const auto [u16, enU16] =
        importar("u.gbxml", enUtf16(cambiado("<?xml version=\"1.0\"?>",
                                             "<?xml version=\"1.0\" encoding=\"UTF-16\"?>")));
    ASSERT_EQ(u16.codigo, 0) << u16.salida;
    EXPECT_EQ(u16.estandar.substr(0, u16.estandar.find("Resumen JSON")),
              metros.estandar.substr(0, metros.estandar.find("Resumen JSON")));
    auto sinFecha = [](nlohmann::json j) {
        j.erase("modificado");
        return j;
    };
    EXPECT_EQ(sinFecha(enU16), sinFecha(enMetros));
    const auto [negativa, nada] =
        importar("n.gbxml", cambiado("<Area>1240.0</Area>", "<Area>-12.5</Area>"));
    EXPECT_EQ(negativa.codigo, 1);
    EXPECT_NE(negativa.errores.find("/Area, texto: el valor \"-12.5\" es negativo"),
              std::string::npos)
        << negativa.errores;
    EXPECT_TRUE(nada.is_null());
}

// A report that cannot be kept where it goes stops the run before any file is written.
TEST_F(Ejemplo, UnInformeQueNoSePuedeEscribirNoDejaNingunArchivo) {
    fs::create_directories(dir / "salida" / "informe-rehabilitacion-integral.pdf" / "ocupado");
    auto r = ejecutar("--salida '" + (dir / "salida").string() + "'");
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_NE(r.errores.find("norv ejemplo: No se puede escribir el informe del conjunto "
                             "«Rehabilitación integral» en " +
                             nombrado(dir / "salida" / "informe-rehabilitacion-integral.pdf") +
                             ": es una carpeta, no un archivo\n"),
              std::string::npos)
        << r.salida;
    EXPECT_FALSE(fs::exists(dir / "salida" / "resumen.json"));
    EXPECT_EQ(r.estandar.find("Resumen JSON"), std::string::npos) << r.estandar;
    EXPECT_TRUE(fs::exists(dir / "salida" / "informe-rehabilitacion-integral.pdf" / "ocupado"));
}

std::string bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The files of `carpeta`, by name, with their bytes.
std::map<std::string, std::string> archivos(const fs::path& carpeta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta))
        r[e.path().filename().string()] = bytes(e.path());
    return r;
}

// An earlier run's output, each file marked so that one written again is told from it.
std::map<std::string, std::string> salidaAnterior(const fs::path& carpeta) {
    const auto r = pruebasNorv::ejecutarNorv("ejemplo --salida '" + carpeta.string() + "'");
    EXPECT_EQ(r.codigo, 0) << r.salida;
    for (const auto& [nombre, contenido] : archivos(carpeta))
        std::ofstream(carpeta / nombre, std::ios::binary) << "anterior " << nombre;
    const auto previos = archivos(carpeta);
    EXPECT_EQ(previos.size(), 5u);  // the summary, two documents, a report and their record
    return previos;
}

// No file the run writes may pass a size (ulimit -f, as on a disk that fills): past the gbXML
// document the summary and the energy-data document are made, past the report all three. The
// run says which output could not be written, the earlier output stays byte for byte with no
// temporary beside it, and into a new folder nothing is left.
TEST_F(Ejemplo, UnaSalidaQueNoCabeDejaTodaLaSalidaAnterior) {
    const auto previos = salidaAnterior(dir / "salida");
    const struct {
        rlim_t limite;
        const char* que;
    } casos[] = {{40 * 1024, "No se puede escribir el documento gbXML «"},
                 {100 * 1024,
                  "No se puede escribir el informe del conjunto «Rehabilitación "
                  "integral» en «"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        pruebasNorv::Resultado mal, nueva;
        {
            const pruebas::LimiteTamanoArchivo limite(c.limite);
            mal = ejecutar("--salida '" + (dir / "salida").string() + "'");
            nueva = ejecutar("--salida '" + (dir / "nueva" / "s").string() + "'");
        }
        for (const auto* r : {&mal, &nueva}) {
            EXPECT_EQ(r->codigo, 1) << r->salida;
            EXPECT_NE(r->errores.find(c.que), std::string::npos) << r->errores;
            EXPECT_NE(r->errores.find(": no queda espacio en el disco\n"), std::string::npos)
                << r->errores;
            EXPECT_EQ(r->estandar.find("Resumen JSON"), std::string::npos) << r->estandar;
        }
        EXPECT_EQ(archivos(dir / "salida"), previos);
        EXPECT_FALSE(fs::exists(dir / "nueva"));
    }
}

// A folder that holds an earlier run's output, used again. After a run that succeeds it holds
// this run's outputs and no report an earlier run wrote (another project's, a set's since
// renamed); a file no run wrote (any name) and one a user changed since a run wrote it stay as
// they are. The record of an interrupted run, naming the files of the earlier run and of its
// own, is taken up by the next; a record that cannot be read removes nothing, and says so. A run
// that fails leaves the earlier output byte for byte.
TEST_F(Ejemplo, UnaCarpetaUsadaDeNuevo) {
    const fs::path oficinas =
        fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "oficinas-madrid.qiv";
    // The sample with its set renamed: the text protocol holds the name as it is, in Latin-1.
    std::string muestra = bytes(kEjemplo);
    const std::string integral = "Rehabilitaci\xf3n integral",
                      completa = "Rehabilitaci\xf3n completa";
    for (auto i = muestra.find(integral); i != std::string::npos; i = muestra.find(integral, i))
        muestra.replace(i, integral.size(), completa);
    std::ofstream(dir / "renombrado.qiv", std::ios::binary) << muestra;

    const std::string registro = ".norv-ejemplo.json",
                      informe = "informe-rehabilitacion-integral.pdf";
    const std::set<std::string> documentos{"resumen.json", "datosEnergeticos.xml",
                                           "proyecto.gbxml"};
    const auto con = [&](std::set<std::string> nombres) {
        nombres.insert(documentos.begin(), documentos.end());
        return nombres;
    };
    const auto escribirEn = [](const fs::path& p, const std::string& texto) {
        std::ofstream(p, std::ios::binary) << texto;
    };
    const auto ilegible = [&](const std::string& motivo) {
        return "norv ejemplo: Aviso: no se puede leer el registro de lo que escribió antes en la "
               "carpeta, {registro}: " +
               motivo + "; no se quita ningún archivo de una ejecución anterior\n";
    };
    const struct {
        const char* nombre;
        fs::path proyecto;                                   // the second run's
        std::function<void(const fs::path& carpeta)> entre;  // done to the folder between the runs
        std::set<std::string> escritos;  // what the second run writes, its record apart
        std::set<std::string> ajenos;    // what stays as it was
        std::string aviso;               // a warning line, {registro} standing for the record
    } casos[] = {
        {"OtroProyecto",
         oficinas,
         [&](const fs::path& c) {
             escribirEn(c / "notas.txt", "mis notas");
             escribirEn(c / "informe-mio.pdf", "%PDF-1.4 mio");
         },
         con({}),
         {"notas.txt", "informe-mio.pdf"},
         ""},
        {"ConjuntoRenombrado",
         dir / "renombrado.qiv",
         {},
         con({"informe-rehabilitacion-completa.pdf"}),
         {},
         ""},
        {"InformeCambiadoDespues",
         oficinas,
         [&](const fs::path& c) { std::ofstream(c / informe, std::ios::app) << "% anotado"; },
         con({}),
         {informe},
         ""},
        {"EjecucionInterrumpida",
         oficinas,
         [&](const fs::path& c) {
             // As a run of the offices killed once its outputs were in place: their files and the
             // record of both runs.
             const fs::path otra = c.string() + "-otra";
             ASSERT_EQ(
                 ejecutar("--proyecto '" + oficinas.string() + "' --salida '" + otra.string() + "'")
                     .codigo,
                 0);
             auto ambos = nlohmann::json::parse(bytes(c / registro));
             const auto suyo = nlohmann::json::parse(bytes(otra / registro));
             for (const auto& a : suyo["archivos"]) ambos["archivos"].push_back(a);
             for (const auto& nombre : documentos)
                 fs::copy_file(otra / nombre, c / nombre, fs::copy_options::overwrite_existing);
             escribirEn(c / registro, ambos.dump());
         },
         con({}),
         {},
         ""},
        {"RegistroIlegible",
         oficinas,
         [&](const fs::path& c) { escribirEn(c / registro, "esto no"); },
         con({}),
         {informe},
         ilegible("no es JSON válido: no se entiende «esto» en la línea 1, columna 1 (se esperaba "
                  "un valor)")},
        {"RegistroDemasiadoGrande",
         oficinas,
         [&](const fs::path& c) { escribirEn(c / registro, std::string((1u << 20) + 1, ' ')); },
         con({}),
         {informe},
         ilegible("es demasiado grande: tiene 1048577 bytes y se leen como mucho 1048576")},
        {"RegistroQueSaleDeLaCarpeta",
         oficinas,
         [&](const fs::path& c) {
             escribirEn(c / registro,
                        R"({"archivos": [{"nombre": "../fuera.pdf", "bytes": 1, "huella": "0"}]})");
         },
         con({}),
         {informe},
         ilegible("el nombre «../fuera.pdf» no es el de un archivo de la carpeta")},
    };
    const fs::path base = dir / "base";
    ASSERT_EQ(ejecutar("--salida '" + base.string() + "'").codigo, 0);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path carpeta = dir / c.nombre;
        fs::copy(base, carpeta);
        if (c.entre) c.entre(carpeta);
        const auto antes = archivos(carpeta);
        const auto r = ejecutar("--proyecto '" + c.proyecto.string() + "' --salida '" +
                                carpeta.string() + "'");
        ASSERT_EQ(r.codigo, 0) << r.salida;
        std::set<std::string> esperados = c.escritos, hay;
        esperados.insert(c.ajenos.begin(), c.ajenos.end());
        esperados.insert(registro);
        const auto despues = archivos(carpeta);
        for (const auto& [nombre, contenido] : despues) hay.insert(nombre);
        EXPECT_EQ(hay, esperados);
        for (const auto& nombre : c.ajenos)
            EXPECT_EQ(despues.at(nombre), antes.at(nombre)) << nombre;
        std::set<std::string> registrados;
        const auto suyo = nlohmann::json::parse(despues.at(registro));
        for (const auto& a : suyo["archivos"]) registrados.insert(a["nombre"].get<std::string>());
        EXPECT_EQ(registrados, c.escritos);
        std::string aviso = c.aviso;
        if (const auto i = aviso.find("{registro}"); i != std::string::npos)
            aviso.replace(i, 10, nombrado(carpeta / registro));
        if (aviso.empty())
            EXPECT_EQ(r.errores.find("Aviso: no se"), std::string::npos) << r.errores;
        else
            EXPECT_NE(r.errores.find(aviso), std::string::npos) << r.errores;
    }

    // A run of another project that cannot write its files (a disk that fills) leaves the earlier
    // output, its report and its record included, byte for byte.
    const auto previos = archivos(base);
    const auto r = [&] {
        const pruebas::LimiteTamanoArchivo limite(8 * 1024);
        return ejecutar("--proyecto '" + oficinas.string() + "' --salida '" + base.string() + "'");
    }();
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_EQ(archivos(base), previos);
}

TEST_F(Ejemplo, ProyectosRotosDanUnMensajeYCodigoUno) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.datosGen[6] = qv4z::Valor("1.240,50");  // area typed with a decimal comma
    qv4z::application::escribirArchivoProyectoHost(dir / "coma.qiv", host);
    { std::ofstream(dir / "basura.qiv") << "esto no es un proyecto\n"; }

    for (const char* nombre : {"coma.qiv", "basura.qiv", "no-existe.qiv"}) {
        auto r = ejecutar("--proyecto '" + (dir / nombre).string() + "' --salida '" +
                          (dir / "salida").string() + "'");
        EXPECT_EQ(r.codigo, 1) << nombre << "\n" << r.salida;
        EXPECT_NE(r.salida.find("norv ejemplo: "), std::string::npos) << r.salida;
        EXPECT_FALSE(fs::exists(dir / "salida" / "resumen.json")) << nombre;
    }
}

// A set of window and services measures only insulates no opaque element: its mean U is not
// a figure of 0 but said so. The sample's set keeps its line of figures.
TEST_F(Ejemplo, UnConjuntoQueNoAislaNingunCerramientoLoDiceEnLaUMedia) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    ASSERT_EQ(host.listadoConjuntosMMUsuario.size(), 1u);
    auto grupo = host.listadoConjuntosMMUsuario[0].comoObjeto();
    qv4z::Valor mejoras = grupo->get("mejoras", qv4z::Valor());
    qv4z::Valor otras = qv4z::Valor::lista();
    for (const auto& m : mejoras[0].comoLista())
        if (m[1].str() != "Adición de Aislamiento Térmico") otras.push(m);
    ASSERT_FALSE(otras.empty());
    ASSERT_LT(otras.size(), mejoras[0].size());
    mejoras[0] = otras;
    grupo->set("mejoras", mejoras);
    qv4z::application::escribirArchivoProyectoHost(dir / "sin-aislamiento.qiv", host);
    for (const auto& [proyecto, linea] :
         {std::pair{dir / "sin-aislamiento.qiv",
                    std::string("  U media: el conjunto no aísla ningún cerramiento\n")},
          std::pair{kEjemplo, std::string("  U media: 1.30 → 0.31 W/m²K\n")}}) {
        SCOPED_TRACE(proyecto.string());
        const auto r = ejecutar("--proyecto '" + proyecto.string() + "' --salida '" +
                                (dir / proyecto.stem()).string() + "'");
        EXPECT_EQ(r.codigo, 0) << r.salida;
        EXPECT_NE(r.estandar.find("Conjunto de medidas «Rehabilitación integral»:\n"),
                  std::string::npos)
            << r.estandar;
        EXPECT_NE(r.estandar.find(linea), std::string::npos) << r.estandar;
    }
}

// A roof's area typed apart from its sides (312,5 m² on 24 × 13 m) is the area the host rates,
// and the plug-in's figures are those of that area: norv ejemplo says what it says of the roof
// typed without sides, the share of the envelope the set insulates among them.
TEST_F(Ejemplo, UnaSuperficieTecleadaAparteDeSusLadosCuentaComoSeTecleo) {
    qv4z::application::registrarClasesHost();
    namespace pe = qv4z::posiciones::elemento;
    std::string salidas[2];
    for (const bool lados : {true, false}) {
        auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
        auto& elementos = host.datosEnvolvente[qv4z::posiciones::datosEnvolvente::elementos];
        bool puesto = false;
        for (std::size_t i = 0; i < elementos.size(); ++i) {
            auto& fila = elementos[static_cast<int>(i)].comoLista();
            if (fila[pe::nombre].str() != "Cubierta plana") continue;
            ASSERT_EQ(fila[fila.size() + pe::longitud].str(), "24.0");
            ASSERT_EQ(fila[fila.size() + pe::altura].str(), "13.0");
            fila[pe::superficie] = qv4z::Valor("312,5");
            if (!lados)
                fila[fila.size() + pe::longitud] = fila[fila.size() + pe::altura] = qv4z::Valor("");
            puesto = true;
        }
        ASSERT_TRUE(puesto);
        qv4z::application::escribirArchivoProyectoHost(dir / "cubierta.qiv", host);
        const auto r = ejecutar("--proyecto '" + (dir / "cubierta.qiv").string() + "' --salida '" +
                                (dir / "salida").string() + "'");
        ASSERT_EQ(r.codigo, 0) << r.salida;
        salidas[lados ? 0 : 1] = r.estandar;
    }
    EXPECT_NE(salidas[0].find("  envolvente rehabilitada: 66.9 %"), std::string::npos)
        << salidas[0];
    EXPECT_EQ(salidas[0], salidas[1]);
}

// A contribution with every part unticked says it adds nothing, not a line cut after its colon.
TEST_F(Ejemplo, UnaContribucionSinPartesMarcadasDiceQueNoAporta) {
    qv4z::application::registrarClasesHost();
    namespace pc = qv4z::posiciones::contribucion;
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    auto& contribuciones =
        host.datosInstalaciones[qv4z::posiciones::datosInstalaciones::contribuciones];
    bool puesto = false;
    for (std::size_t i = 0; i < contribuciones.size(); ++i) {
        auto& fila = contribuciones[static_cast<int>(i)].comoLista();
        if (fila[0].str() != "Solar térmica ACS") continue;
        fila[pc::indicadores] = qv4z::Valor::lista({qv4z::Valor(false), qv4z::Valor(false)});
        puesto = true;
    }
    ASSERT_TRUE(puesto);
    qv4z::application::escribirArchivoProyectoHost(dir / "sin-solar.qiv", host);
    const auto r = ejecutar("--proyecto '" + (dir / "sin-solar.qiv").string() + "' --salida '" +
                            (dir / "salida").string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    EXPECT_NE(r.estandar.find("  Solar térmica ACS (contribución energética): sin aportación "
                              "(ninguna parte marcada con un valor)\n"),
              std::string::npos)
        << r.estandar;
}

// A lighting's lit area left blank is none, as the host rates it: the office opens, prints the
// lighting at its whole power, without a VEEI, and is rated as the host rates it. (It was
// refused: «el dato «Superficie iluminada [m²]» de la instalación «…» («») no es un número».)
TEST_F(Ejemplo, UnaIluminacionSinSuperficieIluminadaCuentaTodaSuPotencia) {
    qv4z::application::registrarClasesHost();
    const fs::path oficinas =
        fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "oficinas-madrid.qiv";
    auto host = qv4z::application::leerArchivoProyectoHost(oficinas);
    auto& fila = host.datosInstalaciones[qv4z::posiciones::datosInstalaciones::iluminacion][0];
    ASSERT_EQ(fila[0].str(), "Iluminación oficinas");
    fila.comoLista()[5] = qv4z::Valor("");
    qv4z::application::escribirArchivoProyectoHost(dir / "sin-area.qiv", host);
    const auto r = ejecutar("--proyecto '" + (dir / "sin-area.qiv").string() + "' --salida '" +
                            (dir / "salida").string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    EXPECT_NE(
        r.estandar.find("  Iluminación oficinas (iluminación, Conocido(ensayado/justificado)): "
                        "16200 W instalados, 16200 W tras el control de luz natural, sin "
                        "superficie iluminada\n"),
        std::string::npos)
        << r.estandar;
    EXPECT_EQ(r.estandar.find("Calificación: sin calificar"), std::string::npos) << r.estandar;
}

// A size there and wrong is said as it is: negative, not missing.
TEST_F(Ejemplo, SuperficieNegativaSeDiceNegativa) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.datosGen[6] = qv4z::Valor(-288.0);
    qv4z::application::escribirArchivoProyectoHost(dir / "negativa.qiv", host);
    auto r = ejecutar("--proyecto '" + (dir / "negativa.qiv").string() + "' --salida '" +
                      (dir / "salida").string() + "'");
    EXPECT_NE(r.salida.find("la superficie útil del edificio: el valor -288.0 es negativo"),
              std::string::npos)
        << r.salida;
    EXPECT_EQ(r.salida.find("falta la superficie útil"), std::string::npos) << r.salida;
}

// An area that is no finite number is refused as the project is read, naming the field; it is
// not taken for a missing one, nor left for a document to trip over.
TEST_F(Ejemplo, SuperficieNoFinitaSeRechazaAlLeer) {
    qv4z::application::registrarClasesHost();
    const std::pair<qv4z::Valor, const char*> casos[] = {
        {qv4z::Valor("nan"), "nan"},
        {qv4z::Valor("inf"), "inf"},
        {qv4z::Valor("1e400"), "1e400"},
        {qv4z::Valor(std::numeric_limits<double>::infinity()), "inf"},
    };
    for (const auto& [valor, texto] : casos) {
        SCOPED_TRACE(texto);
        auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
        host.datosGen[qv4z::posiciones::datosGen::superficie] = valor;
        qv4z::application::escribirArchivoProyectoHost(dir / "infinita.qiv", host);
        auto r = ejecutar("--proyecto '" + (dir / "infinita.qiv").string() + "' --salida '" +
                          (dir / "salida").string() + "'");
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_NE(r.errores.find("datos generales: «Superficie (m²)»: el valor " +
                                 std::string(texto) + " está fuera de rango"),
                  std::string::npos)
            << r.salida;
        for (const char* mal : {"falta la superficie", "número sin forma decimal"})
            EXPECT_EQ(r.salida.find(mal), std::string::npos) << r.salida;
    }
}

TEST_F(Ejemplo, DatosGeneralesErroneosSalenEnLasComprobaciones) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.datosGen[2] = qv4z::Valor("Provincia Inventada");
    host.datosGen[4] = qv4z::Valor("Z9");
    host.datosGen[6] = qv4z::Valor("0");
    qv4z::application::escribirArchivoProyectoHost(dir / "mal.qiv", host);
    auto r = ejecutar("--proyecto '" + (dir / "mal.qiv").string() + "' --salida '" +
                      (dir / "salida").string() + "'");
    EXPECT_NE(r.salida.find("Revise los siguientes datos del proyecto"), std::string::npos)
        << r.salida;
    EXPECT_NE(r.salida.find("Zona HE1"), std::string::npos) << r.salida;
    EXPECT_NE(r.salida.find("Superficie"), std::string::npos) << r.salida;
    // With no area the host cannot rate the project: the run says so and writes no file.
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_NE(r.errores.find("el caso no es válido: la superficie útil del edificio es cero; no "
                             "se escribe nada\n"),
              std::string::npos)
        << r.salida;
    EXPECT_FALSE(fs::exists(dir / "salida")) << r.salida;
}

// The blank template has no area and no building type: the report says so whole, every line
// ended, with the blank fields told by the labels the checks use, once: by the checks.
TEST_F(Ejemplo, ElCasoEnBlancoSeDiceEntero) {
    const fs::path blanco =
        fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "casoEnBlancoGT.qiv";
    auto r = ejecutar("--proyecto '" + blanco.string() + "' --salida '" +
                      (dir / "salida").string() + "'");
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_NE(r.estandar.find("Proyecto: sin valor\nDirección: sin valor\nPrograma: Gran "
                              "Terciario, zonas HE1 sin valor / HE4 sin valor, superficie sin "
                              "valor\nCalificación: sin calificar\n"),
              std::string::npos)
        << r.estandar;
    EXPECT_TRUE(r.estandar.ends_with("es obligatorio.\n")) << r.estandar;
    EXPECT_NE(r.estandar.find("\n    - «Altura media libre (m)» es obligatorio.\n"),
              std::string::npos)
        << r.estandar;
    EXPECT_EQ(r.errores.find("queda vacío"), std::string::npos) << r.errores;
    EXPECT_EQ(r.salida.find("alturaMediaLibre"), std::string::npos) << r.salida;
}

// A zone the host's tables do not know: the checks call the zone wrong, and the export, which
// needs it for the default elements' U, names the zone and such an element in the user's words;
// the host cannot rate the project, so no file is written, and the output folder the run made
// goes with it. The gbXML document, which needs it too, says the same.
TEST_F(Ejemplo, UnaZonaHE1DesconocidaSeNombra) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.datosGen[qv4z::posiciones::datosGen::HE1] = qv4z::Valor("Z9");
    qv4z::application::escribirArchivoProyectoHost(dir / "z9.qiv", host);
    auto r = ejecutar("--proyecto '" + (dir / "z9.qiv").string() + "' --salida '" +
                      (dir / "salida").string() + "'");
    EXPECT_EQ(r.codigo, 1) << r.salida;
    const std::string motivo =
        "La zona climática HE1 «Z9» del proyecto no se conoce; el cerramiento «";
    EXPECT_NE(r.estandar.find("Exportación al anfitrión: no se puede hacer: " + motivo),
              std::string::npos)
        << r.estandar;
    EXPECT_NE(r.estandar.find("«Zona HE1» no tiene un valor permitido"), std::string::npos)
        << r.estandar;
    EXPECT_NE(r.errores.find("el caso no es válido: "), std::string::npos) << r.errores;
    EXPECT_EQ(r.salida.find("tablasValores"), std::string::npos) << r.salida;
    EXPECT_FALSE(fs::exists(dir / "salida"));

    r = pruebasNorv::ejecutarNorv("gbxml '" + (dir / "z9.qiv").string() + "' '" +
                                  (dir / "p.gbxml").string() + "'");
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_NE(r.errores.find("No se puede escribir el documento gbXML"), std::string::npos);
    EXPECT_NE(r.errores.find(motivo), std::string::npos) << r.errores;
    EXPECT_EQ(r.salida.find("tablasValores"), std::string::npos) << r.salida;
    EXPECT_FALSE(fs::exists(dir / "p.gbxml"));
}

// A project the host cannot rate (a thermal bridge of negative length, the blank template) ends
// as norv fabricante ends it: the report rates none of the sets and lists the records the host
// leaves out; the run refuses it, saying why, writes nothing over an earlier output, makes no new
// folder, and ends with 1. norv xml, whose document carries the rating, refuses it in the same
// words.
TEST_F(Ejemplo, UnCasoNoValidoNoEscribeNada) {
    namespace pt = qv4z::posiciones::puenteTermico;
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.datosEnvolvente[qv4z::posiciones::datosEnvolvente::puentesTermicos][0][pt::longitud] =
        qv4z::Valor("-72");
    qv4z::application::escribirArchivoProyectoHost(dir / "negativo.qiv", host);
    const std::string puente =
        "la longitud del puente térmico «PT forjados fachada Sur»: el valor -72.0 es negativo";
    const struct {
        fs::path proyecto;
        std::string informe;  // what the report says of it
        std::string motivo;
        std::string fuera;  // a line of the records left out, or nothing
    } casos[] = {
        {dir / "negativo.qiv",
         "Calificación: sin calificar\nConjunto de medidas «Rehabilitación integral»: sin "
         "calificar\n",
         puente,
         "Exportación al anfitrión: 1 registro queda fuera (la calificación del anfitrión no lo "
         "incluye):\n  "},
        {fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "casoEnBlancoGT.qiv",
         "Calificación: sin calificar\n", "", ""},
    };
    const auto previos = salidaAnterior(dir / "salida");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.proyecto.string());
        for (const fs::path& carpeta : {dir / "salida", dir / "nueva" / "s"}) {
            const auto r = ejecutar("--proyecto '" + c.proyecto.string() + "' --salida '" +
                                    carpeta.string() + "'");
            EXPECT_EQ(r.codigo, 1) << r.salida;
            EXPECT_NE(r.estandar.find(c.informe), std::string::npos) << r.estandar;
            EXPECT_NE(r.estandar.find(c.fuera), std::string::npos) << r.estandar;
            EXPECT_NE(r.errores.find("norv ejemplo: No se puede calificar el proyecto " +
                                     nombrado(c.proyecto) + ": el caso no es válido: " + c.motivo),
                      std::string::npos)
                << r.errores;
            EXPECT_NE(r.errores.find("; no se escribe nada\n"), std::string::npos) << r.errores;
            for (const char* nada : {"Resumen JSON", "Documento", "Informe del conjunto"})
                EXPECT_EQ(r.estandar.find(nada), std::string::npos) << nada;
        }
        EXPECT_EQ(archivos(dir / "salida"), previos);
        EXPECT_FALSE(fs::exists(dir / "nueva"));

        const auto r = pruebasNorv::ejecutarNorv("xml '" + c.proyecto.string() + "' '" +
                                                 (dir / "p.xml").string() + "'");
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_NE(r.errores.find("norv xml: No se puede calificar el proyecto " +
                                 nombrado(c.proyecto) + ": el caso no es válido: " + c.motivo),
                  std::string::npos)
            << r.errores;
        EXPECT_TRUE(r.errores.ends_with("; no se escribe nada\n")) << r.errores;
        EXPECT_FALSE(fs::exists(dir / "p.xml"));
    }
}

// The sample without its floor height, and without its climate zone, read whole: the cause is
// said once, by the refusal, where the other commands say it alone (the checks name the blank
// field, in the block of checks under their heading); the report rates nothing and lists each
// record the host leaves out once; an empty value is said missing, never shown as ''. norv xml,
// cae and fabricante refuse the project in the same words.
TEST_F(Ejemplo, UnProyectoSinCalificarDiceSuMotivoUnaVez) {
    namespace dg = qv4z::posiciones::datosGen;
    qv4z::application::registrarClasesHost();
    const std::string comprobaciones =
        "  cliente: correcto\n  datos administrativos: correcto\n"
        "  técnico certificador: correcto\n";
    const std::string conjuntos =
        "Calificación: sin calificar\nConjunto de medidas «Rehabilitación integral»: sin "
        "calificar\n";
    const std::string fuera = "no se puede escribir en el anfitrión: falta la zona climática HE1\n";
    const struct {
        const char* archivo;
        int posicion;
        std::string motivo, informe;
    } casos[] = {
        {"sin-altura.qiv", dg::alturaLibre, "falta la altura libre de planta",
         conjuntos +
             "Comprobaciones antes de certificar:\n  Revise los siguientes datos del proyecto:\n"
             "    - «Altura media libre (m)» es obligatorio.\n" +
             comprobaciones},
        {"sin-zona.qiv", dg::HE1, "falta la zona climática HE1",
         conjuntos +
             "Exportación al anfitrión: 2 registros quedan fuera (la calificación del anfitrión "
             "no los incluye):\n  Instalación «Aire acondicionado locales»: " +
             fuera +
             "  Instalación «Aire acondicionado locales» del conjunto «Rehabilitación integral»: " +
             fuera +
             "Comprobaciones antes de certificar:\n  Revise los siguientes datos del proyecto:\n"
             "    - «Zona HE1» es obligatorio.\n" +
             comprobaciones},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo);
        auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
        host.datosGen[c.posicion] = qv4z::Valor("");
        const fs::path proyecto = dir / c.archivo;
        qv4z::application::escribirArchivoProyectoHost(proyecto, host);
        const auto r = ejecutar("--proyecto " + pruebasNorv::q(proyecto) + " --salida " +
                                pruebasNorv::q(dir / "salida"));
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_EQ(r.errores, "norv ejemplo: No se puede calificar el proyecto " +
                                 nombrado(proyecto) + ": el caso no es válido: " + c.motivo +
                                 "; no se escribe nada\n");
        const auto desde = r.estandar.find("Calificación: ");
        ASSERT_NE(desde, std::string::npos) << r.estandar;
        EXPECT_EQ(r.estandar.substr(desde), c.informe);
        EXPECT_EQ(r.estandar.find("''"), std::string::npos) << r.estandar;
        for (const char* orden : {"xml", "cae", "fabricante"}) {
            SCOPED_TRACE(orden);
            const std::string resto = orden == std::string("xml") ? pruebasNorv::q(dir / "p.xml")
                                      : orden == std::string("cae")
                                          ? "'Rehabilitación integral'"
                                          : "--salida " + pruebasNorv::q(dir / "fabricante");
            const auto o = pruebasNorv::ejecutarNorv(
                std::string(orden) + " " +
                (orden == std::string("fabricante") ? "--proyecto " : "") +
                pruebasNorv::q(proyecto) + " " + resto);
            EXPECT_EQ(o.codigo, 1) << o.salida;
            EXPECT_NE(o.errores.find(": el caso no es válido: " + c.motivo + "; "),
                      std::string::npos)
                << o.errores;
            EXPECT_EQ(o.salida.find("''"), std::string::npos) << o.salida;
        }
    }
}

// A horizontal partition given its sides: the host keeps its area only, and
// the export says so, naming it, after rating it all the same.
TEST_F(Ejemplo, LoQueElAnfitrionNoGuardaSeDiceNombrandoElRegistro) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    namespace pe = qv4z::posiciones::elemento;
    auto& elementos = host.datosEnvolvente[qv4z::posiciones::datosEnvolvente::elementos];
    bool puesto = false;
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        auto& fila = elementos[static_cast<int>(i)];
        if (fila[pe::nombre].str() != "Techo cuarto de máquinas") continue;
        fila[pe::longitud] = qv4z::Valor("4.0");
        fila[pe::altura] = qv4z::Valor("5.0");
        puesto = true;
    }
    ASSERT_TRUE(puesto);
    qv4z::application::escribirArchivoProyectoHost(dir / "lados.qiv", host);
    auto r = ejecutar("--proyecto '" + (dir / "lados.qiv").string() + "' --salida '" +
                      (dir / "salida").string() + "'");
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EXPECT_NE(
        r.estandar.find("Exportación al anfitrión: 1 registro no se guarda entero:\n"
                        "  Partición Interior (horizontal superior, Conocidas) «Techo cuarto de "
                        "máquinas»: "
                        "El anfitrión guarda este cerramiento por su superficie, sin su "
                        "longitud ni su altura"),
        std::string::npos)
        << r.estandar;
    EXPECT_EQ(r.estandar.find("queda fuera"), std::string::npos) << r.estandar;
}

}  // namespace
