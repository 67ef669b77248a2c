// A local server that takes every connection and never says a word: no TLS handshake, no
// answer, the connection held open until the server stops.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace pruebasNorv {

class ServidorMudo {
  public:
    ServidorMudo();
    ~ServidorMudo();
    ServidorMudo(const ServidorMudo&) = delete;
    ServidorMudo& operator=(const ServidorMudo&) = delete;

    std::string direccion() const;  // "https://127.0.0.1:<port>/"
    // Connections taken so far.
    int conexiones() const { return conexiones_; }

  private:
    int escucha_ = -1;
    int parar_[2] = {-1, -1};
    int puerto_ = 0;
    std::atomic<int> conexiones_ = 0;
    std::vector<int> abiertas_;  // the thread's only
    std::thread hilo_;
};

}  // namespace pruebasNorv
