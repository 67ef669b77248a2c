// Catalogue start-up, snapshot load and download, against the local HTTPS server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "norv/estadoComun/estadoComun.h"
#include "plataforma/libreriaQV4Z/funcionesBD.h"
#include "plataforma/miDjangoModel_v122/conexion.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "tests/comun/servidorMudo.h"
#include "tests/norv/cargaCatalogo/entornoCatalogo.h"

namespace pruebasNorv {
namespace {

using qv4z::motivos::nombrado;

namespace cc = norv::cargaCatalogo;
using norv::estadoComun::vg;
using Via = cc::ResultadoInicio::Via;

class Catalogo : public EntornoCatalogo {
  protected:
    // Every class holds one record per row of its snapshot file.
    void esperarInstantanea() {
        for (const auto& t : cc::tablasInstantanea())
            EXPECT_EQ(t.clase().registros().size(), filasInstantanea(t.archivo)) << t.archivo;
    }
    std::vector<std::string> funcionesPedidas() const {
        std::vector<std::string> r;
        for (const auto& p : servidor->peticiones()) {
            if (p.rfind("/norv/", 0) != 0) continue;
            const auto fin = p.find('/', 6);
            r.push_back(p.substr(6, fin - 6));
        }
        return r;
    }
    // A catalogue loaded from the snapshot while the server held its version, and the server
    // now holding a newer one: the database's bytes before the next start-up.
    std::string localYServidorMasNuevo() {
        auto& s = conServidor();
        ProgresoAnotado primera;
        EXPECT_EQ(cc::getInformacionBD(a, primera).via, Via::instantanea);
        s.fijarVersion("2027.1");
        return bytes(a.rutaBD);
    }
    // Rows of the user's own in the construction library: a group, a material in it and a layer
    // of it.
    static void anadirFilasDelUsuario() {
        namespace bd = libreriaQV4Z::funcionesBD;
        bd::escribirElementosBD(cc::GrupoMaterialInterfazQiv::claseModelo(),
                                R"([{"pk": 100, "fields": {"nombre": "Mis materiales"}}])"_json,
                                "");
        bd::escribirElementosBD(
            cc::MaterialInterfazQiv::claseModelo(),
            R"([{"pk": 100, "fields": {"nombre": "Corcho", "grupo": 100, "espesor": 0.04,
                    "conductividad": 0.045, "densidad": 120, "calorEspecifico": 1560,
                    "factorDifusionVaporAgua": 10, "imagen": "corcho.png"}}])"_json,
            "");
        bd::escribirElementosBD(
            cc::ComponeInterfazQiv::claseModelo(),
            R"([{"pk": 100, "fields": {"name_cerr": "Mi muro", "name_mat": "Corcho", "orden": 1,
                    "espesor": 0.1}}])"_json,
            "");
    }
    // Every picture of the catalogue in its folder: the snapshot's bytes with `relleno` zero
    // bytes after (those the test server adds).
    void esperarImagenes(std::size_t relleno) {
        for (const auto& [origen, destino] : imagenesInstantanea(a))
            EXPECT_EQ(bytes(destino), bytes(origen) + std::string(relleno, '\0')) << destino;
    }
    int imagenesPedidas(const std::string& carpeta) const {
        int n = 0;
        for (const auto& p : servidor->peticiones())
            n += p.rfind("/static/media/librerias/norv/" + carpeta + "/", 0) == 0;
        return n;
    }
};

TEST_F(Catalogo, PrimerUsoSinServidorCargaLaInstantaneaConUnAviso) {
    ProgresoAnotado p;
    const auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::instantanea);
    EXPECT_EQ(avisos(), 1) << log.str();
    EXPECT_NE(log.str().find("https://127.0.0.1:1/norv"), std::string::npos) << log.str();
    EXPECT_TRUE(vg().seHaActualizadoLaBD);
    EXPECT_EQ(vg().versionActualBD, "2026.1");
    esperarInstantanea();
    ASSERT_EQ(cc::VersionActual::objects.count(), 1u);
    EXPECT_EQ(cc::VersionActual::objects.last()->version(), "2026.1");
    EXPECT_TRUE(fs::exists(a.rutaBD));
    EXPECT_FALSE(fs::exists(fs::path(a.rutaBD.string() + ".nuevo")));
    // The shipped pictures, not a download.
    EXPECT_TRUE(fs::exists(a.DirectorioImagenesVistas / "tipo_sate.png"));
    EXPECT_TRUE(fs::exists(a.DirectorioImagenesProductos / "mini_lm35.png"));
    EXPECT_TRUE(fs::exists(a.DirectorioImagenesLibreriaMateriales / "norv_lm35.png"));
    // Relations by pk: the solution type's solutions and a product's sizes.
    auto trasdosado = cc::TipoSolucion::objects.get({{"nombre", "Trasdosado interior"}});
    ASSERT_TRUE(trasdosado);
    EXPECT_EQ(trasdosado->soluciones().size(), 3u);
    auto fachada = cc::ElementoAsociado::objects.get({{"clave", "fachada"}});
    auto particion = cc::ElementoAsociado::objects.get({{"clave", "particionVertical"}});
    ASSERT_TRUE(fachada && particion);
    EXPECT_EQ(cc::TipoSolucion::filtrarPorElementoAsociado(*fachada).size(), 2u);
    EXPECT_TRUE(trasdosado->sirveA(*particion));
    auto material = cc::MaterialInterfazQiv::objects.get({{"nombre", "Hormigón armado NORV"}});
    ASSERT_TRUE(material && material->getRegistro("grupo"));
    EXPECT_EQ(material->getRegistro("grupo")->getText("nombre"), "Materiales auxiliares NORV");
}

// How the start-up branches, by the local version and the server's answer.
struct Rama {
    const char* nombre;
    bool local;           // a catalogue was loaded before
    const char* version;  // the server's; nullptr: no server
    Via via;
    std::vector<std::string> funciones;  // table functions asked for
};

void PrintTo(const Rama& r, std::ostream* os) {
    *os << r.nombre;
}

class RamasInicio : public Catalogo, public ::testing::WithParamInterface<Rama> {};

const std::vector<std::string> kDescarga = {"esLaVersionActual",
                                            "descargaGrupo",
                                            "descargaVersionActual",
                                            "descargaGrupo",
                                            "descargaMaterial",
                                            "descargaCompone",
                                            "descargaCerramiento",
                                            "descargaElementoAsociado",
                                            "descargaInformacionInforme",
                                            "descargaTipoSolucion",
                                            "descargaProducto",
                                            "descargaCaracteristicas",
                                            "descargaSolucion"};

TEST_P(RamasInicio, EligeLaRama) {
    const Rama& c = GetParam();
    auto& s = conServidor();
    ProgresoAnotado p;
    if (c.local) {
        ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::instantanea);
    }
    if (c.version) {
        s.fijarVersion(c.version);
    } else {
        a.server = "https://127.0.0.1:1/norv";
    }
    s.olvidarPeticiones();
    vg().seHaActualizadoLaBD = false;
    const auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, c.via);
    EXPECT_TRUE(vg().seHaActualizadoLaBD);
    EXPECT_EQ(funcionesPedidas(), c.funciones);
    EXPECT_EQ(avisos(), c.version ? 0 : 1) << log.str();
    EXPECT_EQ(cc::Producto::objects.count(), filasInstantanea("producto.json"));
    EXPECT_EQ(cc::VersionActual::objects.last()->version(), c.version ? c.version : "2026.1");
}

INSTANTIATE_TEST_SUITE_P(
    Catalogo, RamasInicio,
    ::testing::Values(
        Rama{"LocalActual", true, "2026.1", Via::local, {"esLaVersionActual"}},
        Rama{"LocalAnticuado", true, "2027.1", Via::descarga, kDescarga},
        Rama{"LocalSinServidor", true, nullptr, Via::local, {}},
        Rama{"PrimerUsoActual", false, "2026.1", Via::instantanea, {"esLaVersionActual"}},
        Rama{"PrimerUsoAnticuado", false, "2027.1", Via::descarga, kDescarga}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Catalogo, DescargaEnOrdenConQuinceValoresYLasImagenes) {
    auto& s = conServidor();
    s.fijarVersion("2027.1");
    ProgresoAnotado p;
    const auto r = cc::getInformacionBD(a, p);
    ASSERT_EQ(r.via, Via::descarga) << log.str();
    EXPECT_EQ(r.imagenesFallidas, 0);
    EXPECT_EQ(p.titulo, "Descargando base de datos del servidor...");
    EXPECT_EQ(p.mensaje, "Espere mientras se descargan los datos...");
    EXPECT_EQ(p.valores,
              (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 50, 60, 65, 70, 80, 90, 100}));
    EXPECT_EQ(p.cierres, 1);
    EXPECT_EQ(funcionesPedidas(), kDescarga);
    const int materiales = static_cast<int>(filasInstantanea("material.json"));
    const int tipos = static_cast<int>(filasInstantanea("tipoSolucion.json"));
    const int productos = static_cast<int>(filasInstantanea("producto.json"));
    EXPECT_EQ(imagenesPedidas("qiv"), materiales);
    EXPECT_EQ(imagenesPedidas("vistas"), tipos);
    EXPECT_EQ(imagenesPedidas("productos"), 2 * productos);
    EXPECT_EQ(imagenesPedidas("informe"), tipos + productos);
    EXPECT_TRUE(fs::exists(a.DirectorioImagenesProductos / "mini_teps.png"));
    // The catalogue in use is the one downloaded.
    EXPECT_EQ(vg().versionActualBD, "2027.1");
    EXPECT_EQ(cc::VersionActual::objects.last()->version(), "2027.1");
    esperarInstantanea();
}

// The authorities the settings name are the load's own: one that names them checks the server
// against them and leaves the HTTPS layer's as they were, so that the next load, whose settings
// (mended with the host open) name none, checks it against the layer's, which do not know it.
TEST_F(Catalogo, LasAutoridadesDeLosAjustesSonDeSuCargaSola) {
    auto& s = conServidor();
    s.fijarVersion("2027.1");
    libreriaQV4Z::https::fijarOpciones({});
    a.certificadosCA = s.certificados().ca.string();
    ProgresoAnotado p;
    EXPECT_EQ(cc::getInformacionBD(a, p).via, Via::descarga) << log.str();
    EXPECT_EQ(libreriaQV4Z::https::opciones().ficheroCA, "");

    s.fijarVersion("2028.1");
    a.certificadosCA.clear();
    const auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::local);
    // Why, in our words; the address asked.
    EXPECT_EQ(r.aviso, "No se pudo usar el servidor del catálogo " + a.server +
                           ": no se ha podido establecer una conexión segura con el servidor; se "
                           "sigue usando el catálogo local (detalle: " + a.server +
                           "/esLaVersionActual/norv/2027.1: el certificado del servidor no lo "
                           "firma ninguna autoridad de certificación en que se confía)");
    // Trusted, but made out to the address, not to that name.
    a.certificadosCA = s.certificados().ca.string();
    const std::string servidor = a.server;
    a.server.replace(a.server.find("127.0.0.1"), 9, "localhost");
    const auto otroNombre = cc::getInformacionBD(a, p);
    EXPECT_EQ(otroNombre.via, Via::local);
    EXPECT_NE(otroNombre.aviso.find(
                  "/esLaVersionActual/norv/2027.1: el certificado del servidor es de otro nombre)"),
              std::string::npos)
        << otroNombre.aviso;
    a.server = servidor;
    EXPECT_EQ(vg().versionActualBD, "2027.1");
}

TEST_F(Catalogo, LaDescargaConservaLasFilasDelUsuarioYNoDuplicaLasDelFabricante) {
    auto& s = conServidor();
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::instantanea);
    anadirFilasDelUsuario();
    s.fijarVersion("2027.1");
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::descarga) << log.str();
    EXPECT_TRUE(cc::GrupoMaterialInterfazQiv::objects.get({{"nombre", "Mis materiales"}}));
    EXPECT_TRUE(cc::MaterialInterfazQiv::objects.get({{"nombre", "Corcho"}}));
    EXPECT_TRUE(cc::ComponeInterfazQiv::objects.get({{"name_cerr", "Mi muro"}}));
    EXPECT_EQ(cc::GrupoMaterialInterfazQiv::objects.count(), filasInstantanea("grupo.json") + 1);
    EXPECT_EQ(cc::MaterialInterfazQiv::objects.count(), filasInstantanea("material.json") + 1);
    EXPECT_EQ(cc::ComponeInterfazQiv::objects.count(), filasInstantanea("compone.json") + 1);
    EXPECT_EQ(cc::CerramientoBDInterfazQiv::objects.count(), filasInstantanea("cerramiento.json"));
}

// A server that fails part-way leaves the database and the records as they were. One that
// does not answer in time is asked nothing after it: the reduced sequence asks it nothing. The
// warning says why in the server's own words.
struct Fallo {
    const char* nombre;
    const char* funcion;
    Respuesta respuesta;
    int pedida;          // times the failing function is asked for
    std::string porque;  // the warning's reason after the function's address; empty: not checked
};

void PrintTo(const Fallo& f, std::ostream* os) {
    *os << f.nombre;
}

class FallosDescarga : public Catalogo, public ::testing::WithParamInterface<Fallo> {};

TEST_P(FallosDescarga, DejanLaBaseComoEstaba) {
    auto& s = conServidor();
    ProgresoAnotado primera, p;
    ASSERT_EQ(cc::getInformacionBD(a, primera).via, Via::instantanea);
    const std::string antes = bytes(a.rutaBD);
    libreriaQV4Z::https::Opciones o = libreriaQV4Z::https::opciones();
    o.limiteCuerpo = 1u << 20;
    libreriaQV4Z::https::fijarOpciones(o);
    a.limitePeticion = std::chrono::seconds(1);
    s.fijarDemora(std::chrono::milliseconds(1500));
    s.olvidarPeticiones();
    s.fijarVersion("2027.1");
    s.fijarRespuesta(GetParam().funcion, GetParam().respuesta);
    const auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::local);
    EXPECT_EQ(avisos(), 1) << log.str();
    EXPECT_NE(r.aviso.find(GetParam().funcion), std::string::npos) << r.aviso;
    if (!GetParam().porque.empty()) {
        EXPECT_EQ(r.aviso, "No se pudo usar el servidor del catálogo " + a.server + ": " +
                               a.server + "/" + GetParam().funcion + "/norv: " + GetParam().porque +
                               "; se sigue usando el catálogo local");
    }
    EXPECT_EQ(bytes(a.rutaBD), antes);
    EXPECT_FALSE(fs::exists(fs::path(a.rutaBD.string() + ".nuevo")));
    EXPECT_EQ(cc::VersionActual::objects.last()->version(), "2026.1");
    esperarInstantanea();
    // The main sequence gave up and the reduced one ran (and failed) too.
    EXPECT_EQ(p.cierres, 1);
    const auto pedidas = s.peticiones();
    const std::string ruta = std::string("/norv/") + GetParam().funcion + "/norv";
    EXPECT_EQ(std::count(pedidas.begin(), pedidas.end(), ruta), GetParam().pedida);
    if (GetParam().pedida == 1) {
        EXPECT_EQ(pedidas.back(), ruta);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogo, FallosDescarga,
    ::testing::Values(
        Fallo{"Error500EnProductos", "descargaProducto", Respuesta::error500, 2,
              "el servidor respondió con el estado HTTP 500 (detalle: Internal Server Error)"},
        Fallo{"PaginaDeError503EnGrupos", "descargaGrupo", Respuesta::pagina503, 2,
              std::string("el servidor respondió con el estado HTTP 503 (detalle: ") +
                  kPalabrasPagina503 + ")"},
        // A JSON answer's reason, not the document.
        Fallo{"Json503EnTipos", "descargaTipoSolucion", Respuesta::json503, 2,
              "el servidor respondió con el estado HTTP 503 (detalle: Servicio en mantenimiento "
              "hasta las 14:00)"},
        Fallo{"Json400EnProductos", "descargaProducto", Respuesta::json400, 2,
              "el servidor respondió con el estado HTTP 400 (detalle: falta la versión; versión "
              "no válida)"},
        Fallo{"HtmlEnMateriales", "descargaMaterial", Respuesta::html, 2,
              "la respuesta del servidor no es JSON válido (detalle: Mantenimiento)"},
        Fallo{"TextoEnCapas", "descargaCompone", Respuesta::texto, 2,
              "la respuesta del servidor no es JSON válido (detalle: En mantenimiento hasta las "
              "14:00)"},
        Fallo{"CuerpoEnormeEnSoluciones", "descargaSolucion", Respuesta::enorme, 2,
              "la respuesta supera el límite de 1048576 bytes"},
        Fallo{"TiempoAgotadoEnCaracteristicas", "descargaCaracteristicas", Respuesta::lenta, 1,
              ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Rows the server sends that cannot be taken: the whole warning names the table as the user
// knows it and the row, says the server once, and nothing changes.
TEST_F(Catalogo, FilasMalasDelServidorDanUnErrorClaroYNadaCambia) {
    ProgresoAnotado p;
    const std::string antes = localYServidorMasNuevo();
    const struct {
        const char* funcion;
        const char* filas;
        std::string motivo;
    } casos[] = {
        {"descargaCaracteristicas", R"([{"pk": 1, "fields": {"codigo": "X", "producto": 999}}])",
         "tabla caracteristicas, fila 1: el campo producto remite a 999, que no está en la tabla "
         "producto"},
        {"descargaGrupo", R"([{"pk": 1, "fields": {}}])",
         "tabla grupo, fila 1: falta el texto nombre"},
        // Taken row by row, refused as a catalogue: an empty table.
        {"descargaCaracteristicas", "[]", "la tabla caracteristicas no tiene ninguna fila"},
        {"descargaCompone", "[]", "la tabla compone no tiene ninguna fila"},
        // A catalogue without its version would be taken for none at the next start-up.
        {"descargaVersionActual", "[]", "la tabla versionActual no tiene ninguna fila"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.funcion) + " " + c.filas);
        log.str("");
        servidor->fijarFilas(c.funcion, nlohmann::json::parse(c.filas));
        const auto r = cc::getInformacionBD(a, p);
        EXPECT_EQ(r.via, Via::local);
        EXPECT_EQ(r.aviso, "No se pudo usar el servidor del catálogo " + a.server + ": " +
                               c.motivo + "; se sigue usando el catálogo local");
        EXPECT_EQ(avisos(), 1) << log.str();
        EXPECT_EQ(bytes(a.rutaBD), antes);
        EXPECT_EQ(vg().versionActualBD, "2026.1");
        esperarInstantanea();
        servidor->fijarFilas(
            c.funcion,
            nlohmann::json::parse(bytes(kInstantanea / archivosPorFuncion().at(c.funcion))));
    }
}

// One edit of a catalogue row on each road a row comes by: a local database changed by hand
// (of a downloaded version, which nothing can put back with the server out of reach), the
// shipped snapshot, and the rows the server sends. Each is refused by table, row and column in
// the row's own words, in the whole line the user reads, and nothing of it is used or kept.
struct Edicion {
    const char* sql;      // on the local database
    const char* archivo;  // the snapshot file, and the rows of the server's function
    int pk;               // the row edited there
    const char* campo;
    const char* valor;  // JSON
    const char* local;  // the local road's reason, after the database's name
    const char* filas;  // the other roads' reason, after "<origen>, fila <n>: "
};

const Edicion kEdiciones[] = {
    {"update producto set conductividad = 381 where id = 7", "producto.json", 7, "conductividad",
     "381",
     "tabla producto, fila 7, columna conductividad (381): «Conductividad (W/mK)» debe ser menor "
     "o igual que 380.",
     "el campo conductividad: «Conductividad (W/mK)» debe ser menor o igual que 380."},
    {"update producto set densidad = -1000 where id = 7", "producto.json", 7, "densidad", "-1000",
     "tabla producto, fila 7, columna densidad (-1000): «Densidad (kg/m3)» debe ser mayor que 0.",
     "el campo densidad: «Densidad (kg/m3)» debe ser mayor que 0."},
    {"update caracteristicas set espesor = NULL where id = 3", "caracteristicas.json", 3, "espesor",
     "null",
     "tabla caracteristicas, fila 3, columna espesor (vacío): «Espesor (mm)» es obligatorio.",
     "el campo espesor: «Espesor (mm)» es obligatorio."},
    {"update caracteristicas set codigo = NULL where id = 3", "caracteristicas.json", 3, "codigo",
     "null", "tabla caracteristicas, fila 3, columna codigo (vacío): «Código» es obligatorio.",
     "el campo codigo: «Código» es obligatorio."},
    {"update caracteristicas set espesor = 200000 where id = 3", "caracteristicas.json", 3,
     "espesor", "200000",
     "tabla caracteristicas, fila 3, columna espesor (200000): «Espesor (mm)» debe ser menor o "
     "igual que 1000.",
     "el campo espesor: «Espesor (mm)» debe ser menor o igual que 1000."},
    {"update caracteristicas set editable = 'abc' where id = 3", "caracteristicas.json", 3,
     "editable", "\"abc\"",
     "tabla caracteristicas, fila 3, columna editable («abc»): «Espesor editable» debe ser "
     "verdadero (1) o falso (0).",
     "el campo editable debe ser verdadero o falso"},
    {"update caracteristicas set producto = 999 where id = 3", "caracteristicas.json", 3,
     "producto", "999",
     "tabla caracteristicas, fila 3, columna producto (999): «Producto» remite a una fila que no "
     "está en la tabla producto.",
     "el campo producto remite a 999, que no está en la tabla producto"},
    {"update solucion set producto = 999 where producto = 7", "solucion.json", 1, "producto", "999",
     "tabla solucion, fila 1, columna producto (999): «Producto» remite a una fila que no está en "
     "la tabla producto.",
     "el campo producto remite a 999, que no está en la tabla producto"},
    {"update solucion set producto = NULL where id = 1", "solucion.json", 1, "producto", "null",
     "tabla solucion, fila 1, columna producto (vacío): «Producto» es obligatorio.",
     "el campo producto: «Producto» es obligatorio."},
    {"update tipoSolucion set elementoAsociado = '[1, 99]' where id = 1", "tipoSolucion.json", 1,
     "elementoAsociado", "[1, 99]",
     "tabla tipoSolucion, fila 1, columna elementoAsociado («[1, 99]»): «Elementos asociados» "
     "remite "
     "a 99, que no está en la tabla elementoAsociado.",
     nullptr},
    {"update compone set THICKNESS = 11 where id = 1", "compone.json", 1, "espesor", "11",
     "tabla compone, fila 1, columna THICKNESS (11): «Espesor de la capa [m]» debe ser menor o "
     "igual que 10.",
     "el campo espesor: «Espesor de la capa [m]» debe ser menor o igual que 10."},
    {"delete from caracteristicas; delete from solucion; delete from producto", nullptr, 0, nullptr,
     nullptr, "la tabla producto no tiene ninguna fila", nullptr},
    {"delete from solucion", nullptr, 0, nullptr, nullptr,
     "la tabla solucion no tiene ninguna fila", nullptr},
    {"drop table producto", nullptr, 0, nullptr, nullptr, "falta la tabla producto", nullptr},
};

// A reason as a line goes on after it.
std::string sinPunto(std::string t) {
    if (t.ends_with('.')) t.pop_back();
    return t;
}

// The rows of a snapshot file with the edit made, and where the edited row is (1 on).
std::pair<nlohmann::json, std::size_t> filasEditadas(const Edicion& c) {
    std::ifstream f(kInstantanea / c.archivo);
    auto filas = nlohmann::json::parse(f);
    for (std::size_t i = 0; i < filas.size(); ++i)
        if (filas[i]["pk"] == c.pk) {
            filas[i]["fields"][c.campo] = nlohmann::json::parse(c.valor);
            return {filas, i + 1};
        }
    ADD_FAILURE() << c.archivo << " sin la fila " << c.pk;
    return {filas, 0};
}

TEST_F(Catalogo, CadaFilaRotaSeRechazaEnLosTresCaminos) {
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::instantanea);
    // A downloaded version: nothing shipped can stand in for it.
    {
        SQLite::Database db(a.rutaBD.string(), SQLite::OPEN_READWRITE);
        db.exec("update versionActual set version = '2027.1'");
    }
    const std::string bien = bytes(a.rutaBD);
    const std::string bd = nombrado(a.rutaBD);
    for (const auto& c : kEdiciones) {
        SCOPED_TRACE(c.sql);
        {
            SQLite::Database db(a.rutaBD.string(), SQLite::OPEN_READWRITE);
            db.exec(c.sql);
        }
        const std::string cambiada = bytes(a.rutaBD);
        try {
            cc::getInformacionBD(a, p);
            ADD_FAILURE() << "sin error";
        } catch (const cc::CatalogoInutilizable& e) {
            EXPECT_EQ(cc::mensajeFalloCatalogo(a.rutaBD, e),
                      "No se puede cargar el catálogo en " + bd + ": " + sinPunto(c.local) +
                          "; es la versión 2027.1, descargada del servidor, y el servidor del "
                          "catálogo no se puede usar para descargarla de nuevo (el servidor no "
                          "acepta la conexión): vuelva a intentarlo cuando se pueda usar, o borre "
                          "el archivo para usar el catálogo incluido en el complemento (versión "
                          "2026.1)");
        }
        for (auto* k : cc::clasesCargadas()) EXPECT_EQ(k->numeroRegistros(), 0u) << k->nombre();
        EXPECT_EQ(bytes(a.rutaBD), cambiada);
        std::ofstream(a.rutaBD, std::ios::binary) << bien;
    }

    // The same rows in the snapshot: a first use refuses it as a damaged installation.
    for (const auto& c : kEdiciones) {
        if (!c.archivo || !c.filas) continue;
        SCOPED_TRACE(std::string(c.archivo) + " " + c.valor);
        const fs::path rota = dir / "complemento";
        fs::remove_all(rota);
        fs::remove_all(dir / "doc");
        fs::copy(kInstantanea, rota, fs::copy_options::recursive);
        const auto [filas, n] = filasEditadas(c);
        std::ofstream(rota / c.archivo) << filas.dump();
        a.DirectorioComplemento = rota;
        try {
            cc::getInformacionBD(a, p);
            ADD_FAILURE() << "sin error";
        } catch (const cc::InstalacionDanada& e) {
            EXPECT_EQ(cc::mensajeFalloCatalogo(a.rutaBD, e),
                      "No se puede cargar el catálogo en " + bd +
                          ": la instalación del complemento está dañada: " +
                          (rota / c.archivo).string() + ", fila " + std::to_string(n) + ": " +
                          sinPunto(c.filas) + "; vuelva a instalar el complemento");
        }
        EXPECT_FALSE(fs::exists(a.rutaBD));
    }
    a.DirectorioComplemento = kInstantanea;

    // And sent by the server: the local catalogue stays, as it was, with one warning.
    fs::remove_all(dir / "doc");
    auto& s = conServidor();
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::instantanea);
    s.fijarVersion("2027.1");
    const std::string antes = bytes(a.rutaBD);
    for (const auto& c : kEdiciones) {
        if (!c.archivo || !c.filas) continue;
        SCOPED_TRACE(std::string(c.archivo) + " " + c.valor);
        std::string funcion;
        for (const auto& [f, archivo] : archivosPorFuncion())
            if (archivo == c.archivo) funcion = f;
        const auto [filas, n] = filasEditadas(c);
        s.fijarFilas(funcion, filas);
        const auto r = cc::getInformacionBD(a, p);
        EXPECT_EQ(r.via, Via::local);
        // The table named as the other roads name it, not by its server function.
        EXPECT_EQ(r.aviso, "No se pudo usar el servidor del catálogo " + a.server + ": tabla " +
                               fs::path(c.archivo).stem().string() + ", fila " + std::to_string(n) +
                               ": " + sinPunto(c.filas) + "; se sigue usando el catálogo local");
        EXPECT_EQ(bytes(a.rutaBD), antes);
        esperarInstantanea();
        s.fijarFilas(funcion, nlohmann::json::parse(bytes(kInstantanea / c.archivo)));
    }
}

// Every table of a database file, row by row: two loads that hold the same catalogue give the
// same text.
std::string volcado(const fs::path& ruta) {
    SQLite::Database db(ruta.string(), SQLite::OPEN_READONLY);
    SQLite::Statement tablas(db,
                             "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    std::string r;
    while (tablas.executeStep()) {
        const std::string t = tablas.getColumn(0).getString();
        r += "[" + t + "]\n";
        SQLite::Statement q(db, "SELECT * FROM \"" + t + "\"");
        while (q.executeStep()) {
            for (int i = 0; i < q.getColumnCount(); ++i) r += q.getColumn(i).getString() + "|";
            r += "\n";
        }
    }
    return r;
}

// A local catalogue of the shipped version that cannot be used (a file cut in half, random
// bytes, a page zeroed, a row refused, a table dropped, any table it needs emptied, the
// version's too) is put back from the snapshot and said so once, in one whole line that names
// the damaged file, kept beside it as it was, each time under a name of its own; afterwards the
// catalogue is what a fresh load makes, and the next start-up finds it local.
TEST_F(Catalogo, UnCatalogoDanadoDeLaVersionIncluidaSeRepone) {
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::instantanea);
    const std::string fresca = volcado(a.rutaBD);
    const auto tamano = fs::file_size(a.rutaBD);
    const auto sql = [&](const char* orden) {
        return [this, orden] {
            SQLite::Database db(a.rutaBD.string(), SQLite::OPEN_READWRITE);
            db.exec(orden);
        };
    };
    const std::string sqlite = "el archivo está dañado o no es una base de datos";
    // What the line says of the library rows in the damaged file: none the snapshot lacks, or
    // none that could be read.
    const std::string libreria = "de la librería (grupos, materiales, capas y cerramientos)";
    const std::string sinPropias = ", sin filas propias " + libreria;
    const std::string ilegible = ", con las filas propias " + libreria + " que tuviera";
    const struct {
        const char* nombre;
        std::function<void()> danar;
        std::string motivo;  // what the line says is wrong; SQLite's own words only begun
    } casos[] = {
        {"cortada a la mitad", [&] { fs::resize_file(a.rutaBD, tamano / 2); }, sqlite},
        {"bytes al azar",
         [&] {
             std::string azar(tamano, '\0');
             for (std::size_t i = 0; i < azar.size(); ++i) azar[i] = static_cast<char>(i * 97 + 13);
             std::ofstream(a.rutaBD, std::ios::binary | std::ios::trunc) << azar;
         },
         sqlite},
        {"una página a ceros",
         [&] {
             std::fstream f(a.rutaBD, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(4096);
             const std::string ceros(4096, '\0');
             f.write(ceros.data(), static_cast<std::streamsize>(ceros.size()));
         },
         sqlite},
        {"fila rechazada", sql("update producto set conductividad = 381 where id = 7"),
         "tabla producto, fila 7, columna conductividad (381): «Conductividad (W/mK)» debe ser "
         "menor o igual que 380."},
        {"tabla borrada", sql("drop table solucion"), "falta la tabla solucion"},
        {"tabla de la versión borrada", sql("drop table versionActual"),
         "falta la tabla versionActual"},
        // Each table the catalogue needs, emptied: said before the rows that would miss it.
        {"grupo vacía", sql("delete from grupo"), "la tabla grupo no tiene ninguna fila"},
        {"material vacía", sql("delete from material"), "la tabla material no tiene ninguna fila"},
        {"compone vacía", sql("delete from compone"), "la tabla compone no tiene ninguna fila"},
        {"cerramiento vacía", sql("delete from cerramiento"),
         "la tabla cerramiento no tiene ninguna fila"},
        {"elementoAsociado vacía", sql("delete from elementoAsociado"),
         "la tabla elementoAsociado no tiene ninguna fila"},
        {"informacionInforme vacía", sql("delete from informacionInforme"),
         "la tabla informacionInforme no tiene ninguna fila"},
        {"tipoSolucion vacía", sql("delete from tipoSolucion"),
         "la tabla tipoSolucion no tiene ninguna fila"},
        {"producto vacía", sql("delete from producto"), "la tabla producto no tiene ninguna fila"},
        {"caracteristicas vacía", sql("delete from caracteristicas"),
         "la tabla caracteristicas no tiene ninguna fila"},
        {"solucion vacía", sql("delete from solucion"), "la tabla solucion no tiene ninguna fila"},
        // An emptied version is damage, not a first use.
        {"versionActual vacía", sql("delete from versionActual"),
         "la tabla versionActual no tiene ninguna fila"},
    };
    int copias = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        log.str("");
        c.danar();
        const std::string danado = bytes(a.rutaBD);
        const auto r = cc::getInformacionBD(a, p);
        EXPECT_EQ(r.via, Via::instantanea);
        ASSERT_EQ(r.incidencias.size(), 1u);
        const std::string& linea = r.incidencias[0];
        ++copias;
        const fs::path copia =
            dir / "doc" /
            (copias == 1 ? "bbdd-dañado.dat" : "bbdd-dañado-" + std::to_string(copias) + ".dat");
        EXPECT_EQ(bytes(copia), danado);
        const std::string motivo =
            c.motivo.ends_with('.') ? c.motivo.substr(0, c.motivo.size() - 1) : c.motivo;
        const std::string esperada = "El catálogo local " + nombrado(a.rutaBD) +
                                     " estaba dañado y se ha repuesto el incluido en el "
                                     "complemento (versión 2026.1): " +
                                     motivo;
        const std::string guardado = "; el dañado se guarda en " + nombrado(copia);
        if (c.motivo == sqlite) {
            EXPECT_TRUE(linea.starts_with(esperada)) << linea;
            EXPECT_TRUE(linea.ends_with(guardado + ilegible)) << linea;
        } else {
            EXPECT_EQ(linea, esperada + guardado + sinPropias);
        }
        EXPECT_NE(log.str().find("warning: " + linea), std::string::npos) << log.str();
        EXPECT_EQ(volcado(a.rutaBD), fresca);
        esperarInstantanea();
        const auto despues = cc::getInformacionBD(a, p);
        EXPECT_EQ(despues.via, Via::local);
        EXPECT_TRUE(despues.incidencias.empty());
    }
}

// A shipped catalogue with the user's own library rows, its version emptied: put back from the
// snapshot, said so, and the damaged file kept beside it with those rows, which the line counts.
TEST_F(Catalogo, UnaReposicionGuardaElDanadoConLasFilasDelUsuario) {
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::instantanea);
    const std::string fresca = volcado(a.rutaBD);
    anadirFilasDelUsuario();
    {
        SQLite::Database db(a.rutaBD.string(), SQLite::OPEN_READWRITE);
        db.exec("delete from versionActual");
    }
    const std::string danado = bytes(a.rutaBD);
    const auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::instantanea);
    const fs::path copia = dir / "doc" / "bbdd-dañado.dat";
    ASSERT_EQ(r.incidencias.size(), 1u);
    EXPECT_EQ(r.incidencias[0],
              "El catálogo local " + nombrado(a.rutaBD) +
                  " estaba dañado y se ha repuesto el incluido en el complemento (versión "
                  "2026.1): la tabla versionActual no tiene ninguna fila; el dañado se guarda en " +
                  nombrado(copia) +
                  ", con sus 3 filas propias de la librería (grupos, materiales, capas y "
                  "cerramientos), que el catálogo repuesto no tiene");
    EXPECT_EQ(volcado(a.rutaBD), fresca);
    EXPECT_EQ(bytes(copia), danado);
    SQLite::Database db(copia.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("select NAME from material where id = 100").getString(), "Corcho");
}

// A file of the user's own tables, none of the catalogue's, is no first use: it is kept beside
// the catalogue put in its place and named in the line. A blank file is a first use, said
// nowhere.
TEST_F(Catalogo, UnArchivoConSoloTablasDelUsuarioSeGuardaComoDanado) {
    ProgresoAnotado p;
    fs::create_directories(a.rutaBD.parent_path());
    {
        SQLite::Database db(a.rutaBD.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("create table misNotas (texto text); insert into misNotas values ('obra 12')");
    }
    const std::string suyo = bytes(a.rutaBD);
    const auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::instantanea);
    const fs::path copia = dir / "doc" / "bbdd-dañado.dat";
    ASSERT_EQ(r.incidencias.size(), 1u);
    EXPECT_EQ(r.incidencias[0],
              "El catálogo local " + nombrado(a.rutaBD) +
                  " estaba dañado y se ha repuesto el incluido en el complemento (versión "
                  "2026.1): no es un catálogo: no tiene ninguna de sus tablas; el dañado se "
                  "guarda en " +
                  nombrado(copia) +
                  ", sin filas propias de la librería (grupos, materiales, capas y "
                  "cerramientos)");
    EXPECT_EQ(bytes(copia), suyo);
    esperarInstantanea();

    fs::remove(a.rutaBD);
    fs::remove(copia);
    std::ofstream(a.rutaBD, std::ios::binary).flush();
    const auto enBlanco = cc::getInformacionBD(a, p);
    EXPECT_EQ(enBlanco.via, Via::instantanea);
    EXPECT_TRUE(enBlanco.incidencias.empty());
    EXPECT_FALSE(fs::exists(copia));
}

// A downloaded catalogue that cannot be used is downloaded again, whole, when the server can be
// reached, and said so: the same catalogue as a download into an empty folder; the damaged file
// is kept beside it, with the user's row the download has not.
TEST_F(Catalogo, UnCatalogoDescargadoDanadoSeDescargaDeNuevo) {
    auto& s = conServidor();
    s.fijarVersion("2027.1");
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::descarga);
    const std::string fresca = volcado(a.rutaBD);
    {
        SQLite::Database db(a.rutaBD.string(), SQLite::OPEN_READWRITE);
        db.exec(
            "insert into grupo (id, NAME, IMAGE, TYPE) values (100, 'Mis materiales', 'mis.png', "
            "'C')");
        db.exec("update producto set conductividad = 381 where id = 7");
    }
    const std::string danado = bytes(a.rutaBD);
    const auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::descarga);
    const fs::path copia = dir / "doc" / "bbdd-dañado.dat";
    ASSERT_EQ(r.incidencias.size(), 1u);
    EXPECT_EQ(r.incidencias[0],
              "El catálogo local " + nombrado(a.rutaBD) +
                  " estaba dañado y se ha descargado de nuevo del servidor: tabla producto, fila "
                  "7, columna conductividad (381): «Conductividad (W/mK)» debe ser menor o igual "
                  "que 380; el dañado se guarda en " +
                  nombrado(copia) +
                  ", con su fila propia de la librería (grupos, materiales, capas y "
                  "cerramientos), que el catálogo repuesto no tiene");
    EXPECT_EQ(volcado(a.rutaBD), fresca);
    EXPECT_EQ(bytes(copia), danado);
    EXPECT_EQ(cc::getInformacionBD(a, p).via, Via::local);
}

// A broken snapshot leaves no database, naming the file (a value of the wrong kind, a figure out
// of its field's range) or the snapshot (a rule of its class), and the guarded start-up logs it.
TEST_F(Catalogo, UnaInstantaneaRotaNoDejaBaseDeDatos) {
    const struct {
        const char* archivo;
        const char* campo;
        const char* valor;
        const char* mensaje;
    } casos[] = {
        {"producto.json", "nombre", "3", "producto.json, fila 1: el campo nombre"},
        {"producto.json", "conductividad", "381",
         "producto.json, fila 1: el campo conductividad: «Conductividad (W/mK)» debe ser menor o "
         "igual que 380; vuelva a instalar el complemento"},
        {"producto.json", "conductividad", "null",
         "producto.json, fila 1: el campo conductividad: «Conductividad (W/mK)» es obligatorio; "
         "vuelva a instalar el complemento"},
        {"caracteristicas.json", "espesor", "1e308",
         "caracteristicas.json, fila 1: el campo espesor: «Espesor (mm)» debe ser menor"},
        {"caracteristicas.json", "espesor", "0",
         "tabla caracteristicas, fila 1, columna espesor (0): «Espesor (mm)» debe ser mayor que 0 "
         "en una talla de espesor no editable; vuelva a instalar el complemento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.archivo) + " " + c.valor);
        const fs::path rota = dir / "complemento";
        fs::remove_all(rota);
        fs::remove_all(dir / "doc");
        fs::copy(kInstantanea, rota, fs::copy_options::recursive);
        auto filas = nlohmann::json::parse(bytes(rota / c.archivo));
        filas[0]["fields"][c.campo] = nlohmann::json::parse(c.valor);
        std::ofstream(rota / c.archivo) << filas.dump();
        a.DirectorioComplemento = rota;
        ProgresoAnotado p;
        try {
            cc::getInformacionBD(a, p);
            ADD_FAILURE() << "sin error";
        } catch (const cc::InstalacionDanada& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(a.rutaBD));
        EXPECT_FALSE(fs::exists(fs::path(a.rutaBD.string() + ".nuevo")));
        EXPECT_FALSE(vg().seHaActualizadoLaBD);
        cc::comprobacionBDDescargaServidor(a, p);
        EXPECT_NE(log.str().find("warning: Exception: "), std::string::npos) << log.str();
    }
}

// Another program holding the database (a transaction of its own) is waited for, on every
// connection the start-up opens, and the wait is said: a warning naming the file, the wait shown
// once, with what it waits for, and ended.
TEST_F(Catalogo, OtroProgramaQueTieneLaBaseSeEspera) {
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::instantanea);
    ASSERT_TRUE(p.otraCarga.empty());
    SQLite::Database otro(a.rutaBD.string(), SQLite::OPEN_READWRITE);
    otro.exec("BEGIN EXCLUSIVE");
    std::thread fin([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        otro.exec("COMMIT");
    });
    const auto inicio = std::chrono::steady_clock::now();
    Via via = Via::instantanea;
    EXPECT_NO_THROW(via = cc::getInformacionBD(a, p).via);
    fin.join();
    EXPECT_EQ(via, Via::local);
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(1000));
    EXPECT_EQ(p.otraCarga, std::vector<std::string>{"Espere mientras otro programa usa la base de "
                                                    "datos del catálogo..."});
    EXPECT_EQ(p.finesOtraCarga, 1);
    EXPECT_NE(
        log.str().find("Otro programa está usando la base de datos del catálogo " +
                       qv4z::motivos::nombrado(a.rutaBD) + "; se espera hasta 5 s a que termine\n"),
        std::string::npos)
        << log.str();
    esperarInstantanea();
}

// The snapshot's pictures and where each goes.
std::vector<fs::path> imagenesEsperadas(const cc::AjustesCatalogo& a) {
    std::vector<fs::path> r;
    for (const auto& [origen, destino] : imagenesInstantanea(a)) r.push_back(destino);
    return r;
}

// A catalogue whose database is in place but whose pictures are not (a run killed between the
// two by an earlier version, a picture deleted): the next start-up puts them back, from the
// snapshot, without a server.
TEST_F(Catalogo, LasImagenesQueFaltanSeReponen) {
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::instantanea);
    const auto imagenes = imagenesEsperadas(a);
    ASSERT_EQ(imagenes.size(), 57u);
    fs::remove_all(a.DirectorioImagenesInforme);
    fs::remove(a.DirectorioImagenesVistas / "tipo_sate.png");
    const auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::local);
    EXPECT_EQ(r.imagenesRepuestas, 18);
    for (const auto& i : imagenes) EXPECT_TRUE(fs::is_regular_file(i)) << i;
    EXPECT_EQ(cc::getInformacionBD(a, p).imagenesRepuestas, 0);
}

struct ImagenesRotas {
    const char* nombre;
    bool primerUso;  // else a catalogue downloaded before, whole
    RespuestaImagenes respuesta;
    int pedidas;         // in the reduced sequence's attempt: those not here whole
    std::string motivo;  // the first picture's, after its address
};

void PrintTo(const ImagenesRotas& c, std::ostream* os) {
    *os << c.nombre;
}

class DescargaSinImagenes : public Catalogo, public ::testing::WithParamInterface<ImagenesRotas> {};

// A download whose pictures do not come whole (a web page in their place, cut halfway, or half of
// each with a length that agrees) is not taken: the catalogue in use stays with its pictures (the
// shipped one on first use, the earlier download after one) and the server's warning says how
// many of those asked did not come and why the first; a catalogue taken without them would be
// found current and never completed. The next start-up with a sound server downloads it, with
// every picture.
TEST_P(DescargaSinImagenes, NoSeTomaYLaSiguienteLasTrae) {
    const auto& c = GetParam();
    auto& s = conServidor();
    ProgresoAnotado p;
    if (!c.primerUso) {
        s.fijarVersion("2027.1");
        ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::descarga) << log.str();
    }
    const std::string enUso = c.primerUso ? "2026.1" : "2027.1";
    const std::string nueva = c.primerUso ? "2027.1" : "2028.1";
    const std::string antes = c.primerUso ? "" : bytes(a.rutaBD);
    s.fijarVersion(nueva);
    s.fijarRespuestaImagenes(c.respuesta);
    // The server's pictures differ from the shipped ones: those on disk say where they came
    // from.
    s.fijarRellenoImagenes(8);
    auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, c.primerUso ? Via::instantanea : Via::local);
    EXPECT_EQ(vg().versionActualBD, enUso);
    EXPECT_EQ(cc::VersionActual::objects.last()->version(), enUso);
    const std::string inicio =
        "No se pudo usar el servidor del catálogo " + a.server + ": no han llegado " +
        std::to_string(c.pedidas) + " de las " + std::to_string(c.pedidas) +
        " imágenes del catálogo pedidas al servidor (la primera: " + a.serverImagenes +
        "static/media/librerias/norv/qiv/norv_lm35.png: " + c.motivo;
    const std::string fin = c.primerUso ? "); se usa el catálogo incluido en el complemento"
                                        : "); se sigue usando el catálogo local";
    EXPECT_TRUE(r.aviso.starts_with(inicio) && r.aviso.ends_with(fin)) << r.aviso;
    EXPECT_EQ(avisos(), 1) << log.str();
    if (!c.primerUso) {
        EXPECT_EQ(bytes(a.rutaBD), antes);
    }
    esperarImagenes(0);
    esperarInstantanea();

    s.fijarRespuestaImagenes(RespuestaImagenes::normal);
    log.str("");
    r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::descarga);
    EXPECT_EQ(vg().versionActualBD, nueva);
    EXPECT_EQ(r.aviso, "");
    EXPECT_EQ(avisos(), 0) << log.str();
    esperarImagenes(8);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogo, DescargaSinImagenes,
    ::testing::Values(
        ImagenesRotas{"PrimerUsoConUnaPagina", true, RespuestaImagenes::html, 57,
                      "la respuesta no es una imagen PNG, JPEG, GIF o BMP)"},
        ImagenesRotas{"PrimerUsoConUnaPaginaDeError", true, RespuestaImagenes::pagina503, 57,
                      std::string("el servidor respondió con el estado HTTP 503 (detalle: ") +
                          kPalabrasPagina503 + "))"},
        ImagenesRotas{"PrimerUsoConImagenesCortadas", true, RespuestaImagenes::cortada, 57,
                      "la conexión con el servidor se ha cortado)"},
        // The reduced sequence leaves the report's pictures and the thumbnails that are here.
        ImagenesRotas{"DescargadoConUnaPagina", false, RespuestaImagenes::html, 31,
                      "la respuesta no es una imagen PNG, JPEG, GIF o BMP)"},
        ImagenesRotas{"DescargadoConImagenesCortadas", false, RespuestaImagenes::cortada, 31,
                      "la conexión con el servidor se ha cortado)"},
        // The report's picture reader, over the whole picture, finds it cut.
        ImagenesRotas{"PrimerUsoConMediasImagenes", true, RespuestaImagenes::mitad, 57,
                      "PNG dañado"},
        ImagenesRotas{"DescargadoConMediasImagenes", false, RespuestaImagenes::mitad, 31,
                      "PNG dañado"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// A GIF is a picture the windows show, not one the report draws: taken as a solution type's view,
// refused in the report's folder, where the report would call it unusable and send the user to
// load the catalogue again. The reduced sequence asks again for one picture of each row and for
// that one.
TEST_F(Catalogo, UnaImagenQueElInformeNoDibujaNoSeToma) {
    auto& s = conServidor();
    s.fijarVersion("2027.1");
    const std::string gif("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14);
    s.fijarImagen("vistas/tipo_sate.png", gif);
    s.fijarImagen("informe/tipo_sate.png", gif);
    ProgresoAnotado p;
    const auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::instantanea);
    EXPECT_EQ(r.aviso,
              "No se pudo usar el servidor del catálogo " + a.server +
                  ": no ha llegado 1 de las 32 imágenes del catálogo pedidas al servidor (" +
                  a.serverImagenes +
                  "static/media/librerias/norv/informe/tipo_sate.png: el informe solo "
                  "dibuja imágenes PNG o JPEG); se usa el catálogo incluido en el "
                  "complemento");
}

// The reduced sequence, after the main one failed before the pictures, fetches the report's
// pictures and the thumbnails it skips when they are not here: the catalogue it takes has them
// all.
TEST_F(Catalogo, LaSecuenciaReducidaTraeLasImagenesQueFaltan) {
    auto& s = conServidor();
    s.fijarVersion("2027.1");
    // The main sequence's request fails, the reduced one's is answered.
    s.fijarRespuesta("descargaElementoAsociado", Respuesta::error500);
    s.alPedir("descargaElementoAsociado",
              [&s] { s.fijarRespuesta("descargaElementoAsociado", Respuesta::normal); });
    ProgresoAnotado p;
    const auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::descarga) << log.str();
    EXPECT_EQ(vg().versionActualBD, "2027.1");
    const auto tipos = static_cast<int>(filasInstantanea("tipoSolucion.json"));
    const auto productos = static_cast<int>(filasInstantanea("producto.json"));
    EXPECT_EQ(imagenesPedidas("informe"), tipos + productos);
    esperarImagenes(0);
}

// A downloaded catalogue in use whose pictures are missing, emptied or cut short (taken without
// them by an earlier version of this program, or damaged since): the start-up that finds it
// current on the server fetches them, and only them; those the server does not give are counted
// and warned of, and come at a later start-up.
TEST_F(Catalogo, UnCatalogoDescargadoSinSusImagenesLasTraeAlArrancar) {
    auto& s = conServidor();
    s.fijarVersion("2027.1");
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::descarga) << log.str();
    fs::remove_all(a.DirectorioImagenesInforme);
    fs::remove(a.DirectorioImagenesVistas / "tipo_sate.png");
    std::ofstream(a.DirectorioImagenesProductos / "mini_lm35.png", std::ios::trunc);
    // Its first half: it begins as a sound picture.
    const fs::path cortada = a.DirectorioImagenesLibreriaMateriales / "norv_lm35.png";
    const std::string entera = bytes(cortada);
    std::ofstream(cortada, std::ios::binary | std::ios::trunc)
        << entera.substr(0, entera.size() / 2);
    const int faltan = static_cast<int>(filasInstantanea("tipoSolucion.json") +
                                        filasInstantanea("producto.json")) +
                       3;
    s.fijarRespuestaImagenes(RespuestaImagenes::html);
    s.olvidarPeticiones();
    auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::local);
    EXPECT_EQ(r.imagenesDescargadas, 0);
    EXPECT_EQ(r.imagenesFallidas, faltan);
    EXPECT_EQ(avisos(), faltan) << log.str();
    EXPECT_NE(
        log.str().find("warning: No se ha descargado una imagen del catálogo: " + a.serverImagenes +
                       "static/media/librerias/norv/vistas/tipo_sate.png: "
                       "la respuesta no es una imagen"),
        std::string::npos)
        << log.str();

    s.fijarRespuestaImagenes(RespuestaImagenes::normal);
    s.olvidarPeticiones();
    r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::local);
    EXPECT_EQ(r.imagenesDescargadas, faltan);
    EXPECT_EQ(r.imagenesFallidas, 0);
    EXPECT_EQ(imagenesPedidas("informe") + imagenesPedidas("vistas") +
                  imagenesPedidas("productos") + imagenesPedidas("qiv"),
              faltan);
    esperarImagenes(0);
    s.olvidarPeticiones();
    EXPECT_EQ(cc::getInformacionBD(a, p).imagenesDescargadas, 0);
    EXPECT_EQ(funcionesPedidas(), std::vector<std::string>{"esLaVersionActual"});
    EXPECT_EQ(servidor->peticiones().size(), 1u);
}

// A download refused after it fetched pictures (rows refused further on, or a product's pictures
// the server does not have) leaves the pictures of the catalogue in use as they were, shipped or
// downloaded before, and none of its own: nothing is put back, and the start-up says nothing of
// pictures.
TEST_F(Catalogo, UnaDescargaRechazadaDejaLasImagenesEnUso) {
    const struct {
        const char* nombre;
        bool descargado;  // else the shipped catalogue in use
        const char* funcion;
        std::function<nlohmann::json(nlohmann::json)> filas;
    } casos[] = {
        {"filas rechazadas, sobre la incluida", false, "descargaCaracteristicas",
         [](nlohmann::json) { return R"([{"pk": 1, "fields": {"codigo": "X"}}])"_json; }},
        {"una imagen que no hay, sobre una descargada", true, "descargaProducto",
         [](nlohmann::json f) {
             f[0]["fields"]["imagen"] = "no_existe.png";
             return f;
         }},
    };
    auto& s = conServidor();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(dir / "doc");
        fs::remove_all(dir / "qiv");
        s.fijarRellenoImagenes(0);
        s.fijarVersion(c.descargado ? "2027.1" : "2026.1");
        ProgresoAnotado p;
        ASSERT_EQ(cc::getInformacionBD(a, p).via, c.descargado ? Via::descarga : Via::instantanea);
        const std::string antes = bytes(a.rutaBD);
        const auto original =
            nlohmann::json::parse(bytes(kInstantanea / archivosPorFuncion().at(c.funcion)));
        s.fijarFilas(c.funcion, c.filas(original));
        s.fijarRellenoImagenes(8);
        s.fijarVersion("2028.1");
        s.olvidarPeticiones();
        const auto r = cc::getInformacionBD(a, p);
        EXPECT_EQ(r.via, Via::local) << r.aviso;
        EXPECT_NE(r.aviso, "");
        EXPECT_GT(imagenesPedidas("vistas"), 0);
        EXPECT_EQ(r.imagenesRepuestas, 0);
        EXPECT_EQ(bytes(a.rutaBD), antes);
        esperarImagenes(0);
        esperarSinApartadas(a);
        s.fijarFilas(c.funcion, original);
    }
}

// A picture the server's report rows name that no solution type names goes with the catalogue:
// fetched with it, a download without it refused («no ha llegado 1 ...», the reduced sequence
// asking again for one picture of each row and for it), and once taken, fetched again at the
// start-up that misses it.
TEST_F(Catalogo, LaImagenDeUnaFilaDelInformeVaConElCatalogo) {
    auto& s = conServidor();
    s.fijarVersion("2027.1");
    auto filas = nlohmann::json::parse(bytes(kInstantanea / "informacionInforme.json"));
    filas[0]["fields"]["imagen"] = "tipo_sate_2027.png";
    s.fijarFilas("descargaInformacionInforme", filas);
    ProgresoAnotado p;
    auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::instantanea);
    const std::string ruta = "static/media/librerias/norv/informe/tipo_sate_2027.png";
    EXPECT_TRUE(r.aviso.starts_with("No se pudo usar el servidor del catálogo " + a.server +
                                    ": no ha llegado 1 de las 32 imágenes del catálogo pedidas "
                                    "al servidor (" +
                                    a.serverImagenes + ruta + ": "))
        << r.aviso;

    const std::string imagen =
        bytes(kInstantanea / "imagenes" / "informe" / "tipo_sate.png") + "2027";
    s.fijarImagen("informe/tipo_sate_2027.png", imagen);
    s.olvidarPeticiones();
    r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::descarga) << r.aviso;
    EXPECT_EQ(bytes(a.DirectorioImagenesInforme / "tipo_sate_2027.png"), imagen);
    const auto pedidas = s.peticiones();
    EXPECT_EQ(std::count(pedidas.begin(), pedidas.end(), "/" + ruta), 1);

    fs::remove(a.DirectorioImagenesInforme / "tipo_sate_2027.png");
    r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::local);
    EXPECT_EQ(r.imagenesDescargadas, 1);
    EXPECT_EQ(bytes(a.DirectorioImagenesInforme / "tipo_sate_2027.png"), imagen);
}

// A solution type and a product the server gives without a picture (their field may be empty)
// have none to fetch: the download is taken with the others' pictures, and the next start-up
// asks the server for none.
TEST_F(Catalogo, UnaFilaSinImagenNoImpideLaDescarga) {
    auto& s = conServidor();
    s.fijarVersion("2027.1");
    for (const auto& [funcion, archivo] : {std::pair{"descargaTipoSolucion", "tipoSolucion.json"},
                                           {"descargaProducto", "producto.json"}}) {
        auto filas = nlohmann::json::parse(bytes(kInstantanea / archivo));
        filas[0]["fields"]["imagen"] = "";
        s.fijarFilas(funcion, filas);
    }
    ProgresoAnotado p;
    auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::descarga) << r.aviso;
    EXPECT_EQ(r.aviso, "");
    EXPECT_EQ(vg().versionActualBD, "2027.1");
    s.olvidarPeticiones();
    r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::local);
    EXPECT_EQ(r.imagenesFallidas, 0);
    EXPECT_EQ(avisos(), 0) << log.str();
    EXPECT_EQ(servidor->peticiones().size(), 1u);
}

// A picture server that takes the connection and never answers holds a start-up for one request's
// limit, not one per picture and again in the reduced sequence: it is asked once, the catalogue
// in use stays as it was (database and pictures, byte for byte), and the reason is said once. On
// first use the shipped catalogue is loaded; a downloaded one the server holds as current keeps
// the pictures it lacks counted, for a later start-up.
TEST_F(Catalogo, UnServidorDeImagenesQueNoRespondeNoRetieneLaCarga) {
    const struct {
        const char* nombre;
        bool descargado;       // else a first use
        const char* servidor;  // the version the server holds then
        Via via;
        int fallidas;  // pictures counted as not come
    } casos[] = {
        {"primer uso", false, "2027.1", Via::instantanea, 0},
        {"descargado y anticuado", true, "2028.1", Via::local, 0},
        {"descargado, actual, sin dos imágenes", true, "2027.1", Via::local, 2},
    };
    auto& s = conServidor();
    const std::string imagenesSanas = a.serverImagenes;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(dir / "doc");
        fs::remove_all(dir / "qiv");
        a.serverImagenes = imagenesSanas;
        a.limitePeticion = std::chrono::seconds(120);
        ProgresoAnotado p;
        if (c.descargado) {
            s.fijarVersion("2027.1");
            ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::descarga) << log.str();
        }
        if (c.fallidas) {
            fs::remove(a.DirectorioImagenesVistas / "tipo_sate.png");
            fs::remove(a.DirectorioImagenesProductos / "mini_lm35.png");
        }
        const std::string antes = c.descargado ? bytes(a.rutaBD) : "";
        std::map<fs::path, std::string> imagenesAntes;
        for (const auto& i : imagenesEsperadas(a))
            if (fs::exists(i)) imagenesAntes[i] = bytes(i);
        s.fijarVersion(c.servidor);
        ServidorMudo mudo;
        a.serverImagenes = mudo.direccion();
        a.limitePeticion = std::chrono::seconds(1);
        log.str("");
        const auto inicio = std::chrono::steady_clock::now();
        const auto r = cc::getInformacionBD(a, p);
        const auto tardado = std::chrono::steady_clock::now() - inicio;
        EXPECT_EQ(mudo.conexiones(), 1);
        // The fault waited once per picture, twice over: 1 s each.
        EXPECT_LT(tardado, std::chrono::seconds(20));
        EXPECT_EQ(r.via, c.via) << r.aviso;
        EXPECT_EQ(r.imagenesFallidas, c.fallidas);
        EXPECT_EQ(avisos(), 1) << log.str();
        const std::string silencio = mudo.direccion() + "static/media/librerias/norv/" +
                                     (c.fallidas ? "vistas/tipo_sate.png" : "qiv/norv_lm35.png") +
                                     ": el servidor no ha respondido a tiempo";
        EXPECT_NE(log.str().find(silencio), std::string::npos) << log.str();
        EXPECT_EQ(vg().versionActualBD, c.descargado ? "2027.1" : "2026.1");
        if (c.descargado) {
            EXPECT_EQ(bytes(a.rutaBD), antes);
            for (const auto& i : imagenesEsperadas(a)) {
                EXPECT_EQ(fs::exists(i), imagenesAntes.count(i) == 1) << i;
                if (imagenesAntes.count(i)) {
                    EXPECT_EQ(bytes(i), imagenesAntes[i]) << i;
                }
            }
        }
        esperarInstantanea();
    }
}

// A picture that cannot be written (here a folder stands where it goes, as a full disk would
// refuse it) fails the start-up naming it, on first use with no database left in place; once it
// can be written the next start-up completes the catalogue.
TEST_F(Catalogo, UnaImagenQueNoSeEscribeFallaYLaSiguienteCargaCompleta) {
    for (const bool primerUso : {true, false}) {
        SCOPED_TRACE(primerUso ? "primer uso" : "catálogo local");
        fs::remove_all(dir / "doc");
        ProgresoAnotado p;
        if (!primerUso) {
            ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::instantanea);
            fs::remove_all(a.DirectorioImagenesProductos);
        }
        const fs::path obstaculo = a.DirectorioImagenesProductos / "mini_lm35.png";
        fs::create_directories(obstaculo / "dentro");
        try {
            cc::getInformacionBD(a, p);
            ADD_FAILURE() << "sin error";
        } catch (const fs::filesystem_error& e) {
            EXPECT_EQ(e.path1(), obstaculo);
        }
        EXPECT_EQ(fs::exists(a.rutaBD), !primerUso);
        fs::remove_all(obstaculo);
        const auto r = cc::getInformacionBD(a, p);
        EXPECT_EQ(r.via, primerUso ? Via::instantanea : Via::local);
        for (const auto& i : imagenesEsperadas(a)) EXPECT_TRUE(fs::is_regular_file(i)) << i;
        esperarInstantanea();
    }
}

// A download whose picture cannot be written here fails as this machine's fault, not as the
// server's: no reduced sequence, no "server not usable" notice, the database as it was.
TEST_F(Catalogo, UnaImagenDescargadaQueNoSeEscribeFallaLaCarga) {
    ProgresoAnotado p;
    const std::string antes = localYServidorMasNuevo();
    const fs::path obstaculo = a.DirectorioImagenesProductos / "mini_teps.png";
    fs::remove(obstaculo);
    fs::create_directories(obstaculo / "dentro");
    EXPECT_THROW(cc::getInformacionBD(a, p), fs::filesystem_error);
    EXPECT_EQ(bytes(a.rutaBD), antes);
    EXPECT_EQ(avisos(), 0) << log.str();
    EXPECT_EQ(p.cierres, 1);
}

// The work copy of a download made unusable part-way, as this machine can do it: a file that
// cannot grow (a full disk, a quota) or a work file that cannot be opened.
struct FalloLocal {
    const char* nombre;
    std::function<void(const fs::path& copia)> provocar;
};

void PrintTo(const FalloLocal& f, std::ostream* os) {
    *os << f.nombre;
}

class FallosLocalesDescarga : public Catalogo, public ::testing::WithParamInterface<FalloLocal> {
  protected:
    void TearDown() override {
        ::setrlimit(RLIMIT_FSIZE, &limiteAnterior_);
        ::signal(SIGXFSZ, SIG_DFL);
        Catalogo::TearDown();
    }
    rlimit limiteAnterior_{};
};

const FalloLocal kFallosLocales[] = {
    {"DiscoQueNoAdmiteMas",
     [](const fs::path&) {
         // No file of this process may pass one page: the copy's next page cannot be written.
         ::signal(SIGXFSZ, SIG_IGN);
         rlimit limite{};
         ::getrlimit(RLIMIT_FSIZE, &limite);
         limite.rlim_cur = 4096;
         ::setrlimit(RLIMIT_FSIZE, &limite);
     }},
    {"CopiaQueNoSeAbre",
     [](const fs::path& copia) {
         fs::remove(copia);
         fs::create_directory(copia);
     }},
};

// A fault of this machine while the server's tables are written is said as this machine's,
// naming the user's database, not the work file: no notice blames the server, no reduced
// sequence runs, and the database stays as it was.
TEST_P(FallosLocalesDescarga, SeDicenDelArchivoDelUsuarioYNoDelServidor) {
    ::getrlimit(RLIMIT_FSIZE, &limiteAnterior_);
    ProgresoAnotado p;
    const std::string antes = localYServidorMasNuevo();
    const fs::path copia = a.rutaBD.string() + ".nuevo";
    servidor->alPedir("descargaMaterial", [&] { GetParam().provocar(copia); });
    try {
        cc::getInformacionBD(a, p);
        ADD_FAILURE() << "sin error";
    } catch (const modelo::ErrorArchivoBaseDatos& e) {
        EXPECT_EQ(e.ruta(), a.rutaBD.string());
        // SQLite's own words stay out of the message.
        EXPECT_EQ(std::string(e.what()), a.rutaBD.string() + ": " + e.motivo());
    }
    ::setrlimit(RLIMIT_FSIZE, &limiteAnterior_);
    EXPECT_EQ(avisos(), 0) << log.str();
    // Asked once: the reduced sequence, which would ask again, did not run.
    const auto pedidas = servidor->peticiones();
    EXPECT_EQ(std::count(pedidas.begin(), pedidas.end(), "/norv/descargaMaterial/norv"), 1);
    EXPECT_TRUE(bytes(a.rutaBD) == antes);
    EXPECT_FALSE(fs::exists(copia));
    EXPECT_EQ(p.cierres, 1);
}

INSTANTIATE_TEST_SUITE_P(Catalogo, FallosLocalesDescarga, ::testing::ValuesIn(kFallosLocales),
                         [](const auto& i) { return std::string(i.param.nombre); });

// Holds the start-up lock of a documents folder as another process would.
class OtraCarga {
  public:
    explicit OtraCarga(const fs::path& carpeta) {
        fs::create_directories(carpeta);
        fd_ = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~OtraCarga() { terminar(); }
    void terminar() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_ = -1;
};

// Two start-ups at once on one folder: the second waits for the first, the wait shown with what
// it waits for, and then finds its catalogue; one that waits too long says so, and blames no
// file. A picture folder another load holds (one of another documents folder, putting its
// pictures in place) is waited for the same way.
TEST_F(Catalogo, UnaCargaEsperaAOtraEnCurso) {
    const std::string esperaDocumentos =
        "Espere mientras termina otra carga del catálogo en esta carpeta de documentos...";
    ProgresoAnotado p;
    {
        OtraCarga otra(a.rutaBD.parent_path());
        std::thread fin([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            otra.terminar();
        });
        a.esperaOtraCarga = std::chrono::seconds(30);
        const auto r = cc::getInformacionBD(a, p);
        fin.join();
        EXPECT_EQ(r.via, Via::instantanea);
        EXPECT_NE(log.str().find("Otro proceso está cargando el catálogo en " +
                                 a.rutaBD.parent_path().string() + "; se espera a que termine"),
                  std::string::npos)
            << log.str();
        EXPECT_EQ(p.otraCarga, std::vector<std::string>{esperaDocumentos});
        EXPECT_EQ(p.finesOtraCarga, 1);
    }
    fs::remove_all(dir / "doc");
    {
        // The other load ends as soon as the wait is shown.
        struct AlEsperarTermina : ProgresoAnotado {
            OtraCarga* otra = nullptr;
            void esperarOtraCarga(const std::string& t, const std::string& m) override {
                ProgresoAnotado::esperarOtraCarga(t, m);
                otra->terminar();
            }
        };
        OtraCarga otra(a.DirectorioImagenesVistas);
        AlEsperarTermina q;
        q.otra = &otra;
        EXPECT_EQ(cc::getInformacionBD(a, q).via, Via::instantanea);
        EXPECT_EQ(q.otraCarga,
                  std::vector<std::string>{"Espere mientras otra carga del catálogo pone sus "
                                           "imágenes en su sitio..."});
        EXPECT_EQ(q.finesOtraCarga, 1);
    }
    fs::remove_all(dir / "doc");
    OtraCarga otra(a.rutaBD.parent_path());
    a.esperaOtraCarga = std::chrono::milliseconds(200);
    try {
        cc::getInformacionBD(a, p);
        ADD_FAILURE() << "sin error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("otro proceso lleva más de 0 s cargando el catálogo"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(fs::exists(a.rutaBD));
}

// What a load killed left (its working copy of the database, its hidden folder in a picture
// folder, with pictures fetched or set aside, and the shared ones of an earlier version) goes
// at the next start-up, also one that fetches nothing; a hidden folder a running load holds
// stays until it no longer does.
TEST_F(Catalogo, LoQueDejaUnaCargaMuertaSeQuitaAlArrancarSinServidor) {
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::instantanea);
    const std::string bd = bytes(a.rutaBD);
    std::ofstream(a.rutaBD.string() + ".nuevo") << "a medio escribir";
    // Each hidden folder, with what it holds.
    const std::vector<std::pair<fs::path, fs::path>> restos = {
        {a.DirectorioImagenesLibreriaMateriales / ".norv-carga-4242-1", "descarga/x.png"},
        {a.DirectorioImagenesInforme / ".norv-carga-4242-2", "anteriores/tipo_sate.png"},
        {a.DirectorioImagenesVistas / ".norv-descarga", "tipo_sate.png"},
        {a.DirectorioImagenesProductos / ".norv-anteriores", "lm35.png"}};
    for (const auto& [oculta, archivo] : restos) {
        fs::create_directories((oculta / archivo).parent_path());
        std::ofstream(oculta / archivo) << "imagen";
    }
    const fs::path enCurso = a.DirectorioImagenesLibreriaMateriales / ".norv-carga-4243-1";
    fs::create_directories(enCurso / "descarga");
    {
        const OtraCarga viva(enCurso);
        const auto r = cc::getInformacionBD(a, p);
        EXPECT_EQ(r.via, Via::local);
        EXPECT_EQ(r.imagenesRepuestas, 0);
        for (const auto& [oculta, archivo] : restos) EXPECT_FALSE(fs::exists(oculta)) << oculta;
        EXPECT_FALSE(fs::exists(a.rutaBD.string() + ".nuevo"));
        EXPECT_TRUE(fs::is_directory(enCurso / "descarga"));
    }
    cc::getInformacionBD(a, p);
    esperarSinApartadas(a);
    EXPECT_EQ(bytes(a.rutaBD), bd);
    esperarImagenes(0);
}

// The plug-in opened again in a host session (completarImagenes, the catalogue in memory): the
// pictures the catalogue names that went missing or were cut since come back, the shipped
// catalogue's from the plug-in's folder and a downloaded one's from the server, those alone,
// with the catalogue in use kept (its database byte for byte, no table asked though the server
// holds a newer one); with nothing missing, nothing is asked, shown or written.
TEST_F(Catalogo, AbrirDeNuevoReponeLasImagenesQueFaltan) {
    auto& s = conServidor();
    for (const bool descargado : {false, true}) {
        SCOPED_TRACE(descargado ? "descargado" : "incluido");
        fs::remove_all(dir / "doc");
        fs::remove_all(dir / "qiv");
        s.fijarVersion(descargado ? "2027.1" : "2026.1");
        ProgresoAnotado p;
        ASSERT_EQ(cc::getInformacionBD(a, p).via, descargado ? Via::descarga : Via::instantanea);
        s.fijarVersion("2028.1");
        const std::string bd = bytes(a.rutaBD);
        fs::remove(a.DirectorioImagenesInforme / "tipo_sate.png");
        const fs::path cortada = a.DirectorioImagenesLibreriaMateriales / "norv_lm35.png";
        const std::string entera = bytes(cortada);
        std::ofstream(cortada, std::ios::binary | std::ios::trunc)
            << entera.substr(0, entera.size() / 2);
        s.olvidarPeticiones();
        ProgresoAnotado abrir;
        auto r = cc::completarImagenes(a, abrir);
        EXPECT_TRUE(r.incidencias.empty()) << r.incidencias.front();
        EXPECT_EQ(descargado ? r.imagenesDescargadas : r.imagenesRepuestas, 2);
        EXPECT_EQ(r.imagenesFallidas, 0);
        EXPECT_TRUE(funcionesPedidas().empty());
        EXPECT_EQ(s.peticiones().size(), descargado ? 2u : 0u);
        // The wait's dialog only while the server is asked.
        EXPECT_EQ(abrir.cierres, descargado ? 1 : 0);
        esperarImagenes(0);
        esperarSinApartadas(a);
        EXPECT_EQ(bytes(a.rutaBD), bd);
        EXPECT_EQ(vg().versionActualBD, descargado ? "2027.1" : "2026.1");

        s.olvidarPeticiones();
        std::map<fs::path, fs::file_time_type> antes;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            antes[e.path()] = fs::last_write_time(e.path());
        ProgresoAnotado otraVez;
        r = cc::completarImagenes(a, otraVez);
        EXPECT_EQ(r.imagenesDescargadas + r.imagenesRepuestas + r.imagenesFallidas, 0);
        EXPECT_TRUE(r.incidencias.empty());
        EXPECT_TRUE(s.peticiones().empty());
        EXPECT_EQ(otraVez.cierres, 0);
        std::map<fs::path, fs::file_time_type> despues;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            despues[e.path()] = fs::last_write_time(e.path());
        EXPECT_EQ(despues, antes);
    }
}

// A downloaded catalogue that lacks a picture, with the server out of reach: the start-up counts
// it and says that a later load fetches it; the plug-in opened again says in its box why it did
// not come and what brings it, and once the server answers, fetches it. A database another
// process has put in place since is left with its pictures: the one in memory is not its own.
TEST_F(Catalogo, UnCatalogoDescargadoSinServidorCuentaLoQueFaltaYAbrirDeNuevoLoTrae) {
    auto& s = conServidor();
    s.fijarVersion("2027.1");
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::descarga);
    const fs::path falta = a.DirectorioImagenesInforme / "tipo_sate.png";
    fs::remove(falta);
    const auto enLinea = a;
    sinServidor();
    auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::local);
    EXPECT_EQ(r.imagenesFallidas, 1);
    EXPECT_NE(log.str().find(kAvisoFaltaUnaImagen), std::string::npos) << log.str();

    r = cc::completarImagenes(a, p);
    EXPECT_EQ(r.imagenesFallidas, 1);
    ASSERT_EQ(r.incidencias.size(), 1u);
    const std::string& caja = r.incidencias.front();
    EXPECT_TRUE(
        caja.starts_with("Faltan imágenes del catálogo, o están dañadas, y no ha llegado "
                         "la única imagen del catálogo pedida al servidor "
                         "(https://127.0.0.1:1/static/media/librerias/norv/informe/"
                         "tipo_sate.png: "))
        << caja;
    EXPECT_TRUE(
        caja.ends_with("): los informes saldrán sin ellas hasta que lleguen; se piden de "
                       "nuevo al servidor cada vez que se abre el complemento"))
        << caja;
    EXPECT_FALSE(fs::exists(falta));

    // Another process's load put its database in place meanwhile.
    const fs::path otra = dir / "otra.dat";
    fs::copy_file(a.rutaBD, otra);
    fs::rename(otra, a.rutaBD);
    a = enLinea;
    s.olvidarPeticiones();
    r = cc::completarImagenes(a, p);
    EXPECT_EQ(r.imagenesDescargadas + r.imagenesFallidas, 0);
    EXPECT_TRUE(s.peticiones().empty());
    EXPECT_FALSE(fs::exists(falta));

    // Its start-up, and the next opening, with the server back.
    a = enLinea;
    EXPECT_EQ(cc::getInformacionBD(a, p).imagenesDescargadas, 1);
    fs::remove(falta);
    r = cc::completarImagenes(a, p);
    EXPECT_EQ(r.imagenesDescargadas, 1);
    EXPECT_TRUE(r.incidencias.empty());
    EXPECT_TRUE(fs::is_regular_file(falta));
}

TEST_F(Catalogo, RellenarVersionActualCreaLaTablaYPoneElIdEnLasFilas) {
    auto& c = cc::VersionActual::claseModelo();
    c.setRutaBaseDatos((dir / "version.dat").string());
    auto vacia = nlohmann::json::array();
    cc::rellenarVersionActual(vacia);
    EXPECT_TRUE(c.existeTablaSqlite());
    EXPECT_TRUE(c.leerTablaSqlite().empty());
    auto filas = R"([{"pk": 4, "fields": {"version": "9.1"}}])"_json;
    cc::rellenarVersionActual(filas);
    EXPECT_EQ(filas[0]["fields"]["id"], 4);
    ASSERT_EQ(c.leerTablaSqlite().size(), 1u);
    EXPECT_EQ(cc::VersionActual::objects.last()->id(), 4);
    EXPECT_EQ(cc::VersionActual::objects.last()->version(), "9.1");
}

}  // namespace
}  // namespace pruebasNorv
