/*
 * Reads one item of a host entry as text, giving nullopt for a wrong shape, position or kind.
 */
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablaTipos.h"

namespace norv::interfazQiv {

std::optional<std::string> textoDeEntrada(const qv4z::Valor& entrada, int i) {
    if (!entrada.esSecuencia()) return std::nullopt;
    const auto n = static_cast<long>(entrada.size());
    // With 4 items, -1 becomes 3, while -5 becomes -1 and is refused.
    const long k = i < 0 ? n + i : i;
    if (k < 0 || k >= n) return std::nullopt;
    const qv4z::Valor& v = entrada[static_cast<int>(k)];
    if (!v.esTexto()) return std::nullopt;
    return v.comoTexto();
}

}  // namespace norv::interfazQiv
