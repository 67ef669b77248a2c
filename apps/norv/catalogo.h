// norv catalogo: brings the maker's catalogue up to date (or loads the shipped snapshot when the
// server cannot be used) and prints what it holds.
#pragma once

#include <CLI/CLI.hpp>

namespace norvApps {

// Adds the subcommand; it runs from its own callback and ends the program with its exit code.
CLI::App* registrarCatalogo(CLI::App& app);

}  // namespace norvApps
