// Any text as a table of the catalogue (snapshot file or server answer), for each class the
// catalogue fills: rows written and read back as records, each checked against its class, or
// ErrorDatos, nothing else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "plataforma/libreriaQV4Z/funcionesBD.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    namespace fs = std::filesystem;
    namespace bd = libreriaQV4Z::funcionesBD;
    static const fs::path ruta =
        fs::temp_directory_path() / ("norv-fuzz-filas-" + std::to_string(getpid()) + ".dat");
    if (n == 0) return 0;
    const auto clases = norv::cargaCatalogo::clasesCargadas();
    modelo::Clase& c = *clases[datos[0] % clases.size()];
    const auto j = nlohmann::json::parse(datos + 1, datos + n, nullptr, false);
    if (j.is_discarded()) return 0;
    fs::remove(ruta);
    for (auto* k : clases) k->setRutaBaseDatos(ruta.string());
    try {
        bd::cargarElementosBD(c, j, "fuzz");
        c.reset();
        for (auto& r : bd::generarInstanciasComprobadas(c, "fuzz")) r->delete_();
    } catch (const bd::ErrorDatos&) {
    }
    for (auto* k : clases) k->reset();
    return 0;
}
