// Decoding UTF-8 one code point at a time, with failure reported.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv4z {

// The code point that starts at t[i], and i moved past it; nullopt, with i
// unchanged, when no well-formed sequence starts there: a stray continuation
// byte, an invalid lead byte, a sequence cut short or broken, an overlong
// form, an encoded surrogate or a value past U+10FFFF. What to do then
// (replace, keep the byte, refuse) is the caller's choice.
// Host texts may hold lone surrogates (the host runtime's Unicode is UTF-16
// without checks); the reader keeps them encoded as three bytes, and callers
// that carry host texts on (text form, pickle writer) admit them.
std::optional<char32_t> leerCodigoUtf8(std::string_view t, std::size_t& i,
                                       bool admitirSustitutos = false);

// Appends the code point in UTF-8; a lone surrogate takes the same three-byte
// form, so a host text survives a round trip.
void escribirCodigoUtf8(std::string& s, char32_t cp);

// Where the first byte that starts no well-formed sequence is; nullopt when the whole text is
// UTF-8.
std::optional<std::size_t> primerByteNoUtf8(std::string_view t);

// "la línea 3, columna 14": where byte `posicion` of a text is, as a user counts lines (from 1)
// and bytes in the line (from 1).
std::string lugarEnTexto(std::string_view texto, std::size_t posicion);
// The same as an editor counts the column of a UTF-8 text: in characters (a byte that starts
// none counting as one), a byte-order mark at the start not counted.
std::string lugarEnCaracteres(std::string_view texto, std::size_t posicion);

}  // namespace qv4z
