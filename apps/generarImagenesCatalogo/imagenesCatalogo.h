// The pictures of the shipped catalogue, drawn from its tables: a swatch per material, a view
// and a report picture per solution type, a picture, a thumbnail and a report picture per
// product. Plain shapes only (no text), so the output is the same on every machine.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace norv::imagenesCatalogo {

// Draws every picture that the tables of `carpetaCatalogo` name into
// `destino`/{qiv,vistas,productos,informe}/; returns the files written, relative to `destino`.
// Throws std::runtime_error naming the file when a table cannot be read or a picture written.
std::vector<std::filesystem::path> dibujarImagenes(const std::filesystem::path& carpetaCatalogo,
                                                   const std::filesystem::path& destino);

}  // namespace norv::imagenesCatalogo
