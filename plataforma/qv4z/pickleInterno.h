// What the reader, the writer and their bounds share, inside the codec only.
#pragma once

#include "plataforma/qv4z/pickle.h"

#include <cstdint>

namespace qv4z::detallePickle {

inline const ReferenciaClase kReconstructor{"copy_reg", "_reconstructor"};
inline const ReferenciaClase kObject{"__builtin__", "object"};

// A list, tuple, map or object takes some 130 bytes as it is read (its value, its block, what
// the reader notes of it), a number or a text that fits in its value some 27: for the bound on
// what a record holds, each container counts as this many values, a reference to one too, and
// a mark as one.
inline constexpr std::uint64_t kValoresContenedor = 4;

// ErrorTamanoPickle when a reader of `limites` would refuse the record `v`, written in
// `bytesRegistro` bytes, for what it weighs, what its shared references expand it to, the
// values it holds or the map entries it sets.
void comprobarLimitesRegistro(const Valor& v, const LimitesPickle& limites,
                              std::uint64_t bytesRegistro);

}  // namespace qv4z::detallePickle
