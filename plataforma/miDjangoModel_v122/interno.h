// Inner state of the record layer, shared by its source files only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plataforma/miDjangoModel_v122/models.h"

namespace modelo {

// One record listed by a target under a related name. The pointer identifies
// it; the weak reference tells whether it still lives (lists never own).
struct Enlace {
    Model* p = nullptr;
    std::weak_ptr<Model> w;
};

// The records listed by a target under one related name, in linking order. One taken out of
// a long list leaves a gap, found through a map of positions made at the first such removal:
// moving thousands of records off a target walks its list once, not once for each. The gaps
// are closed once they are half the list.
struct ListaInversa {
    std::vector<Enlace> enlaces;  // a gap holds no record (p null, w empty)

    void anadir(const std::shared_ptr<Model>& r);
    // Takes out the latest link of `r`, if it is listed.
    void quitar(const Model& r);
    // Takes out every link `f` accepts, and the gaps.
    void quitarSi(const std::function<bool(const Enlace&)>& f);

  private:
    void hacerPosiciones();

    std::size_t vacios_ = 0;
    std::size_t barrido_ = 8;  // the size at which dead records are next swept out
    // The latest link of each record, while the list is long and has lost one.
    std::unordered_map<const Model*, std::size_t> posiciones_;
    bool conPosiciones_ = false;
    bool repetidos_ = false;  // a record listed twice: the map does not know its earlier link
};

// Names in the order std::less<> gives them (byte by byte as unsigned, a prefix first),
// compared in line: a record's values are found by name at every get and set, and two names
// mostly differ in their first bytes, where a call to memcmp would cost more than the bytes.
struct MenorNombre {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        return a.size() < b.size();
    }
};

struct Model::Interno {
    std::map<std::string, Dato, MenorNombre> valores;  // fields and plain attributes
    std::vector<std::pair<std::string, ListaInversa>> inversas;
    std::map<std::string, Descriptor, MenorNombre> descriptores;  // per-record changes
    Dato id;                                                      // "id" read by name
    std::uint64_t secuencia = 0;                                  // registry order
    Clase* claseRegistro = nullptr;

    ListaInversa* inversa(std::string_view nombre, bool crearSiFalta);
};

// Hashes a name given as text or view alike, so a lookup makes no string.
struct HashNombre {
    using is_transparent = void;
    std::size_t operator()(std::string_view n) const { return std::hash<std::string_view>()(n); }
};

// The records of one class and its subclasses by the value of one field or plain attribute:
// what a query by that value reads instead of walking the registry. Built at its first query,
// then kept as records are registered, change that value and leave. A record is listed while
// it is registered and has the name (a field of its class, or an attribute once set), as
// cumple() asks.
struct Indice {
    struct Entrada {
        std::uint64_t secuencia;
        Model* r;  // null: a record that left, its place kept until the gaps are half
    };
    struct Cubo {
        std::vector<Entrada> entradas;  // by registry order
        std::size_t vacios = 0;
    };

    std::string campo;
    std::unordered_map<std::size_t, Cubo> cubos;  // by the value's hash
    // Lists, tuples, maps and host objects: no hash that stays put while they change.
    Cubo sinClave;

    // Where records holding `valor` are filed.
    Cubo& cubo(const Dato& valor);
    const Cubo* cuboSiHay(const Dato& valor) const;
    void poner(Model& r);
    void quitar(const Model& r, const Dato& valor);
};

struct Clase::Estado {
    // Records created as exactly this class, by creation order; nullptr once removed.
    std::vector<std::shared_ptr<Model>> registros;
    std::vector<std::uint64_t> secuencias;
    std::size_t vivos = 0;
    std::vector<Clase*> descendientes;  // this class and every class deriving from it
    // Looked up by name at every read, write and check of a field: hashed, not ordered.
    std::unordered_map<std::string, std::size_t, HashNombre, std::equal_to<>> indiceCampos;
    std::unordered_map<std::string, Validador, HashNombre, std::equal_to<>>
        validadores;  // merged along the MRO
    std::optional<std::string> ruta;
    bool rutaPuesta = false;
    std::optional<std::vector<Columna>> columnas;  // built on first use
    bool esRegistro = false;
    // Indexes over this class's records and its subclasses', one per name, made on demand.
    std::vector<std::unique_ptr<Indice>> indices;
    // Every index that lists records of exactly this class (its own and its bases').
    std::vector<Indice*> indicesAplicables;

    void quitar(const Model& r);
};

namespace detalle {
// Links `hijo` last into the reverse list `nombre` of `destino` (moving it if listed).
void enlazar(Model& destino, const std::string& nombre, const std::shared_ptr<Model>& hijo);
void desenlazar(Model& destino, std::string_view nombre, const Model& hijo);
// Takes a record out of its registry and, unless excluded, out of the reverse lists.
void sacar(Model& r, const Clase* exclusion);
// The index of `c` by `campo`, built from the registry when it has none yet.
Indice& indice(const Clase& c, std::string_view campo);
// Keep the indexes: a record just registered, a value about to change and changed, a record
// leaving its registry, every record of a class leaving at once.
void indexar(Model& r);
void antesDeCambiar(Model& r, std::string_view nombre);
void despuesDeCambiar(Model& r, std::string_view nombre);
void desindexar(Model& r);
void desindexarClase(const Clase& c);
// A class just declared is listed by the indexes of its bases.
void heredarIndices(Clase& c);
// "d/m/y" text -> date, nullopt when it is no valid date.
std::optional<Fecha> leerFecha(std::string_view texto);
std::string textoFecha(const Fecha& f);
}  // namespace detalle

}  // namespace modelo
