// One start-up at a time works on a documents folder: another process's waits for it to end, and
// says so as it begins to (Progreso::esperarOtraCarga: the windows' wait box), as it does for a
// picture folder another load holds and, once it has lasted a moment, for another program's
// hold of the database.
// What a run killed left (the database's working copy, the hidden folders of the picture
// folders) is cleared at the next start-up, those of a run still going excepted: the pictures it
// put in place first put right for its database (colocacionInterrumpida), then its working copy.
#include "norv/cargaCatalogo/bloqueoCarpetas.h"

#include <spdlog/spdlog.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "norv/cargaCatalogo/colocacionInterrumpida.h"
#include "norv/cargaCatalogo/copiaDeTrabajo.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/archivoAtomico/carpetasEnUso.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::cargaCatalogo {

namespace fs = std::filesystem;

BloqueoCarpeta::BloqueoCarpeta(const fs::path& carpeta, int dentroDe) {
    fd_ = ::openat(dentroDe, carpeta.c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC | (dentroDe == AT_FDCWD ? 0 : O_NOFOLLOW));
    if (fd_ < 0)
        throw fs::filesystem_error("no se puede abrir la carpeta", carpeta,
                                   {errno, std::generic_category()});
}

BloqueoCarpeta::BloqueoCarpeta(BloqueoCarpeta&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)), tomado_(std::exchange(o.tomado_, false)) {}

BloqueoCarpeta& BloqueoCarpeta::operator=(BloqueoCarpeta&& o) noexcept {
    if (this != &o) {
        soltar();
        fd_ = std::exchange(o.fd_, -1);
        tomado_ = std::exchange(o.tomado_, false);
    }
    return *this;
}

bool BloqueoCarpeta::intentar() {
    // A stop takes away what the load made, held by it or not.
    if (!tomado_) tomado_ = qv4z::archivoAtomico::tomarBloqueoPropio(fd_);
    return tomado_;
}

bool BloqueoCarpeta::esperar(std::chrono::milliseconds espera,
                             const std::function<void()>& mientras) {
    const auto ahora = std::chrono::steady_clock::now();
    const auto limite = ahora + espera;
    auto siguiente = ahora;
    while (!intentar()) {
        const auto t = std::chrono::steady_clock::now();
        if (t >= limite) return false;
        if (mientras && t >= siguiente) {
            mientras();
            siguiente = t + std::chrono::milliseconds(50);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool BloqueoCarpeta::enSuSitio() const {
    struct stat s {};
    return ::fstat(fd_, &s) == 0 && s.st_nlink > 0;
}

void BloqueoCarpeta::soltar() {
    if (tomado_) qv4z::archivoAtomico::soltarBloqueoPropio(fd_);
    tomado_ = false;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

namespace {

// Why a folder another process holds was not waited for longer: `haciendo` says what it does
// there.
std::string textoOtroProcesoOcupa(std::chrono::milliseconds espera, const std::string& haciendo) {
    return "otro proceso lleva más de " +
           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(espera).count()) +
           " s " + haciendo + "; vuelva a intentarlo cuando termine";
}

// `b` taken within the wait's limit, or false; the wait shown, with `mensaje`, when it is not
// free at once.
bool tomarTrasOtraCarga(BloqueoCarpeta& b, const EsperaOtraCarga& espera,
                        const std::string& mensaje) {
    if (b.intentar()) return true;
    espera.progreso.esperarOtraCarga(lenguaExtension::_C("Esperando a otra carga del catálogo..."),
                                     mensaje);
    const bool tomada = b.esperar(espera.limite, [&] { espera.progreso.latido(); });
    espera.progreso.finEsperaOtraCarga();
    return tomada;
}

}  // namespace

void EsperaBaseDatosOcupada::empieza() {
    spdlog::warn(
        "Otro programa está usando la base de datos del catálogo {}; se espera hasta {} s "
        "a que termine",
        qv4z::motivos::nombrado(rutaBD_),
        std::chrono::duration_cast<std::chrono::seconds>(modelo::kEsperaOtroPrograma).count());
    progreso_.esperarOtraCarga(lenguaExtension::_C("Esperando a otro programa..."),
                               lenguaExtension::_C("Espere mientras otro programa usa la base de "
                                                   "datos del catálogo..."));
}

BloqueoCarpeta tomarCarpetaImagenes(const fs::path& carpeta, const EsperaOtraCarga& espera) {
    BloqueoCarpeta b(carpeta);
    if (!tomarTrasOtraCarga(b, espera,
                            lenguaExtension::_C("Espere mientras otra carga del catálogo pone sus "
                                                "imágenes en su sitio...")))
        throw CarpetaOcupada(textoOtroProcesoOcupa(
            espera.limite,
            "poniendo imágenes del catálogo en " + qv4z::motivos::nombrado(carpeta)));
    return b;
}

namespace {

// The two hidden folders an earlier version of this program shared in a picture folder.
constexpr std::string_view kAnterioresCompartidas[] = {".norv-descarga", ".norv-anteriores"};

}  // namespace

void limpiarCarpetaImagenes(const fs::path& carpeta, int fd) {
    std::error_code e;
    std::vector<fs::path> restos, deCargas;
    for (fs::directory_iterator it(carpeta, e), fin; !e && it != fin; it.increment(e)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.starts_with(kPrefijoCarga)) {
            try {
                BloqueoCarpeta suya(nombre, fd);
                if (suya.intentar()) deCargas.push_back(it->path());
            } catch (const fs::filesystem_error&) {
                // Not a folder, or gone already.
            }
        } else if (std::find(std::begin(kAnterioresCompartidas), std::end(kAnterioresCompartidas),
                             nombre) != std::end(kAnterioresCompartidas)) {
            restos.push_back(it->path());
        }
    }
    for (const auto& r : deCargas)
        if (deshacerColocacionInterrumpida(carpeta, r)) restos.push_back(r);
    for (const auto& r : restos) fs::remove_all(r, e);
}

namespace {

// What loads killed before left that no running load uses: in the picture folders the hidden
// folders of loads that no longer run, then the database's working copy (the caller holds the
// documents folder), whose file a dead load's record may name until then. A picture folder
// another load holds at this moment is left for later.
void limpiarRestos(const AjustesCatalogo& a) {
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
    std::error_code e;
    fs::remove(rutaDeTrabajo(a.rutaBD), e);
}

}  // namespace

BloqueoCarpeta empezarCarga(const AjustesCatalogo& a, Progreso& progreso) {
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
        if (!tomarTrasOtraCarga(b, {a.esperaOtraCarga, progreso},
                                lenguaExtension::_C("Espere mientras termina otra carga del "
                                                    "catálogo en esta carpeta de documentos...")))
            throw std::runtime_error(textoOtroProcesoOcupa(
                a.esperaOtraCarga, "cargando el catálogo en " + carpeta.string()));
    }
    limpiarRestos(a);
    return b;
}

}  // namespace norv::cargaCatalogo
