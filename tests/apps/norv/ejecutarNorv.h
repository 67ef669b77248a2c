// Runs the norv program built alongside the tests and keeps what it printed.
#pragma once

#include "tests/comun/entornoPrueba.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pruebasNorv {

struct Resultado {
    int codigo;
    std::string salida;    // stdout, then stderr
    std::string estandar;  // stdout alone: the job's output
    std::string errores;   // stderr alone: messages, warnings, progress
};

// `argumentos` goes to the shell as it stands: quote paths in it.
inline Resultado ejecutarNorv(const std::string& argumentos) {
    Resultado r{-1, "", "", ""};
    std::string errores = (std::filesystem::temp_directory_path() / "norv-errores-XXXXXX").string();
    const int fd = mkstemp(errores.data());
    if (fd < 0) return r;
    close(fd);
    const std::string orden =
        std::string(NORV_EJECUTABLE) + " " + argumentos + " 2>'" + errores + "'";
    FILE* p = popen(orden.c_str(), "r");
    if (p) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.estandar.append(buf, n);
        const int estado = pclose(p);
        r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }
    std::ifstream f(errores, std::ios::binary);
    r.errores.assign(std::istreambuf_iterator<char>(f), {});
    std::filesystem::remove(errores);
    r.salida = r.estandar + r.errores;
    return r;
}

// A fresh folder for each test (each test makes its own fixture object).
class ConCarpetaTemporal : public ::testing::Test {
  protected:
    pruebas::CarpetaTemporal carpeta_;
    const std::filesystem::path dir = carpeta_.ruta();
};

}  // namespace pruebasNorv
