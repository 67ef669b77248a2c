// A file read whole, refused at once when it is not a regular file of a bounded size.
#include "plataforma/qv4z/pickle.h"

#include "plataforma/qv4z/motivos/motivos.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv4z {

namespace {

// The pages of a large new buffer made in one call rather than one fault
// each (much dearer under a hypervisor). Only a hint: kernels without it say no.
void poblar(char* datos, std::size_t n) {
#ifdef MADV_POPULATE_WRITE
    const std::uintptr_t pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto inicio = (reinterpret_cast<std::uintptr_t>(datos) + pagina - 1) & ~(pagina - 1);
    const auto fin = (reinterpret_cast<std::uintptr_t>(datos) + n) & ~(pagina - 1);
    if (fin > inicio + 16 * pagina)
        ::madvise(reinterpret_cast<void*>(inicio), fin - inicio, MADV_POPULATE_WRITE);
#else
    (void)datos;
    (void)n;
#endif
}

// Reads a whole regular file of at most `maximo` bytes into the room that
// `ampliar(capacidad, leido)` gives (`capacidad` bytes, the first `leido` kept);
// the number of bytes read.
template <class Ampliar>
std::size_t leerAcotado(const std::filesystem::path& ruta, std::size_t maximo, Ampliar&& ampliar) {
    auto fallo = [&](const std::string& porque) {
        return ErrorArchivo(ruta.string() + ": " + porque);
    };
    auto delSistema = [&] {
        return fallo(motivos::motivoDelSistema(errno, "no tiene permiso para leerlo"));
    };
    // Not blocking: opening a FIFO nobody writes to would wait for ever.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw delSistema();
    struct Cerrar {
        int fd;
        ~Cerrar() { ::close(fd); }
    } cerrar{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw delSistema();
    if (auto porque = motivos::motivoNoArchivoNormal(st.st_mode); !porque.empty())
        throw fallo(porque);
    const auto tamano = static_cast<std::uint64_t>(st.st_size);
    // A file that grows while it is read is only known to pass the limit.
    auto demasiado = [&](std::optional<std::uint64_t> bytes) {
        return fallo("es demasiado grande: tiene " +
                     (bytes ? std::to_string(*bytes) : "más de " + std::to_string(maximo)) +
                     " bytes y se leen como mucho " + std::to_string(maximo));
    };
    if (tamano > maximo) throw demasiado(tamano);
    // One byte more than the size found, to see the end of the file in the same loop.
    std::size_t capacidad = static_cast<std::size_t>(tamano) + 1;
    char* datos = ampliar(capacidad, 0);
    std::size_t leido = 0;
    // The file may grow while it is read: never past the limit.
    for (;;) {
        if (leido == capacidad) {
            if (capacidad > maximo) throw demasiado(std::nullopt);
            capacidad = std::min(maximo + 1, capacidad * 2);
            datos = ampliar(capacidad, leido);
        }
        const ssize_t n = ::read(fd, datos + leido, capacidad - leido);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw delSistema();
        if (n == 0) break;
        leido += static_cast<std::size_t>(n);
    }
    if (leido > maximo) throw demasiado(std::nullopt);
    return leido;
}

}  // namespace

ContenidoArchivo leerBytesAcotados(const std::filesystem::path& ruta, std::size_t maximo) {
    std::unique_ptr<char[]> datos;
    const std::size_t n = leerAcotado(ruta, maximo, [&](std::size_t capacidad, std::size_t leido) {
        // Not zero-filled: the file's bytes are the first written to it.
        std::unique_ptr<char[]> mayor(new char[capacidad]);
        poblar(mayor.get(), capacidad);
        if (leido > 0) std::memcpy(mayor.get(), datos.get(), leido);
        datos = std::move(mayor);
        return datos.get();
    });
    return ContenidoArchivo(std::move(datos), n);
}

std::string leerArchivoAcotado(const std::filesystem::path& ruta, std::size_t maximo) {
    std::string contenido;
    const std::size_t n = leerAcotado(ruta, maximo, [&](std::size_t capacidad, std::size_t) {
        if (contenido.capacity() < capacidad) {
            contenido.reserve(capacidad);
            poblar(contenido.data(), contenido.capacity());
        }
        contenido.resize(capacidad);
        return contenido.data();
    });
    contenido.resize(n);
    return contenido;
}

}  // namespace qv4z
