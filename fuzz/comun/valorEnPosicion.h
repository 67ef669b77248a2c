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

// `raiz` with the value placed at the path the selector bytes give (each byte picks an item of
// the list reached, modulo its size; the last byte, or an item that is not a list, is where the
// value goes), copying only the lists on the way down: the rest is shared with `raiz`, for
// readers that only read what they are given.
inline qv4z::Valor colocadoEnCopia(const qv4z::Valor& raiz, const std::uint8_t* sel, std::size_t n,
                                   qv4z::Valor v) {
    if (n == 0 || !raiz.esSecuencia() || raiz.empty()) return v;
    const auto k = static_cast<std::size_t>(sel[0] % raiz.size());
    qv4z::Lista copia = raiz.comoLista();
    copia[k] = n == 1 || !copia[k].esSecuencia()
                   ? std::move(v)
                   : colocadoEnCopia(copia[k], sel + 1, n - 1, std::move(v));
    return raiz.esTupla() ? qv4z::Valor::tupla(std::move(copia))
                          : qv4z::Valor::lista(std::move(copia));
}

// The same, in `raiz` itself.
inline void colocar(qv4z::Valor& raiz, const std::uint8_t* sel, std::size_t n, qv4z::Valor v) {
    raiz = colocadoEnCopia(raiz, sel, n, std::move(v));
}

}  // namespace fuzzComun
