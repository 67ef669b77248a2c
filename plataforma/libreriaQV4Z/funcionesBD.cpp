/*
 * Moves catalogue rows from server answers or snapshot files into SQLite tables, builds records
 * from them, re-checks stored tables and deletes rows by word, group or value. The readers yield
 * JSON that is validated for shape alone; escribirElementosBD then checks the rows against the
 * class's fields, creates the table and inserts in one transaction, and cargarElementosBD adds the
 * records. The opposite path, generarInstanciasComprobadas, compares raw column values with the
 * records built from them. The model class is the shared state: it supplies the database path, the
 * column layout and the registry. Relations are looked up in tables already filled, so a target
 * class has to be loaded before the classes that point to it.
 */
#include "plataforma/libreriaQV4Z/funcionesBD.h"

#include "plataforma/miDjangoModel_v122/conexion.h"
#include "plataforma/miDjangoModel_v122/valorJson.h"
#include "plataforma/qv4z/motivos/motivos.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace libreriaQV4Z::funcionesBD {

namespace {

using nlohmann::json;

// Table and column names cannot be bound as parameters, so the names that go into SQL text in this
// code pass through here, while values are bound with ?.
std::string identificador(std::string_view n) {
    return modelo::identificadorSqlite(n);
}

// Turns a class without a database path into an ErrorDatos naming the class, before any connection
// is attempted.
std::string ruta(const modelo::Clase& c) {
    auto r = c.rutaBaseDatos();
    if (!r) throw ErrorDatos(c.nombre() + ": no se ha indicado la base de datos");
    return *r;
}

// The first column declared for the field wins. The key is looked up the same way, under the field
// name "id", so a class whose layout lists no such column is refused here.
std::string columnaDeCampo(const modelo::Clase& c, std::string_view campo) {
    for (const auto& col : c.columnasSqlite())
        if (col.campo == campo) return col.nombre;
    throw ErrorDatos(c.nombre() + ": el campo " + std::string(campo) + " no tiene columna en " +
                     c.nombreTablaSqlite());
}

// In this query the table name is a value compared with the catalogue, so it is bound rather than
// quoted as an identifier. A view of the same name does not count as a table.
bool existeTabla(SQLite::Database& db, const std::string& tabla) {
    SQLite::Statement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    q.bind(1, tabla);
    return q.executeStep();
}

// SQLite's errors: the file's fault as the record layer says it, the data's naming `que`.
template <class F>
auto protegido(const modelo::Clase& c, const std::string& que, F&& f) -> decltype(f()) {
    // Only SQLite exceptions are translated. An ErrorDatos thrown inside f, such as one from
    // rechazar, passes through with its row and field message intact.
    try {
        return f();
    } catch (const SQLite::Exception& e) {
        // Has to come first: when the fault is the file's, this call throws and the line below is
        // not reached. Returning from it means the data was at fault, which is then reported under
        // `que`.
        modelo::lanzarSiFalloDelArchivo(e, c.rutaBaseDatos().value_or(""));
        throw ErrorDatos(que + ": " + modelo::motivoDatosRechazados(e));
    }
}

// "<origen>: <texto>"; the text alone when the caller names where the rows came from.
std::string deOrigen(std::string_view origen, const std::string& texto) {
    return origen.empty() ? texto : std::string(origen) + ": " + texto;
}

// `fila` is the zero-based index in the list, shown counting from one: index 0 reads as "fila 1".
// It is a position in the list, not the pk.
[[noreturn]] void rechazar(std::string_view origen, std::size_t fila, const std::string& que) {
    std::ostringstream s;
    s << origen << ", fila " << fila + 1 << ": " << que;
    throw ErrorDatos(s.str());
}

// The pk of the target row, or nullopt when absent: by pk (integer) or by "nombre" (text).
std::optional<std::int64_t> buscarDestino(SQLite::Database& db, const modelo::Clase& destino,
                                          const json& valor) {
    // `valor` must be an integer or a string, which comprobarValor ensures before calling; any
    // other JSON kind would make the text read further down throw a JSON exception.
    const std::string tabla = destino.nombreTablaSqlite();
    // A target table that does not exist yet gives the same answer as a missing row, so the caller
    // reports a broken reference instead of an SQL error.
    if (!existeTabla(db, tabla)) return std::nullopt;
    const std::string id = columnaDeCampo(destino, "id");
    std::string sql = "SELECT " + identificador(id) + " FROM " + identificador(tabla) + " WHERE ";
    if (valor.is_number_integer()) {
        SQLite::Statement q(db, sql + identificador(id) + " = ? LIMIT 1");
        q.bind(1, valor.get<std::int64_t>());
        if (q.executeStep()) return q.getColumn(0).getInt64();
        return std::nullopt;
    }
    // Names are compared whole. If several target rows share the name, LIMIT 1 takes whichever
    // SQLite gives first.
    SQLite::Statement q(db,
                        sql + identificador(columnaDeCampo(destino, "nombre")) + " = ? LIMIT 1");
    q.bind(1, valor.get<std::string>());
    if (q.executeStep()) return q.getColumn(0).getInt64();
    return std::nullopt;
}

// Checks one row's value against its field; returns the value to store.
qv4z::Valor comprobarValor(SQLite::Database& db, const modelo::Campo& campo, const json& v,
                           std::string_view origen, std::size_t i) {
    using modelo::TipoCampo;
    // Calls to malo do not return, because rechazar throws. The code after each check relies on
    // that, for instance when it dereferences `destino`.
    const auto malo = [&](const std::string& esperado) {
        rechazar(origen, i, "el campo " + campo.nombre() + " debe ser " + esperado);
    };
    // A null is accepted for each kind of field here. Whether the field may be empty is decided
    // later, in comprobarFilas, where the declaration's options are applied.
    if (v.is_null()) return {};
    switch (campo.tipo()) {
        case TipoCampo::FloatField: {
            // The order of the two tests matters: get<double> throws on a JSON value that is not a
            // number, and the short circuit avoids calling it.
            if (!v.is_number() || !std::isfinite(v.get<double>())) malo("un número");
            // An integer stays an integer instead of passing through double, so 3 is kept as 3,
            // and a whole number above 2^53 does not lose its last digits.
            return v.is_number_integer() ? qv4z::Valor(v.get<std::int64_t>())
                                         : qv4z::Valor(v.get<double>());
        }
        case TipoCampo::CharField:
        case TipoCampo::ChoiceField:
        case TipoCampo::DateField:
            if (!v.is_string()) malo("un texto");
            return v.get<std::string>();
        case TipoCampo::BooleanField:
            // JSON true and false alone are taken; 0 and 1 are refused here, although they are the
            // form defectoDeTipo expects to find in the stored column.
            if (!v.is_boolean()) malo("verdadero o falso");
            return v.get<bool>();
        case TipoCampo::ListField:
            if (!v.is_array()) malo("una lista");
            // Items may mix numbers and texts. A null, a boolean or a nested list refuses the
            // whole field, and an empty list passes.
            for (const auto& x : v)
                if (!x.is_number_integer() && !x.is_string() && !x.is_number())
                    malo("una lista de números o textos");
            return modelo::valorDesdeJson(v);
        case TipoCampo::ForeignKey:
        case TipoCampo::OneToOneField: {
            // A relation is resolved to the target's pk whichever way it was given. With a group
            // named "Lanas" stored under pk 7, both "Lanas" and 7 return 7, so later steps deal
            // with one form.
            auto* destino = campo.descriptor().claseModelo();
            if (!destino) malo("una relación declarada");
            // A group may be given by name; any other relation by the target's pk.
            if (!v.is_number_integer() && !(v.is_string() && destino->campo("nombre")))
                malo("la clave (pk) de una fila de " + destino->nombreTablaSqlite());
            auto pk = buscarDestino(db, *destino, v);
            if (!pk)
                rechazar(origen, i,
                         "el campo " + campo.nombre() + " remite a " + v.dump() +
                             ", que no está en la tabla " + destino->nombreTablaSqlite());
            return *pk;
        }
    }
    return {};
}

// A default that is not a plain value yields none. comprobarFilas and insertar both call this, so
// the default that is checked is the one that is stored.
qv4z::Valor valorPorDefecto(const modelo::Campo& c) {
    const auto& d = c.descriptor().default_;
    if (d && d->esValor()) return d->valor();
    return {};
}

// Stops at the first bad row by throwing, so a returned vector means the whole list passed.
// Relations are checked against rows already in the database: a row cannot refer to another row of
// the same list that is not stored yet.
std::vector<Fila> comprobarFilas(SQLite::Database& db, modelo::Clase& cls, const json& lista,
                                 std::string_view origen) {
    if (!lista.is_array()) throw ErrorDatos(std::string(origen) + ": no es una lista de filas");
    std::vector<Fila> filas;
    filas.reserve(lista.size());
    // Catches a pk repeated within the list. A clash with a row already in the table is found
    // later, by insertar.
    std::set<std::int64_t> vistos;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const auto& fila = lista[i];
        if (!fila.is_object()) rechazar(origen, i, "no es un objeto {pk, fields}");
        auto pk = fila.find("pk");
        if (pk == fila.end() || !pk->is_number_integer())
            rechazar(origen, i, "falta la clave entera pk");
        Fila f;
        f.pk = pk->get<std::int64_t>();
        if (!vistos.insert(f.pk).second)
            rechazar(origen, i, "la clave pk " + std::to_string(f.pk) + " está repetida");
        auto campos = fila.find("fields");
        if (campos == fila.end() || !campos->is_object())
            rechazar(origen, i, "falta el objeto fields");
        for (const auto& [nombre, valor] : campos->items()) {
            // An undeclared field name is refused rather than skipped, so a misspelt field cannot
            // silently end up as its default.
            const modelo::Campo* campo = cls.campo(nombre);
            if (!campo)
                rechazar(origen, i,
                         "el campo " + nombre + " no es un campo de " + cls.nombreTablaSqlite());
            f.campos.emplace_back(nombre, comprobarValor(db, *campo, valor, origen, i));
        }
        // Every field, given or left to its default, as the record it becomes declares it:
        // present when required, a figure in its range, a text among its choices.
        for (const auto& campo : cls.campos()) {
            // A field given as null is found here and stays none; the default stands in just for a
            // field that is absent from the row.
            auto dado = std::find_if(f.campos.begin(), f.campos.end(),
                                     [&](const auto& p) { return p.first == campo.nombre(); });
            if (campo.descriptor().esRelacion()) {
                // Its target was checked above, by the target's rows; here only its presence.
                if (campo.descriptor().required &&
                    (dado == f.campos.end() || dado->second.esNone()))
                    rechazar(origen, i,
                             "el campo " + campo.nombre() + ": «" + campo.descriptor().etiqueta() +
                                 "» es obligatorio.");
                continue;
            }
            // The default is checked but not added to f.campos, so a returned Fila holds just the
            // fields the row gave. insertar works the default out again when it binds the column.
            const modelo::Dato v =
                dado != f.campos.end() ? dado->second : modelo::Dato(valorPorDefecto(campo));
            for (const auto& e : modelo::erroresDeDescriptor(campo.descriptor(), v))
                rechazar(origen, i, "el campo " + campo.nombre() + ": " + e);
        }
        filas.push_back(std::move(f));
    }
    return filas;
}

// The `campo` value of the target's row with that pk (none when absent).
modelo::Dato valorDestino(SQLite::Database& db, const modelo::Clase& destino,
                          const std::string& campo, std::int64_t pk) {
    SQLite::Statement q(db, "SELECT " + identificador(columnaDeCampo(destino, campo)) + " FROM " +
                                identificador(destino.nombreTablaSqlite()) + " WHERE " +
                                identificador(columnaDeCampo(destino, "id")) + " = ?");
    q.bind(1, pk);
    if (!q.executeStep()) return {};
    // The kind follows how SQLite stored this particular value, not the column's declared type. A
    // NULL or a blob comes back as none, like an absent row.
    const auto c = q.getColumn(0);
    if (c.isInteger()) return modelo::Dato(static_cast<std::int64_t>(c.getInt64()));
    if (c.isFloat()) return modelo::Dato(c.getDouble());
    if (c.isText()) return modelo::Dato(c.getString());
    return {};
}

// Expects rows that comprobarFilas accepted, a table that exists and a transaction opened by the
// caller: a throw partway through leaves earlier rows inserted until that transaction is rolled
// back.
void insertar(SQLite::Database& db, modelo::Clase& cls, const std::vector<Fila>& filas,
              std::string_view origen) {
    const auto& cols = cls.columnasSqlite();
    const std::string tabla = cls.nombreTablaSqlite();
    // A pk already in the table would give two records one id.
    if (existeTabla(db, tabla)) {
        SQLite::Statement q(db, "SELECT 1 FROM " + identificador(tabla) + " WHERE " +
                                    identificador(columnaDeCampo(cls, "id")) + " = ?");
        for (std::size_t i = 0; i < filas.size(); ++i) {
            q.bind(1, filas[i].pk);
            if (q.executeStep())
                rechazar(
                    origen, i,
                    "la clave pk " + std::to_string(filas[i].pk) + " ya está en la tabla " + tabla);
            // SQLite does not accept a new binding on a statement that has been stepped until it
            // is reset.
            q.reset();
        }
    }
    std::string sql = "INSERT INTO " + identificador(tabla) + " (";
    std::string marcas;
    // Columns and markers grow together so their order matches the binding loop below. Three
    // columns a, b, c give "(a, b, c) VALUES (?, ?, ?)".
    for (std::size_t i = 0; i < cols.size(); ++i) {
        sql += (i ? ", " : "") + identificador(cols[i].nombre);
        marcas += i ? ", ?" : "?";
    }
    SQLite::Statement q(db, sql + ") VALUES (" + marcas + ")");
    for (const auto& f : filas) {
        for (std::size_t i = 0; i < cols.size(); ++i) {
            // SQLite numbers its parameters from 1, whereas `cols` is indexed from 0.
            const int n = static_cast<int>(i + 1);
            const auto& col = cols[i];
            // The key lives in f.pk and not among f.campos, so it is bound apart from the declared
            // fields.
            if (col.campo == "id") {
                q.bind(n, f.pk);
                continue;
            }
            const modelo::Campo* campo = cls.campo(col.campo);
            // A column in the layout with no matching field is stored as NULL. It still has to be
            // bound, since bindings survive reset and the previous row's value would otherwise
            // remain.
            if (!campo) {
                q.bind(n);
                continue;
            }
            auto it = std::find_if(f.campos.begin(), f.campos.end(),
                                   [&](const auto& p) { return p.first == col.campo; });
            modelo::Dato v =
                it != f.campos.end() ? it->second : modelo::Dato(valorPorDefecto(*campo));
            // A column that carries a field of the linked row (its name) gets that value.
            if (!col.campoDestino.empty() && v.esValor() && v.valor().esEntero())
                v = valorDestino(db, *campo->descriptor().claseModelo(), col.campoDestino,
                                 v.valor().comoEntero());
            // For a column that copies a field of the linked row, `v` is by now that field's
            // value: a relation to pk 7 whose target is named "Lanas" stores "Lanas", not 7.
            modelo::enlazarValor(q, n, v);
        }
        q.exec();
        q.reset();
    }
}

// Deletes the rows of the class's table that meet `condicion` (one bound value); a missing
// table holds nothing to delete.
void borrarDonde(const modelo::Clase& c, const std::string& condicion, const std::string& valor) {
    // The return for a missing table leaves the lambda alone. The caller carries on, so its
    // registry clean-up still takes place.
    protegido(c, c.nombreTablaSqlite(), [&] {
        SQLite::Database db = modelo::abrirBaseDatos(ruta(c));
        if (!existeTabla(db, c.nombreTablaSqlite())) return;
        SQLite::Statement q(
            db, "DELETE FROM " + identificador(c.nombreTablaSqlite()) + " WHERE " + condicion);
        q.bind(1, valor);
        q.exec();
    });
}

// Puts a backslash before the LIKE wildcards and before the backslash itself, so "50%_a" becomes
// "50\%\_a". It works only in a statement that declares ESCAPE '\', as the one in
// eliminarTodosElementosConPalabra does.
std::string escaparLike(std::string_view palabra) {
    std::string r;
    for (char c : palabra) {
        if (c == '%' || c == '_' || c == '\\') r += '\\';
        r += c;
    }
    return r;
}

std::string segmento(std::string_view s) {
    return https::codificar(s, "_.-~");
}

}  // namespace

nlohmann::json leerRespuestaJson(const std::string& cuerpo, const std::string& direccion) {
    // With exceptions switched off, a syntax error gives a discarded value, so the failure can be
    // reported with the address and the server's words. An empty body is discarded too.
    auto j = json::parse(cuerpo, nullptr, false);
    if (j.is_discarded())
        throw ErrorDatos(
            direccion + ": " +
            https::conPalabrasDeRespuesta("la respuesta del servidor no es JSON válido", cuerpo,
                                          "la respuesta del servidor está vacía"));
    return j;
}

bool leerRespuestaVersionBD(const std::string& cuerpo, const std::string& direccion) {
    const auto j = leerRespuestaJson(cuerpo, direccion);
    // The key must be known to exist before it is indexed, because operator[] on a const JSON
    // object has undefined behaviour for a missing key. A text "true" or a number 1 is refused.
    if (!j.is_object() || !j.contains("esVersionActual") || !j["esVersionActual"].is_boolean())
        throw ErrorDatos(direccion + ": la respuesta no trae esVersionActual (verdadero o falso)");
    return j["esVersionActual"].get<bool>();
}

// Returns the whole outer array, so the caller takes item 0 to get the rows. [[]] passes as a
// table without rows, while [] is refused. The rows themselves are not examined here.
nlohmann::json leerRespuestaTabla(const std::string& cuerpo, const std::string& direccion) {
    auto j = leerRespuestaJson(cuerpo, direccion);
    if (!j.is_array() || j.empty() || !j[0].is_array())
        throw ErrorDatos(direccion +
                         ": la respuesta no es una lista cuyo primer elemento sea la "
                         "lista de filas");
    return j;
}

bool OnComprobarVersionBDActual(const std::string& server, const std::string& url,
                                const std::string& fabricante, const std::string& versionActual) {
    const std::string direccion =
        server + "/" + segmento(url) + "/" + segmento(fabricante) + "/" + segmento(versionActual);
    return leerRespuestaVersionBD(https::get(direccion), direccion);
}

nlohmann::json descargaDatosDelServidor(const std::string& server, const std::string& fabricante,
                                        const std::string& funcionURL) {
    const std::string direccion = server + "/" + segmento(funcionURL) + "/" + segmento(fabricante);
    return leerRespuestaTabla(https::get(direccion), direccion);
}

nlohmann::json extraeInformacionJsonDB(const std::filesystem::path& directorioComplemento,
                                       const std::string& nombreJson) {
    const auto archivo = directorioComplemento / nombreJson;
    std::ifstream f(archivo, std::ios::binary);
    if (!f) throw ErrorDatos(archivo.string() + ": no se puede abrir");
    // Read whole first: a syntax error is said at its place in the text.
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    json j;
    try {
        j = json::parse(texto);
    } catch (const json::exception& e) {
        throw ErrorDatos(archivo.string() +
                         ": no es JSON válido: " + qv4z::motivos::errorJsonDelTexto(texto, e));
    }
    if (!j.is_array()) throw ErrorDatos(archivo.string() + ": no es una lista de filas");
    return j;
}

std::vector<Fila> escribirElementosBD(modelo::Clase& cls, const nlohmann::json& lista,
                                      std::string_view origen) {
    // Without an origin, messages name the table instead, so a refused row still says where it
    // belongs.
    const std::string quien = origen.empty() ? cls.nombreTablaSqlite() : std::string(origen);
    return protegido(cls, quien, [&] {
        std::vector<Fila> filas;
        {
            // The inner scope closes this connection before crearTablaSqlite runs, and a refused
            // row leaves it by exception, before the table is created or anything is inserted.
            SQLite::Database db = modelo::abrirBaseDatos(ruta(cls));
            filas = comprobarFilas(db, cls, lista, quien);
        }
        // Only checked rows get this far; the table is made by the class's own layout.
        cls.crearTablaSqlite();
        SQLite::Database db = modelo::abrirBaseDatos(ruta(cls));
        // The transaction rolls back in its destructor unless commit was reached, so a pk already
        // in the table or a failed insert undoes the rows before it.
        SQLite::Transaction t(db);
        insertar(db, cls, filas, quien);
        t.commit();
        return filas;
    });
}

std::vector<std::shared_ptr<modelo::Model>> cargarElementosBD(modelo::Clase& cls,
                                                              const nlohmann::json& lista,
                                                              std::string_view origen) {
    // The rows are committed before the first record is created, so a refused list leaves no
    // records behind.
    const auto filas = escribirElementosBD(cls, lista, origen);
    std::vector<std::shared_ptr<modelo::Model>> hechos;
    hechos.reserve(filas.size());
    for (const auto& f : filas) {
        auto r = cls.crearRegistro();
        // The record takes the row's pk as its id, which is what relations in classes loaded later
        // are matched against.
        r->setId(f.pk);
        for (const auto& [nombre, d] : f.campos) {
            const modelo::Campo* campo = cls.campo(nombre);
            // Relations arrive as the target's pk and are turned into the registered record with
            // that id. If the target class has no such record in its registry, the relation is set
            // to none although the stored row keeps its link, so load the target's records first.
            if (campo->descriptor().esRelacion()) {
                modelo::Dato destino;
                if (d.valor().esEntero()) {
                    for (auto& o : campo->descriptor().claseModelo()->registros())
                        if (o->id() == d.valor().comoEntero()) destino = modelo::Dato(o);
                }
                r->set(nombre, destino);
            } else {
                r->set(nombre, d);
            }
        }
        hechos.push_back(std::move(r));
    }
    return hechos;
}

std::string valorLeido(const modelo::Dato& d) {
    if (d.esNone()) return "vacío";
    if (!d.esValor()) return d.reprEnMensaje();
    const auto& v = d.valor();
    if (v.esReal()) {
        // A whole figure as it was typed (200000, not 2e+05); any other in its shortest form.
        const double x = v.comoFloat();
        // Below 1e15 a whole double is exact and fits an int64, so the cast loses nothing:
        // 200000.0 reads "200000". Larger figures, fractions, infinities and NaN go to to_chars.
        if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15)
            return std::to_string(static_cast<std::int64_t>(x));
        // The shortest form of a double takes at most 24 characters, so 32 cannot overflow and the
        // result code needs no test. to_chars writes no terminator, hence the string built from
        // the two pointers.
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, x);
        return std::string(buf, r.ptr);
    }
    if (v.esTexto()) return "«" + qv4z::extractoStr(v) + "»";
    return qv4z::extractoStr(v);
}

namespace {

// A table's rows as stored, by column name, in the order a query of the whole table gives them.
struct FilasCrudas {
    std::vector<std::string> columnas;
    std::vector<std::vector<qv4z::Valor>> filas;
    // Gives nullopt for a column the stored table lacks, which can happen when its layout differs
    // from the class's.
    std::optional<std::size_t> posicion(std::string_view columna) const {
        for (std::size_t i = 0; i < columnas.size(); ++i)
            if (columnas[i] == columna) return i;
        return std::nullopt;
    }
};

// Keeps the value in the kind SQLite stored, with no conversion towards the field's declared type;
// that is what lets defectoDeTipo notice a number in a text column. NULL becomes none.
qv4z::Valor valorCrudo(const SQLite::Column& c) {
    if (c.isInteger()) return static_cast<std::int64_t>(c.getInt64());
    if (c.isFloat()) return c.getDouble();
    if (c.isText()) return c.getString();
    if (c.isBlob())
        return qv4z::Valor::bytes(
            std::string(static_cast<const char*>(c.getBlob()), static_cast<size_t>(c.getBytes())));
    return {};
}

FilasCrudas leerFilasCrudas(const modelo::Clase& cls, std::string_view origen) {
    return protegido(cls, cls.nombreTablaSqlite(), [&] {
        // Opened for reading, since checking a table must not alter it or create a missing file's
        // contents.
        SQLite::Database db = modelo::abrirBaseDatosLectura(ruta(cls));
        if (!existeTabla(db, cls.nombreTablaSqlite()))
            throw ErrorDatos(deOrigen(origen, "falta la tabla " + cls.nombreTablaSqlite()));
        SQLite::Statement q(db, "SELECT * FROM " + identificador(cls.nombreTablaSqlite()));
        FilasCrudas r;
        for (int i = 0; i < q.getColumnCount(); ++i) r.columnas.emplace_back(q.getColumnName(i));
        while (q.executeStep()) {
            std::vector<qv4z::Valor> fila;
            for (int i = 0; i < q.getColumnCount(); ++i) fila.push_back(valorCrudo(q.getColumn(i)));
            r.filas.push_back(std::move(fila));
        }
        return r;
    });
}

// What is wrong with the stored value `crudo` of `campo` as its kind, beside the checks of the
// declaration's options: a text, yes or no, a list, a relation to a row that is there.
std::optional<std::string> defectoDeTipo(const modelo::Model& r, const modelo::Campo& campo,
                                         const qv4z::Valor& crudo) {
    using modelo::TipoCampo;
    // An empty value has no kind to be wrong. Whether it was required is left to the validator or
    // descriptor check in generarInstanciasComprobadas.
    if (crudo.esNone()) return std::nullopt;
    const std::string etiqueta = "«" + campo.descriptor().etiqueta() + "»";
    switch (campo.tipo()) {
        case TipoCampo::CharField:
        case TipoCampo::ChoiceField:
            if (!crudo.esUnicode()) return etiqueta + " debe ser un texto.";
            break;
        case TipoCampo::BooleanField:
            if (!crudo.esEntero() || (crudo.comoEntero() != 0 && crudo.comoEntero() != 1))
                return etiqueta + " debe ser verdadero (1) o falso (0).";
            break;
        case TipoCampo::ListField:
            // The list is judged on the record's converted value, not on the raw column as the
            // other kinds are.
            if (!r.get(campo.nombre()).esValor() || !r.get(campo.nombre()).valor().esSecuencia())
                return etiqueta + " debe ser una lista.";
            break;
        case TipoCampo::ForeignKey:
        case TipoCampo::OneToOneField:
            // The raw column holds something, yet the record resolved no target: the reference
            // leads nowhere.
            if (!r.getRegistro(campo.nombre())) {
                const auto* destino = campo.descriptor().claseModelo();
                return etiqueta + " remite a una fila que no está en la tabla " +
                       (destino ? destino->nombreTablaSqlite() : std::string("que declara")) + ".";
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::shared_ptr<modelo::Model>> generarInstanciasComprobadas(modelo::Clase& cls,
                                                                         std::string_view origen) {
    // Read before any record is built, so a missing table is refused with nothing to take out of
    // the registry.
    const FilasCrudas crudas = leerFilasCrudas(cls, origen);
    auto hechos = cls.generarInstanciasDesdeLaBaseDeDatos();
    // Refuses the table as a whole: one bad value deletes all the records built by this call, not
    // just the offending one. The message is composed first, while the record is still registered.
    const auto rechazarFila = [&](const modelo::Model& r, const std::string& columna,
                                  const qv4z::Valor& crudo, const std::string& motivo) {
        const std::string mensaje =
            deOrigen(origen, "tabla " + cls.nombreTablaSqlite() + ", fila " +
                                 std::to_string(r.id()) + ", columna " + columna + " (" +
                                 valorLeido(modelo::Dato(crudo)) + "): " + motivo);
        for (const auto& x : hechos) x->delete_();
        throw ErrorDatos(mensaje);
    };
    // Both reads walk the same table of a file nobody writes meanwhile: row i is record i.
    if (crudas.filas.size() != hechos.size()) {
        for (const auto& x : hechos) x->delete_();
        throw ErrorDatos(deOrigen(
            origen, "la tabla " + cls.nombreTablaSqlite() + " ha cambiado mientras se leía"));
    }
    // The key's column may have another name in the layout; "id" is the fallback when the layout
    // does not list it.
    std::string columnaId = "id";
    for (const auto& c : cls.columnasSqlite())
        if (c.campo == "id") columnaId = c.nombre;
    const auto posId = crudas.posicion(columnaId);
    std::set<std::int64_t> ids;
    for (std::size_t i = 0; i < hechos.size(); ++i) {
        const auto& r = *hechos[i];
        const auto& fila = crudas.filas[i];
        // If the stored table has no key column, the two key checks are skipped and the fields are
        // still examined.
        if (posId) {
            const qv4z::Valor& id = fila[*posId];
            if (!id.esEntero())
                rechazarFila(r, columnaId, id, "la clave debe ser un número entero.");
            if (!ids.insert(id.comoEntero()).second)
                rechazarFila(r, columnaId, id, "la clave está repetida.");
        }
        for (const auto& campo : cls.campos()) {
            std::string columna = campo.nombre();
            bool conColumna = false;
            for (const auto& c : cls.columnasSqlite())
                if (c.campo == campo.nombre()) {
                    columna = c.nombre;
                    conColumna = true;
                }
            // A field without a column in the layout has nothing stored to compare, so it is left
            // unchecked.
            if (!conColumna) continue;
            const auto pos = crudas.posicion(columna);
            // A declared column that the stored table lacks counts as none, so the message shows
            // "vacío" and a required field is refused.
            const qv4z::Valor crudo = pos ? fila[*pos] : qv4z::Valor();
            if (auto defecto = defectoDeTipo(r, campo, crudo))
                rechazarFila(r, columna, crudo, *defecto);
            const auto* validador = cls.validador(campo.nombre());
            // A validator of the class's own takes the place of the declaration's checks here; the
            // two are not combined.
            const auto errores = validador ? (*validador)(*hechos[i], {})
                                           : r.getListaErroresDeDescriptor(campo.nombre());
            if (!errores.empty()) rechazarFila(r, columna, crudo, errores.front());
        }
    }
    return hechos;
}

void eliminarTodosElementosConPalabra(const std::string& palabra, modelo::Clase& clasePadre,
                                      const std::string& atributo, bool tambienRegistro) {
    // Checked ahead of columnaDeCampo so that an undeclared field is told apart from a declared
    // one with no column.
    if (!clasePadre.campo(atributo))
        throw ErrorDatos(atributo + " no es un campo de " + clasePadre.nombre());
    const std::string columna = columnaDeCampo(clasePadre, atributo);
    // The outer % signs match text on either side, while those from the word are escaped: "50%"
    // searches for "%50\%%". An empty word gives "%%", which deletes each row whose column is not
    // NULL.
    borrarDonde(clasePadre, identificador(columna) + " LIKE ? ESCAPE '\\'",
                "%" + escaparLike(palabra) + "%");
    // The rows go first: if the database refuses the deletion, the exception leaves the registry
    // as it was.
    if (!tambienRegistro) return;
    for (auto& r : clasePadre.registros()) {
        const auto& v = r->get(atributo);
        if (v.esValor() && v.valor().esUnicode() &&
            v.valor().comoTexto().find(palabra) != std::string::npos)
            r->delete_();
    }
}

void eliminarTodosElementosDeGrupo(const std::string& nombreGrupoAEliminar,
                                   modelo::Clase& clasePadre, modelo::Clase& claseHija,
                                   bool tambienRegistro) {
    // Takes the child's first relation whose target class clasePadre derives from, so a child with
    // several such relations is cleaned through the first one declared.
    const modelo::Campo* enlace = nullptr;
    for (const auto& c : claseHija.campos()) {
        auto* destino = c.descriptor().claseModelo();
        if (c.descriptor().esRelacion() && destino && clasePadre.esSubclaseDe(*destino)) {
            enlace = &c;
            break;
        }
    }
    if (!enlace)
        throw ErrorDatos(claseHija.nombre() + " no tiene relación con " + clasePadre.nombre());
    protegido(claseHija, claseHija.nombreTablaSqlite(), [&] {
        SQLite::Database db = modelo::abrirBaseDatos(ruta(claseHija));
        // Leaves the lambda alone, so matching records are still removed below when a table is
        // missing.
        if (!existeTabla(db, claseHija.nombreTablaSqlite()) ||
            !existeTabla(db, clasePadre.nombreTablaSqlite()))
            return;
        // The link column holds the parent's pk, or the parent's name itself.
        const modelo::Columna* porNombre = nullptr;
        for (const auto& col : claseHija.columnasSqlite())
            if (col.campo == enlace->nombre() && col.campoDestino == "nombre") porNombre = &col;
        // With a name column the rows are matched directly. Otherwise the subquery finds the
        // parents' keys by name, so this must run while the parent rows are still in their table.
        // The parent rows themselves are not deleted.
        const std::string sql =
            porNombre ? "DELETE FROM " + identificador(claseHija.nombreTablaSqlite()) + " WHERE " +
                            identificador(porNombre->nombre) + " = ?"
                      : "DELETE FROM " + identificador(claseHija.nombreTablaSqlite()) + " WHERE " +
                            identificador(columnaDeCampo(claseHija, enlace->nombre())) +
                            " IN (SELECT " + identificador(columnaDeCampo(clasePadre, "id")) +
                            " FROM " + identificador(clasePadre.nombreTablaSqlite()) + " WHERE " +
                            identificador(columnaDeCampo(clasePadre, "nombre")) + " = ?)";
        SQLite::Statement q(db, sql);
        q.bind(1, nombreGrupoAEliminar);
        q.exec();
    });
    if (!tambienRegistro) return;
    for (auto& r : claseHija.registros()) {
        // Records are matched through the linked record's name, whichever form the column uses;
        // one with no linked record stays.
        auto g = r->getRegistro(enlace->nombre());
        if (g && g->get("nombre") == modelo::Dato(nombreGrupoAEliminar)) r->delete_();
    }
}

// An unknown field is refused by columnaDeCampo before the database is opened. The value is bound
// as text, and records already in the registry stay there.
void eliminarFilasIguales(modelo::Clase& cls, const std::string& campo, const std::string& valor) {
    const std::string columna = columnaDeCampo(cls, campo);
    borrarDonde(cls, identificador(columna) + " = ?", valor);
}

}  // namespace libreriaQV4Z::funcionesBD
