// The database is never changed in place: a load or a download works on a file beside it (a new
// one for the snapshot, a copy for a download, so the user's own library rows stay), writes the
// version last and is renamed over "bbdd.dat" only when complete; the records in memory are
// replaced only then. A failure leaves file and records as they were. Before a heal replaces the
// database, the damaged file is kept beside it as "bbdd-dañado.dat" ("bbdd-dañado-2.dat", ...
// never over an earlier one).
#include "norv/cargaCatalogo/copiaDeTrabajo.h"

#include <sys/stat.h>

#include <cerrno>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "plataforma/libreriaQV4Z/funcionesBD.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

namespace norv::cargaCatalogo {

namespace fs = std::filesystem;
namespace bd = libreriaQV4Z::funcionesBD;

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

namespace {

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

}  // namespace

fs::path rutaDeTrabajo(const fs::path& rutaBD) {
    fs::path r = rutaBD;
    r += ".nuevo";
    return r;
}

CopiaDeTrabajo::CopiaDeTrabajo(const fs::path& rutaBD, bool copiar, std::string origen,
                               fs::path* danado)
    : rutaBD_(rutaBD),
      origen_(std::move(origen)),
      danado_(danado),
      trabajo_(rutaDeTrabajo(rutaBD)) {
    for (auto* c : clasesCargadas()) anteriores_.emplace_back(c, c->rutaBaseDatos());
    fs::create_directories(rutaBD.parent_path());
    // Made whole, marked, before a stop takes it away; never made again after.
    qv4z::archivoAtomico::sinInterrumpir([&] {
        fs::remove(trabajo_);
        if (copiar && fs::exists(rutaBD)) modelo::copiarBaseDatos(rutaBD, trabajo_);
        modelo::marcarArchivoDeTrabajo(trabajo_.string(), true);
    });
    ponerRutas(trabajo_);
}

CopiaDeTrabajo::~CopiaDeTrabajo() {
    modelo::marcarArchivoDeTrabajo(trabajo_.string(), false);
    if (confirmada_) return;
    std::error_code e;
    fs::remove(trabajo_, e);
    for (auto& [c, r] : anteriores_) c->setRutaBaseDatos(r);
}

void CopiaDeTrabajo::confirmar(const std::function<void()>& antes) {
    if (!modelo::sincronizarArchivo(trabajo_))
        qv4z::archivoAtomico::lanzarFallo(rutaBD_, {errno ? errno : EIO, std::generic_category()},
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

std::optional<IdentidadArchivo> identidad(const fs::path& p) {
    struct stat s {};
    if (::stat(p.c_str(), &s) != 0) return std::nullopt;
    return IdentidadArchivo{s.st_dev, s.st_ino};
}
std::optional<std::pair<fs::path, std::optional<IdentidadArchivo>>>& bdEnMemoria() {
    static std::optional<std::pair<fs::path, std::optional<IdentidadArchivo>>> b;
    return b;
}

}  // namespace norv::cargaCatalogo
