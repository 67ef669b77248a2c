// A build that stops on a value the host's calculations refuse, on every road that builds a
// project from outside input: the message names the element the build was on and says why in
// plain words, the calculation's words after it as detail, never the calculation's own name; a
// value whose bound the reader knows is refused on reading, by its label.
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

#include "tests/apps/norv/ejecutarNorv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace pos = qv4z::posiciones;
using qv4z::Valor;

const fs::path kEjemplos = fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos";
const fs::path kVivienda = kEjemplos / "bloque-viviendas-medina-del-campo.qiv";
const fs::path kOficinas = kEjemplos / "oficinas-madrid.qiv";
const fs::path kJson = fs::path(NORV_RAIZ_FUENTE) / "fuzz" / "norv" / "proyectoDesdeJson" /
                       "corpus" / "fuzz_proyectoDesdeJson" / "oficina.json";

using pruebasNorv::q;

std::string leerTexto(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// `texto` with its first `antes` replaced by `despues`; the test fails when it is not there.
std::string cambiado(std::string texto, const std::string& antes, const std::string& despues) {
    const auto i = texto.find(antes);
    EXPECT_NE(i, std::string::npos) << antes;
    if (i != std::string::npos) texto.replace(i, antes.size(), despues);
    return texto;
}

// A sample host project with one value changed, written into `carpeta`.
fs::path proyectoCambiado(const fs::path& carpeta, const fs::path& ejemplo,
                          const std::function<void(qv4z::application::ProyectoHost&)>& cambiar) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(ejemplo);
    cambiar(host);
    const fs::path ruta = carpeta / "proyecto.qiv";
    qv4z::application::escribirArchivoProyectoHost(ruta, host);
    return ruta;
}

// The dwelling's electric water heaters with a nominal efficiency below zero.
fs::path termosSinRendimiento(const fs::path& d) {
    return proyectoCambiado(d, kVivienda, [](auto& h) {
        h.datosInstalaciones[pos::datosInstalaciones::ACS][0][pos::generador::bloque][0][0] =
            Valor::texto("-1");
    });
}

// The pair this system writes for the dwelling, the extension's text changed.
std::string parConExtension(const fs::path& d, const std::string& antes,
                            const std::string& despues) {
    const auto r = pruebasNorv::ejecutarNorv("ejemplo --proyecto " + q(kVivienda) + " --salida " +
                                             q(d / "par"));
    EXPECT_EQ(r.codigo, 0) << r.salida;
    std::ofstream(d / "p.xml", std::ios::binary)
        << cambiado(leerTexto(d / "par" / "datosEnergeticos.xml"), antes, despues);
    return "importar-gbxml " + q(d / "par" / "proyecto.gbxml") + " " + q(d / "p.xml") +
           " --salida " + q(d / "s");
}

const std::string kAreaNoHabitable = R"(<NonHabitableExteriorEnvelopeArea unit="SquareMeters">)";
const std::string kUParticion = R"(<PartitionU-value unit="WPerSquareMeterK">)";

struct Caso {
    const char* nombre;
    // Makes the input in the folder; returns the command's arguments.
    std::function<std::string(const fs::path&)> orden;
    int codigo;
    std::vector<std::string> palabras;  // each in what the command prints
};

const Caso kCasos[] = {
    {"EjemploConUnGeneradorFueraDeRango",
     [](const fs::path& d) {
         return "ejemplo --proyecto " + q(termosSinRendimiento(d)) + " --salida " + q(d / "s");
     },
     1,
     {"No se puede escribir el documento gbXML",
      "la instalación «Termos eléctricos»: el cálculo no admite uno de sus datos (detalle: "
      "rendNominal fuera de rango: -1",
      "  Termos eléctricos: el cálculo no admite uno de sus datos (detalle: ",
      "  Instalación «Termos eléctricos»: «Rendimiento nominal (%)» debe ser mayor que 0."}},
    {"GbXMLConUnGeneradorFueraDeRango",
     [](const fs::path& d) {
         return "gbxml " + q(termosSinRendimiento(d)) + " " + q(d / "p.gbxml");
     },
     1,
     {"la instalación «Termos eléctricos»: el cálculo no admite uno de sus datos (detalle: "
      "rendNominal fuera de rango: -1"}},
    {"EjemploConIluminanciaCero",
     [](const fs::path& d) {
         // Item 9 of a lighting row holds its lighting data, the mean illuminance second.
         const auto f = proyectoCambiado(d, kOficinas, [](auto& h) {
             h.datosInstalaciones[pos::datosInstalaciones::iluminacion][0][9][1] = Valor(0.0);
         });
         return "ejemplo --proyecto " + q(f) + " --salida " + q(d / "s");
     },
     1,
     {"  Iluminación oficinas: ",
      "iluminación natural: el cálculo no admite uno de sus datos "
      "(detalle: E_lux = 0 fuera de rango (0, inf))",
      "el caso no es válido: falta el dato «Iluminancia media horizontal [Lux]» de la instalación "
      "«Iluminación oficinas»; no se escribe nada"}},
    {"ImportarGbXMLConEspacioNoHabitableSinEnvolvente",
     [](const fs::path& d) {
         return parConExtension(d, kAreaNoHabitable + "50.0<", kAreaNoHabitable + "0<");
     },
     1,
     {"/Surface[@id=", "el cálculo no admite uno de sus datos (detalle: Ae = 0 fuera de rango"}},
    {"ImportarGbXMLConUDeParticionNegativa",
     [](const fs::path& d) {
         return parConExtension(d, kUParticion + "1.6<", kUParticion + "-1<");
     },
     1,
     {"p.xml: /Drelkxml/EPC/QIV/Construction[@id=", "/PartitionU-value",
      "«U de la partición (W/m2K)» debe ser mayor o igual que 0"}},
    {"JsonConHuecoDeAlturaCero",
     [](const fs::path& d) {
         std::ofstream(d / "d.json")
             << cambiado(leerTexto(kJson), "\"altura\": 1.2", "\"altura\": 0");
         return "json " + q(d / "d.json") + " " + q(d / "p.qiv");
     },
     1,
     {"huecos[0].altura"}},
};

void PrintTo(const Caso& c, std::ostream* o) {
    *o << c.nombre;
}

class FalloDelCalculo : public pruebasNorv::ConCarpetaTemporal,
                        public ::testing::WithParamInterface<Caso> {};

// A calculation's name is an identifier with a capital word inside or an underscore, just before
// ": " ("gbXML: " is a format's).
const std::regex kNombreInterno(R"((^|[\s(«:])([a-z]+[A-Z][a-z]\w*|[A-Za-z]+_[A-Za-z_]+): )");

TEST_P(FalloDelCalculo, NombraElElementoYNoElCalculo) {
    const Caso& c = GetParam();
    const auto r = pruebasNorv::ejecutarNorv(c.orden(dir));
    EXPECT_EQ(r.codigo, c.codigo) << r.salida;
    for (const auto& p : c.palabras)
        EXPECT_NE(r.salida.find(p), std::string::npos) << p << "\n" << r.salida;
    std::istringstream lineas(r.salida);
    for (std::string l; std::getline(lineas, l);)
        EXPECT_FALSE(std::regex_search(l, kNombreInterno)) << l;
}

INSTANTIATE_TEST_SUITE_P(Norv, FalloDelCalculo, ::testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
