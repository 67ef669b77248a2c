/*
 * Holds the open project as the main window sees it and moves it between memory, pages and files.
 * cargarProyecto spreads a ProyectoHost over the panels and the window's own fields, and proyecto
 * gathers the same parts back for saving. Opening, saving and starting a blank project are built
 * on those two. The current file name is shared state: it changes after a load or save has
 * succeeded, and saving uses its folder to find the files of whole-building measures. The end of
 * the file keeps the process-wide application behind a mutex and registers the host classes.
 */
#include "plataforma/qv4z/application/application.h"

#include "plataforma/qv4z/Calculos/listados/listados.h"
#include "plataforma/qv4z/LibreriasQV4Z/menuCerramientos.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"

#include <mutex>
#include <utility>
#include <vector>

namespace qv4z::application {

Menu::Menu(std::size_t elementos) {
    for (std::size_t i = 0; i < elementos; ++i) elementos_.push_back(std::make_shared<MenuItem>());
}

// The index is checked before the call is logged or a page erased, so a bad index leaves no trace:
// with 4 pages, 3 is the last one accepted. Pages after the removed one move down by one.
void Notebook::RemovePage(std::size_t p) {
    if (p >= paginas_.size())
        throw ErrorProyectoHost("notebook has no page " + std::to_string(p) + " (it has " +
                                std::to_string(paginas_.size()) + ")");
    ventana_.registroLlamadas->push_back("notebook1.RemovePage(" + std::to_string(p) + ")");
    paginas_.erase(paginas_.begin() + static_cast<std::ptrdiff_t>(p));
}

void Notebook::recalcularMedidasDeMejora() {
    ventana_.registroLlamadas->push_back("notebook1.recalcularMedidasDeMejora");
}

void Notebook::recalcularAnalisisEconomico() {
    ventana_.registroLlamadas->push_back("notebook1.recalcularAnalisisEconomico");
}

// The panels, notebook, menu and buttons must all exist before proyectoEnBlanco, which uses them
// without checking for null. The panels share one call log with the window.
VentanaPrincipal::VentanaPrincipal() {
    auto r = registroLlamadas;
    panelDatosAdministrativos = std::make_shared<PaginaDatosAdministrativos>(r);
    panelDatosGenerales = std::make_shared<PaginaDatosGenerales>(r);
    panelEnvolvente = std::make_shared<PaginaEnvolvente>(r);
    panelInstalaciones = std::make_shared<PaginaInstalaciones>(r);
    panelAnalisisEconomico = std::make_shared<Panel1>(r);
    // The qualified name is needed because the member of the same name hides the class inside this
    // scope.
    panelCalificacion = std::make_shared<application::panelCalificacion>(r);
    panelMedidasMejora = std::make_shared<application::panelMedidasMejora>(r);
    notebook1 = std::make_unique<Notebook>(*this);
    menuCalificar = std::make_shared<Menu>(3);
    botonMejoras11 = std::make_shared<Boton>();
    botonEconomico11 = std::make_shared<Boton>();
    proyectoEnBlanco();
}

// Loads an empty project through the same path as a file, then resets what belongs to the window
// and not to the project: file name, open pages, rating and button states.
void VentanaPrincipal::proyectoEnBlanco() {
    ProyectoHost blanco;
    blanco.version =
        Valor::texto(textoVersion());  // a new project keeps the host's version and programme
    cargarProyecto(blanco);
    // An empty name marks a project with no file yet; guardarArchivo then skips relocating the
    // measures' files.
    filename = Valor::bytes("");
    listadoCerramientos = Valor::lista();
    // The base-case pages are open; rating, measures and economics open on demand.
    paneles.clear();
    // Cleared together with paneles, because abrirPagina adds each page to both lists.
    notebook1->DeleteAllPages();
    for (std::shared_ptr<Pagina> p : std::initializer_list<std::shared_ptr<Pagina>>{
             panelDatosAdministrativos, panelDatosGenerales, panelEnvolvente, panelInstalaciones})
        abrirPagina(p);
    panelCalificacion->cargarDatos(Valor());
    for (const auto& m : menuCalificar->GetMenuItems()) m->Enable(true);
    botonMejoras11->Enable(true);
    botonEconomico11->Enable(true);
}

void VentanaPrincipal::OnMenuFileOpenNuevo(std::nullptr_t) {
    proyectoEnBlanco();
    registroLlamadas->push_back("OnMenuFileOpenNuevo");
}

// The pointer is copied into paneles first and moved into the notebook second; the other way round
// would store a null page.
void VentanaPrincipal::abrirPagina(std::shared_ptr<Pagina> pagina) {
    paneles.push_back(pagina);
    notebook1->AddPage(std::move(pagina));
}

// Version "1.0" and programme "X" give "QIVv1.0 X". cargarProyecto has partirVersion take such a
// text apart again, so the two must agree on the format.
std::string VentanaPrincipal::textoVersion() const {
    return "QIVv" + version.comoTexto() + " " + programa.comoTexto();
}

// Checks the project and splits its version before the first assignment, so a rejected project
// leaves the window as it was. New checks that can throw belong above that point.
void VentanaPrincipal::cargarProyecto(const ProyectoHost& p) {
    comprobarProyecto(p);
    const auto [numero, nombrePrograma] = partirVersion(p.version);
    // Nothing below can fail: the checks above cover every part.
    version = Valor::bytes(numero);
    programa = Valor::bytesDesdeUtf8(nombrePrograma);
    panelDatosAdministrativos->reiniciar(p.datosAdmin);
    panelDatosGenerales->reiniciar(p.datosGen);
    panelEnvolvente->reiniciar(p.datosEnvolvente);
    panelInstalaciones->reiniciar(p.datosInstalaciones);
    panelAnalisisEconomico->cargarDatos(p.datosAnalisis);
    listadoConjuntosMMUsuario = p.listadoConjuntosMMUsuario;
    libreriaVidriosMarcos = p.libreriaVidriosMarcos;
    listadoComposicionesCerramientos = p.listadoComposicionesCerramientos;
    datosSombras = p.datosSombras;
    nuevoListadoSombras = p.nuevoListadoSombras;
    configuracionInforme = p.configuracionInforme;
    diccInformacionExtra = p.diccInformacionExtra;
    esEdificioExistente = p.esEdificioExistente;
    Valor nombres = Valor::lista();
    // The list of wall names is derived from the compositions and is not part of ProyectoHost, so
    // it is rebuilt on each load. Every composition must be an object with a "nombre".
    for (const Valor& c : listadoComposicionesCerramientos.comoLista())
        nombres.push(c.comoObjeto()->get("nombre"));
    listadoCerramientos = nombres;
}

// Mirror of cargarProyecto: a field added to one must be added to the other, or it is lost between
// opening and saving.
ProyectoHost VentanaPrincipal::proyecto() const {
    ProyectoHost p;
    p.version = Valor::texto(textoVersion());
    p.datosAdmin = panelDatosAdministrativos->datos();
    p.datosGen = panelDatosGenerales->datos();
    p.datosEnvolvente = panelEnvolvente->datos();
    p.datosInstalaciones = panelInstalaciones->datos();
    p.listadoConjuntosMMUsuario = listadoConjuntosMMUsuario;
    p.datosAnalisis = panelAnalisisEconomico->cogerDatos();
    p.libreriaVidriosMarcos = libreriaVidriosMarcos;
    p.listadoComposicionesCerramientos = listadoComposicionesCerramientos;
    p.datosSombras = datosSombras;
    p.nuevoListadoSombras = nuevoListadoSombras;
    // An empty report configuration is replaced by the default empty form in the result; the
    // window's own field stays as it is.
    p.configuracionInforme =
        configuracionInforme.empty() ? configuracionInformeVacia() : configuracionInforme;
    p.diccInformacionExtra = diccInformacionExtra;
    p.esEdificioExistente = esEdificioExistente;
    return p;
}

void VentanaPrincipal::abrirArchivo(const std::filesystem::path& ruta) {
    ProyectoHost p = leerArchivoProyectoHost(ruta);  // throws before anything changes
    cargarProyecto(p);
    // Set after cargarProyecto, which can still reject a file that was read correctly; the
    // previous name then stays with the previous project.
    filename = Valor::texto(ruta.string());
    registroLlamadas->push_back("abrirArchivo");
}

// Saves in a fixed order: remember the measures' paths, adapt them to the destination folder,
// write, and finally adopt the new name. The paths must be adapted before proyecto() gathers the
// data, so that the file holds the ones that fit its folder.
void VentanaPrincipal::guardarArchivo(const std::filesystem::path& ruta) {
    namespace de = datosEdificio;
    // What the whole-building measures hold, put back where the file is not written.
    std::vector<std::pair<std::shared_ptr<ObjetoHost>, Valor>> antes;
    // Each entry keeps the shared object and its current "mejoras" value, so the old path can be
    // set on the same object later. Groups of the other class hold a list there and are skipped.
    if (listadoConjuntosMMUsuario.esSecuencia())
        for (const Valor& g : listadoConjuntosMMUsuario.comoLista())
            if (g.esObjeto() && g.comoObjeto()->clase().nombre == "mejoraEdificioCompleto")
                antes.emplace_back(g.comoObjeto(), g.comoObjeto()->get("mejoras", Valor()));
    // Their files are found from the folder the project was read from; a project never saved
    // rates none.
    if (filename.esTexto() && !filename.comoTexto().empty()) {
        // Goes from the folder of the current file to the folder of the new one. A result that is
        // not empty names files that stand in the way, and the save stops before anything is
        // written.
        const auto otros = de::conArchivosDesdeOtraCarpeta(
            listadoConjuntosMMUsuario,
            de::carpetaDeArchivo(std::filesystem::u8path(filename.comoTexto())),
            de::carpetaDeArchivo(ruta));
        if (!otros.empty()) throw GuardadoRechazado(de::motivoArchivosQueSeInterponen(otros));
    }
    try {
        escribirArchivoProyectoHost(ruta, proyecto());
    } catch (...) {
        // A failed write puts the old paths back, because filename still points to the old folder,
        // and then passes the same exception on.
        for (const auto& [g, mejoras] : antes) g->set("mejoras", mejoras);
        throw;
    }
    // Changes only once the file is written: the measures' paths now relate to this folder, and
    // the next save starts from it.
    filename = Valor::texto(ruta.string());
}

namespace {

// An empty value prints "-" without its unit; "120" with "m²" prints "120 m²".
std::string conUnidad(const std::string& t, const char* unidad) {
    return t.empty() ? "-" : t + " " + unidad;
}

std::string oGuion(const std::string& t) {
    return t.empty() ? "-" : t;
}

}  // namespace

// Reads straight from the panels, so it shows the current state, including changes not yet saved.
void VentanaPrincipal::imprimirDatosGenerales(std::ostream& os) const {
    const Valor& g = panelDatosGenerales->datos();
    const Valor& a = panelDatosAdministrativos->datos();
    const Valor& env = panelEnvolvente->datos();
    const Valor& ins = panelInstalaciones->datos();
    namespace G = datosGen;
    namespace A = datosAdmin;
    // "Otro" in the town field means the name was typed into the separate free-text field.
    const std::string localidad = textoDe(g, G::localidad) == "Otro" ? textoDe(g, G::otraLocalidad)
                                                                     : textoDe(g, G::localidad);
    const std::string provincia = textoDe(g, G::provincia);
    // When no region is found for the province the text is empty, and the brackets after the
    // province are left out.
    const std::string ccaa = Calculos::listados::Localizacion().getCCAA(provincia);

    os << "Proyecto: " << oGuion(filename.str()) << "\n"
       << "Versión: " << textoVersion() << "\n"
       << "Edificio: " << oGuion(textoDe(a, A::nombreEdificio)) << "\n"
       << "Dirección: " << oGuion(textoDe(a, A::direccion)) << ", "
       << oGuion(textoDe(a, A::codigoPostal)) << " " << oGuion(localidad) << "\n"
       << "Provincia: " << oGuion(provincia) << (ccaa.empty() ? "" : " (" + ccaa + ")") << "\n"
       << "Referencias catastrales:";
    const Valor& refs = a[A::referenciasCatastrales];
    if (refs.empty()) os << " -";
    for (std::size_t i = 0; i < refs.size(); ++i) os << " " << refs[i].str();
    os << "\n"
       << "Normativa vigente: " << oGuion(textoDe(g, G::normativaVigente)) << "\n"
       << "Tipo de edificio: " << oGuion(textoDe(g, G::tipoEdificio)) << "\n"
       << "Perfil de uso: " << oGuion(textoDe(g, G::perfilDeUso)) << "\n"
       << "Año de construcción: " << oGuion(textoDe(g, G::anyoConstruccion)) << "\n"
       << "Zonas climáticas: HE1 " << oGuion(textoDe(g, G::HE1)) << ", HE4 "
       << oGuion(textoDe(g, G::HE4)) << ", NBE " << oGuion(textoDe(g, G::NBE)) << "\n"
       << "Superficie útil: " << conUnidad(textoDe(g, G::superficie), "m²") << "\n"
       << "Altura libre media: " << conUnidad(textoDe(g, G::alturaLibre), "m") << "\n"
       << "Número de plantas: " << oGuion(textoDe(g, G::numeroPlantas)) << "\n"
       << "Consumo diario de ACS: " << conUnidad(textoDe(g, G::consumoACS), "l/día") << "\n"
       << "Ventilación: " << conUnidad(textoDe(g, G::ventilacion), "ren/h") << "\n"
       << "Masa de las particiones: " << oGuion(textoDe(g, G::masaParticiones)) << "\n"
       << "Cliente: " << oGuion(textoDe(a, A::clienteNombre)) << "\n"
       << "Certificador: " << oGuion(textoDe(a, A::certificadorNombre)) << " ("
       << oGuion(textoDe(a, A::certificadorEmpresa)) << ")\n"
       << "Envolvente: " << env[datosEnvolvente::elementos].size() << " elementos, "
       << env[datosEnvolvente::huecos].size() << " huecos, "
       << env[datosEnvolvente::puentesTermicos].size() << " puentes térmicos, "
       << env[datosEnvolvente::zonas].size() << " zonas\n";
    std::size_t generadores = 0;
    // Adds up the lists from ACS to mixto3, both included, so the generator indices must stay
    // contiguous; a new kind placed outside that range would not be counted.
    for (int i = datosInstalaciones::ACS; i <= datosInstalaciones::mixto3; ++i)
        generadores += ins[i].size();
    os << "Instalaciones: " << generadores << " generadores, "
       << ins[datosInstalaciones::iluminacion].size() << " de iluminación\n"
       << "Conjuntos de medidas de mejora: " << listadoConjuntosMMUsuario.size() << "\n";
}

namespace {

// A local static is built on first use, so the mutex is ready even when called during the start-up
// of other static objects.
std::mutex& mutexAplicacion() {
    static std::mutex m;
    return m;
}

// Returns a reference to the shared pointer itself; callers must hold mutexAplicacion while they
// read or replace it.
std::shared_ptr<Aplicacion>& aplicacionActual() {
    static std::shared_ptr<Aplicacion> a;
    return a;
}

}  // namespace

// Returns a copy of the pointer, so the caller's application stays alive even if another replaces
// it meanwhile. It is null until one is set. The lock covers the pointer, not later use of the
// object.
std::shared_ptr<Aplicacion> application() {
    std::lock_guard l(mutexAplicacion());
    return aplicacionActual();
}

void establecerAplicacion(std::shared_ptr<Aplicacion> app) {
    std::lock_guard l(mutexAplicacion());
    aplicacionActual() = std::move(app);
}

// Must run before a project file is read, so that the reader can make these classes.
void registrarClasesHost() {
    MedidasDeMejora::objetoGrupoMejoras::registrarClasesHost();
    LibreriasQV4Z::menuCerramientos::registrarClasesHost();
    ventanaSubgrupo::registrarClasesHost();
    // Openings travel inside the envelope data; their typed classes belong to the
    // envelope library, which registers them itself. Until then they load as plain objects.
    for (const char* nombre : {"HuecoEstimadas", "HuecoConocidas"}) {
        const ReferenciaClase clase{"Envolvente.objetosEnvolvente", nombre};
        // The check keeps a typed class that was registered earlier from being replaced by the
        // plain one.
        if (!claseHostRegistrada(clase)) registrarClaseHost(clase);
    }
}

// Registers the classes first and publishes the application last, once fully built, so
// application() never returns one under construction. A second call puts a new application in
// place of the current one.
std::shared_ptr<Aplicacion> iniciarAplicacion() {
    registrarClasesHost();
    auto app = std::make_shared<Aplicacion>();
    establecerAplicacion(app);
    return app;
}

}  // namespace qv4z::application
