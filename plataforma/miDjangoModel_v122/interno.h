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

struct Model::Interno {
    std::map<std::string, Dato, std::less<>> valores;  // fields and plain attributes
    std::vector<std::pair<std::string, std::vector<Enlace>>> inversas;
    std::map<std::string, Descriptor, std::less<>> descriptores;  // per-record changes
    Dato id;                                                      // "id" read by name
    std::uint64_t secuencia = 0;                                  // registry order
    Clase* claseRegistro = nullptr;

    std::vector<Enlace>* inversa(std::string_view nombre, bool crearSiFalta);
};

// Hashes a name given as text or view alike, so a lookup makes no string.
struct HashNombre {
    using is_transparent = void;
    std::size_t operator()(std::string_view n) const { return std::hash<std::string_view>()(n); }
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

    void quitar(const Model& r);
};

namespace detalle {
// Links `hijo` last into the reverse list `nombre` of `destino` (moving it if listed).
void enlazar(Model& destino, const std::string& nombre, const std::shared_ptr<Model>& hijo);
void desenlazar(Model& destino, std::string_view nombre, const Model& hijo);
// Takes a record out of its registry and, unless excluded, out of the reverse lists.
void sacar(Model& r, const Clase* exclusion);
// "d/m/y" text -> date, nullopt when it is no valid date.
std::optional<Fecha> leerFecha(std::string_view texto);
std::string textoFecha(const Fecha& f);
}  // namespace detalle

}  // namespace modelo
