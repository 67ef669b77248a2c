// The host's rating of a dwelling's project as its window rates it, for the tests that compare
// what the plug-in shows with what the host rates.
#pragma once

#include <memory>

#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace pruebas {

// The host's base building of a dwelling's project, rated.
inline std::shared_ptr<qv4z::datosEdificio::datosEdificio> edificioCalificado(
    const qv4z::application::ProyectoHost& p) {
    auto edificio = qv4z::datosEdificio::edificioDelPrograma(
        {.datosGenerales = p.datosGen,
         .datosEnvolvente = p.datosEnvolvente,
         .datosInstalaciones = p.datosInstalaciones,
         .programa = qv4z::Valor::bytes("Residencial"),
         .subgrupos = p.datosEnvolvente[qv4z::posiciones::datosEnvolvente::zonas],
         .datosSombras = p.datosSombras,
         .escala = {},
         .esEdificioExistente = p.esEdificioExistente},
        true);
    edificio->calificacion();
    return edificio;
}

}  // namespace pruebas
