// The pictures are those the catalogue's materials, solution types, products and report rows
// name (a report row's picture, which the report draws in place of its solution type's, too). A
// picture is whole when the report's picture reader decodes it whole (a PNG or JPEG; a GIF or
// BMP, which only the windows show, by its signature, outside the report's folder). The
// pictures go into their folders before the database does. The pictures a download fetches are
// kept apart until it is taken: one refused leaves the pictures of the catalogue in use as they
// were. Each one is put in place over the one in use at once, so that a run killed meanwhile
// leaves none missing, and each hidden folder records first what goes in place and for which
// database, so that the next start-up puts back those set aside where that database was not
// taken (colocacionInterrumpida). Start-ups on other documents folders of the same installation,
// whose material pictures they share, run at once: each keeps what it fetches and sets aside in a
// hidden folder of its own in each picture folder, and holds a picture folder only while it puts
// its pictures in place.
#include "norv/cargaCatalogo/imagenesApartadas.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>

#include "norv/librerias/conexionServidorZenbrova_v2311/enlaceRemoto.h"
#include "norv/pdf/maquetacion/imagen.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/archivoAtomico/carpetasEnUso.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::cargaCatalogo {

namespace fs = std::filesystem;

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

namespace {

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

}  // namespace

bool esDelInforme(const Imagen& i) {
    return i.directorio == &AjustesCatalogo::DirectorioImagenesInforme;
}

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

namespace {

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

// Whether two files hold the same bytes.
bool mismosBytes(const fs::path& a, const fs::path& b) {
    std::error_code e1, e2;
    if (fs::file_size(a, e1) != fs::file_size(b, e2) || e1 || e2) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

}  // namespace

ImagenesApartadas::~ImagenesApartadas() {
    const bool deshechas = deshacer();
    std::error_code e;
    for (auto& [carpeta, c] : carpetas_) {
        // A set-aside picture that did not come back stays until the next start-up.
        fs::remove_all(deshechas ? c.propia : c.propia / kCarpetaTraidas, e);
        c.bloqueo.soltar();
        qv4z::archivoAtomico::quitarCarpetasVacias(c.hechas);
    }
    for (auto it = hechasAlColocar_.rbegin(); it != hechasAlColocar_.rend(); ++it)
        qv4z::archivoAtomico::quitarCarpetasVacias(*it);
}

fs::path ImagenesApartadas::carpetaAparte(const fs::path& carpeta) {
    auto it = carpetas_.find(carpeta);
    if (it == carpetas_.end()) it = carpetas_.emplace(carpeta, entrar(carpeta)).first;
    return it->second.propia / kCarpetaTraidas;
}

void ImagenesApartadas::colocar(const fs::path& rutaBD, const fs::path& base) {
    tomarParaColocar();
    // Each hidden folder says what goes in place in its picture folder before the first picture
    // does: those an earlier sequence left there, then these.
    const RegistroColocacion vacio{rutaBD, identidad(base).value_or(IdentidadArchivo{}), {}};
    std::map<fs::path, RegistroColocacion> registros;
    const auto anotarEn = [&](const Traida& t, const IdentidadArchivo& imagen) {
        registros.try_emplace(t.carpeta, vacio)
            .first->second.imagenes.emplace_back(t.nombre, imagen);
    };
    for (const auto& c : colocadas_) anotarEn(c.traida, c.imagen);
    std::map<fs::path, IdentidadArchivo> imagenes;
    for (const auto& [destino, t] : traidas_) {
        // One that is not there fails its rename below.
        const auto i = identidad(carpetas_.at(t.carpeta).propia / kCarpetaTraidas / t.nombre);
        if (i) anotarEn(t, imagenes[destino] = *i);
    }
    // From here a stop waits until the load has ended, its pictures and database in place or
    // put back and its hidden folders gone: taken away halfway, a placing under way would undo
    // itself beside the stop. A kill leaves the hidden folders, whose records the next start-up
    // puts right.
    if (!aplazada_) aplazada_.emplace(true);
    for (const auto& [carpeta, r] : registros) anotarColocacion(carpetas_.at(carpeta).propia, r);
    for (const auto& [carpeta, r] : registros) carpetas_.at(carpeta).aparte.reset();
    for (const auto& [destino, t] : traidas_) {
        std::error_code e;
        const auto estado = fs::symlink_status(destino, e);
        if (fs::is_directory(estado))
            throw fs::filesystem_error("no se puede escribir la imagen", destino,
                                       std::make_error_code(std::errc::is_a_directory));
        const fs::path& propia = carpetas_.at(t.carpeta).propia;
        Colocada c{t, destino, {}, imagenes[destino], false, false};
        try {
            if (fs::exists(estado)) {
                c.anterior = propia / kCarpetaApartadas / t.nombre;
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
            hechasAlColocar_.push_back(qv4z::archivoAtomico::crearCarpetas(destino.parent_path()));
            fs::rename(propia / kCarpetaTraidas / t.nombre, destino);
        } catch (const fs::filesystem_error& f) {
            // Named as the picture the user knows.
            if (f.path1() == destino) throw;
            throw fs::filesystem_error("no se puede escribir la imagen", destino, f.code());
        }
        colocadas_.back().puesta = true;
    }
}

void ImagenesApartadas::conservar() {
    colocadas_.clear();
    bloqueosColocar_.clear();
}

bool ImagenesApartadas::deshacer() {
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

ImagenesApartadas::Carpeta ImagenesApartadas::entrar(const fs::path& carpeta) {
    for (int intento = 1;; ++intento) {
        Carpeta c;
        try {
            // A stop takes away those it finds empty, as a failing load's end does.
            c.hechas = qv4z::archivoAtomico::crearCarpetasAnotadas(carpeta);
            BloqueoCarpeta comun = tomarCarpetaImagenes(carpeta, espera_);
            if (!comun.enSuSitio())
                throw fs::filesystem_error(
                    "no se puede abrir la carpeta", carpeta,
                    std::make_error_code(std::errc::no_such_file_or_directory));
            limpiarCarpetaImagenes(carpeta, comun.fd());
            std::string nombre;
            {
                // Made whole and noted for a stop to take away, with no stop between.
                const qv4z::archivoAtomico::AplazarParada haciendola;
                for (int n = 0;; ++n) {
                    nombre = std::string(kPrefijoCarga) + std::to_string(::getpid()) + "-" +
                             std::to_string(++contador()) + (n ? "-" + std::to_string(n) : "");
                    if (::mkdirat(comun.fd(), nombre.c_str(), 0777) == 0) break;
                    if (errno != EEXIST)
                        throw fs::filesystem_error("no se puede crear la carpeta", carpeta / nombre,
                                                   {errno, std::generic_category()});
                }
                c.propia = carpeta / nombre;
                c.aparte = std::make_unique<qv4z::archivoAtomico::TemporalAnotado>(c.propia, true);
                c.bloqueo = BloqueoCarpeta(nombre, comun.fd());
                c.bloqueo.intentar();  // made a moment ago, under the picture folder's hold
                if (::mkdirat(c.bloqueo.fd(), kCarpetaTraidas, 0777) != 0)
                    throw fs::filesystem_error("no se puede crear la carpeta",
                                               c.propia / kCarpetaTraidas,
                                               {errno, std::generic_category()});
            }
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

void ImagenesApartadas::tomarParaColocar() {
    std::map<std::pair<dev_t, ino_t>, fs::path> porCarpeta;
    for (const auto& [destino, t] : traidas_) {
        struct stat s {};
        if (::stat(t.carpeta.c_str(), &s) == 0)
            porCarpeta.emplace(std::pair{s.st_dev, s.st_ino}, t.carpeta);
    }
    for (const auto& [id, carpeta] : porCarpeta)
        bloqueosColocar_.push_back(tomarCarpetaImagenes(carpeta, espera_));
}

unsigned& ImagenesApartadas::contador() {
    static unsigned n = 0;
    return n;
}

void ImagenesDelServidor::empezarSecuencia() {
    vistas_.clear();
    pedidas_ = 0;
    fallos_.clear();
}

void ImagenesDelServidor::traer(const std::string& imagen, const Imagen& i, bool siFalta) {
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

std::string ImagenesDelServidor::texto() const {
    const std::string motivo = qv4z::extracto(fallos_.front(), 300);
    if (pedidas_ == 1)
        return "no ha llegado la única imagen del catálogo pedida al servidor (" + motivo + ")";
    const std::size_t n = fallos_.size();
    return (n == 1 ? std::string("no ha llegado 1") : "no han llegado " + std::to_string(n)) +
           " de las " + std::to_string(pedidas_) + " imágenes del catálogo pedidas al servidor (" +
           (n == 1 ? "" : "la primera: ") + motivo + ")";
}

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

}  // namespace norv::cargaCatalogo
