// A file is replaced whole or not at all: the new content goes to a temporary
// file beside the target (same file system) and is moved over it only when
// complete, so a failure never leaves a half-written file in place of the old one.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace qv4z::archivoAtomico {

// Calls escribir(temporal) to fill the temporary file (true when it is complete),
// then moves it over ruta. Returns the failure, empty on success: io_error when
// escribir returns false, or the failed move; the temporary file is removed.
// An exception from escribir removes the temporary file and propagates.
[[nodiscard]] std::error_code escribirAtomico(
    const std::filesystem::path& ruta,
    const std::function<bool(const std::filesystem::path& temporal)>& escribir);

// Writes the bytes to a new file at ruta; false when it cannot be created or written.
[[nodiscard]] bool escribirBytes(const std::filesystem::path& ruta, std::string_view bytes);

}  // namespace qv4z::archivoAtomico
