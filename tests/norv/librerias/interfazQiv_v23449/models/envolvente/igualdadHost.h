// Host value equality for the element round trips: number texts that read as
// the same number are equal ("1.40", "1.4"), sequences item by item.
#pragma once

#include <cstddef>

#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/valor.h"

namespace pruebas {

inline bool igualesHost(const qv4z::Valor& a, const qv4z::Valor& b) {
    if (a == b) return true;
    if (a.esSecuencia() && b.esSecuencia()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!igualesHost(a[i], b[i])) return false;
        return true;
    }
    const qv4z::FormaNumero punto{.comaDecimal = false};
    if (a.esTexto() && b.esTexto()) {
        auto x = qv4z::leerNumero(a, punto), y = qv4z::leerNumero(b, punto);
        return x && y && *x == *y;
    }
    return false;
}

}  // namespace pruebas
