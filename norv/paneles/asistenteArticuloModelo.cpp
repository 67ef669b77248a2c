#include "norv/paneles/asistenteArticuloModelo.h"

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

}  // namespace norv::paneles
