// main of the window test programs: listing the tests needs no display;
// running them starts the toolkit once for the whole program.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/ventanas.h"

namespace {

// ctest runs the window tests in parallel, one process each, and many draw pictures into the
// documents folder the build names: each process gets its own subfolder, so one test never
// reads a picture another is writing. Removed at the end. (The install folder is only read.)
struct CarpetasDelProceso {
    std::vector<std::filesystem::path> carpetas;
    CarpetasDelProceso() {
        for (const char* variable : {"QV4Z_DIRECTORIO_DOC"}) {
            const char* base = std::getenv(variable);
            if (!base || !*base) continue;
            auto propia = std::filesystem::path(base) / ("proceso-" + std::to_string(getpid()));
            setenv(variable, propia.c_str(), 1);
            carpetas.push_back(std::move(propia));
        }
    }
    ~CarpetasDelProceso() {
        std::error_code ec;
        for (const auto& c : carpetas) std::filesystem::remove_all(c, ec);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // No host configuration of the user's leaks into a test.
    setenv("LANGUAGE", "es", 0);
    const CarpetasDelProceso carpetas;
    wxApp::SetInstance(new pruebas::AppPrueba());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "no se pudo iniciar el entorno de ventanas (¿hay DISPLAY?)\n");
        return 2;
    }
    wxInitAllImageHandlers();
    // A toolkit assertion fails the running test instead of opening a dialog.
    wxSetAssertHandler([](const wxString& archivo, int linea, const wxString& funcion,
                          const wxString& cond, const wxString& msg) {
        ADD_FAILURE_AT(archivo.utf8_string().c_str(), linea)
            << "aserción del toolkit en " << funcion.utf8_string() << ": " << cond.utf8_string()
            << " " << msg.utf8_string();
    });
    const int r = RUN_ALL_TESTS();
    pruebas::drenar();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return r;
}
