// Any text as a settings file: settings or ErrorConfiguracion, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "norv/tablasPermanentes/configuracion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    try {
        norv::tablasPermanentes::leerConfiguracionTexto(
            std::string_view(reinterpret_cast<const char*>(datos), n), "fuzz.json");
    } catch (const norv::tablasPermanentes::ErrorConfiguracion&) {
    }
    return 0;
}
