// The download's sequences (descarga.cpp), as the other pieces of the catalogue load use them.
#pragma once

#include <exception>
#include <filesystem>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/cargaCatalogo/esperaServidor.h"

namespace norv::cargaCatalogo {

// This machine's fault, not the server's: a file or folder that cannot be written (a full disk,
// no permission), a database file that is full, locked or damaged, a picture folder another
// process holds.
bool esFalloLocal(const std::exception& e);

// descargarDatos over the local database's copy or, with `danado`, over a new file (Descarga).
// The console lines of the sequences reach the standard output once the download has ended
// well; a download that fails is told by its caller, with its reason, and its lines are only
// logged.
// `progreso` is the wait's (EsperaServidor).
void descargar(const AjustesCatalogo& a, EsperaServidor& progreso, std::filesystem::path* danado);

}  // namespace norv::cargaCatalogo
