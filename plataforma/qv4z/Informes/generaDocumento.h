// The host's certification report of a rated building: a one-page PDF
// summary with the rating letters of the building and its main figures.
#pragma once

#include "plataforma/qv4z/moduloXML/datosCertificado.h"
#include "plataforma/qv4z/valor/valor.h"

namespace qv4z::Informes::generaDocumento {

using qv4z::moduloXML::ErrorCertificacion;

struct ArgsGeneraInforme {
    Valor filename;                                    // path of the PDF to write
    Valor objEdificio;                                 // rated building (with datosResultados)
    Valor datosAdmin;                                  // administrative data (26 items)
    Valor listadoConjuntosMMUsuario = Valor::lista();  // measure groups to summarise
    Valor datosEconomicos = Valor::lista();            // accepted; the summary does not show it
    Valor datosConfiguracionInforme;                   // report data (7 items)
};

// Writes the report at `filename` (replaced only once the new one is
// complete). A figure the rating lacks is printed as "no disponible".
// Throws std::invalid_argument for an empty or non-text filename,
// ErrorCertificacion when the building has no results, and
// FalloHost (a std::runtime_error) naming the file when it cannot be written.
void GeneraInforme(const ArgsGeneraInforme& a);

}  // namespace qv4z::Informes::generaDocumento
