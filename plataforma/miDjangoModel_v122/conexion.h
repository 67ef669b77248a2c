// Connections of the record layer and of the table loaders to SQLite files. A work file (one
// that is renamed over the real database only once complete, and thrown away otherwise) is
// written without waiting for the disk at each commit; its owner syncs it once before the rename.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <string>

#include "plataforma/miDjangoModel_v122/models.h"

namespace modelo {

// A read-write connection (the file created when missing).
SQLite::Database abrirBaseDatos(const std::string& ruta);

// Binds a value as the layer stores it: records by id, dates as "d/m/y", lists as JSON text.
void enlazarValor(SQLite::Statement& q, int indice, const Dato& d);

void marcarArchivoDeTrabajo(const std::string& ruta, bool esDeTrabajo);

// Waits until the file's content is on the disk; false when it cannot.
bool sincronizarArchivo(const std::filesystem::path& ruta);

}  // namespace modelo
