// norv fabricante: a run that fails leaves an earlier result as it was and takes away the
// folders it made; a project the host cannot rate is said as norv ejemplo says it, and nothing
// is written.
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/comun/cifrasTecleadas.h"
#include "tests/comun/diferenciasHost.h"
#include "tests/comun/limiteTamanoArchivo.h"
#include "tests/comun/muestrasSinSistemas.h"

#include "tests/apps/norv/ejecutarNorv.h"
#include "tests/comun/herramientasPdf.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qv4z::motivos::nombrado;

const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

std::string bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

using pruebasNorv::q;

// The catalogue loaded once into a documents folder, and the result of a first good run kept:
// each test copies both.
class Fabricante : public pruebasNorv::ConCarpetaTemporal {
  protected:
    void SetUp() override {
        entorno_.fijar("NORV_CONFIGURACION",
                       (fs::path(NORV_RAIZ_FUENTE) / "datos/configuracion/norv.json").string());
        usarDocumentos(dir / "documentos");
    }
    void usarDocumentos(const fs::path& d) {
        documentos = d;
        entorno_.fijar("QV4Z_DIRECTORIO_DOC", d.string());
    }
    pruebasNorv::Resultado fabricante(const std::string& argumentos) {
        return pruebasNorv::ejecutarNorv("fabricante --sin-servidor " + argumentos);
    }
    fs::path bbdd() const { return documentos / "bbdd.dat"; }
    // The temporary files a save leaves beside the result while it is not complete.
    static int temporales(const fs::path& carpeta) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(carpeta))
            n += e.path().filename().string().starts_with("proyecto-con-conjunto.qiv.tmp");
        return n;
    }

    fs::path documentos;

  private:
    pruebas::Entorno entorno_;
};

// One way a run fails after it has read the project's path, made before the run; what the
// user is told.
struct FalloFabricante {
    const char* nombre;
    // Prepares the failure in the documents folder (the catalogue) or the test's folder, and
    // gives the run's extra arguments. `deshacer` is run after it, when set.
    std::function<std::string(const fs::path& documentos, const fs::path& dir,
                              std::function<void()>& deshacer)>
        preparar;
    const char* motivo;
};

void PrintTo(const FalloFabricante& f, std::ostream* os) {
    *os << f.nombre;
}

void ejecutarSql(const fs::path& bd, const std::string& sql) {
    SQLite::Database db(bd.string(), SQLite::OPEN_READWRITE);
    db.exec(sql);
}

const FalloFabricante kFallos[] = {
    {"NoEsUnProyecto",
     [](const fs::path&, const fs::path& dir, std::function<void()>&) {
         std::ofstream(dir / "notas.txt") << "hola\n";
         return "--proyecto " + q(dir / "notas.txt");
     },
     "No se puede abrir el proyecto «"},
    {"FilaDelCatalogoRechazada",
     [](const fs::path& doc, const fs::path&, std::function<void()>&) {
         // Of a downloaded version: nothing shipped stands in for it.
         ejecutarSql(doc / "bbdd.dat",
                     "update producto set conductividad=-1 where id=7; "
                     "update versionActual set version='2027.1'");
         return std::string();
     },
     "conductividad"},
    {"CatalogoBloqueadoPorOtroPrograma",
     [](const fs::path& doc, const fs::path&, std::function<void()>& deshacer) {
         auto db = std::make_shared<SQLite::Database>((doc / "bbdd.dat").string(),
                                                      SQLite::OPEN_READWRITE);
         db->exec("BEGIN EXCLUSIVE");
         deshacer = [db] { db->exec("ROLLBACK"); };
         return std::string();
     },
     "No se puede cargar el catálogo en "},
    {"CatalogoSinSolucionDeFachadas",
     [](const fs::path& doc, const fs::path&, std::function<void()>&) {
         ejecutarSql(doc / "bbdd.dat", "update tipoSolucion set porExterior=0");
         return std::string();
     },
     "el catálogo no tiene ninguna solución por el exterior de fachadas"},
    {"DiscoLleno",
     [](const fs::path&, const fs::path&, std::function<void()>& deshacer) {
         // No file the run writes may pass 16 KiB, as on a disk that fills: the project does.
         auto limite = std::make_shared<pruebas::LimiteTamanoArchivo>(16 * 1024);
         deshacer = [limite]() mutable { limite.reset(); };
         return std::string();
     },
     "No se puede guardar en «"},
};

class FallosFabricante : public Fabricante,
                         public ::testing::WithParamInterface<FalloFabricante> {};

// Each failure after the project's path is known: exit 1 with its reason, the earlier result
// byte for byte as it was and no temporary file beside it; into a new folder, nothing is left.
TEST_P(FallosFabricante, DejanElResultadoAnteriorYNingunaCarpetaNueva) {
    const auto bien = fabricante("--salida " + q(dir / "f"));
    ASSERT_EQ(bien.codigo, 0) << bien.salida;
    const fs::path resultado = dir / "f" / "proyecto-con-conjunto.qiv";
    const std::string antes = bytes(resultado);
    ASSERT_FALSE(antes.empty());

    std::function<void()> deshacer;
    const std::string argumentos = GetParam().preparar(documentos, dir, deshacer);
    const auto mal = fabricante(argumentos + " --salida " + q(dir / "f"));
    const auto nueva = fabricante(argumentos + " --salida " + q(dir / "nueva" / "g"));
    if (deshacer) deshacer();

    for (const auto* r : {&mal, &nueva}) {
        EXPECT_EQ(r->codigo, 1) << r->salida;
        EXPECT_EQ(r->estandar, "") << r->salida;
        EXPECT_NE(r->errores.find(GetParam().motivo), std::string::npos) << r->errores;
    }
    EXPECT_EQ(bytes(resultado), antes);
    EXPECT_EQ(temporales(dir / "f"), 0);
    EXPECT_FALSE(fs::exists(dir / "nueva")) << nueva.salida;
}

INSTANTIATE_TEST_SUITE_P(Fabricante, FallosFabricante, ::testing::ValuesIn(kFallos),
                         [](const auto& i) { return std::string(i.param.nombre); });

// A run killed at any moment leaves the earlier result whole, never the input or a part of
// the project under its name; the next run clears what the killed one left beside it and puts
// its own result in place.
TEST_F(Fabricante, UnaEjecucionMuertaDejaElResultadoAnterior) {
    ASSERT_EQ(fabricante("--salida " + q(dir / "f")).codigo, 0);
    const fs::path resultado = dir / "f" / "proyecto-con-conjunto.qiv";
    const std::string hecho = bytes(resultado);
    int muertas = 0;
    for (const int ms : {20, 50, 80, 110, 140, 170, 200, 260}) {
        // An earlier result unlike what the run writes, so that a run that ends in time is told
        // from one that was stopped.
        std::ofstream(resultado, std::ios::binary | std::ios::trunc) << "anterior";
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            const int nulo = ::open("/dev/null", O_WRONLY);
            ::dup2(nulo, 1);
            ::dup2(nulo, 2);
            ::execl(NORV_EJECUTABLE, NORV_EJECUTABLE, "fabricante", "--sin-servidor", "--salida",
                    (dir / "f").c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(hijo, SIGKILL);
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        if (WIFSIGNALED(estado)) {
            ++muertas;
            // Killed after its rename, a run has already put its whole result in place.
            const std::string queda = bytes(resultado);
            EXPECT_TRUE(queda == "anterior" || queda == hecho) << "muerto a los " << ms << " ms";
        } else {
            EXPECT_EQ(WEXITSTATUS(estado), 0) << ms << " ms";
            EXPECT_EQ(bytes(resultado), hecho) << ms << " ms";
        }
    }
    EXPECT_GT(muertas, 0);
    const auto r = fabricante("--salida " + q(dir / "f"));
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EXPECT_EQ(temporales(dir / "f"), 0);
    EXPECT_EQ(bytes(resultado), hecho);
}

// The output file given as the project: the set is made in it, replaced once whole.
TEST_F(Fabricante, ElProyectoPuedeSerElResultado) {
    ASSERT_EQ(fabricante("--salida " + q(dir / "f")).codigo, 0);
    const fs::path resultado = dir / "f" / "proyecto-con-conjunto.qiv";
    const auto r = fabricante("--proyecto " + q(resultado) + " --salida " + q(dir / "f"));
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EXPECT_NE(r.estandar.find("Al abrir de nuevo el proyecto, conjunto «Fachadas con producto "
                              "del catálogo» recuperado:"),
              std::string::npos)
        << r.salida;
    EXPECT_EQ(temporales(dir / "f"), 0);
}

// A project the host cannot rate: why, as norv ejemplo says it, the records a saved copy would
// not hold, nothing written and exit 1.
TEST_F(Fabricante, UnCasoNoValidoSeDiceYNoSeGuarda) {
    namespace pt = qv4z::posiciones::puenteTermico;
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.datosEnvolvente[qv4z::posiciones::datosEnvolvente::puentesTermicos][0][pt::longitud] =
        qv4z::Valor("-72");
    qv4z::application::escribirArchivoProyectoHost(dir / "negativo.qiv", host);
    struct Caso {
        fs::path proyecto;
        std::string motivo;
        std::string fuera;  // a line of the records left out, or nothing
    };
    const Caso casos[] = {
        {dir / "negativo.qiv",
         "el caso no es válido: la longitud del puente térmico «PT forjados fachada Sur»: el valor "
         "-72.0 es negativo",
         "Exportación al anfitrión: 1 registro queda fuera (la calificación del anfitrión no lo "
         "incluye):\n  "},
        {fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "casoEnBlancoGT.qiv",
         "el caso no es válido: ", ""},
    };
    for (const auto& c : casos) {
        const auto r = fabricante("--proyecto " + q(c.proyecto) + " --salida " + q(dir / "salida"));
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_EQ(r.estandar, "") << r.salida;
        EXPECT_NE(r.errores.find("norv fabricante: No se puede calificar el conjunto del "
                                 "fabricante en el proyecto " +
                                 nombrado(c.proyecto) + ": " + c.motivo),
                  std::string::npos)
            << r.errores;
        EXPECT_NE(r.errores.find("; no se guarda nada\n" + c.fuera), std::string::npos)
            << r.errores;
        EXPECT_EQ(r.errores.find("calificación: emisiones 0.0"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "salida")) << r.salida;
    }
}

// Buildings the host rates with its default systems (the dwelling sample without its heating,
// without its heating and hot water, the office sample without its boiler): norv ejemplo rates
// them and their sets and writes every output, norv fabricante makes and saves its set, norv
// xml and gbxml write their documents and norv cae gives the dwelling's sheet, each saying once,
// in the host's words, that the default systems were used.
TEST_F(Fabricante, UnEdificioCalificadoConLosSistemasPorDefectoSeCalificaYLoDiceUnaVez) {
    const std::string calefaccion =
        "No se ha definido ningún sistema de calefacción: se ha calculado con el sistema por "
        "defecto.";
    const std::string acs =
        "No se ha definido ningún sistema de ACS: se ha calculado con el sistema por defecto.";
    const struct {
        const char* nombre;
        const char* muestra;
        const std::set<std::string>& sin;
        std::string aviso;
    } casos[] = {
        {"sin-calefaccion", "bloque-viviendas-medina-del-campo.qiv", pruebas::kCalefaccionViviendas,
         calefaccion},
        {"sin-calefaccion-ni-acs", "bloque-viviendas-medina-del-campo.qiv",
         pruebas::kCalefaccionYACSViviendas, acs + " " + calefaccion},
        {"oficinas-sin-caldera", "oficinas-madrid.qiv", pruebas::kCalderaOficinas, calefaccion},
    };
    const auto contar = [](const std::string& texto, const std::string& trozo) {
        std::size_t n = 0;
        for (auto i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i + 1)) ++n;
        return n;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path proyecto = dir / (std::string(c.nombre) + ".qiv");
        pruebas::copiaSinGeneradores(c.muestra, proyecto, c.sin);
        const fs::path salida = dir / c.nombre;
        const auto e = pruebasNorv::ejecutarNorv("ejemplo --proyecto " + q(proyecto) +
                                                 " --salida " + q(salida / "ejemplo"));
        EXPECT_EQ(e.codigo, 0) << e.salida;
        EXPECT_EQ(contar(e.errores, "norv ejemplo: Aviso: " + c.aviso + "\n"), 1u) << e.errores;
        // Nowhere else: not in the report, not as a refusal.
        EXPECT_EQ(contar(e.salida, "por defecto"), contar(c.aviso, "por defecto")) << e.salida;
        EXPECT_EQ(e.salida.find("no es válido"), std::string::npos) << e.salida;
        EXPECT_NE(e.estandar.find("Calificación: emisiones "), std::string::npos) << e.estandar;
        for (const char* archivo : {"resumen.json", "datosEnergeticos.xml", "proyecto.gbxml"})
            EXPECT_TRUE(fs::exists(salida / "ejemplo" / archivo)) << archivo;
        // The dwelling's own set is rated and reported like any other.
        if (std::string(c.muestra).starts_with("bloque")) {
            EXPECT_NE(e.estandar.find("Informe del conjunto «Rehabilitación integral»: " +
                                      (salida / "ejemplo").string()),
                      std::string::npos)
                << e.estandar;
            EXPECT_TRUE(fs::exists(salida / "ejemplo" / "informe-rehabilitacion-integral.pdf"));
        }

        const auto f = fabricante("--proyecto " + q(proyecto) + " --salida " + q(salida));
        EXPECT_EQ(f.codigo, 0) << f.salida;
        EXPECT_EQ(contar(f.errores, "norv fabricante: Aviso: " + c.aviso + "\n"), 1u) << f.errores;
        EXPECT_EQ(contar(f.salida, "por defecto"), contar(c.aviso, "por defecto")) << f.salida;
        EXPECT_NE(f.estandar.find("recuperado:"), std::string::npos) << f.estandar;
        EXPECT_EQ(f.estandar.find("sin calificar"), std::string::npos) << f.estandar;
        EXPECT_TRUE(fs::exists(salida / "proyecto-con-conjunto.qiv"));

        std::vector<std::pair<std::string, std::string>> otras = {
            {"xml", "xml " + q(proyecto) + " " + q(salida / "p.xml")},
            {"gbxml", "gbxml " + q(proyecto) + " " + q(salida / "p.gbxml")}};
        if (std::string(c.muestra).starts_with("bloque"))
            otras.push_back({"cae", "cae " + q(proyecto) + " 'Rehabilitación integral'"});
        for (const auto& [orden, argumentos] : otras) {
            SCOPED_TRACE(orden);
            const auto o = pruebasNorv::ejecutarNorv(argumentos);
            EXPECT_EQ(o.codigo, 0) << o.salida;
            EXPECT_EQ(contar(o.errores, "norv " + orden + ": Aviso: " + c.aviso + "\n"), 1u)
                << o.errores;
            EXPECT_EQ(contar(o.salida, "por defecto"), contar(c.aviso, "por defecto")) << o.salida;
        }
    }
}

// A wall (one no opening or bridge names) renamed in the host after the maker's set was made: where
// the set is read (norv ejemplo's import of the host group, the plug-in's start-up that restores
// the stored set) the set, the measure and the wall are named once, and the set is rated on the
// other walls.
TEST_F(Fabricante, UnElementoRenombradoSeDiceDondeSeLeeElConjunto) {
    ASSERT_EQ(fabricante("--salida " + q(dir / "f")).codigo, 0);
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(dir / "f" / "proyecto-con-conjunto.qiv");
    namespace pe = qv4z::posiciones::elemento;
    auto& elementos = host.datosEnvolvente[qv4z::posiciones::datosEnvolvente::elementos];
    int renombrados = 0;
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        auto& fila = elementos[static_cast<int>(i)];
        if (fila[pe::nombre].str() != "Fachada caja de ascensor") continue;
        fila[pe::nombre] = qv4z::Valor("Fachada del ascensor");
        ++renombrados;
    }
    ASSERT_EQ(renombrados, 1);
    qv4z::application::escribirArchivoProyectoHost(dir / "renombrado.qiv", host);
    const std::string aviso =
        "Aviso: Conjunto de medidas «Fachadas con producto del catálogo», medida «Aislamiento por "
        "el exterior (SATE) con Sistema SATE NORV S-EPS - CODIGO SEPS-060»: el elemento «Fachada "
        "caja de ascensor» no está en el proyecto";
    const auto veces = [&](const std::string& t) {
        int n = 0;
        for (auto i = t.find(aviso); i != std::string::npos; i = t.find(aviso, i + 1)) ++n;
        return n;
    };
    const auto e = pruebasNorv::ejecutarNorv("ejemplo --proyecto " + q(dir / "renombrado.qiv") +
                                             " --salida " + q(dir / "e"));
    EXPECT_EQ(veces(e.errores), 1) << e.errores;
    EXPECT_NE(e.estandar.find("Conjunto de medidas «Fachadas con producto del catálogo»:\n  "
                              "calificación: emisiones 47.8 → "),
              std::string::npos)
        << e.estandar;
    const auto f =
        fabricante("--proyecto " + q(dir / "renombrado.qiv") + " --salida " + q(dir / "g"));
    EXPECT_EQ(f.codigo, 0) << f.salida;
    EXPECT_EQ(veces(f.errores), 1) << f.errores;
}

// What norv ejemplo's report of the saved maker's set names for its measure: with the catalogue
// as it was loaded; with the set's solution gone from it; with a catalogue that cannot be loaded.
struct CasoInformeGuardado {
    const char* nombre;
    const char* sql;       // run on the catalogue once the set is saved; none: left as it is
    const char* titulo;    // the measure's heading in section 8
    const char* producto;  // its product line
    int imagenes;          // section 8's own pictures: the type's drawing and the product's
    // The one warning about the catalogue, by its start and its end; none when there is none.
    const char* aviso;
    const char* finAviso;
};

void PrintTo(const CasoInformeGuardado& c, std::ostream* os) {
    *os << c.nombre;
}

const CasoInformeGuardado kInformesGuardados[] = {
    {"CatalogoCargado", nullptr, "1. Aislamiento térmico por el exterior",
     "Producto seleccionado: Sistema SATE NORV S-EPS - 60.0 mm - λ: 0.031 W/mK", 2, nullptr,
     nullptr},
    {"SolucionQueYaNoEsta",
     "delete from solucion where nombre = "
     "'Aislamiento por el exterior (SATE) con Sistema SATE NORV S-EPS'",
     "1. Aislamiento por el exterior (SATE) con Sistema SATE NORV S-EPS - CODIGO SEPS-060",
     "Producto seleccionado: - 60.0 mm - λ: 0.031 W/mK", 0,
     "norv ejemplo: Aviso: El catálogo no tiene la solución «Aislamiento por el exterior (SATE) "
     "con Sistema SATE NORV S-EPS» de la medida «Aislamiento por el exterior (SATE) con Sistema "
     "SATE NORV S-EPS - CODIGO SEPS-060» del conjunto «Fachadas con producto del catálogo»; el "
     "informe del conjunto no nombra su producto\n",
     "\n"},
    // A downloaded catalogue whose product picture is not on disk, with no server to bring it.
    {"ImagenDelProductoQueFalta",
     "update producto set imagen='sin-descargar.png' where id=7; "
     "update versionActual set version='2027.1'",
     "1. Aislamiento térmico por el exterior",
     "Producto seleccionado: Sistema SATE NORV S-EPS - 60.0 mm - λ: 0.031 W/mK", 1,
     "norv ejemplo: Aviso: El informe del conjunto «Fachadas con producto del catálogo» sale sin "
     "la imagen «sin-descargar.png» de la medida «Aislamiento por el exterior (SATE) con Sistema "
     "SATE NORV S-EPS - CODIGO SEPS-060»: no está en la carpeta de imágenes del informe «",
     "»; cargue el catálogo con «norv catalogo» para traerla\n"},
    {"CatalogoQueNoSeCarga",
     "update producto set conductividad=-1 where id=7; "
     "update versionActual set version='2027.1'",
     "1. Aislamiento por el exterior (SATE) con Sistema SATE NORV S-EPS - CODIGO SEPS-060",
     "Producto seleccionado: - 60.0 mm - λ: 0.031 W/mK", 0,
     "norv ejemplo: Aviso: No se puede cargar el catálogo en «",
     "; los informes de los conjuntos del fabricante no nombran sus productos\n"},
};

class InformesGuardados : public Fabricante,
                          public ::testing::WithParamInterface<CasoInformeGuardado> {};

// norv fabricante's saved project through norv ejemplo: the maker's set's report names its
// product as the plug-in's start-up gives it back, with the type's title, description, data
// sheet and pictures; a solution the catalogue lacks, or a catalogue that cannot be loaded, is
// said in one line and the section gives "-" as for a measure of the host's own. The sample's
// own set keeps "-" throughout, and the job ends well.
TEST_P(InformesGuardados, ElInformeDeEjemploNombraElProductoGuardado) {
    const auto& caso = GetParam();
    ASSERT_EQ(fabricante("--salida " + q(dir / "f")).codigo, 0);
    if (caso.sql) ejecutarSql(bbdd(), caso.sql);
    const auto r = pruebasNorv::ejecutarNorv("ejemplo --proyecto " +
                                             q(dir / "f" / "proyecto-con-conjunto.qiv") +
                                             " --salida " + q(dir / "e"));
    ASSERT_EQ(r.codigo, 0) << r.salida;

    const auto seccion =
        pruebas::pdf::desdeEncabezado(dir / "e" / "informe-fachadas-con-producto-del-catalogo.pdf",
                                      "8. Sistemas Norv aplicados. Ventajas");
    ASSERT_FALSE(seccion.texto.empty());
    EXPECT_NE(seccion.texto.find(caso.titulo), std::string::npos) << seccion.texto;
    EXPECT_NE(seccion.texto.find(std::string(caso.producto) + "\n"), std::string::npos)
        << seccion.texto;
    for (const char* linea : {"Descripción corta del producto: SATE con poliestireno expandido",
                              "Ficha técnica: Sistema SATE NORV S-EPS"})
        EXPECT_EQ(seccion.texto.find(linea) != std::string::npos, caso.imagenes > 0)
            << linea << "\n"
            << seccion.texto;
    // Each page's header carries one picture of its own.
    int imagenes = 0, paginas = 0;
    for (const auto& i : seccion.imagenes) {
        imagenes += i.find(" image ") != std::string::npos;
        paginas = std::max(paginas, std::stoi(i));
    }
    EXPECT_EQ(imagenes - paginas, caso.imagenes) << ::testing::PrintToString(seccion.imagenes);

    // The catalogue's lines on the standard error: the case's one, or none.
    std::vector<std::string> avisos;
    for (std::size_t i = 0, fin; i < r.errores.size(); i = fin + 1) {
        fin = r.errores.find('\n', i);
        if (fin == std::string::npos) fin = r.errores.size();
        const std::string linea = r.errores.substr(i, fin - i + 1);
        if (linea.find("catálogo") != std::string::npos) avisos.push_back(linea);
    }
    if (caso.aviso) {
        ASSERT_EQ(avisos.size(), 1u) << r.errores;
        EXPECT_TRUE(avisos[0].starts_with(caso.aviso)) << avisos[0];
        EXPECT_TRUE(avisos[0].ends_with(caso.finAviso)) << avisos[0];
    } else {
        EXPECT_TRUE(avisos.empty()) << r.errores;
    }

    const auto propio = pruebas::pdf::desdeEncabezado(
        dir / "e" / "informe-rehabilitacion-integral.pdf", "8. Sistemas Norv aplicados. Ventajas");
    ASSERT_NE(propio.texto.find("Producto seleccionado:"), std::string::npos);
    for (auto i = propio.texto.find("Producto seleccionado:"); i != std::string::npos;
         i = propio.texto.find("Producto seleccionado:", i + 1))
        EXPECT_EQ(propio.texto.compare(i, 25, "Producto seleccionado: - "), 0)
            << propio.texto.substr(i, 80);
}

INSTANTIATE_TEST_SUITE_P(Fabricante, InformesGuardados, ::testing::ValuesIn(kInformesGuardados),
                         [](const auto& i) { return std::string(i.param.nombre); });

// The host's own group with a kind of the user's words on its cost rows (Unicode and 8-bit) and
// costs typed whole or with a comma, the envelope's and services' figures as
// teclearCifrasEnvolvente types them and its group's and prices' as teclearCifrasGruposYPrecios
// does, with more decimals than the plug-in writes or plain: the project saved with the maker's
// set holds those rows, the envelope, services, prices and group as the host had them, kinds and
// texts alike.
TEST_F(Fabricante, LasFilasDeCostesDelAnfitrionSeGuardanComoEstaban) {
    namespace da = qv4z::posiciones::datosAnalisis;
    qv4z::application::registrarClasesHost();
    for (const auto tecleo : {pruebas::Tecleo::masDecimales, pruebas::Tecleo::llano}) {
        SCOPED_TRACE(tecleo == pruebas::Tecleo::llano ? "llanas" : "con más decimales");
        auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
        auto& filas = host.datosAnalisis[da::costes].comoLista();
        ASSERT_EQ(filas.size(), 4u);
        filas[0].comoLista()[2] = qv4z::Valor("Fachadas por fases");
        filas[1].comoLista()[4] = qv4z::Valor("22000");
        filas[2].comoLista()[2] = qv4z::Valor::bytes("Ventanas");
        filas[3].comoLista()[5] = qv4z::Valor("600,5");
        ASSERT_NO_FATAL_FAILURE(pruebas::teclearCifrasEnvolvente(
            host.datosEnvolvente, host.datosInstalaciones, true, tecleo));
        pruebas::teclearCifrasGruposYPrecios(host.listadoConjuntosMMUsuario,
                                             host.datosAnalisis[da::precios], true, tecleo);
        const qv4z::Valor antes = host.datosAnalisis[da::costes].copiaProfunda();
        qv4z::application::escribirArchivoProyectoHost(dir / "tecleado.qiv", host);
        const auto r =
            fabricante("--proyecto " + q(dir / "tecleado.qiv") + " --salida " + q(dir / "f"));
        ASSERT_EQ(r.codigo, 0) << r.salida;
        const auto guardado =
            qv4z::application::leerArchivoProyectoHost(dir / "f" / "proyecto-con-conjunto.qiv");
        const qv4z::Valor& despues = guardado.datosAnalisis[da::costes];
        ASSERT_EQ(despues.size(), 5u);
        std::vector<std::string> cambios;
        pruebas::diferenciasHost(
            antes, qv4z::Valor::lista({despues[0], despues[1], despues[2], despues[3]}), "costes",
            cambios);
        pruebas::diferenciasHost(host.datosEnvolvente, guardado.datosEnvolvente, "datosEnvolvente",
                                 cambios);
        pruebas::diferenciasHost(host.datosInstalaciones, guardado.datosInstalaciones,
                                 "datosInstalaciones", cambios);
        pruebas::diferenciasHost(host.datosAnalisis[da::precios],
                                 guardado.datosAnalisis[da::precios], "precios", cambios);
        pruebas::diferenciasHost(host.listadoConjuntosMMUsuario[0],
                                 guardado.listadoConjuntosMMUsuario[0], "listadoConjuntosMMUsuario",
                                 cambios);
        for (const auto& c : cambios) ADD_FAILURE() << c;
    }
}

}  // namespace
