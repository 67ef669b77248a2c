// The maker's catalogue in the local database "bbdd.dat" and in memory: loaded at start-up
// (getInformacionBD) and its missing pictures put back at later openings (completarImagenes).
// The load is kept in files by concern beside this one, each opening with what it keeps to and
// using only those before it here: the database's working copy (copiaDeTrabajo); the record of
// the pictures a load puts in place and the answer to one killed meanwhile
// (colocacionInterrumpida); the folders' locks, what killed loads left and the wait for another
// program's hold of the database (bloqueoCarpetas); the pictures staged and set aside
// (imagenesApartadas); the wait for a server (esperaServidor); the download's sequences
// (descarga); the heal of missing pictures (completarImagenes); the start-up (cargaCatalogo.cpp).
// Their own headers are for one another; callers use this one.
#pragma once

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/catalogo/catalogo.h"

namespace norv::cargaCatalogo {

using GrupoMaterialInterfazQiv = interfazQiv::GrupoMaterial;
using MaterialInterfazQiv = interfazQiv::Material;
using ComponeInterfazQiv = interfazQiv::Compone;
using CerramientoBDInterfazQiv = interfazQiv::CerramientoBD;
using norvModels::Caracteristicas;
using norvModels::ElementoAsociado;
using norvModels::InformacionInforme;
using norvModels::Producto;
using norvModels::Solucion;
using norvModels::TipoSolucion;
using norvModels::VersionActual;

// Where the catalogue comes from and goes to: by default (ajustesDeTablas) the settings in use,
// whose file each opening of the plug-in takes afresh, and the folders of tablasPermanentes.
struct AjustesCatalogo {
    std::string server;          // no trailing "/"
    std::string serverImagenes;  // ends with "/"
    std::string fabricante;
    std::filesystem::path DirectorioComplemento;  // the snapshot files and pictures
    std::filesystem::path rutaBD;
    std::filesystem::path DirectorioImagenesLibreriaMateriales;
    std::filesystem::path DirectorioImagenesVistas;
    std::filesystem::path DirectorioImagenesProductos;
    std::filesystem::path DirectorioImagenesInforme;
    // Authorities the load's requests check the server against; empty: the HTTPS layer's.
    std::string certificadosCA;
    // False: the local catalogue (on first use, the snapshot) without asking the server, as
    // after an update made a moment ago.
    bool consultarServidor = true;
    // How long a start-up waits for another process's on the same documents folder.
    std::chrono::milliseconds esperaOtraCarga = std::chrono::minutes(5);
    // Time limit of each request to the servers (10 s to connect, or this when shorter). A
    // server that has not answered one in time is asked nothing more in that start-up.
    std::chrono::seconds limitePeticion = std::chrono::seconds(120);
};
AjustesCatalogo ajustesDeTablas();

// What the user sees of a download: the dialog in the windows, lines on the command line.
class Progreso {
  public:
    virtual ~Progreso() = default;
    virtual void iniciar(const std::string& /*titulo*/, const std::string& /*mensaje*/) {}
    virtual void actualizar(int /*valor*/) {}
    // A long transfer under way ("descargaProducto: 2.0 MB").
    virtual void detalle(const std::string& /*texto*/) {}
    virtual void cerrar() {}
    // The server is being waited for, before any download (the version check): the windows
    // show the download's dialog already; the command line says nothing until one starts.
    virtual void esperar(const std::string& /*titulo*/, const std::string& /*mensaje*/) {}
    // A transfer is still under way, also while the server sends nothing (about once a
    // second then): the dialog repaints.
    virtual void latido() {}
    // Another load holds a folder this one needs (the documents folder, a picture folder), or
    // another program the database, and this one waits for it to end: the windows show their
    // wait box with these texts until finEsperaOtraCarga, latido about every 50 ms meanwhile;
    // the command line has said it in a warning already.
    virtual void esperarOtraCarga(const std::string& /*titulo*/, const std::string& /*mensaje*/) {}
    virtual void finEsperaOtraCarga() {}
};

// How a start-up ended.
struct ResultadoInicio {
    enum class Via { local, instantanea, descarga } via = Via::local;
    std::string aviso;  // why the server was not used (also logged), empty when it was
    // Pictures a downloaded local catalogue lacked (or had cut short or damaged) that the
    // server did not give whole now.
    int imagenesFallidas = 0;
    int imagenesRepuestas = 0;  // snapshot pictures missing or damaged, back in place
    // Pictures a downloaded local catalogue lacked (or had cut short or damaged), fetched from
    // the server now.
    int imagenesDescargadas = 0;
    // What the user is to be told beside the counts (also logged): a damaged local catalogue
    // put back, a damaged installation.
    std::vector<std::string> incidencias;
};

// The shipped snapshot cannot be used (tablasPermanentes).
using tablasPermanentes::InstalacionDanada;

// The pictures the snapshot's rows name that the plug-in's folder lacks: the report would miss
// them, and no load of the catalogue can put them back. A snapshot file that cannot be read
// names none (the load says why).
std::vector<std::filesystem::path> imagenesQueFaltanEnLaInstalacion(
    const std::filesystem::path& directorioComplemento);
using tablasPermanentes::textoImagenQueFalta;

// A local catalogue that cannot be used and cannot be put back now: a downloaded one, damaged
// or refused, with the server out of reach. Its text names the database, says why and what to
// do.
class CatalogoInutilizable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The line the user reads when the start-up fails, on the command line and in the windows:
// "No se puede cargar el catálogo en «<rutaBD>»: <reason, and what to do>".
std::string mensajeFalloCatalogo(const std::filesystem::path& rutaBD, const std::exception& e);

ResultadoInicio getInformacionBD(const AjustesCatalogo& a, Progreso& progreso);

// Once the catalogue is in memory (getInformacionBD), the pictures it names that its folders
// lack, or hold cut short or damaged, put back, the catalogue in use kept: one of the snapshot's
// version takes them from the plug-in's folder, a downloaded one from the server (within the
// request limit, the wait shown as getInformacionBD shows it). The windows run it at every
// opening of the plug-in after the first of a host session. Nothing is asked or written when
// none is missing, nor when another process has put another database in place since. Never
// throws: pictures that do not come, and a failure (a full disk), are said in incidencias.
ResultadoInicio completarImagenes(const AjustesCatalogo& a, Progreso& progreso);
void getInformacionBD();
// getInformacionBD with every failure caught and logged as one warning "Exception: ...".
void comprobacionBDDescargaServidor();
void comprobacionBDDescargaServidor(const AjustesCatalogo& a, Progreso& progreso);

// Registers the version records of the database, keeps the last one's version in
// vg().versionActualBD and asks the server whether it is current. Server failures propagate.
bool comprobarVersion(const AjustesCatalogo& a);

// Creates the version table and writes one record per row ({pk, fields}); each row's fields
// get "id" = pk.
void rellenarVersionActual(nlohmann::json& lista);

// The ten snapshot tables in load order, with the class each fills.
struct TablaInstantanea {
    const char* archivo;
    modelo::Clase& (*clase)();
};
const std::vector<TablaInstantanea>& tablasInstantanea();

// Fills a new database from the snapshot (ten tables, then the version), copies the shipped
// pictures into the picture folders and only then puts the database in place.
void cargarJsonBD(const AjustesCatalogo& a);

// Replaces the catalogue with the server's: the main sequence behind the progress, and on a
// failure a reduced one without progress values (the dialog stays while it runs). The reduced
// one fetches of the pictures the main one adds (the report's, the thumbnails) only those
// neither here nor brought by the main one. A picture the server does not give whole fails a
// sequence, which says how many of those it asked for did not come: the catalogue is taken only
// with all of them, and they go into their folders only then. Throws when the reduced one fails
// too. Once done, the shared state's version is the downloaded one.
void descargarDatos(const AjustesCatalogo& a, Progreso& progreso);

// U-value (W/m²K, layers' e/λ only, no surface resistances) and mass per m² of the layers of
// one construction; air cavities ("Cámaras de aire") add no mass. Throws ErrorConstruccion
// naming the construction and the layer for no layers, an unknown material, λ 0 or a value
// that is not a number.
struct ValoresCompuestos {
    double transmitancia;
    double pesoM2;
};
class ErrorConstruccion : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
ValoresCompuestos calculo_cerramiento_compuesto(
    const std::vector<std::shared_ptr<ComponeInterfazQiv>>& lista_materiales);

// One stored construction per run of consecutive layers with one name, each layer's
// construction name written to the standard output.
void crearCerramientos();

// The eleven classes the catalogue fills, in load order.
std::vector<modelo::Clase*> clasesCargadas();

}  // namespace norv::cargaCatalogo
