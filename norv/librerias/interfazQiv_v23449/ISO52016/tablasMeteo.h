// The stored climate tables: read once per process from the data folder.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace norv::interfazQiv::ISO52016 {

inline constexpr const char* kArchivoClima = "clima.json";

// Lists of fixture entries ({"pk", "fields"}), as stored.
struct TablasMeteo {
    nlohmann::json climas;
    nlohmann::json valoresMensuales;
};

// Reads <carpeta>/clima.json; libreriaQV4Z::ErrorEntrada when the file is
// missing, is not JSON, or lacks one of the two lists.
TablasMeteo leerTablasMeteo(const std::filesystem::path& carpeta);

// The tables of noPyd::rutaActual(), read on first use.
const TablasMeteo& tablasMeteo();

}  // namespace norv::interfazQiv::ISO52016
