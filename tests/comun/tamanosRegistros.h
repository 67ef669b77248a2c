// How many records each record class's registry holds now: two readings
// compared show whether a job left anything behind.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "plataforma/miDjangoModel_v122/models.h"

namespace pruebas {

inline std::map<std::string, std::size_t> tamanosRegistros() {
    std::map<std::string, std::size_t> res;
    for (modelo::Clase* c : modelo::Clase::todas())
        if (c->esRegistro()) res[c->nombre()] = c->numeroRegistrosPropios();
    return res;
}

}  // namespace pruebas
