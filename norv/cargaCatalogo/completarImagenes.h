// The heal of missing pictures (completarImagenes.cpp), as the start-up uses it.
#pragma once

#include <string>

#include "norv/cargaCatalogo/cargaCatalogo.h"

namespace norv::cargaCatalogo {

// The snapshot's file of its version.
inline constexpr const char* kArchivoVersion = "versionActual.json";

// The snapshot's version; InstalacionDanada when its file cannot be read.
std::string versionInstantanea(const AjustesCatalogo& a);
// The same, or empty when its file cannot be read.
std::string versionInstantaneaLegible(const AjustesCatalogo& a);

// The snapshot's pictures missing or damaged in a catalogue that came from it (`instantanea`
// the snapshot's version, empty when it cannot be read), put back; 0 for one that came from the
// server, or with a snapshot that cannot be read.
int completarImagenesInstantanea(const AjustesCatalogo& a, const std::string& instantanea,
                                 Progreso& progreso);

// The pictures a downloaded catalogue in use lacks (taken without them by an earlier version of
// this program, or deleted since), fetched from the server; each one that does not come is
// warned of. What the user reads of those (ImagenesDelServidor::texto), empty when all came.
std::string completarImagenesDescargadas(const AjustesCatalogo& a, ResultadoInicio& r,
                                         Progreso& progreso);

// How many of the pictures the catalogue in memory names its folders lack, or hold cut short or
// damaged.
int imagenesQueFaltanDelCatalogo(const AjustesCatalogo& a);

// The user is told, and the log keeps it.
void anotarIncidencia(ResultadoInicio& r, std::string texto);

}  // namespace norv::cargaCatalogo
