// The program's standard output, watched: what is printed on std::cout goes to it through a
// buffer of ours, so that a write that fails (a full disk, an output that is closed) is seen
// when it happens, with its reason, and nothing more is written after it.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace norvApps {

// While it lives, std::cout writes through the watch. A standard descriptor that is closed gets
// /dev/null first, so that no file a job opens takes its number; a closed standard output is
// then one that cannot be written. Flushes and puts std::cout back when it ends.
class SalidaEstandar {
  public:
    SalidaEstandar();
    ~SalidaEstandar();
    SalidaEstandar(const SalidaEstandar&) = delete;
    SalidaEstandar& operator=(const SalidaEstandar&) = delete;

    class Buffer;

  private:
    std::unique_ptr<Buffer> buffer_;
    std::streambuf* anterior_;
};

// Flushes the standard output: empty when all that was printed on it so far has reached it,
// else why not, as the system's reasons are said ("no queda espacio en el disco (detalle:
// ...)"). Empty while no SalidaEstandar lives.
std::string motivoSalidaPerdida();

// Whether the standard output is known to take nothing before anything is written to it (it is
// closed, or open for reading only): motivoSalidaPerdida then says why, as after a failed write.
// A full disk is only found out by writing.
bool salidaPerdidaDeAntemano();

// The standard output lost while a job's output was being put in place.
struct SalidaPerdida {};

// One output file, written so that a run that fails leaves nothing new: `escribir` fills a
// temporary file beside `ruta` (a failure throws), `anunciar` prints its line, and the file
// goes in place only once the standard output has taken that line. SalidaPerdida when it has
// not (said once the program ends); other failures propagate, the temporary file gone.
void escribirTrasLaSalida(const std::filesystem::path& ruta,
                          const std::function<void(const std::filesystem::path&)>& escribir,
                          const std::function<void()>& anunciar);

}  // namespace norvApps
