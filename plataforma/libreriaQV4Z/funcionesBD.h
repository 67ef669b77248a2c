// Catalogue tables between the plug-in server, the snapshot files and the SQLite database.
//
// Protocol with the plug-in server (HTTPS GET, JSON answers, path segments percent-encoded):
//   {server}/esLaVersionActual/{fabricante}/{version} -> {"esVersionActual": true|false}
//   {server}/{funcionURL}/{fabricante}                -> [[{"pk": 1, "fields": {...}}, ...]]
// A table travels as a list of rows {"pk": integer, "fields": {field: value}}. Every row is
// checked before anything is written: an integer pk used once, declared fields only, values
// of the field's kind, a relation given by the target's pk (a material's group may be given by
// its name) that exists in the target's table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/libreriaQV4Z/https.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace libreriaQV4Z::funcionesBD {

// Rows or answers that cannot be taken: the message names the file or table, the row and the
// field. The catalogue's own fault, not a calculation's refusal of its input.
class ErrorDatos : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// True when `versionActual` is the server's current catalogue version. Throws
// https::ErrorConexion when the server cannot be asked, ErrorDatos when its answer is not the
// expected JSON.
bool OnComprobarVersionBDActual(const std::string& server, const std::string& url,
                                const std::string& fabricante, const std::string& versionActual);

// The server's answer for one table function: a JSON array whose item 0 is the list of rows.
// Throws https::ErrorConexion or ErrorDatos (the answer is not such an array).
nlohmann::json descargaDatosDelServidor(const std::string& server, const std::string& fabricante,
                                        const std::string& funcionURL);

// A body of the plug-in server as JSON: one that is not is an ErrorDatos naming `direccion`,
// with the server's words ("... no es JSON válido (detalle: Mantenimiento)") or "... está vacía".
nlohmann::json leerRespuestaJson(const std::string& cuerpo, const std::string& direccion);

// The readers of those two answers' bodies, `direccion` naming where they came from in an
// ErrorDatos.
bool leerRespuestaVersionBD(const std::string& cuerpo, const std::string& direccion);
nlohmann::json leerRespuestaTabla(const std::string& cuerpo, const std::string& direccion);

// The rows of a snapshot file: a JSON list. ErrorDatos naming the file when it is missing,
// is not JSON or is not a list.
nlohmann::json extraeInformacionJsonDB(const std::filesystem::path& directorioComplemento,
                                       const std::string& nombreJson);

// A checked row: its key and its values, relations as the target's pk.
struct Fila {
    std::int64_t pk = 0;
    modelo::Valores campos;
};

// Checks every row of `lista` for `cls` and writes them, in one transaction, into the class's
// table at its rutaBaseDatos (created when missing). Nothing is written when a row is refused.
// `origen` names the rows in messages (a file or a server function). Registers nothing.
std::vector<Fila> escribirElementosBD(modelo::Clase& cls, const nlohmann::json& lista,
                                      std::string_view origen);

// escribirElementosBD, then one registered record per row, its id the row's pk.
std::vector<std::shared_ptr<modelo::Model>> cargarElementosBD(modelo::Clase& cls,
                                                              const nlohmann::json& lista,
                                                              std::string_view origen = "");

// A stored value as a message shows it to the user: numbers whole (381, 1e+308), texts in
// quotes («abc»), none as "vacío".
std::string valorLeido(const modelo::Dato& d);

// The records of `cls` built from its table, each field checked against its declaration (a value
// of its kind, a required one given, a figure in its range, the class's own rule for it) and
// each relation against the rows it names, as a database changed by hand may hold anything.
// The first value refused throws ErrorDatos "<origen>: tabla <t>, fila <id>, columna <c>
// (<valor>): <motivo>", and the records built leave the registry again. A missing table is
// refused as "<origen>: falta la tabla <t>". An empty `origen` (the caller names where the rows
// came from) leaves out "<origen>: ".
std::vector<std::shared_ptr<modelo::Model>> generarInstanciasComprobadas(modelo::Clase& cls,
                                                                         std::string_view origen);

// Deletes the rows of `clasePadre` whose field `atributo` (a declared field) contains `palabra`
// (literally: % and _ are no wildcards); with `tambienRegistro`, the matching records leave the
// registry too. A missing table holds nothing to delete.
void eliminarTodosElementosConPalabra(const std::string& palabra, modelo::Clase& clasePadre,
                                      const std::string& atributo, bool tambienRegistro = true);

// Deletes the rows of `claseHija` that belong to the rows of `clasePadre` named
// `nombreGrupoAEliminar` (through the child's relation to the parent class).
void eliminarTodosElementosDeGrupo(const std::string& nombreGrupoAEliminar,
                                   modelo::Clase& clasePadre, modelo::Clase& claseHija,
                                   bool tambienRegistro = true);

// Deletes the rows of `cls` whose field `campo` equals `valor` (table only).
void eliminarFilasIguales(modelo::Clase& cls, const std::string& campo, const std::string& valor);

}  // namespace libreriaQV4Z::funcionesBD
