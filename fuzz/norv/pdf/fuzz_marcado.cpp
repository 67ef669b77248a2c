// Any text as paragraph markup: runs come back, never an exception, and no link other than
// http(s) survives, and every run is non-empty valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "norv/pdf/maquetacion/color.h"
#include "norv/pdf/maquetacion/marcado.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    std::string_view texto(reinterpret_cast<const char*>(datos), n);
    for (const auto& t : norv::pdf::maquetacion::analizarMarcado(texto)) {
        if (!t.enlace.empty() && !norv::pdf::maquetacion::esEnlaceSeguro(t.enlace)) std::abort();
        if (t.texto.empty()) std::abort();
        if (norv::pdf::maquetacion::utf8Valido(t.texto) != t.texto) std::abort();
    }
    return 0;
}
