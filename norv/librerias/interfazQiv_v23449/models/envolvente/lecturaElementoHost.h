// Reading the items of an element's host array: a missing item or a number
// item that holds no number is a clear error naming the element and the item.
#pragma once

#include <string>
#include <string_view>

#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Cerramiento;

// Item `i` of `lista` (negative counts from the end); ErrorValor when `lista`
// is no list or too short.
const qv4z::Valor& itemElemento(const modelo::Model& elemento, const qv4z::Valor& lista, int i,
                                const char* que);
// "<que> del cerramiento «<nombre>»": a figure of the element as the plug-in and the host name it.
std::string figuraDelCerramiento(const modelo::Model& elemento, std::string_view que);
// A figure of the element as the host reads it (qv4z::cifraDelAnfitrion); otherwise
// qv4z::CifraIlegible naming it as `que` ("la U conocida") of the element by its name.
double numeroElemento(const modelo::Model& elemento, const qv4z::Valor& v, const char* que);

// The construction named `nombreHost` (8-bit names decoded) into the element's
// `campo`: the project's, else one made from the first host composition of
// that name; with neither, `campo` stays as it was and the import notes it.
void leerSistemaConstructivoPorNombre(Cerramiento& c, const qv4z::Valor& nombreHost,
                                      const char* campo);

}  // namespace norv::interfazQiv
