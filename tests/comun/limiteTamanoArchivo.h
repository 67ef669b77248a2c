// Test helper: while it lives, no file this process or a program it starts writes may pass a
// size (ulimit -f), as on a disk that fills; a write past it fails with EFBIG instead of ending
// the process by its signal.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace pruebas {

class LimiteTamanoArchivo {
  public:
    explicit LimiteTamanoArchivo(rlim_t bytes) : senal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &antes_);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteTamanoArchivo() {
        ::setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }
    LimiteTamanoArchivo(const LimiteTamanoArchivo&) = delete;
    LimiteTamanoArchivo& operator=(const LimiteTamanoArchivo&) = delete;

  private:
    rlimit antes_{};
    void (*senal_)(int);
};

}  // namespace pruebas
