#include "norv/paneles/asistenteArticuloModelo.h"

#include <spdlog/spdlog.h>

#include <exception>

namespace norv::paneles {

namespace {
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

void liberarTrasPaso(const char* que, const std::function<void()>& liberar) {
    try {
        liberar();
    } catch (const std::exception& e) {
        spdlog::error("al liberar {}: {}", que, e.what());
    }
}

}  // namespace norv::paneles
