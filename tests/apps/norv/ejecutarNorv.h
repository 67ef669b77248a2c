// Runs the norv program built alongside the tests and keeps what it printed.
#pragma once

#include "tests/comun/entornoPrueba.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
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

// A fresh folder for each test (each test makes its own fixture object).
class ConCarpetaTemporal : public ::testing::Test {
  protected:
    pruebas::CarpetaTemporal carpeta_;
    const std::filesystem::path dir = carpeta_.ruta();
};

}  // namespace pruebasNorv
