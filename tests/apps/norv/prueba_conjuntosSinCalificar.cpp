// Sets the host's rating cannot rate are never shown rated: a group whose own data the rating
// refuses (its services measure's installations, its window measure's figures, a whole-building
// group's file or a figure of the project it holds) refuses the project at the opening on every
// road, in one line, writing nothing; a set left unrated by what its building is is said unrated,
// with the rating's reason, and given no figures; a whole-building set rates the file beside its
// project wherever the project is saved or copied, as the host rates it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/apps/norv/ejecutarNorv.h"
#include "tests/comun/calificacionAnfitrion.h"
#include "tests/comun/cifrasTecleadas.h"

namespace {

namespace fs = std::filesystem;
namespace de = qv4z::datosEdificio;
namespace pi = qv4z::posiciones::datosInstalaciones;
namespace gen = qv4z::posiciones::generador;
using pruebas::cifras::porNombre;
using pruebasNorv::q;
using qv4z::Valor;
using qv4z::application::ProyectoHost;

const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";
const std::string kIntegral = "Rehabilitación integral";
const std::string kBomba = "Bomba de calor aerotérmica comunitaria";
const std::string kCaldera = "Caldera comunitaria de gas";

ProyectoHost muestra() {
    qv4z::application::registrarClasesHost();
    return qv4z::application::leerArchivoProyectoHost(kEjemplo);
}

// The row of the heat pump of «Rehabilitación integral»'s services measure.
Valor& filaDeLaBomba(ProyectoHost& p) {
    Valor mejoras =
        porNombre(p.listadoConjuntosMMUsuario, kIntegral).comoObjeto()->get("mejoras", Valor());
    return porNombre(mejoras[1][1][pi::mixto2], kBomba);
}

// Its ACS pair [share, area].
Valor& acsDeLaBomba(ProyectoHost& p) {
    return filaDeLaBomba(p)[gen::cobertura][gen::servicioACS];
}

// The data of «Rehabilitación integral»'s window measure.
Valor& datosDeLasVentanas(ProyectoHost& p) {
    Valor mejoras =
        porNombre(p.listadoConjuntosMMUsuario, kIntegral).comoObjeto()->get("mejoras", Valor());
    return porNombre(mejoras[0], "Sustitución de ventanas")[2];
}

// The ACS pair [share, area] of the base boiler.
Valor& acsDeLaCaldera(ProyectoHost& p) {
    return porNombre(p.datosInstalaciones[pi::mixto2], kCaldera)[gen::cobertura][gen::servicioACS];
}

// A whole-building group of that name whose improved file is `archivo`, stored whole as the host
// stores it, with its cost row.
void annadirEdificioCompleto(ProyectoHost& p, const std::string& nombre, const fs::path& archivo) {
    auto g = qv4z::MedidasDeMejora::objetoGrupoMejoras::mejoraEdificioCompleto::crear(
        {.nombre = Valor(nombre),
         .fileName = Valor(archivo.string()),
         .caracteristicas = Valor("Fase 2: ampliación del usuario")});
    p.listadoConjuntosMMUsuario.comoLista().push_back(Valor(std::shared_ptr<qv4z::ObjetoHost>(g)));
    p.datosAnalisis[qv4z::posiciones::datosAnalisis::costes].push(
        Valor::lista({Valor("Ampliación"), Valor(nombre), Valor::bytes("Edificio completo"),
                      Valor("30"), Valor("150000"), Valor("0")}));
}

// The sample without its groups, the base boiler's ACS pair typed `porcentaje` and `area` (an
// area left blank, the share is rated), written as `archivo`: an improved building of a
// whole-building group.
void escribirMejorado(const fs::path& archivo, const std::string& porcentaje,
                      const std::string& area = "") {
    auto p = muestra();
    p.listadoConjuntosMMUsuario = Valor::lista();
    acsDeLaCaldera(p)[gen::coberturaPorcentaje] = Valor(porcentaje);
    acsDeLaCaldera(p)[gen::coberturaArea] = Valor(area);
    qv4z::application::escribirArchivoProyectoHost(archivo, p);
}

std::string bytes(const fs::path& archivo) {
    std::ifstream f(archivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// What lies under `carpeta`: each entry by its path from there, a file with its bytes.
std::map<std::string, std::string> arbol(const fs::path& carpeta) {
    std::map<std::string, std::string> hay;
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        hay[fs::relative(e.path(), carpeta).string()] =
            e.is_regular_file() ? bytes(e.path()) : std::string("<carpeta>");
    return hay;
}

using pruebas::edificioCalificado;

// The host's rating of group `g` of a project in `carpeta` on its base building.
void calificarGrupo(qv4z::ObjetoHost& g, const std::shared_ptr<de::datosEdificio>& edificio,
                    const fs::path& carpeta) {
    if (g.clase().nombre == "mejoraEdificioCompleto")
        de::calificacionMejoraEdificioCompleto(g, Valor(edificio), carpeta);
    else
        de::calificacionGrupo(g, Valor(edificio));
}

// The improved building the host's rating left on a group; none when it left none.
std::shared_ptr<de::datosEdificio> edificioMejorado(const qv4z::ObjetoHost& g) {
    const Valor nuevo = g.get("datosNuevoEdificio", Valor());
    return nuevo.esObjeto() ? std::dynamic_pointer_cast<de::datosEdificio>(nuevo.comoObjeto())
                            : nullptr;
}

// Why the host rates not every group of a project file: for each group it does not rate, in
// their order, its rating's refusal or the reason it gives the improved building it cannot rate,
// joined by "; "; empty when it rates them all.
std::string motivoDelAnfitrion(const fs::path& archivo) {
    auto p = qv4z::application::leerArchivoProyectoHost(archivo);
    const auto edificio = edificioCalificado(p);
    std::string motivos;
    const auto anotar = [&motivos](const std::string& m) {
        motivos += (motivos.empty() ? "" : "; ") + m;
    };
    for (const Valor& g : p.listadoConjuntosMMUsuario.comoLista()) {
        try {
            calificarGrupo(*g.comoObjeto(), edificio, archivo.parent_path());
            const auto nuevo = edificioMejorado(*g.comoObjeto());
            if (!nuevo)
                anotar("sin edificio mejorado");
            else if (!nuevo->casoValido())
                anotar(nuevo->mensajeError());
        } catch (const std::exception& e) {
            anotar(e.what());
        }
    }
    return motivos;
}

// The emissions the host's rating gives the group of that name of a project file, rated from
// the file's folder.
double emisionesDelGrupo(const fs::path& archivo, const std::string& grupo) {
    auto p = qv4z::application::leerArchivoProyectoHost(archivo);
    auto& g = *porNombre(p.listadoConjuntosMMUsuario, grupo).comoObjeto();
    calificarGrupo(g, edificioCalificado(p), archivo.parent_path());
    const auto nuevo = edificioMejorado(g);
    if (!nuevo || !nuevo->casoValido()) throw std::runtime_error(grupo + " sin calificar");
    return nuevo->resultados()->get("emisiones", Valor()).comoFloat();
}

// The emissions the host's rating gives a project file's own building.
double emisionesDelArchivo(const fs::path& archivo) {
    const auto e = edificioCalificado(qv4z::application::leerArchivoProyectoHost(archivo));
    if (!e->casoValido()) throw std::runtime_error(archivo.string() + " sin calificar");
    return e->resultados()->get("emisiones", Valor()).comoFloat();
}

nlohmann::json leerJson(const fs::path& archivo) {
    std::ifstream f(archivo);
    return nlohmann::json::parse(f);
}

// How many times `trozo` is in `texto`.
std::size_t veces(const std::string& texto, const std::string& trozo) {
    std::size_t n = 0;
    for (auto i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i + 1)) ++n;
    return n;
}

class ConjuntosSinCalificar : public pruebasNorv::ConCatalogoLocal {
  protected:
    // Messages name the test's files by their resolved paths.
    const fs::path raiz = fs::canonical(dir);
};

// A group whose own data the host's rating refuses: its services measure's heat pump with its
// ACS share typed «75%» or «sesenta», or share and area both blank, its ACS efficiency typed in
// words or blank, its installation-type word, kind, fuel or definition mode unknown or blank; its
// window measure's glass U
// typed «veinte» or blank; a whole-building group whose improved file holds the base boiler's
// ACS share «75%», or share and area blank, whose file is missing, a folder or damaged; two whose
// files are both missing, each named once. Every road that opens the project (norv ejemplo, xml,
// gbxml, cae, fabricante) refuses it in one line, the rating's reason in the same words on each,
// exit 1, nothing on stdout; nothing is written, a folder a job would have made is not left, and
// an earlier output stays byte for byte. The host's own rating of the group ends on those words
// (refusing it, or leaving its improved building unrated for that figure). (The services
// measure's share left the improved building unrated and every road went on, printing 0.0 and
// the whole bill as saving; a kind or mode the host did not read left the set unread, rated by
// the host and without its measures on the roads; an unknown installation-type word was said as
// a missing cooling share; of two sets refused, only the first was named.)
TEST_F(ConjuntosSinCalificar, UnGrupoQueLaCalificacionRechazaSeRechazaAlAbrirEnCadaCamino) {
    struct Caso {
        const char* carpeta;
        // Changes the sample, and writes beside it what its groups need, in `carpeta`.
        std::function<void(ProyectoHost&, const fs::path& carpeta)> preparar;
        // The reason, «<carpeta>» standing for the case's folder.
        std::string palabras;
    };
    const auto bomba = [](const char* porcentaje, const char* area) {
        return [=](ProyectoHost& p, const fs::path&) {
            acsDeLaBomba(p)[gen::coberturaPorcentaje] = Valor(porcentaje);
            acsDeLaBomba(p)[gen::coberturaArea] = Valor(area);
        };
    };
    // Item `i` of the heat pump's row typed `texto`.
    const auto enLaBomba = [](int i, const char* texto) {
        return [=](ProyectoHost& p, const fs::path&) { filaDeLaBomba(p)[i] = Valor(texto); };
    };
    const auto rendimientoACS = [](const char* texto) {
        return [=](ProyectoHost& p, const fs::path&) {
            filaDeLaBomba(p)[gen::rendimientos][gen::servicioACS] = Valor(texto);
        };
    };
    const auto vidrio = [](const char* u) {
        return [=](ProyectoHost& p, const fs::path&) { datosDeLasVentanas(p)[3] = Valor(u); };
    };
    // A whole-building group «fase.qiv» whose file `hacer` makes, or leaves out.
    const auto completo = [](std::function<void(const fs::path&)> hacer) {
        return [=](ProyectoHost& p, const fs::path& carpeta) {
            annadirEdificioCompleto(p, "fase.qiv", carpeta / "fase.qiv");
            if (hacer) hacer(carpeta / "fase.qiv");
        };
    };
    const std::string enInstalaciones =
        "en la medida de instalaciones del conjunto «Rehabilitación integral», ";
    // The heat pump's text item `figura` unknown, or left blank.
    const auto desconocido = [&](const char* figura, const char* texto) {
        return enInstalaciones + "el generador «" + kBomba + "» tiene un " + figura +
               " desconocido: «" + texto + "»";
    };
    const auto falta = [&](const char* figura) {
        return enInstalaciones + "falta el " + figura + " de la instalación «" + kBomba + "»";
    };
    const std::string enFase =
        "en el proyecto «<carpeta>/fase.qiv» de la medida de edificio completo «fase.qiv», ";
    const Caso casos[] = {
        {"bomba-75", bomba("75%", ""),
         enInstalaciones + "la cobertura de ACS de la instalación «" + kBomba +
             "» («75%») no es un número"},
        {"bomba-sesenta", bomba("sesenta", ""),
         enInstalaciones + "la cobertura de ACS de la instalación «" + kBomba +
             "» («sesenta») no es un número"},
        {"bomba-en-blanco", bomba("", ""),
         enInstalaciones + "falta la cobertura de ACS de la instalación «" + kBomba + "»"},
        {"bomba-rendimiento-doscientos", rendimientoACS("doscientos"),
         enInstalaciones + "el rendimiento estacional de ACS de la instalación «" + kBomba +
             "» («doscientos») no es un número"},
        {"bomba-rendimiento-en-blanco", rendimientoACS(""),
         enInstalaciones + "falta el rendimiento estacional de ACS de la instalación «" + kBomba +
             "»"},
        // What the plug-in makes its record by, which the host's rating now reads too.
        {"bomba-servicios-bomba", enLaBomba(gen::servicio, "Bomba"),
         desconocido("tipo de instalación", "Bomba")},
        {"bomba-servicios-en-blanco", enLaBomba(gen::servicio, ""),
         enInstalaciones + "falta el tipo de instalación del generador «" + kBomba + "»"},
        {"bomba-tipo-bomba", enLaBomba(gen::tipo, "Bomba"),
         desconocido("tipo de generador", "Bomba")},
        {"bomba-tipo-en-blanco", enLaBomba(gen::tipo, ""), falta("tipo de generador")},
        {"bomba-combustible-luz", enLaBomba(gen::combustible, "Luz"),
         desconocido("combustible", "Luz")},
        {"bomba-combustible-en-blanco", enLaBomba(gen::combustible, " "), falta("combustible")},
        {"bomba-modo-medido", enLaBomba(gen::modo, "Medido"),
         desconocido("modo de definición", "Medido")},
        {"bomba-modo-en-blanco", enLaBomba(gen::modo, ""), falta("modo de definición")},
        {"vidrio-veinte", vidrio("veinte"),
         "la U del vidrio de la medida «Sustitución de ventanas» del conjunto «Rehabilitación "
         "integral» («veinte») no es un número"},
        {"vidrio-en-blanco", vidrio(""),
         "falta la U del vidrio de la medida «Sustitución de ventanas» del conjunto "
         "«Rehabilitación integral»"},
        {"fase-75", completo([](const fs::path& f) { escribirMejorado(f, "75%"); }),
         enFase + "la cobertura de ACS de la instalación «" + kCaldera +
             "» («75%») no es un número"},
        {"fase-en-blanco", completo([](const fs::path& f) { escribirMejorado(f, "", ""); }),
         enFase + "falta la cobertura de ACS de la instalación «" + kCaldera + "»"},
        {"fase-que-falta", completo(nullptr),
         "no se encuentra el archivo «<carpeta>/fase.qiv» de la medida de edificio completo "
         "«fase.qiv»"},
        // Two sets refused: each said once, in their order.
        {"dos-que-faltan",
         [](ProyectoHost& p, const fs::path& carpeta) {
             annadirEdificioCompleto(p, "fase.qiv", carpeta / "fase.qiv");
             annadirEdificioCompleto(p, "obra.qiv", carpeta / "obra.qiv");
         },
         "no se encuentra el archivo «<carpeta>/fase.qiv» de la medida de edificio completo "
         "«fase.qiv»; no se encuentra el archivo «<carpeta>/obra.qiv» de la medida de edificio "
         "completo «obra.qiv»"},
        {"fase-carpeta", completo([](const fs::path& f) { fs::create_directory(f); }),
         "no se puede leer el archivo «<carpeta>/fase.qiv» de la medida de edificio completo "
         "«fase.qiv»: es una carpeta, no un archivo"},
        // The sample cut short.
        {"fase-danado", completo([](const fs::path& f) {
             std::ofstream(f, std::ios::binary) << bytes(kEjemplo).substr(0, 3000);
         }),
         "el archivo «<carpeta>/fase.qiv» de la medida de edificio completo «fase.qiv» está "
         "dañado (detalle: registro 4 (datosEnvolvente): una línea sin final (en el byte 2978))"},
    };

    // Earlier outputs of each road that writes, made from the sample.
    const fs::path anterior = raiz / "anterior";
    for (const std::string& orden :
         {"ejemplo --proyecto " + q(kEjemplo) + " --salida " + q(anterior / "s"),
          "xml " + q(kEjemplo) + " " + q(anterior / "p.xml"),
          "gbxml " + q(kEjemplo) + " " + q(anterior / "p.gbxml"),
          "fabricante --sin-servidor --proyecto " + q(kEjemplo) + " --salida " +
              q(anterior / "f")}) {
        const auto r = pruebasNorv::ejecutarNorv(orden);
        ASSERT_EQ(r.codigo, 0) << orden << "\n" << r.salida;
    }
    const auto hechas = arbol(anterior);

    for (const auto& c : casos) {
        SCOPED_TRACE(c.carpeta);
        const fs::path carpeta = raiz / c.carpeta;
        fs::create_directories(carpeta);
        auto p = muestra();
        c.preparar(p, carpeta);
        const fs::path archivo = carpeta / "p.qiv";
        qv4z::application::escribirArchivoProyectoHost(archivo, p);
        // Each file named as a message names it, cut where a deep folder makes it long.
        std::string palabras = c.palabras;
        for (std::size_t i; (i = palabras.find("«<carpeta>/")) != std::string::npos;) {
            const std::size_t nombre = i + std::string_view("«<carpeta>/").size();
            const std::size_t fin = palabras.find("»", nombre);
            palabras.replace(
                i, fin + std::string_view("»").size() - i,
                qv4z::motivos::nombrado(carpeta / palabras.substr(nombre, fin - nombre)));
        }

        // The host's rating says it in its own words, which the roads give whole, after what
        // they were read from.
        const std::string delAnfitrion = motivoDelAnfitrion(archivo);
        EXPECT_FALSE(delAnfitrion.empty());
        EXPECT_TRUE(palabras.ends_with(delAnfitrion)) << delAnfitrion;

        const std::string proyecto = q(archivo);
        const std::string abrir = "No se puede abrir el proyecto ";
        const struct {
            std::string sub, inicio, argumentos;
            // What it writes, none for cae; a new one in a folder it makes (ejemplo and
            // fabricante make theirs) or beside the project.
            const char *salida, *nueva;
        } caminos[] = {
            {"ejemplo", abrir, "--proyecto " + proyecto + " --salida ", "s", "nueva/s"},
            {"xml", abrir, proyecto + " ", "p.xml", "p.xml"},
            {"gbxml", abrir, proyecto + " ", "p.gbxml", "p.gbxml"},
            {"cae", abrir, proyecto + " 'Rehabilitación integral'", nullptr, nullptr},
            {"fabricante", "No se puede hacer el conjunto del fabricante en el proyecto ",
             "--sin-servidor --proyecto " + proyecto + " --salida ", "f", "nueva/f"},
        };
        const auto antes = arbol(carpeta);
        for (const auto& camino : caminos) {
            // Into a folder still to be made, and over an earlier output.
            std::vector<std::string> salidas = {""};
            if (camino.salida) salidas = {q(carpeta / camino.nueva), q(anterior / camino.salida)};
            for (const auto& salida : salidas) {
                const std::string orden = camino.sub + " " + camino.argumentos + salida;
                SCOPED_TRACE(orden);
                const auto r = pruebasNorv::ejecutarNorv(orden);
                EXPECT_EQ(r.codigo, 1);
                EXPECT_EQ(r.estandar, "");
                EXPECT_EQ(r.errores, "norv " + camino.sub + ": " + camino.inicio +
                                         qv4z::motivos::nombrado(archivo) + ": " + palabras + "\n");
                EXPECT_TRUE(arbol(carpeta) == antes) << "escrito junto al proyecto";
                EXPECT_TRUE(arbol(anterior) == hechas) << "una salida anterior cambiada";
            }
        }
    }
}

// A set the host's rating leaves unrated for what its building is (the services measure's heat
// pump covering 5000 m² of ACS on a building of 1240 m²) is said unrated with the rating's
// reason wherever it is shown: norv ejemplo rates the rest (exit 0), gives the set its one line
// and no figure (no letter, reduction or saving), no report and, in resumen.json, the reason in
// place of figures; the energy-data document (norv ejemplo's and norv xml's) has no record of it
// and a notice says so; norv cae refuses it. (An unrated set was printed «47.8 → 0.0», a 100 %
// reduction and the whole bill as saving, with an empty record in the XML document.)
TEST_F(ConjuntosSinCalificar, UnConjuntoQueElEdificioDejaSinCalificarSeDiceConSuMotivo) {
    auto p = muestra();
    acsDeLaBomba(p)[gen::coberturaArea] = Valor("5000");
    const fs::path archivo = raiz / "p.qiv";
    qv4z::application::escribirArchivoProyectoHost(archivo, p);
    const std::string motivo =
        "el generador «" + kBomba + "» (ACS): cubre más superficie que la del edificio";
    EXPECT_EQ(motivoDelAnfitrion(archivo), motivo);
    const std::string sinRegistro =
        ": Aviso: Sin registro en el documento XML: el conjunto de medidas «Rehabilitación "
        "integral», que no se ha calificado: " +
        motivo + "\n";

    const fs::path salida = raiz / "s";
    const auto e =
        pruebasNorv::ejecutarNorv("ejemplo --proyecto " + q(archivo) + " --salida " + q(salida));
    ASSERT_EQ(e.codigo, 0) << e.salida;
    // The set's block is its one line: no line of figures under it.
    const std::string linea =
        "Conjunto de medidas «Rehabilitación integral»: sin calificar: " + motivo + "\n";
    const auto desde = e.estandar.find(linea);
    ASSERT_NE(desde, std::string::npos) << e.estandar;
    EXPECT_NE(e.estandar.compare(desde + linea.size(), 2, "  "), 0) << e.estandar;
    EXPECT_EQ(veces(e.estandar, "Conjunto de medidas «"), 1u) << e.estandar;
    for (const char* cifra : {"ahorro", "reducción", "→"})
        EXPECT_EQ(e.salida.find(cifra), std::string::npos) << cifra << "\n" << e.salida;
    EXPECT_NE(e.estandar.find("Informe del conjunto «Rehabilitación integral»: no disponible (el "
                              "conjunto no se ha calificado)\n"),
              std::string::npos)
        << e.estandar;
    for (const auto& f : fs::directory_iterator(salida))
        EXPECT_FALSE(f.path().filename().string().starts_with("informe")) << f.path();
    const auto conjuntos = leerJson(salida / "resumen.json").at("conjuntos");
    nlohmann::json esperado = nlohmann::json::object();
    esperado["nombre"] = kIntegral;
    esperado["esCasoBase"] = false;
    esperado["sinCalificar"] = motivo;
    EXPECT_EQ(conjuntos, nlohmann::json::array({esperado}));
    EXPECT_EQ(bytes(salida / "datosEnergeticos.xml").find("<Conjunto"), std::string::npos);
    EXPECT_EQ(veces(e.errores, "norv ejemplo" + sinRegistro), 1u) << e.errores;

    const auto x = pruebasNorv::ejecutarNorv("xml " + q(archivo) + " " + q(raiz / "p.xml"));
    EXPECT_EQ(x.codigo, 0) << x.salida;
    EXPECT_EQ(bytes(raiz / "p.xml").find("<Conjunto"), std::string::npos);
    EXPECT_EQ(veces(x.errores, "norv xml" + sinRegistro), 1u) << x.errores;

    const auto c = pruebasNorv::ejecutarNorv("cae " + q(archivo) + " 'Rehabilitación integral'");
    EXPECT_EQ(c.codigo, 1);
    EXPECT_EQ(c.estandar, "");
    EXPECT_EQ(c.errores,
              "norv cae: No se pueden preparar las fichas del conjunto «Rehabilitación integral», "
              "que no se ha calificado: " +
                  motivo + "; no se imprime ni se envía ninguna ficha\n");
}

// A project in A with the sample's group and two whole-building groups whose files lie beside
// it, stored whole: saved alone into C (as the host's Guardar como writes it), its folder copied
// to B and B's «fase.qiv» changed, and made into D (from A) and E (from B) by norv fabricante
// --salida. norv ejemplo rates both whole-building sets of each, with the figures of the file
// the project's folder has (B's own) or, where it has none, of the file the project it was saved
// from rated (A's for C and D, B's for E, though E's stored paths were A's); the host's rating of
// each group, from that project's folder, gives the same emissions to the last digit.
// (The host's rating refused a file outside the project's folder: C, D and a copied folder
// lost both sets.)
TEST_F(ConjuntosSinCalificar, UnConjuntoDeEdificioCompletoCalificaSuArchivoDondeSeGuardeOCopie) {
    using qv4z::motivos::nombrado;
    const fs::path a = raiz / "A", b = raiz / "B", c = raiz / "C", d = raiz / "D", e = raiz / "E";
    fs::create_directories(a);
    escribirMejorado(a / "Fachadas mejoradas.qiv", "60");
    escribirMejorado(a / "fase.qiv", "50");
    auto p = muestra();
    annadirEdificioCompleto(p, "Fachadas mejoradas.qiv", a / "Fachadas mejoradas.qiv");
    annadirEdificioCompleto(p, "fase.qiv", a / "fase.qiv");
    qv4z::application::escribirArchivoProyectoHost(a / "p.qiv", p);

    fs::create_directories(c);
    qv4z::application::escribirArchivoProyectoHost(c / "p.qiv", p);
    fs::copy(a, b, fs::copy_options::recursive);
    escribirMejorado(b / "fase.qiv", "40");
    // From A, and from the copy B, whose files its own folder gives.
    for (const auto& [origen, destino] : {std::pair{a, d}, std::pair{b, e}}) {
        const auto f = pruebasNorv::ejecutarNorv("fabricante --sin-servidor --proyecto " +
                                                 q(origen / "p.qiv") + " --salida " + q(destino));
        ASSERT_EQ(f.codigo, 0) << f.salida;
    }

    // Into a folder with a file of its own of that name, which the saved project would rate in
    // place of A's: refused before anything is made; one of the same bytes rates the same.
    const fs::path f = raiz / "F", g = raiz / "G";
    fs::create_directories(f);
    fs::create_directories(g);
    fs::copy_file(b / "fase.qiv", f / "fase.qiv");
    fs::copy_file(a / "fase.qiv", g / "fase.qiv");
    const auto rechazado = pruebasNorv::ejecutarNorv("fabricante --sin-servidor --proyecto " +
                                                     q(a / "p.qiv") + " --salida " + q(f));
    EXPECT_EQ(rechazado.codigo, 1);
    EXPECT_EQ(rechazado.estandar, "");
    EXPECT_EQ(rechazado.errores,
              "norv fabricante: No se puede guardar en " +
                  nombrado(f / "proyecto-con-conjunto.qiv") + " el proyecto " +
                  nombrado(a / "p.qiv") + ": en esa carpeta, " +
                  nombrado(fs::canonical(f / "fase.qiv")) + " ocuparía el lugar de " +
                  nombrado(fs::canonical(a / "fase.qiv")) +
                  " como archivo de la medida de edificio completo «fase.qiv»; guárdelo en otra "
                  "carpeta, o quite de ella ese archivo\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(f), fs::directory_iterator()), 1);
    const auto igual = pruebasNorv::ejecutarNorv("fabricante --sin-servidor --proyecto " +
                                                 q(a / "p.qiv") + " --salida " + q(g));
    ASSERT_EQ(igual.codigo, 0) << igual.salida;

    // Each improved file's own rating: the three differ, so a set says which it rated.
    const double fachadas = emisionesDelArchivo(a / "Fachadas mejoradas.qiv");
    const double faseA = emisionesDelArchivo(a / "fase.qiv");
    const double faseB = emisionesDelArchivo(b / "fase.qiv");
    ASSERT_NE(fachadas, faseA);
    ASSERT_NE(faseA, faseB);

    const struct {
        fs::path proyecto;
        double fachadas, fase;
    } casos[] = {
        {a / "p.qiv", fachadas, faseA},
        {c / "p.qiv", fachadas, faseA},
        {b / "p.qiv", fachadas, faseB},
        {d / "proyecto-con-conjunto.qiv", fachadas, faseA},
        {e / "proyecto-con-conjunto.qiv", fachadas, faseB},
        {g / "proyecto-con-conjunto.qiv", fachadas, faseA},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.proyecto.string());
        const fs::path salida = caso.proyecto.parent_path() / "salida";
        const auto r = pruebasNorv::ejecutarNorv("ejemplo --proyecto " + q(caso.proyecto) +
                                                 " --salida " + q(salida));
        ASSERT_EQ(r.codigo, 0) << r.salida;
        EXPECT_EQ(r.salida.find("sin calificar"), std::string::npos) << r.salida;
        EXPECT_EQ(r.salida.find("no se ha importado"), std::string::npos) << r.salida;
        std::map<std::string, double> delResumen;
        const auto resumen = leerJson(salida / "resumen.json");
        for (const auto& conjunto : resumen.at("conjuntos"))
            if (conjunto.contains("emisiones"))
                delResumen[conjunto.at("nombre").get<std::string>()] =
                    conjunto.at("emisiones").get<double>();
        const std::pair<std::string, double> grupos[] = {{"Fachadas mejoradas", caso.fachadas},
                                                         {"fase", caso.fase}};
        for (const auto& [nombre, emisiones] : grupos) {
            SCOPED_TRACE(nombre);
            EXPECT_NE(r.estandar.find("Conjunto de medidas «" + nombre +
                                      "»:\n  calificación: emisiones "),
                      std::string::npos)
                << r.estandar;
            ASSERT_EQ(delResumen.count(nombre), 1u) << r.salida;
            EXPECT_EQ(delResumen[nombre], emisiones);
            EXPECT_EQ(emisionesDelGrupo(caso.proyecto, nombre + ".qiv"), delResumen[nombre]);
        }
    }
}

// The project file `origen` opened in the host's window and saved there as `destino`, as its
// Archivo › Guardar and Guardar como save it.
void guardarEnElAnfitrion(const fs::path& origen, const fs::path& destino) {
    qv4z::application::VentanaPrincipal v;
    v.abrirArchivo(origen);
    v.guardarArchivo(destino);
}

// The emissions norv ejemplo gives each rated set of a project; its messages where it refuses it.
struct DeEjemplo {
    std::map<std::string, double> emisiones;
    std::string rechazo;
};

DeEjemplo deEjemplo(const fs::path& proyecto, const std::string& cuando) {
    const fs::path salida = proyecto.parent_path() / ("salida-" + cuando);
    const auto r =
        pruebasNorv::ejecutarNorv("ejemplo --proyecto " + q(proyecto) + " --salida " + q(salida));
    DeEjemplo d;
    if (r.codigo != 0) {
        d.rechazo = r.errores;
        EXPECT_FALSE(fs::exists(salida)) << r.salida;
        return d;
    }
    const auto resumen = leerJson(salida / "resumen.json");
    for (const auto& conjunto : resumen.at("conjuntos"))
        if (const auto nombre = conjunto.at("nombre").get<std::string>();
            conjunto.contains("emisiones") && nombre != kIntegral)
            d.emisiones[nombre] = conjunto.at("emisiones").get<double>();
    return d;
}

// Saves by the host's own save of projects with whole-building sets: the project in A with two
// sets whose files lie beside it, stored whole; copies of A (B, B2, B3) made with A kept, A's
// «Fachadas mejoradas.qiv» then changed and A at last removed; a project whose files are stored
// by a bare name; one whose files lie in subfolders a/ and b/ under one name, another of that name
// at the top, copied (its original then changed, or removed). Each saved project, by the host's
// rating and by norv ejemplo, rates what the project before the save rated, from the same files'
// bytes; a copy saved in place whose own file is then removed is refused naming that file, not
// rated from its original's. Saved as into a folder holding another file of a set's name, the
// host says so, writes nothing and keeps the project as it was, as it does where the file cannot
// be written; one of the same bytes saves.
// (The host wrote each set's path as it was read: a copy saved elsewhere rated its original's
// changed file without a word, or lost both sets once the original was gone; a copy saved in
// place fell back to its original's file; bare names lost their sets; a copied folder rated
// both subfolders' sets from the top file.)
TEST_F(ConjuntosSinCalificar, UnProyectoGuardadoPorElAnfitrionCalificaLoQueCalificaba) {
    const std::string fachadas = "Fachadas mejoradas.qiv", cubierta = "Cubierta mejorada.qiv";
    const fs::path a = raiz / "A";
    fs::create_directories(a);
    escribirMejorado(a / fachadas, "60");
    escribirMejorado(a / cubierta, "50");
    auto p = muestra();
    annadirEdificioCompleto(p, fachadas, a / fachadas);
    annadirEdificioCompleto(p, cubierta, a / cubierta);
    qv4z::application::escribirArchivoProyectoHost(a / "p.qiv", p);
    for (const char* copia : {"B", "B2", "B3"})
        fs::copy(a, raiz / copia, fs::copy_options::recursive);

    // Stored by a bare name.
    const fs::path r = raiz / "R";
    fs::create_directories(r);
    escribirMejorado(r / fachadas, "30");
    escribirMejorado(r / cubierta, "50");
    auto desnudo = muestra();
    annadirEdificioCompleto(desnudo, fachadas, fachadas);
    annadirEdificioCompleto(desnudo, cubierta, cubierta);
    qv4z::application::escribirArchivoProyectoHost(r / "p.qiv", desnudo);

    // In subfolders, under one name, and another of it at the top.
    const fs::path s = raiz / "S";
    fs::create_directories(s / "a");
    fs::create_directories(s / "b");
    escribirMejorado(s / "a" / "mejorado.qiv", "60");
    escribirMejorado(s / "b" / "mejorado.qiv", "50");
    escribirMejorado(s / "mejorado.qiv", "40");
    auto sub = muestra();
    annadirEdificioCompleto(sub, "a.qiv", s / "a" / "mejorado.qiv");
    annadirEdificioCompleto(sub, "b.qiv", s / "b" / "mejorado.qiv");
    qv4z::application::escribirArchivoProyectoHost(s / "p.qiv", sub);
    for (const char* copia : {"T", "T2"}) fs::copy(s, raiz / copia, fs::copy_options::recursive);

    const double e60 = emisionesDelArchivo(a / fachadas), e50 = emisionesDelArchivo(a / cubierta);
    const double e40 = emisionesDelArchivo(s / "mejorado.qiv"),
                 e30 = emisionesDelArchivo(r / fachadas);
    ASSERT_EQ(std::set<double>({e60, e50, e40, e30}).size(), 4u);

    using Emisiones = std::map<std::string, double>;
    const struct {
        std::string nombre;
        fs::path desde, hacia;
        std::function<void()> antes, despues;  // before the save; after it
        Emisiones emisiones;                   // by set, before the save and after it
        std::string rechazo = {};              // what the saved project is refused with
    } casos[] = {
        {"el original, Guardar como",
         a / "p.qiv",
         raiz / "N1" / "p.qiv",
         nullptr,
         nullptr,
         {{"Fachadas mejoradas", e60}, {"Cubierta mejorada", e50}}},
        {"una copia, su original cambiado",
         raiz / "B" / "p.qiv",
         raiz / "N2" / "p.qiv",
         [&] { escribirMejorado(a / fachadas, "40"); },
         nullptr,
         {{"Fachadas mejoradas", e60}, {"Cubierta mejorada", e50}}},
        {"una copia guardada en su sitio",
         raiz / "B2" / "p.qiv",
         raiz / "B2" / "p.qiv",
         nullptr,
         [&] { fs::remove(raiz / "B2" / fachadas); },
         {{"Fachadas mejoradas", e60}, {"Cubierta mejorada", e50}},
         "no se encuentra el archivo " + qv4z::motivos::nombrado(raiz / "B2" / fachadas) +
             " de la medida de edificio completo «" + fachadas + "»"},
        {"una copia, su original quitado",
         raiz / "B3" / "p.qiv",
         raiz / "N4" / "p.qiv",
         [&] { fs::remove_all(a); },
         nullptr,
         {{"Fachadas mejoradas", e60}, {"Cubierta mejorada", e50}}},
        {"nombres sin carpeta",
         r / "p.qiv",
         raiz / "N5" / "p.qiv",
         nullptr,
         nullptr,
         {{"Fachadas mejoradas", e30}, {"Cubierta mejorada", e50}}},
        {"subcarpetas, copiadas y su original cambiado",
         raiz / "T" / "p.qiv",
         raiz / "N6" / "p.qiv",
         [&] {
             escribirMejorado(s / "a" / "mejorado.qiv", "30");
             escribirMejorado(s / "b" / "mejorado.qiv", "30");
         },
         nullptr,
         {{"a", e60}, {"b", e50}}},
        {"subcarpetas, copiadas y su original quitado",
         raiz / "T2" / "p.qiv",
         raiz / "N7" / "p.qiv",
         [&] { fs::remove_all(s); },
         nullptr,
         {{"a", e60}, {"b", e50}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.antes) c.antes();
        Emisiones antes;
        for (const auto& [conjunto, _] : c.emisiones)
            antes[conjunto] = emisionesDelGrupo(c.desde, conjunto + ".qiv");
        EXPECT_EQ(antes, c.emisiones);
        EXPECT_EQ(deEjemplo(c.desde, "antes").emisiones, c.emisiones);
        fs::create_directories(c.hacia.parent_path());
        ASSERT_NO_THROW(guardarEnElAnfitrion(c.desde, c.hacia));
        if (c.despues) c.despues();
        const DeEjemplo e = deEjemplo(c.hacia, "despues");
        if (!c.rechazo.empty()) {
            EXPECT_EQ(motivoDelAnfitrion(c.hacia), c.rechazo);
            EXPECT_EQ(e.rechazo, "norv ejemplo: No se puede abrir el proyecto " +
                                     qv4z::motivos::nombrado(c.hacia) + ": " + c.rechazo + "\n");
            continue;
        }
        EXPECT_EQ(e.emisiones, c.emisiones) << e.rechazo;
        for (const auto& [conjunto, emisiones] : c.emisiones)
            EXPECT_EQ(emisionesDelGrupo(c.hacia, conjunto + ".qiv"), emisiones) << conjunto;
    }

    // Into a folder with another file of a set's name: refused, nothing written there, the
    // project kept as it was, so that it saves elsewhere as ever; one of the same bytes rates the
    // same.
    const fs::path b = raiz / "B", x = raiz / "X", y = raiz / "Y";
    fs::create_directories(x);
    fs::create_directories(y);
    escribirMejorado(x / fachadas, "40");
    fs::copy_file(b / fachadas, y / fachadas);
    const auto enX = arbol(x);
    qv4z::application::VentanaPrincipal v;
    v.abrirArchivo(b / "p.qiv");
    const std::string abierto = qv4z::application::escribirRegistrosProyectoHost(v.proyecto());
    try {
        v.guardarArchivo(x / "p.qiv");
        ADD_FAILURE() << "guardado";
    } catch (const qv4z::application::GuardadoRechazado& e) {
        EXPECT_EQ(e.motivo(), "en esa carpeta, " + qv4z::motivos::nombrado(x / fachadas) +
                                  " ocuparía el lugar de " + qv4z::motivos::nombrado(b / fachadas) +
                                  " como archivo de la medida de edificio completo «" + fachadas +
                                  "»; guárdelo en otra carpeta, o quite de ella ese archivo");
    }
    EXPECT_TRUE(arbol(x) == enX);
    EXPECT_EQ(v.filename.str(), (b / "p.qiv").string());
    EXPECT_TRUE(qv4z::application::escribirRegistrosProyectoHost(v.proyecto()) == abierto);
    // Nor does a save that cannot be written change it.
    EXPECT_ANY_THROW(v.guardarArchivo(raiz / "no-existe" / "p.qiv"));
    EXPECT_TRUE(qv4z::application::escribirRegistrosProyectoHost(v.proyecto()) == abierto);
    ASSERT_NO_THROW(v.guardarArchivo(y / "p.qiv"));
    EXPECT_EQ(deEjemplo(y / "p.qiv", "despues").emisiones,
              Emisiones({{"Fachadas mejoradas", e60}, {"Cubierta mejorada", e50}}));
}

}  // namespace

namespace {

// Two sets listed under one name, a group «mejorado» (a copy of the sample's) and the
// whole-building «mejorado.qiv»: norv ejemplo's blocks and report lines say which is which, the
// whole-building one by its group; each report is its own. (Both blocks read «Conjunto de medidas
// «mejorado»:».)
TEST_F(ConjuntosSinCalificar, DosConjuntosDeUnNombreSeDicenCadaUnoConSuGrupo) {
    auto p = muestra();
    auto copia = porNombre(p.listadoConjuntosMMUsuario, kIntegral).copiaProfunda();
    copia.comoObjeto()->set("nombre", Valor("mejorado"));
    p.listadoConjuntosMMUsuario.push(copia);
    escribirMejorado(raiz / "mejorado.qiv", "50");
    annadirEdificioCompleto(p, "mejorado.qiv", raiz / "mejorado.qiv");
    qv4z::application::escribirArchivoProyectoHost(raiz / "p.qiv", p);
    const auto r = pruebasNorv::ejecutarNorv("ejemplo --proyecto " + q(raiz / "p.qiv") +
                                             " --salida " + q(raiz / "salida"));
    ASSERT_EQ(r.codigo, 0) << r.salida;
    EXPECT_EQ(
        veces(r.estandar, "Conjunto de medidas «mejorado»:\n  calificación: emisiones 47.8 → 12.3"),
        1u)
        << r.estandar;
    EXPECT_EQ(veces(r.estandar,
                    "Conjunto de medidas «mejorado» (edificio completo «mejorado.qiv»):\n"
                    "  calificación: emisiones 47.8 → 47.7"),
              1u)
        << r.estandar;
    EXPECT_EQ(veces(r.estandar, "Informe del conjunto «mejorado»: " +
                                    (raiz / "salida" / "informe-mejorado.pdf").string() + "\n"),
              1u)
        << r.estandar;
    EXPECT_EQ(
        veces(r.estandar, "Informe del conjunto «mejorado» (edificio completo «mejorado.qiv»): " +
                              (raiz / "salida" / "informe-mejorado-2.pdf").string() + "\n"),
        1u)
        << r.estandar;
}

}  // namespace
