// Any text as the stored text of the maker's sets: what is read, written again, reads back
// the same and without notices.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "plataforma/norvModels/conjuntosGuardados/conjuntosGuardados.h"

namespace {

// Compares field by field and in order, so the same sets in another order count as different. The
// notices are left out; the caller checks those of the second reading itself.
bool iguales(const norvModels::LecturaConjuntos& a, const norvModels::LecturaConjuntos& b) {
    if (a.conjuntos.size() != b.conjuntos.size()) return false;
    // The sizes are already known to match, so i is valid in both lists.
    for (std::size_t i = 0; i < a.conjuntos.size(); ++i) {
        const auto &x = a.conjuntos[i], &y = b.conjuntos[i];
        if (x.nombre != y.nombre || x.esNorv != y.esNorv || x.medidas.size() != y.medidas.size())
            return false;
        for (std::size_t j = 0; j < x.medidas.size(); ++j) {
            const auto &m = x.medidas[j], &n = y.medidas[j];
            if (m.nombre != n.nombre || m.solucion != n.solucion || m.elementos != n.elementos ||
                m.espesor != n.espesor)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), n);
    const auto leido = norvModels::leerConjuntosGuardados(texto);
    // Only the sets are written back, not the notices: a broken input may give notices at the
    // first reading, but its rewritten form may not.
    const auto otra =
        norvModels::leerConjuntosGuardados(norvModels::escribirConjuntosGuardados(leido.conjuntos));
    // Aborting is what makes a fuzzing run, or a replay, report the input.
    if (!otra.avisos.empty() || !iguales(leido, otra)) std::abort();
    (void)norvModels::nombreLlevaCodigo(texto, texto.substr(n / 2));
    return 0;
}
