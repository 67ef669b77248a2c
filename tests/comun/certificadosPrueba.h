// A certificate authority and a server certificate for 127.0.0.1, made fresh in a temporary
// folder for one test run (EC P-256, valid for a day).
#pragma once

#include <filesystem>

namespace pruebasNorv {

struct CertificadosPrueba {
    std::filesystem::path carpeta;
    std::filesystem::path ca;        // PEM of the authority, what clients trust
    std::filesystem::path servidor;  // PEM certificate of the server, signed by the authority
    std::filesystem::path clave;     // PEM private key of the server

    // Writes the three files under `carpeta` (created when missing). Throws on failure.
    static CertificadosPrueba crear(const std::filesystem::path& carpeta);
};

}  // namespace pruebasNorv
