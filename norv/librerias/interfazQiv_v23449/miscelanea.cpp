/*
 * Picks a measure's useful life, investment and maintenance cost out of the host's cost table, and
 * folds a list of yes/no results into one optional answer. The cost search reads the rows through
 * a bounds-checked accessor, remembers the first one that matches and passes three of its cells
 * through a single number reader. A cell that is no number therefore gives none, while a row that
 * is too short throws. The two jobs share no state.
 */
#include "norv/librerias/interfazQiv_v23449/miscelanea.h"

#include <string>

#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace norv::interfazQiv {

namespace {

// The result refers into `fila`, so it is valid only while the table lives. `n` serves only the
// error text.
const qv4z::Valor& item(const qv4z::Valor& fila, std::size_t n, std::size_t i) {
    if (!fila.esSecuencia() || fila.size() <= i)
        throw qv4z::ErrorValor("fila " + std::to_string(n) +
                               " de la tabla de costes de medidas: no tiene el elemento " +
                               std::to_string(i) + " (" + qv4z::extracto(fila.repr(80)) + ")");
    return fila[static_cast<std::int64_t>(i)];
}

}  // namespace

std::optional<double> numeroCoste(const qv4z::Valor& v) {
    return qv4z::leerNumero(v, {.comaDecimal = false, .noFinitos = true});
}

DatosEconomicosMedida getDatosEconomicosMedidas(const qv4z::Valor& datosEconomicosMMQiv,
                                                const qv4z::Valor& nombreMedida,
                                                const qv4z::Valor& nombreConjunto,
                                                bool esMedidaMejoraEdificioCompleto) {
    if (!datosEconomicosMMQiv.esSecuencia())
        throw qv4z::ErrorValor("la tabla de costes de medidas no es una lista");
    // Every row is looked at, as the host's own filter does, so a short row
    // anywhere in the table is reported.
    const auto& filas = datosEconomicosMMQiv.comoLista();
    const qv4z::Valor* elegida = nullptr;
    std::size_t nElegida = 0;
    for (std::size_t n = 0; n < filas.size(); ++n) {
        const qv4z::Valor& fila = filas[n];
        const qv4z::Valor& medida = item(fila, n, 0);
        const qv4z::Valor& conjunto = item(fila, n, 1);
        const bool suya = esMedidaMejoraEdificioCompleto
                              ? conjunto == nombreMedida
                              : medida == nombreMedida && conjunto == nombreConjunto;
        // The first match wins: of two rows for the same measure the later one is ignored.
        if (suya && !elegida) {
            elegida = &fila;
            nElegida = n;
        }
    }
    if (!elegida) return {};
    const qv4z::Valor& vida = item(*elegida, nElegida, 3);
    const qv4z::Valor& inversion = item(*elegida, nElegida, 4);
    const qv4z::Valor& mantenimiento = item(*elegida, nElegida, 5);
    return {numeroCoste(vida), numeroCoste(inversion), numeroCoste(mantenimiento)};
}

std::optional<bool> comprobacionArgumentosBoolean(const ArgumentosBoolean& argumentos) {
    bool algunVerdadero = false;
    for (const auto& [nombre, valor] : argumentos) {
        if (!valor.esNumero()) continue;
        const double x = valor.comoFloat();
        // One zero settles the result, so {1, 0, 1} gives false without looking at the last entry.
        // A number such as 2 is neither true nor false, and alone it gives none.
        if (x == 0.0) return false;
        if (x == 1.0) algunVerdadero = true;
    }
    if (algunVerdadero) return true;
    return std::nullopt;
}

}  // namespace norv::interfazQiv
