/*
 * Keeps one process-wide table of operations for the product step, and stops standard exceptions
 * from undo and clean-up callbacks by logging them.
 */
#include "norv/paneles/asistenteArticuloModelo.h"

#include <spdlog/spdlog.h>

#include <exception>

namespace norv::paneles {

namespace {
// Built on the first call, so it can be filled even during static initialisation; until then every
// operation is empty.
ModeloArticulo& modelo() {
    static ModeloArticulo m;
    return m;
}
}  // namespace

void fijarModeloArticulo(ModeloArticulo m) {
    modelo() = std::move(m);
}

const ModeloArticulo& modeloArticulo() {
    return modelo();
}

void Deshacer::ejecutar() {
    for (auto it = pasos_.rbegin(); it != pasos_.rend(); ++it) try {
            if (*it) (*it)();
        } catch (const std::exception& e) {
            spdlog::error("al restablecer el conjunto: {}", e.what());
        }
    // Emptied so that a second run repeats no undo.
    pasos_.clear();
}

void liberarTrasPaso(const char* que, const std::function<void()>& liberar) {
    try {
        // An empty function throws std::bad_function_call here, which is caught and logged like
        // the rest.
        liberar();
    } catch (const std::exception& e) {
        spdlog::error("al liberar {}: {}", que, e.what());
    }
}

}  // namespace norv::paneles
