// Free text functions of the building model module: slugs for exported
// identifiers, English words of definition modes and kinds, host text
// decoding and pictures as Base64.
#pragma once

#include "plataforma/qv4z/valor/valor.h"

#include <string>
#include <string_view>

namespace norv::interfazQiv {

// The first `n` characters of `s` (UTF-8), or `s` padded with blanks to `n`:
// element names in the fixed-width tables.
std::string rellenarCaracteres(const std::string& s, std::size_t n);

// Lower-case ASCII letters, digits and single hyphens ("Salón 1" -> "salon-1").
// Accented Latin letters are spelt in ASCII first, so names that differ only
// in accents do not lose letters; other non-ASCII characters are removed.
std::string slugify(std::string_view s);

// The text with every character outside ASCII dropped: the records' printable
// forms ("Clase: nombre").
std::string soloAscii(std::string_view texto);

// "Default", "Estimated" or "Known" from a class name.
std::string tipoFormateado(std::string_view tipo);

// "EstimatedWindow", "EstimatedDoor" or "Window" from an opening's class name.
std::string getTipoHueco(std::string_view nombreClase);

// "DomesticHotWater", "HotWater" or "CoolWater" from a service kind.
std::string getLoopType(std::string_view tipo);

// A host 8-bit text decoded from cp1252 (undefined bytes dropped); any other
// value is returned as it is (the same object for lists, maps and objects).
qv4z::Valor convierteAUnicode(const qv4z::Valor& stringOUnicode);

// The bytes of a regular file in standard Base64 ("=" padded, no line breaks).
// Throws std::filesystem::filesystem_error when the path is missing, unreadable
// or not a regular file (a folder, a device, a pipe).
std::string codificar_imagen_base64(const std::string& ruta_imagen);

}  // namespace norv::interfazQiv
