#pragma once
// JSON tables shipped in the data folder, read one way by every library:
// a missing file or broken JSON is an ErrorEntrada naming who read it and the path.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "plataforma/libreriaQV4Z/errores.h"

namespace libreriaQV4Z {

// "<quien>: <ruta> no es válido: <detalle>"
[[noreturn]] void jsonNoValido(std::string_view quien, const std::filesystem::path& ruta,
                               std::string_view detalle);

// The file's text; "<quien>: no se puede abrir <ruta>" when it cannot be read.
std::string leerTextoJson(const std::filesystem::path& ruta, std::string_view quien);

// The parsed file; "<quien>: no se puede abrir <ruta>" when it cannot be read, and a file that is
// not JSON as jsonNoValido says it, a syntax error at its place (qv4z::motivos::errorJsonDelTexto).
nlohmann::json leerJson(const std::filesystem::path& ruta, std::string_view quien);

// A file of the data folder (noPyd::directorioActual()), by its path inside it.
nlohmann::json leerJsonDatos(const std::filesystem::path& relativa, std::string_view quien);

// As leerJson, then extraer(json); a JSON error while extracting (a missing key,
// a wrong kind) is reported as the file not being valid. The document is extraer's
// to take parts of (moving them out instead of copying).
template <typename Extraer>
auto leerJson(const std::filesystem::path& ruta, std::string_view quien, Extraer&& extraer) {
    nlohmann::json j = leerJson(ruta, quien);
    try {
        return std::forward<Extraer>(extraer)(j);
    } catch (const nlohmann::json::exception& e) {
        jsonNoValido(quien, ruta, e.what());
    }
}

}  // namespace libreriaQV4Z
