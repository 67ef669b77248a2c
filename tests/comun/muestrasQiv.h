// The host project files shipped as samples, and the lists a host project
// snapshot holds, for the tests that read a sample or compare two snapshots.
#pragma once

#include <filesystem>

namespace pruebas {

// A sample under datos/ejemplos (the housing block when none is named).
inline std::filesystem::path muestraQiv(
    const char* nombre = "bloque-viviendas-medina-del-campo.qiv") {
    return std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / nombre;
}

// The snapshot's lists, the file path apart.
inline constexpr const char* kListasQiv[] = {"version",
                                             "datosAdmin",
                                             "datosGen",
                                             "datosEnvolvente",
                                             "datosInstalaciones",
                                             "listadoConjuntosMMUsuario",
                                             "datosAnalisis",
                                             "libreriaVidriosMarcos",
                                             "datosSombras",
                                             "nuevoListadoSombras",
                                             "configuracionInforme",
                                             "diccInformacionExtra",
                                             "esEdificioExistente",
                                             "listadoNombresSistemasConstrutivos",
                                             "listadoComposicionesCerramientos"};

}  // namespace pruebas
