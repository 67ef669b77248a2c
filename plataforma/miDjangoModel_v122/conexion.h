// Connections of the record layer and of the table loaders to SQLite files. A work file (one
// that is renamed over the real database only once complete, and thrown away otherwise) is
// written without waiting for the disk at each commit; its owner syncs it once before the rename.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "plataforma/miDjangoModel_v122/models.h"

namespace modelo {

// A database file this machine cannot use at the moment: a full disk, no permission, another
// program holding it, a damaged file; not the fault of the data written. Its text is
// "<ruta>: <motivo> (detalle: <SQLite's words>)".
class ErrorArchivoBaseDatos : public ErrorSqlite {
  public:
    ErrorArchivoBaseDatos(std::string ruta, std::string motivo, std::string detalle);
    const std::string& ruta() const { return ruta_; }
    // In plain words, without the file and the detail.
    const std::string& motivo() const { return motivo_; }
    // SQLite's text, kept out of the message: it says the reason again.
    const std::string& detalle() const { return detalle_; }
    // The file is damaged or no database at all: what it holds cannot be read, now or later.
    bool danado() const;

  private:
    std::string ruta_, motivo_, detalle_;
};

// Throws ErrorArchivoBaseDatos naming `ruta` when SQLite's error is the file's or this
// machine's; returns when it is the data's or the statement's, for the caller to say so.
void lanzarSiFalloDelArchivo(const SQLite::Exception& e, const std::string& ruta);

// "<motivo> (detalle: <SQLite's words>)" for an error that is the data's or the statement's.
std::string motivoDatosRechazados(const SQLite::Exception& e);

// How long a connection waits for another program that holds the file, and how long it waits
// before it says so (a hold of a moment, as another writer's commit, says nothing).
inline constexpr std::chrono::milliseconds kEsperaOtroPrograma{5000};
inline constexpr std::chrono::milliseconds kAvisoEsperaOtroPrograma{200};

// Who hears of a connection's wait for another program: told once the wait has lasted
// kAvisoEsperaOtroPrograma (empieza), about every 50 ms after (sigue), and as it ends, the file
// free or the wait given up (termina). None throws.
class AvisoEsperaOtroPrograma {
  public:
    virtual ~AvisoEsperaOtroPrograma() = default;
    virtual void empieza() = 0;
    virtual void sigue() {}
    virtual void termina() = 0;
};

// While it lives, the waits of this thread's connections are told to `aviso` (the one before it
// once it goes); a wait still told as it goes is ended.
class AvisarEsperasOtroPrograma {
  public:
    explicit AvisarEsperasOtroPrograma(AvisoEsperaOtroPrograma& aviso);
    ~AvisarEsperasOtroPrograma();
    AvisarEsperasOtroPrograma(const AvisarEsperasOtroPrograma&) = delete;
    AvisarEsperasOtroPrograma& operator=(const AvisarEsperasOtroPrograma&) = delete;

  private:
    AvisoEsperaOtroPrograma* anterior_;
};

// A read-write connection (the file created when missing), and a read-only one; both wait for
// another program's lock up to kEsperaOtroPrograma, telling the wait as AvisarEsperasOtroPrograma
// says.
SQLite::Database abrirBaseDatos(const std::string& ruta);
SQLite::Database abrirBaseDatosLectura(const std::string& ruta);

// Binds a value as the layer stores it: records by id, dates as "d/m/y", lists as JSON text.
void enlazarValor(SQLite::Statement& q, int indice, const Dato& d);

// A copy of a database file, taken while no other program writes to it (waiting for one that
// does, as a connection does).
void copiarBaseDatos(const std::filesystem::path& desde, const std::filesystem::path& hasta);

// How many rows of the table `tabla` of the file `desde` the same table of `hasta` has not: rows
// are compared whole, each column by its name. A table missing from `desde` has none to miss.
// A file that cannot be read throws as copiarBaseDatos does.
std::size_t filasQueFaltan(const std::filesystem::path& desde, const std::filesystem::path& hasta,
                           const std::string& tabla);

// Whether the file holds any table; false for a missing or empty file. A file that cannot be
// read throws as copiarBaseDatos does.
bool tieneAlgunaTabla(const std::filesystem::path& archivo);

void marcarArchivoDeTrabajo(const std::string& ruta, bool esDeTrabajo);

// Waits until the file's content is on the disk; false when it cannot.
bool sincronizarArchivo(const std::filesystem::path& ruta);

}  // namespace modelo
