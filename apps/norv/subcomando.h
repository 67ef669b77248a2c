// What every norv subcommand shares: it runs from its own callback and ends the
// program with its exit code.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <utility>

namespace norvApps {

inline void alLlamar(CLI::App& sub, std::function<int()> ejecutar) {
    sub.callback([ejecutar = std::move(ejecutar)] {
        if (const int codigo = ejecutar()) throw CLI::RuntimeError(codigo);
        throw CLI::Success();
    });
}

}  // namespace norvApps
