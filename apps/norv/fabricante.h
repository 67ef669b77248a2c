// norv fabricante: a maker's measure set with a catalogue product on a host project, rated,
// saved in the project and restored at the next start-up of the plug-in.
#pragma once

#include <CLI/CLI.hpp>

namespace norvApps {

// Adds the subcommand; it runs from its own callback and ends the program with its exit code.
CLI::App* registrarFabricante(CLI::App& app);

}  // namespace norvApps
