// norv importar-gbxml: a project from the companion application's gbXML
// document and its extension document; prints the records by kind and the
// import's notes and writes the project's JSON summary.
#pragma once

#include <CLI/CLI.hpp>

namespace norvApps {

// Adds the subcommand; it runs from its own callback and ends the program with its exit code.
CLI::App* registrarImportarGbXML(CLI::App& app);

}  // namespace norvApps
