// Desktop stand-in of the host: a frame around the headless main window
// that opens and saves host project files, shows the project's name,
// programme, rating, measure sets and each page's host list, and runs the
// plug-in.
#pragma once

#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "plataforma/miWxBases/miFrame.h"
#include "plataforma/qv4z/application/application.h"

namespace apps::qv4z {

class MarcoQv4z;

// The plug-in's entry routine, run from Complementos -> Norv with the host
// frame as the owner of its windows. It returns the plug-in's root window
// while the plug-in goes on in it, or none when the plug-in has ended.
// While no routine is installed the menu item is disabled.
using RutinaComplemento = std::function<wxWindow*(MarcoQv4z& marco)>;
void fijarRutinaComplemento(RutinaComplemento r);

class MarcoQv4z : public miWxBases::MiFrame {
  public:
    explicit MarcoQv4z(std::shared_ptr<::qv4z::application::Aplicacion> app);

    // Opens a host project file: false (and a notice naming the file) when
    // it cannot be read; the project shown is then unchanged.
    bool abrir(const std::filesystem::path& ruta);
    // Saves to `ruta`; false (and a notice) on failure.
    bool guardar(const std::filesystem::path& ruta);
    // Re-reads the project into the views.
    void refrescar();
    // Runs the plug-in's entry routine and refreshes the views, and again once the plug-in's
    // root window is gone (the plug-in hands the project back when it closes).
    void ejecutarComplemento();
    // The folder the file dialogs start in: the open project's, else the current one.
    std::filesystem::path carpetaDialogo() const;
    // On closing: unsaved changes are asked about (Yes closes without saving).
    bool puedeCerrar();
    // Archivo › Abrir once the file is chosen: unsaved changes are asked about first (No keeps
    // the project shown, and opens nothing); then as abrir.
    bool abrirOtro(const std::filesystem::path& ruta);

    bool modificado = false;
    ::qv4z::application::VentanaPrincipal& ventana() { return *app_->main; }
    wxTreeCtrl* arbol() { return arbol_; }
    wxStaticText* resumen() { return resumen_; }

  private:
    // The summary read whole: the frame grows to its widest line, within the screen.
    void ajustarAncho();
    // What a save of the project writes now; none when it cannot be written.
    std::optional<std::string> contenidoProyecto();
    // Runs a file operation; a failure is a notice naming the file.
    bool conArchivo(const std::string& fallo, const std::filesystem::path& ruta,
                    const std::function<void()>& f);
    // The measure sets' lines follow the host's list of sets: the plug-in changes it while
    // its windows are open (a set made, rated again, deleted).
    void actualizarConjuntos();
    void OnAbrir();
    void OnGuardar(bool preguntarRuta);
    std::shared_ptr<::qv4z::application::Aplicacion> app_;
    wxStaticText* resumen_ = nullptr;
    std::string textoProyecto_, textoConjuntos_;
    wxTreeCtrl* arbol_ = nullptr;
    wxMenuItem* menuNorv_ = nullptr;
};

}  // namespace apps::qv4z
