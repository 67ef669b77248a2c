// The report's font registration: its rows, their order and their failure branches, with
// the Debian faces in a folder of our own and a bare-name search the tests control.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "norv/pdf/estiloDocumento.h"
#include "norv/pdf/utilesDocumento.h"
#include "tests/comun/entornoPrueba.h"

namespace fs = std::filesystem;
using norv::pdf::BusquedaFuentes;
using norv::pdf::FuenteAusente;
using norv::pdf::maquetacion::RegistroFuentes;
namespace ad = norv::pdf::estiloDocumento;

namespace {

// These folders must exist on the test machine: copy_file throws when its source is missing, and
// the test then fails while its Entorno is being built.
const fs::path kLiberation = "/usr/share/fonts/truetype/liberation";
const fs::path kCarlito = "/usr/share/fonts/truetype/crosextra";
const fs::path kDejavu = "/usr/share/fonts/truetype/dejavu";

// Answers from a map instead of the machine's fonts. Names must match exactly, case included, and
// a name not in the map gives nullopt, which is how a case plays a font that isn't installed.
class BusquedaFalsa : public BusquedaFuentes {
  public:
    std::map<std::string, fs::path> archivos;
    std::optional<fs::path> buscar(std::string_view a) const override {
        auto it = archivos.find(std::string(a));
        if (it == archivos.end()) return std::nullopt;
        return it->second;
    }
};

// A complete set of fonts from which each case takes away or spoils something. Every test builds
// its own, so one case's damage never reaches the next. carpeta has to be declared before dir,
// since members are initialised in that order and dir is read from it.
struct Entorno {
    pruebas::CarpetaTemporal carpeta;
    const fs::path dir = carpeta.ruta();
    BusquedaFalsa busqueda;
    Entorno() {
        // copy_file does not create parent folders, so both must be there before the first copy.
        fs::create_directories(dir / "arialFont");
        fs::create_directories(dir / "calibriFont");
        auto copiar = [&](const fs::path& de, const char* a) { fs::copy_file(de, dir / a); };
        copiar(kLiberation / "LiberationSans-Regular.ttf", "arialFont/arial.ttf");
        copiar(kLiberation / "LiberationSansNarrow-Regular.ttf", "arialFont/arialn.ttf");
        copiar(kLiberation / "LiberationSans-Bold.ttf", "arialFont/arialBold.ttf");
        copiar(kLiberation / "LiberationSans-Italic.ttf", "arialFont/arialItalic.ttf");
        copiar(kCarlito / "Carlito-Regular.ttf", "calibriFont/calibri.ttf");
        copiar(kCarlito / "Carlito-Bold.ttf", "calibriFont/calibriBold.ttf");
        copiar(kCarlito / "Carlito-Italic.ttf", "calibriFont/calibriItalic.ttf");
        // Bare names for four Verdana faces and the four Arial faces that stand in for them. The
        // paths lead to the installed files, so cases erase or redirect entries here and leave
        // those files alone.
        busqueda.archivos = {{"Verdana.ttf", kDejavu / "DejaVuSans.ttf"},
                             {"Verdanab.ttf", kDejavu / "DejaVuSans-Bold.ttf"},
                             {"Verdanai.ttf", kDejavu / "DejaVuSans-Oblique.ttf"},
                             {"Verdanaz.ttf", kDejavu / "DejaVuSans-BoldOblique.ttf"},
                             {"arial.ttf", kLiberation / "LiberationSans-Regular.ttf"},
                             {"arialbd.ttf", kLiberation / "LiberationSans-Bold.ttf"},
                             {"ariali.ttf", kLiberation / "LiberationSans-Italic.ttf"},
                             {"arialbi.ttf", kLiberation / "LiberationSans-BoldItalic.ttf"}};
    }
};

// The order matters: desde() cuts this list by index, and the cases that end in an exception
// expect every name from the failing one onwards to be absent. Moving or inserting a name shifts
// the indexes they pass.
const std::vector<std::string> kNombres{"Arial",    "ArialN",   "ArialB",   "ArialI",
                                        "Calibri",  "CalibriB", "CalibriI", "Verdana",
                                        "VerdanaB", "VerdanaK", "VerdanaBK"};

struct Caso {
    const char* nombre;
    // Runs on a complete Entorno before the registration, to remove or replace what the case
    // needs.
    std::function<void(Entorno&)> preparar;
    // Exactly the names that must be absent afterwards; all the others in kNombres must be
    // registered.
    std::set<std::string> sinRegistrar;
    // How many times the notice line is expected, which is not the number of missing names:
    // without the Calibri folder three names are missing but only one line is written.
    int avisos;
    bool fuenteAusente;
    std::map<std::string, fs::path> archivoDe;  // registered name -> expected file
};

// GoogleTest finds this by its name and signature, and shows the case's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

class Fuentes : public ::testing::TestWithParam<Caso> {};

TEST_P(Fuentes, Ramas) {
    const Caso& c = GetParam();
    Entorno e;
    c.preparar(e);
    // A registry of the test's own, so names registered by other cases can't hide a missing one.
    RegistroFuentes registro;
    std::ostringstream salida, log;
    // The default logger is shared by the whole process, so it is kept here and put back straight
    // after the call; the temporary one writes into the local log stream.
    auto anterior = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>(
        "prueba", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
    bool ausente = false;
    try {
        ad::fuentes(e.dir, e.busqueda, registro, salida);
    } catch (const FuenteAusente& f) {
        ausente = true;
        EXPECT_EQ(f.texto(),
                  "Falta la fuente Verdana. Debe instalarla en su ordenador para obtener el "
                  "informe de certificación.");
    }
    spdlog::set_default_logger(anterior);
    EXPECT_EQ(ausente, c.fuenteAusente);
    // Works in both directions: the log must mention an exception when the font is reported as
    // absent, and must not in the other cases.
    EXPECT_EQ(log.str().find("Exception") != std::string::npos, c.fuenteAusente) << log.str();
    std::string avisos;
    // Builds the whole expected output, so an extra line of any kind fails as well as a missing
    // one.
    for (int i = 0; i < c.avisos; ++i) avisos += "No funciona la fuente\n";
    EXPECT_EQ(salida.str(), avisos);
    for (const auto& n : kNombres) EXPECT_EQ(registro.registrada(n), !c.sinRegistrar.count(n)) << n;
    for (const auto& [n, archivo] : c.archivoDe) EXPECT_EQ(registro.archivo(n), archivo) << n;
}

// The names from position i to the end: desde(9) is VerdanaK and VerdanaBK, desde(1) is all but
// Arial.
std::set<std::string> desde(std::size_t i) {
    return {kNombres.begin() + static_cast<std::ptrdiff_t>(i), kNombres.end()};
}

// Three outcomes are covered. A Calibri failure costs one notice and the registration goes on; a
// Verdana face that fails is replaced by its Arial counterpart without a notice; a failure in the
// arialFont folder, or of a Verdana face together with its counterpart, ends in FuenteAusente,
// with the names registered earlier kept.
INSTANTIATE_TEST_SUITE_P(
    Filas, Fuentes,
    ::testing::Values(
        Caso{"todas", [](Entorno&) {}, {}, 0, false, {{"Verdana", kDejavu / "DejaVuSans.ttf"}}},
        Caso{"sinCarpetaCalibri",
             [](Entorno& e) { fs::remove_all(e.dir / "calibriFont"); },
             {"Calibri", "CalibriB", "CalibriI"},
             1,
             false,
             {}},
        Caso{"sinCalibriItalic",
             [](Entorno& e) { fs::remove(e.dir / "calibriFont/calibriItalic.ttf"); },
             {"CalibriI"},
             1,
             false,
             {}},
        Caso{"sinVerdanaUsaArial",
             [](Entorno& e) { e.busqueda.archivos.erase("Verdana.ttf"); },
             {},
             0,
             false,
             {{"Verdana", kLiberation / "LiberationSans-Regular.ttf"}}},
        Caso{"sinVerdanazUsaArialbi",
             [](Entorno& e) { e.busqueda.archivos.erase("Verdanaz.ttf"); },
             {},
             0,
             false,
             {{"VerdanaBK", kLiberation / "LiberationSans-BoldItalic.ttf"}}},
        Caso{"verdanaNoEsFuente",
             [](Entorno& e) {
                 // The search does find this file, so the case shows that the fallback also
                 // applies when the file found cannot be read as a font. The temporary stream
                 // closes at the end of the statement, before the registration runs.
                 std::ofstream(e.dir / "Verdana.ttf") << "no soy una fuente";
                 e.busqueda.archivos["Verdana.ttf"] = e.dir / "Verdana.ttf";
             },
             {},
             0,
             false,
             {{"Verdana", kLiberation / "LiberationSans-Regular.ttf"}}},
        Caso{"verdanaTruncada",
             [](Entorno& e) {
                 fs::copy_file(kDejavu / "DejaVuSans.ttf", e.dir / "Verdana.ttf");
                 // Keeps the first 2000 bytes, so the file starts like a real font but lacks most
                 // of its data.
                 fs::resize_file(e.dir / "Verdana.ttf", 2000);
                 e.busqueda.archivos["Verdana.ttf"] = e.dir / "Verdana.ttf";
             },
             {},
             0,
             false,
             {{"Verdana", kLiberation / "LiberationSans-Regular.ttf"}}},
        Caso{"sinArialn",
             [](Entorno& e) { fs::remove(e.dir / "arialFont/arialn.ttf"); },
             desde(1),
             0,
             true,
             {}},
        Caso{"arialNoEsFuente",
             [](Entorno& e) { std::ofstream(e.dir / "arialFont/arial.ttf") << "basura"; },
             desde(0),
             0,
             true,
             {}},
        Caso{"sinVerdanaiNiAriali",
             [](Entorno& e) {
                 // With both the Verdana face and its Arial counterpart gone nothing is left for
                 // VerdanaK, index 9; the nine names before it stay registered.
                 e.busqueda.archivos.erase("Verdanai.ttf");
                 e.busqueda.archivos.erase("ariali.ttf");
             },
             desde(9),
             0,
             true,
             {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(FuentesProceso, DosVecesSeguidasYSoloReleeLoCambiado) {
    Entorno e;
    RegistroFuentes registro;
    std::ostringstream salida;
    ad::fuentes(e.dir, e.busqueda, registro, salida);
    auto mapa = registro.mapa();
    // Registering again over names already present must neither throw nor print a notice.
    ad::fuentes(e.dir, e.busqueda, registro, salida);
    EXPECT_EQ(registro.mapa(), mapa);  // nothing changed: the same font map
    EXPECT_EQ(salida.str(), "");
}

// On a machine with only the Debian packages: the staged plug-in folder and the installed
// fonts give all eleven names.
TEST(FuentesProceso, CarpetaDelComplementoYFuentesInstaladas) {
    // A fresh registry rather than the process-wide one, which could already hold names from other
    // tests.
    RegistroFuentes registro;
    std::ostringstream salida;
    norv::pdf::BusquedaFuentesSistema sistema;
    ad::fuentes(fs::path(NORV_DIR_FUENTES), sistema, registro, salida);
    EXPECT_EQ(salida.str(), "");
    for (const auto& n : kNombres) EXPECT_TRUE(registro.registrada(n)) << n;
}

TEST(BusquedaFuentesSistema, SustitutosDebian) {
    norv::pdf::BusquedaFuentesSistema b;
    // The odd capitals check that the search ignores case. Either the real Verdana or its DejaVu
    // substitute will do, depending on what the machine has installed.
    auto v = b.buscar("verdana.TTF");
    // An ASSERT, because the next check dereferences v.
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->filename() == "DejaVuSans.ttf" || v->filename() == "Verdana.ttf" ||
                v->filename() == "verdana.ttf")
        << *v;
    EXPECT_TRUE(b.buscar("Verdanai.ttf"));
    EXPECT_TRUE(b.buscar("arialbi.ttf"));
    EXPECT_FALSE(b.buscar("NoExisteEnNingunSitio.ttf"));
}

}  // namespace
