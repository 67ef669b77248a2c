// Shared by the fuzzers that put one value read from the input at a position
// the input chooses inside a tree of host lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "plataforma/qv4z/pickle.h"

namespace fuzzComun {

enum class SiNoEsPickle { texto, bytes };

// The value to place: a host value when the input reads as one, else the raw input.
inline qv4z::Valor valorDe(std::string_view datos, qv4z::LimitesPickle limites, SiNoEsPickle siNo) {
    try {
        return qv4z::leerPickle(datos, limites);
    } catch (const qv4z::ErrorPickle&) {
        return siNo == SiNoEsPickle::texto ? qv4z::Valor::texto(std::string(datos))
                                           : qv4z::Valor::bytes(std::string(datos));
    }
}

// Walks `raiz` down the path given by the selector bytes and replaces what it reaches.
inline void colocar(qv4z::Valor& raiz, const std::uint8_t* sel, std::size_t n, qv4z::Valor v) {
    qv4z::Valor* actual = &raiz;
    for (std::size_t i = 0; i < n; ++i) {
        if (!actual->esSecuencia() || actual->empty()) break;
        auto k = static_cast<std::int64_t>(sel[i] % actual->size());
        if (i + 1 == n || !(*actual)[k].esSecuencia()) {
            (*actual)[k] = std::move(v);
            return;
        }
        actual = &(*actual)[k];
    }
    *actual = std::move(v);
}

}  // namespace fuzzComun
