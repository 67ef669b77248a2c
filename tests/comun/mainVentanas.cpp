// main of the window test programs: listing the tests needs no display;
// running them starts the toolkit once for the whole program.
#include <glib.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "comun/ventanas.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // A complaint of GTK's about a widget (a size it cannot give, a hidden child moved) fails
    // the running test: it would go to the user's stderr too. Set before anything logs.
    g_log_set_writer_func(
        [](GLogLevelFlags nivel, const GLogField* campos, gsize n, gpointer) {
            if (nivel & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
                std::string dominio, mensaje;
                for (gsize i = 0; i < n; ++i) {
                    const auto* valor = static_cast<const char*>(campos[i].value);
                    const std::size_t largo =
                        campos[i].length < 0 ? std::strlen(valor) : campos[i].length;
                    if (std::strcmp(campos[i].key, "GLIB_DOMAIN") == 0)
                        dominio.assign(valor, largo);
                    else if (std::strcmp(campos[i].key, "MESSAGE") == 0)
                        mensaje.assign(valor, largo);
                }
                if (dominio == "Gtk" || dominio == "Gdk")
                    ADD_FAILURE() << dominio << ": " << mensaje;
            }
            return g_log_writer_default(nivel, campos, n, nullptr);
        },
        nullptr, nullptr);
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
