// The host application object and its main window, headless. Pages keep
// the host arrays; every call the plug-in makes into the host is logged.
#pragma once

#include "plataforma/qv4z/application/disposicion.h"
#include "plataforma/qv4z/application/paginas.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qv4z::application {

struct ProyectoHost;

// A menu item or a button of the main window: only whether it can be used.
class Activable {
  public:
    void Enable(bool activar = true) { activo_ = activar; }
    bool IsEnabled() const { return activo_; }

  private:
    bool activo_ = true;
};

class MenuItem : public Activable {};

class Menu {
  public:
    explicit Menu(std::size_t elementos);
    const std::vector<std::shared_ptr<MenuItem>>& GetMenuItems() const { return elementos_; }

  private:
    std::vector<std::shared_ptr<MenuItem>> elementos_;
};

class Boton : public Activable {};

class VentanaPrincipal;

// A save refused before anything is written, its reason in the user's words.
class GuardadoRechazado : public ErrorProyectoHost, public ConMotivo {
  public:
    explicit GuardadoRechazado(const std::string& motivo)
        : ErrorProyectoHost(motivo), motivo_(motivo) {}
    const std::string& motivo() const override { return motivo_; }

  private:
    std::string motivo_;
};

// The notebook that shows the open pages.
class Notebook {
  public:
    explicit Notebook(VentanaPrincipal& ventana) : ventana_(ventana) {}
    // Removes notebook page p; ErrorProyectoHost when there is no such page.
    void RemovePage(std::size_t p);
    void AddPage(std::shared_ptr<Pagina> pagina) { paginas_.push_back(std::move(pagina)); }
    void DeleteAllPages() { paginas_.clear(); }
    const std::vector<std::shared_ptr<Pagina>>& paginas() const { return paginas_; }
    // Re-rate the measure groups / recompute the economics (the rating comes later: logged only).
    void recalcularMedidasDeMejora();
    void recalcularAnalisisEconomico();

  private:
    VentanaPrincipal& ventana_;
    std::vector<std::shared_ptr<Pagina>> paginas_;
};

class VentanaPrincipal {
  public:
    // A new window holds a blank project.
    VentanaPrincipal();
    VentanaPrincipal(const VentanaPrincipal&) = delete;
    VentanaPrincipal& operator=(const VentanaPrincipal&) = delete;

    RegistroLlamadas registroLlamadas = std::make_shared<std::vector<std::string>>();

    Valor version = Valor::bytes("2.3");           // host version, no blank and no "v"
    Valor programa = Valor::bytes("Residencial");  // cp1252 8-bit text

    // Project lists, read and written by reference.
    Valor listadoConjuntosMMUsuario, libreriaVidriosMarcos, datosSombras, nuevoListadoSombras,
        configuracionInforme, diccInformacionExtra, esEdificioExistente,
        listadoComposicionesCerramientos, listadoCerramientos, filename;

    std::shared_ptr<PaginaDatosAdministrativos> panelDatosAdministrativos;
    std::shared_ptr<PaginaDatosGenerales> panelDatosGenerales;
    std::shared_ptr<PaginaEnvolvente> panelEnvolvente;
    std::shared_ptr<PaginaInstalaciones> panelInstalaciones;
    std::shared_ptr<Panel1> panelAnalisisEconomico;
    std::shared_ptr<application::panelCalificacion> panelCalificacion;
    std::shared_ptr<application::panelMedidasMejora> panelMedidasMejora;

    // Open pages in notebook order.
    std::vector<std::shared_ptr<Pagina>> paneles;
    std::unique_ptr<Notebook> notebook1;
    std::shared_ptr<Menu> menuCalificar;  // rate, measures, economics
    std::shared_ptr<Boton> botonMejoras11, botonEconomico11;

    // New blank project.
    void OnMenuFileOpenNuevo(std::nullptr_t evento = nullptr);

    // --- ours
    // Opens a page: appended to `paneles` and to the notebook.
    void abrirPagina(std::shared_ptr<Pagina> pagina);
    // Host version text of the project ("QIVv2.3 Residencial").
    std::string textoVersion() const;
    // Takes a whole project (all checked first: a bad one changes nothing).
    void cargarProyecto(const ProyectoHost& p);
    // The project as the host holds it now.
    ProyectoHost proyecto() const;
    // Opens a host project file; ErrorProyectoHost (nothing changed) when it cannot be read.
    void abrirArchivo(const std::filesystem::path& ruta);
    // Saves the project as a host project file. Each whole-building measure is saved with the
    // file it rates now by its whole path (datosEdificio::conArchivosDesdeOtraCarpeta), and holds
    // it once saved; GuardadoRechazado, nothing written or changed, where the file's folder holds
    // another file of a measure's name that the project would rate there in its place.
    void guardarArchivo(const std::filesystem::path& ruta);
    // General, administrative and summary data, readable.
    void imprimirDatosGenerales(std::ostream& os) const;

  private:
    void proyectoEnBlanco();
};

// The host application object, looked up at every use.
struct Aplicacion {
    std::shared_ptr<VentanaPrincipal> main = std::make_shared<VentanaPrincipal>();
};

// The running host's application object, or nullptr when no host runs.
std::shared_ptr<Aplicacion> application();
void establecerAplicacion(std::shared_ptr<Aplicacion> app);

// Registers the host classes a project file may hold (measure groups,
// compositions, zones; openings as plain objects unless already registered).
// Call once at start-up; repeating is harmless.
void registrarClasesHost();

// Starts the host: registers its classes, makes the application object with
// a blank project and installs it as the running one.
std::shared_ptr<Aplicacion> iniciarAplicacion();

}  // namespace qv4z::application
