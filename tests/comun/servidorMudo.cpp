/*
 * Listens on a free loopback port and accepts connections on a background thread that neither
 * reads nor writes on them. The constructor opens the socket and a pipe before it starts the
 * thread; the destructor wakes the thread through the pipe, joins it and only then closes the
 * descriptors, since until the join the list of accepted sockets belongs to the thread.
 */
#include "tests/comun/servidorMudo.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace pruebasNorv {

ServidorMudo::ServidorMudo() {
    escucha_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof dir;
    if (escucha_ < 0 || ::bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 ||
        ::listen(escucha_, 64) != 0 ||
        ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo) != 0 ||
        ::pipe2(parar_, O_CLOEXEC) != 0)
        throw std::runtime_error("el servidor mudo no abre un puerto");
    // The bind left the port at 0, so the system chose one; getsockname has put it in dir.
    puerto_ = ntohs(dir.sin_port);
    hilo_ = std::thread([this] {
        for (;;) {
            pollfd f[] = {{escucha_, POLLIN, 0}, {parar_[0], POLLIN, 0}};
            if (::poll(f, 2, -1) < 0 || f[1].revents) return;
            if (const int c = ::accept4(escucha_, nullptr, nullptr, SOCK_CLOEXEC); c >= 0) {
                abiertas_.push_back(c);
                ++conexiones_;
            }
        }
    });
}

ServidorMudo::~ServidorMudo() {
    const char fin = 0;
    (void)!::write(parar_[1], &fin, 1);
    hilo_.join();
    for (const int c : abiertas_) ::close(c);
    for (const int f : {escucha_, parar_[0], parar_[1]}) ::close(f);
}

std::string ServidorMudo::direccion() const {
    return "https://127.0.0.1:" + std::to_string(puerto_) + "/";
}

}  // namespace pruebasNorv
