/*
 * Walks the "medidas" list of the map and tests two picture keys of each measure in three steps:
 * the name's form, the file's existence, and a trial opening. The first step that fails adds one
 * entry and ends the test of that key. Absent or non-text keys are passed over without an entry.
 */
#include "norv/pdf/imagenesQueFaltan.h"

#include <exception>
#include <system_error>

#include "norv/pdf/maquetacion/imagen.h"

namespace norv::pdf {

bool esNombreDeImagenSimple(const std::string& nombre) {
    // The explicit length 4 keeps the NUL character in the set, as a plain literal would end
    // before it. "foto.png" passes; "a/b.png" and "C:x.png" do not.
    return !nombre.empty() && nombre != "." && nombre != ".." &&
           nombre.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

std::vector<ImagenQueFalta> imagenesQueFaltan(const nlohmann::json& mapa,
                                              const std::filesystem::path& carpeta) {
    std::vector<ImagenQueFalta> faltan;
    const auto medidas = mapa.find("medidas");
    if (medidas == mapa.end() || !medidas->is_array()) return faltan;  // the report names it
    for (std::size_t i = 0; i < medidas->size(); ++i) {
        const auto& medida = (*medidas)[i];
        if (!medida.is_object()) continue;
        for (const char* clave : {"imagen", "imagenProducto"}) {
            const auto v = medida.find(clave);
            if (v == medida.end() || !v->is_string()) continue;
            const std::string nombre = v->get<std::string>();
            using Por = ImagenQueFalta::Por;
            if (!esNombreDeImagenSimple(nombre)) {
                faltan.push_back({Por::nombreNoSimple, i, clave, nombre, {}});
                continue;
            }
            const auto ruta = carpeta / nombre;
            std::error_code ec;
            // This overload reports through ec instead of throwing, so a path that cannot be
            // queried also counts as ausente.
            if (!std::filesystem::exists(ruta, ec)) {
                faltan.push_back({Por::ausente, i, clave, nombre, {}});
                continue;
            }
            try {
                // The picture is discarded; only whether opening throws matters here.
                maquetacion::Imagen::abrir(ruta);
            } catch (const std::exception& e) {
                faltan.push_back({Por::inservible, i, clave, nombre, e.what()});
            }
        }
    }
    return faltan;
}

}  // namespace norv::pdf
