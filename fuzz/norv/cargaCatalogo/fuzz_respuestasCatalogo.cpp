// Any body as an answer of the catalogue server: the version answer, or a table answer whose
// rows are written for the class the first byte picks and whose picture names are checked.
// A value, or ErrorDatos naming the address, nothing else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/librerias/conexionServidorZenbrova_v2311/enlaceRemoto.h"
#include "plataforma/libreriaQV4Z/funcionesBD.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    namespace fs = std::filesystem;
    namespace bd = libreriaQV4Z::funcionesBD;
    static const fs::path ruta =
        fs::temp_directory_path() / ("norv-fuzz-respuestas-" + std::to_string(getpid()) + ".dat");
    if (n == 0) return 0;
    const std::string cuerpo(reinterpret_cast<const char*>(datos + 1), n - 1);
    const auto clases = norv::cargaCatalogo::clasesCargadas();
    try {
        if (datos[0] == 0xFF) {
            (void)bd::leerRespuestaVersionBD(cuerpo, "fuzz/esLaVersionActual");
            return 0;
        }
        const auto respuesta = bd::leerRespuestaTabla(cuerpo, "fuzz/descarga");
        modelo::Clase& c = *clases[datos[0] % clases.size()];
        fs::remove(ruta);
        c.setRutaBaseDatos(ruta.string());
        for (const auto& fila : bd::escribirElementosBD(c, respuesta[0], "fuzz/descarga"))
            for (const auto& [campo, valor] : fila.campos)
                if (campo == "imagen" && valor.esValor() && valor.valor().esUnicode())
                    (void)norv::conexionServidorZenbrova::motivoNombreImagenNoValido(
                        valor.valor().comoTexto());
    } catch (const bd::ErrorDatos&) {
    }
    return 0;
}
