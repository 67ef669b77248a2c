// The report input map's accessor on any JSON: every read either gives its value or throws
// ErrorMapaInforme; nothing else escapes (no JSON library error, no crash).
#include <cstddef>
#include <cstdint>
#include <string>

#include "norv/pdf/mapaInforme.h"

namespace {

const char* const kClaves[] = {"datosEdificio",
                               "medidas",
                               "resultados",
                               "superficie",
                               "ahorroAnual",
                               "limitesEmisionesGlobales",
                               "emisiones_nota",
                               "espesor",
                               "url",
                               "a",
                               ""};

// Runs one read and swallows ErrorMapaInforme only; any other exception leaves the harness and
// stops the fuzzer.
template <typename F>
void leer(F f) {
    try {
        f();
    } catch (const norv::pdf::ErrorMapaInforme&) {
    }
}

// Depth runs from 0 to 3, and at 3 only the plain reads are made. This bounds the recursion:
// through mapa alone, 11 keys give at most 1 + 11 + 121 + 1331 = 1464 nodes.
void recorrer(const norv::pdf::NodoMapa& n, int profundidad) {
    for (const char* k : kClaves) {
        leer([&] { n.texto(k); });
        leer([&] { n.numero(k); });
        leer([&] { n.plano(k); });
        leer([&] { n.letra(k); });
        leer([&] { n.numeros(k, 6); });
        if (profundidad < 3) {
            leer([&] { recorrer(n.mapa(k), profundidad + 1); });
            leer([&] {
                for (const auto& m : n.listaMapas(k)) recorrer(m, profundidad + 1);
            });
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    // With exceptions turned off, malformed JSON comes back as a discarded value.
    auto j = nlohmann::json::parse(datos, datos + n, nullptr, false);
    if (j.is_discarded()) return 0;
    // In a leer of its own, so the walk below also runs on a document this check refuses.
    leer([&] { norv::pdf::comprobarTextosUtf8(j); });
    leer([&] { recorrer(norv::pdf::NodoMapa(j), 0); });
    return 0;
}
