// The stored schedule tables: read once per process from the data folder.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace norv::interfazQiv::ISO52016 {

inline constexpr const char* kArchivoCalendarios = "calendarios.json";

// Lists of fixture entries ({"pk", "fields"}), as stored.
struct TablasHorarios {
    nlohmann::json calendarios;
    nlohmann::json periodosAnuales;
    nlohmann::json periodosDiarios;
};

// Reads <carpeta>/calendarios.json; libreriaQV4Z::ErrorEntrada when the file
// is missing, is not JSON, or lacks one of the three lists.
TablasHorarios leerTablasHorarios(const std::filesystem::path& carpeta);

// The tables of noPyd::rutaActual(), read on first use.
const TablasHorarios& tablasHorarios();

}  // namespace norv::interfazQiv::ISO52016
