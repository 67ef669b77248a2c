// Every road that opens a project refuses one beyond a bound as such, naming the bound: the
// reader's bounds on what one record holds (its map entries, its values) and the bound on the
// memory that rating it would take. Each road ends with 1, one line on the standard error that
// names the file, the bound and, for the memory bound, the way out its cause has, in Spanish,
// nothing on the standard output; none calls the file damaged. A road that does not rate the
// measure groups (norv gbxml) takes a building too large to rate with them.
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "tests/apps/norv/ejecutarNorv.h"
#include "tests/comun/bordeMemoria.h"
#include "tests/comun/palabrasInglesas.h"
#include "tests/comun/proyectosGrandes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

void escribir(const fs::path& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary) << bytes;
}

struct Limite {
    const char* nombre;
    std::function<void(const fs::path&)> preparar;
    std::vector<std::string> motivo;  // in this order in the line
    // The roads that take it: what they read or build is within the bound.
    std::vector<std::string> loToman;
    // The road's whole line on the project at the path, where the test knows it.
    std::function<std::string(const std::string& via, const fs::path&)> linea = {};
};

// The memory bound's line on each road, whole: the estimate's reason and its detail, norv
// fabricante's with its set on top.
std::string lineaMemoria(const std::string& via, const fs::path& archivo) {
    namespace iq = norv::interfazQiv;
    qv4z::application::registrarClasesHost();
    const auto carga = iq::cargaProyecto(qv4z::application::leerArchivoProyectoHost(archivo));
    const std::string nombre = qv4z::motivos::nombrado(archivo);
    if (via != "fabricante")
        return "norv " + via + ": No se puede abrir el proyecto " + nombre + ": " +
               iq::motivoCargaExcesiva(carga) + " (detalle: " + iq::detalleMemoria(carga) + ")\n";
    const iq::Anadido suyo{1, 1, carga.elementos};
    return "norv fabricante: No se puede hacer el conjunto del fabricante en el proyecto " +
           nombre + ": con el conjunto del fabricante, " +
           iq::motivoAnadido(carga, suyo,
                             [&](std::uint64_t caben) {
                                 return "quite " + std::to_string(carga.conjuntos + 1 - caben) +
                                        " en el anfitrión";
                             }) +
           " (detalle: " + iq::detalleMemoria(iq::conAnadido(carga, suyo)) + ")\n";
}

const Limite kLimites[] = {
    {"Entradas",
     [](const fs::path& p) { escribir(p, pruebas::mapaDeEntradas(300000)); },
     {"el archivo de proyecto supera el límite de 271786 entradas de diccionario que se pueden "
      "leer en ese registro: 65536, y una más por cada 16 de sus bytes (detalle: "},
     {}},
    {"Valores",
     [](const fs::path& p) { escribir(p, pruebas::listaDeNones()); },
     {"el archivo de proyecto supera el límite de 1548576 valores que se pueden leer en ese "
      "registro: 1048576, y uno más por cada 4 de sus bytes (detalle: "},
     {}},
    // The building fits alone: the way out is fewer groups, and norv gbxml, which rates none,
    // writes its document. norv fabricante's set would be one more.
    {"Memoria",
     pruebas::edificioConMuchosConjuntos,
     {"el límite de 1,75 GB de memoria con que se puede calificar: necesitaría unos ",
      " GB por todo lo que guardan sus 20036 cerramientos, 9 huecos, 4 puentes térmicos y 5 "
      "instalaciones, con ",
      " conjuntos de medidas, que se califican cada uno "
      "sobre su propia copia del edificio; con este edificio caben ",
      " conjuntos de medidas como mucho: quite ", " en el anfitrión (detalle: necesitaría ",
      " bytes de memoria, y el límite es de 1750000000)"},
     {"volcar", "gbxml"},
     lineaMemoria},
};

// A road and how it is called on `archivo`, its outputs in `salida`.
struct Camino {
    const char* nombre;
    std::function<std::string(const fs::path& archivo, const fs::path& salida)> argumentos;
    const char* lead;
};

using pruebasNorv::q;

const Camino kCaminos[] = {
    {"ejemplo",
     [](const fs::path& a, const fs::path& s) {
         return "ejemplo --proyecto " + q(a) + " --salida " + q(s);
     },
     "norv ejemplo: No se puede abrir el proyecto «"},
    {"xml",
     [](const fs::path& a, const fs::path& s) { return "xml " + q(a) + " " + q(s / "d.xml"); },
     "norv xml: No se puede abrir el proyecto «"},
    {"gbxml",
     [](const fs::path& a, const fs::path& s) { return "gbxml " + q(a) + " " + q(s / "d.gbxml"); },
     "norv gbxml: No se puede abrir el proyecto «"},
    {"cae",
     [](const fs::path& a, const fs::path&) {
         return "cae " + q(a) + " 'Rehabilitación integral'";
     },
     "norv cae: No se puede abrir el proyecto «"},
    {"fabricante",
     [](const fs::path& a, const fs::path& s) {
         return "fabricante --sin-servidor --proyecto " + q(a) + " --salida " + q(s);
     },
     "norv fabricante: No se puede "},
    {"volcar", [](const fs::path& a, const fs::path&) { return "volcar " + q(a); },
     "norv volcar: No se puede leer el proyecto «"},
};

class LimitesCaminos : public pruebasNorv::ConCarpetaTemporal {
  protected:
    void SetUp() override { entorno_.fijar("QV4Z_DIRECTORIO_DOC", (dir / "documentos").string()); }
    pruebas::Entorno entorno_;
};

TEST_F(LimitesCaminos, CadaCaminoDiceElLimite) {
    for (const auto& l : kLimites) {
        const fs::path archivo = dir / (std::string(l.nombre) + ".qiv");
        l.preparar(archivo);
        for (const auto& c : kCaminos) {
            SCOPED_TRACE(std::string(l.nombre) + " en " + c.nombre);
            const fs::path salida = dir / ("salida-" + std::string(c.nombre));
            fs::create_directories(salida);
            const auto r = pruebasNorv::ejecutarNorv(c.argumentos(archivo, salida));
            if (std::ranges::find(l.loToman, c.nombre) != l.loToman.end()) {
                EXPECT_EQ(r.codigo, 0) << r.salida;
                continue;
            }
            EXPECT_EQ(r.codigo, 1) << r.salida;
            EXPECT_TRUE(r.errores.starts_with(c.lead)) << r.errores;
            EXPECT_NE(r.errores.find(qv4z::motivos::nombrado(archivo)), std::string::npos)
                << r.errores;
            std::size_t desde = 0;
            for (const auto& parte : l.motivo) {
                const auto en = r.errores.find(parte, desde);
                EXPECT_NE(en, std::string::npos) << parte << "\n" << r.errores;
                if (en != std::string::npos) desde = en + parte.size();
            }
            if (l.linea) {
                EXPECT_EQ(r.errores, l.linea(c.nombre, archivo));
            }
            EXPECT_EQ(r.errores.find("dañado"), std::string::npos) << r.errores;
            // Spanish to its end, the reader's detail too.
            EXPECT_EQ(pruebas::palabrasInglesas(r.errores), "") << r.errores;
            EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
            EXPECT_EQ(r.estandar, "");
            EXPECT_FALSE(fs::exists(salida / "proyecto-con-conjunto.qiv"));
        }
    }
}

// The maker's set of an earlier run is made again in its place: norv fabricante counts it
// once, and its way out says so in the number of groups to take out.
TEST_F(LimitesCaminos, ElConjuntoDelFabricanteDeOtraVezNoEsUnoMas) {
    const fs::path muchos = dir / "muchos.qiv", conElSuyo = dir / "conElSuyo.qiv";
    pruebas::edificioConMuchosConjuntos(muchos);
    auto host = qv4z::application::leerArchivoProyectoHost(muchos);
    host.listadoConjuntosMMUsuario[1].comoObjeto()->set(
        "nombre", qv4z::Valor(std::string("Fachadas con producto del catálogo")));
    qv4z::application::escribirArchivoProyectoHost(conElSuyo, host);
    const auto aQuitar = [&](const fs::path& archivo) {
        const auto r = pruebasNorv::ejecutarNorv("fabricante --sin-servidor --proyecto " +
                                                 q(archivo) + " --salida " + q(dir / "salida"));
        EXPECT_EQ(r.codigo, 1) << r.salida;
        const auto en = r.errores.rfind(": quite ");
        EXPECT_NE(en, std::string::npos) << r.errores;
        EXPECT_NE(r.errores.find(" en el anfitrión (detalle: "), std::string::npos) << r.errores;
        return en == std::string::npos ? -1 : std::stol(r.errores.substr(en + 8));
    };
    const long sinElSuyo = aQuitar(muchos);
    EXPECT_GT(sinElSuyo, 1);
    EXPECT_EQ(aQuitar(conElSuyo), sinElSuyo - 1);
}

// The set at the edge. The envelope copied as many times as makes five groups a project one set
// below the bound: a group that held nothing would still be taken, but not norv fabricante's set,
// whose measure names the building's walls (each name charged in the building and in every
// group's rating). Refused before anything is made, the whole line said once, nothing printed
// or written. One copy fewer, the last size it is taken, the set is made, saved and read back,
// what the saved project holds within what was counted for it; norv fabricante takes that
// project again, making its set again in its place (counted as the set it replaces, not on top
// of it), and saves it byte for byte the same; every road opens it.
TEST_F(LimitesCaminos, ElConjuntoDelFabricanteEnElBordeSeRechazaAntesOSeAbreEnCadaCamino) {
    namespace iq = norv::interfazQiv;
    const fs::path muestra =
        fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";
    const auto conjuntoDe = [](const iq::CargaProyecto& c) {
        return iq::Anadido{1, 1, c.elementos};
    };
    const pruebas::CargaPorCopias cinco(muestra, 4);
    const int copias = cinco.primeraQue([&](int, const iq::CargaProyecto& c) {
        return pruebas::cabeOtroGrupo(c) && !iq::motivoAnadido(c, conjuntoDe(c)).empty();
    });
    ASSERT_GT(copias, 1);
    SCOPED_TRACE(std::to_string(copias) + " copias");
    const fs::path borde = dir / "borde.qiv", debajo = dir / "debajo.qiv";
    {
        const auto host = pruebas::copiasConGrupos(muestra, copias, 4);
        ASSERT_EQ(iq::cargaProyecto(host).memoria(), cinco.en(copias).memoria());
        qv4z::application::escribirArchivoProyectoHost(borde, host);
    }
    const auto contado = [&] {
        const auto host = pruebas::copiasConGrupos(muestra, copias - 1, 4);
        const auto c = iq::cargaProyecto(host);
        EXPECT_EQ(c.memoria(), cinco.en(copias - 1).memoria());
        qv4z::application::escribirArchivoProyectoHost(debajo, host);
        return iq::conAnadido(c, conjuntoDe(c));
    }();

    const auto fabricante = [&](const fs::path& archivo, const fs::path& salida) {
        return pruebasNorv::ejecutarNorv("fabricante --sin-servidor --proyecto " + q(archivo) +
                                         " --salida " + q(salida));
    };
    const auto r = fabricante(borde, dir / "salida-borde");
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_EQ(r.errores, lineaMemoria("fabricante", borde));
    EXPECT_NE(r.errores.find(", con 6 conjuntos de medidas, que se califican cada uno sobre su "
                             "propia copia del edificio; con este edificio caben 5 conjuntos de "
                             "medidas como mucho: quite 1 en el anfitrión (detalle: "),
              std::string::npos)
        << r.errores;
    EXPECT_EQ(r.estandar, "");
    EXPECT_TRUE(!fs::exists(dir / "salida-borde") || fs::is_empty(dir / "salida-borde"));

    const fs::path hecho = dir / "salida-debajo" / "proyecto-con-conjunto.qiv";
    const auto d = fabricante(debajo, dir / "salida-debajo");
    ASSERT_EQ(d.codigo, 0) << d.salida;
    EXPECT_NE(d.estandar.find("Al abrir de nuevo el proyecto, conjunto «Fachadas con producto del "
                              "catálogo» recuperado"),
              std::string::npos)
        << d.estandar;
    const auto guardado = iq::cargaProyecto(qv4z::application::leerArchivoProyectoHost(hecho));
    EXPECT_EQ(guardado.conjuntos, 6u);
    EXPECT_LE(guardado.valores, contado.valores);
    EXPECT_LE(guardado.informacion, contado.informacion);
    EXPECT_LE(guardado.memoria(), contado.memoria());

    const fs::path rehecho = dir / "salida-rehecho" / "proyecto-con-conjunto.qiv";
    const auto o = fabricante(hecho, dir / "salida-rehecho");
    ASSERT_EQ(o.codigo, 0) << o.salida;
    std::ifstream a(hecho, std::ios::binary), b(rehecho, std::ios::binary);
    EXPECT_TRUE(
        std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {}));
    for (const auto& c : kCaminos) {
        const std::string via = c.nombre;
        // norv fabricante has read it back as the plug-in's next start-up does.
        if (via == "volcar" || via == "fabricante") continue;
        SCOPED_TRACE(via);
        const fs::path salida = dir / ("abierto-" + via);
        fs::create_directories(salida);
        const auto x = pruebasNorv::ejecutarNorv(c.argumentos(rehecho, salida));
        EXPECT_EQ(x.codigo, 0) << x.salida;
    }
}

const std::string kMotivoGbXML =
    "el documento mediría más de 67108864 bytes, los que lee «norv importar-gbxml»: divida el "
    "edificio en proyectos más pequeños; no se ha escrito";

// A building the memory bound takes whose documents the companion reader would not: each road
// that writes one of them refuses it before it rates any measure group, naming the document,
// the bound and the way out, and prints and writes nothing; a road that writes neither, or the
// other, does its work, each document written whole.
TEST_F(LimitesCaminos, UnEdificioCuyosDocumentosNoCabenSeRechazaAntesDelTrabajo) {
    // The envelope copied 1,100 times: a gbXML document of some 69 MB; and the sample with
    // 240,000 more of its thermal bridges, which the gbXML document does not hold: an
    // energy-data document of some 70 MB.
    const struct {
        const char* nombre;
        std::function<void(const fs::path&)> preparar;
        std::vector<std::string> rechazan;  // the others take it
        const char* documento;              // "gbXML " or "XML "
        std::string motivo;                 // the start of the reason
    } casos[] = {
        {"copias",
         [](const fs::path& p) { pruebas::edificioCopiado(p, 1100); },
         {"ejemplo", "gbxml"},
         "gbXML ",
         kMotivoGbXML},
        {"puentes",
         [](const fs::path& p) { pruebas::muestraConCopias(p, 0, 240000, 0); },
         {"ejemplo", "xml"},
         "XML ",
         "el documento podría medir hasta "},
    };
    for (const auto& caso : casos) {
        const fs::path archivo = dir / (std::string(caso.nombre) + ".qiv");
        caso.preparar(archivo);
        for (const auto& c : kCaminos) {
            const std::string via = c.nombre;
            if (via == "fabricante" || via == "volcar") continue;  // no document: above
            SCOPED_TRACE(std::string(caso.nombre) + " en " + via);
            const fs::path salida = dir / ("salida-" + std::string(caso.nombre) + "-" + via);
            fs::create_directories(salida);
            const auto r = pruebasNorv::ejecutarNorv(c.argumentos(archivo, salida));
            if (std::ranges::find(caso.rechazan, via) == caso.rechazan.end()) {
                EXPECT_EQ(r.codigo, 0) << r.salida;
                for (const auto& f : fs::directory_iterator(salida))
                    EXPECT_LE(fs::file_size(f), 67108864u) << f.path();
                continue;
            }
            const fs::path documento =
                salida / (via == "ejemplo"
                              ? (caso.documento == std::string("XML ") ? "datosEnergeticos.xml"
                                                                       : "proyecto.gbxml")
                          : via == "xml" ? "d.xml"
                                         : "d.gbxml");
            const std::string lead = "norv " + via + ": No se puede escribir el documento " +
                                     caso.documento + qv4z::motivos::nombrado(documento) + ": ";
            EXPECT_EQ(r.codigo, 1) << r.salida;
            EXPECT_TRUE(r.errores.starts_with(lead + caso.motivo)) << r.errores;
            EXPECT_TRUE(r.errores.ends_with(
                ": divida el edificio en proyectos más pequeños; no se ha escrito\n"))
                << r.errores;
            EXPECT_EQ(pruebas::palabrasInglesas(r.errores), "") << r.errores;
            EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
            // Nothing of the rated project printed: it was refused before that work.
            EXPECT_EQ(r.estandar, "");
            EXPECT_TRUE(fs::is_empty(salida)) << salida;
        }
    }
}

}  // namespace
