#include "norv/paneles/pasoArticulo.h"

#include <memory>
#include <stdexcept>

#include "norv/paneles/asistenteArticulo.h"

namespace norv::paneles {

namespace {
AbridorArticulo& abridor() {
    static AbridorArticulo a;
    return a;
}

// The product window itself, over lists of its own that every window of the step shares.
miWxBases::MiFrame* ventanaDeProductos(const ArgumentosArticulo& a) {
    return AsistenteArticulo::crear(
        a.parent, a.conjunto, std::make_shared<ListadoSolucion>(a.listadoSolucion),
        std::make_shared<ListadoElementos>(a.listadoUtilizadoEnMedida),
        std::make_shared<ListadoTiposSolucion>(a.elementosSeleccionados));
}
}  // namespace

void fijarAbridorArticulo(AbridorArticulo a) {
    abridor() = std::move(a);
}

miWxBases::MiFrame& crearAsistenteArticulo(const ArgumentosArticulo& a) {
    auto* v = abridor() ? abridor()(a) : ventanaDeProductos(a);
    if (!v) throw std::logic_error("la ventana de productos no se ha podido construir");
    return *v;
}

}  // namespace norv::paneles
