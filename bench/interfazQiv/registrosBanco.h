// What a benchmark's repetitions leave in the record registries, taken out between them so that
// each starts from the same registry.
#pragma once

#include <unordered_set>

#include "plataforma/miDjangoModel_v122/models.h"

namespace registrosBanco {

// Every record registered now.
inline std::unordered_set<const modelo::Model*> registrados() {
    std::unordered_set<const modelo::Model*> r;
    for (modelo::Clase* c : modelo::Clase::todas())
        if (c->esRegistro())
            for (const auto& x : c->registrosPropios()) r.insert(x.get());
    return r;
}

// Deletes every record not in `antes`.
inline void borrarNuevos(const std::unordered_set<const modelo::Model*>& antes) {
    for (modelo::Clase* c : modelo::Clase::todas())
        if (c->esRegistro())
            for (const auto& x : c->registrosPropios())
                if (!antes.contains(x.get())) x->delete_();
}

}  // namespace registrosBanco
