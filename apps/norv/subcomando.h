// What every norv subcommand shares: help and usage errors in Spanish, warnings on the
// standard error, and each job run from its subcommand's callback with its exit code.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>
#include <string>

namespace norvApps {

// The program's exit codes besides 0: a job that failed, and a command line that cannot be
// understood.
constexpr int kFallo = 1;
constexpr int kErrorDeUso = 2;

// Spanish help for the program and the subcommands added after it.
void prepararAyuda(CLI::App& app);

// Runs `ejecutar` when `sub` is chosen; what it returns is the program's exit code.
void alLlamar(CLI::App& sub, std::function<int()> ejecutar);

// What a path given on the command line names.
enum class Ruta { archivo, carpeta };

// An argument (a name without dashes: required) or an option ("--name") that names a file or
// a folder; refused when empty. An option shows ARCHIVO or CARPETA in help.
CLI::Option* opcionRuta(CLI::App& sub, const std::string& nombre, std::string& destino,
                        const std::string& descripcion, Ruta tipo = Ruta::archivo);

// --ca: the PEM file of the certificate authorities to trust.
CLI::Option* opcionAutoridades(CLI::App& sub, std::string& destino);

// While it lives, what the libraries write on the standard output (their console lines) goes to
// `destino`, the standard error unless another is given, so that the standard output holds the
// job's output alone.
class ConsolaDesviada {
  public:
    explicit ConsolaDesviada(std::ostream& destino = std::cerr)
        : anterior_((std::cout.flush(), std::cout.rdbuf(destino.rdbuf()))) {}
    ~ConsolaDesviada() { std::cout.rdbuf(anterior_); }
    ConsolaDesviada(const ConsolaDesviada&) = delete;
    ConsolaDesviada& operator=(const ConsolaDesviada&) = delete;

  private:
    std::streambuf* anterior_;
};

// Parses the command line and runs the chosen subcommand. A usage error is one Spanish line
// on the standard error and kErrorDeUso; help goes to the standard output. An output that could
// not be written whole on the standard output (a full disk, a closed output) is one line, "no
// se puede escribir la salida: <why>", and kFallo where the job had ended well.
int ejecutarLineaOrdenes(CLI::App& app, int argc, char** argv);

}  // namespace norvApps
