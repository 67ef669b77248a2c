// Table operations of the record classes on an SQLite file. Table and column
// names come only from the class's declaration; every value is a bound
// parameter. Each operation commits before it returns.
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <map>
#include <optional>
#include <unordered_map>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <utility>

#include "plataforma/miDjangoModel_v122/conexion.h"
#include "plataforma/miDjangoModel_v122/interno.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/miDjangoModel_v122/valorJson.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace modelo {

namespace {

const char* kSinRuta = "No se ha indicado la ruta a la base de datos.";

std::string identificador(std::string_view n) {
    return identificadorSqlite(n);
}

// Fails here, before any file is touched, both when no class in the chain has set a path and when
// the nearest one that did set it to nothing.
std::string ruta(const Clase& c) {
    auto r = c.rutaBaseDatos();
    if (!r) throw ErrorSqlite(kSinRuta);
    return *r;
}

// SQLite's errors as the layer's own, the file's fault told apart from the data's.
template <class F>
auto protegido(const Clase& c, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const SQLite::Exception& e) {
        // Throws by itself when the code tells of a fault of the file. The line after is reached
        // for the other codes, such as a broken constraint or a wrong SQL text.
        lanzarSiFalloDelArchivo(e, c.rutaBaseDatos().value_or(""));
        throw ErrorSqlite(motivoDatosRechazados(e));
    }
}

// Opens for writing and creates the file when it is missing, so a caller that must not leave a new
// file behind has to check first, as existeInstanciaEnTablaSqlite does.
SQLite::Database abrir(const Clase& c) {
    return abrirBaseDatos(ruta(c));
}

// Paths marked as working copies, shared by all threads under m. They are compared as plain
// strings: "a.db" and "./a.db" are two entries.
struct ArchivosDeTrabajo {
    std::mutex m;
    std::set<std::string> rutas;
};
ArchivosDeTrabajo& archivosDeTrabajo() {
    static ArchivosDeTrabajo a;
    return a;
}

nlohmann::json aJson(const qv4z::Valor& v) {
    using T = qv4z::Valor::Tipo;
    switch (v.tipo()) {
        case T::Nada:
            return nullptr;
        case T::Booleano:
            return v.comoBool();
        case T::Entero:
            return v.comoEntero();
        case T::Real:
            return v.comoFloat();
        case T::Lista:
        // A tuple is written as a JSON array like a list, so it comes back from valorDesdeJson as
        // a list.
        case T::Tupla: {
            auto a = nlohmann::json::array();
            for (const auto& x : v.comoLista()) a.push_back(aJson(x));
            return a;
        }
        // Any other kind nested in a list is stored as its text, which means that its kind is lost
        // on the way back.
        default:
            return v.comoTexto();
    }
}

qv4z::Valor deJson(const nlohmann::json& j) {
    return valorDesdeJson(j);
}

// Goes by the kind of the stored value, not by the column's declared type: SQLite lets an INTEGER
// column hold text. NULL matches none of the tests and gives the empty value at the end.
qv4z::Valor leerColumna(const SQLite::Column& c) {
    if (c.isInteger()) return static_cast<std::int64_t>(c.getInt64());
    if (c.isFloat()) return c.getDouble();
    if (c.isText()) return c.getString();
    if (c.isBlob()) {
        return qv4z::Valor::bytes(
            std::string(static_cast<const char*>(c.getBlob()), static_cast<size_t>(c.getBytes())));
    }
    return {};
}

// The result carries its leading space because it is appended straight after the quoted name. An
// empty result declares the column without a type.
const char* tipoColumna(const Clase& c, const Columna& col) {
    if (col.campo == "id") return " INTEGER";
    const Campo* f = c.campo(col.campo);
    if (!f) return "";
    // A computed column holds a field of the linked record, not the link, so it takes the type of
    // that field: a ForeignKey column that shows a FloatField of its target is REAL, not INTEGER.
    if (!col.campoDestino.empty()) {
        Clase* destino = f->descriptor().claseModelo();
        const Campo* g = destino ? destino->campo(col.campoDestino) : nullptr;
        return g ? tipoColumna(*destino, {col.campoDestino, col.campoDestino}) : "";
    }
    switch (f->tipo()) {
        case TipoCampo::FloatField:
            return " REAL";
        case TipoCampo::BooleanField:
        case TipoCampo::ForeignKey:
        case TipoCampo::OneToOneField:
            return " INTEGER";
        default:
            return " TEXT";
    }
}

// Checks a caller's map against the declared columns; the caller's names
// never reach the SQL text, the declared ones do.
std::vector<std::pair<const Columna*, const Dato*>> columnasDe(const Clase& c,
                                                               const DiccColumnas& dicc) {
    // The pairs point into the class's column list and into dicc and copy neither, so the caller
    // must keep its dictionary alive until the values are bound. They follow the order of dicc,
    // which the SQL text and the binding both rely on.
    std::vector<std::pair<const Columna*, const Dato*>> res;
    const auto& cols = c.columnasSqlite();
    for (const auto& [n, v] : dicc) {
        auto it = std::find_if(cols.begin(), cols.end(),
                               [&n = n](const Columna& x) { return x.nombre == n; });
        if (it == cols.end()) {
            throw ErrorSqlite("La columna " + n + " no pertenece a la tabla " +
                              c.nombreTablaSqlite());
        }
        res.emplace_back(&*it, &v);
    }
    return res;
}

// Two columns a and b give ' WHERE "a" IS ? AND "b" IS ?', with the values to be bound in that
// same order. IS is used and not =, because in SQL NULL = NULL is not true and a row with an empty
// column would never be found.
std::string condicion(const std::vector<std::pair<const Columna*, const Dato*>>& clave) {
    // An empty key would match every row.
    if (clave.empty()) throw ErrorSqlite("No se ha indicado ninguna columna para buscar la fila");
    std::string w;
    for (const auto& [col, v] : clave) {
        w += (w.empty() ? " WHERE " : " AND ") + identificador(col->nombre) + " IS ?";
    }
    return w;
}

}  // namespace

// Parameters count from 1. The none, record and date cases come before valor(), which is asked for
// only when d is none of them. A record is stored as its id. SQLiteCpp's bind copies text and
// blobs, so the temporaries built here may die at once.
void enlazarValor(SQLite::Statement& q, int i, const Dato& d) {
    if (d.esNone()) return q.bind(i);
    if (auto r = d.registro()) return q.bind(i, static_cast<std::int64_t>(r->id()));
    if (auto f = d.fecha()) return q.bind(i, detalle::textoFecha(*f));
    const auto& v = d.valor();
    using T = qv4z::Valor::Tipo;
    switch (v.tipo()) {
        case T::Booleano:
            // SQLite has no boolean kind: 1 or 0 is stored, and
            // generarInstanciasDesdeLaBaseDeDatos turns it back for a BooleanField.
            return q.bind(i, v.comoBool() ? 1 : 0);
        case T::Entero:
            return q.bind(i, static_cast<std::int64_t>(v.comoEntero()));
        // Goes in as text, unlike the 64-bit integers above.
        case T::EnteroGrande:
            return q.bind(i, std::string(v.crudo()));
        case T::Real:
            return q.bind(i, v.comoFloat());
        case T::Texto:
            return q.bind(i, std::string(v.crudo()));
        case T::Bytes: {
            const auto& b = v.crudo();
            return q.bind(i, static_cast<const void*>(b.data()), static_cast<int>(b.size()));
        }
        // Stored as JSON text, for example [1,"a"], which loading parses again for a ListField.
        case T::Lista:
        case T::Tupla:
            return q.bind(i, aJson(v).dump());
        // Refuses a kind with no case above instead of storing some text for it that could not be
        // read back as the same value.
        default:
            throw ErrorSqlite("Un valor de tipo " + std::string(v.nombreTipo()) +
                              " no se puede guardar en la base de datos");
    }
}

// The base class is built before the members, so the message is put together while ruta and motivo
// are still whole; the moves empty them afterwards. A path a.db gives "a.db: no hay memoria
// suficiente".
ErrorArchivoBaseDatos::ErrorArchivoBaseDatos(std::string ruta, std::string motivo,
                                             std::string detalle)
    // SQLite's own words ("disk I/O error") only say the reason again, in English.
    : ErrorSqlite(ruta + ": " + motivo),
      ruta_(std::move(ruta)),
      motivo_(std::move(motivo)),
      detalle_(std::move(detalle)) {}

namespace {
// Shared by lanzarSiFalloDelArchivo, which sets it, and danado(), which recognises the damage by
// comparing this text. A reworded copy in either place would make danado() answer false.
constexpr const char* kMotivoDanado = "el archivo está dañado o no es una base de datos";
}  // namespace

bool ErrorArchivoBaseDatos::danado() const {
    return motivo_ == kMotivoDanado;
}

// Returns normally when the code is not about the file, so the callers here follow it with a throw
// of their own.
void lanzarSiFalloDelArchivo(const SQLite::Exception& e, const std::string& ruta) {
    const char* motivo = nullptr;
    // The low byte is the primary code and the bits above it the detail: SQLITE_IOERR_WRITE is
    // 778, and 778 & 0xff is 10, SQLITE_IOERR. Without the mask a detailed code would fall to the
    // default.
    switch (e.getErrorCode() & 0xff) {
        case SQLITE_FULL:
            motivo = "no queda espacio en el disco";
            break;
        case SQLITE_IOERR:
            // SQLite says a write cut short by the file-size limit as any failed write; the
            // system's reason is still in errno.
            motivo = e.getExtendedErrorCode() == SQLITE_IOERR_WRITE && errno == EFBIG
                         ? "no queda espacio en el disco"
                         : "el disco ha dado un error de lectura o escritura";
            break;
        case SQLITE_CANTOPEN:
            motivo = "no se puede abrir el archivo de la base de datos";
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            motivo = "no tiene permiso para escribir en la base de datos";
            break;
        // Connections opened by this layer wait in esperarOtroPrograma first, so a busy file is
        // usually reported here once that wait has run out.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PROTOCOL:
            motivo =
                "otro programa está usando la base de datos; inténtelo de nuevo cuando termine";
            break;
        case SQLITE_NOMEM:
            motivo = "no hay memoria suficiente";
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            motivo = kMotivoDanado;
            break;
        case SQLITE_NOLFS:
            motivo = "el archivo pasa del tamaño que el sistema admite";
            break;
        // Constraint failures, SQL errors and the like concern the data or the statement and are
        // left to the caller.
        default:
            return;
    }
    throw ErrorArchivoBaseDatos(ruta, motivo, e.what());
}

std::string motivoDatosRechazados(const SQLite::Exception& e) {
    return qv4z::motivos::conDetalle("la base de datos no admite la operación", e.what());
}

namespace {

// Whom this thread tells of its connections' waits, and the wait it has told: the connection's
// handle, only to know it again, and when the wait began.
struct EsperaDelHilo {
    // Null when nobody listens: the waits then take place just the same, untold.
    AvisoEsperaOtroPrograma* aviso = nullptr;
    const sqlite3* dicha = nullptr;
    // desde is the start of the current wait; siguiente is the earliest moment for the next
    // sigue().
    std::chrono::steady_clock::time_point desde, siguiente;
};
// One per thread, so the callbacks need no lock, and a listener hears of the waits that take place
// in the thread that set it.
thread_local EsperaDelHilo esperaDelHilo;

// A listener's throw would cross SQLite's C frames: it is dropped.
template <class F>
void decirEspera(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

void terminarEsperaDicha() {
    auto& e = esperaDelHilo;
    if (!e.dicha) return;
    // Cleared before the listener is called: should termina() itself use a database, this wait
    // cannot be ended a second time.
    e.dicha = nullptr;
    if (e.aviso) decirEspera([&] { e.aviso->termina(); });
}

// SQLite's busy handler: a hold of the file waited for up to kEsperaOtroPrograma, told once it
// has lasted kAvisoEsperaOtroPrograma.
int esperarOtroPrograma(void* conexion, int veces) {
    using namespace std::chrono;
    auto& e = esperaDelHilo;
    auto* db = static_cast<sqlite3*>(conexion);
    const auto ahora = steady_clock::now();
    // SQLite passes how many times it has already called the handler for this same lock, so 0
    // marks a new wait and restarts the clock.
    if (veces == 0) {
        e.desde = ahora;
        // One told and not yet ended goes on as this one.
        if (e.dicha) e.dicha = db;
    }
    const auto pasado = ahora - e.desde;
    // Returning 0 makes SQLite give up, and the statement fails with SQLITE_BUSY. The listener is
    // told of the end first, as no row or end of the statement may come to do it.
    if (pasado >= kEsperaOtroPrograma) {
        terminarEsperaDicha();
        return 0;
    }
    // empieza() is called once per told wait, since dicha stays set until the end. With siguiente
    // at the present moment, the first sigue() follows in this same call.
    if (e.aviso && !e.dicha && pasado >= kAvisoEsperaOtroPrograma) {
        e.dicha = db;
        e.siguiente = ahora;
        decirEspera([&] { e.aviso->empieza(); });
    }
    // Keeps sigue() to about one call every 50 ms, though the handler runs more often than that.
    if (e.dicha && e.aviso && ahora >= e.siguiente) {
        e.siguiente = ahora + milliseconds(50);
        decirEspera([&] { e.aviso->sigue(); });
    }
    // The pause grows with each try: 1 ms at veces 0, 5 ms at 4, and 10 ms from 9 on, so that a
    // short hold costs little. It is also cut to the time left, so the last sleep does not run
    // much past the limit.
    std::this_thread::sleep_for(std::min<steady_clock::duration>(
        milliseconds(std::min(veces + 1, 10)), kEsperaOtroPrograma - pasado));
    // Nonzero asks SQLite to try the lock again.
    return 1;
}

// A statement of the connection has gone on, a row or its end: the file it waited for is free.
int alSeguirTrasEspera(unsigned, void* conexion, void*, void*) {
    // The handle is compared because the thread may have several connections, and progress on
    // another one does not mean that the awaited file is free.
    if (esperaDelHilo.dicha == conexion) terminarEsperaDicha();
    return 0;
}

// Another program writing the same file holds it for a moment: wait for it, not fail.
void esperarAlOtroPrograma(SQLite::Database& db) {
    sqlite3* h = db.getHandle();
    // Both callbacks get the raw handle and not the address of db: the Database object is moved
    // when the opening functions return it, while the handle stays the same. A connection has one
    // busy handler, so a later setBusyTimeout would replace this one.
    sqlite3_busy_handler(h, esperarOtroPrograma, h);
    // ROW fires for each row and PROFILE when a statement finishes, so a write that gives no rows
    // also ends the told wait.
    sqlite3_trace_v2(h, SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE, alSeguirTrasEspera, h);
}

}  // namespace

// Listeners nest: the former one is kept and put back by the destructor. The object must therefore
// be destroyed in the thread that made it, the innermost first.
AvisarEsperasOtroPrograma::AvisarEsperasOtroPrograma(AvisoEsperaOtroPrograma& aviso)
    : anterior_(std::exchange(esperaDelHilo.aviso, &aviso)) {}

AvisarEsperasOtroPrograma::~AvisarEsperasOtroPrograma() {
    // Comes before the former listener is put back, so that termina() reaches the one that was
    // told empieza().
    terminarEsperaDicha();
    esperaDelHilo.aviso = anterior_;
}

SQLite::Database abrirBaseDatosLectura(const std::string& ruta) {
    // Read-only also means that a missing file is an error and is not created.
    SQLite::Database db(ruta, SQLite::OPEN_READONLY);
    esperarAlOtroPrograma(db);
    return db;
}

SQLite::Database abrirBaseDatos(const std::string& ruta) {
    bool deTrabajo = false;
    {
        auto& t = archivosDeTrabajo();
        // Held just for the lookup: opening may take long, and other threads must be able to reach
        // the list meanwhile.
        std::lock_guard l(t.m);
        deTrabajo = t.rutas.count(ruta) != 0;
    }
    std::optional<SQLite::Database> db;
    const auto abrir = [&] { db.emplace(ruta, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE); };
    // A working copy a stop takes away is not made again by an open just after.
    if (deTrabajo)
        qv4z::archivoAtomico::sinInterrumpir(abrir);
    else
        abrir();
    esperarAlOtroPrograma(*db);
    // Writes are not forced to the disk and the rollback journal stays in memory. That is faster,
    // but a crash halfway through a write can ruin the file, so it is kept to marked working
    // copies. Both settings belong to the connection and have to be given at each opening.
    if (deTrabajo) {
        db->exec("PRAGMA synchronous = OFF");
        db->exec("PRAGMA journal_mode = MEMORY");
    }
    return std::move(*db);
}

void copiarBaseDatos(const std::filesystem::path& desde, const std::filesystem::path& hasta) {
    try {
        SQLite::Database db = abrirBaseDatosLectura(desde.string());
        // A read transaction keeps another program from writing while the bytes are copied.
        SQLite::Transaction t(db, SQLite::TransactionBehavior::DEFERRED);
        // A deferred transaction takes no lock when it begins, only at its first read, and this
        // query is that read. Without it the copy would start with nothing held. The transaction
        // is never committed: it has changed nothing, and its destructor ends it.
        db.execAndGet("SELECT count(*) FROM sqlite_master");
        qv4z::archivoAtomico::copiarBytes(desde, hasta);
    } catch (const SQLite::Exception& e) {
        lanzarSiFalloDelArchivo(e, desde.string());
        throw ErrorSqlite(motivoDatosRechazados(e));
    }
}

namespace {

// The rows of a table, each as one text of its columns sorted by name (name, kind and value of
// each): two rows are one when their texts are. No table, no rows.
std::multiset<std::string> filasComparables(const std::filesystem::path& archivo,
                                            const std::string& tabla) {
    try {
        SQLite::Database db = abrirBaseDatosLectura(archivo.string());
        SQLite::Statement existe(db,
                                 "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
        existe.bind(1, tabla);
        if (!existe.executeStep()) return {};
        SQLite::Statement q(db, "SELECT * FROM " + identificador(tabla));
        std::multiset<std::string> filas;
        while (q.executeStep()) {
            // Sorted by name, so two tables that hold the same columns in a different order still
            // give equal rows.
            std::map<std::string, std::string> columnas;
            for (int i = 0; i < q.getColumnCount(); ++i) {
                const SQLite::Column c = q.getColumn(i);
                // The kind before the bytes: reading them may convert the value.
                std::string valor = std::to_string(c.getType()) + ':';
                // The integer 7 gives "1:7" and the text 7 gives "3:7", so they count as
                // different. NULL and empty values have no bytes and leave the kind alone: "5:"
                // for NULL, "3:" for an empty text.
                if (const auto* bytes = static_cast<const char*>(c.getBlob()))
                    valor.append(bytes, static_cast<std::size_t>(c.getBytes()));
                columnas[q.getColumnName(i)] = std::move(valor);
            }
            std::string fila;
            // The length before each value keeps the joined text unambiguous, whatever bytes the
            // value holds. Column a with the integer 7 adds a, a zero byte, 3, a zero byte and
            // 1:7.
            for (const auto& [nombre, valor] : columnas)
                fila += nombre + '\0' + std::to_string(valor.size()) + '\0' + valor;
            filas.insert(std::move(fila));
        }
        return filas;
    } catch (const SQLite::Exception& e) {
        lanzarSiFalloDelArchivo(e, archivo.string());
        throw ErrorSqlite(motivoDatosRechazados(e));
    }
}

}  // namespace

// Counts repeated rows one by one. With A, A, B in desde and A, C in hasta, the first A is
// matched, the second A and B are not, and the result is 2. Rows found just in hasta, like C, do
// not count.
std::size_t filasQueFaltan(const std::filesystem::path& desde, const std::filesystem::path& hasta,
                           const std::string& tabla) {
    auto quedan = filasComparables(hasta, tabla);
    std::size_t faltan = 0;
    for (const auto& f : filasComparables(desde, tabla)) {
        // Erasing through the iterator removes a single copy; erasing by value would remove all
        // the equal rows and count too many as missing.
        if (const auto i = quedan.find(f); i != quedan.end())
            quedan.erase(i);
        else
            ++faltan;
    }
    return faltan;
}

bool tieneAlgunaTabla(const std::filesystem::path& archivo) {
    std::error_code e;
    // A missing or empty file has no tables and is not opened. If the size cannot be read,
    // file_size gives its error value, which is not 0, and SQLite is left to report the trouble.
    if (!std::filesystem::exists(archivo, e) || std::filesystem::file_size(archivo, e) == 0)
        return false;
    try {
        SQLite::Database db = abrirBaseDatosLectura(archivo.string());
        SQLite::Statement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' LIMIT 1");
        return q.executeStep();
    } catch (const SQLite::Exception& x) {
        lanzarSiFalloDelArchivo(x, archivo.string());
        throw ErrorSqlite(motivoDatosRechazados(x));
    }
}

// Takes effect from the next abrirBaseDatos with exactly this string; connections already open
// keep their settings.
void marcarArchivoDeTrabajo(const std::string& ruta, bool esDeTrabajo) {
    auto& t = archivosDeTrabajo();
    std::lock_guard l(t.m);
    if (esDeTrabajo)
        t.rutas.insert(ruta);
    else
        t.rutas.erase(ruta);
}

bool sincronizarArchivo(const std::filesystem::path& ruta) {
    const int fd = ::open(ruta.c_str(), O_RDONLY);
    if (fd < 0) return false;
    // The result is kept so that the descriptor is closed even when fsync fails; a failure of
    // either one gives false.
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

qv4z::Valor valorDesdeJson(const nlohmann::json& j) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return j.get<bool>();
    // Must come before the general number test, which is also true for integers and would turn 3
    // into 3.0.
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array()) {
        qv4z::Lista l;
        for (const auto& x : j) l.push_back(valorDesdeJson(x));
        return qv4z::Valor::lista(std::move(l));
    }
    // What remains, such as an object, is kept as its JSON text.
    return j.dump();
}

// A quote inside the name is doubled, as SQL asks: a"b becomes "a""b". Without that the name would
// end at its own quote.
std::string identificadorSqlite(std::string_view n) {
    std::string r = "\"";
    for (char c : n) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

std::optional<std::string> Clase::rutaBaseDatos() const {
    // The first class in mro_ order with a path set wins. The flag is tested and not the path, so
    // a class set to no path hides the one of its base.
    for (auto* c : mro_) {
        if (c->estado_->rutaPuesta) return c->estado_->ruta;
    }
    return std::nullopt;
}

void Clase::setRutaBaseDatos(std::optional<std::string> r) {
    estado_->ruta = std::move(r);
    estado_->rutaPuesta = true;
}

std::string Clase::nombreTablaSqlite() const {
    // A class without a table name of its own takes the first one found along mro_, and so shares
    // that table; its own name is the last resort.
    for (auto* c : mro_) {
        if (c->nombreTabla_) return *c->nombreTabla_;
    }
    return nombre_;
}

const std::vector<Columna>& Clase::columnasSqlite() const {
    auto& e = *estado_;
    // Built at the first call and then kept, so the reference returned, and the pointers
    // columnasDe takes into it, stay good from one call to the next.
    if (!e.columnas) {
        std::vector<Columna> cols;
        // Declared columns are taken whole from the first class that has some; those of several
        // classes are not merged.
        for (auto* c : mro_) {
            if (!c->columnasDeclaradas_.empty()) {
                cols = c->columnasDeclaradas_;
                break;
            }
        }
        // With nothing declared, the table has id first and then one column per field.
        if (cols.empty()) {
            cols.push_back({"id", "id"});
            for (const auto& f : campos_) cols.push_back({f.nombreColumna(), f.nombre()});
        }
        e.columnas = std::move(cols);
    }
    return *e.columnas;
}

bool Clase::existeTablaSqlite() const {
    auto r = rutaBaseDatos();
    // Checked first so that a file not yet made means "no table" and not an error from opening it.
    if (!r || !std::filesystem::exists(*r)) return false;
    return protegido(*this, [&] {
        SQLite::Database db = abrirBaseDatosLectura(*r);
        SQLite::Statement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
        q.bind(1, nombreTablaSqlite());
        return q.executeStep();
    });
}

// An existing table is left as it is, even if its columns differ from the declared ones. The text
// comes out like CREATE TABLE IF NOT EXISTS "t" ("id" INTEGER, "a" TEXT).
void Clase::crearTablaSqlite() {
    protegido(*this, [&] {
        auto db = abrir(*this);
        std::string sql = "CREATE TABLE IF NOT EXISTS " + identificador(nombreTablaSqlite()) + " (";
        bool primera = true;
        for (const auto& col : columnasSqlite()) {
            if (!primera) sql += ", ";
            primera = false;
            sql += identificador(col.nombre) + tipoColumna(*this, col);
        }
        db.exec(sql + ")");
    });
}

void Clase::eliminarTablaSqlite() {
    protegido(*this, [&] {
        auto db = abrir(*this);
        db.exec("DROP TABLE IF EXISTS " + identificador(nombreTablaSqlite()));
    });
}

namespace {
// Every row of the class's table; the column names go to `nombres` when given.
std::vector<std::vector<qv4z::Valor>> leerFilas(const Clase& c, std::vector<std::string>* nombres) {
    return protegido(c, [&] {
        SQLite::Database db = abrirBaseDatosLectura(ruta(c));
        SQLite::Statement q(db, "SELECT * FROM " + identificador(c.nombreTablaSqlite()));
        // Read before the first step, so the names are filled in even for a table without rows.
        // They follow the table's own order, which may differ from columnasSqlite().
        if (nombres) {
            for (int i = 0; i < q.getColumnCount(); ++i) nombres->emplace_back(q.getColumnName(i));
        }
        std::vector<std::vector<qv4z::Valor>> filas;
        while (q.executeStep()) {
            std::vector<qv4z::Valor> fila;
            for (int i = 0; i < q.getColumnCount(); ++i)
                fila.push_back(leerColumna(q.getColumn(i)));
            filas.push_back(std::move(fila));
        }
        return filas;
    });
}
}  // namespace

std::vector<std::vector<qv4z::Valor>> Clase::leerTablaSqlite() const {
    return leerFilas(*this, nullptr);
}

// Adds one row per record and removes none, so a second call on the same table stores the records
// again.
void Clase::rellenarTablaSqlite() {
    crearTablaSqlite();
    protegido(*this, [&] {
        auto db = abrir(*this);
        const auto& cols = columnasSqlite();
        std::string sql = "INSERT INTO " + identificador(nombreTablaSqlite()) + " (";
        std::string marcas;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            sql += (i ? ", " : "") + identificador(cols[i].nombre);
            marcas += i ? ", ?" : "?";
        }
        sql += ") VALUES (" + marcas + ")";
        // All the rows go in or none: if one fails, the exception leaves before commit() and the
        // destructor rolls back. It also saves a commit per row.
        SQLite::Transaction t(db);
        SQLite::Statement q(db, sql);
        for (auto& r : registros()) {
            auto dicc = r->diccionarioTablaSqlite();
            for (std::size_t i = 0; i < cols.size(); ++i) {
                // Matched by name and not by position, because each record builds its row from the
                // columns of its own class. A column that the record lacks is bound as NULL.
                auto it = std::find_if(dicc.begin(), dicc.end(),
                                       [&](const auto& p) { return p.first == cols[i].nombre; });
                enlazarValor(q, static_cast<int>(i + 1), it == dicc.end() ? Dato() : it->second);
            }
            q.exec();
            // A statement must be reset before it can be bound again. The old values remain after
            // a reset, but the loop above binds every parameter anew for each record.
            q.reset();
        }
        t.commit();
    });
}

std::vector<std::shared_ptr<Model>> Clase::generarInstanciasDesdeLaBaseDeDatos() {
    std::vector<std::string> nombres;
    // All rows are read and the connection closed before the first record is made, so the file is
    // not held during the rest.
    auto filas = leerFilas(*this, &nombres);
    const auto& cols = columnasSqlite();
    // id -> record of each class a link points to, made on first use. Record
    // constructors make no records, so only the records made here join later:
    // each one enters the maps of its classes under its id as that changes.
    // The first record with an id wins, as a scan in creation order would find.
    using PorId = std::unordered_map<std::int64_t, std::shared_ptr<Model>>;
    std::unordered_map<const Clase*, PorId> porClase;
    auto indice = [&](const Clase& destino) -> const PorId& {
        auto [it, nuevo] = porClase.try_emplace(&destino);
        if (nuevo) {
            for (auto& o : destino.registros()) it->second.try_emplace(o->id(), o);
        }
        return it->second;
    };
    auto anotar = [&](const std::shared_ptr<Model>& r, std::optional<std::int64_t> anterior) {
        for (auto& [c, m] : porClase) {
            if (!r->esInstanciaDe(*c)) continue;
            if (anterior) {
                auto it = m.find(*anterior);
                // The old entry goes only if it is this record's: another one may have had that id
                // first. A record made with id 5 whose row says 2 leaves 5 and enters under 2,
                // unless 2 is taken.
                if (it != m.end() && it->second == r) m.erase(it);
            }
            m.try_emplace(r->id(), r);
        }
    };
    // field value -> first record with it, per (class, field), for computed columns.
    std::map<std::pair<const Clase*, std::string>,
             std::unordered_map<qv4z::Valor, std::shared_ptr<Model>, qv4z::HashValor>>
        porValor;
    auto porCampo = [&](const Clase& destino, const std::string& campoDestino,
                        const qv4z::Valor& v) -> std::shared_ptr<Model> {
        auto [it, nuevo] = porValor.try_emplace({&destino, campoDestino});
        if (nuevo) {
            for (auto& o : destino.registros()) {
                const Dato& x = o->get(campoDestino);
                if (x.esValor() && !x.valor().esSecuencia() && !x.valor().esMapa())
                    it->second.try_emplace(x.valor(), o);
            }
        }
        // Lists and maps are left out here as they are when the index is filled, so such a value
        // finds no record.
        if (v.esSecuencia() || v.esMapa()) return nullptr;
        auto o = it->second.find(v);
        return o == it->second.end() ? nullptr : o->second;
    };
    std::vector<std::shared_ptr<Model>> hechos;
    for (auto& fila : filas) {
        auto r = crearRegistro();
        // Entered under the id it was created with, before its row is read; the id column then
        // moves it.
        anotar(r, std::nullopt);
        for (std::size_t i = 0; i < fila.size(); ++i) {
            const std::string& n = nombres[i];
            const qv4z::Valor& v = fila[i];
            auto col = std::find_if(cols.begin(), cols.end(),
                                    [&n](const Columna& c) { return c.nombre == n; });
            // Skips columns of the table that the class does not declare, and declared ones that
            // stand for no field.
            if (col == cols.end() || col->campo.empty()) continue;
            if (col->campo == "id") {
                if (v.esEntero()) {
                    // Read before setId, since anotar needs the old id to find the entry to
                    // remove. An id that is not an integer leaves the record with the one it was
                    // created with.
                    const auto anterior = r->id();
                    r->setId(v.comoEntero());
                    anotar(r, anterior);
                }
                continue;
            }
            const Campo* f = campo(col->campo);
            // The stored value as it is, for the fields that need no conversion below.
            Dato d = v;
            if (f) {
                switch (f->tipo()) {
                    case TipoCampo::BooleanField:
                        if (v.esEntero()) d = v.comoEntero() != 0;
                        break;
                    case TipoCampo::ListField:
                        if (v.esUnicode()) {
                            // The last argument turns exceptions off: text that is not JSON gives
                            // a discarded value, which is no array, and the field keeps the text.
                            // "[1, 2]" becomes a list, "hola" stays as it is.
                            auto j = nlohmann::json::parse(v.crudo(), nullptr, false);
                            if (j.is_array()) d = deJson(j);
                        }
                        break;
                    case TipoCampo::ForeignKey:
                    case TipoCampo::OneToOneField: {
                        Clase* destino = f->descriptor().claseModelo();
                        // The link starts empty, so a raw id never ends up in the field when its
                        // record is not found. Records are looked up among those that exist by
                        // now, so the linked class has to be loaded first.
                        d = Dato();
                        if (destino && !col->campoDestino.empty()) {
                            if (!v.esNone()) d = Dato(porCampo(*destino, col->campoDestino, v));
                        } else if (destino && v.esEntero()) {
                            const auto& m = indice(*destino);
                            if (auto o = m.find(v.comoEntero()); o != m.end()) d = Dato(o->second);
                        }
                        break;
                    }
                    default:
                        break;
                }
            }
            r->set(col->campo, std::move(d));
        }
        hechos.push_back(std::move(r));
    }
    return hechos;
}

// ---------------------------------------------------------------------------
// Record rows

DiccColumnas Model::diccionarioTablaSqlite() const {
    // Gives one entry per column, in the order of columnasSqlite(). A column that stands for no
    // field still gets its entry, with an empty value that is stored as NULL.
    DiccColumnas d;
    for (const auto& col : clase().columnasSqlite()) {
        if (col.campo == "id") {
            d.emplace_back(col.nombre, Dato(id()));
        } else if (col.campo.empty()) {
            d.emplace_back(col.nombre, Dato());
        } else if (!col.campoDestino.empty()) {
            auto destino = getRegistro(col.campo);
            // With no linked record there is nothing to read the target field from, and the value
            // of the link field itself is used.
            d.emplace_back(col.nombre, destino ? destino->get(col.campoDestino) : get(col.campo));
        } else {
            d.emplace_back(col.nombre, get(col.campo));
        }
    }
    return d;
}

namespace {
// The id column alone is enough as a key. A class without one is looked up by its whole row, so
// identical rows all match.
DiccColumnas claveDe(const Model& r) {
    for (const auto& c : r.clase().columnasSqlite()) {
        if (c.campo == "id") return {{c.nombre, Dato(r.id())}};
    }
    return r.diccionarioTablaSqlite();
}
}  // namespace

bool Model::existeInstanciaEnTablaSqlite(const ArgsFila& args) {
    Clase& c = clase();
    // Comes before abrir, which would create the missing file just to answer that the row is not
    // there.
    if (!c.existeTablaSqlite()) return false;
    DiccColumnas clave = args.diccAtributoABuscar ? *args.diccAtributoABuscar : claveDe(*this);
    auto k = columnasDe(c, clave);
    return protegido(c, [&] {
        auto db = abrir(c);
        SQLite::Statement q(db, "SELECT 1 FROM " + identificador(c.nombreTablaSqlite()) +
                                    condicion(k) + " LIMIT 1");
        int i = 1;
        // k gave the conditions their order, so walking it again puts each value at its own mark.
        for (const auto& [col, v] : k) enlazarValor(q, i++, *v);
        return q.executeStep();
    });
}

// Adds a row without looking for an equal one. A caller's dictionary may name just some columns;
// in tables made by crearTablaSqlite the others stay NULL.
void Model::crearInstanciaEnTablaSqlite(const ArgsFila& args) {
    Clase& c = clase();
    DiccColumnas dicc = args.diccionario ? *args.diccionario : diccionarioTablaSqlite();
    auto v = columnasDe(c, dicc);
    protegido(c, [&] {
        auto db = abrir(c);
        std::string sql = "INSERT INTO " + identificador(c.nombreTablaSqlite());
        // SQLite does not accept an empty column list, so a row without values needs this form.
        if (v.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string cols, marcas;
            for (std::size_t i = 0; i < v.size(); ++i) {
                cols += (i ? ", " : "") + identificador(v[i].first->nombre);
                marcas += i ? ", ?" : "?";
            }
            sql += " (" + cols + ") VALUES (" + marcas + ")";
        }
        SQLite::Statement q(db, sql);
        int i = 1;
        for (const auto& [col, d] : v) enlazarValor(q, i++, *d);
        q.exec();
    });
}

void Model::actualizarInstanciaEnTablaSqlite(const ArgsFila& args) {
    Clase& c = clase();
    DiccColumnas dicc = args.diccionario ? *args.diccionario : diccionarioTablaSqlite();
    // Without an id column the default key is made of the values the record has now, so a caller
    // that has changed them must pass the old ones here. A key that matches no row updates nothing
    // and raises no error.
    DiccColumnas clave = args.diccAtributoABuscar ? *args.diccAtributoABuscar : claveDe(*this);
    auto v = columnasDe(c, dicc);
    auto k = columnasDe(c, clave);
    // After both checks on purpose of order: a wrong column name in the key is reported even when
    // there is nothing to set.
    if (v.empty()) return;
    protegido(c, [&] {
        auto db = abrir(c);
        std::string sql = "UPDATE " + identificador(c.nombreTablaSqlite()) + " SET ";
        for (std::size_t i = 0; i < v.size(); ++i) {
            sql += (i ? ", " : "") + identificador(v[i].first->nombre) + " = ?";
        }
        SQLite::Statement q(db, sql + condicion(k));
        int i = 1;
        for (const auto& [col, d] : v) enlazarValor(q, i++, *d);
        // The numbering goes on from the SET values because WHERE comes after them in the text:
        // with three columns and an id key, 1 to 3 are the new values and 4 is the id.
        for (const auto& [col, d] : k) enlazarValor(q, i++, *d);
        q.exec();
    });
}

void Model::borrarInstanciaEnTablaSqlite(const DiccColumnas& coincidencias) {
    Clase& c = clase();
    // An empty map means this record's own row, not the whole table. A map given by the caller
    // removes all the rows that match it, whichever record it is called on.
    DiccColumnas clave = coincidencias.empty() ? claveDe(*this) : coincidencias;
    auto k = columnasDe(c, clave);
    protegido(c, [&] {
        auto db = abrir(c);
        SQLite::Statement q(db,
                            "DELETE FROM " + identificador(c.nombreTablaSqlite()) + condicion(k));
        int i = 1;
        for (const auto& [col, d] : k) enlazarValor(q, i++, *d);
        q.exec();
    });
}

}  // namespace modelo
