// main of the window test programs: listing the tests needs no display;
// running them starts the toolkit once for the whole program.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdlib>

#include "comun/ventanas.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // No host configuration of the user's leaks into a test.
    setenv("LANGUAGE", "es", 0);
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
