// norv cae: the energy-savings certificate action of a measure set of a host project: its
// sheets and their maps, and with --enviar their submission to the certificate servers.
#pragma once

#include <CLI/CLI.hpp>

namespace norvApps {

// Adds the subcommand; it runs from its own callback and ends the program with its exit code.
CLI::App* registrarCae(CLI::App& app);

}  // namespace norvApps
