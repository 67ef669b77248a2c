#include "norv/paneles/pasoArticulo.h"

#include <stdexcept>

namespace norv::paneles {

namespace {
AbridorArticulo& abridor() {
    static AbridorArticulo a;
    return a;
}
}  // namespace

void fijarAbridorArticulo(AbridorArticulo a) {
    abridor() = std::move(a);
}

miWxBases::MiFrame& crearAsistenteArticulo(const ArgumentosArticulo& a) {
    if (!abridor())
        throw std::logic_error(
            "la ventana de productos (AsistenteArticulo) no está instalada: no se puede abrir el "
            "paso de productos");
    auto* v = abridor()(a);
    if (!v) throw std::logic_error("la ventana de productos no se ha podido construir");
    return *v;
}

}  // namespace norv::paneles
