// The measures' pictures a report input map names that the report cannot draw: the report leaves
// them out, and the caller says which.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace norv::pdf {

// A picture a measure of the map names that the report cannot draw from the measures' folder.
struct ImagenQueFalta {
    enum class Por { nombreNoSimple, ausente, inservible };
    Por por;
    std::size_t medida;   // its place in "medidas"
    std::string clave;    // "imagen" or "imagenProducto"
    std::string nombre;   // as the map gives it
    std::string detalle;  // the picture reader's words, for an unusable one
};
// Whether `nombre` is what a measure's picture may be: a plain file name of the measures'
// folder, no path, "." or "..".
bool esNombreDeImagenSimple(const std::string& nombre);

// Every such picture, in the map's order. A measure's picture the report cannot draw is left out
// of it, so the caller says which.
std::vector<ImagenQueFalta> imagenesQueFaltan(const nlohmann::json& mapa,
                                              const std::filesystem::path& carpeta);

}  // namespace norv::pdf
