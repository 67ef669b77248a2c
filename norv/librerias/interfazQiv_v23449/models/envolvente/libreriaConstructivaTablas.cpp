// The construction library's catalogue tables: the column maps, the loaders
// that make one record per row, the save by natural key and the delete by
// column values. Every value is bound by the record layer; no SQL text here.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

const char* const kSinRuta = "No se ha indicado la ruta a la base de datos.";
const char* const kSinTabla = "No existe la tabla en la base de datos";

// The record's columns without the catalogue's row key.
modelo::DiccColumnas sinClaveCatalogo(const modelo::Model& r) {
    // The qualified call goes straight to the base map. The classes' own diccionarioTablaSqlite()
    // calls this function, so an unqualified call from here could come back to it without end.
    modelo::DiccColumnas d = r.Model::diccionarioTablaSqlite();
    const auto& cols = r.clase().columnasSqlite();
    // The row key is found by its field, "id", and dropped by the column name tied to that field,
    // so the column itself may have another name. If no column maps to "id", nothing is removed.
    std::erase_if(d, [&cols](const auto& par) {
        return std::any_of(cols.begin(), cols.end(), [&par](const modelo::Columna& c) {
            return c.campo == "id" && c.nombre == par.first;
        });
    });
    return d;
}

// Ties a column, counted from 0 in the row as read, to the model field that receives it. The link
// is by position and not by column name, so a new column order in a table means new numbers in its
// loader.
struct PosicionCampo {
    std::size_t posicion;
    const char* campo;
};

// One new record of T per row of its table, fields by position. Every row is
// checked before any record is made: a short row or a text in a number column
// is an error naming table, row and column, and nothing is loaded.
template <class T>
void cargarTabla(std::initializer_list<PosicionCampo> posiciones,
                 const std::function<void(T&, const std::vector<Valor>&)>& resto = {},
                 std::size_t posicionExtra = 0) {
    modelo::Clase& c = T::claseModelo();
    // A missing path is told apart from a missing table, so each gets its own message.
    if (!c.rutaBaseDatos()) throw modelo::ErrorSqlite(kSinRuta);
    if (!c.existeTablaSqlite()) throw modelo::ErrorSqlite(kSinTabla);
    const auto filas = c.leerTablaSqlite();
    const auto& cols = c.columnasSqlite();
    // Throws on every call, and the checks below count on that: after a "falta" the code would
    // otherwise read past the end of the row. Rows are counted from 1 in the message, so index 0
    // is reported as "fila 1". A position beyond the known columns has no name and is given as a
    // number.
    const auto fallo = [&](std::size_t fila, std::size_t pos, const std::string& que) {
        const std::string columna =
            pos < cols.size() ? cols[pos].nombre : "en la posición " + std::to_string(pos);
        throw modelo::ErrorSqlite("Tabla " + c.nombreTablaSqlite() + ", fila " +
                                  std::to_string(fila + 1) + ", columna " + columna + ": " + que);
    };
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const auto& fila = filas[i];
        for (const auto& [pos, campo] : posiciones) {
            if (pos >= fila.size()) fallo(i, pos, "falta");
            const modelo::Campo* f = c.campo(campo);
            const Valor& v = fila[pos];
            // Only FloatField columns are checked. An empty cell (None) passes, so a number may be
            // absent but may not be text.
            if (f && f->tipo() == modelo::TipoCampo::FloatField && !v.esNone() && !v.esNumero())
                fallo(i, pos, "no es un número: " + qv4z::extractoRepr(v));
        }
        // Covers the one column that resto reads by itself. Loaders without resto leave it at 0, a
        // position their own list has already checked, so the test adds nothing for them.
        if (posicionExtra >= fila.size()) fallo(i, posicionExtra, "falta");
    }
    for (const auto& fila : filas) {
        auto r = modelo::crear<T>();
        for (const auto& [pos, campo] : posiciones) r->set(campo, fila[pos]);
        // The default resto is an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (resto) resto(*r, fila);
    }
}

// One part of a natural key: the column to search and the field that gives its value. The two
// names can differ, as with NAME and nombre in Material.
struct ParClave {
    const char* columna;
    const char* campo;
};

// Exists -> update, else create; with no argument the row is the record's
// column map under its natural key.
void guardarPorClave(modelo::Model& r, const modelo::ArgsFila& args,
                     std::initializer_list<ParClave> clave) {
    modelo::ArgsFila a = args;
    // The defaults apply only when both maps are absent. A caller that gives just one of them has
    // its arguments passed on as they are, and the key in clave is not used.
    if (!args.diccionario && !args.diccAtributoABuscar) {
        a.diccionario = r.diccionarioTablaSqlite();
        modelo::DiccColumnas k;
        // The key takes the field's present value. After a change of name the search is therefore
        // for the new name, not for the one the row was saved under.
        for (const auto& [columna, campo] : clave) k.emplace_back(columna, r.get(campo));
        a.diccAtributoABuscar = std::move(k);
    }
    if (r.existeInstanciaEnTablaSqlite(a))
        r.actualizarInstanciaEnTablaSqlite(a);
    else
        r.crearInstanciaEnTablaSqlite(a);
}

// Registers and dates count as filled and are sorted out first, so valor() is read only for plain
// values. Those are empty when verdad() is false.
bool vacio(const modelo::Dato& d) {
    if (d.esRegistro() || d.esFecha()) return false;
    return !d.valor().verdad();
}

// Every row equal to the pairs, each pair taking part (none as NULL); a
// match of empty values only would reach rows nobody meant, and is refused.
void borrarFilas(modelo::Model& r, const modelo::DiccColumnas& coincidencias) {
    // Without the table there is nothing to delete, so this returns quietly, where cargarTabla
    // throws.
    if (!r.clase().existeTablaSqlite()) return;
    // No pairs given means the record's own column map, so the match is then on all the columns in
    // it.
    const modelo::DiccColumnas m =
        coincidencias.empty() ? r.diccionarioTablaSqlite() : coincidencias;
    // One filled value is enough to go on. std::all_of is true for an empty range, so a record
    // whose column map has no pairs is refused as well.
    if (std::all_of(m.begin(), m.end(), [](const auto& par) { return vacio(par.second); }))
        throw modelo::ErrorSqlite("Tabla " + r.clase().nombreTablaSqlite() +
                                  ": no se borran filas por valores vacíos");
    // Qualified for the same reason as in sinClaveCatalogo: the classes' own delete calls
    // borrarFilas, and this must reach the base delete.
    r.Model::borrarInstanciaEnTablaSqlite(m);
}

}  // namespace

// --- column maps -----------------------------------------------------------------------

modelo::DiccColumnas GrupoMaterial::diccionarioTablaSqlite() const {
    return sinClaveCatalogo(*this);
}
modelo::DiccColumnas Material::diccionarioTablaSqlite() const {
    return sinClaveCatalogo(*this);
}
modelo::DiccColumnas CerramientoBD::diccionarioTablaSqlite() const {
    return sinClaveCatalogo(*this);
}
modelo::DiccColumnas Compone::diccionarioTablaSqlite() const {
    return sinClaveCatalogo(*this);
}

// --- loaders ---------------------------------------------------------------------------

void GrupoMaterial::cargaTablaDesdeBBDD() {
    cargarTabla<GrupoMaterial>({{0, "nombre"}, {1, "imagen"}, {2, "tipo"}});
}

void Material::cargaTablaDesdeBBDD() {
    // The group's name is in the ninth column; position 7 is not loaded. The number is also passed
    // as posicionExtra, so every row is known to have the column before the lambda reads it.
    constexpr std::size_t kGrupo = 8;
    cargarTabla<Material>(
        {{0, "nombre"},
         {1, "espesor"},
         {2, "conductividad"},
         {3, "densidad"},
         {4, "calorEspecifico"},
         {5, "factorDifusionVaporAgua"},
         {6, "imagen"}},
        [](Material& m, const std::vector<Valor>& fila) {
            auto g = GrupoMaterial::objects.get({{"nombre", fila[kGrupo]}});
            // A group not yet known is made with its name alone, without image or type. Load
            // GrupoMaterial first: its loader makes a new record for each row and does not look
            // for groups already made here.
            if (!g) {
                g = modelo::crear<GrupoMaterial>();
                g->set("nombre", fila[kGrupo]);
            }
            m.set("grupo", g);
        },
        kGrupo);
}

void CerramientoBD::cargaTablaDesdeBBDD() {
    cargarTabla<CerramientoBD>({{0, "nombre"}, {1, "transmitanciaTermica"}, {2, "peso"}});
}

void Compone::cargaTablaDesdeBBDD() {
    // The construction and the material are kept by name, not as links to records, so this table
    // can be loaded before or after the other two.
    cargarTabla<Compone>({{0, "name_cerr"}, {1, "name_mat"}, {2, "orden"}, {3, "espesor"}});
}

void Vidrio::cargaTablaDesdeBBDD() {
    cargarTabla<Vidrio>(
        {{0, "NAME"}, {1, "GRUPO"}, {2, "FACTORSOLAR"}, {3, "UVIDRIO"}, {4, "TYPE"}});
}

void Marco::cargaTablaDesdeBBDD() {
    cargarTabla<Marco>(
        {{0, "NAME"}, {1, "GRUPO"}, {2, "ABSORTIVIDAD"}, {3, "UMARCO"}, {4, "TYPE"}});
}

// --- save by natural key -------------------------------------------------------------------

void GrupoMaterial::crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args) {
    guardarPorClave(*this, args, {{"NAME", "nombre"}});
}
void Material::crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args) {
    guardarPorClave(*this, args, {{"NAME", "nombre"}});
}
void ProductoKivrand::crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args) {
    guardarPorClave(*this, args, {{"NAME", "NAME"}});
}
void Vidrio::crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args) {
    guardarPorClave(*this, args, {{"NAME", "NAME"}});
}
void GrupoVidrio::crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args) {
    guardarPorClave(*this, args, {{"NAME", "NAME"}});
}
void GrupoMarco::crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args) {
    guardarPorClave(*this, args, {{"NAME", "NAME"}});
}
void Compone::crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args) {
    // The key is the pair of names. The order and the thickness are data of the row and take no
    // part in the search.
    guardarPorClave(*this, args, {{"NAME_CERR", "name_cerr"}, {"NAME_MAT", "name_mat"}});
}

void Material::actualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args) {
    // With no arguments the row is searched by the material's present name. If either map is
    // given, the caller's choice goes to the base unchanged, which is the case when
    // guardarPorClave has filled in both.
    if (!args.diccionario && !args.diccAtributoABuscar)
        return Model::actualizarInstanciaEnTablaSqlite(
            {.diccAtributoABuscar = modelo::DiccColumnas{{"NAME", get("nombre")}}});
    Model::actualizarInstanciaEnTablaSqlite(args);
}

// --- delete ------------------------------------------------------------------------------

void Material::borrarInstanciaEnTablaSqlite(const modelo::DiccColumnas& coincidencias) {
    borrarFilas(*this, coincidencias);
}
void CerramientoBD::borrarInstanciaEnTablaSqlite(const modelo::DiccColumnas& coincidencias) {
    borrarFilas(*this, coincidencias);
}
void Compone::borrarInstanciaEnTablaSqlite(const modelo::DiccColumnas& coincidencias) {
    borrarFilas(*this, coincidencias);
}

}  // namespace norv::interfazQiv
