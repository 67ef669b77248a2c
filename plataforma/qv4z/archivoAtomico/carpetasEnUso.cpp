#include "plataforma/qv4z/archivoAtomico/carpetasEnUso.h"

#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace qv4z::archivoAtomico {

namespace fs = std::filesystem;

namespace {

struct EnUso {
    fs::path carpeta;
    int fd;                   // -1: no lock (it could not be opened)
    bool compartida = false;  // another process holds it too
};

struct Registro {
    std::mutex m;
    std::vector<EnUso> enUso;
    std::vector<fs::path> hechas;
    // The folders this process holds by a load's lock (flock), by device and inode; a mutex of
    // their own, so that a load's end lets them go while a stop holds the rest.
    std::mutex mBloqueadas;
    std::multiset<std::pair<dev_t, ino_t>> bloqueadas;
};

// Never destroyed: a stop's thread may still walk it while the process's exit destroys the
// static objects.
Registro& registro() {
    static auto* r = new Registro;
    return *r;
}

// Absolute, so that a folder given relative and one under it given whole are seen as such.
fs::path normal(const fs::path& carpeta) {
    std::error_code ec;
    const fs::path absoluta = fs::absolute(carpeta, ec);
    fs::path c = (ec ? carpeta : absoluta).lexically_normal();
    if (c.filename().empty() && c.has_parent_path() && c != c.root_path()) c = c.parent_path();
    return c;
}

// Whether `dentro` is `carpeta` or lies under it.
bool enOBajo(const fs::path& dentro, const fs::path& carpeta) {
    const auto [fin, _] =
        std::mismatch(carpeta.begin(), carpeta.end(), dentro.begin(), dentro.end());
    return fin == carpeta.end();
}

std::size_t profundidad(const fs::path& p) {
    return static_cast<std::size_t>(std::distance(p.begin(), p.end()));
}

// A folder is held in use by a read lock on byte kEnUso of its own open file (an fcntl lock of
// the open file, which no other kind of lock meets: the catalogue's start-up lock on its folder
// stays apart). One taking a folder away holds a read lock on byte kQuitando from before its
// check that none holds it in use until after its removal; one taking it in use puts its own
// lock first, waits while another holds kQuitando, then checks the folder is still the one at
// that path: either the other's check came after its lock and saw it, or the removal has ended
// and the path shows it. Neither waits behind a load that holds the folder for the whole of its
// run (its flock). The two bytes lie apart, so that one process's two locks are never merged
// into one lock over both.
constexpr off_t kEnUso = 0;
// How long a stop lets a job's other threads end what they were at before its last look.
constexpr std::chrono::milliseconds kAsentarse{10};
constexpr off_t kQuitando = 2;

// `orden` (F_OFD_SETLK, F_OFD_GETLK) of a lock of `tipo` over `byte`; for F_OFD_GETLK, the lock
// that another open file than `fd`'s holds there (F_UNLCK for none).
struct flock bloqueoEn(int fd, int orden, short tipo, off_t byte, bool& hecho) {
    struct flock l {};
    l.l_type = tipo;
    l.l_whence = SEEK_SET;
    l.l_start = byte;
    l.l_len = 1;
    hecho = ::fcntl(fd, orden, &l) == 0;
    return l;
}

bool ponerLecturaEn(int fd, off_t byte) {
    bool hecho = false;
    bloqueoEn(fd, F_OFD_SETLK, F_RDLCK, byte, hecho);
    return hecho;
}

void soltarLecturaEn(int fd, off_t byte) {
    bool hecho = false;
    bloqueoEn(fd, F_OFD_SETLK, F_UNLCK, byte, hecho);
}

// The lock another open file than `fd`'s holds over `byte`: F_UNLCK for none; with `l_type` -1
// when it cannot be asked.
struct flock bloqueoDeOtro(int fd, off_t byte) {
    bool hecho = false;
    struct flock l = bloqueoEn(fd, F_OFD_GETLK, F_WRLCK, byte, hecho);
    if (!hecho) l.l_type = -1;
    return l;
}

// Whether another open file than `fd`'s holds its folder in use (or it cannot be told).
bool enUsoPorOtro(int fd) {
    return bloqueoDeOtro(fd, kEnUso).l_type != F_UNLCK;
}

// Whether another process is taking the folder away at this moment. A lock over the whole file
// is the in-use mark of an earlier version of this program, held while it lives, not a removal.
bool quitandoOtro(int fd) {
    const struct flock l = bloqueoDeOtro(fd, kQuitando);
    return l.l_type == F_RDLCK && l.l_start == kQuitando && l.l_len == 1;
}

// `carpeta` in use, made where missing (what was made added to `hechas`); -1 when it cannot be
// opened.
int bloquear(const fs::path& carpeta, std::vector<fs::path>& hechas) {
    for (int intento = 0; intento < 100; ++intento) {
        std::error_code e;
        if (!fs::exists(fs::symlink_status(carpeta, e))) {
            const auto h = crearCarpetas(carpeta);
            hechas.insert(hechas.end(), h.begin(), h.end());
        }
        const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT) continue;
            return -1;
        }
        // In use, it is still the folder at that path: not one taken away meanwhile.
        const bool marcada = ponerLecturaEn(fd, kEnUso);
        while (marcada && quitandoOtro(fd))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        struct stat abierta {};
        struct stat ahora {};
        const bool tomada = marcada && ::fstat(fd, &abierta) == 0 &&
                            ::stat(carpeta.c_str(), &ahora) == 0 &&
                            abierta.st_dev == ahora.st_dev && abierta.st_ino == ahora.st_ino;
        if (tomada) return fd;
        ::close(fd);
    }
    return -1;
}

std::optional<std::pair<dev_t, ino_t>> identidad(int fd) {
    struct stat s {};
    if (::fstat(fd, &s) != 0) return std::nullopt;
    return std::pair{s.st_dev, s.st_ino};
}

// Takes `carpeta` away when it is empty and no other process holds it in use or is taking it;
// `fd` is this process's own open folder, -1 for one it does not hold. A load's lock of this
// process (in `r.bloqueadas`) is its own, not another's. False when another process has it; one
// free but not empty is added to `noVacias`, when given.
bool quitarSiLibre(const fs::path& carpeta, int fd, Registro& r, std::vector<fs::path>* noVacias) {
    const int propio = fd;
    if (fd < 0) fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // One that cannot be opened is in no one's use.
        if (errno != ENOENT) ::rmdir(carpeta.c_str());
        return true;
    }
    const auto id = identidad(fd);
    // None of this process's loads takes it meanwhile.
    const std::lock_guard b(r.mBloqueadas);
    const bool bloqueadaAqui = id && r.bloqueadas.contains(*id);
    const bool libre = (bloqueadaAqui || ::flock(fd, LOCK_EX | LOCK_NB) == 0) &&
                       ponerLecturaEn(fd, kQuitando) && !enUsoPorOtro(fd);
    // Not empty: it stays, and so do those above it.
    if (libre && ::rmdir(carpeta.c_str()) != 0 && (errno == ENOTEMPTY || errno == EEXIST) &&
        noVacias)
        noVacias->push_back(carpeta);
    soltarLecturaEn(fd, kQuitando);
    if (!bloqueadaAqui) ::flock(fd, LOCK_UN);
    if (propio < 0) ::close(fd);
    return libre;
}

}  // namespace

void usarCarpeta(const fs::path& carpeta) {
    auto& r = registro();
    const std::lock_guard l(r.m);
    const fs::path c = normal(carpeta);
    const int fd = bloquear(c, r.hechas);
    r.enUso.push_back({c, fd});
}

namespace {

void anotarQueFaltan(Registro& r, const fs::path& carpeta) {
    std::error_code ec;
    for (fs::path c = normal(carpeta); !c.empty() && !fs::exists(fs::symlink_status(c, ec));
         c = c.parent_path()) {
        r.hechas.push_back(c);
        if (c == c.parent_path()) break;
    }
}

}  // namespace

void anotarCarpetasQueFaltan(const fs::path& carpeta) {
    auto& r = registro();
    const std::lock_guard l(r.m);
    anotarQueFaltan(r, carpeta);
}

std::vector<fs::path> crearCarpetasAnotadas(const fs::path& carpeta) {
    auto& r = registro();
    const std::lock_guard l(r.m);
    anotarQueFaltan(r, carpeta);
    return crearCarpetas(carpeta);
}

bool tomarBloqueoPropio(int fd) {
    auto& r = registro();
    // Taken and noted with no stop's look between.
    const std::lock_guard l(r.mBloqueadas);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
    if (const auto id = identidad(fd)) r.bloqueadas.insert(*id);
    return true;
}

void soltarBloqueoPropio(int fd) {
    const auto id = identidad(fd);
    if (!id) return;
    auto& r = registro();
    const std::lock_guard l(r.mBloqueadas);
    if (const auto it = r.bloqueadas.find(*id); it != r.bloqueadas.end()) r.bloqueadas.erase(it);
}

namespace {

// quitarCarpetasHechasVacias, `r` held; those that were not empty added to `noVacias`.
void quitarHechas(Registro& r, std::vector<fs::path>* noVacias = nullptr) {
    // One open folder a path: a second one of this process would count as another's.
    for (auto it = r.enUso.begin(); it != r.enUso.end();) {
        const bool repetida = std::any_of(r.enUso.begin(), it,
                                          [&](const EnUso& u) { return u.carpeta == it->carpeta; });
        if (repetida) {
            if (it->fd >= 0) ::close(it->fd);
            it = r.enUso.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& u : r.enUso) u.compartida = u.fd >= 0 && enUsoPorOtro(u.fd);
    std::sort(r.hechas.begin(), r.hechas.end(), [](const fs::path& a, const fs::path& b) {
        const auto na = profundidad(a), nb = profundidad(b);
        return na != nb ? na > nb : a < b;
    });
    r.hechas.erase(std::unique(r.hechas.begin(), r.hechas.end()), r.hechas.end());
    std::vector<fs::path> quedan;
    for (const auto& h : r.hechas) {
        // What is in a folder that another process holds too is that one's as well.
        const bool guardada = std::any_of(r.enUso.begin(), r.enUso.end(), [&](const EnUso& u) {
            return u.compartida && enOBajo(h, u.carpeta);
        });
        const auto propia = std::find_if(r.enUso.begin(), r.enUso.end(),
                                         [&](const EnUso& u) { return u.carpeta == h; });
        if (guardada || !quitarSiLibre(h, propia == r.enUso.end() ? -1 : propia->fd, r, noVacias))
            quedan.push_back(h);
    }
    r.hechas = std::move(quedan);
    // Those no other process holds are let go; the others are kept for the next call.
    std::erase_if(r.enUso, [](const EnUso& u) {
        if (!u.compartida && u.fd >= 0) ::close(u.fd);
        return !u.compartida;
    });
}

}  // namespace

void quitarCarpetasHechasVacias() {
    auto& r = registro();
    const std::lock_guard l(r.m);
    quitarHechas(r);
}

void quitarCarpetasHechasVaciasAlInterrumpir(const std::function<void()>& otraVez) {
    auto& r = registro();
    // Held until the process ends: no folder is made or taken in use after those taken away.
    r.m.lock();
    std::vector<fs::path> noVacias;
    quitarHechas(r, &noVacias);
    if (noVacias.empty()) return;
    // A job's thread at work in what the stop took away ends what it was at (a file put in place
    // again from its own temporary, a load that fails taking away its own), then `otraVez` takes
    // away what came back, and the folders that were not empty a moment ago go too.
    std::this_thread::sleep_for(kAsentarse);
    otraVez();
    r.hechas.insert(r.hechas.end(), noVacias.begin(), noVacias.end());
    quitarHechas(r);
}

}  // namespace qv4z::archivoAtomico
