// The folders' locks (bloqueoCarpetas.cpp), as the other pieces of the catalogue load use them,
// and the wait for another program's hold of the database.
#pragma once

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "plataforma/miDjangoModel_v122/conexion.h"

namespace norv::cargaCatalogo {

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
    explicit BloqueoCarpeta(const std::filesystem::path& carpeta, int dentroDe = AT_FDCWD);
    BloqueoCarpeta(BloqueoCarpeta&& o) noexcept;
    BloqueoCarpeta& operator=(BloqueoCarpeta&& o) noexcept;
    ~BloqueoCarpeta() { soltar(); }

    int fd() const { return fd_; }
    bool intentar();
    // Taken within `espera`, or false; `mientras` runs about every 50 ms while it waits.
    bool esperar(std::chrono::milliseconds espera, const std::function<void()>& mientras = {});
    // Whether the folder is still where it was opened: another load may have taken it away,
    // empty, in the meantime.
    bool enSuSitio() const;
    void soltar();

  private:
    int fd_ = -1;
    bool tomado_ = false;
};

// How long a load waits for another one's hold of a folder, and whom it tells: as soon as the
// folder is not free, `progreso` shows the wait (Progreso::esperarOtraCarga) until it ends.
struct EsperaOtraCarga {
    std::chrono::milliseconds limite;
    Progreso& progreso;
};

// While it lives, a wait of this thread's connections for another program that holds the
// catalogue's database `rutaBD` (SQLite's lock, up to modelo::kEsperaOtroPrograma) is said once
// it has lasted a moment: a warning line naming the file, and through `progreso`
// (Progreso::esperarOtraCarga: the windows' wait box) until it ends. The load's other files are
// its own: no other program holds them.
class EsperaBaseDatosOcupada : public modelo::AvisoEsperaOtroPrograma {
  public:
    EsperaBaseDatosOcupada(const std::filesystem::path& rutaBD, Progreso& progreso)
        : rutaBD_(rutaBD), progreso_(progreso), avisar_(*this) {}
    void empieza() override;
    void sigue() override { progreso_.latido(); }
    void termina() override { progreso_.finEsperaOtraCarga(); }

  private:
    std::filesystem::path rutaBD_;
    Progreso& progreso_;
    modelo::AvisarEsperasOtroPrograma avisar_;
};

// A picture folder, held while a load works in it (makes its own hidden folder, puts its
// pictures in place, clears what others left); within the wait's limit, or CarpetaOcupada.
BloqueoCarpeta tomarCarpetaImagenes(const std::filesystem::path& carpeta,
                                    const EsperaOtraCarga& espera);

// The hidden folder each load makes in a picture folder: "<prefix><id>".
constexpr std::string_view kPrefijoCarga = ".norv-carga-";

// What loads left in the picture folder `carpeta` (open and held in `fd`) that no running load
// uses: the folder of a load that ended, or was killed, without taking it away (a running
// load holds its own), once what it put in place is put right for its database
// (deshacerColocacionInterrumpida), and those of an earlier version. Held, no load is making
// its own.
void limpiarCarpetaImagenes(const std::filesystem::path& carpeta, int fd);

// What a start-up does first: the documents folder held, one start-up at a time (another process's
// waits until this one ends; the lock goes with the process, also when it is killed); and what
// loads killed before left cleared.
// The wait is shown through `progreso`.
BloqueoCarpeta empezarCarga(const AjustesCatalogo& a, Progreso& progreso);

}  // namespace norv::cargaCatalogo
