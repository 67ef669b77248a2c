// qv4z: the desktop stand-in of the host with the plug-in's menu.
//   qv4z [PROYECTO.qiv]
#include <spdlog/spdlog.h>
#include <wx/app.h>
#include <wx/image.h>

#include <exception>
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

}  // namespace

wxIMPLEMENT_APP(AppQv4z);
