// Making an opaque element with keyword values, as its kind's constructor takes
// them: the keywords first, then what the kind fixes.
#pragma once

#include <memory>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

// `superficie` and `nombre` only when they hold a value, any other field of the
// element's class by name, in order; then what the kind's constructor fixed
// (type, contact, mode, orientation, the layers flag) is put back. A name that
// is no field of the class throws modelo::ErrorModelo naming it.
void asignarArgumentosCerramiento(Cerramiento& c, const modelo::Valores& valores);

// A new element of kind T with those values; on a refused one, no element is left.
template <class T>
std::shared_ptr<T> crearCerramiento(const modelo::Valores& valores = {}) {
    auto c = modelo::crear<T>();
    try {
        asignarArgumentosCerramiento(*c, valores);
    } catch (...) {
        c->delete_();
        throw;
    }
    return c;
}

}  // namespace norv::interfazQiv
