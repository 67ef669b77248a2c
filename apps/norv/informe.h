// norv informe: writes the improvement-measures report of a report input map (a JSON file).
#pragma once

#include <CLI/CLI.hpp>

namespace norvApps {

// Adds the subcommand; it runs from its own callback and ends the program with its exit code.
CLI::App* registrarInforme(CLI::App& app);

}  // namespace norvApps
