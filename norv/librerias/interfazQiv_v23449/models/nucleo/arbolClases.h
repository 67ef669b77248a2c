// The class tree of the building model as declared: every class in
// declaration order with its bases (in order) and the names and kinds of the
// operations its body defines. Where several bases define one name, the
// resolution order (C3, as the host runtime) says which definition holds;
// C++ overrides written for these operations follow what claseQueDefine() answers.
#pragma once

#include <string_view>
#include <vector>

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

enum class TipoOperacion { Operacion, Propiedad, MetodoDeClase };

struct OperacionDeclarada {
    std::string_view nombre;
    TipoOperacion tipo;
};

struct ClaseDeclarada {
    int numero;  // position in the tree (1..132); 0 for the bases from outside the module
    std::string_view nombre;
    std::vector<std::string_view> bases;          // declared order; "Model" is the record base
    std::vector<OperacionDeclarada> operaciones;  // definition order
    // The class's model-layer declaration; nullptr for the plain classes
    // without fields (condensation checks, the host opaque-element holder).
    modelo::Clase& (*declarar)();
};

// The 132 classes in declaration order.
const std::vector<ClaseDeclarada>& arbolClases();
// Bases from outside the module: Model and the envelope retrofit mixin.
const std::vector<ClaseDeclarada>& clasesExternas();
// A class of the tree or an outside base, or nullptr.
const ClaseDeclarada* claseDeclarada(std::string_view nombre);

// C3 linearisation, the class first. Throws modelo::ErrorModelo for an
// unknown class or an order that cannot be linearised.
std::vector<std::string_view> ordenResolucion(std::string_view clase);

// The class whose definition of `operacion` holds for `clase`, or nullptr
// when no class along the order defines it.
const ClaseDeclarada* claseQueDefine(std::string_view clase, std::string_view operacion);
// The operation that holds (name and kind), or nullptr.
const OperacionDeclarada* operacionEfectiva(std::string_view clase, std::string_view operacion);

}  // namespace norv::interfazQiv
