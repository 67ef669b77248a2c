// Runs the norv program built alongside the tests and keeps what it printed.
#pragma once

#include "tests/comun/entornoPrueba.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace pruebasNorv {

struct Resultado {
    int codigo;
    std::string salida;    // stdout, then stderr
    std::string estandar;  // stdout alone: the job's output
    std::string errores;   // stderr alone: messages, warnings, progress
};

// A path in single quotes, as `argumentos` takes it.
inline std::string q(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// norv started with `argumentos`, its standard output and error on those descriptors: the
// process, or -1. `argumentos` goes to the shell as it stands: quote paths in it; `antes`, a
// command that runs the program (its words, then a space), when given.
inline pid_t lanzarNorv(const std::string& argumentos, int salida, int errores,
                        const std::string& antes = "") {
    const std::string orden = antes + std::string(NORV_EJECUTABLE) + " " + argumentos;
    const pid_t hijo = fork();
    if (hijo == 0) {
        dup2(salida, STDOUT_FILENO);
        dup2(errores, STDERR_FILENO);
        execl("/bin/sh", "sh", "-c", orden.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return hijo;
}

// norv run as lanzarNorv starts it, until it ends. Both outputs are read through pipes, never
// files: a file-size limit a test sets around the job caps the files it writes, not its
// messages, however long the test folder's paths make them.
inline Resultado ejecutarNorv(const std::string& argumentos, const std::string& antes = "") {
    Resultado r{-1, "", "", ""};
    int salida[2], errores[2];
    if (pipe2(salida, O_CLOEXEC) != 0) return r;
    if (pipe2(errores, O_CLOEXEC) != 0) {
        close(salida[0]);
        close(salida[1]);
        return r;
    }
    const pid_t hijo = lanzarNorv(argumentos, salida[1], errores[1], antes);
    close(salida[1]);
    close(errores[1]);
    pollfd abiertas[2] = {{salida[0], POLLIN, 0}, {errores[0], POLLIN, 0}};
    std::string* destino[2] = {&r.estandar, &r.errores};
    for (int quedan = hijo > 0 ? 2 : 0; quedan > 0;) {
        if (poll(abiertas, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (abiertas[i].fd < 0 || !abiertas[i].revents) continue;
            char buf[4096];
            const ssize_t n = read(abiertas[i].fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                destino[i]->append(buf, static_cast<std::size_t>(n));
            } else {
                close(abiertas[i].fd);
                abiertas[i].fd = -1;
                --quedan;
            }
        }
    }
    for (const auto& a : abiertas)
        if (a.fd >= 0) close(a.fd);
    int estado = 0;
    if (hijo > 0 && waitpid(hijo, &estado, 0) == hijo)
        r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    r.salida = r.estandar + r.errores;
    return r;
}

// A fresh folder for each test (each test makes its own fixture object).
class ConCarpetaTemporal : public ::testing::Test {
  protected:
    pruebas::CarpetaTemporal carpeta_;
    const std::filesystem::path dir = carpeta_.ruta();
};

// The settings shipped and a documents folder of the test's own, the shipped catalogue loaded
// into it (no server answers), as norv fabricante --sin-servidor takes it.
class ConCatalogoLocal : public ConCarpetaTemporal {
  protected:
    void SetUp() override {
        entorno_.fijar(
            "NORV_CONFIGURACION",
            (std::filesystem::path(NORV_RAIZ_FUENTE) / "datos/configuracion/norv.json").string());
        entorno_.fijar("QV4Z_DIRECTORIO_DOC", (dir / "documentos").string());
        const auto r = ejecutarNorv("catalogo --servidor https://127.0.0.1:1/norv");
        ASSERT_EQ(r.codigo, 0) << r.salida;
    }

  private:
    pruebas::Entorno entorno_;
};

}  // namespace pruebasNorv
