// Host entries that an import could not make records of (a kind not readable
// yet, an entry that matches no kind, a bridge without its element), kept on
// the project with their position in their host list, so that the export to
// the host gives them back unchanged where they were.
//
//   reiniciarFilasConservadas(p, "cerramientos");        // start of an import step
//   conservarFila(p, "cerramientos", 3, array);          // entry 3 kept as it came
//   conFilasConservadas(p, "cerramientos", arrays);      // export: entries put back
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Proyecto;

// The name under which the entries of installation list `i` of the host's
// services data are kept.
inline std::string listaInstalaciones(int i) {
    return "instalaciones" + std::to_string(i);
}

void reiniciarFilasConservadas(Proyecto& p, std::string_view lista);
void conservarFila(Proyecto& p, std::string_view lista, std::size_t posicion,
                   const qv4z::Valor& fila);
// The entries kept of that list: [[position, entry], ...] in position order.
qv4z::Valor filasConservadas(const Proyecto& p, std::string_view lista);
// A new list: `filas` (the records' entries, in record order) with every kept
// entry inserted at its position, or at the end when the list is shorter.
qv4z::Valor conFilasConservadas(const Proyecto& p, std::string_view lista,
                                const qv4z::Valor& filas);

}  // namespace norv::interfazQiv
