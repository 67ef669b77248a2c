// A benchmark program's own temporary folder, made at its first use and removed at exit.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bancoNorv {

// "<temporary folder>/<programa>-<process number>".
inline const std::filesystem::path& carpetaBanco(const std::string& programa) {
    struct Carpeta {
        std::filesystem::path ruta;
        explicit Carpeta(const std::string& programa)
            : ruta(std::filesystem::temp_directory_path() /
                   (programa + "-" + std::to_string(::getpid()))) {
            std::filesystem::create_directories(ruta);
        }
        ~Carpeta() {
            std::error_code ec;
            std::filesystem::remove_all(ruta, ec);
        }
    };
    static const Carpeta c(programa);
    return c.ruta;
}

}  // namespace bancoNorv
