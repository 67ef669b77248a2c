// A large-tertiary project from a JSON description: the records and values
// made, every fault found before anything is made, no output after a failure.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoDesdeJson.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/pickle.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/fuenteHostFalsa.h"

namespace {

using namespace norv::interfazQiv;
using json = nlohmann::json;
namespace fs = std::filesystem;

const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

json opaco(const char* nombre, const char* espacio) {
    return {{"nombre", nombre},
            {"superficie", 20},
            {"espacio", espacio},
            {"transmitanciaTermica", "0.45"},
            {"masa", 250}};
}

// One item of every list; the lighting is a plain office's (10 W/m², VEEI 4, 50 m²).
json descripcion() {
    json fachada = opaco("F1", "Oficina");
    fachada["orientacion"] = "Sur";
    return {
        {"espacios",
         {{{"nombre", "Oficina"}, {"superficie", 50}}, {{"nombre", "Aseo"}, {"superficie", 12.5}}}},
        {"fachadasExteriores", {fachada}},
        {"cubiertasExteriores", {opaco("C1", "Oficina")}},
        {"suelosExteriores", json::array()},
        {"suelosTerreno", {opaco("S1", "Aseo")}},
        {"fachadasTerreno", {opaco("FT1", "Aseo")}},
        {"particionesInterioresSuelos", json::array()},
        {"huecos",
         {{{"nombre", "V1"},
           {"superficie", 2},
           {"cerramiento", "F1"},
           {"transmitanciaTermica", 2.5},
           {"factorSolar", 0.6},
           {"transmitanciaTermicaMarco", 3.2},
           {"altura", 1.2},
           {"anchura", 1.5},
           {"porcentajeMarco", 25},
           {"retranqueo", 0}}}},
        {"iluminacion", {{{"espacio", "Oficina"}, {"potencia", 10}, {"veeiObjeto", 4}}}},
    };
}

template <class T>
std::shared_ptr<T> unico(const std::shared_ptr<const Proyecto>& p, const char* relacion) {
    const auto lista = p->relacionados(relacion);
    EXPECT_EQ(lista.size(), 1u) << relacion;
    return lista.empty() ? nullptr : std::dynamic_pointer_cast<T>(lista.front());
}

TEST(ProyectoDesdeJson, RegistrosYValores) {
    auto p = Proyecto::crear();
    anadirDescripcionJson(p, descripcion());
    EXPECT_DOUBLE_EQ(p->getFloat("superficie"), 62.5);
    EXPECT_EQ(p->getText("programa"), "Gran Terciario");
    EXPECT_EQ(p->relacionados("zonas").size(), 2u);

    // Ground floors and walls keep the given U and mass: their known kinds.
    std::vector<std::string> clases;
    for (const auto& c : p->relacionados("cerramientos")) clases.push_back(c->nombreClase());
    EXPECT_EQ(clases,
              (std::vector<std::string>{"FachadaExteriorConocida", "CubiertaExteriorConocida",
                                        "SueloTerrenoConocido", "FachadaTerrenoConocida"}));
    for (const auto& c : p->relacionados("cerramientos")) {
        EXPECT_DOUBLE_EQ(c->getFloat("uConocida"), 0.45) << c->nombreClase();
        EXPECT_DOUBLE_EQ(c->getFloat("masaM2Conocida"), 250.0) << c->nombreClase();
    }

    auto hueco = unico<Hueco>(p, "huecos");
    ASSERT_TRUE(hueco);
    EXPECT_EQ(hueco->getRegistro("cerramiento")->getText("nombre"), "F1");
    EXPECT_DOUBLE_EQ(hueco->getFloat("porcMarco"), 25.0);
    auto retranqueo = hueco->relacionado("retranqueo");
    ASSERT_TRUE(retranqueo);
    EXPECT_DOUBLE_EQ(retranqueo->getFloat("profundidad"), 0.0);
    EXPECT_DOUBLE_EQ(retranqueo->getFloat("altura"), 1.2);
    EXPECT_DOUBLE_EQ(retranqueo->getFloat("anchura"), 1.5);

    auto luz = unico<Instalacion>(p, "instalaciones");
    ASSERT_TRUE(luz);
    EXPECT_EQ(luz->getText("nombre"), "Iluminacion: Oficina");
    EXPECT_DOUBLE_EQ(luz->getFloat("potenciaInstalada"), 500.0);
    EXPECT_DOUBLE_EQ(luz->getFloat("iluminanciaMediaHorizontal"), 250.0);
    EXPECT_DOUBLE_EQ(luz->getFloat("superficie"), 50.0);
    EXPECT_DOUBLE_EQ(luz->getFloat("superficieConControlIluminacion"), 50.0);
}

TEST(ProyectoDesdeJson, ListasVaciasYNombresDeOtrosProyectos) {
    // A zone and a wall of the same names in another project are not looked up.
    auto otro = Proyecto::crear();
    anadirDescripcionJson(otro, descripcion());

    json d = descripcion();
    for (auto& [clave, lista] : d.items()) lista = json::array();
    auto p = Proyecto::crear();
    anadirDescripcionJson(p, d);
    EXPECT_DOUBLE_EQ(p->getFloat("superficie"), 0.0);
    EXPECT_EQ(p->getText("programa"), "Gran Terciario");
    EXPECT_TRUE(p->relacionados("zonas").empty());
    EXPECT_TRUE(p->relacionados("instalaciones").empty());

    auto tercero = Proyecto::crear();
    anadirDescripcionJson(tercero, descripcion());
    auto hueco = unico<Hueco>(tercero, "huecos");
    ASSERT_TRUE(hueco);
    EXPECT_EQ(hueco->getRegistro("cerramiento")->getRegistro("proyecto"), tercero);
}

struct CasoError {
    const char* nombre;
    std::function<void(json&)> cambio;
    std::string error;  // the start of the one error expected
};

void PrintTo(const CasoError& c, std::ostream* os) {
    *os << c.nombre;
}

class ErroresDescripcion : public ::testing::TestWithParam<CasoError> {};

TEST_P(ErroresDescripcion, UnErrorConListaIndiceYMiembroYNadaHecho) {
    json d = descripcion();
    GetParam().cambio(d);
    const auto errores = comprobarDescripcionJson(d);
    ASSERT_EQ(errores.size(), 1u) << ::testing::PrintToString(errores);
    EXPECT_EQ(errores[0].rfind(GetParam().error, 0), 0u) << errores[0];

    const auto zonas = Zona::objects.listadoObjetos().size();
    auto p = Proyecto::crear();
    EXPECT_THROW(anadirDescripcionJson(p, d), ErrorDescripcionJson);
    EXPECT_EQ(Zona::objects.listadoObjetos().size(), zonas);
    EXPECT_NE(p->getText("programa"), "Gran Terciario");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ErroresDescripcion,
    ::testing::Values(
        CasoError{"SinLista", [](json& d) { d.erase("huecos"); }, "huecos: falta la lista"},
        CasoError{"NoEsLista", [](json& d) { d["suelosExteriores"] = 3; },
                  "suelosExteriores: debe ser una lista"},
        CasoError{"ItemNoObjeto", [](json& d) { d["suelosExteriores"].push_back("x"); },
                  "suelosExteriores[0]: debe ser un objeto"},
        CasoError{"FaltaMiembro", [](json& d) { d["cubiertasExteriores"][0].erase("masa"); },
                  "cubiertasExteriores[0].masa: falta el miembro"},
        CasoError{"TextoNoTexto",
                  [](json& d) {
                      d["espacios"].push_back({{"nombre", 7}, {"superficie", 1}});
                  },
                  "espacios[2].nombre: debe ser un texto"},
        CasoError{"NumeroComoTexto", [](json& d) { d["espacios"][1]["superficie"] = "12.5"; },
                  "espacios[1].superficie: debe ser un número"},
        CasoError{"ComaDecimal",
                  [](json& d) { d["fachadasExteriores"][0]["transmitanciaTermica"] = "2,5"; },
                  "fachadasExteriores[0].transmitanciaTermica: debe ser un número o"},
        CasoError{"Orientacion",
                  [](json& d) { d["fachadasExteriores"][0]["orientacion"] = "Noroeste"; },
                  "fachadasExteriores[0].orientacion: debe ser Norte"},
        CasoError{"PorcentajeMarco", [](json& d) { d["huecos"][0]["porcentajeMarco"] = 120; },
                  "huecos[0].porcentajeMarco: debe estar entre 0 y 100"},
        CasoError{"VeeiCero", [](json& d) { d["iluminacion"][0]["veeiObjeto"] = 0; },
                  "iluminacion[0].veeiObjeto: debe ser mayor que 0"},
        CasoError{"MasaNegativa", [](json& d) { d["cubiertasExteriores"][0]["masa"] = -250; },
                  "cubiertasExteriores[0].masa: «"},
        CasoError{"FactorSolarMayorQueUno", [](json& d) { d["huecos"][0]["factorSolar"] = 1.5; },
                  "huecos[0].factorSolar: «"},
        CasoError{"NombreVacio", [](json& d) { d["huecos"][0]["nombre"] = ""; },
                  "huecos[0].nombre: «"},
        CasoError{"EspacioDesconocido", [](json& d) { d["suelosTerreno"][0]["espacio"] = "Patio"; },
                  "suelosTerreno[0].espacio: no nombra"},
        CasoError{"VentanaEnCubierta", [](json& d) { d["huecos"][0]["cerramiento"] = "C1"; },
                  "huecos[0].cerramiento: no nombra"},
        // Sizes: the fault said as it is, in every list, however the number is written.
        CasoError{"EspacioNegativo", [](json& d) { d["espacios"][1]["superficie"] = -50; },
                  "espacios[1].superficie: el valor -50 es negativo"},
        CasoError{"FachadaNegativa",
                  [](json& d) { d["fachadasExteriores"][0]["superficie"] = -20.5; },
                  "fachadasExteriores[0].superficie: el valor -20.5 es negativo"},
        CasoError{"HuecoEnorme", [](json& d) { d["huecos"][0]["superficie"] = 1e300; },
                  "huecos[0].superficie: el valor 1e+300 es demasiado grande (más de 10000000 "
                  "m²)"},
        // A text that is a number beyond any a double holds is out of range, not a wrong type.
        CasoError{"RealEnormeEnTexto",
                  [](json& d) { d["huecos"][0]["transmitanciaTermica"] = "1e400"; },
                  "huecos[0].transmitanciaTermica: el valor \"1e400\" es un número demasiado "
                  "grande"},
        CasoError{"RealNegativoEnormeEnTexto",
                  [](json& d) { d["fachadasExteriores"][0]["transmitanciaTermica"] = "-1e400"; },
                  "fachadasExteriores[0].transmitanciaTermica: el valor \"-1e400\" es un número "
                  "demasiado grande"},
        CasoError{"TamanoDe401CifrasEnTexto",
                  [](json& d) { d["huecos"][0]["altura"] = "1" + std::string(400, '0'); },
                  "huecos[0].altura: el valor \"1" + std::string(59, '0') +
                      "...\" es un número demasiado grande"},
        CasoError{"AlturaNegativaEnTexto", [](json& d) { d["huecos"][0]["altura"] = "-1.2"; },
                  "huecos[0].altura: el valor \"-1.2\" es negativo"},
        CasoError{"AnchuraEnorme", [](json& d) { d["huecos"][0]["anchura"] = 2e5; },
                  "huecos[0].anchura: el valor 200000.0 es demasiado grande (más de 100000 m)"},
        // Zero sizes: refused where the record cannot be worked out without them.
        CasoError{"AlturaCero", [](json& d) { d["huecos"][0]["altura"] = 0; },
                  "huecos[0].altura: debe ser mayor que 0"},
        CasoError{"AnchuraCeroEnTexto", [](json& d) { d["huecos"][0]["anchura"] = "0.0"; },
                  "huecos[0].anchura: debe ser mayor que 0"},
        CasoError{"EspacioIluminadoSinSuperficie",
                  [](json& d) { d["espacios"][0]["superficie"] = 0; },
                  "iluminacion[0].espacio: el espacio \"Oficina\" tiene superficie 0 y no se "
                  "puede iluminar"},
        CasoError{"PotenciaCero", [](json& d) { d["iluminacion"][0]["potencia"] = 0; },
                  "iluminacion[0].potencia: debe ser mayor que 0"},
        CasoError{"EspacioRepetido",
                  [](json& d) {
                      d["espacios"].push_back({{"nombre", "Oficina"}, {"superficie", 1}});
                  },
                  "espacios[2].nombre: el nombre \"Oficina\" está repetido"}),
    [](const ::testing::TestParamInfo<CasoError>& i) { return std::string(i.param.nombre); });

// A description from another tool with faults in several lists: every one is named, the
// values the records would refuse as much as the numbers written as texts, and nothing is
// written.
TEST(ProyectoDesdeJson, TodosLosFallosDeVariasListasYNadaEscrito) {
    json d = descripcion();
    d["espacios"][0]["superficie"] = "50";
    d["suelosTerreno"][0]["nombre"] = "";
    d["cubiertasExteriores"][0]["masa"] = -3;
    d["fachadasTerreno"][0]["transmitanciaTermica"] = "-1";
    d["huecos"][0]["factorSolar"] = 7;
    d["huecos"][0]["retranqueo"] = -0.1;
    d["iluminacion"][0]["potencia"] = "10";
    const auto errores = comprobarDescripcionJson(d);
    std::vector<std::string> donde;
    for (const auto& e : errores) donde.push_back(e.substr(0, e.find(':')));
    EXPECT_EQ(donde,
              (std::vector<std::string>{
                  "espacios[0].superficie", "cubiertasExteriores[0].masa",
                  "suelosTerreno[0].nombre", "fachadasTerreno[0].transmitanciaTermica",
                  "huecos[0].factorSolar", "huecos[0].retranqueo", "iluminacion[0].potencia"}))
        << ::testing::PrintToString(errores);

    pruebas::CarpetaTemporal carpeta;
    const fs::path entrada = carpeta.ruta() / "d.json", salida = carpeta.ruta() / "salida.qiv";
    std::ofstream(entrada) << d.dump();
    try {
        creaUnQivDesdeUnJson(entrada, carpeta.ruta() / "no-existe.qiv", salida);
        ADD_FAILURE() << "accepted";
    } catch (const ErrorDescripcionJson& e) {
        EXPECT_EQ(e.errores(), errores);
    }
    EXPECT_FALSE(fs::exists(salida));
}

// A description wrong throughout gives the first faults and how many more there are: a million
// empty spaces are two million faults, not a refusal of two million lines.
TEST(ProyectoDesdeJson, LaListaDeFaltasSeCortaConLasQueQuedan) {
    json d = descripcion();
    d["espacios"] = json::array();
    for (int i = 0; i < 1000; ++i) d["espacios"].push_back(json::object());
    const auto errores = comprobarDescripcionJson(d);
    ASSERT_EQ(errores.size(), 101u);
    EXPECT_EQ(errores[0], "espacios[0].nombre: falta el miembro");
    EXPECT_EQ(errores[99], "espacios[49].superficie: falta el miembro");
    // The spaces' own two faults each, and every element of the example naming a space that
    // is gone.
    EXPECT_TRUE(errores.back().starts_with("… y ")) << errores.back();
    EXPECT_TRUE(errores.back().ends_with(" faltas más")) << errores.back();
    EXPECT_GE(std::stoul(errores.back().substr(std::string("… y ").size())), 1900u);
}

// What the description's text must be before its members are read: UTF-8, each key once.
TEST(ProyectoDesdeJson, ClavesRepetidasYOtrasCodificacionesSeRechazan) {
    pruebas::CarpetaTemporal carpeta;
    const fs::path entrada = carpeta.ruta() / "d.json", salida = carpeta.ruta() / "salida.qiv";
    std::string repetida = descripcion().dump();
    repetida.replace(repetida.find("\"anchura\":1.5"), 0, "\"altura\":9,");
    std::string utf16 = "\xFF\xFE";
    for (char c : descripcion().dump()) utf16 += std::string{c, '\0'};
    std::string sinMarca = utf16.substr(2);
    const struct {
        const char* que;
        std::string texto;
        std::string motivo;
    } casos[] = {
        {"una clave repetida", repetida, "huecos[0]: la clave \"altura\" está repetida"},
        {"UTF-16", utf16, "la descripción está escrita en UTF-16, no en UTF-8; guárdela en UTF-8"},
        {"UTF-16 sin marca", sinMarca, "está escrita en UTF-16"},
        {"Latin-1", "{\"espacios\": [{\"nombre\": \"Sal\xF3n\"}]}",
         "la descripción no está escrita en UTF-8: el byte de la línea 1, columna 30 no es UTF-8 "
         "válido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        std::ofstream(entrada, std::ios::binary) << c.texto;
        try {
            creaUnQivDesdeUnJson(entrada, carpeta.ruta() / "no-existe.qiv", salida);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(salida));
    }
}

TEST(ProyectoDesdeJson, UnFalloNoEscribeLaSalida) {
    pruebas::CarpetaTemporal carpeta;
    const fs::path salida = carpeta.ruta() / "salida.qiv";
    const fs::path plantilla = carpeta.ruta() / "no-existe.qiv";
    auto escribir = [&](const std::string& texto) {
        const fs::path f = carpeta.ruta() / "d.json";
        std::ofstream(f) << texto;
        return f;
    };
    EXPECT_ANY_THROW(creaUnQivDesdeUnJson(escribir("{\"espacios\": ["), plantilla, salida));
    // A description that cannot be read says why.
    try {
        creaUnQivDesdeUnJson(carpeta.ruta(), plantilla, salida);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  carpeta.ruta().string() + ": es una carpeta, no un archivo");
    }
    json d = descripcion();
    d["huecos"][0]["porcentajeMarco"] = -1;
    try {
        creaUnQivDesdeUnJson(escribir(d.dump()), plantilla, salida);
        ADD_FAILURE() << "accepted";
    } catch (const ErrorDescripcionJson& e) {
        ASSERT_EQ(e.errores().size(), 1u);
        EXPECT_NE(std::string(e.what()).find("huecos[0].porcentajeMarco"), std::string::npos);
    }
    // A sound description over a template that cannot be read.
    d = descripcion();
    d["iluminacion"] = json::array();
    EXPECT_ANY_THROW(creaUnQivDesdeUnJson(escribir(d.dump()), plantilla, salida));
    EXPECT_FALSE(fs::exists(salida));
}

// A description larger than a project file may be cannot make one that opens: refused before
// it is read (the file is sparse: no disk is used).
TEST(ProyectoDesdeJson, UnaDescripcionMayorQueUnProyectoSeRechazaSinLeerla) {
    pruebas::CarpetaTemporal carpeta;
    const fs::path f = carpeta.ruta() / "d.json", salida = carpeta.ruta() / "salida.qiv";
    std::ofstream(f).close();
    fs::resize_file(f, std::uintmax_t{200} << 20);
    try {
        creaUnQivDesdeUnJson(f, carpeta.ruta() / "no-existe.qiv", salida);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("la descripción mide 200 MB; su proyecto pasaría de "
                                             "los 128 MB"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(fs::exists(salida));
}

// A description whose project could be larger than a project file may be is refused from the
// description alone: nothing is made or written, and the template is not read (here there is
// none, and it counts for nothing). At the edge the estimate draws for windows of short names
// and figures: 92,878 would make a file of 134,202,057 bytes (the benchmark of refused
// descriptions runs them), one more is refused for it. Fewer, within a file, are refused for
// the memory rating their project would take.
TEST(ProyectoDesdeJson, UnProyectoDemasiadoGrandeSeRechazaAntesDeHacerlo) {
    pruebas::CarpetaTemporal carpeta;
    const fs::path f = carpeta.ruta() / "d.json", salida = carpeta.ruta() / "salida.qiv";
    const fs::path plantilla =
        fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "casoEnBlancoGT.qiv";
    // `n` windows like the first of `d`, named each by its number, on its first wall.
    const auto conHuecos = [](json d, int n) {
        const json hueco = d["huecos"][0];
        d["huecos"] = json::array();
        std::string huecos;
        for (int i = 0; i < n; ++i) {
            json h = hueco;
            h["nombre"] = "V" + std::to_string(i);
            huecos += (i ? "," : "") + h.dump();
        }
        std::string texto = d.dump();
        texto.replace(texto.find("\"huecos\":[]"), 11, "\"huecos\":[" + huecos + "]");
        return texto;
    };
    json corta = descripcion();
    corta["espacios"] = {{{"nombre", "E"}, {"superficie", 20}}};
    corta["fachadasExteriores"] = {{{"nombre", "F"},
                                    {"superficie", 1000000},
                                    {"espacio", "E"},
                                    {"orientacion", "Sur"},
                                    {"transmitanciaTermica", 0.5},
                                    {"masa", 200}}};
    for (const char* l : {"cubiertasExteriores", "suelosTerreno", "fachadasTerreno", "iluminacion"})
        corta[l] = json::array();
    corta["huecos"] = {{{"nombre", "V"},
                        {"superficie", 2},
                        {"cerramiento", "F"},
                        {"transmitanciaTermica", 2.7},
                        {"factorSolar", 0.6},
                        {"transmitanciaTermicaMarco", 3.2},
                        {"altura", 1},
                        {"anchura", 2},
                        {"porcentajeMarco", 20},
                        {"retranqueo", 0}}};
    const struct {
        std::string texto;
        fs::path plantilla;
        std::string motivo;
    } casos[] = {
        {conHuecos(descripcion(), 100000), carpeta.ruta() / "no-existe.qiv",
         "el proyecto podría medir hasta 139 MB y un archivo de proyecto no puede pasar de 128 MB "
         "para abrirse; no se ha hecho (detalle: hasta 145290231 bytes por sus espacios, "
         "cerramientos, huecos e iluminaciones)"},
        {conHuecos(corta, 92879), plantilla,
         "el proyecto podría medir hasta 129 MB y un archivo de proyecto no puede pasar de 128 MB "
         "para abrirse; no se ha hecho (detalle: hasta 134217924 bytes por sus espacios, "
         "cerramientos, huecos e iluminaciones)"},
        // Within a file, but more than its project may need to be rated.
        {conHuecos(corta, 60000), plantilla,
         "el proyecto supera el límite de 1,75 GB de memoria con que se puede calificar: "
         "necesitaría unos 1,94 GB por todo lo que guardan sus 1 cerramiento, 60000 huecos y 1 "
         "zona; divida el edificio en proyectos más pequeños; no se ha hecho"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        std::ofstream(f) << c.texto;
        const auto zonas = Zona::objects.listadoObjetos().size();
        try {
            creaUnQivDesdeUnJson(f, c.plantilla, salida);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.motivo);
        }
        EXPECT_EQ(Zona::objects.listadoObjetos().size(), zonas);
        EXPECT_FALSE(fs::exists(salida));
    }
}

// The description of 5,000 windows on one wall makes its project, which the plug-in takes:
// under the first bound on a record's map entries it was refused as it was written.
TEST(ProyectoDesdeJson, CincoMilVentanasHacenUnProyectoQueSeAbre) {
    qv4z::application::iniciarAplicacion();
    pruebas::CarpetaTemporal carpeta;
    const fs::path f = carpeta.ruta() / "d.json", salida = carpeta.ruta() / "salida.qiv";
    json d = descripcion();
    const json hueco = d["huecos"][0];
    d["huecos"] = json::array();
    for (int i = 0; i < 5000; ++i) {
        json h = hueco;
        h["nombre"] = "V" + std::to_string(i);
        h["superficie"] = 0.001;
        d["huecos"].push_back(h);
    }
    std::ofstream(f) << d.dump();
    creaUnQivDesdeUnJson(
        f, fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "casoEnBlancoGT.qiv", salida);
    const auto host = qv4z::application::leerRegistrosProyectoHost(
        qv4z::leerArchivoAcotado(salida, qv4z::LimitesPickle{}.bytesMaximos));
    EXPECT_EQ(host.datosEnvolvente[qv4z::posiciones::datosEnvolvente::huecos].size(), 5000u);
    EXPECT_NO_THROW(comprobarCargaProyecto(host));
}

// The description with `n` items in every list, named and figured by `nombre` and `cifra` (item
// index and member), all lying on one space and, windows, on one exterior wall of each
// orientation.
json descripcionDe(int n, const std::function<std::string(int)>& nombre,
                   const std::function<json(int, const char*)>& cifra) {
    json d = descripcion();
    for (auto& [lista, items] : d.items()) items = json::array();
    d["espacios"].push_back({{"nombre", nombre(-1)}, {"superficie", cifra(-1, "superficie")}});
    const char* orientaciones[] = {"Norte", "Sur", "Este", "Oeste", "SO", "SE", "NO", "NE"};
    for (int i = 0; i < 8; ++i) {
        json muro = {{"nombre", "muro " + nombre(i)},
                     {"superficie", 1000000},
                     {"espacio", nombre(-1)},
                     {"orientacion", orientaciones[i]},
                     {"transmitanciaTermica", cifra(i, "transmitanciaTermica")},
                     {"masa", cifra(i, "masa")}};
        d["fachadasExteriores"].push_back(muro);
    }
    for (int i = 0; i < n; ++i) {
        d["espacios"].push_back({{"nombre", nombre(i)}, {"superficie", cifra(i, "superficie")}});
        for (const char* lista :
             {"fachadasExteriores", "cubiertasExteriores", "suelosExteriores", "suelosTerreno",
              "fachadasTerreno", "particionesInterioresSuelos"}) {
            json o = {{"nombre", nombre(i)},
                      {"superficie", cifra(i, "superficie")},
                      {"espacio", nombre(i)},
                      {"transmitanciaTermica", cifra(i, "transmitanciaTermica")},
                      {"masa", cifra(i, "masa")}};
            if (std::string_view(lista) == "fachadasExteriores") {
                o["nombre"] = "fachada " + nombre(i);
                o["orientacion"] = orientaciones[i % 8];
            }
            d[lista].push_back(o);
        }
        json h = {{"nombre", nombre(i)}, {"cerramiento", "muro " + nombre(i % 8)}};
        for (const char* m :
             {"superficie", "transmitanciaTermica", "factorSolar", "transmitanciaTermicaMarco",
              "altura", "anchura", "porcentajeMarco", "retranqueo"})
            h[m] = cifra(i, m);
        d["huecos"].push_back(h);
        d["iluminacion"].push_back({{"espacio", nombre(i)},
                                    {"potencia", cifra(i, "potencia")},
                                    {"veeiObjeto", cifra(i, "veeiObjeto")}});
    }
    return d;
}

// The estimate is a true ceiling, and a close one: a description's project file, and the
// weight of the records its items go into, are never above it, whatever its names and figures,
// and where the figures are short it passes the file by little more than its room for the
// template.
TEST(ProyectoDesdeJson, ElTamanoEstimadoNoQuedaPorDebajoDelReal) {
    qv4z::application::iniciarAplicacion();
    qv4z::registrarClasesArchivoHost();
    pruebas::CarpetaTemporal carpeta;
    const fs::path plantilla =
        fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "casoEnBlancoGT.qiv";
    const auto corto = [](int i) { return "n" + std::to_string(i + 1); };
    // Figures of seventeen digits, each its own.
    const auto largas = [](int i, const char* m) {
        const double base = std::string_view(m) == "factorSolar" ? 0.1 : 1.1;
        return json(base + 0.0123456789012345 * (i + 2) + std::strlen(m) * 1e-9);
    };
    const auto comunes = [](int, const char* m) {
        const std::string_view n = m;
        return json(n == "masa"              ? 250.0
                    : n == "superficie"      ? 20.0
                    : n == "factorSolar"     ? 0.6
                    : n == "retranqueo"      ? 0.0
                    : n == "porcentajeMarco" ? 25.0
                                             : 2.5);
    };
    const struct {
        const char* caso;
        int n;
        std::function<std::string(int)> nombre;
        std::function<json(int, const char*)> cifra;
        // With many items, what the estimate may add to each set of them (a window, a space, an
        // element of each kind and a lighting): their numbers of shared values rounded up.
        std::uint64_t holgura = 0;
    } casos[] = {
        {"MuchosItems", 1500, corto, comunes, 6},
        {"CifrasLargas", 40, corto, largas},
        // Sizes at the top of their range, and the smallest figures, written with exponents.
        {"CifrasExtremas", 16, corto,
         [](int i, const char* m) {
             const std::string_view n = m;
             if (n == "superficie") return json(9999999.123456789);
             if (n == "masa") return json(9999.987654321);
             if (n == "porcentajeMarco") return json(i % 2 ? 100.0 : 1e-7);
             if (n == "altura" || n == "anchura") return json(i % 2 ? 99999.98765432 : 1.3e-6);
             if (n == "retranqueo") return json(i % 2 ? 0.0 : 3.7);
             if (n == "factorSolar") return json(1.23456789e-7);
             if (n == "potencia" || n == "veeiObjeto") return json(i % 2 ? 9876.54321 : 3e-7);
             // The others as texts, as a real may be given.
             return json(i % 2 ? "5.77777777777777777" : "1e-9");
         }},
        // Names the file escapes (a backslash, a line end, beyond Latin-1) or keeps in one byte
        // a character (Latin-1), long ones.
        {"NombresEscapados", 24,
         [](int i) {
             const char* piezas[] = {"a\\b", "línea\nnueva", "€ y ñ", "😀", "Oficina ÁÉÍÓÚ"};
             return std::string(piezas[(i + 5) % 5]) + std::to_string(i) +
                    std::string(i % 3 ? 0 : 300, 'x');
         },
         comunes},
    };
    const fs::path entrada = carpeta.ruta() / "d.json", salida = carpeta.ruta() / "s.qiv";
    // The file's bytes, the two records' weights and what the plug-in would build from it.
    const auto medir = [&](const json& d) {
        std::ofstream(entrada) << d.dump();
        creaUnQivDesdeUnJson(entrada, plantilla, salida);
        const std::string contenido =
            qv4z::leerArchivoAcotado(salida, qv4z::LimitesPickle{}.bytesMaximos);
        const auto registros = qv4z::leerRegistrosArchivoHost(contenido);
        const auto peso = [](const qv4z::Valor& v) {
            return qv4z::pesoLecturaPickle(v, std::uint64_t{1} << 40, false);
        };
        return CotaProyectoJson{
            fs::file_size(salida), peso(registros[3]), peso(registros[4]),
            cargaProyecto(qv4z::application::leerRegistrosProyectoHost(contenido))};
    };
    const auto mas = [](const CotaProyectoJson& a, const CotaProyectoJson& b) {
        return std::array{a.bytes - b.bytes, a.pesoEnvolvente - b.pesoEnvolvente,
                          a.pesoInstalaciones - b.pesoInstalaciones};
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const json d = descripcionDe(c.n, c.nombre, c.cifra);
        ASSERT_EQ(comprobarDescripcionJson(d), std::vector<std::string>{});
        const auto real = medir(d);
        const auto cota = cotaProyectoJson(d, fs::file_size(plantilla));
        EXPECT_LE(real.bytes, cota.bytes);
        EXPECT_LE(real.pesoEnvolvente, cota.pesoEnvolvente);
        EXPECT_LE(real.pesoInstalaciones, cota.pesoInstalaciones);
        // Every item counted, and as many values as the project holds at least.
        EXPECT_LE(real.carga.memoria(), cota.carga.memoria());
        EXPECT_LE(real.carga.valores, cota.carga.valores);
        EXPECT_EQ(real.carga.huecos, cota.carga.huecos);
        // Against as many items with short names and figures, which share as many values: what
        // the names and figures add is never more than the estimate says, to the byte.
        const json corta = descripcionDe(c.n, corto, comunes);
        const auto realCorta = medir(corta);
        const auto cotaCorta = cotaProyectoJson(corta, fs::file_size(plantilla));
        const auto masReal = mas(real, realCorta), masCota = mas(cota, cotaCorta);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_LE(masReal[i], masCota[i]) << i;
        if (c.holgura) {
            const json vacia = descripcionDe(0, corto, comunes);
            const auto items = mas(realCorta, medir(vacia))[0];
            const auto cotaItems =
                mas(cotaCorta, cotaProyectoJson(vacia, fs::file_size(plantilla)))[0];
            EXPECT_LE(items, cotaItems);
            EXPECT_LE(cotaItems - items, c.holgura * c.n);
        }
    }
}

// The shipped blank template, the description added, the file written and imported again:
// the description's records come back; the template's blank general data stay blank.
TEST(ProyectoDesdeJson, ArchivoQueSeImportaDeNuevo) {
    qv4z::application::iniciarAplicacion();
    pruebas::CarpetaTemporal carpeta;
    const fs::path f = carpeta.ruta() / "d.json";
    std::ofstream(f) << descripcion().dump();
    const fs::path plantilla =
        fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "casoEnBlancoGT.qiv";
    const fs::path salida = carpeta.ruta() / "salida.qiv";
    // The template's blank required data are told by field label, not by a name it lacks.
    const auto sinExportar = creaUnQivDesdeUnJson(f, plantilla, salida);
    ASSERT_FALSE(sinExportar.empty());
    EXPECT_EQ(sinExportar[0].rfind("Proyecto: ", 0), 0u) << sinExportar[0];
    EXPECT_NE(sinExportar[0].find("«Altura media libre (m)» es obligatorio."), std::string::npos)
        << sinExportar[0];
    for (const auto& linea : sinExportar) EXPECT_EQ(linea.find("None"), std::string::npos) << linea;

    auto q = Proyecto::crear();
    importarDeArchivoQiv(*q, salida);
    EXPECT_EQ(q->getText("programa"), "Gran Terciario");
    EXPECT_DOUBLE_EQ(q->getFloat("superficie"), 62.5);
    const auto avisos = avisosImportacion(*q);
    for (const auto& [campo, etiqueta] :
         {std::pair{"ventilacion", "Ventilación del inmueble (ren/h)"},
          std::pair{"alturaMediaLibre", "Altura media libre (m)"},
          std::pair{"numeroPlantas", "Número de plantas"},
          std::pair{"consumoDiarioACS", "Consumo diario de ACS (l/día)"}}) {
        EXPECT_EQ(q->getText(campo), "") << campo;
        EXPECT_NE(std::find(avisos.begin(), avisos.end(),
                            std::string("datos generales: «") + etiqueta + "» queda vacío"),
                  avisos.end())
            << campo;
    }

    std::vector<std::string> zonas;
    for (const auto& z : q->relacionados("zonas")) zonas.push_back(z->getText("nombre"));
    EXPECT_EQ(zonas, (std::vector<std::string>{"Oficina", "Aseo"}));
    std::vector<std::string> elementos;
    for (const auto& c : q->relacionados("cerramientos")) {
        elementos.push_back(c->nombreClase() + " " + c->getText("nombre") + " " +
                            c->getRegistro("zona")->getText("nombre"));
        EXPECT_DOUBLE_EQ(c->getFloat("uConocida"), 0.45) << c->nombreClase();
        EXPECT_DOUBLE_EQ(c->getFloat("masaM2Conocida"), 250.0) << c->nombreClase();
    }
    EXPECT_EQ(elementos,
              (std::vector<std::string>{
                  "FachadaExteriorConocida F1 Oficina", "CubiertaExteriorConocida C1 Oficina",
                  "SueloTerrenoConocido S1 Aseo", "FachadaTerrenoConocida FT1 Aseo"}));
    EXPECT_EQ(q->relacionados("cerramientos")[0]->getText("orientacion"), "Sur");

    auto hueco = unico<Hueco>(q, "huecos");
    ASSERT_TRUE(hueco);
    EXPECT_EQ(hueco->getRegistro("cerramiento"), q->relacionados("cerramientos")[0]);
    EXPECT_DOUBLE_EQ(hueco->getFloat("UvidrioConocido"), 2.5);
    EXPECT_DOUBLE_EQ(hueco->getFloat("GvidrioConocido"), 0.6);
    EXPECT_DOUBLE_EQ(hueco->getFloat("UmarcoConocido"), 3.2);
    EXPECT_DOUBLE_EQ(hueco->getFloat("porcMarco"), 25.0);
    EXPECT_TRUE(hueco->relacionado("retranqueo"));

    auto luz = unico<Instalacion>(q, "instalaciones");
    ASSERT_TRUE(luz);
    EXPECT_EQ(luz->getText("nombre"), "Iluminacion: Oficina");
    EXPECT_DOUBLE_EQ(luz->getFloat("potenciaInstalada"), 500.0);
    EXPECT_DOUBLE_EQ(luz->getFloat("iluminanciaMediaHorizontal"), 250.0);
}

// docs/descripcionJson.md: its example makes the project it says, and every member its tables
// list is one the description must have.
TEST(ProyectoDesdeJson, LaDocumentacionYSuEjemplo) {
    qv4z::application::iniciarAplicacion();
    std::ifstream doc(fs::path(NORV_RAIZ_FUENTE) / "docs" / "descripcionJson.md");
    const std::string texto((std::istreambuf_iterator<char>(doc)), {});
    const auto inicio = texto.find("```json\n");
    ASSERT_NE(inicio, std::string::npos);
    const auto fin = texto.find("\n```", inicio + 8);
    const json ejemplo = json::parse(texto.substr(inicio + 8, fin - inicio - 8));
    EXPECT_EQ(comprobarDescripcionJson(ejemplo), std::vector<std::string>{});

    pruebas::CarpetaTemporal carpeta;
    const fs::path f = carpeta.ruta() / "oficina.json", salida = carpeta.ruta() / "oficina.qiv";
    std::ofstream(f) << ejemplo.dump();
    creaUnQivDesdeUnJson(
        f, fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "casoEnBlancoGT.qiv", salida);
    auto q = Proyecto::crear();
    importarDeArchivoQiv(*q, salida);
    EXPECT_DOUBLE_EQ(q->getFloat("superficie"), 62.5);
    EXPECT_EQ(q->relacionados("zonas").size(), 2u);
    EXPECT_EQ(q->relacionados("cerramientos").size(), 3u);
    EXPECT_EQ(q->relacionados("huecos").size(), 1u);
    auto luz = unico<Instalacion>(q, "instalaciones");
    ASSERT_TRUE(luz);
    EXPECT_DOUBLE_EQ(luz->getFloat("potenciaInstalada"), 500.0);
    EXPECT_NE(texto.find("62.5 m² with two zones, three opaque\nelements, one window and a "
                         "lighting installation of 500 W"),
              std::string::npos);

    // Each table of members, under a heading that names its list first, against the checks.
    std::size_t tablas = 0;
    for (auto h = texto.find("\n### "); h != std::string::npos; h = texto.find("\n### ", h + 1)) {
        const auto a = texto.find('`', h), b = texto.find('`', a + 1);
        const std::string lista = texto.substr(a + 1, b - a - 1);
        ASSERT_TRUE(ejemplo.contains(lista)) << lista;
        const auto siguiente = std::min(texto.find("\n#", h + 1), texto.size());
        std::size_t miembros = 0;
        for (auto r = texto.find("\n| `", h); r < siguiente; r = texto.find("\n| `", r + 1)) {
            const auto c = texto.find('`', r + 4);
            const std::string miembro = texto.substr(r + 4, c - r - 4);
            json d = ejemplo;
            d[lista][0].erase(miembro);
            // Named missing; a name others refer to leaves them naming nothing besides.
            const auto errores = comprobarDescripcionJson(d);
            const std::string falta = lista + "[0]." + miembro + ": falta el miembro";
            EXPECT_NE(std::find(errores.begin(), errores.end(), falta), errores.end())
                << ::testing::PrintToString(errores);
            ++miembros;
        }
        EXPECT_GE(miembros, 2u) << lista;
        ++tablas;
    }
    EXPECT_EQ(tablas, 4u);
}

}  // namespace
