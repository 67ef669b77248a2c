// The input list of the host's value tables that a default-mode element hands
// over, shared by the kinds that ask the tables on their own.
#pragma once

#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Cerramiento;

// [position of the project's building-code edition in the host's list, HE1,
// NBE]; ErrorModelo without a project or for an edition the host lacks.
qv4z::Valor datosTablasValoresProyecto(const Cerramiento& c);

}  // namespace norv::interfazQiv
