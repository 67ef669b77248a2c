// The folders a job uses and may have made: each held in use (a shared lock on it) while the
// process lives, so that a job that fails takes away what it made only where no other job is at
// work, never a folder another job has found there and is about to fill.
#pragma once

#include <filesystem>

namespace qv4z::archivoAtomico {

// Makes `carpeta` where missing, with its missing parents (as crearCarpetas), and holds it in use.
// A folder another job takes away between its making and its lock is made again. A failure to
// make it throws as crearCarpetas does; one that cannot be opened (no permission to read it) is
// used without a lock.
void usarCarpeta(const std::filesystem::path& carpeta);

// The folders missing now on the way to `carpeta`, which the job makes later by other means: they
// are taken away as those usarCarpeta made.
void anotarCarpetasQueFaltan(const std::filesystem::path& carpeta);

// For a job that failed: takes away the folders the process made (or noted) that are empty, the
// innermost first. One that another process holds in use stays, and so does what this process
// made in or under a folder that another process holds too. What stayed for that reason is tried
// again at the next call.
void quitarCarpetasHechasVacias();

}  // namespace qv4z::archivoAtomico
