/*
 * Holds a host project as a snapshot of named attributes and moves it between project files or
 * streams, the running host window and a host building object. The loads fill the attributes; the
 * rating builds datosEdificio from them, and the result queries then read that object, so they
 * need it to exist. The update methods push attributes back into the host's pages, reaching the
 * window through main_(), which throws ErrorQiv when no application runs. Lists read from an
 * attribute are shared with the snapshot, so editing one in place edits the project.
 */
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"

#include <istream>
#include <iterator>
#include <ostream>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"

namespace norv::interfazQiv {

namespace app = qv4z::application;
using qv4z::Valor;

namespace {

// The host's main window, looked up afresh at every step.
std::shared_ptr<app::VentanaPrincipal> main_() {
    // The shared pointer returned keeps the window alive while the caller's expression uses it.
    auto a = app::application();
    if (!a || !a->main) throw ErrorQiv("no host application is running");
    return a->main;
}

// The wall compositions' names, in order; ErrorQiv for a composition without one.
Valor nombresComposiciones(const Valor& composiciones) {
    // The names run parallel to the compositions, the first name belonging to the first
    // composition. That is why a composition without a name raises an error instead of being
    // skipped.
    Valor nombres = Valor::lista();
    for (const Valor& c : composiciones.comoLista()) {
        if (!c.esObjeto() || !c.comoObjeto()->has("nombre"))
            throw ErrorQiv("una composición de cerramiento del proyecto no tiene nombre");
        nombres.push(c.comoObjeto()->get("nombre"));
    }
    return nombres;
}

// Matches derived page classes too; a null entry is simply no match.
template <class Pagina>
bool esPagina(const std::shared_ptr<app::Pagina>& p) {
    return std::dynamic_pointer_cast<Pagina>(p) != nullptr;
}

// Every open page of a kind is closed: removing one does not skip the next.
template <class Pagina, class Pasos>
void cerrarPaginas(Pasos pasos) {
    // The index advances only past a page that stays, because a removal moves the next page into
    // position p. With pages A, X, X, B and X to be closed, both removals happen at p = 1, and B
    // is then passed over. `pasos` must remove entry p, or the loop would not end.
    for (std::size_t p = 0; p < main_()->paneles.size();) {
        if (esPagina<Pagina>(main_()->paneles[p]))
            pasos(p);  // removes entry p
        else
            ++p;
    }
}

// Page p leaves both the notebook and the list of open pages.
void quitarPagina(std::size_t p) {
    // The same index serves the notebook and `paneles`, so a page has to leave both; otherwise
    // later positions would name different pages.
    main_()->notebook1->RemovePage(p);
    auto& paneles = main_()->paneles;
    paneles.erase(paneles.begin() + static_cast<std::ptrdiff_t>(p));
}

template <class Pagina>
bool paginaAbierta() {
    for (const auto& p : main_()->paneles)
        if (esPagina<Pagina>(p)) return true;
    return false;
}

}  // namespace

// The static reference registers the class once, on the first call; later calls return the same
// object.
modelo::Clase& Qiv::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<Qiv>("Qiv").registrar();
    return c;
}

Qiv::Qiv() {
    iniciar();
}

// Blank values for a project that has not been loaded. datosEdificio, zonas, programa,
// datosGenLeidos and versionArchivoGuardado are not among them: they come with a load, a rating or
// a save, so code that reads them must expect them to be absent.
void Qiv::iniciar() {
    set("version", Valor::bytes(""));
    set("datosAdmin", app::datosAdminVacio());
    set("datosGen", app::datosGenVacio());
    set("datosEnvolvente", app::datosEnvolventeVacio());
    set("datosInstalaciones", app::datosInstalacionesVacio());
    set("listadoConjuntosMMUsuario", Valor::lista());
    set("datosAnalisis", app::datosAnalisisVacio());
    set("libreriaVidriosMarcos", Valor::lista());
    set("datosSombras", Valor::lista());
    set("nuevoListadoSombras", Valor::lista());
    set("configuracionInforme", app::configuracionInformeVacia());
    set("diccInformacionExtra", Valor::mapa());
    set("esEdificioExistente", true);
    set("listadoNombresSistemasConstrutivos", Valor::lista());
    set("listadoComposicionesCerramientos", Valor::lista());
    set("filename", Valor::bytes(""));
}

// Turns a missing attribute into an ErrorQiv that names it, for attributes that a blank snapshot
// does not have.
Valor Qiv::atributo(std::string_view nombre) const {
    if (!tieneAtributo(nombre))
        throw ErrorQiv("the host project snapshot has no " + std::string(nombre));
    return getValor(nombre);
}

Valor Qiv::datosEdificio() const {
    return atributo("datosEdificio");
}

Valor Qiv::zonas() const {
    return atributo("zonas");
}

// The version attribute carries two things, written by importarDeAplicacion as "QIVv", the
// version, a space and the programme. The second of the pair is the programme, on which
// creaDatosEdificioQiv relies.
std::pair<std::string, std::string> Qiv::getVersion() const {
    return app::partirVersion(version());
}

// --- host project file --------------------------------------------------------

app::ProyectoHost comoProyectoHost(const Qiv& q) {
    // Gathers what a project file stores. The path, the zones and the rated building stay out, and
    // so do the construction names, which cargarContenido derives again from the compositions. An
    // attribute added here must also be set there, or it is lost when the project is read back.
    app::ProyectoHost p;
    p.version = q.version();
    p.datosAdmin = q.datosAdmin();
    p.datosGen = q.datosGen();
    p.datosEnvolvente = q.datosEnvolvente();
    p.datosInstalaciones = q.datosInstalaciones();
    p.listadoConjuntosMMUsuario = q.listadoConjuntosMMUsuario();
    p.datosAnalisis = q.datosAnalisis();
    p.libreriaVidriosMarcos = q.libreriaVidriosMarcos();
    p.listadoComposicionesCerramientos = q.listadoComposicionesCerramientos();
    p.datosSombras = q.datosSombras();
    p.nuevoListadoSombras = q.nuevoListadoSombras();
    p.configuracionInforme = q.configuracionInforme();
    p.diccInformacionExtra = q.diccInformacionExtra();
    p.esEdificioExistente = q.esEdificioExistente();
    return p;
}

void Qiv::cogerDatosQivEnFormatoPickle(std::ostream& file) const {
    // The whole content is built before the first byte goes out, so an error while building it
    // leaves the stream untouched.
    const std::string contenido = app::escribirRegistrosProyectoHost(comoProyectoHost(*this));
    file.write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
    // Pushes buffered data out now, so that a failed write shows in the test below rather than
    // after the return.
    file.flush();
    if (!file) throw app::ErrorProyectoHost("the host project could not be written");
}

void Qiv::saveQiv(const std::filesystem::path& filename) {
    // Recorded as versionArchivoGuardado only after the write: an exception from it leaves the
    // earlier mark in place.
    const Valor v = version();
    app::guardarContenidoArchivo(filename,
                                 app::escribirRegistrosProyectoHost(comoProyectoHost(*this)));
    set("versionArchivoGuardado", v);
}

// `ruta` chooses the format as well as the path. With a path the content is read as a project file
// and filename is set; with null it is read as bare records and the snapshot keeps the filename it
// had.
void Qiv::cargarContenido(std::string_view contenido, const Valor* ruta, Conjuntos conjuntos) {
    // Everything is read and checked before the first attribute changes; a file's records'
    // items as the host window checks them when it opens it, said in the same words (a stream
    // may hold a blank snapshot, with no version).
    const app::ProyectoHost p =
        ruta ? app::leerProyectoHost(contenido) : app::leerRegistrosProyectoHost(contenido);
    // Nothing is built for a project whose records would not fit in memory.
    comprobarCargaProyecto(p, conjuntos);
    Valor nombres;
    // The names are worked out before the first set, so a nameless composition leaves the snapshot
    // unchanged. The error is rethrown as ErrorProyectoHost, the type that importarDeArchivo
    // catches to put the file's path in front.
    try {
        nombres = nombresComposiciones(p.listadoComposicionesCerramientos);
    } catch (const ErrorQiv& e) {
        throw app::ErrorProyectoHost("registro 9 (listadoComposicionesCerramientos): " +
                                     std::string(e.what()));
    }
    if (ruta) set("filename", *ruta);
    set("version", p.version);
    set("datosAdmin", p.datosAdmin);
    set("datosGen", p.datosGen);
    set("datosGenLeidos", p.datosGen);
    set("datosEnvolvente", p.datosEnvolvente);
    set("datosInstalaciones", p.datosInstalaciones);
    set("listadoConjuntosMMUsuario", p.listadoConjuntosMMUsuario);
    set("datosAnalisis", p.datosAnalisis);
    set("libreriaVidriosMarcos", p.libreriaVidriosMarcos);
    set("listadoComposicionesCerramientos", p.listadoComposicionesCerramientos);
    set("datosSombras", p.datosSombras);
    set("nuevoListadoSombras", p.nuevoListadoSombras);
    set("configuracionInforme", p.configuracionInforme);
    set("diccInformacionExtra", p.diccInformacionExtra);
    set("esEdificioExistente", p.esEdificioExistente);
    set("listadoNombresSistemasConstrutivos", nombres);
}

// Reads the stream to its end, so the project's records must be the last thing in it.
void Qiv::importarDeFormatoPickle(std::istream& file) {
    const std::string contenido((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
    if (file.bad()) throw app::ErrorProyectoHost("no se ha podido leer el proyecto del anfitrión");
    cargarContenido(contenido, nullptr, Conjuntos::calificados);
}

void Qiv::importarDeArchivo(const std::filesystem::path& filename, Conjuntos conjuntos) {
    const std::string contenido = app::leerContenidoArchivo(filename);
    const Valor ruta = Valor::texto(filename.string());
    // Adds the path to what went wrong: a nameless composition in casa.qiv reads "casa.qiv:
    // registro 9 (listadoComposicionesCerramientos): ...". A limit error takes the path through
    // its own en() instead of being rebuilt as a general one.
    try {
        cargarContenido(contenido, &ruta, conjuntos);
    } catch (const app::ErrorLimiteProyectoHost& e) {
        throw e.en(filename.string());
    } catch (const app::ErrorProyectoHost& e) {
        throw app::ErrorProyectoHost(filename.string() + ": " + e.what());
    }
}

// --- import from the running host or a building object -------------------------

void Qiv::importarDeAplicacion(Conjuntos conjuntos) {
    {
        // The size check and the programme's type check come before the first set, so a project
        // refused by either leaves the snapshot as it was.
        auto m = main_();
        comprobarCargaProyecto(m->proyecto(), conjuntos);
        // The window holds the programme as cp1252 bytes while the version is UTF-8 text, hence
        // the conversion below; creaDatosEdificioQiv makes the opposite one.
        if (!m->programa.esBytes())
            throw ErrorQiv("the host's programme name is not an 8-bit text");
        set("version", Valor::texto("QIVv" + m->version.comoTexto() + " " +
                                    qv4z::cp1252AUtf8(m->programa.crudo())));
    }
    set("datosAdmin", main_()->panelDatosAdministrativos->cogerDatos());
    // The page's list is processed in place: the host's own is kept beside it.
    const Valor general = main_()->panelDatosGenerales->cogerDatos();
    set("datosGenLeidos", general.esLista() ? Valor::lista(general.comoLista()) : general);
    set("datosGen", procesarDatosGeneralesQiv(general));
    set("datosEnvolvente", main_()->panelEnvolvente->cogerDatos());
    set("datosInstalaciones", main_()->panelInstalaciones->cogerDatos());
    set("listadoConjuntosMMUsuario", main_()->listadoConjuntosMMUsuario);
    set("datosAnalisis", main_()->panelAnalisisEconomico->cogerDatos());
    set("libreriaVidriosMarcos", main_()->libreriaVidriosMarcos);
    set("datosSombras", main_()->datosSombras);
    set("nuevoListadoSombras", main_()->nuevoListadoSombras);
    // An empty list here means no report settings. The blank configuration takes its place, so the
    // snapshot has the same form as after iniciar().
    if (main_()->configuracionInforme == Valor::lista())
        set("configuracionInforme", app::configuracionInformeVacia());
    else
        set("configuracionInforme", main_()->configuracionInforme);
    set("diccInformacionExtra", main_()->diccInformacionExtra);
    set("esEdificioExistente", main_()->esEdificioExistente);
    set("listadoComposicionesCerramientos", main_()->listadoComposicionesCerramientos);
    set("filename", main_()->filename);
}

// Although `datos` is passed by value, it shares its list with the caller, so the items change
// there too. importarDeAplicacion relies on its separate copy in datosGenLeidos to keep the values
// as the host gave them.
Valor Qiv::procesarDatosGeneralesQiv(Valor datos) const {
    namespace G = app::datosGen;
    // An index needs a size at least one greater than itself, hence <= and not <.
    if (!datos.esLista() || datos.size() <= static_cast<std::size_t>(G::ventilacion))
        throw ErrorQiv("the host's general data must be a list of at least 17 items");
    for (int i : {G::superficie, G::alturaLibre, G::numeroPlantas, G::consumoACS})
        datos[i] = procesadoValoresFlotantes(datos[i]);
    const Valor& ensayo = datos[G::ensayoEstanqueidad];
    // Checked before the items are read below. A longer sequence is accepted, but what follows its
    // third item is not carried over.
    if (!ensayo.esSecuencia() || ensayo.size() < 3)
        throw ErrorQiv("the host's air-tightness test (general data item 13) needs three items");
    Valor primero = ensayo[G::ensayo::realizado];
    // Puts a new list in the item's place instead of changing the old one inside, and keeps the
    // first entry unconverted. `ensayo` refers to this very item, so after the assignment it shows
    // the new list.
    datos[G::ensayoEstanqueidad] =
        Valor::lista({primero, procesadoValoresFlotantes(ensayo[G::ensayo::q50]),
                      procesadoValoresFlotantes(ensayo[G::ensayo::n50])});
    datos[G::ventilacion] = procesadoValoresFlotantes(datos[G::ventilacion]);
    return datos;
}

void Qiv::importarDeDatosEdificio(Valor datosEdificio, Valor listadoConjuntosMM,
                                  Valor datosAnalisisEconomico, Valor versionQiv) {
    set("version", versionQiv);
    if (!datosEdificio.esObjeto()) throw ErrorQiv("no host building object to import");
    // datosGenerales, esEdificioExistente and subgrupos are read without asking has(), so the
    // object is expected to carry them. Its subgrupos become the attribute zonas, which
    // creaDatosEdificioQiv and listadoZonas use when the envelope data holds no zones.
    const auto obj = datosEdificio.comoObjeto();
    set("datosGen", obj->get("datosGenerales"));
    set("datosGenLeidos", datosGen());
    // The building object may lack these: the snapshot keeps its own then.
    for (const char* nombre : {"datosEnvolvente", "datosInstalaciones", "datosSombras"})
        if (obj->has(nombre)) set(nombre, obj->get(nombre));
    set("esEdificioExistente", obj->get("esEdificioExistente"));
    set("listadoConjuntosMMUsuario", listadoConjuntosMM);
    set("datosAnalisis", datosAnalisisEconomico);
    set("zonas", obj->get("subgrupos"));
}

// --- rating and queries ------------------------------------------------------------

void Qiv::creaDatosEdificioQiv() {
    namespace de = qv4z::datosEdificio;
    const std::string programaTexto = getVersion().second;
    const std::string enCp1252 = qv4z::utf8ACp1252(programaTexto);
    // Converting there and back must give the same text. A character that cp1252 lacks cannot
    // survive this, and the building would otherwise be made for an altered programme name.
    if (qv4z::cp1252AUtf8(enCp1252) != programaTexto)
        throw ErrorQiv("the programme \"" + programaTexto + "\" cannot be written in cp1252");
    set("programa", Valor::bytes(enCp1252));

    // Zones come from the envelope's fourth item if there is one, else from the attribute zonas,
    // else they are an empty list. Envelope data of three items therefore falls back to the zones
    // kept by importarDeDatosEdificio.
    Valor subgrupos;
    const Valor env = datosEnvolvente();
    if (env.esSecuencia() && env.size() > 3)
        subgrupos = env[3];
    else if (tieneAtributo("zonas"))
        subgrupos = getValor("zonas");
    else
        subgrupos = Valor::lista();

    // Compared as bytes because programa was stored as bytes just above; that set must come first,
    // as this choice and the arguments both read it.
    const bool residencial = programa() == Valor::bytes("Residencial");
    de::Args args{
        .datosGenerales = datosGen(),
        .datosEnvolvente = env,
        .datosInstalaciones = datosInstalaciones(),
        .programa = programa(),
        .subgrupos = subgrupos,
        .datosSombras = datosSombras(),
        .escala = {},
        .esEdificioExistente = esEdificioExistente(),
    };
    set("datosEdificio", Valor(std::shared_ptr<qv4z::ObjetoHost>(
                             de::edificioDelPrograma(std::move(args), residencial))));
}

// The building is made anew for each rating, so changes to the attributes since the last one
// count. The figures land in the object the snapshot holds, where resultados() and getCasoValido()
// find them.
void Qiv::calculoCalificacion() {
    creaDatosEdificioQiv();
    // The attribute holds the general host object; calificacion() belongs to the building class,
    // hence the cast.
    auto obj =
        std::dynamic_pointer_cast<qv4z::datosEdificio::datosEdificio>(datosEdificio().comoObjeto());
    if (!obj) throw ErrorQiv("datosEdificio is not a host building object");
    obj->calificacion();
}

Valor Qiv::resultados() const {
    return datosEdificio().comoObjeto()->get("datosResultados");
}

bool Qiv::getCasoValido() const {
    return datosEdificio().comoObjeto()->get("casoValido").verdad();
}

// Read from the general data and not from the building, so it needs no rating, only a datosGen
// long enough to have this item.
Valor Qiv::getNormativaVigente() const {
    return datosGen()[app::datosGen::normativaVigente];
}

Valor Qiv::getTipoEdificio() const {
    return datosGen()[app::datosGen::tipoEdificio];
}

Valor Qiv::listadoCerramientos() const {
    return datosEnvolvente()[app::datosEnvolvente::elementos];
}

Valor Qiv::listadoHuecos() const {
    return datosEnvolvente()[app::datosEnvolvente::huecos];
}

Valor Qiv::listadoPuentesTermicos() const {
    return datosEnvolvente()[app::datosEnvolvente::puentesTermicos];
}

// Prefers the zones inside the envelope data. If that is too short, zonas() answers and throws
// ErrorQiv when the attribute is missing, whereas creaDatosEdificioQiv goes on with an empty list.
Valor Qiv::listadoZonas() const {
    const Valor env = datosEnvolvente();
    if (env.esSecuencia() && env.size() > static_cast<std::size_t>(app::datosEnvolvente::zonas))
        return env[app::datosEnvolvente::zonas];
    return zonas();
}

// Returns a new list with the matching groups themselves, in their original order; borrarConjunto
// depends on getting the same objects. No match gives an empty list, not an error.
Valor Qiv::filterMedidaMejora(std::string_view nombreAtributo, const Valor& valor) const {
    Valor res = Valor::lista();
    const Valor grupos = listadoConjuntosMMUsuario();
    for (const Valor& g : grupos.comoLista())
        if (g.comoObjeto()->get(nombreAtributo) == valor) res.push(g);
    return res;
}

void Qiv::borrarConjunto(const Valor& nombreConjunto) {
    const Valor encontrados = filterMedidaMejora("nombre", nombreConjunto);
    if (encontrados.empty())
        throw ErrorQiv("no measure group is named \"" + nombreConjunto.strEnMensaje() + "\"");
    // Shares the snapshot's list, so the erase below changes the attribute without another set().
    Valor lista = listadoConjuntosMMUsuario();
    qv4z::Lista& grupos = lista.comoLista();
    for (auto it = grupos.begin(); it != grupos.end(); ++it) {
        // Compares identity and not content: of two groups with the same name, only the first is
        // removed.
        if (it->mismoObjeto(encontrados[0])) {
            grupos.erase(it);
            // Leaves at once, because the erase has invalidated the iterator.
            return;
        }
    }
}

void Qiv::eliminarInstanciasConjuntos() {
    const Valor grupos = listadoConjuntosMMUsuario();
    // Writes the 8-bit text "None", not a none value. The groups are shared objects, so the change
    // is seen wherever they are held.
    for (const Valor& g : grupos.comoLista())
        g.comoObjeto()->set("conjuntomedidamejora", Valor::bytes("None"));
}

// --- host pages ------------------------------------------------------------------------

void Qiv::actualizarInformacionExtra() {
    const Valor v = diccInformacionExtra();
    main_()->diccInformacionExtra = v;
}

void Qiv::actualizarPanelGeneracionInforme() {
    const Valor v = configuracionInforme();
    main_()->configuracionInforme = v;
}

void Qiv::actualizarPatronesSombra() {
    const Valor sombras = datosSombras();
    main_()->datosSombras = sombras;
    const Valor nuevo = nuevoListadoSombras();
    main_()->nuevoListadoSombras = nuevo;
}

void Qiv::actualizarPanelDatosAdministrativosQiv() {
    auto pagina = main_()->panelDatosAdministrativos;
    pagina->cargarDatos(datosAdmin());
}

void Qiv::actualizarPanelDatosGeneralesQiv() {
    auto pagina = main_()->panelDatosGenerales;
    pagina->cargarDatos(datosGen());
}

void Qiv::actualizarPanelEnvolvente() {
    // The names and compositions reach the window before the page loads its data, so the window
    // already has this project's lists when cargarDatos runs.
    const Valor nombres = listadoNombresSistemasConstrutivos();
    main_()->listadoCerramientos = nombres;
    const Valor composiciones = listadoComposicionesCerramientos();
    main_()->listadoComposicionesCerramientos = composiciones;
    main_()->panelEnvolvente->panelBotones->OnVistaNormalBoton(nullptr);
    auto pagina = main_()->panelEnvolvente;
    pagina->cargarDatos(datosEnvolvente());
}

void Qiv::actualizarPanelInstalaciones() {
    main_()->panelInstalaciones->panelBotones->OnVistaNormalBoton(nullptr);
    auto pagina = main_()->panelInstalaciones;
    pagina->cargarDatos(datosInstalaciones());
}

void Qiv::actualizarPanelCalificacionEnAplicacionQiv() {
    // With the rating page closed nothing is read, so an unrated snapshot passes. With it open,
    // datosEdificio must exist, or the call below throws ErrorQiv.
    if (!paginaAbierta<app::panelCalificacion>()) return;
    auto pagina = main_()->panelCalificacion;
    pagina->cargarDatos(datosEdificio());
}

void Qiv::actualizarPanelAnalisisEconomicoPreciosEnergiaEnAplicacionQiv() {
    auto pagina = main_()->panelAnalisisEconomico->panelDatosEconomicos;
    pagina->cargarDatos(datosAnalisis()[app::datosAnalisis::precios]);
}

void Qiv::actualizarPanelAnalisisEconomicoCosteMedidasEnAplicacionQiv() {
    auto pagina = main_()->panelAnalisisEconomico->panelCosteMedidas;
    pagina->cargarDatos(datosAnalisis()[app::datosAnalisis::costes]);
}

// Prices and costs are loaded first, so both pages show this snapshot when the balance sheet takes
// in the measure sets. The page-change handler is called last, with no event.
void Qiv::actualizarPanelAnalisisEconomicoEnAplicacionQiv() {
    actualizarPanelAnalisisEconomicoPreciosEnergiaEnAplicacionQiv();
    actualizarPanelAnalisisEconomicoCosteMedidasEnAplicacionQiv();
    main_()->panelAnalisisEconomico->hojaBalance->incluirConjuntosMedidas();
    main_()->panelAnalisisEconomico->onNotebookChanged(nullptr);
}

void Qiv::actualizarPanelMMEnAplicacionQiv() {
    const Valor grupos = listadoConjuntosMMUsuario();
    // The window gets the list even when the page is closed; only an open page is rebuilt from it.
    main_()->listadoConjuntosMMUsuario = grupos;
    if (paginaAbierta<app::panelMedidasMejora>())
        main_()->panelMedidasMejora->abrirPanelMedidasMejora();
}

void Qiv::recalcularMMYActualizarPanel() {
    if (paginaAbierta<app::panelMedidasMejora>()) main_()->notebook1->recalcularMedidasDeMejora();
}

void Qiv::recalcularAnalisisEconomicoYActualizarPanel() {
    // Unlike recalcularMMYActualizarPanel, this does not ask whether a page is open.
    main_()->notebook1->recalcularAnalisisEconomico();
}

void Qiv::abrirProyectoNuevoEnBlancoEnAplicacionQiv() {
    main_()->OnMenuFileOpenNuevo(nullptr);
}

void Qiv::actualizarPanelesCasoBaseAplicacionQiv() {
    actualizarPanelDatosAdministrativosQiv();
    actualizarPanelDatosGeneralesQiv();
    actualizarPatronesSombra();
    actualizarPanelEnvolvente();
    actualizarPanelInstalaciones();
    actualizarPanelCalificacionEnAplicacionQiv();
    actualizarInformacionExtra();
}

void Qiv::actualizarTodosLosPanelesEnAplicacionQiv() {
    // The base case goes first, then the measure sets, then the economic analysis: the window has
    // to hold this snapshot's sets by the time incluirConjuntosMedidas runs.
    actualizarPanelesCasoBaseAplicacionQiv();
    actualizarPanelMMEnAplicacionQiv();
    actualizarPanelAnalisisEconomicoEnAplicacionQiv();
    actualizarPanelGeneracionInforme();
    actualizarInformacionExtra();
}

void Qiv::cerrarPanelCalificacionEnAplicacionQiv() {
    cerrarPaginas<app::panelCalificacion>(quitarPagina);
}

void Qiv::cerrarPanelMMEnAplicacionQiv() {
    // The steps run once for each page closed, so with none open the menu and the button stay as
    // they are. The menu entry and button are enabled again so that the page can be reopened.
    cerrarPaginas<app::panelMedidasMejora>([](std::size_t p) {
        main_()->menuCalificar->GetMenuItems().at(1)->Enable(true);
        main_()->botonMejoras11->Enable(true);
        quitarPagina(p);
        main_()->panelMedidasMejora->Show(false);
    });
}

void Qiv::cerrarPanelAnalisisEconomicoEnAplicacionQiv() {
    // The open page is recognised by the class Panel1, while the window reaches the panel as
    // panelAnalisisEconomico. Its menu entry is at position 2; that of the measure sets is at 1.
    cerrarPaginas<app::Panel1>([](std::size_t p) {
        main_()->menuCalificar->GetMenuItems().at(2)->Enable(true);
        main_()->botonEconomico11->Enable(true);
        quitarPagina(p);
        main_()->panelAnalisisEconomico->Show(false);
    });
}

}  // namespace norv::interfazQiv
