// Set-up of the building model module and its module objects: the host
// sources the declarations read their choices from, the placement switch and
// generator of the gbXML writers, the load moment, the host locality object
// and the registry reset. The record classes themselves live in their family
// headers (proyecto.h, zonas.h, ...).
//
// A record class here: a C++ class over its bases in the declared order
// (`public virtual modelo::Model` for the record base; bases shared along
// several paths are virtual), `static modelo::Clase& claseModelo()` building its
// field table once through modelo::Declaracion (bases given in the same
// order, first one wins), `clase()` returning it, and `objects` where the
// class has a manager of its own. Field values are read and set by name
// (`r->get("superficie")`, `r->set("nombre", ...)`). Operations are added to
// these classes by their own modules; which class's definition holds for a
// name is what claseQueDefine() (arbolClases.h) answers.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/Calculos/listados/listados.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

// --- what the declarations read of the host ------------------------------
// One municipality row of the host's locality table: [name, HE1, NBE, HE4].
struct LocalidadHost {
    std::string nombre, HE1, NBE, HE4;
};
// One province entry: [province, [rows...]].
struct ProvinciaHost {
    std::string nombre;
    std::vector<LocalidadHost> localidades;
};

// The host as the declarations see it. The default reads the host stand-in
// (Calculos.listados and Calculos.listadosWeb); tests and other hosts may
// install their own before the module is set up.
class FuenteHost {
  public:
    virtual ~FuenteHost() = default;
    // Item 0 of every entry of the locality object's getListadoProvincias(), in order.
    virtual std::vector<std::string> provincias() const = 0;
    // The locality object's listadoGeneral, in table order.
    virtual std::vector<ProvinciaHost> listadoGeneral() const = 0;
    // Item 0 of every entry of the host value list of that name, in order.
    // Throws std::out_of_range when the host has no such list.
    virtual std::vector<std::string> listaValores(std::string_view nombre) const = 0;
};

// Installs the host source; only takes effect for classes not yet declared.
void fijarFuenteHost(std::shared_ptr<const FuenteHost> fuente);
const FuenteHost& fuenteHost();
std::shared_ptr<const FuenteHost> fuenteHostPorDefecto();

// Fixed choices of a declaration, from a list of texts; with `ningunoPrimero`, none comes first.
template <class Textos>
std::vector<qv4z::Valor> opcionesDe(const Textos& textos, bool ningunoPrimero = false) {
    std::vector<qv4z::Valor> res;
    if (ningunoPrimero) res.emplace_back();
    for (std::string_view t : textos) res.push_back(qv4z::Valor::texto(std::string(t)));
    return res;
}
std::vector<qv4z::Valor> opciones(std::initializer_list<std::string_view> textos,
                                  bool ningunoPrimero = false);
std::vector<qv4z::Valor> opcionesNumeros(std::initializer_list<double> numeros,
                                         bool ningunoPrimero = false);

// Choices built from the host, read when the class using them is declared.
std::vector<qv4z::Valor> choicesProvincias();
std::vector<qv4z::Valor> choicesListaHost(std::string_view nombreLista);

// --- module set-up ----------------------------------------------------------
// The module's import: fixes `ahora`, makes the host locality object, declares
// the classes in the order of the class tree and fills the locality records
// right after LocalidadQiv. Runs once; a failure propagates and the next call
// tries again. Call it after the host stand-in is ready.
void inicializarModels();
bool modelsInicializado();

// While true, the gbXML surface and opening writers write a placement point
// of random coordinates. True from the start; nothing in the system changes it.
inline bool ponCoordenadasAleatorias = true;

// --- random placement points -------------------------------------------------
// The writers' random source is seeded, so a run can be reproduced. The seed
// is a setting: the default below unless the settings set another one.
inline constexpr std::uint64_t kSemillaCoordenadasAleatoriasPorDefecto = 52016;
// Reseeds the writers' generator (the draws start over from that seed).
void fijarSemillaCoordenadasAleatorias(std::uint64_t semilla);
std::uint64_t semillaCoordenadasAleatorias();
// A number drawn uniformly from [a, b) (the writers use a = 0, b = 100).
double uniform(double a, double b);
// Test hook: while it lives, uniform() returns `valores` in turn, then draws
// as usual; it counts the draws taken meanwhile. The previous one (if any)
// is back when it ends.
class SorteosFijados {
  public:
    explicit SorteosFijados(std::vector<double> valores);
    ~SorteosFijados();
    SorteosFijados(const SorteosFijados&) = delete;
    SorteosFijados& operator=(const SorteosFijados&) = delete;
    std::size_t sorteos() const { return sorteos_; }

  private:
    friend double uniform(double a, double b);
    std::vector<double> valores_;
    std::size_t sorteos_ = 0;
    SorteosFijados* anterior_;
};

// --- the load moment -----------------------------------------------------------
// The moment the module was set up, in Europe/Madrid time as ISO 8601 text
// with its UTC offset ("2026-12-16T20:47:30.123456+01:00"; no fraction when
// the microseconds are zero). Fixed at the first call or at inicializarModels().
const std::string& ahora();
// The same text for any instant (Madrid follows the EU summer-time rule).
std::string textoIsoMadrid(std::chrono::system_clock::time_point instante);

// --- the host locality object ---------------------------------------------------
// Made once, at set-up (or at the first call).
const qv4z::Calculos::listados::Localizacion& instanciaClaseLocalizacionQiv();

// --- registry reset ---------------------------------------------------------------
// Empties the registries of every record class of this module except
// Proyecto and LocalidadQiv, but for the catalogue's records: a project's run
// starts anew, the catalogue loaded before it stays.
void resetRegistrosModels();
// How many records those registries hold, the catalogue's among them: what the reset lets go
// of, and what its time grows with.
std::size_t registrosQueSeVacian();
// The records the catalogue has loaded into this module's classes (its
// construction library), replacing those given before.
void conservarRegistrosCatalogo(const std::vector<std::shared_ptr<modelo::Model>>& registros);

}  // namespace norv::interfazQiv
