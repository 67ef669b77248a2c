/*
 * Supplies the shared state the record classes are declared with: the host source of provinces and
 * value lists, the random generator for coordinates, the process's start time text and the
 * one-time declaration of the class tree. Choice lists pass through the installed host source,
 * which falls back to the platform's own data. inicializarModels fixes the time and the locality
 * data before it declares the classes. Between runs, resetRegistrosModels empties those classes
 * but spares the records last handed to conservarRegistrosCatalogo. Most state sits in
 * function-local statics, so it is built on first use.
 */
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <random>
#include <stdexcept>
#include <unordered_set>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/arbolClases.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/Calculos/listadosWeb/listadosWeb.h"

namespace norv::interfazQiv {
namespace {

class FuenteHostPlataforma : public FuenteHost {
  public:
    std::vector<std::string> provincias() const override {
        std::vector<std::string> res;
        for (const auto& p : instanciaClaseLocalizacionQiv().getListadoProvincias())
            res.push_back(p.nombre);
        return res;
    }
    std::vector<ProvinciaHost> listadoGeneral() const override {
        std::vector<ProvinciaHost> res;
        for (const auto& p : instanciaClaseLocalizacionQiv().listadoGeneral) {
            ProvinciaHost ph{p.nombre, {}};
            for (const auto& m : p.municipios)
                ph.localidades.push_back({m.nombre, m.HE1, m.NBE, m.HE4});
            res.push_back(std::move(ph));
        }
        return res;
    }
    std::vector<std::string> listaValores(std::string_view nombre) const override {
        namespace lw = qv4z::Calculos::listadosWeb;
        const lw::Listado* l = lw::listadoPorNombre(nombre);
        // An unknown list name throws instead of giving an empty list, so a misspelt name can't
        // pass as a field without choices.
        if (!l) throw std::out_of_range("el anfitrión no tiene la lista " + std::string(nombre));
        return lw::textos(*l);
    }
};

std::mutex& cerrojoFuente() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const FuenteHost>& fuenteActual() {
    static std::shared_ptr<const FuenteHost> f;
    return f;
}

std::vector<qv4z::Valor> comoValores(const std::vector<std::string>& textos) {
    return {textos.begin(), textos.end()};
}

// The seed is kept beside the engine because the engine can't report it back; both start from the
// same constant and must change together.
struct Generador {
    std::uint64_t semilla = kSemillaCoordenadasAleatoriasPorDefecto;
    std::mt19937_64 motor{kSemillaCoordenadasAleatoriasPorDefecto};
};
Generador& generador() {
    static Generador g;
    return g;
}

// Last Sunday of a month, as a day count since the epoch.
std::chrono::sys_days ultimoDomingo(std::chrono::year a, std::chrono::month m) {
    using namespace std::chrono;
    const sys_days ultimo{a / m / last};
    const weekday d{ultimo};
    // Weekday subtraction wraps modulo 7 and gives 0 to 6 days, so the result never leaves the
    // last week of the month. 31 October 2024 is a Thursday: 4 days back gives the 27th. 31 March
    // 2024 is itself a Sunday and stays.
    return ultimo - (d - Sunday);
}

bool inicializado = false;

}  // namespace

// Passing null brings the platform source back, since the next fuenteHost() finds the slot empty
// and refills it.
void fijarFuenteHost(std::shared_ptr<const FuenteHost> fuente) {
    std::lock_guard bloqueo(cerrojoFuente());
    fuenteActual() = std::move(fuente);
}

std::shared_ptr<const FuenteHost> fuenteHostPorDefecto() {
    static const auto f = std::make_shared<const FuenteHostPlataforma>();
    return f;
}

// The lock isn't recursive: fuenteHostPorDefecto() may be called under it only because it doesn't
// take it. The reference returned doesn't share ownership, so don't keep it across a call to
// fijarFuenteHost.
const FuenteHost& fuenteHost() {
    std::lock_guard bloqueo(cerrojoFuente());
    if (!fuenteActual()) fuenteActual() = fuenteHostPorDefecto();
    return *fuenteActual();
}

std::vector<qv4z::Valor> opciones(std::initializer_list<std::string_view> textos,
                                  bool ningunoPrimero) {
    return opcionesDe(textos, ningunoPrimero);
}

// With ningunoPrimero, a default-made Valor goes ahead of the numbers as the empty choice.
std::vector<qv4z::Valor> opcionesNumeros(std::initializer_list<double> numeros,
                                         bool ningunoPrimero) {
    std::vector<qv4z::Valor> res;
    if (ningunoPrimero) res.emplace_back();
    for (double x : numeros) res.emplace_back(x);
    return res;
}

// The source is asked on every call, so lists already built don't follow a later change of source.
std::vector<qv4z::Valor> choicesProvincias() {
    return comoValores(fuenteHost().provincias());
}

std::vector<qv4z::Valor> choicesListaHost(std::string_view nombreLista) {
    return comoValores(fuenteHost().listaValores(nombreLista));
}

// Reseeding restarts the sequence, even with the seed already in use.
void fijarSemillaCoordenadasAleatorias(std::uint64_t semilla) {
    generador().semilla = semilla;
    generador().motor.seed(semilla);
}

std::uint64_t semillaCoordenadasAleatorias() {
    return generador().semilla;
}

namespace {
SorteosFijados* sorteosFijados = nullptr;
}  // namespace

// Instances form a stack through anterior_: the newest one serves the draws and its destructor
// reinstates the one before, so they must be destroyed in reverse order of creation.
SorteosFijados::SorteosFijados(std::vector<double> valores)
    : valores_(std::move(valores)), anterior_(sorteosFijados) {
    sorteosFijados = this;
}

SorteosFijados::~SorteosFijados() {
    sorteosFijados = anterior_;
}

// Fixed values come first, returned as they are without regard to a and b. Once they run out,
// draws come from the generator: with two values fixed, the third call is the first to advance the
// engine. An outer SorteosFijados is not consulted then.
double uniform(double a, double b) {
    if (SorteosFijados* f = sorteosFijados) {
        if (f->sorteos_++ < f->valores_.size()) return f->valores_[f->sorteos_ - 1];
    }
    // 53 random bits -> [0, 1): the same draws on every platform for one seed.
    const double u = static_cast<double>(generador().motor() >> 11) * 0x1.0p-53;
    return a + (b - a) * u;
}

// Takes the year from the UTC date, which is enough because both clock changes fall far from New
// Year. 2024-07-01 10:00 UTC gives "2024-07-01T12:00:00+02:00"; 2024-12-31 23:30 UTC gives
// "2025-01-01T00:30:00+01:00". Microseconds are written only when they aren't zero.
std::string textoIsoMadrid(std::chrono::system_clock::time_point instante) {
    using namespace std::chrono;
    const auto us = floor<microseconds>(instante);
    const auto dia = floor<days>(us);
    const year a = year_month_day{dia}.year();
    // Summer time from 01:00 UTC on the last Sunday of March to 01:00 UTC on
    // the last Sunday of October.
    const auto inicio = ultimoDomingo(a, March) + hours{1};
    const auto fin = ultimoDomingo(a, October) + hours{1};
    const int horasDesfase = (us >= inicio && us < fin) ? 2 : 1;
    const auto local = us + hours{horasDesfase};
    // The date is taken again after adding the offset, because local time may already be in the
    // next day.
    const auto diaLocal = floor<days>(local);
    const year_month_day fecha{diaLocal};
    const hh_mm_ss hora{local - diaLocal};
    char texto[64];
    std::snprintf(texto, sizeof texto, "%04d-%02u-%02uT%02d:%02d:%02d",
                  static_cast<int>(fecha.year()), static_cast<unsigned>(fecha.month()),
                  static_cast<unsigned>(fecha.day()), static_cast<int>(hora.hours().count()),
                  static_cast<int>(hora.minutes().count()),
                  static_cast<int>(hora.seconds().count()));
    std::string res = texto;
    const auto fraccion = hora.subseconds().count();
    if (fraccion != 0) {
        std::snprintf(texto, sizeof texto, ".%06lld", static_cast<long long>(fraccion));
        res += texto;
    }
    res += horasDesfase == 2 ? "+02:00" : "+01:00";
    return res;
}

// The clock is read once, at the first call; every later call returns that same text.
const std::string& ahora() {
    static const std::string texto = textoIsoMadrid(std::chrono::system_clock::now());
    return texto;
}

const qv4z::Calculos::listados::Localizacion& instanciaClaseLocalizacionQiv() {
    static const qv4z::Calculos::listados::Localizacion instancia;
    return instancia;
}

bool modelsInicializado() {
    return inicializado;
}

void inicializarModels() {
    static std::once_flag hecho;
    // If a step throws, call_once leaves the flag unset and the next call repeats the whole
    // sequence; inicializado turns true only after the last class.
    std::call_once(hecho, [] {
        (void)ahora();
        (void)instanciaClaseLocalizacionQiv();
        for (const auto& clase : arbolClases()) {
            if (clase.declarar) clase.declarar();
            // Runs right after this class is declared and before the classes that follow it in the
            // tree.
            if (clase.nombre == "LocalidadQiv") LocalidadQiv::create();
        }
        inicializado = true;
    });
}

namespace {

// Weak references: being listed here doesn't keep a record alive.
std::vector<std::weak_ptr<modelo::Model>>& registrosCatalogo() {
    static std::vector<std::weak_ptr<modelo::Model>> r;
    return r;
}

// The record classes a reset empties, found once: the class tree is fixed once declared.
const std::vector<modelo::Clase*>& clasesQueSeVacian() {
    static const std::vector<modelo::Clase*> clases = [] {
        std::vector<modelo::Clase*> r;
        for (const auto& clase : arbolClases()) {
            if (!clase.declarar || clase.nombre == "Proyecto" || clase.nombre == "LocalidadQiv")
                continue;
            modelo::Clase& c = clase.declarar();
            if (c.esRegistro()) r.push_back(&c);
        }
        return r;
    }();
    return clases;
}

}  // namespace

// Replaces the previous list; an empty vector leaves nothing to spare.
void conservarRegistrosCatalogo(const std::vector<std::shared_ptr<modelo::Model>>& registros) {
    registrosCatalogo().assign(registros.begin(), registros.end());
}

std::size_t registrosQueSeVacian() {
    std::size_t n = 0;
    for (const modelo::Clase* c : clasesQueSeVacian()) n += c->numeroRegistrosPropios();
    return n;
}

void resetRegistrosModels() {
    std::unordered_set<const modelo::Model*> catalogo;
    // Skips catalogue records that have been destroyed or are no longer registered. The raw
    // pointers kept are only compared, never dereferenced.
    for (const auto& w : registrosCatalogo())
        if (auto r = w.lock(); r && r->registrado()) catalogo.insert(r.get());
    for (modelo::Clase* c : clasesQueSeVacian()) {
        if (c->numeroRegistrosPropios() == 0) {
            c->reset();
            continue;
        }
        auto propios = c->registrosPropios();
        const bool conCatalogo = std::any_of(propios.begin(), propios.end(), [&](const auto& r) {
            return catalogo.contains(r.get());
        });
        // Without catalogue records the class is reset whole; record-by-record deletion is kept
        // for classes that mix both kinds.
        if (!conCatalogo) {
            c->reset();
            continue;
        }
        // The class holds the catalogue's records and the last run's: only these go.
        for (const auto& r : propios)
            if (!catalogo.contains(r.get())) r->delete_();
    }
}

}  // namespace norv::interfazQiv
