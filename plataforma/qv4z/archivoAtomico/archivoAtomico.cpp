#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>

namespace qv4z::archivoAtomico {

namespace fs = std::filesystem;

std::error_code escribirAtomico(const fs::path& ruta,
                                const std::function<bool(const fs::path& temporal)>& escribir) {
    // Process and call counter in the name: concurrent writers never share a temporary.
    static std::atomic<unsigned> contador{0};
    fs::path temporal = ruta;
    temporal += ".tmp" + std::to_string(static_cast<unsigned long>(::getpid())) + "-" +
                std::to_string(contador++);
    bool completo = false;
    try {
        completo = escribir(temporal);
    } catch (...) {
        std::error_code ignorado;
        fs::remove(temporal, ignorado);
        throw;
    }
    std::error_code ec;
    if (completo)
        fs::rename(temporal, ruta, ec);
    else
        ec = std::make_error_code(std::errc::io_error);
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
    f.flush();
    return static_cast<bool>(f);
}

}  // namespace qv4z::archivoAtomico
