// The folders a job uses and may have made: each held in use (a shared lock on it) while the
// process lives, so that a job that fails takes away what it made only where no other job is at
// work, never a folder another job has found there and is about to fill.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace qv4z::archivoAtomico {

// Makes `carpeta` where missing, with its missing parents (as crearCarpetas), and holds it in use.
// A folder another job takes away between its making and its lock is made again. A failure to
// make it throws as crearCarpetas does; one that cannot be opened (no permission to read it) is
// used without a lock.
void usarCarpeta(const std::filesystem::path& carpeta);

// The folders missing now on the way to `carpeta`, which the job makes later by other means: they
// are taken away as those usarCarpeta made.
void anotarCarpetasQueFaltan(const std::filesystem::path& carpeta);

// Makes `carpeta` as crearCarpetas, noting what it makes as usarCarpeta does, without holding it
// in use: a stop finds either none of them made or all of them noted.
std::vector<std::filesystem::path> crearCarpetasAnotadas(const std::filesystem::path& carpeta);

// Takes the folder open in `fd` by a lock of this process's own (an exclusive flock, as a
// catalogue load holds its folders, which goes with the process), when no other holds it; until
// soltarBloqueoPropio, it does not keep quitarCarpetasHechasVacias from taking the folder away.
bool tomarBloqueoPropio(int fd);
void soltarBloqueoPropio(int fd);

// For a job that failed: takes away the folders the process made (or noted) that are empty, the
// innermost first. One that another process holds in use stays, and so does what this process
// made in or under a folder that another process holds too. What stayed for that reason is tried
// again at the next call.
void quitarCarpetasHechasVacias();
// The same for a stop that ends the process next: from then on no folder is made or taken in use
// through these calls (they wait for the end). Where one was not empty, it is looked at again a
// moment later, after `otraVez` (which takes the job's temporaries away again).
void quitarCarpetasHechasVaciasAlInterrumpir(const std::function<void()>& otraVez);

}  // namespace qv4z::archivoAtomico
