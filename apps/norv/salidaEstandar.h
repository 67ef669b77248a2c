// The program's standard output, watched: what is printed on std::cout goes to it through a
// buffer of ours, so that a write that fails (a full disk, an output that is closed) is seen
// when it happens, with its reason, and nothing more is written after it.
#pragma once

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

}  // namespace norvApps
