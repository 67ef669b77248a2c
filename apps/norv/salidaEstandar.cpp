#include "apps/norv/salidaEstandar.h"

#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

#include "plataforma/qv4z/motivos/motivos.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <system_error>

namespace norvApps {

// Holds what is printed and writes it to the descriptor when full, at a flush, and at each end
// of line on a terminal. The first failed write is kept with its error number; from then on
// nothing is written and every write fails, so the stream stops at once. A closed descriptor
// fails the first write: a job that prints nothing has lost nothing.
class SalidaEstandar::Buffer : public std::streambuf {
  public:
    Buffer(int fd, bool cerrado) : fd_(fd), cerrado_(cerrado), lineas_(::isatty(fd) == 1) {
        setp(datos_.data(), datos_.data() + datos_.size());
    }
    int error() const { return error_; }
    // Closed, or open for reading only: no write can go through.
    bool sinEscritura() {
        const int modo = ::fcntl(fd_, F_GETFL);
        if (!error_ && (cerrado_ || (modo != -1 && (modo & O_ACCMODE) == O_RDONLY))) error_ = EBADF;
        return error_ != 0;
    }

  protected:
    int_type overflow(int_type c) override {
        if (!vaciar()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        if (lineas_ && c == '\n' && !vaciar()) return traits_type::eof();
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::streamsize puestos = std::streambuf::xsputn(s, n);
        if (lineas_ && puestos > 0 && std::memchr(s, '\n', static_cast<std::size_t>(puestos)) &&
            !vaciar())
            return 0;
        return puestos;
    }
    int sync() override { return vaciar() ? 0 : -1; }

  private:
    bool vaciar() {
        const char* p = pbase();
        std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        setp(datos_.data(), datos_.data() + datos_.size());
        if (error_) return false;
        if (cerrado_ && n > 0) {
            error_ = EBADF;
            return false;
        }
        while (n > 0) {
            const ssize_t k = ::write(fd_, p, n);
            if (k < 0 && errno == EINTR) continue;
            if (k <= 0) {
                error_ = k < 0 ? errno : EIO;
                return false;
            }
            p += k;
            n -= static_cast<std::size_t>(k);
        }
        return true;
    }

    int fd_;
    bool cerrado_;
    int error_ = 0;
    bool lineas_;
    std::array<char, 64 * 1024> datos_{};
};

namespace {

SalidaEstandar::Buffer* activo = nullptr;

// Whether the descriptor is closed; /dev/null is then put in its place.
bool taparSiCerrado(int fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
    const int nulo = ::open("/dev/null", O_RDWR);
    if (nulo >= 0 && nulo != fd) {
        ::dup2(nulo, fd);
        ::close(nulo);
    }
    return true;
}

}  // namespace

SalidaEstandar::SalidaEstandar() {
    taparSiCerrado(STDIN_FILENO);
    const bool cerrada = taparSiCerrado(STDOUT_FILENO);
    taparSiCerrado(STDERR_FILENO);
    std::cout.flush();
    buffer_ = std::make_unique<Buffer>(STDOUT_FILENO, cerrada);
    anterior_ = std::cout.rdbuf(buffer_.get());
    activo = buffer_.get();
}

SalidaEstandar::~SalidaEstandar() {
    buffer_->pubsync();
    std::cout.rdbuf(anterior_);
    activo = nullptr;
}

std::string motivoSalidaPerdida() {
    if (!activo) return "";
    activo->pubsync();
    const int error = activo->error();
    if (!error) return "";
    // Closed, or open for reading only: the system's general words would not say it.
    if (error == EBADF) return "no está abierta para escribir";
    return qv4z::motivos::motivoDelSistema(error);
}

bool salidaPerdidaDeAntemano() {
    return activo && activo->sinEscritura();
}

void escribirTrasLaSalida(const std::filesystem::path& ruta,
                          const std::function<void(const std::filesystem::path&)>& escribir,
                          const std::function<void()>& anunciar) {
    const auto ec =
        qv4z::archivoAtomico::escribirAtomico(ruta, [&](const std::filesystem::path& temporal) {
            escribir(temporal);
            anunciar();
            if (!motivoSalidaPerdida().empty()) throw SalidaPerdida();
            return true;
        });
    if (ec) qv4z::archivoAtomico::lanzarFallo(ruta, ec);
}

}  // namespace norvApps
