// Runs the norv program built alongside the tests and keeps what it printed.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>

namespace pruebasNorv {

struct Resultado {
    int codigo;
    std::string salida;  // stdout and stderr together
};

// `argumentos` goes to the shell as it stands: quote paths in it.
inline Resultado ejecutarNorv(const std::string& argumentos) {
    const std::string orden = std::string(NORV_EJECUTABLE) + " " + argumentos + " 2>&1";
    FILE* p = popen(orden.c_str(), "r");
    Resultado r{-1, ""};
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.salida.append(buf, n);
    const int estado = pclose(p);
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return r;
}

// A fresh folder for each test, named per process so parallel runs do not collide.
class ConCarpetaTemporal : public ::testing::Test {
  protected:
    explicit ConCarpetaTemporal(const std::string& prefijo)
        : dir(std::filesystem::temp_directory_path() / (prefijo + std::to_string(getpid()))) {}
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

}  // namespace pruebasNorv
