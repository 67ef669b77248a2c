// The hand-over to the product step. The element selection and the solution-type windows
// open the product window through this opener; tests install their own in its place.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "plataforma/miWxBases/miFrame.h"

namespace modelo {
class Model;
}
namespace norvModels {
class ConjuntoMedidaMejora;
class Solucion;
class TipoSolucion;
}  // namespace norvModels

namespace norv::paneles {

using ListaElementos = std::vector<std::shared_ptr<modelo::Model>>;
using ListaTiposSolucion = std::vector<std::shared_ptr<norvModels::TipoSolucion>>;
using ListaSoluciones = std::vector<std::shared_ptr<norvModels::Solucion>>;

struct ArgumentosArticulo {
    miWxBases::MiFrame* parent = nullptr;
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto;
    ListaSoluciones listadoSolucion;
    ListaElementos listadoUtilizadoEnMedida;
    // The solution types still to be given a product, main type first; empty when the
    // element selection opens the step directly.
    ListaTiposSolucion elementosSeleccionados;
};

// Builds the product window (not shown) and gives it back.
using AbridorArticulo = std::function<miWxBases::MiFrame*(const ArgumentosArticulo&)>;
void fijarAbridorArticulo(AbridorArticulo a);

// The product window (or what the installed opener builds), not shown.
miWxBases::MiFrame& crearAsistenteArticulo(const ArgumentosArticulo& a);

}  // namespace norv::paneles
