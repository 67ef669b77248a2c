#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

#include "plataforma/qv4z/archivoAtomico/carpetasEnUso.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qv4z::archivoAtomico {

namespace fs = std::filesystem;

namespace {

const std::string kMarcaTemporal = ".tmp";

// What the marks of a temporary file add to a name at most: ".tmp<pid>-<n>".
constexpr std::size_t kMarcasMaximas = 4 + 10 + 1 + 10;
// The longest name a file system takes, in bytes.
constexpr std::size_t kNombreMaximo = 255;

// The start of the names of the temporary files of `nombre`: the name itself, or, where the marks
// would take it past the longest name, as much of its start as leaves room and a hash of it whole
// (another long name with the same start has temporaries of its own).
std::string raizTemporal(const std::string& nombre) {
    if (nombre.size() + kMarcasMaximas <= kNombreMaximo) return nombre;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const unsigned char c : nombre) hash = (hash ^ c) * 1099511628211ull;
    char cola[18];
    std::snprintf(cola, sizeof cola, "~%016llx", static_cast<unsigned long long>(hash));
    std::size_t n = kNombreMaximo - kMarcasMaximas - (sizeof cola - 1);
    // Not in the middle of a character.
    while (n > 0 && (static_cast<unsigned char>(nombre[n]) & 0xc0) == 0x80) --n;
    return nombre.substr(0, n) + cola;
}

std::optional<long> numeroAlInicio(std::string_view& s) {
    std::size_t n = 0;
    while (n < s.size() && n < 18 && std::isdigit(static_cast<unsigned char>(s[n]))) ++n;
    if (n == 0) return std::nullopt;
    const long v = std::stol(std::string(s.substr(0, n)));
    s.remove_prefix(n);
    return v;
}

// The process that wrote a temporary file of `nombre` named `candidato`
// ("<nombre>.tmp<pid>-<n>", with ".tmp<pid>-<n>" again for a file written
// inside such a temporary one); nothing when the name is not of that form.
std::optional<long> escritorDe(std::string_view candidato, std::string_view nombre) {
    if (!candidato.starts_with(nombre)) return std::nullopt;
    candidato.remove_prefix(nombre.size());
    std::optional<long> primero;
    do {
        if (!candidato.starts_with(kMarcaTemporal)) return std::nullopt;
        candidato.remove_prefix(kMarcaTemporal.size());
        const auto pid = numeroAlInicio(candidato);
        if (!pid || !candidato.starts_with("-")) return std::nullopt;
        candidato.remove_prefix(1);
        if (!numeroAlInicio(candidato)) return std::nullopt;
        if (!primero) primero = pid;
    } while (!candidato.empty());
    return primero;
}

bool procesoVivo(long pid) {
    if (pid <= 0) return true;  // not a process of ours to judge
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// Removes the temporary files of `ruta` whose writer has ended without moving
// them into place. A live writer's file, this process's included, is kept.
void limpiarRestos(const fs::path& ruta) {
    const fs::path carpeta = ruta.has_parent_path() ? ruta.parent_path() : fs::path(".");
    const std::string nombre = raizTemporal(ruta.filename().string());
    if (nombre.empty()) return;
    std::error_code ec;
    fs::directory_iterator it(carpeta, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const auto pid = escritorDe(it->path().filename().string(), nombre);
        if (!pid || *pid == static_cast<long>(::getpid()) || procesoVivo(*pid)) continue;
        std::error_code e;
        if (it->symlink_status(e).type() == fs::file_type::regular) fs::remove(it->path(), e);
    }
}

// The reason a writer that returned false gives through errno, when it is one a
// write can have; io_error otherwise.
std::error_code motivoEscritura(int numero) {
    switch (numero) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
        case EROFS:
        case EACCES:
        case EPERM:
        case EIO:
        // The temporary file could not be made: its folder is gone, or the path is too long.
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case EMFILE:
        case ENFILE:
            return {numero, std::generic_category()};
        default:
            return std::make_error_code(std::errc::io_error);
    }
}

// The temporary files this process is writing, for a job ended by a signal to take away, and
// the start of the line that then says so.
struct Temporales {
    std::mutex m;
    std::vector<std::pair<fs::path, bool>> rutas;  // bool: a folder, with what it holds
    std::string inicioAviso = "norv: ";
    // The job has ended (its last output in place): a stop lets the process end as it does.
    bool terminado = false;
    // Stretches under way that a stop waits for (AplazarParada), and whether the end of one
    // ends the job.
    int aplazadas = 0;
    bool terminaAlAplazar = false;
    std::condition_variable sinAplazadas;
};

// Never destroyed: a stop's thread may still use it while the process's exit destroys the
// static objects.
Temporales& temporales() {
    static auto* t = new Temporales;
    return *t;
}

}  // namespace

TemporalAnotado::TemporalAnotado(fs::path ruta, bool carpeta)
    : ruta_(std::move(ruta)), carpeta_(carpeta) {
    auto& t = temporales();
    const std::lock_guard l(t.m);
    t.rutas.emplace_back(ruta_, carpeta_);
}

TemporalAnotado::~TemporalAnotado() {
    auto& t = temporales();
    const std::lock_guard l(t.m);
    if (const auto it = std::find(t.rutas.begin(), t.rutas.end(), std::pair{ruta_, carpeta_});
        it != t.rutas.end())
        t.rutas.erase(it);
}

void sinInterrumpir(const std::function<void()>& f) {
    auto& t = temporales();
    const std::lock_guard l(t.m);
    f();
}

void trabajoTerminado() {
    auto& t = temporales();
    // A stop under way holds the lock until the process ends: the exit waits for it.
    const std::lock_guard l(t.m);
    t.terminado = true;
}

void terminarAlAplazar() {
    auto& t = temporales();
    const std::lock_guard l(t.m);
    t.terminaAlAplazar = true;
}

AplazarParada::AplazarParada(bool poneSalida) : poneSalida_(poneSalida) {
    auto& t = temporales();
    const std::lock_guard l(t.m);
    ++t.aplazadas;
}

AplazarParada::~AplazarParada() {
    auto& t = temporales();
    {
        const std::lock_guard l(t.m);
        if (poneSalida_ && t.terminaAlAplazar) t.terminado = true;
        --t.aplazadas;
    }
    t.sinAplazadas.notify_all();
}

void quitarAlInterrumpir() {
    sigset_t senales;
    sigemptyset(&senales);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&senales, s);
    // Blocked in every thread, taken here: what the job leaves is removed with ordinary calls,
    // not from a signal handler.
    if (pthread_sigmask(SIG_BLOCK, &senales, nullptr) != 0) return;
    // Whatever way the process ends, its exit never meets a stop's cleanup halfway.
    std::atexit(trabajoTerminado);
    std::thread([senales] {
        auto& t = temporales();
        int senal = 0;
        std::unique_lock l(t.m, std::defer_lock);
        for (;;) {
            while (sigwait(&senales, &senal) != 0) {
            }
            l.lock();
            t.sinAplazadas.wait(l, [&t] { return t.aplazadas == 0; });
            if (!t.terminado) break;
            // The job is whole: the process ends as it does, and says nothing of the stop.
            l.unlock();
        }
        // Held until the process ends: no other write starts meanwhile.
        l.release();
        // What the job's other threads say from here on is what the stop does to them (a file
        // taken away as they wrote it): nothing the user is to read, and the line stays last.
        const int errores = ::dup(2);
        if (const int nulo = ::open("/dev/null", O_WRONLY | O_CLOEXEC); nulo >= 0) {
            ::dup2(nulo, 2);
            ::close(nulo);
        }
        const auto quitar = [&t] {
            for (const auto& [r, carpeta] : t.rutas) {
                std::error_code ignorado;
                if (!carpeta) {
                    fs::remove(r, ignorado);
                    continue;
                }
                // A file another thread was writing in it as it went: that thread's next write
                // waits for the lock, so the folder is empty once that file is there.
                for (int intento = 0; intento < 200; ++intento) {
                    std::error_code ec;
                    fs::remove_all(r, ec);
                    if (!ec || ec == std::errc::no_such_file_or_directory) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
        };
        quitar();
        quitarCarpetasHechasVaciasAlInterrumpir(quitar);
        // Again, for a temporary another thread made since (one noted before the lock).
        quitar();
        // One line, as a failing job gives; the shell says nothing of a job a signal ended.
        const char* nombre = senal == SIGINT ? "SIGINT" : senal == SIGTERM ? "SIGTERM" : "SIGHUP";
        const std::string linea = t.inicioAviso + "Se ha interrumpido el trabajo (" + nombre +
                                  "); no queda nada a medio escribir\n";
        [[maybe_unused]] const auto escrito =
            ::write(errores >= 0 ? errores : 2, linea.data(), linea.size());
        // Ended by that signal, as without this.
        std::signal(senal, SIG_DFL);
        sigset_t una;
        sigemptyset(&una);
        sigaddset(&una, senal);
        pthread_sigmask(SIG_UNBLOCK, &una, nullptr);
        ::raise(senal);
        ::_exit(128 + senal);
    }).detach();
}

void avisoAlInterrumpir(std::string inicio) {
    auto& t = temporales();
    const std::lock_guard l(t.m);
    t.inicioAviso = std::move(inicio);
}

std::error_code escribirAtomico(const fs::path& ruta,
                                const std::function<bool(const fs::path& temporal)>& escribir) {
    limpiarRestos(ruta);
    // Process and call counter in the name: concurrent writers never share a temporary.
    static std::atomic<unsigned> contador{0};
    fs::path temporal = ruta;
    temporal.replace_filename(raizTemporal(ruta.filename().string()) + kMarcaTemporal +
                              std::to_string(static_cast<unsigned long>(::getpid())) + "-" +
                              std::to_string(contador++));
    const TemporalAnotado anotado(temporal);
    bool completo = false;
    errno = 0;
    try {
        completo = escribir(temporal);
    } catch (const fs::filesystem_error& e) {
        std::error_code ignorado;
        fs::remove(temporal, ignorado);
        // The caller knows ruta; the temporary file is ours.
        const std::string p = e.path1().string();
        if (p.starts_with(temporal.string())) lanzarFallo(ruta, e.code());
        throw;
    } catch (...) {
        std::error_code ignorado;
        fs::remove(temporal, ignorado);
        throw;
    }
    const int numero = errno;
    std::error_code ec;
    if (completo)
        fs::rename(temporal, ruta, ec);
    else
        ec = motivoEscritura(numero);
    if (ec) {
        std::error_code ignorado;
        fs::remove(temporal, ignorado);
    }
    return ec;
}

bool escribirBytes(const fs::path& ruta, std::string_view bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    f.close();
    return static_cast<bool>(f);
}

void copiarBytes(const fs::path& desde, const fs::path& hasta) {
    const auto fallo = [](const fs::path& ruta, const char* que) {
        lanzarFallo(ruta, {errno ? errno : EIO, std::generic_category()}, que);
    };
    struct Descriptor {
        int fd;
        ~Descriptor() {
            if (fd >= 0) ::close(fd);
        }
    };
    errno = 0;
    const Descriptor origen{::open(desde.c_str(), O_RDONLY | O_CLOEXEC)};
    if (origen.fd < 0) fallo(desde, "no se puede leer el archivo");
    Descriptor destino{::open(hasta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (destino.fd < 0) fallo(hasta, "no se puede escribir el archivo");
    char bloque[1 << 16];
    for (;;) {
        const ssize_t leidos = ::read(origen.fd, bloque, sizeof bloque);
        if (leidos < 0 && errno == EINTR) continue;
        if (leidos < 0) fallo(desde, "no se puede leer el archivo");
        if (leidos == 0) break;
        for (ssize_t hecho = 0; hecho < leidos;) {
            const ssize_t n = ::write(destino.fd, bloque + hecho, leidos - hecho);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fallo(hasta, "no se puede escribir el archivo");
            hecho += n;
        }
    }
    // A delayed write fails at the latest here (a full disk on some file systems).
    const int fd = std::exchange(destino.fd, -1);
    if (::close(fd) != 0) fallo(hasta, "no se puede escribir el archivo");
}

std::vector<fs::path> crearCarpetas(const fs::path& carpeta) {
    std::vector<fs::path> hechas;
    std::error_code ec;
    fs::path destino = carpeta.lexically_normal();
    if (destino.filename().empty()) destino = destino.parent_path();
    // A parent that another job takes away meanwhile (it failed and left it empty) is made
    // again.
    for (int intento = 0;; ++intento) {
        std::vector<fs::path> faltan;  // the innermost first
        for (fs::path c = destino; !c.empty() && !fs::exists(fs::symlink_status(c, ec));
             c = c.parent_path()) {
            faltan.push_back(c);
            if (c == c.parent_path()) break;
        }
        bool otraVez = false;
        for (auto it = faltan.rbegin(); it != faltan.rend() && !otraVez; ++it) {
            if (::mkdir(it->c_str(), 0777) == 0) {
                hechas.push_back(*it);
            } else if (const int e = errno; e == ENOENT && intento < 100) {
                otraVez = true;
            } else if (e != EEXIST || !fs::is_directory(*it, ec)) {
                quitarCarpetasVacias(hechas);
                lanzarFallo(*it, {e == EEXIST ? ENOTDIR : e, std::generic_category()},
                            "no se puede crear la carpeta");
            }
        }
        if (!otraVez) return hechas;
    }
}

void quitarCarpetasVacias(const std::vector<fs::path>& hechas) {
    for (auto it = hechas.rbegin(); it != hechas.rend(); ++it) ::rmdir(it->c_str());
}

void lanzarFallo(const fs::path& ruta, std::error_code ec, const std::string& que) {
    throw fs::filesystem_error(que, ruta, ec);
}

}  // namespace qv4z::archivoAtomico
