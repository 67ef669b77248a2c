// Calls of the demand model and the mains-water temperatures of the capitals.
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoDemanda.h"

#include <array>
#include <mutex>
#include <utility>

namespace norv::interfazQiv {

namespace {

// Holds the one installed factory for the whole process, empty until
// registrarFabricaProyectoISO52016 fills it. It hands out a bare reference, so each caller in this
// file takes cerrojoFabrica before reading or assigning it; a new use must do the same.
FabricaProyectoISO52016& fabrica() {
    // Being a local static, it is built on first use, so a registration made while other static
    // objects are still being initialised finds it ready.
    static FabricaProyectoISO52016 f;
    return f;
}

std::mutex& cerrojoFabrica() {
    static std::mutex m;
    return m;
}

// Returns a copy, made while the lock is still held. The model then runs outside the lock, so a
// long hourly run does not block registration, and a factory that itself calls
// modeloDemandaDisponible does not deadlock on this non-recursive mutex.
FabricaProyectoISO52016 fabricaActual() {
    std::lock_guard bloqueo(cerrojoFabrica());
    // An empty std::function would throw std::bad_function_call when called; the test turns that
    // into the error the header promises.
    if (!fabrica()) throw ModeloDemandaNoDisponible();
    return fabrica();
}

// One run of the installed demand model over `proyecto`.
std::unique_ptr<AdaptadorISO52016> adaptadorISO52016(Proyecto& proyecto,
                                                     std::optional<double> tasaVentilacion) {
    // Taken first, so that with no model installed the caller gets ModeloDemandaNoDisponible even
    // if the project has not been rated either; datosEdificio() on the next statement throws its
    // own error for that.
    auto f = fabricaActual();
    // The adapter receives shared ownership of the project, which keeps it alive during the run.
    // The project must therefore already be held by a shared_ptr; one on the stack will not do.
    return f(ArgsProyectoISO52016{std::dynamic_pointer_cast<Proyecto>(proyecto.shared_from_this()),
                                  proyecto.datosEdificio()->get("datosGlobales"), tasaVentilacion});
}

struct FilaAguaRed {
    // A view of a string literal, which lives as long as the program, so the row owns no text.
    std::string_view capital;
    double altitud;  // m; kept with the row, not used by the correction
    std::array<double, 12> temperaturas;
};

// Mean monthly mains-water temperature (°C) of each province capital.
// Source: DB-HE 2019, Tabla a-Anejo G.
constexpr std::array<FilaAguaRed, 52> kAguaRed{{
    {"A Coruña", 26.0, {10.0, 10.0, 11.0, 12.0, 13.0, 14.0, 16.0, 16.0, 15.0, 14.0, 12.0, 11.0}},
    {"Albacete", 686.0, {7.0, 8.0, 9.0, 11.0, 14.0, 17.0, 19.0, 19.0, 17.0, 13.0, 9.0, 7.0}},
    {"Alicante/Alacant",
     8.0,
     {11.0, 12.0, 13.0, 14.0, 16.0, 18.0, 20.0, 20.0, 19.0, 16.0, 13.0, 12.0}},
    {"Almería", 16.0, {12.0, 12.0, 13.0, 14.0, 16.0, 18.0, 20.0, 21.0, 19.0, 17.0, 14.0, 12.0}},
    {"Ávila", 1131.0, {6.0, 6.0, 7.0, 9.0, 11.0, 14.0, 17.0, 16.0, 14.0, 11.0, 8.0, 6.0}},
    {"Badajoz", 186.0, {9.0, 10.0, 11.0, 13.0, 15.0, 18.0, 20.0, 20.0, 18.0, 15.0, 12.0, 9.0}},
    {"Barcelona", 12.0, {9.0, 10.0, 11.0, 12.0, 14.0, 17.0, 19.0, 19.0, 17.0, 15.0, 12.0, 10.0}},
    {"Bilbao/Bilbo", 6.0, {9.0, 10.0, 10.0, 11.0, 13.0, 15.0, 17.0, 17.0, 16.0, 14.0, 11.0, 10.0}},
    {"Burgos", 929.0, {5.0, 6.0, 7.0, 9.0, 11.0, 13.0, 16.0, 16.0, 14.0, 11.0, 7.0, 6.0}},
    {"Cáceres", 459.0, {9.0, 10.0, 11.0, 12.0, 14.0, 18.0, 21.0, 20.0, 19.0, 15.0, 11.0, 9.0}},
    {"Cádiz", 14.0, {12.0, 12.0, 13.0, 14.0, 16.0, 18.0, 19.0, 20.0, 19.0, 17.0, 14.0, 12.0}},
    {"Castellón/Castelló",
     27.0,
     {10.0, 11.0, 12.0, 13.0, 15.0, 18.0, 19.0, 20.0, 18.0, 16.0, 12.0, 11.0}},
    {"Ceuta", 40.0, {11.0, 11.0, 12.0, 13.0, 14.0, 16.0, 18.0, 18.0, 17.0, 15.0, 13.0, 12.0}},
    {"Ciudad Real", 628.0, {7.0, 8.0, 10.0, 11.0, 14.0, 17.0, 20.0, 20.0, 17.0, 13.0, 10.0, 7.0}},
    {"Córdoba", 106.0, {10.0, 11.0, 12.0, 14.0, 16.0, 19.0, 21.0, 21.0, 19.0, 16.0, 12.0, 10.0}},
    {"Cuenca", 999.0, {6.0, 7.0, 8.0, 10.0, 13.0, 16.0, 18.0, 18.0, 16.0, 12.0, 9.0, 7.0}},
    {"Girona", 70.0, {8.0, 9.0, 10.0, 11.0, 14.0, 16.0, 19.0, 18.0, 17.0, 14.0, 10.0, 9.0}},
    {"Granada", 683.0, {8.0, 9.0, 10.0, 12.0, 14.0, 17.0, 20.0, 19.0, 17.0, 14.0, 11.0, 8.0}},
    {"Guadalajara", 685.0, {7.0, 8.0, 9.0, 11.0, 14.0, 17.0, 19.0, 19.0, 16.0, 13.0, 9.0, 7.0}},
    {"Huelva", 30.0, {12.0, 12.0, 13.0, 14.0, 16.0, 18.0, 20.0, 20.0, 19.0, 17.0, 14.0, 12.0}},
    {"Huesca", 488.0, {7.0, 8.0, 10.0, 11.0, 14.0, 16.0, 19.0, 18.0, 17.0, 13.0, 9.0, 7.0}},
    {"Jaén", 568.0, {9.0, 10.0, 11.0, 13.0, 16.0, 19.0, 21.0, 21.0, 19.0, 15.0, 12.0, 9.0}},
    {"Las Palmas de Gran Canaria",
     13.0,
     {15.0, 15.0, 16.0, 16.0, 17.0, 18.0, 19.0, 19.0, 19.0, 18.0, 17.0, 16.0}},
    {"León", 838.0, {6.0, 6.0, 8.0, 9.0, 12.0, 14.0, 16.0, 16.0, 15.0, 11.0, 8.0, 6.0}},
    {"Lleida", 182.0, {7.0, 9.0, 10.0, 12.0, 15.0, 17.0, 20.0, 19.0, 17.0, 14.0, 10.0, 7.0}},
    {"Logroño", 385.0, {7.0, 8.0, 10.0, 11.0, 13.0, 16.0, 18.0, 18.0, 16.0, 13.0, 10.0, 8.0}},
    {"Lugo", 454.0, {7.0, 8.0, 9.0, 10.0, 11.0, 13.0, 15.0, 15.0, 14.0, 12.0, 9.0, 8.0}},
    {"Madrid", 655.0, {8.0, 8.0, 10.0, 12.0, 14.0, 17.0, 20.0, 19.0, 17.0, 13.0, 10.0, 8.0}},
    {"Málaga", 11.0, {12.0, 12.0, 13.0, 14.0, 16.0, 18.0, 20.0, 20.0, 19.0, 16.0, 14.0, 12.0}},
    {"Melilla", 15.0, {12.0, 13.0, 13.0, 14.0, 16.0, 18.0, 20.0, 20.0, 19.0, 17.0, 14.0, 13.0}},
    {"Murcia", 39.0, {11.0, 11.0, 12.0, 13.0, 15.0, 17.0, 19.0, 20.0, 18.0, 16.0, 13.0, 11.0}},
    {"Ourense", 139.0, {8.0, 10.0, 11.0, 12.0, 14.0, 16.0, 18.0, 18.0, 17.0, 13.0, 11.0, 9.0}},
    {"Oviedo", 232.0, {9.0, 9.0, 10.0, 10.0, 12.0, 14.0, 15.0, 16.0, 15.0, 13.0, 10.0, 9.0}},
    {"Palencia", 734.0, {6.0, 7.0, 8.0, 10.0, 12.0, 15.0, 17.0, 17.0, 15.0, 12.0, 9.0, 6.0}},
    {"Palma de Mallorca",
     15.0,
     {11.0, 11.0, 12.0, 13.0, 15.0, 18.0, 20.0, 20.0, 19.0, 17.0, 14.0, 12.0}},
    {"Pamplona/Iruña", 490.0, {7.0, 8.0, 9.0, 10.0, 12.0, 15.0, 17.0, 17.0, 16.0, 13.0, 9.0, 7.0}},
    {"Pontevedra", 27.0, {10.0, 11.0, 11.0, 13.0, 14.0, 16.0, 17.0, 17.0, 16.0, 14.0, 12.0, 10.0}},
    {"Salamanca", 800.0, {6.0, 7.0, 8.0, 10.0, 12.0, 15.0, 17.0, 17.0, 15.0, 12.0, 8.0, 6.0}},
    {"San Sebastián", 12.0, {9.0, 9.0, 10.0, 11.0, 12.0, 14.0, 16.0, 16.0, 15.0, 14.0, 11.0, 9.0}},
    {"Santa Cruz de Tenerife",
     5.0,
     {15.0, 15.0, 16.0, 16.0, 17.0, 18.0, 20.0, 20.0, 20.0, 18.0, 17.0, 16.0}},
    {"Santander", 11.0, {10.0, 10.0, 11.0, 11.0, 13.0, 15.0, 16.0, 16.0, 16.0, 14.0, 12.0, 10.0}},
    {"Segovia", 1002.0, {6.0, 7.0, 8.0, 10.0, 12.0, 15.0, 18.0, 18.0, 15.0, 12.0, 8.0, 6.0}},
    {"Sevilla", 11.0, {11.0, 11.0, 13.0, 14.0, 16.0, 19.0, 21.0, 21.0, 20.0, 16.0, 13.0, 11.0}},
    {"Soria", 1063.0, {5.0, 6.0, 7.0, 9.0, 11.0, 14.0, 17.0, 16.0, 14.0, 11.0, 8.0, 6.0}},
    {"Tarragona", 69.0, {10.0, 11.0, 12.0, 14.0, 16.0, 18.0, 20.0, 20.0, 19.0, 16.0, 12.0, 11.0}},
    {"Teruel", 912.0, {6.0, 7.0, 8.0, 10.0, 12.0, 15.0, 18.0, 17.0, 15.0, 12.0, 8.0, 6.0}},
    {"Toledo", 629.0, {8.0, 9.0, 11.0, 12.0, 15.0, 18.0, 21.0, 20.0, 18.0, 14.0, 11.0, 8.0}},
    {"Valencia", 13.0, {10.0, 11.0, 12.0, 13.0, 15.0, 17.0, 19.0, 20.0, 18.0, 16.0, 13.0, 11.0}},
    {"Valladolid", 698.0, {6.0, 8.0, 9.0, 10.0, 12.0, 15.0, 18.0, 18.0, 16.0, 12.0, 9.0, 7.0}},
    {"Vitoria-Gasteiz", 540.0, {7.0, 7.0, 8.0, 10.0, 12.0, 14.0, 16.0, 16.0, 14.0, 12.0, 8.0, 7.0}},
    {"Zamora", 649.0, {6.0, 8.0, 9.0, 10.0, 13.0, 16.0, 18.0, 18.0, 16.0, 12.0, 9.0, 7.0}},
    {"Zaragoza", 199.0, {8.0, 9.0, 10.0, 12.0, 15.0, 17.0, 20.0, 19.0, 17.0, 14.0, 10.0, 8.0}},
}};

}  // namespace

ModeloDemandaNoDisponible::ModeloDemandaNoDisponible()
    : std::runtime_error("El modelo de demanda ISO 52016 no está disponible") {}

// Replaces whatever was installed before. Runs already started are not affected, as they work with
// the copy fabricaActual gave them.
void registrarFabricaProyectoISO52016(FabricaProyectoISO52016 f) {
    std::lock_guard bloqueo(cerrojoFabrica());
    fabrica() = std::move(f);
}

// The answer holds only for the moment of the call: the factory may be changed before a later
// calculation, which can still throw ModeloDemandaNoDisponible.
bool modeloDemandaDisponible() {
    std::lock_guard bloqueo(cerrojoFabrica());
    return static_cast<bool>(fabrica());
}

// Runs the model on every call and stores nothing; resultadosHorarios_ belongs to the hourly run
// alone.
std::shared_ptr<qv4z::ObjetoHost> Proyecto::calculoISO52016() {
    auto adaptador = adaptadorISO52016(*this, std::nullopt);
    adaptador->generaResultado();
    return adaptador->resultado();
}

std::shared_ptr<qv4z::ObjetoHost> Proyecto::calculoISO52016Horario(
    BarraProgreso* barraProgreso, std::optional<double> tasaVentilacion) {
    // The key is the optional itself: no rate is an entry of its own, distinct from a rate of 0.0,
    // and rates match only when exactly equal, so 0.63 and 0.630001 give two runs. On a hit
    // neither the factory nor barraProgreso is used, so a stored result is returned even after the
    // model has been removed.
    if (auto it = resultadosHorarios_.find(tasaVentilacion); it != resultadosHorarios_.end()) {
        return it->second;
    }
    auto adaptador = adaptadorISO52016(*this, tasaVentilacion);
    // If the run throws, nothing has been stored yet and the next call with this rate starts
    // again.
    adaptador->generaResultadoHorario(barraProgreso);
    auto resultado = adaptador->resultado();
    // Kept per rate: the hourly run is costly, but a result for another rate is another result.
    resultadosHorarios_[tasaVentilacion] = resultado;
    // The caller and the map share this object, so a change made through one pointer is seen by
    // later callers with the same rate.
    return resultado;
}

// Only looks up what calculoISO52016Horario has stored; it never starts a run, so nullptr means
// that no run for this rate has been kept.
std::shared_ptr<qv4z::ObjetoHost> Proyecto::resultadoIso52016Horario(
    std::optional<double> tasaVentilacion) const {
    auto it = resultadosHorarios_.find(tasaVentilacion);
    return it == resultadosHorarios_.end() ? nullptr : it->second;
}

std::vector<double> Proyecto::temperaturasAguaDeRed(std::string_view capital,
                                                    double diferenciaAltura) {
    for (const auto& fila : kAguaRed) {
        // The name must match the table's spelling byte for byte, accents and double names
        // included: "Alicante" does not find "Alicante/Alacant" and falls through to the flat mean
        // below.
        if (fila.capital != capital) continue;
        // A copy, since the table is constant and the correction changes the values.
        std::vector<double> res(fila.temperaturas.begin(), fila.temperaturas.end());
        // Correction by altitude (DB-HE 2019, Anejo G): 0.0066 °C/m from October
        // to March, half of it from April to September.
        for (std::size_t mes = 0; mes < 12; ++mes) {
            // Months count from 0, so 3 to 8 are April to September.
            const bool calido = mes >= 3 && mes <= 8;
            // Subtracted, so a higher place gets colder water and a negative difference warms it.
            // Madrid with +100 m: January 8.0 - 0.66 = 7.34, July 20.0 - 0.33 = 19.67.
            res[mes] -= (calido ? 0.0033 : 0.0066) * diferenciaAltura;
        }
        return res;
    }
    // An unknown capital: a flat mean with no correction.
    return std::vector<double>(12, 12.8);
}

}  // namespace norv::interfazQiv
