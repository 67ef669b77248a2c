#include "norv/cargaCatalogo/cargaCatalogo.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/librerias/conexionServidorZenbrova_v2311/enlaceRemoto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/pdf/maquetacion/imagen.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/libreriaQV4Z/funcionesBD.h"
#include "plataforma/libreriaQV4Z/https.h"
#include "plataforma/miDjangoModel_v122/conexion.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::cargaCatalogo {

namespace fs = std::filesystem;
namespace bd = libreriaQV4Z::funcionesBD;
namespace https = libreriaQV4Z::https;
using estadoComun::vg;
using nlohmann::json;

AjustesCatalogo ajustesDeTablas() {
    const auto& t = tablasPermanentes::tablas();
    const auto& c = tablasPermanentes::configuracion();
    AjustesCatalogo a{t.server,
                      t.serverImagenes,
                      std::string(tablasPermanentes::fabricante),
                      t.DirectorioComplemento,
                      t.rutaBD,
                      t.DirectorioImagenesLibreriaMateriales,
                      t.DirectorioImagenesVistas,
                      t.DirectorioImagenesProductos,
                      t.DirectorioImagenesInforme,
                      c.certificadosCA};
    a.limitePeticion = std::chrono::seconds(c.segundosPorPeticion);
    return a;
}

const std::vector<TablaInstantanea>& tablasInstantanea() {
    static const std::vector<TablaInstantanea> t = {
        {"grupo.json", &GrupoMaterialInterfazQiv::claseModelo},
        {"material.json", &MaterialInterfazQiv::claseModelo},
        {"compone.json", &ComponeInterfazQiv::claseModelo},
        {"cerramiento.json", &CerramientoBDInterfazQiv::claseModelo},
        {"elementos.json", &ElementoAsociado::claseModelo},
        {"informacionInforme.json", &InformacionInforme::claseModelo},
        {"tipoSolucion.json", &TipoSolucion::claseModelo},
        {"producto.json", &Producto::claseModelo},
        {"caracteristicas.json", &Caracteristicas::claseModelo},
        {"solucion.json", &Solucion::claseModelo},
    };
    return t;
}

std::vector<modelo::Clase*> clasesCargadas() {
    std::vector<modelo::Clase*> r;
    for (const auto& t : tablasInstantanea()) r.push_back(&t.clase());
    r.push_back(&VersionActual::claseModelo());
    return r;
}

namespace {

using qv4z::motivos::sinPuntoFinal;
using tablasPermanentes::textoImagenesQueFaltan;
using tablasPermanentes::textoInstalacionDanada;

const char* kArchivoVersion = "versionActual.json";
const char* kPalabraFabricante = "NORV-";

// The records of the classes rebuilt from the database, replacing those in memory; the
// project's start-up keeps them when it empties the registries. Each record is checked against
// its class, `origen` naming where its rows came from (nothing for the server, which the
// caller names); a record refused, a missing table or an empty one (the catalogue needs every
// table it fills) leaves the classes empty. Tables are checked in load order, so an empty one is
// said before the rows that would miss it.
void reconstruirRegistros(const std::vector<modelo::Clase*>& clases, const std::string& origen) {
    const auto vaciar = [&] {
        for (auto it = clases.rbegin(); it != clases.rend(); ++it) (*it)->reset();
    };
    vaciar();
    std::vector<std::shared_ptr<modelo::Model>> hechos;
    try {
        for (auto* c : clases) {
            for (auto& r : bd::generarInstanciasComprobadas(*c, origen))
                hechos.push_back(std::move(r));
            if (c->numeroRegistros() == 0)
                throw bd::ErrorDatos((origen.empty() ? "" : origen + ": ") + "la tabla " +
                                     c->nombreTablaSqlite() + " no tiene ninguna fila");
        }
    } catch (...) {
        vaciar();
        throw;
    }
    interfazQiv::conservarRegistrosCatalogo(hechos);
}

void ponerRutas(const fs::path& ruta) {
    for (auto* c : clasesCargadas()) c->setRutaBaseDatos(ruta.string());
}

// The damaged database a heal replaces, kept beside it under a name that says so and never over
// an earlier one: "bbdd-dañado.dat", then "bbdd-dañado-2.dat", ... The same bytes linked under
// the new name where the file system allows it, copied elsewhere. Its path.
fs::path guardarDanado(const fs::path& rutaBD) {
    for (int n = 1;; ++n) {
        const fs::path copia = rutaBD.parent_path() / (rutaBD.stem().string() + "-dañado" +
                                                       (n > 1 ? "-" + std::to_string(n) : "") +
                                                       rutaBD.extension().string());
        std::error_code e;
        if (fs::exists(fs::symlink_status(copia, e))) continue;
        fs::create_hard_link(rutaBD, copia, e);
        if (!e) return copia;
        if (e == std::errc::file_exists) continue;
        try {
            qv4z::archivoAtomico::copiarBytes(rutaBD, copia);
            if (!modelo::sincronizarArchivo(copia))
                qv4z::archivoAtomico::lanzarFallo(
                    copia, {errno ? errno : EIO, std::generic_category()},
                    "no se puede guardar la copia del catálogo dañado");
        } catch (...) {
            fs::remove(copia, e);
            throw;
        }
        return copia;
    }
}

// The file beside the catalogue database a load writes before it takes its place.
fs::path rutaDeTrabajo(const fs::path& rutaBD) {
    fs::path r = rutaBD;
    r += ".nuevo";
    return r;
}

// A file beside the catalogue database that every loaded class writes to until it is renamed
// over the database. Destroyed unconfirmed, it is removed and the classes point back where
// they pointed before.
class CopiaDeTrabajo {
  public:
    // `origen` names where the new rows come from. With `danado`, the database the work
    // replaces is damaged: it is kept (guardarDanado) just before, and its copy's path written
    // there.
    CopiaDeTrabajo(const fs::path& rutaBD, bool copiar, std::string origen,
                   fs::path* danado = nullptr)
        : rutaBD_(rutaBD), origen_(std::move(origen)), danado_(danado) {
        trabajo_ = rutaDeTrabajo(rutaBD);
        for (auto* c : clasesCargadas()) anteriores_.emplace_back(c, c->rutaBaseDatos());
        fs::create_directories(rutaBD.parent_path());
        fs::remove(trabajo_);
        if (copiar && fs::exists(rutaBD)) modelo::copiarBaseDatos(rutaBD, trabajo_);
        modelo::marcarArchivoDeTrabajo(trabajo_.string(), true);
        ponerRutas(trabajo_);
    }
    CopiaDeTrabajo(const CopiaDeTrabajo&) = delete;
    CopiaDeTrabajo& operator=(const CopiaDeTrabajo&) = delete;
    ~CopiaDeTrabajo() {
        modelo::marcarArchivoDeTrabajo(trabajo_.string(), false);
        if (confirmada_) return;
        std::error_code e;
        fs::remove(trabajo_, e);
        for (auto& [c, r] : anteriores_) c->setRutaBaseDatos(r);
    }
    const fs::path& ruta() const { return trabajo_; }

    // Runs `f` on the copy. A fault of the copy's file (a full disk, a locked or damaged file)
    // is told as one of the database the user knows.
    template <class F>
    void trabajar(F&& f) const {
        try {
            f();
        } catch (const modelo::ErrorArchivoBaseDatos& e) {
            if (e.ruta() != trabajo_.string()) throw;
            throw modelo::ErrorArchivoBaseDatos(rutaBD_.string(), e.motivo(), e.detalle());
        }
    }

    // The work replaces the database; the records in memory are rebuilt from it, and checked,
    // before it does, and `antes` runs between the two.
    void confirmar(const std::function<void()>& antes = {}) {
        if (!modelo::sincronizarArchivo(trabajo_))
            qv4z::archivoAtomico::lanzarFallo(rutaBD_,
                                              {errno ? errno : EIO, std::generic_category()},
                                              "no se puede guardar la base de datos");
        trabajar([&] { reconstruirRegistros(clasesCargadas(), origen_); });
        if (antes) antes();
        if (danado_ && fs::exists(rutaBD_)) *danado_ = guardarDanado(rutaBD_);
        try {
            fs::rename(trabajo_, rutaBD_);
        } catch (...) {
            // The damaged database stays where it was: no copy of it is needed.
            std::error_code e;
            if (danado_ && !danado_->empty()) fs::remove(*danado_, e);
            throw;
        }
        confirmada_ = true;
        ponerRutas(rutaBD_);
    }

  private:
    fs::path rutaBD_;
    std::string origen_;
    fs::path* danado_;
    fs::path trabajo_;
    std::vector<std::pair<modelo::Clase*, std::optional<std::string>>> anteriores_;
    bool confirmada_ = false;
};

std::string versionDeFilas(const json& filas, const std::string& origen) {
    if (filas.empty() || !filas.back().is_object() || !filas.back().contains("fields") ||
        !filas.back()["fields"].is_object() || !filas.back()["fields"].contains("version") ||
        !filas.back()["fields"]["version"].is_string())
        throw bd::ErrorDatos(origen + ": la última fila no trae el texto version");
    return filas.back()["fields"]["version"].get<std::string>();
}

bool preguntarServidor(const AjustesCatalogo& a) {
    return bd::OnComprobarVersionBDActual(a.server, "esLaVersionActual", a.fabricante,
                                          vg().versionActualBD);
}

std::string textoCampo(const bd::Fila& f, std::string_view campo) {
    for (const auto& [n, v] : f.campos)
        if (n == campo && v.esValor() && v.valor().esUnicode()) return v.valor().comoTexto();
    return {};
}

// ---------------------------------------------------------------------------
// Pictures

// One picture of each row of a table: its folder here, its folder on the server (and in the
// snapshot, under "imagenes"), the prefix of its name.
struct Imagen {
    fs::path AjustesCatalogo::*directorio;
    const char* carpetaUrl;
    const char* prefijo;
    bool enLaReducida;  // the reduced sequence of a download fetches it whatever is here
};

// The tables whose rows name pictures, with the pictures of each row in the order they are
// fetched.
struct ImagenesDeTabla {
    const char* archivo;  // the snapshot's file
    modelo::Clase& (*clase)();
    std::vector<Imagen> imagenes;
};

const std::vector<ImagenesDeTabla>& imagenesPorTabla() {
    using A = AjustesCatalogo;
    static const std::vector<ImagenesDeTabla> t = {
        {"material.json",
         &MaterialInterfazQiv::claseModelo,
         {{&A::DirectorioImagenesLibreriaMateriales, "qiv", "", true}}},
        // The report draws a report row's picture in place of its solution type's.
        {"informacionInforme.json",
         &InformacionInforme::claseModelo,
         {{&A::DirectorioImagenesInforme, "informe", "", false}}},
        {"tipoSolucion.json",
         &TipoSolucion::claseModelo,
         {{&A::DirectorioImagenesVistas, "vistas", "", true},
          {&A::DirectorioImagenesInforme, "informe", "", false}}},
        {"producto.json",
         &Producto::claseModelo,
         {{&A::DirectorioImagenesProductos, "productos", "", true},
          {&A::DirectorioImagenesProductos, "productos", "mini_", false},
          {&A::DirectorioImagenesInforme, "informe", "", false}}},
    };
    return t;
}

const ImagenesDeTabla& imagenesDe(modelo::Clase& c) {
    for (const auto& t : imagenesPorTabla())
        if (&t.clase() == &c) return t;
    throw std::logic_error("la tabla " + c.nombreTablaSqlite() + " no tiene imágenes");
}

// Why `bytes` are not a whole picture, or empty: a PNG or JPEG the report's picture reader
// decodes whole, not only its first bytes (a picture cut short with a length that agrees begins
// as a sound one); a GIF or BMP, which the report does not draw and the windows show, by its
// signature, but not in the report's folder.
std::string motivoImagenNoEntera(std::string_view bytes, bool delInforme) {
    if (auto m = conexionServidorZenbrova::motivoNoEsImagen(bytes); !m.empty()) return m;
    if (!bytes.starts_with("\x89PNG\r\n\x1a\n") && !bytes.starts_with("\xFF\xD8"))
        return delInforme ? "el informe solo dibuja imágenes PNG o JPEG" : "";
    try {
        pdf::maquetacion::Imagen::desdeMemoria(bytes, "imagen");
    } catch (const pdf::maquetacion::ErrorImagen& e) {
        return e.motivo().empty() ? e.what() : e.motivo();
    }
    return {};
}

bool esDelInforme(const Imagen& i) {
    return i.directorio == &AjustesCatalogo::DirectorioImagenesInforme;
}

// Whether a whole picture (motivoImagenNoEntera) is at `ruta`.
bool hayImagen(const fs::path& ruta, bool delInforme) {
    std::error_code e;
    if (!fs::is_regular_file(ruta, e)) return false;
    const auto tamano = fs::file_size(ruta, e);
    if (e) return false;
    std::string bytes(tamano, '\0');
    std::ifstream f(ruta, std::ios::binary);
    return f.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) &&
           motivoImagenNoEntera(bytes, delInforme).empty();
}

// One picture copied whole or not at all; a file that cannot be written (a full disk) throws,
// naming it, with the system's reason (the library's file copy says any failed write as an
// input/output error). A picture is small: read whole, then written.
void copiarImagen(const fs::path& desde, const fs::path& hasta) {
    errno = 0;
    std::ifstream f(desde, std::ios::binary | std::ios::ate);
    const std::streamoff tamano = f ? static_cast<std::streamoff>(f.tellg()) : -1;
    std::string bytes(tamano > 0 ? static_cast<std::size_t>(tamano) : 0, '\0');
    if (tamano < 0 || !f.seekg(0) ||
        !f.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        qv4z::archivoAtomico::lanzarFallo(desde, {errno ? errno : EIO, std::generic_category()},
                                          "no se puede leer la imagen");
    const auto ec = qv4z::archivoAtomico::escribirAtomico(
        hasta, [&](const fs::path& t) { return qv4z::archivoAtomico::escribirBytes(t, bytes); });
    if (ec) qv4z::archivoAtomico::lanzarFallo(hasta, ec, "no se puede copiar la imagen");
}

// Another process has held a folder of the catalogue for longer than a start-up waits: this
// machine's state, not the server's.
class CarpetaOcupada : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An exclusive lock on a folder (flock on the folder itself), held while this lives; it goes
// with the process, also when the process is killed.
class BloqueoCarpeta {
  public:
    BloqueoCarpeta() = default;
    // `carpeta` opened, not locked yet; with `dentroDe`, the folder of that name in it, never a
    // link. A folder that cannot be opened throws, naming it.
    explicit BloqueoCarpeta(const fs::path& carpeta, int dentroDe = AT_FDCWD) {
        fd_ =
            ::openat(dentroDe, carpeta.c_str(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC | (dentroDe == AT_FDCWD ? 0 : O_NOFOLLOW));
        if (fd_ < 0)
            throw fs::filesystem_error("no se puede abrir la carpeta", carpeta,
                                       {errno, std::generic_category()});
    }
    BloqueoCarpeta(BloqueoCarpeta&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    BloqueoCarpeta& operator=(BloqueoCarpeta&& o) noexcept {
        if (this != &o) {
            soltar();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    ~BloqueoCarpeta() { soltar(); }

    int fd() const { return fd_; }
    bool intentar() { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    // Taken within `espera`, or false.
    bool esperar(std::chrono::milliseconds espera) {
        const auto limite = std::chrono::steady_clock::now() + espera;
        while (!intentar()) {
            if (std::chrono::steady_clock::now() >= limite) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // Whether the folder is still where it was opened: another load may have taken it away,
    // empty, in the meantime.
    bool enSuSitio() const {
        struct stat s {};
        return ::fstat(fd_, &s) == 0 && s.st_nlink > 0;
    }
    void soltar() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_ = -1;
};

// A picture folder, held while a load works in it (makes its own hidden folder, puts its
// pictures in place, clears what others left); within `espera`, or CarpetaOcupada.
BloqueoCarpeta tomarCarpetaImagenes(const fs::path& carpeta, std::chrono::milliseconds espera) {
    BloqueoCarpeta b(carpeta);
    if (!b.esperar(espera))
        throw CarpetaOcupada(
            "otro proceso lleva más de " +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(espera).count()) +
            " s poniendo imágenes del catálogo en " + qv4z::motivos::nombrado(carpeta) +
            "; vuelva a intentarlo cuando termine");
    return b;
}

// The hidden folders loads make in a picture folder: one of each load ("<prefix><id>"), and the
// two an earlier version of this program shared.
constexpr std::string_view kPrefijoCarga = ".norv-carga-";
constexpr std::string_view kAnterioresCompartidas[] = {".norv-descarga", ".norv-anteriores"};

// What loads left in the picture folder `carpeta` (open and held in `fd`) that no running load
// uses: the folder of a load that ended, or was killed, without taking it away (a running
// load holds its own), and those of an earlier version. Held, no load is making its own.
void limpiarCarpetaImagenes(const fs::path& carpeta, int fd) {
    std::error_code e;
    std::vector<fs::path> restos;
    for (fs::directory_iterator it(carpeta, e), fin; !e && it != fin; it.increment(e)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.starts_with(kPrefijoCarga)) {
            try {
                BloqueoCarpeta suya(nombre, fd);
                if (suya.intentar()) restos.push_back(it->path());
            } catch (const fs::filesystem_error&) {
                // Not a folder, or gone already.
            }
        } else if (std::find(std::begin(kAnterioresCompartidas), std::end(kAnterioresCompartidas),
                             nombre) != std::end(kAnterioresCompartidas)) {
            restos.push_back(it->path());
        }
    }
    for (const auto& r : restos) fs::remove_all(r, e);
}

// Pictures written apart, in a hidden folder of this load's own in the picture folder each goes
// to, until the catalogue that names them is taken, so that a load refused leaves the pictures
// in use as they were. Put in place (each one over the one in use at once, never missing), the
// pictures they replace are set aside there until conservar, and come back otherwise. Loads of
// other documents folders share the installation's picture folder: each keeps to its own hidden
// folder, and a folder is held while one puts its pictures in place. Folders it made are taken
// away again when left empty; what a load killed left is cleared at the next start-up
// (limpiarRestos).
class ImagenesApartadas {
  public:
    // `espera`: how long another load's hold of a picture folder is waited for.
    explicit ImagenesApartadas(std::chrono::milliseconds espera) : espera_(espera) {}
    ImagenesApartadas(const ImagenesApartadas&) = delete;
    ImagenesApartadas& operator=(const ImagenesApartadas&) = delete;
    ~ImagenesApartadas() {
        const bool deshechas = deshacer();
        std::error_code e;
        for (auto& [carpeta, c] : carpetas_) {
            // A set-aside picture that did not come back stays until the next start-up.
            fs::remove_all(deshechas ? c.propia : c.propia / kTraidas, e);
            c.bloqueo.soltar();
            qv4z::archivoAtomico::quitarCarpetasVacias(c.hechas);
        }
        for (auto it = hechasAlColocar_.rbegin(); it != hechasAlColocar_.rend(); ++it)
            qv4z::archivoAtomico::quitarCarpetasVacias(*it);
    }

    // This load's folder in `carpeta` where its pictures are written apart, made (as its
    // picture folder, when missing) at the first one.
    fs::path carpetaAparte(const fs::path& carpeta) {
        auto it = carpetas_.find(carpeta);
        if (it == carpetas_.end()) it = carpetas_.emplace(carpeta, entrar(carpeta)).first;
        return it->second.propia / kTraidas;
    }
    // `nombre`, written apart in carpetaAparte(carpeta), goes to `carpeta` / `nombre`.
    void anotar(const fs::path& carpeta, const fs::path& nombre) {
        traidas_[carpeta / nombre] = {carpeta, nombre};
    }
    bool anotada(const fs::path& destino) const { return traidas_.count(destino) != 0; }
    int anotadas() const { return static_cast<int>(traidas_.size()); }

    // Every picture noted in its place, any there before set aside; a folder where one goes
    // (the user's) is this machine's fault. The picture folders are held until conservar or
    // deshacer.
    void colocar() {
        tomarParaColocar();
        for (const auto& [destino, t] : traidas_) {
            std::error_code e;
            const auto estado = fs::symlink_status(destino, e);
            if (fs::is_directory(estado))
                throw fs::filesystem_error("no se puede escribir la imagen", destino,
                                           std::make_error_code(std::errc::is_a_directory));
            const fs::path& propia = carpetas_.at(t.carpeta).propia;
            Colocada c{destino, {}, false, false};
            try {
                if (fs::exists(estado)) {
                    c.anterior = propia / kApartadas / t.nombre;
                    // One kept from an earlier sequence that did not come back is the one in
                    // use before this load.
                    if (!fs::exists(fs::symlink_status(c.anterior, e))) {
                        fs::create_directories(c.anterior.parent_path());
                        fs::create_hard_link(destino, c.anterior, e);
                        if (e) copiarImagen(destino, c.anterior);
                        c.apartadaAqui = true;
                    }
                }
                colocadas_.push_back(c);
                hechasAlColocar_.push_back(
                    qv4z::archivoAtomico::crearCarpetas(destino.parent_path()));
                fs::rename(propia / kTraidas / t.nombre, destino);
            } catch (const fs::filesystem_error& f) {
                // Named as the picture the user knows.
                if (f.path1() == destino) throw;
                throw fs::filesystem_error("no se puede escribir la imagen", destino, f.code());
            }
            colocadas_.back().puesta = true;
        }
    }
    // Those put in place stay; those they replaced go.
    void conservar() {
        colocadas_.clear();
        bloqueosColocar_.clear();
    }
    // Those put in place taken away, those they replaced back; whether all came back. One that
    // did not stays noted, so that its set-aside copy is kept. Those put in place are no longer
    // apart: a later sequence fetches them again.
    bool deshacer() {
        std::vector<Colocada> sinVolver;
        for (auto c = colocadas_.rbegin(); c != colocadas_.rend(); ++c) {
            std::error_code e;
            if (c->puesta) traidas_.erase(c->destino);
            if (c->anterior.empty()) {
                if (c->puesta) fs::remove(c->destino, e);
            } else if (!c->puesta) {
                if (c->apartadaAqui) fs::remove(c->anterior, e);  // the one in use never left
            } else {
                fs::rename(c->anterior, c->destino, e);
                if (e) sinVolver.push_back(*c);
            }
        }
        colocadas_ = std::move(sinVolver);
        bloqueosColocar_.clear();
        return colocadas_.empty();
    }

  private:
    static constexpr const char* kTraidas = "descarga";
    static constexpr const char* kApartadas = "anteriores";
    struct Traida {
        fs::path carpeta, nombre;
    };
    struct Colocada {
        fs::path destino, anterior;  // anterior: where the one before is set aside, if any
        bool puesta;
        bool apartadaAqui;  // anterior made by this placing, not kept from an earlier one
    };
    struct Carpeta {
        std::vector<fs::path> hechas;  // the folders made for it
        fs::path propia;               // this load's hidden folder in it
        BloqueoCarpeta bloqueo;        // of propia, held while the load lives
    };

    // This load's hidden folder made in `carpeta`, held, with the picture folder held while it
    // is made and what no running load uses cleared; another load that takes the picture folder
    // away, empty, in the meantime makes it again.
    Carpeta entrar(const fs::path& carpeta) {
        for (int intento = 1;; ++intento) {
            Carpeta c;
            try {
                c.hechas = qv4z::archivoAtomico::crearCarpetas(carpeta);
                BloqueoCarpeta comun = tomarCarpetaImagenes(carpeta, espera_);
                if (!comun.enSuSitio())
                    throw fs::filesystem_error(
                        "no se puede abrir la carpeta", carpeta,
                        std::make_error_code(std::errc::no_such_file_or_directory));
                limpiarCarpetaImagenes(carpeta, comun.fd());
                std::string nombre;
                for (int n = 0;; ++n) {
                    nombre = std::string(kPrefijoCarga) + std::to_string(::getpid()) + "-" +
                             std::to_string(++contador()) + (n ? "-" + std::to_string(n) : "");
                    if (::mkdirat(comun.fd(), nombre.c_str(), 0777) == 0) break;
                    if (errno != EEXIST)
                        throw fs::filesystem_error("no se puede crear la carpeta", carpeta / nombre,
                                                   {errno, std::generic_category()});
                }
                c.propia = carpeta / nombre;
                c.bloqueo = BloqueoCarpeta(nombre, comun.fd());
                c.bloqueo.intentar();  // made a moment ago, under the picture folder's hold
                if (::mkdirat(c.bloqueo.fd(), kTraidas, 0777) != 0)
                    throw fs::filesystem_error("no se puede crear la carpeta", c.propia / kTraidas,
                                               {errno, std::generic_category()});
                return c;
            } catch (const std::exception& e) {
                // What this attempt made goes (a full disk).
                std::error_code ignorado;
                if (!c.propia.empty()) fs::remove_all(c.propia, ignorado);
                c.bloqueo.soltar();
                qv4z::archivoAtomico::quitarCarpetasVacias(c.hechas);
                const auto* f = dynamic_cast<const fs::filesystem_error*>(&e);
                if (!f || f->code() != std::errc::no_such_file_or_directory || intento == 10) throw;
            }
        }
    }
    // The picture folders of the pictures noted, each once, held in one order: two loads never
    // wait for each other.
    void tomarParaColocar() {
        std::map<std::pair<dev_t, ino_t>, fs::path> porCarpeta;
        for (const auto& [destino, t] : traidas_) {
            struct stat s {};
            if (::stat(t.carpeta.c_str(), &s) == 0)
                porCarpeta.emplace(std::pair{s.st_dev, s.st_ino}, t.carpeta);
        }
        for (const auto& [id, carpeta] : porCarpeta)
            bloqueosColocar_.push_back(tomarCarpetaImagenes(carpeta, espera_));
    }
    static unsigned& contador() {
        static unsigned n = 0;
        return n;
    }

    std::chrono::milliseconds espera_;
    std::map<fs::path, Traida> traidas_;  // by where each goes
    std::vector<Colocada> colocadas_;
    std::map<fs::path, Carpeta> carpetas_;
    std::vector<std::vector<fs::path>> hechasAlColocar_;
    std::vector<BloqueoCarpeta> bloqueosColocar_;
};

// The pictures one start-up fetches from the server, kept apart until the catalogue that names
// them is taken, and why each one that did not come whole did not.
class ImagenesDelServidor : public ImagenesApartadas {
  public:
    explicit ImagenesDelServidor(const AjustesCatalogo& a)
        : ImagenesApartadas(a.esperaOtraCarga), a_(a) {}

    // A sequence of the download starts: what it asks is counted afresh.
    void empezarSecuencia() {
        vistas_.clear();
        pedidas_ = 0;
        fallos_.clear();
    }
    // `imagen` of a row, for the picture `i`, once in a sequence (rows of two tables may name
    // one); with `siFalta`, only when neither this start-up nor its folder has it whole. A row
    // without a picture (its field may be empty) has none to fetch.
    void traer(const std::string& imagen, const Imagen& i, bool siFalta) {
        if (imagen.empty()) return;
        const fs::path& carpeta = a_.*i.directorio;
        const std::string nombre = i.prefijo + imagen;
        const fs::path destino = carpeta / nombre;
        if (!vistas_.insert(destino).second) return;
        if (siFalta && (anotada(destino) || hayImagen(destino, esDelInforme(i)))) return;
        ++pedidas_;
        std::string motivo;
        try {
            const fs::path apartada = carpetaAparte(carpeta);
            motivo = conexionServidorZenbrova::descargarImagen(
                nombre, apartada, i.carpetaUrl, a_.fabricante, a_.serverImagenes,
                [&](std::string_view b) { return motivoImagenNoEntera(b, esDelInforme(i)); });
        } catch (const fs::filesystem_error& e) {
            // Named as the picture the user knows.
            throw fs::filesystem_error("no se puede escribir la imagen", destino, e.code());
        }
        if (motivo.empty())
            anotar(carpeta, nombre);
        else
            fallos_.push_back(std::move(motivo));
    }
    int traidas() const { return anotadas(); }
    const std::vector<std::string>& fallos() const { return fallos_; }
    // What the user reads of the pictures of this sequence that did not come: how many of those
    // it asked for, and why the first.
    std::string texto() const {
        const std::string motivo = qv4z::extracto(fallos_.front(), 300);
        if (pedidas_ == 1)
            return "no ha llegado la única imagen del catálogo pedida al servidor (" + motivo + ")";
        const std::size_t n = fallos_.size();
        return (n == 1 ? std::string("no ha llegado 1") : "no han llegado " + std::to_string(n)) +
               " de las " + std::to_string(pedidas_) +
               " imágenes del catálogo pedidas al servidor (" + (n == 1 ? "" : "la primera: ") +
               motivo + ")";
    }

  private:
    const AjustesCatalogo& a_;
    std::set<fs::path> vistas_;  // this sequence's
    int pedidas_ = 0;
    std::vector<std::string> fallos_;
};

// ---------------------------------------------------------------------------
// Download

// The download's dialog, by `mostrar`: the same texts from the version check on, so that the
// windows keep the dialog the wait made.
void mostrarDialogo(Progreso& p,
                    void (Progreso::*mostrar)(const std::string&, const std::string&)) {
    (p.*mostrar)(lenguaExtension::_C("Descargando base de datos del servidor..."),
                 lenguaExtension::_C("Espere mientras se descargan los datos..."));
}

class Descarga {
  public:
    // Without `danado`: over a copy of the local database, whose own library rows stay; with
    // it, over a new file (the local one cannot be read), the damaged one kept as CopiaDeTrabajo
    // keeps it.
    // `consola` takes the lines the operation writes for the console; `imagenes` the pictures,
    // which the reduced sequence finds as the main one left them.
    Descarga(const AjustesCatalogo& a, Progreso* p, std::ostream& consola,
             ImagenesDelServidor& imagenes, fs::path* danado = nullptr)
        : a_(a), p_(p), consola_(consola), danado_(danado), imagenes_(imagenes) {}

    // Runs one sequence over a fresh copy of the database; the reduced one shows no progress
    // and fetches one picture per solution type and product, and the others only where they
    // are missing here. Taken only with every picture.
    void ejecutar() {
        const bool principal = p_ != nullptr;
        if (principal) mostrarDialogo(*p_, &Progreso::iniciar);
        imagenes_.empezarSecuencia();
        avanzar(5);
        // The rows are the server's, which the caller names.
        CopiaDeTrabajo copia(a_.rutaBD, danado_ == nullptr, "", danado_);
        copia.trabajar([&] {
            json version;
            // The maker's entries go first, so a repeated download never doubles them.
            bd::eliminarTodosElementosConPalabra(
                kPalabraFabricante, CerramientoBDInterfazQiv::claseModelo(), "nombre", false);
            avanzar(10);
            bd::eliminarTodosElementosConPalabra(
                kPalabraFabricante, ComponeInterfazQiv::claseModelo(), "name_cerr", false);
            if (principal) {
                libreria(version);
            } else {
                // The library part says so when it fails; the catalogue is still taken only whole.
                try {
                    libreria(version);
                } catch (const std::exception& e) {
                    consola_ << "error carga libreria\n" << e.what() << std::endl;
                    throw;
                }
            }
            tablaCatalogo(ElementoAsociado::claseModelo(), "descargaElementoAsociado", {});
            avanzar(60);
            tablaCatalogo(InformacionInforme::claseModelo(), "descargaInformacionInforme", true);
            avanzar(65);
            tablaCatalogo(TipoSolucion::claseModelo(), "descargaTipoSolucion", true);
            avanzar(70);
            tablaCatalogo(Producto::claseModelo(), "descargaProducto", true);
            avanzar(80);
            tablaCatalogo(Caracteristicas::claseModelo(), "descargaCaracteristicas");
            avanzar(90);
            tablaCatalogo(Solucion::claseModelo(), "descargaSolucion");
            // The version last: a database is current only once everything else is in it.
            VersionActual::claseModelo().eliminarTablaSqlite();
            escribir(VersionActual::claseModelo(), version);
        });
        // A catalogue without its pictures would be kept for good: the next start-up finds it
        // current. The server's fault, as a table it does not give.
        if (!imagenes_.fallos().empty()) throw std::runtime_error(imagenes_.texto());
        // The pictures in their place before the database; back as they were if it fails (the
        // reduced sequence may place its own next).
        try {
            copia.confirmar([&] { imagenes_.colocar(); });
        } catch (...) {
            imagenes_.deshacer();
            throw;
        }
        imagenes_.conservar();
        avanzar(100);
        if (p_) p_->cerrar();
    }

  private:
    void avanzar(int v) {
        if (p_) p_->actualizar(v);
    }

    json descargar(const char* funcion) {
        return bd::descargaDatosDelServidor(a_.server, a_.fabricante, funcion)[0];
    }

    // The server's rows of a table checked and written, a refused one named by its table as the
    // user knows it ("tabla producto, fila 7: ...").
    std::vector<bd::Fila> escribir(modelo::Clase& c, const json& filas) {
        return bd::escribirElementosBD(c, filas, "tabla " + c.nombreTablaSqlite());
    }

    // The pictures of the rows of `c`.
    void imagenes(modelo::Clase& c, const std::vector<bd::Fila>& filas) {
        const bool principal = p_ != nullptr;
        for (const auto& f : filas) {
            const std::string imagen = textoCampo(f, "imagen");
            for (const auto& i : imagenesDe(c).imagenes)
                imagenes_.traer(imagen, i, !principal && !i.enLaReducida);
        }
    }

    // The construction library: the server's groups lose their materials and rows, then the
    // server's groups, materials, layers and constructions are written.
    void libreria(json& version) {
        auto& grupos = GrupoMaterialInterfazQiv::claseModelo();
        auto& materiales = MaterialInterfazQiv::claseModelo();
        const json quitar = descargar("descargaGrupo");
        for (std::size_t i = 0; i < quitar.size(); ++i) {
            const auto& f = quitar[i];
            if (!f.is_object() || !f.contains("fields") || !f["fields"].is_object() ||
                !f["fields"].contains("nombre") || !f["fields"]["nombre"].is_string())
                throw bd::ErrorDatos("tabla " + grupos.nombreTablaSqlite() + ", fila " +
                                     std::to_string(i + 1) + ": falta el texto nombre");
            const std::string nombre = f["fields"]["nombre"].get<std::string>();
            bd::eliminarTodosElementosDeGrupo(nombre, grupos, materiales, false);
            bd::eliminarFilasIguales(grupos, "nombre", nombre);
        }
        avanzar(15);
        version = descargar("descargaVersionActual");
        avanzar(20);
        escribir(grupos, descargar("descargaGrupo"));
        avanzar(25);
        const json filasMateriales = descargar("descargaMaterial");
        avanzar(30);
        imagenes(materiales, escribir(materiales, filasMateriales));
        avanzar(35);
        escribir(ComponeInterfazQiv::claseModelo(), descargar("descargaCompone"));
        avanzar(40);
        escribir(CerramientoBDInterfazQiv::claseModelo(), descargar("descargaCerramiento"));
        avanzar(50);
    }

    void tablaCatalogo(modelo::Clase& c, const char* funcion, bool conImagenes = false) {
        c.eliminarTablaSqlite();
        auto filas = escribir(c, descargar(funcion));
        if (conImagenes) imagenes(c, filas);
    }

    const AjustesCatalogo& a_;
    Progreso* p_;
    std::ostream& consola_;
    fs::path* danado_;
    ImagenesDelServidor& imagenes_;
};

// This machine's fault, not the server's: a file or folder that cannot be written (a full disk,
// no permission), a database file that is full, locked or damaged, a picture folder another
// process holds.
bool esFalloLocal(const std::exception& e) {
    return dynamic_cast<const fs::filesystem_error*>(&e) ||
           dynamic_cast<const modelo::ErrorArchivoBaseDatos*>(&e) ||
           dynamic_cast<const CarpetaOcupada*>(&e);
}

// While the server is asked, from the version check on: the download's dialog shown
// (Progreso::esperar) and kept alive through every transfer, however slowly the server answers,
// until the last request; long transfers say how far they got, every megabyte. What is done
// meanwhile goes through it: a download's start takes the dialog shown, its close waits for the
// end of the wait (the reduced sequence runs under it too). Its requests have the start-up's
// time limit, and a server that does not answer one in time is not asked again until it ends.
class EsperaServidor : public Progreso {
  public:
    EsperaServidor(Progreso& p, const AjustesCatalogo& a) : p_(p), anteriores_(https::opciones()) {
        auto o = anteriores_;
        o.segundosTotal = static_cast<long>(a.limitePeticion.count());
        o.segundosConexion = std::min(o.segundosConexion, o.segundosTotal);
        o.sinRespuesta = std::make_shared<https::ServidoresSinRespuesta>();
        o.progreso = [this, ultimo = std::uint64_t{0}](std::uint64_t recibidos,
                                                       std::uint64_t) mutable {
            latido();
            const std::uint64_t mb = recibidos >> 20;
            if (mb > ultimo) {
                ultimo = mb;
                detalle(std::to_string(mb) + " MB recibidos");
            }
        };
        https::fijarOpciones(std::move(o));
        mostrarDialogo(*this, &Progreso::esperar);
    }
    EsperaServidor(const EsperaServidor&) = delete;
    EsperaServidor& operator=(const EsperaServidor&) = delete;
    ~EsperaServidor() override {
        https::fijarOpciones(anteriores_);
        p_.cerrar();
    }

    void iniciar(const std::string& titulo, const std::string& mensaje) override {
        p_.iniciar(titulo, mensaje);
    }
    void actualizar(int valor) override { p_.actualizar(valor); }
    void detalle(const std::string& texto) override { p_.detalle(texto); }
    void cerrar() override {}
    void esperar(const std::string& titulo, const std::string& mensaje) override {
        p_.esperar(titulo, mensaje);
    }
    // A transfer calls back many times a second while data flows: the dialog repaints at
    // most every 50 ms.
    void latido() override {
        const auto ahora = std::chrono::steady_clock::now();
        if (ahora - ultimoLatido_ < std::chrono::milliseconds(50)) return;
        ultimoLatido_ = ahora;
        p_.latido();
    }

  private:
    Progreso& p_;
    https::Opciones anteriores_;
    std::chrono::steady_clock::time_point ultimoLatido_{};
};

// Whether two files hold the same bytes.
bool mismosBytes(const fs::path& a, const fs::path& b) {
    std::error_code e1, e2;
    if (fs::file_size(a, e1) != fs::file_size(b, e2) || e1 || e2) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

// Copies the snapshot's pictures apart in `nuevas`, to go into the picture folders: every one,
// or only those missing there or not the shipped ones any more (emptied, cut short, overwritten:
// a picture the report could not read). How many were copied.
int copiarImagenesInstantanea(const AjustesCatalogo& a, bool todas, ImagenesApartadas& nuevas) {
    const std::pair<const char*, fs::path> carpetas[] = {
        {"qiv", a.DirectorioImagenesLibreriaMateriales},
        {"vistas", a.DirectorioImagenesVistas},
        {"productos", a.DirectorioImagenesProductos},
        {"informe", a.DirectorioImagenesInforme}};
    int copiadas = 0;
    for (const auto& [origen, destino] : carpetas) {
        const fs::path desde = a.DirectorioComplemento / "imagenes" / origen;
        if (!fs::is_directory(desde)) continue;
        for (const auto& e : fs::recursive_directory_iterator(desde)) {
            if (!e.is_regular_file()) continue;
            const fs::path nombre = fs::relative(e.path(), desde);
            if (!todas && fs::is_regular_file(destino / nombre) &&
                mismosBytes(e.path(), destino / nombre))
                continue;
            try {
                const fs::path aparte = nuevas.carpetaAparte(destino) / nombre;
                fs::create_directories(aparte.parent_path());
                copiarImagen(e.path(), aparte);
            } catch (const fs::filesystem_error& f) {
                // What is written apart is named as the picture the user knows.
                if (f.path1() == e.path()) throw;
                throw fs::filesystem_error("no se puede copiar la imagen", destino / nombre,
                                           f.code());
            }
            nuevas.anotar(destino, nombre);
            ++copiadas;
        }
    }
    return copiadas;
}

// The snapshot's version; InstalacionDanada when its file cannot be read.
std::string versionInstantanea(const AjustesCatalogo& a) {
    try {
        return versionDeFilas(bd::extraeInformacionJsonDB(a.DirectorioComplemento, kArchivoVersion),
                              (a.DirectorioComplemento / kArchivoVersion).string());
    } catch (const bd::ErrorDatos& e) {
        throw InstalacionDanada(e.what());
    }
}

// The same, or empty when its file cannot be read.
std::string versionInstantaneaLegible(const AjustesCatalogo& a) {
    try {
        return versionInstantanea(a);
    } catch (const InstalacionDanada&) {
        return {};
    }
}

}  // namespace

std::vector<fs::path> imagenesQueFaltanEnLaInstalacion(const fs::path& directorioComplemento) {
    std::vector<fs::path> faltan;
    std::set<fs::path> vistas;  // a picture several rows name is one
    for (const auto& t : imagenesPorTabla()) {
        json filas;
        try {
            filas = bd::extraeInformacionJsonDB(directorioComplemento, t.archivo);
        } catch (const bd::ErrorDatos&) {
            continue;  // the load says so
        }
        for (const auto& f : filas) {
            if (!f.is_object() || !f.contains("fields") || !f["fields"].is_object()) continue;
            const auto i = f["fields"].find("imagen");
            if (i == f["fields"].end() || !i->is_string() || i->get<std::string>().empty())
                continue;
            for (const auto& imagenes : t.imagenes) {
                const fs::path imagen = directorioComplemento / "imagenes" / imagenes.carpetaUrl /
                                        (imagenes.prefijo + i->get<std::string>());
                std::error_code e;
                if (vistas.insert(imagen).second && !fs::is_regular_file(imagen, e))
                    faltan.push_back(imagen);
            }
        }
    }
    return faltan;
}

namespace {

// The snapshot's pictures missing or damaged in a catalogue that came from it (`instantanea`
// the snapshot's version, empty when it cannot be read), put back; 0 for one that came from the
// server, or with a snapshot that cannot be read.
int completarImagenesInstantanea(const AjustesCatalogo& a, const std::string& instantanea) {
    if (instantanea.empty() || instantanea != vg().versionActualBD) return 0;
    ImagenesApartadas nuevas(a.esperaOtraCarga);
    const int copiadas = copiarImagenesInstantanea(a, false, nuevas);
    nuevas.colocar();
    nuevas.conservar();
    return copiadas;
}

// The pictures a downloaded catalogue in use lacks (taken without them by an earlier version of
// this program, or deleted since), fetched from the server; each one that does not come is
// warned of. What the user reads of those (ImagenesDelServidor::texto), empty when all came.
std::string completarImagenesDescargadas(const AjustesCatalogo& a, ResultadoInicio& r) {
    ImagenesDelServidor imagenes(a);
    for (const auto& t : imagenesPorTabla())
        for (const auto& registro : t.clase().registros())
            for (const auto& i : t.imagenes) imagenes.traer(registro->getText("imagen"), i, true);
    imagenes.colocar();
    imagenes.conservar();
    r.imagenesDescargadas = imagenes.traidas();
    r.imagenesFallidas = static_cast<int>(imagenes.fallos().size());
    // Each reason once: a server that did not answer gives its first time-out, address and all,
    // for every picture asked of it after.
    std::set<std::string> dichos;
    for (const auto& f : imagenes.fallos())
        if (dichos.insert(f).second)
            spdlog::warn("No se ha descargado una imagen del catálogo: {}", f);
    return imagenes.fallos().empty() ? std::string() : imagenes.texto();
}

// How many of the pictures the catalogue in memory names its folders lack, or hold cut short or
// damaged.
int imagenesQueFaltanDelCatalogo(const AjustesCatalogo& a) {
    std::set<fs::path> vistas;  // a picture several rows name is one
    int n = 0;
    for (const auto& t : imagenesPorTabla())
        for (const auto& registro : t.clase().registros())
            for (const auto& i : t.imagenes) {
                const std::string imagen = registro->getText("imagen");
                if (imagen.empty()) continue;
                const fs::path destino = a.*i.directorio / (i.prefijo + imagen);
                n += vistas.insert(destino).second && !hayImagen(destino, esDelInforme(i));
            }
    return n;
}

// What loads killed before left that no running load uses: the database's working copy (the
// caller holds the documents folder), and in the picture folders the hidden folders of loads
// that no longer run. A picture folder another load holds at this moment is left for the next
// start-up.
void limpiarRestos(const AjustesCatalogo& a) {
    std::error_code e;
    fs::remove(rutaDeTrabajo(a.rutaBD), e);
    for (const fs::path* carpeta :
         {&a.DirectorioImagenesLibreriaMateriales, &a.DirectorioImagenesVistas,
          &a.DirectorioImagenesProductos, &a.DirectorioImagenesInforme}) {
        try {
            BloqueoCarpeta b(*carpeta);
            if (b.intentar()) limpiarCarpetaImagenes(*carpeta, b.fd());
        } catch (const fs::filesystem_error&) {
            // No such folder: nothing left there.
        }
    }
}

// The file of the database the catalogue in memory was read from or written to, as the system
// knows it: a load that replaces the database puts another file in its place.
using IdentidadArchivo = std::pair<dev_t, ino_t>;
std::optional<IdentidadArchivo> identidad(const fs::path& p) {
    struct stat s {};
    if (::stat(p.c_str(), &s) != 0) return std::nullopt;
    return IdentidadArchivo{s.st_dev, s.st_ino};
}
std::optional<std::pair<fs::path, std::optional<IdentidadArchivo>>>& bdEnMemoria() {
    static std::optional<std::pair<fs::path, std::optional<IdentidadArchivo>>> b;
    return b;
}

// What a start-up does first: the server's CA as the settings name it; the documents folder
// held, one start-up at a time (another process's waits until this one ends; the lock goes with
// the process, also when it is killed); and what loads killed before left cleared.
BloqueoCarpeta empezarCarga(const AjustesCatalogo& a) {
    if (!a.certificadosCA.empty()) {
        auto o = https::opciones();
        o.ficheroCA = a.certificadosCA;
        https::fijarOpciones(std::move(o));
    }
    const fs::path carpeta = a.rutaBD.has_parent_path() ? a.rutaBD.parent_path() : ".";
    fs::create_directories(carpeta);
    BloqueoCarpeta b;
    try {
        b = BloqueoCarpeta(carpeta);
    } catch (const fs::filesystem_error& f) {
        qv4z::archivoAtomico::lanzarFallo(carpeta, f.code(),
                                          "no se puede abrir la carpeta del catálogo");
    }
    if (!b.intentar()) {
        spdlog::warn("Otro proceso está cargando el catálogo en {}; se espera a que termine",
                     carpeta.string());
        if (!b.esperar(a.esperaOtraCarga))
            throw std::runtime_error(
                "otro proceso lleva más de " +
                std::to_string(
                    std::chrono::duration_cast<std::chrono::seconds>(a.esperaOtraCarga).count()) +
                " s cargando el catálogo en " + carpeta.string() +
                "; vuelva a intentarlo cuando termine");
    }
    limpiarRestos(a);
    return b;
}

}  // namespace

// ---------------------------------------------------------------------------

namespace {

void leerVersionLocal(const AjustesCatalogo& a) {
    VersionActual::claseModelo().setRutaBaseDatos(a.rutaBD.string());
    VersionActual::claseModelo().reset();
    VersionActual::claseModelo().generarInstanciasDesdeLaBaseDeDatos();
    auto ultima = VersionActual::objects.last();
    vg().versionActualBD = ultima ? ultima->version() : "";
}

}  // namespace

bool comprobarVersion(const AjustesCatalogo& a) {
    leerVersionLocal(a);
    return preguntarServidor(a);
}

void rellenarVersionActual(json& lista) {
    auto& c = VersionActual::claseModelo();
    c.crearTablaSqlite();
    for (auto& fila : lista) {
        fila["fields"]["id"] = fila["pk"];
        auto r = c.crearRegistro();
        r->setId(fila["pk"].get<std::int64_t>());
        r->set("version", fila["fields"].value("version", ""));
    }
    c.rellenarTablaSqlite();
}

namespace {

// cargarJsonBD; with `danado`, over a damaged database, kept as CopiaDeTrabajo keeps it.
void cargarInstantanea(const AjustesCatalogo& a, fs::path* danado) {
    // A snapshot row refused is the plug-in's own file gone wrong: only a new installation
    // mends it.
    try {
        CopiaDeTrabajo copia(a.rutaBD, false, a.DirectorioComplemento.string(), danado);
        copia.trabajar([&] {
            for (const auto& t : tablasInstantanea()) {
                const json lista = bd::extraeInformacionJsonDB(a.DirectorioComplemento, t.archivo);
                bd::escribirElementosBD(t.clase(), lista,
                                        (a.DirectorioComplemento / t.archivo).string());
            }
            bd::escribirElementosBD(
                VersionActual::claseModelo(),
                bd::extraeInformacionJsonDB(a.DirectorioComplemento, kArchivoVersion),
                (a.DirectorioComplemento / kArchivoVersion).string());
        });
        // The pictures in their place before the database: a catalogue in place has them. A
        // load that fails leaves those in use as they were.
        ImagenesApartadas nuevas(a.esperaOtraCarga);
        copiarImagenesInstantanea(a, true, nuevas);
        copia.confirmar([&] { nuevas.colocar(); });
        nuevas.conservar();
    } catch (const bd::ErrorDatos& e) {
        throw InstalacionDanada(e.what());
    }
}

}  // namespace

void cargarJsonBD(const AjustesCatalogo& a) {
    cargarInstantanea(a, nullptr);
}

namespace {

// descargarDatos over the local database's copy or, with `danado`, over a new file (Descarga).
// The console lines of the sequences reach the standard output once the download has ended
// well; a download that fails is told by its caller, with its reason, and its lines are only
// logged.
// `progreso` is the wait's (EsperaServidor).
void descargar(const AjustesCatalogo& a, EsperaServidor& progreso, fs::path* danado) {
    std::ostringstream consola;
    ImagenesDelServidor imagenes(a);
    const auto terminada = [&] {
        std::cout << consola.str() << std::flush;
        // The catalogue in use is the one downloaded.
        const auto version = VersionActual::objects.last();
        vg().versionActualBD = version ? version->version() : "";
    };
    try {
        try {
            Descarga d(a, &progreso, consola, imagenes, danado);
            d.ejecutar();
            return terminada();
        } catch (const std::exception& e) {
            // The dialog stays up: the reduced sequence waits on the server too. It would meet
            // this machine's fault too.
            if (esFalloLocal(e)) throw;
            consola << e.what() << std::endl;
        }
        Descarga d(a, nullptr, consola, imagenes, danado);
        d.ejecutar();
        terminada();
    } catch (...) {
        if (const std::string lineas = consola.str(); !lineas.empty())
            spdlog::info("Descarga del catálogo fallida:\n{}", lineas);
        throw;
    }
}

// A local catalogue that cannot be used as it is: a file SQLite cannot read, a row its record
// refuses, a missing table, an empty one. Not a fault of this machine (a lock, a full disk, no
// permission), which a new catalogue would meet too.
bool esCatalogoDanado(const std::exception& e) {
    if (dynamic_cast<const bd::ErrorDatos*>(&e)) return true;
    const auto* f = dynamic_cast<const modelo::ErrorArchivoBaseDatos*>(&e);
    return f && f->danado();
}

// "Faltan 3 imágenes del catálogo, o están dañadas".
std::string textoImagenesPendientes(int n) {
    return n == 1 ? std::string("Falta 1 imagen del catálogo, o está dañada")
                  : "Faltan " + std::to_string(n) + " imágenes del catálogo, o están dañadas";
}

// The user is told, and the log keeps it.
void anotarIncidencia(ResultadoInicio& r, std::string texto) {
    spdlog::warn("{}", texto);
    r.incidencias.push_back(std::move(texto));
}

// What a heal's line says of the damaged database it kept at `copia`: where it is, and the rows
// of its construction library (the user's own among them) that the catalogue put in its place
// at `rutaBD` has not.
std::string textoDanadoGuardado(const fs::path& copia, const fs::path& rutaBD) {
    if (copia.empty()) return {};
    const std::string guardado = "; el dañado se guarda en " + qv4z::motivos::nombrado(copia);
    const std::string libreria = "de la librería (grupos, materiales, capas y cerramientos)";
    std::size_t faltan = 0;
    try {
        for (auto* c :
             {&GrupoMaterialInterfazQiv::claseModelo(), &MaterialInterfazQiv::claseModelo(),
              &ComponeInterfazQiv::claseModelo(), &CerramientoBDInterfazQiv::claseModelo()})
            faltan += modelo::filasQueFaltan(copia, rutaBD, c->nombreTablaSqlite());
    } catch (const std::exception&) {
        // A file SQLite cannot read: what it holds is not known.
        return guardado + ", con las filas propias " + libreria + " que tuviera";
    }
    if (faltan == 0) return guardado + ", sin filas propias " + libreria;
    return guardado + ", con " +
           (faltan == 1 ? std::string("su fila propia ")
                        : "sus " + std::to_string(faltan) + " filas propias ") +
           libreria + ", que el catálogo repuesto no tiene";
}

}  // namespace

std::string mensajeFalloCatalogo(const fs::path& rutaBD, const std::exception& e) {
    std::string motivo;
    if (dynamic_cast<const CatalogoInutilizable*>(&e) ||
        dynamic_cast<const InstalacionDanada*>(&e)) {
        // Made of parts cut already, the way out last: whole, not cut again.
        std::string_view t = e.what();
        const std::string prefijo = rutaBD.string() + ": ";
        if (t.starts_with(prefijo)) t.remove_prefix(prefijo.size());
        motivo = t;
    } else {
        motivo = qv4z::motivos::explicado(e, rutaBD);
    }
    return "No se puede cargar el catálogo en " + qv4z::motivos::nombrado(rutaBD) + ": " + motivo;
}

void descargarDatos(const AjustesCatalogo& a, Progreso& progreso) {
    EsperaServidor espera(progreso, a);
    descargar(a, espera, nullptr);
}

ResultadoInicio getInformacionBD(const AjustesCatalogo& a, Progreso& progreso) {
    ResultadoInicio r;
    const BloqueoCarpeta bloqueo = empezarCarga(a);
    bdEnMemoria().reset();
    ponerRutas(a.rutaBD);
    // The local catalogue read and checked whole first: one that cannot be used is put back
    // before anything else is asked of it. A first use finds no database, or one without a
    // table (a blank file), which holds nothing to keep; any other lack (a table, a row of the
    // version) is damage, and so is a file of tables none of which is the catalogue's.
    bool primerUso = false;
    std::string danoLocal;
    std::optional<std::string> versionLocal;
    try {
        const auto clases = clasesCargadas();
        const bool sinTablasDelCatalogo =
            std::none_of(clases.begin(), clases.end(),
                         [](const modelo::Clase* c) { return c->existeTablaSqlite(); });
        primerUso = sinTablasDelCatalogo && !modelo::tieneAlgunaTabla(a.rutaBD);
        if (sinTablasDelCatalogo && !primerUso)
            throw bd::ErrorDatos("no es un catálogo: no tiene ninguna de sus tablas");
        if (!primerUso) {
            if (VersionActual::claseModelo().existeTablaSqlite()) {
                leerVersionLocal(a);
                if (VersionActual::objects.last()) versionLocal = vg().versionActualBD;
            }
            reconstruirRegistros(clases, a.rutaBD.string());
        }
    } catch (const std::exception& e) {
        if (!esCatalogoDanado(e)) throw;
        danoLocal = qv4z::extracto(qv4z::motivos::explicado(e, a.rutaBD),
                                   qv4z::motivos::kMaximoMotivoConNombres);
    }
    // The database as every message names it.
    const std::string bd = qv4z::motivos::nombrado(a.rutaBD);
    // Whether the catalogue in use is the shipped one, for the server's warning.
    bool deLaInstantanea = primerUso;
    // The reason in plain words, the network library's text after it.
    const auto sinServidor = [&](const std::exception& e) {
        const auto* c = dynamic_cast<const https::ErrorConexion*>(&e);
        r.aviso = "No se pudo usar el servidor del catálogo " + a.server + ": " +
                  (c ? c->motivo() : sinPuntoFinal(qv4z::motivos::explicado(e))) +
                  (deLaInstantanea ? "; se usa el catálogo incluido en el complemento"
                                   : "; se sigue usando el catálogo local") +
                  (c && !c->detalle().empty() ? " (detalle: " + c->detalle() + ")" : "");
        spdlog::warn("{}", r.aviso);
    };
    if (!danoLocal.empty()) {
        const std::string instantanea = versionInstantanea(a);
        if (!versionLocal || *versionLocal == instantanea) {
            // What the shipped snapshot holds is all it held, but for the user's own rows: put
            // it back, the damaged file kept with them.
            fs::path danado;
            cargarInstantanea(a, &danado);
            vg().versionActualBD = instantanea;
            r.via = ResultadoInicio::Via::instantanea;
            deLaInstantanea = true;
            // What was done first: a warning too long for its line loses the detail only.
            anotarIncidencia(r, "El catálogo local " + bd +
                                    " estaba dañado y se ha repuesto el incluido en el "
                                    "complemento (versión " +
                                    instantanea + "): " + sinPuntoFinal(danoLocal) +
                                    textoDanadoGuardado(danado, a.rutaBD));
        } else {
            // A downloaded one: only the server has it.
            std::string porque = "no se ha consultado";
            if (a.consultarServidor) {
                try {
                    vg().versionActualBD = *versionLocal;
                    EsperaServidor espera(progreso, a);
                    // Asked first: a server out of reach is said in its own words, without
                    // the download's attempts.
                    (void)preguntarServidor(a);
                    fs::path danado;
                    descargar(a, espera, &danado);
                    r.via = ResultadoInicio::Via::descarga;
                    anotarIncidencia(r, "El catálogo local " + bd +
                                            " estaba dañado y se ha descargado de nuevo del "
                                            "servidor: " +
                                            sinPuntoFinal(danoLocal) +
                                            textoDanadoGuardado(danado, a.rutaBD));
                    vg().seHaActualizadoLaBD = true;
                    bdEnMemoria().emplace(a.rutaBD, identidad(a.rutaBD));
                    return r;
                } catch (const std::exception& e) {
                    if (esFalloLocal(e) || dynamic_cast<const InstalacionDanada*>(&e)) throw;
                    const auto* c = dynamic_cast<const https::ErrorConexion*>(&e);
                    porque = qv4z::extracto(c ? c->motivo() : qv4z::motivos::explicado(e), 200);
                }
            }
            throw CatalogoInutilizable(
                a.rutaBD.string() + ": " + sinPuntoFinal(danoLocal) + "; es la versión " +
                qv4z::extracto(*versionLocal, 40) +
                ", descargada del servidor, y el servidor del catálogo no se puede usar para "
                "descargarla de nuevo (" +
                porque +
                "): vuelva a intentarlo cuando se pueda usar, o borre el archivo para usar el "
                "catálogo incluido en el complemento (versión " +
                instantanea + ")");
        }
    }
    std::optional<bool> esVersionActual;
    std::optional<EsperaServidor> espera;
    try {
        if (primerUso) vg().versionActualBD = versionInstantanea(a);
        if (a.consultarServidor) {
            espera.emplace(progreso, a);
            esVersionActual = preguntarServidor(a);
        }
    } catch (const https::ErrorConexion& e) {
        sinServidor(e);
    } catch (const bd::ErrorDatos& e) {
        sinServidor(e);
    }
    bool descargado = false;
    if (esVersionActual == false) {
        try {
            descargar(a, *espera, nullptr);
            descargado = true;
            r.via = ResultadoInicio::Via::descarga;
        } catch (const std::exception& e) {
            if (esFalloLocal(e)) throw;  // not the server's fault
            sinServidor(e);
            // A download refused as a whole catalogue got as far as replacing the records in
            // memory: those of the local catalogue, read whole a moment ago, come back.
            if (!primerUso) reconstruirRegistros(clasesCargadas(), a.rutaBD.string());
        }
    }
    // The snapshot's version, empty when its file cannot be read: a catalogue of that version
    // takes its pictures from the plug-in's folder, a downloaded one from the server.
    const std::string instantanea = descargado ? std::string() : versionInstantaneaLegible(a);
    if (!primerUso && !descargado && vg().versionActualBD != instantanea) {
        if (esVersionActual == true) {
            completarImagenesDescargadas(a, r);
        } else if (a.consultarServidor) {
            // The server could not be used: the pictures the catalogue lacks (deleted, damaged,
            // or left out by a run of an earlier version killed meanwhile) are counted, for the
            // next load that can use it to fetch.
            r.imagenesFallidas = imagenesQueFaltanDelCatalogo(a);
            if (r.imagenesFallidas)
                spdlog::warn("{}", textoImagenesPendientes(r.imagenesFallidas) +
                                       ": se descargarán en la próxima carga del catálogo que "
                                       "pueda usar el servidor");
        }
    }
    espera.reset();
    if (!descargado) {
        if (primerUso) {
            cargarJsonBD(a);
            r.via = ResultadoInicio::Via::instantanea;
        } else if (r.via == ResultadoInicio::Via::local) {
            r.imagenesRepuestas = completarImagenesInstantanea(a, instantanea);
        }
        if (instantanea == vg().versionActualBD)
            if (const auto faltan = imagenesQueFaltanEnLaInstalacion(a.DirectorioComplemento);
                !faltan.empty())
                anotarIncidencia(
                    r, textoInstalacionDanada(
                           "La", textoImagenesQueFaltan(faltan, a.DirectorioComplemento)));
    }
    vg().seHaActualizadoLaBD = true;
    bdEnMemoria().emplace(a.rutaBD, identidad(a.rutaBD));
    return r;
}

ResultadoInicio completarImagenes(const AjustesCatalogo& a, Progreso& progreso) {
    ResultadoInicio r;
    try {
        const BloqueoCarpeta bloqueo = empezarCarga(a);
        // Another process has put another catalogue in place since: its load brought its
        // pictures, which those of the catalogue in memory are not to replace.
        if (!bdEnMemoria() || bdEnMemoria()->first != a.rutaBD ||
            bdEnMemoria()->second != identidad(a.rutaBD))
            return r;
        const std::string instantanea = versionInstantaneaLegible(a);
        if (!instantanea.empty() && vg().versionActualBD == instantanea) {
            r.imagenesRepuestas = completarImagenesInstantanea(a, instantanea);
            return r;
        }
        // Nothing missing: nothing asked, nothing shown.
        const int faltan = imagenesQueFaltanDelCatalogo(a);
        if (faltan == 0) return r;
        std::string fallidas;
        if (a.consultarServidor) {
            EsperaServidor espera(progreso, a);
            fallidas = completarImagenesDescargadas(a, r);
        } else {
            r.imagenesFallidas = faltan;
            fallidas = "no se ha consultado el servidor";
        }
        if (r.imagenesFallidas)
            anotarIncidencia(r, "Faltan imágenes del catálogo, o están dañadas, y " +
                                    sinPuntoFinal(fallidas) +
                                    ": los informes saldrán sin ellas hasta que lleguen; se piden "
                                    "de nuevo al servidor cada vez que se abre el complemento");
    } catch (const std::exception& e) {
        anotarIncidencia(r, "No se han podido reponer las imágenes del catálogo en " +
                                qv4z::motivos::nombrado(a.rutaBD.parent_path()) + ": " +
                                sinPuntoFinal(qv4z::motivos::explicado(e)) +
                                "; los informes saldrán sin las que faltan");
    }
    return r;
}

void getInformacionBD() {
    Progreso sinDialogo;
    getInformacionBD(ajustesDeTablas(), sinDialogo);
}

void comprobacionBDDescargaServidor(const AjustesCatalogo& a, Progreso& progreso) {
    try {
        getInformacionBD(a, progreso);
    } catch (const std::exception& e) {
        spdlog::warn("Exception: {}", e.what());
    } catch (...) {
        spdlog::warn("Exception: fallo desconocido");
    }
}

void comprobacionBDDescargaServidor() {
    try {
        Progreso sinDialogo;
        comprobacionBDDescargaServidor(ajustesDeTablas(), sinDialogo);
    } catch (const std::exception& e) {
        spdlog::warn("Exception: {}", e.what());
    }
}

}  // namespace norv::cargaCatalogo
