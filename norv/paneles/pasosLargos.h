// The steps of the plug-in that take long on a large building, and the wait box each shows
// there. Each step's cost grows with the building's opaque elements and openings; what it took
// for each thousand of them is measured on the dwelling sample's envelope copied 1,000 times
// (bench/paneles/banco_caminoConjunto, docs/rendimiento.md), and a step expected to take more
// than about a second shows the plug-in's wait box (miWx::VentanaEspera). The start-up first lets
// go of the last run's records, which takes as long as they are many: after a large building
// with many sets, seconds on a small one.
#pragma once

#include <cstdint>

#include "norv/miWx/ventanaEspera.h"

namespace qv4z {
class Valor;
}

namespace norv::paneles {

enum class PasoLargo {
    // The start-up: both copies of the host's project imported, the stored sets read back and
    // each rated.
    abrirComplemento,
    // A set made anew and rated: Next to its results, the bin, the product step left over an
    // edit, a set opened that the host had not rated.
    calificarConjunto,
    // The plug-in left: the project and its sets handed back to the host.
    dejarComplemento,
};

// The opaque elements and openings of a host project's envelope (its `datosEnvolvente`).
std::uint64_t elementosEnvolvente(const qv4z::Valor& datosEnvolvente);

// Whether `paso` is expected to take more than about a second on a building of `elementos`
// opaque elements and openings, with `registrosAnteriores` records of the last run to let go of
// first (the start-up's).
bool pasoLargo(PasoLargo paso, std::uint64_t elementos, std::uint64_t registrosAnteriores = 0);

// The step's wait box, shown when the step is long on a building of `elementos` (by default
// the plug-in's working copy's, none without one); the start-up's counts the records the
// registries hold now too.
[[nodiscard]] miWx::VentanaEspera esperaDe(PasoLargo paso);
[[nodiscard]] miWx::VentanaEspera esperaDe(PasoLargo paso, std::uint64_t elementos);
// The same where the step is taken (`hace`), no box else.
[[nodiscard]] miWx::VentanaEspera esperaSi(bool hace, PasoLargo paso);

}  // namespace norv::paneles
