// The product step's set operations over the building model library: the
// plug-in's set wraps a library set; the step's measure is a library
// insulation measure by layer (thickness in cm, the product's conductivity)
// on the kinds of the chosen elements, with the catalogue choice kept by the
// plug-in's set under the measure's name.
#pragma once

#include "norv/paneles/asistenteArticuloModelo.h"

namespace norv::paneles {

// The operations; install them with fijarModeloArticulo.
ModeloArticulo modeloArticuloBiblioteca();

}  // namespace norv::paneles
