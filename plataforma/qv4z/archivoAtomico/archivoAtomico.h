// A file is replaced whole or not at all: the new content goes to a temporary
// file beside the target (same file system) and is moved over it only when
// complete, so a failure never leaves a half-written file in place of the old one.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace qv4z::archivoAtomico {

// Calls escribir(temporal) to fill the temporary file (true when it is complete),
// then moves it over ruta. Returns the failure, empty on success: the system's
// reason when escribir returns false after a failed write (a full disk, a quota),
// else io_error, or the failed move; the temporary file is removed.
// An exception from escribir removes the temporary file and propagates; a file
// system error about the temporary file is given as one about ruta, the file the
// caller knows.
// Temporary files of ruta that a process which no longer runs left behind (killed
// while writing) are removed first; no other file is touched.
[[nodiscard]] std::error_code escribirAtomico(
    const std::filesystem::path& ruta,
    const std::function<bool(const std::filesystem::path& temporal)>& escribir);

// Writes the bytes to a new file at ruta; false when it cannot be created or written.
[[nodiscard]] bool escribirBytes(const std::filesystem::path& ruta, std::string_view bytes);

// Copies the bytes of desde into hasta, made or emptied first. A failure throws a file system
// error naming the file at fault with the system's own reason (a full disk is said as such,
// not as an input/output error).
void copiarBytes(const std::filesystem::path& desde, const std::filesystem::path& hasta);

// Makes `carpeta` with its missing parents. The folders this call made itself (its own mkdir
// succeeded, not another process's made meanwhile), the outermost first. A failure throws a
// file system error naming the folder, after taking away again what the call made.
std::vector<std::filesystem::path> crearCarpetas(const std::filesystem::path& carpeta);

// Removes those of `hechas` (as crearCarpetas gives them) that are empty, the innermost first.
void quitarCarpetasVacias(const std::vector<std::filesystem::path>& hechas);

// From now on a SIGINT, SIGTERM or SIGHUP takes away, before the process ends by it, the
// temporary files escribirAtomico is writing and the folders the job made that are empty
// (quitarCarpetasHechasVacias), so that a job stopped with Ctrl-C leaves what a failing job
// leaves. Called first in a program's main, before any other thread starts.
void quitarAlInterrumpir();
// What the line a job stopped so gives on stderr starts with ("norv ejemplo: "; "norv: " until
// this is called): "<inicio>Se ha interrumpido el trabajo (SIGINT); no queda nada a medio
// escribir".
void avisoAlInterrumpir(std::string inicio);

// The job has ended, its last output in place (or its failure said): a stop from now on lets
// the process end as the job ends, with no line. The process's exit calls it too.
void trabajoTerminado();

// A stretch a stop waits for: one that comes while any lives goes on once none does (and does
// nothing once the job has ended meanwhile). For what a stop would otherwise leave half done.
// With `poneSalida`, the stretch follows an output put in place: for a job that said so
// (terminarAlAplazar), its end ends the job (trabajoTerminado).
class AplazarParada {
  public:
    explicit AplazarParada(bool poneSalida = false);
    ~AplazarParada();
    AplazarParada(const AplazarParada&) = delete;
    AplazarParada& operator=(const AplazarParada&) = delete;

  private:
    bool poneSalida_;
};
// For a job whose last output is the one an AplazarParada with `poneSalida` follows.
void terminarAlAplazar();

// Runs `f` where a stop cannot come between: one under way waits for it to end, and once one has
// begun `f` does not start (the process ends first). For what makes a noted file again at its
// path (a database opened anew), so that a stop never leaves one behind.
void sinInterrumpir(const std::function<void()>& f);

// A file a job writes beside what it will replace (or a folder of its own, `carpeta`, with all
// it holds), noted while this lives: a stop by quitarAlInterrumpir's signals takes it away as
// escribirAtomico's temporaries.
class TemporalAnotado {
  public:
    explicit TemporalAnotado(std::filesystem::path ruta, bool carpeta = false);
    ~TemporalAnotado();
    TemporalAnotado(const TemporalAnotado&) = delete;
    TemporalAnotado& operator=(const TemporalAnotado&) = delete;

  private:
    std::filesystem::path ruta_;
    bool carpeta_;
};

// Throws the failure of a write of ruta as a file system error that names it.
[[noreturn]] void lanzarFallo(const std::filesystem::path& ruta, std::error_code ec,
                              const std::string& que = "no se puede escribir el archivo");

}  // namespace qv4z::archivoAtomico
