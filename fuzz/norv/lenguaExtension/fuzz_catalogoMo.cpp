// Any bytes as a MO file: a catalogue or ErrorCatalogo, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "norv/lenguaExtension/catalogoMo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    try {
        auto c = norv::lenguaExtension::CatalogoMo::desdeBytes(
            std::string_view(reinterpret_cast<const char*>(datos), n), "fuzz");
        (void)c.traducir("Siguiente");
    } catch (const norv::lenguaExtension::ErrorCatalogo&) {
    }
    return 0;
}
