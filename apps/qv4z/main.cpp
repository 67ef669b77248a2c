// qv4z: the desktop stand-in of the host with the plug-in's menu.
//   qv4z [PROYECTO.qiv]
#include <spdlog/spdlog.h>
#include <wx/app.h>
#include <wx/image.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>

#include "apps/qv4z/complemento.h"
#include "apps/qv4z/idiomaToolkit.h"
#include "apps/qv4z/marcoQv4z.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/asistenteArticuloBiblioteca.h"
#include "norv/paneles/modeloBalanceBiblioteca.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/panelesExternos/panelesExternos.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/motivos/registroUsuario.h"

namespace {

class AppQv4z : public wxApp {
  public:
    bool OnInit() override {
        // A damaged installation (the plug-in's message catalogue missing) or a documents folder
        // it cannot write in is said in its own words before the program ends, not as wx's
        // "unknown exception".
        try {
            return iniciar();
        } catch (const norv::tablasPermanentes::ErrorCarpetaDocumentos& e) {
            std::cerr << "qv4z: Error: No se puede iniciar el programa: " << e.explicado() << "\n";
            return false;
        } catch (const std::exception& e) {
            std::cerr << "qv4z: Error: " << e.what() << "\n";
            return false;
        }
    }
    bool iniciar() {
        qv4z::motivos::escriturasSinSenalDeTamano();
        // The plug-in's warnings in the form the command line gives them.
        qv4z::motivos::registroEnErrorEstandar("norv");
        apps::qv4z::idiomaToolkit(norv::lenguaExtension::lengua().idioma);
        wxInitAllImageHandlers();
        panelesExternos::registrarPanelesExternos();
        norv::paneles::fijarModeloArticulo(norv::paneles::modeloArticuloBiblioteca());
        norv::paneles::fijarModeloBalance(norv::paneles::modeloBalanceBiblioteca());
        apps::qv4z::fijarRutinaComplemento(apps::qv4z::ejecutarNorv);
        auto app = ::qv4z::application::iniciarAplicacion();
        auto* marco = new apps::qv4z::MarcoQv4z(app);
        marco->Show();
        if (argc > 1) marco->abrir(argv[1].utf8_string());
        return true;
    }
    // A failure that escapes a handler is shown; the program goes on.
    bool OnExceptionInMainLoop() override {
        try {
            throw;
        } catch (const std::exception& e) {
            spdlog::error("{}", e.what());
            norv::miWx::aviso(norv::lenguaExtension::_C("Se ha producido un error:") + "\n" +
                              qv4z::motivos::explicadoEnVentana(e));
        }
        return true;
    }
};

// Without a session bus the toolkit's settings store (dconf) cannot save what the file dialog
// remembers, and says so in some twenty lines of English on stderr at each Abrir: they are kept
// in memory instead, as the toolkit does where it has no store.
void ajustesToolkitSinBusDeSesion() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus && *bus) return;
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
        std::error_code ec;
        if (std::filesystem::is_socket(std::filesystem::path(xdg) / "bus", ec)) return;
    }
    setenv("GSETTINGS_BACKEND", "memory", 0);
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(AppQv4z);

int main(int argc, char** argv) {
    ajustesToolkitSinBusDeSesion();
    return wxEntry(argc, argv);
}
